/*
 * Checks the reinforcement model in its European, SIA and US variants: areas and ratios, steel
 * strengths, anchorage, minimum flexural steel, the bars that hold a slab after punching, and bar
 * sizes. Each case initializes an object, sets the inputs it needs and compares a derived value
 * with a hand calculation. Some cases reuse one object through several steps, so a later
 * expectation can rest on the steel grade or spacing set before it. Where a value depends on
 * concrete or on the support, that object is built in the test and passed in.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

TEST(Bewehrung, InitializeDefaults) {
    TBewehrungEU eu;
    eu.Initialize();
    EXPECT_EQ(eu.FStahlsorte, sstB500B);
    EXPECT_EQ(eu.FStabbewehrung1_ax.Value(), 200);
    EXPECT_EQ(eu.FStabbewehrung1_dx.Value(), 20);
    EXPECT_EQ(eu.FEingabeAbstand2, eatAnzahl);
    EXPECT_EQ(eu.FRhoX, 1);
    EXPECT_EQ(eu.FDintx, 250);
    EXPECT_EQ(eu.FSinty, 300);
    TBewehrungSIA sia;
    sia.Initialize();
    // The variants differ in how the second layer is entered: the SIA class starts with
    // eatAnzahlGesamt, the European one with eatAnzahl.
    EXPECT_EQ(sia.FEingabeAbstand2, eatAnzahlGesamt);
    TBewehrungUS us;
    us.Initialize();
    EXPECT_EQ(us.FStabbewehrung1_dx.Value(), 0);
}

TEST(Bewehrung, AreasFollowThePresentReinforcement) {
    TBewehrungEU b;
    b.Initialize();
    b.FStabbewehrung1_Asx.SetValueAndUnit(754, su_mm2, true);
    b.FStabbewehrung2_Asx.SetValueAndUnit(300, su_mm2, true);
    b.FStabbewehrung2_dx.SetValueAndUnit(10, lu_mm, true);
    b.FMattenbewehrung_Asx = 188;
    b.FStabbewehrung = false;
    // Areas are entered, yet the sum is 0: an area counts only while the switch of its kind is on,
    // and the mesh switch is off by default.
    EXPECT_EQ(b.CalcAsxges(), 0.0);
    EXPECT_FALSE(b.IsGrundbewehrungX());
    EXPECT_FALSE(b.IsBewehrung());
    b.FMattenbewehrung = true;
    EXPECT_EQ(b.CalcAsxges(), 188);       // the mesh alone
    EXPECT_FALSE(b.IsMattenbewehrung());  // no mesh type chosen
    // The mesh area counts as soon as its switch is on, but the query for mesh reinforcement also
    // wants a mesh type, so the two can disagree until one is chosen.
    b.FMattensorte = mstQ188A;
    EXPECT_TRUE(b.IsBewehrung());
    b.FStabbewehrung = true;
    // 188 + 754 + 300 = 1242 mm2/m; the next check leaves out the 300 of the second layer.
    EXPECT_EQ(b.CalcAsxges(), 188 + 754 + 300);
    EXPECT_EQ(b.CalcAsxgesOhneZulage(), 188 + 754);
    EXPECT_TRUE(b.IsZulagenbewehrungX());
    EXPECT_FALSE(b.IsZulagenbewehrungY());
    b.FStabbewehrung1_Asy.SetValueAndUnit(1000, su_mm2, true);
    b.FMattenbewehrung_Asy = 0;
    // The combined area is the geometric mean of the two directions, sqrt(1242 x 1000) = 1114.5,
    // so a direction without steel would bring it to 0.
    EXPECT_NEAR(b.GetAsges(), std::sqrt(1242.0 * 1000.0), 1e-9);
}

TEST(Bewehrung, BarAreaPerMetre) {
    // One bar has pi x 12^2 / 4 = 113.1 mm2, and 1000 / 150 bars per metre give 753.98. A spacing
    // of zero or less returns 0 instead of dividing by it.
    EXPECT_NEAR(TBewehrungEU::GetStabbewehrungAs(12, 150), 753.98, 0.005);
    EXPECT_EQ(TBewehrungEU::GetStabbewehrungAs(12, 0), 0.0);
    EXPECT_EQ(TBewehrungEU::GetStabbewehrungAs(12, -5), 0.0);
}

TEST(Bewehrung, RatiosRoundTrip) {
    TBewehrungEU b;
    b.Initialize();
    b.FRhoX = 0.8;
    b.FRhoY = 0.5;
    // Ratios are in percent and areas per metre of width: 0.8 / 100 x 200 x 1000 = 1600 mm2/m.
    // CalcRhoX must undo this with the same depth.
    b.InitializeAsxges(200);
    EXPECT_NEAR(b.FBiegebewehrung_Asxges, 1600, 1e-9);
    EXPECT_NEAR(b.CalcRhoX(200), 0.8, 1e-15);
    // Geometric mean of the two ratios: sqrt(0.8 x 0.5) = 0.632 percent.
    EXPECT_NEAR(b.CalcRho(), std::sqrt(0.4), 1e-15);
}

TEST(Bewehrung, SteelValues) {
    TBewehrungEU b;
    b.Initialize();
    const struct {
        TStahlsorteType s;
        double fyk, gamma;
    } cases[] = {{sstB500B, 500, 1.15}, {sstQRB, 600, 1.15},   {sstB450C, 450, 1.15},
                 {sstB550A, 550, 1.15}, {sstB700B, 700, 1.15}, {sstB500CQRB, 600, 1.0}};
    for (const auto& c : cases) {
        b.FStahlsorte = c.s;
        EXPECT_EQ(b.Getfyk(su_N_mm2), c.fyk);
        EXPECT_EQ(b.GammaMs(), c.gamma);
        // 500 / 1.15 = 434.8 N/mm2 for B500B. With ewdt1_2 under bvSIA262_2013 the partial factor
        // drops out and the full yield strength is used.
        EXPECT_NEAR(b.Getfsd(ewdt1_0, bvEC2), c.fyk / c.gamma, 1e-12);
        EXPECT_EQ(b.Getfsd(ewdt1_2, bvSIA262_2013), c.fyk);
    }
    // The object still holds the last steel of the table, so 600 N/mm2 is what gets converted,
    // about 87,000 psi.
    EXPECT_NEAR(b.Getfyk(su_psi), 600 * 145.0377, 0.5);
    EXPECT_EQ(b.GetEs(su_N_mm2), 205000);
}

// The length is ds / 4 x fsd / fbd: 12 / 4 x 434.8 / 2.7 = 483.1 mm. With fbd = 10 it falls to
// 130.4, which the EC2 codes return as it is, while bvSIA262_2013 lifts it to 300 for this bar.
TEST(Bewehrung, NetAnchorageLength) {
    TBewehrungEU b;
    b.Initialize();
    const struct {
        double ds, fbd;
        TBemessungsvorschriftPZW code;
        double lbd;
    } cases[] = {{12, 2.7, bvEC2, 483.1},
                 {12, 2.7, bvSIA, 483.1},
                 {12, 10, bvEC2, 130.4},
                 {12, 10, bvSIA262_2013, 300},
                 {12, 10, bvEC2_Z_90_9_901, 130.4}};
    for (const auto& c : cases)
        EXPECT_NEAR(b.Getlbdnet(c.ds, c.fbd, ewdt1_0, c.code).GetValueIn(lu_mm), c.lbd, 0.05) << int(c.code);
}

TEST(Bewehrung, MinimumFlexuralArea) {
    TBetonEU beton;
    beton.Initialize();
    beton.FBetonGuete = bgC30_37;
    beton.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    beton.FNutzhoehe_dy.SetValueAndUnit(180, lu_mm, true);
    TBewehrungEU b;
    b.Initialize();
    // Two rules compete and the larger area wins. The cracking moment over the lever arm gives
    // 2.896 x 250^2 / 6 x 1000 / (0.9 x 200 x 500) = 335.2 mm2/m; with d = 180 in the other
    // direction it is 372.5, as a smaller lever arm needs more steel.
    EXPECT_NEAR(b.GetMinAsxges(nullptr, nullptr, beton, nullptr), 335.2, 0.05);
    EXPECT_NEAR(b.GetMinAsyges(nullptr, nullptr, beton, nullptr), 372.49, 0.01);
    // At h = 210 the cracking moment asks for only 236.5, so 0.26 x 2.896 / 500 x 200 x 1000 =
    // 301.2 takes over.
    beton.FPlattendicke.SetValueAndUnit(210, lu_mm, true);
    EXPECT_NEAR(b.GetMinAsxges(nullptr, nullptr, beton, nullptr), 301.2, 0.05);  // the first rule governs
}

TEST(Bewehrung, IntegrityReinforcement) {
    TBewehrungEU b;
    b.Initialize();
    b.FDintx = b.FDinty = 12;
    b.FSintx = b.FSinty = 100;
    TStuetzeEC2 s;
    s.Initialize();
    // Each side of the support that has slab adds spacing + pi / 2 x diameter: 100 + 18.85 =
    // 118.85 mm. Four sides give 475.4, and a corner with two free edges leaves two, 237.7.
    EXPECT_NEAR(b.CalcuintTotaleinsturz(s, gr0), 475.4, 0.05);
    s.FRaender = TStuetzeRaenderSet{srtOben, srtLinks};
    EXPECT_NEAR(b.CalcuintTotaleinsturz(s, gr0), 237.7, 0.05);
    s.FRaender = TStuetzeRaenderSet{srtLinks};
    b.FSinty = 200;
    // Changing one spacing to 200 tells the directions apart: with the left edge free, two of the
    // three remaining sides contribute 200 + 18.85 = 218.85.
    EXPECT_NEAR(b.CalcuintTotaleinsturz(s, gr0), 118.85 + 2 * 218.85, 0.01);
    // The free edge is removed first, so that the wall end alone decides which sides count.
    s.FRaender = TStuetzeRaenderSet{};
    s.FTyp = stWandEnde;
    EXPECT_NEAR(b.CalcuintTotaleinsturz(s, gr90), 118.85 + 2 * 218.85, 0.01);
    // Turning the wall from 90 to 180 degrees swaps which spacing is counted twice, 456.55 instead
    // of 556.55.
    EXPECT_NEAR(b.CalcuintTotaleinsturz(s, gr180), 2 * 118.85 + 218.85, 0.01);
    s.FTyp = stWandZweiseitig;
    EXPECT_EQ(b.CalcuintTotaleinsturz(s, gr0), 0);
    EXPECT_EQ(b.Getdint(), 12);
    EXPECT_NEAR(b.CalcVresTotaleinsturz(700), 500, 1e-12);

    const struct {
        TStahlsorteType s;
        TBewehrungsneigungswinkelType beta;
        double kappa;
    } kappas[] = {{sstB500B, bnwt0Grad, 0.37},  {sstB500B, bnwt45Grad, 0.69}, {sstB500C, bnwt30Grad, 0.58},
                  {sstB450C, bnwt45Grad, 0.74}, {sstB500A, bnwt0Grad, 0},     {sstQRB, bnwt30Grad, 0}};
    for (const auto& c : kappas) {
        b.FStahlsorte = c.s;
        b.FBetaTotaleinsturz = c.beta;
        // The factor depends on steel and bar inclination together. Steels without a value return
        // 0, so code that divides by it has to deal with that case.
        EXPECT_EQ(b.GetKappaBeta(), c.kappa);
    }
    // The table ends on a steel whose factor is 0; going back to B500B at 0 degrees restores the
    // 0.37 used in the next line.
    b.FStahlsorte = sstB500B;
    b.FBetaTotaleinsturz = bnwt0Grad;
    EXPECT_NEAR(b.CalcAsminTotaleinsturz(700, 1.15, ewdt1_0, bvEC2), 500 / (0.37 * 500 / 1.15), 1e-9);
}

TEST(Bewehrung, AssignKeepsTheCountModeOfEuropeanTargets) {
    TBewehrungSIA sia;
    sia.Initialize();
    sia.FRhoX = 0.7;
    TBewehrungEU eu;
    eu.Initialize();
    eu.Assign(sia);
    EXPECT_EQ(eu.FEingabeAbstand2, eatAnzahlGesamt);  // from a SIA source it is taken
    EXPECT_EQ(eu.FRhoX, 0.7);
    TBewehrungEU source;
    source.Initialize();
    source.FEingabeAbstand2 = eatAnzahlGesamt;
    TBewehrungEU target;
    target.Initialize();
    // The target keeps its own count mode although the source of the same class holds another one;
    // only the SIA source above passes its mode on.
    target.Assign(source);
    EXPECT_EQ(target.FEingabeAbstand2, eatAnzahl);
    TBewehrungUS us;
    us.Initialize();
    us.Assign(sia);
    EXPECT_EQ(us.FStabbewehrung1_dx.Value(), 20);
}

TEST(BewehrungUS, BarSizes) {
    TBewehrungUS b;
    b.Initialize();
    b.FStabbewehrung1_dx.SetValueAndUnit(16, lu_mm, true);
    b.FStabbewehrung1_dy.SetValueAndUnit(19.5, lu_mm, true);
    // 16 mm matches a Canadian size but no US one, so the two queries answer independently and
    // Phi_x reports none.
    EXPECT_EQ(b.Phi_x_CA(), rbCA15M);
    EXPECT_EQ(b.Phi_y_CA(), rbCA20M);
    EXPECT_EQ(b.Phi_x(), rbstNone);
    b.FStabbewehrung1_dx.SetValueAndUnit(15.875, lu_mm, true);
    EXPECT_EQ(b.Phi_x(), rbst5);
    // 0.625 in = 15.875 mm, so the size is found whichever unit the diameter was entered in.
    b.FStabbewehrung1_dx.SetValueAndUnit(0.625, lu_in, true);
    EXPECT_EQ(b.Phi_x(), rbst5);
    EXPECT_NEAR(TBewehrungUS::GetPhiValue(rbst8, lu_in), 1.0, 1e-12);
    EXPECT_EQ(TBewehrungUS::GetPhiValue(rbCA55M, lu_mm), 56.4);
    EXPECT_EQ(TBewehrungUS::GetPhiValue(rbstNone, lu_mm), 0);
    EXPECT_EQ(b.Getlbdnet().FValue, 0);
}

}  // namespace
}  // namespace pzw
