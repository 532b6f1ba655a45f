#include "persist/storage_backend.h"

#include <algorithm>

#include "persist/storage_utf8.h"

namespace pzw {

void TPersist_Abstract::SaveStringToFile(const std::filesystem::path& aFile, std::string_view aString) {
    WriteFileReplacing(aFile, {reinterpret_cast<const std::uint8_t*>(aString.data()), aString.size()});
}

std::string TPersist_Abstract::LoadStringFromFile(const std::filesystem::path& aFile) {
    const std::optional<TBytes> bytes = ReadFileBytes(aFile);
    return bytes ? DecodeTextBytes(*bytes) : std::string();
}

void TPersist_Abstract::CheckSaveOptions(TPersistSaveOptions aSaveOptions) {
    if (aSaveOptions.Compression != pscCompressed && aSaveOptions.Compression != pscUncompressed)
        throw std::invalid_argument("Save options: unknown compression " +
                                    std::to_string(static_cast<int>(aSaveOptions.Compression)));
    if (aSaveOptions.Text != psoCompact && aSaveOptions.Text != psoPrettyPrint)
        throw std::invalid_argument("Save options: unknown text form " +
                                    std::to_string(static_cast<int>(aSaveOptions.Text)));
}

bool TPersist_Abstract::ReadMarker(TPersistStream* aStream, const std::array<std::uint8_t, 4>& aMarker,
                                   bool aResetPosition) {
    if (!aStream || aStream->Remaining() < aMarker.size()) return false;
    const std::uint64_t start = aStream->GetPosition();
    std::array<std::uint8_t, 4> head{};
    aStream->ReadExact(head.data(), head.size());
    if (aResetPosition) aStream->SetPosition(start);
    return head == aMarker;
}

bool TPersist_Abstract::FileStartsWith(const std::filesystem::path& aFile, const std::array<std::uint8_t, 4>& aMarker) {
    const std::optional<TBytes> bytes = ReadFileBytes(aFile);
    return bytes && bytes->size() >= aMarker.size() && std::equal(aMarker.begin(), aMarker.end(), bytes->begin());
}

}  // namespace pzw
