/*
 * Builds a drawing in memory and turns it into the text of an ASCII DXF file, which is saved as it
 * is or converted to a DWG. The application holds one document, whose tables and blocks hand out
 * references to items they own. ZoomExtents has to run after the last entity is added and before
 * saving, because SaveAs writes the stored extents without refreshing them. DxfText completes the
 * layers, draws a block for each dimension, hands out handles and writes the sections in order.
 * Entities add their own groups through WriteGeometry, and TDxfOut takes care of encoding and
 * number text.
 */
#include "cad/dxf_writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <numbers>
#include <span>
#include <system_error>

#include "cad/dwg_writer.h"
#include "geometry/point3d.h"
#include "persist/storage_files.h"
#include "persist/storage_utf8.h"

namespace pzw {

namespace {

// Table names are compared through this, so "Walls" and "WALLS" are one layer. The letters a to z
// are folded without a locale; the bytes of other letters must match exactly. Passing both ends to
// std::equal makes names of different length unequal instead of reading past the shorter one.
bool SameName(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto up = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
        return up(x) == up(y);
    });
}

// Folds a to z like SameName. SetVariable and GetVariable both pass names through here, so they
// arrive at the same key whatever case the caller used.
std::string Upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// The line weights that TDxfLayerItem::SetLineweight accepts; it looks a value up here and throws
// for one that is missing, so 25 passes and 24 does not.
const int kLineweights[] = {-3, -2, -1, 0,  5,  9,  13,  15,  18,  20,  25,  30,  35, 40,
                            50, 53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

}  // namespace

// Makes a name fit for a symbol table by replacing characters, not by refusing them; an empty name
// throws, with aWhat naming its kind in the message. "A/B" and "A:B" both become "A_B" and so end
// up as one table entry. Adding an item and referring to it must both go through here, or the
// reference would not find it.
std::string DxfSymbolName(const std::string& aName, const char* aWhat) {
    if (aName.empty()) throw TCadExchangeError(std::string("empty ") + aWhat + " name");
    std::string name = aName;
    // The cast to unsigned char below matters where char is signed: the bytes of a UTF-8 sequence
    // would be negative there, count as control characters and turn into underscores.
    for (char& c : name)
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("<>/\\\":;?*|=`").find(c) != std::string_view::npos)
            c = '_';
    return name;
}

// Gives the $ACADVER text for a DXF format number, and an empty string for a number it does not
// know, which DxfText turns into an exception. The results have equal length, so DxfText can
// compare them as strings to choose the encoding.
std::string DxfVersionOfSaveFormat(int aFormat) {
    switch (aFormat) {
        case 13:
            return "AC1015";
        case 25:
            return "AC1018";
        case 37:
            return "AC1021";
        case 49:
            return "AC1024";
        case 61:
            return "AC1027";
        default:
            return {};
    }
}

// The DWG format numbers. Each is one below the DXF number of the same version, and SaveAs relies
// on that when it asks DxfText for aFormat + 1: 24 leads to 25, which is AC1018.
bool IsDwgSaveFormat(int aFormat) {
    return aFormat == 12 || aFormat == 24 || aFormat == 36 || aFormat == 48 || aFormat == 60;
}

// ---- the file text ----

namespace {
// The characters of the bytes 0x80 to 0x9F of the code page ANSI_1252 (0: none).
constexpr char16_t kCp1252From80To9F[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                            0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The byte of a character in the drawing code page ANSI_1252; -1 when it has none.
int Cp1252Byte(char32_t cp) {
    // From 0xA0 to 0xFF the code page and Unicode agree, so the character number is the byte.
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<int>(cp);
    // The index in the table is the distance from byte 0x80: U+2122 stands at index 25 and gives
    // 0x99. Entries of 0 are skipped because they mark bytes without a character.
    for (int i = 0; i < 32; ++i)
        if (kCp1252From80To9F[i] != 0 && kCp1252From80To9F[i] == cp) return 0x80 + i;
    return -1;
}

}  // namespace

// The reverse of TDxfOut::AppendText. Escapes are resolved in both encodings; apart from them,
// UTF-8 input is copied byte for byte, while code page input is converted a byte at a time. The
// byte 0x80 becomes U+20AC, and "\U+00B0" becomes the two bytes C2 B0.
std::string DxfTextToUtf8(std::string_view aText, bool aUtf8) {
    std::string out;
    out.reserve(aText.size());
    for (std::size_t i = 0; i < aText.size(); ++i) {
        const auto b = static_cast<unsigned char>(aText[i]);
        // \U+XXXX: the character of four hexadecimal digits.
        if (b == '\\' && i + 7 <= aText.size() && aText.compare(i, 3, "\\U+") == 0) {
            unsigned cp = 0;
            const auto r = std::from_chars(aText.data() + i + 3, aText.data() + i + 7, cp, 16);
            // All four digits must be consumed, so an escape such as "\U+12G4" is no match.
            // Surrogate values are refused too, as they are not characters by themselves. In both
            // cases the backslash is copied as ordinary text and the scan goes on with the next
            // byte.
            if (r.ec == std::errc() && r.ptr == aText.data() + i + 7 && !(cp >= 0xD800 && cp <= 0xDFFF)) {
                AppendUtf8(out, static_cast<char32_t>(cp));
                // The escape is seven bytes long; the loop's own increment supplies the seventh.
                i += 6;
                continue;
            }
        }
        if (aUtf8 || b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else if (b >= 0xA0) {
            AppendUtf8(out, static_cast<char32_t>(b));
        } else {
            // The range 0x80 to 0x9F needs the table, since Unicode has control characters there.
            // A byte to which the code page gives no character becomes a question mark, so the
            // output stays valid UTF-8.
            const char16_t cp = kCp1252From80To9F[b - 0x80];
            if (cp != 0)
                AppendUtf8(out, cp);
            else
                out.push_back('?');
        }
    }
    return out;
}

// Group codes and values of one file. Texts before AC1021 are in the code page ANSI_1252, with
// \U+XXXX escapes for the characters it lacks; from AC1021 on they are UTF-8.
class TDxfOut {
  public:
    explicit TDxfOut(bool aUtf8) : FUtf8(aUtf8) { FText.reserve(1 << 16); }

    // Writes the line of the group code, right-aligned to three places as is usual in DXF: 8
    // becomes two blanks and "8", while 1000 is written in full. The value line has to follow at
    // once, because a reader takes the lines in pairs.
    void Code(int aCode) {
        char buf[8];
        auto r = std::to_chars(buf, buf + sizeof buf, aCode);
        const auto n = static_cast<std::size_t>(r.ptr - buf);
        if (n < 3) FText.append(3 - n, ' ');
        FText.append(buf, n);
        FText.push_back('\n');
    }
    // Writes a text group. The value passes through AppendText, which converts the encoding and
    // keeps line breaks out; without that a value could spill over into the next code line.
    void Str(int aCode, std::string_view aValue) {
        Code(aCode);
        AppendText(aValue);
        FText.push_back('\n');
    }
    void Int(int aCode, long long aValue) {
        Code(aCode);
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, aValue);
        FText.append(buf, r.ptr);
        FText.push_back('\n');
    }
    // The shortest text that reads back as the same double.
    void Real(int aCode, double aValue) {
        // Checked before the code line is written, so a refused value leaves no code without its
        // value in the text. Values that the setters let through as infinite or NaN stop the save
        // here.
        if (!std::isfinite(aValue)) throw TCadExchangeError("a value to be written is not a finite number");
        if (aValue == 0) aValue = 0;  // no "-0"
        Code(aCode);
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, aValue);
        FText.append(buf, r.ptr);
        FText.push_back('\n');
    }
    // The coordinates of a point lie ten codes apart: a point under 11 is written as 11, 21 and
    // 31.
    void Point(int aCode, const TCadPoint& p) {
        Real(aCode, p[0]);
        Real(aCode + 10, p[1]);
        Real(aCode + 20, p[2]);
    }
    // Writes a handle in hexadecimal. std::to_chars gives lower-case digits, which are raised
    // here, so 255 is written as "FF".
    void Handle(int aCode, unsigned aHandle) {
        Code(aCode);
        char buf[16];
        auto r = std::to_chars(buf, buf + sizeof buf, aHandle, 16);
        for (char* c = buf; c != r.ptr; ++c)
            if (*c >= 'a') *c = static_cast<char>(*c - 'a' + 'A');
        FText.append(buf, r.ptr);
        FText.push_back('\n');
    }
    std::string& Text() { return FText; }
    // The name a text writes for its style: one the drawing holds.
    std::function<std::string(const std::string&)> StyleOf;

  private:
    // Converts UTF-8 to the encoding of the file. It validates one sequence at a time and tries
    // the forms in order: copied as it is for a UTF-8 file, otherwise a code page byte, then an
    // escape, and at last a question mark.
    void AppendText(std::string_view s) {
        for (std::size_t i = 0; i < s.size();) {
            const auto c = static_cast<unsigned char>(s[i]);
            if (c < 0x80) {
                FText.push_back(c < 0x20 ? ' ' : static_cast<char>(c));  // a line break would end the value
                ++i;
                continue;
            }
            // One UTF-8 sequence; a broken one is written as "?".
            int len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
            // Keeps the payload bits of the lead byte; the loop below adds six bits for each
            // continuation byte. For a length of 0 the result is meaningless, but ok is false then
            // and it goes unused.
            char32_t cp = len == 4 ? c & 0x07 : len == 3 ? c & 0x0F : c & 0x1F;
            // The length is compared with what is left of the string before any continuation byte
            // is read. Lead bytes from 0xF5 on would lead past U+10FFFF.
            bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size() && c < 0xF5;
            for (int k = 1; ok && k < len; ++k) {
                const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
                if ((cc & 0xC0) != 0x80) ok = false;
                cp = (cp << 6) | (cc & 0x3F);
            }
            // Well-formed bits are not enough: overlong forms, surrogates and numbers past the end
            // of Unicode are refused as well. C0 80, for instance, decodes to 0 from two bytes and
            // counts as broken.
            if (ok && ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000) ||
                       (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF))
                ok = false;
            if (!ok) {
                FText.push_back('?');
                // Steps on by one byte and not by the claimed length, so a valid character right
                // after a broken lead byte is still found. Left-over continuation bytes each
                // produce a question mark of their own.
                ++i;
                continue;
            }
            if (FUtf8) {
                FText.append(s.substr(i, static_cast<std::size_t>(len)));
            } else if (const int b = Cp1252Byte(cp); b >= 0) {
                FText.push_back(static_cast<char>(b));
            } else if (cp <= 0xFFFF) {
                // The escape needs exactly four digits, so shorter numbers are padded: U+03A9
                // gives "3a9", then one zero in front and capitals, hence "\U+03A9". DxfTextToUtf8
                // counts on this fixed width.
                char buf[8];
                auto r = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(cp), 16);
                FText += "\\U+";
                FText.append(4 - static_cast<std::size_t>(r.ptr - buf), '0');
                for (char* p = buf; p != r.ptr; ++p)
                    FText.push_back(*p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
            } else {
                FText.push_back('?');  // beyond what the escapes of these versions reach
            }
            i += static_cast<std::size_t>(len);
        }
    }

    bool FUtf8;
    std::string FText;
};

// ---- entities ----

void TDxfEntity::SetColor(int aColorIndex) {
    // Accepts 0 to 256. The value 256 is the one DxfText leaves out of the file, because an entity
    // without a colour group takes the colour of its layer.
    if (aColorIndex < 0 || aColorIndex > 256)
        throw TCadExchangeError("colour number " + std::to_string(aColorIndex) + " is not 0 to 256");
    FColor = aColorIndex;
}

// Stores the normal with length 1, which the object coordinate conversions and the plane
// comparison of a hatch build on. (0, 0, 5) is kept as (0, 0, 1).
void TDxfEntity::SetNormal(const TCadPoint& aNormal) {
    const double len = std::sqrt(aNormal[0] * aNormal[0] + aNormal[1] * aNormal[1] + aNormal[2] * aNormal[2]);
    // The negated comparison also catches a NaN length. A vector so long that its squares overflow
    // gives an infinite length and is refused as well.
    if (!(len > 0) || !std::isfinite(len)) throw TCadExchangeError("the normal has no direction");
    FNormal = {aNormal[0] / len, aNormal[1] / len, aNormal[2] / len};
}

// Scales the points about the base, then the thickness, then whatever sizes the kind adds in
// ScaleSizes. With a base of 10 and a factor of 2, a coordinate of 14 moves to 18. A kind with a
// length that is not part of Points() must scale it in ScaleSizes, or it keeps its old size.
void TDxfEntity::ScaleEntity(const TCadPoint& aBasePoint, double aFactor) {
    // The points may be stored in object coordinates, so the base point, given in world
    // coordinates, has to be brought into the same system before the two are subtracted.
    const TCadPoint base = InOwnCoordinates(aBasePoint);
    for (TCadPoint* p : Points())
        for (int i = 0; i < 3; ++i) (*p)[i] = base[i] + ((*p)[i] - base[i]) * aFactor;
    FThickness *= aFactor;
    ScaleSizes(aFactor);
}

// The default takes the defining points as they are stored, which suits kinds that keep them in
// world coordinates. Kinds with curves, widths or object coordinates override it.
std::vector<TCadPoint> TDxfEntity::ExtentPoints() {
    std::vector<TCadPoint> points;
    for (const TCadPoint* p : Points()) points.push_back(*p);
    return points;
}

namespace {

// The points of an arc about aCenter (in its plane, at the centre's z) that bound it: both ends and
// the quadrant points the counter-clockwise sweep from aStart (radians, 0 to 2 pi) passes.
std::vector<TCadPoint> ArcBoundPoints(const TCadPoint& aCenter, double aRadius, double aStart,
                                      double aSweep) {
    const double tau = 2 * std::numbers::pi;
    std::vector<TCadPoint> points;
    auto at = [&](double a) {
        points.push_back(
            {aCenter[0] + aRadius * std::cos(a), aCenter[1] + aRadius * std::sin(a), aCenter[2]});
    };
    at(aStart);
    at(aStart + aSweep);
    for (int k = 0; k < 4; ++k) {
        const double q = k * std::numbers::pi / 2;
        // The two fmod calls bring the distance from the start to the quadrant point into 0 to one
        // turn, even when the difference is negative. For a start of 300 degrees and a sweep of
        // 90, the point at 0 degrees lies 60 further on and counts; the one at 90 degrees lies 150
        // further on and does not.
        if (std::fmod(std::fmod(q - aStart, tau) + tau, tau) <= aSweep) at(q);
    }
    return points;
}

class TDxfPoint : public TDxfEntity {
  public:
    explicit TDxfPoint(const TCadPoint& p) : FP(p) {}
    const char* DxfType() const override { return "POINT"; }
    const char* DxfSubclass() const override { return "AcDbPoint"; }
    std::vector<TCadPoint*> Points() override { return {&FP}; }

  protected:
    void WriteGeometry(TDxfOut& o) const override;
    TCadPoint FP;
};

class TDxfLine : public TDxfEntity {
  public:
    TDxfLine(const TCadPoint& p, const TCadPoint& q) : FP1(p), FP2(q) {}
    const char* DxfType() const override { return "LINE"; }
    const char* DxfSubclass() const override { return "AcDbLine"; }
    std::vector<TCadPoint*> Points() override { return {&FP1, &FP2}; }
    // Adds the line as one edge in world coordinates. The kind of the edge is left at its default,
    // so that default has to be the line for WriteEdge and LoopPoints to treat it as one.
    bool HatchEdges(std::vector<TDxfHatchEdge>& aEdges) const override {
        TDxfHatchEdge e;
        e.A = FP1;
        e.B = FP2;
        aEdges.push_back(e);
        return true;
    }

  protected:
    void WriteGeometry(TDxfOut& o) const override;
    TCadPoint FP1, FP2;
};

// A filled quadrilateral; the corners as the file keeps them (the third and fourth crosswise).
class TDxfSolid : public TDxfEntity {
  public:
    explicit TDxfSolid(const std::array<TCadPoint, 4>& c) : FCorners(c) {}
    const char* DxfType() const override { return "SOLID"; }
    const char* DxfSubclass() const override { return "AcDbTrace"; }
    std::vector<TCadPoint*> Points() override {
        return {&FCorners[0], &FCorners[1], &FCorners[2], &FCorners[3]};
    }

