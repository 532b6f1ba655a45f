// The steel shear head: defaults from the catalogue, web spacings, design values, sizing, the
// type designation and the drawing outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "fake_catalogue.h"
#include "parameter/global_units_fixture.h"
#include "parameter/model/beton.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "persist/binary_backend.h"

namespace pzw {
namespace {

// Brings a fake catalogue and an initialized head. fCatalogue is declared before fHead, so it is
// constructed first and destroyed last, and it is there when SetUp runs Initialize, which takes
// its default profile from the catalogue.
class StahlpilzTest : public GlobalUnitsTest {
  protected:
    void SetUp() override {
        GlobalUnitsTest::SetUp();
        fHead.Initialize();
    }
    // A head of size x = y with the profile of the catalogue row ID.
    void Head(double aSize, std::int32_t aProfilID) {
        fCatalogue.LoadProfilByID(aProfilID, *fHead.FUProfil, fHead.FKonturLists.get());
        fHead.Setxy(TLengthRecord(aSize, lu_mm), TLengthRecord(aSize, lu_mm));
    }

    TFakeCatalogue fCatalogue;
    TStahlpilz fHead;
};

TEST_F(StahlpilzTest, InitializeLoadsProfileThreeButChoosesNone) {
    // 0 records that no profile was chosen, although profile 3 is loaded and in use. Keep the two
    // apart: sizing also exchanges the loaded profile without touching FProfilID.
    EXPECT_EQ(fHead.FProfilID, 0);
    EXPECT_EQ(fHead.ProfilObject().FProfil_ID, 3);
    EXPECT_EQ(fHead.ProfilObject().Fgw_h, 120);
    ASSERT_NE(fHead.FKonturLists, nullptr);
    EXPECT_EQ(fHead.FKonturLists->GetCount(), 1);
    EXPECT_EQ(fHead.Fbbl.GetValueIn(lu_mm), 60);
    EXPECT_EQ(fHead.Ftbl.GetValueIn(lu_mm), 15);
    EXPECT_EQ(fHead.FVSPTyp, vspAuto);
    EXPECT_FALSE(fHead.FForceStahlpilz);
}

// Needs a suite name of its own: gtest rejects TEST and TEST_F in one suite, and the fixture would
// bring the catalogue that must be absent here.
TEST(Stahlpilz, WithoutCatalogueTheProfileStaysEmpty) {
    ASSERT_EQ(GetCatalogueAccess(), nullptr);
    TStahlpilz h;
    h.Initialize();
    EXPECT_EQ(h.ProfilObject().FProfil_ID, 0);
    EXPECT_EQ(h.FKonturLists->GetCount(), 0);
}

TEST_F(StahlpilzTest, WebCounts) {
    struct {
        TVSPType Typ;
        int x, y;
    } cases[] = {{vspAuto, 0, 0}, {vsp1, 1, 1}, {vsp2, 2, 1}, {vsp3, 0, 0}, {vsp4, 2, 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(TStahlpilz::GetAnzahlStegeX(c.Typ), c.x);
        EXPECT_EQ(TStahlpilz::GetAnzahlStegeY(c.Typ), c.y);
    }
}

TEST_F(StahlpilzTest, WebSpacings) {
    // Column 400 x 400, flange 80, web 10 mm, support on the plate: m = 350.
    fCatalogue.Profile.push_back({9, 200, 80, 8.5, {600, 1000}});
    // The spacing is the smaller of m and q, brought down to a step of 50: min(350, 220) = 220
    // gives 200, min(350, 420) gives 350, min(310, 420) = 310 gives 300. q is half the size less
    // the flange, 1000 / 2 - 80 = 420. A single web has no spacing, so vsp2 gets 0 in y and vsp1
    // gets 0 in both directions.
    struct {
        double Size;
        TVSPType Typ;
        TPilzauflagerung Auflager;
        double asx, asy;
    } cases[] = {{600, vsp4, paPlatte, 200, 200},   // q = 220
                 {1000, vsp4, paPlatte, 350, 350},  // q = 420
                 {1000, vsp4, paBeton, 300, 300},   // m = 310
                 {1000, vsp2, paPlatte, 350, 0},   {1000, vsp1, paPlatte, 0, 0},
                 {1000, vsp3, paPlatte, 50, 50}};  // no webs counted: the 50 mm minimum
    for (const auto& c : cases) {
        Head(c.Size, 9);
        fHead.FPilzauflagerung = c.Auflager;
        const TLengthValuePoint as = fHead.Calcasxy(400, 400, c.Typ, 10, 10);
        EXPECT_EQ(as.x.GetValueIn(lu_mm), c.asx) << c.Size << " " << c.Typ;
        EXPECT_EQ(as.y.GetValueIn(lu_mm), c.asy) << c.Size << " " << c.Typ;
    }
    EXPECT_EQ(fHead.Calcasxmax(400, vsp3, 10), 0);
    EXPECT_EQ(fHead.Calcasymax(400, vsp3, 10), 0);
    // A spacing of the user wins.
    fHead.FPilzauflagerung = paPlatte;
    // Taken as it is, without the step of 50, and even for vsp3.
    fHead.SetStegabstand(TLengthRecord(275, lu_mm));
    EXPECT_EQ(fHead.Calcasxy(400, 400, vsp3, 10, 10).x.GetValueIn(lu_mm), 275);
    EXPECT_EQ(fHead.GetStegabstand().GetValueIn(lu_mm), 275);
}

TEST_F(StahlpilzTest, TypeDesignation) {
    Head(1200, 5);  // UNP 160
    fHead.FIsFlachblech = false;
    TLengthValuePoint as{TLengthRecord(300, lu_mm), TLengthRecord(0, lu_mm)};
    // Profile height and sizes go in as cm, then come letters for the web type and the web
    // thickness, and last the spacing in mm where the type has two webs. vspAuto and vsp3 have no
    // webs and skip the type letters.
    EXPECT_EQ(fHead.GetVSPName(vsp2, as, TLengthRecord(20, lu_mm)), "VSP 16-120-120-a-e-h-300");
    struct {
        double Platte;
        TVSPType Typ;
        double Steg;
        const char* Expected;
    } cases[] = {{60, vsp1, 10, "VSP 16-120-120 t-a-d-g"},     {65, vsp1, 15, "VSP 16-120-120 t-a-d-m"},
                 {70, vsp4, 25, "VSP 16-120-120 u-b-e-p-300"}, {80, vspAuto, 30, "VSP 16-120-120 v-i"},
                 {90, vsp3, 35, "VSP 16-120-120 w-s"},         {100, vsp1, 40, "VSP 16-120-120 x-a-d-k"},
                 {99.6, vsp1, 50, "VSP 16-120-120 x-a-d-l"},   {120, vsp1, 60, "VSP 16-120-120 t-a-d-r"},
                 {60, vsp1, 12, "VSP 16-120-120 t-a-d"}};
    // With a flat plate, a space and the plate's letter come before the web type. 99.6 is rounded
    // to 100 and gets x; 65 and 120 have no letter of their own and get t, as 60 does. A web of 12
    // has none, so that name ends after the type.
    fHead.FIsFlachblech = true;
    for (const auto& c : cases) {
        fHead.Fbbl = TLengthRecord(c.Platte, lu_mm);
        EXPECT_EQ(fHead.GetVSPName(c.Typ, as, TLengthRecord(c.Steg, lu_mm)), c.Expected) << c.Platte;
    }
    // Halves go to the even neighbour: 1250 mm is 125 cm, 1225 mm is 122.5 cm -> 122.
    fHead.FIsFlachblech = false;
    fHead.Setxy(TLengthRecord(1225, lu_mm), TLengthRecord(1235, lu_mm));
    EXPECT_EQ(fHead.GetVSPName(vspAuto, as, TLengthRecord(0, lu_mm)), "VSP 16-122-124");
    // Widths and web thicknesses from a damaged file (undefined, beyond any number) name no
    // plate and no web: the letters of the other sizes.
    fHead.Setxy(TLengthRecord(1200, lu_mm), TLengthRecord(1200, lu_mm));
    fHead.FIsFlachblech = true;
    // Such a value has to be caught before it becomes a whole number: converting NaN or 1e300 to
    // an integer type is undefined behaviour in C++.
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), 1e300, -1e300, std::numeric_limits<double>::infinity()}) {
        fHead.Fbbl = TLengthRecord(bad, lu_mm);
        EXPECT_EQ(fHead.GetVSPName(vsp1, as, TLengthRecord(bad, lu_mm)), "VSP 16-120-120 t-a-d") << bad;
    }
}

