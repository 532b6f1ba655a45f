// The object tree of floors, groups and constructions: creation and IDs, status bits, searches,
// clean-up, drawing and the export of constructions as blocks.
#include <gtest/gtest.h>

#include "cad/document.h"
#include "fake_exchange.h"

namespace pzw {
namespace {

// The accessors look up index 0 at each level on every call, so after a test adds or deletes nodes
// they return whatever stands first now, and they throw nothing away between calls. Each test
// starts from the tree that New(true) builds, which the expected IDs below depend on.
struct Tree : ::testing::Test {
    TCAD_Document doc;
    void SetUp() override { doc.New(true); }
    TUniversalCADObject& Floor() { return doc.Floors.Get(0); }
    TUniversalCADObject& Group() { return Floor().ChildList()->Get(0); }
    TUniversalCADObject& Construction() { return Group().ChildList()->Get(0); }
    // The list takes ownership of the line; the returned pointer is for further setup and dies
    // with the entity. PrepareEntityList is used rather than Entities so that nodes made with
    // NewItem can be filled too.
    static TLine_* AddLine(TUniversalCADObject& aNode) {
        return static_cast<TLine_*>(aNode.PrepareEntityList().AddEntity(std::make_unique<TLine_>()));
    }
};

TEST_F(Tree, NewDocumentHasTheStandardTree) {
    ASSERT_EQ(doc.Floors.Count(), 1);
    // The last column holds the document's current pointers, so the loop compares addresses and
    // not merely equal contents. Each parent ID repeats the ID of the row above; a floor has 0.
    const std::tuple<TUniversalCADObject*, int, int, int, TUniversalCADObject*> rows[] = {
        {&Floor(), -100, 100, 0, doc.CurrentFloor},
        {&Group(), -101, 101, -100, doc.CurrentGroup},
        {&Construction(), -102, 102, -101, doc.CurrentConstruction},
    };
    for (const auto& [node, id, typ, parent, current] : rows) {
        EXPECT_EQ(node->Name(), "Standard");
        EXPECT_EQ(node->ID(), id);
        EXPECT_EQ(node->TypID(), typ);
        EXPECT_EQ(node->ParentID(), parent);
        EXPECT_TRUE(node->Status_StandardObject());
        EXPECT_EQ(node, current);
    }
    // A construction is the leaf of the tree: it has an entity list from the start and no child
    // list.
    EXPECT_NE(Construction().Entities(), nullptr);
    EXPECT_EQ(Construction().ChildList(), nullptr);
    // Asking for an ID uses it up. The second call gives -104 although no node was ever made with
    // -103.
    EXPECT_EQ(doc.FindNextFreeID(), -103);
    EXPECT_EQ(doc.FindNextFreeID(), -104);
    EXPECT_EQ(doc.Floors.Level(), 1);
    EXPECT_EQ(Group().ChildList()->Level(), 4 - 1);
    EXPECT_EQ(Construction().NameWithParent("/"), "Standard/Standard/Standard");
}

TEST_F(Tree, IDsInUseAreSkippedAndNewStartsOver) {
    // A caller puts a node with the next candidate into the tree; the counter passes over it.
    Group().ChildList()->Add(
        std::make_unique<TUniversalCADObject>(-103, 102, -101, "Taken", Group().ChildList()));
    // The standard tree ends at -102, so the next candidate is -103; the node "Taken" holds it and
    // the counter moves on to -104.
    EXPECT_EQ(Group().ChildList()->NewConstruction("A").ID(), -104);
    // Index 1 is the node "Taken". Its move to -105 blocks the candidate after -104, so B gets
    // -106. The freed -103 is not handed out again, because the counter runs in one direction
    // until New resets it.
    Group().ChildList()->Get(1).SetID(-105);
    EXPECT_EQ(Group().ChildList()->NewConstruction("B").ID(), -106);
    doc.New(true);
    EXPECT_EQ(Construction().ID(), -102);
    EXPECT_EQ(doc.FindNextFreeID(), -103);
}

TEST_F(Tree, SecondGroupIsNotStandardButItsConstructionIs) {
    // NewGroup also creates a construction inside the group and makes both current. The group
    // draws its ID first, -103, and its construction follows with -104.
    TUniversalCADObject& g = Floor().ChildList()->NewGroup("Beton");
    EXPECT_FALSE(g.Status_StandardObject());
    EXPECT_EQ(g.ChildList()->Get(0).Name(), "Standard");
    EXPECT_TRUE(g.ChildList()->Get(0).Status_StandardObject());
    EXPECT_EQ(doc.CurrentGroup, &g);
    EXPECT_EQ(doc.CurrentConstruction, &g.ChildList()->Get(0));
    EXPECT_EQ(g.ID(), -103);
    EXPECT_EQ(g.ChildList()->Get(0).ID(), -104);
}

TEST_F(Tree, ChangedMarkRisesToTheTopButIsClearedAlone) {
    // All three marks are cleared first, so the ones checked after SetName can only come from that
    // call.
    Floor().ResetStatus();
    Group().ResetStatus();
    Construction().ResetStatus();
    Construction().SetName("Wand");
    EXPECT_TRUE(Construction().Status_Changed());
    EXPECT_TRUE(Group().Status_Changed());
    EXPECT_TRUE(Floor().Status_Changed());
    // Setting the mark travels up to the floor, clearing it does not: a parent cannot assume it is
    // unchanged because one child is.
    Construction().SetStatus_Changed(false);
    EXPECT_FALSE(Construction().Status_Changed());
    EXPECT_TRUE(Group().Status_Changed());
    EXPECT_TRUE(Floor().Status_Changed());
    Group().ResetStatus();
    Group().SetVisible(true);  // unchanged value
    EXPECT_FALSE(Group().Status_Changed());
}

TEST_F(Tree, SearchesByNameIdAndSortOrder) {
    // All three nodes are called "Standard", and the topmost one is found. The last argument makes
    // the comparison ignore case; without it the lower-case name matches nothing.
    EXPECT_EQ(doc.Floors.SearchObjectByName("standard", false, true), &Floor());
    EXPECT_EQ(doc.Floors.SearchObjectByName("standard", false, false), nullptr);
    EXPECT_EQ(doc.Floors.SearchObjectByID(-102, false), &Construction());
    // With true as second argument the search stays among the floors themselves, so a construction
    // two levels down is not found.
    EXPECT_EQ(doc.Floors.SearchObjectByID(-102, true), nullptr);
    Construction().SetSortOrder(501);
    EXPECT_EQ(doc.Floors.SearchObjectBySortOrder(501, false), &Construction());
    EXPECT_EQ(doc.Floors.SearchObjectByEntityList(Construction().Entities(), false), &Construction());
    EXPECT_EQ(doc.Floors.CountOfAllObjects(), 3);
}

TEST_F(Tree, UniqueNames) {
    // A taken name gets a number counted from 1, a free name comes back as it is, and an empty one
    // stays empty.
    EXPECT_EQ(doc.Floors.FindName_AlsEindeutig("Standard"), "Standard1");
    EXPECT_EQ(doc.Floors.FindName_AlsEindeutig("Wand"), "Wand");
    EXPECT_EQ(doc.Floors.FindName_AlsEindeutig(""), "");
    // The new node sits two levels below the floors, yet it blocks "Standard1": names are checked
    // through the whole tree.
    Group().ChildList()->NewConstruction("Standard1");
    EXPECT_EQ(doc.Floors.FindName_AlsEindeutig("Standard"), "Standard2");
}

TEST_F(Tree, DeleteEmptyObjects) {
    TUniversalCADList& list = *Group().ChildList();
    // None of the standard nodes holds an entity, yet all three survive the clean-up.
    doc.Floors.DeleteEmptyObjects();
    EXPECT_EQ(doc.Floors.CountOfAllObjects(), 3);

    // Three cases side by side: an empty node with a negative ID is removed outright, an empty one
    // with a positive ID stays and is only marked deleted, and one with an entity is left alone.
    // That leaves the standard construction, 7 and 8.
    list.NewItem(-105, 102, "Wall").Initialize_Standard();
    list.NewItem(7, 102, "Wall").Initialize_Standard();
    TUniversalCADObject& full = list.NewItem(8, 102, "Slab");
    AddLine(full);
    doc.Floors.DeleteEmptyObjects();
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.IndexOfID(-105), -1);
    EXPECT_TRUE(list.Get(list.IndexOfID(7)).Status_Deleted());
    // The reference was taken before a node in front of it was removed, so nodes must keep their
    // address when the list shrinks.
    EXPECT_FALSE(full.Status_Deleted());
    // IDs passed to NewItem by hand do not move the counter, so it still stands at the first
    // candidate after the standard tree.
    EXPECT_EQ(doc.FindNextFreeID(), -103);
}

TEST_F(Tree, RemoveTakesTheFirstNodeWithTheID) {
    TUniversalCADList& list = *Group().ChildList();
    list.NewItem(5, 102, "First");
    list.NewItem(5, 102, "Second");
    // The probe is not in the list and has an empty name; only its ID 5 matches. Of the two nodes
    // sharing that ID just the first goes, leaving "Standard" and "Second".
    const TUniversalCADObject probe(5, 102, 0, "", nullptr);
    list.Remove(probe, true, true);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Get(1).Name(), "Second");
    // Access past the end throws, whereas Insert past the end reports false.
    EXPECT_THROW(list.Get(2), std::out_of_range);
    EXPECT_FALSE(list.Insert(5, std::make_unique<TUniversalCADObject>(1, 102, 0, "", &list)));
}

