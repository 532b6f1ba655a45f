/*
 * Holds what all properties share: the marks and fields of the base class, the binary record of
 * the full and the short form, and the factory that makes a property from its kind code. A record
 * starts with a tag (absent in the base form) and the kind byte; the loads here read neither, so
 * the caller takes both from the stream, has the factory create the object and then calls
 * LoadFrom_MemoryStream. Reads follow the file version field by field, while the common part is
 * written in one layout only. Setters mark a property as changed, whereas loading and assigning
 * write the fields directly or put the marks back.
 */
#include "objectstore/property_object.h"

#include <array>

#include "objectstore/choice_kinds.h"
#include "objectstore/media_kinds.h"
#include "objectstore/property_list.h"
#include "objectstore/store_fields.h"
#include "objectstore/store_text.h"
#include "objectstore/table_kinds.h"

namespace pzw {

namespace {
// A full record is enclosed by 0x07 and 0x08; a short one has only its start tag, so whatever
// follows its common part comes without a closing byte.
constexpr std::uint8_t kFullStartTag = 0x07;
constexpr std::uint8_t kFullEndTag = 0x08;
constexpr std::uint8_t kShortStartTag = 0x0B;
// Stands where the end tag would be when an old security list follows in a full record.
constexpr std::uint8_t kOldSecurityTag = 20;
}  // namespace

// ---- TCustomPropertyObject -----------------------------------------------------------------

TCustomPropertyObject::TCustomPropertyObject(TCustomPropertyObject* SourceProperty_,
                                             TUniversalObject* ParentObject_, TPropertyKind Kind)
    : FParentObject(ParentObject_), FSourceProperty(SourceProperty_), FPropertyKind(Kind) {
    // A fresh object counts as new and changed until loading or AssignBase replaces FStatusDef
    // with the stored or copied marks.
    SetStatus_New(true);
    SetStatus_Changed(true);
}

TCustomPropertyObject::~TCustomPropertyObject() = default;

// An allowance rather than an exact count: the fixed fields of SaveCommonPart come to 22 bytes
// (1+4+1+1+8+2+4+1), below the 30 taken here.
int TCustomPropertyObject::GetSaveSize() const {
    return 30 + (FInternPSList ? FInternPSList->GetSaveSize() : 0);
}

void TCustomPropertyObject::SaveTo_MemoryStream(TByteStream& Stream, int /*SaveToVersion*/) const {
    SaveCommonPart(Stream);
}

void TCustomPropertyObject::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    LoadCommonPart(Stream, FileVersion);
}

// The base class holds no value, so it answers -2 for whatever it is given, and AssignValue below
// answers false without copying.
int TCustomPropertyObject::CompareValue(const TCustomPropertyObject*) const {
    return -2;
}
bool TCustomPropertyObject::AssignValue(const TCustomPropertyObject*) {
    return false;
}

// Marks the property even when the ID stays the same; code that must keep the marks writes FID
// directly, as the constructors and LoadCommonPart do.
void TCustomPropertyObject::SetID(std::int32_t Value) {
    FID = Value;
    MarkChanged();
}

void TCustomPropertyObject::SetPropStatusBit(int Index, bool Value) {
    SetStatusBit_Integer(FPropStatus, Index, Value);
    MarkChanged();
}

void TCustomPropertyObject::ResetStatus(bool, bool) {
    ClearMarks();
}

bool TCustomPropertyObject::HasPropertyServerInfo(TServerInfos ServerInfos_) const {
    return HasServerInfo(ServerInfos_);
}

// Column 0 of the table holds the DataDef that a row belongs to. Without a table or a matching row
// nothing happens, and unlike SetInternPSValue this sets no changed mark.
void TCustomPropertyObject::DeletePropSourceValues(std::int32_t DataDef) {
    if (!FInternPSList) return;
    int r = FInternPSList->IndexOfNumber(DataDef, 0);
    if (r >= 0) FInternPSList->Delete(r, true);
}

// Takes over the marks of Source as well, so a copy of an unchanged property is itself unchanged.
// Kind, parent object and source property stay those of the destination.
void TCustomPropertyObject::AssignBase(const TCustomPropertyObject& Source) {
    FID = Source.FID;
    FPropServerInfo = Source.FPropServerInfo;
    FUpdateNr = Source.FUpdateNr;
    FLastUpdate = Source.FLastUpdate;
    FPropStatus = Source.FPropStatus;
    FStatusDef = Source.FStatusDef;
    // The table is copied, not shared, since each property owns its own. A source without one
    // removes the destination's, so no old rows survive.
    if (Source.FInternPSList) {
        if (!FInternPSList)
            FInternPSList = std::make_unique<TIntegerList2D>(Source.FInternPSList->ColCount());
        FInternPSList->Assign(*Source.FInternPSList);
    } else {
        FInternPSList.reset();
    }
}

