// Point and vector in space: the value type of every layer above.
// Header-only so that the units layer can hold points without linking the geometry kernel;
// only the members that take a matrix or an extrusion direction live in the library.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "geometry/tolerance.h"

namespace pzw {

// Gives the rest of the program its points and vectors in the plane, in space and in homogeneous
// form, as plain values whose operations hand back new values; among the point members, just
// Assign and the static Swap write to an existing point. The line functions build on one another:
// PerpendicularToLine finds the foot on the infinite line, and the segment functions then decide
// whether that foot counts or an end point does. Going between 3D and 2D runs through
// ConvertPoint3DTo2D and ToPoint3D, which must agree on the coordinate order for each strategy.
// Equality differs by dimension: relative and tolerant in 3D, absolute and nearly exact in 2D.
struct Matrix;
struct TPoint2D;
// TPoint3D names this type as a return type before it is complete, so ToPoint4d is declared in the
// struct and defined after TPoint4D.
struct TPoint4D;

// Which coordinate is dropped going from 3D to 2D, and set to 0 going back.
enum class TConversionStategy2D3D : std::uint8_t { csIgnoreX, csIgnoreY, csIgnoreZ };

// Pi / 180, so 90 degrees becomes about 1.5708; kRadToDeg is the inverse factor.
inline constexpr double kDegToRad = 0.017453292519943295;
inline constexpr double kRadToDeg = 57.29577951308232;
inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 6.283185307179586;

// An aggregate without constructors: the brace initialisation used throughout and the constexpr
// constants at the end depend on that. A declared constructor or a private field would break them.
struct TPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    // Coordinate-wise sum; the point itself is unchanged.
    TPoint3D Add(const TPoint3D& aPointToAdd) const {
        return TPoint3D{x + aPointToAdd.x, y + aPointToAdd.y, z + aPointToAdd.z};
    }

    // Each coordinate passes |a - b| <= eps, where eps is Epsilon or, for Epsilon 0,
    // max(min(|a|, |b|) * 1e-12, 1e-12). Stops at the first coordinate that fails.
    bool Equals(const TPoint3D& aCompareTo, float Epsilon = 0.0f) const {
        return CoordEqual(x, aCompareTo.x, Epsilon) && CoordEqual(y, aCompareTo.y, Epsilon) &&
               CoordEqual(z, aCompareTo.z, Epsilon);
    }

    // Squared length, summed in extended precision.
    double Norm() const {
        // Widened before multiplying, so the products as well as the sum are formed in long double
        // and rounded once at the end. No root is taken: (3, 4, 0) gives 25, not 5.
        const long double lx = x, ly = y, lz = z;
        return static_cast<double>(lx * lx + ly * ly + lz * lz);
    }

    TPoint3D Scale(double aFactor) const { return TPoint3D{x * aFactor, y * aFactor, z * aFactor}; }

    // A NaN equals nothing, itself included, because the comparison with it is false. The same
    // holds for infinity, since infinity minus infinity is NaN. A negative Epsilon makes every
    // comparison fail.
    static bool CoordEqual(double a, double b, float Epsilon) {
        long double eps = Epsilon;
        if (Epsilon == 0.0f) {
            // The smaller magnitude sets the scale. For 1000000 and 1000000.0000005 the tolerance
            // is 1e-6 and the difference 5e-7, so they are equal; next to 0 the floor of 1e-12
            // applies.
            const long double m = std::fmin(std::fabs(a), std::fabs(b)) * 1e-12L;
            eps = m > 1e-12L ? m : 1e-12L;
        }
        return std::fabs(static_cast<long double>(a) - static_cast<long double>(b)) <= eps;
    }

    static TPoint3D Create(double aX, double aY, double aZ) { return TPoint3D{aX, aY, aZ}; }
    static TPoint3D Make(double aX, double aY, double aZ) { return TPoint3D{aX, aY, aZ}; }
    // Overwrites this point, unlike the arithmetic members, whose result is lost unless the caller
    // stores it.
    void Assign(const TPoint3D& aSource) { *this = aSource; }
    static void Swap(TPoint3D& A, TPoint3D& B) { std::swap(A, B); }

