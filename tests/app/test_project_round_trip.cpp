// Large projects through their file: calculated element slabs, a mix of calculated positions of
// every kind an office designs, and the project file tests' synthetic sample of 10,000 positions.
// Each is saved over an earlier file and opened again: it either opens whole (every value the
// file holds comes back, read as the program reads a file) or its save is refused with a message
// and the earlier file is left as it was. Nothing is lost either way.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app_test_support.h"
#include "calculated_projects.h"
#include "data/project_file_fixture.h"
#include "data/project_file_io.h"
#include "parameter/results/result_eu.h"
#include "persist/storage_files.h"
#include "persist/storage_temp_dir.h"
#include "persist/storage_zlib.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

using testing::TOfficeKind;

// The JSON text of a project as its file holds it.
std::string FileText(TProject& aProject) {
    TFileIOUtils io(aProject);
    return TFileIOUtils::SaveTreeToText(*io.WriteProject());
}

enum class TOutcome { OpensWhole, SaveRefused };

struct TCase {
    const char* Name;
    std::function<std::unique_ptr<TProject>()> Make;
    std::size_t Positions;
    TOutcome Outcome;
    // What the project's file holds at least: list items and bytes of text.
    std::size_t MinItems;
    std::size_t MinText;
};

std::unique_ptr<TProject> ElementSlabs(int aCount) {
    const TOfficeKind kinds[] = {TOfficeKind::EC2ElementSlab};
    return testing::CalculatedProject(apptest::CalcLibraryDir(), kinds, aCount, 8);
}

// The earlier bound of the reader was 2,000,000 list items and 256 MiB of text: each of these
// projects but the mixed one was saved and then refused on open.
constexpr std::size_t kEarlierItems = 2'000'000;
constexpr std::size_t kEarlierText = std::size_t{256} * 1024 * 1024;

