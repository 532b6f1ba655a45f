#pragma once
// Server change lists: a flat copy of the changed objects and properties of a working tree, sent
// to a server by the caller; the server's answer is applied back to the working tree, and the
// old/new ID pairs it produced are kept for rewriting references elsewhere.

#include <cstdint>
#include <functional>
#include <vector>

#include "objectstore/universal_list.h"

namespace pzw {

class TUniversalSaveList;

class TUniversalSaveObject : public TUniversalObject {
  public:
    using TUniversalObject::TUniversalObject;
    // The working object this copy was made from (not owned).
    TUniversalObject* SourceObject() const { return FSourceObject; }
    void SetSourceObject(TUniversalObject* Value) { FSourceObject = Value; }

  private:
    TUniversalObject* FSourceObject = nullptr;
};

enum class TPropertySource : std::uint8_t {
    psProperty,
    psShortProperty,
    psRef,
    psTableProperty,
    psTableShortProperty
};

struct RcSavedNewObjectMemory {
    std::int32_t OldID = 0;
    std::uint8_t OldID2 = 0;
    std::int32_t NewID = 0;
    std::int32_t NewID2 = 0;
    std::int32_t OldTypID = 0;
    std::int32_t NewTypID = 0;
    TUniversalObject* Referenz = nullptr;
};
struct RcSavedNewPropMemory {
    std::int32_t ID = 0, ID2 = 0, TypID = 0, OldPropID = 0, NewPropID = 0;
    TCustomPropertyObject* PropReferenz = nullptr;
};
struct RcSavedNewTableColMemory {
    std::int32_t ID = 0, TypID = 0, TablePropID = 0, OldColID = 0, NewColID = 0;
    TPropertyObject* ColReferenz = nullptr;
};
struct RcSavedNewTableRowMemory {
    std::int32_t ID = 0;
    std::uint8_t ID2 = 0;
    std::int32_t TypID = 0, TablePropID = 0, OldRowID = 0, NewRowID = 0;
    TRowPropertyList_Short* RowReferenz = nullptr;
};
struct RcDeletedTableRowMemory {
    std::int32_t ID = 0, TypID = 0, TablePropID = 0, RowID = 0;
    TRowPropertyList_Short* RowReferenz = nullptr;  // only the IDs stay meaningful once it was freed
};
struct RcDeletedObjectMemory {
    std::int32_t ID = 0;
    std::uint8_t ID2 = 0;
    std::int32_t TypID = 0;
    TUniversalObject* Referenz = nullptr;  // only the IDs stay meaningful once it was freed
};
struct RcDeletedPropMemory {
    std::int32_t ID = 0, ID2 = 0, TypID = 0, PropID = 0;
    TCustomPropertyObject* PropReferenz = nullptr;
};

// Check events: the change list, the working item and the server's answer.
using TUOCheckEvent = std::function<void(TUniversalSaveList& Sender, TUniversalObject& ObjectRefBeforeSave,
                                         TUniversalObject& ObjectAfterSave)>;
using TPropCheckEvent =
    std::function<void(TUniversalSaveList& Sender, TCustomPropertyObject& ObjectRefBeforeSave,
                       TCustomPropertyObject& ObjectAfterSave, TPropertySource PropSource)>;
// Check events of table rows: the change list, the working row, the server's row and the table.
using TTableRowCheckEvent =
    std::function<void(TUniversalSaveList& Sender, TRowPropertyList_Short& TableRowRefBeforeSave,
                       TRowPropertyList_Short& TableRowAfterSave, TPropertyObject_Short& TableRef)>;
// ObjectArt, OldID, NewID, OldID2, NewID2, OldPropID, NewPropID, OldDetailID, NewDetailID.
using TAfterIDChangeProc = std::function<void(
    int ObjectArt, std::int32_t OldID, std::int32_t NewID, std::uint8_t OldID2, std::uint8_t NewID2,
    std::int32_t OldPropID, std::int32_t NewPropID, std::int32_t OldDetailID, std::int32_t NewDetailID)>;

class TUniversalSaveList : public TUniversalList {
  public:
    explicit TUniversalSaveList(TUniversalObject* ParentObject_) : TUniversalList(ParentObject_) {}

