// The program's window for the benchmarks of bench/program: the program's start-up as far as its
// window needs it (once per process, kept to its end), prompts that answer Yes, and a window with
// the program's own parts showing a position. Needs an X display.
#pragma once

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/calc_library.h"
#include "app/main_window.h"
#include "app/ribbon.h"
#include "app/user_prompts.h"
#include "data/dm_pzw.h"
#include "data/project_file_io.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/project.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "program/program_parts.h"
#include "units/unit_system.h"

namespace pzw::bench {

namespace fs = std::filesystem;

inline fs::path BuildDir() {
    return (fs::path(GetExecutableFile()).parent_path() / ".." / "..").lexically_normal();
}

// Yes to every question; every other prompt is counted as a failure of the benchmark.
class TYesPrompts final : public IUserPrompts {
  public:
    TAnswer AskYesNoCancel(QWidget*, const QString&) override { return TAnswer::Yes; }
    bool AskYesNo(QWidget*, const QString&, bool) override { return true; }
    void Inform(QWidget*, const QString&) override {}
    void Error(QWidget*, const QString&) override { ++Errors; }
    int AskChoice(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return 0;
    }
    void ShowInputMessages(QWidget*, const TPlausibilityList&) override { ++Errors; }
    std::optional<std::string> OpenFileName(QWidget*, const QString&, const std::string&) override {
        return {};
    }
    std::optional<std::string> SaveFileName(QWidget*, const QString&, const std::string&) override {
        return {};
    }
    int Errors = 0;
};

// The program's start-up as far as its window needs it, once.
struct TProgramServices {
    TProgramServices() {
        static int argc = 1;
        static char name[] = "pzw_bench_program";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QApplication>(argc, argv);
        const std::string share = (BuildDir() / "share" / "pzw").string() + "/";
        folder = fs::temp_directory_path() /
                 ("pzw-bench-program-" + std::to_string(QCoreApplication::applicationPid()));
        fs::create_directories(folder);
        RegisterDesignClasses();
        SwitchUnitSystem(false);
        user = std::make_unique<TIniSettings>(folder / "user.ini", TIniSettings::TAccess::ReadWrite);
        machine = std::make_unique<TIniSettings>(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        InitLanguageResources(9, share + "lang", nullptr);
        SetdmPZWDB(std::make_unique<TdmPZWDB>(share + "data/", *machine));
        dmPZWDB()->LoadPZWDB(true);
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
        TProject::SetFileIO(&fileIO);
        libraries.Load((BuildDir() / "lib").string());
        TProgramFolders folders;
        folders.Share = share;
        folders.UserSettingsFile = (folder / "settings.ini").string();
        folders.CalcFolder = (BuildDir() / "lib").string();
        parts = ProgramParts(folders);
    }
    std::unique_ptr<QApplication> application;
    fs::path folder;
    std::unique_ptr<TIniSettings> user;
    std::unique_ptr<TIniSettings> machine;
    TProjectFileIO fileIO;
    TCalcLibraries libraries;
    TMainWindowParts parts;
};

// Kept to the end of the process (the windows' parts and the application go down with it); only
// its temporary folder is removed.
inline TProgramServices& Services() {
    static TProgramServices* services = [] {
        auto* made = new TProgramServices;
        static fs::path folder = made->folder;
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(folder, ec);
        });
        return made;
    }();
    return *services;
}

inline QToolButton* CalculateButton(TPZWMainForm& aWindow) {
    for (TRibbonGroup* group : aWindow.Ribbon()->Groups(aWindow.StartTabIndex()))
        for (QToolButton* button : group->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->objectName() == "actCalculate")
                return button;
    return nullptr;
}

// Everything the window still has to do (queued redraws, paint events) is done.
inline void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

// A window of the program at 1280 x 860 on the screen, showing a project of aPosition alone.
struct TBenchWindow {
    explicit TBenchWindow(const TPZWPosition& aPosition) : data(*Services().user) {
        TProgramServices& services = Services();
        auto owned = std::make_unique<TYesPrompts>();
        prompts = owned.get();
        TMainWindowEnvironment environment;
        environment.UserSettings = services.user.get();
        environment.MachineSettings = services.machine.get();
        environment.RecentFilesFile = (services.folder / "PZW.recent.files").string();
        environment.DocumentsFolder = services.folder / "pdf";
        environment.LocaleName = "en_GB";
        environment.CalcLibraries = &services.libraries;
        environment.Parts = services.parts;
        window = std::make_unique<TPZWMainForm>(data, environment, std::move(owned));
        window->resize(1280, 860);
        window->show();
        // The window has the keyboard, as the user's window has it.
        window->activateWindow();
        shown = QTest::qWaitForWindowExposed(window.get()) && QTest::qWaitForWindowActive(window.get());
        auto project = std::make_unique<TProject>();
        project->New(aPosition.Bemessungsvorschrift());
        const TPZWPosition* first = project->GetCurrentPosition();
        project->FPositions->DuplicatePosition(aPosition);
        project->DeletePosition(first);
        const fs::path file = services.folder / "position.pzwc";
        project->SaveToFile(file);
        window->OpenProjectFile(file.string(), 0);
        Settle();
    }
    ~TBenchWindow() {
        window.reset();
        Settle();
    }
    // The Calculate button of the start tab clicked, and the run waited for.
    void ClickCalculate() {
        QTest::mouseClick(CalculateButton(*window), Qt::LeftButton);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (window->CalculationRunning() && std::chrono::steady_clock::now() < until)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        Settle();
    }

    TdmPZW data;
    TYesPrompts* prompts = nullptr;
    std::unique_ptr<TPZWMainForm> window;
    bool shown = false;
};

}  // namespace pzw::bench
