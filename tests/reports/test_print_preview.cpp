#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include "app/res_text.h"
#include "command_output.h"
#include "design/design_registration.h"
#include "no_file_override.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "platform/language_texts.h"
#include "reports/archive_render.h"
#include "reports/print_preview.h"
#include "reports/pzw_print_api.h"
#include "reports/report_archive.h"
#include "reports/report_fixture.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

// The file bytes of a 7 x 5 picture in aFormat.
std::vector<std::uint8_t> PictureBytes(const char* aFormat) {
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, aFormat);
    return {bytes.begin(), bytes.end()};
}

// The layout takes a picture's size from its file's header: PNG and bitmap files, one whose
// pixels are cut off after the header (the size stands, the painter draws nothing), and bytes
// that are no picture.
TEST(ArchiveMetrics, PictureSizeFromTheFilesHeader) {
    // A PNG file cut in its first data chunk: the header chunks before it hold the size.
    std::vector<std::uint8_t> cut = PictureBytes("PNG");
    const std::string idat = "IDAT";
    const auto data = std::search(cut.begin(), cut.end(), idat.begin(), idat.end());
    ASSERT_NE(data, cut.end());
    cut.erase(data + 6, cut.end());
    struct TCase {
        const char* What;
        std::vector<std::uint8_t> Bytes;
        bool Known;
    };
    const TCase cases[] = {
        {"PNG", PictureBytes("PNG"), true},
        {"bitmap", PictureBytes("BMP"), true},
        {"PNG cut after its header", cut, true},
        {"no picture", {'n', 'o', ' ', 'p', 'i', 'c', 't', 'u', 'r', 'e'}, false},
        {"nothing", {}, false},
    };
    TQtLayoutMetrics metrics;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        double width = 0;
        double height = 0;
        ASSERT_EQ(metrics.PictureSize(c.Bytes, width, height), c.Known);
        if (c.Known) {
            EXPECT_EQ(width, 7);
            EXPECT_EQ(height, 5);
        }
    }
}

std::string Env(const char* aName, const std::string& aDefault = {}) {
    const char* value = std::getenv(aName);
    return value ? value : aDefault;
}

class TReportsEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        RegisterDesignClasses();
        InitLanguageResources(9, Env("PZW_TEST_SHARE_DIR") + "/lang", nullptr);  // English
    }
    void TearDown() override { FreeLanguageResources(); }
};
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new TReportsEnvironment);

fs::path OutputDir() {
    fs::path dir = fs::path(Env("PZW_TEST_OUTPUT_DIR", fs::temp_directory_path().string())) / "report_output";
    fs::create_directories(dir);
    return dir;
}

std::string PrintLibrary() {
    return Env("PZW_TEST_PRINT_DIR") + "/" + TPrintDLL::kLibraryFile;
}

// The fixture report as our print library lays it out.
std::vector<std::uint8_t> FixtureArchive(int aBodies = 1) {
    TPrintDLL print(PrintLibrary());
    EXPECT_TRUE(print.IsReady()) << print.ErrorDetail();
    testing::SendFixtureReport(print, aBodies);
    std::vector<std::uint8_t> archive;
    EXPECT_EQ(print.GetReport(archive), 0);
    return archive;
}

// Output of a command (run through the shell); empty when it failed.
std::string RunCommand(const std::string& aCommand) {
    const testing::TCommandRun run = testing::RunShell(aCommand);
    return run.Ok() ? run.Output : std::string();
}

void WriteFile(const fs::path& aFile, const void* aData, std::size_t aSize) {
    std::ofstream(aFile, std::ios::binary)
        .write(static_cast<const char*>(aData), static_cast<std::streamsize>(aSize));
}

