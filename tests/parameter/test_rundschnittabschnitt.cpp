/*
 * Checks a single perimeter piece, straight or curved: its length, centroid, bulge, second
 * moments, line intersections, angle handling and sort order. The two builders fill a piece
 * through its setters, and the tests compare what it then reports with closed formulas,
 * hand-picked points or a numerical integration. Angles are in degrees and run counterclockwise
 * from start to end. The tests share no pieces; the one piece of global state changed here is the
 * display unit, which the last test puts back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "parameter/model/rundschnittabschnitt.h"

namespace pzw {
namespace {

// The end points are computed from the same centre, radius and angles that are stored, so both
// descriptions of the arc agree. A setter called on the result afterwards changes one without the
// other.
TRundschnittabschnitt Arc(const TPoint3D& M, double r, double s, double e, TRundschnitttyp t = rtRegular) {
    TRundschnittabschnitt a;
    a.SetRadius(r);
    a.SetMittelPunkt(M);
    a.SetStartAngleLokal(s);
    a.SetEndAngleLokal(e);
    a.SetP1(M.NewPointPolar(r, s));
    a.SetP2(M.NewPointPolar(r, e));
    a.SetTyp(t);
    return a;
}

// The radius is left at its default, which is what makes the piece count as a line.
TRundschnittabschnitt Line(const TPoint3D& P1, const TPoint3D& P2, TRundschnitttyp t = rtRegular) {
    TRundschnittabschnitt l;
    l.SetP1(P1);
    l.SetP2(P2);
    l.SetTyp(t);
    return l;
}

TEST(Rundschnittabschnitt, NewSegmentDefaults) {
    TRundschnittabschnitt s;
    EXPECT_TRUE(s.IsLine());
    EXPECT_FALSE(s.IsArc());
    EXPECT_EQ(s.Typ(), rtRegular);
    EXPECT_EQ(s.Groupindex(), -1);
    EXPECT_EQ(s.FRadius.InternalUnit(), lu_mm);
    EXPECT_DOUBLE_EQ(s.u(), 0.0);  // zero-length straight piece
    EXPECT_TRUE(s.Schwerpunkt().Equals(ZeroPoint3D));
}

TEST(Rundschnittabschnitt, QuarterArcOfRadius100) {
    const auto a = Arc(ZeroPoint3D, 100, 0, 90);
    EXPECT_NEAR(a.u(), 50 * kPi, 1e-12);
    // The bulge is the tangent of a quarter of the sweep: 90 / 4 = 22.5 degrees.
    EXPECT_NEAR(a.Bulge(), std::tan(22.5 * kDegToRad), 1e-14);
    // Centroid distance from the centre is r sin(h) / h with h half the sweep in radians: 100 *
    // 0.7071 / 0.7854 = 90.03, in the direction of the bisector.
    const double dist = 100 * std::sin(45 * kDegToRad) / (kPi / 4);
    const TPoint3D c = a.Schwerpunkt();
    EXPECT_NEAR(c.x, dist * std::cos(45 * kDegToRad), 1e-11);
    EXPECT_NEAR(c.y, dist * std::sin(45 * kDegToRad), 1e-11);
}

TEST(Rundschnittabschnitt, ArcAcrossZero) {
    const auto a = Arc({10, 20, 0}, 50, 350, 10);
    // From 350 to 10 the sweep is 20 degrees, not -340.
    EXPECT_NEAR(a.u(), 50 * kPi * 20 / 180, 1e-12);
    EXPECT_TRUE(a.LocalAngleInside(355));
    EXPECT_TRUE(a.LocalAngleInside(5));
    EXPECT_FALSE(a.LocalAngleInside(180));
    const TPoint3D c = a.Schwerpunkt() - TPoint3D{10, 20, 0};
    EXPECT_NEAR(c.y, 0.0, 1e-12);  // direction 0 from the centre
    EXPECT_GT(c.x, 49.0);
}

TEST(Rundschnittabschnitt, EqualLocalAnglesAreAFullTurn) {
    const auto a = Arc(ZeroPoint3D, 10, 30, 30);
    EXPECT_NEAR(a.u(), 20 * kPi, 1e-12);
    EXPECT_EQ(a.Bulge(), 0.0);  // nothing drawable between coinciding ends
}

TEST(Rundschnittabschnitt, GlobalAnglesOnThePositiveXAxis) {
    // A direction of 0 is read as 360 at an end but stays 0 at a start, so an end on the positive
    // x axis is not smaller than the start of its own arc.
    const auto endsOnX = Arc(ZeroPoint3D, 100, 270, 0);
    const auto startsOnX = Arc(ZeroPoint3D, 100, 0, 90);
    EXPECT_EQ(endsOnX.EndAngleGlobalDeg(), 360.0);
    EXPECT_EQ(endsOnX.EndAngleMDeg(), 360.0);
    EXPECT_EQ(startsOnX.StartAngleGlobalDeg(), 0.0);
    EXPECT_EQ(startsOnX.StartAngleMDeg(), 0.0);
    EXPECT_LT(TRundschnittabschnittComparer::Compare(startsOnX, endsOnX), 0);
}

TEST(Rundschnittabschnitt, OnlyRegularPiecesCount) {
    for (TRundschnitttyp t : {rtEdge, rtRegularGap, rtDivider, rtEdgeGap, rtDividerGap}) {
        EXPECT_EQ(Line({0, 0, 0}, {10, 0, 0}, t).u(), 0.0) << int(t);
        EXPECT_EQ(Arc(ZeroPoint3D, 10, 0, 90, t).u(), 0.0) << int(t);
        EXPECT_EQ(Arc(ZeroPoint3D, 10, 0, 90, t).Jx(0), 0.0) << int(t);
    }
    // A piece that does not count has its centroid on the arc.
    EXPECT_NEAR(Arc(ZeroPoint3D, 10, 0, 90, rtRegularGap).Schwerpunkt().VectorLength(), 10.0, 1e-12);
}

TEST(Rundschnittabschnitt, IntersectLineByKind) {
    // The segment x = 5 meets the piece at its middle, so the kind alone decides the outcome.
    const TPoint3D A{5, -5, 0}, B{5, 5, 0};
    const struct {
        TRundschnitttyp typ;
        bool crosses;
    } cases[] = {{rtRegular, true}, {rtEdge, false},    {rtRegularGap, true},
                 {rtDivider, true}, {rtEdgeGap, false}, {rtDividerGap, true}};
    for (const auto& c : cases) {
        TPoint3D p{99, 99, 99};
        EXPECT_EQ(Line({0, 0, 0}, {10, 0, 0}, c.typ).IntersectLine(A, B, p), c.crosses) << int(c.typ);
        if (c.crosses)
            EXPECT_TRUE(p.Equals({5, 0, 0}));
        else
            EXPECT_TRUE(p.Equals({99, 99, 99}));  // untouched
    }
}

TEST(Rundschnittabschnitt, IntersectLineWithArc) {
    const auto a = Arc(ZeroPoint3D, 100, 0, 90);
    TPoint3D p;
    ASSERT_TRUE(a.IntersectLine({0, 0, 0}, {200, 200, 0}, p));
    EXPECT_NEAR(p.x, 100 / std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(p.y, 100 / std::sqrt(2.0), 1e-9);
    // The line meets the full circle at 225 degrees, outside the arc's 0 to 90.
    EXPECT_FALSE(a.IntersectLine({0, 0, 0}, {-200, -200, 0}, p));  // other half of the circle
    EXPECT_FALSE(a.IntersectLine({0, 0, 0}, {50, 50, 0}, p));      // segment ends short of it
    TPoint3DList list;
    // An entry put in beforehand must not survive: y = 50 meets the circle at x = +-86.6, of which
    // +86.6 (30 degrees) lies on the arc, leaving one point.
    list.Add(1, 2, 3);
    EXPECT_TRUE(a.IntersectLine({-200, 50, 0}, {200, 50, 0}, list));
    EXPECT_EQ(list.Count(), 1);
}

TEST(Rundschnittabschnitt, NegativeRadiusIsNeitherLineNorArc) {
    auto a = Arc(ZeroPoint3D, 10, 0, 90);
    a.SetRadius(-10);
    EXPECT_FALSE(a.IsLine());
    EXPECT_FALSE(a.IsArc());
    EXPECT_EQ(a.u(), 0.0);
    EXPECT_EQ(a.Bulge(), 0.0);
    EXPECT_EQ(a.Jx(0), 0.0);
    EXPECT_EQ(a.Jxy(0, 0), 0.0);
}

// Results lie in [0, 360), so 360 itself becomes 0; the angle setter applies the same reduction.
TEST(Rundschnittabschnitt, Normalize) {
    const struct {
        double in, out;
    } cases[] = {{-30, 330},     {720, 0},  {360, 0},
                 {359.5, 359.5}, {-720, 0}, {1e9 + 30, std::fmod(1e9 + 30, 360.0)}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TRundschnittabschnitt::Normalize(c.in), c.out) << c.in;
    EXPECT_TRUE(std::isnan(TRundschnittabschnitt::Normalize(INFINITY)));
    TRundschnittabschnitt s;
    s.SetStartAngleLokal(-90);
    EXPECT_EQ(s.StartAngleLokal(), 270);
}

TEST(Rundschnittabschnitt, ComparerToleratesTheThirteenthDigit) {
    const double a = 45.0;
    // The two directions differ by 45 * 4e-13 = 1.8e-11 degrees.
    const double b = 45.0 * (1 + 4e-13);
    ASSERT_NE(a, b);
    // Same start direction within 1e-12, very different end directions: still equal.
    auto l = Line(ZeroPoint3D.NewPointPolar(100, a), {0, 100, 0});
    auto r = Line(ZeroPoint3D.NewPointPolar(100, b), {-100, 0, 0});
    // The angles are recomputed from coordinates. Had rounding made them identical, the comparison
    // would go on to the ends and no longer test the tolerance.
    ASSERT_NE(l.StartAngleGlobalDeg(), r.StartAngleGlobalDeg());
    EXPECT_EQ(TRundschnittabschnittComparer::Compare(l, r), 0);
    // Exactly equal starts fall back to the end angles.
    auto r2 = Line(l.P1(), {-100, 0, 0});
    // The ends lie at 90 and 180 degrees, so l comes first.
    EXPECT_EQ(TRundschnittabschnittComparer::Compare(l, r2), -1);
    EXPECT_EQ(TRundschnittabschnittComparer::Compare(r2, l), 1);
}

// The moments against a numerical integration of y^2, x^2 and xy along the piece.
TEST(Rundschnittabschnitt, MomentsMatchNumericalIntegration) {
    const TRundschnittabschnitt pieces[] = {
        Line({-30, 40, 0}, {120, -10, 0}), Arc({15, -25, 0}, 80, 20, 160),
        Arc({-40, 10, 0}, 60, 300, 45),  // passes 360
    };
    // A reference point away from the origin and the arc centres brings the shift terms of the
    // moments into play.
    const double x0 = 12, y0 = -7;
    for (const auto& p : pieces) {
        const int n = 20000;
        long double jx = 0, jy = 0, jxy = 0;
        const double len = p.u();
        for (int i = 0; i < n; ++i) {
            // Midpoint rule: each of the n equal parts is sampled at its middle.
            const double t = (i + 0.5) / n;
            TPoint3D q;
            if (p.IsLine()) {
                q = p.P1() + (p.P2() - p.P1()) * t;
            } else {
                double s = p.StartAngleLokal(), e = p.EndAngleLokal();
                // Unrolls an arc passing 360: 300 to 45 becomes 300 to 405, a sweep of 105
                // degrees.
                if (e <= s) e += 360;
                q = p.MittelPunkt().NewPointPolar(p.Radius(), s + (e - s) * t);
            }
            const double dx = q.x - x0, dy = q.y - y0;
            jx += dy * dy;
            jy += dx * dx;
            jxy += dx * dy;
        }
        const double w = len / n;
        EXPECT_NEAR(p.Jx(y0), double(jx * w), 1e-6 * std::fabs(double(jx * w)));
        EXPECT_NEAR(p.Jy(x0), double(jy * w), 1e-6 * std::fabs(double(jy * w)));
        // The tolerance is scaled by jx because the products dx * dy change sign and may cancel,
        // which would make a bound relative to jxy too tight.
        EXPECT_NEAR(p.Jxy(x0, y0), double(jxy * w), 1e-6 * std::fabs(double(jx * w)));
    }
}

TEST(Rundschnittabschnitt, ValuesFollowTheDisplayUnit) {
    TRundschnittabschnitt a;
    a.SetRadius(100);
    EXPECT_EQ(a.FRadius.InternalUnit(), lu_mm);
    // The unit is static and outlives this test, so it must be restored. The check in between is
    // an EXPECT, which carries on after a failure; an ASSERT would return before the restore.
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_in;
    EXPECT_NEAR(a.Radius(), 100 / 25.4, 1e-12);
    TLengthValue::GlobalUnit = keep;
}

}  // namespace
}  // namespace pzw
