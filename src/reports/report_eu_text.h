// Texts of the European report that take several values: a language text used as a pattern with
// typed arguments ("%s" a text, "%d" an integer, "%f" or "%.Nf" a number, "%%"). A conversion
// takes the next argument whatever its letter says (a number for "%s" is written "%.2f", a text for
// a number conversion is written as it is); conversions beyond the arguments stay as written, so
// a pattern that does not match its arguments gives odd text, never undefined behaviour.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pzw {

using TTextArgument = std::variant<double, std::int64_t, std::string>;

std::string FormatTextArgs(std::string_view aPattern, const std::vector<TTextArgument>& aArguments);

}  // namespace pzw
