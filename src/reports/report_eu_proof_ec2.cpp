// The Eurocode 2 punching-shear proofs of the results chapter: the long derivation and the short
// checks for slabs and for footings (single footings and foundation plates, where the ground
// under the control perimeter relieves the punching load).
#include <cmath>
#include <string>

#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "platform/language_texts.h"
#include "reports/report_eu.h"
#include "reports/report_eu_formula.h"

namespace pzw {

using formula::I;
using formula::kBeta;
using formula::kDelta;
using formula::kDot;
using formula::kFailed;
using formula::kGammaS;
using formula::kMm2;
using formula::KN;
using formula::kNoValue;
using formula::kOk;
using formula::kOver;
using formula::kRoot;
using formula::kThird;
using formula::N;
using formula::Nmm2;
using formula::Sub;
using formula::Sup;
using formula::TProofRows;
using formula::U;

namespace {

// The factor of v_Rd,max of a slab without a factor of its own.
constexpr double kVrdmaxFactor = 1.96;
// The second argument of the max of beta.
constexpr double kBetaMin = 1.1;
// Fatigue: the stress range of the studs (kN/mm2).
constexpr double kDeltaSigmaRsk = 0.07;

// The member the proof is written for.
enum class TMember { Slab, SingleFooting, FoundationPlate };

// Writes the symbols and numbers of one proof; the values come from the finished result, and the
// design is not run again. The references must outlive the object. WriteProofEC2 fills it by
// position in braces, so the order of the four fields matters.
struct TEC2Proof {
    TProofRows& Rows;
    const TPZWPosition& Position;
    const TResultEC2& Result;
    TMember Member;

    // A cast to a reference throws std::bad_cast when the concrete is of another class, while
    // Load() below gives null in the same case. Code that uses Load() therefore has to test it.
    const TBetonEU& Slab() const { return dynamic_cast<const TBetonEU&>(*Position.FBeton); }
    const TLoadEC2* Load() const { return dynamic_cast<const TLoadEC2*>(Position.FLoad.get()); }
    // Covers single footings and foundation plates together. The two differ in how the ground
    // relief is written, while the formulas for the resistances are shared.
    bool Footing() const { return Member != TMember::Slab; }
    // The mean effective depth less the embedding depth, mm.
    double ReducedDepth() const {
        // This reduced depth goes into v_Ed at the first perimeter and into the 2 d / a_1 factor.
        // With 210 mm mean depth and 20 mm embedding it is 190 mm. The outer perimeter takes the
        // full depth instead.
        return Position.FBeton->Nutzhoehe(lu_mm) - Position.FBeton->FEinbindetiefe.GetValueIn(lu_mm);
    }
    double Fck() const { return Slab().fck(); }
    int StandardRails() const {
        return Result.FSchienenstrangList ? Result.FSchienenstrangList->CountStandardSchienen() : 0;
    }
    std::string Mm(double aValue) const { return U(aValue, "%.0f", "mm"); }

    // The relief factor of a footing at the control perimeter (aOut false) or the outer one, as
    // formula and as numbers; empty for a slab. The outer perimeter's relief takes the soil inside
    // the perimeter at l_s, where the last studs stand (A_ls), not inside u_out.
    std::string Relief(bool aOut) const {
        // The index names the area in the formula and has to agree with the area picked in
        // ReliefNumbers: A_ls goes with FAout, A_1 with FAcrit.
        const std::string index = aOut ? "ls" : "1";
        if (Member == TMember::SingleFooting)
            return kDot + "(1 - (A" + Sub(index) + kOver + "A" + Sub("f") + "))";
        // A plate has no footing area to compare with, so the relief is written as ground pressure
        // times area over the load. The slab falls through to an empty text, which lets callers
        // append the factor without a test.
        if (Member == TMember::FoundationPlate)
            return kDot + "(1 - (\xCF\x83" + Sub("0d") + kDot + "A" + Sub(index) + kOver + "V" + Sub("Ed") +
                   "))";
        return {};
    }
    std::string ReliefNumbers(bool aOut) const {
        const double area = aOut ? Result.FAout : Result.FAcrit;
        if (Member == TMember::SingleFooting) {
            // Both areas of the ratio in m2.
            const TCustomStuetze& column = *Position.FStuetze;
            // The footing area is asked for with the column's two side lengths and converted to
            // m2. With 1.20 m2 inside the perimeter and a footing of 4.00 m2, the printed factor
            // stands for 1 - 0.30 = 0.70.
            const double footing =
                Slab().GetFundamentflaeche(column.FA.GetValue(), column.FB.GetValue()).GetValueIn(su_m2);
            return kDot + "(1 - (" + U(area, "%.2f", "m\xC2\xB2") + kOver + U(footing, "%.2f", "m\xC2\xB2") +
                   "))";
        }
        if (Member == TMember::FoundationPlate) {
            // Without an EC2 load the pressure is written as 0, which stands for no relief.
            // Example: 200 kN/m2 on 1.50 m2 carry 300 kN, and against a load of 1000 kN the factor
            // is 0.70.
            const double pressure = Load() ? Load()->FBodenpressung : 0.0;
            return kDot + "(1 - (" + U(pressure, "%.2f", "kN/m\xC2\xB2") + kDot +
                   U(area, "%.2f", "m\xC2\xB2") + kOver + KN(Result.FVd) + "))";
        }
        return {};
    }

