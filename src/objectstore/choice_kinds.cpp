/*
 * Implements storing, copying and comparing for three property kinds, each with a full form that
 * supplies defaults and a short form that holds a value. A choice keeps row IDs and reaches the
 * table they belong to through another object's ID, a multi-list owns up to six lists, and a
 * condition keeps a Boolean. Saving and loading run the base part first and then the kind's own
 * fields, so both sides must keep the same field order. SetStandardValue carries the full form's
 * default into the short form, and the last function enters the class pairs into the factory
 * tables.
 */
#include "objectstore/choice_kinds.h"

#include "objectstore/change_lists.h"
#include "objectstore/universal_object.h"

namespace pzw {

// ---- choice ---------------------------------------------------------------------------------

const TIntegerList* ChooseIDsOf(const TCustomPropertyObject* Source) {
    // Default IDs of the full form and value IDs of the short form are treated alike, so
    // AssignValue can copy across the two forms. A null Source also ends at nullptr, since
    // dynamic_cast of a null pointer is null. The result points into Source and must not outlive
    // it.
    if (auto* c = dynamic_cast<const TPr_Choose*>(Source)) return &c->DefaultValueIDList();
    if (auto* c = dynamic_cast<const TPr_Choose_Short*>(Source)) return &c->ValueIDList();
    return nullptr;
}

template <class Base>
bool TChooseIDsT<Base>::AssignValue(const TCustomPropertyObject* Source) {
    const TIntegerList* ids = ChooseIDsOf(Source);
    if (!ids) return false;
    // If Source is this very property, ids is the address of FIDs. The copy is skipped then, the
    // changed status is not set, and the answer is still true.
    if (ids != &FIDs) CopyIDs(*ids);
    return true;
}

template <class Base>
void TChooseIDsT<Base>::LoadIDs(TByteStream& Stream, int FileVersion) {
    FIDs.Clear();
    if (FileVersion > 10) {
        // The block was written with its tag in front, and LoadBodyOrThrow starts behind it, so
        // this byte has to be consumed here.
        Stream.ReadU8();  // the list's tag, not checked
        FIDs.LoadBodyOrThrow(Stream);
    } else {
        // An old record gives a list of exactly one entry. A stored 0 becomes the entry 0, not an
        // empty list, although FirstID answers 0 for both.
        FIDs.NewItem(Stream.ReadI32());
    }
}
// The member bodies above are visible only in this source file, so both bases must be instantiated
// here or other units would not link.
template class TChooseIDsT<TPropertyObject>;
template class TChooseIDsT<TPropertyObject_Short>;

TPr_Choose::TPr_Choose(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : TChooseIDsT(ID_, Name_, ParentObject_, TPropertyKind::pkChoose) {}

void TPr_Choose::UpdateObjectRef(const TUniversalList* ChooseObjectUniList) {
    // A null list clears the cached pointer instead of keeping one that may belong to an earlier
    // list.
    FChooseObjectRef =
        ChooseObjectUniList ? ChooseObjectUniList->SearchObjectByID(FChooseObjectID, 0, false) : nullptr;
}

int TPr_Choose::UpdateComboItems(TComboItems* Items, const TUniversalList* ChooseObjectUniList,
                                 std::int32_t ChoosedID_,
                                 const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString) {
    if (!Items || !ChooseObjectUniList) return -1;
    // From here on the old entries are gone: the two -1 exits and the throw below leave Items
    // empty.
    Items->clear();
    // ID 0 stands for no choice object, so the call ends without a search and without the warning.
    // FChooseObjectRef keeps its earlier value.
    if (FChooseObjectID == 0) return -1;
    // The lookup is repeated on each call, so a pointer cached from another list or an earlier ID
    // is not used.
    UpdateObjectRef(ChooseObjectUniList);
    if (!FChooseObjectRef) {
        if (UniListSettings().ShowUserMessages)
            ShowUniListMessage("Die Verknüpfung zu der gewünschten Auswahleigenschaft wurde nicht gefunden!",
                               mtWarning, mbOK);
        return -1;
    }
    // The first short property of a choice object is its table; another kind is a broken type.
    TPropertyList_Short* values = FChooseObjectRef->ShortProps();
    // A missing list, an empty one and a first property of another class all give null here and
    // end in the same exception.
    auto* table = dynamic_cast<TPr_Table_Short*>(values && values->Count() > 0 ? values->Get(0) : nullptr);
    if (!table) throw EInvalidCast();
    return table->UpdateColComboItems(*Items, ChoosedID_, ShortPropValueToString);
}

void TPr_Choose::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject::SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteI32(FChooseObjectID);
    SaveIDs(Stream);
}

void TPr_Choose::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject::LoadFrom_MemoryStream(Stream, FileVersion);
    FIDs.Clear();
    FChooseObjectID = Stream.ReadI32();
    LoadIDs(Stream, FileVersion);
    // The pointer is not in the stream and belonged to the ID held before loading. UpdateObjectRef
    // has to run before it can be used again.
    FChooseObjectRef = nullptr;
}

