// The list reports of the European generator against the recording print library: the parts list
// (quantity table and table per position), the spacer counts it orders, the order list's project
// data, the tender texts and the data compilation.
#include <gtest/gtest.h>

#include "design/design_registration.h"
#include "parameter/core/plausibility.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "parameter/seams/catalogue_access.h"
#include "platform/language_texts.h"
#include "report_eu_fixture.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using namespace pzw::testing;

// The rails of a result: (count, type) per report-data entry.
void SetRails(TPZWPosition& aPosition, std::initializer_list<std::pair<int, const char*>> aRails) {
    TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    result->FReportDataList->Clear();
    for (const auto& [count, type] : aRails) {
        TReportData* data = result->FReportDataList->AddReportData();
        data->FSchieneAnzahl = count;
        data->FSchieneTyp = type;
        data->FSchieneTypKurz = std::string(type) + "k";
    }
}

// Rails at the bottom with a spacer chosen.
void WithSpacers(TPZWPosition& aPosition) {
    aPosition.FEinstellung->FPositionSchienen = pstUnten;
    aPosition.FEinstellung->FAbstandhalter = ahtDSKV;
}

// A string of rails of the given lengths (mm), with one anchor per rail.
void AddString(TCustomSchienenstrangList& aList, std::initializer_list<double> aLengths) {
    TSchienenstrang* string = aList.NewStrang(leaAngular);
    for (double length : aLengths) {
        TAnkerschiene* rail = string->SchienenList().NewRail(string);
        rail->FLength = length;
        rail->AnkerList().Add(std::make_unique<TAnker>());
    }
}

class ReportEUListsTest : public ReportTestBase {
  protected:
    std::string Run(TReportType aType) { return RunReport<TReportEU>(aType, "17.12.2026"); }
};

// ---- parts list ----

TEST_F(ReportEUListsTest, PiecesTimesRailsAndOneQuantityRowPerTypeWhereFirstMet) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    a->FAnzahl = 2;
    SetRails(*a, {{4, "SDU 12/200-2"}});
    TPZWPosition* b = AddCalculatedPosition(fProject, "B1");
    SetRails(*b, {{3, "SDU 14/250-3"}, {1, "SDU 12/200-2"}});
    TPZWPosition* c = AddCalculatedPosition(fProject, "C1");
    c->FAnzahl = 3;
    SetRails(*c, {{2, "SDU 12/200-2"}});
    // The same type in other letters: no new row, and not counted with the first spelling.
    TPZWPosition* d = AddCalculatedPosition(fProject, "D1");
    SetRails(*d, {{5, "sdu 12/200-2"}});
    const std::string text = Run(rtStueckliste);

    const std::vector<std::string> single = Records(text, "SubReport_TabelleStuecklisteEinzeln");
    ASSERT_EQ(single.size(), 5u) << text;
    EXPECT_EQ(single[0], "\"Group0\" | \"A1\" | \"2\" | \"8\" | \"SDU 12/200-2\"");
    EXPECT_EQ(single[1], "\"Group1\" | \"B1\" | \"1\" | \"3\" | \"SDU 14/250-3\"");
    EXPECT_EQ(single[2], "\"Group1\" | \"\" | \"1\" | \"1\" | \"SDU 12/200-2\"");
    EXPECT_EQ(single[3], "\"Group2\" | \"C1\" | \"3\" | \"6\" | \"SDU 12/200-2\"");
    EXPECT_EQ(single[4], "\"Group3\" | \"D1\" | \"1\" | \"5\" | \"sdu 12/200-2\"");

    const std::vector<std::string> totals = Records(text, "SubReport_TabelleStuecklisteMenge");
    ASSERT_EQ(totals.size(), 2u) << text;
    EXPECT_EQ(totals[0], "\"Group\" | \"15\" | \"SDU 12/200-2\"");  // 8 + 1 + 6
    EXPECT_EQ(totals[1], "\"Group\" | \"3\" | \"SDU 14/250-3\"");

    // Title, then the two numbered tables with their heads.
    const std::vector<std::string> headings = LinesWith(text, "static H1_Title");
    ASSERT_EQ(headings.size(), 3u);
    EXPECT_NE(headings[0].find("\"" + GetRes(400048) + " - " + GetRes(400242) + "\""), std::string::npos);
    EXPECT_NE(headings[1].find("\"1. " + GetRes(400250) + "\""), std::string::npos);
    EXPECT_NE(headings[2].find("\"2. " + GetRes(400249) + "\""), std::string::npos);
    EXPECT_NE(text.find("static TabelleStuecklisteEinzeln_TH2 = \"" + GetRes(400247) + "\""),
              std::string::npos);
}

