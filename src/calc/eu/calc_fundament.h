// The parts of the Eurocode 2 punching check of members that bear on the ground (foundation
// plates and single footings) that stand on their own: the search of the critical control
// perimeter between the column face and 2d, the deduction of the soil pressure inside a
// perimeter from the punching load, the foundation resistances v_Rd,c 2d / a, the coefficients
// of the settings and the number of stud rows per rail. Lengths in mm, forces in kN, stresses
// in N/mm2, soil-pressure areas in m2 and soil pressures in kN/m2.
#pragma once

#include <cmath>
#include <limits>
#include <memory>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TPZWPosition;
class TCustomRundschnitt;

// The two members on the ground: a foundation plate (soil pressure sigma0 in kN/m2 under the
// whole plate) and a single footing (its own area Af carries the column load).
enum class TFootingKind { Platte, Einzelfundament };

// The largest distance from the column face that the critical-distance search tries.
inline constexpr double kFootingSearchLimit = 10000.0;

// Step of the critical-distance search: 10 mm for a plate, 1 mm for a single footing.
inline double FootingSearchStep(TFootingKind aKind) {
    return aKind == TFootingKind::Platte ? 10.0 : 1.0;
}

// The outcome of the critical-distance search.
struct TCriticalDistance {
    // Distance of the critical perimeter from the column face, never beyond 2 dp.
    double a = 0.0;
    // Whether distances were tried at all (not for a soil pressure of 0).
    bool Searched = false;
    // The distance of the smallest positive ratio found; 0 when none was found.
    double aBest = 0.0;
    // How many distances were tried.
    int Tries = 0;
};

// The search of the critical perimeter. aRatio(a) answers v_Rd,c / v_Ed at the distance a, or a
// negative value when v_Ed is 0 there (the soil pressure takes the whole load), which ends the
// search. Without soil pressure (aSigma0 = 0) the perimeter lies at 2 dp and nothing is tried.
// Otherwise a grows in aStep from aStep up to kFootingSearchLimit; the distance of the smallest
// positive ratio is taken, but at most 2 dp. When no positive ratio was found at all (the load
// is gone already at the first step), the perimeter lies at 2 dp as well, where the foundation
// resistances stay defined.
template <class TRatio>
TCriticalDistance SearchCriticalDistance(double aSigma0, double adp, double aStep, TRatio&& aRatio) {
    TCriticalDistance r;
    const double a2dp = 2.0 * adp;
    if (aSigma0 == 0.0 || !(aStep > 0.0)) {
        r.a = a2dp;
        return r;
    }
    r.Searched = true;
    double best = std::numeric_limits<double>::max();
    const int steps = static_cast<int>(std::floor(kFootingSearchLimit / aStep));
    for (int i = 1; i <= steps; ++i) {
        const double a = i * aStep;
        const double q = aRatio(a);
        ++r.Tries;
        if (q > 0.0 && q < best) {
            best = q;
            r.aBest = a;
        }
        if (!(q >= 0.0)) break;
    }
    r.a = r.aBest > 0.0 && r.aBest < a2dp ? r.aBest : a2dp;
    return r;
}

// ---- soil-pressure deduction ----

// The punching load less the soil pressure on the area inside the perimeter (kN), at least 0.
// Plate: Vd - sigma0 A; single footing: (1 - A / Af) Vd. A single footing without area (Af not
// positive) is not relieved.
double FootingVedred(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf);

// The factor that relieves the load: plate 1 - A sigma0 / Vd (1 without load), single footing
// 1 - A / Af (1 without area). Not limited to non-negative values.
double FootingEntlastung(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf);

// v_Ed at the perimeter (N/mm2): factor beta 1000 Vd / (u1 dp). For the plate a negative value
// is 0; for the single footing it keeps its sign. 0 for a perimeter without length.
double FootingVedbeta(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf, double aBeta,
                      double au1, double adp);

// The load the studs carry (kN): plate max(0, Vd beta (1 - sigma0 A / Vd)); single footing
// max(0, (1 - A / Af) Vd beta).
double FootingVdAnker(TFootingKind aKind, double aVd, double aSigma0, double aAcrit, double aAf,
                      double aBeta);

// The foundation resistance max(C kappa (100 rho1 fck)^(1/3), vmin) 2 dp / a (N/mm2); a
// distance of 0 or less has no finite resistance and answers infinity.
double FootingResistance(double aCRdc, double aKappa, double arho1, double afck, double avmin, double adp,
                         double aa);

// ---- coefficients ----

