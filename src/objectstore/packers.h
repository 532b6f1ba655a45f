#pragma once
// Packing of container streams: LZRW1/KH (blocks of 32 768 bytes) and LZH (adaptive Huffman
// over a 4 KiB window), the packed-container framing and the old password scrambling.

#include <cstdint>
#include <string>
#include <vector>

#include "objectstore/byte_stream.h"

namespace pzw {

constexpr std::int32_t kPackerIdLzrw1Kh = 0x4C5A5257;  // bytes 57 52 5A 4C
constexpr std::int32_t kPackerIdLzh = 0x4C5A4821;      // bytes 21 48 5A 4C
constexpr std::int32_t kUniListMagic = 0x4EF4AD45;
// Largest unpacked size a packed container may announce.
constexpr std::int64_t kMaxUnpackedSize = 256LL * 1024 * 1024;

struct TUnpackResult {
    std::vector<std::uint8_t> Bytes;
    bool Complete = false;  // false when the packed body ended early or was damaged
};

// Raw coders without the container framing.
std::vector<std::uint8_t> Lzrw1KhPack(const std::vector<std::uint8_t>& Input);
TUnpackResult Lzrw1KhUnpack(const std::uint8_t* Data, std::size_t Size, std::size_t UnpackedSize);
std::vector<std::uint8_t> LzhPack(const std::vector<std::uint8_t>& Input);
TUnpackResult LzhUnpack(const std::uint8_t* Data, std::size_t Size, std::size_t UnpackedSize);

// In place on Stream (whole content, from position 0); the position ends at 0.
// A password is refused: enciphered containers are not written.
void PackAndEncryptStream(TByteStream& Stream, bool UsePacker, const std::string& Passwort);
// Containers enciphered with the old password scrambling are read; Blowfish-enciphered ones
// are refused with EUniListReadError.
void DecryptAndUnpackStream(TByteStream& Stream, const std::string& Passwort);
void LegacyPasswordDecode(TByteStream& Stream, const std::string& Passwort);

}  // namespace pzw
