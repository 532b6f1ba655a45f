// The program's report generators for the print preview, in a light header (no object store), so
// that the program's parts include it beside the pages.
#pragma once

#include <string>

#include "reports/report_generator.h"

namespace pzw {

// The European generator for European and Swiss positions, the US generator for the US and
// Canadian ones (the letterhead read from the user's settings file as it is at each report). The
// built-in logo is read from aShareFolder (none when empty); with aDrawings the pictures are the
// design views of the position, else framed empty areas (no display needed).
TReportGeneratorFactory ProgramReportFactory(std::string aPrintFolder, std::string aUserSettingsFile,
                                             std::string aShareFolder = {}, bool aDrawings = false);

}  // namespace pzw
