// Golden project files: small projects of each family of design codes, committed in tests/data/golden.
// Each is read as the program opens a file, written back byte for byte (the text inside the zlib stream;
// see StoredContent), then every position is calculated by the Calc command through the built libraries
// to its known verdict, and the project written after the run is again the committed file (for SIA
// 262:2013 once read back, see TGolden::FilledOnRead). A change of the file format or of a calculator's
// results shows up here as a file that no longer matches.
//
// The files are made from the recipes below when PZW_GOLDEN_WRITE names a folder (after a
// deliberate change of the format or of a calculator; the verdicts below must still hold):
//
//   PZW_GOLDEN_WRITE=$PWD/tests/data/golden build/tests/app/test_app --gtest_filter='Golden*'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <numbers>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/calc_controller.h"
#include "app_test_support.h"
#include "calc_eu_fixtures.h"
#include "calc_us_fixture.h"
#include "parameter/model/project.h"
#include "parameter/results/result_eu.h"
#include "persist/json_form.h"
#include "persist/storage_temp_dir.h"
#include "persist/storage_zlib.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

using apptest::CalcLibraryDir;
using apptest::TAppData;
using apptest::TFakeView;
using apptest::TQueuedRunner;

constexpr double pi = std::numbers::pi;

// The committed files in the source tree.
fs::path GoldenDir() {
    return PZW_GOLDEN_DIR;
}

TBytes ReadFile(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A project file: the positions its recipe makes, and the check of each position's results
// after a run.
struct TGolden {
    const char* File;
    std::vector<std::function<std::unique_ptr<TPZWPosition>()>> Positions;
    std::function<void(TPZWPosition&, std::size_t)> Check;
    // Reading fills stored fields the calculator leaves at zero (the SIA 262:2013 results' steel
    // design strength F_sd): the committed file is the run's file once read and written, and a new
    // run is compared after the same read.
    bool FilledOnRead = false;
};

// ---- the verdicts, worked by hand from the published rules ----

// The current European result and its kind.
const TCustomResultEU& CurrentEU(const TPZWPosition& p) {
    const TCustomResultEU* r = p.FResultList->CurrentResult();
    if (!r) throw std::runtime_error("no current result");
    return *r;
}

// EN 1992-1-1 6.4 with the German annex and the approval's k_max = 1.96, a 400 x 400 interior
// column, d = 200, C30/37, rho = 1 %, V_Ed = 700 kN:
//   u1 = 4 x 400 + 2 pi 400 = 4113.27 mm, v_Ed = 1.10 x 700000 / (u1 x 200) = 0.93599 MPa,
//   k = 1 + sqrt(200 / 200) = 2, v_Rd,c = 0.18 / 1.5 x 2 x (100 x 0.01 x 30)^(1/3) = 0.74574 MPa,
//   v_Rd,max = 1.96 v_Rd,c = 1.46164 MPa: studs are needed and possible. The studs of zone C
//   carry beta V_Ed: n x 2 x pi da^2 / 4 x 500 / 1.15 >= 770 kN.
// The same column under 300 kN: v_Ed = 0.40114 MPa < v_Rd,c, no studs are needed.
void CheckEC2(TPZWPosition& p, std::size_t aIndex) {
    const TCustomResultEU& r = CurrentEU(p);
    EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), 4113.274123, 0.5);
    EXPECT_NEAR(r.Fvrdc, 0.745736, 1e-5);
    if (aIndex == 0) {
        EXPECT_NEAR(r.Fvedbeta, 0.935994, 1e-4);
        EXPECT_NEAR(r.Fvrdmax, 1.461642, 1e-5);
        ASSERT_EQ(r.FResultKind, rkPZWErforderlich);
        const double da = r.FAnkerdurchmesser.GetValueIn(lu_mm);
        const int rails = r.Stranglist()->CountStandardSchienen();
        EXPECT_GE(rails * 2 * pi * da * da / 4 * 500 / 1.15, 770e3);
        EXPECT_GE(r.Stranglist()->Count(), 4u);
    } else {
        EXPECT_NEAR(r.Fvedbeta, 0.401140, 1e-4);
        EXPECT_EQ(r.FResultKind, rkPZWNichtErforderlich);
    }
}

