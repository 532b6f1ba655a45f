// The approval calculators of continuous walls and long columns: the shear check of a wall side
// or shear zone against the variable-strut-angle rules of EN 1992-1-1 6.2 with the approval's
// coefficients, the spacing and stud-count rules, the corner share of a long column, and designs
// in this process and through the built library. Expected values are worked by hand or in Python
// from the published formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "calc/eu/calc_gutachten.h"
#include "calc/eu/calc_gutachten_stuetze.h"
#include "calc/eu/calc_gutachten_wand.h"
#include "calc/eu/make_calc.h"
#include "calc_eu_fixtures.h"
#include "design/verlegeabschnitt.h"
#include "parameter/metric_units_fixture.h"

namespace pzw {
namespace {

using testing::CallEntry;
using testing::MakeLongColumn;
using testing::MakePosition;
using testing::MakeWall;
using testing::SetMm;
using testing::TCalcModule;
using testing::TSlab;
using testing::TWall;

constexpr double pi = std::numbers::pi;

// ---- the rules on their own ----

TEST(ShearZoneRules, StripFootingPassesTheOverhangShare) {
    const struct {
        double ue, A, factor;
    } cases[] = {{450, 300, 0.75}, {300, 600, 0.5}, {0, 300, 0.0}, {1000, 0, 1.0}};
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(StreifenfundamentFaktor(c.ue, c.A), c.factor) << c.ue;
}

TEST(ShearZoneRules, CotThetaOfTheStrutSettings) {
    const struct {
        TDruckstrebenwinkel dw;
        double Vrdcc, Ved, cot;
    } cases[] = {
        {dwAuto, 50, 100, 2.4},   // 1.2 / (1 - 0.5)
        {dwAuto, 90, 100, 3.0},   // 12, capped
        {dwAuto, 100, 100, 3.0},  // the formula divides by zero: the cap, its limit from below
        {dwAuto, 120, 100, 1.0},  // Vrdcc above Ved: negative, raised to 1
        {dwAuto, 10, 100, 1.3333333333333333},
        {dwAuto, 0, 0, 1.0},  // no load
        {dw1_2, 50, 100, 1.2},
        {dw1_0, 50, 100, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CotTheta(c.dw, c.Vrdcc, c.Ved), c.cot, 1e-12) << c.Vrdcc << " " << c.Ved;
}

TEST(ShearZoneRules, ApprovalStrutAngle) {
    // cot((0.8 + 0.1 dv / 200) t - (2.3 - 1.15 dv / 200)), t in degrees, within [1.2, 4]
    // (values from Python's math module).
    const struct {
        double cot, dv, expected;
    } cases[] = {
        {1.0, 200, 1.2195882794726436},  // 0.9 * 45 - 1.15 = 39.35 degrees
        {3.0, 200, 3.6202443765329977},  // 0.9 * 18.435 - 1.15
        {2.0, 100, 2.6248849469071067},  // 0.85 * 26.565 - 1.725
        {1.0, 400, 1.2},                 // t itself: cot 1, raised to 1.2
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CotThetaPZW(ArcCot(c.cot), c.dv), c.expected, 1e-9) << c.cot << " " << c.dv;
    // A strut flatter than cot 4 is capped: theta = 10 degrees at dv = 400 gives cot 10 degrees = 5.67.
    EXPECT_DOUBLE_EQ(CotThetaPZW(10 * pi / 180, 400), 4.0);
    // A negative angle is raised to 1.2: theta = 1 degree at dv = 200 gives 0.9 - 1.15 < 0.
    EXPECT_DOUBLE_EQ(CotThetaPZW(pi / 180, 200), 1.2);
    EXPECT_DOUBLE_EQ(ArcCot(0), pi / 2);
    EXPECT_NEAR(ArcCot(1), pi / 4, 1e-15);
}

TEST(ShearZoneRules, SideResistancesFollowTheFormulas) {
    TQuerkraftEingabe e;
    e.Ved = 300;
    e.bw = 1000;
    e.dv = 200;
    e.z = 150;
    e.fck = 30;
    e.fcd = 17;
    e.GammaC = 1.5;
    e.Kappa = 2;
    e.Faktorvmin = 0.0525;
    e.RhoX = 1.0;
    TCalcResultQuerkraft s;
    BerechneQuerkraft(e, s);
    // Worked in Python from EN 1992-1-1 6.2 with the approval's coefficients:
    // VRd,c = 0.15 / 1.5 * 2 * (30 * 1)^(1/3) * 200 * 1000 / 1000 = 124.289 kN (above vmin 0.542),
    // v_min = 0.0525 / 1.5 * 2^1.5 * 30^0.5 = 0.54222 MPa, VRd,cc = 0.24 * 30^(1/3) * 150 = 111.860 kN,
    // cot theta = 1.2 / (1 - 111.860 / 300) = 1.91347, VRd,max = 17 * 1000 * 150 * 0.75 / 1000 /
    // (cot + 1 / cot) = 785.072 kN.
    EXPECT_NEAR(s.Vrdc, 124.28930023815434, 1e-9);
    EXPECT_NEAR(s.Vmin, 0.5422176684690383, 1e-12);
    EXPECT_NEAR(s.Vrdcc, 111.8603702143389, 1e-9);
    EXPECT_NEAR(1 / std::tan(s.theta), 1.9134724587803835, 1e-12);
    EXPECT_NEAR(s.Vrdmax, 785.0719207601238, 1e-9);
    // vmin governs a lightly reinforced side: 0.54222 * 200 = 108.444 kN.
    e.RhoX = 0.1;
    BerechneQuerkraft(e, s);
    EXPECT_NEAR(s.Vrdc, 108.44353369380767, 1e-9);
}

TEST(ShearZoneRules, SpacingAlongTheRails) {
    const struct {
        double Ved, h, fck, slmax;
    } cases[] = {
        {0.3, 200, 30, 150}, {0.3, 300, 30, 240}, {0.3, 500, 30, 300}, {0.3, 500, 50, 200},
        {0.3, 400, 30, 320}, {0.4, 400, 30, 240}, {0.4, 800, 30, 300}, {0.4, 500, 60, 200},
        {0.4, 500, 30, 250}, {0.6, 300, 30, 75},  {0.6, 400, 30, 100}, {0.9, 1000, 30, 200},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetSlmaxWand(c.Ved, 1.0, c.h, c.fck), c.slmax)
            << c.Ved << " " << c.h << " " << c.fck;
}

TEST(ShearZoneRules, StudsPerRail) {
    const struct {
        double sl, L;
        int n;
    } cases[] = {{180, 500, 4}, {400, 100, 2}, {180, 630, 4}, {180, 631, 5},
                 {150, 600, 5}, {150, 0, 2},   {0, 500, 2}};
    for (const auto& c : cases) EXPECT_EQ(CalcAnkerProSchiene(c.sl, c.L), c.n) << c.sl << " " << c.L;
}

TEST(ShearZoneRules, StudDiameterLimitOfTheSlab) {
    EXPECT_FALSE(IsDurchmesserZuGross(16, 160));  // 4 sqrt(16) = 16
    EXPECT_TRUE(IsDurchmesserZuGross(20, 160));
    EXPECT_FALSE(IsDurchmesserZuGross(20, 250));  // 4 sqrt(25) = 20
    EXPECT_TRUE(IsDurchmesserZuGross(20.001, 250));
}

TEST(ShearZoneRules, RequiredDiameterAndSteelResistance) {
    // sqrt(4 / pi * 150 / 3 * 1000 * 300 / (150 * 500 / 1.15) / 2) from Python: 12.1005.
    EXPECT_NEAR(CalcErfDurchmesserQuerkraft(150, 3, 300, 150, 500, 1.15, ArcCot(2)), 12.100518486599807,
                1e-9);
    // Three rails of 12 mm studs every 150 mm: As = 3 * 113.1 / 150 mm2/mm.
    const double as = 3 * pi * 36 / 150;
    const TQuerkraftStahl s = BerechneQuerkraftStahl(3, pi * 36, 150, 500, ArcCot(2), 150, 1.15);
    EXPECT_NEAR(s.AsPZW, as, 1e-12);
    EXPECT_NEAR(s.Vrdsy, 500 * as * 0.001 * 2 * 150 / 1.15, 1e-9);
    EXPECT_NEAR(s.DeltaVrdsy, 70 * as * 0.001 * 2 * 150 / 1.15, 1e-9);
}

TEST(CornerShare, FourCornersOfALongColumn) {
    // 6 m spans on every side, a = b = 1.2 m, Lx = Ly = 0.6 m: corner (3 - 0.6 + 0.3)^2 = 7.29 m2
    // of 36 m2, four corners: 0.81 Vd.
    const TLangstuetzeMasse m{1.2, 1.2, 0.6, 0.6, 6, 6, 6, 6};
    EXPECT_DOUBLE_EQ(Lasteinzugsflaeche(m), 36.0);
    EXPECT_NEAR(Eckflaeche(m), 7.29, 1e-12);
    EXPECT_EQ(AnzahlEckbereiche(m), 4);
    EXPECT_NEAR(Ecklast(m, 1000), 810, 1e-9);
    EXPECT_NEAR(QuerkraftflaecheX(m), 0.6 * 3, 1e-12);
    EXPECT_NEAR(QuerkraftflaecheY(m), 0.6 * 3, 1e-12);
}

TEST(CornerShare, RegionCountsAndAreas) {
    const struct {
        TLangstuetzeMasse m;
        int count;
        double area;
    } cases[] = {
        // Only a long: the corner spans the whole depth across top and bottom, the larger side.
        {{1.2, 0.3, 0.6, 0.3, 5, 7, 6, 4}, 2, (3.5 - 0.6 + 0.3) * 5},
        // Only b long: the table's last row with the larger of top and bottom.
        {{0.3, 1.2, 0.3, 0.6, 6, 6, 8, 4}, 2, 6 * (4 - 0.6 + 0.3)},
        // Neither long: one region.
        {{0.4, 0.4, 0.4, 0.4, 6, 6, 6, 4}, 1, 6 * (3 - 0.2 + 0.2)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AnzahlEckbereiche(c.m), c.count);
        EXPECT_NEAR(Eckflaeche(c.m), c.area, 1e-12);
    }
}

TEST(CornerShare, StudsPerRailOnAFoundationPlate) {
    const struct {
        double ls, d;
        int c, n;
    } cases[] = {
        {240, 300, 3, 2},  // ls = 0.8 d: 2, also with three studs in zone C
        {240, 300, 2, 2},
        {690, 300, 2, 4},  // (690 - 240) / 225 = 2, + 2
        {690, 300, 3, 6},  // (690 - 240) / 150 = 3, + 3
        {700, 300, 2, 5},
        // 24.4 in - 0.8 x 8 in = 18 in, exactly three rows of 0.75 x 8 in (the division in mm
        // gives 3.0000000000000004): 3 + 2.
        {619.76, 203.2, 2, 5},
    };
    for (const auto& c : cases) EXPECT_EQ(AnkerAnzahlLangstuetzeFundament(c.ls, c.d, c.c), c.n) << c.ls;
}

TEST(CornerShare, OptimisedPlacingTypes) {
    EXPECT_EQ(VerlegeartOptimiert(vaStandard), vaGeteiltOptimiert);
    EXPECT_EQ(VerlegeartOptimiert(vaGeteiltOptimiert), vaGeteiltOptimiert);
    EXPECT_EQ(VerlegeartOptimiert(vaUnGeteilt), vaUnGeteiltOptimiert);
    EXPECT_EQ(VerlegeartOptimiert(vaUnGeteiltOptimiert), vaUnGeteiltOptimiert);
}

// ---- positions ----

class ApprovalWallTest : public testing::CalcSessionTest {};

// Result k of a wall calculation with its only direction item (the item null when the result is
// no approval wall result or has another number of items).
struct TWallItem {
    const TResultEC2_Z90_9_901Wand* w = nullptr;
    const TResultEC2_Z90_9_901Item* item = nullptr;
};
TWallItem OnlyWallItem(const TResultListEU& aList, std::size_t k) {
    const auto* w = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(aList[k]);
    if (!w || w->FItems->Count() != 1) return {w, nullptr};
    return {w, &*(*w->FItems)[0]};
}

TEST_F(ApprovalWallTest, OneSidedWallIsCheckedOnTheRight) {
    auto p = MakeWall({});
    TPZWCalcEC_Z90_9_901_Wand calc;
    calc.SetPosition(*p);
    TCalcResultEC2_Z_90_9_901Wand r;
    calc.NachweisWand(r);
    EXPECT_DOUBLE_EQ(r.z, 150);  // min(180, max(200 - 25 - 30, 200 - 50))
    const TCalcResultQuerkraft& s = r.QuerkraftRechts;
    EXPECT_DOUBLE_EQ(s.Ved, 300);
    EXPECT_NEAR(s.Vrdc, 124.28930023815434, 1e-9);  // 0.1 * 2 * 30^(1/3) * 200
    EXPECT_EQ(r.FResultKind, rkPZWErforderlich);
    EXPECT_NEAR(r.FAuslastung, 100 * 300 / s.Vrdmax, 1e-9);
    EXPECT_EQ(r.QuerkraftLinks.Ved, 0.0);

    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    int designed = 0;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const auto [w, only] = OnlyWallItem(list, k);
        ASSERT_NE(only, nullptr);
        SCOPED_TRACE(w->FAnkerdurchmesser.GetValueIn(lu_mm));
        const TResultEC2_Z90_9_901Item& item = *only;
        EXPECT_EQ(item.FDirection, qRight);
        // Ved / VRd,max = 0.38: the middle row, 0.6 h = 150; h < 400 and rhoY / rhoX = 1: 1.5 h.
        EXPECT_EQ(item.Fsl, 150);
        EXPECT_EQ(item.FFirst, 75);
        EXPECT_DOUBLE_EQ(item.Fsqmax, 375);
        EXPECT_EQ(item.Fls, 600);
        if (w->FResultKind != rkPZWErforderlich) continue;
        ++designed;
        // The strings pass every condition: diameter, string spacing, fatigue.
        const int n = static_cast<int>(w->Stranglist()->Count());
        ASSERT_GE(n, 2);
        EXPECT_NEAR(item.Fsq, std::nearbyint(1000.0 / n), 0.5);
        EXPECT_LT(item.Fsq, 375);
        const double da = w->FAnkerdurchmesser.GetValueIn(lu_mm);
        const double cotPZW = 1 / std::tan(item.FThetaPZW);
        const double fyk = 500;
        EXPECT_GT(da, std::sqrt(4 / pi * 150.0 / n * 1000 * 300 / (150 * fyk / 1.15) / cotPZW));
        EXPECT_EQ(w->FAnzahlStraenge, n);
        // Five studs per rail reach 600 mm: (5 - 0.5) 150 >= 600.
        EXPECT_EQ(w->Stranglist()->AnchorCount(), 5 * n);
    }
    EXPECT_GT(designed, 0);
}

TEST_F(ApprovalWallTest, TwoSidedWallTakesTheLargerUtilisation) {
    auto p = MakeWall({stWandZweiseitig, 200, 350});
    TPZWCalcEC_Z90_9_901_Wand calc;
    calc.SetPosition(*p);
    TCalcResultEC2_Z_90_9_901Wand r;
    calc.NachweisWand(r);
    EXPECT_DOUBLE_EQ(r.QuerkraftLinks.Ved, 350);
    EXPECT_NEAR(r.FAuslastung, 100 * 350 / r.QuerkraftLinks.Vrdmax, 1e-9);
    TResultListEU list;
    calc.Calc(*p, list);
    const auto* w = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(list[0]);
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->FItems->Count(), 2u);
    EXPECT_NE(w->FItems->GetItemByDirection(qLeft), nullptr);
    EXPECT_NE(w->FItems->GetItemByDirection(qRight), nullptr);
}

TEST_F(ApprovalWallTest, OnlyTheLoadedSideGetsStrings) {
    // Left 100 kN below VRd,c = 124.3 kN, right 300 kN above it.
    auto p = MakeWall({stWandZweiseitig, 300, 100});
    TPZWCalcEC_Z90_9_901_Wand calc;
    TResultListEU list;
    calc.Calc(*p, list);
    int designed = 0;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const TCustomResultEU& r = *list[k];
        if (r.FResultKind != rkPZWErforderlich) continue;
        ++designed;
        const TCustomSchienenstrangList& straenge = *r.Stranglist();
        ASSERT_GT(straenge.Count(), 0u);
        for (std::size_t i = 0; i < straenge.Count(); ++i) EXPECT_EQ(straenge[i]->FAngle, 0.0);  // right side
    }
    EXPECT_GT(designed, 0);
}

