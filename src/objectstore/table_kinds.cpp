/*
 * Implements table properties: TPr_Table holds the column definitions, TPr_Table_Short the rows
 * with their cells. The definition keeps columns, widths and sort indexes in three lists that
 * share one index, so a step that moves or deletes a column must treat all three. Rows are owned
 * by the table and report a changed sort order to it through a callback set in MakeRow.
 * ReferenzUpdate brings each row's cells into the order of the definition's columns, and the
 * multi-key sort, which reads cells by position, depends on that. Both classes load fields in the
 * order in which they were saved.
 */
#include "objectstore/table_kinds.h"

#include <algorithm>
#include <climits>

#include "objectstore/choice_kinds.h"
#include "objectstore/store_comparators.h"
#include "objectstore/universal_object.h"

namespace pzw {

// ---- definition -----------------------------------------------------------------------------

TPr_Table::TPr_Table(std::int32_t ID_, const std::string& Name_, TUniversalObject* ParentObject_)
    : TPropertyObject(ID_, Name_, ParentObject_, TPropertyKind::pkTable),
      FColValue(std::make_unique<TPropertyList>(ParentObject_)) {}

// An index without a stored width gets the default; the width list may be shorter than the column
// list until UpdateColWidthMemory fills it.
std::int32_t TPr_Table::GetColWidth(int ColIndex) const {
    return ColIndex >= 0 && ColIndex < FColWidths.Count() ? FColWidths.Get(ColIndex) : FDefaultColWidth;
}

void TPr_Table::SetColWidth(int ColIndex, std::int32_t Col_Width) {
    if (ColIndex < 0 || ColIndex > ColCount() - 1) return;
    // Put needs an existing entry, so the lists are first filled up to the column count.
    if (FColWidths.Count() <= ColIndex) UpdateColWidthMemory();
    FColWidths.Put(ColIndex, Col_Width);
    MarkChanged();
}

std::int32_t TPr_Table::GetColSortIndex(int ColIndex) const {
    return ColIndex >= 0 && ColIndex < FColSortIndexes.Count() ? FColSortIndexes.Get(ColIndex) : 0;
}

// The sign gives the direction and the absolute value the rank among the sort keys; 0 means the
// column is no key. RowSortByTypDefinition evaluates it.
void TPr_Table::SetColSortIndex(int ColIndex, std::int32_t NewValue) {
    if (ColIndex < 0 || ColIndex > ColCount() - 1) return;
    if (FColSortIndexes.Count() <= ColIndex) UpdateColWidthMemory();
    FColSortIndexes.Put(ColIndex, NewValue);
    MarkChanged();
}

bool TPr_Table::ExistsStaticSortOrder() const {
    // Looks for a key of rank 1 in either direction; a table whose indexes start at 2 answers
    // false.
    for (int c = 0; c < FColSortIndexes.Count(); ++c)
        if (FColSortIndexes.Get(c) == 1 || FColSortIndexes.Get(c) == -1) return true;
    return false;
}

// Appends the missing widths and sort indexes, for instance after columns were added. It never
// shortens the lists.
void TPr_Table::UpdateColWidthMemory() {
    while (FColWidths.Count() < ColCount()) FColWidths.NewItem(FDefaultColWidth);
    while (FColSortIndexes.Count() < ColCount()) FColSortIndexes.NewItem(0);
}

void TPr_Table::MoveCol(int FromIndex, int NewIndex) {
    FColValue->Move(FromIndex, NewIndex);
    // Fills the two side lists before they are moved, so that both indexes exist in them as well.
    UpdateColWidthMemory();
    FColWidths.Move(FromIndex, NewIndex);
    FColSortIndexes.Move(FromIndex, NewIndex);
}

// Sorts the columns with the same gap sequence as ShellSortItems, written out here because every
// exchange must also swap the width and the sort index.
void TPr_Table::SortHeader() {
    const int n = ColCount();
    if (n < 2) return;
    // Two columns need the special case, since (2 - 1) / 2 = 0 would skip the loop. Eight columns
    // run with gaps 3 and 1.
    for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2)
        for (int i = 0; i <= n - gap - 1; ++i)
            for (int j = i; j >= 0 && ComparePropertiesBySortOrder(*GetCol(j), *GetCol(j + gap)); j -= gap) {
                TPropertyObject* a = GetCol(j);
                TPropertyObject* b = GetCol(j + gap);
                SetCol(j, nullptr);  // the two definitions change places without being freed
                SetCol(j + gap, a);
                SetCol(j, b);
                const std::int32_t w = FColWidths.Get(j), s = FColSortIndexes.Get(j);
                FColWidths.Put(j, FColWidths.Get(j + gap));
                FColWidths.Put(j + gap, w);
                FColSortIndexes.Put(j, FColSortIndexes.Get(j + gap));
                FColSortIndexes.Put(j + gap, s);
            }
}

