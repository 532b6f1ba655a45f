// Steel-head results: the plate moment, the girder, weld and partial-area checks, and copying.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "parameter/results/stahlpilz_result.h"

namespace pzw {
namespace {

// Radial moment of a simply supported circular plate (radius a, Poisson ratio mu) under a
// pressure p on the central circle of radius b, from a numerical solution of the plate
// equation: with the slope phi = w', d/dr[(1/r) d/dr(r phi)] = Q(r) / D, Q the shear per unit
// length (p r / 2 inside b, p b^2 / (2 r) outside), phi(0) = 0, m_r(a) = 0 and
// m_r = -D (phi' + mu phi / r). The particular solution is integrated with RK4 from the axis;
// the free term C r is fixed by the edge condition.
class TPlateSolution {
  public:
    TPlateSolution(double a, double b, double mu, double p) : fB(b), fMu(mu), fP(p) {
        const int n = 200000;
        fH = a / n;
        // u = (phi, phi'), D = 1; start just off the axis on the series phi = p r^3 / 16.
        double r = fH, phi = p * r * r * r / 16, dphi = 3 * p * r * r / 16;
        fR.push_back(r);
        fPhi.push_back(phi);
        fDphi.push_back(dphi);
        for (int i = 1; i < n; ++i) {
            auto f = [this](double rr, double y0, double y1, double& d0, double& d1) {
                d0 = y1;
                d1 = Q(rr) - y1 / rr + y0 / (rr * rr);
            };
            double k1a, k1b, k2a, k2b, k3a, k3b, k4a, k4b;
            f(r, phi, dphi, k1a, k1b);
            f(r + fH / 2, phi + fH / 2 * k1a, dphi + fH / 2 * k1b, k2a, k2b);
            f(r + fH / 2, phi + fH / 2 * k2a, dphi + fH / 2 * k2b, k3a, k3b);
            f(r + fH, phi + fH * k3a, dphi + fH * k3b, k4a, k4b);
            phi += fH / 6 * (k1a + 2 * k2a + 2 * k3a + k4a);
            dphi += fH / 6 * (k1b + 2 * k2b + 2 * k3b + k4b);
            r += fH;
            fR.push_back(r);
            fPhi.push_back(phi);
            fDphi.push_back(dphi);
        }
        // Homogeneous part C r: m_r gains -(1 + mu) C; choose C so that m_r(a) = 0.
        fC = MrParticular(fR.size() - 1) / (1 + fMu);
    }

    double Mr(double r) const {
        const std::size_t i = static_cast<std::size_t>(std::llround(r / fH)) - 1;
        return MrParticular(i) - (1 + fMu) * fC;
    }

  private:
    double Q(double r) const { return r <= fB ? fP * r / 2 : fP * fB * fB / (2 * r); }
    double MrParticular(std::size_t i) const { return -(fDphi[i] + fMu * fPhi[i] / fR[i]); }

