#include "cad/dwg_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

#include "cad/cad_exchange.h"
#include "cad/dwg_r2007.h"

namespace pzw {

namespace {

// ---- the DXF records the drawing is made from ----

struct TGroup {
    int Code = 0;
    std::string Value;
};

// One record of the DXF text: its type (group 0) and the groups after it.
struct TRecord {
    std::string Type;
    std::vector<TGroup> Groups;

    const TGroup* Find(int aCode, std::size_t aFrom = 0) const {
        for (std::size_t i = aFrom; i < Groups.size(); ++i)
            if (Groups[i].Code == aCode) return &Groups[i];
        return nullptr;
    }
    std::string Str(int aCode, const std::string& aDefault = {}) const {
        const TGroup* g = Find(aCode);
        return g ? g->Value : aDefault;
    }
    double Real(int aCode, double aDefault = 0) const {
        const TGroup* g = Find(aCode);
        return g ? ToReal(g->Value) : aDefault;
    }
    long long Int(int aCode, long long aDefault = 0) const {
        const TGroup* g = Find(aCode);
        return g ? ToInt(g->Value) : aDefault;
    }
    TCadPoint Point(int aCode, const TCadPoint& aDefault = {0, 0, 0}) const {
        if (!Find(aCode)) return aDefault;
        return {Real(aCode), Real(aCode + 10), Real(aCode + 20)};
    }
    unsigned Handle(int aCode) const {
        const TGroup* g = Find(aCode);
        return g ? ToHandle(g->Value) : 0;
    }

    static double ToReal(const std::string& s) {
        double v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        if (r.ec != std::errc())
            throw TCadExchangeError("the drawing holds a number that cannot be read: " + s);
        return v;
    }
    static long long ToInt(const std::string& s) {
        long long v = 0;
        const char* b = s.data();
        while (b != s.data() + s.size() && *b == ' ') ++b;
        const auto r = std::from_chars(b, s.data() + s.size(), v);
        if (r.ec != std::errc())
            throw TCadExchangeError("the drawing holds a number that cannot be read: " + s);
        return v;
    }
    static unsigned ToHandle(const std::string& s) {
        unsigned v = 0;
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v, 16);
        if (r.ec != std::errc())
            throw TCadExchangeError("the drawing holds a handle that cannot be read: " + s);
        return v;
    }
};

struct TSection {
    std::string Name;
    std::vector<TRecord> Records;
};

std::vector<TSection> ReadDxf(const std::string& aText) {
    std::vector<TGroup> groups;
    std::size_t pos = 0;
    auto line = [&]() {
        const std::size_t end = aText.find('\n', pos);
        if (end == std::string::npos)
            throw TCadExchangeError("the drawing text ends in the middle of a group");
        std::string s = aText.substr(pos, end - pos);
        pos = end + 1;
        return s;
    };
    while (pos < aText.size()) {
        TGroup g;
        g.Code = static_cast<int>(TRecord::ToInt(line()));
        g.Value = line();
        groups.push_back(std::move(g));
    }
    std::vector<TSection> sections;
    TRecord* current = nullptr;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const TGroup& g = groups[i];
        if (g.Code == 0 && g.Value == "SECTION") {
            sections.emplace_back();
            sections.back().Name = i + 1 < groups.size() ? groups[i + 1].Value : "";
            ++i;
            current = nullptr;
            continue;
        }
        if (g.Code == 0 && (g.Value == "ENDSEC" || g.Value == "EOF")) {
            current = nullptr;
            continue;
        }
        if (sections.empty()) throw TCadExchangeError("the drawing text has groups outside a section");
        if (g.Code == 0) {
            sections.back().Records.emplace_back();
            current = &sections.back().Records.back();
            current->Type = g.Value;
            continue;
        }
        if (!current) {
            // The header section has no records of its own: its variables become one record.
            sections.back().Records.emplace_back();
            current = &sections.back().Records.back();
            current->Type = "HEADER";
        }
        current->Groups.push_back(g);
    }
    return sections;
}

// ---- bit stream ----

class TBits {
  public:
    void B(bool v) {
        if (FBit == 0) FBytes.push_back(0);
        if (v) FBytes.back() = static_cast<std::uint8_t>(FBytes.back() | (0x80 >> FBit));
        FBit = (FBit + 1) & 7;
    }
    void Bits(unsigned v, int n) {
        for (int i = n - 1; i >= 0; --i) B((v >> i) & 1);
    }
    void BB(unsigned v) { Bits(v, 2); }
    void RC(unsigned v) { Bits(v & 0xFF, 8); }
    void RS(unsigned v) {
        RC(v & 0xFF);
        RC((v >> 8) & 0xFF);
    }
    void RL(std::uint32_t v) {
        RS(v & 0xFFFF);
        RS(v >> 16);
    }
    void RD(double v) {
        if (!std::isfinite(v)) throw TCadExchangeError("a value to be written is not a finite number");
        std::uint64_t u;
        std::memcpy(&u, &v, 8);
        for (int i = 0; i < 8; ++i) RC(static_cast<unsigned>((u >> (8 * i)) & 0xFF));
    }
    void BS(int v) {
        const auto u = static_cast<std::uint16_t>(v);
        if (u == 0) {
            BB(2);
        } else if (u == 256) {
            BB(3);
        } else if (u < 256) {
            BB(1);
            RC(u);
        } else {
            BB(0);
            RS(u);
        }
    }
    void BL(std::uint32_t v) {
        if (v == 0) {
            BB(2);
        } else if (v < 256) {
            BB(1);
            RC(v);
        } else {
            BB(0);
            RL(v);
        }
    }
    void BD(double v) {
        if (!std::isfinite(v)) throw TCadExchangeError("a value to be written is not a finite number");
        if (v == 1.0) {
            BB(1);
        } else if (v == 0.0 && !std::signbit(v)) {
            BB(2);
        } else {
            BB(0);
            RD(v);
        }
    }
    // A double given in full (the default is not used).
    void DD(double v) {
        BB(3);
        RD(v);
    }
    void RD2(const TCadPoint& p) {
        RD(p[0]);
        RD(p[1]);
    }
    void BD2(const TCadPoint& p) {
        BD(p[0]);
        BD(p[1]);
    }
    void BD3(const TCadPoint& p) {
        BD(p[0]);
        BD(p[1]);
        BD(p[2]);
    }
    // Thickness: one bit for 0.
    void BT(double v) {
        if (v == 0.0 && !std::signbit(v)) {
            B(true);
        } else {
            B(false);
            BD(v);
        }
    }
    // Extrusion: one bit for (0, 0, 1).
    void BE(const TCadPoint& n) {
        if (n[0] == 0 && n[1] == 0 && n[2] == 1) {
            B(true);
        } else {
            B(false);
            BD3(n);
        }
    }
    // A handle reference: code, byte count, the value's bytes from the highest. With a stream
    // of handles of its own (the header variables of the 2007 format and later), it goes there.
    void H(unsigned aCode, unsigned aValue) {
        if (FHandles) {
            FHandles->H(aCode, aValue);
            return;
        }
        HandleHere(aCode, aValue);
    }
    void HandleHere(unsigned aCode, unsigned aValue) {
        int n = 0;
        for (unsigned v = aValue; v != 0; v >>= 8) ++n;
        Bits(aCode & 0xF, 4);
        Bits(static_cast<unsigned>(n), 4);
        for (int i = n - 1; i >= 0; --i) RC((aValue >> (8 * i)) & 0xFF);
    }
    // A text: in the drawing's code page, its length and bytes, no terminator; from the 2007
    // format on, in the text stream of the object as UTF-16 (see Unicode).
    void TV(const std::string& s) {
        if (FStrings) {
            FStrings->TU(s);
            return;
        }
        if (s.size() > 32767) throw TCadExchangeError("a text of the drawing is too long for the DWG format");
        BS(static_cast<int>(s.size()));
        for (char c : s) RC(static_cast<unsigned char>(c));
    }
    // A text as UTF-16: its length in code units, then the units, no terminator.
    void TU(const std::string& s) {
        const std::u16string units = Utf16(s);
        if (units.size() > 32767)
            throw TCadExchangeError("a text of the drawing is too long for the DWG format");
        BS(static_cast<int>(units.size()));
        for (char16_t u : units) RS(u);
    }
    // From the 2007 format on: the texts written with TV go into a stream of their own, which
    // Strings gives; aHandles: a stream for the handles written with H (HandleHere stays).
    void Unicode(TBits* aHandles = nullptr) {
        FStrings = std::make_unique<TBits>();
        FHandles = aHandles;
    }
    const TBits* Strings() const { return FStrings.get(); }
    // The text stream at the end of the data, its size in bits and the flag that it is there
    // (the reader finds them from the end of the data backwards).
    void CloseStrings(const TBits* aStrings) {
        if (!aStrings || aStrings->SizeInBits() == 0) {
            B(false);
            return;
        }
        Append(*aStrings);
        const std::size_t size = aStrings->SizeInBits();
        if (size >= (std::size_t{1} << 30))
            throw TCadExchangeError("an object of the drawing is too large for DWG");
        if (size < 0x8000) {
            RS(static_cast<unsigned>(size));
        } else {
            RS(static_cast<unsigned>(size >> 15));
            RS(static_cast<unsigned>((size & 0x7FFF) | 0x8000));
        }
        B(true);
    }
    // An object type of the 2010 format and later: two bits choose a byte, a byte above 0x1F0
    // or a short.
    void OT(int aType) {
        if (aType >= 0 && aType < 256) {
            BB(0);
            RC(static_cast<unsigned>(aType));
        } else if (aType >= 0x1F0 && aType < 0x1F0 + 256) {
            BB(1);
            RC(static_cast<unsigned>(aType - 0x1F0));
        } else {
            BB(2);
            RS(static_cast<unsigned>(aType) & 0xFFFF);
        }
    }
    // A long long of bits: the count of its bytes in three bits, then the bytes.
    void BLL(std::uint64_t v) {
        int n = 0;
        for (std::uint64_t x = v; x != 0; x >>= 8) ++n;
        Bits(static_cast<unsigned>(n), 3);
        for (int i = 0; i < n; ++i) RC(static_cast<unsigned>((v >> (8 * i)) & 0xFF));
    }
    void Append(const TBits& o) {
        for (std::size_t i = 0; i < o.SizeInBits(); ++i) B((o.FBytes[i / 8] >> (7 - i % 8)) & 1);
    }
    std::size_t SizeInBits() const { return FBytes.size() * 8 - (FBit == 0 ? 0 : 8 - FBit); }
    const std::vector<std::uint8_t>& Bytes() const { return FBytes; }
    std::vector<std::uint8_t>& Bytes() { return FBytes; }

    // UTF-8 to UTF-16; a broken sequence becomes U+FFFD.
    static std::u16string Utf16(const std::string& s) {
        std::u16string out;
        out.reserve(s.size());
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            const int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
            char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
            bool ok = n != 0 && i + static_cast<std::size_t>(n) <= s.size();
            for (int k = 1; ok && k < n; ++k) {
                const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                ok = (b & 0xC0) == 0x80;
                cp = (cp << 6) | (b & 0x3F);
            }
            if (!ok || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
                out.push_back(u'\uFFFD');
                ++i;
                continue;
            }
            i += static_cast<std::size_t>(n);
            if (cp >= 0x10000) {
                cp -= 0x10000;
                out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
                out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
            } else {
                out.push_back(static_cast<char16_t>(cp));
            }
        }
        return out;
    }

  private:
    std::vector<std::uint8_t> FBytes;
    int FBit = 0;
    std::unique_ptr<TBits> FStrings;
    TBits* FHandles = nullptr;
};

const std::uint8_t kHeaderBegin[16] = {0xCF, 0x7B, 0x1F, 0x23, 0xFD, 0xDE, 0x38, 0xA9,
                                       0x5F, 0x7C, 0x68, 0xB8, 0x4E, 0x6D, 0x33, 0x5F};
const std::uint8_t kHeaderEnd[16] = {0x30, 0x84, 0xE0, 0xDC, 0x02, 0x21, 0xC7, 0x56,
                                     0xA0, 0x83, 0x97, 0x47, 0xB1, 0x92, 0xCC, 0xA0};
const std::uint8_t kClassesBegin[16] = {0x8D, 0xA1, 0xC4, 0xB8, 0xC4, 0xA9, 0xF8, 0xC5,
                                        0xC0, 0xDC, 0xF4, 0x5F, 0xE7, 0xCF, 0xB6, 0x8A};
const std::uint8_t kClassesEnd[16] = {0x72, 0x5E, 0x3B, 0x47, 0x3B, 0x56, 0x07, 0x3A,
                                      0x3F, 0x23, 0x0B, 0xA0, 0x18, 0x30, 0x49, 0x75};
const std::uint8_t kFileHeaderEnd[16] = {0x95, 0xA0, 0x4E, 0x28, 0x99, 0x82, 0x1A, 0xE5,
                                         0x5E, 0x41, 0xE0, 0x5F, 0x9D, 0x3A, 0x4D, 0x00};

