// Conversions of a double to an integer that are defined for every double: a value read from a
// file, a setting or a user's input may be NaN, infinite or far beyond the integer's range, and
// a plain cast of such a value is undefined. Beyond the range of the target the result
// saturates at its end; NaN gives 0. Every conversion of a stored or computed double to an
// integer goes through these; a search that uses the answer as a count still compares it with
// its own bound.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>

namespace pzw {

// Truncation toward zero, saturated.
template <std::integral I>
constexpr I SaturatedCast(double aValue) noexcept {
    if (aValue != aValue) return 0;  // NaN
    constexpr double kLow = static_cast<double>(std::numeric_limits<I>::min());
    // For 64-bit targets the maximum rounds up to 2^63 (or 2^64): a value there is already beyond.
    constexpr double kHigh = static_cast<double>(std::numeric_limits<I>::max());
    if (aValue <= kLow) return std::numeric_limits<I>::min();
    if (aValue >= kHigh) return std::numeric_limits<I>::max();
    return static_cast<I>(aValue);
}

inline int TruncToInt(double aValue) noexcept {
    return SaturatedCast<int>(aValue);
}
// Nearest integer, halves to even (the default rounding mode).
inline int RoundToInt(double aValue) noexcept {
    return SaturatedCast<int>(std::nearbyint(aValue));
}
inline int CeilToInt(double aValue) noexcept {
    return SaturatedCast<int>(std::ceil(aValue));
}
inline int FloorToInt(double aValue) noexcept {
    return SaturatedCast<int>(std::floor(aValue));
}

}  // namespace pzw
