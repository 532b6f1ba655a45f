// The main window driven as a user would: commands by tag and shortcut, the project commands
// on real files, the start tab's commands through the ribbon, the plausibility panel, the
// design code of a first start, closing and the language switch.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <fstream>
#include <iterator>
#include <new>
#include <thread>

#include "app/backstage.h"
#include "app/calc_library.h"
#include "app/navigation_bar.h"
#include "app/plausibility_window.h"
#include "app/progress_window.h"
#include "app/recent_files_form.h"
#include "app/res_text.h"
#include "app/ribbon.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "data/project_file_io.h"
#include "no_file_override.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "persist/storage_files.h"
#include "platform/folders.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;
using TAnswer = IUserPrompts::TAnswer;

// The ribbon button that runs the action of that name on the start tab.
QToolButton* RibbonButton(TPZWMainForm& aWindow, const QString& aAction) {
    for (TRibbonGroup* group : aWindow.Ribbon()->Groups(aWindow.StartTabIndex()))
        for (QToolButton* button : group->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->objectName() == aAction) return button;
    return nullptr;
}

// Writes a project of positions of the codes through the project file service.
void WriteProject(const fs::path& aFile, std::initializer_list<TBemessungsvorschriftPZW> aCodes) {
    TProject project;
    for (TBemessungsvorschriftPZW code : aCodes) project.FPositions->NewPosition(code)->FNumber = "P";
    project.FBauvorhaben = "Written by the test";
    project.SaveToFile(aFile);
    SwitchUnitSystem(false);
}

// Counts the times a widget is shown.
class TShowCounter : public QObject {
  public:
    explicit TShowCounter(QWidget* aWidget) { aWidget->installEventFilter(this); }
    int Shows = 0;

  protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::Show) ++Shows;
        return QObject::eventFilter(aObject, aEvent);
    }
};

class MainWindow : public TMainWindowTest {
  protected:
    // Lets the event loop run until the window's calculation is over (at most two minutes).
    static void WaitForCalculation(TPZWMainForm& aWindow) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (aWindow.CalculationRunning() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(aWindow.CalculationRunning());
    }
    // Records every change item the window's handler gets.
    void RecordChanges() {
        fData->OnChange() = [this](int aItem) {
            fChanges.push_back(aItem);
            fWindow->DoNotifyChange(aItem);
        };
    }
    std::vector<int> fChanges;
};

TEST_F(MainWindow, StartsWithTheStartTabTheDocksAndANewProject) {
    TPZWMainForm& window = MakeWindow();
    EXPECT_EQ(window.windowTitle(), ResText(400048) + " - " + ResText(400000));
    for (const char* dock : {"dockInput", "dockGraphic", "dockPlausibility"})
        EXPECT_NE(window.findChild<QDockWidget*>(dock), nullptr) << dock;
    EXPECT_EQ(window.NavigationBar()->Count(), TPZWMainForm::ngCount);
    EXPECT_EQ(window.Ribbon()->Groups(window.StartTabIndex()).size(), 6u);
    EXPECT_EQ(window.Ribbon()->Tabs()->tabText(window.StartTabIndex()), ResText(400122) + " 1");
    EXPECT_FALSE(fData->Changed());
    EXPECT_FALSE(window.BackstageOpen());
}

// The documents menu without documents says so in an entry that does nothing; once a document
// is installed the menu lists it instead.
TEST_F(MainWindow, AnEmptyDocumentsMenuSaysThatNoDocumentsAreInstalled) {
    TPZWMainForm& window = MakeWindow();
    QMenu* menu = window.FormStart()->DocumentsMenu();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text(), ResText(20038102));
    EXPECT_EQ(ResText(20038102).toStdString(), "No documents are installed.");
    EXPECT_FALSE(menu->actions().front()->isEnabled());
    fs::create_directories(fDir / "pdf");
    std::ofstream(fDir / "pdf" / "manual.pdf") << "%PDF-1.4\n";
    window.FormStart()->InitEditors();
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions().front()->text().toStdString(), "manual.pdf");
    EXPECT_TRUE(menu->actions().front()->isEnabled());
}

TEST_F(MainWindow, CommandsRunByTheirTagAndTagZeroDoesNothing) {
    TPZWMainForm& window = MakeWindow();
    struct TReportCase {
        int Tag;
        TReportType Report;
    };
    for (const TReportCase& c :
         {TReportCase{20, rtKurz}, TReportCase{21, rtLang}, TReportCase{22, rtSerienkurzausdruck},
          TReportCase{23, rtSerienlangausdruck}, TReportCase{24, rtAuschreibung},
          TReportCase{25, rtStueckliste}, TReportCase{26, rtBestellliste},
          TReportCase{27, rtDatenzusammenstellung}, TReportCase{28, rtAnordnungsschema},
          TReportCase{35, rtUebersichtStahlpilze}}) {
        SCOPED_TRACE(c.Tag);
        window.CloseBackstage();
        fData->Project().FReportType = rtLang;
        window.ActButtonExecute(c.Tag);
        EXPECT_EQ(fData->Project().FReportType, c.Report);
        EXPECT_TRUE(window.BackstageOpen());
        EXPECT_EQ(window.Backstage()->ActiveTab(), TPZWMainForm::btPrintPreview);
    }
    window.CloseBackstage();
    // Closing the backstage view brings the recent files back.
    EXPECT_EQ(window.Backstage()->ActiveTab(), TPZWMainForm::btRecentFiles);
    fData->Project().FBauvorhaben = "kept";
    for (const char* name : {"actPrintPreview", "actLanguage"}) {
        QAction* action = window.Commands().ByName(name);
        EXPECT_EQ(action->data().toInt(), 0);
        action->trigger();
    }
    window.ActButtonExecute(0);
    window.ActButtonExecute(99);
    EXPECT_EQ(fData->Project().FBauvorhaben, "kept");
    EXPECT_FALSE(window.BackstageOpen());
    EXPECT_TRUE(fPrompts->Questions.empty());
}

