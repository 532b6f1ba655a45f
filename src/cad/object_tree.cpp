/*
 * Implements the drawing's object tree, in which a node may own a child list, an entity list or
 * both, and a list owns its nodes. Work on the tree alternates between the two types: a list loops
 * over its nodes, and a node hands the call on to its child list. The way up runs through the
 * node's parent list to that list's parent object, so status marks, paths and the document are
 * found from there. Changes to the structure are reported to the document, and its three current
 * pointers are cleared before a node they refer to is freed. Drawing, extents, DXF exchange, usage
 * checks and rectangle picking all use this same descent.
 */
#include "cad/object_tree.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <unordered_set>

#include "cad/cad_exchange.h"
#include "cad/choose.h"
#include "cad/document.h"
#include "cad/dxf_reader.h"
#include "cad/entity.h"

namespace pzw {

// ---- node ----

TUniversalCADObject::TUniversalCADObject(int aID, std::uint8_t aTypID, int aParentID,
                                         const std::string& aName, TUniversalCADList* aParentList)
    : FName(aName), FID(aID), FParentID(aParentID), FTypID(aTypID), FParentList(aParentList) {}

TUniversalCADObject::~TUniversalCADObject() = default;

// Marks the node changed even when the name stays the same; SetVisible is the setter that compares
// first.
void TUniversalCADObject::SetName(const std::string& v) {
    FName = v;
    SetStatus_Changed(true);
}

// The document is told as well, which the other setters here do not do. Children keep the old
// number in their FParentID; FindAndReplace_ParentID is the method that rewrites it.
void TUniversalCADObject::SetID(int v) {
    FID = v;
    if (TCAD_Document* doc = GetCADDocument()) doc->TreeChanged();
    SetStatus_Changed(true);
}

// Changes the stored number only. The place in the tree is decided by FParentList, so this moves
// nothing.
void TUniversalCADObject::SetParentID(int v) {
    FParentID = v;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetTypID(std::uint8_t v) {
    FTypID = v;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    SetStatus_Changed(true);
}

void TUniversalCADObject::SetCustomName(const std::string& v) {
    FCustomName = v;
    SetStatus_Changed(true);
}

// Setting the mark also sets bit 8 on each ancestor, so a changed construction marks its group and
// its floor. Clearing touches this node alone, and the ancestors keep their marks.
void TUniversalCADObject::SetStatus_Changed(bool v) {
    SetStatusBit(8, v);
    if (!v) return;
    for (TUniversalCADObject* p = ParentObject(); p; p = p->ParentObject()) p->SetStatusBit(8, true);
}

// Only a mark: the node stays in its list and keeps its contents, while Render and PunktFang pass
// it over. The changed bit is not set here.
void TUniversalCADObject::SetStatus_Deleted(bool v) {
    SetStatusBit(16, v);
}

void TUniversalCADObject::SetStatus_StandardObject(bool v) {
    SetStatusBit(128, v);
    SetStatus_Changed(true);
}

// Clears bits 8 and 16 of this node only. The standard mark, bit 128, survives, and so do the
// marks of parents and children.
void TUniversalCADObject::ResetStatus() {
    SetStatusBit(8, false);
    SetStatusBit(16, false);
}

// Null for a node without a list and for a node in a list that has no parent object, which is how
// the upward loops in this code end.
TUniversalCADObject* TUniversalCADObject::ParentObject() const {
    return FParentList ? FParentList->ParentObject() : nullptr;
}

// The walk starts at the node itself, so its own flag counts as well as those of its ancestors.
bool TUniversalCADObject::Parentsvisible() const {
    for (const TUniversalCADObject* n = this; n; n = n->ParentObject())
        if (!n->FVisible) return false;
    return true;
}

bool TUniversalCADObject::ShellFangWithParents() const {
    for (const TUniversalCADObject* n = this; n; n = n->ParentObject())
        if (!n->FShellFang) return false;
    return true;
}

bool TUniversalCADObject::HasObjectChilds() const {
    return FChildList && FChildList->Count() > 0;
}

// With aOnlyOneLevel only the node's own list counts. Otherwise the search goes down the subtree
// and ends at the first node that holds an entity.
bool TUniversalCADObject::HasObjectEntities(bool aOnlyOneLevel) const {
    if (FEntities && FEntities->Count() > 0) return true;
    if (aOnlyOneLevel || !FChildList) return false;
    for (int i = 0; i < FChildList->Count(); ++i)
        if (FChildList->Get(i).HasObjectEntities(false)) return true;
    return false;
}

// Returns the node itself when it has no parent, so the result is never null.
TUniversalCADObject* TUniversalCADObject::TopObject() {
    TUniversalCADObject* n = this;
    while (TUniversalCADObject* p = n->ParentObject()) n = p;
    return n;
}

TCAD_Document* TUniversalCADObject::GetCADDocument() const {
    return FParentList ? FParentList->CADDocument() : nullptr;
}

// Builds the path from the inside out. For floor A, group B and construction C with the delimiter
// "/", the result grows from "C" to "B/C" to "A/B/C".
std::string TUniversalCADObject::NameWithParent(const std::string& aDelimiter) const {
    std::string result = FName;
    for (const TUniversalCADObject* p = ParentObject(); p; p = p->ParentObject())
        result = p->FName + aDelimiter + result;
    return result;
}

// Creates the list on first use and returns the same one afterwards. The document is taken from
// the parent list at that moment, so a node outside a list gets a child list without a document.
TUniversalCADList& TUniversalCADObject::PrepareChildList() {
    if (!FChildList) FChildList = std::make_unique<TUniversalCADList>(this, GetCADDocument());
    return *FChildList;
}

// The new list is told its owner right away, so the link from the entities back to the node exists
// before the first entity is added.
TCAD_EntityList& TUniversalCADObject::PrepareEntityList() {
    if (!FEntities) {
        FEntities = std::make_unique<TCAD_EntityList>(GetCADDocument(), eltStandard);
        FEntities->SetParentObject(this);
    }
    return *FEntities;
}

// Floors and groups hold children, constructions hold entities, and other types get neither.
// Calling it again changes nothing, since the lists are created only when missing; NewFloor and
// NewGroup rely on this.
void TUniversalCADObject::Initialize_Standard() {
    if (FTypID == kTypFloor || FTypID == kTypGroup)
        PrepareChildList();
    else if (FTypID == kTypConstruction)
        PrepareEntityList();
}

// Copies the fields directly, without the setters, so no changed mark goes up to the parents and
// the status flags are those of the source. The ID and parent ID are copied too: the node then
// carries the same ID as its source until the caller sets another. FCustomName and FShellFang keep
// their own values.
void TUniversalCADObject::Assign(const TUniversalCADObject& Source, bool aAssignEntities,
                                 bool aAssignChildList) {
    FName = Source.FName;
    FID = Source.FID;
    FParentID = Source.FParentID;
    FTypID = Source.FTypID;
    FCanMove = Source.FCanMove;
    FVisible = Source.FVisible;
    FStatusDef = Source.FStatusDef;
    FCustomStatus = Source.FCustomStatus;
    // CopyItem and the child loop below create nodes under the placeholder ID -88, which the
    // document may already have been told. This call comes after FID has its final value.
    if (TCAD_Document* doc = GetCADDocument()) doc->TreeChanged();
    if (aAssignEntities) {
        // The old entities go even when the source has none, so the result matches the source
        // instead of mixing both. The emptied list itself is kept.
        if (FEntities) FEntities->Clear();
        if (Source.FEntities && Source.FEntities->Count() > 0) PrepareEntityList().assign(*Source.FEntities);
    }
    if (aAssignChildList) {
        if (FChildList) FChildList->Clear();
        if (Source.HasObjectChilds()) {
            TUniversalCADList& children = PrepareChildList();
            for (int i = 0; i < Source.FChildList->Count(); ++i) {
                // The ID, type and name given here are placeholders; the Assign that follows
                // overwrites all three.
                TUniversalCADObject& node = children.NewItem(-88, 88, "Assign_Name");
                node.Assign(Source.FChildList->Get(i), true, true);
                if (node.FChildList) node.FChildList->SetParentObject(&node);
            }
        }
    }
}

// Runs through the whole subtree regardless of visibility or the deleted mark.
void TUniversalCADObject::NotifyEntityLists() {
    if (FEntities) FEntities->EntitiesChanged();
    if (FChildList) FChildList->NotifyEntityLists();
}

// An invisible or deleted node hides its whole subtree, because the children are reached only
// through this call.
void TUniversalCADObject::Render(TRenderContextInfo& rci, TParentDrawStates aStates) {
    if (!FVisible || Status_Deleted()) return;
    if (FEntities && FEntities->Count() > 0) {
        TSelectDrawStyle style = sdLayer;
        if (const TCAD_Document* doc = GetCADDocument()) {
            auto contains = [&](const std::vector<int>& l) {
                return std::find(l.begin(), l.end(), FID) != l.end();
            };
            // A selection anywhere in the document switches highlighting off. With construction 5
            // selected and 7 highlighted, node 5 is drawn as selected and node 7 in its layer
            // style; 7 shows its highlight only once the selection is empty.
            if (!doc->SelectedConstructions.empty())
                style = contains(doc->SelectedConstructions) ? sdSelected : sdLayer;
            else
                style = contains(doc->HighlightedConstructions) ? sdHighlighted : sdLayer;
        }
        FEntities->Render_Primitives(rci, style, aStates);
        // A node with entities ends here, so its child list is not drawn. Children are rendered
        // only for nodes whose entity list is missing or empty.
        return;
    }
    if (FChildList) FChildList->Render(rci, aStates);
}

// With the flag off, invisible nodes count too; a node marked deleted is left out either way.
void TUniversalCADObject::UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool aOnlyVisibleConstructions) const {
    if (Status_Deleted() || (aOnlyVisibleConstructions && !FVisible)) return;
    if (FEntities) FEntities->max_min_extents(emax, emin);
    if (FChildList) FChildList->UpdateLimits(emax, emin, aOnlyVisibleConstructions);
}

// The children are written before the node's own entities. Without aKeepStructure all entities go
// straight into model space and the tree is lost; with it, each node that has entities gets its
// own block.
void TUniversalCADObject::SaveToDXF(ICadExchangeDocument& aDocument, bool aKeepStructure) {
    if (FChildList) FChildList->SaveToDXF(aDocument, aKeepStructure);
    if (!FEntities || FEntities->Count() == 0) return;
    if (!aKeepStructure) {
        FEntities->SaveToDXF(aDocument.ModelSpace());
        return;
    }
    // One block per construction and one reference to it.
    const TCadPoint origin{0, 0, 0};
    // The ID in the name keeps nodes of equal name apart: "Wall" with ID 12 becomes "Wall_12" and
    // "Wall" with ID 15 becomes "Wall_15". The block's base point equals the insertion point used
    // below, so the reference shifts nothing.
    ICadExchangeBlock& block = aDocument.Blocks().Add(origin, FName + "_" + std::to_string(FID));
    FEntities->SaveToDXF(block);
    // The name is read back from the block, so the reference uses what the document reports and
    // not the string that was passed in.
    const std::string name = block.Name();
    aDocument.ModelSpace().AddMInsertBlock(origin, name, 1, 1, 1, 0, 1, 1, 0, 0, "");
}

// Needs an entity list, which Initialize_Standard creates for constructions; any other node
// without one throws. The entity list is not cleared first.
void TUniversalCADObject::LoadFromDXF(ICadExchangeApplication& aHost) {
    if (!FEntities) throw TCadExchangeError("the node " + FName + " holds no entities");
    ICadExchangeBlock& model = aHost.ActiveDocument().ModelSpace();
    const int count = model.Count();
    for (int i = 0; i < count; ++i) AppendExchangeObject(model.Item(i), *FEntities);
}

// ---- list ----

void TUniversalCADList::LoadFromDXF(ICadExchangeApplication& aHost) {
    // Follows the first entry on three levels: first floor, first group, first construction. It
    // therefore has to be called on the list of floors; a missing step leaves a null that ends in
    // the exception below.
    TUniversalCADList* groups = Count() > 0 ? Get(0).ChildList() : nullptr;
    TUniversalCADList* constructions = groups && groups->Count() > 0 ? groups->Get(0).ChildList() : nullptr;
    if (!constructions || constructions->Count() == 0)
        throw TCadExchangeError("the drawing has no construction to read into");
    constructions->Get(0).LoadFromDXF(aHost);
}

// The body runs while the nodes still exist, so their subtrees can be searched for the document's
// current pointers. The document must still be alive at this point, or the list must have none.
TUniversalCADList::~TUniversalCADList() {
    for (const auto& n : FItems) ForgetCurrent(*n);
}

// Compares addresses for the node and everything below it, since freeing a node frees its subtree.
// A matching pointer becomes null; no other node is chosen in its place.
void TUniversalCADList::ForgetCurrent(const TUniversalCADObject& aNode) const {
    if (!FCADDocument) return;
    auto forget = [this](const TUniversalCADObject& n) {
        if (FCADDocument->CurrentFloor == &n) FCADDocument->CurrentFloor = nullptr;
        if (FCADDocument->CurrentGroup == &n) FCADDocument->CurrentGroup = nullptr;
        if (FCADDocument->CurrentConstruction == &n) FCADDocument->CurrentConstruction = nullptr;
    };
    forget(aNode);
    if (aNode.ChildList()) aNode.ChildList()->ForEachNode(forget);
}

void TUniversalCADList::TreeChanged() const {
    if (FCADDocument) FCADDocument->TreeChanged();
}

// Throws for an index outside the list. Delete, Exchange, Move and Put call it first as their
// range check, before anything is changed.
TUniversalCADObject& TUniversalCADList::Get(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("list index out of bounds");
    return *FItems[static_cast<std::size_t>(aIndex)];
}

// The current pointers are cleared first, because the comparison needs the nodes alive.
void TUniversalCADList::Clear() {
    for (const auto& n : FItems) ForgetCurrent(*n);
    FItems.clear();
    TreeChanged();
}

// Ownership passes to the caller. The nodes live on, so the current pointers are left as they are,
// and each node still refers to this list as its parent list.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::ClearListOnly() {
    auto nodes = std::move(FItems);
    FItems.clear();
    TreeChanged();
    return nodes;
}

