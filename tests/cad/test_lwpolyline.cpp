// The lightweight polyline: its drawn path, elevation, the triangles of its fill and its drawing
// with and without thickness.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/cad_xml.h"
#include "cad/document.h"
#include "cad/lwpolyline.h"
#include "render_fixture.h"

namespace pzw {
namespace {

struct Polylines : test::RenderFixture {
    // The bulge list may be empty, which makes all segments straight. A Flag70 of 1 closes the
    // polyline.
    TLWPolyline_& Add(const TPointList& aPoints, const TBulgeList& aBulges, std::int32_t aFlag70 = 0) {
        auto e = std::make_unique<TLWPolyline_>(aPoints, aBulges, 0, 0, aFlag70);
        return *static_cast<TLWPolyline_*>(doc.CurrentConstruction->Entities()->AddEntity(std::move(e)));
    }
};

TEST_F(Polylines, HalfCircleBulgePath) {
    // A bulge is the tangent of a quarter of the arc's angle, so 1 stands for 4 x 45 = 180
    // degrees. The second bulge would belong to a segment leaving the last vertex, which an open
    // polyline does not have.
    TLWPolyline_& pl = Add({{0, 0, 0}, {2, 0, 0}}, {1, 0});
    const TPointList& path = pl.VirtualPoints();
    ASSERT_EQ(path.size(), 17u);  // the first vertex, then 16 arc points starting with it again
    EXPECT_EQ(path[0], path[1]);
    EXPECT_EQ(path.back(), (TPoint3D{2, 0, 0}));
    // Bulge 1 runs counter-clockwise from (0, 0) to (2, 0): below the chord, radius 1 round (1, 0).
    for (std::size_t i = 1; i < path.size(); ++i) {
        EXPECT_NEAR(path[i].Distance(TPoint3D{1, 0, 0}), 1, 1e-12) << i;
        EXPECT_LE(path[i].y, 1e-12) << i;
    }
}

TEST_F(Polylines, SegmentCountIsTakenModulo256) {
    TLWPolyline_& a = Add({{0, 0, 0}, {2, 0, 0}}, {1, 0});
    TLWPolyline_& b = Add({{0, 0, 0}, {2, 0, 0}}, {1, 0});
    // 300 - 256 = 44, so both polylines must yield the same points, not just the same number of
    // them.
    a.SetSegments(300);
    b.SetSegments(44);
    EXPECT_EQ(a.VirtualPoints().size(), 23u);  // 22 arc points for half of 44, plus the first vertex
    EXPECT_EQ(a.VirtualPoints(), b.VirtualPoints());
}

TEST_F(Polylines, ElevationLivesInTheMatrix) {
    TLWPolyline_& pl = Add({{0, 0, 0}, {1, 0, 0}}, {});
    pl.SetFlag38(2.5);
    // The limits start inverted, so that the first point replaces them.
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(pl.Max_Min_Extents(eMax, eMin));
    EXPECT_EQ(eMin, (TPoint3D{0, 0, 2.5}));
    EXPECT_EQ(eMax, (TPoint3D{1, 0, 2.5}));
    // The path points stay at height 0 while the extents include the elevation; code that reads
    // VirtualPoints directly must apply the matrix to get the real height.
    EXPECT_EQ(pl.VirtualPoints()[0].z, 0);
}

TEST(PolygonTriangles, CoverTheAreaOfAConcavePolygon) {
    struct Case {
        const char* What;
        TPointList Points;
        double Area;
    };
    // Both L shapes are a 2 x 2 square less a 1 x 1 corner, hence 3. A triangle laid across the
    // notch would raise the sum. The second outline runs the other way and repeats its first
    // point, yet must give the same area.
    const Case cases[] = {
        {"L shape, counter-clockwise", {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {0, 2, 0}}, 3},
        {"L shape, clockwise, closed",
         {{0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0}, {0, 0, 0}},
         3},
        {"square", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, 1},
    };
    for (const Case& c : cases) {
        // Each triangle holds three indices into the points as passed in, not into a cleaned or
        // reversed copy.
        const auto tris = TriangulatePolygon(c.Points);
        double area = 0;
        for (const auto& t : tris) {
            const TPoint3D &a = c.Points[std::size_t(t[0])], &b = c.Points[std::size_t(t[1])],
                           &d = c.Points[std::size_t(t[2])];
            // The cross product of two sides is twice the signed area, positive when the corners
            // run counter-clockwise.
            const double twice = (b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x);
            EXPECT_GT(twice, 0) << c.What;  // every triangle counter-clockwise
            area += twice / 2;
        }
        EXPECT_NEAR(area, c.Area, 1e-12) << c.What;
    }
    // Fewer than three points enclose nothing and give an empty result.
    EXPECT_TRUE(TriangulatePolygon({{0, 0, 0}, {1, 0, 0}}).empty());
}

TEST_F(Polylines, FillOnlyWithFillModeAndNoExtraClosingNode) {
    TLWPolyline_& pl = Add({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}}, {}, 1);
    pl.SetVXFlag(1);
    doc.Globals.Fillmode = 0;
    Draw(pl);
    EXPECT_EQ(gl.ArgsOf("Begin"), (std::vector<std::vector<double>>{{GL_LINE_STRIP}}));
    // The path closes back to the first point already; no further node is added.
    EXPECT_EQ(pl.VirtualPoints().size(), 5u);
    EXPECT_EQ(gl.Count("Vertex3d"), 5u);
    doc.Globals.Fillmode = 1;
    Draw(pl);
    // The fill is drawn once per side, with the normal up and then down. The line strip of the
    // first drawing is gone from the record, so the counts cover the latest Draw only.
    EXPECT_EQ(gl.ArgsOf("Begin"), (std::vector<std::vector<double>>{{GL_TRIANGLES}, {GL_TRIANGLES}}));
    EXPECT_EQ(gl.ArgsOf("Normal3d"), (std::vector<std::vector<double>>{{0, 0, 1}, {0, 0, -1}}));
}

TEST_F(Polylines, ThickClosedPolylineShowsStackOutlinesAndVerticals) {
    TLWPolyline_& pl = Add({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {}, 1);
    pl.SetThickness(3);
    pl.SetStacks(3);
    doc.Globals.Fillmode = 0;
    Draw(pl);
    // Verticals at each path point (closed: 4 points with the closing one), outlines at 1 and 2
    // from the stacks, then the bottom (0) and the top (3).
    const auto begins = gl.ArgsOf("Begin");
    // One batch of verticals and four outlines, at heights 0, 1, 2 and 3.
    ASSERT_EQ(begins.size(), 5u);
    EXPECT_EQ(begins[0][0], GL_LINES);
    std::vector<double> heights;
    // Element 14 of a column-major matrix is its shift along z.
    for (const auto& c : gl.ArgsOf("MultMatrixf")) heights.push_back(c[14]);
    EXPECT_EQ(heights, (std::vector<double>{0, 1, 2, 3}));  // the placement, the two stacks, the top
    // Four verticals with two ends each make 8, and four outlines of four points make 16.
    EXPECT_EQ(gl.Count("Vertex3d"), 8u + 4 * 4u);
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

TEST_F(Polylines, XmlRoundTripKeepsVerticesAndFlags) {
    TLWPolyline_& src = Add({{0, 0, 0}, {2, 0, 0}, {2, 1, 0}}, {0.5, 0, -0.25}, 1);
    src.SetFlag38(1.5);
    src.SetFlag43(0.1);
    src.SetSegments(12);
    src.VertexList().Items(1).FStartwidth = 0.3;
    src.VertexList().SetID(7);
    TCadXmlNode root("root");
    src.SaveToXML(root, "pl");
    // Going through the text form, not just the node tree, means values such as 0.1 and 0.3 must
    // be written with enough digits to compare equal afterwards.
    auto parsed = TCadXmlNode::Parse(root.ToText());
    TLWPolyline_ dst;
    // The polyline's node is the first child of the root. The pointer is borrowed, so the parsed
    // tree has to live until loading is done.
    ASSERT_TRUE(dst.LoadFromXML(parsed->Children()[0].get()));
    EXPECT_EQ(dst.Flag70(), 1);
    EXPECT_EQ(dst.Flag38(), 1.5);
    EXPECT_EQ(dst.Flag43(), 0.1);
    EXPECT_EQ(dst.Segments(), 12);
    ASSERT_EQ(dst.VertexList().Count(), 3);
    EXPECT_EQ(dst.VertexList().ID(), 7);
    EXPECT_EQ(dst.VertexList().Items(2).FBulge, -0.25);
    EXPECT_EQ(dst.VertexList().Items(1).FStartwidth, 0.3);
    // Equal paths show that the bulges and the segment count work together after loading as they
    // did before.
    EXPECT_EQ(dst.VirtualPoints(), src.VirtualPoints());
}

TEST(CadXml, VertexListOfAnotherElementIsNotRead) {
    TVertexList list;
    list.AddPoint(TPoint3D{1, 2, 3}, 0);
    TCadXmlNode other("facelist");
    // A node with another name and a null node are both refused before the list is touched, so the
    // point added above survives.
    EXPECT_FALSE(ReadXMLVertexList(list, &other));
    EXPECT_FALSE(ReadXMLVertexList(list, nullptr));
    EXPECT_EQ(list.Count(), 1);
}

}  // namespace
}  // namespace pzw