TEST_F(StahlpilzTest, DesignValues) {
    struct {
        double h0, ds;
    } ds[] = {{399.9, 16}, {400, 18}, {449.9, 18}, {450, 20}, {500, 22}, {900, 22}};
    // A step begins at its lower bound: 400 already gives 18 while 399.9 still gives 16.
    for (const auto& c : ds) EXPECT_EQ(TStahlpilz::getds(c.h0), c.ds) << c.h0;

    const TLengthRecord dp(200, lu_mm);
    const TStressRecord taucd(1.0, su_N_mm2);
    EXPECT_EQ(TStahlpilz::GetvrdSIA(bvSIA, 1.2, taucd, dp).FValue, 0);
    // The depth is already multiplied in: 2.4 * 1 N/mm2 * 200 mm = 480 N/mm, held in a stress
    // record whose unit stays N/mm2. GetuerfSIA therefore does not divide by dp again, while
    // GetuerfEC2 takes a stress and does.
    EXPECT_NEAR(TStahlpilz::GetvrdSIA(bvSIA262_2013, 1.2, taucd, dp).FValue, 2.4 * 200, 1e-9);
    EXPECT_NEAR(TStahlpilz::GetvrdSIA(bvSIA262_2013Gutachten, 1.5, taucd, dp).FValue, 3.5 * 200, 1e-9);
    EXPECT_EQ(TStahlpilz::GetvrdSIA(bvSIA262_2013, 1.2, taucd, dp).FUnit, su_N_mm2);
    // u_erf = Vd / vrd / ke: 960 kN / 480 N/mm / 0.8 = 2500 mm.
    EXPECT_NEAR(TStahlpilz::GetuerfSIA(TForceRecord(960, fu_kN), TStressRecord(480, su_N_mm2), 0.8, dp)
                    .GetValueIn(lu_mm),
                2500, 1e-9);
    // u_erf = Vd beta / (dp vrd): 1000 kN * 1.15 / (200 mm * 0.5 N/mm2) = 11500 mm.
    EXPECT_NEAR(TStahlpilz::GetuerfEC2(TForceRecord(1000, fu_kN), TStressRecord(0.5, su_N_mm2), 1.15, dp)
                    .GetValueIn(lu_mm),
                11500, 1e-9);
    EXPECT_EQ(TStahlpilz::GetM0d(TForceRecord(800, fu_kN)), 100);
    // mRd = 200 * 1e-5 * 1.0 * 435 * (1 - 0.005 * 435 / 20) = 0.7752...
    const double mrd = 200 * 1e-5 * 435 * (1 - 0.005 * 435 / 20);
    EXPECT_NEAR(TStahlpilz::GetMrd(1.0, dp, 435, 20), mrd, 1e-12);
    EXPECT_NEAR(TStahlpilz::Getry(dp, TForceRecord(800, fu_kN), TLengthRecord(6000, lu_mm), 1.0, 20)
                    .GetValueIn(lu_mm),
                0.15 * 6000 * std::pow(100 / mrd, 1.5), 1e-6);
    EXPECT_EQ(TStahlpilz::GetMaxl(TLengthRecord(5, lu_m), TLengthRecord(4000, lu_mm), dp).GetValueIn(lu_mm),
              5000);
    EXPECT_EQ(
        TStahlpilz::GetMaxl(TLengthRecord(3, lu_m), TLengthRecord(4000, lu_mm), TLengthRecord(240, lu_mm))
            .GetValueIn(lu_mm),
        6000);
}