void PutRS(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutRL(std::vector<std::uint8_t>& out, std::uint32_t v) {
    PutRS(out, v & 0xFFFF);
    PutRS(out, v >> 16);
}
void PutModularChar(std::vector<std::uint8_t>& out, long long v) {
    const bool negative = v < 0;
    unsigned long long u = static_cast<unsigned long long>(negative ? -v : v);
    for (;;) {
        // The last byte keeps 6 bits of value and the sign bit.
        if (u < 0x40) {
            out.push_back(static_cast<std::uint8_t>(u | (negative ? 0x40 : 0)));
            return;
        }
        out.push_back(static_cast<std::uint8_t>((u & 0x7F) | 0x80));
        u >>= 7;
    }
}
void PutModularUnsigned(std::vector<std::uint8_t>& out, unsigned long long u) {
    for (;;) {
        if (u < 0x80) {
            out.push_back(static_cast<std::uint8_t>(u));
            return;
        }
        out.push_back(static_cast<std::uint8_t>((u & 0x7F) | 0x80));
        u >>= 7;
    }
}

// ---- drawing model ----

// Fixed object types of the 2000 format.
enum : int {
    otText = 1,
    otAttrib = 2,
    otAttdef = 3,
    otBlock = 4,
    otEndblk = 5,
    otSeqend = 6,
    otInsert = 7,
    otMInsert = 8,
    otArc = 17,
    otCircle = 18,
    otLine = 19,
    otDimLinear = 21,
    otDimAligned = 22,
    otDimAngular2Line = 24,
    otPoint = 27,
    otSolid = 31,
    otEllipse = 35,
    otDictionary = 42,
    otMText = 44,
    otLeader = 45,
    otBlockControl = 48,
    otBlockHeader = 49,
    otLayerControl = 50,
    otLayer = 51,
    otStyleControl = 52,
    otStyle = 53,
    otLtypeControl = 56,
    otLtype = 57,
    otViewControl = 60,
    otUcsControl = 62,
    otVportControl = 64,
    otVport = 65,
    otAppidControl = 66,
    otAppid = 67,
    otDimstyleControl = 68,
    otDimstyle = 69,
    otVxControl = 70,
    otLWPolyline = 77,
    otHatch = 78,
    otLayout = 500,  // the first class of the classes section
};

// Handle reference codes.
enum : unsigned { hcSoftOwner = 2, hcHardOwner = 3, hcSoftPointer = 4, hcHardPointer = 5 };

int LineweightIndex(long long aDxfWeight) {
    static const int kWeights[] = {0,  5,  9,  13, 15, 18,  20,  25,  30,  35,  40,  50,
                                   53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    if (aDxfWeight == -1) return 29;
    if (aDxfWeight == -2) return 30;
    if (aDxfWeight == -3) return 31;
    for (int i = 0; i < 24; ++i)
        if (kWeights[i] == aDxfWeight) return i;
    return 31;
}

double Radians(double aDegrees) {
    return aDegrees * std::numbers::pi / 180;
}

bool SameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        return up(x) == up(y);
    });
}

struct TObject {
    unsigned Handle = 0;
    std::vector<std::uint8_t> Bytes;  // size, data, check sum
};

class TDwgBuilder {
  public:
    // aYear: 2000, 2004, 2007, 2010 or 2013. From 2004 on objects have no links to their
    // neighbours, an owner lists what it owns and colours have true-colour fields; from 2007 on
    // objects keep their texts as UTF-16 in a stream of their own; from 2010 on they give the
    // size of their handles before their type and code the type in two bits.
    TDwgBuilder(std::vector<TSection> aSections, int aYear)
        : FSections(std::move(aSections)),
          FYear(aYear),
          FLater(aYear >= 2004),
          FR2007(aYear >= 2007),
          FR2010(aYear >= 2010),
          FR2013(aYear >= 2013) {
        for (const TSection& s : FSections) {
            if (s.Name == "HEADER" && !s.Records.empty()) FHeader = &s.Records.front();
            if (s.Name == "TABLES") FTables = &s.Records;
            if (s.Name == "BLOCKS") FBlocks = &s.Records;
            if (s.Name == "ENTITIES") FEntities = &s.Records;
            if (s.Name == "OBJECTS") FObjects = &s.Records;
        }
        if (!FHeader || !FTables || !FBlocks || !FEntities || !FObjects)
            throw TCadExchangeError("the drawing lacks one of its sections");
        FNextHandle = FHeader->Handle(5);
        if (FNextHandle == 0) throw TCadExchangeError("the drawing has no handle seed");
    }

    // The objects, then the file in the 2000 format or the pages of the 2004 format.
    std::vector<std::uint8_t> Build();
    std::vector<std::uint8_t> BuildPaged();
    // The auxiliary header section of the paged formats.
    std::vector<std::uint8_t> AuxHeader() const;
    // The number of the format (25 for 2004, 29 for 2010, 31 for 2013) and its maintenance
    // release: above 3 from 2010 on, which puts a high size word into the header and classes.
    unsigned FileFormatCode() const {
        return FYear >= 2013 ? 31 : FYear >= 2010 ? 29 : FYear >= 2007 ? 27 : 25;
    }
    unsigned MaintenanceRelease() const { return FR2010 ? 6 : 0; }

  private:
    unsigned NewHandle() { return FNextHandle++; }
    // The data stream of an object: from the 2007 format on, with its own stream of texts.
    TBits Data() const {
        TBits d;
        if (FR2007) d.Unicode();
        return d;
    }
    const TRecord& HeaderVariable(const std::string& aName) const;
    std::optional<TRecord> Variable(const std::string& aName) const;
    double VarReal(const char* aName, double aDefault) const {
        const auto v = Variable(aName);
        return v && !v->Groups.empty() ? TRecord::ToReal(v->Groups.front().Value) : aDefault;
    }
    int VarInt(const char* aName, int aDefault) const {
        const auto v = Variable(aName);
        return v && !v->Groups.empty() ? static_cast<int>(TRecord::ToInt(v->Groups.front().Value)) : aDefault;
    }
    TCadPoint VarPoint(const char* aName, const TCadPoint& aDefault) const {
        const auto v = Variable(aName);
        return v ? v->Point(10, aDefault) : aDefault;
    }

    void CollectTables();
    unsigned LayerHandle(const std::string& aName) const;
    unsigned StyleHandle(const std::string& aName) const;
    unsigned LtypeHandle(const std::string& aName) const;
    unsigned BlockRecordHandle(const std::string& aName) const;

    // The object from its data and handle streams: type, size in bits, handle, no extended data.
    // aExtended: the record whose extended data (groups 1001 and after) goes with the object.
    void Finish(unsigned aHandle, int aType, const TBits& aData, const TBits& aHandles,
                const TRecord* aExtended = nullptr);
    // The same from the 2010 format on: type in two bits, handle, extended data, the data with
    // its text stream; the size in bits of the handles stands before the type.
    void FinishUnicode(unsigned aHandle, int aType, const TBits& aData, const TBits& aHandles,
                       const TRecord* aExtended);
    void AddObject(unsigned aHandle, const std::vector<std::uint8_t>& aHead,
                   const std::vector<std::uint8_t>& aBody);
    void WriteExtendedData(TBits& aOut, const TRecord& r) const;
    unsigned AppidHandle(const std::string& aName) const;
    // Data and handles of a non-graphical object up to its own fields.
    // aReactors: the objects told of its changes (none but for a layout).
    void ObjectStart(TBits& d, TBits& h, unsigned aOwner, const std::vector<unsigned>& aReactors = {}) const {
        d.BL(static_cast<std::uint32_t>(aReactors.size()));
        if (FLater) d.B(true);   // no extension dictionary
        if (FR2013) d.B(false);  // no binary data of its own
        h.H(hcSoftPointer, aOwner);
        for (unsigned r : aReactors) h.H(hcSoftPointer, r);
        if (!FLater) h.H(hcHardOwner, 0);  // no extension dictionary
    }
    // A colour of a table entry or a header variable: the index, then (2004 and later) the
    // colour word (its high byte the method: 0xC0 by layer, 0xC1 by block, 0xC3 by index with
    // the index in the low byte) and no names.
    void Color(TBits& d, int aIndex) const {
        d.BS(aIndex);
        if (!FLater) return;
        const auto index = static_cast<std::uint32_t>(std::abs(aIndex));
        d.BL(index == 256 ? 0xC0000000u : index == 0 ? 0xC1000000u : 0xC3000000u | (index & 0xFF));
        d.RC(0);
    }
    void TableEntryStart(TBits& d, TBits& h, unsigned aOwner, const std::string& aName) {
        ObjectStart(d, h, aOwner);
        d.TV(aName);
        if (FR2007) {
            d.BS(0);  // not from an external reference
        } else {
            d.B(false);  // not referenced by an external reference
            d.BS(0);
            d.B(false);
        }
        h.H(hcHardPointer, 0);  // no external reference block
    }
    // The common data of an entity. aOwner is 0 for the model space.
    void EntityStart(TBits& d, TBits& h, const TRecord& r, unsigned aOwner, unsigned aPrev, unsigned aNext,
                     bool aPaper = false) const;

    void WriteHeader(TBits& d) const;
    void WriteDimensionValues(TBits& d, const TRecord* aStyle) const;
    unsigned DimstyleHandle() const;
    unsigned DimstyleHandleOf(const std::string& aName) const;
    void WriteTables();
    void WriteBlocks();
    void WriteDictionaries();
    // The layouts (model and paper space with their plot settings), which the layout dictionary
    // lists and the block records of the two spaces point to.
    void WriteLayouts();
    // Writes the entities of a block (records from aFirst to aLast) with their links.
    // aTop gets the handles of the entities the block owns itself (not the attributes).
    void WriteEntityList(const std::vector<const TRecord*>& aEntities, unsigned aOwner, bool aModel,
                         std::vector<unsigned>& aTop);
    void WriteEntity(const TRecord& r, unsigned aOwner, bool aModel, unsigned aPrev, unsigned aNext,
                     const std::vector<const TRecord*>& aAttributes, unsigned aSeqend);
    void WriteText(const TRecord& r, TBits& d) const;

    std::vector<TSection> FSections;
    int FYear = 2000;
    bool FLater = false, FR2007 = false, FR2010 = false, FR2013 = false;
    const TRecord* FHeader = nullptr;
    const std::vector<TRecord>* FTables = nullptr;
    const std::vector<TRecord>* FBlocks = nullptr;
    const std::vector<TRecord>* FEntities = nullptr;
    const std::vector<TRecord>* FObjects = nullptr;
    unsigned FNextHandle = 0;

    struct TTable {
        unsigned Handle = 0;
        std::vector<const TRecord*> Entries;
    };
    std::map<std::string, TTable> FTableOf;
    unsigned FVxControl = 0;
    unsigned FModelRecord = 0, FPaperRecord = 0;
    unsigned FByLayer = 0, FByBlock = 0, FContinuous = 0;
    unsigned FRootDictionary = 0, FGroupDictionary = 0, FLayoutDictionary = 0, FMlineDictionary = 0;
    unsigned FLayouts = 0;  // the layouts written
    std::vector<TObject> FOut;
    std::vector<std::uint8_t> FHeaderSection, FClassesSection;
};

std::optional<TRecord> TDwgBuilder::Variable(const std::string& aName) const {
    // The groups after "9 $NAME" up to the next variable.
    const std::string key = "$" + aName;
    const auto& g = FHeader->Groups;
    for (std::size_t i = 0; i < g.size(); ++i) {
        if (g[i].Code != 9 || g[i].Value != key) continue;
        TRecord r;
        for (std::size_t k = i + 1; k < g.size() && g[k].Code != 9; ++k) r.Groups.push_back(g[k]);
        return r;
    }
    return std::nullopt;
}

void TDwgBuilder::CollectTables() {
    std::string current;
    for (const TRecord& r : *FTables) {
        if (r.Type == "TABLE") {
            current = r.Str(2);
            FTableOf[current].Handle = r.Handle(5);
            continue;
        }
        if (r.Type == "ENDTAB") continue;
        FTableOf[current].Entries.push_back(&r);
    }
    // Every table the objects refer to; a drawing without one of them cannot be written.
    for (const char* table :
         {"APPID", "BLOCK_RECORD", "DIMSTYLE", "LAYER", "LTYPE", "STYLE", "UCS", "VIEW", "VPORT"})
        if (!FTableOf.contains(table))
            throw TCadExchangeError(std::string("the drawing lacks its table ") + table);
    for (const TRecord* r : FTableOf["BLOCK_RECORD"].Entries) {
        if (SameText(r->Str(2), "*Model_Space")) FModelRecord = r->Handle(5);
        if (SameText(r->Str(2), "*Paper_Space")) FPaperRecord = r->Handle(5);
    }
    for (const TRecord* r : FTableOf["LTYPE"].Entries) {
        if (SameText(r->Str(2), "ByLayer")) FByLayer = r->Handle(5);
        if (SameText(r->Str(2), "ByBlock")) FByBlock = r->Handle(5);
        if (SameText(r->Str(2), "Continuous")) FContinuous = r->Handle(5);
    }
    if (!FModelRecord || !FPaperRecord || !FByLayer || !FByBlock || !FContinuous)
        throw TCadExchangeError("the drawing lacks a standard table entry");
    for (const TRecord& r : *FObjects) {
        if (r.Type != "DICTIONARY") continue;
        if (!FRootDictionary) {
            FRootDictionary = r.Handle(5);
            for (std::size_t i = 0; i < r.Groups.size(); ++i)
                if (r.Groups[i].Code == 3 && i + 1 < r.Groups.size()) {
                    const unsigned h = TRecord::ToHandle(r.Groups[i + 1].Value);
                    if (r.Groups[i].Value == "ACAD_GROUP") FGroupDictionary = h;
                    if (r.Groups[i].Value == "ACAD_LAYOUT") FLayoutDictionary = h;
                }
        }
    }
    if (!FLater) FVxControl = NewHandle();
    FMlineDictionary = NewHandle();
}

unsigned TDwgBuilder::LayerHandle(const std::string& aName) const {
    for (const TRecord* r : FTableOf.at("LAYER").Entries)
        if (SameText(r->Str(2), aName)) return r->Handle(5);
    throw TCadExchangeError("the layer " + aName + " does not exist");
}

unsigned TDwgBuilder::StyleHandle(const std::string& aName) const {
    for (const TRecord* r : FTableOf.at("STYLE").Entries)
        if (SameText(r->Str(2), aName)) return r->Handle(5);
    return FTableOf.at("STYLE").Entries.empty() ? 0 : FTableOf.at("STYLE").Entries.front()->Handle(5);
}

unsigned TDwgBuilder::LtypeHandle(const std::string& aName) const {
    for (const TRecord* r : FTableOf.at("LTYPE").Entries)
        if (SameText(r->Str(2), aName)) return r->Handle(5);
    return FByLayer;
}

unsigned TDwgBuilder::BlockRecordHandle(const std::string& aName) const {
    for (const TRecord* r : FTableOf.at("BLOCK_RECORD").Entries)
        if (SameText(r->Str(2), aName)) return r->Handle(5);
    throw TCadExchangeError("the block " + aName + " does not exist");
}

