// The SIA 262:2013 punching-shear proof of the results chapter: the long derivation with the
// clauses of the standard (concrete part, punching reinforcement, fatigue, outer perimeter) and
// the short checks.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "design/helper_sia2013.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/integrity_studs.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/stahlpilz_result.h"
#include "parameter/seams/catalogue_access.h"
#include "platform/language_texts.h"
#include "reports/report_eu.h"
#include "reports/report_eu_formula.h"
#include "reports/report_eu_text.h"

namespace pzw {

using formula::I;
using formula::kDelta;
using formula::kDot;
using formula::kFailed;
using formula::kGammaS;
using formula::kMm2;
using formula::KN;
using formula::KNmm;
using formula::kNmm2;
using formula::kNoValue;
using formula::kOk;
using formula::kOver;
using formula::kPsi;
using formula::kRho;
using formula::kTau;
using formula::N;
using formula::Nmm2;
using formula::Sub;
using formula::Sup;
using formula::TProofRows;
using formula::U;

namespace {

// Fatigue: the stress range of the studs (N/mm2).
constexpr double kDeltaSigmaFat = 70.0;

// One design moment m_sd: the form of its bracket by where the column stands.
struct TMomentForm {
    bool Max = false;     // "max[1 ⁄ 8 ..." instead of "(1 ⁄ 8 ..."
    bool Twice = false;   // "⁄ (2 · b" instead of "⁄ (b"
    std::string Closing;  // "))", "); 1 ⁄ 4]" or "); 1 ⁄ 2]"
};

// Holds references to the row writer, position and result, so it must not outlive the call that
// builds it. Long and Short are the entries; both expect a fresh object and open the first table
// themselves. The values behind the "=" signs are mostly stored results: the formula and numbers
// rows explain them but do not recompute them, so a change in the design code needs a matching
// change in these texts.
struct TSIA2013Proof {
    TProofRows& Rows;
    const TPZWPosition& Position;
    const TCustomResultSIA2013& Result;
    TBemessungsvorschriftPZW Code;

    // The reference cast throws std::bad_cast when the slab is not a TBetonEU, while Load and Bars
    // below give null for a foreign or missing object and leave the check to their callers.
    const TBetonEU& Slab() const { return dynamic_cast<const TBetonEU&>(*Position.FBeton); }
    const TLoadSIA2013* Load() const { return dynamic_cast<const TLoadSIA2013*>(Position.FLoad.get()); }
    const TBewehrungEU* Bars() const { return dynamic_cast<const TBewehrungEU*>(Position.FBewehrung.get()); }
    // Without an SIA load the proof is written as approximation level 2, which decides whether the
    // moment and resistance steps appear.
    TPlattenrotationType Level() const { return Load() ? Load()->FPlattenrotation : prtNaeherungsstufe2; }
    double Fsd() const { return Bars() ? Bars()->Getfsd(Slab().FEinwirkungsdauer, Code) : 0.0; }
    double Es() const { return Position.FBewehrung ? Position.FBewehrung->GetEs(su_N_mm2) : 0.0; }
    // A result without a rail list counts as zero rails, so the stud numbers show 0 instead of
    // dereferencing null.
    int StandardRails() const {
        return Result.FSchienenstrangList ? Result.FSchienenstrangList->CountStandardSchienen() : 0;
    }
    std::string Area() const { return U(Result.FApzw.GetValueIn(su_mm2), "%.2f", kMm2); }
    std::string TauText() const { return Slab().Taucd().AsString(true, true, false, 0); }
    // The mean effective depth less the embedding depth, mm.
    double ReducedDepth() const {
        return Position.FBeton->Nutzhoehe(lu_mm) - Position.FBeton->FEinbindetiefe.GetValueIn(lu_mm);
    }
    // True when Fcv exceeds a sixth of Fdva: with Fdva 180 the limit is 30, so Fcv 25 keeps the
    // full form and Fcv 35 gives the shortened one. The shortened form puts the factor 0.7 in
    // front of V_Rd,c,max and V_Rd,s. The negated comparison also yields true when a value is not
    // a number.
    bool ShortenedForm() const { return !(Result.Fdva / 6 >= Result.Fcv); }