TEST_F(MainWindow, ShortcutsAreTheCommandsKeys) {
    TPZWMainForm& window = MakeWindow();
    const std::pair<const char*, QKeySequence> keys[] = {
        {"actNewProject", QKeySequence("Ctrl+N")},   {"actOpenProject", QKeySequence("Ctrl+O")},
        {"actSaveProject", QKeySequence("Ctrl+S")},  {"actSaveProjectAs", QKeySequence("Ctrl+Shift+S")},
        {"actPrintPreview", QKeySequence("Ctrl+P")}, {"actExit", QKeySequence("Ctrl+Q")},
        {"actShowUpdate", QKeySequence("Ctrl+U")},   {"actKurzausdruck", QKeySequence("F2")},
        {"actLangausdruck", QKeySequence("F3")},
    };
    for (const auto& [name, key] : keys) EXPECT_EQ(window.Commands().ByName(name)->shortcut(), key) << name;
    // A key press reaches its command: Ctrl+S on a project never saved asks for a name.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    fPrompts->SaveNames.push_back(std::nullopt);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(fPrompts->SavePresets.size(), 1u);
    EXPECT_TRUE(fPrompts->SaveNames.empty());
}

TEST_F(MainWindow, SaveAsWritesTheProjectExtensionAndListsTheFile) {
    TPZWMainForm& window = MakeWindow();
    fData->Project().FBauvorhaben = "Hall 3";
    fData->ProjectChanged(2101);
    EXPECT_TRUE(window.windowTitle().endsWith('*'));
    fPrompts->SaveNames.push_back((fDir / "hall.txt").string());
    window.Commands().ByTag(5)->trigger();
    const fs::path saved = fDir / "hall.pzwc";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_FALSE(fs::exists(fDir / "hall.txt"));
    EXPECT_EQ(fData->Project().FFileName, saved.string());
    EXPECT_FALSE(fData->Changed());
    EXPECT_EQ(window.windowTitle(), ResText(400048) + " - hall.pzwc");
    ASSERT_GT(window.FormRecentFiles()->RecentFiles()->Files().Count(), 0u);
    EXPECT_EQ(window.FormRecentFiles()->RecentFiles()->Files()[0]->FileName(), saved.string());
    EXPECT_TRUE(fs::exists(fDir / "data" / "PZW.recent.files"));

    // An existing file is overwritten only after Yes.
    const auto size = fs::file_size(saved);
    fData->Project().FBauvorhaben = "Hall 3, a much longer name than before";
    fData->ProjectChanged(2101);
    fPrompts->SaveNames.push_back((fDir / "hall").string());
    fPrompts->YesNoAnswers.push_back(false);
    window.SaveProjectAs();
    EXPECT_EQ(fs::file_size(saved), size);
    EXPECT_TRUE(fData->Changed());
    // Save writes to the project's file without a dialog.
    window.Commands().ByTag(4)->trigger();
    EXPECT_GT(fs::file_size(saved), size);
    EXPECT_FALSE(fData->Changed());
    EXPECT_TRUE(fPrompts->SaveNames.empty());
}

// A save beyond the bound of a project file (here a result whose shear profile holds as many
// values as a file may hold list items) is refused with a message that names the file and says
// what to do; the file on disk and the project's unsaved mark stay.
TEST_F(MainWindow, ASaveBeyondTheBoundIsRefusedWithAMessageAndTheFileStays) {
    TPZWMainForm& window = MakeWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    fPrompts->SaveNames.push_back((fDir / "hall").string());
    window.Commands().ByTag(5)->trigger();
    const fs::path saved = fDir / "hall.pzwc";
    const std::optional<TBytes> before = ReadFileBytes(saved);
    ASSERT_TRUE(before);
    // An edit (which drops the results), then the result as a run would bring it.
    fData->ProjectChanged(2101);
    QCoreApplication::processEvents();
    TPZWPosition& p = *fData->GetCurrentPosition();
    auto* result = dynamic_cast<TResultEC2*>(p.FResultList->NewResult(bvEC2, 400, 400, stEckig, 200));
    ASSERT_NE(result, nullptr);
    result->FElementDeckenResult->Fbetavalues->FItems.assign(TFileIOUtils::cMaxListItems, 1.25);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fPrompts->Errors.size(), 1u);
    const std::string message = fPrompts->Errors.front().toStdString();
    EXPECT_NE(message.find(saved.string()), std::string::npos) << message;
    EXPECT_NE(message.find("Split the project"), std::string::npos) << message;
    EXPECT_EQ(ReadFileBytes(saved), before);
    // No temporary file is left beside it.
    for (const fs::directory_entry& entry : fs::directory_iterator(fDir)) {
        if (entry.path().filename().string().find("hall") != std::string::npos) {
            EXPECT_EQ(entry.path(), saved);
        }
    }
    EXPECT_TRUE(fData->Changed());
    EXPECT_TRUE(window.windowTitle().endsWith('*'));
}

