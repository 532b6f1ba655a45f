// The shear proof chapter of walls, strip footings and the shear-force zones of long columns under
// the approval variant of Eurocode 2: minimum shear strength, resistance without reinforcement,
// strut, stud rails, fatigue, required length on foundations and the additional longitudinal
// reinforcement, as formula rows of the proof tables.
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "platform/language_texts.h"
#include "reports/report_eu.h"
#include "reports/report_eu_formula.h"
#include "reports/report_eu_text.h"

namespace pzw {

namespace {

using formula::Fulfilled;
using formula::kDot;
using formula::kFailed;
using formula::kOk;
using formula::kOver;
using formula::kTheta;
using formula::N;
using formula::RatioText;
using formula::Sub;
using formula::Sup;
using formula::TFormulaRows;
using formula::U;

// The verdicts of the check of V_Ed against V_Rd,c (every other check has kOk and kFailed).
constexpr int kConcreteOk = 20000250;
constexpr int kConcreteFailed = 20000251;

// V is not a hex digit, so the escape ends before it. A letter from A to F in that place would be
// read as part of the escape and would need a separate literal.
const std::string kDeltaV = "\xCE\x94V";

// Selects which sides are proved and which shear is checked: OneSided takes the right item alone,
// TwoSided demands both items, and StripFooting takes the left item if there is one and switches
// the checks to FVedred.
enum class TWallKind { OneSided, TwoSided, StripFooting };

// The values of the position and its result that the blocks print.
struct TShearValues {
    double GammaC = 0;
    double Fck = 0;
    double Fcd = 0;
    double D = 0;          // effective depth minus embedding depth, mm
    double Nutzhoehe = 0;  // mm
    // Filled from a percentage: an FRhoX of 0.5 becomes 0.005 here, and the printed V_Rd,c formula
    // multiplies it by 100 again.
    double Rho = 0;        // ratio
    double AnchorDiameter = 0;
    double Z = 0;
    // Taken from the result's FSigmasd, not from a material of the position, so the printed f_yd
    // is the stress the result holds.
    double Fyd = 0;
    double LengthB = 0;   // m
    double WidthA = 0;    // mm
    double Overhang = 0;  // footing beyond each wall face (strip footings), mm
    TBauteilposition Member = btMassivDecke;
    // Line loads in kN/m, one for each side. They feed the l_s and soil pressure rows, while the
    // checks of V_Ed take forces in kN from the result items.
    double VdRight = 0;
    double VdLeft = 0;
    double SoilRight = 0;
    double SoilLeft = 0;
};

// Gathers the printed inputs once, so that the blocks need no casts. Concrete, bars and load of
// another type leave their fields at the defaults. FBeton and FStuetze themselves must be set,
// because the member position and the dimensions are read from them without a test.
TShearValues ReadValues(const TPZWPosition& aPosition, const TCustomResultEU& aResult) {
    TShearValues v;
    const auto* beton = dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
    if (beton) {
        v.GammaC = beton->GammaMc();
        v.Fck = beton->fck();
        v.Fcd = beton->fcd(aPosition.FBemessungsvorschrift);
        v.Nutzhoehe = beton->Nutzhoehe(lu_mm);
        // The d of the V_Rd,c rows, for example 200 - 20 = 180 mm. BlockLs adds the full Nutzhoehe
        // instead, which is why both depths are kept.
        v.D = v.Nutzhoehe - beton->FEinbindetiefe.GetValueIn(lu_mm);
        v.Overhang = beton->FFundamentueberstand_x.GetValueIn(lu_mm);
    }
    // Read through the base pointer and outside the cast, so the member is known for every
    // concrete type; it decides whether WallLong prints l_s.
    v.Member = aPosition.FBeton->FBauteilposition;
    if (const auto* bars = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get()))
        v.Rho = bars->FRhoX * 0.01;
    if (const auto* load = dynamic_cast<const TLoadEC2*>(aPosition.FLoad.get())) {
        v.VdRight = load->Fvd_r;
        v.VdLeft = load->Fvd_l;
        v.SoilRight = load->FBodenpressung_r;
        v.SoilLeft = load->FBodenpressung_l;
    }
    v.LengthB = aPosition.FStuetze->FB.GetValueIn(lu_m);
    v.WidthA = aPosition.FStuetze->FA.GetValueIn(lu_mm);
    v.AnchorDiameter = aResult.FAnkerdurchmesser.GetValueIn(lu_mm);
    v.Z = aResult.Fz;
    v.Fyd = aResult.FSigmasd;
    return v;
}

// An angle the calculation holds in radians, printed in degrees.
std::string Degrees(double aRadians) {
    return N(aRadians * 180.0 / std::numbers::pi, "%.2f") + "\xC2\xB0";
}

// Additional longitudinal reinforcement per metre: 0.5 v_Ed cot(theta) / f_yd in mm²/m.
double AdditionalReinforcement(const TResultEC2_Z90_9_901Item& aItem, const TShearValues& aValues) {
    // The 500 is 0.5 times 1000 N per kN. With V_Ed = 200 kN on 1 m, an angle of 45 degrees and
    // 435 N/mm² this gives 200 * 500 / 435 = 229.89 mm²/m. The full FVed enters, on strip footings
    // too.
    return aItem.FVed / aValues.LengthB * 500.0 / std::tan(aItem.FThetaPZW) / aValues.Fyd;
}

// Each block prints a symbolic row with Row and then the inserted numbers and the value with Cont.
// The resistances, v_min and l_s are printed as the result stores them, not recomputed, so editing
// a formula text here does not move the number below it; text and calculation must be kept in step
// by hand.
class TShearWriter : public TFormulaRows {
  public:
    TShearWriter(TReportEU& aReport, const TShearValues& aValues) : TFormulaRows(aReport), fV(aValues) {}

