// The European report as the engineer hands it in: three reference positions calculated by the
// built calculation library (Eurocode 2 interior column, Eurocode 2 edge column with openings,
// SIA 262:2013 with a steel shear head), laid out by our print library and read back from the PDF
// by pdftotext and pdfinfo and from the RTF by unrtf; the pages are written as PNG to look at.
#include <gtest/gtest.h>

#include <QTest>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "calc_eu_fixtures.h"
#include "design/design_registration.h"
#include "pages/ergebnis_rules.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/project.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/results/result_eu.h"
#include "pdf_output.h"
#include "platform/language_texts.h"
#include "reports/archive_render.h"
#include "reports/report_archive.h"
#include "reports/report_eu.h"
#include "reports/report_eu_generator.h"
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
    void Render(TProject& aProject, TReportType aType, const std::string& aName, std::string& aPdfText,
                std::string& aRtfText) {
        // The rail types of the current results, as the program collects them before a report.
        ergebnispage::CollectProjectRailTypes(aProject, dmPZWDB());
        TReportEUGenerator generator(aProject, EnvOrEmpty("PZW_TEST_PRINT_DIR"), nullptr);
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
        RunCommand("pdftoppm -r 50 -png '" + file + "' '" + (dir / aName).string() + "'");
        EXPECT_TRUE(fs::exists(dir / (aName + "-1.png")));
    }

    TCalcModule fModule;
    TFormatSettings fSavedFormat;
};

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
    }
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
             {rtAuschreibung, "ec2_tender_text", {400241, 400243, 400176}}}) {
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

}  // namespace
}  // namespace pzw
