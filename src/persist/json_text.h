#pragma once

#include <string>
#include <string_view>

#include "persist/number_text.h"

namespace pzw {

// Number text of the JSON form: 15 significant digits (the 15th goes up when the next digit is 5 or
// more), trailing zeros dropped, fixed notation for 0.0001 <= |x| < 1E15, otherwise the exponent
// form "1.5E-7" (no plus sign, no leading zeros). Zero, negative zero included, is "0". A value that
// is not finite is written as null, which every reader takes as a null value.
std::string FormatJsonNumber(double aValue);
inline constexpr TGeneral15Style cJsonNumberStyle{TRound15::HalfUp, -4, '.'};

// Escapes a key or string value for the JSON form: backslash, double quote, and the control
// characters U+0008, U+000C, U+000A, U+000D, U+0009 as \b \f \n \r \t. Every other character,
// the remaining control characters included, stays as it is.
std::string EscapeJsonString(std::string_view aText);

// The same, appended to aOut without a copy of their own: the number text (room for
// cGeneral15MaxChars at aOut; returns the end) and the escaped text (true when it is all ASCII).
char* WriteJsonNumber(char* aOut, double aValue);
bool AppendEscapedJsonString(std::string& aOut, std::string_view aText);
// The escaped text written at aOut (room for twice the text's length); returns the end. aAscii
// tells whether the text is all ASCII.
char* WriteEscapedJsonString(char* aOut, std::string_view aText, bool& aAscii);

}  // namespace pzw