  protected:
    void WriteGeometry(TDxfOut& o) const override;
    std::array<TCadPoint, 4> FCorners;
};

// An entity whose points are in its object coordinates: the arbitrary-axis system of its normal.
class TDxfOcsEntity : public TDxfEntity {
  protected:
    // Lets ScaleEntity work on stored object coordinates by bringing its base point into the
    // system of the current normal.
    TCadPoint InOwnCoordinates(const TCadPoint& p) const override {
        const TPoint3D q = TPoint3D{p[0], p[1], p[2]}.FromWcsToOcs(Cad3D(Normal()));
        return {q.x, q.y, q.z};
    }
    // The way back from object to world coordinates, needed by the ExtentPoints overrides because
    // extents are collected in world coordinates. With the default normal both systems coincide.
    TCadPoint ToWorld(const TCadPoint& p) const {
        const TPoint3D q = TPoint3D{p[0], p[1], p[2]}.FromOcsToWcs(Cad3D(Normal()));
        return {q.x, q.y, q.z};
    }
    static TPoint3D Cad3D(const TCadPoint& p) { return {p[0], p[1], p[2]}; }
};

class TDxfCircle : public TDxfOcsEntity {
  public:
    TDxfCircle(const TCadPoint& c, double r) : FCenter(c), FRadius(r) {}
    const char* DxfType() const override { return "CIRCLE"; }
    const char* DxfSubclass() const override { return "AcDbCircle"; }
    std::vector<TCadPoint*> Points() override { return {&FCenter}; }
    // The corners of the square around the circle.
    std::vector<TCadPoint> ExtentPoints() override {
        // The square is laid out in the plane of the circle and its corners are then turned into
        // the world. For a tilted circle the box around them can be larger than the circle needs,
        // but it does not cut into it.
        std::vector<TCadPoint> points;
        for (double dx : {-FRadius, FRadius})
            for (double dy : {-FRadius, FRadius})
                points.push_back(ToWorld({FCenter[0] + dx, FCenter[1] + dy, FCenter[2]}));
        return points;
    }

    // Serves circles and arcs alike: ArcRange supplies the angles, so TDxfArc overrides that
    // instead of this method. The centre stays in object coordinates, and the normal travels with
    // the edge so that the hatch can interpret it.
    bool HatchEdges(std::vector<TDxfHatchEdge>& aEdges) const override {
        TDxfHatchEdge e;
        e.Kind = TDxfHatchEdge::heArc;
        e.Normal = Normal();
        e.Center = FCenter;
        e.Radius = FRadius;
        ArcRange(e.Start, e.End);
        aEdges.push_back(e);
        return true;
    }

  protected:
    virtual void ArcRange(double& aStart, double& aEnd) const {
        aStart = 0;
        aEnd = 2 * std::numbers::pi;
    }
    // The absolute value keeps the radius from turning negative under a mirroring factor; the
    // centre has already been moved by ScaleEntity.
    void ScaleSizes(double f) override { FRadius *= std::abs(f); }
    void WriteGeometry(TDxfOut& o) const override;
    TCadPoint FCenter;
    double FRadius;
};

// Angles in radians in memory, degrees in the file.
class TDxfArc : public TDxfCircle {
  public:
    TDxfArc(const TCadPoint& c, double r, double a, double b) : TDxfCircle(c, r), FStart(a), FEnd(b) {}
    const char* DxfType() const override { return "ARC"; }
    // The end points and the quadrant points the counter-clockwise sweep passes.
    std::vector<TCadPoint> ExtentPoints() override {
        const double tau = 2 * std::numbers::pi;
        const double sweep = std::fmod(std::fmod(FEnd - FStart, tau) + tau, tau);
        std::vector<TCadPoint> points = ArcBoundPoints(FCenter, FRadius, FStart, sweep);
        for (TCadPoint& p : points) p = ToWorld(p);
        return points;
    }

  protected:
    void ArcRange(double& aStart, double& aEnd) const override {
        aStart = FStart;
        aEnd = FEnd;
    }
    void WriteGeometry(TDxfOut& o) const override;
    double FStart, FEnd;
};

// Centre and major axis in world coordinates; the minor axis along the normal times the major
// axis. The format keeps no thickness for it.
class TDxfEllipse : public TDxfEntity {
  public:
    TDxfEllipse(const TCadPoint& c, const TCadPoint& m, double r, double a, double b)
        : FCenter(c), FMajor(m), FRatio(r), FStart(a), FEnd(b) {}
    const char* DxfType() const override { return "ELLIPSE"; }
    const char* DxfSubclass() const override { return "AcDbEllipse"; }
    std::vector<TCadPoint*> Points() override { return {&FCenter}; }
    // The outline sampled at 64 steps of the parameter range and its end points.
    std::vector<TCadPoint> ExtentPoints() override {
        const TCadPoint& n = Normal();
        // The minor axis is the ratio times the cross product of normal and major axis. With the
        // normal (0, 0, 1), a major axis (4, 0, 0) and a ratio of 0.5 it is (0, 2, 0). LoopPoints
        // computes it in the same way.
        const TCadPoint minor{FRatio * (n[1] * FMajor[2] - n[2] * FMajor[1]),
                              FRatio * (n[2] * FMajor[0] - n[0] * FMajor[2]),
                              FRatio * (n[0] * FMajor[1] - n[1] * FMajor[0])};
        double sweep = FEnd - FStart;
        // An end at or before the start means that the range runs through the zero parameter, so a
        // turn is added. Equal parameters therefore give the whole ellipse.
        if (!(sweep > 0)) sweep += 2 * std::numbers::pi;
        std::vector<TCadPoint> points;
        constexpr int kSteps = 64;
        for (int i = 0; i <= kSteps; ++i) {
            const double t = FStart + sweep * i / kSteps;
            const double c = std::cos(t), s = std::sin(t);
            points.push_back({FCenter[0] + c * FMajor[0] + s * minor[0],
                              FCenter[1] + c * FMajor[1] + s * minor[1],
                              FCenter[2] + c * FMajor[2] + s * minor[2]});
        }
        return points;
    }

    bool HatchEdges(std::vector<TDxfHatchEdge>& aEdges) const override {
        TDxfHatchEdge e;
        e.Kind = TDxfHatchEdge::heEllipse;
        e.Normal = Normal();
        e.Center = FCenter;
        e.Major = FMajor;
        e.Ratio = FRatio;
        e.Start = FStart;
        e.End = FEnd;
        aEdges.push_back(e);
        return true;
    }

  protected:
    // The ratio needs no change: the minor axis is derived from the major one and follows it.
    void ScaleSizes(double f) override {
        for (double& v : FMajor) v *= f;
    }
    void WriteGeometry(TDxfOut& o) const override;
    TCadPoint FCenter, FMajor;
    double FRatio, FStart, FEnd;
};

// Vertices in object coordinates, each with the elevation as its z.
class TDxfLWPolyline : public TDxfOcsEntity, public ICadExchangeLWPolyline {
  public:
    // The bulge list takes its length from FVertices after the move, which works because FVertices
    // is declared before FBulges and members are initialised in that order. From then on there is
    // one bulge for each vertex.
    explicit TDxfLWPolyline(std::vector<TCadPoint> aVertices)
        : FVertices(std::move(aVertices)), FBulges(FVertices.size(), 0.0) {}
    const char* DxfType() const override { return "LWPOLYLINE"; }
    const char* DxfSubclass() const override { return "AcDbPolyline"; }
    std::vector<TCadPoint*> Points() override {
        std::vector<TCadPoint*> points;
        for (TCadPoint& v : FVertices) points.push_back(&v);
        return points;
    }
    // The vertices and the points that bound the bulge arcs, each widened by half the constant
    // width: the outline as drawn.
    std::vector<TCadPoint> ExtentPoints() override {
        std::vector<TCadPoint> own;
        const std::size_t n = FVertices.size();
        for (std::size_t i = 0; i < n; ++i) {
            own.push_back(FVertices[i]);
            // A bulge belongs to the segment that begins at its vertex, so the last one describes
            // the closing segment back to vertex 0. That segment counts only in a closed polyline.
            const std::size_t next = i + 1 < n ? i + 1 : 0;
            if (FBulges[i] == 0 || (next == 0 && !FClosed)) continue;
            for (const TCadPoint& p : BulgeArcBoundPoints(FVertices[i], FVertices[next], FBulges[i]))
                own.push_back(p);
        }
        const double h = std::abs(FWidth) / 2;
        std::vector<TCadPoint> points;
        for (const TCadPoint& p : own) {
            // Without a width the points go straight to the world. With one, each point is
            // replaced by four corners at half the width along the object axes; a width of 4 moves
            // them by 2 in both directions.
            if (h == 0) {
                points.push_back(ToWorld(p));
                continue;
            }
            for (const double dx : {-h, h})
                for (const double dy : {-h, h}) points.push_back(ToWorld({p[0] + dx, p[1] + dy, p[2]}));
        }
        return points;
    }
    // The index names the vertex where the segment starts. An index outside the list throws; the
    // value itself is tested for being finite only when the file is written.
    void SetBulge(int aIndex, double aBulge) override {
        if (aIndex < 0 || aIndex >= static_cast<int>(FBulges.size()))
            throw TCadExchangeError("vertex " + std::to_string(aIndex) + " outside the polyline");
        FBulges[static_cast<std::size_t>(aIndex)] = aBulge;
    }
    // The format has one elevation for the whole polyline. Setting it on each vertex keeps them
    // equal, and WriteGeometry depends on that when it writes the z of the first vertex alone.
    void SetElevation(double aElevation) override {
        for (TCadPoint& v : FVertices) v[2] = aElevation;
    }
    void SetConstantWidth(double aWidth) override { FWidth = aWidth; }
    void SetClosed(bool aClosed) override { FClosed = aClosed; }
    // A boundary is closed whether or not the polyline is.
    bool HatchEdges(std::vector<TDxfHatchEdge>& aEdges) const override {
        TDxfHatchEdge e;
        e.Kind = TDxfHatchEdge::hePolyline;
        e.Normal = Normal();
        e.Vertices = FVertices;
        e.Bulges = FBulges;
        // In an open polyline the last bulge has no segment to shape. As the boundary is closed
        // here, that bulge would bend the closing edge, so it is cleared in the copy and the
        // closing edge is straight.
        if (!FClosed && !e.Bulges.empty()) e.Bulges.back() = 0;
        aEdges.push_back(e);
        return true;
    }

  protected:
    // The arc from aFrom to aTo with the bulge aBulge (tan of a quarter of the included angle,
    // counter-clockwise when positive); its centre lies on the chord's perpendicular bisector.
    static std::vector<TCadPoint> BulgeArcBoundPoints(const TCadPoint& aFrom, const TCadPoint& aTo,
                                                      double aBulge) {
        const double dx = aTo[0] - aFrom[0], dy = aTo[1] - aFrom[1];
        const double chord = std::hypot(dx, dy);
        // Coinciding ends have no chord to build an arc on, and they give no points. The callers
        // already leave out a bulge of 0, which would be a division by zero below.
        if (!(chord > 0) || !std::isfinite(aBulge)) return {};
        // For a chord of 2 and a bulge of 1 this gives 2 * 2 / 4 = 1, and the offset below is 0: a
        // half circle about the middle of the chord.
        const double radius = chord * (1 + aBulge * aBulge) / (4 * std::abs(aBulge));
        const double offset = (1 - aBulge * aBulge) / (4 * aBulge);  // times the chord, to the left
        const TCadPoint center{(aFrom[0] + aTo[0]) / 2 - dy * offset, (aFrom[1] + aTo[1]) / 2 + dx * offset,
                               aFrom[2]};
        const double sweep = 4 * std::atan(aBulge);
        // The start angle is that of aFrom seen from the centre. The sweep is signed, four times
        // the arc tangent of the bulge: 180 degrees for 1 and -180 for -1.
        const double start = std::atan2(aFrom[1] - center[1], aFrom[0] - center[0]);
        // Clockwise arcs are bounded like the counter-clockwise one from the other end.
        const double from = sweep >= 0 ? start : start + sweep;
        const double tau = 2 * std::numbers::pi;
        // ArcBoundPoints expects a start between 0 and one turn and a sweep that is not negative,
        // so both are brought into that form here.
        return ArcBoundPoints(center, radius, std::fmod(std::fmod(from, tau) + tau, tau), std::abs(sweep));
    }
    void ScaleSizes(double f) override { FWidth *= std::abs(f); }
    void WriteGeometry(TDxfOut& o) const override;
    std::vector<TCadPoint> FVertices;
    std::vector<double> FBulges;
    double FWidth = 0;
    bool FClosed = false;
};

class TDxfInsert : public TDxfEntity {
  public:
    TDxfInsert(const TCadPoint& p, std::string aName, double xs, double ys, double zs, double rot, int rows,
               int cols, double rs, double cs)
        : FP(p),
          FName(std::move(aName)),
          FScale{xs, ys, zs},
          FRotation(rot),
          FRows(rows),
          FColumns(cols),
          FRowSpacing(rs),
          FColumnSpacing(cs) {}
    const char* DxfType() const override { return "INSERT"; }
    const char* DxfSubclass() const override { return "AcDbBlockReference"; }
    std::vector<TCadPoint*> Points() override { return {&FP}; }
    // DxfText uses this name to refuse a reference to a block the drawing lacks, and ZoomExtents
    // uses it to find the contents.
    std::string ReferencedBlock() const override { return FName; }
    int Rows() const { return FRows; }
    int Columns() const { return FColumns; }
    // A point of the block (base point aBase) where the insert's element (aRow, aColumn) puts it;
    // the insert's normal is not applied.
    TCadPoint Place(const TCadPoint& p, const TCadPoint& aBase, int aRow, int aColumn) const {
        const double x = (p[0] - aBase[0]) * FScale[0] + aColumn * FColumnSpacing;
        const double y = (p[1] - aBase[1]) * FScale[1] + aRow * FRowSpacing;
        const double c = std::cos(FRotation), s = std::sin(FRotation);
        return {FP[0] + x * c - y * s, FP[1] + x * s + y * c, FP[2] + (p[2] - aBase[2]) * FScale[2]};
    }

  protected:
    // Signs are kept, since a negative scale mirrors the block. The spacings have to follow
    // because Place does not multiply them by the scale.
    void ScaleSizes(double f) override {
        for (double& s : FScale) s *= f;
        FRowSpacing *= f;
        FColumnSpacing *= f;
    }
    void WriteGeometry(TDxfOut& o) const override;

  public:
    // The attributes that follow the reference in the file.
    std::vector<std::unique_ptr<TDxfEntity>> Attributes;

  protected:
    TCadPoint FP;
    std::string FName;
    TCadPoint FScale;
    double FRotation;
    int FRows, FColumns;
    double FRowSpacing, FColumnSpacing;
};

// A single-line text; points in the object coordinates of the normal, angles in radians in
// memory and degrees in the file.
class TDxfText : public TDxfOcsEntity, public virtual ICadExchangeText {
  public:
    // The alignment point starts out at the insertion point, so a text that is given an alignment
    // without a point of its own stays where it was put.
    TDxfText(std::string aText, const TCadPoint& p, double aHeight)
        : FText(std::move(aText)), FP(p), FAlign(p), FHeight(aHeight) {}
    const char* DxfType() const override { return "TEXT"; }
    const char* DxfSubclass() const override { return "AcDbText"; }
    std::vector<TCadPoint*> Points() override { return {&FP, &FAlign}; }
    // The insertion point stands for the whole text: its drawn width depends on a font, which is
    // not measured here.
    std::vector<TCadPoint> ExtentPoints() override { return {ToWorld(FP)}; }
    void SetRotation(double a) override { FRotation = Finite(a, "text rotation"); }
    void SetScaleFactor(double f) override {
        // Written as a negated comparison so that NaN is refused together with 0 and negative
        // factors.
        if (!(f > 0) || !std::isfinite(f)) throw TCadExchangeError("a text's width factor must be above 0");
        FWidth = f;
    }
    void SetObliqueAngle(double a) override { FOblique = Finite(a, "oblique angle"); }
    void SetStyleName(const std::string& aName) override { FStyle = DxfSymbolName(aName, "text style"); }
    void SetHorizontalAlignment(int a) override {
        if (a < 0 || a > 5)
            throw TCadExchangeError("horizontal text alignment " + std::to_string(a) + " is not 0 to 5");
        FHorizontal = a;
    }
    void SetVerticalAlignment(int a) override {
        if (a < 0 || a > 3)
            throw TCadExchangeError("vertical text alignment " + std::to_string(a) + " is not 0 to 3");
        FVertical = a;
    }
    // The point reaches the file only when a horizontal or vertical alignment is set; see
    // WriteTextGroups.
    void SetTextAlignmentPoint(const TCadPoint& p) override { FAlign = p; }

