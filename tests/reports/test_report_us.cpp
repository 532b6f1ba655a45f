// The US and Canadian report generator against the recording print library: which report types
// produce an archive, the series short report, the exponent form of section values, the input,
// proof, stud-rail and notes chapters and the data compilation.
#include <gtest/gtest.h>

#include "design/design_registration.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "platform/language_texts.h"
#include "report_eu_fixture.h"
#include "reports/report_us.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

using namespace pzw::testing;

// A US or Canadian position (inner rectangular column 16 x 16 in) with a current result of the
// kind; studs in one standard string of two rails.
TPZWPosition* AddUSPosition(TProject& aProject, const std::string& aNumber,
                            TBemessungsvorschriftPZW aCode = bvACI318_11_US,
                            TResultKind aKind = rkPZWErforderlich) {
    // The helper sets no current position itself. Tests that run a report choose it with
    // SetCurrentPosition, which lets the series tests start from a position in the middle or at
    // the end of the list.
    TPZWPosition* p = aProject.FPositions->NewPosition(aCode);
    p->FNumber = aNumber;
    p->FStuetze->FTyp = stEckig;
    p->FStuetze->FA.SetValueAndUnit(16, lu_in, true);
    p->FStuetze->FB.SetValueAndUnit(16, lu_in, true);
    // An empty edge set makes the column an interior one. Tests that need slab edges overwrite the
    // set after the call.
    p->FStuetze->FRaender = {};
    TResultUS* result = p->FResultListUS->AddResult();
    // No calculator runs here: the kind and the few values below are set by hand. Figures the
    // helper leaves alone keep their defaults, which is why some expected cells further down read
    // 0.
    result->FResultKind = aKind;
    // The number of strings is stored apart from the list of strings. The list below holds a
    // single pattern string, yet the report prints 8 strings, so a change to this number alone
    // changes the expected "8" and "8 x".
    result->FAnzahlStraenge = 8;
    result->FAnkerdurchmesser.SetValueAndUnit(0.5, lu_in, true);
    TSchienenstrang* string = result->FSchienenstrangList->NewStrang(leaAngular);
    string->FStandardschiene = true;
    // Two rails of length 10 with three studs each give the totals the chapter tests expect for
    // one string: 2 x 3 = 6 studs and an overall length of 2 x 10 = 20 in.
    for (int r = 0; r < 2; ++r) {
        TAnkerschiene* rail = string->SchienenList().NewRail(string);
        rail->FLength = 10;
        for (int a = 0; a < 3; ++a) rail->AnkerList().Add(std::make_unique<TAnker>());
    }
    p->FResultListUS->SetCurrentResult(result);
    return p;
}

// The project, the recording host and the settings come from the base fixture. GoogleTest builds a
// new fixture object for each test, so the host's counters start afresh per test but add up over
// several runs inside one test.
class ReportUSTest : public ReportTestBase {
  protected:
    // The date is passed in as fixed text, so the header line checked in the short report test
    // does not depend on the day of the run.
    std::string Run(TReportType aType) { return RunReport<TReportUS>(aType, "December 17, 2026"); }
};

// ---- the run ----

TEST_F(ReportUSTest, OnlyFourReportTypesProduceAnArchive) {
    fProject.SetCurrentPosition(AddUSPosition(fProject, "A"));
    struct TCase {
        TReportType Type;
        bool Archive;
    };
    // Four types are expected to give an archive and seven to give an empty stream. The eleven
    // runs share one host, which explains the count of 11 checked after the loop: a type without
    // an archive must still enable the window.
    for (const TCase c :
         {TCase{rtKurz, true}, TCase{rtSerienkurzausdruck, true}, TCase{rtDatenzusammenstellung, true},
          TCase{rtAnordnungsschema, true}, TCase{rtLang, false}, TCase{rtSerienlangausdruck, false},
          TCase{rtAuschreibung, false}, TCase{rtStueckliste, false}, TCase{rtBestellliste, false},
          TCase{rtAuschreibungNPK, false}, TCase{rtUebersichtStahlpilze, false}}) {
        SCOPED_TRACE(static_cast<int>(c.Type));
        const std::string text = Run(c.Type);
        EXPECT_EQ(!text.empty(), c.Archive) << text;
        if (c.Archive) {
            EXPECT_NE(text.find("GetReport"), std::string::npos);
        }
    }
    // Every run enables the main window again; one position needs no picker.
    EXPECT_EQ(fHost.Enabled, 11);
    EXPECT_EQ(fHost.Picks, 0);
}