    double fB, fMu, fP, fH, fC = 0;
    std::vector<double> fR, fPhi, fDphi;
};

TMomentenverlauf Plate(double a, double b, double mu, double p) {
    TMomentenverlauf m;
    m.Fa = a;
    m.Fb = b;
    m.Fmue = mu;
    m.Fp = p;
    return m;
}

TEST(Momentenverlauf, AgreesWithTheNumericalPlateSolution) {
    const TMomentenverlauf m = Plate(1500, 300, 0.2, 0.04);
    const TPlateSolution s(1500, 300, 0.2, 0.04);
    for (double r : {30.0, 150.0, 299.0, 301.0, 450.0, 900.0, 1350.0, 1485.0}) {
        const double expected = s.Mr(r);
        EXPECT_NEAR(m.mr(r), expected, 1e-5 * std::fabs(m.mr(30))) << r;
    }
}

TEST(Momentenverlauf, ContinuousAtTheLoadCircleAndFreeAtTheEdge) {
    const TMomentenverlauf m = Plate(2000, 250, 0.3, 0.05);
    const double k = 0.05 * 250 * 250 / 4;
    // Both branches at r = b give k [(1 + mu) ln(a / b) + (1 - mu) / 4 (1 - b^2 / a^2)].
    const double atB = k * (1.3 * std::log(8.0) + 0.7 / 4 * (1 - 1.0 / 64));
    EXPECT_NEAR(m.mr(250), atB, 1e-12 * atB);
    EXPECT_NEAR(m.mr(std::nextafter(250.0, 300.0)), atB, 1e-9 * atB);
    EXPECT_NEAR(m.mr(2000), 0.0, 1e-12 * atB);
}

TEST(NachweisTraeger, InteractionOfEdgeAndMainGirder) {
    TNachweisRandtraeger rand;
    rand.FMedx = 80;
    rand.FMpld = 100;
    rand.FVedx = 30;
    rand.FVpld = 100;
    EXPECT_NEAR(rand.InteraktionX(), 0.739, 1e-12);
    TNachweisHaupttraeger haupt;
    haupt.FMedx = 80;
    haupt.FMpldx = 100;
    haupt.FVedx = 30;
    haupt.FVpldx = 100;
    EXPECT_NEAR(haupt.InteraktionX(), 0.73, 1e-12);
}

TEST(NachweisTraeger, MaxAuslastungTakesAnInteractionAboveEveryRatio) {
    TNachweisRandtraeger n;
    n.FMedx = 90;
    n.FMedy = 10;
    n.FVedx = 60;
    n.FVedy = 10;
    n.FMpld = 100;
    n.FVpld = 100;
    // 0.8 * 0.9 + 0.33 * 0.6 = 0.918 beats 0.9.
    EXPECT_NEAR(TCustomNachweisTraeger::MaxAuslastung(n), 0.918, 1e-12);
}

TEST(NachweisTraeger, CalcOfBothGirders) {
    TMomentenverlauf m;
    m.FDeltaM = 40;
    m.Falpharx = 0.25;
    m.Falphary = 0.5;
    m.Falphahx = 0.75;
    m.Falphahy = 0.5;
    m.FAhx = 12;
    m.FAhy = 10;
    TNachweisRandtraeger r;
    r.FSigmard = 235;
    r.FSy = 50;
    r.Ftaurd = 135;
    r.FA = 8;
    r.Calc(m, 800, 1000, 800, 250, 200, 1.0);
    EXPECT_NEAR(r.FMedx, 10, 1e-12);
    EXPECT_NEAR(r.FMpld, 23.5, 1e-12);  // 235 N/mm2 * 2 * 50 cm3 = 23.5 kNm
    EXPECT_NEAR(r.FVedx, 800 * 0.25 / 1000 * 250, 1e-12);
    EXPECT_NEAR(r.FVpld, 108, 1e-12);  // 135 N/mm2 * 8 cm2 = 108 kN
    TNachweisHaupttraeger h;
    h.Fnx = 2;
    h.Fny = 1;
    h.FSigmardx = h.FSigmardy = 235;
    h.Fwplx = h.Fwply = 100;
    h.FTaurdx = h.FTaurdy = 135;
    h.Calc(m, 800, 1.0);
    EXPECT_NEAR(h.FMpldx, 47, 1e-12);
    EXPECT_NEAR(h.FMpldy, 23.5, 1e-12);
    EXPECT_NEAR(h.FVedx, 100, 1e-12);
    EXPECT_NEAR(h.FVedy, 200, 1e-12);
    EXPECT_NEAR(h.FVpldx, 324, 1e-12);
    EXPECT_NEAR(h.etay_V(), 200 / 135.0, 1e-12);
}

TEST(NachweisSchweissnaehte, EurocodeWeldAgainstTheDesignStrength) {
    // f_vw,d = f_u / (sqrt(3) beta_w gamma_M2), gamma_M2 = 1.25; eta = tau / f_vw,d.
    struct {
        double fu, bw, tau;
    } cases[] = {{360, 0.8, 100}, {430, 0.85, 150}, {510, 0.9, 220}};
    for (const auto& c : cases) {
        TNachweisSchweissnaehteEC w;
        w.Ffue = c.fu;
        w.Fbw = c.bw;
        w.FTau = c.tau;
        const double fvw = c.fu / (std::sqrt(3.0) * c.bw * 1.25);
        EXPECT_NEAR(w.eta(), c.tau / fvw, 1e-12) << c.fu;
    }
    TNachweisSchweissnaehteSIA s;
    s.Ffed = 50;
    s.FFRda = 200;
    s.FFRds = 100;
    EXPECT_EQ(s.etaa(), 0.25);
    EXPECT_EQ(s.etas(), 0.5);
}

TEST(NachweisTeilflaechenpressung, UtilisationAgainstThreeTimesFcdAc0) {
    TNachweisTeilflaechenpressung t;
    t.Ffcd = 20;
    t.FAc0 = 160000;                      // mm2 under a 400 x 400 head
    t.FFru = 3 * t.Ffcd * t.FAc0 / 1000;  // kN
    t.FVed = 4800;
    EXPECT_NEAR(t.eta(), 0.5, 1e-12);
}

TEST(StahlpilzResult, NewResultsHaveTheirWeldCheck) {
    TStahlpilzResultSIA sia;
    TStahlpilzResultEC2 ec;
    for (const TCustomStahlpilzResult* r :
         {static_cast<TCustomStahlpilzResult*>(&sia), static_cast<TCustomStahlpilzResult*>(&ec)}) {
        EXPECT_EQ(r->FStahlPilzResultKind, srkNichtVorhanden);
        EXPECT_FALSE(r->FIsVorhanden);
    }
    EXPECT_NE(dynamic_cast<TNachweisSchweissnaehteSIA*>(sia.FNachweisSchweissnaehte.get()), nullptr);
    EXPECT_NE(dynamic_cast<TNachweisSchweissnaehteEC*>(ec.FNachweisSchweissnaehte.get()), nullptr);
}

TEST(StahlpilzResult, AssignCopiesChecksAndOwnValues) {
    TStahlpilzResultEC2 a;
    a.FGammaM0 = 1.0;
    a.FGammaM2 = 1.25;
    auto& w = static_cast<TNachweisSchweissnaehteEC&>(*a.FNachweisSchweissnaehte);
    w.Fbw = 0.8;
    w.FTau = 120;
    w.Faw = 5;
    a.FNachweisHaupttraeger->Fnx = 2;
    a.FNachweisHaupttraeger->FMedx = 17;
    a.FMomentenverlauf->FDeltaM = 33;
    a.FNachweisTeilflaechenpressung->FAc0 = 9;
    a.FVSPType = vsp4;
    a.Fuerf = 4321;
    TStahlpilzResultEC2 b;
    b.Assign(a);
    EXPECT_EQ(b.FGammaM0, 1.0);
    EXPECT_EQ(b.FGammaM2, 1.25);
    const auto& bw = static_cast<TNachweisSchweissnaehteEC&>(*b.FNachweisSchweissnaehte);
    EXPECT_EQ(bw.Fbw, 0.8);
    EXPECT_EQ(bw.FTau, 120);
    EXPECT_EQ(bw.Faw, 5);
    EXPECT_EQ(b.FNachweisHaupttraeger->Fnx, 2);
    EXPECT_EQ(b.FNachweisHaupttraeger->FMedx, 17);
    EXPECT_EQ(b.FMomentenverlauf->FDeltaM, 33);
    EXPECT_EQ(b.FNachweisTeilflaechenpressung->FAc0, 9);
    EXPECT_EQ(b.FVSPType, vsp4);
    EXPECT_EQ(b.Fuerf, 4321);

    TStahlpilzResultSIA s;
    s.Fkrmin = 0.7;
    s.Flmax = 4000;
    static_cast<TNachweisSchweissnaehteSIA&>(*s.FNachweisSchweissnaehte).ffw = 360;
    TStahlpilzResultSIA t;
    t.Assign(s);
    EXPECT_EQ(t.Fkrmin, 0.7);
    EXPECT_EQ(t.Flmax, 4000);
    EXPECT_EQ(static_cast<TNachweisSchweissnaehteSIA&>(*t.FNachweisSchweissnaehte).ffw, 360);
}

TEST(StahlpilzResult, IrregularStoredNames) {
    std::vector<std::string> names;
    for (const TPersistMember& m : TNachweisSchweissnaehteSIA::StaticClass().DeclaredFields())
        names.push_back(m.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"ffw", "ffy", "ffs", "FFRds", "FFRda", "Fsmin"}));
    names.clear();
    for (const TPersistMember* m : TNachweisSchweissnaehteEC::StaticClass().AllFields())
        names.push_back(m->Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Fbw", "FTau", "Ffed", "Ffue", "Fawmin", "FDeltaL", "Faw"}));
}

TEST(StahlpilzResult, FromJsonReadsStoredFields) {
    TStahlpilzResultSIA r;
    ASSERT_TRUE(r.FromJSON(R"({"Fry":123.5,"FIsVorhanden":true,"FStahlPilzResultKind":"srkOK",)"
                           R"("FNachweisRandtraeger":{"FMpld":42}})"));
    EXPECT_EQ(r.Fry, 123.5);
    EXPECT_TRUE(r.FIsVorhanden);
    EXPECT_EQ(r.FStahlPilzResultKind, srkOK);
    EXPECT_EQ(r.FNachweisRandtraeger->FMpld, 42);
}

}  // namespace
}  // namespace pzw
