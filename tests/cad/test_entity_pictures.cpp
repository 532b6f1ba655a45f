// A small document with every entity kind drawn on Mesa's software rasteriser and compared
// with the picture kept in tests/cad/golden. A differing picture is written beside the build
// (entities_actual.png, entities_diff.png) for a person to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "egl_context.h"
#include "png_image.h"

// Mesa's software rasteriser keeps a few allocations of its compiled code until the process
// ends; the leak check of sanitizer builds stays on for the other test programs.
extern "C" const char* __lsan_default_options() {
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

test::TRgbaImage Render(test::TEglContext& ctx) {
    TCAD_Document doc;
    BuildDocument(doc);
    TGLReal gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states, dsRendering, kWidth, kHeight};
    gl.Viewport(0, 0, kWidth, kHeight);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Ortho(0, kWidth, 0, kHeight, -10, 10);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.ClearColor(1, 1, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Lighting on without lights: what shows is the material's emission, the entity's colour.
    gl.Enable(GL_LIGHTING);
    doc.CurrentConstruction->Entities()->Render_Primitives(rci, sdLayer, TParentDrawStates{false, rmAll});
    glFinish();
    const std::vector<unsigned char> bottomUp = ctx.ReadPixels();
    test::TRgbaImage image{kWidth, kHeight, std::vector<unsigned char>(bottomUp.size())};
    const std::size_t row = std::size_t(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
        std::copy_n(bottomUp.begin() + std::ptrdiff_t(row * std::size_t(kHeight - 1 - y)), row,
                    image.Pixels.begin() + std::ptrdiff_t(row * std::size_t(y)));
    return image;
}

TEST(EntityPictures, EveryKindMatchesTheKeptPicture) {
    test::TEglContext ctx(kWidth, kHeight);
    if (!ctx.Valid()) GTEST_SKIP() << "no off-screen OpenGL context: " << ctx.Error();
    const test::TRgbaImage actual = Render(ctx);
    const std::string out = PZW_TEST_BINARY_DIR;
    test::TRgbaImage golden;
    const bool haveGolden = test::ReadPng(PZW_GOLDEN_DIR "/entities.png", golden);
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
        test::WritePng(out + "/entities_actual.png", actual);
        test::WritePng(out + "/entities_diff.png", diff);
    }
    ASSERT_TRUE(haveGolden) << "no kept picture; the drawing was written to " << out
                            << "/entities_actual.png";
    EXPECT_EQ(differing, 0) << "see " << out << "/entities_actual.png and entities_diff.png";
}

}  // namespace
}  // namespace pzw
