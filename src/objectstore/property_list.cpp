/*
 * Implements two owning lists of properties for one parent object: full definitions, and short
 * values that refer back to a definition, the latter extended to a table row with fields of its
 * own. Items are made by a factory chosen by kind and then filled by Assign or by the stream
 * reader. Short values read from a stream have no definition yet; ReferenzUpdate links them later
 * to the full list of the object type. Templates in the unnamed namespaces carry the searches and
 * ID replacements that both forms share. Both forms read from behind their start tag and empty
 * themselves when a read fails.
 */
#include "objectstore/property_list.h"

#include <cmath>
#include <set>

#include "objectstore/choice_kinds.h"
#include "objectstore/media_kinds.h"
#include "objectstore/property_kinds.h"
#include "objectstore/store_text.h"
#include "objectstore/table_kinds.h"
#include "objectstore/universal_list.h"
#include "objectstore/universal_object.h"

namespace pzw {

namespace {

// A full list is framed by 0x05 and 0x06 with records opened by 0x07; a short list uses 0x09, 0x0A
// and 0x0B. The values are part of the stored format, so changing one makes existing data
// unreadable.
constexpr std::uint8_t kPropertyListStart = 0x05, kPropertyListEnd = 0x06, kFullStart = 0x07;
constexpr std::uint8_t kShortListStart = 0x09, kShortListEnd = 0x0A, kShortStart = 0x0B;

// The function-local static is built on first call, so a provider can be installed or asked for at
// any time, whatever the initialisation order of other units.
TObjectNameProvider& NameProvider() {
    static TObjectNameProvider provider;
    return provider;
}

// Gives an empty text for a null object and also while no provider is installed, so message texts
// can be built without checking either case.
std::string ObjectName(const TUniversalObject* Object) {
    return Object && NameProvider() ? NameProvider()(Object) : std::string();
}

// Restriction of the bulk replacements: by ID (server-saved properties have IDs above 0) or by
// status (only new properties).
bool SkippedByID(const TCustomPropertyObject& P, bool Restrict) {
    // An ID of 0 counts as not saved by the server and stays replaceable, as do the negative IDs.
    return Restrict && P.ID() > 0;
}
bool SkippedByStatus(const TCustomPropertyObject& P, bool Restrict) {
    return Restrict && !P.Status_New();
}

// Reads the records of a list block up to its end tag; other bytes between records are skipped.
template <class ReadRecord>
void ReadRecords(TByteStream& Stream, std::uint8_t StartTag, std::uint8_t EndTag, ReadRecord Read) {
    // Read must consume the whole body of its record, because the next byte is taken as a tag
    // again. A leftover byte equal to EndTag would end the list early, and one equal to StartTag
    // would open a false record.
    for (;;) {
        const std::uint8_t tag = Stream.ReadU8();
        if (tag == EndTag) return;
        if (tag == StartTag) Read(Stream.ReadU8());
    }
}

// A record whose kind has no class fails the read as a damaged record (the list's own message
// is reported, not the factory's).
template <class Create>
auto CreateForRecord(int Kind, Create Make) {
    // The type is taken from what Make returns, so the same helper serves full and short
    // properties; the nullptr start value covers a factory that has no class for the kind.
    decltype(Make()) item = nullptr;
    try {
        item = Make();
    } catch (const EUniListError& e) {
        // Only EUniListError is turned into a plain runtime_error here; other exceptions pass
        // through unchanged to the handler of the load method.
        throw std::runtime_error(e.what());
    }
    if (!item) throw std::runtime_error("Unbekannte Eigenschaftsart " + std::to_string(Kind));
    return item;
}

// Room for the announced count, which is only a hint: no more than the bytes left can hold.
template <class List>
void ReserveFromHint(List& L, TByteStream& Stream) {
    // The count is consumed even when it is useless, since the first record follows directly
    // behind it. Example: a hint of 1000000 with 200 bytes left reserves 200 / 20 + 1 = 11 places;
    // a hint of 0 or below reserves nothing. The number of items read depends on the end tag
    // alone.
    const std::int32_t hint = Stream.ReadI32();
    if (hint > 0)
        L.ReserveCapacity(static_cast<int>(
            std::min<std::size_t>(static_cast<std::size_t>(hint), Stream.Remaining() / 20 + 1)));
}

}  // namespace

// Passing an empty provider switches names off again; ObjectName then answers with an empty text.
void SetObjectNameProvider(TObjectNameProvider Provider) {
    NameProvider() = std::move(Provider);
}

// The comparers answer whether A belongs behind B, the question ShellSort asks, and not the
// less-than question of the standard algorithms.
bool ComparePropertiesByName(const TPropertyObject& A, const TPropertyObject& B) {
    return CompareTextLocale(A.Name(), B.Name()) > 0;
}
bool ComparePropertiesByNameDesc(const TPropertyObject& A, const TPropertyObject& B) {
    // As the plain negation this is also true for equal names, so it is no strict ordering and
    // must not be handed to std::sort.
    return !ComparePropertiesByName(A, B);
}
bool ComparePropertiesBySortOrder(const TPropertyObject& A, const TPropertyObject& B) {
    return A.PropSortOrder() > B.PropSortOrder();
}

// ---- TPropertyList: life and adding ---------------------------------------------------------

int TPropertyList::SaveSize() const {
    int size = 5;
    for (int i = 0; i < FCount; ++i) size += At(i)->GetSaveSize();
    return size;
}

TPropertyObject* TPropertyList::NewItem(std::int32_t ID_, const std::string& Name_,
                                        TPropertyKind PropertyKind_) {
    // The kind is kept as a number because both the factory and the message text take it that way.
    const int kind = static_cast<int>(PropertyKind_);
    try {
        Grow();  // room first: a new item is never left without owner
        // The new property gets this list's parent object, so an item copied from another list
        // belongs to the object here and not to that of its source.
        std::unique_ptr<TPropertyObject> item = CreateFullProperty(kind, ID_, Name_, FParentObject);
        // A kind the factory answers with null ends in nullptr without a message; only exceptions
        // are reported.
        return item ? Append(std::move(item)) : nullptr;
    } catch (const std::exception& e) {
        std::string text =
            e.what() + std::string("\r\n") +
            FormatText("Beim Erzeugen einer Eigenschaft vom Typ %s ist ein Fehler aufgetreten.",
                       {PropertyKindName(kind)});
        ReportUniListError(TUniErrorKind::General, text);
        return nullptr;
    }
}

// Takes over ownership. The returned pointer is a plain view that stays valid until the item is
// deleted or taken out; a null item is ignored.
TPropertyObject* TPropertyList::Add(std::unique_ptr<TPropertyObject> Item_) {
    return Item_ ? Append(std::move(Item_)) : nullptr;
}

// Makes an item of the same kind first and lets Assign fill it, so the copy has the class that
// Assign expects. Null comes back for a null source as well as for a failed creation, so callers
// have to test the result.
TPropertyObject* TPropertyList::CopyItem(const TPropertyObject* ItemToCopy) {
    if (!ItemToCopy) return nullptr;
    TPropertyObject* item = NewItem(ItemToCopy->ID(), ItemToCopy->Name(), ItemToCopy->PropertyKind());
    if (item) item->Assign(*ItemToCopy);
    return item;
}

// Matches by ID alone: an item with the same ID is overwritten in place and keeps its position and
// address, otherwise a copy is appended. Names play no part.
TPropertyObject* TPropertyList::AddOrUpdate(const TPropertyObject* Item) {
    if (!Item) return nullptr;
    TPropertyObject* result = SearchProperty(Item->ID());
    if (result)
        result->Assign(*Item);
    else
        result = CopyItem(Item);
    // Runs behind both paths, after Assign, so a merged item ends with the same reset status
    // whether it was updated or added.
    if (result) result->ResetStatus(false, false);
    return result;
}

// Only adds and overwrites. Properties that exist here but not in ListWithNews stay as they are,
// so this does not make the two lists equal.
void TPropertyList::UpdateWithOtherList(const TPropertyList& ListWithNews) {
    for (int i = 0; i < ListWithNews.Count(); ++i) AddOrUpdate(ListWithNews.At(i));
}

void TPropertyList::Assign(const TPropertyList& Source) {
    // Without this test Clear would empty the source before anything was copied.
    if (&Source == this) return;
    Clear();
    if (Source.Count() > 0) ReserveCapacity(Source.Count());
    // An item that cannot be created is left out and the copy goes on, so the result can be
    // shorter than Source.
    for (int i = 0; i < Source.Count(); ++i) CopyItem(Source.At(i));
}

// ---- removing and finding -------------------------------------------------------------------

int TPropertyList::Remove_ByName(const std::string& Item_Name) {
    // Removes the first match only and returns the index it had, or a negative value when no name
    // matched. Names need not be unique; see CountOfNames.
    int i = IndexOfName(Item_Name);
    if (i >= 0) Delete(i);
    return i;
}

int TPropertyList::IndexOfName(const std::string& Item_Name) const {
    // Compares with SameTextAscii, whereas SearchPropertyByName uses the locale comparison. The
    // two can disagree about a name, so one must not simply be swapped for the other.
    return FindIndex([&](const TPropertyObject& p) { return SameTextAscii(p.Name(), Item_Name); });
}

int TPropertyList::CountOfNames(const std::string& Item_Name) const {
    int n = 0;
    for (int i = 0; i < FCount; ++i)
        if (SameTextAscii(At(i)->Name(), Item_Name)) ++n;
    return n;
}

// Returns the first property whose name equals PropName by the case-insensitive locale comparison,
// or null.
TPropertyObject* TPropertyList::SearchPropertyByName(const std::string& PropName) const {
    int i = FindIndex(
        [&](const TPropertyObject& p) { return CompareTextLocaleInsensitive(p.Name(), PropName) == 0; });
    return i < 0 ? nullptr : At(i);
}

// Looks at the first property of that name only. If it is no text property the result is empty,
// even when a later one of the same name is; the caller cannot tell a missing property from an
// empty text.
std::string TPropertyList::GetStringValueByPropertyName(const std::string& PropertyName_) const {
    int i = IndexOfName(PropertyName_);
    auto* t = i < 0 ? nullptr : dynamic_cast<const TPr_Text*>(At(i));
    return t ? t->Value_Text() : std::string();
}

std::int32_t TPropertyList::GetIntegerValueByPropertyName(const std::string& PropertyName_) const {
    int i = IndexOfName(PropertyName_);
    // Checks the class by cast, so a property that is not one of the integer classes yields 0,
    // just like a missing one.
    auto* n = i < 0 ? nullptr : dynamic_cast<const TPr_CustomNumInteger*>(At(i));
    return n ? n->GetValueAsInteger() : 0;
}

double TPropertyList::GetDoubleValueByPropertyName(const std::string& PropertyName_) const {
    int i = IndexOfName(PropertyName_);
    // Accepts the real-number classes only; other properties give 0.0 and are not converted from
    // their own value.
    auto* n = i < 0 ? nullptr : dynamic_cast<const TPr_CustomNumReal*>(At(i));
    return n ? n->GetValueAsDouble() : 0.0;
}

std::int16_t TPropertyList::MaxPropSortOrder() const {
    // Starting at 0 means an empty list, or one with only negative sort orders, reports 0.
    std::int16_t m = 0;
    for (int i = 0; i < FCount; ++i) m = std::max(m, At(i)->PropSortOrder());
    return m;
}

std::int32_t TPropertyList::FindNextFreeID(std::int32_t StartID) const {
    // Free IDs are searched downwards from -1, because IDs above 0 belong to the server. A StartID
    // of -1 or more is replaced by -1. Example: with -1, -2 and -4 in use, the start value -1
    // leads to -3.
    std::int32_t id = StartID < -1 ? StartID : -1;
    // Every step down passes one used ID at most, so Count + 1 steps always find a free one.
    for (int step = 0; step <= FCount && IndexOfID(id) >= 0 && id > INT32_MIN; ++step) --id;
    return id;
}

std::string TPropertyList::FindName_AlsEindeutig(const std::string& CurName) const {
    // An empty name stays empty and is not numbered.
    if (CurName.empty()) return std::string();
    if (IndexOfName(CurName) < 0) return CurName;
    // Appends a number to the whole name: with A and A1 taken the result is A2, and for A1 itself
    // it would be A11. Count + 1 candidates are enough because the list holds only Count names.
    for (long n = 1; n <= static_cast<long>(FCount) + 1; ++n) {
        std::string candidate = CurName + std::to_string(n);
        if (IndexOfName(candidate) < 0) return candidate;
    }
    return CurName + std::to_string(FCount + 2);  // not reached: Count + 1 names cannot all be taken
}

int TPropertyList::CountOfPropViewObjects() const {
    int n = 0;
    for (int i = 0; i < FCount; ++i)
        if (At(i)->IsPropertyToView()) ++n;
    return n;
}

// A property is hidden when some condition in the chain above it is false. The walk goes from the
// property to its governing condition, then to the condition governing that one, until a condition
// ID of 0. Example: property 10 depends on -5 and -5 depends on -7; if -7 is false, 10 is hidden
// even though -5 is true.
bool TPropertyList::IsPropertyToView_ByCondition(int PropIndex, bool IsTypProperty) const {
    if (IsTypProperty) return true;
    // An index outside the list counts as visible rather than as an error.
    if (PropIndex < 0 || PropIndex >= FCount) return true;
    const TPropertyObject* item = At(PropIndex);
    // The property's own ID goes in first, so a chain that leads back to it is noticed as a circle
    // too.
    std::set<std::int32_t> visited{item->ID()};
    std::int32_t condID = item->SourceConditionPropID();
    const TPropertyObject* current = item;
    while (condID != 0) {
        const TPropertyObject* cond = SearchProperty(condID);
        // A condition ID that leads nowhere, or back to the property just examined, cannot hide
        // anything.
        if (!cond || cond == current) return true;
        if (!visited.insert(condID).second) return true;  // a chain that runs in a circle shows the property
        // The ID may point to an ordinary property; the chain ends there with the property
        // visible.
        if (cond->PropertyKind() != TPropertyKind::pkCondition) return true;
        auto value = cond->ConditionValue();
        // Only an existing value that is false hides the property. A deleted condition, or one
        // without a value, is passed over and the walk goes on to its own condition.
        if (!cond->Status_Deleted() && value && !*value) return false;
        current = cond;
        condID = cond->SourceConditionPropID();
    }
    return true;
}

// ---- sorting --------------------------------------------------------------------------------

void TPropertyList::CustomSort(const TPropCustomSortProc& Proc) {
    // An empty Proc leaves the order as it is.
    if (Proc) ShellSort(Proc);
}

void TPropertyList::SortOrderSort() {
    ShellSort(ComparePropertiesBySortOrder);
}

void TPropertyList::AlphaSort_ByPropertyNames(bool A_to_Z) {
    ShellSort(A_to_Z ? ComparePropertiesByName : ComparePropertiesByNameDesc);
}

// Brings each condition in front of what it governs. Example: X depends on -2, then come -2, which
// depends on -3, and -3 itself. The first pass moves -2 before X, the second moves -3 before -2,
// the third finds nothing to move and ends the sort with -3, -2, X.
void TPropertyList::ConditionSort() {
    if (FCount < 2) return;
    // Each pass moves one condition in front of the property it governs and starts again; a set
    // of conditions that govern each other in a circle would never settle, so the passes are bounded.
    const long maxPasses = static_cast<long>(FCount) * FCount + 1;
    for (long pass = 0; pass < maxPasses; ++pass) {
        bool again = false;
        for (int i = 0; i < FCount; ++i) {
            const std::int32_t cond = At(i)->SourceConditionPropID();
            // Only conditions with a negative ID are moved: 0 means no condition, and items
            // governed by a positive ID keep their place.
            if (cond >= 0) continue;
            int c = IndexOfID(cond);
            // A condition that is not in the list has a negative index and fails this test, as
            // does one that already stands in front.
            if (c > i) {
                Move(c, i);
                again = i != FCount - 1;
                // After a move the indexes behind i have changed, so the scan stops and the next
                // pass begins at the front.
                break;
            }
        }
        if (!again) return;
    }
}

// ---- change tracking ------------------------------------------------------------------------

namespace {
// The change searches of both list forms. Only the items present at the start are searched, so
// a list may receive its own changes.
template <class List>
void CopyChangedItems(const List& Source, List& Destination, TSearchTyp SearchTyp) {
    // The count is fixed before the loop; reading it each time would let the walk run into its own
    // copies when Source and Destination are the same list.
    const int count = Source.Count();
    for (int i = 0; i < count; ++i) {
        auto* item = Source.Get(i);
        if (!item->HasPropertyChanges(SearchTyp)) continue;
        auto* copy = Destination.CopyItem(item);
        if (!copy) continue;
        // The copy points to the item it was made from, not to what that item referred to. The
        // pointer does not own it, so the source item has to outlive any use of the link.
        copy->SetSourceProperty(item);
        // The order to overwrite a newer version is the one server mark that survives; other marks
        // on the copy are cleared.
        if (copy->PropServerInfo() != TServerInfo::siOverWriteNewerVersion)
            copy->SetPropServerInfo(TServerInfo::siNone);
    }
}

// Stops at the first changed item; an empty list has no changes.
template <class List>
bool AnyItemChanged(const List& L, TSearchTyp SearchTyp) {
    return L.FindIndex([&](const auto& p) { return p.HasPropertyChanges(SearchTyp); }) >= 0;
}

template <class List>
bool AnyItemServerInfo(const List& L, TServerInfos ServerInfos_) {
    return L.FindIndex([&](const auto& p) { return p.HasPropertyServerInfo(ServerInfos_); }) >= 0;
}
}  // namespace

void TPropertyList::GetListWithChanges(TPropertyList& Destination, TSearchTyp SearchTyp) const {
    CopyChangedItems(*this, Destination, SearchTyp);
}

// Marks the items without looking at their values, so that a later change search finds them.
void TPropertyList::SetAllProps_Status_Changed() {
    for (int i = 0; i < FCount; ++i) At(i)->SetStatus_Changed(true);
}

bool TPropertyList::HasListChanges(TSearchTyp SearchTyp) const {
    return AnyItemChanged(*this, SearchTyp);
}

bool TPropertyList::HasListServerInfo(TServerInfos ServerInfos_) const {
    return AnyItemServerInfo(*this, ServerInfos_);
}

// ---- bulk replacement -----------------------------------------------------------------------

namespace {
// Hands a replacement on to the column definitions of every table item; true when any replaced.
template <class Call>
bool InTableColumns(const TPropertyList& L, Call C) {
    bool any = false;
    // Uses |= so that C runs for every table even after one has reported a replacement; a
    // short-circuit would leave later tables untouched.
    for (int i = 0; i < L.Count(); ++i)
        if (auto* table = dynamic_cast<TPr_Table*>(L.Get(i))) any |= C(table->HeaderRow());
    return any;
}
}  // namespace

// Replaces a unit ID in the number properties of this list and of its table columns. Date-time
// properties are passed over although they can be of the number class as well.
bool TPropertyList::FindAndReplace_UnitDefID(std::int32_t Old, std::int32_t New, bool SetChanged,
                                             bool Restrict) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        auto* n = dynamic_cast<TPr_CustomNum*>(At(i));
        if (!n || n->PropertyKind() == TPropertyKind::pkDateTime || SkippedByID(*n, Restrict) ||
            n->UnitDefID() != Old)
            continue;
        // The mark is read before the setter and written back afterwards, so it does not matter
        // what the setter does to it. With SetChanged false a property that was unmarked stays
        // unmarked, and one already marked keeps its mark. The other replacements here work the
        // same way.
        const bool was = n->Status_Changed();
        n->SetUnitDefID(New);
        n->SetStatus_Changed(was || SetChanged);
        any = true;
    }
    // The table walk stands left of || on purpose: with any in front, a hit in the list itself
    // would skip the columns. HeaderRow is a property list too, so the call goes down through
    // nested tables.
    return InTableColumns(*this,
                          [&](TPropertyList& Cols) {
                              return Cols.FindAndReplace_UnitDefID(Old, New, SetChanged, Restrict);
                          }) ||
           any;
}

