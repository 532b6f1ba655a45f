/*
 * Packs a byte stream into a container of packer id, unpacked length and body, and turns such a
 * container back into the plain stream. Two coders supply the body: a fast one that works on
 * separate blocks of 32768 bytes, and a sliding-window coder with an adaptive Huffman tree, in
 * which both sides must update the tree after each symbol in the same order. Packing chooses the
 * coder by PackMode; unpacking follows the stored id. A password is undone before the id is looked
 * at, and a damaged body yields the bytes decoded so far. Both directions leave the stream at
 * position 0.
 */
#include "objectstore/packers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "objectstore/store_base.h"
#include "objectstore/store_text.h"

namespace pzw {

// ============================ LZRW1/KH ======================================================

namespace {

// A block stored uncompressed takes one byte more than its data, 32769 at most, so its size still
// fits the 16-bit length that Lzrw1KhPack writes.
constexpr std::size_t kLzrwBlock = 32768;
constexpr std::uint8_t kFlagCompress = 0x40;
constexpr std::uint8_t kFlagCopied = 0x80;

// Codes one block (at most kLzrwBlock bytes) the way the LZRW1/KH coder lays it out: a flag
// byte, then groups of 16 items under a 16-bit command word (bit set = copy item).
std::vector<std::uint8_t> Lzrw1KhCompressBlock(const std::uint8_t* src, std::size_t size) {
    // The coder peeks up to two bytes past the block; give it zeros there.
    std::vector<std::uint8_t> in(src, src + size);
    in.resize(size + 3, 0);
    // One round of the loop may start at y == size and add a command word and a run item, 6 bytes
    // in all; the spare 32 bytes absorb that.
    std::vector<std::uint8_t> out(size + 32, 0);
    std::array<std::int32_t, 4096> hash;
    hash.fill(-1);

    out[0] = kFlagCompress;
    // x reads the input, y writes items, and z remembers where the current command word belongs.
    // The word comes before its 16 items but is known only after them, so two bytes are left free
    // for it.
    std::size_t x = 0, y = 3, z = 1;
    unsigned bit = 0;
    std::uint16_t command = 0;
    // Coding stops as soon as the output has outgrown the input; the block is then stored
    // uncompressed below.
    while (x < size && y <= size) {
        if (bit > 15) {
            out[z] = static_cast<std::uint8_t>(command >> 8);
            out[z + 1] = static_cast<std::uint8_t>(command);
            z = y;
            bit = 0;
            y += 2;
        }
        std::size_t run = 1;
        while (in[x] == in[x + run] && run < 0xFFF && x + run < size) ++run;
        // A run takes four bytes: a zero, the length less 16 in two bytes, and the repeated byte.
        // 20 equal bytes give 0, 0, 4 and the byte. As run stays at or below 0xFFF, the upper
        // length byte is at most 0x0F, so the 12 bits the decoder reads as distance are zero.
        if (run >= 16) {
            out[y] = 0;
            out[y + 1] = static_cast<std::uint8_t>((run - 16) >> 8);
            out[y + 2] = static_cast<std::uint8_t>(run - 16);
            out[y + 3] = in[x];
            y += 4;
            x += run;
            command = static_cast<std::uint16_t>((command << 1) + 1);
        } else {
            // Hashes the next three bytes, the shortest copy worth coding, to one of 4096 slots
            // holding the last position seen with that hash. Different bytes may share a slot, so
            // the candidate is compared byte by byte below.
            unsigned hv =
                ((40543u * ((((unsigned(in[x]) << 4) ^ in[x + 1]) << 4) ^ in[x + 2])) >> 4) & 0x0FFF;
            std::int32_t cand = hash[hv];
            hash[hv] = static_cast<std::int32_t>(x);
            std::size_t len = 0;
            bool match = false;
            // The distance must fit 12 bits. It is never 0, because the slot was read before x was
            // stored in it; that leaves 0 free to mark a run.
            if (cand != -1 && x - static_cast<std::size_t>(cand) < 4096) {
                auto pos = static_cast<std::size_t>(cand);
                while (len < 18 && in[x + len] == in[pos + len] && x + len < size) ++len;
                match = len >= 3;
                if (match) {
                    // Distance in the upper 12 bits, length less 3 in the lower 4, hence lengths 3
                    // to 18. Distance 100 and length 5 give 100 * 16 + 2 = 0x0642.
                    unsigned key = static_cast<unsigned>(((x - pos) << 4) + (len - 3));
                    out[y] = static_cast<std::uint8_t>(key >> 8);
                    out[y + 1] = static_cast<std::uint8_t>(key);
                    y += 2;
                    x += len;
                    command = static_cast<std::uint16_t>((command << 1) + 1);
                }
            }
            if (!match) {
                out[y++] = in[x++];
                command = static_cast<std::uint16_t>(command << 1);
            }
        }
        ++bit;
    }
    // The decoder tests the top bit first, so a last group of fewer than 16 items is shifted up to
    // the top: after 5 items the word moves by 11.
    command = static_cast<std::uint16_t>(command << (16 - bit));
    out[z] = static_cast<std::uint8_t>(command >> 8);
    out[z + 1] = static_cast<std::uint8_t>(command);
    if (y > size) {
        out[0] = kFlagCopied;
        std::memcpy(out.data() + 1, src, size);
        y = size + 1;
    }
    out.resize(y);
    return out;
}

// Decodes one block into out (appending at most limit bytes); false when the block is damaged.
bool Lzrw1KhDecompressBlock(const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out,
                            std::size_t limit) {
    if (size == 0) return false;
    // Distances count back within this block only, so everything is measured from where the block
    // starts in out, not from the start of out.
    const std::size_t base = out.size();
    auto room = [&](std::size_t n) { return out.size() - base + n <= limit; };
    // Any other flag value is decoded as a compressed block.
    if (src[0] == kFlagCopied) {
        if (!room(size - 1)) return false;
        out.insert(out.end(), src + 1, src + size);
        return true;
    }
    if (size < 3) return false;
    std::size_t x = 3;
    unsigned command = (unsigned(src[1]) << 8) | src[2];
    int bit = 16;
    while (x < size) {
        if (bit == 0) {
            if (x + 2 > size) return false;
            command = (unsigned(src[x]) << 8) | src[x + 1];
            bit = 16;
            x += 2;
            if (x >= size) break;  // a command word may close the block
        }
        if ((command & 0x8000) == 0) {
            if (!room(1)) return false;
            out.push_back(src[x++]);
        } else {
            if (x + 2 > size) return false;
            // Undoes the packing of a copy item: 0x06 0x42 gives distance 0x064 = 100 and length 2
            // + 3 = 5.
            std::size_t pos = (std::size_t(src[x]) << 4) | (src[x + 1] >> 4);
            if (pos == 0) {
                if (x + 4 > size) return false;
                std::size_t n = ((std::size_t(src[x + 1]) << 8) | src[x + 2]) + 16;
                if (!room(n)) return false;
                out.insert(out.end(), n, src[x + 3]);
                x += 4;
            } else {
                std::size_t n = (src[x + 1] & 0x0F) + 3;
                // A distance reaching before the start of the block marks damage; without this
                // test, from would point into earlier blocks or wrap below zero.
                if (pos > out.size() - base || !room(n)) return false;
                std::size_t from = out.size() - pos;
                // Copies byte by byte because source and target may overlap: distance 1 with
                // length 5 repeats the last byte five times, each step reading what the one before
                // wrote.
                for (std::size_t k = 0; k < n; ++k) out.push_back(out[from + k]);
                x += 2;
            }
        }
        command = (command << 1) & 0xFFFF;
        --bit;
    }
    return true;
}

}  // namespace

// Each block is coded on its own with a fresh hash table and preceded by its coded size, low byte
// first. Empty input gives empty output.
std::vector<std::uint8_t> Lzrw1KhPack(const std::vector<std::uint8_t>& Input) {
    std::vector<std::uint8_t> out;
    for (std::size_t at = 0; at < Input.size(); at += kLzrwBlock) {
        std::size_t n = std::min(kLzrwBlock, Input.size() - at);
        std::vector<std::uint8_t> block = Lzrw1KhCompressBlock(Input.data() + at, n);
        out.push_back(static_cast<std::uint8_t>(block.size()));
        out.push_back(static_cast<std::uint8_t>(block.size() >> 8));
        out.insert(out.end(), block.begin(), block.end());
    }
    return out;
}

// Reads blocks until UnpackedSize bytes are there and ignores whatever follows. Complete is set
// only at that point; each earlier return hands over the bytes gained up to then.
TUnpackResult Lzrw1KhUnpack(const std::uint8_t* Data, std::size_t Size, std::size_t UnpackedSize) {
    TUnpackResult r;
    // The length comes from the stored data, so the advance reservation is capped at 16 MB; a
    // larger result grows as it is really decoded.
    r.Bytes.reserve(std::min<std::size_t>(UnpackedSize, 16u << 20));
    std::size_t at = 0;
    while (r.Bytes.size() < UnpackedSize) {
        if (at + 2 > Size) return r;
        std::size_t len = Data[at] | (std::size_t(Data[at + 1]) << 8);
        at += 2;
        // No block may give more than a full block or more than is still missing.
        std::size_t limit = std::min(kLzrwBlock, UnpackedSize - r.Bytes.size());
        if (len > Size - at) {
            // a cut block: keep what its complete items give
            Lzrw1KhDecompressBlock(Data + at, Size - at, r.Bytes, limit);
            return r;
        }
        if (!Lzrw1KhDecompressBlock(Data + at, len, r.Bytes, limit)) return r;
        at += len;
    }
    r.Complete = true;
    return r;
}

// ============================ LZH ===========================================================

namespace {

constexpr int N = 4096;
constexpr int F = 60;
constexpr int THRESHOLD = 2;
constexpr int NIL = N;
// Symbols 0 to 255 are plain bytes, and those from 256 on are match lengths 3 to F, coded as 255 -
// THRESHOLD + length: length 3 is 256, length 60 is 313, the last of the 314 symbols.
constexpr int N_CHAR = 256 - THRESHOLD + F;
constexpr int T = N_CHAR * 2 - 1;
constexpr int R = T - 1;
constexpr unsigned MAX_FREQ = 0x8000;

constexpr std::uint8_t p_len[64] = {
    0x03, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x05, 0x06, 0x06, 0x06, 0x06,
    0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x06, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07, 0x07,
    0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08};
constexpr std::uint8_t p_code[64] = {
    0x00, 0x20, 0x30, 0x40, 0x50, 0x58, 0x60, 0x68, 0x70, 0x78, 0x80, 0x88, 0x90, 0x94, 0x98, 0x9C,
    0xA0, 0xA4, 0xA8, 0xAC, 0xB0, 0xB4, 0xB8, 0xBC, 0xC0, 0xC2, 0xC4, 0xC6, 0xC8, 0xCA, 0xCC, 0xCE,
    0xD0, 0xD2, 0xD4, 0xD6, 0xD8, 0xDA, 0xDC, 0xDE, 0xE0, 0xE2, 0xE4, 0xE6, 0xE8, 0xEA, 0xEC, 0xEE,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};

// Decoding tables of the upper six position bits, derived from the encoding tables.
struct TPosDecodeTables {
    std::uint8_t code[256];
    std::uint8_t len[256];
    TPosDecodeTables() {
        for (int i = 0; i < 64; ++i) {
            // A code of p_len bits is followed by arbitrary bits in the byte read, so it owns
            // every byte value that starts with it: a 3-bit code fills 1 << 5 = 32 entries.
            int span = 1 << (8 - p_len[i]);
            for (int k = 0; k < span; ++k) {
                code[p_code[i] + k] = static_cast<std::uint8_t>(i);
                len[p_code[i] + k] = p_len[i];
            }
        }
    }
};
const TPosDecodeTables& PosTables() {
    static const TPosDecodeTables tables;
    return tables;
}

// The adaptive Huffman tree shared by coder and decoder.
struct THuffman {
    // Nodes are kept in ascending order of frequency with the root at R. Siblings sit side by side
    // at an even and the following odd index, and son names the even one; a son of T or more is a
    // leaf for symbol son - T. The parent of that leaf is found at prnt[symbol + T].
    unsigned freq[T + 1];
    int prnt[T + N_CHAR];
    int son[T];

