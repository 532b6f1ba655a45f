// The CAD view without a window: limits and their fitting scales, the camera and its view
// memory, the window mapping, navigation, the scroll bars, the button strip, the paint lock and
// the view lock, and the document's limits. Expected values are closed forms of the camera model
// (an orthogonal camera of focal length 1, bias 1 and scale s shows 100 / s units across the
// longer side of its window).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "cad/cad_synchro.h"
#include "cad/cad_view.h"
#include "cad/document.h"

namespace pzw {
namespace {

TCAD_ViewDimensions Limits(double x0, double x1, double y0, double y1, double z0 = 0, double z1 = 0) {
    TCAD_ViewDimensions d;
    d.Init(x1, y1, z1, x0, y0, z0);
    return d;
}

TEST(ViewDimensions, CubePointsRunThroughTheCornersByBits) {
    const TPointList p = Limits(0, 10, 0, 20).GetCubePoints();
    const TPoint3D expected[8] = {{0, 0, 0}, {10, 0, 0}, {0, 20, 0}, {10, 20, 0},
                                  {0, 0, 0}, {10, 0, 0}, {0, 20, 0}, {10, 20, 0}};
    ASSERT_EQ(p.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p[static_cast<std::size_t>(i)].x, expected[i].x) << i;
        EXPECT_EQ(p[static_cast<std::size_t>(i)].y, expected[i].y) << i;
        EXPECT_EQ(p[static_cast<std::size_t>(i)].z, expected[i].z) << i;
    }
    const TPointList q = Limits(-1, 1, -2, 2, -3, 3).GetCubePoints();
    EXPECT_EQ(q[7].x, 1);
    EXPECT_EQ(q[7].y, 2);
    EXPECT_EQ(q[7].z, 3);
    EXPECT_EQ(q[0].z, -3);
}

TEST(ViewDimensions, ScaleFromLimitsFitsTheExtentIntoTheWindow) {
    struct Case {
        double dx, dy;
        int w, h;
        double expected;
    };
    const Case cases[] = {
        {10, 5, 200, 100, 10},   // y governs, landscape: 100 / (5 x 2)
        {100, 10, 100, 100, 1},  // x governs, square window
        {100, 10, 200, 100, 1},  // x governs, landscape
        {10, 100, 100, 200, 1},  // y governs, portrait
        {10, 0, 200, 100, 10},   // no height: x governs
        {0, 0, 200, 100, 1},     // nothing to fit
    };
    for (const Case& c : cases) {
        const double s = Limits(0, c.dx, 0, c.dy).CalculateScaleFromLimits(c.w, c.h);
        EXPECT_DOUBLE_EQ(s, c.expected) << c.dx << " x " << c.dy << " in " << c.w << " x " << c.h;
        if (c.dx == 0 && c.dy == 0) continue;
        // What the window shows at that scale: 100 / s across the longer side, the other side in
        // proportion; both extents fit and one of them fills its side.
        const double longer = std::max(c.w, c.h);
        const double shownW = 100 / s * c.w / longer, shownH = 100 / s * c.h / longer;
        EXPECT_GE(shownW + 1e-9, c.dx);
        EXPECT_GE(shownH + 1e-9, c.dy);
        EXPECT_TRUE(std::abs(shownW - c.dx) < 1e-9 || std::abs(shownH - c.dy) < 1e-9);
    }
}

TEST(ViewDimensions, PerspectiveScaleComesFromThePixelExtent) {
    // A mapping that puts drawing units on pixels 1:1 (y downwards).
    const coord_convert identity = [](const TPoint3D& p, pMatrix) {
        return TPoint{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(-p.y)};
    };
    // 50 x 20 pixels in a 200 x 100 window: min(4, 5) x 0.95.
    EXPECT_DOUBLE_EQ(Limits(0, 50, 0, 20).CalculateScaleFromLimitsPerspective(200, 100, identity, nullptr),
                     0.95 * 4);
    EXPECT_DOUBLE_EQ(Limits(0, 0, 0, 0).CalculateScaleFromLimitsPerspective(200, 100, identity, nullptr), 1);
}

TEST(Camera, InitializeLooksDownFromAThousandOrthogonally) {
    TCADCamera c;
    c.Initialize();
    EXPECT_EQ(c.CameraStyle, csOrthogonal);
    EXPECT_EQ(c.Position, (TVector4{0, 0, 1000, 1}));
    EXPECT_EQ(c.Direction, (TVector4{0, 0, -1, 0}));
    EXPECT_EQ(c.Up, (TVector4{0, 1, 0, 0}));
    EXPECT_EQ(c.DepthOfView, 2000);
    EXPECT_EQ(c.FocalLength, 1);
    EXPECT_EQ(c.CameraZDistance, 1000);
    EXPECT_EQ(c.Centermode, cmMiddleExtents);
}

TEST(Camera, ResetWithLimitsSetsDepthAndHeight) {
    TCADCamera c;
    c.Initialize();
    c.Position = {5, 6, 700, 1};
    c.ReSetCameraWithLimits(Limits(0, 1, 0, 1, -20, 30), true);
    EXPECT_EQ(c.Position, (TVector4{5, 6, 700, 1}));
    EXPECT_FLOAT_EQ(c.DepthOfView, 700 - 30 + 150);
    c.ReSetCameraWithLimits(Limits(0, 1, 0, 1, -20, 30), false);
    EXPECT_FLOAT_EQ(c.DepthOfView, 150 + 1000);
    EXPECT_EQ(c.Position, (TVector4{5, 6, 1030, 1}));
}

TEST(Camera, CentresOnTheLimitsOrOnTheEventsPoint) {
    TCADCamera c;
    c.Initialize();
    c.Centermode = cmPoint;  // without an event: the middle
    c.CenterCameraWithLimits(Limits(0, 10, 20, 40, 0, 5));
    EXPECT_EQ(c.Position, (TVector4{5, 30, 1005, 1}));
    EXPECT_FLOAT_EQ(c.DepthOfView, 5 + 100 + 1000);
    c.OnGetCenterPoint = [] { return TPoint3D{-3, 4, 99}; };
    c.CenterCameraWithLimits(Limits(0, 10, 20, 40, 0, 5));
    EXPECT_EQ(c.Position, (TVector4{-3, 4, 1005, 1}));
}

TEST(ViewMemory, KeepsTheNewestHundredViews) {
    TCADCamera c;
    TGLQMTBaseRootClass root;
    for (int i = 1; i <= 101; ++i) {
        c.SceneScale = static_cast<float>(i);
        c.AddViewMemoryItem(root);
    }
    ASSERT_EQ(c.Viewmemory().Count(), 100);
    EXPECT_EQ(c.Viewmemory().Get(0).Scenescale, 2);
    EXPECT_EQ(c.Viewmemory().Get(99).Scenescale, 101);
    EXPECT_EQ(c.Viewmemory().Pop()->Scenescale, 101);
    EXPECT_EQ(c.Viewmemory().Count(), 99);
}

// A view of 200 x 100 pixels without bars and buttons whose limits come from the test.
struct View : ::testing::Test {
    TCAD_View view;
    TCAD_ViewDimensions limits = Limits(0, 100, 0, 50);
    TGLRecorder gl;
    int invalidated = 0;
    void SetUp() override {
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.Resize(200, 100);
        view.UpdateLimit = [this](bool, TCAD_ViewDimensions& l) { l.Assign(limits); };
        view.OnInvalidate = [this] { ++invalidated; };
    }
    void Frame() { view.Render(gl); }
};

TEST_F(View, ZoomAllFitsWithTheMargin) {
    ASSERT_EQ(view.ViewerWidth(), 200);
    ASSERT_EQ(view.ViewerHeight(), 100);
    view.Zoom_Alles();
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.SceneScale, 0.95f);
    EXPECT_EQ(view.ClientAreaCamera.FocalLength, 1);
    EXPECT_EQ(view.ClientAreaCamera.Position, (TVector4{50, 25, 1000, 1}));
    // The 100 units across now take 0.95 of the 200 pixels, centred.
    Frame();
    const TPoint a = view.CAD_to_Screen({0, 0, 0}, nullptr), b = view.CAD_to_Screen({100, 50, 0}, nullptr);
    EXPECT_EQ(a.X, 5);
    EXPECT_EQ(b.X, 195);
    // y up from the bottom: 50 -/+ 47.5 (the scale is kept in single precision).
    const TViewProjection p = view.Projection();
    EXPECT_NEAR(p.WorldToWindow({0, 0, 0}).y, 2.5, 1e-5);
    EXPECT_NEAR(p.WorldToWindow({100, 50, 0}).y, 97.5, 1e-5);
    EXPECT_NEAR(a.Y, 100 - 2.5, 0.5);
    EXPECT_NEAR(b.Y, 100 - 97.5, 0.5);
}

