// The Eurocode 2 calculator: its coefficients and a design in this process.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calc/eu/calc_ec2_regeln.h"
#include "calc/eu/calc_sia.h"
#include "calc/eu/pzw_calc_ec.h"
#include "calc_eu_fixtures.h"
#include "data/stahlprofil.h"
#include "design/calculation_elementdecke.h"
#include "parameter/metric_units_fixture.h"
#include "parameter/results/stahlpilz_result.h"
#include "persist/storage_stream.h"

namespace pzw {
namespace {

using testing::MakePosition;
using testing::TSlab;

class EC2CoefficientTest : public MetricUnitsTest {
  protected:
    // The slab calculator on a new position of s (kept in fPosition).
    TPZWCalcEC& For(const TSlab& s) {
        fPosition = MakePosition(s);
        fCalc.SetPosition(*fPosition);
        return fCalc;
    }

    std::unique_ptr<TPZWPosition> fPosition;
    TPZWCalcEC fCalc;
};

TEST_F(EC2CoefficientTest, EtaFollowsTheEffectiveDepth) {
    const struct { double d, eta; } cases[] = {{150, 1.0}, {200, 1.0}, {500, 1.3}, {800, 1.6}, {900, 1.6}};
    for (const auto& c : cases) {
        TSlab s;
        s.d = c.d;
        s.h = c.d + 50;
        TPZWCalcEC& calc = For(s);
        EXPECT_NEAR(calc.GetEta(), c.eta, 1e-12) << "d = " << c.d;
        EXPECT_NEAR(GetEtaEC2(c.d), c.eta, 1e-12) << "d = " << c.d;
    }
}

TEST_F(EC2CoefficientTest, CRkcIsReducedForSmallColumns) {
    TSlab s;
    TPZWCalcEC& calc = For(s);
    auto& p = fPosition;
    EXPECT_NEAR(calc.GetCRkc(600, 200), 0.18 * 0.9, 1e-12);  // u0/d = 3
    EXPECT_NEAR(calc.GetCRkc(200, 200), 0.15, 1e-12);        // 0.18 * 0.7 = 0.126, raised
    EXPECT_NEAR(calc.GetCRkc(800, 200), 0.18, 1e-12);        // u0/d = 4
    EXPECT_NEAR(calc.GetCRdc(600, 200), 0.162 / 1.5, 1e-12);
    p->FStuetze->FTyp = stWandEnde;
    EXPECT_NEAR(calc.GetCRkc(200, 200), 0.18, 1e-12);
    EXPECT_NEAR(GetCRkcEC2(stRund, 600, 200), 0.18 * 0.9, 1e-12);
    EXPECT_NEAR(GetCRkcEC2(stWandEnde, 200, 200), 0.18, 1e-12);
}

TEST_F(EC2CoefficientTest, CRdcOfTheOuterPerimeter) {
    TEinstellung e;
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
        EXPECT_DOUBLE_EQ(GetCRdcOutEC2(e, 1.5), c.Expected);
        EXPECT_DOUBLE_EQ(GetCRdcOutEC2(c.On, c.Typ, 1.5), c.Expected);
    }
}

TEST_F(EC2CoefficientTest, ReducedLoadFactorOfTheOuterPerimeter) {
    // beta_red = beta / (1.2 + beta lw / (k d)) >= 1.10; k = 15 at a corner, 20 at an edge.
    const struct {
        TStuetzeRaenderSet Raender;
        double beta, lw, Expected;
    } cases[] = {
        {{srtLinks}, 1.4, 0, 1.4 / 1.2},
        {{srtLinks}, 1.4, 400, 1.1},  // 1.4 / 1.34 = 1.045, raised to 1.10
        {{srtLinks, srtOben}, 1.5, 0, 1.25},
        {{srtLinks, srtOben}, 1.5, 200, 1.5 / 1.3},
        {{}, 1.35, 0, 1.125},
        {{}, 1.35, 200, 1.1},  // 1.35 / (1.2 + 1.35 / 40) = 1.094
    };
    for (const auto& c : cases) {
        TSlab s;
        s.Raender = c.Raender;
        const auto p = MakePosition(s);
        const TCustomStuetze& stuetze = *p->FStuetze;
        EXPECT_NEAR(GetBetaRedEC2(c.lw, 200, c.beta, stuetze.IsEcke(), stuetze.IsRand()), c.Expected, 1e-12)
            << c.beta << " " << c.lw;
    }
}

TEST_F(EC2CoefficientTest, AxisDistanceOfTheStudsByGrade) {
    // d_a = 10 mm: (1.27 da - 0.4) 10 up to C25, (da + 1) 10 up to C30, (0.94 da - 0.2) 10 below
    // C50, (0.86 da - 0.4) 10 from C50.
    const struct {
        TBetonGuete Guete;
        double Expected;
    } cases[] = {{bgC25_30, 123}, {bgC30_37, 110}, {bgC35_45, 92}, {bgC50_60, 82}};
    catalogue::TAnchorEUDB anker;
    anker.da.SetValueAndUnit(10, lu_mm, true);
    for (const auto& c : cases) {
        TSlab s;
        s.Guete = c.Guete;
        EXPECT_NEAR(
            GetAqminEC2(dynamic_cast<TBetonEU&>(*MakePosition(s)->FBeton).fck(), anker.da.GetValueIn(lu_mm)),
            c.Expected, 1e-9);
    }
}

TEST_F(EC2CoefficientTest, LargestStudSpacingOfTheApprovalDesigns) {
    const struct {
        double RhoX, RhoY;
        TBetonGuete Guete;
        double VRdmax, VEd, h, Expected;
    } cases[] = {
        {1.0, 0.6, bgC30_37, 100, 50, 300, 450},  // h < 400, ratio 0.6: 1.5 h
        {1.0, 0.1, bgC30_37, 100, 50, 500, 0},    // ratio below 0.2
        {1.0, 0.3, bgC30_37, 100, 50, 700, 600},  // high load, normal strength
        {1.0, 0.3, bgC50_60, 100, 50, 700, 400},  // high load, high strength
        {1.0, 0.3, bgC30_37, 100, 20, 900, 800},  // low load, normal strength
        {1.0, 0.3, bgC50_60, 100, 20, 500, 500},  // low load, high strength: min(h, 600)
    };
    for (const auto& c : cases) {
        TSlab s;
        s.Guete = c.Guete;
        const double fck = dynamic_cast<TBetonEU&>(*MakePosition(s)->FBeton).fck();
        EXPECT_DOUBLE_EQ(CalcMaxAbstandEC2(c.VRdmax, c.VEd, c.h, c.RhoX, c.RhoY, fck), c.Expected);
    }
}

TEST_F(EC2CoefficientTest, RailsAreLimitedTo6dOnlyWithOpenings) {
    TSlab s;
    TPZWCalcEC& calc = For(s);
    auto& p = fPosition;
    EXPECT_TRUE(std::isinf(calc.GetMaxStranglaenge()));
    p->FBeton->FAussparungen.NewCircle(TPoint3D{900, 0, 0}, 200);
    EXPECT_DOUBLE_EQ(calc.GetMaxStranglaenge(), 6 * 200);
}

TEST_F(EC2CoefficientTest, SupportStripWidths) {
    // Spans 6000 left and 5000 right, 4000 above and 3000 below; column 400 x 300 with edge
    // distances 200 and 100: a half at a free edge is at most A / 2 + RandA (B / 2 + RandB).
    const struct {
        TStuetzentyp Typ;
        TStuetzeRaenderSet Raender;
        double X, Y;
    } cases[] = {
        {stEckig, {}, 5500, 3500},
        {stEckig, {srtLinks}, 400 + 2500, 3500},
        {stEckig, {srtRechts}, 3000 + 400, 3500},
        {stEckig, {srtOben}, 5500, 1500 + 250},
        {stRund, {srtUnten, srtRechts}, 3000 + 400, 2000 + 250},
        {stEckig, {srtLinks, srtRechts}, 5500, 3500},  // two opposite edges: no limit
        {stOval, {srtLinks}, 5500, 3500},
        {stWandEinseitig, {}, 0, 0},
    };
    for (const auto& c : cases) {
        TSlab s;
        s.Typ = c.Typ;
        s.A = 400;
        s.B = 300;
        s.Raender = c.Raender;
        s.RandA = 200;
        s.RandB = 100;
        auto p = MakePosition(s);
        TCustomLoad& l = *p->FLoad;
        testing::SetMm(l.FLLinks, 6000);
        testing::SetMm(l.FLRechts, 5000);
        testing::SetMm(l.FLOben, 4000);
        testing::SetMm(l.FLUnten, 3000);
        TPZWCalcEC calc;
        calc.SetPosition(*p);
        EXPECT_DOUBLE_EQ(calc.GetStreifenbreiteX(), c.X);
        EXPECT_DOUBLE_EQ(calc.GetStreifenbreiteY(), c.Y);
    }
}

TEST_F(EC2CoefficientTest, WebSpacingOfAHeadIsLimitedByTheColumn) {
    // Column 400 x 300, a head of two webs per direction: the spacing may reach the column side
    // less the bearing allowance and a 20 mm web (Calcasxmax of the head); one web: no limit.
    TSlab s;
    s.A = 400;
    s.B = 300;
    TPZWCalcEC& calc = For(s);
    TStahlpilz& pilz = *fPosition->FStahlpilz;
    TStahlpilzCalcItem item;
    item.VSPType = vsp4;
    const double asxMax = pilz.Calcasxmax(400, vsp4, 20);
    const double asyMax = pilz.Calcasymax(300, vsp4, 20);
    ASSERT_GT(asxMax, 0);
    ASSERT_GT(asyMax, 0);
    testing::SetMm(pilz.FStegabstandasx, asxMax);
    testing::SetMm(pilz.FStegabstandasy, asyMax);
    EXPECT_TRUE(calc.IsStegabstandOk(item));
    testing::SetMm(pilz.FStegabstandasx, asxMax + 1);
    EXPECT_FALSE(calc.IsStegabstandOk(item));
    testing::SetMm(pilz.FStegabstandasx, asxMax);
    testing::SetMm(pilz.FStegabstandasy, asyMax + 1);
    EXPECT_FALSE(calc.IsStegabstandOk(item));
}

class EC2DesignTest : public testing::CalcSessionTest {
  protected:
    // The slab calculator over the whole catalogue into fList.
    void Run(TPZWPosition& aPosition) {
        TPZWCalcEC calc;
        EXPECT_EQ(calc.Calc(aPosition, fList), 0);
        EXPECT_EQ(fList.Count(), dmPZWDB()->PZWDB().AnchorListEU().Count());
    }