    THuffman() {
        for (int i = 0; i < N_CHAR; ++i) {
            freq[i] = 1;
            son[i] = i + T;
            prnt[i + T] = i;
        }
        for (int i = 0, j = N_CHAR; j <= R; i += 2, ++j) {
            freq[j] = freq[i] + freq[i + 1];
            son[j] = i;
            prnt[i] = prnt[i + 1] = j;
        }
        // Sentinel above the root: it ends the search in Update, since no real frequency gets that
        // high.
        freq[T] = 0xFFFF;
        // Parent 0 marks the root and ends the climb in Update; node 0 has the lowest place and so
        // is never a parent.
        prnt[R] = 0;
    }

    // Halves the leaf frequencies and rebuilds the tree over them, which bounds the counts and
    // gives recent symbols more weight. Coder and decoder reach this at the same symbol because
    // both count alike.
    void Reconst() {
        int j = 0;
        for (int i = 0; i < T; ++i) {
            if (son[i] >= T) {
                // Rounding up keeps a frequency of 1 at 1, so no symbol drops to zero.
                freq[j] = (freq[i] + 1) / 2;
                son[j] = son[i];
                ++j;
            }
        }
        for (int i = 0, jj = N_CHAR; jj < T; i += 2, ++jj) {
            unsigned f = freq[jj] = freq[i] + freq[i + 1];
            // Finds the place of the new parent from the top down; the nodes above it move up by
            // one to keep the ascending order.
            int k = jj - 1;
            while (f < freq[k]) --k;
            ++k;
            std::memmove(&freq[k + 1], &freq[k], sizeof(freq[0]) * static_cast<std::size_t>(jj - k));
            freq[k] = f;
            std::memmove(&son[k + 1], &son[k], sizeof(son[0]) * static_cast<std::size_t>(jj - k));
            son[k] = i;
        }
        // Moving nodes has made the parent links stale, so they are derived anew from son.
        for (int i = 0; i < T; ++i) {
            int k = son[i];
            if (k >= T)
                prnt[k] = i;
            else
                prnt[k] = prnt[k + 1] = i;
        }
    }