void TPr_Table::DeleteColByID(std::int32_t ColIDToDelete) {
    const int c = FColValue->IndexOfID(ColIDToDelete);
    if (c < 0) return;
    FColValue->Delete(c);
    // The side lists may be shorter than the column list, so each is checked on its own.
    if (c < FColWidths.Count()) FColWidths.Delete(c);
    if (c < FColSortIndexes.Count()) FColSortIndexes.Delete(c);
}

void TPr_Table::ResetStatusTableValues() {
    for (int c = 0; c < ColCount(); ++c) FColValue->Get(c)->ResetStatus(false, false);
}

void TPr_Table::ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues) {
    TPropertyObject::ResetStatus(Reset_Without_TableValues, ResetMultiListPropValues);
    // The first flag set to true limits the reset to the table property itself; otherwise the
    // column definitions are reset too.
    if (!Reset_Without_TableValues) ResetStatusTableValues();
}

// The 18 bytes are the four int32 fields (16) and the int16 view height (2) written by
// SaveTo_MemoryStream.
int TPr_Table::GetSaveSize() const {
    return TPropertyObject::GetSaveSize() + FColValue->SaveSize() + FColWidths.GetSaveSize() +
           FColSortIndexes.GetSaveSize() + 18;
}

// The order of the fields is the record format; LoadFrom_MemoryStream has to follow every change
// made here.
void TPr_Table::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject::SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteI32(FFormatDef);
    FColValue->SaveTo_MemoryStream(Stream, SaveToVersion);
    FColWidths.SaveTo_MemoryStream(Stream, false);
    FColSortIndexes.SaveTo_MemoryStream(Stream, false);
    Stream.WriteI32(FHeaderRowHeight);
    Stream.WriteI32(FDefaultColWidth);
    Stream.WriteI32(FDefaultRowHeight);
    Stream.WriteI16(FViewHeight);
}

// Replaces the definition by the stored one. Sort indexes are read for versions above 12 and the
// view height for versions above 10; older records get 0 and -1.
void TPr_Table::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject::LoadFrom_MemoryStream(Stream, FileVersion);
    FFormatDef = Stream.ReadI32();
    FColValue->Clear();
    Stream.ReadU8();  // the columns' tag, not checked
    FColValue->LoadFrom_ContainerStream(Stream, FileVersion);
    FColWidths.Clear();
    Stream.ReadU8();
    FColWidths.LoadBodyOrThrow(Stream);
    FColSortIndexes.Clear();
    if (FileVersion > 12) {
        Stream.ReadU8();
        FColSortIndexes.LoadBodyOrThrow(Stream);
    } else {
        // The columns are already loaded here, so ColCount() gives the number of entries to fill.
        for (int c = 0; c < ColCount(); ++c) FColSortIndexes.NewItem(0);
    }
    FHeaderRowHeight = Stream.ReadI32();
    FDefaultColWidth = Stream.ReadI32();
    FDefaultRowHeight = Stream.ReadI32();
    FViewHeight = FileVersion > 10 ? Stream.ReadI16() : std::int16_t(-1);
}

void TPr_Table::Assign(const TPropertyObject& Source) {
    FColValue->Clear();
    FColWidths.Clear();
    FColSortIndexes.Clear();
    const auto& src = SameClass<TPr_Table>(Source);
    FColValue->Assign(*src.FColValue);
    FColWidths.Assign(src.FColWidths);
    FColSortIndexes.Assign(src.FColSortIndexes);
    FFormatDef = src.FFormatDef;
    FHeaderRowHeight = src.FHeaderRowHeight;
    FDefaultColWidth = src.FDefaultColWidth;
    FDefaultRowHeight = src.FDefaultRowHeight;
    FViewHeight = src.FViewHeight;
    TPropertyObject::Assign(Source);
}

std::string TPr_Table::GetValueAsString() const {
    return ShownText("Tabelle");
}

// ---- row comparators ------------------------------------------------------------------------

bool CompareRowsBySortOrder(const TRowPropertyList_Short& Row1, const TRowPropertyList_Short& Row2,
                            std::int32_t, const TChooseCompareProc&) {
    return Row1.PropSortOrder() > Row2.PropSortOrder();
}

