// The viewport entity: its frame, extents, picking and the matrix that maps model space into it.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/document.h"
#include "cad/spaces.h"
#include "cad/viewport.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;

struct Viewports : test::PickTest {
    TViewport_& Frame(const TPoint3D& aCenter, double aWidth, double aHeight) {
        auto* v = dynamic_cast<TViewport_*>(List().NewItem(29));
        EXPECT_NE(v, nullptr);
        v->FCenter = aCenter;
        v->FWidth = aWidth;
        v->FHeight = aHeight;
        v->NotifyChange(v);
        return *v;
    }
};

TEST_F(Viewports, FrameExtentsAndPickingShareTheFourCorners) {
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    EXPECT_EQ(v.SortOrder(), 110);
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(v.Max_Min_Extents(eMax, eMin));
    ExpectPoint(eMin, 80, 40, 0);
    ExpectPoint(eMax, 120, 60, 0);
    // Window: x = 100 + 10 x, y = 300 - 10 y; the frame spans pixels 900..1300 and -300..-100.
    EXPECT_TRUE(v.IsInsideRect3D(fci, TPoint{899, -301}, TPoint{1301, -99}));
    EXPECT_FALSE(v.IsInsideRect3D(fci, TPoint{901, -301}, TPoint{1301, -99}));
    // Across the left side only; wholly inside without reaching an edge.
    EXPECT_TRUE(v.IsTouchRect3D(fci, TPoint{890, -210}, TPoint{910, -190}));
    EXPECT_FALSE(v.IsTouchRect3D(fci, TPoint{1000, -250}, TPoint{1200, -150}));
    EXPECT_FALSE(v.Is_Point_Inside_Object3D(TPoint{1100, -200}, fci));

    v.ClosestVertex(TPoint{900, -200}, fci, result);
    ASSERT_EQ(result.EntityList.size(), 1U);
    EXPECT_EQ(result.Entity, nullptr);  // no snap point

    v.Move_(TPoint3D{5, 5, 0});
    ExpectPoint(v.FCenter, 100, 50, 0);
}

TEST_F(Viewports, ModelMatrix) {
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FViewDir = TPoint3D{0, 0, 1};
    v.FViewHeight = 20;
    const Matrix identity = v.GetViewportModelMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(identity.val[i][j], i == j ? 1 : 0, 1e-15) << i << j;

    // Half the view height doubles; the view centre (10, 5) moves to the origin before the
    // scale: (10, 5) maps to (0, 0), (11, 5) to (2, 0).
    v.FViewHeight = 10;
    v.FViewCenter = TPoint2D{10, 5};
    const Matrix m = v.GetViewportModelMatrix();
    ExpectPoint(TransformPointAffine(TPoint3D{10, 5, 0}, m), 0, 0, 0);
    ExpectPoint(TransformPointAffine(TPoint3D{11, 5, 0}, m), 2, 0, 0);

    // Looking along -x: rows X = Z x V, Y = V x X, V.
    v.FViewHeight = 20;
    v.FViewCenter = TPoint2D{0, 0};
    v.FViewDir = TPoint3D{-3, 0, 0};
    const Matrix side = v.GetViewportModelMatrix();
    ExpectPoint(TransformPointAffine(TPoint3D{1, 0, 0}, side), 0, -1, 0);  // X = (0, -1, 0)
    ExpectPoint(TransformPointAffine(TPoint3D{0, 1, 0}, side), 0, 0, 1);   // Y = (0, 0, 1)
    ExpectPoint(TransformPointAffine(TPoint3D{0, 0, 1}, side), -1, 0, 0);  // V normalised
}

TEST_F(Viewports, ClipBoundaryInAPaperSpaceBoundsAndPicks) {
    TCAD_PaperSpace* paper = doc.PaperSpaces.NewPaperSpace("Layout1");
    ASSERT_NE(paper, nullptr);
    TCAD_Entity* line = paper->EntityList().AddLine(1, 1, 0, TPoint3D{0, 0, 1}, 0, {0, 0, 0}, {4, 3, 0});
    line->SetEntityhandle("B0");
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FClipboundobjecthandle = "B0";
    v.NotifyChange(&v);
    EXPECT_EQ(v.ClipBoundary(), line);
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(v.Max_Min_Extents(eMax, eMin));
    ExpectPoint(eMin, 0, 0, 0);
    ExpectPoint(eMax, 4, 3, 0);
    EXPECT_TRUE(v.IsInsideRect3D(fci, TPoint{90, 320}, TPoint{150, 260}));
    v.FClipboundobjecthandle = "none";
    EXPECT_FALSE(v.IsInsideRect3D(fci, TPoint{-10000, -10000}, TPoint{10000, 10000}));
}

TEST_F(Viewports, CopiesTakeEveryValue) {
    TViewport_& v = Frame(TPoint3D{1, 2, 0}, 3, 4);
    v.FFrozenlayers = {"A", "B"};
    v.FName = "Detail";
    v.FViewTwist = 0.5;
    const std::unique_ptr<TCAD_Entity> clone = v.Clone();
    const auto* copy = dynamic_cast<const TViewport_*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FFrozenlayers, v.FFrozenlayers);
    EXPECT_EQ(copy->FName, "Detail");
    EXPECT_EQ(copy->FViewTwist, 0.5);
    TViewport_& other = Frame(TPoint3D{}, 1, 1);
    other.AssignEntity(v);
    EXPECT_EQ(other.FName, "Detail");
    EXPECT_EQ(other.FWidth, 3);
}

}  // namespace
}  // namespace pzw
