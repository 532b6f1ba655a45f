#pragma once
// Property lists: the full list of an object (definitions or named properties), the short list
// (bare values and references) and the row of a short table.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/property_object.h"

namespace pzw {

class TPr_Error;
class TPr_GraphicLink;
class TPr_GraphicLink_Short;
class TPr_Table_Short;

class TUniversalList;

// The walk callback of EnumItems: the event with the list, object, property list, short list and
// property concerned (absent ones null) and a text the callbacks share.
using TUniEnumProc =
    std::function<void(TUniDataDef UniDataDef, TUniversalList* UOL, TUniversalObject* UO, TPropertyList* PL,
                       TPropertyList_Short* PLS, TCustomPropertyObject* CPo, std::string& UniTxt)>;

// Names of universal objects for the store's questions; the object layer installs it.
using TObjectNameProvider = std::function<std::string(const TUniversalObject*)>;
void SetObjectNameProvider(TObjectNameProvider Provider);

// Ordered array of owned properties with the store's growth steps (4 while at most 15 items, 8
// beyond) and the searches both property lists share. Every slot below Count owns its item;
// the slots up to the capacity are empty.
template <class T>
class TOwningArray {
  public:
    TOwningArray() = default;
    TOwningArray(const TOwningArray&) = delete;
    TOwningArray& operator=(const TOwningArray&) = delete;
    virtual ~TOwningArray() = default;

    int Count() const { return FCount; }
    int Capacity() const { return static_cast<int>(FItems.size()); }
    T* Get(int Index) const { return CheckListIndex(Index, FCount - 1) ? At(Index) : nullptr; }
    T* operator[](int Index) const { return Get(Index); }
    // Replaces the item; the old one is given up, not freed (its holder frees it).
    void Put(int Index, T* Item) {
        if (!CheckListIndex(Index, FCount - 1)) return;
        auto& slot = FItems[static_cast<std::size_t>(Index)];
        (void)slot.release();
        slot.reset(Item);
    }
    void Clear() {
        FreeAll();
        ClearListOnly();
    }
    // Forgets the items without freeing them (they are references owned elsewhere); keeps room
    // for at most 4.
    void ClearListOnly() {
        for (auto& slot : FItems) (void)slot.release();
        FCount = 0;
        FItems.resize(std::min<std::size_t>(FItems.size(), 4));
    }
    // Removes and frees the item at Index.
    bool Delete(int Index) { return Take(Index) != nullptr; }
    // Removes the item at Index and hands it to the caller (null for an index out of range).
    std::unique_ptr<T> Take(int Index) {
        if (!CheckListIndex(Index, FCount - 1)) return nullptr;
        std::unique_ptr<T> item = std::move(FItems[static_cast<std::size_t>(Index)]);
        FItems.erase(FItems.begin() + Index);
        FItems.emplace_back();
        --FCount;
        return item;
    }
    void Move(int CurIndex, int NewIndex) {
        if (CurIndex == NewIndex || CurIndex < 0 || CurIndex >= FCount || NewIndex < 0 || NewIndex >= FCount)
            return;
        std::unique_ptr<T> item = std::move(FItems[static_cast<std::size_t>(CurIndex)]);
        FItems.erase(FItems.begin() + CurIndex);
        FItems.insert(FItems.begin() + NewIndex, std::move(item));
    }
    bool ReserveCapacity(int N) {
        if (N < 1) return false;
        if (Capacity() - FCount >= N) return true;
        try {
            FItems.resize(static_cast<std::size_t>(FCount) + static_cast<std::size_t>(N));
            return true;
        } catch (const std::exception& e) {
            ReportUniListError(CapacityErrorKind(), e.what());
            return false;
        }
    }
    void ResetCapacity() {
        FItems.resize(static_cast<std::size_t>(FCount));
        FItems.shrink_to_fit();
    }
    int IndexOf(const T* Item) const {
        for (int i = 0; i < FCount; ++i)
            if (At(i) == Item) return i;
        return -1;
    }
    template <class Pred>
    int FindIndex(Pred P) const {
        for (int i = 0; i < FCount; ++i)
            if (P(*At(i))) return i;
        return -1;
    }
    int IndexOfProperty(const T* Item) const { return IndexOf(Item); }
    int IndexOfID(std::int32_t ID_) const {
        return FindIndex([&](const T& p) { return p.ID() == ID_; });
    }
    T* SearchProperty(std::int32_t ID_) const {
        const int i = IndexOfID(ID_);
        return i < 0 ? nullptr : At(i);
    }
    // Free the item and answer the index it had, or -1.
    int Remove_ByProperty(T* Item) {
        const int i = IndexOf(Item);
        if (i >= 0) Delete(i);
        return i;
    }
    int Remove_ByID(std::int32_t ID_) {
        const int i = IndexOfID(ID_);
        if (i >= 0) Delete(i);
        return i;
    }
    // The latest LastUpdate of the items, 0 for none.
    double MaxItemDate() const {
        double m = 0.0;
        for (int i = 0; i < FCount; ++i) m = std::max(m, At(i)->LastUpdate());
        return m;
    }
    // Shell sort; Swap answers true when the first item belongs behind the second.
    template <class Swap>
    void ShellSort(Swap S) {
        ShellSortItems(FItems, FCount,
                       [&S](const std::unique_ptr<T>& A, const std::unique_ptr<T>& B) { return S(*A, *B); });
    }