TEST_F(ApprovalWallTest, StripFootingReducesTheShearAndMeasuresFromTheFace) {
    auto p = MakeWall({stWandEinseitig, 300, 0, 400, btStreifenFundament});
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    SetMm(beton.FFundamentueberstand_x, 375);  // 375 / (125 + 375) = 0.75
    dynamic_cast<TLoadEC2&>(*p->FLoad).FBodenpressung_r = 200;
    TPZWCalcEC_Z90_9_901_Wand calc;
    calc.SetPosition(*p);
    TCalcResultEC2_Z_90_9_901Wand r;
    calc.NachweisWand(r);
    EXPECT_DOUBLE_EQ(r.QuerkraftRechts.Ved, 300);
    EXPECT_DOUBLE_EQ(r.QuerkraftRechts.Vedred, 225);
    TResultListEU list;
    calc.Calc(*p, list);
    const auto* w = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(list[0]);
    ASSERT_NE(w, nullptr);
    const TResultEC2_Z90_9_901Item& item = *(*w->FItems)[0];
    // ls = (vd - VRd,c) 1000 / sigma - A / 2.
    EXPECT_EQ(item.Fls, std::nearbyint((300 - item.FVrdc) * 1000 / 200 - 125));
}

// A wall 3 m long on a foundation plate: VRd,c = 0.15 / gamma_c kappa (fck rho)^(1/3) d B holds
// for the whole wall, here 0.1 x 2 x (30 x 0.9)^(1/3) x 200 = 120 kN/m times 3 m = 360 kN, while vd
// and the soil pressure are per metre. The reinforced length (approval rule, per metre of wall):
// ls = d + (vd - 1000 VRd,c / B) 1000 / sigma = 200 + (216 - 120) 1000 / 80 = 1400 mm (with the
// whole-wall VRd,c: 200 + (216 - 360) 1000 / 80 = -1600 mm). h = 350, Ved = 648 kN <= 0.3 VRd,max
// (cot theta = 1): sl = 0.8 h = 280, and (n - 0.5) 280 >= 1400 first for n = 6 studs per rail.
// On a strip footing ls = (vd - 1000 VRd,c / B) 1000 / sigma - A / 2 = 1200 - 125 = 1075 mm.
TEST_F(ApprovalWallTest, FootingLengthTakesTheResistancePerMetreOfWall) {
    const struct {
        TBauteilposition Bauteil;
        int ls;
    } cases[] = {{btFundamentPlatte, 1400}, {btStreifenFundament, 1075}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ls);
        TSlab s;
        s.Code = bvEC2_Z_90_9_901;
        s.Typ = stWandEinseitig;
        s.A = 250;
        s.B = 3000;
        s.h = 350;
        s.d = 200;
        s.Rho = 0.9;
        s.Bauteil = c.Bauteil;
        s.Anordnung = leaHalfOrthogonalWand;
        auto p = MakePosition(s);
        auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
        SetMm(beton.FEinbindetiefe, 0);
        SetMm(beton.FBetondeckungUnten, 30);  // z = 140
        SetMm(beton.FFundamentueberstand_x, 5000);
        beton.FDruckstrebenwinkel = dw1_0;
        auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
        load.Fvd_r = 216;
        load.FBodenpressung_r = 80;
        TPZWCalcEC_Z90_9_901_Wand calc;
        TResultListEU list;
        calc.Calc(*p, list);
        int designed = 0;
        for (std::size_t k = 0; k < list.Count(); ++k) {
            const auto [w, only] = OnlyWallItem(list, k);
            ASSERT_NE(only, nullptr);
            const TResultEC2_Z90_9_901Item& item = *only;
            EXPECT_NEAR(item.FVrdc, 360, 1e-9);
            EXPECT_EQ(item.Fls, c.ls);
            if (c.Bauteil != btFundamentPlatte || w->FResultKind != rkPZWErforderlich) continue;
            ++designed;
            EXPECT_EQ(item.Fsl, 280);
            const TCustomSchienenstrangList& straenge = *w->Stranglist();
            ASSERT_GT(straenge.Count(), 0u);
            EXPECT_EQ(straenge.AnchorCount(), 6 * static_cast<int>(straenge.Count()));
        }
        if (c.Bauteil == btFundamentPlatte) {
            EXPECT_GT(designed, 0);
        }
    }
}

