/*
 * Checks how a change list collects the changed objects of a working tree, takes in the server's
 * answer and carries new IDs into lists that were never sent. The round trip is
 * GetList_With_Changes into the save list, Assign to copy it as the answer, server infos and IDs
 * written into that copy, then Update_SavedListFromServer to bring them back to the working
 * objects. Temporary IDs are negative. The save list remembers old and new IDs if its switches
 * were set before the update, and later calls replay that memory. The removal tests fill a save
 * list directly and count what a pass drops.
 */
#include "objectstore/change_lists.h"
#include "objectstore/choice_kinds.h"
#include "objectstore/media_kinds.h"
#include "objectstore/number_lists.h"
#include "objectstore/property_kinds.h"
#include "objectstore/table_kinds.h"
#include "store_test_support.h"

namespace pzw::testing {
namespace {

using ChangeListTest = StoreTest;

// A working tree: a new object P (-3) with two stored children (5, 6) whose ParentID is -3,
// and a stored, unchanged object Q (8).
struct TWork {
    // The pointers below lead into this tree. DeletionAnswer reads Q after the update just in the
    // branch that expects it to be still in the list.
    TUniversalList List{nullptr};
    TUniversalObject *P, *C1, *C2, *Q;
    TWork() {
        P = List.NewItem(-3, 0, 1, "P");
        C1 = P->PrepareChildList()->NewItem(5, 0, 2, "c1");
        C2 = P->ChildList()->NewItem(6, 0, 2, "c2");
        Q = List.NewItem(8, 0, 1, "Q");
        // P is left out of the loop on purpose: it keeps its new status and is the one object a
        // search for changes finds until a test changes something else.
        for (TUniversalObject* o : {C1, C2, Q}) o->ResetStatus(false);
    }
};

// The server's answer: a copy of the change list with the given answer on its first object.
void ServerAnswer(const TUniversalSaveList& Sent, TUniversalList& Returned, TServerInfo Info,
                  std::int32_t NewID) {
    // The answer must have the length and order of what was sent, since the answers are matched by
    // position. Copying the sent list gives both; it must not be empty, because the answer is put
    // on entry 0.
    Returned.Assign(&Sent, false, true, 0, false);
    Returned.Get(0)->SetServerInfo(Info);
    Returned.Get(0)->SetID(NewID);
}

// Records every call of an ID-change notification as its nine arguments.
struct TIDChangeCalls {
    // One inner vector for each call, in the order of the callback's parameters. The two one-byte
    // IDs are widened, so a whole call can be compared with a list of plain integers.
    std::vector<std::vector<std::int32_t>> Calls;
    // The returned callback captures this struct, which therefore has to outlive it.
    TAfterIDChangeProc Proc() {
        return [this](int art, std::int32_t oldID, std::int32_t newID, std::uint8_t oldID2,
                      std::uint8_t newID2, std::int32_t oldProp, std::int32_t newProp, std::int32_t oldDetail,
                      std::int32_t newDetail) {
            Calls.push_back({art, oldID, newID, oldID2, newID2, oldProp, newProp, oldDetail, newDetail});
        };
    }
};

// P counts as changed because it is new, C2 because of its new name; C1 and Q were reset and stay
// out.
TEST_F(ChangeListTest, ChangedObjectsAreCopiedFlat) {
    TWork w;
    w.C2->SetName("c2 neu");
    TUniversalSaveList save(nullptr);
    EXPECT_TRUE(w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0));
    ASSERT_EQ(save.Count(), 2);
    EXPECT_EQ(save.Get(0)->ID(), -3);
    EXPECT_EQ(save.Get(1)->ID(), 6);
    // The entry is a copy but knows the working object it came from. This is what lets an answer
    // on the entry reach the tree.
    EXPECT_EQ(dynamic_cast<TUniversalSaveObject*>(save.Get(1))->SourceObject(), w.C2);
    // Children are not copied along with an entry, so a changed child shows up as an entry of its
    // own, as C2 does here.
    EXPECT_EQ(save.Get(1)->ChildList(), nullptr);
    EXPECT_TRUE(w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 1));
    // One entry where there were two: a second call refills the list and does not append to it.
    EXPECT_EQ(save.Count(), 1);
}

// One object is sent and two come back. With unequal lengths the positions no longer tell which
// answer belongs to which object, so P must keep -3 even though entry 0 carries a valid 512.
TEST_F(ChangeListTest, AnswerOfTheWrongLengthChangesNothing) {
    TWork w;
    TUniversalSaveList save(nullptr);
    w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0);
    TUniversalList returned(nullptr);
    ServerAnswer(save, returned, TServerInfo::siPrivateNew, 512);
    returned.NewItem(9, 0, 1, "extra");
    // The result counts error answers, so 0 does not mean that the answers were applied. Here the
    // message is what tells the user.
    EXPECT_EQ(save.Update_SavedListFromServer(returned, false, true, false), 0);
    EXPECT_EQ(LastMessage(),
              "Die vom Server aktualisierte Liste hat nicht die gleiche Länge wie die abgeschickte Liste. "
              "Damit ist "
              "die bearbeitete Liste nicht mehr aktuell. Bitte aktualisieren Sie die Liste manuell oder "
              "starten das "
              "Programm neu!");
    EXPECT_EQ(w.P->ID(), -3);
}

