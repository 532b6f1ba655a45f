// The shear-zone strips of walls and long columns: the strips built from the perimeter, the
// reference points of their strings, the distances and the rails and studs each placement
// routine lays, and the footing limits.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_wand.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

using TStrip = TVerlegeabschnittHalfOrthogonalLineWand;

TStrip Strip(TPZWDirection aDirection, const TPoint3D& P1, const TPoint3D& P2, int aRails = 0) {
    TStrip s;
    s.FDirection = aDirection;
    s.FP1 = P1;
    s.FP2 = P2;
    s.FAnzahlRails = aRails;
    return s;
}

// A perimeter made of the given segments (kind, ends).
struct TSeg {
    TRundschnitttyp typ;
    TPoint3D p1, p2;
};
std::unique_ptr<TRundschnittEC2> Perimeter(const std::vector<TSeg>& aSegs) {
    auto r = std::make_unique<TRundschnittEC2>();
    for (const TSeg& s : aSegs) {
        auto a = std::make_unique<TRundschnittabschnitt>();
        a->SetP1(s.p1);
        a->SetP2(s.p2);
        a->SetTyp(s.typ);
        r->FList.push_back(std::move(a));
    }
    return r;
}

void ExpectPoint(const TPoint3D& aActual, double x, double y) {
    EXPECT_NEAR(aActual.x, x, 1e-9);
    EXPECT_NEAR(aActual.y, y, 1e-9);
    EXPECT_EQ(aActual.z, 0);
}

class WandStripsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }
    TLengthUnit FKeep = lu_mm;
};

TEST_F(WandStripsTest, AWallGetsAStripOnEachFaceThePerimeterReaches) {
    TStuetzeEC2 wand;
    Dimension(wand, stWandZweiseitig, 300, 2000);
    TBetonEU beton;
    beton.Initialize();
    TRundschnittEC2 r;
    r.InitRundschnitt(wand, beton, 200, 300, false);
    auto list =
        TVerlegeabschnittlistEC2Wand::Make(bvEC2_Z_90_9_901, TVerlegeabschnittlistEC2Ex::WandComparer());
    list->InitializeRundschnitt(r, wand);
    list->Sort();
    ASSERT_EQ(list->FObjects.size(), 2u);
    const TStrip& right = *list->FObjects[0];
    const TStrip& left = *list->FObjects[1];
    EXPECT_EQ(right.FDirection, qRight);
    ExpectPoint(right.FP1, 150, -1000);
    ExpectPoint(right.FP2, 150, 1000);
    EXPECT_EQ(left.FDirection, qLeft);
    ExpectPoint(left.FP1, -150, 1000);
    ExpectPoint(left.FP2, -150, -1000);
    EXPECT_DOUBLE_EQ(list->GetBereichAussen(500, 200), 800);
}

TEST_F(WandStripsTest, ASegmentAlongAWallEndHasNoSideAndEdgesAreSkipped) {
    TStuetzeEC2 wand;
    Dimension(wand, stWandEinseitig, 300, 2000);
    const auto r = Perimeter({{rtRegular, {450, -900, 0}, {450, 900, 0}},
                              {rtRegular, {450, 1000, 0}, {-150, 1000, 0}},
                              {rtEdge, {-150, 1000, 0}, {-150, -1000, 0}},
                              {rtDivider, {-450, -900, 0}, {-450, 900, 0}}});
    TVerlegeabschnittlistEC2Wand list;
    list.InitializeRundschnitt(*r, wand);
    ASSERT_EQ(list.FObjects.size(), 2u);
    EXPECT_EQ(list.FObjects[0]->FDirection, qRight);
    ExpectPoint(list.FObjects[0]->FP1, 150, -900);  // within the wall: the segment's ends
    ExpectPoint(list.FObjects[0]->FP2, 150, 900);
    EXPECT_EQ(list.FObjects[1]->FDirection, qNothing);
    ExpectPoint(list.FObjects[1]->FP1, 0, 0);
    ExpectPoint(list.FObjects[1]->FP2, 0, 0);
    // One string on every strip; the point finds the strip on its side.
    EXPECT_EQ(list.AddInitRails(), hotOK);
    EXPECT_EQ(list.FObjects[0]->FAnzahlRails, 1);
    EXPECT_EQ(list.FObjects[1]->FAnzahlRails, 1);
    EXPECT_EQ(list.GetVerlegebereichAtPoint({400, 100, 0}), list.FObjects[0].get());
    list.FObjects.erase(list.FObjects.begin() + 1);
    EXPECT_EQ(list.GetVerlegebereichAtPoint({400, 5000, 0}), nullptr);
}

