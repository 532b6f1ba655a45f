// Dimensions and leaders in DXF files: written by our writer and read back by ezdxf (an
// independent reader), and files written by ezdxf read in by our reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/dxf_reader.h"
#include "cad/leader.h"
#include "command_output.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

// The lines a Python script prints for its arguments.
std::vector<std::string> RunPython(const std::string& aScript, const fs::path& aFile) {
    // Standard error joins standard output, so a Python traceback lands in the returned lines and
    // shows up in the failure text of the size checks.
    const std::string command = "command -p python3 '" + aScript + "' '" + aFile.string() + "' 2>&1";
    return testing::OutputLines(testing::RunShell(command));
}

// Keeps the order of the lines, which lets the caller match the n-th hit to the n-th entity it
// added.
std::vector<std::string> Containing(const std::vector<std::string>& aLines, const std::string& aPart) {
    std::vector<std::string> out;
    for (const auto& l : aLines)
        if (l.find(aPart) != std::string::npos) out.push_back(l);
    return out;
}

struct DimensionDxf : ::testing::Test {
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's files.
        fDir = fs::temp_directory_path() / ("pzw_dimdxf_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(fDir);
        doc.New(true);
    }
    // Runs after a failed ASSERT too, as that only leaves the test body, so no folder stays
    // behind.
    void TearDown() override { fs::remove_all(fDir); }
    TCAD_EntityList& List() { return *doc.CurrentConstruction->Entities(); }
    TCAD_Document doc;
    fs::path fDir;
};

TEST_F(DimensionDxf, EzdxfReadsOurDimensionsAndLeaderWithTheSameMeasurement) {
    List().AddDimensionAligned(1, 1, 0, {0, 0, 1}, {100, 20, 0}, {0, 0, 0}, {100, 0, 0});
    // This dimension and the next measure the same two points, (0,0) and (100,50); only the place
    // of the dimension line differs. Below the points, at y = -20, it gives the horizontal
    // distance 100; beside them, at x = 130, the vertical distance 50.
    List().AddDimensionLinear(1, 1, 0, {0, 0, 1}, {100, -20, 0}, {0, 0, 0}, {100, 50, 0});
    List().AddDimensionLinear(1, 1, 0, {0, 0, 1}, {130, 50, 0}, {0, 0, 0}, {100, 50, 0});
    // The sides run from the origin to (0,10) and (10,0), with (5,5) between them, hence the 90
    // degrees expected below.
    List().AddDimensionAngular(1, 1, 0, {0, 0, 1}, {0, 10, 0}, {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {5, 5, 0});
    TLeader_* leader = List().AddLeader(1, 1, 0, {0, 0, 1});
    leader->SetLeaderPoints({{0, 0, 0}, {10, 0, 0}, {15, 5, 0}});
    const fs::path file = fDir / "dims.dxf";
    // A message from the document fails the test and shows its text, which the return code of the
    // save alone would not give.
    doc.OnMessage = [](TCadMessageKind, const std::string& aText) {
        ADD_FAILURE() << aText;
        return false;
    };
    ASSERT_EQ(doc.SaveToDXF(file.string(), false, 13, 1), 0);
    // For a person to look at: PZW_KEEP_DXF names a file the drawing is copied to.
    if (const char* keep = std::getenv("PZW_KEEP_DXF"))
        fs::copy_file(file, keep, fs::copy_options::overwrite_existing);
    const std::vector<std::string> out = RunPython(PZW_READ_DXF_SCRIPT, file);
    // Stops here when the script printed too little, since out[1] is read next.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out[1], "audit errors 0 fixes 0") << ::testing::PrintToString(out);
    const auto dims = Containing(out, "model DIMENSION");
    ASSERT_EQ(dims.size(), 4u) << ::testing::PrintToString(out);
    // The type is 1 for aligned, 0 for linear and 2 for angular; the four lines stand in the order
    // the dimensions were added.
    EXPECT_NE(dims[0].find("type=1 measurement=100.0"), std::string::npos) << dims[0];
    EXPECT_NE(dims[1].find("type=0 measurement=100.0"), std::string::npos) << dims[1];
    EXPECT_NE(dims[2].find("type=0 measurement=50.0"), std::string::npos) << dims[2];
    EXPECT_NE(dims[3].find("type=2 measurement=90.0"), std::string::npos) << dims[3];
    const auto leaders = Containing(out, "model LEADER");
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_NE(leaders[0].find("(0.0,0.0,0.0) (10.0,0.0,0.0) (15.0,5.0,0.0) arrow=1 spline=0"),
              std::string::npos)
        << leaders[0];
}

TEST_F(DimensionDxf, DimensionsWrittenByEzdxfReadInWithTheirMeasurements) {
    const fs::path file = fDir / "ezdxf.dxf";
    // The script writes the file and prints one measurement per dimension. An error message among
    // the lines would also upset the count of five or the number parsing below.
    const std::vector<std::string> measured = RunPython(PZW_WRITE_DIMENSIONS_SCRIPT, file);
    ASSERT_EQ(measured.size(), 5u) << ::testing::PrintToString(measured);
    TCAD_EntityList& list = List();
    // Five dimensions and one leader.
    ASSERT_EQ(ImportDxfAnnotations(file, list), 6);
    std::vector<TDimension_*> dims;
    TLeader_* leader = nullptr;
    for (int i = 0; i < list.Count(); ++i) {
        if (auto* d = dynamic_cast<TDimension_*>(list.GetItem(i))) dims.push_back(d);
        if (auto* l = dynamic_cast<TLeader_*>(list.GetItem(i))) leader = l;
    }
    ASSERT_EQ(dims.size(), 5u);
    TGLRecorder gl;
    // Relies on the reader keeping the file's order: dims[i] is compared with the i-th printed
    // measurement.
    for (std::size_t i = 0; i < dims.size(); ++i) {
        if (auto* a = dynamic_cast<TDimensionAngular_*>(dims[i])) a->ComputeArc();
        EXPECT_NEAR(dims[i]->DimensionValue(), std::stod(measured[i]), 1e-9) << i;
        dims[i]->RebuildBlock(gl);  // the layout runs on what was read
        EXPECT_GT(dims[i]->Block()->EntityList().Count(), 3) << i;
    }
    EXPECT_NE(dynamic_cast<TDimensionAligned_*>(dims[0]), nullptr);
    EXPECT_NE(dynamic_cast<TDimensionLinear_*>(dims[1]), nullptr);
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->LeaderPoints().size(), 3u);
    EXPECT_EQ(leader->ArrowheadOn(), 1);
    EXPECT_EQ(leader->PathType(), 0);
    EXPECT_EQ(leader->ColIndex(), 256);  // no dimension-line colour: by layer
}