    TPoint3D Add(double aX, double aY, double aZ) const { return TPoint3D{x + aX, y + aY, z + aZ}; }
    TPoint3D Subtract(const TPoint3D& aPointToSubtract) const {
        return TPoint3D{x - aPointToSubtract.x, y - aPointToSubtract.y, z - aPointToSubtract.z};
    }
    // This point is the one taken away: (1, 0, 0).SubtractFrom((5, 0, 0)) gives (4, 0, 0).
    TPoint3D SubtractFrom(const TPoint3D& aPointToSubtractFrom) const {
        return aPointToSubtractFrom.Subtract(*this);
    }
    TPoint3D VectorTo(const TPoint3D& aDestination) const { return aDestination.Subtract(*this); }
    // The sum is formed before halving, so two coordinates near the largest double overflow to
    // infinity.
    TPoint3D Middle(const TPoint3D& aDestination) const {
        return TPoint3D{(x + aDestination.x) / 2, (y + aDestination.y) / 2, (z + aDestination.z) / 2};
    }
    // The direction is used as given, not normalised.
    TPoint3D Move(const TPoint3D& aNormalizedDirection, double aDistance) const {
        // The distance travelled is aDistance times the length of the direction: a direction of
        // length 2 and a distance of 3 move the point by 6. The zero vector leaves it in place.
        return Add(aNormalizedDirection.Scale(aDistance));
    }
    TPoint3D IncX(double aIncreaseBy) const { return TPoint3D{x + aIncreaseBy, y, z}; }
    TPoint3D IncY(double aIncreaseBy) const { return TPoint3D{x, y + aIncreaseBy, z}; }
    TPoint3D IncZ(double aIncreaseBy) const { return TPoint3D{x, y, z + aIncreaseBy}; }
    TPoint3D DecX(double aDecreaseBy) const { return TPoint3D{x - aDecreaseBy, y, z}; }
    TPoint3D DecY(double aDecreaseBy) const { return TPoint3D{x, y - aDecreaseBy, z}; }
    TPoint3D DecZ(double aDecreaseBy) const { return TPoint3D{x, y, z - aDecreaseBy}; }
    TPoint3D SetX(double aNewXValue) const { return TPoint3D{aNewXValue, y, z}; }
    TPoint3D SetY(double aNewYValue) const { return TPoint3D{x, aNewYValue, z}; }
    TPoint3D SetZ(double aNewZValue) const { return TPoint3D{x, y, aNewZValue}; }
    TPoint3D NegX() const { return TPoint3D{-x, y, z}; }
    TPoint3D NegY() const { return TPoint3D{x, -y, z}; }
    TPoint3D NegZ() const { return TPoint3D{x, y, -z}; }
    TPoint3D Negate() const { return TPoint3D{-x, -y, -z}; }
    TPoint3D Scale(double aFactorX, double aFactorY, double aFactorZ) const {
        return TPoint3D{x * aFactorX, y * aFactorY, z * aFactorZ};
    }
    // Multiplies coordinate by coordinate and yields a point; Dot is the one that yields a scalar.
    TPoint3D Scale(const TPoint3D& aFactors) const { return Scale(aFactors.x, aFactors.y, aFactors.z); }

