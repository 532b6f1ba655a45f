/*
 * Builds a DWG file in the 2007 layout in memory from a list of named sections. Each section is
 * cut into pages; a page is compressed, extended with Reed-Solomon check bytes and appended behind
 * the space kept for the file header. The section map and then the page map follow as pages of
 * their own, and the header is filled in last because it names sizes and places known only by
 * then. Pages are numbered from 1 as they are appended, so the order of appending is the order in
 * the file. Data that cannot be stored this way ends in an exception, and no file is returned.
 */
#include "cad/dwg_r2007.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "cad/cad_exchange.h"

namespace pzw {

namespace {

// ---- Reed-Solomon coding ----

struct TGaloisField {
    std::array<std::uint8_t, 512> Exp{};  // alpha^i, twice over so that sums of logs need no modulo
    // Log[0] stays 0 although zero has no logarithm, so a caller must deal with zero factors
    // before looking here.
    std::array<int, 256> Log{};
};

// Fills both tables by doubling x, that is, multiplying by alpha, 255 times. When a doubling
// reaches bit 8, XOR with the polynomial, which must contain that bit, brings x back into a byte:
// with 0x11D, 0x80 becomes 0x100 and then 0x1D.
TGaloisField MakeField(unsigned aPolynomial) {
    TGaloisField f;
    unsigned x = 1;
    for (int i = 0; i < 255; ++i) {
        f.Exp[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(x);
        f.Exp[static_cast<std::size_t>(i) + 255] = static_cast<std::uint8_t>(x);
        f.Log[x] = i;
        x <<= 1;
        if (x & 0x100) x ^= aPolynomial;
    }
    return f;
}

// Multiplies by adding logarithms. The largest sum is 254 + 254 = 508, inside the 510 filled
// entries of Exp. With polynomial 0x11D, 2 times 0x80 has the logs 1 and 7, and Exp[8] is 0x1D.
std::uint8_t Multiply(const TGaloisField& f, std::uint8_t a, std::uint8_t b) {
    if (a == 0 || b == 0) return 0;
    return f.Exp[static_cast<std::size_t>(f.Log[a] + f.Log[b])];
}

// ---- compression ----

// The order in which a literal run of n bytes (1 to 32) stands in the compressed data: the
// reader puts the compressed byte at Order[n][i] to place i. Runs of 32 and more are taken in
// pieces of 32 with the last table.
const std::vector<std::vector<std::uint8_t>>& LiteralOrders() {
    static const std::vector<std::vector<std::uint8_t>> orders = [] {
        auto seq = [](std::vector<std::uint8_t>& v, int from, int count) {
            for (int i = 0; i < count; ++i) v.push_back(static_cast<std::uint8_t>(from + i));
        };
        auto one = [](std::vector<std::uint8_t>& v, int at) { v.push_back(static_cast<std::uint8_t>(at)); };
        // Sixteen bytes: the second eight, then the first eight.
        auto sixteen = [&](std::vector<std::uint8_t>& v, int from) {
            seq(v, from + 8, 8);
            seq(v, from, 8);
        };
        // Indexed directly by run length, so entry 0 stays empty. Every table must hold each index
        // from 0 to n-1 exactly once; with a repeated index one byte would overwrite another and
        // leave a gap. Table 3 turns the bytes A B C into C B A, table 5 turns A B C D E into B C
        // D E A.
        std::vector<std::vector<std::uint8_t>> t(33);
        t[1] = {0};
        t[2] = {1, 0};
        t[3] = {2, 1, 0};
        seq(t[4], 0, 4);
        one(t[5], 4), seq(t[5], 0, 4);
        one(t[6], 5), seq(t[6], 1, 4), one(t[6], 0);
        one(t[7], 6), one(t[7], 5), seq(t[7], 1, 4), one(t[7], 0);
        seq(t[8], 0, 8);
        one(t[9], 8), seq(t[9], 0, 8);
        one(t[10], 9), seq(t[10], 1, 8), one(t[10], 0);
        one(t[11], 10), one(t[11], 9), seq(t[11], 1, 8), one(t[11], 0);
        seq(t[12], 8, 4), seq(t[12], 0, 8);
        one(t[13], 12), seq(t[13], 8, 4), seq(t[13], 0, 8);
        one(t[14], 13), seq(t[14], 9, 4), seq(t[14], 1, 8), one(t[14], 0);
        one(t[15], 14), one(t[15], 13), seq(t[15], 9, 4), seq(t[15], 1, 8), one(t[15], 0);
        sixteen(t[16], 0);
        seq(t[17], 9, 8), one(t[17], 8), seq(t[17], 0, 8);
        one(t[18], 17), sixteen(t[18], 1), one(t[18], 0);
        one(t[19], 18), one(t[19], 17), one(t[19], 16), sixteen(t[19], 0);
        seq(t[20], 16, 4), sixteen(t[20], 0);
        one(t[21], 20), seq(t[21], 16, 4), sixteen(t[21], 0);
        one(t[22], 21), one(t[22], 20), seq(t[22], 16, 4), sixteen(t[22], 0);
        one(t[23], 22), one(t[23], 21), one(t[23], 20), seq(t[23], 16, 4), sixteen(t[23], 0);
        seq(t[24], 16, 8), sixteen(t[24], 0);
        seq(t[25], 17, 8), one(t[25], 16), sixteen(t[25], 0);
        one(t[26], 25), seq(t[26], 17, 8), one(t[26], 16), sixteen(t[26], 0);
        one(t[27], 26), one(t[27], 25), seq(t[27], 17, 8), one(t[27], 16), sixteen(t[27], 0);
        seq(t[28], 24, 4), seq(t[28], 16, 8), sixteen(t[28], 0);
        one(t[29], 28), seq(t[29], 24, 4), seq(t[29], 16, 8), sixteen(t[29], 0);
        one(t[30], 29), one(t[30], 28), seq(t[30], 24, 4), seq(t[30], 16, 8), sixteen(t[30], 0);
        one(t[31], 30), seq(t[31], 26, 4), seq(t[31], 18, 8), sixteen(t[31], 2), one(t[31], 1), one(t[31], 0);
        sixteen(t[32], 16), sixteen(t[32], 0);
        return t;
    }();
    return orders;
}

// Compresses by greedy search: FindTokens splits the data into literal runs and back references,
// then Run encodes them. Two steps are needed because a reference's last byte depends on the
// literal run after it. An object serves for one Run, which moves the output away.
class TCompressor {
  public:
    TCompressor(const std::uint8_t* aData, std::size_t aSize) : FData(aData), FSize(aSize) {}

    std::vector<std::uint8_t> Run() {
        FindTokens();
        for (std::size_t i = 0; i < FTokens.size(); ++i) {
            const TToken& t = FTokens[i];
            // The first run and every run of 8 bytes or more has its own length code; a shorter
            // one after a back reference is counted in the reference's last byte.
            if (i == 0 || t.Literal >= 8) LiteralLength(t.Literal);
            // A run of 1 to 7 bytes gets here without a length code because the reference before
            // it has announced it; a run of 0 writes nothing.
            LiteralBytes(t.From, t.Literal);
            if (t.Length == 0) continue;
            // Only counts 1 to 7 fit the reference's three low bits. With 5 literals next the bits
            // hold 5; with 12 they hold 0 and the next token writes a length code. A reader can
            // tell the two apart, since length codes begin with a byte below 0x10 and references
            // with 0x10 to 0x1F.
            const std::size_t next = i + 1 < FTokens.size() ? FTokens[i + 1].Literal : 0;
            Reference(t.Offset, t.Length, next >= 1 && next <= 7 ? static_cast<unsigned>(next) : 0);
        }
        return std::move(FOut);
    }

  private:
    struct TToken {
        std::size_t From = 0, Literal = 0;   // a literal run
        std::size_t Offset = 0, Length = 0;  // then a back reference (length 0: none)
    };
    // The farthest reference: Reference stores the distance less one in 13 bits, so 8192 is the
    // largest that fits. A larger window would spill out of the third byte.
    static constexpr std::size_t kWindow = 8192;
    static constexpr std::size_t kHashBits = 14;
    // Limits the earlier places tried per position. A higher value may find longer matches but
    // costs time on repetitive data; the output stays decodable either way.
    static constexpr int kChain = 32;

    // Hashes the three bytes at the position, which must all exist. Equal triples get equal
    // hashes, but different ones can collide, so a candidate still has to be compared byte by
    // byte.
    std::size_t Hash(std::size_t at) const {
        const std::uint32_t v = FData[at] | (FData[at + 1] << 8) | (FData[at + 2] << 16);
        return (v * 2654435761u) >> (32 - kHashBits);
    }

    void FindTokens() {
        // head holds the newest position for each hash and prev links every position to the next
        // older one with the same hash; -1 ends a chain.
        std::vector<std::ptrdiff_t> head(std::size_t{1} << kHashBits, -1), prev(FSize, -1);
        auto insert = [&](std::size_t at) {
            // The last two positions have no three bytes to hash, so they are never candidates.
            if (at + 3 > FSize) return;
            const std::size_t h = Hash(at);
            prev[at] = head[h];
            head[h] = static_cast<std::ptrdiff_t>(at);
        };
        // Matching begins at position 8, which gives the first literal run the minimum that
        // LiteralLength accepts. The skipped positions are still entered in the chains so that
        // later data can refer to them.
        std::size_t pos = 0, literalFrom = 0;
        // The stream starts with a literal run of at least 8 bytes.
        while (pos < std::min<std::size_t>(8, FSize)) insert(pos++);
        while (pos + 3 <= FSize) {
            std::size_t bestLength = 0, bestOffset = 0;
            std::ptrdiff_t candidate = head[Hash(pos)];
            for (int steps = 0; candidate >= 0 && steps < kChain; ++steps) {
                const auto at = static_cast<std::size_t>(candidate);
                // Chains run from newest to oldest, so distances only grow and all further
                // candidates are too far away as well.
                if (pos - at > kWindow) break;
                // The match may run past pos into the bytes it is itself producing. In 100 zero
                // bytes the search at position 8 finds offset 1 and length 92: the reader repeats
                // the last byte 92 times.
                std::size_t length = 0;
                while (pos + length < FSize && FData[at + length] == FData[pos + length]) ++length;
                // Strictly longer, so among equal matches the nearest one stays.
                if (length > bestLength) {
                    bestLength = length;
                    bestOffset = pos - at;
                }
                candidate = prev[at];
            }
            // A reference piece covers at least 3 bytes, so shorter matches stay in the literal
            // run.
            if (bestLength < 3) {
                insert(pos++);
                continue;
            }
            FTokens.push_back({literalFrom, pos - literalFrom, bestOffset, bestLength});
            // The covered positions are entered too, so that later matches can begin inside this
            // one.
            for (std::size_t i = 0; i < bestLength; ++i) insert(pos++);
            literalFrom = pos;
        }
        // Bytes left after the last match become a token without a reference. When a match reaches
        // the end of the data there are none, and the list ends with that match.
        if (literalFrom < FSize || FTokens.empty())
            FTokens.push_back({literalFrom, FSize - literalFrom, 0, 0});
    }

    // Writes the length code of a run of 8 bytes or more. Lengths 8 to 22 take one byte, 0 to 14.
    // From 23 on, 0x0F is followed by the rest: 30 gives 0F 07.
    void LiteralLength(std::size_t n) {
        if (n < 8) throw std::invalid_argument("a literal run of the 2007 compression is too short");
        if (n < 23) {
            FOut.push_back(static_cast<std::uint8_t>(n - 8));
            return;
        }
        FOut.push_back(0x0F);
        std::size_t rest = n - 23;
        if (rest < 0xFF) {
            FOut.push_back(static_cast<std::uint8_t>(rest));
            return;
        }
        // From 278 bytes on, 0xFF is followed by 16-bit words, low byte first, until one is below
        // 0xFFFF. A run of 300 leaves 277 - 255 = 22 and gives 0F FF 16 00. The loop writes a word
        // even when the rest is 0, since the reader needs one that ends the list.
        FOut.push_back(0xFF);
        rest -= 0xFF;
        while (true) {
            const std::size_t word = std::min<std::size_t>(rest, 0xFFFF);
            FOut.push_back(static_cast<std::uint8_t>(word & 0xFF));
            FOut.push_back(static_cast<std::uint8_t>(word >> 8));
            rest -= word;
            if (word < 0xFFFF) break;
        }
    }

    void LiteralBytes(std::size_t aFrom, std::size_t n) {
        const auto& orders = LiteralOrders();
        while (n > 0) {
            // A run of 40 bytes becomes a piece of 32 and one of 8, each reordered with its own
            // table.
            const std::size_t piece = std::min<std::size_t>(n, 32);
            const std::vector<std::uint8_t>& order = orders[piece];
            const std::size_t at = FOut.size();
            FOut.resize(at + piece);
            for (std::size_t i = 0; i < piece; ++i) FOut[at + order[i]] = FData[aFrom + i];
            aFrom += piece;
            n -= piece;
        }
    }

    // A back reference in pieces of 3 to 18 bytes; the last piece carries the count of the short
    // literal run after it.
    void Reference(std::size_t aOffset, std::size_t aLength, unsigned aFollowing) {
        while (aLength > 0) {
            std::size_t piece = aLength;
            // Keeps the remainder from becoming 1 or 2 bytes, which no piece can express: 20 is
            // split into 17 and 3, not 18 and 2. This relies on aLength being at least 3, as
            // FindTokens ensures.
            if (piece > 18) piece = aLength - 18 >= 3 ? 18 : aLength - 3;
            aLength -= piece;
            // All pieces use the same offset, because source and target advance together. Offsets
            // start at 1, so one less is stored: offset 300 is kept as 299 = 0x12B, giving the
            // bytes 2B and, with 5 literals following, 0D.
            const std::size_t o = aOffset - 1;
            FOut.push_back(static_cast<std::uint8_t>(0x10 | (piece - 3)));
            FOut.push_back(static_cast<std::uint8_t>(o & 0xFF));
            FOut.push_back(static_cast<std::uint8_t>(((o >> 8) << 3) | (aLength == 0 ? aFollowing : 0)));
        }
    }

    const std::uint8_t* FData;
    std::size_t FSize;
    std::vector<TToken> FTokens;
    std::vector<std::uint8_t> FOut;
};

// ---- the file ----

void PutRLL(std::vector<std::uint8_t>& out, std::uint64_t v) {
    // Lowest byte first, whatever the byte order of the machine: 0x480 becomes 80 04 and six
    // zeros.
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

constexpr std::size_t kPagesStart = 0x480;  // the first page follows the file header

// Rounds up to a multiple of to, which must not be 0: 13 with 8 gives 16, while 16 and 0 stay as
// they are.
std::size_t RoundUp(std::size_t v, std::size_t to) {
    return (v + to - 1) / to * to;
}

// A data page: compressed, coded with 4 check bytes per word, padded to 32 bytes.
std::vector<std::uint8_t> DataPage(const std::vector<std::uint8_t>& aPacked) {
    // Each word carries 251 data bytes, and the size is first rounded up to 8. 1000 packed bytes
    // need 4 words, 1020 bytes with the check bytes, and are padded to 1024. 1001 bytes count as
    // 1008 and already take 5 words.
    const std::size_t blocks = RoundUp(RoundUp(aPacked.size(), 8), 251) / 251;
    std::vector<std::uint8_t> page = DwgReedSolomon(aPacked.data(), aPacked.size(), 4, blocks);
    page.resize(RoundUp(page.size(), 32), 0);
    return page;
}

// A system page (page map, section map): compressed, coded with 16 check bytes per word.
std::vector<std::uint8_t> SystemPage(const std::vector<std::uint8_t>& aPacked) {
    // With 16 check bytes only 239 data bytes fit a word: 500 packed bytes count as 504, take 3
    // words or 765 bytes, and are padded to 768.
    const std::size_t blocks = RoundUp(RoundUp(aPacked.size(), 8), 239) / 239;
    std::vector<std::uint8_t> page = DwgReedSolomon(aPacked.data(), aPacked.size(), 16, blocks);
    page.resize(RoundUp(page.size(), 32), 0);
    return page;
}

// The compressed form of a page's data; a reader takes a page whose compressed size is not below
// its size as stored plainly, so the compressed form must be shorter.
bool Compressible(const std::vector<std::uint8_t>& aData, std::vector<std::uint8_t>& aPacked) {
    // Shorter data would make DwgCompress2007 throw; here it just counts as not compressible, and
    // aPacked is left untouched.
    if (aData.size() < 8) return false;
    aPacked = DwgCompress2007(aData.data(), aData.size());
    return aPacked.size() < aData.size();
}

}  // namespace

// Codes the data in aBlocks words of 255 bytes, each with aParity check bytes at its end, and
// interleaves the words. The result has aBlocks * 255 bytes whatever aSize is; unused data places
// are zero and are covered by the check bytes too.
std::vector<std::uint8_t> DwgReedSolomon(const std::uint8_t* aData, std::size_t aSize, unsigned aParity,
                                         std::size_t aBlocks) {
    if (aParity != 4 && aParity != 16) throw std::invalid_argument("unsupported Reed-Solomon code");
    const std::size_t k = 255 - aParity;
    if (aSize > k * aBlocks) throw std::invalid_argument("more data than the Reed-Solomon blocks hold");
    static const TGaloisField kField16 = MakeField(0x169);
    static const TGaloisField kField4 = MakeField(0x11D);
    const TGaloisField& f = aParity == 16 ? kField16 : kField4;
    // The word read from its last byte to its first is a multiple of the polynomial with the
    // roots alpha^-1 .. alpha^-aParity (monic, coefficients from the constant up).
    std::vector<std::uint8_t> g{1};
    // Multiplies g by (x + alpha^-i) in each round. Exp[255 - i] is alpha^-i because alpha^255 is
    // 1, and in this field adding and subtracting are both XOR. In the end g has aParity + 1
    // coefficients, the highest being 1.
    for (unsigned i = 1; i <= aParity; ++i) {
        const std::uint8_t root = f.Exp[255 - i];
        std::vector<std::uint8_t> next(g.size() + 1, 0);
        for (std::size_t d = 0; d < g.size(); ++d) {
            next[d + 1] ^= g[d];
            next[d] ^= Multiply(f, g[d], root);
        }
        g = std::move(next);
    }
    std::vector<std::uint8_t> out(aBlocks * 255, 0);
    std::vector<std::uint8_t> word(255), reg(aParity);
    for (std::size_t b = 0; b < aBlocks; ++b) {
        std::fill(word.begin(), word.end(), 0);
        const std::size_t from = b * k;
        // Words that begin past the end of the data stay all zero; the test also keeps the
        // pointers inside the input.
        if (from < aSize) std::copy(aData + from, aData + std::min(aSize, from + k), word.begin());
        std::fill(reg.begin(), reg.end(), 0);
        // Divides the data by g as a shift register, the first byte being the highest coefficient;
        // reg ends up holding the remainder. The leading 1 of g needs no multiplication, as it is
        // contained in the feedback.
        for (std::size_t j = 0; j < k; ++j) {
            const std::uint8_t feedback = word[j] ^ reg[aParity - 1];
            // Runs downwards so that reg[d - 1] still has its value from before this step.
            for (std::size_t d = aParity - 1; d > 0; --d) reg[d] = reg[d - 1] ^ Multiply(f, feedback, g[d]);
            reg[0] = Multiply(f, feedback, g[0]);
        }
        // The remainder goes out highest coefficient first, continuing the descending order of the
        // data bytes.
        for (std::size_t m = 0; m < aParity; ++m) word[k + m] = reg[aParity - 1 - m];
        // Byte j of all words stands together: with 3 words, word 0 fills places 0, 3, 6 and so
        // on. Damage to neighbouring bytes is thus spread over different words.
        for (std::size_t j = 0; j < 255; ++j) out[b + j * aBlocks] = word[j];
    }
    return out;
}

std::vector<std::uint8_t> DwgCompress2007(const std::uint8_t* aData, std::size_t aSize) {
    if (aSize < 8) throw std::invalid_argument("the 2007 compression needs at least 8 bytes");
    return TCompressor(aData, aSize).Run();
}

// Takes the sections by value because their data may get zeros appended while the pages are
// packed.
std::vector<std::uint8_t> DwgR2007File(std::vector<TDwgPagedSection> aSections, unsigned aFormatCode,
                                       unsigned aMaintenance) {
    std::vector<std::uint8_t> file(kPagesStart, 0);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pageMap;  // size, number; in file order
    std::vector<std::uint8_t> sectionMap;
    auto addPage = [&](const std::vector<std::uint8_t>& aPage) {
        file.insert(file.end(), aPage.begin(), aPage.end());
        // The stored size is that of the coded and padded page, so the sizes in the map add up to
        // the places of the pages in the file.
        pageMap.emplace_back(aPage.size(), pageMap.size() + 1);
        return static_cast<std::uint64_t>(pageMap.size());
    };

    for (TDwgPagedSection& section : aSections) {
        // This also keeps out a page size of 0, with which the loop below would never advance.
        if (section.PageSize < 0x100)
            throw TCadExchangeError("a section of the DWG file has too small pages");
        // A last page that does not compress gets zeros after it (nothing reads past a section's
        // own end), at most twice; a full page that does not compress cannot be stored.
        std::vector<std::vector<std::uint8_t>> packed;
        // Every attempt packs the section from its start, since appended zeros can change the last
        // page and add another.
        for (int attempt = 0;; ++attempt) {
            packed.clear();
            bool ok = true;
            for (std::size_t from = 0; from < section.Data.size() && ok; from += section.PageSize) {
                const std::size_t size = std::min<std::size_t>(section.PageSize, section.Data.size() - from);
                const std::vector<std::uint8_t> data(
                    section.Data.begin() + static_cast<std::ptrdiff_t>(from),
                    section.Data.begin() + static_cast<std::ptrdiff_t>(from + size));
                packed.emplace_back();
                if (Compressible(data, packed.back())) continue;
                if (from + size < section.Data.size() || attempt >= 2)
                    throw TCadExchangeError("a page of the DWG file cannot be compressed");
                const std::size_t last = section.Data.size() % section.PageSize;
                // Adding only 64 zeros to a nearly full page could leave a tiny new page that does
                // not compress. With pages of 256 bytes and 200 in the last one, 56 zeros fill it
                // and 64 more form a new page; with 100 in it, 64 are enough.
                const std::size_t fill =
                    last != 0 && last + 64 > section.PageSize ? section.PageSize - last + 64 : 64;
                section.Data.resize(section.Data.size() + fill, 0);
                ok = false;
            }
            if (ok) break;
        }
        // Each char becomes one 16-bit unit, which is right for ASCII names only.
        const std::u16string name(section.Name.begin(), section.Name.end());
        // This size includes zeros appended above. A section without data still gets its entry,
        // with a page count of 0.
        PutRLL(sectionMap, section.Data.size());
        PutRLL(sectionMap, section.PageSize);
        PutRLL(sectionMap, 0);  // not encrypted
        PutRLL(sectionMap, 0);  // no hash code
        // The name's length in bytes with its closing zero unit, which is written after the
        // characters: 10 characters give 22.
        PutRLL(sectionMap, 2 * (name.size() + 1));
        PutRLL(sectionMap, 0);
        PutRLL(sectionMap, 1);  // compressed
        PutRLL(sectionMap, packed.size());
        for (char16_t c : name) {
            sectionMap.push_back(static_cast<std::uint8_t>(c & 0xFF));
            sectionMap.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        sectionMap.push_back(0);
        sectionMap.push_back(0);
        for (std::size_t p = 0; p < packed.size(); ++p) {
            const std::size_t from = p * section.PageSize;
            const std::size_t size = std::min<std::size_t>(section.PageSize, section.Data.size() - from);
            const std::uint64_t number = addPage(DataPage(packed[p]));
            PutRLL(sectionMap, from);
            PutRLL(sectionMap, size);
            PutRLL(sectionMap, number);
            PutRLL(sectionMap, size);
            // The size before coding and padding, which the page map does not tell: a page packed
            // to 1000 bytes takes 1024 in the file.
            PutRLL(sectionMap, packed[p].size());
            PutRLL(sectionMap, 0);  // no check values
            PutRLL(sectionMap, 0);
        }
    }

    std::vector<std::uint8_t> sectionMapPacked;
    // An empty section list leads here as well: its map has no bytes, so it does not count as
    // compressible.
    if (!Compressible(sectionMap, sectionMapPacked))
        throw TCadExchangeError("the section map of the DWG file cannot be compressed");
    const std::uint64_t sectionMapNumber = addPage(SystemPage(sectionMapPacked));

    // The page map lists every page, itself last; its own size depends on its data, so it is
    // made until the size it names is the size it has.
    const std::size_t pageMapAt = file.size();
    // Has to match the number addPage gives this page further down, so no other page may be added
    // in between.
    const std::uint64_t pageMapNumber = pageMap.size() + 1;
    // No page has size 0, so the first pass never ends the loop. If it yields 256 bytes, the
    // second pass writes 256 into the map and stops when the page is again 256 bytes long.
    std::uint64_t ownSize = 0;
    std::vector<std::uint8_t> pages, pagesPacked, pageMapPage;
    for (int attempt = 0;; ++attempt) {
        if (attempt == 8) throw TCadExchangeError("the page map of the DWG file does not settle");
        pages.clear();
        for (const auto& [size, number] : pageMap) {
            PutRLL(pages, size);
            PutRLL(pages, number);
        }
        PutRLL(pages, ownSize);
        PutRLL(pages, pageMapNumber);
        if (!Compressible(pages, pagesPacked))
            throw TCadExchangeError("the page map of the DWG file cannot be compressed");
        pageMapPage = SystemPage(pagesPacked);
        if (pageMapPage.size() == ownSize) break;
        ownSize = pageMapPage.size();
    }
    // Must come before the header values, which use the final file size and a page count that
    // includes this page.
    addPage(pageMapPage);

    // The file header: 34 values of 8 bytes, stored plainly (negative length) behind 32 bytes of
    // check values and lengths, the whole coded in three interleaved words.
    std::vector<std::uint8_t> values;
    // The order of the values is their place in the header. Places of pages are counted from
    // kPagesStart, not from the start of the file.
    for (std::uint64_t v : std::initializer_list<std::uint64_t>{0x70,
                                                                file.size(),
                                                                0,
                                                                1,
                                                                0,  //
                                                                pageMapAt - kPagesStart,
                                                                pageMapNumber,  // second page map: the same
                                                                pageMapAt - kPagesStart,
                                                                pageMapNumber,
                                                                0,  //
                                                                pagesPacked.size(),
                                                                pages.size(),
                                                                pageMap.size(),
                                                                pageMap.size(),  //
                                                                0x20,
                                                                0x40,
                                                                0,
                                                                0xF800,
                                                                4,
                                                                1,  //
                                                                aSections.size(),
                                                                0,
                                                                sectionMapPacked.size(),
                                                                sectionMapNumber,
                                                                sectionMapNumber,
                                                                sectionMap.size(),
                                                                0,
                                                                1,
                                                                0,  //
                                                                0x60100,
                                                                0,
                                                                0,
                                                                0,
                                                                0})
        PutRLL(values, v);
    std::vector<std::uint8_t> headerData(24, 0);
    // The 34 values take 272 bytes; -272 in two's complement is stored as F0 FE FF FF.
    const auto plainLength = static_cast<std::uint32_t>(-static_cast<std::int32_t>(values.size()));
    for (int i = 0; i < 4; ++i) headerData.push_back(static_cast<std::uint8_t>(plainLength >> (8 * i)));
    headerData.insert(headerData.end(), 4, 0);
    headerData.insert(headerData.end(), values.begin(), values.end());
    // The 32 + 272 = 304 bytes fill the first word and part of the second; the third holds only
    // zeros. The result is always 765 bytes.
    const std::vector<std::uint8_t> coded = DwgReedSolomon(headerData.data(), headerData.size(), 16, 3);
    // Ends at 0x37D, before the first page at 0x480, so the copy overwrites only the space kept
    // free at the start.
    std::copy(coded.begin(), coded.end(), file.begin() + 0x80);

    // The plain part: version, maintenance release, writer's format, code page, the place of
    // the coded header.
    const char version[] = "AC1021";
    // Copies the six characters without the closing zero.
    std::copy(version, version + 6, file.begin());
    file[0x0B] = static_cast<std::uint8_t>(aMaintenance);
    file[0x0C] = 3;
    file[0x11] = static_cast<std::uint8_t>(aFormatCode);
    file[0x12] = static_cast<std::uint8_t>(aMaintenance);
    file[0x13] = 30;  // code page ANSI_1252
    // Has to agree with the place the coded header was copied to above. The bytes after it are
    // still zero from the creation of the file.
    file[0x28] = 0x80;
    return file;
}

}  // namespace pzw
