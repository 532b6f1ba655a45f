/*
 * Checks the hit tests that tell whether points, lines, cylinders, disks and tori lie inside a
 * selection window or touch it. Points and lines are given in window coordinates; the curved
 * bodies go through a callback that maps model points to the screen, mostly Project with a matrix
 * that moves the body to (50, 50). DiskEdgeEnds passes a recording callback instead, which shows
 * the edges that the disk test visits and their order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geometry/entity_utils.h"

namespace pzw {
namespace {

TEST(SelectionRect, PointInRectWithYDownwards) {
    const TDblRect r{0, 0, 10, 10};
    // Both corners belong to the rectangle, unlike in the line test below.
    EXPECT_TRUE(TCADEntityUtils::IsPointInRect(TPoint2D{10, 10}, r));
    EXPECT_TRUE(TCADEntityUtils::IsPointInRect(TPoint2D{0, 0}, r));
    EXPECT_FALSE(TCADEntityUtils::IsPointInRect(TPoint2D{5, -0.001}, r));
}

TEST(SelectionRect, LineInRectRightAndBottomExclusive) {
    const TPoint a{0, 0}, b{10, 10};
    EXPECT_TRUE(TCADEntityUtils::IsLineInRect(TPoint{0, 0}, TPoint{9, 9}, a, b));
    // An end at x = 10 lies on the right edge and is refused, while the start at (0, 0) is
    // accepted.
    EXPECT_FALSE(TCADEntityUtils::IsLineInRect(TPoint{0, 0}, TPoint{10, 5}, a, b));
    // The corners are not sorted: given the other way round, the same window contains nothing.
    // IsTouchRect_Point below accepts either order.
    EXPECT_FALSE(TCADEntityUtils::IsLineInRect(TPoint{1, 1}, TPoint{2, 2}, b, a));
}

// One line against the window from (0, 0) to (10, 10); equal ends stand for a single point.
struct TouchCase {
    const char* name;
    TPoint p1;
    TPoint p2;
    bool touches;
};

TEST(SelectionRect, TouchLine) {
    // The diagonal past the corner is the case that comparing x and y ranges alone would get
    // wrong: its ranges overlap the window, but it is at y = -3 when x = 10 and reaches y = 0 at x
    // = 13.
    const TouchCase cases[] = {
        {"crossing", {-5, 5}, {15, 5}, true},          {"x ranges apart", {11, -5}, {20, 5}, false},
        {"point inside", {5, 5}, {5, 5}, true},        {"point outside", {12, 5}, {12, 5}, false},
        {"vertical through", {5, -5}, {5, 15}, true},  {"diagonal past the corner", {8, -5}, {15, 2}, false},
        {"ending on the edge", {-5, 5}, {0, 5}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TCADEntityUtils::IsTouchRect_Line(c.p1, c.p2, TPoint{0, 0}, TPoint{10, 10}), c.touches)
            << c.name;
    }
}

TEST(SelectionRect, TouchPointCornersInAnyOrder) {
    const TPoint br{10, 10}, tl{0, 0};
    EXPECT_TRUE(TCADEntityUtils::IsTouchRect_Point(TPoint{10, 10}, br, tl));
    EXPECT_TRUE(TCADEntityUtils::IsTouchRect_Point(TPoint{0, 0}, br, tl));
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Point(TPoint{11, 0}, br, tl));
}

// Screen = plan coordinates shifted by the matrix translation, z dropped.
TPoint Project(const TPoint3D& p, pMatrix m) {
    const TPoint3D q = TransformPointAffine(p, *m);
    // Rounding to the nearest pixel keeps a point computed just below 45 on 45, where cutting off
    // would give 44.
    return TPoint{static_cast<std::int32_t>(std::lround(q.x)), static_cast<std::int32_t>(std::lround(q.y))};
}

TEST(SelectionQuadrics, CylinderInsideAndTouching) {
    const coord_convert map = Project;
    // Seen along z the body lies round (50, 50), so a window that starts at x = 52 leaves the axis
    // outside: it can touch the body but not contain it.
    const Matrix at50 = TMatrixUtils::TranslateMatrix(TPoint3D{50, 50, 0});
    EXPECT_TRUE(
        TCADEntityUtils::IsInsideRect_Cylinder(10, 5, 20, 16, 4, TPoint{0, 0}, TPoint{100, 100}, map, at50));
    EXPECT_TRUE(
        TCADEntityUtils::IsTouchRect_Cylinder(10, 5, 20, 16, 4, TPoint{0, 0}, TPoint{100, 100}, map, at50));
    // Window over the right half only.
    EXPECT_FALSE(
        TCADEntityUtils::IsInsideRect_Cylinder(10, 5, 20, 16, 4, TPoint{52, 0}, TPoint{100, 100}, map, at50));
    EXPECT_TRUE(
        TCADEntityUtils::IsTouchRect_Cylinder(10, 5, 20, 16, 4, TPoint{52, 0}, TPoint{100, 100}, map, at50));
    // Far away.
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Cylinder(10, 5, 20, 16, 4, TPoint{200, 200}, TPoint{300, 300},
                                                       map, at50));
}

// Runs the disk test for its callback calls and returns the points in call order, so that two runs
// can be compared.
std::vector<std::pair<std::int32_t, std::int32_t>> DiskEdgeEnds(double start, double sweep) {
    std::vector<std::pair<std::int32_t, std::int32_t>> seen;
    const coord_convert record = [&seen](const TPoint3D& p, pMatrix) {
        // Thousandths keep distinct points apart, while rounding absorbs tiny differences between
        // angles reached in different ways.
        const TPoint s{static_cast<std::int32_t>(std::lround(p.x * 1000)),
                       static_cast<std::int32_t>(std::lround(p.y * 1000))};
        seen.emplace_back(s.X, s.Y);
        return TPoint{-100000, -100000};  // never touches, so every edge is visited
    };
    // A touch could end the search early and cut the record short, so the false result matters
    // here.
    EXPECT_FALSE(TCADEntityUtils::IsTouchRect_Disk(1, 2, start, sweep, 6, 2, TPoint{0, 0}, TPoint{10, 10},
                                                   record, IdentityMatrix));
    return seen;
}

TEST(SelectionQuadrics, NegativeDiskSweepIsReversed) {
    const auto reversed = DiskEdgeEnds(90, -90);
    // Two empty lists would also be equal, so this keeps the comparison from passing on nothing.
    EXPECT_FALSE(reversed.empty());
    // 90 degrees with a sweep of -90 covers the same sector as 0 with 90, and the edges must come
    // in the same order too.
    EXPECT_EQ(reversed, DiskEdgeEnds(0, 90));
    // Rings (3 x 6 edges) and radial lines (7 x 2 edges), two ends each.
    EXPECT_EQ(reversed.size(), 2u * (3 * 6 + 7 * 2));
    // On a full circle the first and last radial lines coincide, leaving 6 instead of 7: 2 * (18 +
    // 12) = 60 ends, against 2 * (18 + 14) = 64 for the sector.
    EXPECT_EQ(DiskEdgeEnds(0, 360).size(), 2u * (3 * 6 + 6 * 2));
}

TEST(SelectionQuadrics, DiskAndTorus) {
    const coord_convert map = Project;
    const Matrix at50 = TMatrixUtils::TranslateMatrix(TPoint3D{50, 50, 0});
    EXPECT_TRUE(
        TCADEntityUtils::IsInsideRect_Disk(0, 10, 0, 360, 12, 2, TPoint{0, 0}, TPoint{100, 100}, map, at50));
    // The window reaches past the centre at x = 50 but ends at 55, and containment needs the whole
    // disk.
    EXPECT_FALSE(
        TCADEntityUtils::IsInsideRect_Disk(0, 10, 0, 360, 12, 2, TPoint{0, 0}, TPoint{55, 100}, map, at50));
    EXPECT_TRUE(
        TCADEntityUtils::IsTouchRect_Disk(5, 5, 0, 360, 12, 2, TPoint{0, 0}, TPoint{52, 100}, map, at50));
    EXPECT_TRUE(
        TCADEntityUtils::IsTouchRect_Torus(10, 2, 0, 90, 4, 8, TPoint{0, 0}, TPoint{100, 100}, map, at50));
    EXPECT_FALSE(
        TCADEntityUtils::IsTouchRect_Torus(10, 2, 0, 90, 4, 8, TPoint{0, 0}, TPoint{40, 40}, map, at50));
    // This differs from the first torus call just by a 0 in place of the 4, and must report no
    // touch although the window is the same.
    EXPECT_FALSE(
        TCADEntityUtils::IsTouchRect_Torus(10, 2, 0, 90, 0, 8, TPoint{0, 0}, TPoint{100, 100}, map, at50));
}

}  // namespace
}  // namespace pzw