// Does not touch the node's parent list or parent ID; AddWithParent does that. The node must not
// be null, since the loops over the list dereference each entry.
int TUniversalCADList::Add(std::unique_ptr<TUniversalCADObject> aItem) {
    FItems.push_back(std::move(aItem));
    TreeChanged();
    return Count() - 1;
}

int TUniversalCADList::AddWithParent(std::unique_ptr<TUniversalCADObject> aItem) {
    // Taken before the move, after which aItem is empty.
    TUniversalCADObject& node = *aItem;
    const int index = Add(std::move(aItem));
    // The parent list must be set before the parent ID: SetParentID marks the node changed, and
    // that mark climbs through FParentList. In the other order it would reach the former
    // ancestors.
    node.SetParentList(this);
    node.SetParentID(GetParentID());
    return index;
}

// The reference stays valid when the list grows, because the vector holds pointers to the nodes
// and not the nodes themselves. It ends when the node is deleted.
TUniversalCADObject& TUniversalCADList::NewItem(int aID, std::uint8_t aTypID, const std::string& aName) {
    FItems.push_back(std::make_unique<TUniversalCADObject>(aID, aTypID, GetParentID(), aName, this));
    if (FCADDocument) {
        // Only a tree rooted in the document's own Floors reports the single new ID. A list in a
        // separate tree that shares the document reports a general change.
        if (&TopList() == &FCADDocument->Floors)
            FCADDocument->TreeNodeAdded(aID);
        else
            FCADDocument->TreeChanged();
    }
    return *FItems.back();
}