// Follows one new ID through the tree: P turns from -3 to 512, the ParentID of both children
// follows, and the pair is remembered for other lists.
TEST_F(ChangeListTest, NewIDRenamesTheChildrensParentID) {
    TWork w;
    TUniversalSaveList save(nullptr);
    // Has to be set before the update, because the pairs are recorded while the answers are taken
    // in. SwitchesOffKeepTheMemoryEmpty shows the same run without it.
    save.SaveNewValues = true;
    w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0);
    TUniversalList returned(nullptr);
    ServerAnswer(save, returned, TServerInfo::siPrivateNew, 512);
    EXPECT_EQ(save.Update_SavedListFromServer(returned, false, true, false), 0);
    EXPECT_EQ(w.P->ID(), 512);
    // The answer settles P, so it is no longer a change to be sent.
    EXPECT_FALSE(w.P->Status_Changed());
    for (TUniversalObject* c : {w.C1, w.C2}) {
        EXPECT_EQ(c->ParentID(), 512);
        // The children were unchanged before. Their new ParentID marks them as changed, so the
        // next search for changes would send them.
        EXPECT_TRUE(c->Status_Changed());
    }
    ASSERT_EQ(save.CountOfSavedNewObject(), 1);
    EXPECT_EQ(save.GetSNewObject(0).OldID, -3);
    EXPECT_EQ(save.GetSNewObject(0).NewID, 512);

    // This list was never sent. Its object gets 512 from the remembered pair alone, whatever its
    // name and type.
    TUniversalList other(nullptr);
    other.NewItem(-3, 0, 4, "elsewhere");
    save.Update_SavedObjectIDDefinition(&other);
    EXPECT_EQ(other.Get(0)->ID(), 512);
    EXPECT_EQ(w.List.FindNextFreeID_OnlyID1(), -2);  // no temporary ID left in the tree
}

// The switches decide about the memory, not about the update: P still gets 512, yet nothing is
// left to replay on other lists.
TEST_F(ChangeListTest, SwitchesOffKeepTheMemoryEmpty) {
    TWork w;
    TUniversalSaveList save(nullptr);
    w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0);
    TUniversalList returned(nullptr);
    ServerAnswer(save, returned, TServerInfo::siPrivateNew, 512);
    save.Update_SavedListFromServer(returned, false, true, false);
    EXPECT_EQ(save.CountOfSavedNewObject(), 0);
    EXPECT_EQ(save.CountOfDeletedObject(), 0);
    EXPECT_EQ(w.P->ID(), 512);
}

TEST_F(ChangeListTest, DeletionAnswer) {
    // The second argument of the update decides what becomes of a deleted object: with true it
    // leaves the working list at once, with false it stays there and is marked.
    for (bool directly : {false, true}) {
        TWork w;
        w.Q->SetStatus_Deleted(true);
        TUniversalSaveList save(nullptr);
        save.SaveDeletedValues = true;
        // This search type picks up Q alone. P is new and would be found by stAllChanging, but it
        // is not marked as deleted.
        w.List.GetList_With_Changes(save, TSearchTyp::stObjectToDelete, 0);
        ASSERT_EQ(save.Count(), 1);
        TUniversalList returned(nullptr);
        ServerAnswer(save, returned, TServerInfo::siPrivateDeleted, 8);
        EXPECT_EQ(save.Update_SavedListFromServer(returned, directly, true, false), 0);
        // The deletion is remembered under ID 8 in both modes, so other lists can be told of it
        // even when the object has already left the tree.
        EXPECT_EQ(save.CountOfDeletedObject(), 1);
        EXPECT_EQ(save.GetDeletedObject(0).ID, 8);
        // The entry does not keep the server's siPrivateDeleted; taking in the answer turns it
        // into the success state, with or without direct removal.
        EXPECT_EQ(save.Get(0)->ServerInfo(), TServerInfo::siDeletedSuccess);
        if (directly) {
            // Two top objects minus Q leaves P.
            EXPECT_EQ(w.List.Count(), 1);
        } else {
            ASSERT_EQ(w.List.Count(), 2);
            EXPECT_EQ(w.Q->ServerInfo(), TServerInfo::siDeletedSuccess);
        }
    }
}

// A refused object counts towards the result and is passed to the handler, while the working
// object keeps its temporary ID and can be sent again.
TEST_F(ChangeListTest, ErrorAnswersAreCountedAndReported) {
    TWork w;
    TUniversalSaveList save(nullptr);
    int events = 0;
    save.OnUOErrorCheck = [&](TUniversalSaveList&, TUniversalObject& before, TUniversalObject& after) {
        // Compared by address: the handler gets the working object itself as the first object, not
        // its copy in the change list. The second one carries the server's info.
        EXPECT_EQ(&before, w.P);
        EXPECT_EQ(after.ServerInfo(), TServerInfo::siAccessDenied);
        ++events;
    };
    w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0);
    TUniversalList returned(nullptr);
    ServerAnswer(save, returned, TServerInfo::siAccessDenied, -3);
    EXPECT_EQ(save.Update_SavedListFromServer(returned, false, true, false), 1);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(w.P->ID(), -3);
}

