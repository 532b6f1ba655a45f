/*
 * Checks how JSON numbers and strings are put into text. A table of doubles pins the rounding to
 * 15 significant digits and the switch between fixed and exponent notation, and a separate test
 * covers values that JSON cannot express. The string test shows which characters get a backslash
 * and which pass through unchanged.
 */
#include "persist/json_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pzw {
namespace {

struct TNumberCase {
    double Value;
    const char* Text;
};

class JsonNumberText : public ::testing::TestWithParam<TNumberCase> {};

TEST_P(JsonNumberText, FifteenSignificantDigits) {
    EXPECT_EQ(FormatJsonNumber(GetParam().Value), GetParam().Text);
}

// Fixed notation runs from 1E-4 to just below 1E15, and trailing zeros are dropped.
// 9007199254740992 has 16 digits, so its last 2 is rounded away and the exponent form is used.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonNumberText,
    ::testing::Values(TNumberCase{3, "3"}, TNumberCase{-2.5, "-2.5"}, TNumberCase{0.1, "0.1"},
                      TNumberCase{1.0 / 3.0, "0.333333333333333"}, TNumberCase{123456.789, "123456.789"},
                      TNumberCase{999999999999999.0, "999999999999999"}, TNumberCase{1e15, "1E15"},
                      TNumberCase{1e20, "1E20"}, TNumberCase{0.0001, "0.0001"}, TNumberCase{0.00001, "1E-5"},
                      TNumberCase{1.5e-7, "1.5E-7"}, TNumberCase{9007199254740992.0, "9.00719925474099E15"},
                      TNumberCase{-0.0, "0"}, TNumberCase{0.0, "0"},
                      // the 16th digit is exactly 5: the 15th goes up
                      TNumberCase{1000000000000005.0, "1.00000000000001E15"},
                      // rounding carries through every digit
                      TNumberCase{9999999999999999.0, "1E16"}, TNumberCase{0.9999999999999999, "1"},
                      TNumberCase{2.0 / 3.0, "0.666666666666667"}, TNumberCase{-1234.5, "-1234.5"},
                      TNumberCase{100, "100"}, TNumberCase{1.7976931348623157e308, "1.79769313486232E308"},
                      TNumberCase{5e-324, "4.94065645841247E-324"}, TNumberCase{0.000123, "0.000123"}));

TEST(JsonNumberText, NonFiniteValuesAreWrittenAsNull) {
    EXPECT_EQ(FormatJsonNumber(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(FormatJsonNumber(-std::numeric_limits<double>::infinity()), "null");
}

TEST(JsonEscape, ReplacesOnlyTheListedCharacters) {
    EXPECT_EQ(EscapeJsonString("\\n"), "\\\\n");  // backslash and n: two backslashes and n
    EXPECT_EQ(EscapeJsonString("a\"b\b\f\n\r\t/"), "a\\\"b\\b\\f\\n\\r\\t/");
    // Control characters without a short escape stay raw, and ParseJson accepts them that way
    // inside strings.
    EXPECT_EQ(EscapeJsonString(std::string("\x01\x1f", 2)), std::string("\x01\x1f", 2));
    EXPECT_EQ(EscapeJsonString("\xC3\xA9 \xF0\x9F\x98\x80"), "\xC3\xA9 \xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace pzw