    void Vmin() {
        // As in the other steps, the symbols and the numbers are two separate texts that must keep
        // the same order of terms. The value at the end is read from the result, so a mistake in
        // either text does not change it.
        const std::string formula = "1" + kOver + "\xCE\xB3" + Sub("c") + kDot + kRoot + "(\xCE\xBA" +
                                    Sup("3") + kDot + "f" + Sub("ck") + ") " + kDot +
                                    N(Result.FFaktorvmin, "%.4f");
        const std::string numbers = "1" + kOver + N(Slab().GammaMc(), "%.2f") + kDot + kRoot + "(" +
                                    N(Result.Fkappa, "%.2f") + Sup("3") + kDot + Nmm2(Fck()) + ")" + kDot +
                                    N(Result.FFaktorvmin, "%.4f");
        Rows.Step(Rows.Sym("v", "min"), formula, numbers, Nmm2(Result.Fvmin));
    }

    void Beta() {
        const TLoadEC2* load = Load();
        // Beta is derived in rows only for the extended mode. In other modes the method leaves
        // before the heading, and the later steps still print the beta stored in the result.
        if (!load || load->FBetaMode != bmtErweitert) return;
        Rows.Heading(400381);
        const std::string force = Footing() ? "Ed,red" : "Ed";
        const std::string formula = "max[1 + " + kRoot + "( (k" + Sub("x") + kDot + "M" + Sub("Ed,y") +
                                    kOver + "V" + Sub(force) + kDot + "u" + Sub("1") + kOver + "W" +
                                    Sub("1,x") + ")" + Sup("2") + " + " + " (k" + Sub("y") + kDot + "M" +
                                    Sub("Ed,x") + kOver + "V" + Sub(force) + kDot + "u" + Sub("1") + kOver +
                                    "W" + Sub("1,y") + ")" + Sup("2") + "); " + N(kBetaMin, "%.2f") + " ]";
        const auto* column = dynamic_cast<const TStuetzeEC2*>(Position.FStuetze.get());
        // Where the moments come from: V_Ed acts at the column axis, the perimeter's centroid lies
        // e_x, e_y from it; moved there it adds V_Ed e to the moments entered.
        if (column) {
            // The eccentricities are taken for the perimeter of the proof section and come back in
            // mm together with the shifted moments. This needs the EC2 column class; for another
            // class the rows are left out.
            const TLoadEC2::TPerimeterEccentricity e =
                load->GetPerimeterEccentricity(column->Nachweisschnitt());
            Rows.Step(Rows.Sym("e", "x") + " / " + Rows.Sym("e", "y"), GetRes(20009106), "",
                      Mm(e.ex) + " / " + Mm(e.ey));
            // M_x is shifted with e_y and M_y with e_x, and the factor 0.001 turns mm into m. With
            // M_x = 40 kNm, V = 500 kN and e_y = 50 mm the row reads |40 - 500 * 0.050| = 15 kNm.
            Rows.Step(Rows.Sym("M", "Ed,x"),
                      "|M" + Sub("x") + " - V" + Sub("Ed") + kDot + "e" + Sub("y") + "|",
                      "|" + U(load->FMdx, "%.2f", "kNm") + " - " + KN(load->FVd) + kDot +
                          U(e.ey * 0.001, "%.3f", "m") + "|",
                      U(e.MEdx, "%.2f", "kNm"));
            Rows.Step(Rows.Sym("M", "Ed,y"),
                      "|M" + Sub("y") + " - V" + Sub("Ed") + kDot + "e" + Sub("x") + "|",
                      "|" + U(load->FMdy, "%.2f", "kNm") + " - " + KN(load->FVd) + kDot +
                          U(e.ex * 0.001, "%.3f", "m") + "|",
                      U(e.MEdy, "%.2f", "kNm"));
        }
        // The k factors depend on whether the position has a steel head, so the head data is
        // passed along. For another column class they are printed as 0.
        const TStahlpilzInfo head = Position.GetStahlPilzInfo();
        const double kx = column ? column->kx(head) : 0.0;
        const double ky = column ? column->ky(head) : 0.0;
        // A footing divides the moments by its relieved load, matching the index "Ed,red" chosen
        // for the formula above. Changing one without the other would make symbols and numbers
        // disagree.
        const double v = Footing() ? Result.Fvedred : Result.FVd;
        // A foundation plate takes the perimeter stored in the result, the other members the one
        // from the column's proof section. Both are in mm and are turned into m for the text.
        const double u = Member == TMember::FoundationPlate ? Result.Fu1.GetValueIn(lu_mm)
                                                            : Position.FStuetze->Nachweisschnitt().u();
        // M / V in m times u / W_1 in 1/m: the perimeter in m beside W_1 in m2.
        const std::string perimeter = U(u * 0.001, "%.3f", "m");
        const std::string numbers = "max[1 + " + kRoot + "( (" + N(kx, "%.2f") + kDot +
                                    U(load->FMEdyErweitert, "%.2f", "kNm") + kOver + KN(v) + kDot +
                                    perimeter + kOver + U(Result.FW1.x * 0.000001, "%.2f", "m\xC2\xB2") +
                                    ")" + Sup("2") + " +";
        // The numbers are too long for one line, so the second half is passed on its own as the
        // last argument. The bracket opened by "max[" in the first half is closed here. W_1 is
        // converted from mm2 to m2, so 2500000 becomes 2.50.
        const std::string more = "+  (" + N(ky, "%.2f") + kDot + U(load->FMEdxErweitert, "%.2f", "kNm") +
                                 kOver + KN(v) + kDot + perimeter + kOver +
                                 U(Result.FW1.y * 0.000001, "%.2f", "m\xC2\xB2") + ")" + Sup("2") + "); " +
                                 N(kBetaMin, "%.2f") + " ]";
        Rows.Step(kBeta, formula, numbers, N(Result.Fbeta, "%.2f"), {}, more);
    }