    // Step 1: the load less the soil pressure under the control perimeter.
    void SoilPressure() {
        // Members other than btFundamentPlatte get no row here; the first table then starts with
        // the next step.
        if (Position.FBeton->FBauteilposition != btFundamentPlatte) return;
        const TLoadSIA2013* load = Load();
        const bool head = Result.FStahlpilzResult && Result.FStahlpilzResult->FIsVorhanden;
        const TCustomBeton& slab = *Position.FBeton;
        // The soil area is taken at half the reduced depth (effective less embedding depth) from
        // the column. The stud head is handed over when the result reports it as present,
        // otherwise null stands for no head.
        const double area =
            Position.FStuetze->A_Bodenpressung(head ? Position.FStahlpilz.get() : nullptr, slab,
                                               (slab.Nutzhoehe() - slab.Einbindetiefe()) / 2, load);
        // A missing load prints as zero force and zero pressure, while the value row still shows
        // the stored V_d.
        Rows.Step(Rows.Sym("V", "d"), "V" + Sub("0d") + " - \xCF\x83" + Sub("0d") + kDot + "A" + Sub("1"),
                  KN(load ? load->FVd : 0.0) + " - " +
                      U(load ? load->FBodenpressung : 0.0, "%.2f", "kN/m\xC2\xB2") + kDot +
                      U(area, "%.2f", "m\xC2\xB2"),
                  KN(Result.FVd));
    }

    // Step 2: the design moments by the column's place (approximation level 2).
    void DesignMoments() {
        const TCustomStuetze& column = *Position.FStuetze;
        const std::string quarter = "); 1" + kOver + "4]";
        const std::string half = "); 1" + kOver + "2]";
        TMomentForm x;
        TMomentForm y;
        // The first matching place decides. Inner columns, wall ends and wall corners share the
        // plain bracket in both directions; at an edge, one direction gets the maximum with 1 ⁄ 4
        // and the other the simple bracket.
        if (column.IsInnen() || column.IsWandende() || column.IsWandecke()) {
            x = {false, true, "))"};
            y = {false, true, "))"};
        } else if (!column.IsEcke() && (column.IsRandLinks() || column.IsRandRechts())) {
            x = {true, true, quarter};
            y = {false, false, "))"};
        } else if (!column.IsEcke() && (column.IsRandOben() || column.IsRandUnten())) {
            x = {false, false, "))"};
            y = {true, true, quarter};
        } else if (column.IsEcke()) {
            // Edge queries are guarded by !IsEcke() above, so a corner column that also answers to
            // an edge query still lands here, with the lower bound 1 ⁄ 2 in both directions.
            x = {true, false, half};
            y = {true, false, half};
        } else {
            // No known place means no moment rows at all; the caller goes on with the resistances.
            return;
        }
        // Two head descriptions are needed: the strip widths b_s are read with the actual head,
        // the moments with an empty one.
        const TStahlpilzInfo head = Position.GetStahlPilzInfo();
        const TStahlpilzInfo none{};
        // The axes cross: m_sd,x goes with the eccentricity e_u,y and the width b_sx, m_sd,y with
        // e_u,x and b_sy.
        Moment("x", "u,y", "sx", x, THelperSIA2013::Geteuy(Position, Result.FVd),
               Position.GetEffektiveVerlegebreiteX(head),
               THelperSIA2013::Getmsdx(Position, none, Result.FVd));
        Moment("y", "u,x", "sy", y, THelperSIA2013::Geteux(Position, Result.FVd),
               Position.GetEffektiveVerlegebreiteY(head),
               THelperSIA2013::Getmsdy(Position, none, Result.FVd));
    }
    void Moment(const std::string& aAxis, const std::string& aE, const std::string& aB,
                const TMomentForm& aForm, double aEccentricity, double aWidth, double aMoment) {
        // Shared by the symbol and numbers rows so that both open the same bracket. An inner
        // column gives "V_d · (1 ⁄ 8 + |e| ⁄ (2 · b))"; an edge gives "V_d · max[1 ⁄ 8 + |e| ⁄ (2
        // · b); 1 ⁄ 4]". Closing must therefore end the denominator first and then the outer
        // bracket that was opened here.
        const std::string open = kDot + (aForm.Max ? "max[1" : "(1") + kOver + "8";
        const std::string formula = "V" + Sub("d") + open + " + |e" + Sub(aE) + "|" +
                                    (aForm.Twice ? kOver + "(2" + kDot + "b" : kOver + "(b") + Sub(aB) +
                                    aForm.Closing;
        const std::string numbers = KN(Result.FVd) + open + " + |" + U(aEccentricity, "%.2f", "mm") + "|" +
                                    (aForm.Twice ? kOver + "(2" + kDot : kOver + "(") +
                                    U(aWidth, "%.2f", "mm") + aForm.Closing;
        Rows.Step(Rows.Sym("m", "sd," + aAxis), formula, numbers, KNmm(aMoment), "Zif. 4.3.6.4.7");
    }

