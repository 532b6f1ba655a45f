// The list reports of the European generator: tender texts, the order list with its project data,
// the parts list (quantity table over the ticked positions and the table per position), the data
// compilation, the arrangement scheme and the overview of the steel shear heads.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "parameter/core/plausibility.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/integrity_studs.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "parameter/results/stahlpilz_result.h"
#include "reports/report_eu.h"
#include "reports/report_eu_text.h"
#include "reports/report_format.h"

namespace pzw {

namespace {

// Finds the design result the reports work from, or null when the position has no result list. The
// pointer is borrowed from that list, so callers test it for null and must not keep it across a
// step that rebuilds the results.
const TCustomResultEU* ResultOf(const TPZWPosition& aPosition) {
    return aPosition.FResultList ? aPosition.FResultList->CurrentResult() : nullptr;
}

// A position without a plausibility list counts as plausible. Where there is a list, the pmtResult
// group alone decides, so findings in other groups do not keep a position out of these reports.
bool ResultPlausible(const TPZWPosition& aPosition) {
    return !aPosition.FPlausibilityList || aPosition.FPlausibilityList->IsOk(pmtResult);
}

// Single-sided and double-sided walls share the same treatment in the reports: other item texts,
// edge marks instead of edge distances, and no spans. FStuetze is dereferenced unchecked, so the
// position must have one.
bool IsContinuousWall(const TPZWPosition& aPosition) {
    const TStuetzentyp type = aPosition.FStuetze->FTyp;
    return type == stWandEinseitig || type == stWandZweiseitig;
}

std::string Lower(std::string aText) {
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127. Folding works byte by byte, so a letter
    // stored in several bytes is not folded as one character.
    std::transform(aText.begin(), aText.end(), aText.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return aText;
}

// A list of designations written already, compared without regard to letter case.
class TWrittenNames {
  public:
    // True when the name was new (and is listed now).
    bool Add(const std::string& aName) {
        // The lowered spelling serves as the key and is what gets stored, so "AB-1" and "ab-1"
        // count as one name. The caller prints its own spelling, which means the first one met
        // appears in the table.
        const std::string key = Lower(aName);
        if (std::find(fNames.begin(), fNames.end(), key) != fNames.end()) return false;
        fNames.push_back(key);
        return true;
    }

  private:
    std::vector<std::string> fNames;
};

// The rail types of a result in the order of their first entry.
std::vector<const TReportData*> DistinctRailTypes(const TCustomResultEU& aResult) {
    // The pointers lead into the result's own report list and stay valid no longer than that list.
    // Types are compared exactly here, with regard to letter case, unlike in TWrittenNames. A
    // result without a report list gives an empty vector.
    std::vector<const TReportData*> types;
    if (!aResult.FReportDataList) return types;
    for (std::size_t i = 0; i < aResult.FReportDataList->Count(); ++i) {
        const TReportData* data = (*aResult.FReportDataList)[i];
        if (std::none_of(types.begin(), types.end(),
                         [&](const TReportData* t) { return t->FSchieneTyp == data->FSchieneTyp; }))
            types.push_back(data);
    }
    return types;
}

template <class TLength>
std::string LengthNumber(const TLength& aValue) {
    // A template, so that length fields of different classes can go through it as long as they
    // offer this AsString. The table columns filled with it name their unit in the table head.
    return aValue.AsString(false, true, false, 0);
}

}  // namespace

// ---- shared pieces ----

std::string TReportEU::ListTitle(int aSecondId) {
    return Res(400048) + " - " + Res(aSecondId);
}

std::string TReportEU::SpacerDesignation(const TPZWPosition& aPosition) {
    // The size part of the name follows from the spacer type together with the bottom concrete
    // cover in mm. Two positions with the same type but different covers can therefore get
    // different names, and the quantity table then lists them on separate rows.
    const TAbstandhalterType type = aPosition.FEinstellung->FAbstandhalter;
    return TToStr::Abstandhalter(type) + " " +
           TToStr::AbstandhalterGroesse(type, aPosition.FBeton->FBetondeckungUnten.GetValueIn(lu_mm));
}

int TReportEU::SpacersOfOnePiece(const TPZWPosition& aPosition) {
    // Counts the spacers for one piece of the position; callers multiply by FAnzahl themselves.
    // With 6 spacers per piece and 4 pieces the tables show 24. Without a result the count is 0.
    const TCustomResultEU* result = ResultOf(aPosition);
    if (!result) return 0;
    const double diameter = result->FAnkerdurchmesser.GetValueIn(lu_mm);
    // The anchor diameter is handed over in mm, and the same value serves both rail lists. A
    // result of the column type below has a second list for shear force, whose spacers are added
    // on top, so leaving that out would order too few.
    int count = result->FSchienenstrangList ? result->FSchienenstrangList->AbstandhalterCount(diameter) : 0;
    if (const auto* column = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result);
        column && column->FStranglistQuerkraft)
        count += column->FStranglistQuerkraft->AbstandhalterCount(diameter);
    return count;
}

// ---- tender texts ----

// The member of a tender item with its thickness: "Solid slab, slab thickness: 250 mm".
std::string TReportEU::TenderMemberText(const TPZWPosition& aPosition) const {
    // The thickness is converted to mm first and the unit is appended by hand, so the text stays
    // in mm whatever unit the other tables display. The "%.0f" pattern drops decimals.
    const std::string thickness =
        FormatNumberPattern("%.0f", aPosition.FBeton->FPlattendicke.GetValueIn(lu_mm)) + " mm";
    return FormatTextArgs(Res(20038104),
                          {TToStr::Bauteilposition(aPosition.FBeton->FBauteilposition), thickness}) +
           " \r\n";
}

void TReportEU::AddTenderRows(const TPZWPosition& aPosition, const std::string& aKey) {
    // Writes the rows that belong under an item heading the caller has already added with the same
    // key. Both tender variants use it for their rail items. The member and position number are
    // written even without a result.
    const TCustomResultEU* result = ResultOf(aPosition);
    AddRow({aKey, "", "", TenderMemberText(aPosition)}, 3);
    AddRow({aKey, "", "", Res(400122) + ": " + aPosition.FNumber}, 3);
    if (result && result->FReportDataList)
        for (std::size_t i = 0; i < result->FReportDataList->Count(); ++i) {
            const TReportData* data = (*result->FReportDataList)[i];
            // FSchieneAnzahl holds the rails for one piece, so it is multiplied by the number of
            // pieces: 8 rails in a position built 3 times give 24. The number passed after the
            // cells is one less than the cell count, the group key being the extra cell.
            AddRow({aKey, "", std::to_string(data->FSchieneAnzahl * aPosition.FAnzahl),
                    Res(400248) + ": " + data->FSchieneTyp},
                   3);
        }
    if (ShowsSpacers(aPosition))
        AddRow({aKey, "", std::to_string(SpacersOfOnePiece(aPosition) * aPosition.FAnzahl),
                Res(400248) + ": " + SpacerDesignation(aPosition)},
               3);
}

void TReportEU::OpenTenderTable(const std::string& aHead1, const std::string& aHead2) {
    // The fields are added in the order in which the rows supply their cells: the group key for
    // H1, then F1 to F3 for item number, quantity and text. Changing one order without the other
    // puts values under the wrong heading.
    OpenTable("TabelleAusschreibung", "TabelleAusschreibung", 0);
    for (const char* field : {"TabelleAusschreibung_H1", "TabelleAusschreibung_F1", "TabelleAusschreibung_F2",
                              "TabelleAusschreibung_F3"})
        Pipe().AddField(field, dtText);
    Pipe().SetStaticText("TabelleAusschreibung_TH1", aHead1);
    Pipe().SetStaticText("TabelleAusschreibung_TH2", aHead2);
    Pipe().SetStaticText("TabelleAusschreibung_TH3", Res(20038103));
}

void TReportEU::AddAusschreibung() {
    // Runs once over the ticked positions and sorts them into two outcomes: a numbered item with
    // its detail rows, or a name in the failure note. A ticked position that needs no
    // reinforcement, with a plausible result that has not failed, gets neither.
    AddHeading1(ListTitle(400241), false);
    AddSpacerM1();
    OpenTenderTable(Res(400243), Res(400244));
    // The items are numbered one after the other: a bidder reads a gap as a missing item.
    int item = 0;
    std::string failed;
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*Project().FPositions)[i];
        if (!position.FIsSelected) continue;
        if (NeedsReinforcementProof(position) && ResultPlausible(position)) {
            // The key is built from the zero-based counter while the printed number is one higher,
            // so the first item has key "Group0" and number "1". The heading row and the rows from
            // AddTenderRows must carry the same key.
            const std::string key = "Group" + std::to_string(item);
            AddRow({key, std::to_string(item + 1), "", Res(IsContinuousWall(position) ? 20000285 : 20000134)},
                   3);
            AddTenderRows(position, key);
            // The counter moves on after a written item alone. Using the loop index instead would
            // leave a gap for each position that is skipped.
            ++item;
        } else if (const TCustomResultEU* result = ResultOf(position);
                   position.IsBemessungsvorschriftEU() &&
                   (!result || IsFailedResultKind(result->FResultKind) || !ResultPlausible(position))) {
            // Collects the numbers into one comma-separated text, so positions 3 and 7 become "3,
            // 7". The comma is put in front of a name, which avoids a trailing one.
            failed += (failed.empty() ? "" : ", ") + position.FNumber;
        }
    }
    // A ticked position whose design found no rails to place is named, not left out in silence.
    if (!failed.empty()) {
        // The note needs its own text table, opened after the tender table has received its last
        // row. With no failed position neither the gap nor the table is added.
        AddSpacerM1();
        OpenTextTable();
        AddRow({FormatTextArgs(Res(20038430), {failed})}, 0);
    }
}

