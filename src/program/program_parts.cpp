#include "program/program_parts.h"

#include "program/page_adapter.h"

namespace pzw {

TMainWindowParts ProgramParts() {
    TMainWindowParts parts;
    // The input and result pages, the graphics window and the print preview are registered
    // here as they are built (parts.Page(TPageSlot::Stuetze) = InputPageFactory<...>(), ...).
    return parts;
}

}  // namespace pzw