TEST_F(View, WindowMappingFollowsTheCameraModel) {
    EXPECT_EQ(view.CAD_to_Screen({10, 5, 0}, nullptr).X, 0) << "no frame rendered yet";
    EXPECT_EQ(view.CAD_to_Screen({10, 5, 0}, nullptr).Y, 0);
    Frame();
    // Scale 1 at (0, 0): 100 units over 200 pixels, 2 pixels per unit from the middle.
    const TPoint p = view.CAD_to_Screen({10, 5, 0}, nullptr);
    EXPECT_EQ(p.X, 120);
    EXPECT_EQ(p.Y, 40);
    const TPoint3D back = view.Screen_to_CAD3D(TPoint{120, 40}, nullptr);
    EXPECT_NEAR(back.x, 10, 1e-9);
    EXPECT_NEAR(back.y, 5, 1e-9);
    const TPoint3D onPlane = view.Screen_to_CAD3D(TPoint{120, 60}, TPoint3D{0, 0, 7}, TPoint3D{0, 0, 1});
    EXPECT_NEAR(onPlane.x, 10, 1e-5);
    EXPECT_NEAR(onPlane.y, 5, 1e-5);
    EXPECT_NEAR(onPlane.z, 7, 1e-5);
}

TEST_F(View, PanMovesTheDrawingWithTheMouse) {
    Frame();
    view.SetViewStatus(vsPan);
    int moves = 0;
    view.OnMouseMove = [&](int, int, int) { ++moves; };
    view.Mouse_Move(0, 100, 50);  // the start point
    view.Mouse_Move(0, 120, 40);  // 20 pixels right, 10 up: 10 and 5 units
    EXPECT_EQ(moves, 0);
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.Position[0], -10);
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.Position[1], -5);
    view.ForceMouseMoveEvent = true;
    view.Mouse_Move(0, 140, 40);
    EXPECT_EQ(moves, 1);
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.Position[0], -20);
    view.SetViewStatus(vsNothing);
    view.ForceMouseMoveEvent = false;
    view.Mouse_Move(0, 0, 0);
    EXPECT_EQ(moves, 2);
}

