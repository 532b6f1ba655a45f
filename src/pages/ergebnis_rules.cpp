/*
 * Decides what the result page of a European position offers, shows and changes, without touching
 * any widget. Most rules start from the position's current result and its settings. An event on
 * the page is mapped by Reaction to functions that change the model and flags that say what to
 * show again; the caller runs those functions, writes and repairs before the fallback. The result
 * text reads the rail types from the result's report list, so these have to be collected before
 * the lines are built. The last part computes values for the rail grid and texts for the
 * no-solution dialog.
 */
#include "pages/ergebnis_rules.h"

#include <algorithm>
#include <cmath>

#include "app/plausibility_checks.h"
#include "design/calculation_elementdecke.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/number_format.h"
#include "pages/text_format.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/plausibility.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/integrity_studs.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "persist/persist_exceptions.h"
#include "platform/language_texts.h"
#include "platform/text_util.h"

namespace pzw::ergebnispage {

namespace {

// Text ids of the lists and lines.
namespace txt {
constexpr int kAutomatisch = 20000047;
constexpr int kOben = 400120;
constexpr int kUnten = 400121;
constexpr int kFT = 20000048;
constexpr int kFT_KL = 20000049;
constexpr int kKeinAbstandhalter = 20000322;
constexpr int kAufrunden = 20000843;
constexpr int kAbrunden = 20000844;
// The order matches the index VerlegeartEntries uses for each laying kind.
constexpr int kVerlegeart[] = {400179, 400180, 400181, 400182};
constexpr int kSchienenPrefix = 400049;
constexpr int kLeistenZuLang = 400317;
constexpr int kKeinErgebnis = 400266;
constexpr int kNichtErforderlich = 20000283;
constexpr int kKonstruktiv = 20000780;
constexpr int kWandNichtErforderlich = 20000293;
// Index 0 to 3 belongs to erkSchubNW1 to erkSchubNW4 in AddElementSlabLines.
constexpr int kSchubNW[] = {400358, 400359, 400360, 400361};
constexpr int kFugeRau = 400158;
constexpr int kSehrGlatt = 400164;
constexpr int kElementVrdmax = 20001150;
constexpr int kRandtraeger = 20000613;
constexpr int kHaupttraeger = 20000614;
constexpr int kSchweissnaehte = 20000615;
}  // namespace txt

std::string Text(int aId) {
    return GetRes(aId);
}

// Looks up the product whose GUID an anchor type string holds. A string that is no GUID gives null
// instead of an exception, as does a missing catalogue, so callers test the pointer and leave out
// the rail or the step that needs the product.
const catalogue::TAnchorEUDB* AnchorOf(const std::string& aAnkertyp, const ICatalogueAccess* aCatalogue) {
    if (!aCatalogue) return nullptr;
    try {
        return aCatalogue->GetAnchorEUByGUID(StringToGUID(aAnkertyp));
    } catch (const EConvertError&) {
        return nullptr;
    }
}

// A position without a column counts as no wall.
bool IsWallPosition(const TPZWPosition& aPosition) {
    return aPosition.FStuetze && aPosition.FStuetze->IsWandDurchgehend();
}

// Without concrete data the member counts as a solid slab, so the rules below need no null test of
// their own.
TBauteilposition Member(const TPZWPosition& aPosition) {
    return aPosition.FBeton ? aPosition.FBeton->FBauteilposition : btMassivDecke;
}

bool IsSIA2013(TBemessungsvorschriftPZW aCode) {
    return aCode == bvSIA262_2013 || aCode == bvSIA262_2013Gutachten;
}

// The wider group: the two codes of IsSIA2013 plus bvSIA and bvGutachten. Spacer fallback and
// insertion side use this group, while formulas and resistances ask IsSIA2013.
bool IsSIA262(TBemessungsvorschriftPZW aCode) {
    return aCode == bvSIA || aCode == bvGutachten || IsSIA2013(aCode);
}

// The line kinds of the result text: value, information, error, bold and rail type lines.
struct TLineKind {
    TColor Color;
    TFontStyles Styles;
    int Size;
};
// AsRTF gives a colour of its own to red alone, so value and information lines look the same in
// the RTF text. The kinds still differ for code that reads the item's colour.
constexpr TLineKind kValue{clBlack, fsNone, 9};
constexpr TLineKind kInfo{clWindowText, fsNone, 9};
constexpr TLineKind kError{clRed, fsNone, 9};
constexpr TLineKind kBold{clWindowText, fsBold, 9};
constexpr TLineKind kRailType{clWindowText, fsBold, 12};

void Line(TErgebnisRTFItemList& aItems, const TLineKind& aKind, const std::string& aText) {
    aItems.AddItem(aText, aKind.Color, aKind.Styles, aKind.Size);
}

void AddRailTypeTexts(const TPZWPosition& aPosition, const TCustomResultEU& aResult,
                      TErgebnisRTFItemList& aItems) {
    // The report list is filled by CollectProjectRailTypes; when that has not run for this result,
    // no rail types are printed, not even the blank line before them.
    const TReportDataList* list = aResult.FReportDataList.get();
    if (!list || list->Count() == 0) return;
    Line(aItems, kInfo, "");
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < list->Count(); ++i) {
        const std::string& typ = (*list)[i]->FSchieneTyp;
        // A type that occurs several times in the report list is printed once. Its number comes
        // from the position and not from the number of entries found here.
        if (std::find(listed.begin(), listed.end(), typ) != listed.end()) continue;
        listed.push_back(typ);
        Line(aItems, kRailType,
             FormatText("%d x %s", {static_cast<long long>(aPosition.GetAnzahlSchienen(typ)), typ}));
    }
}

void AddSpacerText(const TPZWPosition& aPosition, const TCustomResultEU& aResult,
                   TErgebnisRTFItemList& aItems) {
    // Spacers are listed for rails put in from below and for pstFT_KL, the same two sides for
    // which AbstandhalterEntries offers any.
    const TEinstellung& settings = *aPosition.FEinstellung;
    if ((settings.FPositionSchienen != pstUnten && settings.FPositionSchienen != pstFT_KL) ||
        settings.FAbstandhalter == ahtNone)
        return;
    const double da = aResult.FAnkerdurchmesser.GetValueIn(lu_mm);
    int n = aResult.Stranglist()->AbstandhalterCount(da);
    // A column result of this kind can hold a second list of strings for shear force; its spacers
    // are added to those of the main list, both counted for the same stud diameter.
    if (const auto* column = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(&aResult))
        if (column->FStranglistQuerkraft) n += column->FStranglistQuerkraft->AbstandhalterCount(da);
    // The lower cover selects the spacer size; without concrete data it is 0.
    const double cover = aPosition.FBeton ? aPosition.FBeton->BetondeckungUnten() : 0.0;
    Line(aItems, kBold,
         FormatText("%d x %s %s", {static_cast<long long>(n), TToStr::Abstandhalter(settings.FAbstandhalter),
                                   TToStr::AbstandhalterGroesse(settings.FAbstandhalter, cover)}));
}

void AddSteelHeadText(const TPZWPosition& aPosition, const TCustomStahlpilzResult& aHead,
                      TErgebnisRTFItemList& aItems) {
    if (!aPosition.FStahlpilz || !aPosition.FStuetze) return;
    const TStahlpilz& head = *aPosition.FStahlpilz;
    // The spacings are worked out again from the column's sides and the head type and web
    // thicknesses of the result, because the name is built from them. The thickness passed on for
    // the name is the one in x.
    const TLengthValuePoint spacings = head.Calcasxy(aPosition.FStuetze->A(), aPosition.FStuetze->B(),
                                                     aHead.FVSPType, aHead.FStegdickeX, aHead.FStegdickeY);
    const std::string name =
        head.GetVSPName(aHead.FVSPType, spacings, TLengthRecord(aHead.FStegdickeX, lu_mm));
    Line(aItems, kBold, FormatText("%d x %s", {1LL, name}));
}

// The element-slab lines; true when the bond chart is refreshed.
bool AddElementSlabLines(const TCustomResultEU& aResult, TErgebnisRTFItemList& aItems) {
    // A result that is no TResultEC2, or one without an element slab part, adds no line and leaves
    // the bond chart alone.
    const auto* ec2 = dynamic_cast<const TResultEC2*>(&aResult);
    if (!ec2 || !ec2->FElementDeckenResult) return false;
    const TElementdeckenResult& x = *ec2->FElementDeckenResult;
    const auto rLine = [](int aTextId, double aR) {
        return FormatText(Text(aTextId), {FormatText("r = %.0f mm", {aR})});
    };
    switch (x.FElementDeckenResultKind) {
        // A joint that is verified or not calculated has no error to print, but its chart is
        // refreshed whatever the overall result kind is.
        case erkOK:
        case erkNichtBerechnet:
            return true;
        case erkSchubNW1:
            Line(aItems, kError, rLine(txt::kSchubNW[0], x.Fr1));
            break;
        case erkSchubNW2:
            Line(aItems, kError, rLine(txt::kSchubNW[1], x.Fr2));
            break;
        case erkSchubNW3:
            Line(aItems, kError, rLine(txt::kSchubNW[2], x.Fr3));
            break;
        // The fourth check prints, besides its radius, a note that the joint resistance is 0 and
        // names the surface class concerned.
        case erkSchubNW4:
            Line(
                aItems, kError,
                rLine(txt::kSchubNW[3], x.Fr4) + " " +
                    FormatText("vRdc = 0 N/mm\u00B2 (%s: %s)", {Text(txt::kFugeRau), Text(txt::kSehrGlatt)}));
            break;
        case erkvrdmax:
            Line(aItems, kError,
                 Text(txt::kElementVrdmax) + " " +
                     FormatText("vEd = %.2f > vRd.max = %.2f", {x.Fvedr1, x.Fvrdmax}));
            break;
    }
    // After an error line the chart is refreshed only for these three overall results; with the
    // others the function returns false though a line was added.
    const TResultKind kind = aResult.FResultKind;
    return kind == rkPZWErforderlich || kind == rkPZWNichtMoeglich || kind == rkPZWNichtMoeglichElementdecke;
}

void AddSteelHeadLines(const TPZWPosition& aPosition, const TCustomResultEU& aResult,
                       TErgebnisRTFItemList& aItems) {
    // Steel head lines need both a result kind that can come from a calculation with a head and a
    // head in the position. A head left in the position therefore adds nothing to results of other
    // kinds.
    const TResultKind kind = aResult.FResultKind;
    if ((kind != rkPZWErforderlich && kind != rkPZWNichtErforderlich &&
         kind != rkPZWNichtMoeglichStahlpilz) ||
        !aPosition.IsStahlpilzVorhanden())
        return;
    const TCustomStahlpilzResult* s = aResult.GetStahlPilzResult();
    if (!s) return;
    // Prints a check only when its utilisation exceeds 1, as a percentage: 1.07 gives 107, while
    // exactly 1.00 counts as passed and gives no line.
    const auto failed = [&](int aTextId, double aEta) {
        if (aEta > 1) Line(aItems, kError, FormatText(Text(aTextId), {aEta * 100}));
    };
    switch (s->FStahlPilzResultKind) {
        case srkOK:
        // Partial-area compression still leaves a usable head, so its name is printed as for
        // srkOK.
        case srkTeilflaechenPressung:
            AddSteelHeadText(aPosition, *s, aItems);
            break;
        // Several checks may fail at once, and each failing one gets its own line. A check without
        // a stored result is passed over.
        case srkNotOK: {
            if (s->FNachweisRandtraeger)
                failed(txt::kRandtraeger, TCustomNachweisTraeger::MaxAuslastung(*s->FNachweisRandtraeger));
            if (s->FNachweisHaupttraeger)
                failed(txt::kHaupttraeger, TCustomNachweisTraeger::MaxAuslastung(*s->FNachweisHaupttraeger));
            const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
            // The weld result must fit the position's present design code as well as its own type.
            // The SIA form has two utilisations tested one by one, the EC form has one.
            if (const auto* sia =
                    dynamic_cast<const TNachweisSchweissnaehteSIA*>(s->FNachweisSchweissnaehte.get());
                sia && IsSIA2013(code)) {
                failed(txt::kSchweissnaehte, sia->etaa());
                failed(txt::kSchweissnaehte, sia->etas());
            } else if (const auto* ec =
                           dynamic_cast<const TNachweisSchweissnaehteEC*>(s->FNachweisSchweissnaehte.get());
                       ec && IsEC2Code(code)) {
                failed(txt::kSchweissnaehte, ec->eta());
            }
            break;
        }
        case srkNotPossibleWidth:
            Line(aItems, kError, Text(20000207));
            break;
        case srkNotPossibleHeight:
            Line(aItems, kError, Text(20000172));
            break;
        case srkNotPossibleasxymin:
            Line(aItems, kError, Text(20000282));
            break;
        case srkNotPossibleaw:
            Line(aItems, kError, FormatText(Text(20000298), {1.0}));
            break;
        case srkNotPossibleOpening:
            Line(aItems, kError, Text(20000173));
            break;
        case srkNotPossibleasxymax:
            Line(aItems, kError, Text(20000816));
            break;
        default:
            break;
    }
}

}  // namespace