TEST_F(ReportEUListsTest, PositionsWithoutRailsUseUpTheirGroupNumber) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    SetRails(*a, {{2, "T1"}});
    TPZWPosition* open = AddCalculatedPosition(fProject, "B1");
    open->FResultList->CurrentResult()->FResultKind = rkPZWNichtErforderlich;
    TPZWPosition* failing = AddCalculatedPosition(fProject, "C1");
    SetRails(*failing, {{7, "T1"}, {1, "T9"}});
    failing->FPlausibilityList->AddPlausibility(1, ptError, pmtResult, "error");
    TPZWPosition* d = AddCalculatedPosition(fProject, "D1");
    SetRails(*d, {{1, "T2"}});
    fHost.Untick.insert(open);  // unticked: no group number at all
    const std::string text = Run(rtStueckliste);
    const std::vector<std::string> single = Records(text, "SubReport_TabelleStuecklisteEinzeln");
    ASSERT_EQ(single.size(), 2u) << text;
    EXPECT_EQ(single[0].substr(0, 9), "\"Group0\" ");
    EXPECT_EQ(single[1].substr(0, 9), "\"Group2\" ");  // C1 used group 1 without a row
    // The failing position adds no type of its own, but counts in the totals of T1.
    const std::vector<std::string> totals = Records(text, "SubReport_TabelleStuecklisteMenge");
    ASSERT_EQ(totals.size(), 2u) << text;
    EXPECT_EQ(totals[0], "\"Group\" | \"9\" | \"T1\"");
    EXPECT_EQ(totals[1], "\"Group\" | \"1\" | \"T2\"");
}

TEST_F(ReportEUListsTest, NothingSelectedGivesHeadingsAndEmptyTables) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    AddCalculatedPosition(fProject, "B1");
    fHost.Untick.insert(a);
    fHost.Untick.insert((*fProject.FPositions)[1]);
    const std::string text = Run(rtStueckliste);
    EXPECT_EQ(CountOf(text, "subreport SubReport_TabelleStuecklisteMenge"), 1) << text;
    EXPECT_EQ(CountOf(text, "subreport SubReport_TabelleStuecklisteEinzeln"), 1);
    EXPECT_EQ(CountOf(text, "record "), 0);
}

// The spacers of a string list (each anchor diameter in mm): 10 to 16 mm two per rail and one more
// per started 500 mm of a string beyond 750 mm; 20 to 30 mm one per anchor; none otherwise.
TEST_F(ReportEUListsTest, SpacerRuleOfTheStrings) {
    TSchienenstrangListECWand strings;
    AddString(strings, {700, 700});  // 1400 mm: 4 + ceil(650 / 500) = 6
    AddString(strings, {600});       // 600 mm: 2
    AddString(strings, {900});       // 900 mm: 2 + ceil(150 / 500) = 3
    struct TCase {
        double Diameter;
        int Spacers;
    };
    for (const TCase c : {TCase{10, 11}, TCase{12, 11}, TCase{16, 11}, TCase{20, 4}, TCase{25, 4},
                          TCase{30, 4}, TCase{18, 0}, TCase{8, 0}, TCase{32, 0}}) {
        SCOPED_TRACE(c.Diameter);
        EXPECT_EQ(strings.AbstandhalterCount(c.Diameter), c.Spacers);
    }
}

TEST_F(ReportEUListsTest, SpacerRowsStayWithQuantityZero) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    a->FAnzahl = 2;
    SetRails(*a, {{2, "T1"}});
    WithSpacers(*a);
    TCustomResultEU* result = a->FResultList->CurrentResult();
    AddString(*result->FSchienenstrangList, {1400});
    TPZWPosition* b = AddCalculatedPosition(fProject, "B1");
    SetRails(*b, {{2, "T1"}});
    WithSpacers(*b);
    b->FResultList->CurrentResult()->FAnkerdurchmesser.SetValueAndUnit(18, lu_mm, true);
    AddString(*b->FResultList->CurrentResult()->FSchienenstrangList, {1400});
    const std::string spacer = TReportEU::SpacerDesignation(*a);
    const std::string text = Run(rtStueckliste);
    const std::vector<std::string> single = Records(text, "SubReport_TabelleStuecklisteEinzeln");
    ASSERT_EQ(single.size(), 4u) << text;
    // One string of one 1400 mm rail: 2 + ceil(650 / 500) = 4 per piece.
    EXPECT_EQ(single[1], "\"Group0\" | \"\" | \"2\" | \"8\" | \"" + spacer + "\"");
    EXPECT_EQ(single[3], "\"Group1\" | \"\" | \"1\" | \"0\" | \"" + spacer + "\"");
    const std::vector<std::string> totals = Records(text, "SubReport_TabelleStuecklisteMenge");
    ASSERT_EQ(totals.size(), 2u) << text;
    EXPECT_EQ(totals[1], "\"Group\" | \"8\" | \"" + spacer + "\"");
}

