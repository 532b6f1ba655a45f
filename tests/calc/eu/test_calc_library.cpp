// The built library, loaded as the program loads it.
#include <gtest/gtest.h>

#include "calc_eu_fixtures.h"

namespace pzw {
namespace {

using testing::CallEntry;
using testing::MakePosition;
using testing::TCalcModule;
using testing::TCollected;
using testing::TSlab;

class CalcLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    }
    void TearDown() override { SwitchUnitSystem(false); }

    TCalcModule fModule;
};

TEST_F(CalcLibraryTest, NorthAmericanCodeHasNoCalculatorAndLeavesTheStreamUntouched) {
    TSlab s;
    s.Code = bvACI318_11_SI;
    auto p = MakePosition(s);
    TResultListEU list;
    TCollected out;
    EXPECT_EQ(CallEntry(fModule.Calc, *p, list, &out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(out.Calls, 0);
    EXPECT_EQ(CallEntry(fModule.CalcRho, *p, list, &out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(CallEntry(fModule.CalcTFP, *p, list, &out), PZW_CALC_NO_CALCULATOR);
    EXPECT_EQ(out.Calls, 0);
}

TEST_F(CalcLibraryTest, DamagedPositionBytesAreRefused) {
    const unsigned char junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    PzwCalcInput input{};
    input.position = junk;
    input.position_size = sizeof junk;
    TCollected out;
    EXPECT_EQ(fModule.Calc(&input, &TCollected::Write, &out), PZW_CALC_BAD_POSITION);
    EXPECT_EQ(fModule.Calc(nullptr, &TCollected::Write, &out), PZW_CALC_BAD_ARGUMENT);
    EXPECT_EQ(fModule.Calc(&input, nullptr, &out), PZW_CALC_BAD_ARGUMENT);
    EXPECT_EQ(out.Calls, 0);
}

TEST_F(CalcLibraryTest, InteriorColumnGivesOneResultPerProduct) {
    TSlab s;
    auto p = MakePosition(s);
    TResultListEU list;
    EXPECT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    EXPECT_EQ(list.Count(), 6u);
}

}  // namespace
}  // namespace pzw
