// The drawing of entities on the recording GL: the colour choice of the selection appearance,
// the draw sequence, thickness faces, the point symbol, lines and rays.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "cad/document.h"

namespace pzw {
namespace {

// Follows the model-view matrix through the recorded calls (column-major, v' = M v) and yields
// every vertex in world coordinates.
struct TWorldVertex {
    TPoint3D P;
    std::size_t Call;  // index of the Vertex3d call
};
// Replays the recorded calls in order with its own matrix stack, so a vertex is placed by the
// matrices in force when it was sent. Calls other than the matrix ones and Vertex3d are passed
// over. The stack starts with one identity matrix, so vertices sent before any matrix call come
// out unchanged.
std::vector<TWorldVertex> WorldVertices(const TGLRecorder& gl) {
    using M = std::array<double, 16>;
    const M identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    std::vector<M> stack{identity};
    std::vector<TWorldVertex> out;
    for (std::size_t i = 0; i < gl.Calls.size(); ++i) {
        const TGLCall& c = gl.Calls[i];
        // Fetched anew for each call: a push may reallocate the vector, so the reference must not
        // outlive the step.
        M& top = stack.back();
        if (c.Name == "PushMatrix") {
            stack.push_back(top);
        } else if (c.Name == "PopMatrix") {
            stack.pop_back();
        } else if (c.Name == "LoadIdentity") {
            top = identity;
        } else if (c.Name == "MultMatrixf") {
            // Computes top * argument, so the matrix sent last acts on the vertex first. The
            // product is built in a separate r because top is still being read; for column c and
            // row r the entry lies at c * 4 + r.
            M r{};
            for (int col = 0; col < 4; ++col)
                for (int row = 0; row < 4; ++row)
                    for (int k = 0; k < 4; ++k) r[col * 4 + row] += top[k * 4 + row] * c.Args[col * 4 + k];
            top = r;
        } else if (c.Name == "Vertex3d") {
            const double v[4] = {c.Args[0], c.Args[1], c.Args[2], 1};
            double w[4] = {};
            // The fourth component is computed but not divided out, so the result holds for affine
            // matrices (shift, turn, scale), not for a perspective one.
            for (int row = 0; row < 4; ++row)
                for (int k = 0; k < 4; ++k) w[row] += top[k * 4 + row] * v[k];
            out.push_back({TPoint3D{w[0], w[1], w[2]}, i});
        }
    }
    return out;
}

// Common ground of the tests: a fresh document, a recorder and one entity list for each test. The
// order of the members matters, since states and rci are built from the addresses of those
// declared before them.
struct RenderFixture : ::testing::Test {
    TCAD_Document doc;
    TGLRecorder gl;
    TGLStateCache states{gl};
    TRenderContextInfo rci{&gl, &states};
    TCAD_EntityList* list = nullptr;
    void SetUp() override {
        doc.New(true);
        // The list belongs to the document's current construction, so New has to run first; the
        // fixture only borrows the pointer.
        list = doc.CurrentConstruction->Entities();
    }
    template <class T>
    T& Add(std::int16_t aColIndex = 256) {
        auto e = std::make_unique<T>();
        e->SetColIndex(aColIndex);
        return *static_cast<T*>(list->AddEntity(std::move(e)));
    }
    void Draw(TCAD_Entity& e, TParentDrawStates aStates = {}) {
        // Recorder and state cache are cleared together, so the counts and call indices a test
        // reads belong to this one draw and don't depend on what an earlier draw left set.
        gl.Reset();
        states.Reset();
        e.Render(rci, aStates);
    }
    // The emission colour last sent for a face.
    TWinColor Emission(GLenum aFace) const {
        TWinColor c = 0;
        for (const TGLCall& call : gl.Calls)
            if (call.Name == "Materialfv" && call.Args[0] == aFace && call.Args[1] == GL_EMISSION)
                c = TQMTCADColors::RGBBytesToColor(std::uint8_t(std::lround(call.Args[2] * 255)),
                                                   std::uint8_t(std::lround(call.Args[3] * 255)),
                                                   std::uint8_t(std::lround(call.Args[4] * 255)));
        return c;
    }
};

// ---- colour choice ----

TEST_F(RenderFixture, ColourChoiceOfTheSelectionAppearance) {
    // Gives the layer a colour that no other case expects, so a result of 3 can only come from the
    // layer.
    doc.Layers.Items(0).SetColIndex(3);
    struct Case {
        const char* What;
        TCADFang_Style Style;
        TSelectDrawStyle DrawStyle;
        bool SomethingSelected;
        std::int16_t ColIndex;
        // An index into the colour library, or -2 where the entity keeps its own colour.
        int Expected;
        bool Lighting;
    };
    const Case cases[] = {
        {"red-grey, nothing selected, index 0 outside a block", fsRedAndGrey, sdLayer, false, 0, 7, true},
        {"bold, index 0: own colour", fsFangBold, sdLayer, false, 0, -2, true},
        {"red-grey, by layer", fsRedAndGrey, sdLayer, false, 256, 3, true},
        {"red-grey, own index", fsRedAndGrey, sdLayer, false, 5, -2, true},
        {"red-grey, others selected", fsRedAndGrey, sdLayer, true, 5, 9, false},
        {"red-grey, selected list", fsRedAndGrey, sdSelected, false, 5, 1, false},
        {"red-grey, highlighted list", fsRedAndGrey, sdHighlighted, false, 5, 11, false},
        {"blinking", fsBlinking, sdSelected, false, 256, -2, true},
        {"red and bold, selected", fsRed_and_Bold, sdSelected, false, 5, 1, true},
        {"red and bold, layer", fsRed_and_Bold, sdLayer, false, 256, 3, true},
    };
    for (const Case& c : cases) {
        doc.Fang.FangStyle = c.Style;
        // Only whether the vector is empty is varied here; it stands for a selection elsewhere in
        // the document, apart from the draw style of the list.
        doc.SelectedConstructions = c.SomethingSelected ? std::vector<int>{1} : std::vector<int>{};
        list->SetDrawStyle(c.DrawStyle);
        TLine_& line = Add<TLine_>(c.ColIndex);
        // Passed by reference and set to true for each case, so an expected false shows that the
        // call itself switched lighting off.
        bool lighting = true;
        EXPECT_EQ(line.GetRenderColIndex(lighting), c.Expected) << c.What;
        EXPECT_EQ(lighting, c.Lighting) << c.What;
    }
}

TEST_F(RenderFixture, BlendedSelectionColourIsAddedOnce) {
    doc.Fang.FangStyle = fsBlendedAndBold;
    list->SetDrawStyle(sdSelected);
    TLine_& line = Add<TLine_>(5);  // blue, blended with red (entry 1) at 128
    bool lighting = true;
    const int index = line.GetRenderColIndex(lighting);
    EXPECT_EQ(index, 257);
    // 0 + 255 * 128 / 255 = 128 red, 255 - 255 * 128 / 255 = 127 blue
    EXPECT_EQ(doc.ColorLibrary.Items(index)->AsWinColor(), TQMTCADColors::RGBBytesToColor(128, 0, 127));
    // A second request must find the blended entry again instead of adding another. The count of
    // 258 covers the indices 0 to 257.
    EXPECT_EQ(line.GetRenderColIndex(lighting), 257);
    EXPECT_EQ(doc.ColorLibrary.Count(), 258);
}

TEST_F(RenderFixture, DrawSequenceSendsTheColourAsEmission) {
    doc.Fang.FangStyle = fsFangBold;
    TLine_& line = Add<TLine_>(24);
    line.SetLineWidth(2);
    doc.Globals.Fillmode = 0;
    Draw(line);
    const std::vector<std::string> names = gl.Names();
    const std::vector<std::string> head(names.begin(), names.begin() + 3);
    EXPECT_EQ(head, (std::vector<std::string>{"PushMatrix", "PolygonMode", "Materialfv"}));
    // Fillmode 0 asks for outlines on both faces; index 1 is the PolygonMode call just checked in
    // the sequence.
    EXPECT_EQ(gl.Calls[1].Args, (std::vector<double>{GL_FRONT_AND_BACK, GL_LINE}));
    EXPECT_EQ(Emission(GL_FRONT), TQMTCADColors::RGBBytesToColor(153, 51, 0));
    EXPECT_EQ(Emission(GL_BACK), TQMTCADColors::RGBBytesToColor(153, 51, 0));
    EXPECT_EQ(gl.Count("Color4f"), 0u);
    // A single LineWidth call is expected: the width is not set back by a second one, and the
    // attribute push and pop are checked to come once each.
    EXPECT_EQ(gl.ArgsOf("LineWidth"), (std::vector<std::vector<double>>{{2}}));
    EXPECT_EQ(gl.Count("PushAttrib"), 1u);
    EXPECT_EQ(gl.Count("PopAttrib"), 1u);
    // Chosen entities draw one pixel wider; filled documents fill polygons.
    line.SetChoosed(true);
    doc.Globals.Fillmode = 1;
    Draw(line);
    EXPECT_EQ(gl.ArgsOf("LineWidth"), (std::vector<std::vector<double>>{{3}}));
    EXPECT_EQ(gl.ArgsOf("PolygonMode")[0][1], GL_FILL);
}

TEST_F(RenderFixture, WithoutLightingOnlyTheEmissionShows) {
    doc.Fang.FangStyle = fsRedAndGrey;
    list->SetDrawStyle(sdSelected);
    TLine_& line = Add<TLine_>(5);
    Draw(line);
    EXPECT_EQ(Emission(GL_FRONT), TQMTCADColors::RGBBytesToColor(255, 0, 0));
    // With lighting off, every other material colour has to be black, or light would add to the
    // emission and shift the shown colour. Only the three colour parts after face and parameter
    // are compared.
    for (const TGLCall& c : gl.Calls) {
        if (c.Name == "Materialfv" && c.Args[1] != GL_EMISSION) {
            EXPECT_EQ((std::vector<double>(c.Args.begin() + 2, c.Args.begin() + 5)),
                      (std::vector<double>{0, 0, 0}));
        }
    }
}

TEST_F(RenderFixture, PickingLoadsANameThatFindsTheEntity) {
    TLine_& a = Add<TLine_>();
    TLine_& b = Add<TLine_>();
    // The name is loaded while picking, so the state has to be set before the draw. Exactly one
    // name must be sent, and it must differ between entities for a hit to lead back to one of
    // them.
    rci.drawState = dsPicking;
    Draw(a);
    const auto names = gl.ArgsOf("LoadName");
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0][0], a.PickName());
    EXPECT_NE(a.PickName(), b.PickName());
}

