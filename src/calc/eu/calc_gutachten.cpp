/*
 * Supplies the formulas for the one-way shear check of wall sides and long-column zones, and for
 * the share of a long column's load that falls on its corners. BerechneQuerkraft drives the check:
 * it calls QuerkraftVmin, CotTheta, CotThetaPZW and ArcCot and fills a TCalcResultQuerkraft, which
 * CopyQuerkraft moves into a result item. The approval angle found there is an input of the stud
 * sizing in CalcErfDurchmesserQuerkraft and BerechneQuerkraftStahl. The long-column functions
 * share the dimensions in TLangstuetzeMasse, and Ecklast combines their areas.
 */
#include "calc/eu/calc_gutachten.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/common/custom_pzw_calc.h"
#include "geometry/tolerance.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// Most studs CalcAnkerProSchiene counts along a length: only a bound of the count, far beyond any
// slab (the calculators limit a rail to kMaxAnkerProSchiene studs).
constexpr int kMaxAnkerZaehlung = 100000;

}  // namespace

// Without aMitVedred the item's FVedred keeps its old value, and FKappa comes from the argument,
// not from s.Kappa.
void CopyQuerkraft(const TCalcResultQuerkraft& s, double aKappa, bool aMitVedred,
                   TResultEC2_Z90_9_901Item& aItem) {
    aItem.FKappa = aKappa;
    aItem.Fbw = s.bw;
    aItem.FVrdc = s.Vrdc;
    aItem.FTheta = s.theta;
    aItem.FThetaPZW = s.theta_PZW;
    aItem.FDeltaVed = s.DeltaVed;
    aItem.FDeltaVedred = s.DeltaVedred;
    aItem.FVed = s.Ved;
    if (aMitVedred) aItem.FVedred = s.Vedred;
    aItem.FVrdcc = s.Vrdcc;
    aItem.FVrdmax = s.Vrdmax;
    aItem.FFaktorvmin = s.Faktorvmin;
    aItem.FVmin = s.Vmin;
}

// Only one stud is compared, so the strings must be laid before the call.
bool IsAnkerlaengeZuKlein(const catalogue::TAnchorEUDB& aPZW, const TCustomSchienenstrangList& aStraenge) {
    const TSchienenstrang* first = aStraenge.FirstStandardschiene();
    const TAnkerschiene* rail = first ? first->First() : nullptr;
    return rail && rail->AnkerList().Count() > 0 &&
           aPZW.lmin.GetValueIn(lu_mm) > rail->AnkerList()[0]->FHeight;
}

// A wall of 300 with an overhang of 450 gives 450 / 600 = 0.75.
double StreifenfundamentFaktor(double aUeberstand, double aWanddicke) {
    const double n = aWanddicke / 2 + aUeberstand;
    return n == 0.0 ? 1.0 : aUeberstand / n;
}

// The two inner terms meet at c = 30. With dv = 200 and c = 40 they are 130 and 120, so the arm is
// min(180, 130) = 130.
double QuerkraftHebelarm(double dv, double c) {
    return std::min(0.9 * dv, std::max(dv - c - 30, dv - 2 * c));
}

double QuerkraftVmin(double aFaktorvmin, double aGammaC, double aKappa, double afck) {
    return aFaktorvmin / aGammaC * std::sqrt(aKappa * aKappa * aKappa * afck);
}

double CotTheta(TDruckstrebenwinkel aDruckstrebenwinkel, double aVrdcc, double aVed) {
    switch (aDruckstrebenwinkel) {
        case dwAuto: {
            if (!(aVed > 0.0) || aVrdcc > aVed) return 1.0;
            // Vrdcc = Ved: the formula grows without bound as Vrdcc approaches Ved from below.
            if (aVrdcc == aVed) return kCotThetaMax;
            // The cap acts from Vrdcc / Ved = 0.6 on; a ratio of 1/3 gives 1.2 / (2/3) = 1.8.
            return std::max(std::min(1.2 / (1 - aVrdcc / aVed), kCotThetaMax), 1.0);
        }
        case dw1_2:
            return 1.2;
        default:
            return 1.0;
    }
}

