// The input chapter of the European single-position report: column, slab and concrete, loads,
// element slab, flexural reinforcement, integrity reinforcement and steel shear head.
#include <algorithm>
#include <cmath>

#include "data/bewehrungsmatten.h"
#include "design/helper_sia2013.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "reports/report_eu.h"
#include "reports/report_format.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

std::string Fixed(const char* aFormat, double aValue) {
    return TReportFormatters::FormatFloat(aFormat, false, aValue);
}

// Only joins number and unit; nothing is converted, so the caller must pass the value in the unit
// it names.
std::string WithUnit(const char* aFormat, double aValue, const char* aUnit) {
    return Fixed(aFormat, aValue) + " " + aUnit;
}

// True for a rectangular, round or oval column on a foundation plate or single footing. Strip
// foundations and all wall types give false. AddLoadsEC2 uses it to decide whether the β line is
// left out.
bool IsFoundationColumn(const TPZWPosition& aPosition) {
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    const TStuetzentyp type = aPosition.FStuetze->FTyp;
    return (member == btFundamentPlatte || member == btEinzelfundament) &&
           (type == stEckig || type == stRund || type == stOval);
}

}  // namespace

// Takes plain millimetres and formats them with the same arguments as the stored lengths, so that
// computed and entered lengths look alike in one table.
std::string TReportEU::LengthText(double aMm) {
    return TLengthValue(aMm, lu_mm).AsString(true, true, false, 0);
}

void TReportEU::TwoColumnLine(const std::string& aLabel, const std::string& aValue) {
    AddRow({aLabel, aValue}, 1);
}

// The value stands in cell 3, the same cell that takes the first value of a PairLine. Single and
// paired values therefore line up when they share a six-column table.
void TReportEU::InputLine(const std::string& aLabel, const std::string& aSymbol, const std::string& aValue) {
    AddRow({aLabel, aSymbol, "=", aValue}, 3);
}

void TReportEU::PairLine(const std::string& aLabel, const std::string& aSymbol, const std::string& aFirst,
                         const std::string& aSecond) {
    AddRow({aLabel, aSymbol, "=", aFirst, "/", aSecond}, 5);
}

// The base of the second symbol is part of aSeparator: "c", "o", " / c", "u" gives c with
// subscript o, a slash, and c with subscript u. Forgetting the letter in the separator leaves the
// second subscript without a symbol.
std::string TReportEU::SymbolPair(std::string_view aBase1, std::string_view aSub1,
                                  std::string_view aSeparator, std::string_view aSub2) const {
    return FRTF.UnicodeText(
        std::string(aBase1) + TRTF::Sub(aSub1) + std::string(aSeparator) + TRTF::Sub(aSub2), 20);
}

// The order of the calls is the order in the report. Each section reads the current position
// itself and decides on its own whether it has anything to write, so no conditions are needed
// here.
void TReportEU::AddInputChapter() {
    AddHeading1(Res(400217), true);
    AddColumnSection();
    AddSlabSection();
    AddLoadsSection();
    AddElementSlabSection();
    AddReinforcementSection();
    AddIntegrityReinforcementSection();
    AddSteelHeadInput();
}

void TReportEU::AddColumnSection() {
    const TCustomStuetze& column = *Current().FStuetze;
    // The long report gives the sections numbered headings; the short one writes the lines without
    // them. The other sections follow the same pattern.
    if (IsLong()) AddHeading2(Res(20000249), true);
    int label = 400087;
    int text = 0;
    switch (column.FTyp) {
        case stEckig:
            // The corner is asked first, so a column that answers yes to both questions is
            // described as a corner column. What is neither corner nor edge gets the third text.
            text = column.IsEcke() ? 400390 : column.IsRand() ? 400391 : 400392;
            break;
        case stRund:
            text = column.IsEcke() ? 400394 : column.IsRand() ? 400395 : 400396;
            break;
        case stOval:
            text = 400393;
            break;
        case stWandEnde:
            text = 400397;
            break;
        case stWandEcke:
            text = 400398;
            break;
        case stWandEinseitig:
            label = 20000236, text = 20000237;
            break;
        case stWandZweiseitig:
            label = 20000236, text = 20000238;
            break;
    }
    OpenInputTable2();
    TwoColumnLine(Res(label), Res(text));
    OpenInputTable6();
    // The meaning of the stored dimensions depends on the type: FA is side a of a rectangular
    // column but the diameter of a round one. Wall ends and wall corners use FB and FC instead,
    // and continuous walls print FA under the symbol b. A new type needs its own case, otherwise
    // its dimension table stays empty.
    switch (column.FTyp) {
        case stEckig:
        case stOval:
            InputLine(Res(400067), RtfText("a", 20), column.FA.AsString(true, true, false, 0));
            InputLine(Res(400068), RtfText("b", 20), column.FB.AsString(true, true, false, 0));
            break;
        case stRund:
            InputLine(Res(400071), RtfSubscripted("d", "st"), column.FA.AsString(true, true, false, 0));
            break;
        case stWandEnde:
        case stWandEcke:
            InputLine(Res(400085), RtfText("b", 20), column.FB.AsString(true, true, false, 0));
            InputLine(Res(400070), RtfText("c", 20), column.FC.AsString(true, true, false, 0));
            break;
        case stWandEinseitig:
        case stWandZweiseitig:
            InputLine(Res(20000239), RtfText("b", 20), column.FA.AsString(true, true, false, 0));
            break;
    }
    // A corner has two edge distances and prints both as a pair. An edge column prints only the
    // one across its edge: FRandA for left or right, FRandB for top or bottom. A column at no edge
    // gets no line and no extra table.
    if (!column.IsWandDurchgehend()) {
        if (column.IsEcke()) {
            OpenInputTable6();
            PairLine(Res(400069), SymbolPair("r", "a", " / r", "b"),
                     column.FRandA.AsString(true, true, false, 0),
                     column.FRandB.AsString(true, true, false, 0));
        } else if (column.IsRandLinks() || column.IsRandRechts()) {
            OpenInputTable6();
            InputLine(Res(400069), RtfSubscripted("r", "a"), column.FRandA.AsString(true, true, false, 0));
        } else if (column.IsRandOben() || column.IsRandUnten()) {
            OpenInputTable6();
            InputLine(Res(400069), RtfSubscripted("r", "b"), column.FRandB.AsString(true, true, false, 0));
        }
    } else {
        // A continuous wall names its edges instead of giving distances. Both edges together are
        // asked first, because the single questions below could otherwise claim the case with just
        // one name. With no edge the text stays empty and no table is opened.
        std::string edges;
        if (column.IsRandObenUnten())
            edges = Res(400120) + " + " + Res(400121);
        else if (column.IsRandOben())
            edges = Res(400120);
        else if (column.IsRandUnten())
            edges = Res(400121);
        if (!edges.empty()) {
            OpenInputTable2();
            TwoColumnLine(Res(400069), edges);
        }
    }
}

