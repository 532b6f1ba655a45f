/*
 * Tests the US critical sections: the inner one close to the column, the one at ten slab
 * thicknesses and the outer one beyond the rails. Each test sizes a column, builds a section from
 * it and compares length, area or segments with closed-form values. The outer section also reads
 * the rails and results held in the fixture, and for sides without rails it asks a layout object,
 * which TFixedGap stands in for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "design/rundschnitt_us.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// Slab 250 thick, d = 200, top cover 20; lengths in millimetres.
class RundschnittUSTest : public PerimeterTest<TRundschnittUS> {
  protected:
    void SetUp() override {
        PerimeterTest::SetUp();
        InitUSSlab(FSlab);
        FResult.Fb_rail.SetValueInGlobalUnit(25, true);
        FResult.Fls.SetValueInGlobalUnit(600, true);
        FResult.FSchienenstrangList = std::make_unique<TCustomSchienenstrangList>();
    }
    void AddRails(double aAngle, int aCount) {
        for (int i = 0; i < aCount; ++i)
            FResult.FSchienenstrangList->Add(std::make_unique<TSchienenstrang>())->FAngle = aAngle;
    }
    TBetonUS FSlab;
    TResultUS FResult;
};

// Answers one distance for every side it is asked about, and counts the questions.
class TFixedGap : public IMassgebendesGapUS {
  public:
    explicit TFixedGap(double aDistance) : FDistance(aDistance) {}
    double AbstandMassgebendesGap(const TCustomStuetze&, const TAussparungList&, double aRailWidth,
                                  double aMinSpacing, double aMaxSpacing, double aMinGapDistance,
                                  double) const override {
        ++FCalls;
        EXPECT_EQ(aRailWidth, 25);
        EXPECT_EQ(aMinSpacing, 50);
        EXPECT_EQ(aMaxSpacing, 400);
        EXPECT_EQ(aMinGapDistance, 20);
        return FDistance;
    }
    mutable int FCalls = 0;

  private:
    double FDistance;
};

TEST_F(RundschnittUSTest, InnerSection) {
    TStuetzeUS s;
    Dimension(s, stEckig, 500, 300);
    TRundschnittUS r;
    r.InitRundschnittInnen(s, FSlab);
    // The section lies d/2 = 100 outside each face with sharp corners, so 500 x 300 grows to 700 x
    // 500 and u = 2 x (700 + 500) = 2400.
    EXPECT_NEAR(r.u(), 2400, 1e-9);
    EXPECT_NEAR(r.A(), 700 * 500, 1e-6);

    Dimension(s, stRund, 400, 400);
    r.InitRundschnittInnen(s, FSlab);
    EXPECT_EQ(r.Count(), 4);
    EXPECT_NEAR(r.u(), 600 * kPiD, 1e-9);

    // A top edge 50 from the face: the upper quadrants become straight pieces at y = 250.
    Dimension(s, stRund, 400, 400, 0, {srtOben}, 0, 50);
    r.InitRundschnittInnen(s, FSlab);
    EXPECT_EQ(CountOf(r, rtEdge), 2);
    for (const auto& seg : r.List()) {
        if (seg->Typ() == rtEdge) {
            EXPECT_NEAR(seg->P1().y, 250, 1e-9);
            EXPECT_NEAR(seg->P2().y, 250, 1e-9);
        }
    }
    // The pieces on the slab edge add nothing to u; 300 pi is half of the full circle of 600 pi.
    EXPECT_NEAR(r.u(), 300 * kPiD + 2 * 250, 1e-9);  // the two lower quarter arcs and the sides
}

TEST_F(RundschnittUSTest, SectionAt10h) {
    const double x = 2500;
    TStuetzeUS s;
    Dimension(s, stEckig, 500, 300);
    TRundschnittUS r;
    r.InitRundschnitt10h(s, FSlab);
    EXPECT_NEAR(r.u(), 2 * (500 + 300) + 2 * kPiD * x, 1e-6);
    EXPECT_NEAR(r.A(), 500 * 300 + 2 * x * (500 + 300) + kPiD * x * x, 1e-4 * r.A());
    // A top edge 100 from the face cuts the section straight at y = 250.
    Dimension(s, stEckig, 500, 300, 0, {srtOben}, 0, 100);
    r.InitRundschnitt10h(s, FSlab);
    double top = -1;
    for (const auto& seg : r.List()) top = std::max({top, seg->P1().y, seg->P2().y});
    EXPECT_NEAR(top, 250, 1e-9);
    // A top edge at the face: the single-precision limits leave the corner points a rounding
    // apart, which must not become an arc of a full turn.
    const double A = 638.384694, B = 650.721872, g = A / 2, f = B / 2;
    Dimension(s, stEckig, A, B, 0, {srtOben}, 0, 0);
    r.InitRundschnitt10h(s, FSlab);
    // Here the straight top does count: the sides give 4f, the bottom 2g, the top 2g + 2x and the
    // two lower quarter circles pi x.
    EXPECT_NEAR(r.u(), 4 * f + 4 * g + 2 * x + kPiD * x, 1e-3);
}

TEST_F(RundschnittUSTest, RailSides) {
    const struct {
        double angle;
        int side;
    } cases[] = {{0, 0},   {44.9, 0}, {45, 0}, {45.1, 1}, {135, 2}, {225, 2}, {315, 0} /* 3.5 rounds to 4 */,
                 {360, 0}, {270, 3}};
    // The side is the angle divided by 90, rounded half to even and taken modulo 4: 45 gives 0.5
    // and side 0, while 135 (1.5) and 225 (2.5) both give side 2.
    for (const auto& c : cases) EXPECT_EQ(TRundschnittUS::SeiteOfAngle(c.angle), c.side) << c.angle;
}

