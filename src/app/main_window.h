// The program's main window: a ribbon with the start tab and the quick-access commands, the
// backstage view (recent files, print preview, imprint), and the work area with the navigation
// dock (one group per input topic, into which the input and result pages dock), the graphics
// dock and the plausibility dock. It owns every window it creates, keeps them informed (texts,
// visibilities, changes), handles the project commands and restores its layout from the
// user's settings.
#pragma once

#include <chrono>

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/calc_controller.h"
#include "app/change_handling.h"
#include "app/form_base.h"
#include "app/info_pages.h"
#include "app/main_parts.h"
#include "app/user_prompts.h"
#include "parameter/core/domain_enums.h"
#include "platform/language_texts.h"

class QDialog;
class QDockWidget;
class QWidget;
class QLabel;
class QMenu;
class QStackedWidget;

namespace pzw {

class ISettings;
class TBackstage;
class TCalcLibraries;
class TdmPZWDB;
class TdmPZW;
class TfrmCommonProgress;
class TfrmPlausibility;
class TfrmPZWStart;
class TfrmRecentFiles;
class TNavigationBar;
class TRibbon;
class TUpdateConfig;

// What the main window needs of its surroundings; the program takes it from the platform's
// folders and settings, tests from their own.
struct TMainWindowEnvironment {
    ISettings* UserSettings = nullptr;
    const ISettings* MachineSettings = nullptr;
    // The recent-files list (PZW.recent.files in the user's data folder).
    std::string RecentFilesFile;
    // The documents the start tab lists.
    std::filesystem::path DocumentsFolder;
    // The user's locale ("de_CH"); the design code of a first start follows it.
    std::string LocaleName;
    // The catalogues; the program's module (dmPZWDB()) when none is given.
    TdmPZWDB* Catalogue = nullptr;
    // The calculation libraries the runs go to (none: every run ends as "library not loaded"),
    // or a runner of the caller's, which then takes their place.
    const TCalcLibraries* CalcLibraries = nullptr;
    ICalcRunner* CalcRunner = nullptr;
    // The pages, the graphics window, the print preview and the dialogs of the layers above;
    // what is not given keeps an empty place.
    TMainWindowParts Parts;
    // The files the program-information window lists (none: the program's own, from the
    // platform's folders).
    std::vector<std::filesystem::path> ProgramInfoFiles;
    // Where the release-history window gets its page (none: from the update server over https).
    TPageFetcher ReleaseHistoryFetcher;
    // Shows a modal window of this window's own (none: it runs its own loop until closed).
    std::function<void(QDialog&)> ShowModal;
    // Opens a web address in the user's browser (none: the desktop's browser).
    std::function<void(const QString&)> OpenUrl;
    // The update configuration of the Update command (none: the program's, GetUpdateConfig()).
    TUpdateConfig* UpdateConfig = nullptr;
};

// The window shows what the calculation controller (ICalcView) and the change handler
// (IChangeHost) decide.
class TPZWMainForm : public QMainWindow, public ICalcView, public IChangeHost {
    Q_OBJECT
  public:
    // Navigation groups in their order.
    enum TNavGroup {
        ngProjektverwaltung,
        ngStuetze,
        ngBeton,
        ngBelastung,
        ngBewehrung,
        ngStahlpilz,
        ngAussparungen,
        ngErgebnis,
        ngCount
    };
    // Backstage tabs.
    enum TBackstageTab { btRecentFiles, btPrintPreview, btImprint };

    TPZWMainForm(TdmPZW& aData, TMainWindowEnvironment aEnvironment,
                 std::unique_ptr<IUserPrompts> aPrompts = nullptr);
    ~TPZWMainForm() override;

    // Opens the project named by the first argument after the program's name; a folder or a
    // missing file is named in a message, a whole number (a parent window's handle) is ignored.
    void OpenCommandLine(const QStringList& aArguments);

    // ---- window protocol ----
    void LoadResStrings() override;
    void UpdateVisibilities() override;
    void UpdateTitle();
    void MergeStartTab() override;
    // The commands of the ribbon, the backstage and the quick-access bar, by the tag their
    // action carries (ActButtonExecute).
    enum TCommandTag {
        tagNewProject = 2,
        tagOpenProject = 3,
        tagSaveProject = 4,
        tagSaveProjectAs = 5,
        tagShowReleaseHistory = 12,
        tagShowUpdate = 13,
        tagKurzausdruck = 20,
        tagLangausdruck = 21,
        tagSerienkurzausdruck = 22,
        tagSerienlangausdruck = 23,
        tagAusschreibungstext = 24,
        tagStueckliste = 25,
        tagBestellliste = 26,
        tagDatenzusammenstellung = 27,
        tagAnordnungsschema = 28,
        tagExit = 33,
        tagUebersichtStahlpilze = 35,
    };
    void ActButtonExecute(int aTag);
    // The change handler of the data module (TChangeHandler::DoNotifyChange).
    void DoNotifyChange(int aLastChangedItem);

