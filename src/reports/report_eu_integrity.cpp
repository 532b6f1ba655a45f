// The integrity reinforcement chapter (protection against progressive collapse): the minimum
// steel area under Eurocode 2, and under SIA 262:2013 the residual force, the perimeter of the
// integrity bars, their residual resistance, the check and the minimum area.
#include <optional>
#include <string>
#include <utility>

#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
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
using formula::N;
using formula::RatioText;
using formula::Sub;
using formula::TFormulaRows;
using formula::U;

// Printed right-aligned as the remark beside the residual resistance and the minimum area in the
// long SIA chapter; the other rows go without it.
const std::string kClause = "Zif. 4.3.6.7.2";

// The integrity bars of the position when the protection is asked for.
const TBewehrungEU* IntegrityBars(const TPZWPosition& aPosition) {
    // The cast yields null both for an empty pointer and for reinforcement of another type, so
    // callers test a single pointer for all cases. The position keeps ownership of the result.
    const auto* bars = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    return bars && bars->FSicherungTotaleinsturz ? bars : nullptr;
}

// How often the x and the y term of the perimeter count; none for continuous walls.
std::optional<std::pair<int, int>> PerimeterFactors(const TPZWPosition& aPosition) {
    const TCustomStuetze& column = *aPosition.FStuetze;
    switch (column.FTyp) {
        case stEckig:
        case stRund:
        case stOval:
            // The corner test comes first and wins over the edge tests. A right or left edge
            // counts the x term once and the y term twice, an interior column counts both twice,
            // and what remains is a top or bottom edge with 2 and 1.
            if (column.IsEcke()) return std::pair{1, 1};
            if (column.IsRandRechts() || column.IsRandLinks()) return std::pair{1, 2};
            if (!column.IsRandOben() && !column.IsRandUnten()) return std::pair{2, 2};
            return std::pair{2, 1};
        case stWandEnde:
            // A quarter turn of the drawing swaps the roles of x and y, so the pair is swapped as
            // well.
            if (aPosition.FGrafikRotation == gr90 || aPosition.FGrafikRotation == gr270)
                return std::pair{1, 2};
            return std::pair{2, 1};
        case stWandEcke:
            return std::pair{1, 1};
        // Without factors the long SIA chapter leaves out the derivation of the perimeter, but
        // still prints the residual resistance.
        default:
            return std::nullopt;
    }
}

// tau_cd of the concrete in N/mm² and as display text.
double TauCd(const TPZWPosition& aPosition) {
    const auto* beton = dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
    return beton ? beton->Taucd().GetValueIn(su_N_mm2) : 0.0;
}

// Shared by the long and the short SIA chapter, so both check against the same value.
double ResidualResistance(const TPZWPosition& aPosition, const TBewehrungEU& aBars) {
    return aBars.CalcVresmaxTotaleinsturz(TauCd(aPosition), *aPosition.FStuetze, aPosition.FGrafikRotation);
}

std::string CheckSymbol(const TFormulaRows& aRows) {
    return aRows.E(aRows.S("V", "res") + kOver + aRows.S("V", "Rd,res"));
}

}  // namespace

void TReportEU::AddIntegrityChapter() {
    // Codes in neither group add nothing to the report.
    const TBemessungsvorschriftPZW code = Current().FBemessungsvorschrift;
    const bool ec2 = code == bvEC2 || code == bvEC2_Z_90_9_901;
    const bool sia = code == bvSIA262_2013 || code == bvSIA262_2013Gutachten;
    if (IsLong()) {
        if (ec2) AddIntegrityEC2Long();
        if (sia) AddIntegritySIALong();
    } else {
        if (ec2) AddIntegrityEC2Short();
        if (sia) AddIntegritySIAShort();
    }
}

void TReportEU::AddIntegrityEC2Long() {
    const TPZWPosition& position = Current();
    const TBewehrungEU* bars = IntegrityBars(position);
    const TCustomResultEU* result = CurrentResultEU();
    // Leaving before the first spacer keeps an empty heading out of the report.
    if (!bars || !result) return;
    TFormulaRows w(*this);
    AddSpacerM2();
    AddHeading2(Res(20000463), true);
    AddSpacerM2();
    OpenResultTableEC();
    w.Row(w.S("A", "s,min"), "V" + Sub("Ed") + kOver + "(" + N(1.4, "%.1f") + kDot + "f" + Sub("yk") + ")");
    // The numbers are display text only, since the area below is read from the stored result;
    // changing 1.4 here would not change it. With 420 kN and 500 N/mm² the formula gives 420000 /
    // (1.4 · 500) = 600 mm².
    w.Cont(U(result->FVd, "%.2f", "kN") + kOver + "(" + N(1.4, "%.1f") + kDot +
           N(bars->Getfyk(su_N_mm2), "%.2f") + ")");
    w.Cont(U(result->FAsmin, "%.0f", "mm\xC2\xB2"));
    OpenTextTable();
    AddRow({Res(20000280)}, 0);
}

void TReportEU::AddIntegrityEC2Short() {
    const TCustomResultEU* result = CurrentResultEU();
    if (!IntegrityBars(Current()) || !result) return;
    AddTextBlock(FormatTextArgs(Res(20000272), {result->FAsmin}));
}

