// The US report as the engineer hands it in: ACI 318-11 positions in US units calculated by the
// North American calculators, laid out by our print library and read back from the PDF by
// pdftotext and pdfinfo; the pages are written as PNG to look at. The expected numbers come from
// the code's expressions for an interior column: b0 = 4 (c + d), v_u = V_u / (b0 d) and
// phi v_c = 0.75 * 4 sqrt(f'c).
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "calc/us/pzw_calc_us.h"
#include "calc_eu_fixtures.h"
#include "calc_us_fixture.h"
#include "data/anchor_catalogue.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/project.h"
#include "parameter/results/result_us.h"
#include "pdf_output.h"
#include "platform/language_texts.h"
#include "reports/archive_render.h"
#include "reports/report_archive.h"
#include "reports/report_factory.h"
#include "reports/report_us.h"
#include "reports/report_us_generator.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;
using namespace pzw::testing;

class ReportUSPdfTest : public CalcSessionTest {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        CalcSessionTest::SetUp();
        fSavedFormat = FormatSettings();
        FormatSettings().DecimalSeparator = ".";
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
    }
    void TearDown() override {
        FreeLanguageResources();
        FormatSettings() = fSavedFormat;
        CalcSessionTest::TearDown();
    }

    // An ACI 318-11 interior column c x c in, slab 9 in with d = 7 in, 4000 psi, V_u in kip.
    TPZWPosition* AddColumn(TProject& aProject, const std::string& aNumber, double aColumnIn, double aVuKip) {
        TPZWPosition* p = aProject.FPositions->NewPosition(bvACI318_11_US);
        p->FNumber = aNumber;
        aProject.SetCurrentPosition(p);
        calcus_test::Column(*p, stEckig, aColumnIn * 25.4, aColumnIn * 25.4);
        calcus_test::Slab(*p, 9 * 25.4, 7 * 25.4, bgPsi4000);
        calcus_test::Loads(*p, 0);
        calcus_test::LoadOf(*p).FV_u.SetValueAndUnit(aVuKip, fu_kipf, true);
        p->CalcSchnitte(p->GetStahlPilzInfo());
        calcus_test::SeedAll(*p->FResultListUS);
        // The products of the catalogue, by their diameters.
        const TAnchorListUS& anchors = dmPZWDB()->PZWDB().AnchorListUS();
        for (std::size_t i = 0; i < p->FResultListUS->Count(); ++i)
            for (std::size_t a = 0; a < anchors.Count(); ++a)
                if (std::fabs(anchors[a].da.GetValueIn(lu_in) -
                              (*p->FResultListUS)[i]->FAnkerdurchmesser.GetValueIn(lu_in)) < 1e-9)
                    (*p->FResultListUS)[i]->FAnkertyp = GUIDToString(anchors[a].GUID);
        const std::unique_ptr<TCustomPZWCalcUS> calc = MakeCalcUS(*p);
        EXPECT_TRUE(calc);
        if (calc) {
            EXPECT_EQ(calc->Calc(*p, *p->FResultListUS), 0);
        }
        p->FResultListUS->SetCurrentResult(p->FResultListUS->GetAutoResult());
        return p;
    }

    // A CSA A23.3-04 interior column of 400 x 400 mm in SI units, slab 250 mm with d = 200 mm, 30
    // MPa, V_f in kN.
    TPZWPosition* AddCsaColumn(TProject& aProject, const std::string& aNumber, double aVfKN) {
        TPZWPosition* p = aProject.FPositions->NewPosition(bvCSAA23_3_04_SI);
        p->FNumber = aNumber;
        aProject.SetCurrentPosition(p);
        calcus_test::Column(*p, stEckig, 400, 400);
        calcus_test::Slab(*p, 250, 200, bg30Mpa);
        calcus_test::Loads(*p, aVfKN);
        return Calculated(*p);
    }

    TPZWPosition* Calculated(TPZWPosition& aPosition) {
        TPZWPosition* p = &aPosition;
        p->CalcSchnitte(p->GetStahlPilzInfo());
        calcus_test::SeedAll(*p->FResultListUS);
        const TAnchorListUS& anchors = dmPZWDB()->PZWDB().AnchorListUS();
        for (std::size_t i = 0; i < p->FResultListUS->Count(); ++i)
            for (std::size_t a = 0; a < anchors.Count(); ++a)
                if (std::fabs(anchors[a].da.GetValueIn(lu_in) -
                              (*p->FResultListUS)[i]->FAnkerdurchmesser.GetValueIn(lu_in)) < 1e-9)
                    (*p->FResultListUS)[i]->FAnkertyp = GUIDToString(anchors[a].GUID);
        const std::unique_ptr<TCustomPZWCalcUS> calc = MakeCalcUS(*p);
        EXPECT_TRUE(calc);
        if (calc) {
            EXPECT_EQ(calc->Calc(*p, *p->FResultListUS), 0);
        }
        p->FResultListUS->SetCurrentResult(p->FResultListUS->GetAutoResult());
        return p;
    }

    // The page size pdfinfo reads from the file written last by Render.
    std::string PageSize() const {
        return RunCommand("pdfinfo '" + fLastFile + "' | awk -F':  *' '$1 == \"Page size\" {print $2}'");
    }

    // Writes the archive as PDF and PNG pages and answers the PDF's text.
    std::string Render(const std::vector<std::uint8_t>& aArchive, const std::string& aName) {
        EXPECT_FALSE(aArchive.empty());
        if (aArchive.empty()) return {};
        const TReportArchive archive = ReadReportArchive(aArchive);
        const fs::path dir = OutputDir("report_us_output");
        const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
        const std::string file = (dir / (aName + ".pdf")).string();
        fLastFile = file;
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(pdf.data()), static_cast<std::streamsize>(pdf.size()));
        EXPECT_FALSE(RunCommand("pdfinfo '" + file + "'").empty()) << "pdfinfo refuses " << file;
        EXPECT_TRUE(WritePagePictures(file, dir / aName, 60)) << aName;
        return Squeezed(RunCommand("pdftotext -layout '" + file + "' -"));
    }

    TFormatSettings fSavedFormat;
    std::string fLastFile;
};

