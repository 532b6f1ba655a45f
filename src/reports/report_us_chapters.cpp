// The chapters of the US short report (input, punching-shear proof, stud rails, openings, notes)
// and the data compilation table.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "data/anchor_catalogue.h"
#include "data/pzw_registry.h"
#include "parameter/core/plausibility.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/result_us.h"
#include "persist/persist_exceptions.h"
#include "platform/language_texts.h"
#include "reports/rail_layout_note.h"
#include "reports/report_eu_text.h"
#include "reports/report_format.h"
#include "reports/report_us.h"
#include "units/unit_system.h"

namespace pzw {

namespace {

// Letters as symbols write.
const char* const kPhi = "\xCF\x95";    // ϕ
const char* const kSigma = "\xCF\x83";  // σ
const char* const kTheta = "\xCE\xB8";  // θ
const char* const kGamma = "\xCE\xB3";  // γ
const char* const kBullet = "\xE2\x80\xA2";

// Gives the text of a value cell. The rows take the unit from GetUnitSuffix into a cell of its
// own, so both must be read while the same global unit is set.
template <class TQuantity>
std::string Number(const TQuantity& aValue) {
    return aValue.AsString(false, true, false, 0);
}

// A number already in the global length unit.
std::string LengthNumber(double aValue) {
    // For lengths held as plain doubles, such as rail lengths and opening coordinates. Nothing is
    // converted here, so a value in another unit would be printed wrongly scaled.
    return TLengthValue::AsString(aValue, false, true, false, 0);
}

// Changes only A to Z and leaves the bytes of multi-byte UTF-8 letters alone, so "Top" becomes
// "top" and an umlaut stays intact. The result does not depend on a locale.
std::string LowerAscii(std::string aText) {
    for (char& c : aText)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return aText;
}

// Wall ends and wall corners (stWandEnde, stWandEcke) answer false: they go through the column
// branches of the input, the proof and the rails.
bool IsContinuousWall(TStuetzentyp aType) {
    return aType == stWandEinseitig || aType == stWandZweiseitig;
}

// Every code that is not one of these two is written in the ACI notation by NotationOf.
bool IsCSA(TBemessungsvorschriftPZW aCode) {
    return aCode == bvCSAA23_3_04_US || aCode == bvCSAA23_3_04_SI;
}

// The symbols of a code's notation. ACI 318 writes the factored actions with the subscript u and
// the design strengths as phi times the nominal ones (phi v_c, phi v_n); CSA A23.3 writes the
// factored actions with f and the factored resistances v_c and v_r.
struct TNotation {
    std::string Factored;    // the subscript of factored actions: V_u, V_f
    std::string Resistance;  // the base of a resistance: phi v, v
    std::string Reinforced;  // the subscript of the resistance with shear reinforcement: n, r

    // Appends to the subscript letter, comma included by the caller: ",r" gives "u,r" for ACI and
    // "f,r" for CSA, "x" gives "ux" and "fx".
    std::string Sub(std::string_view aRest) const { return Factored + std::string(aRest); }
    // The same for resistances with shear reinforcement: ",max" gives "n,max" for ACI and "r,max"
    // for CSA.
    std::string ReinforcedSub(std::string_view aRest) const { return Reinforced + std::string(aRest); }
};

TNotation NotationOf(TBemessungsvorschriftPZW aCode) {
    // With CSA the base of a resistance is a bare v, the same letter as the factored stress, so
    // only the subscripts tell v_f from v_c and v_r.
    if (IsCSA(aCode)) return {"f", "v", "r"};
    return {"u", std::string(kPhi) + "v", "n"};
}

// The unit of stresses as the code writes it: MPa for CSA A23.3 in SI units.
std::string StressSuffix(TBemessungsvorschriftPZW aCode) {
    const std::string suffix = TStressValue::GetUnitSuffix();
    // Only the name changes, not the number, since 1 N/mm² is 1 MPa. The comparison needs the
    // exact suffix with the superscript two; any other suffix is returned as it is.
    return IsCSA(aCode) && suffix == "N/mm\u00B2" ? "MPa" : suffix;
}

// The text a failed design states where its verdict stands: the result page's text of the kind.
std::string FailedKindTextUS(TResultKind aKind, bool aWall) {
    // A design that has not been calculated is answered first; the failure kinds are looked up
    // after it, and a kind without a text of its own (id 0) gets the general text 400266.
    if (aKind == rkNichtBerechnet) return GetRes(20000152);
    const std::int32_t id = FailedResultKindText(aKind, aWall, true);
    return GetRes(id != 0 ? id : 400266);
}

// The same for a wall, which names the cause that applies where it has no rail arrangement.
std::string FailedWallText(const TPZWPosition& aPosition, const TResultUS& aResult) {
    const TFailedTextUS text = FailedTextUS(aPosition, aResult);
    // Id 0 means that no specific cause was found, and the text of the result kind stands in.
    // Otherwise the values are filled into the placeholders of the cause's text.
    if (text.Id == 0) return FailedKindTextUS(aResult.FResultKind, true);
    std::vector<TTextArgument> values(text.Values.begin(), text.Values.end());
    return FormatTextArgs(GetRes(text.Id), values);
}

// A line load of aKNPerM kN/m (N/mm) in its global unit.
TLineLoadValue LineLoad(double aKNPerM) {
    TLineLoadValue value(0.0, llu_kN_m);
    value.SetValueAndUnit(aKNPerM, llu_kN_m, true);
    return value;
}

// Sets the decimal places of a length unit for one row and puts the old ones back.
class TLengthDecimals {
  public:
    // The places to return to come from the caller and are not read from TLengthValue, so aRestore
    // must be the number that normally applies to that unit: 3 for inches and 0 for millimetres in
    // the uses below.
    TLengthDecimals(TLengthUnit aUnit, int aDecimals, int aRestore) : fUnit(aUnit), fRestore(aRestore) {
        TLengthValue::SetDecimalPlaces(aUnit, aDecimals);
    }
    // The setting is static and shared by every length printed, so the object must live in a block
    // of its own around the one row. Rows written while it lives take its decimals too.
    ~TLengthDecimals() { TLengthValue::SetDecimalPlaces(fUnit, fRestore); }
    // A copy would reset the decimals a second time when it is destroyed, perhaps in the middle of
    // another row's scope.
    TLengthDecimals(const TLengthDecimals&) = delete;
    TLengthDecimals& operator=(const TLengthDecimals&) = delete;

