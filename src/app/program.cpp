/*
 * Starts the program, owns its services and takes them down again. RunProgram first makes sure
 * that a display can be reached, then creates the application object, a TProgram, the splash and
 * finally the main window, and enters the event loop. The TProgram constructor sets up services in
 * the order in which they need each other, and some of them are installed globally, so the
 * destructor has to withdraw them explicitly. Catalogue failures do not stop the start: they are
 * collected during construction and shown together once the main window is up, whereas an
 * exception from construction ends the run.
 */
#include "app/program.h"

#include <unistd.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/calc_library.h"
#include "app/gl_surface_format.h"
#include "app/guarded_application.h"
#include "app/main_window.h"
#include "app/program_starter.h"
#include "app/res_text.h"
#include "app/splash.h"
#include "app/update_tracking.h"
#include "data/dm_pzw.h"
#include "data/gittertraeger_db.h"
#include "data/project_file_io.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/core/custom_parameter.h"
#include "platform/catalogue_cipher.h"
#include "platform/file_faults.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "platform/registry_helper.h"

namespace pzw {

namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give an empty string; MissingDisplayReason treats them
// alike.
std::string Environment(const char* aName) {
    const char* value = std::getenv(aName);
    return value ? std::string(value) : std::string();
}

// xcb_connect returns a connection object even on failure, so success is asked for separately and
// the object is released in both cases.
bool XDisplayAnswers(const std::string& aDisplay) {
    xcb_connection_t* connection = xcb_connect(aDisplay.c_str(), nullptr);
    const bool answers = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return answers;
}

}  // namespace

// The values follow the field order of TProgramFolders; as all fields are strings, a swapped pair
// would still compile.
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
    // Both settings come before update tracking, language and catalogues, since each of those
    // steps reads at least one of them.
    fUserSettings =
        std::make_unique<TIniSettings>(aFolders.UserSettingsFile, TIniSettings::TAccess::ReadWrite);
    fMachineSettings = std::make_unique<TIniSettings>(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    StartUpdateTracking();
    // The language texts must be ready before OpenCatalogues, which words its failure messages in
    // the user's language.
    InitLanguageResources(TGetResources::GetLastUsedLanguage(*fUserSettings, *fMachineSettings, kProgramKey),
                          share + "lang", fUserSettings.get());
    LanguageResources()->SetRegistryKey(std::string(kProgramKey));
    auto catalogues = std::make_unique<TdmPZWDB>(share + "data", *fMachineSettings);
    // Filled while still owned locally; after the move below, the catalogues are reached through
    // dmPZWDB() and the local pointer is empty.
    OpenCatalogues(*catalogues, share + "data/");
    SetdmPZWDB(std::move(catalogues));
    InstallParameterServices(dmPZWDB());
    fFileIO = std::make_unique<TProjectFileIO>();
    // Only a bare pointer is handed over; fFileIO keeps the ownership, so the destructor clears
    // the pointer before the object goes.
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
    // Built last because the environment passes it pointers to the settings, the catalogues and
    // the calculation libraries, all of which must outlive the window.
    fMainWindow = std::make_unique<TPZWMainForm>(*fData, std::move(environment));
    fMainWindow->OpenCommandLine(aArguments);
}

namespace {

// Why a catalogue file cannot be read before it is opened at all; Unknown when it can.
TFileFault AccessFault(const std::string& aFile) {
    // The overload with an error code reports a failure through the status instead of throwing.
    std::error_code ec;
    const fs::file_status status = fs::status(aFile, ec);
    if (!fs::exists(status)) return TFileFault::NotFound;
    // Tested before the read access, because a folder can be readable too and would pass as a
    // usable file.
    if (fs::is_directory(status)) return TFileFault::IsFolder;
    if (::access(aFile.c_str(), R_OK) != 0)
        return FaultOfErrorCode(std::error_code(errno, std::generic_category()));
    return TFileFault::Unknown;
}

}  // namespace

