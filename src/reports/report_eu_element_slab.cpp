// The joint shear chapter of precast element slabs: the resistances of the concrete, of the
// assembly and shear lattice girders and of the stud rails, and the checks at the radii r1 to r4
// around the support.
#include <array>
#include <cmath>
#include <string>

#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"
#include "reports/report_eu.h"
#include "reports/report_eu_formula.h"
#include "reports/report_eu_text.h"

namespace pzw {

namespace {

using formula::Fulfilled;
using formula::kAlpha;
using formula::kDegree;
using formula::kDot;
using formula::kFailed;
using formula::kMu;
using formula::kNmm2;
using formula::kOk;
using formula::kOver;
using formula::kRho;
using formula::N;
using formula::RatioText;
using formula::Sub;
using formula::TFormulaRows;
using formula::U;

// A product that runs over from the row above starts with this dot, so unlike the separator
// between two factors it has no leading space.
const std::string kDotStart = "\xCE\x87 ";

// The values of one check radius.
struct TRadius {
    // Number picks the terms of the resistance and the subscripts. As printed, R and Ur are in mm,
    // DeltaVed in kN, and Ved and Vrd are stresses in N/mm².
    int Number = 1;
    double R = 0;
    double Beta = 0;
    double DeltaVed = 0;
    double Ur = 0;
    double Ved = 0;
    double Vrd = 0;
};

// The aggregates are filled by position, so the values must keep the field order of TRadius. Index
// 0 holds r1 and index 3 holds r4; the chapters rely on that.
std::array<TRadius, 4> Radii(const TElementdeckenResult& aResult) {
    const TElementdeckenResult& e = aResult;
    return {TRadius{1, e.Fr1, e.FBeta_r1, e.FDeltaVEd_r1, e.Fur_r1, e.Fvedr1, e.Fvrdr1},
            TRadius{2, e.Fr2, e.FBeta_r2, e.FDeltaVEd_r2, e.Fur_r2, e.Fvedr2, e.Fvrdr2},
            TRadius{3, e.Fr3, e.FBeta_r3, e.FDeltaVEd_r3, e.Fur_r3, e.Fvedr3, e.Fvrdr3},
            TRadius{4, e.Fr4, e.FBeta_r4, e.FDeltaVEd_r4, e.Fur_r4, e.Fvedr4, e.Fvrdr4}};
}

// Check divides by the resistance, so the chapters test r2 to r4 with this first and leave out a
// radius whose resistance is zero.
bool ResistanceIsZero(double aValue) {
    return std::abs(aValue) <= 1e-12;
}

std::string VS(double aStress) {
    return U(aStress, "%.2f", kNmm2);
}

// Writes formula blocks in a fixed pattern: a row with the symbols, a row with the numbers put in,
// a row with the result. The results come ready from the calculation and are not computed here, so
// changing a printed factor changes the text but not the value below it.
class TElementSlabWriter : public TFormulaRows {
  public:
    TElementSlabWriter(TReportEU& aReport, const TElementdeckenResult& aResult, const TElementdecke& aSlab,
                       double aVd)
        : TFormulaRows(aReport), fE(aResult), fSlab(aSlab), fVd(aVd) {}

    bool Nad() const { return fSlab.FECMode == ecNAD; }
    // A girder object alone is not enough; it must also be enabled. This decides whether the
    // v_Rd,ST block and the r3 check appear.
    bool ShearGirder() const { return fSlab.FSchubgittertraeger && fSlab.FSchubgittertraeger->FEnable; }
    // "1.2 · " before a mu under the national annex, nothing otherwise.
    std::string NadFactor() const { return Nad() ? N(1.2, "%.1f") + kDot : std::string(); }

