// Snapping, window selection and moving of the entity kinds, on a view that shows the drawing
// from above at 10 pixels per unit with the origin at pixel (100, 300), y downwards.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;
using test::PickTest;

// ---- lines ----

TEST_F(PickTest, ALineCrossingTheWindowBorderTouchesButIsNotInside) {
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));  // pixels (100, 300) to (200, 300)
    // The window spans x 150 to 250 and rows 290 to 310, so the segment enters through the left
    // border at (150, 300) and its right end (200, 300) lies within. Its left end at x = 100 stays
    // out, which is why inside fails.
    EXPECT_TRUE(line.IsTouchRect3D(fci, {150, 290}, {250, 310}));
    EXPECT_FALSE(line.IsInsideRect3D(fci, {150, 290}, {250, 310}));
    EXPECT_TRUE(line.IsInsideRect3D(fci, {210, 310}, {90, 290}));  // corners in any order
    // The window starts at row 310, ten rows below the line at row 300, though its x range matches
    // the line exactly.
    EXPECT_FALSE(line.IsTouchRect3D(fci, {100, 310}, {200, 320}));
    // The point lies exactly on the line, but a line encloses no area, so the answer is still
    // false.
    EXPECT_FALSE(line.Is_Point_Inside_Object3D({150, 300}, fci));
}

// One row of the snap table. At and SquareDistance are in window pixels, Point is in drawing
// units, and Flag is the single mode bit that supplied the point: 1 for an end point, 2 for a
// midpoint.
struct LineSnapCase {
    int OsMode;
    TPoint At;
    int Flag;
    double SquareDistance;
    TPoint3D Point;
};

TEST_F(PickTest, ALineOffersItsEndPointsAndMidpointByTheSnapMode) {
    // The cursor's small square only decides whether the line is hit; the offered point may lie
    // far outside it. In the second row the cursor is on the line near P2, yet with mode 2 alone
    // the midpoint at pixel (150, 300) is taken, 48 columns and 2 rows away.
    const LineSnapCase cases[] = {
        {3, {198, 302}, 1, 8, {10, 0, 0}},  // end point P2 beats the midpoint
        {2, {198, 302}, 2, 48 * 48 + 4, {5, 0, 0}},
        {1, {148, 301}, 1, 48 * 48 + 1, {0, 0, 0}},  // no midpoint without mode 2
        {3, {148, 301}, 2, 5, {5, 0, 0}},
    };
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));
    for (const LineSnapCase& c : cases) {
        // Each row needs an empty answer: the squared distance 8 from the first row would
        // otherwise stand against the 48 * 48 + 4 expected in the second, and the list is expected
        // to hold the line just once.
        result = {};
        Snap(line, c.At, c.OsMode);
        EXPECT_EQ(result.Entity, &line) << c.OsMode;
        EXPECT_EQ(result.OsModeFlag, c.Flag) << c.OsMode;
        EXPECT_EQ(result.SquareDistance, c.SquareDistance) << c.OsMode;
        ExpectPoint(result.closest_vertex, c.Point.x, c.Point.y, c.Point.z);
        ASSERT_EQ(result.EntityList.size(), 1u);
    }
}

TEST_F(PickTest, TheLineBeingDrawnNeitherSnapsNorIsListed) {
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));
    // Cursor and mode are those of the first row of the table above, which finds P2, so the
    // exclusion alone explains the empty answer. Staying out of EntityList also matters because
    // the intersection search takes its partners from that list.
    fci.ExcludeEntity = &line;
    Snap(line, {198, 302}, 3);
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(result.EntityList.empty());
}

TEST_F(PickTest, AFarLineIsNeitherListedNorSnapped) {
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));
    Snap(line, {150, 320}, 3);  // square 315..325 misses y = 300
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(result.EntityList.empty());
    // A miss leaves the distance at the largest signed 32-bit value, which any real squared pixel
    // distance undercuts.
    EXPECT_EQ(result.SquareDistance, 2147483647.0);
}

TEST_F(PickTest, APerpendicularFootIsTakenFromTheLastPoint) {
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));
    const TPoint3D last{5, 5, 0};
    // The context keeps a pointer to the last point, so that point must outlive the Snap call.
    fci.P = &last;
    // Dropping (5, 5) onto y = 0 gives (5, 0), pixel (150, 300), and from (152, 301) that is 2 * 2
    // + 1 = 5. The foot coincides with the midpoint, so the flag 128 is what tells the two apart.
    Snap(line, {152, 301}, 128);
    EXPECT_EQ(result.OsModeFlag, 128);
    ExpectPoint(result.closest_vertex, 5, 0, 0);
    EXPECT_EQ(result.SquareDistance, 5);
}

