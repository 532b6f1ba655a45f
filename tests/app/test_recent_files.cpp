// The recent-files list: insertion, trimming and pins, its file (read back by Python's zlib and
// json), and the rows the panel shows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <fstream>

#include "app/recent_files.h"
#include "app/recent_files_form.h"
#include "app_fixture.h"
#include "command_output.h"
#include "missing_tool.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// Exercises the recent-files list in memory, then through its file, then through the widget that
// shows it. The list tests add names, pin entries with SetSticky and compare the order that Names
// reads out of a TList, where index 0 is the top entry. The file tests save a list or write raw
// bytes below the temporary folder and load them into another list. The panel test clicks buttons
// found by their object names and runs pending deferred deletions before it counts widgets again.
std::vector<std::string> Names(const TRecentFiles::TList& aList) {
    std::vector<std::string> names;
    for (const auto& item : aList.FItems) names.push_back(item->FileName());
    return names;
}

// A failed command gets its exit code appended, so its output can't equal an expected text even if
// it printed everything before failing: output "x" with exit code 1 becomes "x\n[exit 1]".
std::string RunCommand(const std::string& aCommand) {
    const testing::TCommandRun run = testing::RunShell(aCommand);
    return run.Ok() ? run.Output : run.Output + "\n[exit " + std::to_string(run.ExitCode) + "]";
}

TEST(RecentFiles, ANameAddedAgainInOtherCaseMovesToTheTopKeepingItsSpelling) {
    TRecentFiles list(100);
    list.AddRecentFile("/p/A.pzwc");
    list.AddRecentFile("/p/B.pzwc");
    list.AddRecentFile("/P/a.PZWC");
    // After two additions the order is B, A. The third name matches A apart from case, so the
    // existing entry moves up instead of a third one appearing. The folder "/P/" is matched with
    // "/p/" in the same way.
    EXPECT_EQ(Names(list.Files()), (std::vector<std::string>{"/p/A.pzwc", "/p/B.pzwc"}));
    EXPECT_EQ(Names(list.Folders()), (std::vector<std::string>{"/p/"}));
}

TEST(RecentFiles, AFullListDropsTheLastUnpinnedEntry) {
    struct TCase {
        const char* Name;
        bool LastPinned;
        std::size_t Count;
        std::string Last;
    };
    for (const TCase& c :
         {TCase{"all unpinned", false, 100, "/f/1"}, TCase{"last pinned", true, 100, "/f/0"}}) {
        // The loop runs the same steps twice; only the pin on the oldest entry differs, and that
        // decides which entry has to make room.
        SCOPED_TRACE(c.Name);
        TRecentFiles list(100);
        for (int i = 0; i < 100; ++i) list.AddRecentFile("/f/" + std::to_string(i));
        // The list runs 99 .. 0; /f/0 is the last entry.
        list.Files().FItems.back()->SetSticky(c.LastPinned);
        // The 101st name pushes one entry out. Unpinned, /f/0 goes and /f/1 becomes the last.
        // Pinned, /f/0 stays in last place and its neighbour /f/1 goes instead. The count is 100
        // both times.
        list.AddRecentFile("/f/new");
        EXPECT_EQ(list.Files().Count(), c.Count);
        EXPECT_EQ(list.Files()[0]->FileName(), "/f/new");
        EXPECT_EQ(list.Files().FItems.back()->FileName(), c.Last);
    }
}

TEST(RecentFiles, APinnedListGrowsBeyondItsLimit) {
    TRecentFiles list(100);
    for (int i = 0; i < 100; ++i) list.AddRecentFile("/f/" + std::to_string(i));
    for (const auto& item : list.Files().FItems) item->SetSticky(true);
    list.AddRecentFile("/f/new");
    // With all 100 older entries pinned, the new one is the only unpinned entry, yet it isn't
    // trimmed itself: 100 + 1 = 101.
    EXPECT_EQ(list.Files().Count(), 101u);
    EXPECT_EQ(list.Files()[0]->FileName(), "/f/new");
}

