/*
 * Checks table properties from both sides: the definition that holds the columns and the value
 * side that holds rows of cells. The tests build a definition, create rows from it, and then sort,
 * realign, save, count, replace or search them. Cells belong to columns by ID, while most calls
 * address both by zero-based index, so the two must not be mixed up. Columns have to exist before
 * a row is created, because a new row gets its cells from the columns present at that moment.
 * Reported errors are read back through the message log of the shared fixture.
 */
#include "objectstore/table_kinds.h"

#include "objectstore/choice_kinds.h"
#include "objectstore/media_kinds.h"
#include "objectstore/property_kinds.h"
#include "objectstore/universal_list.h"
#include "objectstore/universal_object.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using TableKindTest = StoreTest;

// A definition with a text column (ID 1) and two whole-number columns (IDs 2 and 3).
struct TTable {
    // The two lists hold the items, and Def and Rows merely point into them. Members are destroyed
    // in reverse order, so the values go before the definitions they were created from.
    TPropertyList Defs{nullptr};
    TPropertyList_Short Values{nullptr};
    TPr_Table* Def;
    TPr_Table_Short* Rows;
    // The columns are added before any row exists. A test that needs a further column must add it
    // before its first Row() call, or the rows will have no cell for it.
    TTable() {
        Def = dynamic_cast<TPr_Table*>(Defs.NewItem(10, "Bewehrung", TPropertyKind::pkTable));
        Def->HeaderRow().NewItem(1, "Lage", TPropertyKind::pkText);
        Def->HeaderRow().NewItem(2, "Anzahl", TPropertyKind::pkLongInt);
        Def->HeaderRow().NewItem(3, "Durchmesser", TPropertyKind::pkLongInt);
        Rows = dynamic_cast<TPr_Table_Short*>(Values.NewItem(Def, TPropertyKind::pkTable));
    }
    // Fills the first and third cell and leaves the second at its default. The casts are not
    // checked, so column 0 must stay a text and column 2 a whole number.
    void Row(const char* Text, std::int32_t Third) {
        TRowPropertyList_Short* r = Rows->NewRow_WithDefaultValues(-1);
        dynamic_cast<TPr_Text_Short*>(r->Get(0))->SetValue_Text(Text);
        dynamic_cast<TPr_LongInt_Short*>(r->Get(2))->SetValue(Third);
    }
    // Writes the rows in their current order as text plus third value, each followed by a space:
    // rows ("a", 2) and ("d", 2) give "a2 d2 ".
    std::string Order() const {
        std::string out;
        for (int i = 0; i < Rows->RowCount(); ++i)
            out += dynamic_cast<TPr_Text_Short*>(Rows->GetCell(i, 0))->Value_Text() +
                   std::to_string(dynamic_cast<TPr_LongInt_Short*>(Rows->GetCell(i, 2))->Value()) + " ";
        return out;
    }
};

TEST_F(TableKindTest, NewDefinition) {
    TTable t;
    ASSERT_NE(t.Def, nullptr);
    EXPECT_EQ(t.Def->FormatDef(), 30);
    EXPECT_TRUE(t.Def->ShowVerticalGridLines() && t.Def->ShowHorizontalGridLines() && t.Def->RowSizing() &&
                t.Def->ColSizing());
    EXPECT_EQ(t.Def->HeaderRowHeight(), 24);
    EXPECT_EQ(t.Def->DefaultColWidth(), 64);
    EXPECT_EQ(t.Def->DefaultRowHeight(), 24);
    EXPECT_EQ(t.Def->ViewHeight(), -1);
    // No width has been set for this column yet, so the default column width of 64 is what comes
    // back.
    EXPECT_EQ(t.Def->GetColWidth(1), 64);
    t.Def->SetColWidth(3, 99);  // beyond the last column
    // Index 3 has no column, so reading it gives the default and not the 99 passed before.
    EXPECT_EQ(t.Def->GetColWidth(3), 64);
    t.Def->SetColWidth(1, 80);
    EXPECT_EQ(t.Def->GetColWidth(1), 80);
    // Setting column 1 leaves its neighbour on the default.
    EXPECT_EQ(t.Def->GetColWidth(2), 64);
    EXPECT_EQ(t.Def->GetColSortIndex(2), 0);
}