namespace {
// Throws before a node is created. NewFloor, NewGroup and NewConstruction depend on this when they
// use FCADDocument afterwards without a check.
int NextID(TCAD_Document* aDocument) {
    if (!aDocument) throw std::logic_error("a tree node needs a document for its ID");
    return aDocument->FindNextFreeID();
}
}  // namespace

// One call builds three nodes: the floor, a group "Standard" in it and a construction "Standard"
// in that group. The IDs are drawn in this order, and all three current pointers of the document
// end on the new nodes.
TUniversalCADObject& TUniversalCADList::NewFloor(const std::string& aName) {
    TUniversalCADObject& floor = NewItem(NextID(FCADDocument), kTypFloor, aName);
    floor.Initialize_Standard();
    FCADDocument->CurrentFloor = &floor;
    TUniversalCADObject& group = floor.ChildList()->NewGroup("Standard");
    group.Initialize_Standard();
    group.SetStatus_StandardObject(true);
    return floor;
}

TUniversalCADObject& TUniversalCADList::NewGroup(const std::string& aName) {
    TUniversalCADObject& group = NewItem(NextID(FCADDocument), kTypGroup, aName);
    group.Initialize_Standard();
    // The count already includes the new group, so 1 means it is the first in this list.
    if (Count() == 1) group.SetStatus_StandardObject(true);
    TUniversalCADObject& construction = group.ChildList()->NewConstruction("Standard");
    construction.Initialize_Standard();
    construction.SetStatus_StandardObject(true);
    FCADDocument->CurrentGroup = &group;
    return group;
}

