// The document's DWG/DXF export: on the recording fake (the calls and their order) and through
// our own DXF writer, whose files an independent reader (Python's ezdxf) loads and audits.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/dxf_writer.h"
#include "cad/insert.h"
#include "cad/light.h"
#include "cad/lwcircle.h"
#include "cad/sphere_plane.h"
#include "cad/text.h"
#include "command_output.h"
#include "export_sample.h"
#include "fake_exchange.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

// The summary the reader prints for a file (tests/cad/read_dxf.py), one line per finding.
std::vector<std::string> ReadWithEzdxf(const fs::path& aFile) {
    // The script path is a macro joined in as a string literal, so it must expand to one. Both
    // paths stand in single quotes, which keeps blanks in them intact. "command -p" looks python3
    // up on the system's default path, and 2>&1 puts a Python traceback among the returned lines,
    // where the tests print it.
    const std::string command = "command -p python3 '" PZW_READ_DXF_SCRIPT "' '" + aFile.string() + "' 2>&1";
    return testing::OutputLines(testing::RunShell(command));
}

// Returns the lines that begin with the prefix, sorted by bytes. Expected lists have to be written
// in that order, not in file or call order: "$EXTMAX" comes before "$EXTMIN", and "(-5.0" before
// "(1.0". Tests that care about call order index the log directly instead.
std::vector<std::string> Starting(const std::vector<std::string>& aLines, const std::string& aPrefix) {
    std::vector<std::string> out;
    // A search by rfind that starts at 0 can match only at position 0, so this is a plain prefix
    // test. An empty prefix would take every line.
    for (const auto& l : aLines)
        if (l.rfind(aPrefix, 0) == 0) out.push_back(l);
    std::sort(out.begin(), out.end());
    return out;
}

// Reads in binary so that the encoding and line-end checks see the bytes as they are on disk. A
// file that cannot be opened gives an empty string, which then fails the comparison in the calling
// test.
std::string FileText(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own new document, an empty folder for its files and a record of the messages
// the document sends. Tests of the writer alone use just the folder.
class DxfExport : public ::testing::Test {
  protected:
    // Runs before each test body, also for the parameterised fixtures derived from this one, since
    // none of them overrides it.
    void SetUp() override {
        // One folder per test; a parameterised test's "Name/3" becomes "Name_3".
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A slash left in the name would make fs treat it as a folder boundary and nest the test's
        // folder.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        fDir = fs::temp_directory_path() / ("pzw_dxf_" + std::to_string(::getpid()) + "_" + name);
        // Clears what an aborted run with the same process id may have left. The refusal tests
        // count the entries of this folder, so it has to start empty.
        fs::remove_all(fDir);
        fs::create_directories(fDir);
        // Set before New, so that a message sent while the document is being set up would be
        // recorded as well. Successful exports are expected to leave the record empty, failed ones
        // to add exactly one message.
        doc.OnMessage = [this](TCadMessageKind, const std::string& aText) {
            fMessages.push_back(aText);
            return false;
        };
        // The tests rely on what this call sets up: they use CurrentConstruction, CurrentGroup and
        // the standard line types straight away without creating them.
        doc.New(true);
    }
    // Runs after a failed assertion too, so the files of a failing test are gone afterwards; the
    // failure output has to carry what is needed to understand it.
    void TearDown() override { fs::remove_all(fDir); }

    void FillDocument() { FillSampleDocument(doc); }
    // The sample document exported into aName and read back; a failed export, a short answer or
    // an audit finding of the reader fails the test.
    std::vector<std::string> ExportSample(const char* aName, bool aKeepStructure, int aSaveType,
                                          double aScale) {
        // Fills the fixture's own document, so a test calls this helper once; a second call would
        // add the sample to a document that already holds it.
        FillDocument();
        const fs::path file = fDir / aName;
        // EXPECT is used in this helper because ASSERT returns without a value and does not
        // compile in a function that returns a vector. The collected messages are printed to show
        // why an export failed.
        EXPECT_EQ(doc.SaveToDXF(file.string(), aKeepStructure, aSaveType, aScale), 0)
            << ::testing::PrintToString(fMessages);
        std::vector<std::string> out = ReadWithEzdxf(file);
        EXPECT_GE(out.size(), 2u);
        // EXPECT does not stop the function, so the index needs its own guard against a short
        // answer.
        if (out.size() >= 2) {
            EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
        }
        return out;
    }

    TCAD_Document doc;
    fs::path fDir;
    // The texts in the order they were sent. Tests that export several times clear this before
    // each export, so that the counts refer to one export.
    std::vector<std::string> fMessages;
};

// ---- files read back by ezdxf ----

struct TVersionCase {
    // The format code handed to SaveToDXF; the same codes go to SaveAs of the writer.
    int SaveType;
    // The version mark expected in the file, as the reader reports it.
    const char* Version;
};

// Runs each of its tests once per pair of format code and version, so the expected content has to
// be the same in all of the formats.
class DxfVersions : public DxfExport, public ::testing::WithParamInterface<TVersionCase> {};

TEST_P(DxfVersions, EzdxfReadsEveryKindTableAndBlockWithoutAuditErrors) {
    FillDocument();
    const fs::path file = fDir / "plan.dxf";
    // No KeepStructure and a scale of 1: coordinates and line-type scales must come back exactly
    // as they were put in.
    ASSERT_EQ(doc.SaveToDXF(file.string(), false, GetParam().SaveType, 1), 0)
        << ::testing::PrintToString(fMessages);
    const auto out = ReadWithEzdxf(file);
    // Stops here when the reader printed nothing, since the next lines index into the answer.
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out[0], std::string("version ") + GetParam().Version) << ::testing::PrintToString(out);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);

    // Layers are looked up one by one rather than compared as a whole list, so further layers in
    // the sample do not disturb the test.
    const auto layers = Starting(out, "layer ");
    EXPECT_NE(std::find(layers.begin(), layers.end(), "layer 0 7 Continuous -3"), layers.end());
    // The umlaut must survive in all formats, although the older ones are written in a code page
    // and the newer ones in UTF-8.
    EXPECT_NE(std::find(layers.begin(), layers.end(), "layer Wände 1 Continuous 50"), layers.end());
    // An off layer has a negative colour.
    EXPECT_NE(std::find(layers.begin(), layers.end(), "layer Hidden -3 Continuous -3"), layers.end());
    // The blank at the end of the expected line belongs to the reader's output, whose last field
    // is empty here.
    const auto styles = Starting(out, "style Notes");
    EXPECT_EQ(styles, std::vector<std::string>{"style Notes 2.5 0.8 15.0 "});
    // After the name and description come the pattern length 10, a dash of 5 and a gap of -5: gaps
    // are negative, and the lengths without their signs add up to the pattern length.
    EXPECT_EQ(Starting(out, "ltype Dashed line"),
              std::vector<std::string>{"ltype Dashed line Dashed line - - - - -  10.0 5.0 -5.0"});
    // The sample's point size is 4, and at scale 1 it goes through unchanged. The scaled export
    // below expects 2 for the same document.
    EXPECT_EQ(Starting(out, "header $PDSIZE"), std::vector<std::string>{"header $PDSIZE 4.0"});
    EXPECT_EQ(Starting(out, "header $PDMODE"), std::vector<std::string>{"header $PDMODE 2.0"});

    // Without KeepStructure every entity is in the model space; the text leaves as a text.
    EXPECT_EQ(
        Starting(out, "model "),
        (std::vector<std::string>{
            // 0.5 and 2 radians in degrees (Python's math.degrees).
            "model ARC (50.0,0.0,0.0) r=3.0 degrees=28.64788975654116,114.59155902616465 "
            "extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0",
            "model CIRCLE (40.0,0.0,0.0) r=2.0 thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 color=2 "
            "ltype=BYLAYER ltscale=1.0 invisible=0",
            "model LINE (0.0,0.0,0.0)-(10.0,5.0,0.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=Wände "
            "color=256 ltype=Dashed line ltscale=2.0 invisible=0",
            "model LINE (0.0,0.0,0.0)-(2.0,0.0,0.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 "
            "color=256 ltype=BYLAYER ltscale=1.0 invisible=0",
            "model LINE (1.0,2.0,3.0)-(4.0,5.0,6.0) thickness=2.5 extrusion=(0.0,0.0,1.0) layer=Hidden "
            "color=5 ltype=BYLAYER ltscale=1.0 invisible=1",
            // x, y and bulge of each vertex.
            "model LWPOLYLINE (60.0,0.0,0.0) (64.0,0.0,0.5) (64.0,3.0,0.0) closed=1 flags=1 elevation=1.5 "
            "width=0.25 thickness=0.0 layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0",
            // The rotation as ezdxf works it out from the text's direction, in degrees.
            R"(model MTEXT 'Ab{\fArial|b1;Cd}\PEf' (40.0,6.0,0.0) height=1.5 width=0.0 rotation=30.0 )"
            "attachment=1 direction=1 style=Standard extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER "
            "ltscale=1.0 invisible=0",
            "model POINT (3.0,4.0,0.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=Wände color=0 "
            "ltype=BYLAYER ltscale=1.0 invisible=0",
            "model SOLID (20.0,0.0,0.0) (22.0,0.0,0.0) (20.0,1.0,0.0) (22.0,1.0,0.0) thickness=0.5 layer=0 "
            "color=4 ltype=BYLAYER ltscale=1.0 invisible=0",
            "model SOLID (30.0,0.0,0.0) (31.0,0.0,0.0) (30.0,1.0,0.0) (31.0,1.0,0.0) thickness=0.0 layer=0 "
            "color=256 ltype=BYLAYER ltscale=1.0 invisible=0",
            "model TEXT 'Wände' (7.0,8.0,0.0) height=2.5 rotation=0.0 width=1.0 oblique=0.0 style=Notes "
            "halign=0 valign=0 extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER ltscale=1.0 "
            "invisible=0",
        }))
        << ::testing::PrintToString(out);
    // The block's base point and its number of entities. Without KeepStructure the constructions
    // get no blocks of their own, so the user's block "Arrow" is the whole list.
    EXPECT_EQ(Starting(out, "block "), std::vector<std::string>{"block Arrow (0.0,0.0,0.0) 1"});
    // Lines that begin with "in " describe the contents of a block and those with "model " the
    // model space, so an entity written into the wrong one of the two fails here or above.
    EXPECT_EQ(Starting(out, "in "),
              std::vector<std::string>{"in Arrow LINE (0.0,0.0,0.0)-(1.0,1.0,0.0) thickness=0.0 "
                                       "extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER ltscale=1.0 "
                                       "invisible=0"});
    // The export must not merely return 0 but also stay silent; a skipped or replaced entity that
    // is reported by a message would show here.
    EXPECT_TRUE(fMessages.empty());
}

