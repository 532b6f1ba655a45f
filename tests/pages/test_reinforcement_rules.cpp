// The decisions of the reinforcement page, its mesh and bar dialog and the openings page,
// without widgets: the ratio steps, the lists, the integrity values, the snapshot, where new
// openings go and how edited cells rebuild them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../parameter/metric_units_fixture.h"
#include "pages/aussparung_rules.h"
#include "pages/bewehrung_rules.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

using namespace bewehrungpage;

class ReinforcementRulesTest : public MetricUnitsTest {
  protected:
    TBewehrungEU& Bewehrung(TPZWPosition& aPosition) {
        return dynamic_cast<TBewehrungEU&>(*aPosition.FBewehrung);
    }
};

std::vector<std::string> Texts(const std::vector<TEntry>& aEntries) {
    std::vector<std::string> texts;
    for (const TEntry& entry : aEntries) texts.push_back(entry.Text);
    return texts;
}

// rho = 0.8 %, d = 250 mm: A_s = 0.8 * 250 * 10 = 2000 mm2/m in both directions.
TEST_F(ReinforcementRulesTest, MeanRatioGivesTotalsAndKeepsTheGrade) {
    TPZWPosition position(bvEC2);
    TBewehrungEU& b = Bewehrung(position);
    b.FStahlsorte = sstB550B;
    b.FStabbewehrung = true;
    b.FRho = 0.8;
    SetBewehrungsgradMittel(b, 250);
    EXPECT_DOUBLE_EQ(b.FBiegebewehrung_Asxges, 2000);
    EXPECT_DOUBLE_EQ(b.FBiegebewehrung_Asyges, 2000);
    EXPECT_DOUBLE_EQ(b.FRhoX, 0.8);
    EXPECT_DOUBLE_EQ(b.FRhoY, 0.8);
    EXPECT_FALSE(b.FStabbewehrung);
    EXPECT_EQ(b.FStahlsorte, sstB550B);
}

// rho_x = 0.5, rho_y = 0.8, d = 250: 1250 and 2000 mm2/m, rho = sqrt(0.4) = 0.63246 %.
TEST_F(ReinforcementRulesTest, RatiosInXAndYGiveTotalsAndTheirMean) {
    TPZWPosition position(bvEC2);
    TBewehrungEU& b = Bewehrung(position);
    b.FMattenbewehrung = true;
    b.FMattensorte = mstQ188A;
    b.FRhoX = 0.5;
    b.FRhoY = 0.8;
    SetBewehrungsgradXY(b, 250);
    EXPECT_DOUBLE_EQ(b.FBiegebewehrung_Asxges, 1250);
    EXPECT_DOUBLE_EQ(b.FBiegebewehrung_Asyges, 2000);
    EXPECT_NEAR(b.FRho, 0.63246, 5e-6);
    EXPECT_FALSE(b.FMattenbewehrung);
    EXPECT_EQ(b.FMattensorte, mstQ188A);
}

TEST_F(ReinforcementRulesTest, ResetKeepsGradeMeshTypeAndIntegrityFields) {
    for (TBemessungsvorschriftPZW code : {bvEC2, bvSIA262_2013}) {
        TPZWPosition position(code);
        TBewehrungEU& b = Bewehrung(position);
        b.FStahlsorte = sstB500C;
        b.FMattensorte = mstQ257A;
        b.FSicherungTotaleinsturz = true;
        b.FDintx = 123;
        b.FBetaTotaleinsturz = bnwt45Grad;
        b.FEingabeAbstand1 = eatAnzahl;
        b.FStabbewehrung1_dx.SetValueInGlobalUnit(12, false);
        b.FStabbewehrung2_ax.SetValueInGlobalUnit(9, false);
        b.FRhoXErforderlich = 0.4;
        ResetBewehrung(b);
        EXPECT_EQ(b.FStahlsorte, sstB500C);
        EXPECT_EQ(b.FMattensorte, mstQ257A);
        EXPECT_TRUE(b.FSicherungTotaleinsturz);
        EXPECT_EQ(b.FDintx, 123);
        EXPECT_EQ(b.FBetaTotaleinsturz, bnwt45Grad);
        EXPECT_EQ(b.FEingabeAbstand1, eatAbstand);
        EXPECT_EQ(b.FEingabeAbstand2, code == bvSIA262_2013 ? eatAnzahlGesamt : eatAnzahl);
        EXPECT_DOUBLE_EQ(b.FStabbewehrung1_dx.Value(), 20);
        EXPECT_DOUBLE_EQ(b.FStabbewehrung1_ax.Value(), 200);
        EXPECT_DOUBLE_EQ(b.FStabbewehrung2_ax.Value(), 5);
        EXPECT_EQ(b.FRhoXErforderlich, 0);
        EXPECT_EQ(b.FRho, 1);
    }
}

