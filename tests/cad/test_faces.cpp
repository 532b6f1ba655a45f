// Faces, solids, polygon meshes and polyface meshes on the recording GL, and the export of a
// face.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/document.h"
#include "cad/faces.h"
#include "fake_exchange.h"
#include "render_fixture.h"

namespace pzw {
namespace {
using namespace test;

// Drives face, solid and mesh entities through a recording GL and checks the calls they make. A
// test builds an entity, usually hands it over with Add, draws it and reads the log back, either
// as raw arguments or regrouped into one vertex list per primitive. Each Draw leaves just its own
// calls in the log, so a second Draw is checked alone. Fillmode starts at 1; setting it to 0 turns
// surfaces into lines.
struct Faces : test::RenderFixture {
    void SetUp() override {
        RenderFixture::SetUp();
        doc.Globals.Fillmode = 1;
    }
    // The vertices between each Begin and End.
    std::vector<std::vector<std::vector<double>>> Primitives() const {
        std::vector<std::vector<std::vector<double>>> out;
        for (const TGLCall& c : gl.Calls) {
            if (c.Name == "Begin") out.emplace_back();
            // Needs a Begin earlier in the log, since back() on an empty list is undefined.
            if (c.Name == "Vertex3d") out.back().push_back(c.Args);
        }
        return out;
    }
};

TEST_F(Faces, FaceNormal) {
    struct Case {
        const char* What;
        TPoint3D P1, P2, P3, P4, Normal;
    };
    const Case cases[] = {
        {"square", {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}},
        {"P2 on P1: u from P3", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}},  // y x z
        {"u and v the same way", {0, 0, 0}, {1, 0, 0}, {5, 5, 5}, {2, 0, 0}, {0, 0, 1}},
    };
    // In the second row u = P3 - P1 = (0, 1, 0) and v = P4 - P1 = (0, 0, 1), whose cross product
    // is (1, 0, 0). In the third, u = (1, 0, 0) and v = (2, 0, 0) have a zero cross product, and
    // +Z is expected in its place.
    for (const Case& c : cases) EXPECT_EQ(T3DFace_(c.P1, c.P2, c.P3, c.P4).FaceNormal(), c.Normal) << c.What;
}

TEST_F(Faces, FaceFilledOnBothSidesOnlyWhileTheDocumentFills) {
    T3DFace_& f = Add(std::make_unique<T3DFace_>(TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 1, 0},
                                                 TPoint3D{0, 1, 0}));
    EXPECT_EQ(f.VXFlag(), 3);
    Draw(f);
    EXPECT_EQ(gl.ArgsOf("Begin"), (std::vector<std::vector<double>>{{GL_TRIANGLES}, {GL_TRIANGLES}}));
    EXPECT_EQ(gl.ArgsOf("Normal3d"), (std::vector<std::vector<double>>{{0, 0, 1}, {0, 0, -1}}));
    doc.Globals.Fillmode = 0;
    Draw(f);
    EXPECT_EQ(gl.ArgsOf("Begin"), (std::vector<std::vector<double>>{{GL_LINE_LOOP}}));
    EXPECT_EQ(gl.Count("Vertex3d"), 4u);
}

