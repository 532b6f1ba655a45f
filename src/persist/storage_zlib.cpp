#include "persist/storage_zlib.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "persist/thread_kept_buffer.h"
#include "persist/worker_threads.h"

namespace pzw {

namespace {

constexpr std::size_t cChunk = 32768;
constexpr std::size_t cExpectedRatio = 16;

// The most bytes one byte of deflate data gives: a match of 258 bytes (the longest) coded in two
// bits, a one-bit length code and a one-bit distance code without extra bits (RFC 1951).
constexpr std::size_t cMostInflatedPerInputByte = 258 * 4;
// The fewest bytes of deflate data that give a whole piece.
constexpr std::size_t cLeastPieceInput =
    (cZlibPieceBytes + cMostInflatedPerInputByte - 1) / cMostInflatedPerInputByte;

}  // namespace

namespace {

// The whole-buffer deflate encoder of a level (1 to 9) for this thread, made when first asked for.
libdeflate_compressor& Compressor(int aLevel) {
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
    return *compressor.Handle;
}

}  // namespace

TBytes ZlibCompress(std::span<const std::uint8_t> aData, int aLevel) {
    // A whole-buffer deflate encoder: the same zlib wrapper and level mark as zlib's deflate at
    // the level, in a fraction of its time; any inflater reads the stream.
    libdeflate_compressor& compressor = Compressor(aLevel);
    const std::size_t bound = libdeflate_zlib_compress_bound(&compressor, aData.size());
    // Not zeroed: only the pages the stream fills are touched.
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[bound]);
    AdviseLargePages(buffer.get(), bound);
    const std::size_t size =
        libdeflate_zlib_compress(&compressor, aData.data(), aData.size(), buffer.get(), bound);
    if (size == 0) throw std::runtime_error("zlib: deflate failed");
    return TBytes(buffer.get(), buffer.get() + size);
}

namespace {

// ---- the blocks of raw deflate data (RFC 1951) ----

// The bits of deflate data, least significant bit of each byte first; bits past the end read as
// zeros and are counted, so that a walk that runs over the end is seen.
class TBitReader {
  public:
    explicit TBitReader(std::span<const std::uint8_t> aData) : fData(aData) {}

    // The next aCount bits (up to 32), not taken.
    std::uint32_t Peek(unsigned aCount) const {
        const std::size_t byte = fBit / 8;
        std::uint64_t word = 0;
        if (byte + 8 <= fData.size()) {
            std::memcpy(&word, fData.data() + byte, 8);
        } else {
            for (std::size_t i = byte; i < fData.size() && i < byte + 8; ++i)
                word |= std::uint64_t{fData[i]} << (8 * (i - byte));
        }
        return static_cast<std::uint32_t>((word >> (fBit % 8)) & ((std::uint64_t{1} << aCount) - 1));
    }
    void Skip(std::size_t aCount) { fBit += aCount; }
    std::uint32_t Take(unsigned aCount) {
        const std::uint32_t bits = Peek(aCount);
        fBit += aCount;
        return bits;
    }
    void ToByte() { fBit = (fBit + 7) / 8 * 8; }
    std::size_t Bit() const { return fBit; }
    bool Over() const { return fBit > fData.size() * 8; }

