// The North American calculators against the published expressions: the critical-section
// properties and shear stresses of ACI 421.1R (thin-line section, moments transferred to the
// centroid), phi v_c of ACI 318-11 and CSA A23.3-04, and the behaviour of the design: no studs
// needed, fixed rail counts, seismic load, walls on foundations, the bounded rail search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "calc/us/calc_us_regeln.h"
#include "calc/us/pzw_calc_us.h"
#include "calc_us_fixture.h"
#include "parameter/model/schienenstrang.h"

namespace pzw {
namespace {

using namespace calcus_test;

constexpr double kPsi = 0.00689475729316836;  // N/mm^2 per psi
constexpr double kIn = 25.4;

class CalcUSTest : public ::testing::Test {
  protected:
    void SetUp() override { SwitchUnitSystem(false); }
    void TearDown() override { SwitchUnitSystem(false); }

    // A position of aCode with an elevated slab and every product as a candidate.
    TPZWPosition& Make(TBemessungsvorschriftPZW aCode) {
        FPosition = NewPosition(aCode);
        SeedAll(FList);
        return *FPosition;
    }
    int Run() {
        std::unique_ptr<TCustomPZWCalcUS> calc = MakeCalcUS(*FPosition);
        EXPECT_TRUE(calc);
        return calc ? calc->Calc(*FPosition, FList) : -1;
    }
    TResultUS& R(std::size_t i) { return *FList[i]; }
    // The candidates that got studs.
    std::vector<TResultUS*> WithStuds() const {
        std::vector<TResultUS*> found;
        for (std::size_t i = 0; i < FList.Count(); ++i)
            if (FList[i]->FResultKind == rkPZWErforderlich) found.push_back(FList[i]);
        return found;
    }

    std::unique_ptr<TPZWPosition> FPosition;
    TResultListUS FList;
};

TEST_F(CalcUSTest, FactoryKnowsTheFourNorthAmericanCodesOnly) {
    for (TBemessungsvorschriftPZW code : {bvSIA, bvEC2, bvSIA262_2013, bvEC2_Z_90_9_901})
        EXPECT_FALSE(MakeCalcUS(*NewPosition(code))) << code;
    EXPECT_TRUE(dynamic_cast<TPZWCalcACI_US*>(MakeCalcUS(*NewPosition(bvACI318_11_US)).get()));
    EXPECT_TRUE(dynamic_cast<TPZWCalcACI_SI*>(MakeCalcUS(*NewPosition(bvACI318_11_SI)).get()));
    EXPECT_TRUE(dynamic_cast<TPZWCalcCSA_US*>(MakeCalcUS(*NewPosition(bvCSAA23_3_04_US)).get()));
    EXPECT_TRUE(dynamic_cast<TPZWCalcCSA_SI*>(MakeCalcUS(*NewPosition(bvCSAA23_3_04_SI)).get()));
}

// phi v_c by the published expressions, with b0 of the thin-line section:
// ACI 318-11 11.11.2.1 (psi): min((2 + 4/beta), (alpha_s d/b0 + 2), 4) lambda sqrt(f'c), phi 0.75,
//   alpha_s 40 / 30 / 20; in SI units (ACI 318M) the coefficients 0.17 (1 + 2/beta),
//   0.083 (alpha_s d/b0 + 2) and 0.33, rounded there, hence the wider tolerance;
// CSA A23.3-04 13.3.4.1: min((1 + 2/beta_c) 0.19, alpha_s d/b0 + 0.19, 0.38) lambda phi_c
//   sqrt(f'c), phi_c 0.65, alpha_s 4 / 3 / 2, sqrt(f'c) <= 8 MPa.
TEST_F(CalcUSTest, ConcreteResistanceFollowsThePublishedExpressions) {
    enum Where { Interior, Edge, Corner };
    struct Case {
        TBemessungsvorschriftPZW code;
        Where where;
        double c1, c2, h, d;  // mm; c1 along x, the edge (if any) on the right
        TBetonGuete grade;
        double fc;  // psi for the ACI US cases, MPa otherwise
    };
    const Case cases[] = {
        {bvACI318_11_US, Interior, 16 * kIn, 16 * kIn, 9 * kIn, 7 * kIn, bgPsi4000, 4000},
        {bvACI318_11_US, Interior, 48 * kIn, 8 * kIn, 9 * kIn, 7 * kIn, bgPsi4000, 4000},
        {bvACI318_11_US, Interior, 60 * kIn, 60 * kIn, 9 * kIn, 7 * kIn, bgPsi5000, 5000},
        {bvACI318_11_US, Edge, 16 * kIn, 16 * kIn, 9 * kIn, 7 * kIn, bgPsi4000, 4000},
        {bvACI318_11_US, Corner, 40 * kIn, 40 * kIn, 9 * kIn, 7 * kIn, bgPsi4000, 4000},
        {bvACI318_11_SI, Interior, 400, 400, 250, 200, bg30Mpa, 30},
        {bvACI318_11_SI, Interior, 1200, 300, 250, 200, bg30Mpa, 30},
        {bvCSAA23_3_04_SI, Interior, 400, 400, 250, 200, bg30Mpa, 30},
        {bvCSAA23_3_04_SI, Interior, 1200, 400, 250, 200, bg30Mpa, 30},
        {bvCSAA23_3_04_SI, Interior, 2000, 2000, 250, 200, bg30Mpa, 30},
        {bvCSAA23_3_04_SI, Corner, 400, 400, 250, 200, bg30Mpa, 30},
        {bvCSAA23_3_04_SI, Edge, 1500, 1500, 250, 200, bg40Mpa, 40},
        {bvCSAA23_3_04_SI, Interior, 400, 400, 250, 200, bg70Mpa, 70},
        {bvCSAA23_3_04_US, Interior, 16 * kIn, 16 * kIn, 9 * kIn, 7 * kIn, bgPsi4000, 4000 * kPsi},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.c1) + " " + std::to_string(c.fc));
        TPZWPosition& p = Make(c.code);
        const TStuetzeRaenderSet edges = c.where == Interior ? TStuetzeRaenderSet{}
                                         : c.where == Edge   ? TStuetzeRaenderSet{srtRechts}
                                                             : TStuetzeRaenderSet{srtRechts, srtOben};
        Column(p, stEckig, c.c1, c.c2, edges);
        Slab(p, c.h, c.d, c.grade);
        Loads(p, 10);
        ASSERT_EQ(Run(), 0);
        const double d = c.d;
        const double b0 = c.where == Interior ? 2 * (c.c1 + d) + 2 * (c.c2 + d)
                          : c.where == Edge   ? 2 * (c.c1 + d / 2) + (c.c2 + d)
                                              : (c.c1 + d / 2) + (c.c2 + d / 2);
        const double beta = std::max(c.c1, c.c2) / std::min(c.c1, c.c2);
        double phiVc = 0, tolerance = 1e-9;
        if (c.code == bvACI318_11_US) {
            const double as = c.where == Interior ? 40 : c.where == Edge ? 30 : 20;
            const double psi = std::min({2 + 4 / beta, as * d / b0 + 2, 4.0}) * std::sqrt(c.fc);
            phiVc = 0.75 * psi * kPsi;
        } else if (c.code == bvACI318_11_SI) {
            const double as = c.where == Interior ? 40 : c.where == Edge ? 30 : 20;
            phiVc =
                0.75 * std::min({0.17 * (1 + 2 / beta), 0.083 * (as * d / b0 + 2), 0.33}) * std::sqrt(c.fc);
            tolerance = 0.025;
        } else {
            const double as = c.where == Interior ? 4 : c.where == Edge ? 3 : 2;
            phiVc = 0.65 * std::min({(1 + 2 / beta) * 0.19, as * d / b0 + 0.19, 0.38}) *
                    std::min(std::sqrt(c.fc), 8.0);
        }
        const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
        EXPECT_EQ(R(0).FResultKind, rkPZWNichtErforderlich);
        EXPECT_NEAR(s.Fb_0.GetValueIn(lu_mm), b0, 1e-3);
        EXPECT_NEAR(s.FPhi_v_c.GetValueIn(su_N_mm2), phiVc, phiVc * tolerance);
    }
}