  protected:
    static double Finite(double v, const char* aWhat) {
        if (!std::isfinite(v))
            throw TCadExchangeError(std::string("the ") + aWhat + " is not a finite number");
        return v;
    }
    void ScaleSizes(double f) override { FHeight *= std::abs(f); }
    // The groups of the text subclass up to the normal.
    void WriteTextGroups(TDxfOut& o) const;
    void WriteGeometry(TDxfOut& o) const override;
    std::string FText;
    TCadPoint FP, FAlign;
    double FHeight;
    double FRotation = 0, FWidth = 1, FOblique = 0;
    std::string FStyle = "Standard";
    int FHorizontal = 0, FVertical = 0;
};

// An attribute definition (with a prompt) or an attribute of a block reference.
class TDxfAttribute : public TDxfText, public ICadExchangeAttribute {
  public:
    // One class serves both kinds because they differ in the type name, the subclass marker and
    // the prompt. An empty tag throws in DxfSymbolName.
    TDxfAttribute(bool aDefinition, std::string aTag, std::string aValue, std::string aPrompt,
                  const TCadPoint& p, double aHeight)
        : TDxfText(std::move(aValue), p, aHeight),
          FDefinition(aDefinition),
          FTag(DxfSymbolName(aTag, "attribute tag")),
          FPrompt(std::move(aPrompt)) {
        // Runs after DxfSymbolName has replaced the reserved characters, so "PART NO" ends up as
        // "PART_NO".
        for (char& c : FTag)
            if (c == ' ') c = '_';  // a tag holds no blank
    }
    const char* DxfType() const override { return FDefinition ? "ATTDEF" : "ATTRIB"; }
    // The flags are a sum of up to four bits, hence the limit of 15; the value is written
    // unchanged under group 70.
    void SetMode(int aFlags) override {
        if (aFlags < 0 || aFlags > 15)
            throw TCadExchangeError("attribute mode " + std::to_string(aFlags) + " is not 0 to 15");
        FMode = aFlags;
    }

  protected:
    void WriteGeometry(TDxfOut& o) const override;

  private:
    bool FDefinition;
    std::string FTag, FPrompt;
    int FMode = 0;
};

// A multi-line text: insertion point in the world, the rotation written as the direction of
// the text's x axis.
class TDxfMText : public TDxfEntity, public ICadExchangeMText {
  public:
    // A width of 0 is allowed, and FillGeometry uses it for the label of a dimension. The
    // insertion point is tested for being finite only when it is written.
    TDxfMText(const TCadPoint& p, double aWidth, std::string aText)
        : FP(p), FWidth(aWidth), FText(std::move(aText)) {
        if (!std::isfinite(aWidth) || aWidth < 0)
            throw TCadExchangeError("a multi-line text's width is below 0");
    }
    const char* DxfType() const override { return "MTEXT"; }
    const char* DxfSubclass() const override { return "AcDbMText"; }
    std::vector<TCadPoint*> Points() override { return {&FP}; }
    void SetAttachmentPoint(int a) override {
        if (a < 1 || a > 9)
            throw TCadExchangeError("attachment point " + std::to_string(a) + " is not 1 to 9");
        FAttachment = a;
    }
    void SetDrawingDirection(int a) override {
        if (a < 1 || a > 5)
            throw TCadExchangeError("drawing direction " + std::to_string(a) + " is not 1 to 5");
        FDirection = a;
    }
    void SetHeight(double h) override {
        if (!std::isfinite(h) || h < 0) throw TCadExchangeError("a multi-line text's height is below 0");
        FHeight = h;
    }
    void SetRotation(double a) override {
        if (!std::isfinite(a)) throw TCadExchangeError("the text rotation is not a finite number");
        FRotation = a;
    }
    void SetLineSpacingFactor(double f) override {
        if (!(f >= 0.25 && f <= 4))
            throw TCadExchangeError("a line spacing factor must lie between 0.25 and 4");
        FSpacing = f;
    }

  protected:
    // The line spacing is a factor relative to the height and needs no scaling.
    void ScaleSizes(double f) override {
        FHeight *= std::abs(f);
        FWidth *= std::abs(f);
    }
    void WriteGeometry(TDxfOut& o) const override;

  private:
    TCadPoint FP;
    double FWidth;
    std::string FText;
    int FAttachment = 1, FDirection = 1;
    double FHeight = 2.5, FRotation = 0, FSpacing = 1;
};

// A hatch: loops of edges taken from the bounding objects, the pattern definitions and the
// seed points. The loops stay in the coordinates of their objects until the file is written,
// where they go into the object coordinates of the hatch's normal. The writer keeps no
// association with the bounding objects, which are written beside the hatch.
struct TDxfPatternLine {
    double AngleDegrees = 0;
    double BaseX = 0, BaseY = 0, OffsetX = 0, OffsetY = 0;
    std::vector<double> Dashes;
};

class TDxfHatch : public TDxfEntity, public ICadExchangeHatch {
  public:
    TDxfHatch(int aPatternType, std::string aName) : FPatternType(aPatternType), FName(std::move(aName)) {}
    const char* DxfType() const override { return "HATCH"; }
    const char* DxfSubclass() const override { return "AcDbHatch"; }
    std::vector<TCadPoint*> Points() override { return {}; }
    // Whether the hatch is a solid fill follows from the pattern name alone. It decides if pattern
    // angle, scale and definitions are written, and if they are reported by GroupCodes.
    bool Solid() const { return SameName(FName, "SOLID"); }

    void SetHatchStyle(int aStyle) override {
        if (aStyle < 0 || aStyle > 2)
            throw TCadExchangeError("hatch style " + std::to_string(aStyle) + " is not 0 to 2");
        FStyle = aStyle;
    }
    // Copies the outlines of the objects into a new loop, so changing an object later has no
    // effect on the hatch. The edges are gathered in a local list first; if an object is null or
    // cannot bound a hatch, the exception leaves the earlier loops as they were.
    void AppendLoop(const std::vector<ICadExchangeEntity*>& aObjects) override {
        std::vector<TDxfHatchEdge> edges;
        for (ICadExchangeEntity* o : aObjects) {
            const auto* e = dynamic_cast<const TDxfEntity*>(o);
            if (!e || !e->HatchEdges(edges))
                throw TCadExchangeError("a hatch loop holds an object that cannot bound it");
        }
        // An empty list adds no loop. The order of the calls matters, because the first loop is
        // written as the external one.
        if (!edges.empty()) FLoops.push_back(std::move(edges));
    }
    void Evaluate() override {}
    void SetOrigin(const TCadPoint& aOrigin) override { FOrigin = aOrigin; }
    void SetPatternAngle(double aAngle) override {
        if (!std::isfinite(aAngle)) throw TCadExchangeError("the pattern angle is not a finite number");
        // Kept in degrees, the unit of group 52 in the file and in SetGroupCodes; pi / 4 is stored
        // as 45.
        FAngleDegrees = aAngle * 180 / std::numbers::pi;
    }
    // Gives the pattern part of the hatch in the order in which WriteGeometry puts it in the file,
    // and in the order SetGroupCodes expects. The codes read from one hatch can therefore be
    // handed to another one.
    std::vector<TCadGroupCode> GroupCodes() const override {
        std::vector<TCadGroupCode> codes;
        AddCode(codes, 75, std::int16_t(FStyle));
        AddCode(codes, 76, std::int16_t(FPatternType));
        if (!Solid()) {
            AddCode(codes, 52, FAngleDegrees);
            AddCode(codes, 41, FScale);
            AddCode(codes, 77, std::int16_t(0));
            AddCode(codes, 78, std::int16_t(FPattern.size()));
            for (const TDxfPatternLine& l : FPattern) {
                AddCode(codes, 53, l.AngleDegrees);
                AddCode(codes, 43, l.BaseX);
                AddCode(codes, 44, l.BaseY);
                AddCode(codes, 45, l.OffsetX);
                AddCode(codes, 46, l.OffsetY);
                AddCode(codes, 79, std::int32_t(l.Dashes.size()));
                for (double d : l.Dashes) AddCode(codes, 49, d);
            }
        }
        // The count of seed points, which is also where SetGroupCodes stops reading.
        AddCode(codes, 98, std::int32_t(0));
        return codes;
    }
    void SetGroupCodes(const std::vector<TCadGroupCode>& aCodes) override;

    std::vector<TCadPoint> ExtentPoints() override;
    void ScaleEntity(const TCadPoint& aBasePoint, double aFactor) override;

  protected:
    void WriteGeometry(TDxfOut& o) const override;

  private:
    // A point of a loop in the hatch's object coordinates; edges of another plane are refused.
    TCadPoint InHatch(const TCadPoint& aWorld) const {
        const TPoint3D q = TPoint3D{aWorld[0], aWorld[1], aWorld[2]}.FromWcsToOcs(
            TPoint3D{Normal()[0], Normal()[1], Normal()[2]});
        return {q.x, q.y, q.z};
    }
    TCadPoint OcsToWorld(const TCadPoint& p, const TCadPoint& n) const {
        const TPoint3D q = TPoint3D{p[0], p[1], p[2]}.FromOcsToWcs(TPoint3D{n[0], n[1], n[2]});
        return {q.x, q.y, q.z};
    }
    // Arcs, ellipses and polylines bring their own plane. Their flat coordinates may go into the
    // file unconverted only if that plane's normal is the hatch's, so a difference above 1e-9 in a
    // component throws.
    void RequireHatchPlane(const TDxfHatchEdge& e) const {
        const TCadPoint& n = Normal();
        if (std::abs(e.Normal[0] - n[0]) > 1e-9 || std::abs(e.Normal[1] - n[1]) > 1e-9 ||
            std::abs(e.Normal[2] - n[2]) > 1e-9)
            throw TCadExchangeError("a hatch loop edge does not lie in the plane of the hatch");
    }
    // The points of the loops in world coordinates, each arc and ellipse sampled.
    std::vector<TCadPoint> LoopPoints() const;
    void WriteEdge(TDxfOut& o, const TDxfHatchEdge& e) const;

