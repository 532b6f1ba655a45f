// How number edits format and read numbers, and the update requests of one notification.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pages/number_format.h"

namespace pzw {
namespace {

// The edit format holds the bare number; the display format adds a blank and the unit. The
// arguments of MakeNumberFormat are decimals, minimum, maximum, unit and the two switches for the
// limits, so 3 decimals give "0.000".
TEST(NumberFormat, EditAndDisplayFormats) {
    const TNumberFormat none = MakeNumberFormat(0, 160, 9999, "mm", true, true);
    EXPECT_EQ(none.EditFormat, "0");
    EXPECT_EQ(none.DisplayFormat, "0 mm");
    EXPECT_EQ(MakeNumberFormat(1, 0, 1, "kN", true, true).DisplayFormat, "0.0 kN");
    // Without a unit the blank before it must go too, or the shown text would end in a space.
    EXPECT_EQ(MakeNumberFormat(3, 0, 1, "", true, true).DisplayFormat, "0.000");
    // The optional last argument is put in front of the number, with a blank between.
    EXPECT_EQ(MakeNumberFormat(2, 0, 1, "m", true, true, "ca.").DisplayFormat, "ca. 0.00 m");
}

TEST(NumberFormat, ShownTextFollowsTheProgramNumberFormat) {
    // The first member is the decimal separator: under comma, 12.5 with two decimals comes out as
    // "12,50".
    const TFormatSettings point{".", ","};
    const TFormatSettings comma{",", "."};
    const TNumberFormat mm = MakeNumberFormat(0, 0, 0, "mm", false, false);
    const TNumberFormat two = MakeNumberFormat(2, 0, 0, "N/mm\u00B2", false, false);
    EXPECT_EQ(FormatDisplayText(250, mm, point), "250 mm");
    EXPECT_EQ(FormatEditText(250, mm, point), "250");
    EXPECT_EQ(FormatDisplayText(0, mm, point), "0 mm");
    EXPECT_EQ(FormatDisplayText(12.5, two, comma), "12,50 N/mm\u00B2");
    // halves away from zero, as the display of the quantities
    EXPECT_EQ(FormatEditText(12.345, two, point), "12.35");
    // -0.004 rounds to zero at two decimals, and the sign has to go with it: "0.00", not "-0.00".
    EXPECT_EQ(FormatEditText(-0.004, two, point), "0.00");
}

struct TReadCase {
    const char* Text;
    const char* Separator;
    // Empty means that the text is no number, which a plain double could not tell from a typed 0.
    std::optional<double> Expected;
};

class NumberRead : public ::testing::TestWithParam<TReadCase> {};

TEST_P(NumberRead, ReadsWithTheDecimalSeparatorOnly) {
    const TReadCase& c = GetParam();
    const TFormatSettings fs{c.Separator, ""};
    EXPECT_EQ(ReadNumberText(c.Text, fs), c.Expected) << c.Text;
}

// The whole text has to be one number: blanks around it, a sign and an exponent are accepted, but
// a unit behind it, a second separator or a lone sign makes the read fail.
INSTANTIATE_TEST_SUITE_P(Texts, NumberRead,
                         ::testing::Values(TReadCase{"12.5", ".", 12.5}, TReadCase{"12,5", ",", 12.5},
                                           TReadCase{"12.5", ",", std::nullopt}, TReadCase{" 7 ", ".", 7.0},
                                           TReadCase{"-3", ".", -3.0}, TReadCase{"+4.25", ".", 4.25},
                                           TReadCase{"1e3", ".", 1000.0}, TReadCase{".5", ".", 0.5},
                                           TReadCase{"abc", ".", std::nullopt},
                                           TReadCase{"", ".", std::nullopt},
                                           TReadCase{"12 mm", ".", std::nullopt},
                                           TReadCase{"1.2.3", ".", std::nullopt},
                                           TReadCase{"-", ".", std::nullopt}));

// Min and Max count only while their own switch is on, so a row can carry a limit that must have
// no effect.
struct TClampCase {
    const char* Text;
    double Min;
    double Max;
    bool UseMin;
    bool UseMax;
    double Expected;
};

class NumberClamp : public ::testing::TestWithParam<TClampCase> {};

// This path knows no previous value, so text that is no number goes through the limits as 0: "abc"
// gives 160 for 160 to 9999, but 0 for 0 to 100. ReadTypedValue, tested below, falls back on the
// held value instead.
TEST_P(NumberClamp, LeavingKeepsTheNearestLimitWithoutAMessage) {
    const TClampCase& c = GetParam();
    const TNumberFormat f = MakeNumberFormat(0, c.Min, c.Max, "mm", c.UseMin, c.UseMax);
    EXPECT_EQ(ClampTypedNumber(c.Text, f, TFormatSettings{".", ","}), c.Expected) << c.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Limits, NumberClamp,
    ::testing::Values(
        // above the maximum: the maximum
        TClampCase{"10000", 160, 9999, true, true, 9999},
        // no number: 0, raised to a minimum above 0
        TClampCase{"abc", 160, 9999, true, true, 160}, TClampCase{"abc", 0, 100, true, true, 0},
        TClampCase{"-5", 0, 100, true, true, 0}, TClampCase{"250", 160, 9999, true, true, 250},
        // limits that are off do nothing
        TClampCase{"10000", 160, 9999, true, false, 10000}, TClampCase{"5", 160, 9999, false, true, 5}));

// What leaving an edit makes of the text, said by its kind: a value the edit held before (250)
// stays for text that is no number; a value outside a switched-on limit becomes that limit.
struct TTypedCase {
    const char* Text;
    const char* Separator;
    TTypedValue::TKind Kind;
    // For text that is no number this is the held 250; for a value outside the limits it is the
    // limit.
    double Value;
};

class TypedValue : public ::testing::TestWithParam<TTypedCase> {};

TEST_P(TypedValue, SaysWhatBecameOfTheText) {
    const TTypedCase& c = GetParam();
    const TNumberFormat f = MakeNumberFormat(1, 160, 9999, "mm", true, true);
    // The second separator is "." in all rows. In the comma rows "412.5" must still be refused and
    // not be read as 4125.
    const TTypedValue read = ReadTypedValue(c.Text, f, TFormatSettings{c.Separator, "."}, 250);
    EXPECT_EQ(read.Kind, c.Kind) << c.Text;
    EXPECT_EQ(read.Value, c.Value) << c.Text;
}

using TKind = TTypedValue::TKind;
// Both limits belong to the range, so 160 and 9999 are Taken. A typed 0 is a number below the
// minimum, unlike empty text. 1e9 is merely too large and becomes 9999, while 1e999 does not fit a
// double and counts as no number.
INSTANTIATE_TEST_SUITE_P(
    Texts, TypedValue,
    ::testing::Values(
        TTypedCase{"300", ".", TKind::Taken, 300}, TTypedCase{"412,5", ",", TKind::Taken, 412.5},
        TTypedCase{"412.5", ",", TKind::NoNumber, 250}, TTypedCase{"abc", ".", TKind::NoNumber, 250},
        TTypedCase{"", ".", TKind::NoNumber, 250}, TTypedCase{"1e999", ".", TKind::NoNumber, 250},
        TTypedCase{"-5", ".", TKind::BelowMin, 160}, TTypedCase{"0", ".", TKind::BelowMin, 160},
        TTypedCase{"99999", ".", TKind::AboveMax, 9999}, TTypedCase{"1e9", ".", TKind::AboveMax, 9999},
        TTypedCase{"9999", ".", TKind::Taken, 9999}, TTypedCase{"160", ".", TKind::Taken, 160}));

// With 5 and 5 the maximum is switched off although the call asks for both, so values above 5 stay
// possible.
TEST(NumberFormat, EqualLimitsKeepOnlyTheMinimum) {
    TNumberFormat f;
    SetNumberLimits(f, 5, 5, true, true);
    EXPECT_TRUE(f.UseMin);
    EXPECT_FALSE(f.UseMax);
    // The same format is used again: a maximum dropped by the first call must come back once the
    // limits differ.
    SetNumberLimits(f, 5, 6, true, true);
    EXPECT_TRUE(f.UseMax);
}

}  // namespace
}  // namespace pzw
