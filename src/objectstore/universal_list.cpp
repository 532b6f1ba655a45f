/*
 * Keeps an ordered list of owned objects whose child lists form a tree, and searches, sorts,
 * merges and numbers that tree. FItems can be longer than the list: slots 0 to FCount - 1 are in
 * use and the rest are empty spares, so loops run to FCount. Many methods share two depth-first
 * walks, ForEachInTree over everything and SearchTree until a hit. The top list holds a shared ID
 * fold that adding feeds and removing drops. InitializeSearchNext takes a snapshot of raw pointers
 * which GetNextObject hands out, so no object may be destroyed before that walk ends.
 */
#include "objectstore/universal_list.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "objectstore/media_kinds.h"
#include "objectstore/store_comparators.h"
#include "objectstore/store_text.h"

namespace pzw {

namespace {
// A stream assigned from a property moves when its owner's list is in extended stream mode.
bool OwnerListMovesStreams(const TCustomPropertyObject& Source) {
    // A property without an owner, or whose owner is in no list, has no mode to ask for, and the
    // rule answers false.
    const TUniversalObject* owner = Source.ParentObject();
    return owner && owner->ParentList() && owner->ParentList()->ExtendedStreamAssignMode();
}
// Evaluated for its side effects during static initialization: the two calls register the stream
// rule and the name lookup. The true it yields carries no information, and the constructor merely
// mentions it.
const bool kStreamRuleInstalled = [] {
    SetStreamMoveRule(&OwnerListMovesStreams);
    SetObjectNameProvider([](const TUniversalObject* O) { return O ? O->Name() : std::string(); });
    return true;
}();

// The fold behind FindNextFreeID: the highest ID2 wins; within it the smallest ID.
void FoldID(std::pair<std::int32_t, std::uint8_t>& Fold, const TUniversalObject& O) {
    // Starting from {-1, 0}, an object with ID -5 and ID2 0 gives {-5, 0}; one with ID 7 and ID2 1
    // then gives {7, 1}, and later objects with ID2 0 change nothing. Folding the same object
    // twice does no harm.
    if (O.ID2() == Fold.second)
        Fold.first = std::min(Fold.first, O.ID());
    else if (O.ID2() > Fold.second)
        Fold = {O.ID(), O.ID2()};
}
}  // namespace

TUniversalList::TUniversalList(TUniversalObject* ParentObject_) : FParentObject(ParentObject_) {
    (void)kStreamRuleInstalled;
}

TUniversalList::~TUniversalList() {
    // Set before the objects go, so whatever runs while they are destroyed finds the list marked
    // as lsDestroying. Clearing FItems here makes that happen while the other members still exist.
    FListStatus = TUniListStatus::lsDestroying;
    FItems.clear();
}

int TUniversalList::SaveSize() const {
    // The 21 is the fixed part of a list section: 1 + 8 + 2 + 1 + 4 + 4 + 1 bytes for start tag,
    // last update, update number, protection flag, ZuordnungNr, count and end tag. The container
    // header is not in it.
    int size = 21;
    for (int i = 0; i < FCount; ++i) size += FItems[static_cast<std::size_t>(i)]->GetSaveSize();
    return size;
}

// ---- life cycle -----------------------------------------------------------------------------

void TUniversalList::Clear() {
    // The objects must be destroyed before ClearListOnly, which lets go of the pointers without
    // deleting; the other way round they would leak.
    for (int i = 0; i < FCount; ++i) FItems[static_cast<std::size_t>(i)].reset();
    ClearListOnly();
}

// Forgets the objects without destroying them. It suits lists that hold borrowed pointers, such as
// those filled by GetParentOfParent_ObjectList; for owned objects Clear is the right call, unless
// someone else has taken them over.
void TUniversalList::ClearListOnly() {
    for (auto& slot : FItems) (void)slot.release();
    FCount = 0;
    FItems.resize(std::min<std::size_t>(FItems.size(), 4));
    DeInitializeSearchNext();
    FSearchNextKind = 0;
    FLastUpdate = kDefaultLastUpdate;
    FUpdateNr = 0;
    FZuordnungNr = 0;
    FSuperProtection = false;
    InvalidateIDCache();
}

std::int32_t TUniversalList::GetParentID() const {
    return FParentObject ? FParentObject->ID() : 0;
}
std::uint8_t TUniversalList::GetParentID2() const {
    return FParentObject ? FParentObject->ID2() : 0;
}

// Climbs as long as the parent object exists and is itself in a list. An object outside every list
// ends the climb, and its child list counts as the top.
TUniversalList* TUniversalList::TopList() {
    TUniversalList* l = this;
    while (l->FParentObject && l->FParentObject->ParentList()) l = l->FParentObject->ParentList();
    return l;
}
const TUniversalList* TUniversalList::TopList() const {
    return const_cast<TUniversalList*>(this)->TopList();
}

// Answers for the whole tree: the first object of the top list, even when asked of a child list.
// LastItem in contrast looks at this list alone.
TUniversalObject* TUniversalList::TopItem() const {
    const TUniversalList* top = TopList();
    return top->FCount > 0 ? top->FItems[0].get() : nullptr;
}
TUniversalObject* TUniversalList::LastItem() const {
    return FCount > 0 ? FItems[static_cast<std::size_t>(FCount - 1)].get() : nullptr;
}

// The top list is level 1 and the child list of one of its objects level 2. Counting starts at the
// top of the tree, not at the list where a search began.
int TUniversalList::Level() const {
    int level = 1;
    for (const TUniversalList* l = this; l->FParentObject && l->FParentObject->ParentList();
         l = l->FParentObject->ParentList())
        ++level;
    return level;
}

int TUniversalList::MaxLevel() const {
    int best = Level();
    ForEachInTree([&](const TUniversalObject& O) {
        // An empty child list adds no depth: a top list whose objects have child lists without
        // objects gives 1.
        if (O.ChildList() && O.ChildList()->Count() > 0) best = std::max(best, O.ChildList()->Level());
    });
    return best;
}

// ---- tree walks -----------------------------------------------------------------------------

template <class Visit>
void TUniversalList::ForEachInTree(Visit V) const {
    // Visits an object before its children. The visitor is passed by value at every level, so a
    // lambda has to keep its results in variables captured by reference.
    for (int i = 0; i < FCount; ++i) {
        const TUniversalObject& o = *FItems[static_cast<std::size_t>(i)];
        V(o);
        if (o.ChildList()) o.ChildList()->ForEachInTree(V);
    }
}

// Same order as ForEachInTree, but ends at the first object for which P is true. A predicate that
// returns false throughout turns it into a plain visit that also obeys OnlyOneLevel; GetAllTypID,
// MaxItemDate and UpdateImageIndex_WithTypList use it that way.
template <class Pred>
TUniversalObject* TUniversalList::SearchTree(bool OnlyOneLevel, Pred P) const {
    for (int i = 0; i < FCount; ++i) {
        TUniversalObject* o = FItems[static_cast<std::size_t>(i)].get();
        if (P(*o)) return o;
        if (!OnlyOneLevel && o->ChildList())
            if (TUniversalObject* hit = o->ChildList()->SearchTree(false, P)) return hit;
    }
    return nullptr;
}

// ---- storage --------------------------------------------------------------------------------

void TUniversalList::Grow() {
    // Leaves the vector alone while a spare slot is left; callers rely on FItems[FCount] existing
    // afterwards.
    if (static_cast<int>(FItems.size()) <= FCount)
        FItems.resize(static_cast<std::size_t>(GrownCapacity(FCount)));
}

void TUniversalList::Reindex(int From) {
    // Each object caches its own place for IndexOfObject. Slots before From have not moved, so
    // only the rest is renumbered; a negative From starts at 0.
    for (int i = std::max(0, From); i < FCount; ++i)
        FItems[static_cast<std::size_t>(i)]->SetInternListIndex(i);
}

void TUniversalList::AppendOwned(std::unique_ptr<TUniversalObject> Item) {
    Grow();
    Item->SetInternListIndex(FCount);
    NoteNewIDs(*Item);
    FItems[static_cast<std::size_t>(FCount++)] = std::move(Item);
}

TUniversalObject* TUniversalList::Add(std::unique_ptr<TUniversalObject> Item, bool ChangeParentList) {
    if (!Item) return nullptr;
    // Growing may fail for lack of memory. It is tried here, where the error can be reported and
    // Item still owns the object, which is then destroyed on return; AppendOwned afterwards finds
    // the room ready.
    try {
        Grow();
    } catch (const std::exception& e) {
        ReportUniListError(TUniErrorKind::General, e.what());
        return nullptr;
    }
    TUniversalObject* added = Item.get();
    if (ChangeParentList) added->SetParentList(this);
    AppendOwned(std::move(Item));
    return added;
}

TUniversalObject* TUniversalList::NewItem(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_,
                                          const std::string& Name_) {
    // The constructor receives this list as its parent list, so Add need not set it again. The
    // parent IDs come from the object that owns this list, or are 0 at the top.
    return Add(
        std::make_unique<TUniversalObject>(ID_, ID2_, TypID_, GetParentID(), GetParentID2(), Name_, this),
        false);
}

// By default the ID is sought from the top list, so it is unused in the whole tree and not just in
// this list. It is not reserved by the search: it counts as taken once the object has been added.
TUniversalObject* TUniversalList::NewItem(TUniversalList* ListForStartAutoIDSearch, std::int32_t TypID_,
                                          const std::string& Name_) {
    std::int32_t id;
    std::uint8_t id2;
    (ListForStartAutoIDSearch ? ListForStartAutoIDSearch : TopList())->FindNextFreeID(id, id2);
    return NewItem(id, id2, TypID_, Name_);
}

TUniversalObject* TUniversalList::CopyItem(const TUniversalObject* ItemToCopy, bool CopyProperties,
                                           bool CopyChildLists, int MaxChildLevel) {
    if (!ItemToCopy) return nullptr;
    // A blank object is added first and then filled by Assign. Its ID 0 does not disturb the fold,
    // which stands at -1 or lower for ID2 0; the real IDs are folded in after the copy.
    TUniversalObject* item = NewItem(0, 0, 0, "");
    if (item) {
        item->Assign(*ItemToCopy, CopyProperties, CopyChildLists, MaxChildLevel);
        NoteNewIDs(*item);
    }
    return item;
}

// Rebuilds the path from the top of the tree down to Item, without siblings or children. For C
// below B below A the destination holds A, in it B, in it C. The destination is emptied first, so
// Item must not live in it.
bool TUniversalList::CopyRetureItems(const TUniversalObject* Item, bool CopyProperties,
                                     TUniversalList* DestinationList) {
    if (!Item || !DestinationList) return false;
    DestinationList->Clear();
    std::vector<const TUniversalObject*> chain;
    for (const TUniversalObject* o = Item; o; o = o->ParentList() ? o->ParentList()->ParentObject() : nullptr)
        chain.push_back(o);
    TUniversalList* into = DestinationList;
    // The chain was gathered from Item upwards, so it is walked backwards to create each parent
    // before the list that takes its child.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        TUniversalObject* copy = into->CopyItem(*it, CopyProperties, false, 0);
        if (!copy) return false;
        into = copy->PrepareChildList();
    }
    return true;
}