// A property with a temporary ID is answered within its object: the server info and the new ID sit
// on the property, and the object keeps its own ID 8.
TEST_F(ChangeListTest, NewPropertyIDsComeBack) {
    TWork w;
    TPropertyObject* prop = w.Q->PreparePropertyList()->NewItem(-7, "Dicke", TPropertyKind::pkDouble);
    TUniversalSaveList save(nullptr);
    save.SaveNewValues = true;
    w.List.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0);
    ASSERT_EQ(save.Count(), 2);  // P and Q (for its new property)
    TUniversalList returned(nullptr);
    // Assign is called directly here because the answer belongs to entry 1, Q, and ServerAnswer
    // writes to entry 0.
    returned.Assign(&save, false, true, 0, false);
    returned.Get(1)->Props()->Get(0)->SetPropServerInfo(TServerInfo::siPrivateNew);
    returned.Get(1)->Props()->Get(0)->SetID(40);
    save.Update_SavedListFromServer(returned, false, true, false);
    // The pointer taken before the round trip still shows the result, so the working property was
    // changed in place.
    EXPECT_EQ(prop->ID(), 40);
    EXPECT_FALSE(prop->Status_New());
    ASSERT_EQ(save.CountOfSavedNewProps(), 1);
    EXPECT_EQ(save.GetSNewProp(0).OldPropID, -7);
    EXPECT_EQ(save.GetSNewProp(0).NewPropID, 40);
    // Property IDs are remembered together with the ID of their object, here Q.
    EXPECT_EQ(save.GetSNewProp(0).ID, 8);
}

// The memory holds -1 to 7, 4 to 4 and -2 to 9, in that order. The first pair is applied, the
// second has equal IDs and ends the pass, so -2 stays although its new ID is known. The order in
// which pairs are added therefore matters.
TEST_F(ChangeListTest, ObjectIDRewritingStopsAtTheFirstUnchangedPair) {
    TUniversalSaveList save(nullptr);
    TUniversalObject seven(7, 0, 0, 0, 0, "", nullptr), four(4, 0, 0, 0, 0, "", nullptr),
        nine(9, 0, 0, 0, 0, "", nullptr);
    // The first argument is the old ID; the new one is read from the object passed last.
    save.AddNewSavedObject(-1, 0, 0, &seven);
    save.AddNewSavedObject(4, 0, 0, &four);
    save.AddNewSavedObject(-2, 0, 0, &nine);
    TUniversalList other(nullptr);
    other.NewItem(-1, 0, 0, "a");
    other.NewItem(-2, 0, 0, "b");
    save.Update_SavedObjectIDDefinition(&other);
    EXPECT_EQ(other.Get(0)->ID(), 7);
    EXPECT_EQ(other.Get(1)->ID(), -2);
}

// An object with a negative TypID goes, and so do the entries whose ParentID names it. The list is
// flat, so 10 and 11 are found by ParentID 3 and not through a child list.
TEST_F(ChangeListTest, RemovingObjectsWithNegativeTypID) {
    TUniversalSaveList save(nullptr);
    save.NewItem(3, 0, -1, "type");
    save.NewItem(10, 0, 5, "a")->SetParentID(3);
    save.NewItem(11, 0, 5, "b")->SetParentID(3);
    save.NewItem(12, 0, 5, "kept");
    // Starts at -1 so that the expected 2 proves the call sets the value; adding to it would give
    // 1.
    int children = -1;
    // The result counts just the object with the negative TypID; its two dependants are reported
    // through the argument.
    EXPECT_EQ(save.RemoveObjects_WithNegativeTypID(children), 1);
    EXPECT_EQ(children, 2);
    ASSERT_EQ(save.Count(), 1);
    EXPECT_EQ(save.Get(0)->Name(), "kept");
}

TEST_F(ChangeListTest, RemovingItemsThatReferToUnsavedIDs) {
    TUniversalSaveList save(nullptr);
    TUniversalObject* a = save.NewItem(1, 0, 5, "a");
    a->PrepareShortProperty(TPropertyKind::pkText, -1);
    a->PrepareShortProperty(TPropertyKind::pkText, 2);
    a->PrepareChildList()->NewItem(3, 0, 5, "b")->PrepareShortProperty(TPropertyKind::pkByte, -4);
    // Two removals: text -1 on a itself and byte -4 on its child b, so the pass goes down into
    // child lists. Text 2 stays.
    EXPECT_EQ(save.RemoveShortProperties_WithNegativeID(), 2);
    EXPECT_EQ(a->ShortProps()->Count(), 1);
    EXPECT_EQ(a->ShortProps()->Get(0)->ID(), 2);

    // Clears the marks on a and its child, so that neither holds a change of its own; c is new and
    // has to survive the next call.
    a->ResetStatus(true);
    a->ChildList()->Get(0)->ResetStatus(true);
    save.NewItem(-6, 0, 5, "c");
    EXPECT_EQ(save.UpdateObjectsToSaveAfterPropRemove(), 1);  // a has nothing left to send
    ASSERT_EQ(save.Count(), 1);
    EXPECT_EQ(save.Get(0)->Name(), "c");
}

