// The SIA 262:2013 quantities of a whole position: capped ratios, bending resistances, design
// moments and k_r, with the worked numbers of the code's formulas.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "design/helper_sia2013.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/seams/code_classes.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

class HelperSIA2013Test : public ::testing::Test {
  protected:
    void SetUp() override { SwitchUnitSystem(false); }
    // An inner rectangular column; C30/37 gives fcd = 20 N/mm2, B500B fsd = 435 N/mm2.
    static std::unique_ptr<TPZWPosition> Make(TBemessungsvorschriftPZW aCode = bvSIA262_2013) {
        auto p = std::make_unique<TPZWPosition>(aCode);
        p->UpdateUnitSystem();
        p->Initialize();
        p->FStuetze->FTyp = stEckig;
        p->FBeton->FBetonGuete = bgC30_37;
        p->FBewehrung->FStahlsorte = sstB500B;
        return p;
    }
    static TBewehrungEU& Bars(TPZWPosition& p) { return static_cast<TBewehrungEU&>(*p.FBewehrung); }
};

TEST_F(HelperSIA2013Test, RatiosAreCappedAt42_5FcdOverFsd) {
    auto p = Make();
    Bars(*p).FRhoX = 2.5;
    Bars(*p).FRhoY = 0.8;
    EXPECT_NEAR(THelperSIA2013::GetRhoxcalc(*p), 42.5 * 20 / 435, 2e-3);  // 1.954
    EXPECT_DOUBLE_EQ(THelperSIA2013::GetRhoycalc(*p), 0.8);
}

TEST_F(HelperSIA2013Test, BendingResistanceOfTheOtherDirectionsBars) {
    // d_y = 250, rho_y = 1.0: 62500 1e-5 435 (1 - 435 0.005 / 20) = 242.3 kNm/m.
    auto p = Make();
    p->FBeton->FNutzhoehe_dy.SetValueAndUnit(250, lu_mm, true);
    Bars(*p).FRhoX = 0;
    Bars(*p).FRhoY = 1.0;
    EXPECT_NEAR(THelperSIA2013::GetMrdx(*p), 242.3, 0.2);
    EXPECT_DOUBLE_EQ(THelperSIA2013::GetMrdy(*p), 0);
}

TEST_F(HelperSIA2013Test, DesignMomentsByApproximationLevel) {
    auto p = Make();
    auto& load = static_cast<TLoadSIA2013&>(*p->FLoad);
    load.FBetaMode = bmtVereinfacht;
    load.FMsdx = 70;
    load.FMsdy = 60;
    // An inner column with e = 0 at level 2: Vd / 8 both ways.
    load.FPlattenrotation = prtNaeherungsstufe2;
    EXPECT_NEAR(THelperSIA2013::Getmsdx(*p, {}, 800), 100, 1e-9);
    EXPECT_NEAR(THelperSIA2013::Getmsdy(*p, {}, 800), 100, 1e-9);
    load.FPlattenrotation = prtNaeherungsstufe1;
    EXPECT_DOUBLE_EQ(THelperSIA2013::Getmsdx(*p, {}, 800), 0);
    load.FPlattenrotation = prtNaeherungsstufe3;
    EXPECT_DOUBLE_EQ(THelperSIA2013::Getmsdx(*p, {}, 800), 70);
    EXPECT_DOUBLE_EQ(THelperSIA2013::Getmsdy(*p, {}, 800), 60);
}

TEST_F(HelperSIA2013Test, KrIsAtMostTwoAndZeroForOtherLoads) {
    auto p = Make();
    Bars(*p).FRhoX = 1.0;
    Bars(*p).FRhoY = 1.0;
    auto& load = static_cast<TLoadSIA2013&>(*p->FLoad);
    load.FBetaMode = bmtVereinfacht;
    load.FPlattenrotation = prtNaeherungsstufe2;
    // No shear force at level 2: m_sd = 0, so psi = 0 and 1 / 0.45 is capped to 2.
    EXPECT_DOUBLE_EQ(THelperSIA2013::Calckr(*p, {}, 0), 2);
    for (double vd : {200.0, 800.0, 3000.0}) {
        const double kr = THelperSIA2013::Calckr(*p, {}, vd);
        EXPECT_GT(kr, 0);
        EXPECT_LE(kr, 2);
    }
    EXPECT_DOUBLE_EQ(THelperSIA2013::Calckr(*Make(bvSIA), {}, 800), 0);
    EXPECT_DOUBLE_EQ(THelperSIA2013::Calckr(*Make(bvEC2), {}, 800), 0);
}

