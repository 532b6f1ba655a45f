// A small document with every entity kind drawn on Mesa's software rasteriser and compared
// with the picture kept in tests/cad/golden. A differing picture is written beside the build
// (<name>_actual.png, <name>_diff.png) for a person to look at.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>

#include <cmath>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/dimension.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/hatch.h"
#include "cad/insert.h"
#include "cad/leader.h"
#include "cad/lens_flare.h"
#include "cad/light.h"
#include "cad/lwcircle.h"
#include "cad/lwpolyline.h"
#include "cad/render_point.h"
#include "cad/shadow_plane.h"
#include "cad/spaces.h"
#include "cad/sphere_plane.h"
#include "cad/text.h"
#include "cad/viewport.h"
#include "egl_context.h"
#include "missing_tool.h"
#include "png_image.h"

// Mesa's software rasteriser keeps a few allocations of its compiled code until the process
// ends; the leak check of sanitizer builds stays on for the other test programs. The sanitizer
// runtime looks the hook up dynamically, so it must be visible although the build hides symbols.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace pzw {
namespace {

constexpr int kWidth = 96, kHeight = 64;

// Each kind in a cell of a 4 x 2 grid of 20 units, in its own colour.
void BuildDocument(TCAD_Document& doc) {
    doc.New(true);
    doc.Globals.Fillmode = 1;
    doc.Globals.PDMode = 34;
    doc.Globals.PDSize = 8;
    doc.Fang.FangStyle = fsFangBold;
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    auto add = [&](std::unique_ptr<TCAD_Entity> e, std::int16_t aColor) {
        e->SetColIndex(aColor);
        e->SetLineWidth(1);
        list.AddEntity(std::move(e));
    };
    auto point = std::make_unique<TPoint_>();
    point->Fp1 = TPoint3D{12, 48, 0};
    add(std::move(point), 1);
    auto line = std::make_unique<TLine_>();
    line->FP1 = TPoint3D{26, 40, 0};
    line->FP2 = TPoint3D{44, 58, 0};
    add(std::move(line), 5);
    add(std::make_unique<TCircle_>(TPoint3D{60, 48, 0}, 8), 3);
    add(std::make_unique<TArc_>(TPoint3D{84, 46, 0}, 8, 0, 3), 6);
    auto pl = std::make_unique<TLWPolyline_>(TPointList{{4, 6, 0}, {20, 6, 0}, {20, 22, 0}, {4, 22, 0}},
                                             TBulgeList{0, 0.5, 0, 0}, 0, 0, 1);
    add(std::move(pl), 30);
    auto face = std::make_unique<T3DFace_>(TPoint3D{28, 6, 0}, TPoint3D{44, 6, 0}, TPoint3D{44, 22, 0},
                                           TPoint3D{28, 18, 0});
    add(std::move(face), 140);
    auto disc = std::make_unique<TCircle_>(TPoint3D{60, 14, 0}, 7);
    disc->SetVXFlag(1);
    add(std::move(disc), 2);
    auto mesh = std::make_unique<TPolygon_mesh_>();
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c) mesh->VertexList().AddPoint(TPoint3D{76 + 5.0 * c, 6 + 7.0 * r, 0}, 0);
    mesh->Flag71 = 3;
    mesh->Flag72 = 4;
    add(std::move(mesh), 8);
}

// Texts in the faces the drawings name ("Arial" through its metric-compatible stand-in): a
// single-line text, a multi-line text with a bold run and a smaller second line, and a
// centred single-line text turned by 30 degrees.
void BuildTexts(TCAD_Document& doc) {
    doc.New(true);
    doc.Globals.Fillmode = 1;
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    list.AddText(1, 1, 0, {0, 0, 1}, 0, 0, {2, 54, 0}, {}, "Text", "Standard", 8, 1, 0, 0, 0, 0)
        ->SetColIndex(5);
    list.AddMText(1, 1, 0, {0, 0, 1}, 0, 0, {2, 44, 0}, {2, 44, 0}, R"(Ab{\fArial|b1;Cd}\P\H0.8x;Ef)",
                  "Standard", 13, 1, 0, 0, 1, 0, 1, 1, 0)
        ->SetColIndex(1);
    list.AddText(1, 1, 0, {0, 0, 1}, 0, 30, {76, 20, 0}, {}, "R2", "Standard", 12, 1, 0, 0, 1, 2)
        ->SetColIndex(3);
}

