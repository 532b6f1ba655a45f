/*
 * Exercises the object tree: objects that carry properties and may have a child list, and the
 * lists that hold them. Most tests build a small tree, change it through an object or a list, and
 * check both the result and the status marks left behind. Lists own their objects, so the raw
 * pointers in the tests are valid only while some list or unique_ptr holds the object. Negative
 * IDs stand for new objects, and the next free ID is worked out from the IDs in the tree. Several
 * tests clear the status first, so that a mark seen later can come only from the step under test.
 */
#include <functional>
#include <memory>

#include "objectstore/media_kinds.h"
#include "objectstore/table_kinds.h"
#include "objectstore/universal_list.h"
#include "store_test_support.h"
#include "units/invariant.h"

namespace pzw::testing {
namespace {

using UniversalObjectTest = StoreTest;
using UniversalListTest = StoreTest;

// A top list: A(-2) with child B(-3) with grandchild C(-4, TypID 7); then D(-5, TypID 7).
struct TTree {
    // The list owns the whole tree, and the pointers below only refer into it. C and D share a
    // TypID but lie on different levels, which lets a test tell a deep search from one that stays
    // on the top level.
    TUniversalList List{nullptr};
    TUniversalObject *A, *B, *C, *D;
    TTree() {
        A = List.NewItem(-2, 0, 1, "A");
        B = A->PrepareChildList()->NewItem(-3, 0, 2, "B");
        C = B->PrepareChildList()->NewItem(-4, 0, 7, "C");
        D = List.NewItem(-5, 0, 7, "D");
    }
};

TEST_F(UniversalObjectTest, NewObjectIsChangedDatedAndHasNoLists) {
    TUniversalList list(nullptr);
    TUniversalObject* o = list.NewItem(5, 1, 3, "X");
    EXPECT_TRUE(o->Status_Changed());
    EXPECT_EQ(o->LastUpdate(), 36526.0);
    // Child, property and reference lists are null on a new object. The Prepare calls create the
    // first two kinds on demand, so code that only reads must expect null.
    EXPECT_EQ(o->ChildList(), nullptr);
    EXPECT_EQ(o->Props(), nullptr);
    EXPECT_EQ(o->ShortProps(), nullptr);
    EXPECT_EQ(o->Refs(), nullptr);
    EXPECT_FALSE(o->HasObjectChilds(TAccessKind::akAll));
    EXPECT_EQ(o->ServerInfo(), TServerInfo::siNone);
    EXPECT_EQ(o->ParentList(), &list);
}

TEST_F(UniversalObjectTest, SettersMarkChangedByTheirRules) {
    TUniversalObject o(1, 0, 0, 0, 0, "N", nullptr);
    o.SetSortOrder(4);
    // Cleared so that the next call alone decides whether the object counts as changed.
    o.ResetStatus(false);
    o.SetSortOrder(4);  // the same value: untouched
    EXPECT_FALSE(o.Status_Changed());
    // SetName marks without comparing, whereas SetSortOrder marks only for a different value.
    o.SetName("N");  // the same text still marks
    EXPECT_TRUE(o.Status_Changed());

    o.ResetStatus(false);
    o.SetStatus_Archiv(true);
    o.SetStatus_Deleted(true);
    EXPECT_TRUE(o.Status_Changed());
    // Resetting clears the deleted and changed marks, but the archive mark is a lasting property
    // of the object and stays.
    o.ResetStatus(false);
    EXPECT_FALSE(o.Status_Deleted());
    EXPECT_FALSE(o.Status_Changed());
    EXPECT_TRUE(o.Status_Archiv());

    const std::int32_t before = o.StatusDef();
    // Index 16 is out of range and leaves the status untouched. Private bit 0 lies at bit 15 of
    // the status value, so an index of 16 counted from there would land on bit 31, the sign bit.
    o.SetPrivateStatusBit(16, true);
    EXPECT_EQ(o.StatusDef(), before);
    o.SetPrivateStatusBit(0, true);
    EXPECT_EQ(o.StatusDef(), before | (1 << 15));
}

TEST_F(UniversalObjectTest, ChangeSelectorsOfTheObject) {
    TUniversalObject temp(-2, 0, 0, 0, 0, "", nullptr), stored(0, 0, 0, 0, 0, "", nullptr);
    // The negative ID makes an object new. ID 0 does not, although it is no usable ID either.
    EXPECT_TRUE(temp.HasObjectChanges(TSearchTyp::stObjectNew, false, false));
    EXPECT_FALSE(stored.HasObjectChanges(TSearchTyp::stObjectNew, false, false));
    EXPECT_TRUE(stored.HasObjectChanges(TSearchTyp::stAll, false, false));
    // A stored object with nothing new in time is picked by stAll but not by stTimeNew.
    EXPECT_FALSE(stored.HasObjectChanges(TSearchTyp::stTimeNew, false, false));
}

TEST_F(UniversalObjectTest, ShortPropertyShortcuts) {
    TUniversalObject o(1, 0, 0, 0, 0, "", nullptr);
    double date = 0;
    // A missing property returns null, yet the output is still written: today's date replaces the
    // 0.
    EXPECT_EQ(o.GetShortProperty_Date(9, date), nullptr);
    EXPECT_EQ(date, EncodeDate(2024, 5, 17));  // today by the test clock

    ASSERT_NE(o.PrepareShortProperty(TPropertyKind::pkLongInt, 3), nullptr);
    // The kind does not fit, so the call returns null. It neither converts the number nor adds a
    // second property with ID 3, which the count of 1 confirms.
    EXPECT_EQ(o.SetShortProperty_Text("x", 3), nullptr);  // ID 3 holds a number
    EXPECT_EQ(o.ShortProps()->Count(), 1);

    ASSERT_NE(o.SetShortProperty_Text("Wand", 4), nullptr);
    std::string text;
    EXPECT_NE(o.GetShortProperty_Text(4, text), nullptr);
    EXPECT_EQ(text, "Wand");
    // Starts at 7 to show that a failed read resets the output to 0 instead of leaving the
    // caller's value.
    std::int32_t n = 7;
    EXPECT_EQ(o.GetShortProperty_LongInt(4, n), nullptr);  // a text is no number
    EXPECT_EQ(n, 0);
}

TEST_F(UniversalObjectTest, SourceNewerRules) {
    struct Case {
        std::int16_t ownNr, srcNr;
        double ownTime, srcTime;
        bool newer;
    };
    // Equal update numbers never make the source newer, whatever the times say. A higher source
    // number wins even with an older time. With a lower source number the time decides: 3 against
    // 4 is newer at time 200 against 100, but not the other way round.
    for (Case c : {Case{3, 3, 100, 200, false}, Case{3, 3, 200, 100, false}, Case{2, 3, 200, 100, true},
                   Case{4, 3, 100, 200, true}, Case{4, 3, 200, 100, false}}) {
        TUniversalObject own(1, 0, 0, 0, 0, "", nullptr), src(1, 0, 0, 0, 0, "", nullptr);
        own.SetUpdateNr(c.ownNr);
        own.SetLastUpdate(c.ownTime);
        src.SetUpdateNr(c.srcNr);
        src.SetLastUpdate(c.srcTime);
        EXPECT_EQ(own.IsSourceNewer(src), c.newer) << c.ownNr << " " << c.srcNr << " " << c.ownTime;
    }
}

TEST_F(UniversalObjectTest, EqualUpdateNumbersTakeOnlyTheSecurityValue) {
    TUniversalObject own(1, 0, 0, 0, 0, "own", nullptr), src(1, 0, 0, 0, 0, "server", nullptr);
    own.SetSecurityValue(1);
    src.SetSecurityValue(6);
    bool changed = false, onlySecurity = false;
    // Neither object has an update number set, so they are equal and the source does not count as
    // newer. The security value 6 is taken over all the same, while the name stays "own".
    own.Assign_OnlyNewerData(&src, true, false, false, true, false, false, changed, false, onlySecurity);
    EXPECT_TRUE(changed);
    // Tells the caller that the change reported above concerns nothing but the security value.
    EXPECT_TRUE(onlySecurity);
    EXPECT_EQ(own.SecurityValue(), 6);
    EXPECT_EQ(own.Name(), "own");
}

TEST_F(UniversalObjectTest, ShortPropertyTakenOverWhenMoreThanFiveSecondsNewer) {
    // Dates count in days, so one second is 1/86400.
    const double second = 1.0 / 86400.0;
    // The two cases lie on either side of the limit of five seconds: 6 seconds later is taken
    // over, 4 seconds later is not.
    for (auto [later, taken] : {std::pair{6, true}, std::pair{4, false}}) {
        TUniversalObject own(1, 0, 0, 0, 0, "", nullptr), src(1, 0, 0, 0, 0, "", nullptr);
        own.SetShortProperty_Text("old", 2)->SetLastUpdate(40000.0);
        auto* s = src.SetShortProperty_Text("new", 2);
        s->SetLastUpdate(40000.0 + later * second);  // equal UpdateNr on both sides
        bool changed = false, onlySecurity = false;
        // The objects themselves have equal update numbers, so it is the date of the single
        // property that decides here.
        own.Assign_OnlyNewerData(&src, true, true, false, true, false, false, changed, false, onlySecurity);
        std::string text;
        own.GetShortProperty_Text(2, text);
        EXPECT_EQ(text, taken ? "new" : "old") << later;
    }
}

TEST_F(UniversalObjectTest, DeleteRemovesTheObjectFromItsList) {
    TTree t;
    // The subtree goes with its root: C, a child of B, can no longer be found either. The pointers
    // to both must not be used after this.
    t.B->Delete();
    EXPECT_EQ(t.A->ChildList()->Count(), 0);
    EXPECT_EQ(t.List.SearchObjectByName("C", false, false), nullptr);
}

TEST_F(UniversalObjectTest, AssignCopiesIdentityPropertiesAndChildren) {
    TTree t;
    t.A->SetShortProperty_Text("Stütze", 1);
    // The copy is deep and keeps the ID, so original and copy cannot be told apart by ID.
    auto copy = t.A->DuplicateObject(false, true, true);
    EXPECT_EQ(copy->Name(), "A");
    EXPECT_EQ(copy->ID(), -2);
    std::string text;
    copy->GetShortProperty_Text(1, text);
    EXPECT_EQ(text, "Stütze");
    ASSERT_NE(copy->ChildList(), nullptr);
    // C lies two levels below A. Finding it under the copy shows that the copying went on past the
    // direct children.
    EXPECT_EQ(copy->ChildList()->SearchObjectByTypID(7, false)->Name(), "C");
}

TEST_F(UniversalObjectTest, NavigationIsPreOrder) {
    TTree t;
    EXPECT_EQ(t.A->GetNext(), t.B);
    EXPECT_EQ(t.B->GetNext(), t.C);
    // C is the last object of its branch, so the step climbs to A and goes on with A's next
    // sibling.
    EXPECT_EQ(t.C->GetNext(), t.D);
    EXPECT_EQ(t.D->GetNext(), nullptr);
    // Going back from D does not lead to its sibling A but to the last object below A, which is C.
    EXPECT_EQ(t.D->GetPrev(), t.C);
    EXPECT_EQ(t.C->GetPrev(), t.B);
    EXPECT_EQ(t.A->GetPrev(), nullptr);
    // Neither C nor its parent B has a following sibling, so the search climbs until A provides D.
    EXPECT_EQ(t.C->GetNextSiblingEx(), t.D);
    // The argument is the supposed ancestor, and it may be more than one level up.
    EXPECT_TRUE(t.C->IsObjectOneChild(t.A));
    EXPECT_FALSE(t.A->IsObjectOneChild(t.C));
}

TEST_F(UniversalListTest, NextFreeIDs) {
    TUniversalList list(nullptr);
    // An empty list starts at -2, so -1 is not handed out.
    EXPECT_EQ(list.FindNextFreeID_OnlyID1(), -2);
    list.NewItem(list.FindNextFreeID_OnlyID1(), 0, 1, "a");
    EXPECT_EQ(list.FindNextFreeID_OnlyID1(), -3);

    TUniversalList positive(nullptr);
    positive.NewItem(10, 0, 1, "p");
    // Positive IDs have no influence, and the result is the same as for an empty list.
    EXPECT_EQ(positive.FindNextFreeID_OnlyID1(), -2);

    TUniversalList five(nullptr);
    five.NewItem(-5, 0, 1, "");
    five.NewItem(3, 0, 1, "");
    // The lowest ID is -5, so the next one is -6. The gap from -2 to -4 is not filled.
    EXPECT_EQ(five.FindNextFreeID_OnlyID1(), -6);

    // the highest ID2 decides
    TUniversalList second(nullptr);
    second.NewItem(-9, 0, 1, "");
    second.NewItem(-4, 2, 1, "");
    std::int32_t id;
    std::uint8_t id2;
    // The highest ID2 is 2, and the lowest ID with it is -4, which gives -5. The -9 belongs to ID2
    // 0 and does not count.
    second.FindNextFreeID(id, id2);
    EXPECT_EQ(id, -5);
    EXPECT_EQ(id2, 2);
}

TEST_F(UniversalListTest, NextFreeIDFollowsEveryChangeOfTheTree) {
    TTree t;  // IDs -2 .. -5
    EXPECT_EQ(t.List.FindNextFreeID_OnlyID1(), -6);
    t.B->PrepareChildList()->NewItem(-8, 0, 1, "E");  // deep inside
    EXPECT_EQ(t.List.FindNextFreeID_OnlyID1(), -9);
    // Without -8 the lowest ID is -5 again. The answer follows the tree as it is and does not
    // merely count down.
    t.B->ChildList()->Remove_Objekt(t.B->ChildList()->LastItem());
    EXPECT_EQ(t.List.FindNextFreeID_OnlyID1(), -6);
    t.D->SetID(-20);
    EXPECT_EQ(t.List.FindNextFreeID_OnlyID1(), -21);
    // A move within the tree keeps -20 in it, so the result may not change.
    t.List.MoveObjectIntoOtherChildList(t.D, t.C->PrepareChildList());
    EXPECT_EQ(t.List.FindNextFreeID_OnlyID1(), -21);
    TUniversalList other(nullptr);
    // D leaves for a separate tree. What remains goes down to -4, so -5 is free here, while the
    // other list now continues after -20.
    other.MoveObjectIntoOtherChildList(t.D, &other);  // the tree loses -20
    EXPECT_EQ(t.List.FindNextFreeID_OnlyID1(), -5);
    EXPECT_EQ(other.FindNextFreeID_OnlyID1(), -21);
}

TEST_F(UniversalListTest, IndexChecks) {
    TUniversalList list(nullptr);
    list.NewItem(1, 0, 0, "a");
    // An index equal to the count is allowed and appends the object. The valid range for Insert
    // therefore ends one higher than for Get.
    EXPECT_TRUE(list.Insert(1, std::make_unique<TUniversalObject>(2, 0, 0, 0, 0, "b", &list)));
    EXPECT_EQ(list.Get(1)->Name(), "b");
    // With two objects the highest allowed position is 2, as the message states. The object passed
    // in is not added.
    EXPECT_FALSE(list.Insert(3, std::make_unique<TUniversalObject>(3, 0, 0, 0, 0, "c", &list)));
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(LastMessage(),
              "Der angegebene Index liegt außerhalb der Grenzwerte.  -  Index: 3, Maximal möglicher Wert: 2");
    EXPECT_EQ(list.Get(-1), nullptr);
}

TEST_F(UniversalListTest, TakeHandsTheObjectOverAndPutHandsBackTheOneReplaced) {
    TUniversalList list(nullptr);
    TUniversalObject* a = list.NewItem(1, 0, 0, "a");
    TUniversalObject* b = list.NewItem(2, 0, 0, "b");
    // Take passes ownership to the caller, so the object lives on although the list no longer
    // holds it.
    std::unique_ptr<TUniversalObject> kept = list.Take(0);
    ASSERT_EQ(kept.get(), a);
    EXPECT_EQ(kept->Name(), "a");
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.IndexOfObject(b), 0);
    // The objects behind the gap move up, and the index that each one stores must move with them.
    EXPECT_EQ(b->InternListIndex(), 0);
    EXPECT_EQ(list.Take(1), nullptr);