TEST_F(Tree, CopyItemAppendsExactlyOneNode) {
    AddLine(Construction());
    TUniversalCADList& floors = doc.Floors;
    // The copy keeps its source's ID, so -100 now occurs twice in the tree and a search by ID is
    // ambiguous until the caller assigns new ones.
    TUniversalCADObject& copy = floors.CopyItem(Floor(), true, false, true);
    EXPECT_EQ(floors.Count(), 2);
    EXPECT_EQ(copy.ID(), -100);
    EXPECT_EQ(copy.Name(), "Standard");
    ASSERT_TRUE(copy.HasObjectChilds());
    const TUniversalCADObject& c = copy.ChildList()->Get(0).ChildList()->Get(0);
    ASSERT_NE(c.Entities(), nullptr);
    EXPECT_EQ(c.Entities()->Count(), 1);
    // The whole subtree is duplicated down to the entities: the copied line is a separate object,
    // and the node count doubles from 3 to 6.
    EXPECT_NE(c.Entities()->GetItem(0), Construction().Entities()->GetItem(0));
    EXPECT_EQ(doc.Floors.CountOfAllObjects(), 6);
}

TEST_F(Tree, UsageTestsAndHandles) {
    TLine_* line = AddLine(Construction());
    line->SetLayerID(4);
    line->SetLineTypeID(2);
    EXPECT_TRUE(doc.Floors.IsLayerUsed(4));
    EXPECT_FALSE(doc.Floors.IsLayerUsed(0));
    EXPECT_TRUE(doc.Floors.IsLTypeUsed(2));
    EXPECT_EQ(doc.Floors.GetEntityByHandle(line->Entityhandle(), false), line);
    // As in the node searches, true keeps the lookup to the floors' own entities, and the line
    // lies in a construction.
    EXPECT_EQ(doc.Floors.GetEntityByHandle(line->Entityhandle(), true), nullptr);
    // The argument lists what to keep. Nothing matches "nothing", so the line is deleted.
    doc.Floors.DeleteNotUsedEntities({"nothing"});
    EXPECT_EQ(Construction().Entities()->Count(), 0);
}

