// The object tree of a CAD document: floors (type 100) hold groups (101), groups hold
// constructions (102), constructions hold the drawn entities.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cad/scene_object.h"

namespace pzw {

class TCAD_Document;
class TCAD_Entity;
class TCAD_EntityList;
class TUniversalCADList;
class ICadExchangeApplication;
class ICadExchangeDocument;
class TCAD_ChooseList;
struct TFangContextInfo;
struct TFangResult;
struct TPoint;

inline constexpr std::uint8_t kTypFloor = 100;
inline constexpr std::uint8_t kTypGroup = 101;
inline constexpr std::uint8_t kTypConstruction = 102;

class TUniversalCADObject {
  public:
    TUniversalCADObject(int aID, std::uint8_t aTypID, int aParentID, const std::string& aName,
                        TUniversalCADList* aParentList);
    ~TUniversalCADObject();
    TUniversalCADObject(const TUniversalCADObject&) = delete;
    TUniversalCADObject& operator=(const TUniversalCADObject&) = delete;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    int ID() const { return FID; }
    void SetID(int v);
    int ParentID() const { return FParentID; }
    void SetParentID(int v);
    std::uint8_t TypID() const { return FTypID; }
    void SetTypID(std::uint8_t v);
    int SortOrder() const { return FSortOrder; }
    void SetSortOrder(int v) { FSortOrder = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v);
    bool ShellFang() const { return FShellFang; }
    void SetShellFang(bool v) { FShellFang = v; }
    bool CanMove() const { return FCanMove; }
    void SetCanMove(bool v) { FCanMove = v; }
    void* Data() const { return FData; }
    void SetData(void* v) { FData = v; }
    std::int32_t CustomStatus() const { return FCustomStatus; }
    void SetCustomStatus(std::int32_t v) { FCustomStatus = v; }
    const std::string& CustomName() const { return FCustomName; }
    void SetCustomName(const std::string& v);

    TCAD_EntityList* Entities() const { return FEntities.get(); }
    TUniversalCADList* ChildList() const { return FChildList.get(); }
    TUniversalCADList* ParentList() const { return FParentList; }
    void SetParentList(TUniversalCADList* aList) { FParentList = aList; }

    bool Status_Changed() const { return (FStatusDef & 8) != 0; }
    // Setting also marks every ancestor changed; clearing does not propagate.
    void SetStatus_Changed(bool v);
    bool Status_Deleted() const { return (FStatusDef & 16) != 0; }
    void SetStatus_Deleted(bool v);
    bool Status_StandardObject() const { return (FStatusDef & 128) != 0; }
    void SetStatus_StandardObject(bool v);
    // Sets bit 7 without the changed mark.
    void MarkStandardDirectly() { FStatusDef |= 128; }
    std::uint8_t StatusDef() const { return FStatusDef; }
    bool Changed() const { return (FCustomStatus & 8) != 0; }
    void SetChanged(bool v) { FCustomStatus = v ? (FCustomStatus | 8) : (FCustomStatus & ~8); }
    void ResetStatus();

    bool Parentsvisible() const;
    bool ShellFangWithParents() const;
    bool HasObjectChilds() const;
    bool HasObjectEntities(bool aOnlyOneLevel) const;
    TUniversalCADObject* ParentObject() const;
    TUniversalCADObject* TopObject();
    TCAD_Document* GetCADDocument() const;
    std::string NameWithParent(const std::string& aDelimiter) const;

    TUniversalCADList& PrepareChildList();
    TCAD_EntityList& PrepareEntityList();
    void Initialize_Standard();
    void Assign(const TUniversalCADObject& Source, bool aAssignEntities, bool aAssignChildList);
    void NotifyEntityLists();

