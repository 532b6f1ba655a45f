// What the position derives from its entered flexural reinforcement: the highest steel head
// that fits into the slab, the depth of the reinforcement's centre, and the areas, totals and
// ratios of the European reinforcement. The mesh bars come from the fake catalogue's tables.

#include <gtest/gtest.h>

#include "fake_catalogue.h"
#include "metric_units_fixture.h"
#include "parameter/model/position.h"
#include "support_strip_fixture.h"

namespace pzw {
namespace {

class PositionReinforcementTest : public MetricUnitsTest {
  protected:
    static std::unique_ptr<TPZWPosition> Make(TBemessungsvorschriftPZW aCode) {
        auto p = std::make_unique<TPZWPosition>(aCode);
        p->UpdateUnitSystem();
        p->Initialize();
        return p;
    }
    static void SetBars(TPZWPosition& p, bool aOn, double dx1, double dy1, double dx2, double dy2) {
        auto& b = static_cast<TBewehrungEU&>(*p.FBewehrung);
        b.FStabbewehrung = aOn;
        b.FStabbewehrung1_dx.SetValueAndUnit(dx1, lu_mm, true);
        b.FStabbewehrung1_dy.SetValueAndUnit(dy1, lu_mm, true);
        b.FStabbewehrung2_dx.SetValueAndUnit(dx2, lu_mm, true);
        b.FStabbewehrung2_dy.SetValueAndUnit(dy2, lu_mm, true);
    }

    TFakeCatalogue fCatalogue;
};

TEST_F(PositionReinforcementTest, HighestSteelHeadThatFitsIntoTheSlab) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        double h, Cover, Embedment;
        TMattensorteType Mesh;
        bool Bars;
        double Expected;
    };
    // Entered bars 12/10 in layer 1 and 16/14 in layer 2: the larger of each direction counts.
    // Without bars the usual diameter of the thickness: 16 up to 250, 20 up to 400, 26 above.
    // R257 A has 7 + 6 mm in the European table and is missing from the Swiss one.
    const TCase cases[] = {
        {bvEC2, 300, 30, 20, mstR257A, true, 300 - 30 - 20 - 13 - 30},
        {bvEC2_Z_90_9_901, 250, 30, 20, mstR257A, false, 250 - 30 - 20 - 13 - 32},
        {bvEC2, 251, 30, 20, mstNone, false, 251 - 30 - 20 - 40},
        {bvSIA262_2013, 400, 25, 40, mstK188, false, 400 - 25 - 40 - 12 - 40},
        {bvSIA262_2013Gutachten, 401, 25, 40, mstR257A, false, 401 - 25 - 40 - 52},
        // No steel heads under the other codes.
        {bvSIA, 300, 30, 20, mstK188, true, 0},
        {bvGutachten, 300, 30, 20, mstK188, true, 0},
        {bvACI318_11_SI, 300, 30, 20, mstNone, true, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.Code << ", h " << c.h);
        auto p = Make(c.Code);
        p->FBeton->FPlattendicke.SetValueAndUnit(c.h, lu_mm, true);
        p->FBeton->FBetondeckungOben.SetValueAndUnit(c.Cover, lu_mm, true);
        p->FBeton->FEinbindetiefe.SetValueAndUnit(c.Embedment, lu_mm, true);
        p->FBewehrung->FMattensorte = c.Mesh;
        p->FBewehrung->FStabbewehrung = c.Bars;
        p->FBewehrung->FStabbewehrung1_dx.SetValueAndUnit(12, lu_mm, true);
        p->FBewehrung->FStabbewehrung1_dy.SetValueAndUnit(10, lu_mm, true);
        if (auto* eu = dynamic_cast<TBewehrungEU*>(p->FBewehrung.get())) {
            eu->FStabbewehrung2_dx.SetValueAndUnit(16, lu_mm, true);
            eu->FStabbewehrung2_dy.SetValueAndUnit(14, lu_mm, true);
        }
        EXPECT_DOUBLE_EQ(p->GetMaxStahlPilzHoehe(), c.Expected);
    }
}

