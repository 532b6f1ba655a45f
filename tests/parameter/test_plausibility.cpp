/*
 * Checks the list that collects plausibility messages: how it sorts them by severity, how it
 * treats a second message with an id it already holds, and how it counts, deletes, copies and
 * stores them. Each test builds its own list through AddPlausibility and then reads it by index,
 * by count or through Ids, so none depends on another. Severity decides both the position and
 * which of two messages with one id survives; the stage only limits the counts and IsOk.
 */
#include <gtest/gtest.h>

#include <vector>

#include "parameter/core/plausibility.h"
#include "persist/binary_backend.h"

namespace pzw {
namespace {

std::vector<int> Ids(const TPlausibilityList& aList) {
    std::vector<int> ids;
    // Ids alone are enough to show the order and which messages remain.
    for (std::size_t i = 0; i < aList.Count(); ++i) ids.push_back(aList[i].ID());
    return ids;
}

// Errors come first (2003, 2005), then warnings (2002, 2006), then notes (2001, 2004), each group
// in order of arrival. The stage plays no part: 2005 belongs to another stage than 2003 and still
// directly follows it.
TEST(PlausibilityList, SortsErrorsWarningsNotesKeepingArrivalOrder) {
    TPlausibilityList list;
    list.AddPlausibility(2001, ptNote, pmtInput, "n1");
    list.AddPlausibility(2002, ptWarning, pmtInput, "w1");
    list.AddPlausibility(2003, ptError, pmtInput, "e1");
    list.AddPlausibility(2004, ptNote, pmtInput, "n2");
    list.AddPlausibility(2005, ptError, pmtResult, "e2");
    list.AddPlausibility(2006, ptWarning, pmtResult, "w2");
    EXPECT_EQ(Ids(list), (std::vector<int>{2003, 2005, 2002, 2006, 2001, 2004}));
}

TEST(PlausibilityList, ReturnsTheAddedMessageWhereverItWasSorted) {
    TPlausibilityList list;
    list.AddPlausibility(2001, ptNote, pmtInput, "note");
    TPlausibility* added = list.AddPlausibility(2002, ptError, pmtResult, "error");
    ASSERT_NE(added, nullptr);
    // The error is sorted before the note, so the pointer has to lead to index 0 and not to the
    // end where the message was added.
    EXPECT_EQ(added, &list[0]);
    EXPECT_EQ(added->ID(), 2002);
    EXPECT_EQ(added->Typ(), ptError);
    EXPECT_EQ(added->Mode(), pmtResult);
    EXPECT_EQ(added->Description(), "error");
}

// A second message with a known id replaces the first only if it is more severe. Otherwise, also
// at equal severity, the first stays and the call returns null, so callers cannot rely on a
// pointer.
TEST(PlausibilityList, SameIdKeepsTheMoreSevereMessage) {
    const struct {
        TPlausibilityType first, second;
        bool replaced;
    } cases[] = {
        {ptWarning, ptError, true},
        {ptNote, ptWarning, true},
        {ptError, ptWarning, false},
        {ptWarning, ptWarning, false},
    };
    for (const auto& c : cases) {
        TPlausibilityList list;
        list.AddPlausibility(2017, c.first, pmtInput, "first");
        TPlausibility* second = list.AddPlausibility(2017, c.second, pmtResult, "second");
        ASSERT_EQ(list.Count(), 1u);
        EXPECT_EQ(second != nullptr, c.replaced);
        EXPECT_EQ(list[0].Typ(), c.replaced ? c.second : c.first);
        EXPECT_EQ(list[0].Description(), c.replaced ? "second" : "first");
    }
}

TEST(PlausibilityList, AnErrorArrivingAfterAWarningBlocksTheStage) {
    TPlausibilityList list;
    list.AddPlausibility(2017, ptWarning, pmtInput, "w");
    list.AddPlausibility(2017, ptError, pmtInput, "e");
    EXPECT_FALSE(list.IsOk(pmtInput));
    // The error took the warning's place, so no warning may remain in the count.
    EXPECT_EQ(list.CountWarnings(pmtNone), 0);
}

TEST(PlausibilityList, CountsBySeverityAndStage) {
    TPlausibilityList list;
    EXPECT_TRUE(list.IsOk(pmtNone));
    EXPECT_TRUE(list.IsOk(pmtInput));
    EXPECT_TRUE(list.IsOk(pmtResult));
    list.AddPlausibility(2000, ptError, pmtInput, "");
    list.AddPlausibility(2001, ptError, pmtResult, "");
    list.AddPlausibility(2002, ptWarning, pmtInput, "");
    // pmtNone counts across the stages: one input error and one result error make 2.
    EXPECT_EQ(list.CountErrors(pmtNone), 2);
    EXPECT_EQ(list.CountErrors(pmtInput), 1);
    EXPECT_FALSE(list.IsOk(pmtResult));
    EXPECT_FALSE(list.IsOk(pmtInput));
    EXPECT_EQ(list.CountWarnings(pmtResult), 0);
    EXPECT_EQ(list.CountWarnings(pmtInput), 1);
    EXPECT_EQ(list.CountNotes(pmtNone), 0);
}

TEST(PlausibilityList, Deleting) {
    TPlausibilityList list;
    list.AddPlausibility(2000, ptError, pmtInput, "");
    list.AddPlausibility(2001, ptError, pmtInput, "");
    list.AddPlausibility(2002, ptNote, pmtInput, "");
    list.AddPlausibility(2003, ptError, pmtResult, "");
    // Removes errors of both stages; only the note is left.
    list.DeleteErrors();
    EXPECT_EQ(Ids(list), (std::vector<int>{2002}));

    list.DeletePlausibility(2002);
    list.DeletePlausibility(4711);  // absent: nothing happens
    EXPECT_EQ(list.Count(), 0u);
    // A deleted id must be usable again, so nothing of the old message may linger.
    EXPECT_NE(list.AddPlausibility(2002, ptWarning, pmtInput, "again"), nullptr);

    list.AddPlausibility(2004, ptNote, pmtInput, "");
    list.DeleteWarnings();
    EXPECT_EQ(Ids(list), (std::vector<int>{2004}));
    list.DeleteAll();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(PlausibilityList, AssignCopiesInOrderAndEmptySourceEmpties) {
    TPlausibilityList source;
    source.AddPlausibility(2010, ptWarning, pmtResult, "w");
    source.AddPlausibility(2011, ptError, pmtInput, "e");
    TPlausibilityList target;
    target.AddPlausibility(2099, ptNote, pmtNone, "old");
    target.Assign(source);
    EXPECT_EQ(Ids(target), (std::vector<int>{2011, 2010}));
    EXPECT_EQ(target[1].Description(), "w");
    EXPECT_NE(&target[0], &source[0]);  // copies, not shared

    // Assigning a list to itself must keep its two messages; emptying the target before copying
    // would lose them.
    target.Assign(target);
    EXPECT_EQ(target.Count(), 2u);
    target.Assign(TPlausibilityList{});
    EXPECT_EQ(target.Count(), 0u);
}

TEST(PlausibilityList, RoundTripThroughTheBinaryForm) {
    TPlausibilityList source;
    source.AddPlausibility(2100, ptNote, pmtResult, "Hinweis \"zitiert\"");
    source.AddPlausibility(2017, ptError, pmtInput, "Fehler");
    const auto options = TPersistInstanceOptions::FromUInt32(0x02000101);
    // The position bytes' form: uncompressed, compact.
    const auto bytes = TPersist_Binary::Object_SaveToBytes(source, options,
                                                           TPersistSaveOptions{pscUncompressed, psoCompact});

    TPlausibilityList target;
    target.AddPlausibility(2999, ptWarning, pmtNone, "stale");  // cleared by the load
    ASSERT_TRUE(TPersist_Binary::Object_LoadFromBytes(bytes, target, options));
    ASSERT_EQ(target.Count(), 2u);
    // Compared by index, so the sorted order has to survive too: the error 2017 stands first
    // although it was added second.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(target[i].ID(), source[i].ID());
        EXPECT_EQ(target[i].Typ(), source[i].Typ());
        EXPECT_EQ(target[i].Mode(), source[i].Mode());
        EXPECT_EQ(target[i].Description(), source[i].Description());
    }
}

}  // namespace
}  // namespace pzw
