// Language-text ids of the results, for the result pages and the reports.
#pragma once

#include <cmath>
#include <cstdint>

#include "parameter/core/domain_enums.h"

namespace pzw {

// The text both result pages show for a result of kind rkPZWKeineLeistenanordnung: no rail
// arrangement is possible, and at a wall the extent l_S of a side that needs studs is missing.
inline constexpr std::int32_t kKeineLeistenanordnungText = 20000045;
// A wall without a rail arrangement whose cause is the stud spacing: the largest spacing allowed
// and the least spacing of the product's studs fill its two blanks.
inline constexpr std::int32_t kKeineLeistenanordnungAbstandText = 20009101;
// A wall without a rail arrangement for a cause neither of spacing nor of a missing extent l_S.
inline constexpr std::int32_t kKeineLeistenanordnungWandText = 20009102;
// The text of rkPZWKeineLeistenanordnungAussparung: the chosen arrangement finds no room for its
// strings past the openings; another arrangement is the remedy.
inline constexpr std::int32_t kKeineLeistenanordnungAussparungText = 20039100;
// "No stud-rail solution is possible.": a failed design whose kind has no text of its own.
inline constexpr std::int32_t kNoStudRailSolutionText = 400266;

// The utilisation (percent) as the European result page shows it: raised to the next tenth, the
// scaled value first rounded to a billionth so that a tenth exact in decimal (12.3) is not raised
// by its binary error.
inline double ShownUtilisation(double aAuslastung) {
    return std::ceil(std::round(aAuslastung * 10 * 1e9) / 1e9) / 10;
}

// A result kind that is a failed design: neither studs laid out nor studs not needed.
inline bool IsFailedResultKind(TResultKind aKind) {
    return aKind != rkPZWErforderlich && aKind != rkPZWNichtErforderlich;
}

// The text with which a result page names a failed result kind (0: the kind has none of its
// own): aNorthAmerican the page of the ACI and CSA codes, else the European and Swiss one; aWall a
// continuous wall (the North American page names a wall that cannot be reinforced apart).
inline std::int32_t FailedResultKindText(TResultKind aKind, bool aWall, bool aNorthAmerican) {
    switch (aKind) {
        case rkPZWNichtMoeglich:
            return aNorthAmerican && aWall ? 20000287 : 400266;
        case rkPZWLeistenZuLang:
            return aNorthAmerican ? 20000428 : 400317;
        case rkPZWFundamentueberstandCrit:
            return 400417;
        case rkPZWFundamentueberstandOut:
            return 400418;
        case rkPZWFugenbreiteInvalid:
            return 400419;
        case rkPZWKeineGleichLangenLeisten:
            return 400421;
        case rkPZWFundamentueberstandTeilweise:
            return 400422;
        case rkPZWd50c50:
            return aNorthAmerican ? 0 : 400267;
        case rkPZWAnkerlaengeZuKlein:
            return 20000015;
        case rkPZWKeineLeistenanordnung:
            return kKeineLeistenanordnungText;
        case rkPZWKeineLeistenanordnungAussparung:
            return kKeineLeistenanordnungAussparungText;
        case rkPZWNichtMoeglichStahlpilz:
            return 20000174;
        case rkPZWDurchmesserZuGross:
            return 20000248;
        case rkPZWAnkerlaengeZuGross:
            return aNorthAmerican ? 20000429 : 0;
        case rkPZWNichtMoeglichElementdecke:
            return aNorthAmerican ? 0 : 20000435;
        default:
            return 0;
    }
}

}  // namespace pzw