    void Ved() {
        const std::string formula =
            kBeta + kDot + "V" + Sub("Ed") + kOver + "(u" + Sub("1") + kDot + "d)" + Relief(false);
        // The relief follows the closing bracket as a factor on the whole stress. For a slab with
        // beta 1.15, 500 kN, 3000 mm and 200 mm, the numbers give 575000 / 600000, about 0.96
        // N/mm2.
        const std::string numbers = N(Result.Fbeta, "%.2f") + kDot + KN(Result.FVd) + kOver + "(" +
                                    Mm(Result.Fu1.GetValueIn(lu_mm)) + kDot + Mm(ReducedDepth()) + ")" +
                                    ReliefNumbers(false);
        Rows.Step(Rows.Sym("v", "Ed"), formula, numbers, Nmm2(Result.Fvedbeta));
    }

    // "C_Rd,c · κ · (100 · ρ_1 · f_ck)^⅓" (aFactor the coefficient's subscript) and its numbers with
    // the coefficient aCrdc.
    std::string CrdcTerm(std::string_view aFactor = "Rd,c") const {
        // The subscript is a parameter because a footing uses a different coefficient for v_Rd,max
        // than for v_Rd,c, while the rest of the term is the same.
        return "C" + Sub(aFactor) + kDot + "\xCE\xBA" + kDot + "(100" + kDot + "\xCF\x81" + Sub("1") + kDot +
               "f" + Sub("ck") + ")" + Sup(kThird);
    }
    std::string CrdcNumbers(double aCrdc) const { return CrdcNumbers(N(aCrdc, "%.3f")); }
    // Takes the coefficient as finished text, so that a footing can show it as a quotient. The
    // overload above formats a plain number with three decimals for the slab.
    std::string CrdcNumbers(const std::string& aCrdc) const {
        return aCrdc + kDot + N(Result.Fkappa, "%.2f") + kDot + "(100" + kDot + N(Result.Frho1, "%.4f") +
               kDot + Nmm2(Fck()) + ")" + Sup(kThird);
    }
    // A footing's coefficient as C_Rk over its divisor (0.15 / 1.50, 0.18 / 1.50): v_Rd,c and
    // v_Rd,max of a footing take different ones.
    static std::string FootingCoefficient(double aCrk, double aCrd) {
        // Without two positive values there is no divisor to work out, and the plain coefficient
        // is printed. This also keeps the next line from dividing by zero.
        if (!(aCrk > 0) || !(aCrd > 0)) return N(aCrd, "%.3f");
        // The divisor is recovered from the two stored values and not read from a setting: 0.15
        // and 0.10 give "0.15" over "1.50".
        return N(aCrk, "%.2f") + kOver + N(aCrk / aCrd, "%.2f");
    }
    // The footing's enhancement 2 d / a_1 in formula and in numbers.
    std::string Enhancement() const { return kDot + "2" + kDot + "d" + kOver + "a" + Sub("1"); }
    std::string EnhancementNumbers() const {
        // With a reduced depth of 400 mm and a_1 of 600 mm this stands for 2 * 400 / 600, about
        // 1.33. It is appended to both terms inside the max, in the formula and in the numbers.
        return kDot + "2" + kDot + Mm(ReducedDepth()) + kOver + Mm(Result.Fr1);
    }
    // The nine blanks that start the second line of a footing's resistance.
    std::string SecondLine() const { return "         " + Nmm2(Result.Fvmin) + EnhancementNumbers() + "]"; }

