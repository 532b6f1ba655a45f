/*
 * Turns numbers into edit and display text, and typed text back into numbers within limits.
 * FormatDisplayText wraps the result of FormatEditText, so both show the same digits. In the other
 * direction ReadNumberText parses, ReadTypedValue applies the limits and names the outcome, and
 * ClampTypedNumber reduces that to a plain value. Nothing is kept between calls; the separator
 * arrives with each one in aFs.
 */
#include "pages/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "units/custom_unit.h"

namespace pzw {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view Trimmed(std::string_view aText) {
    while (!aText.empty() && IsBlank(aText.front())) aText.remove_prefix(1);
    while (!aText.empty() && IsBlank(aText.back())) aText.remove_suffix(1);
    return aText;
}

// Decimals the formatter accepts (the rounding works on 10^-20 ... 10^20).
int ClampedDecimals(int aDecimals) {
    return std::clamp(aDecimals, 0, 20);
}

}  // namespace

TNumberFormat MakeNumberFormat(int aDecimals, double aMin, double aMax, std::string_view aSuffix,
                               bool aUseMin, bool aUseMax, std::string_view aPrefix) {
    TNumberFormat f;
    f.Decimals = ClampedDecimals(aDecimals);
    f.Suffix = std::string(aSuffix);
    f.Prefix = std::string(aPrefix);
    // With 2 decimals, prefix "h" and suffix "mm" the edit format is "0.00" and the display format
    // "h 0.00 mm".
    f.EditFormat = f.Decimals == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(f.Decimals), '0');
    f.DisplayFormat = f.EditFormat;
    if (!f.Prefix.empty()) f.DisplayFormat = f.Prefix + " " + f.DisplayFormat;
    if (!f.Suffix.empty()) f.DisplayFormat += " " + f.Suffix;
    f.Min = aMin;
    f.UseMin = aUseMin;
    f.Max = aMax;
    f.UseMax = aUseMax;
    return f;
}

void SetNumberLimits(TNumberFormat& aFormat, double aMin, double aMax, bool aHasMin, bool aHasMax) {
    aFormat.Min = aMin;
    aFormat.UseMin = aHasMin;
    aFormat.Max = aMax;
    aFormat.UseMax = aHasMax;
    // With both limits at 5 and the minimum on, a typed 3 becomes 5 while 7 is kept.
    if (aFormat.Min == aFormat.Max) aFormat.UseMax = false;
}

std::string FormatEditText(double aValue, const TNumberFormat& aFormat, const TFormatSettings& aFs) {
    // Infinity and NaN cannot be rounded to decimals, so they skip that step.
    if (!std::isfinite(aValue)) return numtext::Fixed(aValue, aFormat.Decimals, aFs);
    const int n = ClampedDecimals(aFormat.Decimals);
    return numtext::Fixed(unitmath::NudgedRound(aValue, n), n, aFs);
}

std::string FormatDisplayText(double aValue, const TNumberFormat& aFormat, const TFormatSettings& aFs) {
    std::string text = FormatEditText(aValue, aFormat, aFs);
    if (!aFormat.Prefix.empty()) text = aFormat.Prefix + " " + text;
    if (!aFormat.Suffix.empty()) text += aFormat.SuffixSeparator + aFormat.Suffix;
    return text;
}

std::optional<double> ReadNumberText(std::string_view aText, const TFormatSettings& aFs) {
    std::string_view text = Trimmed(aText);
    if (text.empty()) return std::nullopt;
    // An empty separator would match at every position without advancing, and the second match
    // would reject any number.
    const std::string separator = aFs.DecimalSeparator.empty() ? "." : aFs.DecimalSeparator;
    std::string plain;
    plain.reserve(text.size());
    bool negative = false;
    // The sign is taken off first because std::from_chars accepts no leading plus. A second sign
    // fails in the loop, as no exponent letter precedes it.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    bool separatorSeen = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, separator.size()) == separator) {
            if (separatorSeen) return std::nullopt;
            separatorSeen = true;
            plain += '.';
            i += separator.size();
            continue;
        }
        const char c = text[i];
        // Only the characters are filtered here; std::from_chars judges their order. With a comma
        // as separator "1,5e-3" becomes "1.5e-3" and reads as 0.0015, while "1e" leaves its letter
        // unread and is refused below.
        const bool exponentPart =
            c == 'e' || c == 'E' ||
            ((c == '+' || c == '-') && !plain.empty() && (plain.back() == 'e' || plain.back() == 'E'));
        if (!(c >= '0' && c <= '9') && !exponentPart) return std::nullopt;
        plain += c;
        ++i;
    }
    if (plain.empty() || plain == ".") return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    // Also refuses numbers outside the range of double, such as "1e999".
    if (ec != std::errc() || end != plain.data() + plain.size()) return std::nullopt;
    return negative ? -value : value;
}

double ClampTypedNumber(std::string_view aText, const TNumberFormat& aFormat, const TFormatSettings& aFs) {
    // Text that is no number counts as 0, which the limits then apply to.
    const TTypedValue typed = ReadTypedValue(aText, aFormat, aFs, 0.0);
    if (typed.Kind != TTypedValue::TKind::NoNumber) return typed.Value;
    // The zero passes through the limits as well: with a minimum of 5 switched on, empty text
    // gives 5.
    return ReadTypedValue("0", aFormat, TFormatSettings{}, 0.0).Value;
}

TTypedValue ReadTypedValue(std::string_view aText, const TNumberFormat& aFormat, const TFormatSettings& aFs,
                           double aCurrent) {
    using TKind = TTypedValue::TKind;
    const std::optional<double> read = ReadNumberText(aText, aFs);
    if (!read) return {TKind::NoNumber, aCurrent};
    // Both limits are inclusive: a number equal to one is Taken.
    if (aFormat.UseMin && *read < aFormat.Min) return {TKind::BelowMin, aFormat.Min};
    if (aFormat.UseMax && !(*read <= aFormat.Max)) return {TKind::AboveMax, aFormat.Max};
    return {TKind::Taken, *read};
}

}  // namespace pzw
