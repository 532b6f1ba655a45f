/*
 * Checks the functions that turn circles, arcs, ellipses and bulged polylines into point lists,
 * together with the angle helpers, on shapes whose points are known exactly. Much of it pins down
 * conventions that callers depend on: whether a closing point is repeated, which way a positive
 * bulge turns, and what degenerate input yields. The vertex list tests start from a two-vertex
 * polyline built by TwoVertices and read it back through two forms of GetPolylinePoints, which do
 * not treat very small bulges alike.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "geometry/angles.h"
#include "geometry/geometry_test_util.h"
#include "geometry/point_utils.h"
#include "geometry/vertex_list.h"

namespace pzw {
namespace {

using test::Near3;

TEST(PointGenerators, CircleOfFourSegments) {
    // Four segments give five points, since the start is repeated to close the circle.
    const TPointList pts = TPointUtils::GetCirclePoints(1.0, 4);
    const TPoint3D expected[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    ASSERT_EQ(pts.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(Near3(pts[i], expected[i], 1e-15));
    TPoint2DList target;
    // This point must be gone afterwards: the overload replaces the content of the list, giving 5
    // points and not 6.
    target.Add(7, 7);
    TPointUtils::GetCirclePoints(target, TPoint2D{1, 1}, 2.0, 4);
    ASSERT_EQ(target.Count(), 5);
    EXPECT_NEAR(target.GetItem(1).y, 3.0, 1e-15);
}

// One arc with its expected point count at 36 segments per full turn, and its end points at radius
// 2.
struct ArcCase {
    const char* name;
    double start;
    double end;
    bool clockwise;
    std::size_t count;
    TPoint3D first;
    TPoint3D last;
};

TEST(PointGenerators, ArcPointCounts) {
    const double r = 2;
    const ArcCase cases[] = {
        {"quarter", 0, kPi / 2, false, 10, {r, 0, 0}, {0, r, 0}},
        {"full circle", 0, 2 * kPi, false, 36, {r, 0, 0}, {r, 0, 0}},
        {"end below start runs on", kPi / 2, 0, false, 28, {0, r, 0}, {r, 0, 0}},
        {"the same clockwise", kPi / 2, 0, true, 10, {0, r, 0}, {r, 0, 0}},
        {"no sweep",
         1,
         1,
         false,
         2,
         {r * std::cos(1.0), r * std::sin(1.0), 0},
         {r * std::cos(1.0), r * std::sin(1.0), 0}},
        {"both above 2 pi",
         7,
         8,
         false,
         7,
         {r * std::cos(7 - 2 * kPi), r * std::sin(7 - 2 * kPi), 0},
         {r * std::cos(8.0), r * std::sin(8.0), 0}},
        {"only the end above 2 pi",
         1,
         8,
         false,
         41,
         {r * std::cos(1.0), r * std::sin(1.0), 0},
         {r * std::cos(8.0), r * std::sin(8.0), 0}},
    };
    for (const auto& c : cases) {
        const TPointList pts = TPointUtils::GetArcPoints(r, c.start, c.end, 36, c.clockwise);
        ASSERT_EQ(pts.size(), c.count) << c.name;
        EXPECT_TRUE(Near3(pts.front(), c.first, 1e-12)) << c.name;
        EXPECT_TRUE(Near3(pts.back(), c.last, 1e-12)) << c.name;
    }
}

TEST(PointGenerators, PolygonSquareAndEllipse) {
    // The size 2 is the diameter: the corners lie at distance 1 from the centre. Unlike the
    // circle, the polygon does not repeat its first point.
    const TPointList poly = TPointUtils::GetRegularPolygon(4, 2, 0);
    ASSERT_EQ(poly.size(), 4u);
    EXPECT_TRUE(Near3(poly[1], TPoint3D{0, 1, 0}, 1e-15));
    EXPECT_TRUE(Near3(poly[3], TPoint3D{0, -1, 0}, 1e-15));

    // The side is 2, the corners run counter-clockwise from the lower left, and z is taken from
    // the centre.
    const TPointList sq = TPointUtils::GetSquarePoints(TPoint3D{0, 0, 5}, 2);
    const TPoint3D expected[] = {{-1, -1, 5}, {1, -1, 5}, {1, 1, 5}, {-1, 1, 5}};
    for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near3(sq[i], expected[i], 0));

    // The point is the end of the long half axis and 0.5 the ratio of the short one to it, so the
    // half axes are 2 and 1. A full turn has 32 steps and 33 points.
    const TPointList e = GetEllipseArcPoints(TPoint3D{2, 0, 0}, 0.5, 0, 2 * kPi);
    ASSERT_EQ(e.size(), 33u);
    EXPECT_TRUE(Near3(e.front(), TPoint3D{2, 0, 0}, 1e-12));
    EXPECT_TRUE(Near3(e.back(), TPoint3D{2, 0, 0}, 1e-12));
    EXPECT_TRUE(Near3(e[8], TPoint3D{0, 1, 0}, 1e-12));  // a quarter of 32 steps
    // Every point lies on the ellipse (x/2)^2 + y^2 = 1.
    for (const auto& p : e) EXPECT_NEAR(p.x * p.x / 4 + p.y * p.y, 1.0, 1e-12);
    // Centre first, then the long half axis, here along y. Half a turn gives 16 points, not the 17
    // that half of 32 steps suggests, yet both ends are met.
    const TPointList moved = GetEllipseArcPointsAt(TPoint3D{10, 0, 0}, TPoint3D{0, 3, 0}, 0.5, 0, kPi);
    ASSERT_EQ(moved.size(), 16u);
    EXPECT_TRUE(Near3(moved.front(), TPoint3D{10, 3, 0}, 1e-12));
    EXPECT_TRUE(Near3(moved.back(), TPoint3D{10, -3, 0}, 1e-12));
}

TEST(Angles, VertexAndVectorAngles) {
    EXPECT_NEAR(AngleAtVertex(TPoint3D{1, 0, 0}, TPoint3D{0, 1, 0}, ZeroPoint3D), 90.0, 1e-12);
    // The third argument is the vertex. An arm of zero length gives 0 and not NaN.
    EXPECT_EQ(AngleAtVertex(ZeroPoint3D, TPoint3D{0, 1, 0}, ZeroPoint3D), 0.0);
    EXPECT_NEAR(VectorAngleInDegree(TPoint3D{0, -1, 0}), 270.0, 1e-12);
    EXPECT_EQ(VectorAngleInDegree(TPoint3D{1e-9, 0, 0}), 0.0);
    EXPECT_NEAR(VectorAngleInDegree(TPoint3D{-1, 0, 0}), 180.0, 1e-12);
    // A vector along z has no direction in plan and gives 90.
    EXPECT_NEAR(VectorAngleInDegree(TPoint3D{0, 0, 1}), 90.0, 1e-12);
}

TEST(Angles, NormalizeAngleRad) {
    EXPECT_NEAR(NormalizeAngleRad(-kPi / 2), 3 * kPi / 2, 1e-15);
    EXPECT_NEAR(NormalizeAngleRad(5 * kPi), kPi, 1e-14);
    // The range is closed at both ends: a full turn stays 2 pi and does not become 0.
    EXPECT_EQ(NormalizeAngleRad(kTwoPi), kTwoPi);
    // Far-off angles end up in range instead of looping on forever.
    const double far = NormalizeAngleRad(1e300);
    EXPECT_GE(far, 0.0);
    EXPECT_LE(far, kTwoPi);
}

TEST(Angles, CircleAndBulgeArcs) {
    EXPECT_NEAR(GetCircleRadiusFromPoints(ZeroPoint3D, TPoint3D{2, 0, 0}, TPoint3D{1, 1, 0}), 1.0, 1e-12);
    // Three points on a line have no circle through them; the result is 0, which callers must not
    // take for a radius.
    EXPECT_EQ(GetCircleRadiusFromPoints(ZeroPoint3D, TPoint3D{2, 0, 0}, TPoint3D{3, 0, 0}), 0.0);

    struct BulgeCase {
        double bulge;
        TPoint3D centre;
        double radius;
    };
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle centred on the
    // chord. For 0.5 and a chord of 2 the radius is 2 * (1 + 0.25) / (4 * 0.5) = 1.25, and the
    // centre lies 2 * (1 - 0.25) / 2 = 0.75 off the chord.
    const BulgeCase cases[] = {{1, {1, 0, 0}, 1}, {-1, {1, 0, 0}, 1}, {0.5, {1, 0.75, 0}, 1.25}};
    for (const auto& c : cases) {
        TPoint3D centre;
        double radius = 0;
        GetArcCenterFromBulge(ZeroPoint3D, TPoint3D{2, 0, 0}, c.bulge, centre, radius);
        EXPECT_TRUE(Near3(centre, c.centre, 1e-12)) << "bulge " << c.bulge;
        EXPECT_NEAR(radius, c.radius, 1e-12) << "bulge " << c.bulge;
    }
    // A bulge of 0 has no centre, and both outputs keep their old values, so a caller has to set
    // them beforehand.
    TPoint3D untouched{7, 7, 7};
    double r = -1;
    GetArcCenterFromBulge(ZeroPoint3D, TPoint3D{2, 0, 0}, 0, untouched, r);
    EXPECT_TRUE(Near3(untouched, TPoint3D{7, 7, 7}, 0));
    EXPECT_EQ(r, -1);

    double s = 0, e = 0;
    // The end point lies at angle 0 but is reported as 2 pi, so that the end is not below the
    // start.
    GetArcAnglesFromPoints(ZeroPoint3D, TPoint3D{0, -1, 0}, TPoint3D{1, 0, 0}, s, e);
    EXPECT_NEAR(s, 3 * kPi / 2, 1e-12);
    EXPECT_NEAR(e, 2 * kPi, 1e-12);
}

TEST(Angles, RotateInPlanAndEvenOddTest) {
    // The first argument is the centre, the second the point to turn. z of the result comes from
    // the centre: 5 here, and 0 in the next line although the point has z = 3.
    EXPECT_TRUE(Near3(RotatePointXY(TPoint3D{0, 0, 5}, TPoint3D{1, 0, 0}, 90), TPoint3D{0, 1, 5}, 1e-12));
    EXPECT_TRUE(Near3(RotatePointXY(TPoint3D{1, 1, 0}, TPoint3D{1, 1, 3}, 45), TPoint3D{1, 1, 0}, 0));
    const TPointList square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    EXPECT_TRUE(IsPointInsidePolygon(TPoint3D{5, 5, 0}, square));
    // A point on the right edge counts as outside, one on the left edge as inside.
    EXPECT_FALSE(IsPointInsidePolygon(TPoint3D{10, 5, 0}, square));
    EXPECT_TRUE(IsPointInsidePolygon(TPoint3D{0, 5, 0}, square));
    EXPECT_FALSE(IsPointInsidePolygon(TPoint3D{5, 5, 0}, TPointList{}));
}

// A polyline from the origin to (2, 0, 0). The first bulge shapes the segment between the two, the
// second the closing segment.
TVertexList TwoVertices(double aBulgeFirst, double aBulgeSecond = 0) {
    TVertexList l;
    l.AddPoint(ZeroPoint3D, aBulgeFirst);
    l.AddPoint(TPoint3D{2, 0, 0}, aBulgeSecond);
    return l;
}

TEST(VertexList, HalfCircleBulgeBothSenses) {
    const double h = std::sqrt(3.0) / 2;
    struct Case {
        double bulge;
        double ySign;
    };
    // A positive bulge turns counter-clockwise, so going from (0, 0) to (2, 0) the arc passes
    // below the x axis. Eight segments per turn leave 4 points for the half circle, 60 degrees
    // apart, and the start vertex stands in front of them once more: 5 in all.
    for (const Case c : {Case{1, -1}, Case{-1, 1}}) {
        const TPointList pts = TwoVertices(c.bulge).GetPolylinePoints(0, 8);
        const TPoint3D expected[] = {
            {0, 0, 0}, {0, 0, 0}, {0.5, c.ySign * h, 0}, {1.5, c.ySign * h, 0}, {2, 0, 0}};
        ASSERT_EQ(pts.size(), 5u) << "bulge " << c.bulge;
        for (std::size_t i = 0; i < 5; ++i)
            EXPECT_TRUE(Near3(pts[i], expected[i], 1e-12)) << "bulge " << c.bulge;
    }
}

TEST(VertexList, ClosingAndMinimumArcPoints) {
    // The first argument closes the polyline, which appends the start point.
    const TPointList closed = TwoVertices(0).GetPolylinePoints(1, 8);
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_TRUE(Near3(closed.back(), ZeroPoint3D, 0));
    // A quarter arc (bulge tan(pi/8)) with 4 segments still gets 4 points.
    const TPointList quarter = TwoVertices(std::tan(kPi / 8)).GetPolylinePoints(0, 4);
    EXPECT_EQ(quarter.size(), 5u);
}

TEST(VertexList, TinyBulgeStraightOnlyInThePlainForm) {
    const TVertexList l = TwoVertices(1e-13);
    // The plain form takes a bulge of 1e-13 as a straight line with 2 points; the three-argument
    // form still makes an arc with its 5 points.
    EXPECT_EQ(l.GetPolylinePoints(0, 8).size(), 2u);
    EXPECT_EQ(l.GetPolylinePoints(std::uint8_t{0}, false, std::uint8_t{8}).size(), 5u);
}

TEST(VertexList, SplineFramePoints) {
    TVertexList l = TwoVertices(0);
    l.AddPoint(TPoint3D{4, 0, 0}, 0);
    // 16 marks a spline frame point. The bool argument decides whether such points are kept or
    // skipped.
    l.Items(1).FFlag70 = 16;
    EXPECT_EQ(l.GetPolylinePoints(std::uint8_t{0}, false, std::uint8_t{8}).size(), 2u);
    EXPECT_EQ(l.GetPolylinePoints(std::uint8_t{0}, true, std::uint8_t{8}).size(), 3u);
    l.Items(0).FFlag70 = 16;
    // With two of three vertices skipped, one point is left, and closing adds no repeat of it.
    const TPointList closed = l.GetPolylinePoints(std::uint8_t{1}, false, std::uint8_t{8});
    ASSERT_EQ(closed.size(), 1u);
    EXPECT_TRUE(Near3(closed[0], TPoint3D{4, 0, 0}, 0));
}

TEST(VertexList, EmptyListIsAnError) {
    const TVertexList l;
    // Neither form returns an empty result for an empty list, so callers have to check Count
    // first.
    EXPECT_THROW(l.GetPolylinePoints(0, 8), std::out_of_range);
    EXPECT_THROW(l.GetPolylinePoints(std::uint8_t{0}, true, std::uint8_t{8}), std::out_of_range);
}

TEST(VertexList, CreationAssignAndRotate) {
    // A vertex made on its own has a zero extrusion; AddPoint sets it to the z direction.
    EXPECT_TRUE(Near3(TVXVertex().FExtrusion, ZeroPoint3D, 0));
    TVertexList l = TwoVertices(0.25);
    l.Items(0).FHandle = "1F";
    EXPECT_TRUE(Near3(l.Items(0).FExtrusion, UnitZ3D, 0));
    TVertexList copy;
    copy.Assign(&l);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0).FHandle, "1F");
    EXPECT_EQ(copy.ToBulgeList(), (TBulgeList{0.25, 0}));
    // Assigning nullptr is allowed and empties the list.
    copy.Assign(nullptr);
    EXPECT_EQ(copy.Count(), 0);

    TVertexList r;
    r.AddPoint(UnitX3D, 0);
    r.Rotate(90);
    EXPECT_TRUE(Near3(r.Items(0).FP, TPoint3D{0, 1, 0}, 1e-15));
    r.Insert(0, std::make_unique<TVXVertex>());
    EXPECT_EQ(r.Count(), 2);
    // An index beyond the end is refused; the list holds 2 vertices here.
    EXPECT_THROW(r.Insert(5, std::make_unique<TVXVertex>()), std::out_of_range);
}

}  // namespace
}  // namespace pzw
