// The document's materials on Mesa's software rasteriser: a see-through face lets the opaque
// face behind it show through although it comes first in its list, and a textured face shows
// its picture. The expected pixels follow from GL's blending and texturing rules.
#include <gtest/gtest.h>

#include <cstdlib>

#include "cad/document.h"
#include "cad/faces.h"
#include "egl_context.h"
#include "missing_tool.h"

namespace pzw {
namespace {

constexpr int kSize = 32;

TGLQMTColor Colour(float r, float g, float b, float a) {
    TGLQMTColor c;
    c.Initialize({r, g, b, a});
    return c;
}

// A square face from (x0, y0) to (x1, y1) at height z.
std::unique_ptr<TSolid_> Square(double x0, double y0, double x1, double y1, double z, std::int16_t aColour,
                                const std::string& aBrush) {
    auto face = std::make_unique<TSolid_>(TPoint3D{x0, y0, z}, TPoint3D{x1, y0, z}, TPoint3D{x1, y1, z},
                                          TPoint3D{x0, y1, z}, 0);
    face->SetColIndex(aColour);
    face->SetPrivateBrush(aBrush);
    return face;
}

struct TPixel {
    int R, G, B;
};

struct MaterialPixels : ::testing::Test {
    test::TEglContext ctx{kSize, kSize};
    TCAD_Document doc;
    std::vector<unsigned char> pixels;

    void SetUp() override {
        if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
        doc.New(true);
        doc.Globals.Fillmode = 1;
        doc.Fang.FangStyle = fsFangBold;
    }
    TCAD_EntityList& List() { return *doc.CurrentConstruction->Entities(); }
    // A glass of blue light, half see-through: without lights a lit face shows its emission, and
    // its alpha is its diffuse alpha.
    void AddGlass() {
        TGLLibMaterial& glass = doc.MaterialLibrary.Add("Glas");
        glass.FrontProperties().SetEmission(Colour(0, 0, 1, 1));
        glass.FrontProperties().SetAmbient(Colour(0, 0, 0, 0.5f));
        glass.FrontProperties().SetDiffuse(Colour(0, 0, 0, 0.5f));
        glass.BlendingMode = bmTransparency;
    }
    // One frame of the document as the view draws it: depth test and lighting on, no lights,
    // a pixel per drawing unit, the camera above looking down.
    void Frame() {
        TGLReal gl;
        TGLStateCache states(gl);
        TRenderContextInfo rci{&gl, &states, dsRendering, kSize, kSize};
        gl.Viewport(0, 0, kSize, kSize);
        gl.MatrixMode(GL_PROJECTION);
        gl.LoadIdentity();
        gl.Ortho(0, kSize, 0, kSize, -100, 100);
        gl.MatrixMode(GL_MODELVIEW);
        gl.LoadIdentity();
        gl.ClearColor(1, 1, 1, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gl.Enable(GL_DEPTH_TEST);
        gl.Enable(GL_LIGHTING);
        doc.Render(rci, true, true);
        glFinish();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        pixels = ctx.ReadPixels();
    }
    TPixel At(int x, int y) const {
        const unsigned char* p = &pixels[(static_cast<std::size_t>(y) * kSize + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

void ExpectNear(const TPixel& aActual, double r, double g, double b, const char* aWhere) {
    EXPECT_LE(std::abs(aActual.R - r), 2) << aWhere << " red " << aActual.R << " not " << r;
    EXPECT_LE(std::abs(aActual.G - g), 2) << aWhere << " green " << aActual.G << " not " << g;
    EXPECT_LE(std::abs(aActual.B - b), 2) << aWhere << " blue " << aActual.B << " not " << b;
}

TEST_F(MaterialPixels, AnOpaqueFaceShowsThroughTheSeeThroughFaceAboveIt) {
    AddGlass();
    // The glass (above, z = 5) comes first in the list; the red face (colour 1, z = 0) after it.
    List().AddEntity(Square(12, 12, 28, 28, 5, 5, "Glas"));
    List().AddEntity(Square(4, 4, 20, 20, 0, 1, ""));
    Frame();
    const TPixel red = At(8, 8);
    EXPECT_GT(red.R, 200);
    // Glass over white: 0.5 blue + 0.5 white.
    ExpectNear(At(24, 24), 127.5, 127.5, 255, "glass over the background");
    // Glass over red: 0.5 blue + 0.5 red, the red drawn first in the opaque pass.
    ExpectNear(At(16, 16), 0.5 * red.R, 0.5 * red.G, 127.5 + 0.5 * red.B, "glass over the red face");
}

TEST_F(MaterialPixels, WithoutTheLibraryTheFaceIsOpaqueInItsColour) {
    List().AddEntity(Square(12, 12, 28, 28, 5, 5, "Glas"));
    List().AddEntity(Square(4, 4, 20, 20, 0, 1, ""));
    Frame();
    // Colour 5 (blue) wherever the face lies, over the red face as over the background.
    const TPixel over = At(16, 16), beside = At(24, 24);
    EXPECT_GT(over.B, 200);
    EXPECT_EQ(over.R, beside.R);
    EXPECT_EQ(over.G, beside.G);
    EXPECT_EQ(over.B, beside.B);
}

TEST_F(MaterialPixels, ATexturedFaceShowsItsPicture) {
    // White light of its own, modulated by a green picture: the face shows green.
    TGLLibMaterial& tiles = doc.MaterialLibrary.Add("Fliesen");
    tiles.FrontProperties().SetEmission(Colour(1, 1, 1, 1));
    tiles.FrontProperties().SetAmbient(Colour(0, 0, 0, 1));
    tiles.FrontProperties().SetDiffuse(Colour(0, 0, 0, 1));
    tiles.Texture.Width = tiles.Texture.Height = 2;
    for (int i = 0; i < 4; ++i) tiles.Texture.Rgba.insert(tiles.Texture.Rgba.end(), {0, 255, 0, 255});
    List().AddEntity(Square(4, 4, 28, 28, 0, 7, "Fliesen"));
    Frame();
    ExpectNear(At(16, 16), 0, 255, 0, "textured face");
    ExpectNear(At(1, 1), 255, 255, 255, "background");
}

}  // namespace
}  // namespace pzw
