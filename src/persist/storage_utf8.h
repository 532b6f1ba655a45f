#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pzw {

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
