// The position's plan geometry: outlines, extents, span ratio, reinforcement zones and bar
// spacings.

#include <gtest/gtest.h>

#include <cmath>

#include "metric_units_fixture.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/stahlpilz_result.h"
#include "support_strip_fixture.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

// Shares the setup of the geometry tests: positions with known column size and effective depth,
// and an optional result with one rail, so that expected coordinates can be worked out by hand in
// millimetres.
class PositionGeometryTest : public MetricUnitsTest {
  protected:
    // The sizes are set after Initialize, so that its defaults cannot overwrite them. The depth d
    // goes into both directions, which lets the tests use a single d in their formulas, and bar
    // reinforcement is set off explicitly.
    static std::unique_ptr<TPZWPosition> Make(TBemessungsvorschriftPZW aCode, double A, double B, double d) {
        auto p = std::make_unique<TPZWPosition>(aCode);
        p->UpdateUnitSystem();
        p->Initialize();
        p->FStuetze->FA.SetValueAndUnit(A, lu_mm, true);
        p->FStuetze->FB.SetValueAndUnit(B, lu_mm, true);
        p->FBeton->FNutzhoehe_dx.SetValueAndUnit(d, lu_mm, true);
        p->FBeton->FNutzhoehe_dy.SetValueAndUnit(d, lu_mm, true);
        p->FBewehrung->FStabbewehrung = false;
        return p;
    }
    // The order of the arguments is left, right, above, below: the first pair lies along x and the
    // second along y.
    static void SetSpans(TPZWPosition& p, double l, double r, double o, double u) {
        p.FLoad->FLLinks.SetValueAndUnit(l, lu_mm, true);
        p.FLoad->FLRechts.SetValueAndUnit(r, lu_mm, true);
        p.FLoad->FLOben.SetValueAndUnit(o, lu_mm, true);
        p.FLoad->FLUnten.SetValueAndUnit(u, lu_mm, true);
    }
    // A calculated current result whose first standard string has one rail of aLength mm.
    static void AddCalculatedResult(TPZWPosition& p, double aLength) {
        // The result is created for the code, column size, type and depth the position has at this
        // moment, so a test has to finish its geometry before calling this helper.
        TCustomResultEU* result =
            p.FResultList->NewResult(p.Bemessungsvorschrift(), p.FStuetze->A(), p.FStuetze->B(),
                                     p.FStuetze->FTyp, p.FBeton->Nutzhoehe());
        result->FResultKind = rkPZWErforderlich;
        TSchienenstrang* s = result->Stranglist()->NewStrang(leaOrthogonal);
        TAnkerschiene* rail = s->SchienenList().NewRail(s);
        rail->FStart = 100;
        rail->FLength = aLength;
        // The new result is made the current one, which is the one the extents are then expected
        // to follow.
        p.FResultList->SetCurrentResult(result);
    }
};

TEST_F(PositionGeometryTest, WallCornerOutline) {
    auto p = Make(bvEC2, 400, 250, 200);
    p->FStuetze->FTyp = stWandEcke;
    p->FStuetze->FC.SetValueAndUnit(300, lu_mm, true);
    TPoint3DList points;
    p->GetStuetzeDrawingPoints(&points);
    // Stops the test unless there are exactly six points, because the checks below index up to 4.
    // Outer and inner corner lie 250 apart in both directions, the value given for B.
    ASSERT_EQ(points.Count(), 6);
    EXPECT_DOUBLE_EQ(points[1].x, -150);  // outer corner
    EXPECT_DOUBLE_EQ(points[1].y, -150);
    EXPECT_DOUBLE_EQ(points[4].x, 100);  // inner corner
    EXPECT_DOUBLE_EQ(points[4].y, 100);
    const TDblRect limits = p->GetStuetzeLimits();
    EXPECT_DOUBLE_EQ(limits.Left, -150);
    EXPECT_DOUBLE_EQ(limits.Bottom, -150);
}