// The source ID consists of two parts, both stored per DataDef. Both must match and both are
// replaced together; table columns are not visited.
bool TPropertyList::FindAndReplace_PropSourceID(std::int32_t OldID, std::uint8_t OldID2, std::int32_t NewID,
                                                std::uint8_t NewID2, bool SetChanged, std::int32_t DataDef) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        TPropertyObject* p = At(i);
        if (p->PropSourceIDex(DataDef) != OldID || p->PropSourceID2ex(DataDef) != OldID2) continue;
        const bool was = p->Status_Changed();
        p->SetPropSourceIDex(DataDef, NewID);
        p->SetPropSourceID2ex(DataDef, NewID2);
        p->SetStatus_Changed(SetChanged || was);
        any = true;
    }
    return any;
}

namespace {
// The drawing-link replacements of both list forms.
template <class Link, class List>
bool ReplaceGraphicLinkIDs(List& L, std::uint8_t GraphicTyp_, std::int32_t OldID, std::int32_t NewID,
                           bool SetChanged, bool Restrict) {
    bool any = false;
    for (int i = 0; i < L.Count(); ++i) {
        // The cast to Link picks the drawing links out of a mixed list. Drawing type and drawing
        // ID must both match, since the ID alone is compared only within one type.
        auto* g = dynamic_cast<Link*>(L.Get(i));
        if (!g || g->GraphicTyp() != GraphicTyp_ || g->ZeichnungsID() != OldID ||
            SkippedByStatus(*g, Restrict))
            continue;
        // Restrict goes by the New mark here and not by the ID, so a property with a positive ID
        // is still changed as long as it is new.
        const bool was = g->Status_Changed();
        g->SetZeichnungsID(NewID);
        g->SetStatus_Changed(was || SetChanged);
        any = true;
    }
    return any;
}

template <class Link, class List>
bool ReplaceConstructionIDs(List& L, std::int32_t ZeichnungsID_, std::int32_t OldID, std::int32_t NewID,
                            bool SetChanged, bool Restrict) {
    bool any = false;
    for (int i = 0; i < L.Count(); ++i) {
        auto* g = dynamic_cast<Link*>(L.Get(i));
        if (!g || g->ZeichnungsID() != ZeichnungsID_ || SkippedByStatus(*g, Restrict)) continue;
        const bool was = g->Status_Changed();
        // The IDs sit in a list inside the link. Only when that list really held OldID is the mark
        // touched and a replacement reported.
        if (g->ConstructionIDList().SearchAndReplace(OldID, NewID)) {
            g->SetStatus_Changed(was || SetChanged);
            any = true;
        }
    }
    return any;
}

// Returns the first link of the drawing whose ID list satisfies Match. The pointer belongs to the
// list and is writable although the list is passed as const.
template <class Link, class List>
Link* FindConstruction(const List& L, std::int32_t ZeichnungsID_,
                       const std::function<bool(const TIntegerList&)>& Match) {
    for (int i = 0; i < L.Count(); ++i) {
        auto* g = dynamic_cast<Link*>(L.Get(i));
        if (g && g->ZeichnungsID() == ZeichnungsID_ && Match(g->ConstructionIDList())) return g;
    }
    return nullptr;
}
}  // namespace

