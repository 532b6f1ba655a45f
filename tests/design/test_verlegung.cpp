/*
 * Checks how VerlegeStraenge sets studs and rails along strings that start at a column face,
 * against positions worked out by hand in millimetres. The fixture supplies a slab, a 400 x 400
 * column and one string position; a test changes what it needs and then calls Lay, which fills the
 * strings in FStraenge and the distances in FR. Rails and FromFace flatten the nested string, rail
 * and stud lists into plain numbers. Settings have to be made before Lay, because that call works
 * from them. The footing cases reuse the fixture with a limited overhang, where studs are dropped
 * until the row fits.
 */
#include <gtest/gtest.h>

#include <vector>

#include "layout_test_util.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/results/stahlpilz_result.h"
#include "parameter/seams/catalogue_access.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

using TEc2List = TEc2VerlegeRegeln<TGivenStringsList>;

// Plain copy of one laid rail, independent of the string list it was read from. start counts from
// the origin of the string, so a first rail without a joint starts at 200, not at 0.
struct Rail {
    double start, length;
    std::vector<double> studs;  // positions on the rail
};

// GoogleTest builds a new fixture object for each test, so strings and results never carry over
// from one test to the next.
class Placement : public ::testing::Test {
  protected:
    void SetUp() override {
        // The unit is a static shared by the whole program: it is saved here and put back in
        // TearDown, otherwise tests elsewhere would run in millimetres too.
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
        FBeton.Initialize();
        // Set after Initialize so that it cannot overwrite them. With d = 200 the standard layout
        // gives 0.75 d = 150 between studs and 0.375 d = 75 from the face to the first stud.
        FBeton.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
        FBeton.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
        FBeton.FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
        FBeton.FFugenbreite.SetValueAndUnit(0, lu_mm, true);
        FBeton.FBauteilposition = btMassivDecke;
        Dimension(FStuetze, stEckig, 400, 400);
        FPZW.dk = TLengthValue(20, lu_mm);
        FPZW.GUID.D1 = 0x1234;
        // One string to the right, starting at the column face.
        FList.FLagen = {TStrangLage{0.0, TPoint3D{0, 0, 0}, 200.0, 0}};
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }

    void Lay(TVerlegeart va, int n, int c, TBemessungsvorschriftPZW code = bvEC2) {
        // n is the number of studs per string, c the number of them in area C. The nullptr means
        // that there is no steel head.
        FList.VerlegeStraenge(FPZW, FStraenge, FBeton, FStuetze, nullptr, FR, alAufrunden, va, code, n, c);
    }
    std::vector<Rail> Rails(std::size_t aStrang = 0) const {
        std::vector<Rail> out;
        for (const auto& r : FStraenge[aStrang]->SchienenList().FItems) {
            Rail rail{r->FStart, r->FLength, {}};
            for (const auto& a : r->AnkerList().FItems) rail.studs.push_back(a->FPosition);
            out.push_back(rail);
        }
        return out;
    }
    // Stud positions measured from the column face (the string's start without the joint).
    std::vector<double> FromFace(std::size_t aStrang = 0) const {
        std::vector<double> out;
        for (const auto& r : Rails(aStrang))
            for (double p : r.studs) out.push_back(r.start + p - 200.0);
        return out;
    }

    TBetonEU FBeton;
    TStuetzeEC2 FStuetze;
    catalogue::TAnchorEUDB FPZW;
    TResultEC2 FR;
    TCustomSchienenstrangList FStraenge;
    TEc2List FList;
    TLengthUnit FKeep = lu_mm;
};