    // Put swaps ownership: the list now holds a, and b comes back to the caller, who has to keep
    // or free it.
    std::unique_ptr<TUniversalObject> old = list.Put(0, std::move(kept));
    EXPECT_EQ(old.get(), b);
    EXPECT_EQ(list.Get(0), a);
    EXPECT_EQ(a->InternListIndex(), 0);
    EXPECT_EQ(list.Put(1, std::move(old)), nullptr);  // out of range: the object freed
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(UniversalListTest, DeleteOfAnObjectNoListHoldsIsAnInvariant) {
    TUniversalList list(nullptr);
    // The object names the list as its parent but was never added to it, so the list has nothing
    // to remove.
    auto loose = std::make_unique<TUniversalObject>(1, 0, 0, 0, 0, "a", &list);
    // Whether a broken invariant throws depends on the build or its settings. Both branches must
    // leave the object intact, because the unique_ptr still owns it.
    if (InvariantsChecked()) {
        EXPECT_THROW(loose->Delete(), EInvariantBroken);
    } else {
        loose->Delete();
    }
    EXPECT_EQ(loose->Name(), "a");  // still its holder's
}

TEST_F(UniversalListTest, PreOrderSearchFindsTheGrandchildFirst) {
    TTree t;
    // In pre-order C comes before D, even though D is on the top level. Passing true restricts the
    // search to this level, which leaves only D.
    EXPECT_EQ(t.List.SearchObjectByTypID(7, false), t.C);
    EXPECT_EQ(t.List.SearchObjectByTypID(7, true), t.D);
    // The last argument makes the search ignore case. Without it "c" does not match "C".
    EXPECT_EQ(t.List.SearchObjectByName("c", false, true), t.C);
    EXPECT_EQ(t.List.SearchObjectByName("c", false, false), nullptr);
    // IndexOfName ignores case too, and its result is a position in this list alone.
    EXPECT_EQ(t.List.IndexOfName("d"), 1);
}

TEST_F(UniversalListTest, UniqueNames) {
    TUniversalList list(nullptr);
    EXPECT_EQ(list.FindName_AlsEindeutig("Pos", false, false, false), "Pos");
    list.NewItem(1, 0, 0, "Pos");
    // The plain name is taken, so numbers are appended, starting with 1.
    EXPECT_EQ(list.FindName_AlsEindeutig("Pos", false, false, false), "Pos1");
    list.Get(0)->PrepareChildList()->NewItem(2, 0, 0, "Pos1");
    // "Pos1" exists only in a child list but still counts as taken, as names are compared through
    // the whole tree.
    EXPECT_EQ(list.FindName_AlsEindeutig("Pos", false, false, false), "Pos2");
    // The last argument demands a number even though "Neu" itself is free.
    EXPECT_EQ(list.FindName_AlsEindeutig("Neu", false, false, true), "Neu1");
    EXPECT_EQ(list.FindName_AlsEindeutig("", false, false, false), "");
}

TEST_F(UniversalListTest, AlphaSortSortsChildListsToo) {
    TUniversalList list(nullptr);
    TUniversalObject* b = list.NewItem(1, 0, 0, "b");
    list.NewItem(2, 0, 0, "a");
    b->PrepareChildList()->NewItem(3, 0, 0, "z");
    b->ChildList()->NewItem(4, 0, 0, "y");
    // The first argument selects ascending order. The second is false here, and the child list is
    // sorted as well.
    list.AlphaSort(true, false);
    EXPECT_EQ(list.Get(0)->Name(), "a");
    EXPECT_EQ(list.Get(1)->Name(), "b");
    EXPECT_EQ(b->ChildList()->Get(0)->Name(), "y");
    // The index lookup must give the new place after sorting, not the one from insertion.
    EXPECT_EQ(list.IndexOfObject(b), 1);
    list.AlphaSort(false, true);
    EXPECT_EQ(list.Get(0)->Name(), "b");
}

// A caller's sorter whose method is the comparator; Param picks the direction.
struct TSortOrderSorter {
    int Calls = 0;
    // Returns true when A belongs after B. Equal sort orders give false in both directions, so
    // neither is placed after the other.
    bool After(const TUniversalObject& A, const TUniversalObject& B, int Param) {
        ++Calls;
        return Param > 0 ? A.SortOrder() > B.SortOrder() : A.SortOrder() < B.SortOrder();
    }
};

TEST_F(UniversalListTest, CustomSortExTakesABoundMethod) {
    TUniversalList list(nullptr);
    TUniversalObject* parent = nullptr;
    for (int order : {3, 1, 2}) {
        TUniversalObject* o = list.NewItem(order, 0, 0, std::to_string(order));
        o->SetSortOrder(order);
        if (order == 3) parent = o;
    }
    // The children are added in descending order, so a result of "12" can come only from sorting.
    for (int order : {2, 1}) parent->PrepareChildList()->NewItem(10 + order, 0, 0, "")->SetSortOrder(order);
    const auto orders = [](const TUniversalList& l) {
        std::string out;
        for (int i = 0; i < l.Count(); ++i) out += std::to_string(l.Get(i)->SortOrder());
        return out;
    };
    TSortOrderSorter sorter;
    // bind_front stores the pointer to the sorter and not a copy of it. The sorter must outlive
    // the call, and its counter shows that this very object was used.
    list.CustomSortEx(std::bind_front(&TSortOrderSorter::After, &sorter), false, 1);
    EXPECT_EQ(orders(list), "123");
    EXPECT_EQ(orders(*parent->ChildList()), "12");
    EXPECT_GT(sorter.Calls, 0);
    // The parameter -1 turns the order round, and true keeps the sort to this level.
    list.CustomSortEx(std::bind_front(&TSortOrderSorter::After, &sorter), true, -1);
    EXPECT_EQ(orders(list), "321");
    EXPECT_EQ(orders(*parent->ChildList()), "12");  // one level only
    // The parent has sort order 3 and is now first, so its stored index must be 0.
    EXPECT_EQ(list.IndexOfObject(parent), 0);
}

TEST_F(UniversalListTest, IterationWithDeletedLast) {
    TTree t;
    t.B->SetStatus_Deleted(true);
    t.D->SetStatus_Deleted(true);
    // The walk is prepared here and its position is kept in the list, which is why GetNextObject
    // needs no argument.
    t.List.InitializeSearchNext(TSearchTyp::stAll, TOrderKind::orDeletedLast);
    std::string order;
    while (TUniversalObject* o = t.List.GetNextObject()) order += o->Name();
    // Objects that are not deleted come first in pre-order, then the deleted ones. C is still
    // visited early although its parent B is deleted, and B follows before D.
    EXPECT_EQ(order, "ACBD");
}

TEST_F(UniversalListTest, SkipChildObjectsSkipsTheSubtree) {
    TTree t;
    t.List.InitializeSearchNext(TSearchTyp::stAll, TOrderKind::orNormal);
    EXPECT_EQ(t.List.GetNextObject(), t.A);
    // Refers to the object returned last. It is A, so B and C are passed over and D comes next.
    t.List.SkipChildObjects();
    EXPECT_EQ(t.List.GetNextObject(), t.D);
    EXPECT_EQ(t.List.GetNextObject(), nullptr);
}

TEST_F(UniversalListTest, MoveIntoOtherChildList) {
    TTree t;
    // Moving an object into the list that already holds it is refused and changes nothing.
    EXPECT_FALSE(t.List.MoveObjectIntoOtherChildList(t.D, &t.List));
    EXPECT_EQ(t.List.Count(), 2);
    // D was marked as changed when it was created. Without this reset the check of the changed
    // mark would say nothing about the move.
    t.D->ResetStatus(false);
    ASSERT_TRUE(t.List.MoveObjectIntoOtherChildList(t.D, t.B->ChildList()));
    EXPECT_EQ(t.List.Count(), 1);
    EXPECT_EQ(t.D->ParentList(), t.B->ChildList());
    // The parent ID follows the move and is now the ID of B, which owns the target list.
    EXPECT_EQ(t.D->ParentID(), -3);
    EXPECT_TRUE(t.D->Status_Moved());
    EXPECT_TRUE(t.D->Status_Changed());
    EXPECT_TRUE(t.B->ChildsExists());
    // The moved object is appended behind C, which keeps index 0.
    EXPECT_EQ(t.B->ChildList()->IndexOfObject(t.D), 1);
}

TEST_F(UniversalListTest, AddOrUpdateLooksAtThisLevelOnly) {
    TTree t;
    TUniversalObject item(-4, 0, 9, 0, 0, "C2", nullptr);  // the ID of the grandchild C
    // The ID -4 exists deeper in the tree but not on this level, so a third object is added. The
    // item lives on the stack, so the list must keep an object of its own.
    TUniversalObject* got = t.List.AddOrUpdate(&item, false, false, true);
    EXPECT_EQ(t.List.Count(), 3);
    EXPECT_EQ(got->Name(), "C2");
    EXPECT_EQ(t.C->Name(), "C");
    EXPECT_FALSE(got->Status_Changed());
    TUniversalObject update(-5, 0, 9, 0, 0, "D2", nullptr);
    // This time the ID is found on the level itself. D is updated in place and returned, so
    // pointers to it stay valid.
    EXPECT_EQ(t.List.AddOrUpdate(&update, false, false, true), t.D);
    EXPECT_EQ(t.D->Name(), "D2");
}

TEST_F(UniversalListTest, UpdateWithOtherListRefusesIDZero) {
    TUniversalList mine(nullptr), server(nullptr);
    server.NewItem(0, 0, 5, "Platte");
    server.NewItem(12, 0, 5, "Stütze");
    // One refused object does not stop the update: the one with ID 0 is reported and left out, the
    // next is still taken.
    mine.Update_WithOtherList(&server, false, false, false, false);
    EXPECT_EQ(mine.Count(), 1);
    EXPECT_EQ(mine.Get(0)->Name(), "Stütze");
    ASSERT_FALSE(Messages.empty());
    EXPECT_EQ(Messages[0].Text,
              "Objekt >Platte< wird nicht übernommen, da ID=0! (Keine eindeutige Zuordnung möglich)");
    // The list must be ready again afterwards, even though an object was refused on the way.
    EXPECT_EQ(mine.ListStatus(), TUniListStatus::lsReady);
}

TEST_F(UniversalListTest, FindAndReplaceParentID) {
    TUniversalList list(nullptr);
    TUniversalObject* parent = list.NewItem(-3, 0, 1, "P");
    // The match goes by the stored parent ID and not by the place in the tree, so this top-level
    // object is affected as well.
    list.NewItem(4, 0, 1, "top")->SetParentID(-3);  // this level, no children touched
    parent->PrepareChildList()->NewItem(5, 0, 1, "c1");
    parent->ChildList()->NewItem(6, 0, 1, "c2");
    // Cleared so that the check below can show that replacing the parent ID does not mark a child
    // as changed.
    for (int i = 0; i < 2; ++i) parent->ChildList()->Get(i)->ResetStatus(false);
    EXPECT_TRUE(list.FindAndReplace_ParentID(-3, 0, 512, 0, false, false));
    EXPECT_EQ(parent->ChildList()->Get(0)->ParentID(), 512);
    EXPECT_EQ(parent->ChildList()->Get(1)->ParentID(), 512);
    EXPECT_EQ(list.Get(1)->ParentID(), 512);
    EXPECT_FALSE(parent->ChildList()->Get(0)->Status_Changed());
    // After the first run no object refers to -3 any longer, so there is nothing to replace.
    EXPECT_FALSE(list.FindAndReplace_ParentID(-3, 0, 512, 0, true, false));
}

TEST_F(UniversalListTest, CountsOfTheObjectStatus) {
    TTree t;  // all new (negative IDs), all changed
    t.A->SetStatus_Deleted(true);
    // The order matters: SetID marks D as changed again, and the positive ID 8 means it no longer
    // counts as new.
    t.D->ResetStatus(false);
    t.D->SetID(8);
    const auto c = t.List.CountOfAllObjectStatus(false);
    EXPECT_EQ(c.Objects, 4);
    EXPECT_EQ(c.StatusNew, 3);
    EXPECT_EQ(c.StatusDeleted, 1);
    EXPECT_EQ(c.OnlyDeletedChild, 2);  // B and C below the deleted A
    // The three new objects are A, which is deleted, and B and C, which are counted below it. None
    // is left that is simply new.
    EXPECT_EQ(c.OnlyStatusNew, 0);
    EXPECT_EQ(c.OnlyChanged, 1);  // D: its SetID marked it
    EXPECT_EQ(t.List.CountOfAllObjects(), 4);
    // Levels count from 1: A is on the first, B on the second and C on the third.
    EXPECT_EQ(t.List.MaxLevel(), 3);
}

TEST_F(UniversalListTest, EnumItemsWalksTheTree) {
    TTree t;
    t.A->SetShortProperty_Text("x", 1);
    std::string seen, text;
    t.List.EnumItems(
        [&seen](TUniDataDef D, TUniversalList*, TUniversalObject* O, TPropertyList*, TPropertyList_Short*,
                TCustomPropertyObject* P, std::string&) {
            // Records the number of the event. The name is added only at the start of an object,
            // so an end shows as a bare 3.
            seen += std::to_string(static_cast<int>(D));
            if (O && D == TUniDataDef::udd_UniObject_Start) seen += O->Name();
            if (P) seen += "p";
        },
        true, true, text);
    // list start 0, object 2 .. 3, short list 8 .. 9 with its item 14 .. 15, list end 1
    EXPECT_EQ(seen,
              "0"
              "2A"
              "8"
              "14p"
              "15p"
              "9"
              "0"
              "2B"
              "0"
              "2C"
              "3"
              "1"
              "3"
              "1"
              "3"
              "2D"
              "3"
              "1");
}

TEST_F(UniversalListTest, ImagesBecomeStreamsAndBack) {
    TTree t;
    TPropertyList* props = t.C->PreparePropertyList();
    // Puts the image at index 1, so that the test notices if a conversion moves the property to
    // another place.
    props->NewItem(1, "Titel", TPropertyKind::pkText);
    auto* image = dynamic_cast<TPr_Image*>(props->NewItem(2, "Foto", TPropertyKind::pkImage));
    const TStorePicture jpeg{3, BytesOf({9, 8, 7})};
    image->SetValue_Image(&jpeg);
    image->SetPropSortOrder(5);
    // Cleared so that the stream can show that a conversion does not count as a change.
    image->ResetStatus(false, false);
    ASSERT_TRUE(t.List.ConvertPropertyKind_ImagesToStreams());
    // The conversion puts a new property in place of the old one, so it has to be fetched again
    // and the image pointer is no longer used.
    auto* stream = dynamic_cast<TPr_Stream*>(props->Get(1));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(props->Count(), 2);
    EXPECT_EQ(stream->ID(), 2);
    EXPECT_EQ(stream->Name(), "Foto");
    EXPECT_EQ(stream->PropSortOrder(), 5);
    EXPECT_FALSE(stream->Status_Changed());
    EXPECT_EQ(stream->Value_Stream()->Bytes(), BytesOf({3, 0, 0, 0, 9, 8, 7, 3}));  // the picture block
    // No image is left, and false reports that nothing was converted.
    EXPECT_FALSE(t.List.ConvertPropertyKind_ImagesToStreams());
    ASSERT_TRUE(t.List.ConvertPropertyKind_StreamsToImages());
    auto* back = dynamic_cast<TPr_Image*>(props->Get(1));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->Value_Image(), nullptr);
    EXPECT_EQ(back->Value_Image()->Data, BytesOf({9, 8, 7}));
}

TEST_F(UniversalListTest, DocumentIDsOfLinks) {
    TTree t;
    // The same link is stored once as a full property and once as a short one on a deeper object,
    // so that a single call has to reach both.
    auto* full = dynamic_cast<TPr_Link*>(t.B->PreparePropertyList()->NewItem(1, "L", TPropertyKind::pkLink));
    auto* value = dynamic_cast<TPr_Link_Short*>(
        t.C->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkLink));
    full->SetLinkTyp(2);
    full->SetDocumentID(-3);
    full->SetValue_Link("Bericht");
    value->SetLinkTyp(2);
    value->SetDocumentID(-3);
    value->SetValue_Link("Bericht");
    EXPECT_TRUE(t.List.FindAndReplace_DocumentID(2, -3, 512, 0, 0, false, false));
    EXPECT_EQ(full->DocumentID(), 512);
    EXPECT_EQ(value->DocumentID(), 512);
    // Only the ID changes. The caption stays as long as the new ID is not 0.
    EXPECT_EQ(value->Value_Link(), "Bericht");
    EXPECT_FALSE(t.List.FindAndReplace_DocumentID(1, 512, 7, 0, 0, false, false));  // another link type
    EXPECT_TRUE(t.List.FindAndReplace_DocumentID(2, 512, 0, 0, 0, false, false));
    EXPECT_EQ(value->Value_Link(), "");  // linked to nothing: no caption
}

