/*
 * Converts booleans, floating-point numbers, dates and times to text and back, and hands base64
 * work to helpers. A date or time is a double: whole days plus a fraction of a day. Writers split
 * it into calendar and clock parts and format those; readers take text from the front of a
 * string_view piece by piece, then join the day count and fraction again. Options, from the given
 * persist object or the global set when there is none, choose ISO or plain layout and decide
 * whether unreadable text throws or yields a fallback value.
 */
#include "persist/persist_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "persist/number_text.h"
#include "persist/persist.h"
#include "persist/persist_types.h"
#include "persist/persist_utils.h"
#include "persist/storage_base64.h"

namespace pzw::persist_text {

namespace {

constexpr std::int64_t cMSecsPerDay = 86400000;

struct TParts {
    std::int64_t Year = 0;
    unsigned Month = 0, Day = 0, Hour = 0, Minute = 0, Second = 0, MSec = 0;
};

// Whole days and milliseconds of the time of day (the fraction taken as positive).
bool Decode(double aValue, TParts& aParts) {
    // The bound also keeps the cast to an integer below well defined; NaN and infinities stop here
    // too, and the writers then return an empty string.
    if (!std::isfinite(aValue) || std::fabs(aValue) > 3e6) return false;
    // Truncation goes toward zero, so -1.25 becomes day -1 with 6 hours, not day -2 with 18.
    // Combine follows the same convention when reading.
    std::int64_t days = static_cast<std::int64_t>(std::trunc(aValue));
    auto ms =
        static_cast<std::int64_t>(std::llround(std::fabs(aValue - static_cast<double>(days)) * cMSecsPerDay));
    // Rounding to milliseconds can reach a full day, which would print as 24:00:00.000. The day
    // then moves away from zero: 1.9999999999 becomes day 2 at midnight, and -1.9999999999 becomes
    // day -2.
    if (ms >= cMSecsPerDay) {
        ms -= cMSecsPerDay;
        days += aValue < 0 ? -1 : 1;
    }
    DateFromDayNumber(days, aParts.Year, aParts.Month, aParts.Day);
    aParts.Hour = static_cast<unsigned>(ms / 3600000);
    aParts.Minute = static_cast<unsigned>(ms / 60000 % 60);
    aParts.Second = static_cast<unsigned>(ms / 1000 % 60);
    aParts.MSec = static_cast<unsigned>(ms % 1000);
    return true;
}

std::string DateText(const TParts& p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u", static_cast<long long>(p.Year), p.Month, p.Day);
    return buf;
}

std::string TimeText(const TParts& p) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u:%02u:%02u.%03u", p.Hour, p.Minute, p.Second, p.MSec);
    return buf;
}

bool IsoOption(const TPersist* aPersist) {
    return (aPersist ? aPersist->Options() : GlobalPersistOptions()).PersistDateTimeAsIsoString;
}

// Reads an unsigned number of 1 to aMaxDigits digits.
bool ReadNumber(std::string_view& s, unsigned aMaxDigits, unsigned& aValue, unsigned aMinDigits = 1) {
    // On failure the view is left as it was, but aValue has already been overwritten. Digits
    // beyond aMaxDigits stay in the view, so in "2024-123-1" the month reads as 12 and the
    // following Expect for '-' fails on the 3.
    std::size_t n = 0;
    aValue = 0;
    while (n < s.size() && n < aMaxDigits && s[n] >= '0' && s[n] <= '9')
        aValue = aValue * 10 + static_cast<unsigned>(s[n++] - '0');
    if (n < aMinDigits) return false;
    s.remove_prefix(n);
    return true;
}

bool Expect(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

bool ValidDate(std::int64_t y, unsigned m, unsigned d) {
    // The month must be checked before it is used as an index into the length table.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr unsigned len[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Gregorian rule: 2000 and 2024 have a 29 February, 1900 does not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= len[m - 1] + ((m == 2 && leap) ? 1u : 0u);
}

bool ParseDate(std::string_view& s, double& aDays) {
    unsigned y, m, d;
    if (!ReadNumber(s, 4, y) || !Expect(s, '-') || !ReadNumber(s, 2, m) || !Expect(s, '-') ||
        !ReadNumber(s, 2, d))
        return false;
    if (!ValidDate(y, m, d)) return false;
    aDays = static_cast<double>(DayNumberFromDate(y, m, d));
    return true;
}

// hh:nn[:ss[.zzz]]
bool ParseTime(std::string_view& s, double& aFraction) {
    unsigned h, n, sec = 0, ms = 0;
    if (!ReadNumber(s, 2, h) || !Expect(s, ':') || !ReadNumber(s, 2, n)) return false;
    if (!s.empty() && s.front() == ':') {
        s.remove_prefix(1);
        if (!ReadNumber(s, 2, sec)) return false;
        if (!s.empty() && s.front() == '.') {
            s.remove_prefix(1);
            std::size_t digits = 0;
            unsigned frac = 0;
            // Nine digits at most, so the number fits in an unsigned; a tenth stays in the view
            // and fails the callers' check that nothing is left over.
            while (!s.empty() && s.front() >= '0' && s.front() <= '9' && digits < 9) {
                frac = frac * 10 + static_cast<unsigned>(s.front() - '0');
                s.remove_prefix(1);
                ++digits;
            }
            if (digits == 0) return false;
            // Scales the fraction to milliseconds: "5" grows to 500, while "123456" is cut, not
            // rounded, to 123.
            while (digits < 3) {
                frac *= 10;
                ++digits;
            }
            while (digits > 3) {
                frac /= 10;
                --digits;
            }
            ms = frac;
        }
    }
    // Ranges are checked once all parts are read; "24:00" and a leap second of 60 are refused.
    if (h > 23 || n > 59 || sec > 59) return false;
    aFraction = static_cast<double>((h * 3600 + n * 60 + sec) * 1000 + ms) / cMSecsPerDay;
    return true;
}

// Inverse of the split in Decode: the fraction always points away from zero, so day -1 at 06:00
// gives -1.25. On day 0 it is added, so -0.25 written and read back returns as 0.25.
double Combine(double aDays, double aFraction) {
    return aDays >= 0 ? aDays + aFraction : aDays - aFraction;
}

// ISO 8601: date, optional "T" time, optional "Z" or offset; the result in UTC.
bool ParseIso(std::string_view s, double& aValue) {
    double days, frac = 0;
    if (!ParseDate(s, days)) return false;
    double offsetMinutes = 0;
    if (!s.empty() && (s.front() == 'T' || s.front() == 't' || s.front() == ' ')) {
        s.remove_prefix(1);
        if (!ParseTime(s, frac)) return false;
        if (!s.empty() && (s.front() == 'Z' || s.front() == 'z')) {
            s.remove_prefix(1);
        } else if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
            const int sign = s.front() == '-' ? -1 : 1;
            s.remove_prefix(1);
            unsigned oh, om = 0;
            // Offset hours need exactly two digits, which lets "+0530" be read without a colon,
            // the same as "+05:30"; the minutes may be missing.
            if (!ReadNumber(s, 2, oh, 2)) return false;
            if (!s.empty() && s.front() == ':') s.remove_prefix(1);
            if (!s.empty() && !ReadNumber(s, 2, om, 2)) return false;
            offsetMinutes = sign * static_cast<double>(oh * 60 + om);
        }
    }
    if (!s.empty()) return false;
    // Local = UTC + offset, so UTC = local - offset.
    const double totalMs = (days * cMSecsPerDay + frac * cMSecsPerDay) - offsetMinutes * 60000.0;
    // Flooring gives a remainder that is never negative, as Combine expects. Day 10 at 02:00+05:00
    // is 9.875 days in UTC: whole is 9, the rest 0.875, that is day 9 at 21:00.
    const double whole = std::floor(totalMs / cMSecsPerDay);
    aValue = Combine(whole, (totalMs - whole * cMSecsPerDay) / cMSecsPerDay);
    return true;
}

[[noreturn]] void Raise(const char* aFunction, const char* aWhat, std::string_view aText,
                        const TPersist* aPersist) {
    throw EConvertError(std::string("TPersist.TUtils.") + aFunction + ": String could not be converted to " +
                        aWhat + " (" + std::string(aText) + ")" +
                        (aPersist ? aPersist->Path_Print() : std::string()));
}

bool DateDiag(const TPersist* aPersist) {
    return (aPersist ? aPersist->Options() : GlobalPersistOptions()).Diag_DateTimeConvertError;
}

}  // namespace