TEST_F(Faces, TheFillFollowsAMovedCorner) {
    // A 2 x 2 square, then one corner moved inwards past the diagonal of its neighbours: the
    // dart has area 1 and needs the other diagonal. Whichever diagonal the square was cut
    // along, one of the two darts would show triangles kept from before (area 3).
    T3DFace_& f = Add(std::make_unique<T3DFace_>(TPoint3D{0, 0, 0}, TPoint3D{2, 0, 0}, TPoint3D{2, 2, 0},
                                                 TPoint3D{0, 2, 0}));
    // Sums the unsigned triangle areas of the first primitive, the front pass. Triangles that
    // overlap or leave the outline add to the sum instead of cancelling: a dart cut along the
    // wrong diagonal gives 2 + 1 = 3.
    auto frontArea = [&] {
        Draw(f);
        const auto v = Primitives().front();
        double area = 0;
        for (std::size_t i = 0; i + 2 < v.size(); i += 3)
            area += std::fabs((v[i + 1][0] - v[i][0]) * (v[i + 2][1] - v[i][1]) -
                              (v[i + 1][1] - v[i][1]) * (v[i + 2][0] - v[i][0])) /
                    2;
        return area;
    };
    EXPECT_DOUBLE_EQ(frontArea(), 4);
    // Corner indices count from 0, so this moves P3. The cut must now run from P1 to P3, giving
    // two triangles of 0.5.
    f.SetP(2, {0.5, 0.5, 0});
    EXPECT_DOUBLE_EQ(frontArea(), 1);
    f.SetP(2, {2, 2, 0});
    EXPECT_DOUBLE_EQ(frontArea(), 4);
    // P2 now lies beyond the diagonal P1-P3, so this dart needs the cut from P2 to P4, the
    // opposite choice to the first one.
    f.SetP(1, {0.5, 1.5, 0});
    EXPECT_DOUBLE_EQ(frontArea(), 1);
}

TEST_F(Faces, ExportWritesTheCornersCrosswise) {
    TFakeExchange x;
    TFakeBlock block(x, "*Model_Space", TCadPoint{0, 0, 0});
    // Four different x values make the corner order readable in the log: 1, 2, 4, 3.
    T3DFace_& f = Add(std::make_unique<T3DFace_>(TPoint3D{1, 0, 0}, TPoint3D{2, 0, 0}, TPoint3D{3, 0, 0},
                                                 TPoint3D{4, 0, 0}));
    f.SetColIndex(5);
    ASSERT_NE(f.SaveToDXF(block), nullptr);
    ASSERT_FALSE(x.Log.empty());
    EXPECT_EQ(x.Log[0], TFakeExchange::Call("Block[*Model_Space].AddSolid", 1.0, 0.0, 0.0, 2.0, 0.0, 0.0, 4.0,
                                            0.0, 0.0, 3.0, 0.0, 0.0));
    EXPECT_EQ(x.Log.back(), TFakeExchange::Call("Solid.SetColor", 5));
}

// With a negative thickness the extruded end is the lower one, so the cap normals must follow the
// sign; otherwise both would face into the body.
TEST_F(Faces, SolidWithNegativeThicknessKeepsItsCapsOutwards) {
    TSolid_& s = Add(std::make_unique<TSolid_>(TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 1, 0},
                                               TPoint3D{0, 1, 0}, -5));
    Draw(s);
    const auto normals = gl.ArgsOf("Normal3d");
    ASSERT_EQ(normals.size(), 6u);  // four sides, bottom, top
    // The bottom cap lies at z = -5 facing down, the top at 0 facing up.
    EXPECT_EQ(normals[4], (std::vector<double>{0, 0, -1}));
    EXPECT_EQ(normals[5], (std::vector<double>{0, 0, 1}));
    const auto prims = Primitives();
    EXPECT_EQ(prims[4][0][2], -5);
    EXPECT_EQ(prims[5][0][2], 0);
}

// Stores m rows of n points row by row: row r, column c is entry r * n + c at (c, r, 0). SetVXFlag
// takes the points, so the list and both counts must be in place before it. The counts are kept in
// 8 bits, so m and n must stay below 256.
TPolygon_mesh_& Grid(Faces& f, int m, int n) {
    auto mesh = std::make_unique<TPolygon_mesh_>();
    for (int r = 0; r < m; ++r)
        for (int c = 0; c < n; ++c) mesh->VertexList().AddPoint(TPoint3D{double(c), double(r), 0}, 0);
    mesh->Flag71 = std::uint8_t(m);
    mesh->Flag72 = std::uint8_t(n);
    mesh->SetVXFlag(1);  // filled; the change also takes the points
    return f.Add(std::move(mesh));
}