// ---- lists ----------------------------------------------------------------------------------

std::vector<TProduktEntry> ProduktEntries(const TResultListEU& aList, const TAnchorListEU& aAnchors,
                                          const ICatalogueAccess* aCatalogue) {
    // The entry without an anchor stands for the automatic choice and comes first;
    // ProduktSelection counts on index 0 for it. With no anchors the list is empty, without even
    // the automatic entry.
    std::vector<TProduktEntry> entries;
    if (aAnchors.Count() == 0) return entries;
    entries.push_back({Text(txt::kAutomatisch), nullptr});
    for (std::size_t i = 0; i < aAnchors.Count(); ++i) {
        const catalogue::TAnchorEUDB& anchor = aAnchors[i];
        // A product is offered only if the result list finds a result for its stud diameter, so
        // ResultOfEntry can look it up the same way.
        if (aList.GetResultByAnkerdurchmesser(anchor.da.Value(), aCatalogue))
            entries.push_back({anchor.Name, &anchor});
    }
    return entries;
}

// Gives the index of the current result in the list made by ProduktEntries, or -1 when nothing can
// be selected: no current result, an empty list, a type that is no GUID, or a product the list
// does not offer.
int ProduktSelection(const TResultListEU& aList, const std::vector<TProduktEntry>& aEntries) {
    const TCustomResultEU* current = aList.CurrentResult();
    if (!current || aEntries.empty()) return -1;
    // The last result of the list belongs to the automatic entry. This is tested before the
    // product, because the automatic result has an anchor type too and would otherwise select that
    // product.
    if (aList.Count() > 0 && aList[aList.Count() - 1] == current) return 0;
    // Starts at 1, since entry 0 has no anchor to compare.
    for (std::size_t i = 1; i < aEntries.size(); ++i) {
        try {
            if (aEntries[i].Anchor->GUID == StringToGUID(current->FAnkertyp)) return static_cast<int>(i);
        } catch (const EConvertError&) {
            return -1;
        }
    }
    return -1;
}

// The way back from ProduktSelection: from the chosen entry to its result. A null anchor marks the
// automatic entry; the others are found by stud diameter.
TCustomResultEU* ResultOfEntry(const TResultListEU& aList, const TProduktEntry& aEntry,
                               const ICatalogueAccess* aCatalogue) {
    if (!aEntry.Anchor) return aList.GetAutoResult();
    return aList.GetResultByAnkerdurchmesser(aEntry.Anchor->da.Value(), aCatalogue);
}

