// The Eurocode 2 calculator: its coefficients and a design in this process.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/eu/pzw_calc_ec.h"
#include "calc_eu_fixtures.h"
#include "parameter/metric_units_fixture.h"

namespace pzw {
namespace {

using testing::MakePosition;
using testing::TSlab;

class EC2CoefficientTest : public MetricUnitsTest {};

TEST_F(EC2CoefficientTest, EtaFollowsTheEffectiveDepth) {
    const struct { double d, eta; } cases[] = {{150, 1.0}, {200, 1.0}, {500, 1.3}, {800, 1.6}, {900, 1.6}};
    for (const auto& c : cases) {
        TSlab s;
        s.d = c.d;
        s.h = c.d + 50;
        auto p = MakePosition(s);
        TPZWCalcEC calc;
        calc.SetPosition(*p);
        EXPECT_NEAR(calc.GetEta(), c.eta, 1e-12) << "d = " << c.d;
    }
}

TEST_F(EC2CoefficientTest, CRkcIsReducedForSmallColumns) {
    TSlab s;
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    calc.SetPosition(*p);
    EXPECT_NEAR(calc.GetCRkc(600, 200), 0.18 * 0.9, 1e-12);  // u0/d = 3
    EXPECT_NEAR(calc.GetCRkc(200, 200), 0.15, 1e-12);        // 0.18 * 0.7 = 0.126, raised
    EXPECT_NEAR(calc.GetCRkc(800, 200), 0.18, 1e-12);        // u0/d = 4
    EXPECT_NEAR(calc.GetCRdc(600, 200), 0.162 / 1.5, 1e-12);
    p->FStuetze->FTyp = stWandEnde;
    EXPECT_NEAR(calc.GetCRkc(200, 200), 0.18, 1e-12);
}

TEST_F(EC2CoefficientTest, CRdcOfTheOuterPerimeter) {
    TSlab s;
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    calc.SetPosition(*p);
    TEinstellung& e = *p->FEinstellung;
    const struct {
        bool On;
        TRundschnittCrkcType Typ;
        double Expected;
    } cases[] = {{true, crk18div1_5, 0.12},
                 {true, crk18div1_4, 0.12857142857142856},
                 {true, crknone, 0.15 / 1.5},
                 {false, crk18div1_5, 0.15 / 1.5}};
    for (const auto& c : cases) {
        e.FIsAeussererRundschnittCRkc = c.On;
        e.FAeussererRundschnittCRkc = c.Typ;
        EXPECT_DOUBLE_EQ(calc.GetCRdcOut(), c.Expected);
    }
}

class EC2DesignTest : public testing::CalcSessionTest {};

TEST_F(EC2DesignTest, SlenderRoundColumnInAThickSlabIsRefusedForTwoStudsInZoneC) {
    // Round column of 450 mm, d = 520 mm, two studs in zone C, v_Ed = 0.9 v_Rd,max with
    // u1 = pi (450 + 4 d), beta = 1.1, C_Rk,c = 0.18 (0.1 u0 / d + 0.6) for u0 = pi 450.
    TSlab s;
    s.Typ = stRund;
    s.A = s.B = 450;
    s.d = 520;
    s.h = 580;
    const double pi = std::numbers::pi;
    const double d = 520, u1 = pi * (450 + 4 * d), k = 1 + std::sqrt(200 / d);
    const double cRdc = 0.18 * (0.1 * pi * 450 / d + 0.6) / 1.5;
    const double vRdc =
        std::max(cRdc * k * std::cbrt(100 * 0.01 * 30), 0.0525 / 1.5 * std::pow(k, 1.5) * std::sqrt(30));
    s.Vd = 0.9 * 1.96 * vRdc * u1 * d / (1.1 * 1000);
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    TResultListEU list;
    EXPECT_EQ(calc.Calc(*p, list), 0);
    ASSERT_EQ(list.Count(), 6u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        EXPECT_NEAR(list[i]->Fvedbeta / list[i]->Fvrdmax, 0.9, 1e-3);
        EXPECT_EQ(list[i]->FResultKind, rkPZWd50c50) << "product " << i;
        EXPECT_EQ(list[i]->Stranglist()->Count(), 0u);
    }
    // Three studs in zone C are allowed.
    p->FEinstellung->FAnkeranzahlC = 3;
    calc.Calc(*p, list);
    for (std::size_t i = 0; i < list.Count(); ++i) EXPECT_NE(list[i]->FResultKind, rkPZWd50c50);
}

TEST_F(EC2DesignTest, JustBelowTheConcreteResistanceNeedsNoStudsUnlessTheLoadIsDynamic) {
    // 400 x 400, d = 200: v_Rd,c = 0.12 * 2 * (30)^(1/3); VEd for 0.99 of it.
    const double u1 = 1600 + 2 * std::numbers::pi * 400;
    const double vRdc = 0.12 * 2 * std::cbrt(30.0);
    TSlab s;
    s.Vd = 0.99 * vRdc * u1 * 200 / (1.1 * 1000);
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    EXPECT_EQ(list[0]->FResultKind, rkPZWNichtErforderlich);
    EXPECT_NEAR(list[0]->FAuslastung, 99.0, 1e-6);  // against v_Rd,c
    EXPECT_EQ(list[0]->Stranglist()->Count(), 0u);
    // A dynamic load of 1 kN asks for studs; the utilisation is then taken against v_Rd,max.
    dynamic_cast<TLoadEU&>(*p->FLoad).FVddyn = 1;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    EXPECT_EQ(list[0]->FResultKind, rkPZWErforderlich);
    EXPECT_NEAR(list[0]->FAuslastung, 99.0 / 1.96, 1e-6);
    EXPECT_GT(list[0]->Stranglist()->Count(), 0u);
}

TEST_F(EC2DesignTest, EmptyCatalogueGivesAnEmptyList) {
    dmPZWDB()->PZWDB().Clear();
    TSlab s;
    s.Vd = 700;
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    TResultListEU list;
    EXPECT_EQ(calc.Calc(*p, list), 0);
    EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace pzw
