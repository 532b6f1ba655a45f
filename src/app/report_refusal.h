// Why the short or the long report of a position cannot be made now: one answer for the report
// keys of the main window and for the print preview, so that neither makes or refuses a report the
// other treats otherwise.
#pragma once

#include <cstdint>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TPZWPosition;

// The text id of the reason (its one argument is the position's name), 0 when the report can be
// made. Only the short and the long report of one position are refused; every other type is 0.
std::int32_t ReportRefusalText(const TPZWPosition& aPosition, TReportType aReportType);

}  // namespace pzw