void TPr_Choose::Assign(const TPropertyObject& Source) {
    const auto& src = SameClass<TPr_Choose>(Source);
    TPropertyObject::Assign(Source);
    FChooseObjectID = src.FChooseObjectID;
    // The pointer travels with the ID it belongs to, so the copy refers to the same object without
    // a new search.
    FChooseObjectRef = src.FChooseObjectRef;
    FIDs.Assign(src.FIDs);
}

void TPr_Choose_Short::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject_Short::SaveTo_MemoryStream(Stream, SaveToVersion);
    SaveIDs(Stream);
}

void TPr_Choose_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject_Short::LoadFrom_MemoryStream(Stream, FileVersion);
    LoadIDs(Stream, FileVersion);
    FSourceValueRef = nullptr;
}

int TPr_Choose_Short::CompareValue(const TCustomPropertyObject* ValueToCompare) const {
    auto* other = dynamic_cast<const TPr_Choose_Short*>(ValueToCompare);
    if (!other) return -2;
    // This tells equal from unequal but gives no order: {3} against {4} is -1, and {4} against {3}
    // is -1 too, so the result cannot serve for sorting.
    return FIDs.CompareList(other->FIDs) ? 0 : -1;
}

void TPr_Choose_Short::SetStandardValue() {
    // Without a full choice as source the present IDs stay.
    if (const auto* src = SourceAs<TPr_Choose>()) FIDs.Assign(src->DefaultValueIDList());
}

void TPr_Choose_Short::Assign(const TPropertyObject_Short& Source) {
    const auto& src = SameClass<TPr_Choose_Short>(Source);
    AssignBase(Source);
    // FSourceValueRef is not copied; the target keeps the reference its own caller set.
    FIDs.Assign(src.FIDs);
}

// ---- multi-list -----------------------------------------------------------------------------

namespace {
// These bytes are part of the stored format. The integer-double block comes last although its tag
// is smaller than the two double tags, because position is decided by the order of calls in Save
// and Load, not by the number.
constexpr std::uint8_t kUniListTag = 0x01, kIntegerTag = 0x15, kInteger2DTag = 0x16, kDoubleTag = 0x18,
                       kDouble2DTag = 0x19, kIntegerDoubleTag = 0x17, kMultiListEnd = 0x1A;
}  // namespace

// Both are defined here because the header only forward-declares TUniversalList, and unique_ptr
// needs the complete type to destroy it.
TMultiListValue::TMultiListValue() = default;
TMultiListValue::~TMultiListValue() = default;

int TMultiListValue::SaveSize() const {
    int size = 0;
    if (UniList) size += UniList->SaveSize();
    if (IntegerList) size += IntegerList->GetSaveSize();
    if (IntegerList2D) size += IntegerList2D->GetSaveSize();
    if (DoubleList) size += DoubleList->GetSaveSize();
    if (DoubleList2D) size += DoubleList2D->GetSaveSize();
    if (IntegerDoubleList) size += IntegerDoubleList->GetSaveSize();
    return size;
}