double CotThetaPZW(double aTheta, double dv) {
    const double t = aTheta / kDeg;
    // For theta = 45 degrees and dv = 200 this is 40.5 - 1.15 = 39.35 degrees, whose cot is about
    // 1.22.
    const double a = ((0.8 + 0.1 * dv / 200) * t - (2.3 - 1.15 * dv / 200)) * kDeg;
    const double cot = std::cos(a) / std::sin(a);
    return std::min(std::max(cot, 1.2), 4.0);
}

double ArcCot(double aCot) {
    return aCot == 0.0 ? std::numbers::pi / 2 : std::atan(1.0 / aCot);
}

void BerechneQuerkraft(const TQuerkraftEingabe& e, TCalcResultQuerkraft& s) {
    s.Kappa = e.Kappa;
    s.Faktorvmin = e.Faktorvmin;
    s.Vmin = QuerkraftVmin(e.Faktorvmin, e.GammaC, e.Kappa, e.fck);
    s.bw = e.bw;
    s.Vrdc = std::max(0.15 / e.GammaC * e.Kappa * std::cbrt(e.fck * e.RhoX), s.Vmin) * 0.001 * e.dv * e.bw;
    s.Vrdcc = 0.24 * std::cbrt(e.fck) * 0.001 * e.bw * e.z;
    // The order matters: CotTheta needs Vrdcc and theta_PZW needs theta. cot is at least 1, so 1 /
    // cot is defined.
    const double cot = CotTheta(e.Druckstrebenwinkel, s.Vrdcc, e.Ved);
    s.theta = ArcCot(cot);
    s.theta_PZW = ArcCot(CotThetaPZW(s.theta, e.dv));
    s.Vrdmax = e.fcd * (0.001 * e.bw * e.z * 0.75) / (cot + 1.0 / cot);
}

// For h = 300 the three load levels give 240, 180 and 75 mm.
double GetSlmaxWand(double aVed, double aVrdmax, double h, double afck) {
    const double cap = afck < 50 ? 300.0 : 200.0;
    if (aVed <= 0.3 * aVrdmax) {
        if (h <= 200) return 150.0;
        if (h <= 400) return 0.8 * h;
        return std::min(0.7 * h, cap);
    }
    if (aVed < 0.6 * aVrdmax) {
        if (h <= 400) return 0.6 * h;
        return std::min(0.5 * h, cap);
    }
    if (h < 400) return 0.25 * h;
    return std::min(0.25 * h, 200.0);
}

int CalcAnkerProSchiene(double sl, double L) {
    if (!(sl > 0.0)) return 2;
    // With sl = 100 and L = 320 the positions 50, 150 and 250 fall short and 350 reaches, so the
    // count is 4.
    int i = 1;
    // A stud that reaches L within the length tolerance reaches it.
    while (CompareValue((i - 0.5) * sl, L) < 0 && i < kMaxAnkerZaehlung) ++i;
    return std::max(i, 2);
}

double CalcErfDurchmesserQuerkraft(double sl, int n, double aVed, double z, double afyk, double aGammaS,
                                   double aThetaPZW) {
    const double cot = 1.0 / std::tan(aThetaPZW);
    // This solves Vrdsy = Ved of BerechneQuerkraftStahl for the diameter; the 1000 turns kN into
    // N.
    return std::sqrt(4 / std::numbers::pi * sl / n * 1000 * aVed / (z * afyk / aGammaS) / cot);
}

bool IsDurchmesserZuGross(double da, double h) {
    // A slab of 250 allows 4 * 5 = 20 mm, and exactly 20 still passes.
    return da > 4 * std::sqrt(h / 10);
}