    const TShearValues& Values() const { return fV; }

    // A check in two rows (long) or one row (short); answers whether it is fulfilled.
    bool Check(bool aLong, const std::string& aSymbolA, const std::string& aSymbolB, double aA, double aB,
               int aOkId, int aFailedId) {
        // Verdict and return value rest on the same unrounded quotient, so they agree even where
        // the two printed forces look equal after rounding. Example: 150 kN over 200 kN gives
        // 0.75. aB must not be zero.
        const double ratio = aA / aB;
        const std::string symbol = E(aSymbolA + kOver + aSymbolB);
        const std::string values = U(aA, "%.2f", "kN") + kOver + U(aB, "%.2f", "kN");
        const std::string status = Status(Fulfilled(ratio) ? aOkId : aFailedId);
        if (aLong) {
            Row(symbol, values);
            Cont(RatioText(ratio), status);
        } else {
            Row(symbol, values + " = " + RatioText(ratio), status);
        }
        return Fulfilled(ratio);
    }
    // The check of V_Ed against V_Rd,c with the note after it when fulfilled.
    bool ConcreteCheck(bool aLong, const std::string& aSymbolA, double aVed, double aVrdc) {
        // After a fulfilled check a text table is open instead of the result table. A caller that
        // goes on with formula rows has to start a new table first; after a failed check the
        // result table is still the current one.
        const bool ok = Check(aLong, aSymbolA, S("V", "Rd,c"), aVed, aVrdc, kConcreteOk, kConcreteFailed);
        if (ok) {
            Report().AddSpacerM2();
            Report().OpenTextTable();
            Report().AddRow({GetRes(20000307)}, 0);
        }
        return ok;
    }

    // Example of the printed formula: gamma_c 1.5, kappa 2, f_ck 25 and a factor of 0.0525 give
    // 0.0525 / 1.5 * sqrt(8 * 25) = 0.49 N/mm².
    void BlockVmin(const TResultEC2_Z90_9_901Item& aItem) {
        const std::string factor = N(aItem.FFaktorvmin, "%.4f");
        Row(S("v", "min"), "1" + kOver + "\xCE\xB3" + Sub("c") + kDot + "\xE2\x88\x9A(\xCE\xBA" + Sup("3") +
                               kDot + "f" + Sub("ck") + ") " + kDot + factor);
        Cont("1" + kOver + N(fV.GammaC, "%.2f") + kDot + "\xE2\x88\x9A(" + N(aItem.FKappa, "%.2f") +
             Sup("3") + kDot + U(fV.Fck, "%.2f", "N/mm\xC2\xB2") + ")" + kDot + factor);
        Cont(U(aItem.FVmin, "%.2f", "N/mm\xC2\xB2"));
    }

    // aZone: the form of the shear-force zones (rho without subscript, 0.15 and gamma_c apart).
    void BlockVrdc(const TResultEC2_Z90_9_901Item& aItem, bool aZone) {
        const std::string rhoSub = aZone ? std::string() : Sub("x");
        Row(S("V", "Rd,c"), "max[" + N(0.15, "%.2f") + kOver + "\xCE\xB3" + Sub("c") + kDot + "\xCE\xBA" +
                                kDot + "(100" + kDot + "\xCF\x81" + rhoSub + kDot + "f" + Sub("ck") + ")" +
                                Sup("\xE2\x85\x93") + "; " + " v" + Sub("min") + "]" + kDot + "b" + Sub("w") +
                                kDot + "d");
        // Both forms have the same value and differ only in print: with gamma_c 1.5 the zones show
        // "0.15 / 1.500" and the walls show "0.100".
        const std::string factor =
            aZone ? N(0.15, "%.2f") + " / " + N(fV.GammaC, "%.3f") : N(0.15 / fV.GammaC, "%.3f");
        // The bracket is a stress in N/mm² and b_w and d are in mm, so the product is in N while
        // the result row shows kN. Example: 0.1 * 2 * (100 * 0.005 * 25)^(1/3) = 0.46 lies below a
        // v_min of 0.49, so v_min governs; 0.49 * 1000 * 200 = 98000 N = 98 kN.
        Cont("max[" + factor + kDot + N(aItem.FKappa, "%.2f") + kDot + "(100" + kDot + N(fV.Rho, "%.4f") +
             kDot + U(fV.Fck, "%.2f", "N/mm\xC2\xB2") + ")" + Sup("\xE2\x85\x93") + "; " +
             U(aItem.FVmin, "%.2f", "N/mm\xC2\xB2") + "]" + kDot + N(aItem.Fbw, "%.0f") + kDot +
             N(fV.D, "%.0f"));
        Cont(U(aItem.FVrdc, "%.2f", "kN"));
    }

