// The two effects drawn on the recording GL: the shadow plane (the projection onto its plane,
// when it draws and what it marks in the stencil) and the lens flare (its random pattern, its
// elements, picking).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "cad/lens_flare.h"
#include "cad/light.h"
#include "cad/render_point.h"
#include "cad/shadow_plane.h"
#include "render_fixture.h"

namespace pzw {
namespace {

// The row vector (x, y, z, 1) times the matrix, divided by its weight.
TPoint3D Project(const std::array<float, 16>& m, const TPoint3D& v) {
    const double in[4] = {v.x, v.y, v.z, 1};
    double out[4] = {};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c] += in[r] * m[std::size_t(r * 4 + c)];
    return TPoint3D{out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

TEST(ShadowMatrix, ProjectsAlongTheRayFromTheLight) {
    struct TCase {
        TPoint3D planePoint, normal, light, point, shadow;
    };
    // The shadow is where the ray from the light through the point meets the plane.
    for (const TCase& c : {
             TCase{{0, 0, 0}, {0, 0, 1}, {0, 0, 10}, {1, 0, 5}, {2, 0, 0}},
             TCase{{2, 0, 0}, {1, 0, 0}, {10, 0, 0}, {6, 4, 0}, {2, 8, 0}},
             TCase{{0, 0, -3}, {0, 0, 1}, {4, 4, 9}, {4, 4, 1}, {4, 4, -3}},
             TCase{{0, 0, 0}, {0, 0, 1}, {-20, 70, 60}, {30, 20, 10}, {40, 10, 0}},
         }) {
        const auto m =
            ShadowMatrix(c.planePoint, c.normal, {float(c.light.x), float(c.light.y), float(c.light.z), 1});
        const TPoint3D s = Project(m, c.point);
        EXPECT_NEAR(s.x, c.shadow.x, 1e-4);
        EXPECT_NEAR(s.y, c.shadow.y, 1e-4);
        EXPECT_NEAR(s.z, c.shadow.z, 1e-4);
    }
}

struct ShadowPlanes : test::RenderFixture {
    TShadowPlane_& Plane() {
        auto* p = dynamic_cast<TShadowPlane_*>(List().NewItem(35));
        EXPECT_NE(p, nullptr);
        p->Fp1 = TPoint3D{0, 0, 0};
        p->SetWidth(10);
        p->SetHeight(10);
        p->SetColIndex(5);
        return *p;
    }
    TLight_& Light() {
        return *List().AddLight(1, 1, 0, {0, 0, 10}, true, 0, 0, 180, 0, 1, 0, 0xFFFFFF, 0, lsOmni,
                                {0, 0, -1});
    }
};

TEST_F(ShadowPlanes, FactoryDefaultsAndSortOrder) {
    TShadowPlane_& p = Plane();
    EXPECT_EQ(p.EntityKind(), 35);
    EXPECT_EQ(p.SortOrder(), 71);
    EXPECT_EQ(p.ShadowOptions(), spoUseStencil | spoScissor);
    EXPECT_EQ(p.ShadowColor(), (std::array<float, 4>{0.8f, 0.8f, 0.8f, 0.3f}));
    EXPECT_EQ(p.ShadowingObject(), nullptr);
    EXPECT_EQ(p.ShadowedLight(), nullptr);
}

TEST_F(ShadowPlanes, ACameraBehindThePlaneDrawsNothing) {
    TShadowPlane_& p = Plane();
    p.SetShadowedLight(&Light());
    rci.CameraPosition = TPoint3D{0, 0, -50};
    gl.Reset();
    p.DoRender(rci, true, true, {});
    EXPECT_EQ(gl.Names(), (std::vector<std::string>{"PushMatrix", "PopMatrix"}));
}

TEST_F(ShadowPlanes, WithoutALightThePlaneMarksTheStencilAndCastsNothing) {
    TShadowPlane_& p = Plane();
    rci.CameraPosition = TPoint3D{0, 0, 50};
    Draw(p);
    EXPECT_EQ(gl.ArgsOf("StencilFunc"), (std::vector<std::vector<double>>{{GL_ALWAYS, 1, 1}}));
    EXPECT_EQ(gl.ArgsOf("Clear"), (std::vector<std::vector<double>>{{GL_STENCIL_BUFFER_BIT}}));
    EXPECT_EQ(gl.Count("Begin"), 1u);
    EXPECT_EQ(gl.Count("PolygonOffset"), 0u);
}

TEST_F(ShadowPlanes, ShadowOfANodeWithoutEntitiesStillFiresBothEvents) {
    TShadowPlane_& p = Plane();
    p.SetShadowedLight(&Light());
    TUniversalCADObject& empty = doc.CurrentGroup->PrepareChildList().NewConstruction("Empty");
    p.SetShadowingObject(&empty);
    std::vector<std::string> events;
    p.OnBeginRenderingShadows = [&](TShadowPlane_*) { events.push_back("begin"); };
    p.OnEndRenderingShadows = [&](TShadowPlane_*) { events.push_back("end"); };
    rci.CameraPosition = TPoint3D{0, 0, 50};
    Draw(p);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "end"}));
    // The plane alone; the shadow pass draws the stencil test "equal, then zero".
    EXPECT_EQ(gl.Count("Begin"), 1u);
    EXPECT_EQ(gl.ArgsOf("StencilOp").back(), (std::vector<double>{GL_KEEP, GL_KEEP, GL_ZERO}));
    EXPECT_EQ(gl.ArgsOf("BlendFunc"),
              (std::vector<std::vector<double>>{{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}}));
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
}

