// The document's mouse controllers without a window: picking and snapping, window selection,
// zoom steps, and the pan and rotate state machine. The drawing is seen through the pick
// fixture's mapping (10 pixels per unit, origin at pixel (100, 300), y downwards).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <memory>
#include <utility>
#include <vector>

#include "cad/choose.h"
#include "cad/fang_control.h"
#include "cad/text.h"
#include "cad/zoom_control.h"
#include "pick_fixture.h"

namespace pzw::test {
namespace {

struct ControllerTest : ::testing::Test {
    TCAD_Document doc;
    TUniversalCADList* groups = nullptr;
    void SetUp() override {
        doc.New(true);
        doc.ScreenMapping = ToWindow;
        groups = doc.Floors.Get(0).ChildList();
    }
    TUniversalCADObject& Group(const std::string& aName) { return groups->NewGroup(aName); }
    // A construction in the group holding one line from a to b.
    TUniversalCADObject& Construction(TUniversalCADObject& aGroup, const std::string& aName, TPoint3D a,
                                      TPoint3D b) {
        TUniversalCADObject& c = aGroup.ChildList()->NewConstruction(aName);
        c.Entities()->AddLine(1, 1.0, 0, {0, 0, 1}, 0, a, b);
        return c;
    }
    TCAD_Fang& Fang() { return doc.FangControl(); }
    std::vector<int>& Selected() { return doc.SelectedConstructions; }
    // A click through the pick controller at the window point.
    void Pick(int x, int y, bool aDeleteOld) {
        Fang().SearchForConstr_FromCAD(aDeleteOld, ToWindow, IdentityMatrix, TPoint{x, y});
    }
};

TEST_F(ControllerTest, WithSnapModeZeroNoSearchStartsAndNoMarkerIsDrawn) {
    TUniversalCADObject& g = Group("G");
    Construction(g, "L", {0, 0, 0}, {10, 0, 0});
    int timerStarts = 0;
    Fang().OnFangTimer = [&](bool running) { timerStarts += running ? 1 : 0; };
    doc.Globals.OSMode = 0;
    Fang().FangMouseMove(101, 300);
    EXPECT_EQ(timerStarts, 0);
    Fang().FangTimerTimer();
    EXPECT_FALSE(Fang().PunktGefangen());
    TGLRecorder gl;
    Fang().RenderFangPoint(gl);
    EXPECT_TRUE(gl.Calls.empty());

    // With the end-point mode the move restarts the delay and the timer snaps to (0, 0).
    doc.Globals.OSMode = kSnapEndPoint;
    Fang().FangMouseMove(102, 301);
    EXPECT_EQ(timerStarts, 1);
    EXPECT_TRUE(Fang().FangTimerEnabled());
    Fang().FangTimerTimer();
    EXPECT_FALSE(Fang().FangTimerEnabled());
    ASSERT_TRUE(Fang().PunktGefangen());
    ExpectPoint(Fang().FangPunkt(), 0, 0, 0);
    EXPECT_EQ(Fang().FangTag(), kSnapEndPoint);
}

TEST_F(ControllerTest, MarkersFollowTheirSnapFlag) {
    const std::vector<std::pair<int, std::vector<TPoint>>> firstStrips = {
        {kSnapEndPoint, {{-5, 5}, {5, 5}, {5, -5}, {-5, -5}, {-5, 5}}},
        {kSnapMidPoint, {{0, 5}, {-5, -5}, {5, -5}, {0, 5}}},
        {kSnapQuadrant, {{-5, 0}, {0, 5}, {5, 0}, {0, -5}, {-5, 0}}},
        {kSnapIntersection, {{-5, 5}, {5, -5}}},
        {kSnapPerpendicular, {{-5, 5}, {-5, -5}, {5, -5}}},
        {3, {{-5, 5}, {5, 5}, {5, -5}, {-5, -5}, {-5, 5}}},
    };
    for (const auto& [flag, strip] : firstStrips) {
        const auto marker = FangMarker(flag);
        ASSERT_FALSE(marker.empty()) << flag;
        ASSERT_EQ(marker[0].size(), strip.size()) << flag;
        for (std::size_t i = 0; i < strip.size(); ++i) {
            EXPECT_EQ(marker[0][i].X, strip[i].X) << flag;
            EXPECT_EQ(marker[0][i].Y, strip[i].Y) << flag;
        }
    }
    // The centre's octagon of radius 5 is closed; the node adds the two diagonals.
    const auto centre = FangMarker(kSnapCenter);
    ASSERT_EQ(centre[0].size(), 9u);
    EXPECT_EQ(centre[0][2].X, 0);
    EXPECT_EQ(centre[0][2].Y, 5);
    EXPECT_EQ(FangMarker(kSnapNode).size(), 3u);
}

TEST_F(ControllerTest, APickWithoutDeletingTheOldSelectionToggles) {
    TUniversalCADObject& g = Group("G");
    const int a = Construction(g, "A", {0, 0, 0}, {10, 0, 0}).ID();
    const int b = Construction(g, "B", {0, 5, 0}, {10, 5, 0}).ID();
    int events = 0;
    Fang().OnConstructionsSelected = [&] { ++events; };
    Pick(150, 300, true);
    EXPECT_EQ(Selected(), std::vector<int>{a});
    Pick(150, 250, false);
    EXPECT_EQ(Selected(), (std::vector<int>{b, a}));
    Pick(150, 300, false);
    EXPECT_EQ(Selected(), std::vector<int>{b});
    Pick(150, 250, false);
    EXPECT_TRUE(Selected().empty());
    // Every pick fires the selection event (the search counts as a database search).
    EXPECT_EQ(events, 4);
}

TEST_F(ControllerTest, ThePriorityGroupKeepsItsLastListedConstruction) {
    TUniversalCADObject& g = Group("G");
    TUniversalCADObject& h = Group("H");
    Construction(g, "G1", {0, 0, 0}, {10, 0, 0});
    const int g2 = Construction(g, "G2", {5, -5, 0}, {5, 5, 0}).ID();
    Construction(h, "H1", {0, -5, 0}, {10, 5, 0});
    Fang().SelectionPrioryList = {g.ID()};
    const std::vector<int>* answer = nullptr;
    answer = Fang().SearchForConstr_FromCAD(true, ToWindow, IdentityMatrix, TPoint{150, 300});
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(Selected(), std::vector<int>{g2});
    // A priority group that has nothing under the cursor answers null.
    Fang().SelectionPrioryList = {12345};
    EXPECT_EQ(Fang().SearchForConstr_FromCAD(true, ToWindow, IdentityMatrix, TPoint{150, 300}), nullptr);
    EXPECT_EQ(Selected().size(), 3u);
}

TEST_F(ControllerTest, SearchByIdZeroSelectsEveryConstruction) {
    TUniversalCADObject& g = Group("G");
    Construction(g, "A", {0, 0, 0}, {10, 0, 0});
    int constructions = 0;
    doc.Floors.ForEachNode(
        [&](const TUniversalCADObject& n) { constructions += n.TypID() == kTypConstruction; });
    EXPECT_TRUE(Fang().SearchForConstr_FromID(0, true, true, false));
    EXPECT_EQ(static_cast<int>(Selected().size()), constructions);
    // A construction by its ID becomes current with its group and floor.
    const int a = g.ChildList()->Get(1).ID();
    EXPECT_TRUE(Fang().SearchForConstr_FromID(a, true, true, false));
    EXPECT_EQ(Selected(), std::vector<int>{a});
    EXPECT_EQ(doc.CurrentGroup, &g);
    // A floor without groups beeps and answers false.
    TUniversalCADObject& empty = doc.Floors.NewItem(-999, kTypFloor, "Empty");
    int beeps = 0;
    Fang().OnBeep = [&] { ++beeps; };
    EXPECT_FALSE(Fang().SearchForConstr_FromID(empty.ID(), true, true, false));
    EXPECT_EQ(beeps, 1);
}

TEST_F(ControllerTest, AWindowFromRightToLeftChoosesACrossingLine) {
    TUniversalCADObject& g = Group("G");
    TUniversalCADObject& c = Construction(g, "A", {0, 0, 0}, {10, 0, 0});
    TCAD_Entity* line = c.Entities()->GetItem(0);
    TCAD_Choose& choose = doc.ChooseControl();
    // The window from x 120 to 180 and y 280 to 320 holds only the middle of the line.
    auto window = [&](TPoint3D first, TPoint3D second) {
        choose.ChooseFenster_Start();
        bool handled = false;
        doc.DoCADViewMouseDown(mbLeft, 0, int(first.x), int(first.y));
        EXPECT_EQ(choose.ChooseStatus(), csWindow_TO);
        choose.HandleMouseDown(mbLeft, 0, int(second.x), int(second.y), handled);
        EXPECT_TRUE(handled);
        EXPECT_EQ(choose.ChooseStatus(), csNothing);
    };
    window({180, 280, 0}, {120, 320, 0});
    ASSERT_EQ(choose.ChooseSelection().Count(), 1);
    EXPECT_EQ(choose.ChooseSelection().GetItem(0), line);
    EXPECT_TRUE(line->Choosed());
    window({120, 280, 0}, {180, 320, 0});
    EXPECT_EQ(choose.ChooseSelection().Count(), 0);
    EXPECT_FALSE(line->Choosed());
    // Left to right around the whole line chooses it; a second corner on the same x ends the
    // window without a search.
    window({90, 280, 0}, {210, 320, 0});
    EXPECT_EQ(choose.ChooseSelection().Count(), 1);
    window({90, 280, 0}, {90, 330, 0});
    EXPECT_EQ(choose.ChooseSelection().Count(), 1);
}

TEST_F(ControllerTest, TheChooseListIgnoresIndicesOutsideIt) {
    TUniversalCADObject& g = Group("G");
    TCAD_Entity* line = Construction(g, "A", {0, 0, 0}, {10, 0, 0}).Entities()->GetItem(0);
    TCAD_ChooseList list;
    list.Add(line);
    list.Delete(-1);
    list.Delete(1);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_TRUE(line->Choosed());
    list.Remove(line);
    EXPECT_FALSE(line->Choosed());
}

TEST_F(ControllerTest, StickyRotationSuppressesTheStateEventOnLeaving) {
    TCAD_Zoom& zoom = doc.ZoomControl();
    std::vector<std::pair<int, int>> events;
    zoom.MouseInteraction().OnCurrentStateChanged = [&](auto from, auto to) {
        events.emplace_back(from, to);
    };
    zoom.RotateNew_Activate(true);
    zoom.RotateNew_Stop();
    using MI = TMouseInteraction;
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{MI::csNone, MI::csRotateXandY}}));
    EXPECT_EQ(zoom.MouseInteraction().CurrentState(), MI::csNone);
    events.clear();
    zoom.RotateNew_Deactivate();
    zoom.RotateNew_Activate(false);
    zoom.RotateNew_Stop();
    EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{MI::csNone, MI::csRotateXandY},
                                                        {MI::csRotateXandY, MI::csNone}}));
}