// Makes the new construction the current one, also when it is called from NewGroup. The first
// construction of a list becomes its standard object.
TUniversalCADObject& TUniversalCADList::NewConstruction(const std::string& aName) {
    TUniversalCADObject& construction = NewItem(NextID(FCADDocument), kTypConstruction, aName);
    construction.Initialize_Standard();
    if (Count() == 1) construction.SetStatus_StandardObject(true);
    FCADDocument->CurrentConstruction = &construction;
    return construction;
}

// A type other than the three creates nothing. Only the outermost new node gets the direct mark;
// the nodes created inside it were marked by NewFloor and NewGroup.
void TUniversalCADList::Initialize_Standard(std::uint8_t aTypID) {
    TUniversalCADObject* node = nullptr;
    if (aTypID == kTypFloor)
        node = &NewFloor("Standard");
    else if (aTypID == kTypGroup)
        node = &NewGroup("Standard");
    else if (aTypID == kTypConstruction)
        node = &NewConstruction("Standard");
    if (node) node->MarkStandardDirectly();
}

// The copy is appended to this list but carries the ID and parent ID of aItem, so a caller that
// needs a unique ID has to set one. Without aCopyChildLists the copy has no children.
TUniversalCADObject& TUniversalCADList::CopyItem(const TUniversalCADObject& aItem, bool aCopyEntities,
                                                 bool aCopyBlocks, bool aCopyChildLists) {
    (void)aCopyBlocks;
    TUniversalCADObject& copy = NewItem(-88, 88, "");
    copy.Assign(aItem, aCopyEntities, aCopyChildLists);
    return copy;
}

// An index equal to the count appends. On false the node is freed, because aItem was passed by
// value. The parent list is not set here.
bool TUniversalCADList::Insert(int aIndex, std::unique_ptr<TUniversalCADObject> aItem) {
    if (aIndex < 0 || aIndex > Count()) return false;
    FItems.insert(FItems.begin() + aIndex, std::move(aItem));
    TreeChanged();
    return true;
}

