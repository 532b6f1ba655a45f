#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "persist/storage_stream.h"

namespace pzw {

// Largest body a load decompresses; a larger one is refused as damaged.
inline constexpr std::size_t cPersistMaxDecompressedSize = std::size_t{256} * 1024 * 1024;

// One zlib stream (RFC 1950) of aData at the default level (6; the stream begins 78 9C).
TBytes ZlibCompress(std::span<const std::uint8_t> aData);

// Inflates one zlib stream from the start of aData. Raises EPersistDecompressError when the stream
// is damaged or ends before its end mark, or when the result would exceed aMaxSize bytes. Bytes
// after the end of the zlib stream are ignored; aConsumed (when given) receives how many input
// bytes the stream took.
TBytes ZlibDecompress(std::span<const std::uint8_t> aData, std::size_t aMaxSize = cPersistMaxDecompressedSize,
                      std::size_t* aConsumed = nullptr);
// The same into the first bytes of aBuffer (grown as needed, never shrunk); returns how many. The
// stream is inflated straight into aBuffer's memory, so a buffer kept for the next call touches
// (and clears) no memory again.
std::size_t ZlibDecompressInto(std::span<const std::uint8_t> aData, TBytes& aBuffer,
                               std::size_t aMaxSize = cPersistMaxDecompressedSize,
                               std::size_t* aConsumed = nullptr);

}  // namespace pzw
