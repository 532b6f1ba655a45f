#include "persist/storage_zlib.h"

#include <zlib.h>

#include <algorithm>
#include <string>

namespace pzw {

namespace {

constexpr std::size_t cChunk = 32768;
constexpr std::size_t cExpectedRatio = 32;

// zlib counts in uInt; a chunk never exceeds cChunk.
uInt ChunkSize(std::size_t aRemaining) {
    return static_cast<uInt>(std::min(aRemaining, cChunk));
}

}  // namespace

TBytes ZlibCompress(std::span<const std::uint8_t> aData) {
    z_stream zs{};
    if (deflateInit(&zs, Z_DEFAULT_COMPRESSION) != Z_OK) throw std::runtime_error("zlib: deflateInit failed");
    TBytes out;
    std::uint8_t buffer[cChunk];
    std::size_t offset = 0;
    int ret = Z_OK;
    do {
        const uInt chunk = ChunkSize(aData.size() - offset);
        zs.next_in = const_cast<Bytef*>(aData.data() + offset);
        zs.avail_in = chunk;
        offset += chunk;
        const int flush = offset >= aData.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            zs.next_out = buffer;
            zs.avail_out = cChunk;
            ret = deflate(&zs, flush);
            if (ret == Z_STREAM_ERROR) {
                deflateEnd(&zs);
                throw std::runtime_error("zlib: deflate failed");
            }
            out.insert(out.end(), buffer, buffer + (cChunk - zs.avail_out));
        } while (zs.avail_out == 0);
    } while (ret != Z_STREAM_END);
    deflateEnd(&zs);
    return out;
}

TBytes ZlibDecompress(std::span<const std::uint8_t> aData, std::size_t aMaxSize, std::size_t* aConsumed) {
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) throw EPersistDecompressError("zlib: inflateInit failed");
    TBytes out;
    // Room at once for text compressed up to 32 to 1: pages never written are never touched,
    // while each regrowth would copy, and touch anew, all that was written so far.
    out.reserve(std::min(aMaxSize, std::max(cChunk, aData.size() * cExpectedRatio)));
    std::uint8_t buffer[cChunk];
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
        zs.next_out = buffer;
        zs.avail_out = cChunk;
        ret = inflate(&zs, Z_NO_FLUSH);
        if (ret == Z_NEED_DICT || ret == Z_DATA_ERROR || ret == Z_MEM_ERROR || ret == Z_STREAM_ERROR)
            fail(zs.msg ? zs.msg : "damaged data");
        const std::size_t produced = cChunk - zs.avail_out;
        if (produced > aMaxSize - out.size()) fail("the data exceed the size limit");
        out.insert(out.end(), buffer, buffer + produced);
        // Z_BUF_ERROR only means no progress was possible with the input at hand; more is fed above.
    }
    if (aConsumed) *aConsumed = offset - zs.avail_in;
    inflateEnd(&zs);
    return out;
}

}  // namespace pzw
