// The joint-shear check of element slabs: coefficients, resistances against the published
// Eurocode 2 joint formula, the four perimeters against closed forms of the perimeter length,
// the result kinds, the profile, and the searches for r3 and r4 against the walk of one
// millimetre per step.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "design/calculation_elementdecke.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// An EC2 element slab over an interior square column 400 x 400, d = 200, C30/37, Vd = 300 kN,
// beta 1.1, z = 180; assembly girder: diagonals 7 mm every 200 mm, girders 600 apart, 45
// degrees, 500 N/mm2; no shear girder. A result with s0 = 100 and no strings.
class ElementdeckeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
        FPos.Initialize();
        TLengthValue::GlobalUnit = lu_mm;
        Dimension(*FPos.FStuetze, stEckig, 400, 400);
        TCustomBeton& b = *FPos.FBeton;
        b.FBauteilposition = btElementDecke;
        b.FBetonGuete = bgC30_37;
        b.FNutzhoehe_dx.SetValueInGlobalUnit(200, true);
        b.FNutzhoehe_dy.SetValueInGlobalUnit(200, true);
        b.FDeltaUKritManuell.SetValueInGlobalUnit(0, true);
        Load().FVd = 300;
        TElementdecke& e = *FPos.FElementdecke;
        e.FBetonOberflaeche = botRau;
        e.FECMode = ecPure;
        e.FAbzugsfaehigeLastManuell = false;
        e.Fz = 180;
        Girder(*e.FMontagegittertraeger, true);
        e.FSchubgittertraeger->FEnable = false;
        FResult.Fbeta = 1.1;
        FResult.FErsterAbstand.SetValueInGlobalUnit(100, true);
        FPZW.da = TLengthValue(10, lu_mm);
        FPZW.fyk = TStressValue(500, su_N_mm2);
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }

    static void Girder(TGittertraeger& g, bool aEnable) {
        g.FEnable = aEnable;
        g.FDurchmesserDiagonalstab = 7;
        g.FAbstandDiagonalen = 200;
        g.FAbstandGittertraeger = 600;
        g.FNeigungswinkel = 45;
        g.FDiagonalstabStreckgrenze = 500;
    }
    TLoadEU& Load() { return dynamic_cast<TLoadEU&>(*FPos.FLoad); }
    // A standard string whose last stud lies aLast from the string's start.
    void AddStrang(double aLast) {
        TSchienenstrang* s = FResult.Stranglist()->NewStrang(leaAngular);
        TAnkerschiene* rail = s->SchienenList().NewRail(s);
        rail->FLength = aLast + 50;
        rail->AnkerList().NewAnker()->FPosition = aLast;
    }
    TElementdeckenResult Run(bool aStepwise = false) {
        TElementdeckenResult E;
        TCalculation_ElementDecke c;
        c.SetStepwiseSearch(aStepwise);
        c.Calc(FPos, FPZW, FResult, E);
        return E;
    }
    // Runs the check with the default searches and with the walk, expects the same outcome of
    // both and returns the walk's.
    TElementdeckenResult RunBothSearches() {
        const TElementdeckenResult fast = Run(false);
        TElementdeckenResult walk = Run(true);
        EXPECT_EQ(fast.FElementDeckenResultKind, walk.FElementDeckenResultKind);
        EXPECT_EQ(fast.Fr3, walk.Fr3);
        EXPECT_EQ(fast.Fr4, walk.Fr4);
        EXPECT_EQ(fast.Fvedr3, walk.Fvedr3);
        EXPECT_EQ(fast.Fvedr4, walk.Fvedr4);
        EXPECT_EQ(fast.Fur_r4, walk.Fur_r4);
        EXPECT_EQ(fast.FDeltaVEd_r4, walk.FDeltaVEd_r4);
        EXPECT_EQ(fast.Fbetavalues->FItems, walk.Fbetavalues->FItems);
        return walk;
    }
    // vEd at radius r around the interior 400 x 400 column: u = 4 * 400 + 2 pi r.
    double VEd(double r) const { return FResult.Fbeta * 1000.0 * Vd() / ((1600.0 + 2.0 * kPiD * r) * 180.0); }
    double Vd() const { return dynamic_cast<const TLoadEU&>(*FPos.FLoad).FVd; }

    TPZWPosition FPos{bvEC2};
    TResultEC2 FResult;
    catalogue::TAnchorEUDB FPZW;
    TLengthUnit FKeep = lu_mm;
};