TEST_F(Placement, StandardDividedStrings) {
    // Seven studs are split 3 + 2 + 2, and a rail is 150 long per stud. Each rail starts where the
    // previous one ends: 200 + 450 = 650, then 650 + 300 = 950.
    Lay(vaStandard, 7, 2);
    ASSERT_EQ(FStraenge.Count(), 1u);
    const auto rails = Rails();
    ASSERT_EQ(rails.size(), 3u);
    const double lengths[] = {450, 300, 300};
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(rails[k].length, lengths[k]);
    EXPECT_EQ(rails[0].studs, (std::vector<double>{75, 225, 375}));
    EXPECT_EQ(rails[1].studs, (std::vector<double>{75, 225}));
    EXPECT_EQ(rails[2].studs, (std::vector<double>{75, 225}));
    EXPECT_DOUBLE_EQ(rails[0].start, 200);
    EXPECT_DOUBLE_EQ(rails[1].start, 650);
    EXPECT_DOUBLE_EQ(rails[2].start, 950);
    // Area C ends at its second stud, 75 + 150 = 225, and area D at the last stud, 75 + 6 * 150 =
    // 975. The outer area reaches 1.5 d = 300 further.
    EXPECT_DOUBLE_EQ(FR.FBereichC, 225);
    EXPECT_DOUBLE_EQ(FR.FBereichD, 975);
    EXPECT_DOUBLE_EQ(FR.FBereichAussen, 975 + 300);
    EXPECT_DOUBLE_EQ(FR.FErsterAbstand.Value(), 150);
    EXPECT_DOUBLE_EQ(FR.FErsterAnker.Value(), 75);
    // Area C holds the first two studs of the first rail.
    const auto& first = FStraenge[0]->SchienenList()[0]->AnkerList();
    // The second stud sits exactly on the limit of 225 and still counts as area C; the third, at
    // 375, is the first in area D.
    EXPECT_EQ(first[0]->FBereich, beC);
    EXPECT_EQ(first[1]->FBereich, beC);
    EXPECT_EQ(first[2]->FBereich, beD);
    EXPECT_EQ(FStraenge[0]->SchienenList()[1]->AnkerList()[0]->FBereich, beD);
    EXPECT_EQ(FStraenge[0]->AnchorCountC(), 2);
}

TEST_F(Placement, StringAndStudValues) {
    // The four values are the angle, the origin, the distance at which the first rail starts and
    // the index of the laying area; three of them must turn up unchanged in the string.
    FList.FLagen = {TStrangLage{90.0, TPoint3D{10, 20, 0}, 200.0, 3}};
    Lay(vaStandard, 4, 2);
    const TSchienenstrang& s = *FStraenge[0];
    EXPECT_EQ(s.FLeistenanordnung, leaAngular);
    EXPECT_DOUBLE_EQ(s.FAngle, 90.0);
    EXPECT_TRUE(s.FM.Equals(TPoint3D{10, 20, 0}));
    EXPECT_EQ(s.FIndexVerlegebereich, 3);
    const TAnkerschiene& rail = *s.SchienenList()[0];
    // D1 = 0x1234 from SetUp fills the first group of the text, padded to eight digits.
    EXPECT_EQ(rail.FAnkertyp, "{00001234-0000-0000-0000-000000000000}");
    EXPECT_EQ(rail.FParentStrang, &s);
    EXPECT_DOUBLE_EQ(rail.AnkerList()[0]->FDurchmesserMax, 20);
    EXPECT_DOUBLE_EQ(rail.AnkerList()[0]->FHeight, FBeton.GetAnkerlaenge(alAufrunden).GetValue());
}

TEST_F(Placement, OptimisedDividedWorkedExample) {
    FBeton.FFugenbreite.SetValueAndUnit(10, lu_mm, true);
    // The first two studs reach 90 + 110 = 200. The other three share the rest: (600 - 200) / 3 =
    // 133.3, rounded up to s2 = 140.
    FR.FMaxAnkerabstand = 600;
    FR.Fls.SetValueAndUnit(600, lu_mm, true);
    Lay(vaGeteiltOptimiert, 5, 2);
    EXPECT_DOUBLE_EQ(FR.FErsterAbstand.Value(), 110);
    EXPECT_DOUBLE_EQ(FR.FErsterAnker.Value(), 90);
    EXPECT_EQ(FR.FZweiterAbstand, 140);
    EXPECT_DOUBLE_EQ(FR.FBereichC, 200);
    // Area D ends at the required 600, although rounding s2 up carries the last stud to 620. The
    // outer area is counted from the 600 as well.
    EXPECT_DOUBLE_EQ(FR.FBereichD, 600);
    EXPECT_DOUBLE_EQ(FR.FBereichAussen, 900);
    const auto rails = Rails();
    ASSERT_EQ(rails.size(), 2u);
    // The rail runs half of s2 past its second stud: 90 + 110 + 70 = 270, less the joint of 10.
    // The joint also moves the rail start to 210, so a stud 90 from the face is at 80 on the rail.
    EXPECT_DOUBLE_EQ(rails[0].length, 260);
    EXPECT_EQ(rails[0].studs, (std::vector<double>{80, 190}));
    EXPECT_DOUBLE_EQ(rails[1].length, 420);
    EXPECT_EQ(rails[1].studs, (std::vector<double>{70, 210, 350}));
    EXPECT_EQ(FromFace(), (std::vector<double>{90, 200, 340, 480, 620}));
}

