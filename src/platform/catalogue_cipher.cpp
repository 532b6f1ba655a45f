/*
 * Turns catalogue bytes into a self-contained encrypted image and back with OpenSSL. Both
 * directions take the same path: refuse an empty password, derive the key from the salt in the
 * header, set up a cipher context under the header's nonce, feed the header and then the content,
 * and finish with the tag. No state is kept between calls, because the image carries what the
 * reader needs besides the password. A failed OpenSSL call is raised as ECatalogueCipherError.
 */
#include "platform/catalogue_cipher.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <memory>

namespace pzw {

namespace {

constexpr std::array<std::uint8_t, 8> kMagic{'P', 'Z', 'W', 'C', 'A', 'T', '1', 0};
constexpr std::size_t kSaltSize = 16;
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
constexpr std::size_t kHeaderSize = kMagic.size() + 4 + kSaltSize + kNonceSize;
// The key-derivation iterations the writer uses. The header carries the count, but the reader
// takes no other: a damaged header must not make it derive a key for seconds before refusing.
constexpr std::uint32_t kIterations = 10000;

// Lets the unique_ptr free the context on every way out, the throwing ones included; the free also
// clears the key material inside it.
struct TCipherContextFree {
    void operator()(EVP_CIPHER_CTX* aContext) const { EVP_CIPHER_CTX_free(aContext); }
};
using TCipherContext = std::unique_ptr<EVP_CIPHER_CTX, TCipherContextFree>;

// Erases the derived key when it goes out of scope.
struct TKey {
    std::array<unsigned char, 32> Bytes{};
    // A plain memset on a dying object may be optimised away; OPENSSL_cleanse is not.
    ~TKey() { OPENSSL_cleanse(Bytes.data(), Bytes.size()); }
};

void DeriveKey(std::string_view aPassword, const std::uint8_t* aSalt, std::uint32_t aIterations, TKey& aKey) {
    if (PKCS5_PBKDF2_HMAC(aPassword.data(), static_cast<int>(aPassword.size()), aSalt, kSaltSize,
                          static_cast<int>(aIterations), EVP_sha256(), static_cast<int>(aKey.Bytes.size()),
                          aKey.Bytes.data()) != 1)
        throw ECatalogueCipherError("the catalogue key cannot be derived");
}

// No nonce length is set, so GCM's default of 12 bytes applies; kNonceSize has to match it.
TCipherContext NewContext(const TKey& aKey, const std::uint8_t* aNonce, bool aEncrypt) {
    TCipherContext context(EVP_CIPHER_CTX_new());
    if (!context) throw ECatalogueCipherError("no cipher context");
    const int ok =
        aEncrypt ? EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, aKey.Bytes.data(), aNonce)
                 : EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, aKey.Bytes.data(), aNonce);
    if (ok != 1) throw ECatalogueCipherError("the catalogue cipher cannot be set up");
    return context;
}

void CheckPassword(std::string_view aPassword) {
    if (aPassword.empty()) throw ECatalogueCipherError("no catalogue password is set");
}

}  // namespace

