/*
 * Checks quantity objects, which hold a number together with its own unit, against the global unit
 * that their type shares. Value() and AsString read through the global unit, while GetValueIn
 * names its unit and does not depend on it. The later tests switch the whole set of global units,
 * put a saved set back and read the list of registered types. The fixture resets units and tables
 * around each test, but not that list.
 */
#include "units_test_support.h"

namespace pzw {
namespace {

using test::UnitsTest;

// Switching the global unit converts on reading and leaves the stored 25.4 mm alone, so Value()
// gives 25.4 / 25.4 = 1 in. Setting a value in the global unit does replace the stored unit, and 2
// in then reads as 50.8 mm.
TEST_F(UnitsTest, ObjectKeepsItsUnitWhenTheGlobalUnitSwitches) {
    TLengthValue len(25.4, lu_mm);
    TLengthValue::GlobalUnit = lu_in;
    EXPECT_EQ(len.InternalUnit(), lu_mm);
    EXPECT_EQ(len.Value(), 1.0);
    EXPECT_EQ(len.GetValueIn(lu_cm), 2.54);
    EXPECT_EQ(len.AsString(true, false, false, 0), "1.000 in");
    len.SetValueInGlobalUnit(2, true);
    EXPECT_EQ(len.InternalUnit(), lu_in);
    EXPECT_EQ(len.GetValueIn(lu_mm), 50.8);
}

TEST_F(UnitsTest, CreateTakesTheGlobalUnitAndAssignWithoutSourceTheFirstUnit) {
    TForceValue::GlobalUnit = fu_kipf;
    TForceValue f;
    EXPECT_EQ(f.InternalUnit(), fu_kipf);
    EXPECT_EQ(f.Value(), 0);

    TForceValue src(3, fu_lbf);
    f.Assign(src);
    EXPECT_EQ(f.InternalUnit(), fu_lbf);
    // A null source resets the value to 0 and the unit to fu_N, although the global unit is still
    // fu_kipf.
    f.Assign(nullptr);
    EXPECT_EQ(f.InternalUnit(), fu_N);
    EXPECT_EQ(f.GetValueIn(fu_N), 0);
}

TEST_F(UnitsTest, ChangeNotification) {
    int calls = 0;
    TStressValue s([&] { ++calls; });
    // The last argument suppresses the callback when true, so the count stays at 0.
    s.SetValueInGlobalUnit(5, true);
    EXPECT_EQ(calls, 0);
    s.SetValueInGlobalUnit(5, false);
    s.SetValueInGlobalUnit(5, false);  // unchanged still notifies
    EXPECT_EQ(calls, 2);
    s.SetValueAndUnit(1, su_psi, false);
    EXPECT_EQ(calls, 3);

    TStressValue other(2, su_N_mm2);
    s.Assign(other);  // never notifies, keeps the callback
    EXPECT_EQ(calls, 3);
    // The fourth call shows that the callback survived Assign, and -2 that the value came from the
    // other object.
    s.Negate();
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(s.Value(), -2);
}

TEST_F(UnitsTest, ObjectArithmeticEndsInTheGlobalUnit) {
    TLengthValue a(10, lu_cm);
    TLengthValue b(1, lu_in);
    // 10 cm less 1 in is 100 - 25.4 = 74.6, stored in mm, which is the unit of neither operand.
    // Code that relies on the old unit of the object must not use it after arithmetic.
    a.Subtract(b);
    EXPECT_EQ(a.InternalUnit(), lu_mm);
    EXPECT_DOUBLE_EQ(a.GetValueIn(lu_mm), 74.6);
    a.Add(b);
    EXPECT_DOUBLE_EQ(a.Value(), 100);
    EXPECT_TRUE(a.Equal(TLengthValue(0.1, lu_m)));
}

TEST_F(UnitsTest, SwitchingUnitSystems) {
    SwitchUnitSystem(true);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
    EXPECT_EQ(TSurfaceValue::GlobalUnit, su_in2);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_kipf);
    EXPECT_EQ(TMomentValue::GlobalUnit, mu_kipfft);
    EXPECT_EQ(TStressValue::GlobalUnit, su_psi);
    EXPECT_EQ(TTemperatureValue::GlobalUnit, tu_GradFahrenheit);
    EXPECT_EQ(TPosition3DValue::GlobalUnit, lu_in);
    EXPECT_EQ(TLineLoadValue::GlobalUnit, llu_kipf_ft);
    EXPECT_EQ(TAreaMomentOfInertiaValue::GlobalUnit, amu_in4);
    EXPECT_EQ(TForceValue::GetUnitSuffix(), "kip");
    EXPECT_EQ(TMomentValue::GetUnitSuffix(), "kip-ft");
    EXPECT_EQ(TLineLoadValue::GetUnitSuffix(), "kip/ft");
    EXPECT_EQ(TStressValue::GetDecimalPlaces(), 1);
    EXPECT_EQ(TSurfaceValue::GetDecimalPlaces(), 1);
    EXPECT_EQ(TForceValue::GetDecimalPlaces(), 1);
    // Quantities outside the set stay.
    EXPECT_EQ(TWeightValue::GlobalUnit, wu_kg);
    EXPECT_EQ(TLengthValue_Large::GlobalUnit, TLengthUnit_Large::lu_m);

