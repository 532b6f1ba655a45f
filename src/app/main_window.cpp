/*
 * Runs the main window: it builds the ribbon, the docked work area and the backstage view, creates
 * pages, drawing and dialogs from the factories handed to it, and passes commands and changes
 * between them. A change in the project data arrives through the data module's callback, goes to
 * the change handler and comes back as calls on the pages, an open dialog and the drawing.
 * Calculations are left to the controller, for which this window is the host. Redraws wait in one
 * pending action that the event loop carries out. The constructor's order matters, since each
 * building step uses what earlier ones made.
 */
#include "app/main_window.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "app/backstage.h"
#include "app/calc_thread.h"
#include "app/file_folders.h"
#include "app/framework_texts.h"
#include "app/gl_view_factory.h"
#include "app/icons.h"
#include "app/navigation_bar.h"
#include "app/plausibility_checks.h"
#include "app/plausibility_window.h"
#include "app/progress_window.h"
#include "app/project_handling.h"
#include "app/project_opening.h"
#include "app/recent_files_form.h"
#include "app/report_refusal.h"
#include "app/res_text.h"
#include "app/ribbon.h"
#include "app/start_tab.h"
#include "app/update_tracking.h"
#include "app/vcl_language.h"
#include "data/dm_pzw.h"
#include "data/language_defaults.h"
#include "data/project_file_io.h"
#include "data/pzw_db.h"
#include "data/pzw_registry.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/custom_result.h"
#include "parameter/seams/catalogue_access.h"
#include "platform/file_faults.h"
#include "platform/folders.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"
#include "units/format_settings.h"

namespace pzw {

namespace {

namespace fs = std::filesystem;

// The navigation groups: object name and caption text id.
struct TNavGroupInfo {
    const char* Name;
    int TextId;
};
// Indexed by the group constants, so the rows stand in the order from ngProjektverwaltung to
// ngErgebnis. CreatePages also relies on the three-letter prefix of the names: for a group without
// a page, "nbgBeton" becomes "pageBeton".
constexpr TNavGroupInfo kNavGroups[TPZWMainForm::ngCount] = {
    {"nbgProjektverwaltung", 400103}, {"nbgStuetze", 20000236}, {"nbgBeton", 400089},
    {"nbgBelastung", 400102},         {"nbgBewehrung", 400100}, {"nbgStahlpilz", 20000142},
    {"nbgAussparungen", 400101},      {"nbgErgebnis", 400104},
};

// The language menu in its order: language and caption text id. Only languages whose text file
// is shipped are offered.
struct TLanguageEntry {
    TLanguageSelect Language;
    int TextId;
};
// Each entry reads differently: the variants of a language name their country.
constexpr TLanguageEntry kLanguageEntries[] = {
    {lsDE_DE, 300024},   {lsDE_CH, 300031}, {lsDE_AT, 20038000}, {lsEN_GB, 300025},   {lsFR_FR, 300026},
    {lsFR_CH, 20038001}, {lsPL, 300029},    {lsIT_IT, 300027},   {lsIT_CH, 20038002}, {lsCS, 300028},
    {lsES_ES, 300035},   {lsNL_NL, 300034}, {lsRO, 20000103},    {lsEN_US, 300032},   {lsEN_CA, 20038003},
    {lsFR_CA, 20038004}, {lsFI, 20000624},
};

// Holds the dock layout as raw bytes under kProgramKey. SaveLayoutToRegistry writes it and
// LoadLayoutFromRegistry reads it back, so another name here would leave the users' stored layouts
// unread.
constexpr const char* kLayoutValue = "WindowLayout";

// Can be null, so the functions here test the result before they use it.
TGetResources* Language() {
    return LanguageResources();
}

// Looks for the language's own text file in the folder of the text file in use. The error code
// keeps is_regular_file from throwing, so a folder that cannot be read counts as a language that
// is not shipped.
bool LanguageShipped(TLanguageSelect aLanguage) {
    const TGetResources* resources = Language();
    if (!resources) return false;
    std::error_code ec;
    const fs::path folder = fs::path(resources->FileName()).parent_path();
    return fs::is_regular_file(folder / std::string(LanguageInfo(aLanguage).File), ec);
}

// An empty widget has no content to give it a size; the minimum height keeps a group without its
// page from opening to nothing.
QWidget* EmptyPage(QWidget* aParent, const QString& aName) {
    auto* page = new QWidget(aParent);
    page->setObjectName(aName);
    page->setMinimumHeight(60);
    return page;
}

// The drawing's place until a graphics window is given: a blank view.
class TPlaceholderGraphic final : public IMainWindowGraphic {
  public:
    explicit TPlaceholderGraphic(QWidget* aParent)
        : fView(CreateGlView(MakeBlankGlView, aParent, "glGraphic")) {}
    QWidget* Widget() override { return fView; }

  private:
    // Not deleted here; the view was created with aParent as its parent.
    QWidget* fView;
};

// What the drawing shows when a navigation group opens (the groups before the results).
struct TGroupView {
    TGrafikDetail Detail;
    TGrafikAnsichtPZW View;
};
// Has no row for the results group, because what the drawing shows there depends on whether a
// result exists (ResetGrafikView). NavBarGroupExpanded therefore compares the group with
// ngErgebnis before it reads a row.
constexpr TGroupView kGroupViews[TPZWMainForm::ngErgebnis] = {
    {gdStuetze, ga2D_Draufsicht},      {gdStuetze, ga2D_Draufsicht}, {gdBeton, ga2D_Schnitt},
    {gdBelastung, ga2D_Draufsicht},    {gdBewehrung, ga2D_Schnitt},  {gdStahlpilz, ga2D_Schnitt},
    {gdAussparungen, ga2D_Draufsicht},
};

constexpr int kMinimumWindowWidth = 1024;
constexpr int kMinimumWindowHeight = 768;

// The number format of the session: that of the user's locale, or, where the session has no
// locale of its own (the C locale), that of the program's language; so a German session reads
// and shows a decimal comma.
TFormatSettings SessionNumberFormat(const std::string& aLocaleName, std::uint32_t aLanguageLcid) {
    QLocale locale(QString::fromStdString(aLocaleName));
    if (aLocaleName.empty() || locale.language() == QLocale::C) {
        // The locale has no usable name, so the program's language decides. An LCID without a
        // known locale name ends at the C locale, whose decimal separator is a point.
        const std::optional<std::string_view> name = LocaleNameOfLCID(aLanguageLcid);
        locale = name ? QLocale(QString::fromUtf8(name->data(), static_cast<qsizetype>(name->size())))
                      : QLocale::c();
    }
    TFormatSettings format;
    // The separators are stored as UTF-8 text and can be longer than one byte: a no-break space
    // between groups of digits takes two.
    format.DecimalSeparator = locale.decimalPoint().toStdString();
    format.ThousandSeparator = locale.groupSeparator().toStdString();
    return format;
}

// A width of the layout at 96 dots per inch on this screen.
int Scaled(const QWidget& aWidget, int aWidth) {
    // Multiplies before it divides, since the arithmetic is in whole numbers: a width of 350 stays
    // 350 at 96 dpi, becomes 525 at 144 dpi and 437 at 120 dpi (437.5 cut off).
    return aWidth * aWidget.logicalDpiX() / 96;
}

}  // namespace

// Needs a catalogue, from the environment or the global one, and throws std::logic_error when
// there is neither. UserSettings has to be set, as it is dereferenced here and again whenever
// settings are read or written. aData is kept by reference and must outlive the window. aPrompts
// may be null; the questions and messages then come from TQtUserPrompts.
TPZWMainForm::TPZWMainForm(TdmPZW& aData, TMainWindowEnvironment aEnvironment,
                           std::unique_ptr<IUserPrompts> aPrompts)
    : fData(aData),
      fEnvironment(std::move(aEnvironment)),
      fPrompts(aPrompts ? std::move(aPrompts) : std::make_unique<TQtUserPrompts>()),
      fCommands(this, [this](int aTag) { ActButtonExecute(aTag); }) {
    setObjectName("frmPZWMain");
    TdmPZWDB* catalogue = fEnvironment.Catalogue ? fEnvironment.Catalogue : dmPZWDB();
    if (!catalogue) throw std::logic_error("TPZWMainForm: no catalogue module");
    // A runner from the environment is used as it is and stays the caller's. Without one the
    // window makes its own and, if no libraries were given either, the libraries it is built on.
    // The assignments inside the expressions store the owner first and then hand on the raw
    // pointer.
    ICalcRunner* runner = fEnvironment.CalcRunner;
    if (!runner) {
        const TCalcLibraries* libraries = fEnvironment.CalcLibraries;
        if (!libraries) libraries = (fOwnLibraries = std::make_unique<TCalcLibraries>()).get();
        runner = (fOwnRunner = std::make_unique<TQtCalcRunner>(*libraries)).get();
    }
    fCalc = std::make_unique<TCalcController>(fData, *catalogue, *this, *runner);
    TFileFolders::SetSettings(fEnvironment.UserSettings);
    fCalc->SetStoredInputCheck(fEnvironment.Parts.StoredInputs);
    fChange = std::make_unique<TChangeHandler>(fData, *catalogue, *fCalc, *this);
    // The design code of the last run, before the settings record writes its defaults.
    std::int32_t stored = 0;
    TBemessungsvorschriftPZW code = bvEC2;
    // Both conditions have to hold: a stored number that stands for no design code is ignored.
    // fStoredDesignCode then stays empty and LoadLayoutFromRegistry takes the default of the
    // locale.
    if (TRegistryHelper::GetInteger(*fEnvironment.UserSettings, kProgramKey, "Bemessung", stored) &&
        DesignCodeFromStored(stored, code))
        fStoredDesignCode = code;

    // The order is fixed by what each step uses. The project comes first, because later steps read
    // its current position. The actions must exist before the backstage and the quick access bar
    // fetch them by name, and the workspace creates the stack and the ribbon that those two are
    // placed in. InitForms makes the start tab that MergeStartTab puts into the ribbon, and the
    // layout needs all groups and docks in place.
    InitNewProject();
    InitActions();
    BuildWorkspace();
    BuildBackstage();
    InitQuickAccess();
    InitForms();
    MergeStartTab();
    LoadLayoutFromRegistry();

    TPZWPosition* position = fData.GetCurrentPosition();
    // LoadLayoutFromRegistry has just given the position its design code, so it is initialised
    // here under the code the session starts with.
    position->Initialize();
    position->FNumber = (ResText(400122) + QStringLiteral(" 1")).toStdString();
    position->ReinitPosition();
    fData.LoadFromRegistryEinstellungen();

    InitPages(true);
    // The texts first: they set the number format in which the messages then give their values.
    LoadResStrings();
    RefreshPlausibilities();
    fRibbon->Tabs()->setCurrentIndex(fStartTabIndex);
    SetActiveBackstageTab(btRecentFiles);
    // Building the start position and binding the pages can leave the project marked as changed.
    // The mark is taken back, so that closing the window straight away does not ask about saving.
    fData.SetChanged(false);
    UpdateVisibilities();
    // Connected only now, so that changes made while the window was being set up are not delivered
    // to pages that are still being bound and filled with texts.
    InitEvents();
    // The smallest window the work area is laid out for; a smaller screen lowers it when the
    // window is first shown (RestoreWindowState).
    setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
    resize(1084, 762);
}

TPZWMainForm::~TPZWMainForm() {
    // The parts of the layers above go first, while the places they dock into still exist.
    for (auto& page : fPages) page.reset();
    fGraphic.reset();
    fPrintPreviewPart.reset();
    // The data module is not owned by the window and can go on without it. Callbacks that lead
    // back into the window have to be gone before its members are destroyed.
    fData.OnChange() = nullptr;
    fData.OnNotifyChangeDone = nullptr;
    // A worker still running is waited for; its completion is not delivered.
    fOwnRunner.reset();
    // The folder settings are held statically and were given the environment's pointer in the
    // constructor; nothing may use it through them once the window is gone.
    TFileFolders::SetSettings(nullptr);
}

// ---- building ----

void TPZWMainForm::InitActions() {
    // Each command carries the tag that ActButtonExecute switches on, its text ids and, where it
    // has one, its shortcut. The object name matters as well: the rest of the window fetches
    // commands with ByName, so a renamed command has to be renamed there too. The two commands
    // with tag 0, actPrintPreview and actLanguage, serve as buttons for menus.
    TCommandList& c = fCommands;
    c.Add("actNewProject", tagNewProject, 20000663, 400000, QKeySequence(Qt::CTRL | Qt::Key_N))
        ->setIcon(Picture(TPicture::NewProject));
    c.Add("actOpenProject", tagOpenProject, 20000664, 400001, QKeySequence(Qt::CTRL | Qt::Key_O))
        ->setIcon(Picture(TPicture::OpenProject));
    c.Add("actSaveProject", tagSaveProject, 20000665, 400002, QKeySequence(Qt::CTRL | Qt::Key_S))
        ->setIcon(Picture(TPicture::SaveProject));
    c.Add("actSaveProjectAs", tagSaveProjectAs, 20000666, 400003,
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S))
        ->setIcon(Picture(TPicture::SaveProjectAs));
    c.Add("actShowReleaseHistory", tagShowReleaseHistory, 20000606, 20000606)
        ->setIcon(Picture(TPicture::ReleaseHistory));
    c.Add("actShowUpdate", tagShowUpdate, 20000668, 400229, QKeySequence(Qt::CTRL | Qt::Key_U))
        ->setIcon(Picture(TPicture::Update));
    c.Add("actKurzausdruck", tagKurzausdruck, 400215, 0, QKeySequence(Qt::Key_F2));
    c.Add("actLangausdruck", tagLangausdruck, 400216, 0, QKeySequence(Qt::Key_F3));
    c.Add("actSerienkurzausdruck", tagSerienkurzausdruck, 20000318);
    c.Add("actSerienlangausdruck", tagSerienlangausdruck, 20000319);
    c.Add("actAusschreibungstext", tagAusschreibungstext, 400241);
    c.Add("actStueckliste", tagStueckliste, 400242);
    c.Add("actBestellliste", tagBestellliste, 20000108);
    c.Add("actDatenzusammenstellung", tagDatenzusammenstellung, 20000107);
    c.Add("actAnordnungsschema", tagAnordnungsschema, 20000226);
    c.Add("actExit", tagExit, 20000667, 0, QKeySequence(Qt::CTRL | Qt::Key_Q))
        ->setIcon(Picture(TPicture::Exit));
    c.Add("actUebersichtStahlpilze", tagUebersichtStahlpilze, 20011595);
    c.Add("actPrintPreview", 0, 1159, 0, QKeySequence(Qt::CTRL | Qt::Key_P))
        ->setIcon(Picture(TPicture::PrintPreview));
    c.Add("actLanguage", 0, 0)->setIcon(Picture(TPicture::Language));
    // The shortcuts act wherever the focus is in the window.
    for (QAction* action : c.Actions()) addAction(action);
}