    // aSide: "", "r" or "l"; aStripTail: the single-piece tail of strip footings.
    void BlockVrdmax(const TResultEC2_Z90_9_901Item& aItem, const std::string& aSubscript,
                     const std::string& aSide, bool aStripTail) {
        const std::string angle = S(kTheta, aSide);
        // The strip form leaves theta without a side mark in the symbols; the row of numbers still
        // takes the angle of the item passed in.
        const std::string tail = aStripTail ? kOver + "(cot(" + kTheta + ") + tan(" + kTheta + "))"
                                            : kOver + "(cot(" + angle + ") + tan(" + angle + "))";
        Row(S("V", aSubscript),
            S("b", "w") + " \xCE\x87 z " + kDot + N(0.75, "%.2f") + kDot + S("f", "cd") + tail);
        // The strut uses FTheta, whereas the studs and the longitudinal reinforcement use
        // FThetaPZW; the two must not be exchanged. At 45 degrees cot + tan = 2, so 1000 * 160 *
        // 0.75 * 14.17 / 2 = 850200 N, about 850 kN.
        const std::string theta = Degrees(aItem.FTheta);
        Cont(N(aItem.Fbw, "%.0f") + kDot + N(fV.Z, "%.0f") + kDot + N(0.75, "%.2f") + kDot +
             N(fV.Fcd, "%.2f") + kOver + "(cot(" + theta + ") + tan(" + theta + "))");
        Cont(U(aItem.FVrdmax, "%.2f", "kN"));
    }

    // Stud area times the number of studs that cross the inclined crack: b_w / s_Q in a row and z
    // cot(theta) / s_L rows. Example: 10 mm studs at 200 by 100 mm, b_w 1000, z 160, 45 degrees
    // and 435 N/mm² give 78.54 * 5 * 1.6 * 435 = 273300 N, about 273 kN.
    void BlockVrdsy(const TResultEC2_Z90_9_901Item& aItem, const std::string& aSubscript) {
        const std::string start = "\xCF\x80" + kOver + "4  \xCE\x87 ";
        Row(S("V", aSubscript), start + S("d", "A") + Sup("2") + kDot + S("b", "w") + kOver + "(" +
                                    S("s", "Q") + kDot + S("s", "L") + ")" + " \xCE\x87 cot(" +
                                    S(kTheta, "PZW") + ")" + " \xCE\x87 z " + kDot + S("f", "yd"));
        Cont(start + N(fV.AnchorDiameter, "%.0f") + Sup("2") + kDot + N(aItem.Fbw, "%.2f") + kOver + "(" +
             N(aItem.Fsq, "%.2f") + kDot + N(aItem.Fsl, "%.2f") + ")" + " \xCE\x87 cot(" +
             Degrees(aItem.FThetaPZW) + ")" + kDot + N(fV.Z, "%.2f") + kDot + N(fV.Fyd, "%.2f"));
        Cont(U(aItem.FVrdsy, "%.2f", "kN"));
    }

    // aMark: "", ",r" or ",l"; aLeft: the loads of the left side.
    void BlockLs(const TResultEC2_Z90_9_901Item& aItem, const std::string& aMark, bool aLeft, bool aStrip) {
        // The loads come from the position, not from the item. The quotient is in metres and the
        // term after it in mm, with the result in mm: (300 - 100) / 400 = 0.5 m, so a depth of 200
        // mm gives 700 mm, and a strip footing under a 240 mm wall gives 500 - 120 = 380 mm.
        const double v = aLeft ? fV.VdLeft : fV.VdRight;
        const double sigma = aLeft ? fV.SoilLeft : fV.SoilRight;
        const std::string head =
            "(" + S("v", "Ed" + aMark) + " - " + S("v", "Rd,c") + ")" + kOver + S("\xCF\x83", "0d" + aMark);
        Row(S("l", "s, erf" + aMark), head + (aStrip ? " - b" + kOver + "2" : " + d"));
        // V_Rd,c holds for the whole wall length B; the line load v_Ed and v_Rd,c = V_Rd,c / B are
        // per metre, as the calculation takes them.
        const double perMetre = fV.LengthB > 0 ? aItem.FVrdc / fV.LengthB : 0.0;
        const std::string values = "(" + U(v, "%.2f", "kN/m") + " - " + U(perMetre, "%.2f", "kN/m") + ")" +
                                   kOver + U(sigma, "%.2f", "kN/m\xC2\xB2");
        Cont(values + (aStrip ? " - " + U(fV.WidthA, "%.2f", "mm") + kOver + "2"
                              : " + " + U(fV.Nutzhoehe, "%.2f", "mm")));
        Cont(U(aItem.Fls, "%.2f", "mm"));
    }

    // The width of a strip footing, B = b + 2 a_lambda (mm).
    double FootingWidth() const { return fV.WidthA + 2 * fV.Overhang; }
    // Example: a wall of 240 mm with 300 mm beyond each face gives 240 + 2 * 300 = 840 mm.
    void BlockFootingWidth(bool aLong) {
        const std::string formula = "b + 2" + kDot + S("a", "\xCE\xBB");
        if (!aLong) {
            Row(S("B"), formula + " = " + U(FootingWidth(), "%.0f", "mm"));
            return;
        }
        Row(S("B"), formula);
        Cont(N(fV.WidthA, "%.0f") + " + 2" + kDot + N(fV.Overhang, "%.0f"));
        Cont(U(FootingWidth(), "%.0f", "mm"));
    }