TEST_F(PickTest, AThickLineIsFoundAndSnappedAtItsRaisedCopy) {
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));
    line.SetExtrusion({0, 3, 0});  // stored as (0, 1, 0)
    line.SetThickness(2);          // raised copy at y = 2, pixel row 280
    // Rows 276 to 286 leave out the base line at row 300. The normalised extrusion matters: an
    // unscaled (0, 3, 0) times thickness 2 would put the copy at y = 6, row 240, outside this
    // window.
    EXPECT_TRUE(line.IsTouchRect3D(fci, {195, 276}, {205, 286}));
    Snap(line, {199, 281}, 1);
    EXPECT_EQ(result.Entity, &line);
    ExpectPoint(result.closest_vertex, 10, 2, 0);
    // The raised end (10, 2) is pixel (200, 280), one column and one row from the cursor. The base
    // end at row 300 would give 1 + 19 * 19 = 362.
    EXPECT_EQ(result.SquareDistance, 2);
}

TEST_F(PickTest, LinesMoveBothPointsAndRaysOnlyTheirStart) {
    TLine_& line = Add(Line({0, 0, 0}, {10, 0, 0}));
    line.Move_({1, 2, 3});
    ExpectPoint(line.P1(), 1, 2, 3);
    ExpectPoint(line.P2(), 11, 2, 3);
    auto ray = std::make_unique<TRay_>();
    ray->FP1 = {0, 0, 0};
    ray->FP2 = {1, 0, 0};
    ray->FLength = 10;
    TRay_& r = Add(std::move(ray));
    r.Move_({1, 2, 3});
    ExpectPoint(r.P1(), 1, 2, 3);
    // The second point of a ray stays as it was, as suits a direction rather than a place;
    // shifting it would turn the ray.
    ExpectPoint(r.P2(), 1, 0, 0);
    // A ray is never touched, inside or snapped to.
    EXPECT_FALSE(r.IsTouchRect3D(fci, {0, 0}, {400, 400}));
    EXPECT_FALSE(r.IsInsideRect3D(fci, {0, 0}, {400, 400}));
    // After the move the ray starts at pixel (110, 280), exactly under the cursor, and 255
    // switches on all of the low eight mode bits. Still the ray is not even listed.
    Snap(r, {110, 280}, 255);
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(result.EntityList.empty());
}

// ---- intersections ----

TEST_F(PickTest, TwoCrossingLinesSnapAtTheirCrossing) {
    TLine_& a = Add(Line({0, 0, 0}, {10, 10, 0}));
    TLine_& b = Add(Line({0, 10, 0}, {10, 0, 0}));
    // The search takes its partners from EntityList, which the snapping of each entity normally
    // fills; here it is set by hand, so no Snap call is needed first.
    result.EntityList = {&a, &b};
    EXPECT_TRUE(a.IsIntersection({151, 251}, 0, fci, result));
    EXPECT_EQ(result.Entity, &a);
    EXPECT_EQ(result.OsModeFlag, 32);
    ExpectPoint(result.closest_vertex, 5, 5, 0);
    // The crossing (5, 5) is pixel (150, 250), one column and one row from the cursor.
    EXPECT_EQ(result.SquareDistance, 2);
}

TEST_F(PickTest, ALineCutsACircleOnlyWithinItsSegment) {
    TLine_& line = Add(Line({-10, 0, 0}, {4, 0, 0}));
    TCircle_& circle = Add(std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 5));
    result.EntityList = {&line, &circle};
    // Next to (5, 0), which lies beyond the end: only (-5, 0) is found.
    EXPECT_TRUE(line.IsIntersection({150, 300}, 0, fci, result));
    // The point found is pixel (50, 300), a full 100 pixels from the cursor: the nearest valid
    // crossing is taken however far it lies, and the limits of the segment are applied before
    // distances are compared.
    ExpectPoint(result.closest_vertex, -5, 0, 0);
}

TEST_F(PickTest, TwoCirclesAwayFromTheOriginSnapAtTheirWorldCrossing) {
    // Radii 5 about (10, 0) and (18, 0): crossings at (14, +-3).
    TCircle_& a = Add(std::make_unique<TCircle_>(TPoint3D{10, 0, 0}, 5));
    TCircle_& b = Add(std::make_unique<TCircle_>(TPoint3D{18, 0, 0}, 5));
    result.EntityList = {&a, &b};
    EXPECT_TRUE(a.IsIntersection({241, 331}, 0, fci, result));
    EXPECT_EQ(result.Entity, &a);
    // The centres are 8 apart, so the crossings lie 4 from each centre in x and sqrt(25 - 16) = 3
    // off the axis. The lower one is pixel (240, 330). An answer left relative to the centre of a
    // would read (4, -3).
    ExpectPoint(result.closest_vertex, 14, -3, 0);
    EXPECT_EQ(result.SquareDistance, 2);
}

