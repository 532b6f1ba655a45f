// Hot routines of the kernel: point-in-polygon, line-polygon intersection, polygon clipping,
// the overlap test of grid regions.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "geometry/angles.h"
#include "geometry/intersections.h"
#include "geometry/point_utils.h"
#include "geometry/polygon.h"
#include "geometry/polygon_overlap.h"
#include "geometry/polygon_region.h"

namespace pzw {
namespace {

// A wavy closed outline of n vertices about the origin.
TPointList Outline(int n) {
    TPointList pts;
    for (int i = 0; i < n; ++i) {
        const double a = kTwoPi * i / n;
        const double r = 100 + 10 * std::sin(7 * a);
        pts.push_back(TPoint3D{r * std::cos(a), r * std::sin(a), 0});
    }
    return pts;
}

TPolygon PolygonOf(const TPointList& aPoints) {
    TPolygon p;
    for (const auto& v : aPoints) p.Add(v.x, v.y);
    return p;
}

void BM_PointInPolygon(benchmark::State& state) {
    const TPolygon poly = PolygonOf(Outline(static_cast<int>(state.range(0))));
    double x = -120;
    for (auto _ : state) {
        benchmark::DoNotOptimize(poly.IsPointInPolygon(TPoint2D{x, 3.5}));
        x = x > 120 ? -120 : x + 0.37;
    }
}
BENCHMARK(BM_PointInPolygon)->Arg(16)->Arg(128)->Arg(1024);

void BM_IsPointInsidePolygon(benchmark::State& state) {
    const TPointList poly = Outline(static_cast<int>(state.range(0)));
    double x = -120;
    for (auto _ : state) {
        benchmark::DoNotOptimize(IsPointInsidePolygon(TPoint3D{x, 3.5, 0}, poly));
        x = x > 120 ? -120 : x + 0.37;
    }
}
BENCHMARK(BM_IsPointInsidePolygon)->Arg(16)->Arg(128)->Arg(1024);

void BM_IntersectLinePolygon(benchmark::State& state) {
    const TPointList poly = Outline(static_cast<int>(state.range(0)));
    TPoint3DList hits;
    double angle = 0;
    for (auto _ : state) {
        const TPoint3D dir{std::cos(angle), std::sin(angle), 0};
        benchmark::DoNotOptimize(IntersectLinePolygon(ZeroPoint3D, dir.Scale(200), poly, hits, true));
        angle += 0.01;
    }
}
BENCHMARK(BM_IntersectLinePolygon)->Arg(16)->Arg(128)->Arg(1024);

void BM_CutOutsideRect(benchmark::State& state) {
    const TPolygon poly = PolygonOf(Outline(static_cast<int>(state.range(0))));
    TPolygon target;
    for (auto _ : state) {
        poly.CutOutsideRect(TDblRect{-50, 80, 90, -70}, target);
        benchmark::DoNotOptimize(target.Count());
    }
}
BENCHMARK(BM_CutOutsideRect)->Arg(16)->Arg(128)->Arg(1024);

void BM_CutAboveLine(benchmark::State& state) {
    const TPolygon poly = PolygonOf(Outline(static_cast<int>(state.range(0))));
    TGerade line;
    line.SetKonstanten(0.3, 1, -10);
    TPolygon target;
    for (auto _ : state) {
        poly.CutAboveLine(line, target);
        benchmark::DoNotOptimize(target.Count());
    }
}
BENCHMARK(BM_CutAboveLine)->Arg(16)->Arg(128)->Arg(1024);

// The outline through aPoints on the whole-unit grid.
std::vector<TIntPoint> Grid(const TPointList& aPoints) {
    std::vector<TIntPoint> grid;
    for (const TPoint3D& p : aPoints)
        grid.push_back(
            {static_cast<std::int64_t>(std::nearbyint(p.x)), static_cast<std::int64_t>(std::nearbyint(p.y))});
    return grid;
}

// Two round outlines of the given radius, one unit apart: the sweep has to visit every shared
// row, each with slanted edges, to answer no.
void BM_PolygonRegionCircles(benchmark::State& state) {
    const double r = static_cast<double>(state.range(0));
    const auto a = Grid(TPointUtils::GetCirclePoints(TPoint3D{0, 0, 0}, r, 32));
    const auto b = Grid(TPointUtils::GetCirclePoints(TPoint3D{2 * r + 1, 0, 0}, r, 32));
    for (auto _ : state) {
        const auto ra = TPolygonRegion::Create(a);
        const auto rb = TPolygonRegion::Create(b);
        benchmark::DoNotOptimize(TPolygonRegion::Intersects(*ra, *rb));
    }
}
BENCHMARK(BM_PolygonRegionCircles)->Arg(500)->Arg(5000)->Arg(50000);

// Axis-parallel outlines that only touch: rows between vertices are taken in one step.
void BM_PolygonRegionRectangles(benchmark::State& state) {
    const std::int64_t s = state.range(0);
    const std::vector<TIntPoint> a = {{0, 0}, {s, 0}, {s, s}, {0, s}};
    const std::vector<TIntPoint> b = {{s, 0}, {2 * s, 0}, {2 * s, s}, {s, s}};
    for (auto _ : state) {
        const auto ra = TPolygonRegion::Create(a);
        const auto rb = TPolygonRegion::Create(b);
        benchmark::DoNotOptimize(TPolygonRegion::Intersects(*ra, *rb));
    }
}
BENCHMARK(BM_PolygonRegionRectangles)->Arg(1000)->Arg(1000000);

// Two circles of radius 5 m on the 1 mm grid (1024 and 32 vertices), apart by the argument in
// mm between their centres: the sweep of both regions against the exact decision that comes
// first.
std::vector<TIntPoint> GridCircle(double cx, double r, int n) {
    std::vector<TIntPoint> out;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * kPi * k / n;
        out.push_back({std::llround(cx + r * std::cos(a)), std::llround(r * std::sin(a))});
    }
    return out;
}

void BM_CirclesOverlapSweep(benchmark::State& state) {
    const auto a = GridCircle(0, 5000, 1024), b = GridCircle(static_cast<double>(state.range(0)), 5000, 32);
    for (auto _ : state) {
        const auto ra = TPolygonRegion::Create(a), rb = TPolygonRegion::Create(b);
        benchmark::DoNotOptimize(TPolygonRegion::Intersects(*ra, *rb));
    }
}
BENCHMARK(BM_CirclesOverlapSweep)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_CirclesOverlapDecided(benchmark::State& state) {
    const auto a = GridCircle(0, 5000, 1024), b = GridCircle(static_cast<double>(state.range(0)), 5000, 32);
    for (auto _ : state) benchmark::DoNotOptimize(DecideRegionsIntersect(a, b));
}
BENCHMARK(BM_CirclesOverlapDecided)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pzw