    // Draws the own entities, or else the children; invisible and deleted nodes draw nothing.
    void Render(TRenderContextInfo& rci, TParentDrawStates aStates);
    // Widens the two corners by the extents of the node's entities and of its subtree; a deleted
    // node, or an invisible one with aOnlyVisibleConstructions, adds nothing.
    void UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool aOnlyVisibleConstructions) const;
    void SaveToDXF(ICadExchangeDocument& aDocument, bool aKeepStructure);
    // Appends to the node's entity list (which must exist) an entity for each rotated, aligned or
    // angular dimension, line, multi-line text, leader and lightweight polyline of the host's
    // active drawing's model space, in its order, each read from its object; other objects are
    // skipped. Throws TCadExchangeError for a node without an entity list.
    void LoadFromDXF(ICadExchangeApplication& aHost);
    // The node's own entities on a visible layer lying inside (touching) the window rectangle are
    // chosen, then those of the children; invisible nodes are skipped with their subtree.
    void FindEntities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                 TCAD_ChooseList& aSelection) const;
    void FindEntities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                  TCAD_ChooseList& aSelection) const;
    // Whether there is such an entity.
    bool Entities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const;
    bool Entities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const;

  private:
    friend class TUniversalCADList;
    void SetStatusBit(std::uint8_t aMask, bool v) {
        FStatusDef = v ? static_cast<std::uint8_t>(FStatusDef | aMask)
                       : static_cast<std::uint8_t>(FStatusDef & ~aMask);
    }

    std::string FName;
    int FID;
    int FParentID;
    std::uint8_t FTypID;
    std::uint8_t FStatusDef = 0;
    int FSortOrder = 0;
    std::unique_ptr<TCAD_EntityList> FEntities;
    bool FVisible = true;
    TUniversalCADList* FParentList;
    std::unique_ptr<TUniversalCADList> FChildList;
    bool FShellFang = true;
    bool FCanMove = true;
    void* FData = nullptr;
    std::int32_t FCustomStatus = 8;
    std::string FCustomName;
};

class TUniversalCADList {
  public:
    TUniversalCADList(TUniversalCADObject* aParentObject, TCAD_Document* aDocument)
        : FCADDocument(aDocument), FParentObject(aParentObject) {}
    ~TUniversalCADList();
    TUniversalCADList(const TUniversalCADList&) = delete;
    TUniversalCADList& operator=(const TUniversalCADList&) = delete;

