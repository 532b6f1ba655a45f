// The calculation libraries build this layer with extra assertion checks.
#include "units_test_support.h"

namespace pzw {
namespace {

using test::UnitsTest;

// Passes if the call throws EAssertionFailed and its text begins with message: rfind from position
// 0 can match only there. Whatever follows the prefix is left open, as after "Unknown unit ".
// Other exception types aren't caught here.
void ExpectAssertion(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no assertion for: " << message;
    } catch (const EAssertionFailed& e) {
        EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
    }
}

TEST_F(UnitsTest, CheckedBuildAssertsWhereTheProgramCarriesOn) {
    ExpectAssertion([] { TLengthValue::AsString(1.0, false, false, false, -1); },
                    "Sum of decimal places must not be less than 0 (is -1)");
    ExpectAssertion([] { TLengthValue::IsMetric(static_cast<TLengthUnit>(9)); },
                    "TLengthValue.IsMetric: Unknown unit ");
    ExpectAssertion([] { TForceValue::IsMetric(static_cast<TForceUnit>(6)); },
                    "TForceValue.IsMetric: Unknown unit ");
    ExpectAssertion(
        [] { TTemperatureValue::ConvertValue(1, static_cast<TTemperatureUnit>(2), tu_GradCelsius); },
        "Unknown TemperatureUnit");
    ExpectAssertion([] { unitmath::FormatShortestWithSeparator(1.5, -1, FormatSettings()); },
                    "RountToRange must be less or equal zero");
    // Zero is the lowest sum of decimal places that raises nothing: the same call with -1 asserts
    // above, while this one prints 1 without decimals.
    EXPECT_EQ(TLengthValue::AsString(1.0, false, false, false, 0), "1");
}

}  // namespace
}  // namespace pzw
