/*
 * Orders keys the way a reader expects and converts bytes to and from Base64 text. CompareLogical
 * walks both keys together, taking a whole run of digits as one number and other characters one by
 * one by class and then by folded value. The Base64 pair works through a bit accumulator on the
 * way in and groups of three bytes on the way out. The functions share no state.
 */
#include "persist/persist_utils.h"

namespace pzw {

namespace {

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(unsigned char c) {
    // Bytes of multi-byte UTF-8 characters count as letters; Lower leaves them alone, so case is
    // folded for ASCII only.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}
unsigned char Lower(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c;
}

// Rank of a character class: other characters, then digits, then letters.
int ClassRank(unsigned char c) {
    return IsDigit(c) ? 1 : (IsLetter(c) ? 2 : 0);
}

int Sign(long long v) {
    return v < 0 ? -1 : (v > 0 ? 1 : 0);
}

int DecodeBase64Char(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

int CompareLogical(std::string_view aLeft, std::string_view aRight) {
    std::size_t i = 0, j = 0;
    while (i < aLeft.size() && j < aRight.size()) {
        const auto a = static_cast<unsigned char>(aLeft[i]);
        const auto b = static_cast<unsigned char>(aRight[j]);
        if (IsDigit(a) && IsDigit(b)) {
            // Compare the two digit runs by value: skip leading zeros, then longer is larger,
            // then digit by digit.
            std::size_t ie = i, je = j;
            while (ie < aLeft.size() && IsDigit(static_cast<unsigned char>(aLeft[ie]))) ++ie;
            while (je < aRight.size() && IsDigit(static_cast<unsigned char>(aRight[je]))) ++je;
            // Stops before the last digit, so that "000" keeps one zero and equals "0".
            std::size_t is = i, js = j;
            while (is + 1 < ie && aLeft[is] == '0') ++is;
            while (js + 1 < je && aRight[js] == '0') ++js;
            // With the zeros gone, "2" against "10" is decided by length 1 against 2, and a run
            // too long for an integer type cannot overflow.
            const std::size_t la = ie - is, lb = je - js;
            if (la != lb) return la < lb ? -1 : 1;
            for (std::size_t k = 0; k < la; ++k)
                if (aLeft[is + k] != aRight[js + k]) return aLeft[is + k] < aRight[js + k] ? -1 : 1;
            i = ie;
            j = je;
            continue;
        }
        const int ra = ClassRank(a), rb = ClassRank(b);
        if (ra != rb) return ra < rb ? -1 : 1;
        const unsigned char la = Lower(a), lb = Lower(b);
        if (la != lb) return la < lb ? -1 : 1;
        ++i;
        ++j;
    }
    // At least one side is used up here, so a key that is a prefix of the other sorts first. Zero
    // does not mean identical text: "Item01" and "item1" give zero.
    return Sign(static_cast<long long>(aLeft.size() - i) - static_cast<long long>(aRight.size() - j));
}

std::vector<std::uint8_t> DecodeBase64(std::string_view aText) {
    constexpr std::string_view prefix = "data:;base64,";
    if (aText.substr(0, prefix.size()) == prefix) aText.remove_prefix(prefix.size());
    std::vector<std::uint8_t> out;
    out.reserve(aText.size() / 4 * 3);
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char ch : aText) {
        if (ch == '=') break;
        const int v = DecodeBase64Char(static_cast<unsigned char>(ch));
        if (v < 0) continue;
        // Old bits run out at the top of acc unharmed, since no more than the lowest 12 are still
        // needed. "TWE=" yields 77 and 97 and leaves two bits, which are dropped.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    return out;
}

std::string EncodeBase64(const std::uint8_t* aData, std::size_t aSize) {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string plain;
    // Each started group of three bytes takes four characters, so the length is a multiple of four
    // and empty input gives empty text.
    plain.reserve((aSize + 2) / 3 * 4);
    for (std::size_t i = 0; i < aSize; i += 3) {
        const std::uint32_t b0 = aData[i];
        const std::uint32_t b1 = i + 1 < aSize ? aData[i + 1] : 0;
        const std::uint32_t b2 = i + 2 < aSize ? aData[i + 2] : 0;
        const std::uint32_t v = (b0 << 16) | (b1 << 8) | b2;
        plain += alphabet[(v >> 18) & 63];
        plain += alphabet[(v >> 12) & 63];
        // Padding stands for the missing bytes: the single byte 0x4D becomes "TQ==".
        plain += i + 1 < aSize ? alphabet[(v >> 6) & 63] : '=';
        plain += i + 2 < aSize ? alphabet[v & 63] : '=';
    }
    return plain;
}

}  // namespace pzw