TEST_F(PickTest, AnArcCutsOnlyWhereItRuns) {
    // Quarter arcs of radius 5 about (0, 0) from 0 to pi/2 and about (8, 0) from pi/2 to pi:
    // the circles cross at (4, 3) and (4, -3); only (4, 3) lies on both arcs.
    TArc_& a = Add(std::make_unique<TArc_>(TPoint3D{0, 0, 0}, 5, 0, kPi / 2));
    TArc_& b = Add(std::make_unique<TArc_>(TPoint3D{8, 0, 0}, 5, kPi / 2, kPi));
    result.EntityList = {&a, &b};
    EXPECT_TRUE(a.IsIntersection({140, 330}, 0, fci, result));  // next to (4, -3)
    // The cursor sits exactly on the rejected (4, -3), so distance alone would choose it. The
    // accepted crossing is 60 pixels higher, at (140, 270).
    ExpectPoint(result.closest_vertex, 4, 3, 0);
}

TEST_F(PickTest, CrossingPolylinesSnapAtTheirCrossing) {
    // Builds an open straight polyline of two points. There is one bulge for each vertex, so two
    // are given although only the first belongs to a segment.
    auto pl = [&](TPoint3D p, TPoint3D q) {
        return std::make_unique<TLWPolyline_>(TPointList{p, q}, TBulgeList{0, 0}, 0, 0, 0);
    };
    TLWPolyline_& a = Add(pl({0, 0, 0}, {10, 10, 0}));
    TLWPolyline_& b = Add(pl({0, 10, 0}, {10, 0, 0}));
    result.EntityList = {&a, &b};
    EXPECT_TRUE(a.IsIntersection({150, 251}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 5, 5, 0);
}

TEST_F(PickTest, NothingCrossesItself) {
    // The segments of a polyline meet at its vertices and a line overlaps itself: no crossings.
    TLWPolyline_& pl = Add(std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}},
                                                          TBulgeList{0, 0, 0}, 0, 0, 1));
    TLine_& line = Add(Line({20, 0, 0}, {30, 0, 0}));
    result.EntityList = {&pl, &line};
    // The cursor is on the corner (10, 0) shared by two sides. The line starts at x = 20, clear of
    // the polyline, so a crossing could only come from an entity meeting itself.
    EXPECT_FALSE(pl.IsIntersection({200, 300}, 0, fci, result));
    EXPECT_FALSE(line.IsIntersection({300, 300}, 0, fci, result));
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(PickTest, ALineCutsTheClosingSideOfAClosedPolylineOnly) {
    // A square crossed through its left (closing) and right sides by y = 5.
    auto square = [](std::int32_t aFlag70) {
        // With aFlag70 = 1 the polyline gains a side from its last vertex back to its first; with
        // 0 the left side at x = 0 does not exist.
        return std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                              TBulgeList{0, 0, 0, 0}, 0, 0, aFlag70);
    };
    TLine_& line = Add(Line({-5, 5, 0}, {15, 5, 0}));
    TLWPolyline_& closed = Add(square(1));
    result.EntityList = {&line, &closed};
    EXPECT_TRUE(line.IsIntersection({101, 251}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 0, 5, 0);
    TLWPolyline_& open = Add(square(0));
    // Clears the squared distance 2 of the closed square. The right side's crossing at pixel (200,
    // 250) is 99 * 99 + 1 = 9802 away and could not win against it.
    result = {};
    result.EntityList = {&line, &open};
    EXPECT_TRUE(line.IsIntersection({101, 251}, 0, fci, result));  // only the right side is left
    ExpectPoint(result.closest_vertex, 10, 5, 0);
}

TEST_F(PickTest, ALineCutsABulgeOnTheSideItsSignSelects) {
    // Bulge 1 from (0, 0) to (10, 0): the half circle about (5, 0) counter-clockwise, below.
    TLWPolyline_& pl =
        Add(std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {10, 0, 0}}, TBulgeList{1, 0}, 0, 0, 0));
    TLine_& line = Add(Line({5, -10, 0}, {5, 10, 0}));
    result.EntityList = {&line, &pl};
    EXPECT_TRUE(line.IsIntersection({150, 250}, 0, fci, result));  // next to the mirrored (5, 5)
    // A bulge is the tangent of a quarter of the arc's angle, so 1 means 180 degrees and a radius
    // of 5 about (5, 0). The cursor lies exactly on the upper point of the full circle, which must
    // be dropped because only the lower half is drawn.
    ExpectPoint(result.closest_vertex, 5, -5, 0);
}

TEST_F(PickTest, FacesAreCutAlongTheirEdges) {
    T3DFace_& face = Add(std::make_unique<T3DFace_>(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0},
                                                    TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0}));
    TLine_& line = Add(Line({5, -5, 0}, {5, 15, 0}));
    result.EntityList = {&line, &face};
    EXPECT_TRUE(line.IsIntersection({151, 201}, 0, fci, result));
    // The line meets the bottom edge at (5, 0) and the top edge at (5, 10). The top crossing is
    // pixel (150, 200), the nearer one.
    ExpectPoint(result.closest_vertex, 5, 10, 0);
    // A face owner cuts polylines but not lines.
    TLWPolyline_& pl =
        Add(std::make_unique<TLWPolyline_>(TPointList{{-5, 5, 0}, {15, 5, 0}}, TBulgeList{0, 0}, 0, 0, 0));
    result = {};
    result.EntityList = {&face, &line};
    // The same pair was found a moment ago with the line as the owner, so the result depends on
    // which entity is asked and not only on the geometry.
    EXPECT_FALSE(face.IsIntersection({151, 201}, 0, fci, result));
    result.EntityList = {&face, &pl};
    EXPECT_TRUE(face.IsIntersection({199, 251}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 10, 5, 0);
}