bool TUniversalList::Insert(int Index, std::unique_ptr<TUniversalObject> Item) {
    // Index may equal FCount, which appends. On a refusal the object is destroyed with the
    // parameter that owns it.
    if (!Item || !CheckListIndex(Index, FCount)) return false;
    Grow();
    TUniversalObject& inserted = *Item;
    FItems.insert(FItems.begin() + Index, std::move(Item));
    FItems.pop_back();  // the spare slot made by growing
    ++FCount;
    Reindex(Index);
    NoteNewIDs(inserted);
    return true;
}

bool TUniversalList::Delete(int Index) {
    return Take(Index) != nullptr;
}

// Hands the object to the caller, who then owns it. The vector keeps its length by gaining an
// empty slot at the end, later objects are renumbered, and the ID fold is dropped because the
// lowest ID may have gone with the object.
std::unique_ptr<TUniversalObject> TUniversalList::Take(int Index) {
    if (!CheckListIndex(Index, FCount - 1)) return nullptr;
    std::unique_ptr<TUniversalObject> item = std::move(FItems[static_cast<std::size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    FItems.emplace_back();
    --FCount;
    Reindex(Index);
    InvalidateIDCache();
    return item;
}

bool TUniversalList::Exchange(int Index1, int Index2) {
    if (!CheckListIndex(Index1, FCount - 1) || !CheckListIndex(Index2, FCount - 1)) return false;
    std::swap(FItems[static_cast<std::size_t>(Index1)], FItems[static_cast<std::size_t>(Index2)]);
    Reindex(std::min(Index1, Index2));
    return true;
}

bool TUniversalList::Exchange(TUniversalObject* Object1, TUniversalObject* Object2) {
    const int a = IndexOfObject(Object1), b = IndexOfObject(Object2);
    return a >= 0 && b >= 0 && Exchange(a, b);
}

void TUniversalList::Move(int CurIndex, int NewIndex) {
    if (CurIndex == NewIndex || !CheckListIndex(CurIndex, FCount - 1) ||
        !CheckListIndex(NewIndex, FCount - 1))
        return;
    // NewIndex is the place the object has at the end. From A B C D, moving 0 to 2 gives B C A D
    // and moving 3 to 1 gives A D B C; the objects between shift by one.
    auto first = FItems.begin();
    if (CurIndex < NewIndex)
        std::rotate(first + CurIndex, first + CurIndex + 1, first + NewIndex + 1);
    else
        std::rotate(first + NewIndex, first + CurIndex, first + CurIndex + 1);
    Reindex(std::min(CurIndex, NewIndex));
}

int TUniversalList::Remove(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_) {
    // The hit may sit in any child list, so the removal is left to the list that holds it. The
    // returned index refers to that list, and -1 means not found.
    TUniversalObject* o = SearchObject(ID_, ID2_, TypID_, false);
    if (!o || !o->ParentList()) return -1;
    return o->ParentList()->Remove_Objekt(o);
}

int TUniversalList::Remove_Objekt(TUniversalObject* Item) {
    const int i = IndexOfObject(Item);
    // Delete destroys the object, so Item must not be used after a result of 0 or more.
    if (i >= 0) Delete(i);
    return i;
}

bool TUniversalList::MoveObjectIntoOtherChildList(TUniversalObject* ObjectToMove,
                                                  TUniversalList* Destination) {
    if (!ObjectToMove || !Destination || !ObjectToMove->ParentList()) return false;
    TUniversalList* from = ObjectToMove->ParentList();
    if (from == Destination) return false;
    const int i = from->IndexOfObject(ObjectToMove);
    if (i < 0) return false;
    // Both facts have to be gathered before Take, because Take drops the fold of the source's top
    // list. Within one tree the set of IDs stays the same, so the fold is put back; between trees
    // the source's has to be computed anew.
    const bool sameTree = from->TopList() == Destination->TopList();
    std::optional<std::pair<std::int32_t, std::uint8_t>> fold =
        sameTree ? from->TopList()->FFreeIDFold : std::nullopt;
    std::unique_ptr<TUniversalObject> moved = from->Take(i);
    if (from->ParentObject()) from->ParentObject()->SetChildsExists(from->Count() > 0);
    if (sameTree) from->TopList()->FFreeIDFold = fold;            // the tree still holds the same objects
    if (!Destination->Add(std::move(moved), true)) return false;  // no room: reported, the object gone
    // ObjectToMove still points to the living object, as only its owner changed. The moved and
    // changed marks are set, and the parent IDs follow the new place: those of the object above,
    // or 0 in a top list.
    ObjectToMove->SetStatus_Moved(true);
    ObjectToMove->SetStatus_Changed(true);
    ObjectToMove->SetParentID(Destination->GetParentID());
    ObjectToMove->SetParentID2(Destination->GetParentID2());
    if (Destination->ParentObject()) Destination->ParentObject()->SetChildsExists(true);
    return true;
}

TUniversalObject* TUniversalList::Get(int Index) const {
    return CheckListIndex(Index, FCount - 1) ? FItems[static_cast<std::size_t>(Index)].get() : nullptr;
}

std::unique_ptr<TUniversalObject> TUniversalList::Put(int Index, std::unique_ptr<TUniversalObject> Item) {
    if (!CheckListIndex(Index, FCount - 1)) return nullptr;
    if (Item) Item->SetInternListIndex(Index);
    std::unique_ptr<TUniversalObject> old =
        std::exchange(FItems[static_cast<std::size_t>(Index)], std::move(Item));
    InvalidateIDCache();
    return old;
}

bool TUniversalList::ReserveCapacity(int N) {
    if (N <= 0) return false;
    // N means free slots beyond the objects present, not a total. With 10 objects in 12 slots and
    // N = 5, two are free, so the vector grows to 15; with N = 2 nothing happens.
    if (static_cast<int>(FItems.size()) - FCount >= N) return true;
    try {
        FItems.resize(static_cast<std::size_t>(FCount) + static_cast<std::size_t>(N));
        return true;
    } catch (const std::exception& e) {
        ReportUniListError(TUniErrorKind::General, e.what());
        return false;
    }
}

void TUniversalList::ResetAllCapacity(bool WithProps) {
    // Cuts every spare slot; the next Add has to grow the vector again. Child lists are treated in
    // the same way, and the property and reference lists only on request.
    FItems.resize(static_cast<std::size_t>(FCount));
    FItems.shrink_to_fit();
    for (int i = 0; i < FCount; ++i) {
        TUniversalObject& o = *FItems[static_cast<std::size_t>(i)];
        if (o.ChildList()) o.ChildList()->ResetAllCapacity(WithProps);
        if (!WithProps) continue;
        if (o.Props()) o.Props()->ResetCapacity();
        if (o.ShortProps()) o.ShortProps()->ResetCapacity();
        if (o.Refs()) o.Refs()->ResetCapacity();
    }
}

// ---- index lookups --------------------------------------------------------------------------

int TUniversalList::IndexOfName(const std::string& Item_Name) const {
    // The wanted name is lowered once before the loop. This lookup uses LowerAscii while the tree
    // searches use LowerLocale, so the two need not agree on names with other letters.
    const std::string wanted = LowerAscii(Item_Name);
    for (int i = 0; i < FCount; ++i)
        if (LowerAscii(FItems[static_cast<std::size_t>(i)]->Name()) == wanted) return i;
    return -1;
}

int TUniversalList::IndexOfID(std::int32_t ID_, std::uint8_t ID2_) const {
    for (int i = 0; i < FCount; ++i) {
        const auto& o = *FItems[static_cast<std::size_t>(i)];
        if (o.ID() == ID_ && o.ID2() == ID2_) return i;
    }
    return -1;
}

int TUniversalList::IndexOfObject(const TUniversalObject* UniObject) const {
    if (!UniObject) return -1;
    // The cached index is a hint. It counts only if that slot really holds the object, which also
    // covers an object that belongs to another list; otherwise a scan looks for it and corrects
    // the cache on a hit.
    const int cached = UniObject->InternListIndex();
    if (cached >= 0 && cached < FCount && FItems[static_cast<std::size_t>(cached)].get() == UniObject)
        return cached;
    for (int i = 0; i < FCount; ++i)
        if (FItems[static_cast<std::size_t>(i)].get() == UniObject) {
            const_cast<TUniversalObject*>(UniObject)->SetInternListIndex(i);  // repairs the stale cache
            return i;
        }
    return -1;
}

std::string TUniversalList::NameOfTypID(std::int32_t TypID_, bool OnlyOneLevel) const {
    const TUniversalObject* o = SearchObjectByTypID(TypID_, OnlyOneLevel);
    return o ? o->Name() : std::string();
}

std::int32_t TUniversalList::TypIDOfName(const std::string& Name_, bool OnlyOneLevel) const {
    const TUniversalObject* o = SearchObjectByName(Name_, OnlyOneLevel, false);
    // -1 stands for no such name. FindNextFreeTypID starts at -2, so it does not hand out this
    // value.
    return o ? o->TypID() : -1;
}

// ---- searches -------------------------------------------------------------------------------

TUniversalObject* TUniversalList::SearchObject(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_,
                                               bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return o.ID() == ID_ && o.ID2() == ID2_ && o.TypID() == TypID_;
    });
}

