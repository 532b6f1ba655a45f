// The messages of failed reads and writes: the operating system's errors sorted into the kinds
// the user reads, and the three lines of a message (task with the file, reason, what to do) in
// both languages.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "no_file_override.h"
#include "platform/file_faults.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

TEST(FileFaults, OperatingSystemErrorsAreSortedIntoKinds) {
    // Each error number is tried twice below, as a bare error code and inside a filesystem_error,
    // and both ways must give the same kind. Several numbers may share a kind, such as EACCES and
    // EPERM; EINVAL stands for those without a kind of their own.
    const std::pair<int, TFileFault> cases[] = {
        {ENOENT, TFileFault::NotFound},     {ENOTDIR, TFileFault::FolderMissing},
        {EACCES, TFileFault::AccessDenied}, {EPERM, TFileFault::AccessDenied},
        {EROFS, TFileFault::ReadOnly},      {ENOSPC, TFileFault::DiskFull},
        {EDQUOT, TFileFault::DiskFull},     {EISDIR, TFileFault::IsFolder},
        {EIO, TFileFault::InputOutput},     {EFBIG, TFileFault::TooLarge},
        {ENOMEM, TFileFault::OutOfMemory},  {EINVAL, TFileFault::Unknown},
    };
    for (const auto& [code, fault] : cases) {
        // The generic category is the one whose values are the errno numbers, so the constants
        // above can be used as they are.
        EXPECT_EQ(FaultOfErrorCode(std::error_code(code, std::generic_category())), fault) << code;
        EXPECT_EQ(FaultOfException(fs::filesystem_error("cannot write", "/x",
                                                        std::error_code(code, std::generic_category()))),
                  fault)
            << code;
    }
    // A default error code has the value 0, meaning no error, and thus names no reason.
    EXPECT_EQ(FaultOfErrorCode(std::error_code()), TFileFault::Unknown);
    // bad_alloc carries no error code, so its type alone has to lead to the kind. The
    // runtime_error below has only a text, and that text gives no kind.
    EXPECT_EQ(FaultOfException(std::bad_alloc()), TFileFault::OutOfMemory);
    EXPECT_EQ(FaultOfException(std::runtime_error("incorrect data check")), TFileFault::Unknown);
}

// A writer that answers only "no" leaves the reason to the target's folder.
TEST(FileFaults, AFailedWriteIsExplainedByTheFileAndItsFolder) {
    // mkdtemp writes the new folder's name over the six X characters, so the pattern must be a
    // writable array and not a pointer to a literal.
    char pattern[] = "/tmp/pzw-faults-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    fs::create_directories(dir / "locked");
    fs::create_directories(dir / "open" / "folder");
    // Reading and entering stay allowed but writing does not: the folder can be looked into, yet
    // no file can be made in it.
    fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
    // None of these files is written; the kind must follow from what is found at the path. In the
    // last case the folder exists and is writable and the target is no folder, so nothing explains
    // a failure and the answer is Unknown.
    const std::pair<fs::path, TFileFault> cases[] = {
        {dir / "locked" / "a.dxf", TFileFault::AccessDenied},
        {dir / "missing" / "a.dxf", TFileFault::FolderMissing},
        {dir / "open" / "folder", TFileFault::IsFolder},
        {dir / "open" / "a.dxf", TFileFault::Unknown},
    };
    {
        // Root may write despite missing permission bits, which would spoil the locked case. The
        // block limits the object's life to these checks, so it is gone before the clean-up.
        const testing::TNoFileOverride asAnyUser;
        for (const auto& [file, fault] : cases) EXPECT_EQ(FaultOfFailedWrite(file), fault) << file;
    }
    // Entries of a folder can be deleted only with write permission on it, so the owner gets that
    // back before the tree is removed.
    fs::permissions(dir / "locked", fs::perms::owner_all);
    fs::remove_all(dir);
}

class FileFailureTextTest : public ::testing::Test {
  protected:
    // Also frees the texts when a test ends early. After a full run the loop has freed them
    // already, so FreeLanguageResources must accept a call with nothing loaded.
    void TearDown() override { FreeLanguageResources(); }
    // Loads the texts from the language folder that the build names in PZW_SOURCE_LANGUAGE_DIR.
    // Call it before asking for a message.
    static void Use(TLanguageSelect aLanguage) {
        InitLanguageResources(LanguageInfo(aLanguage).StoredCode, PZW_SOURCE_LANGUAGE_DIR, nullptr);
    }
};

