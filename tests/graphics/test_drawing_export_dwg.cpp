// The CAD export of the design views as outside readers see it: for each reference position
// (interior, edge and corner column, wall, foundation plate, single footing, element slab, steel
// head, and a US position drawn in inches), calculated by the built library, the plan and the
// section are exported as the program exports them, in each of the five DWG forms and as the DXF
// of the same version. Both DWG readers (LibreDWG and libdxfrw, run with node) must find in each
// DWG the layers, blocks, entities and texts that ezdxf finds in the DXF, and LibreCAD must open
// every file, started from its command line under a virtual X server, and show of each DWG the
// same drawing it shows of the DXF.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../cad/dwg_readback.h"
#include "../pages/golden_picture.h"
#include "cad/document.h"
#include "cad/layer.h"
#include "calc_eu_fixtures.h"
#include "command_output.h"
#include "graphics/design_views.h"
#include "graphics/drawing_export.h"
#include "reference_positions.h"

namespace pzw::testing {
namespace {

namespace fs = std::filesystem;

constexpr int kDwgCodes[] = {12, 24, 36, 48, 60};
constexpr const char* kReaders[] = {"libredwg", "libdxfrw"};

struct TReference {
    const char* Name;
    // Makes the position, calculated and with its current result.
    std::function<std::unique_ptr<TPZWPosition>(TCalcModule&)> Make;
};

std::unique_ptr<TPZWPosition> CalculatedEU(TCalcModule& aModule, std::unique_ptr<TPZWPosition> aPosition) {
    EXPECT_EQ(CallEntry(aModule.Calc, *aPosition, *aPosition->FResultList), 0);
    EXPECT_TRUE(PickFirstCalculated(*aPosition->FResultList));
    return aPosition;
}

std::unique_ptr<TPZWPosition> Interior(TCalcModule& aModule) {
    TSlab s;
    s.Vd = 600;
    return CalculatedEU(aModule, MakePosition(s));
}

std::unique_ptr<TPZWPosition> Corner(TCalcModule& aModule) {
    TSlab s;
    s.Raender = {srtRechts, srtOben};
    s.RandA = 250;
    s.RandB = 250;
    s.Vd = 250;
    return CalculatedEU(aModule, MakePosition(s));
}

std::unique_ptr<TPZWPosition> SingleFooting(TCalcModule& aModule) {
    auto p = MakeFooting(btEinzelfundament, 3000, 3000 / 4.0);
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    SetMm(beton.FFundamentueberstand_x, 800);
    SetMm(beton.FFundamentueberstand_y, 800);
    return CalculatedEU(aModule, std::move(p));
}

std::unique_ptr<TPZWPosition> ElementSlab(TCalcModule& aModule) {
    TSlab s;
    s.Bauteil = btElementDecke;
    s.Vd = 450;
    auto p = MakePosition(s);
    SetMm(p->FBeton->FFugenbreite, 40);
    p->FElementdecke->Initialize();
    p->FElementdecke->FSchubgittertraeger->FEnable = true;
    p->FElementdecke->FSchubgittertraeger->FAbstandGittertraeger = 400;
    return CalculatedEU(aModule, std::move(p));
}

std::unique_ptr<TPZWPosition> CalculatedUS(std::unique_ptr<TPZWPosition> aPosition) {
    EXPECT_TRUE(CalculateUS(*aPosition));
    return aPosition;
}

const TReference kReferences[] = {
    {"interior", Interior},
    {"edge", [](TCalcModule& m) { return CalculatedEU(m, Ec2EdgeColumnWithTwoOpenings()); }},
    {"corner", Corner},
    {"wall", [](TCalcModule& m) { return CalculatedEU(m, MakeWall({})); }},
    {"foundation_plate",
     [](TCalcModule& m) { return CalculatedEU(m, MakeFooting(btFundamentPlatte, 3000, 200)); }},
    {"single_footing", SingleFooting},
    {"element_slab", ElementSlab},
    // A head of the catalogue with its result as the steel-head check leaves it.
    {"steel_head", [](TCalcModule&) { return SteelHeadPosition(vsp2, false); }},
    {"us_corner", [](TCalcModule&) { return CalculatedUS(calcus_test::AciCornerColumnWithOpenings()); }},
    {"us_interior", [](TCalcModule&) { return CalculatedUS(calcus_test::AciInteriorColumn()); }},
};

class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (fs::temp_directory_path() / "pzw-dwg-views-XXXXXX").string();
        if (::mkdtemp(pattern.data())) fPath = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        fs::remove_all(fPath, ignored);
    }
    const fs::path& Path() const { return fPath; }

  private:
    fs::path fPath;
};