    void Vrdc() {
        // The slab fits on one line and has no 2 d / a_1 factor. A footing needs two lines,
        // because both terms of the max carry the factor.
        if (!Footing()) {
            const std::string formula = "max[" + CrdcTerm() + "; " + " v" + Sub("min") + "]";
            const std::string numbers =
                "max[" + CrdcNumbers(Result.FCRdcCrit) + "; " + Nmm2(Result.Fvmin) + "]";
            Rows.Step(Rows.Sym("v", "Rd,c"), formula, numbers, Nmm2(Result.Fvrdc));
            return;
        }
        const std::string formula =
            "max[" + CrdcTerm() + Enhancement() + "; " + " v" + Sub("min") + Enhancement() + "]";
        const std::string numbers = "max[" +
                                    CrdcNumbers(FootingCoefficient(Result.FCRkcCrit, Result.FCRdcCrit)) +
                                    EnhancementNumbers() + ";";
        Rows.Step(Rows.Sym("v", "Rd,c"), formula, numbers, Nmm2(Result.Fvrdc), {}, SecondLine());
    }

    void Vrdmax() {
        // A slab's upper limit is a fixed multiple of v_Rd,c, so 0.60 N/mm2 gives about 1.18. A
        // footing repeats the whole max expression with the coefficients for the reinforced case
        // and a factor from the result.
        if (!Footing()) {
            Rows.Step(Rows.Sym("v", "Rd,max"), N(kVrdmaxFactor, "%.2f") + kDot + "v" + Sub("Rd,c"),
                      N(kVrdmaxFactor, "%.2f") + kDot + Nmm2(Result.Fvrdc), Nmm2(Result.Fvrdmax));
            return;
        }
        // The factor is printed with one decimal for a single footing and with two for a plate. It
        // is the same stored field in both cases, so the choice affects the text alone.
        const std::string k =
            N(Result.FFaktorNachweisMoeglich, Member == TMember::SingleFooting ? "%.1f" : "%.2f");
        const std::string formula = k + kDot + "max[" + CrdcTerm("Rd,max") + Enhancement() + "; " + " v" +
                                    Sub("min") + Enhancement() + "]";
        const std::string numbers =
            k + kDot + "max[" +
            CrdcNumbers(FootingCoefficient(Result.FCRkcCritMitPZW, Result.FCRdcCritMitPZW)) +
            EnhancementNumbers() + ";";
        Rows.Step(Rows.Sym("v", "Rd,max"), formula, numbers, Nmm2(Result.Fvrdmax), {}, SecondLine());
    }

    std::string VedSymbols(std::string_view aResistance) const {
        return "v" + Sub("Ed") + kOver + "v" + Sub(aResistance);
    }
    void CheckVrdc() {
        // Passes the ratio as a number beside its text, and after it the text ids for the
        // fulfilled and the failed case. The ratio is formed from unrounded values, so it can
        // differ slightly from what the printed figures give.
        Rows.Check(VedSymbols("Rd,c"), Nmm2(Result.Fvedbeta) + kOver + Nmm2(Result.Fvrdc),
                   Result.Fvedbeta / Result.Fvrdc, 400343, 400342);
    }
    void CheckVrdmax(int aFulfilledId, int aFailedId) {
        Rows.Check(VedSymbols("Rd,max"), Nmm2(Result.Fvedbeta) + kOver + Nmm2(Result.Fvrdmax),
                   Result.Fvedbeta / Result.Fvrdmax, aFulfilledId, aFailedId);
    }