INSTANTIATE_TEST_SUITE_P(AllFormats, DxfVersions,
                         ::testing::Values(TVersionCase{13, "AC1015"}, TVersionCase{25, "AC1018"},
                                           TVersionCase{37, "AC1021"}, TVersionCase{49, "AC1024"},
                                           TVersionCase{61, "AC1027"}));

// Texts of every kind: a justified single-line text, a multi-line text, an attribute definition
// in a block and an attribute of a reference to it; ezdxf reads the strings, heights,
// rotations and insertion points back.
TEST_P(DxfVersions, EzdxfReadsTextsWithTheirStringsHeightsAndRotations) {
    // The text below refers to its style by name, so the style is put into the table first.
    doc.Styles.NewStyle("Notes");
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    // The angle 30 is in degrees. The final 2 and 1 come back as halign and valign, and the second
    // point is left empty on purpose: the expected alignment point (10, 20, 0) must then come from
    // the first one.
    list.AddText(0, 1, 0, {0, 0, 1}, 0, 30, {10, 20, 0}, {}, "Stütze C1", "Notes", 2.5, 0.8, 0, 0, 2, 1);
    // The raw string keeps the backslashes and braces of the multi-line formatting codes, which
    // have to reach the file unchanged. The 5 near the end comes back as the attachment.
    list.AddMText(0, 1, 0, {0, 0, 1}, 0, 30, {5, 6, 0}, {5, 6, 0}, R"(Ab{\fArial|b1;Cd}\PEf)", "Standard",
                  3.5, 0, 0, 0, 1, 0, 5, 1, 0);
    // The definition goes into the block, while the attribute with the actual value goes to the
    // reference further down; the two are tied together by the tag "NR".
    TCAD_Block* block = doc.Blockliste.NewItem();
    block->SetBlockName("Label");
    auto attdef = std::make_unique<TAttdef_>();
    attdef->InitAttrib(0, {1, 0, 0}, {}, "?", "NR", "Standard", 1.5, 1, 0, 0, 0, 0, 0, 0);
    // The prompt belongs to the definition and is missing from the attribute's expected line. It
    // has to be set before the move below, after which attdef is empty.
    attdef->SetPromptstr("Number");
    block->EntityList().AddEntity(std::move(attdef));
    // AddEntity takes over the entity and hands back a pointer to it as the base type. The cast is
    // valid because the object was created as a TInsert_ in this very call.
    auto* insert = static_cast<TInsert_*>(list.AddEntity(
        std::make_unique<TInsert_>(TPoint3D{40, 0, 0}, TPoint3D{1, 1, 1}, 0, 0, 0, 1, 1, 1, "Label")));
    // The attribute carries its own place in the drawing, not one relative to the reference: the
    // insertion at x 40 plus the definition's offset of 1 gives 41, and 41 is what the reader
    // reports.
    auto attrib = std::make_unique<TAttrib_>();
    attrib->InitAttrib(0, {41, 0, 0}, {}, "17", "NR", "Standard", 1.5, 1, 0, 0, 0, 0, 0, 0);
    // The attribute list is asked for through the Prepare call, and the list then owns the
    // attribute.
    insert->PrepareAttribList().AddEntity(std::move(attrib));
    const fs::path file = fDir / "texts.dxf";
    ASSERT_EQ(doc.SaveToDXF(file.string(), false, GetParam().SaveType, 1), 0)
        << ::testing::PrintToString(fMessages);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    // 30 degrees stay 30 (TEXT keeps degrees; ezdxf works the MTEXT's out from its direction);
    // the right-aligned text on its bottom line has its alignment point at P1.
    EXPECT_EQ(Starting(out, "model TEXT"),
              std::vector<std::string>{
                  "model TEXT 'Stütze C1' (10.0,20.0,0.0) height=2.5 rotation=30.0 width=0.8 oblique=0.0 "
                  "style=Notes halign=2 valign=1 extrusion=(0.0,0.0,1.0) align=(10.0,20.0,0.0) layer=0 "
                  "color=256 ltype=BYLAYER ltscale=1.0 invisible=0"})
        << ::testing::PrintToString(out);
    // The formatting codes must come back byte for byte; an escaped or stripped backslash would
    // change the string between the quotes.
    EXPECT_EQ(Starting(out, "model MTEXT"),
              std::vector<std::string>{
                  R"(model MTEXT 'Ab{\fArial|b1;Cd}\PEf' (5.0,6.0,0.0) height=3.5 width=0.0 rotation=30.0 )"
                  "attachment=5 direction=1 style=Standard extrusion=(0.0,0.0,1.0) layer=0 color=256 "
                  "ltype=BYLAYER ltscale=1.0 invisible=0"})
        << ::testing::PrintToString(out);
    // The reader lists attributes under the reference that carries them, so this also proves that
    // the attribute is attached to the reference to "Label" and is not a loose entity.
    EXPECT_EQ(Starting(out, "model attrib of Label ATTRIB"),
              std::vector<std::string>{
                  "model attrib of Label ATTRIB '17' (41.0,0.0,0.0) height=1.5 rotation=0.0 width=1.0 "
                  "oblique=0.0 style=Standard halign=0 valign=0 extrusion=(0.0,0.0,1.0) tag=NR flags=0 "
                  "layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0"})
        << ::testing::PrintToString(out);
    // The definition keeps the coordinates of the block, x 1, where the attribute above has 41.
    EXPECT_EQ(Starting(out, "in Label ATTDEF"),
              std::vector<std::string>{
                  "in Label ATTDEF '?' (1.0,0.0,0.0) height=1.5 rotation=0.0 width=1.0 oblique=0.0 "
                  "style=Standard halign=0 valign=0 extrusion=(0.0,0.0,1.0) tag=NR flags=0 prompt='Number' "
                  "layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0"})
        << ::testing::PrintToString(out);
}

