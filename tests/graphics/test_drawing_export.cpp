// The drawing export: the file types of the save dialog, the document of two blocks that holds
// the plan and the section, and the files written from it, read back by ezdxf (an independent
// reader): a DXF of drawn views and a ZIP of one DXF per calculated position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "cad/block.h"
#include "cad/document.h"
#include "cad/insert.h"
#include "cad/layer.h"
#include "calc_eu_fixtures.h"
#include "command_output.h"
#include "graphics/design_views.h"
#include "graphics/drawing_export.h"
#include "graphics/drawing_record.h"
#include "graphics/grafik_objects.h"
#include "graphics/pzw_custom_grafik.h"
#include "platform/language_texts.h"
#include "reference_positions.h"

namespace pzw::testing {
namespace {

namespace fs = std::filesystem;

// What ezdxf reads from the file, one line per finding.
std::vector<std::string> ReadBack(const fs::path& aFile) {
    const std::string command =
        "command -p python3 '" PZW_READ_EXPORT_SCRIPT "' '" + aFile.string() + "' 2>&1";
    return testing::OutputLines(testing::RunShell(command));
}

// What ezdxf reads from the plan block of the file (read_plan_block.py), one line per finding.
std::vector<std::string> ReadPlanBlock(const fs::path& aFile) {
    const std::string command = "command -p python3 '" PZW_READ_PLAN_BLOCK_SCRIPT "' '" + aFile.string() +
                                "' '" + kPlanBlockName + "' 2>&1";
    return testing::OutputLines(testing::RunShell(command));
}

std::vector<std::string> Matching(const std::vector<std::string>& aLines, const std::string& aPrefix) {
    std::vector<std::string> found;
    for (const auto& l : aLines)
        if (l.rfind(aPrefix, 0) == 0) found.push_back(l);
    return found;
}

class TempDir {
  public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "pzw-export-XXXXXX").string();
        if (::mkdtemp(pattern.data())) fPath = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(fPath, ignored);
    }
    const fs::path& Path() const { return fPath; }

  private:
    fs::path fPath;
};

TEST(CadExportFileTypes, FilterEntriesGiveVersionCodeAndExtension) {
    struct Case {
        int Index;
        int Code;
        const char* Extension;
    };
    const Case cases[] = {{1, 12, ".dwg"}, {2, 13, ".dxf"},  {3, 24, ".dwg"}, {4, 25, ".dxf"},
                          {5, 36, ".dwg"}, {6, 37, ".dxf"},  {7, 48, ".dwg"}, {8, 49, ".dxf"},
                          {9, 60, ".dwg"}, {10, 61, ".dxf"}, {0, 12, ".dxf"}, {11, 12, ".dwg"}};
    for (const Case& c : cases) {
        const TCadExportFileType type = CadExportFileType(c.Index);
        EXPECT_EQ(type.VersionCode, c.Code) << c.Index;
        EXPECT_EQ(type.Extension, c.Extension) << c.Index;
    }
    EXPECT_EQ(kCadExportDefaultFilterIndex, 10);
    EXPECT_EQ(std::string(kCadExportFilter).substr(0, 34), "AutoCad 2000 dwg|*.dwg|AutoCad 200");
}

TEST(CadExportFileTypes, ProposedNameAndForcedExtension) {
    EXPECT_EQ(ProposedCadExportName("Pos. 12", "/home/u/Haus A.pzw"), "Pos. 12");
    EXPECT_EQ(ProposedCadExportName("", "/home/u/Haus A.pzw"), "Haus A.pzw");
    EXPECT_EQ(ProposedCadExportName("../../etc/passwd", "p.pzw"), "passwd");
    EXPECT_EQ(ForceFileExtension("/tmp/Haus A.pzw", ".dwg"), "/tmp/Haus A.dwg");
    EXPECT_EQ(ForceFileExtension("/tmp/S1", ".dxf"), "/tmp/S1.dxf");
}

TEST(CadExportFileTypes, EntryNamesStayInsideTheArchive) {
    EXPECT_EQ(CadExportEntryName("S 12", 0), "S 12");
    EXPECT_EQ(CadExportEntryName("../../evil", 0), "evil");
    EXPECT_EQ(CadExportEntryName("a:b*c", 0), "a_b_c");
    EXPECT_EQ(CadExportEntryName("", 2), "Position 3");
    EXPECT_EQ(CadExportEntryName("..", 4), "Position 5");
}