void TPZWMainForm::BuildWorkspace() {
    fRibbon = new TRibbon(this);
    setMenuWidget(fRibbon);
    // The index is kept because the tab is filled later: MergeStartTab puts the groups of the
    // start tab into it and UpdateTitle gives it the name of the position.
    fStartTabIndex = fRibbon->AddTab("rtStart");
    connect(fRibbon->ApplicationButton(), &QToolButton::clicked, this, [this] {
        if (BackstageOpen())
            CloseBackstage();
        else
            ShowBackstage();
    });

    fStack = new QStackedWidget(this);
    setCentralWidget(fStack);
    // A main window used as an ordinary page of the stack. The Widget flag stops it from becoming
    // a window of its own, while Qt's docking keeps working inside it. The docks therefore
    // disappear together with this page when the stack turns to the backstage.
    fWorkspace = new QMainWindow(fStack);
    fWorkspace->setObjectName("lcMain");
    fWorkspace->setWindowFlags(Qt::Widget);
    fWorkspace->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks);
    fStack->addWidget(fWorkspace);

    // Makes docks that can be moved and floated but not closed, since DockWidgetClosable is left
    // out. The object name is needed by saveState and restoreState, which recognise a dock by it;
    // after a renaming, a stored layout no longer applies to that dock.
    const auto makeDock = [this](const char* aName, Qt::DockWidgetArea aArea) {
        auto* dock = new QDockWidget(fWorkspace);
        dock->setObjectName(QString::fromLatin1(aName));
        dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
        fWorkspace->addDockWidget(aArea, dock);
        return dock;
    };
    fDockInput = makeDock("dockInput", Qt::LeftDockWidgetArea);
    fNavBar = new TNavigationBar(fDockInput);
    // Added in table order, so that the group constants can serve as indexes into the bar.
    for (const TNavGroupInfo& group : kNavGroups) fNavBar->AddGroup(QString::fromLatin1(group.Name));
    fDockInput->setWidget(fNavBar);

    fDockGraphic = makeDock("dockGraphic", Qt::RightDockWidgetArea);
    fGraphicPanel = new QWidget(fDockGraphic);
    fGraphicPanel->setObjectName("pnlGraphic");
    auto* graphicLayout = new QVBoxLayout(fGraphicPanel);
    graphicLayout->setContentsMargins(0, 0, 0, 0);
    fDockGraphic->setWidget(fGraphicPanel);

    fDockPlausibility = makeDock("dockPlausibility", Qt::RightDockWidgetArea);
    // Puts the messages below the drawing. The sizes here are those of a first start; a stored
    // layout replaces them in LoadLayoutFromRegistry.
    fWorkspace->splitDockWidget(fDockGraphic, fDockPlausibility, Qt::Vertical);
    fWorkspace->resizeDocks({fDockGraphic, fDockPlausibility}, {500, 140}, Qt::Vertical);
    fWorkspace->resizeDocks({fDockInput, fDockGraphic}, {350, 700}, Qt::Horizontal);

    auto* status = new QStatusBar(this);
    status->setObjectName("rsbMain");
    // The status bar has to accept the focus, although nothing is typed there. CommitPendingEdit
    // moves the focus to it to make an open editor write its value; without this policy a command
    // could run on the old value.
    status->setFocusPolicy(Qt::StrongFocus);
    setStatusBar(status);
}

void TPZWMainForm::BuildBackstage() {
    fBackstage = new TBackstage(fStack);
    fStack->addWidget(fBackstage);
    const TCommandList& c = fCommands;
    fBackstage->AddCommand(c.ByName("actNewProject"));
    fBackstage->AddCommand(c.ByName("actOpenProject"));
    fBackstage->AddCommand(c.ByName("actSaveProject"));
    fBackstage->AddCommand(c.ByName("actSaveProjectAs"));
    fBackstage->AddSeparator();
    // The tabs are addressed by the TBackstageTab values, so they have to be added in that order:
    // recent files, print preview, imprint.
    fFormRecentFiles = new TfrmRecentFiles(fBackstage);
    fBackstage->AddTab("tsRecentFiles", fFormRecentFiles);
    if (fEnvironment.Parts.PrintPreview)
        fPrintPreviewPart = fEnvironment.Parts.PrintPreview(fBackstage, fData);
    // The tab is added in both cases. Without a preview from the factory, a label with a text
    // takes its place, so that btPrintPreview and btImprint still name the right tabs.
    if (fPrintPreviewPart) {
        fBackstage->AddTab("tsPrintPreview", fPrintPreviewPart->Widget());
    } else {
        fPrintPreview = new QLabel(fBackstage);
        fPrintPreview->setObjectName("frmPZWPrintPreview");
        fPrintPreview->setAlignment(Qt::AlignCenter);
        fBackstage->AddTab("tsPrintPreview", fPrintPreview);
    }
    fImprint = new TfrmPZWImprint(fBackstage);
    fImprint->Version = TUpdateUtils::GetFileVersion_AsString(GetExecutableFile());
    fImprint->OpenUrl = [this](const QString& aUrl) {
        if (fEnvironment.OpenUrl)
            fEnvironment.OpenUrl(aUrl);
        else
            QDesktopServices::openUrl(QUrl(aUrl));
    };
    fImprint->Init();
    fBackstage->AddTab("tsImprint", fImprint);
    fBackstage->AddSeparator();
    fBackstage->AddCommand(c.ByName("actExit"));
    connect(fBackstage, &TBackstage::TabChanged, this, &TPZWMainForm::BackstageTabChanged);
    connect(fBackstage, &TBackstage::CloseRequested, this, &TPZWMainForm::CloseBackstage);
}