std::vector<TListEntry> PositionSchienenEntries(const TPZWPosition& aPosition) {
    std::vector<TListEntry> entries{{Text(txt::kOben), pstOben}, {Text(txt::kUnten), pstUnten}};
    const TCustomResultEU* current = aPosition.FResultList->CurrentResult();
    const TVerlegeart art = aPosition.FEinstellung->FVerlegeart;
    // The two precast sides need an element slab, studs thinner than 20 mm and one of two laying
    // kinds. A 20 mm stud, or a position without a current result, leaves only top and bottom.
    // KeepPositionSchienenForDiameter uses the matching limit of 19.9 mm.
    if (current && Member(aPosition) == btElementDecke && current->FAnkerdurchmesser.GetValueIn(lu_mm) < 20 &&
        (art == vaStandard || art == vaUnGeteilt)) {
        entries.push_back({Text(txt::kFT), pstFT});
        entries.push_back({Text(txt::kFT_KL), pstFT_KL});
    }
    return entries;
}

// The side proposed when the stored one is no longer in the list: bottom for the SIA and US codes,
// top otherwise.
TPositionSchienenType PositionSchienenFallback(TBemessungsvorschriftPZW aCode) {
    return IsSIA262(aCode) || IsUSCode(aCode) ? pstUnten : pstOben;
}

std::vector<TListEntry> AbstandhalterEntries(const TPZWPosition& aPosition) {
    std::vector<TListEntry> entries;
    const TPositionSchienenType side = aPosition.FEinstellung->FPositionSchienen;
    const double c = aPosition.FBeton ? aPosition.FBeton->BetondeckungUnten() : 0.0;
    // Rails put in from above and pstFT get an empty list. ListFallback leaves the stored spacer
    // alone in that case.
    if (side == pstUnten || side == pstFT_KL) entries.push_back({Text(txt::kKeinAbstandhalter), ahtNone});
    // The spacers depend on the lower cover in mm, limits included: a cover of 35 offers ahtDSKV
    // for pstUnten, but nothing beyond ahtNone for pstFT_KL, whose range ends at 32.
    if (side == pstUnten && c >= 20 && c <= 42) entries.push_back({TToStr::Abstandhalter(ahtDSKV), ahtDSKV});
    if (side == pstFT_KL && c >= 20 && c <= 32) {
        entries.push_back({TToStr::Abstandhalter(ahtRQT), ahtRQT});
        entries.push_back({TToStr::Abstandhalter(ahtDSMX), ahtDSMX});
    }
    return entries;
}

// A proposal only: ListFallback takes it when the list offers it and falls back on the first entry
// otherwise.
TAbstandhalterType AbstandhalterFallback(TBemessungsvorschriftPZW aCode) {
    return IsSIA262(aCode) ? ahtDSKV : ahtNone;
}

std::vector<TListEntry> AnkerLaengeEntries() {
    return {{Text(txt::kAufrunden), alAufrunden}, {Text(txt::kAbrunden), alabrunden}};
}

std::vector<TListEntry> VerlegeartEntries() {
    return {{Text(txt::kVerlegeart[0]), vaStandard},
            {Text(txt::kVerlegeart[1]), vaGeteiltOptimiert},
            {Text(txt::kVerlegeart[2]), vaUnGeteiltOptimiert},
            {Text(txt::kVerlegeart[3]), vaUnGeteilt}};
}

// ---- choices ----------------------------------------------------------------------------------

void SetPositionSchienen(TPZWPosition& aPosition, TPositionSchienenType aValue) {
    TEinstellung& settings = *aPosition.FEinstellung;
    settings.FPositionSchienen = aValue;
    // Changing the side also sets the spacer: none for the top, and for the bottom ahtDSKV under
    // the SIA 2013 codes or none. The two precast sides keep the stored spacer, so a caller has to
    // check it afterwards with RepairAbstandhalter.
    if (aValue == pstOben)
        settings.FAbstandhalter = ahtNone;
    else if (aValue == pstUnten)
        settings.FAbstandhalter = IsSIA2013(aPosition.Bemessungsvorschrift()) ? ahtDSKV : ahtNone;
}

void SetKonstruktiveLeisten(TPZWPosition& aPosition, bool aValue) {
    aPosition.FKonstruktiveLeisten = aValue;
    // Manual arrangement cannot outlast the constructive rails. Switching them on does not start
    // it.
    if (!aValue) aPosition.FManuellAnordnen = false;
}

// A precast side is given up for the top once the current studs are thicker than 19.9 mm, since
// PositionSchienenEntries would no longer offer it. The spacer is not touched here.
void KeepPositionSchienenForDiameter(TPZWPosition& aPosition) {
    TEinstellung& settings = *aPosition.FEinstellung;
    const TCustomResultEU* current = aPosition.FResultList->CurrentResult();
    if ((settings.FPositionSchienen == pstFT || settings.FPositionSchienen == pstFT_KL) && current &&
        current->FAnkerdurchmesser.GetValueIn(lu_mm) > 19.9)
        settings.FPositionSchienen = pstOben;
}

// Returns the value to write, or nothing when the list is empty or still offers the stored value.
// Example: the list holds only ahtNone, while the stored value and the default are both ahtDSKV;
// the default is not offered either, so the first entry, ahtNone, is returned.
std::optional<int> ListFallback(const std::vector<TListEntry>& aList, int aValue, int aDefault) {
    const auto has = [&aList](int aWanted) {
        return std::any_of(aList.begin(), aList.end(),
                           [aWanted](const TListEntry& e) { return e.Value == aWanted; });
    };
    if (aList.empty() || has(aValue)) return std::nullopt;
    return has(aDefault) ? aDefault : aList.front().Value;
}

// ---- the rails of the current result changed by hand ------------------------------------------

void UpdateResultAfterRailChange(TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue,
                                 double aAnchorCount) {
    TCustomResultEU* r = aPosition.FResultList->CurrentResult();
    if (!r) return;
    TResultListEU& list = *aPosition.FResultList;
    TCustomResultEU* found = nullptr;
    // An automatic result is not bound to one product: the result found for the new number of
    // standard strings lends it its anchor type and stud area. A result chosen by product keeps
    // its own, and found stays null.
    if (r->FAutoresult) {
        found = list.GetResultByLeistenanzahl(r->Stranglist()->CountStandardSchienen(), aCatalogue);
        if (found)
            if (const catalogue::TAnchorEUDB* product = AnchorOf(found->FAnkertyp, aCatalogue)) {
                r->ReplaceAnkertyp(*product);
                r->FApzw = found->FApzw;
            }
    }
    // Has to follow the exchange above, because the area of one stud may have changed with the
    // product.
    r->FAsc = r->Stranglist()->AnchorCountC() * r->FApzw.Value();
    // The product for the steps below is read from the first rail of the first standard string.
    // Without such a rail, or without a catalogue entry, the earthquake ratio and the element slab
    // check stay as they are.
    const TSchienenstrang* first = r->Stranglist()->FirstStandardschiene();
    const catalogue::TAnchorEUDB* product =
        first && first->First() ? AnchorOf(first->First()->FAnkertyp, aCatalogue) : nullptr;
    const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
    if (load && load->FErdbebenbelastung && product && aAnchorCount > 0 && r->FRhoErdbeben != 0) {
        // The ratio follows the anchor count: new count / count of the calculated result.
        const double area = product->A.Value();
        // The stud area cancels out, so the ratio grows with the count: 0.50 at 80 anchors becomes
        // 100 / (80 / 0.50) = 0.625 at 100. The tests above keep both divisors from being zero.
        r->FRhoErdbeben = r->Stranglist()->AnchorCount() * area / (area * aAnchorCount / r->FRhoErdbeben);
    }
    // The joint of an element slab depends on the rails, so its check is calculated again into the
    // result's existing element slab part, with the product read above.
    if (auto* ec2 = dynamic_cast<TResultEC2*>(r); ec2 && product && aPosition.FBeton &&
                                                  aPosition.FBeton->FBauteilposition == btElementDecke &&
                                                  ec2->FElementDeckenResult)
        TCalculation_ElementDecke().Calc(aPosition, *product, *ec2, *ec2->FElementDeckenResult);
    // This runs only for an automatic result for which a matching one was found. The shear strings
    // of the match are added by their layout before the rest is assigned.
    if (auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(r); column && found) {
        if (const auto* source = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(found))
            for (std::size_t i = 0; i < source->FStranglistQuerkraft->Count(); ++i)
                column->FStranglistQuerkraft->NewStrang(
                    (*source->FStranglistQuerkraft)[i]->FLeistenanordnung);
        column->Assign(*found);
    }
}

