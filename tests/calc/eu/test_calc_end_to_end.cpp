// Designs through the built library, checked against the published Eurocode 2 punching rules
// (EN 1992-1-1, 6.4 with the German national annex and the stud-rail approval's k_max = 1.96),
// written here from the formulas.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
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

// The concrete resistances of EN 1992-1-1 6.4.4 for C30/37 (fck = 30, gamma_c = 1.5).
struct TReference {
    double d, rho, fck = 30;
    double k() const { return std::min(1 + std::sqrt(200 / d), 2.0); }
    double vmin() const { return 0.0525 / 1.5 * std::pow(k(), 1.5) * std::sqrt(fck); }
    // C_Rd,c = 0.18 / gamma_c (u0 / d >= 4).
    double vRdc() const { return std::max(0.18 / 1.5 * k() * std::cbrt(100 * rho * fck), vmin()); }
    double vRdmax() const { return 1.96 * vRdc(); }
    // Outer perimeter: C_Rd,c = 0.15 / gamma_c.
    double vRdcOut() const { return std::max(0.15 / 1.5 * k() * std::cbrt(100 * rho * fck), vmin()); }
    // beta_red = kappa_beta beta >= 1.10, kappa_beta = 1 / (1.2 + beta lw / (k d)), k = 20 at an edge.
    static double BetaRed(double beta, double lw, double d, double k) {
        return std::max(beta / (1.2 + beta * lw / (k * d)), 1.1);
    }
    // The first whole-millimetre distance from 1.5 d on at which the outer perimeter u(a) carries
    // beta_red VEd without reinforcement.
    template <class TU>
    double OuterDistance(double beta, double VEd, double kEdge, TU u) const {
        for (double a = std::nearbyint(1.5 * d);; a += 1)
            if (BetaRed(beta, a - 1.5 * d, d, kEdge) * VEd * 1000 / (d * u(a)) <= vRdcOut()) return a;
    }
};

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

    const TReference ref{200, 0.01};
    const double u1 = 4 * 400 + 2 * pi * 400;  // 2d around the column
    const double beta = 1.10;
    const double vEd = beta * 700e3 / (u1 * 200);
    const double aOut = ref.OuterDistance(beta, 700, 40, [](double a) { return 4 * 400 + 2 * pi * a; });
    for (std::size_t k = 0; k < list.Count(); ++k) {
        const TCustomResultEU& r = *list[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(r.FResultKind, rkPZWErforderlich);
        EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), u1, 0.5);
        EXPECT_DOUBLE_EQ(r.Fbeta, beta);
        EXPECT_NEAR(r.Fvedbeta, vEd, 1e-3);
        EXPECT_NEAR(r.Fvrdc, ref.vRdc(), 1e-3);
        EXPECT_NEAR(r.Fvrdmax, ref.vRdmax(), 1e-3);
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

    const TReference ref{200, 0.01};
    // Three faces and two quarter circles of 2d; the tangents from the column centre to the
    // opening's near corners (700, +-100) cut 2 x 600 x 100 / 700 out of the face at x = 600.
    const auto uEdge = [](double a) { return 3 * 400 + pi * a - 2 * (200 + a) * 100 / 700; };
    const double u1 = uEdge(400);
    const double beta = 1.4;
    const double vEd = beta * 350e3 / (u1 * 200);
    const double aOut = ref.OuterDistance(beta, 350, 20, uEdge);
    const TCustomResultEU& r = *list[0];
    EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), u1, 1.0);
    EXPECT_DOUBLE_EQ(r.Fbeta, beta);
    EXPECT_NEAR(r.Fvedbeta, vEd, 2e-3);
    EXPECT_NEAR(r.Fvrdc, ref.vRdc(), 1e-3);
    EXPECT_NEAR(r.FrOut, aOut, 1.0);
    const TCustomResultEU& best = Chosen(list);
    ExpectStudsCarry(best, beta, 350, 1.0);
    // Openings limit the rails to 6 d.
    EXPECT_LT(best.FMaxAnkerabstand, 6 * 200);
}

}  // namespace
}  // namespace pzw