    void BlockVrdmax() {
        Row(S("v", "Rd,max"), N(0.5, "%.1f") + kDot + "v" + kDot + "f" + Sub("cd"));
        Cont(N(0.5, "%.1f") + kDot + N(fE.Fv, "%.2f") + kDot + U(fE.Ffcd, "%.2f", kNmm2));
        Cont(VS(fE.Fvrdmax));
    }
    void BlockVrdc() {
        Row(S("v", "Rd,c"),
            "c" + Sub("i") + kDot + "f" + Sub("ctd") + " + " + kMu + kDot + "\xCF\x83" + Sub("n"));
        // The normal stress is printed as a fixed 0.00, so the friction term stays visible in the
        // formula but adds nothing.
        Cont(N(fE.Fci, "%.2f") + kDot + U(fE.Ffctd, "%.2f", kNmm2) + " + " + N(fE.Fmue, "%.2f") + kDot +
             N(0, "%.2f"));
        Cont(VS(fE.Fvrdc));
    }
    // sin and cos of the girder's inclination with the values.
    std::string Angles(const TGittertraeger* aGirder) const {
        // The returned text begins with a dot and ends with one bracket more than it opens: the
        // last one closes the bracket the caller opened before mu. Without a girder the angle is
        // shown as 0.
        const double alpha = aGirder ? aGirder->FNeigungswinkel : 0.0;
        const std::string a = U(alpha, "%.1f", kDegree);
        return " \xCE\x87 sin(" + a + ")" + " + cos(" + a + "))";
    }
    void BlockVrdmt() {
        const TGittertraeger* girder = fSlab.FMontagegittertraeger.get();
        const std::string fyd = U(girder ? girder->fyd() : 0.0, "%.0f", kNmm2);
        Row(S("v", "Rd,MT"), kRho + Sub("MT") + kDot + "f" + Sub("yd,MT") + kDot + "(" + NadFactor() + kMu +
                                 " \xCE\x87 sin(" + kAlpha + Sub("MT") + ") + cos(" + kAlpha + Sub("MT") +
                                 "))");
        Cont(N(fE.RhoMT(), "%.6f") + kDot + fyd + kDot + "(" + NadFactor() + N(fE.Fmue, "%.2f") +
             Angles(girder));
        Cont(VS(fE.Fvrdmt));
    }
    // The girder's rho times f_yd occurs in two summands, one with mu alone and one with the
    // inclination bracket, which makes the row of numbers too long for one line.
    void BlockVrdst() {
        const TGittertraeger* girder = fSlab.FSchubgittertraeger.get();
        const std::string fyd = U(girder ? girder->fyd() : 0.0, "%.0f", kNmm2);
        const std::string rho = N(fE.RhoST(), "%.6f");
        const std::string symbolStart = kRho + Sub("ST") + kDot + "f" + Sub("yd,ST");
        Row(S("v", "Rd,ST"), symbolStart + kDot + NadFactor() + kMu + " + " + symbolStart + kDot + "(" +
                                 NadFactor() + kMu + " \xCE\x87 sin(" + kAlpha + Sub("ST") + ") + cos(" +
                                 kAlpha + Sub("ST") + "))");
        Cont(rho + kDot + fyd + kDot + NadFactor() + N(fE.Fmue, "%.2f") + " + " + rho + kDot + fyd + kDot);
        // Second half of the numbers: the row above stops after the second rho times f_yd, and the
        // bracket follows here. It is added directly, with the symbol and equals cells left empty.
        Report().AddRow({"", "", E(kDotStart + "(" + NadFactor() + N(fE.Fmue, "%.2f") + Angles(girder))}, 2);
        Cont(VS(fE.Fvrdst));
    }
    void BlockVrdpzw() {
        Row(S("v", "Rd,PZW"), kRho + Sub("PZW") + "(r" + Sub("1") + ")" + kDot + "f" + Sub("yd,PZW") + kDot +
                                  NadFactor() + kMu);
        Cont(N(fE.FRhoPZW, "%.6f") + kDot + U(fE.Ffyd_PZW, "%.0f", kNmm2) + kDot + NadFactor() +
             N(fE.Fmue, "%.2f"));
        Cont(VS(fE.Fvrdpzw));
    }

