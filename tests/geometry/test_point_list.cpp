/*
 * Checks how lists of 3D and 2D points behave at their edges: index bounds, empty lists, tolerant
 * search, sorting, in-place moves and the byte form. The cases build a small list, call a few
 * methods on it and compare with values worked out by hand. For the byte form, SaveToStream output
 * is read back by LoadFromSream, whole or cut short, and hand-written counts cover sizes that no
 * saved list here would give. No case depends on another.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

#include "geometry/geometry_test_util.h"
#include "geometry/point_list.h"

namespace pzw {
namespace {

using test::Near2;
using test::Near3;

// Adds the points one by one, so duplicates stay and the indexes used below match the written
// order.
TPoint3DList ListOf(std::initializer_list<TPoint3D> aPoints) {
    TPoint3DList l;
    for (const auto& p : aPoints) l.Add(p);
    return l;
}

TEST(Point3DList, IndexOfFindsTheLastEqualPoint) {
    const TPoint3DList l = ListOf({{0, 0, 0}, {1, 0, 0}, {0, 0, 0}});
    // The origin sits at 0 and at 2, and the higher index is the answer. Equality is tolerant, so
    // a point 1e-13 off is still found.
    EXPECT_EQ(l.IndexOf(ZeroPoint3D), 2);
    EXPECT_TRUE(l.Contains(TPoint3D{1 + 1e-13, 0, 0}));
    EXPECT_EQ(l.IndexOf(TPoint3D{5, 5, 5}), -1);
}

TEST(Point3DList, InsertAndIndexBounds) {
    TPoint3DList l = ListOf({{1, 0, 0}, {2, 0, 0}});
    // An index equal to Count appends; index 4 with three points is refused by the return value
    // and leaves the list as it was.
    EXPECT_TRUE(l.Insert(2, TPoint3D{3, 0, 0}));
    EXPECT_EQ(l.Count(), 3);
    EXPECT_TRUE(Near3(l.Last(), TPoint3D{3, 0, 0}, 0));
    EXPECT_FALSE(l.Insert(4, TPoint3D{9, 0, 0}));
    EXPECT_EQ(l.Count(), 3);
    // Reading one past the end gives the origin, while Delete and SetItem at that same index
    // throw, as does reading at -1.
    EXPECT_TRUE(Near3(l.GetItem(3), ZeroPoint3D, 0));
    EXPECT_THROW(l.GetItem(-1), std::out_of_range);
    EXPECT_THROW(l.Delete(3), std::out_of_range);
    EXPECT_THROW(l.SetItem(3, ZeroPoint3D), std::out_of_range);
    // The second argument is a length, not an end index: 2 + 2 passes the three points and throws,
    // 1 + 2 ends exactly at the last one.
    EXPECT_THROW(l.ToPointList(2, 2), std::out_of_range);
    EXPECT_EQ(l.ToPointList(1, 2).size(), 2u);
}

TEST(Point3DList, ExtremesWithAndWithoutFixedCoordinate) {
    const TPoint3DList l = ListOf({{1, 5, 0}, {7, 5, 0}, {9, 6, 0}});
    // The argument fixes y, so (9, 6, 0) is left out and the largest x is 7; without it all three
    // points count.
    EXPECT_EQ(l.MaxX(5), 7.0);
    EXPECT_EQ(l.MinX(5), 1.0);
    EXPECT_EQ(l.MaxX(), 9.0);
    const TPoint3DList empty;
    // On an empty list the fixed-coordinate forms return their infinite start values, but the
    // plain form returns 0.
    EXPECT_EQ(empty.MaxX(5), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(empty.MinY(0), std::numeric_limits<double>::infinity());
    EXPECT_EQ(empty.MaxX(), 0.0);
    EXPECT_TRUE(Near3(empty.First(), ZeroPoint3D, 0));
}

TEST(Point3DList, BoundingCubeOfEmptyList) {
    double a, b, c, d, e, f;
    // The outputs are written even when the result is false, which is why reading a and d
    // afterwards is defined.
    EXPECT_FALSE(TPoint3DList().GetBoundingCube(a, b, c, d, e, f));
    EXPECT_EQ(a, std::numeric_limits<double>::infinity());
    EXPECT_EQ(d, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(ListOf({{1, 2, 3}, {-1, 5, 0}}).GetBoundingCube(a, b, c, d, e, f));
    EXPECT_EQ(a, -1.0);
    EXPECT_EQ(e, 5.0);
}

TEST(Point3DList, SortByAngleCounterClockwiseFromX) {
    TPoint3DList l = ListOf({{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}});
    // Angles run from 0 up to 360 degrees, so (0, -1, 0) counts as 270 and comes last, not first
    // as -90 would.
    l.SortByAngle(ZeroPoint3D);
    const TPoint3D expected[] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near3(l.GetItem(i), expected[i], 0));
}

TEST(Point3DList, SortByVector) {
    TPoint3DList l = ListOf({{3, 0, 0}, {-1, 9, 0}, {2, -4, 0}});
    // The order follows the projection on the vector, here x alone; the y values 9 and -4 have no
    // influence.
    l.SortByVector(UnitX3D);
    EXPECT_EQ(l.GetItem(0).x, -1.0);
    EXPECT_EQ(l.GetItem(2).x, 3.0);
}

TEST(Point3DList, GrowFromCenter) {
    TPoint3DList l = ListOf({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    // Each corner moves one unit away from the centre (5, 5, 0), which is sqrt(0.5) along x and
    // along y. The diagonal therefore gains 1 at both ends.
    l.GrowFromCenter(1);
    EXPECT_TRUE(Near3(l.GetItem(0), TPoint3D{-std::sqrt(0.5), -std::sqrt(0.5), 0}, 1e-12));
    EXPECT_NEAR(l.MaxDistance(), std::sqrt(200.0) + 2, 1e-12);
}

TEST(Point3DList, AssignAddListAndTransforms) {
    TPoint3DList l = ListOf({{1, 0, 0}});
    // Appending a list to itself must stop at the count it had before the call: one point becomes
    // two.
    l.AddList(l);
    EXPECT_EQ(l.Count(), 2);
    l.AddList(TPointList{{0, 1, 0}});
    l.Move(TPoint3D{1, 1, 1});
    EXPECT_TRUE(Near3(l.GetItem(2), TPoint3D{1, 2, 1}, 0));
    l.Transform(TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, -1}));
    l.Untransform(TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, -1}));
    EXPECT_TRUE(Near3(l.GetItem(2), TPoint3D{1, 2, 1}, 0));
    l.Assign(nullptr);
    EXPECT_EQ(l.Count(), 0);
}

TEST(Point3DList, StreamFormWritesScaledPointsLittleEndian) {
    TPoint3DList l = ListOf({{1, 2, 3}});
    std::vector<std::uint8_t> bytes{9, 9, 9};  // earlier content is dropped
    // 28 bytes are a 4-byte count and three 8-byte doubles. The factor 1000 is applied on writing
    // only, so loading returns 1000, 2000, 3000 rather than the original point.
    l.SaveToStream(bytes, 1000);
    ASSERT_EQ(bytes.size(), 28u);
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + 4)),
              (std::vector<std::uint8_t>{1, 0, 0, 0}));
    // 1000.0 = 0x408F400000000000
    EXPECT_EQ((std::vector<std::uint8_t>(bytes.begin() + 4, bytes.begin() + 12)),
              (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0x40, 0x8f, 0x40}));
    TPoint3DList back;
    EXPECT_TRUE(back.LoadFromSream(bytes));
    ASSERT_EQ(back.Count(), 1);
    EXPECT_TRUE(Near3(back.GetItem(0), TPoint3D{1000, 2000, 3000}, 0));
}

struct TruncatedCase {
    const char* name;
    std::size_t keepBytes;
    int expectedPoints;
};

TEST(Point3DList, TruncatedStreamKeepsWhatWasReadAndReportsIt) {
    TPoint3DList three = ListOf({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    std::vector<std::uint8_t> full;
    three.SaveToStream(full, 1);
    const TruncatedCase cases[] = {
        {"count and one point", 4 + 24, 1},
        {"count and one and a half points", 4 + 36, 1},
        {"count only", 4, 0},
        {"half a count", 2, 0},
    };
    for (const auto& c : cases) {
        // The list starts with a point of its own, so a load that failed to clear it would show up
        // in the count, even where the stored count itself is incomplete.
        TPoint3DList l = ListOf({{9, 9, 9}});
        const std::vector<std::uint8_t> cut(full.begin(),
                                            full.begin() + static_cast<std::ptrdiff_t>(c.keepBytes));
        EXPECT_FALSE(l.LoadFromSream(cut)) << c.name;
        EXPECT_EQ(l.Count(), c.expectedPoints) << c.name;
    }
}

TEST(Point3DList, HugeStoredCountDoesNotAllocateAhead) {
    // Count 0x7fffffff with no points behind it.
    const std::vector<std::uint8_t> bytes{0xff, 0xff, 0xff, 0x7f};
    TPoint3DList l;
    EXPECT_FALSE(l.LoadFromSream(bytes));
    EXPECT_EQ(l.Count(), 0);
    // A small capacity shows that room is not reserved from the stored count, which at 24 bytes a
    // point would ask for about 51 GB.
    EXPECT_LT(l.Capacity(), 16);
    // A negative count reads nothing and is complete.
    const std::vector<std::uint8_t> negative{0xff, 0xff, 0xff, 0xff};
    EXPECT_TRUE(l.LoadFromSream(negative));
    EXPECT_EQ(l.Count(), 0);
}

TEST(Point3DList, CapacityKeepsTheRoomAskedFor) {
    TPoint3DList l;
    l.SetCapacity(100);
    l.Add(1, 0, 0);
    l.Add(2, 0, 0);
    l.SetCapacity(50);  // below the reserve, above the count
    EXPECT_EQ(l.Count(), 2);
    EXPECT_GE(l.Capacity(), 50);
    EXPECT_LT(l.Capacity(), 100);
    l.SetCapacity(1);  // below the count: shortened first
    EXPECT_EQ(l.Count(), 1);
    EXPECT_EQ(l.Last().x, 1);
    EXPECT_THROW(l.SetCapacity(-1), std::out_of_range);
}

TEST(Point2DList, AreaCentroidAndOrientation) {
    TPoint2DList l;
    l.Add(0, 0);
    l.Add(10, 0);
    l.Add(10, 10);
    l.Add(0, 10);
    EXPECT_EQ(l.Area(), 100.0);
    EXPECT_TRUE(Near2(l.CenterOfGravity(), TPoint2D{5, 5}, 1e-12));
    EXPECT_TRUE(l.IsPositiveArrangement());
    l.Reverse();
    // Reversing the order flips the sign of the area but not the centroid, because the moments
    // change sign too and the quotient stays the same.
    EXPECT_EQ(l.Area(), -100.0);
    EXPECT_FALSE(l.IsPositiveArrangement());
    EXPECT_TRUE(Near2(l.CenterOfGravity(), TPoint2D{5, 5}, 1e-12));

    TPoint2DList line;
    line.Add(0, 0);
    line.Add(1, 1);
    // Two points enclose no area to divide by, so the answer is the origin and not the midpoint
    // (0.5, 0.5).
    EXPECT_TRUE(Near2(line.CenterOfGravity(), ZeroPoint2D, 0));
}

TEST(Point2DList, ContainsWithSinglePrecisionTolerance) {
    TPoint2DList l;
    l.Add(1, 1);
    // 1 + 1e-17 rounds to exactly 1 in double, so this is the same point; 1e-6 is a real
    // difference and needs the wider tolerance.
    EXPECT_TRUE(l.Contains(TPoint2D{1 + 1e-17, 1}, 0));
    EXPECT_FALSE(l.Contains(TPoint2D{1 + 1e-6, 1}, 0));
    EXPECT_TRUE(l.Contains(TPoint2D{1 + 1e-6, 1}, 1e-5));
}

TEST(PointArrays, LimitsAndMoves) {
    TPointList a{{1, -2, 0}, {4, 3, 0}};
    const TDblRect r = GetPointListLimits(a);
    EXPECT_EQ(r.Left, 1.0);
    EXPECT_EQ(r.Right, 4.0);
    EXPECT_EQ(r.Top, 3.0);
    EXPECT_EQ(r.Bottom, -2.0);
    MovePointListXYZ(a, 1, 1, 1);
    EXPECT_TRUE(Near3(a[1], TPoint3D{5, 4, 1}, 0));
    EXPECT_EQ(PointListMaxY(TPointList{}), 0.0);
    // With no points the limits stay inverted, Left above Right and Bottom above Top, so a caller
    // can tell them from a real rectangle.
    const TDblRect empty = GetPointListLimits(TPointList{});
    EXPECT_EQ(empty.Left, 2147483647.0);
    EXPECT_EQ(empty.Top, -2147483647.0);
    EXPECT_EQ(empty.Right, -2147483647.0);
    EXPECT_EQ(empty.Bottom, 2147483647.0);
}

}  // namespace
}  // namespace pzw