// Covers references, both single and as an array, and hatches with polyline loops, edge loops and
// a line pattern.
TEST_P(DxfVersions, EzdxfReadsInsertsAndHatchesWithTheirGeometry) {
    FillBlocksAndHatches(doc);
    const fs::path file = fDir / "hatches.dxf";
    ASSERT_EQ(doc.SaveToDXF(file.string(), false, GetParam().SaveType, 1), 0)
        << ::testing::PrintToString(fMessages);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[0], std::string("version ") + GetParam().Version);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    // The base point (10, 5, 0) is not the origin, so a writer that dropped it would shift both
    // references.
    EXPECT_EQ(Starting(out, "block "), std::vector<std::string>{"block Cross (10.0,5.0,0.0) 2"});
    // Rotation 0.5 radians in degrees (Python's math.degrees); the array's spacings as they are.
    EXPECT_EQ(Starting(out, "model INSERT"),
              (std::vector<std::string>{
                  "model INSERT Cross (100.0,0.0,0.0) scale=2.0,2.0,2.0 rotation=28.64788975654116 grid=1x1 "
                  "spacing=0.0,0.0 layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0",
                  "model INSERT Cross (120.0,0.0,0.0) scale=1.0,1.0,1.0 rotation=0.0 grid=3x2 "
                  "spacing=12.5,7.5 layer=0 color=3 ltype=BYLAYER ltscale=1.0 invisible=0"}))
        << ::testing::PrintToString(out);
    // The loop of the second hatch closes through its arc: the line up to (50, 30) meets the arc's
    // start, 10 to the right of its centre (40, 30), and its end (30, 30) starts the last line.
    // Pattern offsets stand at right angles to their direction: 3.175 * (-sin 45, cos 45) is
    // (-2.245, 2.245), and for 135 degrees both parts are negative.
    EXPECT_EQ(Starting(out, "model HATCH"),
              (std::vector<std::string>{
                  "model HATCH SOLID solid=1 style=0 type=1 elevation=(0.0,0.0,0.0) extrusion=(0.0,0.0,1.0) "
                  "paths=poly3[(0.0,20.0,0.0) (20.0,20.0,0.0) (20.0,30.0,0.0) (0.0,30.0,0.0)] "
                  "poly2[(8.0,23.0,0.0) (12.0,23.0,0.0) (12.0,27.0,0.0) (8.0,27.0,0.0)] pattern=[] "
                  "layer=0 color=2 ltype=BYLAYER ltscale=1.0 invisible=0",
                  // Pattern directions in degrees; the arc from 0 to 180 degrees.
                  "model HATCH _USER solid=0 style=0 type=0 elevation=(0.0,0.0,0.0) extrusion=(0.0,0.0,1.0) "
                  "paths=edges1[line(30.0,20.0)-(50.0,20.0) line(50.0,20.0)-(50.0,30.0) "
                  "arc(40.0,30.0) r=10.0 0.0,180.0 line(30.0,30.0)-(30.0,20.0)] "
                  "pattern=[45.0 (0.0,0.0) (-2.24506403,2.24506403) ; "
                  "135.0 (0.0,0.0) (-2.24506403,-2.24506403) 5.0,-2.0,0.0] "
                  "layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0"}))
        << ::testing::PrintToString(out);
    // The boundary objects are written beside the hatches.
    EXPECT_EQ(Starting(out, "model ARC").size(), 1u);
    // The numbers match the hatches: one polyline for each of the two loops of the solid hatch,
    // and above one arc for the curved edge of the other.
    EXPECT_EQ(Starting(out, "model LWPOLYLINE").size(), 2u);
    EXPECT_TRUE(fMessages.empty());
}

// Uses the same content as the unscaled test above, so each expected number is half of the one
// there, except for the angles.
TEST_F(DxfExport, AScaledExportScalesHatchLoopsAndPatterns) {
    FillBlocksAndHatches(doc);
    const fs::path file = fDir / "half.dxf";
    ASSERT_EQ(doc.SaveToDXF(file.string(), false, 13, 0.5), 0) << ::testing::PrintToString(fMessages);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    // The result is compared by searching for the geometry part alone; the line also holds
    // properties such as the line-type scale that are not the subject here.
    const auto user = Starting(out, "model HATCH _USER");
    // An ASSERT, because the checks below read user[0].
    ASSERT_EQ(user.size(), 1u) << ::testing::PrintToString(out);
    // About the origin by one half: the loop, the arc's radius, the offsets and the dashes.
    EXPECT_NE(user[0].find("paths=edges1[line(15.0,10.0)-(25.0,10.0) line(25.0,10.0)-(25.0,15.0) "
                           "arc(20.0,15.0) r=5.0 0.0,180.0 line(15.0,15.0)-(15.0,10.0)] "
                           "pattern=[45.0 (0.0,0.0) (-1.122532015,1.122532015) ; "
                           "135.0 (0.0,0.0) (-1.122532015,-1.122532015) 2.5,-1.0,0.0]"),
              std::string::npos)
        << user[0];
    const auto solid = Starting(out, "model HATCH SOLID");
    ASSERT_EQ(solid.size(), 1u);
    // The outer loop ran from y 20 to 30 and x 0 to 20; halved about the origin, not about its own
    // corner, it runs from y 10 to 15 and x 0 to 10.
    EXPECT_NE(solid[0].find("poly3[(0.0,10.0,0.0) (10.0,10.0,0.0) (10.0,15.0,0.0) (0.0,15.0,0.0)]"),
              std::string::npos)
        << solid[0];
}

// With KeepStructure the scale sits on the references alone. If the blocks' contents were scaled
// as well, everything would end up at a quarter of its size.
TEST_F(DxfExport, KeepStructureAndScaleGiveScaledReferencesToUnscaledBlocks) {
    const auto out = ExportSample("kept.dxf", true, 13, 0.5);
    // Scaled about the origin by 0.5, line-type scales multiplied; PDSize 4 becomes 2.
    EXPECT_EQ(
        Starting(out, "model "),
        (std::vector<std::string>{
            "model INSERT Slab_-110 (0.0,0.0,0.0) scale=0.5,0.5,0.5 rotation=0.0 grid=1x1 spacing=0.0,0.0 "
            "layer=0 color=256 ltype=BYLAYER ltscale=0.5 invisible=0",
            "model INSERT Standard_-102 (0.0,0.0,0.0) scale=0.5,0.5,0.5 rotation=0.0 grid=1x1 "
            "spacing=0.0,0.0 layer=0 color=256 ltype=BYLAYER ltscale=0.5 invisible=0",
        }))
        << ::testing::PrintToString(out);
    // The 10 entities of Standard_-102 and the 1 of Slab_-110 are the 11 that the unstructured
    // export puts into the model space. The user's block keeps its plain name, while a
    // construction's block gets its number appended.
    EXPECT_EQ(Starting(out, "block "),
              (std::vector<std::string>{"block Arrow (0.0,0.0,0.0) 1", "block Slab_-110 (0.0,0.0,0.0) 1",
                                        "block Standard_-102 (0.0,0.0,0.0) 10"}));
    // The line still ends at x 2 and has a line-type scale of 1, although the export runs at 0.5.
    EXPECT_EQ(Starting(out, "in Slab_-110 "),
              std::vector<std::string>{"in Slab_-110 LINE (0.0,0.0,0.0)-(2.0,0.0,0.0) thickness=0.0 "
                                       "extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER ltscale=1.0 "
                                       "invisible=0"});
    // The point size is a header value that no reference can scale, so the export has to change it
    // even where the geometry in the blocks stays as it is.
    EXPECT_EQ(Starting(out, "header $PDSIZE"), std::vector<std::string>{"header $PDSIZE 2.0"});
    // The zoom covers the blocks' contents where the references put them: x up to the polyline's
    // bulge arc (centre x 62.875 and radius 1.875 by ezdxf's bulge_to_arc) widened by half its
    // width 0.25, 64.875; y down to the circle's -2 and up to the text's 8; z up to the raised
    // line's 6; all halved.
    EXPECT_EQ(Starting(out, "header $EXT"), (std::vector<std::string>{"header $EXTMAX (32.4375,4.0,3.0)",
                                                                      "header $EXTMIN (0.0,-1.0,0.0)"}));
}