TEST_F(PositionReinforcementTest, DepthOfTheReinforcementCentre) {
    struct TCase {
        TBauteilposition Member;
        TProjektKennungType Kind;
        bool Bars;
        double Expected;
    };
    // Covers 30 top, 40 bottom; bars 12/10 and 16/14 (16 + 14 counts); mesh R257 A (7 + 6) of
    // the European table, none in the Swiss one.
    const TCase cases[] = {
        {btMassivDecke, pktEU, true, (16 + 14 + 7 + 6) / 2.0 + 30},
        {btElementDecke, pktEU, true, (16 + 14 + 7 + 6) / 2.0 + 30},
        {btFundamentPlatte, pktEU, true, (16 + 14 + 7 + 6) / 2.0 + 40},
        {btEinzelfundament, pktEU, true, (16 + 14 + 7 + 6) / 2.0 + 40},
        {btStreifenFundament, pktEU, true, (16 + 14 + 7 + 6) / 2.0 + 40},
        {btMassivDecke, pktCH, true, (16 + 14) / 2.0 + 30},
        {btMassivDecke, pktEU, false, (7 + 6) / 2.0 + 30},
    };
    auto p = Make(bvEC2_Z_90_9_901);
    p->FBeton->FBetondeckungOben.SetValueAndUnit(30, lu_mm, true);
    p->FBeton->FBetondeckungUnten.SetValueAndUnit(40, lu_mm, true);
    p->FBewehrung->FMattensorte = mstR257A;
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "member " << c.Member << ", kind " << c.Kind << ", bars " << c.Bars);
        p->FBeton->FBauteilposition = c.Member;
        SetBars(*p, c.Bars, 12, 10, 16, 14);
        EXPECT_DOUBLE_EQ(p->CalcNutzhoeheFromReinforcement(c.Kind), c.Expected);
    }
}

TEST_F(PositionReinforcementTest, DepthOfUSBarsInInches) {
    // Bars #4 (0.5 in) and #6 (0.75 in) under 1 in of top cover: 1 + 1.25 / 2 = 1.625 in.
    auto p = Make(bvACI318_11_US);
    p->FBeton->FBauteilposition = btMassivDecke;
    p->FBeton->FBetondeckungOben.SetValueAndUnit(1, lu_in, true);
    p->FBewehrung->FStabbewehrung = true;
    p->FBewehrung->FStabbewehrung1_dx.SetValueAndUnit(0.5, lu_in, true);
    p->FBewehrung->FStabbewehrung1_dy.SetValueAndUnit(0.75, lu_in, true);
    EXPECT_DOUBLE_EQ(p->CalcNutzhoeheFromReinforcement(pktUS), 1.625);
    p->FBewehrung->FStabbewehrung = false;
    EXPECT_DOUBLE_EQ(p->CalcNutzhoeheFromReinforcement(pktUS), 1);
}