unsigned TDwgBuilder::AppidHandle(const std::string& aName) const {
    for (const TRecord* r : FTableOf.at("APPID").Entries)
        if (SameText(r->Str(2), aName)) return r->Handle(5);
    throw TCadExchangeError("the application " + aName + " of extended data is not registered");
}

void TDwgBuilder::WriteExtendedData(TBits& aOut, const TRecord& r) const {
    // Per application: the size of its items, its handle, then the items, each a code byte
    // (the group code less 1000) and its value.
    std::size_t i = 0;
    while (i < r.Groups.size() && r.Groups[i].Code != 1001) ++i;
    while (i < r.Groups.size()) {
        const unsigned app = AppidHandle(r.Groups[i].Value);
        std::vector<std::uint8_t> items;
        for (++i; i < r.Groups.size() && r.Groups[i].Code != 1001; ++i) {
            const TGroup& g = r.Groups[i];
            if (g.Code < 1000) throw TCadExchangeError("extended data of the drawing is out of order");
            items.push_back(static_cast<std::uint8_t>(g.Code - 1000));
            if (g.Code == 1000 && FR2007) {
                // From the 2007 format on: the count of UTF-16 units, then the units.
                const std::u16string units = TBits::Utf16(g.Value);
                if (units.size() > 255) throw TCadExchangeError("an extended text is too long for DWG");
                PutRS(items, static_cast<unsigned>(units.size()));
                for (char16_t u : units) PutRS(items, u);
            } else if (g.Code == 1000) {
                if (g.Value.size() > 255) throw TCadExchangeError("an extended text is too long for DWG");
                items.push_back(static_cast<std::uint8_t>(g.Value.size()));
                PutRS(items, 30);  // code page ANSI_1252
                items.insert(items.end(), g.Value.begin(), g.Value.end());
            } else if (g.Code == 1002) {
                items.push_back(g.Value == "}" ? 1 : 0);
            } else if (g.Code == 1070) {
                PutRS(items, static_cast<unsigned>(TRecord::ToInt(g.Value)) & 0xFFFF);
            } else if (g.Code == 1071) {
                PutRL(items, static_cast<std::uint32_t>(TRecord::ToInt(g.Value)));
            } else if (g.Code == 1040 || g.Code == 1041 || g.Code == 1042) {
                TBits real;
                real.RD(TRecord::ToReal(g.Value));
                items.insert(items.end(), real.Bytes().begin(), real.Bytes().end());
            } else {
                throw TCadExchangeError("extended data of group " + std::to_string(g.Code) +
                                        " cannot be written as DWG");
            }
        }
        aOut.BS(static_cast<int>(items.size()));
        aOut.H(hcHardPointer, app);
        for (std::uint8_t b : items) aOut.RC(b);
    }
}

void TDwgBuilder::Finish(unsigned aHandle, int aType, const TBits& aData, const TBits& aHandles,
                         const TRecord* aExtended) {
    if (FR2010) {
        FinishUnicode(aHandle, aType, aData, aHandles, aExtended);
        return;
    }
    // Type, size in bits up to the handles (patched below), handle, end of extended data.
    TBits head;
    head.BS(aType);
    const std::size_t sizeAt = head.SizeInBits();
    head.RL(0);
    head.H(0, aHandle);
    if (aExtended) WriteExtendedData(head, *aExtended);
    head.BS(0);
    head.Append(aData);
    if (FR2007) head.CloseStrings(aData.Strings());  // the 2007 format: texts at the end of the data
    const auto dataBits = static_cast<std::uint32_t>(head.SizeInBits());
    head.Append(aHandles);
    // The size in bits goes where its placeholder is.
    TBits patched;
    {
        const std::vector<std::uint8_t>& bytes = head.Bytes();
        const std::size_t total = head.SizeInBits();
        for (std::size_t i = 0; i < total; ++i) {
            if (i == sizeAt) {
                patched.RL(dataBits);
                i += 31;
                continue;
            }
            patched.B((bytes[i / 8] >> (7 - i % 8)) & 1);
        }
    }
    AddObject(aHandle, {}, patched.Bytes());
}

void TDwgBuilder::FinishUnicode(unsigned aHandle, int aType, const TBits& aData, const TBits& aHandles,
                                const TRecord* aExtended) {
    TBits body;
    body.OT(aType);
    body.HandleHere(0, aHandle);
    if (aExtended) WriteExtendedData(body, *aExtended);
    body.BS(0);
    body.Append(aData);
    body.CloseStrings(aData.Strings());
    const std::size_t dataBits = body.SizeInBits();
    body.Append(aHandles);
    std::vector<std::uint8_t> head;
    PutModularUnsigned(head, body.Bytes().size() * 8 - dataBits);
    AddObject(aHandle, head, body.Bytes());
}

// The object: its size in bytes (a modular short), aHead, aBody, check sum over all of them.
void TDwgBuilder::AddObject(unsigned aHandle, const std::vector<std::uint8_t>& aHead,
                            const std::vector<std::uint8_t>& aBody) {
    TObject o;
    o.Handle = aHandle;
    const std::size_t size = aBody.size();
    if (size > 0x3FFFFFFF) throw TCadExchangeError("an object of the drawing is too large for DWG");
    if (size > 0x7FFF) {
        PutRS(o.Bytes, static_cast<unsigned>((size & 0x7FFF) | 0x8000));
        PutRS(o.Bytes, static_cast<unsigned>(size >> 15));
    } else {
        PutRS(o.Bytes, static_cast<unsigned>(size));
    }
    o.Bytes.insert(o.Bytes.end(), aHead.begin(), aHead.end());
    o.Bytes.insert(o.Bytes.end(), aBody.begin(), aBody.end());
    PutRS(o.Bytes, DwgCrc16(o.Bytes.data(), o.Bytes.size(), 0xC0C1));
    FOut.push_back(std::move(o));
}

void TDwgBuilder::EntityStart(TBits& d, TBits& h, const TRecord& r, unsigned aOwner, unsigned aPrev,
                              unsigned aNext, bool aPaper) const {
    d.B(false);  // no preview picture
    d.BB(aOwner == 0 ? (aPaper ? 1 : 2) : 0);
    d.BL(0);  // no reactors
    if (FLater)
        d.B(true);  // no extension dictionary
    else
        d.B(false);          // links written
    if (FR2013) d.B(false);  // no binary data of its own
    d.BS(static_cast<int>(r.Int(62, 256)));
    d.BD(r.Real(48, 1));
    const std::string lt = r.Str(6, "ByLayer");
    const unsigned ltFlags = SameText(lt, "ByLayer") ? 0 : SameText(lt, "ByBlock") ? 1 : 3;
    d.BB(ltFlags);
    d.BB(0);  // plot style by layer
    if (FR2007) {
        d.BB(0);  // material by layer
        d.RC(0);  // casts and receives shadows
    }
    if (FR2010) {
        d.B(false);  // no visual styles of its own
        d.B(false);
        d.B(false);
    }
    d.BS(static_cast<int>(r.Int(60, 0)));
    d.RC(static_cast<unsigned>(LineweightIndex(r.Int(370, -1))));
    if (aOwner != 0) h.H(hcSoftPointer, aOwner);
    if (!FLater) {
        h.H(hcHardOwner, 0);
        h.H(hcSoftPointer, aPrev);
        h.H(hcSoftPointer, aNext);
    }
    h.H(hcHardPointer, LayerHandle(r.Str(8, "0")));
    if (ltFlags == 3) h.H(hcHardPointer, LtypeHandle(lt));
}

void TDwgBuilder::WriteHeader(TBits& d) const {
    // From the 2007 format on the texts of the header go into its text stream (written apart,
    // see Build) and its handles, but for the handle seed, into its handle stream.
    if (FR2013) d.BLL(0);  // no versions required
    d.BD(412148564080.0);
    d.BD(1);
    d.BD(1);
    d.BD(1);
    d.TV("m");
    d.TV("");
    d.TV("");
    d.TV("");
    d.BL(24);
    d.BL(0);
    if (!FLater) d.H(hcHardPointer, 0);  // current viewport entity header
    d.B(true);                           // DIMASO
    d.B(true);                           // DIMSHO
    d.B(false);                          // PLINEGEN
    d.B(false);                          // ORTHOMODE
    d.B(true);                           // REGENMODE
    d.B(true);                           // FILLMODE
    d.B(false);                          // QTEXTMODE
    d.B(true);                           // PSLTSCALE
    d.B(false);                          // LIMCHECK
    if (FLater) d.B(false);
    d.B(true);   // USRTIMER
    d.B(false);  // SKPOLY
    d.B(false);  // ANGDIR
    d.B(false);  // SPLFRAME
    d.B(false);  // MIRRTEXT
    d.B(true);   // WORLDVIEW
    d.B(true);   // TILEMODE
    d.B(false);  // PLIMCHECK
    d.B(true);   // VISRETAIN
    d.B(false);  // DISPSILH
    d.B(false);  // PELLIPSE
    d.BS(1);     // PROXYGRAPHICS
    d.BS(3020);  // TREEDEPTH
    d.BS(VarInt("LUNITS", 2));
    d.BS(VarInt("LUPREC", 4));
    d.BS(VarInt("AUNITS", 0));
    d.BS(VarInt("AUPREC", 0));
    d.BS(1);  // ATTMODE
    d.BS(VarInt("PDMODE", 0));
    if (FLater)
        for (int i = 0; i < 3; ++i) d.BL(0);
    for (int i = 0; i < 5; ++i) d.BS(0);  // USERI1-5
    d.BS(8);                              // SPLINESEGS
    d.BS(6);                              // SURFU
    d.BS(6);                              // SURFV
    d.BS(6);                              // SURFTYPE
    d.BS(6);                              // SURFTAB1
    d.BS(6);                              // SURFTAB2
    d.BS(6);                              // SPLINETYPE
    d.BS(3);                              // SHADEDGE
    d.BS(70);                             // SHADEDIF
    d.BS(0);                              // UNITMODE
    d.BS(64);                             // MAXACTVP
    d.BS(4);                              // ISOLINES
    d.BS(0);                              // CMLJUST
    d.BS(50);                             // TEXTQLTY
    d.BD(VarReal("LTSCALE", 1));
    d.BD(VarReal("TEXTSIZE", 2.5));
    d.BD(1);  // TRACEWID
    d.BD(1);  // SKETCHINC
    d.BD(0);  // FILLETRAD
    d.BD(0);  // THICKNESS
    d.BD(0);  // ANGBASE
    d.BD(VarReal("PDSIZE", 0));
    d.BD(0);                              // PLINEWID
    for (int i = 0; i < 5; ++i) d.BD(0);  // USERR1-5
    for (int i = 0; i < 4; ++i) d.BD(0);  // CHAMFERA-D
    d.BD(0.5);                            // FACETRES
    d.BD(1);                              // CMLSCALE
    d.BD(VarReal("CELTSCALE", 1));
    d.TV("acad");  // MENU
    // Creation, update, editing time and user timer: a fixed day, so that equal drawings give
    // equal files.
    for (int i = 0; i < 4; ++i) {
        if (i == 2 && FLater)
            for (int k = 0; k < 3; ++k) d.BL(0);
        d.BL(i < 2 ? 2451545 : 0);
        d.BL(0);
    }
    Color(d, 256);  // CECOLOR by layer
    d.HandleHere(0, FNextHandle);
    d.H(hcHardPointer, LayerHandle("0"));
    d.H(hcHardPointer, StyleHandle("Standard"));
    d.H(hcHardPointer, FByLayer);
    if (FR2007) d.H(hcHardPointer, 0);  // CMATERIAL by layer
    d.H(hcHardPointer, DimstyleHandle());
    d.H(hcHardPointer, 0);  // CMLSTYLE
    d.BD(0);                // PSVPSCALE
    const TCadPoint zero{0, 0, 0};
    // Paper space, then model space: insertion base, extents, limits, elevation, user
    // coordinate system with its name, orthographic reference and origins.
    auto space = [&](const TCadPoint& aBase, const TCadPoint& aMin, const TCadPoint& aMax) {
        d.BD3(aBase);
        d.BD3(aMin);
        d.BD3(aMax);
        d.RD2(zero);
        d.RD2({420, 297, 0});
        d.BD(0);
        d.BD3(zero);
        d.BD3({1, 0, 0});
        d.BD3({0, 1, 0});
        d.H(hcHardPointer, 0);
        d.H(hcHardPointer, 0);
        d.BS(0);
        d.H(hcHardPointer, 0);
        for (int i = 0; i < 6; ++i) d.BD3(zero);
    };
    space(zero, {1e20, 1e20, 1e20}, {-1e20, -1e20, -1e20});
    space(VarPoint("INSBASE", zero), VarPoint("EXTMIN", zero), VarPoint("EXTMAX", zero));
    WriteDimensionValues(d, nullptr);
    d.H(hcHardPointer, StyleHandle("Standard"));
    for (int i = 0; i < 4; ++i) d.H(hcHardPointer, 0);  // arrow blocks
    if (FR2007)
        for (int i = 0; i < 3; ++i) d.H(hcHardPointer, 0);  // line types of dimensions: by block
    d.BS(-2);                                               // DIMLWD by block
    d.BS(-2);                                               // DIMLWE
    d.H(hcHardOwner, FTableOf.at("BLOCK_RECORD").Handle);
    d.H(hcHardOwner, FTableOf.at("LAYER").Handle);
    d.H(hcHardOwner, FTableOf.at("STYLE").Handle);
    d.H(hcHardOwner, FTableOf.at("LTYPE").Handle);
    d.H(hcHardOwner, FTableOf.at("VIEW").Handle);
    d.H(hcHardOwner, FTableOf.at("UCS").Handle);
    d.H(hcHardOwner, FTableOf.at("VPORT").Handle);
    d.H(hcHardOwner, FTableOf.at("APPID").Handle);
    d.H(hcHardOwner, FTableOf.at("DIMSTYLE").Handle);
    if (!FLater) d.H(hcHardOwner, FVxControl);  // the viewport entity headers: 2000 only
    d.H(hcHardPointer, FGroupDictionary);
    d.H(hcHardPointer, FMlineDictionary);
    d.H(hcHardPointer, FRootDictionary);
    d.BS(1);   // TSTACKALIGN
    d.BS(70);  // TSTACKSIZE
    d.TV("");  // HYPERLINKBASE
    d.TV("");  // STYLESHEET
    d.H(hcHardPointer, FLayoutDictionary);
    d.H(hcHardPointer, 0);  // plot settings
    d.H(hcHardPointer, 0);  // plot style names
    if (FLater) {
        d.H(hcHardPointer, 0);  // materials
        d.H(hcHardPointer, 0);  // colours
    }
    if (FR2007) d.H(hcHardPointer, 0);  // visual styles
    if (FR2013) d.H(hcHardPointer, 0);
    d.BL(29 | 0x200 | 0x800);  // line weight by layer, not displayed; extended names
    d.BS(VarInt("INSUNITS", 0));
    d.BS(0);  // plot style by layer
    d.TV("");
    d.TV("");
    if (FLater) {
        d.RC(0);    // SORTENTS
        d.RC(0);    // INDEXCTL
        d.RC(1);    // HIDETEXT
        d.RC(0);    // XCLIPFRAME
        d.RC(2);    // DIMASSOC
        d.RC(0);    // HALOGAP
        d.BS(257);  // OBSCUREDCOLOR
        d.BS(257);  // INTERSECTIONCOLOR
        d.RC(0);    // OBSCUREDLTYPE
        d.RC(0);    // INTERSECTIONDISPLAY
        d.TV("");   // PROJECTNAME
    }
    d.H(hcHardPointer, FPaperRecord);
    d.H(hcHardPointer, FModelRecord);
    d.H(hcHardPointer, FByLayer);
    d.H(hcHardPointer, FByBlock);
    d.H(hcHardPointer, FContinuous);
    if (FR2007) {
        // Camera, solid history, loft, geographic and light settings: the defaults.
        d.B(false);  // CAMERADISPLAY
        d.BL(0);
        d.BL(0);
        d.BD(0);
        d.BD(2);                                  // STEPSPERSEC
        d.BD(6);                                  // STEPSIZE
        d.BD(2);                                  // 3DDWFPREC
        d.BD(50);                                 // LENSLENGTH
        d.BD(0);                                  // CAMERAHEIGHT
        d.RC(1);                                  // SOLIDHIST
        d.RC(1);                                  // SHOWHIST
        d.BD(0.25);                               // PSOLWIDTH
        d.BD(4);                                  // PSOLHEIGHT
        d.BD(std::numbers::pi / 2);               // LOFTANG1
        d.BD(std::numbers::pi / 2);               // LOFTANG2
        d.BD(0);                                  // LOFTMAG1
        d.BD(0);                                  // LOFTMAG2
        d.BS(7);                                  // LOFTPARAM
        d.RC(1);                                  // LOFTNORMALS
        d.BD(37.795);                             // LATITUDE
        d.BD(-122.394);                           // LONGITUDE
        d.BD(0);                                  // NORTHDIRECTION
        d.BL(static_cast<std::uint32_t>(-8000));  // TIMEZONE
        d.RC(1);                                  // LIGHTGLYPHDISPLAY
        d.RC(1);                                  // TILEMODELIGHTSYNCH
        d.RC(2);                                  // DWFFRAME
        d.RC(0);                                  // DGNFRAME
        d.B(true);                                // REALWORLDSCALE
        Color(d, 1);                              // INTERFERECOLOR
        d.H(hcHardPointer, 0);                    // visual styles of interference and dragging
        d.H(hcHardPointer, 0);
        d.H(hcHardPointer, 0);
        d.RC(0);  // CSHADOW
        d.BD(0);  // shadow plane
    }
    d.BS(4);
    d.BS(1);
    d.BS(0);
    d.BS(0);
}

