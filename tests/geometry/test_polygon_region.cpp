/*
 * Checks how TPolygonRegion fills integer outlines and when two filled regions share area. Filling
 * is even-odd over unit cells, so a common edge or corner is no overlap. Fixed pairs, row spans
 * and refused outlines are tested directly; random small outlines are compared with CentreInside,
 * a slow count over cell centres that uses none of the region code.
 */
#include <gtest/gtest.h>

#include <random>

#include "geometry/polygon_region.h"

namespace pzw {
namespace {

std::vector<TIntPoint> Rect(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// False can also mean that Create refused an outline, so it does not prove that both regions were
// built.
bool Overlap(const std::vector<TIntPoint>& a, const std::vector<TIntPoint>& b) {
    const auto ra = TPolygonRegion::Create(a);
    const auto rb = TPolygonRegion::Create(b);
    return ra && rb && TPolygonRegion::Intersects(*ra, *rb);
}

// In the ring, the way from (0, 0) to (10, 10) is walked out and back, so its crossings cancel in
// the even-odd count and it cuts no area. The last pair shares a single cell, from 499999999 to
// 500000000 on both axes, which a loss of precision would miss.
TEST(PolygonRegion, OverlapCases) {
    // An outline around a square hole (even-odd): outer square, then the hole through a bridge.
    const std::vector<TIntPoint> ring = {{0, 0},   {30, 0},  {30, 30}, {0, 30},  {0, 0},
                                         {10, 10}, {10, 20}, {20, 20}, {20, 10}, {10, 10}};
    const struct {
        const char* what;
        std::vector<TIntPoint> a, b;
        bool overlap;
    } cases[] = {
        {"shared vertical edge", Rect(0, 0, 10, 10), Rect(10, 0, 20, 10), false},
        {"shared horizontal edge", Rect(0, 0, 10, 10), Rect(0, 10, 10, 20), false},
        {"shared corner", Rect(0, 0, 10, 10), Rect(10, 10, 20, 20), false},
        {"overlap by 2 in x and y", Rect(0, 0, 10, 10), Rect(8, 8, 18, 18), true},
        {"overlap by one cell", Rect(0, 0, 10, 10), Rect(9, 9, 18, 18), true},
        {"contained", Rect(0, 0, 100, 100), Rect(40, 40, 41, 41), true},
        {"clockwise against counter-clockwise", {{0, 0}, {0, 10}, {10, 10}, {10, 0}}, Rect(5, 5, 6, 6), true},
        {"inside the hole", ring, Rect(12, 12, 18, 18), false},
        {"on the ring", ring, Rect(5, 5, 12, 12), true},
        {"diagonals touching only along a slanted edge",
         {{0, 0}, {10, 0}, {0, 10}},
         {{10, 0}, {10, 10}, {0, 10}},
         false},
        {"triangles overlapping across the slanted edge",
         {{0, 0}, {10, 0}, {0, 10}},
         {{4, 4}, {10, 4}, {4, 10}},
         true},
        {"far apart", Rect(0, 0, 10, 10), Rect(100, 100, 110, 110), false},
        {"metres on a millimetre grid", Rect(-500000000, -500000000, 500000000, 500000000),
         Rect(499999999, 499999999, 600000000, 600000000), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Overlap(c.a, c.b), c.overlap) << c.what;
        // Intersects must not depend on which region comes first.
        EXPECT_EQ(Overlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(PolygonRegion, RowSpansOfARectangleAreHalfOpen) {
    const auto r = TPolygonRegion::Create(Rect(2, 3, 7, 5));
    ASSERT_TRUE(r);
    using Spans = std::vector<std::pair<std::int64_t, std::int64_t>>;
    // Row j is the strip from y = j to j + 1, so this rectangle fills rows 3 and 4 but not 5. The
    // span {2, 7} likewise covers cells 2 to 6.
    EXPECT_EQ(r->RowSpans(2), Spans{});
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // inside the braces.
    EXPECT_EQ(r->RowSpans(3), (Spans{{2, 7}}));
    EXPECT_EQ(r->RowSpans(4), (Spans{{2, 7}}));
    EXPECT_EQ(r->RowSpans(5), Spans{});
}

TEST(PolygonRegion, OutlinesThatCannotFormARegion) {
    EXPECT_FALSE(TPolygonRegion::Create({}));
    EXPECT_FALSE(TPolygonRegion::Create({{0, 0}, {10, 10}}));
    // The limit itself is allowed: big - 1 equals MaxCoordinate and passes, one more is refused.
    const std::int64_t big = TPolygonRegion::MaxCoordinate + 1;
    EXPECT_FALSE(TPolygonRegion::Create(Rect(0, 0, big, 10)));
    EXPECT_TRUE(TPolygonRegion::Create(Rect(0, 0, big - 1, 10)));
}

// Cell-by-cell reference: the centre (i + 0.5, j + 0.5) is inside when an odd number of edges
// cross its row at or left of it (exact, in doubled coordinates).
bool CentreInside(const std::vector<TIntPoint>& poly, std::int64_t i, std::int64_t j) {
    // Doubled centres are odd and doubled vertices even, so a row of centres cannot run through a
    // vertex, and no crossing is counted twice or lost there.
    const std::int64_t cx = 2 * i + 1, cy = 2 * j + 1;
    bool inside = false;
    for (std::size_t k = 0; k < poly.size(); ++k) {
        TIntPoint a = poly[k], b = poly[(k + 1) % poly.size()];
        if (a.y == b.y) continue;
        // With a below b, b.y - a.y is positive and the comparison can be multiplied out without
        // turning round. For the edge from (10, 0) to (0, 10) and cell (5, 4) both sides are 110,
        // so a centre on the edge counts it as crossed.
        if (a.y > b.y) std::swap(a, b);
        if (cy < 2 * a.y || cy >= 2 * b.y) continue;
        // crossing x (doubled) <= cx  <=>  2 a.x (b.y - a.y) + (cy - 2 a.y)(b.x - a.x) <= cx (b.y - a.y)
        if (2 * a.x * (b.y - a.y) + (cy - 2 * a.y) * (b.x - a.x) <= cx * (b.y - a.y)) inside = !inside;
    }
    return inside;
}

TEST(PolygonRegion, AgreesWithACellByCellReferenceOnRandomOutlines) {
    std::mt19937 rng(12345);
    // The small grid makes repeated points, collinear edges and self-crossings frequent.
    std::uniform_int_distribution<int> coord(0, 12), count(3, 7);
    auto randomPoly = [&] {
        std::vector<TIntPoint> p(static_cast<std::size_t>(count(rng)));
        for (auto& v : p) v = {coord(rng), coord(rng)};
        return p;
    };
    for (int round = 0; round < 400; ++round) {
        const auto a = randomPoly(), b = randomPoly();
        bool expected = false;
        // Coordinates end at 12, so cells 0 to 11 cover all that an outline can fill. Both loops
        // stop at the first shared cell.
        for (std::int64_t j = 0; j < 12 && !expected; ++j)
            for (std::int64_t i = 0; i < 12 && !expected; ++i)
                expected = CentreInside(a, i, j) && CentreInside(b, i, j);
        // An outline without area contains no centre, so false is expected whether or not Create
        // accepts it.
        ASSERT_EQ(Overlap(a, b), expected) << "round " << round;
    }
}

}  // namespace
}  // namespace pzw
