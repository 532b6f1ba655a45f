/*
 * Tests the angular sectors in which rail strings are laid around a column, first alone, then as a
 * list, then on a real perimeter. A sector holds two boundary angles, a centre, a string count and
 * a flag for each boundary, and turns these into string directions. The list derives its sectors
 * from a perimeter, shares out the strings, sorts the sectors and lays the rails, and the later
 * tests call it in that order. Where sectors are set up by hand, the steps before are skipped.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_angular.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// Builds a sector by hand, with angles in degrees. A flag of true marks an open boundary and false
// one made by a cut; equal start and end angles mean the full circle.
std::unique_ptr<TVerlegeabschnittAngular> Sector(double aStart, double aEnd, int n, bool aDeltaStart = true,
                                                 bool aDeltaEnd = true, TPoint3D M = {}) {
    auto s = std::make_unique<TVerlegeabschnittAngular>();
    s->FStartAngle = aStart;
    s->FEndangle = aEnd;
    s->FAnzahlRails = n;
    s->Fdeltastart = aDeltaStart;
    s->Fdeltaend = aDeltaEnd;
    s->FMittelpunkt = M;
    return s;
}

std::vector<double> Positions(const TVerlegeabschnittAngular& s) {
    std::vector<double> out;
    for (int i = 0; i < s.FAnzahlRails; ++i) out.push_back(s.Position(i));
    return out;
}

// Angles are compared as they stand, so 360 does not match 0. The size check must be fatal because
// the loop indexes both vectors, but it leaves just this helper and not the calling test.
void ExpectAngles(const std::vector<double>& aActual, const std::vector<double>& aExpected) {
    ASSERT_EQ(aActual.size(), aExpected.size());
    for (std::size_t i = 0; i < aActual.size(); ++i) EXPECT_NEAR(aActual[i], aExpected[i], 1e-9) << i;
}

TEST(AngularSector, OpeningAngleAndRange) {
    EXPECT_DOUBLE_EQ(Sector(10, 100, 0)->Angle(), 90);
    EXPECT_DOUBLE_EQ(Sector(350, 10, 0)->Angle(), 20);
    EXPECT_DOUBLE_EQ(Sector(45, 45, 0)->Angle(), 360);
    EXPECT_NEAR(Sector(0, 90, 0)->Flaeche(100), kPiD * 100 * 100 / 4, 1e-9);
    // Angles are normalised before the test, so -5 counts as 355 and lies between 350 and 10. The
    // end boundary belongs to the range, as 180 in 90 to 180 shows.
    EXPECT_TRUE(TVerlegeabschnittAngular::IsWinkelInBereich(5, 350, 10));
    EXPECT_TRUE(TVerlegeabschnittAngular::IsWinkelInBereich(-5, 350, 10));
    EXPECT_FALSE(TVerlegeabschnittAngular::IsWinkelInBereich(20, 350, 10));
    EXPECT_FALSE(TVerlegeabschnittAngular::IsWinkelInBereich(10, 90, 180));
    EXPECT_TRUE(TVerlegeabschnittAngular::IsWinkelInBereich(180, 90, 180));
    // The bisector across 0 degrees is 360: exactly 360 stays 360 when angles are normalised.
    EXPECT_DOUBLE_EQ(Sector(350, 10, 0)->Winkelhalbierende(), 360);
    EXPECT_DOUBLE_EQ(Sector(10, 100, 0)->Winkelhalbierende(), 55);
}

TEST(AngularSector, StringDirections) {
    // An open boundary keeps the outermost string half a step away, while a cut one carries a
    // string on itself. Four strings in 90 degrees therefore step by 90 / 4 = 22.5 with both ends
    // open, by 90 / 3 = 30 with both cut and by 90 / 3.5 with one cut.
    const double t = 90 / 3.5;
    ExpectAngles(Positions(*Sector(0, 90, 4)), {11.25, 33.75, 56.25, 78.75});
    ExpectAngles(Positions(*Sector(0, 90, 4, false, false)), {0, 30, 60, 90});
    ExpectAngles(Positions(*Sector(0, 90, 4, true, false)), {t / 2, 1.5 * t, 2.5 * t, 3.5 * t});
    // One string: in the middle, or on the cut boundary the other side keeps open.
    ExpectAngles(Positions(*Sector(0, 90, 1)), {45});
    ExpectAngles(Positions(*Sector(300, 60, 1)), {360});
    ExpectAngles(Positions(*Sector(0, 90, 1, true, false)), {90});
    ExpectAngles(Positions(*Sector(0, 90, 1, false, true)), {0});
}

TEST(AngularList, SharesStringsByOpeningAngle) {
    TVerlegeabschnittlistAngularEC2 list;
    list.FObjects.push_back(Sector(0, 90, 0));
    list.FObjects.push_back(Sector(90, 180, 0));
    list.FObjects.push_back(Sector(180, 360, 0));
    // The exact shares are 2.5, 2.5 and 5. The counts must still add up to 10, so two equal
    // sectors get 2 and 3 strings instead of both rounding the same way.
    list.CalcAnzahlProAbschnitt(10);
    EXPECT_EQ(list.FObjects[0]->FAnzahlRails, 2);
    EXPECT_EQ(list.FObjects[1]->FAnzahlRails, 3);
    EXPECT_EQ(list.FObjects[2]->FAnzahlRails, 5);
}

TEST(AngularList, CutRemovesAndClipsSectors) {
    TVerlegeabschnittlistAngularEC2 list;
    list.FObjects.push_back(Sector(0, 0, 4));
    // The cut takes away the range from 0 to 180. What is left of the full circle spans 180
    // degrees with both ends cut, so four strings step by 180 / 3 = 60.
    list.Cut(0, 180);
    ASSERT_EQ(list.FObjects.size(), 1u);
    const auto& s = *list.FObjects[0];
    EXPECT_DOUBLE_EQ(s.FStartAngle, 180);
    EXPECT_DOUBLE_EQ(s.FEndangle, 0);
    EXPECT_FALSE(s.Fdeltastart);
    EXPECT_FALSE(s.Fdeltaend);
    // The outermost strings lie on the cut boundaries.
    ExpectAngles(Positions(s), {180, 240, 300, 360});

    TVerlegeabschnittlistAngularEC2 parts;
    parts.FObjects.push_back(Sector(20, 70, 1));
    parts.FObjects.push_back(Sector(150, 200, 1));
    parts.FObjects.push_back(Sector(350, 10, 1));
    // The first sector lies wholly in the removed range and goes. The second loses its start and
    // the third its end, and just the boundary that moved has its flag cleared; the untouched one
    // stays open.
    parts.Cut(0, 180);
    ASSERT_EQ(parts.FObjects.size(), 2u);
    EXPECT_DOUBLE_EQ(parts.FObjects[0]->FStartAngle, 180);
    EXPECT_DOUBLE_EQ(parts.FObjects[0]->FEndangle, 200);
    EXPECT_TRUE(parts.FObjects[0]->Fdeltaend);
    EXPECT_DOUBLE_EQ(parts.FObjects[1]->FStartAngle, 350);
    EXPECT_DOUBLE_EQ(parts.FObjects[1]->FEndangle, 0);
    EXPECT_FALSE(parts.FObjects[1]->Fdeltaend);
}

TEST(AngularList, FitToQuadrantKeepsTheRegionOfTheCentre) {
    TVerlegeabschnittlistAngularEC2 list;
    list.FObjects.push_back(Sector(0, 0, 2, true, true, {100, 100, 0}));   // q1: 0 to 90
    list.FObjects.push_back(Sector(45, 180, 2, true, true, {100, 0, 0}));  // right: 270 to 90
    list.FObjects.push_back(Sector(200, 250, 2, true, true, {0, 50, 0}));  // top: wholly dead
    list.FObjects.push_back(Sector(0, 0, 2, true, true, {}));              // origin: unchanged
    // The wholly dead sector is erased, so the one at the origin moves up to index 2 below.
    list.FitToQuadrant();
    ASSERT_EQ(list.FObjects.size(), 3u);
    // The full circle loses its start to the end of the dead zone (360) and its end to its start.
    EXPECT_DOUBLE_EQ(list.FObjects[0]->FStartAngle, 360);
    EXPECT_DOUBLE_EQ(list.FObjects[0]->FEndangle, 90);
    EXPECT_DOUBLE_EQ(list.FObjects[0]->Angle(), 90);
    EXPECT_FALSE(list.FObjects[0]->Fdeltastart);
    EXPECT_DOUBLE_EQ(list.FObjects[1]->FStartAngle, 45);
    EXPECT_TRUE(list.FObjects[1]->Fdeltastart);
    EXPECT_DOUBLE_EQ(list.FObjects[1]->FEndangle, 90);
    EXPECT_FALSE(list.FObjects[1]->Fdeltaend);
    EXPECT_DOUBLE_EQ(list.FObjects[2]->Angle(), 360);
}

// The smaller opening angle comes first, 80 before 90. Equal openings fall back on the start angle
// and then on the centre, where right precedes top, the reverse of their order by start angle.
TEST(AngularComparers, OpeningAngleOrder) {
    const TVerlegeabschnittComparer_Oeffnungswinkel cmp;
    EXPECT_EQ(cmp.Compare(*Sector(0, 90, 0), *Sector(0, 90, 0)), 0);
    EXPECT_LT(cmp.Compare(*Sector(100, 180, 0), *Sector(0, 90, 0)), 0);
    EXPECT_LT(cmp.Compare(*Sector(0, 90, 0), *Sector(10, 100, 0)), 0);
    EXPECT_LT(cmp.Compare(*Sector(0, 90, 0, true, true, {1, 0, 0}), *Sector(0, 90, 0, true, true, {0, 1, 0})),
              0);
}

TEST(AngularComparers, StartAngleOrderFollowsTheRankTable) {
    // Centres listed in the binding rank order.
    const TPoint3D centres[] = {{0, 0, 0}, {1, 1, 0},  {-1, 1, 0}, {-1, -1, 0}, {1, -1, 0},
                                {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}};
    TVerlegeabschnittlistAngularEC2 list(
        TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Startwinkel>());
    // The angles are all equal, so the centre alone decides. Filling the list backwards makes sure
    // that Sort has to move the sectors.
    for (int k = 8; k >= 0; --k) list.FObjects.push_back(Sector(0, 90, 0, true, true, centres[k]));
    list.Sort();
    for (int k = 0; k < 9; ++k) EXPECT_TRUE(list.FObjects[k]->FMittelpunkt.Equals(centres[k])) << k;

    const TVerlegeabschnittComparer_Startwinkel cmp;
    // Same centre on the right: a sector across 0 degrees starts below the x axis.
    EXPECT_LT(
        cmp.Compare(*Sector(350, 20, 0, true, true, {5, 0, 0}), *Sector(10, 40, 0, true, true, {5, 0, 0})),
        0);
    // The exception for sectors across 0 degrees does not hold for a centre on the left: there 350
    // sorts after 10.
    EXPECT_GT(
        cmp.Compare(*Sector(350, 20, 0, true, true, {-5, 0, 0}), *Sector(10, 40, 0, true, true, {-5, 0, 0})),
        0);
}

TEST(AngularList, FindsSectorsAndCentres) {
    TVerlegeabschnittlistAngularEC2 list;
    list.FObjects.push_back(Sector(0, 90, 1, true, true, {100, 100, 0}));
    list.FObjects.push_back(Sector(45, 135, 1, true, true, {0, 100, 0}));
    EXPECT_EQ(list.GetVerlegeabschnittIndex(200, {}, false), -1);
    // Both sectors contain 60 degrees, so the centre picks between them. If no centre matches, the
    // last argument decides: false accepts the first sector containing the angle, true gives -1.
    EXPECT_EQ(list.GetVerlegeabschnittIndex(60, {0, 100, 0}, false), 1);
    EXPECT_EQ(list.GetVerlegeabschnittIndex(60, {7, 7, 0}, false), 0);
    EXPECT_EQ(list.GetVerlegeabschnittIndex(60, {7, 7, 0}, true), -1);
    EXPECT_TRUE(list.GetClosestMittelpunkt(30).Equals(TPoint3D{100, 100, 0}));
    EXPECT_TRUE(list.GetClosestMittelpunkt(120).Equals(TPoint3D{0, 100, 0}));
    // No sector contains 250, so the origin is returned.
    EXPECT_TRUE(list.GetClosestMittelpunkt(250).Equals(TPoint3D{}));
}

TEST(AngularList, MakeByDesignCode) {
    EXPECT_NE(
        dynamic_cast<TVerlegeabschnittlistAngularEC2*>(TCustomVerlegeabschnittAngularList::Make(bvEC2).get()),
        nullptr);
    EXPECT_NE(dynamic_cast<TVerlegeabschnittlistAngularEC2*>(
                  TCustomVerlegeabschnittAngularList::Make(bvEC2_Z_90_9_901).get()),
              nullptr);
    for (auto code : {bvSIA, bvGutachten, bvSIA262_2013, bvSIA262_2013Gutachten}) {
        EXPECT_NE(dynamic_cast<TVerlegeabschnittlistAngularSIA*>(
                      TCustomVerlegeabschnittAngularList::Make(code).get()),
                  nullptr);
    }
    // These two codes have no angular list, so a caller must check the result for null.
    EXPECT_EQ(TCustomVerlegeabschnittAngularList::Make(bvACI318_11_US), nullptr);
    EXPECT_EQ(TCustomVerlegeabschnittAngularList::Make(bvCSAA23_3_04_SI), nullptr);
}

TEST(AngularList, SwissAndAssessmentRulesDiffer) {
    TVerlegeabschnittlistAngularSIA sia;
    TVerlegeabschnittlistAngularSIA04 sia04;
    EXPECT_DOUBLE_EQ(sia.GetPositionLastAnchorC(300, 40), 260);
    EXPECT_DOUBLE_EQ(sia04.GetPositionLastAnchorC(300, 40), 292.5);
    EXPECT_DOUBLE_EQ(sia.GetBereichC(300, 40), 260);
    EXPECT_DOUBLE_EQ(TVerlegeabschnittlistAngularEC2().GetBereichC(300, 40), 300);
}

// The Eurocode perimeter at 2d around an interior 400 x 400 column, d = 200.
class AngularPerimeter : public PerimeterTest<TRundschnittEC2> {
  protected:
    void SetUp() override {
        PerimeterTest::SetUp();
        Dimension(FStuetze, stEckig, 400, 400);
        FRundschnitt = Build(FStuetze, 200, 400);
    }
    TStuetzeEC2 FStuetze;
    std::unique_ptr<TRundschnittEC2> FRundschnitt;
};

TEST_F(AngularPerimeter, InteriorColumnGivesOneFullCircle) {
    const TStuetzeEC2& s = FStuetze;
    auto& r = FRundschnitt;
    TVerlegeabschnittlistAngularEC2 list(
        TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
    for (bool cut : {false, true}) {
        // The list is reused for the second pass, so initialising must replace its sectors and not
        // append to them. An interior column has no slab edge to cut at, hence the same result for
        // both values of cut.
        list.InitializeRundschnitt(*r, s, 8, cut);
        ASSERT_EQ(list.FObjects.size(), 1u);
        EXPECT_DOUBLE_EQ(list.FObjects[0]->Angle(), 360);
        EXPECT_TRUE(list.FObjects[0]->Fdeltastart);
        EXPECT_TRUE(list.IsEinVerlegebereich(s));
    }
}

TEST_F(AngularPerimeter, GapMergesAcrossTheEndOfThePerimeter) {
    const TStuetzeEC2& s = FStuetze;
    auto& r = FRundschnitt;
    // With segment 3 as a gap, the counted pieces lie before and after it in the list. They meet
    // where the perimeter closes and must form one sector, which runs from the end of the gap
    // round to its start.
    r->FList[3]->SetTyp(rtRegularGap);
    TVerlegeabschnittlistAngularEC2 list;
    list.InitializeRundschnitt(*r, s, 8, false);
    ASSERT_EQ(list.FObjects.size(), 1u);
    const auto& gap = *r->List()[3];
    EXPECT_NEAR(list.FObjects[0]->FStartAngle, GetVectorAngle(gap.P2()), 1e-9);
    EXPECT_NEAR(list.FObjects[0]->FEndangle, GetVectorAngle(gap.P1()), 1e-9);
    // One sector alone is not enough here: the gap keeps it from being a full circle.
    EXPECT_FALSE(list.IsEinVerlegebereich(s));
}

TEST_F(AngularPerimeter, ZeroStringsLeaveEverySectorEmpty) {
    const TStuetzeEC2& s = FStuetze;
    auto& r = FRundschnitt;
    r->FList[3]->SetTyp(rtRegularGap);
    r->FList[8]->SetTyp(rtRegularGap);
    TVerlegeabschnittlistAngularEC2 list;
    list.InitializeRundschnitt(*r, s, 0, true);
    // Without this check the loop would pass on an empty list and prove nothing.
    ASSERT_FALSE(list.FObjects.empty());
    for (const auto& sec : list.FObjects) EXPECT_TRUE(sec->FNoRails);
}

TEST_F(AngularPerimeter, StringsOfAnInteriorColumnStartAtItsFaces) {
    const TStuetzeEC2& s = FStuetze;
    auto& r = FRundschnitt;
    TVerlegeabschnittlistAngularEC2 list(
        TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
    list.InitializeRundschnitt(*r, s, 8, true);
    list.CalcAnzahlProAbschnitt(8);
    // Sectors are formed and filled in order of opening angle, then sorted anew by start angle
    // before the rails are laid. The new comparer takes effect with Sort, so both calls are
    // needed.
    list.SetComparer(TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Startwinkel>());
    list.Sort();
    FBeton.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    FBeton.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    FBeton.FFugenbreite.SetValueAndUnit(0, lu_mm, true);
    catalogue::TAnchorEUDB pzw;
    pzw.dk = TLengthValue(20, lu_mm);
    TResultEC2 R;
    TCustomSchienenstrangList straenge;
    list.VerlegeSchienen(pzw, straenge, FBeton, s, nullptr, R, alAufrunden, false, 0, vaStandard, bvEC2, 4,
                         2);
    // Fatal, because the loop below indexes eight strings.
    ASSERT_EQ(straenge.Count(), 8u);
    for (std::size_t k = 0; k < 8; ++k) {
        const TSchienenstrang& st = *straenge[k];
        EXPECT_EQ(st.FIndexVerlegebereich, 0);
        EXPECT_TRUE(st.FEinVerlegebereich);
        // Half a step off the open start, 45 degrees apart; the ray meets the face at
        // 200 / cos(22.5 degrees) from the centre.
        const double angle = std::fmod(st.FAngle, 360.0);
        // Folds each direction onto its distance from the nearest axis, so one value fits all
        // eight strings: 67.5 gives 90 - 67.5 = 22.5.
        const double offAxis =
            std::fmod(angle, 90.0) > 45 ? 90 - std::fmod(angle, 90.0) : std::fmod(angle, 90.0);
        EXPECT_NEAR(offAxis, 22.5, 1e-9);
        EXPECT_NEAR(st.SchienenList()[0]->FStart, 200 / std::cos(22.5 * kPiD / 180), 1e-6);
    }
}

TEST_F(AngularPerimeter, IntermediateStringBetweenNeighboursOfOneSector) {
    TVerlegeabschnittlistAngularEC2 list;
    // Two strings in an open sector of 90 degrees lie at 22.5 and 67.5, which puts the
    // intermediate one at 45.
    list.FObjects.push_back(Sector(0, 90, 2));
    FBeton.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    FBeton.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    FBeton.FFugenbreite.SetValueAndUnit(0, lu_mm, true);
    catalogue::TAnchorEUDB pzw;
    TResultEC2 R;
    TCustomSchienenstrangList straenge;
    // Five studs: rails of 3 and 2 studs, the first 2 x 150 + 2 x 75 = 450 long.
    list.VerlegeSchienen(pzw, straenge, FBeton, FStuetze, nullptr, R, alAufrunden, false, 0, vaStandard,
                         bvEC2, 5, 2);
    ASSERT_EQ(straenge.Count(), 2u);
    list.VerlegeZwischenelemente(straenge, FBeton, FStuetze, nullptr, vaStandard, R);
    ASSERT_EQ(straenge.Count(), 3u);
    const TSchienenstrang* between = nullptr;
    for (const auto& st : straenge.FItems)
        if (!st->FStandardschiene) between = st.get();
    ASSERT_NE(between, nullptr);
    EXPECT_DOUBLE_EQ(between->FAngle, 45);
    ASSERT_EQ(between->SchienenList().Count(), 1u);
    const TAnkerschiene& rail = *between->SchienenList()[0];
    EXPECT_EQ(rail.AnchorCount(), 2);
    // The diagonal meets the corner of the 400 x 400 column at 200 sqrt 2.
    EXPECT_NEAR(rail.FStart, 200 * std::sqrt(2.0) + 450, 1e-9);
    EXPECT_EQ(rail.FParentStrang, between);

    // Other placing types add nothing.
    list.VerlegeZwischenelemente(straenge, FBeton, FStuetze, nullptr, vaUnGeteilt, R);
    EXPECT_EQ(straenge.Count(), 3u);
}

}  // namespace
}  // namespace pzw
