// The punching-shear proofs of the European report's results chapter against the recording
// print library: Eurocode 2 for slabs and footings, SIA 262:2013, long derivations and short
// checks, on results whose values are set by hand so that every number can be worked out.
#include <gtest/gtest.h>

#include <numbers>

#include <algorithm>
#include <utility>

#include "design/design_registration.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/load.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"
#include "proof_text.h"
#include "report_eu_fixture.h"
#include "reports/report_eu_text.h"
#include "reports/report_format.h"
#include "units/format_settings.h"

namespace pzw {
namespace {

using namespace pzw::testing;

class ReportProofTest : public ReportEUTestBase {
  protected:
    // The proof chapter of the report of the current position, read as plain text.
    std::vector<std::string> Proof(TReportType aType) {
        TReportEU report(fProject, RecorderFolder(), &fSettings);
        report.SetToday("17.12.2026");
        report.BuildReport(aType);
        const std::string text(report.Stream().begin(), report.Stream().end());
        return ReadChapter(ChapterLines(text, GetRes(400339)));
    }

    TProject fProject;
    TMemorySettings fSettings;
};

// The proof text with the formula dot (U+0387) read as "*", the fraction slash (U+2044) as "/",
// "≤" as "<=" and the superscript two of the units as "2".
std::vector<std::string> Ascii(const std::vector<std::string>& aLines) {
    std::vector<std::string> out;
    for (std::string line : aLines) {
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"\xCE\x87", "*"},
                                       {"\xE2\x81\x84", "/"},
                                       {"\xE2\x89\xA4", "<="},
                                       {"\xC2\xB2", "2"}}) {
            for (std::size_t at = line.find(from); at != std::string::npos;
                 at = line.find(from, at + to.size()))
                line.replace(at, from.size(), to);
        }
        out.push_back(line);
    }
    return out;
}

bool Has(const std::vector<std::string>& aLines, const std::string& aLine) {
    return std::find(aLines.begin(), aLines.end(), aLine) != aLines.end();
}

bool HasPart(const std::vector<std::string>& aLines, const std::string& aPart) {
    for (const std::string& line : aLines)
        if (line.find(aPart) != std::string::npos) return true;
    return false;
}

// One standard string of two rails at 0 and 300 mm, the last anchor 160 mm along the last rail:
// 460 mm long.
void AddStandardString(TCustomResultEU& aResult) {
    TSchienenstrang* string = aResult.FSchienenstrangList->NewStrang(leaAngular);
    for (double start : {0.0, 300.0}) {
        auto rail = std::make_unique<TAnkerschiene>();
        rail->FStart = start;
        auto anchor = std::make_unique<TAnker>();
        anchor->FPosition = 160;
        rail->AnkerList().Add(std::move(anchor));
        string->SchienenList().Add(std::move(rail));
    }
}

// A Eurocode 2 slab result that needs rails: v_Ed = 1.20, v_Rd,c = 0.60, v_Rd,max = 1.20 N/mm2;
// the studs A_sc = 1000 mm2 at 435 N/mm2 with eta 1 resist 435 kN against 436.74 kN (1.004).
TResultEC2& Ec2Result(TPZWPosition& aPosition) {
    auto& r = dynamic_cast<TResultEC2&>(*aPosition.FResultList->CurrentResult());
    SetMm(aPosition.FBeton->FEinbindetiefe, 20);
    r.FVd = 700;
    r.Fbeta = 1.15;
    r.FFaktorvmin = 0.0525;
    r.Fkappa = 2.0;
    r.Fvmin = 0.5422;
    r.Fvedbeta = 1.20;
    r.FCRdcCrit = 0.12;
    r.Frho1 = 0.005;
    r.Fvrdc = 0.60;
    r.Fvrdmax = 1.20;
    r.FVrdAnker = 436.74;
    r.Fnc = 2;
    r.FApzw.SetValueAndUnit(78.54, su_mm2, true);
    r.FSigmasd = 435;
    r.FEta = 1.0;
    r.FAsc = 1000;
    r.Fbetared = 1.10;
    r.FVdout = 650;
    r.Fu2.SetValueAndUnit(4000, lu_mm, true);
    r.Fvedbetaa = 0.5;
    r.FCRdcout = 0.12;
    r.Frhoout = 0.005;
    r.Fvrdca = 0.55;
    r.Fls.SetValueAndUnit(520, lu_mm, true);
    AddStandardString(r);
    return r;
}

TEST_F(ReportProofTest, Ec2SlabLongDerivation) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    Ec2Result(*p);
    const std::vector<std::string> proof = Ascii(Proof(rtLang));
    const std::string text = Joined(proof);
    EXPECT_TRUE(Has(proof, "## 2.1 " + GetRes(400340))) << text;
    // v_min with gamma_c, kappa and f_ck of the slab (C30/37).
    EXPECT_TRUE(Has(proof, " | = | 1 / 1.50 * \xE2\x88\x9A(2.003 * 30.00 N/mm2) * 0.0525")) << text;
    EXPECT_TRUE(Has(proof, " | = | 0.54 N/mm2"));
    // The simplified beta: no block of its own, its value in v_Ed; d less the embedment of 20 mm.
    EXPECT_FALSE(HasPart(proof, GetRes(400381)));
    EXPECT_TRUE(Has(proof, " | = | 1.15 * 700.00 kN / (2057 mm * 180 mm)")) << text;
    // rho_1 of 0.5 % as a ratio.
    EXPECT_TRUE(Has(proof, " | = | max[0.120 * 2.00 * (100 * 0.0050 * 30.00 N/mm2)\xE2\x85\x93; 0.54 N/mm2]"))
        << text;
    EXPECT_TRUE(Has(proof, " | = | 1.96 * 0.60 N/mm2"));
    // v_Ed / v_Rd,max of exactly 1: fulfilled, no verdict; v_Ed / v_Rd,c of 2: rails required.
    EXPECT_TRUE(Has(proof, " | = | 1.00 <= 1")) << text;
    EXPECT_TRUE(Has(proof, " | = | 2.00 > 1 | " + GetRes(400342)));
    // The studs: 1.004 prints 1.00 but fails.
    EXPECT_TRUE(Has(proof, " | = | 1 * 2 * 78.54 mm2 * 435.00 N/mm2 / 1.00")) << text;
    EXPECT_TRUE(Has(proof, " | = | 435.00 kN"));
    EXPECT_TRUE(Has(proof, "\xCE\xB2 * VEd / VRd,sy | = | 436.74 kN / 435.00 kN"));
    EXPECT_TRUE(Has(proof, " | = | 1.00 > 1 | " + GetRes(400349))) << text;
    // No dynamic share: no fatigue tables.
    EXPECT_FALSE(HasPart(proof, "\xCE\x94V")) << text;
    // The outer perimeter: the first standard string, d without the embedment, V_Ed,out.
    EXPECT_TRUE(Has(proof, "ls | = | 460 mm"));
    EXPECT_TRUE(Has(proof, " | = | 1.10 * 650.00 kN / (4000 mm * 200 mm)")) << text;
    EXPECT_TRUE(Has(proof, " | = | max[0.12 * 2.00 * (100 * 0.0050 * 30.00 N/mm2)\xE2\x85\x93; 0.54 N/mm2]"));
    EXPECT_TRUE(Has(proof, " | = | 0.91 <= 1 | " + GetRes(400135))) << text;
}

