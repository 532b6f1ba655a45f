// Where the program finds its own files and the user's.
//
// Shipped data and the machine-wide settings lie in the program's own share folder, found from
// the path of the running executable (<bin>/../share/pzw/), never from the current directory or
// a search path. Per-user settings and data follow the XDG base directories. Nothing that is
// loaded as code comes from a per-user or temporary folder. Every function computes its answer
// anew; none keeps state.
#pragma once

#include <string>
#include <string_view>

#include "platform/settings.h"

namespace pzw {

// Registry-style key paths of the program's settings.
inline constexpr std::string_view kMakerKey = "Software\\Velnor";
inline constexpr std::string_view kProgramKey = "Software\\Velnor\\PZW";

// aPath with a '/' at its end (nothing added to an empty path other than the '/').
std::string IncludeTrailingPathDelimiter(std::string aPath);

// The running executable, resolved through /proc/self/exe.
std::string GetExecutableFile();
// The executable's folder; the program's libraries lie there.
std::string GetProgramFolder();
// <executable folder>/../share/pzw/: shipped data and the machine-wide settings.
std::string GetProgramShareFolder();

// Catalogues (VPZW.db, VStahlPilz.db).
std::string GetCommonDataFolder();
// The language-text files.
std::string GetLanguageFolder();
// The libraries the program loads (calculation and print library): <executable folder>/../lib/,
// beside the share folder (each calculation library finds its data from there the same way).
std::string GetCommonDllFolder();
std::string GetCalcDllFolder();
std::string GetPrintDllFolder();
// The print library's file in that folder.
inline constexpr const char* kPrintLibraryFile = "libPZWPrint.so";
// The documents the start tab lists (no trailing delimiter).
std::string GetCommonPdfFolder();
// The machine-wide settings file shipped with the program (read-only for the program).
std::string GetMachineSettingsFile();

// $XDG_CONFIG_HOME/pzw/ (default ~/.config/pzw/): the user's settings.
std::string GetUserConfigFolder();
std::string GetUserSettingsFile();
// $XDG_DATA_HOME/pzw/ (default ~/.local/share/pzw/): the user's data (recent files).
std::string GetUserDataFolder();
// $TMPDIR (default /tmp) with a trailing delimiter.
std::string GetTempFolder();

// "InstallDir" of the maker's key (GetMakerInstallFolder) or the program's key
// (GetProgramInstallFolder), from the machine-wide settings first and from the user's when that
// gave nothing; with a trailing delimiter, empty when set in neither.
std::string GetMakerInstallFolder(const ISettings& aMachine, const ISettings& aUser);
std::string GetProgramInstallFolder(const ISettings& aMachine, const ISettings& aUser);

// The release-history page: the update host of the machine-wide settings ("UpdateHost" under
// the program's key) followed by "/update/releasehistory/".
std::string GetReleaseHistoryURL(const ISettings& aMachine);

// The file-name part of aFileName without its extension ("C:\a\b.c.pdf" gives "b.c"); both '/'
// and '\' end a folder name, as file names in project data may come from either system.
std::string GetFileNameWithoutExt(std::string_view aFileName);

}  // namespace pzw
