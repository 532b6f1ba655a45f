// Tests that switch the class-wide display units leave them as they found them.
#pragma once

#include <gtest/gtest.h>

#include "units/quantities.h"

namespace pzw {

class GlobalUnitsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FLength = TLengthValue::GlobalUnit;
        FStress = TStressValue::GlobalUnit;
        FForce = TForceValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
    }
    void TearDown() override {
        TLengthValue::GlobalUnit = FLength;
        TStressValue::GlobalUnit = FStress;
        TForceValue::GlobalUnit = FForce;
    }

  private:
    TLengthUnit FLength{};
    TStressUnit FStress{};
    TForceUnit FForce{};
};

}  // namespace pzw