// Value goes in and out: the callback may replace the text, and without a callback it stays as
// passed.
void TCustomPropertyObject::DoGetValueAsString(std::string& Value) const {
    if (OnGetValueAsString) OnGetValueAsString(*this, Value);
}

std::string TCustomPropertyObject::GetValueAsString() const {
    return ShownText(std::string());
}

// Answers 0 for a missing table, row or column, so a stored 0 and an absent value look alike to
// the caller. SetInternPSValue relies on this when it creates no row for a 0.
std::int32_t TCustomPropertyObject::GetInternPSValue(std::int32_t DataDef, int Col) const {
    if (!FInternPSList || Col < 0 || Col >= FInternPSList->ColCount()) return 0;
    int r = FInternPSList->IndexOfNumber(DataDef, 0);
    return r < 0 ? 0 : FInternPSList->Get(r, Col);
}

// ColCount matters only when the table is first created; an existing table keeps its width. For
// example, DataDef 3, Col 2, ColCount 5 and Value 7 on a property without a table give a
// five-column table whose one row holds 3 in column 0 and 7 in column 2.
void TCustomPropertyObject::SetInternPSValue(std::int32_t DataDef, int Col, int ColCount,
                                             std::int32_t Value) {
    int r = FInternPSList ? FInternPSList->IndexOfNumber(DataDef, 0) : -1;
    // Clearing a value that was never stored changes nothing, so neither a table nor a changed
    // mark results.
    if (Value == 0 && r < 0) return;
    if (!FInternPSList) {
        FInternPSList = std::make_unique<TIntegerList2D>(ColCount);
        FInternPSList->ReserveCapacity(2);
    }
    if (Col < 0 || Col >= FInternPSList->ColCount()) return;
    if (r < 0) {
        TIntegerList* row = FInternPSList->NewItem();
        // Without a new row nothing is stored, and the property is not marked.
        if (!row) return;
        row->Put(0, DataDef);
        r = FInternPSList->IndexOfRow(row);
    }
    FInternPSList->Put(r, Col, Value);
    MarkChanged();
}

// The order of these writes is the file format and must match LoadCommonPart. The kind comes first
// because a reader needs it to choose the class before it can load the rest.
void TCustomPropertyObject::SaveCommonPart(TByteStream& Stream) const {
    Stream.WriteU8(static_cast<std::uint8_t>(FPropertyKind));
    Stream.WriteI32(FID);
    Stream.WriteU8(FStatusDef);
    Stream.WriteU8(static_cast<std::uint8_t>(FPropServerInfo));
    Stream.WriteF64(FLastUpdate);
    Stream.WriteI16(FUpdateNr);
    Stream.WriteI32(FPropStatus);
    Stream.WriteU8(FInternPSList ? 1 : 0);
    if (FInternPSList) FInternPSList->SaveTo_MemoryStream(Stream, false);
}

// Starts at the ID, as the kind byte has already been used to create the object. Each field must
// be read at exactly the width its version wrote, or everything after it is read from the wrong
// place.
void TCustomPropertyObject::LoadCommonPart(TByteStream& Stream, int FileVersion) {
    FID = Stream.ReadI32();
    FStatusDef = Stream.ReadU8();
    FPropServerInfo = static_cast<TServerInfo>(Stream.ReadU8());
    if (FileVersion >= 3) {
        FLastUpdate = Stream.ReadF64();
        FUpdateNr = Stream.ReadI16();
    } else {
        FLastUpdate = kDefaultLastUpdate;
        FUpdateNr = 0;
    }
    // Version 3 and older have no status in the common part, versions 4 to 10 have one byte, and
    // from 11 on it is a 32-bit number. The short form of version 3 carries its status later, see
    // TPropertyObject_Short::LoadFrom_MemoryStream.
    if (FileVersion <= 3)
        FPropStatus = 0;
    else if (FileVersion <= 10)
        FPropStatus = Stream.ReadU8();
    else
        FPropStatus = Stream.ReadI32();
    // A flag byte tells whether a table follows. A 0 drops any table the object already has, so
    // loading into a used object leaves no old rows; older versions leave the table alone.
    if (FileVersion >= 15) {
        if (Stream.ReadU8() != 0) {
            Stream.ReadU8();  // the table's tag, not checked
            if (!FInternPSList) FInternPSList = std::make_unique<TIntegerList2D>(IsShort() ? 2 : 5);
            FInternPSList->Clear();
            FInternPSList->LoadBodyOrThrow(Stream);
        } else {
            FInternPSList.reset();
        }
    }
}