// EN 1992-1-1 6.2.5, eq. (6.25) with sigma_n = 0, the recommended alpha_cc = alpha_ct = 1, and
// nu of eq. (6.6N), for C30/37: fctk,0.05 = 0.7 fctm, fctm = 0.30 fck^(2/3) = 0.30 x 9.654894 =
// 2.896468 MPa (table 3.1), so fctd = 0.7 x 2.896468 / 1.5 = 1.351685 MPa; fcd = 30 / 1.5 = 20
// MPa and nu = 0.6 (1 - 30 / 250) = 0.528.
struct TEc2Joint {
    double vRdi;
    double limit;
};
TEc2Joint Ec2JointC30(double c, double mu, double rho, double fyd, double alphaDeg) {
    const double fctd = 1.351685;
    const double a = alphaDeg * kPiD / 180.0;
    return {c * fctd + rho * fyd * (mu * std::sin(a) + std::cos(a)), 0.5 * 0.528 * 20};
}

TEST_F(ElementdeckeTest, SurfaceCoefficientsFollowTheTableAndNuTheStrengthUnderThePureCode) {
    struct TCase {
        TBetonOberflaecheType surface;
        double c, mu, nuNad;
    };
    const TCase cases[] = {{botVerzahnt, 0.5, 0.9, 0.7},
                           {botGlatt, 0.2, 0.6, 0.2},
                           {botRau, 0.4, 0.7, 0.5},
                           {botSehrGlatt, 0.0, 0.5, 0.0}};
    for (const TCase& k : cases) {
        SCOPED_TRACE(static_cast<int>(k.surface));
        FPos.FElementdecke->FBetonOberflaeche = k.surface;
        FPos.FElementdecke->FECMode = ecNAD;
        TElementdeckenResult E = Run();
        EXPECT_DOUBLE_EQ(E.Fci, k.c);
        EXPECT_DOUBLE_EQ(E.Fmue, k.mu);
        EXPECT_DOUBLE_EQ(E.Fv, k.nuNad);
        FPos.FElementdecke->FECMode = ecPure;
        E = Run();
        EXPECT_DOUBLE_EQ(E.Fci, k.c);
        EXPECT_DOUBLE_EQ(E.Fmue, k.mu);
        EXPECT_DOUBLE_EQ(E.Fv, 0.6 * (1 - 30.0 / 250));  // 0.528
    }
}

TEST_F(ElementdeckeTest, ASelectableSurfaceTakesCAndNuFromTheSlabApartFromEachOther) {
    TElementdecke& e = *FPos.FElementdecke;
    e.FBetonOberflaeche = botWeahlbar;
    e.FECMode = ecNAD;
    e.FBetonBeiwert_c = 0.3;
    e.FBetonReibbeiwert = 0.8;
    e.FBetonBeiwert_v = 0.45;
    TElementdeckenResult E = Run();
    EXPECT_DOUBLE_EQ(E.Fci, 0.3);
    EXPECT_DOUBLE_EQ(E.Fmue, 0.8);
    EXPECT_DOUBLE_EQ(E.Fv, 0.45);
    e.FBetonBeiwert_v = 0.25;
    E = Run();
    EXPECT_DOUBLE_EQ(E.Fci, 0.3);
    EXPECT_DOUBLE_EQ(E.Fv, 0.25);
    // Under the national annex both strengths carry 0.85: fcd = 0.85 * 30 / 1.5 = 17.
    EXPECT_DOUBLE_EQ(E.Ffcd, 17.0);
    EXPECT_DOUBLE_EQ(E.Fvrdmax, 0.5 * 0.25 * 17.0);
}

