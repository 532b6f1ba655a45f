// Number format (decimal and thousands separator) and the locale-free number texts the
// quantity formatting is built on. Nothing here depends on the C locale.
#pragma once

#include <string>

namespace pzw {

// The program-wide number format; the main window sets it from the user's locale.
struct TFormatSettings {
    std::string DecimalSeparator = ".";  // empty: not set
    std::string ThousandSeparator = ",";
};

// The number format current in this process (each shared library has its own).
TFormatSettings& FormatSettings();

namespace numtext {

// Fixed point with exactly `decimals` decimals, no grouping ("%.nf").
std::string Fixed(double value, int decimals, const TFormatSettings& fs);
// Fixed point with exactly `decimals` decimals and grouped integer digits ("%.nn").
std::string Grouped(double value, int decimals, const TFormatSettings& fs);
// General form: at most 15 significant digits, trailing zeros dropped, fixed notation from
// 1e-5 up to 15 integer digits, exponent notation ("1.5E20", "1E-6") otherwise ("%g").
std::string General(double value, const TFormatSettings& fs);

}  // namespace numtext
}  // namespace pzw