    // The soil pressure under the footing: each side's line load is half the footing's (the loads
    // page keeps half of the typed load on each side), so sigma_0d = 2 v_Ed / B, the pressure the
    // calculation takes for l_s; and the share of the shear beyond the wall face that the checks
    // take, V_Ed,red = V_Ed a_lambda / (b / 2 + a_lambda), which is sigma_0d a_lambda per metre.
    void BlockStripShare(const TResultEC2_Z90_9_901Item& aItem, const std::string& aMark, bool aLeft,
                         bool aLong) {
        // Example with 150 kN/m per side, b = 240 mm and a_lambda = 300 mm: B is 0.84 m and
        // sigma_0d = 300 / 0.84 = 357.14 kN/m². On one metre V_Ed,red = 150 * 300 / (120 + 300) =
        // 107.14 kN, which equals 357.14 * 0.3.
        const double v = aLeft ? fV.VdLeft : fV.VdRight;
        const double width = FootingWidth();
        // The width is in mm and the load per metre, hence the division by 1000. A width of zero
        // prints a pressure of 0 instead of dividing by it.
        const double sigma = width > 0 ? 2 * v / (width / 1000) : 0.0;
        const std::string a = S("a", "\xCE\xBB");
        const std::string sigmaSymbol = S("\xCF\x83", "0d" + aMark);
        const std::string sigmaFormula = "2" + kDot + S("v", "Ed" + aMark) + kOver + "B";
        const std::string shareFormula =
            S("V", "Ed" + aMark) + kDot + a + kOver + "(b" + kOver + "2 + " + a + ")";
        if (!aLong) {
            Row(sigmaSymbol, sigmaFormula + " = " + U(sigma, "%.2f", "kN/m\xC2\xB2"));
            Row(S("V", "Ed,red" + aMark), shareFormula + " = " + U(aItem.FVedred, "%.2f", "kN"));
            return;
        }
        Row(sigmaSymbol, sigmaFormula);
        Cont("2" + kDot + U(v, "%.2f", "kN/m") + kOver + U(width / 1000, "%.3f", "m"));
        Cont(U(sigma, "%.2f", "kN/m\xC2\xB2"));
        NewTable();
        Row(S("V", "Ed,red" + aMark), shareFormula);
        Cont(U(aItem.FVed, "%.2f", "kN") + kDot + N(fV.Overhang, "%.0f") + kOver + "(" +
             N(fV.WidthA / 2, "%.0f") + " + " + N(fV.Overhang, "%.0f") + ")");
        Cont(U(aItem.FVedred, "%.2f", "kN"));
    }

    // Prints the full V_Ed per metre of wall length, not the reduced shear of a strip footing, in
    // line with AdditionalReinforcement, which supplies the last row. The factor 1000 from kN to N
    // appears only there and not in the printed numbers.
    void BlockAs(const TResultEC2_Z90_9_901Item& aItem, const std::string& aSubscript) {
        Row(S("a", aSubscript), N(0.5, "%.1f") + kDot + S("v", "Ed") + " \xCE\x87 cot(" + S(kTheta, "PZW") +
                                    ")" + kOver + S("f", "yd"));
        Cont(N(0.5, "%.1f") + kDot + N(aItem.FVed / fV.LengthB, "%.2f") + " \xCE\x87 cot(" +
             Degrees(aItem.FThetaPZW) + ")" + kOver + N(fV.Fyd, "%.2f"));
        Cont(U(AdditionalReinforcement(aItem, fV), "%.2f", "mm\xC2\xB2/m"));
    }

    // The short a_s line: the text of aId with the values as texts.
    void ShortAs(int aId, const std::vector<const TResultEC2_Z90_9_901Item*>& aItems) {
        // The values go to the text in the order of aItems, so the id and the number of items
        // belong together: WallShort passes two items with 20000327 and one with 20000325 or
        // 20000326.
        std::vector<TTextArgument> values;
        for (const TResultEC2_Z90_9_901Item* item : aItems)
            values.emplace_back(U(AdditionalReinforcement(*item, fV), "%.2f", "mm\xC2\xB2/m"));
        Report().OpenTextTable();
        Report().AddRow({Report().SymbolText(FormatTextArgs(GetRes(aId), values))}, 0);
    }

    // The strut check of the shear-force zones against 0.3 V_Rd,max; answers whether it holds.
    bool StrutCheck(bool aLong, const TResultEC2_Z90_9_901Item& aItem) {
        // Only 30 percent of V_Rd,max may be used in the zones, while the wall variants compare
        // with the full value. Example: 150 / (0.3 * 850) = 150 / 255 = 0.59. The factor appears
        // in the printed numbers but not in the symbol.
        const double q = aItem.FVed / (0.3 * aItem.FVrdmax);
        const std::string symbol = E(S("V", "Ed") + kOver + S("V", "Rd"));
        const std::string values = U(aItem.FVed, "%.2f", "kN") + kOver + "(" + N(0.3, "%.2f") + " * " +
                                   U(aItem.FVrdmax, "%.2f", "kN") + ")";
        const std::string status = Status(Fulfilled(q) ? kOk : kFailed);
        if (aLong) {
            Row(symbol, values);
            Cont(RatioText(q), status);
        } else {
            Row(symbol, values + " = " + RatioText(q), status);
        }
        return Fulfilled(q);
    }

    // The fatigue row of the studs (short form of the shear-force zones).
    void FatigueRow(double aRatio, double aEta) {
        // 0.07 kN/mm² stands for the stress range in the printed formula and 1.15 for gamma_s.
        // With an eta of 1.25 the limit is 0.07 / 1.4375 = 0.0487 kN/mm². aEta must not be zero.
        const double limit = 0.07 / (1.15 * aEta);
        // A ratio exactly at the limit still passes, which matches the sign chosen for the row.
        const bool above = aRatio > limit;
        const std::string sign = above ? " > " : " \xE2\x89\xA4 ";
        const std::string limitText =
            "\xCE\x94\xCF\x83 " + Sub("Rsk") + kOver + "(\xCE\xB3" + Sub("s") + kDot + "\xCE\xB7)";
        Row(E(S(kDeltaV, "Ed") + kOver + S(kDeltaV, "Rd,sy")),
            U(aRatio, "%0.4f", "kN/mm\xC2\xB2") + sign + limitText + sign +
                U(limit, "%0.4f", "kN/mm\xC2\xB2"),
            Status(above ? kFailed : kOk));
    }

