/*
 * Turns depth, material and load values into coefficients, spacings and resistances by closed
 * formulas. The functions keep no state, so they can be called in any order.
 */
#include "calc/eu/calc_ec2_regeln.h"

#include <algorithm>
#include <cmath>

#include "parameter/model/elementdecke.h"

namespace pzw {

double GetEtaEC2(double aNutzhoehe) {
    const double d = aNutzhoehe;
    // Both limits meet the line between them without a jump; d = 500 mm gives 1.3.
    if (d <= 200) return 1.0;
    if (d >= 800) return 1.6;
    return 0.8 + 0.001 * d;
}

double GetCRkcEC2(TStuetzentyp aTyp, double u0, double d) {
    const double ratio = u0 / d;
    if (ratio >= 4 || (aTyp != stEckig && aTyp != stRund && aTyp != stOval)) return 0.18;
    // At a ratio of 4 this still gives 0.18; a ratio of 2 gives 0.144, which is raised to 0.15.
    return std::max(0.15, 0.18 * (0.1 * ratio + 0.6));
}

double GetBetaRedEC2(double lw, double d, double beta, bool aEcke, bool aRand) {
    // The corner flag wins when both flags are set.
    const double k = aEcke ? 15 : aRand ? 20 : 40;
    return std::max(beta / (beta * lw / (k * d) + 1.2), 1.1);
}

double GetCRdcOutEC2(bool aGewaehlt, TRundschnittCrkcType aCRkc, double aGammaC) {
    if (aGewaehlt) {
        if (aCRkc == crk18div1_5) return 0.12;
        if (aCRkc == crk18div1_4) return 0.12857142857142856;
    }
    // Also reached when a choice is switched on but is neither of the two values above.
    return 0.15 / aGammaC;
}

double GetCRdcOutEC2(const TEinstellung& aEinstellung, double aGammaC) {
    return GetCRdcOutEC2(aEinstellung.FIsAeussererRundschnittCRkc, aEinstellung.FAeussererRundschnittCRkc,
                         aGammaC);
}

double ResistanceEC2(double aCRdc, double aKappa, double aRho, double aFck) {
    return aCRdc * aKappa * std::cbrt(100 * aRho * aFck);
}

double GetAqminEC2(double fck, double da) {
    if (fck <= 25) return (1.27 * da - 0.4) * 10;
    if (fck <= 30) return (da + 1) * 10;
    if (fck < 50) return (0.94 * da - 0.2) * 10;
    return (0.86 * da - 0.4) * 10;
}

bool IsFundamentueberstandGrossEC2(double aUeberstand, double aNutzhoehe) {
    return aUeberstand / aNutzhoehe > 2;
}

double CalcMaxAbstandEC2(double aVRdmax, double aVEd, double h, double aRhoX, double aRhoY, double fck) {
    const double ratio = aRhoY / aRhoX;
    const bool hochfest = fck >= 50;
    // Must come first: a thin slab with enough cross reinforcement gets 1.5 h whatever its load,
    // so h = 300 gives 450 mm.
    if (h < 400 && ratio >= 0.5) return 1.5 * h;
    if (ratio < 0.2) return 0.0;
    if (aVEd > 0.3 * aVRdmax) return std::min(h, hochfest ? 400.0 : 600.0);
    return std::min(h, hochfest ? 600.0 : 800.0);
}

}  // namespace pzw