// Two hand-made views: a plan reaching from y = -50 to 50 cm with a helper and a statics line, and
// a section 30 cm high. The section goes below the plan: y = -50 - 30; x = (a/2 - w) * scale with
// a = 600 mm and w = 200 mm: 10 cm.
class ExportOfViews : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        fPlan.New(true);
        fSection.New(true);
        TPZWCustomGrafik plan(fPlan);
        plan.NewConstruction("Platte", "Rand", 1, false);
        plan.SetLayer("Raender");
        plan.AddLine({0, -500, 0}, {1000, 500, 0}, 7, 1);
        plan.SetLayer("Hilfslinien");
        plan.AddLine({0, 0, 0}, {300, 0, 0}, 7, 1);
        plan.SetLayer("Statik");
        plan.AddLine({0, 0, 0}, {0, 300, 0}, 7, 1);
        TPZWCustomGrafik section(fSection);
        section.NewConstruction("Platte", "Schnitt", 1, false);
        section.SetLayer("Raender");
        section.AddLine({0, 0, 0}, {100, -300, 0}, 7, 1);
    }
    TCadExportViews Views() const {
        TCadExportViews views;
        views.Plan = &fPlan;
        views.Section = &fSection;
        views.Scale = 0.1;
        views.ColumnA = 600;
        views.ColumnDrawWidth = 200;
        return views;
    }

    TCAD_Document fPlan, fSection;
    TempDir fDir;
};

TEST_F(ExportOfViews, TwoBlocksPlacedOnceWithHelperLayersOff) {
    const auto document = BuildCadExportDocument(Views());
    const TCAD_Block* planBlock = document->Blockliste.GetBlockByName(kPlanBlockName);
    const TCAD_Block* sectionBlock = document->Blockliste.GetBlockByName(kSectionBlockName);
    ASSERT_NE(planBlock, nullptr);
    ASSERT_NE(sectionBlock, nullptr);
    EXPECT_EQ(planBlock->EntityList().Count(), 3);
    EXPECT_EQ(sectionBlock->EntityList().Count(), 1);
    EXPECT_FALSE(document->Layers.GetLayer_ByName("Hilfslinien")->Visible());
    EXPECT_FALSE(document->Layers.GetLayer_ByName("Statik")->Visible());
    EXPECT_TRUE(document->Layers.GetLayer_ByName("Raender")->Visible());

    const fs::path file = fDir.Path() / "S1.dxf";
    ASSERT_EQ(WriteCadExportDocument(*document, file.string(), 61, 0.1), 0);
    const auto lines = ReadBack(file);
    EXPECT_EQ(Matching(lines, "version"), std::vector<std::string>{"version AC1027"});
    EXPECT_EQ(Matching(lines, "audit errors"), std::vector<std::string>{"audit errors 0"});
    EXPECT_EQ(Matching(lines, "block"),
              (std::vector<std::string>{"block 2DDraufsicht_Block 3", "block 2DSchnitt_Block 1"}));
    // Written in millimetres: the model space is scaled by 1 / 0.1 about the origin.
    EXPECT_EQ(Matching(lines, "insert"),
              (std::vector<std::string>{"insert 2DDraufsicht_Block 0.0 0.0 10.0",
                                        "insert 2DSchnitt_Block 100.0 -800.0 10.0"}));
    EXPECT_EQ(Matching(lines, "entity"), std::vector<std::string>{});
    EXPECT_EQ(Matching(lines, "off"), (std::vector<std::string>{"off Hilfslinien", "off Statik"}));
}

TEST_F(ExportOfViews, DwgOfEveryVersionIsWritten) {
    const auto document = BuildCadExportDocument(Views());
    // The DWG filters 2000, 2004, 2007, 2010 and 2013.
    const std::pair<int, const char*> written[] = {
        {1, "AC1015"}, {3, "AC1018"}, {5, "AC1021"}, {7, "AC1024"}, {9, "AC1027"}};
    for (const auto& [filter, version] : written) {
        const fs::path dwg = fDir.Path() / "S1.dwg";
        ASSERT_EQ(WriteCadExportDocument(*document, dwg.string(), CadExportFileType(filter).VersionCode, 0.1),
                  0)
            << version;
        std::ifstream in(dwg, std::ios::binary);
        char magic[6] = {};
        in.read(magic, 6);
        EXPECT_EQ(std::string(magic, 6), version);
    }
}

