// The steel shear head design: the rules of the checks, the partial-area compression, one
// Eurocode 2 configuration checked through a small catalogue, the candidate search and the
// flat-plate width search.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calc/eu/calculation_stahlpilz.h"
#include "parameter/model/position.h"
#include "parameter/results/stahlpilz_result.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

// ---- rules ----

TEST(StahlpilzRules, YieldStrengthOfTheWebByItsThickness) {
    EXPECT_DOUBLE_EQ(StahlpilzFyk(40.0), 355.0);
    EXPECT_DOUBLE_EQ(StahlpilzFyk(41.0), 335.0);
    EXPECT_DOUBLE_EQ(StahlpilzFyk(20.0), 355.0);
}

TEST(StahlpilzRules, WeldThicknessWholeMillimetresAtLeastFour) {
    EXPECT_DOUBLE_EQ(StahlpilzSchweissnaht(3.2), 4.0);
    EXPECT_DOUBLE_EQ(StahlpilzSchweissnaht(4.3), 5.0);
    EXPECT_DOUBLE_EQ(StahlpilzSchweissnaht(5.0), 5.0);
    EXPECT_TRUE(std::isinf(StahlpilzSchweissnaht(std::numeric_limits<double>::infinity())));
    EXPECT_TRUE(std::isinf(StahlpilzSchweissnaht(std::nan(""))));
}

TEST(StahlpilzRules, TheWebLimitsTheWeld) {
    // A 7.4 mm web takes welds up to 7.0 mm: 8 mm is not possible.
    EXPECT_DOUBLE_EQ(StahlpilzSchweissnahtGrenze(7.4), 7.0);
    EXPECT_DOUBLE_EQ(StahlpilzSchweissnahtGrenze(8.5), 8.5);
    EXPECT_EQ(StahlpilzResultKind(0.5, true, false, 8.0 > StahlpilzSchweissnahtGrenze(7.4), false),
              srkNotPossibleaw);
}

TEST(StahlpilzRules, ResultKindsInTheirOrder) {
    const struct {
        double etaTfp;
        bool ok, asxymin, aw, opening;
        TStahlPilzResultKind kind;
    } cases[] = {
        {0.9, true, false, false, false, srkOK},
        {1.1, true, false, false, false, srkTeilflaechenPressung},
        {0.9, false, false, false, false, srkNotOK},
        {1.1, false, false, false, false, srkNotOK},
        // vsp2 with asx = 99: the web spacing decides even when girders and welds pass.
        {0.9, true, IsStegabstandUnterMinimum(vsp2, 99, 0), false, false, srkNotPossibleasxymin},
        {0.9, true, true, true, false, srkNotPossibleaw},
        {0.9, true, true, true, true, srkNotPossibleOpening},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_EQ(StahlpilzResultKind(c.etaTfp, c.ok, c.asxymin, c.aw, c.opening), c.kind);
    }
}

TEST(StahlpilzRules, WebSpacingMinimumByHeadType) {
    EXPECT_TRUE(IsStegabstandUnterMinimum(vsp2, 99, 500));
    EXPECT_FALSE(IsStegabstandUnterMinimum(vsp2, 100, 0));
    EXPECT_TRUE(IsStegabstandUnterMinimum(vsp4, 150, 99));
    EXPECT_FALSE(IsStegabstandUnterMinimum(vsp4, 100, 100));
    EXPECT_FALSE(IsStegabstandUnterMinimum(vsp1, 0, 0));
}

TEST(StahlpilzRules, PrecastColumnStrengthByLoadDuration) {
    EXPECT_DOUBLE_EQ(StahlpilzFcdFertigteil(ewdt0_85), 28.475);
    EXPECT_DOUBLE_EQ(StahlpilzFcdFertigteil(ewdt1_0), 33.5);
    EXPECT_DOUBLE_EQ(StahlpilzFcdFertigteil(ewdt1_2), 40.2);
}

// ---- a small steel-profile catalogue ----