TEST_F(TableKindTest, HeaderSortCarriesWidthsAndSortIndexes) {
    TTable t;
    // Each width is ten times the column's sort order, so a width that stayed behind during the
    // sort shows at once. The sort keys travel the same way: order 1 carries -1, order 2 carries 2
    // and order 3 carries 0, which gives -1, 2, 0 after sorting.
    const std::int16_t order[] = {3, 1, 2};
    const std::int32_t widths[] = {30, 10, 20}, keys[] = {0, -1, 2};
    for (int c = 0; c < 3; ++c) {
        t.Def->GetCol(c)->SetPropSortOrder(order[c]);
        t.Def->SetColWidth(c, widths[c]);
        t.Def->SetColSortIndex(c, keys[c]);
    }
    t.Def->SortHeader();
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(t.Def->GetCol(c)->PropSortOrder(), c + 1);
        EXPECT_EQ(t.Def->GetColWidth(c), 10 * (c + 1));
    }
    EXPECT_EQ(t.Def->GetColSortIndex(0), -1);
    EXPECT_EQ(t.Def->GetColSortIndex(1), 2);
    EXPECT_EQ(t.Def->GetColSortIndex(2), 0);
    // The first column goes to the end with its width 10 and key -1. Its sort order stays 1, so
    // moving a column does not renumber it.
    t.Def->MoveCol(0, 2);
    EXPECT_EQ(t.Def->GetCol(2)->PropSortOrder(), 1);
    EXPECT_EQ(t.Def->GetColWidth(2), 10);
    EXPECT_EQ(t.Def->GetColSortIndex(2), -1);
}