void TReportEU::AddSlabSection() {
    TPZWPosition& position = Current();
    const TCustomBeton& beton = *position.FBeton;
    // This cast and the result may both be null; the lines that need them are then left out, while
    // the general slab data is still written.
    const auto* betonEU = dynamic_cast<const TBetonEU*>(&beton);
    const TCustomStuetze& column = *position.FStuetze;
    const TCustomResultEU* result = CurrentResultEU();
    const TBauteilposition member = beton.FBauteilposition;
    AddSpacerM2();
    if (IsLong()) AddHeading2(Res(400090), true);
    OpenInputTable2();
    TwoColumnLine(Res(400091), TToStr::Bauteilposition(member));
    OpenInputTable6();
    if (column.IsWandDurchgehend())
        InputLine(Res(20000241), RtfSubscripted("b", "w"), column.FB.AsString(true, true, false, 0));
    const std::string h = beton.FPlattendicke.AsString(true, true, false, 0);
    // A depth of zero means no embedding, and the h,a line is dropped. Element slabs and single
    // footings do not print this line even with a depth, although the depth still enters the
    // effective depths below.
    const bool embedding = beton.FEinbindetiefe.GetValueIn(lu_mm) != 0;
    const std::string embeddingText = beton.FEinbindetiefe.AsString(true, true, false, 0);
    switch (member) {
        case btMassivDecke:
            InputLine(Res(400093), RtfText("h", 20), h);
            if (embedding) InputLine(Res(400156), RtfSubscripted("h", "a"), embeddingText);
            break;
        case btElementDecke:
            InputLine(Res(400093), RtfText("h", 20), h);
            break;
        case btFundamentPlatte:
            InputLine(Res(400094), RtfText("h", 20), h);
            if (embedding) InputLine(Res(400156), RtfSubscripted("h", "a"), embeddingText);
            break;
        case btEinzelfundament:
            InputLine(Res(400094), RtfText("h", 20), h);
            if (betonEU)
                PairLine(Res(400405), SymbolPair("a", "x", " / a", "y"),
                         betonEU->FFundamentueberstand_x.AsString(true, true, false, 0),
                         betonEU->FFundamentueberstand_y.AsString(true, true, false, 0));
            break;
        case btStreifenFundament:
            InputLine(Res(400094), RtfText("h", 20), h);
            if (embedding) InputLine(Res(400156), RtfSubscripted("h", "a"), embeddingText);
            // A strip foundation has one overhang, kept in the x field and printed as plain a; the
            // single footing above prints x and y as a pair.
            if (betonEU)
                InputLine(Res(400405), RtfText("a", 20),
                          betonEU->FFundamentueberstand_x.AsString(true, true, false, 0));
            break;
    }
    PairLine(Res(400096), SymbolPair("c", "o", " / c", "u"),
             beton.FBetondeckungOben.AsString(true, true, false, 0),
             beton.FBetondeckungUnten.AsString(true, true, false, 0));
    PairLine(Res(400095), SymbolPair("d", "x", " / d", "y"),
             beton.FNutzhoehe_dx.AsString(true, true, false, 0),
             beton.FNutzhoehe_dy.AsString(true, true, false, 0));
    // The effective depth for shear is the bending depth less the embedding depth: dx = 200 mm and
    // an embedding of 20 mm give 180 mm. Without embedding both lines show the same numbers.
    const double ha = beton.FEinbindetiefe.GetValueIn(lu_mm);
    PairLine(Res(20001235), SymbolPair("d", "v,x", " / d", "v,y"),
             LengthText(beton.FNutzhoehe_dx.GetValueIn(lu_mm) - ha),
             LengthText(beton.FNutzhoehe_dy.GetValueIn(lu_mm) - ha));
    // A null result fails the cast too, so result is only used when there is one. The result holds
    // a single value, which is printed for both directions.
    if (dynamic_cast<const TCustomResultSIA2013*>(result))
        PairLine(Res(20001236), SymbolPair("d", "va,x", " / d", "va,y"), LengthText(result->Fdva),
                 LengthText(result->Fdva));
    // The strut angle of walls, the spans of every other column.
    const auto* wall = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(result);
    // Gives the cotangent for the first wall item of the wanted direction, as 1 / tan θ with θ in
    // radians; 45° gives 1.00. Without a matching item the text is empty and the line is written
    // with an empty value. The explicit std::string keeps the two return types of the lambda
    // equal.
    auto cotTheta = [&](TPZWDirection aDirection) {
        if (wall && wall->FItems)
            for (std::size_t i = 0; i < wall->FItems->Count(); ++i)
                if ((*wall->FItems)[i]->FDirection == aDirection)
                    return Fixed("%.2f", 1.0 / std::tan((*wall->FItems)[i]->FTheta));
        return std::string();
    };
    const std::string cot = "cot\xCE\xB8";
    if (column.FTyp == stWandEinseitig && wall) {
        InputLine(Res(20000244), RtfText(cot, 20), cotTheta(qRight));
    } else if (column.FTyp == stWandZweiseitig && wall) {
        PairLine(Res(20000244), SymbolPair(cot, "r", " / " + cot, "l"), cotTheta(qRight), cotTheta(qLeft));
    } else if (!column.IsWandDurchgehend() && member != btEinzelfundament) {
        // The approval gives rectangular and oval columns all four spans, left and right in one
        // row, top and bottom in a second. The other cases print only the larger span per axis.
        // Continuous walls and single footings have no span line.
        const TCustomLoad& load = *position.FLoad;
        if (position.FBemessungsvorschrift == bvEC2_Z_90_9_901 &&
            (column.FTyp == stEckig || column.FTyp == stOval)) {
            PairLine(Res(400117), SymbolPair("l", Res(20000301), " / l", Res(20000302)),
                     load.FLLinks.AsString(true, true, false, 0),
                     load.FLRechts.AsString(true, true, false, 0));
            // The empty label marks this as the continuation of the row above.
            AddRow({"", SymbolPair("l", Res(20000303), " / l", Res(20000304)), "=",
                    load.FLOben.AsString(true, true, false, 0), "/",
                    load.FLUnten.AsString(true, true, false, 0)},
                   5);
        } else {
            PairLine(Res(400232), SymbolPair("l", "x", " / l", "y"),
                     WithUnit("%.0f", load.MaxLx(lu_mm), "mm"), WithUnit("%.0f", load.MaxLy(lu_mm), "mm"));
        }
    }
    OpenInputTable2();
    std::string grade = TToStr::ConcreteStrength(beton.FBetonGuete);
    if (IsGradeOutsideStandard(beton.FBetonGuete)) grade += " (" + Res(400379) + ")";
    TwoColumnLine(Res(400099), grade);
    if (position.IsBemessungsvorschriftSIA262() && betonEU) {
        OpenInputTable6();
        InputLine(Res(20000006), "", betonEU->FGroesstkorn.AsString(true, true, false, 0));
    }
    if (position.IsBemessungsvorschriftSIA262_2013() && betonEU) {
        OpenInputTable6();
        InputLine(Res(20000059), RtfSubscripted("\xCE\xB7", "t"),
                  TToStr::Einwirkungsdauer(betonEU->FEinwirkungsdauer));
    }
    // The perimeter comes from the calculation and not from the input, so the line needs a result
    // as well as a European code.
    if (position.IsBemessungsvorschriftEU() && result) {
        OpenInputTable6();
        InputLine(Res(400341), RtfSubscripted("u", "1"), result->Fu1.AsString(true, true, false, 0));
    }
    if (beton.FAussparungManuell) {
        OpenInputTable6();
        InputLine(Res(400218), RtfSubscripted("\xCE\x94u", "crit"),
                  beton.FDeltaUKritManuell.AsString(true, true, false, 0));
        AddRow(
            {"", RtfSubscripted("\xCE\x94u", "a"), "=", beton.FDeltaUaManuell.AsString(true, true, false, 0)},
            3);
    }
}

