/*
 * Checks how a column or wall section is cut down to the polygons that count as its influence
 * area, in mm about the section's centre, under several design codes. A test sizes a support with
 * Dimension, sets the slab with SetDepth and, for SIA 262:2003, the shear force in FLoad. Area
 * then asks the support for its own area object and passes both to it, and Expect compares the
 * corners in order. FBeton and FLoad last for a whole test, so a depth or shear force set for one
 * case also holds for the following ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "design/einflussflaeche.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

// Every field is written on each call, defaults included, so a support that is sized again keeps
// no edges or third length from the case before. Initialize has to come first, or it could undo
// the values set here.
template <typename S>
void Dimension(S& s, TStuetzentyp t, double A, double B, double C = 0, TStuetzeRaenderSet aRaender = {}) {
    s.Initialize();
    s.FTyp = t;
    s.FA.SetValueAndUnit(A, lu_mm, true);
    s.FB.SetValueAndUnit(B, lu_mm, true);
    s.FC.SetValueAndUnit(C, lu_mm, true);
    s.FRaender = aRaender;
}

class EinflussflaecheTest : public ::testing::Test {
  protected:
    // Both directions get the same depth. Leaving out e sets the embedment depth back to 0, so
    // SetDepth(400) after SetDepth(200, 20) works with the full 400.
    void SetDepth(double d, double e = 0) {
        FBeton.Initialize();
        FBeton.FBetonGuete = bgC30_37;  // fcd 20 under SIA 262:2003
        FBeton.FNutzhoehe_dx.SetValueAndUnit(d, lu_mm, true);
        FBeton.FNutzhoehe_dy.SetValueAndUnit(d, lu_mm, true);
        FBeton.FEinbindetiefe.SetValueAndUnit(e, lu_mm, true);
    }
    void SetUp() override {
        SetDepth(200);
        FLoad.Initialize();
    }
    // The order and the starting corner count as well as the shape: the same polygon begun at
    // another corner fails. A wrong size ends only this helper, not the calling test, and keeps
    // the loop from indexing past the shorter list.
    static void Expect(const TPointList& aActual, const TPointList& aExpected) {
        ASSERT_EQ(aActual.size(), aExpected.size());
        for (std::size_t i = 0; i < aActual.size(); ++i)
            EXPECT_TRUE(aActual[i].Equals(aExpected[i], 0.01f))
                << i << ": " << aActual[i].x << ", " << aActual[i].y;
    }
    // The area object comes from the support, so the class of s selects the rules, while code is
    // passed on as a separate argument. Tests that leave it out run with bvSIA even for Eurocode
    // and US supports.
    TPointListArray Area(const TCustomStuetze& s, TBemessungsvorschriftPZW code = bvSIA) {
        return s.Einflussflaeche().AsPointListArray(s, FBeton, &FLoad, code);
    }
    TBetonEU FBeton;
    TLoadSIA2003 FLoad;
};

TEST_F(EinflussflaecheTest, InfluenceLengths) {
    // The short side 300 is below 3d = 600 and stays whole. The long side is cut to 600, twice the
    // short side, which is below 6d - 300 = 900. Swapping the sides swaps the results.
    const TdblPoint a = TEinflussflaecheEC2::GetEinflussLaengen(200, 1000, 300);
    EXPECT_EQ(a.x, 600);
    EXPECT_EQ(a.y, 300);
    const TdblPoint b = TEinflussflaecheEC2::GetEinflussLaengen(200, 300, 1000);
    EXPECT_EQ(b.x, 300);
    EXPECT_EQ(b.y, 600);
    const TdblPoint c = TEinflussflaecheEC2::GetEinflussLaengen(100, 1000, 800);
    EXPECT_EQ(c.x, 300);  // 6d - l1 limits l2
    EXPECT_EQ(c.y, 300);
}

// A side longer than 3 dv keeps only 1.5 dv at each end. With dv = 200 the side 1000 leaves -500
// to -200 and 200 to 500, while 300 stays whole. Two long sides leave four corner squares of 300,
// listed from the upper left to the lower right.
TEST_F(EinflussflaecheTest, Sia2013Rectangles) {
    TStuetzeSIA2013 s;
    Dimension(s, stEckig, 300, 300);
    TPointListArray r = Area(s);
    ASSERT_EQ(r.size(), 1u);
    Expect(r[0], s.Points());
    Dimension(s, stEckig, 1000, 300);
    r = Area(s);
    ASSERT_EQ(r.size(), 2u);
    Expect(r[0], {{-500, 150, 0}, {-500, -150, 0}, {-200, -150, 0}, {-200, 150, 0}});
    Expect(r[1], {{200, 150, 0}, {200, -150, 0}, {500, -150, 0}, {500, 150, 0}});
    Dimension(s, stEckig, 1000, 1000, 0, TStuetzeRaenderSet{srtOben});  // edges play no part
    r = Area(s);
    ASSERT_EQ(r.size(), 4u);
    Expect(r[0], {{-500, 500, 0}, {-500, 200, 0}, {-200, 200, 0}, {-200, 500, 0}});
    Expect(r[3], {{200, -200, 0}, {200, -500, 0}, {500, -500, 0}, {500, -200, 0}});
    // The embedment depth shortens dv: 3 dv = 540 < 600 cuts the 600 side.
    SetDepth(200, 20);
    Dimension(s, stEckig, 600, 300);
    EXPECT_EQ(Area(s).size(), 2u);
}

// A wall end takes its length from B along x and its thickness from C along y. At depth 250 the
// length 1000 exceeds 750, so 375 remains at each end, from -500 to -125 and mirrored. At depth
// 400 the limit is 1200 and the wall stays whole. A one-sided wall gives no polygon at all, so
// callers must cope with an empty list.
TEST_F(EinflussflaecheTest, Sia2013WallsAndRound) {
    TStuetzeSIA2013 s;
    SetDepth(250);
    Dimension(s, stWandEnde, 0, 1000, 200);
    TPointListArray r = Area(s);
    ASSERT_EQ(r.size(), 2u);
    Expect(r[0], {{-500, 100, 0}, {-500, -100, 0}, {-125, -100, 0}, {-125, 100, 0}});
    Expect(r[1], {{125, 100, 0}, {125, -100, 0}, {500, -100, 0}, {500, 100, 0}});
    SetDepth(400);
    r = Area(s);
    ASSERT_EQ(r.size(), 1u);
    Expect(r[0], {{-500, 100, 0}, {-500, -100, 0}, {500, -100, 0}, {500, 100, 0}});
    Dimension(s, stWandEinseitig, 1000, 200);
    EXPECT_TRUE(Area(s).empty());
    Dimension(s, stRund, 400, 0);
    EXPECT_EQ(Area(s)[0].size(), 33u);
}

TEST_F(EinflussflaecheTest, WallCornerInEveryCode) {
    TStuetzeSIA2003 a;
    TStuetzeSIA2013 b;
    TStuetzeEC2 c;
    TStuetzeUS d;
    // B = 200 is the thickness and C = 500 the outer leg length. The L is centred on its 500 x 500
    // bounding square, so the inner corner lies at -250 + 200 = -50 in both directions.
    const TPointList expected{{-250, 250, 0}, {-250, -250, 0}, {250, -250, 0},
                              {250, -50, 0},  {-50, -50, 0},   {-50, 250, 0}};
    for (TCustomStuetze* s : std::initializer_list<TCustomStuetze*>{&a, &b, &c, &d}) {
        Dimension(*s, stWandEcke, 0, 200, 500);
        const TPointListArray r = Area(*s);
        ASSERT_EQ(r.size(), 1u);
        Expect(r[0], expected);
    }
}

// For 300 x 1200 the counted length is 600, hence 300 at each end. A cap has 17 arc points from
// index 0 to 16, with the tip at index 8, and then the two corners of the straight edge at y =
// -600 + 300 = -300. The second cap is the first after a half turn.
TEST_F(EinflussflaecheTest, EurocodeOvalCaps) {
    TStuetzeEC2 s;
    Dimension(s, stOval, 300, 1200);
    TPointListArray r = Area(s, bvEC2);
    ASSERT_EQ(r.size(), 2u);
    ASSERT_EQ(r[0].size(), 19u);
    EXPECT_TRUE(r[0][0].Equals({-150, -450, 0}, 1e-9f));
    EXPECT_TRUE(r[0][8].Equals({0, -600, 0}, 1e-9f));
    Expect({r[0][17], r[0][18]}, {{150, -300, 0}, {-150, -300, 0}});
    Expect({r[1][17], r[1][18]}, {{-150, 300, 0}, {150, 300, 0}});

    // The end radius 350 is now larger than the cap depth 300, so the cap is a plain circular
    // segment without straight flanks. The arc centre lies at -(1500 - 350) = -1150, and every
    // point must be on that arc.
    Dimension(s, stOval, 700, 3000);
    r = Area(s, bvEC2);
    ASSERT_EQ(r.size(), 2u);
    for (const TPoint3D& p : r[0]) EXPECT_NEAR(p.Distance({0, -1150, 0}), 350, 1e-9);
    EXPECT_NEAR(r[0].front().y, -1200, 1e-9);  // the chord at depth 300
    EXPECT_NEAR(r[0].back().y, -1200, 1e-9);
    EXPECT_NEAR(r[1].front().y, 1200, 1e-9);
    // Compact ovals keep their outline.
    Dimension(s, stOval, 400, 700);
    EXPECT_EQ(Area(s, bvEC2).size(), 1u);
}

TEST_F(EinflussflaecheTest, EurocodeRectanglesAndWalls) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 1000, 300);
    TPointListArray r = Area(s, bvEC2);
    ASSERT_EQ(r.size(), 2u);  // x = 600 < 1000; y = 300 is not below 300
    Expect(r[0], {{-500, 150, 0}, {-500, -150, 0}, {-200, -150, 0}, {-200, 150, 0}});
    // A two-sided wall keeps its full outline here, although a column side of 1000 was cut just
    // above. The US column below also stays in one piece at 3000 x 300.
    Dimension(s, stWandZweiseitig, 1000, 200);
    r = Area(s, bvEC2);
    ASSERT_EQ(r.size(), 1u);
    Expect(r[0], s.Points());
    TStuetzeUS us;
    Dimension(us, stEckig, 3000, 300);
    EXPECT_EQ(Area(us, bvACI318_11_SI).size(), 1u);
}

// SIA 262:2003: with C30/37, fcd = 20 N/mm2, so Vd = Anom / 50 kN.
TEST_F(EinflussflaecheTest, Sia2003CornerShapes) {
    TStuetzeSIA2003 s;
    const TStuetzeRaenderSet obenLinks{srtOben, srtLinks};
    // Anom is the area in mm2 that the polygon must have, lying away from the listed edges. Two
    // edges give a 45 degree cut: 20000 is a triangle with legs of 200, and 100000 leaves out a
    // triangle of 60000 with legs of sqrt(120000) = 346.41, hence 146.41. On 800 x 400 the cut
    // gives widths of 50 and 450, on average 250 x 400. One edge gives a strip, 20000 / 400 = 50
    // deep, and 160000 fills the whole section.
    const struct {
        double A, B, Anom;
        TStuetzeRaenderSet edges;
        TPointList expected;
    } cases[] = {
        {400, 400, 20000, obenLinks, {{200, -200, 0}, {200, 0, 0}, {0, -200, 0}}},
        {400,
         400,
         100000,
         obenLinks,
         {{200, -200, 0}, {200, 200, 0}, {146.41, 200, 0}, {-200, -146.41, 0}, {-200, -200, 0}}},
        {800, 400, 100000, obenLinks, {{400, -200, 0}, {400, 200, 0}, {350, 200, 0}, {-50, -200, 0}}},
        {800,
         400,
         100000,
         TStuetzeRaenderSet{srtUnten, srtRechts},
         {{-400, 200, 0}, {-400, -200, 0}, {-350, -200, 0}, {50, 200, 0}}},
        {400,
         400,
         20000,
         TStuetzeRaenderSet{srtOben, srtRechts},
         {{-200, -200, 0}, {-200, 0, 0}, {0, -200, 0}}},
        {400, 800, 100000, obenLinks, {{200, -400, 0}, {200, 50, 0}, {-200, -350, 0}, {-200, -400, 0}}},
        {400,
         400,
         20000,
         TStuetzeRaenderSet{srtOben},
         {{200, -200, 0}, {200, -150, 0}, {-200, -150, 0}, {-200, -200, 0}}},
        {400,
         400,
         20000,
         TStuetzeRaenderSet{srtUnten},
         {{200, 150, 0}, {200, 200, 0}, {-200, 200, 0}, {-200, 150, 0}}},
        {400,
         400,
         20000,
         TStuetzeRaenderSet{srtLinks},
         {{200, -200, 0}, {200, 200, 0}, {150, 200, 0}, {150, -200, 0}}},
        {400,
         400,
         20000,
         TStuetzeRaenderSet{srtRechts},
         {{-150, -200, 0}, {-150, 200, 0}, {-200, 200, 0}, {-200, -200, 0}}},
        {400,
         400,
         160000,
         TStuetzeRaenderSet{srtOben},
         {{200, -200, 0}, {200, 200, 0}, {-200, 200, 0}, {-200, -200, 0}}},
    };
    for (const auto& c : cases) {
        Dimension(s, stEckig, c.A, c.B, 0, c.edges);
        FLoad.FVd = c.Anom / 50;
        const TPointListArray r = Area(s);
        ASSERT_EQ(r.size(), 1u);
        SCOPED_TRACE(::testing::Message() << c.A << "x" << c.B << " Anom " << c.Anom);
        Expect(r[0], c.expected);
    }
}

TEST_F(EinflussflaecheTest, Sia2003InteriorAndOther) {
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 500, 500);
    EXPECT_EQ(Area(s).size(), 1u);
    Dimension(s, stEckig, 900, 300);
    TPointListArray r = Area(s);
    ASSERT_EQ(r.size(), 2u);
    Expect(r[0], {{-450, 150, 0}, {-450, -150, 0}, {-150, -150, 0}, {-150, 150, 0}});
    Dimension(s, stWandEnde, 0, 1000, 300);
    r = Area(s);
    ASSERT_EQ(r.size(), 2u);
    Expect(r[1], {{200, 150, 0}, {200, -150, 0}, {500, -150, 0}, {500, 150, 0}});
    Dimension(s, stWandEnde, 0, 1000, 500);
    EXPECT_EQ(Area(s).size(), 1u);
    // A two-sided wall has no area under this code, in contrast to the Eurocode, and the mean
    // point of an empty list must come out as the zero point.
    Dimension(s, stWandZweiseitig, 1000, 300);
    EXPECT_TRUE(Area(s).empty());
    EXPECT_TRUE(TEinflussflaecheSIA2003().Schwerpunkt(s, FBeton, &FLoad, bvSIA).Equals(ZeroPoint3D));
}

TEST_F(EinflussflaecheTest, Sia2003RoundColumnArcs) {
    TStuetzeSIA2003 s;
    Dimension(s, stRund, 400, 0, 0, TStuetzeRaenderSet{srtOben});
    // The load asks for 0.4 of the section. A segment opening by 162 degrees holds (2.827 - 0.309)
    // / 6.283 = 0.4008 of the circle, while 161 degrees gives only 0.395. Centred on 270 degrees,
    // away from the top edge, it runs from 189 to 351.
    FLoad.FVd = 0.4 * s.Aeff() / 50;
    TPointListArray r = Area(s);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].front().Equals(ZeroPoint3D.NewPointPolar(200, 189), 1e-9f));
    EXPECT_TRUE(r[0].back().Equals(ZeroPoint3D.NewPointPolar(200, 351), 1e-9f));
    // The same at a left edge is turned a counter-clockwise quarter: bisector 0 degrees.
    Dimension(s, stRund, 400, 0, 0, TStuetzeRaenderSet{srtLinks});
    r = Area(s);
    EXPECT_TRUE(r[0].front().Equals(ZeroPoint3D.NewPointPolar(200, -81), 1e-9f));
    FLoad.FVd = s.Aeff() / 50;
    Dimension(s, stRund, 400, 0, 0, TStuetzeRaenderSet{srtOben});
    r = Area(s);
    EXPECT_EQ(r[0].size(), 32u);  // full turn
}

TEST_F(EinflussflaecheTest, Sia2003OvalCaps) {
    TStuetzeSIA2003 s;
    Dimension(s, stOval, 1200, 300);
    TPointListArray x = Area(s);
    ASSERT_EQ(x.size(), 2u);
    Expect({x[0][17], x[0][18]}, {{-300, -150, 0}, {-300, 150, 0}});
    // Turning the first cap clockwise takes (-300, -150) to (-150, 300), so the list starts with
    // the upper cap, whereas the Eurocode list starts with the lower one.
    Dimension(s, stOval, 300, 1200);
    TPointListArray y = Area(s);
    ASSERT_EQ(y.size(), 2u);
    Expect({y[0][17], y[0][18]}, {{-150, 300, 0}, {150, 300, 0}});  // turned clockwise
}

TEST_F(EinflussflaecheTest, Sia2003MeanPoint) {
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 1000, 1000);
    const TEinflussflaecheSIA2003 e;
    EXPECT_NEAR(e.Schwerpunkt(s, FBeton, &FLoad, bvSIA).VectorLength(), 0, 1e-9);
    Dimension(s, stEckig, 400, 400, 0, TStuetzeRaenderSet{srtOben, srtLinks});
    // 400 kN needs 20000 mm2, the triangle (200, -200), (200, 0), (0, -200), whose mean is 400 / 3
    // and -400 / 3. The four corner squares before it cancel out to zero.
    FLoad.FVd = 400;
    const TPoint3D p = e.Schwerpunkt(s, FBeton, &FLoad, bvSIA);
    EXPECT_NEAR(p.x, 400.0 / 3, 1e-9);
    EXPECT_NEAR(p.y, -400.0 / 3, 1e-9);
}

// A column of another code and a missing load must both be refused with an exception, the latter
// even for a column that has not been sized.
TEST_F(EinflussflaecheTest, Sia2003NeedsItsOwnClasses) {
    TStuetzeEC2 wrong;
    Dimension(wrong, stEckig, 400, 400);
    EXPECT_THROW(TEinflussflaecheSIA2003().AsPointListArray(wrong, FBeton, &FLoad, bvSIA),
                 std::invalid_argument);
    TStuetzeSIA2003 s;
    EXPECT_THROW(TEinflussflaecheSIA2003().AsPointListArray(s, FBeton, nullptr, bvSIA),
                 std::invalid_argument);
}

}  // namespace
}  // namespace pzw