TUniversalObject* TUniversalList::SearchObjectByID(std::int32_t ID_, std::uint8_t ID2_,
                                                   bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel,
                      [&](const TUniversalObject& o) { return o.ID() == ID_ && o.ID2() == ID2_; });
}

TUniversalObject* TUniversalList::SearchObjectByParentID(std::int32_t ParentID_, std::uint8_t ParentID2_,
                                                         bool OnlyOneLevel) const {
    // Compares the parent IDs stored in the objects, not their place in the tree, and therefore
    // also finds an object whose stored parent is elsewhere or does not exist.
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return o.ParentID() == ParentID_ && o.ParentID2() == ParentID2_;
    });
}

TUniversalObject* TUniversalList::SearchObjectByParent(std::int32_t ParentID_, std::uint8_t ParentID2_,
                                                       std::int32_t TypID_, bool OnlyOneLevel) const {
    for (int i = 0; i < FCount; ++i) {
        TUniversalObject* o = FItems[static_cast<std::size_t>(i)].get();
        if (o->ParentID() == ParentID_ && o->ParentID2() == ParentID2_ && o->TypID() == TypID_) return o;
        if (!OnlyOneLevel && o->ChildList())
            if (auto* hit = o->ChildList()->SearchObjectByParentID(ParentID_, ParentID2_, false)) return hit;
    }
    return nullptr;
}

TUniversalObject* TUniversalList::SearchObjectByTypID(std::int32_t TypID_, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.TypID() == TypID_; });
}
TUniversalObject* TUniversalList::SearchObjectBySecurityValue(std::int32_t V, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.SecurityValue() == V; });
}
TUniversalObject* TUniversalList::SearchObjectBySortOrder(std::int32_t V, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.SortOrder() == V; });
}
TUniversalObject* TUniversalList::SearchObjectByZuordnungNr(std::int32_t V, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.ZuordnungNr() == V; });
}
TUniversalObject* TUniversalList::SearchObjectByImageIndex(std::uint16_t V, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.ImageIndex() == V; });
}
TUniversalObject* TUniversalList::SearchObjectBySelectedIndex(std::uint16_t V, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.SelectedIndex() == V; });
}
// Compares the pointer, not what it points to; a null Data_ finds the first object without data.
TUniversalObject* TUniversalList::SearchObjectByData(const void* Data_, bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) { return o.Data() == Data_; });
}
TUniversalObject* TUniversalList::SearchObjectByConstruction(std::int32_t ConstructionID_,
                                                             std::int32_t ZeichnungsID_,
                                                             bool OnlyOneLevel) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return o.SearchConstruction(ConstructionID_, ZeichnungsID_) != nullptr;
    });
}

namespace {
bool SameName(const std::string& A, const std::string& B, bool CompareLowerCase) {
    return CompareLowerCase ? LowerLocale(A) == LowerLocale(B) : A == B;
}
}  // namespace

TUniversalObject* TUniversalList::SearchObjectByName(const std::string& Item_Name, bool OnlyOneLevel,
                                                     bool CompareLowerCase) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return SameName(o.Name(), Item_Name, CompareLowerCase);
    });
}

TUniversalObject* TUniversalList::SearchObjectByNameAndParentID(const std::string& Item_Name,
                                                                std::int32_t Item_ParentID, bool OnlyOneLevel,
                                                                bool CompareLowerCase) const {
    for (int i = 0; i < FCount; ++i) {
        TUniversalObject* o = FItems[static_cast<std::size_t>(i)].get();
        if (o->ParentID() == Item_ParentID && SameName(o->Name(), Item_Name, CompareLowerCase)) return o;
        if (!OnlyOneLevel && o->ChildList())
            if (auto* hit = o->ChildList()->SearchObjectByName(Item_Name, false, CompareLowerCase))
                return hit;
    }
    return nullptr;
}

TUniversalObject* TUniversalList::SearchObjectByNameAndSelectedIndex(const std::string& Item_Name,
                                                                     std::uint16_t Item_SelectedIndex,
                                                                     bool OnlyOneLevel,
                                                                     bool CompareLowerCase) const {
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return o.SelectedIndex() == Item_SelectedIndex && SameName(o.Name(), Item_Name, CompareLowerCase);
    });
}

