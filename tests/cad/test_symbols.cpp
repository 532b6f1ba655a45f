// Spheres, planes, lightweight circles, discs, construction lines, 3D arrows and lights: their
// geometry, drawing on the recording GL, picking and snapping, and their intersection snaps.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cad/arrows.h"
#include "cad/light.h"
#include "cad/lwcircle.h"
#include "cad/sphere_plane.h"
#include "pick_fixture.h"

namespace pzw {
namespace {

using test::ExpectPoint;

constexpr TPoint3D kZ{0, 0, 1};

struct Symbols : test::PickTest {
    // The entity's extents as a (min, max) pair; fails the test when it has none.
    std::pair<TPoint3D, TPoint3D> Extents(TCAD_Entity& e) {
        TPoint3D eMax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
        TPoint3D eMin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
        EXPECT_TRUE(e.Max_Min_Extents(eMax, eMin));
        return {eMin, eMax};
    }
    // The GL primitives begun, by mode.
    std::size_t Begun(GLenum aMode) const {
        std::size_t n = 0;
        for (const auto& args : gl.ArgsOf("Begin")) n += args[0] == aMode;
        return n;
    }
    // The vertices of the n-th primitive begun (from 0).
    std::vector<TPoint3D> VerticesOf(std::size_t aPrimitive) const {
        std::vector<TPoint3D> out;
        std::size_t begun = 0;
        bool inside = false;
        for (const TGLCall& c : gl.Calls) {
            if (c.Name == "Begin") inside = begun++ == aPrimitive;
            if (c.Name == "End") inside = false;
            if (inside && c.Name == "Vertex3d") out.push_back(TPoint3D{c.Args[0], c.Args[1], c.Args[2]});
        }
        return out;
    }
    // Drops the quadric token of a logged quadric call.
    static std::vector<std::vector<double>> Shapes(const std::vector<std::vector<double>>& aCalls) {
        std::vector<std::vector<double>> out;
        for (const auto& c : aCalls) out.emplace_back(c.begin() + 1, c.end());
        return out;
    }
    std::vector<double> Orientations() const {
        std::vector<double> out;
        for (const auto& c : gl.ArgsOf("QuadricOrientation")) out.push_back(c[1]);
        return out;
    }
};

void ExpectPoint(const TPoint3D& p, const TPoint3D& q) {
    ExpectPoint(p, q.x, q.y, q.z);
}

// ---- sphere ----

TEST_F(Symbols, ASphereSpansItsRadiusAboutItsCentreAndSnapsToItAsANode) {
    TSphere_& s = *List().AddSphere(0, kZ, {1, 1, 1}, 2);
    const auto [lo, hi] = Extents(s);
    EXPECT_EQ(lo, (TPoint3D{-1, -1, -1}));
    EXPECT_EQ(hi, (TPoint3D{3, 3, 3}));
    Snap(s, {111, 289}, kSnapNode);  // next to (1, 1) at pixel (110, 290)
    EXPECT_EQ(result.Entity, &s);
    EXPECT_EQ(result.OsModeFlag, kSnapNode);
    ExpectPoint(result.closest_vertex, 1, 1, 1);
    // Only the centre counts for picking: its rim does not.
    result = {};
    Snap(s, {130, 290}, kSnapNode);
    EXPECT_TRUE(result.EntityList.empty());
}

TEST_F(Symbols, ASphereDrawsItsSegmentsAsSlicesAndStacks) {
    TSphere_& s = *List().AddSphere(0, kZ, {0, 0, 0}, 2);
    s.SetSegments(8);
    Draw(s);
    EXPECT_EQ(Shapes(gl.ArgsOf("Sphere")), (std::vector<std::vector<double>>{{2, 8, 8}}));
    EXPECT_EQ(gl.Count("NewQuadric"), gl.Count("DeleteQuadric"));
    int changes = 0;
    s.OnDataChange = [&](TCAD_Entity*) { ++changes; };
    s.SetRadius(2 + 1e-13);  // within the resolution
    EXPECT_EQ(changes, 0);
    s.SetRadius(2.5);
    EXPECT_EQ(changes, 1);
}

TEST_F(Symbols, TheNormalDirectionChoosesTheOrientationOfBothFaces) {
    struct Case {
        TNormalDirection Direction;
        std::vector<double> Orientations;  // the front face, then the back face of a disk
    };
    for (const Case& c :
         {Case{ndOutside, {GLU_OUTSIDE, GLU_INSIDE}}, Case{ndInside, {GLU_INSIDE, GLU_OUTSIDE}}}) {
        TLWCircle_& disk = *List().AddLWCircle(kZ, {}, 1);
        disk.SetVXFlag(1);
        disk.SetNormalDirection(c.Direction);
        Draw(disk);
        EXPECT_EQ(Orientations(), c.Orientations) << int(c.Direction);
    }
}

// ---- plane ----

TEST_F(Symbols, ANewPlaneHasItsDefaultsAndScopesAtMostOne) {
    TPlane_& p = *static_cast<TPlane_*>(List().NewItem(34));
    EXPECT_FLOAT_EQ(p.XScope(), 0.1f);
    EXPECT_FLOAT_EQ(p.YScope(), 0.1f);
    EXPECT_EQ(p.XTiles(), 1u);
    EXPECT_EQ(p.YTiles(), 1u);
    EXPECT_EQ(p.Style(), psSingleQuad | psTileTexture);
    EXPECT_EQ(p.Width(), 0);
    EXPECT_EQ(p.Height(), 0);
    p.SetXScope(2.5f);
    EXPECT_EQ(p.XScope(), 1.0f);
    p.SetXScope(0.4f);
    EXPECT_EQ(p.XScope(), 0.4f);
}

TEST_F(Symbols, APlaneTenByFourSpansItsCornersAndOffersThemInOrder) {
    TPlane_& p = *List().AddPlane(1, 1, 0, kZ, 0, 0, {100, 50, 0});
    const auto [lo0, hi0] = Extents(p);  // a plane of no size: its centre
    EXPECT_EQ(lo0, (TPoint3D{100, 50, 0}));
    EXPECT_EQ(hi0, lo0);
    p.SetWidth(10);
    p.SetHeight(4);
    const auto [lo, hi] = Extents(p);
    EXPECT_EQ(lo, (TPoint3D{95, 48, 0}));
    EXPECT_EQ(hi, (TPoint3D{105, 52, 0}));
    // From the centre (pixel 1100, -200) all corners are as far: the first offered wins.
    Snap(p, {1100, -200}, kSnapEndPoint);
    EXPECT_EQ(result.Entity, &p);
    ExpectPoint(result.closest_vertex, 95, 52, 0);
    // Of the edge middles the lower one comes first among the two nearest.
    result = {};
    Snap(p, {1100, -200}, kSnapMidPoint);
    ExpectPoint(result.closest_vertex, 100, 48, 0);
    EXPECT_EQ(result.EntityList, (std::vector<TCAD_Entity*>{&p}));  // found from inside
}

TEST_F(Symbols, APlaneIsTouchedByItsEdgesOnly) {
    TPlane_& p = *List().AddPlane(1, 1, 0, kZ, 0, 0, {0, 0, 0});
    p.SetWidth(10);
    p.SetHeight(4);  // pixels 50..150 across, 280..320 down
    EXPECT_FALSE(p.IsTouchRect3D(fci, {90, 295}, {110, 305}));
    EXPECT_TRUE(p.Is_Point_Inside_Object3D({100, 300}, fci));
    EXPECT_TRUE(p.IsTouchRect3D(fci, {140, 295}, {160, 305}));
    EXPECT_FALSE(p.IsInsideRect3D(fci, {140, 295}, {160, 305}));
    EXPECT_TRUE(p.IsInsideRect3D(fci, {160, 330}, {40, 270}));
}

TEST_F(Symbols, AGridPlaneDrawsOneStripPerRowWithTexturesFromZero) {
    TPlane_& p = *List().AddPlane(1, 1, 0, kZ, 0, 0, {0, 0, 0});
    p.SetWidth(6);
    p.SetHeight(4);
    p.SetStyle(psTileTexture);
    p.SetXTiles(3);
    p.SetYTiles(2);
    p.SetYOffset(0.25f);
    Draw(p);
    ASSERT_EQ(Begun(GL_TRIANGLE_STRIP), 2u);
    for (std::size_t row = 0; row < 2; ++row) EXPECT_EQ(VerticesOf(row).size(), 8u);
    // Row 0 runs from the upper to the lower edge of its cells, column by column.
    const std::vector<TPoint3D> row0 = VerticesOf(0);
    ExpectPoint(row0[0], -3, 0, 0);
    ExpectPoint(row0[1], -3, -2, 0);
    ExpectPoint(row0[7], 3, -2, 0);
    const auto tex = gl.ArgsOf("TexCoord2d");
    // s from 0 by 0.1 per column; t from 0, not from the y offset, by 0.1 per row.
    EXPECT_NEAR(tex[0][0], 0, 1e-7);
    EXPECT_NEAR(tex[0][1], 0.1, 1e-7);
    EXPECT_NEAR(tex[1][1], 0, 1e-7);
    EXPECT_NEAR(tex[6][0], 0.3, 1e-7);
}

TEST_F(Symbols, ASingleQuadWithoutTileTexturesSpansTheScopesWhateverTheOffsets) {
    TPlane_& p = *List().AddPlane(1, 1, 0, kZ, 0, 0, {0, 0, 0});
    p.SetWidth(2);
    p.SetHeight(2);
    p.SetStyle(psSingleQuad);
    p.SetXOffset(5);
    p.SetYOffset(7);
    p.SetYScope(0.5f);
    p.NoZWrite = true;
    Draw(p);
    ASSERT_EQ(Begun(GL_QUADS), 1u);
    const auto tex = gl.ArgsOf("TexCoord2d");
    const std::vector<std::vector<double>> want{{0.1f, 0.5}, {0, 0.5}, {0, 0}, {0.1f, 0}};
    EXPECT_EQ(tex, want);
    EXPECT_EQ(gl.ArgsOf("DepthMask"), (std::vector<std::vector<double>>{{0}, {1}}));
}

TEST_F(Symbols, APlanesScreenRectangleNeedsTheViewsProjection) {
    TPlane_& p = *List().AddPlane(1, 1, 0, kZ, 0, 0, {100, 50, 0});
    p.SetWidth(10);
    p.SetHeight(4);
    EXPECT_EQ(p.ScreenRect(rci), TWinRect{});
    // A projection of 2 pixels per unit across and 3 up, in a window 200 pixels high.
    TRenderContextInfo view = rci;
    view.viewPortHeight = 200;
    view.WorldToScreen = [](const TPoint3D& w) { return TPoint3D{2 * w.x, 3 * w.y, 0}; };
    EXPECT_EQ(p.ScreenRect(view), (TWinRect{190, 200 - 156, 210, 200 - 144}));
    const Matrix shift = TMatrixUtils::TranslateMatrix(TPoint3D{-100, -50, 0});
    view.ViewOCS = &shift;
    EXPECT_EQ(p.ScreenRect(view), (TWinRect{-10, 200 - 6, 10, 200 + 6}));
}

// ---- lightweight circle and disc ----

TEST_F(Symbols, ALightweightCircleKeepsItsOutlineWithBoundedSegmentsAndLoops) {
    TLWCircle_& c = *List().AddLWCircle(kZ, {}, 2);
    ASSERT_EQ(c.VirtualPoints().size(), 33u);
    EXPECT_EQ(c.VirtualPoints().front(), (TPoint3D{2, 0, 0}));
    ExpectPoint(c.VirtualPoints().back(), 2, 0, 0);
    c.SetSegments(2);
    EXPECT_EQ(c.Segments(), 3);
    EXPECT_EQ(c.VirtualPoints().size(), 4u);
    c.SetLoops(0);
    EXPECT_EQ(c.Loops(), 1);
}

TEST_F(Symbols, TheAngleTurnsTheOutlineAboutTheNormal) {
    TLWCircle_& c = *List().AddLWCircle(kZ, {5, 0, 0}, 2);
    ExpectPoint(TransformPointAffine(c.VirtualPoints().front(), c.OCS_WCS()), 7, 0, 0);
    c.SetAngle(90);
    ExpectPoint(TransformPointAffine(c.VirtualPoints().front(), c.OCS_WCS()), 5, 2, 0);
}

TEST_F(Symbols, AThickCircleSpansItsHeightAndSnapsAtBothEnds) {
    TLWCircle_& c = *List().AddLWCircle(kZ, {}, 10);
    c.SetThickness(5);
    const auto [lo, hi] = Extents(c);
    ExpectPoint(lo, -10, -10, 0);
    ExpectPoint(hi, 10, 10, 5);
    // Seen from the front: z runs up the window (pixel y = 300 - 10 z).
    view = TMatrixUtils::RotateMatrix(-kPi / 2, TPoint3D{1, 0, 0});
    Snap(c, {101, 251}, kSnapCenter);
    EXPECT_EQ(result.OsModeFlag, kSnapCenter);
    ExpectPoint(result.closest_vertex, 0, 0, 5);
    result = {};
    Snap(c, {101, 299}, kSnapCenter);
    ExpectPoint(result.closest_vertex, 0, 0, 0);
    // Halfway up the front quadrant both of its points are as far: the bottom one is offered first.
    result = {};
    Snap(c, {200, 275}, kSnapQuadrant);
    EXPECT_EQ(result.Entity, &c);
    ExpectPoint(result.closest_vertex, 10, 0, 0);
}

TEST_F(Symbols, TheCircleBeingDrawnOffersNothing) {
    TLWCircle_& c = *List().AddLWCircle(kZ, {}, 10);
    fci.ExcludeEntity = &c;
    Snap(c, {101, 300}, kSnapCenter);
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(result.EntityList.empty());
}

TEST_F(Symbols, AThickOutlineDrawsARingPerStackAndAVerticalPerPoint) {
    TLWCircle_& c = *List().AddLWCircle(kZ, {}, 1);
    c.SetThickness(3);
    c.SetStacks(3);
    Draw(c);
    EXPECT_EQ(Begun(GL_LINE_STRIP), 4u);  // stacks + 1
    ASSERT_EQ(Begun(GL_LINES), 1u);
    EXPECT_EQ(VerticesOf(4).size(), 66u);  // 33 verticals
    EXPECT_EQ(VerticesOf(1)[0].z, 1);
    EXPECT_EQ(gl.Count("NewQuadric"), 0u);
}

TEST_F(Symbols, FilledCirclesAndDiscsDrawTheirQuadrics) {
    struct Case {
        const char* Name;
        double Inner;  // < 0: a lightweight circle
        double Thickness;
        std::vector<std::vector<double>> Cylinders, Disks;
    };
    const Case cases[] = {
        {"flat circle", -1, 0, {}, {{0, 2, 32, 1}, {0, 2, 32, 1}}},
        {"flat disc", 0.5, 0, {}, {{0.5, 2, 32, 1}, {0.5, 2, 32, 1}}},
        {"solid circle", -1, 3, {{2, 2, 3, 32, 1}}, {{0, 2, 32, 1}, {0, 2, 32, 1}}},
        {"solid disc", 0.5, 3, {{2, 2, 3, 32, 1}, {0.5, 0.5, 3, 32, 1}}, {{0.5, 2, 32, 1}, {0.5, 2, 32, 1}}},
        {"solid below", -1, -3, {{2, 2, 3, 32, 1}}, {{0, 2, 32, 1}, {0, 2, 32, 1}}},
    };
    for (const Case& c : cases) {
        TLWCircle_& e = c.Inner < 0 ? *List().AddLWCircle(kZ, {}, 2) : *List().AddDisc(kZ, {}, 2, c.Inner);
        e.SetVXFlag(1);
        e.SetThickness(c.Thickness);
        Draw(e);
        EXPECT_EQ(Shapes(gl.ArgsOf("Cylinder")), c.Cylinders) << c.Name;
        EXPECT_EQ(Shapes(gl.ArgsOf("Disk")), c.Disks) << c.Name;
        EXPECT_EQ(gl.Count("NewQuadric"), gl.Count("DeleteQuadric")) << c.Name;
    }
    // A wall above faces out, its bottom cap down and its top cap up; a disc's inner wall in.
    TDisc_& disc = *List().AddDisc(kZ, {}, 2, 0.5);
    disc.SetVXFlag(1);
    disc.SetThickness(3);
    Draw(disc);
    EXPECT_EQ(Orientations(), (std::vector<double>{GLU_OUTSIDE, GLU_INSIDE, GLU_INSIDE, GLU_OUTSIDE}));
}

TEST_F(Symbols, ATexturedSolidCircleDrawsItsWallAsFacesOfBothSides) {
    TLWCircle_& c = *List().AddLWCircle(kZ, {}, 1);
    c.SetVXFlag(1);
    c.SetThickness(2);
    c.SetStacks(2);
    c.SetSegments(8);
    c.SetPrivateBrush("Concrete");
    Draw(c);
    EXPECT_EQ(Begun(GL_TRIANGLE_STRIP), 2u * 8 * 2);  // both faces, segments, stacks
    EXPECT_EQ(gl.Count("Cylinder"), 0u);
    EXPECT_EQ(gl.Count("Disk"), 2u);
    // One texture height climbs one circumference: a stack of 1 climbs 1 / (2 pi).
    const auto tex = gl.ArgsOf("TexCoord2d");
    EXPECT_NEAR(tex[2][1], 1 / (2 * kPi), 1e-12);
}

TEST_F(Symbols, ADiscWithoutHoleDrawsItsInnerOutlineAtTheCentre) {
    TDisc_& d = *List().AddDisc(kZ, {}, 2, 0);
    ASSERT_EQ(d.InnerPoints().size(), 33u);
    Draw(d);
    ASSERT_EQ(Begun(GL_LINE_STRIP), 2u);
    for (const TPoint3D& p : VerticesOf(1)) EXPECT_EQ(p, TPoint3D{});
    // The inner outline follows a new inner radius at the next change.
    d.FInnerRadius = 1;
    d.SetRadius(3);
    EXPECT_EQ(d.InnerPoints().front(), (TPoint3D{1, 0, 0}));
}

TEST_F(Symbols, LightweightCirclesCutCirclesButNotLinesAndDiscsCutNothing) {
    // Radii 5 about (10, 0) and (18, 0): crossings at (14, +-3).
    TLWCircle_& a = *List().AddLWCircle(kZ, {10, 0, 0}, 5);
    a.SetAngle(30);  // turned: the crossing stays where it is
    TCircle_& b = Add(std::make_unique<TCircle_>(TPoint3D{18, 0, 0}, 5));
    TLWCircle_& c = *List().AddLWCircle(kZ, {18, 0, 0}, 5);
    TLine_& line = Add(Line({0, 0, 0}, {30, 0, 0}));
    for (TCAD_Entity* other : {static_cast<TCAD_Entity*>(&b), static_cast<TCAD_Entity*>(&c)}) {
        result = {};
        result.EntityList = {&a, other};
        EXPECT_TRUE(a.IsIntersection({241, 331}, 0, fci, result));
        EXPECT_EQ(result.Entity, &a);
        EXPECT_EQ(result.OsModeFlag, kSnapIntersection);
        ExpectPoint(result.closest_vertex, 14, -3, 0);
        EXPECT_EQ(result.SquareDistance, 2);
    }
    result = {};
    result.EntityList = {&a, &line};
    EXPECT_FALSE(a.IsIntersection({251, 300}, 0, fci, result));
    TDisc_& disc = *List().AddDisc(kZ, {18, 0, 0}, 5, 1);
    result.EntityList = {&disc, &a, &b, &line};
    EXPECT_FALSE(disc.IsIntersection({241, 331}, 0, fci, result));
    EXPECT_EQ(result.Entity, nullptr);
}

TEST_F(Symbols, ALineCutsADiscsHoleOnlyWhereItMissesTheRim) {
    TDisc_& disc = *List().AddDisc(kZ, {0, 0, 0}, 5, 2);
    struct Case {
        TPoint3D A, B;
        TPoint At;
        TPoint3D Want;
    };
    const Case cases[] = {
        {{-1, -1, 0}, {-1, 1, 0}, {100, 300}, {}},         // inside the hole, cuts nothing of it
        {{-3, 0, 0}, {3, 0, 0}, {81, 300}, {-2, 0, 0}},    // in the hole only: the inner circle
        {{-10, 0, 0}, {10, 0, 0}, {81, 300}, {-5, 0, 0}},  // across: the rim only, not the hole
    };
    for (const Case& c : cases) {
        TLine_& line = Add(Line(c.A, c.B));
        result = {};
        result.EntityList = {&line, &disc};
        const bool found = line.IsIntersection(c.At, 0, fci, result);
        EXPECT_EQ(found, !(c.Want == TPoint3D{})) << c.A.x;
        if (found) ExpectPoint(result.closest_vertex, c.Want);
    }
}

TEST_F(Symbols, ALineCutsThePlaneOfAPlaneEntityWithinItsSegment) {
    TPlane_& plane = *List().AddPlane(1, 1, 0, kZ, 0, 0, {30, 30, 2});
    plane.SetWidth(1);
    plane.SetHeight(1);
    view = TMatrixUtils::RotateMatrix(-kPi / 2, TPoint3D{1, 0, 0});  // z up the window
    struct Case {
        TPoint3D A, B;
        bool Found;
        TPoint3D Want;
    };
    const Case cases[] = {
        {{0, 0, -5}, {0, 0, 5}, true, {0, 0, 2}},  // the whole plane, far from the rectangle
        {{0, 0, 3}, {0, 0, 9}, false, {}},         // the crossing lies beyond the segment
        {{0, 0, 2}, {4, 0, 2}, true, {0, 0, 2}},   // in the plane: its first point
    };
    for (const Case& c : cases) {
        TLine_& line = Add(Line(c.A, c.B));
        result = {};
        result.EntityList = {&line, &plane};
        EXPECT_EQ(line.IsIntersection({100, 280}, 0, fci, result), c.Found) << c.A.z;
        if (c.Found) ExpectPoint(result.closest_vertex, c.Want);
    }
}

// ---- construction line ----

TEST_F(Symbols, AConstructionLineIsDrawnAsASegmentAboutItsBasePoint) {
    TXLine_& x = *List().AddXLine(1, 1, 0, kZ, 0, {0, 0, 0}, {1, 0, 0});
    Draw(x);
    EXPECT_EQ(VerticesOf(0), (std::vector<TPoint3D>{{0, 0, 0}, {0, 0, 0}}));  // length 0
    x.FLength = 10;
    x.SetThickness(2);
    Draw(x);
    EXPECT_EQ(VerticesOf(0),
              (std::vector<TPoint3D>{{-5, 0, 0}, {5, 0, 0}, {5, 0, 2}, {-5, 0, 2}, {-5, 0, 0}}));
    EXPECT_EQ(x.CalculatedP1(), (TPoint3D{-5, 0, 0}));
    EXPECT_EQ(x.CalculatedP2(), (TPoint3D{5, 0, 0}));
}

TEST_F(Symbols, AConstructionLineStaysIsNeverFoundAndHasNoExtents) {
    TCAD_EntityList only(&doc, eltStandard);
    TXLine_& x = *only.AddXLine(1, 1, 0, kZ, 0, {1, 2, 0}, {1, 0, 0});
    x.FLength = 100;
    only.Move_AllEntities({5, 5, 0});
    EXPECT_EQ(x.P1(), (TPoint3D{1, 2, 0}));
    Snap(x, {110, 280}, 0xFF);
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_FALSE(x.IsTouchRect3D(fci, {0, 0}, {1000, 1000}));
    TPoint3D eMax{-1, -1, -1}, eMin{1, 1, 1};
    only.max_min_extents(eMax, eMin);
    EXPECT_EQ(eMax, (TPoint3D{-1, -1, -1}));
    EXPECT_EQ(eMin, (TPoint3D{1, 1, 1}));
}

// ---- arrows ----

TEST_F(Symbols, ACurvedArrowSpacesItsNodesBySegmentsPerFullTurn) {
    struct Case {
        double Start, End;
        int Segments;
        int Nodes;
        double LastAngle;  // degrees
    };
    const Case cases[] = {
        {270, 0, 64, 16, 360},                     // the quarter from 270 to 360
        {0, 360, 32, 32, 360},                     // the last node on top of the first
        {0, 90, 32, 8, 90},    {0, 10, 32, 1, 0},  // one node: it stands at the start
        {0, 5, 32, 0, 0},
    };
    for (const Case& c : cases) {
        TRoundArrow_& a = *List().AddRoundArrow(1, 1, 0, kZ, c.Segments, c.Start, c.End, 10, 1, 1, 1, {});
        ASSERT_EQ(a.Nodes().Count(), c.Nodes) << c.Start << " " << c.End;
        if (c.Nodes == 0) continue;
        const TPoint3D first = a.Nodes().Items(0).AsVector(), last = a.Nodes().Items(c.Nodes - 1).AsVector();
        ExpectPoint(first, TPoint3D{}.NewPointPolar(10, c.Start));
        ExpectPoint(last, TPoint3D{}.NewPointPolar(10, c.LastAngle));
    }
}

TEST_F(Symbols, ACurvedArrowDrawsCapsBandsAndTipOrNothingWithoutNodes) {
    TRoundArrow_& none = *List().AddRoundArrow(1, 1, 0, kZ, 32, 0, 5, 10, 1, 1, 1, {});
    Draw(none);
    EXPECT_EQ(gl.Count("Begin"), 0u);
    // A quarter with 8 segments: 2 nodes, one band drawn both ways.
    TRoundArrow_& a = *List().AddRoundArrow(1, 1, 0, kZ, 8, 0, 90, 10, 2, 1.5, 3, {});
    ASSERT_EQ(a.Nodes().Count(), 2);
    Draw(a);
    EXPECT_EQ(Begun(GL_TRIANGLE_FAN), 5u);  // start cap, end cap, tip back twice, cone
    EXPECT_EQ(Begun(GL_TRIANGLE_STRIP), 2u * 8);
    // The tube: a size factor of 2 draws a radius of 4 about the start node (10, 0, 0).
    const std::vector<TPoint3D> startCap = VerticesOf(0);
    ASSERT_EQ(startCap.size(), 1u + 9);
    ExpectPoint(startCap[0], 10, 0, 0);
    for (std::size_t i = 1; i < startCap.size(); ++i)
        EXPECT_NEAR(startCap[i].Distance(startCap[0]), 4, 1e-12);
    // The cone's base has the radius 1.5 x 2 = 3; its apex lies 3 along the end tangent (-1, 0).
    const std::vector<TPoint3D> cone = VerticesOf(Begun(GL_TRIANGLE_STRIP) + 4);
    ExpectPoint(cone[0], -3, 10, 0);
    EXPECT_NEAR(cone[1].Distance(TPoint3D{0, 10, 0}), 3, 1e-12);
}

TEST_F(Symbols, ArrowWritersAnnounceOnlyANewValue) {
    TArrow_& a = *List().AddArrow(1, 1, 0, kZ, 12, 0.5, 1, 2, 10, {});
    TRoundArrow_& r = *List().AddRoundArrow(1, 1, 0, kZ, 12, 0, 90, 5, 1, 1, 1, {});
    std::vector<std::string> seen;
    for (TCAD_Entity* e : {static_cast<TCAD_Entity*>(&a), static_cast<TCAD_Entity*>(&r)}) {
        e->OnChange = [&](TCAD_Entity*) { seen.push_back("change"); };
        e->OnDataChange = [&](TCAD_Entity*) { seen.push_back("data"); };
    }
    a.SetRadiusSchaft(0.5);
    r.SetRadius(5);
    EXPECT_TRUE(seen.empty());
    a.SetRadiusSchaft(0.75);
    r.SetRadius(6);
    EXPECT_EQ(seen, (std::vector<std::string>{"change", "data", "change", "data"}));
    ExpectPoint(r.Nodes().Items(0).AsVector(), 6, 0, 0);  // the nodes followed
}

TEST_F(Symbols, AStraightArrowDrawsTipAndShaftWithTheirDisks) {
    TArrow_& a = *List().AddArrow(1, 1, 0, kZ, 12, 0.5, 1, 2, 10, {});
    Draw(a);
    EXPECT_EQ(Shapes(gl.ArgsOf("Cylinder")),
              (std::vector<std::vector<double>>{{1, 0, 2, 12, 12}, {0.5, 0.5, 10, 12, 12}}));
    EXPECT_EQ(Shapes(gl.ArgsOf("Disk")),
              (std::vector<std::vector<double>>{{0.5, 1, 12, 12}, {0, 0.5, 12, 12}}));
    EXPECT_EQ(Orientations(), (std::vector<double>{GLU_OUTSIDE, GLU_INSIDE, GLU_OUTSIDE, GLU_INSIDE}));
    const auto [lo, hi] = Extents(a);
    ExpectPoint(lo, -1, -1, 0);
    ExpectPoint(hi, 1, 1, 12);
}

TEST_F(Symbols, AStraightArrowIsFoundByItsShaftAndOffersNoPoint) {
    // Lying along x: the extrusion (1, 0, 0) turns the object z axis onto it.
    TArrow_& a = *List().AddArrow(1, 1, 0, {1, 0, 0}, 12, 0.5, 1, 2, 10, {});
    Snap(a, {150, 300}, 0xFF);  // halfway along the shaft
    EXPECT_EQ(result.EntityList, (std::vector<TCAD_Entity*>{&a}));
    EXPECT_EQ(result.Entity, nullptr);
    EXPECT_TRUE(a.IsTouchRect3D(fci, {205, 295}, {215, 305}));  // the cone
    EXPECT_FALSE(a.IsTouchRect3D(fci, {300, 295}, {310, 305}));
    EXPECT_TRUE(a.IsInsideRect3D(fci, {90, 280}, {230, 320}));
    EXPECT_FALSE(a.IsInsideRect3D(fci, {90, 280}, {200, 320}));
}

TEST_F(Symbols, ArrowsMoveTheirWorldPosition) {
    TArrow_& flat = *List().AddArrow(1, 1, 0, kZ, 12, 0.5, 1, 2, 10, {1, 2, 3});
    flat.Move_({1, 1, 1});
    EXPECT_EQ(flat.P1(), (TPoint3D{2, 3, 4}));
    for (const TPoint3D ext : {TPoint3D{1, 0, 0}, TPoint3D{0, 0.6, 0.8}}) {
        TArrow_& a = *List().AddArrow(1, 1, 0, ext, 12, 0.5, 1, 2, 10, {1, 2, 3});
        TRoundArrow_& r = *List().AddRoundArrow(1, 1, 0, ext, 12, 0, 90, 5, 1, 1, 1, {1, 2, 3});
        const TPoint3D before = TPoint3D{1, 2, 3}.FromOcsToWcs(ext);
        a.Move_({1, 1, 1});
        r.Move_({1, 1, 1});
        // The kernel's object-coordinate rule for a tilted extrusion keeps single precision.
        for (const TPoint3D& moved : {a.P1().FromOcsToWcs(ext), r.P1().FromOcsToWcs(ext)})
            EXPECT_LT(moved.Distance(before.Add({1, 1, 1})), 1e-6) << ext.y;
    }
}

TEST_F(Symbols, ACurvedArrowIsFoundByItsTubeOrItsCone) {
    // A quarter of radius 10 from 0 to 90 degrees with a tip 3 long towards -x at (0, 10).
    TRoundArrow_& r = *List().AddRoundArrow(1, 1, 0, kZ, 32, 0, 90, 10, 1, 1, 3, {});
    EXPECT_TRUE(r.IsTouchRect3D(fci, {165, 225}, {175, 235}));   // the tube at 45 degrees
    EXPECT_TRUE(r.IsTouchRect3D(fci, {78, 195}, {84, 205}));     // the cone at (-2, 10)
    EXPECT_FALSE(r.IsTouchRect3D(fci, {130, 270}, {140, 280}));  // inside the arc
    // Inside needs the extents box (radius 11) strictly within the window.
    // (pixels -10 to 210 across, 190 to 410 down).
    EXPECT_TRUE(r.IsInsideRect3D(fci, {211, 411}, {-11, 189}));
    EXPECT_FALSE(r.IsInsideRect3D(fci, {210, 411}, {-11, 189}));
    Snap(r, {170, 230}, 0xFF);
    EXPECT_EQ(result.EntityList, (std::vector<TCAD_Entity*>{&r}));
}

// ---- light ----

TEST_F(Symbols, ALightFollowsItsEntityAndLeavesTheDocumentWithIt) {
    TLight_& light = *List().AddLight(1, 1, 0, {10, 20, 30}, true, 0.1f, 0.2f, 45, 2, 1, 0x0000FF, 0xFFFFFF,
                                      0x000000, lsSpot, {0, 0, -1});
    ASSERT_EQ(doc.LightSources(),
              (std::vector<TGLLightSource*>{const_cast<TGLLightSource*>(&light.LightSource())}));
    const TGLLightSource& l = light.LightSource();
    EXPECT_EQ(l.Position, (TVector4f{10, 20, 30, 1}));
    EXPECT_EQ(l.Specular, (TVector4f{1, 0, 0, 1}));  // red in the low byte
    EXPECT_EQ(l.SpotDirection, (TVector4f{0, 0, -1, 0}));
    int dataChanges = 0;
    light.OnDataChange = [&](TCAD_Entity*) { ++dataChanges; };
    light.SetP1({10, 20, 30 + 1e-11});
    EXPECT_EQ(dataChanges, 0);
    light.SetP1({0, 0, 5});
    EXPECT_EQ(l.Position, (TVector4f{0, 0, 5, 1}));
    EXPECT_EQ(dataChanges, 1);
    light.SetVisibility(false);
    EXPECT_TRUE(l.Visible);  // until the light is brought up to date
    light.SetShining(false);
    EXPECT_FALSE(l.Visible);
    EXPECT_FALSE(l.Shining);
    EXPECT_EQ(doc.LightSources().size(), 1u);  // off, but still in the view

    // A copy is a light of its own; freeing the entities takes their lights away.
    TCAD_Entity* copy = List().CopyItem(light);
    EXPECT_EQ(doc.LightSources().size(), 2u);
    List().RemoveEntity(copy, true);
    List().RemoveEntity(&light, true);
    EXPECT_TRUE(doc.LightSources().empty());
}

TEST_F(Symbols, ALightHasNoExtentsAndIsNeverFound) {
    TCAD_EntityList only(&doc, eltStandard);
    TLight_& light = *only.AddLight(1, 1, 0, {1, 1, 1}, true, 0, 0, 180, 0, 1, 0, 0xFFFFFF, 0, lsOmni, {});
    TPoint3D eMax{-1, -1, -1}, eMin{1, 1, 1};
    EXPECT_FALSE(only.max_min_extents(eMax, eMin));
    EXPECT_EQ(eMax, (TPoint3D{-1, -1, -1}));
    Snap(light, {110, 290}, 0xFF);
    EXPECT_TRUE(result.EntityList.empty());
    EXPECT_FALSE(light.IsTouchRect3D(fci, {0, 0}, {1000, 1000}));
    EXPECT_FALSE(light.Is_Point_Inside_Object3D({110, 290}, fci));
}

TEST_F(Symbols, TheDocumentsLightsReachGLByTheirStyle) {
    List().AddLight(1, 1, 0, {1, 2, 3}, true, 0, 0, 30, 0, 1, 0, 0xFFFFFF, 0, lsOmni, {0, 0, -1});
    List().AddLight(1, 1, 0, {1, 2, 3}, true, 0, 0, 30, 5, 1, 0, 0xFFFFFF, 0, lsParallel, {0, 0, -1});
    TLight_* off = List().AddLight(1, 1, 0, {}, false, 0, 0, 30, 0, 1, 0, 0xFFFFFF, 0, lsSpot, {0, 0, -1});
    ASSERT_NE(off, nullptr);
    gl.Reset();
    doc.ApplyLightSources(gl);
    EXPECT_EQ(gl.ArgsOf("Enable"), (std::vector<std::vector<double>>{{GL_LIGHT0}, {GL_LIGHT1}}));
    EXPECT_EQ(gl.ArgsOf("Disable"), (std::vector<std::vector<double>>{{GL_LIGHT2}}));
    std::vector<std::vector<double>> positions, cutoffs;
    for (const auto& c : gl.ArgsOf("Lightfv"))
        if (c[1] == GL_POSITION) positions.push_back(c);
    for (const auto& c : gl.ArgsOf("Lightf"))
        if (c[1] == GL_SPOT_CUTOFF) cutoffs.push_back(c);
    // An omni light shines from its point in every direction; a parallel one comes from
    // against its direction, infinitely far.
    EXPECT_EQ(positions, (std::vector<std::vector<double>>{{GL_LIGHT0, GL_POSITION, 1, 2, 3, 1},
                                                           {GL_LIGHT1, GL_POSITION, 0, 0, 1, 0}}));
    EXPECT_EQ(cutoffs, (std::vector<std::vector<double>>{{GL_LIGHT0, GL_SPOT_CUTOFF, 180},
                                                         {GL_LIGHT1, GL_SPOT_CUTOFF, 180}}));
}

}  // namespace
}  // namespace pzw