TEST_F(WandStripsTest, StringsSitAtTheEdgeDistanceOnlyWhereTheSlabEdgeIsAtTheStripStart) {
    struct TCase {
        TStrip strip;
        TStuetzeRaenderSet raender;
        double x0, y0, dx, dy;  // string i at (x0 + i dx, y0 + i dy)
    };
    const TCase cases[] = {
        {Strip(qRight, {150, -1000, 0}, {150, 1000, 0}), {}, 150, -800, 0, 400},
        {Strip(qRight, {150, -1000, 0}, {150, 1000, 0}), {srtOben}, 150, -800, 0, 400},
        {Strip(qRight, {150, -1000, 0}, {150, 1000, 0}), {srtUnten}, 150, -900, 0, 400},
        {Strip(qLeft, {-150, 1000, 0}, {-150, -1000, 0}), {srtOben}, -150, 900, 0, -400},
        {Strip(qLeft, {-150, 1000, 0}, {-150, -1000, 0}), {srtUnten}, -150, 800, 0, -400},
        {Strip(qTop, {-1000, 150, 0}, {1000, 150, 0}), {srtLinks}, -900, 150, 400, 0},
        {Strip(qBottom, {1000, -150, 0}, {-1000, -150, 0}), {srtRechts}, 900, -150, -400, 0},
        {Strip(qBottom, {1000, -150, 0}, {-1000, -150, 0}), {srtLinks}, 800, -150, -400, 0},
        // A slanted strip takes no offset at all.
        {Strip(qNothing, {0, 0, 0}, {300, 400, 0}), {srtUnten}, 0, 0, 240, 320},
    };
    for (const TCase& k : cases) {
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            ExpectPoint(k.strip.CalcM(i, k.raender, 100, 400), k.x0 + i * k.dx, k.y0 + i * k.dy);
        }
    }
}

TEST_F(WandStripsTest, ColumnStripsAreTheDividersProjectedOntoTheFaceAndJoined) {
    TStuetzeEC2 stuetze;
    Dimension(stuetze, stEckig, 400, 1200);
    TVerlegeabschnittlistEC2Stuetze list;
    auto one = Perimeter({{rtDivider, {500, -700, 0}, {500, 700, 0}}});
    list.InitializeRundschnitt(*one, stuetze, nullptr, false);
    ASSERT_EQ(list.FObjects.size(), 1u);
    EXPECT_EQ(list.FObjects[0]->FDirection, qRight);
    ExpectPoint(list.FObjects[0]->FP1, 200, -600);
    ExpectPoint(list.FObjects[0]->FP2, 200, 600);
    EXPECT_EQ(list.FObjects[0]->FAnzahlRails, 0);

    // Two pieces in order, and the same two with the join across the perimeter's start; regular
    // segments in between are skipped.
    const std::vector<std::vector<TSeg>> split = {
        {{rtDivider, {500, -700, 0}, {500, 0, 0}}, {rtDivider, {500, 0, 0}, {500, 700, 0}}},
        {{rtDivider, {500, 0, 0}, {500, 700, 0}},
         {rtRegular, {500, 700, 0}, {-500, 700, 0}},
         {rtDivider, {500, -700, 0}, {500, 0, 0}}},
    };
    for (const auto& segs : split) {
        list.InitializeRundschnitt(*Perimeter(segs), stuetze, nullptr, false);
        ASSERT_EQ(list.FObjects.size(), 1u);
        ExpectPoint(list.FObjects[0]->FP1, 200, -600);
        ExpectPoint(list.FObjects[0]->FP2, 200, 600);
    }

    // A steel head of 600 x 600 bounds the strip instead of the column.
    TStahlpilz pilz;
    pilz.Fx.SetValueAndUnit(600, lu_mm, true);
    pilz.Fy.SetValueAndUnit(600, lu_mm, true);
    list.InitializeRundschnitt(*one, stuetze, &pilz, true);
    ExpectPoint(list.FObjects[0]->FP1, 300, -300);
    ExpectPoint(list.FObjects[0]->FP2, 300, 300);
    list.InitializeRundschnitt(*one, stuetze, &pilz, false);
    ExpectPoint(list.FObjects[0]->FP1, 200, -600);

    // A divider running downwards on the right side faces left; top and bottom faces; a slanted
    // divider has no side.
    list.InitializeRundschnitt(*Perimeter({{rtDivider, {500, 700, 0}, {500, -700, 0}},
                                           {rtDivider, {300, 900, 0}, {-300, 900, 0}},
                                           {rtDivider, {-300, -900, 0}, {300, -900, 0}},
                                           {rtDivider, {600, 600, 0}, {900, 900, 0}}}),
                               stuetze, nullptr, false);
    ASSERT_EQ(list.FObjects.size(), 4u);
    EXPECT_EQ(list.FObjects[0]->FDirection, qLeft);
    ExpectPoint(list.FObjects[0]->FP1, -200, 600);
    ExpectPoint(list.FObjects[0]->FP2, -200, -600);
    EXPECT_EQ(list.FObjects[1]->FDirection, qTop);
    ExpectPoint(list.FObjects[1]->FP1, 200, 600);
    ExpectPoint(list.FObjects[1]->FP2, -200, 600);
    EXPECT_EQ(list.FObjects[2]->FDirection, qBottom);
    ExpectPoint(list.FObjects[2]->FP1, -200, -600);
    ExpectPoint(list.FObjects[2]->FP2, 200, -600);
    EXPECT_EQ(list.FObjects[3]->FDirection, qNothing);

    // Without dividers the list stays empty.
    list.InitializeRundschnitt(*Perimeter({{rtRegular, {500, -700, 0}, {500, 700, 0}}}), stuetze, nullptr,
                               false);
    EXPECT_TRUE(list.FObjects.empty());
}