TEST_F(ReinforcementRulesTest, SetupTakesMissingRatiosFromTotalsOrMean) {
    TPZWPosition position(bvEC2);
    TBewehrungEU& b = Bewehrung(position);
    b.FRhoX = 0;
    b.FRho = 0.5;
    UpdateOnSetup(b, 200);
    EXPECT_DOUBLE_EQ(b.FRhoX, 0.5);
    EXPECT_DOUBLE_EQ(b.FBiegebewehrung_Asyges, 1000);
    b.FRhoY = 0;
    b.FStabbewehrung = true;
    b.FBiegebewehrung_Asxges = 600;
    b.FBiegebewehrung_Asyges = 400;
    UpdateOnSetup(b, 200);
    EXPECT_DOUBLE_EQ(b.FRhoX, 0.3);
    EXPECT_DOUBLE_EQ(b.FRhoY, 0.2);
    EXPECT_TRUE(b.FStabbewehrung);
}

// rho_x = 0.2, rho_y = 0.8 with bars: both become sqrt(0.16) = 0.4, the bars are dropped.
TEST_F(ReinforcementRulesTest, NewDepthWithBarsKeepsTheMeanRatio) {
    TPZWPosition position(bvEC2);
    TBewehrungEU& b = Bewehrung(position);
    b.FStabbewehrung = true;
    b.FRhoX = 0.2;
    b.FRhoY = 0.8;
    EXPECT_TRUE(UpdateOnNeueNutzhoehe(b, 300));
    EXPECT_FALSE(b.FStabbewehrung);
    EXPECT_NEAR(b.FRhoX, 0.4, 1e-12);
    EXPECT_NEAR(b.FRhoY, 0.4, 1e-12);
    EXPECT_NEAR(b.FBiegebewehrung_Asxges, 1200, 1e-9);
    b.FRhoX = 0.3;
    EXPECT_FALSE(UpdateOnNeueNutzhoehe(b, 100));
    EXPECT_NEAR(b.FBiegebewehrung_Asxges, 300, 1e-9);
    EXPECT_NEAR(b.FBiegebewehrung_Asyges, 400, 1e-9);
}