// ---- loads ----

void TReportEU::AddLoadLine(int aLabel, const std::string& aSymbol, double aValue, const char* aUnit) {
    // A label id of 0 leaves the label cell blank and is not looked up as a text.
    InputLine(aLabel ? Res(aLabel) : std::string(), aSymbol, WithUnit("%.2f", aValue, aUnit));
}

void TReportEU::AddLoadsSection() {
    TPZWPosition& position = Current();
    AddSpacerM2();
    if (IsLong()) AddHeading2(Res(400102), true);
    // Opened here because the load functions called below begin with a line at once and do not
    // open a first table themselves.
    OpenInputTable6();
    const TCustomResultEU* result = CurrentResultEU();
    switch (position.FBemessungsvorschrift) {
        case bvEC2:
            AddLoadsEC2();
            break;
        case bvEC2_Z_90_9_901:
            // The approval's own load lines need one of its two result types. Any other result, or
            // none at all, falls back to the plain EC2 lines.
            if (dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result) ||
                dynamic_cast<const TResultEC2_Z90_9_901Wand*>(result))
                AddLoadsEC2Approval();
            else
                AddLoadsEC2();
            break;
        case bvSIA:
        case bvGutachten:
        case bvSIA262_2013:
        case bvSIA262_2013Gutachten:
            AddLoadsSIA();
            break;
        default:
            break;
    }
}

