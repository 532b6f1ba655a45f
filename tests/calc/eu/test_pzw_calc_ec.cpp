// The Eurocode 2 calculator: its coefficients and a design in this process.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace pzw