TEST_F(View, ZoomStepsAndThePreviousView) {
    const float before = view.ClientAreaCamera.SceneScale;
    view.Zoom_Groesser();
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.SceneScale, before * 1.25f);
    view.Zoom_Kleiner();
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.SceneScale, before);
    EXPECT_EQ(view.ClientAreaCamera.Viewmemory().Count(), 2);

    view.ClientAreaCamera.Viewmemory().Clear();
    view.ClientAreaCamera.SceneScale = 3;
    view.Zoom(2);  // stores scale 3
    view.Zoom_Vorher();
    EXPECT_EQ(view.ClientAreaCamera.SceneScale, 6) << "one stored view: nothing happens";
    view.Zoom(2);  // stores 6
    view.Zoom(2);  // stores 12
    ASSERT_EQ(view.ClientAreaCamera.Viewmemory().Count(), 3);
    view.Zoom_Vorher();
    EXPECT_EQ(view.ClientAreaCamera.SceneScale, 12);
    EXPECT_EQ(view.ClientAreaCamera.Viewmemory().Count(), 2);
}

TEST_F(View, StandardViewsTurnTheRootObject) {
    int zoomAll = 0;
    view.OnButtonClick[vbZoomAlles] = [&] { ++zoomAll; };
    view.Ansicht(vdTop);
    EXPECT_EQ(zoomAll, 1);
    const Matrix top = view.GetCurrentOCS();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(top.val[i][j], IdentityMatrix.val[i][j]);
    view.Ansicht(vdFront);
    EXPECT_EQ(zoomAll, 2);
    // Pitch 90 about x: the drawing's y axis now points along z of the view.
    const TPoint3D y = TransformPointAffine({0, 1, 0}, view.GetCurrentOCS());
    EXPECT_NEAR(y.x, 0, 1e-6);
    EXPECT_NEAR(std::abs(y.z), 1, 1e-6);
    view.Reset_Matrix();
    const Matrix reset = view.CurrentOCS();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(reset.val[i][j], IdentityMatrix.val[i][j]);
    const Matrix before = view.GetCurrentOCS();
    view.RotateAxis(rotO, 45);
    EXPECT_EQ(view.GetCurrentOCS().val[0][0], before.val[0][0]);
    EXPECT_EQ(view.GetCurrentOCS().val[1][1], before.val[1][1]);
}

TEST_F(View, ScrollingMovesTheCameraByTheShareOfTheExtent) {
    const TVector4 start = view.ClientAreaCamera.Position;
    view.ScrollBars_Scroll(sbHorizontal, scTrack, 600);
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.Position[0], start[0] + 0.1f * 100);
    view.ScrollBars_Scroll(sbVertical, scTrack, 600);
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.Position[1], start[1] - 0.1f * 50);
    EXPECT_TRUE(view.Scrollbarlocked());
    view.ScrollBars_Scroll(sbVertical, scEndScroll, 600);
    EXPECT_FALSE(view.Scrollbarlocked());
}

