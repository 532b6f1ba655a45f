/*
 * Works out angles, length, centroid, second moments and line crossings of one perimeter piece
 * from its stored radius, points and local angles. The radius picks the formula: zero means a
 * straight line from P1 to P2, above zero an arc round the centre. The stored local angles drive
 * sweep, length and moments, while the global and rail-axis angles are derived from P1 and P2 on
 * each call. Code that moves an end of an arc therefore has to set the matching local angle too,
 * as PieceOf does when a piece is cut.
 */
#include "parameter/model/rundschnittabschnitt.h"

#include <cmath>
#include <limits>

#include "geometry/angles.h"
#include "geometry/intersections.h"
#include "geometry/tolerance.h"
#include "parameter/persistence/quantity_persist.h"

namespace pzw {

PZW_PERSIST_REGISTER(TRundschnittabschnitt, TObject, "Rundschnittabschnitt.TRundschnittabschnitt") {
    PZW_FIELD(FRadius);
    PZW_FIELD(FStartAngleLokal);
    PZW_FIELD(FEndAngleLokal);
    PZW_FIELD(FMittelpunkt);
    PZW_FIELD(FP1);
    PZW_FIELD(FP2);
    PZW_FIELD(FTyp);
    PZW_FIELD(FMittelPunktSchienenAchse);
    PZW_FIELD(FGroupIndex);
}

namespace {

// Direction of a plan vector in degrees, [0, 360).
double DirectionDeg(const TPoint3D& aVector) {
    return TRundschnittabschnitt::Normalize(VectorAngleInDegree(aVector));
}

// A piece that ends on the positive x axis must end at 360 so that its end stays above its start:
// one from 270 to the axis spans 270 to 360. CutByGaps reads a start at or above the end as a
// piece passing 0.
double EndDirectionDeg(const TPoint3D& aVector) {
    const double a = DirectionDeg(aVector);
    return a == 0.0 ? 360.0 : a;
}

}  // namespace

TRundschnittabschnitt::TRundschnittabschnitt()
    : FRadius(0.0, lu_mm),
      FMittelpunkt(ZeroPoint3D, lu_mm),
      FP1(ZeroPoint3D, lu_mm),
      FP2(ZeroPoint3D, lu_mm),
      FMittelPunktSchienenAchse(ZeroPoint3D, lu_mm) {}

double TRundschnittabschnitt::Normalize(double aAngle) {
    // An infinite angle would never leave the loops below.
    if (!std::isfinite(aAngle)) return std::numeric_limits<double>::quiet_NaN();
    // Far-off angles first come near the range so the loops below stay short.
    if (std::fabs(aAngle) > 1e6) aAngle = std::fmod(aAngle, 360.0);
    while (aAngle >= 360.0) aAngle -= 360.0;
    while (aAngle < 0.0) aAngle += 360.0;
    // -1e-17 + 360 rounds to 360.
    return aAngle >= 360.0 ? 0.0 : aAngle;
}

bool TRundschnittabschnitt::IsLine() const {
    return IsZero(Radius());
}

bool TRundschnittabschnitt::IsArc() const {
    return Radius() > 0.0;
}

double TRundschnittabschnitt::StartAngleGlobalDeg() const {
    return DirectionDeg(P1());
}

double TRundschnittabschnitt::EndAngleGlobalDeg() const {
    return EndDirectionDeg(P2());
}

double TRundschnittabschnitt::StartAngleMDeg() const {
    return DirectionDeg(P1() - MittelPunktSchienenAchse());
}

double TRundschnittabschnitt::EndAngleMDeg() const {
    return EndDirectionDeg(P2() - MittelPunktSchienenAchse());
}

double TRundschnittabschnitt::SweepDeg() const {
    double e = FEndAngleLokal;
    // From 300 to 60 the end becomes 420 and the sweep 120.
    if (e <= FStartAngleLokal) e += 360.0;
    return e - FStartAngleLokal;
}

double TRundschnittabschnitt::u() const {
    if (FTyp != rtRegular) return 0.0;
    if (IsLine()) return (P2() - P1()).VectorLength();
    if (IsArc()) return Radius() * kPi * SweepDeg() / 180.0;
    return 0.0;
}

double TRundschnittabschnitt::Bulge() const {
    const double r = Radius();
    if (r <= 0.0) return 0.0;
    const TPoint3D m = MittelPunkt();
    // The sweep comes from the directions of the end points here, not from the local angles.
    double theta = (VectorAngleInDegree(P2() - m) - VectorAngleInDegree(P1() - m)) * kDegToRad;
    if (theta < 0.0) theta += kTwoPi;
    // Coinciding end points: no drawable bulge (the quotient below would be 0 / 0).
    if (theta == 0.0) return 0.0;
    const double s4 = std::sin(theta / 4.0);
    // Twice the rise of the arc over its chord, which equals the tangent: 90 degrees give 0.414, a
    // half circle gives 1.
    return std::fabs(2.0 * (2.0 * r * s4 * s4) / (2.0 * r * std::sin(theta / 2.0)));
}

TPoint3D TRundschnittabschnitt::Schwerpunkt() const {
    if (IsLine()) return P1().Middle(P2());
    const double r = Radius();
    if (r <= 0.0) return P1().Middle(P2());
    const double s = StartAngleLokalRad();
    double e = EndAngleLokalRad();
    // Without the added turn the bisector of 300 to 60 would point to 180 instead of 360.
    if (FEndAngleLokal <= FStartAngleLokal) e += kTwoPi;
    const double phi = (s + e) / 2.0;
    const double alpha = (e - s) / 2.0;
    const TPoint3D m = MittelPunkt();
    const double len = u();
    // A half circle of radius 100 has its centroid 2 * 100 * 100 / 314.16 = 63.7 from the centre.
    // The length is 0 for a kind that does not count, so that case must not reach the division.
    const double dist = len <= 0.0 ? r : 2.0 * r * r * std::sin(alpha) / len;
    return TPoint3D{m.x + dist * std::cos(phi), m.y + dist * std::sin(phi), m.z};
}

double TRundschnittabschnitt::Jx(double y0) const {
    const double len = u();
    if (IsLine()) {
        const double a = P1().y - y0, b = P2().y - y0;
        // Integral of the squared distance, which runs linearly from a to b: 0 to 3 over a length
        // of 3 gives 9.
        return len * (a * a + a * b + b * b) / 3.0;
    }
    if (!IsArc()) return 0.0;
    if (len <= 0.0) return 0.0;
    const double r = Radius();
    const double dy = MittelPunkt().y - y0;
    // F is the periodic part of the integral; the part that grows with the angle sits in the term
    // with len. An end angle below the start therefore needs no added turn here.
    const auto F = [&](double t) { return -r * r * std::cos(t) * (r * std::sin(t) / 2.0 + 2.0 * dy); };
    return (r * r / 2.0 + dy * dy) * len + F(EndAngleLokalRad()) - F(StartAngleLokalRad());
}

double TRundschnittabschnitt::Jy(double x0) const {
    const double len = u();
    if (IsLine()) {
        const double a = P1().x - x0, b = P2().x - x0;
        return len * (a * a + a * b + b * b) / 3.0;
    }
    if (!IsArc()) return 0.0;
    if (len <= 0.0) return 0.0;
    const double r = Radius();
    const double dx = MittelPunkt().x - x0;
    const auto H = [&](double t) { return r * r * std::sin(t) * (r * std::cos(t) / 2.0 + 2.0 * dx); };
    return (r * r / 2.0 + dx * dx) * len + H(EndAngleLokalRad()) - H(StartAngleLokalRad());
}

double TRundschnittabschnitt::Jxy(double x0, double y0) const {
    const double len = u();
    if (IsLine()) {
        const TPoint3D a = P1(), b = P2();
        const double ax = a.x - x0, ay = a.y - y0, bx = b.x - x0, by = b.y - y0;
        return len * (2.0 * ax * ay + ax * by + ay * bx + 2.0 * bx * by) / 6.0;
    }
    if (!IsArc()) return 0.0;
    if (len <= 0.0) return 0.0;
    const double r = Radius();
    const TPoint3D m = MittelPunkt();
    const double dx = m.x - x0, dy = m.y - y0;
    const auto G = [&](double t) {
        const double c = std::cos(t);
        // The constant between sin² / 2 and -cos² / 2 drops out of the difference G(end) -
        // G(start).
        return r * r * (-c * dx + std::sin(t) * dy - c * c * r / 2.0);
    };
    return dx * dy * len + G(EndAngleLokalRad()) - G(StartAngleLokalRad());
}

bool TRundschnittabschnitt::LocalAngleInside(double aAngle) const {
    const double s = FStartAngleLokal, e = FEndAngleLokal;
    // From 300 to 60, the angle 330 passes the first test (300 to 420) and 30 the second (-60 to
    // 60), while 180 fails both.
    if (s > e) return (s <= aAngle && aAngle <= e + 360.0) || (s - 360.0 <= aAngle && aAngle <= e);
    return s <= aAngle && aAngle <= e;
}

bool TRundschnittabschnitt::IntersectLine(const TPoint3D& A, const TPoint3D& B, TPoint3DList& aList) const {
    aList.Clear();
    if (FTyp == rtEdge || FTyp == rtEdgeGap) return false;
    if (IsLine()) {
        TPoint3D r;
        if (!IntersectLines(A, B, P1(), P2(), r, true, 1e-10L)) return false;
        aList.Add(r);
        return true;
    }
    if (!IsArc()) return false;
    // The arc routine takes the direction B - A, where the line routine takes the end point B.
    IntersectLineArc(A, B - A, MittelPunkt(), TPoint3D{0.0, 0.0, 1.0}, Radius(), StartAngleLokalRad(),
                     EndAngleLokalRad(), aList, true);
    return aList.Count() > 0;
}

bool TRundschnittabschnitt::IntersectLine(const TPoint3D& A, const TPoint3D& B, TPoint3D& P) const {
    TPoint3DList list;
    if (!IntersectLine(A, B, list)) return false;
    P = list.First();
    return true;
}

int TRundschnittabschnittComparer::Compare(const TRundschnittabschnitt& Left,
                                           const TRundschnittabschnitt& Right) {
    return CompareAngles(Left.StartAngleGlobalDeg(), Left.EndAngleGlobalDeg(), Right.StartAngleGlobalDeg(),
                         Right.EndAngleGlobalDeg());
}

int TRundschnittabschnittComparer::CompareAngles(double aLeftStart, double aLeftEnd, double aRightStart,
                                                 double aRightEnd) {
    // The ends decide only when the starts are exactly equal. Starts that differ by less than the
    // tolerance give 0 without a look at the ends.
    if (aLeftStart != aRightStart) return CompareValue(aLeftStart, aRightStart);
    return CompareValue(aLeftEnd, aRightEnd);
}

}  // namespace pzw