// Also called by AddLoadsEC2Approval for types that are not continuous walls. The approval's
// column result is recognised again here, since it drops the dynamic load and moves the soil
// pressure line.
void TReportEU::AddLoadsEC2() {
    TPZWPosition& position = Current();
    auto* load = dynamic_cast<TLoadEC2*>(position.FLoad.get());
    const TCustomResultEU* result = CurrentResultEU();
    if (!load) return;
    const bool approvalColumn = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result) != nullptr;
    AddLoadLine(400105, RtfSubscripted("V", "Ed"), load->FVd, "kN");
    if (!approvalColumn && load->FVddyn != 0)
        AddLoadLine(400378, RtfSubscripted("\xCE\x94V", "Ed"), load->FVddyn, "kN");
    // With entered moments a foundation column shows no β, in the long and in the short report
    // alike.
    const bool noBeta = IsFoundationColumn(position) && load->FBetaMode == bmtErweitert;
    if (IsLong()) {
        if (load->FBetaMode == bmtVereinfacht) {
            OpenInputTable2();
            TwoColumnLine(Res(400321), Res(400375));
        } else if (load->FBetaMode == bmtErweitert) {
            OpenInputTable2();
            TwoColumnLine(Res(400321), Res(400376));
            OpenInputTable6();
            PairLine(Res(400258), SymbolPair("M", "Ed,x", " / M", "Ed,y"),
                     WithUnit("%.2f", load->FMdx, "kNm"), WithUnit("%.2f", load->FMdy, "kNm"));
        } else {
            OpenInputTable2();
            TwoColumnLine(Res(400321), Res(400377));
        }
        if (!noBeta) {
            OpenInputTable6();
            auto* column = dynamic_cast<TStuetzeEC2*>(position.FStuetze.get());
            // The long report works β out again from the load, the column and the steel head.
            InputLine("", "\xCE\xB2",
                      Fixed("%.2f", load->GetBetaValue(load->FVd, column, position.GetStahlPilzInfo())));
        }
    } else if (!noBeta) {
        OpenInputTable6();
        // The short report takes β from the result, and prints 0.00 when there is none.
        InputLine(Res(400321), "\xCE\xB2", Fixed("%.2f", result ? result->Fbeta : 0.0));
    }
    // A long column of the approval writes the seismic line before the soil pressure.
    const bool plate = position.FBeton->FBauteilposition == btFundamentPlatte;
    const bool seismic = IsLong() && load->FErdbebenbelastung;
    // This condition and the one after the seismic line exclude each other through approvalColumn,
    // so a foundation plate gets its soil pressure exactly once.
    if (plate && !approvalColumn) {
        OpenInputTable6();
        AddLoadLine(400148, RtfSubscripted("\xCF\x83", "0d"), load->FBodenpressung, "kN/m\xC2\xB2");
    }
    if (seismic) {
        OpenInputTable2();
        TwoColumnLine(Res(400149), Res(400256));
    }
    if (plate && approvalColumn) {
        OpenInputTable6();
        AddLoadLine(400148, RtfSubscripted("\xCF\x83", "0d"), load->FBodenpressung, "kN/m\xC2\xB2");
    }
}