TEST_F(ExportOfViews, ArchiveHoldsOneDeflatedDxfPerCalculatedPosition) {
    auto build = [this] { return TCadExportDrawing{BuildCadExportDocument(Views()), 0.1}; };
    const std::vector<TCadExportPosition> positions = {
        {"S1", build}, {"S2", nullptr}, {"S1", build}, {"../S3", build}};
    const fs::path zip = fDir.Path() / "out" / "Project.zip";
    const TCadExportZipResult result = WriteCadExportZip(zip.string(), positions);
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_EQ(result.Entries, (std::vector<std::string>{"S1.dxf", "S1 (2).dxf", "S3.dxf"}));
    const auto lines = ReadBack(zip);
    EXPECT_EQ(Matching(lines, "entry"),
              (std::vector<std::string>{"entry S1.dxf True", "entry S1 (2).dxf True", "entry S3.dxf True"}));
    EXPECT_EQ(Matching(lines, "S3.dxf: audit errors"), std::vector<std::string>{"S3.dxf: audit errors 0"});
    EXPECT_EQ(Matching(lines, "S3.dxf: version"), std::vector<std::string>{"S3.dxf: version AC1027"});
    // Nothing but the archive is left in its folder.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(zip.parent_path()))
        left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Project.zip"});
}

TEST_F(ExportOfViews, NoCalculatedPositionGivesAnEmptyArchive) {
    const fs::path zip = fDir.Path() / "Project.zip";
    const TCadExportZipResult result = WriteCadExportZip(zip.string(), {{"S1", nullptr}});
    ASSERT_TRUE(result.Ok) << result.Error;
    EXPECT_TRUE(result.Entries.empty());
    EXPECT_EQ(ReadBack(zip), std::vector<std::string>{});
    EXPECT_EQ(fs::file_size(zip), 22u);
}

TEST_F(ExportOfViews, FailedExportKeepsTheOlderArchive) {
    const fs::path zip = fDir.Path() / "Project.zip";
    { std::ofstream(zip) << "older archive"; }
    auto broken = [] { return TCadExportDrawing{}; };
    const TCadExportZipResult result = WriteCadExportZip(zip.string(), {{"S1", broken}});
    EXPECT_FALSE(result.Ok);
    EXPECT_NE(result.Error.find("S1.dxf"), std::string::npos) << result.Error;
    std::ifstream in(zip);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "older archive");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(fDir.Path())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"Project.zip"});
}

// A calculated EC2 edge column with two openings: its result plan and its section, exported as a
// user exports them, read by ezdxf without audit errors.
class ExportOfCalculatedPosition : public CalcSessionTest {};

// The plan and the section view of a position, each over a document of its own.
struct TPlanAndSection {
    explicit TPlanAndSection(TPZWPosition* aPosition)
        : PlanView((plan.New(true), plan), [aPosition] { return aPosition; }),
          SectionView((section.New(true), section), [aPosition] { return aPosition; }) {}
    TCAD_Document plan, section;
    TVelnorGrafik_2D_Draufsicht PlanView;
    TVelnorGrafik_2D_Schnitt SectionView;
};

