// Whole-file encryption of the steel-profile catalogue.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "platform/catalogue_cipher.h"

namespace pzw {
namespace {

const std::string kPassword = "Qm3xV9tLp2ZkR7wHs4NcB8yFd6JgT1uEa5WoXiYr";

// 5000 bytes that start 3, 10, 17 and repeat every 256, since 7 is odd and the cast keeps the low
// eight bits.
std::vector<std::uint8_t> Plain() {
    std::vector<std::uint8_t> plain(5000);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return plain;
}

TEST(CatalogueCipher, DecryptingGivesBackTheBytesAndEachEncryptionDiffers) {
    const auto plain = Plain();
    const auto a = EncryptCatalogue(plain, kPassword);
    const auto b = EncryptCatalogue(plain, kPassword);
    EXPECT_NE(a, b);  // new salt and nonce each time
    // The file grows by a fixed 56 bytes whatever the password: 5000 become 5056.
    EXPECT_EQ(a.size(), plain.size() + 56);
    // Looks for a run of 64 plain bytes, because single bytes would turn up in the encrypted file
    // by chance.
    EXPECT_EQ(std::search(a.begin(), a.end(), plain.begin(), plain.begin() + 64), a.end());
    EXPECT_EQ(DecryptCatalogue(a, kPassword), plain);
    EXPECT_EQ(DecryptCatalogue(b, kPassword), plain);
}

TEST(CatalogueCipher, AWrongPasswordOrAChangedByteIsRefusedWithAMessage) {
    const auto good = EncryptCatalogue(Plain(), kPassword);
    struct TCase {
        const char* What;
        std::vector<std::uint8_t> File;
        std::string Password;
    };
    std::vector<TCase> cases;
    // Only the first character differs, so the password keeps its length and cannot be refused for
    // that.
    cases.push_back({"wrong password", good, std::string(kPassword).replace(0, 1, "X")});
    cases.push_back({"empty password", good, ""});
    // One flipped bit at a time, from the header to the last byte. Offset 9 lies in the iteration
    // count: 0x27 becomes 0x26 there, which turns 10000 into 9744.
    for (const std::size_t at :
         {std::size_t{9}, std::size_t{20}, std::size_t{45}, std::size_t{3000}, good.size() - 1}) {
        auto changed = good;
        changed[at] ^= 0x01;
        cases.push_back({"changed byte", changed, kPassword});
    }
    // 50 bytes are fewer than the 56 that encryption adds, so not even an empty catalogue would
    // fit.
    cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + 50), kPassword});
    cases.push_back({"short file", std::vector<std::uint8_t>(good.begin(), good.end() - 1), kPassword});
    cases.push_back({"plain SQLite file", std::vector<std::uint8_t>(100, 'S'), kPassword});
    for (const auto& c : cases) {
        try {
            DecryptCatalogue(c.File, c.Password);
            // Reached only when decryption returns. An exception of another type passes the catch
            // below and fails the test as well.
            ADD_FAILURE() << c.What << " was taken";
        } catch (const ECatalogueCipherError& e) {
            const std::string message = e.what();
            EXPECT_FALSE(message.empty()) << c.What;
            EXPECT_EQ(message.find(kPassword), std::string::npos) << c.What;
        }
    }
}

// The iteration count of the header (bytes 8 to 11, little endian) is the writer's one or the
// file is refused at once, before any key is derived: a damaged header asking for millions of
// iterations would otherwise cost seconds. The message is the header's, not the tag check's.
TEST(CatalogueCipher, AnIterationCountOtherThanTheWritersIsRefusedBeforeAnyKeyIsDerived) {
    const auto good = EncryptCatalogue(Plain(), kPassword);
    // The shifts bind tighter than the ors: 0x10 + 0x27 * 256 = 16 + 9984 = 10000.
    ASSERT_EQ(good[8] | good[9] << 8 | good[10] << 16 | good[11] << 24, 10000);
    // The direct neighbours 9999 and 10001 show that the count must match exactly, not merely lie
    // in a range.
    for (const std::uint32_t count : {0u, 1u, 9999u, 10001u, 10000000u, 0xFFFFFFFFu}) {
        auto changed = good;
        // Writes the count lowest byte first: 10001 = 0x2711 gives 0x11, 0x27, 0, 0. The rest of
        // the file stays as encrypted.
        for (int i = 0; i < 4; ++i) changed[8 + i] = static_cast<std::uint8_t>(count >> (8 * i));
        try {
            DecryptCatalogue(changed, kPassword);
            ADD_FAILURE() << count << " iterations were taken";
        } catch (const ECatalogueCipherError& e) {
            EXPECT_STREQ(e.what(), "the catalogue header is damaged") << count;
        }
    }
}

TEST(CatalogueCipher, GeneratedPasswordsAreFortyLettersOrDigits) {
    const std::string a = GenerateCataloguePassword();
    EXPECT_EQ(a.size(), 40u);
    // The lambda takes unsigned char because std::isalnum is undefined for negative values other
    // than EOF.
    EXPECT_TRUE(std::all_of(a.begin(), a.end(), [](unsigned char c) { return std::isalnum(c); }));
    EXPECT_NE(a, GenerateCataloguePassword());
}

}  // namespace
}  // namespace pzw
