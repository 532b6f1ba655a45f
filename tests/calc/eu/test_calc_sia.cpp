// The Swiss calculators: the rules without a position, the checks of the SIA 262:2003 and
// 2013 calculators on a position, and whole designs through the built library with an
// independent recomputation from the published SIA 262:2013 formulas.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calc/eu/calc_gutachten.h"
#include "calc/eu/calc_sia.h"
#include "calc/eu/make_calc.h"
#include "calc_eu_fixtures.h"
#include "design/verlegeabschnitt_angular.h"
#include "parameter/metric_units_fixture.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {
namespace {

using testing::CallEntry;
using testing::MakePosition;
using testing::Sia;
using testing::TCalcModule;
using testing::TSlab;

// ---- rules without a position ----

TEST(SiaRules, EtaFollowsTheEffectiveDepth) {
    const struct { double d, eta; } cases[] = {{150, 1.0}, {200, 1.0}, {500, 1.3}, {800, 1.6}, {900, 1.6}};
    for (const auto& c : cases) EXPECT_NEAR(GetEtaSIA2003(c.d), c.eta, 1e-12) << "d = " << c.d;
}

TEST(SiaRules, LargestStudSpacingRoundedDownToFiveMillimetres) {
    const struct {
        double d, s;
    } cases[] = {
        {100, 0},   {139.9, 0},  // no spacing below 140 mm
        {140, 80},               // 0.6 * 140 = 84
        {150, 90},               // 0.6 * 150 = 90 exactly
        {170, 110},              // 0.66 * 170 = 112.2
        {300, 225},              // 0.75 * 300
        {341, 255},              // 341 / 6 + 200 = 256.8
        {400, 265},              // 266.7
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(TPZWCustomSIA2013::GetSmax(c.d), c.s) << "d = " << c.d;
}

TEST(SiaRules, AdmissibleStudDiametersByEffectiveDepth) {
    const struct {
        double d, da;
        bool ok;
    } cases[] = {
        {139, 10, true}, {139, 12, false}, {160.5, 12, true}, {160.5, 14, false}, {180, 14, true},
        {220, 16, true}, {220, 18, false}, {260, 18, true},   {340, 20, true},    {340, 25, false},
        {600, 26, true}, {600, 28, false}, {601, 40, true},   {-1, 10, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAnkerdurchmesserZulaessigSIA(c.d, c.da), c.ok) << "d = " << c.d << ", da = " << c.da;
}

TEST(SiaRules, LastStudAtTheLongestRailIsTooLongOnlyForStandardAndUndividedPlacing) {
    const double d = 260;
    const double l = 5.5 * d;
    const struct {
        double x;
        TVerlegeart v;
        bool zuLang;
    } cases[] = {
        {l, vaStandard, true},
        {l, vaUnGeteilt, true},
        {l, vaGeteiltOptimiert, false},
        {l, vaUnGeteiltOptimiert, false},
        {l * (1 + 1e-14), vaGeteiltOptimiert, false},  // within the relative tolerance
        {l + 1, vaGeteiltOptimiert, true},
        {l - 1, vaStandard, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsRailTooLongSIA(l, c.x, c.v), c.zuLang) << c.x << " " << static_cast<int>(c.v);
}

TEST(SiaRules, StudsPerRailOfTheOptimisedPlacing) {
    // ls <= d: two studs; beyond, one more per 0.75 d begun.
    EXPECT_EQ(OptimisedStudCount(200, 200, 150, 2), 2);
    EXPECT_EQ(OptimisedStudCount(150, 200, 150, 2), 2);
    EXPECT_EQ(OptimisedStudCount(201, 200, 150, 2), 3);
    EXPECT_EQ(OptimisedStudCount(500, 200, 150, 2), 4);
    EXPECT_EQ(OptimisedStudCount(500, 200, 150, 3), 5);
    // An exact fit counts its rows: 4.5 in spacings from 2.25 in to 20.25 in are four
    // (457.2 / 114.3 in mm gives 4.000000000000001).
    EXPECT_EQ(OptimisedStudCount(514.35, 57.15, 114.3, 2), 6);
    // No spacing: no count.
    EXPECT_EQ(OptimisedStudCount(500, 200, 0, 2), -1);
}

TEST(SiaRules, StudsPerRailOfAShearZone) {
    EXPECT_EQ(CalcAnkerProSchiene(180, 500), 4);  // 3.5 * 180 = 630 >= 500, 2.5 * 180 = 450 not
    EXPECT_EQ(CalcAnkerProSchiene(400, 100), 2);  // one would do, at least two
    EXPECT_EQ(CalcAnkerProSchiene(180, 450), 3);  // exactly 2.5 * 180
    EXPECT_EQ(CalcAnkerProSchiene(0, 100), 2);    // no spacing: the minimum two
}

TEST(SiaRules, StudDiameterLimitedBySlabThickness) {
    EXPECT_FALSE(IsDurchmesserZuGross(16, 160));  // 4 sqrt(16) = 16
    EXPECT_TRUE(IsDurchmesserZuGross(20, 160));
    EXPECT_TRUE(IsDurchmesserZuGross(16.1, 160));
}

TEST(SiaRules, RequiredReinforcementBalancesTheMoment) {
    // As fsd at the lever arm d - q As fsd / (b fcd) carries m (q = 0.42 / 0.81).
    const double q = 0.42 / 0.81;
    const struct { double fcd, d, m; } cases[] = {{20, 250, 100e6}, {13.5, 180, 30e6}, {20, 400, 0}};
    for (const auto& c : cases) {
        const double as = CalcAsErfSIA2003(c.fcd, c.d, c.m);
        const double x = as * 435;
        EXPECT_NEAR(x * (c.d - q * x / (1000 * c.fcd)), c.m, 1e-6 * (1 + c.m));
    }
}

TEST(SiaRules, ResistanceIterationWithoutRotationTerm) {
    // No reinforcement needed: ry = 0, kr = 1 / (1 + 2.2 dv / 1000); the averaging halves the
    // gap each pass and stops below 10 kN, so the value ends less than 5 kN short.
    TVrdSIA2003Input e;
    e.Asx = e.Asy = 2000;
    e.bx = e.by = 1500;
    e.kg = 1;
    e.dv = 230;
    e.k = 2;
    e.taucd = 1.0;
    e.u = 2500;
    e.ke = 0.9;
    const double kr = 1 / (1 + 2.2 * 230 / 1000.0);
    const double full = 230 * 2 * kr * 1.0 * 2500 * 0.9 / 1000;
    const TVrdSIA2003 r = CalcVrdSIA2003(e, [](double) { return 0.0; });
    EXPECT_TRUE(r.Converged);
    EXPECT_NEAR(r.kr, kr, 1e-12);
    EXPECT_DOUBLE_EQ(r.ry, 0.0);
    EXPECT_LE(r.VRd, full);
    EXPECT_GT(r.VRd, full - 5);
}

TEST(SiaRules, ResistanceIterationStopsAtItsBound) {
    TVrdSIA2003Input e;
    e.Asx = e.Asy = 2000;
    e.bx = e.by = 1500;
    e.kg = 1;
    e.dv = 230;
    e.taucd = 1.0;
    e.u = 2500;
    const TVrdSIA2003 r = CalcVrdSIA2003(e, [](double) { return std::nan(""); });
    EXPECT_FALSE(r.Converged);
    EXPECT_EQ(r.Passes, kSiaMaxVrdPasses);
}

// The bisection answers what the walk answers, bit for bit, on grids whose sums round.
TEST(SiaRules, GridSearchBisectsToTheWalksAnswer) {
    const struct {
        double start, step, threshold;
    } cases[] = {
        {0, 0.1, 0.05},  {0, 0.1, 12.3},  {0, 0.1, 12.30000001}, {0, 0.1, 25.0},
        {0, 0.1, 99.95}, {123.4, 1, 124}, {123.4, 1, 128.4},     {123.4, 1, 5000.5},
        {0.3, 1, 1e5},   {-7.25, 1, 1},   {99.9, 1, 100.9},      {1e6 + 0.1, 1, 1e6 + 777.1},
    };
    for (const auto& c : cases) {
        const auto reached = [&](double x) { return x >= c.threshold; };
        const TGridSearch walk = SearchGrid(c.start, c.step, kSiaMaxLoadSteps, false, reached);
        const TGridSearch bisect = SearchGrid(c.start, c.step, kSiaMaxLoadSteps, true, reached);
        SCOPED_TRACE(c.threshold);
        EXPECT_FALSE(walk.BoundReached);
        EXPECT_EQ(bisect.Steps, walk.Steps);
        EXPECT_EQ(bisect.Value, walk.Value);  // identical, not merely close
        EXPECT_LE(bisect.Evaluations, 2 * std::log2(walk.Steps + 1.0) + 2);
    }
}

TEST(SiaRules, GridSearchHasABound) {
    const auto never = [](double) { return false; };
    for (bool monoton : {false, true}) {
        const TGridSearch r = SearchGrid(0, 1, 1000, monoton, never);
        EXPECT_TRUE(r.BoundReached);
        EXPECT_EQ(r.Steps, 1000);
        EXPECT_DOUBLE_EQ(r.Value, 1000);
    }
}

// ---- calculators on a position ----

class SiaCalcTest : public testing::CalcSessionTest {
  protected:
    void SetUp() override {
        testing::CalcSessionTest::SetUp();
        dmPZWDB()->ConnectStahlPilzDB();
    }
    void TearDown() override {
        if (dmPZWDB()) dmPZWDB()->DisConnectStahlPilzDB();
        testing::CalcSessionTest::TearDown();
    }
};

TEST_F(SiaCalcTest, AnOuterPerimeterBeyondAnyMemberIsNotSearched) {
    // Under a seismic load the outer perimeter and the last stud lie at least 3.5 h from the
    // column, and the 2003 search starts at d / 2: at kilometres there is no stud-rail design
    // (and no distance to count in whole millimetres).
    const struct {
        TBemessungsvorschriftPZW Code;
        TVerlegeart Verlegeart;
        double d, h;
        bool Erdbeben;
    } cases[] = {
        {bvSIA, vaStandard, 5e9, 5.1e9, false},
        {bvSIA, vaStandard, 250, 3e9, true},
        {bvSIA, vaGeteiltOptimiert, 250, 3e9, true},
        {bvSIA262_2013, vaStandard, 250, 3e9, true},
        {bvSIA262_2013, vaGeteiltOptimiert, 250, 3e9, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.d) + " " + std::to_string(c.h) + " " + std::to_string(c.Verlegeart));
        TSlab s = Sia(c.Code, c.d, 900);
        s.h = c.h;
        auto p = MakePosition(s);
        p->FEinstellung->FVerlegeart = c.Verlegeart;
        auto& load = dynamic_cast<TLoadEU&>(*p->FLoad);
        load.FErdbebenbelastung = c.Erdbeben;
        load.FVddyn = 1;
        TResultListEU list;
        if (c.Code == bvSIA)
            TPZWCalcSIA2003().Calc(*p, list);
        else
            TPZWCalcSIA2013().Calc(*p, list);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            EXPECT_NE(list[i]->FResultKind, rkPZWErforderlich) << i;
            EXPECT_NE(list[i]->FResultKind, rkPZWNichtErforderlich) << i;
        }
    }
}

TEST_F(SiaCalcTest, StudsWithoutDepthBelowTheCoverHaveNoOuterPerimeter) {
    // SIA 262:2013 measures the outer perimeter with dv = d - cover: a cover at or beyond the
    // effective depth of 250 mm leaves the studs no depth.
    for (const double cover : {250.0, 300.0, 1e12}) {
        SCOPED_TRACE(cover);
        auto p = MakePosition(Sia(bvSIA262_2013, 250, 900));
        testing::SetMm(p->FBeton->FBetondeckungUnten, cover);
        dynamic_cast<TLoadEU&>(*p->FLoad).FVddyn = 1;
        TResultListEU list;
        TPZWCalcSIA2013().Calc(*p, list);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            EXPECT_NE(list[i]->FResultKind, rkPZWErforderlich) << i;
            EXPECT_NE(list[i]->FResultKind, rkPZWNichtErforderlich) << i;
        }
    }
}

TEST_F(SiaCalcTest, PlacingTypeMapsOnlyOnSolidSlabsAndFoundationPlates) {
    const struct {
        TBauteilposition member;
        int nC;
        TVerlegeart in, plain, report;
    } cases[] = {
        {btMassivDecke, 2, vaStandard, vaGeteiltOptimiert, vaStandard},
        {btMassivDecke, 2, vaUnGeteilt, vaUnGeteiltOptimiert, vaUnGeteilt},
        {btFundamentPlatte, 2, vaStandard, vaGeteiltOptimiert, vaStandard},
        {btFundamentPlatte, 2, vaUnGeteiltOptimiert, vaUnGeteiltOptimiert, vaUnGeteiltOptimiert},
        {btElementDecke, 2, vaStandard, vaStandard, vaStandard},
        {btEinzelfundament, 2, vaUnGeteilt, vaUnGeteilt, vaUnGeteilt},
        // Three studs in zone C: the assessment keeps the types only while it is not 3.
        {btMassivDecke, 3, vaStandard, vaGeteiltOptimiert, vaGeteiltOptimiert},
        {btElementDecke, 3, vaUnGeteilt, vaUnGeteiltOptimiert, vaUnGeteiltOptimiert},
    };
    for (const auto& c : cases) {
        TSlab s = Sia(bvSIA);
        s.AnkeranzahlC = c.nC;
        auto p = MakePosition(s);
        TPZWCalcSIA2003 plain;
        TPZWCalcSIA2003Gutachten report;
        TPZWCalcSIA2013 plain13;
        TPZWCalcSIA2013Gutachten report13;
        for (TCustomPZWCalcEU* calc : std::vector<TCustomPZWCalcEU*>{&plain, &report, &plain13, &report13})
            calc->SetPosition(*p);
        SCOPED_TRACE(static_cast<int>(c.member) * 10 + c.nC);
        const TRunEU run;
        EXPECT_EQ(plain.GetVerlegeart(run, c.in, c.member), c.plain);
        EXPECT_EQ(report.GetVerlegeart(run, c.in, c.member), c.report);
        EXPECT_EQ(plain13.GetVerlegeart(run, c.in, c.member), c.plain);
        EXPECT_EQ(report13.GetVerlegeart(run, c.in, c.member), c.report);
    }
}

TEST_F(SiaCalcTest, AssessmentZoneCAndLongestRail) {
    auto p = MakePosition(Sia(bvSIA262_2013Gutachten, 300));
    TPZWCalcSIA2013Gutachten report;
    TPZWCalcSIA2013 plain;
    report.SetPosition(*p);
    plain.SetPosition(*p);
    EXPECT_DOUBLE_EQ(report.GetPositionLastAnchorC(300, 20), 1.125 * 280);
    EXPECT_DOUBLE_EQ(plain.GetPositionLastAnchorC(300, 20), 280);
    EXPECT_DOUBLE_EQ(report.GetMaxStranglaenge(), 5.5 * 300);
    EXPECT_DOUBLE_EQ(report.GetFaktorNachweisMoeglich(), 3.0);
    EXPECT_DOUBLE_EQ(plain.GetFaktorNachweisMoeglich(), 2.0);
}

// The assessment's factor 3 takes a load the plain code's factor 2 cannot.
TEST_F(SiaCalcTest, Sia2003AssessmentFactorThreeAgainstTwo) {
    TSlab s = Sia(bvSIA, 250, 100);
    auto p = MakePosition(s);
    TPZWCalcSIA2003 plain;
    plain.SetPosition(*p);
    TCustomCalcResultSia2003 r;
    r.Fke = 1.0;
    plain.Nachweis(r);
    const double ohne = r.FVrdeffOhneBewehrung;
    const double mit2 = r.FVrdeffMitBewehrung;
    ASSERT_GT(mit2, ohne);

    auto q = MakePosition(Sia(bvGutachten, 250, 100));
    TPZWCalcSIA2003Gutachten report;
    report.SetPosition(*q);
    TCustomCalcResultSia2003 g;
    g.Fke = 1.0;
    report.Nachweis(g);
    const double mit3 = g.FVrdeffMitBewehrung;
    ASSERT_GT(mit3, mit2);
    EXPECT_DOUBLE_EQ(g.FVrdeffOhneBewehrung, ohne);

    const double between = (mit2 + mit3) / 2;
    dynamic_cast<TLoadEU&>(*p->FLoad).FVd = between;
    dynamic_cast<TLoadEU&>(*q->FLoad).FVd = between;
    plain.Nachweis(r);
    report.Nachweis(g);
    EXPECT_EQ(r.FResultKind, rkPZWNichtMoeglich);
    EXPECT_EQ(g.FResultKind, rkPZWErforderlich);
    EXPECT_DOUBLE_EQ(r.FFaktorNachweisMoeglich, 2.0);
    EXPECT_DOUBLE_EQ(g.FFaktorNachweisMoeglich, 3.0);
    EXPECT_NEAR(g.FAuslastung, 100 * between / mit3, 1e-9);
}

// A dynamic or seismic share always asks for reinforcement, however small the load.
TEST_F(SiaCalcTest, DynamicOrSeismicLoadIsNeverNotRequired) {
    for (TBemessungsvorschriftPZW code : {bvSIA, bvSIA262_2013}) {
        for (int art = 0; art < 3; ++art) {
            auto p = MakePosition(Sia(code, 250, 50));
            auto& load = dynamic_cast<TLoadEU&>(*p->FLoad);
            load.FVddyn = art == 1 ? 5 : 0;
            load.FErdbebenbelastung = art == 2;
            TResultListEU list;
            auto calc = MakeCalc(code, *p->FStuetze, *p->FStahlpilz, 250, btMassivDecke);
            ASSERT_TRUE(calc);
            calc->Calc(*p, list);
            ASSERT_GT(list.Count(), 0u);
            SCOPED_TRACE(static_cast<int>(code) * 10 + art);
            if (art == 0)
                EXPECT_EQ(list[0]->FResultKind, rkPZWNichtErforderlich);
            else
                EXPECT_NE(list[0]->FResultKind, rkPZWNichtErforderlich);
        }
    }
}

// Below 140 mm the Swiss rules lay no rail: "not possible", and the run ends.
TEST_F(SiaCalcTest, EffectiveDepthBelow140IsNotPossible) {
    for (TBemessungsvorschriftPZW code : {bvSIA, bvGutachten, bvSIA262_2013, bvSIA262_2013Gutachten}) {
        for (TVerlegeart v : {vaStandard, vaUnGeteilt}) {
            TSlab s = Sia(code, 130, 400);
            auto p = MakePosition(s);
            p->FEinstellung->FVerlegeart = v;
            dynamic_cast<TLoadEU&>(*p->FLoad).FVddyn = 1;  // reinforcement required whatever the load
            TResultListEU list;
            auto calc = MakeCalc(code, *p->FStuetze, *p->FStahlpilz, 130, btMassivDecke);
            ASSERT_TRUE(calc);
            EXPECT_EQ(calc->Calc(*p, list), 0);
            ASSERT_GT(list.Count(), 0u);
            for (std::size_t k = 0; k < list.Count(); ++k) {
                EXPECT_EQ(list[k]->FResultKind, rkPZWNichtMoeglich) << static_cast<int>(code);
                EXPECT_EQ(list[k]->Stranglist()->Count(), 0u);
            }
        }
    }
}

// ---- the SIA 262:2013 formulas, worked by hand from the code's published form ----

// An interior column of the fixture (400 x 400, d = 250, the column 20 mm into the slab: d_v =
// 230; C30/37: tau_cd = 0.3 sqrt(30) / 1.5 = 1.095445, f_cd = 20; B500B: f_sd = 434.783, E_s =
// 205000; rho = 1 %, spans 5 m: r_s = 0.22 L = 1100, D_max = 32: k_g = 1; centric load, level of
// approximation 2, k_e = 0.9):
//   m_Rd = rho f_sd d^2 (1 - rho f_sd / (2 f_cd)) = 242.2023 kNm/m, m_sd = V_d / 8,
//   psi = 1.5 r_s / d f_sd / E_s (m_sd / m_Rd)^1.5 = 0.01399788 (m_sd / m_Rd)^1.5,
//   k_r = 1 / (0.45 + 0.18 psi d k_g) <= 2, V_Rd,c = k_r k_e tau_cd d_v u = 0.2267571 k_r u (kN for
//   u in mm), V_Rd,max = min(2 k_r, 3.5) k_e tau_cd d_v u (studs deep enough: d_v,a / 6 >= c_v).
// With u = 4 x 400 + pi 230 = 2322.566 mm:
//   V_d = 300: psi = 0.000852789, k_r = 2 (2.0475 capped), V_Rd,c = 1053.317 kN; whole load
//     steps: V_Rd,c(837) = 837.510 >= 837, V_Rd,c(838) = 837.083 < 838;
//   V_d = 900: psi = 0.00443122, k_r = 1.539871, V_Rd,c = 810.986, V_Rd,max = 1621.972 kN;
//   V_d = 1400: psi = 0.00859710, k_r = 1.194929, V_Rd,max = 1258.639 kN, and around a head with
//     perimeter u: V_Rd,c = 0.2709588 u, V_Rd,max = 0.5419175 u (kN for u in mm).
constexpr double kSiaU1 = 2322.566;

// The design perimeter of a square column of side a at dv / 2: four sides and a full circle.
double U1Quadrat(double a, double dv) {
    return 4 * a + std::numbers::pi * dv;
}

TEST_F(SiaCalcTest, Sia2013UtilisationIsTheLoadOverTheLastWholeStep) {
    const double Vd = 300;
    auto p = MakePosition(Sia(bvSIA262_2013, 250, Vd));
    TPZWCalcSIA2013 calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    const TCustomResultEU& R = *list[0];
    ASSERT_EQ(R.FResultKind, rkPZWNichtErforderlich);
    EXPECT_NEAR(R.Fu1.GetValueIn(lu_mm), kSiaU1, 1e-3);
    EXPECT_NEAR(R.Fvrdc, 1053.317, 1e-3);
    // The last whole load step the concrete carries is 837 kN (worked above).
    EXPECT_NEAR(R.FAuslastung, 100 * Vd / 837, 1e-9);
}

// The load-step search bisects where the check values follow the load monotonically and walks
// where they do not (the extended ke rule); either way it answers what the walk answers.
TEST_F(SiaCalcTest, Sia2013LoadStepsBisectToTheWalksAnswer) {
    const struct {
        double Vd;
        TBetaModeType mode;
        TPlattenrotationType level;
        double Mdx, Mdy;
    } cases[] = {
        {200, bmtVereinfacht, prtNaeherungsstufe2, 0, 0},   {500, bmtVereinfacht, prtNaeherungsstufe2, 0, 0},
        {100, bmtVereinfacht, prtNaeherungsstufe1, 0, 0},   {300, bmtEingabe, prtNaeherungsstufe2, 0, 0},
        {250.5, bmtVereinfacht, prtNaeherungsstufe3, 0, 0}, {300, bmtErweitert, prtNaeherungsstufe2, 20, 10},
        {800, bmtVereinfacht, prtNaeherungsstufe2, 0, 0},
    };
    for (const auto& c : cases) {
        auto p = MakePosition(Sia(bvSIA262_2013, 250, c.Vd));
        auto& load = dynamic_cast<TLoadSIA2013&>(*p->FLoad);
        load.FBetaMode = c.mode;
        load.FPlattenrotation = c.level;
        load.FMdx = c.Mdx;
        load.FMdy = c.Mdy;
        load.FMsdx = load.FMsdy = 40;
        TPZWCalcSIA2013 calc;
        calc.SetPosition(*p);
        TCustomCalcResultSia2013 r;
        r.Fu1 = U1Quadrat(400, 230);
        r.FmRdx = calc.CalcmRdx();
        r.FmRdy = calc.CalcmRdy();
        SCOPED_TRACE(c.Vd);
        EXPECT_EQ(calc.IsLoadStepMonotone(), c.mode != bmtErweitert);
        for (bool aMax : {false, true}) {
            // The walk over the same grid.
            TCustomCalcResultSia2013 copy;
            copy.Assign(r);
            double V = c.Vd;
            do {
                V += 1;
                calc.CalcNachweiswerte(copy, V, nullptr);
            } while (!(copy.FVd > (aMax ? copy.FVRdmax : copy.FVRdc)));
            EXPECT_EQ(calc.LastLoadStep(r, c.Vd, aMax, nullptr), V - 1);
        }
    }
}

TEST_F(SiaCalcTest, Sia2013DiameterSearchAnswersTheWalk) {
    auto p = MakePosition(Sia(bvSIA262_2013, 250, 900));
    TPZWCalcSIA2013 calc;
    TResultListEU list;
    calc.Calc(*p, list);
    // The candidate of the last product.
    ASSERT_GT(list.Count(), 0u);
    TCustomResultEU& R = *list[list.Count() - 1];
    TRunEU run;
    run.CurrentResult = &R;
    const auto& beton = dynamic_cast<const TBetonEU&>(*p->FBeton);
    catalogue::TAnchorEUDB produkt;
    produkt.fyk.SetValueAndUnit(500, su_N_mm2, true);
    const double fyd = 500 / 1.15;
    const double fbd = beton.fbd(bvSIA262_2013);
    for (double anker : {10.0, 100.0, 500.0, 1500.0}) {
        R.FVrdAnker = anker;
        for (int n : {4, 8, 12}) {
            // The 0.1 mm walk of the rule with the SIA 2013 bond-limited stress.
            double ds = 0;
            for (;;) {
                ds += 0.1;
                const double sigma = std::min(205000 * R.Fpsi / 6 * (fbd / fyd * 250 / ds + 1), fyd);
                if (sigma * (n * 0.001 * 2 * std::numbers::pi / 4 * ds * ds) * R.Fke > anker) break;
            }
            EXPECT_EQ(calc.CalcErfDurchmesser(run, n, 2, produkt), ds) << anker << " " << n;
        }
    }
}

// The outer perimeter around an interior column without openings grows with its distance: the
// search bisects and finds the walk's radius; edges and openings make it walk.
TEST_F(SiaCalcTest, Sia2013OuterPerimeterBisectsToTheWalksRadius) {
    const struct {
        TStuetzentyp typ;
        double A, B, Vd;
    } cases[] = {
        {stEckig, 400, 400, 900}, {stEckig, 300, 1200, 1100}, {stRund, 500, 500, 1200},
        {stOval, 300, 900, 1000}, {stEckig, 400, 400, 40},
    };
    for (const auto& c : cases) {
        TSlab s = Sia(bvSIA262_2013, 250, c.Vd);
        s.Typ = c.typ;
        s.A = c.A;
        s.B = c.B;
        auto p = MakePosition(s);
        TPZWCalcSIA2013 calc;
        TResultListEU list;
        calc.Calc(*p, list);
        ASSERT_TRUE(calc.IsOuterPerimeterMonotone());
        TCustomCalcResultSia2013 r;
        calc.Nachweis(r, nullptr);
        ASSERT_TRUE(calc.NachweisAussen(TRunEU(), r));
        const double taucd = 0.3 * std::sqrt(30.0) / 1.5;
        int rad = static_cast<int>(std::nearbyint(0.5 * r.Fdva)) - 1;
        do ++rad;
        while (!(c.Vd <= taucd * 0.001 * r.Fkr * r.Fdva * r.Fke * calc.CalcRundschnittUmfang(TRunEU(), rad)));
        SCOPED_TRACE(c.Vd);
        EXPECT_EQ(r.Frout, rad);
        EXPECT_EQ(r.Fls, static_cast<int>(std::ceil(rad - 0.5 * r.Fdva)));
        EXPECT_NEAR(r.Fuout, calc.CalcRundschnittUmfang(TRunEU(), rad), 1e-9);
    }
    TSlab rand = Sia(bvSIA262_2013);
    rand.Raender = TStuetzeRaenderSet{srtLinks};
    auto p = MakePosition(rand);
    TPZWCalcSIA2013 calc;
    calc.SetPosition(*p);
    EXPECT_FALSE(calc.IsOuterPerimeterMonotone());
}

// An outer perimeter that never carries the load (a manual reduction longer than any perimeter)
// ends at the search's bound: the rails would be too long.
TEST_F(SiaCalcTest, OuterPerimeterSearchEndsAtItsBound) {
    for (TBemessungsvorschriftPZW code : {bvSIA, bvSIA262_2013}) {
        TSlab s = Sia(code, 250, 300);
        auto p = MakePosition(s);
        dynamic_cast<TLoadEU&>(*p->FLoad).FVddyn = 1;
        p->FBeton->FAussparungManuell = true;
        p->FBeton->FDeltaUaManuell.SetValueAndUnit(1e9, lu_mm, true);
        TResultListEU list;
        auto calc = MakeCalc(code, *p->FStuetze, *p->FStahlpilz, 250, btMassivDecke);
        EXPECT_EQ(calc->Calc(*p, list), 0);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t k = 0; k < list.Count(); ++k) {
            EXPECT_EQ(list[k]->FResultKind, rkPZWLeistenZuLang) << static_cast<int>(code);
            EXPECT_EQ(list[k]->Stranglist()->Count(), 0u);
        }
    }
}