TEST_F(TableKindTest, RowsGetFreeNegativeIDsAndDefaultCells) {
    TTable t;
    t.Row("a", 1);
    t.Row("b", 2);
    // Row() asks for IDs from -1 on. The first row gets -1, and the second finds that taken and
    // gets -2.
    EXPECT_EQ(t.Rows->GetRow(0)->RowID(), -1);
    EXPECT_EQ(t.Rows->GetRow(1)->RowID(), -2);
    EXPECT_EQ(t.Rows->GetRow(1)->PropSortOrder(), 2);
    // The search runs downwards from the given ID: -1 and -2 are in use, so -3 is the answer. A
    // start value that is free, such as -10, comes back unchanged.
    EXPECT_EQ(t.Rows->FindNextFreeRowID(-1), -3);
    EXPECT_EQ(t.Rows->FindNextFreeRowID(-10), -10);
    EXPECT_EQ(t.Rows->GetRow(0)->Count(), 3);
    // A cell takes over the ID of its column: index 1 is the column with ID 2.
    EXPECT_EQ(t.Rows->GetCell(0, 1)->ID(), 2);
    // With two rows the highest valid index is 1. A bad index yields null and a message, not an
    // exception.
    EXPECT_EQ(t.Rows->GetRow(2), nullptr);
    EXPECT_EQ(LastMessage(),
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 2, Maximal möglicher Wert: 1");
}

TEST_F(TableKindTest, StaticSortKeysOrderTheRows) {
    TTable t;
    // sort indexes 2, 0, -1: the third column descending first, then the first column ascending
    t.Def->SetColSortIndex(0, 2);
    // The absolute value of a sort index gives the rank of the key and its sign the direction,
    // while 0 keeps a column out of the sort.
    t.Def->SetColSortIndex(2, -1);
    // The rows with third value 2 come first, a before d, followed by those with 1 as a, b, c. Two
    // rows share the text "a", so sorting by text alone would give another result.
    for (auto [text, third] : {std::pair{"b", 1}, {"a", 2}, {"c", 1}, {"a", 1}, {"d", 2}}) t.Row(text, third);
    t.Rows->RowSortByTypDefinition(nullptr);
    EXPECT_EQ(t.Order(), "a2 d2 a1 b1 c1 ");
    // New rows are numbered in their sort order as they are created, which is why the first order
    // can be restored after any other sort.
    t.Rows->RowSortOrderSort();  // back to the order of creation
    EXPECT_EQ(t.Order(), "b1 a2 c1 a1 d2 ");
}

TEST_F(TableKindTest, ReferenzUpdateAlignsTheCellsWithTheColumns) {
    TTable t;
    t.Row("x", 5);
    TRowPropertyList_Short* row = t.Rows->GetRow(0);
    // The cells now have the IDs 3, 2, 1, so an update that went by position would pair them with
    // the wrong columns.
    row->Exchange(0, 2);                                         // cells out of column order
    row->NewItem(nullptr, TPropertyKind::pkBoolean)->SetID(99);  // a cell no column has
    t.Def->DeleteColByID(2);
    // Cells are matched to columns by ID. Columns 1 and 3 are left, so cells 2 and 99 are dropped
    // and the other two are put into column order.
    EXPECT_TRUE(t.Rows->ReferenzUpdate(t.Def));
    ASSERT_EQ(row->Count(), 2);
    EXPECT_EQ(row->Get(0)->ID(), 1);
    EXPECT_EQ(row->Get(1)->ID(), 3);
    // The text is still there, so the existing cell was moved and not replaced by a fresh default
    // one.
    EXPECT_EQ(dynamic_cast<TPr_Text_Short*>(row->Get(0))->Value_Text(), "x");
    EXPECT_EQ(row->Get(0)->SourceProperty(), t.Def->GetCol(0));

    // a column that changed its kind: the cell stays and the mismatch is reported
    TPropertyList other(nullptr);
    // The column shares ID 1 with the text cell but is of kind pkDouble, so the match by ID
    // succeeds and the kinds then clash.
    auto* def2 = dynamic_cast<TPr_Table*>(other.NewItem(11, "Neu", TPropertyKind::pkTable));
    def2->HeaderRow().NewItem(1, "Lage", TPropertyKind::pkDouble);
    EXPECT_FALSE(t.Rows->ReferenzUpdate(def2));
    EXPECT_EQ(LastMessage(),
              "Zeile 0, Spalte 0 der Tabelle >Neu< des Objektes >< kann nicht aktualisiert werden!\r\n"
              "Unterschiedliche PropertyKind (pkText <> pkDouble).");
}

TEST_F(TableKindTest, RoundTripOfDefinitionAndRows) {
    TTable t;
    t.Def->SetColSortIndex(1, -1);
    t.Def->SetViewHeight(120);
    t.Row("a", 1);
    t.Row("b", 2);
    TByteStream defs, values;
    t.Defs.SaveTo_MemoryStream(defs, 17);
    t.Values.SaveTo_MemoryStream(values, 17);
    // Saving leaves the position behind the written data and loading reads on from the position,
    // so both streams are set back first.
    defs.SetPosition(1);
    values.SetPosition(1);
    TPropertyList defsBack(nullptr);
    TPropertyList_Short valuesBack(nullptr);
    defsBack.LoadFrom_MemoryStream(defs, 17);
    // The rows are loaded without being handed the definitions. Row IDs and cell values must
    // therefore come from the value stream alone.
    valuesBack.LoadFrom_MemoryStream(values, 17);
    auto* def = dynamic_cast<TPr_Table*>(defsBack.Get(0));
    auto* rows = dynamic_cast<TPr_Table_Short*>(valuesBack.Get(0));
    ASSERT_NE(def, nullptr);
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(def->ColCount(), 3);
    EXPECT_EQ(def->GetColSortIndex(1), -1);
    EXPECT_EQ(def->ViewHeight(), 120);
    ASSERT_EQ(rows->RowCount(), 2);
    EXPECT_EQ(rows->GetRow(1)->RowID(), -2);
    EXPECT_EQ(dynamic_cast<TPr_Text_Short*>(rows->GetCell(1, 0))->Value_Text(), "b");
    // Nothing may be left over. If saving and loading disagreed about the length of a field,
    // unread bytes would show up here even where the values above still look right.
    EXPECT_EQ(defs.Remaining(), 0u);
    EXPECT_EQ(values.Remaining(), 0u);
}

TEST_F(TableKindTest, CountOfExistingValuesComparesWithinOneValueFamily) {
    TTable t;
    // Added before the rows, so that each of them gets a date-time cell at index 3.
    t.Def->HeaderRow().NewItem(4, "Erstellt", TPropertyKind::pkDateTime);
    t.Row("oben", 5);
    t.Row("unten", 5);
    t.Row("oben", 7);
    // The probes stand in a list of their own and have no definition. The comparison can thus
    // depend only on kind and value.
    TPropertyList_Short probes(nullptr);
    auto* text = dynamic_cast<TPr_Text_Short*>(probes.NewItem(nullptr, TPropertyKind::pkText));
    auto* whole = dynamic_cast<TPr_LongInt_Short*>(probes.NewItem(nullptr, TPropertyKind::pkLongInt));
    auto* real = dynamic_cast<TPr_Double_Short*>(probes.NewItem(nullptr, TPropertyKind::pkDouble));
    auto* stamp = probes.NewItem(nullptr, TPropertyKind::pkDateTime);
    ASSERT_TRUE(text && whole && real && stamp);
    text->SetValue_Text("oben");
    whole->SetValue(5);
    real->SetValue(5.0);
    struct Case {
        // This is the column index and not the ID: 2 means the third column, whose ID is 3.
        int Col;
        const TPropertyObject_Short* Value;
        int Expected;
    };
    const Case cases[] = {
        {0, text, 2},   // text equality
        {2, whole, 2},  // whole numbers
        {2, real, 0},   // a real value never matches a whole-number cell
        {0, whole, 0},  // nor a number a text cell
        {3, stamp, 0},  // date-time cells never count, even with equal values
        {9, text, 0},   // no such column
    };
    for (const Case& c : cases)
        EXPECT_EQ(t.Rows->CountOfExistingValues(c.Col, *c.Value), c.Expected) << "column " << c.Col;
    text->SetValue_Text("Oben");  // exact, case-sensitive
    EXPECT_EQ(t.Rows->CountOfExistingValues(0, *text), 0);
}

TEST_F(TableKindTest, ReserveRowCapacityMakesRoomOnce) {
    TTable t;
    t.Row("a", 1);
    // Zero or a negative number asks for no room and is answered with false.
    EXPECT_FALSE(t.Rows->ReserveRowCapacity(0));
    EXPECT_FALSE(t.Rows->ReserveRowCapacity(-3));
    EXPECT_TRUE(t.Rows->ReserveRowCapacity(10));
    // The argument counts further rows and not the total: one row exists and ten more are wanted,
    // hence at least 11.
    EXPECT_GE(t.Rows->RowCapacity(), 11);
    const int capacity = t.Rows->RowCapacity();
    EXPECT_TRUE(t.Rows->ReserveRowCapacity(5));  // enough free slots: unchanged
    EXPECT_EQ(t.Rows->RowCapacity(), capacity);
    EXPECT_EQ(t.Rows->RowCount(), 1);
    // One existing row plus ten new ones make 11, which the reserved room must hold.
    for (int i = 0; i < 10; ++i) t.Row("b", i);
    EXPECT_EQ(t.Rows->RowCapacity(), capacity);  // the rows fit without growing
}

TEST_F(TableKindTest, RowAndCellReplacementAndRowHeights) {
    TTable t;
    t.Row("a", 1);
    t.Row("b", 2);
    // The replaced row is given up, not freed: the test takes it over.
    std::unique_ptr<TRowPropertyList_Short> old(t.Rows->GetRow(0));
    auto* replacement = new TRowPropertyList_Short(nullptr, t.Rows);
    t.Rows->SetRow(0, replacement);
    EXPECT_EQ(t.Rows->GetRow(0), replacement);
    EXPECT_EQ(t.Rows->RowCount(), 2);
    EXPECT_EQ(dynamic_cast<TPr_Text_Short*>(old->Get(0))->Value_Text(), "a");

    TPropertyObject_Short* oldCell = t.Rows->GetCell(1, 0);
    // SetCell gives up the old cell just as SetRow gives up the old row, so the test has to free
    // it.
    std::unique_ptr<TPropertyObject_Short> keep(oldCell);
    TPropertyList_Short spare(nullptr);
    spare.NewItem(nullptr, TPropertyKind::pkText);
    // The cell must leave the spare list before the table gets it, otherwise both would own it and
    // it would be freed twice.
    TPropertyObject_Short* cell = spare.Take(0).release();  // the table takes it over
    t.Rows->SetCell(1, 0, cell);
    EXPECT_EQ(t.Rows->GetCell(1, 0), cell);

    EXPECT_EQ(t.Rows->GetRowHeight(1), -1);  // a new row has no height of its own
    // The replacements above may have set the changed mark. Clearing it here means that the mark
    // checked below can come only from SetRowHeight.
    t.Rows->ResetStatus(false, false);
    t.Rows->SetRowHeight(1, 30);
    EXPECT_EQ(t.Rows->GetRowHeight(1), 30);
    EXPECT_TRUE(t.Rows->Status_Changed());

    Messages.clear();
    EXPECT_EQ(t.Rows->GetRowHeight(2), -1);
    t.Rows->SetRowHeight(2, 40);
    auto* unused = new TRowPropertyList_Short(nullptr, t.Rows);
    t.Rows->SetRow(2, unused);  // invalid index: nothing replaced, the caller keeps the row
    delete unused;
    // One message for each of the three calls with index 2: reading the height, setting it and
    // replacing the row.
    EXPECT_EQ(Messages.size(), 3u);
    EXPECT_EQ(t.Rows->RowCount(), 2);
}

TEST_F(TableKindTest, ComboItemsAppendOneEntryPerRow) {
    TTable t;
    t.Row("oben", 1);   // RowID -1
    t.Row("unten", 2);  // RowID -2
    // The brackets show that the entry text went through the callback. The case of the text is
    // left alone.
    const auto upper = [](const TPropertyObject_Short& p) { return "<" + p.GetValueAsString() + ">"; };
    TComboItems items{{"schon da", nullptr}};
    // The result is the index of the row with RowID -2 among the rows, which is 1. Its entry
    // stands at 2 in the items because of the one already there.
    EXPECT_EQ(t.Rows->UpdateColComboItems(items, -2, upper), 1);
    ASSERT_EQ(items.size(), 3u);  // not emptied first
    EXPECT_EQ(items[1].Text, "<oben>");
    EXPECT_EQ(items[2].Text, "<unten>");
    EXPECT_EQ(items[2].Row, t.Rows->GetRow(1));
    EXPECT_EQ(t.Rows->UpdateColComboItems(items, 99, upper), -1);
    TTable empty;
    // A table without rows cannot match any RowID, so the answer is -1 as for an unknown one.
    EXPECT_EQ(empty.Rows->UpdateColComboItems(items, -1, upper), -1);
}

TEST_F(TableKindTest, ChoiceFillsItsComboFromTheChoiceObject) {
    TTable t;
    TUniversalList objects(nullptr);
    TUniversalObject* group = objects.NewItem(3, 0, 1, "Gruppe");
    // The choice object sits one level down, so finding it by ID requires a search through the
    // child lists.
    TUniversalObject* choiceObject = group->PrepareChildList()->NewItem(7, 0, 1, "Lagen");
    TRowPropertyList_Short* oben = nullptr;
    auto* rows = dynamic_cast<TPr_Table_Short*>(
        choiceObject->PreparePropertyListShort()->NewItem(t.Def, TPropertyKind::pkTable));
    ASSERT_NE(rows, nullptr);
    for (const char* text : {"oben", "unten"}) {
        TRowPropertyList_Short* r = rows->NewRow_WithDefaultValues(-1);
        dynamic_cast<TPr_Text_Short*>(r->Get(0))->SetValue_Text(text);
        if (!oben) oben = r;
    }
    TPropertyList defs(nullptr);
    auto* choice = dynamic_cast<TPr_Choose*>(defs.NewItem(20, "Lage", TPropertyKind::pkChoose));
    const auto text = [](const TPropertyObject_Short& p) { return p.GetValueAsString(); };
    TComboItems items{{"alt", nullptr}};

    // Without a choice object the old entries are still removed, but no message appears, as this
    // is no broken link.
    EXPECT_EQ(choice->UpdateComboItems(&items, &objects, -1, text), -1);  // no choice object set
    EXPECT_TRUE(items.empty());
    EXPECT_TRUE(Messages.empty());

    choice->SetChooseObjectID(7);
    // Here the items are emptied before filling, unlike in UpdateColComboItems, so the returned 1
    // is also the index of the entry for RowID -2.
    EXPECT_EQ(choice->UpdateComboItems(&items, &objects, -2, text), 1);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Text, "oben");
    EXPECT_EQ(items[0].Row, oben);
    EXPECT_EQ(choice->ChooseObjectRef(), choiceObject);

    items.push_back({"alt", nullptr});
    EXPECT_EQ(choice->UpdateComboItems(nullptr, &objects, -2, text), -1);
    EXPECT_EQ(choice->UpdateComboItems(&items, nullptr, -2, text), -1);
    EXPECT_EQ(items.size(), 3u);  // untouched without list or items

    // No object has the ID 8. Unlike an unset choice, this is a broken link and is reported as a
    // warning.
    choice->SetChooseObjectID(8);
    EXPECT_EQ(choice->UpdateComboItems(&items, &objects, -2, text), -1);
    EXPECT_TRUE(items.empty());
    ASSERT_EQ(Messages.size(), 1u);
    EXPECT_EQ(Messages[0].Text,
              "Die Verknüpfung zu der gewünschten Auswahleigenschaft wurde nicht gefunden!");
    EXPECT_EQ(Messages[0].DlgType, mtWarning);
    // Turning off user messages suppresses the warning only. The result is still -1 and the count
    // stays at the one message from before.
    UniListSettings().ShowUserMessages = false;
    EXPECT_EQ(choice->UpdateComboItems(&items, &objects, -2, text), -1);
    EXPECT_EQ(Messages.size(), 1u);

    choice->SetChooseObjectID(3);  // an object whose first short property is no table
    group->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkText);
    // A wrong kind of property is not treated like a missing object: it throws instead of
    // returning -1.
    EXPECT_THROW(choice->UpdateComboItems(&items, &objects, -2, text), EInvalidCast);
}