// The dimension values of a dimension style record (aStyle) or, without one, of the header: a
// value the record leaves out is the header's, else the format's default.
void TDwgBuilder::WriteDimensionValues(TBits& d, const TRecord* aStyle) const {
    struct TValues {
        const TDwgBuilder& Builder;
        const TRecord* Style;
        std::string Str(int aCode, const std::string& aDefault) const {
            return Style && Style->Find(aCode) ? Style->Str(aCode) : aDefault;
        }
        double Real(int aCode, const char* aName, double aDefault) const {
            return Style && Style->Find(aCode) ? Style->Real(aCode) : Builder.VarReal(aName, aDefault);
        }
        int Int(int aCode, const char* aName, int aDefault) const {
            return Style && Style->Find(aCode) ? static_cast<int>(Style->Int(aCode))
                                               : Builder.VarInt(aName, aDefault);
        }
    } v{*this, aStyle};
    d.TV(v.Str(3, ""));  // DIMPOST
    d.TV(v.Str(4, ""));  // DIMAPOST
    d.BD(v.Real(40, "DIMSCALE", 1));
    d.BD(v.Real(41, "DIMASZ", 2.5));
    d.BD(v.Real(42, "DIMEXO", 0.625));
    d.BD(v.Real(43, "DIMDLI", 3.75));
    d.BD(v.Real(44, "DIMEXE", 1.25));
    d.BD(0);  // DIMRND
    d.BD(0);  // DIMDLE
    d.BD(0);  // DIMTP
    d.BD(0);  // DIMTM
    if (FR2007) {
        d.BD(1);                     // DIMFXL
        d.BD(std::numbers::pi / 4);  // DIMJOGANG
        d.BS(0);                     // DIMTFILL
        Color(d, 0);                 // DIMTFILLCLR
    }
    d.B(false);
    d.B(false);
    d.B(false);
    d.B(false);
    d.B(false);
    d.B(false);
    d.BS(v.Int(77, "DIMTAD", 1));
    d.BS(8);              // DIMZIN
    d.BS(0);              // DIMAZIN
    if (FR2007) d.BS(0);  // DIMARCSYM
    d.BD(v.Real(140, "DIMTXT", 2.5));
    d.BD(2.5);   // DIMCEN
    d.BD(0);     // DIMTSZ
    d.BD(25.4);  // DIMALTF
    d.BD(1);     // DIMLFAC
    d.BD(0);     // DIMTVP
    d.BD(1);     // DIMTFAC
    d.BD(v.Real(147, "DIMGAP", 0.625));
    d.BD(0);     // DIMALTRND
    d.B(false);  // DIMALT
    d.BS(3);     // DIMALTD
    d.B(true);   // DIMTOFL
    d.B(false);  // DIMSAH
    d.B(v.Int(174, "DIMTIX", 0) != 0);
    d.B(false);   // DIMSOXD
    Color(d, 0);  // DIMCLRD
    Color(d, 0);  // DIMCLRE
    Color(d, 0);  // DIMCLRT
    d.BS(0);      // DIMADEC
    d.BS(v.Int(271, "DIMDEC", 2));
    d.BS(2);    // DIMTDEC
    d.BS(2);    // DIMALTU
    d.BS(2);    // DIMALTTD
    d.BS(0);    // DIMAUNIT
    d.BS(0);    // DIMFRAC
    d.BS(2);    // DIMLUNIT
    d.BS(',');  // DIMDSEP
    d.BS(0);    // DIMTMOVE
    d.BS(0);    // DIMJUST
    d.B(false);
    d.B(false);
    d.BS(0);
    d.BS(0);
    d.BS(0);
    d.BS(0);
    d.B(false);
    d.BS(3);                 // DIMATFIT
    if (FR2007) d.B(false);  // DIMFXLON
    if (FR2010) {
        d.B(false);  // DIMTXTDIRECTION
        d.BD(100);   // DIMALTMZF
        d.TV("");    // DIMALTMZS
        d.BD(100);   // DIMMZF
        d.TV("");    // DIMMZS
    }
}

void TDwgBuilder::WriteTables() {
    auto control = [&](const char* aTable, int aType, const std::vector<unsigned>& aEntries,
                       const std::vector<std::pair<unsigned, unsigned>>& aExtra = {}) {
        TBits d = Data(), h;
        ObjectStart(d, h, 0);
        d.BS(static_cast<int>(aEntries.size()));
        if (aType == otDimstyleControl) d.RC(0);  // no further handles
        for (unsigned e : aEntries) h.H(hcSoftOwner, e);
        for (const auto& [code, handle] : aExtra) h.H(code, handle);
        Finish(aTable ? FTableOf.at(aTable).Handle : FVxControl, aType, d, h);
    };
    auto handles = [&](const char* aTable, auto aKeep) {
        std::vector<unsigned> list;
        for (const TRecord* r : FTableOf.at(aTable).Entries)
            if (aKeep(*r)) list.push_back(r->Handle(5));
        return list;
    };
    auto all = [](const TRecord&) { return true; };

    // Line types: ByLayer and ByBlock stand apart from the list.
    control("LTYPE", otLtypeControl,
            handles("LTYPE",
                    [&](const TRecord& r) { return r.Handle(5) != FByLayer && r.Handle(5) != FByBlock; }),
            {{hcHardOwner, FByBlock}, {hcHardOwner, FByLayer}});
    const unsigned ltypeControl = FTableOf.at("LTYPE").Handle;
    for (const TRecord* r : FTableOf.at("LTYPE").Entries) {
        TBits d = Data(), h;
        TableEntryStart(d, h, ltypeControl, r->Str(2));
        d.TV(r->Str(3));
        d.BD(r->Real(40));
        d.RC(static_cast<unsigned>(r->Int(72, 65)));
        const long long count = r->Int(73, 0);
        if (count < 0 || count > 255) throw TCadExchangeError("a line type has too many dashes for DWG");
        d.RC(static_cast<unsigned>(count));
        std::string strings;
        std::size_t at = 0;
        for (long long k = 0; k < count; ++k) {
            const TGroup* dash = r->Find(49, at);
            if (!dash) throw TCadExchangeError("a line type lacks a dash");
            at = static_cast<std::size_t>(dash - r->Groups.data()) + 1;
            // The groups of this dash up to the next one.
            TRecord piece;
            for (std::size_t i = at; i < r->Groups.size() && r->Groups[i].Code != 49; ++i)
                piece.Groups.push_back(r->Groups[i]);
            const int shape = static_cast<int>(piece.Int(74, 0));
            d.BD(TRecord::ToReal(dash->Value));
            d.BS(static_cast<int>(piece.Int(75, 0)));
            d.RD(piece.Real(44));
            d.RD(piece.Real(45));
            d.BD(piece.Real(46, 1));
            d.BD(piece.Real(50));
            d.BS(shape);
            h.H(hcHardPointer, shape != 0 ? piece.Handle(340) : 0);
            if (shape & 2) {
                // The text's place in the strings area goes into the shape number.
                strings += piece.Str(9);
                strings.push_back('\0');
            }
        }
        if (FR2007) {
            // The texts as UTF-16 in 512 bytes, there only when a dash has one.
            if (!strings.empty()) {
                const std::u16string units = TBits::Utf16(strings);
                if (units.size() > 256)
                    throw TCadExchangeError("the texts of a line type are too long for DWG");
                for (std::size_t k = 0; k < 256; ++k) d.RS(k < units.size() ? units[k] : 0);
            }
        } else {
            if (strings.size() > 256)
                throw TCadExchangeError("the texts of a line type are too long for DWG");
            strings.resize(256, '\0');
            for (char c : strings) d.RC(static_cast<unsigned char>(c));
        }
        Finish(r->Handle(5), otLtype, d, h);
    }

    control("LAYER", otLayerControl, handles("LAYER", all));
    for (const TRecord* r : FTableOf.at("LAYER").Entries) {
        TBits d = Data(), h;
        TableEntryStart(d, h, FTableOf.at("LAYER").Handle, r->Str(2));
        const long long color = r->Int(62, 7);
        const unsigned flags =
            (color < 0 ? 2u : 0u) | 16u | (static_cast<unsigned>(LineweightIndex(r->Int(370, -3))) << 5);
        d.BS(static_cast<int>(flags));
        Color(d, static_cast<int>(color));
        h.H(hcHardPointer, 0);              // plot style
        if (FR2007) h.H(hcHardPointer, 0);  // material
        h.H(hcHardPointer, LtypeHandle(r->Str(6, "Continuous")));
        if (FR2013) h.H(hcHardPointer, 0);  // visual style
        Finish(r->Handle(5), otLayer, d, h);
    }

    control("STYLE", otStyleControl, handles("STYLE", all));
    for (const TRecord* r : FTableOf.at("STYLE").Entries) {
        TBits d = Data(), h;
        TableEntryStart(d, h, FTableOf.at("STYLE").Handle, r->Str(2));
        d.B(false);  // not a shape file
        d.B(false);  // not vertical
        d.BD(r->Real(40));
        d.BD(r->Real(41, 1));
        d.BD(r->Real(50));
        d.RC(static_cast<unsigned>(r->Int(71, 0)));
        d.BD(r->Real(42, 2.5));
        d.TV(r->Str(3));
        d.TV(r->Str(4));
        Finish(r->Handle(5), otStyle, d, h);
    }

    control("VIEW", otViewControl, {});
    control("UCS", otUcsControl, {});
    control("VPORT", otVportControl, handles("VPORT", all));
    for (const TRecord* r : FTableOf.at("VPORT").Entries) {
        TBits d = Data(), h;
        TableEntryStart(d, h, FTableOf.at("VPORT").Handle, r->Str(2));
        const double height = r->Real(40, 100), aspect = r->Real(41, 1);
        d.BD(height);
        d.BD(height * aspect);  // the view's width: its aspect ratio times its height
        d.RD2(r->Point(12));
        d.BD3(r->Point(17));
        d.BD3(r->Point(16, {0, 0, 1}));
        d.BD(Radians(r->Real(51)));
        d.BD(r->Real(42, 50));
        d.BD(r->Real(43));
        d.BD(r->Real(44));
        d.Bits(static_cast<unsigned>(r->Int(71, 0)) & 0xF, 4);
        d.RC(0);  // render mode
        if (FR2007) {
            d.B(true);      // default lights
            d.RC(1);        // one distant light
            d.BD(0);        // brightness
            d.BD(0);        // contrast
            Color(d, 250);  // ambient colour
        }
        d.RD2(r->Point(10));
        d.RD2(r->Point(11, {1, 1, 0}));
        d.B(false);  // the coordinate system does not follow the view
        d.BS(static_cast<int>(r->Int(72, 100)));
        d.B(r->Int(73, 1) != 0);
        d.BB(static_cast<unsigned>(r->Int(74, 3)) & 3);
        d.B(r->Int(76, 0) != 0);
        d.RD2(r->Point(15));
        d.B(r->Int(75, 0) != 0);
        d.B(r->Int(77, 0) != 0);
        d.BS(static_cast<int>(r->Int(78, 0)));
        d.BD(Radians(r->Real(50)));
        d.RD2(r->Point(13));
        d.RD2(r->Point(14, {1, 1, 0}));
        d.B(false);
        d.B(false);  // no coordinate system of its own
        d.BD3({0, 0, 0});
        d.BD3({1, 0, 0});
        d.BD3({0, 1, 0});
        d.BD(0);
        d.BS(0);
        if (FR2007) {
            d.BS(static_cast<int>(r->Int(60, 7)));  // grid display
            d.BS(static_cast<int>(r->Int(61, 5)));  // major grid lines
            h.H(hcSoftPointer, 0);                  // background
            h.H(hcHardPointer, 0);                  // visual style
            h.H(hcHardOwner, 0);                    // sun
        }
        h.H(hcHardPointer, 0);  // named coordinate system
        h.H(hcHardPointer, 0);  // base coordinate system
        Finish(r->Handle(5), otVport, d, h);
    }
    if (!FLater) control(nullptr, otVxControl, {});
    control("APPID", otAppidControl, handles("APPID", all));
    for (const TRecord* r : FTableOf.at("APPID").Entries) {
        TBits d = Data(), h;
        TableEntryStart(d, h, FTableOf.at("APPID").Handle, r->Str(2));
        d.RC(0);
        Finish(r->Handle(5), otAppid, d, h);
    }
    // Dimension styles keep their handle in group 105.
    std::vector<unsigned> dimstyles;
    for (const TRecord* r : FTableOf.at("DIMSTYLE").Entries) dimstyles.push_back(r->Handle(105));
    control("DIMSTYLE", otDimstyleControl, dimstyles);
    for (const TRecord* r : FTableOf.at("DIMSTYLE").Entries) {
        TBits d = Data(), h;
        TableEntryStart(d, h, FTableOf.at("DIMSTYLE").Handle, r->Str(2));
        WriteDimensionValues(d, r);
        d.BS(-2);    // DIMLWD by block
        d.BS(-2);    // DIMLWE
        d.B(false);  // not the flag of a referenced style
        h.H(hcHardPointer, r->Find(340) ? r->Handle(340) : StyleHandle("Standard"));
        for (int i = 0; i < 4; ++i) h.H(hcHardPointer, 0);  // arrow blocks: the closed filled arrow
        if (FR2007)
            for (int i = 0; i < 3; ++i) h.H(hcHardPointer, 0);  // line types: by block
        Finish(r->Handle(105), otDimstyle, d, h);
    }
}