    double Dot(const TPoint3D& aVectorToDotWith) const {
        return x * aVectorToDotWith.x + y * aVectorToDotWith.y + z * aVectorToDotWith.z;
    }
    // Widening the first factor makes each product long double, and the sum is returned without
    // rounding to double. This keeps more digits when the terms nearly cancel, wherever long
    // double is wider than double.
    long double Dot80(const TPoint3D& aVectorToDotWith) const {
        return static_cast<long double>(x) * aVectorToDotWith.x +
               static_cast<long double>(y) * aVectorToDotWith.y +
               static_cast<long double>(z) * aVectorToDotWith.z;
    }
    // Right-handed: x cross y gives z, and swapping the operands flips the sign. The length is the
    // area of the parallelogram spanned, so the result is generally not a unit vector; parallel
    // vectors give zero up to rounding.
    TPoint3D Cross(const TPoint3D& v) const {
        return TPoint3D{y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
    }
    // The squares are formed in double: coordinates beyond about 1e154 overflow to infinity, and
    // those below about 1e-162 underflow to a length of 0.
    double VectorLength() const { return std::sqrt(x * x + y * y + z * z); }
    // A length of exactly 0 yields the origin.
    TPoint3D Normalize() const {
        const double len = VectorLength();
        // Avoids 0 / 0. The test is exact, so a tiny remainder such as (1e-13, 0, 0) still becomes
        // the full unit vector (1, 0, 0).
        if (len == 0.0) return TPoint3D{};
        return TPoint3D{x / len, y / len, z / len};
    }
    // The origin already when the length is zero within 1e-12.
    TPoint3D NormalizeOrOrigin() const {
        // Treats a length that is only rounding noise as no direction: (1e-13, 0, 0) gives the
        // origin here.
        if (IsZero(VectorLength())) return TPoint3D{};
        return Normalize();
    }
    // Coinciding points give the zero vector, so a Move along the result then leaves the point
    // where it is.
    TPoint3D NormalizedDirection(const TPoint3D& aDestination) const {
        return VectorTo(aDestination).Normalize();
    }
    double Distance(const TPoint3D& aDestination) const { return Subtract(aDestination).VectorLength(); }
    double Distance2D(const TPoint3D& aDestination, TConversionStategy2D3D aConversionStrategy) const;
    // Angle between the vector and +x, 0 to pi; the zero vector gives pi / 2.
    double AngleInRad() const { return std::acos(Normalize().x); }
    // Unsigned, from 0 to 180: (0, 1, 0) and (0, -1, 0) both give 90, whereas TPoint2D tells them
    // apart as 90 and -90.
    double AngleInDegree() const { return AngleInRad() * kRadToDeg; }
    // The point at aDistance in the plane z = const, direction in degrees.
    TPoint3D NewPointPolar(double aDistance, double aAngleInDeg) const {
        // Counted from +x towards +y, so 90 degrees adds the distance to y, apart from a rounding
        // remainder in x.
        const double a = aAngleInDeg * kDegToRad;
        return TPoint3D{x + aDistance * std::cos(a), y + aDistance * std::sin(a), z};
    }
    // Turned about the axis through aCenter (Rodrigues); a zero axis gives aCenter + v cos a.
    TPoint3D Rotate(const TPoint3D& aCenter, const TPoint3D& aAxis, double aAngleInDeg) const {
        const double a = aAngleInDeg * kDegToRad;
        const double s = std::sin(a), c = std::cos(a);
        // The formula turns a vector about an axis through the origin, so the centre is taken off
        // first and added back at the end.
        const TPoint3D v = Subtract(aCenter);
        // The formula holds for a unit axis; with a longer one the terms below would stretch the
        // point as well as turn it.
        const TPoint3D k = aAxis.Normalize();
        // The first term shrinks the vector by cos a, the second restores its part along the axis,
        // the third adds the sideways part. For (1, 0, 0) turned 90 degrees about z through the
        // origin, the first two vanish and k x v gives (0, 1, 0), so the turn is right-handed.
        return aCenter.Add(v.Scale(c)).Add(k.Scale(k.Dot(v) * (1 - c))).Add(k.Cross(v).Scale(s));
    }
    // The foot on the infinite line, which may lie beyond L1 or L2; the segment functions below do
    // the limiting.
    TPoint3D PerpendicularToLine(const TPoint3D& L1, const TPoint3D& L2) const {
        // Two equal points have no direction to project on. The point itself comes back, so
        // DistanceToLine gives 0 in this case.
        if (L1.Equals(L2)) return *this;
        const TPoint3D d = L2.Subtract(L1).Normalize();
        // Projects on the unit direction: for (3, 4, 0) and the line from (0, 0, 0) to (10, 0, 0)
        // the dot product is 3 and the foot is (3, 0, 0).
        return L1.Add(d.Scale(Subtract(L1).Dot(d)));
    }
    double DistanceToLine(const TPoint3D& L1, const TPoint3D& L2) const {
        return Distance(PerpendicularToLine(L1, L2));
    }
    // True at an end point, or between the ends on their line (cosine -1 up to the default tolerance).
    bool IsOnLineSegment(const TPoint3D& L1, const TPoint3D& L2) const {
        // Seen from a point between the ends, the two ends lie in opposite directions, so the
        // cosine between d1 and d2 is -1. Beyond an end both lie the same way and it is +1.
        const TPoint3D d1 = L1.Subtract(*this), d2 = L2.Subtract(*this);
        const double l1 = d1.VectorLength(), l2 = d2.VectorLength();
        // Settles the end points before the division, which would otherwise be by zero.
        if (IsZero(l1) || IsZero(l2)) return true;
        // Near -1 the cosine changes with half the square of the angle: a bend of 1e-6 rad shifts
        // it by only 5e-13. The test is therefore more lenient sideways than a direct comparison
        // of distances.
        return SameValue(d1.Dot(d2) / (l1 * l2), -1.0);
    }
    TPoint3D ClosestPointOnLineSegment(const TPoint3D& L1, const TPoint3D& L2) const {
        const TPoint3D f = PerpendicularToLine(L1, L2);
        // When the foot falls outside the segment, the nearer end is the closest point; at equal
        // distance L1 is returned.
        if (f.IsOnLineSegment(L1, L2)) return f;
        return Distance(L2) < Distance(L1) ? L2 : L1;
    }
    // Unlike ClosestPointOnLineSegment this checks the foot against the box around the segment.
    // The foot is on the line, so lying inside the box means lying between the ends.
    double DistanceToLineSegment(const TPoint3D& L1, const TPoint3D& L2) const {
        const TPoint3D f = PerpendicularToLine(L1, L2);
        // fmin and fmax let the ends come in either order; both bounds are inclusive.
        const auto within = [](double v, double a, double b) {
            return v >= std::fmin(a, b) && v <= std::fmax(a, b);
        };
        if (within(f.x, L1.x, L2.x) && within(f.y, L1.y, L2.y) && within(f.z, L1.z, L2.z)) {
            return f.Subtract(*this).VectorLength();
        }
        // For (13, 4, 0) and the segment from (0, 0, 0) to (10, 0, 0) the foot (13, 0, 0) is
        // outside, so the nearer end decides and the distance is 5.
        return std::fmin(Subtract(L1).VectorLength(), Subtract(L2).VectorLength());
    }
    // Halves go to the even neighbour.
    TPoint3D Round() const { return TPoint3D{std::nearbyint(x), std::nearbyint(y), std::nearbyint(z)}; }
    TPoint4D ToPoint4d(double w) const;

    // Defined with the matrices (library).
    TPoint3D Transform(const Matrix& aMatrix) const;
    TPoint3D TransformUnscaled(const Matrix& aMatrix) const;
    TPoint3D UnTransform(const Matrix& aMatrix) const;
    TPoint3D UnTransformUnscaled(const Matrix& aMatrix) const;
    TPoint3D FromOcsToWcs(const TPoint3D& aOcsAxis) const;
    TPoint3D FromWcsToOcs(const TPoint3D& aOcsAxis) const;
};

inline TPoint3D operator+(const TPoint3D& a, const TPoint3D& b) {
    return a.Add(b);
}
inline TPoint3D operator-(const TPoint3D& a, const TPoint3D& b) {
    return a.Subtract(b);
}
inline TPoint3D operator-(const TPoint3D& a) {
    return a.Negate();
}
inline TPoint3D operator+(const TPoint3D& a) {
    return a;
}
inline TPoint3D operator*(const TPoint3D& a, double b) {
    return a.Scale(b);
}
inline TPoint3D operator*(double a, const TPoint3D& b) {
    return b.Scale(a);
}
inline TPoint3D operator/(const TPoint3D& a, double b) {
    // Multiplies by the reciprocal, so the last bit may differ from a true division. Dividing by 0
    // raises nothing: nonzero coordinates become infinite and zero ones NaN.
    return a.Scale(1.0 / b);
}
// Tolerant: the relative rule of Equals with Epsilon 0.
inline bool operator==(const TPoint3D& a, const TPoint3D& b) {
    // Not transitive: along x, 0 equals 8e-13 and 8e-13 equals 1.6e-12, yet 0 and 1.6e-12 differ.
    // Do not build hashing or ordered keys on it.
    return a.Equals(b);
}

struct TPoint2D {
    double x = 0.0;
    double y = 0.0;

