// The program's wiring: which page, graphics window, print preview and dialog of the layers
// above the application layer the main window docks. A part that is not built yet is left out;
// the main window then keeps its place empty.
#pragma once

#include "app/main_parts.h"
#include "app/program.h"

namespace pzw {

// aFolders: where the print preview finds the print library (beside the calculation
// libraries), the user's settings and the program's shared files; the program's own folders
// in the first form.
TMainWindowParts ProgramParts();
TMainWindowParts ProgramParts(const TProgramFolders& aFolders);

}  // namespace pzw