// The 3D symbols leave as points at their place in the world (arrows with their thickness 1),
// construction lines as the line from the base point to the direction point; lightweight
// circles, discs and lights leave nothing.
TEST_F(DxfExport, SymbolsLeaveAsPointsAndConstructionLinesAsLines) {
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    // The red-channel check is the sphere's colour index: 1 is set here and must arrive on the
    // point, whose place is the sphere's centre.
    list.AddSphere(0, {0, 0, 1}, {1, 2, 3}, 2)->SetColIndex(1);
    // Width and height are set below but leave no trace in the expected point, which stands for
    // the plane by its position alone.
    TPlane_* plane = list.AddPlane(1, 1, 0, {0, 0, 1}, 0, 0, {10, 20, 0});
    plane->SetWidth(10);
    plane->SetHeight(4);
    // The direction (3, 4, 0) has length 5 and is written as its unit vector, so the line ends at
    // (0.6, 0.8, 0). That is the direction itself, not the base point plus the direction, and the
    // length of 20 has no part in it.
    list.AddXLine(1, 1, 0, {0, 0, 1}, 0, {5, 5, 0}, {3, 4, 0})->FLength = 20;
    list.AddArrow(1, 1, 0, {0, 0, 1}, 12, 0.5, 1, 2, 10, {30, 0, 0});
    // Along x: its position (0, 0, 70) in the object coordinates of that direction is (70, 0, 0).
    list.AddArrow(1, 1, 0, {1, 0, 0}, 12, 0.5, 1, 2, 10, {0, 0, 70});
    // The second argument is 2 here and 1 for the other symbols; it is the line-type scale, which
    // comes back as ltscale=2.0 on this point.
    list.AddRoundArrow(1, 2, 0, {0, 0, 1}, 32, 0, 90, 5, 1, 1, 1, {40, 0, 0});
    // This circle, the disc and the light below must be passed over without a message code or a
    // stray entity: the export still returns 0, and the expected list has no line for them.
    list.AddLWCircle({0, 0, 1}, {50, 0, 0}, 3);
    list.AddDisc({0, 0, 1}, {60, 0, 0}, 3, 1);
    list.AddLight(1, 1, 0, {0, 0, 50}, true, 0, 0, 180, 0, 1, 0, 0xFFFFFF, 0, lsOmni, {0, 0, -1});
    // One format on each side of the change from code page to UTF-8 is enough here, as the
    // expected entities are the same for both.
    for (const TVersionCase v : {TVersionCase{13, "AC1015"}, TVersionCase{61, "AC1027"}}) {
        // The version in the file name keeps the two exports apart, so the second reading cannot
        // pick up the first file.
        const fs::path file = fDir / (std::string(v.Version) + ".dxf");
        ASSERT_EQ(doc.SaveToDXF(file.string(), false, v.SaveType, 1), 0)
            << ::testing::PrintToString(fMessages);
        const auto out = ReadWithEzdxf(file);
        ASSERT_GE(out.size(), 2u);
        EXPECT_EQ(out[0], std::string("version ") + v.Version);
        EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
        EXPECT_EQ(Starting(out, "model "),
                  (std::vector<std::string>{
                      "model LINE (5.0,5.0,0.0)-(0.6,0.8,0.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 "
                      "color=256 ltype=BYLAYER ltscale=1.0 invisible=0",
                      "model POINT (1.0,2.0,3.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 color=1 "
                      "ltype=BYLAYER ltscale=1.0 invisible=0",
                      "model POINT (10.0,20.0,0.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 color=256 "
                      "ltype=BYLAYER ltscale=1.0 invisible=0",
                      "model POINT (30.0,0.0,0.0) thickness=1.0 extrusion=(0.0,0.0,1.0) layer=0 color=256 "
                      "ltype=BYLAYER ltscale=1.0 invisible=0",
                      "model POINT (40.0,0.0,0.0) thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 color=256 "
                      "ltype=BYLAYER ltscale=2.0 invisible=0",
                      "model POINT (70.0,0.0,0.0) thickness=1.0 extrusion=(1.0,0.0,0.0) layer=0 color=256 "
                      "ltype=BYLAYER ltscale=1.0 invisible=0",
                  }))
            << ::testing::PrintToString(out);
    }
}

// Drives the writer directly, without a TCAD_Document, so that base point, scale, rotation and
// array of a reference all enter the computed box at once.
TEST_F(DxfExport, ZoomExtentsFollowsRotatedScaledArrayInserts) {
    TDxfApplication app;
    ICadExchangeDocument& d = app.AddDocument();
    // The point lies at (-1, -2) from the base point; doubled by the reference's scale this gives
    // the (-2, -4) from which the array starts.
    d.Blocks().Add({1, 2, 0}, "Grid").AddPoint({0, 0, 0});
    // Two rows 12.5 apart and three columns 7.25 apart: x runs from -2 to 12.5 and y from -4 to
    // 8.5 in the reference's frame. Turned and moved, X runs from 5 - 8.5 = -3.5 to 9 and Y from 4
    // to 18.5. The spacings are not multiplied by the scale of 2.
    d.ModelSpace().AddMInsertBlock({5, 6, 0}, "Grid", 2, 2, 2, std::numbers::pi / 2, 2, 3, 12.5, 7.25, "");
    // Has to come before SaveAs, because the extents are part of the header that SaveAs writes.
    app.ZoomExtents();
    const fs::path file = fDir / "zoom.dxf";
    d.SaveAs(file.string(), 61);
    // In the insert's frame x = -2 + 7.25 * column, y = -4 + 12.5 * row; turned by 90 degrees
    // about (5, 6): X = 5 - y, Y = 6 + x.
    EXPECT_EQ(Starting(ReadWithEzdxf(file), "header $EXT"),
              (std::vector<std::string>{"header $EXTMAX (9.0,18.5,0.0)", "header $EXTMIN (-3.5,4.0,0.0)"}));
}

// Halving the model space halves centres, radii, vertices, the elevation and the width; angles
// and bulges stay.
TEST_F(DxfExport, ScaledCurvesKeepTheirShape) {
    const auto out = ExportSample("half.dxf", false, 13, 0.5);
    EXPECT_EQ(
        Starting(out, "model CIRCLE"),
        std::vector<std::string>{"model CIRCLE (20.0,0.0,0.0) r=1.0 thickness=0.0 extrusion=(0.0,0.0,1.0) "
                                 "layer=0 color=2 ltype=BYLAYER ltscale=0.5 invisible=0"});
    // The centre and the radius are halved while both angles keep all their digits; the line-type
    // scale follows the export's scale.
    EXPECT_EQ(Starting(out, "model ARC"),
              std::vector<std::string>{
                  "model ARC (25.0,0.0,0.0) r=1.5 degrees=28.64788975654116,114.59155902616465 "
                  "extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER ltscale=0.5 "
                  "invisible=0"});
    // A bulge is the tangent of a quarter of the arc's angle and so does not depend on size: 0.5
    // stays 0.5, while the elevation goes from 1.5 to 0.75 and the width from 0.25 to 0.125.
    EXPECT_EQ(
        Starting(out, "model LWPOLYLINE"),
        std::vector<std::string>{"model LWPOLYLINE (30.0,0.0,0.0) (32.0,0.0,0.5) (32.0,1.5,0.0) closed=1 "
                                 "flags=1 elevation=0.75 width=0.125 thickness=0.0 layer=0 color=256 "
                                 "ltype=BYLAYER ltscale=0.5 invisible=0"});
}

