// What the approval calculators of continuous walls and long columns compute on their own: the
// one-way shear check of a wall side or a shear zone of a long column (resistance without shear
// reinforcement, strut angle, crushing limit, the approval's strut angle), the spacing limits
// and stud counts of their rails, and the share of a long column's load that falls on its corner
// regions. Lengths in mm, forces in kN, stresses in N/mm2; the load areas in m2 with every length
// in m.
#pragma once

#include "parameter/core/domain_enums.h"

namespace pzw {

namespace catalogue {
struct TAnchorEUDB;
}
class TCustomSchienenstrangList;
class TResultEC2_Z90_9_901Item;

// The check values of one wall side or one shear zone.
struct TCalcResultQuerkraft {
    double bw = 0.0;  // width: wall length or zone length (mm)
    double DeltaVed = 0.0;
    double DeltaVedred = 0.0;
    double Faktorvmin = 0.0;
    double Kappa = 0.0;
    double theta = 0.0;      // strut angle (rad)
    double theta_PZW = 0.0;  // strut angle of the approval (rad)
    double Ved = 0.0;
    double Vedred = 0.0;
    double Vmin = 0.0;  // N/mm2
    double Vrdc = 0.0;
    double Vrdcc = 0.0;
    double Vrdmax = 0.0;

    void Initialize() { *this = TCalcResultQuerkraft(); }
};

// Writes the side's values into the result item of its direction, with aKappa as its kappa;
// Vedred only with aMitVedred.
void CopyQuerkraft(const TCalcResultQuerkraft& aSeite, double aKappa, bool aMitVedred,
                   TResultEC2_Z90_9_901Item& aItem);

// Whether the product's shortest stud is longer than the first stud of the first standard string
// (false without such a stud).
bool IsAnkerlaengeZuKlein(const catalogue::TAnchorEUDB& aPZW, const TCustomSchienenstrangList& aStraenge);

// Largest cot theta of the automatic strut angle.
inline constexpr double kCotThetaMax = 3.0;

// Most rail strings a wall side or a shear zone may take. A side that needs more (or whose
// largest string spacing is 0) has no arrangement: rkPZWKeineLeistenanordnung.
inline constexpr int kMaxStraengeQuerkraft = 256;

// The share of a wall's shear force that a strip footing passes through its overhang:
// ue / (A / 2 + ue), A the wall thickness and ue the overhang (mm). 1 when both are 0.
double StreifenfundamentFaktor(double aUeberstand, double aWanddicke);

// Inner lever arm min(0.9 dv, max(dv - c - 30, dv - 2 c)), c the cover of the flexural
// reinforcement.
double QuerkraftHebelarm(double dv, double c);

// vmin = Faktorvmin / gamma_c * sqrt(kappa^3 fck) (N/mm2).
double QuerkraftVmin(double aFaktorvmin, double aGammaC, double aKappa, double afck);

// The inputs of one side's check: Ved is the force the side is checked for (reduced on a strip
// footing).
struct TQuerkraftEingabe {
    double Ved = 0.0;
    double bw = 0.0;
    double dv = 0.0;
    double z = 0.0;
    double fck = 0.0;
    double fcd = 0.0;
    double GammaC = 1.5;
    double Kappa = 1.0;
    double Faktorvmin = 0.0;
    double RhoX = 0.0;  // percent
    TDruckstrebenwinkel Druckstrebenwinkel = dwAuto;
};

// cot theta of the strut angle setting: dwAuto 1.2 / (1 - Vrdcc / Ved), at most kCotThetaMax
// and at least 1; dw1_2 1.2; otherwise 1. Where the formula divides by zero (Vrdcc = Ved) the
// cap is taken, the limit from below; without a load (Ved <= 0) 1.
double CotTheta(TDruckstrebenwinkel aDruckstrebenwinkel, double aVrdcc, double aVed);

// cot theta_PZW of the approval for the strut angle theta (rad): the cot of
// (0.8 + 0.1 dv / 200) t - (2.3 - 1.15 dv / 200) degrees, t = theta in degrees, at least 1.2
// and at most 4.
double CotThetaPZW(double aTheta, double dv);

// arccot for a positive cot; pi / 2 for 0.
double ArcCot(double aCot);

// Fills the side's resistances and angles: Kappa, Faktorvmin, Vmin, bw, Vrdc =
// max(0.15 / gamma_c kappa (fck rhoX)^(1/3), vmin) dv bw / 1000, Vrdcc = 0.24 fck^(1/3) bw z / 1000,
// theta, theta_PZW and Vrdmax = fcd 0.75 bw z / 1000 / (cot + tan). The forces are left alone.
void BerechneQuerkraft(const TQuerkraftEingabe& aEingabe, TCalcResultQuerkraft& aSeite);

// Largest stud spacing along the rails of a wall side (mm) by the load level Ved / VRd,max, the
// slab thickness h and fck.
double GetSlmaxWand(double aVed, double aVrdmax, double h, double afck);

// Studs per rail: the first i with (i - 0.5) sl >= L, at least 2. A spacing of 0 or less gives 2.
int CalcAnkerProSchiene(double sl, double L);

// Required stud diameter (mm) of n rails at the spacing sl carrying Ved (kN):
// sqrt(4 / pi sl / n 1000 Ved / (z fyk / gamma_s) / cot theta_PZW).
double CalcErfDurchmesserQuerkraft(double sl, int n, double aVed, double z, double afyk, double aGammaS,
                                   double aThetaPZW);

// Whether a stud of diameter da (mm) is too thick for a slab h (mm) thick: da > 4 sqrt(h / 10).
bool IsDurchmesserZuGross(double da, double h);

// The steel resistance of n rails at the spacing sl with stud area Apzw (mm2): As_PZW = n Apzw / sl,
// Vrdsy = fyk As_PZW / 1000 cot theta_PZW z / gamma_s and its fatigue counterpart with 70 N/mm2.
struct TQuerkraftStahl {
    double AsPZW = 0.0;
    double Vrdsy = 0.0;
    double DeltaVrdsy = 0.0;
};
TQuerkraftStahl BerechneQuerkraftStahl(int n, double aApzw, double sl, double afyk, double aThetaPZW,
                                       double z, double aGammaS);

// ---- long columns: load areas and the corner share ----

// Side lengths a (along x) and b, influence lengths Lx and Ly and the spans to the left, right,
// above and below the column, all in m.
struct TLangstuetzeMasse {
    double a = 0.0;
    double b = 0.0;
    double Lx = 0.0;
    double Ly = 0.0;
    double LLinks = 0.0;
    double LRechts = 0.0;
    double LOben = 0.0;
    double LUnten = 0.0;