    TResultListEU fList;
};

TEST_F(EC2DesignTest, SlenderRoundColumnInAThickSlabIsRefusedForTwoStudsInZoneC) {
    // Round column of 450 mm, d = 520 mm, two studs in zone C, v_Ed = 0.9 v_Rd,max with
    // u1 = pi (450 + 4 d), beta = 1.1, C_Rk,c = 0.18 (0.1 u0 / d + 0.6) for u0 = pi 450.
    TSlab s;
    s.Typ = stRund;
    s.A = s.B = 450;
    s.d = 520;
    s.h = 580;
    // Worked in Python: k = 1.62017, C_Rd,c = 0.10465, v_Rd,c = 0.526705 MPa (above v_min), so
    // 0.9 v_Rd,max = 0.9 * 1.96 * v_Rd,c u1 d / beta is reached at V_Ed = 3490.979 kN.
    s.Vd = 3490.9789982192065;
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

// The studs a string needs fall with the number of strings; given no stud per row in zone C no
// number of them meets the stud's diameter (the required one is d = sqrt(... / (n 0 ...)), no
// finite diameter). Each of the six products' searches then ends at once with no arrangement,
// laying only the one layout it ends with: it laid every count from the least (4) to the most
// (256), 6 x 253 = 1,518 layouts a design, a quarter of a second, fifty times over in a search of
// the reinforcement ratio. With two studs in zone C the same slab is designed.
TEST_F(EC2DesignTest, AStringSearchThatNoNumberOfStringsCanMeetEndsAtOnce) {
    TSlab s;
    s.Vd = 800;
    auto p = MakePosition(s);
    p->FEinstellung->FLeistenanordnung = leaAngular;
    p->FEinstellung->FAnkeranzahlC = 0;
    TPZWCalcEC calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(static_cast<int>(list[i]->FResultKind), static_cast<int>(rkPZWKeineLeistenanordnung))
            << "product " << i << " layouts " << calc.Layouts();
        EXPECT_EQ(list[i]->Stranglist()->Count(), 0u);
    }
    EXPECT_LE(calc.Layouts(), 6);
    p->FEinstellung->FAnkeranzahlC = 2;
    TPZWCalcEC designed;
    designed.Calc(*p, list);
    EXPECT_EQ(list[0]->FResultKind, rkPZWErforderlich);
    EXPECT_GT(list[0]->Stranglist()->Count(), 0u);
}

// The half-orthogonal search adds strings where its layout asks for them, so it cannot skip a count;
// but when even the most strings it lays (256) need a larger diameter than the stud's, or their
// studs in zone C (two a string) cannot carry the dynamic load, no layout passes and it ends after
// its first: one layout per product. No stud per row in zone C makes the required diameter
// infinite; 100,000 kN dynamic need A_sc >= 1.1 * 1000 * 100000 * 1.15 / 70 = 1.8e6 mm2, 256 strings
// of three studs of 25 mm hold 3.8e5 mm2. Searching to the bound, each laid 6 x 63 = 378 layouts.
TEST_F(EC2DesignTest, AHalfOrthogonalSearchNoNumberOfStringsCanPassEndsAfterItsFirstLayout) {
    struct TFall {
        int AnkeranzahlC;
        double Vddyn;
    };
    for (const TFall f : {TFall{0, 0.0}, TFall{2, 100000.0}}) {
        TSlab s;
        s.Vd = 800;
        s.Vddyn = f.Vddyn;
        s.AnkeranzahlC = f.AnkeranzahlC;
        s.Anordnung = leaHalfOrthogonal;
        auto p = MakePosition(s);
        TPZWCalcEC calc;
        TResultListEU list;
        calc.Calc(*p, list);
        ASSERT_EQ(list.Count(), 6u);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(static_cast<int>(list[i]->FResultKind), static_cast<int>(rkPZWKeineLeistenanordnung))
                << "studs in zone C " << f.AnkeranzahlC << ", product " << i;
            EXPECT_EQ(list[i]->Stranglist()->Count(), 0u);
        }
        EXPECT_LE(calc.Layouts(), 6) << "studs in zone C " << f.AnkeranzahlC;
    }
}