// Each pair of neighbouring rows gives one strip that alternates between them column by column, so
// 3 rows give 2 strips.
TEST_F(Faces, PolygonMeshStrips) {
    TPolygon_mesh_& mesh = Grid(*this, 3, 4);
    Draw(mesh);
    auto prims = Primitives();
    ASSERT_EQ(prims.size(), 2u);
    for (const auto& strip : prims) EXPECT_EQ(strip.size(), 8u);  // four columns, two rows each
    EXPECT_EQ(prims[1][0], (std::vector<double>{0, 1, 0}));
    EXPECT_EQ(prims[1][1], (std::vector<double>{0, 2, 0}));
    mesh.FFlag70 = 32;  // closed in N: each strip returns to its first column
    Draw(mesh);
    prims = Primitives();
    ASSERT_EQ(prims[0].size(), 10u);
    EXPECT_EQ(prims[0][8], prims[0][0]);
    EXPECT_EQ(prims[0][9], prims[0][1]);
    doc.Globals.Fillmode = 0;  // lines: a wire grid of 3 rows and 4 columns
    Draw(mesh);
    EXPECT_EQ(Primitives().size(), 7u);
}

TEST_F(Faces, SurfaceDensitiesSetTheGridAndShortVertexListsDrawNothing) {
    TPolygon_mesh_& mesh = Grid(*this, 5, 5);
    // A 2 x 2 grid would also fit into the 25 points, so the result 5 x 5 can only come from
    // Flag73 and Flag74.
    mesh.Flag71 = 2;
    mesh.Flag72 = 2;
    mesh.Flag73 = 5;
    mesh.Flag74 = 5;
    mesh.Flag75 = 6;
    EXPECT_EQ(mesh.GridSize(), (std::array<int, 2>{5, 5}));
    mesh.Flag73 = 6;  // 30 points wanted, 25 there
    EXPECT_EQ(mesh.GridSize(), (std::array<int, 2>{0, 0}));
    Draw(mesh);
    EXPECT_EQ(gl.Count("Vertex3d"), 0u);
}

TEST_F(Faces, PolyfaceTrianglesFromTheFaceRecords) {
    auto mesh = std::make_unique<TPolyface_mesh_>();
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 1, 0}, TPoint3D{0, 1, 0}})
        mesh->VertexList().AddPoint(p, 0);
    for (const std::array<int, 4>& f : {std::array<int, 4>{1, 2, 3, 4}, std::array<int, 4>{1, 3, 4, 0}}) {
        // Face records follow the points in the same list. Their indices count from 1, and 0
        // stands for no corner.
        TVXVertex& rec = mesh->VertexList().NewItem();
        rec.FFlag71 = f[0];
        rec.FFlag72 = f[1];
        rec.FFlag73 = f[2];
        rec.FFlag74 = f[3];
    }
    // Has to follow the filling of the list, because counts beyond its entries throw; 4 points and
    // 2 records use all 6.
    mesh->SetCounts(4, 2);
    mesh->SetPrivateBrush("Beton");  // textured faces are drawn filled
    TPolyface_mesh_& m = Add(std::move(mesh));
    Draw(m);
    const auto prims = Primitives();
    ASSERT_EQ(prims.size(), 2u);
    EXPECT_EQ(prims[0], (std::vector<std::vector<double>>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));  // 1, 2, 3
    EXPECT_EQ(prims[1], (std::vector<std::vector<double>>{{0, 0, 0}, {1, 1, 0}, {0, 1, 0}}));  // 1, 3, 4
    EXPECT_EQ(gl.ArgsOf("Begin")[0][0], GL_TRIANGLES);
}

TEST_F(Faces, PolyfaceCountsBeyondTheVerticesAreRefused) {
    TPolyface_mesh_ mesh;
    mesh.VertexList().AddPoint(TPoint3D{}, 0);
    EXPECT_THROW(mesh.SetCounts(1, 1), std::out_of_range);
    EXPECT_THROW(mesh.SetCounts(-1, 0), std::out_of_range);
    // A refused call leaves the old counts in place.
    EXPECT_EQ(mesh.PointCount(), 0);
    mesh.SetCounts(1, 0);
    EXPECT_EQ(mesh.VirtualPoints().size(), 1u);
}

}  // namespace
}  // namespace pzw
