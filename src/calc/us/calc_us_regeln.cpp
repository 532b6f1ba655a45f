/*
 * Closed formulas that turn plain numbers into shear stresses, line values and spacing limits for
 * two design codes. Nothing is stored between calls, so the order matters only where one result is
 * another's argument, as with the ACI wall value that GetVnMaxWallACI builds on. The CSA stresses
 * share a capped root and a size factor. Divisors such as b0 and aBetaC are used unchecked, so
 * callers must pass them non-zero.
 */
#include "calc/us/calc_us_regeln.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/beton.h"

namespace pzw {

namespace {

constexpr double kInchMM = 25.4;

// sqrt(f'c) as the CSA expressions take it, at most 8 MPa.
double CappedWurzelFcCSA(double aWurzelFc) {
    // The cap takes hold above f'c = 64 N/mm^2, whose root is 8.
    return std::min(aWurzelFc, 8.0);
}

}  // namespace

// ---- both codes ----

double GetVcWithStudrailsUS(double aStudFactor, double aLambda, double aWurzelFc, bool aSeismic) {
    const double v = aStudFactor * aLambda * aWurzelFc;
    return aSeismic ? v / 2.0 : v;
}

double GetVsMinSeismicUS(double aWurzelFc) {
    return aWurzelFc * 3.5 / 12.0;
}

double GetMaxErsterAnkerUS(double aFactor, double d, bool aRund) {
    // The round-column deduction is 6.35 mm: factor 0.5 and d = 200 give 93.65 instead of 100.
    return aFactor * d - (aRund ? kInchMM / 4.0 : 0.0);
}

double GetMaxAnkerabstandUS(bool aWandDurchgehend, double aPhiC, double aStressFactor, double aLambda,
                            double aWurzelFc, double aV_u, double d) {
    if (aWandDurchgehend) return 0.5 * d;
    // Equality still earns the wider spacing; with d = 200 the choice is 150 or 100 mm.
    return aPhiC * aStressFactor * aLambda * aWurzelFc >= aV_u ? 0.75 * d : 0.5 * d;
}

// ---- ACI 318-11 ----

double GetVcBetaACI(double aBetaC, double aLambda, double aWurzelFc) {
    // At aBetaC = 2 this equals GetVcLimitACI, (1 + 1) / 6 = 1/3, so only more elongated supports
    // fall below that limit.
    return (2.0 / aBetaC + 1.0) * aLambda * aWurzelFc / 6.0;
}

double GetVcAlphaACI(double aAlphaS, double d, double b0, double aLambda, double aWurzelFc) {
    // Drops below the 1/3 of GetVcLimitACI once b0 exceeds aAlphaS d / 2.
    return (aAlphaS * d / b0 + 2.0) * aLambda * aWurzelFc / 12.0;
}

double GetVcLimitACI(double aLambda, double aWurzelFc) {
    return aLambda * aWurzelFc / 3.0;
}

double GetVcPrestressedACI(double aAlphaS, double d, double b0, double aFpc, double aLambda, double aWurzelFc,
                           double aBetaPMax, double aWurzelFcMax) {
    const double betaP = std::min((aAlphaS * d / b0 + 1.5) / 12.0, aBetaPMax);
    return 0.3 * aFpc + std::min(aWurzelFc, aWurzelFcMax) * aLambda * betaP;
}

double GetVnMaxACI(double aLambda, double aWurzelFc) {
    return aLambda * 2.0 / 3.0 * aWurzelFc;
}

double GetVcWallACI(double d, double aLambda, double aWurzelFc, double aWurzelFcMax) {
    return d * aLambda * std::min(aWurzelFc, aWurzelFcMax) / 6.0;
}

double GetVnMaxWallACI(double aVcWall, double aWurzelFc, double d) {
    // aVcWall is already a line value, so only the second term is multiplied by d, and its root is
    // not capped here.
    return aVcWall + 2.0 / 3.0 * aWurzelFc * d;
}

double GetVcOuterACI(double aLambda, double aWurzelFc) {
    return aLambda * aWurzelFc / 6.0;
}

// ---- CSA A23.3-04 ----

double GetSizeFactorCSA(double d) {
    // No jump at the threshold, since 1300 / 1300 = 1; d = 500 gives about 0.87.
    return d > 300.0 ? 1300.0 / (1000.0 + d) : 1.0;
}

double GetVcBetaCSA(double aBetaC, double aLambda, double aWurzelFc, double d) {
    return (1.0 + 2.0 / aBetaC) * 0.19 * aLambda * CappedWurzelFcCSA(aWurzelFc) * GetSizeFactorCSA(d);
}

double GetVcAlphaCSA(double aAlphaS, double d, double b0, double aLambda, double aWurzelFc) {
    // Meets the 0.38 of GetVcLimitCSA when aAlphaS d / b0 = 1.9.
    return (aAlphaS * d / (10.0 * b0) + 0.19) * aLambda * CappedWurzelFcCSA(aWurzelFc) * GetSizeFactorCSA(d);
}

double GetVcLimitCSA(double aLambda, double aWurzelFc, double d) {
    return 0.38 * aLambda * CappedWurzelFcCSA(aWurzelFc) * GetSizeFactorCSA(d);
}

double GetVcPrestressedCSA(double aAlphaS, double d, double b0, double aFpc, double aPhiC, double aLambda,
                           double aWurzelFc) {
    // The 0.33 cap is reached at aAlphaS d / b0 = 1.8, as 3.3 / 10 = 0.33.
    const double betaP = std::min((aAlphaS * d / b0 + 1.5) / 10.0, 0.33);
    return std::sqrt(1.0 + 0.9 * aFpc / (aPhiC * 0.33 * aLambda * aWurzelFc)) *
           std::min(std::sqrt(35.0), aWurzelFc) * betaP * aLambda;
}

double GetVnMaxCSA(double aLambda, double aWurzelFc) {
    return 0.75 * aLambda * aWurzelFc;
}

double GetVcWallCSA(double d, double h, double aLambda, double aWurzelFc) {
    const double dv = CsaShearDepth(d, h);
    return dv * aLambda * CsaShearBeta(h, dv) * CappedWurzelFcCSA(aWurzelFc);
}

double GetVnMaxWallCSA(double d, double h, double aWurzelFc) {
    // Squaring the uncapped root gives back f'c.
    return 0.25 * aWurzelFc * aWurzelFc * CsaShearDepth(d, h);
}

double GetVcOuterCSA(double aLambda, double aWurzelFc) {
    return 0.19 * aLambda * aWurzelFc;
}

double GetMaxWallSpacingCSA(double aSMax, double aV_f, double d, double h, double aLambda, double aPhiC,
                            double aWurzelFc) {
    const double dv = CsaShearDepth(d, h);
    // At f'c = 36, lambda 1, phi_c 0.65 and dv = 180 the threshold is 526.5 N/mm; above it the
    // spacing is at most 0.35 * 180 = 63 mm.
    if (!(aV_f > 0.125 * aLambda * aPhiC * aWurzelFc * aWurzelFc * dv)) return aSMax;
    return std::min({aSMax, 0.35 * dv, 300.0});
}

}  // namespace pzw
