/*
 * Generates points on circles, arcs, regular polygons, squares and ellipse arcs, each set lying in
 * a plane of constant z. A circular arc is first reduced to a start angle, a signed sweep and a
 * point count, which ArcPointsBySweep turns into coordinates; the circle overloads all end in the
 * 3D generator. The ellipse routines sample about the origin on their own and shift afterwards.
 * Sampled angles are computed from the index, not from the previous angle, so rounding errors do
 * not build up.
 */
#include "geometry/point_utils.h"

#include <cmath>

#include "geometry/angles.h"

namespace pzw {

TPointList TPointUtils::GetArcPoints(const TPoint3D& aCenter, double aRadius, double aStartAngle,
                                     double aEndAngle, int aSegments, bool aClockwise) {
    double start = aStartAngle, end = aEndAngle;
    if (CompareValueExt(end, kTwoPi) == 1 && CompareValueExt(start, kTwoPi) == 1) {
        start -= kTwoPi;
        end -= kTwoPi;
    }
    // The sign of the sweep carries the direction, so a full turn is added to whichever angle
    // lags. From 0 to pi/2 clockwise, start becomes 2 pi and the sweep is -3 pi/2.
    if (!aClockwise) {
        if (end < start) end += kTwoPi;
    } else if (start < end) {
        start += kTwoPi;
    }
    const double sweep = end - start;
    long long k = 0;
    // A full circle takes aSegments as the point count, so 32 gives 31 steps. A partial arc counts
    // segments and adds one: a quarter turn gives 8 + 1 = 9 points.
    if (SameValueExt(std::fabs(sweep), kTwoPi, 1e-6L)) {
        k = aSegments;
    } else {
        const double n = std::nearbyint(std::fabs(sweep) / kTwoPi * aSegments);
        // llrint has no defined result for infinity or NaN, so those fall back to two points.
        k = std::isfinite(n) ? std::llrint(n) + 1 : 2;
    }
    return ArcPointsBySweep(aCenter, aRadius, start, sweep, k);
}

TPointList ArcPointsBySweep(const TPoint3D& aCenter, double aRadius, double aStart, double aSweep,
                            long long aCount) {
    // At least two points keep k - 1 from being zero in the division below.
    const long long k = aCount < 2 ? 2 : aCount;
    const double step = aSweep / static_cast<double>(k - 1);
    TPointList r;
    r.reserve(static_cast<std::size_t>(k));
    for (long long i = 0; i < k; ++i) {
        const double a = aStart + static_cast<double>(i) * step;
        r.push_back(
            TPoint3D{aCenter.x + aRadius * std::cos(a), aCenter.y + aRadius * std::sin(a), aCenter.z});
    }
    return r;
}

TPointList TPointUtils::GetArcPoints(double aRadius, double aStartAngle, double aEndAngle, int aSegments,
                                     bool aClockwise) {
    return GetArcPoints(ZeroPoint3D, aRadius, aStartAngle, aEndAngle, aSegments, aClockwise);
}

TPointList TPointUtils::GetCirclePoints(const TPoint3D& aCenter, double aRadius, int aSegments) {
    TPointList r;
    if (aSegments < 0) return r;
    const double step = kTwoPi / aSegments;
    r.reserve(static_cast<std::size_t>(aSegments) + 1);
    for (int i = 0; i <= aSegments; ++i) {
        const double a = i * step;
        r.push_back(
            TPoint3D{aCenter.x + aRadius * std::cos(a), aCenter.y + aRadius * std::sin(a), aCenter.z});
    }
    return r;
}

TPointList TPointUtils::GetCirclePoints(double aRadius, int aSegments) {
    return GetCirclePoints(ZeroPoint3D, aRadius, aSegments);
}

TPointList2D TPointUtils::GetCirclePoints(const TPoint2D& aCenter, double aRadius, int aSegments) {
    TPointList2D r;
    for (const auto& p : GetCirclePoints(TPoint3D{aCenter.x, aCenter.y, 0.0}, aRadius, aSegments)) {
        r.push_back(TPoint2D{p.x, p.y});
    }
    return r;
}

void TPointUtils::GetCirclePoints(TPoint2DList& aTarget, const TPoint2D& aCenter, double aRadius,
                                  int aSegments) {
    aTarget.Clear();
    aTarget.AddRange(GetCirclePoints(aCenter, aRadius, aSegments));
}

TPointList TPointUtils::GetRegularPolygon(int aVertices, double aDiameter, double aStartAngleRad) {
    TPointList r;
    if (aVertices <= 0) return r;
    const double step = kTwoPi / aVertices;
    const double radius = aDiameter / 2;
    r.reserve(static_cast<std::size_t>(aVertices));
    // Stops one step short of the full turn: 4 vertices, diameter 2 and start 0 give (1, 0), (0,
    // 1), (-1, 0), (0, -1).
    for (int i = 0; i < aVertices; ++i) {
        const double a = aStartAngleRad + i * step;
        r.push_back(TPoint3D{radius * std::cos(a), radius * std::sin(a), 0.0});
    }
    return r;
}

TPointList TPointUtils::GetSquarePoints(const TPoint3D& aCenter, double aLength) {
    const double h = aLength / 2;
    const double cx = aCenter.x, cy = aCenter.y, cz = aCenter.z;
    return TPointList{{cx - h, cy - h, cz}, {cx + h, cy - h, cz}, {cx + h, cy + h, cz}, {cx - h, cy + h, cz}};
}

TPointList GetEllipseArcPoints(const TPoint3D& aMajorAxis, double aRatio, double aStartParam,
                               double aEndParam) {
    constexpr double kHalfPi = 1.5707963267948966;
    // The quarter turn taken off here is given back by the -270 degrees in g, so both must change
    // together. Parameter 0 gives t = -pi/2, u = 0 and v = -L, which lands on the tip of the major
    // axis.
    double e = aEndParam - kHalfPi;
    double f = aStartParam - kHalfPi;
    if (e > kTwoPi && f > kTwoPi) {
        e -= kTwoPi;
        f -= kTwoPi;
    }
    const double sweep = e - f;
    long long k = 0;
    // A full ellipse takes 33 points, the last falling on the first. Otherwise the rounded share
    // of 32 is itself the point count, so half a turn gives 16.
    if (std::fabs(sweep - kTwoPi) < 1e-5) {
        k = 33;
    } else {
        const double n = std::nearbyint(sweep / kTwoPi * 32);
        k = std::isfinite(n) ? std::llrint(n) : 4;
    }
    if (k < 4) k = 4;
    const double step = sweep / static_cast<double>(k - 1);
    const double L = aMajorAxis.VectorLength();
    const double m = aRatio * L;
    const double g = (VectorAngleInDegree(aMajorAxis) - 270.0) * kDegToRad;
    const double cg = std::cos(g), sg = std::sin(g);
    TPointList r;
    r.reserve(static_cast<std::size_t>(k));
    for (long long i = 0; i < k; ++i) {
        const double t = f + static_cast<double>(i) * step;
        const double u = m * std::cos(t), v = L * std::sin(t);
        r.push_back(TPoint3D{u * cg - v * sg, u * sg + v * cg, aMajorAxis.z});
    }
    return r;
}

TPointList GetEllipseArcPointsAt(const TPoint3D& aCenter, const TPoint3D& aMajorAxis, double aRatio,
                                 double aStartParam, double aEndParam) {
    TPointList r = GetEllipseArcPoints(aMajorAxis, aRatio, aStartParam, aEndParam);
    MovePointList(r, aCenter);
    return r;
}

}  // namespace pzw