// Records the draw style its list has while it is drawn.
class TStyleProbe : public TLine_ {
  public:
    // Both pointers refer to vectors owned by the test, which must outlive the drawing. A null
    // pointer switches that record off.
    std::vector<TSelectDrawStyle>* Seen = nullptr;
    std::vector<std::uint16_t>* Passes = nullptr;
    bool Blended = false;
    bool IsBlended() const override { return Blended; }
    void BuildList(TRenderContextInfo&, TParentDrawStates aStates) override {
        // The style belongs to the entity list and not to the entity, and it changes between
        // drawings, so it has to be read at this moment.
        if (Seen) Seen->push_back(ParentEntityList()->DrawStyle());
        if (Passes) Passes->push_back(aStates.AsWord());
    }
};

TEST_F(Tree, SelectionOverridesHighlightingForTheWholeDrawing) {
    std::vector<TSelectDrawStyle> seen;
    TUniversalCADObject& other = Group().ChildList()->NewConstruction("Other");
    for (TUniversalCADObject* node : {&Construction(), &other}) {
        auto probe = std::make_unique<TStyleProbe>();
        probe->Seen = &seen;
        node->Entities()->AddEntity(std::move(probe));
    }
    TGLRecorder gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    // The highlighted ID stays set for both drawings. In the second one a selection exists, and
    // "Other" falls back to sdLayer instead of sdHighlighted although its ID is still listed.
    doc.HighlightedConstructions = {other.ID()};
    doc.Floors.Render(rci, {});
    EXPECT_EQ(seen, (std::vector<TSelectDrawStyle>{sdLayer, sdHighlighted}));
    seen.clear();
    doc.SelectedConstructions = {Construction().ID()};
    doc.Floors.Render(rci, {});
    EXPECT_EQ(seen, (std::vector<TSelectDrawStyle>{sdSelected, sdLayer}));
}

