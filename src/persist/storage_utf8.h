#pragma once

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

namespace pzw {

// True when every byte of aText is below 0x80 (such a text is well-formed UTF-8): the quick test
// for the keys and short texts of stored forms, eight bytes at a time.
inline bool IsAsciiText(std::string_view aText) {
    const char* p = aText.data();
    std::size_t n = aText.size();
    std::uint64_t bits = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        bits |= word;
    }
    if (n >= 4) {
        std::uint32_t first;
        std::uint32_t last;
        std::memcpy(&first, p, 4);
        std::memcpy(&last, p + n - 4, 4);
        bits |= first | last;
    } else if (n > 0) {
        bits |= static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[n / 2]) |
                static_cast<unsigned char>(p[n - 1]);
    }
    return (bits & 0x8080808080808080ULL) == 0;
}

// True when aText is well-formed UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsValidUtf8(std::string_view aText);

// aText with every ill-formed UTF-8 sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view aText);

// Appends the UTF-8 form of aCodePoint; a surrogate or a value above U+10FFFF gives U+FFFD.
void AppendUtf8(std::string& aText, char32_t aCodePoint);

// The code point at aText[aIndex], moving aIndex past it; an ill-formed sequence gives U+FFFD
// and consumes one byte.
char32_t NextCodePoint(std::string_view aText, std::size_t& aIndex);

// Windows code page 1252: the code point of a byte (the five unassigned bytes keep the C1
// control of the same value, so every byte survives a round trip), and the byte of a code
// point, or -1 when the code page has none.
char32_t Cp1252ToCodePoint(std::uint8_t aByte);
int CodePointToCp1252(char32_t aCodePoint);

// Text of a file's bytes: a byte-order mark (UTF-8, UTF-16LE, UTF-16BE) names the encoding and is
// dropped; without a mark, well-formed UTF-8 is taken as UTF-8 and anything else as code page 1252.
std::string DecodeTextBytes(std::span<const std::uint8_t> aBytes);

}  // namespace pzw