// Walls that need no studs or cannot have them lay no string. Studs thicker than the slab's limit
// 4 sqrt(h / 10) are refused first, whether studs are needed or not.
TEST_F(ApprovalWallTest, WallsWithoutADesignLayNoStrings) {
    const double unchecked = -1;
    const struct {
        const char* What;
        TWall Wall;
        std::function<void(TPZWPosition&)> Change;
        double MaxDiameter;  // 4 sqrt(h / 10), mm
        TResultKind Kind;    // of the products up to the limit
        TResultKind AlsoKind;
        double Auslastung;
    } cases[] = {
        // 100 kN below VRd,c = 124.289 kN: 100 / 124.289 = 80.457 %.
        {"no load beyond the resistance",
         {stWandEinseitig, 100},
         [](TPZWPosition&) {},
         20,
         rkPZWNichtErforderlich,
         rkPZWNichtErforderlich,
         80.45744871713582},
        // The reinforced length of a footing divides by the side's soil pressure: without one
        // there is no length, and the side that needs studs cannot be designed.
        {"footing side without soil pressure",
         {stWandEinseitig, 300, 0, 400, btStreifenFundament},
         [](TPZWPosition& p) {
             SetMm(dynamic_cast<TBetonEU&>(*p.FBeton).FFundamentueberstand_x, 375);
             dynamic_cast<TLoadEC2&>(*p.FLoad).FBodenpressung_r = 0;
         },
         25.3,
         rkPZWNichtMoeglich,
         rkPZWNichtMoeglich,
         unchecked},
        // rhoY / rhoX < 0.2 allows no string spacing (sqmax = 0): the search ends with no layout
        // (or, before it, with studs too short).
        {"no string spacing",
         {},
         [](TPZWPosition& p) { dynamic_cast<TBewehrungEU&>(*p.FBewehrung).FRhoY = 0.1; },
         20,
         rkPZWKeineLeistenanordnung,
         rkPZWAnkerlaengeZuKlein,
         unchecked},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        auto p = MakeWall(c.Wall);
        c.Change(*p);
        TPZWCalcEC_Z90_9_901_Wand calc;
        TResultListEU list;
        calc.Calc(*p, list);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            const TCustomResultEU& r = *list[k];
            const double da = r.FAnkerdurchmesser.GetValueIn(lu_mm);
            SCOPED_TRACE(da);
            if (da > c.MaxDiameter) {
                EXPECT_EQ(r.FResultKind, rkPZWDurchmesserZuGross);
            } else {
                EXPECT_TRUE(r.FResultKind == c.Kind || r.FResultKind == c.AlsoKind)
                    << static_cast<int>(r.FResultKind);
            }
            if (c.Auslastung != unchecked) {
                EXPECT_NEAR(r.FAuslastung, c.Auslastung, 1e-9);
            }
            EXPECT_EQ(r.Stranglist()->Count(), 0u);
        }
    }
}