// ---- TPropertyObject -----------------------------------------------------------------------

TPropertyObject::TPropertyObject(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_,
                                 TPropertyKind Kind)
    : TCustomPropertyObject(nullptr, ParentObject_, Kind), FName(Name_) {
    // Written directly, because the base constructor has already set the marks.
    FID = ID_;
}

int TPropertyObject::GetSaveSize() const {
    return TCustomPropertyObject::GetSaveSize() + Utf16Length(FName) + 23;
}

void TPropertyObject::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    Stream.WriteU8(kFullStartTag);
    SaveCommonPart(Stream);
    Stream.WriteI16(FPropSortOrder);
    WriteStringField(Stream, FName, SaveToVersion);
    Stream.WriteI32(FExternFormatID);
    Stream.WriteI32(FPropSecurityValue);
    Stream.WriteI32(FSourceConditionPropID);
    Stream.WriteI32(FPropertyStatus);
    Stream.WriteU8(kFullEndTag);
}

// The start tag and the kind byte must have been read before. The end tag is consumed here, so the
// stream then stands behind the full part, where a derived kind may have further data.
void TPropertyObject::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    LoadCommonPart(Stream, FileVersion);
    FPropSortOrder = FileVersion >= 3 ? Stream.ReadI16() : 0;
    ReadStringField(Stream, FName, FileVersion);
    FExternFormatID = Stream.ReadI32();
    FPropSecurityValue = Stream.ReadI32();
    if (FileVersion >= 11) {
        FSourceConditionPropID = Stream.ReadI32();
        FPropertyStatus = Stream.ReadI32();
    } else {
        FSourceConditionPropID = 0;
        FPropertyStatus = 0;
    }
    // The block grows with the version: 5 bytes in version 12, 6 in version 13 and 10 in version
    // 14. From version 15 on the table in the common part takes its place.
    if (FileVersion >= 12 && FileVersion <= 14) {
        // The old single source reference goes to row 1 of the source table.
        const std::uint8_t status = FStatusDef;
        SetPropSourceIDex(1, Stream.ReadI32());
        SetPropSourceID2ex(1, Stream.ReadU8());
        if (FileVersion >= 13) SetPropSourceObjectArtex(1, Stream.ReadU8());
        if (FileVersion == 14) SetQueryCommandex(1, Stream.ReadI32());
        // The setters above are also used for edits; putting back the marks from the file keeps a
        // property from looking edited just because it was loaded.
        FStatusDef = status;
    }
    // This byte is normally the end tag. If it announces the old security list, the list is
    // skipped and the real end tag comes after it.
    std::uint8_t tag = Stream.ReadU8();
    if (tag == kOldSecurityTag) {
        SkipOldSecurityList(Stream, FileVersion);
        Stream.ReadU8();  // end tag, not checked
    }
}

// Copies the fields of the full form only; values of a derived kind are not covered here. The
// marks become those of Source.
void TPropertyObject::Assign(const TPropertyObject& Source) {
    AssignBase(Source);
    FName = Source.FName;
    FExternFormatID = Source.FExternFormatID;
    FPropSecurityValue = Source.FPropSecurityValue;
    FPropSortOrder = Source.FPropSortOrder;
    FSourceConditionPropID = Source.FSourceConditionPropID;
    FPropertyStatus = Source.FPropertyStatus;
}

// stAll accepts even a property without marks. Search types meant for shorts or references fall to
// the default and answer false.
bool TPropertyObject::HasPropertyChanges(TSearchTyp SearchTyp) const {
    using S = TSearchTyp;
    const bool changing = Status_New() || Status_Changed() || Status_Deleted();
    switch (SearchTyp) {
        case S::stAll:
            return true;
        case S::stAllChanging:
        case S::stObjectAllChanging:
        case S::stPropertyAllChanging:
            return changing;
        case S::stPropertyNew:
            return Status_New();
        case S::stPropertyChanged:
            return Status_Changed();
        case S::stPropertyToDelete:
            return Status_Deleted();
        default:
            return false;
    }
}

