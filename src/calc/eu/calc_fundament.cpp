/*
 * Supplies both sides of the punching check for members on the ground. TFootingPerimeter gives the
 * length in mm and the enclosed area in m2 at a chosen distance; the load functions use such an
 * area to deduct soil pressure, and the resistance grows as the distance shrinks. Coefficients,
 * stud counts and the final result kind come from independent functions without state. Build has
 * to run before u() and Flaeche() describe a perimeter, and each call replaces the values of the
 * last.
 */
#include "calc/eu/calc_fundament.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "design/rundschnitt_ec2.h"
#include "geometry/tolerance.h"
#include "parameter/model/position.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

bool IsCRkc18(TRundschnittCrkcType aSetting) {
    return aSetting == crk18div1_5 || aSetting == crk18div1_4;
}

// Whether the inner-perimeter setting takes effect for the member.
bool CRkcSettingApplies(TFootingKind aKind, TRundschnittCrkcType aSetting, bool aUeberstandGross) {
    return IsCRkc18(aSetting) && (aKind == TFootingKind::Platte || aUeberstandGross);
}

}  // namespace

// With Vd = 1000 kN, sigma0 = 200 kN/m2 and A = 2 m2 a plate keeps 0.6 of its load; a footing with
// Af = 8 m2 keeps 0.75. The factor turns negative once the relief exceeds the load, so callers
// that need a force clamp it themselves.
double FootingEntlastung(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf) {
    if (aKind == TFootingKind::Platte) return aVd > 0.0 ? 1.0 - aAcrit * aSigma0 / aVd : 1.0;
    return aAf > 0.0 ? 1.0 - aAcrit / aAf : 1.0;
}

double FootingVedred(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf) {
    if (aKind == TFootingKind::Platte) return std::max(0.0, aVd - aSigma0 * aAcrit);
    return std::max(0.0, FootingEntlastung(aKind, aVd, aSigma0, aAcrit, aAf) * aVd);
}

double FootingVedbeta(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf, double aBeta,
                      double au1, double adp) {
    // Written as a negation so that a NaN product also answers 0 instead of reaching the division.
    if (!(au1 * adp > 0.0)) return 0.0;
    // The 1000 turns kN into N: factor 0.6, beta 1.1, Vd = 1000 kN, u1 = 3000 mm and dp = 200 mm
    // give 1.1 N/mm2.
    const double v = FootingEntlastung(aKind, aVd, aSigma0, aAcrit, aAf) * aBeta * 1000.0 * aVd / (au1 * adp);
    return aKind == TFootingKind::Platte ? std::max(0.0, v) : v;
}

double FootingVdAnker(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf,
                      double aBeta) {
    return std::max(0.0, FootingEntlastung(aKind, aVd, aSigma0, aAcrit, aAf) * aVd * aBeta);
}

double FootingResistance(double aCRdc, double aKappa, double arho1, double afck, double avmin, double adp,
                         double aa) {
    if (!(aa > 0.0)) return std::numeric_limits<double>::infinity();
    // The factor is 1 at a = 2 dp and 2 at a = dp, and it scales the vmin floor as well as the
    // concrete term.
    const double f = 2.0 * adp / aa;
    return std::max(aCRdc * aKappa * std::cbrt(100.0 * arho1 * afck) * f, avmin * f);
}

double FootingCRkc(TFootingKind aKind, TRundschnittCrkcType aSetting, bool aUeberstandGross) {
    return CRkcSettingApplies(aKind, aSetting, aUeberstandGross) ? 0.18 : 0.15;
}

double FootingCRdc(TFootingKind aKind, TRundschnittCrkcType aSetting, bool aUeberstandGross, double aGammaC) {
    const double crkc = FootingCRkc(aKind, aSetting, aUeberstandGross);
    // The same test chose the numerator in FootingCRkc, so 0.18 is paired with the fixed divisor
    // and 0.15 with gamma_c.
    if (CRkcSettingApplies(aKind, aSetting, aUeberstandGross))
        return aSetting == crk18div1_5 ? crkc / 1.5 : crkc / 1.4;
    return crkc / aGammaC;
}