// A wall that cannot be reinforced keeps the values of the check that failed. 1800 kN on 1 m of
// wall (d = 200, c = 25, C30/37, strut angle by the load): z = min(0.9 d, max(d - c - 30, d - 2 c))
// = 150 mm; V_Rd,cc = 0.24 fck^(1/3) bw z = 0.24 x 30^(1/3) x 1000 x 150 / 1000 = 111.86 kN;
// cot theta = 1.2 / (1 - V_Rd,cc / V_Ed) = 1.2 / (1 - 111.86 / 1800) = 1.2795;
// V_Rd,max = fcd bw z 0.75 / (cot theta + tan theta) = 17 x 1000 x 150 x 0.75 / 1000 / (1.2795 +
// 0.7815) = 927.9 kN, below V_Ed: no solution, utilisation 1800 / 927.9 = 194 %.
TEST_F(ApprovalWallTest, FailedWallKeepsTheCheckThatFailed) {
    auto p = MakeWall({stWandEinseitig, 1800});
    TPZWCalcEC_Z90_9_901_Wand calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    const double vrdcc = 0.24 * std::cbrt(30.0) * 1000 * 150 / 1000;
    const double cot = 1.2 / (1 - vrdcc / 1800);
    const double vrdmax = 17.0 * 1000 * 150 * 0.75 / 1000 / (cot + 1 / cot);
    EXPECT_NEAR(vrdmax, 927.9, 0.05);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const auto [w, item] = OnlyWallItem(list, k);
        ASSERT_NE(w, nullptr);
        SCOPED_TRACE(w->FAnkerdurchmesser.GetValueIn(lu_mm));
        EXPECT_TRUE(w->FResultKind == rkPZWNichtMoeglich || w->FResultKind == rkPZWDurchmesserZuGross);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->FDirection, qRight);
        EXPECT_DOUBLE_EQ(item->FVedred, 1800);
        EXPECT_NEAR(item->FVrdmax, vrdmax, 1e-6);
        EXPECT_NEAR(w->FAuslastung, 100 * 1800 / vrdmax, 1e-6);
        EXPECT_EQ(w->Stranglist()->Count(), 0u);
    }
}