void TReportEU::AddAusschreibungNPK() {
    // Makes two passes over the positions, first the rail items and then the steel heads, with one
    // running counter p. With three rail items numbered ".002" to ".004", the first steel head
    // becomes ".005".
    AddHeading1(ListTitle(400241), false);
    AddSpacerM1();
    OpenTextTable();
    AddRow({"533 " + Res(20000136)}, 0);
    OpenTenderTable("", Res(20000229));
    // Pads the number with leading zeros to three digits and puts a point in front: 2 becomes
    // ".002" and 12 becomes ".012". Numbers with more than three digits are left as they are.
    auto itemNumber = [](int aNumber) {
        std::string digits = std::to_string(aNumber);
        if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
        return "." + digits;
    };
    int p = 1;
    // Both passes filter through this one condition, so a steel head item can refer only to a
    // position that also has a rail item. A changed rule belongs here and not in one of the loops.
    const auto listed = [](const TPZWPosition& aPosition) {
        return aPosition.FIsSelected && NeedsReinforcementProof(aPosition) && ResultPlausible(aPosition);
    };
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*Project().FPositions)[i];
        if (!listed(position)) continue;
        const std::string key = "Group" + std::to_string(p);
        AddRow({key, itemNumber(p + 1), "", Res(IsContinuousWall(position) ? 20000286 : 20000135)}, 3);
        AddTenderRows(position, key);
        ++p;
    }
    // The steel heads follow the rail items in the same numbering.
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*Project().FPositions)[i];
        // The result is tested before SteelHeadToOrder is asked, and the short-circuit keeps that
        // order. Positions without a head to order use up no item number, because p is raised at
        // the end of the loop body.
        if (!listed(position) || !ResultOf(position) || !SteelHeadToOrder(position)) continue;
        const std::string key = "Group" + std::to_string(p);
        AddRow({key, itemNumber(p + 1), "", Res(20000234)}, 3);
        AddRow({key, "", "", TenderMemberText(position)}, 3);
        AddRow({key, "", "", Res(400122) + ": " + position.FNumber}, 3);
        // One steel head is counted for each piece of the position, so the quantity is FAnzahl
        // itself with no further factor.
        AddRow(
            {key, "", std::to_string(position.FAnzahl), Res(400248) + ": " + SteelHeadDesignation(position)},
            3);
        ++p;
    }
}

