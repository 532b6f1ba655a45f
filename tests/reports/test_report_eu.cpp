// The European report generator against the recording print library: heading numbers, the run
// of single, series and list reports (picker, position names, watermark, archive), the
// single-position body, its input, loads, proof, notes and seismic chapters, and the counting
// rules of the order tables.
#include <gtest/gtest.h>

#include <cmath>

#include "design/design_registration.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/schienenstrang_checks.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"
#include "report_eu_fixture.h"
#include "reports/rail_layout_note.h"
#include "reports/report_eu_text.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using namespace pzw::testing;

class ReportEUTest : public ReportTestBase {
  protected:
    std::string Run(TReportType aType) { return RunReport<TReportEU>(aType, "17.12.2026"); }
};

// ---- report base ----

TEST(ReportBase, HeadingNumbers) {
    TCustomReport report(RecorderFolder());
    struct TCase {
        int Level;
        const char* Number;
    };
    // A (1), B (2), C (3), D (2), E (1).
    const TCase cases[] = {{1, "1. "}, {2, "1.1 "}, {3, "1.1.1 "}, {2, "1.2 "}, {1, "2. "}};
    for (const TCase& c : cases) {
        const std::string number = c.Level == 1   ? report.NextHeadingNumber1()
                                   : c.Level == 2 ? report.NextHeadingNumber2()
                                                  : report.NextHeadingNumber3();
        EXPECT_EQ(number, c.Number);
    }
    report.ResetHeadingNumbers();
    EXPECT_EQ(report.NextHeadingNumber2(), "0.1 ");
}

TEST(ReportBase, HeadingsIntoTheirSubReports) {
    TCustomReport report(RecorderFolder());
    report.BuildReport(rtKurz);
    ASSERT_TRUE(report.PrintDLL()->IsReady()) << report.PrintDLL()->ErrorDetail();
    report.AddHeading1("Input", true);
    report.AddHeading2("Column", true);
    report.AddHeading1("Unnumbered", false);  // leaves the level-2 counter alone
    report.AddHeading2("Slab", true);
    report.AddHeading3("Detail", true);
    report.PrintDLL()->CreatePipelines();
    std::vector<std::uint8_t> bytes;
    report.PrintDLL()->GetReport(bytes);
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("static H1_Title = \"1. Input\""), std::string::npos) << text;
    EXPECT_NE(text.find("static H2_Title = \"1.1 Column\""), std::string::npos);
    EXPECT_NE(text.find("static H1_Title = \"Unnumbered\""), std::string::npos);
    EXPECT_NE(text.find("static H2_Title = \"1.2 Slab\""), std::string::npos);
    // Level 3 is written into the level-2 sub-report.
    EXPECT_NE(text.find("static H2_Title = \"1.2.1 Detail\""), std::string::npos);
    EXPECT_EQ(CountOf(text, "subreport SubReport_H2"), 3);
}

TEST(ReportBase, SymbolText) {
    const TCustomReport report(RecorderFolder());
    const TRTF rtf;
    EXPECT_EQ(report.RtfSubscripted("V", "Ed"), rtf.UnicodeText("V{\\sub\\dn5 Ed}", 20));
    EXPECT_EQ(report.RtfSubscripted("h", ""), rtf.UnicodeText("h", 20));
}

// A picture source that records the sizes asked for.
class TSizeRecorder final : public IReportPictureSource {
  public:
    std::optional<TStorePicture> DrawView(const TPZWPosition&, TGrafikAnsichtPZW aView, TGrafikDetail,
                                          int aWidth, int aHeight, const TDrawStep&) override {
        Asked.push_back({aView, aWidth, aHeight});
        if (Throw) throw std::runtime_error("drawing failed");
        return TStorePicture{1, {1, 2, 3}};
    }
    struct TAsk {
        TGrafikAnsichtPZW View;
        int Width;
        int Height;
    };
    std::vector<TAsk> Asked;
    bool Throw = false;
};

TEST(ReportBase, PicturesAtThreeAndTwoTimesTheTemplateSize) {
    RegisterDesignClasses();
    TPZWPosition position(bvEC2);
    position.Initialize();
    TCustomReport report(RecorderFolder());
    TSizeRecorder pictures;
    report.SetPictureSource(&pictures);
    report.BuildReport(rtKurz);
    report.AddPicture(position, 0);
    report.AddSmallPicture(position, 1);
    ASSERT_EQ(pictures.Asked.size(), 2u);
    // Our templates: plan 661 x 560, small section 320 x 300 (pixels).
    EXPECT_EQ(pictures.Asked[0].View, ga2D_Draufsicht);
    EXPECT_EQ(pictures.Asked[0].Width, 3 * 661);
    EXPECT_EQ(pictures.Asked[0].Height, 3 * 560);
    EXPECT_EQ(pictures.Asked[1].View, ga2D_Schnitt);
    EXPECT_EQ(pictures.Asked[1].Width, 2 * 320);
    EXPECT_EQ(pictures.Asked[1].Height, 2 * 300);
}

