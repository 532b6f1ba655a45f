// The viewport entity: its frame, extents, picking and the matrix that maps model space into it.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/document.h"
#include "cad/lwpolyline.h"
#include "cad/spaces.h"
#include "cad/text.h"
#include "cad/viewport.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;

// The tests place a viewport in the fixture's entity list through Frame and then either query it
// directly (extents, picking, matrix, copies) or draw it and read the calls the recorder gl kept.
// Pixel coordinates in the picking tests follow from the fixture's window mapping, so they belong
// to the chosen centre and size. Fields are written straight into the entity; Frame announces the
// first ones with NotifyChange, while most tests set their view fields afterwards without
// announcing them. The drawing tests depend on the order of the logged calls as well as on their
// arguments.
struct Viewports : test::PickTest {
    TViewport_& Frame(const TPoint3D& aCenter, double aWidth, double aHeight) {
        // The entity is created by its type number; the cast is what shows that 29 yields a
        // viewport.
        auto* v = dynamic_cast<TViewport_*>(List().NewItem(29));
        EXPECT_NE(v, nullptr);
        v->FCenter = aCenter;
        v->FWidth = aWidth;
        v->FHeight = aHeight;
        // The fields above are assigned without a setter, so the change has to be announced by
        // hand.
        v->NotifyChange(v);
        return *v;
    }
};

TEST_F(Viewports, FrameExtentsAndPickingShareTheFourCorners) {
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    EXPECT_EQ(v.SortOrder(), 110);
    // Both start inverted, so that the first corner replaces maximum and minimum alike. The
    // expected values are 100 -/+ 40/2 and 50 -/+ 20/2.
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(v.Max_Min_Extents(eMax, eMin));
    ExpectPoint(eMin, 80, 40, 0);
    ExpectPoint(eMax, 120, 60, 0);
    // Window: x = 100 + 10 x, y = 300 - 10 y; the frame spans pixels 900..1300 and -300..-100.
    EXPECT_TRUE(v.IsInsideRect3D(fci, TPoint{899, -301}, TPoint{1301, -99}));
    // The left side lies at pixel 900, so moving the rectangle's edge from 899 to 901 is enough to
    // lose the frame.
    EXPECT_FALSE(v.IsInsideRect3D(fci, TPoint{901, -301}, TPoint{1301, -99}));
    // Across the left side only; wholly inside without reaching an edge.
    EXPECT_TRUE(v.IsTouchRect3D(fci, TPoint{890, -210}, TPoint{910, -190}));
    EXPECT_FALSE(v.IsTouchRect3D(fci, TPoint{1000, -250}, TPoint{1200, -150}));
    // Pixel (1100, -200) is the centre (100, 50): the area within the frame does not count as a
    // hit.
    EXPECT_FALSE(v.Is_Point_Inside_Object3D(TPoint{1100, -200}, fci));

    // The pixel is the middle of the left side, model point (80, 50). The viewport is listed as
    // found there, yet it is not offered as the snapped entity.
    v.ClosestVertex(TPoint{900, -200}, fci, result);
    ASSERT_EQ(result.EntityList.size(), 1U);
    EXPECT_EQ(result.Entity, nullptr);  // no snap point

    v.Move_(TPoint3D{5, 5, 0});
    // Move_ by (5, 5) leaves the centre as it was.
    ExpectPoint(v.FCenter, 100, 50, 0);
}

TEST_F(Viewports, ModelMatrix) {
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FViewDir = TPoint3D{0, 0, 1};
    // Frame height and view height are both 20, which gives scale 1. The identity also shows that
    // the frame's centre (100, 50) is not part of this matrix: it leads to coordinates relative to
    // the frame.
    v.FViewHeight = 20;
    const Matrix identity = v.GetViewportModelMatrix();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(identity.val[i][j], i == j ? 1 : 0, 1e-15) << i << j;

    // Half the view height doubles; the view centre (10, 5) moves to the origin before the
    // scale: (10, 5) maps to (0, 0), (11, 5) to (2, 0).
    v.FViewHeight = 10;
    v.FViewCenter = TPoint2D{10, 5};
    const Matrix m = v.GetViewportModelMatrix();
    ExpectPoint(TransformPointAffine(TPoint3D{10, 5, 0}, m), 0, 0, 0);
    ExpectPoint(TransformPointAffine(TPoint3D{11, 5, 0}, m), 2, 0, 0);

    // Looking along -x: rows X = Z x V, Y = V x X, V.
    v.FViewHeight = 20;
    // Back to the origin and to scale 1, so that only the rotation remains in the matrix.
    v.FViewCenter = TPoint2D{0, 0};
    // The length 3 is deliberate: V must come out as (-1, 0, 0), not stretched. Each unit point
    // below then reads one row of the matrix, and a transposed matrix would fail the first check.
    v.FViewDir = TPoint3D{-3, 0, 0};
    const Matrix side = v.GetViewportModelMatrix();
    ExpectPoint(TransformPointAffine(TPoint3D{1, 0, 0}, side), 0, -1, 0);  // X = (0, -1, 0)
    ExpectPoint(TransformPointAffine(TPoint3D{0, 1, 0}, side), 0, 0, 1);   // Y = (0, 0, 1)
    ExpectPoint(TransformPointAffine(TPoint3D{0, 0, 1}, side), -1, 0, 0);  // V normalised
}