    TCAD_Document* CADDocument() const { return FCADDocument; }
    void SetCADDocument(TCAD_Document* aDocument) { FCADDocument = aDocument; }
    TUniversalCADObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalCADObject* aNode) { FParentObject = aNode; }
    double LastUpdate = 0;

    int Count() const { return static_cast<int>(FItems.size()); }
    // std::out_of_range for an invalid index.
    TUniversalCADObject& Get(int aIndex) const;
    void Clear();
    // Empties the list and hands the nodes to the caller (not to outlive the document).
    std::vector<std::unique_ptr<TUniversalCADObject>> ClearListOnly();
    int Add(std::unique_ptr<TUniversalCADObject> aItem);
    int AddWithParent(std::unique_ptr<TUniversalCADObject> aItem);
    TUniversalCADObject& NewItem(int aID, std::uint8_t aTypID, const std::string& aName);
    TUniversalCADObject& NewFloor(const std::string& aName);
    TUniversalCADObject& NewGroup(const std::string& aName);
    TUniversalCADObject& NewConstruction(const std::string& aName);
    void Initialize_Standard(std::uint8_t aTypID);
    TUniversalCADObject& CopyItem(const TUniversalCADObject& aItem, bool aCopyEntities, bool aCopyBlocks,
                                  bool aCopyChildLists);
    bool Insert(int aIndex, std::unique_ptr<TUniversalCADObject> aItem);
    // Deletes at the index here and, unless aOnlyOneLevel, at the same index in every child list.
    // Without aDoFree the removed nodes are handed back; they must not outlive the document.
    std::vector<std::unique_ptr<TUniversalCADObject>> Delete(int aIndex, bool aDoFree, bool aOnlyOneLevel);
    std::vector<std::unique_ptr<TUniversalCADObject>> Remove(const TUniversalCADObject& aItem, bool aDoFree,
                                                             bool aOnlyOneLevel);
    void Exchange(int aIndex1, int aIndex2);
    void Move(int aCurIndex, int aNewIndex);
    void Put(int aIndex, std::unique_ptr<TUniversalCADObject> aItem);

    int GetParentID() const;
    TUniversalCADList& TopList();
    int Level() const;
    int CountOfAllObjects() const;

    int IndexOfName(const std::string& aName) const;
    int IndexOfID(int aID) const;
    int IndexOfObject(const TUniversalCADObject& aObject) const { return IndexOfID(aObject.ID()); }
    TUniversalCADObject* SearchObjectByID(int aID, bool aOnlyOneLevel) const;
    TUniversalCADObject* SearchObjectBySortOrder(int aSortOrder, bool aOnlyOneLevel) const;
    TUniversalCADObject* SearchObjectByEntityList(const TCAD_EntityList* aList, bool aOnlyOneLevel) const;
    TUniversalCADObject* SearchObjectByName(const std::string& aName, bool aOnlyOneLevel,
                                            bool aCheckUppercase) const;
    std::string FindName_AlsEindeutig(const std::string& aName) const;
    bool FindAndReplace_ParentID(int aOldParentID, int aNewParentID, bool aSetStatusChanged,
                                 bool aStopAfterFirstObject);
    TCAD_Entity* GetEntityByHandle(const std::string& aHandle, bool aOnlyOneLevel) const;

    bool IsLayerUsed(int aLayerID) const;
    bool IsLTypeUsed(int aLTypeID) const;
    bool IsStyleUsed(const std::string& aStyleName) const;
    bool IsDimStyleUsed(const std::string& aStyleHandle) const;

    void NotifyEntityLists();
    void DeleteNotUsedEntities(const std::vector<std::string>& aHandles);
    void DeleteEmptyObjects();
    // Every entity list of the subtree drops its generated line-type pieces.
    void ClearLTypeELists();
    // Calls aVisit for every node of the subtree, depth-first, a node before its children.
    template <class F>
    void ForEachNode(F aVisit) const {
        for (const auto& n : FItems) {
            aVisit(*n);
            if (n->ChildList()) n->ChildList()->ForEachNode(aVisit);
        }
    }

    void Render(TRenderContextInfo& rci, TParentDrawStates aStates);
    // As the node's UpdateLimits for every node, which is skipped only when invisible (with
    // aOnlyVisibleConstructions); the deleted mark is not looked at here.
    void UpdateLimits(TPoint3D& emax, TPoint3D& emin, bool aOnlyVisibleConstructions) const;
    void SaveToDXF(ICadExchangeDocument& aDocument, bool aKeepStructure);
    // Loads the host's model space into the first construction of the first group of the first
    // floor (the node's LoadFromDXF); throws TCadExchangeError when the list has no such node.
    void LoadFromDXF(ICadExchangeApplication& aHost);

    // ---- picking ----
    // Every entity of every visible, not deleted node answers the snap query at the window point
    // (with aStopAfterFirstSuccess the walk ends once an entity snapped).
    void PunktFang(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult,
                   bool aStopAfterFirstSuccess) const;
    // The constructions (type 102 or 3) of visible, picked-as-a-whole, not deleted nodes whose
    // first entity on a visible layer touches the rectangle or holds the point P, in walk order;
    // each node at most once per call.
    void SearchConstruction_FromCAD3D(TPoint P, const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                      std::vector<int>& aSelection) const;
    void FindEntities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                 TCAD_ChooseList& aSelection) const;
    void FindEntities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax,
                                  TCAD_ChooseList& aSelection) const;
    // As the node versions; entities flagged 64 (left out of the rectangle tests) do not count.
    bool Entities_InsideRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const;
    bool Entities_TouchedRect(const TFangContextInfo& FCI, TPoint Pmin, TPoint Pmax) const;

  private:
    template <class F>
    TUniversalCADObject* FindDepthFirst(F aTest, bool aOnlyOneLevel) const;
    bool AnyEntity(const std::function<bool(const TCAD_Entity&)>& aTest) const;
    void TreeChanged() const;
    // A node about to be freed stops being the document's current floor, group or construction.
    void ForgetCurrent(const TUniversalCADObject& aNode) const;

    TCAD_Document* FCADDocument;
    std::vector<std::unique_ptr<TUniversalCADObject>> FItems;
    TUniversalCADObject* FParentObject;
};

}  // namespace pzw