// The approval's wall of 250 mm x 1 m loaded on its right side with 300 kN/m, d = 200, h = 250,
// C30/37, rho 1 %: V_Rd,c = 0.15 / 1.5 x 2 x (100 x 0.01 x 30)^(1/3) x 200 = 124.289 kN per
// metre < 300 kN: studs are needed. z = min(180, max(200 - 25 - 30, 200 - 50)) = 150 mm; at
// V_Ed / V_Rd,max = 0.38 the studs stand 0.6 h = 150 mm apart along the rails, the first one at
// 75 mm, over the reinforced length of 600 mm: (n - 0.5) 150 >= 600 first for n = 5 studs per
// rail; the strings stand closer than 1.5 h = 375 mm, so at least 1000 / 375 -> 3 of them.
void CheckApprovalWall(TPZWPosition& p, std::size_t) {
    const auto& w = dynamic_cast<const TResultEC2_Z90_9_901Wand&>(CurrentEU(p));
    ASSERT_EQ(w.FItems->Count(), 1u);
    const TResultEC2_Z90_9_901Item& item = *(*w.FItems)[0];
    EXPECT_NEAR(item.FVrdc, 124.289300, 1e-5);
    EXPECT_NEAR(w.Fz, 150, 1e-12);
    EXPECT_EQ(item.FDirection, qRight);
    EXPECT_EQ(item.Fsl, 150);
    EXPECT_EQ(item.FFirst, 75);
    EXPECT_EQ(item.Fls, 600);
    ASSERT_EQ(w.FResultKind, rkPZWErforderlich);
    const std::size_t strings = w.Stranglist()->Count();
    EXPECT_GE(strings, 3u);
    EXPECT_EQ(w.Stranglist()->AnchorCount(), static_cast<int>(5 * strings));
}

// ---- the recipes ----

std::unique_ptr<TPZWPosition> EC2Column(double aVd) {
    testing::TSlab s;
    s.Vd = aVd;
    return testing::MakePosition(s);
}

std::unique_ptr<TPZWPosition> SiaColumn(double aVd) {
    return testing::MakePosition(testing::Sia(bvSIA262_2013, 250, aVd));
}