// An aligned dimension along the bottom (arrows inside, text above the line), an angular
// dimension between a vertical and a horizontal line, and a leader with its arrowhead.
void BuildDimensions(TCAD_Document& doc) {
    doc.New(true);
    doc.Globals.Fillmode = 1;
    TCAD_DimStyle& s = doc.Globals.Dimstyle();
    s.SetDIMASZ(4);
    s.SetDIMTXT(6);
    s.SetDIMEXO(1);
    s.SetDIMEXE(2);
    s.SetDIMGAP(1);
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    list.AddDimensionAligned(1, 1, 0, {0, 0, 1}, {88, 12, 0}, {8, 4, 0}, {88, 4, 0})->SetColIndex(5);
    list.AddDimensionAngular(1, 1, 0, {0, 0, 1}, {8, 60, 0}, {8, 24, 0}, {40, 24, 0}, {8, 24, 0}, {22, 38, 0})
        ->SetColIndex(1);
    TLeader_* leader = list.AddLeader(1, 1, 0, {0, 0, 1});
    leader->SetLeaderPoints({{56, 26, 0}, {72, 44, 0}, {90, 44, 0}});
    leader->SetColIndex(3);
}

// Thick circles drawn with a material, so that their walls are faces of their own: a cylinder
// with its caps and a tube, seen from below the ground at 60 degrees.
void BuildTexturedWalls(TCAD_Document& doc) {
    doc.New(true);
    doc.Globals.Fillmode = 1;
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    auto cylinder = std::make_unique<TCircle_>(TPoint3D{26, 30, 0}, 12);
    cylinder->SetThickness(16);
    cylinder->SetPrivateBrush("Concrete");
    cylinder->SetColIndex(5);
    list.AddEntity(std::move(cylinder));
    auto tube = std::make_unique<TCircle_>(TPoint3D{70, 30, 0}, 12);
    tube->SetThickness(16);
    tube->SetAngle(7);  // inner radius
    tube->SetVXFlag(2);
    tube->SetPrivateBrush("Concrete");
    tube->SetColIndex(1);
    list.AddEntity(std::move(tube));
}