unsigned TDwgBuilder::DimstyleHandle() const {
    for (const TRecord* r : FTableOf.at("DIMSTYLE").Entries)
        if (SameText(r->Str(2), "Standard")) return r->Handle(105);
    return 0;
}

unsigned TDwgBuilder::DimstyleHandleOf(const std::string& aName) const {
    for (const TRecord* r : FTableOf.at("DIMSTYLE").Entries)
        if (SameText(r->Str(2), aName)) return r->Handle(105);
    throw TCadExchangeError("the dimension style " + aName + " does not exist");
}

void TDwgBuilder::WriteText(const TRecord& r, TBits& d) const {
    const TCadPoint p = r.Point(10);
    const bool aligned = r.Find(11) != nullptr;
    const TCadPoint a = aligned ? r.Point(11) : p;
    d.RC(0);  // every value follows
    d.RD(p[2]);
    d.RD(p[0]);
    d.RD(p[1]);
    d.DD(a[0]);
    d.DD(a[1]);
    d.BE(r.Point(210, {0, 0, 1}));
    d.BT(r.Real(39));
    d.RD(Radians(r.Real(51)));
    d.RD(Radians(r.Real(50)));
    d.RD(r.Real(40));
    d.RD(r.Real(41, 1));
    d.TV(r.Str(1));
    d.BS(static_cast<int>(r.Int(71, 0)));
    d.BS(static_cast<int>(r.Int(72, 0)));
    d.BS(static_cast<int>(r.Type == "TEXT" ? r.Int(73, 0) : r.Int(74, 0)));
}

void TDwgBuilder::WriteEntity(const TRecord& r, unsigned aOwner, bool aModel, unsigned aPrev, unsigned aNext,
                              const std::vector<const TRecord*>& aAttributes, unsigned aSeqend) {
    TBits d = Data(), h;
    const unsigned handle = r.Handle(5);
    EntityStart(d, h, r, aModel ? 0 : aOwner, aPrev, aNext);
    const TCadPoint normal = r.Point(210, {0, 0, 1});
    int type = 0;
    if (r.Type == "LINE") {
        type = otLine;
        const TCadPoint a = r.Point(10), b = r.Point(11);
        const bool flat = a[2] == 0 && b[2] == 0;
        d.B(flat);
        d.RD(a[0]);
        d.DD(b[0]);
        d.RD(a[1]);
        d.DD(b[1]);
        if (!flat) {
            d.RD(a[2]);
            d.DD(b[2]);
        }
        d.BT(r.Real(39));
        d.BE(normal);
    } else if (r.Type == "POINT") {
        type = otPoint;
        d.BD3(r.Point(10));
        d.BT(r.Real(39));
        d.BE(normal);
        d.BD(0);
    } else if (r.Type == "CIRCLE" || r.Type == "ARC") {
        type = r.Type == "ARC" ? otArc : otCircle;
        d.BD3(r.Point(10));
        d.BD(r.Real(40));
        d.BT(r.Real(39));
        d.BE(normal);
        if (type == otArc) {
            d.BD(Radians(r.Real(50)));
            d.BD(Radians(r.Real(51)));
        }
    } else if (r.Type == "ELLIPSE") {
        type = otEllipse;
        d.BD3(r.Point(10));
        d.BD3(r.Point(11));
        d.BD3(normal);
        d.BD(r.Real(40));
        d.BD(r.Real(41));
        d.BD(r.Real(42));
    } else if (r.Type == "SOLID") {
        type = otSolid;
        d.BT(r.Real(39));
        d.BD(r.Point(10)[2]);
        for (int k = 0; k < 4; ++k) d.RD2(r.Point(10 + k));
        d.BE(normal);
    } else if (r.Type == "LWPOLYLINE") {
        type = otLWPolyline;
        std::vector<TCadPoint> points;
        std::vector<double> bulges;
        for (std::size_t i = 0; i < r.Groups.size(); ++i) {
            const TGroup& g = r.Groups[i];
            if (g.Code == 10) {
                points.push_back({TRecord::ToReal(g.Value), 0, 0});
                bulges.push_back(0);
            } else if (g.Code == 20 && !points.empty()) {
                points.back()[1] = TRecord::ToReal(g.Value);
            } else if (g.Code == 42 && !bulges.empty()) {
                bulges.back() = TRecord::ToReal(g.Value);
            }
        }
        const bool hasBulges = std::any_of(bulges.begin(), bulges.end(), [](double b) { return b != 0; });
        const double width = r.Real(43), elevation = r.Real(38), thickness = r.Real(39);
        const bool extruded = !(normal[0] == 0 && normal[1] == 0 && normal[2] == 1);
        const unsigned flags = (r.Int(70) & 1 ? 512u : 0u) | (width != 0 ? 4u : 0u) |
                               (elevation != 0 ? 8u : 0u) | (thickness != 0 ? 2u : 0u) |
                               (extruded ? 1u : 0u) | (hasBulges ? 16u : 0u);
        d.BS(static_cast<int>(flags));
        if (flags & 4) d.BD(width);
        if (flags & 8) d.BD(elevation);
        if (flags & 2) d.BD(thickness);
        if (flags & 1) d.BD3(normal);
        d.BL(static_cast<std::uint32_t>(points.size()));
        if (flags & 16) d.BL(static_cast<std::uint32_t>(bulges.size()));
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (i == 0) {
                d.RD2(points[i]);
            } else {
                d.DD(points[i][0]);
                d.DD(points[i][1]);
            }
        }
        if (flags & 16)
            for (double b : bulges) d.BD(b);
    } else if (r.Type == "TEXT") {
        type = otText;
        WriteText(r, d);
        h.H(hcHardPointer, StyleHandle(r.Str(7, "Standard")));
    } else if (r.Type == "ATTRIB" || r.Type == "ATTDEF") {
        type = r.Type == "ATTRIB" ? otAttrib : otAttdef;
        WriteText(r, d);
        if (FR2010) d.RC(0);  // version of the attribute
        d.TV(r.Str(2));
        d.BS(0);  // field length
        d.RC(static_cast<unsigned>(r.Int(70, 0)));
        if (FR2007) d.B(false);  // position not locked
        if (type == otAttdef) d.TV(r.Str(3));
        h.H(hcHardPointer, StyleHandle(r.Str(7, "Standard")));
    } else if (r.Type == "MTEXT") {
        type = otMText;
        std::string text;
        for (const TGroup& g : r.Groups)
            if (g.Code == 3) text += g.Value;
        text += r.Str(1);
        d.BD3(r.Point(10));
        d.BD3(normal);
        d.BD3(r.Point(11, {1, 0, 0}));
        d.BD(r.Real(41));
        if (FR2007) d.BD(r.Real(46));  // height of the frame
        d.BD(r.Real(40));
        d.BS(static_cast<int>(r.Int(71, 1)));
        d.BS(static_cast<int>(r.Int(72, 1)));
        d.BD(0);  // extents
        d.BD(0);
        d.TV(text);
        d.BS(static_cast<int>(r.Int(73, 1)));
        d.BD(r.Real(44, 1));
        d.B(false);
        if (FLater) d.BL(0);  // no background
        h.H(hcHardPointer, StyleHandle(r.Str(7, "Standard")));
    } else if (r.Type == "INSERT") {
        const bool grid = r.Int(70, 1) != 1 || r.Int(71, 1) != 1;
        type = grid ? otMInsert : otInsert;
        d.BD3(r.Point(10));
        const double sx = r.Real(41, 1), sy = r.Real(42, 1), sz = r.Real(43, 1);
        if (sx == 1 && sy == 1 && sz == 1) {
            d.BB(3);
        } else if (sx == sy && sx == sz) {
            d.BB(2);
            d.RD(sx);
        } else {
            d.BB(0);
            d.RD(sx);
            d.DD(sy);
            d.DD(sz);
        }
        d.BD(Radians(r.Real(50)));
        d.BD3(normal);
        d.B(!aAttributes.empty());
        if (FLater && !aAttributes.empty()) d.BL(static_cast<std::uint32_t>(aAttributes.size()));
        if (grid) {
            d.BS(static_cast<int>(r.Int(70, 1)));
            d.BS(static_cast<int>(r.Int(71, 1)));
            d.BD(r.Real(44));
            d.BD(r.Real(45));
        }
        h.H(hcHardPointer, BlockRecordHandle(r.Str(2)));
        if (!aAttributes.empty()) {
            if (FLater) {
                for (const TRecord* a : aAttributes) h.H(hcHardOwner, a->Handle(5));
            } else {
                h.H(hcSoftPointer, aAttributes.front()->Handle(5));
                h.H(hcSoftPointer, aAttributes.back()->Handle(5));
            }
            h.H(hcHardOwner, aSeqend);
        }
    } else if (r.Type == "SEQEND") {
        type = otSeqend;
    } else if (r.Type == "HATCH") {
        type = otHatch;
        if (FLater) {
            // No gradient.
            d.BL(0);
            d.BL(0);
            d.BD(0);
            d.BD(0);
            d.BL(0);
            d.BD(0);
            d.BL(0);
            d.TV("");
        }
        d.BD(r.Point(10)[2]);
        d.BD3(normal);
        d.TV(r.Str(2));
        d.B(r.Int(70) != 0);
        d.B(r.Int(71) != 0);
        const long long loops = r.Int(91, 0);
        d.BL(static_cast<std::uint32_t>(loops));
        std::size_t i = static_cast<std::size_t>(r.Find(91) - r.Groups.data()) + 1;
        auto next = [&](int aCode) -> const std::string& {
            while (i < r.Groups.size() && r.Groups[i].Code != aCode) ++i;
            if (i >= r.Groups.size()) throw TCadExchangeError("a hatch loop is incomplete");
            return r.Groups[i++].Value;
        };
        for (long long l = 0; l < loops; ++l) {
            const long long flag = TRecord::ToInt(next(92));
            d.BL(static_cast<std::uint32_t>(flag));
            if (flag & 2) {
                const bool bulges = TRecord::ToInt(next(72)) != 0;
                const bool closed = TRecord::ToInt(next(73)) != 0;
                const long long n = TRecord::ToInt(next(93));
                d.B(bulges);
                d.B(closed);
                d.BL(static_cast<std::uint32_t>(n));
                for (long long k = 0; k < n; ++k) {
                    const double x = TRecord::ToReal(next(10)), y = TRecord::ToReal(next(20));
                    d.RD2({x, y, 0});
                    if (bulges) d.BD(TRecord::ToReal(next(42)));
                }
            } else {
                const long long n = TRecord::ToInt(next(93));
                d.BL(static_cast<std::uint32_t>(n));
                for (long long k = 0; k < n; ++k) {
                    const long long kind = TRecord::ToInt(next(72));
                    d.RC(static_cast<unsigned>(kind));
                    if (kind == 1) {
                        const double x1 = TRecord::ToReal(next(10)), y1 = TRecord::ToReal(next(20));
                        const double x2 = TRecord::ToReal(next(11)), y2 = TRecord::ToReal(next(21));
                        d.RD2({x1, y1, 0});
                        d.RD2({x2, y2, 0});
                    } else if (kind == 2 || kind == 3) {
                        const double x = TRecord::ToReal(next(10)), y = TRecord::ToReal(next(20));
                        d.RD2({x, y, 0});
                        if (kind == 3) {
                            const double mx = TRecord::ToReal(next(11)), my = TRecord::ToReal(next(21));
                            d.RD2({mx, my, 0});
                        }
                        d.BD(TRecord::ToReal(next(40)));
                        d.BD(Radians(TRecord::ToReal(next(50))));
                        d.BD(Radians(TRecord::ToReal(next(51))));
                        d.B(TRecord::ToInt(next(73)) != 0);
                    } else {
                        throw TCadExchangeError("a hatch edge of this kind cannot be written as DWG");
                    }
                }
            }
            d.BL(static_cast<std::uint32_t>(TRecord::ToInt(next(97))));
        }
        d.BS(static_cast<int>(TRecord::ToInt(next(75))));
        d.BS(static_cast<int>(TRecord::ToInt(next(76))));
        if (r.Int(70) == 0) {
            d.BD(Radians(TRecord::ToReal(next(52))));
            d.BD(TRecord::ToReal(next(41)));
            d.B(TRecord::ToInt(next(77)) != 0);
            const long long lines = TRecord::ToInt(next(78));
            d.BS(static_cast<int>(lines));
            for (long long k = 0; k < lines; ++k) {
                d.BD(Radians(TRecord::ToReal(next(53))));
                const double bx = TRecord::ToReal(next(43)), by = TRecord::ToReal(next(44));
                const double ox = TRecord::ToReal(next(45)), oy = TRecord::ToReal(next(46));
                d.BD2({bx, by, 0});
                d.BD2({ox, oy, 0});
                const long long dashes = TRecord::ToInt(next(79));
                d.BS(static_cast<int>(dashes));
                for (long long m = 0; m < dashes; ++m) d.BD(TRecord::ToReal(next(49)));
            }
        }
        d.BL(0);  // no seed points
    } else if (r.Type == "DIMENSION") {
        const long long flags = r.Int(70, 0);
        const long long kind = flags & 15;
        if (kind != 0 && kind != 1 && kind != 2)
            throw TCadExchangeError("a dimension of kind " + std::to_string(kind) +
                                    " cannot be written as DWG");
        type = kind == 0 ? otDimLinear : kind == 1 ? otDimAligned : otDimAngular2Line;
        const TCadPoint middle = r.Point(11);
        if (FR2010) d.RC(0);  // version of the dimension
        d.BD3(normal);
        d.RD2(middle);
        d.BD(middle[2]);
        // Bit 0: the text stands where the dimension puts it; bit 1: the block is its own.
        d.RC(((flags & 128) ? 0u : 1u) | ((flags & 32) ? 2u : 0u));
        d.TV(r.Str(1));
        d.BD(Radians(r.Real(53)));
        d.BD(Radians(r.Real(51)));
        d.BD3({1, 1, 1});  // scale of the block
        d.BD(0);           // turn of the block
        d.BS(static_cast<int>(r.Int(71, 5)));
        d.BS(static_cast<int>(r.Int(72, 1)));
        d.BD(r.Real(41, 1));
        d.BD(r.Real(42));
        if (FR2007) {
            d.B(false);
            d.B(r.Int(74, 0) != 0);  // arrows flipped
            d.B(r.Int(75, 0) != 0);
        }
        d.RD2(r.Point(12));
        if (type == otDimAngular2Line) {
            d.RD2(r.Point(16));
            d.BD3(r.Point(13));
            d.BD3(r.Point(14));
            d.BD3(r.Point(15));
            d.BD3(r.Point(10));
        } else {
            d.BD3(r.Point(13));
            d.BD3(r.Point(14));
            d.BD3(r.Point(10));
            d.BD(Radians(r.Real(52)));
            if (type == otDimLinear) d.BD(Radians(r.Real(50)));
        }
        h.H(hcHardPointer, r.Find(3) ? DimstyleHandleOf(r.Str(3)) : DimstyleHandle());
        h.H(hcHardPointer, BlockRecordHandle(r.Str(2)));
    } else if (r.Type == "LEADER") {
        type = otLeader;
        std::vector<TCadPoint> points;
        for (std::size_t i = 0; i < r.Groups.size(); ++i) {
            const TGroup& g = r.Groups[i];
            if (g.Code == 10) points.push_back({TRecord::ToReal(g.Value), 0, 0});
            if (g.Code == 20 && !points.empty()) points.back()[1] = TRecord::ToReal(g.Value);
            if (g.Code == 30 && !points.empty()) points.back()[2] = TRecord::ToReal(g.Value);
        }
        const TCadPoint zero{0, 0, 0};
        d.B(false);
        d.BS(static_cast<int>(r.Int(73, 3)));
        d.BS(static_cast<int>(r.Int(72, 0)));
        d.BL(static_cast<std::uint32_t>(points.size()));
        for (const TCadPoint& p : points) d.BD3(p);
        d.BD3(zero);  // origin
        d.BD3(normal);
        d.BD3(r.Point(211, {1, 0, 0}));
        d.BD3(r.Point(212, zero));
        d.BD3(r.Point(213, zero));
        if (!FR2010) {
            // The annotation's box: no longer stored from the 2010 format on.
            d.BD(r.Real(40));
            d.BD(r.Real(41));
        }
        d.B(r.Int(74, 1) != 0);
        d.B(r.Int(71, 1) != 0);
        d.BS(static_cast<int>(r.Int(77, 0)));
        d.B(r.Int(75, 0) != 0);
        d.B(false);
        h.H(hcHardPointer, 0);  // no annotation
        h.H(hcHardPointer, r.Find(3) ? DimstyleHandleOf(r.Str(3)) : DimstyleHandle());
    } else {
        throw TCadExchangeError("the entity kind " + r.Type + " cannot be written as DWG");
    }
    Finish(handle, type, d, h, &r);
}