// Strings fewer than the stud's diameter allows are not laid: the required diameter falls with
// the number of strings, d_req = sqrt(gamma_s V 4 eta / (f_yk n m pi)), so no smaller number
// passes. 400 x 400 mm, d = 200 mm, 1,000 kN: the products need 17, 12 and 11 strings; laying every
// count from the least (4) on, the searches laid 61 layouts.
TEST_F(EC2DesignTest, AStringSearchLaysNoCountTheDiameterRulesOut) {
    TSlab s;
    s.Vd = 1000;
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    const std::size_t strings[] = {17, 12, 11, 11, 11, 11};
    for (std::size_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i]->FResultKind, rkPZWErforderlich) << "product " << i;
        EXPECT_EQ(list[i]->Stranglist()->Count(), strings[i]) << "product " << i;
    }
    EXPECT_LT(calc.Layouts(), 40);
}

// Strings too few for the dynamic load are not laid: the fatigue check asks
// beta 1000 V_dyn / A_sc <= 70 / (1.15 eta) of the studs' area in zone C, two studs a string here,
// so n >= beta 1000 V_dyn 1.15 / (70 * 2 * pi / 4 * da^2) with beta = 1.1, eta = 1. 400 x 400 mm,
// d = 200 mm, 1,000 kN of which 1,000 kN dynamic: 116, 80, 59, 45, 29 and 19 strings for the
// diameters 10 to 25 mm. Laying every count from the least (4) on, the searches laid 306 layouts.
TEST_F(EC2DesignTest, AStringSearchLaysNoCountTooFewForTheDynamicLoad) {
    TSlab s;
    s.Vd = 1000;
    s.Vddyn = 1000;
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    const TAnchorListEU& products = dmPZWDB()->PZWDB().AnchorListEU();
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const double da = products[i].da.GetValueIn(lu_mm);
        const double needed = 1.1 * 1000 * 1000 * 1.15 / (70 * 2 * std::numbers::pi / 4 * da * da);
        EXPECT_EQ(list[i]->FResultKind, rkPZWErforderlich) << "product " << i;
        EXPECT_EQ(static_cast<double>(list[i]->Stranglist()->Count()), std::ceil(needed)) << "da " << da;
    }
    EXPECT_LT(calc.Layouts(), 150);
}