// ---- order list ----

void TReportEU::AddBestellliste() {
    AddHeading1(ListTitle(20000108), false);
    AddSpacerM1();
    Pipe().AddSubReport("PZW", "SubReport_BestelllisteProjektdaten");
    // A default-constructed record stands in when the project has no order data, so the table
    // below needs no null checks. It must live as long as the reference declared next, which may
    // point to it.
    const TBestelldaten empty;
    const TBestelldaten& order = Project().FBestelldaten ? *Project().FBestelldaten : empty;
    // Works on a copy, since the line breaks are rewritten. Windows line ends in the typed address
    // become RTF line breaks before the text goes through UnicodeText, while the project's own
    // data stays untouched.
    std::string address = order.FLieferadresse;
    for (std::size_t at = address.find("\r\n"); at != std::string::npos; at = address.find("\r\n", at))
        address.replace(at, 2, TRTF::LineBreak());
    const std::string blanks = "   ";
    // Key is the common suffix of a label and its value: "21" fills both
    // BestelllisteProjektdaten_TH21 and BestelllisteProjektdaten_F21. A new line needs an entry
    // here and matching names in the sub-report. Label is a text id, and the value is already
    // formatted.
    const struct {
        const char* Key;
        int Label;
        std::string Value;
    } pairs[] = {
        {"11", 400128, Project().FBauvorhaben},
        {"12", 400129, Project().FBauteil},
        {"13", 20000125, order.FIngenieurbuero},
        {"14", 20000126, order.FBauunternehmen},
        {"21", 20000127, order.FListeNummer},
        {"22", 20000128, order.FPlanNummer},
        {"23", 20000129, order.FBestelldatumEnabled ? ShortDateText(order.FBestelldatum.Value) : blanks},
        {"24", 20000130, order.FBestelltDurch},
        {"25", 20000131, order.FLieferdatumEnabled ? ShortDateText(order.FLiefertermin.Value) : blanks},
        {"26", 20000132, FRTF.UnicodeText(address, 20)},
        {"27", 20000133, order.FTelefonBaustelle},
    };
    for (const auto& pair : pairs) {
        Pipe().SetStaticText(std::string("BestelllisteProjektdaten_TH") + pair.Key,
                             RtfText(TRTF::Bold(Res(pair.Label) + ":"), 16));
        Pipe().SetStaticText(std::string("BestelllisteProjektdaten_F") + pair.Key, pair.Value);
    }
    // The order list ends with the same two tables as the parts list report, so a change in either
    // table shows up in both reports.
    AddQuantityTable();
    AddSpacerM1();
    AddSinglePartsTable();
}

