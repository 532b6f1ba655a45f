#pragma once
// The universal list: the ordered, owning list of universal objects. A top list has no parent
// object; every child list belongs to one object, so lists and objects form one tree. The
// container (the list's saved form) is read and written here as well.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "objectstore/universal_object.h"

namespace pzw {

class TUniversalSaveList;

using TUOCustomSortProc =
    std::function<bool(const TUniversalObject& Item1, const TUniversalObject& Item2, int Param)>;
// The comparator as a bound method of a caller's object; a function object carries both forms.
using TUOCustomSortProcEx = TUOCustomSortProc;

// Load result codes of the container.
enum : int {
    ulLoaded = 0,
    ulVersionTooNew = -2,
    ulVersionTooOld = -3,
    ulNoListStart = -4,
    ulBodyFailed = -5,
    ulWrongMagic = -6,
    ulPasswordRefused = -7
};

constexpr int kUniListMaxVersion = 17;
// Lists nested deeper than this inside a container (child lists and lists inside property
// values) fail its read.
constexpr int kMaxStoredListDepth = 256;

class TUniversalList {
  public:
    explicit TUniversalList(TUniversalObject* ParentObject_);
    TUniversalList(const TUniversalList&) = delete;
    TUniversalList& operator=(const TUniversalList&) = delete;
    virtual ~TUniversalList();

    int Count() const { return FCount; }
    TUniversalObject* ParentObject() const { return FParentObject; }
    double LastUpdate() const { return FLastUpdate; }
    void SetLastUpdate(double V) { FLastUpdate = V; }
    std::int16_t UpdateNr() const { return FUpdateNr; }
    void SetUpdateNr(std::int16_t V) { FUpdateNr = V; }
    std::int32_t ZuordnungNr() const { return FZuordnungNr; }
    void SetZuordnungNr(std::int32_t V) { FZuordnungNr = V; }
    const std::string& FileName() const { return FFileName; }
    void SetFileName(const std::string& V) { FFileName = V; }
    bool SuperProtection() const { return FSuperProtection; }
    void SetSuperProtection(bool V) { FSuperProtection = V; }
    TUniListStatus ListStatus() const { return FListStatus; }
    bool ExtendedStreamAssignMode() const { return FExtendedStreamAssignMode; }
    void SetExtendedStreamAssignMode(bool V) { FExtendedStreamAssignMode = V; }
    std::function<void(TUniversalList& Sender)> BeforeDirectSaveToFile;
    int SaveSize() const;

    // ---- life cycle ----
    void Clear();
    // Forgets the objects without freeing them (they are owned elsewhere).
    void ClearListOnly();
    std::int32_t GetParentID() const;
    std::uint8_t GetParentID2() const;
    TUniversalList* TopList();
    const TUniversalList* TopList() const;
    TUniversalObject* TopItem() const;
    TUniversalObject* LastItem() const;
    int Level() const;
    int MaxLevel() const;

    // ---- adding and removing ----
    // Appends Item unchanged and answers it (null, Item freed, when there is no room).
    TUniversalObject* Add(std::unique_ptr<TUniversalObject> Item, bool ChangeParentList);
    TUniversalObject* NewItem(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_,
                              const std::string& Name_);
    TUniversalObject* NewItem(TUniversalList* ListForStartAutoIDSearch, std::int32_t TypID_,
                              const std::string& Name_);
    TUniversalObject* CopyItem(const TUniversalObject* ItemToCopy, bool CopyProperties, bool CopyChildLists,
                               int MaxChildLevel);
    bool CopyRetureItems(const TUniversalObject* Item, bool CopyProperties, TUniversalList* DestinationList);
    // Item freed when the index is out of range.
    bool Insert(int Index, std::unique_ptr<TUniversalObject> Item);
    // Removes and frees the object at Index.
    bool Delete(int Index);
    // Removes the object at Index and hands it to the caller (null for an index out of range).
    std::unique_ptr<TUniversalObject> Take(int Index);
    bool Exchange(int Index1, int Index2);
    bool Exchange(TUniversalObject* Object1, TUniversalObject* Object2);
    void Move(int CurIndex, int NewIndex);
    // Remove and Remove_Objekt free the object and answer the index it had, or -1.
    int Remove(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_);
    int Remove_Objekt(TUniversalObject* Item);
    bool MoveObjectIntoOtherChildList(TUniversalObject* ObjectToMove, TUniversalList* DestinationChildList);
    TUniversalObject* Get(int Index) const;
    TUniversalObject* operator[](int Index) const { return Get(Index); }
    // Replaces the slot with Item and hands back the object that was there (null for an index out
    // of range, Item freed).
    std::unique_ptr<TUniversalObject> Put(int Index, std::unique_ptr<TUniversalObject> Item);
    bool ReserveCapacity(int NewItemCount_ToReserve);
    void ResetAllCapacity(bool WithProps);