TEST_F(ReportUSPdfTest, ShortReportOfAnInteriorColumnWithStuds) {
    TProject project;
    TPZWPosition* p = AddColumn(project, "A1", 16, 150);
    p->FBeton->FAussparungen.NewRect(TPoint3D{60, 40, 0}, 10, 8);
    const TResultUS* result = p->FResultListUS->CurrentResult();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->FResultKind, rkPZWErforderlich);
    TReportUSGenerator generator(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"), nullptr);
    generator.Report().SetToday("December 17, 2026");
    generator.BuildReport(nullptr, rtKurz);
    ASSERT_FALSE(generator.Stream().empty()) << generator.Problem();
    const std::string pdf = Render(generator.Stream(), "aci_us_short");

    const double b0 = 4 * (16 + 7);
    const double vu = 150e3 / (b0 * 7);
    const double phiVc = 0.75 * 4 * std::sqrt(4000.0);
    char expected[64];
    std::snprintf(expected, sizeof expected, "= %.0f in", b0);  // 92: one decimal, shortest form
    EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    std::snprintf(expected, sizeof expected, "= %.1f psi", vu);
    EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    std::snprintf(expected, sizeof expected, "= %.1f psi", phiVc);
    EXPECT_NE(pdf.find(expected), std::string::npos) << expected << "\n" << pdf;
    for (int id : {20000424, 400217, 20000421, 20000404, 20000410, 20000407, 20000363, 400101, 400213})
        EXPECT_NE(pdf.find(GetRes(id)), std::string::npos) << "PDF lacks text " << id << "\n" << pdf;
    EXPECT_NE(pdf.find("2.1.4 " + GetRes(20000407)), std::string::npos);
    EXPECT_NE(pdf.find("2.2 " + GetRes(20000402)), std::string::npos);
}

