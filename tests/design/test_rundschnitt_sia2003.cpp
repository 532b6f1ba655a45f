#include <gtest/gtest.h>

#include <cmath>

#include "design/rundschnitt_sia2003.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// Concrete C30/37 (fcd 20 N/mm2, so Anom = Vd 1000 / 20 = 50 Vd mm2), d = 200.
class RundschnittSIA2003Test : public PerimeterTest<TRundschnittSIA2003> {
  protected:
    void SetUp() override {
        PerimeterTest::SetUp();
        FBeton.FBetonGuete = bgC30_37;
        FLoad.Initialize();
    }
    // The design section: dv = 200, r = 100, L = L30 = 300 unless told.
    std::unique_ptr<TRundschnittSIA2003> Build(const TStuetzeSIA2003& s, double L30 = 300, double r = 100,
                                               double C30 = 0) {
        auto p = std::make_unique<TRundschnittSIA2003>();
        p->InitRundschnitt(s, FBeton, FLoad, 200, 300, L30, r, C30, bvSIA);
        return p;
    }
    TLoadEU FLoad;
};

TEST_F(RundschnittSIA2003Test, InnerRectangles) {
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 400, 400);
    auto r = Build(s);
    EXPECT_NEAR(r->u(), 1600 + 200 * kPiD, 1e-9);
    EXPECT_EQ(CountOf(*r, rtDivider), 0);
    for (const auto& seg : r->List()) EXPECT_TRUE(seg->MittelPunktSchienenAchse().Equals(ZeroPoint3D));

    Dimension(s, stEckig, 1000, 300);
    r = Build(s);
    // 300 counted from each corner of the long sides, the middle 400 divides.
    EXPECT_NEAR(LengthOf(*r, rtDivider), 2 * 400, 1e-9);
    EXPECT_NEAR(r->u(), 2 * 600 + 2 * 300 + 200 * kPiD, 1e-9);
    for (const auto& seg : r->List()) {
        EXPECT_NEAR(std::fabs(seg->MittelPunktSchienenAchse().x), 350, 1e-12);
        EXPECT_NEAR(seg->MittelPunktSchienenAchse().y, 0, 1e-12);
    }
}

TEST_F(RundschnittSIA2003Test, SegmentAngleInWholeDegrees) {
    const double R = 200;
    const auto area = [&](double deg) {
        const double t = deg * kPiD / 180;
        return (t - std::sin(t)) * R * R / 2;
    };
    EXPECT_EQ(TRundschnittSIA2003::SegmentWinkel(area(100) * (1 + 1e-9), 1e9, R), 101);
    EXPECT_EQ(TRundschnittSIA2003::SegmentWinkel(area(100) * (1 - 1e-9), 1e9, R), 100);
    EXPECT_EQ(TRundschnittSIA2003::SegmentWinkel(0, 1e9, R), 0);
    EXPECT_EQ(TRundschnittSIA2003::SegmentWinkel(2, 1, R), 360);
}

TEST_F(RundschnittSIA2003Test, RectangleAtATopEdge) {
    // W = dv + tan 30 (r - dv / 2) = 200 at r = 100.
    const struct { double RB, top; } cases[] = {{50, 200 + 50}, {1000, 200 + 200}};
    for (const auto& c : cases) {
        TStuetzeSIA2003 s;
        Dimension(s, stEckig, 400, 400, 0, {srtOben}, 0, c.RB);
        FLoad.FVd = 1e6;  // full support
        const auto r = Build(s);
        double top = -1e9;
        for (const auto& seg : r->List()) {
            if (seg->Typ() == rtEdge) {
                top = seg->P1().y;
                EXPECT_NEAR(seg->P2().y, top, 1e-9);
            }
        }
        EXPECT_NEAR(top, c.top, 1e-9) << c.RB;
        // Two sides of 200 + top above the face, the bottom side and two quarter arcs.
        EXPECT_NEAR(r->u(), 2 * (c.top + 200) + 400 + 100 * kPiD, 1e-9) << c.RB;
    }
}