namespace {
// The reference values at one position are equal by the rule of their kind; other kinds are
// not compared.
bool RefValuesEqual(const TPropertyObject_Short& A, const TPropertyObject_Short& B) {
    using K = TPropertyKind;
    const K k = A.PropertyKind();
    // Relies on the order of TPropertyKind: the kinds up to pkChar100 are treated as text and must
    // stay in front. The caller has already made sure that B is of the same kind, so only A is
    // asked.
    if (k <= K::pkChar100) {
        const std::string *a = TextOfProperty(&A), *b = TextOfProperty(&B);
        return a && b && *a == *b;
    }
    switch (k) {
        case K::pkByte:
        case K::pkSmallInt:
        case K::pkLongInt:
        case K::pkBoolean:
        case K::pkSingle:
        case K::pkDouble:
        case K::pkDate:
        case K::pkTime:
        case K::pkMoney: {
            bool okA = false, okB = false;
            if (k == K::pkBoolean) {
                bool va = false, vb = false;
                okA = BooleanSourceValue(&A, va);
                okB = BooleanSourceValue(&B, vb);
                return okA && okB && va == vb;
            }
            // Numbers, dates and money are compared as doubles, exactly and without tolerance. A
            // value that cannot be read on either side makes the pair unequal.
            const double va = A.GetValueAsDouble(okA), vb = B.GetValueAsDouble(okB);
            return okA && okB && va == vb;
        }
        default:
            return true;
    }
}
}  // namespace

TUniversalObject* TUniversalList::SearchObjectByRef(const TPropertyList_Short* Ref_,
                                                    bool OnlyOneLevel) const {
    // An empty pattern would match every object with references, so it finds nothing.
    if (!Ref_ || Ref_->Count() == 0) return nullptr;
    return SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        const TPropertyList_Short* refs = o.Refs();
        if (!refs || refs->Count() == 0) return false;
        // Compares position by position, and the pattern may be shorter: two wanted references
        // match an object with three if its first two agree. An object with fewer than wanted does
        // not match.
        for (int i = 0; i < Ref_->Count(); ++i) {
            if (i >= refs->Count()) return false;
            const TPropertyObject_Short* want = Ref_->Get(i);
            const TPropertyObject_Short* have = refs->Get(i);
            if (want->PropertyKind() != have->PropertyKind() || !RefValuesEqual(*want, *have)) return false;
        }
        return true;
    });
}

TPropertyObject* TUniversalList::SearchPropertyByName(const std::string& PropertyName_,
                                                      bool OnlyOneLevel) const {
    // SearchTree returns the object, so the property is carried out through hit. It is null until
    // the object at which the walk stops, hence null at the end means not found.
    TPropertyObject* hit = nullptr;
    SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return (hit = o.SearchPropertyByName(PropertyName_)) != nullptr;
    });
    return hit;
}

TPropertyObject* TUniversalList::SearchPropertyByID(std::int32_t TypID_, std::int32_t PropID_,
                                                    bool OnlyOneLevel) const {
    TPropertyObject* hit = nullptr;
    SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        return o.TypID() == TypID_ && (hit = o.SearchPropertyByID(PropID_)) != nullptr;
    });
    return hit;
}

TPropertyObject_Short* TUniversalList::SearchShortPropertyByID(std::int32_t TypID_, std::int32_t PropID_,
                                                               bool OnlyOneLevel, bool UseTypID) const {
    for (int i = 0; i < FCount; ++i) {
        const TUniversalObject& o = *FItems[static_cast<std::size_t>(i)];
        if (!UseTypID || o.TypID() == TypID_)
            if (auto* p = o.SearchShortPropertyByID(PropID_)) return p;
        if (!OnlyOneLevel && o.ChildList())
            if (auto* p = o.ChildList()->SearchShortPropertyByID(TypID_, PropID_, false, true)) return p;
    }
    return nullptr;
}

// ---- find and replace -----------------------------------------------------------------------

namespace {
// Writes the new value into Item (an object or a short property); its changed mark stays as it
// was unless SetStatus_Changed asks for it. False for no item.
template <class Item, class Write>
bool ReplaceIn(Item* I, bool SetStatus_Changed, Write W) {
    if (!I) return false;
    // Read first because writing a field may raise the mark itself. An object that was unchanged
    // ends unchanged with SetStatus_Changed false, and one already changed stays changed.
    const bool changed = I->Status_Changed();
    W(*I);
    I->SetStatus_Changed(changed || SetStatus_Changed);
    return true;
}
}  // namespace

bool TUniversalList::FindAndReplace_TypID(std::int32_t Old, std::int32_t New, bool SetStatus_Changed) {
    // Changes the first hit in the tree, not every one. Equal values return false without
    // searching.
    return Old != New && ReplaceIn(SearchObjectByTypID(Old, false), SetStatus_Changed,
                                   [&](TUniversalObject& o) { o.SetTypID(New); });
}

bool TUniversalList::FindAndReplace_ObjectID(std::int32_t OldID_, std::int32_t NewID_, std::uint8_t OldID2_,
                                             std::uint8_t NewID2_, bool SetStatus_Changed) {
    if (OldID_ == NewID_ && OldID2_ == NewID2_) return false;
    return ReplaceIn(SearchObjectByID(OldID_, OldID2_, false), SetStatus_Changed, [&](TUniversalObject& o) {
        o.SetID(NewID_);
        o.SetID2(NewID2_);
    });
}

bool TUniversalList::FindAndReplace_ZuordnungNr(std::int32_t Old, std::int32_t New, bool SetStatus_Changed) {
    return Old != New && ReplaceIn(SearchObjectByZuordnungNr(Old, false), SetStatus_Changed,
                                   [&](TUniversalObject& o) { o.SetZuordnungNr(New); });
}

bool TUniversalList::FindAndReplace_ShortPropID(std::int32_t TypID_, std::int32_t Old, std::int32_t New,
                                                bool SetStatus_Changed, bool UseTypID) {
    return Old != New && ReplaceIn(SearchShortPropertyByID(TypID_, Old, false, UseTypID), SetStatus_Changed,
                                   [&](TPropertyObject_Short& p) { p.SetID(New); });
}

bool TUniversalList::FindAndReplace_SortOrder(std::int32_t TypID_, std::int32_t Old, std::int32_t New,
                                              bool SetStatus_Changed) {
    if (Old == New) return false;
    bool any = false;
    // Unlike the neighbours that search the tree, this changes each match in this list and leaves
    // child lists alone.
    for (int i = 0; i < FCount; ++i) {
        TUniversalObject* o = FItems[static_cast<std::size_t>(i)].get();
        if (o->TypID() == TypID_ && o->SortOrder() == Old)
            any = ReplaceIn(o, SetStatus_Changed, [&](TUniversalObject& x) { x.SetSortOrder(New); });
    }
    return any;
}

bool TUniversalList::FindAndReplace_ParentID(std::int32_t OldParentID_, std::uint8_t OldParentID2_,
                                             std::int32_t NewParentID_, std::uint8_t NewParentID2_,
                                             bool SetStatus_Changed, bool StopAfterFirstObject) {
    bool any = false;
    SearchTree(false, [&](const TUniversalObject& c) {
        if (c.ParentID() != OldParentID_ || c.ParentID2() != OldParentID2_) return false;
        any = ReplaceIn(const_cast<TUniversalObject*>(&c), SetStatus_Changed, [&](TUniversalObject& o) {
            o.SetParentID(NewParentID_);
            o.SetParentID2(NewParentID2_);
        });
        return StopAfterFirstObject;
    });
    return any;
}

bool TUniversalList::FindAndReplace_UnitDefID(std::int32_t Old, std::int32_t New, bool SetStatus_Changed,
                                              bool EditOnlyNotServerSavedProps) {
    bool any = false;
    // Each object's list is asked even after a hit, because the call does the replacing and any
    // only records the result.
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.Props() &&
            o.Props()->FindAndReplace_UnitDefID(Old, New, SetStatus_Changed, EditOnlyNotServerSavedProps))
            any = true;
    });
    return any;
}

bool TUniversalList::FindAndReplace_GraphicLink_ID(std::uint8_t GraphicTyp, std::int32_t OldID,
                                                   std::int32_t NewID, bool SetStatus_Changed,
                                                   bool EditOnlyNotServerSavedProps) {
    bool any = false;
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.Props() && o.Props()->FindAndReplace_GraphicLink_ID(GraphicTyp, OldID, NewID, SetStatus_Changed,
                                                                  EditOnlyNotServerSavedProps))
            any = true;
        if (o.ShortProps() && o.ShortProps()->FindAndReplace_GraphicLink_ID(
                                  GraphicTyp, OldID, NewID, SetStatus_Changed, EditOnlyNotServerSavedProps))
            any = true;
    });
    return any;
}

