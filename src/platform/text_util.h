// Small text and file helpers of the platform stand-ins.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pzw::textutil {

// Without leading and trailing blanks (space, tab, CR).
std::string_view Trim(std::string_view aText);
// Equal when compared without regard to ASCII case; other bytes compare as they are.
bool SameText(std::string_view aLeft, std::string_view aRight);

// Replaces aFile by aContent through a temporary file and a rename (persist's
// WriteFileReplacing). A new file gets aMode; an existing one whose mode is wider than aMode is
// narrowed to it before the new content is written. False when the file cannot be written.
bool WriteFileAtomically(const std::filesystem::path& aFile, std::string_view aContent, mode_t aMode);

// The whole file; none when it is missing. aError tells why a file that exists was not read
// (unreadable, larger than aMaxSize).
std::optional<std::string> ReadSmallFile(const std::filesystem::path& aFile, std::size_t aMaxSize,
                                         std::string& aError);

}  // namespace pzw::textutil

namespace pzw::textutil {

// Reverses the escapes of settings values and language texts: \\ \n \r \t and \xHH; any other
// backslash stays as it is.
std::string Unescape(std::string_view aText);

}  // namespace pzw::textutil
