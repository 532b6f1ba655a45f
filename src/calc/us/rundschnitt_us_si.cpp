/*
 * Builds the outer critical section from a rail layout and evaluates section properties and stress
 * extremes on it. The segments are stored in the global length unit, while callers pass and
 * receive millimetres, so lengths are converted on the way in and results are scaled on the way
 * out. calcGeometrieKennwerte finds the principal axes first and then has CalcMassgebendePunkte
 * measure the extents along them. Both work only on rtRegular segments, so moments and extents
 * describe the same line.
 */
#include "calc/us/rundschnitt_us_si.h"

#include <cmath>
#include <limits>

#include "design/verlegeabschnitt_us.h"
#include "geometry/angles.h"
#include "parameter/model/beton.h"
#include "parameter/model/stuetze.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Millimetres per global length unit.
double MillimetresPerUnit() {
    // One millimetre is expressed in the global unit and inverted: with inches, 1 / 0.03937 gives
    // 25.4.
    return 1.0 / TLengthValue::ConvertedValue(1.0, lu_mm);
}

}  // namespace

void TRundschnittUS_SI::InitRundschnittAussen(const TCustomStuetze& aStuetze, const TBetonUS& aBeton,
                                              const TVerlegeabschnittUSList& aRailPostions, double aLs_MM,
                                              double aBr_MM) {
    InitStuetze(aStuetze, aBeton);
    for (int angle = 0; angle < 360; angle += 90) {
        // The layout gives the distance in the global length unit already.
        if (!IsSeiteBelegt(aRailPostions.SchienenAnzahlByAngle(angle), angle))
            SetRandAbstand(angle, aRailPostions.AbstandMassgebendesGap(angle));
    }
    // The gap distances above are already in the global unit; these two arrive in millimetres and
    // must be converted to match them.
    BuildRundschnittAussen(TLengthValue::ConvertedValue(aLs_MM, lu_mm),
                           TLengthValue::ConvertedValue(aBr_MM, lu_mm));
}

TGeometrieKennwerteUS TRundschnittUS_SI::calcGeometrieKennwerte(double aNutzhoehe, bool IsEckeLinksUnten,
                                                                bool IsEckeLinksOben) const {
    TGeometrieKennwerteUS r;
    const double p = MillimetresPerUnit();
    const TPoint3D S = Linienschwerpunkt();
    double jx = 0.0, jy = 0.0, jxy = 0.0;
    for (const auto& seg : FList) {
        if (seg->Typ() != rtRegular) continue;
        jx += seg->Jx(S.y);
        jy += seg->Jy(S.x);
        jxy += seg->Jxy(S.x, S.y);
    }
    // The line moments are lengths cubed in the global unit, hence p three times; aNutzhoehe is
    // already in millimetres and is not scaled. The products come out in mm^4.
    const double scale = p * p * p * aNutzhoehe;
    r.Jx = scale * jx;
    r.Jy = scale * jy;
    r.Jxy = scale * jxy;
    const double half = (r.Jx - r.Jy) / 2.0;
    const double root = std::sqrt(half * half + r.Jxy * r.Jxy);
    r.J1 = (r.Jx + r.Jy) / 2.0 + root;
    r.J2 = (r.Jx + r.Jy) / 2.0 - root;
    // The arctangent alone covers only -45 to 45 degrees, so the quarter turn is added when Jy is
    // larger, to keep Theta on the axis of J1. With Jx = 3, Jy = 1 and Jxy = 1, root is 1.414, J1
    // is 3.414 and Theta is -22.5 degrees. Equal moments would divide by zero and are settled by
    // the corner flags.
    if (r.Jx < r.Jy)
        r.Theta = 0.5 * std::atan(-2.0 * r.Jxy / (r.Jx - r.Jy)) + kPi / 2.0;
    else if (r.Jx > r.Jy)
        r.Theta = 0.5 * std::atan(-2.0 * r.Jxy / (r.Jx - r.Jy));
    else if (IsEckeLinksUnten)
        r.Theta = kPi / 4.0;
    else if (IsEckeLinksOben)
        r.Theta = -kPi / 4.0;
    else
        r.Theta = 0.0;
    const double c = std::cos(r.Theta), s = std::sin(r.Theta);
    double lo = 0.0, hi = 0.0;
    // (c, s) has unit length, so the function value is the coordinate along the first axis and hi
    // - lo is a true length.
    CalcMassgebendePunkte(c, s, 0.0, lo, hi);
    r.L1 = hi - lo;
    CalcMassgebendePunkte(-s, c, 0.0, lo, hi);
    r.L2 = hi - lo;
    r.Laenge = u() * p;
    r.S = S * p;
    return r;
}

void TRundschnittUS_SI::CalcMassgebendePunkte(double aAnstiegX, double aAnstiegY, double aOffset,
                                              double& aMinValue, double& aMaxValue, TPoint3D& aMinPoint,
                                              TPoint3D& aMaxPoint) const {
    aMinPoint = ZeroPoint3D;
    aMaxPoint = ZeroPoint3D;
    const double p = MillimetresPerUnit();
    // A zero gradient has no direction, and dividing by its length below would give NaN. Without a
    // counted segment both values are still aOffset and both points stay at the origin.
    if (aAnstiegX == 0.0 && aAnstiegY == 0.0) {
        // Every point of the section carries the same value; report it at the first counted one.
        aMinValue = aOffset;
        aMaxValue = aOffset;
        for (const auto& seg : FList) {
            if (seg->Typ() != rtRegular) continue;
            aMinPoint = aMaxPoint = seg->P1() * p;
            break;
        }
        return;
    }
    aMaxValue = std::numeric_limits<double>::lowest();
    aMinValue = std::numeric_limits<double>::max();
    const auto take = [&](const TPoint3D& P) {
        const double f = aAnstiegX * P.x + aAnstiegY * P.y + aOffset;
        if (f > aMaxValue) {
            aMaxValue = f;
            aMaxPoint = P;
        }
        if (f < aMinValue) {
            aMinValue = f;
            aMinPoint = P;
        }
    };
    // For the gradient (3, 4), len is 5, g is (0.6, 0.8) and the angle is 53.13 degrees.
    const double len = std::hypot(aAnstiegX, aAnstiegY);
    const TPoint3D g{aAnstiegX / len, aAnstiegY / len, 0.0};
    const double angle = TRundschnittabschnitt::Normalize(std::atan2(aAnstiegY, aAnstiegX) * kRadToDeg);
    const double opposite = TRundschnittabschnitt::Normalize(angle + 180.0);
    for (const auto& seg : FList) {
        if (seg->Typ() != rtRegular) continue;
        // On an arc a linear function can peak between the end points, but only where the radius
        // runs along or against the gradient. Such a point counts only if the arc really covers
        // that angle; otherwise the end points decide.
        if (seg->IsArc()) {
            const TPoint3D m = seg->MittelPunkt() * p;
            const double r = seg->Radius() * p;
            if (seg->LocalAngleInside(angle)) take(m + g * r);
            if (seg->LocalAngleInside(opposite)) take(m - g * r);
        }
        take(seg->P1() * p);
        take(seg->P2() * p);
    }
}

void TRundschnittUS_SI::CalcMassgebendePunkte(double aAnstiegX, double aAnstiegY, double aOffset,
                                              double& aMinValue, double& aMaxValue) const {
    TPoint3D lo, hi;
    CalcMassgebendePunkte(aAnstiegX, aAnstiegY, aOffset, aMinValue, aMaxValue, lo, hi);
}

}  // namespace pzw