    // ---- index lookups (this level) ----
    int IndexOfName(const std::string& Item_Name) const;
    int IndexOfID(std::int32_t ID_, std::uint8_t ID2_) const;
    int IndexOfObject(const TUniversalObject* UniObject) const;
    std::string NameOfTypID(std::int32_t TypID_, bool OnlyOneLevel) const;
    std::int32_t TypIDOfName(const std::string& Name_, bool OnlyOneLevel) const;

    // ---- searches (pre-order, first match) ----
    TUniversalObject* SearchObject(std::int32_t ID_, std::uint8_t ID2_, std::int32_t TypID_,
                                   bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByID(std::int32_t ID_, std::uint8_t ID2_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByParentID(std::int32_t ParentID_, std::uint8_t ParentID2_,
                                             bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByParent(std::int32_t ParentID_, std::uint8_t ParentID2_,
                                           std::int32_t TypID_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByTypID(std::int32_t TypID_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectBySecurityValue(std::int32_t Value, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectBySortOrder(std::int32_t Value, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByZuordnungNr(std::int32_t Value, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByImageIndex(std::uint16_t Value, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectBySelectedIndex(std::uint16_t Value, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByData(const void* Data_, bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByConstruction(std::int32_t ConstructionID_, std::int32_t ZeichnungsID_,
                                                 bool OnlyOneLevel) const;
    TUniversalObject* SearchObjectByName(const std::string& Item_Name, bool OnlyOneLevel,
                                         bool CompareLowerCase) const;
    TUniversalObject* SearchObjectByNameAndParentID(const std::string& Item_Name, std::int32_t Item_ParentID,
                                                    bool OnlyOneLevel, bool CompareLowerCase) const;
    TUniversalObject* SearchObjectByNameAndSelectedIndex(const std::string& Item_Name,
                                                         std::uint16_t Item_SelectedIndex, bool OnlyOneLevel,
                                                         bool CompareLowerCase) const;
    TUniversalObject* SearchObjectByRef(const TPropertyList_Short* Ref_, bool OnlyOneLevel) const;
    TPropertyObject* SearchPropertyByName(const std::string& PropertyName_, bool OnlyOneLevel) const;
    TPropertyObject* SearchPropertyByID(std::int32_t TypID_, std::int32_t PropID_, bool OnlyOneLevel) const;
    TPropertyObject_Short* SearchShortPropertyByID(std::int32_t TypID_, std::int32_t PropID_,
                                                   bool OnlyOneLevel, bool UseTypID) const;

    // ---- find and replace (true when something changed) ----
    bool FindAndReplace_TypID(std::int32_t OldTypID_, std::int32_t NewTypID_, bool SetStatus_Changed);
    bool FindAndReplace_ObjectID(std::int32_t OldID_, std::int32_t NewID_, std::uint8_t OldID2_,
                                 std::uint8_t NewID2_, bool SetStatus_Changed);
    bool FindAndReplace_ZuordnungNr(std::int32_t OldZuordnungNr_, std::int32_t NewZuordnungNr_,
                                    bool SetStatus_Changed);
    bool FindAndReplace_ShortPropID(std::int32_t TypID_, std::int32_t OldPropID_, std::int32_t NewPropID_,
                                    bool SetStatus_Changed, bool UseTypID);
    bool FindAndReplace_SortOrder(std::int32_t TypID_, std::int32_t OldSortOrder_, std::int32_t NewSortOrder_,
                                  bool SetStatus_Changed);
    bool FindAndReplace_ParentID(std::int32_t OldParentID_, std::uint8_t OldParentID2_,
                                 std::int32_t NewParentID_, std::uint8_t NewParentID2_,
                                 bool SetStatus_Changed, bool StopAfterFirstObject);
    bool FindAndReplace_UnitDefID(std::int32_t OldUnitDefID_, std::int32_t NewUnitDefID_,
                                  bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_GraphicLink_ID(std::uint8_t GraphicTyp, std::int32_t OldID, std::int32_t NewID,
                                       bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_DocumentID(std::uint8_t LinkTyp_, std::int32_t OldDocumentID_,
                                   std::int32_t NewDocumentID_, std::int32_t OldDocumentID2_,
                                   std::int32_t NewDocumentID2_, bool SetStatus_Changed,
                                   bool EditOnlyNotServerSavedProps_);
    bool FindAndReplace_ChooseID(std::int32_t OldChooseObjectID_, std::int32_t NewChooseObjectID_,
                                 bool SetStatus_Changed);
    bool FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                          std::int32_t OldRowID_, std::int32_t NewRowID_,
                                          bool SetStatus_Changed, const TUniversalList* TypList,
                                          bool EditOnlyNotServerSavedProps);
    bool ConvertPropertyKind_ImagesToStreams();
    bool ConvertPropertyKind_StreamsToImages();

    // ---- IDs and names ----
    void FindNextFreeID(std::int32_t& ID_, std::uint8_t& ID2_) const;
    std::int32_t FindNextFreeID_OnlyID1() const;
    std::int32_t FindNextFreeTypID() const;
    std::string FindName_AlsEindeutig(const std::string& CurName, bool OnlyOneLevel, bool CompareLowerCase,
                                      bool MustNumberExtensionToFirstName) const;
    std::string FindName_AlsEindeutig_WithParentID(const std::string& CurName, std::int32_t CurParentID,
                                                   bool OnlyOneLevel) const;
    std::string FindName_AlsEindeutig_WithSelectedIndex(const std::string& CurName,
                                                        std::uint16_t CurSelectedIndex,
                                                        bool OnlyOneLevel) const;
    void GetAllTypID(TIntegerList* TypIDList, bool OnlyOneLevel) const;

    // ---- sorting ----
    void AlphaSort(bool A_to_Z, bool OnlyOneLevel);
    void SortOrderSort(bool OnlyOneLevel, bool SortAscending);
    void RefSort(bool OnlyOneLevel);
    void CustomSort(const TUOCustomSortProc& UOCustomSortProc, bool OnlyOneLevel, int Param);
    void CustomSortEx(const TUOCustomSortProcEx& UOCustomSortProcEx, bool OnlyOneLevel, int Param) {
        CustomSort(UOCustomSortProcEx, OnlyOneLevel, Param);
    }

    // ---- copying and merging ----
    void Assign(const TUniversalList* Source, bool OnlyOneLevel, bool CopyProperties, int MaxChildLevel,
                bool OnlyAppendNewItems);
    void AddAsNewItems(const TUniversalList* ItemList_, bool WithProperties_, bool WithChildLists_,
                       bool AutoID_, bool PropertyAutoID_, bool NameNichtMehrfach_,
                       bool PropertyID_Unveraendert_, TUniversalList* MainTopList);
    TUniversalObject* AddOrUpdate(const TUniversalObject* Item, bool WithProperties, bool IsTypObject,
                                  bool DoResetStatus);
    TUniversalObject* AddOrUpdate_WithTime(const TUniversalObject* Item, bool WithProperties,
                                           bool UseLastUpdateTimeProperties, bool UseLastUpdateTimeTables,
                                           bool IsTypObject, bool& NewObjectCreated, bool& ListObjectChanged,
                                           bool AssignImageIndex, bool& ImageIndexChanged,
                                           bool& OnlySecurityChanged,
                                           TUniversalObject* SearchedObjectToUpdate, bool TestOnlyLastUpdate);
    void Update_WithOtherList(TUniversalList* OtherList, bool IsTypList, bool AcceptIDValue_0,
                              bool AcceptTypIDValue_0, bool SearchParentObject);
    void UpdateImageIndex_WithTypList(const TUniversalList* TypList_, bool OnlyOneLevel);

    // ---- counting and dates ----
    int CountOfAllObjects() const;
    struct TStatusCounts {
        int Objects = 0, StatusNew = 0, StatusChanged = 0, StatusDeleted = 0, OnlyStatusNew = 0,
            OnlyChanged = 0, OnlyStatusDeleted = 0, OnlyDeletedChild = 0;
    };
    TStatusCounts CountOfAllObjectStatus(bool IsTypList) const;
    double MaxItemDate(bool TestOnlyObjects, bool OnlyOneLevel) const;
    double MaxItemDateByParent(std::int32_t ParentID_) const;

    // ---- change processing ----
    bool HasListChanges(TSearchTyp SearchTyp, bool TestChildLists) const;
    bool HasListServerInfo(TServerInfos ServerInfos_, bool TestChildLists) const;
    int CalcListWithChanges(TSearchTyp SearchTyp) const;
    // Empties Destination and fills it, parents before children, with a copy of every object
    // with changes, its changed properties and its references (at most MaxSearchItemCount
    // objects; 0 or less for no limit). True when any object was copied.
    bool GetList_With_Changes(TUniversalSaveList& Destination, TSearchTyp SearchTyp, int MaxSearchItemCount);
    void InitializeSearchNext(TSearchTyp SearchTyp, TOrderKind SearchOrderKind_);
    TUniversalObject* GetNextObject();
    void SkipChildObjects();
    void DeInitializeSearchNext();
    bool GetParentOfParent_ObjectList(TUniversalObject* StartObject_, TUniversalList* ParentOfParentList_,
                                      bool StartAtTopList);

    void EnumItems(const TUniEnumProc& UniEnumProc, bool WithChilds, bool WithProps, std::string& UniTxt);

    // Name and reference searches with a search object (options in its object status bits).
    bool SearchNameEx(const TUniversalObject& SearchObject, TUniversalList& ResultList, int& ResultCount,
                      std::uint16_t ObjectArtAsSelectedIndex, std::int32_t ObjectZuordnungTyp) const;
    bool SearchRefEx(const TUniversalObject& SearchObject, TUniversalList& ResultList, int& ResultCount,
                     std::uint16_t ObjectArtAsSelectedIndex, std::int32_t ObjectZuordnungTyp) const;

    // The property name search of every object's property list in the subtree.
    bool SearchPropNameEx(const TUniversalObject& SearchObject, TUniversalList& ResultList, int& ResultCount,
                          std::uint16_t ObjectArtAsSelectedIndex, bool SearchInTableCols) const;

    // ---- container ----
    bool SaveTo_File(const std::string& FileName, bool UsePacker, const std::string& Passwort,
                     bool SaveFileName, int SaveToVersion);
    bool SaveTo_ExternMemoryStream(TByteStream& ExternStream, bool UsePacker, const std::string& Passwort,
                                   int SaveToVersion);
    bool SaveTo_DefaultFile(bool UsePacker, const std::string& Passwort);
    // The stored form as a byte array (the program's OLE byte array carries it unchanged).
    std::vector<std::uint8_t> SaveTo_OleVariant(bool UsePacker, const std::string& Passwort,
                                                int SaveToVersion);
    bool LoadFrom_File(const std::string& FileName, const std::string& Passwort, bool SaveFileName);
    bool LoadFrom_FileEx(const std::string& FileName, const std::string& Passwort, int& StreamVersion,
                         bool SaveFileName);
    bool LoadFrom_ExternMemoryStream(TByteStream& ExternStream, const std::string& Passwort,
                                     bool ModifyStreamAllowed);
    int LoadFrom_OleVariant(const std::vector<std::uint8_t>& OleVarArray, const std::string& Passwort);

    // The list section (tag 0x01 written here, read before ReadFromStream). Lists nested
    // deeper than kMaxStoredListDepth below the outermost one being read fail the read.
    void WriteToStream(TByteStream& Stream, int Version) const;
    void ReadFromStream(TByteStream& Stream, int Version);

    // ---- used by the objects of the tree ----
    // The next-free-ID fold of the whole tree no longer holds (an ID changed, an object left).
    void InvalidateIDCache();
    // Takes the (ID, ID2) of the objects of Item's subtree into the fold of the top list.
    void NoteNewIDs(const TUniversalObject& Item);

  private:
    template <class Pred>
    TUniversalObject* SearchTree(bool OnlyOneLevel, Pred P) const;
    template <class Visit>
    void ForEachInTree(Visit V) const;
    void Grow();
    void Reindex(int From);
    void SetSlot(int Index, std::unique_ptr<TUniversalObject> Item);
    void AppendOwned(std::unique_ptr<TUniversalObject> Item);
    // Reads the deciphered and unpacked stored form: header, version and list section.
    int LoadFromStream(TByteStream& Stream, const std::string& Passwort, int* StreamVersion);
    std::vector<std::uint8_t> SaveToBytes(bool UsePacker, const std::string& Passwort, int Version);
    void CopyMatchingObject(const TUniversalObject& O, TUniversalList& ResultList, int& ResultCount,
                            std::uint16_t ObjectArtAsSelectedIndex, std::int32_t ObjectZuordnungTyp,
                            bool AlwaysTypID) const;
    void AddAsNewItem(const TUniversalObject& Src, bool WithProperties_, bool WithChildLists_, bool AutoID_,
                      bool PropertyAutoID_, bool NameNichtMehrfach_, bool PropertyID_Unveraendert_,
                      TUniversalList* MainTopList, bool InheritedMark);

    int FCount = 0;
    std::vector<std::unique_ptr<TUniversalObject>> FItems;  // its size is the capacity
    TUniversalObject* FParentObject;
    TSearchTyp FGet_UniListSearchTyp = TSearchTyp::stAll;
    std::vector<TUniversalObject*> FGet_UniListSearchArray;
    int FGet_UniListLastIndex = -1;
    double FLastUpdate = kDefaultLastUpdate;
    std::int16_t FUpdateNr = 0;
    std::int32_t FZuordnungNr = 0;
    std::string FFileName;
    bool FSuperProtection = false;
    TUniListStatus FListStatus = TUniListStatus::lsReady;
    int FSearchNextKind = 0;
    bool FExtendedStreamAssignMode = false;
    // Top list only: the fold of (ID, ID2) over the tree behind FindNextFreeID, while it holds.
    mutable std::optional<std::pair<std::int32_t, std::uint8_t>> FFreeIDFold;
};

}  // namespace pzw