  private:
    TLengthUnit fUnit;
    int fRestore;
};

}  // namespace

// ---- rows ----

void TReportUS::TextRow(const std::string& aLabel, const std::string& aText) {
    // Needs the two-column table (OpenInputTable2) to be open. The number given to AddRow is one
    // less than the number of cells, here and in the other calls of these chapters.
    AddRow({aLabel, aText}, 1);
}

void TReportUS::ValueRow(const std::string& aLabel, const std::string& aSymbol, const std::string& aValue,
                         const std::string& aUnit) {
    // Fills the first five columns of the table that OpenInputTable8 opens. The "=" has its own
    // cell, so the signs of successive rows stand under one another.
    AddRow({aLabel, aSymbol, "=", aValue, aUnit}, 4);
}

void TReportUS::PairRow(const std::string& aLabel, const std::string& aSymbol, const std::string& aFirst,
                        const std::string& aFirstUnit, const std::string& aSecond,
                        const std::string& aSecondUnit, const std::string& aSeparator) {
    // Uses all eight columns of the same table as ValueRow, so single values and pairs can follow
    // each other without opening a new one. Empty unit cells keep the second value in its column.
    AddRow({aLabel, aSymbol, "=", aFirst, aFirstUnit, aSeparator, aSecond, aSecondUnit}, 7);
}

void TReportUS::CountRow(int aLabel, int aCount) {
    // The empty symbol cell holds the place, so that "=" and the count line up with the rows above
    // and below. A count has no unit and the row ends after it.
    AddRow({Res(aLabel), "", "=", std::to_string(aCount)}, 3);
}

std::string TReportUS::Symbol(std::string_view aBase, std::string_view aSub) const {
    return RtfSubscripted(aBase, aSub);
}

std::string TReportUS::SymbolPair(std::string_view aBase, std::string_view aSub1,
                                  std::string_view aSub2) const {
    // Writes the base twice with its two subscripts: "c", "x", "y" gives c_x / c_y. The slash
    // belongs to the symbol cell and is independent of the separator PairRow puts between the
    // values.
    return FRTF.UnicodeText(
        std::string(aBase) + TRTF::Sub(aSub1) + " / " + std::string(aBase) + TRTF::Sub(aSub2), 20);
}

// ---- short report ----

void TReportUS::AddShortReportBody() {
    // The order of the chapters is the order on paper. Everything is read from the current
    // position, which must therefore stay the same until the pictures are added.
    TPZWPosition& position = Current();
    // 0 is also the default when there are no user settings, so such a report shows pictures 0 and
    // 1. The value 1 gives picture 2 alone, and any other value gives no picture.
    int grafik = 0;
    if (fUserSettings) {
        TPZWRegistry registry(*fUserSettings);
        registry.LoadFromRegistry(fProject->ProjektKennung());
        grafik = registry.Grafik;
    }
    AddPageHeader(Res(20000424));
    // The page header of a series names no position, so each body starts with its number.
    if (FReportType == rtSerienkurzausdruck) {
        AddHeading2(Res(400122) + ": " + position.FNumber, false);
        AddSpacerM2();
    }
    AddInputChapter();
    // Chooses the proof and, further down, the rails chapter. Wall ends and corners take the last
    // branch together with the columns.
    const TStuetzentyp type = position.FStuetze->FTyp;
    if (type == stWandEinseitig)
        AddWallProofOneSided();
    else if (type == stWandZweiseitig)
        AddWallProofTwoSided();
    else
        AddColumnProof();
    const TResultUS* result = CurrentResult();
    // The chapter depends on rails actually laid out, not on the result kind, so a design without
    // strings gets no empty heading.
    if (result && result->FSchienenstrangList && result->FSchienenstrangList->Count() > 0) {
        if (type == stWandEinseitig)
            AddRailsChapterOneSidedWall();
        else if (type == stWandZweiseitig)
            AddRailsChapterTwoSidedWall();
        else
            AddRailsChapter();
    }
    // The spacer sits inside the condition, so a slab without openings leaves no gap.
    if (position.FBeton->FAussparungen.Count() > 0) {
        AddSpacerM1();
        AddOpeningsTable();
    }
    AddNotesChapter();
    AddPageBreak();
    if (grafik == 0) {
        AddPicture(position, 0);
        AddPicture(position, 1);
    } else if (grafik == 1) {
        AddPicture(position, 2);
    }
}

void TReportUS::AddInputChapter() {
    AddHeading1(Res(400217), true);
    AddColumnSection();
    AddSlabSection();
    AddLoadsSection();
    AddReinforcementSection();
}

void TReportUS::AddColumnSection() {
    const TCustomStuetze& column = *Current().FStuetze;
    const TStuetzentyp type = column.FTyp;
    const bool corner = column.IsEcke();
    // A corner is taken out of the edge case first, so that exactly one of corner, edge and inner
    // applies and place() picks one text.
    const bool edge = !corner && column.IsRand();
    // Picks the text id for the column's place: a round column at an edge, for instance, gets
    // 400395 from the ids 400394, 400395 and 400396.
    const auto place = [&](int aCorner, int aEdge, int aInner) {
        return corner ? aCorner : edge ? aEdge : aInner;
    };
    const std::string length = TLengthValue::GetUnitSuffix();
    switch (type) {
        case stEckig:
            // Text rows and value rows need different tables, hence the change from the two-column
            // to the eight-column table between the type and its dimensions.
            OpenInputTable2();
            TextRow(Res(400087), Res(place(400390, 400391, 400392)));
            OpenInputTable8();
            PairRow(Res(20000418), SymbolPair("c", "x", "y"), Number(column.FA), length, Number(column.FB),
                    length);
            break;
        case stRund:
            OpenInputTable2();
            TextRow(Res(400087), Res(place(400394, 400395, 400396)));
            OpenInputTable8();
            ValueRow(Res(400071), Symbol("d", "st"), Number(column.FA), length);
            break;
        // The two share their dimension rows and differ only in the type text.
        case stWandEnde:
        case stWandEcke:
            OpenInputTable2();
            TextRow(Res(400087), Res(type == stWandEnde ? 400397 : 400398));
            OpenInputTable8();
            ValueRow(Res(400085), Symbol("b", ""), Number(column.FB), length);
            ValueRow(Res(400070), Symbol("c", ""), Number(column.FC), length);
            break;
        case stWandEinseitig:
        case stWandZweiseitig:
            OpenInputTable2();
            TextRow(Res(20000236), Res(type == stWandEinseitig ? 20000237 : 20000238));
            OpenInputTable8();
            ValueRow(Res(20000239), Symbol("b", ""), Number(column.FA), length);
            break;
        // An unknown type writes no type and no dimensions, but its edge distances below are still
        // listed.
        default:
            break;
    }
    // A continuous wall states which edges exist by name and has no distance to give, so it leaves
    // before the distance rows.
    if (IsContinuousWall(type)) {
        int text = 0;
        // Both edges at once must be asked first; the single tests after it would otherwise name
        // just one of them.
        if (column.IsRandObenUnten()) {
            OpenInputTable2();
            TextRow(Res(400069), Res(400120) + " + " + Res(400121));
        } else if (column.IsRandOben()) {
            text = 400120;
        } else if (column.IsRandUnten()) {
            text = 400121;
        }
        if (text) {
            OpenInputTable2();
            TextRow(Res(400069), Res(text));
        }
        return;
    }
    // A corner needs both distances in one row. After it, left or right means FRandA and top or
    // bottom means FRandB; an inner column matches none and gets no row.
    if (corner) {
        OpenInputTable8();
        PairRow(Res(400069), SymbolPair("r", "a", "b"), Number(column.FRandA), length, Number(column.FRandB),
                length);
    } else if (column.IsRandLinks() || column.IsRandRechts()) {
        OpenInputTable8();
        ValueRow(Res(400069), Symbol("r", "a"), Number(column.FRandA), length);
    } else if (column.IsRandOben() || column.IsRandUnten()) {
        OpenInputTable8();
        ValueRow(Res(400069), Symbol("r", "b"), Number(column.FRandB), length);
    }
}

void TReportUS::AddSlabSection() {
    TPZWPosition& position = Current();
    const TCustomBeton& beton = *position.FBeton;
    const TStuetzentyp type = position.FStuetze->FTyp;
    const std::string length = TLengthValue::GetUnitSuffix();
    AddSpacerM2();
    OpenInputTable2();
    TextRow(Res(400091), TToStr::Bauteilposition(beton.FBauteilposition));
    OpenInputTable8();
    // A continuous wall shows FB here, next to the slab data, while AddColumnSection has already
    // written FA.
    if (IsContinuousWall(type))
        ValueRow(Res(20000241), Symbol("b", "w"), Number(position.FStuetze->FB), length);
    // The label follows the kind of component: slab or foundation plate. For any other kind
    // neither the thickness nor the embedment is listed.
    if (beton.FBauteilposition == btMassivDecke || beton.FBauteilposition == btFundamentPlatte) {
        ValueRow(Res(beton.FBauteilposition == btMassivDecke ? 400093 : 400094), Symbol("h", ""),
                 Number(beton.FPlattendicke), length);
        // Zero stands for no embedment and the row is left out. The test is in mm, so the display
        // unit plays no part.
        if (beton.FEinbindetiefe.GetValueIn(lu_mm) != 0)
            ValueRow(Res(400156), Symbol("h", "a"), Number(beton.FEinbindetiefe), length);
    }
    const std::string top = LowerAscii(Res(400120));
    const std::string bottom = LowerAscii(Res(400121));
    // Same values for both, in another order and form: a wall lists the effective depths first and
    // puts the words top and bottom where a column has the symbols c_o / c_u.
    if (IsContinuousWall(type)) {
        PairRow(Res(400095), SymbolPair("d", "x", "y"), Number(beton.FNutzhoehe_dx), length,
                Number(beton.FNutzhoehe_dy), length);
        PairRow(Res(400096), RtfText(top + " / " + bottom, 20), Number(beton.FBetondeckungOben), length,
                Number(beton.FBetondeckungUnten), length);
    } else {
        PairRow(Res(400096) + " " + top + "/" + bottom, SymbolPair("c", "o", "u"),
                Number(beton.FBetondeckungOben), length, Number(beton.FBetondeckungUnten), length);
        PairRow(Res(400095), SymbolPair("d", "x", "y"), Number(beton.FNutzhoehe_dx), length,
                Number(beton.FNutzhoehe_dy), length);
    }
    OpenInputTable2();
    TextRow(Res(400099), TToStr::ConcreteStrength(beton.FBetonGuete));
    // Null for concrete that is not of the US kind. The type then reads as normal concrete and the
    // prestress row is left out.
    const auto* us = dynamic_cast<const TBetonUS*>(&beton);
    TextRow(Res(20000395), TToStr::ConcreteType(us ? us->FConcreteType : ctNormal));
    OpenInputTable8();
    // The prestress f_pc is listed only for the column types, not for continuous walls.
    if (!IsContinuousWall(type) && us)
        ValueRow(Res(20000368), Symbol("f", "pc"), Number(us->FPrestress),
                 StressSuffix(Current().FBemessungsvorschrift));
}

void TReportUS::AddLoadsSection() {
    TPZWPosition& position = Current();
    const auto* load = dynamic_cast<const TLoadUS*>(position.FLoad.get());
    AddSpacerM2();
    OpenInputTable8();
    // Without a US load the section ends with its table opened and no rows in it.
    if (!load) return;
    const TNotation notation = NotationOf(position.FBemessungsvorschrift);
    if (IsContinuousWall(position.FStuetze->FTyp)) {
        const std::string line = TLineLoadValue::GetUnitSuffix();
        const std::string length = TLengthValue::GetUnitSuffix();
        // Here the right side comes before the left, in the symbols as in the values. The proof
        // writes left before right, so values must not be copied between the two by position.
        PairRow(Res(20000379), SymbolPair("v", notation.Sub(",r"), notation.Sub(",l")), Number(load->Fv_ur),
                line, Number(load->Fv_ul), line);
        PairRow(Res(20000376), SymbolPair("l", "s,r", "s,l"), Number(load->Fl_Sr), length,
                Number(load->Fl_Sl), length);
    } else {
        const std::string moment = TMomentValue::GetUnitSuffix();
        // The subscript follows the code: V_u with ACI, V_f with CSA, and likewise M_ux or M_fx in
        // the next row.
        ValueRow(Res(400105), Symbol("V", notation.Factored), Number(load->FV_u),
                 TForceValue::GetUnitSuffix());
        PairRow(Res(20000419), SymbolPair("M", notation.Sub("x"), notation.Sub("y")), Number(load->FM_ux),
                moment, Number(load->FM_uy), moment);
    }
    // Switches to the two-column table for the text row, which is why the soil pressure below
    // opens the eight-column table again.
    if (load->FIsseismic) {
        OpenInputTable2();
        TextRow(Res(400149), Res(400256));
    }
    // Only a foundation plate has a soil pressure to report.
    if (position.FBeton->FBauteilposition == btFundamentPlatte) {
        OpenInputTable8();
        ValueRow(Res(400148), Symbol(kSigma, notation.Factored), Number(load->FSigma_u),
                 StressSuffix(position.FBemessungsvorschrift));
    }
}

void TReportUS::AddReinforcementSection() {
    TPZWPosition& position = Current();
    const auto* bars = dynamic_cast<const TBewehrungUS*>(position.FBewehrung.get());
    // Leaves before the spacer, so missing bar reinforcement adds neither a gap nor an empty
    // table.
    if (!bars || !bars->FStabbewehrung) return;
    AddSpacerM2();
    OpenInputTable8();
    std::string x, y;
    // Bar sizes are named, not measured: US names come from Phi_x and Phi_y, the others from the
    // separate CA fields. The unit cells of the row are therefore empty.
    if (position.IsBemessungsvorschriftUS_US()) {
        x = TToStr::ReinforcementBarSizeUS(bars->Phi_x());
        y = TToStr::ReinforcementBarSizeUS(bars->Phi_y());
    } else {
        x = TToStr::ReinforcementBarSizeCA(bars->Phi_x_CA());
        y = TToStr::ReinforcementBarSizeCA(bars->Phi_y_CA());
    }
    PairRow(Res(20000372), SymbolPair(kPhi, "x", "y"), x, "", y, "");
    const std::string length = TLengthValue::GetUnitSuffix();
    // The spacings are lengths, unlike the bar names above, and carry the global length unit.
    PairRow(Res(20000373), SymbolPair("s", "x", "y"), Number(bars->FStabbewehrung1_ax), length,
            Number(bars->FStabbewehrung1_ay), length);
}

void TReportUS::AddNotesChapter() {
    const TBemessungsvorschriftPZW code = Current().FBemessungsvorschrift;
    AddSpacerM1();
    AddHeading1(Res(400213), true);
    OpenNotesTable();
    // A continuous wall is designed for one-way shear, its rails stand across the wall.
    const bool wall = IsContinuousWall(Current().FStuetze->FTyp);
    // The code note depends on code and wall type together: an ACI column takes 20000397, an ACI
    // wall 20037702. The CSA test below cannot hold as well, so at most one code note appears.
    if (code == bvACI318_11_US || code == bvACI318_11_SI)
        AddRow({kBullet, Res(wall ? 20037702 : 20000397)}, 1);
    if (code == bvCSAA23_3_04_US || code == bvCSAA23_3_04_SI)
        AddRow({kBullet, Res(wall ? 20037703 : 20000398)}, 1);
    AddRow({kBullet, Res(20000469)}, 1);
    // Rails are placed only where the design laid them out; the note names their layout.
    const TResultUS* result = CurrentResult();
    // Whether studs are required goes in with the list, since strings alone do not settle that the
    // design placed them. Without a result the layout is None and the note is left out.
    const TRailLayout layout = result ? PlacedRailLayout(result->FSchienenstrangList.get(),
                                                         result->FResultKind == rkPZWErforderlich, wall)
                                      : TRailLayout::None;
    if (layout != TRailLayout::None) AddRow({kBullet, Res(RailLayoutNoteUS(layout))}, 1);
}

// ---- punching-shear proof ----

void TReportUS::AddChapterTitle() {
    const TBemessungsvorschriftPZW code = Current().FBemessungsvorschrift;
    // Any code that is not ACI gets the CSA name in the title.
    const bool aci = code == bvACI318_11_US || code == bvACI318_11_SI;
    // A continuous wall carries the slab by one-way shear.
    const int title = IsContinuousWall(Current().FStuetze->FTyp) ? 20037700 : 20000420;
    AddSpacerM1();
    AddHeading1(Res(title) + " (" + Res(aci ? 20000399 : 20000400) + ")", true);
}

// Written for the inner and the outer critical section alike; only the title and the label of the
// last row differ, so they come in as text ids. The rows go from geometry over natural and
// principal axes to moments and stresses.
void TReportUS::AddSectionBlock(const TResultCriticalSection& aSection, int aTitle, int aPhiLabel) {
    const std::string length = TLengthValue::GetUnitSuffix();
    const std::string moment = TMomentValue::GetUnitSuffix();
    const std::string inertia = InertiaUnitSuffix();
    const TNotation notation = NotationOf(Current().FBemessungsvorschrift);
    AddHeading2(Res(aTitle), true);
    AddHeading3(Res(20000421), true);
    OpenInputTable8();
    ValueRow(Res(20000403), Symbol("A", "c"), AreaAsPowerOfTen(aSection.FA_c),
             TSurfaceValue::GetUnitSuffix());
    {
        // The perimeter is given with one decimal in inches, other lengths with three. The block
        // ends the exception right after this row, and millimetres are not touched by it.
        const TLengthDecimals decimals(lu_in, 1, 3);
        ValueRow(Res(20000409), Symbol("b", "0"), Number(aSection.Fb_0), length);
    }
    AddHeading3(Res(20000404), true);
    OpenInputTable8();
    PairRow(Res(20000405), SymbolPair("e", "x", "y"), Number(aSection.Fe_x_NaturalAxis), length,
            Number(aSection.Fe_y_NaturalAxis), length);
    // These go through InertiaAsPowerOfTen, so their unit must come from InertiaUnitSuffix, which
    // writes the matching raised four.
    PairRow(Res(20000406), SymbolPair("I", "x", "y"), InertiaAsPowerOfTen(aSection.FI_x_NaturalAxis), inertia,
            InertiaAsPowerOfTen(aSection.FI_y_NaturalAxis), inertia);
    ValueRow(Res(20000422), Symbol("I", "xy"), InertiaAsPowerOfTen(aSection.FI_xy_NaturalAxis), inertia);
    AddHeading3(Res(20000410), true);
    OpenInputTable8();
    PairRow(Res(20000405), SymbolPair("e", "1", "2"), Number(aSection.Fe_1_PrincipalAxis), length,
            Number(aSection.Fe_2_PrincipalAxis), length);
    PairRow(Res(20000406), SymbolPair("I", "1", "2"), InertiaAsPowerOfTen(aSection.FI_1_PrincipalAxis),
            inertia, InertiaAsPowerOfTen(aSection.FI_2_PrincipalAxis), inertia);
    // The angle has no quantity type, so it is formatted with one decimal and its degree sign is
    // written directly as UTF-8.
    ValueRow(Res(20000411), kTheta, FormatNumberPattern("%.1f", aSection.FTheta_PrincipalAxis), "\xC2\xB0");
    PairRow(Res(20000412), SymbolPair(kGamma, "1", "2"),
            FormatNumberPattern("%.4f", aSection.FGamma_v1_PrincipalAxis), "",
            FormatNumberPattern("%.4f", aSection.FGamma_v2_PrincipalAxis), "");
    // The moments the stresses take: about the section's centroid, with the shear moved there
    // from the column centre (M_1 - V e_2, M_2 + V e_1).
    const auto aboutCentroid = [](double aNmm) {
        TMomentValue value(0.0, mu_Nmm);
        value.SetValueAndUnit(aNmm, mu_Nmm, true);
        return value;
    };
    const TCentroidMoments centroid = CentroidMomentsUS(aSection);
    const TMomentValue m1 = aboutCentroid(centroid.M1);
    const TMomentValue m2 = aboutCentroid(centroid.M2);
    PairRow(Res(20037705), SymbolPair("M", notation.Sub("1"), notation.Sub("2")), Number(m1), moment,
            Number(m2), moment);
    AddHeading3(Res(20000407), true);
    OpenInputTable8();
    // On a foundation the shear the section carries is the load less the soil pressure inside it.
    const auto* beton = dynamic_cast<const TBetonUS*>(Current().FBeton.get());
    // An elevated slab gets no such row. Concrete that is not of the US kind gets none either,
    // since the cast then gives null.
    if (beton && !beton->IsElevatedSlab())
        ValueRow(Res(20037704), Symbol("V", notation.Factored), Number(aSection.FV_u_PrincipalAxis),
                 TForceValue::GetUnitSuffix());
    const std::string stress = StressSuffix(Current().FBemessungsvorschrift);
    ValueRow(Res(20000408), Symbol("v", notation.Factored), Number(aSection.Fv_u), stress);
    PairRow("", "x / y", Number(aSection.Fx), length, Number(aSection.Fy), length);
    // The resistance is written last, below the stress it is compared with: phi v_c with ACI, v_c
    // with CSA.
    ValueRow(Res(aPhiLabel), Symbol(notation.Resistance, "c"), Number(aSection.FPhi_v_c), stress);
}

void TReportUS::AddColumnProof() {
    const TResultUS* result = CurrentResult();
    AddChapterTitle();
    // Without an inner section there is nothing to prove, and the chapter consists of its title
    // alone.
    if (!result || !result->FInnerCriticalSection) return;
    const TResultCriticalSection& inner = *result->FInnerCriticalSection;
    // The inner section comes first for every result kind, failed ones included, so the reader
    // sees the stress behind the verdict.
    AddSectionBlock(inner, 20000401, 20000414);
    const TResultKind kind = result->FResultKind;
    const bool required = kind == rkPZWErforderlich;
    const std::string stress = StressSuffix(Current().FBemessungsvorschrift);
    const TNotation notation = NotationOf(Current().FBemessungsvorschrift);
    const std::string nMax = notation.ReinforcedSub(",max");
    // Three outcomes: with studs the two strengths follow in the table still open from the block;
    // without need of studs a sentence says so; everything else is a failure.
    if (required) {
        ValueRow(Res(20000415), Symbol(notation.Resistance, notation.Reinforced), Number(inner.FPhi_v_n),
                 stress);
        ValueRow(Res(20000416), Symbol(notation.Resistance, nMax), Number(inner.FPhi_v_n_max), stress);
    } else if (kind == rkPZWNichtErforderlich) {
        AddSpacerM2();
        OpenTextTable();
        AddRow({Res(400380)}, 0);
    } else {
        // A failed design: the upper limit beside v_u where the stress exceeds it, and the kind.
        if (inner.Fv_u.GetValueIn(su_N_mm2) > inner.FPhi_v_n_max.GetValueIn(su_N_mm2))
            ValueRow(Res(20000416), Symbol(notation.Resistance, nMax), Number(inner.FPhi_v_n_max), stress);
        AddSpacerM2();
        OpenTextTable();
        AddRow({FailedKindTextUS(kind, false)}, 0);
    }
    // The outer section is reported only for a design with studs, even if the result holds one in
    // another case.
    if (required && result->FOuterCriticalSection) {
        AddSpacerM2();
        AddSectionBlock(*result->FOuterCriticalSection, 20000402, 20000413);
    }
}

void TReportUS::AddWallProofOneSided() {
    AddWallProof(false);
}

void TReportUS::AddWallProofTwoSided() {
    AddWallProof(true);
}

// Works with line loads and not with stresses at a section, so no section block is written. The
// strength of the concrete comes first for every kind, then the verdict decides how the chapter
// goes on.
void TReportUS::AddWallProof(bool aTwoSided) {
    const TResultUS* result = CurrentResult();
    AddChapterTitle();
    OpenInputTable8();
    if (!result || !result->FInnerCriticalSection) return;
    const TResultCriticalSection& inner = *result->FInnerCriticalSection;
    const std::string line = TLineLoadValue::GetUnitSuffix();
    const TNotation notation = NotationOf(Current().FBemessungsvorschrift);
    const std::string& phiV = notation.Resistance;
    ValueRow(Res(20000414), Symbol(phiV, "c"), Number(inner.FPhi_v_c_LineLoad), line);
    const TResultKind kind = result->FResultKind;
    // The concrete alone is enough: the sentence closes the chapter, and no strength with studs is
    // listed.
    if (kind == rkPZWNichtErforderlich) {
        AddSpacerM2();
        OpenTextTable();
        AddRow({Res(400380)}, 0);
        return;
    }
    if (kind != rkPZWErforderlich) {
        // Adds its rows to the table opened at the top, so it must run before the text table is
        // opened.
        AddFailedWallRows(aTwoSided);
        AddSpacerM2();
        OpenTextTable();
        AddRow({FailedWallText(Current(), *result)}, 0);
        return;
    }
    // The strength with studs: the concrete's share and the studs' share, as for a column.
    const double concrete = inner.FPhi_v_c_LineLoad.GetValueIn(llu_kN_m);
    const auto withStuds = [&](const TLineLoadValue& aStuds) {
        return Number(LineLoad(concrete + aStuds.GetValueIn(llu_kN_m)));
    };
    // One side uses the values without l or r in their names; the pairs further down have a value
    // for each side.
    if (!aTwoSided) {
        ValueRow(Res(20000415), Symbol(phiV, notation.Reinforced), withStuds(inner.FPhi_v_n_LineLoad), line);
        // The upper limit has a symbol of its own, as at a column and at a failed wall.
        ValueRow(Res(20000416), Symbol(phiV, notation.ReinforcedSub(",max")),
                 Number(inner.FPhi_v_n_max_LineLoad), line);
        return;
    }
    // Left stands before right in the symbols, and the values in both rows keep that order.
    const std::string pair = SymbolPair(phiV, notation.ReinforcedSub(",l"), notation.ReinforcedSub(",r"));
    PairRow(Res(20000415), pair, withStuds(inner.FPhi_v_nl_LineLoad), line,
            withStuds(inner.FPhi_v_nr_LineLoad), line, " / ");
    PairRow(Res(20000416),
            SymbolPair(phiV, notation.ReinforcedSub(",max,l"), notation.ReinforcedSub(",max,r")),
            Number(inner.FPhi_v_nl_max_LineLoad), line, Number(inner.FPhi_v_nr_max_LineLoad), line, " / ");
}

void TReportUS::AddFailedWallRows(bool aTwoSided) {
    const TResultUS* result = CurrentResult();
    const auto* load = dynamic_cast<const TLoadUS*>(Current().FLoad.get());
    // The loads are needed for the comparison, so without a US load no rows are added and only the
    // failure text remains.
    if (!result || !result->FInnerCriticalSection || !load) return;
    const TResultCriticalSection& inner = *result->FInnerCriticalSection;
    const std::string line = TLineLoadValue::GetUnitSuffix();
    const TNotation notation = NotationOf(Current().FBemessungsvorschrift);
    const std::string& phiV = notation.Resistance;
    // The upper limit beside v_u where a side's load exceeds it.
    const auto exceeds = [](const TLineLoadValue& aLoad, const TLineLoadValue& aLimit) {
        return aLoad.GetValueIn(llu_kN_m) > aLimit.GetValueIn(llu_kN_m);
    };
    if (!aTwoSided) {
        // A one-sided wall has its load in the right-hand field, Fv_ur.
        if (!exceeds(load->Fv_ur, inner.FPhi_v_n_max_LineLoad)) return;
        ValueRow(Res(20000379), Symbol("v", notation.Factored), Number(load->Fv_ur), line);
        ValueRow(Res(20000416), Symbol(phiV, notation.ReinforcedSub(",max")),
                 Number(inner.FPhi_v_n_max_LineLoad), line);
        return;
    }
    // One exceeded side is enough to print both. With limits of 250 on each side, a left load of
    // 300 and a right load of 100 give both pairs; 200 and 100 give none.
    if (!exceeds(load->Fv_ul, inner.FPhi_v_nl_max_LineLoad) &&
        !exceeds(load->Fv_ur, inner.FPhi_v_nr_max_LineLoad))
        return;
    PairRow(Res(20000379), SymbolPair("v", notation.Sub(",l"), notation.Sub(",r")), Number(load->Fv_ul), line,
            Number(load->Fv_ur), line, " / ");
    PairRow(Res(20000416),
            SymbolPair(phiV, notation.ReinforcedSub(",max,l"), notation.ReinforcedSub(",max,r")),
            Number(inner.FPhi_v_nl_max_LineLoad), line, Number(inner.FPhi_v_nr_max_LineLoad), line, " / ");
}

// ---- stud rails and openings ----

void TReportUS::AddRailsChapter() {
    const TResultUS* result = CurrentResult();
    AddSpacerM1();
    AddHeading1(Res(20000363), true);
    OpenInputTable8();
    // The heading and the table are already there, so without a result the chapter stays without
    // rows.
    if (!result) return;
    const std::string length = TLengthValue::GetUnitSuffix();
    // The first standard rail stands for all: its anchor count and length are the ones listed. If
    // there is none, the count row is dropped and the OAL row has an empty value.
    const TSchienenstrang* first =
        result->FSchienenstrangList ? result->FSchienenstrangList->FirstStandardschiene() : nullptr;
    CountRow(20000386, result->FAnzahlStraenge);
    if (first) CountRow(20000387, first->AnchorCount());
    {
        // Stud diameters need a decimal in millimetres, where lengths otherwise have none: 9.5 mm
        // would be rounded to a whole number. Inches keep their own setting.
        const TLengthDecimals decimals(lu_mm, 1, 0);
        ValueRow(Res(20000394), "D", Number(result->FAnkerdurchmesser), TLengthValue::GetUnitSuffix());
    }
    const std::string spacing = FRTF.UnicodeText("S / S" + TRTF::Sub("0"), 20);
    PairRow(Res(20000434), spacing, Number(result->FErsterAbstand), length, Number(result->FErsterAnker),
            length);
    ValueRow(Res(20000417), "OAH", Number(result->FOAH), length);
    ValueRow(Res(20000432), "OAL", first ? LengthNumber(first->Length()) : std::string(), length);
}

void TReportUS::AddRailsChapterTwoSidedWall() {
    const TResultUS* result = CurrentResult();
    AddSpacerM1();
    AddHeading1(Res(20000363), true);
    if (!result) return;
    const std::string length = TLengthValue::GetUnitSuffix();
    const std::string spacing = FRTF.UnicodeText("S / S" + TRTF::Sub("0"), 20);
    // A side that needs no studs has no string and lists no rails.
    const auto side = [&](int aHeading, const TSchienenstrang* aString, const TLengthValue& aSpacing) {
        if (!aString) return false;
        AddHeading2(Res(aHeading), true);
        OpenInputTable8();
        CountRow(20000386, result->FAnzahlStraenge);
        CountRow(20000387, aString->AnchorCount());
        ValueRow(Res(20000394), "D", Number(result->FAnkerdurchmesser), length);
        PairRow(Res(20000383), spacing, Number(aSpacing), length, Number(result->FErsterAnker), length);
        ValueRow(Res(20000417), "OAH", Number(result->FOAH), length);
        ValueRow(Res(20000432), "OAL", LengthNumber(aString->Length()), length);
        return true;
    };
    const TCustomSchienenstrangList* strings = result->FSchienenstrangList.get();
    const bool left =
        side(20000425, strings ? strings->FirstStandardschieneWandLinks() : nullptr, result->FS_l);
    // The gap belongs to the left side's block, so a wall with rails only on the right starts
    // directly under the heading.
    if (left) AddSpacerM2();
    side(20000426, strings ? strings->FirstStandardschieneWandRechts() : nullptr, result->FS_r);
}

void TReportUS::AddOpeningsTable() {
    const TCustomBeton& beton = *Current().FBeton;
    AddHeading1(Res(400101), true);
    // Opens six columns; the head texts TH1 to TH6 below and the six cells of every row must agree
    // with that number.
    OpenTable("TabelleAussparungen", "TabelleAussparungen", 6);
    const std::string unit = " [" + TLengthValue::GetUnitSuffix() + "]";
    Pipe().SetStaticText("TabelleAussparungen_TH1", Res(400134));
    Pipe().SetStaticText("TabelleAussparungen_TH2", Res(400226));
    Pipe().SetStaticText("TabelleAussparungen_TH3", Res(400122) + " x" + unit);
    Pipe().SetStaticText("TabelleAussparungen_TH4", Res(400122) + " y" + unit);
    Pipe().SetStaticText("TabelleAussparungen_TH5", Res(400131) + unit);
    Pipe().SetStaticText("TabelleAussparungen_TH6", Res(400132) + unit);
    // Numbers stand at the right edge of their cell. The coordinates and sizes are plain doubles
    // in the global length unit, the unit the column heads name.
    const auto right = [&](double aValue) { return FRTF.UnicodeText(TRTF::Right(LengthNumber(aValue)), 20); };
    for (int i = 0; i < beton.FAussparungen.Count(); ++i) {
        const TAussparung& opening = *beton.FAussparungen.FItems[static_cast<std::size_t>(i)];
        // A shape that is neither rectangle nor circle gets id 0 and an empty cell; its position
        // and size are still listed.
        const int kind = opening.Typ() == atRect ? 400227 : opening.Typ() == atCircle ? 400228 : 0;
        const TPoint3D centre = opening.MittelPunkt();
        // Openings are numbered from 1 in the order of the list.
        AddRow({FRTF.UnicodeText(TRTF::Center(std::to_string(i + 1)), 20),
                FRTF.UnicodeText(TRTF::Center(kind ? Res(kind) : std::string()), 20), right(centre.x),
                right(centre.y), right(opening.Width()), right(opening.Height())},
               5);
    }
}

// ---- data compilation ----

std::string TReportUS::WallEdgeText(const TPZWPosition& aPosition) const {
    // Size 16 matches the other cells of the data compilation row, so the caller must not format
    // this text again.
    return RtfText(WallEdgeMarks(aPosition), 16);
}

std::string TReportUS::ResultSummaryText(const TPZWPosition& aPosition) const {
    const TResultUS* result = aPosition.FResultListUS ? aPosition.FResultListUS->CurrentResult() : nullptr;
    // No result reads as not calculated and no need of studs has its own text, while a failed
    // design leaves the cell empty.
    if (!result) return Res(20000152);
    if (result->FResultKind == rkPZWNichtErforderlich) return Res(20000436);
    if (result->FResultKind != rkPZWErforderlich) return {};
    std::string name;
    // Without a catalogue, or with a stud it does not know, the name stays empty and the rest of
    // the line is still written.
    if (const ICatalogueAccess* catalogue = GetCatalogueAccess()) {
        const catalogue::TAnchorUSDB* anchor = nullptr;
        // The stored stud type is text and may be no GUID. The exception is caught here so that
        // one such position does not end the whole table.
        try {
            anchor = catalogue->GetAnchorUSByGUID(StringToGUID(result->FAnkertyp));
        } catch (const EConvertError&) {
            anchor = nullptr;  // no GUID: the anchor has no name
        }
        // The stud in the units of its own position: 3/8" in inches, 9.5 mm in SI units.
        if (anchor) name = aPosition.IsBemessungsvorschriftUS_US() ? anchor->NameUS : GetNameSI(*anchor);
    }
    // With 8 strings of 6 studs named 3/8" the line reads: 8 x, the text 20000433, 6 x 3/8".
    const auto line = [&](const TSchienenstrang& aString) {
        return std::to_string(result->FAnzahlStraenge) + " x " + Res(20000433) + " " +
               std::to_string(aString.AnchorCount()) + " x " + name;
    };
    const TCustomSchienenstrangList* strings = result->FSchienenstrangList.get();
    if (!strings) return {};
    if (aPosition.FStuetze->FTyp != stWandZweiseitig) {
        const TSchienenstrang* first = strings->FirstStandardschiene();
        return first ? line(*first) : std::string();
    }
    std::string text;
    // The left rail takes the first line and the right one the second. The line break is added
    // even if there is no left rail, so a right rail keeps its place on the second line.
    if (const TSchienenstrang* left = strings->FirstStandardschieneWandLinks()) text = line(*left);
    if (const TSchienenstrang* right = strings->FirstStandardschieneWandRechts())
        text += TRTF::LineBreak() + line(*right);
    return text;
}

// Collects the positions to list first and writes afterwards, because the codes in use must be
// known before the tables can be grouped.
void TReportUS::AddDataCompilation() {
    AddHeading1(Res(400048) + " - " + Res(20000107), false);
    AddSpacerM1();
    std::vector<const TPZWPosition*> listed;
    std::vector<TBemessungsvorschriftPZW> codes;  // in the order of their first position
    for (std::size_t i = 0; i < fProject->FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*fProject->FPositions)[i];
        // Skips what the user did not select, positions of other code families, and those whose
        // plausibility list rejects the result. A position without such a list is taken.
        if (!position.FIsSelected || !position.IsBemessungsvorschriftUS() ||
            (position.FPlausibilityList && !position.FPlausibilityList->IsOk(pmtResult)))
            continue;
        listed.push_back(&position);
        // Keeps each code once, in order of appearance: ACI, CSA, ACI gives two tables, the first
        // with positions 1 and 3.
        if (std::find(codes.begin(), codes.end(), position.FBemessungsvorschrift) == codes.end())
            codes.push_back(position.FBemessungsvorschrift);
    }
    // With nothing to list, an empty table still shows its heads, in the current position's
    // notation and the units in force. This path needs a current position, as Current() throws
    // without one.
    if (codes.empty()) {
        OpenDataCompilationTable(Current().FBemessungsvorschrift);
        return;
    }
    // One table per design code, each in the units and the notation of its code.
    struct TRestoreUnits {
        TUnitSystemState State;
        ~TRestoreUnits() { State.Restore(); }
    } restore;
    // The units are global, so the object above must exist before the first switch. Its destructor
    // puts them back after the last table and also when a row throws.
    for (const TBemessungsvorschriftPZW code : codes) {
        // Before the table is opened, since its heads read the unit suffixes and its rows are
        // written as text at once.
        SwitchUnitSystem(IsUSCustomaryCode(code));
        OpenDataCompilationTable(code);
        for (const TPZWPosition* position : listed)
            if (position->FBemessungsvorschrift == code) AddDataCompilationRow(*position);
    }
}