// Marks only on a real change, so that renumbering a list leaves properties already in place
// unmarked.
void TPropertyObject::SetPropSortOrder(std::int16_t Value) {
    if (Value != FPropSortOrder) MarkChanged();
    FPropSortOrder = Value;
}

bool TPropertyObject::IsPropertyToView() const {
    return FPropertyKind != TPropertyKind::pkStream && FPropertyKind != TPropertyKind::pkError &&
           FPropertyKind != TPropertyKind::pkGraphicLink;
}

namespace {
// The copy of both property forms: made by Destination, or by a list of the same form that lets
// it go for none.
template <class List, class Item>
Item* DuplicateInto(const Item& Source, List* Destination, bool SetParentObject) {
    // With a Destination the list owns the copy and the pointer is only a view of it; without one
    // the caller receives the copy and must free it.
    Item* copy = nullptr;
    if (Destination) {
        copy = Destination->CopyItem(&Source);
    } else {
        List temp(nullptr);
        copy = temp.CopyItem(&Source);
        // Without this the temporary list would free the copy on leaving the block, and the
        // returned pointer would dangle.
        temp.ClearListOnly();
    }
    // Overrides the parent that CopyItem may have set, so without SetParentObject the copy has
    // none, even inside a Destination that has one.
    if (copy) copy->SetParentObject(SetParentObject ? Source.ParentObject() : nullptr);
    return copy;
}
}  // namespace

TPropertyObject* TPropertyObject::DuplicateProperty(TPropertyList* Destination, bool SetParentObject) const {
    return DuplicateInto(*this, Destination, SetParentObject);
}

// ---- TPropertyObject_Short -----------------------------------------------------------------

TPropertyObject_Short::TPropertyObject_Short(TPropertyObject* SourceProperty_,
                                             TUniversalObject* ParentObject_, TPropertyKind Kind)
    : TCustomPropertyObject(SourceProperty_, ParentObject_, Kind) {
    // The ID is taken over once; a later change of the definition's ID does not reach the short by
    // itself. Without a definition it is 0.
    FID = SourceProperty_ ? SourceProperty_->ID() : 0;
}

int TPropertyObject_Short::GetSaveSize() const {
    return TCustomPropertyObject::GetSaveSize() + 1;
}

void TPropertyObject_Short::SaveTo_MemoryStream(TByteStream& Stream, int /*SaveToVersion*/) const {
    Stream.WriteU8(kShortStartTag);
    SaveCommonPart(Stream);
}

void TPropertyObject_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    LoadCommonPart(Stream, FileVersion);
    // Only version 3 writes the short's status here, behind the common part, where LoadCommonPart
    // has just set it to 0.
    if (FileVersion == 3) FPropStatus = Stream.ReadI32();
    // The single query result of version 14 moves to row 1 of the table, and the marks read from
    // the file are kept.
    if (FileVersion == 14) {
        const std::uint8_t status = FStatusDef;
        SetQueryResultex(1, Stream.ReadI32());
        FStatusDef = status;
    }
}

bool TPropertyObject_Short::HasPropertyChanges(TSearchTyp SearchTyp) const {
    using S = TSearchTyp;
    if (SearchTyp == S::stAll) return true;
    auto in = [&](std::initializer_list<S> set) {
        for (S s : set)
            if (s == SearchTyp) return true;
        return false;
    };
    // The marks are tested one by one because a short can carry several: one both new and deleted
    // is found by stRefNew as well as by stRefToDelete. Types for full properties, such as
    // stPropertyNew, match none of the sets.
    if (Status_New() && in({S::stAllChanging, S::stObjectAllChanging, S::stProperty_ShortNew,
                            S::stProperty_ShortAllChanging, S::stRefNew, S::stRefAllChanging}))
        return true;
    if (Status_Changed() && in({S::stAllChanging, S::stObjectAllChanging, S::stProperty_ShortChanged,
                                S::stProperty_ShortAllChanging, S::stRefChanged, S::stRefAllChanging}))
        return true;
    if (Status_Deleted() && in({S::stAllChanging, S::stObjectAllChanging, S::stProperty_ShortToDelete,
                                S::stProperty_ShortAllChanging, S::stRefToDelete, S::stRefAllChanging}))
        return true;
    return false;
}

TPropertyObject_Short* TPropertyObject_Short::DuplicateProperty(TPropertyList_Short* Destination,
                                                                bool SetParentObject) const {
    return DuplicateInto(*this, Destination, SetParentObject);
}