bool TUniversalList::FindAndReplace_DocumentID(std::uint8_t LinkTyp_, std::int32_t OldID, std::int32_t NewID,
                                               std::int32_t OldID2, std::int32_t NewID2,
                                               bool SetStatus_Changed, bool Restrict) {
    bool any = false;
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.Props() && o.Props()->FindAndReplace_DocumentID(LinkTyp_, OldID, NewID, OldID2, NewID2,
                                                              SetStatus_Changed, Restrict))
            any = true;
        if (o.ShortProps() && o.ShortProps()->FindAndReplace_LinkDocumentID(
                                  LinkTyp_, OldID, NewID, OldID2, NewID2, SetStatus_Changed, Restrict))
            any = true;
    });
    return any;
}

bool TUniversalList::FindAndReplace_ChooseID(std::int32_t Old, std::int32_t New, bool SetStatus_Changed) {
    bool any = false;
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.Props() && o.Props()->FindAndReplace_ChooseID(Old, New, SetStatus_Changed)) any = true;
    });
    return any;
}

bool TUniversalList::FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                                      std::int32_t OldRowID, std::int32_t NewRowID,
                                                      bool SetStatus_Changed, const TUniversalList* TypList,
                                                      bool Restrict) {
    bool any = false;
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.Props() && o.Props()->FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID, NewRowID,
                                                                     SetStatus_Changed, Restrict))
            any = true;
        if (o.ShortProps() &&
            o.ShortProps()->FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID, NewRowID,
                                                             SetStatus_Changed, TypList, Restrict))
            any = true;
    });
    return any;
}

namespace {
// Converts the full properties of every object of the tree from the top list's first object on.
template <class Convert>
bool ConvertInTree(const TUniversalList& L, Convert C) {
    bool any = false;
    // Called on a child list this still converts the whole tree, and a hit does not stop the loop.
    for (TUniversalObject* o = L.TopItem(); o; o = o->GetNext())
        if (o->Props() && C(*o->Props())) any = true;
    return any;
}
}  // namespace

bool TUniversalList::ConvertPropertyKind_ImagesToStreams() {
    return ConvertInTree(*this, [](TPropertyList& P) { return P.ConvertPropertyKind_ImagesToStreams(); });
}

bool TUniversalList::ConvertPropertyKind_StreamsToImages() {
    return ConvertInTree(*this, [](TPropertyList& P) { return P.ConvertPropertyKind_StreamsToImages(); });
}

// ---- IDs and names --------------------------------------------------------------------------

void TUniversalList::InvalidateIDCache() {
    // Objects at any depth count for the fold, so it lives in the top list, and a change in a
    // child list has to clear it there.
    TopList()->FFreeIDFold.reset();
}

void TUniversalList::NoteNewIDs(const TUniversalObject& Item) {
    TUniversalList* top = TopList();
    if (!top->FFreeIDFold) return;  // computed afresh at the next question
    // Updates the known fold by the new object and its whole subtree, which saves a walk over the
    // tree for each object added.
    FoldID(*top->FFreeIDFold, Item);
    if (Item.ChildList())
        Item.ChildList()->ForEachInTree([&](const TUniversalObject& o) { FoldID(*top->FFreeIDFold, o); });
}

void TUniversalList::FindNextFreeID(std::int32_t& ID_, std::uint8_t& ID2_) const {
    // The fold over this subtree; the top list keeps its own between questions, so that a tree
    // built object by object is not walked once per new object.
    std::pair<std::int32_t, std::uint8_t> fold{-1, 0};
    // The stored fold covers the entire tree and is used only when the top list is asked. A child
    // list walks its own part each time and leaves the stored fold alone.
    if (TopList() == this && FFreeIDFold) {
        fold = *FFreeIDFold;
    } else {
        ForEachInTree([&](const TUniversalObject& o) { FoldID(fold, o); });
        if (TopList() == this) FFreeIDFold = fold;
    }
    // Normally the answer is one below the lowest: a fold of {-5, 0} gives -6 with ID2 0, an empty
    // tree gives -2. At -2147483646 the range is used up, and numbering starts over at -1 with the
    // next ID2.
    if (fold.first - 1 == -2147483647) {
        ID_ = -1;
        ID2_ = static_cast<std::uint8_t>(fold.second + 1);
    } else {
        ID_ = fold.first - 1;
        ID2_ = fold.second;
    }
}

std::int32_t TUniversalList::FindNextFreeID_OnlyID1() const {
    std::int32_t id;
    std::uint8_t id2;
    FindNextFreeID(id, id2);
    return id;
}

std::int32_t TUniversalList::FindNextFreeTypID() const {
    // Positive TypIDs do not count: without negative ones the result is -2, with a lowest of -7 it
    // is -8. The walk covers this list and what is below it.
    std::int32_t least = -1;
    ForEachInTree([&](const TUniversalObject& o) { least = std::min(least, o.TypID()); });
    return least - 1;
}

namespace {
// The first of CurName, CurName1, CurName2 ... (from CurName1 when forced) that Taken refuses.
template <class Taken>
std::string UniqueName(const std::string& CurName, bool FromFirstNumber, Taken T) {
    if (CurName.empty()) return std::string();
    // With Part and Part1 taken, Part gives Part2. FromFirstNumber skips the bare name, so an
    // unused Part becomes Part1.
    if (!FromFirstNumber && !T(CurName)) return CurName;
    for (long n = 1;; ++n) {  // ends: each taken name is one object of a finite tree
        std::string candidate = CurName + std::to_string(n);
        if (!T(candidate)) return candidate;
    }
}
}  // namespace

std::string TUniversalList::FindName_AlsEindeutig(const std::string& CurName, bool OnlyOneLevel,
                                                  bool CompareLowerCase,
                                                  bool MustNumberExtensionToFirstName) const {
    return UniqueName(CurName, MustNumberExtensionToFirstName, [&](const std::string& n) {
        return SearchObjectByName(n, OnlyOneLevel, CompareLowerCase) != nullptr;
    });
}

std::string TUniversalList::FindName_AlsEindeutig_WithParentID(const std::string& CurName,
                                                               std::int32_t CurParentID,
                                                               bool OnlyOneLevel) const {
    return UniqueName(CurName, false, [&](const std::string& n) {
        return SearchObjectByNameAndParentID(n, CurParentID, OnlyOneLevel, true) != nullptr;
    });
}

std::string TUniversalList::FindName_AlsEindeutig_WithSelectedIndex(const std::string& CurName,
                                                                    std::uint16_t CurSelectedIndex,
                                                                    bool OnlyOneLevel) const {
    return UniqueName(CurName, false, [&](const std::string& n) {
        // A name is taken only by an object with the same SelectedIndex, and upper and lower case
        // count as equal, so Part may exist once for each index.
        return SearchObjectByNameAndSelectedIndex(n, CurSelectedIndex, OnlyOneLevel, true) != nullptr;
    });
}

void TUniversalList::GetAllTypID(TIntegerList* TypIDList, bool OnlyOneLevel) const {
    if (!TypIDList) return;
    TypIDList->Clear();
    TypIDList->SetDuplicates(false);
    SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        TypIDList->NewItem(o.TypID());
        return false;
    });
}

// ---- sorting --------------------------------------------------------------------------------

void TUniversalList::CustomSort(const TUOCustomSortProc& Proc, bool OnlyOneLevel, int Param) {
    if (!Proc) return;
    // Child lists are sorted first, each with the same Proc and Param. The order of one list does
    // not depend on the others, as whole child lists move with their objects.
    if (!OnlyOneLevel)
        for (int i = 0; i < FCount; ++i)
            if (TUniversalList* c = FItems[static_cast<std::size_t>(i)]->ChildList())
                c->CustomSort(Proc, false, Param);
    ShellSortItems(FItems, FCount,
                   [&](const std::unique_ptr<TUniversalObject>& A,
                       const std::unique_ptr<TUniversalObject>& B) { return Proc(*A, *B, Param); });
    // Sorting moves the objects between slots and leaves their cached indexes stale.
    Reindex(0);
}

void TUniversalList::AlphaSort(bool A_to_Z, bool OnlyOneLevel) {
    CustomSort(
        [A_to_Z](const TUniversalObject& A, const TUniversalObject& B, int) {
            // CustomSort expects true when A belongs behind B. Ascending therefore asks for c > 0,
            // and equal names give false in both directions.
            const int c = CompareTextLocale(A.Name(), B.Name());
            return A_to_Z ? c > 0 : c < 0;
        },
        OnlyOneLevel, 0);
}