// Reads the units in force, so the caller sets them to those of aCode beforehand. The notation, in
// contrast, comes from aCode itself.
void TReportUS::OpenDataCompilationTable(TBemessungsvorschriftPZW aCode) {
    Pipe().AddSubReport("PZW", "SubReport_DatenzusammenstellungUS");
    Pipe().AddField("DatenzusammenstellungUS_H1", dtText);
    // Together with H1 this makes 13 fields, one for each cell of AddDataCompilationRow.
    for (int i = 1; i <= 12; ++i) Pipe().AddField("DatenzusammenstellungUS_F" + std::to_string(i), dtText);
    Pipe().SetStaticText("DatenzusammenstellungUS_TH1", "");
    Pipe().SetStaticText("DatenzusammenstellungUS_TH2", Res(400086));
    Pipe().SetStaticText("DatenzusammenstellungUS_TH3", Res(400090));
    Pipe().SetStaticText("DatenzusammenstellungUS_TH4", "");
    const TNotation notation = NotationOf(aCode);
    const std::string br = TRTF::LineBreak();
    const std::string length = "[" + TLengthValue::GetUnitSuffix() + "]";
    // Closes the bracket opened in the shear head, so that one unit serves both V and the line
    // load in parentheses: with kN it reads [kN(/m)].
    const std::string perLength = TLengthValue::GlobalUnit == lu_mm ? "(/m)]" : "(/ft)]";
    // One entry per column, each with its three head rows from top to bottom: symbol or title,
    // second symbol, unit. An empty string leaves that row of the head blank.
    const std::string heads[12][3] = {
        {Res(20000113), "", ""},
        {Res(400248), "", ""},
        {"a" + br + "b", "", length},
        {"r" + TRTF::Sub("a"), "r" + TRTF::Sub("b"), length},
        {Res(20000114), "", ""},
        {"h", "", length},
        {"d" + TRTF::Sub("x"), "d" + TRTF::Sub("y"), length},
        {Res(400088), "", ""},
        {"M" + TRTF::Sub(notation.Sub("x")), "M" + TRTF::Sub(notation.Sub("y")),
         "[" + TMomentValue::GetUnitSuffix() + "]"},
        {"V" + TRTF::Sub(notation.Factored), "(v" + TRTF::Sub(notation.Factored) + ")",
         "[" + TForceValue::GetUnitSuffix() + perLength},
        {Res(20000115), "", ""},
        {Res(20000363), "", ""},
    };
    // The name carries the row first and then the column, both from 1, while the array is indexed
    // column first: row 2 and column 11 set "_TH312" from heads[11][2].
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 12; ++column)
            Pipe().SetStaticText(
                "DatenzusammenstellungUS_TH" + std::to_string(row + 1) + std::to_string(column + 1),
                RtfText(heads[column][row], 18));
}