// The depths the reinforcement gives: their mean becomes h less the cover and half of the bar
// diameters (worked out here: 250 - 15 - (16 + 16) / 2 = 219 mm); the split between x and y the
// user entered stays, equal depths stay equal.
// What the page makes of an item, with d_x = 220 and d_y = 180 mm (d = 200 mm), a bottom cover of
// 30 mm, rho_x = 0.4 % and rho_y = 0.9 %: a typed ratio in x or y gives the totals d rho 10 =
// 800 and 1800 mm2/m and rho = sqrt(0.36) = 0.6 %; a typed mean ratio of 0.5 % gives 1000 in both
// directions; a new depth without mesh or bars keeps the ratios and the totals follow (800 and
// 1800); protection switched on gives d_int = d - c_u = 190 and 150 mm; a foundation plate or
// single footing switches protection off, a slab keeps it. Totals and the grade write nothing.
TEST_F(ReinforcementRulesTest, WhatThePageMakesOfAnItem) {
    struct Case {
        int Item;
        TBauteilposition Member;
        bool Writes;
        double Asx, Asy, Rho;  // the totals and the mean ratio after it
        bool Sicherung;
        double Dintx, Dinty;
    };
    // as set up: totals 0, rho 0.5, protection on, d_int 0
    const Case cases[] = {
        {kRhoX, btMassivDecke, true, 800, 1800, 0.6, true, 0, 0},
        {kRhoY, btMassivDecke, true, 800, 1800, 0.6, true, 0, 0},
        {kRho, btMassivDecke, true, 1000, 1000, 0.5, true, 0, 0},
        {kNutzhoehe, btMassivDecke, true, 800, 1800, 0.6, true, 0, 0},
        {kNutzhoeheY, btMassivDecke, true, 800, 1800, 0.6, true, 0, 0},
        {kSicherung, btMassivDecke, true, 0, 0, 0.5, true, 190, 150},
        {item::kMemberPositionChosen, btFundamentPlatte, true, 0, 0, 0.5, false, 0, 0},
        {item::kMemberPositionChosen, btEinzelfundament, true, 0, 0, 0.5, false, 0, 0},
        {item::kMemberPositionChosen, btMassivDecke, false, 0, 0, 0.5, true, 0, 0},
        {kAsxges, btMassivDecke, false, 0, 0, 0.5, true, 0, 0},
        {kStahlsorte, btMassivDecke, false, 0, 0, 0.5, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        TPZWPosition position(bvEC2);
        position.FBeton->FBauteilposition = c.Member;
        position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(220, true);
        position.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(180, true);
        position.FBeton->FBetondeckungUnten.SetValueInGlobalUnit(30, true);
        ASSERT_DOUBLE_EQ(position.FBeton->Nutzhoehe(), 200);
        TBewehrungEU& b = Bewehrung(position);
        b.FMattenbewehrung = b.FStabbewehrung = false;
        b.FRhoX = 0.4;
        b.FRhoY = 0.9;
        b.FRho = 0.5;
        b.FBiegebewehrung_Asxges = b.FBiegebewehrung_Asyges = 0;
        b.FSicherungTotaleinsturz = true;
        b.FDintx = b.FDinty = 0;
        const TModelReaction r = bewehrungpage::PageReaction(c.Item, position).Model;
        EXPECT_FALSE(r.ReinitPosition);
        EXPECT_TRUE(r.FollowUps.empty());
        EXPECT_EQ(static_cast<bool>(r.Write), c.Writes);
        if (r.Write) r.Write(position);
        EXPECT_NEAR(b.FBiegebewehrung_Asxges, c.Asx, 1e-9);
        EXPECT_NEAR(b.FBiegebewehrung_Asyges, c.Asy, 1e-9);
        EXPECT_NEAR(b.FRho, c.Rho, 1e-12);
        EXPECT_EQ(b.FSicherungTotaleinsturz, c.Sicherung);
        EXPECT_NEAR(b.FDintx, c.Dintx, 1e-9);
        EXPECT_NEAR(b.FDinty, c.Dinty, 1e-9);
    }
}

// What the mesh and bar dialog makes of an item, d = 200 mm (d_x 220, d_y 180), without mesh or
// bars: a new spacing mode of layer 1 (spacings) sets both spacings to 0; typed totals of 800 and
// 1800 mm2/m give the ratios 800 / (10 * 200) = 0.4 % and 0.9 % and rho = sqrt(0.36) = 0.6 %;
// typed ratios of 0.4 and 0.9 % give those totals; both first put the bar input back to its
// defaults (spacings of layer 1 200 mm). The mesh areas and the grade write nothing;
// the mesh and bar inputs and a new reinforcement take depths and ratios from the reinforcement
// entered, which changes nothing while there is none.
TEST_F(ReinforcementRulesTest, WhatTheMeshAndBarDialogMakesOfAnItem) {
    struct Case {
        int Item;
        bool Writes;
        double Spacing;  // layer 1, both directions
        double Asx, Asy, RhoX, RhoY;
    };
    // as set up: spacings 150 mm, totals 800 and 1800 mm2/m, ratios 0.4 and 0.9 %
    const Case cases[] = {
        {kModus1, true, 0, 800, 1800, 0.4, 0.9},
        {kAsxges, true, 200, 800, 1800, 0.4, 0.9},
        {kAsyges, true, 200, 800, 1800, 0.4, 0.9},
        {kRhoX, true, 200, 800, 1800, 0.4, 0.9},
        {kMatteAsx, false, 150, 800, 1800, 0.4, 0.9},
        {kStahlsorte, false, 150, 800, 1800, 0.4, 0.9},
        {kStab1DX, true, 150, 800, 1800, 0.4, 0.9},
        {kGrundX, true, 150, 800, 1800, 0.4, 0.9},
        {item::kBewehrungNeu, true, 150, 800, 1800, 0.4, 0.9},
        {1310, false, 150, 800, 1800, 0.4, 0.9},
    };
    for (const bool ratiosTyped : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.Item << (ratiosTyped ? " ratios typed" : " totals typed"));
            TPZWPosition position(bvEC2);
            position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(220, true);
            position.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(180, true);
            TBewehrungEU& b = Bewehrung(position);
            b.FMattenbewehrung = b.FStabbewehrung = false;
            b.FEingabeAbstand1 = eatAbstand;
            b.FStabbewehrung1_ax.SetValueInGlobalUnit(150, false);
            b.FStabbewehrung1_ay.SetValueInGlobalUnit(150, false);
            // the other pair is the one the item computes
            b.FBiegebewehrung_Asxges = ratiosTyped ? 0 : 800;
            b.FBiegebewehrung_Asyges = ratiosTyped ? 0 : 1800;
            b.FRhoX = ratiosTyped ? 0.4 : 0;
            b.FRhoY = ratiosTyped ? 0.9 : 0;
            const bool computes = c.Item == kAsxges || c.Item == kAsyges ? !ratiosTyped
                                  : c.Item == kRhoX                      ? ratiosTyped
                                                                         : false;
            if ((c.Item == kAsxges || c.Item == kAsyges) && ratiosTyped) continue;
            if (c.Item == kRhoX && !ratiosTyped) continue;
            const TModelReaction r = MattenStabReaction(c.Item, position, pktEU).Model;
            EXPECT_FALSE(r.ReinitPosition);
            EXPECT_TRUE(r.FollowUps.empty());
            EXPECT_EQ(static_cast<bool>(r.Write), c.Writes);
            if (r.Write) r.Write(position);
            EXPECT_DOUBLE_EQ(b.FStabbewehrung1_ax.Value(), c.Spacing);
            EXPECT_DOUBLE_EQ(b.FStabbewehrung1_ay.Value(), c.Spacing);
            if (!computes) continue;
            EXPECT_NEAR(b.FBiegebewehrung_Asxges, c.Asx, 1e-9);
            EXPECT_NEAR(b.FBiegebewehrung_Asyges, c.Asy, 1e-9);
            EXPECT_NEAR(b.FRhoX, c.RhoX, 1e-12);
            EXPECT_NEAR(b.FRhoY, c.RhoY, 1e-12);
            EXPECT_NEAR(b.FRho, 0.6, 1e-12);
        }
    }
}