// ---- parts list ----

void TReportEU::AddPartsListReport() {
    AddHeading1(ListTitle(400242), false);
    AddSpacerM1();
    AddQuantityTable();
    AddSpacerM1();
    AddSinglePartsTable();
}

// Builds one list over the positions in three blocks: rails, steel heads, spacers. In each block
// the positions supply the names, a name is written the first time it turns up, and the Count
// method for that kind supplies the quantity.
void TReportEU::AddQuantityTable() {
    AddHeading1(Res(400250), true);
    AddSpacerM2();
    OpenTable("TabelleStuecklisteMenge", "TabelleStuecklisteMenge", 0);
    for (const char* field :
         {"TabelleStuecklisteMenge_H1", "TabelleStuecklisteMenge_F1", "TabelleStuecklisteMenge_F2"})
        Pipe().AddField(field, dtText);
    Pipe().SetStaticText("TabelleStuecklisteMenge_TH1", Res(20000229));
    Pipe().SetStaticText("TabelleStuecklisteMenge_TH2", Res(20000228));
    // The rows share the single key "Group", so the table forms one group, in contrast to the
    // per-position table where the key changes.
    const auto row = [&](int aQuantity, const std::string& aName) {
        AddRow({"Group", std::to_string(aQuantity), aName}, 2);
    };
    // Passes over the whole project, unticked positions included. The callbacks do the filtering
    // themselves, and a return inside one of them skips just that position.
    const auto positions = [&](auto&& aEach) {
        for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) aEach(*(*Project().FPositions)[i]);
    };
    TWrittenNames rails;
    positions([&](const TPZWPosition& aPosition) {
        const TCustomResultEU* result = ResultOf(aPosition);
        if (!aPosition.FIsSelected || !HasRails(aPosition) || !result || !ResultPlausible(aPosition) ||
            !result->FReportDataList)
            return;
        for (std::size_t d = 0; d < result->FReportDataList->Count(); ++d) {
            const std::string& type = (*result->FReportDataList)[d]->FSchieneTyp;
            // Add is true for a new name alone. Without that test a type found in positions 1 and
            // 3 would get two rows, both with the result of CountRails for the same type.
            if (rails.Add(type)) row(CountRails(type), type);
        }
    });
    TWrittenNames heads;
    positions([&](const TPZWPosition& aPosition) {
        if (!aPosition.FIsSelected || !HasRails(aPosition) || !ResultOf(aPosition) ||
            !ResultPlausible(aPosition) || !SteelHeadToOrder(aPosition))
            return;
        const std::string name = SteelHeadDesignation(aPosition);
        // Heads are told apart by their printed designation, not by position. The three
        // TWrittenNames lists are separate, so a head and a rail that happen to share a name would
        // still both be listed.
        if (heads.Add(name)) row(CountSteelHeads(name), name);
    });
    TWrittenNames spacers;
    positions([&](const TPZWPosition& aPosition) {
        if (!aPosition.FIsSelected || !HasRails(aPosition) || !ShowsSpacers(aPosition)) return;
        const std::string name = SpacerDesignation(aPosition);
        if (spacers.Add(name)) row(CountSpacers(name), name);
    });
}

