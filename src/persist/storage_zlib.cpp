#include "persist/storage_zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

#include "persist/thread_kept_buffer.h"

namespace pzw {

namespace {

constexpr std::size_t cChunk = 32768;
// zlib's default level (Z_DEFAULT_COMPRESSION).
constexpr int cDefaultLevel = 6;
constexpr std::size_t cExpectedRatio = 32;
// Most output one call of inflate writes (it copies its window once a call, not once a chunk).
constexpr std::size_t cOutputStep = std::size_t{1} << 30;

// zlib counts in uInt; a chunk never exceeds cChunk.
uInt ChunkSize(std::size_t aRemaining) {
    return static_cast<uInt>(std::min(aRemaining, cChunk));
}

}  // namespace

TBytes ZlibCompress(std::span<const std::uint8_t> aData) {
    // A whole-buffer deflate encoder at the default level (6): the same zlib wrapper and level
    // mark (78 9C) as zlib's deflate, in a fraction of its time; any inflater reads the stream.
    struct TCompressor {
        libdeflate_compressor* Handle = libdeflate_alloc_compressor(cDefaultLevel);
        TCompressor() = default;
        TCompressor(const TCompressor&) = delete;
        TCompressor& operator=(const TCompressor&) = delete;
        ~TCompressor() { libdeflate_free_compressor(Handle); }
    };
    thread_local TCompressor compressor;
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

TBytes ZlibDecompress(std::span<const std::uint8_t> aData, std::size_t aMaxSize, std::size_t* aConsumed) {
    TBytes out;
    out.resize(ZlibDecompressInto(aData, out, aMaxSize, aConsumed));
    return out;
}

std::size_t ZlibDecompressInto(std::span<const std::uint8_t> aData, TBytes& aOut, std::size_t aMaxSize,
                               std::size_t* aConsumed) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw EPersistDecompressError("zlib: inflateInit failed");
    // One byte of room beyond the limit tells a body of exactly aMaxSize bytes from a larger one.
    const std::size_t limit = aMaxSize < std::numeric_limits<std::size_t>::max() ? aMaxSize + 1 : aMaxSize;
    // Room at once for text compressed up to 32 to 1, or all the buffer holds: each regrowth
    // copies all that was written so far.
    const std::size_t initial =
        std::min(limit, std::max({cChunk, aData.size() * cExpectedRatio, aOut.capacity()}));
    if (aOut.capacity() < initial) {
        // What the buffer held is written over anyway: new memory, with large pages, needs no copy.
        TBytes larger;
        larger.reserve(initial);
        AdviseLargePages(larger.data(), larger.capacity());
        aOut.swap(larger);
    }
    if (aOut.size() < initial) aOut.resize(initial);
    std::size_t size = 0;
    std::size_t offset = 0;
    int ret = Z_OK;
    auto fail = [&](const std::string& aWhat) {
        inflateEnd(&zs);
        throw EPersistDecompressError("Decompression error: " + aWhat);
    };
    while (ret != Z_STREAM_END) {
        if (zs.avail_in == 0) {
            if (offset >= aData.size()) fail("the compressed data end early");
            const uInt chunk = ChunkSize(aData.size() - offset);
            zs.next_in = const_cast<Bytef*>(aData.data() + offset);
            zs.avail_in = chunk;
            offset += chunk;
        }
        if (size == aOut.size()) {
            if (size >= limit) fail("the data exceed the size limit");
            aOut.resize(std::min(limit, std::max(cChunk, size * 2)));
        }
        const uInt room = static_cast<uInt>(std::min(aOut.size() - size, cOutputStep));
        zs.next_out = aOut.data() + size;
        zs.avail_out = room;
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR)
            fail(zs.msg ? zs.msg : "damaged data");
        size += room - zs.avail_out;
        if (size > aMaxSize) fail("the data exceed the size limit");
        // Z_BUF_ERROR only means no progress was possible with the input at hand; more is fed above.
    }
    if (aConsumed) *aConsumed = offset - zs.avail_in;
    inflateEnd(&zs);
    return size;
}

}  // namespace pzw