TEST_F(Tree, NodeWithEntitiesDoesNotDrawItsChildren) {
    std::vector<std::uint16_t> passes;
    auto own = std::make_unique<TStyleProbe>();
    own->Passes = &passes;
    Group().PrepareEntityList().AddEntity(std::move(own));
    auto child = std::make_unique<TStyleProbe>();
    child->Passes = &passes;
    Construction().Entities()->AddEntity(std::move(child));
    TGLRecorder gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    doc.Floors.Render(rci, {});
    EXPECT_EQ(passes.size(), 1u);
    // Clear empties the group's list without removing it. The construction is drawn again, so the
    // choice depends on whether entities are present and not on whether a list exists.
    Group().PrepareEntityList().Clear();
    passes.clear();
    doc.Floors.Render(rci, {});
    EXPECT_EQ(passes.size(), 1u);  // now the construction
}

TEST_F(Tree, DocumentDrawsAllOpaqueEntitiesBeforeAllBlendedOnes) {
    std::vector<std::uint16_t> passes;
    TUniversalCADObject& second = doc.Floors.NewFloor("Second");
    TUniversalCADObject& secondConstruction = second.ChildList()->Get(0).ChildList()->Get(0);
    int order = 0;
    for (TUniversalCADObject* node : {&Construction(), &secondConstruction})
        for (bool blended : {true, false}) {
            // The blended probe is added before the opaque one in each construction, so plain list
            // order would give 512 first. Two floors with one probe of each sort give 256 twice,
            // then 512 twice, with each probe drawn in one pass only.
            auto probe = std::make_unique<TStyleProbe>();
            probe->Passes = &passes;
            probe->Blended = blended;
            probe->SetVXFlag(order++);
            node->Entities()->AddEntity(std::move(probe));
        }
    TGLRecorder gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    doc.Render(rci, true, true);
    EXPECT_EQ(passes, (std::vector<std::uint16_t>{256, 256, 512, 512}));
    Construction().Entities()->GetItem(1)->SetVisibility(false);
    doc.Layers.Items(0).SetVisible(false);
    passes.clear();
    doc.Render(rci, true, true);
    EXPECT_TRUE(passes.empty());  // every entity is on the hidden layer "0"
}

TEST_F(Tree, ConstructionsBecomeBlocksWithOneReferenceEach) {
    // The ID is given by hand because the block name is built from name and ID, here "Slab_-110".
    // The standard construction is empty and leaves no trace in the log.
    TUniversalCADObject& slab = Group().ChildList()->NewItem(-110, 102, "Slab");
    AddLine(slab);
    test::TFakeExchange x;
    test::TFakeDocument server(x);
    doc.Floors.SaveToDXF(server, true);
    // The line on layer "0" with line type "Continuous" leaves both unset.
    const std::vector<std::string> line{"Line.SetNormal(0,0,1)", "Line.SetThickness(0)", "Line.SetVisible(1)",
                                        "Line.SetLinetypeScale(1)", "Line.SetColor(256)"};
    std::vector<std::string> expected{"Blocks.Add(0,0,0,Slab_-110)", "Block[Slab_-110].AddLine(0,0,0,0,0,0)"};
    expected.insert(expected.end(), line.begin(), line.end());
    // The block is filled first, then its name is read back and used for the reference in the
    // model space.
    expected.push_back("Block[Slab_-110].Name()");
    expected.push_back("Block[*Model_Space].AddMInsertBlock(0,0,0,Slab_-110,1,1,1,0,1,1,0,0,'')");
    EXPECT_EQ(x.Log, expected);
    x.Log.clear();
    doc.Floors.SaveToDXF(server, false);
    // Without blocks the line goes straight into the model space.
    expected = {"Block[*Model_Space].AddLine(0,0,0,0,0,0)"};
    expected.insert(expected.end(), line.begin(), line.end());
    EXPECT_EQ(x.Log, expected);

    test::TFakeExchange failing;
    failing.FailAt = 2;
    test::TFakeDocument broken(failing);
    // An error raised by the exchange passes out of SaveToDXF to the caller.
    EXPECT_THROW(doc.Floors.SaveToDXF(broken, true), TCadExchangeError);
}