// Lists the parts position by position, where AddQuantityTable merges them by name. Rails come
// first, then the steel head, then the spacers, under one key for the position.
void TReportEU::AddSinglePartsTable() {
    AddHeading1(Res(400249), true);
    AddSpacerM2();
    OpenTable("TabelleStuecklisteEinzeln", "TabelleStuecklisteEinzeln", 0);
    Pipe().AddField("TabelleStuecklisteEinzeln_H1", dtText);
    for (int i = 1; i <= 4; ++i) Pipe().AddField("TabelleStuecklisteEinzeln_F" + std::to_string(i), dtText);
    Pipe().SetStaticText("TabelleStuecklisteEinzeln_TH1", Res(400122));
    Pipe().SetStaticText("TabelleStuecklisteEinzeln_TH2", Res(400247));
    Pipe().SetStaticText("TabelleStuecklisteEinzeln_TH3", Res(20000229));
    Pipe().SetStaticText("TabelleStuecklisteEinzeln_TH4", Res(20000228));
    int group = 0;
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*Project().FPositions)[i];
        if (!position.FIsSelected) continue;
        const TCustomResultEU* result = ResultOf(position);
        if (HasRails(position) && result && ResultPlausible(position)) {
            const std::string key = "Group" + std::to_string(group);
            const std::string pieces = std::to_string(position.FAnzahl);
            // A missing report list and an empty one are treated alike. The flag also decides
            // which row has to show the position number.
            const bool noRails = !result->FReportDataList || result->FReportDataList->Count() == 0;
            if (!noRails)
                for (std::size_t d = 0; d < result->FReportDataList->Count(); ++d) {
                    const TReportData* data = (*result->FReportDataList)[d];
                    // The position number stands in the first rail row and is blank in the
                    // following ones, so the rows read as one block. The third cell is the number
                    // of pieces, the fourth the total: 5 rails in 2 pieces give "2" and "10".
                    AddRow({key, d == 0 ? position.FNumber : std::string(), pieces,
                            std::to_string(data->FSchieneAnzahl * position.FAnzahl), data->FSchieneTyp},
                           4);
                }
            // When rail rows were written they already show the position number, so the rows after
            // them leave it blank. Without rail rows the number has to come from here, or the
            // block would have no position number.
            const std::string first = noRails ? position.FNumber : std::string();
            if (SteelHeadToOrder(position))
                AddRow({key, first, pieces, pieces, SteelHeadDesignation(position)}, 4);
            if (ShowsSpacers(position))
                AddRow({key, first, pieces, std::to_string(SpacersOfOnePiece(position) * position.FAnzahl),
                        SpacerDesignation(position)},
                       4);
        }
        // Raised for each ticked position, also for one that wrote no rows. The keys therefore
        // stay distinct but may skip numbers.
        ++group;
    }
}

// ---- data compilation ----

std::string WallEdgeMarks(const TPZWPosition& aPosition) {
    // The cell has two lines, the upper edge on the first and the lower edge on the second. With
    // the lower edge alone, the leading line break keeps the "0" on its own line. Without either
    // edge the text is empty.
    const TCustomStuetze& column = *aPosition.FStuetze;
    if (column.IsRandOben() && column.IsRandUnten()) return "0" + TRTF::LineBreak() + "0";
    if (column.IsRandOben()) return "0";
    if (column.IsRandUnten()) return TRTF::LineBreak() + "0";
    return {};
}