TEST_F(ElementdeckeTest, JointResistanceWithoutStudsIsThePublishedEurocodeFormula) {
    // rho = (pi / 2 * 7^2) / (200 * 600) of the assembly girder, fyd = 500 / 1.15.
    const double rho = kPiD / 2 * 49 / 120000.0;
    const double fyd = 500 / 1.15;
    Load().FVd = 100;
    const TBetonOberflaecheType surfaces[] = {botGlatt, botRau, botVerzahnt};
    const double c[] = {0.2, 0.4, 0.5}, mu[] = {0.6, 0.7, 0.9};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        FPos.FElementdecke->FBetonOberflaeche = surfaces[i];
        for (const double alpha : {45.0, 60.0, 90.0}) {
            FPos.FElementdecke->FMontagegittertraeger->FNeigungswinkel = alpha;
            const TEc2Joint ref = Ec2JointC30(c[i], mu[i], rho, fyd, alpha);
            const TElementdeckenResult E = Run();
            EXPECT_NEAR(E.Fvrdc + E.Fvrdmt, ref.vRdi, 1e-6);
            EXPECT_NEAR(E.Fvrdmax, ref.limit, 1e-12);
            EXPECT_NEAR(E.Fvrdr2, std::min(ref.vRdi, ref.limit), 1e-6);
        }
    }
    // A dense girder meets the upper limit 0.5 nu fcd = 0.5 * 0.528 * 20 = 5.28.
    FPos.FElementdecke->FMontagegittertraeger->FAbstandGittertraeger = 20;
    const TElementdeckenResult E = Run();
    EXPECT_NEAR(E.Fvrdr2, 5.28, 1e-12);
}

TEST_F(ElementdeckeTest, TheShearGirderAddsItsDiagonalsAndTheirFriction) {
    Girder(*FPos.FElementdecke->FSchubgittertraeger, true);
    FPos.FElementdecke->FSchubgittertraeger->FAbstandGittertraeger = 300;
    const double rho = kPiD / 2 * 49 / 60000.0, fyd = 500 / 1.15, s = std::sqrt(0.5);
    TElementdeckenResult E = Run();
    EXPECT_NEAR(E.FAsst, kPiD / 2 * 49, 1e-12);
    EXPECT_DOUBLE_EQ(E.FAist, 60000);
    EXPECT_NEAR(E.Fvrdst, rho * fyd * (0.7 * s + s) + rho * fyd * 0.7, 1e-12);
    FPos.FElementdecke->FECMode = ecNAD;
    E = Run();
    EXPECT_NEAR(E.Fvrdst, rho * fyd * (1.2 * 0.7 * s + s) + rho * fyd * 1.2 * 0.7, 1e-12);
    // Disabled: no area and no resistance, whatever it holds.
    FPos.FElementdecke->FSchubgittertraeger->FEnable = false;
    E = Run();
    EXPECT_EQ(E.FAsst, 0);
    EXPECT_EQ(E.FAist, 0);
    EXPECT_EQ(E.Fvrdst, 0);
}

TEST_F(ElementdeckeTest, StudsAtTheFirstPerimeterCountTheStandardStrings) {
    for (int i = 0; i < 4; ++i) AddStrang(400);
    const TElementdeckenResult E = Run();
    EXPECT_NEAR(E.FAsPZW, 314.16, 0.005);
    const double u1 = 1600 + 2 * kPiD * 300;
    EXPECT_NEAR(E.FAiPZW, 100 * u1, 1e-9);
    EXPECT_NEAR(E.FRhoPZW, 4 * kPiD / 4 * 100 / (100 * u1), 1e-15);
    EXPECT_NEAR(E.Ffyd_PZW, 500 / 1.15, 1e-12);
    EXPECT_NEAR(E.Fvrdpzw, E.FRhoPZW * 500 / 1.15 * 0.7, 1e-15);
    // A first spacing of zero leaves no reference area and no stud ratio.
    FResult.FErsterAbstand.SetValueInGlobalUnit(0, true);
    EXPECT_EQ(Run().FRhoPZW, 0);
}

