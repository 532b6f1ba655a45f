// A drawing saved as a picture of 5000 x 5000 pixels in each format, read back by Pillow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "cad/document.h"
#include "command_output.h"
#include "graphics/drawing_picture_export.h"
#include "parameter/model/position.h"
#include "units/unit_system.h"
#include "view_drawing.h"

namespace pzw::testing {
namespace {

namespace fs = std::filesystem;

// 2>&1 puts the script's error text among the returned lines, so a failed run shows up in the
// caller's comparisons. command -p looks python3 up in the system's default path, not in the
// caller's PATH.
std::vector<std::string> ReadPicture(const fs::path& aFile) {
    const std::string command =
        "command -p python3 '" PZW_READ_PICTURE_SCRIPT "' '" + aFile.string() + "' 2>&1";
    return testing::OutputLines(testing::RunShell(command));
}

class PictureExport : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        fDocument.Initialize();
        fDocument.New(true);
        auto p = std::make_unique<TPZWPosition>(bvEC2);
        p->Initialize();
        // The position is gone when SetUp returns, so the tests save a drawing that has to stand
        // without it.
        BuildViewPlan(*p, fDocument, gdStuetze, false);
        // mkdtemp overwrites the six X in place, which is why the pattern is a writable string.
        std::string pattern = (fs::temp_directory_path() / "pzw-picture-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        fDir = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(fDir, ignored);
    }

    TCAD_Document fDocument;
    fs::path fDir;
};

TEST_F(PictureExport, EachFormatIsWrittenAtFullSizeWithTheDrawing) {
    struct Case {
        TSaveGraphicFormatType Format;
        const char* File;
        const char* Name;
    };
    const Case cases[] = {{TSaveGraphicFormatType::Bitmap, "plan.bmp", "BMP"},
                          {TSaveGraphicFormatType::JPEG, "plan.jpg", "JPEG"},
                          {TSaveGraphicFormatType::PNG, "plan.png", "PNG"}};
    for (const Case& c : cases) {
        const fs::path file = fDir / c.File;
        // An empty string means success; any other result is a message and ends the test before
        // the file is read.
        ASSERT_EQ(SaveGrafik(fDocument, c.Format, file.string(), false), "") << c.File;
        const auto lines = ReadPicture(file);
        ASSERT_GE(lines.size(), 3u) << c.File;
        EXPECT_EQ(lines[0], std::string("format ") + c.Name);
        EXPECT_EQ(lines[1], "size 5000 5000");
        EXPECT_EQ(lines[2], "drawn yes") << c.File;
        // TearDown deletes the folder, so the PNG is copied out here when the variable names a
        // place to keep it.
        if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR");
            keep && c.Format == TSaveGraphicFormatType::PNG) {
            fs::create_directories(keep);
            fs::copy_file(file, fs::path(keep) / "saved_plan.png", fs::copy_options::overwrite_existing);
        }
        if (c.Format == TSaveGraphicFormatType::JPEG) {
            // The size check above covers three lines only; at() throws if the fourth is missing.
            EXPECT_EQ(lines.at(3), "luminance0 3");
        }
    }
    // Exactly the three pictures may remain, so a leftover temporary file fails the test. Sorting
    // is needed because directory_iterator gives no fixed order.
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(fDir)) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"plan.bmp", "plan.jpg", "plan.png"}));
}

TEST_F(PictureExport, UnwritablePlaceSaysWhyAndWritesNothing) {
    // The folder in between is never created, so the file cannot be opened for writing.
    const fs::path file = fDir / "missing" / "plan.png";
    EXPECT_NE(SaveGrafik(fDocument, TSaveGraphicFormatType::PNG, file.string(), false), "");
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace pzw::testing