double FootingCRkcMitPZW(TFootingKind aKind, bool aUeberstandGross) {
    // Unlike FootingCRkc, this does not depend on the inner-perimeter setting.
    return aKind == TFootingKind::Platte || aUeberstandGross ? 0.18 : 0.15;
}

double FootingAnkerFaktor(TFootingKind aKind, int aAnkeranzahlC, bool aUeberstandGross) {
    if (aAnkeranzahlC == 3) return 0.5;
    return aKind == TFootingKind::Platte || aUeberstandGross ? 0.75 : 0.5;
}

int FootingAnkerAnzahl(double als, double ad, int aAnkeranzahlC, double af) {
    const int c = aAnkeranzahlC == 3 ? 3 : 2;
    if (!(als > 0.8 * ad)) return c;
    // For ls = 900, d = 200, f = 0.75 and c = 2 the ratio is 740 / 150 = 4.93, rounded up to 5,
    // which makes 7 studs.
    const double rows = CeilRatio((als - 0.8 * ad) / (ad * af));
    // A count beyond any slab (a vanishing d or f) is no count at all.
    if (!std::isfinite(rows) || rows > 1e6) return c;
    return TruncToInt(rows) + c;
}

TResultKind EinzelfundamentKind(TResultKind aKind, bool aAnkeranzahlReduziert, double aux, double auy,
                                double ad, double aLetzterAnker, double aBereichAussen) {
    if (aKind != rkPZWErforderlich) return aKind;
    // Diagonal of the two overhangs, the farthest reach from the column towards a footing corner.
    const double g = std::sqrt(aux * aux + auy * auy);
    if (aAnkeranzahlReduziert) {
        if (aux != auy) return rkPZWFundamentueberstandOut;
        // With ux = uy = 1000, d = 300 and the last stud at 900, the diagonal 1414 exceeds 1350. A
        // shorter diagonal falls through to the zone check below.
        if (g > 1.5 * ad + aLetzterAnker) return rkPZWKeineGleichLangenLeisten;
    }
    if (g > aBereichAussen && aBereichAussen > std::min(aux, auy)) return rkPZWFundamentueberstandTeilweise;
    return aKind;
}

// ---- perimeters ----

bool HasPerimeterBounds(TStuetzentyp aTyp, bool aInnen) {
    return aInnen && (aTyp == stEckig || aTyp == stRund || aTyp == stOval);
}

double PerimeterUMax(TStuetzentyp aTyp, double aA, double aB, double aa) {
    // A round column has only its diameter aA, so aB is ignored.
    const double b = aTyp == stRund ? aA : aB;
    return 2 * (aA + b) + 2 * std::numbers::pi * aa;
}

double PerimeterAreaMax(TStuetzentyp aTyp, double aA, double aB, double aa) {
    const double b = aTyp == stRund ? aA : aB;
    return (aA + 2 * aa) * (b + 2 * aa);
}

