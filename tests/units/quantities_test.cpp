/*
 * Checks the class-level functions of the quantity types: converting a number between units,
 * turning it into text, rounding it and comparing it with a tolerance. Larger checks are tables of
 * inputs or closures with the expected result, walked by one loop. Formatting reads the decimals
 * and suffix kept for the global unit, so the expected texts rest on the start-up state that the
 * fixture restores around its tests.
 */
#include <cmath>
#include <functional>
#include <limits>

#include "units_test_support.h"

namespace pzw {
namespace {

using test::UnitsTest;

// The quantities use different unit enums, so their calls share no signature; a closure without
// arguments lets one table hold them all.
struct ConversionCase {
    const char* what;
    std::function<double()> got;
    double expected;
};

// EXPECT_EQ allows no tolerance, so the last bit counts, rounding errors included: 1 kN gives
// 999.9999999999999 N, not 1000. Reordering the multiplications or rewriting a factor can shift
// that bit and fail a row. Temperatures need an offset besides the factor, as in 100 * 9 / 5 + 32
// = 212.
TEST_F(UnitsTest, ConversionsGiveTheExactDoubles) {
    const ConversionCase cases[] = {
        {"1 in -> mm", [] { return TLengthValue::ConvertValue(1, lu_in, lu_mm); }, 25.4},
        {"1 in2 -> mm2", [] { return TSurfaceValue::ConvertValue(1, su_in2, su_mm2); }, 645.16},
        {"1 in4 -> mm4", [] { return TAreaMomentOfInertiaValue::ConvertValue(1, amu_in4, amu_mm4); },
         416231.4256},
        {"1 kipf -> kN", [] { return TForceValue::ConvertValue(1, fu_kipf, fu_kN); }, 4.4482216152605005},
        {"1 psi -> N/mm2", [] { return TStressValue::ConvertValue(1, su_psi, su_N_mm2); },
         0.006894757293168362},
        {"1 ksi -> N/mm2", [] { return TStressValue::ConvertValue(1, su_ksi, su_N_mm2); }, 6.894757293168361},
        {"1 kipf.ft -> kNm", [] { return TMomentValue::ConvertValue(1, mu_kipfft, mu_kNm); },
         1.3558179483314003},
        {"1 kipf/ft -> kN/m", [] { return TLineLoadValue::ConvertValue(1, llu_kipf_ft, llu_kN_m); },
         14.593902937206366},
        {"1 kN -> N", [] { return TForceValue::ConvertValue(1, fu_kN, fu_N); }, 999.9999999999999},
        {"1 MPa -> N/mm2", [] { return TStressValue::ConvertValue(1, su_mpa, su_N_mm2); }, 1.0},
        {"1 kN/m2 -> kPa", [] { return TStressValue::ConvertValue(1, su_kN_m2, su_kPa); }, 1.0},
        {"100 C -> F", [] { return TTemperatureValue::ConvertValue(100, tu_GradCelsius, tu_GradFahrenheit); },
         212},
        {"212 F -> C", [] { return TTemperatureValue::ConvertValue(212, tu_GradFahrenheit, tu_GradCelsius); },
         100},
        {"-40 C -> F", [] { return TTemperatureValue::ConvertValue(-40, tu_GradCelsius, tu_GradFahrenheit); },
         -40},
        {"-40 F -> C", [] { return TTemperatureValue::ConvertValue(-40, tu_GradFahrenheit, tu_GradCelsius); },
         -40},
        {"unknown temperature unit -> 0",
         [] { return TTemperatureValue::ConvertValue(5, static_cast<TTemperatureUnit>(7), tu_GradCelsius); },
         0},
        {"1 kN -> kg", [] { return TForceValue::ConvertValueToWeightValue(1, fu_kN, wu_kg); },
         101.97162129779281},
        {"1 kg -> N", [] { return TWeightValue::ConvertValueToForceValue(1, wu_kg, fu_N); }, 9.80665},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got(), c.expected) << c.what;
}

TEST_F(UnitsTest, StartupTablesAndMetricTests) {
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TForceValue::GetUnitSuffix(), "kN");
    EXPECT_EQ(TForceValue::GetDecimalPlaces(), 2);
    EXPECT_EQ(TStressValue::GetUnitSuffix(su_psf), "lb/ft\u00B2");
    EXPECT_EQ(TMomentValue::GetUnitSuffix(mu_kipfft), "kipf\u00B7ft");
    EXPECT_EQ(TAreaMomentOfInertiaValue::GetUnitSuffix(amu_in4), "in^4");
    EXPECT_EQ(TTemperatureValue::GetUnitSIValue(tu_GradFahrenheit), 0.5555555555555556);
    // The flag chooses n, the form with thousands separators, over f. The digit count comes from
    // the global unit: 0 for mm, 2 for the large metre.
    EXPECT_EQ(TLengthValue::GetFormatString(true), "%.0n");
    EXPECT_EQ(TLengthValue_Large::GetFormatString(false), "%.2f");

