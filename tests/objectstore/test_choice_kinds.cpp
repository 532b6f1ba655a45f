/*
 * Checks properties that hold chosen row IDs, conditions and grouped lists: their comparison,
 * change status, stored bytes and the replacement of IDs across whole object trees. The early
 * tests build a property through its list, since NewItem returns a base type that is cast to the
 * concrete kind, then change it or pass it through a byte stream. The later tests share a small
 * tree of type definitions and object values and run the FindAndReplace calls on its top-level
 * lists. Status is reset after setup, so a later Status_Changed reports only the step under test.
 */
#include "objectstore/change_lists.h"
#include "objectstore/choice_kinds.h"
#include "objectstore/table_kinds.h"
#include "objectstore/universal_list.h"
#include "objectstore/universal_object.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using ChoiceKindTest = StoreTest;

TEST_F(ChoiceKindTest, ChoiceIDs) {
    TPropertyList_Short list(nullptr);
    auto* a = dynamic_cast<TPr_Choose_Short*>(list.NewItem(nullptr, TPropertyKind::pkChoose));
    auto* b = dynamic_cast<TPr_Choose_Short*>(list.NewItem(nullptr, TPropertyKind::pkChoose));
    ASSERT_NE(b, nullptr);
    // An empty ID list reads as 0, so 0 alone does not show that a row was chosen.
    EXPECT_EQ(a->ValueID(), 0);
    for (int id : {3, 1, 2}) a->ValueIDList().NewItem(id);
    for (int id : {1, 2, 3}) b->ValueIDList().NewItem(id);
    // Order counts in the comparison: {3, 1, 2} against {1, 2, 3} gives -1 although 3 is greater
    // than 1, so the sign must not be read as the numeric order of the first IDs.
    EXPECT_EQ(a->CompareValue(b), -1);  // the same IDs in another order
    b->ValueIDList().Clear();
    for (int id : {3, 1, 2}) b->ValueIDList().NewItem(id);
    EXPECT_EQ(a->CompareValue(b), 0);
    a->ResetStatus(false, false);
    // Setting the single ID replaces the whole list: the three entries 3, 1, 2 shrink to the one
    // entry 7.
    a->SetValueID(7);
    EXPECT_EQ(a->ValueIDList().Count(), 1);
    EXPECT_EQ(a->ValueID(), 7);
    EXPECT_TRUE(a->Status_Changed());
    a->ResetStatus(false, false);
    a->ValueIDList().NewItem(8);  // a change of the list marks the property
    EXPECT_TRUE(a->Status_Changed());
}

TEST_F(ChoiceKindTest, ChoiceOfAnOldVersionHoldsOneID) {
    // version 10 short record: common part with one status byte, then the single ID 42
    TByteStream s(BytesOf(
        {1, 0, 0, 0, 0x0B, 20, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 42, 0, 0, 0, 0x0A}));
    TPropertyList_Short list(nullptr);
    list.LoadFrom_MemoryStream(s, 10);
    auto* c = dynamic_cast<TPr_Choose_Short*>(list.Get(0));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->ValueIDList().Count(), 1);
    EXPECT_EQ(c->ValueID(), 42);
    // Nothing may be left over: a loader that stopped before the closing byte would start the next
    // read at the wrong place.
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST_F(ChoiceKindTest, ConditionTakesBooleans) {
    TPropertyList_Short list(nullptr);
    auto* cond = dynamic_cast<TPr_Condition_Short*>(list.NewItem(nullptr, TPropertyKind::pkCondition));
    auto* flag = dynamic_cast<TPr_Boolean_Short*>(list.NewItem(nullptr, TPropertyKind::pkBoolean));
    auto* text = dynamic_cast<TPr_Text_Short*>(list.NewItem(nullptr, TPropertyKind::pkText));
    flag->SetValue_Boolean(true);
    // Clears the status left by creation, so that the change seen below comes from AssignValue.
    cond->ResetStatus(false, false);
    EXPECT_TRUE(cond->AssignValue(flag));
    EXPECT_TRUE(cond->Value_Condition());
    EXPECT_TRUE(cond->Status_Changed());
    // A text property is refused by the return value, and the condition keeps its true: the
    // comparison with a fresh, false condition still gives 1, and the string is still "Ja".
    EXPECT_FALSE(cond->AssignValue(text));
    auto* other = dynamic_cast<TPr_Condition_Short*>(list.NewItem(nullptr, TPropertyKind::pkCondition));
    EXPECT_EQ(cond->CompareValue(other), 1);
    EXPECT_EQ(other->CompareValue(cond), -1);
    EXPECT_EQ(cond->GetValueAsString(), "Ja");
}

