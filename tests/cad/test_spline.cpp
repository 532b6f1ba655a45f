// The spline entity: its polyline from control points or fit points, the recomputation at every
// change, drawing, picking, snapping and moving.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "cad/document.h"
#include "cad/spline.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;

// The cubic Bezier (0, 0), (1, 2), (3, 2), (4, 0) in closed form.
TPoint3D Bezier(double t) {
    // These are the Bernstein weights with the points filled in: x = 3ts² * 1 + 3t²s * 3 + t³ * 4,
    // and y = 6ts² + 6t²s = 6ts because s + t = 1.
    const double s = 1 - t;
    return TPoint3D{3 * t * s * s + 9 * t * t * s + 4 * t * t * t, 6 * t * s, 0};
}

struct Splines : test::PickTest {
    // The factory number 19 yields a TSpline_, which FactorySplineIsEmpty verifies with a
    // dynamic_cast; the cast here relies on it.
    TSpline_& NewSpline() { return *static_cast<TSpline_*>(List().NewItem(19)); }
    TSpline_& BezierSpline() {
        TSpline_& s = NewSpline();
        s.SetDegree(3);
        // Four control points of degree 3 need 4 + 3 + 1 = 8 knots. They are set before the points
        // because a curve with too few knots raises. Four equal knots at each end make it a plain
        // Bezier curve.
        s.SetKnotValue({0, 0, 0, 0, 1, 1, 1, 1});
        s.SetControlPoints({{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 2, 0, 1}, {4, 0, 0, 1}});
        return s;
    }
    TSpline_& FitSpline(const TPointList& aFit, std::uint8_t aFlag) {
        TSpline_& s = NewSpline();
        s.SetDegree(3);
        // The flag goes in before the fit points, so the curve computed from them already knows
        // whether to close.
        s.SetSplineFlag(aFlag);
        s.SetFitPoints(aFit);
        return s;
    }
};

TEST_F(Splines, FactorySplineIsEmpty) {
    TCAD_Entity* e = List().NewItem(19);
    auto* s = dynamic_cast<TSpline_*>(e);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->SortOrder(), 23);
    EXPECT_EQ(s->LineWidth(), 1);
    EXPECT_EQ(s->ColIndex(), 0);
    EXPECT_EQ(s->Degree(), 0);
    EXPECT_EQ(s->SplineFlag(), 0);
    EXPECT_TRUE(s->SplinePoints().empty());
    Draw(*s);
    int vertices = 0, strips = 0;
    for (const TGLCall& c : gl.Calls) {
        if (c.Name == "Vertex3d") ++vertices;
        if (c.Name == "Begin" && c.Args[0] == GL_LINE_STRIP) ++strips;
    }
    // An empty spline still opens its line strip, just without vertices.
    EXPECT_EQ(strips, 1);
    EXPECT_EQ(vertices, 0);
    EXPECT_FALSE(s->IsTouchRect3D(fci, TPoint{0, 0}, TPoint{500, 500}));
    // With no point that could lie outside, the inside test holds for any window, while the touch
    // test above finds nothing.
    EXPECT_TRUE(s->IsInsideRect3D(fci, TPoint{0, 0}, TPoint{1, 1}));
    EXPECT_FALSE(s->Is_Point_Inside_Object3D(TPoint{100, 300}, fci));
    EXPECT_FALSE(s->IsIntersection(TPoint{100, 300}, 0, fci, result));
}

TEST_F(Splines, TwoControlPointsMakeNoCurve) {
    TSpline_& s = NewSpline();
    s.SetDegree(3);
    s.SetKnotValue({0, 0, 1, 1});
    s.SetControlPoints({{0, 0, 0, 1}, {1, 1, 0, 1}});
    // A curve needs at least three control points, so two give an empty polyline and no exception.
    EXPECT_TRUE(s.SplinePoints().empty());
    // Points handed in directly do not survive either: they are derived data, and these control
    // points yield none.
    s.SetSplinePoints({{1, 2, 3}, {4, 5, 6}});
    EXPECT_TRUE(s.SplinePoints().empty());
}

