#pragma once
// The general number text with at most 15 significant digits that the stored forms share: trailing
// zeros dropped, fixed notation inside a range of decimal exponents, otherwise a mantissa, "E" and
// the exponent (a minus sign only when negative, no leading zeros: "1E20", "1.5E-7").

#include <cstddef>
#include <string>

namespace pzw {

enum class TRound15 : unsigned char {
    // The 15th digit goes up when the next digit of the exact decimal expansion is 5 or more.
    HalfUp,
    // Correctly rounded to the nearest 15-digit value, an exact tie to the even digit.
    HalfEven,
};

struct TGeneral15Style {
    TRound15 Rounding = TRound15::HalfEven;
    // The smallest exponent X of d.ddd x 10^X written in fixed notation; fixed up to X = 14.
    int MinFixedExponent = -4;
    char DecimalSeparator = '.';
};

// Longest text WriteGeneral15 writes ("-1.23456789012345E-308").
inline constexpr std::size_t cGeneral15MaxChars = 32;

// Writes the text of a finite, non-zero aValue at aOut (room for cGeneral15MaxChars); returns the
// end of the text.
char* WriteGeneral15(char* aOut, double aValue, const TGeneral15Style& aStyle);
std::string FormatGeneral15(double aValue, const TGeneral15Style& aStyle);

}  // namespace pzw