// An element slab whose joint needs far more strings than the diameter: a 3 x 3 m interior column,
// d = 500 mm, 6,000 kN. Its joint check at the first perimeter counts only the standard strings
// (their studs' area over the first stud spacing), so no layout of fewer strings than the joint
// needs can pass, and the search does not lay them. Laying every count, the six products' searches
// (again for each stud per rail the joint's second perimeter asks for) laid 12,250 layouts, 4.5 s;
// the designs stay the same: no arrangement for the two smallest products (even 256 strings do not
// carry the joint), 244, 187, 120 and 77 strings for the others.
TEST_F(EC2DesignTest, AnElementSlabSearchLaysNoCountWithTooFewStringsForTheJoint) {
    TSlab s;
    s.A = s.B = 3000;
    s.d = 500;
    s.h = 600;
    s.Vd = 6000;
    s.Bauteil = btElementDecke;
    auto p = MakePosition(s);
    p->FElementdecke->FMontagegittertraeger->FTraegerhoehe = 160;
    TPZWCalcEC calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    const std::size_t strings[] = {0, 0, 244, 187, 120, 77};
    for (std::size_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(static_cast<int>(list[i]->FResultKind),
                  static_cast<int>(strings[i] == 0 ? rkPZWKeineLeistenanordnung : rkPZWErforderlich))
            << "product " << i;
        EXPECT_EQ(list[i]->Stranglist()->Count(), strings[i]) << "product " << i;
    }
    EXPECT_LT(calc.Layouts(), 1000);
}