// Three kinds of reference to something unsaved, each with its own pass. The objects holding them
// have stored IDs, so nothing but the reference can cause a removal.
TEST_F(ChangeListTest, RemovingGraphicLinksAndTypesWithUnsavedIDs) {
    TUniversalSaveList save(nullptr);
    TUniversalObject* o = save.NewItem(1, 0, 5, "a");
    o->PreparePropertyList()->NewCADConstruction(4, -1);  // drawing not saved yet
    o->Props()->NewCADConstruction(4, 2);
    auto* g = dynamic_cast<TPr_GraphicLink_Short*>(
        o->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkGraphicLink));
    // Drawing 2 is stored, so the first pass leaves this link alone. The construction -5 in its
    // list is what the second pass reacts to.
    g->SetZeichnungsID(2);
    g->ConstructionIDList().NewItem(-5);
    EXPECT_EQ(save.RemoveGraphicLinks_WithNegativeLinkID(), 1);
    EXPECT_EQ(save.RemoveGraphicLinks_WithNegativeConstructionID(), 1);
    EXPECT_EQ(o->Props()->Count(), 1);
    EXPECT_EQ(o->ShortProps()->Count(), 0);
    save.NewItem(2, 0, 5, "b")->SetZuordnungNr(-2);
    // Answers whether something was removed, not how many. Object b goes because of its assignment
    // number -2, and a, without one, stays.
    EXPECT_TRUE(save.RemoveTypes_WithNegativeTypImageLink());
    EXPECT_EQ(save.Count(), 1);
}

TEST_F(ChangeListTest, LinksFollowTheNewObjectIDs) {
    TUniversalSaveList save(nullptr);
    TUniversalObject saved(512, 0, 1, 0, 0, "", nullptr);
    save.AddNewSavedObject(-3, 0, 1, &saved);
    TUniversalList other(nullptr);
    auto* link = dynamic_cast<TPr_Link_Short*>(
        other.NewItem(1, 0, 0, "o")->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkLink));
    link->SetLinkTyp(3);
    link->SetDocumentID(-3);
    // Reset beforehand so that the check after the update can show that following a new ID does
    // not itself mark the link as changed.
    link->ResetStatus(false, false);
    // The second argument is the link type, 3 as set on the link above. The link's -3 is then
    // looked up among the remembered object pairs.
    save.Update_SavedLinkDocumentIDDefinition(&other, 3);
    EXPECT_EQ(link->DocumentID(), 512);
    EXPECT_FALSE(link->Status_Changed());
    std::vector<std::int32_t> calls;
    save.AfterZuordnungIDChangeUpdate(7, 44,
                                      [&](int art, std::int32_t oldID, std::int32_t newID, std::uint8_t,
                                          std::uint8_t, std::int32_t p1, std::int32_t p2, std::int32_t d1,
                                          std::int32_t d2) { calls = {art, oldID, newID, p1, p2, d1, d2}; });
    // Art 7 is passed through, the pair -3 and 512 comes from the memory, 44 is given as both old
    // and new property, and the details are 0.
    EXPECT_EQ(calls, (std::vector<std::int32_t>{7, -3, 512, 44, 44, 0, 0}));
}

// The server may put its info on the first cell of a new row instead of on the row. The row must
// still take its new ID, and both the callbacks and choices elsewhere must be able to follow it.
TEST_F(ChangeListTest, NewRowsAnsweredThroughTheirFirstCell) {
    TUniversalList work(nullptr);
    TUniversalObject* w = work.NewItem(5, 0, 1, "Stütze");
    // The object itself has nothing to send after this, so its place in the change list comes from
    // the new rows added below.
    w->ResetStatus(false);
    auto* table = dynamic_cast<TPr_Table_Short*>(
        w->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkTable));
    for (int r = 0; r < 2; ++r) table->NewRow(true, -1)->NewItem(nullptr, TPropertyKind::pkText);
    TUniversalSaveList save(nullptr);
    save.SaveNewTableRows = true;
    ASSERT_TRUE(work.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0));
    TUniversalList returned(nullptr);
    returned.Assign(&save, false, true, 0, false);
    auto* answer = dynamic_cast<TPr_Table_Short*>(returned.Get(0)->ShortProps()->Get(0));
    ASSERT_NE(answer, nullptr);
    for (int r = 0; r < 2; ++r) {
        // The new IDs are written on the rows, 101 and 102, while the info that makes them count
        // sits on the cells.
        answer->GetRow(r)->SetRowID(101 + r);
        answer->GetRow(r)->Get(0)->SetPropServerInfo(
            TServerInfo::siPrivateNew);  // the row itself says nothing
    }
    EXPECT_EQ(save.Update_SavedListFromServer(returned, false, true, false), 0);
    EXPECT_EQ(table->GetRow(0)->RowID(), 101);
    EXPECT_EQ(table->GetRow(1)->RowID(), 102);
    ASSERT_EQ(save.CountOfSavedNewTableRows(), 2);
    // New rows are numbered -1, -2 and so on within their table, so entry 1 is the second row: -2
    // became 102.
    EXPECT_EQ(save.GetSNewTableRow(1).OldRowID, -2);
    EXPECT_EQ(save.GetSNewTableRow(1).NewRowID, 102);
    EXPECT_EQ(save.GetSNewTableRow(1).ID, 5);
    TIDChangeCalls calls;
    save.AfterTableRowIDChangeUpdate(4, calls.Proc());
    // The object ID 5 and the table's property ID did not change and appear as equal pairs. The
    // row IDs travel in the last two places, one call for each row.
    const std::vector<std::vector<std::int32_t>> expected = {
        {4, 5, 5, 0, 0, table->ID(), table->ID(), -1, 101},
        {4, 5, 5, 0, 0, table->ID(), table->ID(), -2, 102}};
    EXPECT_EQ(calls.Calls, expected);

    // A choice from object 5 that chose the second row follows its new row ID.
    TPropertyList defs(nullptr);
    auto* def = dynamic_cast<TPr_Choose*>(defs.NewItem(20, "Lage", TPropertyKind::pkChoose));
    // Temporary row IDs repeat from table to table, so the -2 chosen below has a meaning only
    // together with object 5.
    def->SetChooseObjectID(5);
    TUniversalList users(nullptr);
    auto* chosen = dynamic_cast<TPr_Choose_Short*>(
        users.NewItem(9, 0, 3, "Platte")->PreparePropertyListShort()->NewItem(def, TPropertyKind::pkChoose));
    chosen->SetValueID(-2);
    chosen->ResetStatus(false, false);
    save.Update_SavedRowIDDefinition_ForChooseProps(&users, nullptr);
    // The value -2 is read as a row of object 5 and becomes 102. The status was reset before and
    // stays unchanged, so the choice is not sent because of it.
    EXPECT_EQ(chosen->ValueID(), 102);
    EXPECT_FALSE(chosen->Status_Changed());
}

