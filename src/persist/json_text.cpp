#include "persist/json_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace pzw {

namespace {

constexpr int cSignificantDigits = 15;

// The decimal digits of |aValue| rounded to 15 significant digits by looking at the 16th digit of
// the exact decimal expansion; aExponent is set so that |aValue| ~ 0.d1d2... x 10^aExponent.
std::string RoundedDigits(double aValue, int& aExponent) {
    // A few digits beyond the 16th decide quickly; when the correctly rounded text could have
    // carried into the 16th digit (all further digits came out 0), the exact expansion decides.
    char buffer[800];
    auto scientific = [&](int aPrecision) {
        const auto result =
            std::to_chars(buffer, buffer + sizeof(buffer), aValue, std::chars_format::scientific, aPrecision);
        return std::string(buffer, result.ptr);
    };
    // The shortest text that reads back as a normal aValue lies within half a unit in the last
    // place of it; with at most 15 digits it is already the value rounded to 15 digits.
    std::string text;
    {
        const auto result =
            std::to_chars(buffer, buffer + sizeof(buffer), aValue, std::chars_format::scientific);
        text.assign(buffer, result.ptr);
    }
    const std::size_t shortE = text.find('e');
    if (aValue >= std::numeric_limits<double>::min() && shortE <= 2 + cSignificantDigits - 1) {
        std::string digits;
        digits += text[0];
        if (shortE > 1) digits.append(text, 2, shortE - 2);
        int exponent = 0;
        std::from_chars(text.data() + shortE + 1 + (text[shortE + 1] == '+' ? 1 : 0),
                        text.data() + text.size(), exponent);
        digits.resize(digits.find_last_not_of('0') + 1);
        aExponent = exponent + 1;
        return digits;
    }
    text = scientific(24);
    {
        const std::size_t e = text.find('e');
        const std::string tail = text.substr(2 + cSignificantDigits, e - 2 - cSignificantDigits);
        if (tail.find_first_not_of('0') == std::string::npos) text = scientific(780);
    }
    const std::size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    std::string digits;
    digits += text[0];
    digits.append(text, 2, e - 2);  // the digits after the point
    const bool roundUp = digits[cSignificantDigits] >= '5';
    digits.resize(cSignificantDigits);
    if (roundUp) {
        int i = cSignificantDigits - 1;
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        if (i >= 0) {
            ++digits[i];
        } else {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        }
    }
    const std::size_t last = digits.find_last_not_of('0');
    digits.resize(last + 1);
    aExponent = exponent + 1;
    return digits;
}

}  // namespace

std::string FormatJsonNumber(double aValue) {
    if (!std::isfinite(aValue)) return "null";
    if (aValue == 0) return "0";
    std::string text;
    if (aValue < 0) text += '-';
    int exponent = 0;
    const std::string digits = RoundedDigits(std::fabs(aValue), exponent);
    const int count = static_cast<int>(digits.size());
    if (exponent >= -3 && exponent <= 15) {
        if (exponent <= 0) {
            text += "0.";
            text.append(static_cast<std::size_t>(-exponent), '0');
            text += digits;
        } else if (count <= exponent) {
            text += digits;
            text.append(static_cast<std::size_t>(exponent - count), '0');
        } else {
            text.append(digits, 0, static_cast<std::size_t>(exponent));
            text += '.';
            text.append(digits, static_cast<std::size_t>(exponent), std::string::npos);
        }
    } else {
        text += digits[0];
        if (count > 1) {
            text += '.';
            text.append(digits, 1, std::string::npos);
        }
        text += 'E';
        char buffer[8];
        const auto result = std::to_chars(buffer, buffer + sizeof(buffer), exponent - 1);
        text.append(buffer, result.ptr);
    }
    return text;
}

std::string EscapeJsonString(std::string_view aText) {
    std::string text;
    text.reserve(aText.size() + 8);
    for (const char c : aText) {
        switch (c) {
            case '\\':
                text += "\\\\";
                break;
            case '"':
                text += "\\\"";
                break;
            case '\b':
                text += "\\b";
                break;
            case '\f':
                text += "\\f";
                break;
            case '\n':
                text += "\\n";
                break;
            case '\r':
                text += "\\r";
                break;
            case '\t':
                text += "\\t";
                break;
            default:
                text += c;
        }
    }
    return text;
}

}  // namespace pzw