    // Counts one symbol from its leaf up to the root. A node that outgrows its right neighbour
    // changes places with the last node of smaller frequency: in 3 3 3 5 the first node becomes 4
    // and moves to third place, giving 3 3 4 5.
    void Update(int c) {
        if (freq[R] == MAX_FREQ) Reconst();
        c = prnt[c + T];
        do {
            unsigned k = ++freq[c];
            int l = c + 1;
            if (k > freq[l]) {
                while (k > freq[++l]) {
                }
                --l;
                freq[c] = freq[l];
                freq[l] = k;
                int i = son[c];
                // The nodes trade subtrees, so the children's links must follow; a leaf has one
                // link, an inner node links both its children.
                prnt[i] = l;
                if (i < T) prnt[i + 1] = l;
                int j = son[l];
                son[l] = i;
                prnt[j] = c;
                if (j < T) prnt[j + 1] = c;
                son[c] = j;
                c = l;
            }
        } while ((c = prnt[c]) != 0);
    }
};

class TLzhEncoder {
  public:
    explicit TLzhEncoder(std::vector<std::uint8_t>& out) : out_(out) {}

    void Encode(const std::vector<std::uint8_t>& in) {
        if (in.empty()) return;
        // The slots above N are the roots of 256 search trees, one for each first byte; they use
        // only a right child.
        for (int i = N + 1; i <= N + 256; ++i) rson_[i] = NIL;
        for (int i = 0; i < N; ++i) dad_[i] = NIL;
        std::size_t inPos = 0;
        int s = 0, r = N - F;
        for (int i = s; i < r; ++i) text_[i] = ' ';
        int len = 0;
        for (; len < F && inPos < in.size(); ++len) text_[r + len] = in[inPos++];
        // Enters the strings of blanks before the text, so that leading blanks can already be
        // coded as matches; the decoder starts with the same blanks. The string at r goes in last,
        // because each insertion overwrites the match found.
        for (int i = 1; i <= F; ++i) InsertNode(r - i);
        InsertNode(r);
        do {
            // Near the end of the input the window behind len holds old bytes, and a match must
            // not run into them.
            if (matchLength_ > len) matchLength_ = len;
            if (matchLength_ <= THRESHOLD) {
                matchLength_ = 1;
                EncodeChar(text_[r]);
            } else {
                EncodeChar(static_cast<unsigned>(255 - THRESHOLD + matchLength_));
                EncodePosition(static_cast<unsigned>(matchPosition_));
            }
            // InsertNode below changes matchLength_, so the number of bytes just coded is kept
            // here.
            int last = matchLength_;
            int i = 0;
            for (; i < last && inPos < in.size(); ++i) {
                std::uint8_t c = in[inPos++];
                DeleteNode(s);
                text_[s] = c;
                // The first F - 1 bytes are repeated behind the window, so a string starting near
                // its end can be compared without wrapping.
                if (s < F - 1) text_[s + N] = c;
                s = (s + 1) & (N - 1);
                r = (r + 1) & (N - 1);
                InsertNode(r);
            }
            // With the input used up, the window still advances over the rest of the coded match
            // while the lookahead shrinks.
            while (i++ < last) {
                DeleteNode(s);
                s = (s + 1) & (N - 1);
                r = (r + 1) & (N - 1);
                if (--len) InsertNode(r);
            }
        } while (len > 0);
        // Fewer than 8 bits are left over; they go out in a last byte padded with zero bits.
        if (putlen_) out_.push_back(static_cast<std::uint8_t>(putbuf_ >> 8));
    }