TEST_F(ShadowPlanes, TheWholeDrawingCastsWhenNoObjectIsNamedButNotThePlaneItself) {
    TShadowPlane_& p = Plane();
    p.SetShadowedLight(&Light());
    List().AddLine(1, 1, 0, {0, 0, 1}, 0, {0, 0, 2}, {3, 0, 2});
    rci.CameraPosition = TPoint3D{0, 0, 50};
    Draw(p);
    // The plane once, then the line as its shadow: the plane does not draw itself again.
    EXPECT_EQ(gl.Count("Begin"), 2u);
    const auto colours = gl.ArgsOf("Color4f");
    ASSERT_FALSE(colours.empty());
    EXPECT_EQ(colours.back(), (std::vector<double>{0.8f, 0.8f, 0.8f, 0.3f}));
}

TEST_F(ShadowPlanes, TransparentPlanesWriteOnlyTheStencil) {
    TShadowPlane_& p = Plane();
    p.SetShadowOptions(spoUseStencil | spoTransparent);
    Draw(p);
    EXPECT_EQ(gl.ArgsOf("ColorMask"), (std::vector<std::vector<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}}));
    EXPECT_EQ(gl.ArgsOf("DepthMask"), (std::vector<std::vector<double>>{{0}, {1}}));
}

TEST_F(ShadowPlanes, AssigningAPlainPlaneCopiesOnlyThePlane) {
    TShadowPlane_& p = Plane();
    TLight_& light = Light();
    p.SetShadowedLight(&light);
    p.SetShadowColor({0, 0, 0, 1});
    TPlane_ plain;
    plain.SetWidth(33);
    p.AssignEntity(plain);
    EXPECT_EQ(p.Width(), 33);
    EXPECT_EQ(p.ShadowedLight(), &light);
    EXPECT_EQ(p.ShadowColor(), (std::array<float, 4>{0, 0, 0, 1}));
    TShadowPlane_ other;
    other.AssignEntity(p);
    EXPECT_EQ(other.ShadowedLight(), &light);
    EXPECT_EQ(other.Width(), 33);
}

TEST_F(ShadowPlanes, AParallelLightProjectsFromItsPositionScaledFar) {
    TShadowPlane_& p = Plane();
    TLight_& light = Light();
    light.SetLightStyle(lsParallel);
    p.SetShadowedLight(&light);
    EXPECT_EQ(p.LightVector(), (std::array<float, 4>{0, 0, 1e11f, 1e10f}));
}

// ---- lens flare ----

TEST(FlareRandom, IsTheLinearCongruentialSequence) {
    SetRandSeed(1465);
    EXPECT_DOUBLE_EQ(Random(), 4173037726.0 / 4294967296.0);
    EXPECT_DOUBLE_EQ(Random(), 2129328919.0 / 4294967296.0);
    EXPECT_EQ(RandSeed(), 2129328919u);
}

