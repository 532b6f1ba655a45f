#include "persist/storage_base64.h"

#include <array>

namespace pzw {

namespace {

constexpr char cAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::size_t cLineLength = 76;

constexpr std::array<std::int8_t, 256> MakeDecodeTable() {
    std::array<std::int8_t, 256> table{};
    for (auto& entry : table) entry = -1;
    for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(cAlphabet[i])] = static_cast<std::int8_t>(i);
    return table;
}

constexpr auto cDecodeTable = MakeDecodeTable();

}  // namespace

bool IsBase64DataUri(std::string_view aText) { return aText.starts_with(cDataUriBase64Preamble); }

std::string EncodeBase64Lines(std::span<const std::uint8_t> aBytes, bool aIncludeDataUriPreamble,
                              std::string_view aMediaType) {
    std::string text;
    const std::size_t encoded = (aBytes.size() + 2) / 3 * 4;
    text.reserve(encoded + encoded / cLineLength * 2 + aMediaType.size() + 14);
    if (aIncludeDataUriPreamble) {
        text += "data:";
        text += aMediaType;
        text += ";base64,";
    }
    std::size_t lineFill = 0;
    auto put = [&](char aChar) {
        text += aChar;
        if (++lineFill == cLineLength) {
            text += "\r\n";
            lineFill = 0;
        }
    };
    std::size_t i = 0;
    for (; i + 3 <= aBytes.size(); i += 3) {
        const std::uint32_t group = (aBytes[i] << 16) | (aBytes[i + 1] << 8) | aBytes[i + 2];
        put(cAlphabet[(group >> 18) & 63]);
        put(cAlphabet[(group >> 12) & 63]);
        put(cAlphabet[(group >> 6) & 63]);
        put(cAlphabet[group & 63]);
    }
    const std::size_t rest = aBytes.size() - i;
    if (rest > 0) {
        const std::uint32_t group = (aBytes[i] << 16) | (rest == 2 ? aBytes[i + 1] << 8 : 0);
        put(cAlphabet[(group >> 18) & 63]);
        put(cAlphabet[(group >> 12) & 63]);
        put(rest == 2 ? cAlphabet[(group >> 6) & 63] : '=');
        put('=');
    }
    return text;
}

TBytes DecodeBase64Lenient(std::string_view aText) {
    if (IsBase64DataUri(aText)) aText.remove_prefix(cDataUriBase64Preamble.size());
    TBytes bytes;
    bytes.reserve(aText.size() / 4 * 3 + 2);
    std::uint32_t group = 0;
    int count = 0;
    for (const char c : aText) {
        const std::int8_t value = cDecodeTable[static_cast<unsigned char>(c)];
        if (value < 0) continue;
        group = (group << 6) | static_cast<std::uint32_t>(value);
        if (++count == 4) {
            bytes.push_back(static_cast<std::uint8_t>(group >> 16));
            bytes.push_back(static_cast<std::uint8_t>(group >> 8));
            bytes.push_back(static_cast<std::uint8_t>(group));
            group = 0;
            count = 0;
        }
    }
    if (count == 2) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 4));
    } else if (count == 3) {
        bytes.push_back(static_cast<std::uint8_t>(group >> 10));
        bytes.push_back(static_cast<std::uint8_t>(group >> 2));
    }
    return bytes;
}

}  // namespace pzw
