// The footing check's own parts: the critical-distance search, the soil-pressure deduction, the
// foundation resistances, the coefficients and the stud rows per rail.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "calc/eu/calc_fundament.h"
#include "design/rundschnitt_ec2.h"
#include "parameter/model/position.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

// ---- the critical-distance search ----

// A ratio v_Rd,c / v_Ed with its smallest value at aMin, positive everywhere.
struct TParabel {
    double Min;
    std::vector<double>* Tried;
    double operator()(double a) const {
        Tried->push_back(a);
        return 1.0 + (a - Min) * (a - Min) / 1e4;
    }
};

TEST(CriticalDistance, WithoutSoilPressureThePerimeterLiesAt2dpAndNothingIsTried) {
    std::vector<double> tried;
    const TCriticalDistance r = SearchCriticalDistance(0.0, 250.0, 10.0, TParabel{100, &tried});
    EXPECT_DOUBLE_EQ(r.a, 500.0);
    EXPECT_FALSE(r.Searched);
    EXPECT_TRUE(tried.empty());
}

TEST(CriticalDistance, TheSmallestRatioWithin2dpIsTakenAndOneBeyondGives2dp) {
    // 2 dp = 500 mm: a minimum at 340 mm is taken, one at 620 mm gives 500 mm.
    const struct {
        double min, step, expected;
    } cases[] = {{340, 10, 340}, {620, 10, 500}, {337, 1, 337}, {500, 10, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.min);
        std::vector<double> tried;
        const TCriticalDistance r = SearchCriticalDistance(150.0, 250.0, c.step, TParabel{c.min, &tried});
        EXPECT_TRUE(r.Searched);
        EXPECT_DOUBLE_EQ(r.aBest, c.min);
        EXPECT_DOUBLE_EQ(r.a, c.expected);
    }
}

TEST(CriticalDistance, TheSearchIsBoundAt10m) {
    // A ratio that never ends the search: every step up to 10000 mm is tried, none beyond.
    for (const double step : {10.0, 1.0}) {
        SCOPED_TRACE(step);
        std::vector<double> tried;
        const TCriticalDistance r = SearchCriticalDistance(100.0, 300.0, step, TParabel{20000, &tried});
        ASSERT_FALSE(tried.empty());
        EXPECT_DOUBLE_EQ(tried.front(), step);
        EXPECT_DOUBLE_EQ(tried.back(), 10000.0);
        EXPECT_EQ(r.Tries, static_cast<int>(10000.0 / step));
        EXPECT_DOUBLE_EQ(r.a, 600.0);  // the smallest ratio lay at 10 m, beyond 2 dp
    }
}

TEST(CriticalDistance, AVanishingLoadEndsTheSearch) {
    // The soil pressure takes the whole load from 200 mm on: the search stops there and takes
    // the best distance before it.
    std::vector<double> tried;
    const auto ratio = [&tried](double a) {
        tried.push_back(a);
        return a < 200.0 ? 3.0 - a / 100.0 : -1.0;
    };
    const TCriticalDistance r = SearchCriticalDistance(100.0, 300.0, 10.0, ratio);
    EXPECT_DOUBLE_EQ(tried.back(), 200.0);
    EXPECT_DOUBLE_EQ(r.a, 190.0);
}

