// The steel shear head chapter: the short form with the utilisations of the beams and of the
// partial-area compression, and the long form (SIA 262:2013 and Eurocode 2) that works out the
// beam checks, the partial-area compression and the welds from their formulas.
#include <cmath>
#include <string>

#include "parameter/model/position.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/stahlpilz_result.h"
#include "platform/language_texts.h"
#include "reports/report_eu.h"
#include "reports/report_eu_formula.h"
#include "reports/report_eu_text.h"

namespace pzw {

namespace {

using formula::Fulfilled;
using formula::kAlpha;
using formula::kBeta;
using formula::kCm2;
using formula::kCm3;
using formula::kDelta;
using formula::kDot;
using formula::kFailed;
using formula::kGamma;
using formula::kNmm2;
using formula::kOk;
using formula::kOver;
using formula::kRoot;
using formula::kSigma;
using formula::kTau;
using formula::N;
using formula::RatioText;
using formula::Sub;
using formula::Sup;
using formula::TFormulaRows;
using formula::U;

// val(X) and val(X, "u"): "%.2f" with or without the unit; val1(X): "%.1f".
std::string Val(double aValue) {
    return N(aValue, "%.2f");
}
std::string Val(double aValue, const std::string& aUnit) {
    // aUnit is appended as the caller built it, so ready-made strings such as kNmm2 and kCm3 go in
    // as they are. The value is not converted: it must already be in the unit named beside it.
    return U(aValue, "%.2f", aUnit);
}
std::string Val1(double aValue) {
    return N(aValue, "%.1f");
}

// A position without a FStahlpilz object counts as not bearing on concrete. Both forms use this
// test to leave out the partial-area compression section.
bool BearsOnConcrete(const TPZWPosition& aPosition) {
    return aPosition.FStahlpilz && (aPosition.FStahlpilz->FPilzauflagerung == paFertigteil ||
                                    aPosition.FStahlpilz->FPilzauflagerung == paBeton);
}

// These six kinds are the gate to the reason text in the long form. A kind added here also needs a
// case in the switch there, otherwise it gets the default text.
bool NoHeadFits(TStahlPilzResultKind aKind) {
    return aKind == srkNotPossibleWidth || aKind == srkNotPossibleHeight || aKind == srkNotPossibleasxymin ||
           aKind == srkNotPossibleaw || aKind == srkNotPossibleOpening || aKind == srkNotPossibleasxymax;
}

// The rows of the long form: each item in a proof table of its own.
class TSteelHeadWriter : public TFormulaRows {
  public:
    // aKe is stored for both standards but reaches the text only when aSia is true, so the
    // Eurocode form may pass whatever the result holds.
    TSteelHeadWriter(TReportEU& aReport, bool aSia, double aKe)
        : TFormulaRows(aReport), fSia(aSia), fKe(aKe) {}

    // " · k_e" after a resistance formula and " · <k_e>" after its values in the SIA form.
    std::string KeFormula() const { return fSia ? kDot + "k" + Sub("e") : std::string(); }
    // Has to accompany KeFormula in the same derivation. Appending only one of the two would leave
    // the symbolic line and the line of numbers with different factors.
    std::string KeValue() const { return fSia ? kDot + Val(fKe) : std::string(); }

    // Must come before the rows of an item, because Row and Cont do not open a table themselves.
    void Open() { Report().OpenResultTableSIA2013(); }
    void Spacer() { Report().AddSpacerM2(); }

    // Writes one quantity as three lines: symbol with formula, then the numbers put in, then the
    // result. Nothing is calculated here; all three are finished strings, so formula, values and
    // result must be kept consistent by the caller. The remark, such as a clause number, stands
    // right-aligned beside the formula.
    void Derivation(const std::string& aSymbol, const std::string& aFormula, const std::string& aValues,
                    const std::string& aResult, const std::string& aRemark = {}, bool aSpacer = true) {
        Open();
        Row(E(aSymbol), aFormula, aRemark.empty() ? std::string() : E(TRTF::Right(aRemark)));
        Cont(aValues);
        Cont(aResult);
        if (aSpacer) Spacer();
    }
    // Ratio text and status come from the same aEta, so the printed number and the verdict cannot
    // stem from different calculations.
    void CheckRow(const std::string& aSymbol, double aEta, bool aSpacer = true) {
        Open();
        Row(E(aSymbol), RatioText(aEta), Status(Fulfilled(aEta) ? kOk : kFailed));
        if (aSpacer) Spacer();
    }
    // The ratio and status go on a second line because the formula already fills the first.
    // aFormula is only text; aEta must come from the matching interaction method of the proof.
    void Interaction(const std::string& aSub, const std::string& aFormula, double aEta, bool aSpacer) {
        Open();
        Row(E(kBeta + Sub(aSub)), aFormula);
        Cont(RatioText(aEta), Status(Fulfilled(aEta) ? kOk : kFailed));
        if (aSpacer) Spacer();
    }

