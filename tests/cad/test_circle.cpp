// Circles and arcs: outline points, bounds of the settings, closed arcs, quadrant angles and
// the quadric drawing of filled and thick circles on the recording GL.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/circle.h"
#include "cad/document.h"
#include "fake_exchange.h"
#include "render_fixture.h"

namespace pzw {
namespace {

// Radians in one degree. The arcs below take their angles in radians, so 90 * kDeg is a quarter
// turn.
constexpr double kDeg = 3.14159265358979323846 / 180;

struct Circles : test::RenderFixture {};

TEST_F(Circles, OutlineOfANewCircle) {
    TCircle_& c = Add(std::make_unique<TCircle_>(TPoint3D{1, 1, 0}, 2));
    // 32 segments need 33 points because the start is repeated at the end. The points are relative
    // to the centre: the circle sits at (1, 1), yet the expected values contain no offset.
    ASSERT_EQ(c.VirtualPoints().size(), 33u);
    for (std::size_t i = 0; i < 33; ++i) {
        const double a = double(i) * 2 * 3.14159265358979323846 / 32;
        EXPECT_NEAR(c.VirtualPoints()[i].x, 2 * std::cos(a), 1e-12);
        EXPECT_NEAR(c.VirtualPoints()[i].y, 2 * std::sin(a), 1e-12);
    }
    c.SetRadius(3);
    // Point 8 of 32 lies a quarter turn from the start, where y equals the radius.
    EXPECT_NEAR(c.VirtualPoints()[8].y, 3, 1e-12);  // the outline follows the radius
}

TEST_F(Circles, SegmentsAndLoopsHaveLowerBounds) {
    TCircle_& c = Add(std::make_unique<TCircle_>(TPoint3D{}, 1));
    for (const int v : {0, 1, 2, -4}) {
        // Resets to a valid value first, so that the 3 comes from the call under test and not from
        // the previous round.
        c.SetSegments(10);
        c.SetSegments(v);
        EXPECT_EQ(c.Segments(), 3) << v;
    }
    for (const int v : {0, -4}) {
        c.SetLoops(5);
        c.SetLoops(v);
        EXPECT_EQ(c.Loops(), 1) << v;
    }
    // Three segments plus the repeated start point make four.
    EXPECT_EQ(c.VirtualPoints().size(), 4u);
}

TEST_F(Circles, ExtentsIncludeTheTopRadius) {
    TCircle_& c = Add(std::make_unique<TCircle_>(TPoint3D{5, 0, 0}, 2));
    c.SetTopRadius(3);
    c.SetThickness(4);
    // The call widens the values it is given, so they start inverted and far out. The larger
    // radius decides: x runs from 5 - 3 = 2 to 5 + 3 = 8, and the thickness lifts z to 4.
    TPoint3D eMax{-1e9, -1e9, -1e9}, eMin{1e9, 1e9, 1e9};
    ASSERT_TRUE(c.Max_Min_Extents(eMax, eMin));
    EXPECT_EQ(eMin, (TPoint3D{2, -3, 0}));
    EXPECT_EQ(eMax, (TPoint3D{8, 3, 4}));
}

TEST_F(Circles, FullArcIsClosed) {
    TArc_& full = Add(std::make_unique<TArc_>(TPoint3D{}, 1, 0, 2 * 3.14159265358979323846));
    EXPECT_TRUE(full.IsClosedOutline());
    // A full arc does not repeat its start, unlike the circle with its 33 points; IsClosedOutline
    // tells the user of the points to close them.
    EXPECT_EQ(full.VirtualPoints().size(), 32u);
    TArc_& part = Add(std::make_unique<TArc_>(TPoint3D{}, 1, 0, 90 * kDeg));
    EXPECT_FALSE(part.IsClosedOutline());
    EXPECT_EQ(part.VirtualPoints().size(), 9u);  // 32 / 4 pieces, both ends
}

TEST_F(Circles, QuadrantsOfAnArcOverZero) {
    // The arc runs from 350 through 0 to 100 degrees, so its end angle is smaller than its start.
    // Comparing cosine and sine accepts an angle that is off by whole turns, such as 360 for 0.
    TArc_& arc = Add(std::make_unique<TArc_>(TPoint3D{}, 1, 350 * kDeg, 100 * kDeg));
    const std::vector<double> q = arc.QuadrantAngles();
    ASSERT_EQ(q.size(), 2u);
    EXPECT_NEAR(std::cos(q[0]), 1, 1e-12);  // 0 degrees
    EXPECT_NEAR(std::sin(q[1]), 1, 1e-12);  // 90 degrees
    TArc_& none = Add(std::make_unique<TArc_>(TPoint3D{}, 1, 10 * kDeg, 80 * kDeg));
    EXPECT_TRUE(none.QuadrantAngles().empty());
}

TEST_F(Circles, FilledDiscDrawsBothFaces) {
    TCircle_& c = Add(std::make_unique<TCircle_>(TPoint3D{}, 2));
    c.SetVXFlag(1 | 2);
    c.FAngle = 0.5;  // inner radius of the ring
    Draw(c);
    const auto disks = gl.ArgsOf("Disk");
    ASSERT_EQ(disks.size(), 2u);
    // The first recorded argument is the quadric's handle, which the test cannot predict, so it is
    // skipped. The rest are inner radius, outer radius, slices and loops.
    EXPECT_EQ((std::vector<double>(disks[0].begin() + 1, disks[0].end())),
              (std::vector<double>{0.5, 2, 32, 1}));
    EXPECT_EQ(gl.ArgsOf("QuadricOrientation"),
              (std::vector<std::vector<double>>{{disks[0][0], GLU_OUTSIDE}, {disks[0][0], GLU_INSIDE}}));
    // Each quadric that drawing creates must also be deleted, or every redraw would leak one.
    EXPECT_EQ(gl.Count("NewQuadric"), gl.Count("DeleteQuadric"));
}

TEST_F(Circles, NegativeThicknessRunsFromBelowWithRadiiExchanged) {
    TCircle_& c = Add(std::make_unique<TCircle_>(TPoint3D{}, 2));
    c.SetTopRadius(1);
    c.SetThickness(-3);
    Draw(c);
    const auto cyl = gl.ArgsOf("Cylinder");
    ASSERT_EQ(cyl.size(), 1u);
    // base = top radius at z = -3, top = radius at z = 0; stacks ceil(3 / (2 * 2 pi)) = 1
    EXPECT_EQ((std::vector<double>(cyl[0].begin() + 1, cyl[0].end())), (std::vector<double>{1, 2, 3, 32, 1}));
    // Element 14 of an OpenGL matrix, stored by columns, is the z translation. The cylinder is
    // moved down to -3 and then built upwards with the positive height 3, since GLU accepts no
    // negative height.
    EXPECT_EQ(gl.ArgsOf("MultMatrixf").back()[14], -3);
    EXPECT_EQ(gl.Count("Disk"), 0u);  // caps only when filled
}

TEST_F(Circles, OutlineStripClosesOnItsStart) {
    TCircle_& c = Add(std::make_unique<TCircle_>(TPoint3D{}, 1));
    c.SetSegments(4);
    Draw(c);
    const auto v = gl.ArgsOf("Vertex3d");
    ASSERT_EQ(v.size(), 5u);
    // The comparison is exact: a last point that differed by rounding would leave the strip open
    // by a hair.
    EXPECT_EQ(v.front(), v.back());
    EXPECT_EQ(gl.ArgsOf("PolygonMode")[0][1], GL_LINE);
}

TEST(Ellipses, AFullEllipseSpansItsAxesAndIsWrittenAsAnEllipse) {
    // The half axes are 10 along x and 10 * 0.5 = 5 along y around the centre (1, 2). That gives x
    // from -9 to 11 and y from -3 to 7.
    TEllipse_ e(TPoint3D{1, 2, 0}, TPoint3D{10, 0, 0}, 0.5, 0, 2 * kPi);
    EXPECT_EQ(e.VirtualPoints().size(), 33u);
    TPoint3D eMax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D eMin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    ASSERT_TRUE(e.Max_Min_Extents(eMax, eMin));
    EXPECT_NEAR(eMax.x, 11, 1e-9);
    EXPECT_NEAR(eMax.y, 7, 1e-9);
    EXPECT_NEAR(eMin.x, -9, 1e-9);
    EXPECT_NEAR(eMin.y, -3, 1e-9);
    test::TFakeExchange x;
    test::TFakeBlock block(x, "*Model_Space", TCadPoint{0, 0, 0});
    // Not a circular arc: centre, major axis, ratio and the parameters 0 to 2 pi.
    EXPECT_NE(e.SaveToDXF(block), nullptr);
    ASSERT_FALSE(x.Log.empty());
    // rfind with position 0 tests for a prefix. The end parameter is compared only as far as 6.28,
    // so the number of digits written does not matter.
    EXPECT_EQ(x.Log[0].rfind("Block[*Model_Space].AddEllipse(1,2,0,10,0,0,0.5,0,6.28", 0), 0u) << x.Log[0];
}

TEST(Ellipses, ArcsAndEllipsesRankAsTheListsSortThem) {
    EXPECT_EQ(TArc_().SortOrder(), 34);
    EXPECT_EQ(TEllipse_().SortOrder(), 33);
}

TEST(Arcs, AnArcsExtentsAreItsOutline) {
    // A quarter arc touches only the positive half axes, so both minima are 0; the whole circle
    // would reach -5.
    TArc_ arc(TPoint3D{0, 0, 0}, 5, 0, kPi / 2);
    arc.SetThickness(2);
    TPoint3D eMax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D eMin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    ASSERT_TRUE(arc.Max_Min_Extents(eMax, eMin));
    EXPECT_NEAR(eMax.x, 5, 1e-9);
    EXPECT_NEAR(eMax.y, 5, 1e-9);
    EXPECT_NEAR(eMax.z, 2, 1e-9);
    EXPECT_NEAR(eMin.x, 0, 1e-9);
    EXPECT_NEAR(eMin.y, 0, 1e-9);
}

}  // namespace
}  // namespace pzw