TEST_F(RundschnittUSTest, OuterSectionWithRailsAllRound) {
    TStuetzeUS s;
    Dimension(s, stEckig, 500, 300);
    for (const double a : {0.0, 90.0, 180.0, 270.0}) AddRails(a, 2);
    TRundschnittUS r;
    r.InitRundschnittAussen(s, FSlab, FResult, nullptr);
    // Half the rail width of 25 comes off the corner offset: e = 41.42 - 12.5 = 28.92. Each
    // diagonal spans L - e = 671.08 in x and in y, hence the factor sqrt(2) below.
    const double e = std::tan(kPiD / 8) * 100 - 12.5, L = 600 + 100;
    EXPECT_EQ(r.Count(), 8);
    EXPECT_NEAR(r.u(), 2 * (500 + 2 * e) + 2 * (300 + 2 * e) + 4 * std::sqrt(2.0) * (L - e), 1e-3);
}

TEST_F(RundschnittUSTest, OuterSectionOfARoundColumnRoundsASideWithThreeRails) {
    TStuetzeUS s;
    Dimension(s, stRund, 400, 400);
    AddRails(90, 3);
    for (const double a : {0.0, 180.0, 270.0}) AddRails(a, 1);
    TRundschnittUS r;
    r.InitRundschnittAussen(s, FSlab, FResult, nullptr);
    // Three rails round the top side; the sides with one rail stay straight.
    EXPECT_TRUE(r.FStuetze.RundeSeiten == TStuetzeRaenderSet{srtOben});
    int arcs = 0;
    for (const auto& seg : r.List()) arcs += seg->IsArc() ? 1 : 0;
    EXPECT_EQ(arcs, 2);
}

TEST_F(RundschnittUSTest, SidesWithoutRailsAskTheLayout) {
    TStuetzeUS s;
    Dimension(s, stEckig, 500, 300);
    AddRails(0, 2);
    TRundschnittUS r;
    // The three sides without rails cannot be resolved without a layout object. The same r is
    // built again afterwards, so a failed call must leave it usable.
    EXPECT_THROW(r.InitRundschnittAussen(s, FSlab, FResult, nullptr), std::logic_error);
    TFixedGap layout(150);
    r.InitRundschnittAussen(s, FSlab, FResult, &layout);
    EXPECT_EQ(layout.FCalls, 3);
    // The three sides become slab edges 150 beyond their faces.
    EXPECT_TRUE(r.FStuetze.Raender == (TStuetzeRaenderSet{srtOben, srtLinks, srtUnten}));
    double top = -1;
    for (const auto& seg : r.List()) top = std::max({top, seg->P1().y, seg->P2().y});
    EXPECT_NEAR(top, 150 + 150, 1e-3);
}

}  // namespace
}  // namespace pzw