// Standard placing (kept by the assessment on a solid slab): studs are added at the list's
// spacing until the perimeter beyond the last one carries the load; one stud less does not.
TEST_F(SiaCalcTest, Sia2013AssessmentStandardPlacingAddsStudsUntilTheOuterPerimeterCarries) {
    for (double Vd : {1000.0, 1200.0, 1400.0}) {
        auto p = MakePosition(Sia(bvSIA262_2013Gutachten, 250, Vd));
        p->FEinstellung->FVerlegeart = vaStandard;
        TPZWCalcSIA2013Gutachten calc;
        TResultListEU list;
        calc.Calc(*p, list);
        // A run of the assessment's layout lists (those with the longer zone C).
        TRunSIA run;
        calc.BeginRun(run, *p, true);
        TCustomCalcResultSia2013 r;
        calc.Nachweis(r, nullptr);
        ASSERT_EQ(r.FResultKind, rkPZWErforderlich) << Vd;
        ASSERT_TRUE(calc.NachweisAussen(run, r));
        const int n = calc.CalcAnkerAnzahl(run, r);
        TVerlegeabschnittlistAngularSIA04 liste;
        const double e = p->FBeton->Einbindetiefe();
        const int sp = liste.GetFirstAnkerabstand(vaStandard, 250, e, btMassivDecke);
        const int erste = liste.GetErsteLaengeStandard(sp, 250, e, btMassivDecke);
        const double taucd = 0.3 * std::sqrt(30.0) / 1.5;
        const auto vrdca = [&](double x) {
            return taucd * 0.001 * r.Fkr * r.Fdva * r.Fke *
                   calc.CalcRundschnittUmfang(TRunEU(), x + 0.5 * r.Fdva);
        };
        SCOPED_TRACE(Vd);
        ASSERT_GE(n, 2);
        EXPECT_DOUBLE_EQ(r.FMaxAnkerabstand, erste + (n - 1) * sp);
        EXPECT_LE(Vd, vrdca(r.FMaxAnkerabstand));
        if (n > 2) {
            EXPECT_GT(Vd, vrdca(r.FMaxAnkerabstand - sp));
        }
    }
}