TEST_F(ApprovalWallTest, ThinSlabRefusesThickStuds) {
    auto p = MakeWall({stWandEinseitig, 150, 0, 160});
    TPZWCalcEC_Z90_9_901_Wand calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const auto* w = dynamic_cast<const TResultEC2_Z90_9_901Wand*>(list[k]);
        ASSERT_NE(w, nullptr);
        const double da = w->FAnkerdurchmesser.GetValueIn(lu_mm);
        EXPECT_EQ(w->FResultKind == rkPZWDurchmesserZuGross, da > 16) << da;
        EXPECT_EQ(w->FItems->Count(), 1u);  // the items stay
    }
}

class LongColumnTest : public testing::CalcSessionTest {};

// The run of a long-column calculator's steps, with its record r.
struct TLongColumnRun : TRunEC2 {
    TLongColumnRun() : TRunEC2(std::make_unique<TCalcResultEC2_Z_90_9_901Stuetze>()) {}
    TCalcResultEC2_Z_90_9_901Stuetze& r = static_cast<TCalcResultEC2_Z_90_9_901Stuetze&>(*Nachweis);
};

TEST_F(LongColumnTest, CornerLoadOfTheExample) {
    auto p = MakeLongColumn(1000, btMassivDecke, 1200, 1200);
    TPZWCalcEC_Z90_9_901_Stuetze_Platte calc;
    calc.SetPosition(*p);
    const TRunEU run;
    EXPECT_EQ(calc.GetAnzahlEckbereiche(run), 4);
    EXPECT_NEAR(calc.GetEckflaeche(run), 7.29, 1e-9);
    EXPECT_NEAR(calc.GetEcklast(run), 810, 1e-6);
}

