#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "persist/storage_stream.h"

namespace pzw {

// Writes aBytes as the whole content of aFile: missing parent folders are created, the bytes go
// into a new temporary file in the same folder, which is flushed to disk and then renamed over
// aFile. A failure raises std::filesystem::filesystem_error and leaves an existing aFile as it
// was. An existing file keeps its permission bits; a new one gets 0666 less the umask.
void WriteFileReplacing(const std::filesystem::path& aFile, std::span<const std::uint8_t> aBytes);

// All bytes of aFile; nothing when it does not exist. Read errors raise
// std::filesystem::filesystem_error.
std::optional<TBytes> ReadFileBytes(const std::filesystem::path& aFile);

}  // namespace pzw