// On a foundation plate the soil relief never exceeds the load.
TEST_F(SiaCalcTest, SoilReliefNeverExceedsTheLoad) {
    for (TBemessungsvorschriftPZW code : {bvSIA, bvSIA262_2013}) {
        TSlab s = Sia(code, 400, 50);
        s.h = 450;
        s.Bauteil = btFundamentPlatte;
        auto p = MakePosition(s);
        dynamic_cast<TLoadEU&>(*p->FLoad).FBodenpressung = 1e6;
        auto calc = MakeCalc(code, *p->FStuetze, *p->FStahlpilz, 400, btFundamentPlatte);
        auto& sia = dynamic_cast<TPZWCustomSIA&>(*calc);
        sia.SetPosition(*p);
        EXPECT_DOUBLE_EQ(sia.GetDeltaVd(nullptr, 50), 50);
        EXPECT_DOUBLE_EQ(sia.GetDeltaVd(nullptr, 0), 0);
        p->FBeton->FBauteilposition = btMassivDecke;
        EXPECT_DOUBLE_EQ(sia.GetDeltaVd(nullptr, 50), 0);
    }
}

// A slab that needs no reinforcement under SIA 262:2013 still gets its minimum rails and the
// minimum reinforcement Vd / 1.4 / (kappa beta fsd).
TEST_F(SiaCalcTest, Sia2013NotRequiredStillGetsRailsAndMinimumReinforcement) {
    auto p = MakePosition(Sia(bvSIA262_2013, 250, 300));
    TPZWCalcSIA2013 calc;
    TResultListEU list;
    calc.Calc(*p, list);
    ASSERT_GT(list.Count(), 0u);
    const auto& bew = dynamic_cast<const TBewehrungEU&>(*p->FBewehrung);
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const TCustomResultEU& R = *list[k];
        ASSERT_EQ(R.FResultKind, rkPZWNichtErforderlich);
        EXPECT_GT(R.Stranglist()->Count(), 0u);
        EXPECT_NEAR(R.FAsmin, 300 / 1.4 * 1000 / (bew.GetKappaBeta() * 500 / 1.15), 1e-9);
    }
}