// The joint's check for a number of standard strings in place of the laid ones: it agrees with the
// check of the laid strings, and holds from one number on (never again failing with more).
TEST_F(EC2DesignTest, TheJointHoldsFromOneNumberOfStandardStringsOn) {
    TSlab s;
    s.A = s.B = 3000;
    s.d = 500;
    s.h = 600;
    s.Vd = 6000;
    s.Bauteil = btElementDecke;
    auto p = MakePosition(s);
    p->FElementdecke->FMontagegittertraeger->FTraegerhoehe = 160;
    TPZWCalcEC calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_EQ(list.Count(), 6u);
    const catalogue::TAnchorEUDB& product = dmPZWDB()->PZWDB().AnchorListEU()[5];
    const TCustomResultEU& r = *list[5];
    const int laid = r.Stranglist()->CountStandardSchienen();
    ASSERT_GT(laid, 0);
    EXPECT_EQ(IsElementdeckeErreichbar(*p, product, r, laid), IsElementdeckeOk(*p, product, r));
    int first = -1;
    for (int k = 0; k <= 600; ++k) {
        const bool holds = IsElementdeckeErreichbar(*p, product, r, k);
        if (holds && first < 0) first = k;
        if (first >= 0) {
            EXPECT_TRUE(holds) << k << " strings after " << first;
        }
    }
    EXPECT_GT(first, 0);
    EXPECT_LE(first, laid);
}