void TReportEU::AddLoadsEC2Approval() {
    TPZWPosition& position = Current();
    const auto* load = dynamic_cast<const TLoadEC2*>(position.FLoad.get());
    if (!load) return;
    const TBauteilposition member = position.FBeton->FBauteilposition;
    const char* lineLoad = "kN/m";
    const std::string pressure = "kN/m\xC2\xB2";
    const bool slab = member == btMassivDecke || member == btElementDecke;
    // A one-sided wall reads only the fields ending in _r; a two-sided wall pairs right with left,
    // in that order. All wall loads are line loads in kN/m.
    switch (position.FStuetze->FTyp) {
        case stWandEinseitig:
            AddLoadLine(20000245, RtfSubscripted("v", "Ed"), load->Fvd_r, lineLoad);
            if (load->Fvddyn_r != 0)
                AddLoadLine(400378, RtfSubscripted("\xCE\x94v", "Ed"), load->Fvddyn_r, lineLoad);
            if (slab) AddLoadLine(20000246, RtfSubscripted("l", "s"), load->FBewehrterBereich_r, "mm");
            if (member == btFundamentPlatte)
                AddLoadLine(400148, RtfSubscripted("\xCF\x83", "0d"), load->FBodenpressung_r,
                            pressure.c_str());
            break;
        case stWandZweiseitig:
            // On a strip foundation the wall carries one common load, so FVd is printed here as a
            // force per metre, while the column reports print the same field in kN.
            if (member == btStreifenFundament) {
                AddLoadLine(20000297, RtfSubscripted("v", "Ed"), load->FVd, lineLoad);
                if (load->FVddyn != 0)
                    AddLoadLine(400378, RtfSubscripted("\xCE\x94v", "Ed"), load->FVddyn, lineLoad);
            } else {
                PairLine(Res(20000245), SymbolPair("v", "Ed,r", " / v", "Ed,l"),
                         WithUnit("%.2f", load->Fvd_r, lineLoad), WithUnit("%.2f", load->Fvd_l, lineLoad));
                // One side with a dynamic share is enough for the pair; the other side then shows
                // 0.00.
                if (load->Fvddyn_r != 0 || load->Fvddyn_l != 0)
                    PairLine(Res(400378), SymbolPair("\xCE\x94v", "Ed,r", " / \xCE\x94v", "Ed,l"),
                             WithUnit("%.2f", load->Fvddyn_r, lineLoad),
                             WithUnit("%.2f", load->Fvddyn_l, lineLoad));
            }
            if (slab)
                PairLine(Res(20000246), SymbolPair("l", "s,r", " / l", "s,l"),
                         WithUnit("%.2f", load->FBewehrterBereich_r, "mm"),
                         WithUnit("%.2f", load->FBewehrterBereich_l, "mm"));
            if (member == btFundamentPlatte)
                PairLine(Res(400148), SymbolPair("\xCF\x83", "0d,r", " / \xCF\x83", "0d,l"),
                         WithUnit("%.2f", load->FBodenpressung_r, pressure.c_str()),
                         WithUnit("%.2f", load->FBodenpressung_l, pressure.c_str()));
            break;
        default:
            // A long column: the EC2 lines without the dynamic part; its soil pressure line last.
            AddLoadsEC2();
            break;
    }
}

void TReportEU::AddLoadsSIA() {
    TPZWPosition& position = Current();
    const auto* load = dynamic_cast<const TCustomLoadSIA*>(position.FLoad.get());
    const TCustomResultEU* result = CurrentResultEU();
    if (!load) return;
    const bool plate = position.FBeton->FBauteilposition == btFundamentPlatte;
    // The subscript changes with the member: "0d" on a foundation plate, "d" on every other one.
    AddLoadLine(400105, RtfSubscripted("V", plate ? "0d" : "d"), load->FVd, "kN");
    if (load->FVddyn != 0) AddLoadLine(400147, RtfSubscripted("\xCE\x94V", "d"), load->FVddyn, "kN");
    // In the simplified and the extended mode ke is a calculated value and comes from the result,
    // or is 0.00 without one. Only the last branch prints the ke stored with the load.
    const double resultKe = result ? result->Fke : 0.0;
    if (load->FBetaMode == bmtVereinfacht) {
        OpenInputTable2();
        TwoColumnLine(Res(400407), Res(400375));
        OpenInputTable6();
        InputLine("", RtfSubscripted("k", "e"), Fixed("%.2f", resultKe));
    } else if (load->FBetaMode == bmtErweitert) {
        OpenInputTable2();
        TwoColumnLine(Res(400407), Res(400403));
        OpenInputTable6();
        PairLine(Res(400258), SymbolPair("M", "x", " / M", "y"), WithUnit("%.2f", load->FMdx, "kNm"),
                 WithUnit("%.2f", load->FMdy, "kNm"));
        InputLine("", RtfSubscripted("k", "e"), Fixed("%.2f", resultKe));
    } else {
        OpenInputTable2();
        TwoColumnLine(Res(400407), Res(400377));
        OpenInputTable6();
        InputLine("", RtfSubscripted("k", "e"), Fixed("%.2f", load->FKe));
    }
    // The load type alone is not enough: the position must also be set to an SIA 262:2013 code
    // before the rotation lines are written.
    if (const auto* load2013 = dynamic_cast<const TLoadSIA2013*>(load);
        load2013 && position.IsBemessungsvorschriftSIA262_2013()) {
        OpenInputTable2();
        TwoColumnLine(Res(20000055), TToStr::Plattenrotation(load2013->FPlattenrotation));
        // Only this approximation level prints the moments and the radii. The moments are worked
        // out here from the design force of the result, with a default steel head information;
        // without a result the force passed on is 0.
        if (load2013->FPlattenrotation == prtNaeherungsstufe3) {
            const double vd = result ? result->FVd : 0.0;
            OpenInputTable6();
            PairLine(Res(20000056), SymbolPair("m", "sd.x", " / m", "sd.y"),
                     WithUnit("%.2f", THelperSIA2013::Getmsdx(position, TStahlpilzInfo{}, vd), "kNm/m"),
                     WithUnit("%.2f", THelperSIA2013::Getmsdy(position, TStahlpilzInfo{}, vd), "kNm/m"));
            PairLine(Res(20000057), SymbolPair("r", "s.x", " / r", "s.y"),
                     WithUnit("%.2f", load2013->FRsx, "mm"), WithUnit("%.2f", load2013->FRsy, "mm"));
        }
    }
    if (plate) {
        OpenInputTable6();
        AddLoadLine(400148, RtfSubscripted("\xCF\x83", "0d"), load->FBodenpressung, "kN/m\xC2\xB2");
    }
    if (IsLong() && load->FErdbebenbelastung) {
        OpenInputTable2();
        TwoColumnLine(Res(400149), Res(400256));
    }
}

