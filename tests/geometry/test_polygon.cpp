/*
 * Checks polygon integrals, point location, clipping, sorting and rotation, and the convex hull,
 * on shapes small enough to work out by hand. Helpers build a polygon from a vertex list and
 * compare a result vertex by vertex, so the starting vertex and the direction count, not just the
 * shape. Clipping results are checked as vertex lists where the order matters and by area where it
 * does not. Direction matters throughout: counter-clockwise polygons have positive integrals,
 * clockwise ones negative.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "geometry/convex_hull.h"
#include "geometry/geometry_test_util.h"
#include "geometry/polygon.h"

namespace pzw {
namespace {

using test::Near2;

TPolygon PolygonOf(std::initializer_list<TPoint2D> aPoints) {
    TPolygon p;
    for (const auto& v : aPoints) p.Add(v);
    return p;
}

TPolygon UnitSquare() {
    return PolygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
}

// A wrong count ends this helper before the loop can index past the polygon, but the calling test
// carries on.
void ExpectVertices(const TPolygon& aPolygon, std::initializer_list<TPoint2D> aExpected, double tol = 1e-15) {
    ASSERT_EQ(aPolygon.Count(), static_cast<int>(aExpected.size()));
    int i = 0;
    for (const auto& e : aExpected) {
        EXPECT_TRUE(Near2(aPolygon[i], e, tol)) << "vertex " << i;
        ++i;
    }
}

TEST(Polygon, UnitSquareAreaCentroidAndSecondMoments) {
    const TPolygon sq = UnitSquare();
    EXPECT_EQ(sq.Flaeche(), 1.0);
    EXPECT_TRUE(Near2(sq.Schwerpunkt(), TPoint2D{0.5, 0.5}, 1e-15));
    // Ix integrates y squared and Iy x squared, about axes through the given point: 1/3 each for
    // the unit square, and 1/4 for the product x y.
    EXPECT_NEAR(sq.Ix(ZeroPoint2D), 1.0 / 3, 1e-15);
    EXPECT_NEAR(sq.Iy(ZeroPoint2D), 1.0 / 3, 1e-15);
    EXPECT_NEAR(sq.Ixy(ZeroPoint2D), 1.0 / 4, 1e-15);
}

void ExpectMoments(const TMomentValues& m, const double (&expected)[10], double sign) {
    // The order here must match the expected arrays, as the integrals are compared by position.
    const double actual[10] = {m.INTx0y0, m.INTx1y0, m.INTx0y1, m.INTx2y0, m.INTx1y1,
                               m.INTx0y2, m.INTx3y0, m.INTx2y1, m.INTx1y2, m.INTx0y3};
    for (int i = 0; i < 10; ++i) EXPECT_NEAR(actual[i], sign * expected[i], 1e-15) << "integral " << i;
}

TEST(Polygon, AllMomentValuesBothOrientations) {
    // Over the unit square the integral of x^p y^q is 1 / ((p + 1)(q + 1)), for example 1 / (3 *
    // 2) = 1/6 for x squared times y.
    const double expected[10] = {1, 0.5, 0.5, 1.0 / 3, 0.25, 1.0 / 3, 0.25, 1.0 / 6, 1.0 / 6, 0.25};
    const TMomentValues ccw = UnitSquare().AllMomentValues(ZeroPoint2D);
    ExpectMoments(ccw, expected, 1);
    EXPECT_TRUE(Near2(ccw.SchwerPunkt, TPoint2D{0.5, 0.5}, 1e-15));

    const TPolygon cw = PolygonOf({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    EXPECT_EQ(cw.Flaeche(), -1.0);
    // For a clockwise polygon Schwerpunkt answers the origin, whereas AllMomentValues divides two
    // negative integrals and still finds the centre.
    EXPECT_TRUE(Near2(cw.Schwerpunkt(), ZeroPoint2D, 0));
    const TMomentValues m = cw.AllMomentValues(ZeroPoint2D);
    ExpectMoments(m, expected, -1);
    EXPECT_TRUE(Near2(m.SchwerPunkt, TPoint2D{0.5, 0.5}, 1e-15));

    const TMomentValues empty = TPolygon().AllMomentValues(TPoint2D{3, 3});
    EXPECT_EQ(empty.INTx0y0, 0.0);
    EXPECT_TRUE(Near2(empty.SchwerPunkt, ZeroPoint2D, 0));
}

TEST(Polygon, RectangleAboutItsCentre) {
    const TPolygon r = PolygonOf({{0, 0}, {2, 0}, {2, 1}, {0, 1}});
    const TMomentValues m = r.AllMomentValues(TPoint2D{1, 0.5});
    // About its own centre a 2 x 1 rectangle has 2^3 * 1 / 12 = 2/3 and 2 * 1^3 / 12 = 1/6, and
    // the first moments vanish. The centroid is still given in the original coordinates, not
    // relative to the reference point.
    EXPECT_NEAR(m.INTx2y0, 2.0 / 3, 1e-15);
    EXPECT_NEAR(m.INTx0y2, 1.0 / 6, 1e-15);
    EXPECT_NEAR(m.INTx1y0, 0.0, 1e-15);
    EXPECT_NEAR(m.INTx0y1, 0.0, 1e-15);
    EXPECT_NEAR(m.INTx1y1, 0.0, 1e-15);
    EXPECT_TRUE(Near2(m.SchwerPunkt, TPoint2D{1, 0.5}, 1e-15));
    EXPECT_NEAR(r.Ix(TPoint2D{1, 0.5}), 1.0 / 6, 1e-15);
}

struct PipCase {
    TPoint2D p;
    TPointInPolygonRelationship expected;
};

TEST(Polygon, PointInPolygonRecognisesTheBoundary) {
    using R = TPointInPolygonRelationship;
    const PipCase cases[] = {
        {{0.5, 0.5}, R::piInside}, {{1, 0.5}, R::piOnEdge}, {{1, 1}, R::piOnEdge},
        {{2, 0.5}, R::piOutside},  {{0.5, 1}, R::piOnEdge}, {{-0.1, 0.5}, R::piOutside},
    };
    const TPolygon sq = UnitSquare();
    for (const auto& c : cases) {
        EXPECT_EQ(sq.IsPointInPolygon(c.p), c.expected) << c.p.x << ", " << c.p.y;
    }
    EXPECT_EQ(TPolygon().IsPointInPolygon(ZeroPoint2D), R::piOutside);
}

TEST(Polygon, CutAboveLineStartsWithTheClosingEdgeCrossing) {
    TGerade line;
    // The constants a, b, c stand for a x + b y + c, and the side where this is at most 0 is kept,
    // here y <= 0.5.
    line.SetKonstanten(0, 1, -0.5);
    TPolygon target;
    // A leftover point shows that the target is replaced and not appended to.
    target.Add(9, 9);
    UnitSquare().CutAboveLine(line, target);
    ExpectVertices(target, {{0, 0.5}, {0, 0}, {1, 0}, {1, 0.5}});
}

TEST(Polygon, CutAboveLineTouchingAVertexAddsNothing) {
    const TPolygon diamond = PolygonOf({{1, 0}, {2, 1}, {1, 2}, {0, 1}});
    TGerade line;
    line.SetKonstanten(0, 1, -2);  // y <= 2 keeps all, top vertex on the line
    TPolygon target;
    diamond.CutAboveLine(line, target);
    ExpectVertices(target, {{1, 0}, {2, 1}, {1, 2}, {0, 1}});
    line.SetKonstanten(0, -1, 0);  // y >= 0: only the bottom vertex touches
    diamond.CutAboveLine(line, target);
    // Still four vertices: the one lying on the line is kept once, with no crossing point added
    // beside it.
    EXPECT_EQ(target.Count(), 4);
}

TEST(Polygon, ClosedSourceGivesClosedResult) {
    // The first point is repeated at the end. Cutting must keep that form, so the first and last
    // points have to agree exactly even after the old closing vertex is gone.
    TPolygon closed = PolygonOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}});
    TGerade line;
    line.SetKonstanten(1, 0, -0.5);  // x <= 0.5
    closed.CutAboveLine(line);
    ASSERT_GE(closed.Count(), 2);
    EXPECT_TRUE(Near2(closed[0], closed[closed.Count() - 1], 0));
    EXPECT_NEAR(closed.Flaeche(), 0.5, 1e-15);
}

TEST(Polygon, CutOutsideRectInsideAndOutside) {
    const TPolygon sq = UnitSquare();
    TPolygon target;
    sq.CutOutsideRect(TDblRect{-1, 2, 2, -1}, target);
    ExpectVertices(target, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    sq.CutOutsideRect(TDblRect{5, 7, 6, 5}, target);
    EXPECT_EQ(target.Count(), 0);
    // Works on a copy, since this overload changes the polygon itself. What remains is x from 0.25
    // to 0.5 and y from 0.5 to 0.75.
    TPolygon inPlace = sq;
    inPlace.CutOutsideRect(TDblRect{0.25, 0.75, 0.5, 0.5});
    EXPECT_NEAR(inPlace.Flaeche(), 0.25 * 0.25, 1e-15);
}

TEST(Polygon, SortAndRotate) {
    TPolygon p = PolygonOf({{3, 0}, {-1, 2}, {1, 5}});
    p.SortByVector(TPoint2D{1, 0});
    ExpectVertices(p, {{-1, 2}, {1, 5}, {3, 0}});
    p.Rotate(TPoint2D{0, 0}, 90);
    EXPECT_TRUE(Near2(p[2], TPoint2D{0, 3}, 1e-15));
}

struct HullCase {
    const char* name;
    TPointList2D points;
    bool keepCollinear;
    TPointList2D hull;
};

TEST(ConvexHull, Cases) {
    // The hulls start at the smallest x, then the smallest y, and run counter-clockwise. With
    // collinear points kept, a set on one line is walked out and back, so (1, 1) appears twice.
    const HullCase cases[] = {
        {"empty", {}, false, {}},
        {"one point", {{2, 3}}, false, {{2, 3}}},
        {"equal points", {{2, 3}, {2, 3}, {2, 3 + 1e-14}}, true, {{2, 3}}},
        {"two points", {{5, 1}, {1, 1}}, false, {{1, 1}, {5, 1}}},
        {"square with centre",
         {{0.5, 0.5}, {1, 1}, {0, 0}, {0, 1}, {1, 0}},
         false,
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"collinear dropped", {{0, 0}, {1, 0}, {2, 0}, {2, 2}}, false, {{0, 0}, {2, 0}, {2, 2}}},
        {"collinear kept", {{0, 0}, {1, 0}, {2, 0}, {2, 2}}, true, {{0, 0}, {1, 0}, {2, 0}, {2, 2}}},
        {"all on one line", {{0, 0}, {1, 1}, {2, 2}}, false, {{0, 0}, {2, 2}}},
        {"all on one line kept", {{2, 2}, {0, 0}, {1, 1}}, true, {{0, 0}, {1, 1}, {2, 2}, {1, 1}}},
        {"nearly collinear", {{0, 0}, {1, 1e-7}, {2, 0}, {1, 5}}, false, {{0, 0}, {2, 0}, {1, 5}}},
    };
    for (const auto& c : cases) {
        // Starts with a stray point, which must be gone afterwards even when the input is empty.
        TPointList2D hull{{9, 9}};
        ConvexHull2D(c.points, c.keepCollinear, hull);
        ASSERT_EQ(hull.size(), c.hull.size()) << c.name;
        for (std::size_t i = 0; i < hull.size(); ++i)
            EXPECT_TRUE(Near2(hull[i], c.hull[i], 0)) << c.name << " #" << i;
    }
}

TEST(ConvexHull, InputOrderDoesNotMatter) {
    TPointList2D pts{{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 0.5}};
    const auto byXY = [](const TPoint2D& a, const TPoint2D& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    };
    // next_permutation stops when it wraps round to the sorted order, so all 120 orders are
    // visited only from a sorted start and with the same comparison.
    std::sort(pts.begin(), pts.end(), byXY);
    do {
        TPointList2D hull;
        ConvexHull2D(pts, false, hull);
        ASSERT_EQ(hull.size(), 4u);
        EXPECT_TRUE(Near2(hull[0], TPoint2D{0, 0}, 0));
        EXPECT_TRUE(Near2(hull[2], TPoint2D{1, 1}, 0));
    } while (std::next_permutation(pts.begin(), pts.end(), byXY));
}

}  // namespace
}  // namespace pzw