// The rows -1, -2 and -3 are answered with deleted, new and error. Answers go by row position, so
// the first row may not disappear until all are taken in, or the later answers would meet the
// wrong rows.
TEST_F(ChangeListTest, DeletedRowsAreRemovedAfterTheAnswer) {
    TUniversalList work(nullptr);
    TUniversalObject* w = work.NewItem(5, 0, 1, "Stütze");
    auto* table = dynamic_cast<TPr_Table_Short*>(
        w->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkTable));
    for (int r = 0; r < 3; ++r) table->NewRow(true, -1)->NewItem(nullptr, TPropertyKind::pkText);
    TUniversalSaveList save(nullptr);
    save.SaveDeletedTableRows = true;
    work.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0);
    TUniversalList returned(nullptr);
    returned.Assign(&save, false, true, 0, false);
    auto* answer = dynamic_cast<TPr_Table_Short*>(returned.Get(0)->ShortProps()->Get(0));
    answer->GetRow(0)->SetPropServerInfo(TServerInfo::siPrivateDeleted);
    answer->GetRow(1)->SetPropServerInfo(TServerInfo::siPrivateNew);
    answer->GetRow(1)->SetRowID(40);
    answer->GetRow(2)->SetPropServerInfo(TServerInfo::siError);
    // Just the error on the third row counts; the deletion and the new ID are successes.
    EXPECT_EQ(save.Update_SavedListFromServer(returned, true, true, false), 1);
    ASSERT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->GetRow(0)->RowID(), 40);
    // The refused row stays with its temporary ID.
    EXPECT_EQ(table->GetRow(1)->RowID(), -3);
    ASSERT_EQ(save.CountOfDeletedTableRows(), 1);
    EXPECT_EQ(save.GetDeletedTableRow(0).RowID, -1);
}

