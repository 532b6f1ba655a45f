// A foundation plate with soil pressure and a single footing designed by the built library, loaded
// as the program loads it, checked against worked numbers of the punching check of footings of
// EN 1992-1-1, 6.4.4: the critical perimeter at the distance a (at most 2d) where v_Rd / v_Ed is
// smallest, with
//   v_Ed = beta V_Ed,red / (u d),  V_Ed,red = V_Ed - Delta V_Ed (the soil pressure inside u),
//   v_Rd = C_Rd,c k (100 rho fck)^(1/3) 2d / a >= v_min 2d / a,
//   k = 1 + sqrt(200 / d) <= 2,  v_min = 0.035 k^1.5 fck^0.5,
// u and the area inside it for a rectangular column of A x B at the distance a:
//   u = 2 (A + B) + 2 pi a,  A_crit = A B + 2 a (A + B) + pi a^2.
// The numbers were worked out apart from the code (Python, golden-section minimum of the
// continuous ratio, then the nearest step of the search) for the footing member of the fixtures:
// a 400 x 400 mm column, d = 500 mm, C30/37, rho = 0.5 %, beta = 1.10, C_Rd,c = 0.18 / 1.5, so
// k = 1.632456, v_min = 0.399844 MPa and C_Rd,c k (100 rho fck)^(1/3) = 0.483118 MPa.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>
#include <vector>

#include "calc/eu/calculation_stahlpilz.h"
#include "calc_eu_fixtures.h"

namespace pzw {
namespace {

// The check at the critical distance a as worked out by hand: the perimeter, the area inside it
// (m2), the reduced load (kN), the acting and the resisting stress and the maximum resistance
// (1.5 times the resistance with C_Rk,c = 0.18; MPa).
struct TWorked {
    double a, u, Acrit, VEdred, vEd, vRdc, vRdmax;
};

class FundamentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SwitchUnitSystem(false);
        ASSERT_TRUE(fModule.Loaded()) << fModule.Error();
    }
    void TearDown() override { SwitchUnitSystem(false); }

    // The member of the footing tests (calc_eu_fixtures.h).
    static std::unique_ptr<TPZWPosition> Fundament(TBauteilposition aBauteil, double aVd, double aSigma0) {
        return testing::MakeFooting(aBauteil, aVd, aSigma0);
    }
    // The library's answer, read back as the program reads it.
    std::int32_t Berechne(TPZWPosition& aPosition, TResultListEU& aList) {
        return testing::CallEntry(fModule.Calc, aPosition, aList);
    }

    // Every product refused with a kind of its own (not possible, rails too long, or the
    // footing's own overhang rules), never a design with or without studs.
    void ExpectRefused(TPZWPosition& aPosition) {
        TResultListEU list(true);
        ASSERT_EQ(Berechne(aPosition, list), 0);
        ASSERT_GT(list.Count(), 0u);
        for (std::size_t i = 0; i < list.Count(); ++i) {
            EXPECT_NE(list[i]->FResultKind, rkPZWNichtErforderlich) << i;
            EXPECT_NE(list[i]->FResultKind, rkPZWErforderlich) << i;
            EXPECT_EQ(list[i]->Stranglist()->Count(), 0u);
        }
    }

    testing::TCalcModule fModule;

    static void ExpectCheck(const TCustomResultEU& r, const TWorked& w) {
        EXPECT_DOUBLE_EQ(r.Fr1, w.a);
        EXPECT_NEAR(r.Fu1.GetValueIn(lu_mm), w.u, 1e-6 * w.u);
        EXPECT_NEAR(r.FAcrit, w.Acrit, 1e-4 * w.Acrit);
        EXPECT_NEAR(r.Fvedred, w.VEdred, 1e-4 * w.VEdred);  // with the area's tolerance
        EXPECT_NEAR(r.Fbeta, 1.10, 1e-12);
        EXPECT_NEAR(r.Fvedbeta, w.vEd, 1e-4 * w.vEd);
        EXPECT_NEAR(r.Fvrdc, w.vRdc, 1e-8);
        EXPECT_NEAR(r.Fvrdmax, w.vRdmax, 1e-8);
    }
};

TEST_F(FundamentTest, FoundationPlateWithSoilPressure) {
    // 3000 kN on a plate with 200 kN/m2 of soil pressure: the ratio is smallest at a* = 637.9 mm,
    // searched in 10 mm steps a = 640 mm (less than 2d). There v_Ed = 0.981 MPa lies between the
    // resistance without studs (0.755) and the maximum (1.132): studs are needed.
    const TWorked w{640, 5621.238597, 2.470796351, 2505.840730, 0.980717952, 0.754871539, 1.132307309};
    auto p = Fundament(btFundamentPlatte, 3000, 200);
    TResultListEU list(true);
    ASSERT_EQ(Berechne(*p, list), 0);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        const TCustomResultEU& r = *list[i];
        ExpectCheck(r, w);
        EXPECT_EQ(r.FResultKind, rkPZWErforderlich);
        EXPECT_GT(r.FAnzahlStraenge, 0);
    }
}