std::string TReportEU::EdgeMarks(const TPZWPosition& aPosition) const {
    return RtfText(WallEdgeMarks(aPosition), 16);
}

std::string TReportEU::CompilationRails(const TPZWPosition& aPosition) const {
    // The order of the tests matters: no result, then missing integrity studs, then no
    // reinforcement needed, then the remaining kinds without rails. The first match names the
    // reason in the cell, and a list of rails is built only when none applies.
    const TCustomResultEU* result = ResultOf(aPosition);
    if (!result) return Res(20000152);
    if (IntegrityStudsMissing(aPosition)) return Res(kIntegrityStudsRequiredText);
    if (result->FResultKind == rkPZWNichtErforderlich && !aPosition.FKonstruktiveLeisten) return Res(400343);
    // Reached also by a position that needs no reinforcement but has FKonstruktiveLeisten set. It
    // goes on to the rail list only if HasConstructiveRailsOnly agrees; otherwise it gets the
    // dash, as failed kinds without such rails do.
    if (result->FResultKind != rkPZWErforderlich && !HasConstructiveRailsOnly(aPosition)) return "-";
    std::string text;
    for (const TReportData* type : DistinctRailTypes(*result)) {
        if (!text.empty()) text += TRTF::LineBreak();
        // The count is looked up with the full type name while the short one is printed, for
        // example "8 x " followed by FSchieneTypKurz. Going through the distinct types keeps a
        // type with several report entries from appearing twice.
        text +=
            std::to_string(aPosition.GetAnzahlSchienen(type->FSchieneTyp)) + " x " + type->FSchieneTypKurz;
    }
    if (SteelHeadToOrder(aPosition)) {
        if (!text.empty()) text += TRTF::LineBreak();
        text += "1 x " + SteelHeadDesignation(aPosition);
    }
    return text;
}

