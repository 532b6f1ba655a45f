// The coding of the DWG 2007 container: the Reed-Solomon words checked by their definition (each
// word, read as a polynomial over GF(256), vanishes at the first powers of alpha; evaluated here
// with a bitwise field product, not the coder's tables), and the compression unpacked by the
// independent frame checker (tests/cad/check_dwg.py) written from the format's description.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "cad/dwg_r2007.h"
#include "command_output.h"

namespace pzw {
namespace {

namespace fs = std::filesystem;

std::uint8_t FieldProduct(std::uint8_t a, std::uint8_t b, unsigned aPolynomial) {
    unsigned x = a, product = 0;
    for (unsigned y = b; y != 0; y >>= 1) {
        if (y & 1) product ^= x;
        x <<= 1;
        if (x & 0x100) x ^= aPolynomial;
    }
    return static_cast<std::uint8_t>(product);
}

// The value of the word (byte j the coefficient of x^j) at alpha^aPower, alpha = x.
std::uint8_t WordAt(const std::vector<std::uint8_t>& aWord, unsigned aPower, unsigned aPolynomial) {
    std::uint8_t root = 1;
    for (unsigned i = 0; i < aPower; ++i) root = FieldProduct(root, 2, aPolynomial);
    std::uint8_t value = 0;
    for (auto it = aWord.rbegin(); it != aWord.rend(); ++it)
        value = static_cast<std::uint8_t>(FieldProduct(value, root, aPolynomial) ^ *it);
    return value;
}

std::vector<std::uint8_t> RandomBytes(std::size_t aSize, unsigned aSeed) {
    std::mt19937 random(aSeed);
    std::vector<std::uint8_t> out(aSize);
    for (auto& b : out) b = static_cast<std::uint8_t>(random() & 0xFF);
    return out;
}

TEST(DwgReedSolomon, EveryWordVanishesAtTheRootsAndKeepsItsDataInFront) {
    struct TCase {
        unsigned Parity, Polynomial;
        std::size_t Blocks, Size;
    };
    // The file header (three words, partly filled), a system page and data pages, one full.
    const TCase cases[] = {{16, 0x169, 3, 304}, {16, 0x169, 1, 239}, {4, 0x11D, 1, 251}, {4, 0x11D, 5, 1000}};
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> data = RandomBytes(c.Size, static_cast<unsigned>(c.Size));
        const std::vector<std::uint8_t> coded = DwgReedSolomon(data.data(), data.size(), c.Parity, c.Blocks);
        ASSERT_EQ(coded.size(), 255 * c.Blocks);
        const std::size_t k = 255 - c.Parity;
        for (std::size_t b = 0; b < c.Blocks; ++b) {
            std::vector<std::uint8_t> word(255);
            for (std::size_t j = 0; j < 255; ++j) word[j] = coded[b + j * c.Blocks];
            for (std::size_t j = 0; j < k; ++j) {
                const std::size_t at = b * k + j;
                ASSERT_EQ(word[j], at < data.size() ? data[at] : 0)
                    << c.Parity << " word " << b << " byte " << j;
            }
            for (unsigned power = 1; power <= c.Parity; ++power)
                EXPECT_EQ(WordAt(word, power, c.Polynomial), 0)
                    << c.Parity << " word " << b << " power " << power;
            // The next power is no root of a word with data: the check bytes are not just any
            // multiple.
            if (b * k < data.size()) {
                EXPECT_NE(WordAt(word, c.Parity + 1, c.Polynomial), 0) << c.Parity << " word " << b;
            }
        }
    }
}

TEST(DwgReedSolomon, RefusesOtherCodesAndTooMuchData) {
    const std::vector<std::uint8_t> data(300, 1);
    EXPECT_THROW(DwgReedSolomon(data.data(), data.size(), 8, 2), std::invalid_argument);
    EXPECT_THROW(DwgReedSolomon(data.data(), data.size(), 16, 1), std::invalid_argument);
    EXPECT_NO_THROW(DwgReedSolomon(data.data(), data.size(), 16, 2));
}

class DwgCompression : public ::testing::Test {
  protected:
    void SetUp() override {
        fDir = fs::temp_directory_path() / ("pzw_dwg2007_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(fDir);
        fs::create_directories(fDir);
    }
    void TearDown() override { fs::remove_all(fDir); }

    // The data as the independent checker unpacks the compressed form.
    std::vector<std::uint8_t> Unpacked(const std::vector<std::uint8_t>& aPacked, std::size_t aSize) const {
        {
            std::ofstream out(fDir / "packed.bin", std::ios::binary);
            out.write(reinterpret_cast<const char*>(aPacked.data()),
                      static_cast<std::streamsize>(aPacked.size()));
        }
        const std::string command = "command -p python3 '" PZW_CHECK_DWG_SCRIPT "' --decompress-2007 '" +
                                    (fDir / "packed.bin").string() + "' " + std::to_string(aSize) + " '" +
                                    (fDir / "unpacked.bin").string() + "' 2>&1";
        const std::vector<std::string> lines = testing::OutputLines(testing::RunShell(command));
        EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
        std::ifstream in(fDir / "unpacked.bin", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path fDir;
};

TEST_F(DwgCompression, TheIndependentDecompressorGetsTheDataBack) {
    struct TCase {
        const char* Name;
        std::vector<std::uint8_t> Data;
        bool Shorter;  // the compressed form is shorter than the data
    };
    std::vector<TCase> cases;
    cases.push_back({"eight bytes", {1, 2, 3, 4, 5, 6, 7, 8}, false});
    cases.push_back({"zeros", std::vector<std::uint8_t>(0x7400, 0), true});
    std::vector<std::uint8_t> text;
    for (int i = 0; i < 400; ++i)
        for (char c : std::string("AcDbLine layer ") + std::to_string(i * 7919 % 1000) + " ")
            text.push_back(static_cast<std::uint8_t>(c));
    cases.push_back({"repeated words", text, true});
    // Literal runs of every length up to 40 between short repeats, so that the short runs after
    // a back reference (1 to 7) and all 32 orders of literal bytes occur.
    std::vector<std::uint8_t> mixed;
    const std::vector<std::uint8_t> noise = RandomBytes(4000, 7);
    std::size_t n = 0;
    for (std::size_t run = 1; run <= 40; ++run) {
        mixed.insert(mixed.end(), noise.begin() + static_cast<std::ptrdiff_t>(n),
                     noise.begin() + static_cast<std::ptrdiff_t>(n + run));
        n += run;
        mixed.insert(mixed.end(), {0xAB, 0xCD, 0xEF, 0x01});
    }
    cases.push_back({"runs of all lengths", mixed, false});
    // Nothing to repeat: one literal run longer than 0x10000 bytes (its length in words).
    cases.push_back({"random", RandomBytes(70000, 11), false});
    // A long repeat far back (8192 bytes, the farthest reach) and a long run of equal bytes.
    std::vector<std::uint8_t> far = RandomBytes(8192, 3);
    far.insert(far.end(), far.begin(), far.begin() + 3000);
    far.insert(far.end(), 5000, 0x55);
    cases.push_back({"far and long repeats", far, true});
    for (const TCase& c : cases) {
        const std::vector<std::uint8_t> packed = DwgCompress2007(c.Data.data(), c.Data.size());
        EXPECT_EQ(Unpacked(packed, c.Data.size()), c.Data) << c.Name;
        if (c.Shorter) {
            EXPECT_LT(packed.size(), c.Data.size()) << c.Name;
        }
    }
    EXPECT_THROW(DwgCompress2007(mixed.data(), 7), std::invalid_argument);
}

}  // namespace
}  // namespace pzw