TEST_F(ControllerTest, BindingsAndCursorStates) {
    TMouseInteraction& mi = doc.ZoomControl().MouseInteraction();
    using MI = TMouseInteraction;
    mi.EnablePanAndRotate();
    mi.DisableRotate();
    EXPECT_EQ(mi.UpdateCursors, MI::Bit(MI::csPan));
    EXPECT_EQ(mi.BindActions, MI::kBaPan);
    // A button bound to panning starts panning with the mouse; releasing it ends it.
    TCAD_Zoom& zoom = doc.ZoomControl();
    mi.EnablePan(mbLeft);
    bool handled = false;
    zoom.HandleMouseDown(mbLeft, 0, 10, 10, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(zoom.ZoomStatus(), zsPanNew);
    EXPECT_EQ(mi.CurrentState(), MI::csPan);
    zoom.HandleMouseUp(mbLeft, 0, 20, 20);
    EXPECT_EQ(zoom.ZoomStatus(), zsNothing);
    EXPECT_EQ(mi.CurrentState(), MI::csNone);
}

TEST_F(ControllerTest, OneAxisRotationTakesYForADiagonalDragAndLimitedRotationStopsAtItsLimit) {
    TCAD_Zoom& zoom = doc.ZoomControl();
    zoom.SetRotateNewMode(rmXorY);
    zoom.RotateNew_Start(0, 0);
    zoom.RotateNew(5, 5);
    EXPECT_EQ(zoom.RotateNewDirection(), TCAD_Zoom::rdY);
    zoom.RotateNew_Stop();

    zoom.MouseInteraction().EnableRotateXZ(0, 90, -90, 90, 1.0, mbRight);
    zoom.RotateNew_Start(0, 0);
    zoom.RotateNew(0, -100);  // 0.6 * 100 = 60 degrees up
    EXPECT_DOUBLE_EQ(zoom.RotateNewCurrentAngle1, 60);
    zoom.RotateNew(0, -200);  // another 60 wanted, 30 left
    EXPECT_DOUBLE_EQ(zoom.RotateNewCurrentAngle1, 90);
    zoom.RotateNew(0, -300);
    EXPECT_DOUBLE_EQ(zoom.RotateNewCurrentAngle1, 90);
}

TEST_F(ControllerTest, ZoomingInAndOutRestoresTheScaleAndStoresTwoViews) {
    doc.Initialize();
    doc.New(true);
    TCAD_View& view = *doc.CADView();
    view.Resize(400, 300);
    const float scale = view.ClientAreaCamera.SceneScale;
    const int stored = view.ClientAreaCamera.Viewmemory().Count();
    doc.ZoomControl().Zoom_Groesser();
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.SceneScale, scale * 1.25f);
    doc.ZoomControl().Zoom_Kleiner();
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.SceneScale, scale);
    EXPECT_EQ(view.ClientAreaCamera.Viewmemory().Count(), stored + 2);
    // The previous view is the zoomed-in one.
    doc.ZoomControl().Zoom_Vorher();
    EXPECT_FLOAT_EQ(view.ClientAreaCamera.SceneScale, scale * 1.25f);
}

