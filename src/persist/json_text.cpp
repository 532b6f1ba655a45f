/*
 * Turns doubles and strings into JSON text in room the caller supplies. WriteJsonNumber settles
 * zero and non-finite values itself and leaves the rest to WriteGeneral15, while
 * WriteEscapedJsonString escapes in one pass and notes whether the text was ASCII. The std::string
 * functions provide the room and cut the result at the end pointer they get back.
 */
#include "persist/json_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "persist/number_text.h"

namespace pzw {

char* WriteJsonNumber(char* aOut, double aValue) {
    if (!std::isfinite(aValue)) return std::copy_n("null", 4, aOut);
    // Negative zero compares equal to 0 and loses its sign here; WriteGeneral15 takes no zero.
    if (aValue == 0) {
        *aOut = '0';
        return aOut + 1;
    }
    return WriteGeneral15(aOut, aValue, cJsonNumberStyle);
}

std::string FormatJsonNumber(double aValue) {
    char buffer[cGeneral15MaxChars];
    return std::string(buffer, WriteJsonNumber(buffer, aValue));
}

namespace {

constexpr std::uint64_t cOnes = 0x0101010101010101ull;
constexpr std::uint64_t cHighs = 0x8080808080808080ull;

// Whether any of the eight bytes is a control character, a double quote or a backslash.
bool NeedsEscape(std::uint64_t aBytes) {
    // A byte below 0x20 wraps and sets its top bit (0x0A gives 0xEA, 0x41 gives 0x21); ~aBytes
    // masks out bytes from 0x80 up. A borrow starts only at a real hit, so the yes-or-no answer
    // stays exact.
    const std::uint64_t control = (aBytes - cOnes * 0x20) & ~aBytes & cHighs;
    const std::uint64_t quote = aBytes ^ (cOnes * '"');
    const std::uint64_t backslash = aBytes ^ (cOnes * '\\');
    return (control | ((quote - cOnes) & ~quote & cHighs) | ((backslash - cOnes) & ~backslash & cHighs)) != 0;
}

}  // namespace

char* WriteEscapedJsonString(char* aOut, std::string_view aText, bool& aAscii) {
    const char* p = aText.data();
    const char* const end = p + aText.size();
    std::uint64_t highs = 0;
    // Runs without anything to escape, eight bytes at a time.
    for (; end - p >= 8; p += 8, aOut += 8) {
        std::uint64_t block;
        std::memcpy(&block, p, 8);
        // The block is not copied yet: the byte loop below starts with it and takes all the
        // remaining text.
        if (NeedsEscape(block)) break;
        highs |= block;
        std::memcpy(aOut, &block, 8);
    }
    for (; p < end; ++p) {
        const char c = *p;
        highs |= static_cast<unsigned char>(c);
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\') {
            *aOut++ = c;
            continue;
        }
        char escaped = 0;
        switch (c) {
            case '\\':
                escaped = '\\';
                break;
            case '"':
                escaped = '"';
                break;
            case '\b':
                escaped = 'b';
                break;
            case '\f':
                escaped = 'f';
                break;
            case '\n':
                escaped = 'n';
                break;
            case '\r':
                escaped = 'r';
                break;
            case '\t':
                escaped = 't';
                break;
            default:
                break;  // the other control characters stay as they are
        }
        if (escaped) {
            *aOut++ = '\\';
            *aOut++ = escaped;
        } else {
            *aOut++ = c;
        }
    }
    aAscii = (highs & cHighs) == 0;
    return aOut;
}

bool AppendEscapedJsonString(std::string& aOut, std::string_view aText) {
    const std::size_t start = aOut.size();
    // Each byte becomes two at most, so the text a"b gets 6 bytes of room and uses 4. aText must
    // not view aOut, whose buffer may move here.
    aOut.resize(start + 2 * aText.size());
    bool ascii = true;
    const char* end = WriteEscapedJsonString(aOut.data() + start, aText, ascii);
    aOut.resize(static_cast<std::size_t>(end - aOut.data()));
    return ascii;
}

std::string EscapeJsonString(std::string_view aText) {
    std::string text;
    text.reserve(aText.size() + 8);
    AppendEscapedJsonString(text, aText);
    return text;
}

}  // namespace pzw