namespace {

// The comparator for the family of Cell: text, Boolean, number (with date, time and cardinal)
// or choice; none for other kinds. A descending comparator answers the negation of the
// ascending one.
TRowCustomSortProc RowComparerFor(const TPropertyObject_Short& Cell, bool Ascending) {
    // Answers true when A belongs behind B in ascending order.
    std::function<bool(const TPropertyObject_Short&, const TPropertyObject_Short&, const TChooseCompareProc&)>
        after;
    // Must come before ShortPropertyComparer, which also returns a comparison for choices, but one
    // that calls all of them equal. Here the caller's procedure can decide.
    if (Cell.PropertyKind() == TPropertyKind::pkChoose) {
        after = [](const TPropertyObject_Short& A, const TPropertyObject_Short& B,
                   const TChooseCompareProc& Choose) {
            auto* a = dynamic_cast<const TPr_Choose_Short*>(&A);
            auto* b = dynamic_cast<const TPr_Choose_Short*>(&B);
            auto* def = a ? dynamic_cast<const TPr_Choose*>(a->SourceProperty()) : nullptr;
            // Without a caller's procedure, or with a cell of another class, A is not placed
            // behind B. A cell without a choice definition passes 0 as the object ID.
            return Choose && a && b &&
                   Choose(def ? def->ChooseObjectID() : 0, a->ValueID(), b->ValueID(), true) > 0;
        };
    } else if (TShortPropertyCompare cmp = ShortPropertyComparer(Cell, true)) {
        after = [cmp](const TPropertyObject_Short& A, const TPropertyObject_Short& B,
                      const TChooseCompareProc&) { return cmp(A, B) > 0; };
    } else {
        return nullptr;
    }
    // Cells are looked up by column ID in both rows, so they may stand at different positions. Two
    // equal cells answer false ascending but true descending; a sort using this must therefore end
    // by its own index, as SortRange does, and not wait for a false.
    return [after, Ascending](const TRowPropertyList_Short& R1, const TRowPropertyList_Short& R2,
                              std::int32_t ColID, const TChooseCompareProc& Choose) {
        const TPropertyObject_Short* a = R1.SearchProperty(ColID);
        const TPropertyObject_Short* b = R2.SearchProperty(ColID);
        const bool ascendingAfter = a && b && after(*a, *b, Choose);
        return Ascending ? ascendingAfter : !ascendingAfter;
    };
}

}  // namespace

// ---- rows -----------------------------------------------------------------------------------

TPr_Table_Short::TPr_Table_Short(TPropertyObject* SourceProperty_, TUniversalObject* ParentObject_,
                                 TPropertyKind PK_)
    : TPropertyObject_Short(SourceProperty_, ParentObject_, PK_) {}

// Creates a row that belongs to this table but is not yet in it; the callers add or insert it.
std::unique_ptr<TRowPropertyList_Short> TPr_Table_Short::MakeRow() {
    auto row = std::make_unique<TRowPropertyList_Short>(FParentObject, this);
    // The callback keeps the address of this table, so it must not run after the table is gone.
    row->OnSortOrderChanged = [this] { SetStatus_Changed(true); };
    return row;
}

TRowPropertyList_Short* TPr_Table_Short::GetRow(int RowIndex) const {
    // An empty table passes -1 as the highest index. A refused index gives nullptr, which callers
    // have to test.
    return CheckListIndex(RowIndex, RowCount() - 1) ? FRows[static_cast<std::size_t>(RowIndex)].get()
                                                    : nullptr;
}

TPropertyObject_Short* TPr_Table_Short::GetCell(int RowIndex, int ColIndex) const {
    TRowPropertyList_Short* row = GetRow(RowIndex);
    return row ? row->Get(ColIndex) : nullptr;
}

// Puts Item into the slot and takes ownership of it. The row that was there is let go without
// being freed, so the caller must already hold it. A null Item should stay only briefly, because
// the loops over the rows use each one without a test.
void TPr_Table_Short::SetRow(int RowIndex, TRowPropertyList_Short* Item) {
    if (!CheckListIndex(RowIndex, RowCount() - 1)) return;
    auto& slot = FRows[static_cast<std::size_t>(RowIndex)];
    (void)slot.release();
    slot.reset(Item);
}

void TPr_Table_Short::SetCell(int RowIndex, int ColIndex, TPropertyObject_Short* Item) {
    if (TRowPropertyList_Short* row = GetRow(RowIndex)) row->Put(ColIndex, Item);
}

