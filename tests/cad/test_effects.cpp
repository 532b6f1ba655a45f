// The two effects drawn on the recording GL: the shadow plane (the projection onto its plane,
// when it draws and what it marks in the stencil) and the lens flare (its random pattern, its
// elements, picking).
#include <gtest/gtest.h>

#include <cmath>

#include "cad/lens_flare.h"
#include "cad/light.h"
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

}  // namespace
}  // namespace pzw