    int FPatternType;
    std::string FName;
    int FStyle = 0;
    double FAngleDegrees = 0;
    double FScale = 1;
    // Gives the elevation of a hatch without loops; as soon as there is a loop point, that point
    // decides.
    TCadPoint FOrigin{0, 0, 0};
    std::vector<std::vector<TDxfHatchEdge>> FLoops;
    std::vector<TDxfPatternLine> FPattern;
};

// Replaces the pattern data from a list of codes. Everything is parsed into local variables and
// checked before the members are assigned, so an exception leaves the hatch unchanged. Style,
// type, angle and scale keep their value if their code is absent, but the definitions start empty:
// a list without code 78 removes the old pattern lines.
void TDxfHatch::SetGroupCodes(const std::vector<TCadGroupCode>& aCodes) {
    // A number may arrive as a double or as one of two integer types; they are all read as double.
    // A text under a numeric code throws.
    auto real = [](const TCadGroupCode& c) {
        if (const auto* d = std::get_if<double>(&c.Value)) return *d;
        if (const auto* i = std::get_if<std::int16_t>(&c.Value)) return double(*i);
        if (const auto* i = std::get_if<std::int32_t>(&c.Value)) return double(*i);
        throw TCadExchangeError("group code " + std::to_string(c.Code) + " holds no number");
    };
    std::vector<TDxfPatternLine> pattern;
    std::size_t i = 0;
    // Takes the next code only if it is the expected one, which enforces the fixed order within a
    // pattern line: 53, 43, 44, 45, 46, 79, then as many 49 as 79 announced. With 79 = 2 exactly
    // two dashes are read, and a third 49 is reported as unknown by the outer switch.
    auto next = [&](int aCode) -> double {
        if (i >= aCodes.size() || aCodes[i].Code != aCode)
            throw TCadExchangeError("group code " + std::to_string(aCode) +
                                    " expected in a pattern definition");
        return real(aCodes[i++]);
    };
    int style = FStyle, type = FPatternType;
    double angle = FAngleDegrees, scale = FScale;
    while (i < aCodes.size()) {
        const TCadGroupCode& c = aCodes[i];
        switch (c.Code) {
            case 75:
                style = int(real(c));
                ++i;
                break;
            case 76:
                type = int(real(c));
                ++i;
                break;
            case 52:
                angle = real(c);
                ++i;
                break;
            case 41:
                scale = real(c);
                ++i;
                break;
            // The code is accepted because GroupCodes produces it, but its value is not kept;
            // GroupCodes and WriteGeometry put 0 there.
            case 77:
                ++i;
                break;
            case 98:  // the writer keeps no seed points
                i = aCodes.size();
                break;
            case 78: {
                const double n = real(c);
                ++i;
                // Tested as a double before the conversion to int, so that NaN and numbers too
                // large for an int do not reach the cast.
                if (!(n >= 0 && n <= 32767))
                    throw TCadExchangeError("a hatch has 0 to 32767 pattern definitions");
                // If code 78 occurs twice, the later block of definitions replaces the earlier
                // one.
                pattern.clear();
                for (int k = 0; k < int(n); ++k) {
                    TDxfPatternLine l;
                    l.AngleDegrees = next(53);
                    l.BaseX = next(43);
                    l.BaseY = next(44);
                    l.OffsetX = next(45);
                    l.OffsetY = next(46);
                    const double dashes = next(79);
                    if (!(dashes >= 0 && dashes <= 1000))
                        throw TCadExchangeError("a pattern line has 0 to 1000 dashes");
                    for (int d = 0; d < int(dashes); ++d) l.Dashes.push_back(next(49));
                    pattern.push_back(std::move(l));
                }
                break;
            }
            default:
                throw TCadExchangeError("group code " + std::to_string(c.Code) +
                                        " is not hatch pattern data");
        }
    }
    if (style < 0 || style > 2 || type < 0 || type > 2)
        throw TCadExchangeError("hatch style or pattern type out of range");
    for (const TDxfPatternLine& l : pattern) {
        bool finite = std::isfinite(l.AngleDegrees) && std::isfinite(l.BaseX) && std::isfinite(l.BaseY) &&
                      std::isfinite(l.OffsetX) && std::isfinite(l.OffsetY);
        for (double d : l.Dashes) finite = finite && std::isfinite(d);
        if (!finite) throw TCadExchangeError("a pattern definition value is not a finite number");
    }
    // From here on nothing can throw, so the new values are taken over together.
    FStyle = style;
    FPatternType = type;
    FAngleDegrees = angle;
    FScale = scale;
    FPattern = std::move(pattern);
}

// Used for the extents and for finding the elevation. The result is in world coordinates: line
// edges and ellipses are kept that way, while arcs and polyline vertices are converted with the
// normal of their edge.
std::vector<TCadPoint> TDxfHatch::LoopPoints() const {
    std::vector<TCadPoint> points;
    constexpr int kSteps = 32;
    for (const auto& loop : FLoops)
        for (const TDxfHatchEdge& e : loop) switch (e.Kind) {
                case TDxfHatchEdge::heLine:
                    points.push_back(e.A);
                    points.push_back(e.B);
                    break;
                case TDxfHatchEdge::heArc: {
                    double sweep = e.End - e.Start;
                    while (sweep <= 0) sweep += 2 * std::numbers::pi;
                    // Counting up to and including kSteps puts both ends of the arc into the list,
                    // 33 points in total.
                    for (int k = 0; k <= kSteps; ++k) {
                        const double t = e.Start + sweep * k / kSteps;
                        points.push_back(OcsToWorld({e.Center[0] + e.Radius * std::cos(t),
                                                     e.Center[1] + e.Radius * std::sin(t), e.Center[2]},
                                                    e.Normal));
                    }
                    break;
                }
                case TDxfHatchEdge::heEllipse: {
                    const TCadPoint& n = e.Normal;
                    const TCadPoint minor{e.Ratio * (n[1] * e.Major[2] - n[2] * e.Major[1]),
                                          e.Ratio * (n[2] * e.Major[0] - n[0] * e.Major[2]),
                                          e.Ratio * (n[0] * e.Major[1] - n[1] * e.Major[0])};
                    double sweep = e.End - e.Start;
                    if (!(sweep > 0)) sweep += 2 * std::numbers::pi;
                    for (int k = 0; k <= kSteps; ++k) {
                        const double t = e.Start + sweep * k / kSteps, c = std::cos(t), s = std::sin(t);
                        points.push_back({e.Center[0] + c * e.Major[0] + s * minor[0],
                                          e.Center[1] + c * e.Major[1] + s * minor[1],
                                          e.Center[2] + c * e.Major[2] + s * minor[2]});
                    }
                    break;
                }
                case TDxfHatchEdge::hePolyline:
                    for (const TCadPoint& v : e.Vertices) points.push_back(OcsToWorld(v, e.Normal));
                    break;
            }
    return points;
}

std::vector<TCadPoint> TDxfHatch::ExtentPoints() {
    return LoopPoints();
}

// The general version would move nothing, since Points() is empty for a hatch. Here each part is
// scaled in the system it is stored in, and the pattern is scaled with the outline so that its
// lines keep their place relative to it.
void TDxfHatch::ScaleEntity(const TCadPoint& aBasePoint, double aFactor) {
    auto scaleAbout = [aFactor](TCadPoint& p, const TCadPoint& base) {
        for (int i = 0; i < 3; ++i) p[i] = base[i] + (p[i] - base[i]) * aFactor;
    };
    // The base point as seen in the plane with normal n. It is computed for each edge because the
    // edges keep the normals of their source objects.
    auto inOcs = [&](const TCadPoint& n) {
        const TPoint3D q =
            TPoint3D{aBasePoint[0], aBasePoint[1], aBasePoint[2]}.FromWcsToOcs(TPoint3D{n[0], n[1], n[2]});
        return TCadPoint{q.x, q.y, q.z};
    };
    for (auto& loop : FLoops)
        for (TDxfHatchEdge& e : loop) {
            scaleAbout(e.A, aBasePoint);
            scaleAbout(e.B, aBasePoint);
            // The centre of an ellipse is a world point, that of an arc an object point, so they
            // need different base points. The major axis is a direction and is just multiplied.
            if (e.Kind == TDxfHatchEdge::heEllipse) {
                scaleAbout(e.Center, aBasePoint);
                for (double& v : e.Major) v *= aFactor;
            } else {
                scaleAbout(e.Center, inOcs(e.Normal));
            }
            e.Radius *= std::abs(aFactor);
            for (TCadPoint& v : e.Vertices) scaleAbout(v, inOcs(e.Normal));
        }
    // The base points of the pattern lines lie in the hatch's own plane, so they are moved about
    // the converted base point, while offsets and dashes are plain lengths. With a factor of 2 an
    // offset of 3 becomes 6.
    const TCadPoint base = InHatch(aBasePoint);
    for (TDxfPatternLine& l : FPattern) {
        l.BaseX = base[0] + (l.BaseX - base[0]) * aFactor;
        l.BaseY = base[1] + (l.BaseY - base[1]) * aFactor;
        l.OffsetX *= aFactor;
        l.OffsetY *= aFactor;
        for (double& d : l.Dashes) d *= aFactor;
    }
    FThickness *= aFactor;
}

// Writes one edge of a loop that is not a single polyline. The number under 72 tells the reader
// which kind follows: 1 a line, 2 an arc, 3 an ellipse. The groups after it must stay in this
// order, because codes such as 10 and 40 recur from edge to edge.
void TDxfHatch::WriteEdge(TDxfOut& o, const TDxfHatchEdge& e) const {
    const double deg = 180 / std::numbers::pi;
    switch (e.Kind) {
        case TDxfHatchEdge::heLine: {
            // Line edges are stored in world coordinates and converted here; the z is dropped, as
            // the elevation is written once for the whole hatch.
            const TCadPoint a = InHatch(e.A), b = InHatch(e.B);
            o.Int(72, 1);
            o.Real(10, a[0]);
            o.Real(20, a[1]);
            o.Real(11, b[0]);
            o.Real(21, b[1]);
            return;
        }
        case TDxfHatchEdge::heArc:
            // The centre is written without conversion. That is right only when arc and hatch
            // share the normal, which this call ensures.
            RequireHatchPlane(e);
            o.Int(72, 2);
            o.Real(10, e.Center[0]);
            o.Real(20, e.Center[1]);
            o.Real(40, e.Radius);
            o.Real(50, e.Start * deg);
            o.Real(51, e.End * deg);
            // The arc runs counter-clockwise from start to end. Clockwise bulges have had their
            // ends exchanged before they get here.
            o.Int(73, 1);
            return;
        case TDxfHatchEdge::heEllipse: {
            RequireHatchPlane(e);
            const TCadPoint c = InHatch(e.Center);
            // The major axis is a direction, and the conversion turns about the origin, so it can
            // be passed through like a point.
            const TPoint3D m = TPoint3D{e.Major[0], e.Major[1], e.Major[2]}.FromWcsToOcs(
                TPoint3D{Normal()[0], Normal()[1], Normal()[2]});
            // The file keeps the angles of the parameters' points, not the parameters.
            auto angle = [&](double t) { return std::atan2(e.Ratio * std::sin(t), std::cos(t)) * deg; };
            o.Int(72, 3);
            o.Real(10, c[0]);
            o.Real(20, c[1]);
            o.Real(11, m.x);
            o.Real(21, m.y);
            o.Real(40, e.Ratio);
            o.Real(50, angle(e.Start));
            // On a whole ellipse the first and last angle would come out the same and the edge
            // would collapse, so the end is written as the start plus 360. Parameters 0 and 2 pi
            // give 0 and 360.
            const bool whole = e.End == e.Start || e.End - e.Start >= 2 * std::numbers::pi;
            o.Real(51, whole ? angle(e.Start) + 360 : angle(e.End));
            o.Int(73, 1);
            return;
        }
        case TDxfHatchEdge::hePolyline:
            return;  // written as a loop of its own
    }
}

void TDxfHatch::WriteGeometry(TDxfOut& o) const {
    const std::vector<TCadPoint> points = LoopPoints();
    // The boundary coordinates are two-dimensional, so their common height has to go into the
    // elevation point. It is read off the first loop point, seen in the hatch's system.
    const double elevation = points.empty() ? InHatch(FOrigin)[2] : InHatch(points.front())[2];
    o.Point(10, {0, 0, elevation});
    o.Point(210, Normal());
    o.Str(2, FName);
    o.Int(70, Solid() ? 1 : 0);
    o.Int(71, 0);
    o.Int(91, static_cast<long long>(FLoops.size()));
    for (std::size_t i = 0; i < FLoops.size(); ++i) {
        const std::vector<TDxfHatchEdge>& loop = FLoops[i];
        // The first loop is flagged as external; the later ones go without that flag.
        const int external = i == 0 ? 1 : 0;
        // A loop made of one polyline has a compact form of its own, marked by the bit 2 in group
        // 92. A polyline together with other objects cannot use it and is split into pieces
        // further down.
        if (loop.size() == 1 && loop[0].Kind == TDxfHatchEdge::hePolyline) {
            const TDxfHatchEdge& e = loop[0];
            RequireHatchPlane(e);
            // Group 72 announces whether bulges follow. If one vertex has a bulge, it is written
            // for every vertex, zeros included, so that the layout is the same throughout the
            // loop.
            const bool bulges =
                std::any_of(e.Bulges.begin(), e.Bulges.end(), [](double b) { return b != 0; });
            o.Int(92, external | 2);
            o.Int(72, bulges ? 1 : 0);
            o.Int(73, 1);
            o.Int(93, static_cast<long long>(e.Vertices.size()));
            for (std::size_t k = 0; k < e.Vertices.size(); ++k) {
                o.Real(10, e.Vertices[k][0]);
                o.Real(20, e.Vertices[k][1]);
                if (bulges) o.Real(42, e.Bulges[k]);
            }
        } else {
            // Polylines among other edges go as their segments: lines and bulge arcs.
            std::vector<TDxfHatchEdge> edges;
            for (const TDxfHatchEdge& e : loop) {
                if (e.Kind != TDxfHatchEdge::hePolyline) {
                    edges.push_back(e);
                    continue;
                }
                RequireHatchPlane(e);
                const std::size_t n = e.Vertices.size();
                // Visits each vertex as the start of a segment, the last one included, whose
                // segment leads back to vertex 0. A polyline of one vertex yields no segment.
                for (std::size_t k = 0; k + 1 < n || (n > 1 && k + 1 == n); ++k) {
                    const TCadPoint& a = e.Vertices[k];
                    const TCadPoint& b = e.Vertices[(k + 1) % n];
                    const double bulge = e.Bulges[k];
                    TDxfHatchEdge piece;
                    piece.Normal = e.Normal;
                    const double dx = b[0] - a[0], dy = b[1] - a[1], chord = std::hypot(dx, dy);
                    // A straight segment becomes a line edge in world coordinates, the form
                    // WriteEdge expects. The same goes for two coinciding vertices, for which no
                    // arc can be computed.
                    if (bulge == 0 || !(chord > 0)) {
                        piece.A = OcsToWorld(a, e.Normal);
                        piece.B = OcsToWorld(b, e.Normal);
                    } else {
                        // The geometry is that of BulgeArcBoundPoints. From (0, 0) to (2, 0) with
                        // a bulge of 1 the offset is 0, the centre (1, 0) and the radius 1; the
                        // arc starts at 180 degrees and ends at 0, passing below the chord.
                        const double offset = (1 - bulge * bulge) / (4 * bulge);
                        piece.Kind = TDxfHatchEdge::heArc;
                        piece.Center = {(a[0] + b[0]) / 2 - dy * offset, (a[1] + b[1]) / 2 + dx * offset,
                                        a[2]};
                        piece.Radius = chord * (1 + bulge * bulge) / (4 * std::abs(bulge));
                        const double from = std::atan2(a[1] - piece.Center[1], a[0] - piece.Center[0]);
                        const double to = std::atan2(b[1] - piece.Center[1], b[0] - piece.Center[0]);
                        // A negative bulge runs clockwise, but WriteEdge marks arcs as
                        // counter-clockwise. Exchanging the ends describes the same curve in that
                        // direction.
                        piece.Start = bulge > 0 ? from : to;
                        piece.End = bulge > 0 ? to : from;
                    }
                    edges.push_back(piece);
                }
            }
            o.Int(92, external);
            // The count must be that of the pieces, not of the objects in the loop, so it is
            // written after the polylines have been split.
            o.Int(93, static_cast<long long>(edges.size()));
            for (const TDxfHatchEdge& e : edges) WriteEdge(o, e);
        }
        // No source objects are listed for the loop, in keeping with a hatch that has no
        // association.
        o.Int(97, 0);
    }
    o.Int(75, FStyle);
    o.Int(76, FPatternType);
    if (!Solid()) {
        o.Real(52, FAngleDegrees);
        o.Real(41, FScale);
        o.Int(77, 0);
        o.Int(78, static_cast<long long>(FPattern.size()));
        for (const TDxfPatternLine& l : FPattern) {
            o.Real(53, l.AngleDegrees);
            o.Real(43, l.BaseX);
            o.Real(44, l.BaseY);
            o.Real(45, l.OffsetX);
            o.Real(46, l.OffsetY);
            o.Int(79, static_cast<long long>(l.Dashes.size()));
            for (double d : l.Dashes) o.Real(49, d);
        }
    }
    o.Int(98, 0);
}

}  // namespace

// The normal, when it is not the default (0, 0, 1), closes the groups of every kind.
static void WriteNormal(TDxfOut& o, const TDxfEntity& e) {
    // Compared exactly: a normal that differs from the default by a rounding error is written out,
    // which costs three groups but loses nothing.
    const TCadPoint& n = e.Normal();
    if (n[0] != 0 || n[1] != 0 || n[2] != 1) o.Point(210, n);
}

// The thickness and the normal close the groups of most kinds.
static void WriteThicknessAndNormal(TDxfOut& o, const TDxfEntity& e) {
    if (e.Thickness() != 0) o.Real(39, e.Thickness());
    WriteNormal(o, e);
}

void TDxfPoint::WriteGeometry(TDxfOut& o) const {
    o.Point(10, FP);
    WriteThicknessAndNormal(o, *this);
}

void TDxfLine::WriteGeometry(TDxfOut& o) const {
    if (FThickness != 0) o.Real(39, FThickness);
    o.Point(10, FP1);
    o.Point(11, FP2);
    WriteNormal(o, *this);
}

void TDxfSolid::WriteGeometry(TDxfOut& o) const {
    // The corners go under the codes 10, 11, 12 and 13 in their stored order; exchanging the last
    // two would twist the shape.
    for (int i = 0; i < 4; ++i) o.Point(10 + i, FCorners[static_cast<std::size_t>(i)]);
    WriteThicknessAndNormal(o, *this);
}

void TDxfCircle::WriteGeometry(TDxfOut& o) const {
    if (FThickness != 0) o.Real(39, FThickness);
    o.Point(10, FCenter);
    o.Real(40, FRadius);
    WriteNormal(o, *this);
}

void TDxfArc::WriteGeometry(TDxfOut& o) const {
    // An arc is written as a circle with a second subclass part. The normal belongs to the circle
    // part, so it has to be out before the marker that follows.
    TDxfCircle::WriteGeometry(o);
    o.Str(100, "AcDbArc");
    o.Real(50, FStart * 180 / std::numbers::pi);
    o.Real(51, FEnd * 180 / std::numbers::pi);
}

void TDxfEllipse::WriteGeometry(TDxfOut& o) const {
    o.Point(10, FCenter);
    o.Point(11, FMajor);
    WriteNormal(o, *this);
    o.Real(40, FRatio);
    // The parameters stay in radians here, whereas the angles of an arc are written in degrees.
    o.Real(41, FStart);
    o.Real(42, FEnd);
}

void TDxfLWPolyline::WriteGeometry(TDxfOut& o) const {
    o.Int(90, static_cast<long long>(FVertices.size()));
    o.Int(70, FClosed ? 1 : 0);
    o.Real(43, FWidth);
    // Index 0 exists because AddLightWeightPolyline refuses an empty coordinate list. The z of the
    // first vertex stands for them all; see SetElevation.
    if (FVertices[0][2] != 0) o.Real(38, FVertices[0][2]);
    if (FThickness != 0) o.Real(39, FThickness);
    for (std::size_t i = 0; i < FVertices.size(); ++i) {
        o.Real(10, FVertices[i][0]);
        o.Real(20, FVertices[i][1]);
        // A bulge follows the coordinates of its vertex, and leaving it out means a straight
        // segment.
        if (FBulges[i] != 0) o.Real(42, FBulges[i]);
    }
    WriteNormal(o, *this);
}