TEST_F(StahlpilzTest, EurocodeResistanceBesideTheHead) {
    TBetonEU beton;
    beton.Initialize();
    beton.FBetonGuete = bgC30_37;
    beton.FNutzhoehe_dx.SetValueAndUnit(250, lu_mm, true);
    beton.FNutzhoehe_dy.SetValueAndUnit(250, lu_mm, true);
    beton.FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
    const double fck = 30, gc = beton.GammaMc(), k = std::min(1 + std::sqrt(200.0 / 250), 2.0);
    const double vmin = beton.GetFaktorvmin() / gc * std::sqrt(k * k * k * fck);
    // u / d = 8: C = 0.18 / gamma_c; u / d = 2: C = max(0.18 * 0.8, 0.15) / gamma_c.
    const double v8 = 1.96 * std::max(0.18 / gc * k * std::cbrt(100 * 0.01 * fck), vmin);
    // At u / d = 500 / 250 = 2 the coefficient shrinks to 0.18 * 0.8 = 0.144, which lies below the
    // floor of 0.15, so 0.15 counts. At 2000 / 250 = 8 the full 0.18 applies.
    const double v2 = 1.96 * std::max(0.15 / gc * k * std::cbrt(100 * 0.01 * fck), vmin);
    EXPECT_NEAR(TStahlpilz::GetvrdEC2(bvEC2, {}, TLengthRecord(2000, lu_mm), 0.01, beton).FValue, v8, 1e-12);
    EXPECT_NEAR(TStahlpilz::GetvrdEC2(bvEC2, {}, TLengthRecord(500, lu_mm), 0.01, beton).FValue, v2, 1e-12);
}