// Ellipses read back by ezdxf: the end points it computes are the worked ones of each case.
TEST_F(DxfExport, EllipsesKeepTheirGeometry) {
    const double halfPi = std::numbers::pi / 2;
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    // Centre (1, 2, 0), major axis (10, 0, 0), ratio 0.5: from (11, 2, 0) to (1, 2 + 5, 0).
    list.AddEntity(std::make_unique<TEllipse_>(TPoint3D{1, 2, 0}, TPoint3D{10, 0, 0}, 0.5, 0, halfPi));
    // Ratio 2: the minor axis (0, 8, 0) is the major one; the arc still runs from (4, 0, 0) to
    // (0, 8, 0).
    list.AddEntity(std::make_unique<TEllipse_>(TPoint3D{30, 0, 0}, TPoint3D{4, 0, 0}, 2, 0, halfPi));
    // Seen from below: the centre (5, 0, 2) of the object coordinates (x = -X, y = Y, z = -Z) is
    // (-5, 0, -2); the minor axis (0, 0, -1) x (3, 0, 0) * 0.5 = (0, -1.5, 0).
    auto below = std::make_unique<TEllipse_>(TPoint3D{5, 0, 2}, TPoint3D{3, 0, 0}, 0.5, 0, halfPi);
    // The extrusion decides how the centre given above is read, and it has to be set while the
    // test still holds the pointer.
    below->SetExtrusion(TPoint3D{0, 0, -1});
    list.AddEntity(std::move(below));
    // No axis ratio: not written.
    list.AddEntity(std::make_unique<TEllipse_>(TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, 0, 0, halfPi));

    const fs::path file = fDir / "ellipses.dxf";
    // Must return 0 even though the list holds a ratio of 2 and one of 0. The writer refuses both
    // when asked directly, so the export has to swap the axes of the first and leave out the
    // second.
    ASSERT_EQ(doc.SaveToDXF(file.string(), false, 61, 1), 0) << ::testing::PrintToString(fMessages);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    const std::string common = " layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0";
    auto ellipses = Starting(out, "model ELLIPSE");  // compared in any order
    std::sort(ellipses.begin(), ellipses.end());
    // Three lines for four ellipses. The second one's axes swap to a major axis of 4 * 2 = 8 with
    // the ratio 4 / 8 = 0.5, yet its start stays at 30 + 4 = 34: the parameters have to be shifted
    // by a quarter turn along with the axes, or the arc would cover another quarter.
    EXPECT_EQ(ellipses,
              (std::vector<std::string>{
                  "model ELLIPSE (-5.0,0.0,-2.0) major=(3.0,0.0,0.0) ratio=0.5 extrusion=(0.0,0.0,-1.0) "
                  "start=(-2.0,0.0,-2.0) end=(-5.0,-1.5,-2.0)" +
                      common,
                  "model ELLIPSE (1.0,2.0,0.0) major=(10.0,0.0,0.0) ratio=0.5 extrusion=(0.0,0.0,1.0) "
                  "start=(11.0,2.0,0.0) end=(1.0,7.0,0.0)" +
                      common,
                  "model ELLIPSE (30.0,0.0,0.0) major=(0.0,8.0,0.0) ratio=0.5 extrusion=(0.0,0.0,1.0) "
                  "start=(34.0,0.0,0.0) end=(30.0,8.0,0.0)" +
                      common}))
        << ::testing::PrintToString(out);
}

// The refusals in turn: a major axis of length zero, a ratio above 1, a ratio of 0 and a parameter
// that is not a number.
TEST(DxfWriter, AnEllipseWithoutShapeIsRefused) {
    TDxfApplication app;
    ICadExchangeBlock& model = app.AddDocument().ModelSpace();
    EXPECT_THROW(model.AddEllipse({0, 0, 0}, {0, 0, 0}, 0.5, 0, 1), TCadExchangeError);
    EXPECT_THROW(model.AddEllipse({0, 0, 0}, {1, 0, 0}, 1.5, 0, 1), TCadExchangeError);
    EXPECT_THROW(model.AddEllipse({0, 0, 0}, {1, 0, 0}, 0, 0, 1), TCadExchangeError);
    // Comparisons with NaN are false, so a range check alone can let it through; it needs a test
    // for finite values.
    EXPECT_THROW(model.AddEllipse({0, 0, 0}, {1, 0, 0}, 0.5, 0, std::nan("")), TCadExchangeError);
    // A refused ellipse must leave nothing behind, so the arguments have to be checked before the
    // entity joins the block.
    EXPECT_EQ(model.Count(), 0);
}

TEST_F(DxfExport, PolylinesWithoutWholeVerticesOrABulgeOutsideAreRefused) {
    TDxfApplication app;
    ICadExchangeBlock& model = app.AddDocument().ModelSpace();
    // The coordinates are pairs of x and y: an empty list has no vertex, and three numbers make
    // one vertex and a half.
    for (const std::vector<double>& xy : {std::vector<double>{}, std::vector<double>{1, 2, 3}})
        EXPECT_THROW(model.AddLightWeightPolyline(xy), TCadExchangeError) << xy.size();
    // Four numbers make two vertices, so the valid bulge indices are 0 and 1.
    ICadExchangeLWPolyline& pl = model.AddLightWeightPolyline({0, 0, 1, 0});
    EXPECT_THROW(pl.SetBulge(2, 0.5), TCadExchangeError);
    EXPECT_THROW(pl.SetBulge(-1, 0.5), TCadExchangeError);
    // The last vertex may have a bulge although the polyline is open; it belongs to the closing
    // segment and counts once the polyline is closed.
    EXPECT_NO_THROW(pl.SetBulge(1, 0.5));
    // Only the valid polyline is in the block; the two refused ones left nothing behind.
    EXPECT_EQ(model.Count(), 1);
}

// One shape and the box that ZoomExtents must find for it.
struct TExtentCase {
    // Becomes part of the test's name, so it may hold only characters that gtest accepts there and
    // must differ from the other cases.
    const char* Name;
    // Draws the shape into the model space of a new document.
    std::function<void(ICadExchangeBlock&)> Add;
    std::vector<std::string> Expected;  // $EXTMAX, $EXTMIN
};

class DxfCurveExtents : public DxfExport, public ::testing::WithParamInterface<TExtentCase> {};

// Arcs reach as far as their sweep goes, the bulge arcs of polylines too, and a polyline's
// outline half its width further (the expected boxes come from Python sampling the arcs densely,
// those of the bulges about the centres and radii of ezdxf's bulge_to_arc); a circle with the
// normal (0, 0, -1) has its object x axis along world -x.
TEST_P(DxfCurveExtents, ZoomExtentsCoversTheCurve) {
    TDxfApplication app;
    ICadExchangeDocument& d = app.AddDocument();
    // The shape is alone in the drawing, so the box in the header is its box and nothing else.
    GetParam().Add(d.ModelSpace());
    app.ZoomExtents();
    const fs::path file = fDir / "curve.dxf";
    d.SaveAs(file.string(), 61);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    EXPECT_EQ(Starting(out, "header $EXT"), GetParam().Expected);
}