  private:
    // Held by value because the callers pass the temporary that ReadValues returns; a reference
    // member would dangle after the constructor call.
    TShearValues fV;
};

}  // namespace

// ---- entry ----

void TReportEU::AddShearProofChapter() {
    // The type of the result picks the branch. A wall result gets the chapter whatever its
    // verdict, while a column gets it only when its shear-force zones were designed and the result
    // requires rails. In other cases nothing is printed, not even the heading.
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    // Called inside the branches rather than up front, so that a position without a shear proof
    // leaves no lone heading.
    auto heading = [&] {
        AddSpacerM1();
        AddHeading1(Res(20000294) + " (" + Res(20000311) + ")", true);
    };
    const bool isLong = IsLong();
    // A null result makes this cast and the one for columns yield null, so the chapter is skipped
    // without a separate test.
    if (dynamic_cast<const TResultEC2_Z90_9_901Wand*>(result)) {
        heading();
        // Asked before the wall type, because a strip footing can lie under either type of wall.
        // WallSides then decides from the left item whether one or two sides are proved.
        if (position.FBeton->FBauteilposition == btStreifenFundament)
            isLong ? AddShearProofStripFootingLong() : AddShearProofStripFootingShort();
        else if (position.FStuetze->FTyp == stWandEinseitig)
            isLong ? AddShearProofWallOneSidedLong() : AddShearProofWallOneSidedShort();
        else
            isLong ? AddShearProofWallTwoSidedLong() : AddShearProofWallTwoSidedShort();
        // A wall has no punching proof: a failed design is named here, where its verdict stands.
        if (IsFailedResultKind(result->FResultKind)) {
            AddSpacerM2();
            OpenTextTable();
            AddRow({SymbolText(FailedKindText(position, result->FResultKind))}, 0);
        }
        return;
    }
    // The zone flag belongs to this column type, so the cast must succeed before the flag is read;
    // the order of the tests in the condition below ensures that.
    const auto* column = dynamic_cast<const TStuetzeEC2*>(position.FStuetze.get());
    if (dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result) && column &&
        column->FQuerkraftbereicheBemessen && result->FResultKind == rkPZWErforderlich) {
        heading();
        isLong ? AddShearZoneProofsLong() : AddShearZoneProofsShort();
    }
}

// ---- walls and strip footings ----