TEST_F(ReportProofTest, Ec2SlabFatigueOnlyWithADynamicShare) {
    struct TCase {
        double Dynamic;
        const char* Row;
        int Verdict;
    };
    // beta dV / A_sc against 0.07 / (1.15 eta) = 0.0609 kN/mm2.
    const TCase cases[] = {
        {50,
         "0.0575 kN/mm2 <= \xCE\x94\xCF\x83 Rsk / (\xCE\xB3s * \xCE\xB7) <= 70 N/mm2 / (1.15 * 1.00) <= "
         "0.0609 kN/mm2",
         400135},
        {60,
         "0.0690 kN/mm2 > \xCE\x94\xCF\x83 Rsk / (\xCE\xB3s * \xCE\xB7) > 70 N/mm2 / (1.15 * 1.00) > 0.0609 "
         "kN/mm2",
         400349},
    };
    for (const TCase& c : cases) {
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "P1");
        Ec2Result(*p);
        dynamic_cast<TLoadEU&>(*p->FLoad).FVddyn = c.Dynamic;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::vector<std::string> proof = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        const std::string text = Joined(proof);
        EXPECT_TRUE(Has(
            proof, "\xCE\xB2 * \xCE\x94VEd | = | " + FormatNumberPattern("%.2f", 1.15 * c.Dynamic) + " kN"))
            << text;
        EXPECT_TRUE(Has(proof, " | = | 1 * 2 * 78.54 mm2")) << text;
        EXPECT_TRUE(Has(proof, " | = | " + std::string(c.Row) + " | " + GetRes(c.Verdict))) << text;
        report.BuildReport(rtKurz);
        const std::vector<std::string> brief = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        EXPECT_TRUE(HasPart(brief, "\xCE\xB2 * \xCE\x94VEd / Asc | = | " + std::string(c.Row).substr(0, 14)))
            << Joined(brief);
    }
}

TEST_F(ReportProofTest, Ec2SlabBlocksByResultKind) {
    struct TCase {
        TResultKind Kind;
        TStuetzentyp Typ;
        bool Constructive;
        double Ved;
        std::vector<std::string> Present;
        std::vector<std::string> Absent;
    };
    const TCase cases[] = {
        // Not required, no constructive rails: no v_Rd,max, the note, no reinforcement.
        {rkPZWNichtErforderlich,
         stEckig,
         false,
         0.60,
         {"| 1.00 <= 1 | " + GetRes(400343), GetRes(400380)},
         {"vRd,max", "## 2.3 " + GetRes(400345), GetRes(400347)}},
        // With constructive rails the reinforcement and the outer perimeter follow.
        {rkPZWNichtErforderlich,
         stEckig,
         true,
         0.50,
         {GetRes(400380), "## 2.3 " + GetRes(400345), GetRes(400347)},
         {"vRd,max"}},
        {rkPZWNichtMoeglich,
         stEckig,
         false,
         2.50,
         {GetRes(400266), "| 2.08 > 1 | " + GetRes(400344)},
         {"## 2.3 " + GetRes(400345)}},
        {rkPZWNichtMoeglich, stWandEnde, false, 2.50, {GetRes(400266)}, {GetRes(20000287)}},
    };
    for (const TCase& c : cases) {
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "P1");
        TResultEC2& r = Ec2Result(*p);
        r.FResultKind = c.Kind;
        r.Fvedbeta = c.Ved;
        p->FStuetze->FTyp = c.Typ;
        p->FKonstruktiveLeisten = c.Constructive;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::vector<std::string> proof = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        for (const std::string& part : c.Present)
            EXPECT_TRUE(HasPart(proof, part)) << part << "\n" << Joined(proof);
        for (const std::string& part : c.Absent)
            EXPECT_FALSE(HasPart(proof, part)) << part << "\n" << Joined(proof);
    }
}

TEST_F(ReportProofTest, Ec2ExtendedBeta) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    TResultEC2& r = Ec2Result(*p);
    r.FW1 = TPoint3D{2.5e6, 1.25e6, 0};
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.SetBetaMode(bmtErweitert);
    // An inner column: the moments about the centroid of the perimeter are the design moments.
    load.FMdx = 40;
    load.FMdy = 60;
    const std::vector<std::string> proof = Ascii(Proof(rtLang));
    const std::string text = Joined(proof);
    EXPECT_TRUE(HasPart(proof, "## 2.2 " + GetRes(400381))) << text;
    // The moment about y goes with k_x and W_1,x; W_1 in m2 and u of the design perimeter in m, so
    // that M / V (m) times u / W_1 (1/m) is a plain number: u = 4 x 400 + 2 pi x 400 = 4113 mm.
    EXPECT_TRUE(HasPart(proof, " * 60.00 kNm / 700.00 kN * 4.113 m / 2.50 m2)2 +")) << text;
    EXPECT_TRUE(HasPart(proof, " |  | +  (")) << text;
    EXPECT_TRUE(HasPart(proof, " * 40.00 kNm / 700.00 kN * 4.113 m / 1.25 m2)2); 1.10 ]")) << text;
}

