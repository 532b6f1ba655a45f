/*
 * Checks the control perimeters of TRundschnittEC2 for rectangular, round, oval and wall supports
 * and for a steel head against lengths worked out by hand. A test dimensions a support, builds the
 * chain through InitRundschnitt or the helper Build, and reads it back: u() is the counted length
 * without dividers and free edges, Reander() names the slab edges the shape uses, and the segments
 * give type and position. Corner shapes are compared with their mirror image instead of a number.
 * Lengths are in millimetres.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "design/rundschnitt_ec2.h"
#include "parameter/model/beton.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

using RundschnittEC2Test = PerimeterTest<TRundschnittEC2>;

// The perimeter lies 400 outside the faces: four sides of 400 and four quarter arcs of radius 400
// give 1600 + 800 pi = 4113.3. No side is shortened, so the rail axes of the segments all meet in
// the column centre.
TEST_F(RundschnittEC2Test, SquareColumnAt2d) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 400, 400);
    TRundschnittEC2 r;
    r.InitRundschnitt(s, FBeton, 200, 400, false);
    EXPECT_EQ(r.Count(), 12);
    EXPECT_EQ(CountOf(r, rtRegular), 12);
    EXPECT_NEAR(r.u(), 1600 + 800 * kPiD, 1e-9);
    for (const auto& seg : r.List()) EXPECT_TRUE(seg->MittelPunktSchienenAchse().Equals(ZeroPoint3D));
    EXPECT_EQ(r.Reander(), TStuetzeRaenderSet{});
}

TEST_F(RundschnittEC2Test, LongSideReducedToItsEffectiveLength) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 300, 1200);
    TRundschnittEC2 r;
    r.InitRundschnitt(s, FBeton, 200, 400, false);
    // b1 = 300, a1 = min(1200, 600, 900) = 600: the middle 600 of each long side divides.
    EXPECT_NEAR(LengthOf(r, rtDivider), 2 * 600, 1e-9);
    EXPECT_NEAR(r.u(), 2 * 300 + 2 * 600 + 800 * kPiD, 1e-9);
    for (const auto& seg : r.List()) {
        const TPoint3D m = seg->MittelPunktSchienenAchse();
        EXPECT_NEAR(m.x, 0, 1e-12);
        // The effective 600 is split into 300 at each end of the column. Such an end piece reaches
        // from y = 300 to 600, and its middle, 450, is the centre the rails there point to.
        EXPECT_NEAR(std::fabs(m.y), 450, 1e-12);
        if (seg->Typ() == rtDivider) {
            // The divider lies on the perimeter beside the long face, at 300 / 2 + 400 = 550, and
            // stays within the middle 600, that is y from -300 to 300.
            EXPECT_NEAR(std::fabs(seg->P1().x), 550, 1e-12);
            EXPECT_LE(std::fabs(seg->P1().y), 300 + 1e-9);
        }
    }
}

// A top-right corner is the mirror image of the top-left corner of the same column.
TEST_F(RundschnittEC2Test, TopRightCornerMirrorsTopLeft) {
    // The cases cover unequal edge distances in both orders and a column standing directly on both
    // edges with a large R.
    const struct {
        double A, B, RandA, RandB, R;
    } cases[] = {{300, 500, 150, 100, 400}, {400, 400, 50, 300, 400}, {600, 250, 0, 0, 1200}};
    for (const auto& c : cases) {
        TStuetzeEC2 left, right;
        Dimension(left, stEckig, c.A, c.B, 0, {srtOben, srtLinks}, c.RandA, c.RandB);
        Dimension(right, stEckig, c.A, c.B, 0, {srtOben, srtRechts}, c.RandA, c.RandB);
        const auto pl = Build(left, 200, c.R), pr = Build(right, 200, c.R);
        const TRundschnittEC2 &l = *pl, &r = *pr;
        EXPECT_NEAR(r.u(), l.u(), 1e-9) << c.A << "x" << c.B;
        EXPECT_NEAR(r.A(), l.A(), 1e-6 * l.A()) << c.A << "x" << c.B;
        ASSERT_EQ(r.Count(), l.Count());
        // Mirroring reverses the sense of travel, so a start point may turn into an end point. In
        // a closed chain the end of one segment is the start of the next, so the sorted start
        // points still match. Rounding to a millionth of a millimetre keeps rounding noise out of
        // the exact comparison.
        std::vector<std::pair<double, double>> lp, rp;
        for (const auto& s : l.List())
            lp.emplace_back(std::round(-s->P1().x * 1e6), std::round(s->P1().y * 1e6));
        for (const auto& s : r.List())
            rp.emplace_back(std::round(s->P1().x * 1e6), std::round(s->P1().y * 1e6));
        std::sort(lp.begin(), lp.end());
        std::sort(rp.begin(), rp.end());
        EXPECT_EQ(lp, rp) << c.A << "x" << c.B;
        // Mirroring about the vertical axis keeps top and bottom and swaps left and right.
        TStuetzeRaenderSet mirrored;
        for (auto e : {srtOben, srtUnten}) {
            if (l.Reander().Contains(e)) mirrored.Include(e);
        }
        if (l.Reander().Contains(srtLinks)) mirrored.Include(srtRechts);
        if (l.Reander().Contains(srtRechts)) mirrored.Include(srtLinks);
        EXPECT_EQ(r.Reander(), mirrored) << c.A << "x" << c.B;
    }
}

TEST_F(RundschnittEC2Test, EdgeChoice) {
    const struct {
        const char* what;
        TStuetzeRaenderSet edges;
        // Distance from the column face to the top or bottom edge. With R = 200 a distance of 100
        // puts the edge inside the interior perimeter, while 1000 leaves it clear.
        double randB;
        bool flup;
        TStuetzeRaenderSet reander;
    } cases[] = {
        // The interior perimeter (u = 1600 + 400 pi) stays clear of an edge 1000 away and is
        // shorter than the edge shape.
        {"far top edge", {srtOben}, 1000, false, {}},
        {"far top edge, always the edge shape", {srtOben}, 1000, true, {srtOben}},
        {"near top edge", {srtOben}, 100, false, {srtOben}},
        {"top and bottom count as top", {srtOben, srtUnten}, 100, false, {srtOben}},
        {"near bottom edge", {srtUnten}, 100, false, {srtUnten}},
        {"corner, always the corner shape", {srtOben, srtLinks}, 1000, true, {srtOben, srtLinks}},
    };
    for (const auto& c : cases) {
        TStuetzeEC2 s;
        Dimension(s, stEckig, 400, 400, 0, c.edges, 100, c.randB);
        TRundschnittEC2 r;
        // The shape is chosen while the chain is built, so the flag has to be set before
        // InitRundschnitt.
        r.SetAlwaysFlup(c.flup);
        r.InitRundschnitt(s, FBeton, 200, 200, false);
        EXPECT_EQ(r.Reander(), c.reander) << c.what;
        // Free-edge segments must appear exactly when an edge is reported, so the segment types
        // and Reander() cannot drift apart.
        EXPECT_EQ(CountOf(r, rtEdge) > 0, !c.reander.IsEmpty()) << c.what;
    }
}

// The steps work on one chain, each starting from the edges the step before left behind, so their
// order matters.
TEST_F(RundschnittEC2Test, TurningAndMirroringCarryTheEdges) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 400, 400, 0, {srtOben, srtLinks}, 50, 50);
    auto pr = Build(s, 200, 400);
    TRundschnittEC2& r = *pr;
    ASSERT_EQ(r.Reander(), (TStuetzeRaenderSet{srtOben, srtLinks}));
    r.Mirror();
    EXPECT_EQ(r.Reander(), (TStuetzeRaenderSet{srtOben, srtRechts}));
    // A positive angle turns counter-clockwise: the top edge becomes the left one and the right
    // edge becomes the top one.
    r.Rotate(90);
    EXPECT_EQ(r.Reander(), (TStuetzeRaenderSet{srtLinks, srtOben}));
    r.Rotate(180);
    EXPECT_EQ(r.Reander(), (TStuetzeRaenderSet{srtRechts, srtUnten}));
    // The edge set knows only four directions, so an eighth of a turn leaves it as it was.
    r.Rotate(45);
    EXPECT_EQ(r.Reander(), (TStuetzeRaenderSet{srtRechts, srtUnten}));
}

TEST_F(RundschnittEC2Test, RoundColumns) {
    const struct {
        const char* what;
        TStuetzeRaenderSet edges;
        double randB;
        double u;
        TStuetzeRaenderSet reander;
    } cases[] = {
        {"no edge: circle of radius 600", {}, 0, 1200 * kPiD, {}},
        // The circle crosses the edge line y = 300: half circle and two sides of 300.
        {"100 from a top edge", {srtOben}, 100, 600 * kPiD + 600, {srtOben}},
        {"100 from a bottom edge", {srtUnten}, 100, 600 * kPiD + 600, {srtUnten}},
    };
    for (const auto& c : cases) {
        TStuetzeEC2 s;
        Dimension(s, stRund, 400, 400, 0, c.edges, 0, c.randB);
        const auto pr = Build(s, 200, 400);
        const TRundschnittEC2& r = *pr;
        EXPECT_NEAR(r.u(), c.u, 1e-9) << c.what;
        EXPECT_EQ(r.Reander(), c.reander) << c.what;
    }
    // The top-right corner is the top-left one mirrored.
    TStuetzeEC2 tl, tr;
    // The distances to the side and to the top differ, so mixing them up in only one of the two
    // corners would change its length.
    Dimension(tl, stRund, 400, 400, 0, {srtOben, srtLinks}, 150, 100);
    Dimension(tr, stRund, 400, 400, 0, {srtOben, srtRechts}, 150, 100);
    const auto pl = Build(tl, 200, 400), pr = Build(tr, 200, 400);
    const TRundschnittEC2 &l = *pl, &r = *pr;
    EXPECT_NEAR(r.u(), l.u(), 1e-9);
    EXPECT_EQ(r.Reander(), (TStuetzeRaenderSet{srtOben, srtRechts}));
}

TEST_F(RundschnittEC2Test, WallsAndOvals) {
    // rho is the end radius of the ovals 300 wide, half their width, and Rr the radius of the
    // perimeter around those ends.
    const double R = 400, rho = 150, Rr = R + rho;
    // Oval 1600 x 400 with d = 100: L = 300 < 2 rho = 400, so each end counts the arc whose
    // ends lie L/2 from the oval's tip: half-angle acos((rho' - L/2) / (R + rho')).
    const double rho2 = 200, Rr2 = R + rho2;
    // The centre of the end arc lies 200 from the tip and the counted arc ends 150 from it, 50
    // short of the centre: cos = 50 / 600, about 85.2 degrees to either side of the axis. Two ends
    // with two halves each give 4 * 1.4874 * 600, about 3570.
    const double halfAngle = std::acos((rho2 - 150) / Rr2);
    const struct {
        const char* what;
        TStuetzentyp typ;
        double A, B, C, d, u;
    } cases[] = {
        {"wall corner C 300, R 200", stWandEcke, 0, 0, 300, 200, 0},
        {"wall end 1000 wide, 800 long", stWandEnde, 0, 1000, 800, 200, 1600 + R * kPiD + 600},
        {"wall end 400 wide", stWandEnde, 0, 400, 800, 200, 1600 + R * kPiD + 400},
        {"continuous wall, one side", stWandEinseitig, 300, 1000, 0, 200, 1000},
        {"continuous wall, both sides", stWandZweiseitig, 300, 1000, 0, 200, 2000},
        {"oval 2:1 is not reduced", stOval, 600, 300, 0, 200, 2 * (600 - 300) + 2 * kPiD * Rr},
        {"oval 1200 x 300, L = 600", stOval, 1200, 300, 0, 200, 4 * (300 - rho) + 2 * kPiD * Rr},
        {"oval 300 x 1200, L = 600", stOval, 300, 1200, 0, 200, 4 * (300 - rho) + 2 * kPiD * Rr},
        {"oval 1600 x 400, L = 300", stOval, 1600, 400, 0, 100, 2 * 2 * halfAngle * Rr2},
        {"oval 400 x 1600, L = 300", stOval, 400, 1600, 0, 100, 2 * 2 * halfAngle * Rr2},
    };
    for (const auto& c : cases) {
        TStuetzeEC2 s;
        Dimension(s, c.typ, c.A, c.B, c.C);
        const auto pr = Build(s, c.d, c.typ == stWandEcke ? 200 : R);
        const TRundschnittEC2& r = *pr;
        // The wall corner has its own radius of 200, so its length is put in here and the 0 in the
        // table is not used: two legs of 300 and a quarter arc of 200 * pi / 2 = 100 pi.
        const double u = c.typ == stWandEcke ? 600 + 100 * kPiD : c.u;
        EXPECT_NEAR(r.u(), u, 1e-9 * u) << c.what;
    }
    // Beside a continuous wall the perimeter runs straight and parallel to the faces, so its
    // length is twice 1000 at whatever distance, 0 included.
    for (const double r2 : {0.0, 100.0, 800.0}) {
        TStuetzeEC2 s;
        Dimension(s, stWandZweiseitig, 300, 1000);
        EXPECT_NEAR(Build(s, 200, r2)->u(), 2000, 1e-9) << r2;
    }
}

TEST_F(RundschnittEC2Test, SteelHead) {
    TStahlpilz head;
    head.Fx.SetValueAndUnit(0, lu_mm, true);
    head.Fy.SetValueAndUnit(0, lu_mm, true);
    TRundschnittEC2 r;
    // A head without extent leaves only the circle of radius 400 about the centre, made of four
    // arcs.
    r.InitRundschnittStahlpilz(head, FBeton, 200, 400, true);
    EXPECT_EQ(r.Count(), 4);
    EXPECT_EQ(CountOf(r, rtRegular), 4);
    EXPECT_NEAR(r.u(), 800 * kPiD, 1e-9);
    head.Fx.SetValueAndUnit(-5, lu_mm, true);  // a negative size counts as 0
    head.Fy.SetValueAndUnit(-5, lu_mm, true);
    // The same object is built again: a count of 4 and not 8 shows that the new chain replaces the
    // old one.
    r.InitRundschnittStahlpilz(head, FBeton, 200, 400, true);
    EXPECT_EQ(r.Count(), 4);
    EXPECT_NEAR(r.u(), 800 * kPiD, 1e-9);
    // 600 x 300 with d = 200: b1 = 300, a1 = min(600, 600, 900), nothing reduced.
    head.Fx.SetValueAndUnit(600, lu_mm, true);
    head.Fy.SetValueAndUnit(300, lu_mm, true);
    r.InitRundschnittStahlpilz(head, FBeton, 200, 400, true);
    EXPECT_NEAR(r.u(), 2 * (600 + 300) + 800 * kPiD, 1e-9);
    EXPECT_EQ(CountOf(r, rtDivider), 0);
}

TEST_F(RundschnittEC2Test, SoilPressureChainIsTheDesignChain) {
    TStuetzeEC2 s;
    // A long column near an edge brings both a reduced side and the edge choice into the
    // comparison.
    Dimension(s, stEckig, 300, 1200, 0, {srtOben}, 0, 150);
    TRundschnittEC2 a, b;
    a.InitRundschnitt(s, FBeton, 200, 400, false);
    // The last argument differs from the call above, so the exact equality below also shows that
    // it does not alter the chain for this column.
    b.InitRundschnitt_Bodenpressung(s, FBeton, 200, 400, true);
    EXPECT_EQ(a.Count(), b.Count());
    EXPECT_EQ(a.u(), b.u());
    EXPECT_EQ(a.A(), b.A());
}

}  // namespace
}  // namespace pzw
