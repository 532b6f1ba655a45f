// Conversions of doubles from outside to integers, and the invariant check.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "units/checked_int.h"
#include "units/invariant.h"

namespace pzw {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST(CheckedInt, EveryDoubleGivesADefinedInt) {
    struct TCase {
        double Value;
        int Trunc, Round, Ceil, Floor;
    };
    const TCase cases[] = {
        {0.0, 0, 0, 0, 0},
        {2.5, 2, 2, 3, 2},  // halves to even
        {3.5, 3, 4, 4, 3},
        {-2.5, -2, -2, -2, -3},
        {-0.4, 0, 0, 0, -1},
        {1e-300, 0, 0, 1, 0},
        {2147483646.5, 2147483646, 2147483646, 2147483647, 2147483646},
        {2147483647.0, kIntMax, kIntMax, kIntMax, kIntMax},
        {2147483647.7, kIntMax, kIntMax, kIntMax, kIntMax},  // beyond the range: the end
        {-2147483648.0, kIntMin, kIntMin, kIntMin, kIntMin},
        {-2147483648.9, kIntMin, kIntMin, kIntMin, kIntMin},
        {1e300, kIntMax, kIntMax, kIntMax, kIntMax},
        {-1e300, kIntMin, kIntMin, kIntMin, kIntMin},
        {kInf, kIntMax, kIntMax, kIntMax, kIntMax},
        {-kInf, kIntMin, kIntMin, kIntMin, kIntMin},
        {kNaN, 0, 0, 0, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(TruncToInt(c.Value), c.Trunc);
        EXPECT_EQ(RoundToInt(c.Value), c.Round);
        EXPECT_EQ(CeilToInt(c.Value), c.Ceil);
        EXPECT_EQ(FloorToInt(c.Value), c.Floor);
    }
}

TEST(CheckedInt, NarrowAndWideTargetsSaturateAtTheirOwnEnds) {
    EXPECT_EQ(SaturatedCast<std::int16_t>(40000.0), 32767);
    EXPECT_EQ(SaturatedCast<std::int16_t>(-40000.0), -32768);
    EXPECT_EQ(SaturatedCast<std::int16_t>(-123.9), -123);
    EXPECT_EQ(SaturatedCast<std::uint8_t>(-1.0), 0);
    EXPECT_EQ(SaturatedCast<std::uint8_t>(255.9), 255);
    EXPECT_EQ(SaturatedCast<std::uint8_t>(kNaN), 0);
    // 2^63 is the first double beyond the 64-bit range; the double just below it converts.
    EXPECT_EQ(SaturatedCast<std::int64_t>(9223372036854775808.0), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(SaturatedCast<std::int64_t>(9223372036854774784.0), 9223372036854774784LL);
    EXPECT_EQ(SaturatedCast<std::int64_t>(-1e300), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(SaturatedCast<std::uint64_t>(1e300), std::numeric_limits<std::uint64_t>::max());
    static_assert(SaturatedCast<int>(7.9) == 7, "usable in constant expressions");
}

// A build that checks invariants (any but a release build) raises for a broken one, naming the
// condition and the message; a kept one does nothing.
TEST(Invariant, ABrokenInvariantRaisesWithItsConditionInCheckedBuilds) {
    if (!InvariantsChecked()) GTEST_SKIP() << "a release build checks no invariants";
    const int rows = 3;
    EXPECT_NO_THROW(PZW_INVARIANT(rows > 0, "a table has rows"));
    try {
        PZW_INVARIANT(rows > 5, "a table of six rows");
        ADD_FAILURE() << "nothing raised";
    } catch (const EInvariantBroken& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("rows > 5"), std::string::npos) << what;
        EXPECT_NE(what.find("a table of six rows"), std::string::npos) << what;
        EXPECT_NE(what.find("checked_int_test.cpp"), std::string::npos) << what;
    }
}

}  // namespace
}  // namespace pzw
