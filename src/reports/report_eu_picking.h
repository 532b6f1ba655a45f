// Which positions a European report offers to tick, and the picker that asks the user: a light
// header (no object store, no pages), so that the picker's window and the report generator
// include it side by side.
#pragma once

#include <optional>
#include <set>

#include "parameter/core/domain_enums.h"

namespace pzw {

class TProject;
class TPZWPosition;

// The position counts as calculated under its own design code.
bool IsCalculatedEU(const TPZWPosition& aPosition);
// Whether the position picker offers a tick for the position in a report of the type.
bool IsPositionTickable(const TPZWPosition& aPosition, TReportType aReportType);

// Shows the picker modally with the caption text: the ticked positions, none when cancelled.
std::optional<std::set<const TPZWPosition*>> RunPositionPicker(TProject& aProject, TReportType aReportType,
                                                               int aCaptionId);

}  // namespace pzw