TEST_F(View, ScrollBarsShowOnlyForADrawingReachingTheWindowsEdges) {
    view.SetScrollsVisible(true);
    view.Resize(216, 116, 16);
    Frame();
    limits = Limits(-10, 10, -10, 10);  // 40 x 40 pixels round the middle
    view.ReSet_ScrollParams();
    EXPECT_FALSE(view.Layout().HorzBarVisible);
    EXPECT_FALSE(view.Layout().VertBarVisible);
    limits = Limits(-100, 100, -10, 10);  // 400 pixels wide
    view.ReSet_ScrollParams();
    EXPECT_TRUE(view.Layout().HorzBarVisible);
    EXPECT_FALSE(view.Layout().VertBarVisible);
    // The window's middle at the drawing's middle: position 1000 - 1000 x 200/400.
    EXPECT_EQ(view.Layout().HorzBarPos, 500);
}

TEST_F(View, ButtonStripLaysOutTheVisibleButtons) {
    view.SetVisibleZoomButtons(29);
    const TCADViewLayout& l = view.Layout();
    const int expectedLeft[] = {0, -1, 15, 30, 45, -1, -1, -1, -1};
    for (int i = 0; i < kViewButtonCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        EXPECT_EQ(l.ButtonVisible[k], expectedLeft[i] >= 0) << ViewButtons()[k].Name;
        if (expectedLeft[i] >= 0) {
            EXPECT_EQ(l.ButtonLeft[k], expectedLeft[i]) << ViewButtons()[k].Name;
        }
    }
    EXPECT_EQ(l.HorzBarLeft, 95);
    EXPECT_EQ(view.VisibleZoomButtons(), 29);
    view.SetVisibleZoomButtons(0);
    EXPECT_FALSE(view.Layout().BottomHolderVisible);
    view.SetScrollsVisible(true);
    view.SetVisibleZoomButtons(0);
    EXPECT_TRUE(view.Layout().BottomHolderVisible);
}

TEST_F(View, ButtonsStoreTheViewBeforeTheirEvents) {
    int cancels = 0, pans = 0;
    view.OnCancelZoom = [&] { ++cancels; };
    view.OnButtonClick[vbPan] = [&] { ++pans; };
    view.ButtonClick(vbPan);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(pans, 1);
    EXPECT_EQ(view.ClientAreaCamera.Viewmemory().Count(), 1);
    view.ButtonClick(vbZoomVorher);  // no handler: nothing
    EXPECT_EQ(view.ClientAreaCamera.Viewmemory().Count(), 1);
}

TEST_F(View, NestedUpdatesRepaintOnceAtTheEnd) {
    view.BeginUpdate();
    view.BeginUpdate();
    view.EndUpdate();
    EXPECT_EQ(invalidated, 0);
    view.EndUpdate();
    EXPECT_EQ(invalidated, 1);
}

TEST_F(View, TryLockRefusesAnyHolder) {
    view.Lock();
    EXPECT_FALSE(view.TryLock());
    view.UnLock();
    EXPECT_TRUE(view.TryLock());
    view.UnLock();
}

struct DocumentView : ::testing::Test {
    TCAD_Document doc;
    void SetUp() override {
        doc.Initialize();
        doc.New(true);
        doc.CADView()->Resize(200, 100);
    }
};

TEST_F(DocumentView, EmptyDrawingHasTheDefaultLimits) {
    TCAD_ViewDimensions l;
    doc.UpdateTLimit(false, l);
    EXPECT_EQ(l.X().Min(), -200);
    EXPECT_EQ(l.Z().Max(), 200);
}

TEST_F(DocumentView, LimitsAreTheVisibleExtentsInTheViewsFrame) {
    doc.CurrentConstruction->Entities()->AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {100, 50, 0});
    TCAD_ViewDimensions l;
    doc.UpdateTLimit(false, l);
    EXPECT_EQ(l.X().Max(), 100);
    EXPECT_EQ(l.Y().Max(), 50);
    doc.CADView()->RotateAxis(rotZ, 90);  // a quarter turn about z: y becomes -x or x
    doc.UpdateTLimit(true, l);
    EXPECT_NEAR(static_cast<double>(l.X().Extent()), 50, 1e-4);
    EXPECT_NEAR(static_cast<double>(l.Y().Extent()), 100, 1e-4);
    doc.CurrentConstruction->SetVisible(false);
    doc.UpdateTLimit(false, l);
    EXPECT_EQ(l.X().Max(), 200) << "invisible constructions do not count";
}