TEST_F(ReportUSPdfTest, DataCompilationOfThreePositions) {
    TProject project;
    AddColumn(project, "A1", 16, 150);
    AddColumn(project, "B2", 20, 200);
    TPZWPosition* c = AddColumn(project, "C3", 16, 30);
    ASSERT_EQ(c->FResultListUS->CurrentResult()->FResultKind, rkPZWNichtErforderlich);
    project.SetCurrentPosition((*project.FPositions)[0]);
    TReportUS report(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    report.SetToday("December 17, 2026");
    report.BuildReport(rtDatenzusammenstellung);
    const std::string pdf = Render(report.Stream(), "aci_us_data_compilation");
    for (const char* number : {"A1", "B2", "C3"}) EXPECT_NE(pdf.find(number), std::string::npos) << pdf;
    // The cell wraps the text of a position without studs after its first words.
    EXPECT_NE(pdf.find(GetRes(20000436).substr(0, 20)), std::string::npos) << pdf;
    // Strings of studs of the catalogue product, named in inches.
    const TResultUS* first = (*project.FPositions)[0]->FResultListUS->CurrentResult();
    const catalogue::TAnchorUSDB* anchor = dmPZWDB()->GetAnchorUSByGUID(StringToGUID(first->FAnkertyp));
    ASSERT_NE(anchor, nullptr);
    const std::string rails =
        std::to_string(first->FAnzahlStraenge) + " x " + GetRes(20000433) + " " +
        std::to_string(first->FSchienenstrangList->FirstStandardschiene()->AnchorCount()) + " x " +
        anchor->NameUS;
    EXPECT_NE(pdf.find(rails), std::string::npos) << rails << "\n" << pdf;
    EXPECT_NE(pdf.find("(/ft)]"), std::string::npos) << pdf;
}

// A report in US customary units is on US Letter (8.5 x 11 in = 612 x 792 points), one in SI units
// on A4 (210 x 297 mm = 595.28 x 841.89 points, which pdfinfo rounds).
TEST_F(ReportUSPdfTest, USUnitsOnLetterSIOnA4) {
    TProject aci;
    AddColumn(aci, "A1", 16, 150);
    TReportUS usReport(aci, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    usReport.SetToday("December 17, 2026");
    usReport.BuildReport(rtKurz);
    Render(usReport.Stream(), "aci_us_letter");
    EXPECT_EQ(PageSize(), "612 x 792 pts (letter)\n");
    TProject csa;
    AddCsaColumn(csa, "C1", 900);
    TReportUS siReport(csa, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    siReport.SetToday("December 17, 2026");
    siReport.BuildReport(rtKurz);
    Render(siReport.Stream(), "csa_si_a4");
    EXPECT_EQ(PageSize(), "595 x 842 pts (A4)\n");
}

// A CSA report writes the code's notation: the factored shear V_f and stress v_f, the resistances
// v_c and v_r, stresses in MPa; nothing of ACI's phi v_c or u subscripts.
TEST_F(ReportUSPdfTest, CsaReportInCsaNotation) {
    TProject project;
    TPZWPosition* p = AddCsaColumn(project, "C1", 900);
    ASSERT_NE(p->FResultListUS->CurrentResult(), nullptr);
    ASSERT_EQ(p->FResultListUS->CurrentResult()->FResultKind, rkPZWErforderlich);
    TReportUS report(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    report.SetToday("December 17, 2026");
    report.BuildReport(rtKurz);
    const std::string pdf = Render(report.Stream(), "csa_si_short");
    for (const char* symbol : {"Vf =", "vf =", "vc =", "vr =", "vr,max =", "Mfx / Mfy ="})
        EXPECT_NE(pdf.find(symbol), std::string::npos) << symbol << "\n" << pdf;
    EXPECT_NE(pdf.find(" MPa"), std::string::npos) << pdf;
    for (const char* aci : {"\xCF\x95", "Vu =", "vu =", "Mux", "N/mm\xC2\xB2"})
        EXPECT_EQ(pdf.find(aci), std::string::npos) << aci << "\n" << pdf;
}

// The data compilation lists each position in the units and notation of its own code, whatever the
// current position: a CSA position in SI units beside an ACI one in US units gets a table in mm
// and kN with V_f, and its studs named in millimetres.
TEST_F(ReportUSPdfTest, DataCompilationOfACsaPositionInItsOwnUnits) {
    TProject project;
    AddColumn(project, "A1", 16, 150);
    TPZWPosition* csa = AddCsaColumn(project, "C1", 900);
    project.SetCurrentPosition((*project.FPositions)[0]);
    SwitchUnitSystem(true);
    TReportUS report(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    report.SetToday("December 17, 2026");
    report.BuildReport(rtDatenzusammenstellung);
    const std::string pdf = Render(report.Stream(), "mixed_data_compilation");
    EXPECT_EQ(pdf.find("VEd"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Vu"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Vf"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("[mm]"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("[in]"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find("[kN(/m)]"), std::string::npos) << pdf;
    // The 400 mm column, the 250 mm slab with d = 200 mm and the 900 kN load in the CSA row.
    EXPECT_NE(pdf.find("Rectangular 400 - 250 200"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(" 900 CSA"), std::string::npos) << pdf;
    const TResultUS* result = csa->FResultListUS->CurrentResult();
    const catalogue::TAnchorUSDB* anchor = dmPZWDB()->GetAnchorUSByGUID(StringToGUID(result->FAnkertyp));
    ASSERT_NE(anchor, nullptr);
    const std::string name = GetNameSI(*anchor);
    EXPECT_NE(name.find("mm"), std::string::npos) << name;
    EXPECT_NE(pdf.find(" x " + name), std::string::npos) << name << "\n" << pdf;
    EXPECT_EQ(pdf.find(" x " + anchor->NameUS + "\n"), std::string::npos);
    EXPECT_NE(pdf.find("(/ft)]"), std::string::npos) << pdf;
    // The units of the current position are back.
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
}

// The exponent texts keep the program's decimal separator under a C library locale with a comma.
TEST_F(ReportUSPdfTest, ExponentTextsIgnoreTheCLibraryLocale) {
    TProject project;
    const TReportUS report(project, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the German locale of the machine";
    const std::string text = report.PowerOfTenText(12345.678);
    std::setlocale(LC_NUMERIC, saved.c_str());
    // 12345.678 = 1.2345678e4: four significant digits 1.235, the dot U+0387 as \u903.
    EXPECT_NE(text.find("1.235\\uc1\\u903?10{\\super\\up3 4}"), std::string::npos) << text;
}

// The program's factory makes the US generator for US and Canadian positions, the European one for
// the others.
TEST_F(ReportUSPdfTest, ProgramFactoryChoosesTheGeneratorByTheCodeFamily) {
    TProject project;
    const TReportGeneratorFactory factory = ProgramReportFactory(
        EnvOrEmpty("PZW_TEST_PRINT_DIR"), (OutputDir("report_us_output") / "user.ini").string());
    EXPECT_TRUE(dynamic_cast<TReportUSGenerator*>(factory(project, false, nullptr).get()));
    EXPECT_TRUE(dynamic_cast<TReportEUGenerator*>(factory(project, true, nullptr).get()));
}

}  // namespace
}  // namespace pzw