TEST_F(ChoiceKindTest, FullConditionKeepsItsFieldsAtEveryVersion) {
    for (int version : {15, 16, 17}) {
        TPropertyList list(nullptr);
        auto* c = dynamic_cast<TPr_Condition*>(list.NewItem(1, "C", TPropertyKind::pkCondition));
        c->SetConditionTyp(3);
        // A negative format shows that the sign survives the round trip.
        c->SetConditionFormat(-9);
        c->SetValue_Condition(true);
        TByteStream s;
        list.SaveTo_MemoryStream(s, version);
        // Loading starts behind the first saved byte, which the list's own loader does not expect.
        s.SetPosition(1);
        TPropertyList back(nullptr);
        back.LoadFrom_MemoryStream(s, static_cast<std::int16_t>(version));
        auto* b = dynamic_cast<TPr_Condition*>(back.Get(0));
        // The message names the version that failed. A failed ASSERT leaves the whole test, so the
        // remaining versions are then not tried.
        ASSERT_NE(b, nullptr) << version;
        EXPECT_EQ(b->ConditionTyp(), 3);
        EXPECT_EQ(b->ConditionFormat(), -9);
        EXPECT_TRUE(b->Value_Condition());
    }
}

TEST_F(ChoiceKindTest, MultiListWithOnlyADoubleList) {
    TPropertyList_Short list(nullptr);
    auto* m = dynamic_cast<TPr_MultiList_Short*>(list.NewItem(nullptr, TPropertyKind::pkMultilist));
    ASSERT_NE(m, nullptr);
    m->PrepareDoubleList()->NewItem(0.5);
    TByteStream s;
    m->SaveTo_MemoryStream(s, 17);
    const auto& b = s.Bytes();
    // the value follows the common part: double-list block (tag, count 1, 0.5), then the end byte
    const std::vector<std::uint8_t> value(b.end() - 14, b.end());
    // The block is 1 tag byte, 4 count bytes, 8 value bytes and 1 end byte, 14 together. As a
    // double, 0.5 is 0x3FE0000000000000, stored low byte first, hence six zeros before E0 3F.
    EXPECT_EQ(value, BytesOf({0x18, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F, 0x1A}));

    TByteStream whole;
    list.SaveTo_MemoryStream(whole, 17);
    whole.SetPosition(1);
    TPropertyList_Short back(nullptr);
    back.LoadFrom_MemoryStream(whole, 17);
    auto* r = dynamic_cast<TPr_MultiList_Short*>(back.Get(0));
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->Value_DoubleList(), nullptr);
    EXPECT_EQ(r->Value_DoubleList()->Get(0), 0.5);
    // Lists that were not prepared before saving stay null after loading, so callers must test
    // each pointer before use.
    EXPECT_EQ(r->Value_UniList(), nullptr);
    EXPECT_EQ(r->Value_IntegerList(), nullptr);
    EXPECT_EQ(r->Value_IntegerList2D(), nullptr);
    EXPECT_EQ(r->Value_DoubleList2D(), nullptr);
    EXPECT_EQ(r->Value_IntegerDoubleList(), nullptr);
}

TEST_F(ChoiceKindTest, PrepareUniSaveListReplacesAPlainList) {
    TPropertyList_Short list(nullptr);
    auto* m = dynamic_cast<TPr_MultiList_Short*>(list.NewItem(nullptr, TPropertyKind::pkMultilist));
    m->PrepareUniList()->NewItem(1, 0, 0, "x");
    // The plain list with its item "x" is dropped, not converted, so the new list starts at count
    // 0. A second call finds the right kind already there and returns the same list, which makes
    // repeated calls harmless to its content.
    TUniversalSaveList* save = m->PrepareUniSaveList();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Count(), 0);
    EXPECT_EQ(m->Value_UniList(), save);
    EXPECT_EQ(m->PrepareUniSaveList(), save);
}

// A type (ID 1) with a choice from object 7 (ID 20) and a table (ID 30) whose column 31 is a
// choice from object 7 as well; an object of that type whose choice value was read without its
// definition and whose table row chose row -3 twice.
struct TChoiceTree {
    TUniversalList Types{nullptr};
    TUniversalList Objects{nullptr};
    // These pointers refer to items inside the two lists above and are valid only as long as the
    // tree lives.
    TPr_Choose* Choice;
    TPr_Choose* Column;
    TPr_Choose* Other;
    TPr_Choose_Short* Value;
    TPr_Choose_Short* Cell;
    TChoiceTree() {
        TPropertyList* defs = Types.NewItem(1, 0, 0, "Stütze")->PreparePropertyList();
        Choice = dynamic_cast<TPr_Choose*>(defs->NewItem(20, "Lage", TPropertyKind::pkChoose));
        Choice->SetChooseObjectID(7);
        for (int id : {-3, 5}) Choice->DefaultValueIDList().NewItem(id);
        auto* table = dynamic_cast<TPr_Table*>(defs->NewItem(30, "Bügel", TPropertyKind::pkTable));
        Column = dynamic_cast<TPr_Choose*>(table->HeaderRow().NewItem(31, "Lage", TPropertyKind::pkChoose));
        Column->SetChooseObjectID(7);
        Column->DefaultValueIDList().NewItem(-3);
        // The control case: it holds the same row ID -3 but chooses from object 9, so a
        // replacement for object 7 must leave it alone.
        Other = dynamic_cast<TPr_Choose*>(defs->NewItem(21, "Sorte", TPropertyKind::pkChoose));
        Other->SetChooseObjectID(9);
        Other->DefaultValueIDList().NewItem(-3);

        TPropertyList_Short* values = Objects.NewItem(-8, 0, 1, "S1")->PreparePropertyListShort();
        Value = dynamic_cast<TPr_Choose_Short*>(values->NewItem(nullptr, TPropertyKind::pkChoose));
        // Created with a null definition, the value is tied to its choice only by the ID 20, which
        // a lookup in the types can match.
        Value->SetID(20);
        Value->ValueIDList().NewItem(-3);
        // The table value does receive its definition, so its cells know their column even when no
        // types are passed.
        auto* rows = dynamic_cast<TPr_Table_Short*>(values->NewItem(table, TPropertyKind::pkTable));
        rows->SetID(30);
        Cell = dynamic_cast<TPr_Choose_Short*>(rows->NewRow_WithDefaultValues(-1)->Get(0));
        // Emptied first so that the cell holds exactly the two equal IDs, whatever default the new
        // row brought along.
        Cell->ValueIDList().Clear();
        for (int id : {-3, -3}) Cell->ValueIDList().NewItem(id);
        for (TPr_Choose* c : {Choice, Column, Other}) c->ResetStatus(false, false);
        Value->ResetStatus(false, false);
        rows->ResetStatus(false, false);
    }
};

