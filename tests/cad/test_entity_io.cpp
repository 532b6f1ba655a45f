// Entities read from an exchange drawing, the XML elements of the meshes, and the texture
// coordinates of thickness bands, textured side faces and the walls of thick circles and arcs.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/cad_xml.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/object_tree.h"
#include "render_fixture.h"

namespace pzw {
namespace {

struct EntityIo : test::RenderFixture {};

// How often a call was made with this first argument.
std::size_t CountWith(const TGLRecorder& gl, const std::string& aName, double aFirst) {
    std::size_t n = 0;
    for (const auto& args : gl.ArgsOf(aName)) n += !args.empty() && args[0] == aFirst;
    return n;
}

// ---- reading from an exchange drawing ----

struct TReadBack : ICadExchangeLineData, ICadExchangeLWPolylineData {
    std::string Layer = "Walls", Linetype = "NoSuchType";
    double Scale = 2.5, Thickness = 0, Elevation = 0;
    int Color = 3;
    TCadPoint Normal{0, 0, 1}, Start{1, 2, 3}, End{4, 5, 6};
    std::vector<double> XY, Bulges;
    bool Closed = false;
    std::string LayerName() const override { return Layer; }
    std::string LinetypeName() const override { return Linetype; }
    double LinetypeScaleValue() const override { return Scale; }
    int ColorNumber() const override { return Color; }
    TCadPoint NormalValue() const override { return Normal; }
    double ThicknessValue() const override { return Thickness; }
    TCadPoint StartPoint() const override { return Start; }
    TCadPoint EndPoint() const override { return End; }
    std::vector<double> Coordinates() const override { return XY; }
    double BulgeAt(int i) const override { return Bulges.at(std::size_t(i)); }
    double ElevationValue() const override { return Elevation; }
    bool IsClosed() const override { return Closed; }
};

TEST_F(EntityIo, ALineReadsItsPointsAndTheTablesItNames) {
    const TCAD_Layer* walls = doc.Layers.NewLayer("Walls");
    auto l = std::make_unique<TLine_>();
    l->SetLineTypeID(-7);
    TLine_& line = Add(std::move(l));
    const TQMTCADColor* held = line.EntityGLColor();
    TReadBack in;
    EXPECT_EQ(line.LoadFromDXF(in), 0);
    EXPECT_EQ(line.P1(), (TPoint3D{1, 2, 3}));
    EXPECT_EQ(line.P2(), (TPoint3D{4, 5, 6}));
    EXPECT_EQ(line.ColIndex(), 3);
    EXPECT_EQ(line.EntityGLColor(), held);  // the number only, no colour object taken
    EXPECT_EQ(line.LayerID(), walls->ID());
    EXPECT_EQ(line.LineTypeID(), -7);  // a line type the document lacks leaves it
    EXPECT_EQ(line.LineTypeScale(), 2.5);
    in.Linetype = "Continuous";
    line.LoadFromDXF(in);
    EXPECT_EQ(line.LineTypeID(), doc.LTypes.GetLType_ByName("Continuous")->ID());
}

TEST_F(EntityIo, APolylineAppendsTheVerticesItReads) {
    auto e = std::make_unique<TLWPolyline_>(TPointList{{-1, -1, 0}}, TBulgeList{0}, 0, 0, 128);
    TLWPolyline_& pl = Add(std::move(e));
    TReadBack in;
    in.Layer = "NoSuchLayer";
    in.Normal = {0, 0, 1};
    in.Thickness = 2;
    in.Elevation = 1.5;
    in.Closed = true;
    in.XY = {0, 0, 10, 0, 10, 10};
    in.Bulges = {0, 1, 0};
    EXPECT_EQ(pl.LoadFromDXF(in), 0);
    EXPECT_EQ(pl.Flag70(), 1);  // closed, the other bits are not read
    EXPECT_EQ(pl.Thickness(), 2);
    EXPECT_EQ(pl.Flag38(), 1.5);
    EXPECT_EQ(pl.LayerID(), 0);
    ASSERT_EQ(pl.VertexList().Count(), 4);
    EXPECT_EQ(pl.VertexList().Items(1).FP, (TPoint3D{0, 0, 0}));
    EXPECT_EQ(pl.VertexList().Items(3).FP, (TPoint3D{10, 10, 0}));
    EXPECT_EQ(pl.VertexList().Items(2).FBulge, 1);
    // The path follows: the half circle of bulge 1 from (10, 0) to (10, 10) passes (15, 5).
    double farthest = 0;
    for (const TPoint3D& p : pl.VirtualPoints()) farthest = std::max(farthest, p.x);
    EXPECT_GT(farthest, 14.9);
    EXPECT_LE(farthest, 15 + 1e-12);
}

// ---- mesh XML ----

std::unique_ptr<TCadXmlNode> RoundTrip(const TCAD_Entity& aEntity) {
    TCadXmlNode root("root");
    aEntity.SaveToXML(root, "mesh");
    return TCadXmlNode::Parse(root.ToText());
}

TEST(MeshXml, APolygonMeshKeepsItsGridAndVertices) {
    TPolygon_mesh_ src;
    for (int i = 0; i < 12; ++i) src.VertexList().AddPoint(TPoint3D{double(i % 4), double(i / 4), 0}, 0);
    src.FFlag70 = 33;
    src.Flag71 = 3;
    src.Flag72 = 4;
    src.Flag75 = 6;
    src.Flag73 = 2;
    src.Flag74 = 2;
    auto parsed = RoundTrip(src);
    TPolygon_mesh_ dst;
    ASSERT_TRUE(dst.LoadFromXML(parsed->Children()[0].get()));
    EXPECT_EQ(dst.FFlag70, 33);
    EXPECT_EQ(dst.Flag71, 3);
    EXPECT_EQ(dst.Flag72, 4);
    EXPECT_EQ(dst.Flag75, 6);
    ASSERT_EQ(dst.VertexList().Count(), 12);
    EXPECT_EQ(dst.VirtualPoints()[7], (TPoint3D{3, 1, 0}));
    EXPECT_EQ(dst.GridSize(), (std::array<int, 2>{2, 2}));
}

TEST(MeshXml, APolyfaceMeshKeepsItsCountsAndFaces) {
    TPolyface_mesh_ src;
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 1, 0}, TPoint3D{0, 1, 0}})
        src.VertexList().AddPoint(p, 0);
    for (const std::array<int, 4>& f : {std::array<int, 4>{1, 2, 3, 4}, std::array<int, 4>{1, 3, 4, 0}}) {
        TVXVertex& rec = src.VertexList().NewItem();
        rec.FFlag71 = f[0];
        rec.FFlag72 = f[1];
        rec.FFlag73 = f[2];
        rec.FFlag74 = f[3];
    }
    src.SetCounts(4, 2);
    auto parsed = RoundTrip(src);
    TPolyface_mesh_ dst;
    ASSERT_TRUE(dst.LoadFromXML(parsed->Children()[0].get()));
    EXPECT_EQ(dst.PointCount(), 4);
    EXPECT_EQ(dst.FaceCount(), 2);
    ASSERT_EQ(dst.FaceList().size(), 2u);
    EXPECT_EQ(dst.FaceList()[1].nf, (std::array<std::int32_t, 4>{1, 3, 4, 0}));
    EXPECT_EQ(dst.VirtualPoints()[2], (TPoint3D{1, 1, 0}));
}

