/*
 * Builds message texts and turns them into HTML. Format fills in typed arguments and FormatStrings
 * strings only; a placeholder they cannot fill stays in the text as it stands, so a mismatch shows
 * up in the message instead of failing. MessageRichText finds indices with IsIndexMarker and
 * EndsIndex and passes the text between and inside them through AppendEscaped. HasMessageMarkup
 * applies the same marker test without building anything.
 */
#include "app/plausibility_format.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "units/format_settings.h"

namespace pzw::plausi {

std::string FormatFixed(double aValue, int aDecimals) {
    if (std::isnan(aValue)) return "NAN";
    if (std::isinf(aValue)) return aValue < 0 ? "-INF" : "INF";
    // The largest double has 309 digits before the point; with a sign and the point that leaves
    // room for 89 decimals. What does not fit gives "?".
    char buffer[400];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, aValue, std::chars_format::fixed, aDecimals);
    if (r.ec != std::errc()) return "?";
    std::string text(buffer, r.ptr);
    // The number in the program's format, as the pages show it (a decimal comma in German).
    if (const std::size_t point = text.find('.'); point != std::string::npos)
        text.replace(point, 1,
                     FormatSettings().DecimalSeparator.empty() ? "." : FormatSettings().DecimalSeparator);
    return text;
}

std::string FormatInt(std::int64_t aValue) {
    // The longest value, the smallest 64-bit integer, takes 20 characters, so the conversion
    // cannot run out of room.
    char buffer[24];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, aValue);
    return std::string(buffer, r.ptr);
}

