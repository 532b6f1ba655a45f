// The proof chapters of the European report against the recording print library, read back as the
// reader sees them: shear proofs of walls, strip footings and the shear-force zones of long columns
// under the approval, the steel shear head, the joint shear of element slabs and the integrity
// reinforcement. Results are set by hand, so that every printed number is a worked value.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <regex>

#include "design/design_registration.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/stahlpilz_result.h"
#include "platform/language_texts.h"
#include "report_eu_fixture.h"
#include "reports/report_eu_text.h"
#include "reports/report_format.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using namespace pzw::testing;

// UTF-8 escapes of the signs as they read back in the outline: the fraction slash, the raised dot
// of a product and the less-or-equal sign. The blanks are part of the constants, so an expectation
// joins them directly to its symbols, and kLe already carries the limit 1 of a check that holds.
const std::string kOver = " \xE2\x81\x84 ";
const std::string kDot = " \xCE\x87 ";
const std::string kLe = " \xE2\x89\xA4 1";

// Fixture that turns a project set up by hand into the plain text of its report. A test fills
// fProject, calls Run for the long or short form, cuts out one chapter with Section and searches
// it for rows. gtest builds a new fixture object per test, so fProject and fSettings start fresh,
// while the unit system, the decimal separator and the language are process-wide and have to be
// set in SetUp.
class ReportChapterTest : public ::testing::Test {
  protected:
    // gtest calls this once before the first test of the suite, so the design classes are
    // registered before a position or result is created.
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        // The expected strings are metric (kN, mm, N/mm2), so the unit system is fixed before a
        // value is set or printed.
        SwitchUnitSystem(false);
        // The separator is saved before it is overwritten; TearDown puts it back, so that tests
        // run later in the same process see the former value.
        fSeparator = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = ".";
        // Several expectations hold literal English sentences, for example "Splitting
        // reinforcement below the head", so the English texts must be loaded whatever language an
        // earlier test left behind.
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
    }
    void TearDown() override {
        FormatSettings().DecimalSeparator = fSeparator;
        SwitchUnitSystem(false);
    }

    // The outline of the report of the current position.
    std::string Run(TReportType aType) {
        // A new report object per call reads the project as it is now. A test can therefore change
        // a value and call Run again to compare two states or two report types.
        TReportEU report(fProject, RecorderFolder(), &fSettings);
        // A fixed day keeps the output the same on whatever day the test runs.
        report.SetToday("17.12.2026");
        report.BuildReport(aType);
        // The stream is copied byte for byte into a string. PlainOutline then reduces the recorded
        // transcript to the heading, table and text lines that the expectations are written
        // against.
        const std::string raw(report.Stream().begin(), report.Stream().end());
        return PlainOutline(raw);
    }

    // The lines from the heading line of aLevel ("H1", "H2") that ends with aHeading up to
    // (without) the first line after it that starts with aEnd; empty without that heading.
    static std::string Section(const std::string& aOutline, const std::string& aLevel,
                               const std::string& aHeading, const std::string& aEnd) {
        // Walks the outline line by line and takes the first heading that matches. Comparing the
        // end of the line leaves the chapter number open, so a test need not know where in the
        // report its chapter stands.
        std::size_t start = 0;
        while (start < aOutline.size()) {
            std::size_t end = aOutline.find('\n', start);
            if (end == std::string::npos) end = aOutline.size();
            const std::string line = aOutline.substr(start, end - start);
            // rfind with position 0 tests for a prefix. The length check has to come before the
            // compare, because the unsigned difference of the two sizes would wrap around for a
            // line shorter than the heading.
            if (line.rfind(aLevel + " ", 0) == 0 && line.size() >= aHeading.size() &&
                line.compare(line.size() - aHeading.size(), aHeading.size(), aHeading) == 0) {
                // The search starts at the line break that closes the heading, so a line directly
                // below the heading can already end the section.
                const std::size_t stop = aOutline.find("\n" + aEnd, end);
                // The extra 1 keeps the line break before the end line, so the last row of a
                // section still ends in a newline and expectations may include it. Without an end
                // line the section runs to the end of the outline.
                return aOutline.substr(start,
                                       stop == std::string::npos ? std::string::npos : stop + 1 - start);
            }
            start = end + 1;
        }
        // An empty string stands for a heading that was not found.
        return {};
    }
    // The outline from the proof chapter on (the input chapter repeats some headings).
    static std::string ProofPart(const std::string& aOutline) {
        // The leading newline ties the match to the start of a line, and at + 1 drops it again.
        // The chapter is recognised by its number 2, so the number has to change here if the order
        // of the chapters changes.
        const std::size_t at = aOutline.find("\nH1 2. ");
        return at == std::string::npos ? std::string() : aOutline.substr(at + 1);
    }
    // The chapter number of a section that starts with "H1 <n>. ".
    static std::string ChapterNumber(const std::string& aSection) {
        // "H1 " takes three characters, so the number starts at index 3 and runs to the next
        // point: in "H1 2. Title" the point is at index 4, which gives one character, "2".
        return aSection.size() > 3 ? aSection.substr(3, aSection.find('.', 3) - 3) : std::string();
    }

    // The project owns the positions and results that the helpers return by pointer or reference,
    // so those stay usable within a test while the position and its result remain in the project.
    TProject fProject;
    TMemorySettings fSettings;
    std::string fSeparator;
};

// ---- steel shear head ----

// An EC2 position with a steel head whose checks are filled with round numbers.
TResultEC2* AddSteelHeadPosition(TProject& aProject, TBemessungsvorschriftPZW aCode = bvEC2) {
    // The position comes with a current result already in place; the values below overwrite what
    // the tests read from it.
    TPZWPosition* p = AddCalculatedPosition(aProject, "S1", aCode);
    SetMm(p->FStahlpilz->Fx, 600);
    SetMm(p->FStahlpilz->Fy, 500);
    auto* result = p->FResultList->CurrentResult();
    // The two lengths of the head differ (600 and 500 mm), as do its shares 0.5 and 0.4, so a row
    // that mixed up x and y would print another number.
    result->FVd = 800;
    result->Fke = 0.9;
    TCustomStahlpilzResult* head = result->GetStahlPilzResult();
    head->FIsVorhanden = true;
    // srkOK makes the report print the checks. With another kind, such as srkNotPossibleaw in a
    // later test, the chapter is reduced to the reason.
    head->FStahlPilzResultKind = srkOK;
    head->Fax = 0.5;
    head->Fay = 0.4;
    head->FStegdickeX = 6;
    head->FStegdickeY = 6;
    head->Fhp = 140;
    head->FMomentenverlauf->FDeltaM = 120;
    head->FMomentenverlauf->Falpharx = 0.25;
    TNachweisRandtraeger& edge = *head->FNachweisRandtraeger;
    // Chosen so that the rounded text and the verdict part ways: 100.4 / 100 = 1.004 prints as
    // 1.00 and still exceeds 1. The verdict must therefore come from the unrounded ratio.
    edge.FMedx = 100.4;  // etax_M = 1.004
    edge.FMedy = 100;    // etay_M = 1 exactly
    edge.FMpld = 100;
    edge.FVedx = 50;
    edge.FVedy = 40;
    edge.FVpld = 100;
    // In x these give (60 / 120)^2 + (100 / 400)^2 = 0.25 + 0.0625 = 0.3125, the interaction that
    // the short form prints as 0.31. The profile counts 2 and 1 differ so that the two directions
    // can be told apart in the rows.
    TNachweisHaupttraeger& main = *head->FNachweisHaupttraeger;
    main.Fnx = 2;
    main.Fny = 1;
    main.FMedx = 60;
    main.FMpldx = 120;
    main.FMedy = 30;
    main.FMpldy = 60;
    main.FVedx = 100;
    main.FVpldx = 400;
    main.FVedy = 200;
    main.FVpldy = 400;
    // 500 / 400 = 1.25, a check that fails. The areas 3.5 and 4.25 cm2 return in the note on the
    // splitting reinforcement.
    TNachweisTeilflaechenpressung& area = *head->FNachweisTeilflaechenpressung;
    area.FVed = 500;
    area.FFru = 400;
    area.FAsx = 3.5;
    area.FAsy = 4.25;
    // The force 90 is set against the SIA weld resistances 90 and 100 in the SIA test, which gives
    // the ratios 1.00 and 0.90.
    head->FNachweisSchweissnaehte->Ffed = 90;
    head->FNachweisSchweissnaehte->Faw = 5;
    head->FNachweisSchweissnaehte->FDeltaL = 200;
    head->FNachweisSchweissnaehte->Ffue = 360;
    // The pointer cast gives null under SIA, where the weld check is another class, so this block
    // fills Eurocode values only. The SIA test sets the resistances of its own class instead.
    if (auto* ec = dynamic_cast<TNachweisSchweissnaehteEC*>(head->FNachweisSchweissnaehte.get())) {
        ec->FTau = 10;
        ec->Fbw = 0.8;
        // The reference cast throws std::bad_cast if the head does not belong to the Eurocode weld
        // check it was found with, so a mismatch stops the test here. The value leads to 360 /
        // (0.8 x 1.5) = 300 N/mm2.
        dynamic_cast<TStahlpilzResultEC2&>(*head).FGammaM2 = 1.5;
    }
    // Null when the current result is not derived from TResultEC2. The tests below ignore the
    // return value and reach the result through the current position of the project.
    return dynamic_cast<TResultEC2*>(result);
}

