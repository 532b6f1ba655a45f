#pragma once
// The table kind: the full property defines the columns (each a full property of any kind), their
// widths, static sort keys and display settings; the short property holds the rows, each a row
// list of cells in column order.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "objectstore/property_list.h"

namespace pzw {

// Decides the order of two chosen rows of a choice column: above 0 when the first row comes after
// the second.
using TChooseCompareProc = std::function<int(std::int32_t ChooseObjectID, std::int32_t RowID1,
                                             std::int32_t RowID2, bool AufSteigend)>;

class TPr_Table : public TPropertyObject {
  public:
    TPr_Table(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_);

    TPropertyList& HeaderRow() { return *FColValue; }
    const TPropertyList& HeaderRow() const { return *FColValue; }
    int ColCount() const { return FColValue->Count(); }
    TPropertyObject* GetCol(int ColIndex) const { return FColValue->Get(ColIndex); }
    // Replaces the definition at ColIndex; the old one is given up, not freed.
    void SetCol(int ColIndex, TPropertyObject* ColItem) { FColValue->Put(ColIndex, ColItem); }
    // Moves a column with its width and sort index.
    void MoveCol(int FromIndex, int NewIndex);
    // Orders the columns by their sort order, carrying widths and sort indexes along.
    void SortHeader();
    // A missing width reads as DefaultColWidth, a missing sort index as 0.
    std::int32_t GetColWidth(int ColIndex) const;
    void SetColWidth(int ColIndex, std::int32_t Col_Width);
    std::int32_t GetColSortIndex(int ColIndex) const;
    void SetColSortIndex(int ColIndex, std::int32_t NewValue);
    bool ExistsStaticSortOrder() const;
    void UpdateColWidthMemory();
    void DeleteColByID(std::int32_t ColIDToDelete);
    void ResetStatusTableValues();

    std::int32_t FormatDef() const { return FFormatDef; }
    bool ShowVerticalGridLines() const { return FormatBit(1); }
    void SetShowVerticalGridLines(bool V) { SetFormatBit(1, V); }
    bool ShowHorizontalGridLines() const { return FormatBit(2); }
    void SetShowHorizontalGridLines(bool V) { SetFormatBit(2, V); }
    bool RowSizing() const { return FormatBit(3); }
    void SetRowSizing(bool V) { SetFormatBit(3, V); }
    bool ColSizing() const { return FormatBit(4); }
    void SetColSizing(bool V) { SetFormatBit(4, V); }
    std::int32_t HeaderRowHeight() const { return FHeaderRowHeight; }
    void SetHeaderRowHeight(std::int32_t V) { SetMarked(FHeaderRowHeight, V); }
    std::int32_t DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(std::int32_t V) { SetMarked(FDefaultColWidth, V); }
    std::int32_t DefaultRowHeight() const { return FDefaultRowHeight; }
    void SetDefaultRowHeight(std::int32_t V) { SetMarked(FDefaultRowHeight, V); }
    std::int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(std::int16_t V) { SetMarked(FViewHeight, V); }

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    void Assign(const TPropertyObject& Source) override;
    void ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues) override;
    std::string GetValueAsString() const override;

  private:
    bool FormatBit(int Bit) const { return GetStatusBit_Integer(FFormatDef, Bit); }
    void SetFormatBit(int Bit, bool V) { SetStatusBit_Integer(FFormatDef, Bit, V); }
    template <class T>
    void SetMarked(T& Field, T V) {
        Field = V;
        MarkChanged();
    }

    std::unique_ptr<TPropertyList> FColValue;
    TIntegerList FColWidths;
    TIntegerList FColSortIndexes;
    std::int32_t FHeaderRowHeight = 24;
    std::int32_t FFormatDef = 30;
    std::int32_t FDefaultColWidth = 64;
    std::int32_t FDefaultRowHeight = 24;
    std::int16_t FViewHeight = -1;
};

// Row comparator: true when Row1 must come after Row2; the cells are found by column ID.
using TRowCustomSortProc =
    std::function<bool(const TRowPropertyList_Short& Row1, const TRowPropertyList_Short& Row2,
                       std::int32_t ColID, const TChooseCompareProc& ChooseCompareProc)>;
bool CompareRowsBySortOrder(const TRowPropertyList_Short& Row1, const TRowPropertyList_Short& Row2,
                            std::int32_t, const TChooseCompareProc&);

// One entry of a selection box: the text shown and the row it stands for (not owned).
struct TComboItem {
    std::string Text;
    TRowPropertyList_Short* Row;
};
using TComboItems = std::vector<TComboItem>;
// Makes the text a selection box shows of a value.
using TShortPropertyValue_To_FormatedStringProc = std::function<std::string(const TPropertyObject_Short&)>;