void TUniversalList::SortOrderSort(bool OnlyOneLevel, bool SortAscending) {
    CustomSort(
        [SortAscending](const TUniversalObject& A, const TUniversalObject& B, int) {
            return SortAscending ? A.SortOrder() > B.SortOrder() : A.SortOrder() < B.SortOrder();
        },
        OnlyOneLevel, 0);
}

void TUniversalList::RefSort(bool OnlyOneLevel) {
    CustomSort([](const TUniversalObject& A, const TUniversalObject& B,
                  int) { return CompareRefLists(A.Refs(), B.Refs()) > 0; },
               OnlyOneLevel, 0);
}

// ---- copying and merging --------------------------------------------------------------------

void TUniversalList::Assign(const TUniversalList* Source, bool OnlyOneLevel, bool CopyProperties,
                            int MaxChildLevel, bool OnlyAppendNewItems) {
    // Copying a list onto itself would clear the source before reading it. With no source, or an
    // empty one, a plain Assign still ends as an empty list.
    if (Source == this) return;
    if (!OnlyAppendNewItems) Clear();
    if (!Source || Source->FCount == 0) return;
    ReserveCapacity(Source->FCount);
    // MaxChildLevel counts this list as the first level: 1 copies no children, 3 copies them with
    // 2 passed on, and 0 passes 0 on and sets no limit here.
    const bool children = !OnlyOneLevel && MaxChildLevel != 1;
    const int below = MaxChildLevel > 1 ? MaxChildLevel - 1 : 0;
    for (int i = 0; i < Source->FCount; ++i)
        CopyItem(Source->FItems[static_cast<std::size_t>(i)].get(), CopyProperties, children, below);
}

void TUniversalList::AddAsNewItems(const TUniversalList* ItemList_, bool WithProperties_,
                                   bool WithChildLists_, bool AutoID_, bool PropertyAutoID_,
                                   bool NameNichtMehrfach_, bool PropertyID_Unveraendert_,
                                   TUniversalList* MainTopList) {
    if (!ItemList_ || ItemList_->FCount == 0) return;
    // IDs are sought from this one list through the whole recursion, so copies at every depth are
    // numbered against the same tree.
    if (!MainTopList) MainTopList = TopList();
    ReserveCapacity(ItemList_->FCount);
    const bool mark = FParentObject && FParentObject->GetObjectStatusBit(0);
    for (int i = 0; i < ItemList_->FCount; ++i)
        AddAsNewItem(*ItemList_->FItems[static_cast<std::size_t>(i)], WithProperties_, WithChildLists_,
                     AutoID_, PropertyAutoID_, NameNichtMehrfach_, PropertyID_Unveraendert_, MainTopList,
                     mark);
}

void TUniversalList::AddAsNewItem(const TUniversalObject& Src, bool WithProperties_, bool WithChildLists_,
                                  bool AutoID_, bool PropertyAutoID_, bool NameNichtMehrfach_,
                                  bool PropertyID_Unveraendert_, TUniversalList* MainTopList,
                                  bool InheritedMark) {
    std::int32_t id = 0;
    std::uint8_t id2 = 0;
    // Asked before the copy is in the tree, since it arrives with the source's ID, which could
    // shift the answer.
    if (AutoID_) MainTopList->FindNextFreeID(id, id2);
    TUniversalObject* copy = CopyItem(&Src, false, false, 0);
    if (!copy) return;
    if (AutoID_) {
        copy->SetID(id);
        copy->SetID2(id2);
    }
    if (NameNichtMehrfach_) {
        const std::string unique = FindName_AlsEindeutig(copy->Name(), false, false, false);
        if (unique != copy->Name()) copy->SetName(unique);
    }
    copy->SetParentID(GetParentID());
    copy->SetParentID2(GetParentID2());
    copy->SetServerInfo(TServerInfo::siNone);
    // Must come before the marks below, which it would otherwise wipe out again.
    copy->ResetStatus(false);
    copy->SetStatus_Changed(true);
    copy->SetProperties_Loaded(true);
    copy->SetObjectStatusBit(0, InheritedMark);
    copy->SetUpdateNr(0);
    copy->SetLastUpdate(kDefaultLastUpdate);
    auto fresh = [](TCustomPropertyObject& p) {
        p.SetPropServerInfo(TServerInfo::siNone);
        // Clears the deleted bit and keeps the others: a property deleted in the source is alive
        // in the copy.
        p.SetStatusDef(static_cast<std::uint8_t>(p.StatusDef() & ~(1u << sbDeleted)));
        p.SetStatus_Changed(true);
        p.SetStatus_New(true);
        p.SetUpdateNr(0);
        p.SetLastUpdate(kDefaultLastUpdate);
    };
    if (WithProperties_) {
        if (Src.Props())
            for (int i = 0; i < Src.Props()->Count(); ++i) {
                TPropertyList* props = copy->PreparePropertyList();
                TPropertyObject* p = props->CopyItem(Src.Props()->Get(i));
                if (!p) continue;
                // There are three cases: the source's ID is kept, the property list gives the next
                // free one, or the ID becomes 0. Short properties below keep their IDs in each
                // case.
                if (!PropertyID_Unveraendert_) p->SetID(PropertyAutoID_ ? props->FindNextFreeID(-1) : 0);
                fresh(*p);
            }
        if (Src.ShortProps())
            for (int i = 0; i < Src.ShortProps()->Count(); ++i)
                if (TPropertyObject_Short* p =
                        copy->PreparePropertyListShort()->CopyItem(Src.ShortProps()->Get(i)))
                    fresh(*p);
    }
    if (WithChildLists_ && Src.ChildList() && Src.ChildList()->FCount > 0) {
        // The copy's own ID has to be final by now, because the children take their parent IDs
        // from it.
        TUniversalList* into = copy->PrepareChildList();
        const bool mark = copy->GetObjectStatusBit(0);
        for (int i = 0; i < Src.ChildList()->FCount; ++i)
            into->AddAsNewItem(*Src.ChildList()->FItems[static_cast<std::size_t>(i)], WithProperties_, true,
                               AutoID_, PropertyAutoID_, NameNichtMehrfach_, PropertyID_Unveraendert_,
                               MainTopList, mark);
    }
}

namespace {
template <class List>
void ResetAll(List* L) {
    if (!L) return;
    for (int i = 0; i < L->Count(); ++i) L->Get(i)->ResetStatus(false, false);
}
}  // namespace

TUniversalObject* TUniversalList::AddOrUpdate(const TUniversalObject* Item, bool WithProperties,
                                              bool IsTypObject, bool DoResetStatus) {
    if (!Item) return nullptr;
    // Types are matched by TypID, other objects by ID and ID2 together, and both in this list
    // alone. An equal object further down the tree is not updated; a new one is added here
    // instead.
    const int i = IsTypObject ? -1 : IndexOfID(Item->ID(), Item->ID2());
    TUniversalObject* target =
        IsTypObject ? SearchObjectByTypID(Item->TypID(), true) : (i >= 0 ? Get(i) : nullptr);
    if (target)
        target->Assign(*Item, WithProperties, false, 0);
    else
        target = CopyItem(Item, WithProperties, false, 0);
    if (!target) return nullptr;
    if (WithProperties && DoResetStatus) {
        ResetAll(target->Props());
        ResetAll(target->ShortProps());
        ResetAll(target->Refs());
    }
    if (DoResetStatus) target->ResetStatus(false);
    return target;
}