TEST_F(LongColumnTest, ShearZoneAboveThirtyPercentIsNotPossible) {
    // dw1_2 fixes cot theta = 1.2, so VRd,max of the 600 mm zone does not depend on the load:
    // fcd 0.75 bw z / (1.2 + 1 / 1.2) with z = 150; the zone takes 1.8 / 36 of Vd.
    const struct {
        double share;
        TResultKind kind;
    } cases[] = {{0.31, rkPZWNichtMoeglich}, {0.29, rkPZWErforderlich}};
    for (const auto& c : cases) {
        auto p = MakeLongColumn(1);
        auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
        beton.FDruckstrebenwinkel = dw1_2;
        const double vrdmax = beton.fcd(bvEC2_Z_90_9_901) * 0.75 * 600 * 150 / 1000 / (1.2 + 1 / 1.2);
        dynamic_cast<TLoadEC2&>(*p->FLoad).FVd = c.share * vrdmax * 36 / 1.8;
        TPZWCalcEC_Z90_9_901_Stuetze_Platte calc;
        calc.SetPosition(*p);
        TLongColumnRun run;
        auto& r = run.r;
        r.FResultKind = rkPZWErforderlich;
        calc.NachweisQuerkraftbereiche(run);
        EXPECT_EQ(r.FResultKind, c.kind) << c.share;
        EXPECT_NEAR(r.RangeTop.Vrdmax, vrdmax, 1e-9);
        EXPECT_NEAR(r.FAuslastung, 100 * c.share / 0.3, 1e-9);
        EXPECT_EQ(r.RangeLeft.Ved, 0.0);  // b is not long
    }
    EXPECT_GE(100 * 0.31 / 0.3, 103.3);
}

TEST_F(LongColumnTest, PlateMaximumResistanceUsesTheStudCoefficient) {
    auto p = MakeLongColumn(600, btFundamentPlatte);
    p->FEinstellung->FInnererRundschnittCRkc = crknone;
    dynamic_cast<TLoadEC2&>(*p->FLoad).FBodenpressung = 0;
    TPZWCalcEC_Z90_9_901_Stuetze_Fundament calc;
    calc.SetPosition(*p);
    TLongColumnRun run;
    auto& r = run.r;
    calc.CalcNachweisschnitt(run);
    EXPECT_DOUBLE_EQ(r.FCRkcCritMitPZW, 0.18);
    EXPECT_DOUBLE_EQ(r.FCRdcCritMitPZW, 0.12);
    EXPECT_DOUBLE_EQ(r.FCRkcCrit, 0.15);
    EXPECT_DOUBLE_EQ(r.Fr1, 400);  // no soil pressure: 2 d, nothing searched
    // At a = 2 d the resistances 2d / a are the slab's: vRd,max = 1.5 * 0.12 kappa (100 rho fck)^(1/3)
    // with kappa = 2 (d = 200) and rho capped at 1 % (0.5 fcd / fyd lies above it):
    // 1.5 * 0.12 * 2 * 30^(1/3) = 1.118604 MPa (above v_min).
    EXPECT_NEAR(r.Fvrdmax, 1.118603702143389, 1e-6);
    // The setting decides the coefficient of the concrete alone.
    p->FEinstellung->FInnererRundschnittCRkc = crk18div1_4;
    calc.CalcNachweisschnitt(run);
    EXPECT_DOUBLE_EQ(r.FCRkcCrit, 0.18);
    EXPECT_DOUBLE_EQ(r.FCRdcCrit, 0.18 / 1.4);
    EXPECT_DOUBLE_EQ(r.FCRkcCritMitPZW, 0.18);
}

TEST_F(LongColumnTest, APerimeterOrDepthOfNoSizeIsNeverAMemberWithoutStuds) {
    // A manual reduction beyond the whole critical perimeter, or (on a slab) an embedding depth
    // beyond the effective depth of 200 mm, leaves nothing to carry the corner load.
    const struct {
        TBauteilposition Bauteil;
        double DeltaU, Einbindetiefe;
    } cases[] = {{btMassivDecke, 50000, 0}, {btMassivDecke, 0, 250}, {btFundamentPlatte, 50000, 0}};
    for (const auto& c : cases) {
        auto p = MakeLongColumn(300, c.Bauteil);
        p->FBeton->FAussparungManuell = c.DeltaU > 0;
        SetMm(p->FBeton->FDeltaUKritManuell, c.DeltaU);
        SetMm(p->FBeton->FEinbindetiefe, c.Einbindetiefe);
        TLongColumnRun run;
        auto& r = run.r;
        if (c.Bauteil == btFundamentPlatte) {
            TPZWCalcEC_Z90_9_901_Stuetze_Fundament calc;
            calc.SetPosition(*p);
            calc.CalcNachweisschnitt(run);
        } else {
            TPZWCalcEC_Z90_9_901_Stuetze_Platte calc;
            calc.SetPosition(*p);
            calc.CalcNachweisschnitt(run);
        }
        EXPECT_EQ(r.FResultKind, rkPZWNichtMoeglich)
            << c.Bauteil << " " << c.DeltaU << " " << c.Einbindetiefe;
    }
}

TEST_F(LongColumnTest, PlateOuterPerimeterLiesWhereTheManualAllowanceLeavesAPerimeter) {
    // Around the 1200 x 300 column the outer perimeter at a is 3000 + 2 pi a long; a manual
    // allowance of 20000 mm leaves nothing of it up to a = 2706 mm.
    auto p = MakeLongColumn(600, btFundamentPlatte);
    dynamic_cast<TLoadEC2&>(*p->FLoad).FBodenpressung = 0;
    p->FBeton->FAussparungManuell = true;
    SetMm(p->FBeton->FDeltaUaManuell, 20000);
    TPZWCalcEC_Z90_9_901_Stuetze_Fundament calc;
    calc.SetPosition(*p);
    TLongColumnRun run;
    auto& r = run.r;
    calc.CalcNachweisschnitt(run);
    r.Frhoout = r.Frho1;
    ASSERT_TRUE(calc.CalcAussenschnitt(run));
    EXPECT_GT(r.FrOut, (20000 - 3000) / (2 * std::numbers::pi));
    EXPECT_GT(r.Fvedbetaa, 0);
}