    EXPECT_TRUE(TLineLoadValue::IsMetric(llu_kN_ft));  // force part decides
    EXPECT_FALSE(TLineLoadValue::IsMetric(llu_lbf_m));
    EXPECT_TRUE(TLengthValue::IsMetric(lu_km));
    EXPECT_FALSE(TLengthValue::IsMetric(lu_mi));
    EXPECT_FALSE(TLengthValue::IsMetric(static_cast<TLengthUnit>(42)));
    EXPECT_FALSE(TLengthValue_Large::IsMetric(TLengthUnit_Large::lu_ft));
    EXPECT_FALSE(TPosition3DValue::IsMetric(lu_in));
}

TEST_F(UnitsTest, LargeLengthHasItsOwnTables) {
    EXPECT_EQ(TLengthValue_Large::AsString(1234.5678, true, false, false, 0), "1234.57 m");
    // Both types have a metre unit; if they shared tables, the checks below would see 5 decimals
    // and the suffix meter.
    TLengthValue::SetDecimalPlaces(lu_m, 5);
    TLengthValue::SetUnitSuffix(lu_m, "meter");
    EXPECT_EQ(TLengthValue_Large::GetDecimalPlaces(TLengthUnit_Large::lu_m), 2);
    EXPECT_EQ(TLengthValue_Large::GetUnitSuffix(), "m");
}

// The flags after the value are with unit, shortest and absolute; the last number adds decimals to
// those kept for the unit. The double nearest to 2.675 lies slightly below it, yet 2.68 is
// expected, so rounding has to follow the decimal reading and not the exact binary value. Infinity
// loses its sign, and a negative value that rounds to zero loses its minus.
TEST_F(UnitsTest, FormattingTable) {
    struct Case {
        const char* what;
        std::function<std::string()> got;
        const char* expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // Halfway values round away from zero.
        {"0.125", [] { return TStressValue::AsString(0.125, false, false, false, 0); }, "0.13"},
        {"2.675", [] { return TStressValue::AsString(2.675, false, false, false, 0); }, "2.68"},
        {"-0.125", [] { return TStressValue::AsString(-0.125, false, false, false, 0); }, "-0.13"},
        {"+inf with unit", [=] { return TLengthValue::AsString(inf, true, false, false, 0); }, "\u221E mm"},
        {"-inf with unit", [=] { return TLengthValue::AsString(-inf, true, false, false, 0); }, "\u221E mm"},
        {"inf", [=] { return TLengthValue::AsString(inf, false, false, false, 0); }, "\u221E"},
        {"123.4 mm", [] { return TLengthValue::AsString(123.4, false, false, false, 0); }, "123"},
        {"123.4 mm +1", [] { return TLengthValue::AsString(123.4, false, false, false, 1); }, "123.4"},
        {"shortest 2.50", [] { return TStressValue::AsString(2.50, false, true, false, 0); }, "2.5"},
        {"shortest 3.00", [] { return TStressValue::AsString(3.00, false, true, false, 0); }, "3"},
        {"absolute -5", [] { return TStressValue::AsString(-5, false, false, true, 0); }, "5.00"},
        {"1 kN in N", [] { return TForceValue::ConvertedValueAsString(1, fu_kN, fu_N, false, false, 0); },
         "1000.0"},
        {"12.345 N/mm2", [] { return TStressValue::AsString(12.345, true, false, false, 0); },
         "12.35 N/mm\u00B2"},
        {"12.3 lbf",
         [] { return TForceValue::ConvertedValueAsString(12.3, fu_lbf, fu_lbf, false, false, 0); }, "12"},
        {"tiny negative", [] { return TStressValue::AsString(-0.001, false, false, false, 0); }, "0.00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got(), c.expected) << c.what;
}

TEST_F(UnitsTest, SeparatorForms) {
    auto opts = [](bool shortest, const TFormatSettings& fs) {
        return TCustomUnitFormatSettings::Create(false, shortest, false, true, fs);
    };
    const TFormatSettings point{".", ","};
    const TFormatSettings comma{",", "."};
    struct Case {
        double value;
        bool shortest;
        TFormatSettings fs;
        const char* expected;
    };
    // Shortest does not skip the rounding: 1.999 first becomes 2.00 at the two decimals of N/mm2,
    // then drops its zeros and reads 2. Without shortest the zeros stay, as in 12,345.50.
    const Case cases[] = {
        {12345.5, true, point, "12,345.5"},   {12345, true, point, "12,345"},
        {0.125, true, point, "0.13"},         {-0.5, true, point, "-0.5"},
        {-1234.5, true, point, "-1,234.5"},   {1.999, true, point, "2"},
        {12345.5, false, point, "12,345.50"}, {-1234567.891, false, comma, "-1.234.567,89"},
        {12345.5, true, comma, "12.345,5"},   {-0.001, false, point, "0.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TStressValue::AsString(c.value, opts(c.shortest, c.fs), 0), c.expected) << c.value;
}

// The general number text turns to an exponent below 1e-5, so a fraction formatted by itself that
// way would put 1E-6 inside a grouped number.
TEST_F(UnitsTest, ShortestWithSeparatorKeepsSmallFractionsInFixedForm) {
    const auto o = TCustomUnitFormatSettings::Create(false, true, false, true, TFormatSettings{".", ","});
    // Two decimals for N/mm2 plus the additional ones: fractions below 1e-5 still read as decimals.
    EXPECT_EQ(TStressValue::AsString(12345.0000015, o, 5), "12,345.0000015");
    EXPECT_EQ(TStressValue::AsString(-5.000001, o, 4), "-5.000001");
    EXPECT_EQ(TStressValue::AsString(5.00002, o, 4), "5.00002");
}

// The general (shortest) number text: 15 significant digits, fixed from 1e-5 up to 15 integer
// digits, where the digit count is that of the value rounded to 15 digits.
TEST(NumberText, GeneralForm) {
    const TFormatSettings point{".", ","};
    const TFormatSettings comma{",", "."};
    // Rounding to 15 digits has to come before the choice of form. 123456789012345.67 becomes
    // 123456789012346, still 15 integer digits, and stays fixed, while 999999999999999.9 becomes
    // 1E15 and takes the exponent. The decimal separator of the format applies to the exponent
    // form too.
    const struct {
        double value;
        TFormatSettings fs;
        const char* expected;
    } cases[] = {
        {0, point, "0"},
        {-2.5, point, "-2.5"},
        {2.5, comma, "2,5"},
        {0.00002, point, "0.00002"},
        {0.000012345678901234567, point, "0.0000123456789012346"},
        {1e-6, point, "1E-6"},
        {123456789012345.67, point, "123456789012346"},
        {1.5e20, comma, "1,5E20"},
        // Rounded to 15 digits this is 1E15, which has 16 integer digits.
        {999999999999999.9, point, "1E15"},
        {-999999999999999.9, point, "-1E15"},
    };
    for (const auto& c : cases) EXPECT_EQ(numtext::General(c.value, c.fs), c.expected) << c.value;
}

TEST_F(UnitsTest, RecordWithoutNumberFormatUsesTheProgramFormatAtFormattingTime) {
    TCustomUnitFormatSettings o;  // filled field by field
    o.WithUnit = true;
    // The order matters: set after the record exists, the comma reaches the result only if the
    // format is looked up when AsString runs.
    FormatSettings() = TFormatSettings{",", "."};
    EXPECT_EQ(TStressValue::AsString(1.5, o, 0), "1,50 N/mm\u00B2");
}

// With 0 decimals for mm at start-up, the additional count equals the total here, and 20 is the
// last one that passes.
TEST_F(UnitsTest, DecimalsOutsideTheAllowedRangeRaise) {
    EXPECT_THROW(TLengthValue::AsString(1.0, false, false, false, -1), EFormatError);
    EXPECT_THROW(TLengthValue::AsString(1.0, false, false, false, 21), std::invalid_argument);
    EXPECT_NO_THROW(TLengthValue::AsString(1.0, false, false, false, 20));
    EXPECT_THROW(TLengthValue::RoundTo(1.0, 21), std::invalid_argument);
    EXPECT_THROW(TLengthValue::RoundTo(1.0, -21), std::invalid_argument);
}

// The second argument is a power of ten, not a number of decimals: -2 keeps hundredths, 2 rounds
// to hundreds. 1250 is 12.5 hundreds, a tie that goes to the even 12. AsString instead takes
// halves away from zero.
TEST_F(UnitsTest, RoundToGoesToEvenOnTies) {
    EXPECT_EQ(TLengthValue::RoundTo(2.5, 0), 2);
    EXPECT_EQ(TLengthValue::RoundTo(3.5, 0), 4);
    EXPECT_EQ(TLengthValue::RoundTo(-2.5, 0), -2);
    EXPECT_EQ(TLengthValue::RoundTo(1234.5678, -2), 1234.57);
    EXPECT_EQ(TLengthValue::RoundTo(1250, 2), 1200);
}

TEST_F(UnitsTest, ToleranceAndOrder) {
    const double inf = std::numeric_limits<double>::infinity();
    // A gap of 1e-10 passes at 1000 while 1e-11 fails beside 0, so the tolerance grows with the
    // values. A purely relative one would vanish at 0, where 1e-13 still has to pass.
    EXPECT_TRUE(TLengthValue::Equal(1000.0, 1000.0000000001));
    EXPECT_TRUE(TLengthValue::Equal(0, 1e-13));
    EXPECT_FALSE(TLengthValue::Equal(0, 1e-11));
    // Equal infinities differ by NaN, and a tolerance scaled by infinity is itself infinite, so
    // infinities cannot be ordered by the usual difference test.
    EXPECT_TRUE(TLengthValue::LessThan(-inf, inf));
    EXPECT_TRUE(TLengthValue::GreaterThan(inf, -inf));
    EXPECT_FALSE(TLengthValue::LessThan(inf, inf));
    EXPECT_TRUE(TLengthValue::LessThanOrEqual(inf, inf));
    // Values within the tolerance count as equal for the ordering too, so the larger one still
    // passes as less than or equal.
    EXPECT_FALSE(TLengthValue::LessThan(1.0, 1.0 + 1e-13));
    EXPECT_TRUE(TLengthValue::LessThanOrEqual(1.0 + 1e-13, 1.0));
    EXPECT_TRUE(TLengthValue::GreaterThanOrEqual(1.0, 1.0 + 1e-13));
    EXPECT_TRUE(TLengthValue::LessThan(1.0, 1.1));
    EXPECT_TRUE(std::isinf(TLengthValue::Divide(1, 0)));
    EXPECT_EQ(TLengthValue::Subtract(5, 3), 2);
}

}  // namespace
}  // namespace pzw