// The uncalculated position X stands between two calculated ones and is also the current one. The
// series therefore has to step over it without losing the numbering or the names of B, and has to
// make it current again at the end.
TEST_F(ReportUSTest, SeriesOfThreeWithOneUncalculated) {
    AddUSPosition(fProject, "A");
    TPZWPosition* open = AddUSPosition(fProject, "X", bvACI318_11_US, rkNichtBerechnet);
    TPZWPosition* b = AddUSPosition(fProject, "B");
    fProject.SetCurrentPosition(open);
    const std::string text = Run(rtSerienkurzausdruck);
    // The picker is shown once for the whole series, not once for each position.
    EXPECT_EQ(fHost.Captions, std::vector<int>{20000320});
    EXPECT_EQ(fHost.Max, 4);  // three ticked + 1
    // The progress maximum counts X because it was ticked, but only A and B yield a body, hence 2
    // here against a maximum of 4.
    EXPECT_EQ(CountOf(text, "AssignStaticValues at"), 2) << text;
    EXPECT_EQ(CountOf(text, "CreatePipelines at"), 2);
    // Each body ends its text with a page break before its pictures; one more opens the second
    // body, and the one after the last body is never handed over.
    EXPECT_EQ(CountOf(text, "subreport SubReport_PageBreak"), 2 + 1);
    // The names of the printed positions travel in one option, joined by "^". X must be absent
    // from it, so the exact string with A directly followed by B is compared.
    const std::string names = "option 14 = \"" + GetRes(400122) + ": A^" + GetRes(400122) + ": B\"";
    EXPECT_NE(text.find(names), std::string::npos) << text;
    // Series master data carry no position; each body starts numbering at 1 under its name.
    EXPECT_EQ(CountOf(text, "component Header_Position"), 0);
    // The same heading number "1." appearing twice shows that numbering restarts for each body; a
    // running count would give the second body another number.
    EXPECT_EQ(CountOf(text, "static H1_Title = \"1. " + GetRes(400217) + "\""), 2);
    EXPECT_EQ(CountOf(text, "static H2_Title = \"" + GetRes(400122) + ": B\""), 1);
    EXPECT_EQ(fProject.GetCurrentPosition(), open);
    (void)b;
}

// Cancelled between its positions or after the last, a series prints nothing and the current
// position is current again; not cancelled, the offer is withdrawn before the layout.
TEST_F(ReportUSTest, ACancelledSeriesPrintsNothing) {
    AddUSPosition(fProject, "A");
    TPZWPosition* b = AddUSPosition(fProject, "B");
    fProject.SetCurrentPosition(b);
    struct TCase {
        int CancelAfter;
        int Bodies;
        bool Printed;
    };
    // The cases cancel before the first body (0), between the two (1) and after the last (2); -1
    // lets the series run through. The case with 2 matters because both bodies are already built
    // and still nothing may be printed.
    for (const TCase c : {TCase{0, 0, false}, TCase{1, 1, false}, TCase{2, 2, false}, TCase{-1, 2, true}}) {
        SCOPED_TRACE(c.CancelAfter);
        // A new host per case clears the counters and the cancel state of the previous case.
        // Without it the check for exactly one enabling of the window would fail from the second
        // case on.
        fHost = TRecordingHost();
        fHost.CancelAfter = c.CancelAfter;
        const std::string text = Run(rtSerienkurzausdruck);
        EXPECT_EQ(text.find("GetReport") != std::string::npos, c.Printed) << text;
        // After a cancelled run the offer to cancel is still standing; only a run that reaches the
        // layout withdraws it.
        EXPECT_EQ(fHost.Cancellable, !c.Printed);
        // The progress stops at the number of bodies built when the run is cancelled, for example
        // 1 for a cancel after one body, and goes to 100 when the series is printed.
        EXPECT_EQ(fHost.Position, c.Printed ? 100 : c.Bodies);
        EXPECT_EQ(fProject.GetCurrentPosition(), b);
        EXPECT_EQ(fHost.Enabled, 1);
    }
}