struct LensFlares : test::RenderFixture {
    TLensFlare_* flare = nullptr;
    void SetUp() override {
        RenderFixture::SetUp();
        flare = List().AddLensFlare(0, {60, 40, 0});
        rci.viewPortWidth = 96;
        rci.viewPortHeight = 64;
        // Seen from above, one pixel per unit.
        rci.CameraPosition = TPoint3D{48, 32, 100};
        rci.CameraDirection = TPoint3D{0, 0, -1};
        rci.WorldToScreen = [](const TPoint3D& p) { return p; };
    }
    // The flares go before the recorder their textures and queries were made with.
    void TearDown() override { doc.New(true); }
};

TEST_F(LensFlares, DefaultsAndTables) {
    EXPECT_EQ(flare->EntityKind(), 33);
    EXPECT_EQ(flare->Size(), 50);
    EXPECT_EQ(flare->Seed(), 1465);
    EXPECT_EQ(flare->Resolution(), 64);
    EXPECT_EQ(flare->Elements(), kAllFlareElements);
    ASSERT_EQ(flare->SinRes().size(), 64u);
    ASSERT_EQ(flare->Sin20Res().size(), 1280u);
    // The first and the last entry on the same direction; entry 16 a hair past a quarter turn.
    EXPECT_FLOAT_EQ(flare->CosRes().front(), 1);
    EXPECT_NEAR(flare->CosRes().back(), 1, 1e-6);
    EXPECT_NEAR(flare->SinRes().back(), 0, 1e-6);
    EXPECT_NEAR(flare->SinRes()[21], std::sin(21 * 360.00001 / 63 * M_PI / 180), 1e-6);
    EXPECT_EQ(flare->GlowGradient().FromColor, (std::array<float, 4>{1, 1, 0.8f, 0.3f}));
}

TEST_F(LensFlares, PickingDrawsNothing) {
    rci.drawState = dsPicking;
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_TRUE(gl.Calls.empty());
}

TEST_F(LensFlares, TheSameSeedDrawsTheSameRaysAndKeepsTheProcessSeed) {
    SetRandSeed(77);
    gl.Reset();
    flare->BuildList(rci, {});
    const std::vector<std::vector<double>> first = gl.ArgsOf("Vertex3d");
    EXPECT_EQ(RandSeed(), 77u);
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_EQ(gl.ArgsOf("Vertex3d"), first);
    EXPECT_FLOAT_EQ(flare->CurrSize(), 50);
    // Rays as lines: 20 x 64 of them after the streaks' 4, each from the centre.
    std::size_t lines = 0;
    const std::vector<std::string> names = gl.Names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == "Begin" && gl.Calls[i].Args[0] == GL_LINES) ++lines;
    EXPECT_EQ(lines, 2u);
    // The first ray is 0.9716... of the size long, along x.
    const std::size_t firstRay = 1 + 64 + 4 * 2;  // glow fan, then two points per streak
    ASSERT_GT(first.size(), firstRay + 1);
    EXPECT_NEAR(first[firstRay + 1][0], 50 * 4173037726.0 / 4294967296.0, 1e-4);
    EXPECT_NEAR(first[firstRay + 1][1], 0, 1e-4);
}

TEST_F(LensFlares, SecondariesAloneAreNotShiftedToTheFlare) {
    flare->SetElements(feSecondaries);
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_EQ(gl.Count("MultMatrixf"), 0u);
    EXPECT_EQ(gl.Count("Begin"), 8u);
    // The first disc: r = 2 x 0.9716 - 1 > 0, so its centre is c x 0.8 r with c = (12, 8).
    const double r = 2 * 4173037726.0 / 4294967296.0 - 1;
    const auto vertices = gl.ArgsOf("Vertex3d");
    EXPECT_NEAR(vertices[0][0], 12 * 0.8 * r, 1e-9);
    EXPECT_NEAR(vertices[0][1], 8 * 0.8 * r, 1e-9);
}

TEST_F(LensFlares, BehindTheCameraOrOutsideTheWindowTheSizeIsZero) {
    flare->SetP1({60, 40, 200});
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_FLOAT_EQ(flare->CurrSize(), 0);
    flare->SetP1({120, 40, 0});
    flare->BuildList(rci, {});
    EXPECT_FLOAT_EQ(flare->CurrSize(), 0);
}

