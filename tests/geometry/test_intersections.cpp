/*
 * Checks the intersection routines for lines, circles, arcs, planes, rays and polygons against
 * answers that can be worked out by hand. The tests share no state: each builds its inputs, calls
 * a routine, and looks at the return value and then at what came back through reference
 * parameters. Routines that can find several points fill a TPoint3DList, and its count is asserted
 * before items are read, so a wrong count ends the test instead of indexing past the end. The
 * order of the points is checked exactly in some tests and deliberately left open in others.
 * Circle centres and plane origins are given in the object system of their normal, which matters
 * as soon as the normal is not +z.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/geometry_test_util.h"
#include "geometry/intersections.h"

namespace pzw {
namespace {

using test::Near3;

// The lines are (10s, 10s) and (10t, 10 - 10t), equal at s = t = 0.5, so both parameters are
// fractions of their own segment.
TEST(IntersectLines, CrossingSegments) {
    TPoint3D r;
    long double s = 0, t = 0;
    EXPECT_TRUE(IntersectLinesEx(TPoint3D{0, 0, 0}, TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0},
                                 TPoint3D{10, 0, 0}, r, s, t, true, 1e-10L));
    EXPECT_TRUE(Near3(r, TPoint3D{5, 5, 0}, 1e-12));
    EXPECT_NEAR(static_cast<double>(s), 0.5, 1e-15);
    EXPECT_NEAR(static_cast<double>(t), 0.5, 1e-15);
}

// One height difference between two perpendicular lines, and whether the routine should still
// treat them as meeting.
struct SkewCase {
    double gap;
    bool accepted;
};

// The gap may be far larger than the 1e-10 passed as tolerance, so a separate limit governs skew
// lines. The cases bracket it between 0.2 and 0.3 without fixing its exact value.
TEST(IntersectLines, SkewLinesAdmittedUpToAboutPoint237) {
    const SkewCase cases[] = {{0.1, true}, {0.2, true}, {0.3, false}, {1.0, false}};
    for (const auto& c : cases) {
        // The out-of-the-way start value makes an unwanted write to r visible when the call fails.
        TPoint3D r{99, 99, 99};
        const bool ok = IntersectLines(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{5, -5, c.gap},
                                       TPoint3D{5, 5, c.gap}, r, true, 1e-10L);
        EXPECT_EQ(ok, c.accepted) << "gap " << c.gap;
        if (c.accepted) {
            // The accepted point has z = 0, not gap / 2: it lies on the first line and not midway
            // between the two.
            EXPECT_TRUE(Near3(r, TPoint3D{5, 0, 0}, 1e-12)) << "gap " << c.gap;
        } else {
            EXPECT_TRUE(Near3(r, TPoint3D{99, 99, 99}, 0)) << "R must stay untouched, gap " << c.gap;
        }
    }
}

TEST(IntersectLines, ParallelCollinearAndDegenerate) {
    TPoint3D r;
    long double s = -1, t = -1;
    // With the segment flag off the lines are unbounded, so this fails because they are parallel
    // and 1 apart, not because they end too soon.
    EXPECT_FALSE(IntersectLinesEx(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{0, 1, 0},
                                  TPoint3D{10, 1, 0}, r, s, t, false, 1e-10L));
    // Collinear lines share infinitely many points; the answer chosen is the start of the second
    // line, hence t = 0 and r = (4, 0, 0).
    EXPECT_TRUE(IntersectLinesEx(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{4, 0, 0}, TPoint3D{12, 0, 0},
                                 r, s, t, false, 1e-10L));
    EXPECT_EQ(t, 0.0L);
    EXPECT_TRUE(Near3(r, TPoint3D{4, 0, 0}, 1e-12));
    // Two equal points give the first line no direction, which counts as no intersection.
    EXPECT_FALSE(IntersectLines(TPoint3D{1, 1, 1}, TPoint3D{1, 1, 1}, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, r,
                                false, 1e-10L));
}

TEST(IntersectLines, SegmentToleranceAtTheEnd) {
    TPoint3D r;
    // The first segment stops 1e-11 short of the second one.
    EXPECT_TRUE(IntersectLines(TPoint3D{0, 0, 0}, TPoint3D{5 - 1e-11, 0, 0}, TPoint3D{5, -1, 0},
                               TPoint3D{5, 1, 0}, r, true, 1e-10L));
    // Here the shortfall is 1, far beyond the tolerance, so the segment misses.
    EXPECT_FALSE(IntersectLines(TPoint3D{0, 0, 0}, TPoint3D{4, 0, 0}, TPoint3D{5, -1, 0}, TPoint3D{5, 1, 0},
                                r, true, 1e-10L));
    // The same points with the segment flag off: the first line is extended to x = 5 and meets the
    // second.
    EXPECT_TRUE(IntersectLines(TPoint3D{0, 0, 0}, TPoint3D{4, 0, 0}, TPoint3D{5, -1, 0}, TPoint3D{5, 1, 0}, r,
                               false, 1e-10L));
}

TEST(IntersectLineCircle, ThroughCentreAndTangent) {
    TPoint3DList l;
    // The second argument is a direction, not an end point. The hits lie at parameters 15 and 5
    // from the start, and the farther one is listed first.
    EXPECT_TRUE(
        IntersectLineCircle(TPoint3D{-10, 0, 0}, TPoint3D{1, 0, 0}, ZeroPoint3D, UnitZ3D, 5, l, false));
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(Near3(l.GetItem(0), TPoint3D{5, 0, 0}, 1e-12));
    EXPECT_TRUE(Near3(l.GetItem(1), TPoint3D{-5, 0, 0}, 1e-12));

    TPoint3DList inside;
    // As a segment this runs from (0, 0, 0) to (3, 0, 0), wholly inside radius 5, so it never
    // reaches the circle.
    EXPECT_FALSE(IntersectLineCircle(ZeroPoint3D, TPoint3D{3, 0, 0}, ZeroPoint3D, UnitZ3D, 5, inside, true));
    EXPECT_EQ(inside.Count(), 0);

    TPoint3DList tangent;
    // The line passes at distance 5, equal to the radius, and the double solution must be reported
    // as a single point.
    EXPECT_TRUE(
        IntersectLineCircle(TPoint3D{-10, 5, 0}, TPoint3D{1, 0, 0}, ZeroPoint3D, UnitZ3D, 5, tangent, false));
    ASSERT_EQ(tangent.Count(), 1);
    EXPECT_TRUE(Near3(tangent.GetItem(0), TPoint3D{0, 5, 0}, 1e-12));

    TPoint3DList miss;
    EXPECT_FALSE(
        IntersectLineCircle(TPoint3D{-10, 6, 0}, TPoint3D{1, 0, 0}, ZeroPoint3D, UnitZ3D, 5, miss, false));
}

TEST(IntersectLineCircle, PiercingTheCirclePlane) {
    TPoint3DList on;
    // The line is perpendicular to the circle plane and meets it at (3, 4, 0). That point is on
    // the circle because 3, 4, 5 is a right triangle.
    EXPECT_TRUE(IntersectLineCircle(TPoint3D{3, 4, -2}, UnitZ3D, ZeroPoint3D, UnitZ3D, 5, on, false));
    ASSERT_EQ(on.Count(), 1);
    EXPECT_TRUE(Near3(on.GetItem(0), TPoint3D{3, 4, 0}, 1e-6));
    TPoint3DList off;
    // The plane is met at (1, 1, 0), about 1.41 from the centre. A point inside the disc does not
    // count, since the curve itself is what is intersected.
    EXPECT_FALSE(IntersectLineCircle(TPoint3D{1, 1, -2}, UnitZ3D, ZeroPoint3D, UnitZ3D, 5, off, false));
}

TEST(IntersectLineCircle, CircleWithDownwardNormal) {
    // Centre (2, 0) in the object system of (0, 0, -1) is (-2, 0) in the world.
    TPoint3DList l;
    EXPECT_TRUE(
        IntersectLineCircle(TPoint3D{-10, 0, 0}, UnitX3D, TPoint3D{2, 0, 0}, NegUnitZ3D, 1, l, false));
    ASSERT_EQ(l.Count(), 2);
    // The world circle cuts the x axis at -3 and -1. Their sum is -4 in either order, whereas a
    // centre taken as world coordinates would give +4.
    EXPECT_NEAR(l.GetItem(0).x + l.GetItem(1).x, -4.0, 1e-5);
}

TEST(IntersectLineArc, KeepsOnlyPointsOnTheArc) {
    TPoint3DList l;
    // The line y = x meets the unit circle at 45 and 225 degrees, and the arc from 0 to 90 degrees
    // keeps the first.
    EXPECT_TRUE(
        IntersectLineArc(ZeroPoint3D, TPoint3D{1, 1, 0}, ZeroPoint3D, UnitZ3D, 1, 0, kPi / 2, l, false));
    ASSERT_EQ(l.Count(), 1);
    EXPECT_TRUE(Near3(l.GetItem(0), TPoint3D{std::sqrt(0.5), std::sqrt(0.5), 0}, 1e-8));

    // By end points: the flag picks which way round the arc runs.
    TPoint3DList ccw, cw;
    // Counter-clockwise from (1, 0) to (0, 1) is the quarter holding 45 degrees; with the flag
    // false the same ends bound the other three quarters, which hold 225 degrees.
    EXPECT_TRUE(IntersectLineArcByPoints(ZeroPoint3D, TPoint3D{1, 1, 0}, ZeroPoint3D, UnitZ3D, 1, UnitX3D,
                                         UnitY3D, true, ccw, false));
    EXPECT_TRUE(IntersectLineArcByPoints(ZeroPoint3D, TPoint3D{1, 1, 0}, ZeroPoint3D, UnitZ3D, 1, UnitX3D,
                                         UnitY3D, false, cw, false));
    ASSERT_EQ(ccw.Count(), 1);
    ASSERT_EQ(cw.Count(), 1);
    EXPECT_GT(ccw.GetItem(0).x, 0);
    EXPECT_LT(cw.GetItem(0).x, 0);
}

TEST(IntersectCircles, ContactAndCrossings) {
    TPoint3DList contact;
    // The centre distance 2 equals 1 + 1, so the circles touch from outside and one point is
    // expected, not two equal ones.
    EXPECT_TRUE(IntersectCircles(ZeroPoint3D, UnitZ3D, TPoint3D{2, 0, 0}, UnitZ3D, 1, 1, contact));
    ASSERT_EQ(contact.Count(), 1);
    EXPECT_TRUE(Near3(contact.GetItem(0), TPoint3D{1, 0, 0}, 1e-12));

    TPoint3DList two;
    // With centres 1 apart the common chord is at x = 0.5, and y = +-sqrt(1 - 0.25).
    EXPECT_TRUE(IntersectCircles(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1, two));
    ASSERT_EQ(two.Count(), 2);
    // The one on the right of C1 -> C2 (towards -y) first.
    EXPECT_TRUE(Near3(two.GetItem(0), TPoint3D{0.5, -std::sqrt(0.75), 0}, 1e-12));
    EXPECT_TRUE(Near3(two.GetItem(1), TPoint3D{0.5, std::sqrt(0.75), 0}, 1e-12));

    TPoint3DList internal;
    // Internal contact: the centre distance 1 equals 5 - 4, and the circles touch beyond the
    // second centre at 1 + 4 = 5.
    EXPECT_TRUE(IntersectCircles(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 5, 4, internal));
    ASSERT_EQ(internal.Count(), 1);
    EXPECT_TRUE(Near3(internal.GetItem(0), TPoint3D{5, 0, 0}, 1e-12));
}

// A pair of circles without a reportable point. The first centre is fixed at the origin, c2 is the
// second, and name identifies the case in a failure message.
struct NoPointCase {
    const char* name;
    TPoint3D c2;
    double r1;
    double r2;
};

TEST(IntersectCircles, NoPoint) {
    // Inside cases fail because the distance 1 is less than 5 - 1, the last because 10 exceeds 1 +
    // 1. Equal concentric circles share infinitely many points, which is also answered with false
    // and an empty list.
    const NoPointCase cases[] = {
        {"small inside large", {1, 0, 0}, 5, 1},
        {"large around small", {1, 0, 0}, 1, 5},
        {"concentric equal", {0, 0, 0}, 2, 2},
        {"apart", {10, 0, 0}, 1, 1},
    };
    for (const auto& c : cases) {
        TPoint3DList l;
        EXPECT_FALSE(IntersectCircles(ZeroPoint3D, UnitZ3D, c.c2, UnitZ3D, c.r1, c.r2, l)) << c.name;
        EXPECT_EQ(l.Count(), 0) << c.name;
    }
}

TEST(IntersectCircles, CirclesInCrossingPlanes) {
    const TPoint3D nY = NegUnitY3D;
    // A circle standing in the XZ plane far from the flat one: no shared point.
    TPoint3DList none;
    // The centre has to be converted to the object system of nY before the call. This circle spans
    // x from 4 to 6, while the flat one ends at x = 1.
    EXPECT_FALSE(IntersectCircles(ZeroPoint3D, UnitZ3D, TPoint3D{5, 0, 0}.FromWcsToOcs(nY), nY, 1, 1, none));
    EXPECT_EQ(none.Count(), 0);

    // The XZ-plane circle of radius 1 about the world point (1, 0, 0) passes (0, 0, 0) and (2, 0, 0);
    // the XY circle of radius 1 about (1, 0, 0) shares both.
    const TPoint3D c2 = TPoint3D{1, 0, 0}.FromWcsToOcs(nY);
    TPoint3DList two;
    EXPECT_TRUE(IntersectCircles(TPoint3D{1, 0, 0}, UnitZ3D, c2, nY, 1, 1, two));
    ASSERT_EQ(two.Count(), 2);
    // The absolute difference leaves the order of the two points open.
    EXPECT_NEAR(std::fabs(two.GetItem(0).x - two.GetItem(1).x), 2.0, 1e-5);
    for (const auto& p : two) {
        EXPECT_NEAR(p.y, 0.0, 1e-5);
        EXPECT_NEAR(p.z, 0.0, 1e-5);
    }
}

TEST(IntersectArcs, CircleArcAndArcArc) {
    // Unit circles about (0,0) and (1,0) cross at (0.5, -0.866) and (0.5, 0.866).
    TPoint3DList upper;
    // The angles belong to the second circle. Seen from (1, 0) the crossings are at 120 and 240
    // degrees, and the range 90 to 180 keeps the upper one.
    EXPECT_TRUE(
        IntersectCircleArc(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1, kPi / 2, kPi, upper));
    ASSERT_EQ(upper.Count(), 1);
    EXPECT_GT(upper.GetItem(0).y, 0);

    TPoint3DList both;
    // Seen from the first centre the crossings are at -60 and 60 degrees, so a range with a
    // negative start must be handled. Both arcs contain both points.
    EXPECT_TRUE(IntersectArcs(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1, -kPi / 2, kPi / 2,
                              kPi / 2, 3 * kPi / 2, both));
    EXPECT_EQ(both.Count(), 2);

    TPoint3DList lower;
    // Cutting the first arc to -90..0 degrees drops the crossing at 60; a point has to lie on both
    // arcs.
    EXPECT_TRUE(IntersectArcs(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1, -kPi / 2, 0, kPi / 2,
                              3 * kPi / 2, lower));
    ASSERT_EQ(lower.Count(), 1);
    EXPECT_LT(lower.GetItem(0).y, 0);

    TPoint3DList none;
    // The first arc covers 180 to 270 degrees and holds neither crossing.
    EXPECT_FALSE(IntersectArcs(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1, kPi, 3 * kPi / 2,
                               kPi / 2, kPi, none));

    // The same by end points: arc 1 from (0,-1) to (0,1) counter-clockwise (the right half).
    TPoint3DList byPoints;
    EXPECT_TRUE(IntersectArcsByPoints(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1,
                                      TPoint3D{0, -1, 0}, TPoint3D{0, 1, 0}, TPoint3D{1, 1, 0},
                                      TPoint3D{1, -1, 0}, true, true, byPoints));
    EXPECT_EQ(byPoints.Count(), 2);
    TPoint3DList mixed;
    // The first arc is given by angles, the second by end points. Going clockwise from (1, -1) to
    // (1, 1) again yields the left half of the second circle, so both crossings stay.
    EXPECT_TRUE(IntersectArcArcByPoints(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1, -kPi / 2,
                                        kPi / 2, TPoint3D{1, -1, 0}, TPoint3D{1, 1, 0}, false, mixed));
    EXPECT_EQ(mixed.Count(), 2);
    TPoint3DList circleByPoints;
    // The arc runs counter-clockwise from 90 to 180 degrees about (1, 0), which keeps the crossing
    // at 120.
    EXPECT_TRUE(IntersectCircleArcByPoints(ZeroPoint3D, UnitZ3D, TPoint3D{1, 0, 0}, UnitZ3D, 1, 1,
                                           TPoint3D{1, 1, 0}, TPoint3D{0, 0, 0}, true, circleByPoints));
    ASSERT_EQ(circleByPoints.Count(), 1);
    EXPECT_GT(circleByPoints.GetItem(0).y, 0);
}

TEST(IntersectPlanes, LineOfTwoPlanes) {
    TPoint3D p, d;
    // The second origin is in the object system of +x, so (0, 0, 3) means 3 along the normal and
    // the plane is x = 3. The direction is the cross product of the normals, z x x = +y.
    EXPECT_TRUE(IntersectPlanes(TPoint3D{0, 0, 2}, UnitZ3D, TPoint3D{0, 0, 3}, UnitX3D, p, d));
    EXPECT_TRUE(Near3(p, TPoint3D{3, 0, 2}, 1e-12));
    EXPECT_TRUE(Near3(d, TPoint3D{0, 1, 0}, 0));
    EXPECT_FALSE(IntersectPlanes(ZeroPoint3D, UnitZ3D, TPoint3D{0, 0, 1}, UnitZ3D, p, d));
    // Opposite normals are parallel planes too.
    EXPECT_FALSE(IntersectPlanes(ZeroPoint3D, UnitZ3D, TPoint3D{0, 0, 1}, NegUnitZ3D, p, d));
}

TEST(IntersectPlaneAndRay, Answers) {
    TPoint3D r;
    // The plane is z - 1 = 0. From z = 5 in steps of -2 it is reached at parameter 2. The result
    // codes are 1 for a single point, 2 for a line within the plane and 0 for a parallel line off
    // it.
    EXPECT_EQ(IntersectLinePlane(TPoint3D{0, 0, 5}, TPoint3D{0, 0, -2}, TPlaneCoefficients{0, 0, 1, -1}, r),
              1);
    EXPECT_TRUE(Near3(r, TPoint3D{0, 0, 1}, 1e-15));
    EXPECT_EQ(IntersectLinePlane(TPoint3D{0, 0, 1}, UnitX3D, TPlaneCoefficients{0, 0, 1, -1}, r), 2);
    EXPECT_EQ(IntersectLinePlane(TPoint3D{0, 0, 2}, UnitX3D, TPlaneCoefficients{0, 0, 1, -1}, r), 0);

    EXPECT_TRUE(IntersectRayPlane(TPoint3D{0, 0, 5}, NegUnitZ3D, ZeroPoint3D, UnitZ3D, r));
    EXPECT_TRUE(Near3(r, ZeroPoint3D, 1e-6));
    EXPECT_FALSE(IntersectRayPlane(TPoint3D{0, 0, 5}, UnitZ3D, ZeroPoint3D, UnitZ3D, r));  // behind
    EXPECT_FALSE(IntersectRayPlane(ZeroPoint3D, NegUnitZ3D, ZeroPoint3D, UnitZ3D, r));     // at the origin
    EXPECT_FALSE(IntersectRayPlane(TPoint3D{0, 0, 5}, UnitX3D, ZeroPoint3D, UnitZ3D, r));  // parallel
    // Neither vector has unit length, and the normal comes before the plane point, the reverse of
    // IntersectRayPlane.
    EXPECT_TRUE(IntersectRayPlaneNormalized(TPoint3D{0, 0, 5}, TPoint3D{0, 0, -7}, TPoint3D{0, 0, 3},
                                            ZeroPoint3D, r));
    EXPECT_TRUE(Near3(r, ZeroPoint3D, 1e-6));
}

TEST(IntersectLinePolygon, EdgesVerticesAndDegeneratePolygons) {
    const TPointList square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    TPoint3DList l;
    l.Add(99, 99, 99);  // cleared first
    // The hit at x = 0 lies on the closing edge from the last vertex back to the first, which the
    // list does not repeat.
    EXPECT_TRUE(IntersectLinePolygon(TPoint3D{-5, 5, 0}, TPoint3D{15, 5, 0}, square, l, true));
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(Near3(l.GetItem(0), TPoint3D{10, 5, 0}, 1e-12));
    EXPECT_TRUE(Near3(l.GetItem(1), TPoint3D{0, 5, 0}, 1e-12));

    // Through the corner (0, 10), which two edges share: reported once.
    EXPECT_TRUE(IntersectLinePolygon(TPoint3D{-1, 12, 0}, TPoint3D{1, 8, 0}, square, l, true));
    ASSERT_EQ(l.Count(), 1);
    EXPECT_TRUE(Near3(l.GetItem(0), TPoint3D{0, 10, 0}, 1e-12));

    // The segment alone stops short of the square, the line does not.
    EXPECT_FALSE(IntersectLinePolygon(TPoint3D{-5, 5, 0}, TPoint3D{-1, 5, 0}, square, l, true));
    EXPECT_TRUE(IntersectLinePolygon(TPoint3D{-5, 5, 0}, TPoint3D{-1, 5, 0}, square, l, false));
    EXPECT_EQ(l.Count(), 2);

    EXPECT_FALSE(
        IntersectLinePolygon(TPoint3D{-5, 5, 0}, TPoint3D{15, 5, 0}, TPointList{{1, 1, 0}}, l, false));
    // The two points from the previous call are gone: the list is emptied even when the call
    // fails.
    EXPECT_EQ(l.Count(), 0);
    EXPECT_FALSE(IntersectLinePolygon(TPoint3D{-5, 5, 0}, TPoint3D{15, 5, 0}, TPointList{}, l, false));
}

}  // namespace
}  // namespace pzw
