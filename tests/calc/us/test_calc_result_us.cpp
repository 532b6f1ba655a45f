// The working results of the North American calculation: automatic choices, stud height
// checks, the cost table, the automatic result, the copy into the entries and the rails.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/us/calc_result_us.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_us.h"

namespace pzw {
namespace {

// A candidate product: stud diameter and head in inches, stud area, yield strength.
void Product(TResultUS& r, double aDiameterInch) {
    r.FAnkerdurchmesser.SetValueAndUnit(aDiameterInch, lu_in, true);
    // The area follows from the diameter as pi / 4 d^2, so 0.5 in gives 0.196 in2. Deriving it
    // here keeps the two fields consistent for whatever diameter a test passes.
    r.FApzw.SetValueAndUnit(kPi / 4 * aDiameterInch * aDiameterInch, su_in2, true);
    r.FD_head.SetValueAndUnit(3 * aDiameterInch, lu_in, true);
    r.Ffyt.SetValueAndUnit(51000, su_psi, true);
    r.Fb_rail.SetValueAndUnit(1.0, lu_in, true);
    r.Ft_rail.SetValueAndUnit(0.25, lu_in, true);
    r.FAnkertyp = "{00000000-0000-0000-0000-000000000001}";
}

// The cases bracket the threshold below which a stored distance counts as not entered: a magnitude
// of 0.005 mm is still automatic, 0.02 mm is a fixed value. The sign plays no part, as -0.005 is
// automatic and -0.02 is kept. For the rails a count of 0 means automatic.
TEST(CalcResultUSListTest, NearZeroDistancesAndNoRailCountLeaveTheChoiceToTheCalculation) {
    struct Case {
        double s0_mm, s_mm;
        int rails;
        bool autoS0, autoS, autoRails;
    };
    const Case cases[] = {
        {0.0, 0.0, 0, true, true, true},      {0.005, -0.005, 0, true, true, true},
        {0.02, 0.005, 0, false, true, true},  {0.005, 0.02, 12, true, false, false},
        {-0.02, 150, 8, false, false, false},
    };
    for (const Case& c : cases) {
        TResultListUS in;
        Product(*in.AddResult(), 0.5);
        Product(*in.AddResult(), 0.625);
        in.FCurrentS_0.SetValueAndUnit(c.s0_mm, lu_mm, true);
        in.FCurrentS.SetValueAndUnit(c.s_mm, lu_mm, true);
        in.FCurrentStudrailCount = c.rails;
        in.FCurrentD.SetValueAndUnit(0.625, lu_in, true);
        TCalcResultUSList_Stuetze list;
        list.InitFromResultList(in);
        SCOPED_TRACE(c.s0_mm);
        EXPECT_EQ(list.FAutomatic_s0, c.autoS0);
        EXPECT_EQ(list.FAutomatic_sw, c.autoS);
        EXPECT_EQ(list.FAutomatic_mA, c.autoRails);
        EXPECT_DOUBLE_EQ(list.FSelectedDiameterInch, 0.625);
        ASSERT_EQ(list.Count(), 2);
        // Compares pointers: the working item refers to the caller's own entry, so what is later
        // written through it lands in the input list.
        EXPECT_EQ(list[1].FAssociatedResult, in[1]);
        // An automatic value is held as exactly 0, so the near-zero remainder of the input (0.005
        // or -0.005) must not survive into the item.
        EXPECT_DOUBLE_EQ(list[1].FErsterAnker, c.autoS0 ? 0.0 : c.s0_mm);
        EXPECT_DOUBLE_EQ(list[1].FAnkerAbstand, c.autoS ? 0.0 : c.s_mm);
        EXPECT_EQ(list[1].FAnzahlLeisten, c.autoRails ? 0 : c.rails);
    }
}

// Both limits belong to the permitted range: 4.0 and 10.0 leave the kind untouched, while 3.9 and
// 10.1 each set their own verdict.
TEST(CalcResultUSTest, StudHeightOutsideTheProductRangeMarksTheCandidate) {
    TResultUS r;
    r.Flmin.SetValueAndUnit(4.0, lu_in, true);
    r.Flmax.SetValueAndUnit(10.0, lu_in, true);
    struct Case {
        double h;
        TResultKind kind;
    };
    for (const Case c : {Case{3.9, rkPZWAnkerlaengeZuKlein}, Case{4.0, rkNichtBerechnet},
                         Case{10.0, rkNichtBerechnet}, Case{10.1, rkPZWAnkerlaengeZuGross}}) {
        // A new item for each height, so that the verdict of the previous case cannot carry over
        // into the next.
        TCalcResultUS_Stuetze item(&r);
        item.SetAnkerhoeheInch(c.h);
        EXPECT_EQ(item.FResultKind, c.kind) << c.h;
        // The height is stored even when it is rejected; setting it only adds the verdict and does
        // not clamp the value.
        EXPECT_EQ(item.AnkerhoeheInch(), c.h);
    }
    // Limits of 0 are no limits.
    TResultUS open;
    TCalcResultUS_Stuetze item(&open);
    item.SetAnkerhoeheInch(0.5);
    EXPECT_EQ(item.FResultKind, rkNichtBerechnet);
}

TEST(CalcResultUSTest, CostFactorTable) {
    struct Case {
        double d, h, factor;
    };
    // The factor is a step function of the height within each diameter. An upper bound belongs to
    // its step (16.5 gives 1.5, 16.51 gives 0.85) and a lower bound does not (3.25 gives 100, 3.26
    // gives 1.0). The value 100 is the answer where no step applies, as for 0.875 in. In the last
    // case 0.63 x 8 = 5.04 rounds to 5 eighths, which is the 0.625 row.
    const Case cases[] = {
        {0.625, 16.5, 1.5}, {0.625, 16.51, 0.85}, {0.625, 8.5, 2.1}, {0.625, 4.25, 100}, {0.375, 15.0, 100},
        {0.375, 3.26, 1.0}, {0.375, 3.25, 100},   {0.5, 15.0, 1.0},  {0.5, 10.0, 1.2},   {0.5, 9.0, 0.75},
        {0.5, 4.0, 1.5},    {0.75, 17.0, 1.0},    {0.75, 15.0, 1.7}, {0.75, 9.0, 2.0},   {0.75, 5.0, 4.0},
        {0.875, 10.0, 100}, {0.63, 16.5, 1.5},  // rounded to eighths
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(GetKostenfaktor(c.d, c.h), c.factor) << c.d << " " << c.h;
    // A diameter out of every row, as a damaged list may bring it.
    for (const double d :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300})
        EXPECT_DOUBLE_EQ(GetKostenfaktor(d, 10.0), 100) << d;
}

// Runs the automatic choice on hand-set working values: SetUp fills the input list, Select
// overwrites the working items and starts the choice, and Marked reads the outcome back from the
// input entries.
class AutoResultTest : public ::testing::Test {
  protected:
    // Three candidates 1/2, 5/8 and 3/4 inch with stud height 9 inches.
    void SetUp() override {
        for (double d : {0.5, 0.625, 0.75}) Product(*FIn.AddResult(), d);
        FIn.FCurrentD.SetValueAndUnit(FSelected, lu_in, true);
    }
    void Select(TResultKind aKind, const double (&aSpacing)[3]) {
        FList.InitFromResultList(FIn);
        // Set directly because a test changes FSelected only after SetUp has run, when FCurrentD
        // has already received the initial 0.
        FList.FSelectedDiameterInch = FSelected;
        // These values must follow InitFromResultList, which fills the spacing from the input list
        // and would overwrite them.
        for (int i = 0; i < 3; ++i) {
            FList[i].FResultKind = aKind;
            FList[i].FAnkerhoeheInch = 9.0;
            FList[i].FAnkerAbstand = aSpacing[i];
        }
        FList.SelectAutoResult();
    }
    // Returns the index of the single marked candidate, -1 if there is none and -2 if several are
    // marked, so a comparison with an index also proves that the mark is unique.
    int Marked() const {
        int found = -1;
        for (std::size_t i = 0; i < FIn.Count(); ++i)
            if (FIn[i]->FAutoresult) found = found == -1 ? static_cast<int>(i) : -2;
        return found;
    }
    double FSelected = 0.0;
    TResultListUS FIn;
    TCalcResultUSList_Stuetze FList;
};

// Costs at h = 9: 1/2 in 0.75 / s, 5/8 in 1.9 / s, 3/4 in 2.0 / s.
TEST_F(AutoResultTest, CheapestPerSpacingWins) {
    Select(rkPZWErforderlich, {100, 300, 100});
    EXPECT_EQ(Marked(), 1);  // 0.0063 against 0.0075 and 0.02
    Select(rkPZWErforderlich, {100, 200, 100});
    // Clears the marks of the earlier selections before choosing again; a leftover on candidate 1
    // beside the new one on candidate 0 would make Marked return -2.
    for (std::size_t i = 0; i < FIn.Count(); ++i) FIn[i]->FAutoresult = false;
    FList.SelectAutoResult();
    EXPECT_EQ(Marked(), 0);  // 0.0075 against 0.0095 and 0.02
}

TEST_F(AutoResultTest, SelectedDiameterAlwaysWins) {
    FSelected = 0.75;
    // The chosen diameter is by far the dearest here, 2.0 / 1 against 0.75 / 1000, so only the
    // user's choice can explain the mark.
    Select(rkPZWErforderlich, {1000, 1000, 1});
    EXPECT_EQ(Marked(), 2);
}

TEST_F(AutoResultTest, NoStudsAndNoSelectedDiameterMarkNothing) {
    // A spacing of 0 offers no cost per spacing to compare, and FSelected is still 0, so no
    // diameter matches either.
    Select(rkPZWNichtErforderlich, {0, 0, 0});
    EXPECT_EQ(Marked(), -1);
}

TEST_F(AutoResultTest, EqualCostsGoToTheSmallerDiameter) {
    // 0.75 / 75 = 0.01 and 2.0 / 200 = 0.01.
    Select(rkPZWErforderlich, {75, 1, 200});
    FList[1].FResultKind = rkPZWNichtMoeglich;
    for (std::size_t i = 0; i < FIn.Count(); ++i) FIn[i]->FAutoresult = false;
    FList.SelectAutoResult();
    EXPECT_EQ(Marked(), 0);
}

TEST(CalcResultUSTest, UtilisationOfAColumnCandidate) {
    TResultUS r;
    TCalcResultUS_Stuetze item(&r);
    item.FInnerSection.FBemessungslast = 1.5;
    item.FInnerSection.FPhi_v_ConcreteOnly = 2.0;
    // The kind decides the divisor: here the load is set against the upper limit, 1.5 / 3.0 = 0.5,
    // and a limit of 0 yields 0 instead of a division. Where no studs are required the concrete
    // resistance takes its place, 1.5 / 2.0 = 0.75.
    item.FResultKind = rkPZWNichtMoeglich;
    EXPECT_EQ(item.GetAuslastung(), 0.0);  // no upper limit
    item.FInnerSection.FPhi_v_UpperLimit = 3.0;
    EXPECT_DOUBLE_EQ(item.GetAuslastung(), 0.5);
    item.FResultKind = rkPZWNichtErforderlich;
    EXPECT_DOUBLE_EQ(item.GetAuslastung(), 0.75);
}

TEST(CalcResultUSTest, ColumnCandidateWritesItsEntryAndRails) {
    TResultUS r;
    Product(r, 0.5);
    TCalcResultUS_Stuetze item(&r);
    item.FResultKind = rkPZWErforderlich;
    // The working lengths are in mm and chosen as whole inches: 76.2 is 3 in, 101.6 is 4 in. With
    // three studs the last one sits at 3 + 2 x 4 = 11 in, which is the 279.4 below, and another 3
    // in gives the rail length 355.6 = 14 in.
    item.FErsterAnker = 76.2;
    item.FAnkerAbstand = 101.6;
    item.FAnzahlLeisten = 2;
    item.FAnzahlAnker = 3;
    item.FLeistenLaengeLa = 355.6;
    item.FLeistenLaengeLs = 279.4;
    item.FBereichAussen = 381.0;
    item.FMaxLeistenAbstand = 508.0;
    item.FAnkerhoeheInch = 7.0;
    item.FInnerSection.FBemessungslast = 1.0;
    item.FInnerSection.FPhi_v_UpperLimit = 4.0;
    item.FInnerSection.GeometrieKennwerte.Theta = kPi / 4;
    item.FSchienenStartList = {TSchienenStart{{254.0f, 0.0f}, 0}, TSchienenStart{{0.0f, -254.0f}, 270}};
    // The unit given here is the one in which the plain numbers of the entry and its rails are
    // written; the fields that carry a unit are read back with GetValueIn.
    item.CopyToResult(lu_in);
    EXPECT_EQ(r.FResultKind, rkPZWErforderlich);
    EXPECT_FALSE(r.FAutoresult);
    EXPECT_EQ(r.FAnzahlStraenge, 2);
    EXPECT_NEAR(r.S_0().GetValueIn(lu_in), 3.0, 1e-12);
    EXPECT_NEAR(r.S().GetValueIn(lu_in), 4.0, 1e-12);
    EXPECT_NEAR(r.Fls.GetValueIn(lu_in), 11.0, 1e-12);
    EXPECT_NEAR(r.FOAH.GetValueIn(lu_in), 7.0, 1e-12);
    EXPECT_NEAR(r.FBereichAussen, 15.0, 1e-12);
    // The entry holds a percentage, whereas GetAuslastung gives a fraction: 1.0 / 4.0 becomes 25.
    EXPECT_DOUBLE_EQ(r.FAuslastung, 25.0);
    EXPECT_NEAR(r.FInnerCriticalSection->FTheta_PrincipalAxis, 45.0, 1e-12);
    ASSERT_EQ(r.Stranglist()->Count(), 2u);
    const TSchienenstrang& s = *(*r.Stranglist())[1];
    EXPECT_EQ(s.FLeistenanordnung, leaOrthogonal);
    EXPECT_EQ(s.FAngle, 270.0);
    EXPECT_EQ(s.FIndexVerlegebereich, 270);
    EXPECT_NEAR(s.FM.y, -10.0, 1e-6);
    EXPECT_NEAR(s.FMaxAbstandC, 20.0, 1e-12);
    EXPECT_NEAR(s.FWidth, 1.0, 1e-12);
    ASSERT_EQ(s.SchienenList().Count(), 1u);
    const TAnkerschiene& rail = *s.SchienenList()[0];
    EXPECT_NEAR(rail.FLength, 14.0, 1e-12);
    EXPECT_EQ(rail.FAnkertyp, r.FAnkertyp);
    ASSERT_EQ(rail.AnchorCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Positions count from the start of the rail: 3, 7 and 11 in.
        EXPECT_NEAR(rail.AnkerList()[i]->FPosition, 3.0 + 4.0 * i, 1e-12);
        EXPECT_NEAR(rail.AnkerList()[i]->FHeight, 7.0, 1e-12);
        EXPECT_EQ(rail.AnkerList()[i]->FBereich, beUS);
    }
}

// Both sides required: the right side's strings, then the mirrored left ones in reverse order.
TEST(CalcResultUSTest, WallRailOrder) {
    TResultUS r;
    Product(r, 0.5);
    TCalcResultUS_Wand item(&r);
    item.FResultKind = rkPZWErforderlich;
    item.FErsterAnker = 50;
    item.FSchienenStartList = {TSchienenStart{{150.0f, -100.0f}, 0}, TSchienenStart{{150.0f, 100.0f}, 0}};
    // The values are positional, so reordering the fields of the wall side would silently change
    // this test. The sixth is the spacing and the seventh the stud count; the fourth agrees with
    // them, 50 + 3 x 100 + 50 = 400 here and 50 + 2 x 100 + 50 = 300 on the left.
    item.FWandRechts = {rkPZWErforderlich, 0, 0, 400, 50, 100, 4, 0, 0, 0};
    item.FWandLinks = {rkPZWErforderlich, 0, 0, 300, 50, 100, 3, 0, 0, 0};
    item.BuildRails(lu_mm);
    const TCustomSchienenstrangList& list = *r.Stranglist();
    ASSERT_EQ(list.Count(), 4u);
    struct Expect {
        double angle, x, y;
        int studs;
    };
    // Mirroring negates x, keeps y and turns the angle to 180. The left strings take their stud
    // count from the left side, 3 instead of 4.
    const Expect expect[] = {{0, 150, -100, 4}, {0, 150, 100, 4}, {180, -150, 100, 3}, {180, -150, -100, 3}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(list[i]->FAngle, expect[i].angle);
        EXPECT_EQ(list[i]->FIndexVerlegebereich, static_cast<int>(expect[i].angle));
        EXPECT_EQ(list[i]->FM.x, expect[i].x);
        EXPECT_EQ(list[i]->FM.y, expect[i].y);
        EXPECT_EQ(list[i]->AnchorCount(), expect[i].studs);
    }
    // Only the right side required: no mirrored strings.
    item.FWandLinks.FResultKind = rkPZWNichtErforderlich;
    // A second call replaces the strings instead of appending to them, hence 2 and not 6. The
    // reference taken above still shows the current content.
    item.BuildRails(lu_mm);
    ASSERT_EQ(list.Count(), 2u);
    EXPECT_EQ(list[0]->FAngle, 0.0);
}

TEST(CalcResultUSTest, WallCandidateWritesLineResistancesAndSideSpacings) {
    TResultUS r;
    TCalcResultUS_Wand item(&r);
    // After the kind comes the load, 300; the last three values are the resistances of the
    // concrete, with studs, and at the upper limit.
    item.FWandRechts = {rkPZWErforderlich, 300, 0, 0, 0, 120, 0, 150, 350, 500};
    item.FWandLinks = {rkPZWNichtErforderlich, 100, 0, 0, 0, 0, 0, 150, 0, 500};
    item.CopyToResult(lu_mm);
    const TResultCriticalSection& s = *r.FInnerCriticalSection;
    EXPECT_NEAR(s.FPhi_v_c_LineLoad.GetValueIn(llu_kN_m), 150, 1e-9);
    // The left side holds 0 for this resistance, so the entry must not simply take over the values
    // of the side without studs.
    EXPECT_NEAR(s.FPhi_v_nr_LineLoad.GetValueIn(llu_kN_m), 350, 1e-9);
    EXPECT_NEAR(s.FPhi_v_n_max_LineLoad.GetValueIn(llu_kN_m), 500, 1e-9);
    EXPECT_NEAR(r.FS_r.GetValueIn(lu_mm), 120, 1e-9);
    EXPECT_NEAR(r.FS_l.GetValueIn(lu_mm), 0, 1e-9);
    // Right 300 / 500, left 100 / 150 without studs: the larger.
    EXPECT_NEAR(r.FAuslastung, 100.0 * 2.0 / 3.0, 1e-9);
}

}  // namespace
}  // namespace pzw