  protected:
    virtual TUniErrorKind CapacityErrorKind() const { return TUniErrorKind::General; }
    // The item at Index, unchecked.
    T* At(int Index) const { return FItems[static_cast<std::size_t>(Index)].get(); }
    // Makes room for one more item (the slot at Count).
    void Grow() {
        if (Capacity() <= FCount) FItems.resize(static_cast<std::size_t>(GrownCapacity(FCount)));
    }
    // Puts Item in the slot at Count and answers it.
    T* Append(std::unique_ptr<T> Item) {
        Grow();
        T* added = Item.get();
        FItems[static_cast<std::size_t>(FCount++)] = std::move(Item);
        return added;
    }
    void FreeAll() {
        for (int i = 0; i < FCount; ++i) FItems[static_cast<std::size_t>(i)].reset();
    }

    std::vector<std::unique_ptr<T>> FItems;  // its size is the capacity
    int FCount = 0;
};

using TPropCustomSortProc = std::function<bool(const TPropertyObject& Item1, const TPropertyObject& Item2)>;

class TPropertyList : public TOwningArray<TPropertyObject> {
  public:
    explicit TPropertyList(TUniversalObject* ParentObject_) : FParentObject(ParentObject_) {}

    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* Value) { FParentObject = Value; }
    int SaveSize() const;

    TPropertyObject* NewItem(std::int32_t ID_, const std::string& Name_, TPropertyKind PropertyKind_);
    TPropertyObject* Add(std::unique_ptr<TPropertyObject> Item_);
    TPropertyObject* CopyItem(const TPropertyObject* ItemToCopy);
    TPropertyObject* AddOrUpdate(const TPropertyObject* Item);
    void UpdateWithOtherList(const TPropertyList& ListWithNews);
    void Assign(const TPropertyList& Source);
    static void Assign(TPropertyObject& Destination, const TPropertyObject& Source) {
        Destination.Assign(Source);
    }

    int Remove_ByName(const std::string& Item_Name);
    int IndexOfName(const std::string& Item_Name) const;
    int CountOfNames(const std::string& Item_Name) const;
    TPropertyObject* SearchPropertyByName(const std::string& PropName) const;
    std::string GetStringValueByPropertyName(const std::string& PropertyName_) const;
    std::int32_t GetIntegerValueByPropertyName(const std::string& PropertyName_) const;
    double GetDoubleValueByPropertyName(const std::string& PropertyName_) const;
    std::int16_t MaxPropSortOrder() const;
    std::int32_t FindNextFreeID(std::int32_t StartID) const;
    std::string FindName_AlsEindeutig(const std::string& CurName) const;
    int CountOfPropViewObjects() const;
    bool IsPropertyToView_ByCondition(int PropIndex, bool IsTypProperty) const;