TEST(CriticalDistance, NoPositiveRatioAtAllLeavesThePerimeterAt2dp) {
    // The load is gone at the first step already: the resistances 2 dp / a would be undefined
    // at a = 0, so the perimeter lies at 2 dp.
    int calls = 0;
    const TCriticalDistance r = SearchCriticalDistance(100.0, 300.0, 10.0, [&calls](double) {
        ++calls;
        return -1.0;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_DOUBLE_EQ(r.aBest, 0.0);
    EXPECT_DOUBLE_EQ(r.a, 600.0);
}

// ---- soil-pressure deduction ----

TEST(FootingSoilPressure, PlateDeductsSigma0TimesTheArea) {
    // Vd = 1000 kN, sigma0 = 200 kN/m2: 2 m2 leave 600 kN, 6 m2 nothing.
    EXPECT_DOUBLE_EQ(FootingVedred(TFootingKind::Platte, 1000, 200, 2.0, 0), 600.0);
    EXPECT_DOUBLE_EQ(FootingVedred(TFootingKind::Platte, 1000, 200, 6.0, 0), 0.0);
    // v_Ed = 0.6 x 1.15 x 1000 x 1000 / (4000 x 500) = 0.345 N/mm2.
    EXPECT_NEAR(FootingVedbeta(TFootingKind::Platte, 1000, 200, 2.0, 0, 1.15, 4000, 500), 0.345, 1e-12);
    EXPECT_DOUBLE_EQ(FootingVedbeta(TFootingKind::Platte, 1000, 200, 6.0, 0, 1.15, 4000, 500), 0.0);
    EXPECT_NEAR(FootingVdAnker(TFootingKind::Platte, 1000, 200, 2.0, 0, 1.15), 690.0, 1e-9);
    EXPECT_DOUBLE_EQ(FootingVdAnker(TFootingKind::Platte, 1000, 200, 6.0, 0, 1.15), 0.0);
}

TEST(FootingSoilPressure, SingleFootingDeductsItsShareOfTheFootingArea) {
    // 1 m2 of a 4 m2 footing takes a quarter of the load.
    EXPECT_DOUBLE_EQ(FootingVedred(TFootingKind::Einzelfundament, 1000, 0, 1.0, 4.0), 750.0);
    EXPECT_NEAR(FootingVedbeta(TFootingKind::Einzelfundament, 1000, 0, 1.0, 4.0, 1.0, 3000, 500), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(FootingVdAnker(TFootingKind::Einzelfundament, 1000, 0, 1.0, 4.0, 1.2), 900.0);
    // Beyond the footing's area v_Ed keeps its sign (and ends the search); the loads stay 0.
    EXPECT_LT(FootingVedbeta(TFootingKind::Einzelfundament, 1000, 0, 5.0, 4.0, 1.0, 3000, 500), 0.0);
    EXPECT_DOUBLE_EQ(FootingVedred(TFootingKind::Einzelfundament, 1000, 0, 5.0, 4.0), 0.0);
}

TEST(FootingSoilPressure, NoLoadAndNoPerimeterGiveNoStressInsteadOfNaN) {
    EXPECT_DOUBLE_EQ(FootingVedbeta(TFootingKind::Platte, 0, 200, 2.0, 0, 1.15, 4000, 500), 0.0);
    EXPECT_DOUBLE_EQ(FootingVdAnker(TFootingKind::Platte, 0, 200, 2.0, 0, 1.15), 0.0);
    EXPECT_DOUBLE_EQ(FootingVedbeta(TFootingKind::Platte, 1000, 200, 2.0, 0, 1.15, 0, 500), 0.0);
    // A footing without area is not relieved.
    EXPECT_DOUBLE_EQ(FootingVedred(TFootingKind::Einzelfundament, 1000, 0, 1.0, 0.0), 1000.0);
}

// ---- resistances (EN 1992-1-1, 6.4.4: v_Rd = C_Rd,c k (100 rho fck)^(1/3) 2d / a >= v_min 2d / a)

TEST(FootingResistance, TheConcreteResistanceGrowsWith2dOverA) {
    // d = 500, fck = 30, C_Rd,c = 0.12: k = 1 + sqrt(200 / 500) = 1 + 0.632456 = 1.632456,
    // v_min = 0.035 k^1.5 fck^0.5 = 0.035 x 2.085749 x 5.477226 = 0.399844 MPa.
    const double k = 1.632456, vmin = 0.399844;
    // rho = 0.5 %: 0.12 k 15^(1/3) = 0.483118 governs; at a = 400 times 2.5.
    EXPECT_NEAR(FootingResistance(0.12, k, 0.005, 30, vmin, 500, 400), 1.207794, 1e-6);
    EXPECT_NEAR(FootingResistance(0.12, k, 0.005, 30, vmin, 500, 1000), 0.483118, 1e-6);
    // rho = 0.1 %: v_min = 0.399844 governs.
    EXPECT_NEAR(FootingResistance(0.12, k, 0.001, 30, vmin, 500, 400), 0.999610, 1e-6);
    // At the column face the resistance is unbounded, never a division by zero.
    EXPECT_TRUE(std::isinf(FootingResistance(0.12, k, 0.005, 30, vmin, 500, 0)));
}

TEST(FootingCoefficients, TheInnerPerimeterSettingAndTheOverhang) {
    const struct {
        TFootingKind kind;
        TRundschnittCrkcType setting;
        bool gross;
        double crkc, crdc, crkcMitPZW;
    } cases[] = {
        {TFootingKind::Platte, crknone, false, 0.15, 0.10, 0.18},
        {TFootingKind::Platte, crk18div1_5, false, 0.18, 0.12, 0.18},
        {TFootingKind::Platte, crk18div1_4, false, 0.18, 0.18 / 1.4, 0.18},
        {TFootingKind::Einzelfundament, crk18div1_5, false, 0.15, 0.10, 0.15},
        {TFootingKind::Einzelfundament, crk18div1_4, true, 0.18, 0.18 / 1.4, 0.18},
        {TFootingKind::Einzelfundament, crknone, true, 0.15, 0.10, 0.18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.setting) * 10 + c.gross);
        EXPECT_DOUBLE_EQ(FootingCRkc(c.kind, c.setting, c.gross), c.crkc);
        EXPECT_NEAR(FootingCRdc(c.kind, c.setting, c.gross, 1.5), c.crdc, 1e-15);
        EXPECT_DOUBLE_EQ(FootingCRkcMitPZW(c.kind, c.gross), c.crkcMitPZW);
    }
}

// ---- stud rows ----

TEST(FootingAnkerAnzahl, RowsBeyond08d) {
    // d = 500: ls = 0.8 d = 400 needs only zone C, two (or three) studs.
    const struct {
        double ls;
        int C;
        double f;
        int count;
    } cases[] = {
        {400, 2, 0.75, 2},
        {400, 3, 0.5, 3},
        {0, 2, 0.75, 2},
        {400 + 750, 2, 0.75, 4},  // exactly two rows of 0.75 d
        {400 + 751, 2, 0.75, 5},  // a millimetre more needs a third
        {400 + 500, 3, 0.5, 5},   // one row of 0.5 d
        {std::numeric_limits<double>::infinity(), 2, 0.75, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ls);
        EXPECT_EQ(FootingAnkerAnzahl(c.ls, 500, c.C, c.f), c.count);
    }
    // d = 8 in, ls = 24.4 in: exactly three rows of 0.75 d beyond 0.8 d (the division in mm gives
    // 3.0000000000000004).
    EXPECT_EQ(FootingAnkerAnzahl(619.76, 203.2, 2, 0.75), 5);
}

TEST(FootingAnkerAnzahl, TheRowFactorByMemberAndZoneC) {
    EXPECT_DOUBLE_EQ(FootingAnkerFaktor(TFootingKind::Platte, 3, false), 0.5);
    EXPECT_DOUBLE_EQ(FootingAnkerFaktor(TFootingKind::Platte, 2, false), 0.75);
    EXPECT_DOUBLE_EQ(FootingAnkerFaktor(TFootingKind::Einzelfundament, 2, false), 0.5);
    EXPECT_DOUBLE_EQ(FootingAnkerFaktor(TFootingKind::Einzelfundament, 2, true), 0.75);
    EXPECT_DOUBLE_EQ(FootingAnkerFaktor(TFootingKind::Einzelfundament, 3, true), 0.5);
}

// ---- single footings after the layout ----

TEST(EinzelfundamentKind, OverhangChecksAfterTheLayout) {
    // d = 400 mm; the last stud at 500 mm: 1.5 d + 500 = 1100 mm.
    const struct {
        const char* name;
        bool reduziert;
        double ux, uy, bereichAussen;
        TResultKind kind;
    } cases[] = {
        {"unequal overhangs with reduced studs", true, 600, 800, 2000, rkPZWFundamentueberstandOut},
        {"unequal overhangs win over the diagonal", true, 800, 1000, 2000, rkPZWFundamentueberstandOut},
        {"equal overhangs, diagonal 990 within 1100", true, 700, 700, 2000, rkPZWErforderlich},
        {"equal overhangs, diagonal 1131 beyond 1100", true, 800, 800, 2000, rkPZWKeineGleichLangenLeisten},
        {"unequal overhangs without reduced studs", false, 600, 800, 2000, rkPZWErforderlich},
        {"the outer zone beyond the overhang, short of the diagonal", false, 600, 800, 700,
         rkPZWFundamentueberstandTeilweise},
        {"the outer zone within the overhang", false, 600, 800, 550, rkPZWErforderlich},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EinzelfundamentKind(rkPZWErforderlich, c.reduziert, c.ux, c.uy, 400, 500, c.bereichAussen),
                  c.kind);
    }
    // Only a required design is checked.
    EXPECT_EQ(EinzelfundamentKind(rkPZWNichtErforderlich, true, 600, 800, 400, 500, 700),
              rkPZWNichtErforderlich);
}

// ---- perimeter areas ----

// A Eurocode 2 position with a column of the type and sides (mm), in metric units.
std::unique_ptr<TPZWPosition> SpaltenPosition(TStuetzentyp aTyp, double aA, double aB) {
    SwitchUnitSystem(false);
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    p->FStuetze->FTyp = aTyp;
    p->FStuetze->FA.SetValueInGlobalUnit(aA, true);
    p->FStuetze->FB.SetValueInGlobalUnit(aB, true);
    return p;
}

// Columns of every shape, inside, at an edge and at a corner, at several distances.
TEST(FootingPerimeterArea, TheClosedFormEqualsThePolygonOfChords) {
    const struct {
        TStuetzentyp typ;
        double A, B;
        TStuetzeRaenderSet raender;
    } cases[] = {
        {stEckig, 400, 400, {}},    {stEckig, 1500, 300, {}},       {stRund, 500, 500, {}},
        {stOval, 800, 300, {}},     {stEckig, 400, 400, {srtOben}}, {stRund, 400, 400, {srtOben, srtLinks}},
        {stWandEnde, 300, 300, {}},
    };
    for (const auto& c : cases) {
        const auto position = SpaltenPosition(c.typ, c.A, c.B);
        TPZWPosition& p = *position;
        p.FStuetze->FRaender = c.raender;
        p.FStuetze->FRandA.SetValueInGlobalUnit(200, true);
        p.FStuetze->FRandB.SetValueInGlobalUnit(300, true);
        TFootingPerimeter perimeter(p, TFootingKind::Einzelfundament);
        for (const double a : {1.0, 137.0, 400.0, 1250.0}) {
            SCOPED_TRACE(static_cast<int>(c.typ) * 100000 + a);
            TRundschnittEC2 r;
            r.InitRundschnitt(*p.FStuetze, *p.FBeton, p.FBeton->Nutzhoehe(), a, false);
            ASSERT_GT(r.Count(), 0);
            EXPECT_NEAR(PerimeterArea(r), r.A(), 1e-9 * std::fabs(r.A()));
            const double boden = p.FStuetze->A_Bodenpressung(nullptr, *p.FBeton, a, nullptr);
            EXPECT_NEAR(perimeter.BodenFlaeche(a), boden, 1e-12);
            perimeter.Build(a);
            EXPECT_NEAR(perimeter.Flaeche(), boden, 1e-12);
        }
    }
}

TEST(FootingPerimeterArea, InteriorPerimetersStayWithinTheirBounds) {
    // Whatever the builder reduces or an opening cuts, an interior column's perimeter is never
    // longer than 2 (A + B) + 2 pi a and never encloses more than (A + 2a)(B + 2a).
    const struct {
        TStuetzentyp typ;
        double A, B;
        bool opening;
    } cases[] = {
        {stEckig, 400, 400, false}, {stEckig, 2000, 250, false}, {stEckig, 400, 400, true},
        {stRund, 500, 200, false},  {stRund, 300, 900, true},    {stOval, 900, 300, false},
    };
    for (const auto& c : cases) {
        const auto position = SpaltenPosition(c.typ, c.A, c.B);
        TPZWPosition& p = *position;
        if (c.opening) p.FBeton->FAussparungen.NewRect({0, 900, 0}, 300, 200);
        p.CalcSchnitte(TStahlpilzInfo{});
        ASSERT_TRUE(HasPerimeterBounds(c.typ, true));
        TFootingPerimeter perimeter(p, TFootingKind::Einzelfundament);
        for (const double a : {0.0, 1.0, 180.0, 750.0, 2400.0}) {
            SCOPED_TRACE(static_cast<int>(c.typ) * 100000 + a);
            perimeter.Build(a);
            EXPECT_LE(perimeter.u(), PerimeterUMax(c.typ, c.A, c.B, a) * (1 + 1e-12));
            EXPECT_LE(perimeter.BodenFlaeche(a) * 1e6, PerimeterAreaMax(c.typ, c.A, c.B, a) * (1 + 1e-12));
        }
    }
    // Edge columns and walls have none.
    EXPECT_FALSE(HasPerimeterBounds(stEckig, false));
    EXPECT_FALSE(HasPerimeterBounds(stWandEnde, true));
}

}  // namespace
}  // namespace pzw