TEST_F(UniversalListTest, PropertyNameSearch) {
    TTree t;
    t.A->PreparePropertyList()->NewItem(1, "Dicke", TPropertyKind::pkDouble);
    t.A->Props()->NewItem(2, "Breite", TPropertyKind::pkDouble);
    auto* table =
        dynamic_cast<TPr_Table*>(t.B->PreparePropertyList()->NewItem(3, "Lagen", TPropertyKind::pkTable));
    // The name matches the pattern but belongs to a column inside a table, and so it is found only
    // when columns are searched too.
    table->HeaderRow().NewItem(4, "Dicke Platte", TPropertyKind::pkDouble);
    table->HeaderRow().NewItem(5, "Lage", TPropertyKind::pkText);
    // This object only carries the search terms: its name holds the pattern and a status bit says
    // how to read it.
    TUniversalObject search(0, 0, 0, 0, 0, "DICK*", nullptr);
    search.SetObjectStatusBit(3, true);  // "*" is a wildcard; no case, part of the name
    TUniversalList found(nullptr);
    int count = 0;
    // The last argument is false, so table columns are not searched and only A is found.
    EXPECT_TRUE(t.List.SearchPropNameEx(search, found, count, 4, false));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(found.Get(0)->Name(), "A");
    // The 4 passed to the search is handed on to the object in the result.
    EXPECT_EQ(found.Get(0)->SelectedIndex(), 4);
    EXPECT_EQ(found.Get(0)->Props()->Get(0)->Name(), "Dicke");

    EXPECT_TRUE(t.List.SearchPropNameEx(search, found, count, 4, true));
    // The results are filled anew and not added to those of the first search: index 1 is B and not
    // a second A.
    ASSERT_EQ(count, 2);
    EXPECT_EQ(found.Get(1)->Name(), "B");
    auto* hit = dynamic_cast<TPr_Table*>(found.Get(1)->Props()->Get(0));
    ASSERT_NE(hit, nullptr);
    // The table in the result holds only the matching column, although the one searched has two.
    ASSERT_EQ(hit->ColCount(), 1);
    EXPECT_EQ(hit->GetCol(0)->Name(), "Dicke Platte");
}

}  // namespace
}  // namespace pzw::testing