TEST_F(ElementdeckeTest, PerimetersAndRadiiFollowTheClosedFormOfTheSquareColumn) {
    // With the shear girder r2 passes where r3 (without it) does not yet.
    Load().FVd = 700;
    Girder(*FPos.FElementdecke->FSchubgittertraeger, true);
    for (int i = 0; i < 4; ++i) AddStrang(450);
    const TElementdeckenResult E = Run();
    ASSERT_EQ(E.FElementDeckenResultKind, erkOK);
    EXPECT_DOUBLE_EQ(E.Fr1, 300);
    EXPECT_NEAR(E.Fur_r1, 1600 + 2 * kPiD * 300, 1e-9);
    EXPECT_NEAR(E.Fvedr1, VEd(300), 1e-12);
    EXPECT_DOUBLE_EQ(E.FBeta_r1, 1.1);
    EXPECT_EQ(E.FDeltaVEd_r1, 0);
    EXPECT_DOUBLE_EQ(E.Fr2, 450);  // the last stud, beyond r1
    EXPECT_NEAR(E.Fvedr2, VEd(450), 1e-12);
    // r3 and r4: the first whole step beyond r2 (r3) whose vEd reaches the resistance:
    // 1600 + 2 pi r >= beta 1000 Vd / (z vRd).
    const double vRd3 = E.Fvrdc + E.Fvrdmt, vRd4 = E.Fvrdc;
    const double need3 = (1.1 * 1000 * 700 / (180 * vRd3) - 1600) / (2 * kPiD);
    const double r3 = 450 + std::ceil(need3 - 450);
    ASSERT_GT(r3, 500);
    EXPECT_DOUBLE_EQ(E.Fr3, r3);
    const double need4 = (1.1 * 1000 * 700 / (180 * vRd4) - 1600) / (2 * kPiD);
    EXPECT_DOUBLE_EQ(E.Fr4, r3 + std::ceil(need4 - r3));
    EXPECT_LE(E.Feta3, 1.0);
    EXPECT_GT(VEd(E.Fr3 - 1) / vRd3, 1.0);
    EXPECT_LE(E.Feta4, 1.0);
    EXPECT_GT(VEd(E.Fr4 - 1) / vRd4, 1.0);
    EXPECT_NEAR(E.Fur_r4, 1600 + 2 * kPiD * E.Fr4, 1e-9);
    // The profile: vEd at 0, 1, ..., Ceil(1.1 r4).
    const auto& p = E.Fbetavalues->FItems;
    ASSERT_EQ(p.size(), static_cast<std::size_t>(std::ceil(1.1 * E.Fr4)) + 1);
    for (const std::size_t r : {std::size_t{0}, std::size_t{1}, std::size_t{300}, p.size() - 1})
        EXPECT_NEAR(p[r], VEd(static_cast<double>(r)), 1e-12) << r;
}

TEST_F(ElementdeckeTest, WithoutStringsR2IsR1) {
    const TElementdeckenResult E = Run();
    EXPECT_DOUBLE_EQ(E.Fr2, 300);
}

TEST_F(ElementdeckeTest, ResultKindsOfTheStages) {
    // vEd at r1 above 0.5 nu fcd = 5.28: only r1 and its vEd are set, the profile is built.
    Load().FVd = 4000;
    TElementdeckenResult E;
    E.FAiPZW = 7;
    E.Fr2 = 7;
    TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, E);
    EXPECT_EQ(E.FElementDeckenResultKind, erkvrdmax);
    EXPECT_NEAR(E.Fvedr1, VEd(300), 1e-9);
    EXPECT_EQ(E.FAiPZW, 7);
    EXPECT_EQ(E.Fr2, 7);
    EXPECT_EQ(E.Fbetavalues->Count(), 2001u);
    // Failing at r1 and at r2.
    Load().FVd = 800;
    EXPECT_EQ(Run().FElementDeckenResultKind, erkSchubNW1);
    for (int i = 0; i < 12; ++i) AddStrang(300);
    E = Run();
    EXPECT_EQ(E.FElementDeckenResultKind, erkSchubNW2);
    // A very smooth joint has no cohesion: r3 is found (at r2 = 300), r4 ends one short of it.
    Load().FVd = 150;
    FPos.FElementdecke->FBetonOberflaeche = botSehrGlatt;
    E = Run();
    EXPECT_EQ(E.FElementDeckenResultKind, erkSchubNW4);
    EXPECT_DOUBLE_EQ(E.Fr3, 300);
    EXPECT_DOUBLE_EQ(E.Fr4, 299);
    // Neither concrete nor girder: no r3. (A deduction beyond the perimeter length makes vEd
    // negative, so that r2 passes even against a resistance of zero.)
    FPos.FElementdecke->FMontagegittertraeger->FDurchmesserDiagonalstab = 0;
    FPos.FBeton->FDeltaUKritManuell.SetValueInGlobalUnit(100000, true);
    EXPECT_EQ(Run().FElementDeckenResultKind, erkSchubNW3);
}

