// Point and vector in space: the value type of every layer above.
// Header-only so that the units layer can hold points without linking the geometry kernel.
#pragma once

#include <cmath>

namespace pzw {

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
        const long double lx = x, ly = y, lz = z;
        return static_cast<double>(lx * lx + ly * ly + lz * lz);
    }

    TPoint3D Scale(double aFactor) const { return TPoint3D{x * aFactor, y * aFactor, z * aFactor}; }

    static bool CoordEqual(double a, double b, float Epsilon) {
        long double eps = Epsilon;
        if (Epsilon == 0.0f) {
            const long double m = std::fmin(std::fabs(a), std::fabs(b)) * 1e-12L;
            eps = m > 1e-12L ? m : 1e-12L;
        }
        return std::fabs(static_cast<long double>(a) - static_cast<long double>(b)) <= eps;
    }
};

}  // namespace pzw
