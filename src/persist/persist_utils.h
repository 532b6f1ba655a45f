#pragma once
// Small helpers of the persistence engine that need no engine: the natural key order and
// Base64 text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pzw {

// Natural order of keys: letters compare without regard to case, runs of decimal digits
// compare by numeric value ("Item2" before "Item10"); other characters sort before digits and
// digits before letters. Negative, zero or positive.
int CompareLogical(std::string_view aLeft, std::string_view aRight);

// Decodes Base64 text: a leading "data:;base64," is dropped and every character outside the
// Base64 alphabet (line breaks included) is skipped; decoding stops at the first "=".
std::vector<std::uint8_t> DecodeBase64(std::string_view aText);

// Encodes bytes as Base64 with "=" padding, on one line (EncodeBase64Lines of storage_base64.h
// breaks the lines of stored text).
std::string EncodeBase64(const std::uint8_t* aData, std::size_t aSize);

}  // namespace pzw