// SIA 262:2013, 4.3.6, level of approximation 2, a 400 x 400 interior column, d = 250, h = 300,
// the column 20 mm into the slab (d_v = 230), covers 25 mm (d_v = 225 beyond the studs), C30/37
// (tau_cd = 0.3 sqrt(30) / 1.5 = 1.095445, f_cd = 20, f_bd = 1.4 x 0.3 x 30^(2/3) / 1.5 = 2.7035
// MPa), B500B (f_sd = 500 / 1.15 = 434.783 MPa, E_s = 205 GPa), rho = 1 %, spans 5 m (r_s = 0.22 L
// = 1100 mm), D_max = 32 (k_g = 1), k_e = 0.9:
//   u = 4 x 400 + pi 230 = 2322.566 mm, m_Rd = rho f_sd d^2 (1 - rho f_sd / (2 f_cd)) = 242.2023
//   kNm/m, m_sd = V_d / 8, psi = 1.5 r_s / d f_sd / E_s (m_sd / m_Rd)^1.5,
//   k_r = 1 / (0.45 + 0.18 psi d k_g) <= 2, V_Rd,c = k_r tau_cd d_v k_e u,
//   V_Rd,max = min(2 k_r, 3.5) tau_cd d_v k_e u.
// V_d = 900 kN: m_sd = 112.5 kNm/m, psi = 0.00443122, k_r = 1.539871, V_Rd,c = 810.986 kN,
//   V_Rd,max = 1621.972 kN: studs are needed and possible. Whole load steps: V_Rd,max(1313 kN) =
//   1314.39 kN holds, V_Rd,max(1314 kN) = 1313.73 kN does not: 900 / 1313 = 68.5453 %. The studs
//   carry max(V_d - V_Rd,c, V_d / 2) = 450 kN at sigma_sd = E_s psi / 6 (1 + f_bd / f_sd d / phi)
//   <= f_sd, for phi 16: 166.109 MPa; two studs per rail in zone C: 450 kN / (2 x 201.06 mm2 x 0.9
//   x 166.109 MPa) = 7.49 -> 8 rails. Beyond the studs k_r tau_cd 225 k_e (1600 + 2 pi r) >= 900 kN
//   from r = 164.69 -> 165 mm, so l_s = 165 - 225 / 2 -> 53 mm, within d - 20 = 230 mm of the
//   column: two studs per rail.
// V_d = 300 kN: psi = 0.000852789, k_r = 2.0475 -> 2, V_Rd,c = 1053.317 kN: no studs are needed
//   (the minimum rails are laid); V_Rd,c(837 kN) = 837.51 kN holds, V_Rd,c(838 kN) = 837.08 kN does
//   not: 300 / 837 = 35.8423 %.
void CheckSia(TPZWPosition& p, std::size_t aIndex) {
    const TCustomResultEU& r = CurrentEU(p);
    EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), 2322.566, 1e-3);
    EXPECT_NEAR(r.FmRdx, 242.2023, 1e-4);
    EXPECT_NEAR(r.Fke, 0.9, 1e-12);
    EXPECT_NEAR(r.Fkg, 1, 1e-12);
    EXPECT_NEAR(r.Fdva, 225, 1e-12);
    const auto studsPerRail = [&] {
        for (std::size_t k = 0; k < r.Stranglist()->Count(); ++k)
            EXPECT_EQ((*r.Stranglist())[k]->AnchorCount(), 2) << k;
    };
    if (aIndex == 0) {
        EXPECT_NEAR(r.Fpsi, 0.00443122, 1e-8);
        EXPECT_NEAR(r.Fkr, 1.539871, 1e-6);
        EXPECT_NEAR(r.Fvrdc, 810.986, 1e-3);
        EXPECT_NEAR(r.Fvrdmax, 1621.972, 1e-3);
        ASSERT_EQ(r.FResultKind, rkPZWErforderlich);
        EXPECT_NEAR(r.FAuslastung, 68.5453, 1e-4);
        EXPECT_NEAR(r.FVrdAnker, 450, 1e-9);
        EXPECT_EQ(r.Fls.GetValueIn(lu_mm), 53);
        ASSERT_EQ(r.FAnkerdurchmesser.GetValueIn(lu_mm), 16);
        EXPECT_NEAR(r.FSigmasd, 166.109, 1e-3);
        EXPECT_EQ(r.Stranglist()->Count(), 8u);
    } else {
        EXPECT_NEAR(r.Fpsi, 0.000852789, 1e-9);
        EXPECT_NEAR(r.Fkr, 2, 1e-12);
        EXPECT_NEAR(r.Fvrdc, 1053.317, 1e-3);
        ASSERT_EQ(r.FResultKind, rkPZWNichtErforderlich);
        EXPECT_NEAR(r.FAuslastung, 35.8423, 1e-4);
        EXPECT_GT(r.Stranglist()->Count(), 0u);
    }
    studsPerRail();
}