// The full beta method at an edge column without a moment entered: V_Ed acts at the column axis,
// the centroid of u1 lies off it, and the report shows where the moment comes from. Column 400 x
// 400 flush with the right edge, d = 200: u1 = the left side B = 400 at x = -200 - 2d = -600, the
// top and bottom sides 2 x 400 at x = 0, and two quarter arcs of r = 2d = 400 with their centroids
// at x = -200 - 2 r / pi: u1 = 400 + 800 + 400 pi = 2456.6 mm and
// e_x = -(400 x 600 + 400 pi x (200 + 800 / pi)) / 2456.6 = -330.3 mm, e_y = 0;
// M_Ed,y = |M_y - V_Ed e_x| = |0 - 500 x (-0.3303)| = 165.13 kNm with V_Ed = 500 kN entered.
TEST_F(ReportProofTest, Ec2ExtendedBetaShowsTheEccentricityAtAnEdge) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    Ec2Result(*p).FW1 = TPoint3D{2.5e6, 1.25e6, 0};
    p->FStuetze->FRaender = TStuetzeRaenderSet{srtRechts};
    SetMm(p->FBeton->FEinbindetiefe, 0);
    p->CalcSchnitte({});
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.SetBetaMode(bmtErweitert);
    load.FMdx = 0;
    load.FMdy = 0;
    const double u = 400 + 800 + 400 * std::numbers::pi;
    const double ex = -(400 * 600 + 400 * std::numbers::pi * (200 + 800 / std::numbers::pi)) / u;
    ASSERT_NEAR(p->FStuetze->Nachweisschnitt().u(), u, 0.5);
    EXPECT_NEAR(ex, -330.3, 0.05);
    const std::vector<std::string> proof = Ascii(Proof(rtLang));
    const std::string text = Joined(proof);
    EXPECT_TRUE(HasPart(proof, "ex / ey | = | " + GetRes(20009106))) << text;
    EXPECT_TRUE(HasPart(proof, " | = | -330 mm / 0 mm")) << text;
    EXPECT_TRUE(HasPart(proof, "MEd,y | = | |My - VEd * ex|")) << text;
    EXPECT_TRUE(HasPart(proof, " | = | |0.00 kNm - 500.00 kN * -0.330 m|")) << text;
    EXPECT_TRUE(HasPart(proof, " | = | 165.13 kNm")) << text;
    EXPECT_TRUE(HasPart(proof, " | = | |0.00 kNm - 500.00 kN * 0.000 m|")) << text;
}

TEST_F(ReportProofTest, Ec2SlabRailStringLengthByPlacingType) {
    const std::pair<TVerlegeart, const char*> cases[] = {{vaStandard, "460 mm"},
                                                         {vaUnGeteilt, "460 mm"},
                                                         {vaGeteiltOptimiert, "520 mm"},
                                                         {vaUnGeteiltOptimiert, "520 mm"}};
    for (const auto& [placing, length] : cases) {
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "P1");
        Ec2Result(*p);
        p->FEinstellung->FVerlegeart = placing;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::vector<std::string> proof = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        EXPECT_TRUE(Has(proof, std::string("ls | = | ") + length)) << Joined(proof);
    }
}

TEST_F(ReportProofTest, Ec2SlabShortChecks) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "P1");
    TResultEC2& r = Ec2Result(*p);
    std::vector<std::string> proof = Ascii(Proof(rtKurz));
    const std::vector<std::string> required = {
        "[ErgebnisuebersichtEC]",
        "vEd / vRd,c | = | 1.20 N/mm2 / 0.60 N/mm2 = 2.00 > 1 | " + GetRes(400342),
        "vEd / vRd,max | = | 1.20 N/mm2 / 1.20 N/mm2 = 1.00 <= 1 | " + GetRes(400135),
        "\xCE\xB2 * VEd / VRd,sy | = | 436.74 kN / 435.00 kN = 1.00 > 1 | " + GetRes(400349),
        "vEd / vRd,ca | = | 0.50 N/mm2 / 0.55 N/mm2 = 0.91 <= 1 | " + GetRes(400135),
    };
    EXPECT_EQ(std::vector<std::string>(proof.begin(), proof.begin() + 5), required) << Joined(proof);
    // Not required with constructive rails: the note, then the four-column table again.
    r.FResultKind = rkPZWNichtErforderlich;
    r.Fvedbeta = 0.5;
    p->FKonstruktiveLeisten = true;
    proof = Ascii(Proof(rtKurz));
    const std::vector<std::string> constructive = {
        "[ErgebnisuebersichtEC]",
        "vEd / vRd,c | = | 0.50 N/mm2 / 0.60 N/mm2 = 0.83 <= 1 | " + GetRes(400343),
        "[Text]",
        GetRes(400380),
        "[ErgebnisuebersichtEC]",
        "\xCE\xB2 * VEd / VRd,sy | = | 436.74 kN / 435.00 kN = 1.00 > 1 | " + GetRes(400349),
        "vEd / vRd,ca | = | 0.50 N/mm2 / 0.55 N/mm2 = 0.91 <= 1 | " + GetRes(400135),
    };
    EXPECT_EQ(std::vector<std::string>(proof.begin(), proof.begin() + 7), constructive) << Joined(proof);
}