std::int32_t TPr_Table_Short::GetRowHeight(int RowIndex) const {
    TRowPropertyList_Short* row = GetRow(RowIndex);
    return row ? row->RowHeight() : -1;
}

void TPr_Table_Short::SetRowHeight(int RowIndex, std::int32_t NewValue) {
    TRowPropertyList_Short* row = GetRow(RowIndex);
    if (!row) return;
    row->SetRowHeight(NewValue);
    // Marks the table as changed even when the height was the same before.
    SetStatus_Changed(true);
}

// Makes room for that many further rows: 10 rows and a request for 5 need a capacity of 15.
// Answers false for a request of 0 or less and when the memory cannot be had.
bool TPr_Table_Short::ReserveRowCapacity(int NewItemCount_ToReserve) {
    if (NewItemCount_ToReserve <= 0) return false;
    const std::size_t wanted = FRows.size() + static_cast<std::size_t>(NewItemCount_ToReserve);
    if (FRows.capacity() >= wanted) return true;
    try {
        FRows.reserve(wanted);
    } catch (const std::exception& e) {  // bad_alloc or length_error: the rows stay as they are
        ReportUniListError(TUniErrorKind::Read, e.what());
        return false;
    }
    return true;
}

int TPr_Table_Short::CountOfExistingValues(int ColIndex, const TPropertyObject_Short& SearchedValue) const {
    int n = 0;
    for (const auto& row : FRows) {
        // Rows may have fewer cells than the definition has columns; those simply do not count.
        if (ColIndex < 0 || ColIndex >= row->Count()) continue;
        if (EqualFamilyValues(*row->Get(ColIndex), SearchedValue)) ++n;
    }
    return n;
}

// Appends one item per row, labelled with the text of its first cell. The result is the index of
// the first row with ChoosedID_, or -1; it is also the position in CbxItems only if that list was
// empty on entry.
int TPr_Table_Short::UpdateColComboItems(
    TComboItems& CbxItems, std::int32_t ChoosedID_,
    const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString) const {
    int chosen = -1;
    for (int i = 0; i < RowCount(); ++i) {
        TRowPropertyList_Short* row = FRows[static_cast<std::size_t>(i)].get();
        const TPropertyObject_Short* first = row->Count() > 0 ? row->Get(0) : nullptr;
        // The item points to the row itself, so it must not be used after the row is deleted.
        CbxItems.push_back(
            {first && ShortPropValueToString ? ShortPropValueToString(*first) : std::string(), row});
        if (chosen < 0 && row->RowID() == ChoosedID_) chosen = i;
    }
    return chosen;
}

bool TPr_Table_Short::FindAndReplace_LinkDocumentID(std::uint8_t LinkTyp_, std::int32_t OldDocumentID_,
                                                    std::int32_t NewDocumentID_, std::int32_t OldDocumentID2_,
                                                    std::int32_t NewDocumentID2_, bool SetStatus_Changed,
                                                    bool EditOnlyNotServerSavedProps) {
    bool any = false;
    // The |= evaluates its right side for every row; a short-circuiting || would stop replacing
    // after the first hit.
    for (const auto& row : FRows)
        any |= row->FindAndReplace_LinkDocumentID(LinkTyp_, OldDocumentID_, NewDocumentID_, OldDocumentID2_,
                                                  NewDocumentID2_, SetStatus_Changed,
                                                  EditOnlyNotServerSavedProps);
    return any;
}

bool TPr_Table_Short::FindAndReplace_ChooseRowIDValues(std::int32_t ChooseID_, std::int32_t TableID_,
                                                       std::int32_t OldRowID_, std::int32_t NewRowID_,
                                                       bool SetStatus_Changed, const TUniversalList* TypList,
                                                       bool EditOnlyNotServerSavedProps) {
    bool any = false;
    // Again every row is processed, whatever the earlier ones answered.
    for (const auto& row : FRows)
        any |= row->FindAndReplace_ChooseRowIDValues(ChooseID_, TableID_, OldRowID_, NewRowID_,
                                                     SetStatus_Changed, TypList, EditOnlyNotServerSavedProps);
    return any;
}

// Appends a row and places it one above the highest sort order present. Without WithNextFreeRowID
// the row keeps the ID it was created with.
TRowPropertyList_Short* TPr_Table_Short::NewRow(bool WithNextFreeRowID, std::int32_t StartIDSearch) {
    TRowPropertyList_Short* row = AddRow(MakeRow().release());
    if (!row) return nullptr;
    if (WithNextFreeRowID) row->SetRowID(FindNextFreeRowID(StartIDSearch));
    row->SetPropSortOrder(static_cast<std::int16_t>(MaxPropSortOrder() + 1));
    return row;
}