  private:
    // Enters the string at r into the tree of its first byte and, on the way down, records the
    // longest match in matchLength_ and matchPosition_. Positions are stored as distance less 1,
    // so the byte just before r is position 0.
    void InsertNode(int r) {
        int cmp = 1;
        const std::uint8_t* key = &text_[r];
        int p = N + 1 + key[0];
        rson_[r] = lson_[r] = NIL;
        matchLength_ = 0;
        for (;;) {
            if (cmp >= 0) {
                if (rson_[p] != NIL)
                    p = rson_[p];
                else {
                    rson_[p] = r;
                    dad_[r] = p;
                    return;
                }
            } else {
                if (lson_[p] != NIL)
                    p = lson_[p];
                else {
                    lson_[p] = r;
                    dad_[r] = p;
                    return;
                }
            }
            int i = 1;
            for (; i < F; ++i)
                if ((cmp = key[i] - text_[p + i]) != 0) break;
            if (i > THRESHOLD) {
                if (i > matchLength_) {
                    matchPosition_ = ((r - p) & (N - 1)) - 1;
                    if ((matchLength_ = i) >= F) break;
                }
                // Among equally long matches the nearest wins, as small positions get the shorter
                // codes.
                if (i == matchLength_) {
                    int c = ((r - p) & (N - 1)) - 1;
                    if (c < matchPosition_) matchPosition_ = c;
                }
            }
        }
        // A match of the full F bytes makes the old node redundant: the newer string takes its
        // place in the tree. Links of absent children go to the spare slot dad_[NIL].
        dad_[r] = dad_[p];
        lson_[r] = lson_[p];
        rson_[r] = rson_[p];
        dad_[lson_[p]] = r;
        dad_[rson_[p]] = r;
        if (rson_[dad_[p]] == p)
            rson_[dad_[p]] = r;
        else
            lson_[dad_[p]] = r;
        dad_[p] = NIL;
    }

