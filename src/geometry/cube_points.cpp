/*
 * Holds the eight corners of a box under a bit-coded index and derives extents and zoom factors
 * from them; beside that stand a tolerant point comparison, bit access and repeatable ragged
 * lines. A transformed box may be tilted, so the extents are searched over all corners instead of
 * being read from fixed ones. Both scale functions return 1 for a box without extent in x and y.
 */
#include "geometry/cube_points.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace pzw {

namespace {

constexpr double kSearchStart = 2147483647.0;

// Corner 5, binary 101, takes x and z from aMaxSide and y from aMinSide.
TPoint3D Corner(int k, const TPoint3D& aMaxSide, const TPoint3D& aMinSide) {
    return TPoint3D{(k & 1) ? aMaxSide.x : aMinSide.x, (k & 2) ? aMaxSide.y : aMinSide.y,
                    (k & 4) ? aMaxSide.z : aMinSide.z};
}

// The search starts from -/+2147483647, so corners beyond those are not seen.
double CubeExtreme(const std::array<TPoint3D, 8>& aPoints, double TPoint3D::*aCoord, bool aMax) {
    double r = aMax ? -kSearchStart : kSearchStart;
    for (const auto& p : aPoints) r = aMax ? std::max(r, p.*aCoord) : std::min(r, p.*aCoord);
    return r;
}

// The jitter of a ragged line comes from a generator seeded by the line itself (its end points,
// count and amplitude), so one slab outline looks the same in every drawing and every run, while
// lines of other places or lengths get patterns of their own.
class TRaggedGenerator {
  public:
    TRaggedGenerator(const TPoint3D& S, const TPoint3D& E, int c, double a) {
        // The order of the mixed values is part of the seed; changing it would change every ragged
        // line drawn so far.
        for (const double v : {S.x, S.y, S.z, E.x, E.y, E.z, a}) Mix(std::bit_cast<std::uint64_t>(v + 0.0));
        Mix(static_cast<std::uint64_t>(c));
    }

    // A whole number from 0 to 9, each equally likely.
    int Digit() { return static_cast<int>(((Next() >> 32) * 10u) >> 32); }

  private:
    // FNV-1a over the value's bytes; +0.0 above makes -0 and 0 one value.
    void Mix(std::uint64_t aValue) {
        // Taking the bytes by shifting, lowest first, makes the seed independent of the machine's
        // byte order.
        for (int k = 0; k < 8; ++k) {
            FState ^= (aValue >> (8 * k)) & 0xFFu;
            FState *= 0x100000001B3u;
        }
    }