TEST_F(Viewports, ClipBoundaryInAPaperSpaceBoundsAndPicks) {
    TCAD_PaperSpace* paper = doc.PaperSpaces.NewPaperSpace("Layout1");
    ASSERT_NE(paper, nullptr);
    // The line goes into the paper space's list, not into List(), so the handle is found only if
    // the search covers the paper spaces too.
    TCAD_Entity* line = paper->EntityList().AddLine(1, 1, 0, TPoint3D{0, 0, 1}, 0, {0, 0, 0}, {4, 3, 0});
    line->SetEntityhandle("B0");
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FClipboundobjecthandle = "B0";
    v.NotifyChange(&v);
    EXPECT_EQ(v.ClipBoundary(), line);
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(v.Max_Min_Extents(eMax, eMin));
    // The extents are now those of the line, (0, 0) to (4, 3); the frame's 80..120 by 40..60 no
    // longer counts.
    ExpectPoint(eMin, 0, 0, 0);
    ExpectPoint(eMax, 4, 3, 0);
    // The line covers pixels 100..140 and 300..270. Here the larger y comes first, unlike in the
    // frame test, so the corners may be given in either order.
    EXPECT_TRUE(v.IsInsideRect3D(fci, TPoint{90, 320}, TPoint{150, 260}));
    // With a handle that names no entity there is no fallback to the frame: its pixels 900..1300
    // lie well within this rectangle, and still nothing is picked.
    v.FClipboundobjecthandle = "none";
    EXPECT_FALSE(v.IsInsideRect3D(fci, TPoint{-10000, -10000}, TPoint{10000, 10000}));
}

TEST_F(Viewports, CopiesTakeEveryValue) {
    TViewport_& v = Frame(TPoint3D{1, 2, 0}, 3, 4);
    v.FFrozenlayers = {"A", "B"};
    v.FName = "Detail";
    v.FViewTwist = 0.5;
    const std::unique_ptr<TCAD_Entity> clone = v.Clone();
    const auto* copy = dynamic_cast<const TViewport_*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->FFrozenlayers, v.FFrozenlayers);
    EXPECT_EQ(copy->FName, "Detail");
    EXPECT_EQ(copy->FViewTwist, 0.5);
    // A second viewport with a different size, so that the width 3 can only have come from
    // AssignEntity.
    TViewport_& other = Frame(TPoint3D{}, 1, 1);
    other.AssignEntity(v);
    EXPECT_EQ(other.FName, "Detail");
    EXPECT_EQ(other.FWidth, 3);
}

// The calls between two names of the log, as names.
std::vector<std::string> NamesOf(const TGLRecorder& gl) {
    return gl.Names();
}

std::size_t IndexOf(const std::vector<std::string>& aNames, const std::string& aName, std::size_t aFrom = 0) {
    // Without a match the result is aNames.size(), which is not a valid index; callers check it
    // before they look into gl.Calls. Positions in the names equal positions in gl.Calls.
    for (std::size_t i = aFrom; i < aNames.size(); ++i)
        if (aNames[i] == aName) return i;
    return aNames.size();
}

TEST_F(Viewports, StencilMarksTheFrameThenTheModelSpaceIsDrawnInsideIt) {
    // Gives the model space one thing to draw through the stencil.
    TCAD_Entity* model = List().AddLine(1, 1, 0, TPoint3D{0, 0, 1}, 0, {0, 0, 0}, {7, 3, 0});
    (void)model;
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FViewDir = TPoint3D{0, 0, 1};
    v.FViewHeight = 10;
    Draw(v);
    const std::vector<std::string> names = NamesOf(gl);
    // Colour writes off, the stencil cleared and marked with the frame, then drawn through.
    EXPECT_EQ(gl.ArgsOf("ColorMask"), (std::vector<std::vector<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}}));
    EXPECT_EQ(gl.ArgsOf("Clear"), (std::vector<std::vector<double>>{{GL_STENCIL_BUFFER_BIT}}));
    EXPECT_EQ(gl.ArgsOf("StencilFunc"),
              (std::vector<std::vector<double>>{{GL_ALWAYS, 1, 1}, {GL_EQUAL, 1, 1}}));
    EXPECT_EQ(gl.ArgsOf("StencilOp"), (std::vector<std::vector<double>>{{GL_REPLACE, GL_REPLACE, GL_REPLACE},
                                                                        {GL_KEEP, GL_KEEP, GL_KEEP}}));
    // The stencil area is drawn before the model, so the first Begin in the log is the quad.
    const std::size_t quad = IndexOf(names, "Begin");
    ASSERT_LT(quad, names.size());
    EXPECT_EQ(gl.Calls[quad].Args, (std::vector<double>{GL_QUADS}));
    // The quad's corners in the viewport's own coordinates: (-20, -10) .. (20, 10).
    EXPECT_EQ(gl.Calls[quad + 1].Args, (std::vector<double>{-20, -10, 0}));
    EXPECT_EQ(gl.Calls[quad + 3].Args, (std::vector<double>{20, 10, 0}));
    // The model line, then the frame as four strips of two points, after the stencil test ends.
    EXPECT_EQ(gl.Count("Begin"), 1u + 1u + 4u);
    std::size_t stencilOff = names.size();
    // The condition on stencilOff ends the search at the first Disable of the stencil test; later
    // ones are not considered.
    for (std::size_t i = 0; i < names.size() && stencilOff == names.size(); ++i)
        if (names[i] == "Disable" && gl.Calls[i].Args[0] == GL_STENCIL_TEST) stencilOff = i;
    ASSERT_LT(stencilOff, names.size());
    std::size_t strips = 0;
    for (std::size_t i = stencilOff; i < names.size(); ++i)
        if (names[i] == "Begin" && gl.Calls[i].Args[0] == GL_LINE_STRIP) ++strips;
    EXPECT_EQ(strips, 4u);
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
}