TEST_F(Splines, ControlPointsGiveTheRefinedCurve) {
    TSpline_& s = BezierSpline();
    const TPointList& points = s.SplinePoints();
    ASSERT_GT(points.size(), 3U);
    ExpectPoint(points.front(), 0, 0, 0);
    // Sampling of a control-point curve stops at t = 0.999, so the last point is near (4, 0) but
    // not on it.
    const TPoint3D end = Bezier(0.999);
    ExpectPoint(points.back(), end.x, end.y, end.z);
    EXPECT_NEAR(end.x, 3.997, 1e-3);
    EXPECT_NEAR(end.y, 0.006, 1e-3);
    bool hasFirstMidpoint = false;
    // 0.4995 is half of 0.999, the parameter where the first halving of the range puts a point.
    for (const TPoint3D& p : points) hasFirstMidpoint |= p.Distance(Bezier(0.4995)) < 1e-12;
    EXPECT_TRUE(hasFirstMidpoint);
    EXPECT_NEAR(Bezier(0.4995).x, 1.99775, 1e-9);
    EXPECT_NEAR(Bezier(0.4995).y, 1.4999985, 1e-9);
    // Every point lies on the curve: x determines t, y follows.
    for (const TPoint3D& p : points) {
        double lo = 0, hi = 1;
        // Bisection for t: x rises steadily from 0 to 4, so the middle replaces lo when its x is
        // too small and hi otherwise. Sixty halvings reach the limit of double precision.
        for (int i = 0; i < 60; ++i) (Bezier((lo + hi) / 2).x < p.x ? lo : hi) = (lo + hi) / 2;
        EXPECT_NEAR(Bezier(lo).y, p.y, 1e-9);
    }
}

TEST_F(Splines, OneFitPoint) {
    TSpline_& s = FitSpline({{2, 3, 4}}, 0);
    ASSERT_EQ(s.SplinePoints().size(), 2U);
    ExpectPoint(s.SplinePoints()[0], 2, 3, 4);
    ExpectPoint(s.SplinePoints()[1], 2, 3, 4);
    // A single fit point is doubled and stored that way, which gives the polyline a start and an
    // end.
    EXPECT_EQ(s.FitPoints(), (TPointList{{2, 3, 4}, {2, 3, 4}}));
    ASSERT_EQ(s.ControlPoints().size(), 4U);
    for (const TPoint4D& c : s.ControlPoints()) {
        EXPECT_EQ((TPoint3D{c.x, c.y, c.z}), (TPoint3D{2, 3, 4}));
        EXPECT_EQ(c.w, 1);
    }
    // The two fit points coincide, so there is no length to spread and all 4 + 3 + 1 knots are 0.
    EXPECT_EQ(s.KnotValue(), TDoubleArray(8, 0.0));
}