// Shoelace sum: each point adds its cross product with the one before, and half the closed sum is
// the area, positive for a counter-clockwise chain.
double PerimeterArea(const TCustomRundschnitt& aSchnitt) {
    long double sum = 0.0L;
    bool started = false;
    TPoint3D first, prev;
    const auto add = [&](const TPoint3D& p) {
        if (started)
            sum += static_cast<long double>(prev.x) * p.y - static_cast<long double>(p.x) * prev.y;
        else
            first = p;
        started = true;
        prev = p;
    };
    for (const auto& seg : aSchnitt.List()) {
        if (!(seg->IsArc() && !seg->IsLine())) {
            add(seg->P1());
            add(seg->P2());
            continue;
        }
        // The chord points of the arc as the perimeter lays them: counter-clockwise from the
        // local start angle, k points in equal steps.
        double start = seg->StartAngleLokalRad(), end = seg->EndAngleLokalRad();
        // Angles that both lie beyond a full turn are brought back together, which leaves the
        // sweep unchanged.
        if (CompareValueExt(end, kTwoPi) == 1 && CompareValueExt(start, kTwoPi) == 1) {
            start -= kTwoPi;
            end -= kTwoPi;
        }
        // An arc crossing the zero direction, say from 350 to 10 degrees, becomes 350 to 370 and
        // sweeps 20.
        if (end < start) end += kTwoPi;
        const double sweep = end - start;
        long long k = 1024;
        if (!SameValueExt(std::fabs(sweep), kTwoPi, 1e-6L)) {
            // Point count in proportion to the full turn: a quarter arc gives 256 chords and so
            // 257 points. A non-finite count falls back to 2, as it cannot be converted to an
            // integer.
            const double n = std::nearbyint(std::fabs(sweep) / kTwoPi * 1024);
            k = std::isfinite(n) ? std::llrint(n) + 1 : 2;
        }
        // A very short arc rounds to one point, which would make the step below divide by zero.
        if (k < 2) k = 2;
        const double step = sweep / static_cast<double>(k - 1);
        const double tk = start + static_cast<double>(k - 1) * step;
        const TPoint3D c = seg->MittelPunkt();
        const double r = seg->Radius();
        // Adds the edge from the previous piece to the arc's start; the closed form then covers
        // the chords of the arc itself.
        add(TPoint3D{c.x + r * std::cos(start), c.y + r * std::sin(start), c.z});
        // The sum of x_i y_i+1 - x_i+1 y_i over the chords of a circle.
        sum += static_cast<long double>(c.x) * r * (std::sin(tk) - std::sin(start)) -
               static_cast<long double>(c.y) * r * (std::cos(tk) - std::cos(start)) +
               static_cast<long double>(k - 1) * r * r * std::sin(step);
        // The closed form bypasses add, so prev is moved to the arc's end by hand; otherwise the
        // next edge would begin at the arc's start.
        prev = TPoint3D{c.x + r * std::cos(tk), c.y + r * std::sin(tk), c.z};
    }
    // Closes the polygon back to its first point; an empty chain leaves the area at 0.
    if (started) add(first);
    return static_cast<double>(sum / 2);
}

TFootingPerimeter::TFootingPerimeter(TPZWPosition& aPosition, TFootingKind aKind)
    : fPosition(aPosition),
      fKind(aKind),
      fSchnitt(std::make_unique<TRundschnittEC2>()),
      fBoden(std::make_unique<TRundschnittEC2>()) {}

TFootingPerimeter::~TFootingPerimeter() = default;

void TFootingPerimeter::Build(double aa) {
    const TCustomStuetze& stuetze = *fPosition.FStuetze;
    TCustomBeton& beton = *fPosition.FBeton;
    const double d = beton.Nutzhoehe();
    if (fKind == TFootingKind::Platte)
        fSchnitt->InitRundschnitt_Bodenpressung(stuetze, beton, d - beton.Einbindetiefe(), aa, false);
    else
        fSchnitt->InitRundschnitt(stuetze, beton, d, aa, false);
    // The area the chain encloses, before the openings split its pieces.
    fFlaeche = PerimeterArea(*fSchnitt) * 1e-6;
    // The manual reduction replaces the cutting of openings, so an opening is never deducted
    // twice.
    if (beton.FAussparungManuell) {
        fu = fSchnitt->u(beton.FDeltaUKritManuell.Value());
    } else {
        fSchnitt->IntersectGaps(beton.FAussparungen, TStahlpilzInfo{}, false, stuetze.IsWandecke());
        fu = fSchnitt->u();
    }
}

// Uses its own chain fBoden, so the length and area of the last Build stay valid.
double TFootingPerimeter::BodenFlaeche(double aRadius) {
    const TCustomBeton& beton = *fPosition.FBeton;
    fBoden->InitRundschnitt_Bodenpressung(*fPosition.FStuetze, beton, beton.Nutzhoehe(), aRadius, false);
    return PerimeterArea(*fBoden) * 1e-6;
}

}  // namespace pzw