// Returns the removed nodes to the caller, who then owns them; with aDoFree they are freed here
// and the result is empty.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::Delete(int aIndex, bool aDoFree,
                                                                            bool aOnlyOneLevel) {
    Get(aIndex);
    std::vector<std::unique_ptr<TUniversalCADObject>> removed;
    removed.push_back(std::move(FItems[static_cast<std::size_t>(aIndex)]));
    FItems.erase(FItems.begin() + aIndex);
    TreeChanged();
    if (!aOnlyOneLevel)
        for (auto& n : FItems)
            if (n->ChildList()) {
                auto more = n->ChildList()->Delete(aIndex, aDoFree, aOnlyOneLevel);
                std::move(more.begin(), more.end(), std::back_inserter(removed));
            }
    if (aDoFree) {
        // Needed only when the nodes are freed. Nodes handed back to the caller stay alive, so
        // current pointers to them remain valid.
        for (const auto& n : removed) ForgetCurrent(*n);
        removed.clear();
    }
    return removed;
}

// Finds by ID and not by address, so aItem need not be in this list. Each list loses at most its
// first match.
std::vector<std::unique_ptr<TUniversalCADObject>> TUniversalCADList::Remove(const TUniversalCADObject& aItem,
                                                                            bool aDoFree,
                                                                            bool aOnlyOneLevel) {
    const int id = aItem.ID();  // aItem may be freed below
    std::vector<std::unique_ptr<TUniversalCADObject>> removed;
    const int index = IndexOfID(id);
    if (index >= 0) {
        removed.push_back(std::move(FItems[static_cast<std::size_t>(index)]));
        FItems.erase(FItems.begin() + index);
        TreeChanged();
    }
    // The node just removed is no longer in FItems, so its own subtree is not searched and leaves
    // the tree whole.
    if (!aOnlyOneLevel) {
        // Carries nothing but the ID for the calls below, so that none of them reads aItem after
        // it has been freed.
        const TUniversalCADObject probe(id, 0, 0, "", nullptr);
        for (auto& n : FItems)
            if (n->ChildList()) {
                auto more = n->ChildList()->Remove(probe, aDoFree, aOnlyOneLevel);
                std::move(more.begin(), more.end(), std::back_inserter(removed));
            }
    }
    if (aDoFree) {
        for (const auto& n : removed) ForgetCurrent(*n);
        removed.clear();
    }
    return removed;
}

// Both indexes are checked before the swap, so a bad one throws with the order unchanged.
void TUniversalCADList::Exchange(int aIndex1, int aIndex2) {
    Get(aIndex1);
    Get(aIndex2);
    std::swap(FItems[static_cast<std::size_t>(aIndex1)], FItems[static_cast<std::size_t>(aIndex2)]);
}

// aNewIndex is the position the node ends up at, counted after its removal. With A B C D, Move(0,
// 2) leaves B C D and inserts at 2, giving B C A D. The last index stays valid, as it then equals
// the shortened count and appends.
void TUniversalCADList::Move(int aCurIndex, int aNewIndex) {
    Get(aCurIndex);
    Get(aNewIndex);
    auto node = std::move(FItems[static_cast<std::size_t>(aCurIndex)]);
    FItems.erase(FItems.begin() + aCurIndex);
    FItems.insert(FItems.begin() + aNewIndex, std::move(node));
}

// The assignment frees the old node, so the pointers to it are cleared first. The new node's
// parent list is not set here.
void TUniversalCADList::Put(int aIndex, std::unique_ptr<TUniversalCADObject> aItem) {
    ForgetCurrent(Get(aIndex));
    FItems[static_cast<std::size_t>(aIndex)] = std::move(aItem);
    TreeChanged();
}

// 0 stands for no parent, which is what nodes of a top list get as their parent ID.
int TUniversalCADList::GetParentID() const {
    return FParentObject ? FParentObject->ID() : 0;
}

// Climbs until a parent object is missing or belongs to no list. NewItem compares the result with
// the document's Floors.
TUniversalCADList& TUniversalCADList::TopList() {
    TUniversalCADList* list = this;
    while (list->FParentObject && list->FParentObject->ParentList()) list = list->FParentObject->ParentList();
    return *list;
}

// Derived from the parent's type number, not by counting the steps up: a parent of type 100 gives
// 2. A list without a parent is level 1.
int TUniversalCADList::Level() const {
    return FParentObject ? FParentObject->TypID() - 98 : 1;
}

int TUniversalCADList::CountOfAllObjects() const {
    int n = 0;
    ForEachNode([&](const TUniversalCADObject&) { ++n; });
    return n;
}

int TUniversalCADList::IndexOfName(const std::string& aName) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->Name() == aName) return i;
    return -1;
}

// Looks at this list only, not at child lists, and returns the first match or -1.
int TUniversalCADList::IndexOfID(int aID) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[i]->ID() == aID) return i;
    return -1;
}

// Tests a node before its children and stops at the first hit, so callers may store a result in
// aTest without a later node overwriting it. The searches and the usage checks below are built on
// it.
template <class F>
TUniversalCADObject* TUniversalCADList::FindDepthFirst(F aTest, bool aOnlyOneLevel) const {
    for (const auto& n : FItems) {
        if (aTest(*n)) return n.get();
        if (!aOnlyOneLevel && n->ChildList())
            if (TUniversalCADObject* hit = n->ChildList()->FindDepthFirst(aTest, false)) return hit;
    }
    return nullptr;
}

