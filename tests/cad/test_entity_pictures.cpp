// A small document with every entity kind drawn on Mesa's software rasteriser and compared
// with the picture kept in tests/cad/golden. A differing picture is written beside the build
// (<name>_actual.png, <name>_diff.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "egl_context.h"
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
// window's centre by aMatrix; the GL error state afterwards goes to aError.
test::TRgbaImage Render(test::TEglContext& ctx, void (*aBuild)(TCAD_Document&), const Matrix& aView,
                        GLenum& aError) {
    TCAD_Document doc;
    aBuild(doc);
    TGLReal gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states, dsRendering, kWidth, kHeight};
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
    gl.ClearColor(1, 1, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lighting on without lights: what shows is the material's emission, the entity's colour.
    gl.Enable(GL_LIGHTING);
    doc.CurrentConstruction->Entities()->Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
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
    if (!ctx.Valid()) GTEST_SKIP() << "no off-screen OpenGL context: " << ctx.Error();
    GLenum error = GL_NO_ERROR;
    ExpectKeptPicture(Render(ctx, BuildDocument, IdentityMatrix, error), "entities");
}

TEST(EntityPictures, TexturedWallsMatchTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) GTEST_SKIP() << "no off-screen OpenGL context: " << ctx.Error();
    GLenum error = GL_NO_ERROR;
    const Matrix tilt = TMatrixUtils::RotateMatrix(-kPi / 3, TPoint3D{1, 0, 0});
    ExpectKeptPicture(Render(ctx, BuildTexturedWalls, tilt, error), "textured_walls");
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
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
    if (!ctx.Valid()) GTEST_SKIP() << "no off-screen OpenGL context: " << ctx.Error();
    GLenum error = GL_NO_ERROR;
    Render(ctx, BuildWithoutLineWidths, IdentityMatrix, error);
    EXPECT_EQ(error, GLenum(GL_NO_ERROR));
}

}  // namespace
}  // namespace pzw