// Prestressed slabs: ACI 318M-11 (11-36) v_c = beta_p sqrt(f'c) + 0.3 f_pc, beta_p = min(0.29,
// (alpha_s d/b0 + 1.5)/12), sqrt(f'c) <= 5.8 MPa; CSA A23.3-04 18.12.3.3 v_c = beta_p sqrt(f'c)
// sqrt(1 + phi_p f_cp / (0.33 phi_c sqrt(f'c))), beta_p = min(0.33, alpha_s d/b0 + 0.15),
// phi_p 0.9. Both govern here over the plain concrete values.
TEST_F(CalcUSTest, PrestressRaisesTheConcreteResistance) {
    const double fc = 30, fpc = 2, b0 = 2400, d = 200;
    const double aci = 0.75 * (std::min(0.29, (40 * d / b0 + 1.5) / 12) * std::sqrt(fc) + 0.3 * fpc);
    const double csa = 0.65 * std::min(0.33, 4 * d / b0 + 0.15) * std::sqrt(fc) *
                       std::sqrt(1 + 0.9 * fpc / (0.33 * 0.65 * std::sqrt(fc)));
    for (const auto& [code, expected] : {std::pair{bvACI318_11_SI, aci}, std::pair{bvCSAA23_3_04_SI, csa}}) {
        TPZWPosition& p = Make(code);
        Column(p, stEckig, 400, 400);
        Slab(p, 250, d, bg30Mpa);
        dynamic_cast<TBetonUS&>(*p.FBeton).FPrestress.SetValueAndUnit(fpc, su_N_mm2, true);
        Loads(p, 10);
        ASSERT_EQ(Run(), 0);
        EXPECT_NEAR(R(0).FInnerCriticalSection->FPhi_v_c.GetValueIn(su_N_mm2), expected, 1e-9) << code;
    }
}

// ACI 421.1R with the section as thin lines: v_u = V_u / (b0 d) + gamma_vx M_ux c_y / J_x +
// gamma_vy M_uy c_x / J_y, gamma_v = 1 - 1 / (1 + 2/3 sqrt(b1 / b2)), b1 the section's extent
// across the moment axis.
TEST_F(CalcUSTest, InteriorColumnShearStressWithUnbalancedMoments) {
    const double c1 = 400, c2 = 600, d = 200, V = 300e3;
    const double b1 = c1 + d, b2 = c2 + d;  // along x and y
    const double b0 = 2 * (b1 + b2);
    const double Jx = d * (b2 * b2 * b2 / 6 + b1 * b2 * b2 / 2),
                 Jy = d * (b1 * b1 * b1 / 6 + b2 * b1 * b1 / 2);
    const auto gamma = [](double across, double along) {
        return 1 - 1 / (1 + 2.0 / 3 * std::sqrt(across / along));
    };
    struct Case {
        double Mx, My;  // kN m
    };
    for (const Case m : {Case{0, 0}, Case{40, 0}, Case{0, 30}, Case{40, 30}, Case{-40, 30}}) {
        SCOPED_TRACE(std::to_string(m.Mx) + " " + std::to_string(m.My));
        TPZWPosition& p = Make(bvACI318_11_SI);
        Column(p, stEckig, c1, c2);
        Slab(p, 250, d, bg30Mpa);
        Loads(p, V / 1000, m.Mx, m.My);
        ASSERT_EQ(Run(), 0);
        const double vu = V / (b0 * d) + gamma(b2, b1) * std::fabs(m.Mx) * 1e6 * (b2 / 2) / Jx +
                          gamma(b1, b2) * std::fabs(m.My) * 1e6 * (b1 / 2) / Jy;
        const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
        EXPECT_NEAR(s.Fv_u.GetValueIn(su_N_mm2), vu, 1e-9 * vu);
        EXPECT_NEAR(s.FI_x_NaturalAxis.GetValueIn(amu_mm4), Jx, 1e-9 * Jx);
        EXPECT_NEAR(s.FI_y_NaturalAxis.GetValueIn(amu_mm4), Jy, 1e-9 * Jy);
        EXPECT_NEAR(s.FGamma_v1_PrincipalAxis, gamma(b2, b1), 1e-12);
        EXPECT_NEAR(s.FGamma_v2_PrincipalAxis, gamma(b1, b2), 1e-12);
        EXPECT_NEAR(s.FA_c.GetValueIn(su_mm2), b0 * d, 1e-6);
        // The governing point lies on a corner of the section when both moments act.
        if (m.Mx != 0 && m.My != 0) {
            EXPECT_NEAR(std::fabs(s.Fx.GetValueIn(lu_mm)), b1 / 2, 1e-3);
            EXPECT_NEAR(std::fabs(s.Fy.GetValueIn(lu_mm)), b2 / 2, 1e-3);
        }
    }
}

// Edge column, slab edge flush on the right: the column's shear acts x_e = |S_x| off the
// centroid, a moment V x_e about the axis parallel to the edge, with gamma_v = 1 - 1 / (1 + 2/3
// sqrt(b1/b2 - 0.2)) (ACI 421.1R for moments about an axis parallel to the edge). The stress is
// largest at the ends of the legs at the edge, c = b1 - x_bar from the centroid.
TEST_F(CalcUSTest, EdgeColumnShearStressFromTheTransferredMoment) {
    const double c1 = 400, c2 = 500, d = 200, V = 300e3;
    const double b1 = c1 + d / 2, b2 = c2 + d, b0 = 2 * b1 + b2;
    const double xbar = b1 * b1 / b0;  // from the inner side
    const double Jy = 2 * d * (b1 * b1 * b1 / 3 - b1 * b1 * xbar + b1 * xbar * xbar) + d * b2 * xbar * xbar;
    const double e = (c1 + d) / 2 - xbar;  // column centre to centroid
    const double gv = 1 - 1 / (1 + 2.0 / 3 * std::sqrt(b1 / b2 - 0.2));
    TPZWPosition& p = Make(bvACI318_11_SI);
    Column(p, stEckig, c1, c2, {srtRechts});
    Slab(p, 250, d, bg30Mpa);
    Loads(p, V / 1000);
    ASSERT_EQ(Run(), 0);
    const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
    const double vu = V / (b0 * d) + gv * V * e * (b1 - xbar) / Jy;
    EXPECT_NEAR(s.Fb_0.GetValueIn(lu_mm), b0, 1e-3);
    EXPECT_NEAR(s.Fe_x_NaturalAxis.GetValueIn(lu_mm), -e, 1e-3);
    EXPECT_NEAR(s.FGamma_v2_PrincipalAxis, gv, 1e-9);
    EXPECT_NEAR(s.Fv_u.GetValueIn(su_N_mm2), vu, 1e-6 * vu);
    EXPECT_NEAR(s.Fx.GetValueIn(lu_mm), c1 / 2, 1e-3);  // at the edge
}

// An edge column deep across its edge: 6 in along the top edge (flush), 60 in across it, d = 8.25
// in, V_u = 120 kip, M_uy = 1500 kip in. ACI 421.1R: about the axis parallel to the edge (here x,
// the section's first principal axis) gamma_v = 1 - 1 / (1 + 2/3 sqrt(b1/b2 - 0.2)) with b1 the
// extent across the edge; about the axis perpendicular to it (y) the plain gamma_v = 1 - 1 / (1 +
// 2/3 sqrt(b1/b2)), b1 along the edge. Thin-line section: legs l = 60 + d/2 at x = +-(6 + d)/2,
// the inner side b = 6 + d at y = -(30 + d/2), open at the edge y = 30. The stress is largest at
// the free leg ends: v_u = V / (b0 d) + gamma_vx V e_y (30 - y_S) / J_x + gamma_vy M_uy (b/2) / J_y
// = 175.4 psi (taking the edge rule about y, as the principal order did, gave 147.1 psi).
TEST_F(CalcUSTest, EdgeColumnDeepAcrossTheEdgeTakesTheEdgeRuleAboutTheEdgeAxis) {
    const double d = 8.25, V = 120e3, Muy = 1500e3;  // in, lbf, lbf in
    const double l = 60 + d / 2, b = 6 + d, b0 = 2 * l + b;
    const double yLeg = (30 + -(30 + d / 2)) / 2, yInner = -(30 + d / 2);
    const double yS = (2 * l * yLeg + b * yInner) / b0;
    const double Jx =
        d * (2 * (l * l * l / 12 + l * (yLeg - yS) * (yLeg - yS)) + b * (yInner - yS) * (yInner - yS));
    const double Jy = d * (2 * l * (b / 2) * (b / 2) + b * b * b / 12);
    const double gx = 1 - 1 / (1 + 2.0 / 3 * std::sqrt(l / b - 0.2));
    const double gy = 1 - 1 / (1 + 2.0 / 3 * std::sqrt(b / l));
    const double vu = V / (b0 * d) + gx * V * -yS * (30 - yS) / Jx + gy * Muy * (b / 2) / Jy;  // psi
    ASSERT_NEAR(vu, 175.4, 0.05);
    TPZWPosition& p = Make(bvACI318_11_US);
    Column(p, stEckig, 6 * kIn, 60 * kIn, {srtOben});
    Slab(p, 10.25 * kIn, d * kIn, bgPsi4000);
    Loads(p, 0);
    LoadOf(p).FV_u.SetValueAndUnit(120, fu_kipf, true);
    LoadOf(p).FM_uy.SetValueAndUnit(Muy, mu_lbf_in, true);
    ASSERT_EQ(Run(), 0);
    const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
    EXPECT_NEAR(s.FTheta_PrincipalAxis, 0.0, 1e-9);  // J_x > J_y: the first axis is x
    EXPECT_NEAR(s.FGamma_v1_PrincipalAxis, gx, 1e-12);
    EXPECT_NEAR(s.FGamma_v2_PrincipalAxis, gy, 1e-12);
    EXPECT_NEAR(s.Fv_u.GetValueIn(su_psi), vu, 1e-6 * vu);
}

