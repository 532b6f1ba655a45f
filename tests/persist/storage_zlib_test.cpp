#include "persist/storage_zlib.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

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

}  // namespace
}  // namespace pzw