TEST_F(PositionGeometryTest, SlabExtents) {
    // Drawing size 6 d + x / 2 + 300: d = 100 gives 1050 and 1150, d = 200 gives 1650 and 1750.
    auto p = Make(bvEC2, 300, 500, 100);
    // The extents are positive distances, not coordinates, so Left is 1050 and not -1050. For d =
    // 100 the sides are 600 + 150 + 300 = 1050 from A = 300 and 600 + 250 + 300 = 1150 from B =
    // 500.
    TDblRect e = p->GetMaxBetonXY({});
    EXPECT_DOUBLE_EQ(e.Left, 1050);
    EXPECT_DOUBLE_EQ(e.Right, 1050);
    EXPECT_DOUBLE_EQ(e.Top, 1150);
    EXPECT_DOUBLE_EQ(e.Bottom, 1150);
    AddCalculatedResult(*p, 1200);
    e = p->GetMaxBetonXY({});
    // The rail needs more room than the drawing size of 1050 and 1150, so all four sides grow to
    // the same 1500 whatever the column's sides. With d = 200 below, 1650 and 1750 are already
    // larger and stay, so the larger need wins.
    for (double v : {e.Left, e.Right, e.Top, e.Bottom}) EXPECT_DOUBLE_EQ(v, 1500);

    auto q = Make(bvEC2, 300, 500, 200);
    AddCalculatedResult(*q, 1200);
    e = q->GetMaxBetonXY({});
    EXPECT_DOUBLE_EQ(e.Left, 1650);
    EXPECT_DOUBLE_EQ(e.Top, 1750);

    // A single footing reaches its overhangs whatever the rails.
    auto f = Make(bvEC2, 300, 500, 200);
    f->FBeton->FBauteilposition = btEinzelfundament;
    auto& slab = static_cast<TBetonEU&>(*f->FBeton);
    slab.FFundamentueberstand_x.SetValueAndUnit(400, lu_mm, true);
    slab.FFundamentueberstand_y.SetValueAndUnit(600, lu_mm, true);
    AddCalculatedResult(*f, 1200);
    e = f->GetMaxBetonXY({});
    EXPECT_DOUBLE_EQ(e.Left, 400);
    EXPECT_DOUBLE_EQ(e.Top, 600);
    EXPECT_DOUBLE_EQ(e.Right, 400);
    EXPECT_DOUBLE_EQ(e.Bottom, 600);
    EXPECT_DOUBLE_EQ(f->GetSeitenverhaeltnisFundamentueberstaende(), 400.0 / 600.0);
    // The 3D outline of a single footing is its closed rectangle.
    const TDblRect limits = f->GetBetonLimits();
    // Here the values are coordinates from the column centre, so half the column is added to the
    // overhang: 550 and 850. GetMaxBetonXY above gave the bare overhangs 400 and 600 for the same
    // footing.
    EXPECT_DOUBLE_EQ(limits.Right, 150 + 400);
    EXPECT_DOUBLE_EQ(limits.Top, 250 + 600);
}