TEST_F(ReportChapterTest, SteelHeadLongEurocodeForm) {
    AddSteelHeadPosition(fProject);
    const std::string outline = Run(rtLang);
    // In the long form the steel head chapter is closed by a page break, in the short form by a
    // line that starts with "== M1", so the end marker depends on the report type.
    const std::string chapter = Section(outline, "H1", GetRes(20000142), "== PageBreak");
    // A section that was not found is empty, and a search for text that must be absent would pass
    // on it. The test therefore stops here before it makes such checks.
    ASSERT_FALSE(chapter.empty()) << outline;
    // Prefix of the rows of this table in the outline. The Eurocode form uses the same table as
    // the SIA form, so the SIA name is expected here too.
    const std::string table = "DurchstanznachweisSIA262_2013: ";
    // Edge beams: 1.004 prints 1.00 but fails; exactly 1 holds.
    EXPECT_NE(chapter.find(table + "Med,x" + kOver + "Mpld | = | 1.00 > 1 | " + GetRes(400349) + "\n"),
              std::string::npos)
        << chapter;
    // The counterpart to the row before: 100 / 100 is exactly 1, and the limit itself counts as
    // fulfilled.
    EXPECT_NE(chapter.find(table + "Med,y" + kOver + "Mpld | = | 1.00" + kLe + " | " + GetRes(400135) + "\n"),
              std::string::npos);
    // The head size in the display unit, no k_e in the Eurocode form.
    EXPECT_NE(chapter.find(" | = | 800.00 kN" + kOver + "4" + kDot + "0.50" + kOver + "600 mm\n"),
              std::string::npos);
    // Searches the whole chapter and not just one formula, so a caption or note containing these
    // two letters would fail the check as well.
    EXPECT_EQ(chapter.find("ke"), std::string::npos);
    // Profile counts as plain values with two decimals.
    EXPECT_NE(chapter.find(" | = | 800.00 kN" + kOver + "4" + kDot + "1" + kOver + "2.00\n"),
              std::string::npos);
    EXPECT_NE(chapter.find(kDot + "1.00" + kDot), std::string::npos);
    // Head on the plate: no partial-area compression.
    EXPECT_EQ(chapter.find(GetRes(20000183)), std::string::npos);
    // Welds: sqrt(3 * 10^2) = 17.32; 360 / (0.8 * 1.5) = 300.
    EXPECT_NE(chapter.find(GetRes(20000184) + " (EN 1993-1-8 + NA(D))\n"), std::string::npos);
    // Rows that continue a derivation have an empty symbol column, so the prefix is followed
    // directly by the equals sign.
    EXPECT_NE(chapter.find(table + " | = | 17.32 N/mm2\n"), std::string::npos) << chapter;
    EXPECT_NE(chapter.find(table + " | = | 300.00 N/mm2\n"), std::string::npos);
    EXPECT_NE(chapter.find(" | = | 360.00 N/mm2" + kOver + "(0.80" + kDot + "1.50)\n"), std::string::npos);
    // The closing picture, without the SIA lines.
    EXPECT_NE(outline.find(GetRes(20000185) + "\n== Bild\n== PageBreak"), std::string::npos) << outline;
}

TEST_F(ReportChapterTest, SteelHeadLongSiaFormShowsKe) {
    AddSteelHeadPosition(fProject, bvSIA262_2013);
    // The helper has made its position the current one, so it can be fetched again from the
    // project.
    TPZWPosition& p = *fProject.GetCurrentPosition();
    // This support makes the report add the partial-area compression, whose heading the Eurocode
    // test, which leaves the support as created, expects to be absent.
    p.FStahlpilz->FPilzauflagerung = paBeton;
    auto& head = *p.FResultList->CurrentResult()->GetStahlPilzResult();
    // Cast to a reference on purpose of a hard stop: a weld check of another class throws and the
    // test fails, where a null pointer would have to be tested first.
    auto& welds = dynamic_cast<TNachweisSchweissnaehteSIA&>(*head.FNachweisSchweissnaehte);
    // With the force 90 of the helper the two checks give 90 / 90 = 1.00, just on the limit, and
    // 90 / 100 = 0.90.
    welds.FFRda = 90;
    welds.FFRds = 100;
    const std::string outline = Run(rtLang);
    const std::string chapter = Section(outline, "H1", GetRes(20000142), "== PageBreak");
    const std::string table = "DurchstanznachweisSIA262_2013: ";
    EXPECT_NE(chapter.find(table + "Mpld | = | \xCF\x83Rd" + kDot + "2" + kDot + "Sy" + kDot + "ke\n"),
              std::string::npos)
        << chapter;
    EXPECT_NE(chapter.find(kDot + "0.90\n"), std::string::npos);
    EXPECT_NE(chapter.find(GetRes(20000183) + " (SIA 262:2013)\n"), std::string::npos);
    EXPECT_NE(chapter.find(" | Zif. 4.2.1.10\n"), std::string::npos);
    // The value is the 500 / 400 = 1.25 of the partial area, although the symbol in the row is Vd
    // and the design shear force of the result is 800.
    EXPECT_NE(chapter.find(table + "Vd" + kOver + "FR,u | = | 1.25 > 1 | " + GetRes(400349)),
              std::string::npos);
    // The note's symbols are set with their indices, which read back as plain letters (² as 2).
    EXPECT_NE(chapter.find("Splitting reinforcement below the head: As,x = 3.50 cm2, As,y = 4.25 cm2"),
              std::string::npos);
    EXPECT_NE(chapter.find(GetRes(20000184) + " (SIA 263:2013)\n"), std::string::npos);
    // F_Ed / F_Rd,a = 1 holds, F_Ed / F_Rd,s = 0.9 holds.
    EXPECT_NE(chapter.find("FEd" + kOver + "FRd,a | = | 1.00" + kLe), std::string::npos);
    // Picture, type name, pieces and profile height close the SIA form.
    const std::string tail = Section(outline, "H2", GetRes(20000185), "== M1");
    EXPECT_NE(tail.find("Text: " + GetRes(400111) + ": 1 " + GetRes(400041) + "\n"), std::string::npos)
        << tail;
    EXPECT_NE(tail.find("Text: " + GetRes(20000148) + ": 140 mm\n"), std::string::npos);
}