void TPZWMainForm::InitQuickAccess() {
    const TCommandList& c = fCommands;
    QToolBar* bar = fRibbon->QuickAccess();
    for (const char* name : {"actNewProject", "actOpenProject", "actSaveProject", "actSaveProjectAs"})
        bar->addAction(c.ByName(name));
    bar->addSeparator();
    fPrintMenu = new QMenu(this);
    fPrintMenu->setObjectName("bsiPrintPreview");
    for (const char* name :
         {"actKurzausdruck", "actLangausdruck", "actSerienkurzausdruck", "actSerienlangausdruck"})
        fPrintMenu->addAction(c.ByName(name));
    fPrintMenu->addSeparator();
    for (const char* name : {"actAusschreibungstext", "actStueckliste", "actBestellliste",
                             "actDatenzusammenstellung", "actAnordnungsschema", "actUebersichtStahlpilze"})
        fPrintMenu->addAction(c.ByName(name));
    c.ByName("actPrintPreview")->setMenu(fPrintMenu);
    bar->addAction(c.ByName("actPrintPreview"));
    // The button exists only once the action is in the bar, hence the lookup after addAction.
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(c.ByName("actPrintPreview")))) {
        // InstantPopup opens the menu on a click without triggering the action. The handler below
        // therefore runs for the key and does not open the menu a second time after a click. It is
        // queued because showMenu returns only when the menu has been closed.
        button->setPopupMode(QToolButton::InstantPopup);
        // Its key (Ctrl+P) opens the menu of the reports, as a click on the button does.
        connect(
            c.ByName("actPrintPreview"), &QAction::triggered, button, [button] { button->showMenu(); },
            Qt::QueuedConnection);
    }
    bar->addSeparator();
    bar->addAction(c.ByName("actShowUpdate"));
    fLanguageMenu = new QMenu(this);
    fLanguageMenu->setObjectName("bsiQatLanguage");
    fLanguageMenuAction = c.ByName("actLanguage");
    fLanguageMenuAction->setMenu(fLanguageMenu);
    bar->addAction(fLanguageMenuAction);
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(fLanguageMenuAction)))
        button->setPopupMode(QToolButton::InstantPopup);
    bar->addAction(c.ByName("actShowReleaseHistory"));
    bar->addSeparator();
    bar->addAction(c.ByName("actExit"));
}

void TPZWMainForm::InitForms() {
    fFormStart = std::make_unique<TfrmPZWStart>(fData);
    fFormStart->DocumentsFolder = fEnvironment.DocumentsFolder;
    fFormStart->FocusStatusBar = [this] { CommitPendingEdit(); };
    fFormStart->ShowReleaseHistory = [this] { ShowReleaseHistory(); };
    fFormStart->AskYesNo = [this](const QString& aQuestion) {
        return fPrompts->AskYesNo(this, aQuestion, false);
    };
    fFormStart->Inform = [this](const QString& aText) { fPrompts->Inform(this, aText); };
    const TMainWindowParts& parts = fEnvironment.Parts;
    // A handler is set only where a factory exists, so without one ShowSettings stays empty in the
    // start tab. The lambda goes through fEnvironment, because the local reference ends with this
    // method.
    if (parts.Settings) fFormStart->ShowSettings = [this] { ShowDialog(fEnvironment.Parts.Settings); };
    if (parts.ShearCapacity)
        fFormStart->ShowShearCapacity = [this] { ShowDialog(fEnvironment.Parts.ShearCapacity); };
    // The graphics window does not exist yet at this point. The lambdas look up fGraphic when the
    // command runs, and by then the lines further down have created it.
    if (parts.Graphic)
        fFormStart->SaveCad = [this](bool aAll) {
            fGraphic->SaveCad(aAll ? det2DAllPositions : det2DPosition);
        };
    if (parts.Graphic) fFormStart->SavePicture = [this] { fGraphic->SavePicture(); };
    fFormStart->Init();
    CreatePages();

    fFormRecentFiles->OnFileClick = [this](const std::string& aFileName) { RecentFileClick(aFileName); };
    fFormRecentFiles->OnFolderClick = [this](const std::string& aFolder) { RecentFolderClick(aFolder); };
    fFormRecentFiles->OnError = [this](const QString& aText) { fPrompts->Error(this, aText); };
    fFormRecentFiles->MaxItems = 100;
    fFormRecentFiles->MaxDisplayItems = 20;
    fFormRecentFiles->RecentFilesFileName = fEnvironment.RecentFilesFile;
    fFormRecentFiles->Init();

    fFormPlausibility = new TfrmPlausibility(fData, fDockPlausibility);
    fDockPlausibility->setWidget(fFormPlausibility);
    fFormPlausibility->Init();

    fFormProgress = new TfrmCommonProgress(this);
    fFormProgress->Init();

    // The graphics window stays hidden until the first reset of the drawing.
    const TGraphicEvents events{
        [this](int aItem) { DoNotifyChange(aItem); },
        [this](const std::optional<TClickedConstruction>& aClicked) { ConstructionClicked(aClicked); },
        &fData,
        [this]() -> QMenu* {
            // Looked up at each call, so the graphics window holds no pointer to the page; without
            // an openings page there is simply no menu.
            const IMainWindowPage* page = Page(TPageSlot::Aussparungen);
            return page ? page->PopupMenu() : nullptr;
        }};
    // A factory can be missing or return null, and in both cases the placeholder steps in. From
    // here until the destructor fGraphic is set, which is why the other methods use it without a
    // test. The same does not hold for the pages and the print preview.
    if (parts.Graphic) fGraphic = parts.Graphic(fGraphicPanel, events);
    if (!fGraphic) fGraphic = std::make_unique<TPlaceholderGraphic>(fGraphicPanel);
    fGraphicPanel->layout()->addWidget(fGraphic->Widget());
    fGraphic->Init();
    fGraphic->Widget()->hide();
    if (fPrintPreviewPart) fPrintPreviewPart->Init();
}

// Works through the slot table in its order. A slot without a factory, or one whose factory
// returns null, keeps an empty place in fPages, and code that looks up a page has to expect null.
void TPZWMainForm::CreatePages() {
    bool docked[ngCount] = {};
    for (const TPageSlotInfo& info : PageSlots()) {
        const TPageFactory& factory = fEnvironment.Parts.Page(info.Slot);
        if (!factory) continue;
        QWidget* container = fNavBar->Container(info.Group);
        std::unique_ptr<IMainWindowPage> page = factory(container, PageEvents());
        if (!page) continue;
        page->Widget()->setObjectName(QString::fromLatin1(info.Name));
        container->layout()->addWidget(page->Widget());
        // Marked per group and not per slot, since two slots can share one: Beton and BetonUS both
        // dock into ngBeton. One of them is enough to keep the empty page out.
        docked[info.Group] = true;
        fPages[static_cast<std::size_t>(info.Slot)] = std::move(page);
    }
    // A group whose pages have not come yet holds an empty place.
    for (int group = 0; group < ngCount; ++group)
        if (!docked[group])
            fNavBar->Container(group)->layout()->addWidget(
                EmptyPage(fNavBar->Container(group),
                          QString::fromLatin1(kNavGroups[group].Name).replace(0, 3, "page")));
    // Only the project page is bound here. The others get their first Init from InitPages, after
    // the constructor has settled the design code and loaded the settings.
    if (IMainWindowPage* projekt = Page(TPageSlot::Projekt)) projekt->Init();
}

// Made anew for each page and dialog. The lambdas hold this window, so a page must not outlive it;
// the destructor drops the pages first for that reason. Wishes for a redraw come back through the
// window instead of going to the drawing directly, which lets it hold them while a change is being
// delivered.
TPageEvents TPZWMainForm::PageEvents() {
    TPageEvents events;
    events.SetGrafikUpdateAction = [this](TGrafikUpdateAction aAction) { SetGrafikUpdateAction(aAction); };
    events.RebuildGrafik = [this] { UpdateGrafik(); };
    events.ResetGrafik = [this] { JoinGrafikReset(); };
    events.Data = &fData;
    events.Catalogue = fEnvironment.Catalogue ? fEnvironment.Catalogue : dmPZWDB();
    events.CloseProgress = [this] { CloseProgress(); };
    return events;
}

bool TPZWMainForm::PositionIsUS() const {
    const TPZWPosition* position = fData.GetCurrentPosition();
    // Without a current position the answer is false, so the European pages are the ones
    // addressed.
    return position && position->IsBemessungsvorschriftUS();
}

// Visits the created pages that serve the current position, in slot order. aWithProjekt decides
// whether the project page is among them, and aTexts selects by TextFamily instead of Family. The
// steel-head page shows the difference: its row reads All and EU, so under a US code it is still
// visited for changes but not for texts.
void TPZWMainForm::ForEachPage(const std::function<void(IMainWindowPage&)>& aWork, bool aWithProjekt,
                               bool aTexts) const {
    const bool us = PositionIsUS();
    for (const TPageSlotInfo& info : PageSlots()) {
        IMainWindowPage* page = Page(info.Slot);
        if (!page || (!aWithProjekt && info.Slot == TPageSlot::Projekt)) continue;
        if (PageServes(aTexts ? info.TextFamily : info.Family, us)) aWork(*page);
    }
}

// Null when the page of the current family was not created, even if that of the other family was.
IMainWindowPage* TPZWMainForm::FamilyPage(TPageSlot aEU, TPageSlot aUS) const {
    return Page(PositionIsUS() ? aUS : aEU);
}

// False means cancelled or no dialog from the factory; ShowOrderList prints nothing in either
// case. While ShowModal runs, fOpenDialog lets UpdatePageVisibilities, CollectModelReactions and
// NotifyPages reach the dialog along with the pages.
bool TPZWMainForm::ShowDialog(const TDialogFactory& aFactory) {
    std::unique_ptr<IMainWindowDialog> dialog = aFactory(this, PageEvents());
    if (!dialog) return false;
    dialog->Init();
    // Told of changes while it is open, forgotten however it ends.
    fOpenDialog = dialog.get();
    // Clears the member on any way out, an exception from ShowModal included. It is declared after
    // the dialog and so destroyed before it, which means fOpenDialog does not point at a dialog
    // already deleted.
    struct TForget {
        IMainWindowDialog*& Field;
        ~TForget() { Field = nullptr; }
    } forget{fOpenDialog};
    const bool accepted = dialog->ShowModal();
    // A cancelled dialog has put back what it changed, the results it had dropped included:
    // the result page shows them again.
    if (!accepted)
        if (IMainWindowPage* page = FamilyPage(TPageSlot::Ergebnis, TPageSlot::ErgebnisUS))
            page->UpdateResult();
    return accepted;
}

QWidget* TPZWMainForm::GraphicView() const {
    return fGraphic->Widget();
}