    // ---- project commands ----
    void NewProject();
    void OpenProject();
    // False when the file was not opened (missing, empty, unreadable, or a position with more
    // openings than a position can have); the project held before then stays as it was, and the
    // message names the file and the reason in the user's language. The file is opened by
    // OpenProjectFileInto (app/project_opening.h); the window shows what it answers.
    bool OpenProjectFile(const std::string& aFileName, int aIndex);
    // A save that fails in any way says so (file and reason) and leaves the project, its name and
    // its unsaved state as they were.
    void SaveProject();
    void SaveProjectAs();
    // Writes the project to aFileName; a failure is shown as a message and answers false (the
    // file on disk is then as it was).
    bool WriteProjectFile(const std::string& aFileName);
    // True when the work may go on: nothing unsaved, or saved, or the user let it go.
    bool QuerySaveChanges();
    void InitNewProject();
    void AddRecentFile(const std::string& aFileName);
    void RecentFileClick(const std::string& aFileName);
    void RecentFolderClick(const std::string& aFolder);
    void ShowReport(TReportType aReportType);

    // ---- language ----
    void SetLanguage(TLanguageSelect aLanguage);
    void UpdateLanguageMenu();

    // ---- backstage ----
    void ShowBackstage();
    void CloseBackstage();
    bool BackstageOpen() const;
    void SetActiveBackstageTab(TBackstageTab aTab);

    // ---- layout ----
    void LoadLayoutFromRegistry();
    void SaveLayoutToRegistry();

    // ---- calculation ----
    // Whether a calculation runs (closing, the project commands and the Calc command wait for
    // it).
    bool CalculationRunning() const;
    TCalcController& Calculation() { return *fCalc; }
    TChangeHandler& ChangeHandler() { return *fChange; }