  private:
    bool fSia;
    double fKe;
};

}  // namespace

// ---- entry ----

void TReportEU::AddSteelHeadChapter() {
    if (IsLong())
        AddSteelHeadChapterLong();
    else
        AddSteelHeadChapterShort();
}

void TReportEU::AddSteelHeadChapterLong() {
    const TCustomResultEU* result = CurrentResultEU();
    const TCustomStahlpilzResult* head = result ? result->GetStahlPilzResult() : nullptr;
    // The dynamic type of the head result selects the standard, not a setting of the report. A
    // null head fails both casts, and so does a result of another type; in either case the long
    // chapter writes nothing, not even its heading.
    if (dynamic_cast<const TStahlpilzResultSIA*>(head))
        AddSteelHeadChapterSIA();
    else if (dynamic_cast<const TStahlpilzResultEC2*>(head))
        AddSteelHeadChapterEC2();
}

void TReportEU::AddSteelHeadChapterSIA() {
    AddSteelHeadChapterLongForm(true);
}

void TReportEU::AddSteelHeadChapterEC2() {
    AddSteelHeadChapterLongForm(false);
}

// ---- long form ----

void TReportEU::AddSteelHeadChapterLongForm(bool aSia) {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    const TCustomStahlpilzResult* head = result ? result->GetStahlPilzResult() : nullptr;
    // Returning before the first heading keeps an empty chapter out of the report. From here on
    // result is also non-null, since head was obtained through it.
    if (!head) return;
    AddSpacerM1();
    AddHeading1(Res(20000142), true);
    // When no head fits, the reason replaces the whole calculation, including the page break and
    // closing picture. Both conditions are needed: without FIsVorhanden the chapter carries on
    // with the proofs.
    if (head->FIsVorhanden && NoHeadFits(head->FStahlPilzResultKind)) {
        OpenTextTable();
        AddRow({Res(20000174)}, 0);
        std::string reason;
        switch (head->FStahlPilzResultKind) {
            case srkNotPossibleWidth:
                reason = Res(20000207);
                break;
            case srkNotPossibleHeight:
                reason = Res(20000172);
                break;
            case srkNotPossibleasxymin:
                reason = Res(20000282);
                break;
            case srkNotPossibleaw:
                // This text is the only reason that takes an argument, and the argument is the
                // fixed value 1.0.
                reason = FormatTextArgs(Res(20000298), {1.0});
                break;
            case srkNotPossibleOpening:
                reason = Res(20000173);
                break;
            // Of the kinds NoHeadFits lets through, only srkNotPossibleasxymax arrives here.
            default:
                reason = Res(20000816);
                break;
        }
        AddRow({reason}, 0);
        if (aSia) AddSpacerM2();
        return;
    }

    TSteelHeadWriter w(*this, aSia, result->Fke);
    const double vd = result->FVd;
    const TMomentenverlauf* moments = head->FMomentenverlauf.get();
    // Without a moment distribution the factors and the moment difference print as 0.00, while the
    // design moments below still come from the beam proofs.
    const double deltaM = moments ? moments->FDeltaM : 0.0;

    // Edge beams.
    AddHeading2(Res(20000181), true);
    if (const TNachweisRandtraeger* edge = head->FNachweisRandtraeger.get()) {
        // The dimension is taken as text from the input of the position, whereas a_x and a_y come
        // from the result. It stays empty if the position has no FStahlpilz.
        const std::string xp =
            position.FStahlpilz ? position.FStahlpilz->Fx.AsString(true, true, false, 0) : "";
        const std::string yp =
            position.FStahlpilz ? position.FStahlpilz->Fy.AsString(true, true, false, 0) : "";
        w.Derivation("M" + Sub("ed,x"), kAlpha + Sub("x") + kDot + kDelta + "M",
                     Val(moments ? moments->Falpharx : 0.0) + kDot + Val(deltaM, "kNm"),
                     Val(edge->FMedx, "kNm"));
        w.Derivation("M" + Sub("ed,y"), kAlpha + Sub("y") + kDot + kDelta + "M",
                     Val(moments ? moments->Falphary : 0.0) + kDot + Val(deltaM, "kNm"),
                     Val(edge->FMedy, "kNm"));
        // The edge beams have one plastic moment and one plastic shear resistance, used for both
        // directions. The main beams further down have a separate value for x and y.
        w.Derivation("M" + Sub("pld"),
                     kSigma + Sub("Rd") + kDot + "2" + kDot + "S" + Sub("y") + w.KeFormula(),
                     Val(edge->FSigmard, kNmm2) + kDot + "2" + kDot + Val(edge->FSy, kCm3) + w.KeValue(),
                     Val(edge->FMpld, "kNm"));
        w.CheckRow("M" + Sub("ed,x") + kOver + "M" + Sub("pld"), edge->etax_M());
        w.CheckRow("M" + Sub("ed,y") + kOver + "M" + Sub("pld"), edge->etay_M());
        // The formula gives each side a quarter of V_d, scaled by the ratio of a_x to x_p. With
        // V_d = 800 kN and a_x half of x_p this is 800 / 4 · 0.5 = 100 kN.
        w.Derivation(
            "V" + Sub("ed,x"), "V" + Sub("d") + kOver + "4" + kDot + "a" + Sub("x") + kOver + "x" + Sub("p"),
            Val(vd, "kN") + kOver + "4" + kDot + Val(head->Fax) + kOver + xp, Val(edge->FVedx, "kN"));
        w.Derivation(
            "V" + Sub("ed,y"), "V" + Sub("d") + kOver + "4" + kDot + "a" + Sub("y") + kOver + "y" + Sub("p"),
            Val(vd, "kN") + kOver + "4" + kDot + Val(head->Fay) + kOver + yp, Val(edge->FVedy, "kN"));
        w.Derivation("V" + Sub("pld"), kTau + Sub("Rd") + kDot + "A" + Sub("r") + w.KeFormula(),
                     Val(edge->Ftaurd, kNmm2) + kDot + Val(edge->FA, kCm2) + w.KeValue(),
                     Val(edge->FVpld, "kN"));
        w.CheckRow("V" + Sub("ed,x") + kOver + "V" + Sub("pld"), edge->etax_V());
        w.CheckRow("V" + Sub("ed,y") + kOver + "V" + Sub("pld"), edge->etay_V());
        for (const char* axis : {"x", "y"}) {
            const std::string ed = std::string("ed,") + axis;
            // Besides choosing the method, x serves as the spacer flag: a gap follows the x item,
            // and none follows y because the section ends there.
            const bool x = axis[0] == 'x';
            // Linear interaction for the edge beams. With a moment ratio of 0.75 and a shear ratio
            // of 0.60 it gives 0.8 · 0.75 + 0.33 · 0.60 = 0.798. The factors 0.8 and 0.33 are only
            // printed here; the value comes from InteraktionX or InteraktionY, so a change there
            // has to be repeated in this text and in the short form.
            w.Interaction(axis,
                          Val1(0.8) + kDot + "M" + Sub(ed) + kOver + "M" + Sub("pld") + " + " + Val(0.33) +
                              kDot + "V" + Sub(ed) + kOver + "V" + Sub("pld"),
                          x ? edge->InteraktionX() : edge->InteraktionY(), x);
        }
    }

    // Main beams.
    AddHeading2(Res(20000182), true);
    if (const TNachweisHaupttraeger* main = head->FNachweisHaupttraeger.get()) {
        w.Derivation("M" + Sub("ed,x"), kAlpha + Sub("x") + kDot + kDelta + "M",
                     Val(moments ? moments->Falphahx : 0.0) + kDot + Val(deltaM, "kNm"),
                     Val(main->FMedx, "kNm"));
        w.Derivation("M" + Sub("ed,y"), kAlpha + Sub("y") + kDot + kDelta + "M",
                     Val(moments ? moments->Falphahy : 0.0) + kDot + Val(deltaM, "kNm"),
                     Val(main->FMedy, "kNm"));
        w.Derivation(
            "M" + Sub("pld,x"),
            kSigma + Sub("Rd") + kDot + "n" + Sub("x") + kDot + "W" + Sub("pl,x") + w.KeFormula(),
            Val(main->FSigmardx, kNmm2) + kDot + Val(main->Fnx) + kDot + Val(main->Fwplx, kCm3) + w.KeValue(),
            Val(main->FMpldx, "kNm"));
        w.Derivation(
            "M" + Sub("pld,y"),
            kSigma + Sub("Rd") + kDot + "n" + Sub("y") + kDot + "W" + Sub("pl,y") + w.KeFormula(),
            Val(main->FSigmardy, kNmm2) + kDot + Val(main->Fny) + kDot + Val(main->Fwply, kCm3) + w.KeValue(),
            Val(main->FMpldy, "kNm"));
        w.CheckRow("M" + Sub("ed,x") + kOver + "M" + Sub("pld,x"), main->etax_M());
        w.CheckRow("M" + Sub("ed,y") + kOver + "M" + Sub("pld,y"), main->etay_M());
        // A quarter of V_d is shared among the n_x beams of that direction: 800 kN and n_x = 2
        // give 800 / 4 · 1 / 2 = 100 kN.
        w.Derivation("V" + Sub("ed,x"), "V" + Sub("d") + kOver + "4" + kDot + "1" + kOver + "n" + Sub("x"),
                     Val(vd, "kN") + kOver + "4" + kDot + "1" + kOver + Val(main->Fnx),
                     Val(main->FVedx, "kN"));
        w.Derivation("V" + Sub("ed,y"), "V" + Sub("d") + kOver + "4" + kDot + "1" + kOver + "n" + Sub("y"),
                     Val(vd, "kN") + kOver + "4" + kDot + "1" + kOver + Val(main->Fny),
                     Val(main->FVedy, "kN"));
        // The values come from two objects: the web thickness from the head result, the height,
        // count and shear strength from the main beam proof.
        w.Derivation("V" + Sub("pld,x"),
                     kTau + Sub("Rd") + kDot + "n" + Sub("x") + kDot + "t" + Sub("x") + kDot + "h" +
                         Sub("p") + w.KeFormula(),
                     Val(main->FTaurdx, kNmm2) + kDot + Val(main->Fnx) + kDot + Val(head->FStegdickeX, "mm") +
                         kDot + Val(main->Fhpx, "mm") + w.KeValue(),
                     Val(main->FVpldx, "kN"));
        w.Derivation("V" + Sub("pld,y"),
                     kTau + Sub("Rd") + kDot + "n" + Sub("y") + kDot + "t" + Sub("y") + kDot + "h" +
                         Sub("p") + w.KeFormula(),
                     Val(main->FTaurdy, kNmm2) + kDot + Val(main->Fny) + kDot + Val(head->FStegdickeY, "mm") +
                         kDot + Val(main->Fhpy, "mm") + w.KeValue(),
                     Val(main->FVpldy, "kN"));
        w.CheckRow("V" + Sub("ed,x") + kOver + "V" + Sub("pld,x"), main->etax_V());
        w.CheckRow("V" + Sub("ed,y") + kOver + "V" + Sub("pld,y"), main->etay_V());
        for (const char* axis : {"x", "y"}) {
            const std::string ed = std::string("ed,") + axis;
            const std::string pld = std::string("pld,") + axis;
            const bool x = axis[0] == 'x';
            // Quadratic interaction, unlike the linear one of the edge beams. Ratios of 0.80 and
            // 0.70 each stay below 1, yet 0.64 + 0.49 = 1.13 exceeds it, which is why this line is
            // needed beside the single checks.
            w.Interaction(axis,
                          "(M" + Sub(ed) + kOver + "M" + Sub(pld) + ")" + Sup("2") + " + (V" + Sub(ed) +
                              kOver + "V" + Sub(pld) + ")" + Sup("2"),
                          x ? main->InteraktionX() : main->InteraktionY(), x);
        }
    }

    // Partial-area compression below the head.
    const TNachweisTeilflaechenpressung* area = head->FNachweisTeilflaechenpressung.get();
    // Heading and content appear only if the head bears on concrete and the proof exists. The
    // short form differs: it writes its heading before looking for the proof.
    if (BearsOnConcrete(position) && area) {
        AddHeading2(Res(20000183) + (aSia ? " (SIA 262:2013)" : " (EN1992)"), true);
        // The units work out to kN: with f_cd = 20 N/mm², A_c0 = 400 cm² = 40000 mm² and no
        // further reduction, 3 · 20 · 40000 = 2400000 N = 2400 kN.
        w.Derivation("F" + Sub("R,u"),
                     Val1(3) + kDot + "f" + Sub("cd") + kDot + "A" + Sub("c0") + w.KeFormula(),
                     Val1(3) + kDot + Val(area->Ffcd, kNmm2) + kDot + Val(area->FAc0, kCm2) + w.KeValue(),
                     Val(area->FFru, "kN"), "Zif. 4.2.1.10");
        w.CheckRow("V" + Sub("d") + kOver + "F" + Sub("R,u"), area->eta());
        AddTextBlock(FormatTextArgs(Res(20000186), {area->FAsx, area->FAsy}));
    }

    // Welds.
    const TCustomNachweisSchweissnaehte* welds = head->FNachweisSchweissnaehte.get();
    if (aSia) {
        // The heading depends on aSia alone. If the weld proof is absent or of the other type, the
        // cast below yields null and the heading stands without rows.
        AddHeading2(Res(20000184) + " (SIA 263:2013)", true);
        if (const auto* sia = dynamic_cast<const TNachweisSchweissnaehteSIA*>(welds)) {
            w.Open();
            w.Row(w.E("F" + Sub("Ed")), Val(sia->Ffed, "kN"));
            w.Spacer();
            // Before k_e, a weld of a_w = 5 mm and 200 mm length with f_w = 240 N/mm² carries 5 ·
            // 200 · 240 / 1.25 = 192000 N = 192 kN. The 1.25 is a literal in both lines and not
            // read from the proof.
            w.Derivation("F" + Sub("Rd,a"),
                         "a" + Sub("w") + kDot + kDelta + "L" + kDot + "f" + Sub("w") + kOver + Val(1.25) +
                             w.KeFormula(),
                         Val(sia->Faw, "mm") + kDot + Val(sia->FDeltaL, "mm") + kDot + Val(sia->ffw, kNmm2) +
                             kOver + Val(1.25) + w.KeValue(),
                         Val(sia->FFRda, "kN"), "Zif. 6.3.2.2");
            // Same pattern as F_Rd,a, but with f_s in place of f_w and the extra factor 2 / √2,
            // about 1.414.
            w.Derivation("F" + Sub("Rd,s"),
                         "a" + Sub("w") + kDot + "2" + kOver + kRoot + "2" + kDot + kDelta + "L" + kDot +
                             "f" + Sub("s") + " / " + Val(1.25) + w.KeFormula(),
                         Val(sia->Faw, "mm") + kDot + "2" + kOver + kRoot + "2" + kDot +
                             Val(sia->FDeltaL, "mm") + kDot + Val(sia->ffs, kNmm2) + kOver + Val(1.25) +
                             w.KeValue(),
                         Val(sia->FFRds, "kN"), "Zif. 6.3.2.2");
            w.CheckRow("F" + Sub("Ed") + kOver + "F" + Sub("Rd,a"), sia->etaa());
            w.CheckRow("F" + Sub("Ed") + kOver + "F" + Sub("Rd,s"), sia->etas(), false);
        }
    } else {
        AddHeading2(Res(20000184) + " (EN 1993-1-8 + NA(D))", true);
        const auto* ec = dynamic_cast<const TNachweisSchweissnaehteEC*>(welds);
        const auto* ecHead = dynamic_cast<const TStahlpilzResultEC2*>(head);
        // Both casts must succeed because the inputs are split: forces and weld data lie in the
        // weld proof, the partial factor γ_M2 in the head result.
        if (ec && ecHead) {
            const std::string tauPar = kTau + Sub("||");
            w.Open();
            w.Row(w.E("F" + Sub("Ed")), Val(ec->Ffed, "kN"));
            // Shares the table of F_Ed, so no Open comes in between. 200 kN on a weld of 5 mm by
            // 400 mm gives 200000 / 2000 = 100 N/mm².
            w.Row(w.E(tauPar), "F" + Sub("Ed") + kOver + "(a" + Sub("w") + kDot + "l)");
            w.Cont(Val(ec->Ffed, "kN") + kOver + "(" + Val(ec->Faw, "mm") + kDot + Val(ec->FDeltaL, "mm") +
                   ")");
            w.Cont(Val(ec->FTau, kNmm2));
            w.Spacer();
            // Worked out here only for display. For τ = 100 N/mm² it gives √(3 · 100²) = 173.2
            // N/mm².
            const double equivalent = std::sqrt(static_cast<double>(3.0f) * ec->FTau * ec->FTau);
            w.Open();
            w.Row(w.E(kRoot + "(3 * " + tauPar + Sup("2") + ")"),
                  kRoot + "(3 * " + Val(ec->FTau, kNmm2) + " " + Sup("2") + ")");
            w.Cont(Val(equivalent, kNmm2));
            w.Spacer();
            // Kept in a variable because the same expression is the symbol of this item and the
            // divisor in the final ratio.
            const std::string strength =
                "f" + Sub("u") + kOver + "(" + kBeta + Sub("w") + kDot + kGamma + Sub("M2") + ")";
            w.Open();
            w.Row(w.E(strength),
                  Val(ec->Ffue, kNmm2) + kOver + "(" + Val(ec->Fbw) + kDot + Val(ecHead->FGammaM2) + ")");
            // Also calculated for display. f_u = 360 N/mm² with β_w = 0.80 and γ_M2 = 1.25 gives
            // 360 / 1.00 = 360 N/mm². β_w and γ_M2 must not be zero.
            w.Cont(Val(ec->Ffue / (ec->Fbw * ecHead->FGammaM2), kNmm2));
            w.Spacer();
            w.Open();
            w.Row(w.E(kBeta), kRoot + "(3 * " + tauPar + Sup("2") + ")" + kOver + "(" + strength + ")");
            w.Spacer();
            w.Open();
            // The ratio is taken from the proof, not formed from the two numbers printed above.
            // With the example values it should read 173.2 / 360 = 0.48, so a change to the proof
            // has to be matched in the displayed steps.
            const double eta = ec->eta();
            w.Row(w.E(""), RatioText(eta), w.Status(Fulfilled(eta) ? kOk : kFailed));
            w.Spacer();
        }
    }
    AddPageBreak();

    // Closing picture.
    AddSpacerM2();
    AddHeading2(Res(20000185), true);
    AddPicture(position, 3);
    if (aSia) {
        AddTextBlock(SteelHeadDesignation(position));
        // The braces make the widening to 64 bits explicit and would reject a narrowing conversion
        // at compile time.
        AddTextBlock(FormatTextArgs("%s: %d %s", {Res(400111), std::int64_t{position.FAnzahl}, Res(400041)}));
        AddTextBlock(FormatTextArgs("%s: %.0f mm", {Res(20000148), head->Fhp}));
    }
}

// ---- short form ----

void TReportEU::AddSteelHeadChapterShort() {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    // A missing head does not end the short form as it does the long one. The beam headings and
    // their opened tables are still written, only without rows.
    const TCustomStahlpilzResult* head = result ? result->GetStahlPilzResult() : nullptr;
    // Serves here just for its text helpers and the status cell; the rows themselves go through
    // AddRow.
    TFormulaRows w(*this);
    auto r = [&](const std::string& aBase, const std::string& aSub) { return w.S(aBase, aSub); };
    // Puts a whole check on one line: symbol, equals sign, numbers with the ratio behind them, and
    // status. A moment of 60 kNm against 80 kNm reads as 60.00 kNm / 80.00 kNm = followed by the
    // text for 0.75.
    auto row = [&](const std::string& aSymbol, const std::string& aValues, double aEta) {
        AddRow({w.E(aSymbol), "=", w.E(aValues + " = " + RatioText(aEta)),
                w.Status(Fulfilled(aEta) ? kOk : kFailed)},
               3);
    };
    AddSpacerM1();
    AddHeading1(Res(20000142), true);

    AddHeading2(Res(20000181), true);
    OpenResultTableSIA2013();
    if (const TNachweisRandtraeger* edge = head ? head->FNachweisRandtraeger.get() : nullptr) {
        row(r("M", "Ed,x") + kOver + r("M", "pld"), Val(edge->FMedx, "kNm") + kOver + Val(edge->FMpld, "kNm"),
            edge->etax_M());
        row(r("M", "Ed,y") + kOver + r("M", "pld"), Val(edge->FMedy, "kNm") + kOver + Val(edge->FMpld, "kNm"),
            edge->etay_M());
        row(r("V", "Ed,x") + kOver + r("V", "pld"), Val(edge->FVedx, "kN") + kOver + Val(edge->FVpld, "kN"),
            edge->etax_V());
        row(r("V", "Ed,y") + kOver + r("V", "pld"), Val(edge->FVedy, "kN") + kOver + Val(edge->FVpld, "kN"),
            edge->etay_V());
        for (const char* axis : {"x", "y"}) {
            const std::string ed = std::string("Ed,") + axis;
            // The interaction rows show the symbolic formula where the other rows show numbers,
            // since the single ratios already stand above.
            row(r(kBeta, axis),
                FormatNumberPattern("%.1f", 0.8) + kDot + r("M", ed) + kOver + r("M", "pld") + " + " +
                    FormatNumberPattern("%.2f", 0.33) + kDot + r("V", ed) + kOver + r("V", "pld"),
                axis[0] == 'x' ? edge->InteraktionX() : edge->InteraktionY());
        }
    }
    AddSpacerM2();

    AddHeading2(Res(20000182), true);
    OpenResultTableSIA2013();
    if (const TNachweisHaupttraeger* main = head ? head->FNachweisHaupttraeger.get() : nullptr) {
        row(r("M", "Ed,x") + kOver + r("M", "pld,x"),
            Val(main->FMedx, "kNm") + kOver + Val(main->FMpldx, "kNm"), main->etax_M());
        row(r("M", "Ed,y") + kOver + r("M", "pld,y"),
            Val(main->FMedy, "kNm") + kOver + Val(main->FMpldy, "kNm"), main->etay_M());
        row(r("V", "Ed,x") + kOver + r("V", "pld,x"),
            Val(main->FVedx, "kN") + kOver + Val(main->FVpldx, "kN"), main->etax_V());
        row(r("V", "Ed,y") + kOver + r("V", "pld,y"),
            Val(main->FVedy, "kN") + kOver + Val(main->FVpldy, "kN"), main->etay_V());
        for (const char* axis : {"x", "y"}) {
            const std::string ed = std::string("Ed,") + axis;
            const std::string pld = std::string("pld,") + axis;
            // The bytes C2 B2 are the UTF-8 form of the superscript two. A hex escape takes in
            // every hex digit that follows, so a digit or a letter from a to f must not be placed
            // directly after it.
            row(r(kBeta, axis),
                "(" + r("M", ed) + kOver + r("M", pld) + ")\xC2\xB2 + (" + r("V", ed) + kOver + r("V", pld) +
                    ")\xC2\xB2",
                axis[0] == 'x' ? main->InteraktionX() : main->InteraktionY());
        }
    }
    AddSpacerM2();

    // This return and the one below end the method, so any section added after the partial-area
    // compression would be skipped for heads that do not bear on concrete.
    if (!BearsOnConcrete(position)) return;
    AddHeading2(Res(20000183), true);
    OpenResultTableSIA2013();
    const TNachweisTeilflaechenpressung* area = head ? head->FNachweisTeilflaechenpressung.get() : nullptr;
    // By now the heading is written and the table opened, so a missing proof leaves both without
    // content.
    if (!area) return;
    // The load comes from the proof itself, so numerator, resistance and ratio all belong to the
    // same calculation.
    row(r("V", "Ed") + kOver + r("F", "R,u"), Val(area->FVed, "kN") + kOver + Val(area->FFru, "kN"),
        area->eta());
    // The note is running text, so a text table is opened to take it out of the columns of the
    // result table.
    OpenTextTable();
    AddTextBlock(FormatTextArgs(Res(20000186), {area->FAsx, area->FAsy}));
}

}  // namespace pzw