std::string String_FromBoolean(bool aValue) {
    return aValue ? "true" : "false";
}

bool String_ToBoolean(std::string_view aValue) {
    // Exact, case-sensitive match: "True", "1" and empty text all read as false, with no error
    // raised.
    return aValue == "true";
}

std::string String_FromDate(const TPersist* aPersist, double aValue) {
    TParts p;
    if (!Decode(aValue, p)) return {};
    // The ISO form keeps the time of day, which the plain form drops. The "Z" is added without any
    // shift, so the value is taken to be UTC already.
    if (IsoOption(aPersist)) return DateText(p) + "T" + TimeText(p) + "Z";
    return DateText(p);
}

std::string String_FromDateTime(const TPersist* aPersist, double aValue) {
    TParts p;
    if (!Decode(aValue, p)) return {};
    if (IsoOption(aPersist)) return DateText(p) + "T" + TimeText(p) + "Z";
    // Midnight is written as a bare date, which String_ToDateTime reads back with a zero fraction.
    if (p.Hour == 0 && p.Minute == 0 && p.Second == 0 && p.MSec == 0) return DateText(p);
    return DateText(p) + " " + TimeText(p);
}

// The day part is discarded, so 2.25 gives "06:00:00.000". The ISO option has no effect on times.
std::string String_FromTime(const TPersist*, double aValue) {
    TParts p;
    if (!Decode(aValue, p)) return {};
    return TimeText(p);
}