    // Step 3: the moment resistances.
    void MomentResistances() {
        // The factor 0.01 turns a percentage into a ratio: 0.85 becomes 0.0085, which the four
        // decimals of the numbers row can still show.
        const double rhoY = THelperSIA2013::GetRhoycalc(Position) * 0.01;
        const double rhoX = THelperSIA2013::GetRhoxcalc(Position) * 0.01;
        // The resistance about one axis comes from the bars of the other: m_Rd,x uses the ratio
        // and depth of the y direction, m_Rd,y those of the x direction. Swapping one argument
        // alone would make symbols and numbers disagree.
        Resistance("x", "ly", "y", rhoY, Position.FBeton->FNutzhoehe_dy.Value(), Result.FmRdx);
        Resistance("y", "lx", "x", rhoX, Position.FBeton->FNutzhoehe_dx.Value(), Result.FmRdy);
    }
    void Resistance(const std::string& aAxis, const std::string& aRho, const std::string& aDepth,
                    double aRatio, double aDepthValue, double aValue) {
        const double fsd = Fsd();
        const double fcd = Slab().fcd(Code);
        const std::string formula = kRho + Sub(aRho) + kDot + "d" + TRTF::SuperSub("2", aDepth) + kDot + "f" +
                                    Sub("sd") + kDot + "(1" + " - " + kRho + Sub(aRho) + kOver + "2" + kDot +
                                    "f" + Sub("sd") + kOver + "f" + Sub("cd") + ")";
        // Mirrors the formula piece by piece, including both places of the ratio and of f_sd. The
        // value row shows the stored resistance, so recalculating from these rounded figures can
        // differ slightly.
        const std::string numbers = N(aRatio, "%.4f") + kDot + N(aDepthValue, "%.2f") + Sup("2") + kDot +
                                    Nmm2(fsd) + kDot + "(1" + " - " + N(aRatio, "%.4f") + kOver + "2" + kDot +
                                    Nmm2(fsd) + kOver + Nmm2(fcd) + ")";
        Rows.Step(Rows.Sym("m", "Rd," + aAxis), formula, numbers, KNmm(aValue));
    }

    // Step 4: the slab rotations.
    void Rotations() {
        const TPlattenrotationType level = Level();
        // Level 3 lowers the leading factor from 1.5 to 1.2; levels 1 and 2 share 1.5.
        const double factor = level == prtNaeherungsstufe3 ? 1.2 : 1.5;
        const TStahlpilzInfo none{};
        // The moment of the factor about the other axis; none when the level writes no factor.
        auto momentOf = [&](bool aAboutY) -> std::optional<double> {
            // Level 1 has no moment ratio, which matches Concrete leaving out the moment
            // resistances at that level.
            if (level == prtNaeherungsstufe1) return std::nullopt;
            // Level 2 derives the moments from V_d; for level 3 a zero force is passed instead.
            const double force = level == prtNaeherungsstufe2 ? Result.FVd : 0.0;
            const double moment = aAboutY ? THelperSIA2013::Getmsdy(Position, none, force)
                                          : THelperSIA2013::Getmsdx(Position, none, force);
            // At level 3 a moment of practically zero drops the whole ratio from the row. At level
            // 2 the ratio stays even then, because its moments have been derived in the rows
            // above.
            if (level == prtNaeherungsstufe3 && std::abs(moment) <= kNoValue) return std::nullopt;
            return moment;
        };
        const TLoadSIA2013* load = Load();
        // The rotation in x takes span and depth of x but m_sd,y ⁄ m_Rd,y, since the resistance
        // about y is the one built from the x bars. The second call is the mirror image.
        Rotation("x", "sx", "y", factor, load ? load->FRsx : 0.0, Position.FBeton->FNutzhoehe_dx.Value(),
                 momentOf(true), Result.FmRdy, Result.Fpsix);
        Rotation("y", "sy", "x", factor, load ? load->FRsy : 0.0, Position.FBeton->FNutzhoehe_dy.Value(),
                 momentOf(false), Result.FmRdx, Result.Fpsiy);
    }
    void Rotation(const std::string& aAxis, const std::string& aR, const std::string& aOther, double aFactor,
                  double aRs, double aDepth, std::optional<double> aMoment, double aResistance,
                  double aValue) {
        const std::string exponent = Sup(N(1.5, "%.1f"));
        std::string formula = N(aFactor, "%.1f") + kDot + "r" + Sub(aR) + kOver + "d" + Sub(aAxis) + kDot +
                              "f" + Sub("sd") + kOver + "E" + Sub("s");
        // The same optional governs this symbol part and the continuation row below, so the
        // symbols and the numbers of the ratio appear or vanish together.
        if (aMoment)
            formula += kDot + "(m" + Sub("sd," + aOther) + kOver + "m" + Sub("Rd," + aOther) + ")" + exponent;
        const std::string numbers = N(aFactor, "%.1f") + kDot + U(aRs, "%.2f", "mm") + kOver +
                                    U(aDepth, "%.2f", "mm") + kDot + Nmm2(Fsd()) + kOver + Nmm2(Es());
        // The moment ratio goes into a row of its own because the numbers row is already long; an
        // empty text equals the default of Step, meaning no continuation.
        const std::string more =
            aMoment ? kDot + "(" + KNmm(*aMoment) + kOver + KNmm(aResistance) + ")" + exponent
                    : std::string();
        Rows.Step(Rows.Sym(kPsi, aAxis), formula, numbers, N(aValue, "%.4f"), "Zif. 4.3.6.4.1", more);
    }

