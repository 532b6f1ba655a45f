// Tests of positions, which switch the display units of the whole process: every test starts
// and ends with the metric units.
#pragma once

#include <gtest/gtest.h>

#include "units/unit_system.h"

namespace pzw {

class MetricUnitsTest : public ::testing::Test {
  protected:
    void SetUp() override { SwitchUnitSystem(false); }
    void TearDown() override { SwitchUnitSystem(false); }
};

}  // namespace pzw
