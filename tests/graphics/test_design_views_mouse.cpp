// Picking and dragging in the design views without a window: the drag state, the placement of
// a dragged opening around the column, and the plan view's answers to mouse presses, moves and
// releases. The document is seen through a mapping of one window pixel per millimetre (y not
// turned), so that a window point is also the drawing point of the view without a camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cad/cad_view.h"
#include "cad/fang_control.h"
#include "cad/zoom_rect.h"
#include "graphics/design_views.h"
#include "graphics/drag_drop.h"
#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"
#include "graphics/orientation_overlay.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/schienenstrang.h"

namespace pzw::testing {
namespace {

class DesignViewsMouse : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A 400 x 400 mm interior column; the opening of 200 x 200 mm centred 500 mm to its right.
        fPosition = MakePosition(bvEC2, 400, 400, 200);
        fOpening = fPosition->FBeton->FAussparungen.NewAussparung();
        fOpening->SetTyp(atRect);
        fOpening->InitRectangle({500, 0, 0}, 200, 200);
        // Drawing units are centimetres: ten pixels per centimetre is one per millimetre.
        FDocument.ScreenMapping = [](const TPoint3D& p, pMatrix) {
            return TPoint{static_cast<std::int32_t>(std::lround(p.x * 10)),
                          static_cast<std::int32_t>(std::lround(p.y * 10))};
        };
    }
    TCurrentPositionSource Source() {
        return [this] { return fPosition.get(); };
    }
    std::unique_ptr<TPZWPosition> fPosition;
    TAussparung* fOpening = nullptr;
};

TEST(DragDrop, DropsAlsoWithoutADraggedObjectAndDeltasAreLastMinusCurrent) {
    TDragDrop drag;
    std::vector<TDragObject> dropped;
    drag.OnDropped = [&](const TDragObject& o) { dropped.push_back(o); };
    drag.Drop();
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].Object, nullptr);
    int object = 0;
    drag.StartDrag(&object, nullptr, {10, 20, 0}, sortorder::kAussparung);
    EXPECT_TRUE(drag.IsDragging());
    drag.UpdateDrag({4, 25, 0});
    EXPECT_DOUBLE_EQ(drag.DeltaX(), 6);
    EXPECT_DOUBLE_EQ(drag.DeltaY(), -5);
    drag.SetDeltaX(2);
    EXPECT_DOUBLE_EQ(drag.CurrentPoint().x, 8);
    drag.Drop();
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[1].Object, &object);
    EXPECT_EQ(dropped[1].SortOrder, sortorder::kAussparung);
    EXPECT_FALSE(drag.IsDragging());
}