namespace {

// Non-owning pointers into the result, valid only while it lives. Right is set whenever WallItems
// returns a value; Left may be null except for TwoSided.
struct TWallItems {
    const TCustomResultEU* Result = nullptr;
    const TResultEC2_Z90_9_901Item* Right = nullptr;
    const TResultEC2_Z90_9_901Item* Left = nullptr;
};

// The sides a wall variant prints; none when the result lacks one of them.
std::optional<TWallItems> WallItems(const TCustomResultEU* aResult, TWallKind aKind) {
    const auto* wall = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(aResult);
    if (!wall || !wall->FItems) return std::nullopt;
    TWallItems items{aResult, wall->FItems->GetItemByDirection(qRight),
                     wall->FItems->GetItemByDirection(qLeft)};
    // The right item is needed by every kind, the left one only by TwoSided. A strip footing
    // without a left item is accepted and printed as a single side.
    if (!items.Right || (aKind == TWallKind::TwoSided && !items.Left)) return std::nullopt;
    return items;
}

// One side of a wall as the variants print it: its item, its side mark (",r", ",l" or none) and
// the shear force its checks take (V_Ed,red on a strip footing, as the calculation checks it).
struct TWallSide {
    const TResultEC2_Z90_9_901Item* Item = nullptr;
    std::string Side;  // "r", "l" or ""
    bool Left = false;
    double Ved = 0;
    // Brings its own comma, so a caller simply appends it: "Ed" becomes "Ed,r" with two sides and
    // stays "Ed" with one.
    std::string Mark() const { return Side.empty() ? std::string() : "," + Side; }
};

// The sides a variant proves: the right one, and the left one of a wall continuous on both sides
// (a strip footing under such a wall included).
std::vector<TWallSide> WallSides(const TWallItems& aItems, TWallKind aKind) {
    const bool strip = aKind == TWallKind::StripFooting;
    const auto ved = [strip](const TResultEC2_Z90_9_901Item& aItem) {
        return strip ? aItem.FVedred : aItem.FVed;
    };
    const bool both = aKind == TWallKind::TwoSided || (strip && aItems.Left);
    if (!both) return {{aItems.Right, "", false, ved(*aItems.Right)}};
    // The right side must stay first: WallShort hands sides[0] and sides[1] to the reinforcement
    // text in this order, and its single-side part reads sides[0] along with the right item.
    return {{aItems.Right, "r", false, ved(*aItems.Right)}, {aItems.Left, "l", true, ved(*aItems.Left)}};
}

// Prints in stages. The concrete resistance and its check come for every result; the strut follows
// when there are rails or the verdict is rkPZWNichtMoeglich; required length, rails and
// longitudinal reinforcement follow only with rails. If WallItems finds a needed side missing,
// nothing is printed.
void WallLong(TReportEU& aReport, TWallKind aKind, const TPZWPosition& aPosition,
              const TCustomResultEU* aResult, bool aHasRails) {
    const auto items = WallItems(aResult, aKind);
    if (!items) return;
    TShearWriter w(aReport, ReadValues(aPosition, *items->Result));
    const TResultEC2_Z90_9_901Item& r = *items->Right;
    const bool strip = aKind == TWallKind::StripFooting;
    const std::vector<TWallSide> sides = WallSides(*items, aKind);

    aReport.AddHeading2(GetRes(400340), true);
    aReport.OpenResultTableEC();
    // v_min and the V_Rd,c formula are printed once, from the right item, for both sides. The
    // checks further down still take the FVrdc of each side's own item.
    w.BlockVmin(r);
    aReport.AddHeading2(GetRes(20000295), true);
    w.NewTable();
    w.BlockVrdc(r, false);
    if (strip) {
        // Where V_Ed,red comes from: the footing's width and the soil pressure under it.
        w.NewTable();
        w.BlockFootingWidth(true);
        for (const TWallSide& side : sides) {
            w.NewTable();
            w.BlockStripShare(*side.Item, side.Mark(), side.Left, true);
        }
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        // A fresh table for each side is required here, since a fulfilled check of the side before
        // has left a text table open.
        w.NewTable();
        w.ConcreteCheck(true, w.S("V", "Ed" + sides[i].Mark()), sides[i].Ved, sides[i].Item->FVrdc);
    }
    // A wall that cannot be reinforced prints the check that failed: V_Ed against V_Rd,max.
    const bool crushed = items->Result->FResultKind == rkPZWNichtMoeglich;
    if (!aHasRails && !crushed) return;

    // Maximum resistance.
    for (const TWallSide& side : sides) {
        w.NewTable();
        w.BlockVrdmax(*side.Item, "Rd,max" + side.Mark(), side.Side, strip);
        w.NewTable();
        w.Check(true, w.S("V", "Ed" + side.Mark()), w.S("V", "Rd,max" + side.Mark()), side.Ved,
                side.Item->FVrdmax, kOk, kFailed);
    }
    // Reached without rails only when the design failed at the strut. The strut check is then the
    // last thing to show, as the later blocks describe studs that do not exist.
    if (!aHasRails) return;

    // Required length on foundations.
    const TBauteilposition member = w.Values().Member;
    // l_s is shown only for strip footings and foundation slabs, since its formula divides by a
    // soil pressure.
    if (strip || member == btFundamentPlatte) {
        for (const TWallSide& side : sides) {
            w.NewTable();
            w.BlockLs(*side.Item, side.Mark(), side.Left, strip);
        }
    }

    // Stud rails, for a side that needs them (a strip footing's right side always).
    if (strip || items->Result->FResultKind == rkPZWErforderlich) aReport.AddHeading2(GetRes(20000296), true);
    for (const TWallSide& side : sides) {
        const TResultEC2_Z90_9_901Item& item = *side.Item;
        const bool always = strip && !side.Left;
        // With V_Ed = 120 kN against V_Rd,c = 98 kN the quotient is 1.22 and the side is printed;
        // with 90 kN it is skipped. The negated form also skips a side whose quotient is not a
        // number, which a plain "<= 1" would let through.
        if (!always && !(side.Ved / item.FVrdc > 1)) continue;
        w.NewTable();
        w.BlockVrdsy(item, "Rd,sy" + side.Mark());
        w.NewTable();
        w.Check(true, w.S("V", "Ed" + side.Mark()), w.S("V", "Rd,sy" + side.Mark()), side.Ved, item.FVrdsy,
                kOk, kFailed);
        if (item.FDeltaVed > 0) {
            w.NewTable();
            w.Check(true, w.S(kDeltaV, "Ed" + side.Mark()), w.S(kDeltaV, side.Left ? "Rd,sy,l" : "Rd,sy"),
                    item.FDeltaVedred, item.FDeltaVrdsy, kOk, kFailed);
        }
    }

    // Additional longitudinal reinforcement.
    aReport.AddHeading2(GetRes(20000324), true);
    // Covers every proved side, including one the stud rail loop has skipped, because there is no
    // test against V_Rd,c here.
    for (const TWallSide& side : sides) {
        w.NewTable();
        w.BlockAs(*side.Item, "s" + side.Mark());
    }
}

// Same sources as WallLong with one row per check. A failed design ends after its two groups of
// checks, a wall without rails ends after the check against V_Rd,c, and the remainder needs rails.
// The formula rows of a strip footing come first because the later checks use the reduced shear
// they explain.
void WallShort(TReportEU& aReport, TWallKind aKind, const TPZWPosition& aPosition,
               const TCustomResultEU* aResult, bool aHasRails) {
    const auto items = WallItems(aResult, aKind);
    if (!items) return;
    TShearWriter w(aReport, ReadValues(aPosition, *items->Result));
    const TResultEC2_Z90_9_901Item& r = *items->Right;
    const bool strip = aKind == TWallKind::StripFooting;
    const TResultKind kind = items->Result->FResultKind;
    const std::vector<TWallSide> sides = WallSides(*items, aKind);
    const bool both = sides.size() > 1;

    aReport.OpenResultTableEC();
    if (strip) {
        w.BlockFootingWidth(false);
        for (const TWallSide& side : sides) w.BlockStripShare(*side.Item, side.Mark(), side.Left, false);
    }
    // Remembers that the single-side check has closed with its note. The result table is reopened
    // only if rows with rails follow, so a wall without rails does not end in an empty table.
    bool tableAfterNote = false;
    // Uses the plain Check instead of ConcreteCheck: no note is inserted between the rows, so all
    // of them stay in one table.
    if (kind == rkPZWNichtMoeglich) {
        // The checks the verdict rests on, each side against V_Rd,c and V_Rd,max.
        for (const TWallSide& side : sides)
            w.Check(false, w.S("V", "Ed" + side.Mark()), w.S("V", "Rd,c"), side.Ved, side.Item->FVrdc,
                    kConcreteOk, kConcreteFailed);
        for (const TWallSide& side : sides)
            w.Check(false, w.S("V", "Ed" + side.Mark()), w.S("V", "Rd,max" + side.Mark()), side.Ved,
                    side.Item->FVrdmax, kOk, kFailed);
        return;
    }
    if (kind == rkPZWErforderlich || kind == rkPZWNichtErforderlich) {
        if (both) {
            for (const TWallSide& side : sides) {
                w.ConcreteCheck(false, w.S("V", "Ed" + side.Mark()), side.Ved, side.Item->FVrdc);
                // Reopened after each side because the note may have replaced the result table.
                // The table is therefore open when the loop ends, and tableAfterNote can stay
                // false on this path.
                aReport.OpenResultTableEC();
            }
        } else {
            tableAfterNote = w.ConcreteCheck(false, w.S("V", "Ed"), sides[0].Ved, r.FVrdc);
        }
    }
    if (!aHasRails) return;
    if (tableAfterNote) aReport.OpenResultTableEC();

    auto check = [&](const std::string& aA, const std::string& aB, double aValueA, double aValueB) {
        w.Check(false, aA, aB, aValueA, aValueB, kOk, kFailed);
    };
    auto fatigue = [&](const TResultEC2_Z90_9_901Item& aItem, const std::string& aSubA,
                       const std::string& aSubB) {
        // The first test protects the division in the second; a range or resistance that is zero
        // or negative prints no row.
        if (aItem.FDeltaVrdsy > 0 && aItem.FDeltaVed / aItem.FDeltaVrdsy > 0)
            check(w.S(kDeltaV, aSubA), w.S(kDeltaV, aSubB), aItem.FDeltaVed, aItem.FDeltaVrdsy);
    };
    if (both) {
        // A side needs studs where its shear exceeds V_Rd,c; a strip footing's right side always.
        const auto needs = [&](const TWallSide& aSide) {
            return (strip && !aSide.Left) || aSide.Ved / aSide.Item->FVrdc > 1;
        };
        for (const TWallSide& side : sides)
            if (needs(side))
                check(w.S("V", "Ed" + side.Mark()), w.S("V", "Rd,max" + side.Mark()), side.Ved,
                      side.Item->FVrdmax);
        for (const TWallSide& side : sides)
            if (needs(side))
                check(w.S("V", "Ed" + side.Mark()), w.S("V", side.Left ? "Rd,sy,l" : "Rd,sy"), side.Ved,
                      side.Item->FVrdsy);
        // Fatigue is checked for each side with a shear range, independent of whether the side
        // passed the needs test above.
        for (const TWallSide& side : sides) {
            if (strip) {
                // The unreduced range decides whether there is a row, while the check compares the
                // reduced one, just as the static checks of a strip footing take FVedred.
                if (side.Item->FDeltaVed > 0)
                    check(w.S(kDeltaV, "Ed" + side.Mark()), w.S(kDeltaV, side.Left ? "Rd,sy,l" : "Rd,sy"),
                          side.Item->FDeltaVedred, side.Item->FDeltaVrdsy);
            } else {
                fatigue(*side.Item, "Ed" + side.Mark(), side.Left ? "Rd,sy,l" : "Rd,sy");
            }
        }
        w.ShortAs(20000327, {sides[0].Item, sides[1].Item});
        return;
    }
    const double ved = sides[0].Ved;
    check(w.S("V", "Ed"), w.S("V", "Rd,max"), ved, r.FVrdmax);
    // The strut check above is unconditional, but the studs are checked only when the shear
    // exceeds V_Rd,c. A strip footing shows them in either case, like the right side in the
    // two-sided part.
    if (strip || ved / r.FVrdc > 1) check(w.S("V", "Ed"), w.S("V", "Rd,sy"), ved, r.FVrdsy);
    if (strip) {
        if (r.FDeltaVed > 0) check(w.S(kDeltaV, "Ed"), w.S(kDeltaV, "Rd,sy"), r.FDeltaVedred, r.FDeltaVrdsy);
    } else {
        fatigue(r, "Ed", "Rd,sy");
    }
    w.ShortAs(strip ? 20000325 : 20000326, {&r});
}

}  // namespace

