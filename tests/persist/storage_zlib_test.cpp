#include "persist/storage_zlib.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <numeric>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "command_output.h"
#include "missing_tool.h"
#include "persist/persist_exceptions.h"

namespace pzw {
namespace {

TBytes Sample(std::size_t aSize) {
    TBytes bytes(aSize);
    for (std::size_t i = 0; i < aSize; ++i) bytes[i] = static_cast<std::uint8_t>((i * 7919) % 251);
    return bytes;
}

TEST(Zlib, RoundTripAcrossChunkBoundaries) {
    for (const std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{32768}, std::size_t{100001}}) {
        const TBytes data = Sample(size);
        const TBytes packed = ZlibCompress(data);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x78);
        EXPECT_EQ(packed[1], 0x9C);  // default level
        std::size_t consumed = 0;
        EXPECT_EQ(ZlibDecompress(packed, cPersistMaxDecompressedSize, &consumed), data);
        EXPECT_EQ(consumed, packed.size());
    }
}

// The inflater needs room for the whole result at once: a result far beyond the room it takes
// first (a thousand to one) comes out whole, a kept buffer serves again, and a buffer moved from
// (as a thread's kept buffer is while it is taken) holds no room it does not have.
TEST(Zlib, InflatesIntoRoomItGrowsKeepsAndLosesWhenMovedFrom) {
    TBytes repetitive(std::size_t{3} << 20, ' ');
    for (std::size_t i = 0; i < repetitive.size(); i += 4099)
        repetitive[i] = static_cast<std::uint8_t>('a' + i % 26);
    for (const TBytes& data : {repetitive, Sample(100001)}) {
        const TBytes packed = ZlibCompress(data);
        TRawBytes kept;
        for (int use = 0; use < 2; ++use) {
            SCOPED_TRACE(use);
            std::size_t consumed = 0;
            ASSERT_EQ(ZlibDecompressInto(packed, kept, cPersistMaxDecompressedSize, &consumed), data.size());
            EXPECT_EQ(consumed, packed.size());
            EXPECT_TRUE(std::equal(data.begin(), data.end(), kept.data()));
        }
        const TRawBytes taken(std::move(kept));
        EXPECT_GE(taken.capacity(), data.size());
        EXPECT_EQ(kept.capacity(), 0u);
        ASSERT_EQ(ZlibDecompressInto(packed, kept), data.size());
        EXPECT_TRUE(std::equal(data.begin(), data.end(), kept.data()));
    }
}

// The level mark of the stream's second byte (RFC 1950: FLEVEL in its top two bits, FCHECK making
// the first two bytes a multiple of 31): 0x78 0x01 = 30721 = 31 x 991 (fastest), 0x78 0x5E = 30814
// = 31 x 994 (levels 2-5), 0x78 0x9C = 30876 = 31 x 996 (default), 0x78 0xDA = 30938 = 31 x 998
// (levels 7-9, the best). Every level inflates to the data.
TEST(Zlib, EveryLevelWritesItsMarkAndInflatesToTheData) {
    const TBytes data = Sample(100001);
    const std::pair<int, std::uint8_t> cases[] = {{1, 0x01}, {3, 0x5E}, {6, 0x9C}, {9, 0xDA}};
    std::size_t fastest = 0;
    std::size_t best = 0;
    for (const auto& [level, mark] : cases) {
        SCOPED_TRACE(level);
        const TBytes packed = ZlibCompress(data, level);
        ASSERT_GE(packed.size(), 2u);
        EXPECT_EQ(packed[0], 0x78);
        EXPECT_EQ(packed[1], mark);
        EXPECT_EQ(ZlibDecompress(packed), data);
        (level == 1 ? fastest : best) = packed.size();
    }
    EXPECT_GE(fastest, best);
    EXPECT_THROW(ZlibCompress(data, 0), std::invalid_argument);
    EXPECT_THROW(ZlibCompress(data, 10), std::invalid_argument);
}

TEST(Zlib, DamagedOrTruncatedDataRaise) {
    const TBytes packed = ZlibCompress(Sample(5000));
    for (std::size_t cut = 0; cut < packed.size(); cut += 97) {
        EXPECT_THROW(ZlibDecompress(std::span(packed).first(cut)), EPersistDecompressError) << cut;
    }
    TBytes flipped = packed;
    flipped[flipped.size() - 1] ^= 0x01;  // Adler-32
    EXPECT_THROW(ZlibDecompress(flipped), EPersistDecompressError);
}