TEST(RecentFiles, RowsShowPinnedThenSeparatorThenUnpinnedEachUpToTheDisplayLimit) {
    TRecentFiles list(100);
    for (int i = 0; i < 55; ++i) list.AddRecentFile("/f/" + std::to_string(i));
    // Pins the even indices 0 to 48, which makes 25 pinned and 30 unpinned entries, both more than
    // the 20 that may be shown. The loop relies on SetSticky leaving the order of the list as it
    // is.
    for (std::size_t i = 0; i < 25; ++i) list.Files()[i * 2]->SetSticky(true);
    const std::vector<TRecentRow> rows = RecentRows(list.Files(), 20);
    // 20 pinned rows, one separator and 20 unpinned rows.
    ASSERT_EQ(rows.size(), 41u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_TRUE(list.Files()[rows[i].Index]->Sticky());
    EXPECT_TRUE(rows[20].IsSeparator());
    for (std::size_t i = 21; i < 41; ++i) EXPECT_FALSE(list.Files()[rows[i].Index]->Sticky());
    // In list order on each side.
    EXPECT_EQ(rows[0].Index, 0u);
    // Index is the position in the whole list, not within the group, so the second pinned row
    // points to entry 2 and the first unpinned row to entry 1.
    EXPECT_EQ(rows[1].Index, 2u);
    EXPECT_EQ(rows[21].Index, 1u);

    TRecentFiles unpinned(100);
    unpinned.AddRecentFile("/a/x");
    unpinned.AddRecentFile("/a/y");
    const std::vector<TRecentRow> plain = RecentRows(unpinned.Files(), 20);
    // Without pinned entries there is nothing to separate, so two entries give exactly two rows.
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_FALSE(plain[0].IsSeparator() || plain[1].IsSeparator());
}

TEST(RecentFiles, CaptionsOfFilesAndFolders) {
    const TRecentCaption file = RecentFileCaption("/home/ing/Decke 3.pzwc");
    EXPECT_EQ(file.Line1, "Decke 3.pzwc");
    // A file shows its parent folder in the second line, while a folder shows its own path there,
    // without the trailing slash.
    EXPECT_EQ(file.Line2, "/home/ing");
    const TRecentCaption folder = RecentFolderCaption("/data/Proj/");
    EXPECT_EQ(folder.Line1, "Proj");
    EXPECT_EQ(folder.Line2, "/data/Proj");
    // Stripping the slash from the root would leave an empty caption, so the root keeps it.
    EXPECT_EQ(RecentFolderCaption("/").Line1, "/");
}

class RecentFilesFile : public TTempFolderTest {};

TEST_F(RecentFilesFile, PythonReadsTheMarkerTheStreamAndTheEntries) {
    // "command -p" searches the system's default path, so a python3 placed earlier in the user's
    // PATH isn't picked up. The import is part of the check because the script needs both modules.
    if (std::system("command -p python3 -c 'import zlib, json' >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("python3 is not available");
    TRecentFiles list(100);
    list.AddRecentFile("/home/ing/A.pzwc");
    list.AddRecentFile("/home/ing/B.pzwc");
    list.Files()[0]->SetSticky(true);
    // The folder doesn't exist yet, so SaveToFile has to create it. The blank in its name is why
    // the command below quotes its paths.
    const fs::path file = fDir / "new folder" / "PZW.recent.files";
    ASSERT_TRUE(list.SaveToFile(file));
    {
        // The enclosing block closes the stream, so the script is completely on disk before Python
        // starts.
        std::ofstream script(fDir / "check.py");
        script << "import json, sys, zlib\n"
                  "data = open(sys.argv[1], 'rb').read()\n"
                  "assert data[:4] == bytes([0xDC, 0x7F, 0x41, 0x02]), data[:4]\n"
                  "obj = json.loads(zlib.decompress(data[4:]).decode('utf-8'))\n"
                  "assert list(obj) == ['fFiles', 'fFolders'], list(obj)\n"
                  "for item in obj['fFiles']['@Items'] + obj['fFolders']['@Items']:\n"
                  "    assert list(item) == ['@Type', 'fFileName', 'fSticky'], list(item)\n"
                  "    print(item['@Type'], item['fFileName'], item['fSticky'])\n";
    }
    // B comes first because it was added last. Both files lie in one folder, which therefore
    // appears once. A failed assertion in the script also ends up in this comparison, through
    // 2>&1.
    EXPECT_EQ(
        RunCommand("command -p python3 '" + (fDir / "check.py").string() + "' '" + file.string() + "' 2>&1"),
        "xRecentFiles.TRecentFile /home/ing/B.pzwc True\n"
        "xRecentFiles.TRecentFile /home/ing/A.pzwc False\n"
        "xRecentFiles.TRecentFile /home/ing/ False\n");

    TRecentFiles back(100);
    // This entry has to disappear: loading replaces the list and doesn't merge into it.
    back.AddRecentFile("/stale");
    back.LoadFromFile(file);
    EXPECT_EQ(Names(back.Files()), (std::vector<std::string>{"/home/ing/B.pzwc", "/home/ing/A.pzwc"}));
    EXPECT_TRUE(back.Files()[0]->Sticky());
}

TEST_F(RecentFilesFile, DamagedOrForeignFilesGiveWhatCouldBeRead) {
    struct TCase {
        const char* Name;
        std::string Bytes;
        std::vector<std::string> Files;
    };
    const std::string entry =
        R"({"@Type":"xRecentFiles.TRecentFile","fFileName":"/a/x.pzwc","fSticky":true})";
    // The marker decides how the rest is read. Without it the bytes are taken as plain JSON; with
    // it they must unpack, and the readable JSON behind it isn't used as a fallback. An entry with
    // an unknown type and no fSticky still yields its name.
    const std::vector<TCase> cases{
        {"plain JSON without the marker", R"({"fFiles":{"@Items":[)" + entry + "]}}", {"/a/x.pzwc"}},
        {"marker before a stream that does not unpack",
         "\xDC\x7F\x41\x02"
         R"({"fFiles":{"@Items":[)" +
             entry + "]}}",
         {}},
        {"an entry of an unknown type",
         R"({"fFiles":{"@Items":[{"@Type":"Other.TThing","fFileName":"/b"}]}})",
         {"/b"}},
        {"not JSON", "garbage", {}},
        {"empty", "", {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const fs::path file = fDir / "list";
        // The temporary stream is closed at the end of this statement, before LoadFromFile opens
        // the same file.
        std::ofstream(file, std::ios::binary) << c.Bytes;
        TRecentFiles list(100);
        list.LoadFromFile(file);
        EXPECT_EQ(Names(list.Files()), c.Files);
    }
    TRecentFiles missing(100);
    missing.LoadFromFile(fDir / "missing");
    EXPECT_EQ(missing.Files().Count(), 0u);
}

TEST_F(RecentFilesFile, RemoveNonExistentDropsVanishedFilesAndFoldersPinnedOrNot) {
    const fs::path kept = fDir / "kept.pzwc";
    std::ofstream(kept) << "x";
    TRecentFiles list(100);
    list.AddRecentFile((fDir / "gone" / "gone.pzwc").string());
    list.AddRecentFile(kept.string());
    // The newest entry is on top, so the last one is the vanished file; its pin must not save it.
    list.Files().FItems.back()->SetSticky(true);
    list.RemoveNonExistent();
    EXPECT_EQ(Names(list.Files()), std::vector<std::string>{kept.string()});
    // The folder "gone" was never created and is dropped too, while the folder of the kept file
    // stays.
    EXPECT_EQ(Names(list.Folders()), std::vector<std::string>{fDir.string() + "/"});
}

// The panel: rows as shown, a pin moves its entry up, a vanished entry is reported and pruned.
class RecentFilesPanel : public TTempFolderTest {};

TEST_F(RecentFilesPanel, ShowsPinnedAboveASeparatorAndPinsByItsButton) {
    const fs::path listFile = fDir / "PZW.recent.files";
    TfrmRecentFiles panel;
    panel.MaxItems = 100;
    panel.MaxDisplayItems = 20;
    panel.RecentFilesFileName = listFile.string();
    panel.Init();
    for (const char* name : {"a.pzwc", "b.pzwc", "c.pzwc"}) {
        std::ofstream(fDir / name) << "x";
        panel.AddRecentFile((fDir / name).string());
    }
    // Nothing was saved explicitly: adding a file through the panel already writes the list.
    EXPECT_TRUE(fs::exists(listFile));
    EXPECT_EQ(panel.FilesPanel()->findChildren<QFrame*>("separator").size(), 0);
    // c, b, a: pin the last one.
    auto* pin = panel.FilesPanel()->findChild<QToolButton*>("pinfile2");
    ASSERT_NE(pin, nullptr);
    QTest::mouseClick(pin, Qt::LeftButton);
    // No event loop runs here, so widgets released with deleteLater would remain children of the
    // panel and could be found by the searches below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel.RecentFiles()->Files()[0]->FileName(), (fDir / "a.pzwc").string());
    EXPECT_TRUE(panel.RecentFiles()->Files()[0]->Sticky());
    EXPECT_EQ(panel.FilesPanel()->findChildren<QFrame*>("separator").size(), 1);

    std::vector<std::string> opened;
    panel.OnFileClick = [&](const std::string& aName) { opened.push_back(aName); };
    QTest::mouseClick(panel.FilesPanel()->findChild<QToolButton*>("file0"), Qt::LeftButton);
    EXPECT_EQ(opened, std::vector<std::string>{(fDir / "a.pzwc").string()});

    fs::remove(fDir / "b.pzwc");
    std::vector<QString> errors;
    // The number in a button's name counts entries and skips the separator: a is file0, c is file1
    // and b is file2.
    panel.OnError = [&](const QString& aText) { errors.push_back(aText); };
    // Rows: a (pinned), separator, c, b.
    QTest::mouseClick(panel.FilesPanel()->findChild<QToolButton*>("file2"), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].endsWith(QString::fromStdString((fDir / "b.pzwc").string())));
    // The failed click removed b from the list, leaving a and c.
    EXPECT_EQ(panel.RecentFiles()->Files().Count(), 2u);
}

}  // namespace
}  // namespace pzw::test
