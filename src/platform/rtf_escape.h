// The character escapes of RTF, shared by every writer of RTF text in the program (the report
// cells, the result texts, the report files): characters outside ASCII are written as Unicode
// control words over UTF-16 code units, so that a reader needs no code page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pzw::rtf {

// The UTF-16 code units of UTF-8 text; a byte that starts no valid sequence counts as U+FFFD.
std::vector<char16_t> Utf16Units(std::string_view aUtf8);

// Every UTF-16 code unit of 128 or more as "\uc1\u<value>?" with its unsigned value (65533 for
// U+FFFD, a surrogate pair as two escapes); every other byte is copied unchanged, so RTF control
// words and groups in aUtf8 pass through.
std::string EscapeNonAscii(std::string_view aUtf8);

// Plain text for an RTF body: "\", "{" and "}" escaped, then the characters outside ASCII as
// EscapeNonAscii writes them.
std::string EscapePlainText(std::string_view aUtf8);

}  // namespace pzw::rtf