  private:
    std::span<const std::uint8_t> fData;
    std::size_t fBit = 0;
};

// A canonical prefix code (RFC 1951, 3.2.2) as a table indexed by the next bits of the stream:
// each entry the symbol (above 4 bits) and its code's length (the low 4 bits; 0: no code).
class THuffman {
  public:
    // False for lengths that make no prefix code as zlib takes them: more codes of a length than
    // there is room for, or room left over (but for a code of one symbol of one bit, and never in
    // the code of the code lengths, aLengthCode).
    bool Build(std::span<const std::uint8_t> aLengths, bool aLengthCode = false) {
        std::array<unsigned, 16> counts{};
        for (const std::uint8_t length : aLengths) ++counts[length];
        counts[0] = 0;
        fLongest = 0;
        for (unsigned length = 1; length < 16; ++length)
            if (counts[length]) fLongest = length;
        if (fLongest == 0) return false;
        std::array<unsigned, 16> next{};
        unsigned code = 0;
        for (unsigned length = 1; length < 16; ++length) {
            code = (code + counts[length - 1]) << 1;
            next[length] = code;
            if (code + counts[length] > (1u << length)) return false;
        }
        const bool complete = code + counts[15] == (1u << 15);
        if (!complete && (aLengthCode || fLongest != 1)) return false;
        fTable.assign(std::size_t{1} << fLongest, 0);
        for (std::size_t symbol = 0; symbol < aLengths.size(); ++symbol) {
            const unsigned length = aLengths[symbol];
            if (length == 0) continue;
            // The code's bits come most significant first: the table's index holds them reversed.
            unsigned reversed = 0;
            for (unsigned i = 0, c = next[length]++; i < length; ++i, c >>= 1)
                reversed = (reversed << 1) | (c & 1);
            const auto entry = static_cast<std::uint16_t>((symbol << 4) | length);
            for (std::size_t at = reversed; at < fTable.size(); at += std::size_t{1} << length)
                fTable[at] = entry;
        }
        return true;
    }
    // The next symbol, or -1 where the bits begin no code.
    int Decode(TBitReader& aBits) const {
        const std::uint16_t entry = fTable[aBits.Peek(fLongest)];
        if ((entry & 15) == 0) return -1;
        aBits.Skip(entry & 15);
        return entry >> 4;
    }