// A picture source whose drawing has three parts, asking the step between them as long as it
// answers go on.
class TSteppedDrawing final : public IReportPictureSource {
  public:
    std::optional<TStorePicture> DrawView(const TPZWPosition&, TGrafikAnsichtPZW, TGrafikDetail, int, int,
                                          const TDrawStep& aStep) override {
        ++Drawings;
        HadStep = static_cast<bool>(aStep);
        for (int part = 0; part < 3; ++part)
            if (aStep && !aStep()) return std::nullopt;
        return TStorePicture{1, {1, 2, 3}};
    }
    int Drawings = 0;
    bool HadStep = false;
};

// A series' step is asked while each picture is drawn, between the parts of its drawing, and once
// after it. Answered stop during a drawing or after it, the series' pictures stop: none is drawn
// any more. Without a step (a single report) the drawing gets none.
TEST(ReportBase, ASeriesStepIsAskedWhileAPictureIsDrawn) {
    RegisterDesignClasses();
    TPZWPosition position(bvEC2);
    position.Initialize();
    {
        TCustomReport report(RecorderFolder());
        TSteppedDrawing pictures;
        report.SetPictureSource(&pictures);
        report.BuildReport(rtKurz);
        report.AddPicture(position, 0);
        EXPECT_EQ(pictures.Drawings, 1);
        EXPECT_FALSE(pictures.HadStep);
    }
    // Per picture: three parts, then the step after it.
    for (int stopAt = 0; stopAt <= 8; ++stopAt) {
        SCOPED_TRACE(stopAt);
        TCustomReport report(RecorderFolder());
        TSteppedDrawing pictures;
        report.SetPictureSource(&pictures);
        report.BuildReport(rtSerienlangausdruck);
        int asked = 0;
        report.SetPictureStep([&] { return ++asked != stopAt; });
        report.AddPicture(position, 0);
        report.AddPicture(position, 1);
        report.AddPicture(position, 0);
        EXPECT_TRUE(pictures.HadStep);
        if (stopAt == 0) {
            EXPECT_EQ(asked, 3 * 4);
            EXPECT_EQ(pictures.Drawings, 3);
            EXPECT_FALSE(report.PicturesStopped());
        } else {
            EXPECT_EQ(asked, stopAt);
            EXPECT_EQ(pictures.Drawings, (stopAt - 1) / 4 + 1);
            EXPECT_TRUE(report.PicturesStopped());
        }
    }
}

TEST(ReportText, FormatWithTypedArguments) {
    const std::string saved = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = ",";
    EXPECT_EQ(FormatTextArgs("h = %.0f mm, 3.5 h = %.0f mm, L = %d mm", {250.0, 875.0, std::int64_t{1250}}),
              "h = 250 mm, 3.5 h = 875 mm, L = 1250 mm");
    EXPECT_EQ(FormatTextArgs("%s: %.2f %% / %.2f %%", {std::string("C30/37"), 0.5, 1.25}),
              "C30/37: 0,50 % / 1,25 %");
    // More conversions than arguments: the rest stays as written.
    EXPECT_EQ(FormatTextArgs("%d and %d", {std::int64_t{1}}), "1 and %d");
    FormatSettings().DecimalSeparator = saved;
}

// ---- the run ----

