// The program's report generators for the print preview, in a light header (no object store), so
// that the program's parts include it beside the pages.
#pragma once

#include <string>
#include <vector>

#include "reports/report_generator.h"

namespace pzw {
struct TMaterial;
using TMaterialLibrary = std::vector<TMaterial>;
}  // namespace pzw

namespace pzw {

// The European generator for European and Swiss positions, the US generator for the US and
// Canadian ones (the letterhead read from the user's settings file as it is at each report). The
// built-in logo is read from aShareFolder (none when empty); with aDrawingMaterials (the
// application's material library, which must outlive the factory) the pictures are the design
// views of the position drawn with those materials, else framed empty areas (no display needed).
TReportGeneratorFactory ProgramReportFactory(std::string aPrintFolder, std::string aUserSettingsFile,
                                             std::string aShareFolder = {},
                                             const TMaterialLibrary* aDrawingMaterials = nullptr);

}  // namespace pzw
