/*
 * Checks the strips along a support's straight sides and round its corners on which strings of
 * rails are laid. Single strips are tested first: from their end points or angles and their string
 * count they turn a string index into a reference point or an angle. The fixture tests then follow
 * the whole path: set the column's dimensions, build a perimeter, let the list derive its strips
 * from both, give these their first strings and lay them. The last tests fill lists by hand, so
 * that merging, growth and order are checked without a perimeter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

std::unique_ptr<TVerlegeabschnittHalfOrthogonalLine> Line(TPoint3D P1, TPoint3D P2, int n,
                                                          TPZWDirection aDirection = qRight) {
    auto l = std::make_unique<TVerlegeabschnittHalfOrthogonalLine>();
    l->FP1 = P1;
    l->FP2 = P2;
    l->FAnzahlRails = n;
    l->FDirection = aDirection;
    return l;
}

// Angles are in degrees and may run past 360, as in 270 to 450 for an arc across the zero
// direction. aIsKreis changes how strings are spread: a corner arc keeps them off its ends, an
// open arc of a round column puts them on its ends.
std::unique_ptr<TVerlegeabschnittHalfOrthogonalArc> Arc(double S, double E, int n, TPZWDirection aDirection,
                                                        bool aIsKreis = false, TPoint3D M = {}) {
    auto a = std::make_unique<TVerlegeabschnittHalfOrthogonalArc>();
    a->FStartAngle = S;
    a->FEndangle = E;
    a->FAnzahlRails = n;
    a->FDirection = aDirection;
    a->FIsKreis = aIsKreis;
    a->FM = M;
    return a;
}

// Asks for indices 0 to FAnzahlRails - 1, so an arc without strings gives an empty vector. The
// callers compare the result exactly, which works because their angles divide into whole degrees.
std::vector<double> Angles(const TVerlegeabschnittHalfOrthogonalArc& a) {
    std::vector<double> out;
    for (int i = 0; i < a.FAnzahlRails; ++i) out.push_back(a.CalcAngle(i));
    return out;
}

TEST(HalfOrthogonalStrips, EdgeDistanceAndReferencePoints) {
    auto l = Line({200, -150, 0}, {200, 150, 0}, 2);
    TResultSIA2013 sia;
    TResultEC2 ec2;
    EXPECT_DOUBLE_EQ(l->GetRandabstand(&sia), 80);
    EXPECT_DOUBLE_EQ(l->GetRandabstand(&ec2), 50);
    // The outer strings stand one edge distance inside the strip's ends: -150 + 80 = -70 and 150 -
    // 80 = 70. With 50 for EC2 they move out to -100 and 100.
    EXPECT_TRUE(l->CalcM(0, &sia).Equals(TPoint3D{200, -70, 0}));
    EXPECT_TRUE(l->CalcM(1, &sia).Equals(TPoint3D{200, 70, 0}));
    EXPECT_TRUE(l->CalcM(0, &ec2).Equals(TPoint3D{200, -100, 0}));
    EXPECT_TRUE(l->CalcM(1, &ec2).Equals(TPoint3D{200, 100, 0}));
    // A single string ignores the edge distance and stands in the middle, (-150 + 150) / 2 = 0.
    // With no strings the result is the origin.
    l->FAnzahlRails = 1;
    EXPECT_TRUE(l->CalcM(0, &ec2).Equals(TPoint3D{200, 0, 0}));
    l->FAnzahlRails = 0;
    EXPECT_TRUE(l->CalcM(0, &ec2).Equals(TPoint3D{}));
    EXPECT_DOUBLE_EQ(l->CalcStart({}, 12), 12);
    const double angles[] = {0, 90, 180, 270, 0};
    const TPZWDirection dirs[] = {qRight, qTop, qLeft, qBottom, qNothing};
    // A straight strip's angle follows from its direction alone, not from its end points, which
    // stay the same throughout the loop. qNothing gives 0, like qRight.
    for (int k = 0; k < 5; ++k) {
        l->FDirection = dirs[k];
        EXPECT_DOUBLE_EQ(l->CalcAngle(0), angles[k]);
    }
}

TEST(HalfOrthogonalStrips, ArcStringDirections) {
    // A corner arc is divided by n + 1, which leaves both ends free: 90 / 3 = 30 gives 30 and 60.
    EXPECT_EQ(Angles(*Arc(0, 90, 2, q1)), (std::vector<double>{30, 60}));
    // An open arc of a round column is divided by n - 1 and has strings on both ends: 180 / 2 =
    // 90.
    EXPECT_EQ(Angles(*Arc(180, 360, 3, qBottom, true)), (std::vector<double>{180, 270, 360}));
    // On a full circle the start and end coincide, so the range is divided by n: 360 / 4 = 90.
    // Dividing by n - 1 would put two strings on the same spot.
    EXPECT_EQ(Angles(*Arc(0, 360, 4, qNothing, true)), (std::vector<double>{0, 90, 180, 270}));
    // The second string lies at 270 + 180 = 450 and is reported as 90. An angle of exactly 360 is
    // kept, as the half circle above shows.
    EXPECT_EQ(Angles(*Arc(270, 450, 2, qRight, true)), (std::vector<double>{270, 90}));
    // A single string of a round column's arc stands on the arc's middle.
    EXPECT_EQ(Angles(*Arc(180, 360, 1, qBottom, true)), (std::vector<double>{270}));
    EXPECT_EQ(Angles(*Arc(90, 180, 1, qNothing, false)), (std::vector<double>{135}));
}

TEST(HalfOrthogonalStrips, PointsAndStringsInStrips) {
    auto l = Line({200, -150, 0}, {200, 150, 0}, 1);
    EXPECT_TRUE(l->IsStrangInBereich(0, {200, 10, 0}));
    EXPECT_FALSE(l->IsStrangInBereich(0, {200, 151, 0}));
    // Only the position along the strip counts: x = 500 is far from the side, but y = 100 lies
    // between -150 and 150.
    EXPECT_TRUE(l->IsValidPoint({500, 100, 0}));
    EXPECT_FALSE(l->IsValidPoint({500, 200, 0}));
    auto a = Arc(0, 90, 1, q1, false, {200, 150, 0});
    EXPECT_TRUE(a->IsStrangInBereich(45, {200, 150, 0}));
    // The angle is taken modulo a full turn, 405 - 360 = 45. The point must also match the arc's
    // centre, which is why the origin fails next at the same angle.
    EXPECT_TRUE(a->IsStrangInBereich(405, {200, 150, 0}));
    EXPECT_FALSE(a->IsStrangInBereich(45, {0, 0, 0}));
    // Seen from the centre (200, 150) this point is offset by (100, 100), at 45 degrees and inside
    // 0 to 90. The next one is offset by (-100, 100), at 135 degrees and outside.
    EXPECT_TRUE(a->IsValidPoint({300, 250, 0}));
    EXPECT_FALSE(a->IsValidPoint({100, 250, 0}));
}

TEST(SimpleStripLists, LinesAndArcsPerString) {
    auto a = Line({0, 0, 0}, {500, 0, 0}, 2);
    auto b = Line({0, 0, 0}, {450, 0, 0}, 1);
    auto none = Line({0, 0, 0}, {90, 0, 0}, 0);
    TSimpleVerlegeabschnittListLine lines;
    // The list takes raw pointers, so the strips above must outlive it. Sorting is by length per
    // string, not by length: none counts as 0, a has 500 / 2 = 250 and b has 450, so the shorter b
    // comes last.
    lines.FItems = {b.get(), a.get(), none.get()};
    lines.Sort();
    EXPECT_EQ(lines.FItems.front(), none.get());
    EXPECT_EQ(lines.FItems.back(), b.get());
    EXPECT_DOUBLE_EQ(lines.MaxLengthPerRail(0), 450);

    auto q = Arc(0, 90, 1, q1);
    auto h = Arc(0, 180, 2, qNothing);
    TSimpleVerlegeabschnittListArc arcs;
    // Both arcs have 90 degrees per string, 90 / 1 and 180 / 2, so that value alone cannot decide
    // which one comes last.
    arcs.FItems = {h.get(), q.get()};
    arcs.Sort();
    EXPECT_EQ(arcs.FItems.back(), h.get());
    EXPECT_NEAR(arcs.MaxLengthPerRail(200), kPiD / 2 * 200, 1e-9);

    // Without strings there is nothing to divide by; the length per string is then 0, not
    // infinite.
    q->FAnzahlRails = 0;
    h->FAnzahlRails = 0;
    EXPECT_DOUBLE_EQ(arcs.MaxLengthPerRail(200), 0);
    TSimpleVerlegeabschnittListLine empty;
    empty.FItems = {none.get()};
    EXPECT_DOUBLE_EQ(empty.MaxLengthPerRail(0), 0);
}

class HalfOrthogonalPerimeter : public PerimeterTest<TRundschnittEC2> {
  protected:
    TVerlegeabschnittlistHalfOrthogonalEC2 FList{
        TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer()};
};

TEST_F(HalfOrthogonalPerimeter, RectangularColumnGivesEightStrips) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 400, 300);
    auto r = Build(s, 200, 400);
    FList.InitializeRundschnitt(*r, s, false, nullptr, true);
    ASSERT_EQ(FList.FObjects.size(), 8u);
    int lines = 0;
    for (const auto& strip : FList.FObjects) {
        if (const auto* l = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(strip.get())) {
            ++lines;
            if (l->FDirection == qRight) {
                EXPECT_TRUE(l->FP1.Equals(TPoint3D{200, -150, 0}));
                EXPECT_TRUE(l->FP2.Equals(TPoint3D{200, 150, 0}));
            }
        } else {
            const auto& a = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc&>(*strip);
            ASSERT_GE(a.FDirection, q1);
            ASSERT_LE(a.FDirection, q4);
            EXPECT_DOUBLE_EQ(a.Range(), 90);
            // Relies on q1 to q4 being consecutive enumerators: q3 - q1 = 2 gives a start at 180
            // degrees.
            EXPECT_DOUBLE_EQ(a.FStartAngle, 90.0 * (a.FDirection - q1));
            EXPECT_DOUBLE_EQ(std::fabs(a.FM.x), 200);
            EXPECT_DOUBLE_EQ(std::fabs(a.FM.y), 150);
        }
    }
    EXPECT_EQ(lines, 4);
    EXPECT_TRUE(FList.IsEinVerlegebereich(s));
    EXPECT_NE(FList.GetVerlegebereichAtPoint({500, 0, 0}), nullptr);
}

TEST_F(HalfOrthogonalPerimeter, LaysOneStringPerStripAtRightAnglesToTheSides) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 400, 300);
    auto r = Build(s, 200, 400);
    FList.InitializeRundschnitt(*r, s, false, nullptr, true);
    // Must come before laying, since the strings laid follow the strips' counts. Both side
    // lengths, 300 and 400, are long enough for a first string.
    FList.AddInitRails();
    FBeton.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    FBeton.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    FBeton.FFugenbreite.SetValueAndUnit(10, lu_mm, true);
    catalogue::TAnchorEUDB pzw;
    TResultEC2 R;
    TCustomSchienenstrangList straenge;
    FList.VerlegeSchienen(pzw, straenge, FBeton, s, nullptr, R, alAufrunden, vaStandard, bvEC2, 4, 2);
    ASSERT_EQ(straenge.Count(), 8u);
    int onSides = 0;
    for (const auto& st : straenge.FItems) {
        EXPECT_EQ(st->FLeistenanordnung, leaHalfOrthogonal);
        EXPECT_EQ(st->FIndexVerlegebereich, -1);
        const struct {
            TPoint3D m;
            double angle;
        } sides[] = {{{200, 0, 0}, 0}, {{0, 150, 0}, 90}, {{-200, 0, 0}, 180}, {{0, -150, 0}, 270}};
        for (const auto& side : sides) {
            // Strings on the corner arcs match none of the four side middles and are skipped. The
            // count after the loop is therefore needed: without it the test would pass even if no
            // string stood on a side.
            if (!st->FM.Equals(side.m)) continue;
            ++onSides;
            EXPECT_DOUBLE_EQ(st->FAngle, side.angle);
            EXPECT_DOUBLE_EQ(st->SchienenList()[0]->FStart, 10);
        }
    }
    EXPECT_EQ(onSides, 4);
}

TEST_F(HalfOrthogonalPerimeter, EdgeAboveRemovesTheUpperStrips) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 400, 300, 0, {srtOben}, 100);
    auto r = Build(s, 200, 400);
    FList.InitializeRundschnitt(*r, s, false, nullptr, true);
    for (const auto& strip : FList.FObjects) {
        EXPECT_NE(strip->FDirection, qTop);
        EXPECT_NE(strip->FDirection, q1);
        EXPECT_NE(strip->FDirection, q2);
    }
    EXPECT_FALSE(FList.IsEinVerlegebereich(s));
    // Above the column every upper strip is gone.
    EXPECT_EQ(FList.GetVerlegebereichAtPoint({0, 500, 0}), nullptr);
    EXPECT_NE(FList.GetVerlegebereichAtPoint({0, -500, 0}), nullptr);
}

TEST_F(HalfOrthogonalPerimeter, RoundColumns) {
    TStuetzeEC2 s;
    Dimension(s, stRund, 400, 400, 0, {srtOben}, 100);
    auto r = Build(s, 200, 400);
    FList.InitializeRundschnitt(*r, s, false, nullptr, true);
    ASSERT_EQ(FList.FObjects.size(), 1u);
    auto* arc = dynamic_cast<TVerlegeabschnittHalfOrthogonalArc*>(FList.FObjects[0].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_TRUE(arc->FIsKreis);
    EXPECT_EQ(arc->FDirection, qBottom);
    // With both ends occupied, three strings on the lower half circle are 180 / 2 = 90 degrees
    // apart.
    arc->FAnzahlRails = 3;
    EXPECT_EQ(Angles(*arc), (std::vector<double>{180, 270, 360}));

    Dimension(s, stRund, 400, 400);
    // Only s has changed; the perimeter is not rebuilt. The list still holds one strip afterwards,
    // so initializing replaces the earlier strips instead of adding to them.
    FList.InitializeRundschnitt(*r, s, false, nullptr, true);
    ASSERT_EQ(FList.FObjects.size(), 1u);
    EXPECT_DOUBLE_EQ(dynamic_cast<TVerlegeabschnittHalfOrthogonalArc&>(*FList.FObjects[0]).Range(), 360);
}

TEST(HalfOrthogonalList, MergesContinuingLines) {
    TVerlegeabschnittlistHalfOrthogonalEC2 list;
    list.FObjects.push_back(Line({200, -150, 0}, {200, 0, 0}, 0));
    list.FObjects.push_back(Line({200, 0, 0}, {200, 150, 0}, 0));
    list.FObjects.push_back(Arc(0, 90, 0, q1, false, {200, 150, 0}));
    list.FObjects.push_back(Arc(90, 120, 0, q2, false, {200, 150, 0}));
    list.MergeNeighbours(0, 1);
    // The first merge has shortened the list by one, so the two arcs now stand at indices 1 and 2.
    list.MergeNeighbours(1, 2);
    ASSERT_EQ(list.FObjects.size(), 2u);
    const auto& l = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine&>(*list.FObjects[0]);
    EXPECT_TRUE(l.FP2.Equals(TPoint3D{200, 150, 0}));
    const auto& a = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc&>(*list.FObjects[1]);
    EXPECT_DOUBLE_EQ(a.FEndangle, 120);
    // The merged arc spans parts of two quadrants, q1 and q2, so neither direction fits it any
    // more.
    EXPECT_EQ(a.FDirection, qNothing);
    list.MergeNeighbours(0, 7);  // out of range: nothing
    EXPECT_EQ(list.FObjects.size(), 2u);
}

TEST(HalfOrthogonalList, InitialStringsAndGrowth) {
    TVerlegeabschnittlistHalfOrthogonalEC2 list;
    list.FObjects.push_back(Line({0, 0, 0}, {90, 0, 0}, 0));
    list.FObjects.push_back(Line({0, 0, 0}, {100, 0, 0}, 0));
    list.FObjects.push_back(Line({0, 0, 0}, {400, 0, 0}, 0));
    EXPECT_EQ(list.AddInitRails(), hotOK);
    // A strip needs a length of at least 100 for its first string: 90 gets none, exactly 100 gets
    // one.
    EXPECT_EQ(list.FObjects[0]->FAnzahlRails, 0);
    EXPECT_EQ(list.FObjects[1]->FAnzahlRails, 1);
    EXPECT_EQ(list.GetAnzahlRails(), 2);
    TResultEC2 R;
    // Geometric growth with no allowed spacing never widens lines and there are no arcs.
    EXPECT_EQ(list.AddRails(hotGeometric, &R, 0, 200), hotError);
    // Static growth: the 400 strip has the most length per string.
    EXPECT_EQ(list.AddRails(hotStatic, &R, 0, 200), hotOK);
    EXPECT_EQ(list.FObjects[2]->FAnzahlRails, 2);
    // Spacing (400 - 100) / 1 = 300 exceeds 250: the wide strip grows.
    EXPECT_EQ(list.AddRails(hotGeometric, &R, 250, 200), hotOK);
    EXPECT_EQ(list.FObjects[2]->FAnzahlRails, 3);
    // Static growth stops at 100 + 50 n; with no arcs the answer is an error.
    list.FObjects[2]->FAnzahlRails = 7;
    // With 7 strings the limit is 100 + 50 * 7 = 450, more than the strip's 400, so it takes no
    // more.
    list.FObjects[1]->FAnzahlRails = 1;
    list.FObjects.erase(list.FObjects.begin() + 1);
    EXPECT_EQ(list.AddRails(hotStatic, &R, 0, 200), hotError);
    // With an arc the static fallback grows the arc instead.
    list.FObjects.push_back(Arc(0, 90, 2, q1));
    EXPECT_EQ(list.AddRails(hotStatic, &R, 0, 200), hotOK);
    EXPECT_EQ(list.FObjects.back()->FAnzahlRails, 3);
    // Arc growth adds two strings at once, 3 to 5, whereas the static fallback above added one.
    EXPECT_EQ(list.AddRails(hotArc, &R, 0, 200), hotOK);
    EXPECT_EQ(list.FObjects.back()->FAnzahlRails, 5);
    // hotOK is a result, not a kind of growth, and is answered with an error.
    EXPECT_EQ(list.AddRails(hotOK, &R, 0, 200), hotError);
}

TEST(HalfOrthogonalList, MakeByDesignCode) {
    using L = TCustomVerlegeabschnittHalfOrthogonalList;
    EXPECT_NE(dynamic_cast<TVerlegeabschnittlistHalfOrthogonalEC2*>(L::Make(bvEC2).get()), nullptr);
    EXPECT_NE(dynamic_cast<TVerlegeabschnittlistHalfOrthogonalSIA04*>(L::Make(bvGutachten).get()), nullptr);
    EXPECT_NE(dynamic_cast<TVerlegeabschnittlistHalfOrthogonalSIA04*>(L::Make(bvSIA262_2013Gutachten).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TVerlegeabschnittlistHalfOrthogonalSIA*>(L::Make(bvSIA262_2013).get()), nullptr);
    // A design code without a half-orthogonal list yields null, so callers must check the result
    // before using it.
    EXPECT_EQ(L::Make(bvACI318_11_SI), nullptr);
}

TEST(HalfOrthogonalList, StripOrderPutsTheFirstQuadrantAfterTheFourth) {
    const TVerlegeabschnittComparer_HalfOrthogonal cmp;
    // The local q1 hides the enumerator of the same name, even within its own initializer, hence
    // the qualified pzw::q1.
    auto q1 = Arc(0, 90, 1, pzw::q1, false, {200, 150, 0});
    auto q4 = Arc(270, 360, 1, pzw::q4, false, {200, -150, 0});
    auto right = Line({200, -150, 0}, {200, 150, 0}, 1);
    // By start angle alone 0 would come before 270. The order instead runs from the fourth
    // quadrant over the right side to the first, so neighbours across the zero direction stay
    // together.
    EXPECT_GT(cmp.Compare(*q1, *q4), 0);
    EXPECT_LT(cmp.Compare(*q4, *q1), 0);
    EXPECT_LT(cmp.Compare(*right, *q1), 0);
}

}  // namespace
}  // namespace pzw