// ---- whole designs through the built library ----

// The library stays loaded for the whole test program, as the program keeps it: unloading it
// would leave the allocations of its start-up unreachable for the leak checker.
TCalcModule& Module() {
    static TCalcModule* module = new TCalcModule;
    return *module;
}

class SiaLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    }
    void TearDown() override { SwitchUnitSystem(false); }

    TCalcModule& fModule = Module();
};

TEST_F(SiaLibraryTest, Sia2013InteriorColumnWithoutHead) {
    const double Vd = 900;
    auto p = MakePosition(Sia(bvSIA262_2013, 250, Vd));
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_GT(list.Count(), 0u);
    // Worked above: V_Rd,c = 810.986 kN < V_d < V_Rd,max = 1621.972 kN.
    bool verlegt = false;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const TCustomResultEU& R = *list[k];
        SCOPED_TRACE(R.FAnkertyp);
        EXPECT_LE(R.FAnkerdurchmesser.GetValueIn(lu_mm), 18);  // d = 250 admits up to 18 mm
        EXPECT_NEAR(R.Fu1.GetValueIn(lu_mm), kSiaU1, 1e-3);
        EXPECT_NEAR(R.Fpsi, 0.00443122, 1e-8);
        EXPECT_NEAR(R.Fkr, 1.539871, 1e-6);
        EXPECT_NEAR(R.Fke, 0.9, 1e-12);
        EXPECT_NEAR(R.Fvrdc, 810.986, 1e-3);
        EXPECT_NEAR(R.Fvrdmax, 1621.972, 1e-3);
        if (R.FResultKind == rkPZWErforderlich) {
            verlegt = true;
            EXPECT_GT(R.Stranglist()->Count(), 0u);
            // The studs of zone C carry what the concrete does not, at least half on a slab:
            // max(900 - 810.986, 450) = 450 kN.
            EXPECT_NEAR(R.FVrdAnker, 450, 1e-9);
        }
    }
    EXPECT_TRUE(verlegt);
    EXPECT_EQ(list[0]->GetStahlPilzResult()->FStahlPilzResultKind, srkNichtVorhanden);
}