struct BadCounts {
    const char* Name;
    const char* Value;
};

TEST(MeshXml, CountsTheVertexListDoesNotHoldAreRefusedAndChangeNothing) {
    // Four vertices: 3 points and 2 faces need five.
    const BadCounts cases[] = {{"FFaceCount", "2"}, {"FPointCount", "-1"}, {"FPointCount", "99999999999"}};
    for (const BadCounts& c : cases) {
        TPolyface_mesh_ src;
        for (int i = 0; i < 4; ++i) src.VertexList().AddPoint(TPoint3D{double(i), 0, 0}, 0);
        src.SetCounts(3, 1);
        auto parsed = RoundTrip(src);
        std::string text = parsed->ToText();
        const std::string key = std::string("name=\"") + c.Name + "\"";
        const std::size_t at = text.find(key);
        ASSERT_NE(at, std::string::npos) << text;
        const std::size_t begin = text.rfind('<', at), end = text.find('>', at);
        const std::size_t value = text.find("value=\"", begin) + 7, quote = text.find('"', value);
        ASSERT_LT(quote, end);
        text.replace(value, quote - value, c.Value);
        auto broken = TCadXmlNode::Parse(text);
        TPolyface_mesh_ dst;
        dst.SetColIndex(5);
        EXPECT_THROW(dst.LoadFromXML(broken->Children()[0].get()), std::runtime_error) << c.Name << c.Value;
        EXPECT_EQ(dst.ColIndex(), 5);  // the common values are not taken either
        EXPECT_EQ(dst.VertexList().Count(), 0);
        EXPECT_EQ(dst.PointCount(), 0);
    }
}