INSTANTIATE_TEST_SUITE_P(
    Curves, DxfCurveExtents,
    ::testing::Values(
        TExtentCase{"ArcOverTheTop",
                    [](ICadExchangeBlock& b) {
                        // The sweep passes the top at pi / 2, so the largest y is the radius 3 and
                        // not an end point's. The other sides come from the ends: 3 cos 0.5 =
                        // 2.633, 3 cos 2 = -1.248 and 3 sin 0.5 = 1.438.
                        b.AddArc({0, 0, 0}, 3, 0.5, 2.0);
                    },
                    {"header $EXTMAX (2.632747686,3.0,0.0)", "header $EXTMIN (-1.24844051,1.438276616,0.0)"}},
        TExtentCase{
            "ArcThroughZero",
            [](ICadExchangeBlock& b) {
                // The end angle is smaller than the start, so the arc runs through 0 and reaches x
                // = 3. Taking the angles as a plain interval from 0.5 to 5.5 would give the large
                // arc on the other side.
                b.AddArc({0, 0, 0}, 3, 5.5, 0.5);
            },
            {"header $EXTMAX (3.0,1.438276616,0.0)", "header $EXTMIN (2.126009323,-2.116620977,0.0)"}},
        TExtentCase{"CircleSeenFromBelow",
                    [](ICadExchangeBlock& b) {
                        // The normal is set after the circle is added, and the centre is read in
                        // its object coordinates: (5, 0, 2) lies at (-5, 0, -2) in the world, so x
                        // runs from -6 to -4.
                        b.AddCircle({5, 0, 2}, 1).SetNormal({0, 0, -1});
                    },
                    {"header $EXTMAX (-4.0,1.0,-2.0)", "header $EXTMIN (-6.0,-1.0,-2.0)"}},
        TExtentCase{"PolylineBulgeCounterClockwise",
                    [](ICadExchangeBlock& b) {
                        // The height of the arc is the bulge times half the chord, 0.5 * 2 = 1. A
                        // positive bulge turns counter-clockwise and so lies to the right of the
                        // direction from (0, 0) to (4, 0), which is below it.
                        b.AddLightWeightPolyline({0, 0, 4, 0}).SetBulge(0, 0.5);
                    },
                    {"header $EXTMAX (4.0,0.0,0.0)", "header $EXTMIN (0.0,-1.0,0.0)"}},
        TExtentCase{"PolylineBulgeClockwise",
                    [](ICadExchangeBlock& b) {
                        // The same arc mirrored: a negative bulge puts it above the chord.
                        b.AddLightWeightPolyline({0, 0, 4, 0}).SetBulge(0, -0.5);
                    },
                    {"header $EXTMAX (4.0,1.0,0.0)", "header $EXTMIN (0.0,0.0,0.0)"}},
        TExtentCase{"PolylineBulgeOnASlantedChord",
                    [](ICadExchangeBlock& b) {
                        // The chord is 3.162 long, which gives a radius of 2.872 about (0.742,
                        // 2.775). The lowest point, 2.775 - 2.872 = -0.097, lies inside the sweep
                        // just beyond the first vertex, so neither the end points nor the middle
                        // of the arc would find it.
                        b.AddLightWeightPolyline({0, 0, 3, 1}).SetBulge(0, 0.3);
                    },
                    {"header $EXTMAX (3.0,1.0,0.0)", "header $EXTMIN (0.0,-0.097402208,0.0)"}},
        TExtentCase{"PolylineBulgeOnTheClosingSegment",
                    [](ICadExchangeBlock& b) {
                        // The bulge on vertex 3 belongs to the segment from (0, 2) back to (0, 0).
                        // A bulge of 1 is a half circle, here of radius 1 to the right of the
                        // downward direction, so x reaches -1.
                        ICadExchangeLWPolyline& p = b.AddLightWeightPolyline({0, 0, 2, 0, 2, 2, 0, 2});
                        p.SetBulge(3, 1);
                        p.SetClosed(true);
                    },
                    {"header $EXTMAX (2.0,2.0,0.0)", "header $EXTMIN (-1.0,0.0,0.0)"}},
        TExtentCase{"OpenPolylineDrawsNoClosingSegment",
                    [](ICadExchangeBlock& b) {
                        // The same vertices and bulge, but without SetClosed the segment does not
                        // exist and its bulge must not widen the box.
                        b.AddLightWeightPolyline({0, 0, 2, 0, 2, 2, 0, 2}).SetBulge(3, 1);
                    },
                    {"header $EXTMAX (2.0,2.0,0.0)", "header $EXTMIN (0.0,0.0,0.0)"}},
        TExtentCase{"WidePolylineWithAMajorArc",
                    [](ICadExchangeBlock& b) {
                        // Bulge 2 over a chord of 2 gives the radius 1.25 about (2, 0.25), and
                        // half the width adds 0.25: x runs from 0.5 to 3.5 and y down to -1.25.
                        // The top is 1 + 0.25 at the end points; the circle's own top lies in the
                        // part that is not drawn.
                        ICadExchangeLWPolyline& p = b.AddLightWeightPolyline({1, 1, 3, 1});
                        p.SetBulge(0, 2);
                        p.SetConstantWidth(0.5);
                    },
                    {"header $EXTMAX (3.5,1.25,0.0)", "header $EXTMIN (0.5,-1.25,0.0)"}}),
    [](const ::testing::TestParamInfo<TExtentCase>& i) { return std::string(i.param.Name); });

// Checks the writer on its own for values whose unit or order differs between the interface and
// the file.
TEST_F(DxfExport, WriterKeepsDxfUnitsArraySpacingsAndRoundTripDigits) {
    TDxfApplication app;
    ICadExchangeDocument& d = app.AddDocument();
    ICadExchangeBlock& grid = d.Blocks().Add({1, 2, 0}, "Grid");
    grid.AddPoint({0, 0, 0});
    // Rotation in radians on the interface, degrees in the file; spacings as given.
    d.ModelSpace().AddMInsertBlock({5, 6, 0}, "Grid", 2, 2, 2, std::numbers::pi / 2, 2, 3, 12.5, 7.25, "");
    // Numbers that show lost precision: 1/3 needs 16 digits, 1e-20 must not turn into 0, and
    // -2.5e300 must not overflow or fill the line with digits. The long literal has more digits
    // than a double holds and comes back as the nearest double's shortest form.
    d.ModelSpace().AddLine({0.1, 1.0 / 3, 1e-20}, {123456789.123456789, -2.5e300, 0});
    ICadExchangeLineType& gas = d.LineTypes().Add("Gas");
    gas.SetDescription("Gas line");
    // The pattern length is given separately from the dashes and has to match them: 3 drawn and 1
    // left free make 4.
    gas.SetPatternLength(4);
    // The number of dashes comes first, so that the indices 0 and 1 below address the two of them.
    gas.SetNumDashes(2);
    gas.SetDashLengthAt(0, 3);
    gas.SetDashLengthAt(1, -1);
    gas.SetTextAt(1, "GAS");
    gas.SetShapeRotationAt(1, 90);  // degrees on the interface, radians in the file
    const fs::path file = fDir / "units.dxf";
    d.SaveAs(file.string(), 13);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    // The interface takes rows before columns and the reader prints columns first: 2 rows and 3
    // columns become 3x2, and the spacings 12.5 and 7.25 appear as 7.25,12.5.
    EXPECT_EQ(Starting(out, "model INSERT"),
              std::vector<std::string>{
                  "model INSERT Grid (5.0,6.0,0.0) scale=2.0,2.0,2.0 rotation=90.0 grid=3x2 "
                  "spacing=7.25,12.5 layer=0 color=256 ltype=BYLAYER ltscale=1.0 invisible=0"});
    // Python's shortest repr of the same doubles.
    EXPECT_EQ(Starting(out, "model LINE"),
              std::vector<std::string>{
                  "model LINE (0.1,0.3333333333333333,1e-20)-(123456789.12345679,-2.5e+300,0.0) "
                  "thickness=0.0 extrusion=(0.0,0.0,1.0) layer=0 color=256 ltype=BYLAYER "
                  "ltscale=1.0 invisible=0"});
    // The rotation of 90 degrees set on the dash comes back as pi / 2, in front of the text it
    // belongs to.
    EXPECT_EQ(Starting(out, "ltype Gas"),
              std::vector<std::string>{"ltype Gas Gas line 4.0 3.0 -1.0 1.5707963267948966 GAS"});
    EXPECT_EQ(Starting(out, "block Grid"), std::vector<std::string>{"block Grid (1.0,2.0,0.0) 1"});
}

TEST_F(DxfExport, TextsInTheCodePageBefore2007AndUtf8From2007) {
    TDxfApplication app;
    ICadExchangeDocument& d = app.AddDocument();
    // Chosen so that each character takes another path in the code page: "ä" is the byte E4, the
    // euro sign is the byte 80, and "α" is missing from it and needs an escape.
    d.Layers().Add("Wände € α");
    // In a DXF file each value takes one line, so an unchanged line break would make the reader
    // take "second" for the next group code.
    d.LineTypes().Add("Two").SetDescription("first\nsecond");
    // The same document is saved twice, so the encoding must be applied while writing and must not
    // alter the stored names.
    d.SaveAs((fDir / "r2004.dxf").string(), 25);
    d.SaveAs((fDir / "r2007.dxf").string(), 37);
    // ANSI_1252 bytes where the code page has the character, an escape where it has none; a line
    // break inside a text would end the value and becomes a blank.
    const std::string old = FileText(fDir / "r2004.dxf");
    // Searched with the line breaks on both sides, so the name has to fill its whole line. The hex
    // escapes in the literal end where they should because "n" and a blank are no hex digits.
    EXPECT_NE(old.find("\nW\xE4nde \x80 \\U+03B1\n"), std::string::npos);
    EXPECT_NE(old.find("\nfirst second\n"), std::string::npos);
    EXPECT_NE(old.find("$DWGCODEPAGE\n  3\nANSI_1252\n"), std::string::npos);
    EXPECT_NE(FileText(fDir / "r2007.dxf").find("\nWände € α\n"), std::string::npos);
}