TEST_F(Tree, SetCurPositionFallsBackToTheFirstOfEach) {
    TUniversalCADObject& g = Floor().ChildList()->NewGroup("G");
    doc.SetCurPosition(0, 1, 0);
    EXPECT_EQ(doc.CurrentGroup, &g);
    // The selection is filled so that its clearing by the next call can be seen.
    doc.SelectedConstructions = {1};
    // The floor has two groups, so index 5 does not exist; group 0 and its first construction
    // become current instead.
    doc.SetCurPosition(0, 5, 0);
    EXPECT_EQ(doc.CurrentGroup, &Group());
    EXPECT_EQ(doc.CurrentConstruction, &Construction());
    EXPECT_TRUE(doc.SelectedConstructions.empty());
}

TEST_F(Tree, DeleteAtTheSameIndexOnEveryLevel) {
    // Index 1 at every level: the second floor, then the second group of the remaining floor,
    // then the second construction of the remaining group.
    doc.Floors.NewFloor("Second");
    Floor().ChildList()->NewGroup("G1");
    Group().ChildList()->NewConstruction("C1");
    // Nine nodes shrink to three: "Second" takes its group and construction along, "G1" its
    // construction, and "C1" goes alone. The removed nodes come back to the caller, highest level
    // first.
    auto kept = doc.Floors.Delete(1, false, false);
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0]->Name(), "Second");
    EXPECT_EQ(kept[1]->Name(), "G1");
    EXPECT_EQ(kept[2]->Name(), "C1");
    EXPECT_EQ(doc.Floors.CountOfAllObjects(), 3);
    // A child list too short for the index raises the range error.
    Floor().ChildList()->NewGroup("G2");
    // Index 1 exists among the groups, but the remaining group has a single construction, so the
    // range error comes from the level below.
    EXPECT_THROW(Floor().ChildList()->Delete(1, true, false), std::out_of_range);
}

TEST_F(Tree, FreedNodesStopBeingCurrent) {
    TUniversalCADObject& g = Floor().ChildList()->NewGroup("G");
    ASSERT_EQ(doc.CurrentGroup, &g);
    // With true as last argument the deletion stays in this list. With false it would go on to the
    // standard group's constructions, where index 1 is missing.
    Floor().ChildList()->Delete(1, true, true);
    EXPECT_EQ(doc.CurrentGroup, nullptr);
    EXPECT_EQ(doc.CurrentConstruction, nullptr);  // the group's own construction went with it
    EXPECT_EQ(doc.CurrentFloor, &Floor());
    doc.Floors.Clear();
    EXPECT_EQ(doc.CurrentFloor, nullptr);
}

TEST_F(Tree, ParentIDsAreReplacedThroughTheSubtree) {
    Group().ResetStatus();
    Construction().ResetStatus();
    // The last argument decides whether changed nodes are marked, and the result tells whether any
    // parent ID was replaced. The second call finds no -101 left and returns false.
    EXPECT_TRUE(doc.Floors.FindAndReplace_ParentID(-101, -500, false, false));
    EXPECT_EQ(Construction().ParentID(), -500);
    EXPECT_FALSE(Construction().Status_Changed());
    EXPECT_FALSE(doc.Floors.FindAndReplace_ParentID(-101, -500, true, false));
    EXPECT_TRUE(doc.Floors.FindAndReplace_ParentID(-500, -101, true, true));
    EXPECT_TRUE(Construction().Status_Changed());
}

TEST_F(Tree, VisibleLayerOfAConstruction) {
    EXPECT_FALSE(doc.IsThereAVisibleLayer(Construction()));
    AddLine(Construction())->SetLayerID(9);
    EXPECT_FALSE(doc.IsThereAVisibleLayer(Construction()));
    // One entity on a visible layer is enough; the line on layer 9 still does not count.
    AddLine(Construction())->SetLayerID(0);
    EXPECT_TRUE(doc.IsThereAVisibleLayer(Construction()));
}

TEST_F(Tree, OnlyIndexedFloorVisible) {
    TUniversalCADObject& second = doc.Floors.NewFloor("Second");
    // Hiding the construction first shows that making a floor visible reaches down to its
    // constructions.
    Construction().SetVisible(false);
    doc.OnlyIndexedFloorVisible(0);
    EXPECT_TRUE(Floor().Visible());
    EXPECT_TRUE(Construction().Visible());
    EXPECT_FALSE(second.Visible());
}

}  // namespace
}  // namespace pzw
