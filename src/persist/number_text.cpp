#include "persist/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace pzw {

namespace {

constexpr int cSignificantDigits = 15;

// At most 15 significant digits of |x| without trailing zeros; |x| = 0.d1d2... x 10^Exponent.
struct TDigits15 {
    char Digits[cSignificantDigits + 1];
    int Count = 0;
    int Exponent = 0;
};

// Splits a text "d.ddde[+-]x" of to_chars into its digits and the exponent of 0.ddd form.
void SplitScientific(const char* aBegin, const char* aEnd, char* aDigits, int& aCount, int& aExponent) {
    aCount = 0;
    const char* p = aBegin;
    for (; *p != 'e'; ++p)
        if (*p != '.') aDigits[aCount++] = *p;
    ++p;
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    int exponent = 0;
    for (; p < aEnd; ++p) exponent = exponent * 10 + (*p - '0');
    aExponent = (negative ? -exponent : exponent) + 1;
}

// Adds one unit in the 15th digit, carrying into a new leading digit when all were 9.
void RoundUpLastDigit(TDigits15& aDigits) {
    int i = cSignificantDigits - 1;
    while (i >= 0 && aDigits.Digits[i] == '9') aDigits.Digits[i--] = '0';
    if (i >= 0) {
        ++aDigits.Digits[i];
    } else {
        aDigits.Digits[0] = '1';
        ++aDigits.Exponent;
    }
}

// Whether digits 16 and 17 of a shortest text of 16 or 17 digits lie within 13 units of 50, where
// the value itself could lie on the other side of the halfway point.
bool NearHalfway(const char* aDigits, int aCount) {
    const int tail = (aDigits[cSignificantDigits] - '0') * 10 + (aCount > 16 ? aDigits[16] - '0' : 0);
    return tail > 37 && tail < 63;
}

void DropTrailingZeros(TDigits15& aDigits) {
    while (aDigits.Count > 1 && aDigits.Digits[aDigits.Count - 1] == '0') --aDigits.Count;
}

// Half up by the exact decimal expansion: a few digits beyond the 16th decide quickly; when all of
// them came out 0 the rounded text could hide a carry into the 16th digit, and the exact expansion
// (at most 767 significant digits for a double) decides.
void RoundHalfUp(double aAbsValue, TDigits15& aResult) {
    char buffer[800];
    auto scientific = [&](int aPrecision) {
        return std::to_chars(buffer, buffer + sizeof(buffer), aAbsValue, std::chars_format::scientific,
                             aPrecision)
            .ptr;
    };
    char* end = scientific(24);
    // buffer: d '.' 24 digits 'e' ...; digits 17 to 25 lie at buffer[2 + 15] onwards.
    bool tailZero = true;
    for (int i = 2 + cSignificantDigits; i < 2 + 24; ++i)
        if (buffer[i] != '0') tailZero = false;
    if (tailZero) end = scientific(780);
    char digits[800];
    int count = 0;
    int exponent = 0;
    SplitScientific(buffer, end, digits, count, exponent);
    std::memcpy(aResult.Digits, digits, cSignificantDigits);
    aResult.Count = cSignificantDigits;
    aResult.Exponent = exponent;
    if (digits[cSignificantDigits] >= '5') RoundUpLastDigit(aResult);
}

TDigits15 Round15(double aAbsValue, TRound15 aRounding) {
    TDigits15 result;
    // The shortest text that reads back as a normal value lies within half a unit in the last place
    // of it; with at most 15 digits it is already the value rounded to 15 digits under either rule.
    char buffer[64];
    char* end = std::to_chars(buffer, buffer + sizeof(buffer), aAbsValue, std::chars_format::scientific).ptr;
    char digits[24];  // the shortest text has at most 17 digits
    SplitScientific(buffer, end, digits, result.Count, result.Exponent);
    const bool normal = aAbsValue >= std::numeric_limits<double>::min();
    if (normal && result.Count <= cSignificantDigits) {
        std::memcpy(result.Digits, digits, static_cast<std::size_t>(result.Count));
    } else if (normal && !NearHalfway(digits, result.Count)) {
        // The value lies within half a unit in the last place of the shortest text, less than 12
        // units of its 17th digit: digits 16 and 17 of that text far enough from 50 decide the
        // rounding under either rule, as the exact expansion would.
        std::memcpy(result.Digits, digits, cSignificantDigits);
        result.Count = cSignificantDigits;
        if (digits[cSignificantDigits] >= '5') RoundUpLastDigit(result);
    } else if (aRounding == TRound15::HalfUp) {
        RoundHalfUp(aAbsValue, result);
    } else {
        end = std::to_chars(buffer, buffer + sizeof(buffer), aAbsValue, std::chars_format::scientific,
                            cSignificantDigits - 1)
                  .ptr;
        SplitScientific(buffer, end, result.Digits, result.Count, result.Exponent);
    }
    DropTrailingZeros(result);
    return result;
}

char* Append(char* aOut, const char* aText, int aCount) {
    std::memcpy(aOut, aText, static_cast<std::size_t>(aCount));
    return aOut + aCount;
}

// Most decimals that are stored (12.5, 0.0075) are the double nearest to a decimal of a few
// places: that decimal is the value's 15-digit text under either rule (the double lies within half
// a unit in its last place of it, far less than half a unit in the 15th digit), found without the
// shortest-text search. Null when the value is no such decimal of up to cMaxPlaces places in fixed
// notation.
constexpr int cMaxPlaces = 6;

char* WriteShortDecimal(char* aOut, double aValue, const TGeneral15Style& aStyle) {
    const double magnitude = std::fabs(aValue);
    double scale = 1;
    for (int places = 1; places <= cMaxPlaces; ++places) {
        scale *= 10;
        const double scaled = magnitude * scale;
        if (scaled >= 1e15) return nullptr;
        if (scaled != std::trunc(scaled)) continue;
        const auto whole = static_cast<std::int64_t>(scaled);
        if (whole % 10 == 0 || static_cast<double>(whole) / scale != magnitude) return nullptr;
        char digits[24];
        const int count =
            static_cast<int>(std::to_chars(digits, digits + sizeof(digits), whole).ptr - digits);
        if (count - places - 1 < aStyle.MinFixedExponent) return nullptr;
        if (aValue < 0) *aOut++ = '-';
        if (count > places) {
            aOut = Append(aOut, digits, count - places);
            *aOut++ = aStyle.DecimalSeparator;
            return Append(aOut, digits + count - places, places);
        }
        *aOut++ = '0';
        *aOut++ = aStyle.DecimalSeparator;
        for (int i = count; i < places; ++i) *aOut++ = '0';
        return Append(aOut, digits, count);
    }
    return nullptr;
}

}  // namespace