    // Block C: the resistance without punching reinforcement and its checks.
    void Concrete() {
        Rows.Heading(400341);
        Ved();
        Rows.NewTable();
        Vrdc();
        const TResultKind kind = Result.FResultKind;
        if (!Footing()) {
            // A slab that needs no studs skips the upper limit, since v_Rd,c alone settles it.
            // Otherwise the limit is shown first and the check of v_Rd,c after it.
            if (kind != rkPZWNichtErforderlich) {
                Rows.NewTable();
                Vrdmax();
                Rows.NewTable();
                CheckVrdmax(0, 400344);
            }
            Rows.NewTable();
            CheckVrdc();
            // The note needs both the result kind and a ratio up to 1.0. The kind alone is not
            // enough, so the note cannot stand below a check that shows the stress above the
            // resistance.
            if (kind == rkPZWNichtErforderlich && Result.Fvedbeta / Result.Fvrdc <= 1.0) Rows.Note(400380);
            if (IsFailedResultKind(kind)) Rows.Note(FailedKindText(Position, kind));
            return;
        }
        Rows.NewTable();
        // Unlike the slab, a footing shows v_Rd,max in each case. What depends on the result kind
        // is whether it is also checked: for a footing without need of studs the check of v_Rd,c
        // ends the block.
        Vrdmax();
        if (kind == rkPZWNichtErforderlich) {
            Rows.NewTable();
            CheckVrdc();
            if (Result.Fvedbeta / Result.Fvrdc <= 1.0) Rows.Note(400380);
            return;
        }
        // Studs required, or a failed design: both checks, and the failure named.
        Rows.NewTable();
        CheckVrdc();
        Rows.NewTable();
        CheckVrdmax(kOk, kFailed);
        if (IsFailedResultKind(kind)) Rows.Note(FailedKindText(Position, kind));
    }

    double DynamicShare() const { return Load() ? Load()->FVddyn : 0.0; }

    // The stress range of the studs against its limit 0.07 / (1.15 eta) kN/mm2, as text (with the
    // constants written out in the long form) and its verdict; equal counts as fulfilled.
    struct TFatigue {
        std::string Text;
        int Verdict = 0;
    };
    TFatigue Fatigue(bool aLong) const {
        const std::string kKNmm2 = "kN/mm\xC2\xB2";
        // The stress is the dynamic share times beta over the stud area. With 50 kN, beta 1.10 and
        // 1000 mm2 it is 0.0550 kN/mm2, against 0.07 / 1.15 = 0.0609 for an eta of 1.0, which is
        // fulfilled.
        const double stress = DynamicShare() * Result.Fbeta / Result.FAsc;
        const double limit = kDeltaSigmaRsk / (kGammaS * Result.FEta);
        const bool fulfilled = !(stress > limit);
        // The same sign is placed between the parts of the text, so stress, symbolic limit and
        // numeric limit read as one chain. The long form adds a part with 70 N/mm2, the same value
        // as 0.07 kN/mm2.
        const std::string sign = fulfilled ? " \xE2\x89\xA4 " : " > ";
        std::string text = U(stress, "%.4f", kKNmm2) + sign + kDelta + "\xCF\x83 " + Sub("Rsk") + kOver +
                           "(\xCE\xB3" + Sub("s") + kDot + "\xCE\xB7)" + sign;
        if (aLong)
            text += TReportFormatters::FormatIntUnit(70, "N/mm\xC2\xB2") + kOver + "(" + N(kGammaS, "%.2f") +
                    kDot + N(Result.FEta, "%.2f") + ")" + sign;
        return {text + U(limit, "%.4f", kKNmm2), fulfilled ? kOk : kFailed};
    }