TEST_F(LongColumnTest, PlateOuterPerimeterBeyondAnyMemberIsNotSearched) {
    // The outer perimeter starts 1.5 d from the column, with a seismic load 3.5 h + 0.5 d: at
    // kilometres there is no distance to count in whole millimetres.
    const struct {
        double d, h;
        bool Erdbeben;
    } cases[] = {{3e9, 3.1e9, false}, {200, 3e9, true}};
    for (const auto& c : cases) {
        auto p = MakeLongColumn(600, btFundamentPlatte);
        SetMm(p->FBeton->FNutzhoehe_dx, c.d);
        SetMm(p->FBeton->FNutzhoehe_dy, c.d);
        SetMm(p->FBeton->FPlattendicke, c.h);
        dynamic_cast<TLoadEC2&>(*p->FLoad).FErdbebenbelastung = c.Erdbeben;
        TPZWCalcEC_Z90_9_901_Stuetze_Fundament calc;
        calc.SetPosition(*p);
        TLongColumnRun run;
        auto& r = run.r;
        r.FOffsetOut = 1.5 * c.d;
        EXPECT_FALSE(calc.CalcAussenschnitt(run)) << c.d;
    }
}

TEST_F(LongColumnTest, PlateSearchFindsTheCriticalDistance) {
    auto p = MakeLongColumn(600, btFundamentPlatte);
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    TPZWCalcEC_Z90_9_901_Stuetze_Fundament calc;
    calc.SetPosition(*p);
    TLongColumnRun run;
    auto& r = run.r;
    // A soil pressure that takes the corner load inside the first perimeter: 2 d, no studs.
    load.FBodenpressung = 1e6;
    calc.CalcNachweisschnitt(run);
    EXPECT_DOUBLE_EQ(r.Fr1, 400);
    EXPECT_EQ(r.Fvedbeta, 0.0);
    EXPECT_EQ(r.FResultKind, rkPZWNichtErforderlich);
    // A moderate one: a distance on the 10 mm grid below 2 d whose ratio is the smallest.
    load.FBodenpressung = 150;
    calc.CalcNachweisschnitt(run);
    EXPECT_LT(r.Fr1, 400);
    EXPECT_EQ(std::fmod(r.Fr1, 10.0), 0.0);
    const double q = r.Fvrdc / r.Fvedbeta;
    for (double a : {r.Fr1 - 10, r.Fr1 + 10}) {
        r.Fr1 = a;
        EXPECT_GE(calc.CalcVerhaeltnis(run, 200), q) << a;
    }
}

// The designs of the 2400 x 300 column under 1600 kN: the zones of 1.8 m take 5.4 / 36 of Vd =
// 240 kN, above VRd,c = 0.1 * 2 * 30^(1/3) * 200 * 1.8 = 223.7 kN; the two corner regions of
// (3 - 1.2 + 0.3) x 6 m out of 36 m2 take the rest of the punching.
void ExpectLongColumnDesigns(const TResultListEU& list) {
    ASSERT_GT(list.Count(), 0u);
    int designed = 0;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const auto* s = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(list[k]);
        ASSERT_NE(s, nullptr);
        EXPECT_NEAR(s->FVd, 1600 * 2 * 2.1 * 6 / 36, 1e-9);
        ASSERT_EQ(s->FItems->Count(), 2u);
        EXPECT_EQ((*s->FItems)[0]->FDirection, qTop);
        EXPECT_EQ((*s->FItems)[1]->FDirection, qBottom);
        if (s->FResultKind != rkPZWErforderlich) continue;
        ++designed;
        EXPECT_GT(s->Stranglist()->Count(), 0u);
        // Both zones are reinforced, with strings closer than the largest spacing.
        EXPECT_GE(s->FStranglistQuerkraft->Count(), 2u);
        for (std::size_t i = 0; i < s->FItems->Count(); ++i) {
            const TResultEC2_Z90_9_901Item& item = *(*s->FItems)[i];
            EXPECT_NEAR(item.FVed, 1600 * 5.4 / 36, 1e-9);
            EXPECT_LT(item.Fsq, item.Fsqmax);
            EXPECT_GT(item.Fsq, 0);
        }
    }
    EXPECT_GT(designed, 0);
}

TEST_F(LongColumnTest, DesignsCornersAndShearZones) {
    auto p = MakeLongColumn(1600, btMassivDecke, 2400);
    auto calc = MakeCalc(bvEC2_Z_90_9_901, *p->FStuetze, *p->FStahlpilz, 200, btMassivDecke);
    ASSERT_NE(dynamic_cast<TPZWCalcEC_Z90_9_901_Stuetze_Platte*>(calc.get()), nullptr);
    TResultListEU list;
    EXPECT_EQ(calc->Calc(*p, list), 0);
    ExpectLongColumnDesigns(list);
}

TEST_F(LongColumnTest, ColumnAtTheTopEdgeHasOnlyTheBottomZone) {
    auto p = MakeLongColumn(600);
    p->FStuetze->FRaender = {srtOben};
    p->CalcSchnitte(TStahlpilzInfo{});
    TPZWCalcEC_Z90_9_901_Stuetze_Platte calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    const auto* s = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(list[0]);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->FItems->Count(), 1u);
    EXPECT_EQ((*s->FItems)[0]->FDirection, qBottom);
}

TEST_F(LongColumnTest, LongSidesAtSlabEdgesHaveNoZones) {
    auto p = MakeLongColumn(600);
    p->FStuetze->FRaender = {srtOben, srtUnten};
    p->CalcSchnitte(TStahlpilzInfo{});
    TPZWCalcEC_Z90_9_901_Stuetze_Platte calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const auto* s = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(list[k]);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->FItems->Count(), 0u);
        EXPECT_EQ(s->FStranglistQuerkraft->Count(), 0u);
    }
}

