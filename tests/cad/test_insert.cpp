// The insert: its placement of the block (base point, scale, rotation, array), drawing in the
// block colour, picking and snapping through the block, and its export.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "cad/block.h"
#include "cad/insert.h"
#include "fake_exchange.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;

struct InsertTest : test::PickTest {
    // A block "Cross" of two lines crossing at (5, 5) (base point given), with colour 0 (by block).
    TCAD_Block& Cross(const TPoint3D& aBase = {}) {
        TCAD_Block* b = doc.Blockliste.NewItem();
        b->SetBlockName("Cross");
        b->SetBasePoint(aBase);
        for (auto [p, q] : {std::pair{TPoint3D{0, 0, 0}, TPoint3D{10, 10, 0}},
                            std::pair{TPoint3D{0, 10, 0}, TPoint3D{10, 0, 0}}}) {
            TLine_* l = b->EntityList().AddLine(1, 1, 0, {0, 0, 1}, 0, p, q);
            l->SetColIndex(0);
        }
        return *b;
    }
    TInsert_& Insert(const TPoint3D& aAt, double aRotation = 0, std::uint8_t aColumns = 1,
                     std::uint8_t aRows = 1, double aColumnSpacing = 0, double aRowSpacing = 0,
                     const TPoint3D& aScale = {1, 1, 1}) {
        return Add(std::make_unique<TInsert_>(aAt, aScale, aRotation, aColumnSpacing, aRowSpacing, 0,
                                              aColumns, aRows, "Cross"));
    }
};

TEST_F(InsertTest, TheBaseLandsOnTheInsertionPointScaledAndTurned) {
    Cross({10, 5, 0});
    TInsert_& ins = Insert({100, 50, 0}, std::numbers::pi / 2, 1, 1, 0, 0, {2, 3, 1});
    const Matrix& m = ins.OCS_WCS();
    ExpectPoint(TransformPointAffine({10, 5, 0}, m), 100, 50, 0);
    // (11, 5) is one unit along the block's X: scaled by 2, turned a quarter: (100, 52).
    ExpectPoint(TransformPointAffine({11, 5, 0}, m), 100, 52, 0);
    ExpectPoint(TransformPointAffine({10, 6, 0}, m), 97, 50, 0);
}

TEST_F(InsertTest, AnArrayOfThreeColumnsAndTwoRowsPlacesSixCopies) {
    Cross();
    TInsert_& ins = Insert({0, 0, 0}, 0, 3, 2, 10, 5);
    std::vector<TPoint3D> origins;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 2; ++r) origins.push_back(TransformPointAffine({}, ins.ElementMatrix(c, r)));
    const std::vector<TPoint3D> expected{{0, 0, 0},  {0, 5, 0},  {10, 0, 0},
                                         {10, 5, 0}, {20, 0, 0}, {20, 5, 0}};
    ASSERT_EQ(origins.size(), expected.size());
    for (std::size_t i = 0; i < origins.size(); ++i)
        ExpectPoint(origins[i], expected[i].x, expected[i].y, expected[i].z);
    // The extents reach the block's far corner in the copy at (20, 5).
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    ASSERT_TRUE(ins.Max_Min_Extents(emax, emin));
    ExpectPoint(emin, 0, 0, 0);
    ExpectPoint(emax, 30, 15, 0);
    // Each copy is drawn: six times the block's two lines.
    Draw(ins);
    EXPECT_EQ(gl.Count("Begin"), 12u);
}

TEST_F(InsertTest, AMissingBlockDrawsNothingAndIsOnlyInsideWindowsWithoutAName) {
    TInsert_& ins = Insert({0, 0, 0});
    Draw(ins);
    EXPECT_EQ(gl.Count("Begin"), 0u);
    TPoint3D emax{-1e9, -1e9, -1e9}, emin{1e9, 1e9, 1e9};
    EXPECT_FALSE(ins.Max_Min_Extents(emax, emin));
    EXPECT_FALSE(ins.IsTouchRect3D(fci, {-10000, -10000}, {10000, 10000}));
    EXPECT_FALSE(ins.IsInsideRect3D(fci, {-10000, -10000}, {10000, 10000}));
    ins.SetBlockName("");
    EXPECT_TRUE(ins.IsInsideRect3D(fci, {0, 0}, {1, 1}));
}