void TDxfInsert::WriteGeometry(TDxfOut& o) const {
    o.Str(2, FName);
    o.Point(10, FP);
    // Scales of 1, a rotation of 0 and a single row and column are what a reader assumes when the
    // groups are missing, so they are not written.
    if (FScale[0] != 1) o.Real(41, FScale[0]);
    if (FScale[1] != 1) o.Real(42, FScale[1]);
    if (FScale[2] != 1) o.Real(43, FScale[2]);
    if (FRotation != 0) o.Real(50, FRotation * 180 / std::numbers::pi);  // degrees in the file
    // One count different from 1 brings out all four groups, so that counts and spacings are found
    // together.
    if (FColumns != 1 || FRows != 1) {
        o.Int(70, FColumns);
        o.Int(71, FRows);
        o.Real(44, FColumnSpacing);
        o.Real(45, FRowSpacing);
    }
    WriteNormal(o, *this);
}

namespace {
// Radians of the interface as the degrees of the file: a value within a rounding error of a
// whole billionth of a degree is written as that (30 degrees come back as 30, not
// 29.999999999999996).
double FileDegrees(double aRadians) {
    const double degrees = aRadians * 180 / std::numbers::pi;
    // 30.0000000005 degrees is not altered: the nearest billionth is about 5e-10 away, far more
    // than the 3e-11 allowed at that size. The snapping thus removes rounding noise from the
    // conversion and not deliberate digits.
    const double snapped = std::round(degrees * 1e9) / 1e9;
    return std::abs(degrees - snapped) <= 1e-12 * std::max(1.0, std::abs(degrees)) ? snapped : degrees;
}
}  // namespace

// The part that texts and attributes have in common. The callers add the next subclass marker and
// the vertical alignment, whose group code differs between them.
void TDxfText::WriteTextGroups(TDxfOut& o) const {
    if (FThickness != 0) o.Real(39, FThickness);
    o.Point(10, FP);
    o.Real(40, FHeight);
    o.Str(1, FText);
    if (FRotation != 0) o.Real(50, FileDegrees(FRotation));
    if (FWidth != 1) o.Real(41, FWidth);
    if (FOblique != 0) o.Real(51, FileDegrees(FOblique));
    // DxfText sets StyleOf before the first entity is written; it replaces a style the drawing
    // lacks with "Standard". Without it the stored name is used as it is.
    const std::string style = o.StyleOf ? o.StyleOf(FStyle) : FStyle;
    if (!SameName(style, "Standard")) o.Str(7, style);
    if (FHorizontal != 0) o.Int(72, FHorizontal);
    // The second point has a meaning only for an aligned text. Its condition has to cover the
    // vertical alignment too, although that group is written later by the caller.
    if (FHorizontal != 0 || FVertical != 0) o.Point(11, FAlign);
    WriteNormal(o, *this);
}

void TDxfText::WriteGeometry(TDxfOut& o) const {
    WriteTextGroups(o);
    o.Str(100, "AcDbText");
    // The vertical alignment belongs to the second subclass part, which is why it comes after this
    // marker and not beside the horizontal one. Attributes put it under 74 instead of 73.
    if (FVertical != 0) o.Int(73, FVertical);
}

void TDxfAttribute::WriteGeometry(TDxfOut& o) const {
    WriteTextGroups(o);
    if (FDefinition) {
        o.Str(100, "AcDbAttributeDefinition");
        o.Str(3, FPrompt);
    } else {
        o.Str(100, "AcDbAttribute");
    }
    o.Str(2, FTag);
    o.Int(70, FMode);
    if (FVertical != 0) o.Int(74, FVertical);
}

void TDxfMText::WriteGeometry(TDxfOut& o) const {
    o.Point(10, FP);
    o.Real(40, FHeight);
    o.Real(41, FWidth);
    o.Int(71, FAttachment);
    o.Int(72, FDirection);
    // The text in pieces of at most 250 characters: all but the last under group 3.
    std::vector<std::string> pieces;
    // The length is counted in characters, not bytes, and the cut falls between two code points.
    // Cutting inside a UTF-8 sequence would make AppendText write question marks on both sides.
    std::string piece;
    int count = 0;
    for (std::size_t i = 0; i < FText.size();) {
        const std::size_t start = i;
        NextCodePoint(FText, i);
        piece.append(FText, start, i - start);
        if (++count == 250) {
            pieces.push_back(std::move(piece));
            // The string has been moved from, so it is cleared to give it a known state before the
            // next piece is collected.
            piece.clear();
            count = 0;
        }
    }
    // The remainder becomes the last piece; an empty text still yields one empty piece, so back()
    // below is valid. 600 characters give two pieces under 3 and one of 100 under 1; exactly 250
    // give a single piece under 1.
    if (!piece.empty() || pieces.empty()) pieces.push_back(std::move(piece));
    for (std::size_t k = 0; k + 1 < pieces.size(); ++k) o.Str(3, pieces[k]);
    o.Str(1, pieces.back());
    const std::string style = o.StyleOf ? o.StyleOf("Standard") : "Standard";
    o.Str(7, style);
    WriteNormal(o, *this);
    // The x axis of the text: the rotation in the plane of the normal.
    const TPoint3D dir = TPoint3D{std::cos(FRotation), std::sin(FRotation), 0}.FromOcsToWcs(
        TPoint3D{Normal()[0], Normal()[1], Normal()[2]});
    // The direction is given in world coordinates and follows the normal. With the default normal
    // and a rotation of 90 degrees it is close to (0, 1, 0).
    o.Point(11, {dir.x, dir.y, dir.z});
    if (FSpacing != 1) {
        o.Int(73, 1);
        o.Real(44, FSpacing);
    }
}

// ---- dimensions and leaders ----

namespace {
TPoint3D P3(const TCadPoint& p) {
    return TPoint3D{p[0], p[1], p[2]};
}
TCadPoint C3(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}
// The direction of a vector in the xy plane in degrees, from 0 up to one turn: (0, -1) gives 270,
// not -90. A vector without length gives 0.
double DirectionDeg(const TPoint3D& v) {
    const double a = std::atan2(v.y, v.x) * 180 / std::numbers::pi;
    return a < 0 ? a + 360 : a;
}
}  // namespace

// A dimension: its definition points as the drawing format keeps them (10 on the dimension line
// at the second extension line, 13 and 14 the origins; for angles 13-14 and 15-10 the two lines,
// 16 a point of the arc) and the geometry block the writer draws for readers that show blocks.
class TDxfDimension : public TDxfEntity, public ICadExchangeDimension {
  public:
    enum TKind : std::uint8_t { dkAligned, dkRotated, dkAngular };
    TDxfDimension(TKind aKind, const TCadPoint& a, const TCadPoint& b, const TCadPoint& c, const TCadPoint& d,
                  double aRotation)
        : FKind(aKind), FRotation(aRotation) {
        for (const TCadPoint* p : {&a, &b, &c, &d})
            for (double v : *p)
                if (!std::isfinite(v)) throw TCadExchangeError("a dimension point is not a finite number");
        // The meaning of the four points depends on the kind. For an angle they are the vertex, a
        // point on each line and a point of the arc, and the vertex is stored twice because the
        // format describes two full lines. The other kinds use three points and the rotation.
        if (aKind == dkAngular) {
            FP13 = a, FP14 = b, FP15 = a, FP10 = c, FP16 = d, FP11 = d;
            // Readers measure counter-clockwise from the first line to the second: the lines
            // are ordered so that this sweep holds the arc point.
            const TPoint3D v = P3(a);
            const double s = DirectionDeg(P3(b) - v), e = DirectionDeg(P3(c) - v),
                         p = DirectionDeg(P3(d) - v);
            // With the lines at 0 and 90 degrees and the arc point at 200, the point lies 200 past
            // the first line but the second one only 90. The lines change places, and the sweep
            // from 90 round to 0 now holds the point.
            if (std::fmod(p - s + 360, 360) > std::fmod(e - s + 360, 360)) std::swap(FP14, FP10);
            return;
        }
        FP13 = a, FP14 = b;
        const TPoint3D p1 = P3(a), p2 = P3(b), loc = P3(c);
        if (aKind == dkAligned) {
            // Two origins at the same place give no direction; the x axis is used then, so that no
            // zero vector is normalised. Direction() makes the same choice.
            const TPoint3D u = p1.Distance(p2) < 1e-12 ? TPoint3D{1, 0, 0} : (p2 - p1).Normalize();
            const TPoint3D n{-u.y, u.x, 0};
            // Carries the second origin across the measured line by the distance of the given
            // position from it. Origins (0, 0) and (10, 0) with a position (5, 4) put the point at
            // (10, 4).
            FP10 = C3(p2 + n * (loc - p1).Dot(n));
            FP11 = c;
        } else {
            const TPoint3D u{std::cos(aRotation), std::sin(aRotation), 0};
            // The feet of both origins on the dimension line through loc. For origins (0, 0) and
            // (10, 3), loc (4, 8) and no rotation they are (0, 8) and (10, 8), and the text goes
            // to their middle, (5, 8).
            const TPoint3D e2 = loc + u * (p2 - loc).Dot(u), e1 = loc + u * (p1 - loc).Dot(u);
            FP10 = C3(e2);
            FP11 = C3(e1.Middle(e2));
        }
    }
    const char* DxfType() const override { return "DIMENSION"; }
    const char* DxfSubclass() const override { return "AcDbDimension"; }
    std::vector<TCadPoint*> Points() override { return {&FP10, &FP11, &FP13, &FP14, &FP15, &FP16}; }
    void SetTextRotation(double a) override {
        if (!std::isfinite(a)) throw TCadExchangeError("the text rotation is not a finite number");
        FTextRotation = a;
    }
    // The measured value: a length, or degrees for an angle.
    double Measurement() const {
        const TPoint3D p1 = P3(FP13), p2 = P3(FP14);
        if (FKind == dkAligned) return p1.Distance(p2);
        // A rotated dimension measures along its own direction, so the difference across it is
        // ignored: origins (0, 0) and (10, 3) with no rotation measure 10.
        if (FKind == dkRotated)
            return std::abs((p2 - p1).Dot(TPoint3D{std::cos(FRotation), std::sin(FRotation), 0}));
        double start = 0, end = 0;
        ArcAngles(start, end);
        return end - start;
    }
    // Lines, arrows and the measured text of the dimension, in world coordinates.
    void FillGeometry(TDxfBlock& b) const {
        const double arrow = 2.5;
        auto solid = [&](const TPoint3D& tip, const TPoint3D& dir) {
            // The arrow is a triangle made as a solid whose first two corners coincide at the tip.
            // It is 2.5 long, and its base reaches a sixth of that to either side.
            const TPoint3D base = tip + dir * arrow, h = TPoint3D{-dir.y, dir.x, 0} * (arrow / 6);
            b.AddSolid(C3(tip), C3(tip), C3(base + h), C3(base - h));
        };
        char text[32];
        // Rounded to two decimals first; the format then drops trailing zeros, so 12.5 is shown as
        // "12.5" and 30 as "30".
        std::snprintf(text, sizeof text, "%.15g", std::round(Measurement() * 100) / 100);
        std::string shown = text;
        if (FKind == dkAngular) {
            double start = 0, end = 0;
            ArcAngles(start, end);
            const TPoint3D c = P3(FP13);
            const double r = c.Distance(P3(FP16));
            if (r > 0) b.AddArc(FP13, r, start * std::numbers::pi / 180, end * std::numbers::pi / 180);
            shown += "\xC2\xB0";
        } else {
            const TPoint3D e2 = P3(FP10), p1 = P3(FP13), p2 = P3(FP14);
            // Only the second end of the dimension line is stored. The first one is found by going
            // back along the direction by the measured difference: from (10, 5) with origins (0,
            // 0) and (10, 0) it is (0, 5).
            const TPoint3D e1 = e2 - (p2 - p1).Dot(Direction()) * Direction();
            // An extension line without length, where the origin already lies on the dimension
            // line, is left out.
            if (p2.Distance(e2) > 1e-12) b.AddLine(FP14, FP10);
            if (p1.Distance(e1) > 1e-12) b.AddLine(FP13, C3(e1));
            // Also keeps Normalize below from getting a zero vector. The arrows point outwards:
            // the body of each one extends from its end towards the middle.
            if (e1.Distance(e2) > 1e-12) {
                b.AddLine(C3(e1), FP10);
                const TPoint3D d = (e2 - e1).Normalize();
                solid(e1, d);
                solid(e2, d.Negate());
            }
        }
        // The label sits at the text point, and attachment 8 puts that point at the middle of its
        // lower edge, so the text stands above the line. A width of 0 asks for no wrapping.
        ICadExchangeMText& t = b.AddMText(FP11, 0, shown);
        t.SetAttachmentPoint(8);
        t.SetHeight(2.5);
        // The layer is the dimension's own, which DxfText adds to the table on account of the
        // dimension itself.
        t.SetLayer(Layer());
    }
    // The name the document gives the geometry block before writing.
    mutable std::string GeometryName;

  protected:
    void WriteGeometry(TDxfOut& o) const override {
        o.Str(2, GeometryName);
        o.Point(10, FP10);
        o.Point(11, FP11);
        // The low part gives the kind: 0 rotated, 1 aligned, 2 angular. The 32 says that the
        // geometry block belongs to this dimension alone, which holds because DxfText makes one
        // for each.
        o.Int(70, (FKind == dkAligned ? 1 : FKind == dkAngular ? 2 : 0) | 32);
        o.Real(42, Measurement());
        if (FTextRotation != 0) o.Real(53, FTextRotation * 180 / std::numbers::pi);
        o.Str(3, "Standard");
        WriteNormal(o, *this);
        if (FKind == dkAngular) {
            o.Str(100, "AcDb2LineAngularDimension");
            o.Point(13, FP13);
            o.Point(14, FP14);
            o.Point(15, FP15);
            o.Point(16, FP16);
            return;
        }
        o.Str(100, "AcDbAlignedDimension");
        o.Point(13, FP13);
        o.Point(14, FP14);
        // A rotated dimension is the aligned form plus an angle, closed by a further subclass
        // marker. The angle has to come before that marker.
        if (FKind == dkRotated) {
            o.Real(50, FRotation * 180 / std::numbers::pi);
            o.Str(100, "AcDbRotatedDimension");
        }
    }

  private:
    TPoint3D Direction() const {
        if (FKind == dkRotated) return TPoint3D{std::cos(FRotation), std::sin(FRotation), 0};
        const TPoint3D p1 = P3(FP13), p2 = P3(FP14);
        return p1.Distance(p2) < 1e-12 ? TPoint3D{1, 0, 0} : (p2 - p1).Normalize();
    }
    // The counter-clockwise sector from one line to the other that holds the arc point.
    void ArcAngles(double& aStart, double& aEnd) const {
        const TPoint3D c = P3(FP13);
        double a = DirectionDeg(P3(FP14) - c), b = DirectionDeg(P3(FP10) - c);
        const double p = DirectionDeg(P3(FP16) - c);
        // Tells whether the direction x is met on the way counter-clockwise from s to e. With s =
        // 350, e = 20 and x = 5 the span is 30 and x is 15 along it, so it is inside even though
        // the sector crosses 0.
        auto within = [](double s, double e, double x) {
            const double span = std::fmod(e - s + 360, 360), at = std::fmod(x - s + 360, 360);
            return at <= span;
        };
        if (!within(a, b, p)) std::swap(a, b);
        aStart = a;
        // The end is raised by a turn when the sector crosses 0, so that end minus start is the
        // size of the angle: 350 and 20 become 350 and 380, which measures 30.
        aEnd = b < a ? b + 360 : b;
    }
    TKind FKind;
    double FRotation = 0, FTextRotation = 0;
    TCadPoint FP10{}, FP11{}, FP13{}, FP14{}, FP15{}, FP16{};
};

