// Real rendering on Mesa's software rasteriser: a root with one direct-draw object, read back.
#include <gtest/gtest.h>

#include "cad/scene_object.h"
#include "egl_context.h"
#include "missing_tool.h"

// Mesa's software rasteriser keeps a few allocations of its compiled code until the process
// ends; the leak check of sanitizer builds stays on for the other test programs. The sanitizer
// runtime looks the hook up dynamically, so it must be visible although the build hides symbols.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
    return "detect_leaks=0";
}

namespace pzw {
namespace {

// A filled square from (8, 8) to (24, 24) in red.
class TSquare : public TGLQMTSceneObject {
  public:
    void BuildList(TRenderContextInfo& rci, TParentDrawStates) override {
        rci.GL->Color4f(1, 0, 0, 1);
        rci.GL->Begin(GL_QUADS);
        rci.GL->Vertex3d(8, 8, 0);
        rci.GL->Vertex3d(24, 8, 0);
        rci.GL->Vertex3d(24, 24, 0);
        rci.GL->Vertex3d(8, 24, 0);
        rci.GL->End();
    }
};

// A filled GLU disk of radius 8 about (16, 16).
class TDisk : public TGLQMTSceneObject {
  public:
    void BuildList(TRenderContextInfo& rci, TParentDrawStates) override {
        GLUquadric* q = rci.GL->NewQuadric();
        rci.GL->QuadricDrawStyle(q, GLU_FILL);
        rci.GL->Color4f(1, 0, 0, 1);
        rci.GL->PushMatrix();
        const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 16, 16, 0, 1};
        rci.GL->MultMatrixf(shift);
        rci.GL->Disk(q, 0, 8, 32, 1);
        rci.GL->PopMatrix();
        rci.GL->DeleteQuadric(q);
    }
};

constexpr int kSize = 32;

// The facade outlives the objects drawn through it: their display lists are released through it.
std::vector<unsigned char> RenderFrame(test::TEglContext& ctx, TGLReal& gl, TGLQMTBaseRootClass& root) {
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states, dsRendering, kSize, kSize};
    gl.Viewport(0, 0, kSize, kSize);
    gl.MatrixMode(GL_PROJECTION);
    gl.LoadIdentity();
    gl.Ortho(0, kSize, 0, kSize, -1, 1);
    gl.MatrixMode(GL_MODELVIEW);
    gl.LoadIdentity();
    gl.ClearColor(1, 1, 1, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    root.Render(rci);
    glFinish();
    return ctx.ReadPixels();
}

// A context, a facade that outlives the root drawn through it, and the root.
struct GLPixels : ::testing::Test {
    test::TEglContext ctx{kSize, kSize};
    TGLReal gl;
    TGLQMTBaseRootClass root;
    void SetUp() override {
        if (!ctx.Valid()) PZW_MISSING_TOOL("no off-screen OpenGL context: " << ctx.Error());
    }
    template <class T>
    void Draw(T& aObject, std::uint16_t aStates) {
        root.OnRender = [&aObject, aStates](TRenderContextInfo& rci, bool, bool) {
            aObject.Render(rci, TParentDrawStates::FromWord(aStates));
        };
    }
    std::vector<unsigned char> Frame() { return RenderFrame(ctx, gl, root); }
};

bool IsRed(const std::vector<unsigned char>& px, int x, int y) {
    const auto* p = &px[(static_cast<std::size_t>(y) * kSize + x) * 4];
    return p[0] == 255 && p[1] == 0 && p[2] == 0;
}

TEST_F(GLPixels, RootWithOneDirectDrawObjectRendersItsSquare) {
    TSquare square;
    Draw(square, 256);
    const auto first = Frame();
    // Pixel centres x + 0.5 inside [8, 24] are covered: pixels 8 to 23 on both axes.
    int red = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= 8 && x < 24 && y >= 8 && y < 24;
            EXPECT_EQ(IsRed(first, x, y), inside) << x << "," << y;
            red += IsRed(first, x, y) ? 1 : 0;
        }
    EXPECT_EQ(red, 16 * 16);
    EXPECT_EQ(first[0], 255);  // white background
    EXPECT_EQ(first[1], 255);

    const auto second = Frame();
    EXPECT_EQ(first, second);
}

TEST_F(GLPixels, TheRootsPositionMovesTheDrawing) {
    root.SetPosition({4, -8, 0});
    TSquare square;
    Draw(square, 0);
    const auto px = Frame();
    EXPECT_TRUE(IsRed(px, 12, 0));
    EXPECT_TRUE(IsRed(px, 27, 15));
    EXPECT_FALSE(IsRed(px, 11, 5));
    EXPECT_FALSE(IsRed(px, 28, 5));
    EXPECT_FALSE(IsRed(px, 20, 16));
}

TEST_F(GLPixels, GluDiskThroughTheFacade) {
    TDisk disk;
    Draw(disk, 0);
    const auto px = Frame();
    EXPECT_TRUE(IsRed(px, 16, 16));
    EXPECT_TRUE(IsRed(px, 21, 16));  // 5.5 from the centre
    EXPECT_TRUE(IsRed(px, 16, 10));
    EXPECT_FALSE(IsRed(px, 25, 16));  // 9.5 from the centre
    EXPECT_FALSE(IsRed(px, 22, 22));  // 8.5 from the centre diagonally
    EXPECT_FALSE(IsRed(px, 0, 0));
}

}  // namespace
}  // namespace pzw