char* WriteGeneral15(char* aOut, double aValue, const TGeneral15Style& aStyle) {
    // A whole number below 10^15 is its own 15-digit text, in fixed notation.
    if (std::fabs(aValue) < 1e15 && aValue == std::trunc(aValue) && aValue != 0 &&
        aStyle.MinFixedExponent <= 0)
        return std::to_chars(aOut, aOut + cGeneral15MaxChars, static_cast<std::int64_t>(aValue)).ptr;
    if (char* end = WriteShortDecimal(aOut, aValue, aStyle)) return end;
    if (aValue < 0) *aOut++ = '-';
    const TDigits15 d = Round15(std::fabs(aValue), aStyle.Rounding);
    const int exponent = d.Exponent;  // |x| = 0.d1d2... x 10^exponent
    if (exponent - 1 >= aStyle.MinFixedExponent && exponent - 1 < cSignificantDigits) {
        if (exponent <= 0) {
            *aOut++ = '0';
            *aOut++ = aStyle.DecimalSeparator;
            for (int i = 0; i < -exponent; ++i) *aOut++ = '0';
            return Append(aOut, d.Digits, d.Count);
        }
        if (d.Count <= exponent) {
            aOut = Append(aOut, d.Digits, d.Count);
            for (int i = d.Count; i < exponent; ++i) *aOut++ = '0';
            return aOut;
        }
        aOut = Append(aOut, d.Digits, exponent);
        *aOut++ = aStyle.DecimalSeparator;
        return Append(aOut, d.Digits + exponent, d.Count - exponent);
    }
    *aOut++ = d.Digits[0];
    if (d.Count > 1) {
        *aOut++ = aStyle.DecimalSeparator;
        aOut = Append(aOut, d.Digits + 1, d.Count - 1);
    }
    *aOut++ = 'E';
    return std::to_chars(aOut, aOut + 8, exponent - 1).ptr;
}

std::string FormatGeneral15(double aValue, const TGeneral15Style& aStyle) {
    char buffer[cGeneral15MaxChars];
    return std::string(buffer, WriteGeneral15(buffer, aValue, aStyle));
}

}  // namespace pzw