void TDwgBuilder::WriteEntityList(const std::vector<const TRecord*>& aEntities, unsigned aOwner, bool aModel,
                                  std::vector<unsigned>& aTop) {
    // Inserts own the attributes and the end marker after them.
    struct TItem {
        const TRecord* Entity;
        std::vector<const TRecord*> Attributes;
        const TRecord* Seqend = nullptr;
    };
    std::vector<TItem> items;
    for (std::size_t i = 0; i < aEntities.size(); ++i) {
        TItem item{aEntities[i], {}, nullptr};
        if (aEntities[i]->Type == "INSERT" && aEntities[i]->Int(66, 0) == 1) {
            while (i + 1 < aEntities.size() && aEntities[i + 1]->Type == "ATTRIB")
                item.Attributes.push_back(aEntities[++i]);
            if (i + 1 < aEntities.size() && aEntities[i + 1]->Type == "SEQEND") item.Seqend = aEntities[++i];
            if (!item.Seqend) throw TCadExchangeError("the attributes of a block reference have no end");
        }
        items.push_back(std::move(item));
    }
    for (const TItem& it : items) aTop.push_back(it.Entity->Handle(5));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const unsigned prev = i > 0 ? items[i - 1].Entity->Handle(5) : 0;
        const unsigned next = i + 1 < items.size() ? items[i + 1].Entity->Handle(5) : 0;
        const TItem& it = items[i];
        WriteEntity(*it.Entity, aOwner, aModel, prev, next, it.Attributes,
                    it.Seqend ? it.Seqend->Handle(5) : 0);
        const unsigned insert = it.Entity->Handle(5);
        for (std::size_t k = 0; k < it.Attributes.size(); ++k)
            WriteEntity(*it.Attributes[k], insert, false, k > 0 ? it.Attributes[k - 1]->Handle(5) : 0,
                        k + 1 < it.Attributes.size() ? it.Attributes[k + 1]->Handle(5) : 0, {}, 0);
        if (it.Seqend) WriteEntity(*it.Seqend, insert, false, 0, 0, {}, 0);
    }
}

void TDwgBuilder::WriteBlocks() {
    // The block records with the records of their blocks.
    struct TBlock {
        const TRecord* Record = nullptr;
        const TRecord* Begin = nullptr;
        const TRecord* End = nullptr;
        std::vector<const TRecord*> Entities;
    };
    std::vector<TBlock> blocks;
    for (const TRecord* r : FTableOf.at("BLOCK_RECORD").Entries) blocks.push_back({r, nullptr, nullptr, {}});
    TBlock* current = nullptr;
    for (const TRecord& r : *FBlocks) {
        if (r.Type == "BLOCK") {
            const unsigned owner = r.Handle(330);
            current = nullptr;
            for (TBlock& b : blocks)
                if (b.Record->Handle(5) == owner) current = &b;
            if (!current) throw TCadExchangeError("a block has no block record");
            current->Begin = &r;
        } else if (r.Type == "ENDBLK") {
            if (current) current->End = &r;
            current = nullptr;
        } else if (current) {
            current->Entities.push_back(&r);
        }
    }
    const unsigned control = FTableOf.at("BLOCK_RECORD").Handle;
    {
        TBits d = Data(), h;
        ObjectStart(d, h, 0);
        std::vector<unsigned> entries;
        for (const TBlock& b : blocks)
            if (b.Record->Handle(5) != FModelRecord && b.Record->Handle(5) != FPaperRecord)
                entries.push_back(b.Record->Handle(5));
        d.BS(static_cast<int>(entries.size()));
        for (unsigned e : entries) h.H(hcSoftOwner, e);
        h.H(hcHardOwner, FModelRecord);
        h.H(hcHardOwner, FPaperRecord);
        Finish(control, otBlockControl, d, h);
    }
    for (TBlock& b : blocks) {
        if (!b.Begin || !b.End) throw TCadExchangeError("a block record has no block");
        const unsigned record = b.Record->Handle(5);
        const bool model = record == FModelRecord;
        std::vector<const TRecord*> entities = b.Entities;
        if (model)
            for (const TRecord& r : *FEntities) entities.push_back(&r);
        std::vector<unsigned> top;
        WriteEntityList(entities, record, model, top);
        // The block's begin and end.
        {
            TBits d = Data(), h;
            EntityStart(d, h, *b.Begin, record, 0, 0);
            d.TV(b.Begin->Str(2));
            Finish(b.Begin->Handle(5), otBlock, d, h);
        }
        {
            TBits d = Data(), h;
            EntityStart(d, h, *b.End, record, 0, 0);
            Finish(b.End->Handle(5), otEndblk, d, h);
        }
        TBits d = Data(), h;
        TableEntryStart(d, h, control, b.Record->Str(2));
        d.B((b.Begin->Int(70, 0) & 1) != 0);  // anonymous
        d.B(false);                           // has attribute definitions
        d.B(false);                           // external reference
        d.B(false);                           // overlaid
        d.B(false);                           // loaded reference
        if (FLater) d.BL(static_cast<std::uint32_t>(top.size()));
        d.BD3(b.Begin->Point(10));
        d.TV("");
        d.RC(0);  // no inserts listed
        d.TV("");
        d.BL(0);  // no preview
        if (FR2007) {
            d.BS(0);    // insertion units
            d.B(true);  // may be exploded
            d.RC(0);    // scaled freely
        }
        h.H(hcHardOwner, b.Begin->Handle(5));
        if (FLater) {
            for (unsigned e : top) h.H(hcHardOwner, e);
        } else {
            h.H(hcSoftPointer, top.empty() ? 0 : top.front());
            h.H(hcSoftPointer, top.empty() ? 0 : top.back());
        }
        h.H(hcHardOwner, b.End->Handle(5));
        h.H(hcHardPointer, b.Record->Handle(340));  // its layout, if it has one
        Finish(record, otBlockHeader, d, h);
    }
}

void TDwgBuilder::WriteDictionaries() {
    auto dictionary = [&](unsigned aHandle, unsigned aOwner,
                          const std::vector<std::pair<std::string, unsigned>>& aItems) {
        TBits d = Data(), h;
        ObjectStart(d, h, aOwner);
        d.BL(static_cast<std::uint32_t>(aItems.size()));
        d.BS(1);  // cloning: keep existing
        d.RC(0);
        for (const auto& item : aItems) {
            d.TV(item.first);
            h.H(hcSoftOwner, item.second);
        }
        Finish(aHandle, otDictionary, d, h);
    };
    std::vector<std::pair<std::string, unsigned>> root;
    if (FGroupDictionary) root.emplace_back("ACAD_GROUP", FGroupDictionary);
    if (FLayoutDictionary) root.emplace_back("ACAD_LAYOUT", FLayoutDictionary);
    root.emplace_back("ACAD_MLINESTYLE", FMlineDictionary);
    dictionary(FRootDictionary, 0, root);
    if (FGroupDictionary) dictionary(FGroupDictionary, FRootDictionary, {});
    // The layouts by name, as the drawing's layout dictionary lists them.
    if (FLayoutDictionary) {
        std::vector<std::pair<std::string, unsigned>> layouts;
        for (const TRecord& r : *FObjects) {
            if (r.Type != "DICTIONARY" || r.Handle(5) != FLayoutDictionary) continue;
            for (std::size_t i = 0; i + 1 < r.Groups.size(); ++i)
                if (r.Groups[i].Code == 3 && r.Groups[i + 1].Code == 350)
                    layouts.emplace_back(r.Groups[i].Value, TRecord::ToHandle(r.Groups[i + 1].Value));
        }
        dictionary(FLayoutDictionary, FRootDictionary, layouts);
    }
    dictionary(FMlineDictionary, FRootDictionary, {});
}