// ---- element slab ----

void TReportEU::AddElementSlabSection() {
    TPZWPosition& position = Current();
    // Stands before the check, so every position gets this spacer, also one without an element
    // slab.
    AddSpacerM2();
    if (position.FBeton->FBauteilposition != btElementDecke || !position.FElementdecke) return;
    const TElementdecke& slab = *position.FElementdecke;
    const TGittertraeger* mt = slab.FMontagegittertraeger.get();
    const TGittertraeger* st = slab.FSchubgittertraeger.get();
    // A girder counts only when it exists and is switched on; the values of a disabled one stay
    // out of the report.
    const bool withMt = mt && mt->FEnable;
    const bool withSt = st && st->FEnable;
    // One line of the girder table. The pointer to member lets the same list read the field from
    // either girder, so both branches below keep the same lines in the same order. Sub ends in a
    // comma where something follows: "s," and "MT" give the subscript "s,MT".
    struct TRow {
        int Label;
        const char* Base;
        const char* Sub;
        double TGittertraeger::*Field;
        const char* Unit;
    };
    static const TRow rows[] = {
        {400168, "d", "s,", &TGittertraeger::FDurchmesserDiagonalstab, "mm"},
        {400170, "h", "", &TGittertraeger::FTraegerhoehe, "mm"},
        {400171, "b", "", &TGittertraeger::FAbstandDiagonalen, "mm"},
        {400172, "s", "", &TGittertraeger::FAbstandGittertraeger, "mm"},
        {400173, "f", "yk,", &TGittertraeger::FDiagonalstabStreckgrenze, "N/mm\xC2\xB2"},
    };
    // With both girders each line is a pair, MT first and ST second. With MT alone there are
    // single values. In the remaining cases only the surface line below is written.
    if (withMt && withSt) {
        if (IsLong()) AddHeading2(Res(400350), true);
        OpenInputTable6();
        for (const TRow& row : rows)
            PairLine(Res(row.Label),
                     SymbolPair(row.Base, std::string(row.Sub) + "MT", std::string(" / ") + row.Base,
                                std::string(row.Sub) + "ST"),
                     WithUnit("%.0f", mt->*row.Field, row.Unit), WithUnit("%.0f", st->*row.Field, row.Unit));
    } else if (withMt) {
        if (IsLong()) AddHeading2(Res(400153), true);
        OpenInputTable6();
        for (const TRow& row : rows)
            InputLine(Res(row.Label), RtfSubscripted(row.Base, std::string(row.Sub) + "MT"),
                      WithUnit("%.0f", mt->*row.Field, row.Unit));
    }
    OpenInputTable2();
    TwoColumnLine(Res(400158), TToStr::BetonOberflaeche(slab.FBetonOberflaeche));
}

// ---- flexural reinforcement ----

void TReportEU::AddReinforcementSection() {
    TPZWPosition& position = Current();
    const auto* bars = dynamic_cast<const TBewehrungEU*>(position.FBewehrung.get());
    if (!bars) return;
    // At the first approximation level of SIA 262:2013 the whole section is left out. The return
    // comes before the spacer and the heading, so no empty section remains.
    if (const auto* load = dynamic_cast<const TLoadSIA2013*>(position.FLoad.get());
        load && position.IsBemessungsvorschriftSIA262_2013() && load->FPlattenrotation == prtNaeherungsstufe1)
        return;
    AddSpacerM2();
    if (IsLong()) AddHeading2(Res(400100), true);
    // Meshes or bars are listed in detail; without either, only the total areas are known and
    // AddReinforcementTotals prints those.
    if (bars->FMattenbewehrung || bars->FStabbewehrung)
        AddReinforcementBars();
    else
        AddReinforcementTotals();
    const TStahlpilzInfo info = position.GetStahlPilzInfo();
    if (bars->IsZulagenbewehrung() && !position.FStuetze->IsWandDurchgehend()) {
        OpenInputTable6();
        PairLine(Res(400400), SymbolPair("b", "sx", " / b", "sy"),
                 WithUnit("%.0f", position.GetEffektiveVerlegebreiteX(info), "mm"),
                 WithUnit("%.0f", position.GetEffektiveVerlegebreiteY(info), "mm"));
    }
    OpenInputTable6();
    PairLine(Res(20000010), SymbolPair("\xCF\x81", "x", " / \xCF\x81", "y"),
             WithUnit("%.2f", bars->FRhoX, "%"), WithUnit("%.2f", bars->FRhoY, "%"));
    // The areas stand in brackets under the ratios of the row above, x under x and y under y; the
    // empty label and symbol tie the two rows together.
    if (bars->IsBewehrung())
        AddRow({"", "", "=", "(" + Fixed("%.0f", bars->CalcAsxges()) + " mm\xC2\xB2/m)", "/",
                "(" + Fixed("%.0f", bars->CalcAsyges()) + " mm\xC2\xB2/m)"},
               5);
    if (position.IsBemessungsvorschriftSIA262_2013()) {
        const double rhox = THelperSIA2013::GetRhoxcalc(position);
        const double rhoy = THelperSIA2013::GetRhoycalc(position);
        // Compares the largest entered ratio with the larger of the two calculated ones, not
        // direction by direction. Entered values up to 2.1 against 2.0 and 1.9 print the line;
        // entered values up to 1.95 do not, even if the 1.95 belongs to the direction with 1.9.
        if (std::max({bars->FRho, bars->FRhoX, bars->FRhoY}) > std::max(rhox, rhoy))
            PairLine(Res(20000841), SymbolPair("\xCF\x81", "x.max", " / \xCF\x81", "y,max"),
                     WithUnit("%.2f", rhox, "%"), WithUnit("%.2f", rhoy, "%"));
    }
    OpenInputTable2();
    TwoColumnLine(Res(400113), TToStr::Stahlsorte(bars->FStahlsorte));
}

