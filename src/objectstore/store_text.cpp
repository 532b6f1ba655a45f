/*
 * Converts the store's UTF-8 texts to and from UTF-16 and code page 1252, and turns numbers and
 * day counts into display text. The code page, length and lower-casing functions go through
 * Utf8ToUtf16, so their unit is the UTF-16 code unit. Formatting and text order read the shared
 * StoreFormatSettings at each call, so a changed setting takes effect at once. Date texts are made
 * by decoding the day count and filling a pattern.
 */
#include "objectstore/store_text.h"

#include "persist/number_text.h"
#include "persist/persist_types.h"
#include "persist/storage_utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace pzw {

std::u16string Utf8ToUtf16(const std::string& Text) {
    std::u16string out;
    out.reserve(Text.size());
    // NextCodePoint moves i on, hence no step in the loop head.
    for (std::size_t i = 0; i < Text.size();) {
        char32_t c = NextCodePoint(Text, i);
        if (c >= 0x10000) {
            // Splits a code point above U+FFFF into a surrogate pair: U+1F600 leaves 0xF600, whose
            // upper bits give 0xD83D and whose lower ten bits give 0xDE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& Text) {
    std::string out;
    out.reserve(Text.size());
    for (std::size_t i = 0; i < Text.size(); ++i) {
        char16_t u = Text[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < Text.size() && Text[i + 1] >= 0xDC00 &&
            Text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(Text[i + 1]) - 0xDC00));
            // The low surrogate was used up together with the high one.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

int Utf16Length(const std::string& Text) {
    return static_cast<int>(Utf8ToUtf16(Text).size());
}

std::string Utf16Left(const std::string& Text, int MaxUnits) {
    std::u16string u = Utf8ToUtf16(Text);
    if (MaxUnits < 0) MaxUnits = 0;
    // A text that fits is returned as it came, without a round trip through UTF-16.
    if (static_cast<int>(u.size()) <= MaxUnits) return Text;
    std::size_t n = static_cast<std::size_t>(MaxUnits);
    // A high surrogate at the cut would lose its partner, so the result is one unit shorter: "a"
    // plus U+1F600 cut to 2 units gives "a".
    if (n > 0 && u[n - 1] >= 0xD800 && u[n - 1] <= 0xDBFF) --n;
    return Utf16ToUtf8(u.substr(0, n));
}

std::string Utf8ToCp1252(const std::string& Text) {
    std::string out;
    // Works on units rather than characters, so the byte count equals Utf16Length, which the text
    // field's size calculation relies on. A surrogate pair therefore becomes two question marks.
    for (char16_t u : Utf8ToUtf16(Text)) {
        const int b = CodePointToCp1252(u);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

std::string Cp1252ToUtf8(const std::string& Bytes) {
    std::string out;
    out.reserve(Bytes.size());
    for (char b : Bytes) AppendUtf8(out, Cp1252ToCodePoint(static_cast<std::uint8_t>(b)));
    return out;
}

std::string LowerAscii(const std::string& Text) {
    std::string out = Text;
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool SameTextAscii(const std::string& A, const std::string& B) {
    return LowerAscii(A) == LowerAscii(B);
}

std::string LowerLocale(const std::string& Text) {
    std::u16string u = Utf8ToUtf16(Text);
    for (char16_t& c : u) {
        // In Latin-1 the capitals 0xC0 to 0xDE lie 32 below their small letters, as 0xC4 and 0xE4
        // do; 0xD7 is the multiplication sign and stays.
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 32);
    }
    return Utf16ToUtf8(u);
}

TStoreFormatSettings& StoreFormatSettings() {
    static TStoreFormatSettings settings;
    return settings;
}

int CompareTextLocale(const std::string& A, const std::string& B) {
    const auto& cmp = StoreFormatSettings().CompareText;
    // Without a hook the bytes are compared, which for UTF-8 equals code point order. The answer
    // is then reduced to -1, 0 or 1, so callers may negate it.
    int r = cmp ? cmp(A, B) : A.compare(B);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CompareTextLocaleInsensitive(const std::string& A, const std::string& B) {
    return CompareTextLocale(LowerLocale(A), LowerLocale(B));
}

namespace {

std::string WithSeparator(std::string s) {
    for (char& c : s)
        if (c == '.') c = StoreFormatSettings().DecimalSeparator;
    return s;
}

std::string ToChars(double v, std::chars_format fmt, int precision) {
    // Large enough for the longest fixed form used here: 309 digits, a sign, the point and three
    // decimals.
    char buf[400];
    auto r = std::to_chars(buf, buf + sizeof buf, v, fmt, precision);
    return std::string(buf, r.ptr);
}

std::string TwoDigits(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);  // integers only: locale-independent
    return buf;
}

// Replaces the tokens of a date or time pattern and copies any other character as it stands.
std::string ApplyPattern(const std::string& pattern, double value) {
    int y, mo, d, h, mi, s, ms;
    DecodeDate(value, y, mo, d);
    DecodeTime(value, h, mi, s, ms);
    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        // Advances i only when the token stands at the current position, so a failed try leaves
        // the next one unaffected.
        auto take = [&](const char* tok) {
            std::size_t n = std::char_traits<char>::length(tok);
            if (pattern.compare(i, n, tok) == 0) {
                i += n;
                return true;
            }
            return false;
        };
        // Longer tokens must be tried before their prefixes; with "yy" first, "yyyy" would print
        // the two-digit year twice.
        if (take("yyyy"))
            out += std::to_string(y);
        else if (take("yy"))
            out += TwoDigits(((y % 100) + 100) % 100);
        else if (take("MM"))
            out += TwoDigits(mo);
        else if (take("M"))
            out += std::to_string(mo);
        else if (take("dd"))
            out += TwoDigits(d);
        else if (take("d"))
            out += std::to_string(d);
        else if (take("hh"))
            out += TwoDigits(h);
        else if (take("h"))
            out += std::to_string(h);
        else if (take("nn"))
            out += TwoDigits(mi);
        else if (take("ss"))
            out += TwoDigits(s);
        else
            out += pattern[i++];
    }
    return out;
}

}  // namespace

std::string FormatFixed3(double Value) {
    if (!std::isfinite(Value)) return ToChars(Value, std::chars_format::general, 3);
    return WithSeparator(ToChars(Value, std::chars_format::fixed, 3));
}

std::string FormatGeneral(double Value) {
    if (!std::isfinite(Value)) return ToChars(Value, std::chars_format::general, 15);
    // Also catches negative zero, which would otherwise keep its sign.
    if (Value == 0) return "0";
    return FormatGeneral15(Value, {TRound15::HalfEven, -5, StoreFormatSettings().DecimalSeparator});
}

std::string FormatDateText(double Value) {
    return ApplyPattern(StoreFormatSettings().ShortDateFormat, Value);
}
std::string FormatTimeText(double Value) {
    return ApplyPattern(StoreFormatSettings().LongTimeFormat, Value);
}
std::string FormatDateTimeText(double Value) {
    int h, mi, s, ms;
    DecodeTime(Value, h, mi, s, ms);
    // Tested on the decoded parts, so a remainder that rounds to zero milliseconds counts as
    // midnight too.
    if (h == 0 && mi == 0 && s == 0 && ms == 0) return FormatDateText(Value);
    return FormatDateText(Value) + " " + FormatTimeText(Value);
}

namespace {
constexpr double kMSecsPerDay = 86400000.0;
}  // namespace

double EncodeDate(int Year, int Month, int Day) {
    return static_cast<double>(
        DayNumberFromDate(Year, static_cast<unsigned>(Month), static_cast<unsigned>(Day)));
}

double EncodeTime(int Hour, int Minute, int Second, int MilliSecond) {
    // Noon gives 43200000 / 86400000 = 0.5.
    return ((Hour * 3600.0 + Minute * 60.0 + Second) * 1000.0 + MilliSecond) / kMSecsPerDay;
}

void DecodeDate(double Value, int& Year, int& Month, int& Day) {
    // The bound keeps the conversion to int64 and the resulting year within range; values outside
    // it decode as 0, 0, 0.
    if (!std::isfinite(Value) || std::fabs(Value) > 1e9) {
        Year = Month = Day = 0;
        return;
    }
    std::int64_t y;
    unsigned m, d;
    // Truncates towards zero, and DecodeTime takes the fraction without its sign: -1.25 is day -1
    // at 06:00.
    DateFromDayNumber(static_cast<std::int64_t>(std::trunc(Value)), y, m, d);
    Year = static_cast<int>(y);
    Month = static_cast<int>(m);
    Day = static_cast<int>(d);
}

void DecodeTime(double Value, int& Hour, int& Minute, int& Second, int& MilliSecond) {
    if (!std::isfinite(Value)) {
        Hour = Minute = Second = MilliSecond = 0;
        return;
    }
    long long ms = std::llround(std::fabs(Value - std::trunc(Value)) * kMSecsPerDay);
    // Rounding can reach a full day, as 0.9999999999 does; the cap yields 23:59:59.999 instead of
    // hour 24.
    if (ms >= 86400000) ms = 86399999;
    // For example, 45296789 ms gives 12 h, 754 % 60 = 34 min, 45296 % 60 = 56 s and 789 ms.
    Hour = static_cast<int>(ms / 3600000);
    Minute = static_cast<int>(ms / 60000 % 60);
    Second = static_cast<int>(ms / 1000 % 60);
    MilliSecond = static_cast<int>(ms % 1000);
}

}  // namespace pzw