TEST_F(RundschnittSIA2003Test, Ovals) {
    const double r = 100;
    const struct {
        const char* what;
        double A, B, L30, u, divider;
    } cases[] = {
        {"600 x 300 is plain", 600, 300, 300, 2 * kPiD * (r + 150) + 4 * 150, 0},
        {"1200 x 300, L30 450", 1200, 300, 450, 2 * kPiD * (r + 150) + 4 * 300, 2 * 300},
    };
    for (const auto& c : cases) {
        TStuetzeSIA2003 s;
        Dimension(s, stOval, c.A, c.B);
        const auto p = Build(s, c.L30, r);
        EXPECT_NEAR(p->u(), c.u, 1e-9) << c.what;
        EXPECT_NEAR(LengthOf(*p, rtDivider), c.divider, 1e-9) << c.what;
    }
    TStuetzeSIA2003 s;
    Dimension(s, stOval, 600, 300);
    const auto p = Build(s);
    for (const auto& seg : p->List()) {
        EXPECT_TRUE(seg->MittelPunktSchienenAchse().Equals(ZeroPoint3D));
        if (seg->IsArc()) {
            EXPECT_NEAR(seg->Radius(), r + 150, 1e-12);
            EXPECT_NEAR(std::fabs(seg->MittelPunkt().x), 150, 1e-12);
        }
    }
}

TEST_F(RundschnittSIA2003Test, CircularColumnAtAnEdge) {
    const double D = 400, Rp = 300, W = 200;
    TStuetzeSIA2003 s;
    // Full support: the lower half circle, sides up to min(R + RB, R + W), an edge closing.
    Dimension(s, stRund, D, D, 0, {srtOben}, 0, 1000);
    FLoad.FVd = 1e6;
    EXPECT_NEAR(Build(s)->u(), kPiD * Rp + 2 * (200 + W), 1e-6);
    Dimension(s, stRund, D, D, 0, {srtOben}, 0, 50);
    EXPECT_NEAR(Build(s)->u(), kPiD * Rp + 2 * (200 + 50), 1e-6);
    // Small load: the arc of the segment angle around the bottom and two pieces of length W.
    Dimension(s, stRund, D, D, 0, {srtOben}, 0, 1000);
    FLoad.FVd = 100;  // Anom 5000 mm2
    const int theta = TRundschnittSIA2003::SegmentWinkel(5000, s.Aeff(), D / 2);
    const auto segArea = [&](double deg) {
        const double t = deg * kPiD / 180;
        return (t - std::sin(t)) * 200 * 200 / 2;
    };
    EXPECT_GE(segArea(theta), 5000);
    EXPECT_LT(segArea(theta - 1), 5000);
    const auto p = Build(s);
    EXPECT_NEAR(p->u(), Rp * theta * kPiD / 180 + 2 * W, 1e-6);
    EXPECT_GT(CountOf(*p, rtEdge), 0);
}

TEST_F(RundschnittSIA2003Test, WallsAndNoWalls) {
    TStuetzeSIA2003 s;
    Dimension(s, stWandEinseitig, 300, 1000);
    EXPECT_EQ(Build(s)->Count(), 0);
    // Wall corner C = 300 cut at C30 = 450 from its outer faces: two legs of 450 and the
    // quarter arc count.
    Dimension(s, stWandEcke, 0, 0, 300);
    EXPECT_NEAR(Build(s, 300, 100, 450)->u(), 2 * 450 + 100 * kPiD / 2, 1e-9);
    // Wall end 1000 wide, end face C = 300, C30 = 450: sides counted from the face to the cut,
    // the end face 450 from each corner, the middle 100 divides.
    Dimension(s, stWandEnde, 0, 1000, 300);
    const auto p = Build(s, 300, 100, 450);
    EXPECT_NEAR(p->u(), 2 * 450 + 100 * kPiD + 2 * 450, 1e-9);
    EXPECT_NEAR(LengthOf(*p, rtDivider), 100, 1e-9);
}