// One channel of 140 mm (flange 60 mm, web 7 mm, area 2040 mm2, plastic modulus 103000 mm3) with
// standard head sizes in steps of 50 mm from 300 to 2000 mm.
class TProfilKatalog : public ICatalogueAccess {
  public:
    static constexpr std::int32_t kID = 7;
    bool LoadProfilByID(std::int32_t aID, catalogue::TStahlProfil_UNP& aProfil,
                        catalogue::TStProfil_KonturLists*) override {
        if (aID != kID) return false;
        aProfil.FProfil_ID = kID;
        aProfil.Fgw_h = 140;
        aProfil.Fgw_b = 60;
        aProfil.Fgw_tw = 7;
        aProfil.Fsw_A = 2040;
        aProfil.Fsw_Wply = 103000;
        return true;
    }
    bool LoadProfilhoehen(std::vector<catalogue::TStahlProfilhoehe>& aList) override {
        aList = {{kID, 140}};
        return true;
    }
    double GetStandartpilzGroesseMin(std::int32_t aID, double x) override {
        if (aID != kID || x > 2000) return 0;
        return std::max(300.0, 50.0 * std::ceil(x / 50.0));
    }
    double GetStandartpilzGroesseMax(std::int32_t aID, double x) override {
        if (aID != kID || x <= 300) return 0;
        return std::min(2000.0, 50.0 * (std::ceil(x / 50.0) - 1));
    }
    const catalogue::TAnchorEUDB* GetAnchorEUByGUID(const TGUID&) const override { return nullptr; }
    const catalogue::TAnchorUSDB* GetAnchorUSByGUID(const TGUID&) const override { return nullptr; }
};

class StahlpilzTest : public ::testing::Test {
  protected:
    // A 400 x 400 mm column under a slab of 300 mm with d = 250 mm; the head holds the
    // catalogue's channel, as the search loads it.
    void Spalte(TPZWPosition& p) {
        p.Initialize();
        p.FStuetze->FTyp = stEckig;
        p.FStuetze->FA.SetValueInGlobalUnit(400, true);
        p.FStuetze->FB.SetValueInGlobalUnit(400, true);
        p.FBeton->FPlattendicke.SetValueInGlobalUnit(300, true);
        p.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(250, true);
        p.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(250, true);
        p.FBeton->FEinbindetiefe.SetValueInGlobalUnit(0, true);
        FKatalog.LoadProfilByID(TProfilKatalog::kID, *p.FStahlpilz->FUProfil, nullptr);
    }

    void SetUp() override {
        SwitchUnitSystem(false);
        SetCatalogueAccess(&FKatalog);
        TPZWPosition& p = FPosition;
        Spalte(p);
        p.FStahlpilz->FIsChecked = true;
        p.FStahlpilz->FVSPTyp = vsp1;
        p.FStahlpilz->FPilzauflagerung = paBeton;
        p.FStahlpilz->Fbbl.SetValueInGlobalUnit(100, true);
        p.FLoad->FLLinks.SetValueInGlobalUnit(6000, true);
        p.FLoad->FLRechts.SetValueInGlobalUnit(6000, true);
        p.FLoad->FLOben.SetValueInGlobalUnit(6000, true);
        p.FLoad->FLUnten.SetValueInGlobalUnit(6000, true);
        dynamic_cast<TBewehrungEU&>(*p.FBewehrung).FRho = 1.0;
        p.CalcSchnitte(TStahlpilzInfo{});
    }
    void TearDown() override {
        SetCatalogueAccess(nullptr);
        SwitchUnitSystem(false);
    }

    TProfilKatalog FKatalog;
    TPZWPosition FPosition{bvEC2};
};

