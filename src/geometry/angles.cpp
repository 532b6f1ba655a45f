/*
 * Measures angles with the law of cosines and builds directions, arcs and rotations on that.
 * AngleAtVertex cannot tell on which side a point lies, so its callers compare y coordinates to
 * extend 0..180 to the full circle. Angles passed to NewPointPolar are degrees, whereas the arc
 * angles and NormalizeAngleRad use radians.
 */
#include "geometry/angles.h"

#include <algorithm>
#include <cmath>

#include "geometry/cube_points.h"

namespace pzw {

double AngleAtVertex(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& V) {
    const double a = V.Distance(P2);
    const double b = V.Distance(P1);
    const double c = P1.Distance(P2);
    if (IsZero(a) || IsZero(b)) return 0.0;
    double k = (a * a + b * b - c * c) / (2 * a * b);
    // Rounding can push the cosine of collinear points just past 1, where acos would return NaN.
    if (k < -1.0) k = -1.0;
    if (k > 1.0) k = 1.0;
    const double r = std::acos(k) * 180.0 / kPi;
    if (!std::isfinite(r)) return (P1.x > V.x && P2.x > V.x) ? 0.0 : 180.0;
    return r;
}

double VectorAngleInDegree(const TPoint3D& v) {
    if (std::fabs(v.x) < 1e-8 && std::fabs(v.y) < 1e-8 && std::fabs(v.z) < 1e-8) return 0.0;
    double f = std::sqrt(v.x * v.x + v.y * v.y);
    // A vector along z has no length in the plan; without the substitute the reference point would
    // fall on the vertex. (0, 0, 5) thus gives 90.
    if (f < 1e-5) f = 1.0;
    const double g = AngleAtVertex(TPoint3D{f, 0.0, 0.0}, v, ZeroPoint3D);
    // (0, -1, 0) measures 90 from the x axis and becomes 270.
    return v.y < 0 ? 360.0 - g : g;
}

double NormalizeAngleRad(double aAngle) {
    if (!std::isfinite(aAngle)) return aAngle;
    // Far-off angles are first brought near the range, so the loops stay short (and end at all
    // where subtracting 2 pi no longer changes the value).
    if (std::fabs(aAngle) > 1024 * kTwoPi) aAngle = std::fmod(aAngle, kTwoPi);
    while (aAngle > kTwoPi) aAngle -= kTwoPi;
    while (aAngle < 0) aAngle += kTwoPi;
    return aAngle;
}

double GetCircleRadiusFromPoints(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3) {
    const double w = AngleAtVertex(P1, P2, P3);
    if (IsZero(w)) return 0.0;
    // Inscribed angle theorem: a chord of 2 seen under 90 degrees gives radius 1.
    return std::fabs(P1.Distance(P2) / (2 * std::sin(w * kDegToRad)));
}

void GetArcCenterFromBulge(const TPoint3D& P1, const TPoint3D& P2, double aBulge, TPoint3D& aCenter,
                           double& aRadius) {
    if (aBulge == 0.0) return;
    const double L = P1.Distance(P2);
    const double s = L * aBulge / 2;
    const TPoint3D M = P1.Middle(P2);
    double t = AngleAtVertex(TPoint3D{P1.x + L, P1.y, P1.z}, P2, P1);
    if (!(P2.y > P1.y)) t = 360.0 - t;
    const double n = t + 90.0;
    // A is the middle of the arc, s away from the chord. For (0, 0) to (2, 0) with bulge 1, s is
    // 1, A is (1, -1), the radius 1 and the centre (1, 0). A negative bulge flips both signs.
    const TPoint3D A = M.NewPointPolar(-s, n);
    aRadius = GetCircleRadiusFromPoints(P1, P2, A);
    aCenter = A.NewPointPolar(aBulge > 0 ? aRadius : -aRadius, n);
}

void GetArcAnglesFromPoints(const TPoint3D& aCenter, const TPoint3D& aStartPoint, const TPoint3D& aEndPoint,
                            double& aStartAngle, double& aEndAngle) {
    const double L = aStartPoint.Distance(aEndPoint);
    const TPoint3D R{aCenter.x + L, aCenter.y, aCenter.z};
    aStartAngle = AngleAtVertex(R, aStartPoint, aCenter) * kDegToRad;
    if (aStartPoint.y < aCenter.y) aStartAngle = kTwoPi - aStartAngle;
    aEndAngle = AngleAtVertex(R, aEndPoint, aCenter) * kDegToRad;
    if (aEndPoint.y < aCenter.y) aEndAngle = kTwoPi - aEndAngle;
    if (aEndAngle < aStartAngle) aEndAngle += kTwoPi;
}

TPoint3D RotatePointXY(const TPoint3D& C, const TPoint3D& Q, double aAngleInDeg) {
    if (IsSamePoint(C, Q, 1e-10)) return C;
    const double r = std::sqrt((Q.x - C.x) * (Q.x - C.x) + (Q.y - C.y) * (Q.y - C.y));
    // z is dropped because VectorAngleInDegree would let a height difference change the angle.
    const TPoint3D d{Q.x - C.x, Q.y - C.y, 0.0};
    return C.NewPointPolar(r, VectorAngleInDegree(d) + aAngleInDeg);
}

bool IsPointInsidePolygon(const TPoint3D& P, const TPointList& aPolygon) {
    bool inside = false;
    if (aPolygon.empty()) return false;
    // Starting with the last vertex closes the polygon.
    std::size_t j = aPolygon.size() - 1;
    for (std::size_t i = 0; i < aPolygon.size(); ++i) {
        if (EdgeCrossesRay(P.x, P.y, aPolygon[i], aPolygon[j])) inside = !inside;
        j = i;
    }
    return inside;
}

}  // namespace pzw
