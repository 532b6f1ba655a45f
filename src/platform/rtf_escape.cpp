/*
 * Turns UTF-8 text into pure ASCII for RTF by way of UTF-16 code units. EscapePlainText puts a
 * backslash before RTF's special characters and then hands over to EscapeNonAscii, which escapes
 * the units from Utf16Units.
 */
#include "platform/rtf_escape.h"

#include <charconv>
#include <cstdint>

#include "persist/storage_utf8.h"

namespace pzw::rtf {

namespace {

void AppendEscape(std::string& aOut, char16_t aUnit) {
    char digits[8];
    const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<unsigned>(aUnit)).ptr;
    aOut += "\\uc1\\u";
    aOut.append(digits, end);
    aOut += '?';
}

}  // namespace

std::vector<char16_t> Utf16Units(std::string_view aUtf8) {
    std::vector<char16_t> units;
    units.reserve(aUtf8.size());
    std::size_t pos = 0;
    while (pos < aUtf8.size()) {
        const char32_t cp = pzw::NextCodePoint(aUtf8, pos);
        if (cp >= 0x10000) {
            // U+1F600 gives v = 0xF600 and so the pair 0xD83D, 0xDE00.
            const char32_t v = cp - 0x10000;
            units.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(cp));
        }
    }
    return units;
}

std::string EscapeNonAscii(std::string_view aUtf8) {
    std::string out;
    out.reserve(aUtf8.size() + aUtf8.size() / 4);
    for (const char16_t unit : Utf16Units(aUtf8)) {
        if (unit >= 128)
            AppendEscape(out, unit);
        else
            out += static_cast<char>(unit);
    }
    return out;
}

std::string EscapePlainText(std::string_view aUtf8) {
    std::string plain;
    plain.reserve(aUtf8.size());
    for (const char c : aUtf8) {
        if (c == '\\' || c == '{' || c == '}') plain += '\\';
        plain += c;
    }
    // Must come last: escaping backslashes afterwards would break the control words it adds.
    return EscapeNonAscii(plain);
}

}  // namespace pzw::rtf
