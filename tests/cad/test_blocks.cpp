// The block list: look-up, unique names, ownership handed back, copies between documents, the XML
// form and the export of the base point.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cad/block.h"
#include "cad/cad_xml.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "fake_exchange.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

// Each test gets a new document. Named appends to that document's own list, which keeps ownership,
// so the reference it returns holds only as long as the block stays in the list.
struct BlockListTest : ::testing::Test {
    TCAD_Document doc;
    void SetUp() override { doc.New(true); }
    TCAD_Block& Named(const std::string& aName) {
        TCAD_Block* b = doc.Blockliste.NewItem();
        b->SetBlockName(aName);
        return *b;
    }
};

TEST_F(BlockListTest, ANewListIsEmptyChangedAndNotStatusChanged) {
    // A separate list rather than doc.Blockliste, so that nothing New(true) did to the document's
    // list can influence the initial flags.
    TCAD_BlockList list(&doc);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UniObjectID(), -4);
    EXPECT_TRUE(list.Changed());
    EXPECT_FALSE(list.Status_Changed());
    EXPECT_EQ(list.GetItem(0), nullptr);
}

TEST_F(BlockListTest, UniqueNamesFillTheFirstGap) {
    struct TCase {
        std::vector<std::string> Names;
        std::string Expected;
    };
    // The lowest free number wins, not the count plus one: {"D1", "D3"} has two names, and D3
    // would collide, so D2 is expected. In the last case the order does not matter and "X" takes
    // up no number, which leaves D4 although the list holds four blocks.
    for (const TCase& c : std::vector<TCase>{{{}, "D1"},
                                             {{"D1", "D3"}, "D2"},
                                             {{"D1", "D2"}, "D3"},
                                             {{"d1", "D2"}, "D1"},  // names compare with their case
                                             {{"D2", "X", "D1", "D3"}, "D4"}}) {
        TCAD_BlockList list(&doc);
        for (const std::string& n : c.Names) list.NewItem()->SetBlockName(n);
        EXPECT_EQ(list.GetUniqueName(), c.Expected) << ::testing::PrintToString(c.Names);
    }
}

TEST_F(BlockListTest, NamesAreFoundExactlyAndHandlesRegardlessOfCaseForTheBlock) {
    TCAD_Block& d1 = Named("D1");
    d1.SetHandle("1A");
    Named("D2").SetHandle("2B");
    EXPECT_EQ(doc.Blockliste.GetBlockByName("D1"), &d1);
    EXPECT_EQ(doc.Blockliste.GetBlockByName("d1"), nullptr);
    EXPECT_EQ(doc.Blockliste.GetBlockByHandle("1a"), &d1);
    EXPECT_EQ(doc.Blockliste.GetBlockNameByHandle("1A"), "D1");
    // The two look-ups by handle differ: "1a" finds the block stored as "1A", but the look-up of
    // its name compares with case and answers a miss with an empty string.
    EXPECT_EQ(doc.Blockliste.GetBlockNameByHandle("1a"), "");
    EXPECT_EQ(doc.Blockliste.GetBlockByHandle("3C"), nullptr);
}

TEST_F(BlockListTest, BasePointGivesTheTranslationToTheOrigin) {
    TCAD_Block& b = Named("D1");
    b.SetBasePoint({10, 5, 0});
    // Points multiply as row vectors, so the translation stands in row 3. Base point (10, 5, 0)
    // gives (-10, -5, 0) there, and the zero at [0][3] shows that the matrix is not transposed.
    const Matrix& m = b.TranslationMatrix();
    EXPECT_EQ(m.val[3][0], -10);
    EXPECT_EQ(m.val[3][1], -5);
    EXPECT_EQ(m.val[3][2], 0);
    EXPECT_EQ(m.val[0][0], 1);
    EXPECT_EQ(m.val[0][3], 0);
}