TEST_F(SiaLibraryTest, Sia2013InteriorColumnWithHead) {
    const double Vd = 1400;
    auto p = MakePosition(Sia(bvSIA262_2013, 250, Vd));
    p->FStahlpilz->FIsChecked = true;
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_GT(list.Count(), 0u);
    // Without a head the load exceeds the maximum resistance of 1258.639 kN (worked above).
    const TCustomResultEU& R = *list[0];
    const TCustomStahlpilzResult& pilz = *R.GetStahlPilzResult();
    ASSERT_TRUE(pilz.FIsVorhanden);
    ASSERT_TRUE(pilz.FStahlPilzResultKind == srkOK || pilz.FStahlPilzResultKind == srkTeilflaechenPressung);
    // The perimeter around the head is longer; the resistances follow with it: k_r = 1.194929,
    // V_Rd,c = 0.2709588 u and V_Rd,max = 0.5419175 u (kN for u in mm).
    const double u1 = R.Fu1.GetValueIn(lu_mm);
    EXPECT_GT(u1, kSiaU1);
    EXPECT_NEAR(R.Fkr, 1.194929, 1e-6);
    EXPECT_NEAR(R.Fvrdc, 0.2709588 * u1, 1e-6 * R.Fvrdc);
    EXPECT_NEAR(R.Fvrdmax, 0.5419175 * u1, 1e-6 * R.Fvrdmax);
    EXPECT_LE(Vd, R.Fvrdmax);
    EXPECT_EQ(R.FResultKind, rkPZWErforderlich);
}

