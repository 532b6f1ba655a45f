#include "objectstore/change_lists.h"
#include "objectstore/choice_kinds.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using ChoiceKindTest = StoreTest;

TEST_F(ChoiceKindTest, ChoiceIDs) {
    TPropertyList_Short list(nullptr);
    auto* a = dynamic_cast<TPr_Choose_Short*>(list.NewItem(nullptr, TPropertyKind::pkChoose));
    auto* b = dynamic_cast<TPr_Choose_Short*>(list.NewItem(nullptr, TPropertyKind::pkChoose));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->ValueID(), 0);
    for (int id : {3, 1, 2}) a->ValueIDList().NewItem(id);
    for (int id : {1, 2, 3}) b->ValueIDList().NewItem(id);
    EXPECT_EQ(a->CompareValue(b), -1);  // the same IDs in another order
    b->ValueIDList().Clear();
    for (int id : {3, 1, 2}) b->ValueIDList().NewItem(id);
    EXPECT_EQ(a->CompareValue(b), 0);
    a->ResetStatus(false, false);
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
    EXPECT_EQ(s.Remaining(), 0u);
}

TEST_F(ChoiceKindTest, ConditionTakesBooleans) {
    TPropertyList_Short list(nullptr);
    auto* cond = dynamic_cast<TPr_Condition_Short*>(list.NewItem(nullptr, TPropertyKind::pkCondition));
    auto* flag = dynamic_cast<TPr_Boolean_Short*>(list.NewItem(nullptr, TPropertyKind::pkBoolean));
    auto* text = dynamic_cast<TPr_Text_Short*>(list.NewItem(nullptr, TPropertyKind::pkText));
    flag->SetValue_Boolean(true);
    cond->ResetStatus(false, false);
    EXPECT_TRUE(cond->AssignValue(flag));
    EXPECT_TRUE(cond->Value_Condition());
    EXPECT_TRUE(cond->Status_Changed());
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
        c->SetConditionFormat(-9);
        c->SetValue_Condition(true);
        TByteStream s;
        list.SaveTo_MemoryStream(s, version);
        s.SetPosition(1);
        TPropertyList back(nullptr);
        back.LoadFrom_MemoryStream(s, static_cast<std::int16_t>(version));
        auto* b = dynamic_cast<TPr_Condition*>(back.Get(0));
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
    TUniversalSaveList* save = m->PrepareUniSaveList();
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->Count(), 0);
    EXPECT_EQ(m->Value_UniList(), save);
    EXPECT_EQ(m->PrepareUniSaveList(), save);
}

}  // namespace
}  // namespace pzw::testing