TEST_F(ControllerTest, TheZoomWindowSavesAndRestoresThePickOptions) {
    Fang().SetSearchType(ftObject);
    doc.ZoomControl().ZoomFenster_Start();
    EXPECT_EQ(Fang().SearchType(), ftNone);
    EXPECT_EQ(doc.ZoomControl().ZoomStatus(), zsWindow_FROM);
    doc.ZoomControl().Zoom_Cancel();
    EXPECT_EQ(Fang().SearchType(), ftObject);
    // Restoring again with an empty stack changes nothing.
    Fang().SetSearchType(ftEntities);
    doc.RestoreFangOptions();
    EXPECT_EQ(Fang().SearchType(), ftEntities);
}

// Moving the selection with the mouse through a view of 200 x 100 pixels at scale 1: two pixels
// per unit about the middle, y upwards, so that the drawing point (x, y) lies at the window
// point (100 + 2x, 50 - 2y). The line from (0, 0) to (20, 10) carries a text behind it.
struct MovingTest : ControllerTest {
    TGLRecorder gl;
    TLine_* line = nullptr;
    TText_* text = nullptr;
    TUniversalCADObject* construction = nullptr;
    int started = 0, moving = 0, stopped = 0;
    void SetUp() override {
        ControllerTest::SetUp();
        doc.ScreenMapping = nullptr;
        doc.Initialize();
        doc.New(true);
        TCAD_View& view = *doc.CADView();
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.Resize(200, 100);
        view.Render(gl);
        groups = doc.Floors.Get(0).ChildList();
        TUniversalCADObject& g = Group("G");
        construction = &g.ChildList()->NewConstruction("L");
        line = construction->Entities()->AddLine(1, 1.0, 0, {0, 0, 1}, 0, {0, 0, 0}, {20, 10, 0});
        text = construction->Entities()->AddText(0, 1, 0, {0, 0, 1}, 0, 0, {5, 5, 0}, {}, "A", "Standard",
                                                 2.5, 1, 0, 0, 0, 0);
        ASSERT_NE(text, nullptr);
        Fang().SetSearchType(ftObject);
        Fang().SelectionPrioryList = {g.ID()};
        doc.DrawingLimitsMin = {-20, -20, -20};
        doc.DrawingLimitsMax = {20, 20, 20};
        TCAD_Moving& m = Fang().Moving();
        m.OnMovingStarted = [this] { ++started; };
        m.OnMoving = [this] { ++moving; };
        m.OnMovingStopped = [this] { ++stopped; };
    }
    TCAD_View& View() { return *doc.CADView(); }
    // The window pixel of the drawing point.
    std::pair<int, int> At(const TPoint3D& aPoint) {
        const TPoint p = View().CAD_to_Screen(aPoint, nullptr);
        return {p.X, p.Y};
    }
    // The move works in the drawing's x and y alone.
    static void ExpectPlanePoint(const TPoint3D& p, double x, double y) {
        EXPECT_NEAR(p.x, x, 1e-9);
        EXPECT_NEAR(p.y, y, 1e-9);
    }
    void ExpectLineFrom(double x, double y) {
        EXPECT_NEAR(line->FP1.x, x, 1e-9);
        EXPECT_NEAR(line->FP1.y, y, 1e-9);
        EXPECT_NEAR(line->FP2.x, x + 20, 1e-9);
        EXPECT_NEAR(line->FP2.y, y + 10, 1e-9);
    }
};