    static TPoint2D Create(double aX, double aY) { return TPoint2D{aX, aY}; }
    static TPoint2D Make(double aX, double aY) { return TPoint2D{aX, aY}; }
    void Assign(const TPoint2D& aSource) { *this = aSource; }
    TPoint2D Add(const TPoint2D& aPointToAdd) const { return TPoint2D{x + aPointToAdd.x, y + aPointToAdd.y}; }
    TPoint2D Add(double aX, double aY) const { return TPoint2D{x + aX, y + aY}; }
    TPoint2D Subtract(const TPoint2D& aPointToSubtract) const {
        return TPoint2D{x - aPointToSubtract.x, y - aPointToSubtract.y};
    }
    TPoint2D SubtractFrom(const TPoint2D& aPointToSubtractFrom) const {
        return aPointToSubtractFrom.Subtract(*this);
    }
    TPoint2D VectorTo(const TPoint2D& aDestination) const { return aDestination.Subtract(*this); }
    TPoint2D Middle(const TPoint2D& aDestination) const {
        return TPoint2D{(x + aDestination.x) / 2, (y + aDestination.y) / 2};
    }
    TPoint2D Move(const TPoint2D& aNormalizedDirection, double aDistance) const {
        return Add(aNormalizedDirection.Scale(aDistance));
    }
    TPoint2D IncX(double aIncreaseBy) const { return TPoint2D{x + aIncreaseBy, y}; }
    TPoint2D IncY(double aIncreaseBy) const { return TPoint2D{x, y + aIncreaseBy}; }
    TPoint2D DecX(double aDecreaseBy) const { return TPoint2D{x - aDecreaseBy, y}; }
    TPoint2D DecY(double aDecreaseBy) const { return TPoint2D{x, y - aDecreaseBy}; }
    TPoint2D SetX(double aNewXValue) const { return TPoint2D{aNewXValue, y}; }
    TPoint2D SetY(double aNewYValue) const { return TPoint2D{x, aNewYValue}; }
    TPoint2D NegX() const { return TPoint2D{-x, y}; }
    TPoint2D NegY() const { return TPoint2D{x, -y}; }
    TPoint2D Negate() const { return TPoint2D{-x, -y}; }
    TPoint2D Scale(double aFactor) const { return TPoint2D{x * aFactor, y * aFactor}; }
    TPoint2D Scale(const TPoint2D& aFactors) const { return TPoint2D{x * aFactors.x, y * aFactors.y}; }
    double Dot(const TPoint2D& v) const { return x * v.x + y * v.y; }
    // The scalar x1 y2 - y1 x2.
    double Cross(const TPoint2D& v) const { return x * v.y - y * v.x; }
    // The squared length as in 3D, but summed in plain double.
    double Norm() const { return x * x + y * y; }
    double VectorLength() const { return std::sqrt(x * x + y * y); }
    TPoint2D Normalize() const {
        const double len = VectorLength();
        if (len == 0.0) return TPoint2D{};
        return TPoint2D{x / len, y / len};
    }
    TPoint2D NormalizeOrOrigin() const {
        if (IsZero(VectorLength())) return TPoint2D{};
        return Normalize();
    }
    double Distance(const TPoint2D& aDestination) const { return Subtract(aDestination).VectorLength(); }
    // atan2(y, x); 0 when both coordinates are zero within 1e-12.
    double AngleInRad() const {
        // Without this test, remainders such as (-1e-13, 1e-13) would report an angle of 135
        // degrees.
        if (IsZero(x) && IsZero(y)) return 0.0;
        return std::atan2(y, x);
    }
    // Runs from -180 to 180; a caller that needs 0 to 360 has to add 360 to negative results.
    double AngleInDegree() const { return AngleInRad() * kRadToDeg; }
    TPoint2D NewPointPolar(double aDistance, double aAngleInDegree) const {
        // Divides by 180 and then multiplies by pi, where the 3D version uses kDegToRad, so the
        // two can differ in the last bits.
        const double a = aAngleInDegree / 180.0 * kPi;
        return TPoint2D{x + aDistance * std::cos(a), y + aDistance * std::sin(a)};
    }
    // Counter-clockwise about aCenter.
    TPoint2D Rotate(const TPoint2D& aCenter, double aAngleInDeg) const {
        const double a = aAngleInDeg * kDegToRad;
        const double s = std::sin(a), c = std::cos(a);
        // The offsets are saved first because both new coordinates need both old ones. (1, 0)
        // turned 90 degrees about the origin gives (0, 1) up to rounding.
        const double u = x - aCenter.x, v = y - aCenter.y;
        return TPoint2D{aCenter.x + (u * c - v * s), aCenter.y + (u * s + v * c)};
    }
    TPoint2D PerpendicularToLine(const TPoint2D& L1, const TPoint2D& L2) const {
        // The explicit Epsilon keeps this nearly exact, so ends only 1e-13 apart still define a
        // line; the 3D version takes such ends for one point.
        if (L1.Equals(L2, 1e-40f)) return *this;
        const TPoint2D d = L2.Subtract(L1).Normalize();
        return L1.Add(d.Scale(Subtract(L1).Dot(d)));
    }
    double DistanceToLine(const TPoint2D& L1, const TPoint2D& L2) const {
        return Distance(PerpendicularToLine(L1, L2));
    }
    bool IsOnLineSegment(const TPoint2D& L1, const TPoint2D& L2) const {
        const TPoint2D d1 = L1.Subtract(*this), d2 = L2.Subtract(*this);
        const double l1 = d1.VectorLength(), l2 = d2.VectorLength();
        if (IsZero(l1) || IsZero(l2)) return true;
        return SameValue(d1.Dot(d2) / (l1 * l2), -1.0);
    }
    TPoint2D ClosestPointOnLineSegment(const TPoint2D& L1, const TPoint2D& L2) const {
        const TPoint2D f = PerpendicularToLine(L1, L2);
        if (f.IsOnLineSegment(L1, L2)) return f;
        return Distance(L2) < Distance(L1) ? L2 : L1;
    }
    double DistanceToLineSegment(const TPoint2D& L1, const TPoint2D& L2) const {
        const TPoint2D f = PerpendicularToLine(L1, L2);
        const auto within = [](double v, double a, double b) {
            return v >= std::fmin(a, b) && v <= std::fmax(a, b);
        };
        if (within(f.x, L1.x, L2.x) && within(f.y, L1.y, L2.y)) return f.Subtract(*this).VectorLength();
        return std::fmin(Subtract(L1).VectorLength(), Subtract(L2).VectorLength());
    }
    // Each difference, formed in 80 bits, within Epsilon (0 selects 1e-16).
    bool Equals(const TPoint2D& aCompareTo, float Epsilon = 0.0f) const {
        // Absolute, not scaled by the coordinates: 1000000 and 1000000.0000005 are equal under the
        // 3D default but differ here.
        const long double e = Epsilon;
        return IsZeroExt(static_cast<long double>(x) - aCompareTo.x, e) &&
               IsZeroExt(static_cast<long double>(y) - aCompareTo.y, e);
    }
    static TPoint2D FromPoint3D(const TPoint3D& aPoint3D, TConversionStategy2D3D aConversionStrategy);
    // Undoes ConvertPoint3DTo2D apart from the lost coordinate: with csIgnoreY, (7, 8, 9) becomes
    // (7, 9) and returns as (7, 0, 9).
    TPoint3D ToPoint3D(TConversionStategy2D3D aConversionStrategy) const {
        switch (aConversionStrategy) {
            case TConversionStategy2D3D::csIgnoreX:
                return TPoint3D{0.0, x, y};
            case TConversionStategy2D3D::csIgnoreY:
                return TPoint3D{x, 0.0, y};
            case TConversionStategy2D3D::csIgnoreZ:
                return TPoint3D{x, y, 0.0};
        }
        // Reached by a strategy value that is none of the enumerators, for example one cast from
        // an integer.
        return TPoint3D{};
    }
    // Cannot be confused with the overload above, since a scoped enum does not convert to double.
    TPoint3D ToPoint3D(double aZ) const { return TPoint3D{x, y, aZ}; }
};

inline TPoint2D operator+(const TPoint2D& a, const TPoint2D& b) {
    return a.Add(b);
}
inline TPoint2D operator-(const TPoint2D& a, const TPoint2D& b) {
    return a.Subtract(b);
}
inline TPoint2D operator-(const TPoint2D& a) {
    return a.Negate();
}
inline TPoint2D operator+(const TPoint2D& a) {
    return a;
}
inline TPoint2D operator*(const TPoint2D& a, double b) {
    return a.Scale(b);
}
inline TPoint2D operator*(double a, const TPoint2D& b) {
    return b.Scale(a);
}
inline TPoint2D operator/(const TPoint2D& a, double b) {
    return a.Scale(1.0 / b);
}
// In effect exact: Equals with Epsilon 1e-40 (a subnormal 32-bit float).
inline bool operator==(const TPoint2D& a, const TPoint2D& b) {
    return a.Equals(b, 1e-40f);
}

// (y, z), (x, z) or (x, y); (0, 0) for any other strategy value.
inline TPoint2D ConvertPoint3DTo2D(const TPoint3D& aPoint, TConversionStategy2D3D aConversionStrategy) {
    // csIgnoreY keeps the order x, z. A turn that is counter-clockwise in the resulting plane is
    // therefore clockwise about +y, which reverses the sign of areas and angles.
    switch (aConversionStrategy) {
        case TConversionStategy2D3D::csIgnoreX:
            return TPoint2D{aPoint.y, aPoint.z};
        case TConversionStategy2D3D::csIgnoreY:
            return TPoint2D{aPoint.x, aPoint.z};
        case TConversionStategy2D3D::csIgnoreZ:
            return TPoint2D{aPoint.x, aPoint.y};
    }
    return TPoint2D{};
}

inline TPoint2D TPoint2D::FromPoint3D(const TPoint3D& aPoint3D, TConversionStategy2D3D aConversionStrategy) {
    return ConvertPoint3DTo2D(aPoint3D, aConversionStrategy);
}

// Defined down here because it needs the complete TPoint2D. From (0, 0, 5) to (3, 4, 9) with
// csIgnoreZ it gives 5, the z difference being ignored.
inline double TPoint3D::Distance2D(const TPoint3D& aDestination,
                                   TConversionStategy2D3D aConversionStrategy) const {
    return ConvertPoint3DTo2D(*this, aConversionStrategy)
        .Distance(ConvertPoint3DTo2D(aDestination, aConversionStrategy));
}

// Homogeneous point.
struct TPoint4D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    // Starts at 0, not 1, so a default-made point has no weight until w is set.
    double w = 0.0;