// ACI 318-11, 11.11, US units: a 16 in square interior column, d = 7 in, f'c = 4000 psi
// (sqrt = 63.2456 psi), V_u = 180 kip, phi = 0.75:
//   b_0 = 4 (16 + 7) = 92 in, v_u = 180000 / (92 x 7) = 279.503 psi; without studs phi v_c =
//   0.75 x 4 sqrt(f'c) = 189.737 psi (beta = 1 and alpha_s d / b_0 = 3.04 give more): studs are
//   needed; with headed studs phi v_n <= 0.75 x 8 sqrt(f'c) = 379.473 psi, 279.503 / 379.473 =
//   73.6555 %. The first stud at d / 2 = 3.5 in; the studs carry v_u / phi - 3 sqrt(f'c) =
//   182.934 psi, which the twelve rails of 3/8 in studs (0.11 in2, f_yt = 51 ksi) give at
//   s <= 12 x 0.11 x 51000 / (92 x 182.934) = 4.00001 in -> 4 in on the 1/8 in grid (v_u <=
//   6 phi sqrt(f'c) = 284.605 psi: 0.75 d = 5.25 in is no limit). Beyond the studs phi v_c =
//   0.75 x 2 sqrt(f'c) = 94.868 psi; the outer section there carries v_u after 3.5 + 8 x 4 = 35.5 in:
//   nine studs per rail.
// CSA A23.3-04, 13.3, SI: a 400 x 400 column at the slab edge, d = 200, f'c = 30 MPa (phi_c =
//   0.65, sqrt = 5.47723 MPa), V_f = 450 kN: b_0 = 2 (400 + 100) + (400 + 200) = 1600 mm, V_f /
//   (b_0 d) = 1.40625 MPa; v_c is the least of (1 + 2 / beta_c) 0.19, (alpha_s d / b_0 + 0.19) =
//   (3 x 200 / 1600 + 0.19) and 0.38 times phi_c sqrt(f'c): 1.35287 MPa, below the share of the
//   shear alone, so studs are needed (the moment of the section's eccentric centroid adds to v_f);
//   with headed studs v_f <= 0.75 phi_c sqrt(f'c) = 2.67015 MPa; beyond them 0.19 phi_c sqrt(f'c) =
//   0.676437 MPa.
void CheckUS(TPZWPosition& p, std::size_t aIndex) {
    const TResultUS* current = p.FResultListUS->CurrentResult();
    ASSERT_NE(current, nullptr);
    const TResultUS& r = *current;
    const TResultCriticalSection& inner = *r.FInnerCriticalSection;
    const TResultCriticalSection& outer = *r.FOuterCriticalSection;
    ASSERT_EQ(r.FResultKind, rkPZWErforderlich);
    if (aIndex == 0) {
        EXPECT_NEAR(inner.Fb_0.GetValueIn(lu_in), 92, 1e-9);
        EXPECT_NEAR(inner.Fv_u.GetValueIn(su_psi), 279.503, 1e-3);
        EXPECT_NEAR(inner.FPhi_v_c.GetValueIn(su_psi), 189.737, 1e-3);
        EXPECT_NEAR(inner.FPhi_v_n_max.GetValueIn(su_psi), 379.473, 1e-3);
        EXPECT_NEAR(r.FAuslastung, 73.6555, 1e-4);
        EXPECT_NEAR(outer.FPhi_v_c.GetValueIn(su_psi), 94.868, 1e-3);
        EXPECT_LE(outer.Fv_u.GetValueIn(su_psi), 94.868);
        EXPECT_EQ(r.FAnkerdurchmesser.GetValueIn(lu_in), 0.375);
        EXPECT_NEAR(r.FErsterAnker.GetValueIn(lu_in), 3.5, 1e-9);
        EXPECT_NEAR(r.FErsterAbstand.GetValueIn(lu_in), 4, 1e-9);
        EXPECT_NEAR(r.Fls.GetValueIn(lu_in), 35.5, 1e-9);
        ASSERT_EQ(r.Stranglist()->Count(), 12u);
        for (std::size_t k = 0; k < 12; ++k) EXPECT_EQ((*r.Stranglist())[k]->AnchorCount(), 9) << k;
    } else {
        EXPECT_NEAR(inner.Fb_0.GetValueIn(lu_mm), 1600, 1e-9);
        EXPECT_GT(inner.Fv_u.GetValueIn(su_N_mm2), 1.40625);
        EXPECT_NEAR(inner.FPhi_v_c.GetValueIn(su_N_mm2), 1.35287, 1e-5);
        EXPECT_NEAR(inner.FPhi_v_n_max.GetValueIn(su_N_mm2), 2.67015, 1e-5);
        EXPECT_LE(inner.Fv_u.GetValueIn(su_N_mm2), 2.67015);
        EXPECT_NEAR(outer.FPhi_v_c.GetValueIn(su_N_mm2), 0.676437, 1e-6);
        EXPECT_LE(outer.Fv_u.GetValueIn(su_N_mm2), 0.676437);
        EXPECT_GT(r.Stranglist()->Count(), 0u);
    }
}