TEST_F(ReportEUTest, SeriesOfThreeSendsThreeBodiesAndTheirNames) {
    for (const char* name : {"A", "B", "C"}) AddPlacedRail(*AddCalculatedPosition(fProject, name));
    fProject.SetCurrentPosition((*fProject.FPositions)[1]);
    const std::string text = Run(rtSerienkurzausdruck);
    EXPECT_EQ(fHost.Picks, 1);
    EXPECT_EQ(fHost.Captions, std::vector<int>{20000320});
    EXPECT_EQ(CountOf(text, "AssignStaticValues at"), 3) << text;
    EXPECT_EQ(CountOf(text, "CreatePipelines at"), 3);
    const std::string names =
        "option 14 = \"" + GetRes(400122) + ": A^" + GetRes(400122) + ": B^" + GetRes(400122) + ": C\"";
    EXPECT_NE(text.find(names), std::string::npos) << text;
    // Names, then the empty watermark, then the archive.
    const std::size_t namesAt = text.find(names);
    const std::size_t watermarkAt = text.find("option 15 = \"\"");
    ASSERT_NE(watermarkAt, std::string::npos);
    EXPECT_LT(namesAt, watermarkAt);
    EXPECT_NE(text.find("GetReport", watermarkAt), std::string::npos);
    // Every position's body is numbered from 1 and starts with its name heading; the second and
    // third body begin with the page break of the position before.
    EXPECT_EQ(CountOf(text, "static H1_Title = \"1. " + GetRes(400217) + "\""), 3);
    EXPECT_EQ(CountOf(text, "static H2_Title = \"" + GetRes(400122) + ": B\""), 1);
    EXPECT_EQ(CountOf(text, "subreport SubReport_PageBreak"), 3 + 2);
    // The current position is current again.
    EXPECT_EQ(fProject.GetCurrentPosition(), (*fProject.FPositions)[1]);
    EXPECT_EQ(fHost.Enabled, 1);
}

// A series offers to cancel while it fills its positions' bodies: cancelled before any or after
// some of its positions, nothing is printed and the current position is current again; not
// cancelled, the offer is withdrawn before the print library lays the report out.
TEST_F(ReportEUTest, ACancelledSeriesPrintsNothing) {
    for (const char* name : {"A", "B", "C"}) AddPlacedRail(*AddCalculatedPosition(fProject, name));
    fProject.SetCurrentPosition((*fProject.FPositions)[1]);
    struct TCase {
        int CancelAfter;
        int Bodies;  // the positions' bodies filled before the cancel
        bool Printed;
    };
    const TCase cases[] = {{0, 0, false}, {2, 2, false}, {3, 3, false}, {-1, 3, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.CancelAfter);
        fHost = TRecordingHost();
        fHost.CancelAfter = c.CancelAfter;
        const std::string text = Run(rtSerienlangausdruck);
        EXPECT_EQ(CountOf(text, "CreatePipelines at"), c.Printed ? 3 : 0) << text;
        EXPECT_EQ(text.find("GetReport") != std::string::npos, c.Printed) << text;
        EXPECT_EQ(fHost.Cancellable, !c.Printed);
        EXPECT_EQ(fHost.Position, c.Printed ? 100 : c.Bodies);
        EXPECT_EQ(fProject.GetCurrentPosition(), (*fProject.FPositions)[1]);
        EXPECT_EQ(fHost.Enabled, 1);
    }
}

TEST_F(ReportEUTest, SeriesLeavesOutUncalculatedPositions) {
    AddCalculatedPosition(fProject, "A");
    TPZWPosition* open = AddCalculatedPosition(fProject, "B");
    open->FResultList->CurrentResult()->FResultKind = rkNichtBerechnet;
    AddCalculatedPosition(fProject, "C");
    const std::string text = Run(rtSerienlangausdruck);
    EXPECT_EQ(CountOf(text, "CreatePipelines at"), 2);
    EXPECT_NE(text.find(GetRes(400122) + ": A^" + GetRes(400122) + ": C\""), std::string::npos) << text;
}

TEST_F(ReportEUTest, OnePositionNeedsNoPicker) {
    AddCalculatedPosition(fProject, "A");
    const std::string text = Run(rtSerienlangausdruck);
    EXPECT_EQ(fHost.Picks, 0);
    EXPECT_EQ(CountOf(text, "option 14"), 0);
    EXPECT_EQ(CountOf(text, "CreatePipelines at"), 1);
    EXPECT_NE(text.find("GetReport"), std::string::npos);
}

TEST_F(ReportEUTest, PickerCancelBuildsNothing) {
    AddCalculatedPosition(fProject, "A");
    AddCalculatedPosition(fProject, "B");
    fHost.Cancel = true;
    EXPECT_TRUE(Run(rtSerienkurzausdruck).empty());
    EXPECT_TRUE(Run(rtAuschreibung).empty());
    EXPECT_EQ(fHost.Enabled, 2);
}

TEST_F(ReportEUTest, ListReportTakesTheTicksOver) {
    AddCalculatedPosition(fProject, "A");
    TPZWPosition* b = AddCalculatedPosition(fProject, "B");
    fHost.Untick.insert(b);
    Run(rtAuschreibung);
    EXPECT_EQ(fHost.Captions, std::vector<int>{400241});
    EXPECT_TRUE((*fProject.FPositions)[0]->FIsSelected);
    EXPECT_FALSE(b->FIsSelected);
}