TEST_F(ReportChapterTest, SteelHeadWithoutASolutionWritesTheReasonOnly) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        const char* Tail;
    };
    // The two codes differ in how the chapter closes: under SIA one more "== M2" line stands
    // before the page break, and that is what Tail adds to the expected text.
    for (const TCase& c : {TCase{bvEC2, ""}, TCase{bvSIA262_2013, "== M2\n"}}) {
        SCOPED_TRACE(c.Code);
        // A project of its own keeps the cases apart. Run works on fProject, so the report is
        // built by hand here.
        TProject project;
        AddSteelHeadPosition(project, c.Code);
        project.GetCurrentPosition()
            ->FResultList->CurrentResult()
            ->GetStahlPilzResult()
            ->FStahlPilzResultKind = srkNotPossibleaw;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::string outline = PlainOutline(std::string(report.Stream().begin(), report.Stream().end()));
        const std::string chapter = Section(outline, "H1", GetRes(20000142), "== PageBreak");
        // Compares the complete chapter, so a check printed in addition to the reason fails the
        // test. The chapter number is taken from the text itself, which leaves the numbering of
        // the report free to change.
        EXPECT_EQ(chapter, "H1 " + ChapterNumber(chapter) + ". " + GetRes(20000142) +
                               "\n== Text\nText: " + GetRes(20000174) +
                               "\nText: " + FormatTextArgs(GetRes(20000298), {1.0}) + "\n" + c.Tail)
            << outline;
    }
}

TEST_F(ReportChapterTest, SteelHeadShortForm) {
    AddSteelHeadPosition(fProject);
    // A precast support brings in the partial-area compression, just as the concrete support does
    // in the SIA test, so the short form gets its third subsection.
    fProject.GetCurrentPosition()->FStahlpilz->FPilzauflagerung = paFertigteil;
    const std::string outline = Run(rtKurz);
    const std::string chapter = Section(outline, "H1", GetRes(20000142), "== M1");
    const std::string table = "DurchstanznachweisSIA262_2013: ";
    // Read from the chapter so that the subsections can be expected as n.1 to n.3 wherever the
    // chapter stands.
    const std::string n = ChapterNumber(chapter);
    EXPECT_NE(chapter.find("H2 " + n + ".1 " + GetRes(20000181) + "\n"), std::string::npos) << chapter;
    EXPECT_NE(chapter.find("H2 " + n + ".2 " + GetRes(20000182) + "\n"), std::string::npos);
    EXPECT_NE(chapter.find("H2 " + n + ".3 " + GetRes(20000183) + "\n"), std::string::npos);
    // The short form puts the values, the ratio and the verdict into a single row. The ratio is
    // again 1.004, printed as 1.00 and judged as failed.
    EXPECT_NE(chapter.find(table + "MEd,x" + kOver + "Mpld | = | 100.40 kNm" + kOver +
                           "100.00 kNm = 1.00 > 1 | " + GetRes(400349)),
              std::string::npos);
    // 0.8 * 100.4 / 100 + 0.33 * 50 / 100 = 0.9682.
    EXPECT_NE(chapter.find(table + "\xCE\xB2x | = | 0.8" + kDot + "MEd,x" + kOver + "Mpld + 0.33" + kDot +
                           "VEd,x" + kOver + "Vpld = 0.97" + kLe),
              std::string::npos);
    // (60/120)^2 + (100/400)^2 = 0.3125.
    EXPECT_NE(chapter.find("Vpld,x)2 = 0.31" + kLe), std::string::npos);
    EXPECT_NE(chapter.find(table + "VEd" + kOver + "FR,u | = | 500.00 kN" + kOver + "400.00 kN = 1.25 > 1"),
              std::string::npos);
    EXPECT_NE(chapter.find(std::string("Text: ") +
                           "Splitting reinforcement below the head: As,x = 3.50 cm2, As,y = 4.25 cm2"),
              std::string::npos);
    // The weld derivation belongs to the long form, so its heading must be absent although the
    // weld values are filled.
    EXPECT_EQ(chapter.find(GetRes(20000184)), std::string::npos);
}

// ---- joint shear of element slabs ----

TElementdeckenResult& AddElementSlabPosition(TProject& aProject, TECMode aMode) {
    // Builds an element slab whose four radii cover different cases: r1 exactly at its limit, r2
    // and r4 without a resistance, r3 with a ratio of 0.5.
    TPZWPosition* p = AddCalculatedPosition(aProject, "E1");
    p->FBeton->FBauteilposition = btElementDecke;
    TElementdecke& slab = *p->FElementdecke;
    // Both kinds of girder are switched on and given different angles, 60 and 45 degrees, so that
    // a row shows which of the two it was printed for.
    slab.FMontagegittertraeger->FEnable = true;
    slab.FSchubgittertraeger->FEnable = true;
    slab.FMontagegittertraeger->FNeigungswinkel = 60;
    slab.FSchubgittertraeger->FNeigungswinkel = 45;
    // 500.25 / 1.15 = 435 without a remainder, so the design strength in the expected row needs no
    // rounding.
    slab.FMontagegittertraeger->FDiagonalstabStreckgrenze = 500.25;  // f_yd = 435
    slab.FECMode = aMode;
    slab.Fz = 160;
    slab.FBezeichnung = "EL 1";
    auto& result = dynamic_cast<TCustomECResult&>(*p->FResultList->CurrentResult());
    result.FVd = 700;
    TElementdeckenResult& e = *result.FElementDeckenResult;
    e.Fmue = 0.6;
    e.Fv = 0.5;
    e.Ffcd = 17;
    e.Fvrdmax = 4.25;
    // 1 / 4 = 0.25 is the ratio that the long form prints as 0.250000 in front of the 435 N/mm2;
    // the other pair gives 1 / 8 = 0.125.
    e.FAsmt = 1;
    e.FAimt = 4;
    e.FAsst = 1;
    e.FAist = 8;
    // 1.0 / 1.0 lies on the limit and holds, so the report goes on to the outer radii. Raising the
    // first value to 1.01 is enough to stop it, which another test does.
    e.Fvedr1 = 1.0;
    e.Fvrdr1 = 1.0;
    e.Fvedr2 = 0.5;
    // No ratio can be formed with a resistance of zero. For r2 the long form then writes just the
    // heading and the short form leaves the row out.
    e.Fvrdr2 = 0;
    e.Fvedr3 = 0.4;
    // 0.4 / 0.8 = 0.50, the row that must still appear after r2 was passed over.
    e.Fvrdr3 = 0.8;
    e.Fvrdr4 = 0;
    e.Fr1 = 300;
    e.Fr3 = 900;
    // The reference points into the result held by the project, so a test can change a single
    // value before it runs the report.
    return e;
}

TEST_F(ReportChapterTest, ElementSlabLongNationalAnnex) {
    AddElementSlabPosition(fProject, ecNAD);
    const std::string outline = Run(rtLang);
    const std::string chapter = Section(outline, "H1", GetRes(400351) + " - EL 1", "== PageBreak");
    ASSERT_FALSE(chapter.empty()) << outline;
    const std::string mu = "\xCE\xBC";
    // 1.2 before every mu of the girders and the rails, symbol and number rows.
    EXPECT_EQ(CountOf(chapter, "1.2" + kDot + mu), 4) << chapter;
    // The same four places in their number rows. Counting symbols and numbers separately shows
    // that the factor is missing in neither.
    EXPECT_EQ(CountOf(chapter, "1.2" + kDot + "0.60"), 4);
    EXPECT_NE(chapter.find("0.250000" + kDot + "435 N/mm2" + kDot + "(1.2" + kDot + "0.60" + kDot +
                           "sin(60.0 \xC2\xB0) + cos(60.0 \xC2\xB0))"),
              std::string::npos)
        << chapter;
    // v_Ed,r1 / v_Rd,r1 = 1.00 holds, so r2 (heading only), r3 follow; r4 has no resistance.
    EXPECT_NE(chapter.find("ErgebnisuebersichtEC:  | = | 1.00" + kLe + " | " + GetRes(400135)),
              std::string::npos);
    // The heading of r2 is followed directly by the closing line, which proves that no table
    // stands between them.
    EXPECT_NE(chapter.find(GetRes(400354) + "\n== M2\n"), std::string::npos);
    EXPECT_NE(
        chapter.find(GetRes(400355) + "\n== ErgebnisuebersichtEC\nErgebnisuebersichtEC: r3 | = | 900 mm\n"),
        std::string::npos);
    // The zero resistance of r4 removes its heading too, unlike r2, whose heading remains.
    EXPECT_EQ(chapter.find(GetRes(400356)), std::string::npos);
    EXPECT_NE(chapter.find("ErgebnisuebersichtEC: r1 | = | 300 mm\n"), std::string::npos);
}