void TPZWMainForm::InitEvents() {
    fData.OnChange() = [this](int aLastChangedItem) { DoNotifyChange(aLastChangedItem); };
    // Only the window's own runner has this signal. With a runner from the environment fOwnRunner
    // is empty, the cast gives null and nothing is connected.
    if (auto* runner = dynamic_cast<TQtCalcRunner*>(fOwnRunner.get()))
        connect(runner, &TQtCalcRunner::calculationFinished, this, [this] {
            // New, Open and Calculate are disabled while a run lasts; this pass enables them again
            // when the run has ended.
            UpdateVisibilities();
            SettleLayouts();
        });
    connect(fNavBar, &TNavigationBar::GroupExpanded, this, &TPZWMainForm::NavBarGroupExpanded);
}

void TPZWMainForm::SettleLayouts() {
    // A layout that changes a widget's size asks its parent's layout again, one turn of the event
    // loop later, and each turn in between would draw the window once more.
    for (int i = 0; i < kLayoutRounds; ++i)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Binds the start tab and the pages of the current family to the project. Pages of the other
// family are left out, so a change of the design code has to come through here again
// (DesignCodeChanged). With aWithProjekt false the project page keeps its state.
void TPZWMainForm::InitPages(bool aWithProjekt) {
    fFormStart->Init();
    ForEachPage([](IMainWindowPage& aPage) { aPage.Init(); }, aWithProjekt);
}

void TPZWMainForm::InitLanguageMenu() {
    // Built anew with every LoadResStrings, since the entries are texts of the current language.
    // Clearing deletes the menu's old actions.
    fLanguageMenu->clear();
    auto* group = new QActionGroup(fLanguageMenu);
    for (const TLanguageEntry& entry : kLanguageEntries) {
        if (!LanguageShipped(entry.Language)) continue;
        QAction* action = fLanguageMenu->addAction(LanguageFlag(entry.Language), ResText(entry.TextId));
        action->setObjectName(QStringLiteral("language%1").arg(static_cast<int>(entry.Language)));
        // UpdateLanguageMenu compares this number with the current language to find the entry to
        // check.
        action->setData(static_cast<int>(entry.Language));
        action->setCheckable(true);
        group->addAction(action);
        const TLanguageSelect language = entry.Language;
        // Queued, because SetLanguage rebuilds this menu and so deletes the very action that was
        // triggered. A direct call would do that while the action is still sending its signal.
        connect(
            action, &QAction::triggered, this, [this, language] { SetLanguage(language); },
            Qt::QueuedConnection);
    }
    UpdateLanguageMenu();
}

// The menu's button takes over name and flag of the current language. If that language is not
// among the entries, none is checked and the button keeps what it showed before.
void TPZWMainForm::UpdateLanguageMenu() {
    const TGetResources* resources = Language();
    for (QAction* action : fLanguageMenu->actions()) {
        const bool current =
            resources && action->data().toInt() == static_cast<int>(resources->Languageselect());
        action->setChecked(current);
        if (current) {
            fLanguageMenuAction->setText(action->text());
            fLanguageMenuAction->setToolTip(action->text());
            fLanguageMenuAction->setIcon(action->icon());
        }
    }
}

// ---- texts and visibilities ----

void TPZWMainForm::LoadResStrings() {
    // Painting is held back until the texts are in place, so the window does not appear half in
    // the old language and half in the new one.
    setUpdatesEnabled(false);
    // The pages show and read numbers in the session's format from their binding on.
    if (const TGetResources* language = Language())
        FormatSettings() =
            SessionNumberFormat(fEnvironment.LocaleName, static_cast<std::uint32_t>(language->GetLCID()));
    // On some platforms Qt adds the application's display name to window titles. It is left empty
    // here because UpdateTitle writes the whole title itself.
    QApplication::setApplicationDisplayName(QString());
    // The text ids have to be set before the commands load their texts, as some of them depend on
    // the design code of the current position.
    UpdateReportCaptions();
    fCommands.LoadResStrings();
    fRibbon->ApplicationButton()->setText(ResText(20000662));
    fBackstage->SetTabCaption(btRecentFiles, ResText(20000661));
    fBackstage->SetTabCaption(btPrintPreview, ResText(20000651));
    fBackstage->SetTabCaption(btImprint, ResText(20000660));
    for (int i = 0; i < ngCount; ++i) fNavBar->SetCaption(i, ResText(kNavGroups[i].TextId));
    fNavBar->SetNoticeText(ResText(20039180));
    fDockInput->setWindowTitle(ResText(20037001));
    fDockGraphic->setWindowTitle(ResText(20037002));
    fDockPlausibility->setWindowTitle(ResText(20037003));
    // Set only when no print preview was built; the label then stands in the tab.
    if (fPrintPreview) fPrintPreview->setText(ResText(20037004));
    fImprint->LoadResStrings();
    // Qt's own texts (message-box buttons, key names) in the language of the program's texts.
    if (const TGetResources* language = Language())
        ApplyFrameworkTexts(static_cast<std::uint32_t>(language->GetLCID()));
    InitLanguageMenu();
    UpdateTitle();
    LoadPageResStrings();
    setUpdatesEnabled(true);
    // Comes last, because the width a page needs can depend on the texts it has just loaded.
    UpdateInputWidth();
}

void TPZWMainForm::UpdateInputWidth() {
    // The width only grows here. It starts at the larger of fInputWidth and 350 at 96 dpi, and is
    // raised to the widest page of the family plus 20. With fInputWidth at 350 on a 96 dpi screen,
    // a page that asks for 400 gives 420, and a later, narrower page leaves it there.
    int width = std::max(fInputWidth, Scaled(*this, 350));
    ForEachPage(
        [&](IMainWindowPage& aPage) { width = std::max(width, aPage.UsualWidth() + Scaled(*this, 20)); });
    // When no page needs more room the dock is left alone, so a width the user has dragged is not
    // undone by a change of language.
    if (width == fInputWidth) return;
    fInputWidth = width;
    fWorkspace->resizeDocks({fDockInput}, {width}, Qt::Horizontal);
}

void TPZWMainForm::UpdateReportCaptions() {
    const TPZWPosition* position = fData.GetCurrentPosition();
    const bool us = position && position->IsBemessungsvorschriftUS();
    const bool sia = position && position->IsBemessungsvorschriftSIA262();
    TCommandList& c = fCommands;
    // Under a US code the short and the long report share one caption, and so do the two series
    // reports. UpdateVisibilities shows the long ones only for European codes, so two commands
    // with the same caption do not stand side by side in a project with US positions alone.
    c.SetTextIds(c.ByName("actKurzausdruck"), us ? 400214 : 400215, 0);
    c.SetTextIds(c.ByName("actLangausdruck"), us ? 400214 : 400216, 0);
    c.SetTextIds(c.ByName("actSerienkurzausdruck"), us ? 20000431 : 20000318, 0);
    c.SetTextIds(c.ByName("actSerienlangausdruck"), us ? 20000431 : 20000319, 0);
    c.SetTextIds(c.ByName("actAusschreibungstext"), sia ? 20000137 : 400241, 0);
}

void TPZWMainForm::LoadPageResStrings() {
    fFormStart->LoadResStrings();
    // The last argument makes the text family decide, so the steel-head page is skipped under a US
    // code.
    ForEachPage([](IMainWindowPage& aPage) { aPage.LoadResStrings(); }, true, true);
    fGraphic->LoadResStrings();
    if (fPrintPreviewPart) fPrintPreviewPart->LoadResStrings();
    fFormPlausibility->LoadResStrings();
    fFormRecentFiles->LoadResStrings();
    fFormProgress->LoadResStrings();
    MergeStartTab();
}

void TPZWMainForm::MergeStartTab() {
    fRibbon->MergeTab(fFormStart->RibbonGroups(), fStartTabIndex, true);
}

void TPZWMainForm::UpdateTitle() {
    // Made of text 400048, a dash and the file name without its folder, with a star at the end
    // while changes are unsaved. The tab further down carries the name of the position, or text
    // 300000 when the name is empty.
    QString title = ResText(400048) + QStringLiteral(" - ") +
                    QString::fromStdString(FileNameOnly(fData.Project().FFileName));
    if (fData.Changed()) title += QLatin1Char('*');
    setWindowTitle(title);
    const TPZWPosition* position = fData.GetCurrentPosition();
    const QString name = position ? QString::fromStdString(position->FNumber) : QString();
    fRibbon->SetTabCaption(fStartTabIndex, name.isEmpty() ? ResText(300000) : name);
}

void TPZWMainForm::UpdateVisibilities() {
    TProject& project = fData.Project();
    const TPZWPosition* position = fData.GetCurrentPosition();
    if (!position) return;
    const TCommandList& c = fCommands;
    const bool eu = position->IsBemessungsvorschriftEU();
    // The series reports and the lists cover the whole project. Their visibility therefore asks
    // all positions, while the long report of one position asks only the current one.
    const bool allEU = project.FPositions->AllPositionsEU();
    // A series needs at least two positions; with one, its commands stay visible but disabled.
    const bool series = project.FPositions->Count() > 1;
    for (const char* name : {"actShowReleaseHistory", "actPrintPreview", "actKurzausdruck",
                             "actSerienkurzausdruck", "actDatenzusammenstellung", "actAnordnungsschema"})
        c.ByName(name)->setVisible(true);
    c.ByName("actLangausdruck")->setVisible(eu);
    for (const char* name : {"actSerienlangausdruck", "actAusschreibungstext", "actStueckliste",
                             "actBestellliste", "actUebersichtStahlpilze"})
        c.ByName(name)->setVisible(allEU);
    fBackstage->SetTabVisible(btPrintPreview, true);
    c.ByName("actKurzausdruck")->setEnabled(position->IsPrintableShort());
    c.ByName("actLangausdruck")->setEnabled(position->IsPrintableLong());
    c.ByName("actSerienkurzausdruck")->setEnabled(series);
    c.ByName("actSerienlangausdruck")->setEnabled(series);
    c.ByName("actUebersichtStahlpilze")->setEnabled(project.FPositions->IsStahlpilzVorhanden());

    const TBauteilposition member = position->FBeton->FBauteilposition;
    const TCustomStuetze& column = *position->FStuetze;
    // Openings are offered for three kinds of member and for column types up to stWandEcke. The
    // comparison leans on the order of the column types, so a type inserted before stWandEcke
    // would be let in without any change here.
    bool openings = (member == btMassivDecke || member == btElementDecke || member == btFundamentPlatte) &&
                    column.FTyp <= stWandEcke;
    // Under this design code the group also goes when FQuerkraftbereicheBemessen is set. The field
    // exists on the EC2 column; for a column of another class the cast gives null and the answer
    // from above stands.
    if (position->IsBemessungsvorschriftETA_Z_90_9_901())
        if (const auto* ec2 = dynamic_cast<const TStuetzeEC2*>(&column);
            ec2 && ec2->FQuerkraftbereicheBemessen)
            openings = false;
    const auto* sia2013Load = dynamic_cast<const TLoadSIA2013*>(position->FLoad.get());
    // The reinforcement group disappears only when three things come together: the 2013 SIA code,
    // a load of the matching class and prtNaeherungsstufe1 for the slab rotation. If the load is
    // of another class, the group stays.
    const bool reinforcement = !(position->IsBemessungsvorschriftSIA262_2013() && sia2013Load &&
                                 sia2013Load->FPlattenrotation == prtNaeherungsstufe1);
    fNavBar->SetGroupVisible(ngAussparungen, openings);
    fNavBar->SetGroupVisible(ngBewehrung, reinforcement);
    fNavBar->SetGroupVisible(ngStahlpilz, position->CanStahlpilz());
    // results that went are no longer brought into view
    if (!position->IsBerechnet()) fNavBar->ResultsGone();
    // Needs a current result as well, so the tab goes away as soon as the results are dropped.
    fGraphic->SetBondTabVisible(eu && member == btElementDecke && position->FResultList->CurrentResult());
    // The run works on the open project: it stays open until the run is over.
    for (const char* name : {"actNewProject", "actOpenProject"})
        c.ByName(name)->setEnabled(!CalculationRunning());
    UpdateTitle();
    UpdatePageVisibilities();
}

void TPZWMainForm::UpdatePageVisibilities() {
    fFormStart->UpdateVisibilities();
    // Set after the start tab's own pass, so that the running calculation has the last word on
    // this command. OpenProgress calls this method for the same reason: no second run is to be
    // started from the ribbon.
    fFormStart->Commands().ByName("actCalculate")->setEnabled(!CalculationRunning());
    if (fOpenDialog) fOpenDialog->UpdateVisibilities();
    // The pages of the other code family are hidden.
    const bool us = PositionIsUS();
    // Goes over all slots, not just those of the family, because the pages of the other family
    // have to be hidden here. ForEachPage below then reaches only the pages that were shown.
    for (const TPageSlotInfo& info : PageSlots())
        if (IMainWindowPage* page = Page(info.Slot)) page->Widget()->setVisible(PageServes(info.Family, us));
    ForEachPage([](IMainWindowPage& aPage) { aPage.UpdateVisibilities(); });
    fGraphic->UpdateVisibilities();
    fFormPlausibility->UpdatePlausibilities();
    fFormRecentFiles->UpdateVisibilities();
}

void TPZWMainForm::RefreshPlausibilities() {
    fCalc->RefreshPlausibilities(true);
}

// ---- commands ----

void TPZWMainForm::ActButtonExecute(int aTag) {
    // Every command works on what was typed, also when the editor was not left.
    CommitPendingEdit();
    switch (aTag) {
        case tagNewProject:
            NewProject();
            break;
        case tagOpenProject:
            OpenProject();
            break;
        case tagSaveProject:
            SaveProject();
            break;
        case tagSaveProjectAs:
            SaveProjectAs();
            break;
        case tagShowReleaseHistory:
            ShowReleaseHistory();
            break;
        case tagShowUpdate:
            StartUpdateClient();
            break;
        case tagKurzausdruck:
            ShowReport(rtKurz);
            break;
        case tagLangausdruck:
            ShowReport(rtLang);
            break;
        case tagSerienkurzausdruck:
            ShowReport(rtSerienkurzausdruck);
            break;
        case tagSerienlangausdruck:
            ShowReport(rtSerienlangausdruck);
            break;
        case tagAusschreibungstext: {
            const TPZWPosition* position = fData.GetCurrentPosition();
            // A position under SIA 262 has its own type for this report; UpdateReportCaptions
            // changes the command's caption by the same test.
            ShowReport(position && position->IsBemessungsvorschriftSIA262() ? rtAuschreibungNPK
                                                                            : rtAuschreibung);
            break;
        }
        case tagStueckliste:
            ShowReport(rtStueckliste);
            break;
        case tagBestellliste:
            ShowOrderList();
            break;
        case tagDatenzusammenstellung:
            ShowReport(rtDatenzusammenstellung);
            break;
        case tagAnordnungsschema:
            ShowReport(rtAnordnungsschema);
            break;
        case tagExit:
            // Leads to closeEvent, which decides whether the window may close.
            close();
            break;
        case tagUebersichtStahlpilze:
            ShowReport(rtUebersichtStahlpilze);
            break;
        default:
            break;
    }
}

void TPZWMainForm::ShowReport(TReportType aReportType) {
    // Stored before the tab is switched. Changing the tab calls BackstageTabChanged, which has the
    // preview build the report of the type found in the project; in the other order it would build
    // the previous one.
    fData.Project().FReportType = aReportType;
    if (fBackstage->ActiveTab() != btPrintPreview) SetActiveBackstageTab(btPrintPreview);
    ShowBackstage();
}

void TPZWMainForm::ShowOrderList() {
    // The list follows the OK of the order-data dialog; without that dialog it shows the order
    // data as they are.
    if (!fEnvironment.Parts.OrderData || ShowDialog(fEnvironment.Parts.OrderData)) ShowReport(rtBestellliste);
}

void TPZWMainForm::StartUpdateClient() {
    // A configuration from the environment goes before the global one. If neither can be had, the
    // outcome is the same as for a missing update program, so the user gets a message instead of a
    // command that does nothing.
    TUpdateConfig* config = fEnvironment.UpdateConfig;
    if (!config) config = dynamic_cast<TUpdateConfig*>(GetUpdateConfig());
    const TUpdateCommandResult result =
        config ? RunUpdateCommand(*config) : TUpdateCommandResult::NoUpdateProgram;
    // The command says why nothing happened (the notices at start and end stay silent).
    if (result == TUpdateCommandResult::NoUpdateProgram)
        fPrompts->Inform(this, ResText(20037602));
    else if (result == TUpdateCommandResult::NotStarted)
        fPrompts->Error(this, ResText(20037603));
}

// The environment can take over how dialogs are shown. The dialogs passed in live on the caller's
// stack, so a replacement has to be finished with the dialog when it returns.
void TPZWMainForm::RunModal(QDialog& aDialog) {
    if (fEnvironment.ShowModal)
        fEnvironment.ShowModal(aDialog);
    else
        aDialog.exec();
}

void TPZWMainForm::ShowReleaseHistory() {
    const TPageFetcher fetcher =
        fEnvironment.ReleaseHistoryFetcher ? fEnvironment.ReleaseHistoryFetcher : NetworkPageFetcher();
    const std::string base =
        fEnvironment.MachineSettings ? GetReleaseHistoryURL(*fEnvironment.MachineSettings) : "";
    TfrmReleaseHistory window(this, fetcher, QString::fromStdString(base));
    window.Init();
    RunModal(window);
}

void TPZWMainForm::ShowProgramInfo() {
    std::vector<fs::path> files = fEnvironment.ProgramInfoFiles;
    if (files.empty())
        files = ProgramInfoFiles(GetExecutableFile(), GetCalcDllFolder(), GetPrintDllFolder(),
                                 GetCommonDataFolder());
    TfrmPZWProgramInfo window(this, std::move(files));
    window.Init();
    RunModal(window);
}

void TPZWMainForm::CommitPendingEdit() {
    // The ribbon's buttons and the shortcuts take no focus: the editor being typed into still
    // has it. Moving it to the status bar makes the editor write its value; that change is
    // delivered before this returns (no other change is being delivered when a command starts).
    QWidget* status = statusBar();
    // With the focus already on the status bar there is no open editor and nothing to do. A second
    // call in the same command therefore has no effect.
    if (QApplication::focusWidget() != status) status->setFocus(Qt::OtherFocusReason);
}

bool TPZWMainForm::ProjectFileExists() const {
    // A project that was never saved has just a caption as its file name, without a folder. It is
    // not absolute and so counts as having no file, even if a file of that name lies in the
    // working directory. A file deleted since the last save counts as missing too.
    const fs::path file(fData.Project().FFileName);
    std::error_code ec;
    return file.is_absolute() && fs::is_regular_file(file, ec);
}

std::int32_t TPZWMainForm::Lcid() const {
    return LcidFromLocaleName(fEnvironment.LocaleName);
}

// True means that the caller may drop the open project: nothing was changed, the user does not
// want to save, or saving has succeeded. False stops the command that asked.
bool TPZWMainForm::QuerySaveChanges() {
    if (!fData.Changed()) return true;
    // Kept from before the question, so that the wording and the way of saving match: a project
    // with a file is saved to it, one without is asked for a name.
    const bool exists = ProjectFileExists();
    const QString question =
        exists ? ResTextFormat(400269, QString::fromStdString(FileNameOnly(fData.Project().FFileName)))
               : ResText(400270);
    switch (fPrompts->AskYesNoCancel(this, question)) {
        case IUserPrompts::TAnswer::Cancel:
            return false;
        case IUserPrompts::TAnswer::No:
            return true;
        case IUserPrompts::TAnswer::Yes:
            break;
    }
    if (exists)
        SaveProject();
    else
        SaveProjectAs();
    // Both ways of saving clear the mark only after a successful write. A cancelled file dialog
    // and a failed write leave it set, which gives false here and keeps the project open.
    return !fData.Changed();
}

void TPZWMainForm::InitNewProject() {
    TProject& project = fData.Project();
    // A new project keeps the design code and kind of the one it replaces; only at the start, when
    // there is no position yet, do they come from the locale. Both are copied out before
    // project.New, after which the old position must not be used any more.
    TPZWPosition* current = project.FPositions->Count() > 0 ? project.GetCurrentPosition() : nullptr;
    TProjektKennungType kind = pktEU;
    TBemessungsvorschriftPZW code = bvEC2;
    if (current) {
        code = current->Bemessungsvorschrift();
        kind = project.ProjektKennung();
    } else {
        const TLocaleDefaults defaults = LocaleDefaults(Lcid());
        kind = defaults.Kind;
        code = defaults.Code;
    }
    TPZWRegistry registry(*fEnvironment.UserSettings);
    registry.LoadFromRegistry(kind);
    project.New(code);
    project.FFileName = ResText(400000).toStdString();
    // Its one position is named as at the start of the program.
    project.GetCurrentPosition()->FNumber = (ResText(400122) + QStringLiteral(" 1")).toStdString();
    project.FBauvorhaben.clear();
    project.FAnschrift = registry.Anschrift;
    project.FBearbeiter = registry.Bearbeiter;
    project.FDate.Value = LocalNow();
    TPZWPosition& position = *project.GetCurrentPosition();
    TEinstellung& settings = *position.FEinstellung;
    settings.FVerlegeart = registry.Verlegeart;
    settings.FAnkerdurchmesser = registry.Ankerdurchmesser;
    settings.FZwischenelemente = registry.Zwischenelemente;
    settings.FIsAeussererRundschnittCRkc = registry.IsAeussererRundschnittCRkc;
    settings.FAeussererRundschnittCRkc = registry.AeussererRundschnittCRkc;
    // The stored rail position applies to the other codes; a US position starts with pstUnten
    // whatever the settings say.
    settings.FPositionSchienen = position.IsBemessungsvorschriftUS() ? pstUnten : registry.PositionSchienen;
    // Comes after the values from the settings, so where both set the same field, the default of
    // the language stands.
    if (const TGetResources* resources = Language())
        ApplyLanguageDefaults(resources->Languageselect(), position);
    project.SetCurrentPosition(&position);
    fData.SetChanged(false);
}

void TPZWMainForm::NewProject() {
    // The running calculation is tested first, so the user is not asked about saving for a command
    // that would then be refused.
    if (CalculationRunning() || !QuerySaveChanges()) return;
    InitNewProject();
    fData.GetCurrentPosition()->UpdatePosition();
    InitPages(true);
    RefreshPlausibilities();
    UpdateVisibilities();
    PostGrafikUpdate(uaReset);
    // Tells the preview at the end, when the new project is complete, so that it lets go of the
    // old report.
    if (fPrintPreviewPart) fPrintPreviewPart->ProjectReplaced(fData.Project(), fData.Project().FFileName);
}

void TPZWMainForm::OpenProject() {
    CommitPendingEdit();
    std::string folder;
    if (ProjectFileExists()) folder = fs::path(fData.Project().FFileName).parent_path().string();
    if (!QuerySaveChanges()) return;
    const std::optional<std::string> name =
        fPrompts->OpenFileName(this, ResText(400001), TFileFolders::StartFolder(TFileKind::Project, folder));
    if (!name) return;
    // Remembered before the file is opened: a file that turns out to be unreadable still sets the
    // folder in which the next dialog starts.
    TFileFolders::Remember(TFileKind::Project, *name);
    OpenProjectFile(*name, 0);
}

// The common path for the file dialog, the recent lists and the command line. It does not ask
// about unsaved changes, so a caller that can meet some has to call QuerySaveChanges first. False
// means that a run was in progress or that the file could not be opened; the user has been told in
// the second case.
bool TPZWMainForm::OpenProjectFile(const std::string& aFileName, int aIndex) {
    if (CalculationRunning()) return false;
    const TProjectOpening opening = OpenProjectFileInto(fData, aFileName, aIndex, GetCatalogueAccess());
    if (!opening.Opened) {
        const QString failure = QString::fromStdString(opening.Failure);
        if (opening.FailureIsNote)
            fPrompts->Inform(this, failure);
        else
            fPrompts->Error(this, failure);
        return false;
    }
    if (opening.Upgraded) fPrompts->Inform(this, ResText(20000616));
    InitPages(true);
    ResetGrafikView();
    // The opened project can have another design code than the one before, and the report captions
    // and the choice of pages whose texts are loaded depend on it.
    LoadResStrings();
    RefreshPlausibilities();
    UpdateVisibilities();
    SettleOpenedProject(fData, opening);
    AddRecentFile(opening.FileName);
    UpdateTitle();
    if (fPrintPreviewPart) fPrintPreviewPart->ProjectReplaced(fData.Project(), opening.FileName);
    // Checked after the project is on screen. Faulty stored inputs are reported, but the project
    // stays open and the result is still true.
    const std::string faults =
        StoredInputFaultText(fData.Project(), fEnvironment.Parts.StoredInputs, opening.FileName);
    if (!faults.empty()) fPrompts->Error(this, QString::fromStdString(faults));
    return true;
}

void TPZWMainForm::SaveProject() {
    // True for a project that was never saved and for one whose file has gone since; both need a
    // name from the user.
    if (!ProjectFileExists()) {
        SaveProjectAs();
        return;
    }
    // After a failed write the changed mark stays set, on which QuerySaveChanges relies.
    if (!WriteProjectFile(fData.Project().FFileName)) return;
    fData.SetChanged(false);
    UpdateTitle();
}

bool TPZWMainForm::WriteProjectFile(const std::string& aFileName) {
    // Every error of the write is the user's message (the project and its unsaved state stay as
    // they are); the error's own text goes to the log.
    try {
        fData.Project().SaveToFile(aFileName);
        // The only way to true. Both handlers below show a message and then reach the false at the
        // end, so callers need no message of their own.
        return true;
    } catch (const EProjectTooLarge& e) {
        std::fprintf(stderr, "PZWCalculation: %s: %s\n", aFileName.c_str(), e.what());
        const QLocale locale;
        const bool items = e.Measure() == EProjectTooLarge::TMeasure::ListItems;
        // Counts of list items are shown as whole numbers, other amounts in millions with one
        // decimal place: 12,345,678 appears as 12.3, or as 12,3 in a locale with a decimal comma.
        const auto amount = [&](std::size_t aValue) {
            return items ? locale.toString(static_cast<qulonglong>(aValue))
                         : locale.toString(static_cast<double>(aValue) / 1e6, 'f', 1);
        };
        fPrompts->Error(
            this, ResTextFormat(items ? 20038300 : 20038301,
                                {QString::fromStdString(aFileName), amount(e.Amount()), amount(e.Bound())}));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PZWCalculation: %s: %s\n", aFileName.c_str(), e.what());
        fPrompts->Error(this, QString::fromStdString(
                                  FileFailureText(TFileTask::SaveProject, aFileName, FaultOfException(e))));
    }
    return false;
}

void TPZWMainForm::SaveProjectAs() {
    TProject& project = fData.Project();
    // Proposes the bare file name in the start folder. A project that already has its file is
    // proposed with its full path instead.
    std::string preset = TFileFolders::InFolder(TFileFolders::StartFolder(TFileKind::Project),
                                                FileNameOnly(project.FFileName));
    if (ProjectFileExists()) preset = project.FFileName;
    const std::optional<std::string> typed = fPrompts->SaveFileName(this, ResText(400003), preset);
    if (!typed) return;
    TFileFolders::Remember(TFileKind::Project, *typed);
    // The extension is added before the test for an existing file. Otherwise the test would look
    // at the name as typed, and the question about overwriting could be missed for the file that
    // is really written.
    const std::string name = ProjectFileNameWithExtension(*typed);
    std::error_code ec;
    if (fs::exists(name, ec) &&
        !fPrompts->AskYesNo(this, ResTextFormat(20001233, QString::fromStdString(name)), true))
        return;
    if (!WriteProjectFile(fs::absolute(name, ec).string())) return;
    // Taken over only after the write has succeeded, so a failure leaves the project with its old
    // name. The path has to be absolute, because ProjectFileExists treats a relative name as no
    // file and the next save would ask for a name again.
    project.FFileName = fs::absolute(name, ec).string();
    fData.SetChanged(false);
    AddRecentFile(project.FFileName);
    UpdateTitle();
}

void TPZWMainForm::AddRecentFile(const std::string& aFileName) {
    fFormRecentFiles->AddRecentFile(aFileName);
}

void TPZWMainForm::WithProjectCommandsDisabled(const std::function<void()>& aWork) {
    const TCommandList& c = fCommands;
    const std::vector<QAction*> project{c.ByName("actNewProject"), c.ByName("actOpenProject"),
                                        c.ByName("actSaveProject"), c.ByName("actSaveProjectAs")};
    // The work opens dialogs, and these run an event loop of their own. Disabled, the four
    // commands cannot start a second opening or saving from within the first.
    for (QAction* action : project) action->setEnabled(false);
    // Enabled again whatever the work ends with.
    struct TEnableAgain {
        const std::vector<QAction*>& Actions;
        // Runs on a normal return as well as on an exception. The object is declared after the
        // vector it refers to, so the reference is still valid at that moment.
        ~TEnableAgain() {
            for (QAction* action : Actions) action->setEnabled(true);
        }
    } again{project};
    aWork();
}

void TPZWMainForm::RecentFileClick(const std::string& aFileName) {
    WithProjectCommandsDisabled([&] {
        // A cancelled question leaves the backstage open, with the list the user clicked in.
        if (!QuerySaveChanges()) return;
        OpenProjectFile(aFileName, 0);
        // Closes whether or not the file could be opened.
        CloseBackstage();
    });
}

void TPZWMainForm::RecentFolderClick(const std::string& aFolder) {
    WithProjectCommandsDisabled([&] {
        if (!QuerySaveChanges()) return;
        const std::optional<std::string> name = fPrompts->OpenFileName(this, ResText(400001), aFolder);
        if (name) OpenProjectFile(*name, 0);
        // Reached also when the file dialog was cancelled, so the user is back in the workspace
        // with the old project.
        CloseBackstage();
    });
}

// ---- language ----

void TPZWMainForm::SetLanguage(TLanguageSelect aLanguage) {
    TGetResources* resources = Language();
    if (!resources) return;
    resources->SetRegistryKey(std::string(kProgramKey));
    resources->SetLanguageselect(aLanguage);
    // A project never saved is named in the new language (the title, the proposed file names).
    if (!ProjectFileExists()) fData.Project().FFileName = ResText(400000).toStdString();
    // Texts only: the national defaults of a language are those of the positions made from now
    // on (the current one keeps its data and its results). The texts first: they set the number
    // format in which the messages then give their values.
    LoadResStrings();
    RefreshPlausibilities();
    UpdateLanguageMenu();
    const TPZWPosition* position = fData.GetCurrentPosition();
    if (!position) return;
    const TBemessungsvorschriftPZW code = position->Bemessungsvorschrift();
    // Read back from the resources, so the notes go by the language now in force and not by the
    // one asked for.
    const TLanguageSelect now = resources->Languageselect();
    const bool swiss = now == lsDE_CH || now == lsFR_CH || now == lsIT_CH;
    const bool european = now == lsDE_DE || now == lsEN_GB || now == lsFR_FR || now == lsIT_IT ||
                          now == lsPL || now == lsCS || now == lsNL_NL || now == lsES_ES || now == lsRO;
    // Notes a language and a design code that do not belong together: a Swiss language with an EC2
    // code, or one of the European languages listed with an SIA code. Languages in neither list,
    // such as lsDE_AT and lsEN_US, bring no note. Nothing is changed in the position.
    if (IsEC2Code(code) && swiss) fPrompts->Inform(this, ResText(400415));
    if (IsSIACode(code) && european) fPrompts->Inform(this, ResText(400416));
}

// ---- backstage ----

void TPZWMainForm::ShowBackstage() {
    fStack->setCurrentWidget(fBackstage);
    fBackstage->setFocus(Qt::OtherFocusReason);
}

void TPZWMainForm::CloseBackstage() {
    fStack->setCurrentWidget(fWorkspace);
    // Goes back to the recent files so that the next report is built anew: ShowReport switches the
    // tab only if another one is active, and the preview is filled when its tab changes.
    if (fBackstage->ActiveTab() != btRecentFiles) SetActiveBackstageTab(btRecentFiles);
}

bool TPZWMainForm::BackstageOpen() const {
    return fStack->currentWidget() == fBackstage;
}

void TPZWMainForm::SetActiveBackstageTab(TBackstageTab aTab) {
    fBackstage->SetActiveTab(aTab);
}

void TPZWMainForm::BackstageTabChanged(int aTab) {
    if (aTab == btRecentFiles) fFormRecentFiles->UpdateLists();
    if (aTab == btPrintPreview && fPrintPreviewPart)
        fPrintPreviewPart->ShowReport(fData.Project(), fData.Project().FFileName);
}

// ---- layout ----

void TPZWMainForm::LoadLayoutFromRegistry() {
    TPZWRegistry registry(*fEnvironment.UserSettings);
    registry.LoadFromRegistry(fData.Project().ProjektKennung());
    // In the order of the group constants, because the loop uses the position in the array as the
    // group number. The results group follows on its own.
    const bool expanded[ngCount - 1] = {
        registry.XPProjektverwaltung, registry.XPStuetze,   registry.XPBeton,       registry.XPBelastung,
        registry.XPBewehrung,         registry.XPStahlpilz, registry.XPAussparungen};
    for (int i = 0; i < ngCount - 1; ++i) fNavBar->SetExpanded(i, expanded[i]);
    fNavBar->SetExpanded(ngErgebnis, registry.XPErgebnis);
    const TBytesValue layout =
        TRegistryHelper::GetBytesOrDefault(*fEnvironment.UserSettings, kProgramKey, kLayoutValue, {});
    // Docks are matched by object name, so BuildWorkspace has to have created them by now.
    if (!layout.empty())
        fWorkspace->restoreState(
            QByteArray(reinterpret_cast<const char*>(layout.data()), static_cast<qsizetype>(layout.size())));
    // Applied after the dock layout, so that the stored input width wins. It also becomes the
    // lower limit from which UpdateInputWidth starts.
    if (registry.InputWidth > 0) {
        fInputWidth = registry.InputWidth;
        fWorkspace->resizeDocks({fDockInput}, {registry.InputWidth}, Qt::Horizontal);
    }

    TPZWPosition* position = fData.GetCurrentPosition();
    // The design code of the last run, or that of the locale when none was stored. It was read at
    // the top of the constructor, before other settings code could write a default in its place.
    position->SetBemessungsvorschrift(fStoredDesignCode.value_or(LocaleDefaults(Lcid()).Code));
    position->ReinitPosition();
    registry.LoadFromRegistry(fData.Project().ProjektKennung());
    // The command is hidden only when the machine settings exist and contain "KeinUpdate" as true.
    // Without settings or without the value it stays visible.
    fCommands.ByName("actShowUpdate")
        ->setVisible(!(fEnvironment.MachineSettings &&
                       TRegistryHelper::GetBooleanOrDefault(*fEnvironment.MachineSettings, kMakerKey,
                                                            "KeinUpdate", false)));
}

void TPZWMainForm::SaveLayoutToRegistry() {
    TPZWRegistry registry(*fEnvironment.UserSettings);
    // Loaded first, so that fields not set below still have their stored values when the groups
    // are written.
    registry.LoadFromRegistry(fData.Project().ProjektKennung());
    // RestoreWindowState compares with the same 2 for a maximised window; 0 stands for any other
    // state.
    registry.WindowState = isMaximized() ? 2 : 0;
    registry.XPProjektverwaltung = fNavBar->Expanded(ngProjektverwaltung);
    registry.XPStuetze = fNavBar->Expanded(ngStuetze);
    registry.XPBeton = fNavBar->Expanded(ngBeton);
    registry.XPBelastung = fNavBar->Expanded(ngBelastung);
    registry.XPBewehrung = fNavBar->Expanded(ngBewehrung);
    registry.XPStahlpilz = fNavBar->Expanded(ngStahlpilz);
    registry.XPAussparungen = fNavBar->Expanded(ngAussparungen);
    registry.XPErgebnis = fNavBar->Expanded(ngErgebnis);
    registry.InputWidth = fDockInput->width();
    if (const TPZWPosition* position = fData.GetCurrentPosition())
        registry.Bemessung = position->Bemessungsvorschrift();
    registry.SaveToRegistryWindow();
    registry.SaveToRegistryXPBar();
    registry.SaveToRegistryBemessung();
    const QByteArray state = fWorkspace->saveState();
    TRegistryHelper::SetBytes(*fEnvironment.UserSettings, kProgramKey, kLayoutValue,
                              TBytesValue(state.begin(), state.end()));
}

void TPZWMainForm::RestoreWindowState() {
    TPZWRegistry registry(*fEnvironment.UserSettings);
    registry.LoadFromRegistry(fData.Project().ProjektKennung());
    const QScreen* screen = this->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect();
    // The minimum never exceeds the screen's work area.
    if (screen)
        setMinimumSize(std::min(kMinimumWindowWidth, area.width()),
                       std::min(kMinimumWindowHeight, area.height()));
    if (registry.WindowState == 2) {
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    if (!screen) return;
    if (area.height() < height() || area.width() < width()) {
        resize(std::min(width(), area.width()), std::min(height(), area.height()));
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

// ---- events ----

void TPZWMainForm::closeEvent(QCloseEvent* aEvent) {
    // With the backstage open, a request to close only leads back to the workspace; the next one
    // reaches the part below.
    if (BackstageOpen()) {
        CloseBackstage();
        aEvent->ignore();
        return;
    }
    CommitPendingEdit();
    // During a run the window stays open, and the question about saving is not asked at all.
    const bool canClose = !CalculationRunning() && QuerySaveChanges();
    // Stored before the outcome is applied, so the layout is kept even if the user cancels and the
    // window stays.
    SaveLayoutToRegistry();
    if (canClose)
        aEvent->accept();
    else
        aEvent->ignore();
}

void TPZWMainForm::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_F1) {
        ShowProgramInfo();
        aEvent->accept();
        return;
    }
    // The key of a report that cannot be made now (its command is disabled, or hidden where the
    // design code has no such report) says why.
    const QKeySequence pressed(aEvent->keyCombination());
    // Qt does not fire the shortcut of a disabled or hidden action, so the key arrives here as an
    // ordinary key press. The shortcut is read from the command itself, and a changed key needs no
    // change here.
    for (const auto& [name, type] : {std::pair{"actKurzausdruck", rtKurz}, {"actLangausdruck", rtLang}}) {
        const QAction* action = fCommands.ByName(name);
        if ((!action->isVisible() || !action->isEnabled()) &&
            action->shortcut().matches(pressed) == QKeySequence::ExactMatch) {
            if (const QString refusal = ReportRefusal(type); !refusal.isEmpty()) {
                fPrompts->Inform(this, refusal);
                aEvent->accept();
                return;
            }
        }
    }
    QMainWindow::keyPressEvent(aEvent);
}

QString TPZWMainForm::ReportRefusal(TReportType aReportType) const {
    const TPZWPosition* position = fData.GetCurrentPosition();
    if (!position) return {};
    const std::int32_t refusal = ReportRefusalText(*position, aReportType);
    // No position and no refusal both give an empty text. keyPressEvent then shows no message and
    // passes the key on.
    if (!refusal) return {};
    const QString name = QString::fromStdString(position->FNumber);
    if (refusal == 20037911) {
        // Say which error keeps the report back.
        const std::string error = FirstResultError(*position->FPlausibilityList);
        if (!error.empty()) return ResTextFormat(20039102, QStringList{name, QString::fromStdString(error)});
    }
    // Also the way out when the list of messages holds no error to name: the general text is shown
    // with the position's name.
    return ResTextFormat(refusal, name);
}

void TPZWMainForm::showEvent(QShowEvent* aEvent) {
    QMainWindow::showEvent(aEvent);
    // Size and state are restored the first time only. Qt sends further show events, for instance
    // when the window was hidden, and these must not undo what the user has set since.
    if (!fShownOnce) {
        fShownOnce = true;
        RestoreWindowState();
    }
    // The first reset also makes the drawing visible, since InitForms has hidden it
    // (ShowGraphicOnce).
    PostGrafikUpdate(uaReset);
}

void TPZWMainForm::NavBarGroupExpanded(int aGroup) {
    // The data module's numbers are one higher than the group constants: group 2 is stored as 3.
    fData.ActiveNavBarGroup = static_cast<TNavBarGroupType>(aGroup + 1);
    if (aGroup < ngErgebnis) {
        const TGroupView& view = kGroupViews[aGroup];
        // The menu of the openings page is used in the drawing only while the openings group is
        // the one opened.
        fGraphic->UseOpeningsPopup(aGroup == ngAussparungen);
        fGraphic->SetDetail(view.Detail);
        fGraphic->SetView(view.View);
        fGraphic->RemoveHighlighting();
        ResetGrafik();
    } else {
        ResetGrafikView();
    }
    const bool us = PositionIsUS();
    // Tells only the pages of the opened group that serve the current code; of a pair such as
    // Belastung and BelastungUS, the hidden one hears nothing.
    for (const TPageSlotInfo& info : PageSlots())
        if (IMainWindowPage* page = Page(info.Slot);
            page && info.Group == aGroup && PageServes(info.Family, us))
            page->Shown();
}

void TPZWMainForm::OpenCommandLine(const QStringList& aArguments) {
    // The first argument is the program itself, so a file name needs at least two.
    if (aArguments.size() < 2) return;
    const std::string name = aArguments.at(1).toStdString();
    if (name.empty() || IsWindowHandleArgument(name)) return;
    // A folder or a missing file is named in a message (the empty project stays open).
    OpenProjectFile(name, 0);
}

// ---- change handling and calculation ----

void TPZWMainForm::DoNotifyChange(int aLastChangedItem) {
    fChange->DoNotifyChange(aLastChangedItem);
}

bool TPZWMainForm::CalculationRunning() const {
    return fCalc->IsCalculating();
}

void TPZWMainForm::ShowInputMessages(const TPlausibilityList& aList) {
    fPrompts->ShowInputMessages(this, aList);
}

void TPZWMainForm::OpenProgress() {
    fFormProgress->setWindowTitle(ResText(400008));
    fFormProgress->SetLabelCaption(ResText(400043));
    fFormProgress->SetProgressMin(0);
    fFormProgress->SetProgressMax(100);
    // No percentage is reported, so the bar just runs; the range from 0 to 100 is set all the
    // same.
    fFormProgress->SetProgressMarquee(true);
    // A run that ends within the delay (most do) never shows the window.
    fFormProgress->ShowOverAfter(this, kProgressDelay);
    UpdatePageVisibilities();
}

void TPZWMainForm::CloseProgress() {
    fFormProgress->Dismiss();
    // F2 after the run: the keyboard comes back to the window.
    fFormProgress->GiveKeyboardBack(this);
}

void TPZWMainForm::ShowCalcFailure(const std::string& aMessage) {
    fPrompts->Error(this, QString::fromStdString(aMessage));
}

void TPZWMainForm::UpdatePlausibilityPanel() {
    fFormPlausibility->UpdatePlausibilities();
}

TElementartAnswer TPZWMainForm::AskAnpassungElementart() {
    // A dialog from the parts goes first. The message box below returns the number of the choice:
    // 1 is Geteilt, 2 is UnGeteilt, and any other value counts as no answer.
    if (fEnvironment.Parts.FollowUp.AnpassungElementart)
        return fEnvironment.Parts.FollowUp.AnpassungElementart(this);
    switch (
        fPrompts->AskChoice(this, ResText(20000230), ResText(400317), ResText(20000231), ResText(20000232))) {
        case 1:
            return TElementartAnswer::Geteilt;
        case 2:
            return TElementartAnswer::UnGeteilt;
        default:
            return TElementartAnswer::None;
    }
}

// AskUmkonfektionierungDialog wins when it is set, then comes the dialog from the parts. With
// neither, the answer is Cancel, so the calculation goes on as if the user had declined.
TUmkonfektionierungAnswer TPZWMainForm::AskUmkonfektionierung(TOptionsUmkonfektionierung aOptions) {
    if (!AskUmkonfektionierungDialog && fEnvironment.Parts.FollowUp.Umkonfektionierung)
        return fEnvironment.Parts.FollowUp.Umkonfektionierung(this, fData, aOptions);
    return AskUmkonfektionierungDialog ? AskUmkonfektionierungDialog(aOptions)
                                       : TUmkonfektionierungAnswer::Cancel;
}

// Chooses in the same order as AskUmkonfektionierung, with Cancel when nobody can be asked.
TTeilflaechenAnswer TPZWMainForm::AskTeilflaechenpressung(TOptionsTeilflaechenpressung aOptions) {
    if (!AskTeilflaechenpressungDialog && fEnvironment.Parts.FollowUp.Teilflaechenpressung)
        return fEnvironment.Parts.FollowUp.Teilflaechenpressung(this, fData, aOptions);
    return AskTeilflaechenpressungDialog ? AskTeilflaechenpressungDialog(aOptions)
                                         : TTeilflaechenAnswer::Cancel;
}

void TPZWMainForm::DesignCodeChanged() {
    // The texts come first: they switch captions and number format, and the pages of the new
    // family are then bound with these in force. The project page is left as it is.
    LoadResStrings();
    InitPages(false);
}

void TPZWMainForm::CurrentPositionShown() {
    ResetGrafikView();
    if (IMainWindowPage* page = FamilyPage(TPageSlot::Ergebnis, TPageSlot::ErgebnisUS)) page->UpdateResult();
    MergeStartTab();
}

void TPZWMainForm::SettingsConfirmed() {
    InitPages(true);
    UpdateVisibilities();
}

void TPZWMainForm::CollectModelReactions(int aItem, const TPZWPosition& aPosition,
                                         std::vector<TModelReaction>& aReactions) {
    // Only collects; applying the reactions is the caller's task. They are added in a fixed order:
    // pages by slot, then an open dialog, then the drawing. Forms that do not serve the current
    // code contribute nothing.
    ForEachPage([&](IMainWindowPage& aPage) { aReactions.push_back(aPage.ModelReaction(aItem, aPosition)); });
    if (fOpenDialog) aReactions.push_back(fOpenDialog->ModelReaction(aItem, aPosition));
    aReactions.push_back(fGraphic->ModelReaction(aItem, aPosition));
}

// The start tab is told with the other forms, after the pages (NotifyOtherForms).
void TPZWMainForm::NotifyPages(int aItem) {
    ForEachPage([aItem](IMainWindowPage& aPage) { aPage.NotifyChange(aItem); });
    if (fOpenDialog) fOpenDialog->NotifyChange(aItem);
}

void TPZWMainForm::ResultsCleared() {
    if (IMainWindowPage* page = Page(TPageSlot::Ergebnis)) page->ClearErgebnis();
    // The bond check belongs to the results that have just gone, so the drawing leaves that tab.
    fGraphic->ShowPlanIfBondTab();
}

void TPZWMainForm::UseOpeningsPopup() {
    fGraphic->UseOpeningsPopup(true);
}

void TPZWMainForm::PostGrafikUpdate(TGrafikUpdateAction aAction) {
    // After every page has had its say about the change: the items delivered in one go (an
    // edit and its follow-ups) share one redraw, the strongest asked for.
    const bool posted = fPendingGrafik != uaNone;
    // The pending action doubles as the sign that a call is already queued. The first request
    // posts the call and later ones only raise the action, so a rebuild followed by a reset ends
    // in a single reset.
    fPendingGrafik = RaiseGrafikUpdateAction(fPendingGrafik, aAction);
    if (posted) return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Taken out and cleared before the drawing starts. A request made during the redraw
            // then finds uaNone and posts a call of its own instead of being lost.
            const TGrafikUpdateAction action = fPendingGrafik;
            fPendingGrafik = uaNone;
            if (action == uaReset)
                ResetGrafik();
            else if (action == uaRebuild)
                UpdateGrafik();
        },
        Qt::QueuedConnection);
}

