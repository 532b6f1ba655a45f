#include "app/program.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QLocale>
#include <cstdio>
#include <cstdlib>

#include "app/calc_library.h"
#include "app/gl_surface_format.h"
#include "app/main_window.h"
#include "app/program_starter.h"
#include "app/res_text.h"
#include "app/splash.h"
#include "app/update_tracking.h"
#include "data/dm_pzw.h"
#include "data/project_file_io.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/core/custom_parameter.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"

namespace pzw {

namespace {

std::string Environment(const char* aName) {
    const char* value = std::getenv(aName);
    return value ? std::string(value) : std::string();
}

bool XDisplayAnswers(const std::string& aDisplay) {
    xcb_connection_t* connection = xcb_connect(aDisplay.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

TProgramFolders ProgramFolders() {
    return {GetProgramShareFolder(), GetUserSettingsFile(), GetUserDataFolder(), GetCalcDllFolder()};
}

TProgram::TProgram(const QStringList& aArguments, const TProgramFolders& aFolders)
    : TProgram(aArguments, aFolders, TMainWindowParts{}) {}

TProgram::TProgram(const QStringList& aArguments, const TProgramFolders& aFolders, TMainWindowParts aParts) {
    const std::string share = IncludeTrailingPathDelimiter(aFolders.Share);
    // A library that is missing stays unloaded; its runs then say so.
    fCalcLibraries = std::make_unique<TCalcLibraries>();
    fCalcLibraries->Load(aFolders.CalcFolder);
    RegisterDesignClasses();
    fUserSettings =
        std::make_unique<TIniSettings>(aFolders.UserSettingsFile, TIniSettings::TAccess::ReadWrite);
    fMachineSettings = std::make_unique<TIniSettings>(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    StartUpdateTracking();
    InitLanguageResources(TGetResources::GetLastUsedLanguage(*fUserSettings, *fMachineSettings, kProgramKey),
                          share + "lang", fUserSettings.get());
    LanguageResources()->SetRegistryKey(std::string(kProgramKey));
    auto catalogues = std::make_unique<TdmPZWDB>(share + "data", *fMachineSettings);
    try {
        catalogues->ConnectStahlPilzDB();
        catalogues->LoadPZWDB(true);
    } catch (const ECatalogueError& e) {
        fCatalogueError = e.what();
    }
    SetdmPZWDB(std::move(catalogues));
    InstallParameterServices(dmPZWDB());
    fFileIO = std::make_unique<TProjectFileIO>();
    TProject::SetFileIO(fFileIO.get());
    fData = std::make_unique<TdmPZW>(*fUserSettings);

    TMainWindowEnvironment environment;
    environment.UserSettings = fUserSettings.get();
    environment.MachineSettings = fMachineSettings.get();
    environment.RecentFilesFile = IncludeTrailingPathDelimiter(aFolders.UserDataFolder) + "PZW.recent.files";
    environment.DocumentsFolder = share + "pdf";
    environment.LocaleName = QLocale::system().name().toStdString();
    environment.Catalogue = dmPZWDB();
    environment.CalcLibraries = fCalcLibraries.get();
    environment.Parts = std::move(aParts);
    fMainWindow = std::make_unique<TPZWMainForm>(*fData, std::move(environment));
    fMainWindow->OpenCommandLine(aArguments);
}

void TProgram::StartUpdateTracking() {
    fProgramStarter = std::make_unique<TQtProgramStarter>();
    TUpdateEnvironment environment;
    environment.Machine = fMachineSettings.get();
    environment.User = fUserSettings.get();
    environment.CommonFilesDir = GetCommonDllFolder();
    environment.ProgramFilesDir = GetProgramFolder();
    // The update program's shared data ("ProgramDataDir" of the maker's machine-wide key).
    environment.ProgramDataDir =
        TRegistryHelper::GetStringOrDefault(*fMachineSettings, kMakerKey, "ProgramDataDir", "/var/lib/");
    environment.WindowsDir = "/etc/";
    environment.SystemDir = "/usr/bin/";
    environment.Now = LocalNow;
    environment.Starter = fProgramStarter.get();
    SetUpdateConfigFactory([environment] { return std::make_unique<TUpdateConfig>(environment); });
    if (TCustomUpdateConfig* config = GetUpdateConfig()) {
        fUpdateTracking = std::make_unique<TUpdateTracking>(*config, GetExecutableFile());
        fUpdateTracking->NotifyProgramStarted();
    }
}

TProgram::~TProgram() {
    fMainWindow.reset();
    if (fUpdateTracking) fUpdateTracking->NotifyProgramClosed();
    fUpdateTracking.reset();
    ResetUpdateConfig();
    SetUpdateConfigFactory(nullptr);
    fData.reset();
    TProject::SetFileIO(nullptr);
    InstallParameterServices(nullptr);
    SetdmPZWDB(nullptr);
    FreeLanguageResources();
    fCalcLibraries.reset();
}

std::string MissingDisplayReason() {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    const std::string display = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    if (!platform.empty() && platform.rfind("xcb", 0) != 0) return {};
    if (platform.empty() && !wayland.empty()) return {};
    if (display.empty()) return "no display to show the window on (DISPLAY is not set)";
    if (!XDisplayAnswers(display)) return "the X display " + display + " cannot be opened";
    return {};
}

int RunProgram(int aArgc, char** aArgv, TMainWindowParts aParts) {
    const std::string reason = MissingDisplayReason();
    if (!reason.empty()) {
        std::fprintf(stderr, "PZWCalculation: %s\n", reason.c_str());
        return 2;
    }
    SetDefaultGlSurfaceFormat();
    QApplication application(aArgc, aArgv);
    QApplication::setApplicationName(QStringLiteral("PZWCalculation"));
    QApplication::setDesktopFileName(QStringLiteral("PZWCalculation"));
    QApplication::setApplicationVersion(QStringLiteral(PZW_VERSION));
    TProgram program(QApplication::arguments(), ProgramFolders(), std::move(aParts));
    {
        TfrmSplash splash;
        splash.exec();
    }
    TPZWMainForm& window = program.MainWindow();
    window.show();
    if (!program.CatalogueError().empty())
        window.Prompts().Error(&window, QString::fromStdString(program.CatalogueError()));
    return QApplication::exec();
}

}  // namespace pzw