TEST_F(Viewports, TheOverallViewportDrawsNothing) {
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 4000, 2000);
    // The ID 1 marks the overall viewport: it draws neither a frame nor a stencil, and so no model
    // space.
    v.FID = 1;
    Draw(v);
    EXPECT_EQ(gl.Count("Begin"), 0u);
    EXPECT_EQ(gl.Count("StencilFunc"), 0u);
}

TEST_F(Viewports, ATextAsClipBoundaryShowsNoModelSpaceAndNoFrame) {
    TCAD_Entity* text =
        List().AddText(1, 1, 0, {0, 0, 1}, 0, 0, {2, 4, 0}, {}, "T", "Standard", 3, 1, 0, 0, 0, 0);
    text->SetEntityhandle("T1");
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FViewDir = TPoint3D{0, 0, 1};
    v.FViewHeight = 20;
    v.FClipboundobjecthandle = "T1";
    Draw(v);
    // No stencil area is written, so the stencil test lets nothing through; it ends before the
    // next entity.
    EXPECT_EQ(gl.ArgsOf("StencilFunc"), (std::vector<std::vector<double>>{{GL_EQUAL, 1, 1}}));
    const std::vector<std::string> names = NamesOf(gl);
    std::size_t strips = 0;
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "Begin" && gl.Calls[i].Args[0] == GL_LINE_STRIP) ++strips;
    EXPECT_EQ(strips, 0u);
    // The stencil test must be the last thing switched off, otherwise it would go on hiding
    // whatever is drawn next.
    EXPECT_EQ(gl.ArgsOf("Disable").back(), (std::vector<double>{GL_STENCIL_TEST}));
}

TEST_F(Viewports, APolylineBoundaryIsFilledIntoTheStencil) {
    auto* boundary = static_cast<TLWPolyline_*>(List().AddLWPolyLine(
        1, 1, 0, {0, 0, 1}, 0, {{90, 40, 0}, {110, 40, 0}, {100, 60, 0}}, {0, 0, 0}, 1, 0, 0));
    boundary->SetEntityhandle("P1");
    TViewport_& v = Frame(TPoint3D{100, 50, 0}, 40, 20);
    v.FViewDir = TPoint3D{0, 0, 1};
    v.FViewHeight = 20;
    v.FClipboundobjecthandle = "P1";
    Draw(v);
    EXPECT_EQ(gl.ArgsOf("StencilFunc").front(), (std::vector<double>{GL_ALWAYS, 1, 1}));
    // Filled with the normal (0, 0, 1) and again with (0, 0, -1); the points are taken into the
    // viewport's coordinates (minus the centre).
    const auto normals = gl.ArgsOf("Normal3d");
    ASSERT_GE(normals.size(), 2u);
    EXPECT_EQ(normals[0], (std::vector<double>{0, 0, 1}));
    // -0.0 and 0.0 compare equal, so the sign of the zeros is not tested.
    EXPECT_EQ(normals[1], (std::vector<double>{-0.0, -0.0, -1}));
    const std::vector<std::string> names = NamesOf(gl);
    const std::size_t marked = IndexOf(names, "StencilFunc");
    // Between the two StencilFunc calls lies the marking pass. Its vertices are the triangle minus
    // the centre (100, 50): (-10, -10), (10, -10) and (0, 10), hence the limits of 10 below.
    const std::size_t drawn = IndexOf(names, "StencilFunc", marked + 1);
    std::size_t count = 0;
    for (std::size_t i = marked; i < drawn; ++i) {
        if (names[i] != "Vertex3d") continue;
        ++count;
        EXPECT_GE(gl.Calls[i].Args[0], -10);
        EXPECT_LE(gl.Calls[i].Args[0], 10);
        EXPECT_GE(gl.Calls[i].Args[1], -10);
        EXPECT_LE(gl.Calls[i].Args[1], 10);
    }
    EXPECT_GE(count, 6u);  // at least one triangle, twice
}

}  // namespace
}  // namespace pzw