    // ---- ICalcView ----
    // The editor being typed into writes its value into the position (the focus moves to the
    // status bar); every command and closing the window begin with it.
    void CommitPendingEdit() override;
    void ShowInputMessages(const TPlausibilityList& aList) override;
    void OpenProgress() override;
    void CloseProgress() override;
    void ShowCalcFailure(const std::string& aMessage) override;
    void UpdatePlausibilityPanel() override;
    // The follow-up questions: the dialogs of the parts (TFollowUpQuestions) or, where set, the
    // functions below. Without either the 5.5 d question is a message box and the other two count
    // as declined.
    TElementartAnswer AskAnpassungElementart() override;
    TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung aOptions) override;
    TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung aOptions) override;
    void ClearResultPage() override;
    void ResultsTakenOver(TCalcFamily aFamily) override;
    void ResetGrafikView() override;
    void RebindLoadEditors() override;
    void InitPagesWithoutProject() override;
    void OpenReinforcementDialog() override;
    std::function<TUmkonfektionierungAnswer(TOptionsUmkonfektionierung)> AskUmkonfektionierungDialog;
    std::function<TTeilflaechenAnswer(TOptionsTeilflaechenpressung)> AskTeilflaechenpressungDialog;

    // ---- IChangeHost ----
    void DesignCodeChanged() override;
    void CurrentPositionShown() override;
    void SettingsConfirmed() override;
    void CollectModelReactions(int aItem, const TPZWPosition& aPosition,
                               std::vector<TModelReaction>& aReactions) override;
    void NotifyPages(int aItem) override;
    void ResultsCleared() override;
    void UseOpeningsPopup() override;
    void PostGrafikUpdate(TGrafikUpdateAction aAction) override;
    // aAction kept for the change's one redraw when an item is being delivered (true), else
    // nothing (false: the caller draws now).
    bool DeferGrafik(TGrafikUpdateAction aAction);
    void NotifyOtherForms(int aItem) override;

    // ---- the drawing ----
    // The pages' wish for a drawing update during one change (the strongest is kept).
    void SetGrafikUpdateAction(TGrafikUpdateAction aAction);
    // Rebuilds the drawing; ResetGrafik also resets its zoom and, the first time, shows it.
    void UpdateGrafik();
    void ResetGrafik();
    // A page's wish for the drawing rebuilt with its zoom fitted: with the redraw of the change
    // when one is posted or an item is being delivered (a click whose command announced a change
    // draws once), else at once.
    void JoinGrafikReset();
    // A construction clicked in the drawing (null: nothing): the pages highlight its editor.
    void ConstructionClicked(const std::optional<TClickedConstruction>& aClicked);

    // ---- parts, for the pages and the tests ----
    TdmPZW& Data() { return fData; }
    TCommandList& Commands() { return fCommands; }
    TRibbon* Ribbon() const { return fRibbon; }
    TBackstage* Backstage() const { return fBackstage; }
    TNavigationBar* NavigationBar() const { return fNavBar; }
    TfrmPZWStart* FormStart() const { return fFormStart.get(); }
    TfrmRecentFiles* FormRecentFiles() const { return fFormRecentFiles; }
    TfrmPlausibility* FormPlausibility() const { return fFormPlausibility; }
    TfrmPZWImprint* FormImprint() const { return fImprint; }
    // The program-information window (F1).
    void ShowProgramInfo();
    // Why the report of aReportType cannot be made for the current position (empty when it can):
    // the position is not calculated, its messages hold errors, or (short report) it has no
    // stud-rail solution.
    QString ReportRefusal(TReportType aReportType) const;
    TfrmCommonProgress* FormProgress() const { return fFormProgress; }
    // How long a calculation runs before its progress window is shown.
    static constexpr std::chrono::milliseconds kProgressDelay{300};
    QWidget* GraphicView() const;
    IMainWindowGraphic& Graphic() const { return *fGraphic; }
    // The page of a slot; null when none was given for it.
    IMainWindowPage* Page(TPageSlot aSlot) const { return fPages[static_cast<std::size_t>(aSlot)].get(); }
    // The page of a topic that serves the current position's code family (null when none).
    IMainWindowPage* FamilyPage(TPageSlot aEU, TPageSlot aUS) const;
    // The settings, order-data or joint-shear dialog while it is open.
    IMainWindowDialog* OpenDialog() const { return fOpenDialog; }
    QMenu* LanguageMenu() const { return fLanguageMenu; }
    QMenu* PrintMenu() const { return fPrintMenu; }
    IUserPrompts& Prompts() { return *fPrompts; }
    int StartTabIndex() const { return fStartTabIndex; }

  protected:
    void closeEvent(QCloseEvent* aEvent) override;
    void keyPressEvent(QKeyEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

  private:
    void InitActions();
    void InitForms();
    void InitEvents();
    void InitPages(bool aWithProjekt);
    void InitLanguageMenu();
    void InitQuickAccess();
    void BuildWorkspace();
    void BuildBackstage();
    void LoadPageResStrings();
    void UpdatePageVisibilities();
    // Lays out at once what the last changes left to lay out, so that the window is drawn once
    // with all of them.
    void SettleLayouts();
    // How many rounds of layouts a change may pass on to the layouts around it.
    static constexpr int kLayoutRounds = 8;
    void UpdateInputWidth();
    void CreatePages();
    // Runs aWork on every page that serves the current code family (aTexts: by the family of
    // its texts), in slot order; aWithProjekt false leaves the project page out.
    void ForEachPage(const std::function<void(IMainWindowPage&)>& aWork, bool aWithProjekt = true,
                     bool aTexts = false) const;
    // Shows a dialog of the pages modally, told of changes while it is open; true on OK.
    bool ShowDialog(const TDialogFactory& aFactory);
    TPageEvents PageEvents();
    bool PositionIsUS() const;
    void UpdateReportCaptions();
    void RefreshPlausibilities();
    void RestoreWindowState();
    void NavBarGroupExpanded(int aGroup);
    void ShowGraphicOnce();
    void BackstageTabChanged(int aTab);
    void ShowOrderList();
    void StartUpdateClient();
    void ShowReleaseHistory();
    void RunModal(QDialog& aDialog);
    // Runs aWork with the project commands disabled (the recent-files clicks).
    void WithProjectCommandsDisabled(const std::function<void()>& aWork);
    bool ProjectFileExists() const;
    std::int32_t Lcid() const;

    TdmPZW& fData;
    TMainWindowEnvironment fEnvironment;
    std::unique_ptr<IUserPrompts> fPrompts;
    TCommandList fCommands;
    // The design code stored by the last run, read before anything writes the defaults.
    std::optional<TBemessungsvorschriftPZW> fStoredDesignCode;
    bool fShownOnce = false;

    TRibbon* fRibbon = nullptr;
    int fStartTabIndex = 0;
    QStackedWidget* fStack = nullptr;
    QMainWindow* fWorkspace = nullptr;
    TBackstage* fBackstage = nullptr;
    TNavigationBar* fNavBar = nullptr;
    QDockWidget* fDockInput = nullptr;
    QDockWidget* fDockGraphic = nullptr;
    QDockWidget* fDockPlausibility = nullptr;
    QWidget* fGraphicPanel = nullptr;
    std::unique_ptr<IMainWindowGraphic> fGraphic;
    bool fGraphicShown = false;
    // The redraw posted for the items being delivered (uaNone: none is posted).
    TGrafikUpdateAction fPendingGrafik = uaNone;
    // The width of the input dock as last set (0: none yet).
    int fInputWidth = 0;
    std::array<std::unique_ptr<IMainWindowPage>, kPageSlotCount> fPages;
    IMainWindowDialog* fOpenDialog = nullptr;
    std::unique_ptr<IMainWindowPrintPreview> fPrintPreviewPart;
    QLabel* fPrintPreview = nullptr;
    TfrmPZWImprint* fImprint = nullptr;
    QMenu* fLanguageMenu = nullptr;
    QMenu* fPrintMenu = nullptr;
    QAction* fLanguageMenuAction = nullptr;

    std::unique_ptr<TfrmPZWStart> fFormStart;
    TfrmRecentFiles* fFormRecentFiles = nullptr;
    TfrmPlausibility* fFormPlausibility = nullptr;
    TfrmCommonProgress* fFormProgress = nullptr;

    std::unique_ptr<TCalcLibraries> fOwnLibraries;
    std::unique_ptr<ICalcRunner> fOwnRunner;
    std::unique_ptr<TCalcController> fCalc;
    std::unique_ptr<TChangeHandler> fChange;
};

}  // namespace pzw