TEST_F(PickTest, ACircleCutsAPolylineButNotALine) {
    TCircle_& circle = Add(std::make_unique<TCircle_>(TPoint3D{10, 0, 0}, 5));
    TLWPolyline_& pl =
        Add(std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {20, 0, 0}}, TBulgeList{0, 0}, 0, 0, 0));
    TLine_& line = Add(Line({0, 0, 0}, {20, 0, 0}));
    result.EntityList = {&circle, &line};
    // The line and the polyline run along the same path through the circle, cutting it at x = 5
    // and x = 15. Asked of the circle, only the polyline gives a crossing, the nearer one at pixel
    // (250, 300).
    EXPECT_FALSE(circle.IsIntersection({251, 300}, 0, fci, result));
    result.EntityList = {&circle, &pl};
    EXPECT_TRUE(circle.IsIntersection({251, 300}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 15, 0, 0);
}

// ---- points ----

TEST_F(PickTest, APointSnapsAsANodeOnly) {
    auto p = std::make_unique<TPoint_>();
    p->Fp1 = {3, 4, 0};  // pixel (130, 260)
    TPoint_& point = Add(std::move(p));
    // Mode 7 is 1 + 2 + 4 and lacks the node bit 8. The point is hit and listed, so it can take
    // part in later steps, but it offers nothing to snap to.
    Snap(point, {133, 262}, 7);
    EXPECT_EQ(result.Entity, nullptr);  // no node mode
    ASSERT_EQ(result.EntityList.size(), 1u);
    Snap(point, {133, 262}, 8);
    EXPECT_EQ(result.Entity, &point);
    // From (133, 262) to pixel (130, 260) is 3 * 3 + 2 * 2 = 13.
    EXPECT_EQ(result.SquareDistance, 13);
    ExpectPoint(result.closest_vertex, 3, 4, 0);
    point.Move_({1, 1, 0});
    ExpectPoint(point.P1(), 4, 5, 0);
}

// One row of the mark table: PDMode selects the mark and PDSize scales it, while the rectangle
// corners are window pixels.
struct PointInsideCase {
    int PDMode;
    double PDSize;
    TPoint RectP1, RectP2;
    bool Inside;
};

TEST_F(PickTest, APointIsInsideAWindowByTheCornersOfItsMark) {
    // The point at pixel (130, 260); a plus of size 1 reaches +-0.707 units (7 pixels).
    const PointInsideCase cases[] = {
        {34, 1, {122, 252}, {138, 268}, true},  {34, 1, {125, 252}, {138, 268}, false},
        {2, 1, {122, 252}, {138, 268}, true},   {1, 1, {0, 0}, {400, 400}, false},     // no mark
        {33, 2, {120, 250}, {140, 270}, true},                                         // framed: +-0.5 * size
        {33, 2, {121, 250}, {140, 270}, false}, {4, 2, {129, 249}, {131, 261}, true},  // tick up to size / 2
        {0, 0, {130, 260}, {130, 260}, true},  // a dot of size 0 is its position
    };
    auto p = std::make_unique<TPoint_>();
    p->Fp1 = {3, 4, 0};
    TPoint_& point = Add(std::move(p));
    for (const PointInsideCase& c : cases) {
        // The mark is a setting of the document, so the same point changes its answer between
        // rows. Adding 32 to a mode frames it: 1 alone draws nothing and is never inside, while 33
        // has a frame. With size 2 that frame reaches 1 unit or 10 pixels, from x = 120 to 140, so
        // a window starting at 121 cuts it.
        doc.Globals.PDMode = static_cast<std::int16_t>(c.PDMode);
        doc.Globals.PDSize = c.PDSize;
        EXPECT_EQ(point.IsInsideRect3D(fci, c.RectP1, c.RectP2), c.Inside) << c.PDMode << " " << c.PDSize;
    }
}

// ---- circles and arcs ----

TEST_F(PickTest, ACircleOffersQuadrantsAndItsCentreFromInside) {
    TCircle_& circle = Add(std::make_unique<TCircle_>(TPoint3D{10, 0, 0}, 5));  // pixels 150..250
    // Both modes are on: the quadrant at pixel (250, 300) is 2 away in squared pixels, while the
    // centre at (200, 300) is 51 columns off.
    Snap(circle, {251, 301}, 4 | 16);
    EXPECT_EQ(result.OsModeFlag, 16);
    ExpectPoint(result.closest_vertex, 15, 0, 0);
    result = {};
    Snap(circle, {201, 300}, 4 | 16);  // the square misses the outline; the point is inside
    EXPECT_EQ(result.OsModeFlag, 4);
    ExpectPoint(result.closest_vertex, 10, 0, 0);
    EXPECT_EQ(result.SquareDistance, 1);
}