TEST_F(ElementdeckeTest, ANonElementSlabOnlyGetsTheKind) {
    FPos.FBeton->FBauteilposition = btMassivDecke;
    TElementdeckenResult E;
    E.FElementDeckenResultKind = erkSchubNW2;
    E.Fr1 = 7;
    E.Fbetavalues->Add(1);
    E.Fbetavalues->Add(2);
    TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, E);
    EXPECT_EQ(E.FElementDeckenResultKind, erkOK);
    EXPECT_EQ(E.Fr1, 7);
    EXPECT_EQ(E.Fmue, 0);
    EXPECT_EQ(E.Fbetavalues->Count(), 2u);
    EXPECT_TRUE(IsElementdeckeOk(FPos, FPZW, FResult));
}

TEST_F(ElementdeckeTest, TheProfileLengthFollowsTheStoredR4WhenTheSearchDoesNotRun) {
    Load().FVd = 800;  // fails at r1: r4 is not searched
    TElementdeckenResult E;
    TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, E);
    ASSERT_EQ(E.FElementDeckenResultKind, erkSchubNW1);
    EXPECT_EQ(E.Fbetavalues->Count(), 2001u);
    EXPECT_NEAR(E.Fbetavalues->FItems[2000], VEd(2000), 1e-12);
    E.Fr4 = 123;
    TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, E);
    EXPECT_EQ(E.Fbetavalues->Count(), 137u);
    // A stored radius beyond any search is not followed to its end.
    E.Fr4 = 1e300;
    TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, E);
    EXPECT_LT(E.Fbetavalues->Count(), 200000u);
}

TEST_F(ElementdeckeTest, ADeductedLoadCountsOnlyWithItsSwitch) {
    TElementdecke& e = *FPos.FElementdecke;
    e.FAbzugsfaehigeLast = 10;  // kN/m2
    TElementdeckenResult E = Run();
    EXPECT_EQ(E.FDeltaVEd_r1, 0);
    e.FAbzugsfaehigeLastManuell = true;
    E = Run();
    // The area inside the perimeter at 300: 400^2 + 4 * 400 * 300 + pi 300^2 (arcs as chords).
    const double A1 = 160000 + 480000 + kPiD * 90000;
    EXPECT_NEAR(E.FDeltaVEd_r1, A1 * 10 * 1e-6, 1e-3);
    EXPECT_NEAR(E.Fvedr1, 1.1 * 1000 * (300 - E.FDeltaVEd_r1) / ((1600 + 2 * kPiD * 300) * 180), 1e-12);
    // More deducted than the load: no shear stress there.
    e.FAbzugsfaehigeLast = 1e6;
    E = Run();
    EXPECT_EQ(E.Fvedr1, 0);
}

TEST_F(ElementdeckeTest, IsElementdeckeOkFailsExactlyOnTheFirstPerimeter) {
    Load().FVd = 800;
    EXPECT_FALSE(IsElementdeckeOk(FPos, FPZW, FResult));
    for (int i = 0; i < 12; ++i) AddStrang(300);
    ASSERT_EQ(Run().FElementDeckenResultKind, erkSchubNW2);
    EXPECT_TRUE(IsElementdeckeOk(FPos, FPZW, FResult));
    // Above the upper limit the check reports erkvrdmax, which is not a failure at r1.
    Load().FVd = 4000;
    ASSERT_EQ(Run().FElementDeckenResultKind, erkvrdmax);
    EXPECT_TRUE(IsElementdeckeOk(FPos, FPZW, FResult));
}

