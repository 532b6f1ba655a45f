/*
 * Fills a text pattern from a list of typed arguments. FormatTextArgs walks the pattern once,
 * copies literal characters and hands a conversion it recognises to ArgumentText. There the
 * argument's own type decides first and the conversion letter second.
 */
#include "reports/report_eu_text.h"

#include "reports/report_format.h"

namespace pzw {

namespace {

// A text ignores the conversion. An integer is widened to double for 'f', and a double for 'd'
// loses its fraction, so 2.9 gives "2".
std::string ArgumentText(const TTextArgument& aArgument, std::string_view aConversion, char aLetter) {
    if (const auto* text = std::get_if<std::string>(&aArgument)) return *text;
    if (const auto* integer = std::get_if<std::int64_t>(&aArgument)) {
        if (aLetter == 'f') return FormatNumberPattern(aConversion, static_cast<double>(*integer));
        return std::to_string(*integer);
    }
    const double value = std::get<double>(aArgument);
    if (aLetter == 'd') return FormatNumberPattern("%d", value);
    if (aLetter == 'f') return FormatNumberPattern(aConversion, value);
    return FormatNumberPattern("%.2f", value);
}

}  // namespace

std::string FormatTextArgs(std::string_view aPattern, const std::vector<TTextArgument>& aArguments) {
    std::string out;
    std::size_t next = 0;
    std::size_t pos = 0;
    while (pos < aPattern.size()) {
        if (aPattern[pos] != '%') {
            out += aPattern[pos++];
            continue;
        }
        if (pos + 1 < aPattern.size() && aPattern[pos + 1] == '%') {
            out += '%';
            pos += 2;
            continue;
        }
        std::size_t p = pos + 1;
        if (p < aPattern.size() && aPattern[p] == '.') {
            ++p;
            // At most two digits of decimals: a longer run is no conversion of ours.
            for (int digits = 0;
                 digits < 2 && p < aPattern.size() && aPattern[p] >= '0' && aPattern[p] <= '9'; ++digits)
                ++p;
        }
        // A pattern that ends inside a conversion yields '\0' here, which matches no letter.
        const char letter = p < aPattern.size() ? aPattern[p] : '\0';
        if ((letter != 's' && letter != 'd' && letter != 'f') || next >= aArguments.size()) {
            // Copies just the '%'; the characters after it are then read as literals, so "%x"
            // comes out unchanged and uses up no argument.
            out += aPattern[pos++];
            continue;
        }
        out += ArgumentText(aArguments[next++], aPattern.substr(pos, p + 1 - pos), letter);
        pos = p + 1;
    }
    return out;
}

}  // namespace pzw
