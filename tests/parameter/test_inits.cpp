/*
 * Sets the global display units and checks which built-in defaults come back. The accessors are
 * called again after each change of unit, so they have to look at the current unit on every call.
 */
#include <gtest/gtest.h>

#include "parameter/core/inits.h"
#include "parameter/global_units_fixture.h"

namespace pzw {
namespace {

using InitsTest = GlobalUnitsTest;

TEST_F(InitsTest, LengthDefaultsFollowOnlyTheInch) {
    // Only lu_in selects the inch values; lu_ft, although imperial, takes the same numbers as the
    // metric units.
    const struct {
        TLengthUnit unit;
        double a, first_y, radius;
    } cases[] = {
        {lu_in, 14, -16, 0.6}, {lu_mm, 350, -400, 15}, {lu_cm, 350, -400, 15},
        {lu_m, 350, -400, 15}, {lu_ft, 350, -400, 15},
    };
    for (const auto& c : cases) {
        TLengthValue::GlobalUnit = c.unit;
        EXPECT_EQ(TInits::Stuetze::A_(), c.a) << int(c.unit);
        EXPECT_EQ(TInits::Aussparung::First_y_(), c.first_y) << int(c.unit);
        EXPECT_EQ(TInits::Bewehrung::Draufsicht_Radius_(), c.radius) << int(c.unit);
        EXPECT_EQ(TInits::Bewehrung::Stabbewehrung2_ax_(), 5);  // the same in both systems
    }
}

TEST_F(InitsTest, StressAndForceDefaultsFollowTheirOwnUnits) {
    TLengthValue::GlobalUnit = lu_in;  // the length unit does not matter here
    // Only su_psi and fu_kipf lead to the imperial numbers; su_ksi and fu_lbf expect 0.1 and 700
    // like the metric rows.
    const struct {
        TStressUnit stress;
        TForceUnit force;
        double bodenpressung, vd;
    } cases[] = {
        {su_psi, fu_kipf, 15, 150},
        {su_N_mm2, fu_kN, 0.1, 700},
        {su_kN_m2, fu_N, 0.1, 700},
        {su_ksi, fu_lbf, 0.1, 700},
    };
    for (const auto& c : cases) {
        TStressValue::GlobalUnit = c.stress;
        TForceValue::GlobalUnit = c.force;
        EXPECT_EQ(TInits::Load::Bodenpressung_(), c.bodenpressung);
        EXPECT_EQ(TInits::Load::Vd_(), c.vd);
    }
}

}  // namespace
}  // namespace pzw
