// The program's start-up as far as a calculation run needs it, for the benchmarks of the app
// layer: the build tree's share and library folders, found from the program's place
// (<build>/bench/app) or PZW_SHARE_DIR and PZW_CALC_DIR.
#pragma once

#include <QCoreApplication>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "units/unit_system.h"

namespace pzw::bench {

inline std::filesystem::path BuildDir() {
    return (std::filesystem::path(GetExecutableFile()).parent_path() / ".." / "..").lexically_normal();
}

inline std::string Folder(const char* aVariable, const std::filesystem::path& aFallback) {
    const char* dir = std::getenv(aVariable);
    return IncludeTrailingPathDelimiter(dir && *dir ? std::string(dir) : aFallback.string());
}

inline std::string ShareDir() {
    return Folder("PZW_SHARE_DIR", BuildDir() / "share" / "pzw");
}

inline std::string CalcDir() {
    return Folder("PZW_CALC_DIR", BuildDir() / "lib");
}

// The design classes, metric units, the catalogues and the texts, once; and the event loop's
// application, named aProgram.
inline void StartUp(const char* aProgram) {
    static bool done = false;
    if (done) return;
    done = true;
    static int argc = 1;
    static std::string name = aProgram;
    static char* argv[] = {name.data(), nullptr};
    static QCoreApplication application(argc, argv);
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    static TIniSettings machine(ShareDir() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareDir() + "data/", machine));
    dmPZWDB()->LoadPZWDB(true);
    dmPZWDB()->ConnectStahlPilzDB();
    InstallParameterServices(dmPZWDB());
    InitLanguageResources(9, ShareDir() + "lang", nullptr);
}

}  // namespace pzw::bench