// One object serves every product of a position and keeps the perimeters it built: after each
// change of the position, of the studs or of the load it finds what a fresh object finds.
TEST_F(ElementdeckeTest, AReusedCheckFindsWhatAFreshOneFindsAfterEveryChange) {
    Girder(*FPos.FElementdecke->FSchubgittertraeger, true);
    Load().FVd = 450;
    TElementdecke& e = *FPos.FElementdecke;
    e.FAbzugsfaehigeLast = 25;
    const std::function<void()> steps[] = {
        [] {},
        [&] { AddStrang(450); },  // another product: r2 moves, the perimeters stay
        [&] { AddStrang(620.5); },
        [&] { Load().FVd = 700; },
        [&] { FResult.Fbeta = 1.4; },
        [&] { Dimension(*FPos.FStuetze, stEckig, 500, 400); },
        [&] { Dimension(*FPos.FStuetze, stEckig, 500, 400, 0, {srtOben}, 0, 300); },
        [&] { Dimension(*FPos.FStuetze, stEckig, 500, 400, 0, {srtOben}, 0, 600); },
        [&] {
            Dimension(*FPos.FStuetze, stEckig, 500, 400, 0, {srtOben, srtLinks}, 200, 600);
        },
        [&] {
            Dimension(*FPos.FStuetze, stRund, 500, 500, 0, {srtOben, srtLinks}, 200, 600);
        },
        [&] { Dimension(*FPos.FStuetze, stOval, 300, 800); },
        [&] { Dimension(*FPos.FStuetze, stWandEnde, 250, 3000, 250); },
        [&] { FPos.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(240, true); },
        [&] { FPos.FBeton->FDeltaUKritManuell.SetValueInGlobalUnit(150, true); },
        [&] { e.FAbzugsfaehigeLastManuell = true; },
        [&] { e.FAbzugsfaehigeLast = 40; },
        [&] { Dimension(*FPos.FStuetze, stEckig, 400, 400); },
        [&] { e.Fz = 150; },
    };
    TCalculation_ElementDecke reused;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i]();
        TElementdeckenResult a, b;
        reused.Calc(FPos, FPZW, FResult, a);
        TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, b);
        EXPECT_EQ(a.FElementDeckenResultKind, b.FElementDeckenResultKind);
        const double TElementdeckenResult::*fields[] = {
            &TElementdeckenResult::Fr1,          &TElementdeckenResult::Fr2,
            &TElementdeckenResult::Fr3,          &TElementdeckenResult::Fr4,
            &TElementdeckenResult::Fvedr1,       &TElementdeckenResult::Fvedr2,
            &TElementdeckenResult::Fvedr3,       &TElementdeckenResult::Fvedr4,
            &TElementdeckenResult::Fur_r1,       &TElementdeckenResult::Fur_r2,
            &TElementdeckenResult::Fur_r3,       &TElementdeckenResult::Fur_r4,
            &TElementdeckenResult::Feta1,        &TElementdeckenResult::FDeltaVEd_r1,
            &TElementdeckenResult::FDeltaVEd_r2, &TElementdeckenResult::FDeltaVEd_r3,
            &TElementdeckenResult::FDeltaVEd_r4, &TElementdeckenResult::FAiPZW};
        for (const auto f : fields) EXPECT_EQ(a.*f, b.*f);
        EXPECT_EQ(a.Fbetavalues->FItems, b.Fbetavalues->FItems);
    }
    // The length unit the perimeters are built in is part of what they depend on.
    TElementdeckenResult a, b;
    reused.Calc(FPos, FPZW, FResult, a);
    TLengthValue::GlobalUnit = lu_cm;
    reused.Calc(FPos, FPZW, FResult, a);
    TCalculation_ElementDecke().Calc(FPos, FPZW, FResult, b);
    EXPECT_EQ(a.Fbetavalues->FItems, b.Fbetavalues->FItems);
}