// A failed design writes the checks its verdict rests on and names the failure where the verdict
// stands, in the short form and in a footing's long form too: v_Ed = 2.50 N/mm2 against v_Rd,c =
// 0.60 (2.50 / 0.60 = 4.17) and v_Rd,max = 1.20 (2.50 / 1.20 = 2.08 > 1, EN 1992-1-1 6.4.5 (3)).
TEST_F(ReportProofTest, Ec2FailedDesignNamesItsKindWhereTheVerdictStands) {
    const std::string vrdc = "vEd / vRd,c | = | 2.50 N/mm2 / 0.60 N/mm2 = 4.17 > 1 | " + GetRes(400342);
    const std::string vrdmax = "vEd / vRd,max | = | 2.50 N/mm2 / 1.20 N/mm2 = 2.08 > 1 | " + GetRes(400349);
    struct TCase {
        TResultKind Kind;
        TBauteilposition Member;
        TReportType Type;
        std::vector<std::string> Lines;
    };
    const TCase cases[] = {
        {rkPZWNichtMoeglich, btMassivDecke, rtKurz, {vrdc, vrdmax, "[Text]", GetRes(400266)}},
        {rkPZWLeistenZuLang, btMassivDecke, rtKurz, {vrdc, vrdmax, "[Text]", GetRes(400317)}},
        {rkPZWNichtMoeglich, btFundamentPlatte, rtKurz, {vrdc, vrdmax, "[Text]", GetRes(400266)}},
        {rkPZWFundamentueberstandCrit, btEinzelfundament, rtKurz, {vrdc, vrdmax, "[Text]", GetRes(400417)}},
        {rkPZWNichtMoeglich,
         btEinzelfundament,
         rtLang,
         {" | = | 4.17 > 1 | " + GetRes(400342), " | = | 2.08 > 1 | " + GetRes(400349), "[Text]",
          GetRes(400266)}},
        {rkPZWKeineGleichLangenLeisten,
         btFundamentPlatte,
         rtLang,
         {" | = | 4.17 > 1 | " + GetRes(400342), " | = | 2.08 > 1 | " + GetRes(400349), "[Text]",
          GetRes(400421)}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Kind) + " " + std::to_string(c.Member) + " " + std::to_string(c.Type));
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "F1");
        TResultEC2& r = Ec2Result(*p);
        p->FBeton->FBauteilposition = c.Member;
        r.FResultKind = c.Kind;
        r.Fvedbeta = 2.50;
        r.FAcrit = 1.23;
        r.Fr1 = 400;
        r.FFaktorNachweisMoeglich = 1.5;
        r.FSchienenstrangList->Clear();
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(c.Type);
        const std::vector<std::string> proof = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        // The lines in their order, the named failure last.
        std::size_t at = 0;
        for (const std::string& line : c.Lines) {
            const auto found = std::find(proof.begin() + static_cast<std::ptrdiff_t>(at), proof.end(), line);
            EXPECT_NE(found, proof.end()) << line << "\n" << Joined(proof);
            if (found != proof.end()) at = static_cast<std::size_t>(found - proof.begin()) + 1;
        }
        // Nothing but spacers after the failure.
        for (std::size_t i = at; i < proof.size(); ++i) EXPECT_EQ(proof[i].rfind("[", 0), 0u) << proof[i];
        EXPECT_FALSE(HasPart(proof, GetRes(400380))) << Joined(proof);
    }
}

TEST_F(ReportProofTest, Ec2FootingsByMember) {
    struct TCase {
        TBauteilposition Member;
        const char* Factor;
        std::string Relief;
    };
    const TCase cases[] = {
        // Single footing 400 x 400 with 500 mm overhang: A_f = 1.4 m x 1.4 m = 1.96 m2, in the unit
        // of A_1.
        {btEinzelfundament, "1.4", " * (1 - (1.23 m2 / 1.96 m2))"},
        // Foundation plate without soil pressure: the relief is still written.
        {btFundamentPlatte, "1.40", " * (1 - (0.00 kN/m2 * 1.23 m2 / 700.00 kN))"},
    };
    for (const TCase& c : cases) {
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "F1");
        TResultEC2& r = Ec2Result(*p);
        p->FBeton->FBauteilposition = c.Member;
        auto& slab = dynamic_cast<TBetonEU&>(*p->FBeton);
        SetMm(slab.FFundamentueberstand_x, 500);
        SetMm(slab.FFundamentueberstand_y, 500);
        r.FAcrit = 1.23;
        r.FAout = 3.21;
        r.Fr1 = 400;
        r.FFaktorNachweisMoeglich = 1.4;
        r.FCRdcCritMitPZW = 0.105;
        dynamic_cast<TLoadEU&>(*p->FLoad).FBodenpressung = 0;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::vector<std::string> proof = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        const std::string text = Joined(proof);
        EXPECT_TRUE(HasPart(proof, " | = | 1.15 * 700.00 kN / (2057 mm * 180 mm)" + c.Relief)) << text;
        // The enhancement 2 d / a_1 over two rows, the second after nine blanks.
        EXPECT_TRUE(HasPart(
            proof,
            " | = | max[0.120 * 2.00 * (100 * 0.0050 * 30.00 N/mm2)\xE2\x85\x93 * 2 * 180 mm / 400 mm;"))
            << text;
        EXPECT_TRUE(Has(proof, " |  |          0.54 N/mm2 * 2 * 180 mm / 400 mm]")) << text;
        EXPECT_TRUE(HasPart(proof, std::string(" | = | ") + c.Factor + " * max[0.105 * 2.00")) << text;
        // Required: both checks, v_Rd,max with the verdicts of a fulfilled check.
        EXPECT_TRUE(Has(proof, " | = | 1.00 <= 1 | " + GetRes(400135))) << text;
        EXPECT_TRUE(HasPart(proof, "## 2.3 " + GetRes(400346))) << text;
        EXPECT_TRUE(Has(proof, " | = | 1.15 * 700.00 kN" + c.Relief)) << text;
        EXPECT_TRUE(Has(proof, " | = | 435.00 N/mm2 * 1000.00 mm2")) << text;
        EXPECT_TRUE(Has(proof, "VEd,red / VRd,sy | = | 436.74 kN / 435.00 kN")) << text;
        EXPECT_FALSE(HasPart(proof, "\xCE\x94V")) << text;
        // Outer perimeter: V_Ed (not V_Ed,out) and the outer relief, its area inside the last studs
        // named A_ls; l_s is the result's (520 mm), from which the outer perimeter lies 1.5 d out.
        EXPECT_TRUE(Has(proof, "ls | = | 520 mm")) << text;
        EXPECT_TRUE(HasPart(proof, "Als")) << text;
        EXPECT_FALSE(HasPart(proof, "Aout")) << text;
        const std::string outer = c.Member == btEinzelfundament
                                      ? " * (1 - (3.21 m2 / 1.96 m2))"
                                      : " * (1 - (0.00 kN/m2 * 3.21 m2 / 700.00 kN))";
        EXPECT_TRUE(Has(proof, " | = | 1.10 * 700.00 kN / (4000 mm * 200 mm)" + outer)) << text;

        report.BuildReport(rtKurz);
        const std::vector<std::string> brief = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        EXPECT_TRUE(Has(brief, "VEd,red / VRd,sy | = | 436.74 kN / 435.00 kN = 1.00 > 1 | " + GetRes(400349)))
            << Joined(brief);
    }
}

