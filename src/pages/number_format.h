// How a number edit shows and reads its value: the edit and display formats, the limits, and
// the reading of typed text. Plain code without Qt, so the rules are tested without a window.
//
// Number text always goes through the program-wide number format (units/format_settings.h),
// never the C locale: the decimal separator the main window took from the user's locale is the
// one shown and the one read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "units/format_settings.h"

namespace pzw {

// Limits of a number edit in the display unit.
struct TNumberLimits {
    double Min = 0;
    double Max = 0;
    bool UseMin = true;
    bool UseMax = true;
};

// The format of one number edit.
struct TNumberFormat {
    int Decimals = 0;
    double Min = 0;
    double Max = 0;
    bool UseMin = false;
    bool UseMax = false;
    std::string Suffix;
    // Between the number and the suffix: a blank, or nothing where the suffix brings its own.
    std::string SuffixSeparator = " ";
    std::string Prefix;
    // "0" or "0." followed by Decimals zeros.
    std::string EditFormat = "0";
    // EditFormat with "<prefix> " before it and " <suffix>" after it where those are given.
    std::string DisplayFormat = "0";
};

// The format of a number edit with aDecimals decimals, limits and unit suffix (the edit's
// InitNumberFormat).
TNumberFormat MakeNumberFormat(int aDecimals, double aMin, double aMax, std::string_view aSuffix,
                               bool aUseMin, bool aUseMax, std::string_view aPrefix = {});

// The limits of an edit; a maximum equal to the minimum is switched off (the plain-control
// edits keep only the minimum then).
void SetNumberLimits(TNumberFormat& aFormat, double aMin, double aMax, bool aHasMin, bool aHasMax);

// aValue with the decimals of aFormat (halves away from zero), in the number format aFs.
std::string FormatEditText(double aValue, const TNumberFormat& aFormat, const TFormatSettings& aFs);
// The same with prefix and unit suffix: the text an edit shows while it has no focus.
std::string FormatDisplayText(double aValue, const TNumberFormat& aFormat, const TFormatSettings& aFs);

// Typed text read as a number in the number format aFs: blanks around it are ignored, an
// optional sign, digits with at most the one decimal separator of aFs, an optional exponent.
// None for anything else (a '.' where the separator is ',' too).
std::optional<double> ReadNumberText(std::string_view aText, const TFormatSettings& aFs);

// The value an edit keeps when it is left with aText: text that is no number counts as 0; a
// number below a switched-on minimum becomes the minimum, one above a switched-on maximum the
// maximum. No message.
double ClampTypedNumber(std::string_view aText, const TNumberFormat& aFormat, const TFormatSettings& aFs);

// What leaving an edit makes of the text typed into it, and why, so that the edit can say so.
struct TTypedValue {
    enum class TKind {
        Taken,     // a number within the limits
        NoNumber,  // no number: the value stays as it was
        BelowMin,  // below the switched-on minimum: the value became the minimum
        AboveMax   // above the switched-on maximum: the value became the maximum
    };
    TKind Kind = TKind::Taken;
    double Value = 0;
};
// aText read in the number format aFs against the limits of aFormat; aCurrent is the value the
// edit held before (kept for text that is no number).
TTypedValue ReadTypedValue(std::string_view aText, const TNumberFormat& aFormat, const TFormatSettings& aFs,
                           double aCurrent);

}  // namespace pzw
