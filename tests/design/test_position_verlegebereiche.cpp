// The placing sectors of a position's result, the sector index of its strings and the placing
// of a single string.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "design/position_verlegebereiche.h"
#include "design/verlegeabschnitt_angular.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// An EC2 position with a round interior column of diameter 400 (dv = 200), an opening seen
// from the column between about 330 and 350 degrees, and a calculated result with one
// standard string of two rails (first rail 300 long) at 90 degrees.
class PositionVerlegebereicheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FKeep = TLengthValue::GlobalUnit;
        TLengthValue::GlobalUnit = lu_mm;
        FPos.Initialize();
        TLengthValue::GlobalUnit = lu_mm;
        Dimension(*FPos.FStuetze, stRund, 400, 400);
        FPos.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(250, true);
        FPos.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(250, true);
        FPos.FBeton->FEinbindetiefe.SetValueInGlobalUnit(50, true);
        FPos.FBeton->FFugenbreite.SetValueInGlobalUnit(0, true);
        const double a = 340 * std::numbers::pi / 180;
        FPos.FBeton->FAussparungen.NewRect({800 * std::cos(a), 800 * std::sin(a), 0}, 100, 100);
        FPos.FEinstellung->FLeistenanordnung = leaAngular;
        FPos.CalcSchnitte(TStahlpilzInfo{});
        FResult = FPos.FResultList->NewResult(bvEC2, 400, 400, stRund, 250);
        FPos.FResultList->SetCurrentResult(FResult);
        FResult->FResultKind = rkPZWErforderlich;
        FResult->FBereichAussen = 1000;
        FStandard = AddStrang(90, true);
    }
    void TearDown() override { TLengthValue::GlobalUnit = FKeep; }

    TSchienenstrang* AddStrang(double aAngle, bool aStandard) {
        TSchienenstrang* s = FResult->Stranglist()->NewStrang(leaAngular);
        s->FAngle = aAngle;
        s->FStandardschiene = aStandard;
        s->SchienenList().NewRail(s)->FLength = 300;
        s->SchienenList().NewRail(s)->FLength = 200;
        return s;
    }
    // The manual-laying sector holding aAngle.
    const TVerlegeabschnittAngular* SektorAt(double aAngle) {
        FList = TCustomVerlegeabschnittAngularList::Make(bvEC2);
        GetVerlegebereiche(FPos, true, FList.get());
        for (const auto& s : FList->FObjects)
            if (TVerlegeabschnittAngular::IsWinkelInBereich(aAngle, s->FStartAngle, s->FEndangle))
                return s.get();
        return nullptr;
    }
    static double Rail(const TSchienenstrang& s, std::size_t k) { return s.SchienenList()[k]->FStart; }

    TPZWPosition FPos{bvEC2};
    TCustomResultEU* FResult = nullptr;
    TSchienenstrang* FStandard = nullptr;
    std::unique_ptr<TCustomVerlegeabschnittAngularList> FList;
    TLengthUnit FKeep = lu_mm;
};

TEST_F(PositionVerlegebereicheTest, ASectorStartingAfterTheAngleStoresItOneTurnOn) {
    const TVerlegeabschnittAngular* sektor = SektorAt(10);
    ASSERT_NE(sektor, nullptr);
    ASSERT_GT(sektor->FStartAngle, 10);  // the sector begins behind the opening, near 350
    ASSERT_LT(sektor->FStartAngle, 360);
    TSchienenstrang* s = AddStrang(0, true);
    ASSERT_TRUE(SetSchienenstrang(FPos, *s, 10));
    EXPECT_DOUBLE_EQ(s->FAngle, 370);
    // The first rail starts at the column face (radius 200), the second behind it.
    EXPECT_NEAR(Rail(*s, 0), 200, 1);
    EXPECT_DOUBLE_EQ(Rail(*s, 1), Rail(*s, 0) + 300);
}

TEST_F(PositionVerlegebereicheTest, ANonStandardStringStartsOneStandardRailFurtherOut) {
    TSchienenstrang* standard = AddStrang(0, true);
    TSchienenstrang* other = AddStrang(0, false);
    ASSERT_TRUE(SetSchienenstrang(FPos, *standard, 120));
    ASSERT_TRUE(SetSchienenstrang(FPos, *other, 120));
    EXPECT_DOUBLE_EQ(Rail(*other, 0), Rail(*standard, 0) + 300);
    EXPECT_DOUBLE_EQ(Rail(*other, 1), Rail(*other, 0) + 300);
}

TEST_F(PositionVerlegebereicheTest, AnInsistedCentreWithoutASectorIsRejectedAndChangesNothing) {
    TSchienenstrang* s = AddStrang(45, true);
    s->SchienenList()[0]->FStart = 123;
    EXPECT_FALSE(SetSchienenstrang(FPos, *s, 60, {5000, 0, 0}));
    EXPECT_DOUBLE_EQ(s->FAngle, 45);
    EXPECT_DOUBLE_EQ(Rail(*s, 0), 123);
}

TEST_F(PositionVerlegebereicheTest, ReindexAssignsTheSectorWithTheStringsCentreAndAngle) {
    TSchienenstrang* elsewhere = AddStrang(90, true);
    elsewhere->FM = {5000, 0, 0};
    TSchienenstrang* inGap = AddStrang(340, true);
    FStandard->FIndexVerlegebereich = 7;
    ReindexStraenge(FPos, true);
    EXPECT_GE(FStandard->FIndexVerlegebereich, 0);
    EXPECT_EQ(elsewhere->FIndexVerlegebereich, -1);
    EXPECT_EQ(inGap->FIndexVerlegebereich, -1);
}

TEST_F(PositionVerlegebereicheTest, ReindexLeavesHalfOrthogonalStringsAlone) {
    FPos.FEinstellung->FLeistenanordnung = leaHalfOrthogonal;
    FStandard->FIndexVerlegebereich = 7;
    ReindexStraenge(FPos, true);
    EXPECT_EQ(FStandard->FIndexVerlegebereich, 7);
}

TEST_F(PositionVerlegebereicheTest, AnotherArrangementPlacesNothing) {
    FPos.FEinstellung->FLeistenanordnung = leaOrthogonal;
    EXPECT_FALSE(SetSchienenstrang(FPos, *FStandard, 10));
    EXPECT_DOUBLE_EQ(FStandard->FAngle, 90);
}

TEST_F(PositionVerlegebereicheTest, HalfOrthogonalPlacingSnapsToTheStripOfTheFace) {
    // A square 400 column: the strip along the right face takes a string dragged there at
    // 5 degrees as one normal to that face, at the height it was dragged to.
    Dimension(*FPos.FStuetze, stEckig, 400, 400);
    FPos.FBeton->FAussparungen.Clear();
    FPos.CalcSchnitte(TStahlpilzInfo{});
    FPos.FEinstellung->FLeistenanordnung = leaHalfOrthogonal;
    TSchienenstrang* s = AddStrang(0, false);
    ASSERT_TRUE(SetSchienenstrang(FPos, *s, 5, {300, 50, 0}));
    EXPECT_NEAR(s->FAngle, 0, 1e-9);
    EXPECT_NEAR(s->FM.y, 50, 1e-9);
    EXPECT_NEAR(s->FM.x, 200, 1e-9);  // on the face, where the rails start without a joint
    EXPECT_DOUBLE_EQ(Rail(*s, 0), 0);
    EXPECT_DOUBLE_EQ(Rail(*s, 1), Rail(*s, 0) + 300);
}

}  // namespace
}  // namespace pzw