// Needs a table definition as source property and answers nullptr otherwise. Cells are made in the
// order of the columns and carry their IDs, which is the layout ReferenzUpdate establishes.
TRowPropertyList_Short* TPr_Table_Short::NewRow_WithDefaultValues(std::int32_t StartIDSearch) {
    auto* def = dynamic_cast<TPr_Table*>(FSourceProperty);
    if (!def) return nullptr;
    TRowPropertyList_Short* row = NewRow(true, StartIDSearch);
    if (!row) return nullptr;
    for (int c = 0; c < def->ColCount(); ++c) {
        TPropertyObject* col = def->GetCol(c);
        if (TPropertyObject_Short* cell = row->NewItem(col, col->PropertyKind())) {
            cell->SetID(col->ID());
            cell->SetStandardValue();
        }
    }
    return row;
}

// Takes ownership of Row on success and returns it; nullptr means that Row was null or could not
// be added.
TRowPropertyList_Short* TPr_Table_Short::AddRow(TRowPropertyList_Short* Row) {
    std::unique_ptr<TRowPropertyList_Short> owned(Row);
    if (!owned) return nullptr;
    try {
        // If the vector cannot grow, push_back leaves owned untouched, so the handler can still
        // release the row.
        FRows.push_back(std::move(owned));
    } catch (const std::exception& e) {
        (void)owned.release();  // the caller keeps what could not be added
        ReportUniListError(TUniErrorKind::General, e.what());
        return nullptr;
    }
    return Row;
}

// Index may equal the row count, which appends. Unlike NewRow it sets neither row ID nor sort
// order; UpdateRowSortOrder can renumber afterwards.
TRowPropertyList_Short* TPr_Table_Short::InsertRow(int Index) {
    if (!CheckListIndex(Index, RowCount())) return nullptr;
    auto row = MakeRow();
    // Taken before the move, which empties the unique_ptr.
    TRowPropertyList_Short* held = row.get();
    FRows.insert(FRows.begin() + Index, std::move(row));
    return held;
}

bool TPr_Table_Short::DeleteRow(int Index, bool DoFree) {
    if (!CheckListIndex(Index, RowCount() - 1)) return false;
    // The row is taken out before the slot is erased, so erasing cannot free it and DoFree alone
    // decides its fate.
    std::unique_ptr<TRowPropertyList_Short> row = std::move(FRows[static_cast<std::size_t>(Index)]);
    FRows.erase(FRows.begin() + Index);
    if (!DoFree) (void)row.release();  // the caller holds it
    return true;
}

// Returns the index the row had, or -1 when it is not in this table.
int TPr_Table_Short::RemoveRow(TRowPropertyList_Short* RowToRemove, bool DoFree) {
    const int i = IndexOfRow(RowToRemove);
    if (i >= 0) DeleteRow(i, DoFree);
    return i;
}

int TPr_Table_Short::IndexOfRow(const TRowPropertyList_Short* Row_) const {
    // Compares addresses, not contents; a null argument skips the loop and gives -1.
    for (int i = 0; Row_ && i < RowCount(); ++i)
        if (FRows[static_cast<std::size_t>(i)].get() == Row_) return i;
    return -1;
}

int TPr_Table_Short::IndexOfRowID(std::int32_t RowID_) const {
    for (int i = 0; i < RowCount(); ++i)
        if (FRows[static_cast<std::size_t>(i)]->RowID() == RowID_) return i;
    return -1;
}

TRowPropertyList_Short* TPr_Table_Short::SearchRowByRowID(std::int32_t RowID_) const {
    const int i = IndexOfRowID(RowID_);
    return i < 0 ? nullptr : FRows[static_cast<std::size_t>(i)].get();
}

// Free IDs are searched downwards among the negative numbers, starting at StartIDSearch if it is
// below -1 and at -1 otherwise. With rows -1, -2 and 7 and a start of 0, the answer is -3.
std::int32_t TPr_Table_Short::FindNextFreeRowID(std::int32_t StartIDSearch) const {
    std::int32_t candidate = StartIDSearch < -1 ? StartIDSearch : -1;
    // ends: every step passes one of the finitely many rows
    while (IndexOfRowID(candidate) >= 0 && candidate > INT32_MIN) --candidate;
    return candidate;
}