void TReportEU::AddReinforcementTotals() {
    const auto* bars = dynamic_cast<const TBewehrungEU*>(Current().FBewehrung.get());
    if (!bars) return;
    OpenInputTable6();
    PairLine(Res(400401), SymbolPair("A", "sx", " / A", "sy"),
             RtfText(Fixed("%.0f", bars->FBiegebewehrung_Asxges) + " mm\xC2\xB2/m", 20),
             RtfText(Fixed("%.0f", bars->FBiegebewehrung_Asyges) + " mm\xC2\xB2/m", 20));
}

void TReportEU::AddReinforcementBars() {
    TPZWPosition& position = Current();
    const auto* bars = dynamic_cast<const TBewehrungEU*>(position.FBewehrung.get());
    const auto* beton = dynamic_cast<const TBetonEU*>(position.FBeton.get());
    if (!bars || !beton) return;
    if (bars->FMattenbewehrung) {
        OpenInputTable2();
        TwoColumnLine(Res(400106), TBewehrungsmattenInfo::MattentypToString(bars->FMattensorte));
    }
    // With meshes alone the section ends after the mesh type; everything below describes bars.
    if (!bars->FStabbewehrung) return;
    OpenInputTable6();
    // The base bars are listed by diameter and spacing. If they were entered as a total number,
    // this block is skipped, but the additional bars below are still written.
    if (bars->FEingabeAbstand1 != eatAnzahlGesamt) {
        double ax = bars->FStabbewehrung1_ax.Value();
        double ay = bars->FStabbewehrung1_ay.Value();
        // An entry in bars per metre is turned into a spacing first, because the row prints
        // diameter and spacing. The same conversion serves both directions, since it does not
        // depend on the position.
        if (bars->FEingabeAbstand1 == eatAnzahl) {
            ax = TPZWPosition::GetBewehrungAbstandX_Anzahl_m(ax);
            ay = TPZWPosition::GetBewehrungAbstandX_Anzahl_m(ay);
        }
        const std::string phi = "\xC3\xB8 ";
        PairLine(Res(400107), SymbolPair("A", "sx", " / A", "sy"),
                 " " + phi + Fixed("%.0f", bars->FStabbewehrung1_dx.Value()) + "/ " + Fixed("%.0f", ax),
                 phi + Fixed("%.0f", bars->FStabbewehrung1_dy.Value()) + "/ " + Fixed("%.0f", ay));
        AddRow({"", "", "=", "(" + bars->FStabbewehrung1_Asx.AsString(true, true, false, 0) + "/m)", "/",
                "(" + bars->FStabbewehrung1_Asy.AsString(true, true, false, 0) + "/m)"},
               5);
    }
    // The additional bars per direction.
    const TStahlpilzInfo info = position.GetStahlPilzInfo();
    const TBemessungsvorschriftPZW code = position.FBemessungsvorschrift;
    // The values of one direction of additional bars, gathered so that the loop below can print x
    // and y in the same way. Area points into the reinforcement of the position and is valid only
    // while that exists. All values are computed for both directions, even if Present is false.
    struct TDirection {
        bool Present;
        const char* Sub;
        double Width;
        double Diameter;
        double Spacing;
        const TSurfaceValue* Area;
        double Length;
    };
    // Brings the three ways of entry to a spacing: bars per metre, a total number, or the spacing
    // itself, which passes through unchanged. Only the total number depends on the direction,
    // because each direction has its own conversion.
    auto spacing = [&](double aValue, bool aX) {
        switch (bars->FEingabeAbstand2) {
            case eatAnzahl:
                return TPZWPosition::GetBewehrungAbstandX_Anzahl_m(aValue);
            case eatAnzahlGesamt:
                return aX ? position.GetBewehrungAbstandX_Anzahl_ges(aValue)
                          : position.GetBewehrungAbstandY_Anzahl_ges(aValue);
            default:
                return aValue;
        }
    };
    const double dx = bars->FStabbewehrung2_dx.GetValueIn(lu_mm);
    const double dy = bars->FStabbewehrung2_dy.GetValueIn(lu_mm);
    // The bar length is read off the laying rectangle: its horizontal extent for the x bars, its
    // vertical one for the y bars. The absolute value taken below makes the length independent of
    // which side has the larger coordinate.
    const TDblRect rx = position.GetRect_ZulagebewehrungX(dx, info);
    const TDblRect ry = position.GetRect_ZulagebewehrungY(dy, info);
    const TDirection directions[] = {
        {bars->IsZulagenbewehrungX(), "sx", position.GetEffektiveVerlegebreiteX(info), dx,
         spacing(bars->FStabbewehrung2_ax.GetValueIn(lu_mm), true), &bars->FStabbewehrung2_Asx,
         std::fabs(rx.Right - rx.Left)},
        {bars->IsZulagenbewehrungY(), "sy", position.GetEffektiveVerlegebreiteY(info), dy,
         spacing(bars->FStabbewehrung2_ay.GetValueIn(lu_mm), false), &bars->FStabbewehrung2_Asy,
         std::fabs(ry.Top - ry.Bottom)},
    };
    // The table is opened at the first direction that has bars, and both directions share it. With
    // no additional bars no table is opened.
    bool opened = false;
    for (const TDirection& d : directions) {
        if (!d.Present) continue;
        if (!opened) OpenInputTable6();
        opened = true;
        // Number of bars over the effective width, rounded up: 1500 mm at 200 mm gives 7.5 and so
        // 8 bars. A spacing of zero gives 0 bars and avoids the division.
        const int count = d.Spacing > 0 ? CeilToInt(d.Width / d.Spacing) : 0;
        const std::string barText = std::to_string(count) + " \xC3\xB8 " + Fixed("%.0f", d.Diameter) + " / " +
                                    Fixed("%.0f", d.Spacing);
        // The anchorage length depends on the diameter, the bond strength of the concrete under
        // the current code and the duration of the action, so it is worked out separately for each
        // direction.
        const std::string anchorage =
            RtfText("(l" + TRTF::Sub("bd") + " = " +
                        bars->Getlbdnet(d.Diameter, beton->fbd(code), beton->FEinwirkungsdauer, code)
                            .AsString(true, true, false, 0) +
                        ")",
                    20);
        // Uses the six cells of a pair, but cell 4 stays empty instead of holding "/", since the
        // bars and their area are not an x and y pair.
        AddRow({Res(400402), RtfSubscripted("A", d.Sub), "=", barText, "",
                "(" + d.Area->AsString(true, true, false, 0) + "/m)"},
               5);
        AddRow({RtfText("", 20), "", "=", "l = " + Fixed("%.0f", d.Length) + " mm", "", anchorage}, 5);
    }
}

