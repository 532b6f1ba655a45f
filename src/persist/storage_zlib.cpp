#include "persist/storage_zlib.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "persist/thread_kept_buffer.h"

namespace pzw {

namespace {

constexpr std::size_t cChunk = 32768;
constexpr std::size_t cExpectedRatio = 16;

}  // namespace

TBytes ZlibCompress(std::span<const std::uint8_t> aData, int aLevel) {
    // A whole-buffer deflate encoder: the same zlib wrapper and level mark as zlib's deflate at
    // the level, in a fraction of its time; any inflater reads the stream. One encoder a level
    // and thread, made when first asked for.
    if (aLevel < 1 || aLevel > 9)
        throw std::invalid_argument("zlib: no compression level " + std::to_string(aLevel));
    struct TCompressor {
        libdeflate_compressor* Handle = nullptr;
        TCompressor() = default;
        TCompressor(const TCompressor&) = delete;
        TCompressor& operator=(const TCompressor&) = delete;
        ~TCompressor() {
            if (Handle) libdeflate_free_compressor(Handle);
        }
    };
    thread_local std::array<TCompressor, 10> compressors;
    TCompressor& compressor = compressors[static_cast<std::size_t>(aLevel)];
    if (!compressor.Handle) compressor.Handle = libdeflate_alloc_compressor(aLevel);
    if (!compressor.Handle) throw std::runtime_error("zlib: the compressor could not be made");
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.Handle, aData.size());
    // Not zeroed: only the pages the stream fills are touched.
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[bound]);
    AdviseLargePages(buffer.get(), bound);
    const std::size_t size =
        libdeflate_zlib_compress(compressor.Handle, aData.data(), aData.size(), buffer.get(), bound);
    if (size == 0) throw std::runtime_error("zlib: deflate failed");
    return TBytes(buffer.get(), buffer.get() + size);
}

void TRawBytes::Reserve(std::size_t aCapacity) {
    if (aCapacity <= fCapacity) return;
    // Not value-initialised: the inflater writes every byte that is read later.
    fData.reset();
    fData.reset(new std::uint8_t[aCapacity]);
    fCapacity = aCapacity;
    AdviseLargePages(fData.get(), fCapacity);
}

TBytes ZlibDecompress(std::span<const std::uint8_t> aData, std::size_t aMaxSize, std::size_t* aConsumed) {
    TRawBytes buffer;
    const std::size_t size = ZlibDecompressInto(aData, buffer, aMaxSize, aConsumed);
    return TBytes(buffer.data(), buffer.data() + size);
}

std::size_t ZlibDecompressInto(std::span<const std::uint8_t> aData, TRawBytes& aOut, std::size_t aMaxSize,
                               std::size_t* aConsumed) {
    struct TDecompressor {
        libdeflate_decompressor* Handle = libdeflate_alloc_decompressor();
        TDecompressor() = default;
        TDecompressor(const TDecompressor&) = delete;
        TDecompressor& operator=(const TDecompressor&) = delete;
        ~TDecompressor() { libdeflate_free_decompressor(Handle); }
    };
    thread_local TDecompressor decompressor;
    if (!decompressor.Handle) throw EPersistDecompressError("zlib: the decompressor could not be made");
    // A whole-buffer inflater needs room for all of the result: room for text compressed up to
    // 16 to 1 (or all the buffer holds) first, four times as much each time that is too little.
    // Untouched room costs no memory, and a retry is rare: project texts compress about 10 to 1.
    std::size_t room = std::min(aMaxSize, std::max({cChunk, aData.size() * cExpectedRatio, aOut.capacity()}));
    for (;;) {
        aOut.Reserve(room);
        std::size_t consumed = 0;
        std::size_t size = 0;
        const libdeflate_result result = libdeflate_zlib_decompress_ex(
            decompressor.Handle, aData.data(), aData.size(), aOut.data(), room, &consumed, &size);
        if (result == LIBDEFLATE_SUCCESS) {
            if (aConsumed) *aConsumed = consumed;
            return size;
        }
        if (result != LIBDEFLATE_INSUFFICIENT_SPACE)
            throw EPersistDecompressError("Decompression error: damaged or truncated data");
        if (room >= aMaxSize)
            throw EPersistDecompressError("Decompression error: the data exceed the size limit");
        room = aMaxSize / 4 < room ? aMaxSize : room * 4;
    }
}

}  // namespace pzw
