/*
 * Tests the rules that place studs along a rail: the first stud, the first and second spacing, the
 * split of studs into rails and the quadrant of a point. The Swiss and Eurocode rules are template
 * layers over the same base list, so one set of calls shows which results a layer changes and
 * which it inherits. The rules are called directly, without building a layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "design/verlegeabschnitt.h"
#include "layout_test_util.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {
namespace {

// The base rules alone (the outer extent is no concern here).
using TBaseRules = TGivenStringsList;

// The derived class supplies the position of the last stud in area C. That position sets the size
// of area C and, through it, the optimised spacings.
class TSiaRules : public TSiaVerlegeRegeln<TBaseRules> {
  public:
    double GetPositionLastAnchorC(double d, double e) const override { return SiaPositionLastAnchorC(d, e); }
};

class TSia04Rules : public TSiaVerlegeRegeln<TBaseRules> {
  public:
    double GetPositionLastAnchorC(double d, double e) const override {
        return Sia04PositionLastAnchorC(d, e);
    }
};

using TEc2Rules = TEc2VerlegeRegeln<TBaseRules>;

catalogue::TAnchorEUDB Anchor(double dk) {
    catalogue::TAnchorEUDB a;
    a.dk = TLengthValue(dk, lu_mm);
    return a;
}

TEST(VerlegeRegeln, RoundingIsHalfToEven) {
    EXPECT_EQ(RoundEven(62.5), 62);
    EXPECT_EQ(RoundEven(67.5), 68);
    EXPECT_EQ(RoundEven(-2.5), -2);
    EXPECT_EQ(DivTrunc(-19, 10), -1);
    // Undefined and infinite intermediate values stay defined.
    EXPECT_EQ(RoundEven(std::nan("")), 0);
    EXPECT_EQ(RoundEven(HUGE_VAL), std::numeric_limits<int>::max());
    EXPECT_EQ(RoundEven(-HUGE_VAL), std::numeric_limits<int>::min());
}

TEST(VerlegeRegeln, FirstSpacingOfTheBaseRules) {
    struct Case {
        double d;
        TVerlegeart va;
        int expected;
    } cases[] = {{200, vaStandard, 150},           {200, vaUnGeteilt, 150}, {200, vaGeteiltOptimiert, 110},
                 {200, vaUnGeteiltOptimiert, 110}, {218, vaStandard, 160},  {218, vaGeteiltOptimiert, 110}};
    // The expected values fit 0.75 d for the standard and 0.55 d for the optimised types, cut down
    // to a multiple of 10: for d = 218, 163.5 gives 160 and 119.9 gives 110.
    TBaseRules rules;
    for (const auto& c : cases) {
        EXPECT_EQ(rules.GetFirstAnkerabstand(c.va, c.d, 0, btMassivDecke), c.expected) << c.d << " " << c.va;
    }
}

TEST(VerlegeRegeln, FirstStudOfTheBaseRules) {
    // The standard first stud sits at half the spacing. The optimised one takes what the spacing
    // leaves of area C, 200 - 110 = 90, so the second stud lands on the border of C.
    TBaseRules rules;
    EXPECT_EQ(rules.GetErsteLaengeStandard(150, 200, 0, btMassivDecke), 75);
    EXPECT_EQ(rules.GetErsteLaengeStandard(125, 200, 0, btMassivDecke), 62);
    EXPECT_EQ(rules.GetErsteLaengeOptimiert(110, 200, 0, btMassivDecke), 90);
    EXPECT_DOUBLE_EQ(rules.GetBereichC(200, 40), 200);
}

TEST(VerlegeRegeln, SecondSpacing) {
    // The length beyond area C is divided by the studs beyond it: for ls = 380, (380 - 200) / (5 -
    // 2) = 60. The placing types that are not optimised have no second spacing and return 0.
    TBaseRules rules;
    const auto pzw = Anchor(20);
    // Spacings below the minimum of 25 + 20 = 45 become 50; 60 stays 60; Ceil(400 / 3) = 134
    // becomes 140.
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 260, 110, pzw, 5, 2), 50);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 380, 110, pzw, 5, 2), 60);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 600, 110, pzw, 5, 2), 140);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaUnGeteiltOptimiert, 200, 0, 600, 110, pzw, 6, 3), 140);
    // d >= ls: the rounded first spacing, but at least the minimum.
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 200, 110, pzw, 5, 2), 110);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 150, 30, pzw, 5, 2), 50);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaStandard, 200, 0, 600, 110, pzw, 5, 2), 0);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaUnGeteilt, 200, 0, 600, 110, pzw, 5, 2), 0);
    // Foundations: area C reaches 0.8 d = 160, Ceil(440 / 3) = 147 -> 150.
    EXPECT_EQ(rules.GetSecondAnkerabstandFundament(vaGeteiltOptimiert, 200, 0, 600, 110, pzw, 5, 2), 150);
}

TEST(VerlegeRegeln, SecondSpacingWithoutStudsBeyondAreaCKeepsTheFirstSpacing) {
    TBaseRules rules;
    // Equal counts would make the divisor zero, (600 - 200) / (3 - 3), so the first spacing must
    // come back without a division.
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 600, 110, Anchor(20), 3, 3), 110);
    EXPECT_EQ(rules.GetSecondAnkerabstand(vaGeteiltOptimiert, 200, 0, 600, 110, Anchor(20), 2, 2), 110);
}

TEST(VerlegeRegeln, StudSplits) {
    struct Case {
        int n;
        int c;  // 0: standard split
        TAnchorIntegerList expected;
    } cases[] = {
        {2, 0, {2}},       {3, 0, {3}},           {4, 0, {2, 2}},        {5, 0, {3, 2}}, {6, 0, {3, 3}},
        {7, 0, {3, 2, 2}}, {8, 0, {3, 3, 2}},     {10, 0, {3, 3, 2, 2}}, {5, 3, {3, 2}}, {7, 3, {3, 2, 2}},
        {8, 3, {3, 2, 3}}, {6, 3, {3, 3}},        {4, 3, {4}},           {2, 3, {2}},    {5, 2, {2, 3}},
        {7, 2, {2, 3, 2}}, {10, 2, {2, 3, 3, 2}}, {6, 2, {2, 2, 2}},     {3, 2, {3}},    {4, 2, {2, 2}},
    };
    // The standard split fills rails of three first but avoids a single stud at the end, so 4
    // becomes 2 + 2. With C given, the first rail holds C studs, and a lone stud left over joins
    // it: 4 studs with C = 3 make one rail of 4.
    for (const auto& c : cases) {
        // The stale 99 shows that a split replaces the contents of the list.
        TAnchorIntegerList list{99};
        if (c.c == 0)
            TCustomVerlegeabschnittList::SplitAnchorsStandard(c.n, list);
        else
            TCustomVerlegeabschnittList::SplitAnchorsOptimized(c.n, list, c.c);
        EXPECT_EQ(list, c.expected) << "n = " << c.n << ", C = " << c.c;
    }
}

TEST(VerlegeRegeln, SplitsOfTooFewStudsEndAtOneRail) {
    TAnchorIntegerList list;
    TCustomVerlegeabschnittList::SplitAnchorsStandard(1, list);
    EXPECT_EQ(list, TAnchorIntegerList{1});
    TCustomVerlegeabschnittList::SplitAnchorsOptimized(0, list, 2);
    EXPECT_TRUE(list.empty());
    TCustomVerlegeabschnittList::SplitAnchorsOptimized(-3, list, 3);
    EXPECT_TRUE(list.empty());
}

TEST(VerlegeRegeln, Quadrant) {
    struct Case {
        TPoint3D p;
        TPZWDirection expected;
    } cases[] = {
        {{0, 0, 0}, qNothing}, {{5, 0, 0}, qRight},      {{0, 5, 0}, qTop}, {{-5, 0, 0}, qLeft},
        {{0, -5, 0}, qBottom}, {{3, 3, 0}, q1},          {{-3, 3, 0}, q2},  {{-3, -3, 0}, q3},
        {{3, -3, 0}, q4},      {{5, -1e-15, 0}, qRight},
    };
    // A point 1e-15 below the x axis still counts as on it, so rounding noise does not move a
    // centre from qRight into q4.
    for (const auto& c : cases) {
        EXPECT_EQ(TCustomVerlegeabschnittList::GetQuadrant(c.p), c.expected) << c.p.x << "," << c.p.y;
    }
}

TEST(VerlegeRegeln, SwissMaxFirstSpacing) {
    struct Case {
        double d, limit;
        int first;
    } cases[] = {{150, 90, 90},   {170, 110, 110}, {250, 185, 180},
                 {400, 265, 260}, {139, 0, 0},     {181, 135, 130}};
    TSiaRules sia;
    // The first spacing is the limit cut down to a multiple of 10, as 185 to 180. At d = 139 both
    // are 0, so a caller must expect that no spacing is possible.
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(GetMaxFirstAnkerabstand(c.d), c.limit) << c.d;
        EXPECT_EQ(sia.GetFirstAnkerabstand(vaStandard, c.d, 0, btMassivDecke), c.first) << c.d;
    }
}

TEST(VerlegeRegeln, SwissRules) {
    TSiaRules sia;
    TSia04Rules sia04;
    EXPECT_DOUBLE_EQ(sia.GetPositionLastAnchorC(300, 40), 260);
    EXPECT_DOUBLE_EQ(sia04.GetPositionLastAnchorC(300, 40), 292.5);
    EXPECT_DOUBLE_EQ(sia04.GetPositionLastAnchorC(250, 50), 225);
    EXPECT_EQ(sia.GetErsteLaengeOptimiert(110, 300, 40, btMassivDecke), 150);
    // The spacing is 0.55 of area C, which the two variants size differently: 0.55 x 200 = 110,
    // but 0.55 x 225 = 123.75, cut to 120.
    EXPECT_EQ(sia.GetFirstAnkerabstand(vaGeteiltOptimiert, 250, 50, btMassivDecke), 110);
    EXPECT_EQ(sia04.GetFirstAnkerabstand(vaGeteiltOptimiert, 250, 50, btMassivDecke), 120);
    EXPECT_DOUBLE_EQ(sia.GetBereichAussen(500, 200), 600);
    EXPECT_DOUBLE_EQ(sia.GetBereichC(300, 40), 260);
    // The base first-stud rule stays: half the spacing.
    EXPECT_EQ(sia.GetErsteLaengeStandard(125, 300, 40, btMassivDecke), 62);
    // The second spacing measures from dv = 260: Ceil(340 / 3) = 114 -> 120.
    EXPECT_EQ(sia.GetSecondAnkerabstand(vaGeteiltOptimiert, 300, 40, 600, 110, Anchor(20), 5, 2), 120);
}

TEST(VerlegeRegeln, EurocodeRulesOnFoundationsAndSlabs) {
    TEc2Rules ec2;
    // On foundations the first spacing is d / 2 = 215, kept off the multiples of 10, and the first
    // stud is 0.3 d = 129, brought to 130. Slabs keep the base rules.
    EXPECT_EQ(ec2.GetFirstAnkerabstand(vaStandard, 430, 0, btFundamentPlatte), 215);
    EXPECT_EQ(ec2.GetFirstAnkerabstand(vaGeteiltOptimiert, 430, 0, btEinzelfundament), 215);
    EXPECT_EQ(ec2.GetErsteLaengeOptimiert(215, 430, 0, btStreifenFundament), 130);
    EXPECT_EQ(ec2.GetErsteLaengeStandard(215, 430, 0, btFundamentPlatte), 130);
    EXPECT_EQ(ec2.GetFirstAnkerabstand(vaStandard, 430, 0, btMassivDecke), 320);
    EXPECT_EQ(ec2.GetErsteLaengeStandard(150, 430, 0, btMassivDecke), 75);
    EXPECT_EQ(ec2.GetErsteLaengeOptimiert(110, 200, 0, btElementDecke), 90);
    EXPECT_DOUBLE_EQ(ec2.GetBereichAussen(500, 200), 800);
    EXPECT_DOUBLE_EQ(ec2.GetBereichC(200, 40), 200);
}

}  // namespace
}  // namespace pzw