TEST_F(ReportEUTest, MainWindowEnabledAfterAnException) {
    AddPlacedRail(*AddCalculatedPosition(fProject, "A"));
    AddPlacedRail(*AddCalculatedPosition(fProject, "B"));
    TPZWPosition* current = fProject.GetCurrentPosition();
    fHost.ThrowInPicker = true;
    EXPECT_THROW(Run(rtSerienkurzausdruck), std::runtime_error);
    EXPECT_EQ(fHost.Enabled, 1);
    EXPECT_EQ(fProject.GetCurrentPosition(), current);

    fHost.ThrowInPicker = false;
    TSizeRecorder pictures;
    pictures.Throw = true;
    TReportEU report(fProject, RecorderFolder(), &fSettings);
    report.SetHost(&fHost);
    report.SetPictureSource(&pictures);
    EXPECT_THROW(report.BuildReport(rtKurz), std::runtime_error);
    EXPECT_EQ(fHost.Enabled, 2);
}

// ---- the single-position body ----

// The proof chapter names the code the design followed: Eurocode 2 with the approval of the stud
// rails, or under the product's national technical approval.
TEST_F(ReportEUTest, ProofHeadingNamesTheDesignCode) {
    for (const auto& [code, name] : {std::pair{bvEC2, 20000310}, std::pair{bvEC2_Z_90_9_901, 20000311}}) {
        SCOPED_TRACE(code);
        TProject project;
        project.SetCurrentPosition(AddCalculatedPosition(project, "P1", code));
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtKurz);
        const std::string text(report.Stream().begin(), report.Stream().end());
        const std::vector<std::string> headings = LinesWith(text, "static H1_Title");
        ASSERT_GE(headings.size(), 2u) << text;
        EXPECT_NE(headings[1].find("\"2. " + GetRes(400339) + " (" + GetRes(name) + ")\""), std::string::npos)
            << headings[1];
    }
}

TEST_F(ReportEUTest, MinimalEc2ShortReport) {
    AddCalculatedPosition(fProject, "P1");
    const std::string text = Run(rtKurz);
    EXPECT_NE(text.find("static Header_H1 = \"" + GetRes(20000309) + "\""), std::string::npos) << text;
    const std::vector<std::string> headings = LinesWith(text, "static H1_Title");
    ASSERT_GE(headings.size(), 4u) << text;
    EXPECT_NE(headings[0].find("\"1. " + GetRes(400217) + "\""), std::string::npos);
    EXPECT_NE(headings[1].find("\"2. " + GetRes(400339) + " (" + GetRes(20000310) + ")\""),
              std::string::npos);
    EXPECT_NE(headings[2].find("\"3. " + GetRes(20000363) + "\""), std::string::npos);
    EXPECT_NE(headings[3].find("\"4. " + GetRes(400213) + "\""), std::string::npos);
    // Short report: no section headings inside the input chapter.
    EXPECT_EQ(LinesWith(text, "static H2_Title").size(), 0u);
    // Master data of a short report: position and date.
    EXPECT_NE(text.find("component Header_Position = \"" + GetRes(400122) + ": P1\""), std::string::npos);
    EXPECT_NE(text.find("component Header_Datum = \"" + GetRes(400220) + ": 17.12.2026\""),
              std::string::npos);
    EXPECT_NE(text.find("component Footer_Firma1 = \"" + GetRes(400332) + "\""), std::string::npos);
    EXPECT_NE(text.find("component Footer_Version = \"" + GetRes(400050) + ": 1.2.3.4\""), std::string::npos);
}

// Without letterhead lines of the user's own, the footer carries the office lines of the code's
// country for every European and Swiss code: no page of a mixed series goes without them.
TEST_F(ReportEUTest, TheFooterCarriesTheOfficeLinesOfEveryCode) {
    const struct {
        TBemessungsvorschriftPZW Code;
        int First;
    } cases[] = {{bvEC2, 400332},       {bvEC2_Z_90_9_901, 400332}, {bvSIA, 400222},
                 {bvGutachten, 400222}, {bvSIA262_2013, 400222},    {bvSIA262_2013Gutachten, 400222}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        TProject project;
        project.SetCurrentPosition(AddCalculatedPosition(project, "P1", c.Code));
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtKurz);
        const std::string text(report.Stream().begin(), report.Stream().end());
        for (int k = 0; k < 4; ++k) {
            const char* field[] = {"Footer_Firma1", "Footer_Firma2", "Footer_Adresse1", "Footer_Adresse2"};
            EXPECT_NE(text.find(std::string("component ") + field[k] + " = \"" + GetRes(c.First + k) + "\""),
                      std::string::npos)
                << field[k];
        }
    }
}