TEST_F(LensFlares, TheDepthTestHidesTheFlareFromTheNextFrameOn) {
    double depth = 50;  // something stands between the camera and the flare (100 away)
    rci.PixelToDistance = [&](int, int) { return depth; };
    flare->BuildList(rci, {});
    EXPECT_FLOAT_EQ(flare->CurrSize(), 50);  // the result of this frame's test counts next time
    EXPECT_FALSE(flare->FlareIsNotOccluded());
    flare->BuildList(rci, {});
    EXPECT_FLOAT_EQ(flare->CurrSize(), 0);
    // Without the test the last result stays.
    flare->SetAutoZTest(false);
    depth = 100;
    flare->BuildList(rci, {});
    EXPECT_FALSE(flare->FlareIsNotOccluded());
}

TEST_F(LensFlares, SettingTheSameResolutionRebuildsNothing) {
    const float* before = flare->SinRes().data();
    flare->SetResolution(64);
    EXPECT_EQ(flare->SinRes().data(), before);
    flare->SetResolution(8);
    EXPECT_EQ(flare->SinRes().size(), 8u);
}

// ---- the rays texture and the occlusion test ----

// The names of the calls from index aFrom (included) to aTo (excluded).
std::vector<std::string> NamesBetween(const TGLRecorder& gl, std::size_t aFrom, std::size_t aTo) {
    const std::vector<std::string> all = gl.Names();
    return {all.begin() + std::ptrdiff_t(aFrom), all.begin() + std::ptrdiff_t(aTo)};
}

std::size_t IndexOf(const TGLRecorder& gl, const std::string& aName, std::size_t aFrom = 0) {
    const std::vector<std::string> all = gl.Names();
    for (std::size_t i = aFrom; i < all.size(); ++i)
        if (all[i] == aName) return i;
    return all.size();
}

std::size_t LineBatches(const TGLRecorder& gl) {
    std::size_t lines = 0;
    for (const std::vector<double>& mode : gl.ArgsOf("Begin"))
        if (mode[0] == GL_LINES) ++lines;
    return lines;
}