// ---- old formula records -------------------------------------------------------------------

namespace {
// A stand-in that reads the common and full parts of a record and keeps nothing.
class TSkipProperty final : public TPropertyObject {
  public:
    TSkipProperty() : TPropertyObject(0, "", nullptr, TPropertyKind::pkTableFormel) {}
};
class TSkipShortProperty final : public TPropertyObject_Short {
  public:
    TSkipShortProperty() : TPropertyObject_Short(nullptr, nullptr, TPropertyKind::pkTableFormel) {}
};
}  // namespace

void SkipOldFormulaProperty(TByteStream& Stream, int Version) {
    TSkipProperty skip;
    skip.LoadFrom_MemoryStream(Stream, static_cast<std::int16_t>(Version));
    Stream.ReadI32();
    Stream.ReadI32();
    std::string text;
    ReadStringField(Stream, text, Version);
    Stream.ReadU8();
}

// The short record has only a text behind the common part, with no closing byte to read.
void SkipOldFormulaShortProperty(TByteStream& Stream, int Version) {
    TSkipShortProperty skip;
    skip.LoadFrom_MemoryStream(Stream, static_cast<std::int16_t>(Version));
    std::string text;
    ReadStringField(Stream, text, Version);
}

// ---- factory -------------------------------------------------------------------------------

namespace {
// One creator per form, indexed by kind code. A slot left empty makes CreatorOf throw.
struct TKindRegistry {
    std::array<TFullPropertyCreator, kPropertyKindCount> Full;
    std::array<TShortPropertyCreator, kPropertyKindCount> Short;
    // The arrays are passed in because a call of Registry() from one of these functions would
    // re-enter the initialisation of its static object.
    TKindRegistry() {
        FillBuiltinPropertyKinds(Full, Short);
        FillMediaPropertyKinds(Full, Short);
        FillChoicePropertyKinds(Full, Short);
        FillTablePropertyKind(Full, Short);
    }
};

// Built on first use, so a kind can be registered during static initialisation of another unit
// without depending on its order.
TKindRegistry& Registry() {
    static TKindRegistry registry;
    return registry;
}

// Covers the codes outside the arrays too, so CreatorOf must ask here before it indexes: -1 and 25
// both end as a null creator, not as an exception.
bool HasNoClass(int Kind) {
    return Kind < 0 || Kind >= kPropertyKindCount || (Kind >= 24 && Kind <= 26);
}

// The creator of Kind, nullptr for a code without class; a refused kind throws.
template <class Creator>
const Creator* CreatorOf(int Kind, const std::array<Creator, kPropertyKindCount>& Creators) {
    if (HasNoClass(Kind)) return nullptr;
    // Checked before the registry, so a creator registered for this kind is never reached.
    if (Kind == static_cast<int>(TPropertyKind::pkWideString))
        throw EUniListError("Die Programmseitige Unterstützung für Unicode ist nicht aktiviert!");
    const Creator& make = Creators[static_cast<std::size_t>(Kind)];
    if (!make) throw EUniListError("Die angeforderte Eigenschaftsart wird nicht unterstützt.");
    return &make;
}
}  // namespace

// An empty function leaves the present creator in place, so one form can be replaced without the
// other. Kind must lie below kPropertyKindCount, as it is used as an index directly.
void RegisterPropertyKind(TPropertyKind Kind, TFullPropertyCreator Full, TShortPropertyCreator Short) {
    auto k = static_cast<std::size_t>(Kind);
    if (Full) Registry().Full[k] = std::move(Full);
    if (Short) Registry().Short[k] = std::move(Short);
}

// Answers null for a code without class, which callers must expect, and throws EUniListError for a
// kind that is refused.
std::unique_ptr<TPropertyObject> CreateFullProperty(int Kind, std::int32_t ID_, const std::string& Name_,
                                                    TUniversalObject* Parent) {
    const auto* make = CreatorOf(Kind, Registry().Full);
    return make ? (*make)(ID_, Name_, Parent) : nullptr;
}

// Follows the same rules for null and exceptions. Source may be null; the short then starts with
// ID 0.
std::unique_ptr<TPropertyObject_Short> CreateShortProperty(int Kind, TPropertyObject* Source,
                                                           TUniversalObject* Parent) {
    const auto* make = CreatorOf(Kind, Registry().Short);
    return make ? (*make)(Source, Parent, static_cast<TPropertyKind>(Kind)) : nullptr;
}

}  // namespace pzw