TEST_F(ReportEUTest, PicturesByTheLetterheadChoice) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    AddPlacedRail(*p);
    TSizeRecorder pictures;
    struct TCase {
        const char* Grafik;
        TReportType Type;
        std::vector<TGrafikAnsichtPZW> Views;
        int HeadingCount;
    };
    const TCase cases[] = {
        {"0", rtKurz, {ga2D_Draufsicht, ga2D_Schnitt}, 1},
        {"1", rtKurz, {ga3D}, 0},
        {"1", rtLang, {ga3D}, 1},
        {"2", rtKurz, {}, 0},
    };
    for (const TCase& c : cases) {
        fSettings.Overrides["Grafik"] = c.Grafik;
        pictures.Asked.clear();
        TReportEU report(fProject, RecorderFolder(), &fSettings);
        report.SetPictureSource(&pictures);
        report.BuildReport(c.Type);
        const std::string text(report.Stream().begin(), report.Stream().end());
        std::vector<TGrafikAnsichtPZW> views;
        for (const auto& ask : pictures.Asked) views.push_back(ask.View);
        EXPECT_EQ(views, c.Views) << c.Grafik;
        EXPECT_EQ(CountOf(text, GetRes(20000226) + "\""), c.HeadingCount) << c.Grafik;
        if (c.Views.size() == 2) {
            // Plan, two spacers, section.
            const std::size_t plan = text.find("subreport SubReport_Draufsicht");
            const std::size_t section = text.find("subreport SubReport_Schnitt");
            const std::string between = text.substr(plan, section - plan);
            EXPECT_EQ(CountOf(between, "subreport SubReport_M1"), 2);
        }
    }
    // A design that needs no studs lays no rails: no arrangement chapter, no picture of it, under
    // any choice, and no page break left for it.
    p->FResultList->CurrentResult()->FResultKind = rkPZWNichtErforderlich;
    for (const char* grafik : {"0", "1"})
        for (const TReportType type : {rtKurz, rtLang}) {
            SCOPED_TRACE(std::string(grafik) + (type == rtKurz ? " short" : " long"));
            fSettings.Overrides["Grafik"] = grafik;
            pictures.Asked.clear();
            TReportEU report(fProject, RecorderFolder(), &fSettings);
            report.SetPictureSource(&pictures);
            report.BuildReport(type);
            const std::string text(report.Stream().begin(), report.Stream().end());
            EXPECT_TRUE(pictures.Asked.empty());
            EXPECT_EQ(CountOf(text, GetRes(20000226) + "\""), 0);
            // The long report's page break before its notes stays.
            EXPECT_EQ(CountOf(text, "subreport SubReport_PageBreak"), type == rtLang ? 1 : 0) << text;
        }
}

TEST_F(ReportEUTest, ColumnAndSlabRows) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    struct TCase {
        TBauteilposition Member;
        double Embedding;
        bool Corner;
        bool EmbeddingLine;
    };
    const TCase cases[] = {
        {btMassivDecke, 0, false, false},
        {btMassivDecke, 40, true, true},
        {btFundamentPlatte, 40, false, true},
        {btEinzelfundament, 40, false, false},
    };
    for (const TCase& c : cases) {
        p->FBeton->FBauteilposition = c.Member;
        SetMm(p->FBeton->FEinbindetiefe, c.Embedding);
        p->FStuetze->FRaender = c.Corner ? TStuetzeRaenderSet{srtOben, srtLinks} : TStuetzeRaenderSet{};
        SetMm(p->FStuetze->FRandA, 150);
        SetMm(p->FStuetze->FRandB, 250);
        const std::string text = Run(rtKurz);
        EXPECT_EQ(CountOf(text, "\"" + GetRes(400156) + "\""), c.EmbeddingLine ? 1 : 0) << c.Member;
        const std::vector<std::string> edge = LinesWith(text, "\"" + GetRes(400069) + "\"");
        if (c.Corner) {
            ASSERT_EQ(edge.size(), 1u);
            EXPECT_NE(edge[0].find("\"150 mm\" | \"/\" | \"250 mm\""), std::string::npos) << edge[0];
        } else {
            EXPECT_TRUE(edge.empty());
        }
        // d_v = d - h_a.
        const std::vector<std::string> dv = LinesWith(text, "\"" + GetRes(20001235) + "\"");
        ASSERT_EQ(dv.size(), 1u);
        const std::string value = std::to_string(static_cast<int>(200 - c.Embedding)) + " mm";
        EXPECT_NE(dv[0].find("\"" + value + "\" | \"/\" | \"" + value + "\""), std::string::npos) << dv[0];
    }
}