TEST_F(Splines, TwoFitPointsBecomeControlPointsAndKnots) {
    TSpline_& s = FitSpline({{0, 0, 0}, {10, 0, 0}}, 0);
    const TPointList& fit = s.FitPoints();
    ASSERT_EQ(fit.size(), 3U);
    // Two fit points are too few, so a third is inserted 0.00001 before the last one.
    ExpectPoint(fit[1], 9.99999, 0, 0);
    ExpectPoint(fit[2], 10, 0, 0);
    // The inner knot is the length of the first chord, 9.99999, and the end knots lie 1 beyond it.
    // Five control points of degree 3 need these 9 knots.
    const TDoubleArray expected{0, 0, 0, 0, 9.99999, 10.99999, 10.99999, 10.99999, 10.99999};
    ASSERT_EQ(s.KnotValue().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(s.KnotValue()[i], expected[i], 1e-12) << i;
    EXPECT_EQ(s.ControlPoints().size(), 5U);
    ExpectPoint(s.SplinePoints().front(), 0, 0, 0);
    // Unlike a curve given by control points, a fitted one reaches its last point.
    ExpectPoint(s.SplinePoints().back(), 10, 0, 0);
    for (const TPoint3D& p : s.SplinePoints()) EXPECT_NEAR(p.y, 0, 1e-12);
}

TEST_F(Splines, FlagOneClosesTheCurveAndBitZeroThePicking) {
    const TPointList fit{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}};
    TSpline_& closed = FitSpline(fit, 1);
    ExpectPoint(closed.SplinePoints().front(), 0, 0, 0);
    ExpectPoint(closed.SplinePoints().back(), 0, 0, 0);

    // 9 is 8 + 1: bit 0 is set, so picking treats the outline as closed, but the curve itself
    // closes for the value 1 and stays open here.
    TSpline_& open = FitSpline(fit, 9);
    ExpectPoint(open.SplinePoints().back(), 10, 10, 0);
    // (7, 3) lies inside the triangle the fit points span: pixel (170, 270).
    EXPECT_TRUE(open.Is_Point_Inside_Object3D(TPoint{170, 270}, fci));
    EXPECT_FALSE(open.Is_Point_Inside_Object3D(TPoint{400, 270}, fci));
    TSpline_& flagZero = FitSpline(fit, 0);
    EXPECT_FALSE(flagZero.Is_Point_Inside_Object3D(TPoint{170, 270}, fci));
    // The closing segment of the picking, from (10, 10) back to (0, 0), passes (5, 5).
    EXPECT_TRUE(open.IsTouchRect3D(fci, TPoint{148, 248}, TPoint{152, 252}));
    EXPECT_FALSE(flagZero.IsTouchRect3D(fci, TPoint{148, 248}, TPoint{152, 252}));
}

TEST_F(Splines, TangentWithinToleranceSendsNoNotification) {
    TSpline_& s = BezierSpline();
    int changes = 0;
    // Attached after the spline is built, so the setters used for building are not counted.
    s.OnDataChange = [&changes](TCAD_Entity*) { ++changes; };
    // The offsets of 5e-11 count as equal to the current zero vector and are not announced.
    s.SetP3(TPoint3D{5e-11, 0, -5e-11});
    EXPECT_EQ(changes, 0);
    s.SetP3(TPoint3D{1, 0, 0});
    EXPECT_EQ(changes, 1);
    // The degree is 3 already, so setting it again is silent.
    s.SetDegree(3);
    EXPECT_EQ(changes, 1);
}

TEST_F(Splines, MoveKeepsTheWeights) {
    TSpline_& s = NewSpline();
    s.SetDegree(3);
    s.SetKnotValue({0, 0, 0, 0, 1, 1, 1, 1});
    s.SetControlPoints({{0, 0, 0, 1}, {1, 2, 0, 3}, {3, 2, 0, 0.5}, {4, 0, 0, 1}});
    // A copy, not a reference: Move_ changes the spline's own points, which are compared with
    // these below.
    const TPointList before = s.SplinePoints();
    s.Move_(TPoint3D{1, 2, 3});
    const TPoint4D moved = s.ControlPoints()[1];
    ExpectPoint(TPoint3D{moved.x, moved.y, moved.z}, 2, 4, 3);
    // The offset is added to x, y and z and leaves the weight alone. The weights 3 and 0.5 would
    // expose a move that scaled or shifted them.
    EXPECT_EQ(moved.w, 3);
    EXPECT_EQ(s.ControlPoints()[2].w, 0.5);
    ASSERT_EQ(s.SplinePoints().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        ExpectPoint(s.SplinePoints()[i], before[i].x + 1, before[i].y + 2, before[i].z + 3);
    }
}

TEST_F(Splines, TooFewKnotsRaiseAndLeaveNoPoints) {
    TSpline_& s = BezierSpline();
    EXPECT_THROW(s.SetKnotValue({0, 0, 1}), std::out_of_range);
    // The short knot vector is kept and the points stay marked as dirty, so reading them tries the
    // computation again and raises again.
    EXPECT_NE(s.SplineOptions() & soPointsDirty, 0);
    EXPECT_THROW((void)s.SplinePoints(), std::out_of_range);
    // With eight knots in place the next read succeeds, so the spline recovers from the failure.
    s.hardSetKnotValue({0, 0, 0, 0, 1, 1, 1, 1});
    EXPECT_FALSE(s.SplinePoints().empty());
}

