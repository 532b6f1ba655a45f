/*
 * Checks how short property lists are ordered and matched. A comparer is chosen from a property's
 * kind and a direction flag, whole reference lists are compared item by item, and a pattern list
 * is matched against a candidate under a parallel list of boolean switches.
 */
#include "objectstore/store_comparators.h"

#include "objectstore/property_kinds.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using ComparatorTest = StoreTest;

// Appends a pkLongInt item holding v and returns it, so that tests can build lists in order.
TPropertyObject_Short* Ref(TPropertyList_Short& l, std::int32_t v) {
    auto* p = static_cast<TPr_LongInt_Short*>(l.NewItem(nullptr, TPropertyKind::pkLongInt));
    p->SetValue_LongInt(v);
    return p;
}

TEST_F(ComparatorTest, ComparerFollowsTheKind) {
    TPropertyList_Short l(nullptr);
    auto* a = Ref(l, 1);
    auto* b = Ref(l, 2);
    EXPECT_EQ(ShortPropertyComparer(*a, true)(*a, *b), -1);
    // The direction is built into the returned comparer, so the same pair gives the opposite sign.
    EXPECT_EQ(ShortPropertyComparer(*a, false)(*a, *b), 1);
    auto* t = l.NewItem(nullptr, TPropertyKind::pkChar10);
    EXPECT_EQ(ShortPropertyComparer(*t, true), &CompareShortText);
    auto* g = l.NewItem(nullptr, TPropertyKind::pkGraphicLink);
    // A kind without an ordering yields null, so callers must test the result before calling it.
    EXPECT_EQ(ShortPropertyComparer(*g, true), nullptr);
}

TEST_F(ComparatorTest, ReferenceLists) {
    TPropertyList_Short l1(nullptr), l2(nullptr);
    EXPECT_EQ(CompareRefLists(nullptr, nullptr), 0);
    EXPECT_EQ(CompareRefLists(&l1, nullptr), 1);
    EXPECT_EQ(CompareRefLists(nullptr, &l1), -1);
    Ref(l1, 5);
    Ref(l1, 9);
    Ref(l2, 5);
    Ref(l2, 3);
    // The first items tie at 5, so 9 against 3 decides.
    EXPECT_EQ(CompareRefLists(&l1, &l2), 1);
    EXPECT_EQ(CompareRefLists(&l2, &l1), -1);
}

TEST_F(ComparatorTest, ReferencePatternComparesTheSelectedPositions) {
    TPropertyList_Short sRefs(nullptr), cand(nullptr);
    TPropertyList sProps(nullptr);
    Ref(sRefs, 1);
    Ref(sRefs, 2);
    Ref(cand, 1);
    Ref(cand, 7);
    // The boolean at each position switches on the comparison of the references there.
    static_cast<TPr_Boolean*>(sProps.NewItem(-1, "1", TPropertyKind::pkBoolean))->SetValue_Boolean(true);
    sProps.NewItem(-2, "2", TPropertyKind::pkBoolean);  // position 2 not compared
    EXPECT_TRUE(MatchesRefPattern(&sRefs, &sProps, &cand, false));
    // With the last argument true the lists no longer match, though they differ only at the
    // unselected position, 2 against 7.
    EXPECT_FALSE(MatchesRefPattern(&sRefs, &sProps, &cand, true));
    static_cast<TPr_Boolean*>(sProps[1])->SetValue_Boolean(true);
    EXPECT_FALSE(MatchesRefPattern(&sRefs, &sProps, &cand, false));

    TPropertyList_Short empty1(nullptr), empty2(nullptr);
    EXPECT_TRUE(MatchesRefPattern(&empty1, nullptr, &empty2, false));
    EXPECT_FALSE(MatchesRefPattern(&sRefs, &sProps, nullptr, false));
    EXPECT_FALSE(MatchesRefPattern(&sRefs, &sProps, &empty2, false));
}

}  // namespace
}  // namespace pzw::testing