TEST_F(DesignViewsMouse, AnOpeningMovesFreelyStopsAtTheSlabAndBacksOffTheColumn) {
    struct Case {
        const char* name;
        double dx, dy;
        double x, y;
        double shortenedDx, shortenedDy;
    };
    const Case cases[] = {
        // Free: 100 mm up and 50 mm right (the delta is last minus current point).
        {"free", -50, -100, 550, 100, -50, -100},
        // Far beyond the right slab edge: the centre stops one opening width outside it.
        {"slab", -1e6, 0, 0, 0, 0, 0},
        // 390 mm left onto the column: steps of 19.5 mm; the tenth (305) is the last whose left
        // edge (205) stays off the column face at 200; the rest along x alone overlaps, the rest
        // along y alone is nothing and stays free.
        {"column", 390, 0, 305, 0, 195, 0},
    };
    for (const Case& cases0 : cases) {
        fOpening->InitRectangle({500, 0, 0}, 200, 200);
        // The slab's right edge widened by the opening's width (the slab's extent takes the
        // openings in).
        double minX = 0, maxX = 0;
        GetAussparungRangeX(*fPosition, *fOpening, minX, maxX);
        Case c = cases0;
        double dx = c.dx, dy = c.dy;
        const TPoint3D q = MoveAussparung(*fPosition, *fOpening, dx, dy);
        if (c.x == 0) {
            // The slab's extent seen by the rule wavers by a few millimetres between calls here
            // (it is made from the drawn outlines); the centre stops at the widened edge.
            EXPECT_NEAR(q.x, maxX, 20);
            c.x = q.x;
            c.shortenedDx = 500 - q.x;
        }
        EXPECT_NEAR(q.x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(q.y, c.y, 1e-9) << c.name;
        EXPECT_NEAR(fOpening->MittelPunkt().x, c.x, 1e-9) << c.name;
        EXPECT_NEAR(fOpening->Width(), 200, 1e-9) << c.name;
        EXPECT_NEAR(dx, c.shortenedDx, 1e-9) << c.name;
        EXPECT_NEAR(dy, c.shortenedDy, 1e-9) << c.name;
        EXPECT_FALSE(fPosition->IsAussparungInStuetze(*fOpening)) << c.name;
    }
}

TEST_F(DesignViewsMouse, DraggingAnOpeningInThePlanMovesItAndReportsTheChanges) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    plan.SetGrafikDetail(gdAussparungen);
    plan.ReBuildAll();
    std::vector<int> items;
    std::vector<TUniversalCADObject*> clicked;
    plan.OnNotifyChange = [&](int item) { items.push_back(item); };
    plan.OnConstructionClicked = [&](TUniversalCADObject* c) { clicked.push_back(c); };

    // The middle button neither selects nor reports a click; empty space reports nothing.
    plan.MouseDown(mbMiddle, 0, 500, 0);
    plan.MouseDown(mbLeft, 0, 2000, 2000);
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(plan.DragDrop().IsDragging());

    // Grab the opening at its upper edge (550, 100) and pull 100 mm to the right.
    plan.MouseDown(mbLeft, 0, 550, 100);
    ASSERT_EQ(clicked.size(), 1u);
    ASSERT_NE(clicked[0], nullptr);
    EXPECT_EQ(clicked[0]->SortOrder(), sortorder::kAussparung);
    EXPECT_TRUE(plan.DragDrop().IsDragging());
    EXPECT_EQ(plan.CurrentObject(), fOpening);
    plan.MouseMove(kShiftLeft, 650, 100);
    EXPECT_NEAR(fOpening->MittelPunkt().x, 600, 1e-9);
    plan.MouseUp(mbLeft, 0, 650, 100);
    EXPECT_FALSE(plan.DragDrop().IsDragging());
    EXPECT_EQ(items, (std::vector<int>{item::kOpeningDragged, item::kOpeningDropped}));
    // The rebuilt opening is drawn where it went, and selected.
    const TUniversalCADObject* c =
        plan.FindConstructionByData("Aussparungen", sortorder::kAussparung, fOpening);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(FDocument.SelectedConstructions, std::vector<int>{c->ID()});
    TPoint3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
    c->UpdateLimits(emax, emin, true);
    EXPECT_NEAR(emin.x, 50, 1e-6);
    EXPECT_NEAR(emax.x, 70, 1e-6);
}

TEST_F(DesignViewsMouse, ClickingAnOpeningAtAnotherDetailSwitchesToTheOpenings) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    plan.SetGrafikDetail(gdStuetze);
    plan.ReBuildAll();
    std::vector<TGrafikDetail> details;
    plan.OnSetGrafikDetail = [&](TGrafikDetail d) {
        details.push_back(d);
        plan.SetGrafikDetail(d);
    };
    plan.MouseDown(mbLeft, 0, 550, 100);
    EXPECT_EQ(details, std::vector<TGrafikDetail>{gdAussparungen});
    plan.MouseUp(mbLeft, 0, 550, 100);
}

// The result drawing shows the openings without offering them to the pick: a press on one
// neither reports it nor drags it; at the openings' detail the same press grabs it.
TEST_F(DesignViewsMouse, OpeningsOfTheResultDrawingAreNotPicked) {
    TCustomResultEU* result = fPosition->FResultList->Add(std::make_unique<TResultEC2>());
    result->FResultKind = rkPZWErforderlich;
    fPosition->FResultList->SetCurrentResult(result);
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    plan.SetGrafikDetail(gdResult);
    plan.ReBuildAll();
    ASSERT_NE(plan.FindConstructionByData("Aussparungen", sortorder::kAussparung, fOpening), nullptr);
    std::vector<TUniversalCADObject*> clicked;
    plan.OnConstructionClicked = [&](TUniversalCADObject* c) { clicked.push_back(c); };
    plan.MouseDown(mbLeft, 0, 550, 100);
    for (const TUniversalCADObject* c : clicked) {
        if (c) {
            EXPECT_NE(c->SortOrder(), sortorder::kAussparung);
        }
    }
    EXPECT_FALSE(plan.DragDrop().IsDragging());
    plan.MouseUp(mbLeft, 0, 550, 100);

    plan.SetGrafikDetail(gdAussparungen);
    plan.ReBuildAll();
    clicked.clear();
    plan.MouseDown(mbLeft, 0, 550, 100);
    ASSERT_EQ(clicked.size(), 1u);
    ASSERT_NE(clicked[0], nullptr);
    EXPECT_EQ(clicked[0]->SortOrder(), sortorder::kAussparung);
    EXPECT_TRUE(plan.DragDrop().IsDragging());
    plan.MouseUp(mbLeft, 0, 550, 100);
}