TEST_F(Splines, SnapsToEndAndMiddle) {
    TSpline_& s = BezierSpline();
    // The first control point (0, 0) is at pixel (100, 300).
    Snap(s, TPoint{101, 301}, kSnapEndPoint);
    EXPECT_EQ(result.Entity, &s);
    ExpectPoint(result.closest_vertex, 0, 0, 0);
    ASSERT_EQ(result.EntityList.size(), 1U);

    // A fresh result, so the end point found above cannot compete with the middle.
    TFangResult middle;
    doc.Globals.OSMode = kSnapMidPoint;
    // The middle is the point halfway through the list, which need not be half of the curve's
    // length.
    const TPoint3D m = s.SplinePoints()[s.SplinePoints().size() / 2];
    s.ClosestVertex(test::ToWindow(m, &view), fci, middle);
    EXPECT_EQ(middle.Entity, &s);
    ExpectPoint(middle.closest_vertex, m.x, m.y, m.z);

    TFangResult far;
    s.ClosestVertex(TPoint{900, 900}, fci, far);
    EXPECT_TRUE(far.EntityList.empty());
}

TEST_F(Splines, ExtentsTakeTheControlFrameWhenShown) {
    TSpline_& s = BezierSpline();
    // The bounds start reversed, so the first point replaces both.
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(s.Max_Min_Extents(eMax, eMin));
    EXPECT_NEAR(eMax.y, 1.5, 1e-5);  // the curve's top at t = 1/2, sampled at t = 0.4995
    EXPECT_NEAR(eMin.x, 0, 1e-12);

    doc.Globals.SPLFrame = 1;
    s.SetFitTolerance(1);  // any change rebuilds the extents
    TPoint3D fMax{-1e9, -1e9, -1e9}, fMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(s.Max_Min_Extents(fMax, fMin));
    // The curve tops out near 1.5, but the control points (1, 2) and (3, 2) lift the box to 2. Its
    // right edge becomes 4 instead of 3.997.
    EXPECT_NEAR(fMax.y, 2, 1e-12);
    EXPECT_NEAR(fMax.x, 4, 1e-12);
}

TEST_F(Splines, CopiesAndBuilder) {
    TSpline_& s = FitSpline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, 1);
    s.SetFitTolerance(0.5);
    const std::unique_ptr<TCAD_Entity> clone = s.Clone();
    auto* copy = dynamic_cast<TSpline_*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->SplinePoints(), s.SplinePoints());
    EXPECT_EQ(copy->FitTolerance(), 0.5);
    EXPECT_EQ(copy->SplineFlag(), 1);

    TSpline_* built =
        List().AddSpline(2, 0, 0, TPoint3D{0, 0, 1}, TPoint3D{1, 0, 0}, TPoint3D{0, 1, 0}, 8, 3);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->LineWidth(), 2);
    EXPECT_EQ(built->LineTypeScale(), 1);
    EXPECT_EQ(built->P4(), (TPoint3D{0, 1, 0}));
    EXPECT_EQ(built->Degree(), 3);
    // Assigning replaces the builder's values as well: the flag becomes the source's 1 and the
    // polyline matches the source's.
    built->AssignEntity(s);
    EXPECT_EQ(built->SplinePoints(), s.SplinePoints());
    EXPECT_EQ(built->SplineFlag(), 1);
}

TEST_F(Splines, DrawsOneStripThroughItsPoints) {
    TSpline_& s = BezierSpline();
    Draw(s);
    std::size_t vertices = 0;
    for (const TGLCall& c : gl.Calls) {
        if (c.Name == "Vertex3d") {
            // The counter doubles as the index, so the vertices must come in polyline order with
            // unrounded coordinates; the comparison after the loop catches points left out.
            const TPoint3D& p = s.SplinePoints()[vertices++];
            EXPECT_EQ(c.Args[0], p.x);
            EXPECT_EQ(c.Args[1], p.y);
        }
    }
    EXPECT_EQ(vertices, s.SplinePoints().size());
}

}  // namespace
}  // namespace pzw
