#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace pzw {

// The preamble that marks binary data held in a text.
inline constexpr std::string_view cDataUriBase64Preamble = "data:;base64,";

// True when aText begins with the preamble "data:;base64," (case-sensitive).
bool IsBase64DataUri(std::string_view aText);

// Base64 text of a stored stream: standard alphabet with "=" padding, CR LF after every full line of
// 76 characters, the last line included when it is exactly full. With aIncludeDataUriPreamble the
// text "data:" + aMediaType + ";base64," goes in front. (DecodeBase64 of persist_utils.h reads it.)
std::string EncodeBase64Lines(std::span<const std::uint8_t> aBytes, bool aIncludeDataUriPreamble = false,
                              std::string_view aMediaType = {});

}  // namespace pzw