TEST_F(ReportEUTest, Ec2LoadLinesShortAndLong) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    auto* load = dynamic_cast<TLoadEC2*>(p->FLoad.get());
    ASSERT_NE(load, nullptr);
    load->FVd = 812.5;
    load->SetBetaMode(bmtVereinfacht);
    const std::string shortText = Run(rtKurz);
    // Short: beta of the result under the label of the load-increase factor.
    const std::vector<std::string> beta = LinesWith(shortText, "\"" + GetRes(400321) + "\"");
    ASSERT_EQ(beta.size(), 1u) << shortText;
    EXPECT_NE(beta[0].find("\"1.15\""), std::string::npos) << beta[0];
    EXPECT_NE(shortText.find("\"812.50 kN\""), std::string::npos);
    EXPECT_EQ(CountOf(shortText, "\"" + GetRes(400375) + "\""), 0);
    // Long: the beta-mode text, then beta of the load without a label.
    const std::string longText = Run(rtLang);
    const std::vector<std::string> mode = LinesWith(longText, "\"" + GetRes(400321) + "\"");
    ASSERT_EQ(mode.size(), 1u);
    EXPECT_NE(mode[0].find("\"" + GetRes(400375) + "\""), std::string::npos) << mode[0];
    EXPECT_EQ(CountOf(longText, "record 0: \"\" | \"\xCE\xB2\" | \"=\" | \"1.10\""), 1) << longText;
}

TEST_F(ReportEUTest, Sia2003OverviewRoundsTheRequiredLengthToEven) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "S1", bvSIA);
    TCustomResultEU* result = p->FResultList->CurrentResult();
    result->Fls.SetValueAndUnit(452.5, lu_mm, true);
    // One standard string: rails at 0 and 300 mm, last anchor 160 mm along the last rail.
    result->FSchienenstrangList = std::make_unique<TSchienenstrangListSIA2003>();
    TSchienenstrang* string = result->FSchienenstrangList->NewStrang(leaAngular);
    for (double start : {0.0, 300.0}) {
        auto rail = std::make_unique<TAnkerschiene>();
        rail->FStart = start;
        auto anchor = std::make_unique<TAnker>();
        anchor->FPosition = 160;
        rail->AnkerList().Add(std::move(anchor));
        string->SchienenList().Add(std::move(rail));
    }
    const std::string text = Run(rtKurz);
    const std::vector<std::string> required = LinesWith(text, "\"" + GetRes(400310) + "\"");
    ASSERT_EQ(required.size(), 1u) << text;
    EXPECT_NE(required[0].find("qr{452}}"), std::string::npos) << required[0];
    const std::vector<std::string> actual = LinesWith(text, "\"" + GetRes(400309) + "\"");
    ASSERT_EQ(actual.size(), 1u);
    EXPECT_NE(actual[0].find("qr{460}}"), std::string::npos) << actual[0];
    EXPECT_NE(actual[0].find(" > l"), std::string::npos) << actual[0];
}

// A design with radial rails: the placement note names the radial layout.
TEST_F(ReportEUTest, PlainEc2Notes) {
    AddPlacedRail(*AddCalculatedPosition(fProject, "P1"));
    const std::string text = Run(rtKurz);
    const std::vector<std::string> notes = LinesWith(text, "| \"\xE2\x80\xA2\" |");
    std::vector<std::string> expected;
    for (int id : {400365, 400367, 20038400, 20000623}) expected.push_back(GetRes(id));
    std::vector<std::string> found;
    for (const std::string& line : LinesWith(text, "\"\xE2\x80\xA2\" | \"")) {
        const std::size_t at = line.find("\"\xE2\x80\xA2\" | \"") + 9;
        found.push_back(line.substr(at, line.size() - at - 1));
    }
    EXPECT_EQ(found, expected) << text;
    // Two note tables: the second holds only the last note.
    EXPECT_EQ(CountOf(text, "subreport SubReport_Hinweise"), 2);
    // Rails changed by hand on the result page: the first note says so, and what was changed.
    fProject.GetCurrentPosition()->FResultList->CurrentResult()->FChangedGeometrie = true;
    const std::string changed = Run(rtKurz);
    const std::vector<std::string> first = LinesWith(changed, "\"\xE2\x80\xA2\" | \"");
    ASSERT_FALSE(first.empty()) << changed;
    EXPECT_NE(first[0].find("\"The arrangement of the stud rails was changed by hand after the calculation "
                            "(strings moved, added or removed).\""),
              std::string::npos)
        << first[0];
}