// A single footing ends on all four sides at its overhangs beyond the column's faces: in plan and
// section its outline is the four straight edges of the footing's rectangle (as pairs of end
// points, top, left, bottom, right), the rectangle the calculation takes: a 400 x 400 column with
// overhangs of 1200 mm gives 2800 x 2800 mm, one of 300 x 500 with 400 and 600 mm gives
// 1100 x 1700 mm.
TEST_F(PositionGeometryTest, ASingleFootingsOutlineIsItsRectangleBeyondTheColumnFaces) {
    // The square case alone would pass with x and y exchanged; the second case has different sides
    // and overhangs, so a swap shows.
    const struct { double a, b, ux, uy; } cases[] = {{400, 400, 1200, 1200}, {300, 500, 400, 600}};
    for (const auto& c : cases) {
        auto f = Make(bvEC2, c.a, c.b, 500);
        f->FBeton->FBauteilposition = btEinzelfundament;
        auto& slab = static_cast<TBetonEU&>(*f->FBeton);
        slab.FFundamentueberstand_x.SetValueAndUnit(c.ux, lu_mm, true);
        slab.FFundamentueberstand_y.SetValueAndUnit(c.uy, lu_mm, true);
        const double x = c.a / 2 + c.ux, y = c.b / 2 + c.uy;
        // The eight points are four separate segments, so each corner appears twice in a row, as
        // the end of one edge and the start of the next. A reader that took them as a single
        // closed line would draw edges of no length.
        const std::vector<TPoint3D> edges{{x, y, 0},   {-x, y, 0}, {-x, y, 0}, {-x, -y, 0},
                                          {-x, -y, 0}, {x, -y, 0}, {x, -y, 0}, {x, y, 0}};
        for (const TGrafikAnsichtPZW view : {ga2D_Draufsicht, ga2D_Schnitt}) {
            TPoint3DList points;
            f->GetBetonDrawingPoints(&points, view);
            ASSERT_EQ(points.Count(), 8) << c.a << " " << view;
            for (int i = 0; i < 8; ++i) {
                EXPECT_DOUBLE_EQ(points[i].x, edges[std::size_t(i)].x) << i;
                EXPECT_DOUBLE_EQ(points[i].y, edges[std::size_t(i)].y) << i;
            }
        }
        EXPECT_DOUBLE_EQ(2 * x, c.a + 2 * c.ux);
        const TDblRect limits = f->GetBetonLimits();
        EXPECT_DOUBLE_EQ(limits.Right - limits.Left, 2 * x);
        EXPECT_DOUBLE_EQ(limits.Top - limits.Bottom, 2 * y);
    }
}

TEST_F(PositionGeometryTest, ReinforcementViewHasNoSlabOutline) {
    auto p = Make(bvEC2, 300, 300, 200);
    TPoint3DList points;
    // The list is filled with a point beforehand, so a count of zero shows that the call empties
    // what it is given instead of just adding nothing.
    points.Add(1, 1, 0);
    p->GetBetonDrawingPoints(&points, ga2D_Bewehrung);
    EXPECT_EQ(points.Count(), 0);
    p->GetBetonEckenPoints(&points, ga3D);
    EXPECT_EQ(points.Count(), 4);
}

TEST_F(PositionGeometryTest, SpanRatio) {
    auto p = Make(bvEC2, 300, 300, 200);
    SetSpans(*p, 6000, 6000, 8000, 4000);
    // The ratio is the largest span over the smallest of the four, 8000 / 4000 = 2.
    EXPECT_DOUBLE_EQ(p->GetSeitenverhaeltnis(), 2);
    p->FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    // The column stands at the left edge, so the left span of 1000 is left out and 5000 / 5000
    // gives 1. Counting it would give 5.
    SetSpans(*p, 1000, 5000, 5000, 5000);
    EXPECT_DOUBLE_EQ(p->GetSeitenverhaeltnis(), 1);
    p->FStuetze->FTyp = stWandEinseitig;
    EXPECT_DOUBLE_EQ(p->GetSeitenverhaeltnis(), 1);
}

TEST_F(PositionGeometryTest, OpeningAtTheColumn) {
    auto p = Make(bvEC2, 400, 400, 200);
    // The opening reaches from x = 200 to 400 and the column ends at x = 200, so they share an
    // edge but no area, which does not count as lying in the column. The second opening, centred
    // at 250, starts at 150 and overlaps by 50.
    TAussparung* touching = p->FBeton->FAussparungen.NewRect(TPoint3D{300, 0, 0}, 200, 200);
    EXPECT_FALSE(p->IsAussparungInStuetze(*touching));  // shares only the edge x = 200
    EXPECT_FALSE(p->IsAussparungenInStuetze());
    p->FBeton->FAussparungen.NewRect(TPoint3D{250, 0, 0}, 200, 200);
    EXPECT_TRUE(p->IsAussparungenInStuetze());
}