TEST_F(ExportOfCalculatedPosition, Ec2EdgeColumnReadsCleanly) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    auto p = Ec2EdgeColumnWithTwoOpenings();
    ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
    ASSERT_TRUE(PickFirstCalculated(*p->FResultList));

    // The plan and the section views show the column detail before the export and again after it.
    TPlanAndSection views(p.get());
    TCAD_Document& plan = views.plan;
    TVelnorGrafik_2D_Draufsicht& planView = views.PlanView;
    TVelnorGrafik_2D_Schnitt& sectionView = views.SectionView;
    planView.SetGrafikDetail(gdStuetze);
    sectionView.SetGrafikDetail(gdStuetze);
    const auto document = BuildCadExportOfViews(planView, sectionView);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(planView.GrafikDetail(), gdStuetze);
    EXPECT_EQ(sectionView.GrafikDetail(), gdStuetze);
    // The rails of the result are exported, and the plan shows no rails again afterwards.
    EXPECT_GT(document->Blockliste.GetBlockByName(kPlanBlockName)->EntityList().Count(), 100);
    EXPECT_GT(document->Blockliste.GetBlockByName(kSectionBlockName)->EntityList().Count(), 5);
    std::size_t railsAfter = 0;
    for (const auto& c : RecordDrawing(plan))
        if (c.Group == "Anker") railsAfter += c.Entities.size();
    EXPECT_EQ(railsAfter, 0u);
    const double scale = planView.GetScale();
    TempDir dir;
    const fs::path file = dir.Path() / "edge.dxf";
    ASSERT_EQ(WriteCadExportDocument(*document, file.string(), 13, scale), 0);
    // Kept as a test artefact, to be looked at in a CAD program.
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR")) {
        fs::create_directories(keep);
        fs::copy_file(file, fs::path(keep) / "export_ec2_edge.dxf", fs::copy_options::overwrite_existing);
    }
    const auto lines = ReadBack(file);
    EXPECT_EQ(Matching(lines, "version"), std::vector<std::string>{"version AC1015"});
    EXPECT_EQ(Matching(lines, "audit errors"), std::vector<std::string>{"audit errors 0"})
        << ::testing::PrintToString(Matching(lines, "audit:"));
    EXPECT_EQ(Matching(lines, "insert").size(), 2u);
    auto off = Matching(lines, "off");
    std::sort(off.begin(), off.end());
    EXPECT_EQ(off, (std::vector<std::string>{"off Hilfslinien", "off Statik"}));
    // The shading of the rectangular opening (250 x 200 about (-700, 500)): a band along its left
    // edge a sixth of its width wide (250 / 6) and along its bottom edge a sixth of its height
    // (200 / 6); the circular one's crescent of 34 points.
    const auto hatches = Matching(ReadPlanBlock(file), "hatch");
    ASSERT_EQ(hatches.size(), 2u);
    EXPECT_EQ(
        hatches[0],
        "hatch 6 -825.0 600.0, -825.0 400.0, -575.0 400.0, -575.0 433.333, -783.333 433.333, -783.333 600.0");
    EXPECT_EQ(hatches[1].rfind("hatch 34 ", 0), 0u) << hatches[1];
}

// The plan turned by the user: the exported drawing is not turned, so its texts are the upright
// plan's (each reading left to right, or upwards along a vertical line), not the turned view's.
TEST_F(ExportOfCalculatedPosition, ATurnedPlanIsExportedWithUprightTexts) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    auto p = Ec2EdgeColumnWithTwoOpenings();
    ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
    ASSERT_TRUE(PickFirstCalculated(*p->FResultList));
    TempDir dir;
    // The view's texts with their angles.
    const auto viewTexts = [](const TCAD_Document& aPlan) {
        std::vector<std::string> texts;
        for (const auto& c : RecordDrawing(aPlan))
            for (const auto& e : c.Entities)
                if (const auto* t = dynamic_cast<const TText_*>(e.Entity))
                    texts.push_back(e.Text + " " + std::to_string(t->Angle()));
        return texts;
    };
    const auto exportedTexts = [&](TGrafikRotation90 aTurn, const std::string& aName) {
        p->FGrafikRotation = aTurn;
        TPlanAndSection views(p.get());
        views.PlanView.SetGrafikDetail(gdResult);
        views.PlanView.Rotate90(aTurn);
        views.PlanView.ReBuildAll();
        const auto shown = viewTexts(views.plan);
        const auto document = BuildCadExportOfViews(views.PlanView, views.SectionView);
        EXPECT_NE(document, nullptr);
        if (!document) return std::vector<std::string>{};
        // The view shows its turned texts again afterwards.
        EXPECT_EQ(viewTexts(views.plan), shown) << "turn " << static_cast<int>(aTurn);
        const fs::path file = dir.Path() / aName;
        EXPECT_EQ(WriteCadExportDocument(*document, file.string(), 13, views.PlanView.GetScale()), 0);
        return Matching(ReadPlanBlock(file), "text ");
    };
    const auto upright = exportedTexts(gr0, "upright.dxf");
    ASSERT_GT(upright.size(), 5u);
    for (const auto& line : upright) {
        const bool along =
            line.find(" 0.0 ") != std::string::npos || line.find(" 90.0 ") != std::string::npos;
        EXPECT_TRUE(along) << line;
    }
    EXPECT_EQ(exportedTexts(gr90, "turned90.dxf"), upright);
    EXPECT_EQ(exportedTexts(gr180, "turned180.dxf"), upright);
    EXPECT_EQ(exportedTexts(gr270, "turned270.dxf"), upright);
}

