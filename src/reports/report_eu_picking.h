// Which positions a European report offers to tick, and the picker that asks the user: a light
// header (no object store, no pages). The picker's window lives with the pages
// (pages/position_picker.h); the program hands it to the reports (SetPositionPicker).
#pragma once

#include <functional>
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
using TPositionPicker = std::function<std::optional<std::set<const TPZWPosition*>>(
    TProject& aProject, TReportType aReportType, int aCaptionId)>;
// The picker of the program's report runs (report_eu_generator.cpp); without one a run that asks
// for positions is cancelled.
void SetPositionPicker(TPositionPicker aPicker);

}  // namespace pzw