TEST_F(ReportChapterTest, ElementSlabStopsAfterAFailedFirstRadius) {
    TElementdeckenResult& e = AddElementSlabPosition(fProject, ecPure);
    // 1.01 / 1.0 exceeds the limit by just enough to show in two decimals.
    e.Fvedr1 = 1.01;
    // The stop has to work in both forms. They differ in the end marker of the chapter and in the
    // number of rows that name the stress.
    for (TReportType type : {rtLang, rtKurz}) {
        const std::string outline = Run(type);
        const std::string chapter =
            Section(outline, "H1", GetRes(400351) + " - EL 1", type == rtLang ? "== PageBreak" : "== M1");
        EXPECT_NE(chapter.find("1.01 > 1 | " + GetRes(400349)), std::string::npos) << chapter;
        EXPECT_EQ(chapter.find(GetRes(400354)), std::string::npos);
        // The factor 1.2 belongs to the national annex form; with ecPure it must not appear in a
        // product.
        EXPECT_EQ(chapter.find("1.2" + kDot), std::string::npos);
        // For r1 the symbol stands once in the short form and twice in the long one. A higher
        // count would mean that r2 or r3 was printed after the failed check.
        EXPECT_EQ(CountOf(chapter, "vEd,r"), 1 + (type == rtLang ? 1 : 0));
    }
}

TEST_F(ReportChapterTest, ElementSlabShortForm) {
    AddElementSlabPosition(fProject, ecPure);
    const std::string chapter = Section(Run(rtKurz), "H1", GetRes(400351) + " - EL 1", "== M1");
    EXPECT_NE(chapter.find("vEd,r1" + kOver + "vRd,r1 | = | 1.00 N/mm2" + kOver + "1.00 N/mm2 = 1.00" + kLe),
              std::string::npos)
        << chapter;
    // r2 without resistance is left out; r3 follows in the same table.
    EXPECT_EQ(chapter.find("vEd,r2"), std::string::npos);
    // 0.4 / 0.8 from the third radius, found although the second one was skipped.
    EXPECT_NE(chapter.find("0.40 N/mm2" + kOver + "0.80 N/mm2 = 0.50" + kLe), std::string::npos);
    EXPECT_NE(chapter.find("Text: " + FormatTextArgs(GetRes(20000233), {900.0})), std::string::npos);
}

// ---- integrity reinforcement ----

TBewehrungEU& IntegrityBars(TPZWPosition& aPosition) {
    // Switches on the integrity reinforcement. The reinforcement of the position must be of the
    // European class, otherwise the reference cast throws.
    auto& bars = dynamic_cast<TBewehrungEU&>(*aPosition.FBewehrung);
    // This flag decides whether the section is written; the Eurocode test checks that the heading
    // is absent before it is set.
    bars.FSicherungTotaleinsturz = true;
    // Spacing and diameter differ between x and y, so exchanged directions would show up in the
    // printed perimeter.
    bars.FSintx = 150;
    bars.FSinty = 200;
    bars.FDintx = 12;
    bars.FDinty = 14;
    return bars;
}

TEST_F(ReportChapterTest, IntegritySiaLongForm) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "I1", bvSIA262_2013);
    IntegrityBars(*p);
    TCustomResultEU& result = *p->FResultList->CurrentResult();
    // 700 / 1.4 = 500, which the first block must print, while the stored 480 appears further down
    // over the perimeter. The two different numbers tell which block uses which source.
    result.FVd = 700;
    result.FVres = 480;  // not V_d / 1.4: the V_res block computes its own
    // Three decimals make the rounding visible: the SIA form prints 1234.57, the Eurocode form
    // 1235.
    result.FAsmin = 1234.567;
    const std::string outline = Run(rtLang);
    // The section is searched in the proof part, because the first heading that matches wins and
    // the input chapter repeats some of them.
    const std::string chapter = Section(ProofPart(outline), "H2", GetRes(20000463), "== M1");
    ASSERT_FALSE(chapter.empty()) << outline;
    const std::string table = "DurchstanznachweisSIA262_2013: ";
    EXPECT_NE(chapter.find(table + "Vres | = | Vd" + kOver + "1.4\n" + table + " | = | 700.00 kN" + kOver +
                           "1.4\n" + table + " | = | 500.00 kN\n"),
              std::string::npos)
        << chapter;
    // An inner column counts both terms twice.
    EXPECT_NE(chapter.find(table + "uint | = | 2" + kDot + "(sint,x + 0.50" + kDot + "\xCF\x80" + kDot +
                           "dint,x) + 2" + kDot + "(sint,y + 0.50"),
              std::string::npos);
    // The number row of the same formula: 2 x (150 + 18.85) + 2 x (200 + 21.99), about 781.7 mm.
    // Both terms carry the factor 2 because the column has no edge.
    EXPECT_NE(chapter.find("2" + kDot + "(150.00 mm + 0.50" + kDot + "\xCF\x80" + kDot + "12.00 mm) + 2" +
                           kDot + "(200.00 mm + 0.50" + kDot + "\xCF\x80" + kDot + "14.00 mm)"),
              std::string::npos);
    EXPECT_NE(chapter.find(" | Zif. 4.3.6.7.2\n"), std::string::npos);
    // The stored 480 kN is the numerator here, not the 500 kN derived in the block above it.
    EXPECT_NE(chapter.find(table + " | = | 480.00 kN" + kOver + "("), std::string::npos);
    EXPECT_NE(chapter.find(table + " | = | 1234.57 mm2\n"), std::string::npos);
    EXPECT_NE(chapter.find("Text: " + GetRes(20000067)), std::string::npos);
}

// The formula texts are written as symbols: a subscript separates its parts with commas
// (m_Rd,y, d_int,x), never with the dot of a field name; a half is "1 / 2", not "1/2 *"; the
// overhang of a footing is a length a, not an angle with a lambda.
TEST_F(ReportChapterTest, FormulaTextsAreSymbolsNotFieldNames) {
    TPZWPosition* sia = AddCalculatedPosition(fProject, "S1", bvSIA262_2013);
    IntegrityBars(*sia);
    TPZWPosition* single = AddCalculatedPosition(fProject, "F1");
    single->FBeton->FBauteilposition = btEinzelfundament;
    TPZWPosition* strip = AddCalculatedPosition(fProject, "F2");
    strip->FBeton->FBauteilposition = btStreifenFundament;
    // The transcript writes the fragments' backslashes doubled.
    const std::regex fieldDot(R"(\{\\\\sub\\\\dn5 [^}]*\.[A-Za-z][^}]*\})");
    // The pattern matches a lowered index group in which a point is followed by a letter, such as
    // "Rd.y". A comma, or a point before a digit as in a number, does not match.
    for (TPZWPosition* p : {sia, single, strip}) {
        SCOPED_TRACE(p->FNumber);
        // The report prints the current position, so it has to be switched before the report is
        // built.
        fProject.SetCurrentPosition(p);
        for (const TReportType type : {rtKurz, rtLang}) {
            TReportEU report(fProject, RecorderFolder(), &fSettings);
            report.BuildReport(type);
            // The raw transcript is searched, since the plain outline turns index groups into
            // ordinary letters and the pattern would have nothing left to match.
            const std::string raw(report.Stream().begin(), report.Stream().end());
            ASSERT_FALSE(raw.empty());
            std::smatch found;
            EXPECT_FALSE(std::regex_search(raw, found, fieldDot)) << found.str();
            EXPECT_EQ(raw.find("1/2 *"), std::string::npos);
            // The RTF escape for the character with the decimal code 955. A single backslash in
            // the search text is found in a doubled pair as well. The ban holds for these three
            // positions; the derivation for a strip footing under a wall, tested further down,
            // does print a lambda.
            EXPECT_EQ(raw.find("\\u955?"), std::string::npos) << "a lambda in the report";
        }
    }
    fProject.SetCurrentPosition(single);
    // The overhang is an input value, so the whole outline is searched and not just the proof
    // part. A single footing names two overhangs, a strip footing one.
    const std::string singleInput = Run(rtKurz);
    EXPECT_NE(singleInput.find(GetRes(400405) + " | ax / ay | = |"), std::string::npos) << singleInput;
    fProject.SetCurrentPosition(strip);
    const std::string stripInput = Run(rtKurz);
    EXPECT_NE(stripInput.find(GetRes(400405) + " | a | = |"), std::string::npos) << stripInput;
}