void TReportEU::AddIntegritySIALong() {
    const TPZWPosition& position = Current();
    const TBewehrungEU* bars = IntegrityBars(position);
    const TCustomResultEU* result = CurrentResultEU();
    if (!bars || !result) return;
    TFormulaRows w(*this);
    const std::string remark = w.E(TRTF::Right(kClause));
    AddSpacerM2();
    AddHeading2(Res(20000463), true);
    OpenResultTableSIA2013();
    w.Row(w.S("V", "res"), "V" + Sub("d") + kOver + N(1.4, "%.1f"));
    w.Cont(U(result->FVd, "%.2f", "kN") + kOver + N(1.4, "%.1f"));
    // Worked out here for display, e.g. 700 / 1.4 = 500.00 kN. The check and the minimum area
    // further down read the stored FVres.
    w.Cont(U(result->FVd / 1.4, "%.2f", "kN"));

    // Calculated outside the branch because the resistance row needs the perimeter even when no
    // factors exist.
    const double uint = bars->CalcuintTotaleinsturz(*position.FStuetze, position.FGrafikRotation);
    if (const auto factors = PerimeterFactors(position)) {
        AddSpacerM2();
        OpenResultTableSIA2013();
        // Opens a bracket that the caller must close: factor 2 gives "2", the dot and "(", any
        // other factor just "(". The numeric line passes an empty tail and appends the value
        // itself.
        auto open = [](int aFactor, const char* aTail) {
            return (aFactor == 2 ? "2" + kDot + "(" : std::string("(")) + aTail;
        };
        const std::string half = N(0.5, "%.2f") + kDot + "\xCF\x80";
        w.Row(w.S("u", "int"), open(factors->first, "s") + Sub("int,x") + " + " + half + kDot + "d" +
                                   Sub("int,x") + ") + " + open(factors->second, "s") + Sub("int,y") + " + " +
                                   half + kDot + "d" + Sub("int,y") + ")");
        // The factors must agree with CalcuintTotaleinsturz, which supplies the sum below, or the
        // derivation would not add up. Factors 2 and 1 with s = 300 and 200 mm and d = 150 mm give
        // 2 · (300 + 235.62) + (200 + 235.62) = 1506.86 mm.
        w.Cont(open(factors->first, "") + U(bars->FSintx, "%.2f", "mm") + " + " + half + kDot +
               U(bars->FDintx, "%.2f", "mm") + ") + " + open(factors->second, "") +
               U(bars->FSinty, "%.2f", "mm") + " + " + half + kDot + U(bars->FDinty, "%.2f", "mm") + ")");
        w.Cont(U(uint, "%.2f", "mm"));
    }

    const double resistance = ResidualResistance(position, *bars);
    const auto* beton = dynamic_cast<const TBetonEU*>(position.FBeton.get());
    const std::string tauText = beton ? beton->Taucd().AsString(true, true, false, 0) : std::string();
    AddSpacerM2();
    OpenResultTableSIA2013();
    w.Row(w.S("V", "Rd,res"),
          N(1.7, "%.1f") + kDot + "\xCF\x84" + Sub("cd") + kDot + "d" + Sub("int") + kDot + "u" + Sub("int"),
          remark);
    // N/mm² times mm times mm gives N, while the result is shown in kN: 1.7 · 1.2 · 200 · 1500 =
    // 612000 N = 612.00 kN.
    w.Cont(N(1.7, "%.1f") + kDot + tauText + kDot + U(bars->Getdint(), "%.2f", "mm") + kDot +
           U(uint, "%.2f", "mm"));
    w.Cont(U(resistance, "%.2f", "kN"));

    AddSpacerM2();
    OpenResultTableSIA2013();
    // Action over resistance, both in kN: 500 / 612 is about 0.82. Fulfilled alone decides which
    // status is shown.
    const double q = result->FVres / resistance;
    w.Row(CheckSymbol(w), RatioText(q), w.Status(Fulfilled(q) ? kOk : kFailed));

    AddSpacerM2();
    OpenResultTableSIA2013();
    // The steel strength depends on the load duration held by the concrete; ewdt1_0 stands in when
    // the concrete is not a TBetonEU.
    const double fsd =
        bars->Getfsd(beton ? beton->FEinwirkungsdauer : ewdt1_0, position.FBemessungsvorschrift);
    w.Row(w.S("A", "s,min"),
          "V" + Sub("res") + kOver + "(f" + Sub("sd") + kDot + "\xCE\xBA" + Sub("\xCE\xB2") + ")", remark);
    // Display text again, as the area comes from the result: 500 kN, 435 N/mm² and a factor of
    // 1.00 give 500000 / 435 = 1149.43 mm².
    w.Cont(U(result->FVres, "%.2f", "kN") + kOver + "(" + U(fsd, "%.2f", "N/mm\xC2\xB2") + kDot +
           N(bars->GetKappaBeta(), "%.2f") + ")");
    w.Cont(U(result->FAsmin, "%.2f", "mm\xC2\xB2"));
    OpenTextTable();
    AddRow({Res(20000067)}, 0);
}

// Condenses the chapter to one check row, with the quotient written out in numbers, and a sentence
// giving the minimum area.
void TReportEU::AddIntegritySIAShort() {
    const TPZWPosition& position = Current();
    const TBewehrungEU* bars = IntegrityBars(position);
    const TCustomResultEU* result = CurrentResultEU();
    if (!bars || !result) return;
    TFormulaRows w(*this);
    const double resistance = ResidualResistance(position, *bars);
    const double q = result->FVres / resistance;
    w.Row(CheckSymbol(w),
          U(result->FVres, "%.2f", "kN") + kOver + U(resistance, "%.2f", "kN") + " = " + RatioText(q),
          w.Status(Fulfilled(q) ? kOk : kFailed));
    AddTextBlock(FormatTextArgs(Res(20000272), {result->FAsmin}));
}

}  // namespace pzw