TEST_F(FundamentTest, FoundationPlateWithoutSoilPressureIsCheckedAt2d) {
    // Nothing reduces the 1500 kN: the check lies at 2d = 1000 mm, v_Rd,c = 0.483118 2d / a.
    const TWorked w{1000, 7883.185307, 4.901592654, 1500, 0.418612511, 0.483117785, 0.724676678};
    auto p = Fundament(btFundamentPlatte, 1500, 0);
    TResultListEU list(true);
    ASSERT_EQ(Berechne(*p, list), 0);
    ASSERT_GT(list.Count(), 0u);
    ExpectCheck(*list[0], w);
}

TEST_F(FundamentTest, APerimeterOrDepthOfNoSizeIsNeverAMemberWithoutStuds) {
    // A manual reduction beyond the whole critical perimeter, or an embedding depth beyond the
    // effective depth, leaves nothing to carry the load.
    const struct {
        TBauteilposition Bauteil;
        double DeltaU, Einbindetiefe;
    } cases[] = {{btFundamentPlatte, 50000, 0}, {btFundamentPlatte, 0, 550}, {btEinzelfundament, 50000, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.DeltaU + c.Einbindetiefe);
        auto p = Fundament(c.Bauteil, 1500, 0);
        p->FBeton->FAussparungManuell = c.DeltaU > 0;
        testing::SetMm(p->FBeton->FDeltaUKritManuell, c.DeltaU);
        testing::SetMm(p->FBeton->FEinbindetiefe, c.Einbindetiefe);
        ExpectRefused(*p);
    }
}

TEST_F(FundamentTest, TheOuterPerimeterLiesWhereTheManualAllowanceLeavesAPerimeter) {
    // Around the 400 mm column the outer perimeter at a is at most 1600 + 2 pi a long; a manual
    // allowance of 20000 mm leaves nothing of it up to a = 2928 mm.
    auto p = Fundament(btFundamentPlatte, 3000, 200);
    p->FBeton->FAussparungManuell = true;
    testing::SetMm(p->FBeton->FDeltaUaManuell, 20000);
    TResultListEU list(true);
    ASSERT_EQ(Berechne(*p, list), 0);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        ASSERT_EQ(list[i]->FResultKind, rkPZWErforderlich) << i;
        EXPECT_GT(list[i]->FrOut, (20000 - 1600) / (2 * std::numbers::pi)) << i;
    }
}

TEST_F(FundamentTest, AnOuterPerimeterBeyondAnyMemberIsNotSearched) {
    // The outer perimeter starts 1.5 d from the column, with a seismic load 3.5 h + 0.5 d: at
    // kilometres there is no stud-rail design (and no distance to count in whole millimetres).
    const struct {
        TBauteilposition Bauteil;
        double d, h;
        bool Erdbeben;
    } cases[] = {{btFundamentPlatte, 3e9, 3.1e9, false},
                 {btEinzelfundament, 3e9, 3.1e9, false},
                 {btFundamentPlatte, 500, 3e9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.d + c.h);
        auto p = Fundament(c.Bauteil, 1500, 0);
        testing::SetMm(p->FBeton->FNutzhoehe_dx, c.d);
        testing::SetMm(p->FBeton->FNutzhoehe_dy, c.d);
        testing::SetMm(p->FBeton->FPlattendicke, c.h);
        auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
        load.FVddyn = 1;
        load.FErdbebenbelastung = c.Erdbeben;
        ExpectRefused(*p);
    }
}

TEST_F(FundamentTest, SingleFooting) {
    // Overhangs of 1200 mm (more than 2d): footing area (0.4 + 2.4)^2 = 7.84 m2, soil pressure
    // 3000 / 7.84 kN/m2. The ratio is smallest at a* = 474.18 mm, searched in 1 mm steps a = 474 mm.
    const TWorked w{474, 4578.229836, 1.624240471, 2378.479412, 1.142942773, 1.019235834, 1.528853751};
    auto p = Fundament(btEinzelfundament, 3000, 3000 / 7.84);
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    testing::SetMm(beton.FFundamentueberstand_x, 1200);
    testing::SetMm(beton.FFundamentueberstand_y, 1200);
    TResultListEU list(true);
    ASSERT_EQ(Berechne(*p, list), 0);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        ExpectCheck(*list[i], w);
    }
}

TEST_F(FundamentTest, ASingleFootingWhoseOverhangEndsInsideTheCriticalPerimeter) {
    // Overhang 350 mm, bottom cover 50 mm: 350 - 50 - dk / 2 lies inside a critical distance of
    // 2d = 500 mm (no soil pressure, so no search) for every product.
    auto p = Fundament(btEinzelfundament, 1000, 0);
    testing::SetMm(p->FBeton->FNutzhoehe_dx, 250);
    testing::SetMm(p->FBeton->FNutzhoehe_dy, 250);
    testing::SetMm(p->FBeton->FBetondeckungUnten, 50);
    auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
    testing::SetMm(beton.FFundamentueberstand_x, 350);
    testing::SetMm(beton.FFundamentueberstand_y, 350);
    TResultListEU list(true);
    ASSERT_EQ(Berechne(*p, list), 0);
    ASSERT_GT(list.Count(), 0u);
    for (std::size_t i = 0; i < list.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(list[i]->Fr1, 500.0);
        EXPECT_EQ(list[i]->FResultKind, rkPZWFundamentueberstandCrit);
        EXPECT_EQ(list[i]->FAnzahlStraenge, 0);
    }
}