// A footing's two resistances take two coefficients: v_Rd,c with C_Rd,c = 0.15 / 1.5 = 0.10 (a
// footing with a small overhang), v_Rd,max with 0.18 / 1.5 = 0.12; each formula names its own and
// shows it as C_Rk over its divisor.
TEST_F(ReportProofTest, Ec2FootingResistancesNameTheirCoefficients) {
    TPZWPosition* p = AddCalculatedPosition(fProject, "F1");
    TResultEC2& r = Ec2Result(*p);
    p->FBeton->FBauteilposition = btEinzelfundament;
    r.Fr1 = 400;
    r.FFaktorNachweisMoeglich = 1.5;
    r.FCRkcCrit = 0.15;
    r.FCRdcCrit = 0.10;
    r.FCRkcCritMitPZW = 0.18;
    r.FCRdcCritMitPZW = 0.12;
    const std::vector<std::string> proof = Ascii(Proof(rtLang));
    const std::string text = Joined(proof);
    EXPECT_TRUE(HasPart(proof, "vRd,c | = | max[CRd,c * ")) << text;
    EXPECT_TRUE(HasPart(proof, " | = | max[0.15 / 1.50 * 2.00 * (100 * 0.0050 * 30.00 N/mm2)")) << text;
    EXPECT_TRUE(HasPart(proof, "vRd,max | = | 1.5 * max[CRd,max * ")) << text;
    EXPECT_TRUE(HasPart(proof, " | = | 1.5 * max[0.18 / 1.50 * 2.00 * (100 * 0.0050 * 30.00 N/mm2)")) << text;
}

// A SIA 262:2013 slab result that needs rails: V_d = 900 kN against V_Rd,c = 600 kN and
// V_Rd,c,max = 900 kN; eight standard strings of two studs of 78.54 mm2 with k_e = 0.9 at
// 300 N/mm2: V_Rd,s = 8 * 2 * 78.54 * 0.9 * 300 / 1000 = 339.29 kN against V_d,s = 450 kN.
TCustomResultSIA2013& SiaResult(TPZWPosition& aPosition) {
    auto& r = dynamic_cast<TCustomResultSIA2013&>(*aPosition.FResultList->CurrentResult());
    SetMm(aPosition.FBeton->FEinbindetiefe, 20);
    auto& bars = dynamic_cast<TBewehrungEU&>(*aPosition.FBewehrung);
    bars.FRhoX = bars.FRhoY = bars.FRho = 0.5;
    r.FVd = 900;
    r.Fvrdc = 600;
    r.Fvrdmax = 900;
    r.FmRdx = 150;
    r.FmRdy = 140;
    r.Fpsix = 0.0123;
    r.Fpsiy = 0.0134;
    r.Fpsi = 0.0134;
    r.Fkg = 1.0;
    r.Fkr = 1.25;
    r.Fke = 0.9;
    r.FFaktorNachweisMoeglich = 1.8;
    r.Fdva = 210;
    r.Fcv = 35;
    r.FVrdAnker = 450;
    r.FSigmasd = 300;
    r.Ffsd_PZW = 435;
    r.FApzw.SetValueAndUnit(78.54, su_mm2, true);
    r.Fnc = 2;
    r.FAsc = 8 * 2 * 78.54;
    r.FrOut = 700;
    r.Fls.SetValueAndUnit(520, lu_mm, true);
    r.Fu2.SetValueAndUnit(5000, lu_mm, true);
    r.Fvrdca = 1000;
    for (int i = 0; i < 8; ++i) AddStandardString(r);
    return r;
}

class ReportProofSiaTest : public ReportProofTest {
  protected:
    TPZWPosition* fPosition = nullptr;
    TCustomResultSIA2013* fResult = nullptr;
    void SetUp() override {
        ReportProofTest::SetUp();
        fPosition = AddCalculatedPosition(fProject, "S1", bvSIA262_2013);
        fResult = &SiaResult(*fPosition);
    }
    TLoadSIA2013& Load() { return dynamic_cast<TLoadSIA2013&>(*fPosition->FLoad); }
};