// ---- thickness faces ----

TEST_F(RenderFixture, ThicknessBandInStacks) {
    TLine_& e = Add<TLine_>();
    e.SetThickness(2);
    e.SetStacks(3);
    gl.Reset();
    // Called directly rather than through Draw, so the vertices are plain coordinates. Three
    // stacks over thickness 2 give four levels 2 / 3 apart with two vertices each, hence 8: even
    // indices lie over P1, odd ones over P2.
    e.DrawThicknessBand(rci, TPoint3D{0, 0, 0}, TPoint3D{4, 0, 0}, false);
    const auto v = gl.ArgsOf("Vertex3d");
    ASSERT_EQ(v.size(), 8u);
    const double heights[] = {0, 2.0 / 3, 4.0 / 3, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(v[2 * i][2], heights[i]);
        EXPECT_DOUBLE_EQ(v[2 * i + 1][2], heights[i]);
        EXPECT_EQ(v[2 * i][0], 0);
        EXPECT_EQ(v[2 * i + 1][0], 4);
    }
    // The normal points to the right of P1 -> P2.
    EXPECT_EQ(gl.ArgsOf("Normal3d")[0], (std::vector<double>{0, -1, 0}));
}

TEST_F(RenderFixture, ThicknessQuadOfADegenerateSegmentDrawsNothing) {
    TLine_& e = Add<TLine_>();
    e.SetThickness(1);
    gl.Reset();
    // Equal end points give no direction and so no normal; not even a Begin may be sent. The
    // recording is therefore still empty for the second call, and its counts need no reset.
    e.DrawThicknessQuad(rci, TPoint3D{1, 1, 0}, TPoint3D{1, 1, 0}, true);
    EXPECT_TRUE(gl.Calls.empty());
    e.DrawThicknessQuad(rci, TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, true);
    EXPECT_EQ(gl.Count("Begin"), 2u);
    EXPECT_EQ(gl.ArgsOf("Normal3d")[0], (std::vector<double>{0, -1, 0}));
    // The third vertex is P1 raised by the thickness, not P2.
    EXPECT_EQ(gl.ArgsOf("Vertex3d")[2], (std::vector<double>{0, 0, 1}));
}