    void DeleteNode(int p) {
        if (dad_[p] == NIL) return;
        int q;
        if (rson_[p] == NIL)
            q = lson_[p];
        else if (lson_[p] == NIL)
            q = rson_[p];
        else {
            // With two children, the node is replaced by the greatest one of its left subtree,
            // which keeps the order of the tree.
            q = lson_[p];
            if (rson_[q] != NIL) {
                do {
                    q = rson_[q];
                } while (rson_[q] != NIL);
                rson_[dad_[q]] = lson_[q];
                dad_[lson_[q]] = dad_[q];
                lson_[q] = lson_[p];
                dad_[lson_[p]] = q;
            }
            rson_[q] = rson_[p];
            dad_[rson_[p]] = q;
        }
        dad_[q] = dad_[p];
        if (rson_[dad_[p]] == p)
            rson_[dad_[p]] = q;
        else
            lson_[dad_[p]] = q;
        dad_[p] = NIL;
    }

    // Appends the top l bits of c to the output. Fewer than 8 bits wait in putbuf_ between calls.
    // With 5 waiting and l = 13, two bytes go out and the last 2 bits of c stay behind, moved to
    // the top by c << 11.
    void Putcode(int l, std::uint16_t c) {
        putbuf_ = static_cast<std::uint16_t>(putbuf_ | (c >> putlen_));
        if ((putlen_ += l) >= 8) {
            out_.push_back(static_cast<std::uint8_t>(putbuf_ >> 8));
            if ((putlen_ -= 8) >= 8) {
                out_.push_back(static_cast<std::uint8_t>(putbuf_));
                putlen_ -= 8;
                putbuf_ = static_cast<std::uint16_t>(c << (l - putlen_));
            } else {
                putbuf_ = static_cast<std::uint16_t>(putbuf_ << 8);
            }
        }
    }