TEST_F(DocumentView, NewForgetsTheViewsHistory) {
    doc.CADView()->Zoom(2);
    doc.New(true);
    EXPECT_EQ(doc.CADView()->ClientAreaCamera.Viewmemory().Count(), 0);
    EXPECT_EQ(doc.CADView()->ViewStatus(), vsNothing);
}

TEST_F(View, PerspectiveFitLeavesTheMarginTwice) {
    Frame();
    view.ClientAreaCamera.CameraStyle = csPerspective;
    view.Zoom_Alles();
    EXPECT_EQ(view.ClientAreaCamera.FocalLength, 100);
    // The x extent governs (100 x 50 in 200 x 100): it takes 0.95 x 0.95 of the width.
    const TPoint a = view.CAD_to_Screen({0, 0, 0}, nullptr), b = view.CAD_to_Screen({100, 50, 0}, nullptr);
    EXPECT_NEAR(b.X - a.X, 0.95 * 0.95 * 200, 2);
    EXPECT_NEAR((a.X + b.X) / 2.0, 100, 1);
}

// A picture draws a single frame: its perspective camera is fitted twice before it, the second
// fit from where the first left it, mapping the corners as after a frame. The fit is the one of
// a view that drew a frame between the two fits, and the drawing takes 0.95 x 0.95 of the width.
TEST_F(View, APerspectiveFitMappedBeforeTheFirstFrameIsTheFitAfterAFrame) {
    TCAD_View drawn;
    drawn.SetScrollsVisible(false);
    drawn.SetVisibleZoomButtons(0);
    drawn.Resize(200, 100);
    drawn.UpdateLimit = view.UpdateLimit;
    for (TCAD_View* v : {&view, &drawn}) {
        v->ClientAreaCamera.CameraStyle = csPerspective;
        v->Zoom_Alles();
    }
    drawn.Render(gl);
    view.MapBeforeTheFirstFrame();
    EXPECT_TRUE(view.HasRenderingContext());
    for (TCAD_View* v : {&view, &drawn}) v->Zoom_Alles();
    EXPECT_EQ(view.ClientAreaCamera.SceneScale, drawn.ClientAreaCamera.SceneScale);
    EXPECT_EQ(view.ClientAreaCamera.Position, drawn.ClientAreaCamera.Position);
    EXPECT_EQ(view.ClientAreaCamera.FocalLength, drawn.ClientAreaCamera.FocalLength);
    const TPoint a = view.CAD_to_Screen({0, 0, 0}, nullptr), b = view.CAD_to_Screen({100, 50, 0}, nullptr);
    EXPECT_NEAR(b.X - a.X, 0.95 * 0.95 * 200, 2);
    EXPECT_NEAR((a.X + b.X) / 2.0, 100, 1);
}

TEST(CadSynchro, MessagesKeepTheirNumbersAndStopDrawingIsOnlyASignal) {
    const unsigned abort = CadWindowMessage("VX_ABORTFANG");
    EXPECT_EQ(CadWindowMessage("VX_STEP") + 1, abort) << "registered in their order";
    EXPECT_EQ(RegisterWindowMessage("VX_ABORTFANG"), abort);
    EXPECT_NE(CadWindowMessage(kStopDrawingMessageName), abort);
    EXPECT_FALSE(StopDrawingSignalled());
    TCAD_View view;
    EXPECT_FALSE(view.HandleMessage(abort));
    EXPECT_FALSE(StopDrawingSignalled());
    EXPECT_TRUE(view.HandleMessage(CadWindowMessage(kStopDrawingMessageName)));
    EXPECT_TRUE(StopDrawingSignalled());
    ResetStopDrawing();
}

TEST_F(DocumentView, MouseEventsReachTheDocumentsHooks) {
    std::vector<std::string> calls;
    doc.OnMouseDown = [&](TViewMouseButton, int, int x, int y) {
        calls.push_back("down " + std::to_string(x + y));
    };
    doc.OnMouseMoving = [&](int, int x, int y) { calls.push_back("move " + std::to_string(x + y)); };
    doc.OnMouseUp = [&](TViewMouseButton, int, int x, int y) {
        calls.push_back("up " + std::to_string(x + y));
    };
    doc.CADView()->Mouse_Down(mbLeft, 0, 1, 2);
    doc.CADView()->Mouse_Move(0, 3, 4);
    doc.CADView()->Mouse_Up(mbLeft, 0, 5, 6);
    EXPECT_EQ(calls, (std::vector<std::string>{"down 3", "move 7", "up 11"}));
}

}  // namespace
}  // namespace pzw