TEST_F(MainWindow, OpenReadsAProjectAndNewStartsAfreshAfterTheQuestion) {
    const fs::path file = fDir / "three.pzwc";
    WriteProject(file, {bvEC2, bvEC2, bvEC2});
    TPZWMainForm& window = MakeWindow();
    fPrompts->OpenNames.push_back(file.string());
    window.Commands().ByTag(3)->trigger();
    EXPECT_EQ(fData->Project().FBauvorhaben, "Written by the test");
    EXPECT_EQ(fData->Project().FPositions->Count(), 3u);
    EXPECT_EQ(window.windowTitle(), ResText(400048) + " - three.pzwc");
    EXPECT_FALSE(fData->Changed());
    // An index beyond the list makes the first position current.
    ASSERT_TRUE(window.OpenProjectFile(file.string(), 5));
    EXPECT_EQ(fData->GetCurrentPosition(), (*fData->Project().FPositions)[0]);
    ASSERT_TRUE(window.OpenProjectFile(file.string(), 2));
    EXPECT_EQ(fData->GetCurrentPosition(), (*fData->Project().FPositions)[2]);

    // New on a changed project asks; Cancel keeps it, No lets it go.
    fData->ProjectChanged(2101);
    fPrompts->YesNoCancelAnswers = {TAnswer::Cancel, TAnswer::No};
    window.Commands().ByTag(2)->trigger();
    EXPECT_EQ(fData->Project().FPositions->Count(), 3u);
    window.Commands().ByTag(2)->trigger();
    EXPECT_EQ(fData->Project().FPositions->Count(), 1u);
    EXPECT_EQ(fData->Project().FBauvorhaben, "");
    EXPECT_EQ(fPrompts->Questions.size(), 2u);
    EXPECT_EQ(fPrompts->Questions[0], ResTextFormat(400269, "three.pzwc"));
}

TEST_F(MainWindow, AFileThatCannotBeOpenedLeavesTheProjectAsItWas) {
    TPZWMainForm& window = MakeWindow();
    fData->Project().FBauvorhaben = "mine";
    const TPZWPosition* before = fData->GetCurrentPosition();
    std::ofstream(fDir / "broken.pzwc", std::ios::binary) << "\xDC\x7F\x41\x02 not a zlib stream";
    std::ofstream(fDir / "empty.pzwc", std::ios::binary);
    // A project file of a newer format version (the project file service refuses it).
    std::ofstream(fDir / "newer.pzwc", std::ios::binary)
        << R"({"FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW","FVersion":2})";
    struct TCase {
        const char* Name;
        bool Error;
    };
    for (const TCase& c : {TCase{"missing.pzwc", false}, TCase{"broken.pzwc", true},
                           TCase{"newer.pzwc", true}, TCase{"empty.pzwc", true}}) {
        SCOPED_TRACE(c.Name);
        fPrompts->Errors.clear();
        fPrompts->Informations.clear();
        EXPECT_FALSE(window.OpenProjectFile((fDir / c.Name).string(), 0));
        EXPECT_EQ(fData->Project().FBauvorhaben, "mine");
        EXPECT_EQ(fData->GetCurrentPosition(), before);
        EXPECT_EQ(fPrompts->Errors.size(), c.Error ? 1u : 0u);
        EXPECT_EQ(fPrompts->Informations.size(), c.Error ? 0u : 1u);
        if (std::string(c.Name) == "newer.pzwc" && !fPrompts->Errors.empty()) {
            EXPECT_TRUE(fPrompts->Errors[0].contains("newer version")) << fPrompts->Errors[0].toStdString();
        }
    }
    EXPECT_EQ(
        fPrompts->Errors.back().toStdString(),
        "The project \"" + (fDir / "empty.pzwc").string() +
            "\" could not be opened.\nThe file is empty.\nOpen a backup copy of the project, or ask its "
            "author for the file again.");
    EXPECT_EQ(window.FormRecentFiles()->RecentFiles()->Files().Count(), 0u);
}

