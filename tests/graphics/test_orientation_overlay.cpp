// The orientation overlay's navigation cube without a window: which part a click finds, how a
// click turns the view, the cube's own direction and up vector, and how texts are turned towards
// the viewer. Expected values are closed forms: a turned face must face the viewer, i.e. its
// outward normal must become (0, 0, -1) (the overlay keeps the view's depth axis, and smaller
// depth is nearer).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "cad/document.h"
#include "cad/fang_control.h"
#include "cad/gl_facade.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "cad/zoom_control.h"
#include "graphics/orientation_overlay.h"

namespace pzw::testing {
namespace {

void ExpectPoint(const TPoint3D& aActual, const TPoint3D& aExpected, const std::string& aWhat) {
    EXPECT_NEAR(aActual.x, aExpected.x, 1e-9) << aWhat;
    EXPECT_NEAR(aActual.y, aExpected.y, 1e-9) << aWhat;
    EXPECT_NEAR(aActual.z, aExpected.z, 1e-9) << aWhat;
}

// The GL calls of one frame of a 400 x 300 viewport drawn by aDraw.
std::size_t DrawnCalls(const std::function<void(TRenderContextInfo&)>& aDraw) {
    TGLRecorder gl;
    TGLStateCache states{gl};
    TRenderContextInfo rci{&gl, &states};
    rci.viewPortWidth = 400;
    rci.viewPortHeight = 300;
    aDraw(rci);
    return gl.Calls.size();
}

TPoint3D Times(const TPoint3D& p, const Matrix& m) {
    return TransformPointAffine(p, m);
}

TEST(NavigationCube, AClickedFaceOrRingSegmentEndsFacingTheViewer) {
    const double r2 = std::sqrt(0.5);
    struct Case {
        int SortOrder;
        // The direction from which the view then looks at the cube (outward, world).
        TPoint3D Seen;
        double LimitedAngle;
    };
    // The top of the cube is y = -1 (its face "U"); the ring segments are looked at from 45
    // degrees above, over the vertical cube edge of their quarter.
    const Case cases[] = {
        {kCubeFront, {0, 0, -1}, 0},
        {kCubeBack, {0, 0, 1}, 0},
        {kCubeLeft, {1, 0, 0}, 0},
        {kCubeRight, {-1, 0, 0}, 0},
        {kCubeTop, {0, -1, 0}, -90},
        {kCubeBottom, {0, 1, 0}, 90},
        {kDiskFrontLeft, {0.5, -r2, -0.5}, -45},
        {kDiskFrontRight, {-0.5, -r2, -0.5}, -45},
        {kDiskBackLeft, {0.5, -r2, 0.5}, -45},
        {kDiskBackRight, {-0.5, -r2, 0.5}, -45},
    };
    for (const Case& c : cases) {
        const std::optional<TCubeTurn> turn = CubeTurn(c.SortOrder, {0, 1, 0}, {0, 0, 1});
        ASSERT_TRUE(turn) << c.SortOrder;
        EXPECT_DOUBLE_EQ(turn->LimitedAngle, c.LimitedAngle) << c.SortOrder;
        const Matrix r = turn->Rotation.value_or(IdentityMatrix);
        EXPECT_EQ(turn->Rotation.has_value(), c.SortOrder != kCubeFront) << c.SortOrder;
        ExpectPoint(Times(c.Seen, r), {0, 0, -1}, "seen " + std::to_string(c.SortOrder));
        // Turns about the up vector keep it; the others tip it towards or away from the viewer.
        if (c.SortOrder <= kCubeRight)
            ExpectPoint(Times({0, 1, 0}, r), {0, 1, 0}, "up " + std::to_string(c.SortOrder));
    }
    EXPECT_FALSE(CubeTurn(0, {0, 1, 0}, {0, 0, 1}));
    EXPECT_FALSE(CubeTurn(17, {0, 1, 0}, {0, 0, 1}));
}

TEST(NavigationCube, DirectionAndUpVectorStayUnitAndPerpendicular) {
    const double r2 = std::sqrt(0.5);
    struct Case {
        const char* Name;
        TPoint3D SetUp;  // (0, 0, 0): not set
        TPoint3D SetDirection;
        TPoint3D Direction, Up;
    };
    const Case cases[] = {
        // The zero vector stands for the default direction.
        {"zero", {}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        // (1, 0, 1): up keeps (0, 1, 0), already perpendicular.
        {"diagonal", {}, {2, 0, 2}, {r2, 0, r2}, {0, 1, 0}},
        // Along the up vector: the side vector comes from z, (0,0,1) x (0,1,0) = (-1,0,0), and
        // up = (-1,0,0) x (0,1,0) = (0,0,-1).
        {"parallel", {}, {0, 3, 0}, {0, 1, 0}, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        TCAD_Document doc;
        doc.New(true);
        TAdditionalGraphics overlay(doc);
        overlay.SetDirection(c.SetDirection);
        ExpectPoint(overlay.Direction(), c.Direction, c.Name);
        ExpectPoint(overlay.UpVector(), c.Up, c.Name);
    }
    TCAD_Document doc;
    doc.New(true);
    TAdditionalGraphics overlay(doc);
    ExpectPoint(overlay.RightVector(), {-1, 0, 0}, "right");
    ExpectPoint(overlay.LeftVector(), {1, 0, 0}, "left");
    // Up (0, 1, 1): side = (0,0,1) x (0,1,1)/sqrt2 = (-1,0,0)/sqrt2, direction = up x side =
    // (0,-1,1)/sqrt2.
    overlay.SetUpVector({0, 1, 1});
    ExpectPoint(overlay.UpVector(), {0, r2, r2}, "up (0,1,1)");
    ExpectPoint(overlay.Direction(), {0, -r2, r2}, "direction after up (0,1,1)");
    // Up along z while the direction is z: the side vector comes from x, (1,0,0) x (0,0,1) =
    // (0,-1,0), direction = (0,0,1) x (0,-1,0) = (1,0,0).
    overlay.SetUpVector({0, 0, 0});
    overlay.SetUpVector({0, 0, 2});
    ExpectPoint(overlay.Direction(), {1, 0, 0}, "direction after up z");
    // Now the direction z along that up vector: again from x, up = (0,-1,0) x (0,0,1) = (-1,0,0).
    overlay.SetDirection({0, 0, 5});
    ExpectPoint(overlay.Direction(), {0, 0, 1}, "direction z with up z");
    ExpectPoint(overlay.UpVector(), {-1, 0, 0}, "up rebuilt from x");
}

TEST(NavigationCube, TheFrontMostCandidateHasTheSmallestDepth) {
    const std::vector<TCubePickCandidate> candidates = {
        {kCubeBack, {0, 0, 1}}, {kCubeFront, {0, 0, -1}}, {kCubeTop, {0, -1, 0}}, {kCubeLeft, {1, 0, -1}}};
    const TGLMatrixf identity = MatrixToGLMatrix(IdentityMatrix);
    // The front face and the point beside it lie at the same depth: the earlier one wins.
    EXPECT_EQ(FrontMostCandidate(candidates, identity), 1);
    // Half a turn about y brings the back face to the front.
    EXPECT_EQ(FrontMostCandidate(candidates, MatrixToGLMatrix(TMatrixUtils::RotateMatrix(kPi, {0, 1, 0}))),
              0);
    EXPECT_EQ(FrontMostCandidate({}, identity), -1);
}

TEST(NavigationCube, TextsFaceTheViewerAlongTheViewsXAxis) {
    struct Case {
        const char* Name;
        Matrix View;
        TPoint3D Normal;
        double Angle;
    };
    // A quarter turn about z (counter-clockwise under row vectors) shows the world's -y axis to
    // the right: 270 degrees. A quarter turn about x makes the depth axis the world's y; the
    // object x axis of (0, 1, 0) is (0,0,1) x (0,1,0) = (-1,0,0), so world x lies at 180 degrees.
    const Case cases[] = {
        {"identity", IdentityMatrix, {0, 0, 1}, 0},
        {"about z", TMatrixUtils::RotateMatrix(kPi / 2, {0, 0, 1}), {0, 0, 1}, 270},
        {"about x", TMatrixUtils::RotateMatrix(kPi / 2, {1, 0, 0}), {0, 1, 0}, 180},
    };
    for (const Case& c : cases) {
        const TTextFacing f = TextFacing(c.View);
        ExpectPoint(f.Normal, c.Normal, c.Name);
        EXPECT_NEAR(f.Angle, c.Angle, 1e-4) << c.Name;
    }
    // The axes' letters keep their place in the world and turn with the half turn of the symbol.
    TCAD_Document doc;
    doc.New(true);
    TAdditionalGraphics overlay(doc);
    TurnTextsTowardsViewer(overlay.AxesDocument(), TextFacing(cases[2].View), 180);
    int texts = 0;
    overlay.AxesDocument().Floors.ForEachNode([&](TUniversalCADObject& n) {
        if (n.TypID() != kTypConstruction || !n.Entities()) return;
        for (int i = 0; i < n.Entities()->Count(); ++i) {
            const auto* t = dynamic_cast<const TMText_*>(n.Entities()->GetItem(i));
            if (!t) continue;
            ++texts;
            ExpectPoint(t->Extrusion(), {0, 1, 0}, "extrusion");
            EXPECT_NEAR(std::fmod(t->Angle(), 360.0), 0, 1e-4);
            const TPoint3D world = t->P1().FromOcsToWcs(t->Extrusion());
            EXPECT_NEAR(world.VectorLength(), 3.8, 1e-9);
        }
    });
    EXPECT_EQ(texts, 3);
}

class NavigationCubePick : public ::testing::Test {
  protected:
    void SetUp() override {
        doc.New(true);
        overlay = std::make_unique<TAdditionalGraphics>(doc);
        overlay->Enable(true, 0, true, 1.0, 1.0);
        overlay->OnClick = [this](int s) { clicked.push_back(s); };
    }
    void Draw(const Matrix& aView) {
        DrawnCalls([&](TRenderContextInfo& rci) { overlay->Render(rci, aView); });
    }
    TCAD_Document doc;
    std::unique_ptr<TAdditionalGraphics> overlay;
    std::vector<int> clicked;
};

TEST_F(NavigationCubePick, TheCubeCentreLiesAFixedDistanceFromTheTopRightCorner) {
    EXPECT_FALSE(overlay->FangMouseOver(359, 41)) << "nothing is picked before the cube was drawn";
    Draw(IdentityMatrix);
    // 2.75 units of 15 pixels from the right and the top edge: (400 - 41.25, 41.25).
    const TPoint centre = overlay->ProjectCubePoint({0, 0, 0}, nullptr);
    EXPECT_EQ(centre.X, 359);
    EXPECT_EQ(centre.Y, 41);
    // A face corner lies 15 pixels off the centre in x and y (turned by the half turn).
    const TPoint corner = overlay->ProjectCubePoint({1, 1, -1}, nullptr);
    EXPECT_EQ(corner.X, 344);
    EXPECT_EQ(corner.Y, 56);
}

TEST_F(NavigationCubePick, AClickFindsTheNearestFaceOrTheRingSegment) {
    struct Case {
        const char* Name;
        int ShownSide;  // the view turned by a click on this part first (0: not turned)
        TPoint At;
        int Expected;
    };
    // Seen from the top, the point (1.5, 1.3, -1.5) of the front left ring segment lies 1.5
    // units left of and below the centre after the half turn: 22.5 pixels each way.
    const Case cases[] = {
        {"front", 0, {359, 41}, kCubeFront},
        {"back", kCubeBack, {359, 41}, kCubeBack},
        {"top", kCubeTop, {359, 41}, kCubeTop},
        {"ring", kCubeTop, {336, 64}, kDiskFrontLeft},
    };
    for (const Case& c : cases) {
        clicked.clear();
        Matrix view = IdentityMatrix;
        if (c.ShownSide) view = CubeTurn(c.ShownSide, {0, 1, 0}, {0, 0, 1})->Rotation.value();
        Draw(view);
        ASSERT_TRUE(overlay->FangMouseOver(c.At.X, c.At.Y)) << c.Name;
        EXPECT_TRUE(overlay->FangHandled()) << c.Name;
        EXPECT_EQ(clicked, std::vector<int>{c.Expected}) << c.Name;
        EXPECT_EQ(overlay->CubeDocument().FangControl().SelectedConstr().size(), 1u) << c.Name;
    }
    // Beside the symbol nothing is picked and nothing is reported.
    clicked.clear();
    EXPECT_FALSE(overlay->FangMouseOver(200, 150));
    EXPECT_FALSE(overlay->FangHandled());
    EXPECT_TRUE(clicked.empty());
}

TEST_F(NavigationCubePick, AClickTurnsThenZoomsAndSetsTheLimitedAngle) {
    std::vector<std::string> calls;
    overlay->Enable(true, 10, true, 1.0, 1.0);
    overlay->OnRotateToFront = [&] { calls.push_back("front"); };
    overlay->OnZoomCubeZoom = [&] { calls.push_back("zoom"); };
    overlay->CubeClicked(kCubeTop);
    EXPECT_EQ(calls, (std::vector<std::string>{"front", "zoom"}));
    EXPECT_DOUBLE_EQ(doc.ZoomControl().RotateNewCurrentAngle1, 10 - 90);
    // A part without a turn only zooms.
    calls.clear();
    overlay->CubeClicked(99);
    EXPECT_EQ(calls, std::vector<std::string>{"zoom"});
    EXPECT_DOUBLE_EQ(doc.ZoomControl().RotateNewCurrentAngle1, 10 - 90);
}

TEST(NavigationCube, AnOverlayWithAxesOnlyNeitherDrawsNorPicksTheCube) {
    TCAD_Document doc;
    doc.New(true);
    TAdditionalGraphics overlay(doc);
    overlay.Enable(false, 0, true, 1.0, 1.0);
    int clicks = 0;
    overlay.OnClick = [&](int) { ++clicks; };
    const auto drawn = [&] {
        return DrawnCalls([&](TRenderContextInfo& rci) { doc.DoAfterRender(rci, true, true); });
    };
    const std::size_t axes = drawn();
    EXPECT_GT(axes, 20u) << "the axes are drawn";
    EXPECT_EQ(overlay.CubeViewport()[2], 0);
    EXPECT_FALSE(overlay.FangMouseOver(359, 41));
    EXPECT_FALSE(overlay.FangHandled());
    EXPECT_EQ(clicks, 0);
    // Shown, the cube is drawn too.
    overlay.Enable(true, 0, true, 1.0, 1.0);
    EXPECT_GT(drawn(), 2 * axes) << "the cube and ring are drawn too";
    EXPECT_EQ(overlay.CubeViewport()[2], 400);
}

}  // namespace
}  // namespace pzw::testing