// An SIA 262:2013 slab whose punching check needs no studs (300 kN on the 400 x 400 column, d =
// 250 mm): without protection against progressive collapse stud rails are still required, and
// its drawing, which shows none, says so on the layer of notes; with the protection ticked it
// says nothing.
TEST_F(ExportOfCalculatedPosition, ASlabWithoutIntegrityProtectionSaysRailsAreRequired) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    const char* share = std::getenv("PZW_TEST_SHARE_DIR");
    ASSERT_NE(share, nullptr);
    InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, (fs::path(share) / "lang").string(), nullptr);
    for (const bool protection : {false, true}) {
        auto p = MakePosition(Sia(bvSIA262_2013, 250, 300));
        dynamic_cast<TBewehrungEU&>(*p->FBewehrung).FSicherungTotaleinsturz = protection;
        ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
        ASSERT_TRUE(PickFirstCalculated(*p->FResultList));
        ASSERT_EQ(p->FResultList->CurrentResult()->FResultKind, rkPZWNichtErforderlich);
        TPlanAndSection views(p.get());
        const auto document = BuildCadExportOfViews(views.PlanView, views.SectionView);
        ASSERT_NE(document, nullptr);
        std::vector<std::string> notes;
        for (const auto& c : RecordDrawing(*document))
            for (const auto& e : c.Entities)
                if (e.Layer == "Beschriftung" && e.Kind == "text")
                    notes.push_back(e.Text.substr(e.Text.rfind(';') + 1));  // without its font code
        EXPECT_EQ(notes,
                  protection
                      ? std::vector<std::string>{}
                      : std::vector<std::string>{"Without integrity reinforcement stud rails are required."})
            << "protection " << protection;
    }
}

// A calculated single footing under a 400 x 400 column with overhangs of 1200 mm: the calculation
// takes the footing as 2.8 x 2.8 m (7.84 m2). The exported plan shows that rectangle with four
// straight continuous edges at 1400 mm from the axis, the result sections (the outer perimeter
// included) inside it.
TEST_F(ExportOfCalculatedPosition, SingleFootingHasTheCalculationsOutline) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    // 500 mm thick (d = 420), 2000 kN over the footing's soil pressure: studs required.
    auto p = MakeFooting(btEinzelfundament, 2000, 2000 / 7.84);
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    SetMm(beton.FFundamentueberstand_x, 1200);
    SetMm(beton.FFundamentueberstand_y, 1200);
    SetMm(beton.FPlattendicke, 500);
    SetMm(beton.FNutzhoehe_dx, 420);
    SetMm(beton.FNutzhoehe_dy, 420);
    EXPECT_NEAR(beton.GetFundamentflaeche(400, 400).GetValueIn(su_m2), 2.8 * 2.8, 1e-12);
    ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
    ASSERT_TRUE(PickFirstCalculated(*p->FResultList));
    ASSERT_EQ(p->FResultList->CurrentResult()->FResultKind, rkPZWErforderlich);

    TPlanAndSection views(p.get());
    const auto document = BuildCadExportOfViews(views.PlanView, views.SectionView);
    ASSERT_NE(document, nullptr);
    TempDir dir;
    const fs::path file = dir.Path() / "footing.dxf";
    ASSERT_EQ(WriteCadExportDocument(*document, file.string(), 13, views.PlanView.GetScale()), 0);
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR")) {
        fs::create_directories(keep);
        fs::copy_file(file, fs::path(keep) / "export_single_footing.dxf",
                      fs::copy_options::overwrite_existing);
    }
    const auto lines = ReadPlanBlock(file);
    // Right, bottom, left, top (the outline's edges are drawn from its last one), each one
    // straight line of the default (continuous) line type.
    EXPECT_EQ(
        Matching(lines, "edge"),
        (std::vector<std::string>{
            "edge 1400.0 1400.0 1400.0 -1400.0 BYLAYER", "edge 1400.0 -1400.0 -1400.0 -1400.0 BYLAYER",
            "edge -1400.0 -1400.0 -1400.0 1400.0 BYLAYER", "edge -1400.0 1400.0 1400.0 1400.0 BYLAYER"}))
        << ::testing::PrintToString(lines);
    const auto statics = Matching(lines, "statics");
    ASSERT_EQ(statics.size(), 1u) << ::testing::PrintToString(lines);
    std::istringstream box(statics[0].substr(std::string("statics").size()));
    int count = 0;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    box >> count >> x0 >> y0 >> x1 >> y1;
    EXPECT_GT(count, 0);
    for (const double v : {x0, y0}) EXPECT_GE(v, -1400.0) << statics[0];
    for (const double v : {x1, y1}) EXPECT_LE(v, 1400.0) << statics[0];
    // The outer perimeter is drawn: the statics reach beyond the column.
    EXPECT_GT(x1, 200.0);
}

}  // namespace
}  // namespace pzw::testing