class DwgOfDesignViews : public CalcSessionTest, public ::testing::WithParamInterface<TReference> {
  protected:
    void TearDown() override {
        // Kept for a person to open in a CAD program.
        if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR"); keep && !fDir.Path().empty()) {
            const fs::path to = fs::path(keep) / "dwg-of-views" / GetParam().Name;
            fs::create_directories(to);
            std::error_code ignored;
            fs::copy(fDir.Path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing,
                     ignored);
        }
        SwitchUnitSystem(false);
        CalcSessionTest::TearDown();
    }

    // The export document of the position's plan and section, as the program's export builds it.
    std::unique_ptr<TCAD_Document> ExportDocument(TPZWPosition& aPosition, double& aScale) {
        fPlan.New(true);
        fSection.New(true);
        TPZWPosition* position = &aPosition;
        TVelnorGrafik_2D_Draufsicht planView(fPlan, [position] { return position; });
        TVelnorGrafik_2D_Schnitt sectionView(fSection, [position] { return position; });
        planView.SetGrafikDetail(gdStuetze);
        sectionView.SetGrafikDetail(gdStuetze);
        aScale = planView.GetScale();
        return BuildCadExportOfViews(planView, sectionView);
    }

    fs::path File(int aCode) const {
        return fDir.Path() / (std::string("v") + std::to_string(aCode) + (aCode % 12 == 0 ? ".dwg" : ".dxf"));
    }

    TCAD_Document fPlan, fSection;
    TempFolder fDir;
};

TEST_P(DwgOfDesignViews, EveryFormReadsBackAsTheDxfAndOpensInLibreCad) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    auto position = GetParam().Make(module);
    ASSERT_FALSE(HasFailure());
    double scale = 0;
    const auto document = ExportDocument(*position, scale);
    ASSERT_NE(document, nullptr);
    for (const int code : kDwgCodes) {
        ASSERT_EQ(WriteCadExportDocument(*document, File(code).string(), code, scale), 0) << code;
        ASSERT_EQ(WriteCadExportDocument(*document, File(code + 1).string(), code + 1, scale), 0) << code + 1;
    }

    for (const int code : kDwgCodes)
        for (const char* reader : kReaders) {
            SCOPED_TRACE(std::string(reader) + " " + std::to_string(code));
            std::vector<std::string> dwg = ReadDwgWith(reader, File(code));
            EXPECT_TRUE(TakeReadOk(dwg)) << ::testing::PrintToString(dwg);
            std::vector<std::string> dxf = ReadDxfSummary(File(code + 1));
            AlignDwgAndDxf(reader, code, dwg, dxf);
            // The drawing's two block references, the plan's entities and the texts of both views.
            EXPECT_GT(
                std::count_if(dxf.begin(), dxf.end(),
                              [](const std::string& l) { return l.find(" INSERT ") != std::string::npos; }),
                1);
            EXPECT_GT(
                std::count_if(dxf.begin(), dxf.end(),
                              [](const std::string& l) { return l.find(" MTEXT ") != std::string::npos; }),
                0);
            EXPECT_EQ(dwg, dxf) << DwgDxfDifference(dwg, dxf);
        }

    // LibreCAD opens each DWG as it opens the DXF: the drawing area after a zoom to everything is
    // the same picture. LibreCAD reads whether a layer is off from the 2000 form only (from the
    // 2004 form on its reader takes the layer's colour without the sign that says so), so the
    // later forms are compared with a DXF whose layers are all on.
    for (int i = 0; i < document->Layers.Count(); ++i) document->Layers.Items(i).SetVisible(true);
    const fs::path allOn = fDir.Path() / "v61_all_layers_on.dxf";
    ASSERT_EQ(WriteCadExportDocument(*document, allOn.string(), 61, scale), 0);
    std::string files = " '" + File(13).string() + "' '" + allOn.string() + "'";
    for (const int code : kDwgCodes) files += " '" + File(code).string() + "'";
    const fs::path shown = fDir.Path() / "librecad";
    const TCommandRun run =
        RunShell("timeout 600 xvfb-run -a -s '-screen 0 1280x1024x24' sh '" PZW_LIBRECAD_OPEN_SCRIPT "' '" +
                 (fDir.Path() / "home").string() + "' '" + shown.string() + "'" + files + " 2>&1");
    const auto picture = [&](const fs::path& aFile) {
        return QImage(QString::fromStdString((shown / (aFile.filename().string() + ".png")).string()));
    };
    for (const fs::path& dxf : {File(13), allOn}) {
        EXPECT_NE(run.Output.find("opened " + dxf.filename().string()), std::string::npos) << run.Output;
        EXPECT_FALSE(picture(dxf).isNull()) << dxf;
    }
    for (const int code : kDwgCodes) {
        SCOPED_TRACE(code);
        EXPECT_NE(run.Output.find("opened " + File(code).filename().string()), std::string::npos)
            << run.Output;
        const QImage dwg = picture(File(code)), dxf = picture(code == 12 ? File(13) : allOn);
        ASSERT_FALSE(dwg.isNull());
        ASSERT_EQ(dwg.size(), dxf.size());
        EXPECT_EQ(test::DifferentPixels(dwg, dxf), 0);
    }
}

// Names the position in the test's failure messages.
void PrintTo(const TReference& aReference, std::ostream* aOut) {
    *aOut << aReference.Name;
}

INSTANTIATE_TEST_SUITE_P(ReferencePositions, DwgOfDesignViews, ::testing::ValuesIn(kReferences),
                         [](const auto& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
}  // namespace pzw::testing