// Two runs share one host: the first is cancelled in the picker and must give an empty stream, the
// second confirms the picker with C unticked.
TEST_F(ReportUSTest, PickerCancelBuildsNothingAndListsTakeOnlyCalculatedTicks) {
    TPZWPosition* a = AddUSPosition(fProject, "A");
    TPZWPosition* open = AddUSPosition(fProject, "X", bvACI318_11_US, rkNichtBerechnet);
    TPZWPosition* c = AddUSPosition(fProject, "C");
    fProject.SetCurrentPosition(a);
    fHost.Cancel = true;
    EXPECT_TRUE(Run(rtDatenzusammenstellung).empty());
    fHost.Cancel = false;
    fHost.Untick.insert(c);
    Run(rtAnordnungsschema);
    // Both runs asked, each under the caption of its report type; the cancelled run is recorded
    // too.
    EXPECT_EQ(fHost.Captions, (std::vector<int>{20000107, 20000226}));
    // Only A stays selected: X drops out because it has no calculated result, C because it was
    // unticked in the picker.
    EXPECT_TRUE(a->FIsSelected);
    EXPECT_FALSE(open->FIsSelected);
    EXPECT_FALSE(c->FIsSelected);
}

// ---- exponent notation ----

TEST_F(ReportUSTest, PowerOfTenWithFourSignificantDigits) {
    const TReportUS report(fProject, RecorderFolder());
    const TRTF rtf;
    const std::string dot = "\xCE\x87";
    struct TCase {
        double Value;
        const char* Expected;  // before the fragment is made
    };
    // The literals are split after \x87 because a C++ hex escape takes in all hex digits that
    // follow; joined to "10" it would read as \x8710. The values cover rounding (1.2345678 to
    // 1.235), padding with zeros (3.1 to 3.100), a negative exponent, a negative number and a
    // two-digit exponent.
    for (const TCase c : {TCase{12345.678,
                                "1.235\xCE\x87"
                                "10{\\super\\up3 4}"},
                          TCase{0.000031,
                                "3.100\xCE\x87"
                                "10{\\super\\up3 -5}"},
                          TCase{-2500000,
                                "-2.500\xCE\x87"
                                "10{\\super\\up3 6}"},
                          TCase{4.3e9,
                                "4.300\xCE\x87"
                                "10{\\super\\up3 9}"},
                          TCase{1.2346e12,
                                "1.235\xCE\x87"
                                "10{\\super\\up3 12}"}}) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(report.PowerOfTenText(c.Value), rtf.UnicodeText(c.Expected, 20));
    }
    // The dot reaches the fragment as its code point.
    EXPECT_NE(report.PowerOfTenText(12345.678).find("1.235\\uc1\\u903?10{\\super\\up3 4}"),
              std::string::npos);
    // The separator is read from the shared format settings at each call, so the report object
    // built before the change already writes the comma.
    FormatSettings().DecimalSeparator = ",";
    EXPECT_EQ(report.PowerOfTenText(12345.678), rtf.UnicodeText("1,235\xCE\x87"
                                                                "10{\\super\\up3 4}",
                                                                20));
}