TEST_F(ReportProofSiaTest, ConcreteAndReinforcementOfASlab) {
    Load().FPlattenrotation = prtNaeherungsstufe1;
    Load().FVddyn = 100;
    const std::vector<std::string> proof = Ascii(Proof(rtLang));
    const std::string text = Joined(proof);
    EXPECT_TRUE(Has(proof, "## 2.1 " + GetRes(20000064))) << text;
    EXPECT_EQ(proof[1], "[DurchstanznachweisSIA262_2013]") << text;
    // Level 1: no design moments, no moment resistances, psi with 1.5 and no moment factor.
    EXPECT_FALSE(HasPart(proof, "msd")) << text;
    EXPECT_FALSE(HasPart(proof, "mRd")) << text;
    EXPECT_TRUE(Has(proof, "\xCF\x88x | = | 1.5 * rsx / dx * fsd / Es | Zif. 4.3.6.4.1")) << text;
    EXPECT_TRUE(Has(proof, " | = | 0.0123")) << text;
    // V_Rd,c with d less the embedment of 20 mm, and the check of V_d against it.
    EXPECT_TRUE(HasPart(proof, " * 180.00 mm * 0.90 * 2056.60 mm")) << text;
    EXPECT_TRUE(Has(proof, "Vd / VRd,c | = | 1.50 > 1 | " + GetRes(400342))) << text;
    EXPECT_TRUE(Has(proof, "Vd / VRd,c,max | = | 1.00 <= 1 | " + GetRes(400135))) << text;
    // d_va / 6 = 35 = c_v: the form without 0.7.
    EXPECT_TRUE(HasPart(proof,
                        "VRd,c,max | = | min[ksys * kr; 3.5] * \xCF\x84"
                        "cd * dv * ke * u | Zif. 4.3.6.5.7"))
        << text;
    EXPECT_TRUE(HasPart(proof, " | = | min[1.80 * 1.25; 3.5] * ")) << text;
    // The reinforcement of a slab: the max with half the load.
    EXPECT_TRUE(Has(proof, "## 2.2 " + GetRes(20000065))) << text;
    EXPECT_TRUE(Has(proof, "Vd,s | = | max(Vd - VRd,c; 1 / 2 * Vd) | Zif. 4.3.6.5.2")) << text;
    EXPECT_TRUE(Has(proof, " | = | max(900.00 kN - 600.00 kN; 1 / 2 * 900.00 kN)")) << text;
    // No catalogue here: no sigma_sd step, V_Rd,s follows directly.
    EXPECT_FALSE(HasPart(proof, "\xCF\x83sd | = | min[")) << text;
    EXPECT_TRUE(Has(proof, "VRd,s | = | mC * nC * As * ke * \xCF\x83sd")) << text;
    EXPECT_TRUE(Has(proof, " | = | 8 * 2 * 78.54 mm2 * 0.90 * 300.00 N/mm2")) << text;
    EXPECT_TRUE(Has(proof, " | = | 339.29 kN")) << text;
    EXPECT_TRUE(Has(proof, "Vd,s / VRd,s | = | 1.33 > 1 | " + GetRes(400349))) << text;
    // Fatigue: dV_d,s = max(100 - 600, 50) = 50 kN; dV_Rd,s = 78.54 * 16 * 0.9 * 70 / 1.15 / 1000.
    EXPECT_TRUE(Has(proof, " | = | max(100.00 kN - 600.00 kN; 1 / 2 * 100.00 kN)")) << text;
    EXPECT_TRUE(Has(proof, " | = | 50.00 kN")) << text;
    EXPECT_TRUE(Has(proof, " | = | 8 * 2 * 78.54 mm2 * 0.90 * 70 N/mm2 / 1.15")) << text;
    EXPECT_TRUE(Has(proof, " | = | 68.84 kN")) << text;
    EXPECT_TRUE(Has(proof, "\xCE\x94Vd,s / \xCE\x94VRd,s | = | 0.73 <= 1 | " + GetRes(400135))) << text;
    // The outer perimeter: anchorage lengths, l_ua,eff = 210 / 2 + 460.
    EXPECT_TRUE(Has(proof, "## 2.3 " + GetRes(20000066))) << text;
    EXPECT_TRUE(Has(proof, "lua,req | = | 700 mm | " + GetRes(20011418))) << text;
    EXPECT_TRUE(Has(proof, "la,req | = | 520 mm | lua,req - 1 / 2 * dva")) << text;
    EXPECT_TRUE(Has(proof, "la,eff | = | 460 mm | " + GetRes(20001237))) << text;
    EXPECT_TRUE(Has(proof, "lua,eff | = | 565 mm | la,eff + 1 / 2 * dva")) << text;
    EXPECT_TRUE(HasPart(proof, " * 210.00 mm * 0.90 * 5000.00 mm")) << text;
    EXPECT_TRUE(Has(proof, "Vd / VRd,ca | = | 0.90 <= 1 | " + GetRes(400135))) << text;
}

TEST_F(ReportProofSiaTest, NoFatigueWithoutADynamicShareAndTheCommonValue) {
    // dV_d - V_Rd,c = 0.5 dV_d: both give 600 kN.
    for (double dynamic : {0.0, 1200.0}) {
        Load().FVddyn = dynamic;
        const std::vector<std::string> proof = Ascii(Proof(rtLang));
        EXPECT_EQ(HasPart(proof, "\xCE\x94V"), dynamic != 0) << Joined(proof);
        if (dynamic != 0) {
            EXPECT_TRUE(Has(proof, " | = | 600.00 kN")) << Joined(proof);
        }
    }
}

TEST_F(ReportProofSiaTest, ApproximationLevels) {
    struct TCase {
        TPlattenrotationType Level;
        double Msdx;
        std::vector<std::string> Present;
        std::vector<std::string> Absent;
    };
    const TCase cases[] = {
        // Level 2: the design moments of an inner column, the resistances with rho 0.5 % as
        // 0.0050 and d_y = 200 mm, psi with 1.5 and the moment factor.
        {prtNaeherungsstufe2,
         0,
         {"msd,x | = | Vd * (1 / 8 + |eu,y| / (2 * bsx)) | Zif. 4.3.6.4.7",
          "msd,y | = | Vd * (1 / 8 + |eu,x| / (2 * bsy)) | Zif. 4.3.6.4.7",
          "mRd,x | = | \xCF\x81ly * d2y * fsd * (1 - \xCF\x81ly / 2 * fsd / fcd)",
          "| = | 0.0050 * 200.002 * ",
          "\xCF\x88x | = | 1.5 * rsx / dx * fsd / Es * (msd,y / mRd,y)1.5 | Zif. 4.3.6.4.1", " |  |  * (",
          " | = | 1.5 * 1320.00 mm / 200.00 mm * "},
         {}},
        // Level 3 with m_sd,x = 0: no design-moment step, psi_y without the factor.
        {prtNaeherungsstufe3,
         0,
         {"mRd,y | = | \xCF\x81lx * d2x * fsd * (1 - \xCF\x81lx / 2 * fsd / fcd)",
          "\xCF\x88y | = | 1.2 * rsy / dy * fsd / Es | Zif. 4.3.6.4.1"},
         {"msd,x | =", "\xCF\x88x | = | 1.2 * rsx / dx * fsd / Es | "}},
    };
    for (const TCase& c : cases) {
        Load().FPlattenrotation = c.Level;
        Load().FMsdx = c.Msdx;
        Load().FMsdy = 30;
        // r_s = 0.22 L = 0.22 x 6000 mm, with its unit beside d.
        Load().FRsx = Load().FRsy = 1320;
        const std::vector<std::string> proof = Ascii(Proof(rtLang));
        for (const std::string& part : c.Present)
            EXPECT_TRUE(HasPart(proof, part)) << part << "\n" << Joined(proof);
        for (const std::string& part : c.Absent)
            EXPECT_FALSE(HasPart(proof, part)) << part << "\n" << Joined(proof);
    }
}