std::string ReadFile(const fs::path& aFile) {
    std::ifstream in(aFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Answers of the dialogs, in order; what was asked is kept.
class TRecordingPrompts final : public IPreviewPrompts {
  public:
    std::deque<std::optional<std::string>> Names;
    std::deque<bool> Answers;
    std::vector<std::string> Asked;
    std::vector<std::string> Folders;
    std::vector<std::string> Proposed;
    std::vector<std::string> Opened;
    std::vector<std::string> Errors;
    std::vector<std::string> Informed;
    // Whether the desktop has a program that opens the saved file.
    bool Viewer = true;

    std::optional<std::string> SaveFileName(QWidget*, const std::string& aExtension,
                                            const std::string& aFilter, const std::string& aFolder,
                                            const std::string& aFileName) override {
        Asked.push_back(aExtension + " " + aFilter);
        Folders.push_back(aFolder);
        Proposed.push_back(aFileName);
        auto name = Names.front();
        Names.pop_front();
        return name;
    }
    bool Confirm(QWidget*, const QString& aText) override {
        Asked.push_back(aText.toStdString());
        const bool answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    void Error(QWidget*, const QString& aText) override { Errors.push_back(aText.toStdString()); }
    void Inform(QWidget*, const QString& aText) override { Informed.push_back(aText.toStdString()); }
    bool OpenDocument(const std::string& aFile) override {
        Opened.push_back(aFile);
        return Viewer;
    }
    void Print(QWidget*, const TReportArchive&) override {}
};

TEST(PrintLibrary, ExportsOnlyItsEntryPoints) {
    const std::string symbols =
        RunCommand("nm -D --defined-only '" + PrintLibrary() +
                   "' | awk '$2 ~ /^[TWVDBR]$/ && $3 !~ /^(_edata|_end|__bss_start)$/ {print $3}' | sort");
    EXPECT_EQ(symbols,
              "AssignStaticValues\nCreateConstFile\nCreatePipelines\nDiscardReport\nGetModuleList\n"
              "GetPictureDimensions\nGetReport\nGetReportStepwise\nSetOptions\n");
}

TEST(PrintLibrary, MissingLibraryHasAMessage) {
    const TPrintDLL missing("/nonexistent/libPZWPrint.so");
    EXPECT_EQ(missing.ErrorCode(), ecFileNotFound);
    const std::string message = PrintLibraryProblem(missing);
    EXPECT_NE(message.find("/nonexistent/libPZWPrint.so"), std::string::npos) << message;
    EXPECT_NE(message.find("not found"), std::string::npos) << message;
    const TPrintDLL ready(PrintLibrary());
    EXPECT_TRUE(PrintLibraryProblem(ready).empty());
}

// The finished archive is handed over while the caller goes on taking its steps: the caller's
// write waits (at most 10 s) until its step has been asked once more after the layout, which a
// hand-over on the caller's own thread never lets happen. A stop answered while the archive is
// handed over comes back as cancelled.
TEST(PrintLibrary, TheCallerTakesItsStepsWhileTheArchiveIsHandedOver) {
    void* library = dlopen(PrintLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto stepwise = reinterpret_cast<PzwPrintGetReportStepwiseFn>(dlsym(library, "GetReportStepwise"));
    ASSERT_NE(stepwise, nullptr);
    struct TCaller {
        std::atomic<int> StepsAsked{0};
        std::atomic<int> StepsWhileWriting{0};
        std::atomic<bool> Writing{false};
        bool StopWhileWriting = false;
        std::size_t Bytes = 0;
    };
    const PzwPrintWriteFn write = [](void* aContext, const void*, std::size_t aSize) -> std::int32_t {
        auto& caller = *static_cast<TCaller*>(aContext);
        caller.Writing = true;
        for (int i = 0; i < 1000 && caller.StepsWhileWriting == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        caller.Bytes += aSize;
        return 0;
    };
    const PzwPrintStepFn step = [](void* aContext, std::int32_t, std::int32_t) -> std::int32_t {
        auto& caller = *static_cast<TCaller*>(aContext);
        ++caller.StepsAsked;
        if (!caller.Writing) return 0;
        ++caller.StepsWhileWriting;
        return caller.StopWhileWriting ? 1 : 0;
    };
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        TPrintDLL print(PrintLibrary());
        ASSERT_TRUE(print.IsReady()) << print.ErrorDetail();
        testing::SendFixtureReport(print, 2);
        TCaller caller;
        caller.StopWhileWriting = stop;
        const std::int32_t answer = stepwise(write, &caller, step, &caller);
        EXPECT_GT(caller.StepsWhileWriting.load(), 0);
        EXPECT_GT(caller.Bytes, 0u);
        EXPECT_EQ(answer, stop ? PZW_PRINT_CANCELLED : PZW_PRINT_OK);
    }
    dlclose(library);
}

// Crafted report data handed to the print library's entry points as a caller would: a table
// sub-report with one cell at a record index far beyond any other, once at 100,000,000 and once
// at INT_MAX. The report shows that cell in one row; no empty record between is walked and no
// index overflows.
TEST(PrintLibrary, ACellAtAHugeRecordIndexIsOneRow) {
    void* library = dlopen(PrintLibrary().c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto createPipelines = reinterpret_cast<PzwPrintStreamFn>(dlsym(library, "CreatePipelines"));
    const auto getReport = reinterpret_cast<PzwPrintGetReportFn>(dlsym(library, "GetReport"));
    ASSERT_TRUE(createPipelines && getReport);
    for (const char* name : {"table_cell_at_record_100000000.bin", "table_cell_at_record_int_max.bin"}) {
        // The file is framed for the entry points: one byte naming the entry point (1 is
        // CreatePipelines, the only one these hold), the stream's length in two bytes
        // (little-endian), the stream.
        std::ifstream in(fs::path(PZW_CRAFTED_DIR) / name, std::ios::binary);
        const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in), {}};
        ASSERT_FALSE(file.empty()) << name;
        for (std::size_t at = 0; at < file.size();) {
            ASSERT_LE(at + 3, file.size()) << name;
            ASSERT_EQ(file[at], 1) << name << ": no other entry point is framed";
            const std::size_t size = file[at + 1] | (std::size_t{file[at + 2]} << 8);
            ASSERT_LE(at + 3 + size, file.size()) << name;
            const PzwPrintStream stream{file.data() + at + 3, size, 0};
            ASSERT_EQ(createPipelines(&stream), PZW_PRINT_OK) << name;
            at += 3 + size;
        }
        std::vector<std::uint8_t> archiveBytes;
        const PzwPrintWriteFn write = [](void* aContext, const void* aData, size_t aSize) -> int32_t {
            auto* out = static_cast<std::vector<std::uint8_t>*>(aContext);
            const auto* data = static_cast<const std::uint8_t*>(aData);
            out->insert(out->end(), data, data + aSize);
            return 0;
        };
        ASSERT_EQ(getReport(write, &archiveBytes), PZW_PRINT_OK) << name;
        const TReportArchive archive = ReadReportArchive(archiveBytes);
        ASSERT_EQ(archive.Pages.size(), 1u) << name;
        std::vector<std::string> texts;
        for (const TArchiveItem& item : archive.Pages[0].Items)
            if (item.Kind == TArchiveItemKind::Text) texts.push_back(item.Text);
        // The cell and the page number of the footer.
        EXPECT_EQ(texts, (std::vector<std::string>{"x", "1 / 1"})) << name;
    }
    dlclose(library);
}

// The RTF groups that begin with aControl ("\\header", "\\footer"), each as a document of its
// own, so that unrtf (which leaves headers and footers out) reads them too.
std::vector<std::string> RtfGroups(const std::string& aRtf, const std::string& aControl) {
    std::vector<std::string> groups;
    for (std::size_t at = aRtf.find("{" + aControl); at != std::string::npos;
         at = aRtf.find("{" + aControl, at + 1)) {
        int depth = 0;
        std::size_t end = at;
        for (; end < aRtf.size(); ++end) {
            if (aRtf[end] == '\\') {
                ++end;
                continue;
            }
            if (aRtf[end] == '{') ++depth;
            if (aRtf[end] == '}' && --depth == 0) break;
        }
        const std::string inner = aRtf.substr(at + 1 + aControl.size(), end - at - 1 - aControl.size());
        groups.push_back("{\\rtf1\\ansi\\uc1" + inner + "}");
    }
    return groups;
}

// The plain text unrtf reads from an RTF file of the folder.
std::string UnrtfText(const fs::path& aDir, const std::string& aFile) {
    return RunCommand("cd '" + aDir.string() + "' && unrtf --nopict --html '" + aFile +
                      "' 2>/dev/null | command -p python3 -c "
                      "'import html, re, sys; print(html.unescape(re.sub(\"<[^>]*>\", \"\", "
                      "sys.stdin.read())).replace(\"\\xa0\", \" \"))'");
}

TEST(PrintLibrary, FixtureReportRendersToPdfAndRtfThatReadersOpen) {
    const TReportArchive archive = ReadReportArchive(FixtureArchive());
    ASSERT_EQ(archive.Pages.size(), 2u);
    const fs::path dir = OutputDir();
    const std::vector<std::uint8_t> pdf = RenderArchivePdf(archive);
    WriteFile(dir / "fixture.pdf", pdf.data(), pdf.size());
    const std::string rtf = RenderArchiveRtf(archive);
    WriteFile(dir / "fixture.rtf", rtf.data(), rtf.size());

    const std::string info = RunCommand("pdfinfo '" + (dir / "fixture.pdf").string() + "'");
    ASSERT_FALSE(info.empty()) << "pdfinfo failed";
    EXPECT_EQ(
        RunCommand("pdfinfo '" + (dir / "fixture.pdf").string() + "' | awk '$1 == \"Pages:\" {print $2}'"),
        "2\n")
        << info;
    // Every font embedded (the "emb" column).
    const std::string fonts = RunCommand("pdffonts '" + (dir / "fixture.pdf").string() + "'");
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    EXPECT_EQ(RunCommand("pdffonts '" + (dir / "fixture.pdf").string() +
                         "' | tail -n +3 | awk '{print $(NF-4)}' | sort -u"),
              "yes\n")
        << fonts;
    const std::string text = RunCommand("pdftotext -layout '" + (dir / "fixture.pdf").string() + "' -");
    // unrtf writes Unicode characters as HTML entities; Python's html module reads them back. The
    // letterhead and the footer are the header and footer of the document, read on their own.
    std::string rtfText = UnrtfText(dir, "fixture.rtf");
    for (const char* control : {"\\header", "\\footer"}) {
        const std::vector<std::string> groups = RtfGroups(rtf, control);
        EXPECT_FALSE(groups.empty()) << control;
        for (const std::string& group : groups) {
            WriteFile(dir / "fixture_frame.rtf", group.data(), group.size());
            rtfText += UnrtfText(dir, "fixture_frame.rtf");
        }
    }
    ASSERT_FALSE(text.empty());
    ASSERT_FALSE(rtfText.empty());
    for (const std::string& expected : testing::FixtureTexts()) {
        EXPECT_NE(text.find(expected), std::string::npos) << "PDF lacks " << expected;
        EXPECT_NE(rtfText.find(expected), std::string::npos) << "RTF lacks " << expected;
    }
    EXPECT_NE(text.find("Page 1 of 2"), std::string::npos);
    EXPECT_NE(text.find("Page 2 of 2"), std::string::npos);
    // Pictures of the pages to look at.
    RunCommand("pdftoppm -r 60 -png '" + (dir / "fixture.pdf").string() + "' '" + (dir / "fixture").string() +
               "'");
    EXPECT_TRUE(fs::exists(dir / "fixture-1.png"));
}

// The RTF flows as a word processor lays it out: no line in a frame of its own, the picture
// embedded where the report shows it (after the text above it, before the next heading), as a PNG
// of its own pixels that Pillow reads; each body of a series a section with its own letterhead.
TEST(PrintLibrary, RtfFlowsWithItsPicturesEmbedded) {
    const fs::path dir = OutputDir() / "rtf_flow";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string rtf = RenderArchiveRtf(ReadReportArchive(FixtureArchive(2)));
    WriteFile(dir / "series.rtf", rtf.data(), rtf.size());
    for (const char* frame : {"\\posx", "\\posy", "\\absw", "\\phpg", "\\pvpg"})
        EXPECT_EQ(rtf.find(frame), std::string::npos) << frame;
    EXPECT_EQ(RtfGroups(rtf, "\\header").size(), 2u);
    EXPECT_EQ(RtfGroups(rtf, "\\footer").size(), 2u);
    // unrtf writes each picture to a file and names it where it stands in the text.
    const std::string html = RunCommand("cd '" + dir.string() + "' && unrtf --html series.rtf 2>/dev/null");
    const std::size_t before = html.find("The column is an inner column.");
    const std::size_t picture = html.find("<img src=\"pict001.png\">");
    const std::size_t after = html.find("2. Openings");
    ASSERT_NE(before, std::string::npos) << html;
    ASSERT_NE(picture, std::string::npos) << html;
    ASSERT_NE(after, std::string::npos) << html;
    EXPECT_LT(before, picture);
    EXPECT_LT(picture, after);
    EXPECT_EQ(
        RunCommand("cd '" + dir.string() +
                   "' && command -p python3 -c 'from PIL import Image; i = Image.open(\"pict001.png\"); "
                   "print(i.format, i.size[0], i.size[1])'"),
        "PNG 600 500\n");
}

TEST(PrintLibrary, SeriesReportStartsEachPositionOnItsOwnPage) {
    const TReportArchive archive = ReadReportArchive(FixtureArchive(2));
    ASSERT_EQ(archive.Pages.size(), 4u);
    const auto third = ArchivePageLines(archive.Pages[2]);
    EXPECT_NE(std::find(third.begin(), third.end(), "Position 2"), third.end());
    EXPECT_NE(std::find(third.begin(), third.end(), "Page 3 of 4"), third.end());
}

// The PDF of a series of four pages hands control back after each page it painted (where the
// preview lets its windows repaint), the same PDF with or without.
TEST(PrintLibrary, ThePdfHandsControlBackAfterEachPage) {
    const TReportArchive archive = ReadReportArchive(FixtureArchive(2));
    ASSERT_EQ(archive.Pages.size(), 4u);
    std::vector<std::size_t> painted;
    TArchivePictures pictures;
    const std::vector<std::uint8_t> pdf =
        RenderArchivePdf(archive, &pictures, [&] { painted.push_back(painted.size()); });
    EXPECT_EQ(painted, (std::vector<std::size_t>{0, 1, 2, 3}));
    const fs::path file = OutputDir() / "series_between_pages.pdf";
    WriteFile(file, pdf.data(), pdf.size());
    const std::string info = RunCommand("pdfinfo '" + file.string() + "'");
    EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +4\n"))) << info;
}

class TPreviewTest : public ::testing::Test {
  protected:
    TRecordingPrompts fPrompts;
    fs::path fDir = OutputDir() / "save";
    void SetUp() override {
        fs::remove_all(fDir);
        fs::create_directories(fDir);
    }
};

TEST_F(TPreviewTest, SavesTheBytesItShowsAndAsksBeforeOverwriting) {
    TfrmCommonPrintPreview preview(nullptr, &fPrompts);
    preview.Init();
    preview.LoadResStrings();
    preview.ShowAsPDF(FixtureArchive());
    EXPECT_EQ(preview.PageCount(), 2);
    EXPECT_EQ(preview.PageSuffixLabel()->text(), ResText(20000650) + " 2");

    preview.SetProjectFilePath((fDir / "Hall 3.pzwc").string());
    fPrompts.Names.push_back((fDir / "report.txt").string());  // a typed extension is replaced
    preview.ActButtonExecute(TfrmCommonPrintPreview::tagSavePDF);
    ASSERT_TRUE(fs::exists(fDir / "report.pdf"));
    EXPECT_FALSE(fs::exists(fDir / "report.txt"));
    const std::string saved = ReadFile(fDir / "report.pdf");
    EXPECT_EQ(saved, std::string(preview.PdfStream().begin(), preview.PdfStream().end()));
    EXPECT_EQ(fPrompts.Proposed.back(), "Hall 3");
    EXPECT_EQ(fPrompts.Folders.back(), fDir.string());
    EXPECT_EQ(fPrompts.Opened, std::vector<std::string>{(fDir / "report.pdf").string()});
    EXPECT_TRUE(fPrompts.Informed.empty());

    // No program on the desktop opens the saved file: the user is told where it went.
    fPrompts.Viewer = false;
    fPrompts.Names.push_back((fDir / "unviewed.pdf").string());
    preview.ActButtonExecute(TfrmCommonPrintPreview::tagSavePDF);
    ASSERT_TRUE(fs::exists(fDir / "unviewed.pdf"));
    EXPECT_EQ(fPrompts.Informed,
              std::vector<std::string>{"The report was saved as " + (fDir / "unviewed.pdf").string() +
                                       ". No program to show it is set up on this computer; open the file "
                                       "from its folder."});
    fPrompts.Viewer = true;
    fPrompts.Opened.pop_back();

    // The file exists: text 20001233 with the name; No keeps it.
    WriteFile(fDir / "report.pdf", "old", 3);
    fPrompts.Names.push_back((fDir / "report.pdf").string());
    fPrompts.Answers.push_back(false);
    preview.ActButtonExecute(TfrmCommonPrintPreview::tagSavePDF);
    EXPECT_EQ(fPrompts.Asked.back(), ResTextFormat(20001233, "report.pdf").toStdString());
    EXPECT_EQ(ReadFile(fDir / "report.pdf"), "old");

    // RTF: no initial folder; an unsaved project proposes text 400000.
    preview.SetProjectFilePath("");
    fPrompts.Names.push_back((fDir / "report").string());
    preview.ActButtonExecute(TfrmCommonPrintPreview::tagSaveRTF);
    EXPECT_EQ(fPrompts.Proposed.back(), ResText(400'000).toStdString());
    EXPECT_EQ(fPrompts.Folders.back(), "");
    EXPECT_EQ(fPrompts.Asked.back(), "rtf RTF (*.rtf)");
    EXPECT_EQ(ReadFile(fDir / "report.rtf").rfind("{\\rtf1", 0), 0u);

    // Cancelled: nothing written.
    fPrompts.Names.push_back(std::nullopt);
    preview.ActButtonExecute(TfrmCommonPrintPreview::tagSavePDF);
    EXPECT_EQ(fPrompts.Opened.size(), 2u);
}

// Saved as PDF or RTF into a folder the user may not write: the message names the file and the
// reason, nothing is left in the folder and nothing is opened.
TEST_F(TPreviewTest, ASaveIntoAFolderThatCannotBeWrittenSaysWhy) {
    TfrmCommonPrintPreview preview(nullptr, &fPrompts);
    preview.Init();
    preview.LoadResStrings();
    preview.ShowAsPDF(FixtureArchive());
    const fs::path locked = fDir / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    for (const char* kind : {"pdf", "rtf"}) {
        auto* button =
            preview.findChild<QToolButton*>(std::string(kind) == "pdf" ? "btnSavePDF" : "btnSaveRTF");
        ASSERT_NE(button, nullptr) << kind;
        fPrompts.Errors.clear();
        fPrompts.Names.push_back((locked / "report").string());
        {
            const testing::TNoFileOverride asAnyUser;
            QTest::mouseClick(button, Qt::LeftButton);
        }
        const std::string file = (locked / (std::string("report.") + kind)).string();
        EXPECT_EQ(fPrompts.Errors,
                  std::vector<std::string>{"The report could not be saved as \"" + file +
                                           "\".\nYou do not have the permission to use this "
                                           "file or its folder.\nChoose a folder that you may "
                                           "write to."})
            << kind;
        EXPECT_TRUE(fs::is_empty(locked)) << kind;
    }
    EXPECT_TRUE(fPrompts.Opened.empty());
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(TPreviewTest, PagesZoomAndKeys) {
    TfrmCommonPrintPreview preview(nullptr, &fPrompts);
    preview.Init();
    preview.LoadResStrings();
    preview.resize(900, 700);
    preview.ShowAsPDF(FixtureArchive());
    EXPECT_EQ(preview.CurrentPage(), 0);
    EXPECT_TRUE(preview.HandleViewerKey(Qt::Key_PageDown, true));
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_FALSE(preview.HandleViewerKey(Qt::Key_Home, false));  // the mouse outside the viewer
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_TRUE(preview.HandleViewerKey(Qt::Key_Home, true));
    EXPECT_EQ(preview.CurrentPage(), 0);
    preview.SetZoom(400);
    EXPECT_EQ(preview.Zoom(), kMaxZoom);
    EXPECT_EQ(preview.ZoomLabel()->text(), "250%");
    preview.SetZoom(75);
    // A picture of the preview to look at.
    preview.grab().save(QString::fromStdString((OutputDir() / "preview.png").string()));
}

TEST(ReportChoice, TypesButtonsAndVisibility) {
    EXPECT_EQ(ReportTypeOfChoice(TReportChoice::Ausschreibungstext, lsDE_CH), rtAuschreibungNPK);
    EXPECT_EQ(ReportTypeOfChoice(TReportChoice::Ausschreibungstext, lsIT_CH), rtAuschreibungNPK);
    EXPECT_EQ(ReportTypeOfChoice(TReportChoice::Ausschreibungstext, lsDE_DE), rtAuschreibung);
    EXPECT_EQ(ChoiceOfReportType(rtAuschreibungNPK), TReportChoice::Ausschreibungstext);
    EXPECT_EQ(ChoiceOfReportType(rtAuschreibung), TReportChoice::Ausschreibungstext);
    EXPECT_EQ(ChoiceOfReportType(rtLang), TReportChoice::Langausdruck);
    EXPECT_EQ(ChoiceOfReportType(static_cast<TReportType>(200)), TReportChoice::Langausdruck);
    EXPECT_EQ(WithReportExtension("/a/b.c/report.txt", "pdf"), "/a/b.c/report.pdf");
    EXPECT_EQ(WithReportExtension("/a/report", "rtf"), "/a/report.rtf");
    EXPECT_EQ(DefaultReportFileName("/x/Hall.v2.pzwc", "unsaved"), "Hall.v2");

    // One US position: short, series short, data compilation and arrangement scheme only.
    TProject project;
    project.New(bvACI318_11_US);
    SwitchUnitSystem(false);
    const auto states = ReportChoiceStates(project);
    auto state = [&](TReportChoice c) { return states[static_cast<std::size_t>(c)]; };
    EXPECT_TRUE(state(TReportChoice::Kurzausdruck).Visible);
    EXPECT_FALSE(state(TReportChoice::Langausdruck).Visible);
    EXPECT_TRUE(state(TReportChoice::Serienkurzausdruck).Visible);
    EXPECT_FALSE(state(TReportChoice::Serienkurzausdruck).Enabled);
    for (const TReportChoice hidden :
         {TReportChoice::Serienlangausdruck, TReportChoice::Ausschreibungstext, TReportChoice::Stueckliste,
          TReportChoice::Bestellliste, TReportChoice::UebersichtStahlpilze})
        EXPECT_FALSE(state(hidden).Visible) << static_cast<int>(hidden);
    EXPECT_TRUE(state(TReportChoice::Datenzusammenstellung).Visible);
    EXPECT_TRUE(state(TReportChoice::Anordnungsschema).Visible);
}

// A generator that hands out the fixture archive and remembers the type it was asked for.
class TFixtureGenerator final : public IReportGenerator {
  public:
    explicit TFixtureGenerator(std::vector<TReportType>& aTypes) : fTypes(aTypes) {}
    void BuildReport(QWidget*, TReportType aType) override {
        fTypes.push_back(aType);
        fStream = FixtureArchive();
    }
    const std::vector<std::uint8_t>& Stream() const override { return fStream; }

  private:
    std::vector<TReportType>& fTypes;
    std::vector<std::uint8_t> fStream;
};

TEST(PZWPrintPreview, ReportTypeButtonsBuildTheReport) {
    std::vector<TReportType> types;
    TRecordingPrompts prompts;
    TfrmPZWPrintPreview preview(
        nullptr, [&](TProject&, bool, QWidget*) { return std::make_unique<TFixtureGenerator>(types); },
        &prompts);
    TProject project;
    project.New(bvEC2);
    project.FReportType = rtAuschreibungNPK;
    preview.SetProject(&project);
    preview.SetLanguage(lsDE_DE);
    preview.Init();
    preview.LoadResStrings();
    preview.UpdateVisibilities();
    EXPECT_TRUE(preview.ChoiceButton(TReportChoice::Ausschreibungstext)->isChecked());
    preview.UpdateReport();
    EXPECT_EQ(types, std::vector<TReportType>{rtAuschreibungNPK});
    EXPECT_EQ(preview.PageCount(), 2);
    // A position without results prints no short report; the data compilation always.
    EXPECT_FALSE(preview.ChoiceButton(TReportChoice::Kurzausdruck)->isEnabled());
    preview.ChoiceButton(TReportChoice::Kurzausdruck)->click();
    EXPECT_EQ(types.size(), 1u);
    preview.ChoiceButton(TReportChoice::Datenzusammenstellung)->click();
    EXPECT_EQ(project.FReportType, rtDatenzusammenstellung);
    EXPECT_EQ(types.back(), rtDatenzusammenstellung);
    // The tender text button stores the type of the user-interface language.
    preview.ChoiceButton(TReportChoice::Ausschreibungstext)->click();
    EXPECT_EQ(project.FReportType, rtAuschreibung);
}

// Keys as a user presses them: a click into the viewer, then Page Down and Page Up turn the
// pages and the arrows scroll by 50 pixels; the keys go to the widget the click focused.
TEST_F(TPreviewTest, PageKeysTurnPagesAfterAClickIntoTheViewer) {
    TfrmCommonPrintPreview preview(nullptr, &fPrompts);
    preview.Init();
    preview.LoadResStrings();
    preview.resize(900, 700);
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    preview.ShowAsPDF(FixtureArchive());
    ASSERT_GE(preview.PageCount(), 2);
    preview.SetZoom(150);  // taller than the viewer: the arrows have room to scroll
    EXPECT_EQ(preview.CurrentPage(), 0);
    QWidget* viewport = preview.ViewerArea()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_PageDown);
    EXPECT_EQ(preview.CurrentPage(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(preview.CurrentPage(), 0);
    QScrollBar* v = preview.ViewerArea()->verticalScrollBar();
    const int top = v->value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(v->value(), top + 50);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(v->value(), top);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    EXPECT_EQ(preview.CurrentPage(), preview.PageCount() - 1);
    // The mouse leaves the viewer: the page keys are the focused widget's own again.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home);
    EXPECT_EQ(preview.CurrentPage(), preview.PageCount() - 1);
    preview.hide();
}

// The preview sees the keys before its controls: with the mouse over the page, Page Down turns
// the page while the page edit or the zoom slider has the focus (the edit would step its number,
// the slider zoom); with the mouse elsewhere the key is the control's own.
TEST_F(TPreviewTest, PageDownTurnsThePageWhicheverControlHasTheFocus) {
    TfrmCommonPrintPreview preview(nullptr, &fPrompts);
    preview.Init();
    preview.LoadResStrings();
    preview.resize(900, 700);
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    preview.ShowAsPDF(FixtureArchive());
    ASSERT_GE(preview.PageCount(), 2);
    auto* pageEdit = preview.findChild<QSpinBox*>("edtPage");
    auto* zoom = preview.findChild<QSlider*>("tbZoom");
    ASSERT_NE(pageEdit, nullptr);
    ASSERT_NE(zoom, nullptr);
    QWidget* viewport = preview.ViewerArea()->viewport();
    for (QWidget* control : {static_cast<QWidget*>(pageEdit), static_cast<QWidget*>(zoom)}) {
        SCOPED_TRACE(control->objectName().toStdString());
        preview.SetCurrentPage(0);
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() / 2));
        const int zoomBefore = preview.Zoom();
        QTest::mouseMove(viewport, viewport->rect().center());
        ASSERT_TRUE(preview.MouseInViewer());
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        ASSERT_TRUE(focused == control || control->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_PageDown);
        EXPECT_EQ(preview.CurrentPage(), 1);
        EXPECT_EQ(pageEdit->value(), 2);
        EXPECT_EQ(preview.Zoom(), zoomBefore);
    }
    // The mouse away from the page: the slider takes Page Down as its own step.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(viewport, &leave);
    const int zoomBefore = zoom->value();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(preview.CurrentPage(), 1);
    EXPECT_NE(zoom->value(), zoomBefore);
    if (const char* pictures = std::getenv("PZW_TEST_PICTURE_DIR"))
        preview.grab().save(QString::fromUtf8(pictures) + "/preview_keys.png");
    // The pointer off the page for the windows of the next tests.
    QTest::mouseMove(&preview, QPoint(2, 2));
    preview.hide();
}

// An arrow key on a report-type button moves the focus to the next button and builds nothing;
// Space then chooses it.
TEST(PZWPrintPreview, ArrowKeysOnTheReportTypesBuildNothing) {
    std::vector<TReportType> types;
    TRecordingPrompts prompts;
    TfrmPZWPrintPreview preview(
        nullptr, [&](TProject&, bool, QWidget*) { return std::make_unique<TFixtureGenerator>(types); },
        &prompts);
    TProject project;
    project.New(bvEC2);
    project.FReportType = rtAuschreibung;
    preview.SetProject(&project);
    preview.Init();
    preview.LoadResStrings();
    preview.UpdateVisibilities();
    preview.show();
    QApplication::setActiveWindow(&preview);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&preview));
    preview.UpdateReport();
    ASSERT_EQ(types.size(), 1u);
    QRadioButton* tender = preview.ChoiceButton(TReportChoice::Ausschreibungstext);
    QRadioButton* parts = preview.ChoiceButton(TReportChoice::Stueckliste);
    tender->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(tender, Qt::Key_Down);
    EXPECT_EQ(types.size(), 1u) << "an arrow key built a report";
    EXPECT_TRUE(parts->hasFocus());
    EXPECT_TRUE(tender->isChecked());
    EXPECT_EQ(project.FReportType, rtAuschreibung);
    QTest::keyClick(parts, Qt::Key_Up);
    EXPECT_TRUE(tender->hasFocus());
    EXPECT_EQ(types.size(), 1u);
    QTest::keyClick(tender, Qt::Key_Down);
    QTest::keyClick(parts, Qt::Key_Space);
    EXPECT_TRUE(parts->isChecked());
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types.back(), rtStueckliste);
    preview.hide();
}

TEST(PZWPrintPreview, EveryTextExistsInBothLanguages) {
    TRecordingPrompts prompts;
    TfrmPZWPrintPreview preview(nullptr, {}, &prompts);
    preview.Init();
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        LanguageResources()->SetLanguageselect(language);
        ClearAskedTextIds();
        preview.LoadResStrings();
        EXPECT_FALSE(AskedTextIds().empty());
        for (std::int32_t id : AskedTextIds()) EXPECT_FALSE(GetRes(id).empty()) << "text " << id;
        for (std::int32_t id : {20037560, 20037561, 20037562, 20001233, 400'000, 1159, 20000649})
            EXPECT_FALSE(GetRes(id).empty()) << "text " << id;
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

}  // namespace
}  // namespace pzw