void TReportEU::AddDatenzusammenstellung() {
    AddHeading1(ListTitle(20000107), false);
    AddSpacerM1();
    OpenTable("TabelleDatenzusammenstellung", "TabelleDatenzusammenstellung", 0);
    Pipe().AddField("TabelleDatenzusammenstellung_H1", dtText);
    for (int i = 1; i <= 13; ++i)
        Pipe().AddField("TabelleDatenzusammenstellung_F" + std::to_string(i), dtText);
    Pipe().SetStaticText("TabelleDatenzusammenstellung_TH1", "");
    Pipe().SetStaticText("TabelleDatenzusammenstellung_TH2", Res(400086));
    Pipe().SetStaticText("TabelleDatenzusammenstellung_TH3", Res(400090));
    Pipe().SetStaticText("TabelleDatenzusammenstellung_TH4", "");
    const std::string length = "[" + TLengthValue::GetUnitSuffix() + "]";
    // One entry per column with its three head lines, followed by the unit in the last line where
    // there is one. The order must match the 13 cells after the group text in AddRow below, since
    // both are tied by position alone.
    const std::string heads[13][3] = {
        {Res(20000113), "", ""},
        {Res(400248), "", ""},
        {"a" + TRTF::LineBreak() + "b", "", length},
        {"r" + TRTF::Sub("a"), "r" + TRTF::Sub("b"), length},
        {Res(20000114), "", ""},
        {"h", "", length},
        {"d" + TRTF::Sub("x"), "d" + TRTF::Sub("y"), length},
        {Res(400088), "", ""},
        {"l" + TRTF::Sub("x"), "l" + TRTF::Sub("y"), length},
        {"\xCF\x81" + TRTF::Sub("x"), "\xCF\x81" + TRTF::Sub("y"), "[%]"},
        {"V" + TRTF::Sub("Ed"), "(v" + TRTF::Sub("Ed") + ")", "[" + TForceValue::GetUnitSuffix() + "(/m)]"},
        {Res(20000115), "", ""},
        {Res(20000228), "", ""},
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 13; ++column)
            Pipe().SetStaticText(
                "TabelleDatenzusammenstellung_TH" + std::to_string(row + 1) + std::to_string(column + 1),
                RtfText(heads[column][row], 18));
    const std::string br = TRTF::LineBreak();
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        const TPZWPosition& position = *(*Project().FPositions)[i];
        // Wider than the filter of the tender texts: positions that need no reinforcement and
        // failed ones stay in the list, and CompilationRails says in the last column what applies
        // to them.
        if (!position.FIsSelected || !position.IsBemessungsvorschriftEU() || !ResultPlausible(position))
            continue;
        const TCustomStuetze& column = *position.FStuetze;
        const TCustomBeton& beton = *position.FBeton;
        const TStuetzentyp type = column.FTyp;
        const auto cell = [&](const std::string& aText) { return RtfText(aText, 16); };
        std::string edges;
        // A wall shows its "0" marks, other types the distances a and b on two lines. A distance
        // is printed only if the column has an edge in that direction. Otherwise a blank holds the
        // line, so that b stays on the second one.
        if (IsContinuousWall(position)) {
            edges = EdgeMarks(position);
        } else {
            const std::string a =
                column.IsRandLinks() || column.IsRandRechts() ? LengthNumber(column.FRandA) : " ";
            const std::string b =
                column.IsRandOben() || column.IsRandUnten() ? LengthNumber(column.FRandB) : " ";
            edges = cell(a + br + b);
        }
        // The casts give null when the position holds another kind of reinforcement or load. The
        // cells below then print zero instead of stopping the report.
        const auto* bars = dynamic_cast<const TBewehrungEU*>(position.FBewehrung.get());
        const auto* loadEC2 = dynamic_cast<const TLoadEC2*>(position.FLoad.get());
        const auto* loadEU = dynamic_cast<const TLoadEU*>(position.FLoad.get());
        std::string load;
        // A strip footing carries the one line load typed for it (its two sides hold half each).
        if (beton.FBauteilposition == btStreifenFundament)
            load = FormatNumberPattern("%.0f", loadEU ? loadEU->FVd : 0.0);
        else if (type == stWandEinseitig)
            load = FormatNumberPattern("%.0f", loadEC2 ? loadEC2->Fvd_r : 0.0);
        else if (type == stWandZweiseitig)
            load = FormatNumberPattern("%.0f", loadEC2 ? loadEC2->Fvd_r : 0.0) + br +
                   FormatNumberPattern("%.0f", loadEC2 ? loadEC2->Fvd_l : 0.0);
        else
            load = FormatNumberPattern("%.0f", loadEU ? loadEU->FVd : 0.0);
        // Walls get an empty cell. For the other types FLoad is dereferenced without a test, so
        // the position must have a load here.
        const std::string spans = IsContinuousWall(position)
                                      ? std::string()
                                      : cell(FormatNumberPattern("%.0f", position.FLoad->MaxLx()) + br +
                                             FormatNumberPattern("%.0f", position.FLoad->MaxLy()));
        AddRow(
            {Res(400122) + ": " + position.FNumber, cell(std::to_string(position.FAnzahl)),
             cell(TToStr::Stuetzentyp(type)), cell(LengthNumber(column.FA) + br + LengthNumber(column.FB)),
             edges, cell(beton.FAussparungen.IsAussparungToString()), cell(LengthNumber(beton.FPlattendicke)),
             cell(LengthNumber(beton.FNutzhoehe_dx) + br + LengthNumber(beton.FNutzhoehe_dy)),
             cell(TToStr::ConcreteStrength(beton.FBetonGuete)), spans,
             cell(FormatNumberPattern("%.2f", bars ? bars->FRhoX : 0.0) + br +
                  FormatNumberPattern("%.2f", bars ? bars->FRhoY : 0.0)),
             cell(load), cell(TToStr::BemessungsvorschriftKurz(position.FBemessungsvorschrift)),
             cell(TRTF::Right(CompilationRails(position)))},
            13);
    }
}

// ---- pictures of several positions ----

void TReportEU::AddAnordnungsschema() {
    // The current position is switched while the pictures are made and put back at the end. The
    // loop leaves a position with continue and not with return, so that the last line is still
    // reached.
    TPZWPosition* remembered = Project().GetCurrentPosition();
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        TPZWPosition& position = *(*Project().FPositions)[i];
        if (!position.FIsSelected || !NeedsReinforcementProof(position) || !ResultPlausible(position))
            continue;
        // The sections are rebuilt before the result is fetched and the pictures are drawn.
        // ResultOf comes after this call on purpose, so that no pointer from before the rebuild is
        // used.
        position.RebuildSchnitte();
        if (!ResultOf(position)) continue;
        AddHeading1(ListTitle(20000226), false);
        AddSpacerM1();
        AddHeading2(Res(400122) + ": " + position.FNumber, false);
        AddSpacerM2();
        Project().SetCurrentPosition(&position);
        AddSmallPicture(position, 0);
        AddSmallPicture(position, 1);
        if (position.FBemessungsvorschrift == bvSIA262_2013 ||
            position.FBemessungsvorschrift == bvSIA262_2013Gutachten) {
            AddSpacerM2();
            AddTextBlock(Res(20000361));
        }
    }
    Project().SetCurrentPosition(remembered);
}

