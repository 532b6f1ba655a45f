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

// Removes the temporary files that WriteFileReplacing left beside aFile when the process that
// wrote them ended during the write: files named after aFile with ".tmp", the writer's process
// id, a counter and a number ("plan.pzwc.tmp4711-0-123456"), whose writer no longer runs (or is
// this process, which writes one file at a time). Nothing else is touched; at most
// kMaxFolderEntriesLookedAt entries of the folder are looked at. Answers how many were removed.
std::size_t RemoveStaleTemporaryFiles(const std::filesystem::path& aFile);
inline constexpr std::size_t kMaxFolderEntriesLookedAt = 100'000;

// All bytes of aFile; nothing when it does not exist. Read errors raise
// std::filesystem::filesystem_error.
std::optional<TBytes> ReadFileBytes(const std::filesystem::path& aFile);

}  // namespace pzw