TEST_F(ReportUSTest, SectionValuesInTheirUnits) {
    const TReportUS report(fProject, RecorderFolder());
    const TRTF rtf;
    // Magnitudes up to 0.1 mm⁴ count as zero and come back as a bare "0" with no RTF fragment
    // around it, whatever their sign.
    for (double tiny : {0.0, 0.1, -0.1, 0.05}) {
        SCOPED_TRACE(tiny);
        EXPECT_EQ(report.InertiaAsPowerOfTen(TAreaMomentOfInertiaValue(tiny, amu_mm4)), "0");
    }
    EXPECT_EQ(report.InertiaAsPowerOfTen(TAreaMomentOfInertiaValue(-1.234e8, amu_mm4)),
              rtf.UnicodeText("-1.234\xCE\x87"
                              "10{\\super\\up3 8}",
                              20));
    EXPECT_EQ(report.AreaAsPowerOfTen(TSurfaceValue(750000, su_mm2)), rtf.UnicodeText("7.500\xCE\x87"
                                                                                      "10{\\super\\up3 5}",
                                                                                      20));
    EXPECT_EQ(TReportUS::InertiaUnitSuffix(), "mm\xE2\x81\xB4");
    // The unit switch is global, not a property of the report: the same report object now converts
    // to inches, and the static suffix changes with it.
    SwitchUnitSystem(true);
    // 1000 in² = 645160 mm²: a plain number with the unit's decimals.
    EXPECT_EQ(report.AreaAsPowerOfTen(TSurfaceValue(645160, su_mm2)), "1000");
    EXPECT_EQ(report.InertiaAsPowerOfTen(TAreaMomentOfInertiaValue(0.1, amu_mm4)), "0");
    EXPECT_EQ(TReportUS::InertiaUnitSuffix(), "in\xE2\x81\xB4");
}

// ---- short report ----

TEST_F(ReportUSTest, ColumnProofHeadingsAndSectionRows) {
    TPZWPosition* p = AddUSPosition(fProject, "A");
    fProject.SetCurrentPosition(p);  // US units
    TResultUS* result = p->FResultListUS->CurrentResult();
    // These values are chosen so that the number of decimals shows in the output: 73.125 becomes
    // 73.1 with one decimal, 1.23456 becomes 1.235 with three, 12.345 becomes 12.3 and the factor
    // 0.4 is padded to 0.4000.
    result->FInnerCriticalSection->Fb_0.SetValueAndUnit(73.125, lu_in, true);
    result->FInnerCriticalSection->Fe_x_NaturalAxis.SetValueAndUnit(1.23456, lu_in, true);
    result->FInnerCriticalSection->FTheta_PrincipalAxis = 12.345;
    result->FInnerCriticalSection->FGamma_v1_PrincipalAxis = 0.4;
    const std::string text = Run(rtKurz);
    const std::vector<std::string> h1 = LinesWith(text, "static H1_Title");
    ASSERT_GE(h1.size(), 2u) << text;
    EXPECT_NE(h1[1].find("\"2. " + GetRes(20000420) + " (" + GetRes(20000399) + ")\""), std::string::npos);
    std::vector<std::string> numbers;
    for (const std::string& line : LinesWith(text, "static H2_Title")) {
        const std::size_t quote = line.find('"');
        // Cuts the chapter number out of the title: it takes what lies between the opening quote
        // and the next blank. With the quote at index 18 and the blank at 22, the length is 22 -
        // 18 - 1 = 3, which gives "2.1".
        numbers.push_back(line.substr(quote + 1, line.find(' ', quote) - quote - 1));
    }
    // Chapters 2.1 and 2.2 have the same four subchapters, one set for each critical section. The
    // list is compared whole, so a missing, extra or reordered heading fails.
    EXPECT_EQ(numbers, (std::vector<std::string>{"2.1", "2.1.1", "2.1.2", "2.1.3", "2.1.4", "2.2", "2.2.1",
                                                 "2.2.2", "2.2.3", "2.2.4"}));
    const std::vector<std::string> rows = Records(text, "SubReport_Eingaben");
    // Finds a row by its first cell. The closing quote belongs to the prefix, so a label that
    // merely begins with the wanted text does not match. A missing row gives an empty string, in
    // which the searches below find nothing and fail with a normal message.
    const auto row = [&](int aLabel) {
        for (const std::string& r : rows)
            if (r.rfind("\"" + GetRes(aLabel) + "\"", 0) == 0) return r;
        return std::string();
    };
    // b0 with one decimal in inches; the lengths after it with three again (shortest form).
    EXPECT_NE(row(20000409).find("| \"=\" | \"73.1\" | \"in\""), std::string::npos) << row(20000409);
    EXPECT_NE(row(20000405).find("| \"1.235\" | \"in\" | \"/\" | \"0\" | \"in\""), std::string::npos)
        << row(20000405);
    // The number of decimals is a setting of the length type, not of the report. The single
    // decimal used for b0 must therefore be undone by the end of the run, or lengths printed later
    // would lose digits.
    EXPECT_EQ(TLengthValue::GetDecimalPlaces(lu_in), 3);
    EXPECT_NE(row(20000411).find("\"\xCE\xB8\" | \"=\" | \"12.3\" | \"\xC2\xB0\""), std::string::npos);
    EXPECT_NE(row(20000412).find("| \"0.4000\" | \"\" | \"/\" | \"0.0000\" | \"\""), std::string::npos);
    // A zero product of inertia is a plain 0.
    EXPECT_NE(row(20000422).find("| \"=\" | \"0\" | \"in\xE2\x81\xB4\""), std::string::npos) << row(20000422);
    EXPECT_NE(row(20000415).find("\"="), std::string::npos);  // the rows with studs
    // The stud-rail chapter.
    EXPECT_NE(row(20000386).find("| \"\" | \"=\" | \"8\""), std::string::npos) << row(20000386);
    EXPECT_NE(row(20000387).find("| \"=\" | \"6\""), std::string::npos);
    EXPECT_NE(row(20000432).find("\"OAL\" | \"=\" | \"20\" | \"in\""), std::string::npos) << row(20000432);
    // Header of a short report: position and the date written out.
    EXPECT_NE(text.find("component Header_Position = \"" + GetRes(400122) + ": A\""), std::string::npos);
    EXPECT_NE(text.find("component Header_Datum = \"" + GetRes(400220) + ": December 17, 2026\""),
              std::string::npos);
}

