/*
 * Checks NURBS evaluation, adaptive subdivision into points and cubic interpolation through fit
 * points. Most tests build a curve with the Curve helper and compare it with a closed form or a
 * hand calculation. Interpolation works in two steps: InterpolateCubicControlPoints fills in the
 * inner control points of a list whose ends the caller has set, and the result is then evaluated
 * as an ordinary curve. Basis functions are half-open, so evaluation exactly at the last knot
 * gives the zero point; tests of the curve end therefore stop just before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "geometry/dense_matrix.h"
#include "geometry/geometry_test_util.h"
#include "geometry/nurbs.h"

namespace pzw {
namespace {

using test::Near3;

// The order is the degree plus one, so 4 means cubic. A curve of n control points needs n + order
// knots, which this helper does not check.
TNurbs Curve(int aOrder, const TPointList4D& aControlPoints, const TDoubleArray& aKnots) {
    TNurbs curve;
    curve.SetOrdnung(aOrder);
    curve.ControlPoints().GetFromPointList(aControlPoints);
    curve.Knots().GetFromDoubleArray(aKnots);
    return curve;
}

// With fourfold knots at both ends the curve is a single cubic Bezier segment; 4 points and order
// 4 need 8 knots.
const TPointList4D kBezierPoints{{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 2, 0, 1}, {4, 0, 0, 1}};
const TDoubleArray kBezierKnots{0, 0, 0, 0, 1, 1, 1, 1};

TEST(Nurbs, ListsReplaceInsideAndAppendOutside) {
    TNurbsKnotList knots;
    knots.SetNKP(0, 1);
    // Index 5 lies outside the one-element list, so the value is appended at index 1 and no gap is
    // filled.
    knots.SetNKP(5, 2);
    knots.SetNKP(0, 3);
    EXPECT_EQ(knots.Count(), 2);
    EXPECT_EQ(knots.GetNKP(0), 3);
    EXPECT_THROW((void)knots.GetNKP(2), std::out_of_range);
    TNurbsControlList points;
    points.GetFromPointList(TPointList{{1, 2, 3}, {4, 5, 6}}, TDoubleArray{0.5, 2});
    EXPECT_EQ(points.GetNCP(1).w, 2);
    EXPECT_EQ(points.GetNCP(1).y, 5);
    // A negative index is also outside and appends.
    points.SetNCP(-1, TPoint4D{7, 8, 9, 1});
    EXPECT_EQ(points.Count(), 3);
}

// Points worked by de Casteljau and by the Cox-de Boor recursion on paper.
TEST(Nurbs, CurvePointsOfKnownCurves) {
    const TNurbs bezier = Curve(4, kBezierPoints, kBezierKnots);
    // The Bezier weights at 0.5 are 1/8, 3/8, 3/8, 1/8, giving x = (3 + 9 + 4) / 8 = 2 and y = (6
    // + 6) / 8 = 1.5.
    EXPECT_TRUE(Near3(bezier.CurvePoint(0.5), TPoint3D{2, 1.5, 0}, 1e-15));
    EXPECT_TRUE(Near3(bezier.CurvePoint(0), TPoint3D{0, 0, 0}, 0));
    // At the last knot every half-open basis function vanishes.
    EXPECT_TRUE(Near3(bezier.CurvePoint(1), TPoint3D{0, 0, 0}, 0));

    const TNurbs six =
        Curve(4, {{0, 0, 0, 1}, {1, 2, 0, 1}, {3, 3, 0, 1}, {5, 1, 0, 1}, {7, 2, 0, 1}, {8, 0, 0, 1}},
              {0, 0, 0, 0, 1, 3, 6, 6, 6, 6});
    // In the first knot span the first four control points act, with weights 1/8, 49/72, 3/16 and
    // 1/144.
    EXPECT_TRUE(Near3(six.CurvePoint(0.5), TPoint3D{23.0 / 18, 139.0 / 72, 0}, 1e-14));
}

TEST(Nurbs, WeightsAreRational) {
    TPointList4D doubled = kBezierPoints;
    // A common factor in the weights cancels in the quotient. This holds because x, y and z are
    // stored without being multiplied by w.
    for (TPoint4D& p : doubled) p.w *= 2;
    const TNurbs plain = Curve(4, kBezierPoints, kBezierKnots);
    const TNurbs scaled = Curve(4, doubled, kBezierKnots);
    for (double t : {0.1, 0.25, 0.5, 0.9})
        EXPECT_TRUE(Near3(plain.CurvePoint(t), scaled.CurvePoint(t), 1e-14));

    TPointList4D heavy = kBezierPoints;
    // A larger weight on one point draws the curve towards it.
    heavy[1].w = 5;
    const TNurbs pulled = Curve(4, heavy, kBezierKnots);
    const TPoint3D toward{1, 2, 0};
    EXPECT_LT(pulled.CurvePoint(0.3).Distance(toward), plain.CurvePoint(0.3).Distance(toward));
}

// The rational quadratic with weights 1, sqrt(2)/2, 1 is an exact quarter of the unit circle.
TEST(Nurbs, QuarterCircleLiesOnTheCircle) {
    const double w = std::sqrt(2.0) / 2;
    const TNurbs exact = Curve(3, {{1, 0, 0, 1}, {1, 1, 0, w}, {0, 1, 0, 1}}, {0, 0, 0, 1, 1, 1});
    const TPointList points = exact.NurbSpline(0.001);
    // Makes sure the loops below have real subdivision to examine.
    ASSERT_GT(points.size(), 4U);
    for (const TPoint3D& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-14);
    EXPECT_TRUE(Near3(points.front(), TPoint3D{1, 0, 0}, 0));
    // The midpoint of the parameter range is the point at 45 degrees.
    EXPECT_TRUE(Near3(exact.CurvePoint(0.5), TPoint3D{w, w, 0}, 1e-15));
    // Chords stay within the tolerance of the arc: sagitta 1 - cos(half angle) <= 0.001.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const double chord = points[i].Distance(points[i - 1]);
        // On the unit circle a chord is 2 sin(half angle), so the root is the cosine of the half
        // angle.
        EXPECT_LE(1 - std::sqrt(1 - chord * chord / 4), 0.001);
    }
}

TEST(Nurbs, RefinementEndsToleranceBeforeTheLastKnot) {
    const TNurbs bezier = Curve(4, kBezierPoints, kBezierKnots);
    const TPointList points = bezier.NurbSpline(0.001);
    EXPECT_TRUE(Near3(points.front(), TPoint3D{0, 0, 0}, 0));
    // Subdivision covers 0 to 1 - 0.001, because the last knot itself would yield the zero point.
    EXPECT_TRUE(Near3(points.back(), bezier.CurvePoint(0.999), 0));
    // x = 3t(1-t)^2 + 9t^2(1-t) + 4t^3 and y = 6t(1-t) at t = 0.4995, the first midpoint.
    const double t = 0.4995;
    const TPoint3D firstMidpoint{3 * t * (1 - t) * (1 - t) + 9 * t * t * (1 - t) + 4 * t * t * t,
                                 6 * t * (1 - t), 0};
    // The middle index holds the first midpoint as long as both halves are split about equally.
    EXPECT_TRUE(Near3(points[points.size() / 2], firstMidpoint, 1e-12));

    const TNurbs line = Curve(4, {{0, 0, 0, 1}, {1, 1, 0, 1}, {2, 2, 0, 1}, {3, 3, 0, 1}}, kBezierKnots);
    // The control points are collinear, so the chord already fits and just the two ends remain.
    EXPECT_EQ(line.NurbSpline(0.001).size(), 2U);
    EXPECT_TRUE(Curve(4, kBezierPoints, {}).NurbSpline(0.001).empty());
}

TEST(Nurbs, TooFewKnotsRaiseTheListError) {
    TPoint3DList list;
    // Four control points of degree 3 need 8 knots and 6 are given. The list's range error must
    // reach the caller.
    EXPECT_THROW(CalcNurbsSplinePoints({}, kBezierPoints, {0, 0, 0, 0, 1, 1}, 3, 0.001, list),
                 std::out_of_range);
}

// One Bezier segment through the two fit points: y = x (3 - x) for the control points below.
TEST(Nurbs, TwoFitPointsMakeOneBezierSegment) {
    // These control points give x = 3t and y = 9t(1 - t), which is x(3 - x).
    const TPointList4D control{{0, 0, 0, 1}, {1, 3, 0, 1}, {2, 3, 0, 1}, {3, 0, 0, 1}};
    TPoint3DList list;
    list.Add(TPoint3D{-1, -1, -1});
    CalcNurbsSplinePoints({{0, 0, 0}, {3, 0, 0}}, control, kBezierKnots, 3, 0.001, list);
    ASSERT_GT(list.Count(), 5);
    // Points are appended, so what the caller already had in the list stays in front.
    EXPECT_TRUE(Near3(list[0], TPoint3D{-1, -1, -1}, 0));
    EXPECT_TRUE(Near3(list[1], TPoint3D{0, 0, 0}, 0));
    // Unlike NurbSpline, this ends exactly on the second fit point.
    EXPECT_TRUE(Near3(list.Last(), TPoint3D{3, 0, 0}, 0));
    for (int i = 1; i < list.Count(); ++i) EXPECT_NEAR(list[i].y, list[i].x * (3 - list[i].x), 1e-12);

    TPoint3DList still;
    const TPointList4D same(4, TPoint4D{2, 2, 2, 1});
    CalcNurbsSplinePoints({{2, 2, 2}, {2, 2, 2}}, same, kBezierKnots, 3, 0.001, still);
    // Coinciding points leave nothing to subdivide, and the two ends are still reported.
    EXPECT_EQ(still.Count(), 2);
}

TEST(Nurbs, InterpolationOfThreeFitPoints) {
    // Three fit points need five control points. The ends are supplied by the caller; the nines
    // are placeholders that must be overwritten.
    TPointList4D control{{0, 0, 0, 1}, {9, 9, 9, 7}, {9, 9, 9, 7}, {9, 9, 9, 7}, {2, 0, 0, 1}};
    const TPointList4D& result = InterpolateCubicControlPoints(
        control, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, {0, 0, 0, 0, 1, 2, 2, 2, 2}, ZeroPoint3D, ZeroPoint3D);
    EXPECT_EQ(&result, &control);
    // Zero tangents put the second and fourth control points on the ends. At knot 1 the weights
    // are 1/4, 1/2, 1/4, so the middle one solves (2, 0) / 4 + C / 2 = (1, 1), giving (1, 2).
    const TPointList expected{{0, 0, 0}, {0, 0, 0}, {1, 2, 0}, {2, 0, 0}, {2, 0, 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Near3(TPoint3D{control[i].x, control[i].y, control[i].z}, expected[i], 1e-15)) << i;
    }
    // Positions are replaced but the weight is left as it was.
    EXPECT_EQ(control[2].w, 7);
}

// A straight line x = t is its own C2 interpolant: its control points lie at the Greville
// abscissae (u(i+1) + u(i+2) + u(i+3)) / 3 of the knot vector.
TEST(Nurbs, InterpolationReproducesALine) {
    const TPointList fit{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
    const TDoubleArray knots{0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4};
    TPointList4D control(7, TPoint4D{0, 0, 0, 1});
    control.back().x = 4;
    // The end tangent points back into the curve: the last but one control point is 4 - 1/3 =
    // 11/3.
    InterpolateCubicControlPoints(control, fit, knots, TPoint3D{1, 0, 0}, TPoint3D{-1, 0, 0});
    const double greville[] = {0, 1.0 / 3, 1, 2, 3, 11.0 / 3, 4};
    for (std::size_t i = 0; i < control.size(); ++i) {
        EXPECT_NEAR(control[i].x, greville[i], 1e-14) << i;
        EXPECT_EQ(control[i].y, 0);
    }
}

// Whatever the end tangents, the curve passes through every fit point at its knot.
TEST(Nurbs, InterpolationPassesThroughTheFitPoints) {
    const TPointList fit{{0, 0, 0}, {2, 3, 1}, {5, 3, -1}, {6, 0, 0}, {9, -2, 2}, {10, 1, 0}};
    // The spans are uneven on purpose: 1, 1.5, 1.5, 1 and 4. Fit point j belongs to knot j + 3,
    // after the repeated start knots.
    const TDoubleArray knots{0, 0, 0, 0, 1, 2.5, 4, 5, 9, 9, 9, 9};
    TPointList4D control(8, TPoint4D{0, 0, 0, 1});
    control.front() = fit.front().ToPoint4d(1);
    control.back() = fit.back().ToPoint4d(1);
    InterpolateCubicControlPoints(control, fit, knots, TPoint3D{1, 2, 0}, TPoint3D{0, -1, 3});
    const TNurbs curve = Curve(4, control, knots);
    // The last fit point is left out here, since its knot is the end of the range; it is
    // approached from just below instead.
    for (std::size_t j = 0; j + 1 < fit.size(); ++j)
        EXPECT_TRUE(Near3(curve.CurvePoint(knots[j + 3]), fit[j], 1e-12)) << j;
    EXPECT_TRUE(Near3(curve.CurvePoint(9 - 1e-12), fit.back(), 1e-9));
    // The start tangent: C(1) = F(0) + D(0) / 3 x StartTangent.
    EXPECT_TRUE(
        Near3(TPoint3D{control[1].x, control[1].y, control[1].z}, TPoint3D{1.0 / 3, 2.0 / 3, 0}, 1e-15));
}

TEST(Nurbs, TooFewControlPointsForTheFitPointsRaise) {
    const TPointList fit{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
    TPointList4D few(3, TPoint4D{0, 0, 0, 1});
    // Four fit points need six control points. With three the access runs past the list and must
    // throw.
    EXPECT_THROW(
        InterpolateCubicControlPoints(few, fit, {0, 0, 0, 0, 1, 2, 3, 3, 3, 3}, ZeroPoint3D, ZeroPoint3D),
        std::out_of_range);
}

}  // namespace
}  // namespace pzw
