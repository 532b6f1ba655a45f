/*
 * Implements the shared file, text and marker operations that the storage backends build on. Text
 * goes out through the replacing file write and comes back through decoding of the raw bytes. The
 * marker check reads only the head of a file, so a caller can recognise a form without loading the
 * content. No state is kept between calls.
 */
#include "persist/storage_backend.h"

#include <algorithm>
#include <fstream>

#include "persist/storage_utf8.h"
#include "persist/storage_zlib.h"

namespace pzw {

void TPersist_Abstract::SaveStringToFile(const std::filesystem::path& aFile, std::string_view aString) {
    WriteFileReplacing(aFile, {reinterpret_cast<const std::uint8_t*>(aString.data()), aString.size()});
}

std::string TPersist_Abstract::LoadStringFromFile(const std::filesystem::path& aFile) {
    const std::optional<TBytes> bytes = ReadFileBytes(aFile);
    return bytes ? DecodeTextBytes(*bytes) : std::string();
}

void TPersist_Abstract::CheckSaveOptions(TPersistSaveOptions aSaveOptions, bool aTextMatters) {
    if (aSaveOptions.Compression != pscCompressed && aSaveOptions.Compression != pscUncompressed)
        throw std::invalid_argument("Save options: unknown compression " +
                                    std::to_string(static_cast<int>(aSaveOptions.Compression)));
    // With aTextMatters false the text form is not looked at, so any value of it passes; the
    // compression is checked in either case.
    if (aTextMatters && aSaveOptions.Text != psoCompact && aSaveOptions.Text != psoPrettyPrint)
        throw std::invalid_argument("Save options: unknown text form " +
                                    std::to_string(static_cast<int>(aSaveOptions.Text)));
}

void TPersist_Abstract::WriteCompressed(TPersistStream& aStream, const std::array<std::uint8_t, 4>& aMarker,
                                        std::span<const std::uint8_t> aBody) {
    // Packed before the first write, so an exception while compressing leaves the stream without a
    // lone marker.
    const TBytes packed = ZlibCompress(aBody);
    aStream.Write(aMarker);
    aStream.Write(packed);
}

bool TPersist_Abstract::FileStartsWith(const std::filesystem::path& aFile,
                                       const std::array<std::uint8_t, 4>& aMarker) {
    std::ifstream file(aFile, std::ios::binary);
    std::array<char, 4> head{};
    // A file that cannot be opened and one shorter than four bytes both fail here.
    if (!file.read(head.data(), head.size())) return false;
    return std::equal(aMarker.begin(), aMarker.end(), head.begin(), [](std::uint8_t aLeft, char aRight) {
        // Where char is signed, a byte 0x9C reads as -100 and would never equal the marker's 156
        // without the cast.
        return aLeft == static_cast<std::uint8_t>(aRight);
    });
}

}  // namespace pzw
