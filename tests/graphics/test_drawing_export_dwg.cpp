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
#include <future>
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
#include "graphics/custom_grafik.h"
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

    // LibreCAD opens each DWG as it opens the DXF: the drawing area after a zoom to everything is
    // the same picture. LibreCAD reads whether a layer is off from the 2000 form only (from the
    // 2004 form on its reader takes the layer's colour without the sign that says so), so the
    // later forms are compared with a DXF whose layers are all on.
    // LibreCAD takes the drawing's unit ($INSUNITS) from a DXF only, not from a DWG (LibreDWG
    // reads it from ours), and draws line weights by it: the DXF files LibreCAD is shown leave
    // the unit unnamed, as it sees the DWG.
    document->Globals.InsUnits = 0;
    const fs::path plain2000 = fDir.Path() / "v13_unit_unnamed.dxf";
    ASSERT_EQ(WriteCadExportDocument(*document, plain2000.string(), 13, scale), 0);
    for (int i = 0; i < document->Layers.Count(); ++i) document->Layers.Items(i).SetVisible(true);
    const fs::path allOn = fDir.Path() / "v61_all_layers_on.dxf";
    ASSERT_EQ(WriteCadExportDocument(*document, allOn.string(), 61, scale), 0);

    // The readers and LibreCAD all at once: each reader reads every DWG in one run, ezdxf every
    // DXF, and LibreCAD opens each file on a display of its own.
    std::vector<fs::path> dwgFiles, dxfFiles;
    for (const int code : kDwgCodes) {
        dwgFiles.push_back(File(code));
        dxfFiles.push_back(File(code + 1));
    }
    std::string shownFiles = " '" + plain2000.string() + "' '" + allOn.string() + "'";
    for (const fs::path& f : dwgFiles) shownFiles += " '" + f.string() + "'";
    const fs::path shown = fDir.Path() / "librecad";
    auto libreCad = std::async(std::launch::async, [&] {
        return RunShell("timeout 600 sh '" PZW_LIBRECAD_OPEN_SCRIPT "' '" + (fDir.Path() / "home").string() +
                        "' '" + shown.string() + "'" + shownFiles + " 2>&1");
    });
    std::vector<std::future<std::vector<std::vector<std::string>>>> readers;
    for (const char* reader : kReaders)
        readers.push_back(
            std::async(std::launch::async, [&, reader] { return ReadDwgFilesWith(reader, dwgFiles); }));
    const std::vector<std::vector<std::string>> dxfs = ReadDxfSummaries(dxfFiles);
    for (std::size_t r = 0; r < readers.size(); ++r) {
        const std::vector<std::vector<std::string>> dwgs = readers[r].get();
        for (std::size_t f = 0; f < dwgFiles.size(); ++f) {
            const int code = kDwgCodes[f];
            SCOPED_TRACE(std::string(kReaders[r]) + " " + std::to_string(code));
            std::vector<std::string> dwg = dwgs[f], dxf = dxfs[f];
            EXPECT_TRUE(TakeReadOk(dwg, kReaders[r], code)) << ::testing::PrintToString(dwg);
            AlignDwgAndDxf(kReaders[r], code, dwg, dxf);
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
    }

    const TCommandRun run = libreCad.get();
    const auto picture = [&](const fs::path& aFile) {
        return QImage(QString::fromStdString((shown / (aFile.filename().string() + ".png")).string()));
    };
    for (const fs::path& dxf : {plain2000, allOn}) {
        EXPECT_NE(run.Output.find("opened " + dxf.filename().string()), std::string::npos) << run.Output;
        EXPECT_FALSE(picture(dxf).isNull()) << dxf;
    }
    for (const int code : kDwgCodes) {
        SCOPED_TRACE(code);
        EXPECT_NE(run.Output.find("opened " + File(code).filename().string()), std::string::npos)
            << run.Output;
        const QImage dwg = picture(File(code)), dxf = picture(code == 12 ? plain2000 : allOn);
        ASSERT_FALSE(dwg.isNull());
        ASSERT_EQ(dwg.size(), dxf.size());
        EXPECT_EQ(test::DifferentPixels(dwg, dxf), 0);
    }
}

// The drawing texts start with their font ("\\fArial|b0|i0|c0|p34;"): LibreCAD must show them
// without it, in the DXF and in the DWG, letter for letter as it shows the same texts written
// without the font, and ezdxf must read the texts themselves.
TEST(DwgOfDrawingTexts, LibreCadAndEzdxfShowTheTextsWithoutTheirFont) {
    const std::vector<std::string> texts = {"400", "Stud rail 12 / 125", "d = 25\\Pa = 75"};
    const TempFolder dir;
    const auto write = [&](const std::string& aPrefix, const fs::path& aFile, int aCode) {
        TCAD_Document doc;
        doc.New(true);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const TPoint3D at{0, -10.0 * static_cast<double>(i), 0};
            doc.CurrentConstruction->Entities()->AddMText(0, 1, 0, {0, 0, 1}, 0, 0, at, at,
                                                          aPrefix + texts[i], "Standard", 2.5, 0, 0, 0, 1, 0,
                                                          1, 1, 0);
        }
        return doc.SaveToDXF(aFile.string(), false, aCode, 1);
    };
    const fs::path withFont = dir.Path() / "font.dxf", withFontDwg = dir.Path() / "font.dwg",
                   plain = dir.Path() / "plain.dxf";
    ASSERT_EQ(write(kGrafikTextFormat, withFont, 13), 0);
    ASSERT_EQ(write(kGrafikTextFormat, withFontDwg, 36), 0);
    ASSERT_EQ(write("", plain, 13), 0);

    // ezdxf's plain text of each multi-line text (a line break "\\P" is a new line).
    const TCommandRun read = RunShell(
        "command -p python3 -c \"import ezdxf, sys; "
        "[print(repr(e.plain_text())) for e in ezdxf.readfile(sys.argv[1]).modelspace().query('MTEXT')]\" '" +
        withFont.string() + "' 2>&1");
    EXPECT_EQ(read.Output, "'400'\n'Stud rail 12 / 125'\n'd = 25\\na = 75'\n");

    const fs::path shown = dir.Path() / "librecad";
    const TCommandRun run =
        RunShell("timeout 600 sh '" PZW_LIBRECAD_OPEN_SCRIPT "' '" + (dir.Path() / "home").string() + "' '" +
                 shown.string() + "' '" + plain.string() + "' '" + withFont.string() + "' '" +
                 withFontDwg.string() + "' 2>&1");
    EXPECT_EQ(run.Output, "opened plain.dxf\nopened font.dxf\nopened font.dwg\n");
    const auto picture = [&](const fs::path& aFile) {
        return QImage(QString::fromStdString((shown / (aFile.filename().string() + ".png")).string()));
    };
    const QImage expected = picture(plain);
    ASSERT_FALSE(expected.isNull());
    for (const fs::path& file : {withFont, withFontDwg}) {
        SCOPED_TRACE(file.filename().string());
        const QImage seen = picture(file);
        ASSERT_EQ(seen.size(), expected.size());
        EXPECT_EQ(test::DifferentPixels(seen, expected), 0);
    }
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR")) {
        const fs::path to = fs::path(keep) / "dwg-of-views" / "texts";
        fs::create_directories(to);
        std::error_code ignored;
        fs::copy(dir.Path(), to, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ignored);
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
