// Fills a format text of the language files or of the result lines with its arguments: "%d" an
// integer, "%s" a text, "%.Nf" a number with N decimals (in the program's number format), "%%"
// a percent sign. A placeholder without its
// argument stays as it is; surplus arguments are ignored. Plain code without Qt or the C locale.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace pzw {

using TFormatArg = std::variant<long long, double, std::string>;

std::string FormatText(std::string_view aFormat, std::initializer_list<TFormatArg> aArgs);

}  // namespace pzw