// ---- entity lists ----

TEST_F(EntityIo, AListReadsBackItsValuesAndEntities) {
    List().SetListType(eltBlock);
    List().SetDrawStyle(sdHighlighted);
    List().SetBlockColInx(12);
    List().ListFlag = 7;
    auto l = std::make_unique<TLine_>();
    l->FP1 = {1, 2, 3};
    l->FP2 = {4, 5, 6};
    Add(std::move(l)).SetColIndex(5);
    Add(std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, TBulgeList{0, 1, 0}, 0, 0,
                                       1));
    TCadXmlNode root("root");
    ASSERT_TRUE(List().SaveToXML(root, "list"));
    auto parsed = TCadXmlNode::Parse(root.ToText());
    TCAD_EntityList copy(&doc, eltStandard);
    copy.NewItem(1);  // cleared first
    ASSERT_TRUE(copy.LoadFromXML(parsed->Children()[0].get()));
    EXPECT_EQ(copy.ListType(), eltBlock);
    EXPECT_EQ(copy.DrawStyle(), sdHighlighted);
    EXPECT_EQ(copy.BlockColInx(), 12);
    EXPECT_EQ(copy.ListFlag, 7);
    ASSERT_EQ(copy.Count(), 2);
    // The line's points are not part of its element; its common values are.
    EXPECT_EQ(copy.GetItem(0)->EntityKind(), 2);
    EXPECT_EQ(copy.GetItem(0)->ColIndex(), 5);
    EXPECT_EQ(copy.GetItem(0)->EntityGLColor(), List().GetItem(0)->EntityGLColor());  // entry 5
    const auto* pl = dynamic_cast<const TLWPolyline_*>(copy.GetItem(1));
    ASSERT_NE(pl, nullptr);
    EXPECT_EQ(pl->VirtualPoints(), dynamic_cast<const TLWPolyline_*>(List().GetItem(1))->VirtualPoints());
}

TEST_F(EntityIo, AListRefusesWhatItCannotRead) {
    TCAD_EntityList list(&doc, eltStandard);
    auto read = [&](const std::string& aText) { return list.LoadFromXML(TCadXmlNode::Parse(aText).get()); };
    EXPECT_FALSE(read(R"(<entities/>)"));
    // An unknown kind fails the read; what was read before stays.
    EXPECT_FALSE(read(R"(<entitylist><entity kind="1"/><entity kind="200"/></entitylist>)"));
    EXPECT_EQ(list.Count(), 1);
    // A list type or draw style that is no value of its kind reads as the first.
    EXPECT_TRUE(read(
        R"(<entitylist><int name="FListType" value="x"/><int name="FDrawStyle" value="9"/></entitylist>)"));
    EXPECT_EQ(list.ListType(), eltStandard);
    EXPECT_EQ(list.DrawStyle(), sdLayer);
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(EntityIo, CopiesTakeHandlesOfTheirOwn) {
    TLine_& line = Add(std::make_unique<TLine_>());
    TCAD_Entity* copy = List().CopyItem(line);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->EntityKind(), 2);
    EXPECT_FALSE(copy->Entityhandle().empty());
    EXPECT_NE(copy->Entityhandle(), line.Entityhandle());
    TCAD_EntityList other(&doc, eltStandard);
    other.ListFlag = 3;
    other.assign(List());
    ASSERT_EQ(other.Count(), 2);
    EXPECT_EQ(other.ListFlag, 0);
    EXPECT_EQ(List().GetEntityByHandle(other.GetItem(0)->Entityhandle()), nullptr);
}

