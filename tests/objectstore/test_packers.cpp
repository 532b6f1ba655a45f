/*
 * Checks that two block packers and the stream container around them give back what was packed,
 * and that damaged input ends in a partial or refused result. The shared cases run both packers
 * through the function pointers in kPackers, on mixed or constant data. In the container tests
 * PackAndEncryptStream writes a packer ID, the unpacked length and the packed body into the
 * stream, and DecryptAndUnpackStream replaces these with the result. PackMode lives in the shared
 * settings and has to be set before packing.
 */
#include "objectstore/packers.h"

#include <random>

#include "store_test_support.h"

namespace pzw::testing {
namespace {

using PackersTest = StoreTest;

// Random bytes mixed with runs and repeated phrases, so that every kind of code item appears.
std::vector<std::uint8_t> MixedData(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::uint8_t> out;
    // Half of the draws add 20 random bytes, the others a run or a repeated phrase. The last draw
    // may overshoot n, so the resize below trims to the exact length.
    while (out.size() < n) {
        switch (rng() % 4) {
            case 0:
                out.insert(out.end(), 1 + rng() % 40, static_cast<std::uint8_t>(rng()));
                break;
            case 1: {
                if (out.size() > 10) {
                    // At least 6 bytes lie between from and the end, so a phrase is 3 to 72 bytes
                    // long and stays within the data present before the copy.
                    std::size_t from = rng() % (out.size() - 5);
                    std::size_t len = std::min<std::size_t>(3 + rng() % 70, out.size() - from);
                    for (std::size_t k = 0; k < len; ++k) out.push_back(out[from + k]);
                }
                break;
            }
            default:
                for (int k = 0; k < 20; ++k) out.push_back(static_cast<std::uint8_t>(rng()));
        }
    }
    out.resize(n);
    return out;
}

struct Packer {
    const char* name;
    std::vector<std::uint8_t> (*pack)(const std::vector<std::uint8_t>&);
    TUnpackResult (*unpack)(const std::uint8_t*, std::size_t, std::size_t);
};
const Packer kPackers[] = {{"LZRW1/KH", Lzrw1KhPack, Lzrw1KhUnpack}, {"LZH", LzhPack, LzhUnpack}};

TEST_F(PackersTest, RoundTripOverRandomData) {
    const std::size_t sizes[] = {0, 1, 2, 3, 17, 1000, 32767, 32768, 32769, 70000, 200000};
    for (const Packer& p : kPackers) {
        // The seed restarts for each packer, so both get identical input at every size.
        unsigned seed = 1;
        for (std::size_t n : sizes) {
            for (auto data : {MixedData(n, seed++), std::vector<std::uint8_t>(n, 0x20)}) {
                std::vector<std::uint8_t> packed = p.pack(data);
                TUnpackResult r = p.unpack(packed.data(), packed.size(), data.size());
                EXPECT_TRUE(r.Complete) << p.name << " n=" << n;
                EXPECT_EQ(r.Bytes, data) << p.name << " n=" << n;
            }
        }
    }
}

TEST_F(PackersTest, IncompressibleBlocksAreStoredAsCopies) {
    std::mt19937 rng(7);
    std::vector<std::uint8_t> noise(5000);
    for (auto& b : noise) b = static_cast<std::uint8_t>(rng());
    std::vector<std::uint8_t> packed = Lzrw1KhPack(noise);
    // Guards the index 2 below: without the flag byte there is nothing to compare.
    ASSERT_GE(packed.size(), 3u);
    EXPECT_EQ(packed[2], 0x80);  // the copied-block flag after the uint16 length
    EXPECT_EQ(packed.size(), 2 + 1 + noise.size());
}

TEST_F(PackersTest, TruncatedBodyStopsCleanly) {
    std::vector<std::uint8_t> data = MixedData(50000, 99);
    for (const Packer& p : kPackers) {
        std::vector<std::uint8_t> packed = p.pack(data);
        // The last cut needs a packed size above 5, because the unsigned subtraction would wrap
        // otherwise.
        for (std::size_t cut : {std::size_t(0), std::size_t(1), packed.size() / 3, packed.size() - 5}) {
            TUnpackResult r = p.unpack(packed.data(), cut, data.size());
            EXPECT_FALSE(r.Complete) << p.name << " cut=" << cut;
            EXPECT_LT(r.Bytes.size(), data.size());
            EXPECT_TRUE(std::equal(r.Bytes.begin(), r.Bytes.end(), data.begin())) << p.name;
        }
    }
}

TEST_F(PackersTest, DamagedLzrwBlockIsRefusedWithoutReadingOutside) {
    // a copy item that points before the start of the block
    std::vector<std::uint8_t> bad = BytesOf({0x40, 0x80, 0x00, 0xFF, 0xF0});
    // The length 5, 0 matches the five bytes of the block, so the refusal comes from the copy item
    // and not from a short body.
    std::vector<std::uint8_t> framed = BytesOf({5, 0});
    framed.insert(framed.end(), bad.begin(), bad.end());
    TUnpackResult r = Lzrw1KhUnpack(framed.data(), framed.size(), 100);
    EXPECT_FALSE(r.Complete);
    EXPECT_TRUE(r.Bytes.empty());
}

TEST_F(PackersTest, ContainerFramingRoundTripsWithEachMode) {
    std::vector<std::uint8_t> data = MixedData(40000, 5);
    for (int mode : {0, 1, 2}) {
        UniListSettings().PackMode = mode;
        TByteStream s(data);
        PackAndEncryptStream(s, true, "");
        std::int32_t id = s.ReadI32();
        // Mode 2 may pick either packer, so only modes 0 and 1 are tied to one ID.
        EXPECT_TRUE(id == kPackerIdLzh || id == kPackerIdLzrw1Kh);
        if (mode == 0) {
            EXPECT_EQ(id, kPackerIdLzh);
        } else if (mode == 1) {
            EXPECT_EQ(id, kPackerIdLzrw1Kh);
        }
        EXPECT_EQ(s.ReadI32(), 40000);
        DecryptAndUnpackStream(s, "");
        EXPECT_EQ(s.Bytes(), data) << "mode " << mode;
        EXPECT_EQ(s.Position(), 0u);
    }
}

TEST_F(PackersTest, UnpackingKeepsWhatCouldBeReadAndRefusesHugeLengths) {
    std::vector<std::uint8_t> data = MixedData(30000, 11);
    TByteStream s(data);
    PackAndEncryptStream(s, true, "");
    // Half of the stream still holds the 8 header bytes, so the loss falls on the packed body and
    // the part before the cut must survive.
    s.Bytes().resize(s.Size() / 2);
    EXPECT_NO_THROW(DecryptAndUnpackStream(s, ""));
    EXPECT_GT(s.Size(), 0u);
    EXPECT_LT(s.Size(), data.size());

    // The second int32 claims 0x7FFFFFFF = 2147483647 unpacked bytes with two body bytes behind
    // it; this throws instead of giving a partial result.
    TByteStream huge(BytesOf({0x57, 0x52, 0x5A, 0x4C, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0}));
    EXPECT_THROW(DecryptAndUnpackStream(huge, ""), EUniListReadError);
}

TEST_F(PackersTest, PasswordsAreNotOfferedForWriting) {
    TByteStream s(BytesOf({1, 2, 3}));
    EXPECT_THROW(PackAndEncryptStream(s, false, "geheim"), EUniListWriteError);
}

TEST_F(PackersTest, LegacyScramblingIsItsOwnInverseAndBouncesOverThePassword) {
    TByteStream s(std::vector<std::uint8_t>(7, 0));
    LegacyPasswordDecode(s, "abc");
    // Zero bytes turn into the password bytes themselves, which shows the index running 0, 1, 2,
    // 1, 0, 1, 2.
    EXPECT_EQ(s.Bytes(), BytesOf({'a', 'b', 'c', 'b', 'a', 'b', 'c'}));
    LegacyPasswordDecode(s, "abc");
    EXPECT_EQ(s.Bytes(), std::vector<std::uint8_t>(7, 0));

    TByteStream one(std::vector<std::uint8_t>(3, 0));
    LegacyPasswordDecode(one, "x");  // extended by the fixed filler
    EXPECT_EQ(one.Bytes(), BytesOf({'x', '#', 'x'}));
}

TEST_F(PackersTest, ContainersScrambledWithThePasswordAreRead) {
    // The result is compared with the whole plain block, so the magic stays in the stream after
    // descrambling.
    std::vector<std::uint8_t> plain = BytesOf({0x11, 0x45, 0xAD, 0xF4, 0x4E, 1, 2, 3});  // magic at offset 1
    TByteStream s(plain);
    LegacyPasswordDecode(s, "Kennwort");
    DecryptAndUnpackStream(s, "Kennwort");
    EXPECT_EQ(s.Bytes(), plain);

    TByteStream other(BytesOf({9, 9, 9, 9, 9, 9, 9, 9}));
    try {
        DecryptAndUnpackStream(other, "Kennwort");
        FAIL() << "expected a read error";
    } catch (const EUniListReadError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "Beim Entschlüsseln bzw. Entpacken des Streams ist ein Fehler aufgetreten.\r\n"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace pzw::testing
