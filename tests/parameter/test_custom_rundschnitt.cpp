/*
 * Checks the control perimeter: a list of straight and curved pieces around a support, from which
 * length, enclosed area, centroid, the moment W1 and the polylines of the drawing are derived.
 * Circles come from the class itself, other shapes from a test subclass that walks from a start
 * point and appends lines and arcs. Results are held against closed formulas, mostly with a
 * relative tolerance. Several cases mark pieces as regular, gap, edge or divider, because these
 * kinds decide what counts as undisturbed, how pieces are grouped and what is drawn. Splitting,
 * sorting, mirroring and rotating work on the list in place, so later checks in a case see the
 * changed list.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "parameter/model/custom_rundschnitt.h"
#include "parameter/perimeter_fixtures.h"
#include "parameter/seams/code_classes.h"

namespace pzw {
namespace {

using testing::TRecordingEntityList;
using testing::TWalkRundschnitt;

// Area of the polygon of n chords per full turn that stands in for a circle of radius r.
double ChordCircleArea(double r, int n = 1024) {
    // n triangles of r^2 sin(2 pi / n) / 2 each. With 1024 chords this is about 6e-6 below pi r^2,
    // so the exact circle needs a tolerance of 1e-5 where this value is met to 1e-9.
    return 0.5 * n * r * r * std::sin(kTwoPi / n);
}

TEST(CustomRundschnitt, InitKreis) {
    TCustomRundschnitt c;
    // Support diameter 400 and distance 100 give a radius of 400 / 2 + 100 = 300, laid out as four
    // quarter arcs.
    c.InitKreis(400, 100);
    ASSERT_EQ(c.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(c.Item(i).Radius(), 300);
        EXPECT_EQ(c.Item(i).StartAngleLokal(), 90.0 * i);
    }
    EXPECT_NEAR(c.u(), 600 * kPi, 1e-9);
    // The argument is a length taken off the perimeter.
    EXPECT_NEAR(c.u(100), 600 * kPi - 100, 1e-9);
    EXPECT_NEAR(c.A(), kPi * 300 * 300, 1e-5 * kPi * 300 * 300);
    EXPECT_NEAR(c.A(), ChordCircleArea(300), 1e-9 * ChordCircleArea(300));
    EXPECT_NEAR(c.Linienschwerpunkt().VectorLength(), 0.0, 1e-9);
    // W1 integrates the distance from the axis along the perimeter, which for a circle is 4 R^2 =
    // 4 x 300^2 = 360000. The quarter arcs end on the axes, so no piece has parts on both sides.
    EXPECT_NEAR(c.W1().x, 360000, 1e-6);
    EXPECT_NEAR(c.W1().y, 360000, 1e-6);
    // InitKreis starts afresh; a zero radius gives no segment at all.
    c.InitKreis(0, 0);
    EXPECT_EQ(c.Count(), 0);
    EXPECT_EQ(c.u(), 0.0);
    EXPECT_EQ(c.A(), 0.0);
    EXPECT_TRUE(c.AsArea().empty());
    EXPECT_TRUE(c.Linienschwerpunkt().Equals(ZeroPoint3D));
}

TEST(CustomRundschnitt, RotateKeepsLengthAndTurnsLocalAngles) {
    TCustomRundschnitt c;
    c.InitKreis(400, 100);
    c.Rotate(90);
    EXPECT_NEAR(c.u(), 600 * kPi, 1e-9);
    for (int i = 0; i < 4; ++i) {
        // The local angle wraps: the last quarter starts at 270 + 90 = 360, which is stored as 0.
        EXPECT_DOUBLE_EQ(c.Item(i).StartAngleLokal(), std::fmod(90.0 * i + 90, 360.0));
        EXPECT_NEAR(c.Item(i).P1().VectorLength(), 300, 1e-9);
    }
    EXPECT_NEAR(c.Item(0).P1().x, 0, 1e-9);
    EXPECT_NEAR(c.Item(0).P1().y, 300, 1e-9);
}

TEST(CustomRundschnitt, MirrorKeepsOrientationAndReversesOrder) {
    TWalkRundschnitt w;
    w.InitRechteck(400, 200, 100, false);
    const double area = w.A();
    ASSERT_GT(area, 0);
    const TPoint3D firstP1 = w.Item(0).P1();
    const int n = w.Count();
    // Mirroring alone would turn the walk clockwise and make the area negative. Reversing the
    // order and the ends of the pieces as well keeps it positive.
    w.Mirror();
    EXPECT_NEAR(w.A(), area, 1e-9 * area);
    EXPECT_NEAR(w.u(), 2 * 600 + 2 * kPi * 100, 1e-9);
    // The first piece is now last, mirrored and walked the other way.
    EXPECT_TRUE(w.Item(n - 1).P2().Equals(firstP1.NegX()));
    // Every arc still runs counter-clockwise from P1 to P2.
    for (const auto& s : w.List()) {
        if (!s->IsArc()) continue;
        EXPECT_TRUE(s->P1().Equals(s->MittelPunkt().NewPointPolar(100, s->StartAngleLokal()), 1e-9f));
        EXPECT_TRUE(s->P2().Equals(s->MittelPunkt().NewPointPolar(100, s->EndAngleLokal()), 1e-9f));
    }
}

// Length and area of the perimeter at distance r around rectangular and round supports
// against their closed forms (the area of the chord polygon the area is measured on).
TEST(CustomRundschnitt, ClosedFormsOfRectangularAndRoundSupports) {
    const struct {
        double a, b, r;
    } rects[] = {{400, 200, 100}, {350, 350, 400}, {1000, 250, 37.5}, {10, 3000, 800}};
    // For 400 x 200 at distance 100 the four sides add 1200 and the corner arcs one full circle of
    // 628.3, so u = 1828.3. Only the corner arcs carry the chord error, which is why the tight
    // area check uses the chord polygon for that part alone.
    for (const auto& c : rects) {
        TWalkRundschnitt w;
        w.InitRechteck(c.a, c.b, c.r, false);
        const double u = 2 * (c.a + c.b) + 2 * kPi * c.r;
        const double area = c.a * c.b + 2 * c.r * (c.a + c.b) + ChordCircleArea(c.r);
        EXPECT_NEAR(w.u(), u, 1e-9 * u) << c.a << "x" << c.b;
        EXPECT_NEAR(w.A(), area, 1e-9 * area) << c.a << "x" << c.b;
        EXPECT_NEAR(w.A(), c.a * c.b + 2 * c.r * (c.a + c.b) + kPi * c.r * c.r, 1e-5 * area);
    }
    // The supports range from 200 to 1250 in diameter, so the relative tolerance covers radii from
    // 150 to 1025 alike.
    for (const double D : {200.0, 400.0, 1250.0}) {
        for (const double r : {50.0, 400.0}) {
            TCustomRundschnitt k;
            k.InitKreis(D, r);
            const double R = D / 2 + r;
            EXPECT_NEAR(k.u(), 2 * kPi * R, 1e-9 * 2 * kPi * R);
            EXPECT_NEAR(k.A(), ChordCircleArea(R), 1e-9 * ChordCircleArea(R));
        }
    }
}

// W1 of an interior rectangular column at 2d: c1^2/2 + c1 c2 + 4 c2 d + 16 d^2 + 2 pi d c1.
TEST(CustomRundschnitt, W1OfInteriorRectangleAt2d) {
    const struct { double c1, c2, d; } cases[] = {{400, 400, 200}, {600, 300, 250}, {250, 800, 180}};
    for (const auto& c : cases) {
        TWalkRundschnitt w;
        // True lays the perimeter out with its sides divided at the axes, which the closed form
        // needs. The radius is 2 d: for 400 x 400 and d = 200, W1 = 80000 + 160000 + 320000 +
        // 640000 + 502655 = 1702655.
        w.InitRechteck(c.c1, c.c2, 2 * c.d, true);
        const double wx =
            c.c1 * c.c1 / 2 + c.c1 * c.c2 + 4 * c.c2 * c.d + 16 * c.d * c.d + 2 * kPi * c.d * c.c1;
        const double wy =
            c.c2 * c.c2 / 2 + c.c2 * c.c1 + 4 * c.c1 * c.d + 16 * c.d * c.d + 2 * kPi * c.d * c.c2;
        EXPECT_NEAR(w.W1().x, wx, 1e-9 * wx);
        EXPECT_NEAR(w.W1().y, wy, 1e-9 * wy);
        EXPECT_NEAR(w.Linienschwerpunkt().VectorLength(), 0.0, 1e-9);
    }
}

TEST(CustomRundschnitt, AddAbschnittSkipsCoincidentPoints) {
    TWalkRundschnitt w;
    w.Start({100, 0, 0});
    // A piece without length is dropped when it is added, so the list holds none whose direction
    // is undefined.
    w.LineTo({100, 0, 0});
    EXPECT_EQ(w.Count(), 0);
    w.LineTo({100, 50, 0}, rtEdge);
    ASSERT_EQ(w.Count(), 1);
    EXPECT_EQ(w.Item(0).Typ(), rtEdge);
    EXPECT_EQ(w.Item(0).StartAngleLokal(), 0.0);
    // A piece made this way is regular, belongs to no group (-1) and has its centre at the origin
    // until something else is set.
    auto& n = w.NewAbschnitt({1, 2, 0}, {3, 4, 0}, 5);
    EXPECT_EQ(n.Radius(), 5);
    EXPECT_EQ(n.Typ(), rtRegular);
    EXPECT_EQ(n.Groupindex(), -1);
    EXPECT_TRUE(n.MittelPunkt().Equals(ZeroPoint3D));
}

// A circle of eight pieces with the given kinds (piece i from 45 i to 45 (i + 1) degrees).
std::unique_ptr<TWalkRundschnitt> Circle8(const std::vector<TRundschnitttyp>& aTypes, double R = 300) {
    auto w = std::make_unique<TWalkRundschnitt>();
    w->Start({R, 0, 0});
    // The end angle is absolute, not a sweep, so each call continues from the end of the piece
    // before. The vector must hold eight kinds.
    for (int i = 0; i < 8; ++i) w->ArcToDeg(45.0 * (i + 1), R, aTypes[static_cast<std::size_t>(i)]);
    return w;
}

// The angles describe the undisturbed rest, counter-clockwise. With the gap from 45 to 90 it runs
// from 90 to 45 + 360 = 405, so the end can exceed a full turn and stays greater than the start.
// Two separate disturbances cannot be given as one range and return false. A perimeter made only
// of disturbing pieces counts as not disturbed.
TEST(CustomRundschnitt, DisturbanceRuns) {
    const auto R = rtRegular, G = rtRegularGap, E = rtEdge, D = rtDivider;
    const struct {
        std::vector<TRundschnitttyp> types;
        bool gestoert, einmal, anglesOk;
        double start, end;
    } cases[] = {
        {{R, R, R, R, R, R, R, R}, false, false, true, 0, 360},
        {{R, G, R, R, R, R, R, R}, true, true, true, 90, 405},
        {{G, R, R, R, R, R, R, G}, true, true, true, 45, 315},  // the run wraps past the end
        {{R, E, R, R, D, R, R, R}, true, false, false, 0, 360},
        {{E, E, G, D, E, E, G, E}, false, false, true, 0, 360},  // only disturbing pieces
    };
    for (const auto& c : cases) {
        const auto w = Circle8(c.types);
        EXPECT_EQ(w->IsGestoert(), c.gestoert);
        EXPECT_EQ(w->IsEinmalGestoert(), c.einmal);
        // Values no result can have show that both outputs are written even when the call returns
        // false.
        double s = -1, e = -1;
        EXPECT_EQ(w->GetAnglesWennEinmalGestoert(s, e), c.anglesOk);
        EXPECT_NEAR(s, c.start, 1e-9);
        EXPECT_NEAR(e, c.end, 1e-9);
    }
    TCustomRundschnitt empty;
    EXPECT_FALSE(empty.IsGestoert());
    EXPECT_FALSE(empty.IsEinmalGestoert());
}

TEST(CustomRundschnitt, GroupJoinsTheRunThatWraps) {
    const auto R = rtRegular, G = rtRegularGap;
    auto w = Circle8({R, R, G, R, R, R, R, R});
    w->Group();
    // Groups: 1 1 (gap) 2 2 2 2 2, the leading run joins the last.
    const int expected[] = {2, 2, -1, 2, 2, 2, 2, 2};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(w->Item(i).Groupindex(), expected[i]) << i;
    double s = 0, e = 0;
    ASSERT_TRUE(w->GetAnglesForGroup(2, s, e));
    EXPECT_NEAR(s, 135, 1e-9);
    // The group starts after the gap at 135 and ends before it at 90, written as 90 + 360 = 450 so
    // that end minus start is its sweep of 315.
    EXPECT_NEAR(e, 450, 1e-9);  // above 360

    auto two = Circle8({G, R, R, G, R, R, R, G});
    two->Group();
    // Group numbers need not begin at 1: after a leading gap the first run here is 2. Look groups
    // up by the index stored in a piece, not by counting.
    EXPECT_EQ(two->Item(1).Groupindex(), 2);
    EXPECT_EQ(two->Item(4).Groupindex(), 3);
    ASSERT_TRUE(two->GetAnglesForGroup(2, s, e));
    EXPECT_NEAR(s, 45, 1e-9);
    EXPECT_NEAR(e, 135, 1e-9);
    double keepS = -7, keepE = -8;
    // An unknown group leaves both outputs untouched, unlike the query for a single disturbance,
    // which writes 0 and 360.
    EXPECT_FALSE(two->GetAnglesForGroup(99, keepS, keepE));
    EXPECT_EQ(keepS, -7);
    EXPECT_EQ(keepE, -8);
    auto all = Circle8({R, R, R, R, R, R, R, R});
    all->Group();
    // The angles are found from the pieces next to a group, so a perimeter that is one unbroken
    // group has none to report.
    EXPECT_FALSE(all->GetAnglesForGroup(1, keepS, keepE));  // no bounding piece
}

TEST(CustomRundschnitt, SummeWinkelCountsRegularGapsOnly) {
    const auto R = rtRegular;
    const auto w = Circle8({R, rtRegularGap, R, rtEdgeGap, R, rtDividerGap, R, rtRegularGap});
    // Two regular gaps of 45 degrees make 90; the gaps on an edge and on a divider do not add to
    // the sum.
    EXPECT_NEAR(w->GetSummeWinkel(), 90, 1e-9);
}

TEST(CustomRundschnitt, IntersectLineFindsTheFirstPieceInListOrder) {
    const auto w =
        Circle8({rtRegular, rtEdge, rtRegular, rtRegular, rtRegular, rtRegular, rtRegular, rtRegular});
    TPoint3D p;
    // The line meets the point shared by piece 0 and the edge piece after it; the hit must lie on
    // the circle whichever piece reports it.
    ASSERT_TRUE(w->IntersectLine({0, 0, 0}, {1000, 1000, 0}, p));  // at 45: end of piece 0
    EXPECT_NEAR(p.VectorLength(), 300, 1e-9);
    // Fails only if a hit is reported to the left of the centre but off the ray, whose slope is
    // 2000 / -1000 = -2.
    EXPECT_FALSE(w->IntersectLine({0, 0, 0}, {-1000, 2000, 0}, p) && p.x < 0 &&
                 std::fabs(p.y / p.x + 2) > 1e-6);
    // The line is a segment, not endless: it stops about 14 from the centre, far inside the radius
    // of 300.
    EXPECT_FALSE(w->IntersectLine({0, 0, 0}, {10, 10, 0}, p));
}

TEST(CustomRundschnitt, SortByGlobalAngles) {
    auto w =
        Circle8({rtRegular, rtRegular, rtRegular, rtRegular, rtRegular, rtRegular, rtRegular, rtRegular});
    // Reversing the list directly gives Sort the worst order to start from.
    std::reverse(w->FList.begin(), w->FList.end());
    w->Sort();
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(w->Item(i).StartAngleGlobalDeg(), 45.0 * i, 1e-9);
}

// One polyline is drawn for each run of pieces out of the shadow, with one point more than it has
// arcs. With the gap at 45 to 90 that is 2 points for piece 0 and 7 for pieces 2 to 7: the runs
// meeting at 0 degrees are drawn separately, although Group would join them.
TEST(CustomRundschnitt, AsEntityListDrawsTheCountedRuns) {
    const auto R = rtRegular, G = rtRegularGap;
    const struct {
        const char* name;
        std::vector<TRundschnitttyp> types;
        std::vector<std::size_t> pointCounts;
    } cases[] = {
        {"no gap", {R, R, R, R, R, R, R, R}, {9}},
        {"gap at 45 to 90", {R, G, R, R, R, R, R, R}, {2, 7}},
        {"gap straddling 0", {G, R, R, R, R, R, R, G}, {7}},
        {"all in shadow", {G, G, G, G, G, G, G, G}, {}},
    };
    for (const auto& c : cases) {
        const auto w = Circle8(c.types);
        TRecordingEntityList list;
        w->AsEntityList(list, true);
        ASSERT_EQ(list.Items.size(), c.pointCounts.size()) << c.name;
        for (std::size_t i = 0; i < list.Items.size(); ++i) {
            const auto& pl = *list.Items[i];
            EXPECT_EQ(pl.Points.size(), c.pointCounts[i]) << c.name;
            EXPECT_EQ(pl.Bulges.size(), pl.Points.size()) << c.name;
            // The bulge of an arc is the tangent of a quarter of its sweep, tan(45 / 4) = 0.199
            // here. The last point starts no arc and has 0.
            EXPECT_NEAR(pl.Bulges.front(), std::tan(45.0 / 4 * kDegToRad), 1e-12);
            EXPECT_EQ(pl.Bulges.back(), 0.0);
            EXPECT_EQ(pl.LineTypeID, 1);
            EXPECT_EQ(pl.ColIndex, 256);
            EXPECT_EQ(pl.Segments, 128);
            EXPECT_FALSE(pl.Lighting);
            EXPECT_EQ(pl.Flag70, 0);
            EXPECT_EQ(pl.LW, 1);
            EXPECT_TRUE(pl.Extr.Equals({0, 0, 1}));
        }
    }
    // Without a gap the last point repeats the first, scaled from mm to cm.
    TRecordingEntityList list;
    Circle8({R, R, R, R, R, R, R, R})->AsEntityList(list, false);
    ASSERT_EQ(list.Items.size(), 1u);
    // 300 mm x 0.1 = 30 cm, which relies on the display unit being mm at this point.
    EXPECT_TRUE(list.Items[0]->Points.front().Equals({30, 0, 0}));
    EXPECT_TRUE(list.Items[0]->Points.back().Equals(list.Items[0]->Points.front(), 1e-9f));
    EXPECT_EQ(list.Items[0]->LineTypeID, 0);
}

TEST(CustomRundschnitt, IntersectSchwerpunktSplitsAtTheCentroidAxes) {
    TCustomRundschnitt c;
    c.InitKreis(400, 100);
    c.IntersectSchwerpunkt(c.Linienschwerpunkt());
    EXPECT_EQ(c.Count(), 4);  // the axes pass through the arc ends
    // The lines y = 50 and x = 100 each cut the circle twice, all four times inside a quarter arc,
    // so 4 pieces become 8.
    c.IntersectSchwerpunkt({100, 50, 0});
    ASSERT_EQ(c.Count(), 8);
    EXPECT_NEAR(c.u(), 600 * kPi, 1e-9);
    for (const auto& seg : c.List()) {
        // No piece crosses either line other than at its ends.
        TPoint3D p;
        for (const auto& line : {std::pair<TPoint3D, TPoint3D>{{-1000, 50, 0}, {1000, 50, 0}},
                                 {{100, -1000, 0}, {100, 1000, 0}}})
            if (seg->IntersectLine(line.first, line.second, p)) {
                EXPECT_TRUE(p.Distance(seg->P1()) < 1e-6 || p.Distance(seg->P2()) < 1e-6);
            }
    }
    // The new halves must be in order of their start angle again, since the queries for runs and
    // groups go by neighbours in the list.
    for (int i = 1; i < c.Count(); ++i)
        EXPECT_LE(c.Item(i - 1).StartAngleGlobalDeg(), c.Item(i).StartAngleGlobalDeg());
}

// An unsplit rectangle perimeter split by the operation gives the W1 of the closed form.
TEST(CustomRundschnitt, IntersectSchwerpunktMakesW1Exact) {
    TWalkRundschnitt w;
    w.InitRechteck(600, 300, 500, false);
    // Taken whole, a side centred on the axis would have no lever arm. Split at the centroid, the
    // 600 side counts as two halves of 300 at 150, or 90000, and the two such sides give the c1^2
    // / 2 = 180000 of the formula.
    w.IntersectSchwerpunkt(w.Linienschwerpunkt());
    const double c1 = 600, c2 = 300, d = 250;
    const double wx = c1 * c1 / 2 + c1 * c2 + 4 * c2 * d + 16 * d * d + 2 * kPi * d * c1;
    EXPECT_NEAR(w.W1().x, wx, 1e-9 * wx);
}

TEST(CustomRundschnitt, IntersectSchwerpunktSplitsAnArcCrossedTwice) {
    TWalkRundschnitt w;
    w.Start(ZeroPoint3D.NewPointPolar(100, 30));
    w.ArcToDeg(150, 100);
    w.LineTo({0, 0, 0}, rtEdge);
    w.LineTo(ZeroPoint3D.NewPointPolar(100, 30), rtEdge);
    // The line y = 60 meets the arc of radius 100 at 36.9 and 143.1 degrees, both between 30 and
    // 150, so one arc becomes three. The line x = -500 misses the shape.
    w.IntersectSchwerpunkt({-500, 60, 0});
    int arcs = 0;
    for (const auto& seg : w.List()) arcs += seg->IsArc();
    EXPECT_EQ(arcs, 3);
    EXPECT_EQ(w.Count(), 5);  // the edge pieces cross the line but are never split
    // Only the arc of 120 degrees counts as length, 209.4; the edge pieces that close the shape
    // add nothing.
    EXPECT_NEAR(w.u(), 100 * kPi * 120 / 180, 1e-9);
}

TEST(CustomRundschnitt, GapSectorIsTheOpeningsOwn) {
    TAussparung gap;
    // The near side of the opening is at y = -1000 + 400 / 2 = -800 and half its width is 20, so
    // it is seen from 270 - 1.43 to 270 + 1.43 degrees.
    gap.InitRectangle({0, -1000, 0}, 40, 400);  // seen narrow from the origin
    const TCustomRundschnitt c;
    EXPECT_NEAR(c.GetGapStartAngle(gap, ZeroPoint3D), 270 - std::atan2(20, 800) / kDegToRad, 1e-9);
    EXPECT_NEAR(c.GetGapEndAngle(gap, ZeroPoint3D), 270 + std::atan2(20, 800) / kDegToRad, 1e-9);
    EXPECT_GT(c.GetGapStartAngle(gap, ZeroPoint3D), gap.StartAngle_EC(ZeroPoint3D));  // no widening
}

TEST(CustomRundschnitt, ScaleToCentimetres) {
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_mm;
    // The factor turns display units into centimetres: 0.1 per mm and 2.54 per inch.
    EXPECT_EQ(TCustomRundschnitt::GetScale(), 0.1);
    TLengthValue::GlobalUnit = lu_in;
    EXPECT_EQ(TCustomRundschnitt::GetScale(), 2.54);
    TLengthValue::GlobalUnit = keep;
}

// The model alone has the base classes registered (base_classes_environment.cpp): every code
// makes a perimeter that builds nothing; a value outside the codes makes none and says so.
TEST(CustomRundschnitt, MakeGivesTheRegisteredClassAndRaisesOutsideTheCodes) {
    // The loop deliberately runs past the last code, so the cast also yields values that name
    // none. Those must raise an exception instead of returning a null pointer that would only fail
    // later.
    for (int i = 0; i < 12; ++i) {
        const auto code = static_cast<TBemessungsvorschriftPZW>(i);
        if (i < static_cast<int>(EnumCount<TBemessungsvorschriftPZW>())) {
            const auto r = TCustomRundschnitt::Make(code);
            ASSERT_NE(r, nullptr) << i;
            // Comparing the class objects by address shows that exactly the base class was made,
            // not something derived from it.
            EXPECT_EQ(&r->ClassType(), &TCustomRundschnitt::StaticClass()) << i;
        } else {
            EXPECT_THROW(TCustomRundschnitt::Make(code), ENoDesignClasses) << i;
        }
    }
}

}  // namespace
}  // namespace pzw