// The items that bind the mesh and bar dialog anew (7, the totals, the ratios) repair the
// spacings the lists do not hold, after their own write: a count list holds "-" (0) and 2 ... 20;
// a count it lacks becomes the layer's initial spacing (layer 1: 200 mm, layer 2: 5). A spacing
// list holds any spacing. Other items leave them.
TEST_F(ReinforcementRulesTest, TheItemsThatBindTheMeshAndBarDialogRepairItsSpacings) {
    struct Case {
        int Item;
        TEingabeAbstandType Modus1, Modus2;
        double Ax1, Ay1, Ax2, Ay2;  // stored
        double Ax1After, Ay1After, Ax2After, Ay2After;
    };
    const Case cases[] = {
        {item::kInitEditoren, eatAbstand, eatAnzahl, 150, 175, 1, 3, 150, 175, 5, 3},
        {item::kInitEditoren, eatAnzahl, eatAnzahlGesamt, 25, 20, 21, 0, 200, 20, 5, 0},
        {item::kInitEditoren, eatAbstand, eatAbstand, 150, 175, 1, 330, 150, 175, 1, 330},
        {kAsxges, eatAnzahl, eatAnzahl, 1, 4, 1, 4, 200, 4, 5, 4},
        {kRhoY, eatAbstand, eatAnzahl, 150, 175, 30, 2, 150, 175, 5, 2},
        {item::kPlattendicke, eatAnzahl, eatAnzahl, 1, 1, 1, 1, 1, 1, 1, 1},
        {kStab1DX, eatAnzahl, eatAnzahl, 1, 1, 1, 1, 1, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Item << " " << c.Ax1 << " " << c.Ax2);
        TPZWPosition position(bvEC2);
        TBewehrungEU& b = Bewehrung(position);
        b.FMattenbewehrung = b.FStabbewehrung = false;
        b.FBiegebewehrung_Asxges = 800;
        b.FBiegebewehrung_Asyges = 1800;
        b.FEingabeAbstand1 = c.Modus1;
        b.FEingabeAbstand2 = c.Modus2;
        b.FStabbewehrung1_ax.SetValueInGlobalUnit(c.Ax1, false);
        b.FStabbewehrung1_ay.SetValueInGlobalUnit(c.Ay1, false);
        b.FStabbewehrung2_ax.SetValueInGlobalUnit(c.Ax2, false);
        b.FStabbewehrung2_ay.SetValueInGlobalUnit(c.Ay2, false);
        const TModelReaction r = MattenStabReaction(c.Item, position, pktEU).Model;
        EXPECT_TRUE(r.FollowUps.empty());
        // the repair alone: the items' own writes (the totals and the ratios lay the bars out
        // anew) are the table's above
        const auto spacings = [&b] {
            return std::vector<double>{b.FStabbewehrung1_ax.Value(), b.FStabbewehrung1_ay.Value(),
                                       b.FStabbewehrung2_ax.Value(), b.FStabbewehrung2_ay.Value()};
        };
        const std::vector<int> items = r.Repair ? r.Repair(position) : std::vector<int>{};
        EXPECT_EQ(items, std::vector<int>{});
        EXPECT_EQ(spacings(), (std::vector<double>{c.Ax1After, c.Ay1After, c.Ax2After, c.Ay2After}));
    }
}