// ---- points ----

TEST_F(RenderFixture, PointSymbolScalesWithTheView) {
    // 800 x 600 pixels showing 80 x 60 units: 10 pixels per unit.
    TCADViewInfo view{800, 600, [](const TPoint3D& p) { return TWinPoint{int(p.x * 10), int(-p.y * 10)}; }};
    // The document is given only a pointer, so the view must stay alive through the draw.
    doc.CurrentView = &view;
    doc.Globals.PDMode = 34;  // plus in a circle
    // A negative size is a percentage of the view, a positive one is in drawing units, as in the
    // later tests with size 2.
    doc.Globals.PDSize = -10;
    TPoint_& p = Add<TPoint_>();
    p.SetP1(TPoint3D{5, 5, 0});
    Draw(p);
    const auto v = WorldVertices(gl);
    // Four arms with two vertices each, then the circle as 64 steps plus the repeated first
    // vertex.
    ASSERT_EQ(v.size(), 8u + 65u);
    // Arms 10 % of the smaller span (60): 6 units.
    EXPECT_NEAR(v[1].P.x, 11, 1e-6);
    // The arms run from (5, 5): 5 + 6 = 11 to the right and 5 - 6 = -1 downwards. The circle's
    // radius is half the size, 3.
    EXPECT_NEAR(v[1].P.y, 5, 1e-6);
    EXPECT_NEAR(v[7].P.y, -1, 1e-6);
    // The circle: radius 3 round the point, closed.
    for (std::size_t i = 8; i < v.size(); ++i) EXPECT_NEAR(v[i].P.Distance(TPoint3D{5, 5, 0}), 3, 1e-6);
    EXPECT_EQ(v[8].P, v.back().P);
}