// gamma_v per support and principal frame (ACI 421.1R): plain = 1 - 1 / (1 + 2/3 sqrt(b1/b2)),
// edge = the same of b1/b2 - 0.2 (0 below 0.2), b1 the extent across the moment axis. Axis 1 has
// the extent L1 = 600, axis 2 L2 = 400; theta 0 puts axis 1 along x, pi/2 along y.
TEST(CalcUSRulesTest, GammaVFollowsTheFreeEdge) {
    const auto plain = [](double r) { return 1 - 1 / (1 + 2.0 / 3 * std::sqrt(r)); };
    const auto edge = [&](double r) { return r < 0.2 ? 0.0 : plain(r - 0.2); };
    const double L1 = 600, L2 = 400, pi2 = std::acos(0.0);
    struct Case {
        const char* what;
        TStuetzentyp typ;
        TStuetzeRaenderSet edges;
        double theta, g1, g2;
    };
    const Case cases[] = {
        {"interior", stEckig, {}, 0, plain(L2 / L1), plain(L1 / L2)},
        {"corner", stEckig, {srtOben, srtLinks}, 0, 0.4, edge(L1 / L2)},
        {"wall corner", stWandEcke, {}, 0, 0.4, edge(L1 / L2)},
        // Edge along x: the edge rule about whichever principal axis runs along x.
        {"top edge, axis 1 along it", stEckig, {srtOben}, 0, edge(L2 / L1), plain(L1 / L2)},
        {"top edge, axis 2 along it", stEckig, {srtOben}, pi2, plain(L2 / L1), edge(L1 / L2)},
        {"right edge, axis 1 along it", stEckig, {srtRechts}, pi2, edge(L2 / L1), plain(L1 / L2)},
        {"right edge, axis 2 along it", stEckig, {srtRechts}, 0, plain(L2 / L1), edge(L1 / L2)},
        {"two opposite edges", stEckig, {srtOben, srtUnten}, 0, edge(L2 / L1), plain(L1 / L2)},
        // A wall end's section is open at the top, where the wall runs on.
        {"wall end", stWandEnde, {}, 0, edge(L2 / L1), plain(L1 / L2)},
        {"edges on crossing sides",
         stEckig,
         {srtOben, srtLinks, srtRechts},
         0,
         plain(L2 / L1),
         plain(L1 / L2)},
    };
    for (const Case& c : cases) {
        TStuetzeUS s;
        s.FTyp = c.typ;
        s.FRaender = c.edges;
        const TPZWCalcUS::TGammaV g = TPZWCalcUS::GammaVOfSupport(s, c.theta, L1, L2);
        EXPECT_NEAR(g.g1, c.g1, 1e-12) << c.what;
        EXPECT_NEAR(g.g2, c.g2, 1e-12) << c.what;
    }
}

// CSA A23.3-04 13.3.4.3: beyond d = 300 mm the v_c of 13.3.4.1 is multiplied by 1300 / (1000 + d)
// (d = 500: 0.8667); 400 x 400 interior, f'c = 30 MPa, where 0.38 governs. The values with studs
// (13.3.8.3, 0.28 lambda sqrt(f'c)) and beyond them (0.19 lambda sqrt(f'c)) keep no such factor.
TEST_F(CalcUSTest, CsaConcreteResistanceShrinksWithDepthBeyond300mm) {
    struct Case {
        double d, factor;
    };
    for (const Case c :
         {Case{300, 1.0}, Case{400, 1300.0 / 1400}, Case{500, 0.8667}, Case{600, 1300.0 / 1600}}) {
        SCOPED_TRACE(c.d);
        TPZWPosition& p = Make(bvCSAA23_3_04_SI);
        Column(p, stEckig, 400, 400);
        Slab(p, c.d + 60, c.d, bg30Mpa);
        Loads(p, 10);
        std::unique_ptr<TCustomPZWCalcUS> calc = MakeCalcUS(p);
        ASSERT_EQ(calc->Calc(p, FList), 0);
        const double phiVc = 0.65 * 0.38 * std::sqrt(30.0) * c.factor;
        EXPECT_NEAR(R(0).FInnerCriticalSection->FPhi_v_c.GetValueIn(su_N_mm2), phiVc, 1e-4 * phiVc);
        // The values with and beyond the studs, of a run begun on the same position.
        const auto& csa = dynamic_cast<const TPZWCalcCSA&>(*calc);
        TResultListUS candidates;
        SeedAll(candidates);
        TRunUS run;
        csa.BeginRun(run, candidates);
        EXPECT_NEAR(run.FNutzhoehe, c.d, 1e-12);
        EXPECT_NEAR(csa.GetVcWithStudrails(run), 0.28 * std::sqrt(30.0), 1e-12);
        EXPECT_NEAR(csa.GetVcOuter(run), 0.19 * std::sqrt(30.0), 1e-12);
    }
}