// The Canadian edge column with the span beyond the edge as the program sets it (the column's width).
std::unique_ptr<TPZWPosition> CsaEdgeColumn() {
    auto p = calcus_test::CsaEdgeColumn();
    p->InitSpannweiteRechts();
    return p;
}

const TGolden kGolden[] = {
    {"us.pzwc", {[] { return calcus_test::AciInteriorColumn(); }, CsaEdgeColumn}, CheckUS},
    {"ec2.pzwc", {[] { return EC2Column(700); }, [] { return EC2Column(300); }}, CheckEC2},
    {"sia262.pzwc", {[] { return SiaColumn(900); }, [] { return SiaColumn(300); }}, CheckSia, true},
    {"approval_wall.pzwc", {[] { return testing::MakeWall({}); }}, CheckApprovalWall},
};

// What a project file stores: the envelope's marker and the text in its zlib stream, and the
// stream's first two bytes (its level). How the text is deflated is the writer's choice (any zlib
// stream at the default level): the committed files, deflated by another encoder, hold the same.
TBytes StoredContent(const TBytes& aFile) {
    if (aFile.size() < 6 ||
        !std::equal(cJsonCompressedMarker.begin(), cJsonCompressedMarker.end(), aFile.begin()))
        return aFile;
    TBytes content(aFile.begin(), aFile.begin() + 6);
    const TBytes text = ZlibDecompress(std::span(aFile).subspan(4));
    content.insert(content.end(), text.begin(), text.end());
    return content;
}

// The content written is the committed file's; else the file is kept beside the temporary folder
// for a comparison.
void ExpectCommitted(const TBytes& aSaved, const TBytes& aCommitted, const std::string& aWhat,
                     const std::string& aFile) {
    if (StoredContent(aSaved) == StoredContent(aCommitted)) return;
    const fs::path kept =
        fs::temp_directory_path() / ("golden-" + aWhat.substr(0, aWhat.find(' ')) + "-" + aFile);
    std::ofstream(kept, std::ios::binary)
        .write(reinterpret_cast<const char*>(aSaved.data()), static_cast<std::streamsize>(aSaved.size()));
    ADD_FAILURE() << aFile << " " << aWhat << " is not the committed file; written to " << kept;
}