// A wall with studs prints its maximum strength with a symbol of its own, phi v_n,max (ACI), not
// that of the strength with studs: one-sided phi v_n and phi v_n,max; two-sided ",l" / ",r" and
// ",max,l" / ",max,r".
TEST_F(ReportUSTest, WallMaximumStrengthHasItsOwnSymbol) {
    for (const TStuetzentyp typ : {stWandEinseitig, stWandZweiseitig}) {
        SCOPED_TRACE(typ);
        TProject project;
        TPZWPosition* p = AddUSPosition(project, "W", bvACI318_11_SI);
        p->FStuetze->FTyp = typ;
        project.SetCurrentPosition(p);
        // The report is built directly because Run works on the fixture's project, while each wall
        // type here needs a project of its own.
        TReportUS report(project, RecorderFolder(), &fSettings);
        report.SetToday("December 17, 2026");
        report.BuildReport(rtKurz);
        const std::string text(report.Stream().begin(), report.Stream().end());
        const std::vector<std::string> studs = LinesWith(text, "\"" + GetRes(20000415) + "\"");
        const std::vector<std::string> limit = LinesWith(text, "\"" + GetRes(20000416) + "\"");
        ASSERT_EQ(limit.size(), 1u) << text;
        ASSERT_EQ(studs.size(), 1u) << text;
        if (typ == stWandEinseitig) {
            // The closing brace ends the subscript right after "n", so this pattern cannot match
            // "n,max}" and proves that the two rows differ. In the two-sided case "n,l" does the
            // same, since it does not occur within "n,max,l".
            EXPECT_NE(studs[0].find("dn5 n}"), std::string::npos) << studs[0];
            EXPECT_NE(limit[0].find("dn5 n,max}"), std::string::npos) << limit[0];
        } else {
            EXPECT_NE(studs[0].find("n,l"), std::string::npos) << studs[0];
            EXPECT_NE(limit[0].find("n,max,l"), std::string::npos) << limit[0];
            EXPECT_NE(limit[0].find("n,max,r"), std::string::npos) << limit[0];
        }
    }
}