    // The factor k_r falls with rotation and depth and is capped at 2. With ψ = 0.01, d = 200 mm
    // and k_g = 1 the bracket is 0.45 + 0.18 · 0.01 · 200 = 0.81 and k_r = 1.23; with ψ = 0 it
    // would be 1 ⁄ 0.45 = 2.22, so the cap gives 2.
    void Kr() {
        Rows.Step(Rows.Sym("k", "r"),
                  "min[1" + kOver + "(" + N(0.45, "%.2f") + " + " + N(0.18, "%.2f") + kDot + kPsi + kDot +
                      "d" + kDot + "k" + Sub("g") + "); 2]",
                  "min[1" + kOver + "(" + N(0.45, "%.2f") + " + " + N(0.18, "%.2f") + kDot +
                      N(Result.Fpsi, "%.4f") + kDot + U(Position.FBeton->Nutzhoehe(lu_mm), "%.2f", "mm") +
                      kDot + N(Result.Fkg, "%.2f") + "); 2]",
                  N(Result.Fkr, "%.2f"), "Zif. 4.3.6.3.2");
    }

    // The symbol product common to V_Rd,c and V_Rd,c,max. Both methods write their numbers in this
    // order (stress, depth, k_e, perimeter), so a reordering here has to be repeated there.
    std::string ResistanceTail() const {
        return kTau + Sub("cd") + kDot + "d" + Sub("v") + kDot + "k" + Sub("e") + kDot + "u";
    }

    // With a stud head the depth comes from TStahlpilz::Getdp, fed with the effective and the
    // embedding depth; without one it is their plain difference. The head must both exist as an
    // object and be reported as present by the position.
    void Vrdc() {
        std::string depth;
        if (Position.FStahlpilz && Position.IsStahlpilzVorhanden())
            depth = TStahlpilz::Getdp(Position.FBeton->NutzhoeheAsLengthValue(),
                                      Position.FBeton->EinbindetiefeAsLengthValue())
                        .AsString(true, true, false, 0);
        else
            depth = U(ReducedDepth(), "%.2f", "mm");
        Rows.Step(Rows.Sym("V", "Rd,c"), "k" + Sub("r") + kDot + ResistanceTail(),
                  N(Result.Fkr, "%.2f") + kDot + TauText() + kDot + depth + kDot + N(Result.Fke, "%.2f") +
                      kDot + U(Result.Fu1.GetValueIn(lu_mm), "%.2f", "mm"),
                  KN(Result.Fvrdc), "Zif. 4.3.6.3.1");
    }

    // The upper limit replaces k_r by the smaller of k_sys · k_r and 3.5: a system factor of 3 and
    // k_r = 1.3 give 3.9, so 3.5 governs. The shortened form multiplies this by 0.7 in both rows.
    void Vrdcmax() {
        const bool shortened = ShortenedForm();
        const std::string factor = shortened ? N(0.7, "%.1f") + kDot : std::string();
        const std::string formula = factor + "min[k" + Sub("sys") + kDot + "k" + Sub("r") + "; " +
                                    N(3.5, "%.1f") + "]" + kDot + ResistanceTail();
        const std::string numbers = factor + "min[" + N(Result.FFaktorNachweisMoeglich, "%.2f") + kDot +
                                    N(Result.Fkr, "%.2f") + "; " + N(3.5, "%.1f") + "]" + kDot + TauText() +
                                    kDot + U(ReducedDepth(), "%.2f", "mm") + kDot + N(Result.Fke, "%.2f") +
                                    kDot + U(Result.Fu1.GetValueIn(lu_mm), "%.2f", "mm");
        std::string clause = "Zif. 4.3.6.5.7";
        // The clause depends on the design code; the additional clause for the 0.7 factor is cited
        // under bvSIA262_2013Gutachten alone.
        if (Code == bvSIA262_2013Gutachten)
            clause = shortened ? "Zif. 4.3.6.5.8, Zif. 5.5.3.11" : "Zif. 4.3.6.5.8";
        Rows.Step(Rows.Sym("V", "Rd,c,max"), formula, numbers, KN(Result.Fvrdmax), clause);
    }