// C_Rk,c: 0.18 with the inner-perimeter setting crk18div1_5 or crk18div1_4 (for the single
// footing only with a large overhang), else 0.15.
double FootingCRkc(TFootingKind aKind, TRundschnittCrkcType aInnererRundschnittCRkc, bool aUeberstandGross);
// C_Rd,c: C_Rk,c / 1.5 or / 1.4 by the same setting and condition, else C_Rk,c / gamma_c.
double FootingCRdc(TFootingKind aKind, TRundschnittCrkcType aInnererRundschnittCRkc, bool aUeberstandGross,
                   double aGammaC);
// C_Rk,c of the maximum resistance: 0.18 for the plate; for the single footing 0.18 with a
// large overhang, else 0.15.
double FootingCRkcMitPZW(TFootingKind aKind, bool aUeberstandGross);

// ---- stud rows ----

// The factor f of the row count: 0.5 with three studs in zone C; else 0.75, for a single
// footing only with a large overhang (0.5 otherwise).
double FootingAnkerFaktor(TFootingKind aKind, int aAnkeranzahlC, bool aUeberstandGross);
// Studs per rail for the studded length ls: Ceil((ls - 0.8 d) / (d f)) + c when ls > 0.8 d,
// else c; c = 3 with three studs in zone C, else 2. A length that is not finite gives c.
int FootingAnkerAnzahl(double als, double ad, int aAnkeranzahlC, double af);

// ---- single footings after the layout ----

// The kind of a single-footing result after its layout, with the overhangs ux, uy, the effective
// depth d, the position of the last stud of the first standard string's last rail and the
// result's outer reinforced zone (all mm). Only a required design is checked: with reduced studs
// an overhang diagonal beyond 1.5 d and the last stud leaves no rails of equal length, unequal
// overhangs are outside the rule (this decides); a diagonal beyond an outer zone that reaches
// past the smaller overhang covers the footing only partly.
TResultKind EinzelfundamentKind(TResultKind aKind, bool aAnkeranzahlReduziert, double aux, double auy,
                                double ad, double aLetzterAnker, double aBereichAussen);

// ---- perimeters ----

// Bounds that the perimeter at the distance a >= 0 around an interior rectangular, round or oval
// column of A x B (a round one of diameter A) never exceeds, whatever sides are reduced or
// openings cut: its length u <= 2 (A + B) + 2 pi a and the area it encloses <= (A + 2a)(B + 2a)
// (mm, mm2). HasPerimeterBounds tells whether they hold for the column.
bool HasPerimeterBounds(TStuetzentyp aTyp, bool aInnen);
double PerimeterUMax(TStuetzentyp aTyp, double aA, double aB, double aa);
double PerimeterAreaMax(TStuetzentyp aTyp, double aA, double aB, double aa);

// The area (mm2) a perimeter encloses, the same as its A(): the closed polygon of its pieces with
// every arc taken as its chords (1024 to the full turn), summed in closed form instead of walking
// the chord points.
double PerimeterArea(const TCustomRundschnitt& aSchnitt);

// The perimeter at distance a from the column face, built as the footing check builds it:
// plate around the column for the soil pressure at dp, single footing around the column at d;
// the openings cut as their flags stand (or, with the manual reduction, u reduced by it).
// One object is kept and rebuilt at every call.
class TFootingPerimeter {
  public:
    TFootingPerimeter(TPZWPosition& aPosition, TFootingKind aKind);
    ~TFootingPerimeter();
    TFootingPerimeter(const TFootingPerimeter&) = delete;
    TFootingPerimeter& operator=(const TFootingPerimeter&) = delete;

    // Rebuilds the perimeter at the distance aa (mm).
    void Build(double aa);
    // Length u (mm) of the perimeter built last.
    double u() const { return fu; }
    // Area inside it (m2), for the soil-pressure deduction. For the single footing the chain at d
    // is the column's soil-pressure chain, so this is its A_Bodenpressung.
    double Flaeche() const { return fFlaeche; }
    // The area (m2) inside the column's soil-pressure perimeter at aRadius at the mean effective
    // depth, without a steel head: the column's A_Bodenpressung.
    double BodenFlaeche(double aRadius);

  private:
    TPZWPosition& fPosition;
    TFootingKind fKind;
    std::unique_ptr<TCustomRundschnitt> fSchnitt;
    std::unique_ptr<TCustomRundschnitt> fBoden;
    double fu = 0.0;
    double fFlaeche = 0.0;
};

}  // namespace pzw