// Looks for strings outside their permitted area and removes them if enough valid ones remain. The
// answer keeps two facts apart: Outside says that such strings were found, Dropped that they were
// removed.
TStringAreaCheck DropStringsOutsideTheirArea(TPZWPosition& aPosition) {
    TStringAreaCheck check;
    TCustomResultEU* r = aPosition.FResultList->CurrentResult();
    if (!r) return check;
    TPlausibilityList messages;
    TLocalPlausibility::CheckWithListEU(aPosition, messages);
    // Only the half-orthogonal layout is treated, and only when the plausibility check reports
    // strings outside.
    if (aPosition.FEinstellung->FLeistenanordnung != leaHalfOrthogonal ||
        !messages.Contains(checkmessage::kStrangAusserhalb))
        return check;
    check.Outside = true;
    TCustomSchienenstrangList& strings = *r->Stranglist();
    const int valid = strings.CountValid();
    // Strings go only if the valid ones still reach the required number. With 8 required and 9 of
    // 10 valid, one is dropped; with 7 valid, all 10 stay and only Outside is set.
    if (valid >= r->FAnzahlStraenge && valid < static_cast<int>(strings.Count())) {
        // Runs from the back, so that erasing a string does not shift the ones still to be tested.
        for (std::size_t i = strings.Count(); i-- > 0;)
            if (!strings[i]->FValid)
                strings.FItems.erase(strings.FItems.begin() + static_cast<std::ptrdiff_t>(i));
        check.Dropped = true;
    }
    return check;
}

namespace {

// Unlike Member, this needs no default: a position without concrete data is simply no element
// slab.
bool IsElementDecke(const TPZWPosition& aPosition) {
    return aPosition.FBeton && aPosition.FBeton->FBauteilposition == btElementDecke;
}

// The current result's strings in their order, the result marked as changed in its geometry.
void SortAndMark(TPZWPosition& aPosition) {
    // Used after a rail was moved or a cell edited. The mark tells that the geometry no longer is
    // the calculated one; without a current result nothing happens.
    if (TCustomResultEU* current = aPosition.FResultList->CurrentResult()) {
        current->Stranglist()->Sort();
        current->FChangedGeometrie = true;
    }
}

// The items the strings' area check answers: the strings removed when some were dropped.
std::vector<int> StringAreaItems(const TStringAreaCheck& aFound) {
    // Strings that lie outside but were kept return no item, since the strings did not change.
    return aFound.Dropped ? std::vector<int>{kStrangEntfernt} : std::vector<int>{};
}

// The insertion side a list without the stored one falls back on, written as the list's choice
// writes it; its item when it was.
std::vector<int> RepairPositionSchienen(TPZWPosition& aPosition) {
    const std::optional<int> side =
        ListFallback(PositionSchienenEntries(aPosition), aPosition.FEinstellung->FPositionSchienen,
                     PositionSchienenFallback(aPosition.Bemessungsvorschrift()));
    // An empty answer means that the stored side is still offered and nothing was written.
    if (!side) return {};
    // Goes through the setter, which may change the spacer as well. The spacer therefore has to be
    // repaired after the side, not before.
    SetPositionSchienen(aPosition, static_cast<TPositionSchienenType>(*side));
    return {kPositionSchienen};
}

// Takes the side as already settled, because the spacers offered depend on it. The ids returned
// name the settings that were changed.
std::vector<int> RepairAbstandhalter(TPZWPosition& aPosition) {
    const std::optional<int> spacer =
        ListFallback(AbstandhalterEntries(aPosition), aPosition.FEinstellung->FAbstandhalter,
                     AbstandhalterFallback(aPosition.Bemessungsvorschrift()));
    if (!spacer) return {};
    aPosition.FEinstellung->FAbstandhalter = static_cast<TAbstandhalterType>(*spacer);
    return {kAbstandhalter};
}

}  // namespace

// Manual arrangement has no object when no studs are required and no constructive rails are
// wanted. Walls are left out of this rule. BuildResultLines and TakeResultTextModel share the
// test, so that both come to the same state.
bool EndsManualArrangement(const TPZWPosition& aPosition) {
    const TCustomResultEU* r = aPosition.FResultList->CurrentResult();
    return r && r->FResultKind == rkPZWNichtErforderlich && !IsWallPosition(aPosition) &&
           !aPosition.FKonstruktiveLeisten;
}

// Brings the model to the state the result text needs: fresh rail types for all positions of the
// project, and no manual arrangement where it has ended.
void TakeResultTextModel(TProject& aProject, TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue) {
    if (aPosition.FResultList->CurrentResult()) CollectProjectRailTypes(aProject, aCatalogue);
    if (EndsManualArrangement(aPosition)) aPosition.FManuellAnordnen = false;
}