void TPZWMainForm::JoinGrafikReset() {
    // The redraw posted for the change just delivered fits the zoom too: one redraw.
    if (fPendingGrafik != uaNone) {
        // Overwrites a waiting rebuild as well; the queued call reads the action only when it
        // runs.
        fPendingGrafik = uaReset;
        return;
    }
    ResetGrafik();
}

bool TPZWMainForm::DeferGrafik(TGrafikUpdateAction aAction) {
    // While an item is being delivered the drawing waits for the one redraw of the change.
    if (!fData.NotifyChangeManager().Delivering()) return false;
    // Handed to the change handler, which keeps the strongest wish until the change is through.
    // True tells UpdateGrafik and ResetGrafik to return without drawing.
    fChange->SetGrafikUpdateAction(aAction);
    return true;
}

void TPZWMainForm::NotifyOtherForms(int aItem) {
    fFormStart->NotifyChange(aItem);
    fGraphic->NotifyChange(aItem);
    fFormRecentFiles->NotifyChange(aItem);
}

void TPZWMainForm::SetGrafikUpdateAction(TGrafikUpdateAction aAction) {
    fChange->SetGrafikUpdateAction(aAction);
}

void TPZWMainForm::UpdateGrafik() {
    if (DeferGrafik(uaRebuild)) return;
    fGraphic->UpdateGraphic();
}