    void RadiusLine(const TRadius& aRadius) {
        Report().AddRow({S("r", std::to_string(aRadius.Number)), "=", U(aRadius.R, "%.0f", "mm")}, 2);
    }
    // The shear force less the relief inside the radius, raised by beta and spread over perimeter
    // times lever arm. With beta 1.10, V_Ed 500 kN, a relief of 50 kN, u_r 3000 mm and z 200 mm
    // the formula gives 1.10 · 450000 / 600000 = 0.825 N/mm².
    void BlockVed(const TRadius& aRadius) {
        const std::string i = std::to_string(aRadius.Number);
        Row(S("v", "Ed,r" + i), "\xCE\xB2" + kDot + "(V" + Sub("Ed") + " - \xCE\x94V" + Sub("Ed") + "(r" +
                                    Sub(i) + "))" + kOver + "(u" + Sub("r") + "(r" + Sub(i) + ")" + kDot +
                                    "z)");
        Cont(N(aRadius.Beta, "%.2f") + kDot + "(" + U(fVd, "%.2f", "kN") + " - " +
             U(aRadius.DeltaVed, "%.2f", "kN") + ")" + kOver + "(" + U(aRadius.Ur, "%.0f", "mm") + kDot +
             U(fSlab.Fz, "%.0f", "mm") + ")");
        Cont(VS(aRadius.Ved));
    }
    // The further out the radius, the fewer terms count: r1 has all four, r2 drops the rails, r3
    // also the shear girders, and r4 keeps the concrete alone. With 0.50, 0.80, 0.7 · 1.00 and
    // 0.90 N/mm² the sum is 2.90 at r1, 2.00 at r2, 1.30 at r3 and 0.50 at r4, each capped by
    // v_Rd,max.
    void BlockVrd(const TRadius& aRadius) {
        const int i = aRadius.Number;
        std::string symbols = "min[v" + Sub("Rd,c");
        std::string values = "min[" + VS(fE.Fvrdc);
        // The comma keeps both appends under the one condition, so symbols and values always gain
        // the same term.
        if (i <= 3) symbols += " + v" + Sub("Rd,MT"), values += " + " + VS(fE.Fvrdmt);
        if (i <= 2) {
            symbols += " + " + N(0.7, "%.1f") + kDot + "v" + Sub("Rd,ST");
            values += " + " + N(0.7, "%.1f") + kDot + VS(fE.Fvrdst);
        }
        if (i == 1) symbols += " + v" + Sub("Rd,PZW"), values += " + " + VS(fE.Fvrdpzw);
        Row(S("v", "Rd,r" + std::to_string(i)), symbols + "; v" + Sub("Rd,max") + "]");
        Cont(values + "; " + VS(fE.Fvrdmax) + "]");
        Cont(VS(aRadius.Vrd));
    }
    std::string CheckSymbol(const TRadius& aRadius) const {
        const std::string i = std::to_string(aRadius.Number);
        return E(S("v", "Ed,r" + i) + kOver + S("v", "Rd,r" + i));
    }
    // Answers whether the check holds.
    bool Check(const TRadius& aRadius, bool aLong) {
        // The resistance must not be zero here. For example 0.83 over 2.90 gives a ratio of about
        // 0.29.
        const double q = aRadius.Ved / aRadius.Vrd;
        const std::string values = VS(aRadius.Ved) + kOver + VS(aRadius.Vrd);
        const std::string status = Status(Fulfilled(q) ? kOk : kFailed);
        if (aLong) {
            Row(CheckSymbol(aRadius), values);
            Cont(RatioText(q), status);
        } else {
            Row(CheckSymbol(aRadius), values + " = " + RatioText(q), status);
        }
        // The short chapter stops on a failed r1 by this answer; Section ignores it.
        return Fulfilled(q);
    }
    // The section of one radius after r1: radius line, v_Ed, v_Rd and the check.
    void Section(const TRadius& aRadius) {
        Report().OpenResultTableEC();
        RadiusLine(aRadius);
        NewTable();
        BlockVed(aRadius);
        NewTable();
        BlockVrd(aRadius);
        NewTable();
        Check(aRadius, true);
    }

