#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "persist/storage_stream.h"

namespace pzw {

// Largest body a load decompresses; a larger one is refused as damaged.
inline constexpr std::size_t cPersistMaxDecompressedSize = std::size_t{256} * 1024 * 1024;

// zlib's default level and its fastest.
inline constexpr int cZlibDefaultLevel = 6;
inline constexpr int cZlibFastestLevel = 1;

// One zlib stream (RFC 1950) of aData at aLevel (1 to 9): at the default level 6 the stream begins
// 78 9C, at the fastest 78 01. Every inflater reads a stream of any level.
TBytes ZlibCompress(std::span<const std::uint8_t> aData, int aLevel = cZlibDefaultLevel);

// The pieces ZlibCompressInPieces deflates one by one.
inline constexpr std::size_t cZlibPieceBytes = std::size_t{1} << 20;

// One zlib stream of aData at aLevel (1 to 9) whose deflate data are made of pieces of
// cZlibPieceBytes of aData (the last one shorter) deflated each on its own, on up to aThreads
// threads: every piece but the last ends with an empty stored block (so on a byte boundary, and no
// piece refers back into another), and the Adler-32 check of the whole follows. The bytes are the
// same for any number of threads. The stream begins with the same two bytes as ZlibCompress's at
// the level, and every inflater reads it.
TBytes ZlibCompressInPieces(std::span<const std::uint8_t> aData, int aLevel, std::size_t aThreads);
// The same of the data that are the parts of aParts one after the other, after the bytes of
// aBefore (a file's own mark before its stream, written with it rather than copied after).
TBytes ZlibCompressInPieces(std::span<const std::string_view> aParts, int aLevel, std::size_t aThreads,
                            std::span<const std::uint8_t> aBefore = {});

// Inflates one zlib stream from the start of aData. Raises EPersistDecompressError when the stream
// is damaged or ends before its end mark, or when the result would exceed aMaxSize bytes. Bytes
// after the end of the zlib stream are ignored; aConsumed (when given) receives how many input
// bytes the stream took.
TBytes ZlibDecompress(std::span<const std::uint8_t> aData, std::size_t aMaxSize = cPersistMaxDecompressedSize,
                      std::size_t* aConsumed = nullptr);
// Memory for bytes that are written before they are read (an inflated text): growing it neither
// clears nor copies what it held, so only the pages the writing reaches are ever touched.
class TRawBytes {
  public:
    TRawBytes() = default;
    TRawBytes(TRawBytes&& aOther) noexcept
        : fData(std::move(aOther.fData)), fCapacity(std::exchange(aOther.fCapacity, 0)) {}
    TRawBytes& operator=(TRawBytes&& aOther) noexcept {
        fData = std::move(aOther.fData);
        fCapacity = std::exchange(aOther.fCapacity, 0);
        return *this;
    }

    std::uint8_t* data() { return fData.get(); }
    const std::uint8_t* data() const { return fData.get(); }
    std::size_t capacity() const { return fCapacity; }
    // At least aCapacity bytes of room; what the room held is lost when it grows.
    void Reserve(std::size_t aCapacity);

  private:
    std::unique_ptr<std::uint8_t[]> fData;
    std::size_t fCapacity = 0;
};

// The same into the first bytes of aBuffer (grown as needed, never shrunk); returns how many.
std::size_t ZlibDecompressInto(std::span<const std::uint8_t> aData, TRawBytes& aBuffer,
                               std::size_t aMaxSize = cPersistMaxDecompressedSize,
                               std::size_t* aConsumed = nullptr);
// The same on up to aThreads threads for a stream made of pieces as ZlibCompressInPieces makes
// them (any stream else is inflated on the calling thread alone): the end of each piece is found
// by its empty stored block, and each piece is inflated on its own into its place; the pieces
// then are the stream's blocks in order, so the result, the bytes taken and every error are those
// of one inflate of the whole. Whatever does not fit that (a piece that does not inflate on its
// own to its size, or a different check) is inflated again on the calling thread alone, and so is
// a stream whose pieces' room cannot be had. The room taken is that of the pieces the stream's
// size can hold, never more than its bytes can inflate to. aOnThreads (when given) tells whether
// the pieces were inflated on the threads (false: on the calling thread alone).
std::size_t ZlibDecompressInto(std::span<const std::uint8_t> aData, TRawBytes& aBuffer, std::size_t aMaxSize,
                               std::size_t* aConsumed, std::size_t aThreads, bool* aOnThreads = nullptr);

}  // namespace pzw
