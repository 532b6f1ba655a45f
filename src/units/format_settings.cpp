#include "units/format_settings.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace pzw {

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

namespace numtext {
namespace {

std::string ToChars(double value, std::chars_format fmt, int precision) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, fmt, precision);
    if (res.ec != std::errc()) throw std::runtime_error("number too long to format");
    return std::string(buf, res.ptr);
}

// Negative zero and not-a-number get the texts an engineer expects.
bool Special(double value, std::string& out) {
    if (std::isnan(value)) {
        out = "NAN";
        return true;
    }
    if (std::isinf(value)) {
        out = value < 0 ? "-\u221E" : "\u221E";
        return true;
    }
    return false;
}

void ReplaceDecimalPoint(std::string& s, const TFormatSettings& fs) {
    auto pos = s.find('.');
    if (pos != std::string::npos) s.replace(pos, 1, fs.DecimalSeparator);
}

// Fixed point with a '.' and never a signed zero: "0.00", not "-0.00", for -0 and for tiny
// negative values.
std::string UnsignedZeroFixed(double value, int decimals) {
    if (value == 0) value = 0;
    std::string s = ToChars(value, std::chars_format::fixed, decimals);
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
    return s;
}

}  // namespace

std::string Fixed(double value, int decimals, const TFormatSettings& fs) {
    std::string out;
    if (Special(value, out)) return out;
    out = UnsignedZeroFixed(value, decimals);
    ReplaceDecimalPoint(out, fs);
    return out;
}

std::string Grouped(double value, int decimals, const TFormatSettings& fs) {
    std::string out;
    if (Special(value, out)) return out;
    const std::string s = UnsignedZeroFixed(value, decimals);
    std::size_t start = s[0] == '-' ? 1 : 0;
    std::size_t end = s.find('.');
    if (end == std::string::npos) end = s.size();
    if (start) out.push_back('-');
    for (std::size_t i = start; i < end; ++i) {
        if (i > start && (end - i) % 3 == 0) out += fs.ThousandSeparator;
        out += s[i];
    }
    if (end < s.size()) out += fs.DecimalSeparator + s.substr(end + 1);
    return out;
}

std::string General(double value, const TFormatSettings& fs) {
    std::string out;
    if (Special(value, out)) return out;
    if (value == 0) return "0";
    std::string s = ToChars(value, std::chars_format::general, 15);
    auto e = s.find('e');
    if (e == std::string::npos) {
        ReplaceDecimalPoint(s, fs);
        return s;
    }
    // The exponent of the value rounded to 15 significant digits.
    int exp = 0;
    std::from_chars(s.data() + e + 1 + (s[e + 1] == '+' ? 1 : 0), s.data() + s.size(), exp);
    if (exp == -5) {
        // printf's %g switches to exponents below 1e-4; one decade further down the text stays
        // fixed here, still with 15 significant digits.
        s = ToChars(value, std::chars_format::fixed, 14 - exp);
        s.erase(s.find_last_not_of('0') + 1);
        ReplaceDecimalPoint(s, fs);
        return s;
    }
    std::string mant = s.substr(0, e);
    ReplaceDecimalPoint(mant, fs);
    return mant + "E" + std::to_string(exp);
}

}  // namespace numtext
}  // namespace pzw
