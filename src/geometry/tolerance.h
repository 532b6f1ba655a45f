// The comparison rules every routine of the geometry kernel is built on.
// Header-only: the point records use them inline.
#pragma once

#include <cmath>

namespace pzw {

// Same value: |a - b| <= e, where e = 0 selects max(1e-12 * min(|a|, |b|), 1e-12).
inline bool SameValue(double a, double b, double e = 0.0) {
    if (e == 0.0) {
        e = std::fmax(std::fmin(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    }
    return std::fabs(a - b) <= e;
}

// Zero: |a| <= e, where e = 0 selects 1e-12.
inline bool IsZero(double a, double e = 0.0) {
    if (e == 0.0) e = 1e-12;
    return std::fabs(a) <= e;
}

// Zero in extended precision: a is a difference already formed in 80 bits; e = 0 selects 1e-16.
inline bool IsZeroExt(long double a, long double e = 0.0L) {
    if (e == 0.0L) e = 1e-16L;
    return std::fabs(a) <= e;
}

// 0 when same value, else -1 when a < b, else +1.
inline int CompareValue(double a, double b, double e = 0.0) {
    if (SameValue(a, b, e)) return 0;
    return a < b ? -1 : 1;
}

// Same value evaluated in 80 bits, with 1e-16 in place of both 1e-12.
inline bool SameValueExt(long double a, long double b, long double e = 0.0L) {
    if (e == 0.0L) {
        e = std::fmax(std::fmin(std::fabs(a), std::fabs(b)) * 1e-16L, 1e-16L);
    }
    return std::fabs(a - b) <= e;
}

inline int CompareValueExt(long double a, long double b, long double e = 0.0L) {
    if (SameValueExt(a, b, e)) return 0;
    return a < b ? -1 : 1;
}

// Floor and Ceil of a ratio of two lengths (a count of spacings, rails or studs): a quotient that
// is the same value as a whole number is that number, so an exact fit that the division leaves a
// hair below (or above) the integer still counts as the fit (304.8 / 50.8 gives
// 5.999999999999999, which is 6). Infinite and undefined quotients pass through unchanged.
inline double FloorRatio(double q) {
    const double whole = std::nearbyint(q);
    return SameValue(q, whole) ? whole : std::floor(q);
}

inline double CeilRatio(double q) {
    const double whole = std::nearbyint(q);
    return SameValue(q, whole) ? whole : std::ceil(q);
}

}  // namespace pzw