// The drawing through an orthographic view of the window in drawing units, turned about the
// window's centre by aMatrix, under the document's lights; with aDepth hidden faces are hidden.
// The GL error state afterwards goes to aError.
test::TRgbaImage Render(
    test::TEglContext& ctx, void (*aBuild)(TCAD_Document&), const Matrix& aView, GLenum& aError,
    bool aDepth = false,
    const std::function<void(TCAD_Document&, TRenderContextInfo&)>& aBeforeFrame = nullptr) {
    // The facade first: what the entities made in its context goes through it when they go.
    TGLReal gl;
    TGLStateCache states(gl);
    TCAD_Document doc;
    aBuild(doc);
    TRenderContextInfo rci{&gl, &states, dsRendering, kWidth, kHeight, nullptr, nullptr};
    // A camera high above the middle, looking down; a drawing unit is a pixel (unturned views).
    rci.CameraPosition = TPoint3D{kWidth / 2.0, kHeight / 2.0, 1000};
    rci.CameraDirection = TPoint3D{0, 0, -1};
    rci.WorldToScreen = [](const TPoint3D& p) { return p; };
    gl.Viewport(0, 0, kWidth, kHeight);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Ortho(0, kWidth, 0, kHeight, -100, 100);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    const TPoint3D centre{kWidth / 2.0, kHeight / 2.0, 0};
    MultMatrix(gl, TMatrixUtils::TranslateMatrix(centre.Negate())
                       .MatrixMultiply(aView)
                       .MatrixMultiply(TMatrixUtils::TranslateMatrix(centre)));
    if (aBeforeFrame) aBeforeFrame(doc, rci);
    gl.ClearColor(1, 1, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (aDepth) gl.Enable(GL_DEPTH_TEST);
    // Lighting on: without lights what shows is the material's emission, the entity's colour;
    // the document's lights stand in the drawing's coordinates.
    gl.Enable(GL_LIGHTING);
    doc.ApplyLightSources(gl);
    doc.CurrentConstruction->Entities()->Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
    // Paper spaces over the model space (their viewports show it).
    for (int i = 0; i < doc.PaperSpaces.Count(); ++i)
        doc.PaperSpaces.Get(i)->EntityList().Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
    glFinish();
    aError = glGetError();
    const std::vector<unsigned char> bottomUp = ctx.ReadPixels();
    test::TRgbaImage image{kWidth, kHeight, std::vector<unsigned char>(bottomUp.size())};
    const std::size_t row = std::size_t(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(row * std::size_t(kHeight - 1 - y)), row,
                    image.Pixels.begin() + std::ptrdiff_t(row * std::size_t(y)));
    return image;
}

// Compares with the kept picture <aName>.png; a missing or differing one writes
// <aName>_actual.png and <aName>_diff.png beside the build.
void ExpectKeptPicture(const test::TRgbaImage& actual, const std::string& aName) {
    const std::string out = PZW_TEST_BINARY_DIR;
    test::TRgbaImage golden;
    const bool haveGolden = test::ReadPng(std::string(PZW_GOLDEN_DIR) + "/" + aName + ".png", golden);
    // A channel may differ by a few steps (rasteriser versions); a pixel beyond that counts.
    constexpr int kTolerance = 8;
    int differing = 0;
    test::TRgbaImage diff{kWidth, kHeight, std::vector<unsigned char>(actual.Pixels.size(), 255)};
    if (haveGolden && golden.Width == kWidth && golden.Height == kHeight) {
        for (std::size_t i = 0; i < actual.Pixels.size(); i += 4) {
            bool off = false;
            for (int c = 0; c < 3; ++c)
                off |= std::abs(int(actual.Pixels[i + c]) - int(golden.Pixels[i + c])) > kTolerance;
            if (off) {
                ++differing;
                diff.Pixels[i] = 255;
                diff.Pixels[i + 1] = diff.Pixels[i + 2] = 0;
            }
        }
    }
    if (!haveGolden || differing > 0) {
        test::WritePng(out + "/" + aName + "_actual.png", actual);
        test::WritePng(out + "/" + aName + "_diff.png", diff);
    }
    ASSERT_TRUE(haveGolden) << "no kept picture; the drawing was written to " << out << "/" << aName
                            << "_actual.png";
    EXPECT_EQ(differing, 0) << "see " << out << "/" << aName << "_actual.png and " << aName << "_diff.png";
}

TEST(EntityPictures, EveryKindMatchesTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    ExpectKeptPicture(Render(ctx, BuildDocument, IdentityMatrix, error), "entities");
}

TEST(EntityPictures, TextsMatchTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    ExpectKeptPicture(Render(ctx, BuildTexts, IdentityMatrix, error), "texts");
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

TEST(EntityPictures, DimensionsAndLeaderMatchTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    ExpectKeptPicture(Render(ctx, BuildDimensions, IdentityMatrix, error), "dimensions");
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

TEST(EntityPictures, TexturedWallsMatchTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    const Matrix tilt = TMatrixUtils::RotateMatrix(-kPi / 3, TPoint3D{1, 0, 0});
    ExpectKeptPicture(Render(ctx, BuildTexturedWalls, tilt, error), "textured_walls");
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

// ---- one picture per kind of the 3D symbols ----

constexpr TPoint3D kZ{0, 0, 1};

TCAD_EntityList& Entities(TCAD_Document& doc) {
    doc.New(true);
    doc.Globals.Fillmode = 1;
    return *doc.CurrentConstruction->Entities();
}

// A white light from the upper left front, half strength, so that lit faces keep their colour.
void AddLamp(TCAD_EntityList& list) {
    list.AddLight(1, 1, 0, {-40, 90, 80}, true, 0, 0, 180, 0, 1, 0, 0x808080, 0x000000, lsOmni, {0, 0, -1});
}

// A sphere of 32 segments and one of 8, unlit: their silhouettes in their colours.
void BuildSpheres(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddSphere(0, kZ, {30, 32, 0}, 20)->SetColIndex(1);
    TSphere_* coarse = list.AddSphere(0, kZ, {76, 32, 0}, 14);
    coarse->SetSegments(8);
    coarse->SetColIndex(5);
}

// A sphere and a solid ring in dark grey under the lamp, seen from the front, 30 degrees above
// the ground. (Shapes drawn with both faces at one depth are left to the unlit pictures: under
// a light their two faces differ and the rasteriser mixes them.)
void BuildLitSolids(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddSphere(0, kZ, {28, 36, 0}, 20)->SetColIndex(250);
    TDisc_* ring = list.AddDisc(kZ, {74, 28, 0}, 15, 7);
    ring->SetVXFlag(1);
    ring->SetThickness(22);
    ring->SetColIndex(250);
    AddLamp(list);
}

// A single quad and a plane of 3 x 2 tiles drawn as strips; the angle does not turn a plane.
void BuildPlanes(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    TPlane_* quad = list.AddPlane(1, 1, 0, kZ, 0, 20, {26, 32, 0});
    quad->SetWidth(34);
    quad->SetHeight(22);
    quad->SetColIndex(3);
    TPlane_* grid = list.AddPlane(1, 1, 0, kZ, 0, 0, {73, 32, 0});
    grid->SetWidth(30);
    grid->SetHeight(44);
    grid->SetStyle(psTileTexture);
    grid->SetXTiles(3);
    grid->SetYTiles(2);
    grid->SetColIndex(5);
}

// An outline, a filled disk and a wire cylinder of two stacks, seen from the front, 30 degrees
// above the ground.
void BuildLWCircles(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddLWCircle(kZ, {16, 40, 0}, 13)->SetColIndex(1);
    TLWCircle_* disk = list.AddLWCircle(kZ, {48, 40, 0}, 13);
    disk->SetVXFlag(1);
    disk->SetColIndex(3);
    TLWCircle_* wire = list.AddLWCircle(kZ, {80, 24, 0}, 12);
    wire->SetThickness(24);
    wire->SetStacks(2);
    wire->SetColIndex(5);
}

// A filled ring, an outlined ring and a solid ring, seen from the front, 30 degrees above the ground.
void BuildDiscs(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    TDisc_* flat = list.AddDisc(kZ, {16, 40, 0}, 14, 6);
    flat->SetVXFlag(1);
    flat->SetColIndex(1);
    list.AddDisc(kZ, {48, 40, 0}, 13, 6)->SetColIndex(3);
    TDisc_* solid = list.AddDisc(kZ, {80, 24, 0}, 13, 6);
    solid->SetVXFlag(1);
    solid->SetThickness(20);
    solid->SetColIndex(5);
}

// Construction lines of length 80, 50 and a dashed one of 70 through the middle.
void BuildXLines(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddXLine(1, 1, 0, kZ, 0, {48, 32, 0}, {1, 0, 0})->FLength = 80;
    TXLine_* steep = list.AddXLine(2, 1, 0, kZ, 0, {48, 32, 0}, {1, 2, 0});
    steep->FLength = 50;
    steep->SetColIndex(5);
    TXLine_* dashed = list.AddXLine(1, 0.5, 0, kZ, 0, {48, 20, 0}, {-1, 0.3, 0});
    dashed->FLength = 70;
    dashed->SetLineTypeID(doc.LTypes.GetLType_ByName("Dashed line")->ID());
    dashed->SetColIndex(1);
}

// Straight arrows along x, y and z under the lamp, seen from the front, 30 degrees above the
// ground; each stands at its foot, given in the object coordinates of its direction.
void BuildArrows(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    auto arrow = [&](const TPoint3D& aAlong, const TPoint3D& aFoot, double aShaft, std::int16_t aColor) {
        list.AddArrow(1, 1, 0, aAlong, 16, 2.5, 6, 14, aShaft, aFoot.FromWcsToOcs(aAlong))
            ->SetColIndex(aColor);
    };
    arrow({1, 0, 0}, {8, 46, 0}, 50, 14);
    arrow({0, 1, 0}, {80, 4, 0}, 34, 94);
    arrow(kZ, {40, 14, 0}, 16, 174);
    AddLamp(list);
}

// A curved arrow from 30 to 300 degrees with a tube of radius 2.5 and a tip, and a bent bar of
// a quarter turn without tip.
void BuildRoundArrows(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddRoundArrow(1, 1, 0, kZ, 32, 30, 300, 20, std::sqrt(2.5), 2.2, 9, {28, 32, 0})->SetColIndex(1);
    list.AddRoundArrow(1, 1, 0, kZ, 32, 0, 90, 22, std::sqrt(3.0), 0, 0, {62, 14, 0})->SetColIndex(5);
}

// A block "Flag" drawn in the colour of its insert (colour by block): an array of 3 x 2 in red, one
// turned a quarter and doubled on a green layer (colour by layer), one turned back and tripled in
// blue. The flag's base point is the foot of its pole.
void BuildInserts(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    TCAD_Block* flag = doc.Blockliste.NewItem();
    flag->SetBlockName("Flag");
    flag->SetBasePoint({1, 1, 0});
    for (auto [a, b] :
         {std::pair{TPoint3D{1, 1, 0}, TPoint3D{1, 9, 0}}, std::pair{TPoint3D{1, 9, 0}, TPoint3D{6, 7, 0}},
          std::pair{TPoint3D{6, 7, 0}, TPoint3D{1, 5, 0}}})
        flag->EntityList().AddLine(1, 1, 0, kZ, 0, a, b)->SetColIndex(0);
    list.AddEntity(
            std::make_unique<TInsert_>(TPoint3D{6, 8, 0}, TPoint3D{1, 1, 1}, 0, 10, 14, 0, 3, 2, "Flag"))
        ->SetColIndex(1);
    TCAD_Layer* green = doc.Layers.NewLayer("Green");
    green->SetColIndex(3);
    TCAD_Entity* turned = list.AddEntity(
        std::make_unique<TInsert_>(TPoint3D{62, 8, 0}, TPoint3D{2, 2, 1}, kPi / 2, 0, 0, 0, 1, 1, "Flag"));
    turned->SetLayerID(green->ID());
    turned->SetColIndex(256);
    list.AddEntity(std::make_unique<TInsert_>(TPoint3D{66, 58, 0}, TPoint3D{3, 3, 1}, -kPi / 2, 0, 0, 0, 1, 1,
                                              "Flag"))
        ->SetColIndex(5);
}

// A solid fill with a square hole (blue), the generator's cross-hatch (red), a dashed family with
// dots (green) and a solid half disc bounded by lines and an arc (magenta).
void BuildHatches(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    auto rectangle = [](THatch_& h, double x0, double y0, double x1, double y1, std::int32_t aFlags) {
        h.NewPath(aFlags).AddLWPolyLine(1, 1, 0, kZ, 0, {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}},
                                        {0, 0, 0, 0}, 1, 0, 0);
    };
    THatch_* solid = list.AddHatch("SOLID", true, {0, 0, 0}, 0, kZ);
    rectangle(*solid, 4, 34, 28, 58, 1);
    rectangle(*solid, 12, 42, 20, 50, 0);
    solid->NotifyChange(solid);
    solid->SetColIndex(5);
    auto family = [](double a, double aSpacing, std::vector<double> aDashes) {
        THatchpatterndata d;
        d.PatternLineAngle = a;
        d.PatternLineOffset = {-aSpacing * std::sin(a), aSpacing * std::cos(a)};
        d.NumberOfDashLengthItems = static_cast<std::int16_t>(aDashes.size());
        d.DashLength = std::move(aDashes);
        return d;
    };
    THatch_* cross = list.AddHatch("_USER", false, {0, 0, 0}, 0, kZ);
    rectangle(*cross, 36, 34, 60, 58, 7);
    cross->SetPatternLineData({family(kPi / 4, 3.175, {}), family(3 * kPi / 4, 3.175, {})});
    cross->SetColIndex(1);
    THatch_* dashed = list.AddHatch("_USER", false, {0, 0, 0}, 0, kZ);
    rectangle(*dashed, 68, 34, 92, 58, 7);
    dashed->SetPatternLineData({family(0, 3, {5, -2, 0})});
    dashed->SetColIndex(3);
    THatch_* half = list.AddHatch("SOLID", true, {0, 0, 0}, 0, kZ);
    TCAD_EntityList& edges = half->NewPath(1);
    edges.AddLine(1, 1, 0, kZ, 0, {24, 6, 0}, {72, 6, 0});
    edges.AddArc(1, 1, 0, kZ, 0, 0, kPi, {48, 6, 0}, 24)->SetVXFlag(kHatchCounterClockwiseEdge);
    half->NotifyChange(half);
    half->SetColIndex(6);
}

// The model: a red circle and a blue line on the left. On paper: a green viewport of 40 x 28
// showing the circle's centre twice as large, and one clipped by a magenta triangle (a
// light-weight polyline of the model) showing it at its own size; the latter draws no frame.
void BuildViewports(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddCircle(1, 1, 0, kZ, 0, 0, {24, 32, 0}, 14)->SetColIndex(1);
    list.AddLine(1, 1, 0, kZ, 0, {4, 8, 0}, {44, 56, 0})->SetColIndex(5);
    TLWPolyline_* triangle =
        list.AddLWPolyLine(1, 1, 0, kZ, 0, {{56, 4, 0}, {92, 4, 0}, {74, 26, 0}}, {0, 0, 0}, 1, 0, 0);
    triangle->SetColIndex(6);
    triangle->SetEntityhandle("TRI");
    TCAD_EntityList& paper = doc.PaperSpaces.NewPaperSpace("Layout1")->EntityList();
    auto viewport = [&](const TPoint3D& aCenter, double w, double h, double aViewHeight) {
        auto* v = dynamic_cast<TViewport_*>(paper.NewItem(29));
        v->FCenter = aCenter;
        v->FWidth = w;
        v->FHeight = h;
        v->FViewDir = kZ;
        v->FViewCenter = TPoint2D{24, 32};
        v->FViewHeight = aViewHeight;
        v->SetColIndex(3);
        v->NotifyChange(v);
        return v;
    };
    viewport({72, 44, 0}, 40, 28, 14);
    viewport({74, 14, 0}, 36, 22, 22)->FClipboundobjecthandle = "TRI";
}

// A blue shadow plane of 80 x 50 under two overlapping white squares 10 above it, lit from the
// upper left (-20, 70, 60): their shadows fall to the lower right, scaled by 1.2 about the
// light's foot, and overlap in x 54.4 .. 64, y 19.6 .. 34.
void BuildShadowPlane(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    auto* plane = dynamic_cast<TShadowPlane_*>(list.NewItem(35));
    plane->Fp1 = TPoint3D{48, 32, 0};
    plane->SetWidth(80);
    plane->SetHeight(50);
    plane->SetColIndex(5);
    auto square = [&](double x, double y) {
        list.AddSolid(1, 1, 0, {x, y, 10}, {x + 20, y, 10}, {x + 20, y + 20, 10}, {x, y + 20, 10}, kZ, 0)
            ->SetColIndex(7);
    };
    square(30, 20);
    square(42, 28);
    TLight_* light = list.AddLight(1, 1, 0, {-20, 70, 60}, true, 0, 0, 180, 0, 1, 0, 0x808080, 0x000000,
                                   lsOmni, {0, 0, -1});
    // It casts the shadows but lights nothing: the plane keeps one colour everywhere.
    light->SetShining(false);
    plane->SetShadowedLight(light);
    plane->SetShadowingObject(doc.CurrentConstruction);
}

// A lens flare at (60, 40) of radius 20 with every element, seen over a dark background.
void BuildLensFlare(TCAD_Document& doc) {
    TCAD_EntityList& list = Entities(doc);
    list.AddSolid(1, 1, 0, {0, 0, -10}, {96, 0, -10}, {96, 64, -10}, {0, 64, -10}, kZ, 0)->SetColIndex(250);
    TLensFlare_* flare = list.AddLensFlare(0, {60, 40, 0});
    flare->SetSize(20);
}

struct TKindPicture {
    const char* Name;
    void (*Build)(TCAD_Document&);
    bool Tilted;
};

class KindPictures : public ::testing::TestWithParam<TKindPicture> {};

TEST_P(KindPictures, MatchTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    const Matrix view =
        GetParam().Tilted ? TMatrixUtils::RotateMatrix(-kPi / 3, TPoint3D{1, 0, 0}) : IdentityMatrix;
    ExpectKeptPicture(Render(ctx, GetParam().Build, view, error, true), GetParam().Name);
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(
    Symbols, KindPictures,
    ::testing::Values(TKindPicture{"sphere", BuildSpheres, false},
                      TKindPicture{"light", BuildLitSolids, true}, TKindPicture{"plane", BuildPlanes, false},
                      TKindPicture{"lwcircle", BuildLWCircles, true}, TKindPicture{"disc", BuildDiscs, true},
                      TKindPicture{"xline", BuildXLines, false}, TKindPicture{"arrow", BuildArrows, true},
                      TKindPicture{"round_arrow", BuildRoundArrows, false},
                      TKindPicture{"inserts", BuildInserts, false},
                      TKindPicture{"hatches", BuildHatches, false},
                      TKindPicture{"viewports", BuildViewports, false},
                      TKindPicture{"shadow_plane", BuildShadowPlane, false},
                      TKindPicture{"lens_flare", BuildLensFlare, false}),
    [](const ::testing::TestParamInfo<TKindPicture>& i) { return std::string(i.param.Name); });

// The same flare with its rays from the texture a render point made before the frame (the
// rays drawn once at the texture's side of 32 pixels, copied and shown on the flare's 40 x 40
// square): the glow, ring, streaks and disks as in the picture with the rays as lines, the rays
// themselves smoothed by the texture's filtering.
TEST(EntityPictures, ALensFlaresRaysFromItsTextureMatchTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    TGLRenderPoint point;
    // The texture's rays take the random numbers current when it is made.
    SetRandSeed(1465);
    const test::TRgbaImage textured = Render(
        ctx, BuildLensFlare, IdentityMatrix, error, true, [&](TCAD_Document& doc, TRenderContextInfo& rci) {
            TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
            auto* flare = static_cast<TLensFlare_*>(list.GetItem(list.Count() - 1));
            flare->SetPreRenderPoint(&point);
            point.Render(rci);
            EXPECT_EQ(flare->RaysTextureSize(), 32);
            EXPECT_NE(flare->RaysTexture(), 0u);
        });
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    ExpectKeptPicture(textured, "lens_flare_rays_texture");
    // The rays are not the lines of the picture without the texture.
    const test::TRgbaImage lines = Render(ctx, BuildLensFlare, IdentityMatrix, error, true);
    int differing = 0;
    for (std::size_t i = 0; i < lines.Pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            if (std::abs(int(lines.Pixels[i + c]) - int(textured.Pixels[i + c])) > 8) {
                ++differing;
                break;
            }
    EXPECT_GT(differing, 100);
}

// The flare alone on the white background.
void BuildBareLensFlare(TCAD_Document& doc) {
    Entities(doc).AddLensFlare(0, {60, 40, 0})->SetSize(20);
}

// The driver's occlusion query on the software rasteriser, in the grow-and-fade mode: the square
// at the flare's centre lies on the far plane, so its samples pass where nothing was drawn and
// none pass behind the dark face of the other picture (its depth is nearer); the count of one
// frame is taken in the next.
TEST(EntityPictures, TheDriversOcclusionQueryFindsTheFlareBehindAFace) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    struct TCase {
        const char* Name;
        void (*Build)(TCAD_Document&);
        bool NotHidden;
    };
    for (const TCase& c :
         {TCase{"bare", BuildBareLensFlare, true}, TCase{"behind a face", BuildLensFlare, false}}) {
        SCOPED_TRACE(c.Name);
        GLenum error = GL_NO_ERROR;
        std::vector<bool> seen;
        Render(ctx, c.Build, IdentityMatrix, error, true, [&](TCAD_Document& doc, TRenderContextInfo& rci) {
            TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
            auto* flare = static_cast<TLensFlare_*>(list.GetItem(list.Count() - 1));
            flare->Dynamic = true;
            EXPECT_TRUE(rci.GL->Offers(TGLFeature::OcclusionQuery));
            rci.GL->Enable(GL_DEPTH_TEST);
            for (int frame = 0; frame < 2; ++frame) {
                rci.GL->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                list.Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
                seen.push_back(flare->FlareIsNotOccluded());
            }
        });
        EXPECT_EQ(error, GLenum(GL_NO_ERROR));
        // The first frame starts the query and leaves the flag as it was; the second reads it.
        EXPECT_EQ(seen, (std::vector<bool>{true, c.NotHidden}));
    }
}

// A pixel of the picture at drawing point (x, y): its red, green and blue.
std::array<int, 3> PixelAt(const test::TRgbaImage& aImage, double x, double y) {
    const std::size_t i = (std::size_t(kHeight - 1 - int(y)) * kWidth + std::size_t(x)) * 4;
    return {aImage.Pixels[i], aImage.Pixels[i + 1], aImage.Pixels[i + 2]};
}

// The shadow blends 0.3 of the shadow colour (0.8 grey) over the plane, once: where the two
// shadows overlap the plane is as dark as under one of them.
TEST(EntityPictures, OverlappingShadowsDarkenOnce) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    const test::TRgbaImage image = Render(ctx, BuildShadowPlane, IdentityMatrix, error, true);
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
    const std::array<int, 3> plane = PixelAt(image, 15, 50);
    const std::array<int, 3> single = PixelAt(image, 45, 15);
    const std::array<int, 3> both = PixelAt(image, 58, 24);
    for (int c = 0; c < 3; ++c) {
        const double expected = 0.3 * 0.8 * 255 + 0.7 * plane[std::size_t(c)];
        EXPECT_NEAR(single[std::size_t(c)], expected, 3) << c;
        EXPECT_NEAR(both[std::size_t(c)], expected, 3) << c;
    }
}

// Entities made without a line width (0) draw the thinnest lines and dots; GL is not handed a
// width or point size it refuses.
void BuildWithoutLineWidths(TCAD_Document& doc) {
    BuildDocument(doc);
    TCAD_EntityList& list = *doc.CurrentConstruction->Entities();
    doc.Globals.PDMode = 0;
    for (int i = 0; i < list.Count(); ++i) list.GetItem(i)->SetLineWidth(0);
}

TEST(EntityPictures, EntitiesWithoutALineWidthLeaveNoGLError) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    GLenum error = GL_NO_ERROR;
    Render(ctx, BuildWithoutLineWidths, IdentityMatrix, error);
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace pzw