TEST_F(ReportChapterTest, IntegrityPerimeterFactorsByColumn) {
    struct TCase {
        TStuetzentyp Typ;
        TStuetzeRaenderSet Raender;
        TGrafikRotation90 Rotation;
        std::string X;
        std::string Y;
    };
    // Stands for a term counted twice; "(s" alone stands for one counted once. The expected text
    // puts the equals sign or the plus directly before X and Y, so a factor 2 in front of "(s"
    // cannot go unnoticed.
    const std::string twice = "2" + kDot + "(s";
    // A left edge takes the factor from the x term and a top edge from the y term; with both edges
    // neither term keeps it. A wall end turned by 90 degrees loses the factor in x, turned by 180
    // degrees in y, and a wall corner loses it in both.
    const TCase cases[] = {
        {stEckig, {}, gr0, twice, twice},       {stEckig, {srtLinks}, gr0, "(s", twice},
        {stEckig, {srtOben}, gr0, twice, "(s"}, {stRund, {srtOben, srtLinks}, gr0, "(s", "(s"},
        {stWandEnde, {}, gr90, "(s", twice},    {stWandEnde, {}, gr180, twice, "(s"},
        {stWandEcke, {}, gr0, "(s", "(s"},
    };
    for (const TCase& c : cases) {
        // Names the column type of a failing case. Several cases share a type, so the printed
        // section below is what tells them apart.
        SCOPED_TRACE(static_cast<int>(c.Typ));
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "I1", bvSIA262_2013);
        IntegrityBars(*p);
        p->FStuetze->FTyp = c.Typ;
        p->FStuetze->FRaender = c.Raender;
        p->FGrafikRotation = c.Rotation;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::string outline = PlainOutline(std::string(report.Stream().begin(), report.Stream().end()));
        const std::string expected = "uint | = | " + c.X + "int,x + 0.50" + kDot + "\xCF\x80" + kDot +
                                     "dint,x) + " + c.Y + "int,y + 0.50";
        EXPECT_NE(outline.find(expected), std::string::npos)
            << Section(ProofPart(outline), "H2", GetRes(20000463), "== M1");
    }
}

TEST_F(ReportChapterTest, IntegrityEurocodeForms) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "I2");
    TCustomResultEU& result = *p->FResultList->CurrentResult();
    result.FVd = 700;
    result.FAsmin = 1234.567;
    // Without the protection nothing is written, not even the heading.
    EXPECT_EQ(ProofPart(Run(rtLang)).find(GetRes(20000463)), std::string::npos);
    // Set after the first run on purpose: that run has to see the position without the protection,
    // and the same position is then printed again with it.
    IntegrityBars(*p);
    const std::string chapter = Section(ProofPart(Run(rtLang)), "H2", GetRes(20000463), "== M1");
    EXPECT_NE(chapter.find("ErgebnisuebersichtEC: As,min | = | VEd" + kOver + "(1.4" + kDot + "fyk)\n"),
              std::string::npos)
        << chapter;
    EXPECT_NE(chapter.find(" | = | 700.00 kN" + kOver + "(1.4" + kDot + "500.00)\n"), std::string::npos);
    // The stored minimum is printed, not the result of the formula above: 700 kN / (1.4 x 500
    // N/mm2) would be 1000 mm2. The long form rounds 1234.567 to a whole number here.
    EXPECT_NE(chapter.find(" | = | 1235 mm2\n"), std::string::npos);
    EXPECT_NE(chapter.find("Text: " + GetRes(20000280)), std::string::npos);
    // A_s,min set with its index, read back as plain letters.
    EXPECT_NE(Run(rtKurz).find("Text: Reinforcement against progressive collapse: As,min = 1235 mm2"),
              std::string::npos);
}

// ---- shear proofs under the approval ----

TResultEC2_Z90_9_901Item& AddItem(TCustomResultEU& aResult, TPZWDirection aDirection) {
    // The items hang on two unrelated result classes, so both are tried. The result must be one of
    // them, since the pointer stays null for another class and is used right after.
    TResultEC2_Z90_9_901ItemList* items = nullptr;
    if (auto* wall = dynamic_cast<TResultEC2_Z90_9_901Wand*>(&aResult)) items = wall->FItems.get();
    if (auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(&aResult)) items = column->FItems.get();
    TResultEC2_Z90_9_901Item& item = *items->NewItem(aDirection);
    // 250 / 200 = 1.25 asks for rails and 250 / 900 = 0.28 passes the upper limit. The reduced
    // force 240 differs from 250, so a row shows which of the two forces it took.
    item.FVed = 250;
    item.FVedred = 240;
    item.FVrdc = 200;
    item.FVmin = 0.5;
    item.FKappa = 2.0;
    item.FFaktorvmin = 0.0525;
    item.Fbw = 1000;
    // The strut angle in radians, deliberately unequal to the rail angle pi / 4 in the next line:
    // the two print as 45.26 and 45.00 degrees.
    item.FTheta = 0.79;
    item.FThetaPZW = std::numbers::pi / 4;  // cot = 1
    item.FVrdmax = 900;
    item.FVrdsy = 300;
    item.Fsq = 200;
    item.Fsl = 150;
    // An arbitrary length that follows from none of the other values. Finding 321.00 mm in the
    // report shows that the stored length is printed.
    item.Fls = 321;
    return item;
}

// A wall of aTyp along B = 2.5 m in aMember with a wall result that needs rails.
TCustomResultEU& AddWallPosition(TProject& aProject, TStuetzentyp aTyp, TBauteilposition aMember) {
    // Builds position and result by hand instead of through the calculating helper, and makes both
    // current at the end, because the report works on the current position and its current result.
    TPZWPosition* p = aProject.FPositions->NewPosition(bvEC2_Z_90_9_901);
    p->FNumber = "W1";
    p->FStuetze->FTyp = aTyp;
    SetMm(p->FStuetze->FA, 250);
    // The length is the divisor for forces per metre: 250 kN / 2.5 m = 100 kN/m and 200 kN / 2.5 m
    // = 80 kN/m.
    SetMm(p->FStuetze->FB, 2500);
    p->FBeton->FBauteilposition = aMember;
    SetMm(p->FBeton->FNutzhoehe_dx, 200);
    SetMm(p->FBeton->FNutzhoehe_dy, 200);
    SetMm(p->FBeton->FEinbindetiefe, 0);
    // Given in percent; the report has to print it as the ratio 0.0050.
    dynamic_cast<TBewehrungEU&>(*p->FBewehrung).FRhoX = 0.5;
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    // Line loads and soil pressures differ between right and left, so the rows of a two-sided wall
    // show which side they belong to.
    load.Fvd_r = 300;
    load.Fvd_l = 280;
    load.FBodenpressung_r = 150;
    load.FBodenpressung_l = 140;
    // The result is created with the same dimensions and column type as the position, and its
    // class decides which item list AddItem finds.
    TCustomResultEU* result = p->FResultList->NewResult(bvEC2_Z_90_9_901, 250, 2500, aTyp, 200);
    result->FResultKind = rkPZWErforderlich;
    // The steel stress in the denominator of the longitudinal reinforcement: 0.5 x 100 x cot(45) /
    // 435 gives 114.94 mm2/m.
    result->FSigmasd = 435;
    result->Fz = 180;
    result->FAnkerdurchmesser.SetValueAndUnit(14, lu_mm, true);
    p->FResultList->SetCurrentResult(result);
    aProject.SetCurrentPosition(p);
    return *result;
}

