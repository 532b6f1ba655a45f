// The drawing generator's framework: the member class per member kind, the extents of the
// system axes, the drawing scale, and the free routines of the drawing unit.
#include <gtest/gtest.h>

#include <string>

#include "graphics/drawing_fixture.h"
#include "graphics/grafik_objects.h"

namespace pzw::testing {
namespace {

using DrawingGenerator = DrawingTest;

// Among these rows only btMassivDecke and btFundamentPlatte have separate classes for one-sided
// and two-sided walls; the other known positions keep one class whatever the column kind.
TEST(DrawingGeneratorMake, EveryMemberKindGetsItsClass) {
    struct TCase {
        TBauteilposition bt;
        TStuetzentyp st;
        const char* cls;
    };
    const TCase cases[] = {
        {btMassivDecke, stEckig, "TMassivDeckeAnbauteil"},
        {btMassivDecke, stRund, "TMassivDeckeAnbauteil"},
        {btMassivDecke, stWandEcke, "TMassivDeckeAnbauteil"},
        {btMassivDecke, stWandEinseitig, "TMassivDeckeWandEinseitigAnbauteil"},
        {btMassivDecke, stWandZweiseitig, "TMassivDeckeWandZweiseitigAnbauteil"},
        {btElementDecke, stEckig, "TElementDeckeAnbauteil"},
        {btElementDecke, stWandEinseitig, "TElementDeckeAnbauteil"},
        {btElementDecke, stWandZweiseitig, "TElementDeckeAnbauteil"},
        {btFundamentPlatte, stOval, "TFundamentPlatteAnbauteil"},
        {btFundamentPlatte, stWandEinseitig, "TFundamentPlatteEinseitigAnbauteil"},
        {btFundamentPlatte, stWandZweiseitig, "TFundamentPlatteZweiseitigAnbauteil"},
        {btEinzelfundament, stEckig, "TEinzelFundamentAnbauteil"},
        {btEinzelfundament, stWandZweiseitig, "TEinzelFundamentAnbauteil"},
        {btStreifenFundament, stWandEinseitig, "TStreifenFundamentAnbauteil"},
        {btStreifenFundament, stWandEnde, "TStreifenFundamentAnbauteil"},
        // A member position outside the known ones: the solid slab on a column.
        {static_cast<TBauteilposition>(17), stWandEinseitig, "TMassivDeckeAnbauteil"},
        {static_cast<TBauteilposition>(17), stEckig, "TMassivDeckeAnbauteil"},
    };
    for (const TCase& c : cases) {
        // The flag must not change the class, so each row runs with both values.
        for (const bool ergebnis : {false, true}) {
            const std::unique_ptr<TCustomAnbauteil> member = TCustomAnbauteil::Make(c.bt, c.st, ergebnis);
            ASSERT_NE(member, nullptr);
            EXPECT_STREQ(member->ClassName(), c.cls) << c.bt << " " << c.st;
            EXPECT_EQ(member->IsErgebnisGrafik(), ergebnis);
        }
    }
    // The element slab is a solid slab.
    EXPECT_NE(
        dynamic_cast<TMassivDeckeAnbauteil*>(TCustomAnbauteil::Make(btElementDecke, stEckig, false).get()),
        nullptr);
}

// The extent is half the column plus six times d: 400 / 2 + 6 * 200 = 1400.
TEST_F(DrawingGenerator, AxisExtentOfAnEurocodeDesignDrawing) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    const auto design = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
    // Four different values show which sides a call replaces: GetAussenX sets Left and Right and
    // keeps Top and Bottom. Left still reading 1 after the y call shows that held itself was not
    // changed.
    TDblRect held{1, 2, 3, 4};
    const TDblRect x = design->GetAussenX(*pos, held);
    EXPECT_DOUBLE_EQ(x.Left, 1400);
    EXPECT_DOUBLE_EQ(x.Right, 1400);
    EXPECT_DOUBLE_EQ(x.Top, 2);
    EXPECT_DOUBLE_EQ(x.Bottom, 4);
    const TDblRect y = design->GetAussenY(*pos, held);
    EXPECT_DOUBLE_EQ(y.Top, 1400);
    EXPECT_DOUBLE_EQ(y.Left, 1);
    // A result drawing without a standard rail string: the half column.
    const auto result = TCustomAnbauteil::Make(btMassivDecke, stEckig, true);
    EXPECT_DOUBLE_EQ(result->GetAussenX(*pos).Left, 200);
}

// The margin beyond the half column depends on the design code. The thickness of 250 differs from
// d = 200, so that 6 * 200 = 1200 and 10 * 250 = 2500 cannot be confused.
TEST_F(DrawingGenerator, AxisExtentOfOtherCodesUsesTenSlabThicknesses) {
    const auto pos = MakePosition(bvSIA262_2013, 400, 300, 200);
    pos->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    const auto design = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
    // SIA codes count as European: 6 d.
    EXPECT_DOUBLE_EQ(design->GetAussenY(*pos).Top, 150 + 1200);
    const auto us = MakePosition(bvACI318_11_SI, 400, 300, 200);
    us->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    EXPECT_DOUBLE_EQ(design->GetAussenX(*us).Left, 200 + 2500);
    // A one-sided wall never gets the margin in y.
    us->FStuetze->FTyp = stWandEinseitig;
    // Half of 300 with nothing added. The member was made for stEckig, so the wall is recognised
    // from the position's FTyp, not from the class that Make chose.
    EXPECT_DOUBLE_EQ(design->GetAussenY(*us).Top, 150);
}

// The scale follows the global display unit: 0.1 for lu_mm and 2.54 for the three others tried,
// lu_cm and lu_m included. The first check needs lu_mm to be set when the test starts.
TEST_F(DrawingGenerator, ScaleAndProjectKind) {
    EXPECT_DOUBLE_EQ(TCustomAnbauteil::GetScale(), 0.1);
    for (const TLengthUnit unit : {lu_in, lu_cm, lu_m}) {
        TLengthValue::GlobalUnit = unit;
        EXPECT_DOUBLE_EQ(TCustomAnbauteil::GetScale(), 2.54);
    }
    TLengthValue::GlobalUnit = lu_mm;
    EXPECT_EQ(TCustomAnbauteil::GetProjektKennung(*MakePosition(bvACI318_11_US, 400, 400, 200)), pktCH);
    EXPECT_EQ(TCustomAnbauteil::GetProjektKennung(*MakePosition(bvEC2, 400, 400, 200)), pktEU);
    EXPECT_EQ(TCustomAnbauteil::GetProjektKennung(*MakePosition(bvSIA, 400, 400, 200)), pktCH);
}

// The sides differ so that the two halves can be told apart: the slab gives 400 / 2 = 200, and 250
// once FStahlpilz is checked. The footing is asked while the flag is still set and must stay at
// 200.
TEST_F(DrawingGenerator, SupportFaceInTheSection) {
    const auto pos = MakePosition(bvEC2, 500, 400, 200);
    const auto slab = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
    EXPECT_DOUBLE_EQ(slab->GetStuetzenkanteX(*pos), 200);
    pos->FStahlpilz->FIsChecked = true;
    EXPECT_DOUBLE_EQ(slab->GetStuetzenkanteX(*pos), 250);
    const auto footing = TCustomAnbauteil::Make(btEinzelfundament, stEckig, false);
    EXPECT_DOUBLE_EQ(footing->GetStuetzenkanteX(*pos), 200);
}

TEST_F(DrawingGenerator, RailLevelFollowsTheRailPosition) {
    const auto pos = MakePosition(bvEC2, 400, 400, 200);
    TBetonEU& beton = dynamic_cast<TBetonEU&>(*pos->FBeton);
    beton.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    beton.FBetondeckungOben.SetValueAndUnit(30, lu_mm, true);
    beton.FBetondeckungUnten.SetValueAndUnit(20, lu_mm, true);
    TAnkerschiene rail;
    rail.FHeight.SetValueAndUnit(5, lu_mm, true);
    const auto slab = TCustomAnbauteil::Make(btMassivDecke, stEckig, false);
    pos->FEinstellung->FPositionSchienen = pstUnten;
    EXPECT_DOUBLE_EQ(slab->GetSchienenHoehe(rail, *pos), 20);
    pos->FEinstellung->FPositionSchienen = pstOben;
    // Slab thickness less top cover, 250 - 30 = 220; the rail height of 5 is not taken off.
    EXPECT_DOUBLE_EQ(slab->GetSchienenHoehe(rail, *pos), 220);
    const auto us = MakePosition(bvACI318_11_SI, 400, 400, 200);
    us->FBeton->FBetondeckungUnten.SetValueAndUnit(20, lu_mm, true);
    us->FEinstellung->FPositionSchienen = pstUnten;
    // For ACI the rail height is added to the bottom cover, 20 + 5 = 25, where the Eurocode
    // position gave the cover alone.
    EXPECT_DOUBLE_EQ(slab->GetSchienenHoehe(rail, *us), 25);
}

// Digit runs compare by value and letters without regard to case, so a2 comes before A10 and x1
// equals x01. The result must be exactly -1, 0 or 1, and 0 does not mean that the strings are
// identical.
TEST(DrawingUnitRoutines, NaturalCompareText) {
    struct TCase {
        const char *a, *b;
        int expected;
    };
    for (const TCase c :
         {TCase{"Q10", "q9", 1}, TCase{"a2", "A10", -1}, TCase{"10ab", "10bb", -1}, TCase{"", "a", -1},
          TCase{"a", "", 1}, TCase{"x1", "x01", 0}, TCase{"", "", 0}, TCase{"Abc", "aBC", 0},
          TCase{"R 12 x 8", "R 12 x 10", -1}, TCase{"b", "a10", 1}, TCase{"a1", "a1b", -1}}) {
        EXPECT_EQ(NaturalCompareText(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

// The bend values sit on both sides of a step in the factor: a diameter of 20 gives 7 * 20 = 140,
// but 19.9 gives 4 * 19.9 = 79.6. For the radius the factor changes between 9.5 and 10.
TEST(DrawingUnitRoutines, BendsHooksAndRanges) {
    EXPECT_DOUBLE_EQ(GetBiegerollendurchmesser(20), 140);
    EXPECT_DOUBLE_EQ(GetBiegerollendurchmesser(19.9), 79.6);
    EXPECT_DOUBLE_EQ(GetBiegeradius(10), 70);
    EXPECT_DOUBLE_EQ(GetBiegeradius(9.5), 38);
    EXPECT_DOUBLE_EQ(GetHakenlaenge(0.5), 7);
    EXPECT_DOUBLE_EQ(GetHakenlaenge(2), 20);
    EXPECT_DOUBLE_EQ(EnsureInRange(5, 10, 0), 0);
    EXPECT_DOUBLE_EQ(EnsureInRange(5, 0, 10), 5);
    EXPECT_DOUBLE_EQ(EnsureInRange(-5, 0, 10), 0);
}

// Quadrants count anticlockwise from 0 at positive x and y. GetQuadrant names just one, and the
// origin falls to 2, while IsInQuadrant includes the axes, so the origin belongs to all four.
TEST(DrawingUnitRoutines, Quadrants) {
    EXPECT_EQ(GetQuadrant({0, 0, 0}), 2);
    EXPECT_EQ(GetQuadrant({1, 1, 0}), 0);
    EXPECT_EQ(GetQuadrant({-1, 1, 0}), 1);
    EXPECT_EQ(GetQuadrant({1, -1, 0}), 3);
    EXPECT_TRUE(IsInQuadrant({0, 5, 0}, 0));
    EXPECT_TRUE(IsInQuadrant({0, 5, 0}, 1));
    EXPECT_FALSE(IsInQuadrant({0, 5, 0}, 2));
    for (int q = 0; q < 4; ++q) EXPECT_TRUE(IsInQuadrant({0, 0, 0}, q));
    // Bit q of the mask stands for quadrant q: 0b1100 holds 2 and 3, and the point lies in 2.
    EXPECT_TRUE(IsInQuadranten({-3, -3, 0}, 0b1100));
    EXPECT_FALSE(IsInQuadranten({-3, -3, 0}, 0b0011));
    EXPECT_TRUE(IsSameQuadrant({5, 0, 0}, {3, 3, 0}));
    EXPECT_TRUE(IsSameQuadrant({3, 3, 0}, {0, 0, 0}));
    EXPECT_FALSE(IsSameQuadrant({-3, 3, 0}, {3, -3, 0}));
    // Two points in quadrant 0 set the same bit: 1 | 4 = 0b0101, where adding would give 0b0110.
    EXPECT_EQ(GetQuadranten({{1, 1, 0}, {-1, -1, 0}, {2, 2, 0}}), 0b0101);
}

}  // namespace
}  // namespace pzw::testing
