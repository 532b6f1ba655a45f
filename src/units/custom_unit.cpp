/*
 * Holds the number side of the quantity classes: tolerant comparison, decimal rounding and the
 * text of a rounded number, along with the format options and the list of registered class names.
 * A value to be shown passes through NudgedRound first and FormatNumber second; the formatting
 * relies on that order, because its shortest form does not limit the decimals itself. The
 * comparisons all go through Compare, so they agree on what counts as equal.
 */
#include "units/custom_unit.h"

#include <cmath>

#include "geometry/point3d.h"

namespace pzw {

EAssertionFailed::EAssertionFailed(const std::string& msg, const char* file, int line)
    : std::logic_error(msg + " (" + file + ", line " + std::to_string(line) + ")") {}

TCustomUnitFormatSettings TCustomUnitFormatSettings::Create(bool aWithUnit, bool aShortest,
                                                            bool aAbsoluteValue, bool aWithSeparator) {
    return Create(aWithUnit, aShortest, aAbsoluteValue, aWithSeparator, FormatSettings());
}

TCustomUnitFormatSettings TCustomUnitFormatSettings::Create(bool aWithUnit, bool aShortest,
                                                            bool aAbsoluteValue, bool aWithSeparator,
                                                            const TFormatSettings& aFormatSettings) {
    TCustomUnitFormatSettings r;
    r.WithUnit = aWithUnit;
    r.Shortest = aShortest;
    r.AbsoluteValue = aAbsoluteValue;
    r.WithSeparator = aWithSeparator;
    // A format passed with an empty decimal separator is stored but not used: EffectiveFormat then
    // returns the program-wide one.
    r.FFormatSettings = aFormatSettings;
    return r;
}

const TFormatSettings& TCustomUnitFormatSettings::EffectiveFormat() const {
    return FFormatSettings.DecimalSeparator.empty() ? FormatSettings() : FFormatSettings;
}

namespace {
// The list is built at the first call, so types can register during static initialisation in
// whatever order the source files are initialised.
std::vector<std::string>& Registered() {
    static std::vector<std::string> names;
    return names;
}
}  // namespace

void TCustomUnit::RegisterType(std::string_view aClassName) {
    Registered().emplace_back(aClassName);
}

const std::vector<std::string>& TCustomUnit::RegisteredTypes() {
    return Registered();
}

namespace unitmath {
namespace {

// 10^k for k = -20..20 as extended constants.
constexpr long double kPow10[41] = {
    1e-20L, 1e-19L, 1e-18L, 1e-17L, 1e-16L, 1e-15L, 1e-14L, 1e-13L, 1e-12L, 1e-11L, 1e-10L,
    1e-9L,  1e-8L,  1e-7L,  1e-6L,  1e-5L,  1e-4L,  1e-3L,  1e-2L,  1e-1L,  1e0L,   1e1L,
    1e2L,   1e3L,   1e4L,   1e5L,   1e6L,   1e7L,   1e8L,   1e9L,   1e10L,  1e11L,  1e12L,
    1e13L,  1e14L,  1e15L,  1e16L,  1e17L,  1e18L,  1e19L,  1e20L,
};

int Sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// -1 below, 0 equal (tolerant), +1 above; two infinite operands compare by their signs.
int Compare(double aLeft, double aRight) {
    // The difference of two infinities of the same sign is NaN, which no tolerance test accepts.
    // Their signs, 1 or -1, compare as ordinary numbers instead.
    if (std::isinf(aLeft) && std::isinf(aRight)) {
        aLeft = Sign(aLeft);
        aRight = Sign(aRight);
    }
    if (Equal(aLeft, aRight)) return 0;
    return aLeft < aRight ? -1 : 1;
}

}  // namespace

// The rule a point applies to each coordinate.
bool Equal(double aLeft, double aRight) {
    return TPoint3D::CoordEqual(aLeft, aRight, 0.0f);
}

bool LessThan(double aLeft, double aRight) {
    return Compare(aLeft, aRight) < 0;
}
bool LessThanOrEqual(double aLeft, double aRight) {
    return Compare(aLeft, aRight) <= 0;
}
bool GreaterThan(double aLeft, double aRight) {
    return Compare(aLeft, aRight) > 0;
}
bool GreaterThanOrEqual(double aLeft, double aRight) {
    return Compare(aLeft, aRight) >= 0;
}

double RoundTo(double aValue, int aDigit) {
    // The check also guards the table, as both indexes below stay within 0..40 only for this
    // range.
    if (aDigit < -20 || aDigit > 20)
        throw std::invalid_argument("RoundTo: digit " + std::to_string(aDigit) + " outside -20..20");
    // Entry 20 + k holds 10^k. For 1.125 and digit -2 the value is scaled by 10^2 to 112.5, goes
    // to the even 112 and comes back as 1.12.
    const long double scaled = static_cast<long double>(aValue) * kPow10[20 - aDigit];
    return static_cast<double>(std::nearbyint(scaled) * kPow10[20 + aDigit]);
}

double NudgedRound(double aValue, int aDecimals) {
    long double nudge = 0;
    if (aValue != 0) {
        // Below 1 the nudge shrinks with the value, so a tiny number is not pushed to a different
        // one. With 1.125 and 2 decimals it adds 1e-12, the scaled value lies just above 112.5,
        // and the result is 1.13 where RoundTo alone gives 1.12.
        nudge = std::fmin(std::fabs(static_cast<long double>(aValue)) * 1e-12L, 1e-12L);
        if (aValue < 0) nudge = -nudge;
    }
    return RoundTo(static_cast<double>(static_cast<long double>(aValue) + nudge), -aDecimals);
}

std::string FormatNumber(double r, int n, const TCustomUnitFormatSettings& o, const TFormatSettings& fs) {
    // The combined case has to be tested first, or either single option would hide it.
    if (o.WithSeparator && o.Shortest) return FormatShortestWithSeparator(r, n, fs);
    if (o.WithSeparator) return numtext::Grouped(r, n, fs);
    if (o.Shortest) return numtext::General(r, fs);
    return numtext::Fixed(r, n, fs);
}

std::string FormatShortestWithSeparator(double r, int n, const TFormatSettings& fs) {
    PZW_UNITS_ASSERT(-n <= 0, "RountToRange must be less or equal zero");
    const int s = Sign(r);
    double i = std::trunc(r);
    const double fraction = r - i;  // carries the sign of r
    double f = RoundTo(fraction * s, -n);
    // The rounded fraction can reach a whole unit: 1999.9996 with 3 decimals has the fraction
    // 1.000, so the whole part becomes 2000. The fraction text is then a plain "1" without a
    // separator, and no decimals are appended.
    if (std::fabs(f) >= 1) {
        i += s;
        f = RoundTo(fraction, -n);
    }
    std::string text = numtext::Grouped(i, 0, fs);
    // The general form of a fraction below 1e-5 (six decimals or more) is an exponent text,
    // whose digits would be read as decimals: such a fraction is written in fixed form.
    std::string fracText = numtext::General(f, fs);
    if (fracText.find('E') != std::string::npos) {
        fracText = numtext::Fixed(f, n, fs);
        // Fixed form pads to n decimals, so 0.000002 with n = 7 ends in a zero that the shortest
        // form must not show.
        fracText.erase(fracText.find_last_not_of('0') + 1);
    }
    const auto pos = fracText.find(fs.DecimalSeparator);
    // Only the part from the separator on is taken: 1234.5 joins the grouped "1,234" with the ".5"
    // of "0.5".
    if (pos != std::string::npos) text += fracText.substr(pos);
    // For -0.25 the whole part is zero and cannot carry the sign, so it is put in front here; from
    // -1 down the whole part brings its own.
    if (r < 0 && i == 0) text = "-" + text;
    return text;
}

}  // namespace unitmath
}  // namespace pzw