// A leader without annotation: its vertices, the path and arrowhead flags, the colour for a
// dimension-line colour by block and the arrowhead size as an override of the standard style.
class TDxfLeader : public TDxfEntity, public ICadExchangeLeader {
  public:
    // Takes the coordinates as one flat list of x, y, z triples. Seven numbers, or the three of a
    // single point, are refused before anything is stored.
    TDxfLeader(const std::vector<double>& aCoordinates, int aType) : FType(aType) {
        if (aCoordinates.size() < 6 || aCoordinates.size() % 3 != 0)
            throw TCadExchangeError("a leader needs at least two points of three coordinates");
        if (aType < 0 || aType > 3)
            throw TCadExchangeError("leader type " + std::to_string(aType) + " is not 0 to 3");
        for (std::size_t i = 0; i < aCoordinates.size(); i += 3) {
            FVertices.push_back({aCoordinates[i], aCoordinates[i + 1], aCoordinates[i + 2]});
            for (double v : FVertices.back())
                if (!std::isfinite(v)) throw TCadExchangeError("a leader point is not a finite number");
        }
    }
    const char* DxfType() const override { return "LEADER"; }
    const char* DxfSubclass() const override { return "AcDbLeader"; }
    std::vector<TCadPoint*> Points() override {
        std::vector<TCadPoint*> out;
        for (TCadPoint& p : FVertices) out.push_back(&p);
        return out;
    }
    void SetDimensionLineColor(int aColor) override { FByBlockColor = aColor; }
    void SetArrowheadSize(double aSize) override {
        if (!std::isfinite(aSize) || aSize < 0) throw TCadExchangeError("an arrowhead size is below 0");
        FArrowSize = aSize;
    }

  protected:
    void ScaleSizes(double f) override { FArrowSize *= std::abs(f); }
    void WriteGeometry(TDxfOut& o) const override {
        o.Str(3, "Standard");
        // The type carries two independent flags. Bit 2 decides on the arrowhead and bit 1 on the
        // kind of path, so type 3 sets both groups to 1.
        o.Int(71, (FType & 2) ? 1 : 0);
        o.Int(72, (FType & 1) ? 1 : 0);
        o.Int(73, 3);  // no annotation
        o.Int(74, 1);
        o.Int(75, 0);
        o.Int(76, static_cast<long long>(FVertices.size()));
        for (const TCadPoint& p : FVertices) o.Point(10, p);
        o.Int(77, FByBlockColor);
        WriteNormal(o, *this);
        // The arrowhead size as an override of DIMASZ (variable 41).
        o.Str(1001, "ACAD");
        // The braces enclose the list of overrides. 1070 names the variable and 1040 gives its
        // value, so the two must stay next to each other. Extended data comes after the ordinary
        // groups of the entity, and its application name is the one entered in the APPID table.
        o.Str(1000, "DSTYLE");
        o.Str(1002, "{");
        o.Int(1070, 41);
        o.Real(1040, FArrowSize);
        o.Str(1002, "}");
    }

  private:
    int FType;
    int FByBlockColor = 0;
    double FArrowSize = 2.5;
    std::vector<TCadPoint> FVertices;
};

// The unused fourth point is passed as zeros, since the constructor tests all four for being
// finite. The object lives on the heap, so the reference taken before the move stays valid after
// the block has become its owner; the other Add methods rely on the same.
ICadExchangeDimension& TDxfBlock::AddDimAligned(const TCadPoint& aExtLine1, const TCadPoint& aExtLine2,
                                                const TCadPoint& aTextPosition) {
    auto d = std::make_unique<TDxfDimension>(TDxfDimension::dkAligned, aExtLine1, aExtLine2, aTextPosition,
                                             TCadPoint{}, 0);
    TDxfDimension& ref = *d;
    Append(std::move(d));
    return ref;
}

ICadExchangeDimension& TDxfBlock::AddDimRotated(const TCadPoint& aExtLine1, const TCadPoint& aExtLine2,
                                                const TCadPoint& aDimLineLocation, double aRotation) {
    // The constructor tests only the points, so the rotation is checked here, before its sine and
    // cosine go into the definition points.
    if (!std::isfinite(aRotation)) throw TCadExchangeError("the dimension rotation is not a finite number");
    auto d = std::make_unique<TDxfDimension>(TDxfDimension::dkRotated, aExtLine1, aExtLine2, aDimLineLocation,
                                             TCadPoint{}, aRotation);
    TDxfDimension& ref = *d;
    Append(std::move(d));
    return ref;
}

ICadExchangeDimension& TDxfBlock::AddDimAngular(const TCadPoint& aVertex, const TCadPoint& aFirstEnd,
                                                const TCadPoint& aSecondEnd, const TCadPoint& aTextPoint) {
    auto d = std::make_unique<TDxfDimension>(TDxfDimension::dkAngular, aVertex, aFirstEnd, aSecondEnd,
                                             aTextPoint, 0);
    TDxfDimension& ref = *d;
    Append(std::move(d));
    return ref;
}

ICadExchangeLeader& TDxfBlock::AddLeader(const std::vector<double>& aCoordinates, int aType) {
    auto l = std::make_unique<TDxfLeader>(aCoordinates, aType);
    TDxfLeader& ref = *l;
    Append(std::move(l));
    return ref;
}

// ---- blocks ----

ICadExchangeEntity& TDxfBlock::Item(int aIndex) {
    if (aIndex < 0 || aIndex >= Count())
        throw TCadExchangeError("entity index " + std::to_string(aIndex) + " outside the block");
    return *FEntities[static_cast<std::size_t>(aIndex)];
}

// The block owns the entity from here on. Growing the vector moves the pointers but not the
// entities, so references handed out earlier remain good as long as the block lives.
ICadExchangeEntity& TDxfBlock::Append(std::unique_ptr<TDxfEntity> aEntity) {
    FEntities.push_back(std::move(aEntity));
    return *FEntities.back();
}

ICadExchangeEntity& TDxfBlock::AddPoint(const TCadPoint& aPoint) {
    return Append(std::make_unique<TDxfPoint>(aPoint));
}

ICadExchangeEntity& TDxfBlock::AddLine(const TCadPoint& aStart, const TCadPoint& aEnd) {
    return Append(std::make_unique<TDxfLine>(aStart, aEnd));
}

ICadExchangeEntity& TDxfBlock::AddSolid(const TCadPoint& aP1, const TCadPoint& aP2, const TCadPoint& aP3,
                                        const TCadPoint& aP4) {
    return Append(std::make_unique<TDxfSolid>(std::array<TCadPoint, 4>{aP1, aP2, aP3, aP4}));
}

ICadExchangeEntity& TDxfBlock::AddCircle(const TCadPoint& aCenter, double aRadius) {
    return Append(std::make_unique<TDxfCircle>(aCenter, aRadius));
}

ICadExchangeEntity& TDxfBlock::AddArc(const TCadPoint& aCenter, double aRadius, double aStartAngle,
                                      double aEndAngle) {
    return Append(std::make_unique<TDxfArc>(aCenter, aRadius, aStartAngle, aEndAngle));
}

// Checks the values together before creating anything. The shape has no setters that could repair
// it later, and ExtentPoints and the writer divide the range and build the minor axis from these
// numbers.
ICadExchangeEntity& TDxfBlock::AddEllipse(const TCadPoint& aCenter, const TCadPoint& aMajorAxis,
                                          double aRatio, double aStartParam, double aEndParam) {
    const double length = std::hypot(aMajorAxis[0], aMajorAxis[1], aMajorAxis[2]);
    bool finite = std::isfinite(aRatio) && std::isfinite(aStartParam) && std::isfinite(aEndParam);
    for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(aCenter[i]);
    if (!finite || !std::isfinite(length)) throw TCadExchangeError("an ellipse value is not a finite number");
    if (!(length > 0)) throw TCadExchangeError("the major axis of an ellipse has no length");
    // The major axis has to be the longer one, so the ratio may reach 1, a circle, but not pass
    // it. An ellipse given the other way round must have its axes exchanged by the caller.
    if (!(aRatio > 0 && aRatio <= 1))
        throw TCadExchangeError("the axis ratio of an ellipse is not in (0, 1]");
    return Append(std::make_unique<TDxfEllipse>(aCenter, aMajorAxis, aRatio, aStartParam, aEndParam));
}

// The list holds x and y pairs; the elevation starts at 0 and is set separately. The requirement
// of at least one vertex is what allows WriteGeometry to read the first one.
ICadExchangeLWPolyline& TDxfBlock::AddLightWeightPolyline(const std::vector<double>& aCoordinates) {
    if (aCoordinates.empty() || aCoordinates.size() % 2 != 0)
        throw TCadExchangeError("a lightweight polyline needs pairs of coordinates for at least one vertex");
    std::vector<TCadPoint> vertices;
    for (std::size_t i = 0; i < aCoordinates.size(); i += 2)
        vertices.push_back({aCoordinates[i], aCoordinates[i + 1], 0});
    auto polyline = std::make_unique<TDxfLWPolyline>(std::move(vertices));
    TDxfLWPolyline& added = *polyline;
    Append(std::move(polyline));
    return added;
}

ICadExchangeEntity& TDxfBlock::AddMInsertBlock(const TCadPoint& aInsertionPoint, const std::string& aName,
                                               double aXScale, double aYScale, double aZScale,
                                               double aRotation, int aRows, int aColumns, double aRowSpacing,
                                               double aColumnSpacing, const std::string& aPassword) {
    (void)aPassword;
    // The same conversion as in TDxfBlocks::Add, so a reference by the caller's original name
    // meets the block under its stored name. Whether that block exists is checked by DxfText, so a
    // reference may be added before its block.
    const std::string name = DxfSymbolName(aName, "block");
    if (aRows < 1 || aColumns < 1 || aRows > 32767 || aColumns > 32767)
        throw TCadExchangeError("an array insert needs 1 to 32767 rows and columns");
    // A scale of 0 would flatten the block; negative scales are allowed and mirror it.
    if (aXScale == 0 || aYScale == 0 || aZScale == 0) throw TCadExchangeError("an insert scale is 0");
    return Append(std::make_unique<TDxfInsert>(aInsertionPoint, name, aXScale, aYScale, aZScale, aRotation,
                                               aRows, aColumns, aRowSpacing, aColumnSpacing));
}

ICadExchangeEntity& TDxfBlock::InsertBlock(const TCadPoint& aInsertionPoint, const std::string& aName,
                                           double aXScale, double aYScale, double aZScale, double aRotation,
                                           const std::string& aPassword) {
    // A single insert is an array of one row and one column, for which WriteGeometry leaves the
    // array groups out.
    return AddMInsertBlock(aInsertionPoint, aName, aXScale, aYScale, aZScale, aRotation, 1, 1, 0, 0,
                           aPassword);
}

ICadExchangeText& TDxfBlock::AddText(const std::string& aTextString, const TCadPoint& aInsertionPoint,
                                     double aHeight) {
    if (!std::isfinite(aHeight) || aHeight <= 0) throw TCadExchangeError("a text's height must be above 0");
    auto text = std::make_unique<TDxfText>(aTextString, aInsertionPoint, aHeight);
    TDxfText& added = *text;
    Append(std::move(text));
    return added;
}

ICadExchangeMText& TDxfBlock::AddMText(const TCadPoint& aInsertionPoint, double aWidth,
                                       const std::string& aText) {
    auto text = std::make_unique<TDxfMText>(aInsertionPoint, aWidth, aText);
    TDxfMText& added = *text;
    Append(std::move(text));
    return added;
}

ICadExchangeAttribute& TDxfBlock::AddAttribute(double aHeight, int aMode, const std::string& aPrompt,
                                               const TCadPoint& aInsertionPoint, const std::string& aTag,
                                               const std::string& aValue) {
    if (!std::isfinite(aHeight) || aHeight <= 0) throw TCadExchangeError("a text's height must be above 0");
    auto attribute = std::make_unique<TDxfAttribute>(true, aTag, aValue, aPrompt, aInsertionPoint, aHeight);
    // Set before the attribute joins the block: a mode that is out of range throws and leaves the
    // block unchanged.
    attribute->SetMode(aMode);
    TDxfAttribute& added = *attribute;
    Append(std::move(attribute));
    return added;
}

// Adds an attribute to an insert that is already in this block. The insert owns it and it is not
// an item of the block, so Count and Item do not show it; DxfText writes it directly after its
// reference.
ICadExchangeAttribute& TDxfBlock::AddReferenceAttribute(ICadExchangeEntity& aReference,
                                                        const std::string& aTag, const std::string& aValue,
                                                        const TCadPoint& aInsertionPoint, double aHeight) {
    TDxfInsert* insert = nullptr;
    // Looks for the very object among the entities of the block, by address. A reference from
    // another block, or an entity that is no insert, leaves the pointer null and throws.
    for (const auto& e : FEntities)
        if (e.get() == dynamic_cast<TDxfEntity*>(&aReference)) insert = dynamic_cast<TDxfInsert*>(e.get());
    if (!insert) throw TCadExchangeError("an attribute belongs to a block reference of the same block");
    if (!std::isfinite(aHeight) || aHeight <= 0) throw TCadExchangeError("a text's height must be above 0");
    auto attribute = std::make_unique<TDxfAttribute>(false, aTag, aValue, "", aInsertionPoint, aHeight);
    TDxfAttribute& added = *attribute;
    insert->Attributes.push_back(std::move(attribute));
    return added;
}

ICadExchangeHatch& TDxfBlock::AddHatch(int aPatternType, const std::string& aPatternName,
                                       bool aAssociativity) {
    (void)aAssociativity;  // the writer keeps no associations
    if (aPatternType < 0 || aPatternType > 2)
        throw TCadExchangeError("hatch pattern type " + std::to_string(aPatternType) + " is not 0 to 2");
    auto hatch = std::make_unique<TDxfHatch>(aPatternType, DxfSymbolName(aPatternName, "hatch pattern"));
    TDxfHatch& added = *hatch;
    Append(std::move(hatch));
    return added;
}

// Returns the existing block if the name is already taken, ignoring case; its base point then
// stays as it was and aInsertionPoint has no effect.
ICadExchangeBlock& TDxfBlocks::Add(const TCadPoint& aInsertionPoint, const std::string& aName) {
    const std::string name = DxfSymbolName(aName, "block");
    if (name[0] == '*') throw TCadExchangeError("block names beginning with * are reserved");
    if (TDxfBlock* b = Find(name)) return *b;
    FItems.push_back(std::make_unique<TDxfBlock>(name, aInsertionPoint));
    return *FItems.back();
}

// A linear search that returns null when nothing matches. The pointer remains owned by the
// collection.
TDxfBlock* TDxfBlocks::Find(const std::string& aName) const {
    for (const auto& b : FItems)
        if (SameName(b->Name(), aName)) return b.get();
    return nullptr;
}

// ---- tables ----

void TDxfLayerItem::SetLineweight(int aWeight) {
    if (std::find(std::begin(kLineweights), std::end(kLineweights), aWeight) == std::end(kLineweights))
        throw TCadExchangeError("line weight " + std::to_string(aWeight) + " is not one of the DXF weights");
    Data.Lineweight = aWeight;
}

void TDxfLayerItem::SetColor(int aColor) {
    // The range allows 0 and 256 as for entities, but a layer needs a colour of its own, so
    // DxfText writes 7 for both.
    if (aColor < 0 || aColor > 256)
        throw TCadExchangeError("colour number " + std::to_string(aColor) + " is not 0 to 256");
    Data.Color = aColor;
}

// Layer "0" exists from the start and comes first, as the block markers in the file are placed on
// it.
TDxfLayers::TDxfLayers() {
    FItems.push_back(std::make_unique<TDxfLayerItem>("0"));
}

// Asking for a layer twice gives the same item with its settings intact, so callers may use this
// as a lookup that creates what is absent.
ICadExchangeLayer& TDxfLayers::Add(const std::string& aName) {
    const std::string name = DxfSymbolName(aName, "layer");
    if (TDxfLayerItem* l = Find(name)) return *l;
    FItems.push_back(std::make_unique<TDxfLayerItem>(name));
    return *FItems.back();
}

ICadExchangeLayer& TDxfLayers::Item(int aIndex) {
    if (aIndex < 0 || aIndex >= Count()) throw TCadExchangeError("layer index outside the table");
    return *FItems[static_cast<std::size_t>(aIndex)];
}

TDxfLayerItem* TDxfLayers::Find(const std::string& aName) const {
    for (const auto& l : FItems)
        if (SameName(l->Data.Name, aName)) return l.get();
    return nullptr;
}