TUniversalCADObject* TUniversalCADList::SearchObjectByID(int aID, bool aOnlyOneLevel) const {
    return FindDepthFirst([&](const TUniversalCADObject& n) { return n.ID() == aID; }, aOnlyOneLevel);
}

TUniversalCADObject* TUniversalCADList::SearchObjectBySortOrder(int aSortOrder, bool aOnlyOneLevel) const {
    return FindDepthFirst([&](const TUniversalCADObject& n) { return n.SortOrder() == aSortOrder; },
                          aOnlyOneLevel);
}

// A null aList matches the first node that has no entity list.
TUniversalCADObject* TUniversalCADList::SearchObjectByEntityList(const TCAD_EntityList* aList,
                                                                 bool aOnlyOneLevel) const {
    return FindDepthFirst([&](const TUniversalCADObject& n) { return n.Entities() == aList; }, aOnlyOneLevel);
}

// aCheckUppercase set to true means that upper and lower case are treated as equal.
TUniversalCADObject* TUniversalCADList::SearchObjectByName(const std::string& aName, bool aOnlyOneLevel,
                                                           bool aCheckUppercase) const {
    return FindDepthFirst(
        [&](const TUniversalCADObject& n) {
            return aCheckUppercase ? SameTextIgnoringCase(n.Name(), aName) : n.Name() == aName;
        },
        aOnlyOneLevel);
}

// Collects the names first, then tries the name itself and the suffixes 1, 2 and so on. With
// "Wall" and "Wall1" taken, "Wall" becomes "Wall2". An empty name is returned empty.
std::string TUniversalCADList::FindName_AlsEindeutig(const std::string& aName) const {
    if (aName.empty()) return {};
    std::unordered_set<std::string> names;
    ForEachNode([&](const TUniversalCADObject& n) { names.insert(n.Name()); });
    if (!names.count(aName)) return aName;
    // At most one more candidate than there are nodes can be taken.
    for (std::size_t i = 1;; ++i) {
        std::string candidate = aName + std::to_string(i);
        if (!names.count(candidate)) return candidate;
    }
}

// Rewrites the stored numbers without moving nodes. It writes FParentID directly, because
// SetParentID would always set the changed mark and here the caller decides. The result tells
// whether a node matched.
bool TUniversalCADList::FindAndReplace_ParentID(int aOldParentID, int aNewParentID, bool aSetStatusChanged,
                                                bool aStopAfterFirstObject) {
    bool changed = false;
    for (auto& n : FItems) {
        if (n->ParentID() == aOldParentID) {
            n->FParentID = aNewParentID;
            if (aSetStatusChanged) n->SetStatus_Changed(true);
            changed = true;
            if (aStopAfterFirstObject) return true;
        }
        if (n->ChildList() && n->ChildList()->FindAndReplace_ParentID(
                                  aOldParentID, aNewParentID, aSetStatusChanged, aStopAfterFirstObject)) {
            changed = true;
            if (aStopAfterFirstObject) return true;
        }
    }
    return changed;
}

TCAD_Entity* TUniversalCADList::GetEntityByHandle(const std::string& aHandle, bool aOnlyOneLevel) const {
    TCAD_Entity* found = nullptr;
    FindDepthFirst(
        [&](const TUniversalCADObject& n) {
            // Reset at each node, so after a search without a hit the result is null.
            found = n.Entities() ? n.Entities()->GetEntityByHandle(aHandle) : nullptr;
            return found != nullptr;
        },
        aOnlyOneLevel);
    return found;
}

// Nodes without an entity list are passed over. Visibility and the deleted mark are not
// considered, so a layer used only by entities of a node marked deleted still counts as used.
bool TUniversalCADList::AnyEntity(const std::function<bool(const TCAD_Entity&)>& aTest) const {
    return FindDepthFirst(
               [&](const TUniversalCADObject& n) {
                   const TCAD_EntityList* l = n.Entities();
                   for (int i = 0; l && i < l->Count(); ++i)
                       if (aTest(*l->GetItem(i))) return true;
                   return false;
               },
               false) != nullptr;
}

bool TUniversalCADList::IsLayerUsed(int aLayerID) const {
    return AnyEntity([&](const TCAD_Entity& e) { return e.LayerID() == aLayerID; });
}

bool TUniversalCADList::IsLTypeUsed(int aLTypeID) const {
    return AnyEntity([&](const TCAD_Entity& e) { return e.LineTypeID() == aLTypeID; });
}

// Text styles are compared by name, dimension styles below by handle. An entity that has none
// gives null and does not match.
bool TUniversalCADList::IsStyleUsed(const std::string& aStyleName) const {
    return AnyEntity(
        [&](const TCAD_Entity& e) { return e.TextStyleName() && *e.TextStyleName() == aStyleName; });
}