TEST_F(FileFailureTextTest, TheMessageNamesTheFileTheReasonAndWhatToDo) {
    struct TCase {
        TLanguageSelect Language;
        TFileTask Task;
        TFileFault Fault;
        const char* Detail;
        const char* Text;
        // Stands last and has a default because only the message about too many openings needs a
        // second detail: there Detail is the position "Column B2" and SecondDetail the limit "10".
        const char* SecondDetail = "";
    };
    // Every message has three lines: the task with the file, the reason, and the advice. They vary
    // separately: a damaged project and one with too many openings differ in the reason but share
    // the advice. The path is only text here and need not exist, which is why even drawings and
    // reports bear the project's name.
    const TCase cases[] = {
        {lsEN_GB, TFileTask::OpenProject, TFileFault::Damaged, "",
         "The project \"/p/Hall.pzwc\" could not be opened.\nThe file is damaged.\nOpen a backup copy of the "
         "project, or ask its author for the file again."},
        {lsDE_DE, TFileTask::OpenProject, TFileFault::Damaged, "",
         "Das Projekt „/p/Hall.pzwc“ konnte nicht geöffnet werden.\nDie Datei ist beschädigt.\nÖffnen Sie "
         "eine "
         "Sicherungskopie des Projekts oder lassen Sie sich die Datei von ihrem Verfasser erneut geben."},
        {lsEN_GB, TFileTask::OpenProject, TFileFault::NewerVersion, "",
         "The project \"/p/Hall.pzwc\" could not be opened.\nThe file was written by a newer version of the "
         "program.\nOpen it with the newer version of the program."},
        {lsEN_GB, TFileTask::OpenProject, TFileFault::TooManyOpenings, "Column B2",
         "The project \"/p/Hall.pzwc\" could not be opened.\nThe position \"Column B2\" holds more openings "
         "than a position can have (at most 10).\nOpen a backup copy of the project, or ask its author for "
         "the "
         "file again.",
         "10"},
        // A write whose file is missing lacks its folder: the write makes the file.
        {lsEN_GB, TFileTask::SaveProject, TFileFault::NotFound, "",
         "The project could not be saved as \"/p/Hall.pzwc\".\nIts folder does not exist.\nChoose a folder "
         "that "
         "you may write to."},
        {lsDE_DE, TFileTask::SaveProject, TFileFault::AccessDenied, "",
         "Das Projekt konnte nicht als „/p/Hall.pzwc“ gespeichert werden.\nSie haben keine Berechtigung für "
         "diese Datei oder ihren Ordner.\nWählen Sie einen Ordner, in den Sie schreiben dürfen."},
        {lsEN_GB, TFileTask::ExportDrawing, TFileFault::DiskFull, "",
         "The drawing could not be exported to \"/p/Hall.pzwc\".\nThe disk is full.\nFree space on the disk, "
         "or "
         "choose another drive."},
        {lsEN_GB, TFileTask::ExportDrawing, TFileFault::FormatCannotHold, "",
         "The drawing could not be exported to \"/p/Hall.pzwc\".\nThe drawing holds something that this file "
         "format cannot hold.\nChoose another file format (DXF holds everything the drawing has)."},
        {lsDE_DE, TFileTask::SaveReport, TFileFault::Unknown, "",
         "Der Bericht konnte nicht als „/p/Hall.pzwc“ gespeichert werden.\nEin unerwarteter Fehler ist "
         "aufgetreten.\nVersuchen Sie es erneut oder wählen Sie einen anderen Ordner."},
        {lsEN_GB, TFileTask::ReadSteelHeadCatalogue, TFileFault::WrongKey, "",
         "The steel shear head catalogue \"/p/Hall.pzwc\" could not be read.\nThe file cannot be decrypted "
         "with "
         "the key of this installation.\nThe program runs without it, but no steel shear heads can be chosen "
         "or "
         "designed. Install the program again to restore the catalogue."},
    };
    for (const TCase& c : cases) {
        // The language changes from case to case, so the texts are loaded for each one and freed
        // again before the next.
        Use(c.Language);
        EXPECT_EQ(FileFailureText(c.Task, "/p/Hall.pzwc", c.Fault, c.Detail, c.SecondDetail), c.Text);
        FreeLanguageResources();
    }
}

// Blanks are filled from left to right, and a count that does not match is no error: a %s without
// an argument stays in the text, and an argument without a %s is dropped.
TEST(FormatText, EachBlankTakesTheNextArgument) {
    EXPECT_EQ(FormatText("%s of %s", {"1", "2"}), "1 of 2");
    EXPECT_EQ(FormatText("%s of %s", {"1"}), "1 of %s");
    EXPECT_EQ(FormatText("100%", {"1"}), "100%");
    // Only %s is a blank. %d stays as it is and uses up no argument, so "x" goes to the %s after
    // it.
    EXPECT_EQ(FormatText("%d %s", {"x"}), "%d x");
}

}  // namespace
}  // namespace pzw