// vsp3 offers no head: an unforced head is dropped and the design goes on without it.
TEST_F(SiaLibraryTest, Sia2013Vsp3DropsAnUnforcedHead) {
    auto p = MakePosition(Sia(bvSIA262_2013, 250, 1400));
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->FVSPTyp = vsp3;
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_GT(list.Count(), 0u);
    const TCustomResultEU& R = *list[0];
    EXPECT_FALSE(R.GetStahlPilzResult()->FIsVorhanden);
    EXPECT_EQ(R.GetStahlPilzResult()->FStahlPilzResultKind, srkNichtVorhanden);
    EXPECT_EQ(R.FResultKind, rkPZWNichtMoeglich);
    EXPECT_NEAR(R.Fu1.GetValueIn(lu_mm), kSiaU1, 1e-3);

    // Forced, the missing head makes every result "not possible with the head".
    p->FStahlpilz->FForceStahlpilz = true;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    for (std::size_t k = 0; k < list.Count(); ++k)
        EXPECT_EQ(list[k]->FResultKind, rkPZWNichtMoeglichStahlpilz);
}

TEST_F(SiaLibraryTest, Sia2003EdgeColumn) {
    TSlab s = Sia(bvSIA, 250, 300);
    s.Raender = TStuetzeRaenderSet{srtLinks};
    s.RandA = 0;
    auto p = MakePosition(s);
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_GT(list.Count(), 0u);
    bool verlegt = false;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const TCustomResultEU& R = *list[k];
        SCOPED_TRACE(R.FAnkertyp);
        ASSERT_NE(dynamic_cast<const TResultSIA2003*>(&R), nullptr);
        // Eta of d = 250: 1 + 50 * 0.001.
        EXPECT_NEAR(R.FEta, 1.05, 1e-12);
        EXPECT_GT(R.FVrdeffMitBewehrung, R.FVrdeffOhneBewehrung);
        if (R.FResultKind == rkPZWErforderlich) {
            verlegt = true;
            EXPECT_GT(300, R.FVrdeffOhneBewehrung);
            EXPECT_NEAR(R.FAuslastung, 100 * 300 / R.FVrdeffMitBewehrung, 1e-9);
            EXPECT_GT(R.Stranglist()->Count(), 0u);
            // The outer perimeter carries the load without reinforcement.
            EXPECT_LE(dynamic_cast<const TResultSIA2003&>(R).FVdout, R.FVrdeffAussen);
            EXPECT_GT(R.Fls.GetValueIn(lu_mm), 0);
        }
    }
    EXPECT_TRUE(verlegt) << static_cast<int>(list[0]->FResultKind);
}

}  // namespace
}  // namespace pzw