    // splitmix64
    std::uint64_t Next() {
        // Only the counter is kept between calls; the mixing below works on a copy.
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // Serves first as the hash and then as the generator's counter, so all Mix calls must come
    // before the first Digit.
    std::uint64_t FState = 0xCBF29CE484222325u;
};

}  // namespace

void TCubePoints::Initialize(const TPoint3D& emin, const TPoint3D& emax) {
    for (int k = 0; k < 8; ++k) FPoints[static_cast<std::size_t>(k)] = Corner(k, emax, emin);
}

double TCubePoints::MinX() const {
    return CubeExtreme(FPoints, &TPoint3D::x, false);
}
double TCubePoints::MinY() const {
    return CubeExtreme(FPoints, &TPoint3D::y, false);
}
double TCubePoints::MinZ() const {
    return CubeExtreme(FPoints, &TPoint3D::z, false);
}
double TCubePoints::MaxX() const {
    return CubeExtreme(FPoints, &TPoint3D::x, true);
}
double TCubePoints::MaxY() const {
    return CubeExtreme(FPoints, &TPoint3D::y, true);
}
double TCubePoints::MaxZ() const {
    return CubeExtreme(FPoints, &TPoint3D::z, true);
}

// Works in place, so successive calls accumulate.
void TCubePoints::Transform(const Matrix& M) {
    for (auto& p : FPoints) p = TransformPointAffine(p, M);
}

double TCubePoints::CalculateScaleFromCubePoints(std::int32_t Width, std::int32_t Height) const {
    const double dx = MaxX() - MinX();
    const double dy = MaxY() - MinY();
    if (IsZeroExt(dx) && IsZeroExt(dy)) return 1.0;
    const double W = Width, H = Height;
    const double r = W / H;
    // The longer side of the view counts as 100 units. If the height limits, a 200 x 100 view
    // shows a 10 x 10 box with 100 / (2 * 10) = 5, filling the 50 units of its height. For dy = 0
    // the quotient is infinite, the test fails and the width decides.
    if (W >= dx * (H / dy)) return r <= 1 ? 100.0 / dy : 100.0 / (r * dy);
    return r <= 1 ? 100.0 / (dx * (H / W)) : 100.0 / dx;
}

// Fits the projected corners into the window, so the result is a factor relative to the current
// projection. Corners that project to 400 x 400 pixels in an 800 x 600 window give the smaller of
// 2 and 1.5, less 5 percent, which is 1.425.
double TCubePoints::CalculateScaleFromCubePointsPerspective(std::int32_t Width, std::int32_t Height,
                                                            const coord_convert& CAD2Screen,
                                                            const Matrix& OCS) const {
    const double dx = MaxX() - MinX();
    const double dy = MaxY() - MinY();
    if (IsZeroExt(dx) && IsZeroExt(dy)) return 1.0;
    double minX = kSearchStart, minY = kSearchStart, maxX = -kSearchStart, maxY = -kSearchStart;
    for (const auto& p : FPoints) {
        // The callback takes a pointer to a mutable matrix; a fresh copy for each corner keeps OCS
        // and the other corners unaffected by what it writes.
        Matrix copy = OCS;
        const TPoint s = CAD2Screen(p, &copy);
        minX = std::min(minX, static_cast<double>(s.X));
        maxX = std::max(maxX, static_cast<double>(s.X));
        minY = std::min(minY, static_cast<double>(s.Y));
        maxY = std::max(maxY, static_cast<double>(s.Y));
    }
    // A projection without extent on one axis is treated as one pixel wide there, which avoids
    // dividing by zero.
    const double sy = (maxY - minY) == 0 ? Height : Height / (maxY - minY);
    const double sx = (maxX - minX) == 0 ? Width : Width / (maxX - minX);
    return std::min(sx, sy) * (1 - 5.0 / 100);
}

bool IsSamePoint(const TPoint3D& P1, const TPoint3D& P2, double aTolerance) {
    const long double e = aTolerance;
    return IsZeroExt(static_cast<long double>(P1.x) - P2.x, e) &&
           IsZeroExt(static_cast<long double>(P1.y) - P2.y, e) &&
           IsZeroExt(static_cast<long double>(P1.z) - P2.z, e);
}

// A set bit selects aSecond here, whereas GetTransformedBoxCorners selects its first point for a
// set bit; the corner numbers of the two are therefore opposite.
TPointList GetBoxCorners(const TPoint3D& aFirst, const TPoint3D& aSecond) {
    TPointList r(8);
    for (int k = 0; k < 8; ++k) r[static_cast<std::size_t>(k)] = Corner(k, aSecond, aFirst);
    return r;
}

TPointList GetTransformedBoxCorners(const TPoint3D& P1, const TPoint3D& P2, const Matrix& aMatrix) {
    TPointList r(8);
    for (int k = 0; k < 8; ++k) {
        r[static_cast<std::size_t>(k)] = TransformPointHomogeneous(Corner(k, P1, P2), aMatrix);
    }
    return r;
}

bool GetBit_Byte(std::uint8_t aValue, std::uint8_t n) {
    // Number 33 addresses bit 1, while 8 to 31 lie outside the byte.
    const unsigned bit = n % 32u;
    return bit < 8 && ((aValue >> bit) & 1u) != 0;
}

void SetBit_Byte(std::uint8_t& aValue, std::uint8_t n, bool aFlag) {
    const unsigned bit = n % 32u;
    if (bit >= 8) return;
    const auto mask = static_cast<std::uint8_t>(1u << bit);
    aValue = aFlag ? static_cast<std::uint8_t>(aValue | mask) : static_cast<std::uint8_t>(aValue & ~mask);
}

bool GetBit_Integer(std::int32_t aValue, std::uint8_t n) {
    return ((static_cast<std::uint32_t>(aValue) >> (n % 32u)) & 1u) != 0;
}

void SetBit_Integer(std::int32_t& aValue, std::uint8_t n, bool aFlag) {
    // Built unsigned so that bit 31, the sign bit, can be set and cleared like the others.
    const std::uint32_t mask = 1u << (n % 32u);
    const auto v = static_cast<std::uint32_t>(aValue);
    aValue = static_cast<std::int32_t>(aFlag ? (v | mask) : (v & ~mask));
}

// Without a positive count there is nothing to divide, and the result is the end point alone.
TPointList GetRaggedLinePoints(const TPoint3D& S, const TPoint3D& E, int c, double a) {
    if (c <= 0) return TPointList{E};
    TPointList r(static_cast<std::size_t>(c) + 1);
    r.front() = S;
    r.back() = E;
    const double len = S.Distance(E);
    const TPoint3D d = S.NormalizedDirection(E);
    // Offset direction: a line along x is displaced in y and a line along y in x. An oblique line
    // keeps its own direction, scaled by separate digits for x and y.
    TPoint3D o = d;
    if (d.y == 0 && d.z == 0) {
        o = TPoint3D{0.0, d.x, 0.0};
    } else if (d.x == 0 && d.z == 0) {
        o = TPoint3D{d.y, 0.0, 0.0};
    } else if (d.x == 0 && d.y == 0) {
        o = TPoint3D{0.0, d.z, 0.0};
    }
    TRaggedGenerator generator(S, E, c, a);
    for (int i = 1; i < c; ++i) {
        const TPoint3D base = S.Add(d.Scale(len / c * i));
        // Both digits are drawn for every point, even where one component of o is 0; skipping a
        // draw would shift the pattern of all later points. With a = 5, a line towards +x and r2 =
        // 9 the point moves 5 * 9 * 0.1 = 4.5 in y.
        const int r1 = generator.Digit();
        const int r2 = generator.Digit();
        r[static_cast<std::size_t>(i)] =
            TPoint3D{base.x + a * (r1 * o.x * 0.1), base.y + a * (r2 * o.y * 0.1), S.z};
    }
    return r;
}

}  // namespace pzw
