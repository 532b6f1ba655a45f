// Message texts with their compared values: a small printf-like formatter that never depends on
// the C locale (numbers through std::to_chars, with the decimal separator of the program's number
// format, FormatSettings()), for the check messages and the run's failures.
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
// aValue in fixed notation with aDecimals decimals (halves to even on the binary value) and the
// program's decimal separator.
std::string FormatFixed(double aValue, int aDecimals);
std::string FormatInt(std::int64_t aValue);

// A message as the message list shows it: a rich text (HTML) whose symbols read as on the result
// page. A letter standing alone before "_" or "^" takes the rest of the symbol as its index
// ("v_Rd.c.max" is v with the index Rd.c.max, up to a space, a closing parenthesis, a colon or the
// next marker); "*" becomes the multiplication dot, "<=" and ">=" the signs ≤ and ≥. Underscores
// inside words (a file name) stay as they are.
std::string MessageRichText(std::string_view aMessage);
// Whether the message holds anything MessageRichText sets differently from plain text (an
// index, "*", "<=" or ">="); plain messages are shown as they are.
bool HasMessageMarkup(std::string_view aMessage);

}  // namespace pzw::plausi
