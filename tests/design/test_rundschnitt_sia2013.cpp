#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "design/rundschnitt_ec2.h"
#include "parameter/model/beton.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

using RundschnittSIA2013Test = PerimeterTest<TRundschnittSIA2013>;

TEST_F(RundschnittSIA2013Test, LongSidesCount1point5dAtEachCorner) {
    TStuetzeSIA2013 s;
    Dimension(s, stEckig, 400, 1000);
    const double R = 100;
    const auto sia = Build(s, 200, R);
    // 3d = 600 < 1000: 300 at each corner of a long side counts, the middle 400 divides.
    EXPECT_NEAR(LengthOf(*sia, rtDivider), 2 * 400, 1e-9);
    EXPECT_NEAR(sia->u(), 2 * 400 + 4 * 300 + 2 * kPiD * R, 1e-9);
    for (const auto& seg : sia->List()) {
        EXPECT_NEAR(std::fabs(seg->MittelPunktSchienenAchse().y), 500 - 150, 1e-12);
        EXPECT_NEAR(seg->MittelPunktSchienenAchse().x, 0, 1e-12);
    }
    // The Eurocode perimeter counts a1 = 800 of the same sides: 400 at each end.
    const auto ec2 = Build<TRundschnittEC2>(s, 200, R);
    EXPECT_NEAR(LengthOf(*ec2, rtDivider), 2 * 200, 1e-9);
}

TEST_F(RundschnittSIA2013Test, Shapes) {
    const double R = 100;
    const struct {
        const char* what;
        TStuetzentyp typ;
        double A, B, C, u, divider;
    } cases[] = {
        {"square of side 3d is not reduced", stEckig, 600, 600, 0, 2400 + 2 * kPiD * R, 0},
        {"continuous wall, both sides", stWandZweiseitig, 300, 1000, 0, 0, 0},
        {"continuous wall, one side", stWandEinseitig, 300, 1000, 0, 0, 0},
        // Ratio 0.375 and 800 >= 600: reduced with L = 600 >= 2 rho, the middle 200 of each
        // straight side divides.
        {"oval 300 x 800", stOval, 300, 800, 0, 2 * kPiD * (R + 150) + 4 * (300 - 150), 2 * 200},
        // Ratio 0.375 but no side reaches 3d = 600: the whole oval counts.
        {"oval 150 x 400", stOval, 150, 400, 0, 2 * kPiD * (R + 75) + 2 * (400 - 150), 0},
        {"wall corner", stWandEcke, 0, 0, 300, 600 + kPiD * R / 2, 0},
    };
    for (const auto& c : cases) {
        TStuetzeSIA2013 s;
        Dimension(s, c.typ, c.A, c.B, c.C);
        const auto r = Build(s, 200, R);
        EXPECT_NEAR(r->u(), c.u, 1e-9 * std::max(1.0, c.u)) << c.what;
        EXPECT_NEAR(LengthOf(*r, rtDivider), c.divider, 1e-9) << c.what;
    }
}

TEST_F(RundschnittSIA2013Test, ContinuousWallKeepsTheEdgeSet) {
    TStuetzeSIA2013 s;
    Dimension(s, stEckig, 400, 400, 0, {srtOben}, 0, 10);
    TRundschnittSIA2013 r;
    r.InitRundschnitt(s, FBeton, 200, 100, false);
    ASSERT_EQ(r.Reander(), TStuetzeRaenderSet{srtOben});
    Dimension(s, stWandZweiseitig, 300, 1000);
    r.InitRundschnitt(s, FBeton, 200, 100, false);
    EXPECT_EQ(r.Count(), 0);
    EXPECT_EQ(r.Reander(), TStuetzeRaenderSet{srtOben});
}

// Openings are seen by their own sector, not widened as under the Eurocode.
TEST_F(RundschnittSIA2013Test, OpeningSectorIsTheOpeningsOwn) {
    TAussparung gap;
    gap.InitRectangle({1000, 0, 0}, 400, 20);  // seen 20 wide, narrower than sqrt(400 x 20)
    TRundschnittSIA2013 sia;
    TRundschnittEC2 ec2;
    EXPECT_LT(ec2.GetGapStartAngle(gap, ZeroPoint3D), sia.GetGapStartAngle(gap, ZeroPoint3D));
    EXPECT_EQ(sia.GetGapStartAngle(gap, ZeroPoint3D), gap.StartAngle(ZeroPoint3D));
    EXPECT_EQ(ec2.GetGapStartAngle(gap, ZeroPoint3D), gap.StartAngle_EC(ZeroPoint3D));
}

TEST_F(RundschnittSIA2013Test, SteelHeadChainsAgree) {
    TStahlpilz head;
    head.Fx.SetValueAndUnit(1000, lu_mm, true);
    head.Fy.SetValueAndUnit(400, lu_mm, true);
    TRundschnittSIA2013 a, b;
    a.InitRundschnittStahlpilz(head, FBeton, 200, 100, true);
    b.InitRundschnitt_BodenpressungStahlpilz(head, FBeton, 200, 100, false);
    // 3d = 600 < 1000: 300 at each corner of the long sides.
    EXPECT_NEAR(a.u(), 2 * 400 + 4 * 300 + 2 * kPiD * 100, 1e-9);
    EXPECT_EQ(a.u(), b.u());
    EXPECT_EQ(a.Count(), b.Count());
}

// The soil-pressure relief reads the area inside the code's perimeter at the radius, in m2.
TEST_F(RundschnittSIA2013Test, SoilPressureArea) {
    FBeton.FNutzhoehe_dx.SetValueAndUnit(400, lu_mm, true);
    FBeton.FNutzhoehe_dy.SetValueAndUnit(400, lu_mm, true);
    const double R = 300, A = 400, B = 600;
    // 3d = 1200: nothing shortened, the area is the outline offset by R (chords of 1/1024 turn).
    const double area = (A * B + 2 * (A + B) * R + kPiD * R * R) * 1e-6;
    TStuetzeSIA2013 sia;
    Dimension(sia, stEckig, A, B);
    EXPECT_NEAR(sia.A_Bodenpressung(nullptr, FBeton, R, nullptr), area, 1e-5 * area);
    TStuetzeEC2 ec2;
    Dimension(ec2, stEckig, A, B);
    EXPECT_NEAR(ec2.A_Bodenpressung(nullptr, FBeton, R, nullptr), area, 1e-5 * area);
    TStahlpilz head;
    head.Fx.SetValueAndUnit(1000, lu_mm, true);
    head.Fy.SetValueAndUnit(800, lu_mm, true);
    const double headArea = (1000 * 800 + 2 * 1800 * R + kPiD * R * R) * 1e-6;
    EXPECT_NEAR(sia.A_Bodenpressung(&head, FBeton, R, nullptr), headArea, 1e-5 * headArea);
    // The Eurocode relief does not look at the head.
    EXPECT_NEAR(ec2.A_Bodenpressung(&head, FBeton, R, nullptr), area, 1e-5 * area);
}

}  // namespace
}  // namespace pzw
