/*
 * Implements one object of the tree: its fields, status bits and four owned lists (full
 * properties, short properties, references, children), where a null list means none. The Prepare
 * methods create a list on first use, while the parent list is only a back pointer through which
 * the object climbs the tree and reports ID changes. Assign copies an object outright;
 * Assign_OnlyNewerData merges by update number and date. The navigation methods walk the tree in
 * pre-order or along one level, with or without a filter. WriteToStream and ReadFromStream recurse
 * through the child list and must agree on the order of fields and sections.
 */
#include "objectstore/universal_object.h"

#include <cmath>

#include "objectstore/media_kinds.h"
#include "objectstore/store_fields.h"
#include "objectstore/universal_list.h"
#include "units/invariant.h"

namespace pzw {

namespace {
// Section tags of the stored object. ReadFromStream decides by them which optional section comes
// next, so changing a value makes existing containers unreadable.
constexpr std::uint8_t kObjectEnd = 0x04, kObjectListStart = 0x01, kPropsStart = 0x05,
                       kObjectShortStart = 0x09;
// The reference marker stands in front of a short list's own start tag. The three old tags are not
// written here and are known only to the reader.
constexpr std::uint8_t kRefMarker = 0x12, kOldSecurity = 0x14, kOldToDo = 0x0F, kOldAppointments = 0x0C;
// Dates count in days, so five seconds are 5 / 86400, about 0.0000579.
constexpr double kFiveSeconds = 5.0 / 86400.0;

// Serves the full and the short property lists alike, as both offer Count and Get with the same
// meaning.
template <class List>
void ResetItems(List* L) {
    // Lists are created on demand, so an absent one is normal and has nothing to reset.
    if (!L) return;
    for (int i = 0; i < L->Count(); ++i) L->Get(i)->ResetStatus(false, false);
}

// Copies of Source's items in a new list of Owner, or none when Source is empty or absent.
std::unique_ptr<TPropertyList_Short> CopyShortList(const TPropertyList_Short* Source,
                                                   TUniversalObject* Owner) {
    // An empty source gives null rather than an empty list, so the copy is stored without a
    // reference section.
    if (!Source || Source->Count() == 0) return nullptr;
    auto list = std::make_unique<TPropertyList_Short>(Owner);
    list->Assign(Source, false);
    return list;
}
}  // namespace

TUniversalObject::TUniversalObject(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_,
                                   std::int32_t ParentID_, std::uint8_t ParentID2_, const std::string& Name_,
                                   TUniversalList* ParentList_)
    : FName(Name_),
      FID(ID_),
      FID2(ID2_),
      FParentID(ParentID_),
      FParentID2(ParentID2_),
      FTypID(TypID_),
      FParentList(ParentList_) {
    // A new object starts as changed, so a search for changed objects finds it even before a field
    // is set.
    SetStatus_Changed(true);
}

// Frees the four lists in an explicit order while the object's other members still exist, instead
// of leaving the order to the member declarations.
TUniversalObject::~TUniversalObject() {
    FProps.reset();
    FRefs.reset();
    FChildList.reset();
    FShortProps.reset();
}

void TUniversalObject::Delete() {
    // An object outside a list belongs to whoever holds it; only a list's object deletes itself.
    const bool listed = FParentList && FParentList->IndexOfObject(this) >= 0;
    // The parent pointer alone proves nothing: DuplicateObject can set it on a copy that the list
    // does not hold.
    PZW_INVARIANT(listed, "Delete of an object that no list holds");
    // The list frees this object here, so no member may be touched after this call.
    if (listed) FParentList->Remove_Objekt(this);
}

// With SetParentList the copy points at the same parent list but is not inserted into it. The
// caller owns the copy, and its list index is -1 until it is added.
std::unique_ptr<TUniversalObject> TUniversalObject::DuplicateObject(bool SetParentList, bool WithProps,
                                                                    bool WithChildLists) const {
    // The zeros and the empty name are placeholders that Assign overwrites with the source's
    // values, the ID included.
    auto copy = std::make_unique<TUniversalObject>(0, 0, 0, 0, 0, "", SetParentList ? FParentList : nullptr);
    copy->Assign(*this, WithProps, WithChildLists, 0);
    return copy;
}

void TUniversalObject::SetName(const std::string& Value) {
    SetChanged(FName, Value);
}

void TUniversalObject::SetID(std::int32_t Value) {
    SetChanged(FID, Value);
    // Runs even when the value stayed the same; that costs a new fold of the IDs but never leaves
    // a stale one.
    IDsChanged();
}

void TUniversalObject::SetID2(std::uint8_t Value) {
    SetChanged(FID2, Value);
    // The free-ID fold is over pairs of ID and ID2, so the second half counts as much as the
    // first.
    IDsChanged();
}

// Tells the tree that its cached next free ID no longer holds. An object without a list has no
// such cache to drop.
void TUniversalObject::IDsChanged() {
    if (FParentList) FParentList->InvalidateIDCache();
}

// Private bits are numbered 0 to 15 and lie behind osFirstPrivateBit, so index 3 is bit
// osFirstPrivateBit + 3. An index outside the range reads as false.
bool TUniversalObject::GetPrivateStatusBit(int Index) const {
    return Index >= 0 && Index < 16 && StatusBit(osFirstPrivateBit + Index);
}

void TUniversalObject::SetPrivateStatusBit(int Index, bool Value) {
    // An index outside 0 to 15 is ignored, which keeps callers from writing into the neighbouring
    // status bits.
    if (Index >= 0 && Index < 16) SetStatusBit(osFirstPrivateBit + Index, Value);
}

void TUniversalObject::SetRefs(TPropertyList_Short* Value) {
    (void)FRefs.release();
    // The object owns Value from here on and frees it in its destructor, so the caller must not
    // free it. Null leaves the object without references.
    FRefs.reset(Value);
}

// ---- status ---------------------------------------------------------------------------------

void TUniversalObject::ResetStatus(bool WithProps) {
    // Clears just these five change bits; the private bits and the other flags keep their values.
    for (int bit :
         {osStatus_Changed, osStatus_Deleted, osStatus_Moved, osStatus_NameChanged, osParentObjStatusDeleted})
        SetStatusBit(bit, false);
    // WithProps extends the reset to the properties and references. Child objects are not reset in
    // either case.
    if (!WithProps) return;
    ResetItems(FProps.get());
    ResetItems(FShortProps.get());
    ResetItems(FRefs.get());
}

// Tells whether the object matches the kind of change S. A single kind such as stObjectNew runs
// one test, and the two collecting kinds run several joined by "or".
bool TUniversalObject::HasObjectChanges(TSearchTyp S, bool TestOwnChildList, bool TestAllChildLists) const {
    using T = TSearchTyp;
    // Compares enum positions, so the order of the TSearchTyp values matters: the property, short
    // property and reference kinds must each stay one unbroken run from New to AllChanging.
    auto in = [S](T From, T To) { return S >= From && S <= To; };
    const bool all = S == T::stAllChanging, objAll = S == T::stObjectAllChanging;
    // stAll matches every object, changed or not, which turns the filtered walks into plain ones.
    if (S == T::stAll) return true;
    // A negative ID marks an object as new: ID -3 matches stObjectNew, ID 12 does not. The type ID
    // follows the same rule below.
    if ((all || S == T::stObjectNew || objAll) && FID < 0) return true;
    if ((all || S == T::stObjectTypNew || objAll) && FTypID < 0) return true;
    if ((all || S == T::stObjectChanged || objAll) && Status_Changed()) return true;
    if ((all || S == T::stObjectToDelete || objAll) && Status_Deleted()) return true;
    // S is handed on unchanged, so the list itself picks the exact kind within the run.
    if ((all || in(T::stPropertyNew, T::stPropertyAllChanging)) && FProps && FProps->HasListChanges(S))
        return true;
    if ((all || in(T::stProperty_ShortNew, T::stProperty_ShortAllChanging)) && FShortProps &&
        FShortProps->HasListChanges(S))
        return true;
    if ((all || in(T::stRefNew, T::stRefAllChanging)) && FRefs && FRefs->HasListChanges(S)) return true;
    // Children count only on request; TestAllChildLists then decides whether the search goes on
    // below the direct children.
    return TestOwnChildList && FChildList && FChildList->HasListChanges(S, TestAllChildLists);
}

bool TUniversalObject::HasObjectServerInfo(TServerInfos Infos, bool TestOwnChildList,
                                           bool TestAllChildLists) const {
    // Infos is a bit set, so one call can ask for several server states and a single hit is
    // enough.
    if (Infos & ServerInfoBit(FServerInfo)) return true;
    if (FProps && FProps->HasListServerInfo(Infos)) return true;
    if (FShortProps && FShortProps->HasListServerInfo(Infos)) return true;
    if (FRefs && FRefs->HasListServerInfo(Infos)) return true;
    return TestOwnChildList && FChildList && FChildList->HasListServerInfo(Infos, TestAllChildLists);
}

// Sets status bit 8 on the direct parent object only. Higher ancestors are not marked, and an
// object of a top list has no parent to mark.
void TUniversalObject::MarkParentObject() {
    if (FParentList && FParentList->ParentObject()) FParentList->ParentObject()->SetObjectStatusBit(8, true);
}

// ---- lists ----------------------------------------------------------------------------------

bool TUniversalObject::HasObjectChilds(TAccessKind MinAccessKind) const {
    if (!FChildList || FChildList->Count() == 0) return false;
    // akAll asks for no particular right, so the presence of a child is enough.
    if (MinAccessKind == TAccessKind::akAll) return true;
    // One child whose security value grants the access kind suffices; if none does, the object
    // counts as childless for this caller.
    for (int i = 0; i < FChildList->Count(); ++i)
        if (HasAccess(MinAccessKind, FChildList->Get(i)->SecurityValue())) return true;
    return false;
}

// Creates the child list on first use with this object as its parent, which is the link that
// climbing the tree relies on. The object keeps ownership of the list.
TUniversalList* TUniversalObject::PrepareChildList() {
    if (!FChildList) FChildList = std::make_unique<TUniversalList>(this);
    return FChildList.get();
}

// Asking for the list creates it, so code that only wants to look should use the search methods,
// which leave an absent list absent.
TPropertyList* TUniversalObject::PreparePropertyList() {
    if (!FProps) FProps = std::make_unique<TPropertyList>(this);
    return FProps.get();
}

TPropertyList_Short* TUniversalObject::PreparePropertyListShort() {
    if (!FShortProps) FShortProps = std::make_unique<TPropertyList_Short>(this);
    return FShortProps.get();
}

// Unlike the other Prepare methods this one can answer null, namely when there are no references
// yet and the template is null or empty. Existing references are kept and the template is then
// ignored.
TPropertyList_Short* TUniversalObject::PrepareRefList(const TPropertyList_Short* RefVorlage_) {
    if (!FRefs) FRefs = CopyShortList(RefVorlage_, this);
    return FRefs.get();
}

void TUniversalObject::FreeAndNilChildList() {
    // The IDs of the dropped subtree were part of the tree's free-ID fold, so the fold must go
    // with them.
    if (FChildList && FParentList) FParentList->InvalidateIDCache();
    FChildList.reset();
}

// ---- copying --------------------------------------------------------------------------------

void TUniversalObject::Assign(const TUniversalObject& Source, bool AssignProps, bool AssignChildList,
                              int MaxChildLevel) {
    // Without this test an object assigned to itself would clear its own lists and then copy from
    // the emptied ones.
    if (&Source == this) return;
    FName = Source.FName;
    FID = Source.FID;
    FID2 = Source.FID2;
    FParentID = Source.FParentID;
    FParentID2 = Source.FParentID2;
    FTypID = Source.FTypID;
    FZuordnungNr = Source.FZuordnungNr;
    FSecurityValue = Source.FSecurityValue;
    FLastUpdate = Source.FLastUpdate;
    FUpdateNr = Source.FUpdateNr;
    // Only the pointer is copied, so both objects refer to the same data afterwards.
    FData = Source.FData;
    FStatusDef = Source.FStatusDef;
    FServerInfo = Source.FServerInfo;
    FSortOrder = Source.FSortOrder;
    // The whole status word comes along, so the target takes over the source's flags; a caller who
    // wants a clean state has to reset it afterwards.
    FObjectStatus = Source.FObjectStatus;
    FSelectedIndex = Source.FSelectedIndex;
    FImageIndex = Source.FImageIndex;
    // The IDs were written past their setters, so the cache has to be told here. The parent list
    // is not assigned: the object keeps its place in the tree.
    IDsChanged();
    if (AssignProps) {
        // Clearing first makes this a replacement and not a merge. If the source has no
        // properties, an existing list stays but ends up empty.
        if (FProps) FProps->Clear();
        if (Source.HasObjectProps()) PreparePropertyList()->Assign(*Source.FProps);
        if (FShortProps) FShortProps->Clear();
        if (Source.HasObjectShortProps()) PreparePropertyListShort()->Assign(Source.FShortProps.get(), false);
    }
    // References are copied whatever AssignProps says; if the source has none, the old ones are
    // dropped.
    FRefs = CopyShortList(Source.FRefs.get(), this);
    if (AssignChildList) {
        if (FChildList) FChildList->Clear();
        if (Source.FChildList && Source.FChildList->Count() > 0)
            PrepareChildList()->Assign(Source.FChildList.get(), false, AssignProps, MaxChildLevel, false);
    }
}

// The update number decides before the date. Own 5 against 7 is newer, 5 against 5 is not,
// whatever the dates say, and with own 7 against 5 the dates decide.
bool TUniversalObject::IsSourceNewer(const TUniversalObject& Source) const {
    if (FUpdateNr < Source.FUpdateNr) return true;
    if (FUpdateNr == Source.FUpdateNr) return false;
    return FLastUpdate < Source.FLastUpdate;
}

bool TUniversalObject::IsSourceNewerEx(const TUniversalObject& Source, bool TestOnlyLastUpdate) const {
    // TestOnlyLastUpdate leaves the update number out, so with equal numbers a later date is
    // enough.
    return TestOnlyLastUpdate ? FLastUpdate < Source.FLastUpdate : IsSourceNewer(Source);
}

void TUniversalObject::Assign_OnlyNewerData(const TUniversalObject* Source, bool AssignProps,
                                            bool UseLastUpdateTimeProperties,
                                            bool /*UseLastUpdateTimeTables*/, bool ResetStatusAssignedData,
                                            bool AssignData, bool AssignImageIndex, bool& ListObjectChanged,
                                            bool TestOnlyLastUpdate, bool& OnlySecurityChanged) {
    // Both results are set before the null test, so the caller gets defined values even without a
    // source.
    ListObjectChanged = false;
    OnlySecurityChanged = false;
    if (!Source) return;
    // An own state of siOverWriteNewerVersion protects the object from being replaced, even by a
    // newer source.
    if (IsSourceNewerEx(*Source, TestOnlyLastUpdate) && FServerInfo != TServerInfo::siOverWriteNewerVersion) {
        ListObjectChanged = true;
        // Assign overwrites these three fields, so they are saved first and put back if the caller
        // does not want the source's values.
        void* data = FData;
        const auto image = FImageIndex, selected = FSelectedIndex;
        // Without times per property the lists are replaced together with the object; with them
        // they are left out here and merged one by one below.
        const bool wholeProps = !UseLastUpdateTimeProperties;
        // The child list is never taken over here, so merging a subtree is left to the caller.
        Assign(*Source, wholeProps, false, 0);
        if (!AssignData) FData = data;
        if (!AssignImageIndex) {
            FImageIndex = image;
            FSelectedIndex = selected;
        }
        if (ResetStatusAssignedData) {
            ResetStatus(false);
            // Assign brought in the source's references with their status, so they are reset along
            // with the object.
            ResetItems(FRefs.get());
            // Property lists that were not replaced still hold the object's own pending changes,
            // and those must survive.
            if (wholeProps) {
                ResetItems(FProps.get());
                ResetItems(FShortProps.get());
            }
        }
    } else if (FUpdateNr == Source->FUpdateNr && FSecurityValue != Source->FSecurityValue) {
        // With equal update numbers a differing security value is taken on its own;
        // OnlySecurityChanged tells the caller that this branch ran.
        FSecurityValue = Source->FSecurityValue;
        ListObjectChanged = true;
        OnlySecurityChanged = true;
    }
    // From here on properties are compared one by one, independent of whether the object's own
    // fields were taken above.
    if (!(UseLastUpdateTimeProperties && AssignProps)) return;

    const auto skip = TServerInfo::siOverWriteNewerVersion;
    if (Source->FProps) {
        for (int i = 0; i < Source->FProps->Count(); ++i) {
            const TPropertyObject* src = Source->FProps->Get(i);
            // A source property in the error state is passed over, so it neither replaces nor adds
            // anything.
            if (src->PropServerInfo() == TServerInfo::siError) continue;
            TPropertyObject* own = FProps ? FProps->SearchProperty(src->ID()) : nullptr;
            // A property with the same ID but another kind is treated as no match, so the source's
            // property goes in as a copy.
            if (own && own->PropertyKind() != src->PropertyKind()) own = nullptr;
            if (!own) {
                TPropertyObject* copy = PreparePropertyList()->CopyItem(src);
                if (copy && ResetStatusAssignedData) copy->ResetStatus(false, false);
                ListObjectChanged = true;
            } else if (own->PropServerInfo() != skip && own->UpdateNr() != src->UpdateNr() &&
                       src->LastUpdate() > own->LastUpdate() && src->PropServerInfo() != skip) {
                // Reached only if the update numbers differ, the source is later and neither side
                // is marked siOverWriteNewerVersion. Own number 4 and source number 6 with an
                // earlier source date leaves the property alone.
                own->Assign(*src);
                if (ResetStatusAssignedData) own->ResetStatus(false, false);
                ListObjectChanged = true;
            }
        }
    }
    // Short properties follow the same scheme, with two more cases in which an equal update number
    // does not block the update.
    if (Source->FShortProps) {
        for (int i = 0; i < Source->FShortProps->Count(); ++i) {
            const TPropertyObject_Short* src = Source->FShortProps->Get(i);
            if (src->PropServerInfo() == TServerInfo::siError) continue;
            TPropertyObject_Short* own = FShortProps ? FShortProps->SearchProperty(src->ID()) : nullptr;
            if (own && own->PropertyKind() != src->PropertyKind()) own = nullptr;
            bool take = false;
            if (!own) {
                own = PreparePropertyListShort()->CopyItem(src);
                if (own && ResetStatusAssignedData) own->ResetStatus(false, false);
                ListObjectChanged = true;
                continue;
            }
            if (own->PropServerInfo() == skip || src->PropServerInfo() == skip) continue;
            // A lead of more than five seconds wins even with equal numbers. From 45000.0 to
            // 45000.0001 is 8.64 seconds and is taken; 45000.00003 is 2.59 seconds and is taken
            // only if the numbers differ.
            if ((own->UpdateNr() != src->UpdateNr() && src->LastUpdate() > own->LastUpdate()) ||
                src->LastUpdate() - own->LastUpdate() > kFiveSeconds)
                take = true;
            else if (own->PropertyKind() == TPropertyKind::pkTable && own->GetPropStatusBit(9) &&
                     !src->GetPropStatusBit(9) && own->UpdateNr() == src->UpdateNr() &&
                     std::fabs(own->LastUpdate() - src->LastUpdate()) < 1e-15)
                take = true;
            // The third case above covers tables with equal number and date where bit 9 is set
            // here but not in the source. Present-day dates as doubles lie about 7e-12 apart, so
            // the tolerance of 1e-15 means equal dates.
            if (!take) continue;
            own->Assign(*src);
            if (ResetStatusAssignedData) own->ResetStatus(false, false);
            ListObjectChanged = true;
        }
    }
}

// ---- searches -------------------------------------------------------------------------------

TPropertyObject* TUniversalObject::SearchPropertyByName(const std::string& PropertyName_) const {
    return HasObjectProps() ? FProps->SearchPropertyByName(PropertyName_) : nullptr;
}

TPropertyObject* TUniversalObject::SearchPropertyByID(std::int32_t PropID_) const {
    return HasObjectProps() ? FProps->SearchProperty(PropID_) : nullptr;
}

TPropertyObject_Short* TUniversalObject::SearchShortPropertyByID(std::int32_t PropID_) const {
    return HasObjectShortProps() ? FShortProps->SearchProperty(PropID_) : nullptr;
}

TPr_GraphicLink* TUniversalObject::SearchFirstCADConstruction() const {
    return HasObjectProps() ? FProps->FindFirstCADConstruction() : nullptr;
}

TCustomPropertyObject* TUniversalObject::SearchConstruction(std::int32_t ConstructionID_,
                                                            std::int32_t ZeichnungsID_) const {
    // Full properties take precedence; the short ones are searched only if these have no match.
    if (HasObjectProps())
        if (auto* p = FProps->SearchConstruction(ConstructionID_, ZeichnungsID_)) return p;
    return HasObjectShortProps() ? FShortProps->SearchConstruction(ConstructionID_, ZeichnungsID_) : nullptr;
}

TCustomPropertyObject* TUniversalObject::SearchConstructionByList(const TIntegerList& ConstructionList_,
                                                                  std::int32_t ZeichnungsID_) const {
    // The same precedence as for a single construction: a hit in the full properties ends the
    // search.
    if (HasObjectProps())
        if (auto* p = FProps->SearchConstructionByList(ConstructionList_, ZeichnungsID_)) return p;
    return HasObjectShortProps() ? FShortProps->SearchConstructionByList(ConstructionList_, ZeichnungsID_)
                                 : nullptr;
}

TPr_Error* TUniversalObject::GetError(std::uint8_t FehlerObjektOrt_, std::int32_t FehlerObjektIndex_) const {
    if (!FProps) return nullptr;
    // Looks for the exact place first and falls back to the first error, so a result need not
    // belong to the place asked for.
    if (auto* e = FProps->GetError(FehlerObjektOrt_, FehlerObjektIndex_)) return e;
    return FProps->GetFirstError();
}

// Starts with the object itself and climbs through its ancestors, so the nearest object with a CAD
// construction among its short properties is found.
const TUniversalObject* TUniversalObject::GetPrevObject_WithGraphicLink() const {
    for (const TUniversalObject* o = this; o;) {
        if (o->FShortProps && o->FShortProps->CADConstructionCount(0) > 0) return o;
        o = o->FParentList ? o->FParentList->ParentObject() : nullptr;
    }
    return nullptr;
}

std::string TUniversalObject::GetStringValueByPropertyName(const std::string& PropertyName_) const {
    return FProps ? FProps->GetStringValueByPropertyName(PropertyName_) : std::string();
}

// The start object counts as part of its own tree, so an object is "one child" of itself.
bool TUniversalObject::IsObjectOneChild(const TUniversalObject* TreeStartObject) const {
    if (!TreeStartObject) return false;
    for (const TUniversalObject* o = this; o; o = o->FParentList ? o->FParentList->ParentObject() : nullptr)
        if (o == TreeStartObject) return true;
    return false;
}

int TUniversalObject::GetSaveSize() const {
    // The fixed-width fields in WriteToStream take 49 bytes and the start and end tags 2, which
    // leaves 4 of the 55 for the name field besides its Utf16Length. A new field there needs its
    // size added here.
    int size = 55 + Utf16Length(FName);
    // The extra byte is the marker written in front of the reference list.
    if (FRefs) size += 1 + FRefs->GetSaveSize();
    if (FChildList) size += FChildList->SaveSize();
    if (FProps) size += FProps->SaveSize();
    if (FShortProps) size += FShortProps->GetSaveSize();
    return size;
}

// ---- short-property shortcuts ---------------------------------------------------------------

TPropertyObject_Short* TUniversalObject::PrepareShortProperty(TPropertyKind Kind, std::int32_t ID_) {
    TPropertyObject_Short* p = GetShortProperty(ID_);
    if (!p) {
        p = PreparePropertyListShort()->NewItem(nullptr, Kind);
        if (!p) return nullptr;
        p->SetID(ID_);
    }
    // An existing property of another kind is not converted. The answer is null, and the setters
    // then change nothing.
    return p->PropertyKind() == Kind ? p : nullptr;
}

TPr_Text_Short* TUniversalObject::SetShortProperty_Text(const std::string& Value, std::int32_t ID_) {
    auto* p = dynamic_cast<TPr_Text_Short*>(PrepareShortProperty(TPropertyKind::pkText, ID_));
    if (p) p->SetValue_Text(Value);
    return p;
}

TPr_Image_Short* TUniversalObject::SetShortProperty_Image(const TStorePicture* Picture, std::int32_t ID_) {
    auto* p = dynamic_cast<TPr_Image_Short*>(PrepareShortProperty(TPropertyKind::pkImage, ID_));
    if (p) p->SetValue_Image(Picture);
    return p;
}

// The picture is moved from only if a fitting property was found or created; on a null answer the
// caller still has it intact.
TPr_Image_Short* TUniversalObject::SetShortProperty_Image(TStorePicture&& Picture, std::int32_t ID_) {
    auto* p = dynamic_cast<TPr_Image_Short*>(PrepareShortProperty(TPropertyKind::pkImage, ID_));
    if (p) p->SetValue_Image(std::move(Picture));
    return p;
}

TPropertyObject_Short* TUniversalObject::GetShortProperty(std::int32_t ID_) const {
    return FShortProps ? FShortProps->SearchProperty(ID_) : nullptr;
}

namespace {
// The short property ID_ of Owner as class T with its value read by Get, or null and Empty.
template <class T, class V, class Get>
TPropertyObject_Short* ShortValue(const TUniversalObject& Owner, std::int32_t ID_, V& Value, V Empty, Get G) {
    // The cast checks the class too, so a property stored under this ID as another kind is
    // answered like a missing one.
    auto* p = dynamic_cast<T*>(Owner.GetShortProperty(ID_));
    if (!p) {
        // Value is written in the failing case as well, so callers never read an uninitialised
        // variable.
        Value = Empty;
        return nullptr;
    }
    Value = G(*p);
    return p;
}
}  // namespace

TPropertyObject_Short* TUniversalObject::GetShortProperty_Text(std::int32_t ID_, std::string& Value) const {
    // An empty text and a missing property give the same Value; only the returned pointer tells
    // them apart.
    return ShortValue<TPr_Text_Short>(*this, ID_, Value, std::string(),
                                      [](const TPr_Text_Short& p) { return p.Value_Text(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_Byte(std::int32_t ID_, std::uint8_t& Value) const {
    return ShortValue<TPr_Byte_Short>(*this, ID_, Value, std::uint8_t(0),
                                      [](const TPr_Byte_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_SmallInt(std::int32_t ID_,
                                                                   std::int16_t& Value) const {
    return ShortValue<TPr_SmallInt_Short>(*this, ID_, Value, std::int16_t(0),
                                          [](const TPr_SmallInt_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_LongInt(std::int32_t ID_,
                                                                  std::int32_t& Value) const {
    return ShortValue<TPr_LongInt_Short>(*this, ID_, Value, std::int32_t(0),
                                         [](const TPr_LongInt_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_Double(std::int32_t ID_, double& Value) const {
    return ShortValue<TPr_Double_Short>(*this, ID_, Value, 0.0,
                                        [](const TPr_Double_Short& p) { return p.Value(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_Boolean(std::int32_t ID_, bool& Value) const {
    return ShortValue<TPr_Boolean_Short>(*this, ID_, Value, false,
                                         [](const TPr_Boolean_Short& p) { return p.Value_Boolean(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_Stream(std::int32_t ID_,
                                                                 TByteStream*& Value) const {
    return ShortValue<TPr_Stream_Short>(*this, ID_, Value, static_cast<TByteStream*>(nullptr),
                                        [](const TPr_Stream_Short& p) { return p.Value_Stream(); });
}
TPropertyObject_Short* TUniversalObject::GetShortProperty_Date(std::int32_t ID_, double& Value) const {
    // A missing date reads as today with the time cut off, for example 45000.75 becomes 45000.0.
    // Callers must test the pointer to tell this from a stored date.
    return ShortValue<TPr_Date_Short>(*this, ID_, Value, std::trunc(StoreNow()),
                                      [](const TPr_Date_Short& p) { return p.Value(); });
}

// ---- navigation -----------------------------------------------------------------------------

TUniversalObject* TUniversalObject::GetNextSibling() const {
    if (!FParentList) return nullptr;
    const int i = FParentList->IndexOfObject(this);
    // The test for i >= 0 matters: index -1 of an unlisted object would otherwise lead to the
    // first item of the list.
    return i >= 0 && i + 1 < FParentList->Count() ? FParentList->Get(i + 1) : nullptr;
}

TUniversalObject* TUniversalObject::GetPrevSibling() const {
    if (!FParentList) return nullptr;
    const int i = FParentList->IndexOfObject(this);
    // Covers both the first item and an object the list does not hold.
    return i > 0 ? FParentList->Get(i - 1) : nullptr;
}

// The next object in pre-order that is not a descendant: the next sibling, or else that of the
// nearest ancestor that has one.
TUniversalObject* TUniversalObject::GetNextSiblingEx() const {
    for (const TUniversalObject* o = this; o;) {
        if (TUniversalObject* s = o->GetNextSibling()) return s;
        o = o->FParentList ? o->FParentList->ParentObject() : nullptr;
    }
    return nullptr;
}

// One step in pre-order, children before siblings. If A holds B and C, C holds D, and E follows A,
// the walk is A, B, C, D, E.
TUniversalObject* TUniversalObject::GetNext() const {
    // An object outside a list ends the walk at once, even if it has children.
    if (!FParentList) return nullptr;
    if (FChildList && FChildList->Count() > 0) return FChildList->Get(0);
    return GetNextSiblingEx();
}

// The exact reverse of GetNext: the deepest last descendant of the previous sibling, or the parent
// for a first child. In the example above E leads back to D, and B to A.
TUniversalObject* TUniversalObject::GetPrev() const {
    if (!FParentList) return nullptr;
    TUniversalObject* p = GetPrevSibling();
    if (!p) return FParentList->ParentObject();
    while (p->FChildList && p->FChildList->Count() > 0) p = p->FChildList->LastItem();
    return p;
}

namespace {
// The first object after Start in the order of Step that passes Test.
template <class Step, class Test>
TUniversalObject* StepUntil(const TUniversalObject* Start, Step S, Test T) {
    // The start object itself is not tested, so a caller can pass the last hit to get the next one
    // without looping on it.
    for (TUniversalObject* o = S(*Start); o; o = S(*o))
        if (T(*o)) return o;
    return nullptr;
}
auto ChangesOf(TSearchTyp SearchTyp) {
    // Child lists are left out because a pre-order walk reaches the children by itself; otherwise
    // a parent would match merely because something below it changed.
    return [SearchTyp](const TUniversalObject& o) { return o.HasObjectChanges(SearchTyp, false, false); };
}
auto MatchOf(const TUOCompareProc& Proc, const void* Value) {
    // Proc is held by reference, so the result must be used within the call that received Proc and
    // not be stored. An empty Proc matches nothing, and the walk runs to its end.
    return [&Proc, Value](const TUniversalObject& o) { return Proc && Proc(o, Value); };
}
// The lambdas pick the overload without arguments; the bare name of an overloaded method could not
// be passed as a template argument.
constexpr auto kNext = [](const TUniversalObject& o) { return o.GetNext(); };
constexpr auto kPrev = [](const TUniversalObject& o) { return o.GetPrev(); };
constexpr auto kNextSibling = [](const TUniversalObject& o) { return o.GetNextSibling(); };
constexpr auto kPrevSibling = [](const TUniversalObject& o) { return o.GetPrevSibling(); };
}  // namespace

TUniversalObject* TUniversalObject::GetNext(TSearchTyp SearchTyp) const {
    return StepUntil(this, kNext, ChangesOf(SearchTyp));
}
TUniversalObject* TUniversalObject::GetPrev(TSearchTyp SearchTyp) const {
    return StepUntil(this, kPrev, ChangesOf(SearchTyp));
}
TUniversalObject* TUniversalObject::GetNext(const TUOCompareProc& Proc, const void* ValueItem) const {
    return StepUntil(this, kNext, MatchOf(Proc, ValueItem));
}
TUniversalObject* TUniversalObject::GetPrev(const TUOCompareProc& Proc, const void* ValueItem) const {
    return StepUntil(this, kPrev, MatchOf(Proc, ValueItem));
}
// Stays on this level: changed objects below the siblings are neither visited nor reported through
// their parents.
TUniversalObject* TUniversalObject::GetNextSibling(TSearchTyp SearchTyp) const {
    return StepUntil(this, kNextSibling, ChangesOf(SearchTyp));
}
TUniversalObject* TUniversalObject::GetPrevSibling(TSearchTyp SearchTyp) const {
    return StepUntil(this, kPrevSibling, ChangesOf(SearchTyp));
}
TUniversalObject* TUniversalObject::GetNextSibling(const TUOCompareProc& Proc, const void* ValueItem) const {
    return StepUntil(this, kNextSibling, MatchOf(Proc, ValueItem));
}
TUniversalObject* TUniversalObject::GetPrevSibling(const TUOCompareProc& Proc, const void* ValueItem) const {
    return StepUntil(this, kPrevSibling, MatchOf(Proc, ValueItem));
}

// May answer the object itself if it is the first of its list.
TUniversalObject* TUniversalObject::GetFirstSibling() const {
    return FParentList && FParentList->Count() > 0 ? FParentList->Get(0) : nullptr;
}
TUniversalObject* TUniversalObject::GetLastSibling() const {
    return FParentList ? FParentList->LastItem() : nullptr;
}
TUniversalObject* TUniversalObject::GetFirstChild() const {
    return FChildList && FChildList->Count() > 0 ? FChildList->Get(0) : nullptr;
}
TUniversalObject* TUniversalObject::GetLastChild() const {
    return FChildList ? FChildList->LastItem() : nullptr;
}
int TUniversalObject::GetListIndex() const {
    return FParentList ? FParentList->IndexOfObject(this) : -1;
}

void TUniversalObject::EnumItem(const TUniEnumProc& Proc, bool WithChilds, bool WithProps,
                                std::string& UniTxt) {
    // Start and End enclose everything reported for the object, so a callback can follow the
    // nesting. UniTxt is passed by reference through all calls and can collect text.
    Proc(TUniDataDef::udd_UniObject_Start, FParentList, this, nullptr, nullptr, nullptr, UniTxt);
    if (FRefs) {
        // References are reported regardless of WithProps.
        Proc(TUniDataDef::udd_RefList_Start, FParentList, this, nullptr, FRefs.get(), nullptr, UniTxt);
        FRefs->EnumItems(Proc, UniTxt);
        Proc(TUniDataDef::udd_RefList_End, FParentList, this, nullptr, FRefs.get(), nullptr, UniTxt);
    }
    if (WithProps) {
        if (FProps) FProps->EnumItems(Proc, UniTxt);
        if (FShortProps) FShortProps->EnumItems(Proc, UniTxt);
    }
    // Children come after the properties here, while the stored record has them before. The flags
    // go down unchanged, so the whole subtree is treated alike.
    if (WithChilds && FChildList) FChildList->EnumItems(Proc, WithChilds, WithProps, UniTxt);
    Proc(TUniDataDef::udd_UniObject_End, FParentList, this, nullptr, nullptr, nullptr, UniTxt);
}

// ---- object record --------------------------------------------------------------------------

void TUniversalObject::WriteToStream(TByteStream& Stream, int Version) const {
    // The start tag is not read by ReadFromStream, so whoever calls that must have consumed it
    // already.
    Stream.WriteU8(0x03);
    // ReadFromStream takes the fields back by position, without names or lengths, so a field added
    // or moved here must be matched there.
    WriteStringField(Stream, FName, Version);
    Stream.WriteI32(FID);
    Stream.WriteU8(FID2);
    Stream.WriteI32(FTypID);
    Stream.WriteI32(FSortOrder);
    Stream.WriteI32(FObjectStatus);
    Stream.WriteU16(FImageIndex);
    Stream.WriteU16(FSelectedIndex);
    Stream.WriteF64(FLastUpdate);
    Stream.WriteI16(FUpdateNr);
    Stream.WriteI32(FSecurityValue);
    Stream.WriteI32(FZuordnungNr);
    Stream.WriteI32(FStatusDef);
    Stream.WriteI32(FParentID);
    Stream.WriteU8(FParentID2);
    Stream.WriteU8(static_cast<std::uint8_t>(FServerInfo));
    if (FRefs) {
        // References and short properties are saved by the same list class with the same start
        // tag; this marker is what tells the two apart.
        Stream.WriteU8(kRefMarker);
        FRefs->SaveTo_MemoryStream(Stream, Version);
    }
    // The order is fixed: the reader tests for children, properties and short properties one after
    // the other and does not go back.
    if (FChildList) FChildList->WriteToStream(Stream, Version);
    if (FProps) FProps->SaveTo_MemoryStream(Stream, Version);
    if (FShortProps) FShortProps->SaveTo_MemoryStream(Stream, Version);
    Stream.WriteU8(kObjectEnd);
}

void TUniversalObject::ReadFromStream(TByteStream& Stream, int Version) {
    try {
        ReadStringField(Stream, FName, Version);
        FID = Stream.ReadI32();
        FID2 = Stream.ReadU8();
        FTypID = Stream.ReadI32();
        // Containers before version 3 have no sort order and those before version 9 no status;
        // reading them anyway would shift every later field.
        FSortOrder = Version >= 3 ? Stream.ReadI32() : 0;
        FObjectStatus = Version >= 9 ? Stream.ReadI32() : 0;
        FImageIndex = Stream.ReadU16();
        FSelectedIndex = Stream.ReadU16();
        FLastUpdate = Stream.ReadF64();
        FUpdateNr = Stream.ReadI16();
        FSecurityValue = Stream.ReadI32();
        FZuordnungNr = Stream.ReadI32();
        // Before version 15 this field was a single byte, so reading four would swallow part of
        // the parent ID.
        FStatusDef = Version >= 15 ? Stream.ReadI32() : Stream.ReadU8();
        FParentID = Stream.ReadI32();
        FParentID2 = Stream.ReadU8();
        FServerInfo = static_cast<TServerInfo>(Stream.ReadU8());
        // The IDs were read straight into the fields, past the setters, so the tree's fold is
        // dropped here.
        IDsChanged();

        // The reader stays one tag ahead: each section consumes its tag and then fetches the next.
        // With short properties only, the first tag is 0x09, the tests before it fail, and the tag
        // after that section is the end tag 0x04.
        std::uint8_t tag = Stream.ReadU8();
        if (tag == kRefMarker) {
            // The list's own start tag follows the marker and has to be consumed here, because the
            // loader is entered behind it, as it is for the short properties below.
            if (Stream.ReadU8() != kObjectShortStart) throw EStreamReadError();
            FRefs = std::make_unique<TPropertyList_Short>(this);
            FRefs->LoadFrom_ContainerStream(Stream, static_cast<std::int16_t>(Version));
            tag = Stream.ReadU8();
        }
        if (tag == kObjectListStart) {
            // The list's tag is already read at this point. The child list reads its objects
            // through this same method, which makes the reading recursive.
            PrepareChildList()->ReadFromStream(Stream, Version);
            tag = Stream.ReadU8();
        }
        if (tag == kPropsStart) {
            PreparePropertyList()->LoadFrom_ContainerStream(Stream, static_cast<std::int16_t>(Version));
            tag = Stream.ReadU8();
        }
        if (tag == kObjectShortStart) {
            PreparePropertyListShort()->LoadFrom_ContainerStream(Stream, static_cast<std::int16_t>(Version));
            tag = Stream.ReadU8();
        }
        // These two old sections are refused with an error, so a container that holds them does
        // not load with part of its content silently lost.
        if (tag == kOldToDo) throw EUniListReadError("ToDoListe wird nicht mehr unterstützt!");
        if (tag == kOldAppointments) throw EUniListReadError("TerminListe wird nicht mehr unterstützt!");
        if (tag == kOldSecurity) {
            // The old security section is read past without keeping anything, and the tag behind
            // it is consumed so that the stream stands after the object.
            SkipOldSecurityList(Stream, Version);
            Stream.ReadU8();
        }
    } catch (const std::exception&) {
        // Nothing is rolled back: fields and lists read before the failure keep their new values,
        // so the object should be discarded.
        RaiseAsStoreReadError("Beim Einlesen des Memory-Streams eines Objektes ist ein Fehler aufgetreten.");
    }
}

}  // namespace pzw