TEST_F(PositionGeometryTest, OpeningAtAnAbsentSteelHead) {
    auto p = Make(bvEC2, 400, 400, 200);
    TAussparung* onColumn = p->FBeton->FAussparungen.NewRect(TPoint3D{0, 0, 0}, 100, 100);
    TStahlpilzResultEC2 head;
    // The opening lies wholly inside the column, so a false answer for the steel head cannot come
    // from its place. A head marked as absent and a null pointer are treated alike, so callers may
    // pass null when there is no result.
    head.FIsVorhanden = false;
    EXPECT_TRUE(p->IsAussparungInStuetze(*onColumn));
    EXPECT_FALSE(p->IsAussparungInStahlpilz(*onColumn, &head));
    EXPECT_FALSE(p->IsAussparungInStahlpilz(*onColumn, nullptr));
}

TEST_F(PositionGeometryTest, SpacingPerMetre) {
    auto p = Make(bvEC2, 400, 400, 200);
    double l1 = 0;
    double l2 = 0;
    EXPECT_DOUBLE_EQ(TPZWPosition::GetBewehrungAbstandX_Anzahl_m(5), 200);
    EXPECT_DOUBLE_EQ(TPZWPosition::GetBewehrungAbstandX_Anzahl_m(1), 1000);
    // The static overload is plain 1000 / n. The member overload also knows the position and hands
    // back the two half-widths of the band through its last arguments; for 0.5 bars per metre it
    // answers 1000 where the static one gives 2000.
    EXPECT_DOUBLE_EQ(p->GetBewehrungAbstandX_Anzahl_m(1, {}, l1, l2), 1000);
    EXPECT_DOUBLE_EQ(TPZWPosition::GetBewehrungAbstandY_Anzahl_m(0.5), 2000);
    EXPECT_DOUBLE_EQ(p->GetBewehrungAbstandY_Anzahl_m(0.5, {}, l1, l2), 1000);
}

TEST_F(PositionGeometryTest, BandHalfWidthsAtSlabEdges) {
    // EC2, A = 400, RandA = 100, cover 30, d = 200: the edge limits lx1 to 270; lx2 = 200 + 600.
    auto p = Make(bvEC2, 400, 400, 200);
    p->FStuetze->FRandA.SetValueAndUnit(100, lu_mm, true);
    p->FBeton->FBetondeckungUnten.SetValueAndUnit(30, lu_mm, true);
    for (const TStuetzeRaenderSet edges :
         {TStuetzeRaenderSet{srtLinks}, TStuetzeRaenderSet{srtLinks, srtRechts}}) {
        // The value 270 is half the column plus the edge distance less the cover, 200 + 100 - 30,
        // and 600 is three times d. Adding the right edge leaves lx2 at 800, so the second pass
        // expects the same numbers as the first.
        p->FStuetze->FRaender = edges;
        double lx1 = 0;
        double lx2 = 0;
        p->GetBewehrungAbstandX_Anzahl_m(5, {}, lx1, lx2);
        EXPECT_DOUBLE_EQ(lx1, 270);
        EXPECT_DOUBLE_EQ(lx2, 800);
    }
    // SIA 262:2003 sets no band per metre: the flange area has no size.
    auto sia = Make(bvSIA, 400, 400, 200);
    static_cast<TBewehrungEU&>(*sia->FBewehrung).FEingabeAbstand2 = eatAbstand;
    const TDblRect g = sia->GetGurtbereich({});
    EXPECT_DOUBLE_EQ(g.Right - g.Left, 0);
    EXPECT_DOUBLE_EQ(g.Top - g.Bottom, 0);
    // US reinforcement has no anchorage zone.
    auto us = Make(bvACI318_11_SI, 400, 400, 200);
    const TDblRect z = us->GetGurtbereichPlusLbdnet(16, {});
    EXPECT_DOUBLE_EQ(z.Left, 0);
    EXPECT_DOUBLE_EQ(z.Right, 0);
    EXPECT_DOUBLE_EQ(z.Top, 0);
    EXPECT_DOUBLE_EQ(z.Bottom, 0);
}