// Each catalogue is tried on its own, so one failure does not keep the others from being read. A
// failure adds a message to fCatalogueMessages, and ShowMainWindow presents them later.
void TProgram::OpenCatalogues(TdmPZWDB& aCatalogues, const std::string& aDataFolder) {
    // Each one also goes to the start-up report on stderr, in words that do not change with the
    // language.
    const auto report = [&](TFileTask aTask, const std::string& aFile, TFileFault aFault) {
        std::fprintf(stderr, "PZWCalculation: catalogue not read: %s\n", aFile.c_str());
        fCatalogueMessages.push_back(FileFailureText(aTask, aFile, aFault));
    };
    // The steel-shear-head catalogue, decrypted with the key of the machine-wide settings.
    const std::string steel = aDataFolder + TdmPZWDB::kSteelProfileCatalogue;
    // Looking at the file first gives a missing or unreadable one its precise reason; the catch
    // below then deals with files that exist but do not open as a catalogue.
    if (const TFileFault fault = AccessFault(steel); fault != TFileFault::Unknown) {
        report(TFileTask::ReadSteelHeadCatalogue, steel, fault);
    } else {
        try {
            aCatalogues.ConnectStahlPilzDB();
        } catch (const ECatalogueError& e) {
            std::fprintf(stderr, "PZWCalculation: %s\n", e.what());
            // The key's text is not used here, only whether one is stored: a failure with a stored
            // key is told as damage, one without as a wrong key.
            std::string key;
            const bool hasKey =
                TRegistryHelper::GetString(*fMachineSettings, kProgramKey, kCataloguePasswordValue, key);
            report(TFileTask::ReadSteelHeadCatalogue, steel,
                   hasKey ? TFileFault::Damaged : TFileFault::WrongKey);
        }
    }
    // The anchors; a catalogue without any is as good as damaged.
    const std::string anchors = aDataFolder + TdmPZWDB::kAnchorCatalogue;
    if (const TFileFault fault = AccessFault(anchors); fault != TFileFault::Unknown) {
        report(TFileTask::ReadAnchorCatalogue, anchors, fault);
    } else {
        try {
            aCatalogues.LoadPZWDB(true);
            const TPZWDB& loaded = aCatalogues.PZWDB();
            // Only when both lists are empty does this count as damage; 0 EU anchors and 12 US
            // anchors pass.
            if (loaded.AnchorListEU().Count() == 0 && loaded.AnchorListUS().Count() == 0)
                report(TFileTask::ReadAnchorCatalogue, anchors, TFileFault::Damaged);
        } catch (const ECatalogueError& e) {
            std::fprintf(stderr, "PZWCalculation: %s\n", e.what());
            report(TFileTask::ReadAnchorCatalogue, anchors, TFileFault::Damaged);
        }
    }
    // The lattice girder types: read by the joint-shear dialog when it opens; looked at here so
    // that a missing or damaged file is told at start.
    const std::string girders = aDataFolder + "VPZWGT.db";
    if (const TFileFault fault = AccessFault(girders); fault != TFileFault::Unknown)
        report(TFileTask::ReadGirderCatalogue, girders, fault);
    else if (TGittertraegerDB check; !check.LoadFromDB(girders, true))
        report(TFileTask::ReadGirderCatalogue, girders, TFileFault::Damaged);
}

// The window is shown first so that the box has a visible parent. Messages are separated by a
// blank line: "A" and "B" become "A\n\nB".
void TProgram::ShowMainWindow() {
    fMainWindow->show();
    if (fCatalogueMessages.empty()) return;
    std::string text;
    for (const std::string& message : fCatalogueMessages) {
        if (!text.empty()) text += "\n\n";
        text += message;
    }
    fMainWindow->Prompts().Error(fMainWindow.get(), QString::fromStdString(text));
}

// Needs both settings, so the constructor calls it after creating them.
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
    // The environment is captured by value because the local one ends with this function. The
    // pointers inside it still refer to members of TProgram, so the destructor removes the factory
    // before those members go.
    SetUpdateConfigFactory([environment] { return std::make_unique<TUpdateConfig>(environment); });
    // Without a configuration fUpdateTracking stays empty, and the destructor then sends no
    // closing notice.
    if (TCustomUpdateConfig* config = GetUpdateConfig()) {
        fUpdateTracking = std::make_unique<TUpdateTracking>(*config, GetExecutableFile());
        fUpdateTracking->NotifyProgramStarted();
    }
}

// The main window goes first, as it uses nearly everything below. The closing notice is sent
// before ResetUpdateConfig, because the tracking object was built on that configuration. Both
// settings objects are not reset here; they are destroyed as members after this body and so remain
// available to each step in it.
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

// Only an X display is probed. QT_QPA_PLATFORM set to "offscreen" gives no reason at once, since
// it does not begin with "xcb"; with the variable empty, a set WAYLAND_DISPLAY does the same. In
// the remaining cases DISPLAY must be set and must accept a connection.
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
    // Has to come before the application object: Qt ends the process itself when it cannot start
    // its platform plugin, and the one-line reason would be lost.
    const std::string reason = MissingDisplayReason();
    if (!reason.empty()) {
        std::fprintf(stderr, "PZWCalculation: %s\n", reason.c_str());
        return 2;
    }
    SetDefaultGlSurfaceFormat();
    TGuardedApplication application(aArgc, aArgv);
    QApplication::setApplicationName(QStringLiteral("PZWCalculation"));
    QApplication::setDesktopFileName(QStringLiteral("PZWCalculation"));
    QApplication::setApplicationVersion(QStringLiteral(PZW_VERSION));
    // Declared after the application so that it is destroyed before it, as widgets must not
    // outlive the QApplication. It stands outside the try block because it is needed until the
    // event loop ends.
    std::unique_ptr<TProgram> program;
    try {
        program = std::make_unique<TProgram>(QApplication::arguments(), ProgramFolders(), std::move(aParts));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PZWCalculation: %s\n", e.what());
        QMessageBox::critical(
            nullptr, QStringLiteral("PZWCalculation"),
            QString::fromStdString(GetRes(20037844, std::string_view("The program could not start.")) + "\n" +
                                   FileFaultText(FaultOfException(e))));
        return 1;
    }
    {
        // The braces end the splash's life before the main window is shown.
        TfrmSplash splash;
        splash.exec();
    }
    program->ShowMainWindow();
    return QApplication::exec();
}

}  // namespace pzw