TEST_F(PickTest, ACirclesPerpendicularFootFacesTheLastPoint) {
    TCircle_& circle = Add(std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 5));
    // Two points of the circle have a normal through (0, 20): (0, 5) and (0, -5). The one on the
    // same side as the last point is expected, pixel (100, 250).
    const TPoint3D last{0, 20, 0};
    fci.P = &last;
    Snap(circle, {101, 251}, 128);
    EXPECT_EQ(result.OsModeFlag, 128);
    ExpectPoint(result.closest_vertex, 0, 5, 0);
}

TEST_F(PickTest, ACircleIsInsideWhenItsOutlineIs) {
    TCircle_& circle = Add(std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 5));
    // The outline covers pixels 50 to 150 by 250 to 350, so this window leaves one pixel of margin
    // on each side. The next one starts at x = 60 and cuts the left.
    EXPECT_TRUE(circle.IsInsideRect3D(fci, {49, 249}, {151, 351}));
    EXPECT_FALSE(circle.IsInsideRect3D(fci, {60, 249}, {151, 351}));
    EXPECT_TRUE(circle.IsTouchRect3D(fci, {145, 295}, {155, 305}));
    // The window surrounds the centre and misses the outline: the interior does not count as
    // touched, although the point test below does accept it.
    EXPECT_FALSE(circle.IsTouchRect3D(fci, {95, 295}, {105, 305}));
    EXPECT_TRUE(circle.Is_Point_Inside_Object3D({100, 300}, fci));
}

TEST_F(PickTest, AThickCircleIsTouchedAtItsTopRing) {
    // Seen from the side (window y from the drawing's z): the top ring at z = 4 is row 260.
    view = Matrix{{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};
    auto c = std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 5);
    // Base radius 5 and top radius 2 with height 4 make a truncated cone. From the side its base
    // spans x 50 to 150 at row 300 and its top x 80 to 120 at row 260.
    c->SetTopRadius(2);
    c->SetThickness(4);
    TCircle_& circle = Add(std::move(c));
    EXPECT_TRUE(circle.IsTouchRect3D(fci, {95, 255}, {105, 265}));  // top ring, within +-2 units
    // Beyond the top ring's end at x = 120 the slanted side is already lower: at x = 125 the
    // radius is 2.5, so z is about 3.33 and the row about 267, just below this window.
    EXPECT_FALSE(circle.IsTouchRect3D(fci, {125, 255}, {135, 265}));
    EXPECT_TRUE(circle.IsTouchRect3D(fci, {125, 275}, {135, 285}));  // the cone's side between
    Snap(circle, {121, 261}, 16);
    EXPECT_EQ(result.OsModeFlag, 16);
    ExpectPoint(result.closest_vertex, 2, 0, 4);
}

TEST_F(PickTest, CirclesMoveTheirCentreThroughTheirObjectCoordinates) {
    auto c = std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 5);
    c->SetExtrusion({1, 0, 0});  // object x = world Y, object y = world Z, object z = world X
    TCircle_& circle = Add(std::move(c));
    circle.Move_({1, 2, 3});
    // P1 is in object coordinates, so the world shift (1, 2, 3) arrives as (Y, Z, X) = (2, 3, 1).
    // Adding it unconverted would give (1, 2, 3).
    ExpectPoint(circle.P1(), 2, 3, 1);
}

TEST_F(PickTest, AnArcOffersItsEndsAndMidpoint) {
    TArc_& arc = Add(std::make_unique<TArc_>(TPoint3D{0, 0, 0}, 5, 0, kPi / 2));
    Snap(arc, {135, 265}, 2);
    EXPECT_EQ(result.OsModeFlag, 2);
    ExpectPoint(result.closest_vertex, 5 * std::sqrt(0.5), 5 * std::sqrt(0.5), 0);
    result = {};
    // The end (0, 5) is pixel (100, 250), 2 away in squared pixels, and beats the midpoint near
    // (135, 265).
    Snap(arc, {101, 251}, 1 | 2);
    EXPECT_EQ(result.OsModeFlag, 1);
    ExpectPoint(result.closest_vertex, 0, 5, 0);
    EXPECT_FALSE(arc.Is_Point_Inside_Object3D({110, 290}, fci));  // open and thin
}

TEST_F(PickTest, AnArcOfNoSweepOffersNothing) {
    TArc_& arc = Add(std::make_unique<TArc_>(TPoint3D{0, 0, 0}, 5, 1, 1));
    // This pixel is angle 0 on the circle of radius 5. If equal start and end angles were read as
    // a full turn, the outline would be hit here.
    Snap(arc, {150, 300}, 255);
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(result.EntityList.empty());
}