TEST_F(ChoiceKindTest, ChoiceObjectIDsAreReplacedAlsoInTableColumns) {
    TChoiceTree t;
    EXPECT_TRUE(t.Types.FindAndReplace_ChooseID(7, 70, true));
    EXPECT_EQ(t.Choice->ChooseObjectID(), 70);
    EXPECT_EQ(t.Column->ChooseObjectID(), 70);
    EXPECT_TRUE(t.Choice->Status_Changed());
    EXPECT_EQ(t.Other->ChooseObjectID(), 9);
    // After the first call no choice refers to 7 any more, so the result is false.
    EXPECT_FALSE(t.Types.FindAndReplace_ChooseID(7, 71, true));
    EXPECT_TRUE(t.Types.FindAndReplace_ChooseID(70, 7, false));
    EXPECT_EQ(t.Column->ChooseObjectID(), 7);
}

TEST_F(ChoiceKindTest, ChosenRowIDsFollowTheSavedRow) {
    TChoiceTree t;
    // Only the matching entry changes and its position is kept: {-3, 5} becomes {512, 5}. With
    // false as the fifth argument the status stays unchanged.
    EXPECT_TRUE(t.Types.FindAndReplace_ChooseRowIDValues(7, 0, -3, 512, false, nullptr, false));
    EXPECT_EQ(t.Choice->DefaultValueIDList().Get(0), 512);
    EXPECT_EQ(t.Choice->DefaultValueIDList().Get(1), 5);
    EXPECT_EQ(t.Column->DefaultValueIDList().Get(0), 512);
    EXPECT_EQ(t.Other->DefaultValueIDList().Get(0), -3);  // chooses from another object
    EXPECT_FALSE(t.Choice->Status_Changed());

    // The value must find its definition through the types before its choice object can be
    // compared with 7. In the cell both copies of -3 are replaced, so the repeated call below
    // finds none and returns false.
    EXPECT_TRUE(t.Objects.FindAndReplace_ChooseRowIDValues(7, 0, -3, 512, true, &t.Types, false));
    EXPECT_EQ(t.Value->SourceProperty(), t.Choice);  // repaired from the type first
    EXPECT_EQ(t.Value->ValueID(), 512);
    EXPECT_EQ(t.Cell->ValueIDList().Get(0), 512);
    EXPECT_EQ(t.Cell->ValueIDList().Get(1), 512);
    EXPECT_TRUE(t.Cell->Status_Changed());
    EXPECT_FALSE(t.Objects.FindAndReplace_ChooseRowIDValues(7, 0, -3, 600, true, &t.Types, false));
}

TEST_F(ChoiceKindTest, ChosenRowReplacementRestrictionsAndMissingDefinitions) {
    struct Case {
        const char* What;
        std::int32_t ChooseID;
        bool WithTypes;
        bool Restrict;
        std::int32_t ValueAfter;
        std::int32_t CellAfter;
    };
    // In the last row the value cannot tell which object it chooses from and keeps -3, while the
    // cell knows its column and moves to 512. In the second row 8 does not match the 7 of the
    // definitions, so both stay.
    const Case cases[] = {
        {"server-saved IDs above 0 are skipped", 7, true, true, -3, -3},
        {"another choice object", 8, true, false, -3, -3},
        {"without types the value keeps no definition", 7, false, false, -3, 512},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh tree, because a replacement alters the IDs that the next case
        // starts from.
        TChoiceTree t;
        t.Objects.FindAndReplace_ChooseRowIDValues(c.ChooseID, 0, -3, 512, false,
                                                   c.WithTypes ? &t.Types : nullptr, c.Restrict);
        EXPECT_EQ(t.Value->ValueID(), c.ValueAfter) << c.What;
        EXPECT_EQ(t.Cell->ValueID(), c.CellAfter) << c.What;
    }
}

}  // namespace
}  // namespace pzw::testing