// The depths the mesh and bar dialog shows and the ratios beside them, after an item of the
// dialog. Slab: h 250, top cover 25, d_x 227 and d_y 211 typed (mean 219); layer 1 at 200 mm.
// Bars switched on, 20 mm both ways: c = 25 + (20 + 20) / 2 = 45, d_x = d_y = 250 - 45 = 205,
// A_s = pi 10^2 / 0.2 = 1570.80 mm2/m, rho_x = rho_y = 1570.80 / 2050 = 0.76624 %. A 16 mm bar
// in x: c = 25 + (16 + 20) / 2 = 43, both 207, A_sx = pi 8^2 / 0.2 = 1005.31 mm2/m, rho_x =
// 1005.31 / 2070 = 0.48566 %, rho_y = 1570.80 / 2070 = 0.75884 %.
// Without mesh and bars the depths are not taken from them: they stay as typed, and so do the
// ratios. Totals typed (1571 mm2/m) lay the bars aside and keep the depths; the ratios use the
// mean depth: 1571 / 2190 = 0.71735 %.
TEST_F(ReinforcementRulesTest, TheDialogsDepthsAreRecomputedOnlyFromBarsAndItsRatiosUseThem) {
    const struct {
        int Item;
        bool Bars;
        double Dx1;
        double Asxges;
        double Dx, Dy, RhoX, RhoY;
    } cases[] = {
        {kStabbewehrung, true, 20, 0, 205, 205, 0.766242, 0.766242},
        {kStab1DX, true, 16, 0, 207, 207, 0.485657, 0.758839},
        {kStabbewehrung, false, 20, 0, 227, 211, 0.5, 0.6},
        {kAsxges, true, 20, 1571, 227, 211, 0.71735, 0.71735},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Item << " " << c.Bars << " " << c.Dx1);
        TPZWPosition position(bvEC2);
        TCustomBeton& beton = *position.FBeton;
        ASSERT_EQ(beton.FBauteilposition, btMassivDecke);
        beton.FPlattendicke.SetValueInGlobalUnit(250, false);
        beton.FBetondeckungOben.SetValueInGlobalUnit(25, false);
        beton.FNutzhoehe_dx.SetValueInGlobalUnit(227, false);
        beton.FNutzhoehe_dy.SetValueInGlobalUnit(211, false);
        TBewehrungEU& b = Bewehrung(position);
        b.FMattenbewehrung = false;
        b.FMattensorte = mstNone;
        b.FStabbewehrung = c.Bars;
        b.FEingabeAbstand1 = eatAbstand;
        b.FStabbewehrung1_dx.SetValueInGlobalUnit(c.Dx1, false);
        b.FStabbewehrung1_dy.SetValueInGlobalUnit(20, false);
        b.FStabbewehrung1_ax.SetValueInGlobalUnit(200, false);
        b.FStabbewehrung1_ay.SetValueInGlobalUnit(200, false);
        b.FStabbewehrung2_dx.SetValueInGlobalUnit(0, false);
        b.FStabbewehrung2_dy.SetValueInGlobalUnit(0, false);
        b.FRhoX = 0.5;
        b.FRhoY = 0.6;
        b.FBiegebewehrung_Asxges = c.Asxges;
        b.FBiegebewehrung_Asyges = c.Asxges;
        const TModelReaction r = MattenStabReaction(c.Item, position, pktEU).Model;
        if (r.Write) r.Write(position);
        const TDepths shown = ShownDepths(position);
        EXPECT_DOUBLE_EQ(shown.X, c.Dx);
        EXPECT_DOUBLE_EQ(shown.Y, c.Dy);
        EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), c.Dx);
        EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), c.Dy);
        EXPECT_NEAR(b.FRhoX, c.RhoX, 5e-6);
        EXPECT_NEAR(b.FRhoY, c.RhoY, 5e-6);
    }
}

// A split typed before the bars (227 / 211 mm) gives way to the one depth the bars give in both
// directions: h 300, top cover 30, layer 1 of 12 mm both ways, no mesh: c = 30 + (12 + 12) / 2 =
// 42, d_x = d_y = 258 mm; a foundation plate takes its bottom cover (40 mm): 300 - 52 = 248 mm.
// Nothing moves when the depths are the bars' already.
TEST_F(ReinforcementRulesTest, TheBarsGiveOneDepthToBothDirections) {
    const struct {
        TBauteilposition Member;
        TProjektKennungType Kind;
        double D;
    } cases[] = {{btMassivDecke, pktEU, 258}, {btFundamentPlatte, pktEU, 248}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Member));
        TPZWPosition position(bvEC2);
        TCustomBeton& beton = *position.FBeton;
        beton.FBauteilposition = c.Member;
        beton.FPlattendicke.SetValueInGlobalUnit(300, false);
        beton.FBetondeckungOben.SetValueInGlobalUnit(30, false);
        beton.FBetondeckungUnten.SetValueInGlobalUnit(40, false);
        beton.FNutzhoehe_dx.SetValueInGlobalUnit(227, false);
        beton.FNutzhoehe_dy.SetValueInGlobalUnit(211, false);
        TBewehrungEU& b = Bewehrung(position);
        b.FMattenbewehrung = false;
        b.FMattensorte = mstNone;
        b.FStabbewehrung = true;
        b.FStabbewehrung1_dx.SetValueInGlobalUnit(12, false);
        b.FStabbewehrung1_dy.SetValueInGlobalUnit(12, false);
        b.FStabbewehrung2_dx.SetValueInGlobalUnit(0, false);
        b.FStabbewehrung2_dy.SetValueInGlobalUnit(0, false);
        EXPECT_TRUE(ApplyDepthsFromReinforcement(position, c.Kind));
        EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), c.D);
        EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), c.D);
        EXPECT_FALSE(ApplyDepthsFromReinforcement(position, c.Kind));
    }
}