// A German window: every failed open names the file, says why in German and what to do; no
// text of the readers underneath (zlib's "incorrect data check", the file system's English)
// reaches it.
TEST_F(MainWindow, AFailedOpenNamesTheFileAndTheReasonInTheUsersLanguage) {
    LanguageResources()->SetLanguageselect(lsDE_DE);
    TPZWMainForm& window = MakeWindow("de_DE");
    // A project file whose zlib stream fails its check sum (the last byte of the Adler-32 sum).
    const fs::path checked = fDir / "checked.pzwc";
    WriteProject(checked, {bvEC2});
    std::vector<char> bytes;
    {
        std::ifstream in(checked, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
    std::ofstream(fDir / "damaged.pzwc", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    std::ofstream(fDir / "newer.pzwc", std::ios::binary)
        << R"({"FSoftwareGUID":"{F2F6FB00-B470-4BBE-BE50-F772277E31D6}","FSoftware":"stPZW","FVersion":2})";
    {
        // More openings in one position than the openings page adds.
        TProject project;
        project.FPositions->NewPosition(bvEC2)->FNumber = "Stütze B1";
        TPZWPosition& position = *project.FPositions->NewPosition(bvEC2);
        position.FNumber = "Stütze B2";
        for (int i = 0; i <= TAussparungList::kMaxCount; ++i)
            position.FBeton->FAussparungen.NewRect(TPoint3D{0, 600.0 + 300 * i, 0}, 100, 100);
        project.SaveToFile(fDir / "openings.pzwc");
        SwitchUnitSystem(false);
    }
    fs::create_directories(fDir / "folder.pzwc");
    const std::string open =
        "\nÖffnen Sie eine Sicherungskopie des Projekts oder lassen Sie sich die Datei von "
        "ihrem Verfasser erneut geben.";
    struct TCase {
        const char* Name;
        std::string Reason;  // the second and third line
        bool Error;          // an error box (else a note)
    };
    const TCase cases[] = {
        {"missing.pzwc", "Die Datei existiert nicht.\nPrüfen Sie den Namen und den Ordner der Datei.", false},
        {"folder.pzwc", "Der Name ist der eines Ordners.\nPrüfen Sie den Namen und den Ordner der Datei.",
         false},
        {"damaged.pzwc", "Die Datei ist beschädigt." + open, true},
        {"newer.pzwc",
         "Die Datei wurde von einer neueren Version des Programms geschrieben.\nÖffnen Sie sie mit der "
         "neueren "
         "Version des Programms.",
         true},
        {"openings.pzwc",
         "Die Position „Stütze B2“ enthält mehr Aussparungen, als eine Position haben kann (höchstens 10)." +
             open,
         true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fPrompts->Errors.clear();
        fPrompts->Informations.clear();
        EXPECT_FALSE(window.OpenProjectFile((fDir / c.Name).string(), 0));
        const std::vector<QString>& shown = c.Error ? fPrompts->Errors : fPrompts->Informations;
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].toStdString(), "Das Projekt „" + (fDir / c.Name).string() +
                                              "“ konnte nicht geöffnet werden.\n" + c.Reason);
        for (const char* foreign : {"zlib", "incorrect", "check", "Decompression", "JSON", "persist"})
            EXPECT_FALSE(shown[0].contains(foreign, Qt::CaseInsensitive)) << foreign;
        EXPECT_EQ(fData->Project().FPositions->Count(), 1u);
    }
    // The file of at most ten openings a position opens.
    EXPECT_TRUE(window.OpenProjectFile(checked.string(), 0));
}

// A project file service whose write fails with an error that is no file system's.
class TFailingSaves final : public IProjectFileIO {
  public:
    explicit TFailingSaves(IProjectFileIO& aReal) : fReal(aReal) {}
    bool ConvertFromLegacyFile(TProject& aProject, const std::filesystem::path& aFile) override {
        return fReal.ConvertFromLegacyFile(aProject, aFile);
    }
    bool LoadFromFile(TProject& aProject, const std::filesystem::path& aFile) override {
        return fReal.LoadFromFile(aProject, aFile);
    }
    void SaveToFile(TProject&, const std::filesystem::path&) override { throw std::bad_alloc(); }

  private:
    IProjectFileIO& fReal;
};

// Save and Save as into a folder the user may not write, and a save that fails in memory: each
// says which file and why, in German, and the project stays open with its name and its unsaved
// changes; closing then still asks and stays open when the save fails again.
TEST_F(MainWindow, AFailedSaveSaysWhyAndKeepsTheProjectAndItsChanges) {
    LanguageResources()->SetLanguageselect(lsDE_DE);
    TPZWMainForm& window = MakeWindow("de_DE");
    const fs::path locked = fDir / "locked";
    fs::create_directories(locked);
    fData->Project().FBauvorhaben = "Halle 5";
    fData->ProjectChanged(2101);
    const std::string name = fData->Project().FFileName;
    {
        fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        const testing::TNoFileOverride asAnyUser;
        fPrompts->SaveNames.push_back((locked / "halle").string());
        window.Commands().ByTag(5)->trigger();
    }
    fs::permissions(locked, fs::perms::owner_all);
    ASSERT_EQ(fPrompts->Errors.size(), 1u);
    EXPECT_EQ(fPrompts->Errors[0].toStdString(),
              "Das Projekt konnte nicht als „" + (locked / "halle.pzwc").string() +
                  "“ gespeichert werden.\nSie haben keine Berechtigung für diese Datei oder ihren Ordner.\n"
                  "Wählen Sie einen Ordner, in den Sie schreiben dürfen.");
    EXPECT_TRUE(fs::is_empty(locked));
    EXPECT_TRUE(fData->Changed());
    EXPECT_EQ(fData->Project().FFileName, name);
    EXPECT_TRUE(window.windowTitle().endsWith('*'));

    // Saved once where it may be written, then every write fails in memory.
    fPrompts->SaveNames.push_back((fDir / "halle").string());
    window.Commands().ByTag(5)->trigger();
    ASSERT_FALSE(fData->Changed());
    const std::string saved = (fDir / "halle.pzwc").string();
    IProjectFileIO* real = TProject::FileIO();
    ASSERT_NE(real, nullptr);
    TFailingSaves failing(*real);
    TProject::SetFileIO(&failing);
    fData->Project().FBauvorhaben = "Halle 6";
    fData->ProjectChanged(2101);
    fPrompts->Errors.clear();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(fPrompts->Errors.size(), 1u);
    EXPECT_EQ(
        fPrompts->Errors[0].toStdString(),
        "Das Projekt konnte nicht als „" + saved +
            "“ gespeichert werden.\nDer Arbeitsspeicher reicht nicht aus.\nVersuchen Sie es erneut oder "
            "wählen Sie einen anderen Ordner.");
    EXPECT_TRUE(fData->Changed());
    EXPECT_EQ(fData->Project().FFileName, saved);
    // Closing asks; Yes saves, which fails again: the window stays open with the changes.
    fPrompts->YesNoCancelAnswers.push_back(TAnswer::Yes);
    EXPECT_FALSE(window.close());
    TProject::SetFileIO(real);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(fData->Changed());
    EXPECT_EQ(fPrompts->Errors.size(), 2u);
    EXPECT_EQ(fData->Project().FBauvorhaben, "Halle 6");
    fData->SetChanged(false);
}

TEST_F(MainWindow, AnSIA2003ProjectIsUpgradedWithOneNoteAndMarkedChanged) {
    const fs::path file = fDir / "old.pzwc";
    WriteProject(file, {bvSIA, bvGutachten});
    TPZWMainForm& window = MakeWindow();
    ASSERT_TRUE(window.OpenProjectFile(file.string(), 0));
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_EQ(fPrompts->Informations[0], ResText(20000616));
    EXPECT_EQ((*fData->Project().FPositions)[0]->Bemessungsvorschrift(), bvSIA262_2013);
    EXPECT_EQ((*fData->Project().FPositions)[1]->Bemessungsvorschrift(), bvSIA262_2013Gutachten);
    EXPECT_TRUE(fData->Changed());
    EXPECT_TRUE(window.windowTitle().endsWith('*'));
    // Closing asks to save it.
    fPrompts->YesNoCancelAnswers.push_back(TAnswer::Cancel);
    EXPECT_FALSE(window.close());
    EXPECT_EQ(fPrompts->Questions.back(), ResTextFormat(400269, "old.pzwc"));
}

TEST_F(MainWindow, EdgeButtonsOfTheStartTabChangeThePosition) {
    TPZWMainForm& window = MakeWindow();
    RecordChanges();
    window.show();
    TPZWPosition& position = *fData->GetCurrentPosition();
    QToolButton* bottom = RibbonButton(window, "actEdgeYNegative");
    QToolButton* top = RibbonButton(window, "actEdgeY");
    ASSERT_NE(bottom, nullptr);
    ASSERT_NE(top, nullptr);
    QTest::mouseClick(bottom, Qt::LeftButton);
    EXPECT_TRUE(position.FStuetze->IsRandUntenOnly());
    EXPECT_TRUE(bottom->isChecked());
    const double topSpan = position.FLoad->FLOben.GetValueIn(lu_mm);
    QTest::mouseClick(top, Qt::LeftButton);
    EXPECT_TRUE(position.FStuetze->IsRandObenOnly());
    EXPECT_DOUBLE_EQ(position.FLoad->FLUnten.GetValueIn(lu_mm), topSpan);
    EXPECT_TRUE(top->isChecked());
    EXPECT_FALSE(bottom->isChecked());
    EXPECT_EQ(fChanges, (std::vector<int>{15, 1125, 15, 1125}));
    QTest::mouseClick(RibbonButton(window, "actEdgeAll"), Qt::LeftButton);
    EXPECT_TRUE(position.FStuetze->IsInnen());
    EXPECT_FALSE(top->isChecked());
}

TEST_F(MainWindow, CalcAsksBeforeReplacingUsableResults) {
    TPZWMainForm& window = MakeWindow();
    RecordChanges();
    QAction* calc = window.FormStart()->Commands().ByTag(6);
    calc->trigger();
    EXPECT_EQ(fChanges, std::vector<int>{6});
    // This window has no calculation library: the run ends with its message.
    WaitForCalculation(window);
    EXPECT_EQ(fPrompts->Errors.size(), 1u);
    TPZWPosition& position = *fData->GetCurrentPosition();
    position.FResultList->NewResult(position.Bemessungsvorschrift(), 300, 300, stEckig, 200)->FResultKind =
        rkPZWErforderlich;
    fChanges.clear();
    fPrompts->YesNoAnswers = {false, true};
    calc->trigger();
    EXPECT_TRUE(fChanges.empty());
    calc->trigger();
    EXPECT_EQ(fChanges, std::vector<int>{6});
    EXPECT_EQ(fPrompts->Questions.back(), ResText(20000430));
}

TEST_F(MainWindow, TheCalcButtonRunsTheCalculationBehindTheProgressWindow) {
    const char* folder = std::getenv("PZW_TEST_CALC_DIR");
    ASSERT_NE(folder, nullptr);
    TCalcLibraries libraries;
    ASSERT_TRUE(libraries.Load(folder)) << libraries.LoadError(TCalcFamily::EU);
    TPZWMainForm& window = MakeWindow("en_GB", &libraries);
    window.show();
    TPZWPosition& position = *fData->GetCurrentPosition();
    ASSERT_EQ(position.FResultList->Count(), 0u);
    const TShowCounter progressShown(window.FormProgress());
    const auto clicked = std::chrono::steady_clock::now();
    QTest::mouseClick(RibbonButton(window, "actCalculate"), Qt::LeftButton);
    ASSERT_TRUE(window.CalculationRunning());
    // The progress window is due, shown only when the run is still going after the delay.
    EXPECT_TRUE(window.FormProgress()->ShowDue());
    EXPECT_EQ(window.FormProgress()->LabelCaption(), ResText(400043));
    EXPECT_FALSE(window.FormStart()->Commands().ByTag(6)->isEnabled());
    EXPECT_FALSE(window.Commands().ByName("actOpenProject")->isEnabled());
    // Closing waits for the run.
    EXPECT_FALSE(window.close());
    WaitForCalculation(window);
    const auto took = std::chrono::steady_clock::now() - clicked;
    // A slab's run takes a few milliseconds: its progress window is not seen.
    if (took < TPZWMainForm::kProgressDelay) {
        EXPECT_EQ(progressShown.Shows, 0);
    }
    EXPECT_FALSE(window.FormProgress()->ShowDue());
    EXPECT_TRUE(fPrompts->Errors.empty()) << fPrompts->Errors.front().toStdString();
    EXPECT_TRUE(fPrompts->InputMessageLists.empty());
    EXPECT_FALSE(window.FormProgress()->isVisible());
    EXPECT_GT(position.FResultList->Count(), 0u);
    EXPECT_NE(position.FResultList->CurrentResult(), nullptr);
    EXPECT_TRUE(window.FormStart()->Commands().ByTag(6)->isEnabled());
    EXPECT_TRUE(window.Commands().ByName("actOpenProject")->isEnabled());
}

// The calculation's progress window over the window: a run that closes it within the delay never
// shows it; one that goes on longer shows it until it is closed; opened again
// while shown or due it stays as it is.
TEST_F(MainWindow, TheProgressWindowIsShownOnlyForARunLongerThanItsDelay) {
    using namespace std::chrono_literals;
    struct TCase {
        const char* What;
        std::chrono::milliseconds Run;  // from the run's start to its end
        bool OpenedAgain;               // a follow-up run opens the window once more halfway
        int Shows;
    };
    const TCase cases[] = {
        {"a run that ends at once", 0ms, false, 0},
        {"a run of a third of the delay, with a follow-up", TPZWMainForm::kProgressDelay / 3, true, 0},
        {"a run beyond the delay", TPZWMainForm::kProgressDelay + 150ms, false, 1},
        {"a run beyond the delay, with a follow-up", TPZWMainForm::kProgressDelay + 150ms, true, 1},
    };
    TPZWMainForm& window = MakeWindow();
    window.show();
    TfrmCommonProgress& progress = *window.FormProgress();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TShowCounter counter(&progress);
        const auto started = std::chrono::steady_clock::now();
        std::chrono::steady_clock::duration shownAfter{};
        window.OpenProgress();
        EXPECT_FALSE(progress.isVisible());
        const auto runUntil = [&](std::chrono::steady_clock::time_point aEnd) {
            while (std::chrono::steady_clock::now() < aEnd) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                if (progress.isVisible() && shownAfter == std::chrono::steady_clock::duration{})
                    shownAfter = std::chrono::steady_clock::now() - started;
            }
        };
        if (c.OpenedAgain) {
            runUntil(started + c.Run / 2);
            window.OpenProgress();
        }
        runUntil(started + c.Run);
        EXPECT_EQ(progress.isVisible(), c.Shows > 0);
        window.CloseProgress();
        EXPECT_FALSE(progress.isVisible());
        // Nothing shows it later.
        runUntil(std::chrono::steady_clock::now() + TPZWMainForm::kProgressDelay + 100ms);
        EXPECT_EQ(counter.Shows, c.Shows);
        if (c.Shows > 0) {
            EXPECT_GE(shownAfter, TPZWMainForm::kProgressDelay);
        }
    }
}