TEST_F(Placement, OptimisedDividedFurtherRails) {
    // s2 = Ceil((600 - 200) / 5) = 80, half of it 40.
    FR.FMaxAnkerabstand = 600;
    Lay(vaGeteiltOptimiert, 7, 2);
    const auto rails = Rails();
    ASSERT_EQ(rails.size(), 3u);
    // Two studs of area C fill the first rail; the remaining five are split 3 + 2.
    EXPECT_EQ(rails[0].studs.size(), 2u);
    EXPECT_EQ(rails[1].studs.size(), 3u);
    EXPECT_EQ(rails[2].studs.size(), 2u);
    EXPECT_DOUBLE_EQ(rails[1].length, 2 * 80 + 2 * 40);
    EXPECT_DOUBLE_EQ(rails[2].length, 2 * 40 + 80);
}

TEST_F(Placement, OptimisedWithThreeStudsInAreaC) {
    // s1 = 110, a0 = 90, s2 = Ceil(400 / 3) = 134 -> 140, half 70.
    FR.FMaxAnkerabstand = 600;
    Lay(vaGeteiltOptimiert, 6, 3);
    const auto rails = Rails();
    ASSERT_EQ(rails.size(), 2u);
    EXPECT_DOUBLE_EQ(rails[0].length, 110 + 90 + 70);
    // The third stud halves the distance s1 instead of lengthening area C: 90 + 110 / 2 = 145, and
    // the area still ends at 200.
    EXPECT_EQ(rails[0].studs, (std::vector<double>{90, 145, 200}));
    EXPECT_EQ(FromFace(), (std::vector<double>{90, 145, 200, 340, 480, 620}));
    EXPECT_EQ(FStraenge[0]->AnchorCountC(), 3);
}

TEST_F(Placement, UndividedOptimised) {
    FBeton.FFugenbreite.SetValueAndUnit(10, lu_mm, true);
    FR.FMaxAnkerabstand = 600;
    Lay(vaUnGeteiltOptimiert, 5, 2);
    const auto rails = Rails();
    ASSERT_EQ(rails.size(), 1u);
    // Half of s2 beyond the last stud: Round(140 / 2) + 110 + 90 + 3 * 140 - 10.
    EXPECT_DOUBLE_EQ(rails[0].length, 680);
    EXPECT_EQ(FromFace(), (std::vector<double>{90, 200, 340, 480, 620}));
}

TEST_F(Placement, UndividedEqualSpacingKeepsItsLength) {
    FBeton.FFugenbreite.SetValueAndUnit(10, lu_mm, true);
    Lay(vaUnGeteilt, 4, 2);
    const auto rails = Rails();
    ASSERT_EQ(rails.size(), 1u);
    // Four studs at 150 give 600, and the joint is not taken off. Only the stud positions shift by
    // it: 75 - 10 = 65 for the first.
    EXPECT_DOUBLE_EQ(rails[0].length, 600);
    EXPECT_EQ(rails[0].studs, (std::vector<double>{65, 215, 365, 515}));
    // The rail reaches a0 + j beyond its last stud.
    EXPECT_DOUBLE_EQ(rails[0].length - rails[0].studs.back(), 75 + 10);
    EXPECT_EQ(FromFace(), (std::vector<double>{75, 225, 375, 525}));
}

// One footing layout and its expected outcome. overhang is the usable length, already without the
// concrete cover; studs is the number left per string after any reduction.
struct FootingCase {
    TVerlegeart va;
    double overhang;
    int studs;
    bool reduced;
    double lastRailLength;
};

// WithParamInterface adds GetParam to the existing fixture. TestWithParam would bring in a second
// ::testing::Test base.
class FootingPlacement : public Placement, public ::testing::WithParamInterface<FootingCase> {};