// ---- integrity reinforcement and steel head ----

void TReportEU::AddIntegrityReinforcementSection() {
    TPZWPosition& position = Current();
    const auto* bars = dynamic_cast<const TBewehrungEU*>(position.FBewehrung.get());
    // Written only for SIA 262:2013 with the protection against total collapse switched on. The
    // check comes before the spacer, so other positions leave no gap.
    if (!position.IsBemessungsvorschriftSIA262_2013() || !bars || !bars->FSicherungTotaleinsturz) return;
    AddSpacerM2();
    if (IsLong()) AddHeading2(Res(20000463), true);
    OpenInputTable6();
    // The short report has no heading, so the title becomes a row with a single cell inside the
    // table. It must come after the table is opened.
    if (!IsLong()) AddRow({Res(20000463)}, 0);
    PairLine(Res(20000061), SymbolPair("d", "int,x", " / d", "int,y"), WithUnit("%.0f", bars->FDintx, "mm"),
             WithUnit("%.0f", bars->FDinty, "mm"));
    PairLine(Res(20000062), SymbolPair("s", "int,x", " / s", "int,y"), WithUnit("%.0f", bars->FSintx, "mm"),
             WithUnit("%.0f", bars->FSinty, "mm"));
    InputLine(Res(20000063), "\xCE\xB2", TToStr::BetaTotaleinsturz(bars->FBetaTotaleinsturz) + "\xC2\xB0");
}

void TReportEU::AddSteelHeadInput() {
    TPZWPosition& position = Current();
    // Both the position's own answer and the object are asked, because the object is dereferenced
    // right after.
    if (!position.IsStahlpilzVorhanden() || !position.FStahlpilz) return;
    const TStahlpilz& head = *position.FStahlpilz;
    AddSpacerM2();
    if (IsLong()) AddHeading2(Res(20000142), true);
    OpenInputTable6();
    if (!IsLong()) AddRow({Res(20000142)}, 0);
    // The value is the embedding depth of the slab and not a field of the steel head; it is the
    // same depth that AddSlabSection subtracts from dx and dy.
    InputLine(Res(20000147), RtfSubscripted("p", "p"),
              position.FBeton->FEinbindetiefe.AsString(true, true, false, 0));
    OpenInputTable2();
    // Any support other than plate or precast part gets the third text, so a new kind of support
    // would be printed under it until it has its own case.
    const int support = head.FPilzauflagerung == paPlatte       ? 20000254
                        : head.FPilzauflagerung == paFertigteil ? 20000255
                                                                : 20000256;
    TwoColumnLine(Res(20000253), Res(support));
    OpenInputTable6();
    // The width is written only for a head with flat sheet; otherwise the table just opened stays
    // without this line.
    if (head.FIsFlachblech) InputLine(Res(20000151), "b", head.Fbbl.AsString(true, true, false, 0));
}

}  // namespace pzw