TEST_F(PickTest, AnArcFrom350To100DegreesOffersTheQuadrantsAt0And90) {
    // The start angle is larger than the end angle, so the arc runs through 0 with a sweep of 110
    // degrees. A plain start <= angle <= end test would reject both quadrants.
    TArc_& arc = Add(std::make_unique<TArc_>(TPoint3D{0, 0, 0}, 5, 350 * kPi / 180, 100 * kPi / 180));
    Snap(arc, {99, 251}, 16);  // (0, 5)
    ExpectPoint(result.closest_vertex, 0, 5, 0);
    result = {};
    Snap(arc, {151, 301}, 16);
    ExpectPoint(result.closest_vertex, 5, 0, 0);
    result = {};
    Snap(arc, {52, 300}, 16);  // (-5, 0) is not on the arc: nothing touched there
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(PickTest, AnEllipseSnapsWhereItsOutlineRuns) {
    // Major axis 10 along x, ratio 0.5, parameters 0 to pi/2: from (10, 0) to (0, 5).
    TEllipse_& e = Add(std::make_unique<TEllipse_>(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, 0.5, 0, kPi / 2));
    ExpectPoint(e.VirtualPoints().front(), 10, 0, 0);
    ExpectPoint(e.VirtualPoints().back(), 0, 5, 0);
    Snap(e, {171, 265}, 2);  // the middle parameter pi/4: (10 cos 45, 5 sin 45)
    EXPECT_EQ(result.OsModeFlag, 2);
    ExpectPoint(result.closest_vertex, 10 * std::sqrt(0.5), 5 * std::sqrt(0.5), 0);
    result = {};
    Snap(e, {101, 251}, 16);  // the quadrant of parameter pi/2
    ExpectPoint(result.closest_vertex, 0, 5, 0);
    EXPECT_EQ(result.EntityList.size(), 2u);  // listed by the arc's test and again as an ellipse
}

TEST_F(PickTest, ALineCutsAWholeEllipse) {
    // Major axis 10 along x, ratio 0.5, only a quarter drawn: the line x = 0 meets the whole
    // ellipse at (0, -5) and (0, 5); with the major axis along y at (0, -10) and (0, 10).
    TEllipse_& flat =
        Add(std::make_unique<TEllipse_>(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, 0.5, 0, kPi / 2));
    TLine_& line = Add(Line({0, -20, 0}, {0, 20, 0}));
    result.EntityList = {&line, &flat};
    // The cursor is beside (0, -5), on the part of the ellipse that is not drawn. The crossing
    // still counts because the parameter range is ignored, unlike the angles of an arc.
    EXPECT_TRUE(line.IsIntersection({101, 351}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 0, -5, 0);
    // The major axis now runs along y, so the half width is 5 in x and the half height 10 in y.
    // The crossing (0, 10) at pixel (100, 200) shows that the axes are not swapped.
    TEllipse_& tall =
        Add(std::make_unique<TEllipse_>(TPoint3D{0, 0, 0}, TPoint3D{0, 10, 0}, 0.5, 0, 2 * kPi));
    result = {};
    result.EntityList = {&line, &tall};
    EXPECT_TRUE(line.IsIntersection({101, 201}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 0, 10, 0);
    // An ellipse owner cuts the edges of a face: the square from (-2, -10) to (2, 10) meets the
    // flat ellipse where x = 2: y = +-5 sqrt(1 - 0.04).
    T3DFace_& face = Add(std::make_unique<T3DFace_>(TPoint3D{-2, -10, 0}, TPoint3D{2, -10, 0},
                                                    TPoint3D{2, 10, 0}, TPoint3D{-2, 10, 0}));
    result = {};
    result.EntityList = {&flat, &face};
    EXPECT_TRUE(flat.IsIntersection({120, 251}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 2, 5 * std::sqrt(0.96), 0);
    // At x = 0 the flat ellipse lies at y = -5 and 5, and this segment stops at -4 and 4, so both
    // crossings of the longer line fall outside it.
    TLine_& shortLine = Add(Line({0, -4, 0}, {0, 4, 0}));  // ends inside: no crossing
    result = {};
    result.EntityList = {&shortLine, &flat};
    EXPECT_FALSE(shortLine.IsIntersection({100, 300}, 0, fci, result));
}

TEST_F(PickTest, ACircleCuttingAnEllipseResetsItsAnswer) {
    TCircle_& a = Add(std::make_unique<TCircle_>(TPoint3D{10, 0, 0}, 5));
    TCircle_& b = Add(std::make_unique<TCircle_>(TPoint3D{18, 0, 0}, 5));
    TEllipse_& e = Add(std::make_unique<TEllipse_>(TPoint3D{10, 0, 0}, TPoint3D{6, 0, 0}, 0.5, 0, 2 * kPi));
    result.EntityList = {&a, &b};
    EXPECT_TRUE(a.IsIntersection({241, 331}, 0, fci, result));
    result = {};
    // The circles and the cursor are unchanged, so their crossing is still there, yet adding the
    // ellipse turns the answer to false. The order of the list puts it after the pair that had
    // already been found.
    result.EntityList = {&a, &b, &e};
    EXPECT_FALSE(a.IsIntersection({241, 331}, 0, fci, result));
}

// ---- lightweight polylines ----

std::unique_ptr<TLWPolyline_> Square(std::int32_t aFlag70) {
    // A bulge belongs to the segment that starts at its vertex, so 0.5 bends the side from (10,
    // 10) to (0, 10). Its height is the bulge times half the chord, 0.5 * 5 = 2.5, which lifts the
    // top to y = 12.5.
    return std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}},
                                          TBulgeList{0, 0, 0.5, 0}, 0, 0, aFlag70);
}

TEST_F(PickTest, APolylineOffersItsVerticesAndTheMiddlesOfStraightSegments) {
    TLWPolyline_& pl = Add(Square(1));
    Snap(pl, {150, 299}, 3);
    EXPECT_EQ(result.OsModeFlag, 2);
    ExpectPoint(result.closest_vertex, 5, 0, 0);
    result = {};
    Snap(pl, {101, 251}, 3);  // the closing segment's middle (0, 5) is nearest
    ExpectPoint(result.closest_vertex, 0, 5, 0);
    result = {};
    // The bulge segment from (10, 10) to (0, 10) offers no midpoint: (5, 10), 45 pixels away,
    // would beat (10, 5), 51 pixels away.
    Snap(pl, {195, 199}, 2);
    EXPECT_EQ(result.Entity, &pl);
    ExpectPoint(result.closest_vertex, 10, 5, 0);
}

TEST_F(PickTest, OnlyAClosedPolylineHoldsAPoint) {
    TLWPolyline_& closed = Add(Square(1));
    TLWPolyline_& open = Add(Square(0));
    EXPECT_TRUE(closed.Is_Point_Inside_Object3D({150, 250}, fci));
    EXPECT_FALSE(open.Is_Point_Inside_Object3D({150, 250}, fci));
    EXPECT_FALSE(open.IsTouchRect3D(fci, {95, 245}, {105, 255}));  // no closing segment
    EXPECT_TRUE(closed.IsTouchRect3D(fci, {95, 245}, {105, 255}));
    EXPECT_TRUE(closed.IsInsideRect3D(fci, {90, 170}, {210, 310}));  // the bulge reaches y = 12.5
    // The top of the bulge is row 300 - 125 = 175. A window from row 180 holds all four vertices
    // and still fails, so the arc itself is measured.
    EXPECT_FALSE(closed.IsInsideRect3D(fci, {90, 180}, {210, 310}));
}

TEST_F(PickTest, MovingAPolylineShiftsItsVerticesAndElevation) {
    TLWPolyline_& pl = Add(Square(1));
    pl.Move_({1, 2, 3});
    ExpectPoint(pl.VertexList().Items(2).FP, 11, 12, 0);
    // The z part of the move goes to the elevation in Flag38, while the vertices keep z = 0.
    EXPECT_EQ(pl.Flag38(), 3);
    ExpectPoint(pl.VirtualPoints().front(), 1, 2, 0);
}

// ---- faces, solids, meshes ----

TEST_F(PickTest, AFaceOffersCornersAndEdgeMiddles) {
    T3DFace_& face = Add(std::make_unique<T3DFace_>(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0},
                                                    TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0}));
    Snap(face, {199, 251}, 3);
    EXPECT_EQ(result.OsModeFlag, 2);
    ExpectPoint(result.closest_vertex, 10, 5, 0);
    EXPECT_TRUE(face.Is_Point_Inside_Object3D({150, 250}, fci));
    EXPECT_FALSE(face.Is_Point_Inside_Object3D({250, 250}, fci));
    // The window equals the pixel extents of the face exactly, so points on the border count as
    // inside.
    EXPECT_TRUE(face.IsInsideRect3D(fci, {100, 200}, {200, 300}));
    face.Move_({1, 0, 0});
    // Corners are counted from 0, so P(2) is the third one, (10, 10) before the move.
    ExpectPoint(face.P(2), 11, 10, 0);
}

