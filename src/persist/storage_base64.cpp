/*
 * Recognises binary data held as a text and produces such text, encoding all bytes in one go and
 * then cutting the result into lines.
 */
#include "persist/storage_base64.h"

#include "persist/persist_utils.h"

namespace pzw {

namespace {

constexpr std::size_t cLineLength = 76;

}  // namespace

bool IsBase64DataUri(std::string_view aText) {
    // Only an empty media type matches: "data:image/png;base64," gives false.
    return aText.starts_with(cDataUriBase64Preamble);
}

std::string EncodeBase64Lines(std::span<const std::uint8_t> aBytes, bool aIncludeDataUriPreamble,
                              std::string_view aMediaType) {
    const std::string plain = EncodeBase64(aBytes.data(), aBytes.size());
    std::string text;
    text.reserve(plain.size() + plain.size() / cLineLength * 2 + aMediaType.size() + 14);
    if (aIncludeDataUriPreamble) {
        text += "data:";
        text += aMediaType;
        text += ";base64,";
    }
    for (std::size_t i = 0; i < plain.size(); i += cLineLength) {
        text.append(plain, i, cLineLength);
        // 57 bytes encode to 76 characters and end with CR LF; 58 bytes give 80, so the last 4
        // stand without a line end.
        if (i + cLineLength <= plain.size()) text += "\r\n";
    }
    return text;
}

}  // namespace pzw
