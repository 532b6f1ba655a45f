// The program's report generators for the print preview, in a light header (no object store), so
// that the program's parts include it beside the pages.
#pragma once

#include <string>

#include "reports/report_generator.h"

namespace pzw {

// The European generator for European and Swiss positions, the US generator for the US and
// Canadian ones (the letterhead read from the user's settings file as it is at each report).
TReportGeneratorFactory ProgramReportFactory(std::string aPrintFolder, std::string aUserSettingsFile);

}  // namespace pzw