TEST_F(ReportChapterTest, OneSidedWallLongForm) {
    TCustomResultEU& result = AddWallPosition(fProject, stWandEinseitig, btFundamentPlatte);
    // A one-sided wall is loaded from one side, so a single item is enough and the symbols carry
    // no ",r" or ",l".
    AddItem(result, qRight);
    const std::string outline = Run(rtLang);
    const std::string chapter =
        Section(outline, "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    ASSERT_FALSE(chapter.empty()) << outline;
    const std::string table = "ErgebnisuebersichtEC: ";
    // rho 0.5 % as the ratio 0.0050; 0.15 / 1.5 = 0.100.
    EXPECT_NE(chapter.find(table + " | = | max[0.100" + kDot + "2.00" + kDot + "(100" + kDot + "0.0050" +
                           kDot + "25.00 N/mm2)"),
              std::string::npos)
        << chapter;
    // 250 / 200 = 1.25: stud rails required, no note.
    EXPECT_NE(chapter.find(table + " | = | 1.25 > 1 | " + GetRes(20000251)), std::string::npos);
    EXPECT_EQ(chapter.find(GetRes(20000307)), std::string::npos);
    // The strut angle of 0.79 rad in degrees: 0.79 x 180 / pi = 45.26.
    EXPECT_NE(chapter.find("(cot(45.26\xC2\xB0) + tan(45.26\xC2\xB0))\n"), std::string::npos) << chapter;
    // The rail resistance with the literal of two blanks before the dot.
    EXPECT_NE(chapter.find(table + "VRd,sy | = | \xCF\x80" + kOver + "4  \xCE\x87 dA2"), std::string::npos);
    // The 142 is the squared anchor diameter 14, whose raised 2 reads back as a plain digit.
    EXPECT_NE(chapter.find(" | = | \xCF\x80" + kOver + "4  \xCE\x87 142" + kDot + "1000.00" + kOver +
                           "(200.00" + kDot + "150.00)"),
              std::string::npos);
    // Foundation plate: l_s,erf with "+ d"; no fatigue line while Delta V_Ed is 0.
    EXPECT_NE(chapter.find(table + "ls, erf | = | (vEd - vRd,c)" + kOver + "\xCF\x83" + "0d + d\n"),
              std::string::npos);
    // The length from the item, below a formula whose symbols are printed but not evaluated by the
    // test.
    EXPECT_NE(chapter.find(" | = | 321.00 mm\n"), std::string::npos);
    EXPECT_EQ(chapter.find("\xCE\x94VEd"), std::string::npos);
    // a_s = 250 / 2.5 * 500 / 435 = 114.94 mm2/m; the angle of the rails pi / 4 in degrees.
    EXPECT_NE(chapter.find(table + " | = | 0.5" + kDot + "100.00" + kDot + "cot(45.00\xC2\xB0)" + kOver +
                           "435.00\n" + table + " | = | 114.94 mm2/m\n"),
              std::string::npos);
}

TEST_F(ReportChapterTest, WallChecksOfExactlyOneAndFatigue) {
    TCustomResultEU& result = AddWallPosition(fProject, stWandEinseitig, btMassivDecke);
    TResultEC2_Z90_9_901Item& item = AddItem(result, qRight);
    // The ratio is exactly 1, which must be taken as fulfilled. The result kind still says that
    // rails are required, yet the long form has to leave their derivation out.
    item.FVrdc = 250;  // V_Ed / V_Rd,c = 1: fulfilled, note
    item.FDeltaVed = 20;
    // Differs from the full amplitude so that the two can be told apart: 20 / 36 = 0.56 is
    // expected for the solid slab, where the reduced one would give 18 / 36 = 0.50.
    item.FDeltaVedred = 18;
    item.FDeltaVrdsy = 36;
    const std::string longForm =
        Section(Run(rtLang), "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    EXPECT_NE(longForm.find(" | = | 1.00" + kLe + " | " + GetRes(20000250) +
                            "\n== M2\n== Text\nText: " + GetRes(20000307)),
              std::string::npos)
        << longForm;
    // Solid slab: no l_s,erf; no rails derivation because V_Ed / V_Rd,c is not above 1.
    EXPECT_EQ(longForm.find("ls, erf"), std::string::npos);
    EXPECT_EQ(longForm.find("VRd,sy"), std::string::npos);
    const std::string shortForm =
        Section(Run(rtKurz), "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    // The note, then V_Rd,max in a new table, fatigue 20 / 36.
    EXPECT_NE(
        shortForm.find("Text: " + GetRes(20000307) + "\n== ErgebnisuebersichtEC\nErgebnisuebersichtEC: VEd" +
                       kOver + "VRd,max | = | 250.00 kN" + kOver + "900.00 kN = 0.28" + kLe),
        std::string::npos)
        << shortForm;
    EXPECT_NE(
        shortForm.find("\xCE\x94VEd" + kOver + "\xCE\x94VRd,sy | = | 20.00 kN" + kOver + "36.00 kN = 0.56"),
        std::string::npos);
    // a_s set with its index, read back as plain letters (² as 2).
    EXPECT_NE(shortForm.find("Text: Additional longitudinal reinforcement: as = 114.94 mm2/m"),
              std::string::npos)
        << shortForm;
}

TEST_F(ReportChapterTest, TwoSidedWallAndStripFooting) {
    TCustomResultEU& result = AddWallPosition(fProject, stWandZweiseitig, btMassivDecke);
    AddItem(result, qRight);
    // Just the shear force of the left item is changed, so its reduced force stays at 240. That
    // matters for the strip footing below.
    AddItem(result, qLeft).FVed = 125;  // a_s,l = 125 / 2.5 * 500 / 435 = 57.47
    const std::string shortForm =
        Section(Run(rtKurz), "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    EXPECT_NE(shortForm.find(
                  "Text: Additional longitudinal reinforcement: as,r = 114.94 mm2/m, as,l = 57.47 mm2/m"),
              std::string::npos)
        << shortForm;
    // The right side fails with 250 / 200 = 1.25, so the short form goes on to the upper limit for
    // it; the left side ends after its first check.
    EXPECT_NE(shortForm.find("VEd,r" + kOver + "VRd,max,r | = |"), std::string::npos);
    EXPECT_EQ(shortForm.find("VEd,l" + kOver + "VRd,max,l"), std::string::npos);  // 125 / 200 <= 1
    const std::string longForm =
        Section(Run(rtLang), "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    // The long form derives the upper limit for the left side as well, although the short form
    // leaves that check out.
    EXPECT_NE(longForm.find("VRd,max,l | = | bw"), std::string::npos) << longForm;
    EXPECT_NE(longForm.find("as,l | = |"), std::string::npos);
    EXPECT_EQ(longForm.find("ls, erf"), std::string::npos);

    // The same wall result in a strip footing: the strip variant with V_Ed,red and "- b / 2", for
    // both sides of the wall. The required length takes the line loads per metre: v_Rd,c =
    // V_Rd,c / B = 200 kN / 2.5 m = 80.00 kN/m beside v_Ed = 300 and 280 kN/m.
    fProject.GetCurrentPosition()->FBeton->FBauteilposition = btStreifenFundament;
    const std::string strip =
        Section(Run(rtLang), "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    // Both sides must show 240 / 200 = 1.20. For the left one this proves that the reduced force
    // is used, since its full force of 125 kN would give 0.63 and no rails.
    for (const std::string side : {",r", ",l"}) {
        EXPECT_NE(strip.find("VEd" + side + kOver + "VRd,c | = | 240.00 kN" + kOver + "200.00 kN\n"),
                  std::string::npos)
            << strip;
        EXPECT_NE(strip.find("0d" + side + " - b" + kOver + "2\n"), std::string::npos) << strip;
        EXPECT_NE(strip.find("VEd" + side + kOver + "VRd,sy"), std::string::npos) << strip;
        EXPECT_NE(strip.find("as" + side + " | = |"), std::string::npos) << strip;
    }
    // With these numbers the right side needs 220 / 150 - 0.125 = 1.34 m and the left side 200 /
    // 140 - 0.125 = 1.30 m. The test checks the terms that are put in, not the length.
    EXPECT_NE(strip.find("(300.00 kN/m - 80.00 kN/m)" + kOver + "150.00 kN/m2 - 250.00 mm" + kOver + "2\n"),
              std::string::npos)
        << strip;
    EXPECT_NE(strip.find("(280.00 kN/m - 80.00 kN/m)" + kOver + "140.00 kN/m2 - 250.00 mm" + kOver + "2\n"),
              std::string::npos)
        << strip;
    EXPECT_NE(strip.find("(cot(\xCE\xB8) + tan(\xCE\xB8))\n"), std::string::npos);
    // The short form checks V_Ed,red as the long form and the calculation do.
    const std::string stripShort =
        Section(Run(rtKurz), "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    EXPECT_NE(stripShort.find("VEd,r" + kOver + "VRd,c | = | 240.00 kN" + kOver + "200.00 kN = 1.20 > 1"),
              std::string::npos)
        << stripShort;
    EXPECT_NE(stripShort.find("VEd,l" + kOver + "VRd,max,l | = | 240.00 kN" + kOver + "900.00 kN"),
              std::string::npos)
        << stripShort;
    // 250 kN is the full force of the right side. It must not turn up in the short form, which
    // checks the reduced force here.
    EXPECT_EQ(stripShort.find("250.00 kN"), std::string::npos) << stripShort;
}

// A wall that cannot be reinforced prints the check that failed with its value and its limit,
// and the verdict after it: 1800 kN against V_Rd,max = 1379.5 kN, 1800 / 1379.5 = 1.30 > 1.
TEST_F(ReportChapterTest, FailedWallPrintsTheCheckThatFailed) {
    TCustomResultEU& result = AddWallPosition(fProject, stWandEinseitig, btMassivDecke);
    // With this kind the proof ends in a verdict instead of a rail design, so the chapter has to
    // show why.
    result.FResultKind = rkPZWNichtMoeglich;
    TResultEC2_Z90_9_901Item& item = AddItem(result, qRight);
    // Both forces get the same value, so it makes no difference here which of them a check takes.
    item.FVed = item.FVedred = 1800;
    item.FVrdc = 600;
    item.FVrdmax = 1379.5;
    const std::string heading = GetRes(20000294) + " (" + GetRes(20000311) + ")";
    // The part common to both forms. The long form breaks the line after it and gives the ratio in
    // a row of its own, the short form continues with the ratio in the same row.
    const std::string failed = "VEd" + kOver + "VRd,max | = | 1800.00 kN" + kOver + "1379.50 kN";
    const std::string longForm = Section(Run(rtLang), "H1", heading, "== M1");
    EXPECT_NE(longForm.find("ErgebnisuebersichtEC: " + failed + "\n"), std::string::npos) << longForm;
    EXPECT_NE(longForm.find(" | 1.30 > 1 | " + GetRes(400349)), std::string::npos) << longForm;
    EXPECT_NE(longForm.find("Text: " + GetRes(20000287)), std::string::npos) << longForm;
    // No rails: no steel resistance, no reinforced length.
    EXPECT_EQ(longForm.find("VRd,sy"), std::string::npos) << longForm;
    const std::string shortForm = Section(Run(rtKurz), "H1", heading, "== M1");
    EXPECT_NE(shortForm.find(failed + " = 1.30 > 1 | " + GetRes(400349)), std::string::npos) << shortForm;
    // 1800 / 600 = 3.00 fails too, but this check alone would only call for rails; the wall is
    // ruled out by the upper limit.
    EXPECT_NE(shortForm.find("VEd" + kOver + "VRd,c | = | 1800.00 kN" + kOver + "600.00 kN = 3.00 > 1"),
              std::string::npos)
        << shortForm;
    EXPECT_NE(shortForm.find("Text: " + GetRes(20000287)), std::string::npos) << shortForm;
}

// A strip footing under a one-sided wall 1 m long, b = 250 mm, a_lambda = 800 mm beyond each face:
// B = 250 + 2 x 800 = 1850 mm. 333 kN/m typed, each side's v_Ed = 166.5 kN/m: the footing bears on
// the soil with sigma_0d = 2 v_Ed / B = 333 / 1.85 = 180.00 kN/m2; the share beyond the wall's face
// is V_Ed,red = V_Ed a_lambda / (b / 2 + a_lambda) = 166.5 x 800 / (125 + 800) = 144.00 kN, which is
// what that pressure puts on the overhang, 180 kN/m2 x 0.8 m x 1 m = 144 kN. The report derives it
// before the checks that take it, and its notes speak of the footing.
TEST_F(ReportChapterTest, StripFootingPrintsItsWidthAndSoilPressure) {
    TCustomResultEU& result = AddWallPosition(fProject, stWandEinseitig, btStreifenFundament);
    TPZWPosition& p = *fProject.GetCurrentPosition();
    // A length of one metre makes the force in kN equal to the line load in kN/m, 166.5 for both.
    SetMm(p.FStuetze->FB, 1000);
    // The overhang belongs to the European concrete class, hence the cast. It is set in x, the
    // direction of the wall thickness of 250 mm.
    SetMm(dynamic_cast<TBetonEU&>(*p.FBeton).FFundamentueberstand_x, 800);
    dynamic_cast<TLoadEC2&>(*p.FLoad).Fvd_r = 166.5;
    TResultEC2_Z90_9_901Item& item = AddItem(result, qRight);
    item.FVed = 166.5;
    // Written as the formula so that the item holds the full 144 kN; 925 is half the wall
    // thickness plus the overhang, 125 + 800.
    item.FVedred = 166.5 * 800 / 925;
    // 144 / 120 = 1.20, so the proof continues past its first check.
    item.FVrdc = 120;
    const std::string heading = GetRes(20000294) + " (" + GetRes(20000311) + ")";
    const std::string table = "ErgebnisuebersichtEC: ";
    const std::string a = "a\xCE\xBB";
    const std::string longForm = Section(Run(rtLang), "H1", heading, "== M1");
    EXPECT_NE(longForm.find(table + "B | = | b + 2" + kDot + a + "\n" + table + " | = | 250 + 2" + kDot +
                            "800\n" + table + " | = | 1850 mm\n"),
              std::string::npos)
        << longForm;
    // The literal is split after the sigma because a hex escape in C++ takes in the hex digits
    // that follow it: written in one piece, the 0 and the d of "0d" would become part of the
    // character code.
    EXPECT_NE(
        longForm.find(table + "\xCF\x83" + "0d | = | 2" + kDot + "vEd" + kOver + "B\n" + table + " | = | 2" +
                      kDot + "166.50 kN/m" + kOver + "1.850 m\n" + table + " | = | 180.00 kN/m2\n"),
        std::string::npos)
        << longForm;
    EXPECT_NE(longForm.find(table + " | = | 166.50 kN" + kDot + "800" + kOver + "(125 + 800)\n" + table +
                            " | = | 144.00 kN\n"),
              std::string::npos)
        << longForm;
    // The derivation comes before the check that takes V_Ed,red.
    EXPECT_LT(longForm.find("144.00 kN\n"), longForm.find("VEd" + kOver + "VRd,c | = | 144.00 kN"));
    const std::string shortForm = Section(Run(rtKurz), "H1", heading, "== M1");
    EXPECT_NE(shortForm.find("B | = | b + 2" + kDot + a + " = 1850 mm"), std::string::npos) << shortForm;
    EXPECT_NE(shortForm.find("0d | = | 2" + kDot + "vEd" + kOver + "B = 180.00 kN/m2"), std::string::npos)
        << shortForm;
    EXPECT_NE(
        shortForm.find("VEd,red | = | VEd" + kDot + a + kOver + "(b" + kOver + "2 + " + a + ") = 144.00 kN"),
        std::string::npos)
        << shortForm;
    // The notes name the footing's reinforcement, not the one over a column.
    const std::string all = Run(rtKurz);
    // The notes are looked up in the whole outline, since they need not stand in the proof chapter
    // that Section cuts out.
    EXPECT_NE(all.find(GetRes(20009104)), std::string::npos);
    EXPECT_EQ(all.find(GetRes(400367)), std::string::npos);
    // The same position as a solid slab: the note has to follow the kind of member, and the text
    // for a column stays absent here as well.
    p.FBeton->FBauteilposition = btMassivDecke;
    const std::string wall = Run(rtKurz);
    EXPECT_NE(wall.find(GetRes(20009103)), std::string::npos);
    EXPECT_EQ(wall.find(GetRes(400367)), std::string::npos);
}

// A long column 1200 x 300 with shear-force zones.
TCustomResultEU& AddLongColumnPosition(TProject& aProject) {
    // Counterpart of AddWallPosition for a column. It adds no items, so the test decides which
    // sides exist.
    TPZWPosition* p = aProject.FPositions->NewPosition(bvEC2_Z_90_9_901);
    p->FNumber = "L1";
    SetMm(p->FStuetze->FA, 1200);
    SetMm(p->FStuetze->FB, 300);
    // Asks for the shear-force zones. The option belongs to the Eurocode column class, so another
    // column class would throw here.
    dynamic_cast<TStuetzeEC2&>(*p->FStuetze).FQuerkraftbereicheBemessen = true;
    TCustomResultEU* result = p->FResultList->NewResult(bvEC2_Z_90_9_901, 1200, 300, stEckig, 200);
    result->FResultKind = rkPZWErforderlich;
    result->FSigmasd = 435;
    result->Fz = 180;
    result->FEta = 1.0;
    // Result and position are made current as in the wall helper, otherwise the report would not
    // print them.
    p->FResultList->SetCurrentResult(result);
    aProject.SetCurrentPosition(p);
    return *result;
}

TEST_F(ReportChapterTest, LongColumnZones) {
    TCustomResultEU& result = AddLongColumnPosition(fProject);
    // Stops the test before AddItem is called, which needs a result of this class or of the wall
    // class to find its item list.
    ASSERT_NE(dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(&result), nullptr);
    TResultEC2_Z90_9_901Item& left = AddItem(result, qLeft);
    // An odd value that no other item has, so finding 999.00 would prove that the right side was
    // printed. Left and right share one section under a common heading.
    AddItem(result, qRight).FVed = 999;  // left exists: never printed
    TResultEC2_Z90_9_901Item& bottom = AddItem(result, qBottom);
    // 250 / 300 = 0.83, so this side needs no rails while the left one, with 250 / 200 = 1.25,
    // does.
    bottom.FVrdc = 300;  // 250 / 300 holds: the side ends after the note
    left.FDeltaVed = 0.0609;
    left.FDeltaVrdsy = 1;  // r = 0.0609 = 0.07 / 1.15: exactly at the limit
    const std::string heading = GetRes(20000294) + " " + GetRes(400118) + "/" + GetRes(400119);
    const std::string outline = Run(rtKurz);
    const std::string chapter =
        Section(outline, "H1", GetRes(20000294) + " (" + GetRes(20000311) + ")", "== M1");
    ASSERT_FALSE(chapter.empty()) << outline;
    EXPECT_NE(chapter.find(heading + "\n"), std::string::npos) << chapter;
    EXPECT_EQ(chapter.find("999.00"), std::string::npos);
    // 250 / (0.3 * 900) = 0.93.
    EXPECT_NE(chapter.find("VEd" + kOver + "VRd | = | 250.00 kN" + kOver + "(0.30 * 900.00 kN) = 0.93" + kLe),
              std::string::npos);
    // 0.07 / 1.15 is about 0.06087. It is stored unrounded, since the check is meant to meet its
    // limit exactly, and the rounded 0.0609 would be slightly larger.
    const double limit = 0.07 / 1.15;
    left.FDeltaVed = limit;
    // Ends at the next second-level heading, so that a verdict found in the section belongs to the
    // left and right sides and not to the bottom one.
    const std::string atLimit = Section(Run(rtKurz), "H2", heading, "H2");
    EXPECT_NE(atLimit.find(FormatNumberPattern("%.4f", limit) + " kN/mm2 \xE2\x89\xA4 \xCE\x94\xCF\x83 Rsk"),
              std::string::npos)
        << atLimit;
    // Equality with the limit has to give the verdict of a fulfilled check.
    EXPECT_NE(atLimit.find(" | " + GetRes(400135) + "\n"), std::string::npos);
    // The bottom side: V_Ed / V_Rd,c = 0.83 and the note.
    const std::string vertical =
        Section(Run(rtKurz), "H2", GetRes(20000294) + " " + GetRes(400121) + "/" + GetRes(400120), "== M1");
    EXPECT_NE(vertical.find("0.83" + kLe + " | " + GetRes(20000250) +
                            "\n== M2\n== Text\nText: " + GetRes(20000307)),
              std::string::npos)
        << vertical;
    // The long form: vmin of the left item, the zone form of V_Rd,c with 0.15 / gamma_c apart.
    const std::string longForm = Run(rtLang);
    EXPECT_NE(longForm.find(" | = | max[0.15 / 1.500" + kDot + "2.00"), std::string::npos) << longForm;
    // The literal is split before the "c" because c is a hex digit and would otherwise be read as
    // part of the escape.
    EXPECT_NE(longForm.find("vmin | = | 1" + kOver + "\xCE\xB3" + "c" + kDot), std::string::npos);
}

TEST_F(ReportChapterTest, ChapterTextsExistInBothLanguages) {
    // Numbers of the texts used by the proof chapters. A text newly used there should be entered
    // here, or its absence in one language goes unnoticed by this test.
    const int ids[] = {
        20000294, 20000311, 20000250, 20000251, 400135,   400349,   20000307, 400340,   20000295, 20000296,
        20000324, 20000325, 20000326, 20000327, 400118,   400119,   400120,   400121,   20000142, 20000174,
        20000207, 20000172, 20000282, 20000298, 20000173, 20000816, 20000181, 20000182, 20000183, 20000184,
        20000185, 20000186, 400111,   400041,   20000148, 400351,   400352,   400345,   400372,   400353,
        20000227, 400354,   400355,   400356,   20000233, 20000463, 20000280, 20000272, 20000067};
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        // Switches the shared language resources, which GetRes reads, so the order matters: first
        // the language, then the look-ups.
        LanguageResources()->SetLanguageselect(language);
        // EXPECT and not ASSERT, so one run lists the empty texts of both languages, and the line
        // that restores English is still reached after a failure.
        for (int id : ids) EXPECT_FALSE(GetRes(id).empty()) << id << " in " << static_cast<int>(language);
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

}  // namespace
}  // namespace pzw
