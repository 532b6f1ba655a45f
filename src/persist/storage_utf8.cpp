/*
 * Checks, repairs, decodes and encodes UTF-8, and turns bytes of other encodings into it.
 * SequenceLength holds the rules of well-formed text, and validation, repair and stepping by code
 * point rely on it. AppendUtf8 is the encoder that the UTF-16 and code page 1252 paths feed one
 * code point at a time. DecodeTextBytes joins these: it looks for a byte-order mark first, then
 * tries UTF-8, and falls back to the code page last.
 */
#include "persist/storage_utf8.h"

#include <cstring>

namespace pzw {

namespace {

// Length of the well-formed UTF-8 sequence at aText[aIndex], or 0 when it is ill-formed.
std::size_t SequenceLength(std::string_view aText, std::size_t aIndex, char32_t& aCodePoint) {
    // The cast to unsigned keeps bytes from 0x80 up from turning negative where char is signed.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(aText[i]); };
    const unsigned char lead = byte(aIndex);
    if (lead < 0x80) {
        aCodePoint = lead;
        return 1;
    }
    std::size_t length;
    // The smallest code point that needs this length; a lower result is an overlong form, such as
    // C0 80, which decodes to 0.
    char32_t min;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, aCodePoint = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, aCodePoint = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, aCodePoint = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is ill-formed, and this test keeps the loop below
    // within the text.
    if (aIndex + length > aText.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(aIndex + i);
        if ((next & 0xC0) != 0x80) return 0;
        // Six bits come from each following byte: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        aCodePoint = (aCodePoint << 6) | (next & 0x3F);
    }
    if (aCodePoint < min || aCodePoint > 0x10FFFF || (aCodePoint >= 0xD800 && aCodePoint <= 0xDFFF)) return 0;
    return length;
}

// Code points of the bytes 0x80 to 0x9F; 0 marks the five bytes the code page leaves unassigned.
constexpr char32_t cCp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

std::string DecodeUtf16(std::span<const std::uint8_t> aBytes, bool aBigEndian) {
    std::string text;
    std::size_t i = 0;
    auto unit = [&](std::size_t at) -> char32_t {
        return aBigEndian ? (aBytes[at] << 8) | aBytes[at + 1] : aBytes[at] | (aBytes[at + 1] << 8);
    };
    while (i + 1 < aBytes.size()) {
        char32_t cp = unit(i);
        i += 2;
        // A surrogate without its partner is passed on alone and AppendUtf8 makes it U+FFFD; the
        // unit after it is not consumed and is decoded in its own right.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < aBytes.size()) {
            const char32_t low = unit(i);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            }
        }
        AppendUtf8(text, cp);
    }
    if (i < aBytes.size()) AppendUtf8(text, 0xFFFD);  // odd trailing byte
    return text;
}

}  // namespace