TEST_F(ReportProofSiaTest, EdgeAndCornerColumnsTakeTheirMaxForms) {
    struct TCase {
        TStuetzeRaenderSet Edges;
        const char* X;
        const char* Y;
    };
    const TCase cases[] = {
        {TStuetzeRaenderSet{srtLinks}, "Vd * max[1 / 8 + |eu,y| / (2 * bsx); 1 / 4]",
         "Vd * (1 / 8 + |eu,x| / (bsy))"},
        {TStuetzeRaenderSet{srtOben}, "Vd * (1 / 8 + |eu,y| / (bsx))",
         "Vd * max[1 / 8 + |eu,x| / (2 * bsy); 1 / 4]"},
        {TStuetzeRaenderSet{srtOben, srtLinks}, "Vd * max[1 / 8 + |eu,y| / (bsx); 1 / 2]",
         "Vd * max[1 / 8 + |eu,x| / (bsy); 1 / 2]"},
    };
    Load().FPlattenrotation = prtNaeherungsstufe2;
    for (const TCase& c : cases) {
        fPosition->FStuetze->FRaender = c.Edges;
        const std::vector<std::string> proof = Ascii(Proof(rtLang));
        EXPECT_TRUE(HasPart(proof, std::string("msd,x | = | ") + c.X)) << Joined(proof);
        EXPECT_TRUE(HasPart(proof, std::string("msd,y | = | ") + c.Y)) << Joined(proof);
    }
}

TEST_F(ReportProofSiaTest, ShortenedFormsAndClausesOfTheAssessmentCode) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double Cv;
        const char* Clause;
        bool Shortened;
    };
    const TCase cases[] = {
        {bvSIA262_2013, 35, "Zif. 4.3.6.5.7", false},
        {bvSIA262_2013, 36, "Zif. 4.3.6.5.7", true},
        {bvSIA262_2013Gutachten, 35, "Zif. 4.3.6.5.8", false},
        {bvSIA262_2013Gutachten, 36, "Zif. 4.3.6.5.8, Zif. 5.5.3.11", true},
    };
    for (const TCase& c : cases) {
        TProject project;
        TPZWPosition* p = AddCalculatedPosition(project, "S1", c.Code);
        TCustomResultSIA2013& r = SiaResult(*p);
        r.Fcv = c.Cv;
        TReportEU report(project, RecorderFolder(), &fSettings);
        report.BuildReport(rtLang);
        const std::vector<std::string> proof = Ascii(ReadChapter(
            ChapterLines(std::string(report.Stream().begin(), report.Stream().end()), GetRes(400339))));
        const std::string text = Joined(proof);
        const std::string factor = c.Shortened ? "0.7 * " : "";
        EXPECT_TRUE(Has(proof, "VRd,c,max | = | " + factor +
                                   "min[ksys * kr; 3.5] * \xCF\x84"
                                   "cd * dv * ke * u | " +
                                   c.Clause))
            << text;
        const std::string studs = "VRd,s | = | " + factor + "mC * nC * As * ke * \xCF\x83sd";
        EXPECT_TRUE(Has(proof, c.Shortened ? studs + " | Zif. 5.5.3.11" : studs)) << text;
        EXPECT_TRUE(Has(proof, " | = | " + factor + "8 * 2 * 78.54 mm2 * 0.90 * 300.00 N/mm2")) << text;
    }
}

TEST_F(ReportProofSiaTest, FoundationPlateReliefAndPlainDifference) {
    fPosition->FBeton->FBauteilposition = btFundamentPlatte;
    Load().FVd = 1000;
    Load().FBodenpressung = 0;
    const std::vector<std::string> proof = Ascii(Proof(rtLang));
    const std::string text = Joined(proof);
    EXPECT_TRUE(Has(proof,
                    "Vd | = | V0d - \xCF\x83"
                    "0d * A1"))
        << text;
    EXPECT_TRUE(HasPart(proof, " | = | 1000.00 kN - 0.00 kN/m2 * ")) << text;
    EXPECT_TRUE(Has(proof, "Vd,s | = | Vd - VRd,c | Zif. 4.3.6.5.2")) << text;
    EXPECT_TRUE(Has(proof, " | = | 900.00 kN - 600.00 kN")) << text;
}

// The utilisation of the result page beside the ratios: the load raised until V_d reaches the
// resistance (taken at that load), shown raised to the next tenth: 104.51 % as 104.6 %.
// V_d set with its index reads back as plain letters.
std::string UtilisationText(const std::string& aShown) {
    return "Utilisation as on the result page (the load raised until Vd reaches the resistance, which falls "
           "with "
           "the load): " +
           aShown;
}

TEST_F(ReportProofSiaTest, ShortChecksInTheEurocodeTable) {
    fResult->FAuslastung = 104.51;
    std::vector<std::string> proof = Ascii(Proof(rtKurz));
    const std::vector<std::string> required = {
        "[ErgebnisuebersichtEC]",
        "Vd / VRd,c | = | 900.00 kN / 600.00 kN = 1.50 > 1 | " + GetRes(400342),
        "Vd / VRd,c,max | = | 900.00 kN / 900.00 kN = 1.00 <= 1 | " + GetRes(400135),
        "[Text]",
        UtilisationText("104.6 %"),
        "[ErgebnisuebersichtEC]",
        "Vd,s / VRd,s | = | 450.00 kN / 339.29 kN = 1.33 > 1 | " + GetRes(400349),
        "Vd / VRd,ca | = | 900.00 kN / 1000.00 kN = 0.90 <= 1 | " + GetRes(400135),
    };
    ASSERT_GE(proof.size(), required.size()) << Joined(proof);
    EXPECT_EQ(std::vector<std::string>(proof.begin(), proof.begin() + 8), required) << Joined(proof);
    // Not required with constructive rails: the utilisation, the note, the table again, no outer
    // check.
    fResult->FResultKind = rkPZWNichtErforderlich;
    fResult->FVd = 500;
    fResult->FAuslastung = 87.40;
    fPosition->FKonstruktiveLeisten = true;
    proof = Ascii(Proof(rtKurz));
    EXPECT_EQ(proof[1], "Vd / VRd,c | = | 500.00 kN / 600.00 kN = 0.83 <= 1 | " + GetRes(400343))
        << Joined(proof);
    EXPECT_EQ(proof[2], "[Text]");
    EXPECT_EQ(proof[3], UtilisationText("87.4 %"));
    EXPECT_EQ(proof[4], "[Text]");
    EXPECT_EQ(proof[5], GetRes(400380));
    // The constructive rails stay below V_d,s (339.29 kN < 450 kN) without protection against
    // collapse: stud rails are still required for integrity.
    EXPECT_EQ(proof[6], "[Text]");
    EXPECT_EQ(proof[7], GetRes(20000314) + " " + GetRes(20039101));
    EXPECT_EQ(proof[8], "[ErgebnisuebersichtEC]");
    EXPECT_TRUE(HasPart(proof, "Vd,s / VRd,s")) << Joined(proof);
    EXPECT_FALSE(HasPart(proof, "VRd,ca")) << Joined(proof);
    // No force on the studs: no reinforcement rows at all.
    fResult->FVrdAnker = 0;
    proof = Ascii(Proof(rtKurz));
    EXPECT_FALSE(HasPart(proof, "Vd,s / VRd,s")) << Joined(proof);
    EXPECT_FALSE(HasPart(Ascii(Proof(rtLang)), GetRes(20000065))) << Joined(proof);
}

