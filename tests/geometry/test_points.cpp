/*
 * Checks point arithmetic, tolerance rules, box corners with their zoom scales, and small helpers
 * for bits and jittered lines. Each case feeds literal values to one group of functions and
 * compares with results worked out by hand, exactly where rounding cannot enter and with a small
 * tolerance elsewhere. Degenerate input gets as much attention as ordinary input: zero vectors,
 * segments without length, boxes without width and bit numbers past the end of the type. The
 * expected fallbacks differ between related functions, so they are pinned one by one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "geometry/cube_points.h"
#include "geometry/geometry_test_util.h"
#include "geometry/point3d.h"
#include "geometry/tolerance.h"

namespace pzw {
namespace {

using test::Near2;
using test::Near3;

TEST(Point3D, LengthAndNorm) {
    const TPoint3D p{3, 4, 0};
    // Norm is the squared length, 9 + 16 = 25, and VectorLength is its root.
    EXPECT_EQ(p.Norm(), 25.0);
    EXPECT_EQ(p.VectorLength(), 5.0);
}

TEST(Point3D, EqualityRulesDifferBetween3DAnd2D) {
    // Relative rule in space, in effect exact in the plane.
    EXPECT_TRUE((TPoint3D{1e6, 0, 0} == TPoint3D{1e6 + 1e-7, 0, 0}));
    // A relative difference of 1e-11 is already too much in space, while the 1e-13 of the check
    // above still passes.
    EXPECT_FALSE((TPoint3D{1, 0, 0} == TPoint3D{1 + 1e-11, 0, 0}));
    EXPECT_FALSE((TPoint2D{1, 0} == TPoint2D{1 + 1e-15, 0}));
    EXPECT_TRUE((TPoint2D{1, 0} == TPoint2D{1, 0}));
    EXPECT_TRUE((TPoint2D{1, 0} != TPoint2D{1 + 1e-15, 0}));
    // Equals with Epsilon 0 in the plane uses 1e-16 on the extended difference.
    EXPECT_TRUE((TPoint2D{0, 0}.Equals(TPoint2D{5e-17, 0})));
    EXPECT_FALSE((TPoint2D{0, 0}.Equals(TPoint2D{2e-16, 0})));
}

// Whole spacings in a length: 12 x 25.4 mm over 2 x 25.4 mm is 6 (the division gives
// 5.999999999999999), 24.4 in less 6.4 in over 6 in is 3 (3.0000000000000004); a quotient off a
// whole number by more than the relative 1e-12 keeps the usual Floor and Ceil.
TEST(Tolerance, FloorAndCeilOfALengthRatio) {
    const double q1 = 12 * 25.4 / (2 * 25.4), q2 = (619.76 - 0.8 * 203.2) / (203.2 * 0.75);
    // These two guards make sure that the quotients really miss the whole number. If they came out
    // exact, the checks below would pass with a plain floor and ceil as well.
    ASSERT_LT(q1, 6.0);
    ASSERT_GT(q2, 3.0);
    EXPECT_EQ(FloorRatio(q1), 6.0);
    EXPECT_EQ(CeilRatio(q1), 6.0);
    EXPECT_EQ(FloorRatio(q2), 3.0);
    EXPECT_EQ(CeilRatio(q2), 3.0);
    // 1e-9 off 6 is a relative 1.7e-10, well beyond 1e-12, so no snapping takes place and the
    // floor is 5.
    EXPECT_EQ(FloorRatio(6 - 1e-9), 5.0);
    EXPECT_EQ(CeilRatio(3 + 1e-9), 4.0);
    EXPECT_EQ(FloorRatio(-0.5), -1.0);
    const double inf = std::numeric_limits<double>::infinity();
    // Infinity has no nearest whole number and must come through unchanged; NaN must stay NaN.
    EXPECT_EQ(FloorRatio(inf), inf);
    EXPECT_TRUE(std::isnan(CeilRatio(std::numeric_limits<double>::quiet_NaN())));
}

TEST(Point3D, NormalizeOfZeroAndTinyVectors) {
    // A zero vector has no direction and is returned as it is instead of being divided by 0. For a
    // length of 1e-13 the two methods part: NormalizeOrOrigin gives the origin, Normalize still
    // scales it to a unit vector.
    EXPECT_TRUE(Near3(ZeroPoint3D.Normalize(), ZeroPoint3D, 0));
    EXPECT_TRUE(Near3(TPoint3D{1e-13, 0, 0}.NormalizeOrOrigin(), ZeroPoint3D, 0));
    EXPECT_TRUE(Near3(TPoint3D{1e-13, 0, 0}.Normalize(), UnitX3D, 1e-15));
}

TEST(Point3D, Angles) {
    // The angle in space has no sign: straight down is 90 here but -90 for the 2D point below. The
    // zero vector differs as well, pi/2 in space and 0 in the plane.
    EXPECT_NEAR((TPoint3D{0, -1, 0}.AngleInDegree()), 90.0, 1e-12);
    EXPECT_NEAR((TPoint3D{-1, 0, 0}.AngleInDegree()), 180.0, 1e-12);
    EXPECT_NEAR(ZeroPoint3D.AngleInRad(), kPi / 2, 1e-15);
    EXPECT_NEAR((TPoint2D{0, -1}.AngleInDegree()), -90.0, 1e-12);
    EXPECT_EQ(ZeroPoint2D.AngleInRad(), 0.0);
}

struct SegmentCase {
    TPoint3D p;
    TPoint3D expected;
};

TEST(Point3D, ClosestPointOnLineSegment) {
    const TPoint3D L1{0, 0, 0}, L2{10, 0, 0};
    // One foot inside the segment, one before L1 and one beyond L2; the last two are clamped to
    // the nearer end.
    const SegmentCase cases[] = {
        {{5, 5, 0}, {5, 0, 0}},
        {{-3, 1, 0}, {0, 0, 0}},
        {{13, -2, 0}, {10, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Near3(c.p.ClosestPointOnLineSegment(L1, L2), c.expected, 1e-12));
    // A zero-length segment answers its point.
    EXPECT_TRUE(Near3((TPoint3D{4, 4, 0}.ClosestPointOnLineSegment(TPoint3D{1, 2, 3}, TPoint3D{1, 2, 3})),
                      TPoint3D{1, 2, 3}, 0));
}

TEST(Point3D, SegmentTests) {
    const TPoint3D L1{0, 0, 0}, L2{10, 0, 0};
    EXPECT_TRUE(L2.IsOnLineSegment(L1, L2));
    EXPECT_TRUE((TPoint3D{4, 0, 0}.IsOnLineSegment(L1, L2)));
    EXPECT_FALSE((TPoint3D{12, 0, 0}.IsOnLineSegment(L1, L2)));
    // Past the end the distance runs to L2, 15 - 10 = 5. DistanceToLine measures to the line
    // itself, here sqrt(9 + 16) = 5.
    EXPECT_DOUBLE_EQ((TPoint3D{15, 0, 0}.DistanceToLineSegment(L1, L2)), 5.0);
    EXPECT_DOUBLE_EQ((TPoint3D{5, 3, 0}.DistanceToLineSegment(L1, L2)), 3.0);
    EXPECT_DOUBLE_EQ((TPoint3D{5, 3, 4}.DistanceToLine(L1, L2)), 5.0);
    // Two equal points define no line, and the point asked about comes back.
    // ClosestPointOnLineSegment answers the segment's point in that case.
    EXPECT_TRUE(Near3((TPoint3D{7, 7, 7}.PerpendicularToLine(L1, L1)), TPoint3D{7, 7, 7}, 0));
}

TEST(Point3D, RoundHalvesToEven) {
    EXPECT_TRUE(Near3((TPoint3D{2.5, 3.5, -2.5}.Round()), TPoint3D{2, 4, -2}, 0));
}

TEST(Point3D, Distance2DByStrategy) {
    const TPoint3D a{0, 0, 0}, b{3, 4, 12};
    EXPECT_DOUBLE_EQ(a.Distance2D(b, TConversionStategy2D3D::csIgnoreZ), 5.0);
    // Dropping x leaves (4, 12), so the distance is sqrt(16 + 144).
    EXPECT_NEAR(a.Distance2D(b, TConversionStategy2D3D::csIgnoreX), std::sqrt(160.0), 1e-12);
    // The cast makes a value that matches no strategy; the conversion then answers the origin.
    EXPECT_TRUE(Near2(ConvertPoint3DTo2D(b, static_cast<TConversionStategy2D3D>(7)), ZeroPoint2D, 0));
    EXPECT_TRUE(Near3((TPoint2D{1, 2}.ToPoint3D(TConversionStategy2D3D::csIgnoreY)), TPoint3D{1, 0, 2}, 0));
}

// In the first check the offset from the centre is (1, 0, 5). At 90 degrees its part across the
// axis turns to (0, 1, 0), the part along the axis stays (0, 0, 5), and adding the centre gives
// (1, 2, 5).
TEST(Point3D, RotateAndPolar) {
    // Rodrigues about the z axis through (1, 1, 0).
    EXPECT_TRUE(Near3((TPoint3D{2, 1, 5}.Rotate(TPoint3D{1, 1, 0}, UnitZ3D, 90)), TPoint3D{1, 2, 5}, 1e-12));
    // A zero axis leaves centre + v cos a.
    EXPECT_TRUE(Near3((TPoint3D{2, 0, 0}.Rotate(ZeroPoint3D, ZeroPoint3D, 60)), TPoint3D{1, 0, 0}, 1e-12));
    EXPECT_TRUE(Near3((TPoint3D{1, 1, 7}.NewPointPolar(2, 90)), TPoint3D{1, 3, 7}, 1e-12));
    EXPECT_TRUE(Near2((TPoint2D{1, 0}.Rotate(ZeroPoint2D, 90)), TPoint2D{0, 1}, 1e-12));
}

TEST(Point3D, OperatorsAndCross) {
    const TPoint3D a{1, 2, 3}, b{4, 5, 6};
    EXPECT_TRUE(Near3(a.Cross(b), TPoint3D{-3, 6, -3}, 0));
    EXPECT_TRUE(Near3(a + b, TPoint3D{5, 7, 9}, 0));
    EXPECT_TRUE(Near3(2.0 * a - b, TPoint3D{-2, -1, 0}, 0));
    EXPECT_TRUE(Near3(b / 2.0, TPoint3D{2, 2.5, 3}, 0));
    EXPECT_EQ(a.Dot(b), 32.0);
    EXPECT_EQ(a.Dot80(b), 32.0L);
    EXPECT_EQ((TPoint2D{1, 2}.Cross(TPoint2D{3, 4})), -2.0);
}

TEST(DblRect, BoundsInclusive) {
    // The members are left, top, right and bottom, with top the larger y. Points exactly on a
    // border count as inside.
    const TDblRect r{0, 10, 10, 0};
    EXPECT_TRUE(r.IsPoint2DinRect(TPoint2D{10, 0}));
    EXPECT_FALSE(r.IsPoint2DinRect(TPoint2D{10.000001, 0}));
}

TEST(CubePoints, CornerOrder) {
    TCubePoints cube;
    cube.Initialize(TPoint3D{0, 0, 0}, TPoint3D{1, 2, 3});
    // Both corners fit an index read as bits, with x, y and z taking their maximum for bits 0, 1
    // and 2: 3 is 011, so x and y; 6 is 110, so y and z.
    EXPECT_TRUE(Near3(cube.GetItem(3), TPoint3D{1, 2, 0}, 0));
    EXPECT_TRUE(Near3(cube.GetItem(6), TPoint3D{0, 2, 3}, 0));
    const TPointList corners = GetBoxCorners(TPoint3D{0, 0, 0}, TPoint3D{1, 2, 3});
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(Near3(corners[static_cast<std::size_t>(k)], cube.GetItem(k), 0));
}

struct ScaleCase {
    int width;
    int height;
    double expected;
};

TEST(CubePoints, ZoomToFitScale) {
    TCubePoints cube;
    cube.Initialize(TPoint3D{0, 0, 0}, TPoint3D{200, 100, 0});
    const ScaleCase cases[] = {{400, 200, 0.5}, {200, 400, 0.25}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(cube.CalculateScaleFromCubePoints(c.width, c.height), c.expected);

    TCubePoints flat;
    // This box extends only along z, so its width and height are 0 and give no ratio; the scale
    // falls back to 1.
    flat.Initialize(TPoint3D{1, 1, 0}, TPoint3D{1, 1, 5});
    EXPECT_EQ(flat.CalculateScaleFromCubePoints(400, 200), 1.0);
    // Fails the test when called, which proves that the perspective variant returns its fallback
    // before projecting a corner.
    const coord_convert never = [](const TPoint3D&, pMatrix) -> TPoint {
        ADD_FAILURE() << "no projection expected";
        return TPoint{};
    };
    EXPECT_EQ(flat.CalculateScaleFromCubePointsPerspective(400, 200, never, IdentityMatrix), 1.0);
}

TEST(CubePoints, PerspectiveScaleKeepsFivePercentMargin) {
    TCubePoints cube;
    cube.Initialize(TPoint3D{0, 0, 0}, TPoint3D{100, 50, 0});
    // Screen image one to one: 100 x 50 pixels in a 400 x 400 window.
    const coord_convert identity = [](const TPoint3D& p, pMatrix) {
        return TPoint{static_cast<std::int32_t>(p.x), static_cast<std::int32_t>(p.y)};
    };
    // The ratios are 400 / 100 = 4 and 400 / 50 = 8; the smaller one keeps the whole image in the
    // window and is then reduced by the margin.
    EXPECT_DOUBLE_EQ(cube.CalculateScaleFromCubePointsPerspective(400, 400, identity, IdentityMatrix),
                     4 * 0.95);
}

TEST(CubePoints, ExtremesStartFromIntegerLimits) {
    TCubePoints cube;
    cube.Initialize(TPoint3D{-3e9, 0, 0}, TPoint3D{-3e9, 1, 1});
    // Both x values lie below the start value of the search, so none replaces it and the start
    // value is returned.
    EXPECT_EQ(cube.MaxX(), -2147483647.0);
}

TEST(SmallHelpers, IsSamePoint) {
    EXPECT_TRUE(IsSamePoint(ZeroPoint3D, TPoint3D{1e-11, 0, 0}, 1e-10));
    EXPECT_FALSE(IsSamePoint(ZeroPoint3D, TPoint3D{1e-11, 0, 0}, 0));
}

TEST(SmallHelpers, Bits) {
    // Bit 9 lies outside a byte, so it reads as false for all 256 values, and setting it further
    // down changes nothing.
    for (int v = 0; v < 256; ++v) EXPECT_FALSE(GetBit_Byte(static_cast<std::uint8_t>(v), 9));
    std::uint8_t b = 0x5a;
    SetBit_Byte(b, 9, true);
    EXPECT_EQ(b, 0x5a);
    SetBit_Byte(b, 32, true);  // bit 0 (32 mod 32)
    EXPECT_EQ(b, 0x5b);
    SetBit_Byte(b, 1, false);
    EXPECT_EQ(b, 0x59);
    std::int32_t i = 0;
    // Bit 31 is the sign bit, hence INT32_MIN. Bit 63 reads the same one, as the number is taken
    // modulo 32.
    SetBit_Integer(i, 31, true);
    EXPECT_TRUE(GetBit_Integer(i, 31));
    EXPECT_TRUE(GetBit_Integer(i, 63));
    EXPECT_EQ(i, INT32_MIN);
}

TEST(SmallHelpers, RaggedLine) {
    // Five pieces need six points, 2 apart along x. The end points stay exactly on the line so
    // that neighbouring lines still meet.
    const TPointList pts = GetRaggedLinePoints(ZeroPoint3D, TPoint3D{10, 0, 0}, 5, 1);
    ASSERT_EQ(pts.size(), 6u);
    for (std::size_t i = 0; i < pts.size(); ++i) EXPECT_NEAR(pts[i].x, 2.0 * static_cast<double>(i), 1e-12);
    EXPECT_EQ(pts.front().y, 0.0);
    EXPECT_EQ(pts.back().y, 0.0);
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
        // Offsets are whole tenths of the amplitude 1, from 0 to 0.9, and go to one side only.
        const double tenths = pts[i].y * 10;
        EXPECT_NEAR(tenths, std::nearbyint(tenths), 1e-9);
        EXPECT_GE(pts[i].y, 0.0);
        EXPECT_LE(pts[i].y, 0.9 + 1e-12);
    }
}

// A slab edge looks the same every time it is drawn: the same line gets the same jitter, in this
// run and the next (the jitter no longer comes from a generator seeded at start-up), while other
// lines (another place, the other direction, another length) are jittered otherwise, and the
// jitter of all of them together takes many of the ten steps.
TEST(SmallHelpers, RaggedLinesRepeatAndDifferFromLineToLine) {
    struct TLine {
        TPoint3D S, E;
    };
    const TLine lines[] = {{{-180, -150, 0}, {180, -150, 0}},
                           {{180, -150, 0}, {-180, -150, 0}},
                           {{-180, -145, 0}, {180, -145, 0}},
                           {{-180, -150, 0}, {200, -150, 0}},
                           {{180, -150, 0}, {180, 150, 0}}};
    std::vector<std::vector<double>> offsets;
    std::set<long> steps;
    for (const TLine& l : lines) {
        const TPointList first = GetRaggedLinePoints(l.S, l.E, 10, 5);
        const TPointList again = GetRaggedLinePoints(l.S, l.E, 10, 5);
        ASSERT_EQ(first.size(), 11u);
        std::vector<double> o;
        for (std::size_t i = 0; i < first.size(); ++i) {
            // Compared without tolerance, since a repeated line has to match to the last bit.
            EXPECT_EQ(first[i].x, again[i].x) << i;
            EXPECT_EQ(first[i].y, again[i].y) << i;
            // Across the line: y for the lines along x, x for the one along y (to the left of a
            // line running towards -x).
            const double base = l.S.y == l.E.y ? l.S.y : l.S.x;
            const double across = (l.S.y == l.E.y ? first[i].y : first[i].x) - base;
            o.push_back(across);
            // The end points are left out because their offset is fixed at 0. One step is a tenth
            // of the amplitude 5, hence 0.5, and the absolute value is needed because the reversed
            // line is jittered to the other side.
            if (i > 0 && i + 1 < first.size()) steps.insert(std::lround(std::abs(across) / 0.5));
        }
        offsets.push_back(o);
    }
    for (std::size_t a = 0; a < offsets.size(); ++a)
        for (std::size_t b = a + 1; b < offsets.size(); ++b)
            EXPECT_NE(offsets[a], offsets[b]) << a << " " << b;
    // Five lines with nine inner points each give 45 offsets; at least seven of the ten possible
    // steps must occur among them.
    EXPECT_GE(steps.size(), 7u);
    for (const long k : steps) {
        EXPECT_GE(k, 0);
        EXPECT_LE(k, 9);
    }
}

}  // namespace
}  // namespace pzw