  private:
    std::vector<std::uint16_t> fTable;
    unsigned fLongest = 0;
};

// Where the blocks of raw deflate data lie, as a piece needs it: the bit of the last block's final
// mark, the bit after its end-of-block code, and how many bytes all blocks give.
struct TDeflateLayout {
    std::size_t LastBlockBit = 0;
    std::size_t EndBit = 0;
    std::size_t Inflated = 0;
};

// Walks the blocks of aData up to and with the first final one, decoding every code but keeping
// nothing it gives; nothing for data that are no deflate data (or do not end within aData).
std::optional<TDeflateLayout> WalkDeflate(std::span<const std::uint8_t> aData) {
    static constexpr std::uint16_t cLengthBase[] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr std::uint8_t cLengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    static constexpr std::uint16_t cDistanceBase[] = {
        1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
        193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
    static constexpr std::uint8_t cDistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
    // The order of the code length code's lengths in a dynamic block's header.
    static constexpr std::uint8_t cLengthOrder[] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
    TBitReader bits(aData);
    TDeflateLayout layout;
    THuffman literals;
    THuffman distances;
    THuffman lengthCodes;
    std::array<std::uint8_t, 288 + 32> lengths{};
    for (;;) {
        const std::size_t blockBit = bits.Bit();
        const bool final = bits.Take(1) != 0;
        const std::uint32_t type = bits.Take(2);
        if (type == 0) {
            bits.ToByte();
            const std::uint32_t length = bits.Take(16);
            if (bits.Take(16) != (~length & 0xFFFF)) return std::nullopt;
            bits.Skip(std::size_t{length} * 8);
            layout.Inflated += length;
        } else if (type == 1 || type == 2) {
            std::size_t literalCount = 288;
            std::size_t distanceCount = 32;
            if (type == 1) {
                std::fill(lengths.begin(), lengths.begin() + 144, 8);
                std::fill(lengths.begin() + 144, lengths.begin() + 256, 9);
                std::fill(lengths.begin() + 256, lengths.begin() + 280, 7);
                std::fill(lengths.begin() + 280, lengths.begin() + 288, 8);
                std::fill(lengths.begin() + 288, lengths.begin() + 320, 5);
            } else {
                literalCount = bits.Take(5) + 257;
                distanceCount = bits.Take(5) + 1;
                const std::size_t lengthCodeCount = bits.Take(4) + 4;
                std::array<std::uint8_t, 19> codeLengths{};
                for (std::size_t i = 0; i < lengthCodeCount; ++i)
                    codeLengths[cLengthOrder[i]] = static_cast<std::uint8_t>(bits.Take(3));
                if (literalCount > 286 || distanceCount > 30 || !lengthCodes.Build(codeLengths, true))
                    return std::nullopt;
                for (std::size_t i = 0; i < literalCount + distanceCount;) {
                    const int symbol = lengthCodes.Decode(bits);
                    if (symbol < 0 || bits.Over()) return std::nullopt;
                    if (symbol < 16) {
                        lengths[i++] = static_cast<std::uint8_t>(symbol);
                        continue;
                    }
                    if (symbol == 16 && i == 0) return std::nullopt;
                    const std::uint8_t repeated = symbol == 16 ? lengths[i - 1] : 0;
                    const std::size_t times = symbol == 16   ? 3 + bits.Take(2)
                                              : symbol == 17 ? 3 + bits.Take(3)
                                                             : 11 + bits.Take(7);
                    if (i + times > literalCount + distanceCount) return std::nullopt;
                    std::fill_n(lengths.begin() + static_cast<std::ptrdiff_t>(i), times, repeated);
                    i += times;
                }
                if (lengths[256] == 0) return std::nullopt;
            }
            const std::span<const std::uint8_t> all(lengths.data(), literalCount + distanceCount);
            if (!literals.Build(all.first(literalCount))) return std::nullopt;
            // A block of literals alone may have no distance code at all.
            const bool anyDistance = std::any_of(all.begin() + static_cast<std::ptrdiff_t>(literalCount),
                                                 all.end(), [](std::uint8_t l) { return l != 0; });
            if (anyDistance && !distances.Build(all.subspan(literalCount))) return std::nullopt;
            for (;;) {
                const int symbol = literals.Decode(bits);
                if (symbol < 0 || bits.Over()) return std::nullopt;
                if (symbol < 256) {
                    ++layout.Inflated;
                    continue;
                }
                if (symbol == 256) break;
                const std::size_t index = static_cast<std::size_t>(symbol) - 257;
                if (index >= std::size(cLengthBase) || !anyDistance) return std::nullopt;
                const std::size_t length = cLengthBase[index] + bits.Take(cLengthExtra[index]);
                const int code = distances.Decode(bits);
                if (code < 0 || code >= 30) return std::nullopt;
                const std::size_t distance = cDistanceBase[code] + bits.Take(cDistanceExtra[code]);
                // No reference before the data's beginning.
                if (distance > layout.Inflated) return std::nullopt;
                layout.Inflated += length;
            }
        } else {
            return std::nullopt;
        }
        if (bits.Over()) return std::nullopt;
        if (final) {
            layout.LastBlockBit = blockBit;
            layout.EndBit = bits.Bit();
            return layout;
        }
    }
}

// The raw deflate data of one piece, deflated by libdeflate at aLevel; aLast ends the stream, any
// other piece ends with an empty stored block (a sync flush) on a byte boundary: the final mark of
// its last block is cleared, and the stored block's three bits of header follow the end-of-block
// code (in the zero bits that fill its last byte where there are three, else in a byte of their
// own), then its length 0000 and its complement FFFF. Nothing when the data libdeflate made do not
// walk as one whole piece.
std::optional<TBytes> DeflatePieceFast(std::span<const std::uint8_t> aPiece, int aLevel, bool aLast) {
    libdeflate_compressor& compressor = Compressor(aLevel);
    // Deflated into room the thread keeps (neither zeroed nor touched again in fresh memory for
    // every piece), then copied out at its size with room for the flush.
    const std::size_t bound = libdeflate_deflate_compress_bound(&compressor, aPiece.size());
    thread_local std::unique_ptr<std::uint8_t[]> tRoom;
    thread_local std::size_t tRoomSize = 0;
    if (tRoomSize < bound) {
        tRoom.reset();
        tRoom.reset(new std::uint8_t[bound]);
        tRoomSize = bound;
    }
    const std::size_t size =
        libdeflate_deflate_compress(&compressor, aPiece.data(), aPiece.size(), tRoom.get(), bound);
    if (size == 0) return std::nullopt;
    const std::span<const std::uint8_t> deflated(tRoom.get(), size);
    if (aLast) return TBytes(deflated.begin(), deflated.end());
    const std::optional<TDeflateLayout> layout = WalkDeflate(deflated);
    if (!layout || layout->Inflated != aPiece.size() || (layout->EndBit + 7) / 8 != size) return std::nullopt;
    TBytes out;
    out.reserve(size + 5);
    out.assign(deflated.begin(), deflated.end());
    out[layout->LastBlockBit / 8] &= static_cast<std::uint8_t>(~(1u << (layout->LastBlockBit % 8)));
    const unsigned used = layout->EndBit % 8;
    if (used != 0) out.back() &= static_cast<std::uint8_t>((1u << used) - 1);
    const unsigned free = used == 0 ? 0 : 8 - used;
    if (free < 3) out.push_back(0x00);
    out.insert(out.end(), {0x00, 0x00, 0xFF, 0xFF});
    return out;
}

// The same by zlib's streaming deflate, where libdeflate's data do not walk as a whole piece.
TBytes DeflatePiece(std::span<const std::uint8_t> aPiece, int aLevel, bool aLast) {
    if (std::optional<TBytes> fast = DeflatePieceFast(aPiece, aLevel, aLast)) return std::move(*fast);
    z_stream stream{};
    // Raw deflate (negative window bits): the zlib wrapper is written once for all pieces.
    if (deflateInit2(&stream, aLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib: the compressor could not be made");
    struct TEnd {
        z_stream& Stream;
        ~TEnd() { deflateEnd(&Stream); }
    } end{stream};
    // The bound of a whole stream, and room for the flush's block.
    TBytes out(deflateBound(&stream, static_cast<uLong>(aPiece.size())) + 16);
    stream.next_in = const_cast<Bytef*>(aPiece.data());
    stream.avail_in = static_cast<uInt>(aPiece.size());
    const int flush = aLast ? Z_FINISH : Z_SYNC_FLUSH;
    // Bounded: every round either ends the piece or is given more room.
    for (;;) {
        stream.next_out = out.data() + stream.total_out;
        stream.avail_out = static_cast<uInt>(out.size() - stream.total_out);
        const int result = deflate(&stream, flush);
        if (result == Z_STREAM_ERROR) throw std::runtime_error("zlib: deflate failed");
        const bool done = aLast ? result == Z_STREAM_END : stream.avail_in == 0 && stream.avail_out > 0;
        if (done) break;
        out.resize(out.size() * 2);
    }
    out.resize(stream.total_out);
    return out;
}

// The zlib header (RFC 1950) of a stream deflated at aLevel, as zlib writes it: CM 8 with a
// 32 KiB window (0x78), FLEVEL 0 for level 1, 1 for 2 to 5, 2 for 6 and 3 above, and FCHECK
// making the two bytes a multiple of 31.
std::array<std::uint8_t, 2> ZlibHeader(int aLevel) {
    const unsigned flevel = aLevel < 2 ? 0 : aLevel < 6 ? 1 : aLevel == 6 ? 2 : 3;
    const unsigned cmf = 0x78;
    unsigned flg = flevel << 6;
    flg += 31 - (cmf * 256 + flg) % 31;
    return {static_cast<std::uint8_t>(cmf), static_cast<std::uint8_t>(flg)};
}

}  // namespace

TBytes ZlibCompressInPieces(std::span<const std::uint8_t> aData, int aLevel, std::size_t aThreads) {
    const std::string_view part(reinterpret_cast<const char*>(aData.data()), aData.size());
    return ZlibCompressInPieces(std::span(&part, 1), aLevel, aThreads);
}

TBytes ZlibCompressInPieces(std::span<const std::string_view> aParts, int aLevel, std::size_t aThreads,
                            std::span<const std::uint8_t> aBefore) {
    if (aLevel < 1 || aLevel > 9)
        throw std::invalid_argument("zlib: no compression level " + std::to_string(aLevel));
    // Where each part begins in the data.
    std::vector<std::size_t> starts;
    starts.reserve(aParts.size() + 1);
    std::size_t total = 0;
    for (const std::string_view part : aParts) {
        starts.push_back(total);
        total += part.size();
    }
    starts.push_back(total);
    const std::size_t count = std::max<std::size_t>(1, (total + cZlibPieceBytes - 1) / cZlibPieceBytes);
    std::vector<TBytes> pieces(count);
    std::vector<uLong> checks(count);
    std::vector<std::vector<std::uint8_t>> gathered(std::min(std::max<std::size_t>(aThreads, 1), count));
    ForEachIndex(count, gathered.size(), [&](std::size_t aIndex, std::size_t aSlot) {
        const std::size_t from = aIndex * cZlibPieceBytes;
        const std::size_t size = std::min(cZlibPieceBytes, total - from);
        // The part the piece begins in; a piece over several parts is gathered first.
        std::size_t part =
            static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), from) - starts.begin()) -
            1;
        std::span<const std::uint8_t> piece;
        if (size == 0) {
            piece = {};
        } else if (from + size <= starts[part + 1]) {
            piece = std::span(
                reinterpret_cast<const std::uint8_t*>(aParts[part].data()) + (from - starts[part]), size);
        } else {
            std::vector<std::uint8_t>& room = gathered[aSlot];
            room.resize(size);
            for (std::size_t at = 0; at < size; ++part) {
                const std::size_t offset = from + at - starts[part];
                const std::size_t take = std::min(size - at, aParts[part].size() - offset);
                std::memcpy(room.data() + at, aParts[part].data() + offset, take);
                at += take;
            }
            piece = std::span(room.data(), size);
        }
        pieces[aIndex] = DeflatePiece(piece, aLevel, aIndex + 1 == count);
        checks[aIndex] = libdeflate_adler32(1, piece.data(), piece.size());
    });
    uLong check = adler32(0, nullptr, 0);
    std::size_t size = aBefore.size() + 2 + 4;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = std::min(cZlibPieceBytes, total - i * cZlibPieceBytes);
        check = adler32_combine(check, checks[i], static_cast<z_off_t>(length));
        size += pieces[i].size();
    }
    TBytes out;
    out.reserve(size);
    const std::array<std::uint8_t, 2> header = ZlibHeader(aLevel);
    out.assign(aBefore.begin(), aBefore.end());
    out.insert(out.end(), header.begin(), header.end());
    for (const TBytes& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(check >> shift));
    return out;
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

