// The heavy polyline: its drawn path and spline frame, its drawing, XML element, snapping and
// moving; the meshes built on it.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/cad_xml.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/polyline.h"
#include "render_fixture.h"

namespace pzw {
namespace {

// The tolerance is for computed points such as intersections; points taken over unchanged are
// compared exactly elsewhere.
void ExpectPoint(const TPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

struct Polyline : test::RenderFixture {
    // aFlags may be shorter than aPoints; the remaining vertices keep their default flag. The
    // flags are written straight to the fields, so NotifyChange has to follow once everything is
    // set. The returned reference belongs to the entity list.
    TPolyline_& Make(const TPointList& aPoints, std::int32_t aFlag70,
                     const std::vector<std::int32_t>& aFlags = {}) {
        auto e = std::make_unique<TPolyline_>();
        for (std::size_t i = 0; i < aPoints.size(); ++i) {
            e->VertexList().AddPoint(aPoints[i], 0);
            if (i < aFlags.size()) e->VertexList().Items(int(i)).FFlag70 = aFlags[i];
        }
        e->FFlag70 = aFlag70;
        TPolyline_& pl = Add(std::move(e));
        pl.NotifyChange(nullptr);
        return pl;
    }
};

TEST_F(Polyline, TheFactoryMakesKind21) {
    TCAD_Entity* e = List().NewItem(21);
    ASSERT_NE(dynamic_cast<TPolyline_*>(e), nullptr);
    EXPECT_EQ(e->SortOrder(), 62);
}

TEST_F(Polyline, AFittedOpenPolylineKeepsItsEndFrameVerticesInThePath) {
    const TPointList pts{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}};
    // Flag 16 marks a frame vertex. The path takes the unmarked vertex 2 plus both ends, the frame
    // takes the marked 0, 1, 3 and 4, so the ends of an open polyline appear in both.
    TPolyline_& pl = Make(pts, TPolyline_::kSplineFit, {16, 16, 0, 16, 16});
    EXPECT_EQ(pl.VirtualPoints(), (TPointList{pts[0], pts[2], pts[4]}));
    EXPECT_EQ(pl.SplineFramePoints(), (TPointList{pts[0], pts[1], pts[3], pts[4]}));
    pl.SetFlag70(TPolyline_::kSplineFit | TPolyline_::kClosed);  // closed: the ends stay in the frame
    EXPECT_EQ(pl.VirtualPoints(), (TPointList{pts[2]}));
    pl.SetFlag70(0);  // not fitted: every vertex
    EXPECT_EQ(pl.VirtualPoints(), pts);
}

TEST_F(Polyline, OnlyA3DPolylineDrawsItsPath) {
    TPolyline_& pl = Make({{0, 0, 0}, {1, 0, 0}, {1, 1, 1}}, TPolyline_::kClosed);
    Draw(pl);
    EXPECT_EQ(gl.Count("Begin"), 0u);
    pl.SetFlag70(TPolyline_::kClosed | TPolyline_::k3DPolyline);
    Draw(pl);
    EXPECT_EQ(gl.Count("Begin"), 1u);
    // The closed path has three vertices but four points, as the first one is repeated at the end.
    EXPECT_EQ(gl.ArgsOf("Vertex3d"),
              (std::vector<std::vector<double>>{{0, 0, 0}, {1, 0, 0}, {1, 1, 1}, {0, 0, 0}}));
    pl.SetThickness(2);  // the path, its raised copy and the verticals
    Draw(pl);
    EXPECT_EQ(gl.Count("Begin"), 3u);
    // Path and raised copy have four points each, closing point included; three verticals add two
    // points each, which makes 14. The counts cover the latest Draw alone.
    EXPECT_EQ(gl.Count("Vertex3d"), 4u + 4u + 6u);
}

TEST_F(Polyline, TheSplineFrameShowsWhenTheDocumentAsks) {
    // Every vertex is a frame vertex and the 3D flag is missing, so no path is drawn and any
    // vertex counted must come from the frame.
    TPolyline_& pl = Make({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, TPolyline_::kSplineFit, {16, 16, 16});
    Draw(pl);
    EXPECT_EQ(gl.Count("Vertex3d"), 0u);
    doc.Globals.SPLFrame = 1;
    Draw(pl);
    EXPECT_EQ(gl.Count("Vertex3d"), 3u);
}

TEST_F(Polyline, XmlRoundTripKeepsFlagsWidthsPointAndVertices) {
    TPolyline_& src = Make({{0, 0, 0}, {2, 0, 1}, {2, 3, 1}}, 9);
    src.SetStartWidth(0.25);
    src.SetEndWidth(0.5);
    src.SetP1({0, 0, 4});
    src.VertexList().Items(1).FBulge = 0.125;
    TCadXmlNode root("root");
    src.SaveToXML(root, "pl");
    // The element goes through text and back, so number formatting is tested as well. The widths
    // and the bulge are exact binary fractions, which allows comparing without tolerance.
    auto parsed = TCadXmlNode::Parse(root.ToText());
    TPolyline_ dst;
    ASSERT_TRUE(dst.LoadFromXML(parsed->Children()[0].get()));
    EXPECT_EQ(dst.Flag70(), 9);
    EXPECT_EQ(dst.StartWidth(), 0.25);
    EXPECT_EQ(dst.EndWidth(), 0.5);
    EXPECT_EQ(dst.P1(), (TPoint3D{0, 0, 4}));
    ASSERT_EQ(dst.VertexList().Count(), 3);
    EXPECT_EQ(dst.VertexList().Items(1).FBulge, 0.125);
    // Nobody calls NotifyChange on dst, so loading itself has to bring the path up to date.
    EXPECT_EQ(dst.VirtualPoints(), src.VirtualPoints());
}

// ---- snapping, on a view from above at 10 pixels per unit, origin at pixel (100, 300) ----

TPoint ToWindow(const TPoint3D& p, pMatrix m) {
    // A null matrix means no transformation. Window y runs downwards, hence the minus: (5, 5)
    // lands on pixel (150, 250).
    const TPoint3D q = m ? TransformPointHomogeneous(p, *m) : p;
    return TPoint{std::int32_t(std::nearbyint(100 + 10 * q.x)), std::int32_t(std::nearbyint(300 - 10 * q.y))};
}

struct PolylinePick : Polyline {
    TFangContextInfo fci;
    TFangResult result;
    void SetUp() override {
        // The override replaces the base version, so the document and list the tests use are set
        // up only through this call.
        Polyline::SetUp();
        fci.map_fn = ToWindow;
    }
};

TEST_F(PolylinePick, ATwoVertexPolylineOffersItsEndsAndMiddle) {
    TPolyline_& pl = Make({{0, 0, 0}, {10, 0, 0}}, 0);
    // The rectangle surrounds pixel (150, 300), the middle of the segment, and contains neither
    // end: touching the line is enough.
    EXPECT_TRUE(pl.IsTouchRect3D(fci, {145, 295}, {155, 305}));
    // The mode is a sum of bits, 1 for ends and 2 for middles. The pick lies one pixel off the
    // middle in x and y, so the middle wins and the result carries flag 2.
    doc.Globals.OSMode = 3;
    pl.ClosestVertex({151, 301}, fci, result);
    EXPECT_EQ(result.OsModeFlag, 2);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{5, 0, 0}));
    result = {};
    pl.ClosestVertex({198, 300}, fci, result);
    EXPECT_EQ(result.closest_vertex, (TPoint3D{10, 0, 0}));
    // The end lies at pixel (200, 300), two pixels from the pick, and the distance is kept
    // squared.
    EXPECT_EQ(result.SquareDistance, 4);
}

TEST_F(PolylinePick, AClosingSegmentAfterABulgeOffersNoMiddle) {
    TPolyline_& pl = Make({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, TPolyline_::kClosed);
    doc.Globals.OSMode = 2;
    pl.ClosestVertex({151, 251}, fci, result);  // the closing segment's middle (5, 5)
    EXPECT_EQ(result.closest_vertex, (TPoint3D{5, 5, 0}));
    // The bulge of the last vertex belongs to the segment that leads back to the first one.
    pl.VertexList().Items(2).FBulge = 0.5;
    result = {};
    pl.ClosestVertex({151, 251}, fci, result);
    EXPECT_FALSE(result.closest_vertex == (TPoint3D{5, 5, 0}));
    // Pixel (170, 270) is the point (7, 3), which lies inside the straight-sided triangle.
    EXPECT_TRUE(pl.Is_Point_Inside_Object3D({170, 270}, fci));  // bulges do not change the path
}

TEST_F(PolylinePick, PolylinesAndLinesCrossAtTheirStraightSegments) {
    TPolyline_& a = Make({{0, 0, 0}, {10, 10, 0}}, 0);
    TPolyline_& b = Make({{0, 10, 0}, {10, 0, 0}}, 0);
    result.EntityList = {&a, &b};
    // The diagonals cross at (5, 5), pixel (150, 250), one pixel from the pick. The partner comes
    // from EntityList, so both entities must be in it.
    EXPECT_TRUE(a.IsIntersection({150, 251}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 5, 5, 0);
    auto l = std::make_unique<TLine_>();
    l->FP1 = {0, 2, 0};
    l->FP2 = {10, 2, 0};
    TLine_& line = Add(std::move(l));
    result = {};
    result.EntityList = {&line, &a};
    // Here the line is asked and the polyline is its partner; y = 2 meets the diagonal at (2, 2),
    // pixel (120, 280).
    EXPECT_TRUE(line.IsIntersection({120, 280}, 0, fci, result));
    ExpectPoint(result.closest_vertex, 2, 2, 0);
}

TEST_F(PolylinePick, MovingTakesEveryVertexThroughTheWorld) {
    TPolyline_& pl = Make({{1, 2, 3}}, 0);
    pl.SetExtrusion({0, 1, 0});  // object x = world -X, object y = world Z, object z = world Y
    // The object point (1, 2, 3) is (-1, 3, 2) in the world. The move makes it (0, 5, 5), which is
    // (0, 5, 5) in object coordinates as well. Adding the offset directly to the object point
    // would give (2, 4, 6).
    pl.Move_({1, 2, 3});
    EXPECT_NEAR(pl.VertexList().Items(0).FP.x, 0, 1e-12);
    EXPECT_NEAR(pl.VertexList().Items(0).FP.y, 5, 1e-12);
    EXPECT_NEAR(pl.VertexList().Items(0).FP.z, 5, 1e-12);
    EXPECT_EQ(pl.VirtualPoints().size(), 1u);
}

}  // namespace
}  // namespace pzw