std::string String_FromDouble(double aValue) {
    // The runtime's "%g" texts for the values outside the general form.
    if (std::isnan(aValue)) return std::signbit(aValue) ? "-nan" : "nan";
    if (std::isinf(aValue)) return aValue < 0 ? "-inf" : "inf";
    // Zero compares equal to negative zero, so the sign bit is needed to keep "-0" apart.
    if (aValue == 0) return std::signbit(aValue) ? "-0" : "0";
    return FormatGeneral15(aValue, {TRound15::HalfEven, -4, '.'});
}

double String_ToDate(std::string_view aValue, const TPersist* aPersist) {
    double v;
    std::string_view s = aValue;
    // Plain text must end after the date, whereas ISO text may carry a time, which then stays in
    // the result as a fraction.
    const bool ok = IsoOption(aPersist) ? ParseIso(s, v) : (ParseDate(s, v) && s.empty());
    if (ok) return v;
    if (DateDiag(aPersist)) Raise("String_ToDate", "date", aValue, aPersist);
    return 0;
}

double String_ToDateTime(std::string_view aValue, const TPersist* aPersist) {
    double v = 0;
    bool ok;
    if (IsoOption(aPersist)) {
        ok = ParseIso(aValue, v);
    } else {
        std::string_view s = aValue;
        double days, frac = 0;
        ok = ParseDate(s, days);
        if (ok && !s.empty()) ok = Expect(s, ' ') && ParseTime(s, frac) && s.empty();
        if (ok) v = Combine(days, frac);
    }
    if (ok) return v;
    if (DateDiag(aPersist)) Raise("String_ToDateTime", "datetime", aValue, aPersist);
    return 0;
}

double String_ToTime(std::string_view aValue, const TPersist* aPersist) {
    std::string_view s = aValue;
    double frac;
    if (ParseTime(s, frac) && s.empty()) return frac;
    if (DateDiag(aPersist)) Raise("String_ToTime", "time", aValue, aPersist);
    // With the diagnostic off, unreadable text gives the same result as midnight.
    return 0;
}

double String_ToDouble(std::string_view aValue, const TPersist* aPersist) {
    std::string_view s = aValue;
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // std::from_chars does not accept a leading plus sign.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    // Digits, ".", sign and exponent only: no "nan"/"inf" words, no thousands separators.
    bool plain = !s.empty();
    for (char c : s)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            plain = false;
    if (plain) {
        const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
        // The end pointer must be checked because from_chars stops quietly at the first character
        // it cannot use: "1-2" passes the character filter but parses only the 1. "1e999" fails
        // through the error code instead.
        if (r.ec == std::errc() && r.ptr == s.data() + s.size()) return v;
    }
    if ((aPersist ? aPersist->Options() : GlobalPersistOptions()).Diag_NumberConvertError)
        Raise("String_ToDouble", "float", aValue, aPersist);
    // NaN, unlike 0, cannot be mistaken for a number that was read. Empty text and the words "nan"
    // and "inf" also end here when the diagnostic is off.
    return std::numeric_limits<double>::quiet_NaN();
}

bool IsBase64String(std::string_view aValue) {
    return IsBase64DataUri(aValue);
}

std::string SaveStreamToBase64String(const std::vector<std::uint8_t>& aStream, bool aIncludeDataUriPreamble,
                                     std::string_view aMediaType) {
    return EncodeBase64Lines(aStream, aIncludeDataUriPreamble, aMediaType);
}

}  // namespace pzw::persist_text