TUniversalObject* TUniversalList::AddOrUpdate_WithTime(
    const TUniversalObject* Item, bool WithProperties, bool UseLastUpdateTimeProperties,
    bool UseLastUpdateTimeTables, bool IsTypObject, bool& NewObjectCreated, bool& ListObjectChanged,
    bool AssignImageIndex, bool& ImageIndexChanged, bool& OnlySecurityChanged,
    TUniversalObject* SearchedObjectToUpdate, bool TestOnlyLastUpdate) {
    NewObjectCreated = ListObjectChanged = OnlySecurityChanged = false;
    ImageIndexChanged = false;
    if (!Item) return nullptr;
    // A caller that already knows the object passes it in and saves the search; it then need not
    // be in this list.
    TUniversalObject* target = SearchedObjectToUpdate;
    if (!target) {
        if (IsTypObject) {
            target = SearchObjectByTypID(Item->TypID(), true);
        } else {
            const int i = IndexOfID(Item->ID(), Item->ID2());
            target = i >= 0 ? Get(i) : nullptr;
        }
    }
    if (target) {
        // Remembered beforehand because Assign_OnlyNewerData can overwrite it; the comparison
        // afterwards tells whether it really changed.
        const auto image = target->ImageIndex();
        target->Assign_OnlyNewerData(Item, WithProperties, UseLastUpdateTimeProperties,
                                     UseLastUpdateTimeTables, true, false, AssignImageIndex,
                                     ListObjectChanged, TestOnlyLastUpdate, OnlySecurityChanged);
        ImageIndexChanged = target->ImageIndex() != image;
        return target;
    }
    TUniversalObject* copy = CopyItem(Item, WithProperties, false, 0);
    if (!copy) return nullptr;
    auto dropErrors = [](auto* L) {
        if (!L) return;
        // Backwards, since deleting an entry shifts the ones after it and a forward loop would
        // skip the next.
        for (int i = L->Count() - 1; i >= 0; --i) {
            if (L->Get(i)->PropServerInfo() == TServerInfo::siError)
                L->Delete(i);
            else
                L->Get(i)->ResetStatus(false, false);
        }
    };
    dropErrors(copy->Props());
    dropErrors(copy->ShortProps());
    ResetAll(copy->Refs());
    // A new object counts as a change as well; ImageIndexChanged and OnlySecurityChanged stay
    // false for it.
    NewObjectCreated = ListObjectChanged = true;
    copy->ResetStatus(false);
    return copy;
}

void TUniversalList::Update_WithOtherList(TUniversalList* OtherList, bool IsTypList, bool AcceptIDValue_0,
                                          bool AcceptTypIDValue_0, bool SearchParentObject) {
    if (!OtherList || OtherList->FCount == 0) return;
    FListStatus = TUniListStatus::lsUpdating;
    TUniversalList* target = TopList();
    auto refuse = [](const char* Pattern, const std::string& Name) {
        if (UniListSettings().ShowUserMessages)
            ShowUniListMessage(FormatText(Pattern, {Name}), mtError, mbOK);
    };
    // Flattens the other list with its child lists, parents before children. That order matters
    // below: a new parent is already in place when its child looks for it.
    OtherList->InitializeSearchNext(TSearchTyp::stAll, TOrderKind::orNormal);
    while (TUniversalObject* o = OtherList->GetNextObject()) {
        if (IsTypList) {
            if (o->TypID() != 0 || AcceptTypIDValue_0)
                target->AddOrUpdate(o, true, true, true);
            else
                refuse("Typ >%S< wird nicht übernommen, da TypID=0! (Keine eindeutige Zuordnung möglich)",
                       o->Name());
            continue;
        }
        if (o->ID() == 0 && !AcceptIDValue_0) {
            refuse("Objekt >%S< wird nicht übernommen, da ID=0! (Keine eindeutige Zuordnung möglich)",
                   o->Name());
            continue;
        }
        if (o->TypID() == 0 && !AcceptTypIDValue_0) {
            refuse("Objekt >%S< wird nicht übernommen, da TypID=0! (Keine eindeutige Zuordnung möglich)",
                   o->Name());
            continue;
        }
        // Without SearchParentObject everything lands in this list, whatever its depth before.
        // With it the parent is looked up in the whole tree; a ParentID of 0 or one not found puts
        // the object into the top list.
        TUniversalList* into = this;
        if (SearchParentObject) {
            TUniversalObject* parent =
                o->ParentID() != 0 ? target->SearchObjectByID(o->ParentID(), o->ParentID2(), false) : nullptr;
            into = parent ? parent->PrepareChildList() : target;
        }
        into->AddOrUpdate(o, true, false, true);
    }
    OtherList->DeInitializeSearchNext();
    FListStatus = TUniListStatus::lsReady;
}

void TUniversalList::UpdateImageIndex_WithTypList(const TUniversalList* TypList_, bool OnlyOneLevel) {
    if (!TypList_) return;
    SearchTree(OnlyOneLevel, [&](const TUniversalObject& c) {
        auto& o = const_cast<TUniversalObject&>(c);
        const TUniversalObject* typ = TypList_->SearchObjectByTypID(o.TypID(), false);
        // A TypID missing from the type list sets both indexes to 0 instead of leaving the old
        // ones.
        o.SetImageIndex(typ ? typ->ImageIndex() : 0);
        o.SetSelectedIndex(typ ? typ->SelectedIndex() : 0);
        return false;
    });
}

// ---- counting and dates ---------------------------------------------------------------------

int TUniversalList::CountOfAllObjects() const {
    int n = 0;
    ForEachInTree([&](const TUniversalObject&) { ++n; });
    return n;
}

TUniversalList::TStatusCounts TUniversalList::CountOfAllObjectStatus(bool IsTypList) const {
    TStatusCounts c;
    auto walk = [&](auto& self, const TUniversalList& L, bool AncestorDeleted) -> void {
        for (int i = 0; i < L.FCount; ++i) {
            const TUniversalObject& o = *L.FItems[static_cast<std::size_t>(i)];
            ++c.Objects;
            // A negative ID, or TypID in a type list, marks what is new. The searches for free
            // numbers fit this: on an empty tree they start at -2 and go down.
            const bool isNew = (IsTypList ? o.TypID() : o.ID()) < 0;
            c.StatusNew += isNew;
            c.StatusChanged += o.Status_Changed();
            c.StatusDeleted += o.Status_Deleted();
            // The Status counters overlap, while the Only counters take an object at most once. A
            // deleted parent with a new child gives StatusDeleted 1 and StatusNew 1, but
            // OnlyStatusDeleted 1 and OnlyDeletedChild 1. An object both new and deleted goes to
            // OnlyStatusDeleted.
            if (AncestorDeleted)
                ++c.OnlyDeletedChild;
            else if (isNew && !o.Status_Deleted())
                ++c.OnlyStatusNew;
            else if (o.Status_Changed() && !isNew && !o.Status_Deleted())
                ++c.OnlyChanged;
            else if (o.Status_Deleted())
                ++c.OnlyStatusDeleted;
            if (o.ChildList()) self(self, *o.ChildList(), AncestorDeleted || o.Status_Deleted());
        }
    };
    // Objects above this list are not looked at: even below a deleted parent the walk starts as
    // not deleted.
    walk(walk, *this, false);
    return c;
}

double TUniversalList::MaxItemDate(bool TestOnlyObjects, bool OnlyOneLevel) const {
    double m = 0.0;
    SearchTree(OnlyOneLevel, [&](const TUniversalObject& o) {
        m = std::max(m, o.LastUpdate());
        if (!TestOnlyObjects) {
            if (o.Props()) m = std::max(m, o.Props()->MaxItemDate());
            if (o.ShortProps()) m = std::max(m, o.ShortProps()->MaxItemDate());
        }
        return false;
    });
    return m;
}

double TUniversalList::MaxItemDateByParent(std::int32_t ParentID_) const {
    double m = 0.0;
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.ParentID() == ParentID_) m = std::max(m, o.LastUpdate());
    });
    return m;
}

// ---- change processing ----------------------------------------------------------------------

bool TUniversalList::HasListChanges(TSearchTyp SearchTyp, bool TestChildLists) const {
    // Each object is tested for itself before its child list, and the first change ends the walk,
    // where CalcListWithChanges goes through all objects to count them.
    for (int i = 0; i < FCount; ++i) {
        const TUniversalObject& o = *FItems[static_cast<std::size_t>(i)];
        if (o.HasObjectChanges(SearchTyp, false, false)) return true;
        if (TestChildLists && o.ChildList() && o.ChildList()->HasListChanges(SearchTyp, true)) return true;
    }
    return false;
}

bool TUniversalList::HasListServerInfo(TServerInfos Infos, bool TestChildLists) const {
    for (int i = 0; i < FCount; ++i) {
        const TUniversalObject& o = *FItems[static_cast<std::size_t>(i)];
        if (o.HasObjectServerInfo(Infos, false, false)) return true;
        if (TestChildLists && o.ChildList() && o.ChildList()->HasListServerInfo(Infos, true)) return true;
    }
    return false;
}

int TUniversalList::CalcListWithChanges(TSearchTyp SearchTyp) const {
    int n = 0;
    ForEachInTree([&](const TUniversalObject& o) { n += o.HasObjectChanges(SearchTyp, false, false); });
    return n;
}