TEST(Zlib, SizeCapRefusesALargerResult) {
    const TBytes packed = ZlibCompress(TBytes(1 << 20, 0));  // compresses to about 1 KB
    EXPECT_THROW(ZlibDecompress(packed, 1000), EPersistDecompressError);
    EXPECT_EQ(ZlibDecompress(packed, 1 << 20).size(), std::size_t{1} << 20);
}

TEST(Zlib, BytesAfterTheStreamAreLeftAlone) {
    TBytes packed = ZlibCompress(Sample(10));
    const std::size_t length = packed.size();
    packed.push_back(0xAB);
    std::size_t consumed = 0;
    EXPECT_EQ(ZlibDecompress(packed, 100, &consumed), Sample(10));
    EXPECT_EQ(consumed, length);
}

// ---- a stream packed in pieces on threads ----

// Text of the kind a project file holds: names, numbers and units over and over, a little
// different each time.
TBytes TextLike(std::size_t aSize) {
    TBytes bytes;
    bytes.reserve(aSize + 64);
    for (std::size_t i = 0; bytes.size() < aSize; ++i) {
        const std::string item = "{\"FValue\":" + std::to_string((i * 7919) % 100003) +
                                 ".25,\"FUnit\":\"lu_" + (i % 3 == 0 ? "mm" : "cm") + "\"},";
        bytes.insert(bytes.end(), item.begin(), item.end());
    }
    bytes.resize(aSize);
    return bytes;
}