    void SortOrderSort();
    void AlphaSort_ByPropertyNames(bool A_to_Z);
    void ConditionSort();
    void CustomSort(const TPropCustomSortProc& PropCustomSortProc);

    void GetListWithChanges(TPropertyList& Destination, TSearchTyp SearchTyp) const;
    void SetAllProps_Status_Changed();
    bool HasListChanges(TSearchTyp SearchTyp) const;
    bool HasListServerInfo(TServerInfos ServerInfos_) const;

    bool FindAndReplace_UnitDefID(std::int32_t OldUnitDefID_, std::int32_t NewUnitDefID_,
                                  bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_PropSourceID(std::int32_t OldID, std::uint8_t OldID2, std::int32_t NewID,
                                     std::uint8_t NewID2, bool SetStatus_Changed, std::int32_t DataDef);
    bool FindAndReplace_GraphicLink_ID(std::uint8_t GraphicTyp_, std::int32_t OldID, std::int32_t NewID,
                                       bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_ConstructionIDs(std::int32_t ZeichnungsID_, std::int32_t OldConstrID,
                                        std::int32_t NewConstrID, bool SetStatus_Changed,
                                        bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_SourceConditionID(std::int32_t OldValue, std::int32_t NewValue,
                                          bool DoSetStatus_Changed);
    // Choices of the object OldChooseObjectID_ point at the new one, also in table columns.
    bool FindAndReplace_ChooseID(std::int32_t OldChooseObjectID_, std::int32_t NewChooseObjectID_,
                                 bool SetStatus_Changed);
    // In the defaults of the choices of ChooseID_ the row OldRowID_ becomes NewRowID_, also in
    // table columns; TableID_ is not used.
    bool FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                          std::int32_t OldRowID_, std::int32_t NewRowID_,
                                          bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    // Links of LinkTyp_ to (OldDocumentID_, OldDocumentID2_) take the new IDs; a link above
    // type 1 whose new ID is 0 loses its caption. EditOnlyNotServerSavedProps: new links only.
    bool FindAndReplace_DocumentID(std::uint8_t LinkTyp_, std::int32_t OldDocumentID_,
                                   std::int32_t NewDocumentID_, std::int32_t OldDocumentID2_,
                                   std::int32_t NewDocumentID2_, bool SetStatus_Changed,
                                   bool EditOnlyNotServerSavedProps);
    // Properties whose name matches the search object's name pattern: each hit adds a copy of
    // the owner object (no properties, no children) with a copy of the property to ResultList
    // (or, within TableProp's columns, a copy of TableProp holding only the matching column).
    // SearchInTableCols searches the columns of the table properties instead.
    bool SearchPropNameEx(const TUniversalObject& SearchObject, TUniversalList& ResultList, int& ResultCount,
                          std::uint16_t ObjectArtAsSelectedIndex, const TPropertyObject* TableProp,
                          bool SearchInTableCols) const;
    // Each image property becomes a stream property holding its picture block (and back); the
    // identity, place and marks stay. True when any was converted.
    bool ConvertPropertyKind_ImagesToStreams();
    bool ConvertPropertyKind_StreamsToImages();

    TPr_Error* NewError(std::int32_t FehlerNummer_, std::uint8_t Schweregrad_, const std::string& Sender_,
                        std::uint8_t FehlerObjektOrt_, std::int32_t FehlerObjektIndex_,
                        const std::string& FehlermeldungEinfach_, const std::string& FehlermeldungErweitert_);
    TPr_Error* GetError(std::uint8_t FehlerObjektOrt_, std::int32_t FehlerObjektIndex_) const;
    TPr_Error* GetFirstError() const;
    int CountOfAllErrorProps() const;
    int Delete_AllErrors();
    void Move_AllErrors_ToErrorList(TPropertyList* ErrorList);

    TPr_GraphicLink* NewCADConstruction(std::int32_t ConstructionID_, std::int32_t ZeichnungsID_);
    int CountOfAllCADConstructions() const;
    TPr_GraphicLink* FindFirstCADConstruction() const;
    TPr_GraphicLink* FindFirstUnAssignedCADConstruction(
        const TPropertyList_Short* ObjectPropertyList_Short) const;
    TPr_GraphicLink* SearchConstruction(std::int32_t ConstructionID_, std::int32_t ZeichnungsID_) const;
    TPr_GraphicLink* SearchConstructionByList(const TIntegerList& ConstructionIDList_,
                                              std::int32_t ZeichnungsID_) const;

    void EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt);
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const;
    // The start byte 0x05 has been read.
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion);
    // The same read inside a container: a failure is reported once and goes on as
    // EUniListReadError, so that no container is taken in part.
    void LoadFrom_ContainerStream(TByteStream& Stream, std::int16_t FileVersion);

  private:
    void ReadItems(TByteStream& Stream, std::int16_t FileVersion);
    TUniversalObject* FParentObject;
};

using TShortPropCustomSortProcEx =
    std::function<bool(const TPropertyObject_Short& Item1, const TPropertyObject_Short& Item2, int Param)>;

class TPropertyList_Short : public TOwningArray<TPropertyObject_Short> {
  public:
    explicit TPropertyList_Short(TUniversalObject* ParentObject_) : FParentObject(ParentObject_) {}

