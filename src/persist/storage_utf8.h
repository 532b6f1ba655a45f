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

// Text of a file's bytes: a byte-order mark (UTF-8, UTF-16LE, UTF-16BE) names the encoding and is
// dropped; without a mark, well-formed UTF-8 is taken as UTF-8 and anything else as Windows-1252.
std::string DecodeTextBytes(std::span<const std::uint8_t> aBytes);

}  // namespace pzw