bool TUniversalCADList::IsDimStyleUsed(const std::string& aStyleHandle) const {
    return AnyEntity(
        [&](const TCAD_Entity& e) { return e.DimStyleHandle() && *e.DimStyleHandle() == aStyleHandle; });
}

void TUniversalCADList::NotifyEntityLists() {
    for (auto& n : FItems) n->NotifyEntityLists();
}

// aHandles names the entities to keep; an empty list removes them all.
void TUniversalCADList::DeleteNotUsedEntities(const std::vector<std::string>& aHandles) {
    const std::unordered_set<std::string> keep(aHandles.begin(), aHandles.end());
    for (auto& n : FItems) {
        if (TCAD_EntityList* l = n->Entities()) {
            // Runs backwards so that a removal does not shift the entries still to be checked.
            for (int i = l->Count() - 1; i >= 0; --i)
                if (!keep.count(l->GetItem(i)->Entityhandle())) l->RemoveEntity(l->GetItem(i), true);
            // Set for each node with an entity list, even when nothing was removed from it.
            n->SetStatus_Changed(true);
        }
        if (n->ChildList()) n->ChildList()->DeleteNotUsedEntities(aHandles);
    }
}

// Applies to constructions without entities, except those named "Standard". Child lists are
// handled first, and the loop runs backwards because entries may be erased on the way.
void TUniversalCADList::DeleteEmptyObjects() {
    for (int i = Count() - 1; i >= 0; --i) {
        TUniversalCADObject& n = *FItems[static_cast<std::size_t>(i)];
        if (n.ChildList()) n.ChildList()->DeleteEmptyObjects();
        if (n.TypID() != kTypConstruction || n.HasObjectEntities(false) || n.Name() == "Standard") continue;
        // An empty construction with ID -5 is removed at once, while one with ID 5 stays in the
        // list and is only marked deleted.
        if (n.ID() < 0) {
            ForgetCurrent(n);
            FItems.erase(FItems.begin() + i);
            TreeChanged();
        } else {
            n.SetStatus_Deleted(true);
        }
    }
}

void TUniversalCADList::ClearLTypeELists() {
    for (auto& n : FItems) {
        if (n->Entities()) n->Entities()->ClearAllLtypeELists();
        if (n->ChildList()) n->ChildList()->ClearLTypeELists();
    }
}

void TUniversalCADList::Render(TRenderContextInfo& rci, TParentDrawStates aStates) {
    for (auto& n : FItems) n->Render(rci, aStates);
}

// With the flag set, an invisible node drops out together with its subtree.
void TUniversalCADList::UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool aOnlyVisibleConstructions) const {
    for (const auto& n : FItems) {
        if (aOnlyVisibleConstructions && !n->Visible()) continue;
        if (n->Entities()) n->Entities()->max_min_extents(emax, emin);
        if (n->ChildList()) n->ChildList()->UpdateLimits(emax, emin, aOnlyVisibleConstructions);
    }
}

void TUniversalCADList::SaveToDXF(ICadExchangeDocument& aDocument, bool aKeepStructure) {
    for (auto& n : FItems) n->SaveToDXF(aDocument, aKeepStructure);
}

// ---- picking ------------------------------------------------------------------------------------

namespace {

// Without a document every entity counts as visible. With one, an entity whose layer ID is not
// found counts as hidden and cannot be picked.
bool OnVisibleLayer(const TCAD_Document* aDocument, const TCAD_Entity& aEntity) {
    if (!aDocument) return true;
    const TCAD_Layer* layer = aDocument->Layers.GetLayer_ByID(aEntity.LayerID());
    return layer && layer->Visible();
}

// Every entity of the node's own list on a visible layer that passes the rectangle test, in
// list order; stops when aVisit answers true.
template <class F>
bool ForRectEntities(const TUniversalCADObject& aNode, F aVisit) {
    const TCAD_EntityList* list = aNode.Entities();
    if (!list) return false;
    const TCAD_Document* doc = aNode.GetCADDocument();
    for (int i = 0; i < list->Count(); ++i) {
        TCAD_Entity* e = list->GetItem(i);
        if (e && OnVisibleLayer(doc, *e) && aVisit(*e)) return true;
    }
    return false;
}

}  // namespace

void TUniversalCADObject::FindEntities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                                  TCAD_ChooseList& aSelection) const {
    if (!FVisible) return;
    // The visitor always answers false, so the scan does not stop at the first match and every
    // matching entity is added.
    ForRectEntities(*this, [&](TCAD_Entity& e) {
        if (e.IsInsideRect3D(FCI, Pmin, Pmax)) aSelection.Add(&e);
        return false;
    });
    if (FChildList) FChildList->FindEntities_InsideRect(FCI, Pmin, Pmax, aSelection);
}

void TUniversalCADObject::FindEntities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                                   TCAD_ChooseList& aSelection) const {
    if (!FVisible) return;
    ForRectEntities(*this, [&](TCAD_Entity& e) {
        if (e.IsTouchRect3D(FCI, Pmin, Pmax)) aSelection.Add(&e);
        return false;
    });
    if (FChildList) FChildList->FindEntities_TouchedRect(FCI, Pmin, Pmax, aSelection);
}