TEST_F(MovingTest, WithoutVisibleMovingAPickMovesNothing) {
    View().Mouse_Down(mbLeft, 0, 120, 40);
    ASSERT_EQ(Selected(), std::vector<int>{construction->ID()});
    EXPECT_EQ(Fang().Moving().MoveStatus(), msNone);
    View().Mouse_Move(0, 130, 40);
    View().Mouse_Up(mbLeft, 0, 130, 40);
    ExpectLineFrom(0, 0);
    EXPECT_TRUE(text->Visibility());
    EXPECT_EQ(started + moving + stopped, 0);
}

TEST_F(MovingTest, AConstructionThatCannotMoveStaysWhereItIs) {
    Fang().Moving().VisibleMoving = true;
    construction->SetCanMove(false);
    View().Mouse_Down(mbLeft, 0, 120, 40);
    EXPECT_EQ(Fang().Moving().MoveStatus(), msNone);
    View().Mouse_Move(0, 130, 40);
    ExpectLineFrom(0, 0);
    EXPECT_EQ(started, 0);
}

TEST_F(MovingTest, ThePickFollowsTheMouseInRasterStepsWithinTheDrawingLimits) {
    TCAD_Moving& m = Fang().Moving();
    m.VisibleMoving = true;
    // Picked at (10, 5): the move starts there, the text behind the line is hidden.
    View().Mouse_Down(mbLeft, 0, 120, 40);
    ASSERT_EQ(m.MoveStatus(), msMoving);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(text->Visibility());
    EXPECT_TRUE(line->Visibility());
    ExpectPlanePoint(m.OldPoint(), 10, 5);
    // To (13, 5): three steps of the raster 1.
    View().Mouse_Move(0, 126, 40);
    ExpectLineFrom(3, 0);
    EXPECT_DOUBLE_EQ(m.HorzDiff(), 3);
    // Half a unit further is less than one raster step: nothing moves.
    View().Mouse_Move(0, 127, 40);
    ExpectLineFrom(3, 0);
    // To (30, 5): the start x 10 + 3 + 17 lies beyond the limit 20, so the line stays.
    View().Mouse_Move(0, 160, 40);
    ExpectLineFrom(3, 0);
    EXPECT_DOUBLE_EQ(m.HorzDiff(), 3);
    ExpectPlanePoint(m.OldPoint(), 13, 5);
    // Horizontal moves only: to (15, 10) the line takes the two units in x, the reached point
    // both.
    m.MoveStyle = msHorz;
    View().Mouse_Move(0, 130, 30);
    ExpectLineFrom(5, 0);
    EXPECT_DOUBLE_EQ(m.HorzDiff(), 5);
    EXPECT_DOUBLE_EQ(m.VertDiff(), 0);
    ExpectPlanePoint(m.OldPoint(), 15, 10);
    EXPECT_EQ(moving, 4);
    // The release ends the move; later moves change nothing.
    View().Mouse_Up(mbLeft, 0, 130, 30);
    EXPECT_EQ(m.MoveStatus(), msNone);
    EXPECT_EQ(stopped, 1);
    View().Mouse_Move(0, 140, 30);
    ExpectLineFrom(5, 0);
    EXPECT_EQ(moving, 4);
}

}  // namespace
}  // namespace pzw::test