// The six wall methods differ only in the kind they pass and in the long or short routine they
// call; a change to the printed content belongs in WallLong or WallShort. HasRails is asked here,
// so those routines receive the answer as a plain flag.
void TReportEU::AddShearProofWallOneSidedLong() {
    WallLong(*this, TWallKind::OneSided, Current(), CurrentResultEU(), HasRails(Current()));
}

void TReportEU::AddShearProofWallTwoSidedLong() {
    WallLong(*this, TWallKind::TwoSided, Current(), CurrentResultEU(), HasRails(Current()));
}

void TReportEU::AddShearProofStripFootingLong() {
    WallLong(*this, TWallKind::StripFooting, Current(), CurrentResultEU(), HasRails(Current()));
}

void TReportEU::AddShearProofWallOneSidedShort() {
    WallShort(*this, TWallKind::OneSided, Current(), CurrentResultEU(), HasRails(Current()));
}

void TReportEU::AddShearProofWallTwoSidedShort() {
    WallShort(*this, TWallKind::TwoSided, Current(), CurrentResultEU(), HasRails(Current()));
}

void TReportEU::AddShearProofStripFootingShort() {
    WallShort(*this, TWallKind::StripFooting, Current(), CurrentResultEU(), HasRails(Current()));
}

// ---- shear-force zones of long columns ----

