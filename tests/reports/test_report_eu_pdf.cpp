// The European report as the engineer hands it in: three reference positions calculated by the
// built calculation library (Eurocode 2 interior column, Eurocode 2 edge column with openings,
// SIA 262:2013 with a steel shear head), laid out by our print library and read back from the PDF
// by pdftotext and pdfinfo and from the RTF by unrtf; the pages are written as PNG to look at.
#include <gtest/gtest.h>

#include <QLocale>
#include <QPageSize>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <tuple>

#include "app/progress_window.h"
#include "calc_eu_fixtures.h"
#include "design/design_registration.h"
#include "pages/ergebnis_rules.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/result_texts.h"
#include "pdf_output.h"
#include "platform/language_texts.h"
#include "proof_text.h"
#include "report_eu_fixture.h"
#include "reports/archive_render.h"
#include "reports/print_preview.h"
#include "reports/pzw_print_api.h"
#include "reports/report_archive.h"
#include "reports/report_eu.h"
#include "reports/report_eu_generator.h"
#include "reports/report_eu_picking.h"
#include "reports/report_eu_text.h"
#include "reports/report_factory.h"
#include "reports/report_locale.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;
using namespace pzw::testing;

class ReportEUPdfTest : public CalcSessionTest {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        CalcSessionTest::SetUp();
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
        fSavedFormat = FormatSettings();
        FormatSettings().DecimalSeparator = ".";
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
    }
    void TearDown() override {
        FreeLanguageResources();
        FormatSettings() = fSavedFormat;
        CalcSessionTest::TearDown();
    }

    // Calculates the position and makes its first result with rails current.
    const TCustomResultEU* Calculate(TPZWPosition& aPosition) {
        EXPECT_EQ(CallEntry(fModule.Calc, aPosition, *aPosition.FResultList), PZW_CALC_OK);
        for (std::size_t i = 0; i < aPosition.FResultList->Count(); ++i) {
            TCustomResultEU* result = (*aPosition.FResultList)[i];
            if (result->FResultKind == rkPZWErforderlich) {
                aPosition.FResultList->SetCurrentResult(result);
                return result;
            }
        }
        for (std::size_t i = 0; i < aPosition.FResultList->Count(); ++i)
            ADD_FAILURE() << "result kind " << static_cast<int>((*aPosition.FResultList)[i]->FResultKind);
        return nullptr;
    }

    // The long report of the current position: PDF and RTF written, their text answered.
    // The paper is A4 (nothing known of a printer or a locale) unless aPaper says otherwise, so
    // that the pages do not follow the machine's locale.
    void Render(TProject& aProject, TReportType aType, const std::string& aName, std::string& aPdfText,
                std::string& aRtfText, const TPaperDefaults& aPaper = {}) {
        // The rail types of the current results, as the program collects them before a report.
        ergebnispage::CollectProjectRailTypes(aProject, dmPZWDB());
        TReportEUGenerator generator(aProject, EnvOrEmpty("PZW_TEST_PRINT_DIR"), nullptr);
        generator.SetPaperDefaults(aPaper);
        generator.Report().SetToday("17.12.2026");
        generator.BuildReport(nullptr, aType);
        ASSERT_FALSE(generator.Stream().empty()) << generator.Problem();
        const TReportArchive archive = ReadReportArchive(generator.Stream());
        const fs::path dir = OutputDir("report_eu_output");
        const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
        std::ofstream(dir / (aName + ".pdf"), std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
        const std::string rtf = RenderArchiveRtf(archive);
        std::ofstream(dir / (aName + ".rtf"), std::ios::binary) << rtf;
        const std::string file = (dir / (aName + ".pdf")).string();
        ASSERT_FALSE(RunCommand("pdfinfo '" + file + "'").empty()) << "pdfinfo refuses " << file;
        aPdfText = Squeezed(RunCommand("pdftotext -layout '" + file + "' -"));
        aRtfText = RunCommand("cd '" + dir.string() + "' && unrtf --nopict --html " + aName +
                              ".rtf 2>/dev/null | command -p python3 -c "
                              "'import html, re, sys; print(html.unescape(re.sub(\"<[^>]*>\", \"\", "
                              "sys.stdin.read())).replace(\"\\xa0\", \" \"))'");
        EXPECT_TRUE(WritePagePictures(file, dir / aName, 50)) << aName;
    }

    // What the program does with a calculated steel head: the profile of the result and the
    // head's sizes into the position.
    static void TakeOverSteelHead(TPZWPosition& aPosition) {
        if (!aPosition.IsStahlpilzVorhanden()) return;
        const TCustomStahlpilzResult* head = aPosition.FResultList->CurrentResult()->GetStahlPilzResult();
        TStahlpilz& stahlpilz = *aPosition.FStahlpilz;
        if (dmPZWDB()->IsStahlPilzConnected() && stahlpilz.FUProfil)
            dmPZWDB()->LoadProfilByID(head->FProfilID, *stahlpilz.FUProfil, stahlpilz.FKonturLists.get());
        TLengthRecord x;
        TLengthRecord y;
        SetMm(x, head->Fx);
        SetMm(y, head->Fy);
        stahlpilz.Setxy(x, y);
    }

    // The report data of the current position as the recording print library receives it.
    std::string Recorded(TProject& aProject, TReportType aType) {
        TReportEU report(aProject, RecorderFolder(), nullptr);
        report.SetToday("17.12.2026");
        report.SetProgramVersion("1.0.0.0");
        report.BuildReport(aType);
        return std::string(report.Stream().begin(), report.Stream().end());
    }

    TCalcModule fModule;
    TFormatSettings fSavedFormat;
};

// The canonical text of one chapter: from the module that holds the level-1 heading ending in
// aHeading up to the module of the next level-1 heading or page header.
std::string ChapterText(const std::string& aRecorded, const std::string& aHeading) {
    std::size_t at = std::string::npos;
    for (std::size_t from = aRecorded.find("static H1_Title = \""); from != std::string::npos;
         from = aRecorded.find("static H1_Title = \"", from + 1)) {
        const std::size_t end = aRecorded.find('\n', from);
        const std::string line = aRecorded.substr(from, end - from);
        if (line.size() > aHeading.size() + 1 &&
            line.compare(line.size() - aHeading.size() - 1, aHeading.size(), aHeading) == 0) {
            at = from;
            break;
        }
    }
    if (at == std::string::npos) return {};
    const std::size_t start = aRecorded.rfind("\nmodule ", at) + 1;
    std::size_t stop = aRecorded.find("static H1_Title = \"", at + 1);
    const std::size_t footer = aRecorded.find("\nGetReport", at);
    if (stop == std::string::npos || (footer != std::string::npos && footer < stop)) stop = footer;
    stop = aRecorded.rfind("\nmodule ", stop);
    // The spacer before the next heading belongs to that heading.
    const std::size_t spacer = aRecorded.rfind("\nmodule ", stop - 1);
    if (spacer != std::string::npos && spacer > start &&
        aRecorded.compare(aRecorded.find('\n', spacer + 1) + 1, 24, "  subreport SubReport_M1") == 0)
        stop = spacer;
    return aRecorded.substr(start, stop + 1 - start);
}

