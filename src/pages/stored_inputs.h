// The stored inputs of a position against the limits of the editors that enter them. A value a
// project file brought in that the page's editor would not take (beyond its limits, or no number
// at all: NaN or infinite) is named with the editor's caption, the value and the limits, so that
// the position is not calculated until it is mended. The check looks at the editors the page
// shows for the position (a footing's overhang only for a footing), in the display units of the
// position's design code. Plain code, tested without a display.
#pragma once

#include <string>
#include <vector>

#include "pages/number_format.h"

namespace pzw {

class TPZWPosition;

namespace storedinputs {

struct TFault {
    int Item = 0;          // the editor's item id
    std::string Field;     // its caption in the user's language
    double Value = 0;      // the stored value in the editor's unit
    TNumberLimits Limits;  // the editor's limits in the same unit
    std::string Unit;      // the unit's suffix ("mm", "kN"); empty for a plain number
    int Decimals = 2;      // as the editor shows the number
};

// The faults of the position, in the order of the pages (column, slab, loads, openings); the
// display units are those of the position's code while it runs and as they were afterwards.
std::vector<TFault> Faults(const TPZWPosition& aPosition);

// One sentence per fault in the user's language: the caption, the value (or that it is no
// number) and the range the editor takes.
std::string FaultText(const TFault& aFault);
std::vector<std::string> FaultTexts(const TPZWPosition& aPosition);

}  // namespace storedinputs

}  // namespace pzw