// The render point has the flare draw its rays once into the lower left corner: a black square
// of the texture's side and 2 pixels more on every side, the rays from its middle, then the
// square's inside copied into a new texture. The side is the smallest power of two at least the
// flare's size, doubled when the size fills more than two thirds of it, at most what the driver
// takes; the texture clamps to its edge where the driver offers it.
TEST_F(LensFlares, ARenderPointMakesTheRaysTextureOnce) {
    struct TCase {
        int Size;
        GLint MaxTexture;
        bool EdgeClamp;
        int Side;
        GLint Wrap;
    };
    const TCase cases[] = {
        {50, 1024, true, 128, GL_CLAMP_TO_EDGE},   // 64 holds 50, but 64 < 1.5 x 50 = 75: 128
        {50, 64, false, 64, GL_CLAMP},             // 128 beyond the driver's 64
        {20, 1024, false, 32, GL_CLAMP},           // 32 holds 20 and 32 >= 30
        {100, 4096, true, 256, GL_CLAMP_TO_EDGE},  // 128 holds 100, 128 < 150: 256
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Size);
        TLensFlare_* f = List().AddLensFlare(0, {60, 40, 0});
        f->SetSize(c.Size);
        gl.Integers = {{GL_MAX_TEXTURE_SIZE, c.MaxTexture}};
        gl.Features.clear();
        if (c.EdgeClamp) gl.Features.insert(TGLFeature::EdgeClamp);
        TGLRenderPoint point;
        f->SetPreRenderPoint(&point);
        SetRandSeed(1465);
        gl.Reset();
        point.Render(rci);

        std::vector<std::string> expected = {
            "MatrixMode",   "PushMatrix", "LoadIdentity", "Ortho",     "MatrixMode",  "PushMatrix",
            "LoadIdentity", "PushAttrib", "Disable",      "Disable",   "Disable",     "Disable",
            "Disable",      "DepthMask",  "Enable",       "BlendFunc", "GetIntegerv", "Disable",
            "Color4f",      "Begin",      "Vertex3d",     "Vertex3d",  "Vertex3d",    "Vertex3d",
            "End",          "Enable",     "MultMatrixf",  "LineWidth", "Begin"};
        for (int i = 0; i < 20 * 64; ++i)
            expected.insert(expected.end(), {"Color4f", "Vertex3d", "Color4f", "Vertex3d"});
        expected.insert(expected.end(),
                        {"End", "GenTexture", "BindTexture", "Offers", "TexParameteri", "TexParameteri",
                         "TexParameteri", "TexParameteri", "CopyTexImage2D", "DepthMask", "PopAttrib",
                         "PopMatrix", "MatrixMode", "PopMatrix", "MatrixMode"});
        EXPECT_EQ(gl.Names(), expected);
        EXPECT_EQ(gl.ArgsOf("Ortho").at(0), (std::vector<double>{0, 96, 0, 64, -1, 1}));
        EXPECT_EQ(gl.ArgsOf("GetIntegerv").at(0), (std::vector<double>{GL_MAX_TEXTURE_SIZE}));
        EXPECT_EQ(gl.ArgsOf("Disable").back(), (std::vector<double>{GL_BLEND}));
        EXPECT_EQ(gl.ArgsOf("Color4f").at(0), (std::vector<double>{0, 0, 0, 0}));
        const double edge = c.Side + 4;
        const auto vertices = gl.ArgsOf("Vertex3d");
        EXPECT_EQ(vertices[0], (std::vector<double>{0, 0, 0}));
        EXPECT_EQ(vertices[1], (std::vector<double>{edge, 0, 0}));
        EXPECT_EQ(vertices[2], (std::vector<double>{edge, edge, 0}));
        EXPECT_EQ(vertices[3], (std::vector<double>{0, edge, 0}));
        // The rays from the square's middle, half the side long (the first one 0.9716... of it,
        // along x, from the seed 1465).
        const std::vector<double> shift = gl.ArgsOf("MultMatrixf").at(0);
        EXPECT_EQ(shift[12], c.Side / 2.0 + 2);
        EXPECT_EQ(shift[13], c.Side / 2.0 + 2);
        EXPECT_NEAR(vertices[5][0], c.Side / 2.0 * 4173037726.0 / 4294967296.0, 1e-9);
        EXPECT_NEAR(vertices[5][1], 0, 1e-9);
        const double name = gl.ArgsOf("GenTexture").at(0)[0];
        EXPECT_EQ(gl.ArgsOf("BindTexture").at(0), (std::vector<double>{GL_TEXTURE_2D, name}));
        EXPECT_EQ(gl.ArgsOf("TexParameteri"),
                  (std::vector<std::vector<double>>{{GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, double(c.Wrap)},
                                                    {GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, double(c.Wrap)},
                                                    {GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR},
                                                    {GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}}));
        EXPECT_EQ(gl.ArgsOf("CopyTexImage2D").at(0),
                  (std::vector<double>{GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, double(c.Side), double(c.Side), 0}));
        EXPECT_EQ(f->RaysTexture(), GLuint(name));
        EXPECT_EQ(f->RaysTextureSize(), c.Side);

        // Once made, the texture is kept.
        gl.Reset();
        point.Render(rci);
        EXPECT_TRUE(gl.Calls.empty());
        f->SetPreRenderPoint(nullptr);
    }
}

// Without the texture the rays are lines; with it one quad of the flare's size (from -50 to 50
// about the centre) shows the texture as it is, and the rays are no longer lines. A fresh context
// has no texture: lines again, until the render point makes one for it.
TEST_F(LensFlares, TheFlareDrawsTheRaysTextureOfItsOwnContext) {
    gl.Integers = {{GL_MAX_TEXTURE_SIZE, 1024}};
    TGLRenderPoint point;
    flare->SetPreRenderPoint(&point);
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_EQ(LineBatches(gl), 2u);  // streaks and rays
    EXPECT_EQ(gl.Count("TexEnvi"), 0u);

    point.Render(rci);
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_EQ(LineBatches(gl), 1u);  // the streaks alone
    const std::size_t on = IndexOf(gl, "Enable", IndexOf(gl, "End", IndexOf(gl, "LineWidth")));
    ASSERT_LT(on, gl.Calls.size());
    EXPECT_EQ(NamesBetween(gl, on, on + 15),
              (std::vector<std::string>{"Enable", "BindTexture", "TexEnvi", "Begin", "TexCoord2d", "Vertex3d",
                                        "TexCoord2d", "Vertex3d", "TexCoord2d", "Vertex3d", "TexCoord2d",
                                        "Vertex3d", "End", "Disable", "Begin"}));
    EXPECT_EQ(gl.Calls[on].Args, (std::vector<double>{GL_TEXTURE_2D}));
    EXPECT_EQ(gl.Calls[on + 1].Args, (std::vector<double>{GL_TEXTURE_2D, double(flare->RaysTexture())}));
    EXPECT_EQ(gl.Calls[on + 2].Args, (std::vector<double>{GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE}));
    EXPECT_EQ(gl.Calls[on + 3].Args, (std::vector<double>{GL_QUADS}));
    const std::vector<std::vector<double>> corners = {{0, 0}, {-50, -50, 0}, {1, 0}, {50, -50, 0},
                                                      {1, 1}, {50, 50, 0},   {0, 1}, {-50, 50, 0}};
    for (std::size_t i = 0; i < corners.size(); ++i) EXPECT_EQ(gl.Calls[on + 4 + i].Args, corners[i]) << i;
    EXPECT_EQ(gl.Calls[on + 13].Args, (std::vector<double>{GL_TEXTURE_2D}));

    const GLuint first = flare->RaysTexture();
    gl.TakeNewContextNumber();
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_EQ(LineBatches(gl), 2u);
    point.Render(rci);
    EXPECT_NE(flare->RaysTexture(), first);
    gl.Reset();
    flare->BuildList(rci, {});
    EXPECT_EQ(LineBatches(gl), 1u);
}