// Nothing is changed in here: the model changes are returned as functions for the caller to run.
// Catalogue and project are captured as pointers and must still exist when those functions are
// called.
TReaction Reaction(int aItem, const TPZWPosition* aPosition, const TPageState& aPage,
                   const ICatalogueAccess* aCatalogue, TProject* aProject, TStringAreaFound aFound) {
    TReaction reaction;
    TModelReaction& r = reaction.Model;
    TShow& show = reaction.Show;
    TGridShow& grid = show.Grid;
    // A missing position counts as not European, so the branches below may use the pointer only
    // where eu is true.
    const bool eu = aPosition && aPosition->IsBemessungsvorschriftEU();
    switch (aItem) {
        case item::kInitEditoren:
            show.InitEditoren = grid.InitEditoren = true;
            // Opening the editors binds the lists just as a code switch does, so the same repairs
            // follow.
            [[fallthrough]];
        case item::kDesignCodeChanged:
            // The lists bound anew (after a code switch every page is): a side, then a spacer,
            // they no longer offer.
            r.Fallback = [](TPZWPosition& aP) {
                // The side comes first because it decides which spacers are offered. The ids of
                // both repairs are returned together.
                std::vector<int> items = RepairPositionSchienen(aP);
                for (int i : RepairAbstandhalter(aP)) items.push_back(i);
                return items;
            };
            break;
        case item::kMemberPositionChosen:
            // Only an element slab gets the two anchors in area C; for other members the stored
            // number stays.
            r.Write = [](TPZWPosition& aP) {
                if (IsElementDecke(aP)) aP.FEinstellung->FAnkeranzahlC = 2;
            };
            break;
        case item::kCodeGutachtenChosen:
        case item::kCodeSIAChosen:
        case item::kCodeSIA2013Chosen:
            r.Write = [](TPZWPosition& aP) { aP.FEinstellung->FAnkeranzahlC = 2; };
            break;
        case kZelleGeaendert:
            show.Groups = true;
            show.Grafik = uaRebuild;
            // An edited cell does all that a dragged string does, and besides that redraws the
            // drawing and the groups.
            [[fallthrough]];
        case item::kRailStringDragged:
        case item::kRailStringDropped:
            r.Write = SortAndMark;
            grid.RefreshValues = true;
            break;
        case kStrangHinzu:
        case kGleicheAnordnungDone:
        case kStrangEntfernt:
            // The anchor count is copied from the page now, so the function works with the count
            // at the time of the event. The geometry mark is set after the update, on the result
            // as it then stands.
            r.Write = [aCatalogue, anchors = aPage.AnchorCount](TPZWPosition& aP) {
                UpdateResultAfterRailChange(aP, aCatalogue, anchors);
                if (TCustomResultEU* current = aP.FResultList->CurrentResult())
                    current->FChangedGeometrie = true;
            };
            show.ResultText = true;
            show.Grafik = uaRebuild;
            break;
        case kGewaehlteSchiene:
            // Strings are checked first, then the side is adapted to the stud diameter; the
            // fallback below then tests that side against the list. The optional callback learns
            // what was found even if no string was dropped.
            r.Repair = [aFound](TPZWPosition& aP) {
                const TStringAreaCheck found = DropStringsOutsideTheirArea(aP);
                KeepPositionSchienenForDiameter(aP);
                if (aFound) aFound(found);
                return StringAreaItems(found);
            };
            r.Fallback = RepairPositionSchienen;
            show.ResultText = show.RepairNotice = show.InsertionSideList = true;
            show.Grafik = uaRebuild;
            break;
        case kKonstruktiveLeisten:
            r.Repair = [aFound](TPZWPosition& aP) {
                const TStringAreaCheck found = DropStringsOutsideTheirArea(aP);
                if (aFound) aFound(found);
                return StringAreaItems(found);
            };
            // The drawing is reset whether or not the rails are required.
            show.ResultText = show.RepairNotice = show.ManualBox = true;
            show.Grafik = uaReset;
            break;
        case kManuellAnordnen:
            show.FillRailGrid = true;
            if (eu) {
                const TCustomResultEU* current = aPosition->FResultList->CurrentResult();
                // Without a current result, or where no studs are required, switching manual
                // arrangement changes what is drawn, so the drawing is built again.
                if (!current || current->FResultKind == rkPZWNichtErforderlich) show.Grafik = uaRebuild;
            }
            break;
        case kPositionSchienen:
            // The setter may keep a spacer that the new side does not offer, so the spacer is
            // checked after each change of side.
            r.Fallback = RepairAbstandhalter;
            show.ResultText = show.SpacerList = true;
            show.Grafik = uaRebuild;
            break;
        case kLeistenHalborthogonal:
        case kLeistenRadial:
            show.Visibilities = true;
            break;
        case kAbstandhalter:
            show.ResultText = true;
            break;
        case kDreiAnkerBereichC:
            show.Visibilities = true;
            show.Grafik = uaRebuild;
            break;
        case kAnchorLength:
            r.Write = [](TPZWPosition& aP) { aP.UpdateAnchorLength(); };
            show.ResultText = true;
            show.Grafik = uaRebuild;
            break;
        default:
            break;
    }
    // This comes after the switch, because the grid flags set there are still wanted. Model
    // functions and the other flags are thrown away.
    if (!eu) {
        // Another code's position: the page neither writes nor shows; the grid shows as told.
        TReaction gridOnly;
        gridOnly.Show.Grid = grid;
        return gridOnly;
    }
    if (aProject && show.ResultText) {
        // After the item's own writes and repairs: the text shows the model they leave.
        auto fallback = std::move(r.Fallback);
        // Wraps the item's own fallback so that it still runs first, then collects the rail types.
        // Without this step the text would list the types from before the change. Without a
        // project the collection is left to the caller.
        r.Fallback = [fallback, aProject, aCatalogue](TPZWPosition& aP) {
            std::vector<int> items = fallback ? fallback(aP) : std::vector<int>{};
            TakeResultTextModel(*aProject, aP, aCatalogue);
            return items;
        };
    }
    return reaction;
}

// The model half of the same table, for callers that have no page to show. Going through Reaction
// keeps both uses on one set of rules.
TModelReaction ModelReaction(int aItem, const TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue,
                             double aAnchorCount, TProject* aProject, TStringAreaFound aFound) {
    return Reaction(aItem, &aPosition, TPageState{aAnchorCount}, aCatalogue, aProject, std::move(aFound))
        .Model;
}

// ---- visibilities -----------------------------------------------------------------------------

bool AreaCPossible(const TPZWPosition& aPosition) {
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    const TBauteilposition member = Member(aPosition);
    if (IsWallPosition(aPosition)) return false;
    // Solid slabs and foundation slabs allow area C under three codes. Single foundations allow it
    // under the two EC2 codes only, so bvSIA262_2013Gutachten returns false for them.
    if ((code == bvEC2 || code == bvSIA262_2013Gutachten || code == bvEC2_Z_90_9_901) &&
        (member == btMassivDecke || member == btFundamentPlatte))
        return true;
    return (code == bvEC2 || code == bvEC2_Z_90_9_901) && member == btEinzelfundament;
}

TErgebnisVisibility ErgebnisVisibility(const TPZWPosition& aPosition) {
    TErgebnisVisibility v;
    const TCustomResultEU* r = aPosition.FResultList->CurrentResult();
    v.Main = r != nullptr;
    // The rail grid follows the manual arrangement alone. It is set before the switch because each
    // full list below reads it back from v.
    v.RailGrid = aPosition.FManuellAnordnen;
    if (!r) return v;
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    // Relies on the order of the column types: those before stWandEinseitig are columns, the rest
    // walls. A missing column hides the group.
    const bool a = aPosition.FStuetze && aPosition.FStuetze->FTyp < stWandEinseitig;
    const bool c = AreaCPossible(aPosition);
    const TPositionSchienenType side = aPosition.FEinstellung->FPositionSchienen;
    // The two sides for which AbstandhalterEntries can offer a spacer.
    const bool s = side == pstUnten || side == pstFT_KL;
    const bool vr = code == bvEC2 || IsSIA2013(code) || code == bvEC2_Z_90_9_901;
    const bool u = r->FAuslastung > 0;
    const bool k = aPosition.FKonstruktiveLeisten;
    switch (r->FResultKind) {
        case rkPZWErforderlich:
            // The values follow the field order of TErgebnisVisibility. Inserting or moving a
            // field in the struct shifts their meaning here without a compile error as long as the
            // types fit.
            v = {true, a, true, c, false, true, v.RailGrid, u, vr, true, s, true};
            break;
        case rkPZWNichtErforderlich:
            // With no studs required, most rail settings depend on the constructive rails. Area C
            // and the group for columns need both conditions.
            v = {true, k && a, k, k && c, IsSIA2013(code), k, v.RailGrid, u, vr, k, k, true};
            break;
        case rkPZWNichtMoeglich:
            v = {true, false, false, false, false, false, v.RailGrid, u, vr, false, false, true};
            break;
        case rkPZWFundamentueberstandCrit:
        case rkPZWFundamentueberstandOut:
        case rkPZWFugenbreiteInvalid:
        case rkPZWKeineGleichLangenLeisten:
        case rkPZWd50c50:
        case rkPZWAnkerlaengeZuKlein:
        case rkPZWNichtMoeglichElementdecke:
            // Checks of layout or geometry have failed here: the settings that can cure them stay
            // visible, while utilisation and resistance are hidden.
            v = {true, a, true, c, false, false, v.RailGrid, false, false, false, false, true};
            break;
        case rkPZWDurchmesserZuGross:
        case rkPZWAnkerlaengeZuGross:
            // Only this one field is changed; the others keep their defaults and the values set
            // above.
            v.Changes = false;
            break;
        default:
            v = {true, false, false, false, false, false, v.RailGrid, false, false, false, false, true};
            break;
    }
    return v;
}

// ---- utilisation ------------------------------------------------------------------------------

TAuslastungDisplay Auslastung(double aAuslastung) {
    TAuslastungDisplay d;
    // The bar takes the plain value rounded to a whole number; in the usual rounding mode halves
    // go to the even one, so 100.5 gives 100.
    d.Bar = static_cast<int>(std::nearbyint(aAuslastung));
    const double shown = ShownUtilisation(aAuslastung);
    d.Text = FormatText("%.1f %%", {shown});
    // Red is decided by the rounded value that is printed, so the colour cannot contradict the
    // number beside it.
    d.Red = shown > 100;
    return d;
}