bool TPropertyList::FindAndReplace_GraphicLink_ID(std::uint8_t GraphicTyp_, std::int32_t OldID,
                                                  std::int32_t NewID, bool SetChanged, bool Restrict) {
    return ReplaceGraphicLinkIDs<TPr_GraphicLink>(*this, GraphicTyp_, OldID, NewID, SetChanged, Restrict);
}

bool TPropertyList::FindAndReplace_ConstructionIDs(std::int32_t ZeichnungsID_, std::int32_t OldConstrID,
                                                   std::int32_t NewConstrID, bool SetChanged, bool Restrict) {
    return ReplaceConstructionIDs<TPr_GraphicLink>(*this, ZeichnungsID_, OldConstrID, NewConstrID, SetChanged,
                                                   Restrict);
}

// Needed when a condition gets another ID: each property it governs has to follow. Example: if
// condition -3 becomes 120, calling this with -3 and 120 keeps the dependent properties attached.
bool TPropertyList::FindAndReplace_SourceConditionID(std::int32_t OldValue, std::int32_t NewValue,
                                                     bool SetChanged) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        TPropertyObject* p = At(i);
        if (p->SourceConditionPropID() != OldValue) continue;
        const bool was = p->Status_Changed();
        p->SetSourceConditionPropID(NewValue);
        p->SetStatus_Changed(was || SetChanged);
        any = true;
    }
    return any;
}

// ---- error entries --------------------------------------------------------------------------

TPr_Error* TPropertyList::NewError(std::int32_t FehlerNummer_, std::uint8_t Schweregrad_,
                                   const std::string& Sender_, std::uint8_t FehlerObjektOrt_,
                                   std::int32_t FehlerObjektIndex_, const std::string& FehlermeldungEinfach_,
                                   const std::string& FehlermeldungErweitert_) {
    // Error entries share the ID 999 and the same name, so neither can tell them apart; GetError
    // therefore searches by place and index.
    auto* e = dynamic_cast<TPr_Error*>(NewItem(999, "Fehler", TPropertyKind::pkError));
    if (!e) return nullptr;
    e->FehlerNummer = FehlerNummer_;
    e->Schweregrad = Schweregrad_;
    e->Sender = Sender_;
    e->FehlerObjektOrt = FehlerObjektOrt_;
    e->FehlerObjektIndex = FehlerObjektIndex_;
    e->FehlermeldungEinfach = FehlermeldungEinfach_;
    e->FehlermeldungErweitert = FehlermeldungErweitert_;
    return e;
}

// Returns the first entry whose place and index both match. Several entries may carry the same
// pair; the later ones are reached only by walking the list.
TPr_Error* TPropertyList::GetError(std::uint8_t Ort, std::int32_t Index) const {
    for (int i = 0; i < FCount; ++i) {
        auto* e = dynamic_cast<TPr_Error*>(At(i));
        if (e && e->FehlerObjektOrt == Ort && e->FehlerObjektIndex == Index) return e;
    }
    return nullptr;
}

TPr_Error* TPropertyList::GetFirstError() const {
    // The search goes by kind and the cast follows, so the entry found is the first one in list
    // order.
    int i = FindIndex([](const TPropertyObject& p) { return p.PropertyKind() == TPropertyKind::pkError; });
    return i < 0 ? nullptr : dynamic_cast<TPr_Error*>(At(i));
}

int TPropertyList::CountOfAllErrorProps() const {
    int n = 0;
    for (int i = 0; i < FCount; ++i)
        if (At(i)->PropertyKind() == TPropertyKind::pkError) ++n;
    return n;
}

int TPropertyList::Delete_AllErrors() {
    int n = 0;
    // Runs backwards because each deletion moves the following items down by one; forwards, the
    // item after a deleted one would be skipped.
    for (int i = FCount - 1; i >= 0; --i)
        if (At(i)->PropertyKind() == TPropertyKind::pkError) {
            Delete(i);
            ++n;
        }
    return n;
}

// Without a target the errors stay in this list, so nothing is lost.
void TPropertyList::Move_AllErrors_ToErrorList(TPropertyList* ErrorList) {
    if (!ErrorList) return;
    for (int i = FCount - 1; i >= 0; --i) {
        // Take releases ownership and Add hands it on, so the entries are moved and not copied. As
        // the walk runs backwards they arrive in reverse order: errors E1, E2 are appended as E2,
        // E1.
        if (At(i)->PropertyKind() == TPropertyKind::pkError) ErrorList->Add(Take(i));
    }
}

// ---- drawing links --------------------------------------------------------------------------

TPr_GraphicLink* TPropertyList::NewCADConstruction(std::int32_t ConstructionID_, std::int32_t ZeichnungsID_) {
    // The link gets the next free negative ID, which marks it as not yet known to the server, and
    // no name.
    auto* g = dynamic_cast<TPr_GraphicLink*>(NewItem(FindNextFreeID(-1), "", TPropertyKind::pkGraphicLink));
    if (!g) return nullptr;
    // The ID list of a link is searched together with its drawing ID, so both have to be set for
    // SearchConstruction to find the new entry.
    g->SetZeichnungsID(ZeichnungsID_);
    g->SetConstructionID(ConstructionID_);
    return g;
}

int TPropertyList::CountOfAllCADConstructions() const {
    int n = 0;
    for (int i = 0; i < FCount; ++i)
        if (dynamic_cast<const TPr_GraphicLink*>(At(i))) ++n;
    return n;
}