TEST_F(EC2DesignTest, JustBelowTheConcreteResistanceNeedsNoStudsUnlessTheLoadIsDynamic) {
    // 400 x 400, d = 200: v_Rd,c = 0.12 * 2 * 30^(1/3) = 0.745736 MPa on u1 = 1600 + 2 pi 400 mm;
    // 0.99 of it with beta = 1.1 is V_Ed = 552.135 kN (worked in Python).
    TSlab s;
    s.Vd = 552.1348394130043;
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

// A calculator handed an arrangement its code has no layout list for (the entry points refuse
// such a position first) answers its error and lays nothing out: at 700 kN studs are needed.
TEST_F(EC2DesignTest, AnArrangementWithoutALayoutListEndsWithTheCalculatorsError) {
    for (const TLeistenanordnung anordnung : {leaOrthogonal, leaHalfOrthogonalWand}) {
        SCOPED_TRACE(EnumOrdinal(anordnung));
        TSlab s;
        s.Vd = 700;
        s.Anordnung = anordnung;
        auto p = MakePosition(s);
        TPZWCalcEC calc;
        TResultListEU list;
        EXPECT_EQ(calc.Calc(*p, list), kFehlerLeistenanordnung);
        EXPECT_EQ(list.Count(), 0u);
        s.Code = bvSIA262_2013;
        auto sia = MakePosition(s);
        TPZWCalcSIA2013 siaCalc;
        EXPECT_EQ(siaCalc.Calc(*sia, list), kFehlerLeistenanordnung);
        EXPECT_EQ(list.Count(), 0u);
    }
}

// The bytes a result list saves.
TBytes ListBytes(TResultListEU& aList) {
    TPersistMemoryStream stream;
    aList.SaveToStream(stream);
    return stream.Bytes();
}

TEST_F(EC2DesignTest, ACalculatorAskedAgainAnswersAsAFreshOne) {
    // The ratio search asks one calculator again and again. Nothing of a run may reach the next:
    // not even the steel head of the run before. 400 x 400, d = 200: the first run is made with a
    // head (forced: the run keeps it whether a size was found or not); at 600 kN the position
    // needs studs and no head.
    TSlab s;
    s.Vd = 1300;
    auto p = MakePosition(s);
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->FForceStahlpilz = true;
    TPZWCalcEC reused;
    TResultListEU first;
    reused.Calc(*p, first);
    ASSERT_GT(first.Count(), 0u);
    const auto* head = dynamic_cast<const TStahlpilzResultEC2*>(first[0]->GetStahlPilzResult());
    ASSERT_NE(head, nullptr);
    ASSERT_TRUE(head->FIsVorhanden);
    p->FStahlpilz->FForceStahlpilz = false;
    dynamic_cast<TLoadEC2&>(*p->FLoad).FVd = 600;
    TResultListEU again, fresh;
    reused.Calc(*p, again);
    TPZWCalcEC().Calc(*p, fresh);
    ASSERT_GT(fresh.Count(), 0u);
    EXPECT_EQ(fresh[0]->FResultKind, rkPZWErforderlich);
    EXPECT_EQ(ListBytes(again), ListBytes(fresh));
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

TEST_F(EC2DesignTest, StudsTooShortForTheSlabAreRefusedPerProduct) {
    // A 200 mm slab with 20 mm covers leaves studs of about 160 mm: the products with a longer
    // minimum length cannot be used.
    TSlab s;
    s.h = 200;
    s.d = 160;
    s.Vd = 450;
    auto p = MakePosition(s);
    Run(*p);
    const TResultListEU& list = fList;
    double hoehe = 0;
    int kurz = 0, ok = 0;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        if (list[i]->FResultKind != rkPZWErforderlich) continue;
        hoehe = list[i]->Stranglist()->FirstStandardschiene()->First()->AnkerList()[0]->FHeight;
    }
    ASSERT_GT(hoehe, 0);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const catalogue::TAnchorEUDB& produkt = dmPZWDB()->PZWDB().AnchorListEU()[i];
        const bool zuKurz = produkt.lmin.GetValueIn(lu_mm) > hoehe;
        EXPECT_EQ(list[i]->FResultKind, zuKurz ? rkPZWAnkerlaengeZuKlein : rkPZWErforderlich) << i;
        if (zuKurz) {
            EXPECT_EQ(list[i]->Stranglist()->Count(), 0u);
        }
        (zuKurz ? kurz : ok) += 1;
    }
    EXPECT_GT(kurz, 0);
    EXPECT_GT(ok, 0);
}

TEST_F(EC2DesignTest, SeismicLoadNeedsTheMinimumStudRatioAndAWiderStuddedZone) {
    TSlab s;
    s.Vd = 700;
    auto p = MakePosition(s);
    dynamic_cast<TLoadEU&>(*p->FLoad).FErdbebenbelastung = true;
    Run(*p);
    const TResultListEU& list = fList;
    // 0.16 fctm / fyk with fctm = 0.30 * 30^(2/3) = 2.8965 MPa (EN 1992-1-1 table 3.1): 0.00092687.
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const TCustomResultEU& r = *list[i];
        EXPECT_NEAR(r.FRhoErdbebenErf, 0.0009268698092214045, 1e-9);
        if (r.FResultKind == rkPZWErforderlich) {
            EXPECT_GT(r.FRhoErdbeben, r.FRhoErdbebenErf);
        }
        // The outer perimeter lies at least 3.5 h + 0.5 d from the column.
        EXPECT_GE(r.FrOut, 3.5 * 250 + 0.5 * 200);
    }
}

TEST_F(EC2DesignTest, DynamicLoadKeepsTheStressRangeOfTheStudsInZoneC) {
    // beta V_d,dyn / A_sc <= 70 / (1.15 eta) with A_sc the stud area in zone C.
    TSlab s;
    s.Vd = 700;
    s.Vddyn = 300;
    auto p = MakePosition(s);
    Run(*p);
    const TResultListEU& list = fList;
    int erforderlich = 0;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        const TCustomResultEU& r = *list[i];
        if (r.FResultKind != rkPZWErforderlich) continue;
        ++erforderlich;
        const double da = r.FAnkerdurchmesser.GetValueIn(lu_mm);
        const double asc = r.Stranglist()->AnchorCountC() * std::numbers::pi / 4 * da * da;
        EXPECT_LE(1.1 * 300e3 / asc, 70 / 1.15) << i;
    }
    EXPECT_GT(erforderlich, 0);
}