// ---- a steel shear head through the library ----

TEST_F(FundamentTest, ASlabBeyondItsMaximumResistanceGetsASteelHead) {
    // A 300 x 300 mm interior column under a slab of 280 mm (d = 220 mm) and 1500 kN: beyond
    // the maximum resistance at 2d around the column, so a head of the catalogue is sized.
    testing::TSlab s;
    s.A = s.B = 300;
    s.d = 220;
    s.h = 280;
    s.Vd = 1500;
    s.Rho = 1.5;
    auto p = testing::MakePosition(s);
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->FVSPTyp = vspAuto;
    dynamic_cast<TLoadEC2&>(*p->FLoad).SetBetaMode(bmtVereinfacht);
    TResultListEU list(true);
    ASSERT_EQ(Berechne(*p, list), 0);
    ASSERT_GT(list.Count(), 0u);
    const TCustomStahlpilzResult* pilz = list[0]->GetStahlPilzResult();
    ASSERT_NE(pilz, nullptr);
    EXPECT_TRUE(pilz->FIsVorhanden);
    EXPECT_TRUE(pilz->FStahlPilzResultKind == srkOK || pilz->FStahlPilzResultKind == srkTeilflaechenPressung);
    EXPECT_NE(pilz->FProfilID, 0);
    EXPECT_GE(pilz->Fx, 300.0);
    // The design perimeter now runs at 2d around the head: u1 = 4 x + 2 pi 2d, and
    // v_Ed = beta V_Ed / (u1 d) with beta = 1.10.
    const double u1 = 4 * pilz->Fx + 2 * std::numbers::pi * 2 * s.d;
    EXPECT_NEAR(list[0]->Fu1.GetValueIn(lu_mm), u1, 1e-6 * u1);
    EXPECT_NEAR(list[0]->Fvedbeta, 1.10 * 1000 * s.Vd / (u1 * s.d), 1e-9);
}

// ---- the candidates of the shipped steel-profile catalogue ----

class StahlpilzKandidatenTest : public testing::CalcSessionTest {};

TEST_F(StahlpilzKandidatenTest, HeadTypeHeightAndWebThicknessChooseTheCandidates) {
    testing::TSlab s;
    s.d = 220;
    s.h = 280;
    auto p = testing::MakePosition(s);
    TStahlpilz& pilz = *p->FStahlpilz;
    const double hmax = p->GetMaxStahlPilzHoehe();

    pilz.FVSPTyp = vspAuto;
    const std::vector<TStahlpilzCalcItem> alle = LoadStahlpilzKandidaten(*p);
    ASSERT_FALSE(alle.empty());
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_TRUE(alle[i].VSPType == vsp1 || alle[i].VSPType == vsp2 || alle[i].VSPType == vsp4);
        if (i > 0) {
            EXPECT_LE(alle[i - 1].MasseProMeter, alle[i].MasseProMeter);  // lightest first
        }
        catalogue::TStahlProfil_UNP profil;
        ASSERT_TRUE(catalogue::LoadProfilByID(alle[i].ProfilID, profil, nullptr));
        EXPECT_GE(profil.Fgw_h, 100.0);
        EXPECT_LE(profil.Fgw_h, std::nearbyint(hmax));
    }

    pilz.FVSPTyp = vsp2;
    for (const TStahlpilzCalcItem& k : LoadStahlpilzKandidaten(*p)) EXPECT_EQ(k.VSPType, vsp2);
    pilz.FVSPTyp = vsp3;
    EXPECT_TRUE(LoadStahlpilzKandidaten(*p).empty());

    // A chosen profile keeps its height; a user web thickness goes to every candidate.
    pilz.FVSPTyp = vspAuto;
    pilz.FProfilID = alle.front().ProfilID;
    pilz.FIsUserParameter = true;
    testing::SetMm(pilz.FStegdickeUser, 25);
    catalogue::TStahlProfil_UNP gewaehlt;
    ASSERT_TRUE(catalogue::LoadProfilByID(pilz.FProfilID, gewaehlt, nullptr));
    const std::vector<TStahlpilzCalcItem> eigene = LoadStahlpilzKandidaten(*p);
    ASSERT_FALSE(eigene.empty());
    for (const TStahlpilzCalcItem& k : eigene) {
        catalogue::TStahlProfil_UNP profil;
        ASSERT_TRUE(catalogue::LoadProfilByID(k.ProfilID, profil, nullptr));
        EXPECT_DOUBLE_EQ(profil.Fgw_h, gewaehlt.Fgw_h);
        EXPECT_DOUBLE_EQ(k.t, 25.0);
    }
}

}  // namespace
}  // namespace pzw