// The notes of a failed design leave out how the rails are placed; studs higher than the 200 mm
// between the covers of 25 mm (h = 250) are named with the millimetres they take off the covers:
// 205 - 200 = 5 mm.
TEST_F(ReportEUTest, NotesOfFailedDesignsAndOfStudsBeyondTheCovers) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    TCustomResultEU& r = *p->FResultList->CurrentResult();
    TSchienenstrang* string = r.FSchienenstrangList->NewStrang(leaAngular);
    string->FStandardschiene = true;
    TAnkerschiene* rail = string->SchienenList().NewRail(string);
    rail->FLength = 500;
    for (double at : {80.0, 230.0}) {
        TAnker* stud = rail->AnkerList().NewAnker();
        stud->FPosition = at;
        stud->FHeight = 205;
    }
    const auto notes = [&] {
        const std::string text = Run(rtKurz);
        std::vector<std::string> found;
        for (const std::string& line : LinesWith(text, "\"\xE2\x80\xA2\" | \"")) {
            const std::size_t at = line.find("\"\xE2\x80\xA2\" | \"") + 9;
            found.push_back(line.substr(at, line.size() - at - 1));
        }
        return found;
    };
    const std::string beyond = FormatTextArgs(GetRes(20037707), {205.0, 5.0, 200.0});
    EXPECT_NE(beyond.find("205 mm"), std::string::npos) << beyond;
    EXPECT_EQ(notes(), (std::vector<std::string>{GetRes(400365), GetRes(400367), GetRes(20038400), beyond,
                                                 GetRes(20000623)}));
    // No studs needed: the studs the result still holds are not laid, nothing is said of them.
    r.FResultKind = rkPZWNichtErforderlich;
    EXPECT_EQ(notes(), (std::vector<std::string>{GetRes(400365), GetRes(400367), GetRes(20000623)}));
    r.FResultKind = rkPZWErforderlich;
    // The studs within the free height: nothing said of them.
    rail->AnkerList()[0]->FHeight = rail->AnkerList()[1]->FHeight = 195;
    EXPECT_EQ(notes(),
              (std::vector<std::string>{GetRes(400365), GetRes(400367), GetRes(20038400), GetRes(20000623)}));
    // A failed design places no rails.
    r.FResultKind = rkPZWLeistenZuLang;
    EXPECT_EQ(notes(), (std::vector<std::string>{GetRes(400365), GetRes(400367), GetRes(20000623)}));
}

// The note's numbers add up as printed: studs of 205.4 mm in a free height of 250 - 2 x 25.2 =
// 199.6 mm print as 205 and 200 mm, so the studs are 5 mm higher, not the unrounded 5.8 = "6".
TEST_F(ReportEUTest, StudHeightNoteAddsUpInItsOwnRoundedNumbers) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    SetMm(p->FBeton->FBetondeckungOben, 25.2);
    SetMm(p->FBeton->FBetondeckungUnten, 25.2);
    TCustomResultEU& r = *p->FResultList->CurrentResult();
    TSchienenstrang* string = r.FSchienenstrangList->NewStrang(leaAngular);
    string->FStandardschiene = true;
    TAnkerschiene* rail = string->SchienenList().NewRail(string);
    rail->FLength = 500;
    for (double at : {80.0, 230.0}) {
        TAnker* stud = rail->AnkerList().NewAnker();
        stud->FPosition = at;
        stud->FHeight = 205.4;
    }
    const std::string text = Run(rtKurz);
    const std::string expected = FormatTextArgs(GetRes(20037707), {205.0, 5.0, 200.0});
    EXPECT_NE(text.find(expected), std::string::npos) << text;
    EXPECT_EQ(text.find(FormatTextArgs(GetRes(20037707), {205.0, 6.0, 200.0})), std::string::npos);
}

