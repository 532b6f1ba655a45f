#include "persist/number_text.h"

#include <gtest/gtest.h>

namespace pzw {
namespace {

// Expected texts from Python: "%.15g" (correctly rounded, ties to even) and Decimal(x) quantized to
// 15 significant digits with ROUND_HALF_UP (the exact decimal expansion).
struct TStyleCase {
    double Value;
    const char* HalfUp;     // rounding half up, fixed from 1E-4
    const char* HalfEven;   // ties to even, fixed from 1E-4
    const char* StoreForm;  // ties to even, fixed from 1E-5, decimal comma
};

class General15 : public ::testing::TestWithParam<TStyleCase> {};

TEST_P(General15, EachStyleKeepsItsRoundingAndRange) {
    const TStyleCase& c = GetParam();
    EXPECT_EQ(FormatGeneral15(c.Value, {TRound15::HalfUp, -4, '.'}), c.HalfUp);
    EXPECT_EQ(FormatGeneral15(c.Value, {TRound15::HalfEven, -4, '.'}), c.HalfEven);
    EXPECT_EQ(FormatGeneral15(c.Value, {TRound15::HalfEven, -5, ','}), c.StoreForm);
}

INSTANTIATE_TEST_SUITE_P(
    Table, General15,
    ::testing::Values(
        // an exact tie in the 16th digit: half up raises the 15th digit, ties to even keeps the 0
        TStyleCase{1000000000000005.0, "1.00000000000001E15", "1E15", "1E15"},
        TStyleCase{-1000000000000005.0, "-1.00000000000001E15", "-1E15", "-1E15"},
        // the range of the fixed notation
        TStyleCase{0.0001, "0.0001", "0.0001", "0,0001"}, TStyleCase{0.00001, "1E-5", "1E-5", "0,00001"},
        TStyleCase{2.5e-5, "2.5E-5", "2.5E-5", "0,000025"}, TStyleCase{0.000001, "1E-6", "1E-6", "1E-6"},
        TStyleCase{999999999999999.0, "999999999999999", "999999999999999", "999999999999999"},
        TStyleCase{1e15, "1E15", "1E15", "1E15"},
        // whole numbers below 1E15 as they are
        TStyleCase{100.0, "100", "100", "100"}, TStyleCase{-42.0, "-42", "-42", "-42"},
        TStyleCase{1e14, "100000000000000", "100000000000000", "100000000000000"},
        // 16 and 17 digit values rounded to 15, carries through every digit
        TStyleCase{1.0 / 3.0, "0.333333333333333", "0.333333333333333", "0,333333333333333"},
        TStyleCase{0.1 + 0.2, "0.3", "0.3", "0,3"}, TStyleCase{9999999999999996.0, "1E16", "1E16", "1E16"},
        TStyleCase{123456789012345.5, "123456789012346", "123456789012346", "123456789012346"},
        TStyleCase{-1234.5, "-1234.5", "-1234.5", "-1234,5"},
        // the smallest subnormal and the largest double
        TStyleCase{5e-324, "4.94065645841247E-324", "4.94065645841247E-324", "4,94065645841247E-324"},
        TStyleCase{1.7976931348623157e308, "1.79769313486232E308", "1.79769313486232E308",
                   "1,79769313486232E308"}));

}  // namespace
}  // namespace pzw