TEST_F(StahlpilzTest, SizingSearchesTheProfileHeights) {
    TStuetzeEC2 column;
    column.Initialize();
    column.FA.SetValueAndUnit(400, lu_mm, true);
    column.FB.SetValueAndUnit(400, lu_mm, true);
    const TLengthRecord dp(200, lu_mm);
    // x0 = (u - 4 pi dp) / 4 + 2 b: with u = 4000 + 800 pi, UNP 120 (b 55) gives 1110 > 1000,
    // UNP 140 (b 60) 1120 -> 1200.
    const TLengthRecord uerf(4000 + 800 * M_PI, lu_mm);
    // A null profile lets the sizing go on through the catalogue's heights until one offers a
    // large enough standard size. The result is also written into the head: profile 4 is now
    // loaded and x is 1200.
    const TLengthRecord size = fHead.CalcxyEC2(uerf, dp, column, nullptr);
    EXPECT_NEAR(size.GetValueIn(lu_mm), 1200, 1e-9);
    EXPECT_EQ(fHead.ProfilObject().FProfil_ID, 4);
    EXPECT_EQ(fHead.FProfilID, 0);
    EXPECT_NEAR(fHead.x().GetValueIn(lu_mm), 1200, 1e-9);
    // SIA: x0 = (u - pi dp) / 4 + 2 b, the given profile only: (2000 - 200 pi + 200 pi) / 4 + 110 = 610 ->
    // 800.
    catalogue::TStahlProfil_UNP unp120;
    fCatalogue.LoadProfilByID(3, unp120, nullptr);
    EXPECT_NEAR(
        fHead.CalcxySIA(TLengthRecord(2000 + 200 * M_PI, lu_mm), dp, column, &unp120).GetValueIn(lu_mm), 800,
        1e-9);
    // The user's width wins and the answer is 0.
    fHead.FIsUserParameter = true;
    fHead.FPilzbreiteUser = TLengthRecord(900, lu_mm);
    // The answer 0 does not mean a head without size: the 900 has gone into the head.
    EXPECT_EQ(fHead.CalcxySIA(uerf, dp, column, &unp120).FValue, 0);
    EXPECT_EQ(fHead.y().GetValueIn(lu_mm), 900);
    // Nothing fits: size 0.
    fHead.FIsUserParameter = false;
    // Again the answer is 0, but here the head's own x becomes 0 too, which tells this case from
    // the user's width.
    EXPECT_EQ(fHead.CalcxyEC2(TLengthRecord(90000, lu_mm), dp, column, nullptr).FValue, 0);
    EXPECT_EQ(fHead.x().FValue, 0);
    // The largest standard size below 3 dp + 2 b = 600 + 120 (UNP 140 is now the head's).
    fCatalogue.LoadProfilByID(4, *fHead.FUProfil, nullptr);
    // 600 is the largest size below 720. With dp = 100 the bound is 300 + 120 = 420, no standard
    // size lies below it, and the answer is 0.
    EXPECT_EQ(fHead.GetxpMax(dp).GetValueIn(lu_mm), 600);
    EXPECT_EQ(fHead.GetxpMax(TLengthRecord(100, lu_mm)).GetValueIn(lu_mm), 0);
}