TEST_F(ReportEUListsTest, UsPositionsAreLeftOutOfTheEuropeanLists) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    SetRails(*a, {{2, "T1"}});
    TPZWPosition* us = fProject.FPositions->NewPosition(bvACI318_11_US);
    us->FNumber = "U1";
    TResultUS* result = us->FResultListUS->AddResult();
    result->FResultKind = rkPZWErforderlich;
    us->FResultListUS->SetCurrentResult(result);
    fProject.SetCurrentPosition(a);
    for (TReportType type : {rtStueckliste, rtDatenzusammenstellung, rtAuschreibung}) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string text = Run(type);
        EXPECT_EQ(text.find("U1"), std::string::npos) << text;
        EXPECT_NE(text.find("A1"), std::string::npos);
    }
}

// ---- order list ----

TEST_F(ReportEUListsTest, OrderListProjectDataAndTables) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    SetRails(*a, {{2, "T1"}});
    fProject.FBauvorhaben = "Depot";
    TBestelldaten& order = *fProject.FBestelldaten;
    order.FListeNummer = "L-7";
    order.FLieferadresse = "Yard 3\r\nGate B";
    order.FBestelldatumEnabled = false;
    order.FLieferdatumEnabled = true;
    order.FLiefertermin.Value = 46008;  // 2025-12-17
    const std::string text = Run(rtBestellliste);
    EXPECT_NE(text.find("static BestelllisteProjektdaten_F11 = \"Depot\""), std::string::npos) << text;
    EXPECT_NE(text.find("static BestelllisteProjektdaten_F21 = \"L-7\""), std::string::npos);
    EXPECT_NE(text.find("static BestelllisteProjektdaten_F23 = \"   \""), std::string::npos);
    EXPECT_NE(text.find("static BestelllisteProjektdaten_F25 = \"17.12.2025\""), std::string::npos);
    EXPECT_NE(text.find("static BestelllisteProjektdaten_F26 = " +
                        Quoted(TRTF().UnicodeText("Yard 3\\par Gate B", 20))),
              std::string::npos);
    EXPECT_NE(text.find("static BestelllisteProjektdaten_TH23 = " +
                        Quoted(TRTF().UnicodeText("{\\b " + GetRes(20000129) + ":}", 16))),
              std::string::npos);
    // Both order tables follow, the quantities first.
    const std::size_t quantities = text.find("subreport SubReport_TabelleStuecklisteMenge");
    const std::size_t single = text.find("subreport SubReport_TabelleStuecklisteEinzeln");
    ASSERT_NE(quantities, std::string::npos);
    EXPECT_LT(quantities, single);
}

// ---- tender texts ----

// The tender text numbers its items one after the other (a position without studs makes no item)
// and names the ticked positions without a stud-rail solution in a line after the items.
TEST_F(ReportEUListsTest, TenderItemsAreNumberedWithoutGapsAndFailedPositionsNamed) {
    // The member's name comes through the model's texts, as in the program.
    SetGetResHook(
        [](int aId, const std::string& aFallback) { return GetRes(aId, std::string_view(aFallback)); });
    struct TUnhook {
        ~TUnhook() { SetGetResHook(nullptr); }
    } unhook;
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    SetRails(*a, {{2, "T1"}, {1, "T1"}});
    TPZWPosition* b = AddCalculatedPosition(fProject, "B1");
    b->FResultList->CurrentResult()->FResultKind = rkPZWNichtErforderlich;
    TPZWPosition* c = AddCalculatedPosition(fProject, "C1");
    SetRails(*c, {{4, "T2"}});
    TPZWPosition* d = AddCalculatedPosition(fProject, "D1");
    d->FResultList->CurrentResult()->FResultKind = rkPZWLeistenZuLang;
    TPZWPosition* e = AddCalculatedPosition(fProject, "E1");
    e->FResultList->CurrentResult()->FResultKind = rkPZWNichtMoeglich;
    const std::string text = Run(rtAuschreibung);
    const std::vector<std::string> rows = Records(text, "SubReport_TabelleAusschreibung");
    ASSERT_EQ(rows.size(), 5u + 4u) << text;
    EXPECT_EQ(LinesWith(text,
                        "\"Not in the tender text, without a stud-rail solution or with errors in their "
                        "messages: D1, E1.\"")
                  .size(),
              1u)
        << text;
    EXPECT_EQ(rows[0].substr(0, 16), "\"Group0\" | \"1\" |");
    // Each item names its member: "<member>, slab thickness: <h>".
    EXPECT_EQ(rows[1], "\"Group0\" | \"\" | \"\" | \"Solid slab, slab thickness: 250 mm \\r\\n\"");
    // The same type twice: two rail rows.
    EXPECT_EQ(rows[3], "\"Group0\" | \"\" | \"2\" | \"" + GetRes(400248) + ": T1\"");
    EXPECT_EQ(rows[4], "\"Group0\" | \"\" | \"1\" | \"" + GetRes(400248) + ": T1\"");
    EXPECT_EQ(rows[5].substr(0, 16), "\"Group1\" | \"2\" |");

    const std::string npk = Run(rtAuschreibungNPK);
    const std::vector<std::string> items = Records(npk, "SubReport_TabelleAusschreibung");
    ASSERT_EQ(items.size(), 5u + 4u) << npk;
    EXPECT_EQ(items[0].substr(0, 19), "\"Group1\" | \".002\" |");
    EXPECT_EQ(items[5].substr(0, 19), "\"Group2\" | \".003\" |");
}