std::int32_t TPr_Table_Short::CalcMaxRowID() const {
    // This start value is also the answer for an empty table.
    std::int32_t m = -2147483647;
    for (const auto& r : FRows) m = std::max(m, r->RowID());
    return m;
}

std::int16_t TPr_Table_Short::MaxPropSortOrder() const {
    // Starts at 0, so an empty table answers 0 and negative orders have no effect.
    std::int16_t m = 0;
    for (const auto& r : FRows) m = std::max(m, r->PropSortOrder());
    return m;
}

// Numbers the rows 1 to n in their present order. Rows that already have their number are not
// written; with orders 1, 3, 2 just the second and third are set.
void TPr_Table_Short::UpdateRowSortOrder() {
    if (RowCount() < 2) return;
    for (int i = 0; i < RowCount(); ++i) {
        auto& row = *FRows[static_cast<std::size_t>(i)];
        if (row.PropSortOrder() != i + 1) row.SetPropSortOrder(static_cast<std::int16_t>(i + 1));
    }
}

// Frees all rows, so every row pointer handed out before becomes invalid.
void TPr_Table_Short::Clear() {
    FRows.clear();
    FRows.shrink_to_fit();
}

void TPr_Table_Short::ResetStatusTableValues() {
    for (auto& r : FRows) r->ResetStatus();
}

void TPr_Table_Short::ResetStatus(bool Reset_Without_TableValues, bool ResetMultiListPropValues) {
    TPropertyObject_Short::ResetStatus(Reset_Without_TableValues, ResetMultiListPropValues);
    if (!Reset_Without_TableValues) ResetStatusTableValues();
}

// A definition that is no TPr_Table arrives as nullptr, and the answer is false.
bool TPr_Table_Short::ReferenzUpdateTable(TPropertyObject* Definition) {
    return ReferenzUpdate(dynamic_cast<TPr_Table*>(Definition));
}

// Aligns every row with the columns of Ref: after step c the cell at position c stands for column
// c. With columns 5, 7, 9 and a row 7, 5, the cell 5 is moved to the front, 7 then fits, and a new
// cell 9 is appended. The result is false if a cell's kind differs from its column's or an
// exception occurs.
bool TPr_Table_Short::ReferenzUpdate(const TPr_Table* Ref) {
    if (!Ref) return false;
    bool matched = true;
    try {
        // NewItem can only append, so the finished cell is taken from the end and inserted at its
        // place.
        auto newCell = [](TRowPropertyList_Short& Row, TPropertyObject* Col, int At) {
            TPropertyObject_Short* cell = Row.NewItem(Col, Col->PropertyKind());
            if (!cell) return;
            cell->SetID(Col->ID());
            cell->SetStandardValue();
            // Comes after the ID and the standard value are set, so the reset also covers whatever
            // status those steps leave.
            cell->ResetStatus(true, false);
            Row.Insert(Row.Take(Row.Count() - 1), At);
        };
        for (int r = 0; r < RowCount(); ++r) {
            TRowPropertyList_Short& row = *FRows[static_cast<std::size_t>(r)];
            for (int c = 0; c < Ref->ColCount(); ++c) {
                TPropertyObject* col = Ref->GetCol(c);
                if (c >= row.Count()) {
                    newCell(row, col, c);
                } else if (row.Get(c)->ID() != col->ID()) {
                    // A cell found elsewhere in the row is moved and keeps its value. Otherwise a
                    // cell of the same kind with a negative ID takes over the positive column ID,
                    // and failing that a new cell is inserted.
                    const int found = row.IndexOfID(col->ID());
                    TPropertyObject_Short* here = row.Get(c);
                    if (found >= 0)
                        row.Move(found, c);
                    else if (here->PropertyKind() == col->PropertyKind() && here->ID() < 0 && col->ID() > 0)
                        here->SetID(col->ID());
                    else
                        newCell(row, col, c);
                }
                // Read again, because the steps above may have put another cell at this position.
                TPropertyObject_Short* cell = row.Get(c);
                if (cell->PropertyKind() == col->PropertyKind()) {
                    cell->SetSourceProperty(col);
                } else {
                    // The cell keeps its value and its former source property; the remaining cells
                    // are still processed.
                    matched = false;
                    if (UniListSettings().ShowUserMessages)
                        ShowUniListMessage(
                            FormatText("Zeile %d, Spalte %d der Tabelle >%s< des Objektes >%s< kann nicht "
                                       "aktualisiert werden!",
                                       {std::to_string(r), std::to_string(c), Ref->Name(),
                                        FParentObject ? FParentObject->Name() : std::string()}) +
                                "\r\n" +
                                FormatText("Unterschiedliche PropertyKind (%s <> %s).",
                                           {PropertyKindName(static_cast<int>(cell->PropertyKind())),
                                            PropertyKindName(static_cast<int>(col->PropertyKind()))}),
                            mtError, mbOK);
                }
            }
            // Cells of columns that no longer exist have been pushed behind the last column by
            // now. Deleting from the end keeps the remaining indexes valid.
            for (int k = row.Count() - 1; k >= Ref->ColCount(); --k) row.Delete(k);
        }
        // A definition without columns leaves nothing to show, so the empty rows go as well.
        if (Ref->ColCount() == 0 && RowCount() > 0) Clear();
    } catch (const std::exception& e) {
        ReportUniListError(TUniErrorKind::General,
                           std::string(e.what()) + "\r\nFehler beim Referenzupdate der Tabelle.");
        // Rows and cells changed before the exception stay changed.
        return false;
    }
    return matched;
}