TEST_F(StahlpilzTest, OutlineAndCopy) {
    Head(800, 4);
    fHead.FForceStahlpilz = true;
    fHead.FVSPTyp = vsp2;
    const TPointList p = fHead.Points();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_EQ(p[0].x, -400);
    EXPECT_EQ(p[0].y, 400);
    EXPECT_EQ(p[2].x, 400);
    EXPECT_EQ(p[2].y, -400);
    EXPECT_TRUE(p[4].Equals(p[0]));
    EXPECT_EQ(fHead.Umfang().GetValueIn(lu_mm), 3200);
    TStahlpilz copy;
    // Assign leaves FForceStahlpilz out, so the copy keeps its own false.
    copy.Assign(fHead);
    EXPECT_FALSE(copy.FForceStahlpilz);
    EXPECT_EQ(copy.FVSPTyp, vsp2);
    EXPECT_EQ(copy.ProfilObject().Fgw_b, 60);
    ASSERT_NE(copy.FKonturLists, nullptr);
    EXPECT_EQ(copy.FKonturLists->GetItem(0).GetCount(), 5);
    fHead.FKonturLists.reset();
    // A source without outlines clears those the copy had from the first Assign.
    copy.Assign(fHead);
    EXPECT_EQ(copy.FKonturLists, nullptr);
}

TEST_F(StahlpilzTest, PlanOutlines) {
    fCatalogue.Profile.push_back({9, 200, 80, 8, {1000}});
    Head(1000, 9);
    TPoint3DList l;
    auto points = [&](TDrawingPointKind k, TVSPType t = vsp4) {
        fHead.GetDrawingPoints(l, k, t, 400, 400, 10, 12);
        std::vector<std::pair<double, double>> r;
        for (int i = 0; i < l.Count(); ++i) r.emplace_back(l[i].x, l[i].y);
        return r;
    };
    using V = std::vector<std::pair<double, double>>;
    // The four profiles go round like a pinwheel. With flange 80 the inner edge lies at 500 - 80 =
    // 420; each profile starts at an outer corner and stops at the inner edge of the next one,
    // which runs across its end. Each is 920 long and none overlap at the corners.
    EXPECT_EQ(points(dpLeft), (V{{-500, 420}, {-500, -500}, {-420, -500}, {-420, 420}}));
    EXPECT_EQ(points(dpTop), (V{{-500, 500}, {-500, 420}, {420, 420}, {420, 500}}));
    EXPECT_EQ(points(dpRight), (V{{420, 500}, {420, -420}, {500, -420}, {500, 500}}));
    EXPECT_EQ(points(dpBottom), (V{{-420, -420}, {-420, -500}, {500, -500}, {500, -420}}));
    EXPECT_EQ(points(dpProfilDraufsichtInnenLeft), (V{{-428, -500}, {-428, 420}}));
    EXPECT_EQ(points(dpProfilDraufsichtInnenTop), (V{{-500, 428}, {420, 428}}));
    // One web along y: P + n w / 2 first, n = (Q - P) x z.
    EXPECT_EQ(points(dpx, vsp1), (V{{5, -420}, {-5, -420}, {-5, 420}, {5, 420}}));
    // Two webs with asx = 300 (column 400: m = 350, q = 420 -> 350; user 300).
    fHead.SetStegabstand(TLengthRecord(300, lu_mm));
    // The spacing is the clear width between the webs, so a centre line lies half a web further
    // out: 150 + 5 = 155 in x and 150 + 6 = 156 in y. The mean of the first two points lies on
    // that line.
    const V x1 = points(dpx1), x2 = points(dpx2);
    EXPECT_NEAR((x1[0].first + x1[1].first) / 2, -155, 1e-12);
    EXPECT_NEAR((x2[0].first + x2[1].first) / 2, 155, 1e-12);
    const V y2 = points(dpy2);
    EXPECT_NEAR((y2[0].second + y2[1].second) / 2, 156, 1e-12);
    EXPECT_EQ(points(dpStegDraufsichtX), (V{{-30, -420}, {30, -420}, {30, 420}, {-30, 420}}));
}