// One answer covers several levels: the table property gets an ID, and its three columns are
// answered with deleted, new and error, each for itself.
TEST_F(ChangeListTest, ColumnAnswersOfANewTableDefinition) {
    TUniversalList types(nullptr);
    TUniversalObject* typ = types.NewItem(4, 0, 2, "Stütze");
    typ->ResetStatus(false);
    auto* table =
        dynamic_cast<TPr_Table*>(typ->PreparePropertyList()->NewItem(-7, "Bügel", TPropertyKind::pkTable));
    for (int id : {-1, -2, -3}) table->HeaderRow().NewItem(id, "Spalte", TPropertyKind::pkText);
    TUniversalSaveList save(nullptr);
    save.SaveNewTableCols = true;
    ASSERT_TRUE(types.GetList_With_Changes(save, TSearchTyp::stAllChanging, 0));
    TUniversalList returned(nullptr);
    returned.Assign(&save, false, true, 0, false);
    auto* answer = dynamic_cast<TPr_Table*>(returned.Get(0)->Props()->Get(0));
    ASSERT_TRUE(answer && answer->ColCount() == 3);
    answer->SetPropServerInfo(TServerInfo::siPrivateNew);
    answer->SetID(40);
    answer->GetCol(0)->SetPropServerInfo(TServerInfo::siPrivateDeleted);
    answer->GetCol(1)->SetPropServerInfo(TServerInfo::siPrivateNew);
    answer->GetCol(1)->SetID(41);
    // A refused column does not hold back the table or its neighbours. It stays with -3, adds 1 to
    // the result and is reported once, as a table property.
    answer->GetCol(2)->SetPropServerInfo(TServerInfo::siError);
    std::vector<TPropertySource> reported;
    save.OnPropErrorCheck = [&](TUniversalSaveList&, TCustomPropertyObject&, TCustomPropertyObject&,
                                TPropertySource Src) { reported.push_back(Src); };

    EXPECT_EQ(save.Update_SavedListFromServer(returned, true, true, false), 1);
    EXPECT_EQ(table->ID(), 40);
    ASSERT_EQ(table->ColCount(), 2);  // the deleted column is gone, the others kept their answers
    EXPECT_EQ(table->GetCol(0)->ID(), 41);
    EXPECT_FALSE(table->GetCol(0)->Status_New());
    EXPECT_EQ(table->GetCol(1)->ID(), -3);
    EXPECT_EQ(reported, std::vector<TPropertySource>{TPropertySource::psTableProperty});
    ASSERT_EQ(save.CountOfSavedNewTableCols(), 1);
    const RcSavedNewTableColMemory col = save.GetSNewTableCol(0);
    EXPECT_EQ(col.ID, 4);
    EXPECT_EQ(col.TypID, 2);
    // Already the table's new ID and not -7: the answer on the table takes effect before the pair
    // of its column is recorded.
    EXPECT_EQ(col.TablePropID, 40);
    EXPECT_EQ(col.OldColID, -2);
    EXPECT_EQ(col.NewColID, 41);

    TIDChangeCalls calls;
    // The flag chooses which ID stands for the owner: false reports the object's ID 4, true its
    // TypID 2. The table property and the column pair -2 to 41 are the same in both calls.
    save.AfterTableColIDChangeUpdate(3, false, calls.Proc());
    save.AfterTableColIDChangeUpdate(3, true, calls.Proc());
    const std::vector<std::vector<std::int32_t>> expected = {{3, 4, 4, 0, 0, 40, 40, -2, 41},
                                                             {3, 2, 2, 0, 0, 40, 40, -2, 41}};
    EXPECT_EQ(calls.Calls, expected);
}

// The object a choice definition picks from is a reference too. The remembered pair turns -3 into
// 512, while -4 has no pair and stays as it is.
TEST_F(ChangeListTest, ChoicesFollowTheNewObjectIDs) {
    TUniversalSaveList save(nullptr);
    TUniversalObject saved(512, 0, 1, 0, 0, "", nullptr);
    save.AddNewSavedObject(-3, 0, 1, &saved);
    TUniversalList types(nullptr);
    TPropertyList* defs = types.NewItem(1, 0, 0, "Typ")->PreparePropertyList();
    auto* choice = dynamic_cast<TPr_Choose*>(defs->NewItem(20, "Lage", TPropertyKind::pkChoose));
    auto* other = dynamic_cast<TPr_Choose*>(defs->NewItem(21, "Sorte", TPropertyKind::pkChoose));
    choice->SetChooseObjectID(-3);
    other->SetChooseObjectID(-4);
    choice->ResetStatus(false, false);
    save.Update_SavedChooseIDDefinition(&types);
    EXPECT_EQ(choice->ChooseObjectID(), 512);
    EXPECT_FALSE(choice->Status_Changed());
    EXPECT_EQ(other->ChooseObjectID(), -4);
}

// A change list that remembers object -3 (type -30) saved as 512 (type 1).
struct TSavedPair {
    // ID and type differ before and after, -3 to 512 and -30 to 1, so a result shows which of the
    // two pairs was used.
    TUniversalSaveList Save{nullptr};
    TUniversalObject Saved{512, 0, 1, 0, 0, "", nullptr};
    TSavedPair() { Save.AddNewSavedObject(-3, 0, -30, &Saved); }
};

// Three stores of page references, each with its own update: a two-column list follows the type
// pair, a list of numbers with shares and the graphic links follow the ID pair.
TEST_F(ChangeListTest, PropertyPageListsFollowTheNewIDs) {
    TSavedPair s;
    TIntegerList2D pages(2);  // column 0: type, column 1: page
    // The second row has -30 in the page column as a trap: a replacement that ignored columns
    // would change it as well.
    for (auto [typ, page] : {std::pair{-30, 7}, std::pair{5, -30}}) {
        TIntegerList row;
        row.NewItem(typ);
        row.NewItem(page);
        pages.NewItem(row);
    }
    s.Save.Update_SavedTypIDDefinitionForLastPropertyPages(&pages);
    EXPECT_EQ(pages.Get(0, 0), 1);
    EXPECT_EQ(pages.Get(1, 1), -30);  // only the type column
    TIntegerList2D empty(2);
    // A list without rows and a null pointer are both accepted; the calls just have to return.
    s.Save.Update_SavedTypIDDefinitionForLastPropertyPages(&empty);
    s.Save.Update_SavedTypIDDefinitionForLastPropertyPages(nullptr);

    TIntegerDoubleList parted;
    parted.NewItem(-3, 0.25);
    parted.NewItem(4, 0.75);
    s.Save.Update_SavedIDDefinitionForPartedPropertyPages(&parted);
    // The entry is renamed where it stands, so 512 is at place 0 and 4 keeps place 1.
    EXPECT_EQ(parted.IndexOfIntValue(512), 0);
    EXPECT_EQ(parted.IndexOfIntValue(4), 1);

    TUniversalList objects(nullptr);
    // The link sits on a child, so the update has to walk down from the top list.
    TUniversalObject* child = objects.NewItem(1, 0, 0, "P")->PrepareChildList()->NewItem(2, 0, 0, "K");
    auto* link = dynamic_cast<TPr_GraphicLink_Short*>(
        child->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkGraphicLink));
    link->SetLinkPropertyPageID(-3);
    s.Save.Update_SavedPropertyPageIDDefinitionForGraphicLinks(&objects);
    EXPECT_EQ(link->LinkPropertyPageID(), 512);
}