TEST_F(TableKindTest, LinkDocumentReplacementReachesTableCells) {
    TTable t;
    t.Def->HeaderRow().NewItem(4, "Beleg", TPropertyKind::pkLink);
    t.Row("a", 1);
    t.Row("b", 2);
    std::vector<TPr_Link_Short*> links;
    for (int r = 0; r < 2; ++r) {
        links.push_back(dynamic_cast<TPr_Link_Short*>(t.Rows->GetCell(r, 3)));
        ASSERT_NE(links.back(), nullptr);
        links.back()->SetLinkTyp(1);
        links.back()->SetDocumentID(r == 0 ? -4 : -5);
    }
    // The call goes to the outer value list and must descend into the rows. Link type and document
    // ID both have to match, so row 1 with -5 keeps its ID.
    EXPECT_TRUE(t.Values.FindAndReplace_LinkDocumentID(1, -4, 40, 0, 0, true, false));
    EXPECT_EQ(links[0]->DocumentID(), 40);
    EXPECT_EQ(links[1]->DocumentID(), -5);
    EXPECT_FALSE(t.Values.FindAndReplace_LinkDocumentID(2, -5, 50, 0, 0, true, false));  // other link type
    EXPECT_EQ(links[1]->DocumentID(), -5);
}

TEST_F(TableKindTest, ColumnDefinitionsTakePartInTheListsReplacements) {
    TTable t;
    auto* length = dynamic_cast<TPr_Double*>(t.Def->HeaderRow().NewItem(4, "Länge", TPropertyKind::pkDouble));
    auto* drawing = dynamic_cast<TPr_Link*>(t.Def->HeaderRow().NewItem(5, "Plan", TPropertyKind::pkLink));
    ASSERT_TRUE(length && drawing);
    length->SetUnitDefID(-4);
    drawing->SetLinkTyp(2);
    drawing->SetDocumentID(-5);
    // The call goes to the list holding the table, not to its header row, and still has to reach
    // the columns inside.
    EXPECT_TRUE(t.Defs.FindAndReplace_UnitDefID(-4, 40, false, false));
    EXPECT_EQ(length->UnitDefID(), 40);
    EXPECT_TRUE(t.Defs.FindAndReplace_DocumentID(2, -5, 50, 0, 0, false, false));
    EXPECT_EQ(drawing->DocumentID(), 50);
    // The only link with -5 now has 50, so a second run finds nothing and says so with false.
    EXPECT_FALSE(t.Defs.FindAndReplace_DocumentID(2, -5, 60, 0, 0, false, false));
}

}  // namespace
}  // namespace pzw::testing