// The placement note names the layout the design placed, from the arrangement of the strings that
// hold studs; a string without studs lays nothing.
TEST(RailLayoutNote, NamesTheLayoutOfTheStringsWithStuds) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<TLeistenanordnung, int>> Strings;  // arrangement, studs
        bool Designed;
        bool Wall;
        TRailLayout Expected;
    };
    const std::vector<TCase> cases = {
        {"radial", {{leaAngular, 3}, {leaAngular, 3}}, true, false, TRailLayout::Radial},
        {"half_orthogonal", {{leaHalfOrthogonal, 2}}, true, false, TRailLayout::HalfOrthogonal},
        {"orthogonal", {{leaOrthogonal, 4}}, true, false, TRailLayout::Orthogonal},
        {"along_a_wall", {{leaHalfOrthogonalWand, 2}}, true, false, TRailLayout::AlongWall},
        {"wall_end_with_radial_sectors",
         {{leaAngular, 2}, {leaHalfOrthogonalWand, 2}},
         true,
         false,
         TRailLayout::AlongWall},
        {"orthogonal_across_a_continuous_wall", {{leaOrthogonal, 2}}, true, true, TRailLayout::AlongWall},
        {"a_string_without_studs_lays_nothing",
         {{leaHalfOrthogonal, 0}, {leaAngular, 1}},
         true,
         false,
         TRailLayout::Radial},
        {"no_strings", {}, true, false, TRailLayout::None},
        {"strings_without_studs", {{leaAngular, 0}}, true, false, TRailLayout::None},
        {"verdict_lays_no_rails", {{leaAngular, 3}}, false, false, TRailLayout::None},
        {"continuous_wall_without_rails", {}, true, true, TRailLayout::None},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TCustomSchienenstrangList strings;
        for (const auto& [arrangement, studs] : c.Strings) {
            TSchienenstrang* string = strings.NewStrang(arrangement);
            TAnkerschiene* rail = string->SchienenList().NewRail(string);
            for (int i = 0; i < studs; ++i) rail->AnkerList().NewAnker()->FPosition = 80.0 + 150 * i;
        }
        EXPECT_EQ(PlacedRailLayout(&strings, c.Designed, c.Wall), c.Expected);
    }
    EXPECT_EQ(PlacedRailLayout(nullptr, true, false), TRailLayout::None);
}

TEST_F(ReportEUTest, SeismicChapterShortAndLong) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    dynamic_cast<TLoadEU*>(p->FLoad.get())->FErdbebenbelastung = true;
    const std::string shortText = Run(rtKurz);
    EXPECT_NE(shortText.find(GetRes(400382) + "\""), std::string::npos);
    EXPECT_EQ(CountOf(shortText, GetRes(400388)), 0);
    EXPECT_NE(shortText.find("h = 250 mm"), std::string::npos) << shortText;
    const std::string longText = Run(rtLang);
    EXPECT_EQ(CountOf(longText, "\"" + GetRes(400388) + "\""), 1);
    EXPECT_EQ(CountOf(longText, "\"" + GetRes(400298) + "\""), 1);
}

// ---- order tables ----

TEST_F(ReportEUTest, CountSpacersOfALongColumn) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "L1", bvEC2_Z_90_9_901);
    p->FAnzahl = 3;
    p->FEinstellung->FPositionSchienen = pstUnten;
    p->FEinstellung->FAbstandhalter = ahtDSKV;
    auto result = std::make_unique<TResultEC2_Z90_9_901Stuetze>();
    result->FResultKind = rkPZWErforderlich;
    result->FAnkerdurchmesser.SetValueAndUnit(12, lu_mm, true);
    // Anchors of 10 to 16 mm: two spacers per rail of a short string. Four in the rail strings
    // (two strings of one rail), two in the shear-force strings (one string of one rail).
    result->FSchienenstrangList = std::make_unique<TSchienenstrangListECWand>();
    for (int s = 0; s < 2; ++s)
        result->FSchienenstrangList->NewStrang(leaAngular)
            ->SchienenList()
            .Add(std::make_unique<TAnkerschiene>());
    result->FStranglistQuerkraft = std::make_unique<TSchienenstrangListECWand>();
    result->FStranglistQuerkraft->NewStrang(leaAngular)
        ->SchienenList()
        .Add(std::make_unique<TAnkerschiene>());
    TCustomResultEU* added = p->FResultList->Add(std::move(result));
    p->FResultList->SetCurrentResult(added);
    fProject.FPositions->SetAllIsSelected();
    TReportEU report(fProject, RecorderFolder(), &fSettings);
    const std::string spacer = TToStr::Abstandhalter(p->FEinstellung->FAbstandhalter) + " " +
                               TToStr::AbstandhalterGroesse(p->FEinstellung->FAbstandhalter,
                                                            p->FBeton->FBetondeckungUnten.GetValueIn(lu_mm));
    EXPECT_EQ(report.CountSpacers(spacer), 18);
    EXPECT_EQ(report.CountSpacers(spacer + "x"), 0);
    p->FIsSelected = false;
    EXPECT_EQ(report.CountSpacers(spacer), 0);
}

TEST_F(ReportEUTest, SteelHeadRulesOfOtherResults) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "S1", bvSIA);
    TReportEU report(fProject, RecorderFolder(), &fSettings);
    EXPECT_EQ(report.SteelHeadDesignation(*p), "");
    EXPECT_FALSE(SteelHeadToOrder(*p));
}

}  // namespace
}  // namespace pzw
