// Message texts with their compared values: a small printf-like formatter that never depends on
// the C locale (numbers through std::to_chars), for the check messages and the run's failures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pzw::plausi {

using TFormatArg = std::variant<std::string, double>;

// aFormat with its conversions replaced by the arguments in order: %s (a text), %f, %.Nf (a
// number in fixed notation with N decimals, 6 without; a width given between % and the point
// is ignored) and %% (a percent sign). A conversion
// without an argument, or of the wrong kind, is left in the text as it stands; surplus
// arguments are ignored.
std::string Format(std::string_view aFormat, std::initializer_list<TFormatArg> aArgs);
// Only %s conversions.
std::string FormatStrings(std::string_view aFormat, std::initializer_list<std::string> aArgs);
// aValue in fixed notation with aDecimals decimals (halves to even on the binary value).
std::string FormatFixed(double aValue, int aDecimals);
std::string FormatInt(std::int64_t aValue);

}  // namespace pzw::plausi