    bool LangX() const { return a > Lx; }
    bool LangY() const { return b > Ly; }
};

// (LLinks / 2 + LRechts / 2) (LOben / 2 + LUnten / 2).
double Lasteinzugsflaeche(const TLangstuetzeMasse& m);
// The larger zone area of the top and bottom sides; 0 when a is not long.
double QuerkraftflaecheX(const TLangstuetzeMasse& m);
// The larger zone area of the left and right sides; 0 when b is not long.
double QuerkraftflaecheY(const TLangstuetzeMasse& m);
// 4 with both directions long, 2 with one, 1 with none.
int AnzahlEckbereiche(const TLangstuetzeMasse& m);
// The largest corner area.
double Eckflaeche(const TLangstuetzeMasse& m);
// The corner load Vc = AnzahlEckbereiche Vd Eckflaeche / Lasteinzugsflaeche (Vd without a load
// area).
double Ecklast(const TLangstuetzeMasse& m, double Vd);

// Studs per rail of a long column's corners on a foundation plate: Ceil((ls - 0.8 d) / (d f)) + c
// with f = 0.5 and c = 3 for three studs in zone C, f = 0.75 and c = 2 otherwise, when
// ls > 0.8 d; else 2, also with three studs in zone C.
int AnkerAnzahlLangstuetzeFundament(double ls, double d, int aAnkeranzahlC);

// The placing type of the approval layouts that only know optimised rails: vaStandard and
// vaGeteiltOptimiert become vaGeteiltOptimiert, the undivided types vaUnGeteiltOptimiert.
TVerlegeart VerlegeartOptimiert(TVerlegeart aVerlegeart);

}  // namespace pzw