// Begins a walk and throws away one still running. Every object goes into the snapshot; whether it
// has changes is tested when GetNextObject reaches it, so marks altered in between count.
void TUniversalList::InitializeSearchNext(TSearchTyp SearchTyp, TOrderKind SearchOrderKind_) {
    FGet_UniListSearchTyp = SearchTyp;
    FGet_UniListSearchArray.clear();
    ForEachInTree([&](const TUniversalObject& o) {
        FGet_UniListSearchArray.push_back(const_cast<TUniversalObject*>(&o));
    });
    FGet_UniListLastIndex = -1;
    FSearchNextKind = SearchOrderKind_ == TOrderKind::orDeletedLast ? 1 : 0;
}

// FSearchNextKind steers the passes: 0 takes all in order, 1 leaves out the deleted ones, 2 takes
// just these. With B deleted, A B C comes as A, C, B. After the last object the snapshot is
// released, so further calls return null again.
TUniversalObject* TUniversalList::GetNextObject() {
    for (;;) {
        const int n = static_cast<int>(FGet_UniListSearchArray.size());
        while (++FGet_UniListLastIndex < n) {
            TUniversalObject* o = FGet_UniListSearchArray[static_cast<std::size_t>(FGet_UniListLastIndex)];
            if (FSearchNextKind == 1 && o->Status_Deleted()) continue;
            if (FSearchNextKind == 2 && !o->Status_Deleted()) continue;
            if (o->HasObjectChanges(FGet_UniListSearchTyp, false, false)) return o;
        }
        if (FSearchNextKind == 1) {  // the deleted ones follow in a second pass
            FSearchNextKind = 2;
            FGet_UniListLastIndex = -1;
            continue;
        }
        DeInitializeSearchNext();
        FSearchNextKind = 0;
        return nullptr;
    }
}

void TUniversalList::SkipChildObjects() {
    const int n = static_cast<int>(FGet_UniListSearchArray.size());
    if (FGet_UniListLastIndex < 0 || FGet_UniListLastIndex >= n) return;
    // Relies on children following their parent in the snapshot. With ID 5 current and 6 (parent
    // 5), 7 (parent 6) and 8 (parent 0) behind it, 6 and 7 are passed over and GetNextObject goes
    // on with 8.
    std::vector<std::int32_t> ids{
        FGet_UniListSearchArray[static_cast<std::size_t>(FGet_UniListLastIndex)]->ID()};
    while (FGet_UniListLastIndex + 1 < n) {
        const TUniversalObject* next =
            FGet_UniListSearchArray[static_cast<std::size_t>(FGet_UniListLastIndex + 1)];
        if (std::find(ids.begin(), ids.end(), next->ParentID()) == ids.end()) break;
        ids.push_back(next->ID());
        ++FGet_UniListLastIndex;
    }
}

void TUniversalList::DeInitializeSearchNext() {
    FGet_UniListSearchArray.clear();
    FGet_UniListSearchArray.shrink_to_fit();
    FGet_UniListLastIndex = -1;
}

bool TUniversalList::GetParentOfParent_ObjectList(TUniversalObject* StartObject_, TUniversalList* Destination,
                                                  bool StartAtTopList) {
    if (!StartObject_ || !Destination) return false;
    // The destination may still hold borrowed objects from an earlier call, and Clear would
    // destroy them in the tree they belong to. Objects it owns would be let go without being
    // destroyed, so pass a list kept for this purpose.
    Destination->ClearListOnly();
    std::vector<TUniversalObject*> ancestors;
    for (TUniversalList* l = StartObject_->ParentList(); l && l->ParentObject();
         l = l->ParentObject()->ParentList())
        ancestors.push_back(l->ParentObject());
    // For C below B below A the order is B, A, and after the reversal A, B. The start object
    // itself is not in the result.
    if (StartAtTopList) std::reverse(ancestors.begin(), ancestors.end());
    for (TUniversalObject* a : ancestors) {  // held, not owned: the caller empties with ClearListOnly
        // Written into the slot directly and not through Add, which would overwrite the cached
        // index and enter the IDs in the destination's fold.
        Destination->Grow();
        Destination->FItems[static_cast<std::size_t>(Destination->FCount++)].reset(a);
    }
    return true;
}

void TUniversalList::EnumItems(const TUniEnumProc& Proc, bool WithChilds, bool WithProps,
                               std::string& UniTxt) {
    // The objects' calls come between a start and an end call, also for an empty list. UniTxt is
    // one string passed by reference through them all, so Proc can build a text in it.
    Proc(TUniDataDef::udd_UniList_Start, this, nullptr, nullptr, nullptr, nullptr, UniTxt);
    for (int i = 0; i < FCount; ++i)
        FItems[static_cast<std::size_t>(i)]->EnumItem(Proc, WithChilds, WithProps, UniTxt);
    Proc(TUniDataDef::udd_UniList_End, this, nullptr, nullptr, nullptr, nullptr, UniTxt);
}

void TUniversalList::CopyMatchingObject(const TUniversalObject& O, TUniversalList& ResultList,
                                        int& ResultCount, std::uint16_t ObjectArt, std::int32_t ZuordnungTyp,
                                        bool AlwaysTypID) const {
    TUniversalObject* copy = ResultList.CopyItem(&O, false, false, 0);
    if (!copy) return;
    copy->SetSelectedIndex(ObjectArt);
    copy->SetStatus_Archiv(false);
    copy->SetStatus_X(false);
    // The name search passes AlwaysTypID false and gets ZuordnungTyp for an ObjectArt of 7 alone;
    // the reference search passes true and gets it for any value but 0. Otherwise the copy keeps
    // the TypID of its source.
    if (AlwaysTypID ? ObjectArt != 0 : ObjectArt == 7) copy->SetTypID(ZuordnungTyp);
    ++ResultCount;
}

namespace {
// The archive rule of the searches: (search bit 5 and not the object's bit 0) or (the object's
// bit 0 and search bit 6).
bool QualifiesByArchive(const TUniversalObject& SearchObject, const TUniversalObject& O) {
    // With neither search bit set nothing qualifies, and with both set every object does.
    const bool archived = O.GetObjectStatusBit(0);
    return (SearchObject.GetObjectStatusBit(5) && !archived) ||
           (archived && SearchObject.GetObjectStatusBit(6));
}
}  // namespace

bool TUniversalList::SearchNameEx(const TUniversalObject& SearchObject, TUniversalList& ResultList,
                                  int& ResultCount, std::uint16_t ObjectArtAsSelectedIndex,
                                  std::int32_t ObjectZuordnungTyp) const {
    const std::int32_t options = SearchObject.ObjectStatus_AsInteger();
    // With bit 1 set the pattern is taken as written. Without it the pattern is lowered once here,
    // and MatchesNamePattern receives the options to treat the names accordingly.
    const std::string pattern =
        GetStatusBit_Integer(options, 1) ? SearchObject.Name() : LowerLocale(SearchObject.Name());
    bool any = false;
    // ResultList must lie outside this tree: the loop runs to the current FCount, so copies
    // appended here would be visited as well.
    ForEachInTree([&](const TUniversalObject& o) {
        if (!QualifiesByArchive(SearchObject, o) || !MatchesNamePattern(options, o.Name(), pattern)) return;
        CopyMatchingObject(o, ResultList, ResultCount, ObjectArtAsSelectedIndex, ObjectZuordnungTyp, false);
        any = true;
    });
    return any;
}

bool TUniversalList::SearchRefEx(const TUniversalObject& SearchObject, TUniversalList& ResultList,
                                 int& ResultCount, std::uint16_t ObjectArtAsSelectedIndex,
                                 std::int32_t ObjectZuordnungTyp) const {
    const bool negate = SearchObject.GetObjectStatusBit(8);
    bool any = false;
    ForEachInTree([&](const TUniversalObject& o) {
        if (!QualifiesByArchive(SearchObject, o) ||
            !MatchesRefPattern(SearchObject.Refs(), SearchObject.Props(), o.Refs(), negate))
            return;
        CopyMatchingObject(o, ResultList, ResultCount, ObjectArtAsSelectedIndex, ObjectZuordnungTyp, true);
        any = true;
    });
    return any;
}

bool TUniversalList::SearchPropNameEx(const TUniversalObject& SearchObject, TUniversalList& ResultList,
                                      int& ResultCount, std::uint16_t ObjectArtAsSelectedIndex,
                                      bool SearchInTableCols) const {
    bool any = false;
    ForEachInTree([&](const TUniversalObject& o) {
        if (o.Props() && o.Props()->SearchPropNameEx(SearchObject, ResultList, ResultCount,
                                                     ObjectArtAsSelectedIndex, nullptr, SearchInTableCols))
            any = true;
    });
    return any;
}

}  // namespace pzw
