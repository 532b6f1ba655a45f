// Designs through the built library, checked against the published Eurocode 2 punching rules
// (EN 1992-1-1, 6.4 with the German national annex and the stud-rail approval's k_max = 1.96),
// written here from the formulas.
#include <gtest/gtest.h>
#include <numbers>
#include <tuple>

#include "calc_eu_fixtures.h"
#include "parameter/metric_units_fixture.h"

namespace pzw {
namespace {

using testing::CallEntry;
using testing::MakePosition;
using testing::TCalcModule;
using testing::TSlab;

constexpr double pi = std::numbers::pi;

// The concrete resistances of EN 1992-1-1 6.4.4 for the slab of the tests: C30/37 (fck = 30,
// gamma_c = 1.5), d = 200, rho = 1 %, so k = 1 + sqrt(200 / 200) = 2 and (100 rho fck)^(1/3) =
// 30^(1/3) = 3.107233 (worked in Python):
//   v_min = 0.0525 / 1.5 x 2^1.5 x sqrt(30) = 0.542218 MPa,
//   v_Rd,c = 0.18 / 1.5 x 2 x 3.107233 = 0.745736 MPa (u0 / d >= 4), v_Rd,max = 1.96 v_Rd,c =
//   1.461642 MPa, and at the outer perimeter (C_Rd,c = 0.15 / 1.5) v_Rd,c,out = 0.621447 MPa.
constexpr double kVRdc = 0.745736;
constexpr double kVRdmax = 1.461642;

class EndToEndTest : public MetricUnitsTest {
  protected:
    void SetUp() override {
        MetricUnitsTest::SetUp();
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    }
    // The chosen result: the fewest strings and studs, then the smallest product.
    static const TCustomResultEU& Chosen(const TResultListEU& aList) {
        const TCustomResultEU* best = nullptr;
        for (std::size_t k = 0; k < aList.Count(); ++k) {
            const TCustomResultEU* r = aList[k];
            if (r->FResultKind != rkPZWErforderlich) continue;
            const auto key = [](const TCustomResultEU* x) {
                return std::make_tuple(x->Stranglist()->Count(), x->Stranglist()->AnchorCount(),
                                       x->FAnkerdurchmesser.GetValueIn(lu_mm));
            };
            if (!best || key(r) < key(best)) best = r;
        }
        EXPECT_NE(best, nullptr);
        return *best;
    }
    // The studs of zone C carry beta VEd: n m_C (pi da^2 / 4) f_yk / (gamma_s eta) >= beta VEd.
    static void ExpectStudsCarry(const TCustomResultEU& r, double beta, double VEd, double eta) {
        const double da = r.FAnkerdurchmesser.GetValueIn(lu_mm);
        const double resistance =
            r.Stranglist()->CountStandardSchienen() * 2 * pi * da * da / 4 * 500 / (1.15 * eta);
        EXPECT_GE(resistance, beta * VEd * 1000);
    }

    TCalcModule fModule;
};

TEST_F(EndToEndTest, InteriorColumn) {
    TSlab s;  // 400 x 400, d = 200, C30/37, rho = 1 %
    s.Vd = 700;
    auto p = MakePosition(s);
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_EQ(list.Count(), 6u);

    const double u1 = 4 * 400 + 2 * pi * 400;  // 2d around the column
    const double beta = 1.10;
    const double vEd = beta * 700e3 / (u1 * 200);
    // The outer perimeter u(a) = 1600 + 2 pi a carries beta_red V_Ed without reinforcement from
    // a = (770000 / (200 x 0.621447) - 1600) / (2 pi) = 731.35 mm on (beta_red = 1.10 / (1.2 +
    // ...) stays below its floor of 1.10): the first whole millimetre is 732.
    const double aOut = 732;
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const TCustomResultEU& r = *list[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(r.FResultKind, rkPZWErforderlich);
        EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), u1, 0.5);
        EXPECT_DOUBLE_EQ(r.Fbeta, beta);
        EXPECT_NEAR(r.Fvedbeta, vEd, 1e-3);
        EXPECT_NEAR(r.Fvrdc, kVRdc, 1e-3);
        EXPECT_NEAR(r.Fvrdmax, kVRdmax, 1e-3);
        EXPECT_NEAR(r.FrOut, aOut, 1.0);
        EXPECT_NEAR(r.Fls.GetValueIn(lu_mm), aOut - 1.5 * 200, 1.0);  // 1.5 d beyond the last stud
    }
    const TCustomResultEU& best = Chosen(list);
    ExpectStudsCarry(best, beta, 700, 1.0);
    EXPECT_GE(best.Stranglist()->CountStandardSchienen(), 4);
}

TEST_F(EndToEndTest, EdgeColumnWithAnOpening) {
    TSlab s;  // 400 x 400 at the left slab edge, flush with it
    s.Raender = {srtLinks};
    s.Vd = 350;
    auto p = MakePosition(s);
    // A square opening of 200 mm in front of the right face, its centre 800 mm from the column's.
    p->FBeton->FAussparungen.NewRect(TPoint3D{800, 0, 0}, 200, 200);
    p->CalcSchnitte(TStahlpilzInfo{});
    TResultListEU list;
    ASSERT_EQ(CallEntry(fModule.Calc, *p, list), PZW_CALC_OK);
    ASSERT_EQ(list.Count(), 6u);

    // Three faces and two quarter circles of 2d; the tangents from the column centre to the
    // opening's near corners (700, +-100) cut 2 x 600 x 100 / 700 out of the face at x = 600.
    const auto uEdge = [](double a) { return 3 * 400 + pi * a - 2 * (200 + a) * 100 / 700; };
    const double u1 = uEdge(400);
    const double beta = 1.4;
    const double vEd = beta * 350e3 / (u1 * 200);
    // The outer perimeter carries beta_red V_Ed, beta_red = max(1.4 / (1.2 + 1.4 (a - 300) /
    // (20 x 200)), 1.10), without reinforcement from a = 684.47 mm on (the root of beta_red 350000 /
    // (200 u(a)) = 0.621447, bisected in Python): the first whole millimetre is 685.
    const double aOut = 685;
    const TCustomResultEU& r = *list[0];
    EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), u1, 1.0);
    EXPECT_DOUBLE_EQ(r.Fbeta, beta);
    EXPECT_NEAR(r.Fvedbeta, vEd, 2e-3);
    EXPECT_NEAR(r.Fvrdc, kVRdc, 1e-3);
    EXPECT_NEAR(r.FrOut, aOut, 1.0);
    const TCustomResultEU& best = Chosen(list);
    ExpectStudsCarry(best, beta, 350, 1.0);
    // Openings limit the rails to 6 d.
    EXPECT_LT(best.FMaxAnkerabstand, 6 * 200);
}

}  // namespace
}  // namespace pzw