TEST_F(MainWindow, AnInputErrorShowsTheMessagesInsteadOfCalculating) {
    TPZWMainForm& window = MakeWindow();
    TPZWPosition& position = *fData->GetCurrentPosition();
    position.FPlausibilityList->AddPlausibility(checkmessage::kBiegebewehrungMinX, ptError, pmtInput,
                                                "an input error");
    // The Calc command itself, not the change handler (which rebuilds the messages first).
    EXPECT_FALSE(window.Calculation().Calc());
    ASSERT_EQ(fPrompts->InputMessageLists.size(), 1u);
    EXPECT_EQ(fPrompts->InputMessageLists[0], position.FPlausibilityList.get());
    EXPECT_FALSE(window.CalculationRunning());
}

TEST_F(MainWindow, TheDesignCodeMenuChangesTheCodeAfterTheQuestion) {
    LanguageResources()->SetLanguageselect(lsEN_GB);
    TPZWMainForm& window = MakeWindow();
    // The question is about the results the change deletes: the position has one.
    fData->GetCurrentPosition()->FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
    RecordChanges();
    ASSERT_EQ(fData->GetCurrentPosition()->Bemessungsvorschrift(), bvEC2);
    QMenu* menu = window.FormStart()->DesignCodeMenu();
    QAction* aci =
        menu->findChild<QAction*>(QStringLiteral("designCode%1").arg(static_cast<int>(bvACI318_11_US)));
    ASSERT_NE(aci, nullptr);
    fPrompts->YesNoAnswers = {false, true};
    aci->trigger();
    ProcessEvents();
    EXPECT_EQ(fData->GetCurrentPosition()->Bemessungsvorschrift(), bvEC2);
    EXPECT_TRUE(fChanges.empty());
    aci = menu->findChild<QAction*>(QStringLiteral("designCode%1").arg(static_cast<int>(bvACI318_11_US)));
    aci->trigger();
    ProcessEvents();
    EXPECT_EQ(fData->GetCurrentPosition()->Bemessungsvorschrift(), bvACI318_11_US);
    EXPECT_EQ(fChanges, (std::vector<int>{107, 9}));
    EXPECT_TRUE(fData->Changed());
    // The menu marks the current code.
    for (QAction* entry : window.FormStart()->DesignCodeMenu()->actions())
        EXPECT_EQ(entry->isChecked(), entry == menu->findChild<QAction*>(QStringLiteral("designCode6")));
}