// Placement on a slab with d = 200, no joint, studs with a head of 25; one strip on the right
// face of a wall 300 x 2000 and check values for the right side.
class WandPlacementTest : public WandStripsTest {
  protected:
    void SetUp() override {
        WandStripsTest::SetUp();
        FBeton.Initialize();
        FBeton.FNutzhoehe_dx.SetValueInGlobalUnit(200, true);
        FBeton.FNutzhoehe_dy.SetValueInGlobalUnit(200, true);
        FBeton.FEinbindetiefe.SetValueInGlobalUnit(0, true);
        FBeton.FFugenbreite.SetValueInGlobalUnit(0, true);
        FBeton.FBetondeckungUnten.SetValueInGlobalUnit(30, true);
        Dimension(FWand, stWandZweiseitig, 300, 2000);
        FPZW.dk = TLengthValue(25, lu_mm);
        FStrip = Strip(qRight, {150, -1000, 0}, {150, 1000, 0}, 2);
        for (auto* items : {FWandR.FItems.get(), FStuetzeR.FItems.get()}) {
            TResultEC2_Z90_9_901Item* item = items->NewItem(qRight);
            item->Fsl = 75;
            item->Fls = 400;
            item->Faq = 100;
            item->Fsq = 400;
            item->Fsqmax = 450;
            item->FFirst = 60;
        }
    }
    TResultEC2_Z90_9_901Item& Item(TResultEC2_Z90_9_901ItemList& l) { return *l.GetItemByDirection(qRight); }
    void VerlegeWand(TVerlegeart aArt, int n, int c) {
        FStrip.VerlegeSchienen(FPZW, FStraenge, FBeton, FWand, FWandR, alAufrunden, aArt, n, c);
    }
    void VerlegeStuetze(TVerlegeart aArt, int n, int c) {
        FStrip.VerlegeSchienen(FPZW, FStraenge, FBeton, FWand, FStuetzeR, alAufrunden, aArt, n, c);
    }
    // The studs of string s: (position from the string's start, area) rail by rail.
    std::vector<std::vector<double>> Studs(std::size_t s, std::vector<TVerlegebereich>* aAreas = nullptr) {
        std::vector<std::vector<double>> rails;
        for (const auto& rail : FStraenge[s]->SchienenList().FItems) {
            rails.emplace_back();
            for (const auto& a : rail->AnkerList().FItems) {
                rails.back().push_back(rail->FStart + a->FPosition);
                if (aAreas != nullptr) aAreas->push_back(a->FBereich);
            }
        }
        return rails;
    }
    std::vector<double> RailLengths(std::size_t s) {
        std::vector<double> l;
        for (const auto& rail : FStraenge[s]->SchienenList().FItems) l.push_back(rail->FLength);
        return l;
    }

    TBetonEU FBeton;
    TStuetzeEC2 FWand;
    catalogue::TAnchorEUDB FPZW;
    TStrip FStrip;
    TResultEC2_Z90_9_901Wand FWandR;
    TResultEC2_Z90_9_901Stuetze FStuetzeR;
    TCustomSchienenstrangList FStraenge;
};