std::string Format(std::string_view aFormat, std::initializer_list<TFormatArg> aArgs) {
    const std::vector<TFormatArg> args(aArgs);
    std::size_t next = 0;
    std::string out;
    out.reserve(aFormat.size() + 32);
    std::size_t i = 0;
    while (i < aFormat.size()) {
        const char c = aFormat[i];
        if (c != '%' || i + 1 >= aFormat.size()) {
            out += c;
            ++i;
            continue;
        }
        if (aFormat[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // %[width][.precision]conversion
        std::size_t j = i + 1;
        while (j < aFormat.size() && aFormat[j] >= '0' && aFormat[j] <= '9') ++j;
        // A width has been skipped by now and has no effect: "%8.2f" gives the same text as
        // "%.2f". The -1 stands for no precision given, which later means 6 decimals, while "%.f"
        // means 0.
        int precision = -1;
        if (j < aFormat.size() && aFormat[j] == '.') {
            ++j;
            precision = 0;
            while (j < aFormat.size() && aFormat[j] >= '0' && aFormat[j] <= '9' && precision < 100)
                precision = precision * 10 + (aFormat[j++] - '0');
        }
        // The text ended inside a placeholder, so the rest is copied as it is.
        if (j >= aFormat.size()) {
            out.append(aFormat.substr(i));
            break;
        }
        const char conversion = aFormat[j];
        const std::string_view whole = aFormat.substr(i, j + 1 - i);
        // Moved on before the argument is looked at, so that the branches that continue cannot
        // read the same placeholder again.
        i = j + 1;
        if (next >= args.size()) {
            out.append(whole);
            continue;
        }
        const TFormatArg& arg = args[next];
        if (conversion == 's' && std::holds_alternative<std::string>(arg)) {
            out += std::get<std::string>(arg);
        } else if (conversion == 'f' && std::holds_alternative<double>(arg)) {
            out += FormatFixed(std::get<double>(arg), precision < 0 ? 6 : precision);
        } else {
            // The argument is not used up and goes to the next placeholder: "%d %s" with the
            // string "a" gives "%d a".
            out.append(whole);
            continue;
        }
        ++next;
    }
    return out;
}

// Inserted text is not searched again, so a percent sign in an argument is kept. Surplus arguments
// are dropped, and a "%s" without one stays: "%s of %s" with only "a" gives "a of %s".
std::string FormatStrings(std::string_view aFormat, std::initializer_list<std::string> aArgs) {
    std::string out;
    auto it = aArgs.begin();
    for (std::size_t i = 0; i < aFormat.size(); ++i) {
        if (aFormat[i] == '%' && i + 1 < aFormat.size()) {
            if (aFormat[i + 1] == '%') {
                out += '%';
                ++i;
                continue;
            }
            if (aFormat[i + 1] == 's' && it != aArgs.end()) {
                out += *it++;
                ++i;
                continue;
            }
        }
        out += aFormat[i];
    }
    return out;
}

namespace {

bool IsAsciiAlnum(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Whether the marker at aAt follows a symbol of one letter (nothing alphanumeric before it).
bool IsIndexMarker(std::string_view aText, std::size_t aAt) {
    // In "V_Ed" the underscore is a marker; in "max_Ed" it is not, because another letter stands
    // before the x. A marker at either end of the text has no symbol or no index.
    if (aAt == 0 || aAt + 1 >= aText.size()) return false;
    const char symbol = aText[aAt - 1];
    const unsigned char next = static_cast<unsigned char>(aText[aAt + 1]);
    if (!IsAsciiAlnum(symbol) || next == ' ' || next == '_' || next == '^') return false;
    return aAt < 2 || !IsAsciiAlnum(aText[aAt - 2]);
}

bool EndsIndex(std::string_view aText, std::size_t aAt) {
    // The superscript two is compared as a pair of bytes, its length in UTF-8; near the end of the
    // text substr just returns less.
    const char c = aText[aAt];
    return c == ' ' || c == ')' || c == ':' || c == '\r' || c == '\n' || c == '_' || c == '^' ||
           aText.substr(aAt, 2) == "\u00B2";
}

void AppendEscaped(std::string& aOut, std::string_view aText) {
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const char c = aText[i];
        // The two-character operators are tested before the single ones; otherwise "<=" would come
        // out as an escaped "<" followed by "=".
        if (aText.substr(i, 2) == "<=") {
            aOut += "\u2264";
            ++i;
        } else if (aText.substr(i, 2) == ">=") {
            aOut += "\u2265";
            ++i;
        } else if (c == '*') {
            aOut += "\u00B7";
        } else if (c == '&') {
            aOut += "&amp;";
        } else if (c == '<') {
            aOut += "&lt;";
        } else if (c == '>') {
            aOut += "&gt;";
        } else if (c == '\n') {
            aOut += "<br>";
        } else {
            aOut += c;
        }
    }
}

}  // namespace

bool HasMessageMarkup(std::string_view aMessage) {
    for (std::size_t i = 0; i < aMessage.size(); ++i) {
        const char c = aMessage[i];
        if ((c == '_' || c == '^') && IsIndexMarker(aMessage, i)) return true;
        if (c == '*') return true;
        // A lone "<", an ampersand or a line break does not count as markup: these need replacing
        // only once the text is HTML.
        if ((c == '<' || c == '>') && i + 1 < aMessage.size() && aMessage[i + 1] == '=') return true;
    }
    return false;
}

std::string MessageRichText(std::string_view aMessage) {
    std::string out;
    // Start of the text not yet written; it is written out when a marker is found.
    std::size_t plain = 0;
    std::size_t i = 0;
    while (i < aMessage.size()) {
        if ((aMessage[i] != '_' && aMessage[i] != '^') || !IsIndexMarker(aMessage, i)) {
            ++i;
            continue;
        }
        AppendEscaped(out, aMessage.substr(plain, i - plain));
        const bool sub = aMessage[i] == '_';
        std::size_t end = i + 1;
        while (end < aMessage.size() && !EndsIndex(aMessage, end)) ++end;
        out += sub ? "<sub>" : "<sup>";
        AppendEscaped(out, aMessage.substr(i + 1, end - i - 1));
        out += sub ? "</sub>" : "</sup>";
        // Scanning resumes at the character that ended the index, so "f_a^2" gets a subscript a
        // and then a superscript 2. As end is at least i + 1, the loop always moves on.
        plain = i = end;
    }
    // Writes what follows the last index, or the whole message when it has none.
    AppendEscaped(out, aMessage.substr(plain));
    return out;
}

}  // namespace pzw::plausi