TEST_F(InsertTest, ByLayerOnALayerOfColourThreeDrawsByBlockEntitiesInColourThree) {
    Cross();
    TCAD_Layer* green = doc.Layers.NewLayer("Green");
    green->SetColIndex(3);
    TInsert_& ins = Insert({0, 0, 0});
    ins.SetLayerID(green->ID());
    ins.SetColIndex(256);
    Draw(ins);
    const TCAD_EntityList& list = doc.Blockliste.GetItem(0)->EntityList();
    EXPECT_EQ(list.BlockColInx(), 3);
    bool lighting = true;
    EXPECT_EQ(list.GetItem(0)->GetRenderColIndex(lighting), 3);
}

TEST_F(InsertTest, WindowsSeeEveryCopyOfTheArray) {
    Cross();
    TInsert_& ins = Insert({0, 0, 0}, 0, 2, 1, 20, 0);
    // Window pixels: x = 100 + 10 x, y = 300 - 10 y. The second copy spans x 20 to 30.
    EXPECT_TRUE(ins.IsTouchRect3D(fci, {345, 245}, {355, 255}));   // around (25, 5)
    EXPECT_FALSE(ins.IsTouchRect3D(fci, {305, 245}, {315, 255}));  // around (21, 5), between the lines
    EXPECT_TRUE(ins.IsInsideRect3D(fci, {95, 195}, {405, 305}));
    EXPECT_FALSE(ins.IsInsideRect3D(fci, {95, 195}, {205, 305}));  // the first copy only
}

TEST_F(InsertTest, SnapsToTheInsertionPointAndToTheBlocksEndPointsInDrawingCoordinates) {
    Cross({5, 5, 0});
    TInsert_& ins = Insert({100, 50, 0}, std::numbers::pi / 2);
    // The base point (5, 5) of the block lands on (100, 50).
    Snap(ins, test::ToWindow({100, 50, 0}, nullptr), kSnapInsertion);
    EXPECT_EQ(result.Entity, &ins);
    EXPECT_EQ(result.OsModeFlag, kSnapInsertion);
    ExpectPoint(result.closest_vertex, 100, 50, 0);
    // The block's end point (10, 10) is 5 along X and Y from the base: (95, 55) after the turn.
    result = TFangResult{};
    Snap(ins, test::ToWindow({95, 55, 0}, nullptr), kSnapEndPoint);
    EXPECT_EQ(result.OsModeFlag, kSnapEndPoint);
    ExpectPoint(result.closest_vertex, 95, 55, 0);
    ASSERT_FALSE(result.EntityList.empty());
    EXPECT_EQ(result.EntityList[0], &ins);
    EXPECT_EQ(doc.Blockliste.GetItem(0)->EntityList().parentMatrix().val[3][0], 0);  // identity again
}

TEST_F(InsertTest, TheIntersectionOfTheBlocksLinesComesBackInDrawingCoordinates) {
    Cross();
    TInsert_& ins = Insert({100, 50, 0}, std::numbers::pi / 2, 2, 1, 30, 0);
    doc.Globals.OSMode = kSnapIntersection;
    // The lines cross at (5, 5) of the block: (95, 55) in the first copy, (95, 85) in the second.
    for (const TPoint3D& at : {TPoint3D{95, 55, 0}, TPoint3D{95, 85, 0}}) {
        result = TFangResult{};
        result.EntityList.push_back(&ins);
        EXPECT_FALSE(ins.IsIntersection(test::ToWindow(at, nullptr), 0, fci, result));
        EXPECT_EQ(result.OsModeFlag, kSnapIntersection);
        ExpectPoint(result.closest_vertex, at.x, at.y, 0);
    }
    EXPECT_EQ(doc.Blockliste.GetItem(0)->EntityList().parentMatrix().val[3][0], 0);
}