// A failed SIA 262:2013 design: the checks its verdict rests on, then the failure named where the
// verdict stands. V_d = 1000 kN against V_Rd,c = 600 kN (1.67) and V_Rd,c,max = 900 kN (1.11 > 1,
// SIA 262 4.3.6.5.7); the long form names it after its checks as well.
TEST_F(ReportProofSiaTest, FailedDesignNamesItsKindWhereTheVerdictStands) {
    for (const auto& [kind, text] :
         {std::pair{rkPZWNichtMoeglich, 400266}, std::pair{rkPZWDurchmesserZuGross, 20000248}}) {
        SCOPED_TRACE(kind);
        fResult->FResultKind = kind;
        fResult->FVd = 1000;
        fResult->FAuslastung = 111.11;
        fResult->FSchienenstrangList->Clear();
        const std::vector<std::string> brief = Ascii(Proof(rtKurz));
        const std::vector<std::string> expected = {
            "[ErgebnisuebersichtEC]",
            "Vd / VRd,c | = | 1000.00 kN / 600.00 kN = 1.67 > 1 | " + GetRes(400342),
            "Vd / VRd,c,max | = | 1000.00 kN / 900.00 kN = 1.11 > 1 | " + GetRes(400349),
            "[Text]",
            UtilisationText("111.2 %"),
            "[Text]",
            GetRes(text),
        };
        ASSERT_GE(brief.size(), expected.size()) << Joined(brief);
        EXPECT_EQ(std::vector<std::string>(brief.begin(), brief.begin() + 7), expected) << Joined(brief);
        const std::vector<std::string> proof = Ascii(Proof(rtLang));
        EXPECT_TRUE(Has(proof, "Vd / VRd,c,max | = | 1.11 > 1 | " + GetRes(400349))) << Joined(proof);
        EXPECT_TRUE(Has(proof, GetRes(text))) << Joined(proof);
        EXPECT_FALSE(HasPart(proof, GetRes(400380))) << Joined(proof);
    }
}

// An SIA 262:2013 slab without protection against progressive collapse needs no studs for
// punching, yet stud rails for integrity: both forms of the proof say so with the remedy, as the
// result page and the message list do; ticked, the verdict stands alone.
TEST_F(ReportProofSiaTest, IntegrityStudsWithoutProtectionAgainstCollapse) {
    fResult->FResultKind = rkPZWNichtErforderlich;
    fResult->FVd = 500;
    fResult->FSchienenstrangList->Clear();
    fPosition->FKonstruktiveLeisten = false;
    auto& bewehrung = dynamic_cast<TBewehrungEU&>(*fPosition->FBewehrung);
    const std::string verdict = GetRes(20000314) + " " + GetRes(20039101);
    for (const bool protection : {false, true}) {
        SCOPED_TRACE(protection);
        bewehrung.FSicherungTotaleinsturz = protection;
        for (const TReportType type : {rtKurz, rtLang}) {
            const std::vector<std::string> proof = Ascii(Proof(type));
            EXPECT_EQ(Has(proof, verdict), !protection) << Joined(proof);
            EXPECT_TRUE(HasPart(proof, GetRes(400343))) << Joined(proof);
        }
    }
}

TEST_F(ReportProofSiaTest, EccentricityCoefficientOnlyInTheExtendedMode) {
    Load().FPlattenrotation = prtNaeherungsstufe1;
    for (TBetaModeType mode : {bmtVereinfacht, bmtErweitert}) {
        Load().SetKeMode(mode);
        Load().FMdx = 0;
        Load().FMdy = 0;
        const std::vector<std::string> proof = Ascii(Proof(rtLang));
        const std::string text = Joined(proof);
        EXPECT_EQ(HasPart(proof, GetRes(400407)), mode == bmtErweitert) << text;
        if (mode != bmtErweitert) continue;
        EXPECT_TRUE(Has(proof,
                        "ke | = | 1 / (1 + |Md / Vd - \xCE\x94"
                        "e| / \xE2\x88\x9A(4/\xCF\x80 * A1)) | Zif. 4.3.6.2.4"))
            << text;
        // An inner column without moments: no moment, the centroid of the perimeter on the axis.
        EXPECT_TRUE(
            HasPart(proof, " | = | 1 / (1 + |0.00 kNm / 900.00 kN - 0.00 m| / \xE2\x88\x9A(4/\xCF\x80 * "))
            << text;
        EXPECT_TRUE(Has(proof, " | = | 0.90")) << text;
    }
}

TEST_F(ReportProofTest, EveryProofTextExistsInBothLanguages) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        LanguageResources()->SetLanguageselect(language);
        for (int id :
             {400340, 400341, 400342, 400343,   400344,   400345,   400346,   400347, 400349,   400135,
              400380, 400381, 400266, 20000287, 20000064, 20000065, 20000066, 400407, 20011418, 20001237})
            EXPECT_FALSE(GetRes(id).empty()) << "text " << id << " in " << static_cast<int>(language);
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

}  // namespace
}  // namespace pzw
