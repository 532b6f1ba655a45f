// The number formatters and the utilisation rule every report chapter shares. Number texts use
// the program's decimal separator (FormatSettings()) and never the C locale. The European report
// generator offers them as its own operations (FormatInt, FormatIntUnit, FormatFloatUnit,
// FormatFloat); they have no side effect on the report data.
#pragma once

#include <string>
#include <string_view>

#include "reports/rtf.h"

namespace pzw {

// aValue through a printf-like pattern with one numeric argument: "%d" (the value truncated to
// an integer), "%f" or "%.Nf" (fixed point, N decimals, nearest value), each with an optional
// minimum width ("%0.4f", "%8.2f": blanks in front), "%%" and literal text
// around them. Throws std::invalid_argument for any other conversion.
std::string FormatNumberPattern(std::string_view aFormat, double aValue);

class TReportFormatters {
  public:
    // The decimal text; with aRightAligned a complete fragment at \fs20 holding \qr{...}.
    static std::string FormatInt(int aValue, bool aRightAligned);
    // "5", or "5 mm" when aUnit is not empty.
    static std::string FormatIntUnit(int aValue, std::string_view aUnit);
    static std::string FormatFloatUnit(std::string_view aUnit, std::string_view aFormat, double aValue);
    static std::string FormatFloat(std::string_view aFormat, bool aRightAligned, double aValue);

    // The right-aligned fragment at \fs20 of already formatted text (the status cell, aligned
    // values).
    static std::string RightAligned(std::string_view aText);
};

// A utilisation line of the proofs: the ratio is judged unrounded; at most 1 is fulfilled.
struct TUtilisationLine {
    // "<first> ⁄ <second> = <ratio %.2f> ≤ 1" (or " > 1"), as a fragment at \fs20.
    std::string Expression;
    // The symbol cell: "<symbol1> ⁄ <symbol2>" pieces joined, as a fragment at \fs20.
    std::string Symbol;
    // \qr of the check's fulfilled or not fulfilled text, as a fragment at \fs20.
    std::string Status;
    bool Fulfilled = false;
};

// aSymbol1/aSymbol2 are RTF pieces (base letters with TRTF::Sub groups); aFirst/aSecond the
// formatted values; the texts are the check's texts for a fulfilled and a failed check.
TUtilisationLine MakeUtilisationLine(std::string_view aSymbol1, std::string_view aSymbol2,
                                     std::string_view aFirst, std::string_view aSecond, double aRatio,
                                     std::string_view aFulfilledText, std::string_view aNotFulfilledText);

// " ⁄ " (blank, U+2044 fraction slash, blank) and the multiplication dot U+0387 of formula text.
inline constexpr std::string_view kFractionSlash = " \xE2\x81\x84 ";
inline constexpr std::string_view kFormulaDot = "\xCE\x87";

}  // namespace pzw