TEST_F(EntityIo, EntitiesLeaveAListWithoutBeingFreed) {
    TLine_& a = Add(std::make_unique<TLine_>());
    TLine_& b = Add(std::make_unique<TLine_>());
    int dataChanges = 0;
    List().OnDataChange = [&](const void*) { ++dataChanges; };
    doc.CurrentConstruction->SetChanged(false);
    auto back = List().SetItem(2, std::make_unique<TLine_>());  // no such index
    EXPECT_NE(back, nullptr);
    EXPECT_EQ(dataChanges, 0);
    auto old = List().SetItem(1, std::move(back));
    EXPECT_EQ(old.get(), &b);
    EXPECT_EQ(dataChanges, 1);
    EXPECT_TRUE(doc.CurrentConstruction->Changed());
    auto all = List().ClearListOnly();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].get(), &a);
    EXPECT_EQ(List().Count(), 0);
    EXPECT_FALSE(List().ReserveCapacity(0));
    EXPECT_TRUE(List().ReserveCapacity(100));
}

TEST_F(EntityIo, AnEntityIsVisibleInTheTreeWhenItsNodesAndLayerAre) {
    TLine_& line = Add(std::make_unique<TLine_>());
    line.SetLayerID(doc.Layers.GetLayer_ByName("0")->ID());
    EXPECT_TRUE(List().GetEntityVisible(line));
    TUniversalCADObject* floor = doc.CurrentConstruction->ParentObject()->ParentObject();
    ASSERT_NE(floor, nullptr);
    floor->SetVisible(false);
    EXPECT_FALSE(List().GetEntityVisible(line));
    floor->SetVisible(true);
    line.SetLayerID(-5);  // no such layer
    EXPECT_FALSE(List().GetEntityVisible(line));
}

// ---- texture coordinates ----

TEST_F(EntityIo, ABandsTextureRunsAlongTheSegmentAndUp) {
    doc.Globals.Fillmode = 1;
    auto e = std::make_unique<TLWPolyline_>(TPointList{{0, 0, 0}, {3, 4, 0}}, TBulgeList{0, 0}, 0, 0, 0);
    e->SetThickness(2);
    e->SetStacks(2);
    e->SetVXFlag(4);
    TLWPolyline_& pl = Add(std::move(e));
    Draw(pl);
    // Front band: S = the vertex along (0.6, 0.8), T = its height; the back band runs from (3, 4)
    // to (0, 0), so along (-0.6, -0.8); then the coordinate reset.
    const std::vector<std::vector<double>> expected = {{0, 0},  {5, 0},  {0, 1}, {5, 1},  {0, 2},
                                                       {5, 2},  {-5, 0}, {0, 0}, {-5, 1}, {0, 1},
                                                       {-5, 2}, {0, 2},  {0, 0}};
    EXPECT_EQ(gl.ArgsOf("TexCoord2d"), expected);
}