TEST_F(PositionReinforcementTest, AreasAndRatiosOfTheEnteredBarsAndMesh) {
    // d_x = 200, d_y = 180; As = (1000 / s) pi d^2 / 4 per metre, rho = As / (1000 d) in
    // percent, rho = sqrt(rho_x rho_y) (worked in Python).
    auto p = Make(bvEC2);
    p->FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    p->FBeton->FNutzhoehe_dy.SetValueAndUnit(180, lu_mm, true);
    auto& b = static_cast<TBewehrungEU&>(*p->FBewehrung);
    b.FMattensorte = mstR257A;
    b.FMattenbewehrung = true;
    SetBars(*p, true, 10, 12, 8, 8);
    b.FEingabeAbstand1 = eatAbstand;
    b.FStabbewehrung1_ax.SetValueAndUnit(150, lu_mm, true);
    b.FStabbewehrung1_ay.SetValueAndUnit(200, lu_mm, true);
    b.FEingabeAbstand2 = eatAnzahl;  // 5 and 4 bars per metre
    b.FStabbewehrung2_ax.SetValueAndUnit(5, lu_mm, true);
    b.FStabbewehrung2_ay.SetValueAndUnit(4, lu_mm, true);

    p->SetBewehrungsgradFromReinforcement(pktEU);
    EXPECT_DOUBLE_EQ(b.FMattenbewehrung_Asx, 257);
    EXPECT_DOUBLE_EQ(b.FMattenbewehrung_Asy, 113);
    EXPECT_NEAR(b.FStabbewehrung1_Asx.GetValueIn(su_mm2), 523.5987755982989, 1e-9);
    EXPECT_NEAR(b.FStabbewehrung1_Asy.GetValueIn(su_mm2), 565.4866776461628, 1e-9);
    EXPECT_NEAR(b.FStabbewehrung2_Asx.GetValueIn(su_mm2), 251.32741228718342, 1e-9);
    EXPECT_NEAR(b.FStabbewehrung2_Asy.GetValueIn(su_mm2), 201.06192982974676, 1e-9);
    EXPECT_NEAR(b.FBiegebewehrung_Asxges, 1031.9261878854822, 1e-9);
    EXPECT_NEAR(b.FBiegebewehrung_Asyges, 879.5486074759095, 1e-9);
    EXPECT_NEAR(b.FRhoX, 0.5159630939427411, 1e-12);
    EXPECT_NEAR(b.FRhoY, 0.4886381152643942, 1e-12);
    EXPECT_NEAR(b.FRho, 0.5021147615537375, 1e-12);

    // Mesh off: its areas are still taken over but left out of the totals; layer 1 as counts
    // per metre (5 and 4: 200 and 250 mm), layer 2 as spacings of 100 mm.
    b.FMattenbewehrung = false;
    b.FEingabeAbstand1 = eatAnzahl;
    b.FStabbewehrung1_ax.SetValueAndUnit(5, lu_mm, true);
    b.FStabbewehrung1_ay.SetValueAndUnit(4, lu_mm, true);
    b.FEingabeAbstand2 = eatAbstand;
    b.FStabbewehrung2_ax.SetValueAndUnit(100, lu_mm, true);
    b.FStabbewehrung2_ay.SetValueAndUnit(100, lu_mm, true);
    p->SetBewehrungsgradFromReinforcement(pktEU);
    EXPECT_DOUBLE_EQ(b.FMattenbewehrung_Asx, 257);
    EXPECT_NEAR(b.FBiegebewehrung_Asxges, 895.3539062730911, 1e-9);
    EXPECT_NEAR(b.FBiegebewehrung_Asyges, 955.044166691297, 1e-9);
    EXPECT_NEAR(b.FRhoX, 0.44767695313654554, 1e-12);
    EXPECT_NEAR(b.FRhoY, 0.5305800926062761, 1e-12);
    EXPECT_NEAR(b.FRho, 0.48736893546150833, 1e-12);

    // A mesh type of another table has no cross-section.
    p->SetBewehrungsgradFromReinforcement(pktCH);
    EXPECT_DOUBLE_EQ(b.FMattenbewehrung_Asx, 0);
    EXPECT_DOUBLE_EQ(b.FMattenbewehrung_Asy, 0);
}

TEST_F(PositionReinforcementTest, SecondLayerAsATotalCountOverTheSupportStrip) {
    // 6 bars over the strip are 250 mm apart (10 mm bars: 314.16 mm2/m); a single bar gives no
    // spacing and no area.
    auto p = Make(bvSIA262_2013);
    MakeLeftEdgeSupportStripSIA2013(*p);
    auto& b = static_cast<TBewehrungEU&>(*p->FBewehrung);
    SetBars(*p, true, 10, 10, 10, 10);
    b.FEingabeAbstand2 = eatAnzahlGesamt;
    b.FStabbewehrung2_ax.SetValueAndUnit(6, lu_mm, true);
    b.FStabbewehrung2_ay.SetValueAndUnit(1, lu_mm, true);
    p->SetBewehrungsgradFromReinforcement(pktCH);
    EXPECT_NEAR(b.FStabbewehrung2_Asx.GetValueIn(su_mm2), 314.1592653589793, 1e-9);
    EXPECT_DOUBLE_EQ(b.FStabbewehrung2_Asy.GetValueIn(su_mm2), 0);
}

TEST_F(PositionReinforcementTest, OnlyEuropeanReinforcementGetsAreas) {
    auto p = Make(bvACI318_11_SI);
    p->FBewehrung->FStabbewehrung = true;
    p->FBewehrung->FStabbewehrung1_dx.SetValueAndUnit(16, lu_mm, true);
    p->FBewehrung->FStabbewehrung1_ax.SetValueAndUnit(150, lu_mm, true);
    const double before = p->FBewehrung->FStabbewehrung1_Asx.GetValueIn(su_mm2);
    p->SetBewehrungsgradFromReinforcement(pktUS);
    EXPECT_DOUBLE_EQ(p->FBewehrung->FStabbewehrung1_Asx.GetValueIn(su_mm2), before);
}

}  // namespace
}  // namespace pzw