TQuerkraftStahl BerechneQuerkraftStahl(int n, double aApzw, double sl, double afyk, double aThetaPZW,
                                       double z, double aGammaS) {
    TQuerkraftStahl s;
    s.AsPZW = n * aApzw / sl;
    const double cot = 1.0 / std::tan(aThetaPZW);
    s.Vrdsy = afyk * (s.AsPZW * 0.001 * cot * z) / aGammaS;
    s.DeltaVrdsy = s.AsPZW * 0.001 * cot * z * 70 / aGammaS;
    return s;
}

// ---- long columns ----

double Lasteinzugsflaeche(const TLangstuetzeMasse& m) {
    return (m.LLinks / 2 + m.LRechts / 2) * (m.LOben / 2 + m.LUnten / 2);
}

double QuerkraftflaecheX(const TLangstuetzeMasse& m) {
    if (!m.LangX()) return 0.0;
    return std::max((m.a - m.Lx) * m.LOben / 2, (m.a - m.Lx) * m.LUnten / 2);
}

double QuerkraftflaecheY(const TLangstuetzeMasse& m) {
    if (!m.LangY()) return 0.0;
    return std::max((m.b - m.Ly) * m.LLinks / 2, (m.b - m.Ly) * m.LRechts / 2);
}

int AnzahlEckbereiche(const TLangstuetzeMasse& m) {
    const int k = 2 * ((m.LangX() ? 1 : 0) + (m.LangY() ? 1 : 0));
    return k == 0 ? 1 : k;
}

double Eckflaeche(const TLangstuetzeMasse& m) {
    // The half span loses half of the stretch beyond Lx, which belongs to the shear zones: 6 / 2 -
    // (1.2 - 0.6) / 2 = 2.7.
    const double links = m.LLinks / 2 - m.a / 2 + m.Lx / 2;
    const double rechts = m.LRechts / 2 - m.a / 2 + m.Lx / 2;
    const double oben = m.LOben / 2 - m.b / 2 + m.Ly / 2;
    const double unten = m.LUnten / 2 - m.b / 2 + m.Ly / 2;
    if (m.LangX() && m.LangY()) return std::max({links * oben, links * unten, rechts * unten, rechts * oben});
    if (m.LangX()) return std::max(links, rechts) * (m.LOben / 2 + m.LUnten / 2);
    return (m.LLinks / 2 + m.LRechts / 2) * std::max(oben, unten);
}

double Ecklast(const TLangstuetzeMasse& m, double Vd) {
    const double gesamt = Lasteinzugsflaeche(m);
    if (!(gesamt > 0.0)) return Vd;
    // Each corner counts with the largest area: Vd = 1000, both directions long and 5.5 of 25 m2
    // give 4 * 1000 * 5.5 / 25 = 880.
    return AnzahlEckbereiche(m) * Vd * Eckflaeche(m) / gesamt;
}

int AnkerAnzahlLangstuetzeFundament(double ls, double d, int aAnkeranzahlC) {
    if (!(ls > 0.8 * d)) return 2;
    const double f = aAnkeranzahlC == 3 ? 0.5 : 0.75;
    // With ls = 400 and d = 200, 240 / 150 rounds up to 2, plus 2 is 4; three studs in zone C give
    // 240 / 100, rounded up to 3, plus 3 is 6.
    return CeilToInt(CeilRatio((ls - 0.8 * d) / (d * f))) + (aAnkeranzahlC == 3 ? 3 : 2);
}

TVerlegeart VerlegeartOptimiert(TVerlegeart aVerlegeart) {
    switch (aVerlegeart) {
        case vaStandard:
        case vaGeteiltOptimiert:
            return vaGeteiltOptimiert;
        case vaUnGeteiltOptimiert:
        case vaUnGeteilt:
            return vaUnGeteiltOptimiert;
    }
    return aVerlegeart;
}

}  // namespace pzw