// ---- data compilation ----

TEST_F(ReportEUListsTest, DataCompilationCells) {
    TPZWPosition* a = AddCalculatedPosition(fProject, "A1");
    SetRails(*a, {{6, "T1"}, {2, "T2"}, {1, "T1"}});
    a->FStuetze->FTyp = stRund;
    a->FStuetze->FRaender = {};
    TPZWPosition* wall = AddCalculatedPosition(fProject, "W1");
    wall->FStuetze->FTyp = stWandZweiseitig;
    wall->FStuetze->FRaender = TStuetzeRaenderSet{srtUnten};
    auto& wallLoad = dynamic_cast<TLoadEC2&>(*wall->FLoad);
    wallLoad.Fvd_r = 420;
    wallLoad.Fvd_l = 380;
    TPZWPosition* open = AddCalculatedPosition(fProject, "N1");
    open->FResultList->SetCurrentResult(nullptr);
    // A strip footing with 333 kN/m typed, half of it on each side as the loads page keeps it.
    TPZWPosition* strip = AddCalculatedPosition(fProject, "S1");
    strip->FBeton->FBauteilposition = btStreifenFundament;
    strip->FStuetze->FTyp = stWandZweiseitig;
    auto& stripLoad = dynamic_cast<TLoadEC2&>(*strip->FLoad);
    stripLoad.FVd = 333;
    stripLoad.Fvd_r = stripLoad.Fvd_l = 166.5;
    const std::string text = Run(rtDatenzusammenstellung);
    const std::vector<std::string> rows = Records(text, "SubReport_TabelleDatenzusammenstellung");
    ASSERT_EQ(rows.size(), 4u) << text;
    const TRTF rtf;
    const auto cell = [&](const std::string& aText) { return Quoted(rtf.UnicodeText(aText, 16)); };
    // A wall on a slab: the line load of each side; the strip footing: the line load typed.
    EXPECT_NE(rows[1].find(cell("420\\par 380")), std::string::npos) << rows[1];
    EXPECT_NE(rows[3].find(cell("333")), std::string::npos) << rows[3];
    EXPECT_EQ(rows[3].find("166"), std::string::npos) << rows[3];
    // Round column at no edge: blanks on both lines of the edge cell.
    EXPECT_NE(rows[0].find(cell(" \\par  ")), std::string::npos) << rows[0];
    // Rails by type in the order first met, with their counts and short types, right-aligned.
    EXPECT_NE(rows[0].find(cell("\\qr{7 x T1k\\par 2 x T2k}")), std::string::npos) << rows[0];
    // The wall at the bottom edge: the zero on the second line.
    EXPECT_NE(rows[1].find(cell("\\par 0")), std::string::npos) << rows[1];
    EXPECT_NE(rows[2].find(cell("\\qr{" + GetRes(20000152) + "}")), std::string::npos) << rows[2];
    EXPECT_NE(
        text.find("static TabelleDatenzusammenstellung_TH311 = " + Quoted(rtf.UnicodeText("[kN(/m)]", 18))),
        std::string::npos);
}

TEST_F(ReportEUListsTest, ShortDateInTheUsersPattern) {
    TReportEU report(fProject, RecorderFolder(), &fSettings);
    // 1899-12-30 is day 0; 2000-02-29 is day 36585.
    EXPECT_EQ(report.ShortDateText(0), "30.12.1899");
    EXPECT_EQ(report.ShortDateText(36585.75), "29.02.2000");
    report.SetShortDateFormat("M/d/yy");
    EXPECT_EQ(report.ShortDateText(36585), "2/29/00");
}

}  // namespace
}  // namespace pzw