class GoldenProjectTest : public TStorageTempDirTest, public ::testing::WithParamInterface<TGolden> {
  protected:
    static void SetUpTestSuite() {
        fLibraries = new TCalcLibraries;
        fLibraries->Load(CalcLibraryDir().string());
    }
    static void TearDownTestSuite() {
        delete fLibraries;
        fLibraries = nullptr;
    }
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        fs::create_directories(fDir);
        ASSERT_TRUE(fLibraries->IsLoaded(TCalcFamily::EU));
    }
    void TearDown() override {
        fController.reset();
        fApp.reset();
        TStorageTempDirTest::TearDown();
    }

    // A fresh program with the project aMake makes open and the controller on it. The project is
    // made once the program runs, as a file is read into the running program: the start of the
    // program sets the display units of its first position, reading those of the file's current
    // position, and the units in force decide the unit the column sizes are written in.
    void Open(const std::function<std::unique_ptr<TProject>()>& aMake) {
        fController.reset();
        fApp = std::make_unique<TAppData>(bvEC2);
        fApp->Data().ReplaceProject(aMake());
        fController = std::make_unique<TCalcController>(fApp->Data(), *dmPZWDB(), fView, fRunner);
    }
    TProject& Project() { return fApp->Data().Project(); }

    // The Calc command on every position in turn, each run and its follow-ups completed through
    // the libraries; the first position is current afterwards.
    void CalculateAll() {
        TProject& project = Project();
        for (std::size_t i = 0; i < project.FPositions->Count(); ++i) {
            SCOPED_TRACE(i);
            fApp->Data().SetCurrentPosition((*project.FPositions)[i]);
            fController->RefreshPlausibilities(false);
            ASSERT_TRUE(fController->Calc());
            fRunner.RunAll(*fLibraries);
            ASSERT_FALSE(fController->IsCalculating());
            ASSERT_TRUE(fView.Failures.empty()) << fView.Failures.front();
        }
        fApp->Data().SetCurrentPosition((*project.FPositions)[0]);
    }
    // The file aFile (holding aBytes) read as the program opens a file and written to aTarget.
    static void ReadAndWrite(const fs::path& aFile, const TBytes& aBytes, const fs::path& aTarget) {
        ASSERT_EQ(ReadFile(aFile), aBytes);
        TProject read;
        ASSERT_EQ(read.LoadFromFile(aFile), TProjectLoadResult::Loaded);
        read.SaveToFile(aTarget);
    }
    TBytes Save(const std::string& aName) {
        const fs::path file = fDir / aName;
        Project().SaveToFile(file);
        return ReadFile(file);
    }

    // The recipe's project calculated, as the committed file was made.
    std::unique_ptr<TProject> FromRecipe(const TGolden& aGolden) {
        auto project = std::make_unique<TProject>();
        project->New(bvEC2);
        const TPZWPosition* first = project->GetCurrentPosition();
        for (const auto& make : aGolden.Positions) project->FPositions->DuplicatePosition(*make());
        project->DeletePosition(first);
        project->FBauvorhaben = "Golden project";
        project->FDate.Value = 46000.5;  // a fixed date, so that the file does not change with the day
        project->FReportDate.Value = 46000;
        return project;
    }

    static inline TCalcLibraries* fLibraries = nullptr;
    std::unique_ptr<TAppData> fApp;
    TFakeView fView;
    TQueuedRunner fRunner;
    std::unique_ptr<TCalcController> fController;
};

