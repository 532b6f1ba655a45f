// The program's wiring: which page, graphics window, print preview and dialog of the layers
// above the application layer the main window docks. A part that is not built yet is left out;
// the main window then keeps its place empty.
#pragma once

#include <string>

#include "app/main_parts.h"
#include "platform/folders.h"

namespace pzw {

// Where the print preview finds the print library, the user's settings and the program's
// shared files; the installed program's own folders unless said otherwise.
struct TProgramFolders {
    std::string Print = GetPrintDllFolder();
    std::string UserSettingsFile = GetUserSettingsFile();
    std::string Share = GetProgramShareFolder();
};

TMainWindowParts ProgramParts(const TProgramFolders& aFolders = {});

}  // namespace pzw