TEST_F(EntityIo, ATexturedSideFaceTakesItsTexturePlanesFromItsOwnAxes) {
    doc.Globals.Fillmode = 1;
    TSolid_& solid = Add(std::make_unique<TSolid_>(TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 1, 0},
                                                   TPoint3D{0, 1, 0}, 2));
    solid.SetPrivateBrush("Concrete");
    Draw(solid);
    // The first side runs along x with the normal (0, -1, 0): by the arbitrary-axis rule its X
    // axis is world X and its Y axis world Z.
    const auto planes = gl.ArgsOf("TexGendv");
    ASSERT_GE(planes.size(), 2u);
    EXPECT_EQ(planes[0], (std::vector<double>{GL_S, GL_EYE_PLANE, 1, 0, 0, 0}));
    EXPECT_EQ(planes[1], (std::vector<double>{GL_T, GL_EYE_PLANE, 0, 0, 1, 0}));
    EXPECT_EQ(CountWith(gl, "Enable", GL_TEXTURE_GEN_S), 6u);  // four sides, bottom and top
    EXPECT_EQ(CountWith(gl, "Disable", GL_TEXTURE_GEN_S), 6u);
    EXPECT_EQ(CountWith(gl, "Disable", GL_TEXTURE_GEN_T), 6u);
    // The bottom, drawn from corner 2 towards corner 1, faces down: its own X axis (-1, 0, 0),
    // turned by the edge's 180 degrees, is world X again; its Y axis turns to -Y. The top faces
    // up with the world axes.
    ASSERT_EQ(planes.size(), 12u);
    const double expected[4][3] = {{1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(planes[std::size_t(8 + k)][std::size_t(2 + i)], expected[k][i], 1e-12);
    solid.SetPrivateBrush("");
    Draw(solid);
    EXPECT_EQ(gl.Count("TexGendv"), 0u);
}

TEST_F(EntityIo, AThickCircleWithAMaterialDrawsItsWallFromTexturedFaces) {
    doc.Globals.Fillmode = 1;
    auto c = std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 1);
    c->SetSegments(4);
    c->SetThickness(2);
    c->SetPrivateBrush("Concrete");
    TCircle_& circle = Add(std::move(c));
    Draw(circle);
    EXPECT_EQ(gl.Count("Cylinder"), 0u);
    EXPECT_EQ(gl.Count("Disk"), 2u);  // the caps, although the circle is not filled
    // Four faces, each with its back: the texture goes once around (a quarter per face) and up
    // by the height over the circumference, 2 / (2 pi).
    const auto tex = gl.ArgsOf("TexCoord2d");
    ASSERT_EQ(tex.size(), 32u);
    const double t = 2 / (2 * kPi);
    EXPECT_EQ(tex[0], (std::vector<double>{0, 0}));
    EXPECT_EQ(tex[1], (std::vector<double>{0.25, 0}));
    EXPECT_NEAR(tex[2][1], t, 1e-15);
    EXPECT_EQ(tex[8], (std::vector<double>{0.25, 0}));  // the second face starts a quarter on
    // The first face runs from (1, 0) to (0, 1), its outward normal along (1, 1).
    const auto normals = gl.ArgsOf("Normal3d");
    ASSERT_FALSE(normals.empty());
    EXPECT_NEAR(normals[0][0], std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(normals[0][1], std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(normals[0][2], 0, 1e-12);
}

TEST_F(EntityIo, ATexturedTubeTurnsItsOuterWallAndKeepsAnInnerOne) {
    doc.Globals.Fillmode = 1;
    auto c = std::make_unique<TCircle_>(TPoint3D{0, 0, 0}, 2);
    c->SetSegments(4);
    c->SetThickness(1);
    c->SetAngle(1);  // inner radius
    c->SetVXFlag(2);
    c->SetPrivateBrush("Concrete");
    TCircle_& tube = Add(std::move(c));
    Draw(tube);
    EXPECT_EQ(gl.Count("Cylinder"), 0u);
    EXPECT_EQ(gl.Count("Disk"), 2u);                     // both annuli
    EXPECT_EQ(gl.ArgsOf("TexCoord2d").size(), 2 * 32u);  // outer and inner wall
    // The outer wall's first corner, (2, 0) turned by a quarter, is (0, 2).
    const auto v = gl.ArgsOf("Vertex3d");
    ASSERT_FALSE(v.empty());
    EXPECT_NEAR(v[0][0], 0, 1e-12);
    EXPECT_NEAR(v[0][1], 2, 1e-12);
}

TEST_F(EntityIo, AThickArcsSurfaceTextureClimbsByStacks) {
    doc.Globals.Fillmode = 1;
    auto a = std::make_unique<TArc_>(TPoint3D{0, 0, 0}, 1, 0, kPi / 2);
    a->SetSegments(4);  // a quarter turn: two outline points, one face per stack
    a->SetThickness(2);
    a->SetStacks(2);
    a->SetVXFlag(1);
    TArc_& arc = Add(std::move(a));
    Draw(arc);
    const auto tex = gl.ArgsOf("TexCoord2d");
    ASSERT_EQ(tex.size(), 16u);       // two stacks, front and back
    const double dt = 1 / (2 * kPi);  // a stack's height over the circumference
    const double t1 = 1 / (kPi / 2);  // the second stack starts at its height over the arc length
    EXPECT_NEAR(tex[2][1], dt, 1e-15);
    EXPECT_NEAR(tex[8][1], t1, 1e-15);
    EXPECT_NEAR(tex[10][1], t1 + dt, 1e-15);
}

}  // namespace
}  // namespace pzw