TEST_F(BlockListTest, RemoveAndDeleteHandTheBlockBackAndMarkTheList) {
    TCAD_Block& a = Named("A");
    Named("B");
    // A list starts out as changed, so the flag is cleared first; otherwise the later checks could
    // not tell what set it.
    doc.Blockliste.SetChanged(false);
    TCAD_BlockList other(&doc);
    TCAD_Block* stranger = other.NewItem();
    // A block of another list is refused with null and leaves the flag alone; only a real removal
    // marks the list.
    EXPECT_EQ(doc.Blockliste.Remove(stranger), nullptr);
    EXPECT_FALSE(doc.Blockliste.Changed());
    // With two blocks the valid indices are 0 and 1, so 2 is the first one past the end.
    EXPECT_EQ(doc.Blockliste.Delete(2), nullptr);

    // Ownership passes to the caller, so the block outlives its removal and is freed at the end of
    // the test, before the fixture's document.
    std::unique_ptr<TCAD_Block> removed = doc.Blockliste.Remove(&a);
    ASSERT_EQ(removed.get(), &a);
    EXPECT_TRUE(doc.Blockliste.Changed());
    EXPECT_TRUE(doc.Blockliste.Status_Changed());
    EXPECT_EQ(doc.Blockliste.Count(), 1);
    // B has moved up to index 0. The returned owner is a temporary that lives until the end of the
    // statement, long enough to read the name.
    EXPECT_EQ(doc.Blockliste.Delete(0)->BlockName(), "B");
    EXPECT_EQ(doc.Blockliste.Count(), 0);
}

TEST_F(BlockListTest, AChangeOfABlocksEntitiesMarksTheList) {
    TCAD_Block& b = Named("A");
    doc.Blockliste.SetChanged(false);
    // Only the block's entity list is touched here; the change has to travel up from there through
    // the block to the list that holds it.
    b.EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(doc.Blockliste.Changed());
}

TEST_F(BlockListTest, AddRangeCopiesNamesAndEntitiesIntoAnotherDocument) {
    for (const char* name : {"Arrow", "Cross"}) {
        TCAD_Block& b = Named(name);
        // Base point and handle get values other than the defaults, so that the checks on the copy
        // can show they were left behind.
        b.SetBasePoint({1, 2, 3});
        b.SetHandle("FF");
        b.EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 0, 0});
        b.EntityList().AddEntity(std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 2));
        b.EntityList().AddPoint(1, 0, {0, 0, 1}, 0, 0, {3, 3, 0});
    }
    TCAD_Document target;
    target.New(true);
    target.Blockliste.AddRange(doc.Blockliste);
    ASSERT_EQ(target.Blockliste.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TCAD_Block& copy = *target.Blockliste.GetItem(i);
        const TCAD_Block& source = *doc.Blockliste.GetItem(i);
        EXPECT_EQ(copy.BlockName(), source.BlockName());
        EXPECT_EQ(copy.Handle(), "");  // the other values are not copied
        test::ExpectPoint(copy.BasePoint(), 0, 0, 0);
        ASSERT_EQ(copy.EntityList().Count(), 3);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(copy.EntityList().GetItem(k)->EntityKind(),
                      source.EntityList().GetItem(k)->EntityKind());
            // The copies are deep: the same kinds in the same order, but other objects, so the two
            // documents share no entities.
            EXPECT_NE(copy.EntityList().GetItem(k), source.EntityList().GetItem(k));
        }
        EXPECT_EQ(copy.EntityList().Document(), &target);
    }
}