void TMultiListValue::Save(TByteStream& Stream, int Version) const {
    // A list that is not held writes nothing, so its absence shows only in the next tag. With just
    // an integer and a double list the stream is 0x15 and body, 0x18 and body, then 0x1A. A new
    // list needs its place at the same point in Load.
    if (UniList) UniList->WriteToStream(Stream, Version);
    if (IntegerList) IntegerList->SaveTo_MemoryStream(Stream, false);
    if (IntegerList2D) IntegerList2D->SaveTo_MemoryStream(Stream, false);
    if (DoubleList) DoubleList->SaveTo_MemoryStream(Stream, false);
    if (DoubleList2D) DoubleList2D->SaveTo_MemoryStream(Stream, false);
    if (IntegerDoubleList) IntegerDoubleList->SaveTo_MemoryStream(Stream, false);
    Stream.WriteU8(kMultiListEnd);
}

void TMultiListValue::Load(TByteStream& Stream, int Version) {
    std::uint8_t tag = Stream.ReadU8();
    // Each block is recognised only in its place of the fixed order.
    auto block = [&](std::uint8_t Tag, auto& Slot, auto Make, auto Read) {
        // One tag is read ahead and stays pending until a call matches it. For 0x15, 0x18, 0x1A
        // the first call passes, the integer call reads its body and fetches 0x18, the 2D integer
        // call passes, the double call reads and fetches 0x1A, and the rest pass.
        if (tag != Tag) return;
        // A list already held is filled in place, so its address does not change.
        if (!Slot) Slot = Make();
        Read(*Slot);
        tag = Stream.ReadU8();
    };
    block(
        kUniListTag, UniList, [] { return std::make_unique<TUniversalList>(nullptr); },
        [&](TUniversalList& L) { L.ReadFromStream(Stream, Version); });
    auto body = [&](auto& L) { L.LoadBodyOrThrow(Stream); };
    block(
        kIntegerTag, IntegerList, [] { return std::make_unique<TIntegerList>(); }, body);
    block(
        kInteger2DTag, IntegerList2D, [] { return std::make_unique<TIntegerList2D>(1); }, body);
    block(
        kDoubleTag, DoubleList, [] { return std::make_unique<TDoubleList>(); }, body);
    block(
        kDouble2DTag, DoubleList2D, [] { return std::make_unique<TDoubleList2D>(1); }, body);
    block(
        kIntegerDoubleTag, IntegerDoubleList, [] { return std::make_unique<TIntegerDoubleList>(); }, body);
    // the byte read last is the end byte; its value is not checked
}

void TMultiListValue::CopyFrom(const TMultiListValue& Source) {
    // The clearing below would otherwise empty the source before it is copied.
    if (&Source == this) return;
    // Lists are emptied, not released, so their addresses stay valid. If this value holds an
    // integer and a double list and Source only the integer one, the double list remains as an
    // empty list.
    if (UniList) UniList->Clear();
    if (IntegerList) IntegerList->Clear();
    if (IntegerList2D) IntegerList2D->Clear();
    if (DoubleList) DoubleList->Clear();
    if (DoubleList2D) DoubleList2D->Clear();
    if (IntegerDoubleList) IntegerDoubleList->Clear();
    if (Source.UniList) {
        if (!UniList) UniList = std::make_unique<TUniversalList>(nullptr);
        UniList->Assign(Source.UniList.get(), false, true, 0, false);
    }
    auto copy = [](auto& Own, const auto& Src, auto Make) {
        if (!Src) return;
        if (!Own) Own = Make();
        Own->Assign(*Src);
    };
    copy(IntegerList, Source.IntegerList, [] { return std::make_unique<TIntegerList>(); });
    // Make runs only after copy has found the source list set, so ColCount can be read here
    // without another check.
    copy(IntegerList2D, Source.IntegerList2D,
         [&] { return std::make_unique<TIntegerList2D>(Source.IntegerList2D->ColCount()); });
    copy(DoubleList, Source.DoubleList, [] { return std::make_unique<TDoubleList>(); });
    copy(DoubleList2D, Source.DoubleList2D,
         [&] { return std::make_unique<TDoubleList2D>(Source.DoubleList2D->ColCount()); });
    copy(IntegerDoubleList, Source.IntegerDoubleList, [] { return std::make_unique<TIntegerDoubleList>(); });
}

void TMultiListValue::ResetTopLevelStatus() {
    if (!UniList) return;
    for (int i = 0; i < UniList->Count(); ++i) UniList->Get(i)->ResetStatus(true);
}

