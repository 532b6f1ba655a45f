#include <benchmark/benchmark.h>

#include "geometry/point_utils.h"
#include "parameter/custom_parameter.h"

namespace pzw {
namespace {

// Two round outlines of the given radius in millimetres, one millimetre apart: the sweep has
// to visit every shared row, each with slanted edges, to answer no.
void BM_PolygonsOverlapCircles(benchmark::State& state) {
    const double r = static_cast<double>(state.range(0));
    const TPointList a = TPointUtils::GetCirclePoints(TPoint3D{0, 0, 0}, r, 32);
    const TPointList b = TPointUtils::GetCirclePoints(TPoint3D{2 * r + 1, 0, 0}, r, 32);
    for (auto _ : state) benchmark::DoNotOptimize(PolygonsOverlap(a, b));
}
BENCHMARK(BM_PolygonsOverlapCircles)->Arg(500)->Arg(5000)->Arg(50000);

// Axis-parallel outlines that only touch: rows between vertices are taken in one step.
void BM_PolygonsOverlapRectangles(benchmark::State& state) {
    const double s = static_cast<double>(state.range(0));
    const TPointList a = {{0, 0, 0}, {s, 0, 0}, {s, s, 0}, {0, s, 0}};
    const TPointList b = {{s, 0, 0}, {2 * s, 0, 0}, {2 * s, s, 0}, {s, s, 0}};
    for (auto _ : state) benchmark::DoNotOptimize(PolygonsOverlap(a, b));
}
BENCHMARK(BM_PolygonsOverlapRectangles)->Arg(1000)->Arg(1000000);

}  // namespace
}  // namespace pzw