TEST_P(GoldenProjectTest, LoadsCalculatesToItsVerdictsAndSavesByteIdentical) {
    const TGolden& golden = GetParam();
    const fs::path file = GoldenDir() / golden.File;
    if (const char* write = std::getenv("PZW_GOLDEN_WRITE"); write && *write) {
        // The recipe calculated, read back and (unless reading fills fields the run leaves) run
        // again: the file holds what the format keeps of each value (the column sizes of one unit
        // system written in the other's unit, every number to 15 digits).
        Open([&] { return FromRecipe(golden); });
        CalculateAll();
        const fs::path run = fDir / "run.pzwc";
        Project().SaveToFile(run);
        Open([&] {
            auto project = std::make_unique<TProject>();
            EXPECT_EQ(project->LoadFromFile(run), TProjectLoadResult::Loaded);
            return project;
        });
        if (!golden.FilledOnRead) CalculateAll();
        Project().SaveToFile(fs::path(write) / golden.File);
    }
    const TBytes committed = ReadFile(file);
    ASSERT_FALSE(committed.empty()) << file;

    // Read as the program opens a file, and written back unchanged.
    Open([&] {
        auto project = std::make_unique<TProject>();
        EXPECT_EQ(project->LoadFromFile(file), TProjectLoadResult::Loaded);
        return project;
    });
    ASSERT_EQ(Project().FPositions->Count(), golden.Positions.size());
    ExpectCommitted(Save("loaded.pzwc"), committed, "read and written back", golden.File);
    if (golden.FilledOnRead) {
        // F_sd of a B500B slab with catalogued studs: f_yk / gamma_s = 500 / 1.15 = 434.7826 MPa.
        for (std::size_t i = 0; i < Project().FPositions->Count(); ++i)
            for (const auto& item : (*Project().FPositions)[i]->FResultList->FItems)
                EXPECT_NEAR(dynamic_cast<const TCustomResultSIA2013&>(*item).FFsd, 434.7826, 1e-4);
    }

    // Calculated anew: the verdicts, and the results written are the committed ones.
    CalculateAll();
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        SCOPED_TRACE(i);
        TPZWPosition& p = *(*Project().FPositions)[i];
        fApp->Data().SetCurrentPosition(&p);
        golden.Check(p, i);
    }
    fApp->Data().SetCurrentPosition((*Project().FPositions)[0]);
    const TBytes calculated = Save("calculated.pzwc");
    if (golden.FilledOnRead) {
        EXPECT_TRUE(StoredContent(calculated) != StoredContent(committed))
            << "the fields filled on reading are no longer left to it";
        ASSERT_NO_FATAL_FAILURE(ReadAndWrite(fDir / "calculated.pzwc", calculated, fDir / "reread.pzwc"));
        ExpectCommitted(ReadFile(fDir / "reread.pzwc"), committed, "calculated anew and read", golden.File);
    } else {
        ExpectCommitted(calculated, committed, "calculated anew", golden.File);
    }
}

// The text of a packed project file.
TBytes TextOf(const TBytes& aFile) {
    return aFile.size() < 4 ? TBytes{} : ZlibDecompress(std::span(aFile).subspan(4));
}

// The EC2 file as an earlier writer packed it, at zlib's default level (78 9C), where project files
// are now packed at the fastest (78 01): it opens as the program opens a file, holds the committed
// file's text, and calculates to the same verdicts and results.
TEST_F(GoldenProjectTest, AFilePackedAtTheDefaultLevelOpensAndCalculatesToItsVerdicts) {
    const fs::path file = GoldenDir() / "ec2_default_level.pzwc";
    const TBytes earlier = ReadFile(file);
    ASSERT_GE(earlier.size(), 6u);
    EXPECT_EQ(TBytes(earlier.begin() + 4, earlier.begin() + 6), (TBytes{0x78, 0x9C}));
    const TBytes committed = ReadFile(GoldenDir() / "ec2.pzwc");
    Open([&] {
        auto project = std::make_unique<TProject>();
        EXPECT_EQ(project->LoadFromFile(file), TProjectLoadResult::Loaded);
        return project;
    });
    ASSERT_EQ(Project().FPositions->Count(), 2u);
    const TBytes loaded = Save("loaded.pzwc");
    ASSERT_GE(loaded.size(), 6u);
    EXPECT_EQ(TBytes(loaded.begin() + 4, loaded.begin() + 6), (TBytes{0x78, 0x01}));
    EXPECT_TRUE(TextOf(loaded) == TextOf(earlier)) << "read and written back";
    CalculateAll();
    for (std::size_t i = 0; i < Project().FPositions->Count(); ++i) {
        SCOPED_TRACE(i);
        TPZWPosition& p = *(*Project().FPositions)[i];
        fApp->Data().SetCurrentPosition(&p);
        CheckEC2(p, i);
    }
    fApp->Data().SetCurrentPosition((*Project().FPositions)[0]);
    EXPECT_TRUE(TextOf(Save("calculated.pzwc")) == TextOf(committed)) << "calculated anew";
}

INSTANTIATE_TEST_SUITE_P(Golden, GoldenProjectTest, ::testing::ValuesIn(kGolden),
                         [](const ::testing::TestParamInfo<TGolden>& aInfo) {
                             const std::string name = aInfo.param.File;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
}  // namespace pzw