// Here the visitor returns the test itself, so the first hit ends the scan and the child list is
// not asked any more.
bool TUniversalCADObject::Entities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const {
    if (!FVisible) return false;
    if (ForRectEntities(*this, [&](TCAD_Entity& e) { return e.IsInsideRect3D(FCI, Pmin, Pmax); }))
        return true;
    return FChildList && FChildList->Entities_InsideRect(FCI, Pmin, Pmax);
}

bool TUniversalCADObject::Entities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const {
    if (!FVisible) return false;
    if (ForRectEntities(*this, [&](TCAD_Entity& e) { return e.IsTouchRect3D(FCI, Pmin, Pmax); })) return true;
    return FChildList && FChildList->Entities_TouchedRect(FCI, Pmin, Pmax);
}

// One result is passed through all nodes. The early exit tests aFangResult.Entity, so it has to be
// null on entry; otherwise the search ends after the first visible node.
void TUniversalCADList::PunktFang(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult,
                                  bool aStopAfterFirstSuccess) const {
    for (const auto& n : FItems) {
        if (!n->Visible() || n->Status_Deleted()) continue;
        if (n->Entities()) n->Entities()->ClosestVertex(P_, FCI, aFangResult);
        if (aFangResult.Entity && aStopAfterFirstSuccess) return;
        if (n->ChildList()) n->ChildList()->PunktFang(P_, FCI, aFangResult, aStopAfterFirstSuccess);
        // Checked again because the call for the child list returns nothing; a hit below shows
        // only in the shared result.
        if (aFangResult.Entity && aStopAfterFirstSuccess) return;
    }
}

// Collects the IDs of the hit nodes in tree order. An entity counts when the rectangle touches it
// or when P lies inside it, which also catches a pick in the middle of a large object.
void TUniversalCADList::SearchConstruction_FromCAD3D(TPoint P, const TFangContextInfo& FCI, TPoint Pmin,
                                                     TPoint Pmax, std::vector<int>& aSelection) const {
    std::unordered_set<const TUniversalCADObject*> added;
    // A node is tested before its children; an invisible, not picked or deleted node is passed
    // over with its subtree.
    std::function<void(const TUniversalCADList&)> walk = [&](const TUniversalCADList& aList) {
        for (int i = 0; i < aList.Count(); ++i) {
            const TUniversalCADObject& n = aList.Get(i);
            if (!n.Visible() || !n.ShellFang() || n.Status_Deleted()) continue;
            // One hit entity is enough for the node, so the scan stops there.
            const bool hit = ForRectEntities(n, [&](TCAD_Entity& e) {
                return e.IsTouchRect3D(FCI, Pmin, Pmax) || e.Is_Point_Inside_Object3D(P, FCI);
            });
            // Nodes of other types are not reported even when hit, but their children are still
            // walked below. The set compares addresses, so a node is reported at most once.
            if (hit && (n.TypID() == kTypConstruction || n.TypID() == 3) && added.insert(&n).second)
                aSelection.push_back(n.ID());
            if (n.ChildList()) walk(*n.ChildList());
        }
    };
    walk(*this);
}

void TUniversalCADList::FindEntities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                                TCAD_ChooseList& aSelection) const {
    for (const auto& n : FItems) n->FindEntities_InsideRect(FCI, Pmin, Pmax, aSelection);
}

void TUniversalCADList::FindEntities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                                 TCAD_ChooseList& aSelection) const {
    for (const auto& n : FItems) n->FindEntities_TouchedRect(FCI, Pmin, Pmax, aSelection);
}

// Tests the entities here instead of calling the node's method, because entities with bit 64 in
// VXFlag are left out at this level and at each level below it. The first hit ends the search.
bool TUniversalCADList::Entities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const {
    for (const auto& n : FItems) {
        if (!n->Visible()) continue;
        if (ForRectEntities(*n, [&](TCAD_Entity& e) {
                return (e.VXFlag() & 64) == 0 && e.IsInsideRect3D(FCI, Pmin, Pmax);
            }))
            return true;
        if (n->ChildList() && n->ChildList()->Entities_InsideRect(FCI, Pmin, Pmax)) return true;
    }
    return false;
}

// Works like Entities_InsideRect, including the bit 64 exclusion, but touching the rectangle is
// enough.
bool TUniversalCADList::Entities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const {
    for (const auto& n : FItems) {
        if (!n->Visible()) continue;
        if (ForRectEntities(*n, [&](TCAD_Entity& e) {
                return (e.VXFlag() & 64) == 0 && e.IsTouchRect3D(FCI, Pmin, Pmax);
            }))
            return true;
        if (n->ChildList() && n->ChildList()->Entities_TouchedRect(FCI, Pmin, Pmax)) return true;
    }
    return false;
}

}  // namespace pzw
