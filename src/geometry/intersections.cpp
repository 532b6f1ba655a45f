/*
 * Finds where lines, rays, planes, circles, arcs and polygons meet in space. Circle work moves
 * into the object coordinates of the circle's normal, is solved there in the plane and turned back
 * into world points. The arc routines intersect the full circle first and keep the points that
 * pass the chord test, once angles or end points have become one counter-clockwise pair of ends.
 * Circles in tilted planes are both cut with the planes' common line. No state outlives a call.
 */
#include "geometry/intersections.h"

#include <cmath>

namespace pzw {

namespace {

bool Finite(const TPoint3D& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// The arc running counter-clockwise from S to E, both in the arc's object coordinates.
struct TArcEnds {
    TPoint3D S;
    TPoint3D E;
};

// The angles come in radians, while NewPointPolar is given degrees. With C in object coordinates
// the ends are too.
TArcEnds ArcEndsFromAngles(const TPoint3D& C, double r, double aStart, double aEnd) {
    return TArcEnds{C.NewPointPolar(r, aStart * kRadToDeg), C.NewPointPolar(r, aEnd * kRadToDeg)};
}

// A and B must already be in object coordinates. Clockwise from A to B covers the same points as
// counter-clockwise from B to A.
TArcEnds ArcEndsFromPoints(const TPoint3D& A, const TPoint3D& B, bool aCounterClockwise) {
    return aCounterClockwise ? TArcEnds{A, B} : TArcEnds{B, A};
}

// X on the circle lies on the arc when it is right of the chord S -> E, or on it within aTolerance.
bool OnArc(const TPoint3D& X, const TArcEnds& aArc, double aTolerance) {
    const TPoint3D xs = X.Subtract(aArc.S);
    const TPoint3D es = aArc.E.Subtract(aArc.S);
    // Twice the area of the triangle S, X, E, so aTolerance is not a distance. On the unit circle
    // with S = (1, 0) and E = (0, 1), the point (0.707, 0.707) gives about 0.414 and passes, (-1,
    // 0) gives -2 and fails. When S equals E it is 0 for any X, which makes the arc a full circle.
    const double c = xs.x * es.y - es.x * xs.y;
    return c > 0 || std::fabs(c) <= aTolerance;
}

// Deletes, from the last to the first, the points (world) that are not on the arc.
bool FilterOnArc(TPoint3DList& aList, const TPoint3D& N, const TArcEnds& aArc, double aTolerance) {
    // Backwards, because a deletion shifts the later items down.
    for (int i = aList.Count() - 1; i >= 0; --i) {
        if (!OnArc(aList.GetItem(i).FromWcsToOcs(N), aArc, aTolerance)) aList.Delete(i);
    }
    return aList.Count() > 0;
}

bool LineArc(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N, double r,
             const TArcEnds& aArc, double aTolerance, TPoint3DList& aList, bool aSegmentOnly) {
    if (!IntersectLineCircle(P, D, C, N, r, aList, aSegmentOnly)) return false;
    return FilterOnArc(aList, N, aArc, aTolerance);
}

bool CircleArc(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2, double r1,
               double r2, const TArcEnds& aArc, TPoint3DList& aList) {
    // The scratch list keeps points already in aList out of the arc test; LineArc filters those
    // too.
    TPoint3DList scratch;
    if (!IntersectCircles(C1, N1, C2, N2, r1, r2, scratch)) return false;
    for (const TPoint3D& p : scratch) {
        if (OnArc(p.FromWcsToOcs(N2), aArc, 1e-10)) aList.Add(p);
    }
    return aList.Count() > 0;
}

bool ArcArc(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2, double r1,
            double r2, const TArcEnds& aArc1, const TArcEnds& aArc2, TPoint3DList& aList) {
    TPoint3DList scratch;
    if (!IntersectCircles(C1, N1, C2, N2, r1, r2, scratch)) return false;
    const auto onBoth = [&](int i) {
        if (i >= scratch.Count()) return false;
        const TPoint3D p = scratch.GetItem(i);
        return OnArc(p.FromWcsToOcs(N1), aArc1, 1e-10) && OnArc(p.FromWcsToOcs(N2), aArc2, 1e-10);
    };
    const bool on0 = onBoth(0);
    const bool on1 = onBoth(1);
    if (on0 && on1) {
        aList.Assign(scratch);
    } else if (on0) {
        aList.Add(scratch.GetItem(0));
    } else if (on1) {
        aList.Add(scratch.GetItem(1));
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::uint8_t IntersectLinePlane(const TPoint3D& P, const TPoint3D& D, const TPlaneCoefficients& aPlane,
                                TPoint3D& R) {
    const TPoint3D u = D.Normalize();
    const TPoint3D n = TPoint3D{aPlane.a, aPlane.b, aPlane.c}.Normalize();
    const double un = u.Dot(n);
    const double value = aPlane.a * P.x + aPlane.b * P.y + aPlane.c * P.z + aPlane.d;
    if (!std::isfinite(un) || !std::isfinite(value)) return 0;
    if (std::fabs(un) > 1e-12) {
        // t is a signed distance along u; a negative one is accepted because the line runs both
        // ways.
        const double t = -value / un;
        const TPoint3D r = P.Add(u.Scale(t));
        if (!Finite(r)) return 0;
        R = r;
        return 1;
    }
    if (std::fabs(value) <= 1e-16) {
        R = P;
        return 2;
    }
    return 0;
}

bool IntersectRayPlane(const TPoint3D& O, const TPoint3D& D, const TPoint3D& Q, const TPoint3D& N,
                       TPoint3D& R) {
    const float den = static_cast<float>(D.x) * static_cast<float>(N.x) +
                      static_cast<float>(D.y) * static_cast<float>(N.y) +
                      static_cast<float>(D.z) * static_cast<float>(N.z);
    if (den >= -1e-30f && den <= 1e-30f) return false;
    const TPoint3D qo = Q.Subtract(O);
    const float num = static_cast<float>(qo.x) * static_cast<float>(N.x) +
                      static_cast<float>(qo.y) * static_cast<float>(N.y) +
                      static_cast<float>(qo.z) * static_cast<float>(N.z);
    const float t = num * (1.0f / den);
    // Refuses an origin on the plane (t = 0) and NaN. t counts in lengths of D: from (0, 0, 1)
    // along (0, 0, -2) to the plane z = 0, den = -2, num = -1 and t = 0.5.
    if (!(t > 0.0f)) return false;
    R = O.Add(D.Scale(t));
    return true;
}

bool IntersectRayPlaneNormalized(const TPoint3D& O, const TPoint3D& D, const TPoint3D& N, const TPoint3D& Q,
                                 TPoint3D& R) {
    // N precedes Q here but follows it in IntersectRayPlane, and their common type hides a mix-up
    // from the compiler.
    return IntersectRayPlane(O, D.Normalize(), Q, N.Normalize(), R);
}

bool IntersectLinesEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                      TPoint3D& R, long double& s, long double& t, bool aSegmentsOnly,
                      long double aTolerance) {
    if (P1.Equals(P2) || Q1.Equals(Q2)) return false;
    using LD = long double;
    const LD ux = LD(P2.x) - P1.x, uy = LD(P2.y) - P1.y, uz = LD(P2.z) - P1.z;
    const LD vx = LD(Q2.x) - Q1.x, vy = LD(Q2.y) - Q1.y, vz = LD(Q2.z) - Q1.z;
    const LD wx = LD(P1.x) - Q1.x, wy = LD(P1.y) - Q1.y, wz = LD(P1.z) - Q1.z;
    const LD a = ux * ux + uy * uy + uz * uz;
    const LD b = ux * vx + uy * vy + uz * vz;
    const LD c = vx * vx + vy * vy + vz * vz;
    const LD d = ux * wx + uy * wy + uz * wz;
    const LD e = vx * wx + vy * wy + vz * wz;
    const LD f = wx * wx + wy * wy + wz * wz;
    // Equals |u x v| squared, so fabs matters only for rounding. It grows with the lengths as well
    // as with the angle.
    const LD det = std::fabs(a * c - b * b);
    LD g = 0;
    bool result = true;
    if (det < 1e-5L) {
        // Parallel lines: t stays at Q1, s is the foot of Q1 on line P and g their squared
        // distance. Collinear lines therefore meet at Q1.
        s = -d / a;
        t = 0;
        g = d * s + f;
        result = std::fabs(g) <= 1e-16L;
    } else {
        // For (0, 0)-(4, 0) and (1, -1)-(1, 3): a = c = 16, b = 0, d = -4, e = 4 and det = 256, so
        // s = t = 0.25, g = 0 and R = (1, 0).
        s = (b * e - c * d) / det;
        t = (a * e - b * d) / det;
        g = a * s * s + c * t * t - 2 * b * s * t + 2 * d * s - 2 * e * t + f;
    }
    const LD g2 = g * g;
    // g is a squared distance, so this bounds the eighth power of the distance; NaN is refused
    // too. Past this point R is written even if the result is false.
    if (!(g2 * g2 <= 1e-5L)) return false;
    R = TPoint3D{static_cast<double>(P1.x + s * ux), static_cast<double>(P1.y + s * uy),
                 static_cast<double>(P1.z + s * uz)};
    if (!aSegmentsOnly) return result;
    // aTolerance is a share of the segment's length: 0.01 on a length of 200 allows 2 beyond an
    // end.
    return result && s >= -aTolerance && s <= 1 + aTolerance && t >= -aTolerance && t <= 1 + aTolerance;
}

bool IntersectLines(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                    TPoint3D& R, bool aSegmentsOnly, long double aTolerance) {
    long double s = 0, t = 0;
    return IntersectLinesEx(P1, P2, Q1, Q2, R, s, t, aSegmentsOnly, aTolerance);
}

bool IntersectLineCircle(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N, double r,
                         TPoint3DList& aList, bool aSegmentOnly) {
    const TPoint3D p = P.FromWcsToOcs(N);
    const TPoint3D d = D.FromWcsToOcs(N);
    if (IsZero(p.z - C.z, 1e-5) && IsZero(d.z, 1e-5)) {
        const double len = d.VectorLength();
        const double a = len * len;
        if (a == 0.0) return false;  // a line without direction meets nothing
        const TPoint3D m = p.Subtract(C);
        // Solves |m + t d|^2 = r^2 for t. With P = (-10, 0, 0), D = (20, 0, 0) and r = 5 about the
        // origin: a = 400, h = -200, disc = 10000, t1 = 0.75 and t2 = 0.25, giving (5, 0, 0) and
        // (-5, 0, 0). The point further along D is appended first.
        const double h = d.Dot(m);
        const double ml = m.VectorLength();
        double disc = h * h - (ml * ml - r * r) * a;
        if (!IsZero(disc) && disc < 0) return false;
        // Rounding turns the noise of a tangent line into an exact 0, so both roots coincide and
        // the second is dropped as a duplicate. fabs keeps a slightly negative value away from
        // sqrt.
        disc = std::fabs(std::round(disc * 1e8) / 1e8);
        const double sq = std::sqrt(disc);
        const double t1 = (-h + sq) / a;
        const double t2 = (-h - sq) / a;
        const auto counts = [&](double t) { return !aSegmentOnly || (t >= -1e-5 && t <= 1.00001); };
        const bool c1 = counts(t1), c2 = counts(t2);
        const TPoint3D x1 = p.Add(d.Scale(t1)).FromOcsToWcs(N);
        const TPoint3D x2 = p.Add(d.Scale(t2)).FromOcsToWcs(N);
        if (c1) aList.Add(x1);
        if (c2 && !aList.Contains(x2)) aList.Add(x2);
        return c1 || c2;
    }
    TPoint3D x;
    // A line leaving the plane z = C.z meets it once at most, and that point counts if it lies r
    // from C. The search runs forward from P; a line parallel to the plane at another height fails
    // here.
    if (IntersectRayPlaneNormalized(p, d, UnitZ3D, C, x) && IsZero(x.Distance(C) - r, 1e-5)) {
        aList.Add(x.FromOcsToWcs(N));
        return true;
    }
    return false;
}

bool IntersectLineArc(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N, double r,
                      double aStartAngle, double aEndAngle, TPoint3DList& aList, bool aSegmentOnly) {
    return LineArc(P, D, C, N, r, ArcEndsFromAngles(C, r, aStartAngle, aEndAngle), 1e-5, aList, aSegmentOnly);
}

bool IntersectLineArcByPoints(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N,
                              double r, const TPoint3D& A, const TPoint3D& B, bool aCounterClockwise,
                              TPoint3DList& aList, bool aSegmentOnly) {
    return LineArc(P, D, C, N, r, ArcEndsFromPoints(A, B, aCounterClockwise), 1e-10, aList, aSegmentOnly);
}

bool IntersectPlanes(const TPoint3D& P1, const TPoint3D& N1, const TPoint3D& P2, const TPoint3D& N2,
                     TPoint3D& aLinePoint, TPoint3D& aLineDirection) {
    if (N1.Equals(N2)) return false;
    // The point is sought as c1 N1 + c2 N2, which gives c1 + k c2 = h1 and k c1 + c2 = h2. For the
    // planes z = 2 and x = 3, k = 0 and det = -1, so the line passes (3, 0, 2) along (0, 1, 0).
    // The direction is not normalised.
    const TPoint3D dir = N1.Cross(N2);
    const double h1 = P1.z, h2 = P2.z;
    const double k = N1.Dot(N2);
    const double det = k * k - 1;
    if (det == 0.0) return false;
    const TPoint3D point = N1.Scale((h2 * k - h1) / det).Add(N2.Scale((h1 * k - h2) / det));
    if (!Finite(point) || !Finite(dir)) return false;
    aLinePoint = point;
    aLineDirection = dir;
    return true;
}

bool IntersectCircles(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                      double r1, double r2, TPoint3DList& aList) {
    if (N1.Equals(N2) || N1.Negate().Equals(N2)) {
        // With opposite normals the two object systems have different axes, so C2 has to pass
        // through world coordinates to be comparable with C1.
        const TPoint3D c2 = N1.Equals(N2) ? C2 : C2.FromOcsToWcs(N2).FromWcsToOcs(N1);
        const TPoint3D v = c2.Subtract(C1);
        const double dist = v.VectorLength();
        const int before = aList.Count();
        // The touching cases come first because the general range below includes them; there,
        // rounding could make the root's argument negative or yield two points for one contact.
        if (IsZero(dist - r1 - r2, 1e-10)) {
            aList.Add(C1.Add(v.Scale(r1 / (r1 + r2))).FromOcsToWcs(N1));
        } else if (IsZero(dist - std::fabs(r1 - r2), 1e-10)) {
            // Equal centres mean one and the same circle here, and nothing is added. The sign of
            // the divisor picks the side: with v = (3, 0), radii 5 and 2 touch at x = 5, radii 2
            // and 5 at x = -2.
            if (!C1.Equals(c2)) aList.Add(C1.Add(v.Scale(r1 / (r1 - r2))).FromOcsToWcs(N1));
        } else if (std::fabs(r1 - r2) <= dist && dist <= r1 + r2) {
            const double d2 = dist * dist;
            // y is the share of v from C1 to the common chord, h half the chord in units of dist.
            // Radii 5 and 5 at distance 6 give y = 0.5 and h = 0.667, so the points lie 3 along v
            // and 4 to either side.
            const double y = ((r1 * r1 - r2 * r2) / d2 + 1) * 0.5;
            const double h = std::sqrt(r1 * r1 / d2 - y * y);
            const TPoint3D perp{v.y, -v.x, 0.0};
            const TPoint3D base = C1.Add(v.Scale(y));
            aList.Add(base.Add(perp.Scale(h)).FromOcsToWcs(N1));
            aList.Add(base.Subtract(perp.Scale(h)).FromOcsToWcs(N1));
        }
        return aList.Count() > before;
    }
    // Common points of circles in different planes lie on the planes' line. The centres can stand
    // for the planes because their z in object coordinates is the offset along the normal.
    TPoint3D linePoint, lineDir;
    if (!IntersectPlanes(C1, N1, C2, N2, linePoint, lineDir)) return false;
    TPoint3DList first, second;
    if (!IntersectLineCircle(linePoint, lineDir, C1, N1, r1, first, false)) return false;
    if (!IntersectLineCircle(linePoint, lineDir, C2, N2, r2, second, false)) return false;
    bool appended = false;
    for (const TPoint3D& p : first) {
        for (const TPoint3D& q : second) {
            if (p.Equals(q, 1e-5f)) {
                aList.Add(p);
                appended = true;
            }
        }
    }
    return appended;
}

bool IntersectCircleArc(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                        double r1, double r2, double aStartAngle, double aEndAngle, TPoint3DList& aList) {
    return CircleArc(C1, N1, C2, N2, r1, r2, ArcEndsFromAngles(C2, r2, aStartAngle, aEndAngle), aList);
}

bool IntersectCircleArcByPoints(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2,
                                const TPoint3D& N2, double r1, double r2, const TPoint3D& A,
                                const TPoint3D& B, bool aCounterClockwise, TPoint3DList& aList) {
    return CircleArc(C1, N1, C2, N2, r1, r2, ArcEndsFromPoints(A, B, aCounterClockwise), aList);
}

bool IntersectArcs(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2, double r1,
                   double r2, double aStart1, double aEnd1, double aStart2, double aEnd2,
                   TPoint3DList& aList) {
    return ArcArc(C1, N1, C2, N2, r1, r2, ArcEndsFromAngles(C1, r1, aStart1, aEnd1),
                  ArcEndsFromAngles(C2, r2, aStart2, aEnd2), aList);
}

bool IntersectArcArcByPoints(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                             double r1, double r2, double aStart1, double aEnd1, const TPoint3D& A2,
                             const TPoint3D& B2, bool aCounterClockwise2, TPoint3DList& aList) {
    return ArcArc(C1, N1, C2, N2, r1, r2, ArcEndsFromAngles(C1, r1, aStart1, aEnd1),
                  ArcEndsFromPoints(A2, B2, aCounterClockwise2), aList);
}

bool IntersectArcsByPoints(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                           double r1, double r2, const TPoint3D& A1, const TPoint3D& B1, const TPoint3D& A2,
                           const TPoint3D& B2, bool aCounterClockwise1, bool aCounterClockwise2,
                           TPoint3DList& aList) {
    return ArcArc(C1, N1, C2, N2, r1, r2, ArcEndsFromPoints(A1, B1, aCounterClockwise1),
                  ArcEndsFromPoints(A2, B2, aCounterClockwise2), aList);
}

bool IntersectLinePolygon(const TPoint3D& P1, const TPoint3D& P2, const TPointList& aPolygon,
                          TPoint3DList& aList, bool aSegmentOnly) {
    aList.Clear();
    const std::size_t n = aPolygon.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TPoint3D& a = aPolygon[i];
        // The modulo joins the last corner to the first. A single corner gives an edge of two
        // equal points, which IntersectLinesEx turns down.
        const TPoint3D& b = aPolygon[(i + 1) % n];
        TPoint3D r;
        long double s = 0, t = 0;
        // t is checked here as well because without aSegmentOnly both parameters are free, while
        // an edge is always bounded. IndexOf drops a corner that the neighbouring edge has already
        // reported.
        if (IntersectLinesEx(P1, P2, a, b, r, s, t, aSegmentOnly, 1e-10L) && t >= -1e-8L &&
            t <= 1.00000001L && aList.IndexOf(r) == -1) {
            aList.Add(r);
        }
    }
    return aList.Count() > 0;
}

}  // namespace pzw