    static TPoint4D Create(double aX, double aY, double aZ, double aW) { return TPoint4D{aX, aY, aZ, aW}; }
    static TPoint4D Make(double aX, double aY, double aZ, double aW) { return TPoint4D{aX, aY, aZ, aW}; }
};

// The coordinates are taken over as they are, not multiplied by aW.
inline TPoint4D TPoint3D::ToPoint4d(double aW) const {
    return TPoint4D{x, y, z, aW};
}

// Rectangle with y upwards: Top is the larger y.
struct TDblRect {
    double Left = 0.0;
    double Top = 0.0;
    double Right = 0.0;
    double Bottom = 0.0;

    TPoint2D TopLeft() const { return TPoint2D{Left, Top}; }
    TPoint2D BottomRight() const { return TPoint2D{Right, Bottom}; }
    // All bounds inclusive.
    bool IsPoint2DinRect(const TPoint2D& aP) const {
        // Relies on Left <= Right and Bottom <= Top; an inverted rectangle contains no point.
        return Left <= aP.x && aP.x <= Right && Bottom <= aP.y && aP.y <= Top;
    }
};

using TPointList = std::vector<TPoint3D>;
using TPointList2D = std::vector<TPoint2D>;
using TPointList4D = std::vector<TPoint4D>;
using TPointListArray = std::vector<TPointList>;
using TBulgeList = std::vector<double>;
using TDoubleArray = std::vector<double>;
// The four corners of a solid or face.
using TFourPoints = std::array<TPoint3D, 4>;

inline constexpr TPoint3D ZeroPoint3D{0.0, 0.0, 0.0};
inline constexpr TPoint3D UnitX3D{1.0, 0.0, 0.0};
inline constexpr TPoint3D UnitY3D{0.0, 1.0, 0.0};
inline constexpr TPoint3D UnitZ3D{0.0, 0.0, 1.0};
inline constexpr TPoint3D NegUnitX3D{-1.0, 0.0, 0.0};
inline constexpr TPoint3D NegUnitY3D{0.0, -1.0, 0.0};
inline constexpr TPoint3D NegUnitZ3D{0.0, 0.0, -1.0};
// The bounds are 2^31 - 1 in magnitude, far below the range of double, so a larger coordinate is
// possible and would lie outside them.
inline constexpr TPoint3D MaxPoint3D{2147483647.0, 2147483647.0, 2147483647.0};
inline constexpr TPoint3D MinPoint3D{-2147483647.0, -2147483647.0, -2147483647.0};
inline constexpr TPoint2D ZeroPoint2D{0.0, 0.0};

}  // namespace pzw