    TUOCheckEvent OnUONameAlreadyExistsCheck, OnUONewObjectExistsCheck, OnUOErrorCheck;
    TPropCheckEvent OnPropNameAlreadyExistsCheck, OnPropNewObjectExistsCheck, OnPropErrorCheck;
    TTableRowCheckEvent OnTableRowNewObjectExistsCheck, OnTableRowErrorCheck;

    bool SaveNewValues = false;
    bool SaveDeletedValues = false;
    bool SaveNewTableCols = false;
    bool SaveNewTableRows = false;
    bool SaveDeletedTableRows = false;

    void ClearMemory();
    // A new change-list object copied from Item (identity, and with the flags its properties
    // and children), with Item as its source; null when the list cannot grow.
    TUniversalSaveObject* CopySaveItem(TUniversalObject* ItemToCopy, bool CopyProperties,
                                       bool CopyChildLists);
    void AddNewSavedObject(std::int32_t OldID_, std::uint8_t OldID2_, std::int32_t OldTypID_,
                           TUniversalObject* ObjectReferenz_);

    // Applies the server's answer; the number of error answers. A returned list of another
    // length changes nothing.
    int Update_SavedListFromServer(TUniversalList& ListAfterSave, bool DeleteValuesDirectly,
                                   bool UpdateChildParentIDs, bool UpdateParentObjectStatus);

    int CountOfSavedNewObject() const { return static_cast<int>(FSavedNewObjects.size()); }
    int CountOfSavedNewProps() const { return static_cast<int>(FSavedNewProps.size()); }
    int CountOfDeletedObject() const { return static_cast<int>(FDeletedObjects.size()); }
    int CountOfDeletedProps() const { return static_cast<int>(FDeletedProps.size()); }
    int CountOfSavedNewTableCols() const { return static_cast<int>(FSavedNewTableCols.size()); }
    RcSavedNewTableColMemory GetSNewTableCol(int Index) const;
    int CountOfSavedNewTableRows() const { return static_cast<int>(FSavedNewTableRows.size()); }
    int CountOfDeletedTableRows() const { return static_cast<int>(FDeletedTableRows.size()); }
    RcSavedNewTableRowMemory GetSNewTableRow(int Index) const;
    RcDeletedTableRowMemory GetDeletedTableRow(int Index) const;
    RcSavedNewObjectMemory GetSNewObject(int Index) const;
    RcSavedNewPropMemory GetSNewProp(int Index) const;
    RcDeletedObjectMemory GetDeletedObject(int Index) const;
    RcDeletedPropMemory GetDeletedProp(int Index) const;

    // Rewriting of references with the remembered pairs (no item is marked changed).
    void Update_SavedTypIDDefinition(TUniversalList* ObjectList_To_Update) const;
    void Update_SavedPropIDDefinition(TUniversalList* ObjectList_To_Update) const;
    bool Update_SavedZuordnungID_Definition(TUniversalList* ListToUpdate) const;
    void Update_SavedTypImageIDDefinition(TUniversalList* TypListToUpdate) const;
    void Update_SavedUnitIDDefinition(TUniversalList* ObjectList) const;
    void Update_SavedObjectIDDefinition(TUniversalList* UniList_To_Update) const;
    void Update_SavedGraphicIDDefinition(TUniversalList* ObjectList_WithGraphicLinks_To_Update) const;
    void Update_SavedLinkDocumentIDDefinition(TUniversalList* ObjectList_To_Update,
                                              std::uint8_t LinkTyp) const;
    void Update_SavedTypIDDefinitionForLastPropertyPages(TIntegerList2D* LastSelectedPages) const;
    void Update_SavedIDDefinitionForPartedPropertyPages(TIntegerDoubleList* PartedPropertyPages) const;
    void Update_SavedPropertyPageIDDefinitionForGraphicLinks(TUniversalList* UniList) const;
    // Full properties at all levels whose ID is an old TypID (IsTypList) or old ID take the new
    // one; true when any did.
    bool Update_SavedLinkZuordnungDefinition(TUniversalList* ZuordnungList_To_Update, bool IsTypList) const;
    void Update_SavedChooseIDDefinition(TUniversalList* ObjectList_To_Update) const;
    void Update_SavedRowIDDefinition_ForChooseProps(TUniversalList* ObjectList_To_Update,
                                                    const TUniversalList* TypList) const;
    void Update_SavedConditionPropIDDefinition(TUniversalList* TypList_To_Update) const;
    bool Update_SavedPropSourceIDDefinition(TUniversalList* ObjectList_To_Update, std::int32_t DataDef) const;