    std::string VdSymbols(std::string_view aResistance) const {
        return "V" + Sub("d") + kOver + "V" + Sub(aResistance);
    }

    // The utilisation the result page shows: the load raised step by step until V_d reaches the
    // resistance, which falls with the load (through m_sd and the soil inside u), so it differs
    // from the ratio at V_d.
    void Utilisation() {
        // A result that was not calculated has no utilisation to show, so the note is left out.
        if (Result.FResultKind == rkNichtBerechnet) return;
        Rows.Note(FormatTextArgs(GetRes(20037706), {U(ShownUtilisation(Result.FAuslastung), "%.1f", "%")}));
    }

    void Checks() {
        // The ratio is formed from the unrounded forces, so the verdict can differ from one formed
        // with the two decimals printed above. This check has its own pair of verdict texts,
        // unlike the kOk and kFailed of the others.
        Rows.CheckRow(VdSymbols("Rd,c"), Result.FVd / Result.Fvrdc, 400343, 400342);
        const TResultKind kind = Result.FResultKind;
        // The upper limit matters once punching reinforcement is in play, so its row is dropped
        // when the result says none is required.
        if (kind != rkPZWNichtErforderlich)
            Rows.CheckRow(VdSymbols("Rd,c,max"), Result.FVd / Result.Fvrdmax, kOk, kFailed);
        Utilisation();
        // The failure is named after the ratios and the utilisation, so the reader sees the
        // figures first and then the reason.
        if (IsFailedResultKind(kind)) Rows.Note(FailedKindText(Position, kind));
        IntegrityNote();
    }

    // Stud rails for integrity where the punching check needs none: the verdict and its remedy.
    void IntegrityNote() {
        if (!IntegrityStudsMissing(Position)) return;
        Rows.Note(GetRes(kIntegrityStudsRequiredText) + " " + GetRes(kIntegrityStudsRemedyText));
    }

    // Step 9: the coefficient of eccentricity.
    void Ke() {
        const TLoadSIA2013* load = Load();
        // The heading and the step appear for the extended mode of the load alone; in other modes
        // k_e still enters the products above as a plain number.
        if (!load || load->FBetaMode != bmtErweitert) return;
        Rows.Heading(400407);
        const TCustomRundschnitt& perimeter = Position.FStuetze->Nachweisschnitt();
        // Lengths and areas of the perimeter are scaled from mm to m to suit kNm ⁄ kN: an offset
        // of 250 becomes 0.25 m, and an area of 1200000 becomes 1.20 m².
        const double offset = perimeter.Linienschwerpunkt().VectorLength() * 0.001;
        const double area = perimeter.A() * 0.000001;
        // Ends the absolute value and opens the root; the "))" at the end of both rows closes the
        // root and the outer denominator.
        const std::string root = "| / \xE2\x88\x9A(4/\xCF\x80" + kDot;
        Rows.Step(Rows.Sym("k", "e"),
                  "1 / (1 + |M" + Sub("d") + " / V" + Sub("d") + " - " + kDelta + "e" + root + "A" +
                      Sub("1") + "))",
                  "1 / (1 + |" + U(load->Md(), "%.2f", "kNm") + " / " + KN(Result.FVd) + " - " +
                      U(offset, "%.2f", "m") + root + U(area, "%.2f", "m\xC2\xB2") + "))",
                  N(Result.Fke, "%.2f"), "Zif. 4.3.6.2.4");
    }

    // The concrete part: steps 1 to 9.
    void Concrete() {
        // Expects an open table. The steps follow the derivation: moments and resistances feed the
        // rotations, these feed k_r, and k_r feeds both concrete resistances. Each NewTable
        // separates one step from the next, which is why it sits inside the conditions for steps
        // that may be left out.
        const TPlattenrotationType level = Level();
        SoilPressure();
        if (level == prtNaeherungsstufe2) {
            DesignMoments();
            Rows.NewTable();
        }
        if (level != prtNaeherungsstufe1) {
            MomentResistances();
            Rows.NewTable();
        }
        Rotations();
        Rows.NewTable();
        Kr();
        Rows.NewTable();
        Vrdc();
        Rows.NewTable();
        Vrdcmax();
        Rows.NewTable();
        Checks();
        Ke();
    }

    // Symbols of the stud product without the stress; StudNumbers below lists rails, studs per
    // rail, area and k_e in the same order.
    std::string StudFormula() const {
        return "m" + Sub("C") + kDot + "n" + Sub("C") + kDot + "A" + Sub("s") + kDot + "k" + Sub("e");
    }
    std::string StudNumbers() const {
        return I(StandardRails()) + kDot + I(Result.Fnc) + kDot + Area() + kDot + N(Result.Fke, "%.2f");
    }

