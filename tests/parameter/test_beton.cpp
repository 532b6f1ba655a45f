/*
 * Checks the concrete slab model in its European and US variants against hand-worked numbers:
 * defaults, strengths by design code, size factors, anchor lengths, footing geometry and the slab
 * outline drawn around a support. The European cases mainly take a fresh slab from a shared
 * helper, change a field or two and read a derived value back, so nothing carries over from one
 * slab to the next. The US cases initialize an object of their own. The display unit is shared by
 * the whole process, so a case that switches it saves the old value and puts it back for the tests
 * that follow.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "parameter/model/beton.h"

namespace pzw {
namespace {

// Inputs carry their unit explicitly, so a slab gets the same dimensions whatever display unit is
// set at the time.
void SetMm(TLengthValue& v, double mm) {
    v.SetValueAndUnit(mm, lu_mm, true);
}

// Slabs live until the program ends (a slab owns its openings and is not copied).
TBetonEU& Slab(double h, double dx, double dy, TBetonGuete g = bgC30_37) {
    // The vector holds pointers, so it can grow without moving a slab; references returned by
    // earlier calls stay valid and one test can use several slabs at once.
    static std::vector<std::unique_ptr<TBetonEU>> slabs;
    TBetonEU& b = *slabs.emplace_back(std::make_unique<TBetonEU>());
    // Initialize comes first because it writes the defaults, among them a thickness of 250 and a
    // depth of 200, and would overwrite dimensions set before it.
    b.Initialize();
    SetMm(b.FPlattendicke, h);
    SetMm(b.FNutzhoehe_dx, dx);
    SetMm(b.FNutzhoehe_dy, dy);
    b.FBetonGuete = g;
    return b;
}

TEST(Beton, InitializeSetsTheDefaults) {
    TBetonEU b;
    b.Initialize();
    EXPECT_EQ(b.FBauteilposition, btMassivDecke);
    EXPECT_EQ(b.FBetonGuete, bgC25_30);
    EXPECT_EQ(b.Plattendicke(), 250);
    EXPECT_EQ(b.Nutzhoehe(), 200);
    EXPECT_EQ(b.BetondeckungSeite(), 25);
    EXPECT_EQ(b.FGroesstkorn.Value(), 32);
    EXPECT_EQ(b.FEinwirkungsdauer, ewdt1_0);
    const struct {
        TBemessungsvorschriftPZW code;
        double e;
    } cases[] = {
        {bvEC2, 0}, {bvEC2_Z_90_9_901, 0}, {bvSIA, 20}, {bvSIA262_2013Gutachten, 20}, {bvACI318_11_SI, 0}};
    // The same object runs through the rows, so the ACI row also shows that the 20 left by the SIA
    // row before it goes back to 0.
    for (const auto& c : cases) {
        b.InitializeEinbindetiefe(c.code);
        EXPECT_EQ(b.Einbindetiefe(), c.e) << int(c.code);
    }
}

TEST(Beton, MeanEffectiveDepthInTheDisplayUnit) {
    const TBetonEU& b = Slab(250, 200, 180);
    // The mean of both directions: (200 + 180) / 2 = 190 mm.
    EXPECT_DOUBLE_EQ(b.Nutzhoehe(), 190);
    EXPECT_NEAR(b.Nutzhoehe(lu_m), 0.19, 1e-15);
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_in;
    // 190 / 25.4 = 7.4803 in. The call without a unit follows the display unit, while the one with
    // lu_m above does not.
    EXPECT_NEAR(b.Nutzhoehe(), 7.48, 0.005);
    EXPECT_EQ(b.NutzhoeheAsLengthValue().FUnit, lu_in);
    TLengthValue::GlobalUnit = keep;
}

// The default covers take 50 mm off the thickness, and the rest goes to a length ending in 5, in
// steps of 10 mm. For h = 262 the free height is 212, which gives 215 up and 205 down; for h = 245
// it is 195, already a valid length, so both modes return it unchanged.
TEST(Beton, AnchorLengthsEndIn5mm) {
    const struct {
        double h, up, down;
    } cases[] = {{250, 205, 195}, {245, 195, 195}, {251, 205, 195}, {262, 215, 205}};
    for (const auto& c : cases) {
        TBetonEU& b = Slab(c.h, 200, 200);
        EXPECT_EQ(b.GetAnkerlaenge(alAufrunden).GetValueIn(lu_mm), c.up) << c.h;
        EXPECT_EQ(b.GetAnkerlaenge(alabrunden).GetValueIn(lu_mm), c.down) << c.h;
    }
    // Covers entered in cm land exactly on 195 mm, not a hair above it.
    TBetonEU& cm = Slab(245, 200, 200);
    // 245 - 2 x 25 = 195 mm. A conversion error that left a tiny excess over 195 would make
    // rounding up jump a whole step to 205.
    cm.FBetondeckungOben.SetValueAndUnit(2.5, lu_cm, true);
    cm.FBetondeckungUnten.SetValueAndUnit(2.5, lu_cm, true);
    EXPECT_EQ(cm.GetAnkerlaenge(alAufrunden).GetValueIn(lu_mm), 195);
}

// For C30/37 the base value is 30 / 1.5 = 20 N/mm2. EC2 gives 0.85 x 20 = 17 at ewdt1_0, whereas
// under bvSIA262_2013 the reduction to 17 comes from choosing ewdt0_85. The psi grade has no value
// in the European class and yields 0, not an error.
TEST(Beton, DesignCompressiveStrengthByCode) {
    const struct {
        TBetonGuete g;
        TBemessungsvorschriftPZW code;
        TEinwirkungsdauerType etat;
        double fcd;
    } cases[] = {
        {bgC30_37, bvSIA, ewdt1_0, 20.0},           {bgC30_37, bvSIA262_2013, ewdt1_0, 20.0},
        {bgC30_37, bvSIA262_2013, ewdt0_85, 17.0},  {bgC30_37, bvEC2, ewdt1_0, 17.0},
        {bgC55_67, bvSIA262_2013, ewdt1_0, 28.11},  {bgC55_67, bvSIA, ewdt1_0, 28.0},
        {bgC25_30_QRB, bvSIA262_2013, ewdt1_0, 38}, {bgC25_30_QRB, bvEC2, ewdt1_0, 21.25},
        {bgPsi4000, bvEC2, ewdt1_0, 0.0},
    };
    for (const auto& c : cases) {
        // Each row gets its own slab, so the load duration set for one row cannot leak into the
        // next.
        TBetonEU& b = Slab(250, 200, 200, c.g);
        b.FEinwirkungsdauer = c.etat;
        EXPECT_NEAR(b.fcd(c.code), c.fcd, 0.005) << int(c.g) << " " << int(c.code);
    }
}

TEST(Beton, TensileAndBondStrength) {
    // 0.3 x 30^(2/3) = 2.896 N/mm2. C60/75 on the next line follows the logarithmic form instead,
    // with fcm = 60 + 8 = 68, hence 1 + 68 / 10 = 1 + 6.8.
    EXPECT_NEAR(Slab(250, 200, 200, bgC30_37).fctm(), 2.896, 0.0005);
    EXPECT_NEAR(Slab(250, 200, 200, bgC60_75).fctm(), 2.12 * std::log(1 + 6.8), 1e-12);
    EXPECT_EQ(Slab(250, 200, 200, bgC60_75).fcm(), 68);
    // Eurocode bond: 1.575 above 250 mm of solid slab, else 2.25 (also for footings).
    const double fctk = Slab(250, 200, 200).fctk0_5();
    // The limit of 250 mm itself still belongs to the higher factor, so 260 and 250 are tested as
    // a pair on either side of it.
    EXPECT_NEAR(Slab(260, 200, 200).fbd(bvEC2), 1.575 * fctk / 1.5, 1e-12);
    EXPECT_NEAR(Slab(250, 200, 200).fbd(bvEC2), 2.25 * fctk / 1.5, 1e-12);
    TBetonEU& footing = Slab(600, 500, 500);
    // At 600 mm a solid slab would fall under the lower factor; the component type has to be
    // changed before fbd is read to get 2.25.
    footing.FBauteilposition = btFundamentPlatte;
    EXPECT_NEAR(footing.fbd(bvACI318_11_SI), 2.25 * fctk / 1.5, 1e-12);
    EXPECT_NEAR(Slab(260, 200, 200).fbd(bvSIA), 1.4 * 2.896 / 1.5, 0.001);
    // The QRB grades return fixed values for bond and shear stress, so they are compared exactly,
    // while the other grades are calculated from the strength.
    EXPECT_EQ(Slab(250, 200, 200, bgC30_37_QRB94).fbd(bvSIA262_2013), 4.0);
    EXPECT_NEAR(Slab(250, 200, 200, bgC30_37).Taucd().FValue, 0.3 * std::sqrt(30.0) / 1.5, 1e-12);
    EXPECT_EQ(Slab(250, 200, 200, bgC30_37_QRB).Taucd().FValue, 1.7);
}

TEST(Beton, SizeFactorAndMinimumShearFactor) {
    // The factor is 1 + sqrt(200 / d), capped at 2: d = 200 just reaches the cap, and d = 400
    // gives 1 + sqrt(0.5) = 1.707.
    EXPECT_EQ(Slab(250, 200, 200).Kappa(false), 2.0);
    EXPECT_NEAR(Slab(500, 400, 400).Kappa(false), 1 + std::sqrt(0.5), 1e-12);
    TBetonEU& b = Slab(500, 420, 420);
    SetMm(b.FEinbindetiefe, 20);
    // With true the embedment is taken off the depth first: 420 - 20 = 400, the same factor as the
    // slab with d = 400 above.
    EXPECT_NEAR(b.Kappa(true), 1 + std::sqrt(0.5), 1e-12);
    SetMm(b.FEinbindetiefe, 420);
    EXPECT_EQ(b.Kappa(true), 2.0);  // nothing left of the depth: the cap
    const struct {
        double d, f;
    } vmin[] = {{600, 0.0525}, {700, 0.045}, {800, 0.0375}, {900, 0.0375}, {300, 0.0525}};
    // The factor is constant up to 600 mm and from 800 mm on, and linear between: 700 lies
    // halfway, (0.0525 + 0.0375) / 2 = 0.045. The rows at 300 and 900 make sure the line is not
    // extended beyond its ends.
    for (const auto& c : vmin) EXPECT_NEAR(Slab(1000, c.d, c.d).GetFaktorvmin(), c.f, 1e-12) << c.d;
    EXPECT_NEAR(Slab(250, 200, 200).GetFaktorGroestkorn(), 1.0, 1e-12);
}

TEST(Beton, FootingAreaAndOverhang) {
    TBetonEU& b = Slab(600, 500, 500);
    SetMm(b.FFundamentueberstand_x, 600);
    SetMm(b.FFundamentueberstand_y, 400);
    // The overhang counts on both sides of the support: 400 + 2 x 600 = 1600 mm by 400 + 2 x 400 =
    // 1200 mm, or 1.92 m2.
    EXPECT_NEAR(b.GetFundamentflaeche(400, 400).GetValueIn(su_m2), 1.6 * 1.2, 1e-12);
    EXPECT_EQ(b.GetFundamentueberstand().GetValueIn(lu_mm), 400);
    b.FBauteilposition = btStreifenFundament;
    // The component type alone moves the result from 400 to 600; the two overhangs stay as they
    // were.
    EXPECT_EQ(b.GetFundamentueberstand().GetValueIn(lu_mm), 600);
}

TEST(Beton, AssignCopiesOwnFieldsOnlyBetweenTheSameFamily) {
    TBetonEU& a = Slab(300, 260, 240, bgC40_50);
    a.FEinwirkungsdauer = ewdt1_2;
    a.FAussparungen.NewCircle({0, -500, 0}, 200);
    TBetonEU b;
    // The target has not been initialized, so what is read from it below was brought over by
    // Assign. That includes the opening, which the target then holds in its own list.
    b.Assign(a);
    EXPECT_EQ(b.Plattendicke(), 300);
    EXPECT_EQ(b.FBetonGuete, bgC40_50);
    EXPECT_EQ(b.FEinwirkungsdauer, ewdt1_2);
    EXPECT_EQ(b.FAussparungen.Count(), 1);
    TBetonUS us;
    us.Initialize();
    us.Assign(a);
    // Across families the common dimensions still arrive, (260 + 240) / 2 = 250, while the
    // concrete type, a field of the US class, keeps its default.
    EXPECT_EQ(us.Nutzhoehe(), 250);
    EXPECT_EQ(us.FConcreteType, ctNormal);
}

TEST(BetonUS, StrengthsAndWallResistance) {
    TBetonUS b;
    b.Initialize();
    const struct {
        TBetonGuete g;
        TStressUnit unit;
        double value;
    } cases[] = {{bgPsi4000, su_psi, 4000}, {bgLPsi8500, su_psi, 8500}, {bgPsi9000, su_psi, 0},
                 {bg28Mpa, su_mpa, 28},     {bgL70MPa, su_mpa, 70},     {bgC30_37, su_mpa, 0}};
    // Asking for a grade in the unit it is named in returns the nominal number. bgPsi9000 and the
    // European grade give 0, so a caller has to reckon with a strength of zero.
    for (const auto& c : cases) {
        b.FBetonGuete = c.g;
        EXPECT_NEAR(b.ConcreteStregth(c.unit), c.value, 1e-9) << int(c.g);
    }
    // The loop above ends on a grade without a strength here, so a valid one must be set before
    // the wall resistances are read.
    b.FBetonGuete = bg28Mpa;
    SetMm(b.FPlattendicke, 250);
    SetMm(b.FNutzhoehe_dx, 200);
    SetMm(b.FNutzhoehe_dy, 200);
    // N/mm2 times mm gives N/mm, which equals kN/m, so no conversion factor appears: 0.75 x 2 x
    // 5.2915 x 200 / 12 = 132.3 kN/m.
    EXPECT_NEAR(b.GetVdRc_Wand(bvACI318_11_SI, llu_kN_m), 0.75 * 2 * std::sqrt(28.0) * 200 / 12, 1e-9);
    // CSA over the shear depth d_v = 0.9 x 200 = 0.72 x 250 = 180 mm.
    EXPECT_NEAR(b.GetVdRc_Wand(bvCSAA23_3_04_SI, llu_kN_m), 0.65 * 0.21 * std::sqrt(28.0) * 180, 1e-9);
    b.FConcreteType = ctSandLightweight;
    // Sand-lightweight concrete only adds the factor 0.85: 130.0 x 0.85 = 110.5 kN/m. The US-unit
    // variant of the code gives the same resistance when asked in the same unit.
    EXPECT_NEAR(b.GetVdRc_Wand(bvCSAA23_3_04_US, llu_kN_m), 0.85 * 0.65 * 0.21 * std::sqrt(28.0) * 180, 1e-9);
    // A code the class does not handle yields 0, and the European class returns 0 even for ACI.
    EXPECT_EQ(b.GetVdRc_Wand(bvEC2, llu_kN_m), 0.0);
    EXPECT_EQ(TBetonEU().GetVdRc_Wand(bvACI318_11_SI, llu_kN_m), 0.0);
}

// CSA A23.3-04 11.3.4: V_c = phi_c lambda beta sqrt(f'c) b_w d_v, per metre of wall, with beta of
// 11.3.6.2 (0.21 up to h = 350 mm, else 230 / (1000 + d_v)). The shear depth is taken as the smaller
// of 0.9 d and 0.72 h, as the calculator takes it. f'c = 28 MPa, sqrt(f'c) = 5.2915:
//   h = 500, d = 440: d_v = min(396, 360) = 360, beta = 230 / 1360 = 0.16912,
//                     phi V_c = 0.65 x 0.16912 x 5.2915 x 360 = 209.40 kN/m (255.94 over d);
//   h = 350, d = 300: d_v = min(270, 252) = 252, phi V_c = 0.65 x 0.21 x 5.2915 x 252 = 182.02 kN/m;
//   h = 350, d = 250: d_v = min(225, 252) = 225, phi V_c = 0.65 x 0.21 x 5.2915 x 225 = 162.52 kN/m.
TEST(BetonUS, CsaWallResistanceTakesTheShearDepthAndTheSizeEffect) {
    TBetonUS b;
    b.Initialize();
    b.FBetonGuete = bg28Mpa;
    // Both directions get the same depth, so the mean equals d and each row isolates either the
    // size effect or the branch of the minimum that governs.
    for (const auto& [h, d, expected] : {std::tuple{500.0, 440.0, 209.40}, std::tuple{350.0, 300.0, 182.02},
                                         std::tuple{350.0, 250.0, 162.52}}) {
        SetMm(b.FPlattendicke, h);
        SetMm(b.FNutzhoehe_dx, d);
        SetMm(b.FNutzhoehe_dy, d);
        EXPECT_NEAR(b.GetVdRc_Wand(bvCSAA23_3_04_SI, llu_kN_m), expected, 0.005) << h << " " << d;
    }
}

TEST(BetonUS, AnchorLengthRoundsUpInTheDisplaySystem) {
    TBetonUS b;
    b.Initialize();
    SetMm(b.FPlattendicke, 251);  // free height 201 mm
    // The mode asks for rounding down, yet 201 goes up to 205; the European class gives 195 for
    // the same thickness.
    EXPECT_EQ(b.GetAnkerlaenge(alabrunden).GetValueIn(lu_mm), 205);
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_in;
    b.FPlattendicke.SetValueAndUnit(10, lu_in, true);
    b.FBetondeckungOben.SetValueAndUnit(1, lu_in, true);
    b.FBetondeckungUnten.SetValueAndUnit(0.9, lu_in, true);
    // 10 - 1 - 0.9 = 8.1 in goes up to 8.25 in, and the record comes back in inches because that
    // is the display unit.
    const TLengthRecord L = b.GetAnkerlaenge(alAufrunden);
    EXPECT_EQ(L.FUnit, lu_in);
    EXPECT_EQ(L.FValue, 8.25);
    TLengthValue::GlobalUnit = keep;
}

TEST(Beton, SlabOutlineSides) {
    const TDblRect rect{1000, 1000, 1000, 1000};
    TPoint3DList l;
    // With the left side in the set the outline is a straight edge of two points; with an empty
    // set it becomes a break line of eleven points that strays at most 50 mm from the drawing
    // limit. Both run from top to bottom.
    TCustomBeton::AddRandLinks(l, 800, 800, 200, 0, rect, stEckig, TStuetzeRaenderSet{srtLinks});
    ASSERT_EQ(l.Count(), 2);
    EXPECT_TRUE(l[0].Equals({-800, 1000, 0}));
    EXPECT_TRUE(l[1].Equals({-800, -1000, 0}));
    l.Clear();
    TCustomBeton::AddRandLinks(l, 800, 800, 200, 0, rect, stEckig, TStuetzeRaenderSet{});
    ASSERT_EQ(l.Count(), 11);
    EXPECT_TRUE(l[0].Equals({-1000, 1000, 0}));
    EXPECT_TRUE(l[10].Equals({-1000, -1000, 0}));
    for (const auto& p : l) EXPECT_LE(std::fabs(p.x + 1000), 50.0);
    // A wall continuing on one side leaves a gap where it runs out of the drawing.
    l.Clear();
    TCustomBeton::AddRandOben(l, 800, 800, 400, 200, 0, rect, stWandEinseitig, TStuetzeRaenderSet{});
    ASSERT_EQ(l.Count(), 12);
    // The first eleven points end at x = 200 and the next one is at x = -200, so the wall leaves
    // an opening of 400 mm in the line.
    EXPECT_TRUE(l[0].Equals({1000, 1000, 0}));
    EXPECT_TRUE(l[10].Equals({200, 1000, 0}));
    EXPECT_TRUE(l[11].Equals({-200, 1000, 0}));
    // A wall end lifts the top side above the wall stub.
    l.Clear();
    TCustomBeton::AddRandRechts(l, 800, 800, 200, 600, rect, stWandEnde, TStuetzeRaenderSet{});
    // 300 + 750 = 1050, which puts the end of this side 50 mm above the upper limit of the
    // rectangle at 1000.
    EXPECT_TRUE(l[10].Equals({1000, 300 + 750, 0}));
}

TEST(Beton, DrawingSize) {
    TBetonEU& eu = Slab(250, 200, 200);
    // The same argument gives 1700 for the European slab and 3000 for the US one.
    EXPECT_EQ(eu.GetBetonDrawingSize(400), 6 * 200 + 200 + 300);
    TBetonUS us;
    us.Initialize();
    EXPECT_EQ(us.GetBetonDrawingSize(400), 10 * 250 + 200 + 300);
}

}  // namespace
}  // namespace pzw