TEST_F(WandPlacementTest, WallStringsWithHalfTheStudSpacingFirst) {
    // sl = 75: a0 = Round(37.5) = 38, s1 = s2 = 75, h = 37; four studs undivided.
    VerlegeWand(vaUnGeteilt, 4, 2);
    EXPECT_DOUBLE_EQ(FWandR.FErsterAnker.Value(), 38);
    EXPECT_DOUBLE_EQ(FWandR.FErsterAbstand.Value(), 75);
    EXPECT_EQ(FWandR.FZweiterAbstand, 75);
    EXPECT_DOUBLE_EQ(FWandR.FBereichC, 200);
    EXPECT_DOUBLE_EQ(FWandR.FBereichD, 400);
    EXPECT_DOUBLE_EQ(FWandR.FBereichAussen, 700);
    ASSERT_EQ(FStraenge.Count(), 2u);
    std::vector<TVerlegebereich> areas;
    EXPECT_EQ(Studs(0, &areas), (std::vector<std::vector<double>>{{38, 113, 188, 263}}));
    EXPECT_EQ(areas, (std::vector<TVerlegebereich>{beC, beC, beD, beD}));
    EXPECT_EQ(RailLengths(0), std::vector<double>{38 + 75 + 2 * 75 + 37});
    const TSchienenstrang& s = *FStraenge[1];
    EXPECT_EQ(s.FLeistenanordnung, leaAngular);  // the undivided wall routine
    EXPECT_EQ(s.FAngle, 0);
    ExpectPoint(s.FM, 150, -1000 + 200 + 400);
    EXPECT_EQ(s.FIndexVerlegebereich, -1);
    EXPECT_FALSE(s.FEinVerlegebereich);
    EXPECT_DOUBLE_EQ(s.FMaxAbstandC, 450);
    EXPECT_DOUBLE_EQ(s.SchienenList()[0]->AnkerList()[0]->FDurchmesserMax, 25);
}

TEST_F(WandPlacementTest, TheWallEdgeAtTheStripStartMovesTheStringsAndTheJointShiftsTheStuds) {
    FWand.FRaender = {srtUnten};
    FBeton.FFugenbreite.SetValueInGlobalUnit(10, true);
    VerlegeWand(vaGeteiltOptimiert, 4, 3);
    ExpectPoint(FStraenge[0]->FM, 150, -900);
    ExpectPoint(FStraenge[1]->FM, 150, -500);
    EXPECT_EQ(FStraenge[0]->FLeistenanordnung, leaHalfOrthogonalWand);
    // C = 3 and four studs: one rail, studs at a0, a0 + s1, a0 + s1 + s2, a0 + s1 + 2 s2 from the
    // face, the first two in area C; the rail begins at the joint.
    std::vector<TVerlegebereich> areas;
    EXPECT_EQ(Studs(0, &areas), (std::vector<std::vector<double>>{{38, 113, 188, 263}}));
    EXPECT_EQ(areas, (std::vector<TVerlegebereich>{beC, beC, beD, beD}));
    EXPECT_DOUBLE_EQ(FStraenge[0]->SchienenList()[0]->FStart, 10);
    EXPECT_EQ(RailLengths(0), std::vector<double>{38 + 75 + 2 * 75 + 37 - 10});
}

TEST_F(WandPlacementTest, ColumnStandardSplitsFiveStudsIntoThreeAndTwo) {
    // Column routines: a0 = First = 60, s1 = s2 = sl = 75, h = 37; strings sQ / 2 from FP1.
    FWand.FRaender = {srtUnten};
    VerlegeStuetze(vaStandard, 5, 2);
    ExpectPoint(FStraenge[0]->FM, 150, -800);
    EXPECT_EQ(Studs(0), (std::vector<std::vector<double>>{{60, 135, 210}, {284, 359}}));
    EXPECT_EQ(RailLengths(0), (std::vector<double>{60 + 75 + 75 + 37, 75 + 2 * 37}));
    EXPECT_DOUBLE_EQ(FStuetzeR.FErsterAnker.Value(), 60);
    EXPECT_EQ(FStuetzeR.FZweiterAbstand, 75);
}