TEST_F(RenderFixture, PointModes) {
    TPoint_& p = Add<TPoint_>();
    p.SetLineWidth(4);
    doc.Globals.PDMode = 0;
    Draw(p);
    // The point size follows the line width and is set back to 1 after the point.
    EXPECT_EQ(gl.ArgsOf("PointSize"), (std::vector<std::vector<double>>{{4}, {1}}));
    EXPECT_EQ(gl.ArgsOf("Begin"), (std::vector<std::vector<double>>{{GL_POINTS}}));
    doc.Globals.PDMode = 1;
    Draw(p);
    EXPECT_EQ(gl.Count("Vertex3d"), 0u);
    // 98 is 64 + 32 + 2, where the circle mode above was 32 + 2: 32 goes with the circle and 64
    // with the square.
    doc.Globals.PDMode = 98;  // cross with square and circle: the square first
    doc.Globals.PDSize = 2;
    Draw(p);
    EXPECT_EQ(gl.ArgsOf("Begin"),
              (std::vector<std::vector<double>>{{GL_LINES}, {GL_LINE_STRIP}, {GL_LINE_STRIP}}));
    const auto v = WorldVertices(gl);
    EXPECT_EQ(v[8].P, (TPoint3D{1, 1, 0}));  // square corner 0.5 x size 2
}

TEST_F(RenderFixture, PointExtentsAndRotation) {
    TPoint_& p = Add<TPoint_>();
    p.SetP1(TPoint3D{1, 2, 3});
    p.SetThickness(2);
    // The extents are widened in place, so they start inside out and the first point replaces
    // both. The thickness raises only the upper z: 3 + 2 = 5.
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(p.Max_Min_Extents(eMax, eMin));
    EXPECT_EQ(eMin, (TPoint3D{1, 2, 3}));
    EXPECT_EQ(eMax, (TPoint3D{1, 2, 5}));
    doc.Globals.PDMode = 4;  // short tick up, turned by 90 degrees to the left
    doc.Globals.PDSize = 2;
    p.SetAngle(90);
    Draw(p);
    const auto v = WorldVertices(gl);
    ASSERT_EQ(v.size(), 2u);
    // The tick is half the size, 1 unit. Turned by 90 degrees it points to -x, so from (1, 2) it
    // ends at (0, 2).
    EXPECT_NEAR(v[1].P.x, 0, 1e-9);
    EXPECT_NEAR(v[1].P.y, 2, 1e-9);
}

