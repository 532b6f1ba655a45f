#include "objectstore/table_kinds.h"

#include "objectstore/property_kinds.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using TableKindTest = StoreTest;

// A definition with a text column (ID 1) and two whole-number columns (IDs 2 and 3).
struct TTable {
    TPropertyList Defs{nullptr};
    TPropertyList_Short Values{nullptr};
    TPr_Table* Def;
    TPr_Table_Short* Rows;
    TTable() {
        Def = dynamic_cast<TPr_Table*>(Defs.NewItem(10, "Bewehrung", TPropertyKind::pkTable));
        Def->HeaderRow().NewItem(1, "Lage", TPropertyKind::pkText);
        Def->HeaderRow().NewItem(2, "Anzahl", TPropertyKind::pkLongInt);
        Def->HeaderRow().NewItem(3, "Durchmesser", TPropertyKind::pkLongInt);
        Rows = dynamic_cast<TPr_Table_Short*>(Values.NewItem(Def, TPropertyKind::pkTable));
    }
    void Row(const char* Text, std::int32_t Third) {
        TRowPropertyList_Short* r = Rows->NewRow_WithDefaultValues(-1);
        dynamic_cast<TPr_Text_Short*>(r->Get(0))->SetValue_Text(Text);
        dynamic_cast<TPr_LongInt_Short*>(r->Get(2))->SetValue(Third);
    }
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
    EXPECT_EQ(t.Def->GetColWidth(1), 64);
    t.Def->SetColWidth(3, 99);  // beyond the last column
    EXPECT_EQ(t.Def->GetColWidth(3), 64);
    t.Def->SetColWidth(1, 80);
    EXPECT_EQ(t.Def->GetColWidth(1), 80);
    EXPECT_EQ(t.Def->GetColWidth(2), 64);
    EXPECT_EQ(t.Def->GetColSortIndex(2), 0);
}

TEST_F(TableKindTest, HeaderSortCarriesWidthsAndSortIndexes) {
    TTable t;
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
    t.Def->MoveCol(0, 2);
    EXPECT_EQ(t.Def->GetCol(2)->PropSortOrder(), 1);
    EXPECT_EQ(t.Def->GetColWidth(2), 10);
    EXPECT_EQ(t.Def->GetColSortIndex(2), -1);
}

TEST_F(TableKindTest, RowsGetFreeNegativeIDsAndDefaultCells) {
    TTable t;
    t.Row("a", 1);
    t.Row("b", 2);
    EXPECT_EQ(t.Rows->GetRow(0)->RowID(), -1);
    EXPECT_EQ(t.Rows->GetRow(1)->RowID(), -2);
    EXPECT_EQ(t.Rows->GetRow(1)->PropSortOrder(), 2);
    EXPECT_EQ(t.Rows->FindNextFreeRowID(-1), -3);
    EXPECT_EQ(t.Rows->FindNextFreeRowID(-10), -10);
    EXPECT_EQ(t.Rows->GetRow(0)->Count(), 3);
    EXPECT_EQ(t.Rows->GetCell(0, 1)->ID(), 2);
    EXPECT_EQ(t.Rows->GetRow(2), nullptr);
    EXPECT_EQ(LastMessage(),
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 2, Maximal möglicher Wert: 1");
}

TEST_F(TableKindTest, StaticSortKeysOrderTheRows) {
    TTable t;
    // sort indexes 2, 0, -1: the third column descending first, then the first column ascending
    t.Def->SetColSortIndex(0, 2);
    t.Def->SetColSortIndex(2, -1);
    for (auto [text, third] : {std::pair{"b", 1}, {"a", 2}, {"c", 1}, {"a", 1}, {"d", 2}}) t.Row(text, third);
    t.Rows->RowSortByTypDefinition(nullptr);
    EXPECT_EQ(t.Order(), "a2 d2 a1 b1 c1 ");
    t.Rows->RowSortOrderSort();  // back to the order of creation
    EXPECT_EQ(t.Order(), "b1 a2 c1 a1 d2 ");
}

TEST_F(TableKindTest, ReferenzUpdateAlignsTheCellsWithTheColumns) {
    TTable t;
    t.Row("x", 5);
    TRowPropertyList_Short* row = t.Rows->GetRow(0);
    row->Exchange(0, 2);                                         // cells out of column order
    row->NewItem(nullptr, TPropertyKind::pkBoolean)->SetID(99);  // a cell no column has
    t.Def->DeleteColByID(2);
    EXPECT_TRUE(t.Rows->ReferenzUpdate(t.Def));
    ASSERT_EQ(row->Count(), 2);
    EXPECT_EQ(row->Get(0)->ID(), 1);
    EXPECT_EQ(row->Get(1)->ID(), 3);
    EXPECT_EQ(dynamic_cast<TPr_Text_Short*>(row->Get(0))->Value_Text(), "x");
    EXPECT_EQ(row->Get(0)->SourceProperty(), t.Def->GetCol(0));

    // a column that changed its kind: the cell stays and the mismatch is reported
    TPropertyList other(nullptr);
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
    defs.SetPosition(1);
    values.SetPosition(1);
    TPropertyList defsBack(nullptr);
    TPropertyList_Short valuesBack(nullptr);
    defsBack.LoadFrom_MemoryStream(defs, 17);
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
    EXPECT_EQ(defs.Remaining(), 0u);
    EXPECT_EQ(values.Remaining(), 0u);
}

}  // namespace
}  // namespace pzw::testing