    TUniversalObject* ParentObject() const { return FParentObject; }
    void SetParentObject(TUniversalObject* Value) { FParentObject = Value; }
    TPropertyList* SourcePropertyList() const { return FSourcePropertyList; }
    void SetSourcePropertyList(TPropertyList* Value) { FSourcePropertyList = Value; }

    virtual int GetSaveSize() const;
    virtual void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const;
    // The start byte 0x09 has been read.
    virtual void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion);
    // The same read inside a container; a failure goes on as EUniListReadError.
    void LoadFrom_ContainerStream(TByteStream& Stream, std::int16_t FileVersion);
    virtual void Assign(const TPropertyList_Short* Source, bool DoResetStatus);
    virtual void ResetStatus();
    void EnumItems(const TUniEnumProc& UniEnumProc, std::string& UniTxt);
    virtual bool HasListChanges(TSearchTyp SearchTyp) const;
    virtual bool HasListServerInfo(TServerInfos ServerInfos_) const;

    TPropertyObject_Short* NewItem(TPropertyObject* SourceProperty_, TPropertyKind PK_);
    TPropertyObject_Short* CopyItem(const TPropertyObject_Short* ItemToCopy);
    TPropertyObject_Short* Add(std::unique_ptr<TPropertyObject_Short> Item_);
    // Item_ freed when the index is out of range or there is no room.
    bool Insert(std::unique_ptr<TPropertyObject_Short> Item_, int Index);
    bool Exchange(int Index1, int Index2);
    static void Assign(TPropertyObject_Short& Destination, const TPropertyObject_Short& Source,
                       bool DoResetStatus);

    void GetListWithChanges(TPropertyList_Short& Destination, TSearchTyp SearchTyp) const;
    void CustomSort(const TShortPropCustomSortProcEx& Proc, int Param);

    void ReferenzUpdate(TPropertyList* ObjectTyp_PropertyList);
    void SetNumberValueTest_BySourceProperty(bool NewValue);
    bool CompareListValues(const TPropertyList_Short* Source) const;
    int CountOfExistingValues(const TPropertyObject_Short& SearchedValue) const;
    bool CalcMaxValue(std::int32_t PropertyID, double& ValueToCalc) const;
    bool CalcMinValue(std::int32_t PropertyID, double& ValueToCalc) const;
    bool IsShortPropertyToView_ByCondition(std::int32_t PropID,
                                           const TPropertyList* SourcePropertyList) const;