TEST_F(MainWindow, ThePlausibilityPanelListsErrorsBeforeNotes) {
    TPZWMainForm& window = MakeWindow();
    TPlausibilityList& list = *fData->GetCurrentPosition()->FPlausibilityList;
    window.FormPlausibility()->UpdatePlausibilities();
    EXPECT_EQ(window.FormPlausibility()->Grid()->rowCount(), 0);
    list.AddPlausibility(checkmessage::kOpeningInSteelHead, ptNote, pmtResult, "a note");
    list.AddPlausibility(checkmessage::kBiegebewehrungMinX, ptError, pmtInput, "an error");
    window.FormPlausibility()->UpdatePlausibilities();
    QTableWidget* grid = window.FormPlausibility()->Grid();
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), "an error");
    EXPECT_EQ(grid->item(0, 0)->data(Qt::UserRole).toInt(), static_cast<int>(ptError));
    EXPECT_EQ(grid->item(1, 1)->text(), "a note");
    EXPECT_TRUE(grid->isColumnHidden(2));
    TfrmAusgabePlausibility modal(&list, &window);
    ASSERT_EQ(modal.Grid()->rowCount(), 2);
    EXPECT_EQ(modal.Grid()->item(0, 1)->text(), "an error");
    EXPECT_EQ(modal.Message()->text(), ResText(400262));
}