void TReportEU::AddUebersichtStahlpilze() {
    TPZWPosition* remembered = Project().GetCurrentPosition();
    AddHeading1(Res(20011595), false);
    AddSpacerM1();
    bool first = true;
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        TPZWPosition& position = *(*Project().FPositions)[i];
        if (!position.FIsSelected || !NeedsReinforcementProof(position) || !ResultPlausible(position) ||
            !position.GetStahlPilzInfo().IsVorhanden)
            continue;
        position.RebuildSchnitte();
        const TCustomResultEU* result = ResultOf(position);
        if (!result) continue;
        // The page break goes before a position, and the flag drops only once one is really
        // written. Skipped positions thus cause no blank page, and none follows the last one.
        if (!first) AddPageBreak();
        first = false;
        AddHeading2(position.FNumber, false);
        AddSpacerM2();
        Project().SetCurrentPosition(&position);
        AddPicture(position, 3);
        AddTextBlock(SteelHeadDesignation(position));
        AddTextBlock(Res(400111) + ": " + std::to_string(position.FAnzahl) + " " + Res(400041));
        // SIA and Eurocode results keep the steel head result in classes of their own, so both are
        // tried. If neither matches or the head result is missing, the height is printed as 0 mm.
        const TCustomStahlpilzResult* head = nullptr;
        if (const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(result))
            head = sia->FStahlpilzResult.get();
        else if (const auto* ec = dynamic_cast<const TResultEC2*>(result))
            head = ec->FStahlpilzResult.get();
        AddTextBlock(Res(20000148) + ": " + FormatNumberPattern("%.0f", head ? head->Fhp : 0.0) + " mm");
    }
    Project().SetCurrentPosition(remembered);
}

// ---- dates ----

std::string TReportEU::ShortDateText(double aDays) const {
    // Days since 1899-12-30 to the civil date (proleptic Gregorian calendar).
    const long long days = static_cast<long long>(std::floor(aDays)) - 25569 + 719468;  // from 1970-01-01
    // An era is 400 years or 146097 days. Integer division rounds toward zero, so negative day
    // counts are shifted first to get the floor. In the example 738899 gives era 5 and day 8414
    // within it.
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    // Takes the leap days out before dividing by 365: (8414 - 5) / 365 gives year 23 of the era.
    // The next line leaves day 14 of a year that starts on 1 March, which puts the leap day at its
    // end.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so 10 and 11 are January and February and belong to the next
    // calendar year. Day 14 gives month index 0, hence 15 March, and the year is 23 + 5 * 400 =
    // 2023.
    const long long mp = (5 * doy + 2) / 153;
    const long long day = doy - (153 * mp + 2) / 5 + 1;
    const long long month = mp < 10 ? mp + 3 : mp - 9;
    const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);
    std::string out;
    const std::string& pattern = fShortDateFormat;
    // Reads the pattern in runs of equal characters. For 15 March 2023, "dd.MM.yyyy" gives
    // "15.03.2023" and "M/d/yy" gives "3/15/23". Longer runs of d or M still print two digits, and
    // three or more y print the full year. Other characters are copied, a lower-case m included.
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        const auto padded = [](long long aValue, std::size_t aWidth) {
            std::string digits = std::to_string(aValue);
            if (digits.size() < aWidth) digits.insert(0, aWidth - digits.size(), '0');
            return digits;
        };
        if (c == 'd')
            out += padded(day, run >= 2 ? 2 : 1);
        else if (c == 'M')
            out += padded(month, run >= 2 ? 2 : 1);
        else if (c == 'y')
            out += run <= 2 ? padded(year % 100, 2) : padded(year, 4);
        else
            out.append(run, c);
        i += run;
    }
    return out;
}

}  // namespace pzw
