/*
 * Builds the number texts and utilisation lines of the report chapters. FormatNumberPattern reads
 * its small printf-like pattern itself and leaves fixed-point digits to numtext, so no C format
 * function ever sees the pattern. The TReportFormatters methods add a unit or wrap the result as
 * an RTF fragment, and MakeUtilisationLine derives sign and status from one comparison.
 */
#include "reports/report_format.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "units/format_settings.h"

namespace pzw {

namespace {

constexpr int kMaxDecimals = 20;
constexpr std::size_t kMaxWidth = 64;

// Truncates toward zero, so -3.7 gives "-3". Infinity and NaN have no integer form and go to
// numtext::General. Values at or beyond the limits of long long are written as fixed point without
// decimals, because casting them would be undefined.
std::string IntegerText(double aValue) {
    if (!std::isfinite(aValue)) return numtext::General(aValue, FormatSettings());
    const double t = std::trunc(aValue);
    if (t >= static_cast<double>(std::numeric_limits<long long>::max()) ||
        t <= static_cast<double>(std::numeric_limits<long long>::min()))
        return numtext::Fixed(t, 0, FormatSettings());
    return std::to_string(static_cast<long long>(t));
}

}  // namespace

std::string FormatNumberPattern(std::string_view aFormat, double aValue) {
    std::string out;
    std::size_t pos = 0;
    while (pos < aFormat.size()) {
        const char c = aFormat[pos];
        if (c != '%') {
            out += c;
            ++pos;
            continue;
        }
        if (pos + 1 < aFormat.size() && aFormat[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        std::size_t p = pos + 1;
        // An optional minimum width ("%0.4f", "%8.2f"): blanks before the number.
        std::size_t width = 0;
        while (p < aFormat.size() && aFormat[p] >= '0' && aFormat[p] <= '9') {
            width = width * 10 + static_cast<std::size_t>(aFormat[p] - '0');
            // Tested after each digit, so a long run of digits is refused before the sum can
            // overflow.
            if (width > kMaxWidth) throw std::invalid_argument("number pattern: width too large");
            ++p;
        }
        // Remembered to tell "%8d" from "%8.2d": decimals move p past this place, and 'd' is then
        // refused.
        const std::size_t widthEnd = p;
        // Without a point six decimals are written, as printf does; a point without digits means
        // none.
        int decimals = 6;
        if (p < aFormat.size() && aFormat[p] == '.') {
            ++p;
            decimals = 0;
            while (p < aFormat.size() && aFormat[p] >= '0' && aFormat[p] <= '9') {
                decimals = decimals * 10 + (aFormat[p] - '0');
                if (decimals > kMaxDecimals) throw std::invalid_argument("number pattern: too many decimals");
                ++p;
            }
        }
        if (p >= aFormat.size()) throw std::invalid_argument("number pattern: incomplete conversion");
        std::string number;
        if (aFormat[p] == 'f')
            number = numtext::Fixed(aValue, decimals, FormatSettings());
        else if (aFormat[p] == 'd' && p == widthEnd)
            number = IntegerText(aValue);
        else
            throw std::invalid_argument("number pattern: unsupported conversion");
        // The width is a minimum: 3.14159 through "%8.2f" gives "3.14" behind four blanks, while a
        // longer number is never cut.
        if (number.size() < width) out.append(width - number.size(), ' ');
        out += number;
        pos = p + 1;
    }
    return out;
}

std::string TReportFormatters::RightAligned(std::string_view aText) {
    return TRTF().UnicodeText(TRTF::Right(aText), 20);
}

std::string TReportFormatters::FormatInt(int aValue, bool aRightAligned) {
    const std::string text = std::to_string(aValue);
    return aRightAligned ? RightAligned(text) : text;
}

std::string TReportFormatters::FormatIntUnit(int aValue, std::string_view aUnit) {
    std::string text = std::to_string(aValue);
    if (!aUnit.empty()) {
        text += ' ';
        text += aUnit;
    }
    return text;
}

std::string TReportFormatters::FormatFloatUnit(std::string_view aUnit, std::string_view aFormat,
                                               double aValue) {
    std::string text = FormatNumberPattern(aFormat, aValue);
    if (!aUnit.empty()) {
        text += ' ';
        text += aUnit;
    }
    return text;
}

std::string TReportFormatters::FormatFloat(std::string_view aFormat, bool aRightAligned, double aValue) {
    const std::string text = FormatNumberPattern(aFormat, aValue);
    return aRightAligned ? RightAligned(text) : text;
}

TUtilisationLine MakeUtilisationLine(std::string_view aSymbol1, std::string_view aSymbol2,
                                     std::string_view aFirst, std::string_view aSecond, double aRatio,
                                     std::string_view aFulfilledText, std::string_view aNotFulfilledText) {
    const TRTF rtf;
    TUtilisationLine line;
    // The printed ratio is rounded but this test is not: 1.004 prints as "1.00 > 1" and is not
    // fulfilled. A NaN compares false and counts as not fulfilled too.
    line.Fulfilled = aRatio <= 1.0;
    std::string symbol(aSymbol1);
    symbol += kFractionSlash;
    symbol += aSymbol2;
    line.Symbol = rtf.UnicodeText(symbol, 20);
    std::string expression(aFirst);
    expression += kFractionSlash;
    expression += aSecond;
    expression += " = ";
    expression += FormatNumberPattern("%.2f", aRatio);
    // The sign follows the flag and not the printed digits, so it cannot contradict the status
    // cell.
    expression += line.Fulfilled ? " \xE2\x89\xA4 1" : " > 1";
    line.Expression = rtf.UnicodeText(expression, 20);
    line.Status = TReportFormatters::RightAligned(line.Fulfilled ? aFulfilledText : aNotFulfilledText);
    return line;
}

}  // namespace pzw