template <class Base>
TUniversalList* TMultiListT<Base>::PrepareUniList() {
    // This body needs the complete TUniversalList, which the header does not have. Repeated calls
    // answer the same list.
    return Prepared(FLists.UniList, nullptr);
}
template class TMultiListT<TPropertyObject>;
template class TMultiListT<TPropertyObject_Short>;

TPr_MultiList::TPr_MultiList(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : TMultiListT(ID_, Name_, ParentObject_, TPropertyKind::pkMultilist) {}

void TPr_MultiList::Assign(const TPropertyObject& Source) {
    // TMultiListValue cannot be copied by plain assignment because it owns its lists. CopyFrom
    // fills this property's own ones, so the two properties share no list.
    FLists.CopyFrom(SameClass<TPr_MultiList>(Source).FLists);
    TPropertyObject::Assign(Source);
}

TUniversalSaveList* TPr_MultiList_Short::PrepareUniSaveList() {
    if (auto* save = dynamic_cast<TUniversalSaveList*>(FLists.UniList.get())) return save;
    auto save = std::make_unique<TUniversalSaveList>(nullptr);
    // The raw pointer is taken before the move, after which save is null. FLists keeps the
    // ownership.
    TUniversalSaveList* held = save.get();
    // This destroys a plain list held so far, so pointers obtained earlier from Value_UniList or
    // PrepareUniList become invalid.
    FLists.UniList = std::move(save);
    return held;
}

void TPr_MultiList_Short::Assign(const TPropertyObject_Short& Source) {
    FLists.CopyFrom(SameClass<TPr_MultiList_Short>(Source).FLists);
    AssignBase(Source);
}

// ---- condition ------------------------------------------------------------------------------

void TPr_Condition::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TConditionT::SaveTo_MemoryStream(Stream, SaveToVersion);
    // The 6 bytes added in GetSaveSize are the Boolean from the base part, this byte and the four
    // of the format: 1 + 1 + 4. A new field must be added there and in the loader too.
    Stream.WriteU8(FConditionTyp);
    Stream.WriteI32(FConditionFormat);
}

void TPr_Condition::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TConditionT::LoadFrom_MemoryStream(Stream, FileVersion);
    FConditionTyp = Stream.ReadU8();
    FConditionFormat = Stream.ReadI32();
}

void TPr_Condition::Assign(const TPropertyObject& Source) {
    const auto& src = SameClass<TPr_Condition>(Source);
    TPropertyObject::Assign(Source);
    // The fields are written directly, since setters such as SetConditionTyp would mark the
    // property as changed.
    FValue = src.FValue;
    FConditionTyp = src.FConditionTyp;
    FConditionFormat = src.FConditionFormat;
}

int TPr_Condition_Short::CompareValue(const TCustomPropertyObject* ValueToCompare) const {
    auto* other = dynamic_cast<const TPr_Condition_Short*>(ValueToCompare);
    if (!other) return -2;
    if (FValue == other->FValue) return 0;
    // The values differ at this point, so the own value alone decides the sign.
    return FValue ? 1 : -1;
}

void TPr_Condition_Short::SetStandardValue() {
    if (const auto* src = SourceAs<TPr_Condition>()) FValue = src->Value_Condition();
}

void TPr_Condition_Short::Assign(const TPropertyObject_Short& Source) {
    const auto& src = SameClass<TPr_Condition_Short>(Source);
    AssignBase(Source);
    FValue = src.FValue;
}

// ---- factory entries ------------------------------------------------------------------------

void FillChoicePropertyKinds(std::array<TFullPropertyCreator, kPropertyKindCount>& F,
                             std::array<TShortPropertyCreator, kPropertyKindCount>& S) {
    // Each call enters both forms under one kind, which gives the SourceAs lookups in
    // SetStandardValue a full class that fits the short one.
    SetKindClasses<TPr_Choose, TPr_Choose_Short>(F, S, TPropertyKind::pkChoose);
    SetKindClasses<TPr_MultiList, TPr_MultiList_Short>(F, S, TPropertyKind::pkMultilist);
    SetKindClasses<TPr_Condition, TPr_Condition_Short>(F, S, TPropertyKind::pkCondition);
}

}  // namespace pzw