namespace {

// Non-owning pointers into the item list of the result. All four are null when the result is not
// that of a column or has no list, and the callers then print no side.
struct TZoneItems {
    const TResultEC2_Z90_9_901Item* Left = nullptr;
    const TResultEC2_Z90_9_901Item* Right = nullptr;
    const TResultEC2_Z90_9_901Item* Top = nullptr;
    const TResultEC2_Z90_9_901Item* Bottom = nullptr;
    // One item stands for the pair of opposite sides: the left one if present, otherwise the
    // right. Null means that neither exists and the direction is left out.
    const TResultEC2_Z90_9_901Item* Horizontal() const { return Left ? Left : Right; }
    const TResultEC2_Z90_9_901Item* Vertical() const { return Top ? Top : Bottom; }
};

TZoneItems ZoneItems(const TCustomResultEU* aResult) {
    const auto* column = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(aResult);
    if (!column || !column->FItems) return {};
    const TResultEC2_Z90_9_901ItemList& list = *column->FItems;
    // The order must follow the members of TZoneItems: Left, Right, Top, Bottom. All four have the
    // same type, so the compiler would not notice a swap.
    return {list.GetItemByDirection(qLeft), list.GetItemByDirection(qRight), list.GetItemByDirection(qTop),
            list.GetItemByDirection(qBottom)};
}

std::string SideHeading(int aFirst, int aSecond) {
    return GetRes(20000294) + " " + GetRes(aFirst) + "/" + GetRes(aSecond);
}

}  // namespace

void TReportEU::AddShearZoneProofsLong() {
    const TCustomResultEU* result = CurrentResultEU();
    const TZoneItems items = ZoneItems(result);
    // v_min is printed once for both directions, from the horizontal item or, without one, from
    // the vertical item. With neither, the method ends before its first heading.
    const TResultEC2_Z90_9_901Item* first = items.Horizontal() ? items.Horizontal() : items.Vertical();
    if (!first) return;
    AddHeading2(Res(400340), true);
    OpenResultTableEC();
    // A temporary writer is enough for this single block; each side method below builds its own
    // writer with its own copy of the values.
    TShearWriter(*this, ReadValues(Current(), *result)).BlockVmin(*first);
    if (items.Horizontal()) {
        AddHeading2(SideHeading(400118, 400119), true);
        AddShearZoneSideLong(*items.Horizontal(), *result);
    }
    if (items.Vertical()) {
        AddHeading2(SideHeading(400121, 400120), true);
        AddShearZoneSideLong(*items.Vertical(), *result);
    }
}

void TReportEU::AddShearZoneProofsShort() {
    const TCustomResultEU* result = CurrentResultEU();
    const TZoneItems items = ZoneItems(result);
    if (items.Horizontal()) {
        AddHeading2(SideHeading(400118, 400119), true);
        AddShearZoneSideShort(*items.Horizontal(), *result);
    }
    if (items.Vertical()) {
        AddHeading2(SideHeading(400121, 400120), true);
        AddShearZoneSideShort(*items.Vertical(), *result);
    }
}

// Works from the concrete to the strut and then to the studs, and ends at the first step if the
// concrete alone carries the shear.
void TReportEU::AddShearZoneSideLong(const TResultEC2_Z90_9_901Item& aItem, const TCustomResultEU& aResult) {
    TShearWriter w(*this, ReadValues(Current(), aResult));
    AddHeading3(Res(20000295), true);
    w.NewTable();
    w.BlockVrdc(aItem, true);
    w.NewTable();
    if (w.ConcreteCheck(true, w.S("V", "Ed"), aItem.FVed, aItem.FVrdc)) return;
    w.NewTable();
    w.BlockVrdmax(aItem, "Rd,max", "", false);
    w.NewTable();
    // The answer is ignored here: the long form goes on to the studs even after a failed strut
    // check, whereas the short form stops there.
    w.StrutCheck(true, aItem);
    AddHeading3(Res(20000296), true);
    w.NewTable();
    w.BlockVrdsy(aItem, "Rd,sy");
    // The resistance is the divisor of the check, so a value of zero prints the formula block but
    // no check.
    if (aItem.FVrdsy > 0) {
        w.NewTable();
        w.Check(true, w.S("V", "Ed"), w.S("V", "Rd,sy"), aItem.FVed, aItem.FVrdsy, kOk, kFailed);
    }
}

// A chain of checks in which each exit makes the following rows pointless: concrete sufficient,
// strut failed, no stud resistance, no fatigue range. All rows share the table opened at the
// start, because a fulfilled concrete check, the one step that opens a text table, returns at
// once.
void TReportEU::AddShearZoneSideShort(const TResultEC2_Z90_9_901Item& aItem, const TCustomResultEU& aResult) {
    TShearWriter w(*this, ReadValues(Current(), aResult));
    OpenResultTableEC();
    if (w.ConcreteCheck(false, w.S("V", "Ed"), aItem.FVed, aItem.FVrdc)) return;
    if (!w.StrutCheck(false, aItem)) return;
    if (!(aItem.FVrdsy > 0)) return;
    w.Check(false, w.S("V", "Ed"), w.S("V", "Rd,sy"), aItem.FVed, aItem.FVrdsy, kOk, kFailed);
    // Ranges that differ from zero only by rounding count as no fatigue load. A negative range
    // passes this test and is left to the sign of the ratio below.
    if (std::abs(aItem.FDeltaVed) <= 1e-12) return;
    const double ratio = aItem.FDeltaVed / aItem.FDeltaVrdsy;
    if (ratio > 0) w.FatigueRow(ratio, aResult.FEta);
}

}  // namespace pzw