TPr_GraphicLink* TPropertyList::FindFirstCADConstruction() const {
    for (int i = 0; i < FCount; ++i)
        if (auto* g = dynamic_cast<TPr_GraphicLink*>(At(i))) return g;
    return nullptr;
}

// Finds the first link definition for which Shorts holds no value of the same ID. Null means that
// all links are used, that there are none, or that no short list was given.
TPr_GraphicLink* TPropertyList::FindFirstUnAssignedCADConstruction(const TPropertyList_Short* Shorts) const {
    if (!Shorts) return nullptr;
    for (int i = 0; i < FCount; ++i) {
        auto* g = dynamic_cast<TPr_GraphicLink*>(At(i));
        if (g && Shorts->IndexOfID(g->ID()) < 0) return g;
    }
    return nullptr;
}

TPr_GraphicLink* TPropertyList::SearchConstruction(std::int32_t ConstructionID_,
                                                   std::int32_t ZeichnungsID_) const {
    // One matching ID among those of the link is enough here, while SearchConstructionByList
    // compares the whole ID list.
    return FindConstruction<TPr_GraphicLink>(
        *this, ZeichnungsID_, [&](const TIntegerList& l) { return l.IndexOfNumber(ConstructionID_) >= 0; });
}

TPr_GraphicLink* TPropertyList::SearchConstructionByList(const TIntegerList& IDs,
                                                         std::int32_t ZeichnungsID_) const {
    return FindConstruction<TPr_GraphicLink>(*this, ZeichnungsID_,
                                             [&](const TIntegerList& l) { return l.CompareList(IDs); });
}

// ---- links and kind conversion --------------------------------------------------------------

namespace {
// The document-ID replacement of the links (class Link) of a list of either form.
template <class Link, class List>
bool ReplaceDocumentIDs(const List& L, std::uint8_t LinkTyp_, std::int32_t OldID, std::int32_t NewID,
                        std::int32_t OldID2, std::int32_t NewID2, bool SetChanged, bool Restrict) {
    bool any = false;
    for (int i = 0; i < L.Count(); ++i) {
        auto* link = dynamic_cast<Link*>(L.Get(i));
        // Link type and both document IDs must match; a link that agrees in only one of the two
        // IDs is left alone.
        if (!link || SkippedByStatus(*link, Restrict) || link->LinkTyp() != LinkTyp_ ||
            link->DocumentID() != OldID || link->DocumentID2() != OldID2)
            continue;
        const bool was = link->Status_Changed();
        link->SetDocumentID(NewID);
        link->SetDocumentID2(NewID2);
        // For link types above 1 a new document ID of 0 also clears the link text, so the text
        // does not outlive the document it came with.
        if (LinkTyp_ > 1 && NewID == 0) link->SetValue_Link("");
        link->SetStatus_Changed(was || SetChanged);
        any = true;
    }
    return any;
}

// Replaces the property at Index by a new one of kind To that takes its identity and marks;
// Fill moves the value over. False when the new property could not be made.
template <class Fill>
bool ReplaceByKind(TPropertyList& L, int Index, TPropertyKind To, Fill F) {
    // Index must be valid, as it is used unchecked. Pointer old stays good until the Delete at the
    // end, which lets Fill read from it after the new property is in place.
    TPropertyObject* old = L.Get(Index);
    TPropertyObject* made = L.NewItem(old->ID(), old->Name(), To);
    // Nothing has been changed at this point, so the old property remains in the list untouched.
    if (!made) return false;
    // NewItem appends, so the new property is the last one. Moving it to Index pushes the old one
    // to Index + 1. Example: replacing index 1 of A, B, C gives A, B, C, N, then A, N, B, C, and
    // after the deletion A, N, C.
    L.Move(L.Count() - 1, Index);
    F(*old, *made);
    made->SetExternFormatID(old->ExternFormatID());
    made->SetPropSecurityValue(old->PropSecurityValue());
    made->SetPropSortOrder(old->PropSortOrder());
    made->SetSourceProperty(old->SourceProperty());
    made->SetPropServerInfo(old->PropServerInfo());
    // Copied after the value and the earlier fields, so marks that their setters may leave on the
    // new property are overwritten by those of the old one.
    made->SetStatusDef(old->StatusDef());
    made->SetLastUpdate(old->LastUpdate());
    made->SetUpdateNr(old->UpdateNr());
    made->SetPropStatus(old->PropStatus());
    // Destroys the old property. The new one has the same ID but another address, so a pointer to
    // the old property kept elsewhere is no longer valid.
    L.Delete(Index + 1);
    return true;
}
}  // namespace

bool TPropertyList::FindAndReplace_DocumentID(std::uint8_t LinkTyp_, std::int32_t OldID, std::int32_t NewID,
                                              std::int32_t OldID2, std::int32_t NewID2, bool SetChanged,
                                              bool Restrict) {
    // Evaluated on its own before the table walk, so both run whatever the other finds.
    const bool any =
        ReplaceDocumentIDs<TPr_Link>(*this, LinkTyp_, OldID, NewID, OldID2, NewID2, SetChanged, Restrict);
    return InTableColumns(*this,
                          [&](TPropertyList& Cols) {
                              return Cols.FindAndReplace_DocumentID(LinkTyp_, OldID, NewID, OldID2, NewID2,
                                                                    SetChanged, Restrict);
                          }) ||
           any;
}

namespace {
// The row IDs of a choice: OldRowID becomes NewRowID; the property's earlier change mark stays
// unless SetChanged.
template <class Choice>
bool ReplaceChosenRow(Choice& C, TIntegerList& IDs, std::int32_t OldRowID, std::int32_t NewRowID,
                      bool SetChanged) {
    // The mark is restored only after a real replacement; when OldRowID is not in the list nothing
    // is written.
    const bool was = C.Status_Changed();
    if (!IDs.SearchAndReplace(OldRowID, NewRowID)) return false;
    C.SetStatus_Changed(was || SetChanged);
    return true;
}
}  // namespace

// Compares the ID of the object a choice takes its rows from. The rows already chosen are left
// alone; FindAndReplace_ChooseRowIDValues handles those.
bool TPropertyList::FindAndReplace_ChooseID(std::int32_t Old, std::int32_t New, bool SetChanged) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        auto* choice = dynamic_cast<TPr_Choose*>(At(i));
        if (!choice || choice->ChooseObjectID() != Old) continue;
        const bool was = choice->Status_Changed();
        choice->SetChooseObjectID(New);
        choice->SetStatus_Changed(was || SetChanged);
        any = true;
    }
    return InTableColumns(
               *this,
               [&](TPropertyList& Cols) { return Cols.FindAndReplace_ChooseID(Old, New, SetChanged); }) ||
           any;
}

bool TPropertyList::FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                                     std::int32_t OldRowID, std::int32_t NewRowID,
                                                     bool SetChanged, bool Restrict) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        auto* choice = dynamic_cast<TPr_Choose*>(At(i));
        // A row ID has a meaning only within its choice object, so choices bound to another object
        // are passed over even if they hold the same number. Restrict goes by ID here.
        if (!choice || SkippedByID(*choice, Restrict) || choice->ChooseObjectID() != ChooseID_) continue;
        // In a definition the chosen rows are its default values. TableID_ is not compared; it is
        // only handed down to the columns.
        any |= ReplaceChosenRow(*choice, choice->DefaultValueIDList(), OldRowID, NewRowID, SetChanged);
    }
    return InTableColumns(*this,
                          [&](TPropertyList& Cols) {
                              return Cols.FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID,
                                                                           NewRowID, SetChanged, Restrict);
                          }) ||
           any;
}

bool TPropertyList_Short::FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                                           std::int32_t OldRowID, std::int32_t NewRowID,
                                                           bool SetChanged, const TUniversalList* TypList,
                                                           bool Restrict) {
    // The repair runs before the walk: it may delete or move items of this list. Only the
    // object's own short list is repaired; a row's cells take their definitions from the table.
    const auto withoutDefinition = [this] {
        // A choice value alone does not know which object its rows come from; that stands in the
        // definition. One unlinked choice is enough to make the repair worthwhile.
        for (int i = 0; i < FCount; ++i)
            if (dynamic_cast<TPr_Choose_Short*>(At(i)) && !At(i)->SourceProperty()) return true;
        return false;
    };
    // Comparing with ShortProps keeps rows out: a row is a short list with a parent object too,
    // but it is not that object's own list.
    if (TypList && FParentObject && FParentObject->ShortProps() == this && withoutDefinition()) {
        const TUniversalObject* typ = TypList->SearchObjectByID(FParentObject->TypID(), 0, false);
        // Linking goes by the full list of the object's type. If the type is not found, the values
        // stay unlinked and are passed over below.
        if (typ && typ->Props()) ReferenzUpdate(typ->Props());
    }
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        TPropertyObject_Short* item = At(i);
        if (auto* table = dynamic_cast<TPr_Table_Short*>(item)) {
            // A table does the replacement in its own cells and gets TypList and Restrict along;
            // the table item holds no chosen rows that this loop could change.
            any |= table->FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID, NewRowID,
                                                           SetChanged, TypList, Restrict);
            continue;
        }
        auto* choice = dynamic_cast<TPr_Choose_Short*>(item);
        if (!choice || SkippedByID(*choice, Restrict)) continue;
        // The definition supplies the choice object, the value supplies the row IDs. A source that
        // is not a full choice property gives null here and the value is skipped.
        auto* def = dynamic_cast<const TPr_Choose*>(choice->SourceProperty());
        if (!def || def->ChooseObjectID() != ChooseID_) continue;  // still without definition: skipped
        any |= ReplaceChosenRow(*choice, choice->ValueIDList(), OldRowID, NewRowID, SetChanged);
    }
    return any;
}