TEST_F(StahlpilzTest, PartialAreaUnderAHeadOnConcrete) {
    // vsp1 with 20 mm webs on a 400 x 400 precast column (load factor 1.0: fcd 33.5):
    // Ac0 = (20 x 400 + 20 x (400 - 20)) mm2 = 156 cm2; F_Ru = 3 fcd Ac0 / 10 = 1567.8 kN.
    // Tie: Z = Vd / 4 (1 - 100 / 400) = 187.5 kN for Vd = 1000 kN; As = Z / 43.5 kN/cm2.
    FPosition.FStahlpilz->FPilzauflagerung = paFertigteil;
    TStahlpilzResultEC2 r;
    r.FStegdickeX = r.FStegdickeY = 20;
    r.Ffsd = 435;
    TCalculation_Stahlpilz().CalcTeilflaechenpressung(FPosition, {TProfilKatalog::kID, vsp1, 0, 20}, 1.0,
                                                      1000, r);
    const TNachweisTeilflaechenpressung& t = *r.FNachweisTeilflaechenpressung;
    EXPECT_DOUBLE_EQ(t.Ffcd, 33.5);
    EXPECT_NEAR(t.FAc0, 156.0, 1e-9);
    EXPECT_NEAR(t.FFru, 1567.8, 1e-9);
    EXPECT_DOUBLE_EQ(t.FVed, 1000.0);
    EXPECT_NEAR(t.FZsx, 187.5, 1e-9);
    EXPECT_NEAR(t.FAsx, 187.5 / 43.5, 1e-9);
    EXPECT_NEAR(t.eta(), 1000 / 1567.8, 1e-12);

    // Load factor 1.2 on the precast column: fcd 40.2; with a 100 mm flat plate the plate width
    // counts: Ac0 = (100 x 400 + 100 x 300) mm2 = 700 cm2.
    dynamic_cast<TBetonEU&>(*FPosition.FBeton).FEinwirkungsdauer = ewdt1_2;
    FPosition.FStahlpilz->FIsFlachblech = true;
    TCalculation_Stahlpilz().CalcTeilflaechenpressung(FPosition, {TProfilKatalog::kID, vsp1, 0, 20}, 1.0,
                                                      1000, r);
    EXPECT_DOUBLE_EQ(t.Ffcd, 40.2);
    EXPECT_NEAR(t.FAc0, 700.0, 1e-9);
}

TEST_F(StahlpilzTest, AHeadOnThePlateNeverFailsPartialArea) {
    FPosition.FStahlpilz->FPilzauflagerung = paPlatte;
    TStahlpilzResultEC2 r;
    TCalculation_Stahlpilz().CalcTeilflaechenpressung(FPosition, {TProfilKatalog::kID, vsp1, 0, 20}, 1.0, 1e9,
                                                      r);
    EXPECT_DOUBLE_EQ(r.FNachweisTeilflaechenpressung->FVed, 0.0);
    EXPECT_DOUBLE_EQ(r.FNachweisTeilflaechenpressung->FFru, 2147483647.0);
    EXPECT_LE(r.FNachweisTeilflaechenpressung->eta(), 1.0);
}

