// Encryption of a catalogue file as a whole: AES-256-GCM with a key derived from the
// installation's catalogue password (PBKDF2-HMAC-SHA256 over a random salt).
//
// File layout: "PZWCAT1" and a zero byte, the iteration count (4 bytes, little endian), the
// salt (16 bytes), the nonce (12 bytes), the encrypted bytes and the 16-byte tag. The 40 header
// bytes are authenticated with the content, so a changed byte anywhere is found.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pzw {

// A wrong password, a damaged or a foreign file. The message never holds the password.
class ECatalogueCipherError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The setting that holds the password: value "CataloguePassword" under the program's key of
// the machine-wide settings.
inline constexpr std::string_view kCataloguePasswordValue = "CataloguePassword";
inline constexpr std::size_t kCataloguePasswordLength = 40;
// Largest catalogue file taken.
inline constexpr std::size_t kMaxCatalogueSize = 64u << 20;

std::vector<std::uint8_t> EncryptCatalogue(std::span<const std::uint8_t> aPlain, std::string_view aPassword);
std::vector<std::uint8_t> DecryptCatalogue(std::span<const std::uint8_t> aFile, std::string_view aPassword);

// A new random password of kCataloguePasswordLength letters and digits.
std::string GenerateCataloguePassword();

}  // namespace pzw