    // Block D of a slab: the studs and their fatigue.
    void SlabReinforcement() {
        Rows.Heading(400345);
        // FVrdAnker is used here as the load side, beta times V_Ed, and GetVrds() as the
        // resistance of the studs. The check further down divides them in that order.
        Rows.Row(Rows.Sym(kBeta + kDot + "V", "Ed"), "=", Rows.Cell(KN(Result.FVrdAnker)));
        Rows.NewTable();
        const std::string area = U(Result.FApzw.GetValueIn(su_mm2), "%.2f", kMm2);
        Rows.Step(Rows.Sym("V", "Rd,sy"),
                  "m" + Sub("c") + kDot + "n" + Sub("c") + kDot + "A" + Sub("s") + kDot + "f" + Sub("yd") +
                      kOver + "\xCE\xB7",
                  I(StandardRails()) + kDot + I(Result.Fnc) + kDot + area + kDot + Nmm2(Result.FSigmasd) +
                      kOver + N(Result.FEta, "%.2f"),
                  KN(Result.GetVrds()));
        Rows.NewTable();
        Rows.Check(kBeta + kDot + "V" + Sub("Ed") + kOver + "V" + Sub("Rd,sy"),
                   KN(Result.FVrdAnker) + kOver + KN(Result.GetVrds()), Result.FVrdAnker / Result.GetVrds(),
                   kOk, kFailed);
        const double dynamic = DynamicShare();
        // The fatigue rows follow only when the load has a dynamic share, compared as an amount so
        // that a negative share counts too. For a slab without one the block ends with the static
        // check.
        if (std::abs(dynamic) <= kNoValue) return;
        const double force = dynamic * Result.Fbeta;
        Rows.NewTable();
        Rows.Row(Rows.Sym(kBeta + kDot + kDelta + "V", "Ed"), "=", Rows.Cell(KN(force)));
        Rows.NewTable();
        Rows.Step(Rows.Sym("A", "sc"), "m" + Sub("c") + kDot + "n" + Sub("c") + kDot + "A" + Sub("s"),
                  I(StandardRails()) + kDot + I(2) + kDot + area, U(Result.FAsc, "%.2f", kMm2));
        Rows.NewTable();
        Rows.Row(Rows.Cell(kBeta + kDot + kDelta + "V" + Sub("Ed") + kOver + "A" + Sub("sc")), "=",
                 Rows.Cell(KN(force) + kOver + U(Result.FAsc, "%.2f", kMm2)));
        // The long text and the verdict come from the same call, so the sign shown and the word in
        // the right cell cannot contradict each other. The short proof uses the same function.
        const TFatigue fatigue = Fatigue(true);
        Rows.Row({}, "=", Rows.Cell(fatigue.Text), Rows.RightCell(GetRes(fatigue.Verdict)));
    }

    // Block D of a footing: the relieved load on the studs.
    void FootingReinforcement() {
        Rows.Heading(400346);
        // The relief appears as a factor on the force here, as it does on the stress in Ved(). The
        // value shown is FVrdAnker, the same field that serves as the load of the slab's studs.
        Rows.Step(Rows.Sym("V", "Ed,red"), kBeta + kDot + "V" + Sub("Ed") + Relief(false),
                  N(Result.Fbeta, "%.2f") + kDot + KN(Result.FVd) + ReliefNumbers(false),
                  KN(Result.FVrdAnker));
        Rows.NewTable();
        // Eta is already divided into the strength that is printed, so the formula has no eta of
        // its own. The slab's row shows the undivided strength and writes the division out.
        Rows.Step(Rows.Sym("V", "Rd,sy"), "f" + Sub("yd") + kDot + "A" + Sub("s,0.8d"),
                  Nmm2(Result.FSigmasd / Result.FEta) + kDot + U(Result.FAsc, "%.2f", kMm2),
                  KN(Result.GetVrds()));
        Rows.NewTable();
        Rows.Check("V" + Sub("Ed,red") + kOver + "V" + Sub("Rd,sy"),
                   KN(Result.FVrdAnker) + kOver + KN(Result.GetVrds()), Result.FVrdAnker / Result.GetVrds(),
                   kOk, kFailed);
    }

    double RailStringLength() const {
        // A footing's outer perimeter lies 1.5 d beyond the l_s the calculation found.
        if (Footing()) return Result.Fls.GetValueIn(lu_mm);
        // Without settings the standard layout is assumed. Standard and undivided layouts take the
        // length from StandardStringLength, the optimised ones the l_s found by the calculation.
        // The switch has no default branch; a value outside its cases ends in the 0.0 below.
        switch (Position.FEinstellung ? Position.FEinstellung->FVerlegeart : vaStandard) {
            case vaStandard:
            case vaUnGeteilt:
                return StandardStringLength(Result);
            case vaGeteiltOptimiert:
            case vaUnGeteiltOptimiert:
                return Result.Fls.GetValueIn(lu_mm);
        }
        return 0.0;
    }