// The helper still attaches eight strings and their rails, so the report has to decide by the
// result kind and not by whether rails exist.
TEST_F(ReportUSTest, NoStudsNeededShowsTheTextInsteadOfTheOuterSection) {
    TPZWPosition* p = AddUSPosition(fProject, "A", bvCSAA23_3_04_SI, rkPZWNichtErforderlich);
    fProject.SetCurrentPosition(p);
    const std::string text = Run(rtKurz);
    // The bracket after the chapter title depends on the code: this CSA position has text 20000400
    // where the ACI column above has 20000399.
    EXPECT_NE(text.find(GetRes(20000420) + " (" + GetRes(20000400) + ")"), std::string::npos);
    EXPECT_EQ(CountOf(text, GetRes(20000402)), 0);
    EXPECT_NE(text.find("record 0: \"" + GetRes(400380) + "\""), std::string::npos);
    EXPECT_EQ(CountOf(text, GetRes(20000415)), 0);
}

TEST_F(ReportUSTest, BarSizesByTheUnitsOfTheCode) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double BarMm;
        const char* Size;
    };
    // The size system follows the units and not the country: 15.875 mm is 5/8 in and so bar #5
    // even under the CSA code, while 16 mm prints as 15M even under ACI in SI units.
    for (const TCase c : {TCase{bvACI318_11_US, 15.875, "#5"}, TCase{bvCSAA23_3_04_US, 15.875, "#5"},
                          TCase{bvACI318_11_SI, 16.0, "15M"}, TCase{bvCSAA23_3_04_SI, 16.0, "15M"}}) {
        SCOPED_TRACE(c.Size);
        TProject project;
        TPZWPosition* p = AddUSPosition(project, "A", c.Code);
        // The cast to a reference throws std::bad_cast if a US or Canadian position ever gets
        // another kind of reinforcement, so the test fails here instead of writing to the wrong
        // object.
        auto& bars = dynamic_cast<TBewehrungUS&>(*p->FBewehrung);
        bars.FStabbewehrung = true;
        bars.FStabbewehrung1_dx.SetValueAndUnit(c.BarMm, lu_mm, true);
        bars.FStabbewehrung1_dy.SetValueAndUnit(c.BarMm, lu_mm, true);
        project.SetCurrentPosition(p);
        TReportUS report(project, RecorderFolder());
        report.BuildReport(rtKurz);
        const std::string text(report.Stream().begin(), report.Stream().end());
        const std::vector<std::string> rows = LinesWith(text, GetRes(20000372));
        ASSERT_EQ(rows.size(), 1u) << text;
        EXPECT_NE(rows[0].find(std::string("| \"=\" | \"") + c.Size + "\" | \"\" | \"/\" | \"" + c.Size +
                               "\" | \"\""),
                  std::string::npos)
            << rows[0];
    }
}

TEST_F(ReportUSTest, TwoSidedWallChapters) {
    TPZWPosition* p = AddUSPosition(fProject, "W");
    p->FStuetze->FTyp = stWandZweiseitig;
    p->FStuetze->FRaender = TStuetzeRaenderSet{srtOben, srtUnten};
    fProject.SetCurrentPosition(p);
    const std::string text = Run(rtKurz);
    // Both edges in one row, the proof with " / " between the sides, one block per wall side that
    // has studs; the fixture's only string lies at 0 degrees, on the right: the left side needs
    // none and lists no rails.
    EXPECT_NE(text.find("| \"" + GetRes(400120) + " + " + GetRes(400121) + "\""), std::string::npos) << text;
    const std::vector<std::string> pairs = LinesWith(text, "| \" / \" |");
    EXPECT_EQ(pairs.size(), 2u);
    EXPECT_EQ(CountOf(text, GetRes(20000425)), 0);
    EXPECT_EQ(CountOf(text, GetRes(20000426)), 1);
    EXPECT_EQ(CountOf(text, GetRes(20000387)), 1);
    // The order counts: the rail row must follow the heading of the right side, otherwise the
    // rails would seem to belong to no side or to the wrong one.
    EXPECT_LT(text.find(GetRes(20000426)), text.find(GetRes(20000387)));
    EXPECT_EQ(CountOf(text, GetRes(20000386)), 1);
}