// The IDs of these properties stand for objects or types, not for the properties themselves. The
// flag says which: false applies -3 to 512, true applies -30 to 1.
TEST_F(ChangeListTest, LinkAssignmentsFollowTheNewIDs) {
    TSavedPair s;
    TUniversalList links(nullptr);
    TPropertyList* props =
        links.NewItem(1, 0, 0, "P")->PrepareChildList()->NewItem(2, 0, 0, "K")->PreparePropertyList();
    TPropertyObject* byID = props->NewItem(-3, "Objekt", TPropertyKind::pkText);
    TPropertyObject* byTyp = props->NewItem(-30, "Typ", TPropertyKind::pkText);
    byID->ResetStatus(false, false);
    EXPECT_TRUE(s.Save.Update_SavedLinkZuordnungDefinition(&links, false));
    EXPECT_EQ(byID->ID(), 512);
    // Untouched by the first call, since -30 is a type and the flag asked for objects.
    EXPECT_EQ(byTyp->ID(), -30);
    EXPECT_FALSE(byID->Status_Changed());
    EXPECT_TRUE(s.Save.Update_SavedLinkZuordnungDefinition(&links, true));
    EXPECT_EQ(byTyp->ID(), 1);
    // The result tells whether something changed. After the call before there is no -30 left, so
    // the same call now gives false, as do an empty list and a null pointer.
    EXPECT_FALSE(s.Save.Update_SavedLinkZuordnungDefinition(&links, true));
    TUniversalList empty(nullptr);
    EXPECT_FALSE(s.Save.Update_SavedLinkZuordnungDefinition(&empty, false));
    EXPECT_FALSE(s.Save.Update_SavedLinkZuordnungDefinition(nullptr, false));
}

TEST_F(ChangeListTest, RemovingChoicesThatReferToUnsavedObjectsAndRows) {
    TUniversalSaveList save(nullptr);
    TUniversalObject* o = save.NewItem(4, 0, 1, "Typ");
    TPropertyList* defs = o->PreparePropertyList();
    // Builds a choice that picks from Object, with Row as its default; 0 leaves the default unset.
    const auto choice = [](TPropertyList& L, std::int32_t ID, std::int32_t Object, std::int32_t Row) {
        auto* c = dynamic_cast<TPr_Choose*>(L.NewItem(ID, "Wahl", TPropertyKind::pkChoose));
        c->SetChooseObjectID(Object);
        if (Row != 0) c->SetDefaultValueID(Row);
        return c;
    };
    // Definition 10 falls to the first pass for its unsaved object -2. Definition 11 has a stored
    // object but the unsaved default row -1 and falls to the second. Definition 12 passes both.
    choice(*defs, 10, -2, 0);
    choice(*defs, 11, 7, -1);
    choice(*defs, 12, 7, 3);
    auto* table = dynamic_cast<TPr_Table*>(defs->NewItem(13, "Tabelle", TPropertyKind::pkTable));
    table->HeaderRow().NewItem(20, "Text", TPropertyKind::pkText);
    choice(table->HeaderRow(), 21, -5, 0);
    choice(table->HeaderRow(), 22, 7, -4);
    // Column 1 is the one with ID 21, which the first pass removes. If widths stayed by position,
    // column 22 would inherit the 90.
    table->SetColWidth(1, 90);

    // Goes into table headers too: choice 10 and column 21 leave together. The second call below
    // finds nothing more and gives false.
    EXPECT_TRUE(save.RemoveProperties_WithNegativeChooseObjectID());
    EXPECT_EQ(defs->IndexOfID(10), -1);
    EXPECT_EQ(table->ColCount(), 2);
    EXPECT_EQ(table->GetCol(1)->ID(), 22);
    EXPECT_EQ(table->GetColWidth(1), 64);  // the width went with its column
    EXPECT_FALSE(save.RemoveProperties_WithNegativeChooseObjectID());

    TPropertyList_Short* values = o->PreparePropertyListShort();
    auto* value = dynamic_cast<TPr_Choose_Short*>(values->NewItem(nullptr, TPropertyKind::pkChoose));
    value->SetValueID(-6);
    auto* rows = dynamic_cast<TPr_Table_Short*>(values->NewItem(table, TPropertyKind::pkTable));
    for (std::int32_t chosen : {2, -7, 3}) {
        TRowPropertyList_Short* row = rows->NewRow_WithDefaultValues(-1);
        // Cell 1 belongs to column 22 because column 21 is already gone; building the rows before
        // the first pass would shift this index.
        dynamic_cast<TPr_Choose_Short*>(row->Get(1))->SetValueID(chosen);
    }
    // the default -1 of 11, column 22, the value -6 and the row choosing -7
    EXPECT_EQ(save.RemoveProperties_WithNegativeChooseRows(), 4);
    EXPECT_EQ(defs->IndexOfID(11), -1);
    EXPECT_NE(defs->IndexOfID(12), -1);
    EXPECT_EQ(table->ColCount(), 1);
    // The table with its rows is what remains; the single choice with -6 was removed.
    EXPECT_EQ(values->Count(), 1);
    ASSERT_EQ(rows->RowCount(), 2);
    // The middle row went, and the last one moved up with its own ID -3.
    EXPECT_EQ(rows->GetRow(1)->RowID(), -3);
}

