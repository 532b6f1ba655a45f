#include "parameter/core/custom_parameter.h"

#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

#include "geometry/angles.h"
#include "geometry/polygon_overlap.h"
#include "geometry/polygon_region.h"

namespace pzw {

PZW_PERSIST_REGISTER(TCustomParameter, TObject, "CustomParameter.TCustomParameter") {
    c.Factory(nullptr);
}

void TCustomParameter::Initialize() {
    throw EAbstractError("TCustomParameter.Initialize: abstract method called");
}

namespace {

// The outline on the whole-unit grid, its closing point dropped; none when a coordinate does
// not fit the region's range.
std::optional<std::vector<TIntPoint>> GridOf(const TPointList& aPoints) {
    std::vector<TIntPoint> grid;
    grid.reserve(aPoints.size());
    const double limit = static_cast<double>(TPolygonRegion::MaxCoordinate);
    for (const TPoint3D& p : aPoints) {
        const double x = std::nearbyint(p.x), y = std::nearbyint(p.y);
        if (!(std::fabs(x) <= limit && std::fabs(y) <= limit)) return std::nullopt;  // also NaN
        grid.push_back({static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)});
    }
    if (grid.size() > 1 && grid.front() == grid.back()) grid.pop_back();
    return grid;
}

}  // namespace

TDblRect GetPoint3DListLimits(const TPoint3DList& aList) {
    return GetPointListLimits(aList);
}

double GetVectorAngle(const TPoint3D& aVector) {
    return VectorAngleInDegree(aVector);
}

TPoint3D GetPointOnCircle(const TPoint3D& aCenter, double aRadius, double aAngle) {
    return aCenter.NewPointPolar(aRadius, aAngle);
}

double NormalizeAngle(double aAngle) {
    if (!std::isfinite(aAngle)) return std::numeric_limits<double>::quiet_NaN();
    // fmod is exact, and so is each step of adding or subtracting 360 one turn at a time:
    // the result equals that loop's without its unbounded run time for huge angles.
    const double r = std::fmod(aAngle, 360.0);
    if (r < 0.0) return r + 360.0;
    if (r == 0.0) return aAngle > 0.0 ? 360.0 : 0.0;
    return r;
}

bool PolygonsOverlap(const TPointList& aFirst, const TPointList& aSecond) {
    const auto firstGrid = GridOf(aFirst);
    if (!firstGrid) return false;
    const auto secondGrid = GridOf(aSecond);
    if (!secondGrid) return false;
    // The clear cases exactly, only the thin ones on the sweep.
    if (const auto decided = DecideRegionsIntersect(*firstGrid, *secondGrid)) return *decided;
    const auto first = TPolygonRegion::Create(*firstGrid);
    if (!first) return false;
    const auto second = TPolygonRegion::Create(*secondGrid);
    return second && TPolygonRegion::Intersects(*first, *second);
}

double LocalNow() {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<double>(t + local.tm_gmtoff) / 86400.0 + 25569.0;
}

}  // namespace pzw