// Bytes of no pattern (a linear congruential generator's high bytes): deflate keeps them as
// they are.
TBytes Noise(std::size_t aSize) {
    TBytes bytes(aSize);
    std::uint32_t state = 20261228;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

TBytes Joined(std::initializer_list<TBytes> aParts) {
    TBytes all;
    for (const TBytes& part : aParts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The Adler-32 check of RFC 1950, section 9, as it is defined there: A is 1 plus the sum of the
// bytes, B the sum of the values of A after each byte, both modulo 65521; the check is B * 65536 + A.
std::uint32_t Adler32ByItsDefinition(const TBytes& aData) {
    std::uint64_t a = 1;
    std::uint64_t b = 0;
    for (const std::uint8_t byte : aData) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return static_cast<std::uint32_t>(b * 65536 + a);
}

// Python's zlib (the reference inflater) inflates the stream in the file to the data in the other.
void ExpectPythonInflates(const TBytes& aPacked, const TBytes& aData) {
    if (std::system("command -p python3 -c 'import zlib' >/dev/null 2>&1") != 0)
        PZW_MISSING_TOOL("python3 is not available");
    const std::filesystem::path dir = std::filesystem::temp_directory_path();
    const std::string stem = "pzw_zlib_pieces_" + std::to_string(::getpid());
    const std::filesystem::path packed = dir / (stem + ".z");
    const std::filesystem::path data = dir / (stem + ".bin");
    std::ofstream(packed, std::ios::binary)
        .write(reinterpret_cast<const char*>(aPacked.data()), static_cast<std::streamsize>(aPacked.size()));
    std::ofstream(data, std::ios::binary)
        .write(reinterpret_cast<const char*>(aData.data()), static_cast<std::streamsize>(aData.size()));
    const testing::TCommandRun run = testing::RunShell(
        "command -p python3 -c \"import sys, zlib; print(zlib.decompress(open(sys.argv[1], 'rb').read()) == "
        "open(sys.argv[2], 'rb').read(), end='')\" '" +
        packed.string() + "' '" + data.string() + "' 2>&1");
    std::filesystem::remove(packed);
    std::filesystem::remove(data);
    EXPECT_EQ(run.Output, "True");
}

// A stream packed in pieces of 1 MiB on one, two or five threads: the same bytes every time, one
// zlib stream at the fastest level's mark (78 01) whose pieces but the last end with an empty
// stored block (00 00 FF FF) and whose last four bytes are the Adler-32 of the data; our inflater,
// on one or several threads (a stream of several pieces on the threads), and Python's inflate it to
// the data.
TEST(ZlibPieces, TheSameStreamForAnyThreadCountThatEveryInflaterReads) {
    struct TCase {
        const char* Name;
        TBytes Data;
        std::size_t Pieces;
    };
    const TCase cases[] = {
        {"nothing", {}, 1},
        {"one byte", TextLike(1), 1},
        {"a byte short of a piece", TextLike(cZlibPieceBytes - 1), 1},
        {"a piece", TextLike(cZlibPieceBytes), 1},
        {"a piece and a byte", TextLike(cZlibPieceBytes + 1), 2},
        {"three and a half pieces of text", TextLike(cZlibPieceBytes * 7 / 2), 4},
        {"two pieces and more of bytes that hardly pack", Sample(cZlibPieceBytes * 2 + 12345), 3},
        {"two pieces and more of bytes that do not pack", Noise(cZlibPieceBytes * 2 + 777), 3},
        {"three pieces of one byte over and over", TBytes(cZlibPieceBytes * 3, 'x'), 3},
        {"text, noise and text again",
         Joined(
             {TextLike(cZlibPieceBytes * 3 / 2), Noise(cZlibPieceBytes), TextLike(cZlibPieceBytes * 5 / 4)}),
         4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes packed = ZlibCompressInPieces(c.Data, cZlibFastestLevel, 1);
        for (const std::size_t threads : {2, 5})
            EXPECT_EQ(ZlibCompressInPieces(c.Data, cZlibFastestLevel, threads), packed);
        ASSERT_GE(packed.size(), 6u);
        EXPECT_EQ(packed[0], 0x78);
        EXPECT_EQ(packed[1], 0x01);
        const std::uint32_t check = Adler32ByItsDefinition(c.Data);
        EXPECT_EQ(TBytes(packed.end() - 4, packed.end()),
                  (TBytes{static_cast<std::uint8_t>(check >> 24), static_cast<std::uint8_t>(check >> 16),
                          static_cast<std::uint8_t>(check >> 8), static_cast<std::uint8_t>(check)}));
        // Each piece but the last ends with an empty stored block; (a piece's deflate data may
        // hold the four bytes by chance, so at least that many).
        std::size_t marks = 0;
        for (std::size_t i = 2; i + 4 <= packed.size(); ++i)
            marks += packed[i] == 0 && packed[i + 1] == 0 && packed[i + 2] == 0xFF && packed[i + 3] == 0xFF;
        EXPECT_GE(marks, c.Pieces - 1);
        for (const std::size_t threads : {1, 2, 8}) {
            SCOPED_TRACE(threads);
            TRawBytes out;
            std::size_t consumed = 0;
            bool onThreads = false;
            ASSERT_EQ(
                ZlibDecompressInto(packed, out, cPersistMaxDecompressedSize, &consumed, threads, &onThreads),
                c.Data.size());
            EXPECT_TRUE(std::equal(c.Data.begin(), c.Data.end(), out.data()));
            EXPECT_EQ(consumed, packed.size());
            // Several pieces on several threads are inflated there.
            EXPECT_EQ(onThreads, threads > 1 && c.Pieces > 1);
        }
        ExpectPythonInflates(packed, c.Data);
    }
}

// A stream deflated as one (zlib's own flushes every megabyte, its window reaching back across
// them), and streams damaged, cut, followed by other bytes or beyond the size cap: on several
// threads the outcome is that of one inflater, every error included.
TEST(ZlibPieces, AnyOtherStreamInflatesAsOnOneThread) {
    const TBytes data = TextLike(cZlibPieceBytes * 3 + 999);
    // zlib at the fastest level with a sync flush after each megabyte, the window kept.
    TBytes flushed(compressBound(static_cast<uLong>(data.size())) + 64);
    {
        z_stream stream{};
        ASSERT_EQ(deflateInit(&stream, 1), Z_OK);
        stream.next_out = flushed.data();
        stream.avail_out = static_cast<uInt>(flushed.size());
        for (std::size_t from = 0; from < data.size(); from += cZlibPieceBytes) {
            const std::size_t size = std::min(cZlibPieceBytes, data.size() - from);
            stream.next_in = const_cast<Bytef*>(data.data() + from);
            stream.avail_in = static_cast<uInt>(size);
            const bool last = from + size == data.size();
            ASSERT_EQ(deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH), last ? Z_STREAM_END : Z_OK);
        }
        flushed.resize(stream.total_out);
        deflateEnd(&stream);
    }
    const TBytes pieces = ZlibCompressInPieces(data, cZlibFastestLevel, 4);
    const auto withTrailer = [](TBytes aBytes) {
        aBytes.insert(aBytes.end(), {0xAB, 0xCD});
        return aBytes;
    };
    const auto flippedAt = [](TBytes aBytes, std::size_t aAt) {
        aBytes[aAt] ^= 0x10;
        return aBytes;
    };
    struct TCase {
        const char* Name;
        TBytes Stream;
        std::size_t MaxSize;
    };
    const TCase cases[] = {
        {"one stream with flushes", flushed, cPersistMaxDecompressedSize},
        {"one whole-buffer stream", ZlibCompress(data, cZlibFastestLevel), cPersistMaxDecompressedSize},
        {"pieces and two bytes after them", withTrailer(pieces), cPersistMaxDecompressedSize},
        {"pieces, a byte of the second changed", flippedAt(pieces, pieces.size() * 2 / 5),
         cPersistMaxDecompressedSize},
        {"pieces, their check changed", flippedAt(pieces, pieces.size() - 2), cPersistMaxDecompressedSize},
        {"pieces cut in the third",
         TBytes(pieces.begin(), pieces.begin() + static_cast<std::ptrdiff_t>(pieces.size() * 3 / 5)),
         cPersistMaxDecompressedSize},
        {"pieces beyond the size cap", pieces, data.size() - 1},
        {"pieces just within the size cap", pieces, data.size()},
    };
    const auto outcome = [](const TBytes& aStream, std::size_t aMaxSize, std::size_t aThreads) {
        TRawBytes out;
        std::size_t consumed = 0;
        try {
            const std::size_t size = ZlibDecompressInto(aStream, out, aMaxSize, &consumed, aThreads);
            return "inflated " + std::to_string(size) + " bytes from " + std::to_string(consumed) + ", " +
                   std::to_string(Adler32ByItsDefinition(TBytes(out.data(), out.data() + size)));
        } catch (const EPersistDecompressError& e) {
            return std::string("refused: ") + e.what();
        }
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string alone = outcome(c.Stream, c.MaxSize, 1);
        for (const std::size_t threads : {2, 8}) EXPECT_EQ(outcome(c.Stream, c.MaxSize, threads), alone);
    }
    // The two whole streams and the pieces inflate; the damaged, cut and capped ones do not.
    EXPECT_TRUE(outcome(flushed, cPersistMaxDecompressedSize, 8)
                    .starts_with("inflated " + std::to_string(data.size())));
    EXPECT_EQ(outcome(withTrailer(pieces), cPersistMaxDecompressedSize, 8),
              "inflated " + std::to_string(data.size()) + " bytes from " + std::to_string(pieces.size()) +
                  ", " + std::to_string(Adler32ByItsDefinition(data)));
    EXPECT_TRUE(outcome(pieces, data.size() - 1, 8).starts_with("refused"));
}

// A valid zlib stream of nothing: the fastest level's header, 1,198 empty stored blocks (each
// three bits of header, padding to the byte, then 00 00 FF FF) and a last, final one, then the
// Adler-32 of nothing (1). Its 6,001 bytes hold the four bytes of a piece's end 1,199 times.
TBytes ManyPieceMarks() {
    TBytes stream{0x78, 0x01};
    for (int i = 0; i < 1198; ++i) stream.insert(stream.end(), {0x00, 0x00, 0x00, 0xFF, 0xFF});
    stream.insert(stream.end(), {0x01, 0x00, 0x00, 0xFF, 0xFF});
    stream.insert(stream.end(), {0x00, 0x00, 0x00, 0x01});
    return stream;
}

// Deflate gives at most 258 bytes (a longest match) for two bits of its data (a one-bit length
// code and a one-bit distance code, RFC 1951): 6,001 bytes of stream inflate to at most 6,193,032.
// On any number of threads the inflater takes no more room than that for the stream of many piece
// marks (it took a mebibyte for each, 1,199 MiB, under a cap of 1.2 GiB), and it inflates the
// stream to nothing on the calling thread, as Python does.
TEST(ZlibPieces, AStreamOfManyPieceMarksTakesNoMoreRoomThanItsBytesCanGive) {
    const TBytes stream = ManyPieceMarks();
    ASSERT_EQ(stream.size(), 6001u);
    ExpectPythonInflates(stream, {});
    const std::size_t cap = std::size_t{1200} << 20;
    for (const std::size_t threads : {1, 2, 8}) {
        SCOPED_TRACE(threads);
        TRawBytes out;
        std::size_t consumed = 0;
        bool onThreads = true;
        EXPECT_EQ(ZlibDecompressInto(stream, out, cap, &consumed, threads, &onThreads), 0u);
        EXPECT_EQ(consumed, stream.size());
        EXPECT_FALSE(onThreads);
        EXPECT_LE(out.capacity(), std::size_t{6'193'032});
    }
}

}  // namespace
}  // namespace pzw