TEST_F(RundschnittSIA2003Test, CornerColumnsAndSoilPressureChain) {
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 400, 400, 0, {srtOben, srtLinks}, 50, 50);
    FLoad.FVd = 1e6;
    const auto p = Build(s);
    // Full support: both edges within W, counted: the right side up to the edge, the bottom
    // side out to the left edge, the quarter arc.
    EXPECT_NEAR(p->u(), (200 + 250) + (250 + 200) + 100 * kPiD / 2, 1e-9);
    TRundschnittSIA2003 q;
    q.InitRundschnitt_Bodenpressung(s, FBeton, FLoad, 200, 300, 300, 100, 0, bvSIA);
    EXPECT_EQ(q.Count(), p->Count());
    EXPECT_EQ(q.u(), p->u());
    // The top-right corner is the top-left one turned: same length.
    Dimension(s, stEckig, 400, 400, 0, {srtOben, srtRechts}, 50, 50);
    EXPECT_NEAR(Build(s)->u(), p->u(), 1e-9);
}

// The soil-pressure relief of a footing: the area inside the perimeter built at the slab
// thickness h = 250 for the load's Vd, in m2. With r = 300 the perimeter reaches
// W = h + tan 30 (r - h / 2) beyond the column towards a free edge.
TEST_F(RundschnittSIA2003Test, SoilPressureAreaFollowsTheLoad) {
    FBeton.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    const double r = 300, A = 400, W = 250 + std::tan(kPiD / 6) * (r - 125);
    // Below the column the offset outline: the rectangle A + 2r wide up to the level y
    // above the lower face, the strip A x r and two quarter circles.
    const auto edgeArea = [&](double y) { return (A + 2 * r) * y + A * r + kPiD * r * r / 2; };
    struct Case {
        const char* name;
        TStuetzeRaenderSet edges;
        double Vd, area;
    };
    const Case cases[] = {
        {"inner column: the outline offset by r", {}, 700, A * A + 4 * A * r + kPiD * r * r},
        // Full support: the sides run out to the edge 100 above the column.
        {"edge, full support", {srtOben}, 1e6, edgeArea(A + 100)},
        // Vd 800 kN needs 800e3 / 20 = 40000 mm2, a strip 100 deep: the sides stop W above it.
        {"edge, reduced support", {srtOben}, 800, edgeArea(40000 / A + W)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TStuetzeSIA2003 s;
        Dimension(s, stEckig, A, A, 0, c.edges, 0, 100);
        FLoad.FVd = c.Vd;
        // Rounding every point to whole millimetres shifts the outline by under 0.75 mm.
        const double tol = (2 * A + 2 * A + 2 * kPiD * r + 4 * W) * 0.75;
        EXPECT_NEAR(s.A_Bodenpressung(nullptr, FBeton, r, &FLoad), c.area * 1e-6, tol * 1e-6);
    }
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, A, A);
    // Without a load there is nothing to build the perimeter for: no relief.
    EXPECT_EQ(s.A_Bodenpressung(nullptr, FBeton, r, nullptr), 0.0);
    // A footing relieves the area times the soil pressure; a floor slab nothing.
    FBeton.FBauteilposition = btFundamentPlatte;
    FLoad.FBodenpressung = 150;
    const double inner = (A * A + 4 * A * r + kPiD * r * r) * 1e-6;
    EXPECT_NEAR(FLoad.GetDeltaVdBodenpressung(nullptr, s, FBeton, r), 150 * inner, 150 * 0.01 * inner);
    FBeton.FBauteilposition = btMassivDecke;
    EXPECT_EQ(FLoad.GetDeltaVdBodenpressung(nullptr, s, FBeton, r), 0.0);
}

}  // namespace
}  // namespace pzw