// ACI 318-11 11.11.2.2 lets the prestressed v_c = beta_p sqrt(f'c) + 0.3 f_pc (psi; beta_p the
// smaller of 3.5 and alpha_s d / b0 + 1.5, f_pc at most 500 psi) count only at a column no nearer
// than 4 h to a discontinuous edge; elsewhere 11.11.2.1 holds. 16 x 16 in, d = 7 in, h = 9 in,
// f'c = 4000 psi (sqrt 63.25 psi).
TEST_F(CalcUSTest, PrestressCountsOnlyAwayFromTheSlabEdges) {
    const double root = std::sqrt(4000.0);
    struct Case {
        const char* what;
        TStuetzeRaenderSet edges;
        double randA;  // in, face to edge
        double fpc;    // psi
        double phiVc;  // psi
    };
    const Case cases[] = {
        // At the edge, b0 = 2 (16 + 3.5) + 23 = 62: min(2 + 4, 30 x 7 / 62 + 2, 4) sqrt(f'c) (the
        // prestress would have given 3.5 sqrt(f'c) + 0.3 x 500, 47 % more).
        {"edge", {srtRechts}, 0, 500, 0.75 * 4 * root},
        // Inside, b0 = 92: beta_p = min(3.5, 40 x 7 / 92 + 1.5) = 3.5, f_pc 700 psi counts as 500.
        {"interior", {}, 0, 700, 0.75 * (3.5 * root + 0.3 * 500)},
        // An edge 4 h = 36 in from the face: b0 = 92 with alpha_s 30, beta_p = 3.5.
        {"edge 4 h away", {srtRechts}, 36, 500, 0.75 * (3.5 * root + 0.3 * 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPZWPosition& p = Make(bvACI318_11_US);
        Column(p, stEckig, 16 * kIn, 16 * kIn, c.edges);
        p.FStuetze->FRandA.SetValueAndUnit(c.randA, lu_in, true);
        Slab(p, 9 * kIn, 7 * kIn, bgPsi4000);
        dynamic_cast<TBetonUS&>(*p.FBeton).FPrestress.SetValueAndUnit(c.fpc, su_psi, true);
        Loads(p, 10);
        ASSERT_EQ(Run(), 0);
        EXPECT_NEAR(R(0).FInnerCriticalSection->FPhi_v_c.GetValueIn(su_psi), c.phiVc, 1e-9 * c.phiVc);
    }
}

// ACI 318-11 11.11.2.2 lets the prestressed v_c count only where f_pc is at least 125 psi (0.9 MPa
// in ACI 318M-11) in each direction; below it 11.11.2.1 holds.
// SI: an interior column 300 x 1200 mm, d = 200 mm, f'c = 35 MPa: b0 = 2 (500 + 1400) = 3800 mm,
//   beta_c = 4, v_c = min((1 + 2/4) sqrt(35)/6, (40 x 200/3800 + 2) sqrt(35)/12, sqrt(35)/3)
//   = min(1.47902, 2.02392, 1.97203) = 1.47902 MPa, phi v_c = 1.10927 MPa. Prestressed:
//   beta_p = min((40 x 200/3800 + 1.5)/12, 0.29) = 0.29, v_c = 0.29 x 5.8 + 0.3 f_pc (sqrt(f'c)
//   capped at 5.8): 1.952 at 0.90 MPa (phi v_c = 1.464), 1.937 at 0.85 MPa (31 % above the plain
//   value). V_u = 1000 kN gives v_u = 1000e3 / (3800 x 200) = 1.316 MPa: studs are needed
//   unless the prestress counts.
// US: 16 x 16 in, d = 7 in, 4000 psi: phi v_c = 0.75 x 4 sqrt(4000) = 189.737 psi; with f_pc =
//   125 psi: 0.75 (3.5 sqrt(4000) + 0.3 x 125) = 194.138 psi.
TEST_F(CalcUSTest, PrestressCountsOnlyFromTheLeastPrecompression) {
    const double root35 = std::sqrt(35.0), root4000 = std::sqrt(4000.0);
    struct Case {
        TBemessungsvorschriftPZW code;
        double fpc;    // in the stress unit of the case
        double phiVc;  // the same
        TResultKind kind;
    };
    const Case cases[] = {
        {bvACI318_11_SI, 0.85, 0.75 * 1.5 * root35 / 6, rkPZWErforderlich},
        {bvACI318_11_SI, 0.90, 0.75 * (0.29 * 5.8 + 0.3 * 0.90), rkPZWNichtErforderlich},
        {bvACI318_11_US, 120, 0.75 * 4 * root4000, rkPZWNichtErforderlich},
        {bvACI318_11_US, 125, 0.75 * (3.5 * root4000 + 0.3 * 125), rkPZWNichtErforderlich},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " f_pc " + std::to_string(c.fpc));
        TPZWPosition& p = Make(c.code);
        const TStressUnit unit = c.code == bvACI318_11_SI ? su_N_mm2 : su_psi;
        if (c.code == bvACI318_11_SI) {
            Column(p, stEckig, 300, 1200);
            Slab(p, 250, 200, bg35Mpa);
            Loads(p, 1000);
        } else {
            Column(p, stEckig, 16 * kIn, 16 * kIn);
            Slab(p, 9 * kIn, 7 * kIn, bgPsi4000);
            Loads(p, 10);
        }
        dynamic_cast<TBetonUS&>(*p.FBeton).FPrestress.SetValueAndUnit(c.fpc, unit, true);
        ASSERT_EQ(Run(), 0);
        EXPECT_NEAR(R(0).FInnerCriticalSection->FPhi_v_c.GetValueIn(unit), c.phiVc, 1e-9 * c.phiVc);
        EXPECT_EQ(R(0).FResultKind, c.kind);
    }
}

// A corner column takes gamma_v = 0.4 about its first principal axis (ACI 421.1R).
TEST_F(CalcUSTest, CornerColumnTakesGammaVOfFourTenths) {
    TPZWPosition& p = Make(bvACI318_11_SI);
    Column(p, stEckig, 400, 400, {srtLinks, srtUnten});
    Slab(p, 250, 200, bg30Mpa);
    Loads(p, 100, 10, 10);
    ASSERT_EQ(Run(), 0);
    const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
    EXPECT_EQ(s.FGamma_v1_PrincipalAxis, 0.4);
    EXPECT_NEAR(s.FTheta_PrincipalAxis, 45.0, 1e-9);
    EXPECT_NEAR(s.Fb_0.GetValueIn(lu_mm), 2 * 500, 1e-3);
}

// Corner column c x c with the slab edges flush on the left and at the bottom, shear only. The
// section is two legs of L = c + d/2 meeting at (a, a), a = (c + d)/2; the centroid lies at
// S = (a + a - L/2) / 2 on both axes, Jx = Jy = d (L ((a - L - S)^2 + (a - L - S)(a - S) + (a -
// S)^2) / 3 + L (a - S)^2), Jxy = 2 d L (a - S)(a - L/2 - S); the principal axes lie at 45
// degrees with J1,2 = Jx -+ Jxy. The shear acts sqrt(2) S off the centroid along the first
// principal axis (ACI 421.1R: the moment V e about the second axis, the stress largest at the
// free leg ends, c_AB = L1 / 2 from the centroid, L1 and L2 the extents along the axes).
TEST_F(CalcUSTest, CornerColumnShearStressFromTheClosedFormOfItsSection) {
    const double c = 400, d = 200, V = 100e3;
    const double L = c + d / 2, a = (c + d) / 2, S = (a + a - L / 2) / 2;
    const double lo = a - L - S, hi = a - S;
    const double Jx = d * (L * (lo * lo + lo * hi + hi * hi) / 3 + L * hi * hi);
    const double Jxy = 2 * d * L * hi * (a - L / 2 - S);
    const double J1 = Jx - Jxy, J2 = Jx + Jxy;  // Jxy < 0
    const double L1 = L / std::sqrt(2.0), L2 = 2 * L / std::sqrt(2.0);
    const double e = std::sqrt(2.0) * S;
    const double gv2 = 1 - 1 / (1 + 2.0 / 3 * std::sqrt(L1 / L2 - 0.2));
    const double cAB = L1 / 2;
    const double vu = V / (2 * L * d) + gv2 * V * e * cAB / J2;
    TPZWPosition& p = Make(bvACI318_11_SI);
    Column(p, stEckig, c, c, {srtLinks, srtUnten});
    Slab(p, 250, d, bg30Mpa);
    Loads(p, V / 1000);
    ASSERT_EQ(Run(), 0);
    const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
    EXPECT_NEAR(s.Fe_x_NaturalAxis.GetValueIn(lu_mm), S, 1e-6);
    EXPECT_NEAR(s.Fe_y_NaturalAxis.GetValueIn(lu_mm), S, 1e-6);
    EXPECT_NEAR(s.FI_x_NaturalAxis.GetValueIn(amu_mm4), Jx, 1e-9 * Jx);
    EXPECT_NEAR(s.FI_y_NaturalAxis.GetValueIn(amu_mm4), Jx, 1e-9 * Jx);
    EXPECT_NEAR(s.FI_xy_NaturalAxis.GetValueIn(amu_mm4), Jxy, 1e-9 * Jx);
    EXPECT_NEAR(s.FI_1_PrincipalAxis.GetValueIn(amu_mm4), J1, 1e-9 * J1);
    EXPECT_NEAR(s.FI_2_PrincipalAxis.GetValueIn(amu_mm4), J2, 1e-9 * J1);
    EXPECT_NEAR(std::fabs(s.Fe_1_PrincipalAxis.GetValueIn(lu_mm)), e, 1e-6);
    EXPECT_NEAR(s.Fe_2_PrincipalAxis.GetValueIn(lu_mm), 0, 1e-6);
    EXPECT_NEAR(s.FGamma_v2_PrincipalAxis, gv2, 1e-9);
    EXPECT_NEAR(s.Fv_u.GetValueIn(su_N_mm2), vu, 1e-9 * vu);
}

TEST_F(CalcUSTest, NoStudsWhereTheConcreteSuffices) {
    TPZWPosition& p = Make(bvACI318_11_US);
    Column(p, stEckig, 16 * kIn, 16 * kIn);
    Slab(p, 9 * kIn, 7 * kIn, bgPsi4000);
    Loads(p, 300);
    ASSERT_EQ(Run(), 0);
    for (std::size_t i = 0; i < FList.Count(); ++i) {
        EXPECT_EQ(R(i).FResultKind, rkPZWNichtErforderlich);
        EXPECT_EQ(R(i).Stranglist()->Count(), 0u);
        EXPECT_FALSE(R(i).FAutoresult);  // no diameter chosen, no spacing: nothing is cheaper
    }
    // With the user's diameter that candidate is the automatic result.
    SeedAll(FList);
    FList.FCurrentD.SetValueAndUnit(0.5, lu_in, true);
    ASSERT_EQ(Run(), 0);
    for (std::size_t i = 0; i < FList.Count(); ++i) EXPECT_EQ(R(i).FAutoresult, i == 1) << i;
}

// The ACI US interior column of the end-to-end test: v_u = 800 kN / (b0 d) = 1.93 N/mm^2
// against phi v_c = 1.31 and phi v_n,max = 2.62.
class RequiredTest : public CalcUSTest {
  protected:
    TPZWPosition& Required(double aV_kN = 800) {
        TPZWPosition& p = Make(bvACI318_11_US);
        Column(p, stEckig, 16 * kIn, 16 * kIn);
        Slab(p, 9 * kIn, 7 * kIn, bgPsi4000);
        Loads(p, aV_kN);
        return p;
    }
};

TEST_F(RequiredTest, StudsOnTheEighthInchGrid) {
    Required();
    ASSERT_EQ(Run(), 0);
    ASSERT_FALSE(WithStuds().empty());
    for (TResultUS* candidate : WithStuds()) {
        TResultUS& r = *candidate;
        const auto onGrid = [](double inches) {
            return std::fabs(inches * 8 - std::nearbyint(inches * 8)) < 1e-9;
        };
        EXPECT_TRUE(onGrid(r.S_0().GetValueIn(lu_in))) << r.S_0().GetValueIn(lu_in);
        EXPECT_TRUE(onGrid(r.S().GetValueIn(lu_in))) << r.S().GetValueIn(lu_in);
        EXPECT_LE(r.S_0().GetValueIn(lu_in), 3.5 + 1e-9);  // 0.5 d
        EXPECT_LE(r.S().GetValueIn(lu_in), 5.25 + 1e-9);   // 0.75 d at most
        ASSERT_EQ(static_cast<int>(r.Stranglist()->Count()), r.FAnzahlStraenge);
        EXPECT_GE(r.FAnzahlStraenge, 4);
        for (std::size_t k = 0; k < r.Stranglist()->Count(); ++k) {
            const TSchienenstrang& s = *(*r.Stranglist())[k];
            const TAnkerschiene& rail = *s.SchienenList()[0];
            for (int a = 0; a < rail.AnchorCount(); ++a) EXPECT_TRUE(onGrid(rail.AnkerList()[a]->FPosition));
            EXPECT_LE(rail.FLength, 90 + 1e-9);  // 10 h
        }
        // phi v_n = phi_c 3 sqrt(f'c) + phi_s A_v f_yt / (b0 s) (ACI 318-11 11.11.5, psi).
        const double vs =
            r.FApzw.GetValueIn(su_in2) * r.FAnzahlStraenge * 51000 / (92 * r.S().GetValueIn(lu_in));
        const double phiVn = (0.75 * 3 * std::sqrt(4000.0) + 0.75 * vs) * kPsi;
        EXPECT_NEAR(r.FInnerCriticalSection->FPhi_v_n.GetValueIn(su_N_mm2), phiVn, 1e-9 * phiVn);
        EXPECT_GE(r.FInnerCriticalSection->FPhi_v_n.GetValueIn(su_N_mm2),
                  r.FInnerCriticalSection->Fv_u.GetValueIn(su_N_mm2));
        // Outside the studs the concrete alone carries the shear (2 sqrt(f'c)).
        EXPECT_LE(r.FOuterCriticalSection->Fv_u.GetValueIn(su_N_mm2),
                  0.75 * 2 * std::sqrt(4000.0) * kPsi + 1e-12);
    }
    EXPECT_EQ(
        std::count_if(FList.FItems.begin(), FList.FItems.end(), [](const auto& r) { return r->FAutoresult; }),
        1);
}

// A product with a small stud area (0.05 in2) needs a spacing below its least one (head
// diameter + 3/4 in) unless rails are added.
TEST_F(RequiredTest, FixedRailCountIsNeverRaised) {
    const auto run = [this](int aFixed) {
        Required(1050);
        R(0).FApzw.SetValueAndUnit(0.05, su_in2, true);
        FList.FCurrentStudrailCount = aFixed;
        EXPECT_EQ(Run(), 0);
    };
    run(0);
    ASSERT_EQ(R(0).FResultKind, rkPZWErforderlich);
    ASSERT_GT(R(0).FAnzahlStraenge, FList[1]->FStudrailCount_Min) << "the automatic count must grow";
    const int base = FList[1]->FStudrailCount_Min;
    run(base);
    for (std::size_t i = 0; i < FList.Count(); ++i) EXPECT_EQ(R(i).FAnzahlStraenge, base) << i;
    EXPECT_EQ(R(0).FResultKind, rkPZWKeineLeistenanordnung);
}

// Seismic load: the concrete alone may take 0.4 phi v_c, v_c with studs is halved
// (1.5 sqrt(f'c)) and the studs reach at least 4 h from the column face (ACI 318-11 21.13.6).
TEST_F(RequiredTest, SeismicLoad) {
    Required(400);  // v_u = 0.96 N/mm^2 < phi v_c = 1.31
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(R(0).FResultKind, rkPZWNichtErforderlich);
    Required(400);
    LoadOf(*FPosition).FIsseismic = true;
    ASSERT_EQ(Run(), 0);
    ASSERT_FALSE(WithStuds().empty());
    for (TResultUS* candidate : WithStuds()) {
        TResultUS& r = *candidate;
        const double vs =
            r.FApzw.GetValueIn(su_in2) * r.FAnzahlStraenge * 51000 / (92 * r.S().GetValueIn(lu_in));
        const double phiVn = (0.75 * 1.5 * std::sqrt(4000.0) + 0.75 * vs) * kPsi;
        EXPECT_NEAR(r.FInnerCriticalSection->FPhi_v_n.GetValueIn(su_N_mm2), phiVn, 1e-9 * phiVn);
        for (std::size_t k = 0; k < r.Stranglist()->Count(); ++k) {
            const TAnkerschiene& rail = *(*r.Stranglist())[k]->SchienenList()[0];
            ASSERT_GT(rail.AnchorCount(), 0);
            EXPECT_GE(rail.AnkerList()[rail.AnchorCount() - 1]->FPosition, 4 * 9 - 1e-9);
        }
    }
}

// ACI 318-11 11.11.5.1: the studs carry at least A_v f_yt / (b0 s) >= 2 sqrt(f'c) = 126.5 psi.
// 30 x 30 in interior column, d = 7 in (b0 = 148 in), v_u = 210 psi: the spacing the stress needs,
// 0.75 (n A_v f_yt / b0) / (v_u - 0.75 x 3 sqrt(f'c)), and 0.75 d = 5.25 in both allow more than
// the minimum does, so s <= n A_v f_yt / (b0 x 126.5 psi) governs (for 16 rails of 3/8 in studs
// 4.79 in, 4.75 in on the grid, where 5.25 in gave 115.5 psi).
TEST_F(RequiredTest, StudsCarryTheMinimumStress) {
    TPZWPosition& p = Make(bvACI318_11_US);
    Column(p, stEckig, 30 * kIn, 30 * kIn);
    Slab(p, 9 * kIn, 7 * kIn, bgPsi4000);
    Loads(p, 0);
    LoadOf(p).FV_u.SetValueAndUnit(210 * 148 * 7 / 1000.0, fu_kipf, true);
    ASSERT_EQ(Run(), 0);
    const double vsMin = 2 * std::sqrt(4000.0);
    ASSERT_FALSE(WithStuds().empty());
    for (TResultUS* candidate : WithStuds()) {
        TResultUS& r = *candidate;
        SCOPED_TRACE(r.FAnkerdurchmesser.GetValueIn(lu_in));
        const double perB0 = r.FApzw.GetValueIn(su_in2) * r.FAnzahlStraenge * 51000 / 148;  // lbf / in
        const double s = r.S().GetValueIn(lu_in);
        EXPECT_GE(perB0 / s, vsMin);
    }
    EXPECT_EQ(R(0).FAnzahlStraenge, 16);
    EXPECT_NEAR(R(0).S().GetValueIn(lu_in), 4.75, 1e-9);
}

// A face whose rail centres span exactly whole spacings keeps its last rail. A 7 x 5 in interior
// column with 1 in rails at 2 in: the 7 in faces span 6 in, 3 spacings and 4 rails, the 5 in faces
// 4 in, 2 spacings and 3 rails: 14 rails fit (the division in mm, 152.4 / 50.8 =
// 2.9999999999999996, had dropped one rail on each long face: 12).
TEST_F(RequiredTest, RailCountOnAnExactFit) {
    TPZWPosition& p = Make(bvACI318_11_US);
    Column(p, stEckig, 7 * kIn, 5 * kIn);
    Slab(p, 9 * kIn, 7 * kIn, bgPsi4000);
    Loads(p, 0);
    LoadOf(p).FV_u.SetValueAndUnit(280 * 52 * 7 / 1000.0, fu_kipf, true);  // 280 psi on b0 = 52 in
    ASSERT_EQ(Run(), 0);
    for (std::size_t i : {0u, 1u}) {  // the products with 1 in rails
        EXPECT_EQ(R(i).FStudrailCount_Max, 14) << i;
    }
}

// Too little slab around a large column: the rail search ends at 10 h.
TEST_F(CalcUSTest, RailSearchStopsAtTenTimesTheSlabThickness) {
    TPZWPosition& p = Make(bvACI318_11_SI);
    Column(p, stEckig, 1500, 1500);
    Slab(p, 250, 200, bg30Mpa);
    Loads(p, 3500);  // v_u = 2.57 N/mm^2, phi v_n,max = 2.74
    ASSERT_EQ(Run(), 0);
    int tooLong = 0;
    for (std::size_t i = 0; i < FList.Count(); ++i) {
        EXPECT_NE(R(i).FResultKind, rkPZWErforderlich) << i;
        if (R(i).FResultKind == rkPZWLeistenZuLang) ++tooLong;
    }
    EXPECT_GT(tooLong, 0);
}

// A calculator keeps nothing of a run: asked again, on the same or another position of its code,
// it writes the bytes a fresh calculator writes. The first runs leave behind what a run changes:
// openings cut into the section, a seismic minimum rail length, a wall's working list, studs laid.
TEST_F(CalcUSTest, ACalculatorAskedAgainAnswersAsAFreshOne) {
    const auto interior = [](TBemessungsvorschriftPZW aCode, double aV_kN, bool aSeismic) {
        auto p = NewPosition(aCode);
        Column(*p, stEckig, 400, 400);
        Slab(*p, 250, 200, bg30Mpa);
        Loads(*p, aV_kN);
        LoadOf(*p).FIsseismic = aSeismic;
        return p;
    };
    const auto wall = [](TBemessungsvorschriftPZW aCode) {
        auto p = NewPosition(aCode);
        Column(*p, stWandZweiseitig, 300, 3000);
        Slab(*p, 300, 250, bg30Mpa);
        Loads(*p, 0);
        TLoadUS& l = LoadOf(*p);
        l.Fv_ur.SetValueAndUnit(420, llu_kN_m, true);
        l.Fv_ul.SetValueAndUnit(380, llu_kN_m, true);
        l.Fl_Sr.SetValueAndUnit(600, lu_mm, true);
        l.Fl_Sl.SetValueAndUnit(600, lu_mm, true);
        return p;
    };
    struct Case {
        const char* what;
        std::function<std::unique_ptr<TPZWPosition>()> first, second;
    };
    const Case cases[] = {
        {"openings, then none", AciCornerColumnWithOpenings, AciInteriorColumn},
        {"the same position twice", AciInteriorColumn, AciInteriorColumn},
        {"seismic, then not", [&] { return interior(bvACI318_11_SI, 800, true); },
         [&] { return interior(bvACI318_11_SI, 800, false); }},
        {"a wall, then a column", [&] { return wall(bvCSAA23_3_04_SI); },
         [&] { return interior(bvCSAA23_3_04_SI, 800, false); }},
        {"a column, then a wall", [&] { return interior(bvACI318_11_SI, 800, false); },
         [&] { return wall(bvACI318_11_SI); }},
    };
    const auto bytesOf = [](TCustomPZWCalcUS& aCalc, TPZWPosition& aPosition, bool& aStuds) {
        TResultListUS list;
        SeedAll(list);
        EXPECT_EQ(aCalc.Calc(aPosition, list), 0);
        aStuds = false;
        for (std::size_t i = 0; i < list.Count(); ++i)
            aStuds = aStuds || list[i]->FResultKind == rkPZWErforderlich;
        return ListBytes(list);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<TPZWPosition> first = c.first(), second = c.second();
        const std::unique_ptr<TCustomPZWCalcUS> calc = MakeCalcUS(*first);
        ASSERT_TRUE(calc);
        bool studs = false;
        bytesOf(*calc, *first, studs);
        const TBytes again = bytesOf(*calc, *second, studs);
        const std::unique_ptr<TPZWPosition> secondFresh = c.second();
        const TBytes fresh = bytesOf(*MakeCalcUS(*secondFresh), *secondFresh, studs);
        EXPECT_TRUE(studs) << "the second position needs studs";
        EXPECT_EQ(again, fresh);
    }
}

// The code rules on plain values, worked by hand for f'c = 30 MPa (sqrt 5.477226), d = 200 mm,
// b0 = 2400 mm, alpha_s 40 (CSA: 4), lambda 1.
TEST(CalcUSRulesTest, CodeRulesOnPlainValues) {
    const double r30 = 5.477225575051661;
    struct Case {
        const char* what;
        double value, expected;
    };
    const Case cases[] = {
        // ACI 318M-11: 0.33 sqrt(f'c) as 1/3: 1.825742; (2 + 4/beta) with beta = 2 as (2/2 + 1) / 6.
        {"ACI v_c limit", GetVcLimitACI(1, r30), 1.825742},
        {"ACI v_c beta", GetVcBetaACI(2, 1, r30), 1.825742},
        // (40 x 200 / 2400 + 2) x 5.477226 / 12 = 5.333333 x 0.456435.
        {"ACI v_c alpha", GetVcAlphaACI(40, 200, 2400, 1, r30), 2.434322},
        {"ACI v_c lightweight", GetVcLimitACI(0.75, r30), 1.369306},
        // beta_p = min(4.833333 / 12, 0.29) = 0.29: 0.3 x 2 + 5.477226 x 0.29.
        {"ACI v_c prestressed", GetVcPrestressedACI(40, 200, 2400, 2, 1, r30, 0.29, 5.8), 2.188395},
        // sqrt(f'c) above the 5.8 MPa cap: 0.6 + 5.8 x 0.29.
        {"ACI v_c prestressed, capped", GetVcPrestressedACI(40, 200, 2400, 2, 1, 7, 0.29, 5.8), 2.282},
        {"ACI v_n max", GetVnMaxACI(1, r30), 3.651484},
        {"ACI outside the studs", GetVcOuterACI(1, r30), 0.912871},
        // Wall, d = 250: 250 x 5.477226 / 6; its limit adds 2/3 x 5.477226 x 250 = 912.871.
        {"ACI wall", GetVcWallACI(250, 1, r30, 10), 228.217732},
        {"ACI wall capped", GetVcWallACI(250, 1, r30, 5), 208.333333},
        {"ACI wall limit", GetVnMaxWallACI(228.217732, r30, 250), 1141.088662},
        // CSA: size factor 1300 / 1500 at d = 500; (1 + 2/1) x 0.19 x min(10, 8).
        {"CSA size factor at 300", GetSizeFactorCSA(300), 1.0},
        {"CSA size factor at 500", GetSizeFactorCSA(500), 0.866667},
        {"CSA v_c beta, sqrt capped", GetVcBetaCSA(1, 1, 10, 200), 4.56},
        {"CSA v_c beta, deep", GetVcBetaCSA(1, 1, 10, 500), 3.952},
        // (40 x 200 / 24000 + 0.19) x 5.
        {"CSA v_c alpha", GetVcAlphaCSA(40, 200, 2400, 1, 5), 2.616667},
        {"CSA v_c limit", GetVcLimitCSA(1, r30, 200), 2.081346},
        // beta_p = min(0.483333, 0.33): sqrt(1 + 1.8 / (0.65 x 0.33 x 5.477226)) x 5.477226 x 0.33.
        {"CSA v_c prestressed", GetVcPrestressedCSA(40, 200, 2400, 2, 0.65, 1, r30), 2.876168},
        {"CSA v_n max", GetVnMaxCSA(1, r30), 4.107919},
        {"CSA outside the studs", GetVcOuterCSA(1, r30), 1.040673},
        // Wall h = 200, d = 170: d_v = min(153, 144) = 144, beta 0.21; limit 0.25 x 30 x 144.
        {"CSA wall", GetVcWallCSA(170, 200, 1, r30), 165.631301},
        {"CSA wall limit", GetVnMaxWallCSA(170, 200, r30), 1080},
        // Both codes.
        {"studs share", GetVcWithStudrailsUS(0.25, 1, 8, false), 2},
        {"studs share, seismic", GetVcWithStudrailsUS(0.25, 1, 8, true), 1},
        {"seismic least stud stress", GetVsMinSeismicUS(12), 3.5},
        {"first stud", GetMaxErsterAnkerUS(0.5, 200, false), 100},
        {"first stud, round column", GetMaxErsterAnkerUS(0.4, 200, true), 73.65},
        // phi_c 0.75 x 0.5 x 4 = 1.5 against v_u.
        {"spacing, v_u covered", GetMaxAnkerabstandUS(false, 0.75, 0.5, 1, 4, 1.5, 200), 150},
        {"spacing, v_u beyond", GetMaxAnkerabstandUS(false, 0.75, 0.5, 1, 4, 1.51, 200), 100},
        {"spacing, wall", GetMaxAnkerabstandUS(true, 0.75, 0.5, 1, 4, 0, 200), 100},
    };
    for (const Case& c : cases) EXPECT_NEAR(c.value, c.expected, 1e-6) << c.what;
}

TEST(CalcUSRulesTest, RoundingToTheGridForgivesAThousandthOfAStep) {
    struct Case {
        double raster, value, rounded;
    };
    for (const Case c : {Case{5, 99.996, 100}, Case{5, 99.99, 95}, Case{5, 100, 100}, Case{3.175, 10, 9.525},
                         Case{3.175, 3.1722, 3.175}, Case{3.175, 3.1718, 0}})
        EXPECT_NEAR(TPZWCalcUS::RoundToRaster(c.raster, c.value), c.rounded, 1e-12) << c.value;
}

// First stud at most 0.5 d (ACI) or 0.4 d (CSA), less 1/4 in at a round column; at least 0.35 d.
TEST_F(CalcUSTest, FirstStudLimits) {
    struct Case {
        TBemessungsvorschriftPZW code;
        TStuetzentyp typ;
        double V, max, s0;
    };
    for (const Case c :
         {Case{bvACI318_11_SI, stRund, 700, 100 - 6.35, 90}, Case{bvACI318_11_SI, stEckig, 800, 100, 100},
          Case{bvCSAA23_3_04_SI, stEckig, 800, 80, 80}}) {
        SCOPED_TRACE(c.max);
        TPZWPosition& p = Make(c.code);
        Column(p, c.typ, 400, 400);
        Slab(p, 250, 200, bg30Mpa);
        Loads(p, c.V);
        ASSERT_EQ(Run(), 0);
        ASSERT_FALSE(WithStuds().empty());
        for (TResultUS* r : WithStuds()) {
            EXPECT_NEAR(r->FS_0_Max.GetValueIn(lu_mm), c.max, 1e-9);
            EXPECT_NEAR(r->FS_0_Min.GetValueIn(lu_mm), 70, 1e-9);
            EXPECT_NEAR(r->S_0().GetValueIn(lu_mm), c.s0, 1e-9);
        }
    }
}

// The stud height of a product that cannot reach it keeps its verdict when studs are needed.
TEST_F(RequiredTest, StudHeightOutsideTheProductKeepsItsVerdict) {
    TPZWPosition& p = Required();
    Slab(p, 6 * kIn, 4.5 * kIn, bgPsi4000);  // studs 6 in - 2 x 20 mm = 4.43 in < 4.5 in
    Loads(p, 350);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(R(2).FResultKind, rkPZWAnkerlaengeZuKlein);
    EXPECT_EQ(R(3).FResultKind, rkPZWAnkerlaengeZuKlein);
    EXPECT_NE(R(0).FResultKind, rkPZWAnkerlaengeZuKlein);
    EXPECT_EQ(R(2).Stranglist()->Count(), 0u);
}

// The orthogonal rails of the North American codes run past the slab's openings: no stud of a
// candidate with studs lies inside one (SI codes, lengths in mm), at an interior, an edge and a
// corner column, with openings in front of a face and off a corner.
TEST_F(CalcUSTest, NoStudLiesInAnOpening) {
    struct TOpening {
        double x, y, w, h;
    };
    struct Case {
        const char* what;
        TBemessungsvorschriftPZW code;
        TStuetzeRaenderSet edges;
        double v;
        std::vector<TOpening> openings;
    };
    const Case cases[] = {
        {"ACI interior, opening before a face", bvACI318_11_SI, {}, 700, {{450, 150, 200, 200}}},
        {"ACI interior, opening off a corner", bvACI318_11_SI, {}, 700, {{420, 420, 200, 200}}},
        {"CSA edge, opening before the inner face",
         bvCSAA23_3_04_SI,
         {srtRechts},
         350,
         {{-500, -150, 200, 250}}},
        {"CSA corner, openings before both free faces",
         bvCSAA23_3_04_SI,
         {srtRechts, srtOben},
         180,
         {{-480, -150, 160, 160}, {-150, -480, 160, 160}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPZWPosition& p = Make(c.code);
        Column(p, stEckig, 400, 400, c.edges);
        Slab(p, 250, 200, bg30Mpa);
        Loads(p, c.v);
        for (const TOpening& o : c.openings) p.FBeton->FAussparungen.NewRect(TPoint3D{o.x, o.y, 0}, o.w, o.h);
        ASSERT_EQ(Run(), 0);
        ASSERT_FALSE(WithStuds().empty());
        for (TResultUS* r : WithStuds()) {
            const TCustomSchienenstrangList& strings = *r->Stranglist();
            for (std::size_t i = 0; i < strings.Count(); ++i) {
                const TSchienenstrang& st = *strings[i];
                for (std::size_t j = 0; j < st.SchienenList().Count(); ++j) {
                    const TAnkerschiene& rail = *st.SchienenList()[j];
                    for (std::size_t a = 0; a < rail.AnkerList().Count(); ++a) {
                        const TPoint3D at = st.PointAt(rail.FStart + rail.AnkerList()[a]->FPosition);
                        for (const TOpening& o : c.openings)
                            EXPECT_FALSE(std::fabs(at.x - o.x) < o.w / 2 && std::fabs(at.y - o.y) < o.h / 2)
                                << "string " << i << ": stud at (" << at.x << ", " << at.y << ")";
                    }
                }
            }
        }
    }
}

class WallTest : public CalcUSTest {
  protected:
    TPZWPosition& Wall(TBemessungsvorschriftPZW aCode, TStuetzentyp aTyp, double h, double d, double v_ur,
                       double v_ul) {
        TPZWPosition& p = Make(aCode);
        Column(p, aTyp, 300, 3000);
        Slab(p, h, d, bg30Mpa);
        Loads(p, 0);
        TLoadUS& l = LoadOf(p);
        l.Fv_ur.SetValueAndUnit(v_ur, llu_kN_m, true);
        l.Fv_ul.SetValueAndUnit(v_ul, llu_kN_m, true);
        l.Fl_Sr.SetValueAndUnit(600, lu_mm, true);
        l.Fl_Sl.SetValueAndUnit(600, lu_mm, true);
        return p;
    }
};

TEST_F(WallTest, FoundationWallWithoutSoilPressureHasNoEndForItsStuds) {
    TPZWPosition& p = Wall(bvACI318_11_SI, stWandZweiseitig, 400, 350, 400, 400);
    p.FBeton->FBauteilposition = btFundamentPlatte;
    ASSERT_EQ(Run(), 0);
    for (std::size_t i = 0; i < FList.Count(); ++i) EXPECT_EQ(R(i).FResultKind, rkPZWLeistenZuLang) << i;
}

// A foundation wall on a soil pressure of 1e-9 N/mm^2 would need studs some 2e11 mm out: its
// rails count as too long, and none is built.
TEST_F(WallTest, FoundationWallOnAlmostNoSoilPressureHasRailsTooLong) {
    TPZWPosition& p = Wall(bvACI318_11_SI, stWandEinseitig, 300, 250, 420, 0);
    p.FBeton->FBauteilposition = btFundamentPlatte;
    LoadOf(p).FSigma_u.SetValueAndUnit(1e-9, su_N_mm2, true);
    ASSERT_EQ(Run(), 0);
    for (std::size_t i = 0; i < FList.Count(); ++i) {
        EXPECT_NE(R(i).FResultKind, rkPZWErforderlich) << i;
        EXPECT_EQ(R(i).Stranglist()->Count(), 0u) << i;
    }
    EXPECT_EQ(R(0).FResultKind, rkPZWLeistenZuLang);
}

// CSA one-way shear of a wall: 0.21 lambda phi_c sqrt(f'c) d_v with d_v = min(0.9 d, 0.72 h),
// the smaller of the two (the standard's d_v is the greater); the upper limit 0.25 phi_c f'c d_v.
TEST_F(WallTest, CsaWallTakesTheSmallerEffectiveShearDepth) {
    Wall(bvCSAA23_3_04_SI, stWandEinseitig, 200, 170, 50, 0);
    ASSERT_EQ(Run(), 0);
    const double dv = 0.72 * 200;  // 144 < 0.9 x 170 = 153
    ASSERT_LT(dv, 0.9 * 170);
    const TResultCriticalSection& s = *R(0).FInnerCriticalSection;
    EXPECT_EQ(R(0).FResultKind, rkPZWNichtErforderlich);
    EXPECT_NEAR(s.FPhi_v_c_LineLoad.GetValueIn(llu_kN_m), 0.65 * 0.21 * std::sqrt(30.0) * dv, 1e-9);
    EXPECT_NEAR(s.FPhi_v_nr_max_LineLoad.GetValueIn(llu_kN_m), 0.65 * 0.25 * 30 * dv, 1e-9);
}

// CSA A23.3-04 11.3.6.2: beta = 0.21 only for members up to 350 mm thick; beyond, beta = 230 /
// (1000 + d_v). h = 500, d = 440: d_v = min(396, 360) = 360, beta = 0.1691, phi v_c = 0.65 beta
// sqrt(30) d_v = 216.7 kN/m (0.21 gave 269.1). At h = 350, d = 300: d_v = 252, beta 0.21. The
// wall value the slab shows is the same.
TEST_F(WallTest, CsaWallBeyond350mmTakesTheSizeEffect) {
    struct Case {
        double h, d, dv, beta;
    };
    for (const Case c : {Case{350, 300, 252, 0.21}, Case{500, 440, 360, 230.0 / 1360}}) {
        SCOPED_TRACE(c.h);
        TPZWPosition& p = Wall(bvCSAA23_3_04_SI, stWandEinseitig, c.h, c.d, 50, 0);
        ASSERT_EQ(Run(), 0);
        const double phiVc = 0.65 * c.beta * std::sqrt(30.0) * c.dv;
        EXPECT_NEAR(R(0).FInnerCriticalSection->FPhi_v_c_LineLoad.GetValueIn(llu_kN_m), phiVc, 1e-9 * phiVc);
        EXPECT_NEAR(p.FBeton->GetVdRc_Wand(bvCSAA23_3_04_SI, llu_kN_m), phiVc, 1e-9 * phiVc);
    }
}

// A wall side on an elevated slab that needs studs but has no extent l_S to give them gets no
// rails: no rail arrangement, as for a layout out of range.
TEST_F(WallTest, WallSideWithoutExtentHasNoRailArrangement) {
    TPZWPosition& p = Wall(bvACI318_11_SI, stWandEinseitig, 300, 250, 420, 0);
    LoadOf(p).Fl_Sr.SetValueAndUnit(0, lu_mm, true);
    ASSERT_EQ(Run(), 0);
    for (std::size_t i = 0; i < FList.Count(); ++i) {
        SCOPED_TRACE(i);
        if (R(i).FResultKind == rkPZWAnkerlaengeZuKlein) continue;
        EXPECT_EQ(R(i).FResultKind, rkPZWKeineLeistenanordnung);
        EXPECT_EQ(R(i).Stranglist()->Count(), 0u);
    }
}

// A wall with its extent l_S entered can still have no rail arrangement: ACI 318-11 11.4.5.3 halves
// the largest spacing to d / 4 where V_s exceeds 4 sqrt(f'c) b_w d. d = 7.5 in, f'c = 4000 psi:
// phi V_c = 0.75 x 2 sqrt(4000) x 7.5 = 711.5 lb/in and the limit of V_s 4 sqrt(4000) x 7.5 =
// 1897.4 lb/in; v_u = 480 kN/m = 2740.9 lb/in gives V_s = (2740.9 - 711.5) / 0.75 = 2705.9 lb/in
// above it, so s <= 7.5 / 4 = 1.875 in, below the least spacing of every product (head diameter +
// 0.75 in, from 1.1875 + 0.75 = 1.9375 in). The text names that cause, not the missing l_S.
TEST_F(WallTest, AciWallWithItsExtentNamesTheSpacingAsTheCause) {
    TPZWPosition& p = Make(bvACI318_11_US);
    Column(p, stWandEinseitig, 12 * kIn, 120 * kIn);
    Slab(p, 9 * kIn, 7.5 * kIn, bgPsi4000);
    Loads(p, 0);
    LoadOf(p).Fv_ur.SetValueAndUnit(480, llu_kN_m, true);
    LoadOf(p).Fl_Sr.SetValueAndUnit(20, lu_in, true);
    ASSERT_NEAR(LoadOf(p).Fv_ur.GetValueIn(llu_lbf_in), 2740.9, 0.05);
    ASSERT_EQ(Run(), 0);
    for (std::size_t i = 0; i < FList.Count(); ++i) {
        SCOPED_TRACE(i);
        const TResultUS& r = R(i);
        EXPECT_EQ(r.FResultKind, rkPZWKeineLeistenanordnung);
        EXPECT_NEAR(r.FS_Max.GetValueIn(lu_in), 7.5 / 4, 1e-9);
        EXPECT_NEAR(r.FS_Min.GetValueIn(lu_in), kUSAnchors[i].Dhead + 0.75, 1e-9);
        const TFailedTextUS text = FailedTextUS(p, r);
        EXPECT_EQ(text.Id, 20009101);
        ASSERT_EQ(text.Values.size(), 2u);
    }
    // Without the extent the same wall names l_S only where the spacing would fit: a lower load
    // keeps d / 2 = 3.75 in, and the missing extent is the cause.
    LoadOf(p).Fv_ur.SetValueAndUnit(300, llu_kN_m, true);
    LoadOf(p).Fl_Sr.SetValueAndUnit(0, lu_in, true);
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(R(0).FResultKind, rkPZWKeineLeistenanordnung);
    EXPECT_EQ(FailedTextUS(p, R(0)).Id, 20000045);
}

// As at a column, a product whose studs the slab cannot hold stays marked where studs are needed.
TEST_F(WallTest, StudHeightOutsideTheProductKeepsItsVerdict) {
    Wall(bvACI318_11_SI, stWandZweiseitig, 150, 120, 200, 150);  // studs 110 mm = 4.33 in
    ASSERT_EQ(Run(), 0);
    EXPECT_EQ(R(0).FResultKind, rkPZWErforderlich);
    EXPECT_EQ(R(3).FResultKind, rkPZWAnkerlaengeZuKlein);
    EXPECT_EQ(R(3).Stranglist()->Count(), 0u);
}

// ACI 318-11 11.4.5.1 and 11.4.5.3: studs along a wall at most d / 2 apart, d / 4 where V_s
// exceeds 4 sqrt(f'c) b_w d (psi; sqrt(f'c) d / 3 per unit length in SI). d = 250 mm, f'c = 30
// MPa: phi v_c = 0.75 x 250 sqrt(30) / 6 = 171.15 kN/m; the limit of V_s is 250 sqrt(30) / 3 =
// 456.44 kN/m. v_u = 500: V_s = (500 - 171.15) / 0.75 = 438.5, s at most 125 mm; v_u = 600:
// V_s = 571.8, s at most 62.5 mm.
TEST_F(WallTest, AciWallSpacingHalvesAtHighShear) {
    struct Case {
        double v_u, smax;
    };
    for (const Case c : {Case{500, 125}, Case{600, 62.5}}) {
        SCOPED_TRACE(c.v_u);
        Wall(bvACI318_11_SI, stWandEinseitig, 300, 250, c.v_u, 0);
        ASSERT_EQ(Run(), 0);
        ASSERT_FALSE(WithStuds().empty());
        bool beyondHalf = false;
        for (TResultUS* r : WithStuds()) {
            EXPECT_LE(r->S().GetValueIn(lu_mm), c.smax + 1e-9);
            EXPECT_LE(r->FS_Max.GetValueIn(lu_mm), c.smax + 1e-9);
            beyondHalf = beyondHalf || r->S().GetValueIn(lu_mm) > 62.5;
        }
        // At the lower load the largest product is spaced wider than d / 4.
        EXPECT_EQ(beyondHalf, c.smax > 100);
    }
}

// CSA A23.3-04 11.3.8.1 and 11.3.8.3: along a wall the studs are at most d / 2 apart as the
// program takes it; where V_f > 0.125 lambda phi_c f'c b_w d_v the limit is 0.35 d_v, at most
// 300 mm. h = 300, d = 240, f'c = 30 MPa: d_v = min(0.9 x 240, 0.72 x 300) = 216 mm, the bound of
// V_f is 0.125 x 0.65 x 30 x 216 = 526.5 kN/m. v_f = 500: s at most 120 mm; v_f = 600: s at most
// 0.35 x 216 = 75.6 mm, on the 5 mm grid 75 mm, and the extent of 600 mm takes ceil(600 / 75) = 8
// studs per rail where 120 mm gave 5.
TEST_F(WallTest, CsaWallSpacingShrinksAtHighShear) {
    struct Case {
        double v_f, smax;
    };
    for (const Case c : {Case{500, 120}, Case{600, 75.6}}) {
        SCOPED_TRACE(c.v_f);
        Wall(bvCSAA23_3_04_SI, stWandEinseitig, 300, 240, c.v_f, 0);
        ASSERT_EQ(Run(), 0);
        ASSERT_FALSE(WithStuds().empty());
        bool widest = false;
        for (TResultUS* r : WithStuds()) {
            const double s = r->S().GetValueIn(lu_mm);
            EXPECT_LE(s, c.smax + 1e-9);
            EXPECT_LE(r->FS_Max.GetValueIn(lu_mm), c.smax + 1e-9);
            ASSERT_GT(r->Stranglist()->Count(), 0u);
            for (std::size_t k = 0; k < r->Stranglist()->Count(); ++k)
                EXPECT_EQ((*r->Stranglist())[k]->AnchorCount(), static_cast<int>(std::ceil(600 / s - 1e-9)));
            if (c.smax < 100 && s == 75) {
                widest = true;
                EXPECT_EQ((*r->Stranglist())[0]->AnchorCount(), 8);
            }
            if (c.smax > 100 && s > 75.6) widest = true;
        }
        // The largest product reaches the limit: 75 mm with 8 studs, or beyond 75.6 mm below the bound.
        EXPECT_TRUE(widest);
    }
}

// Both sides of a wall need studs: the right side's rails, then the mirrored left side's.
TEST_F(WallTest, WallWithStudsOnBothSides) {
    Wall(bvACI318_11_SI, stWandZweiseitig, 300, 250, 420, 380);
    ASSERT_EQ(Run(), 0);
    ASSERT_FALSE(WithStuds().empty());
    for (TResultUS* r : WithStuds()) {
        const TCustomSchienenstrangList& list = *r->Stranglist();
        ASSERT_EQ(list.Count() % 2, 0u);
        const std::size_t half = list.Count() / 2;
        for (std::size_t k = 0; k < list.Count(); ++k) EXPECT_EQ(list[k]->FAngle, k < half ? 0.0 : 180.0);
        // The left strings mirror the right ones, in reverse order.
        for (std::size_t k = 0; k < half; ++k) {
            EXPECT_EQ(list[half + k]->FM.x, -list[half - 1 - k]->FM.x);
            EXPECT_EQ(list[half + k]->FM.y, list[half - 1 - k]->FM.y);
        }
    }
}

}  // namespace
}  // namespace pzw