TEST_F(StahlpilzTest, OneEurocodeConfigurationChecked) {
    TStahlpilzResultEC2 r;
    r.FIsVorhanden = true;
    const double Vd = 800, beta = 1.15;
    TCalculation_Stahlpilz().CalcEC2(FPosition, {TProfilKatalog::kID, vsp1, 0, 20}, beta, Vd, r);
    // A head of a standard size around the column, the channel's height.
    EXPECT_GE(r.Fx, 400.0);
    EXPECT_DOUBLE_EQ(std::fmod(r.Fx, 50.0), 0.0);
    EXPECT_DOUBLE_EQ(r.Fhp, 140.0);
    EXPECT_DOUBLE_EQ(r.FALoad, 0.16);
    // Webs of 20 x 140 mm: plastic modulus t h^2 / 4 = 98 cm3, shear area 28 cm2, fy 355.
    const TNachweisHaupttraeger& h = *r.FNachweisHaupttraeger;
    EXPECT_NEAR(h.Fwplx, 98.0, 1e-9);
    EXPECT_NEAR(r.FMomentenverlauf->FAhx, 28.0, 1e-9);
    EXPECT_DOUBLE_EQ(h.Ffykx, 355.0);
    EXPECT_NEAR(h.FTaurdx, 355.0 / std::sqrt(3.0), 1e-9);
    // The frame channel: half its plastic modulus (cm3) and its area (cm2).
    EXPECT_NEAR(r.FNachweisRandtraeger->FSy, 51.5, 1e-9);
    EXPECT_NEAR(r.FNachweisRandtraeger->FA, 20.4, 1e-9);
    // One web each way carries a quarter of beta Vd = 230 kN; two welds of 280 mm along it with
    // f_vw = 490 / (0.9 x 1.25 x sqrt 3): a_w,min = 230000 / (f_vw 280) = 3.27 mm, so 4 mm.
    const auto& w = dynamic_cast<const TNachweisSchweissnaehteEC&>(*r.FNachweisSchweissnaehte);
    EXPECT_NEAR(w.Ffed, 230.0, 1e-9);
    EXPECT_DOUBLE_EQ(w.FDeltaL, 280.0);
    EXPECT_NEAR(w.Fawmin, 230000.0 / (490.0 / (0.9 * 1.25 * std::sqrt(3.0)) * 280.0), 1e-9);
    EXPECT_DOUBLE_EQ(w.Faw, 4.0);
    // The moment distribution: p = beta Vd / A_load, b the radius of a circle of the same area.
    EXPECT_NEAR(r.FMomentenverlauf->Fp, 0.92 / 0.16, 1e-12);
    EXPECT_NEAR(r.FMomentenverlauf->Fb, std::sqrt(0.16 / std::numbers::pi) * 1000, 1e-9);
    EXPECT_DOUBLE_EQ(r.FMomentenverlauf->Fa, 0.22 * 6000);
}

TEST_F(StahlpilzTest, TooHighAProfileIsNotPossible) {
    FPosition.FBeton->FPlattendicke.SetValueInGlobalUnit(180, true);  // room for 180 - 25 - 32 mm
    TStahlpilzResultEC2 r;
    TCalculation_Stahlpilz().CalcEC2(FPosition, {TProfilKatalog::kID, vsp1, 0, 20}, 1.15, 800, r);
    EXPECT_EQ(r.FStahlPilzResultKind, srkNotPossibleHeight);
}

TEST_F(StahlpilzTest, TheSearchTakesTheFirstCandidateThatWorks) {
    // The first candidate is refused by the web-spacing check; the second is checked and
    // accepted, and the head keeps its profile and size.
    TStahlpilzResultEC2 r;
    r.FIsVorhanden = true;
    const std::vector<TStahlpilzCalcItem> kandidaten{{TProfilKatalog::kID, vsp2, 10, 20},
                                                     {TProfilKatalog::kID, vsp1, 12, 20}};
    std::vector<TVSPType> geprueft;
    const bool found = CalculateStahlpilzEC2(FPosition, r, 500, 1.15, kandidaten,
                                             [&geprueft](const TStahlpilzCalcItem& aItem) {
                                                 geprueft.push_back(aItem.VSPType);
                                                 return aItem.VSPType == vsp1;
                                             });
    EXPECT_TRUE(found);
    EXPECT_EQ(geprueft, (std::vector<TVSPType>{vsp2, vsp1}));
    EXPECT_EQ(r.FStahlPilzResultKind, srkOK);
    EXPECT_EQ(r.FVSPType, vsp1);
    EXPECT_DOUBLE_EQ(FPosition.FStahlpilz->FUProfil->Fgw_h, 140.0);
    EXPECT_DOUBLE_EQ(FPosition.FStahlpilz->Fx.GetValueIn(lu_mm), r.Fx);
}

