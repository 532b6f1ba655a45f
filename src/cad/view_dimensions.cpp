/*
 * Stores drawing bounds per axis and turns them into scales that fit a window, either directly
 * from the x and y extents or from the box corners projected to the screen. Init takes the maxima
 * before the minima and stores them without ordering them. MappedLimits produces such bounds from
 * a list of transformed points.
 */
#include "cad/view_dimensions.h"

#include <algorithm>
#include <cmath>

#include "geometry/tolerance.h"

namespace pzw {

namespace {
// Seed for the minimum and, negated, the maximum searches; the first point replaces both as long
// as its coordinates lie within this range.
constexpr double kSearchStart = 2147483647.0;
}

void TCAD_ViewDimensions::Init(long double XMax, long double YMax, long double ZMax, long double XMin,
                               long double YMin, long double ZMin) {
    FXDimension.Init(XMax, XMin);
    FYDimension.Init(YMax, YMin);
    FZDimension.Init(ZMax, ZMin);
}

TPoint3D TCAD_ViewDimensions::MinPoint() const {
    return TPoint3D{static_cast<double>(FXDimension.Min()), static_cast<double>(FYDimension.Min()),
                    static_cast<double>(FZDimension.Min())};
}

TPoint3D TCAD_ViewDimensions::MaxPoint() const {
    return TPoint3D{static_cast<double>(FXDimension.Max()), static_cast<double>(FYDimension.Max()),
                    static_cast<double>(FZDimension.Max())};
}

TPointList TCAD_ViewDimensions::GetCubePoints() const {
    const TPoint3D lo = MinPoint(), hi = MaxPoint();
    TPointList r(8);
    for (int i = 0; i < 8; ++i) {
        // For example i = 5 is binary 101, which gives high x, low y and high z.
        r[static_cast<std::size_t>(i)] =
            TPoint3D{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    }
    return r;
}

double TCAD_ViewDimensions::CalculateScaleFromLimits(std::int32_t Width, std::int32_t Height) const {
    const long double dx = FXDimension.Extent();
    const long double dy = FYDimension.Extent();
    // Both must be zero: with only one flat axis the other still determines a usable scale.
    if (IsZeroExt(dx) && IsZeroExt(dy)) return 1.0;
    const long double W = Width, H = Height;
    // dy = 0 makes H / dy infinite: the x extent governs.
    if (W < dx * (H / dy)) {
        // The x extent governs. With dx = 400 and dy = 100, an 800 x 600 window gives 100 / 400 =
        // 0.25; a 600 x 800 window shows 400 * 800 / 600 = 533.3 along its longer side, giving
        // 0.1875.
        return static_cast<double>(W / H > 1 ? 100 / dx : 100 / (dx * H / W));
    }
    // The y extent governs. With dx = 100 and dy = 300 in an 800 x 600 window the width shows 300
    // * 800 / 600 = 400, giving 0.25.
    return static_cast<double>(W / H > 1 ? 100 / (dy * W / H) : 100 / dy);
}

double TCAD_ViewDimensions::CalculateScaleFromLimitsPerspective(std::int32_t Width, std::int32_t Height,
                                                                const coord_convert& CAD2Screen,
                                                                pMatrix OCS) const {
    if (IsZeroExt(FXDimension.Extent()) && IsZeroExt(FYDimension.Extent())) return 1.0;
    double minX = kSearchStart, minY = kSearchStart, maxX = -kSearchStart, maxY = -kSearchStart;
    // All eight corners are projected, since under perspective any of them can turn out to be the
    // outermost on screen.
    for (const TPoint3D& p : GetCubePoints()) {
        const TPoint s = CAD2Screen(p, OCS);
        minX = std::min(minX, static_cast<double>(s.X));
        maxX = std::max(maxX, static_cast<double>(s.X));
        minY = std::min(minY, static_cast<double>(s.Y));
        maxY = std::max(maxY, static_cast<double>(s.Y));
    }
    // A projected extent of zero counts as one pixel, which avoids a division by zero.
    const double sy = maxY == minY ? Height : Height / (maxY - minY);
    const double sx = maxX == minX ? Width : Width / (maxX - minX);
    // Corners spanning 400 x 200 pixels in an 800 x 600 window give ratios 2 and 3; the smaller
    // one keeps both axes visible, so the result is 1.9.
    return kZoomMarginFactor * std::abs(std::min(sx, sy));
}

TCAD_ViewDimensions MappedLimits(const TPointList& aPoints, const Matrix& aMatrix) {
    TPoint3D lo{kSearchStart, kSearchStart, kSearchStart}, hi{-kSearchStart, -kSearchStart, -kSearchStart};
    for (const TPoint3D& point : aPoints) {
        // Points are mapped before the box is taken, so a rotation yields the box of the rotated
        // points rather than a rotated box.
        const TPoint3D p = TransformPointAffine(point, aMatrix);
        lo = TPoint3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = TPoint3D{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    TCAD_ViewDimensions limits;
    limits.Init(hi.x, hi.y, hi.z, lo.x, lo.y, lo.z);
    return limits;
}

}  // namespace pzw
