/*
 * Compares a quick overlap decision for two integer outlines with the sweep of TPolygonRegion.
 * DecideRegionsIntersect may answer yes, no or nothing; the random test checks an answer when
 * there is one and passes over undecided pairs. Fixed cases pin which pairs must be decided and
 * how, and 4000 seeded random pairs are asked in both argument orders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "geometry/polygon_overlap.h"
#include "geometry/polygon_region.h"

namespace pzw {
namespace {

using TOutline = std::vector<TIntPoint>;

// An outline refused by Create overlaps nothing, so the two-point case gives false here without
// reaching Intersects.
bool SweepOverlap(const TOutline& a, const TOutline& b) {
    const auto ra = TPolygonRegion::Create(a);
    const auto rb = TPolygonRegion::Create(b);
    return ra && rb && TPolygonRegion::Intersects(*ra, *rb);
}

TOutline RectOutline(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// A star-shaped outline about (cx, cy) with n vertices at random radii in [rMin, rMax].
TOutline Star(std::mt19937_64& g, double cx, double cy, double rMin, double rMax, int n) {
    std::uniform_real_distribution<double> r(rMin, rMax);
    TOutline out;
    for (int k = 0; k < n; ++k) {
        // k stops short of n, so the first vertex is not repeated: n = 4 gives 0, 90, 180 and 270
        // degrees.
        const double a = 2 * M_PI * k / n;
        const double rr = r(g);
        out.push_back({std::llround(cx + rr * std::cos(a)), std::llround(cy + rr * std::sin(a))});
    }
    return out;
}

// Vertices are joined in the order drawn, so edges may cross. The braces make x be drawn before y,
// an order that plain function arguments would leave open.
TOutline Scribble(std::mt19937_64& g, double cx, double cy, double reach, int n) {
    std::uniform_real_distribution<double> d(-reach, reach);
    TOutline out;
    for (int k = 0; k < n; ++k) out.push_back({std::llround(cx + d(g)), std::llround(cy + d(g))});
    return out;
}

TEST(RegionsIntersectDecision, ClearCases) {
    const struct {
        const char* what;
        TOutline a, b;
        std::optional<bool> decided;
    } cases[] = {
        {"far apart", RectOutline(0, 0, 10, 10), RectOutline(20, 0, 30, 10), false},
        {"shared edge only", RectOutline(0, 0, 10, 10), RectOutline(10, 0, 20, 10), std::nullopt},
        {"one inside the other", RectOutline(0, 0, 100, 100), RectOutline(40, 40, 60, 60), true},
        {"one around the other", RectOutline(40, 40, 60, 60), RectOutline(0, 0, 100, 100), true},
        {"crossing bars", RectOutline(0, 40, 100, 60), RectOutline(40, 0, 60, 100), true},
        {"too few points", {{0, 0}, {10, 10}}, RectOutline(0, 0, 10, 10), false},
    };
    for (const auto& c : cases) {
        // An empty expectation is strict too: a decision on the shared edge would fail, even a
        // correct one.
        EXPECT_EQ(DecideRegionsIntersect(c.a, c.b), c.decided) << c.what;
        if (c.decided) {
            EXPECT_EQ(SweepOverlap(c.a, c.b), *c.decided) << c.what << " (sweep)";
        }
    }
}

// Whatever is decided without the sweep is what the sweep answers, over random pairs of every
// kind: thin gaps, touching, nested, star-shaped and self-crossing outlines.
TEST(RegionsIntersectDecision, AgreesWithSweepOnRandomPairs) {
    std::mt19937_64 g(20261216);
    std::uniform_real_distribution<double> pos(-60, 60);
    std::uniform_int_distribution<int> kind(0, 3), count(3, 40);
    for (int trial = 0; trial < 4000; ++trial) {
        TOutline a, b;
        switch (kind(g)) {
            case 0:
                a = Star(g, 0, 0, 20, 50, count(g));
                b = Star(g, pos(g), pos(g), 1, 30, count(g));
                break;
            case 1: {
                const std::int64_t gap = trial % 3 - 1;  // apart by one, touching, overlapping by one
                a = RectOutline(0, 0, 30, 30);
                // A trial % 3 of 0, 1 or 2 puts b's left edge at 29, 30 or 31. Its y range starts
                // between -30 and 30 and ends at 40, so it meets a's range and the gap matters.
                b = RectOutline(30 + gap, std::llround(pos(g) / 2), 60, 40);
                break;
            }
            case 2:
                a = Scribble(g, 0, 0, 40, count(g));
                b = Scribble(g, pos(g) / 2, pos(g) / 2, 20, count(g));
                break;
            default:
                a = Star(g, 0, 0, 500, 500, 64);  // a large circle against a small one near its edge
                // Equal bounds give a constant radius. The small centre has x from 494 to 506, so
                // with radius 3 it can lie inside, across or outside the large outline.
                b = Star(g, 500 + pos(g) / 10, pos(g), 3, 3, 32);
                break;
        }
        const auto decided = DecideRegionsIntersect(a, b);
        if (decided) {
            ASSERT_EQ(*decided, SweepOverlap(a, b)) << "trial " << trial;
        }
        // The reference keeps the order (a, b), so if both orders are decided they must also agree
        // with each other.
        const auto swapped = DecideRegionsIntersect(b, a);
        if (swapped) {
            ASSERT_EQ(*swapped, SweepOverlap(a, b)) << "trial " << trial << " (swapped)";
        }
    }
}

}  // namespace
}  // namespace pzw