bool TPropertyList_Short::FindAndReplace_LinkDocumentID(std::uint8_t LinkTyp_, std::int32_t OldID,
                                                        std::int32_t NewID, std::int32_t OldID2,
                                                        std::int32_t NewID2, bool SetChanged, bool Restrict) {
    // The values of this list come first; the table cells follow in their own loop, since tables
    // are no links and the template passes them by.
    bool any = ReplaceDocumentIDs<TPr_Link_Short>(*this, LinkTyp_, OldID, NewID, OldID2, NewID2, SetChanged,
                                                  Restrict);
    for (int i = 0; i < FCount; ++i)
        if (auto* table = dynamic_cast<TPr_Table_Short*>(At(i)))
            any |= table->FindAndReplace_LinkDocumentID(LinkTyp_, OldID, NewID, OldID2, NewID2, SetChanged,
                                                        Restrict);
    return any;
}

// Each hit adds a copy of the parent object to ResultList that carries the property found. With
// SearchInTableCols the items' own names are not compared; only the columns of the tables are
// searched.
bool TPropertyList::SearchPropNameEx(const TUniversalObject& SearchObject, TUniversalList& ResultList,
                                     int& ResultCount, std::uint16_t ObjectArtAsSelectedIndex,
                                     const TPropertyObject* TableProp, bool SearchInTableCols) const {
    // The search object is a carrier: its name is the pattern and its status bits are the options.
    const std::int32_t options = SearchObject.ObjectStatus_AsInteger();
    // With option bit 1 set the pattern keeps its case; otherwise it is lowered once here, ahead
    // of the loop, and MatchesNamePattern gets the same options to treat the names accordingly.
    const std::string pattern =
        GetStatusBit_Integer(options, 1) ? SearchObject.Name() : LowerLocale(SearchObject.Name());
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        const TPropertyObject* item = At(i);
        if (SearchInTableCols) {
            if (auto* table = dynamic_cast<const TPr_Table*>(item))
                any |= table->HeaderRow().SearchPropNameEx(SearchObject, ResultList, ResultCount,
                                                           ObjectArtAsSelectedIndex, table, false);
            continue;
        }
        if (!MatchesNamePattern(options, item->Name(), pattern)) continue;
        // A copy is made per hit, so an object with three matching properties appears three times
        // in the result.
        TUniversalObject* copy = ResultList.CopyItem(FParentObject, false, false, 0);
        if (!copy) continue;
        copy->SetSelectedIndex(ObjectArtAsSelectedIndex);
        TPropertyList* into = copy->PreparePropertyList();
        if (auto* table = dynamic_cast<const TPr_Table*>(TableProp)) {
            auto* tableCopy = dynamic_cast<TPr_Table*>(into->CopyItem(table));
            if (tableCopy) {
                // A column hit is shown inside its table: the table is copied, its header row
                // emptied and the found column alone put back.
                tableCopy->HeaderRow().Clear();
                tableCopy->HeaderRow().CopyItem(item);
            }
        } else {
            into->CopyItem(item);
        }
        ++ResultCount;
        any = true;
    }
    return any;
}

bool TPropertyList::ConvertPropertyKind_ImagesToStreams() {
    bool any = false;
    // A replaced property lands at the same index, so the walk meets each original item once; n
    // keeps it from running on if the list should be longer afterwards.
    for (int i = 0, n = FCount; i < n && i < FCount; ++i) {
        if (At(i)->PropertyKind() != TPropertyKind::pkImage) continue;
        any |=
            ReplaceByKind(*this, i, TPropertyKind::pkStream, [](TPropertyObject& From, TPropertyObject& To) {
                // The static casts rely on the kind test above and on ReplaceByKind having made a
                // property of the requested kind. PrepareStream supplies the target that the image
                // writes into.
                static_cast<TPr_Image&>(From).GetValue_ImageAsStream(
                    *static_cast<TPr_Stream&>(To).PrepareStream());
            });
    }
    return any;
}

bool TPropertyList::ConvertPropertyKind_StreamsToImages() {
    bool any = false;
    for (int i = 0, n = FCount; i < n && i < FCount; ++i) {
        if (At(i)->PropertyKind() != TPropertyKind::pkStream) continue;
        // A conversion that fails leaves the stream property in place and does not count, while
        // the walk goes on with the next one.
        any |=
            ReplaceByKind(*this, i, TPropertyKind::pkImage, [](TPropertyObject& From, TPropertyObject& To) {
                // A stream property without data still becomes an image property, only without
                // content.
                if (TByteStream* bytes = static_cast<TPr_Stream&>(From).Value_Stream()) {
                    // The stream may have been left at its end by an earlier read or write, so it
                    // is rewound before the image is loaded.
                    bytes->SetPosition(0);
                    static_cast<TPr_Image&>(To).SetValue_ImageAsStream(*bytes);
                }
            });
    }
    return any;
}

// ---- walk -----------------------------------------------------------------------------------

namespace {
// The list events of a property list (PL) or short list (PLS) and one pair of events per item.
template <class List>
void EnumListItems(List& L, TPropertyList* PL, TPropertyList_Short* PLS, TUniDataDef ListStart,
                   TUniDataDef ItemStart, const TUniEnumProc& Proc, std::string& UniTxt) {
    auto ownerList = [](TUniversalObject* O) { return O ? O->ParentList() : nullptr; };
    // An end event is the start event plus one, so in TUniDataDef each end value has to stand
    // directly behind its start value.
    auto next = [](TUniDataDef D) { return static_cast<TUniDataDef>(static_cast<int>(D) + 1); };
    TUniversalObject* owner = L.ParentObject();
    Proc(ListStart, ownerList(owner), owner, PL, PLS, nullptr, UniTxt);
    for (int i = 0; i < L.Count(); ++i) {
        // The same pointer is used for both events of the item, so Proc must not delete the item
        // during the start event.
        auto* item = L.Get(i);
        // The owner is asked per item, while the events of the list itself use the parent of the
        // list.
        TUniversalObject* itemOwner = item->ParentObject();
        Proc(ItemStart, ownerList(itemOwner), itemOwner, PL, PLS, item, UniTxt);
        Proc(next(ItemStart), ownerList(itemOwner), itemOwner, PL, PLS, item, UniTxt);
    }
    // The closing event comes even for an empty list, so start and end events pair up.
    Proc(next(ListStart), ownerList(owner), owner, PL, PLS, nullptr, UniTxt);
}
}  // namespace

void TPropertyList::EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt) {
    EnumListItems(*this, this, nullptr, TUniDataDef::udd_PropertyList_Start,
                  TUniDataDef::udd_PropertyObject_Start, UniEnumProc, UniTxt);
}

void TPropertyList_Short::EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt) {
    EnumListItems(*this, nullptr, this, TUniDataDef::udd_ShortPropertyList_Start,
                  TUniDataDef::udd_ShortPropertyObject_Start, UniEnumProc, UniTxt);
}

// ---- streaming ------------------------------------------------------------------------------

void TPropertyList::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    // Layout: start tag, 4-byte count, items, end tag. No tag is written per item here; the record
    // tag and kind byte that the reader expects have to come from the item itself.
    Stream.WriteU8(kPropertyListStart);
    Stream.WriteI32(FCount);
    for (int i = 0; i < FCount; ++i) At(i)->SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteU8(kPropertyListEnd);
}

// Begins at the count, so whoever calls a load method must already have consumed the start tag, by
// which it recognised the list.
void TPropertyList::ReadItems(TByteStream& Stream, std::int16_t FileVersion) {
    ReserveFromHint(*this, Stream);
    ReadRecords(Stream, kFullStart, kPropertyListEnd, [&](std::uint8_t kind) {
        // Stored kinds that no longer have a class are refused with a clear message instead of the
        // general one of CreateForRecord.
        if (kind == 24)
            throw std::runtime_error("Die Eigenschaftsart pkCalcIntern wird nicht mehr unterstützt!");
        if (kind == 25)
            throw std::runtime_error("Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!");
        // Kind 26 is tolerated: its bytes are read past without making an item, so the following
        // record is met at its tag. The list then holds fewer items than the count announced.
        if (kind == 26) return SkipOldFormulaProperty(Stream, FileVersion);
        // The item is appended before it is read, so the list owns it if reading throws, and Clear
        // removes it. ID 0 and the empty name are placeholders until the record is read.
        TPropertyObject* item =
            Append(CreateForRecord(kind, [&] { return CreateFullProperty(kind, 0, "", FParentObject); }));
        item->LoadFrom_MemoryStream(Stream, FileVersion);
    });
}

namespace {
const char* const kFullListLoadFailure =
    "Beim Laden des Memory-Streams ist in einer Propertyliste ein Fehler aufgetreten.";
const char* const kShortListLoadFailure =
    "Beim Laden des Memory-Streams ist in einer Propertylist_Short ein Fehler aufgetreten.";
}  // namespace

// Differs from LoadFrom_ContainerStream only in how a failure leaves: here it goes to
// ReportCurrentReadFailure, there to RaiseAsStoreReadError.
void TPropertyList::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    try {
        ReadItems(Stream, FileVersion);
    } catch (const std::exception&) {
        // Drops the items read so far, so a damaged stream does not leave half a list behind. It
        // runs before the report, so the list is already empty if the report throws.
        Clear();
        // Has to be called inside the handler, where the exception being handled is still the
        // current one.
        ReportCurrentReadFailure(kFullListLoadFailure);
    }
}

void TPropertyList::LoadFrom_ContainerStream(TByteStream& Stream, std::int16_t FileVersion) {
    try {
        ReadItems(Stream, FileVersion);
    } catch (const std::exception&) {
        Clear();
        RaiseAsStoreReadError(kFullListLoadFailure);
    }
}

