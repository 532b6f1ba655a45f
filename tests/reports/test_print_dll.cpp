/*
 * Runs the TPrintDLL wrapper against a missing file, a junk file and stub libraries, checking its
 * error codes and what reaches the library. The caller fills a container and then sends it with
 * the matching call, which uses it up; sending again without refilling gives a negative code. The
 * recorder stub logs the calls it receives and returns that log as its report, which Transcript
 * reads back as text.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "reports/print_dll.h"

namespace pzw {
namespace {

// The stubs share the real library's file name and differ only in their folder, such as
// print_recorder.
std::string StubLibrary(const char* aKind) {
    const char* dir = std::getenv("PZW_TEST_PRINT_STUB_DIR");
    return std::string(dir ? dir : ".") + "/print_" + aKind + "/" + TPrintDLL::kLibraryFile;
}

std::string Transcript(TPrintDLL& aPrint) {
    // The buffer starts with stale bytes: if GetReport appended to them, the transcript would not
    // begin with its first logged call.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    EXPECT_EQ(aPrint.GetReport(bytes), 0);
    return std::string(bytes.begin(), bytes.end());
}

TEST(PrintDLL, MissingOrBrokenLibraries) {
    {
        const TPrintDLL print("/nonexistent/folder/libPZWPrint.so");
        EXPECT_EQ(print.ErrorCode(), ecFileNotFound);
        EXPECT_FALSE(print.IsReady());
        EXPECT_FALSE(print.ErrorDetail().empty());
    }
    {
        // The process id keeps test runs at the same time from sharing the file.
        const std::filesystem::path junk =
            std::filesystem::temp_directory_path() / ("pzw_print_junk_" + std::to_string(::getpid()) + ".so");
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load.
        std::ofstream(junk) << "no library";
        const TPrintDLL print(junk.string());
        EXPECT_EQ(print.ErrorCode(), ecBadDLL);
        EXPECT_FALSE(print.IsReady());
        EXPECT_NE(print.ErrorDetail().find(junk.filename().string()), std::string::npos)
            << print.ErrorDetail();
        std::filesystem::remove(junk);
    }
    {
        // Six entry points bound, GetModuleList missing.
        TPrintDLL print(StubLibrary("incomplete"));
        EXPECT_EQ(print.ErrorCode(), ecBadDLL);
        EXPECT_FALSE(print.IsReady());
        EXPECT_NE(print.ErrorDetail().find("GetModuleList"), std::string::npos);
        // Nothing unbound is called.
        print.PipeData().AddModule("PZW");
        // The container was filled first because an empty one also answers -6; here the code can
        // only come from the library not being ready.
        EXPECT_EQ(print.CreatePipelines(), -6);
        std::vector<std::uint8_t> report;
        EXPECT_EQ(print.GetReport(report), -6);
    }
}

TEST(PrintDLL, SendsEachContainerOnceInCallOrder) {
    TPrintDLL print(StubLibrary("recorder"));
    ASSERT_TRUE(print.IsReady()) << print.ErrorDetail();
    EXPECT_EQ(print.ErrorCode(), ecNone);
    EXPECT_EQ(print.AssignStaticValues(), -5);  // no container yet: nothing is called
    EXPECT_EQ(print.CreatePipelines(), -6);
    EXPECT_EQ(print.SetOptions(), -6);

    print.StaticData().AddModule("Master");
    print.StaticData().AddText("Header_Firma", "Firm");
    EXPECT_EQ(print.AssignStaticValues(), 0);
    EXPECT_EQ(print.AssignStaticValues(), -5);  // consumed
    int height = 0, width = 0;
    EXPECT_EQ(print.GetPictureDimensions("PZW", "Schnitt_I1", height, width), 0);
    EXPECT_EQ(height, 300);
    EXPECT_EQ(width, 661);
    print.PipeData().AddSubReport("Common", "SubReport_PageBreak");
    EXPECT_EQ(print.CreatePipelines(), 0);
    print.PipeData().AddModule("Common");  // a fresh container: only the new module
    print.PipeData().AddSubReport("SubReport_M1");
    EXPECT_EQ(print.CreatePipelines(), 0);
    print.Options().SetPositionNames("P1");
    EXPECT_EQ(print.SetOptions(), 0);
    print.Options().SetWatermark("W");
    EXPECT_EQ(print.SetOptions(), 0);

    const std::string transcript = Transcript(print);
    // A search backwards from position 0 matches only at the start. The stream's size is left
    // open, but its position must be 0.
    EXPECT_EQ(transcript.substr(0, transcript.find('\n')).rfind("AssignStaticValues at 0 of ", 0), 0u);
    const std::string rest = transcript.substr(transcript.find('\n') + 1);
    EXPECT_EQ(rest.substr(0, rest.find("CreatePipelines")),
              "module Master #-2\n"
              "  component Header_Firma = \"Firm\"\n"
              "GetPictureDimensions PZW Schnitt_I1\n");
    // Both modules carry #-2: had the container been reused, the second would have been numbered
    // -3.
    EXPECT_NE(transcript.find("module Common #-2\n  subreport SubReport_PageBreak #-2\n"), std::string::npos);
    EXPECT_NE(transcript.find("module Common #-2\n  subreport SubReport_M1 #-2\n"), std::string::npos);
    // The option streams come positioned at their end; the second holds only the watermark.
    const std::size_t first = transcript.find("SetOptions at ");
    const std::size_t second = transcript.find("SetOptions at ", first + 1);
    ASSERT_NE(second, std::string::npos);
    // The size is the word after the last space, so a line ending in "of 120" must read "at 120 of
    // 120".
    const std::string firstHead = transcript.substr(first, transcript.find('\n', first) - first);
    const std::string size = firstHead.substr(firstHead.rfind(' ') + 1);
    EXPECT_EQ(firstHead, "SetOptions at " + size + " of " + size);
    // Takes the text between the two head lines: with the line break at 40 and the second head at
    // 90, 49 characters from 41.
    EXPECT_EQ(transcript.substr(transcript.find('\n', first) + 1, second - transcript.find('\n', first) - 1),
              "module OptionsData #1\n  option 14 = \"P1\"\n");
    // Option 15 follows the module line directly, which shows that option 14 was not sent again.
    EXPECT_NE(transcript.find("module OptionsData #1\n  option 15 = \"W\"\nGetReport\n", second),
              std::string::npos);

    std::vector<std::string> modules;
    EXPECT_EQ(print.GetModuleList(modules), 0);
    EXPECT_EQ(modules, std::vector<std::string>{"Recorder"});
}

}  // namespace
}  // namespace pzw