std::vector<std::uint8_t> EncryptCatalogue(std::span<const std::uint8_t> aPlain, std::string_view aPassword) {
    CheckPassword(aPassword);
    // This bound also keeps the later casts of the size to int lossless.
    if (aPlain.size() > kMaxCatalogueSize) throw ECatalogueCipherError("the catalogue is too large");
    std::vector<std::uint8_t> out(kHeaderSize + aPlain.size() + kTagSize);
    std::memcpy(out.data(), kMagic.data(), kMagic.size());
    // Lowest byte first: 10000 is 0x2710, stored as 10 27 00 00.
    for (int i = 0; i < 4; ++i) out[kMagic.size() + i] = static_cast<std::uint8_t>(kIterations >> (8 * i));
    std::uint8_t* salt = out.data() + kMagic.size() + 4;
    std::uint8_t* nonce = salt + kSaltSize;
    // Salt and nonce lie side by side, so one call fills both. They are drawn anew for each image,
    // since GCM must not use a nonce twice under one key.
    if (RAND_bytes(salt, kSaltSize + kNonceSize) != 1) throw ECatalogueCipherError("no random bytes");
    TKey key;
    DeriveKey(aPassword, salt, kIterations, key);
    const TCipherContext context = NewContext(key, nonce, true);
    int length = 0;
    // The order is fixed: a null output makes the header authenticated but not encrypted, and it
    // must come before the content; the tag exists only after the final call. GCM adds no padding,
    // so the encrypted bytes are as many as the plain ones and the tag's place is known
    // beforehand.
    if (EVP_EncryptUpdate(context.get(), nullptr, &length, out.data(), kHeaderSize) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data() + kHeaderSize, &length, aPlain.data(),
                          static_cast<int>(aPlain.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), out.data() + kHeaderSize + length, &length) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                            out.data() + kHeaderSize + aPlain.size()) != 1)
        throw ECatalogueCipherError("the catalogue cannot be encrypted");
    return out;
}

std::vector<std::uint8_t> DecryptCatalogue(std::span<const std::uint8_t> aFile, std::string_view aPassword) {
    CheckPassword(aPassword);
    // The size is tested first, so the comparison and the offsets below stay inside the file. The
    // smallest size taken is 40 + 16 = 56 bytes, which makes contentSize 0 rather than wrapping
    // round.
    if (aFile.size() < kHeaderSize + kTagSize || std::memcmp(aFile.data(), kMagic.data(), kMagic.size()) != 0)
        throw ECatalogueCipherError("the file is not an encrypted catalogue");
    if (aFile.size() > kMaxCatalogueSize + kHeaderSize + kTagSize)
        throw ECatalogueCipherError("the catalogue is too large");
    std::uint32_t iterations = 0;
    for (int i = 0; i < 4; ++i) iterations |= std::uint32_t{aFile[kMagic.size() + i]} << (8 * i);
    if (iterations != kIterations) throw ECatalogueCipherError("the catalogue header is damaged");
    const std::uint8_t* salt = aFile.data() + kMagic.size() + 4;
    const std::uint8_t* nonce = salt + kSaltSize;
    const std::size_t contentSize = aFile.size() - kHeaderSize - kTagSize;
    TKey key;
    DeriveKey(aPassword, salt, iterations, key);
    const TCipherContext context = NewContext(key, nonce, false);
    std::vector<std::uint8_t> plain(contentSize);
    // A copy, because the control call takes a pointer to non-const bytes and aFile is read-only.
    std::array<std::uint8_t, kTagSize> tag{};
    std::memcpy(tag.data(), aFile.data() + kHeaderSize + contentSize, kTagSize);
    int length = 0;
    // The bytes in plain are unverified until the final call has compared the tag, which must be
    // set before it. On a mismatch they are erased and never reach the caller.
    if (EVP_DecryptUpdate(context.get(), nullptr, &length, aFile.data(), kHeaderSize) != 1 ||
        EVP_DecryptUpdate(context.get(), plain.data(), &length, aFile.data() + kHeaderSize,
                          static_cast<int>(contentSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(context.get(), plain.data() + length, &length) != 1) {
        OPENSSL_cleanse(plain.data(), plain.size());
        throw ECatalogueCipherError("the catalogue key is wrong or the catalogue file is damaged");
    }
    return plain;
}

std::string GenerateCataloguePassword() {
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string password;
    for (int attempt = 0; password.size() < kCataloguePasswordLength; ++attempt) {
        // About 41 draws suffice on average for 40 characters; the cap ends the loop if the source
        // keeps giving bytes that are refused.
        if (attempt > 10000) throw ECatalogueCipherError("no random bytes");
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) throw ECatalogueCipherError("no random bytes");
        // Taking 248 to 255 as well would give A to H five byte values each and the other
        // characters four.
        if (byte < 248) password += kAlphabet[byte % kAlphabet.size()];  // 248 = 4 * 62: no bias
    }
    return password;
}

}  // namespace pzw