// d = 200 on a single footing: s1 = 100, a0 = 60, s2 = Ceil((600 - 160) / 4) = 110 -> 110 for
// six studs; the studs must satisfy 60 + 100 + 110 (n - 2) + 10 + 20 <= overhang - cover.
TEST_P(FootingPlacement, StudsDropUntilTheyFit) {
    const auto& c = GetParam();
    FBeton.FBauteilposition = btEinzelfundament;
    FBeton.FBetondeckungUnten.SetValueAndUnit(30, lu_mm, true);
    // The cover of 30 is added so that c.overhang remains once it is taken off. The y overhang is
    // 970 larger, so the x direction decides the reduction.
    FBeton.FFundamentueberstand_x.SetValueAndUnit(c.overhang + 30, lu_mm, true);
    FBeton.FFundamentueberstand_y.SetValueAndUnit(c.overhang + 1000, lu_mm, true);
    FR.Fls.SetValueAndUnit(600, lu_mm, true);
    // A second string opposite the first: both must end up with the same stud count and rail
    // length.
    FList.FLagen.push_back(TStrangLage{180.0, TPoint3D{}, 200.0, 0});
    Lay(c.va, 6, 2);
    EXPECT_EQ(FR.FAnkeranzahlReduziert, c.reduced);
    // s2 is worked out for the six studs asked for and stays at 110 when studs are dropped.
    // Spreading 440 over two remaining gaps would give 220.
    EXPECT_EQ(FR.FZweiterAbstand, 110);
    for (std::size_t s = 0; s < FStraenge.Count(); ++s) {
        EXPECT_EQ(FStraenge[s]->AnchorCount(), c.studs);
        EXPECT_DOUBLE_EQ(Rails(s).back().length, c.lastRailLength);
    }
}

// In the last case two studs do fit, as 60 + 100 + 30 = 190 is within 200, but the rail of 60 +
// 100 + 55 = 215 does not and is cut to 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, FootingPlacement,
    ::testing::Values(
        // 190 + 110 * 4 = 630 fits into 700: nothing dropped; rails 2 + 2 + 2, the last 2 * 110.
        FootingCase{vaGeteiltOptimiert, 700, 6, false, 220},
        // 520 > 500, 410 <= 500: four studs, rails 2 + 2 (215 and 220 long, 435 in all).
        FootingCase{vaGeteiltOptimiert, 500, 4, true, 220},
        // Not even two studs fit into 150: two remain; the rail of 215 is cut to 150.
        FootingCase{vaGeteiltOptimiert, 150, 2, true, 150},
        // One rail: 60 (0.3 d) + 100 + 60 + 110 * 2 = 440 within 500.
        FootingCase{vaUnGeteilt, 500, 4, true, 440}, FootingCase{vaUnGeteiltOptimiert, 200, 2, true, 200}));

TEST_F(Placement, SteelHeadOutlineOnlyWhenPresent) {
    TStahlpilz pilz;
    pilz.Initialize();
    // A steel head that is passed in but not marked as present in the results must not count: the
    // outline stays that of the column.
    FList.VerlegeStraenge(FPZW, FStraenge, FBeton, FStuetze, &pilz, FR, alAufrunden, vaStandard, bvEC2, 4, 2);
    EXPECT_EQ(FList.FOutline, FStuetze.Points());
    FR.GetStahlPilzResult()->FIsVorhanden = true;
    FList.VerlegeStraenge(FPZW, FStraenge, FBeton, FStuetze, &pilz, FR, alAufrunden, vaStandard, bvEC2, 4, 2);
    EXPECT_EQ(FList.FOutline, pilz.Points());
}

TEST_F(Placement, NoStringsStillSetsTheDistances) {
    FList.FLagen.clear();
    // A leftover string shows that laying empties the list first, even when there is no position
    // to lay. The distances in FR are still worked out.
    FStraenge.NewStrang(leaAngular);
    Lay(vaStandard, 7, 2);
    EXPECT_EQ(FStraenge.Count(), 0u);
    EXPECT_DOUBLE_EQ(FR.FBereichD, 975);
}

}  // namespace
}  // namespace pzw