class TPr_Table_Short : public TPropertyObject_Short {
  public:
    TPr_Table_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_, TPropertyKind PK_);

    int RowCount() const { return static_cast<int>(FRows.size()); }
    TRowPropertyList_Short* GetRow(int RowIndex) const;
    // Replaces the row at RowIndex; the old one is given up, not freed (its holder frees it).
    void SetRow(int RowIndex, TRowPropertyList_Short* Item);
    TPropertyObject_Short* GetCell(int RowIndex, int ColIndex) const;
    // Replaces the cell; the old one is given up, not freed.
    void SetCell(int RowIndex, int ColIndex, TPropertyObject_Short* Item);
    // -1 after reporting an invalid row index.
    std::int32_t GetRowHeight(int RowIndex) const;
    void SetRowHeight(int RowIndex, std::int32_t NewValue);
    // Makes room for that many more rows at once; false for a count of 0 or less or a failure.
    bool ReserveRowCapacity(int NewItemCount_ToReserve);
    int RowCapacity() const { return static_cast<int>(FRows.capacity()); }
    // Number of rows whose cell at ColIndex holds the value of SearchedValue (same value family).
    int CountOfExistingValues(int ColIndex, const TPropertyObject_Short& SearchedValue) const;
    // Appends one entry per row (the text of its first cell); the position of the row
    // ChoosedID_, -1 when none.
    int UpdateColComboItems(TComboItems& CbxItems, std::int32_t ChoosedID_,
                            const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString) const;
    bool FindAndReplace_LinkDocumentID(std::uint8_t LinkTyp_, std::int32_t OldDocumentID_,
                                       std::int32_t NewDocumentID_, std::int32_t OldDocumentID2_,
                                       std::int32_t NewDocumentID2_, bool SetStatus_Changed,
                                       bool EditOnlyNotServerSavedProps);
    bool FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                          std::int32_t OldRowID_, std::int32_t NewRowID_,
                                          bool SetStatus_Changed, const TUniversalList* TypList,
                                          bool EditOnlyNotServerSavedProps);
    std::int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(std::int16_t V) { FViewHeight = V; }

    TRowPropertyList_Short* NewRow(bool WithNextFreeRowID, std::int32_t StartIDSearch);
    TRowPropertyList_Short* NewRow_WithDefaultValues(std::int32_t StartIDSearch);
    // Takes ownership of Row.
    TRowPropertyList_Short* AddRow(TRowPropertyList_Short* Row);
    TRowPropertyList_Short* InsertRow(int Index);
    bool DeleteRow(int Index, bool DoFree);
    int RemoveRow(TRowPropertyList_Short* RowToRemove, bool DoFree);
    int IndexOfRow(const TRowPropertyList_Short* Row_) const;
    int IndexOfRowID(std::int32_t RowID_) const;
    TRowPropertyList_Short* SearchRowByRowID(std::int32_t RowID_) const;
    std::int32_t FindNextFreeRowID(std::int32_t StartIDSearch) const;
    std::int32_t CalcMaxRowID() const;
    std::int16_t MaxPropSortOrder() const;
    void UpdateRowSortOrder();
    void Clear();
    void ResetStatusTableValues();

    // Brings every row in line with the columns of ReferenzTableProperty; true when every cell
    // matched its column's kind.
    bool ReferenzUpdate(const TPr_Table* ReferenzTableProperty);
    bool ReferenzUpdateTable(TPropertyObject* Definition) override;

    void RowCustomSort(const TRowCustomSortProc& Proc, std::int32_t ColID, const TChooseCompareProc& Choose);
    void RowSortOrderSort() { RowCustomSort(CompareRowsBySortOrder, 0, nullptr); }
    void RowSortByCol(std::int32_t ColID, bool Aufsteigend, const TChooseCompareProc& Choose);
    // The multi-key sort by the static sort keys of the definition.
    void RowSortByTypDefinition(const TChooseCompareProc& Choose);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const override;
    void LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) override;
    bool AssignValue(const TCustomPropertyObject* Source) override;
    void Assign(const TPropertyObject_Short& Source) override;
    void ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues) override;
    std::string GetValueAsString() const override;

  private:
    // Shell sort of the rows at positions First .. Last - 1.
    void SortRange(int First, int Last, const TRowCustomSortProc& Proc, std::int32_t ColID,
                   const TChooseCompareProc& Choose);
    std::unique_ptr<TRowPropertyList_Short> MakeRow();

    std::vector<std::unique_ptr<TRowPropertyList_Short>> FRows;
    std::int16_t FViewHeight = -1;
};

// Fills the creators of the table kind.
void FillTablePropertyKind(std::array<TFullPropertyCreator, kPropertyKindCount>& Full,
                           std::array<TShortPropertyCreator, kPropertyKindCount>& Short);

}  // namespace pzw