// ---- TPropertyList_Short --------------------------------------------------------------------

int TPropertyList_Short::GetSaveSize() const {
    // The 6 bytes are the frame of the list: 1 for the start tag, 4 for the count and 1 for the
    // end tag.
    int size = 6;
    for (int i = 0; i < FCount; ++i) size += At(i)->GetSaveSize();
    return size;
}

void TPropertyList_Short::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    Stream.WriteU8(kShortListStart);
    Stream.WriteI32(FCount);
    for (int i = 0; i < FCount; ++i) At(i)->SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteU8(kShortListEnd);
}

void TPropertyList_Short::ReadItems(TByteStream& Stream, std::int16_t FileVersion) {
    ReserveFromHint(*this, Stream);
    ReadRecords(Stream, kShortStart, kShortListEnd, [&](std::uint8_t kind) {
        if (kind == 25)
            throw std::runtime_error("Die Eigenschaftsart pkCalcLevel wird nicht mehr unterstützt!");
        if (kind == 26) return SkipOldFormulaShortProperty(Stream, FileVersion);
        // The null source means that the value has no definition after loading. It knows its kind,
        // and its ID from the record; ReferenzUpdate finds the definition by them.
        TPropertyObject_Short* item =
            Append(CreateForRecord(kind, [&] { return CreateShortProperty(kind, nullptr, FParentObject); }));
        item->LoadFrom_MemoryStream(Stream, FileVersion);
    });
}

void TPropertyList_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    try {
        ReadItems(Stream, FileVersion);
    } catch (const std::exception&) {
        Clear();
        ReportCurrentReadFailure(kShortListLoadFailure);
    }
}

void TPropertyList_Short::LoadFrom_ContainerStream(TByteStream& Stream, std::int16_t FileVersion) {
    try {
        ReadItems(Stream, FileVersion);
    } catch (const std::exception&) {
        Clear();
        // The container form hands the failure on as a store read error, so the caller that reads
        // the surrounding container learns of it.
        RaiseAsStoreReadError(kShortListLoadFailure);
    }
}

// Works like NewItem of the full list, but the identity comes from SourceProperty_ instead of an
// ID and a name; the loader shows that a value may also be made without a source.
TPropertyObject_Short* TPropertyList_Short::NewItem(TPropertyObject* SourceProperty_, TPropertyKind PK_) {
    const int kind = static_cast<int>(PK_);
    try {
        Grow();  // room first: a new item is never left without owner
        std::unique_ptr<TPropertyObject_Short> item =
            CreateShortProperty(kind, SourceProperty_, FParentObject);
        return item ? Append(std::move(item)) : nullptr;
    } catch (const std::exception& e) {
        std::string text =
            e.what() + std::string("\r\n") +
            FormatText("Beim Erzeugen eines Eigenschaftswertes vom Typ %s ist ein Fehler aufgetreten.",
                       {PropertyKindName(kind)});
        ReportUniListError(TUniErrorKind::General, text);
        return nullptr;
    }
}

TPropertyObject_Short* TPropertyList_Short::CopyItem(const TPropertyObject_Short* ItemToCopy) {
    if (!ItemToCopy) return nullptr;
    // Passes on the full definition of the value. Assign then brings over the rest, so it must
    // follow the creation.
    TPropertyObject_Short* item = NewItem(ItemToCopy->Definition(), ItemToCopy->PropertyKind());
    if (item) item->Assign(*ItemToCopy);
    return item;
}

// Turns a failed growth into a message and a false result, so Add and Insert can give up without
// an exception and with the list unchanged.
bool TPropertyList_Short::GrowOrReport() {
    try {
        Grow();
        return true;
    } catch (const std::exception&) {
        ShowUniListMessage("Nicht genügend Speicher im System vorhanden!", mtError, mbOK);
        return false;
    }
}

TPropertyObject_Short* TPropertyList_Short::Add(std::unique_ptr<TPropertyObject_Short> Item_) {
    // When growing fails the item is destroyed on return, as the caller has already given it up by
    // value.
    if (!Item_ || !GrowOrReport()) return nullptr;
    return Append(std::move(Item_));
}

bool TPropertyList_Short::Insert(std::unique_ptr<TPropertyObject_Short> Item_, int Index) {
    // Index may equal FCount, which appends. The index is checked before growing, so a wrong one
    // does not enlarge the storage.
    if (!Item_ || !CheckListIndex(Index, FCount) || !GrowOrReport()) return false;
    // FItems holds spare empty slots behind the FCount used ones. Example: 3 items in 4 slots
    // become 5 slots by the insert, and pop_back drops the empty last one, leaving 4 items in 4
    // slots.
    FItems.insert(FItems.begin() + Index, std::move(Item_));
    FItems.pop_back();  // the spare slot made by growing
    ++FCount;
    return true;
}

bool TPropertyList_Short::Exchange(int Index1, int Index2) {
    // The limit is FCount - 1 here, since an index of FCount would swap an item with an empty
    // spare slot. Both indexes are checked before anything moves.
    if (!CheckListIndex(Index1, FCount - 1) || !CheckListIndex(Index2, FCount - 1)) return false;
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    return true;
}

void TPropertyList_Short::Assign(TPropertyObject_Short& Destination, const TPropertyObject_Short& Source,
                                 bool DoResetStatus) {
    Destination.Assign(Source);
    // The reset has to follow Assign; done before, it could be undone by the copied status.
    if (DoResetStatus) Destination.ResetStatus(false, false);
}

void TPropertyList_Short::Assign(const TPropertyList_Short* Source, bool DoResetStatus) {
    // Protects the source from being cleared by its own copy. A null Source is no error and leaves
    // this list empty.
    if (Source == this) return;
    Clear();
    if (!Source || Source->Count() == 0) return;
    ReserveCapacity(Source->Count());
    for (int i = 0; i < Source->Count(); ++i) {
        TPropertyObject_Short* copy = CopyItem(Source->At(i));
        if (copy && DoResetStatus) copy->ResetStatus(false, false);
    }
}

void TPropertyList_Short::ResetStatus() {
    for (int i = 0; i < FCount; ++i) At(i)->ResetStatus(false, false);
}

bool TPropertyList_Short::HasListChanges(TSearchTyp SearchTyp) const {
    return AnyItemChanged(*this, SearchTyp);
}

bool TPropertyList_Short::HasListServerInfo(TServerInfos ServerInfos_) const {
    return AnyItemServerInfo(*this, ServerInfos_);
}

void TPropertyList_Short::GetListWithChanges(TPropertyList_Short& Destination, TSearchTyp SearchTyp) const {
    CopyChangedItems(*this, Destination, SearchTyp);
}

// Param is handed through to each comparison unchanged, so one procedure can serve several sort
// criteria.
void TPropertyList_Short::CustomSort(const TShortPropCustomSortProcEx& Proc, int Param) {
    if (!Proc) return;
    ShellSort(
        [&](const TPropertyObject_Short& a, const TPropertyObject_Short& b) { return Proc(a, b, Param); });
}

// ---- reference repair -----------------------------------------------------------------------

void TPropertyList_Short::ReferenzUpdate(TPropertyList* TypList) {
    // Connects each value with its definition in the type's list, first by an existing reference,
    // otherwise by ID and kind. Values that fit no definition are removed only after the user
    // agrees.
    if (FCount == 0 || !TypList) return;
    const bool ask = UniListSettings().ShowUserMessages;
    const std::string hint =
        "\r\nHinweis: Sie sollten schnellstmöglich Ihre lokalen Daten verwerfen und neu vom Server laden!";
    const std::string typName = ObjectName(TypList->ParentObject());
    // With user messages switched off no dialog appears and the answer is no, so an unattended run
    // repairs what it can and deletes nothing.
    auto askDelete = [&](const std::string& text) {
        return ask && ShowUniListMessage(text, mtConfirmation, mbYesNo) == mrYes;
    };
    auto tableQuestion = [&](TPropertyObject_Short& s) {
        return askDelete(FormatText("Soll die fehlerhafte Tabelle des Objektes %s gelöscht werden?",
                                    {ObjectName(s.ParentObject())}));
    };
    auto unlinkedQuestion = [&](TPropertyObject_Short& s) {
        return askDelete(
            FormatText(
                "Ein gespeicherter Eigenschaftswert (Typ: %s / PropID: %d des Objektes >%s< kann keiner "
                "Eigenschaftsdefinition des Objekttypes >%s< mehr zugeordnet werden. Soll dieser Wert "
                "gelöscht werden?",
                {PropertyKindName(static_cast<int>(s.PropertyKind())), std::to_string(s.ID()),
                 ObjectName(s.ParentObject()), typName}) +
            hint);
    };

    // The index advances only when the value stays; Delete brings the next value to the same
    // place, and an increment would skip it.
    for (int i = 0; i < FCount;) {
        TPropertyObject_Short& s = *At(i);
        bool remove = false;
        // Definition gives the full property, SourceProperty whatever the value refers to. A value
        // whose source is not a full property, such as a copy made by GetListWithChanges, has a
        // source but no definition and ends in the question below.
        if (TPropertyObject* def = s.Definition(); def || s.SourceProperty()) {
            if (def && TypList->IndexOfProperty(def) >= 0) {
                // A definition that was new had a negative ID and gets a positive one from the
                // server; the value follows. Example: value -4 with definition 120 becomes 120.
                // Other differences in ID are left as they are.
                if (s.ID() < 0 && def->ID() > 0) s.SetID(def->ID());
                // A table also has to match its cells with the columns of the definition; when
                // that fails the user is asked about the whole table.
                if (s.PropertyKind() == TPropertyKind::pkTable && !s.ReferenzUpdateTable(def))
                    remove = tableQuestion(s);
            } else {
                remove = unlinkedQuestion(s);
            }
        } else if (TPropertyObject* found = TypList->SearchProperty(s.ID())) {
            // The same ID is not enough. A value linked to a definition of another kind would be
            // read with the wrong class, so such a pair is not connected.
            if (found->PropertyKind() == s.PropertyKind()) {
                s.SetSourceProperty(found);
            } else {
                remove = askDelete(
                    FormatText("Ein Eigenschaftswert (Typ: %s / PropID: %d des Objektes >%s< kann keiner "
                               "Eigenschaftsdefinition "
                               "des Objekttypes >%s< zugeordnet werden, da die entsprechende Typdefinition "
                               "von einem "
                               "abweichenden Eigenschaftstyp (%s) ist. Soll dieser Wert gelöscht werden?",
                               {PropertyKindName(static_cast<int>(s.PropertyKind())), std::to_string(s.ID()),
                                ObjectName(s.ParentObject()), typName,
                                PropertyKindName(static_cast<int>(found->PropertyKind()))}) +
                    hint);
            }
            if (!remove && s.PropertyKind() == TPropertyKind::pkTable && !s.ReferenzUpdateTable(found))
                remove = tableQuestion(s);
        } else {
            remove = unlinkedQuestion(s);
        }
        // A refused deletion leaves the value in the list without a usable link, so the same
        // question can come again at the next repair.
        if (remove)
            Delete(i);  // the next value moves into this place
        else
            ++i;
    }
}