TEST_F(StahlpilzTest, SectionOutlines) {
    Head(1000, 4);  // UNP 140: h 140
    TPoint3DList l;
    fHead.FIsFlachblech = false;
    fHead.GetDrawingPoints(l, dpStegSchnittX, vsp4, 400, 400, 10, 12);
    ASSERT_EQ(l.Count(), 4);
    EXPECT_TRUE(l[2].Equals(TPoint3D{5, 140, 0}));
    fHead.FIsFlachblech = true;
    // The outline now joins the plate, 60 wide and 15 high, with the 12 mm web. The total height
    // stays at the profile's 140, so the web begins at 15.
    fHead.GetDrawingPoints(l, dpStegSchnittY, vsp4, 400, 400, 10, 12);
    ASSERT_EQ(l.Count(), 8);
    EXPECT_TRUE(l[0].Equals(TPoint3D{-30, 0, 0}));  // the plate's left bottom corner
    EXPECT_TRUE(l[3].Equals(TPoint3D{6, 15, 0}));
    EXPECT_TRUE(l[4].Equals(TPoint3D{6, 140, 0}));

    fHead.GetDrawingPoints(l, dpSchnittLeft, vsp4, 400, 400, 10, 12);
    ASSERT_EQ(l.Count(), 5);
    EXPECT_TRUE(l[1].Equals(TPoint3D{-60, 0, 0}));
    fHead.GetDrawingPoints(l, dpSchnittRight, vsp4, 400, 400, 10, 12);
    EXPECT_TRUE(l[1].Equals(TPoint3D{60, 0, 0}));

    // Filled beforehand to show that dpTop leaves the list as passed. A caller that reuses one
    // list must not take its contents for bulges of that kind.
    TBulgeList bulges{7, 7};
    fHead.GetDrawingBulges(bulges, dpTop);
    EXPECT_EQ(bulges, (TBulgeList{7, 7}));
    fHead.GetDrawingBulges(bulges, dpSchnittLeft);
    // The left section is the right one mirrored, which reverses the arcs, so the bulges change
    // sign. -0.0 compares equal to 0.0, so the sign of the zeros does not matter.
    EXPECT_EQ(bulges, (TBulgeList{-0.0, -0.0, -0.25, -0.0, 0.5}));
    fHead.GetDrawingBulges(bulges, dpSchnittRight);
    EXPECT_EQ(bulges, (TBulgeList{0, 0, 0.25, 0, -0.5}));
    // Without contours the section kinds are empty.
    fHead.FKonturLists.reset();
    fHead.GetDrawingPoints(l, dpSchnittRight, vsp4, 400, 400, 10, 12);
    EXPECT_EQ(l.Count(), 0);
    // Unlike dpTop, a section kind empties the list, so no bulges of an earlier call stay beside
    // an empty outline.
    fHead.GetDrawingBulges(bulges, dpSchnittRight);
    EXPECT_TRUE(bulges.empty());
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

TEST_F(StahlpilzTest, BytesKeepProfileOutlinesAndSizes) {
    Head(1000, 4);
    fHead.FVSPTyp = vsp4;
    fHead.FIsFlachblech = true;
    fHead.FStegabstandasx = TLengthRecord(30, lu_cm);
    const TPersistInstanceOptions options = TPersistInstanceOptions::FromUInt32(0x02000101);
    const TBytes bytes =
        TPersist_Binary::Object_SaveToBytes(fHead, options, TPersistSaveOptions{pscUncompressed, psoCompact});
    TStahlpilz read;
    // This head is not initialized, so the list for the outlines is supplied before loading fills
    // it.
    read.FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>();
    ASSERT_TRUE(TPersist_Binary::Object_LoadFromBytes(bytes, read, options));
    EXPECT_EQ(read.FVSPTyp, vsp4);
    EXPECT_TRUE(read.FIsFlachblech);
    // Unit and number come back as stored, 30 cm and not 300 mm.
    EXPECT_EQ(read.FStegabstandasx.FUnit, lu_cm);
    EXPECT_EQ(read.FStegabstandasx.FValue, 30);
    EXPECT_EQ(read.x().GetValueIn(lu_mm), 1000);
    EXPECT_EQ(read.ProfilObject().FProfil_ID, 4);
    EXPECT_EQ(read.ProfilObject().Fgw_tw, 7);
    ASSERT_EQ(read.FKonturLists->GetCount(), 1);
    EXPECT_EQ(read.FKonturLists->GetItem(0).GetCount(), 5);
    EXPECT_EQ(read.FKonturLists->GetItem(0).GetItem(4).FBulge, -0.5);
}

}  // namespace
}  // namespace pzw