// A file of the given ENTITIES groups.
void WriteEntities(const fs::path& aFile, const std::string& aGroups) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // caller reads it. The groups must be whole code and value pairs, each line ended, or the
    // closing ENDSEC would be misread.
    std::ofstream(aFile) << "  0\nSECTION\n  2\nENTITIES\n" << aGroups << "  0\nENDSEC\n  0\nEOF\n";
}

TEST_F(DimensionDxf, RawPointsTakeTheFirstCodeAndMissingCodesLeaveTheField) {
    const fs::path file = fDir / "raw.dxf";
    // The second 10/20/30 point (7,7,7) must not replace (100,-20,0). Group 12 is absent, so the
    // clone insertion point stays at zero. In group 70, 32 is a flag on top of kind 0, a linear
    // dimension.
    WriteEntities(file,
                  "  0\nDIMENSION\n 10\n100\n 20\n-20\n 30\n0\n 10\n7\n 20\n7\n 30\n7\n 11\n50\n 21\n-30\n"
                  " 31\n0\n 70\n32\n 13\n0\n 23\n0\n 33\n0\n 14\n100\n 24\n50\n 34\n0\n");
    TCAD_EntityList& list = List();
    ASSERT_EQ(ImportDxfAnnotations(file, list), 1);
    // The reader appends, so the last item is the imported one whatever the new document already
    // holds.
    auto* d = dynamic_cast<TDimensionLinear_*>(list.GetItem(list.Count() - 1));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->LineDefPoint(), (TPoint3D{100, -20, 0}));
    EXPECT_EQ(d->CloneInsertionPoint(), (TPoint3D{0, 0, 0}));
    EXPECT_EQ(d->TextMidPoint(), (TPoint3D{50, -30, 0}));
    // The line lies below both points, so x counts: 100 - 0, not the 50 in y.
    EXPECT_EQ(d->DimensionValue(), 100);
}

TEST_F(DimensionDxf, LeaderOfTypeZeroAndColourZeroIsStraightWithoutArrowByLayer) {
    const fs::path file = fDir / "leader.dxf";
    // Unlike in the dimension above, a repeated group 10 here starts a further vertex. Group 71
    // switches the arrowhead, 72 gives the path type and 77 the colour, where 0 has to end up as
    // 256, by layer.
    WriteEntities(file,
                  "  0\nLEADER\n 71\n0\n 72\n0\n 76\n2\n 10\n0\n 20\n0\n 30\n0\n 10\n5\n 20\n5\n 30\n0\n"
                  " 77\n0\n");
    TCAD_EntityList& list = List();
    ASSERT_EQ(ImportDxfAnnotations(file, list), 1);
    auto* l = dynamic_cast<TLeader_*>(list.GetItem(list.Count() - 1));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->PathType(), 0);
    EXPECT_EQ(l->ArrowheadOn(), 0);
    EXPECT_EQ(l->ColIndex(), 256);
    EXPECT_EQ(l->ColorForByBlock(), 256);
    EXPECT_EQ(l->LeaderPoints(), (TPointList{{0, 0, 0}, {5, 5, 0}}));
}

TEST(DxfEntities, TextThatIsNotDxfIsRefused) {
    // "abc" stands where a group code must be a number.
    EXPECT_THROW(ReadDxfEntities("  0\nSECTION\nabc\nENTITIES\n"), TCadExchangeError);
    // The text ends after code 2, without its value.
    EXPECT_THROW(ReadDxfEntities("  0\nSECTION\n  2\n"), TCadExchangeError);
    // A well-formed text without an ENTITIES section is no error and gives an empty result.
    EXPECT_TRUE(ReadDxfEntities("  0\nEOF\n").empty());
}

}  // namespace
}  // namespace pzw
