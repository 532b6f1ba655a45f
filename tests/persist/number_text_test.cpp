#include "persist/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// The 15-digit value of a double by its exact decimal expansion (printf writes every digit of it):
// the 16th digit 5 or more rounds up (half up), or printf's own rounding to 15 digits (ties to
// even). The value read back stands for the text: two 15-digit texts read back alike only when
// they are the same number.
double ReferenceHalfUp(double aValue) {
    char exact[900];
    std::snprintf(exact, sizeof(exact), "%.780e", std::fabs(aValue));
    std::string digits{exact[0]};
    digits.append(exact + 2, 14);
    int exponent = std::atoi(std::strchr(exact, 'e') + 1);
    if (exact[2 + 14] >= '5') {
        int i = 14;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i >= 0) {
            ++digits[static_cast<std::size_t>(i)];
        } else {
            digits.insert(digits.begin(), '1');
            ++exponent;
        }
    }
    const std::string text =
        digits.substr(0, 1) + "." + digits.substr(1, 14) + "e" + std::to_string(exponent);
    return std::copysign(std::strtod(text.c_str(), nullptr), aValue);
}

double ReferenceHalfEven(double aValue) {
    char text[64];
    std::snprintf(text, sizeof(text), "%.14e", aValue);
    return std::strtod(text, nullptr);
}

// Values of 16 and 17 digits of every kind (quotients, sines, random bit patterns, neighbours of
// ties) under both rules, against the references above.
TEST(General15Rounding, AgreesWithTheExactExpansion) {
    std::vector<double> values;
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    for (int i = 1; i < 8000; ++i) {
        values.push_back(i / 7.0);
        values.push_back(150.0 * std::cos(i * 0.2617993877991494) + i);
        values.push_back(0.0075 + i * 1.3e-5);
        values.push_back(i / 8.0 - 1000.0);  // exact short decimals
        values.push_back(i * 0.001);         // the nearest doubles to short decimals
        values.push_back(-i * 1e-6);         // at the end of the fixed notation
        values.push_back(i * 0.1 + 1e9);
        const double tie = 1.0 + i * 1e-14 + 5e-15;  // close to a tie in the 16th digit
        values.push_back(std::nextafter(tie, 0.0));
        values.push_back(tie);
        values.push_back(std::nextafter(tie, 2.0));
        std::uint64_t bits = next() & 0x7FFFFFFFFFFFFFFFull;
        double random;
        std::memcpy(&random, &bits, sizeof(random));
        if (std::isfinite(random) && random != 0) values.push_back(random);
    }
    for (const double value : values) {
        const double halfUp =
            std::strtod(FormatGeneral15(value, {TRound15::HalfUp, -4, '.'}).c_str(), nullptr);
        const double halfEven =
            std::strtod(FormatGeneral15(value, {TRound15::HalfEven, -4, '.'}).c_str(), nullptr);
        ASSERT_EQ(halfUp, ReferenceHalfUp(value)) << std::hexfloat << value;
        ASSERT_EQ(halfEven, ReferenceHalfEven(value)) << std::hexfloat << value;
    }
}

}  // namespace
}  // namespace pzw