TEST_F(InsertTest, AScaledInsertOffersNoIntersections) {
    Cross();
    TInsert_& ins = Insert({0, 0, 0}, 0, 1, 1, 0, 0, {2, 2, 2});
    doc.Globals.OSMode = kSnapIntersection;
    result.EntityList.push_back(&ins);
    ins.IsIntersection(test::ToWindow({10, 10, 0}, nullptr), 0, fci, result);
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(InsertTest, AHeldBlockThatLeftTheListIsLookedUpAgain) {
    Cross();
    TInsert_& ins = Insert({0, 0, 0});
    ASSERT_NE(ins.Block(), nullptr);
    doc.Blockliste.Clear();
    EXPECT_EQ(ins.Block(), nullptr);
    Draw(ins);  // draws nothing, reads no freed block
    EXPECT_EQ(gl.Count("Begin"), 0u);
}

TEST_F(InsertTest, ExportWritesAReferenceOrAnArrayWithTheCommonValues) {
    Cross();
    struct TCase {
        std::uint8_t Columns, Rows;
        std::string Call;
    };
    for (const TCase& c : std::vector<TCase>{
             {1, 1, "Block[*Model_Space].InsertBlock(1,2,0,Cross,1,1,1,0.5,'')"},
             // Spacings as they are: no rounding to whole numbers.
             {3, 2, "Block[*Model_Space].AddMInsertBlock(1,2,0,Cross,1,1,1,0.5,2,3,7.5,12.5,'')"}}) {
        TInsert_& ins = Insert({1, 2, 0}, 0.5, c.Columns, c.Rows, 12.5, 7.5);
        ins.SetColIndex(4);
        test::TFakeExchange x;
        test::TFakeBlock model(x, "*Model_Space", {0, 0, 0});
        ASSERT_NE(ins.SaveToDXF(model), nullptr);
        ASSERT_GE(x.Log.size(), 5u);
        EXPECT_EQ(x.Log[0], c.Call);
        EXPECT_EQ(x.Log[1], "Insert[Cross].SetNormal(0,0,1)");
        EXPECT_EQ(x.Log.back(), "Insert[Cross].SetColor(4)");
    }
    // Nothing for a missing block or an array without elements.
    test::TFakeExchange x;
    test::TFakeBlock model(x, "*Model_Space", {0, 0, 0});
    EXPECT_EQ(Insert({0, 0, 0}, 0, 0, 1).SaveToDXF(model), nullptr);
    TInsert_& missing = Insert({0, 0, 0});
    missing.SetBlockName("Nothing");
    EXPECT_EQ(missing.SaveToDXF(model), nullptr);
    EXPECT_TRUE(x.Log.empty());
}

TEST_F(InsertTest, CopiesKeepTheBlockAndTheArray) {
    Cross();
    TInsert_& ins = Insert({1, 2, 0}, 0.25, 3, 2, 10, 5, {2, 2, 1});
    TCAD_Entity* copy = List().CopyItem(ins);
    auto* c = dynamic_cast<TInsert_*>(copy);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->BlockName(), "Cross");
    EXPECT_EQ(c->Flag70(), 3);
    EXPECT_EQ(c->Flag71(), 2);
    EXPECT_EQ(c->Flag44(), 10);
    EXPECT_EQ(c->Flag45(), 5);
    ExpectPoint(c->Scale(), 2, 2, 1);
    EXPECT_EQ(c->Block(), doc.Blockliste.GetItem(0));
    EXPECT_EQ(List().NewItem(9)->SortOrder(), 1);
}

}  // namespace
}  // namespace pzw