// A name with forbidden characters is changed in the table, and the entities and references that
// use it must be changed in the same way, or the reader would find references to entries that do
// not exist.
TEST_F(DxfExport, NamesTheFormatForbidsBecomeValidAndReferencesFollow) {
    TCAD_Layer* layer = doc.Layers.NewLayer("Axis A/B");
    // The block's name is built from the name and the number: "Wall: 1" with -120 gives "Wall:
    // 1_-120", in which the colon then becomes an underscore.
    TUniversalCADObject& wall = doc.CurrentGroup->ChildList()->NewItem(-120, 102, "Wall: 1");
    // A newly added construction needs this call before Entities() is used on it.
    wall.PrepareEntityList();
    // The line knows its layer by id, so the name it is written with is looked up during the
    // export and must be the changed one.
    wall.Entities()->AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {2, 0, 0})->SetLayerID(layer->ID());
    const fs::path file = fDir / "names.dxf";
    ASSERT_EQ(doc.SaveToDXF(file.string(), true, 61, 1), 0) << ::testing::PrintToString(fMessages);
    const auto out = ReadWithEzdxf(file);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    EXPECT_EQ(Starting(out, "layer Axis"), std::vector<std::string>{"layer Axis A_B 7 Continuous -3"});
    EXPECT_EQ(Starting(out, "block Wall"), std::vector<std::string>{"block Wall_ 1_-120 (0.0,0.0,0.0) 1"});
    EXPECT_EQ(
        Starting(out, "model INSERT Wall"),
        std::vector<std::string>{"model INSERT Wall_ 1_-120 (0.0,0.0,0.0) scale=1.0,1.0,1.0 rotation=0.0 "
                                 "grid=1x1 spacing=0.0,0.0 layer=0 color=256 ltype=BYLAYER ltscale=1.0 "
                                 "invisible=0"});
    // The layer in this line has to read A_B just as in the table above.
    EXPECT_EQ(Starting(out, "in Wall"),
              std::vector<std::string>{"in Wall_ 1_-120 LINE (0.0,0.0,0.0)-(2.0,0.0,0.0) thickness=0.0 "
                                       "extrusion=(0.0,0.0,1.0) layer=Axis A_B color=256 ltype=BYLAYER "
                                       "ltscale=1.0 invisible=0"});
}

// ---- refusals and failures ----

TEST_F(DxfExport, UnknownFormatsAreRefusedWithoutTouchingTheFile) {
    const fs::path file = fDir / "plan.dwg";
    // The stream is a temporary that is closed at the end of the statement, so the text is on disk
    // before the export runs.
    std::ofstream(file) << "previous";
    // 14 lies right beside the valid code 13, so a check by range alone would not refuse it.
    for (int code : {14, 0, 72}) {
        fMessages.clear();
        EXPECT_EQ(doc.SaveToDXF(file.string(), false, code, 1), -1) << code;
        // Ends the test if no message came, because the next line reads the first one.
        ASSERT_EQ(fMessages.size(), 1u) << code;
        EXPECT_NE(fMessages[0].find(std::to_string(code)), std::string::npos) << fMessages[0];
    }
    EXPECT_EQ(FileText(file), "previous");
    // Besides the untouched file nothing may be in the folder, so a temporary file left by a
    // refused export fails here too.
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
}

TEST_F(DxfExport, AFileThatCannotBeWrittenGivesMinusOneAndLeavesNothing) {
    // A plain file stands where the path below needs a folder. Opening the target then fails
    // whatever rights the user running the test has, which a read-only folder would not ensure.
    std::ofstream(fDir / "not_a_folder") << "x";
    EXPECT_EQ(doc.SaveToDXF((fDir / "not_a_folder" / "plan.dxf").string(), false, 13, 1), -1);
    ASSERT_EQ(fMessages.size(), 1u);
    // The only entry left is the plain file made above.
    EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
}

// ---- the calls on the recording fake ----

TEST_F(DxfExport, CallOrderOfAnExportWithOnlyTheStandardEntries) {
    // The exchange object holds the log and the application writes into it, so the log can be read
    // after the export.
    test::TFakeExchange x;
    test::TFakeApplication host(x);
    // This form of SaveToDXF takes the application to draw with; the fake records the call to
    // SaveAs, and the name "out.dxf" is merely compared in the log.
    ASSERT_EQ(doc.SaveToDXF(host, "out.dxf", false, 13, 1), 0);
    // Makes sure that the second entry and the last three exist before they are read below.
    ASSERT_GE(x.Log.size(), 4u);
    EXPECT_EQ(x.Log.front(), "AddDocument()");
    // Header values first; a layer table with only "0" and the style "Standard" add nothing.
    EXPECT_EQ(x.Log[1], "SetVariable(PDMode,int16 0)");
    EXPECT_TRUE(Starting(x.Log, "Layers.Add").empty());
    EXPECT_TRUE(Starting(x.Log, "TextStyles.Add").empty());
    // The new document's line types apart from "Continuous". The list is sorted, so it says
    // nothing about the order in which they were added.
    EXPECT_EQ(
        Starting(x.Log, "LineTypes.Add"),
        (std::vector<std::string>{"LineTypes.Add(Dash-dot-dotted line)", "LineTypes.Add(Dash-dotted line)",
                                  "LineTypes.Add(Dashed line)", "LineTypes.Add(Dotted line)"}));
    // The zoom must come after the drawing and before the saving, and the document is closed last.
    EXPECT_EQ(std::vector<std::string>(x.Log.end() - 3, x.Log.end()),
              (std::vector<std::string>{"ZoomExtents()", "SaveAs(out.dxf,13)", "Close()"}));
}

// The construction that New provides stays empty here and gets neither a block nor a reference:
// both lists below hold the slab alone.
TEST_F(DxfExport, KeepStructureMakesOneBlockAndOneReferencePerConstruction) {
    TUniversalCADObject& slab = doc.CurrentGroup->ChildList()->NewItem(-110, 102, "Slab");
    slab.PrepareEntityList();
    slab.Entities()->AddLine(0, 1, 0, {0, 0, 1}, 0, {0, 0, 0}, {2, 0, 0});
    test::TFakeExchange x;
    test::TFakeApplication host(x);
    ASSERT_EQ(doc.SaveToDXF(host, "out.dxf", true, 13, 1), 0);
    EXPECT_EQ(Starting(x.Log, "Blocks.Add"), std::vector<std::string>{"Blocks.Add(0,0,0,Slab_-110)"});
    // The reference lies at the origin with scale 1 and a 1 by 1 array, because the block's
    // contents already have their final coordinates.
    EXPECT_EQ(
        Starting(x.Log, "Block[*Model_Space]."),
        std::vector<std::string>{"Block[*Model_Space].AddMInsertBlock(0,0,0,Slab_-110,1,1,1,0,1,1,0,0,'')"});
}

struct TScaleCase {
    double Scale;
    // Empty when the scale is 1: the export then makes no scaling calls at all instead of scaling
    // by 1.
    std::vector<std::string> Expected;  // the calls after the tree, before the zoom
};

class DxfScale : public DxfExport, public ::testing::WithParamInterface<TScaleCase> {};

TEST_P(DxfScale, ModelSpaceScaledAboutTheOriginAndPointSizeWithIt) {
    doc.Globals.PDSize = 4;
    // The only entity, so its last call marks the end of the tree in the log.
    doc.CurrentConstruction->Entities()->AddLine(0, 1, 0, {0, 0, 1}, 0, {1, 2, 3}, {4, 5, 6});
    test::TFakeExchange x;
    test::TFakeApplication host(x);
    ASSERT_EQ(doc.SaveToDXF(host, "out.dxf", false, 13, GetParam().Scale), 0);
    // Setting the colour is the last call made for a line, as the kinds test below shows; whatever
    // follows it belongs to the scaling and the closing steps.
    const auto color = std::find(x.Log.begin(), x.Log.end(), "Line.SetColor(256)");
    ASSERT_NE(color, x.Log.end());
    // Cuts off ZoomExtents, SaveAs and Close, the last three calls of an export.
    EXPECT_EQ(std::vector<std::string>(color + 1, x.Log.end() - 3), GetParam().Expected);
    // The header value itself goes first, unscaled.
    EXPECT_EQ(*std::find_if(x.Log.begin(), x.Log.end(),
                            [](const std::string& l) { return l.rfind("SetVariable(PDSize", 0) == 0; }),
              "SetVariable(PDSize,double 4)");
}