void TPZWMainForm::ResetGrafik() {
    if (DeferGrafik(uaReset)) return;
    // Placed behind the deferral, so a reset that is put off does not show the drawing yet either.
    ShowGraphicOnce();
    fGraphic->UpdateGraphicAndResetZoom();
}

void TPZWMainForm::ShowGraphicOnce() {
    if (fGraphicShown) return;
    fGraphicShown = true;
    fGraphic->Widget()->show();
}

void TPZWMainForm::ConstructionClicked(const std::optional<TClickedConstruction>& aClicked) {
    // A click that hit nothing only takes the highlighting away; the pages are not told.
    if (!aClicked) {
        fGraphic->RemoveHighlighting();
        return;
    }
    ForEachPage([&aClicked](IMainWindowPage& aPage) { aPage.ConstructionClicked(*aClicked); }, false);
}

void TPZWMainForm::ClearResultPage() {
    if (IMainWindowPage* page = Page(TPageSlot::Ergebnis)) page->ClearErgebnis();
}

void TPZWMainForm::ResultsTakenOver(TCalcFamily aFamily) {
    if (aFamily == TCalcFamily::US) {
        if (IMainWindowPage* page = Page(TPageSlot::ErgebnisUS)) {
            // The US result page is bound again before it is filled, unlike the European one,
            // which only gets its new results.
            page->Init();
            page->UpdateResult();
        }
        fNavBar->ShowGroup(ngErgebnis);
        return;
    }
    IMainWindowPage* page = Page(TPageSlot::Ergebnis);
    if (page) page->UpdateResult();
    fNavBar->ShowGroup(ngErgebnis);
    // Comes after the results are shown and their group is opened, so the page runs its checks
    // with the new results in view.
    if (page) page->CheckPlausibility();
}