// "Standard" has to be the first style: DxfText uses the first style handle for the dimension
// style and for texts in line types, and falls back to this name for styles it cannot find.
TDxfTextStyles::TDxfTextStyles() {
    FItems.push_back(std::make_unique<TDxfTextStyleItem>("Standard"));
}

ICadExchangeTextStyle& TDxfTextStyles::Add(const std::string& aName) {
    const std::string name = DxfSymbolName(aName, "text style");
    for (const auto& s : FItems)
        if (SameName(s->Data.Name, name)) return *s;
    FItems.push_back(std::make_unique<TDxfTextStyleItem>(name));
    return *FItems.back();
}

void TDxfLineTypeItem::SetNumDashes(int aCount) {
    if (aCount < 0 || aCount > 12) throw TCadExchangeError("a line type has 0 to 12 dashes");
    // Growing the pattern adds dashes with default values and keeps the existing ones; shrinking
    // cuts off the end. The count must be set before the setters that go through Dash, which
    // refuse an index beyond it.
    Data.Dashes.resize(static_cast<std::size_t>(aCount));
}

void TDxfLineTypeItem::SetShapeOffsetAt(int aIndex, const std::array<double, 2>& aOffset) {
    Dash(aIndex).OffsetX = aOffset[0];
    Dash(aIndex).OffsetY = aOffset[1];
}

TDxfDash& TDxfLineTypeItem::Dash(int aIndex) {
    if (aIndex < 0 || aIndex >= NumDashes()) throw TCadExchangeError("dash index outside the pattern");
    return Data.Dashes[static_cast<std::size_t>(aIndex)];
}

TDxfLineTypes::TDxfLineTypes() {
    for (const char* n : {"ByBlock", "ByLayer", "Continuous"})
        FItems.push_back(std::make_unique<TDxfLineTypeItem>(n));
    // The last one added is "Continuous", so the order of the names above matters.
    FItems.back()->Data.Description = "Solid line";
}

ICadExchangeLineType& TDxfLineTypes::Add(const std::string& aName) {
    const std::string name = DxfSymbolName(aName, "line type");
    // Unlike layers and text styles, a second line type of the same name is an error. Callers can
    // ask Has first, which also knows the three built-in names.
    if (Has(name)) throw TCadExchangeError("the line type " + aName + " exists already");
    FItems.push_back(std::make_unique<TDxfLineTypeItem>(name));
    return *FItems.back();
}

bool TDxfLineTypes::Has(const std::string& aName) const {
    for (const auto& t : FItems)
        if (SameName(t->Data.Name, aName)) return true;
    return false;
}

// ---- document ----

TDxfDocument::TDxfDocument() = default;

// Stores a header value under a normalised key: capitals, without the leading dollar sign, so
// "$dimscale" and "DIMSCALE" are the same variable. The characters are limited to letters, digits
// and the underscore because the key goes into the file as a name.
void TDxfDocument::SetVariable(const std::string& aName, const TCadVariable& aValue) {
    std::string key = Upper(aName);
    if (!key.empty() && key[0] == '$') key.erase(0, 1);
    if (key.empty() || !std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        }))
        throw TCadExchangeError("not a header variable name: " + aName);
    // DxfText writes these itself from the format, the handles and the extents, so a second value
    // would contradict the file's content.
    if (key == "ACADVER" || key == "HANDSEED" || key == "DWGCODEPAGE" || key == "EXTMIN" || key == "EXTMAX")
        throw TCadExchangeError("the header variable " + aName + " is kept by the writer");
    // The order list receives a key once, on first use. Setting a variable again changes its value
    // but not its place in the header.
    if (!FVariables.contains(key)) FVariableOrder.push_back(key);
    FVariables[key] = aValue;
}

TCadVariable TDxfDocument::GetVariable(const std::string& aName) {
    // Must mirror the normalisation in SetVariable. A variable that was not set throws; no default
    // is supplied.
    std::string key = Upper(aName);
    if (!key.empty() && key[0] == '$') key.erase(0, 1);
    auto it = FVariables.find(key);
    if (it == FVariables.end()) throw TCadExchangeError("the header variable " + aName + " is not set");
    return it->second;
}

// Recomputes the extents from nothing, so entities that were removed or moved do not linger in
// them. A drawing without points leaves them unset, and DxfText then writes zeros and a default
// view.
void TDxfDocument::ZoomExtents() {
    FHasExtents = false;
    auto widen = [this](const TCadPoint& p) {
        // The first point sets both corners; taking the minimum with the initial values instead
        // could pull in a place where nothing is drawn.
        for (int i = 0; i < 3; ++i) {
            FExtMin[i] = FHasExtents ? std::min(FExtMin[i], p[i]) : p[i];
            FExtMax[i] = FHasExtents ? std::max(FExtMax[i], p[i]) : p[i];
        }
        FHasExtents = true;
    };
    // The contents of a referenced block count at the corners of the insert's array; nesting is
    // followed to a bounded depth.
    using TMap = std::function<TCadPoint(const TCadPoint&)>;
    std::function<void(const TDxfBlock&, const TMap&, int)> walk = [&](const TDxfBlock& aBlock,
                                                                       const TMap& aMap, int aDepth) {
        for (const auto& e : aBlock.Entities()) {
            const auto* insert = dynamic_cast<const TDxfInsert*>(e.get());
            if (!insert) {
                for (const TCadPoint& p : e->ExtentPoints()) widen(aMap(p));
                continue;
            }
            const TDxfBlock* block = FBlocks.Find(insert->ReferencedBlock());
            // A block that does not exist adds nothing here; DxfText is where it becomes an error.
            // The depth limit ends the recursion for blocks that contain themselves.
            if (!block || aDepth >= 16) continue;
            // The elements of an array differ by a shift alone, so its outermost positions bound
            // the rest. Of 3 rows, the rows 0 and 2 are followed; a single row gives 0 twice,
            // which does no harm.
            for (int row : {0, insert->Rows() - 1})
                for (int col : {0, insert->Columns() - 1})
                    walk(
                        *block,
                        [&, row, col](const TCadPoint& p) {
                            // Places a point in the enclosing block first and then applies the
                            // outer map, so nested inserts work from the inside out. Row and
                            // column are copied; the rest is referenced and outlives the call that
                            // uses the map.
                            return aMap(insert->Place(p, block->Origin(), row, col));
                        },
                        aDepth + 1);
        }
    };
    walk(
        FModel, [](const TCadPoint& p) { return p; }, 0);
}

namespace {

// Handles of one file, drawn in writing order from 1 on.
struct THandles {
    // Numbering starts at 1 because 0 stands for no object, as in the owner group of the tables.
    // After the last New(), Next is the first free number, which becomes the handle seed.
    unsigned Next = 1;
    unsigned New() { return Next++; }
};

// aCount must be the number of records the caller goes on to write; the caller also writes the
// closing ENDTAB.
void TableHead(TDxfOut& o, const char* aName, unsigned aHandle, std::size_t aCount) {
    o.Str(0, "TABLE");
    o.Str(2, aName);
    o.Handle(5, aHandle);
    o.Handle(330, 0);
    o.Str(100, "AcDbSymbolTable");
    o.Int(70, static_cast<long long>(aCount));
}

// The groups every table entry begins with, up to its name and standard flags.
void RecordHead(TDxfOut& o, const char* aType, const char* aSubclass, unsigned aHandle, unsigned aOwner,
                const std::string& aName, int aHandleCode = 5) {
    o.Str(0, aType);
    o.Handle(aHandleCode, aHandle);
    o.Handle(330, aOwner);
    o.Str(100, "AcDbSymbolTableRecord");
    o.Str(100, aSubclass);
    o.Str(2, aName);
    o.Int(70, 0);
}

void WriteHeaderVariable(TDxfOut& o, const std::string& aName, const TCadVariable& v) {
    // The stored key has no dollar sign, so it is put back here.
    o.Str(9, "$" + aName);
    if (auto* i = std::get_if<std::int16_t>(&v)) {
        o.Int(70, *i);
    } else if (auto* d = std::get_if<double>(&v)) {
        o.Real(40, *d);
    } else {
        const std::string& t = std::get<std::string>(v);
        // A text value needs the group code that belongs to the variable: a layer name goes under
        // 8, a line type under 6, a text style under 7 and a dimension style under 2. Other texts
        // go under 1.
        const int code = aName == "CLAYER"      ? 8
                         : aName == "CELTYPE"   ? 6
                         : aName == "TEXTSTYLE" ? 7
                         : aName == "DIMSTYLE"  ? 2
                                                : 1;
        o.Str(code, t);
    }
}

}  // namespace