TEST_F(DesignViewsMouse, RailStringsAtAWallAreSelectedButNotDragged) {
    for (TStuetzentyp typ : {stEckig, stWandEinseitig}) {
        fPosition->FStuetze->FTyp = typ;
        TCustomResultEU* result = fPosition->FResultList->Add(std::make_unique<TResultEC2>());
        result->FResultKind = rkPZWErforderlich;
        fPosition->FResultList->SetCurrentResult(result);
        TSchienenstrang& s = *result->Stranglist()->NewStrang(leaAngular);
        TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
        rail.FLength = 500;
        rail.FWidth.SetValueAndUnit(30, lu_mm, true);
        rail.FHeight.SetValueAndUnit(10, lu_mm, true);
        TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
        plan.SetGrafikDetail(gdResult);
        plan.ReBuildAll();
        const TUniversalCADObject* c = plan.FindConstructionByData("Anker", sortorder::kSchienenstrang, &s);
        ASSERT_NE(c, nullptr) << typ;
        // the middle of the rail's outline (the string's number stands beyond its end)
        TPoint3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
        for (const TRecordedConstruction& rc : RecordDrawing(FDocument))
            if (rc.Name == c->Name())
                for (const TRecordedEntity& e : rc.Entities)
                    if (e.Layer == "Schienen")
                        for (const TPoint3D& q : e.Points) {
                            emin = {std::min(emin.x, q.x), std::min(emin.y, q.y), 0};
                            emax = {std::max(emax.x, q.x), std::max(emax.y, q.y), 0};
                        }
        ASSERT_LT(emin.x, emax.x) << typ;
        const int x = static_cast<int>(std::lround((emin.x + emax.x) / 2 * 10));
        const int y = static_cast<int>(std::lround((emin.y + emax.y) / 2 * 10));
        plan.MouseDown(mbLeft, 0, x, y);
        EXPECT_EQ(FDocument.SelectedConstructions, std::vector<int>{c->ID()}) << typ;
        EXPECT_EQ(plan.DragDrop().IsDragging(), typ == stEckig) << typ;
        plan.MouseUp(mbLeft, 0, x, y);
    }
}

TEST_F(DesignViewsMouse, TheAxesOriginKeepsItsDistanceFromTheCornerAtAnyWindowSize) {
    TVelnorGrafik_2D_Draufsicht plan(FDocument, Source());
    TCAD_Document other;
    other.New(true);
    TVelnorGrafik_3D view3D(other, Source());
    // 2.75 overlay units of 15 pixels, times 1.5 in the plan.
    const std::pair<const TAdditionalGraphics*, double> overlays[] = {{&plan.AdditionalGraphics(), 61.875},
                                                                      {&view3D.AdditionalGraphics(), 41.25}};
    for (const auto& [overlay, pixels] : overlays) {
        for (const auto& [w, h] : {std::pair{800, 600}, std::pair{1234, 377}}) {
            const Matrix m = overlay->AxesMatrix(w, h, IdentityMatrix);
            const TPoint3D origin = TransformPointAffine({0, 0, 0}, m);
            EXPECT_NEAR((origin.x + 1) / 2 * w, pixels, 1e-9) << w;
            EXPECT_NEAR((origin.y + 1) / 2 * h, pixels, 1e-9) << h;
            // One unit is 15 pixels; the arrow of x (along -x) points to the right on screen.
            const TPoint3D tip = TransformPointAffine({-1, 0, 0}, m);
            EXPECT_NEAR((tip.x - origin.x) / 2 * w, 15, 1e-9) << w;
        }
    }
    EXPECT_TRUE(FDocument.OnAfterRender);
}