// ---- data compilation ----

TEST_F(ReportUSTest, DataCompilationRecords) {
    TPZWPosition* a = AddUSPosition(fProject, "A", bvACI318_11_SI);
    a->FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    a->FStuetze->FRandA.SetValueAndUnit(100, lu_mm, true);
    TPZWPosition* failing = AddUSPosition(fProject, "F", bvACI318_11_SI);
    // The position has a calculated result with studs, but an error in its plausibility list alone
    // keeps it out of the table.
    failing->FPlausibilityList->AddPlausibility(1, ptError, pmtResult, "error");
    TPZWPosition* none = AddUSPosition(fProject, "N", bvACI318_11_SI, rkPZWNichtErforderlich);
    TPZWPosition* eu = AddCalculatedPosition(fProject, "E");
    fProject.SetCurrentPosition(a);
    const std::string text = Run(rtDatenzusammenstellung);
    const std::vector<std::string> rows = Records(text, "SubReport_DatenzusammenstellungUS");
    // Four positions give two rows: A and N are listed, F is dropped for its error and E because
    // it belongs to the European report. N stays in although it needs no studs, and its row says
    // so in words.
    ASSERT_EQ(rows.size(), 2u) << text;
    const TRTF rtf;
    const auto cell = [&](const std::string& aText) { return Quoted(rtf.UnicodeText(aText, 16)); };
    EXPECT_EQ(rows[0].rfind("\"" + GetRes(400122) + ": A\" | " + cell("1"), 0), 0u) << rows[0];
    // The cell has two lines, one for each direction. Only the left edge is set, so 100 stands on
    // the first line and the second holds a blank.
    EXPECT_NE(rows[0].find(cell("100\\par  ")), std::string::npos) << rows[0];
    EXPECT_NE(rows[0].find(cell("-")), std::string::npos);
    // Eight strings of six studs, the anchor name empty without a catalogue.
    EXPECT_NE(rows[0].find(cell("8 x " + GetRes(20000433) + " 6 x ")), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find(cell(GetRes(20000436))), std::string::npos) << rows[1];
    EXPECT_NE(text.find("static DatenzusammenstellungUS_TH310 = " + Quoted(rtf.UnicodeText("[kN(/m)]", 18))),
              std::string::npos);
    (void)none;
    (void)eu;
}

TEST_F(ReportUSTest, WallEdgeCells) {
    TPZWPosition* wall = AddUSPosition(fProject, "W");
    wall->FStuetze->FTyp = stWandEinseitig;
    const TReportUS report(fProject, RecorderFolder());
    const TRTF rtf;
    struct TCase {
        TStuetzeRaenderSet Edges;
        const char* Text;
    };
    // The upper line belongs to the top edge and the lower one to the bottom edge. With the bottom
    // edge alone the paragraph break stays, so that its 0 remains on the second line. A left edge
    // has no meaning for this wall and gives an empty text.
    for (const TCase& c : {TCase{{srtOben, srtUnten}, "0\\par 0"}, TCase{{srtOben}, "0"},
                           TCase{{srtUnten}, "\\par 0"}, TCase{{}, ""}, TCase{{srtLinks}, ""}}) {
        SCOPED_TRACE(c.Text);
        // The edges are read from the position at each call, so one report object serves all the
        // cases.
        wall->FStuetze->FRaender = c.Edges;
        EXPECT_EQ(report.WallEdgeText(*wall), rtf.UnicodeText(c.Text, 16));
    }
}

}  // namespace
}  // namespace pzw