// The point size of 4 times the scale: 2 at one half and 10 at 2.5. It is set again after the
// entities are scaled.
INSTANTIATE_TEST_SUITE_P(
    WorkedValues, DxfScale,
    ::testing::Values(TScaleCase{1, {}},
                      TScaleCase{0.5,
                                 {"Line.ScaleEntity(0,0,0,0.5)", "Line.SetLinetypeScale(0.5)",
                                  "SetVariable(PDSize,double 2)"}},
                      TScaleCase{2.5,
                                 {"Line.ScaleEntity(0,0,0,2.5)", "Line.SetLinetypeScale(2.5)",
                                  "SetVariable(PDSize,double 10)"}}));

struct TKindCase {
    const char* Name;
    // Adds the entity to the list and returns it, so that the test can set the common properties
    // on it; the list keeps owning it.
    std::function<TCAD_Entity*(TCAD_EntityList&)> Make;
    // The complete log in its order, from the Add call to the last property.
    std::vector<std::string> Expected;
};

class DxfEntityKinds : public DxfExport, public ::testing::WithParamInterface<TKindCase> {};

// Each kind sets the common properties in its own order; the layer and line-type names only for
// entries other than "0" and "Continuous" that the tables hold.
TEST_P(DxfEntityKinds, CommonPropertiesInTheOrderOfTheKind) {
    TCAD_Layer* walls = doc.Layers.NewLayer("Walls");
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    TCAD_Entity* e = GetParam().Make(list);
    // The values from here on differ from one another, so a property written with another one's
    // value shows up in the log.
    e->SetColIndex(2);
    e->SetThickness(1.5);
    e->SetLineTypeScale(3);
    e->SetVisibility(false);
    e->SetLayerID(walls->ID());
    e->SetLineTypeID(doc.LTypes.GetLType_ByName("Dashed line")->ID());
    test::TFakeExchange x;
    // The list is written straight into a block, without tables, header or zoom, so the log holds
    // the calls of this one entity.
    test::TFakeBlock block(x, "B", {0, 0, 0});
    list.SaveToDXF(block);
    EXPECT_EQ(x.Log, GetParam().Expected);

    // A layer or line type the tables lack stays unset, as do "0" and "Continuous".
    for (int layer : {99, doc.Layers.GetLayer_ByName("0")->ID()}) {
        // The loop variable also selects the case: 99 is an id that neither table holds, and the
        // other id belongs to layer "0".
        e->SetLayerID(layer);
        e->SetLineTypeID(layer == 99 ? 99 : doc.LTypes.GetLType_ByName("Continuous")->ID());
        // The entity stays in the list and is written again, so the log has to be emptied first.
        x.Log.clear();
        list.SaveToDXF(block);
        EXPECT_TRUE(Starting(x.Log, "Point.SetLayer").empty() && Starting(x.Log, "Line.SetLayer").empty());
        // The bracket at the end of the prefix matters: without it SetLinetypeScale, which is
        // still expected, would match too.
        EXPECT_TRUE(Starting(x.Log, "Point.SetLinetype(").empty() &&
                    Starting(x.Log, "Line.SetLinetype(").empty());
        // Exactly the two calls for layer and line type are missing. For the text, which the
        // prefixes above do not name, this count is the check.
        EXPECT_EQ(x.Log.size(), GetParam().Expected.size() - 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, DxfEntityKinds,
    ::testing::Values(
        TKindCase{"Point",
                  [](TCAD_EntityList& l) {
                      // A point sets its line type and layer last, while the line and the text set
                      // them right after the normal. The angle of 30 has no call of its own.
                      return l.AddPoint(1, 0, {0, 0, 1}, 0, 30, {3, 4, 0});
                  },
                  {"Block[B].AddPoint(3,4,0)", "Point.SetNormal(0,0,1)", "Point.SetThickness(1.5)",
                   "Point.SetVisible(0)", "Point.SetLinetypeScale(3)", "Point.SetColor(2)",
                   "Point.SetLinetype(Dashed line)", "Point.SetLayer(Walls)"}},
        // A text leaves as a text with its string, height, rotation (45 degrees in radians),
        // style and justification; a left text on its base line is anchored at its start point.
        TKindCase{"Text",
                  [](TCAD_EntityList& l) {
                      // The second point (9, 9, 0) is given only to show that it is not used: with
                      // both justifications at 0 the alignment point is the start point (7, 8, 0).
                      return l.AddText(0, 1, 0, {0, 0, 1}, 0, 45, {7, 8, 0}, {9, 9, 0}, "Slab", "Standard",
                                       2.5, 1, 0, 0, 0, 0);
                  },
                  {"Block[B].AddText(Slab,7,8,0,2.5)", "Text.SetNormal(0,0,1)", "Text.SetLayer(Walls)",
                   "Text.SetLinetype(Dashed line)", "Text.SetThickness(1.5)", "Text.SetVisible(0)",
                   "Text.SetLinetypeScale(3)", "Text.SetColor(2)", "Text.SetRotation(0.785398)",
                   "Text.SetScaleFactor(1)", "Text.SetObliqueAngle(0)", "Text.SetStyleName(Standard)",
                   "Text.SetHorizontalAlignment(0)", "Text.SetVerticalAlignment(0)",
                   "Text.SetTextAlignmentPoint(7,8,0)"}},
        TKindCase{"Line",
                  [](TCAD_EntityList& l) {
                      return l.AddLine(0, 1, 0, {0, 0, 1}, 0, {1, 2, 3}, {4, 5, 6});
                  },
                  {"Block[B].AddLine(1,2,3,4,5,6)", "Line.SetNormal(0,0,1)", "Line.SetLayer(Walls)",
                   "Line.SetLinetype(Dashed line)", "Line.SetThickness(1.5)", "Line.SetVisible(0)",
                   "Line.SetLinetypeScale(3)", "Line.SetColor(2)"}}),
    [](const ::testing::TestParamInfo<TKindCase>& i) { return std::string(i.param.Name); });

TEST_F(DxfExport, AFailureWhileTheTablesAreWrittenEndsTheExport) {
    // Both entries give the tables something to write; with the standard entries alone there would
    // be no call for a layer or a style to fail at.
    doc.Layers.NewLayer("Walls");
    doc.Styles.NewStyle("Notes");
    // A first run without a failure supplies the list of calls; each of the runs below then fails
    // at one of them.
    test::TFakeExchange probe;
    test::TFakeApplication probeHost(probe);
    ASSERT_EQ(doc.SaveToDXF(probeHost, "out.dxf", false, 13, 1), 0);
    const auto first = std::find(probe.Log.begin(), probe.Log.end(), "Layers.Add(Walls)");
    const auto last = std::find(probe.Log.begin(), probe.Log.end(), "TextStyle[Notes].SetWidth(0)");
    ASSERT_NE(first, probe.Log.end());
    ASSERT_NE(last, probe.Log.end());
    // Covers every call from the first layer to the last value of the style, including those for
    // the tables written in between.
    for (auto it = first; it <= last; ++it) {
        test::TFakeExchange x;
        // FailAt counts from 1 and the log from 0: a call at index 5 is made to fail with 6, and
        // the log must then end with the 5 calls before it.
        x.FailAt = static_cast<int>(it - probe.Log.begin()) + 1;
        test::TFakeApplication host(x);
        fMessages.clear();
        EXPECT_EQ(doc.SaveToDXF(host, "out.dxf", false, 13, 1), -1) << *it;
        // The failing call is not logged itself, and nothing may follow it, so ZoomExtents, SaveAs
        // and Close must be missing as well.
        EXPECT_EQ(static_cast<int>(x.Log.size()), x.FailAt - 1) << *it;  // no call after the failing one
        EXPECT_EQ(fMessages.size(), 1u);
    }
}

}  // namespace
}  // namespace pzw