    void AfterObjectIDChangeUpdate(int ObjectArt, bool IsTypObject, const TAfterIDChangeProc& Proc) const;
    void AfterZuordnungIDChangeUpdate(int ObjectArt, std::int32_t ZuordnungTyp,
                                      const TAfterIDChangeProc& Proc) const;
    void AfterTableColIDChangeUpdate(int ObjectArt, bool IsTypObject, const TAfterIDChangeProc& Proc) const;
    void AfterTableRowIDChangeUpdate(int ObjectArt, const TAfterIDChangeProc& Proc) const;
    void AfterPropIDChangeUpdate(int ObjectArt, bool IsTypObject, const TUniversalList* SourceObjectList,
                                 const TAfterIDChangeProc& Proc) const;

    // Cleaning before sending.
    int RemoveObjects_WithNegativeTypID(int& DeletedChildCount);
    bool RemoveObjects_WithNegativeParentID();
    bool RemoveOneLevelObjects_WithNegativeParentID();
    bool RemoveObjects_WithNegativeParentIDOrZuordnungID();
    bool RemoveTypes_WithNegativeTypImageLink();
    int RemoveGraphicLinks_WithNegativeLinkID();
    int RemoveGraphicLinks_WithNegativeConstructionID();
    bool RemoveServerSavedPropsWithNegativeCourceConditionID();
    int RemoveShortProperties_WithNegativeID();
    bool RemoveProperties_WithNegativeUnitID();
    int UpdateObjectsToSaveAfterPropRemove();
    bool RemoveProperties_WithNegativeChooseObjectID();
    int RemoveProperties_WithNegativeChooseRows();
    // Deletes the source entries of data definitions 1 and 2 that point at unsaved objects.
    void PreparePropSourceIDs();
    // Brings the short properties of every object of ObjectList's tree whose type's table
    // definitions were sent in line with that type.
    void TableReferenzUpdate_AfterTypSave(TUniversalList* ObjectList);

  private:
    // Every object of the tree for which Remove holds is removed with its subtree; the count.
    template <class Pred>
    int RemoveWhere(TUniversalList& L, Pred Remove);
    void ApplyPropertyAnswers(TUniversalSaveObject& S, TUniversalObject& W, const TUniversalObject& R,
                              bool DeleteValuesDirectly, int& Errors);
    // The name, newer-object and error answers of a property go to their event; true for one.
    bool CheckPropAnswer(TCustomPropertyObject& P, TCustomPropertyObject& Q, TPropertySource Src,
                         int& Errors);
    // The answers for the columns of a table definition (SP sent, Q returned, P working).
    void ApplyColumnAnswers(TPropertyObject& SP, const TPropertyObject& Q, TPropertyObject& P,
                            const TUniversalObject& W, bool DeleteValuesDirectly, int& Errors);
    // The answers for the rows and cells of a short table (T sent, T2 returned, WT working).
    void ApplyRowAnswers(TPropertyObject_Short& T, const TPropertyObject_Short& T2, TPropertyObject_Short& WT,
                         bool DeleteValuesDirectly, int& Errors);

    std::vector<RcSavedNewObjectMemory> FSavedNewObjects;
    std::vector<RcSavedNewPropMemory> FSavedNewProps;
    std::vector<RcDeletedObjectMemory> FDeletedObjects;
    std::vector<RcDeletedPropMemory> FDeletedProps;
    std::vector<RcSavedNewTableColMemory> FSavedNewTableCols;
    std::vector<RcSavedNewTableRowMemory> FSavedNewTableRows;
    std::vector<RcDeletedTableRowMemory> FDeletedTableRows;
};

}  // namespace pzw