// Produces the whole file in memory, so an error leaves no half-written file behind. It is const,
// yet it writes the block names into the dimensions; a further call numbers them anew from *D1.
std::string TDxfDocument::DxfText(int aFormat) const {
    if (IsDwgSaveFormat(aFormat))
        throw TCadExchangeError("DWG files cannot be written (format " + std::to_string(aFormat) +
                                "); choose one of the DXF formats 13, 25, 37, 49 or 61");
    const std::string version = DxfVersionOfSaveFormat(aFormat);
    if (version.empty()) throw TCadExchangeError("unknown save format " + std::to_string(aFormat));
    // The version names have the same length and differ in their digits, so comparing them as text
    // orders them correctly.
    const bool utf8 = version >= "AC1021";
    TDxfOut o(utf8);
    THandles h;

    // What the entities name but the tables lack: layers are added, unknown line types read as
    // ByLayer, unknown blocks are an error.
    std::vector<TDxfLayer> layers;
    // A copy, since layers that are only named by entities are added for this file without
    // changing the document.
    for (const auto& l : FLayers.Items()) layers.push_back(l->Data);
    std::vector<const TDxfBlock*> allBlocks{&FModel};
    for (const auto& b : FBlocks.Items()) allBlocks.push_back(b.get());
    // Every dimension gets an anonymous block with its drawn geometry, after the drawing's blocks.
    std::vector<std::unique_ptr<TDxfBlock>> geometry;
    for (const TDxfBlock* b : allBlocks)
        for (const auto& e : b->Entities())
            if (const auto* d = dynamic_cast<const TDxfDimension*>(e.get())) {
                // The asterisk sets these names apart from the drawing's own blocks, in whose
                // names TDxfBlocks::Add has replaced it. The name has to be set before the
                // entities are written, because the dimension refers to its block by it.
                d->GeometryName = "*D" + std::to_string(geometry.size() + 1);
                geometry.push_back(std::make_unique<TDxfBlock>(d->GeometryName, TCadPoint{0, 0, 0}));
                d->FillGeometry(*geometry.back());
            }
    std::vector<const TDxfBlock*> blocks;  // the drawing's blocks, then the geometry blocks
    for (const auto& b : FBlocks.Items()) blocks.push_back(b.get());
    for (const auto& b : geometry) blocks.push_back(b.get());
    for (const TDxfBlock* b : allBlocks)
        for (const auto& e : b->Entities()) {
            // Searches the growing list, so a layer used by many entities is added once. An
            // attribute can lie on another layer than its reference and is looked at separately
            // below.
            const bool known = std::any_of(layers.begin(), layers.end(),
                                           [&](const TDxfLayer& l) { return SameName(l.Name, e->Layer()); });
            if (!known) layers.push_back(TDxfLayer{e->Layer()});
            if (const auto* insert = dynamic_cast<const TDxfInsert*>(e.get()))
                for (const auto& a : insert->Attributes)
                    if (std::none_of(layers.begin(), layers.end(),
                                     [&](const TDxfLayer& l) { return SameName(l.Name, a->Layer()); }))
                        layers.push_back(TDxfLayer{a->Layer()});
            // Stops before any text is written. The drawing's own blocks are searched as well as
            // the model space, so a missing block is noticed even inside a block that is not
            // inserted.
            const std::string ref = e->ReferencedBlock();
            if (!ref.empty() && !FBlocks.Find(ref))
                throw TCadExchangeError("the block " + ref + " does not exist");
        }
    auto linetypeOf = [this](const TDxfEntity& e) -> std::string {
        return FLineTypes.Has(e.LinetypeName()) ? e.LinetypeName() : "ByLayer";
    };

    // Handles: tables, dictionaries, entries, blocks, layouts, entities.
    const unsigned tVport = h.New(), tLtype = h.New(), tLayer = h.New(), tStyle = h.New(), tView = h.New(),
                   tUcs = h.New(), tAppid = h.New(), tDimstyle = h.New(), tBlockRecord = h.New();
    const unsigned dRoot = h.New(), dGroup = h.New(), dLayout = h.New();
    const unsigned vpActive = h.New();
    std::vector<unsigned> hLtype, hLayer, hStyle;
    // The three lists run parallel to the items they number: hLayer[i] is the handle of layers[i].
    // The layers must be complete by now, or a later one would have no handle.
    for (std::size_t i = 0; i < FLineTypes.Items().size(); ++i) hLtype.push_back(h.New());
    for (std::size_t i = 0; i < layers.size(); ++i) hLayer.push_back(h.New());
    for (std::size_t i = 0; i < FTextStyles.Items().size(); ++i) hStyle.push_back(h.New());
    const unsigned appAcad = h.New(), dimStandard = h.New();
    const unsigned layoutModel = h.New(), layoutPaper = h.New();
    struct TBlockHandles {
        unsigned Record, Begin, End;
    };
    std::vector<TBlockHandles> hBlock;  // model space, paper space, then the blocks
    // The handles of model and paper space take the places 0 and 1, which is why the code below
    // uses blocks[i - 2] for the others. The braces guarantee that the three numbers are drawn
    // from left to right.
    for (std::size_t i = 0; i < blocks.size() + 2; ++i) hBlock.push_back({h.New(), h.New(), h.New()});

    // Header.
    o.Str(0, "SECTION");
    o.Str(2, "HEADER");
    o.Str(9, "$ACADVER");
    o.Str(1, version);
    o.Str(9, "$DWGCODEPAGE");
    o.Str(3, "ANSI_1252");
    o.Str(9, "$INSBASE");
    o.Point(10, {0, 0, 0});
    o.Str(9, "$EXTMIN");
    o.Point(10, FHasExtents ? FExtMin : TCadPoint{0, 0, 0});
    o.Str(9, "$EXTMAX");
    o.Point(10, FHasExtents ? FExtMax : TCadPoint{0, 0, 0});
    for (const std::string& name : FVariableOrder) WriteHeaderVariable(o, name, FVariables.at(name));
    // The seed must exceed the handles in use, and entities draw theirs while they are being
    // written. So the position is remembered here and the variable is inserted at the end.
    const std::size_t seedAt = o.Text().size();  // $HANDSEED goes here once every handle is drawn
    o.Str(0, "ENDSEC");

    // Tables.
    o.Str(0, "SECTION");
    o.Str(2, "TABLES");
    TableHead(o, "VPORT", tVport, 1);
    RecordHead(o, "VPORT", "AcDbViewportTableRecord", vpActive, tVport, "*Active");
    o.Point(10, {0, 0, 0});
    o.Real(11, 1);
    o.Real(21, 1);
    // The view is centred on the extents, or on the origin when there are none.
    const TCadPoint center = FHasExtents
                                 ? TCadPoint{(FExtMin[0] + FExtMax[0]) / 2, (FExtMin[1] + FExtMax[1]) / 2, 0}
                                 : TCadPoint{0, 0, 0};
    o.Real(12, center[0]);
    o.Real(22, center[1]);
    o.Real(13, 0);
    o.Real(23, 0);
    o.Real(14, 1);
    o.Real(24, 1);
    o.Real(15, 1);
    o.Real(25, 1);
    o.Point(16, {0, 0, 1});
    o.Point(17, {0, 0, 0});
    // The view is 1.5 times as wide as it is high, so a width counts with two thirds. For extents
    // of 300 by 100 the height is max(100, 200) = 200, and with the margin of 5 percent below it
    // is 210, which shows a width of 315.
    const double extentHeight =
        FHasExtents ? std::max(FExtMax[1] - FExtMin[1], (FExtMax[0] - FExtMin[0]) / 1.5) : 0;
    // Without extents, or with all points in one place, the height would be 0 and the view
    // unusable; 100 is used then.
    const double viewHeight = extentHeight > 0 ? extentHeight * 1.05 : 100;
    o.Real(40, viewHeight);
    o.Real(41, 1.5);
    o.Real(42, 50);
    o.Real(43, 0);
    o.Real(44, 0);
    o.Real(50, 0);
    o.Real(51, 0);
    o.Int(71, 0);
    o.Int(72, 100);
    o.Int(73, 1);
    o.Int(74, 3);
    o.Int(75, 0);
    o.Int(76, 0);
    o.Int(77, 0);
    o.Int(78, 0);
    o.Str(0, "ENDTAB");

    TableHead(o, "LTYPE", tLtype, FLineTypes.Items().size());
    for (std::size_t i = 0; i < FLineTypes.Items().size(); ++i) {
        const TDxfLineType& t = FLineTypes.Items()[i]->Data;
        RecordHead(o, "LTYPE", "AcDbLinetypeTableRecord", hLtype[i], tLtype, t.Name);
        o.Str(3, t.Description);
        o.Int(72, 65);
        o.Int(73, static_cast<long long>(t.Dashes.size()));
        o.Real(40, t.PatternLength);
        for (const TDxfDash& d : t.Dashes) {
            o.Real(49, d.Length);
            // A dash without text is closed with a 0 under group 74, and the groups of a text
            // element are left out.
            if (d.Text.empty()) {
                o.Int(74, 0);
                continue;
            }
            // A text element: rotation relative to the line, in radians in the file.
            o.Int(74, 2);
            o.Int(75, 0);
            // The first style is "Standard", put there by the constructor of TDxfTextStyles, so
            // index 0 exists.
            o.Handle(340, hStyle[0]);
            o.Real(46, d.Scale);
            o.Real(50, d.RotationDegrees * std::numbers::pi / 180);
            o.Real(44, d.OffsetX);
            o.Real(45, d.OffsetY);
            o.Str(9, d.Text);
        }
    }
    o.Str(0, "ENDTAB");

    TableHead(o, "LAYER", tLayer, layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const TDxfLayer& l = layers[i];
        RecordHead(o, "LAYER", "AcDbLayerTableRecord", hLayer[i], tLayer, l.Name);
        // A layer's sign is needed for on and off, so its colour has to lie between 1 and 255. The
        // other values that SetColor admits, 0 and 256, are written as 7.
        const int color = l.Color >= 1 && l.Color <= 255 ? l.Color : 7;
        o.Int(62, l.On ? color : -color);  // an off layer has a negative colour
        o.Str(6, "Continuous");
        o.Int(370, l.Lineweight);
    }
    o.Str(0, "ENDTAB");

    TableHead(o, "STYLE", tStyle, FTextStyles.Items().size());
    for (std::size_t i = 0; i < FTextStyles.Items().size(); ++i) {
        const TDxfTextStyle& s = FTextStyles.Items()[i]->Data;
        RecordHead(o, "STYLE", "AcDbTextStyleTableRecord", hStyle[i], tStyle, s.Name);
        o.Real(40, s.Height);
        o.Real(41, s.Width);
        o.Real(50, s.ObliqueAngle);
        o.Int(71, s.GenerationFlags);
        o.Real(42, s.LastHeight);
        o.Str(3, "txt");
        o.Str(4, s.BigFontFile);
    }
    o.Str(0, "ENDTAB");

    TableHead(o, "VIEW", tView, 0);
    o.Str(0, "ENDTAB");
    TableHead(o, "UCS", tUcs, 0);
    o.Str(0, "ENDTAB");
    TableHead(o, "APPID", tAppid, 1);
    RecordHead(o, "APPID", "AcDbRegAppTableRecord", appAcad, tAppid, "ACAD");
    o.Str(0, "ENDTAB");

    TableHead(o, "DIMSTYLE", tDimstyle, 1);
    o.Str(100, "AcDbDimStyleTable");
    o.Int(71, 1);
    // The handle of a dimension style goes under 105 instead of 5, hence the extra argument.
    RecordHead(o, "DIMSTYLE", "AcDbDimStyleTableRecord", dimStandard, tDimstyle, "Standard", 105);
    // The dimension values given as header variables hold for the standard style as well.
    auto real = [this](const char* n, double d) {
        // An integer given for a real value is converted, while a text is ignored in favour of the
        // default. The keys are stored in capitals without the dollar sign, as they are asked for
        // here.
        auto it = FVariables.find(n);
        if (it == FVariables.end()) return d;
        if (auto* v = std::get_if<double>(&it->second)) return *v;
        if (auto* v = std::get_if<std::int16_t>(&it->second)) return static_cast<double>(*v);
        return d;
    };
    auto integer = [this](const char* n, int d) {
        auto it = FVariables.find(n);
        if (it == FVariables.end()) return d;
        if (auto* v = std::get_if<std::int16_t>(&it->second)) return static_cast<int>(*v);
        return d;
    };
    o.Real(40, real("DIMSCALE", 1));
    o.Real(147, real("DIMGAP", 0.625));
    o.Int(77, integer("DIMTAD", 1));
    o.Int(174, integer("DIMTIX", 0));
    o.Int(271, integer("DIMDEC", 2));
    o.Handle(340, hStyle[0]);
    o.Str(0, "ENDTAB");

    TableHead(o, "BLOCK_RECORD", tBlockRecord, hBlock.size());
    // Maps an index of hBlock to its name. The two spaces are not in the list of blocks, so the
    // index is shifted by 2.
    auto blockName = [&](std::size_t i) -> std::string {
        return i == 0 ? "*Model_Space" : i == 1 ? "*Paper_Space" : blocks[i - 2]->Name();
    };
    for (std::size_t i = 0; i < hBlock.size(); ++i) {
        RecordHead(o, "BLOCK_RECORD", "AcDbBlockTableRecord", hBlock[i].Record, tBlockRecord, blockName(i));
        // The two spaces point to their layouts and an ordinary block to none, written as 0.
        o.Handle(340, i == 0 ? layoutModel : i == 1 ? layoutPaper : 0);
    }
    o.Str(0, "ENDTAB");
    o.Str(0, "ENDSEC");

    // Returns the name as the table spells it, so a text with the style "NOTES" refers to "Notes"
    // if that is the entry. It has to be set before the blocks and entities are written.
    o.StyleOf = [this](const std::string& aName) -> std::string {
        for (const auto& st : FTextStyles.Items())
            if (SameName(st->Data.Name, aName)) return st->Data.Name;
        return "Standard";
    };
    // Writes the groups common to the entity kinds and leaves the rest to WriteGeometry. It is a
    // std::function and not a plain lambda because it calls itself for the attributes of an
    // insert.
    std::function<void(const TDxfEntity&, unsigned, bool)> writeEntity = [&](const TDxfEntity& e,
                                                                             unsigned aOwner, bool aPaper) {
        const auto* insert = dynamic_cast<const TDxfInsert*>(&e);
        const bool withAttributes = insert && !insert->Attributes.empty();
        // The handle is kept because the attributes and the closing SEQEND name the insert as
        // their owner.
        const unsigned handle = h.New();
        o.Str(0, e.DxfType());
        o.Handle(5, handle);
        o.Handle(330, aOwner);
        o.Str(100, "AcDbEntity");
        if (aPaper) o.Int(67, 1);
        o.Str(8, e.Layer());
        const std::string lt = linetypeOf(e);
        if (!SameName(lt, "ByLayer")) o.Str(6, lt);
        // Colour 256, a line type scale of 1, visibility and the line type ByLayer are the
        // defaults of the format and are left out.
        if (e.Color() != 256) o.Int(62, e.Color());
        if (e.LinetypeScale() != 1) o.Real(48, e.LinetypeScale());
        if (!e.Visible()) o.Int(60, 1);
        o.Str(100, e.DxfSubclass());
        // Announces that attributes follow; a reader then goes on until the SEQEND written below.
        // The two must appear together, which the one condition withAttributes ensures.
        if (withAttributes) o.Int(66, 1);
        e.WriteGeometry(o);
        if (!withAttributes) return;
        for (const auto& a : insert->Attributes) writeEntity(*a, handle, aPaper);
        o.Str(0, "SEQEND");
        o.Handle(5, h.New());
        o.Handle(330, handle);
        o.Str(100, "AcDbEntity");
        if (aPaper) o.Int(67, 1);
        o.Str(8, e.Layer());
    };

    // Blocks.
    o.Str(0, "SECTION");
    o.Str(2, "BLOCKS");
    // Each block record written above gets a definition here with the same index, so handles and
    // names agree. Model and paper space are defined too, though without contents.
    for (std::size_t i = 0; i < hBlock.size(); ++i) {
        const std::string name = blockName(i);
        const TCadPoint base = i < 2 ? TCadPoint{0, 0, 0} : blocks[i - 2]->Origin();
        o.Str(0, "BLOCK");
        o.Handle(5, hBlock[i].Begin);
        o.Handle(330, hBlock[i].Record);
        o.Str(100, "AcDbEntity");
        if (i == 1) o.Int(67, 1);
        o.Str(8, "0");
        o.Str(100, "AcDbBlockBegin");
        o.Str(2, name);
        // The drawing's own blocks fill the places from 2 on and the geometry blocks come after
        // them, so the index alone tells the two apart.
        o.Int(70, i >= 2 + FBlocks.Items().size() ? 1 : 0);  // geometry blocks are anonymous
        o.Point(10, base);
        o.Str(3, name);
        o.Str(1, "");
        // The entities of the model space are not written here but in the ENTITIES section, with
        // the record of block 0 as their owner. Writing them in both places would double the
        // drawing.
        if (i >= 2)
            for (const auto& e : blocks[i - 2]->Entities()) writeEntity(*e, hBlock[i].Record, false);
        o.Str(0, "ENDBLK");
        o.Handle(5, hBlock[i].End);
        o.Handle(330, hBlock[i].Record);
        o.Str(100, "AcDbEntity");
        if (i == 1) o.Int(67, 1);
        o.Str(8, "0");
        o.Str(100, "AcDbBlockEnd");
    }
    o.Str(0, "ENDSEC");

    // Entities of the model space.
    o.Str(0, "SECTION");
    o.Str(2, "ENTITIES");
    for (const auto& e : FModel.Entities()) writeEntity(*e, hBlock[0].Record, false);
    o.Str(0, "ENDSEC");

    // Objects: the root dictionary with the groups and the layouts.
    o.Str(0, "SECTION");
    o.Str(2, "OBJECTS");
    o.Str(0, "DICTIONARY");
    // The root dictionary comes first and is the one without an owner. It leads to the group
    // dictionary, which stays empty, and to the one that lists the two layouts.
    o.Handle(5, dRoot);
    o.Handle(330, 0);
    o.Str(100, "AcDbDictionary");
    o.Int(281, 1);
    o.Str(3, "ACAD_GROUP");
    o.Handle(350, dGroup);
    o.Str(3, "ACAD_LAYOUT");
    o.Handle(350, dLayout);
    o.Str(0, "DICTIONARY");
    o.Handle(5, dGroup);
    o.Handle(330, dRoot);
    o.Str(100, "AcDbDictionary");
    o.Int(281, 1);
    o.Str(0, "DICTIONARY");
    o.Handle(5, dLayout);
    o.Handle(330, dRoot);
    o.Str(100, "AcDbDictionary");
    o.Int(281, 1);
    o.Str(3, "Layout1");
    o.Handle(350, layoutPaper);
    o.Str(3, "Model");
    o.Handle(350, layoutModel);
    // Writes one layout with its plot settings. The handles were drawn before the BLOCK_RECORD
    // table, which already refers to them, and aRecord closes the link in the other direction.
    auto layout = [&](unsigned aHandle, const char* aName, int aFlags, int aTab, unsigned aRecord) {
        o.Str(0, "LAYOUT");
        o.Handle(5, aHandle);
        o.Str(102, "{ACAD_REACTORS");
        o.Handle(330, dLayout);
        o.Str(102, "}");
        o.Handle(330, dLayout);
        o.Str(100, "AcDbPlotSettings");
        o.Str(1, "");
        o.Str(2, "none_device");
        o.Str(4, "");
        o.Str(6, "");
        o.Real(40, 0);
        o.Real(41, 0);
        o.Real(42, 0);
        o.Real(43, 0);
        o.Real(44, 0);
        o.Real(45, 0);
        o.Real(46, 0);
        o.Real(47, 0);
        o.Real(48, 0);
        o.Real(49, 0);
        o.Real(140, 0);
        o.Real(141, 0);
        o.Real(142, 1);
        o.Real(143, 1);
        o.Int(70, 688);
        o.Int(72, 1);
        o.Int(73, 0);
        o.Int(74, 5);
        o.Str(7, "");
        o.Int(75, 16);
        o.Real(147, 1);
        o.Real(148, 0);
        o.Real(149, 0);
        o.Str(100, "AcDbLayout");
        o.Str(1, aName);
        o.Int(70, aFlags);
        o.Int(71, aTab);
        o.Real(10, 0);
        o.Real(20, 0);
        o.Real(11, 420);
        o.Real(21, 297);
        o.Point(12, {0, 0, 0});
        o.Point(14, {0, 0, 0});
        o.Point(15, {0, 0, 0});
        o.Real(146, 0);
        o.Point(13, {0, 0, 0});
        o.Point(16, {1, 0, 0});
        o.Point(17, {0, 1, 0});
        o.Int(76, 0);
        o.Handle(330, aRecord);
    };
    layout(layoutModel, "Model", 1, 0, hBlock[0].Record);
    layout(layoutPaper, "Layout1", 1, 1, hBlock[1].Record);
    o.Str(0, "ENDSEC");
    o.Str(0, "EOF");

    // A second small writer produces the group in the same format. Its contents are plain ASCII,
    // so the choice of encoding makes no difference.
    TDxfOut seed(false);
    seed.Str(9, "$HANDSEED");
    seed.Handle(5, h.Next);
    std::string text = std::move(o.Text());
    // seedAt still fits, because text has since been added only behind it. The insertion puts the
    // variable at the end of the header, before its ENDSEC.
    text.insert(seedAt, seed.Text());
    return text;
}

void TDxfDocument::SaveAs(const std::string& aFileName, int aFormat) {
    if (IsDwgSaveFormat(aFormat)) {
        // The DWG is made from the DXF of the same version, so both carry the same values.
        const std::vector<std::uint8_t> bytes = DwgFromDxf(DxfText(aFormat + 1), aFormat);
        // Only the writing is wrapped: a failure there is passed on as TCadExchangeError with the
        // original message and its fault kind. Exceptions from building the bytes go through
        // unchanged.
        try {
            WriteFileReplacing(aFileName, std::span(bytes.data(), bytes.size()));
        } catch (const std::exception& e) {
            throw TCadExchangeError(std::string("the DWG file was not written: ") + e.what(),
                                    FaultOfException(e));
        }
        return;
    }
    const std::string text = DxfText(aFormat);
    try {
        WriteFileReplacing(aFileName,
                           std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
        throw TCadExchangeError(std::string("the DXF file was not written: ") + e.what(),
                                FaultOfException(e));
    }
}

// ---- application ----

ICadExchangeDocument& TDxfApplication::AddDocument() {
    // Replaces the current document. References to the previous one, its blocks and its entities
    // end here, since the application was their owner.
    FDocument = std::make_unique<TDxfDocument>();
    return *FDocument;
}

// This application writes only, so the call throws for each file name.
ICadExchangeDocument& TDxfApplication::OpenDocument(const std::string& aFileName) {
    throw TCadExchangeError("reading drawings is not offered: " + aFileName);
}

ICadExchangeDocument& TDxfApplication::ActiveDocument() {
    if (!FDocument) throw TCadExchangeError("no drawing is open");
    return *FDocument;
}

void TDxfApplication::ZoomExtents() {
    // The cast holds because AddDocument creates a TDxfDocument. Without a document,
    // ActiveDocument throws first.
    static_cast<TDxfDocument&>(ActiveDocument()).ZoomExtents();
}

}  // namespace pzw