TEST_F(StahlpilzTest, WithoutCandidatesTheResultStaysAsItWas) {
    TStahlpilzResultEC2 r;
    r.FStahlPilzResultKind = srkNichtVorhanden;
    EXPECT_FALSE(
        CalculateStahlpilzEC2(FPosition, r, 500, 1.15, {}, [](const TStahlpilzCalcItem&) { return true; }));
    EXPECT_EQ(r.FStahlPilzResultKind, srkNichtVorhanden);
    // Candidates that are all refused leave the web-spacing kind.
    EXPECT_FALSE(CalculateStahlpilzEC2(FPosition, r, 500, 1.15, {{TProfilKatalog::kID, vsp1, 12, 20}},
                                       [](const TStahlpilzCalcItem&) { return false; }));
    EXPECT_EQ(r.FStahlPilzResultKind, srkNotPossibleasxymin);
}

TEST_F(StahlpilzTest, SiaWeldsAndSteelFactor) {
    // SIA 262:2013 with k_e = 0.9: steel 355 / 1.05, welds with f_w = 0.6 x 510 and
    // f_s = 0.8 x 355, both divided by 1.25 and scaled by k_e.
    TPZWPosition p(bvSIA262_2013);
    Spalte(p);
    p.FStahlpilz->FPilzauflagerung = paPlatte;
    TStahlpilzResultSIA r;
    const double ke = 0.9, Vd = 800;
    TCalculation_Stahlpilz().CalcSIA(p, {TProfilKatalog::kID, vsp1, 0, 20}, 1.0, ke, Vd, r);
    ASSERT_GT(r.Fx, 0.0);
    EXPECT_NEAR(r.FNachweisHaupttraeger->FSigmardx, 355 / 1.05, 1e-9);
    EXPECT_NEAR(r.FNachweisRandtraeger->Ftaurd, 355 / (std::sqrt(3.0) * 1.05), 1e-9);
    const auto& w = dynamic_cast<const TNachweisSchweissnaehteSIA&>(*r.FNachweisSchweissnaehte);
    // One web each way carries Vd / 4 = 200 kN along two welds of 2 x 140 mm.
    EXPECT_NEAR(w.Ffed, 200.0, 1e-9);
    const double a1 = 200000 / (280 * 306 / 1.25 * ke),
                 a2 = 100000 / (std::sqrt(2.0) * 280 * 284 / 1.25 * ke);
    EXPECT_NEAR(w.Fawmin, std::max(a1, a2), 1e-9);
    EXPECT_DOUBLE_EQ(w.Faw, std::max(std::ceil(std::max(a1, a2)), 4.0));
    EXPECT_NEAR(w.Fsmin, 2 * w.Faw / std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(w.FFRda, 0.001 * w.Faw * 280 * 306 / 1.25 * ke, 1e-9);
    // A head on the plate: no partial-area load.
    EXPECT_DOUBLE_EQ(r.FNachweisTeilflaechenpressung->FVed, 0.0);
    EXPECT_DOUBLE_EQ(r.Fkrmin, 1.0);
}

// ---- the flat-plate width search ----

TEST(FlachblechBreite, WidthsTriedFromTheStartWidth) {
    const struct {
        double start;
        std::vector<double> tried;
    } cases[] = {
        {60, {60, 70, 80, 90, 100}},
        {95, {95, 105}},
        {100, {100}},
        {105, {105}},
        // 110 mm and more would try nothing and answer nothing: they are tried as they stand.
        {110, {110}},
        {120, {120}},
        // No plate is narrower than nothing: a negative start, however far off, starts at 0 mm.
        {-1e300, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
        {-5, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        std::vector<double> tried;
        const double last = SearchFlachblechBreite(c.start, [&tried](double aBreite) {
            tried.push_back(aBreite);
            return false;
        });
        EXPECT_EQ(tried, c.tried);
        EXPECT_DOUBLE_EQ(last, c.tried.back());
    }
}

TEST(FlachblechBreite, TheFirstWidthThatPassesEndsTheSearch) {
    std::vector<double> tried;
    const double w = SearchFlachblechBreite(60, [&tried](double aBreite) {
        tried.push_back(aBreite);
        return aBreite >= 80;
    });
    EXPECT_DOUBLE_EQ(w, 80.0);
    EXPECT_EQ(tried, (std::vector<double>{60, 70, 80}));
}

}  // namespace
}  // namespace pzw