// Compares aText with the golden text aName.txt of PZW_GOLDEN_DIR; PZW_UPDATE_GOLDEN=1 writes it.
void ExpectGoldenText(const std::string& aText, const std::string& aName) {
    const fs::path path = fs::path(EnvOrEmpty("PZW_GOLDEN_DIR")) / (aName + ".txt");
    if (!EnvOrEmpty("PZW_UPDATE_GOLDEN").empty()) std::ofstream(path, std::ios::binary) << aText;
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no golden text " << path;
    const std::string golden((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(aText, golden) << "the chapter differs from " << path << "\n" << PlainOutline(aText);
}

TEST_F(ReportEUPdfTest, ThreeReferencePositions) {
    TProject project;
    // Eurocode 2, interior column.
    TSlab interior;
    interior.Vd = 700;
    TPZWPosition* ec2 = project.FPositions->NewPosition(bvEC2);
    FillPosition(*ec2, interior);
    ec2->FNumber = "A1";
    // Eurocode 2, edge column with two openings.
    TSlab edge;
    edge.Vd = 300;
    edge.Raender = TStuetzeRaenderSet{srtLinks};
    edge.RandA = 0;
    TPZWPosition* ec2Edge = project.FPositions->NewPosition(bvEC2);
    FillPosition(*ec2Edge, edge);
    ec2Edge->FNumber = "B2";
    ec2Edge->FBeton->FAussparungen.NewRect(TPoint3D{0, 900, 0}, 300, 200);
    ec2Edge->FBeton->FAussparungen.NewCircle(TPoint3D{700, -600, 0}, 250);
    ec2Edge->CalcSchnitte(TStahlpilzInfo{});
    // SIA 262:2013 with a steel shear head.
    TPZWPosition* sia = project.FPositions->NewPosition(bvSIA262_2013);
    FillPosition(*sia, Sia(bvSIA262_2013, 250, 1400));
    sia->FStahlpilz->FIsChecked = true;
    sia->FNumber = "C3";

    struct TCase {
        TPZWPosition* Position;
        const char* Name;
        std::vector<std::string> Headings;
    };
    const std::string input = GetRes(400217);
    const std::vector<TCase> cases = {
        {ec2, "ec2_interior", {"1. " + input, "2. " + GetRes(400339) + " (" + GetRes(20000310) + ")"}},
        {ec2Edge, "ec2_edge_openings", {"1. " + input, GetRes(400101)}},
        {sia,
         "sia2013_steel_head",
         {"1. " + input, "2. " + GetRes(400339) + " (" + GetRes(20000053) + ")", GetRes(20000142)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TCustomResultEU* result = Calculate(*c.Position);
        ASSERT_NE(result, nullptr);
        TakeOverSteelHead(*c.Position);
        project.SetCurrentPosition(c.Position);
        std::string pdf;
        std::string rtf;
        Render(project, rtLang, c.Name, pdf, rtf);
        ASSERT_FALSE(pdf.empty());
        ASSERT_FALSE(rtf.empty());
        for (const std::string& heading : c.Headings) {
            EXPECT_NE(pdf.find(heading), std::string::npos) << "PDF lacks " << heading << "\n" << pdf;
            EXPECT_NE(rtf.find(heading), std::string::npos) << "RTF lacks " << heading;
        }
        // The control perimeter of the current result as the input shows lengths.
        const std::string u1 = GetRes(400341) + " u1 = " + result->Fu1.AsString(true, true, false, 0);
        EXPECT_NE(pdf.find(u1), std::string::npos) << "PDF lacks " << u1 << "\n" << pdf;
        EXPECT_NE(pdf.find(GetRes(400122) + ": " + c.Position->FNumber), std::string::npos);
        EXPECT_NE(pdf.find(GetRes(400213)), std::string::npos);
        EXPECT_NE(pdf.find(GetRes(20000623)), std::string::npos);
        // A steel head is named by the sizes of the head taken over.
        EXPECT_EQ(pdf.find("VSP 0-0-0"), std::string::npos) << pdf;
    }
}

// The lines of each page whose body ends with a heading (a bold line of 11 points or more: the
// chapter headings and the page header), as "page n: text".
std::vector<std::string> HeadingsAtThePageFoot(const TReportArchive& aArchive) {
    std::vector<std::string> alone;
    for (std::size_t p = 0; p < aArchive.Pages.size(); ++p) {
        const TArchivePage& page = aArchive.Pages[p];
        // The lowest item of the body: a text by its baseline, a rule by its place, a box by its foot.
        const TArchiveItem* last = nullptr;
        double lastFoot = 0;
        for (const TArchiveItem& item : page.Items) {
            const double top = item.Kind == TArchiveItemKind::Text ? item.Y - item.FontSize : item.Y;
            if (top < page.BodyTop - 0.5 || top > page.BodyBottom || item.Angle != 0) continue;
            const double foot = item.Kind == TArchiveItemKind::Text || item.Kind == TArchiveItemKind::Line
                                    ? item.Y
                                    : item.Y + item.H;
            if (!last || foot > lastFoot + 0.01) {
                last = &item;
                lastFoot = foot;
            }
        }
        if (last && last->Kind == TArchiveItemKind::Text && last->Bold && last->FontSize >= 11)
            alone.push_back("page " + std::to_string(p + 1) + ": " + last->Text);
    }
    return alone;
}

// No page ends with a heading: in long and short reports of the reference positions, in both
// languages, each heading stands on the page of the first block after it.
TEST_F(ReportEUPdfTest, NoPageEndsWithAHeading) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        bool Openings;
        bool SteelHead;
        TReportType Type;
        const char* Name;
    };
    const TCase cases[] = {
        {bvEC2, true, false, rtLang, "keep_ec2_edge_openings_long"},
        {bvEC2, true, false, rtKurz, "keep_ec2_edge_openings_short"},
        {bvEC2, false, false, rtLang, "keep_ec2_edge_long"},
        {bvSIA262_2013, false, false, rtLang, "keep_sia2013_long"},
        {bvSIA262_2013, false, true, rtLang, "keep_sia2013_steel_head_long"},
    };
    for (const TLanguageSelect language : {lsDE_DE, lsEN_GB}) {
        LanguageResources()->SetLanguageselect(language);
        for (const TCase& c : cases) {
            const std::string name = std::string(c.Name) + (language == lsDE_DE ? "_de" : "_en");
            SCOPED_TRACE(name);
            TProject project;
            TPZWPosition* p = project.FPositions->NewPosition(c.Code);
            if (c.Code == bvEC2) {
                TSlab edge;
                edge.Vd = 300;
                edge.Raender = TStuetzeRaenderSet{srtLinks};
                edge.RandA = 0;
                FillPosition(*p, edge);
            } else {
                FillPosition(*p, Sia(c.Code, 250, c.SteelHead ? 1400 : 900));
                p->FStahlpilz->FIsChecked = c.SteelHead;
            }
            p->FNumber = "K1";
            if (c.Openings) {
                p->FBeton->FAussparungen.NewRect(TPoint3D{0, 900, 0}, 300, 200);
                p->FBeton->FAussparungen.NewCircle(TPoint3D{700, -600, 0}, 250);
                p->CalcSchnitte(TStahlpilzInfo{});
            }
            ASSERT_NE(Calculate(*p), nullptr);
            TakeOverSteelHead(*p);
            project.SetCurrentPosition(p);
            ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
            TReportEUGenerator generator(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"), nullptr);
            generator.Report().SetToday("17.12.2026");
            generator.BuildReport(nullptr, c.Type);
            ASSERT_FALSE(generator.Stream().empty()) << generator.Problem();
            const TReportArchive archive = ReadReportArchive(generator.Stream());
            EXPECT_GE(archive.Pages.size(), c.Type == rtLang ? 4u : 1u);
            EXPECT_EQ(HeadingsAtThePageFoot(archive), std::vector<std::string>{});
            const fs::path dir = OutputDir("report_eu_output");
            const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
            std::ofstream(dir / (name + ".pdf"), std::ios::binary)
                .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
        }
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

// The list reports over two calculated positions, built without windows (every position ticked).
TEST_F(ReportEUPdfTest, PartsListOrderListAndDataCompilation) {
    TProject project;
    TSlab interior;
    interior.Vd = 700;
    TPZWPosition* a = project.FPositions->NewPosition(bvEC2);
    FillPosition(*a, interior);
    a->FNumber = "A1";
    a->FAnzahl = 2;
    a->FEinstellung->FPositionSchienen = pstUnten;
    a->FEinstellung->FAbstandhalter = ahtDSKV;
    TPZWPosition* b = project.FPositions->NewPosition(bvEC2);
    FillPosition(*b, interior);
    b->FNumber = "B2";
    ASSERT_NE(Calculate(*a), nullptr);
    ASSERT_NE(Calculate(*b), nullptr);
    project.SetCurrentPosition(a);
    ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
    const TReportDataList& rails = *a->FResultList->CurrentResult()->FReportDataList;
    ASSERT_GT(rails.Count(), 0u);
    for (const auto& [type, name, texts] :
         std::vector<std::tuple<TReportType, std::string, std::vector<int>>>{
             {rtStueckliste, "ec2_parts_list", {400242, 400250, 400249, 20000229, 20000228}},
             {rtBestellliste, "ec2_order_list", {20000108, 20000127, 20000132, 400250}},
             {rtDatenzusammenstellung, "ec2_data_compilation", {20000107, 400086, 400090, 20000113}},
             {rtAuschreibung, "ec2_tender_text", {400241, 400243, 20038103}}}) {
        SCOPED_TRACE(name);
        TReportEU report(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
        report.SetToday("17.12.2026");
        report.BuildReport(type);
        ASSERT_FALSE(report.Stream().empty());
        const TReportArchive archive = ReadReportArchive(report.Stream());
        const fs::path dir = OutputDir("report_eu_output");
        const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
        const std::string file = (dir / (name + ".pdf")).string();
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
        RunCommand("pdftoppm -r 60 -png '" + file + "' '" + (dir / name).string() + "'");
        const std::string text = Squeezed(RunCommand("pdftotext -layout '" + file + "' -"));
        for (int id : texts)
            EXPECT_NE(text.find(GetRes(id)), std::string::npos) << "PDF lacks " << id << "\n" << text;
        EXPECT_NE(text.find("A1"), std::string::npos) << text;
        EXPECT_NE(text.find("B2"), std::string::npos) << text;
        if (type == rtStueckliste) {
            // The first rail type of A1: two pieces of its rails.
            const std::string row =
                "A1 2 " + std::to_string(2 * rails[0]->FSchieneAnzahl) + " " + rails[0]->FSchieneTyp;
            EXPECT_NE(text.find(row), std::string::npos) << row << "\n" << text;
        }
    }
}

TEST_F(ReportEUPdfTest, GermanShortReport) {
    LanguageResources()->SetLanguageselect(lsDE_DE);
    TProject project;
    TSlab slab;
    slab.Vd = 700;
    TPZWPosition* p = project.FPositions->NewPosition(bvEC2);
    FillPosition(*p, slab);
    p->FNumber = "D1";
    ASSERT_NE(Calculate(*p), nullptr);
    project.SetCurrentPosition(p);
    std::string pdf;
    std::string rtf;
    Render(project, rtKurz, "ec2_short_german", pdf, rtf);
    for (int id : {20000309, 400217, 400213, 400367, 20000226})
        EXPECT_NE(pdf.find(GetRes(id)), std::string::npos) << "PDF lacks text " << id << "\n" << pdf;
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

// The member of the footing tests of the calculation as a position of the project.
TPZWPosition* AddFooting(TProject& aProject, TBauteilposition aMember, double aVd, double aSigma0) {
    TPZWPosition* p = aProject.FPositions->NewPosition(bvEC2);
    FillFooting(*p, aMember, aVd, aSigma0);
    return p;
}

// The proof chapters of calculated reference positions, one per chapter family and form: the
// canonical text of the chapter against the stored one (PZW_UPDATE_GOLDEN=1 rewrites it; the
// plain reading is written beside the test output to look at), and the PDF of the report.
TEST_F(ReportEUPdfTest, ProofChaptersOfReferencePositions) {
    TProject project;
    TSlab slab;
    slab.Vd = 700;
    slab.Vddyn = 100;
    TPZWPosition* ec2 = project.FPositions->NewPosition(bvEC2);
    FillPosition(*ec2, slab);
    ec2->FNumber = "E1";
    // A single footing with overhangs of 2000 mm: A_f = (0.4 + 4.0)^2 = 19.36 m2, under the soil
    // pressure of the whole load.
    TPZWPosition* single = AddFooting(project, btEinzelfundament, 3000, 3000 / 19.36);
    auto& footing = dynamic_cast<TBetonEU&>(*single->FBeton);
    SetMm(footing.FFundamentueberstand_x, 2000);
    SetMm(footing.FFundamentueberstand_y, 2000);
    single->FNumber = "E2";
    TPZWPosition* plate = AddFooting(project, btFundamentPlatte, 3000, 200);
    plate->FNumber = "E3";
    TSlab swiss = Sia(bvSIA262_2013, 250, 900);
    swiss.Vddyn = 150;
    TPZWPosition* sia = project.FPositions->NewPosition(bvSIA262_2013);
    FillPosition(*sia, swiss);
    sia->FNumber = "S1";

    struct TCase {
        TPZWPosition* Position;
        TReportType Type;
        const char* Name;
        // Texts the PDF shows (pdftotext, blanks squeezed).
        std::vector<std::string> Shown;
    };
    const std::vector<TCase> cases = {
        {ec2, rtLang, "proof_ec2_slab", {GetRes(400340), GetRes(400345), GetRes(400347)}},
        {ec2, rtKurz, "proof_ec2_slab_short", {}},
        {single, rtLang, "proof_ec2_single_footing", {GetRes(400346)}},
        {plate, rtLang, "proof_ec2_foundation_plate", {GetRes(400346)}},
        {sia,
         rtLang,
         "proof_sia2013_slab",
         {GetRes(20000064), "Zif. 4.3.6.3.1", GetRes(20000065), GetRes(20000066)}},
        {sia, rtKurz, "proof_sia2013_short", {}},
    };
    const char* golden = std::getenv("PZW_GOLDEN_DIR");
    ASSERT_NE(golden, nullptr);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(Calculate(*c.Position), nullptr);
        project.SetCurrentPosition(c.Position);
        ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
        TReportEU recorded(project, RecorderFolder());
        recorded.SetToday("17.12.2026");
        recorded.BuildReport(c.Type);
        const std::string transcript(recorded.Stream().begin(), recorded.Stream().end());
        const std::vector<std::string> chapter = ChapterLines(transcript, GetRes(400339));
        ASSERT_GT(chapter.size(), 5u) << transcript;
        const std::string actual = Joined(chapter);
        std::ofstream(OutputDir(c.Name) / (std::string(c.Name) + ".txt"), std::ios::binary) << actual;
        std::ofstream(OutputDir(c.Name) / (std::string(c.Name) + ".plain.txt"), std::ios::binary)
            << Joined(ReadChapter(chapter));
        const fs::path stored = fs::path(golden) / (std::string(c.Name) + ".txt");
        if (std::getenv("PZW_UPDATE_GOLDEN")) std::ofstream(stored, std::ios::binary) << actual;
        std::ifstream in(stored, std::ios::binary);
        const std::string expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(actual, expected) << "the chapter differs from " << stored;

        std::string pdf;
        std::string rtf;
        Render(project, c.Type, c.Name, pdf, rtf);
        for (const std::string& text : c.Shown) {
            EXPECT_NE(pdf.find(text), std::string::npos) << "PDF lacks " << text << "\n" << pdf;
            EXPECT_NE(rtf.find(text), std::string::npos) << "RTF lacks " << text;
        }
    }
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// Reference positions of the proof chapters, calculated by the built library: the chapter's
// report data against its golden canonical text (hand-checked), a few worked numbers in the rows
// as the reader sees them, and the long report as PDF with its pages written as PNG.
TEST_F(ReportEUPdfTest, ProofChapterReferencePositions) {
    const std::string shear = GetRes(20000294) + " (" + GetRes(20000311) + ")";
    struct TCase {
        const char* Name;
        std::unique_ptr<TPZWPosition> Position;
        std::string Heading;
        std::vector<std::string> Rows;  // plain rows the chapter holds
    };
    std::vector<TCase> cases;
    // One-sided wall in a solid slab: V_Rd,c = 0.1 * 2 * (100 * 0.01 * 30)^(1/3) * 1000 * 200 / 1000
    // = 124.29 kN; z = min(180, max(200 - 25 - 30, 200 - 50)) = 150.
    cases.push_back({"approval_wall",
                     MakeWall({}),
                     shear,
                     {" | = | 124.29 kN\n", "VEd \xE2\x81\x84 VRd,c | = | 300.00 kN \xE2\x81\x84 124.29 kN\n",
                      " | = | 1000 \xCE\x87 150 \xCE\x87 0.75 \xCE\x87 17.00 \xE2\x81\x84 (cot("}});
    // Strip footing: V_Ed,red = 300 * 375 / (125 + 375) = 225 kN.
    {
        auto strip = MakeWall({stWandEinseitig, 300, 0, 400, btStreifenFundament});
        SetMm(dynamic_cast<TBetonEU&>(*strip->FBeton).FFundamentueberstand_x, 375);
        dynamic_cast<TLoadEC2&>(*strip->FLoad).FBodenpressung_r = 200;
        cases.push_back({"approval_strip_footing",
                         std::move(strip),
                         shear,
                         {"VEd \xE2\x81\x84 VRd,c | = | 225.00 kN \xE2\x81\x84 ", "(300.00 kN/m - "}});
    }
    // A column 2400 x 300: the top and bottom zones are designed; only the top one is printed.
    cases.push_back({"approval_long_column",
                     MakeLongColumn(1600, btMassivDecke, 2400),
                     shear,
                     {GetRes(20000294) + " " + GetRes(400121) + "/" + GetRes(400120) + "\n"}});
    {
        auto head = MakePosition(Sia(bvSIA262_2013, 250, 1400));
        head->FStahlpilz->FIsChecked = true;
        cases.push_back({"sia2013_steel_head", std::move(head), GetRes(20000142), {}});
    }
    {
        TSlab slab;
        slab.Vd = 700;
        slab.Bauteil = btElementDecke;
        auto element = MakePosition(slab);
        element->FElementdecke->FMontagegittertraeger->FEnable = true;
        element->FElementdecke->FSchubgittertraeger->FEnable = true;
        cases.push_back({"ec2_element_slab", std::move(element), GetRes(400351), {}});
    }
    {
        auto integrity = MakePosition(Sia(bvSIA262_2013, 250, 900));
        auto& bars = dynamic_cast<TBewehrungEU&>(*integrity->FBewehrung);
        bars.FSicherungTotaleinsturz = true;
        bars.FSintx = bars.FSinty = 150;
        bars.FDintx = bars.FDinty = 16;
        // V_res = 900 / 1.4 = 642.86 kN.
        cases.push_back(
            {"sia2013_integrity",
             std::move(integrity),
             GetRes(400339) + " (" + GetRes(20000053) + ")",
             {"Vres | = | Vd \xE2\x81\x84 1.4\n", " | = | 900.00 kN \xE2\x81\x84 1.4\n", " | = | 642.86 kN\n",
              "uint | = | 2 \xCE\x87 (sint,x + 0.50 \xCE\x87 \xCF\x80 \xCE\x87 dint,x) + 2 \xCE\x87 "
              "(sint,y"}});
    }

    for (TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TProject project;
        TPZWPosition* position = project.FPositions->DuplicatePosition(*c.Position);
        position->FNumber = "R1";
        ASSERT_NE(Calculate(*position), nullptr);
        TakeOverSteelHead(*position);
        project.SetCurrentPosition(position);
        ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
        const std::string recorded = Recorded(project, rtLang);
        const std::string chapter = ChapterText(recorded, c.Heading);
        ASSERT_FALSE(chapter.empty()) << c.Heading << "\n" << PlainOutline(recorded);
        ExpectGoldenText(chapter, c.Name);
        const std::string plain = PlainOutline(chapter);
        for (const std::string& row : c.Rows)
            EXPECT_NE(plain.find(row), std::string::npos) << row << "\n" << plain;
        std::string pdf;
        std::string rtf;
        Render(project, rtLang, c.Name, pdf, rtf);
        EXPECT_NE(pdf.find(c.Heading), std::string::npos) << pdf;
        EXPECT_NE(rtf.find(c.Heading), std::string::npos);
    }
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// The PDF (and RTF) of a report's archive, written beside the test output with its pages as PNG.
TReportArchive WriteReport(const std::vector<std::uint8_t>& aStream, const std::string& aName,
                           std::string& aPdfFile) {
    EXPECT_FALSE(aStream.empty()) << aName;
    if (aStream.empty()) return {};
    TReportArchive archive = ReadReportArchive(aStream);
    const fs::path dir = OutputDir("report_documents");
    const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
    aPdfFile = (dir / (aName + ".pdf")).string();
    std::ofstream(aPdfFile, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
    std::ofstream(dir / (aName + ".rtf"), std::ios::binary) << RenderArchiveRtf(archive);
    EXPECT_TRUE(WritePagePictures(aPdfFile, dir / aName, 60)) << aName;
    return archive;
}

// A report of a project of one position as the program's generator builds it, its dates in aDates.
TReportArchive RenderGenerated(TProject& aProject, TReportType aType, const std::string& aName,
                               const QLocale& aDates, std::string& aPdfFile) {
    EXPECT_EQ(aProject.FPositions->Count(), 1u) << "the generator would ask for the positions";
    ergebnispage::CollectProjectRailTypes(aProject, dmPZWDB());
    TReportEUGenerator generator(aProject, EnvOrEmpty("PZW_TEST_PRINT_DIR"), nullptr);
    generator.SetDateLocale(aDates);
    generator.BuildReport(nullptr, aType);
    EXPECT_TRUE(generator.Problem().empty()) << generator.Problem();
    return WriteReport(generator.Stream(), aName, aPdfFile);
}

// A report of every position of the project (no picker: all are taken), dated 17.12.2026.
TReportArchive RenderAll(TProject& aProject, TReportType aType, const std::string& aName,
                         std::string& aPdfFile) {
    ergebnispage::CollectProjectRailTypes(aProject, dmPZWDB());
    TReportEU report(aProject, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    report.SetToday("17.12.2026");
    report.BuildReport(aType);
    return WriteReport(report.Stream(), aName, aPdfFile);
}

std::string PdfText(const std::string& aFile, int aPage = 0) {
    const std::string pages = aPage ? " -f " + std::to_string(aPage) + " -l " + std::to_string(aPage) : "";
    return RunCommand("pdftotext -layout" + pages + " '" + aFile + "' -");
}

std::vector<std::string> TextLines(const std::string& aText) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at = aText.find('\n'); at != std::string::npos; at = aText.find('\n', from)) {
        lines.push_back(aText.substr(from, at - from));
        from = at + 1;
    }
    return lines;
}

// The line of aText that holds aPart (empty when none does).
std::string LineWith(const std::string& aText, const std::string& aPart) {
    for (const std::string& line : TextLines(aText))
        if (line.find(aPart) != std::string::npos) return line;
    return {};
}

// When Cancel is clicked in a long series of four positions: once the bar has reached its end
// (the print library lays the pages out), or on the second turn of the event loop while the bar
// still stands at its start (the first position's body: the turn after its first picture).
enum class TCancelMoment { DuringTheLayout, DuringTheFirstPictures };

class ReportDocumentsTest : public ReportEUPdfTest {
  protected:
    void CancelALongSeries(TCancelMoment aMoment);
    // An Eurocode 2 interior column of 700 kN, calculated, its first result with rails current.
    TPZWPosition* AddCalculated(TProject& aProject, const char* aNumber) {
        TSlab slab;
        slab.Vd = 700;
        TPZWPosition* p = aProject.FPositions->NewPosition(bvEC2);
        FillPosition(*p, slab);
        p->FNumber = aNumber;
        EXPECT_NE(Calculate(*p), nullptr);
        aProject.SetCurrentPosition(p);
        return p;
    }
};

// The rails read as the product in the short report and the order list, in either language:
// "<count> x PZW-<studs>/<diameter>/<height>-<length>".
TEST_F(ReportDocumentsTest, RailsAreNamedByTheProductInBothLanguages) {
    TProject project;
    AddCalculated(project, "A1");
    // The short report lists "<count> x <designation>", the order list the count in a column.
    const std::regex designation(R"(PZW-\d+/\d+/\d+-\d+)");
    const std::regex counted(R"(\d+ x PZW-\d+/\d+/\d+-\d+)");
    for (const TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        LanguageResources()->SetLanguageselect(language);
        for (const auto& [type, name] : std::vector<std::pair<TReportType, std::string>>{
                 {rtKurz, "rails_short"}, {rtBestellliste, "rails_order_list"}}) {
            const std::string stem = name + (language == lsDE_DE ? "_de" : "_en");
            SCOPED_TRACE(stem);
            std::string file;
            RenderGenerated(project, type, stem, QLocale(QLocale::English, QLocale::UnitedKingdom), file);
            const std::string text = Squeezed(PdfText(file));
            EXPECT_TRUE(std::regex_search(text, type == rtKurz ? counted : designation)) << text;
            EXPECT_EQ(text.find("Input-"), std::string::npos) << text;
            EXPECT_EQ(text.find("Eingabe-"), std::string::npos) << text;
        }
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

// The letterhead of a project with an office address: each address line and the engineer line
// stand on lines of their own, left of the right-hand texts, which nothing overlaps; a series
// report names on each page the position it belongs to, and its title lists them.
TEST_F(ReportDocumentsTest, LetterheadLinesAndTheFootersOfASeries) {
    TProject project;
    project.FAnschrift = "Ingenieure AG\r\nHauptstrasse 1";
    project.FBearbeiter = "Meier";
    project.FBauvorhaben = "Neubau Schulhaus mit einer langen Bezeichnung des Bauvorhabens";
    AddCalculated(project, "A1");
    AddCalculated(project, "B2");
    std::string file;
    const TReportArchive archive = RenderAll(project, rtSerienkurzausdruck, "series_letterhead", file);
    ASSERT_GE(archive.Pages.size(), 2u);
    const std::string first = PdfText(file, 1);
    const std::string office = LineWith(first, "Ingenieure AG");
    const std::string street = LineWith(first, "Hauptstrasse 1");
    const std::string engineer = LineWith(first, "Engineer: Meier");
    EXPECT_FALSE(office.empty()) << first;
    EXPECT_FALSE(street.empty()) << first;
    EXPECT_FALSE(engineer.empty()) << first;
    EXPECT_EQ(office.find("Hauptstrasse"), std::string::npos) << office;
    EXPECT_EQ(street.find("Engineer"), std::string::npos) << street;
    // Nothing on the left of the letterhead reaches the right-hand texts.
    for (const TArchivePage& page : archive.Pages) {
        double rightStart = archive.PageWidth;
        for (const TArchiveItem& item : page.Items)
            if (item.Kind == TArchiveItemKind::Text && item.Y < page.BodyTop &&
                std::abs(item.X + item.W - (archive.PageWidth - archive.MarginRight)) < 0.5)
                rightStart = std::min(rightStart, item.X);
        ASSERT_LT(rightStart, archive.PageWidth);
        for (const TArchiveItem& item : page.Items) {
            const bool left =
                item.Kind == TArchiveItemKind::Text && item.Y < page.BodyTop && item.X < rightStart;
            if (left) {
                EXPECT_LT(item.X + item.W, rightStart) << item.Text;
            }
        }
    }
    // Each page names its own position in the footer; the title lists both.
    std::size_t lastOfFirst = 0;
    for (std::size_t p = 0; p < archive.Pages.size(); ++p) {
        const std::string page = PdfText(file, static_cast<int>(p) + 1);
        EXPECT_EQ(page.find('^'), std::string::npos) << page;
        const bool second = archive.Pages[p].Section == archive.Pages.back().Section;
        if (!second) lastOfFirst = p;
        EXPECT_NE(page.find(second ? "Position: B2" : "Position: A1"), std::string::npos) << p << "\n"
                                                                                          << page;
        EXPECT_EQ(page.find(second ? "Position: A1" : "Position: B2"), std::string::npos) << p << "\n"
                                                                                          << page;
    }
    EXPECT_LT(lastOfFirst + 1, archive.Pages.size());
    const std::string info = RunCommand("pdfinfo '" + file + "'");
    EXPECT_NE(LineWith(info, "Title:").find(" Position: A1, Position: B2"), std::string::npos) << info;
}

// A Eurocode 2 report on the paper of the user's locale and printer, as pdfinfo reads the PDF:
// US Letter 612 x 792 pt (8 1/2 x 11 in) in the United States and Canada, A4 595 x 842 pt
// (210 x 297 mm) in Germany; a default printer's A4 paper wins over the locale.
TEST_F(ReportEUPdfTest, AEurocodeReportIsOnThePaperOfTheLocaleOrThePrinter) {
    TProject project;
    TSlab slab;
    slab.Vd = 700;
    TPZWPosition* p = project.FPositions->NewPosition(bvEC2);
    FillPosition(*p, slab);
    p->FNumber = "P1";
    ASSERT_NE(Calculate(*p), nullptr);
    project.SetCurrentPosition(p);
    const struct {
        const char* Name;
        QLocale Locale;
        QPageSize Printer;
        const char* Size;
    } cases[] = {
        {"ec2_paper_en_us", QLocale(QStringLiteral("en_US")), QPageSize(), "612 x 792 pts (letter)"},
        {"ec2_paper_en_ca", QLocale(QStringLiteral("en_CA")), QPageSize(), "612 x 792 pts (letter)"},
        {"ec2_paper_de_de", QLocale(QStringLiteral("de_DE")), QPageSize(), "595 x 842 pts (A4)"},
        {"ec2_paper_en_us_a4_printer", QLocale(QStringLiteral("en_US")), QPageSize(QPageSize::A4),
         "595 x 842 pts (A4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string pdf;
        std::string rtf;
        Render(project, rtKurz, c.Name, pdf, rtf, PaperDefaultsOf(c.Locale, c.Printer));
        const std::string file = (OutputDir("report_eu_output") / (std::string(c.Name) + ".pdf")).string();
        const std::string info = RunCommand("pdfinfo '" + file + "'");
        EXPECT_NE(LineWith(info, "Page size:").find(c.Size), std::string::npos) << info;
        EXPECT_NE(pdf.find("P1"), std::string::npos) << pdf;
    }
}

// The program's generator takes the paper from the user's environment: the same report on Letter
// with LC_ALL=en_US.UTF-8 and on A4 with LC_ALL=de_DE.UTF-8 (no default printer on the test
// machine, whose paper would come first).
TEST_F(ReportEUPdfTest, TheProgramsReportFollowsThePaperOfTheUsersLocale) {
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull()) << "a default printer chooses the paper here";
    TProject project;
    TSlab slab;
    slab.Vd = 700;
    TPZWPosition* p = project.FPositions->NewPosition(bvEC2);
    FillPosition(*p, slab);
    p->FNumber = "P1";
    ASSERT_NE(Calculate(*p), nullptr);
    project.SetCurrentPosition(p);
    const char* saved = std::getenv("LC_ALL");
    const std::string before = saved ? saved : "";
    for (const auto& [locale, size] : {std::pair{"en_US.UTF-8", "612 x 792 pts (letter)"},
                                       std::pair{"de_DE.UTF-8", "595 x 842 pts (A4)"}}) {
        SCOPED_TRACE(locale);
        setenv("LC_ALL", locale, 1);
        TReportEUGenerator generator(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"), nullptr);
        generator.Report().SetToday("17.12.2026");
        generator.BuildReport(nullptr, rtKurz);
        ASSERT_FALSE(generator.Stream().empty()) << generator.Problem();
        const std::vector<std::uint8_t> pdf = RenderArchivePdf(ReadReportArchive(generator.Stream()));
        const fs::path file = OutputDir("report_eu_output") / "ec2_paper_of_the_environment.pdf";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
        const std::string info = RunCommand("pdfinfo '" + file.string() + "'");
        EXPECT_NE(LineWith(info, "Page size:").find(size), std::string::npos) << info;
    }
    if (saved)
        setenv("LC_ALL", before.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// A click on a report type's button where a user clicks it: on its round mark.
void ClickChoice(TfrmPZWPrintPreview& aPreview, TReportChoice aChoice) {
    QRadioButton* button = aPreview.ChoiceButton(aChoice);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// The preview's prompts: no question is expected, an error is kept.
class TNoPrompts final : public IPreviewPrompts {
  public:
    std::optional<std::string> SaveFileName(QWidget*, const std::string&, const std::string&,
                                            const std::string&, const std::string&) override {
        return std::nullopt;
    }
    bool Confirm(QWidget*, const QString&) override { return false; }
    void Error(QWidget*, const QString& aText) override { Errors.push_back(aText.toStdString()); }
    void Inform(QWidget*, const QString& aText) override { Errors.push_back(aText.toStdString()); }
    bool OpenDocument(const std::string&) override { return true; }
    void Print(QWidget*, const TReportArchive&) override {}
    std::vector<std::string> Errors;
};

// The long series of four positions chosen in the preview as a user does, with Cancel clicked
// at aMoment (the progress window takes its events meanwhile): the preview shows no page and
// holds no PDF, the print library has forgotten the report (nothing of it is left to lay out),
// and the next report is made whole.
void ReportDocumentsTest::CancelALongSeries(TCancelMoment aMoment) {
    TProject project;
    for (const char* number : {"A1", "A2", "A3", "A4"}) AddCalculated(project, number);
    ergebnispage::CollectProjectRailTypes(project, dmPZWDB());
    SetPositionPicker(
        [](TProject& aProject, TReportType aType, int) { return TickablePositions(aProject, aType); });
    struct TForgetPicker {
        ~TForgetPicker() { SetPositionPicker({}); }
    } forget;
    const fs::path dir = OutputDir("report_documents");
    TNoPrompts prompts;
    TfrmPZWPrintPreview preview(
        nullptr,
        ProgramReportFactory(EnvOrEmpty("PZW_TEST_PRINT_DIR"), (dir / "user.ini").string(), ShareDir()),
        &prompts);
    project.FReportType = rtKurz;
    preview.SetProject(&project);
    preview.Init();
    preview.LoadResStrings();
    preview.UpdateVisibilities();
    preview.resize(900, 700);
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    TfrmCommonProgress* progress = preview.FormProgress();
    ASSERT_NE(progress, nullptr);

    // Watches the progress window from the event loop, with the offer to cancel shown, and clicks
    // Cancel once at aMoment; counts the turns before the click, and those after it in which the
    // bar had moved on from where it stood at the click.
    int clicks = 0;
    int turnsBefore = 0;
    int turnsAtTheStart = 0;
    double clickedAt = -1;
    int turnsMovedOn = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const bool offered = progress->isVisible() && progress->CancelButton()->isVisible();
        if (!offered) return;
        if (clicks > 0) {
            if (progress->ProgressCurrent() > clickedAt) ++turnsMovedOn;
            return;
        }
        const bool atEnd = progress->ProgressCurrent() >= progress->ProgressMax();
        if (progress->ProgressCurrent() == 0) ++turnsAtTheStart;
        const bool now = aMoment == TCancelMoment::DuringTheLayout ? atEnd : turnsAtTheStart == 2;
        if (!now) {
            ++turnsBefore;
            return;
        }
        ++clicks;
        clickedAt = progress->ProgressCurrent();
        QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
    });
    watch.start();
    ClickChoice(preview, TReportChoice::Serienlangausdruck);
    watch.stop();
    EXPECT_EQ(project.FReportType, rtSerienlangausdruck);
    EXPECT_GT(turnsBefore, 0) << "the series took no events before the click";
    EXPECT_EQ(clicks, 1) << "the series took no events at the moment of the click";
    if (aMoment == TCancelMoment::DuringTheFirstPictures) {
        EXPECT_EQ(clickedAt, 0);
        // Stopped within the first position: its body was not finished, nor another begun.
        EXPECT_EQ(turnsMovedOn, 0) << "the series went on after Cancel";
    }
    EXPECT_EQ(preview.PageCount(), 0);
    EXPECT_TRUE(preview.PdfStream().empty());
    EXPECT_TRUE(prompts.Errors.empty()) << prompts.Errors.front();
    EXPECT_FALSE(progress->isVisible());
    // The print library holds nothing of the cancelled report.
    {
        TPrintDLL print(EnvOrEmpty("PZW_TEST_PRINT_DIR") + "/" + TPrintDLL::kLibraryFile);
        ASSERT_TRUE(print.IsReady()) << print.ErrorDetail();
        std::vector<std::uint8_t> left;
        EXPECT_EQ(print.GetReport(left), PZW_PRINT_NO_REPORT);
        EXPECT_TRUE(left.empty());
    }
    // Not cancelled, the same series is laid out whole: a page of its own for each position.
    ClickChoice(preview, TReportChoice::Kurzausdruck);
    ClickChoice(preview, TReportChoice::Serienlangausdruck);
    ASSERT_GE(preview.PageCount(), 4);
    std::set<std::uint32_t> sections;
    for (const TArchivePage& page : preview.Archive().Pages) sections.insert(page.Section);
    EXPECT_EQ(sections.size(), 4u);
    EXPECT_FALSE(preview.PdfStream().empty());
    preview.hide();
}

TEST_F(ReportDocumentsTest, CancelDuringTheLayoutOfASeriesStopsIt) {
    CancelALongSeries(TCancelMoment::DuringTheLayout);
}

// Between a position's pictures the window takes its events too, and Cancel clicked there stops
// the series at once.
TEST_F(ReportDocumentsTest, CancelWhileTheFirstPicturesOfASeriesAreDrawnStopsIt) {
    CancelALongSeries(TCancelMoment::DuringTheFirstPictures);
}

// The dates of the order follow the user's short date format (US English here: M/d/yy), and a
// German report is dated in German even where the user's locale is none.
TEST_F(ReportDocumentsTest, DatesFollowTheUsersShortFormat) {
    TProject project;
    AddCalculated(project, "A1");
    TBestelldaten& order = *project.FBestelldaten;
    order.FBestelldatumEnabled = true;
    order.FLieferdatumEnabled = true;
    order.FBestelldatum.Value = 46373;  // 2026-12-17: 46373 days after 1899-12-30
    order.FLiefertermin.Value = 46392;  // 2027-01-05
    std::string file;
    RenderGenerated(project, rtBestellliste, "order_dates_us",
                    QLocale(QLocale::English, QLocale::UnitedStates), file);
    const std::string text = Squeezed(PdfText(file));
    EXPECT_NE(text.find("12/17/26"), std::string::npos) << text;
    EXPECT_NE(text.find("1/5/27"), std::string::npos) << text;
    EXPECT_EQ(text.find("17.12.2026"), std::string::npos) << text;

    // The locale of the dates: the user's where it speaks the texts' language, else that language's.
    EXPECT_EQ(ReportDateLocale(QLocale(QLocale::English, QLocale::UnitedStates), lsEN_GB).name(), "en_US");
    EXPECT_EQ(ReportDateLocale(QLocale::c(), lsDE_DE).name(), "de_DE");
    EXPECT_EQ(ReportDateLocale(QLocale(QLocale::English, QLocale::UnitedStates), lsDE_DE).name(), "de_DE");
    LanguageResources()->SetLanguageselect(lsDE_DE);
    RenderGenerated(project, rtKurz, "short_dates_de", ReportDateLocale(QLocale::c(), lsDE_DE), file);
    const std::string german = Squeezed(PdfText(file, 1));
    // German short dates: "17.12.26"; no English month.
    EXPECT_TRUE(std::regex_search(german, std::regex(R"(Datum: \d{2}\.\d{2}\.\d{2})"))) << german;
    for (const char* month :
         {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"})
        EXPECT_EQ(german.find(std::string(" ") + month + " "), std::string::npos) << german;
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

// The tender text names each position's own member, and its column head names no member.
TEST_F(ReportDocumentsTest, TenderTextNamesEachMember) {
    TProject project;
    AddCalculated(project, "A1");
    TPZWPosition* plate = AddFooting(project, btFundamentPlatte, 3000, 200);
    plate->FNumber = "B2";
    ASSERT_NE(Calculate(*plate), nullptr);
    for (const TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        LanguageResources()->SetLanguageselect(language);
        std::string file;
        RenderAll(project, rtAuschreibung, language == lsDE_DE ? "tender_de" : "tender_en", file);
        const std::string text = Squeezed(PdfText(file));
        const std::string member =
            language == lsDE_DE ? "Massivdecke, Plattendicke: " : "Solid slab, slab thickness: ";
        EXPECT_NE(text.find(member), std::string::npos) << text;
        const std::string plateMember =
            language == lsDE_DE ? "Fundamentplatte, Plattendicke: " : "Foundation plate, slab thickness: ";
        EXPECT_NE(text.find(plateMember), std::string::npos) << text;
        EXPECT_EQ(text.find("Elementdecke"), std::string::npos) << text;
        EXPECT_EQ(text.find("element slab"), std::string::npos) << text;
        EXPECT_NE(text.find(language == lsDE_DE ? "Beschreibung" : "Description"), std::string::npos) << text;
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

// All runs of blanks and line ends as one blank: a text the PDF wraps reads as written.
std::string OneLine(const std::string& aText) {
    std::string out;
    for (const char c : aText) {
        const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
        if (blank && (out.empty() || out.back() == ' ')) continue;
        out += blank ? ' ' : c;
    }
    return out;
}

// A language text as the report prints it and pdftotext reads it: a symbol's index ("l_S") is
// set lowered, and reads back as plain letters after its symbol ("lS").
std::string AsPrinted(const std::string& aText) {
    return std::regex_replace(aText, std::regex("(^|[^A-Za-z0-9])([A-Za-z])_"), "$1$2");
}

// Every result kind of every European report form, read back from the PDF: a failed design
// names its kind where the verdict stands and carries neither a sentence that no reinforcement
// is needed nor a note on how rails are placed; a design without studs carries no such note, no
// note on the studs' resistance and no arrangement chapter either; a design with rails has the note
// of the layout it placed and its arrangement chapter. The
// positions are calculated by the built library (each needs studs); the kind is then set as the
// library sets it for a failed design, the rails cleared.
TEST_F(ReportEUPdfTest, EveryResultKindTellsItsVerdict) {
    TSlab slab;
    slab.Vd = 700;
    TSlab sia2003 = Sia(bvSIA, 250, 500);
    struct TFamily {
        const char* Name;
        std::function<std::unique_ptr<TPZWPosition>()> Make;
        int Placed;  // the placement note of the layout the design placed
    };
    const std::vector<TFamily> families = {
        {"ec2_slab", [&] { return MakePosition(slab); }, 20038400},
        {"ec2_single_footing",
         [] {
             auto p = MakeFooting(btEinzelfundament, 3000, 3000 / 19.36);
             auto& footing = dynamic_cast<TBetonEU&>(*p->FBeton);
             SetMm(footing.FFundamentueberstand_x, 2000);
             SetMm(footing.FFundamentueberstand_y, 2000);
             return p;
         },
         20038401},
        {"ec2_foundation_plate", [] { return MakeFooting(btFundamentPlatte, 3000, 200); }, 20038401},
        {"sia2013", [] { return MakePosition(Sia(bvSIA262_2013, 250, 900)); }, 20038400},
        {"sia2003", [&] { return MakePosition(sia2003); }, 20038400},
        {"approval_wall", [] { return MakeWall({}); }, 20038403},
    };
    const std::vector<std::string> notRequired = {GetRes(400380),   GetRes(400343),   GetRes(20000283),
                                                  GetRes(20000293), GetRes(20000307), GetRes(20000250)};
    // Every placement note, the notes on the studs' resistance and the arrangement chapter's title:
    // none stands where the design placed no rails.
    const std::vector<std::string> placements = {GetRes(20038400), GetRes(20038401), GetRes(20038402),
                                                 GetRes(20038403), GetRes(20000090), GetRes(20000226)};
    for (const TFamily& family : families) {
        TProject project;
        TPZWPosition* calculated = project.FPositions->DuplicatePosition(*family.Make());
        ASSERT_NE(Calculate(*calculated), nullptr) << family.Name;
        for (int k = 0; k < static_cast<int>(EnumCount<TResultKind>()); ++k) {
            const auto kind = static_cast<TResultKind>(k);
            for (const TReportType type : {rtLang, rtKurz}) {
                const std::string name = std::string(family.Name) + "_kind_" + std::to_string(k) +
                                         (type == rtLang ? "_long" : "_short");
                SCOPED_TRACE(name);
                TProject one;
                TPZWPosition* p = one.FPositions->DuplicatePosition(*calculated);
                p->FNumber = "K" + std::to_string(k);
                TCustomResultEU* result = (*p->FResultList)[0];
                for (std::size_t i = 0; i < p->FResultList->Count(); ++i)
                    if ((*p->FResultList)[i]->FResultKind == rkPZWErforderlich) result = (*p->FResultList)[i];
                result->FResultKind = kind;
                if (kind != rkPZWErforderlich) result->Stranglist()->Clear();
                p->FKonstruktiveLeisten = false;
                p->FResultList->SetCurrentResult(result);
                one.SetCurrentPosition(p);
                TReportEU report(one, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
                report.SetToday("17.12.2026");
                report.BuildReport(type);
                ASSERT_FALSE(report.Stream().empty());
                const std::vector<std::uint8_t> pdf = RenderArchivePdf(ReadReportArchive(report.Stream()));
                const std::string file = (OutputDir("report_eu_kinds") / (name + ".pdf")).string();
                std::ofstream(file, std::ios::binary)
                    .write(reinterpret_cast<const char*>(pdf.data()),
                           static_cast<std::streamsize>(pdf.size()));
                const std::string text = OneLine(RunCommand("pdftotext -layout '" + file + "' -"));
                ASSERT_FALSE(text.empty());
                if (IsFailedResultKind(kind)) {
                    for (const std::string& sentence : notRequired)
                        EXPECT_EQ(text.find(OneLine(sentence)), std::string::npos) << sentence << "\n"
                                                                                   << text;
                    const std::string named = AsPrinted(OneLine(FailedKindText(*p, kind)));
                    EXPECT_NE(text.find(named), std::string::npos) << named << "\n" << text;
                }
                if (kind == rkPZWErforderlich) {
                    EXPECT_NE(text.find(OneLine(GetRes(family.Placed))), std::string::npos) << text;
                    EXPECT_NE(text.find(GetRes(20000226)), std::string::npos) << text;
                } else {
                    for (const std::string& sentence : placements)
                        EXPECT_EQ(text.find(OneLine(sentence)), std::string::npos) << sentence << "\n"
                                                                                   << text;
                }
            }
        }
    }
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// The required length of a wall on a foundation plate under the approval, its line's own numbers
// giving the printed l_s: B = 3 m, d = 380 mm (covers 25 mm), C30/37, rho 1 %, v_Ed = 420 kN/m,
// sigma_0d = 160 kN/m2. EN 1992-1-1 6.2.2 (6.2a) with C_Rd,c = 0.15 / 1.5: kappa = 1 +
// sqrt(200 / 380) = 1.7255, 0.10 x 1.7255 x (100 x 0.01 x 30)^(1/3) = 0.5361 N/mm2 (above v_min =
// 0.0525 / 1.5 x sqrt(1.7255^3 x 30) = 0.4345), V_Rd,c = 0.5361 x 380 x 3000 = 611.21 kN, per metre
// v_Rd,c = 203.74 kN/m; l_s,erf = (420 - 203.74) / 160 m + 380 mm = 1351.6 + 380 = 1732 mm.
TEST_F(ReportEUPdfTest, WallRequiredLengthAddsUpPerMetre) {
    auto wall = MakeWall({stWandEinseitig, 420, 0, 430, btFundamentPlatte});
    TCustomBeton& beton = *wall->FBeton;
    SetMm(beton.FNutzhoehe_dx, 380);
    SetMm(beton.FNutzhoehe_dy, 380);
    SetMm(beton.FBetondeckungOben, 25);
    SetMm(beton.FBetondeckungUnten, 25);
    SetMm(wall->FStuetze->FB, 3000);
    dynamic_cast<TLoadEC2&>(*wall->FLoad).FBodenpressung_r = 160;
    wall->CalcSchnitte(TStahlpilzInfo{});
    TProject project;
    TPZWPosition* position = project.FPositions->DuplicatePosition(*wall);
    ASSERT_NE(Calculate(*position), nullptr);
    project.SetCurrentPosition(position);
    const std::string plain = PlainOutline(Recorded(project, rtLang));
    for (const std::string row :
         {" | = | 611.21 kN\n", " | = | (420.00 kN/m - 203.74 kN/m) \xE2\x81\x84 160.00 kN/m2 + 380.00 mm\n",
          " | = | 1732.00 mm\n"})
        EXPECT_NE(plain.find(row), std::string::npos) << row << "\n" << plain;
    // The printed numbers themselves: (420.00 - 203.74) / 160.00 * 1000 + 380.00 = 1731.6.
    EXPECT_NEAR((420.00 - 203.74) / 160.00 * 1000 + 380.00, 1732.0, 0.5);
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// SIA 262:2013 at approximation level 2: the resistance falls as the load grows (m_sd = V_d / 8
// at an interior column, 4.3.6.4.7; psi = 1.5 r_s / d f_sd / E_s (m_sd / m_Rd)^1.5, 4.3.6.4.1;
// k_r = 1 / (0.45 + 0.18 psi d k_g) <= 2, 4.3.6.3.2; V_Rd,c = k_r tau_cd d_v k_e u, 4.3.6.3.1).
// The result page's utilisation is V_d over the load V_lim at which V_d reaches its own
// resistance; the report prints it beside the ratio taken at V_d. V_lim is found here from the
// result's figures by bisection, the utilisation 100 V_d / V_lim within the page's 1 kN steps.
TEST_F(ReportEUPdfTest, SiaLevelTwoPrintsTheUtilisationOfTheLoadSteps) {
    TProject project;
    TPZWPosition* p = project.FPositions->DuplicatePosition(*MakePosition(Sia(bvSIA262_2013, 250, 600)));
    ASSERT_EQ(CallEntry(fModule.Calc, *p, *p->FResultList), PZW_CALC_OK);
    ASSERT_GT(p->FResultList->Count(), 0u);
    auto& r = dynamic_cast<TCustomResultSIA2013&>(*(*p->FResultList)[0]);
    ASSERT_EQ(r.FResultKind, rkPZWNichtErforderlich);
    p->FResultList->SetCurrentResult(&r);
    project.SetCurrentPosition(p);
    const auto& slab = dynamic_cast<const TBetonEU&>(*p->FBeton);
    const auto& bars = dynamic_cast<const TBewehrungEU&>(*p->FBewehrung);
    const auto& load = dynamic_cast<const TLoadSIA2013&>(*p->FLoad);
    ASSERT_EQ(load.FPlattenrotation, prtNaeherungsstufe2);
    const double d = slab.Nutzhoehe(lu_mm), dv = d - slab.FEinbindetiefe.GetValueIn(lu_mm);
    const double fsd = bars.Getfsd(slab.FEinwirkungsdauer, bvSIA262_2013), es = bars.GetEs(su_N_mm2);
    const double tau = slab.Taucd().GetValueIn(su_N_mm2);
    const double u = r.Fu1.GetValueIn(lu_mm);
    const auto resistance = [&](double aV) {
        const double psi = std::max(1.5 * load.FRsx / slab.FNutzhoehe_dx.GetValueIn(lu_mm) * fsd / es *
                                        std::pow(aV / 8 / r.FmRdy, 1.5),
                                    1.5 * load.FRsy / slab.FNutzhoehe_dy.GetValueIn(lu_mm) * fsd / es *
                                        std::pow(aV / 8 / r.FmRdx, 1.5));
        const double kr = std::min(1 / (0.45 + 0.18 * psi * d * r.Fkg), 2.0);
        return kr * tau * dv * r.Fke * u * 0.001;
    };
    double lo = 600, hi = 1e5;
    for (int i = 0; i < 200; ++i) {
        const double mid = (lo + hi) / 2;
        (mid > resistance(mid) ? hi : lo) = mid;
    }
    const double utilisation = 100 * 600 / lo;
    EXPECT_NEAR(r.FAuslastung, utilisation, 100 * 600 / (lo - 1) - utilisation + 1e-9);
    // The ratio at V_d is not the utilisation: the resistance at V_lim is lower.
    EXPECT_LT(100 * r.FVd / r.Fvrdc + 1, utilisation);
    std::string pdf;
    std::string rtf;
    Render(project, rtLang, "sia2013_level_2_utilisation", pdf, rtf);
    const std::string shown =
        FormatTextArgs(GetRes(20037706), {ergebnispage::Auslastung(r.FAuslastung).Text});
    EXPECT_NE(OneLine(pdf).find(AsPrinted(OneLine(shown))), std::string::npos) << shown << "\n" << pdf;
}

}  // namespace
}  // namespace pzw