    // The climb from leaf to root meets the code bits in reverse, so each one enters at the top
    // and pushes the earlier ones down. The tree is updated only after the code is out, as the
    // decoder can do it no sooner.
    void EncodeChar(unsigned c) {
        unsigned i = 0;
        int j = 0;
        int k = huff_.prnt[c + T];
        do {
            i >>= 1;
            if (k & 1) i += 0x8000;
            ++j;
        } while ((k = huff_.prnt[k]) != R);
        Putcode(j, static_cast<std::uint16_t>(i));
        huff_.Update(static_cast<int>(c));
    }

    // Only the upper six bits get a variable code; the lower six go out as they are. Position 200
    // is sent as the code of 3 followed by 8.
    void EncodePosition(unsigned c) {
        unsigned i = c >> 6;
        Putcode(p_len[i], static_cast<std::uint16_t>(unsigned(p_code[i]) << 8));
        Putcode(6, static_cast<std::uint16_t>((c & 0x3F) << 10));
    }

    std::vector<std::uint8_t>& out_;
    THuffman huff_;
    std::uint8_t text_[N + F - 1] = {};
    int lson_[N + 1] = {}, rson_[N + 257] = {}, dad_[N + 1] = {};
    int matchPosition_ = 0, matchLength_ = 0;
    std::uint16_t putbuf_ = 0;
    int putlen_ = 0;
};

class TLzhDecoder {
  public:
    TLzhDecoder(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    TUnpackResult Decode(std::size_t textSize) {
        TUnpackResult r;
        r.Bytes.reserve(std::min<std::size_t>(textSize, 16u << 20));
        std::uint8_t text[N];
        std::memset(text, ' ', N - F);
        int rp = N - F;
        while (r.Bytes.size() < textSize) {
            int c = DecodeChar();
            if (Overrun()) return r;
            if (c < 256) {
                r.Bytes.push_back(static_cast<std::uint8_t>(c));
                text[rp++] = static_cast<std::uint8_t>(c);
                rp &= N - 1;
            } else {
                int pos = DecodePosition();
                if (Overrun()) return r;
                int i = (rp - pos - 1) & (N - 1);
                // Reverses the length symbol: 256 gives 3.
                int j = c - 255 + THRESHOLD;
                // A match may reach past the announced length, so the copy stops there. Each byte
                // enters the window at once, so overlapping matches read bytes they have just
                // produced.
                for (int k = 0; k < j && r.Bytes.size() < textSize; ++k) {
                    std::uint8_t b = text[(i + k) & (N - 1)];
                    r.Bytes.push_back(b);
                    text[rp++] = b;
                    rp &= N - 1;
                }
            }
        }
        r.Complete = true;
        return r;
    }

  private:
    // True once a code took bits beyond the end of the input: it came from a cut body.
    bool Overrun() const { return consumed_ > size_ * 8; }
    // Keeps at least 9 bits ready, enough for GetByte. Past the end it supplies zeros, while
    // consumed_ counts the bits really taken so that Overrun can tell.
    void Fill() {
        while (getlen_ <= 8) {
            unsigned b = 0;
            if (pos_ < size_) b = data_[pos_];
            ++pos_;
            getbuf_ = static_cast<std::uint16_t>(getbuf_ | (b << (8 - getlen_)));
            getlen_ += 8;
        }
    }
    int GetBit() {
        Fill();
        unsigned i = getbuf_;
        getbuf_ = static_cast<std::uint16_t>(getbuf_ << 1);
        --getlen_;
        ++consumed_;
        return static_cast<int>((i >> 15) & 1);
    }
    int GetByte() {
        Fill();
        unsigned i = getbuf_;
        getbuf_ = static_cast<std::uint16_t>(getbuf_ << 8);
        getlen_ -= 8;
        consumed_ += 8;
        return static_cast<int>((i >> 8) & 0xFF);
    }
    int DecodeChar() {
        int c = huff_.son[R];
        while (c < T) {
            c += GetBit();
            c = huff_.son[c];
        }
        c -= T;
        huff_.Update(c);
        return c;
    }
    int DecodePosition() {
        unsigned i = static_cast<unsigned>(GetByte());
        unsigned c = unsigned(PosTables().code[i]) << 6;
        // The byte read holds the code of len bits and the first 8 - len of the six lower bits, so
        // len - 2 are still to come: after a 3-bit code one more bit.
        int j = PosTables().len[i] - 2;
        while (j--) i = (i << 1) + static_cast<unsigned>(GetBit());
        return static_cast<int>(c | (i & 0x3F));
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
    std::size_t consumed_ = 0;
    std::uint16_t getbuf_ = 0;
    int getlen_ = 0;
    THuffman huff_;
};

}  // namespace

std::vector<std::uint8_t> LzhPack(const std::vector<std::uint8_t>& Input) {
    std::vector<std::uint8_t> out;
    // The coder holds tens of kilobytes of tables, which are placed on the heap instead of the
    // stack.
    auto coder = std::make_unique<TLzhEncoder>(out);
    coder->Encode(Input);
    return out;
}

TUnpackResult LzhUnpack(const std::uint8_t* Data, std::size_t Size, std::size_t UnpackedSize) {
    auto decoder = std::make_unique<TLzhDecoder>(Data, Size);
    return decoder->Decode(UnpackedSize);
}

// ============================ container framing =============================================

namespace {

const char* const kPackFailure = "Beim Entschlüsseln bzw. Entpacken des Streams ist ein Fehler aufgetreten.";

// Reads in the byte order of the machine from any offset. A buffer that is too short reads as 0,
// so callers to whom 0 is a valid value must check the size themselves.
std::int32_t Int32At(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (b.size() < at + 4) return 0;
    std::int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

bool IsPackerId(std::int32_t v) {
    return v == kPackerIdLzrw1Kh || v == kPackerIdLzh;
}

// Recognises a readable stream by the list magic after one leading byte, or by a packer id at the
// very start.
bool LooksUnciphered(const std::vector<std::uint8_t>& b) {
    return Int32At(b, 1) == kUniListMagic || IsPackerId(Int32At(b, 0));
}

}  // namespace

// A password is refused before the stream is touched. Without UsePacker the bytes stay as they are
// and only the position is reset.
void PackAndEncryptStream(TByteStream& Stream, bool UsePacker, const std::string& Passwort) {
    if (!Passwort.empty())
        throw EUniListWriteError(std::string(kPackFailure) + "\r\n" +
                                 "Das Verschlüsseln von Listen wird nicht unterstützt.");
    if (UsePacker) {
        const std::vector<std::uint8_t>& in = Stream.Bytes();
        if (in.size() > static_cast<std::size_t>(kMaxUnpackedSize))
            throw EUniListWriteError(std::string(kPackFailure) + "\r\n" +
                                     "Der Stream ist zu groß zum Packen.");
        std::int32_t id = kPackerIdLzrw1Kh;
        std::vector<std::uint8_t> body;
        const int mode = UniListSettings().PackMode;
        // Mode 0 takes LZH and mode 2 tries both and keeps the smaller, LZRW1/KH on a tie; other
        // values give LZRW1/KH.
        if (mode == 0) {
            id = kPackerIdLzh;
            body = LzhPack(in);
        } else {
            body = Lzrw1KhPack(in);
            if (mode == 2) {
                std::vector<std::uint8_t> lzh = LzhPack(in);
                if (lzh.size() < body.size()) {
                    id = kPackerIdLzh;
                    body = std::move(lzh);
                }
            }
        }
        TByteStream packed;
        packed.Reserve(body.size() + 8);
        packed.WriteI32(id);
        packed.WriteI32(static_cast<std::int32_t>(in.size()));
        packed.WriteBytes(body.data(), body.size());
        // in refers to the bytes of Stream itself, so they may be replaced only now that body and
        // length have been taken from them.
        Stream.Assign(std::move(packed.Bytes()));
    }
    Stream.SetPosition(0);
}

void DecryptAndUnpackStream(TByteStream& Stream, const std::string& Passwort) {
    if (!Passwort.empty()) {
        // Decodes a copy, so a password that does not fit leaves Stream unchanged when the
        // exception is thrown.
        TByteStream trial(Stream.Bytes());
        LegacyPasswordDecode(trial, Passwort);
        if (!LooksUnciphered(trial.Bytes()))
            throw EUniListReadError(std::string(kPackFailure) + "\r\n" +
                                    "Mit Blowfish verschlüsselte Listen können nicht gelesen werden.");
        Stream.Assign(std::move(trial.Bytes()));
    }
    const std::vector<std::uint8_t>& b = Stream.Bytes();
    const std::int32_t id = Int32At(b, 0);
    if (IsPackerId(id)) {
        const std::int32_t length = Int32At(b, 4);
        // The size test is needed besides the length test: with 6 bytes Int32At would give length
        // 0, which would pass as an empty list.
        if (b.size() < 8 || length < 0 || length > kMaxUnpackedSize)
            throw EUniListReadError(std::string(kPackFailure) + "\r\n" +
                                    "Die angegebene Länge der entpackten Daten ist ungültig.");
        const auto n = static_cast<std::size_t>(length);
        TUnpackResult r = id == kPackerIdLzh ? LzhUnpack(b.data() + 8, b.size() - 8, n)
                                             : Lzrw1KhUnpack(b.data() + 8, b.size() - 8, n);
        // A short or damaged body keeps what could be unpacked; the container checks report it.
        Stream.Assign(std::move(r.Bytes));
    }
    Stream.SetPosition(0);
}

// XORs each byte with the low byte of a UTF-16 unit of the password, in place. The key is walked
// back and forth without repeating its ends: three characters are used in the order 0, 1, 2, 1, 0,
// 1. An empty password or stream changes nothing.
void LegacyPasswordDecode(TByteStream& Stream, const std::string& Passwort) {
    std::u16string key = Utf8ToUtf16(Passwort);
    if (key.empty() || Stream.Size() == 0) return;
    // The walk needs two different ends to turn at; with a single character j would run past the
    // key.
    if (key.size() == 1) key += u'#';  // fixed filler of one-character passwords
    const std::size_t n = key.size();
    std::size_t j = 0;
    int dir = 1;
    for (auto& byte : Stream.Bytes()) {
        byte = static_cast<std::uint8_t>(byte ^ (key[j] & 0xFF));
        j = static_cast<std::size_t>(static_cast<long>(j) + dir);
        if (j == n - 1) dir = -1;
        if (j == 0) dir = 1;
    }
    Stream.SetPosition(0);
}

}  // namespace pzw