// ---- sorting --------------------------------------------------------------------------------

void TPr_Table_Short::SortRange(int First, int Last, const TRowCustomSortProc& Proc, std::int32_t ColID,
                                const TChooseCompareProc& Choose) {
    // Last is exclusive: First 2 and Last 5 sort the rows 2, 3 and 4. Rows outside the range are
    // not touched.
    const int n = Last - First;
    if (n < 2 || !Proc) return;
    for (int gap = n == 2 ? 1 : (n - 1) / 2; gap > 0; gap /= 2)
        for (int i = 0; i <= n - gap - 1; ++i)
            for (int j = i; j >= 0; j -= gap) {
                auto& a = FRows[static_cast<std::size_t>(First + j)];
                auto& b = FRows[static_cast<std::size_t>(First + j + gap)];
                // Ends the inner walk as soon as the pair is in order; otherwise j falls by gap
                // until it is negative.
                if (!Proc(*a, *b, ColID, Choose)) break;
                // Swaps the owning pointers only, so pointers to the rows stay valid.
                std::swap(a, b);
            }
}

void TPr_Table_Short::RowCustomSort(const TRowCustomSortProc& Proc, std::int32_t ColID,
                                    const TChooseCompareProc& Choose) {
    SortRange(0, RowCount(), Proc, ColID, Choose);
}

void TPr_Table_Short::RowSortByCol(std::int32_t ColID, bool Aufsteigend, const TChooseCompareProc& Choose) {
    if (RowCount() < 2) return;
    // The first row's cell chooses the comparison for the whole column; if that row has no such
    // cell, the order stays as it is. The rows' PropSortOrder is not renumbered.
    const TPropertyObject_Short* cell = FRows[0]->SearchProperty(ColID);
    if (!cell) return;
    if (TRowCustomSortProc proc = RowComparerFor(*cell, Aufsteigend)) RowCustomSort(proc, ColID, Choose);
}

// Sorts by all key columns of the definition. The first key sorts the whole table, and each
// further key sorts only inside runs that are equal so far. For rows (A,2), (B,1), (A,1) with two
// ascending keys, the A rows first come together and are then ordered (A,1), (A,2).
void TPr_Table_Short::RowSortByTypDefinition(const TChooseCompareProc& Choose) {
    const auto* def = dynamic_cast<const TPr_Table*>(FSourceProperty);
    if (RowCount() < 2 || !def) return;
    struct TKey {
        std::int32_t ColID;
        int Position, Rank;
        bool Ascending;
    };
    // Sort indexes 2, 0, -1 give two keys: column 2 descending with rank 1, then column 0
    // ascending with rank 2.
    std::vector<TKey> keys;
    for (int c = 0; c < def->ColCount(); ++c)
        if (const std::int32_t s = def->GetColSortIndex(c))
            keys.push_back({def->GetCol(c)->ID(), c, s < 0 ? -s : s, s > 0});
    if (keys.empty()) return;
    // Stable, so columns of equal rank count in their order from left to right.
    std::stable_sort(keys.begin(), keys.end(), [](const TKey& a, const TKey& b) { return a.Rank < b.Rank; });
    try {
        RowSortByCol(keys[0].ColID, keys[0].Ascending, Choose);
        // Within each run of rows equal at the previous key, the next key decides.
        auto runs = [&](auto& self, int First, int Last, std::size_t k) -> void {
            // Ends the recursion once every key has been used.
            if (k >= keys.size()) return;
            // Runs are found by position while SortRange looks cells up by ID, so the cells must
            // stand in the order of the definition, as ReferenzUpdate leaves them.
            const int prev = keys[k - 1].Position;
            for (int start = First; start < Last;) {
                int end = start + 1;
                const TPropertyObject_Short* head = FRows[static_cast<std::size_t>(start)]->Get(prev);
                while (end < Last && head && FRows[static_cast<std::size_t>(end)]->Get(prev) &&
                       FRows[static_cast<std::size_t>(end)]->Get(prev)->CompareValue(head) == 0)
                    ++end;
                // A run of one row has nothing left to decide.
                if (end - start >= 2) {
                    const TPropertyObject_Short* cell =
                        FRows[static_cast<std::size_t>(start)]->Get(keys[k].Position);
                    if (TRowCustomSortProc proc = cell ? RowComparerFor(*cell, keys[k].Ascending) : nullptr)
                        SortRange(start, end, proc, keys[k].ColID, Choose);
                    // Looks for runs of key k within this run only, so the order reached by
                    // earlier keys is kept.
                    self(self, start, end, k + 1);
                }
                start = end;
            }
        };
        // Begins at key 1, because key 0 has just sorted all rows.
        runs(runs, 0, RowCount(), 1);
    } catch (const std::exception&) {  // a failing comparison ends the sort; the rows stay as reached
    }
}

