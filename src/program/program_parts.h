// The program's wiring: which page, graphics window, print preview and dialog of the layers
// above the application layer the main window docks. A part that is not built yet is left out;
// the main window then keeps its place empty.
#pragma once

#include "app/main_parts.h"

namespace pzw {

TMainWindowParts ProgramParts();

}  // namespace pzw