    int CADConstructionCount(std::uint8_t GraphicTyp_) const;
    TPr_GraphicLink_Short* GetFirstGraphicLink(std::int32_t ZeichnungsID_) const;
    // The graphic links ordered by priority (equal priorities in list order).
    std::vector<TPr_GraphicLink_Short*> GetSortedCADConstructionList() const;
    TPr_GraphicLink_Short* SearchConstruction(std::int32_t ConstructionID_, std::int32_t ZeichnungsID_) const;
    TPr_GraphicLink_Short* SearchConstructionByList(const TIntegerList& ConstructionIDList_,
                                                    std::int32_t ZeichnungsID_) const;
    bool FindAndReplace_GraphicLink_ID(std::uint8_t GraphicTyp_, std::int32_t OldID, std::int32_t NewID,
                                       bool SetStatus_Changed, bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_ConstructionIDs(std::int32_t ZeichnungsID_, std::int32_t OldConstrID,
                                        std::int32_t NewConstrID, bool SetStatus_Changed,
                                        bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_GraphicLinkPropertyPageID(std::int32_t OldPageID, std::int32_t NewPageID,
                                                  bool SetStatus_Changed);
    bool FindAndReplacePropertyID(std::int32_t OldID, std::int32_t NewID, bool SetStatus_Changed);
    // In the values of the choices whose definition chooses from ChooseID_ the row OldRowID_
    // becomes NewRowID_, also in table rows. Choices without definition first have the object's
    // short list brought in line with its type from TypList; TableID_ is not used.
    bool FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                          std::int32_t OldRowID_, std::int32_t NewRowID_,
                                          bool SetStatus_Changed, const TUniversalList* TypList,
                                          bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_LinkDocumentID(std::uint8_t LinkTyp_, std::int32_t OldDocumentID_,
                                       std::int32_t NewDocumentID_, std::int32_t OldDocumentID2_,
                                       std::int32_t NewDocumentID2_, bool SetStatus_Changed,
                                       bool EditOnlyNotServerSavedProps);

  protected:
    TUniErrorKind CapacityErrorKind() const override { return TUniErrorKind::Read; }
    bool GrowOrReport();
    void ReadItems(TByteStream& Stream, std::int16_t FileVersion);

    TUniversalObject* FParentObject;
    TPropertyList* FSourcePropertyList = nullptr;
};

class TRowPropertyList_Short : public TPropertyList_Short, public TStatusMarks {
  public:
    TRowPropertyList_Short(TUniversalObject* ParentObject_, TPr_Table_Short* OwnerTable_Short_);

    int GetSaveSize() const override { return TPropertyList_Short::GetSaveSize() + 30; }
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyList_Short* Source, bool DoResetStatus) override;
    void ResetStatus() override;
    bool HasListChanges(TSearchTyp SearchTyp) const override;
    bool HasListServerInfo(TServerInfos ServerInfos_) const override;
    bool HasRowChanges(TSearchTyp SearchTyp) const;
    bool HasRowServerInfo(TServerInfos ServerInfos_) const;

    std::int32_t RowID() const { return FRowID; }
    void SetRowID(std::int32_t Value) {
        FRowID = Value;
        SetStatus_Changed(true);
    }
    std::int32_t RowHeight() const { return FRowHeight; }
    void SetRowHeight(std::int32_t Value) {
        FRowHeight = Value;
        SetStatus_Changed(true);
    }
    TPr_Table_Short* OwnerTableShort() const { return FOwnerTable_Short; }
    std::int16_t PropSortOrder() const { return FPropSortOrder; }
    void SetPropSortOrder(std::int16_t Value);

    // The table kind marks itself changed when a row's sort order changes.
    std::function<void()> OnSortOrderChanged;

  private:
    void SetCreationDefaults();

    std::int32_t FRowID = 0;
    std::int32_t FRowHeight = -1;
    TPr_Table_Short* FOwnerTable_Short;
    std::int16_t FPropSortOrder = 0;
};

// True when both shorts belong to one value family (text, whole number, real, date, time,
// Boolean) and hold equal values; other kinds never compare equal.
bool EqualFamilyValues(const TPropertyObject_Short& A, const TPropertyObject_Short& B);

// Sort callbacks of properties (true when the first belongs behind the second).
bool ComparePropertiesByName(const TPropertyObject& A, const TPropertyObject& B);
bool ComparePropertiesByNameDesc(const TPropertyObject& A, const TPropertyObject& B);
bool ComparePropertiesBySortOrder(const TPropertyObject& A, const TPropertyObject& B);

}  // namespace pzw
