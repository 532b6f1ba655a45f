/*
 * Copies the format text in one pass and replaces each placeholder by the next argument in order.
 * ArgText turns a single argument into text with the program's number settings.
 */
#include "pages/text_format.h"

#include <vector>

#include "units/format_settings.h"

namespace pzw {

namespace {

// A text argument is returned as it is even under a number placeholder. The last std::get cannot
// throw, because only the string alternative is left there.
std::string ArgText(const TFormatArg& aArg, char aKind, int aDecimals) {
    if (aKind == 's') {
        if (const auto* text = std::get_if<std::string>(&aArg)) return *text;
    }
    double number = 0;
    if (const auto* whole = std::get_if<long long>(&aArg))
        number = static_cast<double>(*whole);
    else if (const auto* real = std::get_if<double>(&aArg))
        number = *real;
    else
        return std::get<std::string>(aArg);
    if (aKind == 'd') return numtext::Fixed(number, 0, FormatSettings());
    return numtext::Fixed(number, aDecimals, FormatSettings());
}

}  // namespace

std::string FormatText(std::string_view aFormat, std::initializer_list<TFormatArg> aArgs) {
    const std::vector<TFormatArg> args(aArgs);
    std::size_t next = 0;
    std::string out;
    out.reserve(aFormat.size() + 16);
    std::size_t i = 0;
    while (i < aFormat.size()) {
        if (aFormat[i] != '%') {
            out += aFormat[i++];
            continue;
        }
        if (i + 1 < aFormat.size() && aFormat[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %d, %s, %f, %.Nf
        std::size_t j = i + 1;
        // Six decimals apply to a plain %f; a dot without digits means none.
        int decimals = 6;
        if (j < aFormat.size() && aFormat[j] == '.') {
            decimals = 0;
            ++j;
            // The bound keeps the count from overflowing. In "%.300f" reading stops after 30, the
            // next character is no kind, and the placeholder stays as text.
            while (j < aFormat.size() && aFormat[j] >= '0' && aFormat[j] <= '9' && decimals < 30)
                decimals = decimals * 10 + (aFormat[j++] - '0');
        }
        const char kind = j < aFormat.size() ? aFormat[j] : '\0';
        // Only the percent sign is copied and no argument is used up; the following characters
        // pass as ordinary text.
        if ((kind != 'd' && kind != 's' && kind != 'f') || next >= args.size()) {
            out += aFormat[i++];
            continue;
        }
        out += ArgText(args[next++], kind, decimals);
        i = j + 1;
    }
    return out;
}

}  // namespace pzw