void TDwgBuilder::WriteLayouts() {
    for (const TRecord& r : *FObjects) {
        if (r.Type != "LAYOUT") continue;
        // The groups before the first subclass (reactors, owner) and those of each subclass.
        std::map<std::string, TRecord> parts;
        std::string part;
        for (const TGroup& g : r.Groups) {
            if (g.Code == 100) {
                part = g.Value;
                continue;
            }
            parts[part].Groups.push_back(g);
        }
        const TRecord& head = parts[""];
        const TRecord& plot = parts["AcDbPlotSettings"];
        const TRecord& layout = parts["AcDbLayout"];
        std::vector<unsigned> reactors;
        unsigned owner = 0;
        bool inReactors = false;
        for (const TGroup& g : head.Groups) {
            if (g.Code == 102) inReactors = g.Value == "{ACAD_REACTORS";
            if (g.Code != 330) continue;
            if (inReactors)
                reactors.push_back(TRecord::ToHandle(g.Value));
            else
                owner = TRecord::ToHandle(g.Value);
        }

        TBits d = Data(), h;
        ObjectStart(d, h, owner, reactors);
        // The plot settings.
        d.TV(plot.Str(1));  // page setup
        d.TV(plot.Str(2));  // printer or configuration file
        d.BS(static_cast<int>(plot.Int(70, 688)));
        for (int code : {40, 41, 42, 43, 44, 45}) d.BD(plot.Real(code));
        d.TV(plot.Str(4));  // paper
        d.BD(plot.Real(46));
        d.BD(plot.Real(47));
        d.BS(static_cast<int>(plot.Int(72, 1)));
        d.BS(static_cast<int>(plot.Int(73, 0)));
        d.BS(static_cast<int>(plot.Int(74, 5)));
        for (int code : {48, 49, 140, 141}) d.BD(plot.Real(code));
        if (!FLater) d.TV(plot.Str(6));  // the view plotted, by name (later: by handle)
        d.BD(plot.Real(142, 1));
        d.BD(plot.Real(143, 1));
        d.TV(plot.Str(7));  // plot style table
        d.BS(static_cast<int>(plot.Int(75, 16)));
        d.BD(plot.Real(147, 1));
        d.BD(plot.Real(148));
        d.BD(plot.Real(149));
        if (FLater) {
            d.BS(static_cast<int>(plot.Int(76, 0)));    // shaded plot: as displayed
            d.BS(static_cast<int>(plot.Int(77, 2)));    // its resolution: normal
            d.BS(static_cast<int>(plot.Int(78, 300)));  // its custom dots per inch
        }
        // The layout. The tab order is a bit long (one outside reader takes a bit short: the same
        // bits up to 255). The description has the coordinate system's origin before the limits
        // and the insertion base after them, one outside reader the other way round; the drawing
        // keeps both at the origin.
        d.TV(layout.Str(1));
        d.BL(static_cast<std::uint32_t>(layout.Int(71, 0)));
        d.BS(static_cast<int>(layout.Int(70, 1)));
        d.BD3(layout.Point(13));
        d.RD2(layout.Point(10));
        d.RD2(layout.Point(11, {12, 9, 0}));
        d.BD3(layout.Point(12));
        d.BD3(layout.Point(16, {1, 0, 0}));
        d.BD3(layout.Point(17, {0, 1, 0}));
        d.BD(layout.Real(146));
        d.BS(static_cast<int>(layout.Int(76, 0)));
        d.BD3(layout.Point(14));
        d.BD3(layout.Point(15));
        if (FLater) {
            // The count of viewports listed: none. A bit long, as files of the format hold it
            // (the format description names a raw long, and one outside reader takes 32 bits
            // here): 30 spare bits follow, so that reader, too, finds the handles where they
            // start. The handles start where the object's size in bits says, whatever the data
            // leaves unused.
            d.BL(0);
            d.Bits(0, 30);
            h.H(hcHardPointer, 0);  // the view plotted
        }
        if (FR2007) h.H(hcSoftPointer, 0);       // visual style of a shaded plot
        h.H(hcSoftPointer, layout.Handle(330));  // its block record
        h.H(hcSoftPointer, 0);                   // last active viewport
        h.H(hcHardPointer, 0);                   // base coordinate system
        h.H(hcHardPointer, 0);                   // named coordinate system
        // One null handle more than the layout has: one outside reader takes a handle more
        // than the format lists (before the view plotted) and would otherwise run past the
        // object's end; the other reads the listed ones and leaves the rest.
        h.H(0, 0);
        Finish(r.Handle(5), otLayout, d, h);
        ++FLayouts;
    }
}

// A section of the header-variable or class kind: start sentinel, size, data, check sum, end
// sentinel.
std::vector<std::uint8_t> Framed(const std::uint8_t* aBegin, const std::uint8_t* aEnd,
                                 const std::vector<std::uint8_t>& aData) {
    std::vector<std::uint8_t> out(aBegin, aBegin + 16);
    std::vector<std::uint8_t> sized;
    PutRL(sized, static_cast<std::uint32_t>(aData.size()));
    sized.insert(sized.end(), aData.begin(), aData.end());
    PutRS(sized, DwgCrc16(sized.data(), sized.size(), 0xC0C1));
    out.insert(out.end(), sized.begin(), sized.end());
    out.insert(out.end(), aEnd, aEnd + 16);
    return out;
}

// The same for the 2007 format and later: after the size (from 2010 on) a second (high) size
// word, then the data's size in bits up to its handles, the data, its texts with their size and
// flag, the handles.
std::vector<std::uint8_t> FramedUnicode(const std::uint8_t* aBegin, const std::uint8_t* aEnd,
                                        const TBits& aData, const TBits& aTexts, const TBits* aHandles,
                                        bool aHighSize) {
    TBits rest;
    rest.Append(aData);
    rest.CloseStrings(&aTexts);
    TBits body;
    body.RL(static_cast<std::uint32_t>(32 + rest.SizeInBits()));
    body.Append(rest);
    if (aHandles) body.Append(*aHandles);
    std::vector<std::uint8_t> out(aBegin, aBegin + 16);
    std::vector<std::uint8_t> sized;
    PutRL(sized, static_cast<std::uint32_t>(body.Bytes().size()));
    if (aHighSize) PutRL(sized, 0);
    sized.insert(sized.end(), body.Bytes().begin(), body.Bytes().end());
    PutRS(sized, DwgCrc16(sized.data(), sized.size(), 0xC0C1));
    out.insert(out.end(), sized.begin(), sized.end());
    out.insert(out.end(), aEnd, aEnd + 16);
    return out;
}

// The object map: pages of handle and place differences, each with its check sum (big-endian),
// and the empty closing page. aPlaces in handle order.
std::vector<std::uint8_t> ObjectMap(const std::vector<std::pair<unsigned, std::size_t>>& aPlaces) {
    std::vector<std::uint8_t> map, page;
    unsigned lastHandle = 0;
    std::size_t lastPlace = 0;
    auto flush = [&]() {
        const std::size_t start = map.size();
        const std::size_t size = page.size() + 2;
        map.push_back(static_cast<std::uint8_t>(size >> 8));
        map.push_back(static_cast<std::uint8_t>(size & 0xFF));
        map.insert(map.end(), page.begin(), page.end());
        const std::uint16_t crc = DwgCrc16(map.data() + start, map.size() - start, 0xC0C1);
        map.push_back(static_cast<std::uint8_t>(crc >> 8));
        map.push_back(static_cast<std::uint8_t>(crc & 0xFF));
        page.clear();
        lastHandle = 0;
        lastPlace = 0;
    };
    for (const auto& [handle, place] : aPlaces) {
        PutModularUnsigned(page, handle - lastHandle);
        PutModularChar(page, static_cast<long long>(place) - static_cast<long long>(lastPlace));
        lastHandle = handle;
        lastPlace = place;
        if (page.size() + 2 > 2030) flush();
    }
    if (!page.empty()) flush();
    flush();  // the empty closing page
    return map;
}

std::vector<std::uint8_t> TDwgBuilder::Build() {
    CollectTables();
    WriteTables();
    WriteBlocks();
    WriteDictionaries();
    WriteLayouts();
    std::sort(FOut.begin(), FOut.end(),
              [](const TObject& a, const TObject& b) { return a.Handle < b.Handle; });
    for (std::size_t i = 1; i < FOut.size(); ++i)
        if (FOut[i].Handle == FOut[i - 1].Handle)
            throw TCadExchangeError("two objects of the drawing have the same handle");
    TBits header, headerHandles;
    if (FR2007) header.Unicode(&headerHandles);
    WriteHeader(header);
    if (FR2007) {
        // The texts of the header, all empty, in the order the format keeps them: four unit
        // names, menu, two dimension affixes, (from 2010 on) two affixes of sub-units, hyperlink
        // base, style sheet, two identifiers and the project name.
        TBits texts;
        for (int i = 0; i < (FR2010 ? 14 : 12); ++i) texts.TU("");
        FHeaderSection = FramedUnicode(kHeaderBegin, kHeaderEnd, header, texts, &headerHandles, FR2010);
    } else {
        FHeaderSection = Framed(kHeaderBegin, kHeaderEnd, header.Bytes());
    }
    // The classes: the layout class every drawing of the format declares.
    TBits classes = Data();
    if (FLater) {
        classes.BS(otLayout);  // the highest class number
        classes.RC(0);
        classes.RC(0);
        classes.B(true);
    }
    classes.BS(otLayout);
    classes.BS(0);
    classes.TV("ObjectDBX Classes");
    classes.TV("AcDbLayout");
    classes.TV("LAYOUT");
    classes.B(false);
    classes.BS(0x1F3);  // an object, not an entity
    if (FLater) {
        classes.BL(FLayouts);  // its objects in the file
        classes.BL(0);
        classes.BL(0);
        classes.BL(0);
        classes.BL(0);
    }
    if (FR2007) {
        TBits none;
        FClassesSection = FramedUnicode(kClassesBegin, kClassesEnd, classes,
                                        classes.Strings() ? *classes.Strings() : none, nullptr, FR2010);
    } else {
        FClassesSection = Framed(kClassesBegin, kClassesEnd, classes.Bytes());
    }
    if (FLater) return BuildPaged();

    // File header: version, locators of header variables, classes and object map.
    std::vector<std::uint8_t> file{'A', 'C', '1', '0', '1', '5'};
    file.reserve(1 << 16);
    for (int i = 0; i < 5; ++i) file.push_back(0);
    file.push_back(0);  // maintenance release
    file.push_back(1);
    PutRL(file, 0);        // no preview picture
    file.push_back(0x17);  // writer's format
    file.push_back(0);
    PutRS(file, 30);  // code page ANSI_1252
    constexpr int kLocators = 3;
    PutRL(file, kLocators);
    const std::size_t locatorsAt = file.size();
    file.resize(file.size() + 9 * kLocators, 0);
    const std::size_t crcAt = file.size();
    PutRS(file, 0);
    file.insert(file.end(), kFileHeaderEnd, kFileHeaderEnd + 16);

    auto locate = [&](int aNumber, std::size_t aStart) {
        std::uint8_t* loc = file.data() + locatorsAt + 9 * static_cast<std::size_t>(aNumber);
        loc[0] = static_cast<std::uint8_t>(aNumber);
        std::vector<std::uint8_t> tmp;
        PutRL(tmp, static_cast<std::uint32_t>(aStart));
        PutRL(tmp, static_cast<std::uint32_t>(file.size() - aStart));
        std::copy(tmp.begin(), tmp.end(), loc + 1);
    };
    std::size_t start = file.size();
    file.insert(file.end(), FHeaderSection.begin(), FHeaderSection.end());
    locate(0, start);
    start = file.size();
    file.insert(file.end(), FClassesSection.begin(), FClassesSection.end());
    locate(1, start);

    // The objects, in handle order, then the map of their places.
    std::vector<std::pair<unsigned, std::size_t>> places;
    for (const TObject& o : FOut) {
        places.emplace_back(o.Handle, file.size());
        file.insert(file.end(), o.Bytes.begin(), o.Bytes.end());
    }
    start = file.size();
    const std::vector<std::uint8_t> map = ObjectMap(places);
    file.insert(file.end(), map.begin(), map.end());
    locate(2, start);
    const std::uint16_t crc = DwgCrc16(file.data(), crcAt, 0xC0C1);
    file[crcAt] = static_cast<std::uint8_t>(crc & 0xFF);
    file[crcAt + 1] = static_cast<std::uint8_t>(crc >> 8);
    return file;
}

// ---- the paged file of the 2004 format ----

// The check sum of a page: two running sums modulo 0xFFF1, from aSeed.
std::uint32_t PageChecksum(std::uint32_t aSeed, const std::uint8_t* aData, std::size_t aSize) {
    std::uint32_t low = aSeed & 0xFFFF, high = aSeed >> 16;
    while (aSize != 0) {
        const std::size_t chunk = std::min<std::size_t>(0x15B0, aSize);
        aSize -= chunk;
        for (std::size_t i = 0; i < chunk; ++i) {
            low += *aData++;
            high += low;
        }
        low %= 0xFFF1;
        high %= 0xFFF1;
    }
    return (high << 16) | (low & 0xFFFF);
}

// The data in the format's compressed form made of one literal run and the end mark.
std::vector<std::uint8_t> LiteralRun(const std::uint8_t* aData, std::size_t aSize) {
    if (aSize < 4) throw TCadExchangeError("a page of the DWG file is too short");
    std::vector<std::uint8_t> out;
    std::size_t rest = aSize - 3;
    if (rest <= 0x0F) {
        out.push_back(static_cast<std::uint8_t>(rest));
    } else {
        out.push_back(0);
        rest -= 0x0F;
        while (rest > 0xFF) {
            out.push_back(0);
            rest -= 0xFF;
        }
        out.push_back(static_cast<std::uint8_t>(rest));
    }
    out.insert(out.end(), aData, aData + aSize);
    out.push_back(0x11);
    out.push_back(0);
    out.push_back(0);
    return out;
}

void PutWriterRLL(std::vector<std::uint8_t>& out, std::uint64_t v) {
    PutRL(out, static_cast<std::uint32_t>(v & 0xFFFFFFFF));
    PutRL(out, static_cast<std::uint32_t>(v >> 32));
}

