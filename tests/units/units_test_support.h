/*
 * Provides a fixture that copies the start-up units, tables and number format over the shared
 * static ones before and after a test, so that a test may change them freely.
 */
#pragma once

#include <gtest/gtest.h>

#include "units/units.h"

namespace pzw::test {

template <class Q>
void ResetQuantity() {
    Q::GlobalUnit = Q::StartupGlobalUnit;
    Q::Tables() = Q::StartupTables();
}

// A quantity type left out of this list would carry a changed unit, suffix or decimal count into
// the tests that run after it.
inline void ResetAllQuantities() {
    ResetQuantity<TLengthValue>();
    ResetQuantity<TLengthValue_Large>();
    ResetQuantity<TPosition3DValue>();
    ResetQuantity<TSurfaceValue>();
    ResetQuantity<TSectionModulusValue>();
    ResetQuantity<TAreaMomentOfInertiaValue>();
    ResetQuantity<TForceValue>();
    ResetQuantity<TMomentValue>();
    ResetQuantity<TWeightValue>();
    ResetQuantity<TLineLoadValue>();
    ResetQuantity<TLineMomentValue>();
    ResetQuantity<TStressValue>();
    ResetQuantity<TDensityValue>();
    ResetQuantity<TSpecificWeightValue>();
    ResetQuantity<TTemperatureValue>();
    ResetQuantity<TSpeedValue>();
    FormatSettings() = TFormatSettings{};
}

// Every test starts from the start-up state of all quantities and leaves it behind.
class UnitsTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetAllQuantities(); }
    void TearDown() override { ResetAllQuantities(); }
};

}  // namespace pzw::test