bool IsValidUtf8(std::string_view aText) {
    char32_t cp;
    for (std::size_t i = 0; i < aText.size();) {
        // Runs of ASCII eight bytes at a time.
        std::uint64_t block;
        if (i + 8 <= aText.size()) {
            std::memcpy(&block, aText.data() + i, 8);
            // The mask tests the top bit of all eight bytes at once, so byte order does not
            // matter. A block with a high byte falls through to the single steps below.
            if ((block & 0x8080808080808080ULL) == 0) {
                i += 8;
                continue;
            }
        }
        if (static_cast<unsigned char>(aText[i]) < 0x80) {
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(aText, i, cp);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string SanitizeUtf8(std::string_view aText) {
    if (IsValidUtf8(aText)) return std::string(aText);
    std::string text;
    text.reserve(aText.size() + 8);
    char32_t cp;
    for (std::size_t i = 0; i < aText.size();) {
        const std::size_t length = SequenceLength(aText, i, cp);
        if (length == 0) {
            AppendUtf8(text, 0xFFFD);
            // Only one byte is skipped, so the next may begin a good sequence: E2 82 41 gives
            // U+FFFD twice and then "A".
            ++i;
        } else {
            text.append(aText, i, length);
            i += length;
        }
    }
    return text;
}

void AppendUtf8(std::string& aText, char32_t aCodePoint) {
    // Replacing these first keeps the output well-formed whatever the caller passes.
    if ((aCodePoint >= 0xD800 && aCodePoint <= 0xDFFF) || aCodePoint > 0x10FFFF) aCodePoint = 0xFFFD;
    if (aCodePoint < 0x80) {
        aText += static_cast<char>(aCodePoint);
    } else if (aCodePoint < 0x800) {
        aText += static_cast<char>(0xC0 | (aCodePoint >> 6));
        aText += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    } else if (aCodePoint < 0x10000) {
        aText += static_cast<char>(0xE0 | (aCodePoint >> 12));
        aText += static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F));
        aText += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    } else {
        aText += static_cast<char>(0xF0 | (aCodePoint >> 18));
        aText += static_cast<char>(0x80 | ((aCodePoint >> 12) & 0x3F));
        aText += static_cast<char>(0x80 | ((aCodePoint >> 6) & 0x3F));
        aText += static_cast<char>(0x80 | (aCodePoint & 0x3F));
    }
}

// aIndex must be below the text's size, since the lead byte is read without a test. The index
// moves by at least one, so a loop over the text ends.
char32_t NextCodePoint(std::string_view aText, std::size_t& aIndex) {
    char32_t cp;
    const std::size_t length = SequenceLength(aText, aIndex, cp);
    if (length == 0) {
        ++aIndex;
        return 0xFFFD;
    }
    aIndex += length;
    return cp;
}

char32_t Cp1252ToCodePoint(std::uint8_t aByte) {
    if (aByte >= 0x80 && aByte < 0xA0 && cCp1252High[aByte - 0x80] != 0) return cCp1252High[aByte - 0x80];
    return aByte;
}

int CodePointToCp1252(char32_t aCodePoint) {
    if (aCodePoint < 0x80 || (aCodePoint >= 0xA0 && aCodePoint <= 0xFF)) return static_cast<int>(aCodePoint);
    for (int i = 0; i < 32; ++i) {
        // Uses the same fallback as Cp1252ToCodePoint, so U+0081 gives 0x81, while U+0080 gives -1
        // because byte 0x80 stands for U+20AC.
        const char32_t mapped = cCp1252High[i] != 0 ? cCp1252High[i] : static_cast<char32_t>(0x80 + i);
        if (mapped == aCodePoint) return 0x80 + i;
    }
    return -1;
}

std::string DecodeTextBytes(std::span<const std::uint8_t> aBytes) {
    if (aBytes.size() >= 3 && aBytes[0] == 0xEF && aBytes[1] == 0xBB && aBytes[2] == 0xBF) {
        aBytes = aBytes.subspan(3);
        // The mark settles the encoding: ill-formed bytes after it become U+FFFD and are not
        // retried as code page 1252.
        return SanitizeUtf8({reinterpret_cast<const char*>(aBytes.data()), aBytes.size()});
    }
    if (aBytes.size() >= 2 && aBytes[0] == 0xFF && aBytes[1] == 0xFE)
        return DecodeUtf16(aBytes.subspan(2), false);
    if (aBytes.size() >= 2 && aBytes[0] == 0xFE && aBytes[1] == 0xFF)
        return DecodeUtf16(aBytes.subspan(2), true);
    const std::string_view raw(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    // UTF-8 must be tried first, because code page 1252 accepts any bytes: C3 A9 would become two
    // characters there, while a lone E9 fails here and becomes U+00E9 below.
    if (IsValidUtf8(raw)) return std::string(raw);
    std::string text;
    for (const std::uint8_t b : aBytes) {
        AppendUtf8(text, Cp1252ToCodePoint(b));
    }
    return text;
}

}  // namespace pzw