void SetRL(std::vector<std::uint8_t>& out, std::size_t aAt, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out[aAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The reflected 32-bit check sum (polynomial 0xEDB88320) of the file header's own block.
std::uint32_t Crc32(const std::uint8_t* aData, std::size_t aSize) {
    std::uint32_t crc = 0xFFFFFFFF;
    for (std::size_t i = 0; i < aSize; ++i) {
        crc ^= aData[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320 : crc >> 1;
    }
    return ~crc;
}

std::vector<std::uint8_t> TDwgBuilder::AuxHeader() const {
    // The spare copy of a few header values: format and maintenance release (three times), the
    // number of saves, the fixed creation and update day of the header and the handle seed.
    const unsigned kFormat = FileFormatCode(), kRelease = MaintenanceRelease();
    constexpr unsigned kDay = 2451545;
    std::vector<std::uint8_t> aux{0xFF, 0x77, 0x01};
    PutRS(aux, kFormat);
    PutRS(aux, kRelease);
    PutRL(aux, 1);  // saves
    PutRL(aux, 0xFFFFFFFF);
    PutRS(aux, 1);  // saves, first part
    PutRS(aux, 0);  // saves above 0x7FFF
    PutRL(aux, 0);
    for (int i = 0; i < 2; ++i) {
        PutRS(aux, kFormat);
        PutRS(aux, kRelease);
    }
    for (unsigned v : {0x0005u, 0x0893u, 0x0005u, 0x0893u, 0x0000u, 0x0001u}) PutRS(aux, v);
    for (int i = 0; i < 5; ++i) PutRL(aux, 0);
    for (int i = 0; i < 2; ++i) {
        PutRL(aux, kDay);
        PutRL(aux, 0);
    }
    PutRL(aux, FNextHandle);
    PutRL(aux, 0);  // no plot stamp
    PutRS(aux, 0);
    PutRS(aux, 1);  // saves, first part less the second
    for (int i = 0; i < 3; ++i) PutRL(aux, 0);
    PutRL(aux, 1);  // saves
    for (int i = 0; i < 4; ++i) PutRL(aux, 0);
    return aux;
}

std::vector<std::uint8_t> TDwgBuilder::BuildPaged() {
    constexpr std::uint32_t kPageData = 0x7400;  // the most data a page holds
    // The objects section: its lead word, then the objects; the map points into it.
    std::vector<std::uint8_t> objects;
    PutRL(objects, 0x0DCA);
    std::vector<std::pair<unsigned, std::size_t>> places;
    for (const TObject& o : FOut) {
        places.emplace_back(o.Handle, objects.size());
        objects.insert(objects.end(), o.Bytes.begin(), o.Bytes.end());
    }
    struct TDataSection {
        const char* Name;
        std::vector<std::uint8_t> Data;
        std::uint32_t PageData = kPageData;  // the most data one of its pages holds
        struct TPage {
            std::uint32_t Number = 0, Size = 0;
            std::uint64_t Offset = 0;
        };
        std::vector<TPage> Pages;
    };
    std::vector<TDataSection> sections;
    sections.push_back({"AcDb:Header", FHeaderSection, kPageData, {}});
    sections.push_back({"AcDb:Classes", FClassesSection, kPageData, {}});
    sections.push_back({"AcDb:Handles", ObjectMap(places), kPageData, {}});
    sections.push_back({"AcDb:AcDbObjects", std::move(objects), kPageData, {}});
    sections.push_back({"AcDb:AuxHeader", AuxHeader(), kPageData, {}});
    // The application section: its name and three empty texts, in pages of 0x80 bytes.
    std::vector<std::uint8_t> application;
    const std::string listName = "AppInfoDataList";
    if (FR2007) {
        // From the 2007 format on: its version 3, the name as UTF-16, then three texts (version,
        // comment, product), each after a check sum of 16 bytes (zero: not given).
        PutRL(application, 3);
        PutRS(application, static_cast<unsigned>(listName.size()));
        for (char c : listName) PutRS(application, static_cast<unsigned char>(c));
        PutRL(application, 3);
        for (int i = 0; i < 3; ++i) {
            application.insert(application.end(), 16, 0);
            PutRS(application, 0);
        }
    } else {
        PutRS(application, static_cast<unsigned>(listName.size()));
        application.insert(application.end(), listName.begin(), listName.end());
        PutRL(application, 3);
        for (int i = 0; i < 3; ++i) PutRS(application, 0);
    }
    sections.push_back({"AcDb:AppInfo", std::move(application), 0x80, {}});
    if (FYear == 2007) {
        // The 2007 format keeps the same sections in a container of its own.
        std::vector<TDwgPagedSection> parts;
        for (TDataSection& section : sections)
            parts.push_back({section.Name, std::move(section.Data), kPageData});
        // Two more its readers expect: the free-space summary (no handles to spare: the object
        // count, the day of the header, the fixed limits) and the template (no description, the
        // unit system).
        std::vector<std::uint8_t> freeSpace;
        PutRL(freeSpace, 0);
        PutRL(freeSpace, static_cast<std::uint32_t>(FOut.size()));
        PutRL(freeSpace, 2451545);
        PutRL(freeSpace, 0);
        PutRL(freeSpace, 0);
        freeSpace.push_back(4);
        for (std::uint64_t v : {0x32u, 0x64u, 0x200u, 0xFFFFFFFFu}) PutWriterRLL(freeSpace, v);
        std::vector<std::uint8_t> templ;
        PutRS(templ, 0);
        PutRS(templ, static_cast<unsigned>(VarInt("MEASUREMENT", 0)));
        parts.push_back({"AcDb:ObjFreeSpace", std::move(freeSpace), kPageData});
        parts.push_back({"AcDb:Template", std::move(templ), kPageData});
        // No revisions, no application history.
        parts.push_back({"AcDb:RevHistory", std::vector<std::uint8_t>(12, 0), kPageData});
        parts.push_back({"AcDb:AppInfoHistory", std::vector<std::uint8_t>(16, 0), kPageData});
        return DwgR2007File(std::move(parts), FileFormatCode(), MaintenanceRelease());
    }

    std::vector<std::uint8_t> file(0x100, 0);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pageMap;  // number, size
    auto pad = [&]() {
        while (file.size() % 0x20 != 0) file.push_back(0);
    };
    for (std::size_t s = 0; s < sections.size(); ++s) {
        TDataSection& section = sections[s];
        for (std::size_t from = 0; from < section.Data.size(); from += section.PageData) {
            const std::size_t size = std::min<std::size_t>(section.PageData, section.Data.size() - from);
            const std::vector<std::uint8_t> packed = LiteralRun(section.Data.data() + from, size);
            const std::size_t at = file.size();
            const auto number = static_cast<std::uint32_t>(pageMap.size() + 1);
            std::vector<std::uint8_t> head;
            PutRL(head, 0x4163043B);
            PutRL(head, static_cast<std::uint32_t>(s + 1));
            PutRL(head, static_cast<std::uint32_t>(packed.size()));
            PutRL(head, static_cast<std::uint32_t>(size));
            PutRL(head, static_cast<std::uint32_t>(from));
            PutRL(head, 0);
            PutRL(head, PageChecksum(0, packed.data(), packed.size()));
            PutRL(head, 0);
            SetRL(head, 0x14, PageChecksum(PageChecksum(0, packed.data(), packed.size()), head.data(), 32));
            // The head is hidden by a mask made from the page's place in the file.
            const std::uint32_t mask = 0x4164536B ^ static_cast<std::uint32_t>(at);
            for (std::size_t i = 0; i < 32; i += 4) {
                std::uint32_t w = 0;
                for (int k = 0; k < 4; ++k)
                    w |= static_cast<std::uint32_t>(head[i + static_cast<std::size_t>(k)]) << (8 * k);
                SetRL(head, i, w ^ mask);
            }
            file.insert(file.end(), head.begin(), head.end());
            file.insert(file.end(), packed.begin(), packed.end());
            pad();
            pageMap.emplace_back(number, static_cast<std::uint32_t>(file.size() - at));
            section.Pages.push_back({number, static_cast<std::uint32_t>(packed.size()), from});
        }
    }
    // A page of the system sections: its head, then the data as one literal run.
    auto systemPage = [&](std::uint32_t aType, const std::vector<std::uint8_t>& aData) {
        const std::vector<std::uint8_t> packed = LiteralRun(aData.data(), aData.size());
        std::vector<std::uint8_t> head;
        PutRL(head, aType);
        PutRL(head, static_cast<std::uint32_t>(aData.size()));
        PutRL(head, static_cast<std::uint32_t>(packed.size()));
        PutRL(head, 2);
        PutRL(head, 0);
        SetRL(head, 16,
              PageChecksum(PageChecksum(0, head.data(), head.size()), packed.data(), packed.size()));
        std::vector<std::uint8_t> page = head;
        page.insert(page.end(), packed.begin(), packed.end());
        while (page.size() % 0x20 != 0) page.push_back(0);
        return page;
    };

    // The section map: the sections with their pages.
    std::vector<std::uint8_t> info;
    PutRL(info, static_cast<std::uint32_t>(sections.size()));
    PutRL(info, 2);
    PutRL(info, kPageData);
    PutRL(info, 0);
    PutRL(info, static_cast<std::uint32_t>(sections.size()));
    for (std::size_t s = 0; s < sections.size(); ++s) {
        const TDataSection& section = sections[s];
        PutWriterRLL(info, section.Data.size());
        PutRL(info, static_cast<std::uint32_t>(section.Pages.size()));
        PutRL(info, section.PageData);
        PutRL(info, 1);
        PutRL(info, 2);  // compressed
        PutRL(info, static_cast<std::uint32_t>(s + 1));
        PutRL(info, 0);  // not encrypted
        char name[64] = {};
        std::strncpy(name, section.Name, sizeof name - 1);
        info.insert(info.end(), name, name + 64);
        for (const auto& p : section.Pages) {
            PutRL(info, p.Number);
            PutRL(info, p.Size);
            PutWriterRLL(info, p.Offset);
        }
    }
    const auto infoNumber = static_cast<std::uint32_t>(pageMap.size() + 1);
    const std::vector<std::uint8_t> infoPage = systemPage(0x4163003B, info);
    file.insert(file.end(), infoPage.begin(), infoPage.end());
    pageMap.emplace_back(infoNumber, static_cast<std::uint32_t>(infoPage.size()));

    // The page map lists every page, itself included; its size is known before its data.
    const auto mapNumber = static_cast<std::uint32_t>(pageMap.size() + 1);
    const std::size_t mapAt = file.size();
    std::vector<std::uint8_t> pages;
    for (const auto& [number, size] : pageMap) {
        PutRL(pages, number);
        PutRL(pages, size);
    }
    PutRL(pages, mapNumber);
    PutRL(pages, 0);
    const std::size_t mapSize = systemPage(0x41630E3B, pages).size();
    SetRL(pages, pages.size() - 4, static_cast<std::uint32_t>(mapSize));
    const std::vector<std::uint8_t> mapPage = systemPage(0x41630E3B, pages);
    file.insert(file.end(), mapPage.begin(), mapPage.end());
    const std::size_t end = file.size();

    // The file header: version, then the encrypted block that finds the maps.
    const std::string version = FYear >= 2013 ? "AC1027" : FYear >= 2010 ? "AC1024" : "AC1018";
    std::copy(version.begin(), version.end(), file.begin());
    file[0x0B] = static_cast<std::uint8_t>(MaintenanceRelease());
    file[0x0C] = 3;
    file[0x11] = static_cast<std::uint8_t>(FileFormatCode());  // writer's format and its release
    file[0x12] = static_cast<std::uint8_t>(MaintenanceRelease());
    file[0x13] = 30;  // code page ANSI_1252
    file[0x28] = 0x80;
    std::vector<std::uint8_t> block;
    const char id[] = "AcFssFcAJMB";
    block.insert(block.end(), id, id + 12);
    PutRL(block, 0);
    PutRL(block, 0x6C);
    PutRL(block, 4);
    PutRL(block, 0);  // gaps of the page tree
    PutRL(block, 0);
    PutRL(block, 0);
    PutRL(block, 1);
    PutRL(block, mapNumber);           // the last page
    PutWriterRLL(block, end - 0x100);  // where the last page ends
    PutWriterRLL(block, end - 0x100);  // the copy of this header at the end
    PutRL(block, 0);                   // no gaps
    PutRL(block, static_cast<std::uint32_t>(pageMap.size() + 1));
    PutRL(block, 0x20);
    PutRL(block, 0x80);
    PutRL(block, 0x40);
    PutRL(block, mapNumber);
    PutWriterRLL(block, mapAt - 0x100);
    PutRL(block, infoNumber);
    PutRL(block, static_cast<std::uint32_t>(pageMap.size() + 1));
    PutRL(block, 0);
    PutRL(block, 0);
    SetRL(block, 0x68, Crc32(block.data(), block.size()));
    // The mask: a linear congruential sequence from seed 1, one byte per step.
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i < 0x80; ++i) {
        seed = seed * 0x343FD + 0x269EC3;
        const auto mask = static_cast<std::uint8_t>(seed >> 16);
        if (i < block.size())
            file[0x80 + i] = block[i] ^ mask;
        else if (0x80 + i < 0x100)
            file[0x80 + i] = mask;
    }
    file.insert(file.end(), file.begin(), file.begin() + 0x100);
    return file;
}

}  // namespace

std::uint16_t DwgCrc16(const std::uint8_t* aData, std::size_t aSize, std::uint16_t aSeed) {
    // The reflected 16-bit polynomial 0xA001, byte by byte.
    std::uint16_t crc = aSeed;
    for (std::size_t i = 0; i < aSize; ++i) {
        crc = static_cast<std::uint16_t>(crc ^ aData[i]);
        for (int k = 0; k < 8; ++k)
            crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
    }
    return crc;
}

bool IsWrittenDwgSaveFormat(int aFormat) {
    return aFormat == 12 || aFormat == 24 || aFormat == 36 || aFormat == 48 || aFormat == 60;
}

std::vector<std::uint8_t> DwgFromDxf(const std::string& aDxf, int aFormat) {
    if (!IsWrittenDwgSaveFormat(aFormat))
        throw TCadExchangeError("DWG files of format " + std::to_string(aFormat) +
                                " cannot be written; choose DWG 2000 (12), 2004 (24), 2007 (36), 2010 (48), "
                                "2013 (60) or one of the DXF formats");
    TDwgBuilder builder(ReadDxf(aDxf), aFormat == 12   ? 2000
                                       : aFormat == 24 ? 2004
                                       : aFormat == 36 ? 2007
                                       : aFormat == 48 ? 2010
                                                       : 2013);
    return builder.Build();
}

}  // namespace pzw
