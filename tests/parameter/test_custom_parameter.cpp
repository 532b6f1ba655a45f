/*
 * Checks the geometry helpers under the parameter classes: limits of a point list, angles, points
 * on a circle and the overlap of two outlines. Tables of cases dwell on the inputs where such
 * functions tend to break, such as empty lists, vectors of no length, angles at a full turn,
 * values that are not finite and shapes that merely touch. The helpers keep no state between these
 * calls, so the cases can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "parameter/core/custom_parameter.h"

namespace pzw {
namespace {

// The base class can be created but not initialized; a derived class that does not override
// Initialize shows up as this exception at run time.
TEST(CustomParameter, InitializeOfTheBaseIsAnAbstractCall) {
    TCustomParameter p;
    EXPECT_THROW(p.Initialize(), EAbstractError);
}

// The limits start inverted so that the first point replaces all four. A caller can recognize an
// empty list by Left being greater than Right.
TEST(PointListLimits, EmptyListGivesTheInvertedRectangle) {
    const TDblRect r = GetPoint3DListLimits(TPoint3DList{});
    EXPECT_EQ(r.Left, 2147483647.0);
    EXPECT_EQ(r.Right, -2147483647.0);
    EXPECT_EQ(r.Top, -2147483647.0);
    EXPECT_EQ(r.Bottom, 2147483647.0);
}

TEST(PointListLimits, SignedLimitsIgnoringZ) {
    TPoint3DList list;
    // Left and top come from the first point, right and bottom from the second, so each limit has
    // to be tracked on its own. Y points up: Top is the largest y.
    list.AddList(TPointList{{-3, 4, 100}, {5, -6, -100}, {1, 1, 0}});
    const TDblRect r = GetPoint3DListLimits(list);
    EXPECT_EQ(r.Left, -3);
    EXPECT_EQ(r.Right, 5);
    EXPECT_EQ(r.Top, 4);
    EXPECT_EQ(r.Bottom, -6);
}

// Angles run counter-clockwise from the x axis in degrees, from 0 up to 360. A vector of
// negligible length gives 0 although its x and y would suggest 45, and one along z alone gives 90.
TEST(VectorAngle, Cases) {
    const struct {
        TPoint3D v;
        double angle;
    } cases[] = {
        {{1, 1, 0}, 45}, {{0, -1, 0}, 270}, {{-1, 0, 0}, 180}, {{1e-9, 1e-9, 1e-9}, 0}, {{0, 0, 1}, 90},
        {{1, 0, 0}, 0},  {{0, 1, 0}, 90},   {{1, -1, 0}, 315}, {{-1, -1e-300, 0}, 180},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GetVectorAngle(c.v), c.angle, 1e-9) << c.v.x << ", " << c.v.y << ", " << c.v.z;
}

TEST(PointOnCircle, KeepsTheCentresZ) {
    const TPoint3D p = GetPointOnCircle(TPoint3D{0, 0, 0}, 100, 90);
    EXPECT_NEAR(p.x, 0, 1e-12);
    EXPECT_NEAR(p.y, 100, 1e-12);
    EXPECT_EQ(p.z, 0);
    const TPoint3D q = GetPointOnCircle(TPoint3D{10, 20, 7}, 2, 180);
    // At 180 degrees the point lies one radius to the left of the centre: 10 - 2 = 8.
    EXPECT_NEAR(q.x, 8, 1e-12);
    EXPECT_NEAR(q.y, 20, 1e-12);
    EXPECT_EQ(q.z, 7);
}

// Both ends of the range 0 to 360 can be returned: 360 and 720 stay at 360, while -360 gives 0.
// Code that compares normalized angles must therefore treat 0 and 360 as the same direction.
TEST(NormalizeAngle, Cases) {
    const struct {
        double in, out;
    } cases[] = {
        {-30, 330},      {720, 360},
        {360, 360},      {-360, 0},
        {0, 0},          {359.5, 359.5},
        {-1e-20, 360},                                    // as adding 360 once would give
        {1080.25, 0.25}, {1e20, std::fmod(1e20, 360.0)},  // huge angles end too
    };
    for (const auto& c : cases) EXPECT_EQ(NormalizeAngle(c.in), c.out) << c.in;
    // NaN is not equal to itself, so these inputs cannot be rows of the table above.
    EXPECT_TRUE(std::isnan(NormalizeAngle(INFINITY)));
    EXPECT_TRUE(std::isnan(NormalizeAngle(NAN)));
}

// Four corners counter-clockwise, without repeating the first; the closed variant is built
// separately below.
TPointList Square(double x0, double y0, double size) {
    return {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}};
}

// Coordinates are rounded to whole units before the test and a common edge is no overlap: 10.4 and
// 9.6 both become 10, so those squares only touch. Outlines with fewer than three points, a value
// that is not finite or coordinates outside the grid range report no overlap, even where one would
// contain the other.
TEST(PolygonsOverlap, Cases) {
    TPointList closed = Square(0, 0, 10);
    closed.push_back(closed.front());
    const struct {
        const char* what;
        TPointList a, b;
        bool overlap;
    } cases[] = {
        {"sharing an edge", Square(0, 0, 10), Square(10, 0, 10), false},
        {"sharing an edge after rounding", Square(0, 0, 10.4), Square(9.6, 0, 10), false},
        {"overlapping by 2", Square(0, 0, 10), Square(8, 8, 10), true},
        {"rounded to touching: 9.5 goes to the even 10", Square(0, 0, 9.5), Square(10, 0, 5), false},
        {"rounded to overlapping: 10.5 goes to the even 10, 10.6 to 11", Square(0, 0, 10.6),
         Square(10.5, 0, 5), true},
        {"closed outline", closed, Square(5, 5, 1), true},
        {"two points only", {{0, 0, 0}, {10, 10, 0}}, Square(0, 0, 10), false},
        {"not finite", {{0, 0, 0}, {NAN, 0, 0}, {0, 10, 0}}, Square(0, 0, 10), false},
        {"beyond the grid range", Square(0, 0, 2e9), Square(0, 0, 10), false},
        {"metres on the millimetre grid", Square(-5000, -5000, 10000), Square(4999, -20000, 30000), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PolygonsOverlap(c.a, c.b), c.overlap) << c.what;
        // The answer must not depend on which outline comes first.
        EXPECT_EQ(PolygonsOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

}  // namespace
}  // namespace pzw