// ---- values ---------------------------------------------------------------------------------

void TPropertyList_Short::SetNumberValueTest_BySourceProperty(bool NewValue) {
    for (int i = 0; i < FCount; ++i)
        if (auto* n = dynamic_cast<TPr_CustomNum_Short*>(At(i))) n->SetValueTest_BySourceProperty(NewValue);
}

bool TPropertyList_Short::CompareListValues(const TPropertyList_Short* Source) const {
    // Two empty lists compare as unequal, because an empty list on this side gives false at once.
    // Callers that treat empty as equal must test for that themselves.
    if (FCount == 0 || !Source || Source->Count() != FCount) return false;
    for (int i = 0; i < FCount; ++i) {
        const TPropertyObject_Short* a = At(i);
        const TPropertyObject_Short* b = Source->At(i);
        // Compares place by place, so lists with the same values in another order are different.
        // Kinds are compared first, so CompareValue meets only values of one kind.
        if (a->PropertyKind() != b->PropertyKind() || a->CompareValue(b) != 0) return false;
    }
    return true;
}

namespace {
// Value families of CountOfExistingValues; Key gets the comparable value.
enum class TValueFamily { None, Text, Integer, Real, Date, Time, Boolean };
// Fills Text for texts and Number for the other families, and leaves both untouched for None, so
// callers must look at the family before they use either.
TValueFamily FamilyOf(const TPropertyObject_Short& p, std::string& Text, double& Number) {
    if (auto* t = dynamic_cast<const TPr_Text_Short*>(&p)) {
        Text = t->Value_Text();
        return TValueFamily::Text;
    }
    if (auto* i = dynamic_cast<const TPr_CustomNumInteger_Short*>(&p)) {
        Number = i->GetValueAsInteger();
        return TValueFamily::Integer;
    }
    if (auto* r = dynamic_cast<const TPr_CustomNumReal_Short*>(&p)) {
        Number = r->GetValueAsDouble();
        return TValueFamily::Real;
    }
    if (auto* d = dynamic_cast<const TPr_Date_Short*>(&p)) {
        Number = d->Value();
        return TValueFamily::Date;
    }
    if (auto* t = dynamic_cast<const TPr_Time_Short*>(&p)) {
        Number = t->Value();
        return TValueFamily::Time;
    }
    if (auto* b = dynamic_cast<const TPr_Boolean_Short*>(&p)) {
        // True becomes 1 and false 0, so booleans can be compared through the same number as the
        // other families.
        Number = b->Value_Boolean();
        return TValueFamily::Boolean;
    }
    return TValueFamily::None;
}

// The comparable value of the integer, real, date and time shorts.
bool OrderedValue(const TPropertyObject_Short* p, double& v) {
    // A null pointer, as from a search without a hit, counts as family None and gives false with v
    // unchanged. Texts and booleans are refused as well, since a maximum or minimum is not formed
    // for them.
    std::string unused;
    TValueFamily f = p ? FamilyOf(*p, unused, v) : TValueFamily::None;
    return f == TValueFamily::Integer || f == TValueFamily::Real || f == TValueFamily::Date ||
           f == TValueFamily::Time;
}
}  // namespace

bool EqualFamilyValues(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    std::string ta, tb;
    double na = 0, nb = 0;
    const TValueFamily family = FamilyOf(A, ta, na);
    // Values of different families are unequal even when their numbers agree: integer 5 does not
    // match real 5.0. Kinds outside the families do not even match themselves.
    if (family == TValueFamily::None || FamilyOf(B, tb, nb) != family) return false;
    // Text is compared with its case and numbers exactly, without tolerance, so reals that differ
    // only by rounding count as different.
    return family == TValueFamily::Text ? ta == tb : na == nb;
}

int TPropertyList_Short::CountOfExistingValues(const TPropertyObject_Short& SearchedValue) const {
    int n = 0;
    for (int i = 0; i < FCount; ++i)
        if (EqualFamilyValues(*At(i), SearchedValue)) ++n;
    return n;
}

bool TPropertyList_Short::CalcMaxValue(std::int32_t PropertyID, double& ValueToCalc) const {
    // Left without a value on purpose of the && below: TakeMaximum runs only when OrderedValue has
    // filled v.
    double v;
    // ValueToCalc goes in and out, so a maximum can be carried over several objects by calling
    // this for each. It stays unchanged when the property is missing or has no ordered value.
    return OrderedValue(SearchProperty(PropertyID), v) && TakeMaximum(ValueToCalc, v);
}

bool TPropertyList_Short::CalcMinValue(std::int32_t PropertyID, double& ValueToCalc) const {
    double v;
    return OrderedValue(SearchProperty(PropertyID), v) && TakeMinimum(ValueToCalc, v);
}

// Does the same walk as IsPropertyToView_ByCondition, but the chain comes from Defs and the truth
// of each condition from the values in this list. Example: 10 depends on 20 and 20 on 30; with 20
// true and 30 false in this list, 10 is hidden.
bool TPropertyList_Short::IsShortPropertyToView_ByCondition(std::int32_t PropID,
                                                            const TPropertyList* Defs) const {
    const TPropertyObject* start = Defs ? Defs->SearchProperty(PropID) : nullptr;
    // Without a definition there is no condition to ask, so the value is shown.
    if (!start) return true;
    std::set<std::int32_t> visited{start->ID()};
    std::int32_t condID = start->SourceConditionPropID();
    // A chain that returns to the property itself ends here, before it is looked up as its own
    // condition.
    while (condID != 0 && condID != start->ID()) {
        const TPropertyObject* cond = Defs->SearchProperty(condID);
        if (!cond || cond->PropertyKind() != TPropertyKind::pkCondition) return true;
        if (!visited.insert(condID).second) return true;  // a chain that runs in a circle shows the property
        const TPropertyObject_Short* value = SearchProperty(cond->ID());
        // Stricter than the walk over the definitions: a condition without a value in this list
        // hides the property, and so does one with status bit 1 or 2 set.
        if (!value || value->GetPropStatusBit(1) || value->GetPropStatusBit(2)) return false;
        if (value->PropertyKind() == TPropertyKind::pkCondition) {
            auto c = value->ConditionValue();
            // A deleted or undecided condition does not hide anything; the walk continues with the
            // condition above it.
            if (!value->Status_Deleted() && c && !*c) return false;
        }
        condID = cond->SourceConditionPropID();
    }
    return true;
}

// ---- drawing links --------------------------------------------------------------------------

int TPropertyList_Short::CADConstructionCount(std::uint8_t GraphicTyp_) const {
    int n = 0;
    for (int i = 0; i < FCount; ++i) {
        auto* g = dynamic_cast<const TPr_GraphicLink_Short*>(At(i));
        // A GraphicTyp_ of 0 counts the links of every drawing type.
        if (g && (GraphicTyp_ == 0 || g->GraphicTyp() == GraphicTyp_)) ++n;
    }
    return n;
}

// Takes the first link in list order; where priority matters, use GetSortedCADConstructionList.
TPr_GraphicLink_Short* TPropertyList_Short::GetFirstGraphicLink(std::int32_t ZeichnungsID_) const {
    for (int i = 0; i < FCount; ++i) {
        auto* g = dynamic_cast<TPr_GraphicLink_Short*>(At(i));
        if (g && g->ZeichnungsID() == ZeichnungsID_) return g;
    }
    return nullptr;
}

// The vector holds plain pointers to items this list still owns, and the list itself is not
// reordered. The result becomes invalid for items deleted afterwards.
std::vector<TPr_GraphicLink_Short*> TPropertyList_Short::GetSortedCADConstructionList() const {
    std::vector<TPr_GraphicLink_Short*> sorted;
    for (int i = 0; i < FCount; ++i)
        if (auto* g = dynamic_cast<TPr_GraphicLink_Short*>(At(i))) sorted.push_back(g);
    // The stable sort keeps the list order among equal priorities: priorities 2, 1, 2 give the
    // second link, then the first, then the third.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TPr_GraphicLink_Short* a, const TPr_GraphicLink_Short* b) {
                         return a->Priority() < b->Priority();
                     });
    return sorted;
}