TEST_F(PickTest, ASolidIsTouchedAtItsTopAndItsVerticals) {
    view = Matrix{{{1, 0, 0, 0}, {0, 0, 1, 0}, {0, 1, 0, 0}, {0, 0, 0, 1}}};  // from the side
    TSolid_& solid = Add(std::make_unique<TSolid_>(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 5, 0},
                                                   TPoint3D{0, 5, 0}, 3));
    EXPECT_TRUE(solid.IsTouchRect3D(fci, {140, 265}, {160, 275}));  // top edges at row 270
    EXPECT_TRUE(solid.IsTouchRect3D(fci, {195, 280}, {205, 290}));  // vertical at x = 10
    // This window lies between the bottom at row 300 and the top at row 270, halfway along the
    // solid. Only edges are touched, so the side wall there does not count.
    EXPECT_FALSE(solid.IsTouchRect3D(fci, {140, 280}, {160, 290}));
    EXPECT_FALSE(solid.IsInsideRect3D(fci, {90, 275}, {210, 305}));  // the top is outside
    EXPECT_TRUE(solid.IsInsideRect3D(fci, {90, 265}, {210, 305}));
}

TEST_F(PickTest, APolygonMeshIsTouchedByItsRowsAndColumns) {
    auto m = std::make_unique<TPolygon_mesh_>();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) m->VertexList().AddPoint(TPoint3D{5.0 * c, 5.0 * r, 0}, 0);
    // Flag71 is the number of rows and Flag72 the number of points in each. They must match the
    // filling order above, which adds a whole row of four before the next.
    m->Flag71 = 3;
    m->Flag72 = 4;
    TPolygon_mesh_& mesh = Add(std::move(m));
    // The vertices and counts were set directly on the mesh, so it is told of the change before it
    // is asked anything.
    mesh.NotifyChange(&mesh);
    EXPECT_TRUE(mesh.IsTouchRect3D(fci, {145, 270}, {155, 280}));   // the column x = 5
    EXPECT_FALSE(mesh.IsTouchRect3D(fci, {110, 285}, {120, 295}));  // inside a cell
    EXPECT_TRUE(mesh.IsInsideRect3D(fci, {100, 200}, {250, 300}));
    Snap(mesh, {249, 251}, 1);
    ExpectPoint(result.closest_vertex, 15, 5, 0);
    // Inside the hull of the extents box, taken as the mesh is now.
    EXPECT_TRUE(mesh.Is_Point_Inside_Object3D({240, 210}, fci));
    mesh.Move_({10, 0, 0});
    // The mesh now spans x 10 to 25, pixels 200 to 350. The old lower left area must be outside
    // and (340, 210), which is (24, 9), inside; a box kept from before the move would fail both
    // checks.
    EXPECT_FALSE(mesh.Is_Point_Inside_Object3D({110, 290}, fci));
    EXPECT_TRUE(mesh.Is_Point_Inside_Object3D({340, 210}, fci));
}