    // Step 11: the stress of the studs (when the product is in the catalogue) and V_Rd,s.
    void Studs() {
        const ICatalogueAccess* catalogue = GetCatalogueAccess();
        const catalogue::TAnchorEUDB* anchor = nullptr;
        try {
            // An empty product text is not looked up. Without a catalogue or a match the anchor
            // stays null.
            if (catalogue && !Result.FAnkertyp.empty())
                anchor = catalogue->GetAnchorEUByGUID(StringToGUID(Result.FAnkertyp));
        } catch (const std::exception&) {
            anchor = nullptr;  // a malformed product text: the product is not in the catalogue
        }
        // The stress derivation needs the anchor diameter from the catalogue, so it is skipped
        // without an anchor. The V_Rd,s rows below still appear, as they use the stored stress.
        if (anchor) {
            const std::string fsd = "f" + Sub("sd,PZW");
            // The stress grows with the rotation ψ and is capped at f_sd,PZW by the outer minimum.
            Rows.Step(Rows.Sym("\xCF\x83", "sd"),
                      "min[E" + Sub("s") + kDot + kPsi + kOver + "6" + kDot + "(1 " + " + f" + Sub("bd") +
                          kOver + fsd + kDot + "d" + kOver + "d" + Sub("A") + "); " + fsd + "]",
                      "min[" + N(Es(), "%.0f") + kDot + N(Result.Fpsi, "%.4f") + kOver + "6" + kDot + "(1 " +
                          " + " + N(Slab().fbd(Code), "%.2f") + kOver + N(Result.Ffsd_PZW, "%.0f") + kDot +
                          N(Position.FBeton->Nutzhoehe(lu_mm), "%.0f") + kOver +
                          N(anchor->da.Value(), "%.0f") + "); " + N(Result.Ffsd_PZW, "%.0f") + "]",
                      Nmm2(Result.FSigmasd), "Zif. 4.3.6.5.4");
        }
        const bool shortened = ShortenedForm();
        const std::string factor = shortened ? N(0.7, "%.1f") + kDot : std::string();
        // Without a clause the fourth field is still a right-aligned fragment, empty.
        const std::string clause =
            shortened ? Rows.RightCell("Zif. 5.5.3.11") : Rows.Report().RtfSubscripted(TRTF::Right(""), "");
        // Written with Row instead of Step so that the clause cell can be controlled. The three
        // rows keep the pattern of a step: symbols, numbers, value, with the symbol cell blank
        // after the first.
        Rows.Row(Rows.Sym("V", "Rd,s"), "=",
                 Rows.Cell(factor + "m" + Sub("C") + kDot + "n" + Sub("C") + kDot + "A" + Sub("s") + kDot +
                           "k" + Sub("e") + kDot + "\xCF\x83" + Sub("sd")),
                 clause);
        Rows.Row({}, "=", Rows.Cell(factor + StudNumbers() + kDot + Nmm2(Result.FSigmasd)));
        Rows.Row({}, "=", Rows.Cell(KN(Result.GetVrds())));
    }

    // Step 12: fatigue of the studs.
    void Fatigue() {
        const TLoadSIA2013* load = Load();
        const double dynamic = load ? load->FVddyn : 0.0;
        // Without a dynamic share there is nothing to check, and the proof goes straight on to the
        // outer perimeter.
        if (std::abs(dynamic) <= kNoValue) return;
        // The studs take the dynamic load beyond V_Rd,c, but at least half of it: for 300 kN and
        // V_Rd,c = 200 kN the difference is 100 kN, so 150 kN governs.
        const double force = std::max(dynamic - Result.Fvrdc, 0.5 * dynamic);
        // Area times stud count, k_e and stress range over the partial factor gives N, and 0.001
        // turns it into kN. For 154 mm², 10 rails of 6 studs and k_e = 1 this is 154 · 60 · 70 ⁄
        // 1.15 · 0.001 = 562.43 kN. Unlike most steps this value is worked out here, so the rows
        // below must show the same factors.
        const double resistance = Result.FApzw.GetValueIn(su_mm2) * (StandardRails() * Result.Fnc) *
                                  Result.Fke * kDeltaSigmaFat / kGammaS * 0.001;
        Rows.NewTable();
        Rows.Step(
            Rows.Sym(kDelta + "V", "d,s"),
            "max(" + kDelta + "V" + Sub("d") + " - V" + Sub("Rd,c") + "; 1" + kOver + "2" + kDot + kDelta +
                "V" + Sub("d") + ")",
            "max(" + KN(dynamic) + " - " + KN(Result.Fvrdc) + "; 1" + kOver + "2" + kDot + KN(dynamic) + ")",
            KN(force));
        Rows.NewTable();
        Rows.Step(Rows.Sym(kDelta + "V", "Rd,s"),
                  StudFormula() + kDot + kDelta + "\xCF\x83" + Sub("sd,fat") + kOver + "\xCE\xB3" + Sub("s"),
                  StudNumbers() + kDot + U(kDeltaSigmaFat, "%.0f", kNmm2) + kOver + N(kGammaS, "%.2f"),
                  KN(resistance));
        Rows.NewTable();
        Rows.CheckRow(kDelta + "V" + Sub("d,s") + kOver + kDelta + "V" + Sub("Rd,s"), force / resistance, kOk,
                      kFailed);
    }