TEST_F(ReinforcementRulesTest, ListsOfGradesInclinationsAndDiameters) {
    EXPECT_EQ(Stahlsorten(false).size(), 9u);
    const std::vector<TEntry> sia = Stahlsorten(true);
    ASSERT_EQ(sia.size(), 11u);
    EXPECT_EQ(sia.back().Value, sstB500CQRB);
    for (const TEntry& entry : sia) EXPECT_NE(entry.Value, sstQRB);
    EXPECT_EQ(Texts(Neigungen()), (std::vector<std::string>{"0°", "30°", "45°"}));
    const struct {
        TBemessungsvorschriftPZW Code;
        bool Austrian;
        std::size_t Count;
        const char* Last;
    } cases[] = {{bvEC2, true, 12, "50 mm"},
                 {bvEC2_Z_90_9_901, false, 17, "40 mm"},
                 {bvSIA262_2013, true, 14, "40 mm"}};
    for (const auto& c : cases) {
        const std::vector<TEntry> list = Durchmesser(c.Code, c.Austrian);
        ASSERT_EQ(list.size(), c.Count);
        EXPECT_EQ(list.front().Text, "-");
        EXPECT_EQ(list.back().Text, c.Last);
    }
}

TEST_F(ReinforcementRulesTest, InputModesByMemberAndCode) {
    EXPECT_EQ(Modi1(btEinzelfundament).front().Mode, eatAnzahl);
    EXPECT_EQ(Modi1(btMassivDecke).front().Mode, eatAbstand);
    EXPECT_EQ(Modi2(btMassivDecke, false).size(), 2u);
    const std::vector<TModeEntry> sia = Modi2(btMassivDecke, true);
    ASSERT_EQ(sia.size(), 3u);
    EXPECT_EQ(sia[1].Mode, eatAnzahlGesamt);
    EXPECT_EQ(sia[1].Suffix, " ges.");
    EXPECT_EQ(Modi2(btEinzelfundament, true).size(), 2u);
}

TEST_F(ReinforcementRulesTest, SpacingListsTakeAStoredSpacingWithoutEntry) {
    const TSpacingList standard = SpacingList(eatAbstand, 150, "150 mm", true);
    EXPECT_FALSE(standard.Added);
    EXPECT_EQ(standard.Entries.size(), 12u);
    const TSpacingList layer1 = SpacingList(eatAbstand, 180, "180 mm", true);
    ASSERT_TRUE(layer1.Added);
    const std::vector<std::string> texts = Texts(layer1.Entries);
    const auto at = std::find(texts.begin(), texts.end(), "180 mm");
    ASSERT_NE(at, texts.end());
    EXPECT_EQ(*(at - 1), "175 mm");
    EXPECT_EQ(*(at + 1), "200 mm");
    const TSpacingList layer2 = SpacingList(eatAbstand, 180, "180 mm", false);
    EXPECT_EQ(layer2.Entries.back().Text, "180 mm");
    const TSpacingList counts = SpacingList(eatAnzahl, 5, "", true);
    EXPECT_FALSE(counts.Editable);
    EXPECT_EQ(counts.Entries.size(), 20u);
    EXPECT_TRUE(SpacingListHolds(eatAnzahl, 20));
    EXPECT_FALSE(SpacingListHolds(eatAnzahlGesamt, 21));
}

TEST_F(ReinforcementRulesTest, TypedTotalsAndRatiosCompareRounded) {
    EXPECT_EQ(RoundHalfEven(2.5), 2);
    EXPECT_EQ(RoundHalfEven(3.5), 4);
    EXPECT_FALSE(TotalDiffers(754, 753.98));
    EXPECT_TRUE(TotalDiffers(753, 753.98));
    EXPECT_FALSE(RatioDiffers(0.29, 0.2922));
    EXPECT_TRUE(RatioDiffers(0.30, 0.2922));
}

// Column 400 x 300 mm, d_x = 260, d_y = 240, c_u = 30: d_int 230 / 210, s_int 340 / 240.
TEST_F(ReinforcementRulesTest, IntegrityValuesFromDepthsCoverAndColumn) {
    TPZWPosition position(bvSIA262_2013);
    TCustomBeton& beton = *position.FBeton;
    beton.FNutzhoehe_dx.SetValueInGlobalUnit(260, false);
    beton.FNutzhoehe_dy.SetValueInGlobalUnit(240, false);
    beton.FBetondeckungUnten.SetValueInGlobalUnit(30, false);
    position.FStuetze->FTyp = stEckig;
    position.FStuetze->FA.SetValueInGlobalUnit(400, false);
    position.FStuetze->FB.SetValueInGlobalUnit(300, false);
    SetSicherungsWerte(position);
    TBewehrungEU& b = Bewehrung(position);
    EXPECT_DOUBLE_EQ(b.FDintx, 230);
    EXPECT_DOUBLE_EQ(b.FDinty, 210);
    EXPECT_DOUBLE_EQ(b.FSintx, 340);
    EXPECT_DOUBLE_EQ(b.FSinty, 240);
    position.FStuetze->FTyp = stWandZweiseitig;
    b.FSintx = 77;
    SetSicherungsWerte(position);
    EXPECT_DOUBLE_EQ(b.FSintx, 77);
}