    // Block E: the outer control perimeter.
    void OuterPerimeter() {
        Rows.Heading(400347);
        Rows.Row(Rows.Sym("l", "s"), "=", Rows.Cell(Mm(RailStringLength())));
        Rows.NewTable();
        // A footing shows the full load because its relief is written as a separate factor with
        // the area A_ls. A slab has no such factor and takes the load stored for the outer
        // perimeter.
        const double force = Footing() ? Result.FVd : Result.FVdout;
        Rows.Step(
            Rows.Sym("v", "Ed"),
            kBeta + Sub("red") + kDot + "V" + Sub("Ed") + " / (u" + Sub("out") + kDot + "d)" + Relief(true),
            N(Result.Fbetared, "%.2f") + kDot + KN(force) + " / (" + Mm(Result.Fu2.GetValueIn(lu_mm)) + kDot +
                Mm(Position.FBeton->Nutzhoehe(lu_mm)) + ")" + ReliefNumbers(true),
            Nmm2(Result.Fvedbetaa));
        Rows.NewTable();
        // The outer resistance uses its own coefficient and reinforcement ratio, FCRdcout and
        // Frhoout, and has no 2 d / a_1 factor even for a footing.
        Rows.Step(Rows.Sym("v", "Rd,ca"), "max[" + CrdcTerm() + "; v" + Sub("min") + "]",
                  "max[" + N(Result.FCRdcout, "%.2f") + kDot + N(Result.Fkappa, "%.2f") + kDot + "(100" +
                      kDot + N(Result.Frhoout, "%.4f") + kDot + Nmm2(Fck()) + ")" + Sup(kThird) + "; " +
                      Nmm2(Result.Fvmin) + "]",
                  Nmm2(Result.Fvrdca));
        // For other result kinds, failed ones among them, the stress and the resistance are still
        // listed, but no verdict is drawn from them.
        if (Result.FResultKind != rkPZWErforderlich && Result.FResultKind != rkPZWNichtErforderlich) return;
        Rows.NewTable();
        Rows.Check(VedSymbols("Rd,ca"), Nmm2(Result.Fvedbetaa) + kOver + Nmm2(Result.Fvrdca),
                   Result.Fvedbetaa / Result.Fvrdca, kOk, kFailed);
    }

    void Long() {
        // The chapter runs in the order in which the values are used: v_min enters the
        // resistances, and beta enters v_Ed. Positions without a need for the reinforcement proof
        // end after the concrete block.
        Rows.Report().AddHeading2(GetRes(400340), true);
        Rows.Open();
        Vmin();
        Beta();
        Concrete();
        if (!NeedsReinforcementProof(Position)) return;
        if (Footing())
            FootingReinforcement();
        else
            SlabReinforcement();
        OuterPerimeter();
    }

    void ShortRow(std::string_view aSymbols, double aFirst, double aSecond, bool aForces, int aFulfilledId,
                  int aFailedId) {
        // One switch sets the unit of both values, forces in kN or stresses in N/mm2, so the two
        // must be of the same kind. The ratio is formed from the unformatted numbers.
        const std::string first = aForces ? KN(aFirst) : Nmm2(aFirst);
        const std::string second = aForces ? KN(aSecond) : Nmm2(aSecond);
        Rows.ShortCheck(aSymbols, first, second, aFirst / aSecond, aFulfilledId, aFailedId);
    }