TPr_GraphicLink_Short* TPropertyList_Short::SearchConstruction(std::int32_t ConstructionID_,
                                                               std::int32_t ZeichnungsID_) const {
    return FindConstruction<TPr_GraphicLink_Short>(
        *this, ZeichnungsID_, [&](const TIntegerList& l) { return l.IndexOfNumber(ConstructionID_) >= 0; });
}

TPr_GraphicLink_Short* TPropertyList_Short::SearchConstructionByList(const TIntegerList& IDs,
                                                                     std::int32_t ZeichnungsID_) const {
    return FindConstruction<TPr_GraphicLink_Short>(*this, ZeichnungsID_,
                                                   [&](const TIntegerList& l) { return l.CompareList(IDs); });
}

bool TPropertyList_Short::FindAndReplace_GraphicLink_ID(std::uint8_t GraphicTyp_, std::int32_t OldID,
                                                        std::int32_t NewID, bool SetChanged, bool Restrict) {
    return ReplaceGraphicLinkIDs<TPr_GraphicLink_Short>(*this, GraphicTyp_, OldID, NewID, SetChanged,
                                                        Restrict);
}

bool TPropertyList_Short::FindAndReplace_ConstructionIDs(std::int32_t ZeichnungsID_, std::int32_t OldConstrID,
                                                         std::int32_t NewConstrID, bool SetChanged,
                                                         bool Restrict) {
    return ReplaceConstructionIDs<TPr_GraphicLink_Short>(*this, ZeichnungsID_, OldConstrID, NewConstrID,
                                                         SetChanged, Restrict);
}

bool TPropertyList_Short::FindAndReplace_GraphicLinkPropertyPageID(std::int32_t OldPageID,
                                                                   std::int32_t NewPageID, bool SetChanged) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        auto* g = dynamic_cast<TPr_GraphicLink_Short*>(At(i));
        // There is no restriction to new properties here: each link with the old page ID is
        // changed.
        if (!g || g->LinkPropertyPageID() != OldPageID) continue;
        const bool was = g->Status_Changed();
        g->SetLinkPropertyPageID(NewPageID);
        g->SetStatus_Changed(was || SetChanged);
        any = true;
    }
    return any;
}

// The last argument has no influence. All values with OldID are changed, not just the first, and
// the definitions are left alone.
bool TPropertyList_Short::FindAndReplacePropertyID(std::int32_t OldID, std::int32_t NewID,
                                                   bool /*SetStatus_Changed*/) {
    bool any = false;
    for (int i = 0; i < FCount; ++i) {
        TPropertyObject_Short* p = At(i);
        if (p->ID() != OldID) continue;
        p->SetID(NewID);  // marks the value changed in any case
        any = true;
    }
    return any;
}

// ---- rows -----------------------------------------------------------------------------------

TRowPropertyList_Short::TRowPropertyList_Short(TUniversalObject* ParentObject_,
                                               TPr_Table_Short* OwnerTable_Short_)
    : TPropertyList_Short(ParentObject_), FOwnerTable_Short(OwnerTable_Short_) {
    // Sets the status fields; the three row fields below are not part of it, because the loader
    // calls it for old files and reads those fields itself.
    SetCreationDefaults();
    FRowID = 0;
    FRowHeight = -1;
    FPropSortOrder = 0;
}

void TRowPropertyList_Short::SetCreationDefaults() {
    // Zeroed before the marks are set; the other way round, marks kept in this field would be
    // wiped again.
    FStatusDef = 0;
    SetStatus_New(true);
    SetStatus_Changed(true);
    FPropServerInfo = TServerInfo::siNone;
    FLastUpdate = kDefaultLastUpdate;
    FUpdateNr = 0;
}

void TRowPropertyList_Short::SetPropSortOrder(std::int16_t Value) {
    // The event fires before the new value is stored, so a handler still reads the old sort order
    // here, and it fires only for a real difference. The change mark below is set even when the
    // value is the same.
    if (Value != FPropSortOrder && OnSortOrderChanged) OnSortOrderChanged();
    FPropSortOrder = Value;
    SetStatus_Changed(true);
}

void TRowPropertyList_Short::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    // The row fields follow behind the end tag of the list, 2 + 1 + 1 + 8 + 2 + 4 + 4 = 22 bytes.
    // LoadFrom_MemoryStream reads them in the same order, so a change here needs one there, tied
    // to a file version.
    TPropertyList_Short::SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteI16(FPropSortOrder);
    Stream.WriteU8(FStatusDef);
    Stream.WriteU8(static_cast<std::uint8_t>(FPropServerInfo));
    Stream.WriteF64(FLastUpdate);
    Stream.WriteI16(FUpdateNr);
    Stream.WriteI32(FRowID);
    Stream.WriteI32(FRowHeight);
}

void TRowPropertyList_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyList_Short::LoadFrom_MemoryStream(Stream, FileVersion);
    // Sort orders exist from version 3 on and the status block from version 5 on. A version 4 file
    // therefore has its sort order read, while the status comes from the creation defaults.
    FPropSortOrder = FileVersion >= 3 ? Stream.ReadI16() : std::int16_t(0);
    if (FileVersion >= 5) {
        FStatusDef = Stream.ReadU8();
        FPropServerInfo = static_cast<TServerInfo>(Stream.ReadU8());
        FLastUpdate = Stream.ReadF64();
        FUpdateNr = Stream.ReadI16();
    } else {
        // Rows from older files thus count as new and changed after loading.
        SetCreationDefaults();
    }
    // Row ID and height are present in every version, so they are read outside the version tests.
    FRowID = Stream.ReadI32();
    FRowHeight = Stream.ReadI32();
}

void TRowPropertyList_Short::Assign(const TPropertyList_Short* Source, bool DoResetStatus) {
    if (Source == this) return;
    Clear();
    // The cast decides what can be taken over: a row brings its own fields along, while a plain
    // short list or null gives the values of a freshly made row. The owner table is not copied, so
    // the row stays with its table.
    if (auto* row = dynamic_cast<const TRowPropertyList_Short*>(Source)) {
        FRowID = row->FRowID;
        FRowHeight = row->FRowHeight;
        FPropSortOrder = row->FPropSortOrder;
        FStatusDef = row->FStatusDef;
        FPropServerInfo = row->FPropServerInfo;
        FLastUpdate = row->FLastUpdate;
        FUpdateNr = row->FUpdateNr;
    } else {
        SetCreationDefaults();
        FRowID = 0;
        FRowHeight = -1;
        FPropSortOrder = 0;
    }
    // Copies the items. DoResetStatus reaches only those; the status of the row itself stays as
    // copied above, and ResetStatus has to be called to clear it.
    TPropertyList_Short::Assign(Source, DoResetStatus);
}

void TRowPropertyList_Short::ResetStatus() {
    // Clears the marks of the row itself, which the base method does not know, and then those of
    // its cells.
    ClearMarks();
    TPropertyList_Short::ResetStatus();
}

bool TRowPropertyList_Short::HasRowChanges(TSearchTyp SearchTyp) const {
    using S = TSearchTyp;
    // The three general searches accept any of the row's marks. A special one accepts its own mark
    // only: a row that is new but not changed is found by stTableRowNew and not by
    // stTableRowChanged.
    const bool general = SearchTyp == S::stAllChanging || SearchTyp == S::stObjectAllChanging ||
                         SearchTyp == S::stPropertyAllChanging;
    return (Status_New() && (general || SearchTyp == S::stTableRowNew)) ||
           (Status_Changed() && (general || SearchTyp == S::stTableRowChanged)) ||
           (Status_Deleted() && (general || SearchTyp == S::stTableRowToDelete));
}

bool TRowPropertyList_Short::HasListChanges(TSearchTyp SearchTyp) const {
    // A row counts as changed when one of its cells matches the search or the row itself carries a
    // matching mark.
    return TPropertyList_Short::HasListChanges(SearchTyp) || HasRowChanges(SearchTyp);
}

bool TRowPropertyList_Short::HasRowServerInfo(TServerInfos ServerInfos_) const {
    return HasServerInfo(ServerInfos_);
}

bool TRowPropertyList_Short::HasListServerInfo(TServerInfos ServerInfos_) const {
    return TPropertyList_Short::HasListServerInfo(ServerInfos_) || HasRowServerInfo(ServerInfos_);
}

// ---- numeric views of a property ------------------------------------------------------------

double TPropertyObject::GetValueAsDouble(bool& Success) const {
    auto* n = dynamic_cast<const TPr_CustomNum*>(this);
    // Cardinal properties are refused although they can be of the number class. Success tells a
    // real 0.0 from a value that is not available, so it has to be tested before the result is
    // used.
    Success = n && FPropertyKind != TPropertyKind::pkCardinal;
    return Success ? n->ValueAsDouble() : 0.0;
}

double TPropertyObject::GetMinValueAsDouble(bool& Success) const {
    auto* n = dynamic_cast<const TPr_CustomNum*>(this);
    Success = n && FPropertyKind != TPropertyKind::pkCardinal;
    return Success ? n->MinAsDouble() : 0.0;
}

double TPropertyObject::GetMaxValueAsDouble(bool& Success) const {
    auto* n = dynamic_cast<const TPr_CustomNum*>(this);
    Success = n && FPropertyKind != TPropertyKind::pkCardinal;
    return Success ? n->MaxAsDouble() : 0.0;
}

bool TPropertyObject::HasProperty_NegativeUnitID() const {
    return false;
}

double TPropertyObject_Short::GetValueAsDouble(bool& Success) const {
    auto* n = dynamic_cast<const TPr_CustomNum_Short*>(this);
    // Unlike the full property, the short one makes no exception for cardinals: any value of the
    // number class succeeds.
    Success = n != nullptr;
    return Success ? n->ValueAsDouble() : 0.0;
}

}  // namespace pzw
