// The position's three control perimeters as its design code builds them.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// The length unit is one global shared by the whole test program. It is set to millimetres here,
// so the plain numbers in the tests are millimetres, and the former unit is put back afterwards so
// that later tests find what they expect.
class PositionSchnitteTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }

    // A round interior column of diameter 400 under a slab with d = 250 and an embedment of
    // 50, so dv = 200.
    static void RoundColumn(TPZWPosition& p) {
        Dimension(*p.FStuetze, stRund, 400, 400);
        p.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(250, true);
        p.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(250, true);
        p.FBeton->FEinbindetiefe.SetValueInGlobalUnit(50, true);
    }
    static double Circle(double r) { return 2 * std::numbers::pi * r; }

    TLengthUnit FKeep = lu_mm;
};

TEST_F(PositionSchnitteTest, RadiiOfTheThreeSectionsFollowTheCode) {
    // Design section at 2 dv (EC2) or 0.5 dv (SIA 262:2013), the other two at 6 dv and 1.0:
    // circles about the column at 200 + radius.
    const struct {
        // nachweis is the distance of the design section from the column face, not from its
        // centre; Circle adds the column radius of 200.
        TBemessungsvorschriftPZW code;
        double nachweis;
    } cases[] = {{bvEC2, 2 * 200}, {bvEC2_Z_90_9_901, 2 * 200}, {bvSIA262_2013, 0.5 * 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        TPZWPosition p(c.code);
        p.Initialize();
        RoundColumn(p);
        p.CalcSchnitte(TStahlpilzInfo{});
        // The expected circles are 3769.9 for EC2 (radius 600) and 1885.0 for SIA 262:2013 (radius
        // 300). A tolerance of 0.5 on the circumference allows the radius to be off by 0.08.
        EXPECT_NEAR(p.FStuetze->Nachweisschnitt().u(), Circle(200 + c.nachweis), 0.5);
        EXPECT_NEAR(p.FStuetze->Schnitt6d().u(), Circle(200 + 6 * 200), 0.5);
        EXPECT_NEAR(p.FStuetze->CustomSchnitt().u(), Circle(200 + 1.0), 0.5);
    }
}

// CalcSchnitte is not called here: Initialize and SetBemessungsvorschrift have to fill the chains
// themselves. Only the number of segments is checked, because the column keeps the dimensions
// Initialize gave it.
TEST_F(PositionSchnitteTest, InitializeAndACodeChangeBuildThePerimeters) {
    TPZWPosition p(bvEC2);
    p.Initialize();
    EXPECT_GT(p.FStuetze->Nachweisschnitt().Count(), 0);
    EXPECT_GT(p.FStuetze->Schnitt6d().Count(), 0);
    p.SetBemessungsvorschrift(bvSIA262_2013);
    TLengthValue::GlobalUnit = lu_mm;
    EXPECT_GT(p.FStuetze->Nachweisschnitt().Count(), 0);
    EXPECT_GT(p.FStuetze->CustomSchnitt().Count(), 0);
}

TEST_F(PositionSchnitteTest, AnOpeningInsideTheSixDSectionCutsEverySection) {
    TPZWPosition p(bvEC2);
    p.Initialize();
    RoundColumn(p);
    p.CalcSchnitte(TStahlpilzInfo{});
    // The length without openings is the reference, so it must be read before the two openings are
    // added.
    const double whole = p.FStuetze->Nachweisschnitt().u();
    // The 6 d section has radius 200 + 6 * 200 = 1400. This opening spans x from 450 to 550 and
    // lies within it; the other one begins at y = 1950 and lies outside.
    TAussparung* inside = p.FBeton->FAussparungen.NewRect({500, 0, 0}, 100, 100);
    TAussparung* outside = p.FBeton->FAussparungen.NewRect({0, 2000, 0}, 100, 100);
    // Cleared beforehand, so that the true expected below can only come from the second
    // CalcSchnitte.
    inside->FValid = false;
    p.CalcSchnitte(TStahlpilzInfo{});
    EXPECT_TRUE(inside->FValid);
    EXPECT_FALSE(outside->FValid);
    // Seen from the centre, the near corners (450, ±50) span about 12.7 degrees, which takes
    // roughly 133 off the circle of radius 600. The test asks only for a loss of more than 1.
    EXPECT_LT(p.FStuetze->Nachweisschnitt().u(), whole - 1);
    EXPECT_TRUE(p.FStuetze->Nachweisschnitt().IsGestoert());
}

TEST_F(PositionSchnitteTest, AciAndCsaIgnoreASteelHead) {
    for (const TBemessungsvorschriftPZW code : {bvACI318_11_SI, bvCSAA23_3_04_SI}) {
        SCOPED_TRACE(static_cast<int>(code));
        TPZWPosition p(code);
        p.Initialize();
        TLengthValue::GlobalUnit = lu_mm;
        // An opening beside the column: a head over it would take it out of the cut.
        TAussparung* gap = p.FBeton->FAussparungen.NewRect({600, 0, 0}, 100, 100);
        p.CalcSchnitte(TStahlpilzInfo{});
        ASSERT_TRUE(gap->FValid);
        // Measured with the opening already cutting the section. Were the head taken into account,
        // the opening would drop out and the length would grow.
        const double without = p.FStuetze->Nachweisschnitt().u();
        ASSERT_GT(without, 0);
        TStahlpilzInfo head;
        head.IsVorhanden = true;
        // A square of 4000 about the column, which covers the opening at x from 550 to 650
        // completely.
        head.Points = {{-2000, -2000, 0}, {2000, -2000, 0}, {2000, 2000, 0}, {-2000, 2000, 0}};
        p.CalcSchnitte(head);
        // Both the flag and the length must stay as they were without the head; the length is
        // compared practically exactly because the same chain is expected.
        EXPECT_TRUE(gap->FValid);
        EXPECT_DOUBLE_EQ(p.FStuetze->Nachweisschnitt().u(), without);
    }
}

TEST_F(PositionSchnitteTest, AtAWallCornerAnOpeningInTheFirstQuadrantDoesNotCount) {
    // The same opening up and right of the support counts at a rectangular column only.
    const struct {
        TStuetzentyp typ;
        bool valid;
    } cases[] = {{stEckig, true}, {stWandEcke, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.typ));
        TPZWPosition p(bvEC2);
        p.Initialize();
        // Called for its slab depths, so dv stays 200; the round column it sets is replaced by the
        // next line.
        RoundColumn(p);
        Dimension(*p.FStuetze, c.typ, 400, 400, 200);
        // The centre is 707 from the origin, well within the 6 d section, so distance does not
        // rule the opening out and the two results differ by support type alone.
        TAussparung* gap = p.FBeton->FAussparungen.NewRect({500, 500, 0}, 100, 100);
        p.CalcSchnitte(TStahlpilzInfo{});
        EXPECT_EQ(gap->FValid, c.valid);
    }
}

}  // namespace
}  // namespace pzw