TEST_F(WandPlacementTest, OptimisedColumnsTakeTheSecondSpacingFromTheLargestStudDistance) {
    // s2 from the studs beyond area C sharing ml - d = 600 - 200 over n - 3 = 3 spacings:
    // ceil(400 / 3) = 134, at least 25 + dk = 50, up to whole tens: 140.
    FStuetzeR.FMaxAnkerabstand = 600;
    VerlegeStuetze(vaUnGeteiltOptimiert, 6, 3);
    EXPECT_EQ(FStuetzeR.FZweiterAbstand, 140);
    // Pattern B: a0, a0 + s1 / 2, a0 + s1, then 140 apart; three studs in area C.
    std::vector<TVerlegebereich> areas;
    EXPECT_EQ(Studs(0, &areas), (std::vector<std::vector<double>>{{60, 97.5, 135, 275, 415, 555}}));
    EXPECT_EQ(areas, (std::vector<TVerlegebereich>{beC, beC, beC, beD, beD, beD}));
    EXPECT_EQ(RailLengths(0), std::vector<double>{60 + 75 + 3 * 140 + 70});
    // On a foundation plate area C reaches 0.8 d, and s2 shares ml - 0.8 d = 440: 147 -> 150.
    FBeton.FBauteilposition = btFundamentPlatte;
    VerlegeStuetze(vaGeteiltOptimiert, 6, 3);
    EXPECT_EQ(FStuetzeR.FZweiterAbstand, 150);
    EXPECT_DOUBLE_EQ(FStuetzeR.FBereichC, 160);
    EXPECT_DOUBLE_EQ(FStuetzeR.FBereichD, 600);
    EXPECT_DOUBLE_EQ(FStuetzeR.FBereichAussen, 900);
}

TEST_F(WandPlacementTest, PlacingASideAgainReplacesOnlyItsOwnStrings) {
    TSchienenstrang* links = FStraenge.NewStrang(leaHalfOrthogonalWand);
    links->FAngle = 180;
    VerlegeWand(vaStandard, 3, 2);
    FStrip.AddRail();
    VerlegeWand(vaStandard, 3, 2);
    ASSERT_EQ(FStraenge.Count(), 4u);
    EXPECT_EQ(FStraenge[0], links);
    for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(FStraenge[i]->FAngle, 0);
    // A side without check values lays nothing and changes nothing.
    FWandR.FItems->Clear();
    FWandR.FErsterAnker.SetValueInGlobalUnit(7, true);
    VerlegeWand(vaStandard, 3, 2);
    EXPECT_EQ(FStraenge.Count(), 4u);
    EXPECT_DOUBLE_EQ(FWandR.FErsterAnker.Value(), 7);
}

TEST_F(WandPlacementTest, AStripFootingWithASmallOverhangDropsStudsThenShortensTheFirstSpacing) {
    // sl = 100: a0 = 50, s1 = s2 = 100; studs must end 20 + dk / 2 inside U - cu.
    Item(*FWandR.FItems).Fsl = 100;
    FBeton.FBauteilposition = btStreifenFundament;
    FBeton.FFundamentueberstand_x.SetValueInGlobalUnit(250, true);  // U - cu = 220
    VerlegeWand(vaGeteiltOptimiert, 4, 2);
    EXPECT_TRUE(FWandR.FAnkeranzahlReduziert);
    EXPECT_EQ(Studs(0), (std::vector<std::vector<double>>{{50, 150}}));
    EXPECT_DOUBLE_EQ(FWandR.FErsterAbstand.Value(), 100);
    // U - cu = 150: two studs still reach too far; s1 = Floor(150 - 20 - 12.5 - 50) = 67, and the
    // rail (50 + 67 + 50 = 167) ends at 150.
    FBeton.FFundamentueberstand_x.SetValueInGlobalUnit(180, true);
    VerlegeWand(vaGeteiltOptimiert, 4, 2);
    EXPECT_EQ(Studs(0), (std::vector<std::vector<double>>{{50, 117}}));
    EXPECT_DOUBLE_EQ(FWandR.FErsterAbstand.Value(), 67);
    EXPECT_EQ(RailLengths(0), std::vector<double>{150});
}

TEST_F(WandPlacementTest, ASingleFootingCountsTheStudsBeyondAreaC) {
    // First = 60, s1 = 75, s2 from 0.8 d: ceil((600 - 160) / (5 - 2)) = 147 -> 150.
    FStuetzeR.FMaxAnkerabstand = 600;
    FBeton.FBauteilposition = btEinzelfundament;
    FBeton.FFundamentueberstand_x.SetValueInGlobalUnit(530, true);
    FBeton.FFundamentueberstand_y.SetValueInGlobalUnit(530, true);  // U - cu = 500
    // 60 + 75 + (n - 2) 150 + 32.5 <= 500 holds from n = 4 down.
    VerlegeStuetze(vaGeteiltOptimiert, 5, 2);
    EXPECT_TRUE(FStuetzeR.FAnkeranzahlReduziert);
    const auto studs = Studs(0);
    std::size_t count = 0;
    for (const auto& r : studs) count += r.size();
    EXPECT_EQ(count, 4u);
    double total = 0;
    for (double l : RailLengths(0)) total += l;
    EXPECT_LE(total, 500);
}

}  // namespace
}  // namespace pzw