TEST_F(ReinforcementRulesTest, SnapshotRestoresEveryValue) {
    TPZWPosition position(bvEC2);
    TBewehrungEU& b = Bewehrung(position);
    b.FStabbewehrung = true;
    b.FStabbewehrung1_dx.SetValueInGlobalUnit(12, false);
    b.FEingabeAbstand2 = eatAbstand;
    b.FRho = 0.37;
    position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(231, false);
    const TTempParameter snapshot = TakeSnapshot(position);
    b.FStabbewehrung = false;
    b.FStabbewehrung1_dx.SetValueInGlobalUnit(16, false);
    b.FEingabeAbstand2 = eatAnzahl;
    b.FRho = 2;
    position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(250, false);
    EXPECT_TRUE(NutzhoeheChanged(position, snapshot));
    RestoreSnapshot(position, snapshot);
    EXPECT_TRUE(b.FStabbewehrung);
    EXPECT_EQ(b.FStabbewehrung1_dx.Value(), 12);
    EXPECT_EQ(b.FEingabeAbstand2, eatAbstand);
    EXPECT_EQ(b.FRho, 0.37);
    EXPECT_EQ(position.FBeton->FNutzhoehe_dx.Value(), 231);
    EXPECT_FALSE(NutzhoeheChanged(position, snapshot));
}

TEST_F(ReinforcementRulesTest, RowsShownByCodeMemberAndColumn) {
    EXPECT_TRUE(ShowSicherung(bvEC2, btMassivDecke, stEckig));
    EXPECT_FALSE(ShowSicherung(bvSIA, btMassivDecke, stEckig));
    EXPECT_FALSE(ShowSicherung(bvEC2, btFundamentPlatte, stEckig));
    EXPECT_FALSE(ShowSicherung(bvEC2, btMassivDecke, stWandEinseitig));
    EXPECT_TRUE(ShowIntegritaet(bvSIA262_2013Gutachten, true));
    EXPECT_FALSE(ShowIntegritaet(bvEC2, true));
    EXPECT_FALSE(ShowIntegritaet(bvSIA262_2013, false));
}

// ---- openings ----------------------------------------------------------------------------------

using namespace aussparungpage;

class OpeningRulesTest : public MetricUnitsTest {};

TEST_F(OpeningRulesTest, NewOpeningsGoBelowTheColumn) {
    TAussparungList list;
    const TAussparung* first = AddAussparung(list, atRect, 400);
    ASSERT_NE(first, nullptr);
    EXPECT_DOUBLE_EQ(first->MittelPunkt().x, 0);
    EXPECT_DOUBLE_EQ(first->MittelPunkt().y, -400);
    EXPECT_DOUBLE_EQ(first->Width(), 200);
    EXPECT_DOUBLE_EQ(first->Height(), 100);
    EXPECT_DOUBLE_EQ(AddAussparung(list, atRect, 400)->MittelPunkt().y, -650);
    TAussparungList wide;
    const TAussparung* circle = AddAussparung(wide, atCircle, 1000);
    EXPECT_NEAR(circle->MittelPunkt().y, -700, 1e-9);
    EXPECT_EQ(circle->Typ(), atCircle);
}