    // Step 13: the anchorage lengths and the outer perimeter.
    void OuterPerimeter() {
        // Where no reinforcement is required there is no reinforced zone to end, hence no outer
        // perimeter.
        if (Result.FResultKind == rkPZWNichtErforderlich) return;
        Rows.Heading(20000066);
        const double effective = StandardStringLength(Result);
        Rows.Row(Rows.Sym("l", "ua,req"), "=",
                 TLengthRecord(Result.FrOut, lu_mm).AsString(true, true, false, 0),
                 Rows.RightCell(GetRes(20011418)));
        Rows.Row(Rows.Sym("l", "a,req"), "=", Result.Fls.AsString(true, true, false, 0),
                 Rows.RightCell("l" + Sub("ua,req") + " - 1" + kOver + "2" + kDot + "d" + Sub("va")));
        Rows.Row(Rows.Sym("l", "a,eff"), "=", Rows.Cell(U(effective, "%.0f", "mm")),
                 Rows.RightCell(GetRes(20001237)));
        // The provided length reaches half of d_va beyond the effective rail length: 420 mm with
        // d_va = 180 mm gives 510 mm. The required pair above is related the other way round, by
        // subtracting half of d_va.
        Rows.Row(Rows.Sym("l", "ua,eff"), "=", U(0.5 * Result.Fdva + effective, "%.0f", "mm"),
                 Rows.RightCell("l" + Sub("a,eff") + " + 1" + kOver + "2" + kDot + "d" + Sub("va")));
        Rows.NewTable();
        // Same build as V_Rd,c, but with the depth d_va and the outer perimeter u_a (Fu2) in place
        // of d_v and u (Fu1).
        Rows.Step(Rows.Sym("V", "Rd,ca"),
                  "k" + Sub("r") + kDot + kTau + Sub("cd") + kDot + "d" + Sub("va") + kDot + "k" + Sub("e") +
                      kDot + "u" + Sub("a"),
                  N(Result.Fkr, "%.2f") + kDot + TauText() + kDot + U(Result.Fdva, "%.2f", "mm") + kDot +
                      N(Result.Fke, "%.2f") + kDot + U(Result.Fu2.GetValueIn(lu_mm), "%.2f", "mm"),
                  KN(Result.Fvrdca), "Zif. 4.3.6.5.9");
        Rows.NewTable();
        Rows.CheckRow(VdSymbols("Rd,ca"), Result.FVd / Result.Fvrdca, kOk, kFailed);
    }

    // Steps 10 to 13.
    void Reinforcement() {
        // Both conditions must hold: the position calls for this proof and the stud force is
        // positive. The negated comparison also leaves out a force that is not a number.
        if (!NeedsReinforcementProof(Position) || !(Result.FVrdAnker > 0)) return;
        Rows.Heading(20000065);
        const TBauteilposition member = Position.FBeton->FBauteilposition;
        // Foundation members carry the plain difference V_d - V_Rd,c, other members at least half
        // of V_d. For V_d = 500 kN and V_Rd,c = 300 kN that is 200 kN for a footing and max(200;
        // 250) = 250 kN for a slab.
        const bool footing =
            member == btFundamentPlatte || member == btEinzelfundament || member == btStreifenFundament;
        const std::string difference = "V" + Sub("d") + " - V" + Sub("Rd,c");
        const std::string numbers = KN(Result.FVd) + " - " + KN(Result.Fvrdc);
        if (footing)
            Rows.Step(Rows.Sym("V", "d,s"), difference, numbers, KN(Result.FVrdAnker), "Zif. 4.3.6.5.2");
        else
            Rows.Step(Rows.Sym("V", "d,s"),
                      "max(" + difference + "; 1" + kOver + "2" + kDot + "V" + Sub("d") + ")",
                      "max(" + numbers + "; 1" + kOver + "2" + kDot + KN(Result.FVd) + ")",
                      KN(Result.FVrdAnker), "Zif. 4.3.6.5.2");
        Rows.NewTable();
        Studs();
        Rows.NewTable();
        // FVrdAnker is the acting force printed as V_d,s above, and GetVrds gives the resistance,
        // so the quotient is load over resistance.
        Rows.CheckRow("V" + Sub("d,s") + kOver + "V" + Sub("Rd,s"), Result.FVrdAnker / Result.GetVrds(), kOk,
                      kFailed);
        Fatigue();
        OuterPerimeter();
    }