// SIA 262:2013 4.3.6.4.7 takes m_sd with the support strip b_s = 1.5 sqrt(r_sx r_sy) <= l_min;
// the program takes the width of the zone its bars are placed in, which is never wider than b_s
// (narrower at an edge), so m_sd is never below the code's. Spans of 6 m: r_s = 0.22 x 6000 = 1320
// mm, b_s = 1.5 x 1320 = 1980 mm. A column 400 x 400 at the right edge (edge distance 0): its zone
// across the edge reaches 2 (400 + 0) + 400 = 1200 mm, and m_sd,y = V_d (1/8 + |e_u,x| / 1200)
// lies above V_d (1/8 + |e_u,x| / 1980).
TEST_F(HelperSIA2013Test, DesignMomentsTakeNoStripWiderThanTheCodes) {
    struct TPlace {
        const char* Name;
        TStuetzeRaenderSet Edges;
    };
    const TPlace places[] = {{"interior", {}},   {"left", {srtLinks}},   {"right", {srtRechts}},
                             {"top", {srtOben}}, {"bottom", {srtUnten}}, {"corner", {srtRechts, srtOben}}};
    constexpr double bs = 1.5 * 0.22 * 6000;
    for (const TPlace& place : places) {
        for (const TEingabeAbstandType mode : {eatAbstand, eatAnzahl, eatAnzahlGesamt}) {
            SCOPED_TRACE(std::string(place.Name) + " mode " + std::to_string(mode));
            auto p = Make();
            TCustomStuetze& s = *p->FStuetze;
            s.FA.SetValueAndUnit(400, lu_mm, true);
            s.FB.SetValueAndUnit(400, lu_mm, true);
            s.FRaender = place.Edges;
            s.FRandA.SetValueAndUnit(0, lu_mm, true);
            s.FRandB.SetValueAndUnit(0, lu_mm, true);
            auto& load = static_cast<TLoadSIA2013&>(*p->FLoad);
            for (TLengthValue* l : {&load.FLLinks, &load.FLRechts, &load.FLOben, &load.FLUnten})
                l->SetValueAndUnit(6, lu_m, true);
            load.FRsx = load.FRsy = 0.22 * 6000;
            load.FBetaMode = bmtVereinfacht;
            load.FPlattenrotation = prtNaeherungsstufe2;
            Bars(*p).FEingabeAbstand2 = mode;
            Bars(*p).FStabbewehrung2_ax.SetValueAndUnit(10, lu_mm, true);
            Bars(*p).FStabbewehrung2_ay.SetValueAndUnit(10, lu_mm, true);
            p->CalcSchnitte(TStahlpilzInfo{});
            ASSERT_NEAR(load.Getbs0(), bs, 1e-9);
            const double bx = p->GetEffektiveVerlegebreiteX({});
            const double by = p->GetEffektiveVerlegebreiteY({});
            EXPECT_GT(bx, 0);
            EXPECT_GT(by, 0);
            EXPECT_LE(bx, bs + 1e-9);
            EXPECT_LE(by, bs + 1e-9);
            if (place.Edges == TStuetzeRaenderSet{srtRechts}) {
                EXPECT_NEAR(by, 1200, 1e-9);
                const double ex = std::fabs(s.Nachweisschnitt().Linienschwerpunkt().x);
                EXPECT_GT(ex, 0);
                EXPECT_NEAR(THelperSIA2013::Getmsdy(*p, {}, 800), 800 * (1.0 / 8 + ex / 1200), 1e-9);
                EXPECT_GT(THelperSIA2013::Getmsdy(*p, {}, 800), 800 * (1.0 / 8 + ex / bs));
            }
        }
    }
}

TEST_F(HelperSIA2013Test, TheRegistrationHandsTheModelKr) {
    EXPECT_EQ(TCodeClasses::Kr(), &THelperSIA2013::Calckr);
}

}  // namespace
}  // namespace pzw