const TCase kCases[] = {
    // Seven candidates of about 1,540 shear-profile values and 80 strings each: some 14,000
    // items a position.
    {"150 calculated element slabs", [] { return ElementSlabs(150); }, 150, TOutcome::OpensWhole,
     kEarlierItems, 0},
    {"200 calculated element slabs", [] { return ElementSlabs(200); }, 200, TOutcome::OpensWhole,
     kEarlierItems, 0},
    // 60 to 400 KB of text a position.
    {"1,000 calculated positions of every kind",
     [] { return testing::CalculatedProject(apptest::CalcLibraryDir(), testing::OfficeMix(), 1000); }, 1000,
     TOutcome::OpensWhole, 0, 100'000'000},
    {"the sample of 10,000 positions",
     [] {
         auto project = std::make_unique<TProject>();
         testing::FillSampleProject(*project, 10'000, 2);
         return project;
     },
     10'000, TOutcome::OpensWhole, 0, kEarlierText},
    // No window makes this: one calculated element slab whose first candidate carries a shear
    // profile of as many values as a file may hold list items.
    {"a project beyond the bound",
     [] {
         auto project = ElementSlabs(1);
         auto& result = dynamic_cast<TResultEC2&>(*(*(*project->FPositions)[0]->FResultList)[0]);
         result.FElementDeckenResult->Fbetavalues->FItems.assign(TFileIOUtils::cMaxListItems, 1.25);
         return project;
     },
     1, TOutcome::SaveRefused, 0, 0},
};

class ProjectRoundTrip : public TStorageTempDirTest, public ::testing::WithParamInterface<TCase> {
  protected:
    void SetUp() override {
        TStorageTempDirTest::SetUp();
        fs::create_directories(fDir);
        SwitchUnitSystem(false);
    }
    void TearDown() override {
        SwitchUnitSystem(false);
        TStorageTempDirTest::TearDown();
    }
};

TEST_P(ProjectRoundTrip, OpensWholeOrItsSaveIsRefusedAndTheEarlierFileStays) {
    const TCase& c = GetParam();
    const fs::path file = fDir / "project.pzwc";
    // The earlier file: a project of one position.
    {
        TProject earlier;
        earlier.New(bvEC2);
        earlier.FBauvorhaben = "earlier";
        TFileIOUtils(earlier).SaveToFile(file);
    }
    const TBytes earlierBytes = *ReadFileBytes(file);

    std::unique_ptr<TProject> project = c.Make();
    ASSERT_EQ(project->FPositions->Count(), c.Positions);
    // What the file should give back: the project's save tree read as a file is read, without the file.
    std::size_t expectedSize = 0;
    std::size_t expectedHash = 0;
    if (c.Outcome == TOutcome::OpensWhole) {
        TFileIOUtils io(*project);
        const std::unique_ptr<TParameterSave1> tree = io.WriteProject();
        EXPECT_GT(TFileIOUtils::CountListItems(*tree), c.MinItems);
        TProject read;
        TFileIOUtils(read).ReadProject(*tree);
        const std::string expected = FileText(read);
        EXPECT_GT(expected.size(), c.MinText);
        expectedSize = expected.size();
        expectedHash = std::hash<std::string>{}(expected);
    }
    try {
        TFileIOUtils(*project).SaveToFile(file);
        EXPECT_EQ(c.Outcome, TOutcome::OpensWhole) << "saved, but expected to be refused";
    } catch (const EProjectTooLarge& e) {
        EXPECT_EQ(c.Outcome, TOutcome::SaveRefused) << e.what();
        EXPECT_NE(std::string(e.what()).find("Split the project"), std::string::npos) << e.what();
        EXPECT_EQ(*ReadFileBytes(file), earlierBytes);
        EXPECT_EQ(std::distance(fs::directory_iterator(fDir), fs::directory_iterator()), 1);
        return;
    }
    project.reset();
    TProject opened;
    ASSERT_NO_THROW(TFileIOUtils(opened).LoadFromFile(file));
    ASSERT_EQ(opened.FPositions->Count(), c.Positions);
    const std::string text = FileText(opened);
    EXPECT_EQ(text.size(), expectedSize);
    EXPECT_EQ(std::hash<std::string>{}(text), expectedHash)
        << "the project opened differs from the one saved";
}

// A save writes the positions and packs the text on the worker threads, an open reads the
// positions on them: on one thread (all in order on the calling thread), two and eight threads, a
// project of calculated positions of every kind gives the same text, the same file bytes, and
// opens to the same project from the file of any of them.
TEST_F(ProjectRoundTrip, CalculatedPositionsOnAnyNumberOfThreads) {
    const std::unique_ptr<TProject> project =
        testing::CalculatedProject(apptest::CalcLibraryDir(), testing::OfficeMix(), 28, 2);
    TFileIOUtils io(*project);
    const std::unique_ptr<TParameterSave1> tree = io.WriteProject();
    const std::string text = TFileIOUtils::SaveTreeToText(*tree, 1);
    // Several pieces of the packed stream.
    EXPECT_GT(text.size(), 3 * cZlibPieceBytes);
    const TBytes file = TFileIOUtils::SaveTreeToBytes(*tree, TFileIOUtils::cMaxProjectTextSize,
                                                      TFileIOUtils::cMaxListItems, 1);
    std::string opened;
    for (const std::size_t threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        EXPECT_TRUE(TFileIOUtils::SaveTreeToText(*tree, threads) == text);
        EXPECT_TRUE(TFileIOUtils::SaveTreeToBytes(*tree, TFileIOUtils::cMaxProjectTextSize,
                                                  TFileIOUtils::cMaxListItems, threads) == file);
        TFileIOUtils::TReadWay way;
        const std::unique_ptr<TParameterSave1> read = TFileIOUtils::SaveTreeFromBytes(
            file, TFileIOUtils::cMaxProjectTextSize, TFileIOUtils::cMaxJsonValues,
            TFileIOUtils::cMaxListItems, threads, &way);
        // On several threads the pieces were inflated and the positions read there.
        EXPECT_EQ(way.InflatedOnThreads, threads > 1);
        EXPECT_EQ(way.PositionsOnThreads, threads > 1) << way.PositionsGaveWay;
        TProject loaded;
        TFileIOUtils(loaded).ReadProject(*read);
        ASSERT_EQ(loaded.FPositions->Count(), 28u);
        const std::string again = FileText(loaded);
        if (opened.empty()) opened = again;
        EXPECT_TRUE(again == opened) << "the project opened on " << threads << " threads differs";
    }
}

INSTANTIATE_TEST_SUITE_P(LargeProjects, ProjectRoundTrip, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& aInfo) {
                             std::string name;
                             for (const char ch : std::string(aInfo.param.Name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

}  // namespace
}  // namespace pzw