    // The table has to be open before Concrete, which starts writing rows at once. Reinforcement
    // brings its own heading and table when it applies.
    void Long() {
        Rows.Report().AddHeading2(GetRes(20000064), true);
        Rows.Open();
        Concrete();
        Reinforcement();
    }

    void ShortRow(std::string_view aSymbols, double aFirst, double aSecond, int aFulfilledId, int aFailedId) {
        Rows.ShortCheck(aSymbols, KN(aFirst), KN(aSecond), aFirst / aSecond, aFulfilledId, aFailedId);
    }

    // The result kind selects the rows. The two successful kinds open another table after their
    // notes, so that the stud checks at the end have one to write into; a failed kind ends early.
    void Short() {
        Rows.Open();
        const TResultKind kind = Result.FResultKind;
        if (kind == rkPZWErforderlich) {
            ShortRow(VdSymbols("Rd,c"), Result.FVd, Result.Fvrdc, 400343, 400342);
            ShortRow(VdSymbols("Rd,c,max"), Result.FVd, Result.Fvrdmax, kOk, kFailed);
            Utilisation();
            Rows.Open();
        }
        if (kind == rkPZWNichtErforderlich) {
            ShortRow(VdSymbols("Rd,c"), Result.FVd, Result.Fvrdc, 400343, 400342);
            Utilisation();
            // The note is tied to the ratio itself and not just to the result kind: at exactly 1.0
            // it still appears, above that it is left out.
            if (Result.FVd / Result.Fvrdc <= 1.0) Rows.Note(400380);
            IntegrityNote();
            Rows.Open();
        }
        if (IsFailedResultKind(kind)) {
            // The checks the verdict rests on, and the failure named where the verdict stands.
            if (kind != rkNichtBerechnet) {
                // For rkNichtBerechnet these rows are skipped, leaving just the failure text, as
                // there are no calculated forces to compare.
                ShortRow(VdSymbols("Rd,c"), Result.FVd, Result.Fvrdc, 400343, 400342);
                ShortRow(VdSymbols("Rd,c,max"), Result.FVd, Result.Fvrdmax, kOk, kFailed);
            }
            Utilisation();
            Rows.Note(FailedKindText(Position, kind));
            return;
        }
        if (!NeedsReinforcementProof(Position) || !(Result.FVrdAnker > 0)) return;
        if (kind == rkPZWErforderlich || kind == rkPZWNichtErforderlich)
            ShortRow("V" + Sub("d,s") + kOver + "V" + Sub("Rd,s"), Result.FVrdAnker, Result.GetVrds(), kOk,
                     kFailed);
        // The outer perimeter is checked when reinforcement is required, in line with the long
        // form, which skips it for rkPZWNichtErforderlich.
        if (kind == rkPZWErforderlich) ShortRow(VdSymbols("Rd,ca"), Result.FVd, Result.Fvrdca, kOk, kFailed);
    }
};

}  // namespace

void TReportEU::AddProofSIA2013() {
    if (IsLong())
        AddDurchstanznachweisSIA262_2013();
    else
        AddDurchstanznachweisSIA262_2013Kurz();
}

// Common to both lengths: takes the current position and result, picks the table style and runs
// the matching derivation. The two public wrappers below differ in the flag alone.
void TReportEU::WriteProofSIA2013(bool aLong) {
    TPZWPosition& position = Current();
    const auto* result = dynamic_cast<const TCustomResultSIA2013*>(CurrentResultEU());
    // A result of another design code, or none, fails the cast, and nothing is written to the
    // report.
    if (!result) return;
    // The opener is passed as a member pointer, so every table that the rows start later has the
    // same style: the SIA table for the long form, the Eurocode result table for the short one.
    TProofRows rows(*this, aLong ? &TReportEU::OpenResultTableSIA2013 : &TReportEU::OpenResultTableEC);
    TSIA2013Proof proof{rows, position, *result, position.FBemessungsvorschrift};
    if (aLong)
        proof.Long();
    else
        proof.Short();
}

void TReportEU::AddDurchstanznachweisSIA262_2013() {
    WriteProofSIA2013(true);
}

void TReportEU::AddDurchstanznachweisSIA262_2013Kurz() {
    WriteProofSIA2013(false);
}

}  // namespace pzw