  private:
    // Both are references to objects the writer does not own, so it must not outlive the
    // position's result and slab; the chapters use it only as a local.
    const TElementdeckenResult& fE;
    const TElementdecke& fSlab;
    double fVd;
};

// Null when there is no result, when it is not an EC result or when it carries no element slab
// part. A non-null answer therefore also means that aResult itself is not null, which the chapters
// use when they read FVd.
const TElementdeckenResult* ElementResult(const TCustomResultEU* aResult) {
    const auto* ec = dynamic_cast<const TCustomECResult*>(aResult);
    return ec ? ec->FElementDeckenResult.get() : nullptr;
}

std::string HeadingSuffix(const TElementdecke& aSlab) {
    return aSlab.FBezeichnung.empty() ? std::string() : " - " + aSlab.FBezeichnung;
}

}  // namespace

void TReportEU::AddElementSlabChapter() {
    if (IsLong())
        AddElementSlabChapterLong();
    else
        AddElementSlabChapterShort();
}

void TReportEU::AddElementSlabChapterLong() {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    const TElementdeckenResult* e = ElementResult(result);
    if (!e || !position.FElementdecke) return;
    TElementSlabWriter w(*this, *e, *position.FElementdecke, result->FVd);
    AddSpacerM1();
    AddHeading1(Res(400351) + HeadingSuffix(*position.FElementdecke), true);
    AddSpacerM2();
    AddHeading2(Res(400352), true);
    OpenResultTableEC();
    w.BlockVrdmax();
    w.NewTable();
    w.BlockVrdc();
    w.NewTable();
    w.BlockVrdmt();
    if (w.ShearGirder()) {
        w.NewTable();
        w.BlockVrdst();
    }
    AddSpacerM2();
    AddHeading2(Res(400345), true);
    OpenTextTable();
    AddRow({Res(400372)}, 0);
    AddSpacerM2();
    AddHeading2(Res(400353), true);
    const std::array<TRadius, 4> radii = Radii(*e);
    // The r1 derivation is left out only when the rails are not required and no constructive ones
    // are placed; a sentence stands in its place.
    if (result->FResultKind != rkPZWNichtErforderlich || position.FKonstruktiveLeisten) {
        OpenResultTableEC();
        w.RadiusLine(radii[0]);
        w.NewTable();
        w.BlockVed(radii[0]);
        w.NewTable();
        w.BlockVrdpzw();
        w.NewTable();
        w.BlockVrd(radii[0]);
        w.NewTable();
        w.Check(radii[0], true);
    } else {
        OpenTextTable();
        AddRow({Res(20000227)}, 0);
    }
    // Tested from the values again, because the branch without the derivation has not called
    // Check. If r1 fails, the outer radii are not reported.
    if (!Fulfilled(radii[0].Ved / radii[0].Vrd)) return;
    AddSpacerM2();
    AddHeading2(Res(400354), true);
    if (!ResistanceIsZero(radii[1].Vrd)) w.Section(radii[1]);
    // r3 is the first radius whose resistance has no shear girder term, so it is reported only
    // with such girders enabled.
    if (w.ShearGirder()) {
        AddSpacerM2();
        AddHeading2(Res(400355), true);
        if (!ResistanceIsZero(radii[2].Vrd)) w.Section(radii[2]);
    }
    // Heading and section stand under the same test, so an r4 without resistance leaves no trace
    // in the chapter.
    if (!ResistanceIsZero(radii[3].Vrd)) {
        AddSpacerM2();
        AddHeading2(Res(400356), true);
        w.Section(radii[3]);
    }
}

// Only the check rows, without the derivations and all in one table. r1 is checked here whether or
// not rails are required.
void TReportEU::AddElementSlabChapterShort() {
    TPZWPosition& position = Current();
    const TCustomResultEU* result = CurrentResultEU();
    const TElementdeckenResult* e = ElementResult(result);
    if (!e || !position.FElementdecke) return;
    TElementSlabWriter w(*this, *e, *position.FElementdecke, result->FVd);
    AddSpacerM1();
    AddHeading1(Res(400351) + HeadingSuffix(*position.FElementdecke), true);
    AddSpacerM2();
    OpenTextTable();
    AddRow({Res(400372)}, 0);
    OpenResultTableEC();
    const std::array<TRadius, 4> radii = Radii(*e);
    // A failed r1 ends the chapter at once, so the closing sentence with r3 is dropped as well.
    if (!w.Check(radii[0], false)) return;
    if (!ResistanceIsZero(radii[1].Vrd)) w.Check(radii[1], false);
    if (w.ShearGirder() && !ResistanceIsZero(radii[2].Vrd)) w.Check(radii[2], false);
    if (!ResistanceIsZero(radii[3].Vrd)) w.Check(radii[3], false);
    OpenTextTable();
    // The sentence takes the radius r3 as its argument and so belongs only to slabs with enabled
    // shear girders.
    if (w.ShearGirder()) AddRow({FormatTextArgs(Res(20000233), {e->Fr3})}, 0);
}

}  // namespace pzw