TEST_F(LensFlares, TheFlareLeavesItsRenderPointAndHearsWhenItGoes) {
    TGLRenderPoint kept;
    {
        auto gone = std::make_unique<TGLRenderPoint>();
        flare->SetPreRenderPoint(gone.get());
        EXPECT_TRUE(gone->IsRegistered(flare));
        gone.reset();
        EXPECT_EQ(flare->PreRenderPoint(), nullptr);
    }
    TGLRenderPoint other;
    flare->SetPreRenderPoint(&kept);
    flare->SetPreRenderPoint(&other);
    EXPECT_FALSE(kept.IsRegistered(flare));
    EXPECT_TRUE(other.IsRegistered(flare));
    {
        auto own = std::make_unique<TLensFlare_>();
        own->SetPreRenderPoint(&kept);
        EXPECT_TRUE(kept.IsRegistered(own.get()));
        const TLensFlare_* address = own.get();
        own.reset();
        EXPECT_FALSE(kept.IsRegistered(address));
    }
}

// In the grow-and-fade mode the driver tests the flare: colour and depth writes off, a small
// square of 2 pixels' radius about the centre (12, 8) at the far depth, counted by an occlusion
// query, whose result is read in the next frame (before its new query begins) and sizes the
// flare in the frame after that.
TEST_F(LensFlares, TheOcclusionQueryCountsTheSquareAtTheCentreFromFrameToFrame) {
    flare->Dynamic = true;
    flare->DeltaTime = 0.1f;  // a step of 0.1 x 10 x 50 = 50: full size at once
    gl.Features = {TGLFeature::OcclusionQuery};
    const std::vector<std::string> square = {"DepthFunc", "Begin",     "Vertex3d", "Vertex3d",
                                             "Vertex3d",  "Vertex3d",  "End",      "DepthFunc",
                                             "EndQuery",  "DepthMask", "ColorMask"};
    const auto test = [&](const std::vector<std::string>& aStart) {
        const std::size_t from = IndexOf(gl, "ColorMask");
        std::vector<std::string> expected = aStart;
        expected.insert(expected.end(), square.begin(), square.end());
        EXPECT_EQ(NamesBetween(gl, from, std::min(gl.Calls.size(), from + expected.size())), expected);
        EXPECT_EQ(gl.ArgsOf("ColorMask"), (std::vector<std::vector<double>>{{0, 0, 0, 0}, {1, 1, 1, 1}}));
        EXPECT_EQ(gl.ArgsOf("BeginQuery"), (std::vector<std::vector<double>>{{GL_SAMPLES_PASSED, 1}}));
        EXPECT_EQ(gl.ArgsOf("EndQuery"), (std::vector<std::vector<double>>{{GL_SAMPLES_PASSED}}));
        EXPECT_EQ(gl.ArgsOf("DepthFunc"), (std::vector<std::vector<double>>{{GL_LEQUAL}, {GL_LESS}}));
        const auto v = gl.ArgsOf("Vertex3d");
        ASSERT_GE(v.size(), 4u);
        EXPECT_EQ((std::vector<std::vector<double>>{v[0], v[1], v[2], v[3]}),
                  (std::vector<std::vector<double>>{{14, 8, 1}, {12, 10, 1}, {10, 8, 1}, {12, 6, 1}}));
    };
    gl.Reset();
    flare->BuildList(rci, {});
    test({"ColorMask", "DepthMask", "GenQuery", "BeginQuery"});
    EXPECT_FLOAT_EQ(flare->CurrSize(), 50);
    EXPECT_TRUE(flare->FlareIsNotOccluded());

    struct TFrame {
        GLuint Samples;
        float Size;      // from the previous frame's result
        bool NotHidden;  // this frame's result
    };
    for (const TFrame& f : {TFrame{0, 50, false}, TFrame{12, 0, true}, TFrame{0, 50, false}}) {
        gl.QueryResults[1] = f.Samples;
        gl.Reset();
        flare->BuildList(rci, {});
        test({"ColorMask", "DepthMask", "GetQueryObjectuiv", "BeginQuery"});
        EXPECT_EQ(gl.ArgsOf("GetQueryObjectuiv"), (std::vector<std::vector<double>>{{1, GL_QUERY_RESULT}}));
        EXPECT_FLOAT_EQ(flare->CurrSize(), f.Size) << f.Samples;
        EXPECT_EQ(flare->FlareIsNotOccluded(), f.NotHidden) << f.Samples;
        EXPECT_EQ(gl.Count("GenQuery"), 0u);
    }
}

