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
#include <functional>

#include "calc/us/pzw_calc_us.h"
#include "calc_eu_fixtures.h"
#include "calc_us_fixture.h"
#include "data/anchor_catalogue.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "parameter/results/result_texts.h"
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
        Calculate(*p);
        return p;
    }

    // Calculates the position with every catalogue product; the automatic result is current.
    void Calculate(TPZWPosition& aPosition) {
        TPZWPosition* p = &aPosition;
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
    }

    // The short report of the project's current position as PDF text, every run of blanks and line
    // ends read as one blank.
    std::string ShortReportText(TProject& aProject, const std::string& aName) {
        TReportUS report(aProject, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
        report.SetToday("December 17, 2026");
        report.BuildReport(rtKurz);
        std::string out;
        for (const char c : Render(report.Stream(), aName)) {
            const bool blank = c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f';
            if (blank && (out.empty() || out.back() == ' ')) continue;
            out += blank ? ' ' : c;
        }
        return out;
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
        Calculate(aPosition);
        return &aPosition;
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

// A North American report is on US Letter (8.5 x 11 in = 612 x 792 points) in US customary and in
// SI units alike, and the same project's report keeps its paper whichever position is current.
TEST_F(ReportUSPdfTest, NorthAmericanReportsOnLetterInBothUnits) {
    TProject aci;
    AddColumn(aci, "A1", 16, 150);
    TReportUS usReport(aci, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
    usReport.SetToday("December 17, 2026");
    usReport.BuildReport(rtKurz);
    Render(usReport.Stream(), "aci_us_letter");
    EXPECT_EQ(PageSize(), "612 x 792 pts (letter)\n");
    // A CSA project with a position in SI units and one in US customary units.
    TProject csa;
    TPZWPosition* si = AddCsaColumn(csa, "C1", 900);
    TPZWPosition* us = csa.FPositions->NewPosition(bvCSAA23_3_04_US);
    us->FNumber = "C2";
    calcus_test::Column(*us, stEckig, 400, 400);
    calcus_test::Slab(*us, 250, 200, bgPsi4000);
    calcus_test::Loads(*us, 900);
    Calculate(*us);
    for (TPZWPosition* current : {si, us}) {
        csa.SetCurrentPosition(current);
        TReportUS report(csa, EnvOrEmpty("PZW_TEST_PRINT_DIR"));
        report.SetToday("December 17, 2026");
        report.BuildReport(rtKurz);
        Render(report.Stream(), "csa_letter");
        EXPECT_EQ(PageSize(), "612 x 792 pts (letter)\n") << current->FNumber;
    }
}

// The paper of each code: the North American codes on Letter whatever the system offers; the
// others on the default printer's paper where there is one (Letter 215.9 x 279.4 mm, Legal
// 215.9 x 355.6 mm: Letter; A4 210 x 297 mm, A3 297 x 420 mm: A4), else on the paper of the
// locale's territory (the Unicode CLDR's paper sizes: US Letter in BZ CA CL CO CR GT MX NI PA PH
// PR SV US VE, A4 elsewhere), A4 where nothing is known.
TEST(ReportPaper, NorthAmericanCodesOnLetterTheOthersOnThePrintersOrTheLocalesPaper) {
    const TPaperDefaults none;
    const TPaperDefaults us{0, 0, "US"};
    const TPaperDefaults canada{0, 0, "CA"};
    const TPaperDefaults germany{0, 0, "DE"};
    const TPaperDefaults britain{0, 0, "GB"};
    const TPaperDefaults letterPrinterInGermany{215.9, 279.4, "DE"};
    const TPaperDefaults legalPrinter{215.9, 355.6, ""};
    const TPaperDefaults landscapeLetterPrinter{279.4, 215.9, "DE"};
    const TPaperDefaults a4PrinterInTheUS{210, 297, "US"};
    const TPaperDefaults a3Printer{297, 420, "US"};
    const struct {
        TBemessungsvorschriftPZW Code;
        const TPaperDefaults& Defaults;
        const char* Paper;
    } cases[] = {
        {bvACI318_11_US, none, "Letter"},
        {bvACI318_11_SI, germany, "Letter"},
        {bvCSAA23_3_04_US, a4PrinterInTheUS, "Letter"},
        {bvCSAA23_3_04_SI, a3Printer, "Letter"},
        {bvEC2, none, "A4"},
        {bvEC2, us, "Letter"},
        {bvEC2, canada, "Letter"},
        {bvEC2, germany, "A4"},
        {bvEC2, britain, "A4"},
        {bvSIA262_2013, letterPrinterInGermany, "Letter"},
        {bvEC2, legalPrinter, "Letter"},
        {bvEC2, landscapeLetterPrinter, "Letter"},
        {bvEC2_Z_90_9_901, a4PrinterInTheUS, "A4"},
        {bvEC2, a3Printer, "A4"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReportPaperOf(c.Code, c.Defaults), c.Paper)
            << static_cast<int>(c.Code) << " " << c.Defaults.Territory << " " << c.Defaults.PrinterWidthMm;
    for (const char* territory : {"BZ", "CL", "CO", "CR", "GT", "MX", "NI", "PA", "PH", "PR", "SV", "VE"})
        EXPECT_EQ(TerritoryPaper(territory), "Letter") << territory;
    for (const char* territory : {"AT", "CH", "FR", "AU", "JP", "", "C"})
        EXPECT_EQ(TerritoryPaper(territory), "A4") << territory;
}

// The territory of the paper category: LC_ALL before LC_PAPER before LANG (an empty value counts
// as not set), the letters between "_" and the codeset or modifier.
TEST(ReportPaper, TheTerritoryOfThePaperCategoryOfTheEnvironment) {
    const struct {
        const char* All;
        const char* Paper;
        const char* Lang;
        const char* Territory;
    } cases[] = {
        {nullptr, nullptr, "en_US.UTF-8", "US"}, {"", "de_DE.UTF-8", "en_US.UTF-8", "DE"},
        {"fr_CA.UTF-8", "de_DE", "en_US", "CA"}, {nullptr, nullptr, "C.UTF-8", ""},
        {"POSIX", "en_US", nullptr, ""},         {nullptr, "de_AT@euro", nullptr, "AT"},
        {nullptr, "sr_RS@latin", nullptr, "RS"}, {nullptr, nullptr, "en", ""},
        {nullptr, nullptr, nullptr, ""},         {nullptr, "en_us.utf8", nullptr, "US"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperTerritory(c.All, c.Paper, c.Lang), c.Territory)
            << (c.All ? c.All : "-") << " " << (c.Paper ? c.Paper : "-") << " " << (c.Lang ? c.Lang : "-");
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

// A column or wall beyond the upper limit of the stress with studs: the report names the failure
// (the result page's text) and puts phi v_n,max beside v_u, and writes neither that no
// reinforcement is needed nor how the rails are placed.
// ACI 318-11 11.11.3.2 and 11.11.5.1 with headed studs (ACI 421.1R): phi v_n,max = 0.75 x 8
// sqrt(f'c) = 0.75 x 8 x 63.246 = 379.5 psi; 16 x 16 in, d = 7 in: b0 = 4 (16 + 7) = 92 in,
// V_u = 308 kip: v_u = 308000 / (92 x 7) = 478.3 psi, 126 % of phi v_n,max.
// CSA A23.3-04 13.3.8.2 with headed studs: phi v_n,max = 0.75 phi_c sqrt(f'c) = 0.75 x 0.65 x
// sqrt(30) = 2.67 MPa; 400 x 400 mm, d = 200 mm: b0 = 4 x 600 = 2400 mm, V_f = 1653 kN:
// v_f = 1653e3 / (2400 x 200) = 3.44 MPa, 129 %.
// ACI 318-11 11.2.1.1 and 11.4.7.9 along a wall, per metre: phi (sqrt(f'c) d / 6 + 2/3 sqrt(f'c) d)
// = 0.75 (228.22 + 912.87) = 855.82 kN/m at d = 250 mm, f'c = 30 MPa; v_u = 1207 kN/m is 141 %.
TEST_F(ReportUSPdfTest, BeyondTheUpperLimitNamesTheFailure) {
    struct TCase {
        const char* Name;
        TBemessungsvorschriftPZW Code;
        const char* Vu;
        const char* Limit;
        int Named;
    };
    // CSA A23.3 writes the factored stress v_f and the factored resistance v_r,max (in MPa).
    for (const TCase& c :
         {TCase{"aci_126", bvACI318_11_US, "vu = 478.3 psi", "\xCF\x95vn,max = 379.5 psi", 400266},
          TCase{"csa_129", bvCSAA23_3_04_SI, "vf = 3.44 MPa", "vr,max = 2.67 MPa", 400266},
          TCase{"aci_wall_141", bvACI318_11_SI, "vu = 1207 kN/m", "\xCF\x95vn,max = 855.82 kN/m",
                20000287}}) {
        SCOPED_TRACE(c.Name);
        TProject project;
        TPZWPosition* p = project.FPositions->NewPosition(c.Code);
        project.SetCurrentPosition(p);
        if (c.Code == bvACI318_11_US) {
            calcus_test::Column(*p, stEckig, 16 * 25.4, 16 * 25.4);
            calcus_test::Slab(*p, 9 * 25.4, 7 * 25.4, bgPsi4000);
            calcus_test::Loads(*p, 0);
            calcus_test::LoadOf(*p).FV_u.SetValueAndUnit(308, fu_kipf, true);
        } else if (c.Code == bvCSAA23_3_04_SI) {
            calcus_test::Column(*p, stEckig, 400, 400);
            calcus_test::Slab(*p, 250, 200, bg30Mpa);
            calcus_test::Loads(*p, 1653);
        } else {
            calcus_test::Column(*p, stWandEinseitig, 300, 3000);
            calcus_test::Slab(*p, 300, 250, bg30Mpa);
            calcus_test::Loads(*p, 0);
            calcus_test::LoadOf(*p).Fv_ur.SetValueAndUnit(1207, llu_kN_m, true);
            calcus_test::LoadOf(*p).Fl_Sr.SetValueAndUnit(600, lu_mm, true);
        }
        Calculate(*p);
        const TResultUS* result = p->FResultListUS->CurrentResult();
        ASSERT_NE(result, nullptr);
        ASSERT_EQ(result->FResultKind, rkPZWNichtMoeglich);
        const std::string pdf = ShortReportText(project, c.Name);
        // The labels wrap in their column; the symbols and values stand on one line.
        const std::size_t vu = pdf.find(c.Vu);
        const std::size_t limit = pdf.find(c.Limit);
        EXPECT_NE(vu, std::string::npos) << pdf;
        EXPECT_NE(limit, std::string::npos) << pdf;
        EXPECT_LT(vu, limit);
        EXPECT_GT(pdf.find(GetRes(c.Named)), limit) << pdf;
        EXPECT_EQ(pdf.find(GetRes(400380)), std::string::npos) << pdf;
        EXPECT_EQ(pdf.find(GetRes(20000453)), std::string::npos) << pdf;
        EXPECT_EQ(pdf.find(GetRes(20037701)), std::string::npos) << pdf;
    }
}

// Every result kind of the US short report, read back from the PDF, for a column, a wall end and
// both kinds of wall: a failed design names its kind (the result page's text) and carries neither
// the sentence that no reinforcement is needed nor a note on how rails are placed; a design without
// studs has no such note either; a design with rails has the note of its layout (the rails run
// straight out from the faces of a column and of a wall end, across a continuous wall). The positions are
// calculated (each needs studs); the kind is then set as the library sets it for a failed design, the rails
// cleared.
TEST_F(ReportUSPdfTest, EveryResultKindTellsItsVerdict) {
    const auto wall = [](TPZWPosition& p, TStuetzentyp aTyp) {
        calcus_test::Column(p, aTyp, 300, 3000);
        calcus_test::Slab(p, 300, 250, bg30Mpa);
        calcus_test::Loads(p, 0);
        TLoadUS& l = calcus_test::LoadOf(p);
        l.Fv_ur.SetValueAndUnit(420, llu_kN_m, true);
        l.Fv_ul.SetValueAndUnit(380, llu_kN_m, true);
        l.Fl_Sr.SetValueAndUnit(600, lu_mm, true);
        l.Fl_Sl.SetValueAndUnit(600, lu_mm, true);
    };
    struct TFamily {
        const char* Name;
        TBemessungsvorschriftPZW Code;
        std::function<void(TPZWPosition&)> Fill;
        int Placed;
    };
    const std::vector<TFamily> families = {
        {"aci_column", bvACI318_11_US,
         [](TPZWPosition& p) {
             calcus_test::Column(p, stEckig, 16 * 25.4, 16 * 25.4);
             calcus_test::Slab(p, 9 * 25.4, 7 * 25.4, bgPsi4000);
             calcus_test::Loads(p, 0);
             calcus_test::LoadOf(p).FV_u.SetValueAndUnit(150, fu_kipf, true);
         },
         20038404},
        {"aci_wall_end", bvACI318_11_SI,
         [](TPZWPosition& p) {
             calcus_test::Column(p, stWandEnde, 300, 1500);
             calcus_test::Slab(p, 300, 250, bg30Mpa);
             calcus_test::Loads(p, 700);
         },
         20038404},
        {"csa_one_sided_wall", bvCSAA23_3_04_SI, [&](TPZWPosition& p) { wall(p, stWandEinseitig); },
         20037701},
        {"aci_two_sided_wall", bvACI318_11_SI, [&](TPZWPosition& p) { wall(p, stWandZweiseitig); }, 20037701},
    };
    // Every placement note there is: none stands beside a design that placed no rails.
    const std::vector<int> placements = {20000453, 20038404, 20038405, 20037701};
    const std::vector<int> notRequired = {400380, 20000283, 20000293, 20000436};
    for (const TFamily& family : families) {
        for (int k = 0; k < static_cast<int>(EnumCount<TResultKind>()); ++k) {
            const auto kind = static_cast<TResultKind>(k);
            const std::string name = std::string(family.Name) + "_kind_" + std::to_string(k);
            SCOPED_TRACE(name);
            TProject project;
            TPZWPosition* p = project.FPositions->NewPosition(family.Code);
            project.SetCurrentPosition(p);
            family.Fill(*p);
            Calculate(*p);
            TResultUS* result = p->FResultListUS->CurrentResult();
            ASSERT_NE(result, nullptr);
            ASSERT_EQ(result->FResultKind, rkPZWErforderlich);
            result->FResultKind = kind;
            if (kind != rkPZWErforderlich) result->FSchienenstrangList->Clear();
            const std::string pdf = ShortReportText(project, name);
            const bool wallFamily = p->FStuetze->IsWandDurchgehend();
            if (IsFailedResultKind(kind)) {
                for (int id : notRequired)
                    EXPECT_EQ(pdf.find(GetRes(id)), std::string::npos) << id << "\n" << pdf;
                // A wall forced to "no rail arrangement" has its spacing in range and its extent
                // l_S entered: its text names neither as the cause.
                const std::int32_t text = kind == rkPZWKeineLeistenanordnung && wallFamily
                                              ? 20009102
                                              : FailedResultKindText(kind, wallFamily, true);
                const std::string named = GetRes(text ? text : kind == rkNichtBerechnet ? 20000152 : 400266);
                EXPECT_NE(pdf.find(named), std::string::npos) << named << "\n" << pdf;
            }
            if (kind == rkPZWErforderlich) {
                EXPECT_NE(pdf.find(GetRes(family.Placed)), std::string::npos) << pdf;
            } else {
                for (int id : placements)
                    EXPECT_EQ(pdf.find(GetRes(id)), std::string::npos) << id << "\n" << pdf;
            }
        }
    }
}

// A wall's strength with studs is the concrete's share and the studs' share, as for a column, and
// covers the load: CSA A23.3-04 11.3.4 and 11.3.5 per unit length, h = 250, d = 200 mm, f'c = 30
// MPa: d_v = min(0.9 d, 0.72 h) = 180 mm, phi v_c = 0.65 x 0.21 x sqrt(30) x 180 = 134.58 kN/m;
// phi v_s = phi_s A_s n f_yt d / (B s) with the result's rails, stud area, f_yt and spacing.
TEST_F(ReportUSPdfTest, CsaWallStrengthWithStudsCoversTheLoad) {
    TProject project;
    TPZWPosition* p = project.FPositions->NewPosition(bvCSAA23_3_04_SI);
    project.SetCurrentPosition(p);
    calcus_test::Column(*p, stWandEinseitig, 300, 3000);
    calcus_test::Slab(*p, 250, 200, bg30Mpa);
    calcus_test::Loads(*p, 0);
    TLoadUS& load = calcus_test::LoadOf(*p);
    load.Fv_ur.SetValueAndUnit(300, llu_kN_m, true);
    load.Fl_Sr.SetValueAndUnit(600, lu_mm, true);
    Calculate(*p);
    const TResultUS* r = p->FResultListUS->CurrentResult();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->FResultKind, rkPZWErforderlich);
    const double phiVc = 0.65 * 0.21 * std::sqrt(30.0) * 180;
    const double phiVs = 0.85 * r->FApzw.GetValueIn(su_mm2) * r->FAnzahlStraenge *
                         r->Ffyt.GetValueIn(su_N_mm2) * 200 / (3000 * r->FS_r.GetValueIn(lu_mm));
    EXPECT_NEAR(r->FInnerCriticalSection->FPhi_v_c_LineLoad.GetValueIn(llu_kN_m), phiVc, 1e-9);
    EXPECT_GE(phiVc + phiVs, 300.0);
    char row[96];
    // In CSA notation the factored resistance with studs is v_r.
    std::snprintf(row, sizeof row, "vr = %.2f kN/m", phiVc + phiVs);
    const std::string pdf = ShortReportText(project, "csa_wall_with_studs");
    EXPECT_NE(pdf.find(row), std::string::npos) << row << "\n" << pdf;
    EXPECT_NE(pdf.find(GetRes(20037700) + " (" + GetRes(20000400) + ")"), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(GetRes(20037703)), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find(GetRes(20000420)), std::string::npos) << pdf;
    EXPECT_EQ(pdf.find(GetRes(20000453)), std::string::npos) << pdf;
}

// A foundation's section carries the load less the soil pressure inside it, and its stresses
// take the moments about its centroid: an ACI 318-11 edge column 400 x 500 mm flush with the right
// slab edge, d = 200 mm, V_u = 300 kN, sigma_u = 100 kN/m2. The section's legs b1 = 400 + 100 = 500
// mm, its inner side b2 = 500 + 200 = 700 mm: the soil inside is 0.1 x 500 x 700 = 35 kN, V_u,net =
// 265 kN. Its centroid lies b1^2 / b0 = 250000 / 1700 = 147.06 mm from the inner side, 152.94 mm
// from the column centre: M_u2 = 265 x 0.15294 = 40.53 kNm (ACI 421.1R, the shear moved to the
// centroid), M_u1 = 0.
TEST_F(ReportUSPdfTest, FoundationSectionShowsItsNetLoadAndTheMomentsAboutItsCentroid) {
    TProject project;
    TPZWPosition* p = project.FPositions->NewPosition(bvACI318_11_SI);
    project.SetCurrentPosition(p);
    calcus_test::Column(*p, stEckig, 400, 500, {srtRechts});
    calcus_test::Slab(*p, 250, 200, bg30Mpa);
    p->FBeton->FBauteilposition = btFundamentPlatte;
    calcus_test::Loads(*p, 300);
    calcus_test::LoadOf(*p).FSigma_u.SetValueAndUnit(100, su_kN_m2, true);
    Calculate(*p);
    ASSERT_NE(p->FResultListUS->CurrentResult(), nullptr);
    const std::string pdf = ShortReportText(project, "aci_foundation_edge");
    // The labels wrap in their column; the symbols and values stand on one line.
    const std::size_t stresses = pdf.find("2.1.4 " + GetRes(20000407));
    ASSERT_NE(stresses, std::string::npos) << pdf;
    EXPECT_NE(pdf.find("Vu = 265 kN", stresses), std::string::npos) << pdf;
    EXPECT_NE(pdf.find(GetRes(20037704).substr(0, 14)), std::string::npos) << pdf;
    const std::string moments = "Mu1 / Mu2 = 0 kNm / ";
    const std::size_t at = pdf.find(moments);
    ASSERT_NE(at, std::string::npos) << moments << "\n" << pdf;
    const std::string second = pdf.substr(at + moments.size(), 12);
    EXPECT_TRUE(second.rfind("40.53 kNm", 0) == 0 || second.rfind("-40.53 kNm", 0) == 0) << second;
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