// Two values of one column share a cell with a line break between them, in the order the column
// head gives them. Units and decimals are the global ones AddDataCompilation has set for this
// position's code.
void TReportUS::AddDataCompilationRow(const TPZWPosition& aPosition) {
    const std::string br = TRTF::LineBreak();
    const TCustomStuetze& column = *aPosition.FStuetze;
    const TCustomBeton& beton = *aPosition.FBeton;
    const TStuetzentyp type = column.FTyp;
    const auto* load = dynamic_cast<const TLoadUS*>(aPosition.FLoad.get());
    const auto cell = [&](const std::string& aText) { return RtfText(aText, 16); };
    std::string edges;
    // The wall marks come ready formatted, whereas the distances of a column are put through
    // cell() here. The finished text goes into the row as it is.
    if (IsContinuousWall(type)) {
        edges = WallEdgeText(aPosition);
    } else {
        // A blank takes the place of a missing distance, so the second value stays on the second
        // line: a column with only a top edge shows an empty line above its distance.
        const std::string a = column.IsRandLinks() || column.IsRandRechts() ? Number(column.FRandA) : " ";
        const std::string b = column.IsRandOben() || column.IsRandUnten() ? Number(column.FRandB) : " ";
        edges = cell(a + br + b);
    }
    std::string loads;
    // Without a US load this cell stays empty, and the moment cell holds only its line break.
    if (load) {
        if (type == stWandEinseitig)
            loads = Number(load->Fv_ur);
        else if (type == stWandZweiseitig)
            loads = Number(load->Fv_ur) + br + Number(load->Fv_ul);
        else
            loads = Number(load->FV_u);
    }
    // The first cell fills field H1 and the twelve after it the columns F1 to F12, so the order
    // here must follow the heads set in OpenDataCompilationTable.
    AddRow({Res(400122) + ": " + aPosition.FNumber, cell(std::to_string(aPosition.FAnzahl)),
            cell(TToStr::Stuetzentyp(type)), cell(Number(column.FA) + br + Number(column.FB)), edges,
            cell(beton.FAussparungen.IsAussparungToString()), cell(Number(beton.FPlattendicke)),
            cell(Number(beton.FNutzhoehe_dx) + br + Number(beton.FNutzhoehe_dy)),
            cell(TToStr::ConcreteStrength(beton.FBetonGuete)),
            cell(load ? Number(load->FM_ux) + br + Number(load->FM_uy) : br), cell(loads),
            cell(TRTF::Center(TToStr::BemessungsvorschriftKurz(aPosition.FBemessungsvorschrift))),
            cell(ResultSummaryText(aPosition))},
           12);
}

}  // namespace pzw