std::string VrdmaxText(TBemessungsvorschriftPZW aCode, double aVrdmax) {
    if (aCode == bvEC2 || aCode == bvEC2_Z_90_9_901) return FormatText("%.2f N/mm\u00B2", {aVrdmax});
    // A resistance is never shown above its value: to the nearest hundredth, as the report prints it.
    if (IsSIA2013(aCode)) return FormatText("%.2f kN", {aVrdmax});
    // Other codes have no such resistance to show and get an empty text.
    return {};
}

// The capital letter stands for a force in kN, the small one for a stress in N/mm². Codes other
// than SIA 2013 get the stress symbol, also those for which VrdmaxText is empty.
std::string VrdmaxFormula(TBemessungsvorschriftPZW aCode) {
    return IsSIA2013(aCode) ? "{V}_{Rd.c.max}" : "{v}_{Rd.max}";
}

namespace {

// Returns a wall result only if it has at least one side, so callers can read the items without
// testing them again.
const TResultEC2_Z90_9_901Wand* WallResult(const TCustomResultEU& aResult) {
    const auto* wall = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(&aResult);
    return wall && wall->FItems && wall->FItems->Count() > 0 ? wall : nullptr;
}

}  // namespace

std::string VrdmaxText(const TPZWPosition& aPosition, const TCustomResultEU& aResult) {
    // A wall is verified by force and side, so the value of the governing side replaces the stress
    // of the common result.
    if (const TResultEC2_Z90_9_901Wand* wall = WallResult(aResult))
        return FormatText("%.2f kN", {wall->FItems->GoverningSide()->FVrdmax});
    return VrdmaxText(aPosition.Bemessungsvorschrift(), aResult.Fvrdmax);
}

std::string VrdmaxFormula(const TPZWPosition& aPosition) {
    // Asks the position, not the result, so the symbol is right before a result exists.
    if (IsWallPosition(aPosition)) return "{V}_{Rd.max}";
    return VrdmaxFormula(aPosition.Bemessungsvorschrift());
}

// ---- rail designations ------------------------------------------------------------------------

TRailDesignation RailDesignation(const std::string& aPrefix, const TAnkerschiene& aRail, double aDa,
                                 bool aWall) {
    // Example with prefix P, 3 studs of 14 mm, height 205, rail length 420, studs at 70, 210 and
    // 350: the short name is P-3/14/205-420, the full one adds " (70/140/140/70)" for a column or
    // "(70/2x140/70)" for a wall. Without studs, height and positions count as 0.
    const TAnkerList& studs = aRail.AnkerList();
    const std::size_t n = studs.Count();
    const double height = n > 0 ? studs[0]->FHeight : 0.0;
    TRailDesignation d;
    d.Kurz = aPrefix + "-" + FormatText("%d/%.0f", {static_cast<long long>(n), aDa}) +
             FormatText("/%.0f-%.0f", {height, aRail.FLength});
    const double last = n > 0 ? studs[n - 1]->FPosition : 0.0;
    std::string spacing;
    if (!aWall) {
        spacing = " (";
        double previous = 0;
        for (std::size_t i = 0; i < n; ++i) {
            // Stud positions are measured from the rail's start, so the distance between
            // neighbours is the difference to the previous one.
            spacing += FormatText("%.0f/", {studs[i]->FPosition - previous});
            previous = studs[i]->FPosition;
        }
        spacing += FormatText("%.0f)", {aRail.FLength - last});
    } else {
        const double first = n > 0 ? studs[0]->FPosition : 0.0;
        const double second = n > 1 ? studs[1]->FPosition : first;
        // The wall form gives one spacing for all studs, taken from the first two, so it describes
        // rails with equal spacing. A single stud prints 0x0 in the middle.
        spacing = FormatText("(%.0f/%dx%.0f/%.0f)", {first, static_cast<long long>(n > 0 ? n - 1 : 0),
                                                     second - first, aRail.FLength - last});
    }
    d.Voll = d.Kurz + spacing;
    return d;
}

void CollectRailTypes(const TCustomSchienenstrangList& aList, TPZWPosition& aPosition,
                      const ICatalogueAccess* aCatalogue) {
    TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    if (!result) return;
    // The list is created when needed but never emptied here, so several calls add up.
    // CollectProjectRailTypes empties it first.
    if (!result->FReportDataList) result->FReportDataList = std::make_unique<TReportDataList>();
    TReportDataList& report = *result->FReportDataList;
    const TPositionSchienenType side = aPosition.FEinstellung->FPositionSchienen;
    const std::string prefix = side == pstFT      ? Text(txt::kFT)
                               : side == pstFT_KL ? Text(txt::kFT_KL)
                                                  : Text(txt::kSchienenPrefix);
    const bool wall = IsWallPosition(aPosition);
    for (std::size_t i = 0; i < aList.Count(); ++i) {
        const TSchienenstrang& strang = *aList[i];
        // Of the list passed in, only standard strings count, named with the prefix of the chosen
        // insertion side.
        if (!strang.FStandardschiene) continue;
        for (std::size_t k = 0; k < strang.SchienenList().Count(); ++k) {
            const TAnkerschiene& rail = *strang.SchienenList()[k];
            const catalogue::TAnchorEUDB* anchor = AnchorOf(rail.FAnkertyp, aCatalogue);
            // Without the product there is no stud diameter for the name, so the rail is left out.
            if (!anchor) continue;
            const TRailDesignation d = RailDesignation(prefix, rail, anchor->da.Value(), wall);
            report.AddSchienentyp(d.Voll, d.Kurz);
        }
    }
    // The intermediate elements of the result's own strings, always in the column form.
    const TCustomSchienenstrangList& own = *result->Stranglist();
    for (std::size_t i = 0; i < own.Count(); ++i) {
        const TSchienenstrang& strang = *own[i];
        if (strang.FStandardschiene) continue;
        for (std::size_t k = 0; k < strang.SchienenList().Count(); ++k) {
            const TAnkerschiene& rail = *strang.SchienenList()[k];
            const catalogue::TAnchorEUDB* anchor = AnchorOf(rail.FAnkertyp, aCatalogue);
            if (!anchor) continue;
            const TRailDesignation d =
                RailDesignation(Text(txt::kSchienenPrefix), rail, anchor->da.Value(), false);
            report.AddSchienentyp(d.Voll, d.Kurz);
        }
    }
}

// Builds the report lists of all positions anew, not just that of the position shown. Positions
// without a current result are skipped.
void CollectProjectRailTypes(TProject& aProject, const ICatalogueAccess* aCatalogue) {
    TPZWPositions& positions = *aProject.FPositions;
    for (std::size_t i = 0; i < positions.Count(); ++i) {
        TPZWPosition& position = *positions[i];
        TCustomResultEU* result = position.FResultList->CurrentResult();
        if (!result) continue;
        // Emptied once per result and not in CollectRailTypes, because a column result with shear
        // strings calls that function twice and needs both sets of types.
        if (result->FReportDataList)
            result->FReportDataList->Clear();
        else
            result->FReportDataList = std::make_unique<TReportDataList>();
        CollectRailTypes(*result->Stranglist(), position, aCatalogue);
        if (const auto* column = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result))
            if (column->FStranglistQuerkraft)
                CollectRailTypes(*column->FStranglistQuerkraft, position, aCatalogue);
    }
}

// ---- result text ------------------------------------------------------------------------------