TEST_F(MainWindow, AFirstStartTakesTheDesignCodeOfTheLocale) {
    struct TCase {
        const char* Locale;
        std::optional<int> Stored;
        TBemessungsvorschriftPZW Code;
    };
    for (const TCase& c :
         {TCase{"fr_CH", std::nullopt, bvSIA262_2013Gutachten}, TCase{"fr_CH", 12, bvSIA262_2013Gutachten},
          TCase{"en_US", std::nullopt, bvACI318_11_US}, TCase{"de_DE", std::nullopt, bvEC2},
          TCase{"fr_CH", 1, bvEC2}}) {
        SCOPED_TRACE(std::string(c.Locale) + " " + (c.Stored ? std::to_string(*c.Stored) : "none"));
        fUser->DeleteKey("Software");
        if (c.Stored) TRegistryHelper::SetInteger(*fUser, kProgramKey, "Bemessung", *c.Stored);
        MakeWindow(c.Locale);
        EXPECT_EQ(fData->GetCurrentPosition()->Bemessungsvorschrift(), c.Code);
        fWindow.reset();
        SwitchUnitSystem(false);
    }
}

TEST_F(MainWindow, ClosingClosesTheBackstageFirstAndKeepsTheLayout) {
    TPZWMainForm& window = MakeWindow();
    window.show();
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
    window.ShowBackstage();
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.BackstageOpen());
    EXPECT_FALSE(TRegistryHelper::ValueExists(*fUser, kProgramKey, "WindowLayout"));
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(TRegistryHelper::ValueExists(*fUser, kProgramKey, "WindowLayout"));
    EXPECT_TRUE(TRegistryHelper::GetBooleanOrDefault(*fUser, kProgramKey, "XPProjektverwaltung", false));
    EXPECT_EQ(TRegistryHelper::GetIntegerOrDefault(*fUser, kProgramKey, "Bemessung", -1),
              static_cast<int>(bvEC2));
    // The next start finds the groups as they were.
    MakeWindow();
    EXPECT_TRUE(fWindow->NavigationBar()->Expanded(TPZWMainForm::ngProjektverwaltung));
}

TEST_F(MainWindow, TheLanguageMenuSwitchesEveryCaption) {
    TPZWMainForm& window = MakeWindow();
    const QString english = window.Commands().ByName("actNewProject")->text();
    QAction* german = window.LanguageMenu()->findChild<QAction*>(
        QStringLiteral("language%1").arg(static_cast<int>(lsDE_DE)));
    ASSERT_NE(german, nullptr);
    german->trigger();
    ProcessEvents();
    EXPECT_EQ(LanguageResources()->Languageselect(), lsDE_DE);
    EXPECT_NE(window.Commands().ByName("actNewProject")->text(), english);
    EXPECT_EQ(window.Ribbon()->ApplicationButton()->text(), ResText(20000662));
    EXPECT_EQ(window.NavigationBar()->Caption(TPZWMainForm::ngBeton), ResText(400089));
    EXPECT_TRUE(window.LanguageMenu()
                    ->findChild<QAction*>(QStringLiteral("language%1").arg(static_cast<int>(lsDE_DE)))
                    ->isChecked());
}

// The message list gives its numbers in the format of the language chosen from the menu (the
// session has no locale of its own) and sets the symbols with their indices: a slab of 180 mm
// under a depth of 200 mm.
TEST_F(MainWindow, TheMessageListFollowsTheLanguagesNumberFormat) {
    TPZWMainForm& window = MakeWindow("");
    TPZWPosition& position = *fData->GetCurrentPosition();
    position.FBeton->FPlattendicke.SetValueAndUnit(180, lu_mm, true);
    position.FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    position.FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    window.show();
    const auto messageText = [&] {
        QTableWidget* grid = window.FormPlausibility()->Grid();
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 2)->text() == QStringLiteral("2008")) return grid->item(row, 1)->text();
        return QString();
    };
    for (const auto& [language, values] :
         {std::pair{lsDE_DE, "(200,00 mm > 180,00 mm)"}, std::pair{lsEN_GB, "(200.00 mm > 180.00 mm)"}}) {
        QAction* action = window.LanguageMenu()->findChild<QAction*>(
            QStringLiteral("language%1").arg(static_cast<int>(language)));
        ASSERT_NE(action, nullptr);
        action->trigger();
        ProcessEvents();
        const QString text = messageText();
        EXPECT_TRUE(text.endsWith(QString::fromUtf8(values))) << text.toStdString();
        EXPECT_TRUE(text.startsWith(ResText(400279))) << text.toStdString();
        if (const char* pictures = std::getenv("PZW_TEST_PICTURE_DIR"); pictures && language == lsDE_DE)
            window.FormPlausibility()->grab().save(QString::fromUtf8(pictures) + "/messages_de.png");
    }
}

// The message list sets a symbol's index as the result page does (v_Rd.c.max: v with the index
// Rd.c.max) and the multiplication dot for "*".
TEST_F(MainWindow, TheMessageListSetsSymbolsAsOnThePage) {
    TPZWMainForm& window = MakeWindow();
    TPlausibilityList list;
    list.AddPlausibility(checkmessage::kKeinErgebnis, ptWarning, pmtResult,
                         "Keine Lösung: v_d = 1,76 N/mm\u00B2 > v_Rd.c.max = 1,46 N/mm\u00B2");
    list.AddPlausibility(checkmessage::kFootingOverhangX, ptError, pmtInput,
                         "(1000,00 mm > 2,5 * 350,00 = 875,00 mm)");
    TfrmAusgabePlausibility modal(&list, &window);
    modal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&modal));
    QTableWidget* grid = modal.Grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // Errors first; the rich text beside the message as it stands.
    EXPECT_EQ(grid->item(1, 1)->text(),
              QString::fromUtf8("Keine Lösung: v_d = 1,76 N/mm\u00B2 > v_Rd.c.max = 1,46 N/mm\u00B2"));
    EXPECT_EQ(
        grid->item(1, 1)->data(kPlausibilityRichTextRole).toString(),
        QString::fromUtf8("Keine Lösung: v<sub>d</sub> = 1,76 N/mm\u00B2 &gt; v<sub>Rd.c.max</sub> = 1,46 "
                          "N/mm\u00B2"));
    EXPECT_EQ(grid->item(0, 1)->data(kPlausibilityRichTextRole).toString(),
              QString::fromUtf8("(1000,00 mm &gt; 2,5 \u00B7 350,00 = 875,00 mm)"));
    if (const char* pictures = std::getenv("PZW_TEST_PICTURE_DIR"))
        modal.grab().save(QString::fromUtf8(pictures) + "/messages_symbols.png");
}