// The searches bisect where they may and must find what the walk finds, on every support shape,
// with and without slab edges and deducted load.
TEST_F(ElementdeckeTest, SearchesFindWhatTheMillimetreWalkFinds) {
    struct TCase {
        TStuetzentyp typ;
        double A, B, C;
        TStuetzeRaenderSet raender;
        double randA, randB;
    };
    const TCase cases[] = {
        {stEckig, 400, 400, 0, {}, 0, 0},
        {stEckig, 300, 1400, 0, {}, 0, 0},
        {stEckig, 400, 300, 0, {srtOben}, 150, 100},
        {stEckig, 400, 300, 0, {srtLinks}, 250, 0},
        {stEckig, 400, 300, 0, {srtOben, srtLinks}, 100, 300},
        {stRund, 400, 400, 0, {}, 0, 0},
        {stRund, 500, 500, 0, {srtUnten}, 0, 400},
        {stRund, 500, 500, 0, {srtUnten, srtRechts}, 200, 400},
        {stOval, 300, 800, 0, {}, 0, 0},
        {stWandEnde, 250, 3000, 250, {}, 0, 0},
        {stWandEinseitig, 250, 3000, 0, {}, 0, 0},
        {stWandZweiseitig, 250, 3000, 0, {}, 0, 0},
        {stWandEcke, 250, 250, 250, {}, 0, 0},
    };
    int compared = 0;
    for (const TCase& k : cases) {
        Dimension(*FPos.FStuetze, k.typ, k.A, k.B, k.C, k.raender, k.randA, k.randB);
        for (const bool abzug : {false, true}) {
            FPos.FElementdecke->FAbzugsfaehigeLastManuell = abzug;
            FPos.FElementdecke->FAbzugsfaehigeLast = 25;
            for (const double vd : {150.0, 450.0}) {
                SCOPED_TRACE(std::to_string(static_cast<int>(k.typ)) + " edges " +
                             std::to_string(k.raender.IsEmpty() ? 0 : 1) + " abzug " + std::to_string(abzug) +
                             " Vd " + std::to_string(vd));
                Load().FVd = vd;
                const TElementdeckenResult walk = RunBothSearches();
                if (walk.FElementDeckenResultKind == erkOK) ++compared;
                EXPECT_EQ(IsElementdeckeOk(FPos, FPZW, FResult),
                          walk.FElementDeckenResultKind != erkSchubNW1);
            }
        }
    }
    EXPECT_GT(compared, 20);  // the table reaches the searches
}

// At slab edges the perimeter switches shape as it grows; the switch lands before, between and
// beyond the radii the searches find as the edge distance runs through the table.
TEST_F(ElementdeckeTest, SearchesAtSlabEdgesFindWhatTheWalkFindsForEveryEdgeDistance) {
    const TStuetzeRaenderSet edges[] = {{srtOben}, {srtRechts}, {srtOben, srtLinks}, {srtUnten, srtRechts}};
    // With the shear girder and studs reaching 450 the searches start beyond r1 and r3 lies
    // beyond r2 for the larger loads.
    Girder(*FPos.FElementdecke->FSchubgittertraeger, true);
    for (int i = 0; i < 8; ++i) AddStrang(450);
    int searched = 0;
    for (const TStuetzentyp typ : {stEckig, stRund})
        for (const TStuetzeRaenderSet& raender : edges)
            for (const double rand : {0.0, 150.0, 400.0, 700.0, 1100.0})
                for (const double vd : {150.0, 300.0, 450.0}) {
                    SCOPED_TRACE(std::to_string(static_cast<int>(typ)) + " edge distance " +
                                 std::to_string(rand) + " Vd " + std::to_string(vd));
                    Dimension(*FPos.FStuetze, typ, 400, typ == stRund ? 400 : 300, 0, raender, rand,
                              rand + 50);
                    Load().FVd = vd;
                    const TElementdeckenResult walk = RunBothSearches();
                    if (walk.FElementDeckenResultKind == erkOK && walk.Fr4 > walk.Fr3 && walk.Fr3 > walk.Fr2)
                        ++searched;
                }
    EXPECT_GT(searched, 20);  // both searches walk in many cases
}

}  // namespace
}  // namespace pzw