namespace {

// The checks a wall's verdict rests on, one line for each side: V_Ed (on a strip footing V_Ed.red,
// the share beyond the wall's face) against V_Rd.c, and where the side needs studs against V_Rd.max.
// Where the full beta method's beta comes from: the eccentricity of V_Ed about the centroid of
// the design perimeter and the moments about it that the rule takes, moments entered or not.
void AddBetaLine(const TPZWPosition& aPosition, const TCustomResultEU& aResult,
                 TErgebnisRTFItemList& aItems) {
    const auto* load = dynamic_cast<const TLoadEC2*>(aPosition.FLoad.get());
    const auto* column = dynamic_cast<const TStuetzeEC2*>(aPosition.FStuetze.get());
    const TBauteilposition member = Member(aPosition);
    // The line appears only where beta comes from the extended method, for columns in solid or
    // element slabs. Foundations, walls and other load or column types print nothing.
    if (!load || !column || load->FBetaMode != bmtErweitert || IsWallPosition(aPosition) ||
        (member != btMassivDecke && member != btElementDecke))
        return;
    // The eccentricity depends on the design section, which the column supplies.
    const TLoadEC2::TPerimeterEccentricity e = load->GetPerimeterEccentricity(column->Nachweisschnitt());
    Line(aItems, kValue, FormatText(Text(20009105), {aResult.Fbeta, e.ex, e.ey, e.MEdx, e.MEdy}));
}

void AddWallCheckLines(const TPZWPosition& aPosition, const TResultEC2_Z90_9_901Wand& aWall,
                       TErgebnisRTFItemList& aItems) {
    const bool strip = Member(aPosition) == btStreifenFundament;
    // The sides are marked .r and .l only if there is a left side; a wall with one side is printed
    // without a suffix.
    const bool both = aWall.FItems->GetItemByDirection(qLeft) != nullptr;
    for (const TPZWDirection direction : {qRight, qLeft}) {
        const TResultEC2_Z90_9_901Item* item = aWall.FItems->GetItemByDirection(direction);
        if (!item) continue;
        const std::string side = both ? (direction == qRight ? ".r" : ".l") : "";
        const std::string ved = (strip ? "V_Ed.red" : "V_Ed") + side + " = %.2f kN";
        // Example: 80 against V_Rd.c = 100 gives one line; 120 gives a line with ">" and a second
        // one against V_Rd.max. Equal values count as sufficient without studs.
        if (item->FVedred <= item->FVrdc) {
            Line(aItems, kValue, FormatText(ved + " <= V_Rd.c = %.2f kN", {item->FVedred, item->FVrdc}));
            continue;
        }
        Line(aItems, kValue, FormatText(ved + " > V_Rd.c = %.2f kN", {item->FVedred, item->FVrdc}));
        // The "<=" is written without a test here. The caller has to pass a result whose kind
        // already says so, which is why BuildResultLines uses this function for two kinds only.
        Line(aItems, kValue,
             FormatText(ved + " <= V_Rd.max" + side + " = %.2f kN", {item->FVedred, item->FVrdmax}));
    }
}

}  // namespace

// Writes the lines for the current result and returns what the page has to refresh besides the
// text. It may end the manual arrangement, so the position is not just read. Rail types are
// printed from the report list, which must have been collected beforehand.
TResultTextEffects BuildResultLines(TPZWPosition& aPosition, const ICatalogueAccess* aCatalogue,
                                    TErgebnisRTFItemList& aItems) {
    (void)aCatalogue;
    TResultTextEffects effects;
    TResultListEU& list = *aPosition.FResultList;
    TCustomResultEU* r = list.CurrentResult();
    // Without a current result the list itself may still know the reason: rails that are too long
    // get their own text, anything else the general one.
    if (!r) {
        Line(aItems, kError,
             Text(list.IsResult(rkPZWLeistenZuLang) ? txt::kLeistenZuLang : txt::kKeinErgebnis));
        return effects;
    }
    // At most one form of check is printed: SIA results compare forces, EC2 results stresses,
    // walls their sides. A result of no such type still gets its rail and spacer lines.
    const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(r);
    const auto* ec2 = dynamic_cast<const TResultEC2*>(r);
    switch (r->FResultKind) {
        case rkPZWErforderlich:
            if (sia) {
                // The sign is chosen from the values, because studs can be required even where
                // V_Rd.c is not exceeded. A fixed ">" would then print a false comparison.
                Line(aItems, kValue,
                     FormatText(r->FVd > r->Fvrdc ? "V_d = %.2f kN > V_Rd.c = %.2f kN"
                                                  : "V_d = %.2f kN <= V_Rd.c = %.2f kN",
                                {r->FVd, r->Fvrdc}));
                Line(aItems, kValue,
                     FormatText("V_d = %.2f kN <= V_Rd.c.max = %.2f kN", {r->FVd, r->Fvrdmax}));
            } else if (ec2) {
                Line(aItems, kValue,
                     FormatText(r->Fvedbeta > r->Fvrdc ? "v_d = %.2f N/mm\u00B2 > v_Rd.c = %.2f N/mm\u00B2"
                                                       : "v_d = %.2f N/mm\u00B2 <= v_Rd.c = %.2f N/mm\u00B2",
                                {r->Fvedbeta, r->Fvrdc}));
                Line(aItems, kValue,
                     FormatText("v_d = %.2f N/mm\u00B2 <= v_Rd.c.max = %.2f N/mm\u00B2",
                                {r->Fvedbeta, r->Fvrdmax}));
                AddBetaLine(aPosition, *r, aItems);
            } else if (const TResultEC2_Z90_9_901Wand* wall = WallResult(*r)) {
                AddWallCheckLines(aPosition, *wall, aItems);
            }
            AddRailTypeTexts(aPosition, *r, aItems);
            AddSpacerText(aPosition, *r, aItems);
            effects.FillRailGrid = true;
            effects.UpdateUtilisation = true;
            break;
        case rkPZWNichtErforderlich:
            // Walls follow their own branch: no constructive rails, no rail types and no refill of
            // the grid.
            if (!IsWallPosition(aPosition)) {
                if (sia)
                    Line(aItems, kValue, FormatText("V_d = %.2f kN <= V_Rd.c = %.2f kN", {r->FVd, r->Fvrdc}));
                else if (ec2)
                    Line(
                        aItems, kValue,
                        FormatText("v_d = %.2f N/mm\u00B2 <= v_Rd.c = %.2f N/mm^2", {r->Fvedbeta, r->Fvrdc}));
                if (ec2) AddBetaLine(aPosition, *r, aItems);
                if (IntegrityStudsMissing(aPosition)) {
                    // No studs for punching, but stud rails for integrity: one verdict with its
                    // remedy, as the message list and the report give it.
                    Line(aItems, kError, Text(kIntegrityStudsRequiredText));
                    Line(aItems, kError, Text(kIntegrityStudsRemedyText));
                } else {
                    Line(aItems, kInfo, Text(txt::kNichtErforderlich));
                }
                // If the manual arrangement ends, no rails remain to be listed. Otherwise the
                // constructive rails are named like required ones.
                if (EndsManualArrangement(aPosition)) {
                    aPosition.FManuellAnordnen = false;
                } else {
                    Line(aItems, kInfo, Text(txt::kKonstruktiv));
                    AddRailTypeTexts(aPosition, *r, aItems);
                    AddSpacerText(aPosition, *r, aItems);
                }
                effects.FillRailGrid = true;
            } else {
                if (const TResultEC2_Z90_9_901Wand* wall = WallResult(*r))
                    AddWallCheckLines(aPosition, *wall, aItems);
                Line(aItems, kInfo, Text(txt::kWandNichtErforderlich));
            }
            effects.UpdateUtilisation = true;
            break;
        case rkPZWNichtMoeglich: {
            // The check that failed, with its value and its limit (the message list names the
            // same one).
            if (const TNoSolutionVerdict v = NoSolutionVerdictEU(aPosition, *r); !v.Format.empty())
                Line(aItems, kError,
                     v.Values.size() == 1 ? FormatText(v.Format, {v.Values[0]})
                                          : FormatText(v.Format, {v.Values[0], v.Values[1]}));
            // Follows the specific verdict, and stands alone when the verdict has no text.
            Line(aItems, kError, Text(txt::kKeinErgebnis));
            if (ec2) AddBetaLine(aPosition, *r, aItems);
            effects.UpdateUtilisation = true;
            break;
        }
        case rkPZWLeistenZuLang:
            Line(aItems, kError, Text(400317));
            break;
        case rkPZWFundamentueberstandCrit:
            Line(aItems, kError, Text(400417));
            break;
        case rkPZWFundamentueberstandOut:
            Line(aItems, kError, Text(400418));
            break;
        case rkPZWFugenbreiteInvalid:
            Line(aItems, kError, Text(400419));
            break;
        case rkPZWKeineGleichLangenLeisten:
            Line(aItems, kError, Text(400421));
            break;
        case rkPZWFundamentueberstandTeilweise:
            Line(aItems, kError, Text(400422));
            break;
        case rkPZWd50c50:
            // Two lines: the verdict and the limits of depth, column size and load that led to it.
            Line(aItems, kError, Text(400267));
            Line(aItems, kError, "d > 500 mm; c < 500 mm; Ved > 0.85 Vrd.max");
            break;
        case rkPZWAnkerlaengeZuKlein:
            Line(aItems, kError, Text(20000015));
            break;
        case rkPZWKeineLeistenanordnung:
            Line(aItems, kError, Text(kKeineLeistenanordnungText));
            break;
        case rkPZWKeineLeistenanordnungAussparung:
            Line(aItems, kError, Text(kKeineLeistenanordnungAussparungText));
            break;
        case rkPZWNichtMoeglichStahlpilz:
            Line(aItems, kError, Text(20000174));
            break;
        case rkPZWDurchmesserZuGross:
            Line(aItems, kError, Text(20000248));
            break;
        case rkPZWNichtMoeglichElementdecke:
            Line(aItems, kError, Text(20000435));
            break;
        default:
            break;
    }
    // Both calls stand after the switch because they apply to several result kinds and test for
    // themselves whether they have something to add. Their lines thus come last in the text.
    effects.RefreshBondChart = AddElementSlabLines(*r, aItems);
    AddSteelHeadLines(aPosition, *r, aItems);
    return effects;
}