void TPZWMainForm::ResetGrafikView() {
    const TPZWPosition* position = fData.GetCurrentPosition();
    const TCustomResult* result = position ? position->CurrentResult() : nullptr;
    // An existing result is not enough: its kind must differ from rkNichtBerechnet. Otherwise the
    // drawing falls back to the column and drops the openings menu. Both cases end in the plan
    // view with the highlighting gone.
    if (result && result->FResultKind != rkNichtBerechnet) {
        fNavBar->SetExpanded(ngErgebnis, true);
        fGraphic->SetDetail(gdResult);
    } else {
        fGraphic->UseOpeningsPopup(false);
        fGraphic->SetDetail(gdStuetze);
    }
    fGraphic->SetView(ga2D_Draufsicht);
    fGraphic->RemoveHighlighting();
    ResetGrafik();
}

void TPZWMainForm::RebindLoadEditors() {
    // Under a US code this is the US load page; both pages take the same two calls.
    if (IMainWindowPage* page = FamilyPage(TPageSlot::Belastung, TPageSlot::BelastungUS)) {
        page->InitEditorenKeBeta();
        page->InitEditorenBodenpressung();
    }
}

void TPZWMainForm::InitPagesWithoutProject() {
    InitPages(false);
}

void TPZWMainForm::OpenReinforcementDialog() {
    if (IMainWindowPage* page = Page(TPageSlot::Bewehrung)) page->OpenReinforcementDialog();
}

}  // namespace pzw