TEST_F(EC2DesignTest, ElementSlabJointCheckOnlyAddsStrings) {
    // The same slab cast on precast elements: the joint check runs for every laid result and can
    // only ask for more strings or refuse the product.
    TSlab s;
    s.Vd = 700;
    auto massiv = MakePosition(s);
    Run(*massiv);
    std::vector<std::size_t> straenge;
    for (std::size_t i = 0; i < fList.Count(); ++i) straenge.push_back(fList[i]->Stranglist()->Count());
    s.Bauteil = btElementDecke;
    auto element = MakePosition(s);
    Run(*element);
    ASSERT_EQ(fList.Count(), straenge.size());
    for (std::size_t i = 0; i < fList.Count(); ++i) {
        const auto& r = dynamic_cast<const TCustomECResult&>(*fList[i]);
        if (r.FResultKind == rkPZWErforderlich) {
            EXPECT_EQ(r.FElementDeckenResult->FElementDeckenResultKind, erkOK) << i;
            EXPECT_GE(r.Stranglist()->Count(), straenge[i]) << i;
        } else {
            EXPECT_EQ(r.FResultKind, rkPZWNichtMoeglichElementdecke) << i;
        }
    }
}

TEST_F(EC2DesignTest, ElementSlabJointWiderThanTheFirstStudAllowsIsRefused) {
    TSlab s;
    s.Vd = 700;
    s.Bauteil = btElementDecke;
    auto p = MakePosition(s);
    testing::SetMm(p->FBeton->FFugenbreite, 500);
    Run(*p);
    const TResultListEU& list = fList;
    for (std::size_t i = 0; i < list.Count(); ++i) {
        EXPECT_EQ(list[i]->FResultKind, rkPZWFugenbreiteInvalid) << i;
        EXPECT_EQ(list[i]->Stranglist()->Count(), 0u);
    }
}

TEST_F(EC2DesignTest, ADesignPerimeterOrDepthOfNoSizeIsNeverADesignWithoutStuds) {
    // A manual reduction beyond the whole critical perimeter, or an embedding depth beyond the
    // effective depth, leaves no perimeter or depth to carry any load.
    const struct { double DeltaU, Einbindetiefe; } cases[] = {{5000, 0}, {0, 250}};
    for (const auto& c : cases) {
        TSlab s;
        s.Vd = 100;
        auto p = MakePosition(s);
        p->FBeton->FAussparungManuell = c.DeltaU > 0;
        testing::SetMm(p->FBeton->FDeltaUKritManuell, c.DeltaU);
        testing::SetMm(p->FBeton->FEinbindetiefe, c.Einbindetiefe);
        Run(*p);
        for (std::size_t i = 0; i < fList.Count(); ++i) {
            EXPECT_EQ(fList[i]->FResultKind, rkPZWNichtMoeglich) << c.DeltaU << " " << c.Einbindetiefe;
            EXPECT_EQ(fList[i]->Stranglist()->Count(), 0u);
        }
    }
}

TEST_F(EC2DesignTest, TheOuterPerimeterLiesWhereTheManualAllowanceLeavesAPerimeter) {
    // 400 x 400, d = 200: the outer perimeter at a is 1600 + 2 pi a long; a manual allowance of
    // 5000 mm leaves nothing of it up to a = 541 mm, so no outer perimeter lies closer.
    TSlab s;
    s.Vd = 700;
    auto p = MakePosition(s);
    p->FBeton->FAussparungManuell = true;
    testing::SetMm(p->FBeton->FDeltaUaManuell, 5000);
    Run(*p);
    int erforderlich = 0;
    for (std::size_t i = 0; i < fList.Count(); ++i) {
        const TCustomResultEU& r = *fList[i];
        if (r.FResultKind != rkPZWErforderlich) continue;
        ++erforderlich;
        EXPECT_GT(r.FrOut, (5000 - 1600) / (2 * std::numbers::pi)) << i;
        EXPECT_GT(r.Fu2.GetValueIn(lu_mm), 0) << i;
        EXPECT_GT(r.Fvedbetaa, 0) << i;
    }
    EXPECT_GT(erforderlich, 0);
}

}  // namespace
}  // namespace pzw