TEST_F(ChangeListTest, SourceEntriesOfUnsavedObjectsAreDropped) {
    TUniversalSaveList save(nullptr);
    TPropertyList* props = save.NewItem(4, 0, 1, "O")->PreparePropertyList();
    TPropertyObject* p = props->NewItem(1, "Länge", TPropertyKind::pkDouble);
    auto* table = dynamic_cast<TPr_Table*>(props->NewItem(2, "Tabelle", TPropertyKind::pkTable));
    TPropertyObject* col = table->HeaderRow().NewItem(3, "Spalte", TPropertyKind::pkDouble);
    // The same three entries on a plain property and on a table column, since both have to be
    // cleaned.
    for (TPropertyObject* q : {p, col}) {
        q->SetPropSourceIDex(1, -3);
        q->SetPropSourceIDex(2, 8);
        q->SetPropSourceIDex(3, -9);  // other data definitions stay
    }
    save.PreparePropSourceIDs();
    for (TPropertyObject* q : {p, col}) {
        // The entry with -3 under definition 1 is cleared to 0, while the stored source 8 under
        // definition 2 is kept.
        EXPECT_EQ(q->PropSourceIDex(1), 0);
        EXPECT_EQ(q->PropSourceIDex(2), 8);
        EXPECT_EQ(q->PropSourceIDex(3), -9);
    }
}

// Rows can hold their cells in another order than the columns of the type's table. After the type
// was saved, the cells are put into column order for the objects of that type.
TEST_F(ChangeListTest, ObjectsFollowTheirSavedTypesTableColumns) {
    TUniversalList types(nullptr);
    TUniversalObject* typ = types.NewItem(4, 0, 0, "Stütze");
    auto* def =
        dynamic_cast<TPr_Table*>(typ->PreparePropertyList()->NewItem(30, "Bügel", TPropertyKind::pkTable));
    def->HeaderRow().NewItem(1, "Lage", TPropertyKind::pkText);
    def->HeaderRow().NewItem(2, "Anzahl", TPropertyKind::pkLongInt);

    TUniversalList objects(nullptr);
    TUniversalObject* group = objects.NewItem(1, 0, 9, "Gruppe");
    TPr_Table_Short* tables[2];
    for (int i = 0; i < 2; ++i) {
        // The TypID 4 names the ID of the saved type object and 5 does not, so the two otherwise
        // equal tables show that the type decides.
        TUniversalObject* o = group->PrepareChildList()->NewItem(10 + i, 0, i == 0 ? 4 : 5, "S");
        tables[i] = dynamic_cast<TPr_Table_Short*>(
            o->PreparePropertyListShort()->NewItem(def, TPropertyKind::pkTable));
        tables[i]->SetID(30);
        TRowPropertyList_Short* row = tables[i]->NewRow(true, -1);
        row->NewItem(def->GetCol(1), TPropertyKind::pkLongInt)->SetID(2);  // cells in the wrong order
        row->NewItem(def->GetCol(0), TPropertyKind::pkText)->SetID(1);
    }
    TUniversalSaveList save(nullptr);
    save.CopySaveItem(typ, false, false);
    save.TableReferenzUpdate_AfterTypSave(group->ChildList());  // from the outermost list on
    // The cells were added as 2, 1 and now stand as 1, 2, the order of the header row.
    EXPECT_EQ(tables[0]->GetCell(0, 0)->ID(), 1);
    EXPECT_EQ(tables[0]->GetCell(0, 1)->ID(), 2);
    EXPECT_EQ(tables[1]->GetCell(0, 0)->ID(), 2);  // another type
}

// A temporary ID on a cell costs its row and not the whole table: of the cells 3, -4 and 5, the
// middle one takes its row along.
TEST_F(ChangeListTest, RowsWithUnsavedCellsAreRemovedBeforeSending) {
    TUniversalSaveList save(nullptr);
    auto* table = dynamic_cast<TPr_Table_Short*>(
        save.NewItem(1, 0, 5, "a")->PreparePropertyListShort()->NewItem(nullptr, TPropertyKind::pkTable));
    // A stored ID for the table itself, so that the removal can come from nothing but the cell.
    table->SetID(7);
    for (std::int32_t cellID : {3, -4, 5})
        table->NewRow(true, -1)->NewItem(nullptr, TPropertyKind::pkText)->SetID(cellID);
    EXPECT_EQ(save.RemoveShortProperties_WithNegativeID(), 1);  // the row, not the table
    ASSERT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->GetCell(0, 0)->ID(), 3);
    EXPECT_EQ(table->GetCell(1, 0)->ID(), 5);
}

}  // namespace
}  // namespace pzw::testing