// ---- rail grid -------------------------------------------------------------------------------

TWallSteel WallSteel(int aRails, double aApzw, double aSl, double aFyk, double aTheta, double aZ,
                     double aGammaS) {
    TWallSteel steel;
    // Written as negated comparisons so that a NaN is refused like zero or a negative number. The
    // result then keeps its default values.
    if (!(aSl > 0) || !(aGammaS > 0)) return steel;
    steel.AsPZW = aRails * aApzw / aSl;
    // The angle is in radians. Example: 2 rails, stud area 1.5 and spacing 0.5 give AsPZW = 6;
    // with an angle of 45 degrees, aZ = 200 and aGammaS = 1.2 the factor is 6 * 0.001 * 200 / 1.2
    // = 1, so aFyk = 500 yields Vrdsy = 500 and DeltaVrdsy = 70.
    const double lever = steel.AsPZW * 0.001 / std::tan(aTheta) * aZ / aGammaS;
    steel.Vrdsy = aFyk * lever;
    steel.DeltaVrdsy = lever * 70;
    return steel;
}

// Keeps a string's angle, in degrees, within its arc, one degree away from either end. Without an
// arc the limits are 0 and 360 with no margin.
double ClampStringAngle(double aValue, bool aInArc, double aStart, double aEnd) {
    double q = 0;
    double r = 360;
    double value = aValue;
    if (aInArc) {
        q = aStart;
        if (aEnd >= aStart) {
            r = aEnd;
        } else {
            // The arc runs across 0, so its end and all angles before its start are moved up one
            // turn. For an arc from 300 to 60 the limits are 301 and 419: 10 becomes 370, and 250
            // becomes 610 and is cut to 419. The answer can thus exceed 360; RowAngle brings such
            // values back.
            r = aEnd + 360;
            if (value < aStart) value += 360;
        }
    }
    constexpr double kTolerance = 1e-12;
    // A full circle has no ends to keep away from, so the margin is left out; the tolerance
    // absorbs rounding of the arc's limits.
    if (!(std::abs(q) < kTolerance && std::abs(r - 360) < kTolerance)) {
        q += 1;
        r -= 1;
    }
    return std::min(std::max(value, q), r);
}

double RowAngle(double aAngle) {
    constexpr double kTwoPi = 2 * 3.14159265358979323846;
    // Brings an angle in degrees into one turn: 370 becomes 10 and -30 becomes 330. The comparison
    // above zero is strict, so exactly one full turn is not reduced to 0.
    double radians = aAngle * kTwoPi / 360;
    // Bounded: an angle beyond a million turns is not a string's.
    for (int i = 0; i < 1000000 && radians > kTwoPi; ++i) radians -= kTwoPi;
    for (int i = 0; i < 1000000 && radians < 0; ++i) radians += kTwoPi;
    return radians * 360 / kTwoPi;
}

// Text that is no number is read again as "0" with the same limits, so a cell always yields a
// value. Use ReadCellText where the difference between a typed 0 and a wrong entry matters.
double ValidateCellText(const std::string& aText, bool aHasLimits, double aMin, double aMax) {
    const TTypedValue read = ReadCellText(aText, aHasLimits, aMin, aMax, 0.0);
    return read.Kind == TTypedValue::TKind::NoNumber ? ReadCellText("0", aHasLimits, aMin, aMax, 0.0).Value
                                                     : read.Value;
}

TTypedValue ReadCellText(const std::string& aText, bool aHasLimits, double aMin, double aMax,
                         double aCurrent) {
    const std::string_view text = textutil::Trim(aText);
    TNumberFormat limits;
    SetNumberLimits(limits, aMin, aMax, aHasLimits, aHasLimits);
    // Set after SetNumberLimits, so that the upper limit is switched by aHasLimits whatever that
    // call has put there.
    limits.UseMax = aHasLimits;
    // An empty cell and a lone minus sign, as left while typing, count as 0 and not as a wrong
    // entry.
    const bool zero = text.empty() || text == "-";
    // The inserted "0" is read with default format settings, typed text with the program's own,
    // whose decimal separator the user types.
    return ReadTypedValue(zero ? std::string_view("0") : text, limits,
                          zero ? TFormatSettings{} : FormatSettings(), aCurrent);
}

}  // namespace pzw::ergebnispage

namespace pzw::ergebnisdialog {

TUmkonfektionierungTexts UmkonfektionierungTexts(bool aReinforcement, bool aHead, bool aWebSpacing) {
    // Without a reinforcement proposal there is one text only, chosen by whether a smaller web
    // spacing can help; the zeros mean no text. aHead matters only together with the
    // reinforcement.
    if (!aReinforcement) return {aWebSpacing ? 20000271 : kNoStudRailSolutionText, 0, 0};
    return {20000167, aHead ? 20000169 : 20000168, 20000176};
}

std::string RequiredAreaText(double aNutzhoehe, double aRhoErforderlich) {
    // The ratio is in percent and the depth in mm, so one metre of width gives 1000 / 100 = 10 as
    // factor: a depth of 200 and 0.50 % need 1000 mm²/m. The percent sign is passed as an
    // argument, so the format does not take it for a placeholder.
    return FormatText("%.2f %s (%.2f %s)", {aNutzhoehe * aRhoErforderlich * 10, std::string("mm\u00B2/m"),
                                            aRhoErforderlich, std::string("%")});
}

int OkCaption(bool aMinQuerschnittSelected, bool aBarsOrMesh) {
    // The special caption needs both: the reinforcement choice selected and bars or mesh to enter
    // it with.
    return aMinQuerschnittSelected && aBarsOrMesh ? 20000777 : 20000188;
}

}  // namespace pzw::ergebnisdialog