TEST_F(BlockListTest, XmlKeepsTheListsValuesBlocksAndEntities) {
    TCAD_Block& b = Named("Arrow");
    b.SetBasePoint({10, 5, 0});
    b.SetHandle("2A");
    b.SetDescription("an arrow");
    b.EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 1, 0});
    Named("Empty");
    doc.Blockliste.SetSortOrder(7);
    TCadXmlNode root("root");
    ASSERT_TRUE(doc.Blockliste.SaveToXML(root, "Blockliste"));
    // The element goes through text and back instead of being handed over directly, so the written
    // form and the parser are tested as well.
    const std::unique_ptr<TCadXmlNode> parsed = TCadXmlNode::Parse(root.Children()[0]->ToText());

    TCAD_Document other;
    other.New(true);
    ASSERT_TRUE(other.Blockliste.LoadFromXML(parsed.get()));
    ASSERT_EQ(other.Blockliste.Count(), 2);
    EXPECT_EQ(other.Blockliste.SortOrder(), 7);
    const TCAD_Block& read = *other.Blockliste.GetItem(0);
    EXPECT_EQ(read.BlockName(), "Arrow");
    EXPECT_EQ(read.Handle(), "2A");
    EXPECT_EQ(read.Description(), "an arrow");
    test::ExpectPoint(read.BasePoint(), 10, 5, 0);
    // The matrix has to follow the base point that was read: x = 10 gives -10.
    EXPECT_EQ(read.TranslationMatrix().val[3][0], -10);
    ASSERT_EQ(read.EntityList().Count(), 1);
    EXPECT_EQ(read.EntityList().GetItem(0)->EntityKind(), 2);
    EXPECT_EQ(read.EntityList().ListType(), eltBlock);
    EXPECT_EQ(other.Blockliste.GetItem(1)->BlockName(), "Empty");
}

TEST_F(BlockListTest, AWrongElementIsRefusedAndABlockThatFailsIsDropped) {
    TCadXmlNode wrong("entitylist");
    EXPECT_FALSE(doc.Blockliste.LoadFromXML(&wrong));
    EXPECT_EQ(doc.Blockliste.NewItemFromXML(&wrong), nullptr);
    EXPECT_EQ(doc.Blockliste.Count(), 0);
    // A block whose entity list holds a kind the factory does not make.
    const std::unique_ptr<TCadXmlNode> bad = TCadXmlNode::Parse(
        "<block><str name=\"FBlockName\" value=\"X\"/><entitylist name=\"FEntityList\">"
        "<entity kind=\"250\"/></entitylist></block>");
    // The name can be read, but entity kind 250 makes the entity list fail, and the whole block
    // goes with it: no half-filled item stays behind in the list.
    EXPECT_EQ(doc.Blockliste.NewItemFromXML(bad.get()), nullptr);
    EXPECT_EQ(doc.Blockliste.Count(), 0);
}

TEST_F(BlockListTest, ABlockIsReadFromAFileAndAMissingFileGivesNone) {
    // The process id in the directory name keeps test processes running at the same time out of
    // each other's files.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("pzw_blocks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    EXPECT_EQ(doc.Blockliste.NewItemFromXMLFile(dir / "missing.xml"), nullptr);
    TCAD_Block& b = Named("Pin");
    b.EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {0, 1, 0});
    TCadXmlNode root("root");
    b.SaveToXML(root, "");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is read back.
    std::ofstream(dir / "pin.xml") << root.Children()[0]->ToText();
    // The list already holds a block named "Pin"; an equal name does not stop the load.
    TCAD_Block* read = doc.Blockliste.NewItemFromXMLFile(dir / "pin.xml");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BlockName(), "Pin");
    EXPECT_EQ(read->EntityList().Count(), 1);
    std::ofstream(dir / "broken.xml") << "<block>";
    // A file that exists but does not parse throws, whereas a missing one only gives null, so
    // callers have to handle both.
    EXPECT_THROW(doc.Blockliste.NewItemFromXMLFile(dir / "broken.xml"), std::runtime_error);
}

TEST_F(BlockListTest, ExportAddsEachBlockAtItsBasePointWithItsEntities) {
    TCAD_Block& b = Named("Arrow");
    b.SetBasePoint({10, 5, 0});
    b.EntityList().AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {1, 1, 0});
    test::TFakeExchange x;
    test::TFakeDocument fake(x);
    doc.Blockliste.SaveToDXF(fake.Blocks());
    // Stops the test before Log is indexed, while leaving room for further calls of the export.
    ASSERT_GE(x.Log.size(), 2u);
    EXPECT_EQ(x.Log[0], "Blocks.Add(10,5,0,Arrow)");
    // The line keeps its own coordinates: the base point goes to Blocks.Add alone and is not
    // subtracted from the entities.
    EXPECT_EQ(x.Log[1], "Block[Arrow].AddLine(0,0,0,1,1,0)");
}

}  // namespace
}  // namespace pzw