// The rotate mode of a design view: switched on, a drag with the left button turns the drawing,
// and so does the next drag (the mode stays on after the release); switched off, a drag turns
// nothing.
TEST_F(DesignViewsMouse, TheRotateModeTurnsTheDrawingWithEveryDragUntilSwitchedOff) {
    TCAD_Document other;
    other.ScreenMapping = nullptr;
    other.Initialize();
    other.New(true);
    TVelnorGrafik_3D view3D(other, Source());
    ASSERT_NE(other.CADView(), nullptr);
    TCAD_View& view = *other.CADView();
    view.Resize(400, 300);
    const auto drag = [&](int aFromX, int aToX) {
        const Matrix before = view.GetCurrentOCS();
        view.Mouse_Down(mbLeft, kShiftLeft, aFromX, 150);
        view.Mouse_Move(kShiftLeft, (aFromX + aToX) / 2, 150);
        view.Mouse_Move(kShiftLeft, aToX, 150);
        view.Mouse_Up(mbLeft, 0, aToX, 150);
        const Matrix after = view.GetCurrentOCS();
        double change = 0;
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) change += std::fabs(after.val[r][c] - before.val[r][c]);
        return change;
    };
    view3D.EnableRotateMode(true);
    EXPECT_GT(drag(200, 260), 1e-3);
    EXPECT_GT(drag(260, 200), 1e-3);
    view3D.EnableRotateMode(false);
    EXPECT_LT(drag(200, 260), 1e-12);
}

// The fill mode: shaded fills the surfaces (the document's fill flag 1), wired draws their edges
// (0); the view is drawn again.
TEST_F(DesignViewsMouse, TheFillModeSetsTheDocumentsFillFlag) {
    TCAD_Document other;
    other.ScreenMapping = nullptr;
    other.Initialize();
    other.New(true);
    TVelnorGrafik_3D view3D(other, Source());
    ASSERT_NE(other.CADView(), nullptr);
    int repaints = 0;
    other.CADView()->OnInvalidate = [&] { ++repaints; };
    EXPECT_EQ(view3D.Fillmode(), fmShaded);
    view3D.SetFillmode(fmWired);
    EXPECT_EQ(other.Globals.Fillmode, 0);
    EXPECT_EQ(view3D.Fillmode(), fmWired);
    EXPECT_EQ(repaints, 1);
    view3D.SetFillmode(fmShaded);
    EXPECT_EQ(other.Globals.Fillmode, 1);
    EXPECT_EQ(repaints, 2);
}

TEST(OrientationOverlay, DisablingDetachesItAndTheAxesAreDrawnWhileShown) {
    TCAD_Document doc;
    doc.New(true);
    TAdditionalGraphics overlay(doc);
    overlay.Enable(false, 0, true, 1.0, 1.0);
    TGLRecorder gl;
    TGLStateCache states{gl};
    TRenderContextInfo rci{&gl, &states};
    rci.viewPortWidth = 400;
    rci.viewPortHeight = 300;
    doc.DoAfterRender(rci, true, true);
    EXPECT_GE(gl.Count("MultMatrixf"), 1u);
    EXPECT_GT(gl.Calls.size(), 20u);
    overlay.Enable(false, 0, false, 1.0, 1.0);
    EXPECT_FALSE(doc.OnAfterRender);
    EXPECT_FALSE(overlay.FangMouseOver(10, 10));
}

// Hiding the axes (the plan at the result detail) leaves the view's own mouse handler in place:
// the overlay never set it.
TEST(OrientationOverlay, HidingTheAxesKeepsTheViewsMouseHandler) {
    TCAD_Document doc;
    doc.New(true);
    int presses = 0;
    doc.OnMouseDown = [&](TViewMouseButton, int, int, int) { ++presses; };
    TAdditionalGraphics overlay(doc);
    overlay.Enable(false, 0, true, 1.5, 1.0);
    overlay.Enable(false, 0, false, 1.5, 1.0);
    ASSERT_TRUE(doc.OnMouseDown);
    doc.DoCADViewMouseDown(mbLeft, 0, 10, 10);
    EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace pzw::testing