// "Delete all" asked from elsewhere removes every opening, then has the drawing rebuilt (14)
// and the deletion announced (1410), in that order; the page's other items write nothing.
TEST_F(OpeningRulesTest, DeleteAllFromElsewhereEmptiesTheSlab) {
    struct Case {
        int Item;
        int Left;
        std::vector<int> FollowUps;
    };
    const Case cases[] = {
        {1407, 0, {14, 1410}},
        {1406, 3, {}},
        {1410, 3, {}},
        {1007, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        TPZWPosition position(bvEC2);
        for (int i = 0; i < 3; ++i) AddAussparung(position.FBeton->FAussparungen, atRect, 400);
        const TModelReaction r = aussparungpage::ModelReaction(c.Item, position);
        if (r.Write) r.Write(position);
        EXPECT_EQ(position.FBeton->FAussparungen.Count(), c.Left);
        EXPECT_EQ(r.FollowUps, c.FollowUps);
        EXPECT_FALSE(r.ReinitPosition);
    }
}

TEST_F(OpeningRulesTest, AtMostTenOpenings) {
    TAussparungList list;
    for (int i = 0; i < kMaxAussparungen; ++i) ASSERT_NE(AddAussparung(list, atCircle, 400), nullptr);
    EXPECT_EQ(AddAussparung(list, atRect, 400), nullptr);
    EXPECT_EQ(list.Count(), 10);
}

TEST_F(OpeningRulesTest, DeletingRowsTwoAndFourOfFiveLeavesThree) {
    TAussparungList list;
    for (int i = 0; i < 5; ++i) AddAussparung(list, atRect, 400);
    const TAussparung* third = &list[2];
    EXPECT_TRUE(DeleteAussparungen(list, {3, 1}));
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(&list[1], third);
    EXPECT_FALSE(DeleteAussparungen(list, {}));
}

TEST_F(OpeningRulesTest, EditedCellsRebuildTheOpening) {
    TAussparungList list;
    TAussparung& circle = *AddAussparung(list, atCircle, 400);
    const TPoint3D centre = circle.MittelPunkt();
    EditAussparung(circle, TColumn::Height, 300);
    EXPECT_NEAR(circle.Width(), 300, 1e-9);
    EXPECT_NEAR(circle.MittelPunkt().y, centre.y, 1e-9);
    TAussparung& rect = *AddAussparung(list, atRect, 400);
    EditAussparung(rect, TColumn::X, 120);
    EditAussparung(rect, TColumn::Width, 50);
    EXPECT_NEAR(rect.MittelPunkt().x, 120, 1e-9);
    EXPECT_NEAR(rect.Width(), 50, 1e-9);
    EXPECT_NEAR(rect.Height(), 100, 1e-9);
}

TEST_F(OpeningRulesTest, ManualRowsByCode) {
    EXPECT_TRUE(ShowManuell(bvEC2));
    EXPECT_FALSE(ShowManuell(bvSIA262_2013));
    EXPECT_FALSE(ShowManuell(bvACI318_11_US));
    EXPECT_TRUE(ShowDeltaU(bvGutachten, true));
    EXPECT_FALSE(ShowDeltaU(bvGutachten, false));
}

std::string ReinforcementShown(const TShow& aShow) {
    std::string s;
    if (aShow.NutzhoeheNotice) s += " notice";
    if (aShow.InitEditoren) s += " editors";
    if (aShow.Sicherung) s += " protection";
    if (aShow.SicherungsWerte) s += " integrity";
    if (aShow.Grafik == uaRebuild) s += " rebuild";
    const TMattenStabShow& d = aShow.MattenStab;
    s += " |";
    if (d.InitEditoren) s += " editors";
    if (d.Grundbewehrung) s += " base";
    if (d.Zulagebewehrung) s += " extra";
    if (d.NumberEdits) s += " numbers";
    if (d.RatioLabels) s += " ratios";
    if (d.Grafik == uaRebuild) s += " rebuild";
    return s;
}

// What the reinforcement page and its mesh and bar dialog show of an item, in one answer (the
// dialog's after the bar): a new depth over mesh input is said (the state before the item's
// writes), without it not; a footing shows its protection box anew, a slab not; protection
// switched on shows the integrity values; a typed total rebinds the dialog; the dialog's inputs
// (the spacing mode of layer 1, a layer's diameter) rebind its lists and number edits.
TEST_F(ReinforcementRulesTest, WhatThePageAndItsDialogShowOfAnItem) {
    struct Case {
        int Item;
        TBauteilposition Member;
        bool Mesh;
        std::string Shown;
    };
    const Case cases[] = {
        {kNutzhoehe, btMassivDecke, true, " notice editors rebuild |"},
        {kNutzhoehe, btMassivDecke, false, " editors rebuild |"},
        {item::kMemberPositionChosen, btEinzelfundament, false, " protection |"},
        {item::kMemberPositionChosen, btMassivDecke, false, " |"},
        {kSicherung, btMassivDecke, false, " integrity |"},
        {kAsxges, btMassivDecke, false, " rebuild | editors ratios"},
        {kStahlsorte, btMassivDecke, false, " rebuild | ratios rebuild"},
        {item::kBewehrungNeu, btMassivDecke, false, " editors | extra numbers ratios rebuild"},
        {kModus1, btMassivDecke, false, " | base numbers ratios rebuild"},
        {kStab1DX, btMassivDecke, false, " | numbers ratios rebuild"},
        {item::kInitEditoren, btMassivDecke, false, " editors | editors"},
        {kBewehrungBestaetigt, btMassivDecke, false, " editors rebuild |"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        TPZWPosition position(bvEC2);
        position.FBeton->FBauteilposition = c.Member;
        TBewehrungEU& b = Bewehrung(position);
        b.FMattenbewehrung = c.Mesh;
        b.FStabbewehrung = false;
        b.FSicherungTotaleinsturz = true;
        EXPECT_EQ(ReinforcementShown(Reaction(c.Item, position, {pktEU}).Show), c.Shown);
    }
}

}  // namespace
}  // namespace pzw