// The first command-line argument: a folder or a missing file is named in a message and the new
// project stays; a whole number (the handle a Windows caller passes) is no file and says nothing.
TEST_F(MainWindow, TheCommandLineNamesAFolderItCannotOpen) {
    TPZWMainForm& window = MakeWindow();
    const std::string before = fData->Project().FFileName;
    window.OpenCommandLine({QStringLiteral("pzw"), QString::fromStdString(fDir.string())});
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_TRUE(fPrompts->Informations[0].contains(QString::fromStdString(fDir.string())))
        << fPrompts->Informations[0].toStdString();
    window.OpenCommandLine({QStringLiteral("pzw"), QString::fromStdString((fDir / "missing.pzwc").string())});
    EXPECT_EQ(fPrompts->Informations.size(), 2u);
    window.OpenCommandLine({QStringLiteral("pzw"), QStringLiteral("12345")});
    window.OpenCommandLine({QStringLiteral("pzw")});
    EXPECT_EQ(fPrompts->Informations.size(), 2u);
    EXPECT_TRUE(fPrompts->Errors.empty());
    EXPECT_EQ(fData->Project().FFileName, before);
}

// Every text the windows show exists in English and in German.
class WindowTexts : public MainWindow {};

TEST_F(WindowTexts, MainWindowAndStartTab) {
    TPZWMainForm& window = MakeWindow();
    ExpectTextsIn([&] {
        window.LoadResStrings();
        window.UpdateVisibilities();
        // The messages and dialogs of the project commands, the calculation and the start tab.
        fData->SetChanged(false);
        fPrompts->OpenNames.push_back(std::nullopt);
        window.OpenProject();
        fPrompts->SaveNames.push_back(std::nullopt);
        window.SaveProjectAs();
        fData->ProjectChanged(2101);
        fPrompts->YesNoCancelAnswers.push_back(TAnswer::Cancel);
        window.NewProject();
        window.OpenProjectFile((fDir / "missing.pzwc").string(), 0);
        std::ofstream(fDir / "empty.pzwc");
        window.OpenProjectFile((fDir / "empty.pzwc").string(), 0);
        window.OpenProgress();
        window.CloseProgress();
        fPrompts->Choices.push_back(0);
        window.AskAnpassungElementart();
        fPrompts->YesNoAnswers.push_back(false);
        window.FormStart()->ChangeDesignCode(bvACI318_11_US);
        window.SetLanguage(LanguageResources()->Languageselect());
        // Messages of situations this test does not set up.
        for (int id : {20000616, 20001233, 20000430, 400415, 400416}) ResText(id);
    });
}

TEST_F(WindowTexts, RecentFilesPanelAndPlausibilityList) {
    ExpectTextsIn([&] {
        TfrmRecentFiles panel;
        panel.Init();
        panel.LoadResStrings();
        ResText(20000609);
        TPlausibilityList list;
        TfrmAusgabePlausibility modal(&list, nullptr);
    });
}

}  // namespace
}  // namespace pzw::test

namespace pzw::test {
namespace {

// F3 on a position whose result checks hold an error: the report cannot be made, and the note
// says which error keeps it back (an SIA 262:2013 slab without protection against progressive
// collapse whose punching check needs no studs).
TEST_F(MainWindow, AReportRefusedForAnErrorNamesIt) {
    TPZWMainForm& window = MakeWindow();
    window.show();
    TPZWPosition& position = *fData->GetCurrentPosition();
    position.SetBemessungsvorschrift(bvSIA262_2013);
    TCustomResultEU* r =
        position.FResultList->NewResult(bvSIA262_2013, 300, 300, position.FStuetze->FTyp, 200);
    r->FResultKind = rkPZWNichtErforderlich;
    position.FResultList->SetCurrentResult(r);
    const std::string error = GetRes(20000314) + " " + GetRes(20039101);
    ASSERT_FALSE(GetRes(20039101).empty());
    position.FPlausibilityList->DeleteAll();
    position.FPlausibilityList->AddPlausibility(checkmessage::kStudHeightBeyondCovers, ptNote, pmtResult,
                                                "a note");
    position.FPlausibilityList->AddPlausibility(checkmessage::kRailsWithoutIntegrity, ptError, pmtResult,
                                                error);
    ASSERT_TRUE(position.IsBerechnet());
    window.UpdateVisibilities();
    ASSERT_FALSE(window.Commands().ByName("actLangausdruck")->isEnabled());
    fPrompts->Informations.clear();
    window.activateWindow();
    QTest::keyClick(&window, Qt::Key_F3);
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_EQ(fPrompts->Informations[0],
              ResTextFormat(20039102, QStringList{QString::fromStdString(position.FNumber),
                                                  QString::fromStdString(error)}));
    EXPECT_TRUE(fPrompts->Informations[0].contains(QString::fromStdString(GetRes(20039101))));
}

}  // namespace
}  // namespace pzw::test
