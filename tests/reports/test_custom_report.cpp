// The report base: the letterhead logo file, read only up to the size a logo can have.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "reports/custom_report.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

// Makes the protected size limit and logo reader of the base callable from the test.
class TLogoReport : public TCustomReport {
  public:
    using TCustomReport::kMaxLogoFileSize;
    using TCustomReport::LetterheadLogo;
    // The path need not exist, as the test builds no report and only asks for the logo.
    TLogoReport() : TCustomReport("/nonexistent") {}
};

TEST(CustomReport, TheLetterheadLogoIsTheFileUpToTheSizeOfALogoElseTheBuiltInOne) {
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("pzw-logo-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TLogoReport report;
    const TStorePicture builtIn{1, {0x42, 0x4D, 0x01}};
    report.SetLogo(builtIn);
    struct TCase {
        const char* Name;
        std::uintmax_t Size;  // of a file of that many bytes 'L'; 0: an empty file
        bool FileTaken;
    };
    const std::uintmax_t most = TLogoReport::kMaxLogoFileSize;
    // The limit itself still counts as allowed: a file of most bytes is taken, one byte more falls
    // back to the built-in logo, as does an empty file.
    for (const TCase& c : {TCase{"small.png", 5, true}, TCase{"empty.png", 0, false},
                           TCase{"largest.png", most, true}, TCase{"too-large.png", most + 1, false}}) {
        const fs::path file = dir / c.Name;
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LetterheadLogo reads it.
        std::ofstream(file, std::ios::binary) << std::string(static_cast<std::size_t>(c.Size), 'L');
        const std::optional<TStorePicture> logo = report.LetterheadLogo(file.string());
        ASSERT_TRUE(logo.has_value()) << c.Name;
        if (c.FileTaken) {
            // A run of "L" is no picture, so a match shows that the bytes are passed on as they
            // are.
            EXPECT_EQ(logo->Data.size(), c.Size) << c.Name;
            EXPECT_EQ(logo->Data.front(), 'L') << c.Name;
        } else {
            EXPECT_EQ(logo->Data, builtIn.Data) << c.Name;
        }
    }
    EXPECT_EQ(report.LetterheadLogo((dir / "missing.png").string())->Data, builtIn.Data);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace pzw