TEST_F(PickTest, APolyfaceMeshIsInsideAsSoonAsOneVertexIs) {
    auto m = std::make_unique<TPolyface_mesh_>();
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 10, 0}, TPoint3D{0, 10, 0}})
        m->VertexList().AddPoint(p, 0);
    // A face is a record in the same list as the points. Its corner numbers count from 1, so 1, 2,
    // 3 name the first three points.
    TVXVertex& rec = m->VertexList().NewItem();
    rec.FFlag71 = 1;
    rec.FFlag72 = 2;
    rec.FFlag73 = 3;
    TPolyface_mesh_& mesh = Add(std::move(m));
    // Tells the mesh how to divide its five records: four points first, then one face.
    mesh.SetCounts(4, 1);
    EXPECT_TRUE(mesh.IsInsideRect3D(fci, {195, 295}, {205, 305}));  // only (10, 0)
    // The diagonal passes through this window at (5, 5), but no vertex lies in it, and the inside
    // test goes by vertices alone.
    EXPECT_FALSE(mesh.IsInsideRect3D(fci, {150, 240}, {160, 260}));
    EXPECT_TRUE(mesh.Is_Point_Inside_Object3D({180, 290}, fci));   // in triangle 1-2-3
    EXPECT_FALSE(mesh.Is_Point_Inside_Object3D({110, 210}, fci));  // the fourth point has no face
    EXPECT_TRUE(mesh.IsTouchRect3D(fci, {145, 245}, {155, 255}));  // the diagonal 1-3
    mesh.Move_({1, 0, 0});
    ExpectPoint(mesh.VirtualPoints()[1], 11, 0, 0);
}

// ---- the list ----

TEST_F(PickTest, TheListAsksEveryEntityAndKeepsTheEarlierPointOnATie) {
    TLine_& a = Add(Line({0, 0, 0}, {10, 0, 0}));
    TLine_& b = Add(Line({10, 0, 0}, {10, 10, 0}));  // shares the end point (10, 0)
    // The list reads the snap mode from the document's globals, so it is set there rather than
    // passed along.
    doc.Globals.OSMode = 1;
    List().ClosestVertex({199, 301}, fci, result);
    EXPECT_EQ(result.EntityList, (std::vector<TCAD_Entity*>{&a, &b}));
    // Both lines offer pixel (200, 300) at squared distance 2. A later entity must be strictly
    // nearer to replace the answer, so the first added keeps it.
    EXPECT_EQ(result.Entity, &a);
    ExpectPoint(result.closest_vertex, 10, 0, 0);
    List().Move_AllEntities({0, 0, 1});
    ExpectPoint(b.P2(), 10, 10, 1);
    List().ChooseAll(true);
    EXPECT_TRUE(a.Choosed() && b.Choosed());
    // The maximum starts at the lowest value and the minimum at the highest, so the first entity
    // replaces both whatever its coordinates.
    TPoint3D eMax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D eMin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    ASSERT_TRUE(List().max_min_extents(eMax, eMin));
    ExpectPoint(eMax, 10, 10, 1);
    ExpectPoint(eMin, 0, 0, 1);
}

}  // namespace
}  // namespace pzw