TEST_F(PositionGeometryTest, SpacingOfATotalCount) {
    // The half-widths of the strip are 600 and 650.
    auto p = Make(bvSIA262_2013, 400, 400, 200);
    MakeLeftEdgeSupportStripSIA2013(*p);
    double lx1 = 0;
    double lx2 = 0;
    // The strip is 600 + 650 = 1250 wide and six bars leave five gaps, so the spacing is 1250 / 5
    // = 250.
    EXPECT_DOUBLE_EQ(p->GetBewehrungAbstandX_Anzahl_ges(6, lx1, lx2), 250);
    EXPECT_DOUBLE_EQ(lx1, 600);
    EXPECT_DOUBLE_EQ(lx2, 650);
    // A single bar has no gap to divide by; the answer is 0, which callers have to treat as no
    // spacing and not as a distance.
    EXPECT_DOUBLE_EQ(p->GetBewehrungAbstandX_Anzahl_ges(1), 0);
}

TEST_F(PositionGeometryTest, LoadsWithoutSupportStripWidthTakeTheSIA2013Rule) {
    // r_s = 0.22 L in both directions: b_s0 = 1.5 * 0.22 * 6000 = 1980 for equal spans.
    auto p = Make(bvSIA, 400, 400, 200);
    // With four equal spans both radii are 0.22 * 6000 = 1320 and the width is 1.5 * 1320 = 1980
    // in both directions. The tolerance is there because the product need not be exact in floating
    // point.
    SetSpans(*p, 6000, 6000, 6000, 6000);
    EXPECT_NEAR(p->Getbsx(), 1980, 1e-9);
    EXPECT_NEAR(p->Getbsy(), 1980, 1e-9);
}

TEST_F(PositionGeometryTest, ShearGirderArea) {
    // Girders along x, 600 apart, no result: x half-width 200 + 700, y half-width 150 + 700 + 300.
    auto p = Make(bvEC2, 400, 300, 200);
    p->FElementdecke->FSchubgittertraeger->FAbstandGittertraeger = 600;
    p->FElementdecke->FAusrichtung = stax;
    // Half the girder spacing, 600 / 2 = 300, is added only across the girders. They run along x
    // here, so y gets it: 150 + 700 + 300 = 1150, while x stays at 200 + 700 = 900.
    TDblRect r = p->GetRect_Schubbewehrung();
    EXPECT_DOUBLE_EQ(r.Left, -900);
    EXPECT_DOUBLE_EQ(r.Right, 900);
    EXPECT_DOUBLE_EQ(r.Top, 1150);
    EXPECT_DOUBLE_EQ(r.Bottom, -1150);
    // Turning the girders moves the extra 300 to the x direction, so Right grows to 1200 and Top
    // falls to 150 + 700 = 850. At the left slab edge the area instead ends where the base
    // reinforcement ends.
    p->FElementdecke->FAusrichtung = stay;
    p->FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    r = p->GetRect_Schubbewehrung();
    EXPECT_DOUBLE_EQ(r.Right, 200 + 700 + 300);
    EXPECT_DOUBLE_EQ(r.Top, 850);
    EXPECT_DOUBLE_EQ(r.Left, p->GetRect_Grundbewehrung().Left);
}

TEST_F(PositionGeometryTest, AdditionalReinforcementBoundsOutwardToTens) {
    double low = -1234.5;
    double high = 987.1;
    // Both bounds are changed in place and move away from each other, the lower one down and the
    // upper one up. Rounding to the nearest ten would turn -1234.5 into -1230 and cut off part of
    // the range.
    RoundOutwardToTens(low, high);
    EXPECT_DOUBLE_EQ(low, -1240);
    EXPECT_DOUBLE_EQ(high, 990);
}

}  // namespace
}  // namespace pzw