namespace pzw::test {
namespace {

// Panning to constructions: the box of the construction (0, 0)..(20, 10), 40 x 20 pixels, fits
// into the view of 200 x 100, so its middle (10, 5), at the window point (120, 40), is panned to
// the middle of the view (100, 50). A box wider than the view is zoomed to instead, and only
// where zooming to a detail is allowed.
TEST_F(MovingTest, PanToConstructionsBringsTheirMiddleToTheMiddleOfTheView) {
    ASSERT_EQ(At({10, 5, 0}), (std::pair{120, 40}));
    doc.ZoomControl().Pan_ToConstructions({construction->ID()});
    const auto middle = At({10, 5, 0});
    EXPECT_EQ(middle, (std::pair{100, 50}));

    TUniversalCADObject& wide = Construction(Group("W"), "Wide", {-100, 0, 0}, {100, 0, 0});
    const float scale = View().ClientAreaCamera.SceneScale;
    doc.ZoomControl().Pan_ToConstructions({wide.ID()});
    EXPECT_EQ(View().ClientAreaCamera.SceneScale, scale);
    EXPECT_EQ(At({10, 5, 0}), middle);
    doc.ZoomControl().ZoomDetailAvailable = true;
    doc.ZoomControl().Pan_ToConstructions({wide.ID()});
    EXPECT_NE(View().ClientAreaCamera.SceneScale, scale);
}

// The arcball's rotate tool as the user drives it: the rotate button, a click, a drag, a click.
// The view of 200 x 100 pixels makes the arcball's radii 100 and 50. A drag from the middle by
// half a radius lifts the mouse point onto the sphere at (0.5, 0, sqrt(0.75)): the arc from the
// sphere's front point is 30 degrees, and the arcball turns by twice it, 60 degrees, about the
// window's axis at right angles to the drag, the front following the mouse. A drawing point 5
// units in front of the origin (2 pixels a unit) then lies 10 sin 60 = 8.66 pixels off the middle
// towards the drag, one 5 units behind it as far the other way.
TEST_F(MovingTest, TheArcballRotateToolTurnsTheViewByTwiceTheArcOfTheDrag) {
    struct TCase {
        int ToX, ToY;
        int FrontX, FrontY, BackX, BackY;
    };
    const TCase cases[] = {{150, 50, 109, 50, 91, 50}, {100, 25, 100, 41, 100, 59}};
    for (const TCase& c : cases) {
        View().Reset_Matrix();
        TCAD_Zoom& zoom = doc.ZoomControl();
        zoom.ArcballRotateTool = true;
        Fang().SetSearchType(ftObject);
        // Which drawing direction faces the viewer (the smaller depth).
        const auto depth = [&](const TPoint3D& p) {
            return View().Projection().WorldToWindow(TransformPointAffine(p, View().GetCurrentOCS())).z;
        };
        const double z = depth({0, 0, 5}) < depth({0, 0, -5}) ? 5 : -5;
        ASSERT_EQ(At({0, 0, z}), (std::pair{100, 50}));

        View().ButtonClick(vbRotate);
        EXPECT_EQ(zoom.ZoomStatus(), zsRotate_FROM);
        EXPECT_EQ(Fang().SearchType(), ftNone);
        View().Mouse_Down(mbLeft, kShiftLeft, 100, 50);
        View().Mouse_Up(mbLeft, 0, 100, 50);
        EXPECT_EQ(zoom.ZoomStatus(), zsRotate_TO);
        View().Mouse_Move(0, (100 + c.ToX) / 2, (50 + c.ToY) / 2);
        View().Mouse_Move(0, c.ToX, c.ToY);
        EXPECT_EQ(At({0, 0, z}), (std::pair{c.FrontX, c.FrontY})) << c.ToX << "," << c.ToY;
        EXPECT_EQ(At({0, 0, -z}), (std::pair{c.BackX, c.BackY})) << c.ToX << "," << c.ToY;
        View().Mouse_Down(mbLeft, kShiftLeft, c.ToX, c.ToY);
        EXPECT_EQ(zoom.ZoomStatus(), zsNothing);
        EXPECT_FALSE(View().ButtonDown(vbRotate));
        EXPECT_FALSE(View().ClientAreaCamera.Arcball.Dragging());
        EXPECT_EQ(Fang().SearchType(), ftObject);
        // Moving on after the tool ended turns nothing.
        View().Mouse_Move(0, 10, 10);
        EXPECT_EQ(At({0, 0, z}), (std::pair{c.FrontX, c.FrontY}));
    }
}

// The vertices of each primitive a frame drew, by its mode, in order.
std::vector<std::pair<int, std::vector<std::vector<double>>>> Primitives(const TGLRecorder& aGL) {
    std::vector<std::pair<int, std::vector<std::vector<double>>>> primitives;
    bool open = false;
    for (const TGLCall& call : aGL.Calls) {
        if (call.Name == "Begin") {
            primitives.push_back({static_cast<int>(call.Args[0]), {}});
            open = true;
        } else if (call.Name == "End") {
            open = false;
        } else if (open && call.Name == "Vertex3d") {
            primitives.back().second.push_back(call.Args);
        }
    }
    return primitives;
}

// While the arcball's rotate tool drags, the view draws the arcball over the drawing: the unit
// circle of 64 points, the two sphere points of the drag and the great-circle arc of 17 points
// between them. A drag from the middle of the 200 x 100 view to (150, 50) goes from the sphere's
// front point (0, 0, 1) to (0.5, 0, sqrt(0.75)). Before the drag and after the tool has ended,
// nothing of it is drawn.
TEST_F(MovingTest, TheArcballIsDrawnWhileItsDragRuns) {
    TCAD_Zoom& zoom = doc.ZoomControl();
    zoom.ArcballRotateTool = true;
    const auto loops = [&] {
        gl.Reset();
        View().Render(gl);
        int count = 0;
        for (const auto& [mode, vertices] : Primitives(gl)) count += mode == GL_LINE_LOOP;
        return count;
    };
    View().ButtonClick(vbRotate);
    EXPECT_EQ(loops(), 0);
    View().Mouse_Down(mbLeft, kShiftLeft, 100, 50);
    View().Mouse_Up(mbLeft, 0, 100, 50);
    View().Mouse_Move(0, 150, 50);
    ASSERT_TRUE(View().ClientAreaCamera.Arcball.Dragging());
    gl.Reset();
    View().Render(gl);
    const auto primitives = Primitives(gl);
    const auto circle = std::find_if(primitives.begin(), primitives.end(),
                                     [](const auto& p) { return p.first == GL_LINE_LOOP; });
    ASSERT_NE(circle, primitives.end());
    ASSERT_EQ(circle->second.size(), 64u);
    for (std::size_t i = 0; i < 64; ++i) {
        const double a = 2 * M_PI * static_cast<double>(i) / 64;
        EXPECT_NEAR(circle->second[i][0], std::cos(a), 1e-9) << i;
        EXPECT_NEAR(circle->second[i][1], std::sin(a), 1e-9) << i;
    }
    ASSERT_LT(circle + 2, primitives.end());
    const auto& points = (circle + 1)->second;
    const auto& arc = (circle + 2)->second;
    EXPECT_EQ((circle + 1)->first, GL_POINTS);
    EXPECT_EQ((circle + 2)->first, GL_LINE_STRIP);
    const std::vector<double> from{0, 0, 1}, to{0.5, 0, std::sqrt(0.75)};
    ASSERT_EQ(points.size(), 2u);
    ASSERT_EQ(arc.size(), 17u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(points[0][k], from[k], 1e-6) << k;
        EXPECT_NEAR(points[1][k], to[k], 1e-6) << k;
        EXPECT_NEAR(arc.front()[k], from[k], 1e-6) << k;
        EXPECT_NEAR(arc.back()[k], to[k], 1e-5) << k;
        // Halfway along the 30 degrees of arc: (sin 15, 0, cos 15).
        EXPECT_NEAR(arc[8][k], (std::vector<double>{std::sin(M_PI / 12), 0, std::cos(M_PI / 12)})[k], 1e-5);
    }
    // The arcball is drawn over the drawing, whatever lies in front.
    const auto disables = gl.ArgsOf("Disable");
    EXPECT_NE(std::find(disables.begin(), disables.end(), std::vector<double>{double(GL_DEPTH_TEST)}),
              disables.end());
    View().Mouse_Down(mbLeft, kShiftLeft, 150, 50);
    EXPECT_EQ(zoom.ZoomStatus(), zsNothing);
    EXPECT_EQ(loops(), 0);
}

// Making a tree position current repaints the view.
TEST_F(MovingTest, SettingTheCurrentPositionRepaintsTheView) {
    int repaints = 0;
    View().OnInvalidate = [&] { ++repaints; };
    doc.SetCurPosition(0, 1, 0);
    EXPECT_EQ(repaints, 1);
}

// While the mouse rotates the view the camera shows the drawing's axes: three lines from the
// origin, 50 pixels long on the screen, so 25 units at 2 pixels a unit, red x, green y, blue z.
TEST_F(MovingTest, TheCameraShowsTheDrawingsAxesWhileTheMouseRotates) {
    doc.ZoomControl().MouseInteraction().EnableRotate(rmXandY, mbRight);
    const auto frame = [&] {
        gl.Reset();
        View().Render(gl);
        return gl.ArgsOf("Vertex3d");
    };
    const auto plain = frame();
    View().Mouse_Down(mbRight, kShiftRight, 100, 50);
    ASSERT_TRUE(View().CameraShowAxes);
    const auto rotating = frame();
    ASSERT_EQ(rotating.size(), plain.size() + 6);
    const std::vector<std::vector<double>> axes{{0, 0, 0},  {25, 0, 0}, {0, 0, 0},
                                                {0, 25, 0}, {0, 0, 0},  {0, 0, 25}};
    EXPECT_EQ(std::vector<std::vector<double>>(rotating.end() - 6, rotating.end()), axes);
    const auto colours = gl.ArgsOf("Color4f");
    ASSERT_GE(colours.size(), 3u);
    EXPECT_EQ(std::vector<std::vector<double>>(colours.end() - 3, colours.end()),
              (std::vector<std::vector<double>>{{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}}));
    View().Mouse_Up(mbRight, 0, 100, 50);
    EXPECT_FALSE(View().CameraShowAxes);
    const auto after = frame();
    EXPECT_TRUE(after.size() < 6 || std::vector<std::vector<double>>(after.end() - 6, after.end()) != axes);
}

}  // namespace
}  // namespace pzw::test
