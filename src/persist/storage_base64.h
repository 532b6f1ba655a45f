#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "persist/storage_stream.h"

namespace pzw {

// The preamble that marks binary data held in a text.
inline constexpr std::string_view cDataUriBase64Preamble = "data:;base64,";

// True when aText begins with the preamble "data:;base64," (case-sensitive).
bool IsBase64DataUri(std::string_view aText);

// Standard Base64 (RFC 4648, "=" padding) with CR LF after every full line of 76 characters, the
// last line included when it is exactly full. With aIncludeDataUriPreamble the text
// "data:" + aMediaType + ";base64," goes in front.
std::string EncodeBase64Lines(std::span<const std::uint8_t> aBytes, bool aIncludeDataUriPreamble = false,
                              std::string_view aMediaType = {});

// Decodes Base64 text: a leading "data:;base64," is dropped, every character outside the Base64
// alphabet (line breaks, padding) is skipped. A final group of two or three characters gives one
// or two bytes; a single left-over character gives none.
TBytes DecodeBase64Lenient(std::string_view aText);

}  // namespace pzw