    void Short() {
        Rows.Open();
        const TResultKind kind = Result.FResultKind;
        if (kind == rkPZWErforderlich) {
            ShortRow(VedSymbols("Rd,c"), Result.Fvedbeta, Result.Fvrdc, false, 400343, 400342);
            ShortRow(VedSymbols("Rd,max"), Result.Fvedbeta, Result.Fvrdmax, false, kOk, kFailed);
        }
        if (kind == rkPZWNichtErforderlich) {
            ShortRow(VedSymbols("Rd,c"), Result.Fvedbeta, Result.Fvrdc, false, 400343, 400342);
            if (Result.Fvedbeta / Result.Fvrdc <= 1.0) {
                Rows.Note(400380);
                // The table is opened again after the note, because constructive rails can bring
                // further rows below even when no studs are required.
                Rows.Open();
            }
        }
        if (IsFailedResultKind(kind)) {
            // The checks the verdict rests on, and the failure named where the verdict stands.
            if (kind != rkNichtBerechnet) {
                ShortRow(VedSymbols("Rd,c"), Result.Fvedbeta, Result.Fvrdc, false, 400343, 400342);
                ShortRow(VedSymbols("Rd,max"), Result.Fvedbeta, Result.Fvrdmax, false, kOk, kFailed);
            }
            Rows.Note(FailedKindText(Position, kind));
            return;
        }
        if (!NeedsReinforcementProof(Position)) return;
        // The values are the same fields for both members; just the symbol differs, since a
        // footing's load is already relieved by the ground.
        const std::string studs = Footing() ? "V" + Sub("Ed,red") + kOver + "V" + Sub("Rd,sy")
                                            : kBeta + kDot + "V" + Sub("Ed") + kOver + "V" + Sub("Rd,sy");
        ShortRow(studs, Result.FVrdAnker, Result.GetVrds(), true, kOk, kFailed);
        const double dynamic = DynamicShare();
        // Fatigue is limited to slabs here, in line with the long form, where the footing block
        // has no fatigue rows either.
        if (!Footing() && std::abs(dynamic) > kNoValue) {
            const TFatigue fatigue = Fatigue(false);
            Rows.Row(Rows.Cell(kBeta + kDot + kDelta + "V" + Sub("Ed") + kOver + "A" + Sub("sc")), "=",
                     Rows.Cell(fatigue.Text), Rows.RightCell(GetRes(fatigue.Verdict)));
        }
        if (kind == rkPZWErforderlich || kind == rkPZWNichtErforderlich)
            ShortRow(VedSymbols("Rd,ca"), Result.Fvedbetaa, Result.Fvrdca, false, kOk, kFailed);
    }
};

}  // namespace

// ---- the proofs of the results chapter ----

namespace {

// Members other than the two kinds of footing are written as a slab, without ground relief.
// AddProofEC2 does its own sorting first, so a new member type has to be considered in both
// places.
TMember MemberOf(const TPZWPosition& aPosition) {
    switch (aPosition.FBeton->FBauteilposition) {
        case btEinzelfundament:
            return TMember::SingleFooting;
        case btFundamentPlatte:
            return TMember::FoundationPlate;
        default:
            return TMember::Slab;
    }
}

}  // namespace

void TReportEU::WriteProofEC2(bool aLong) {
    TPZWPosition& position = Current();
    const auto* result = dynamic_cast<const TResultEC2*>(CurrentResultEU());
    // The cast is also the test: with no current result, or one of another design code, nothing is
    // written, not even a heading.
    if (!result) return;
    // The table opener is handed over as a member pointer, so the row writer can start this
    // report's EC table whenever the proof calls Open().
    TProofRows rows(*this, &TReportEU::OpenResultTableEC);
    TEC2Proof proof{rows, position, *result, MemberOf(position)};
    if (aLong)
        proof.Long();
    else
        proof.Short();
}

void TReportEU::AddProofEC2() {
    // Chooses the method by member and by long or short form. Member types not named here, such as
    // strip footings, get no proof from this method.
    switch (Current().FBeton->FBauteilposition) {
        case btMassivDecke:
        case btElementDecke:
            if (IsLong())
                AddDurchstanznachweisEC2();
            else
                AddDurchstanznachweisEC2Kurz();
            break;
        case btFundamentPlatte:
            if (IsLong())
                AddDurchstanznachweisEC2Fundamentplatte();
            else
                AddDurchstanznachweisEC2FundamentplatteKurz();
            break;
        case btEinzelfundament:
            if (IsLong())
                AddDurchstanznachweisEC2Einzelfundament();
            else
                AddDurchstanznachweisEC2EinzelfundamentKurz();
            break;
        default:
            break;
    }
}

// The six methods from here on differ only in the flag they pass. WriteProofEC2 finds the member
// from the current position itself, so the member in a method's name has no influence on the
// output.
void TReportEU::AddDurchstanznachweisEC2() {
    WriteProofEC2(true);
}
void TReportEU::AddDurchstanznachweisEC2Kurz() {
    WriteProofEC2(false);
}
void TReportEU::AddDurchstanznachweisEC2Fundamentplatte() {
    WriteProofEC2(true);
}
void TReportEU::AddDurchstanznachweisEC2Einzelfundament() {
    WriteProofEC2(true);
}
void TReportEU::AddDurchstanznachweisEC2FundamentplatteKurz() {
    WriteProofEC2(false);
}
void TReportEU::AddDurchstanznachweisEC2EinzelfundamentKurz() {
    WriteProofEC2(false);
}

}  // namespace pzw
