// Scene objects drawn into the recording GL facade: direct drawing, display lists, change flags,
// colours, face materials, the root object and the projection routine.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "cad/scene_object.h"

namespace pzw {
namespace {

// Draws one line and remembers the draw states of every build.
class TLineObject : public TGLQMTSceneObject {
  public:
    // One entry is added per BuildList call, so the size counts the builds and the values show the
    // draw states each build received.
    std::vector<std::uint16_t> BuiltWith;
    int Notified = 0;
    // Makes BuildList raise after the first vertex, with Begin still open and End never reached.
    bool Throw = false;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override {
        BuiltWith.push_back(aStates.AsWord());
        rci.GL->Begin(GL_LINES);
        rci.GL->Vertex3d(0, 0, 0);
        if (Throw) throw std::runtime_error("build failed");
        rci.GL->Vertex3d(1, 2, 0);
        rci.GL->End();
    }
    void NotifyChange(TGLQMTSceneObject* Sender) override {
        // The object passes itself as the sender, so a notification naming another object fails
        // the test.
        EXPECT_EQ(Sender, this);
        ++Notified;
    }
};

// The order of the members matters: the state cache is built on gl, and rci keeps the addresses of
// both. Objects local to a test are destroyed before these members, so gl still exists when they
// release their display lists.
struct SceneFixture : ::testing::Test {
    TGLRecorder gl;
    TGLStateCache states{gl};
    TRenderContextInfo rci{&gl, &states};
};

using Names = std::vector<std::string>;

TEST_F(SceneFixture, DirectDrawBuildsEveryRenderWithTheCallersDrawStates) {
    TLineObject obj;
    EXPECT_EQ(obj.ObjectStyle(), osDirectDraw);
    // 15 is binary 1111: a new object starts with its four change flags set.
    EXPECT_EQ(obj.Changes(), 15);
    obj.Render(rci, TParentDrawStates::FromWord(256));
    obj.Render(rci, TParentDrawStates::FromWord(512));
    EXPECT_EQ(gl.Names(), (Names{"PushMatrix", "Begin", "Vertex3d", "Vertex3d", "End", "PopMatrix",
                                 "PushMatrix", "Begin", "Vertex3d", "Vertex3d", "End", "PopMatrix"}));
    // Index 1 is the second vertex of the first render; the second render's vertices follow at 2
    // and 3.
    EXPECT_EQ(gl.ArgsOf("Vertex3d")[1], (std::vector<double>{1, 2, 0}));
    EXPECT_EQ(obj.BuiltWith, (std::vector<std::uint16_t>{256, 512}));
}

TEST_F(SceneFixture, ListObjectCompilesOnceWithDrawStatesZeroAndThenOnlyCallsTheList) {
    TLineObject obj;
    // Style 0 leaves out osDirectDraw, which moves the object to a display list.
    obj.SetObjectStyle(0);
    obj.Render(rci, TParentDrawStates::FromWord(256));
    // GL_COMPILE records the commands without executing them, so CallList has to follow EndList
    // for the first render to show anything.
    EXPECT_EQ(gl.Names(), (Names{"PushMatrix", "GenLists", "NewList", "Begin", "Vertex3d", "Vertex3d", "End",
                                 "EndList", "CallList", "PopMatrix"}));
    EXPECT_EQ(gl.ArgsOf("NewList")[0], (std::vector<double>{1, GL_COMPILE}));
    // Compiling clears the structure flag, and that lets the next render skip BuildList.
    EXPECT_EQ(obj.Changes() & ocStructure, 0);
    gl.Reset();
    obj.Render(rci, TParentDrawStates::FromWord(512));
    EXPECT_EQ(gl.Names(), (Names{"PushMatrix", "CallList", "PopMatrix"}));
    EXPECT_EQ(gl.ArgsOf("CallList")[0], (std::vector<double>{1}));
    // The list serves callers with different draw states, so it is built with the neutral word 0
    // and not with the first caller's 256. The later 512 causes no rebuild.
    EXPECT_EQ(obj.BuiltWith, (std::vector<std::uint16_t>{0}));
}

TEST_F(SceneFixture, AssignDropsTheListSoTheNextRenderCompilesANewOne) {
    TLineObject obj, other;
    obj.SetObjectStyle(0);
    obj.Render(rci, {});
    obj.Assign(other);
    // The first render cleared the flags of a new object; after Assign the structure flag stands
    // alone.
    EXPECT_EQ(obj.Changes(), ocStructure);
    // The old list is deleted before the next render, so no stale list number remains to be
    // called.
    EXPECT_EQ(gl.Count("DeleteLists"), 1u);
    gl.Reset();
    obj.Render(rci, {});
    EXPECT_EQ(gl.Count("NewList"), 1u);
    // One build before Assign and one after it make 2.
    EXPECT_EQ(obj.BuiltWith.size(), 2u);
}

TEST_F(SceneFixture, StructureChangedNotifiesOnlyWhenTheFlagWasClear) {
    TLineObject obj;
    obj.StructureChanged();  // a new object has every change flag
    EXPECT_EQ(obj.Notified, 0);
    obj.SetObjectStyle(0);
    // Compiling clears the flag, so the first StructureChanged below notifies and the second,
    // finding the flag set again, does not.
    obj.Render(rci, {});
    obj.StructureChanged();
    obj.StructureChanged();
    EXPECT_EQ(obj.Notified, 1);
}

TEST_F(SceneFixture, FailedCompilationClosesTheListAndTheMatrix) {
    TLineObject obj;
    obj.SetObjectStyle(0);
    obj.Throw = true;
    // The exception reaches the caller, but the list and the matrix level are closed on the way
    // out. An open list would make the next NewList an error in GL, and a lost PopMatrix would
    // leave the matrix stack one level too deep.
    EXPECT_THROW(obj.Render(rci, {}), std::runtime_error);
    EXPECT_EQ(gl.Count("EndList"), 1u);
    EXPECT_EQ(gl.Count("PopMatrix"), 1u);
    // The flag stays set, so the half-recorded list does not count as up to date.
    EXPECT_NE(obj.Changes() & ocStructure, 0);
}

TEST_F(SceneFixture, IgnoreDepthBufferSwitchesTheDepthTestOffAroundTheDrawing) {
    TLineObject obj;
    // The depth switch lies inside the matrix pair and encloses the primitive; Enable restores the
    // test for whatever is drawn next.
    obj.SetObjectStyle(osDirectDraw | osIgnoreDepthBuffer);
    obj.Render(rci, {});
    EXPECT_EQ(gl.Names(), (Names{"PushMatrix", "Disable", "Begin", "Vertex3d", "Vertex3d", "End", "Enable",
                                 "PopMatrix"}));
    EXPECT_EQ(gl.ArgsOf("Disable")[0][0], GL_DEPTH_TEST);
}

TEST(ParentDrawStates, WordIsRenderModeTimes256PlusChosen) {
    EXPECT_EQ((TParentDrawStates{false, rmSolidOnly}.AsWord()), 256);
    EXPECT_EQ((TParentDrawStates{false, rmTransparentOnly}.AsWord()), 512);
    // 513 = 2 * 256 + 1: the high byte gives mode 2, transparent only, and the low byte gives the
    // chosen flag.
    const auto s = TParentDrawStates::FromWord(513);
    EXPECT_TRUE(s.ParentChoosed);
    EXPECT_EQ(s.ParentRenderMode, rmTransparentOnly);
}

TEST(QMTColor, NotificationRules) {
    TGLQMTFaceProperties owner;
    int changes = 0;
    TGLQMTColor c(&owner);
    c.OnNotifyChange = [&](TGLUpdateAbleObject*) { ++changes; };
    c.SetRed(0);  // unchanged
    EXPECT_EQ(changes, 0);
    c.SetRed(0.5f);
    EXPECT_EQ(changes, 1);
    // SetVXColor stores the colour silently, so the count stays at 1.
    c.SetVXColor(0x0000FF);
    EXPECT_EQ(changes, 1);
    c.SetAsWinColor(0x0000FF);
    // SetAsWinColor notifies even when the colour repeats: 1 from SetRed plus 2 from these calls
    // gives 3.
    c.SetAsWinColor(0x0000FF);
    EXPECT_EQ(changes, 3);
}

TEST(QMTColor, WithoutOwnerNothingIsNotified) {
    int changes = 0;
    TGLQMTColor c;
    // The handler is attached, yet a colour without an owner does not run it.
    c.OnNotifyChange = [&](TGLUpdateAbleObject*) { ++changes; };
    c.SetRed(1);
    EXPECT_EQ(changes, 0);
}

TEST(QMTColor, WindowsColourConversions) {
    TGLQMTColor c;
    c.SetAsWinColor(0x0000FF);  // red (255, 0, 0)
    EXPECT_EQ(c.Color(), (TVector4f{1, 0, 0, 1}));
    c.Initialize({0.5f, 0.5f, 0.5f, 0.3f});
    EXPECT_EQ(c.AsWinColor(), 0x808080u);  // 127.5 to the nearest integer is 128
    // VXColor has no place for alpha: green fills the middle byte and the 0.5 is dropped.
    c.Initialize({0, 1, 0, 0.5f});
    EXPECT_EQ(c.VXColor(), 0x00FF00u);
}

TEST(QMTFaceProperties, DefaultsAssignAndNullSource) {
    TGLQMTFaceProperties f;
    EXPECT_EQ(f.Ambient().Color(), (TVector4f{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(f.Diffuse().Color(), (TVector4f{0.8f, 0.8f, 0.8f, 1}));
    EXPECT_EQ(f.Emission().Color(), (TVector4f{0, 0, 0, 1}));
    EXPECT_EQ(f.Specular().Color(), (TVector4f{0, 0, 0, 1}));
    EXPECT_EQ(f.Shininess(), 0);
    EXPECT_EQ(f.PolygonMode(), pmFill);

    int changes = 0;
    f.OnNotifyChange = [&](TGLUpdateAbleObject*) { ++changes; };
    // A null source is accepted and leaves both the values and the change count alone.
    f.Assign(nullptr);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(f.Ambient().Color(), (TVector4f{0.2f, 0.2f, 0.2f, 1}));

    TGLQMTFaceProperties src;
    src.SetShininess(64);
    src.SetPolygonMode(pmLines);
    src.VXSetColor(0x00FF00);
    f.Assign(&src);
    // Shininess, polygon mode and emission all differ, but the whole assignment is announced once.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.Shininess(), 64);
    EXPECT_EQ(f.PolygonMode(), pmLines);
    // VXSetColor writes the emission colour: 0x00FF00 becomes (0, 1, 0) with alpha 1.
    EXPECT_EQ(f.Emission().Color(), (TVector4f{0, 1, 0, 1}));
}

TEST(QMTFaceProperties, ApplySendsTheMaterialOnceThroughTheStateCache) {
    TGLRecorder gl;
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    TGLQMTFaceProperties f;
    f.VXSetColor(0x0000FF);
    f.Apply(rci, cmFront);
    // Four colours and the shininess make five calls, from emission first to shininess last.
    ASSERT_EQ(gl.Calls.size(), 5u);
    EXPECT_EQ(gl.Calls[0].Args, (std::vector<double>{GL_FRONT, GL_EMISSION, 1, 0, 0, 1}));
    EXPECT_EQ(gl.Calls[4].Args, (std::vector<double>{GL_FRONT, GL_SHININESS, 0}));
    // The cache already holds these values for the front face, so nothing is sent. It keeps the
    // back face apart, which is why cmBack below costs five more calls.
    f.Apply(rci, cmFront);
    EXPECT_EQ(gl.Calls.size(), 5u);
    f.Apply(rci, cmBack);
    EXPECT_EQ(gl.Calls.size(), 10u);
    EXPECT_EQ(gl.Calls[5].Args[0], GL_BACK);
}

TEST(ProjectAffinePoint, IdentityPerspectiveAndZeroW) {
    TGLMatrixf identity{};
    for (int i = 0; i < 4; ++i) identity[i][i] = 1;
    EXPECT_EQ(ProjectAffinePoint({1.5f, -2, 3}, identity), (TAffineVector{1.5f, -2, 3}));

    TGLMatrixf perspective = identity;  // w' = z
    // Points are row vectors here, so element [2][3] feeds z into w'. For (2, 4, 2) w' is 2, and
    // the division gives (1, 2, 1).
    perspective[2][3] = 1;
    perspective[3][3] = 0;
    EXPECT_EQ(ProjectAffinePoint({2, 4, 2}, perspective), (TAffineVector{1, 2, 1}));

    // A zero w' is divided by like any other value, so the caller gets infinities and a NaN, not
    // an exception.
    const TAffineVector r = ProjectAffinePoint({2, 4, 0}, perspective);  // w' = 0
    EXPECT_TRUE(std::isinf(r[0]));
    EXPECT_TRUE(std::isinf(r[1]));
    EXPECT_TRUE(std::isnan(r[2]));  // 0 / 0
}

TEST(AffineVectorMinMax, ComponentWise) {
    TAffineVector v{1, 5, -2};
    // The result goes into the first argument, so the minimum below starts from (3, 5, -2) and not
    // from the original vector.
    MaxAffineVector(v, {3, 2, -2});
    EXPECT_EQ(v, (TAffineVector{3, 5, -2}));
    MinAffineVector(v, {0, 9, -4});
    EXPECT_EQ(v, (TAffineVector{0, 5, -4}));
}

TEST_F(SceneFixture, RootWithoutHandlerDrawsNothing) {
    TGLQMTBaseRootClass root;
    root.Render(rci);
    for (const auto& c : gl.Calls) EXPECT_NE(c.Name, "Begin");
    // The number of matrix levels is left open; what counts is that each push has its pop.
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
}

TEST_F(SceneFixture, RootDrawsItsHandlerUnderItsMatrix) {
    TGLQMTBaseRootClass root;
    root.SetPosition({4, 5, 6});
    TLineObject obj;
    int calls = 0;
    root.OnRender = [&](TRenderContextInfo& r, bool renderSelf, bool renderChildren) {
        ++calls;
        EXPECT_TRUE(renderSelf && renderChildren);
        obj.Render(r, TParentDrawStates::FromWord(256));
    };
    root.Render(rci);
    EXPECT_EQ(calls, 1);
    const auto m = gl.ArgsOf("MultMatrixf").at(0);
    // The last four of the 16 values are the translation row, where SetPosition puts (4, 5, 6)
    // with a 1 behind it.
    EXPECT_EQ((std::vector<double>(m.begin() + 12, m.end())), (std::vector<double>{4, 5, 6, 1}));
    EXPECT_EQ(gl.Count("Begin"), 1u);
    EXPECT_EQ(gl.Count("PushMatrix"), gl.Count("PopMatrix"));
}

TEST(RootRotations, PitchTurnRollAndReset) {
    // Counter-clockwise quarter turns about x, y and z as in the right-hand rule.
    TGLQMTBaseRootClass root;
    root.SetPosition({1, 2, 3});
    root.SetScale({2, 2, 2});
    root.Pitch(90);  // about x: y -> z
    auto m = root.Matrix();
    // Rows carry the scale: (0, 2, 0) turns into (0, 0, 2), and the third row (0, 0, 2) into (0,
    // -2, 0).
    EXPECT_NEAR(m[1][2], 2, 1e-6);  // the up row (0, 1, 0) * 2 now points along +z
    EXPECT_NEAR(m[2][1], -2, 1e-6);
    // Resetting removes the rotation but keeps the scale 2 and the position (1, 2, 3).
    root.ResetMatrix();
    m = root.Matrix();
    EXPECT_EQ(m[0][0], 2);
    EXPECT_EQ(m[1][1], 2);
    EXPECT_EQ(m[2][2], 2);
    EXPECT_EQ(m[3][0], 1);
    EXPECT_EQ(m[3][2], 3);

    // Each rotation below gets a new root, since turns on one root would add up.
    TGLQMTBaseRootClass r2;
    r2.Roll(90);  // about z: x -> y
    EXPECT_NEAR(r2.Matrix()[0][1], 1, 1e-6);
    TGLQMTBaseRootClass r3;
    r3.Turn(90);  // about y: z -> x
    EXPECT_NEAR(r3.Matrix()[2][0], 1, 1e-6);
    TGLQMTBaseRootClass r4;
    // The axis has length 2, yet the matrix entries are -1: the axis length does not scale the
    // result.
    r4.RotateAbsolute({0, 0, 2}, 180);
    EXPECT_NEAR(r4.Matrix()[0][0], -1, 1e-6);
    EXPECT_NEAR(r4.Matrix()[1][1], -1, 1e-6);
}

TEST(RootAssign, CopiesMatrixHandlerAndLightsInReverseOrder) {
    TGLRecorder gl;  // outlives the roots, whose display lists it releases
    TGLStateCache states(gl);
    TRenderContextInfo rci{&gl, &states};
    TGLQMTBaseRootClass src, dst;
    src.SetPosition({7, 0, 0});
    src.Pitch(30);
    int calls = 0;
    src.OnRender = [&](TRenderContextInfo&, bool, bool) { ++calls; };
    for (float a : {1.0f, 2.0f}) {
        auto l = std::make_unique<TGLLightSource>();
        // The exponent serves as a label by which the lights can be told apart after copying.
        l->SpotExponent = a;
        src.Lights().push_back(std::move(l));
    }
    dst.Assign(src);
    EXPECT_EQ(dst.Matrix(), src.Matrix());
    ASSERT_EQ(dst.Lights().size(), 2u);
    // The source holds 1, 2 and the copy holds 2, 1, so a light's index is not preserved by
    // Assign.
    EXPECT_EQ(dst.Lights()[0]->SpotExponent, 2);
    EXPECT_EQ(dst.Lights()[1]->SpotExponent, 1);
    dst.Render(rci);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pzw