    // 100 / 4.448 is about 22.48, shown with the one decimal that the switch set for kipf.
    TForceValue p(100, fu_kN);
    EXPECT_EQ(p.AsString(true, false, false, 0), "22.5 kip");

    SwitchUnitSystem(false);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TSurfaceValue::GlobalUnit, su_mm2);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_kN);
    EXPECT_EQ(TMomentValue::GlobalUnit, mu_kNm);
    EXPECT_EQ(TStressValue::GlobalUnit, su_N_mm2);
    EXPECT_EQ(TTemperatureValue::GlobalUnit, tu_GradCelsius);
    EXPECT_EQ(TPosition3DValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TLineLoadValue::GlobalUnit, llu_kN_m);
    EXPECT_EQ(TAreaMomentOfInertiaValue::GlobalUnit, amu_mm4);
    EXPECT_EQ(TForceValue::GetUnitSuffix(fu_kipf), "kip");  // suffixes stay as they are
}

// The units, decimals and suffixes of a set, put back after a switch to the other one.
TEST_F(UnitsTest, UnitSystemStatePutsBackWhatASwitchChanged) {
    SwitchUnitSystem(false);
    TForceValue::SetUnitSuffix(fu_kipf, "k");
    TStressValue::SetDecimalPlaces(su_psi, 3);
    // The constructor records the current state, so it has to run before the switch. The switch
    // writes its own suffix and decimals over k and 3, and Restore must bring back those as well
    // as the global units.
    const TUnitSystemState metric;
    SwitchUnitSystem(true);
    metric.Restore();
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TStressValue::GlobalUnit, su_N_mm2);
    EXPECT_EQ(TPosition3DValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TAreaMomentOfInertiaValue::GlobalUnit, amu_mm4);
    EXPECT_EQ(TForceValue::GetUnitSuffix(fu_kipf), "k");
    EXPECT_EQ(TStressValue::GetDecimalPlaces(su_psi), 3);
    SwitchUnitSystem(true);
    const TUnitSystemState us;
    SwitchUnitSystem(false);
    us.Restore();
    EXPECT_EQ(TForceValue::GlobalUnit, fu_kipf);
    EXPECT_EQ(TLineLoadValue::GlobalUnit, llu_kipf_ft);
    EXPECT_EQ(TForceValue::GetUnitSuffix(), "kip");
    SwitchUnitSystem(false);
}

TEST_F(UnitsTest, RegisterAllTypesNamesTheSixteenQuantitiesInOrder) {
    // The list may already hold entries, so positions are counted from its earlier size. ASSERT_EQ
    // ends the test on a wrong size, before the lines below could index past the end.
    const auto before = TCustomUnit::RegisteredTypes().size();
    TCustomUnit::RegisterAllTypes();
    const auto& names = TCustomUnit::RegisteredTypes();
    ASSERT_EQ(names.size(), before + 16);
    EXPECT_EQ(names[before], "TLengthValue");
    EXPECT_EQ(names[before + 2], "TPosition3DValue");
    EXPECT_EQ(names[before + 15], "TSpeedValue");
}

}  // namespace
}  // namespace pzw