namespace {

// The pieces of a stream of ZlibCompressInPieces inflated on their own (see the header); the
// size, or nothing when the stream is not made of such pieces.
std::optional<std::size_t> InflatePieces(std::span<const std::uint8_t> aData, TRawBytes& aOut,
                                         std::size_t aMaxSize, std::size_t* aConsumed, std::size_t aThreads) {
    if (aData.size() > std::numeric_limits<uInt>::max()) return std::nullopt;
    // A zlib header of deflate without a preset dictionary, its check right.
    if (aData.size() < 2 + 4 || (aData[0] & 0x0F) != 8 || (aData[0] >> 4) > 7 || (aData[1] & 0x20) != 0 ||
        (aData[0] * 256 + aData[1]) % 31 != 0)
        return std::nullopt;
    // Each piece but the last ends with an empty stored block: its length 0000 and the length's
    // complement FFFF. The ends found: where each next piece begins. A whole piece takes at least
    // cLeastPieceInput bytes of deflate data, so a mark closer to the piece's beginning lies within
    // it (or the stream is not made of pieces): the marks taken for ends never outnumber what the
    // stream's size can hold, however many of the four bytes it holds.
    static constexpr std::uint8_t cEmptyStored[] = {0x00, 0x00, 0xFF, 0xFF};
    std::vector<std::size_t> begins{2};
    for (std::size_t at = 2; at + 4 <= aData.size();) {
        const void* hit = memmem(aData.data() + at, aData.size() - at, cEmptyStored, sizeof cEmptyStored);
        if (!hit) break;
        at = static_cast<std::size_t>(static_cast<const std::uint8_t*>(hit) - aData.data()) + 4;
        if (at - begins.back() >= cLeastPieceInput) begins.push_back(at);
    }
    const std::size_t count = begins.size();
    if (count < 2 || cZlibPieceBytes > aMaxSize / count) return std::nullopt;
    // Room for the whole pieces and for what the last one's bytes can give, no more.
    const std::size_t lastRoom =
        std::min(cZlibPieceBytes, (aData.size() - begins.back()) * cMostInflatedPerInputByte);
    aOut.Reserve((count - 1) * cZlibPieceBytes + lastRoom);
    // Each piece inflated on its own, with no bytes before it: one but the last must take all its
    // bytes and stop right between two blocks on a byte boundary (not in the last block), having
    // made a whole piece; then the next piece's first block begins right there in the stream, and
    // no piece refers back into another (zlib refuses a distance beyond what it has made). The
    // last one must end the deflate data, making a piece at most.
    std::vector<std::size_t> sizes(count);
    std::vector<std::size_t> taken(count);
    std::vector<uLong> checks(count);
    std::atomic<bool> whole{true};
    ForEachIndex(count, std::min(aThreads, count), [&](std::size_t aIndex, std::size_t) {
        if (!whole.load(std::memory_order_relaxed)) return;
        const bool last = aIndex + 1 == count;
        z_stream stream{};
        if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
        struct TEnd {
            z_stream& Stream;
            ~TEnd() { inflateEnd(&Stream); }
        } end{stream};
        const std::size_t inSize = (last ? aData.size() : begins[aIndex + 1]) - begins[aIndex];
        std::uint8_t* const out = aOut.data() + aIndex * cZlibPieceBytes;
        stream.next_in = const_cast<Bytef*>(aData.data() + begins[aIndex]);
        stream.avail_in = static_cast<uInt>(inSize);
        stream.next_out = out;
        stream.avail_out = static_cast<uInt>(last ? lastRoom : cZlibPieceBytes);
        bool ok = false;
        if (last) {
            ok = inflate(&stream, Z_FINISH) == Z_STREAM_END;
        } else {
            // Block by block (inflate stops after each), to the end of the bytes.
            int result = Z_OK;
            while (result == Z_OK && stream.avail_in > 0) result = inflate(&stream, Z_BLOCK);
            ok = result == Z_OK && stream.avail_in == 0 && (stream.data_type & 0xC7) == 128 &&
                 stream.total_out == cZlibPieceBytes;
        }
        if (!ok) {
            whole.store(false, std::memory_order_relaxed);
            return;
        }
        sizes[aIndex] = stream.total_out;
        taken[aIndex] = inSize - stream.avail_in;
        checks[aIndex] = adler32(adler32(0, nullptr, 0), out, static_cast<uInt>(stream.total_out));
    });
    if (!whole.load()) return std::nullopt;
    const std::size_t end = begins.back() + taken.back();
    if (end + 4 > aData.size()) return std::nullopt;
    uLong check = adler32(0, nullptr, 0);
    std::size_t size = 0;
    for (std::size_t i = 0; i < count; ++i) {
        check = adler32_combine(check, checks[i], static_cast<z_off_t>(sizes[i]));
        size += sizes[i];
    }
    const uLong stored = (uLong{aData[end]} << 24) | (uLong{aData[end + 1]} << 16) |
                         (uLong{aData[end + 2]} << 8) | uLong{aData[end + 3]};
    if (stored != check || size > aMaxSize) return std::nullopt;
    if (aConsumed) *aConsumed = end + 4;
    return size;
}

}  // namespace

std::size_t ZlibDecompressInto(std::span<const std::uint8_t> aData, TRawBytes& aOut, std::size_t aMaxSize,
                               std::size_t* aConsumed, std::size_t aThreads, bool* aOnThreads) {
    if (aOnThreads) *aOnThreads = false;
    if (aThreads > 1) {
        try {
            if (const std::optional<std::size_t> size =
                    InflatePieces(aData, aOut, aMaxSize, aConsumed, aThreads)) {
                if (aOnThreads) *aOnThreads = true;
                return *size;
            }
        } catch (const std::bad_alloc&) {
            // The room of all pieces at once, or an inflater of a thread, was not to be had: the
            // inflate on this thread alone needs less of both and gives its own outcome.
        }
    }
    return ZlibDecompressInto(aData, aOut, aMaxSize, aConsumed);
}

}  // namespace pzw