// ---- stream and copy ------------------------------------------------------------------------

int TPr_Table_Short::GetSaveSize() const {
    // The 6 bytes are the int32 row count and the int16 view height.
    return TPropertyObject_Short::GetSaveSize() + 6 +
           (FRows.empty() ? 0 : RowCount() * FRows[0]->GetSaveSize());
}

void TPr_Table_Short::SaveTo_MemoryStream(TByteStream& Stream, int SaveToVersion) const {
    TPropertyObject_Short::SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteI32(RowCount());
    for (const auto& r : FRows) r->SaveTo_MemoryStream(Stream, SaveToVersion);
    Stream.WriteI16(FViewHeight);
}

void TPr_Table_Short::LoadFrom_MemoryStream(TByteStream& Stream, std::int16_t FileVersion) {
    TPropertyObject_Short::LoadFrom_MemoryStream(Stream, FileVersion);
    Clear();
    const std::int32_t rows = Stream.ReadI32();
    constexpr std::size_t kMinRowBlock = 10;  // start tag, count, end tag, row ID and height
    // Checks the stored count before any memory is reserved: with 500 bytes left, at most 500 / 10
    // = 50 rows are accepted.
    if (rows < 0 || static_cast<std::size_t>(rows) > Stream.Remaining() / kMinRowBlock)
        throw EStreamReadError();
    FRows.reserve(static_cast<std::size_t>(rows));
    for (std::int32_t r = 0; r < rows; ++r) {
        Stream.ReadU8();  // the row's tag, not checked
        // The row is added before it is read, so the table already owns it if reading fails.
        TRowPropertyList_Short* row = AddRow(MakeRow().release());
        if (!row) throw EStreamReadError();
        row->LoadFrom_MemoryStream(Stream, FileVersion);
    }
    FViewHeight = FileVersion > 10 ? Stream.ReadI16() : std::int16_t(-1);
}

// Replaces the rows by copies of those in Source. A source of another class, or none, leaves the
// table empty and answers false.
bool TPr_Table_Short::AssignValue(const TCustomPropertyObject* Source) {
    auto* src = dynamic_cast<const TPr_Table_Short*>(Source);
    // Has to precede Clear(), which would otherwise wipe the rows about to be copied.
    if (src == this) return true;
    Clear();
    if (!src) return false;
    for (const auto& r : src->FRows) {
        // Rows are made anew by MakeRow, so that their callback reports to this table and not to
        // the source.
        TRowPropertyList_Short* row = AddRow(MakeRow().release());
        if (row) row->Assign(r.get(), false);
    }
    FViewHeight = src->FViewHeight;
    return true;
}

void TPr_Table_Short::Assign(const TPropertyObject_Short& Source) {
    AssignValue(&Source);
    AssignBase(Source);
}

std::string TPr_Table_Short::GetValueAsString() const {
    return ShownText("Tabelle");
}

void FillTablePropertyKind(std::array<TFullPropertyCreator, kPropertyKindCount>& F,
                           std::array<TShortPropertyCreator, kPropertyKindCount>& S) {
    SetKindClasses<TPr_Table, TPr_Table_Short>(F, S, TPropertyKind::pkTable);
}

}  // namespace pzw