TEST_F(LongColumnTest, SteelHeadKeepsTheColumnPerimeterForCRkc) {
    // 80 x 300 mm at d = 200 (Lx = 160 < 300): u0 / d = 760 / 200 = 3.8, C_Rk,c = 0.18 (0.38 + 0.6).
    auto p = MakeLongColumn(300, btMassivDecke, 300, 80);
    TPZWCalcEC_Z90_9_901_Stuetze_Platte calc;
    calc.SetPosition(*p);
    TLongColumnRun run;
    auto& r = run.r;
    calc.CalcNachweisschnitt(run);
    EXPECT_NEAR(r.FCRkcCrit, 0.18 * 0.98, 1e-12);
    run.Stahlpilz->FIsVorhanden = true;
    SetMm(p->FStahlpilz->Fx, 600);
    SetMm(p->FStahlpilz->Fy, 600);
    calc.CalcNachweisschnitt(run);
    EXPECT_NEAR(r.FCRkcCrit, 0.18 * 0.98, 1e-12);
}

TEST_F(LongColumnTest, FactoryCreatesTheApprovalCalculators) {
    auto wand = MakeWall({});
    auto zweiseitig = MakeWall({stWandZweiseitig, 300, 300});
    auto platte = MakeLongColumn(600);
    auto fundament = MakeLongColumn(600, btFundamentPlatte);
    const auto klasse = [](const std::unique_ptr<TPZWPosition>& p) {
        return SelectCalcKlasse(bvEC2_Z_90_9_901, *p->FStuetze, *p->FStahlpilz, 200,
                                p->FBeton->FBauteilposition);
    };
    EXPECT_NE(dynamic_cast<TPZWCalcEC_Z90_9_901_Wand*>(CreateCalc(klasse(wand)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPZWCalcEC_Z90_9_901_Wand*>(CreateCalc(klasse(zweiseitig)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPZWCalcEC_Z90_9_901_Stuetze_Platte*>(CreateCalc(klasse(platte)).get()), nullptr);
    EXPECT_NE(dynamic_cast<TPZWCalcEC_Z90_9_901_Stuetze_Fundament*>(CreateCalc(klasse(fundament)).get()),
              nullptr);
}

// The verdict at the design perimeter is one for the slab, the footing and the long column on a
// slab and on a plate: a load that is no number leaves the check undefined, never a design without
// studs (nor one with them).
TEST_F(LongColumnTest, UndefinedLoadIsNotPossibleInEveryCalculator) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<std::unique_ptr<TPZWPosition>> positions;
    for (TBauteilposition bauteil : {btMassivDecke, btFundamentPlatte}) {
        TSlab s;
        s.Bauteil = bauteil;
        s.Vd = nan;
        positions.push_back(MakePosition(s));
        positions.push_back(MakeLongColumn(nan, bauteil));
    }
    for (const auto& p : positions) {
        std::unique_ptr<TCustomPZWCalcEU> calc =
            MakeCalc(p->Bemessungsvorschrift(), *p->FStuetze, *p->FStahlpilz, p->FBeton->Nutzhoehe(),
                     p->FBeton->FBauteilposition);
        ASSERT_NE(calc, nullptr);
        SCOPED_TRACE(std::to_string(p->Bemessungsvorschrift()) + " " +
                     std::to_string(p->FBeton->FBauteilposition));
        TResultListEU list;
        calc->Calc(*p, list);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            EXPECT_EQ(list[k]->FResultKind, rkPZWNichtMoeglich) << k;
            EXPECT_EQ(list[k]->Stranglist()->Count(), 0u) << k;
        }
    }
}

// ---- through the library ----

// The library stays loaded to the end of the program: unloading it would leave what its start-up
// registered behind as lost memory in the sanitizer build.
TCalcModule& Module() {
    static TCalcModule* module = new TCalcModule();
    return *module;
}

class ApprovalLibraryTest : public MetricUnitsTest {
  protected:
    TCalcModule& fModule = Module();
};

TEST_F(ApprovalLibraryTest, WallPosition) {
    ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    auto p = MakeWall({});
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_GT(list.Count(), 0u);
    // EN 1992-1-1 6.2 with the approval's 0.15 / gamma_c: VRd,c of 1 m of wall at d = 200 is
    // 0.15 / 1.5 * 2 * (100 * 0.01 * 30)^(1/3) * 200 = 124.289 kN; VRd,cc = 0.24 * 30^(1/3) * 150 =
    // 111.860 kN gives cot theta = 1.2 / (1 - 111.860 / 300) = 1.91347 (worked in Python).
    const double vrdc = 124.28930023815434;
    const double cot = 1.9134724587803835;
    int designed = 0;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const auto [w, only] = OnlyWallItem(list, k);
        ASSERT_NE(only, nullptr);
        const TResultEC2_Z90_9_901Item& item = *only;
        EXPECT_NEAR(item.FVrdc, vrdc, 1e-9);
        EXPECT_NEAR(1 / std::tan(item.FTheta), cot, 1e-9);
        EXPECT_NEAR(w->Fz, 150, 1e-12);
        if (w->FResultKind == rkPZWErforderlich) {
            ++designed;
            EXPECT_GE(w->Stranglist()->Count(), 3u);  // 1000 / n < 1.5 h = 375
        }
    }
    EXPECT_GT(designed, 0);
}

TEST_F(ApprovalLibraryTest, LongColumnPosition) {
    ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    auto p = MakeLongColumn(1600, btMassivDecke, 2400);
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ExpectLongColumnDesigns(list);
}

}  // namespace
}  // namespace pzw