// ---- lines and rays ----

TEST_F(RenderFixture, ContinuousLineWithThicknessDrawsItsOutline) {
    TLine_& line = Add<TLine_>();
    line.SetP1(TPoint3D{0, 0, 0});
    line.SetP2(TPoint3D{3, 0, 0});
    Draw(line);
    EXPECT_EQ(gl.Count("Vertex3d"), 2u);
    line.SetThickness(1);
    Draw(line);
    const auto v = gl.ArgsOf("Vertex3d");
    // The outline is a closed run: along the base, up at P2, back along the top and down to the
    // start, which is sent again as the fifth vertex.
    ASSERT_EQ(v.size(), 5u);
    EXPECT_EQ(v[2], (std::vector<double>{3, 0, 1}));
    EXPECT_EQ(v[4], (std::vector<double>{0, 0, 0}));
}

TEST_F(RenderFixture, DashedLineWithThicknessDrawsCopiesPerStack) {
    TLine_& line = Add<TLine_>();
    line.SetLineTypeID(doc.LTypes.GetLType_ByName("Dashed line")->ID());
    line.SetP1(TPoint3D{0, 0, 0});
    line.SetP2(TPoint3D{10, 0, 0});
    line.SetThickness(2);
    line.SetStacks(3);
    Draw(line);
    // Read after the draw. More than one piece shows that the line really was split into dashes,
    // so the copies below are copies of pieces.
    ASSERT_NE(line.LTypeElist(), nullptr);
    const int pieces = line.LTypeElist()->Count();
    ASSERT_GT(pieces, 1);
    // Every piece's start at the four heights, then the vertical edges.
    std::vector<double> startHeights;
    const TLine_& first = *static_cast<const TLine_*>(line.LTypeElist()->GetItem(0));
    // Selects by x and y alone and so collects every height over the first piece's start. Vertical
    // edges may pass too, which is why at least four are asked for and only the first four
    // compared.
    for (const TWorldVertex& w : WorldVertices(gl))
        if (w.P.x == first.P1().x && w.P.y == first.P1().y) startHeights.push_back(w.P.z);
    ASSERT_GE(startHeights.size(), 4u);
    const double expected[] = {0, 2.0 / 3, 4.0 / 3, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(startHeights[std::size_t(i)], expected[i], 1e-6);  // single-precision matrices
}

TEST_F(RenderFixture, RayDrawsUpToItsLength) {
    auto ray = std::make_unique<TRay_>();
    ray->FP1 = TPoint3D{1, 1, 0};
    // For a ray, FP2 holds a unit direction and not an end point: (0, 0, 5) becomes (0, 0, 1).
    ray->FP2 = TPoint3D{0, 0, 5}.Normalize();
    TRay_& r = *static_cast<TRay_*>(list->AddEntity(std::move(ray)));
    EXPECT_EQ(r.EntityKind(), 18);
    EXPECT_EQ(r.P2(), (TPoint3D{0, 0, 1}));
    Draw(r);
    // The length is still zero here, so both vertices fall on the start point.
    EXPECT_EQ(gl.ArgsOf("Vertex3d"), (std::vector<std::vector<double>>{{1, 1, 0}, {1, 1, 0}}));
    r.FLength = 4;
    Draw(r);
    // Start plus length times direction: (1, 1, 0) + 4 * (0, 0, 1) = (1, 1, 4).
    EXPECT_EQ(r.CalculatedP2(), (TPoint3D{1, 1, 4}));
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(r.Max_Min_Extents(eMax, eMin));
    // Only the start point counts for the extents; the end at z = 4 leaves the maximum at 0.
    EXPECT_EQ(eMax, (TPoint3D{1, 1, 0}));
}

}  // namespace
}  // namespace pzw