// Which test runs: the query in the grow-and-fade mode where the driver has queries (in
// another context than its query's the HP test instead), the HP test where the driver has only
// that, and the depth under the pixel otherwise (always in the plain mode). Something stands
// between the camera and the flare in every case (depth 50 of 100; the HP test's result 0).
TEST_F(LensFlares, TheOcclusionTestTakesWhatTheDriverOffers) {
    struct TCase {
        const char* Name;
        std::set<TGLFeature> Features;
        bool Dynamic;
        bool OtherContext;
        const char* Test;  // "query", "hp" or "depth"
        bool NotHidden;
    };
    const TCase cases[] = {
        {"queries", {TGLFeature::OcclusionQuery}, true, false, "query", true},
        {"hp", {TGLFeature::HPOcclusionTest}, true, false, "hp", false},
        {"query of another context",
         {TGLFeature::OcclusionQuery, TGLFeature::HPOcclusionTest},
         true,
         true,
         "hp",
         false},
        {"plain mode",
         {TGLFeature::OcclusionQuery, TGLFeature::HPOcclusionTest},
         false,
         false,
         "depth",
         false},
        {"nothing offered", {}, true, false, "depth", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TLensFlare_* f = List().AddLensFlare(0, {60, 40, 0});
        f->Dynamic = c.Dynamic;
        gl.Features = c.Features;
        gl.Integers = {{GL_OCCLUSION_TEST_RESULT_HP, 0}};
        int depthAsked = 0;
        rci.PixelToDistance = [&](int, int) {
            ++depthAsked;
            return 50.0;
        };
        if (c.OtherContext) {
            f->BuildList(rci, {});  // the query is made in this context
            gl.TakeNewContextNumber();
            depthAsked = 0;
        }
        gl.Reset();
        f->BuildList(rci, {});
        const std::string test = c.Test;
        EXPECT_EQ(gl.Count("BeginQuery"), test == "query" ? 1u : 0u);
        EXPECT_EQ(gl.ArgsOf("Enable").front() == std::vector<double>{GL_OCCLUSION_TEST_HP}, test == "hp");
        EXPECT_EQ(gl.Count("GetIntegerv"), test == "hp" ? 1u : 0u);
        if (test == "hp") {
            const std::size_t off = IndexOf(gl, "Disable");
            EXPECT_EQ(gl.Calls[off].Args, (std::vector<double>{GL_OCCLUSION_TEST_HP}));
            EXPECT_EQ(gl.Calls[off + 1].Name, "GetIntegerv");
            EXPECT_EQ(gl.Calls[off + 1].Args, (std::vector<double>{GL_OCCLUSION_TEST_RESULT_HP}));
        }
        EXPECT_EQ(gl.Count("ColorMask"), test == "depth" ? 0u : 2u);
        EXPECT_EQ(depthAsked, test == "depth" ? 1 : 0);
        EXPECT_EQ(f->FlareIsNotOccluded(), c.NotHidden);
    }
}

}  // namespace
}  // namespace pzw
