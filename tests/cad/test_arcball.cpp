// The arcball of the rotate tool: sphere mapping, drags and their accumulation, the stored form.
#include <gtest/gtest.h>

#include <cmath>

#include "cad/arcball.h"
#include "objectstore/property_kinds.h"
#include "objectstore/universal_object.h"

namespace pzw {
namespace {

TEST(Arcball, PointsOutsideTheCircleLieOnTheEquator) {
    const TQuaternion outside[] = {{2, 0, 0, 0}, {0, -3, 0, 0}, {1, 1, 0, 0}, {-0.8f, 0.9f, 0, 0}};
    for (const TQuaternion& m : outside) {
        const TQuaternion s = MouseOnSphere(m);
        EXPECT_EQ(s.z, 0);
        EXPECT_NEAR(std::hypot(s.x, s.y), 1, 1e-6);
        EXPECT_NEAR(std::atan2(s.y, s.x), std::atan2(m.y, m.x), 1e-6);
    }
    const TQuaternion inside = MouseOnSphere({0.6f, 0, 0, 0});
    EXPECT_NEAR(inside.z, 0.8, 1e-6);
}

// Drags from the middle of a 200 x 200 window to the point at 45 degrees on the sphere: a
// quarter turn about y each (the arc doubles the angle between the sphere points).
void QuarterTurn(TArcball& a) {
    a.MouseMove(100, 100);
    a.BeginDrag();
    a.MouseMove(static_cast<float>(100 + 100 * std::sqrt(0.5)), 100);
    a.EndDrag();
}

TEST(Arcball, DragsTurnThePointAndAddUp) {
    TArcball a;
    a.SetXRadius(100);
    a.SetYRadius(100);
    QuarterTurn(a);
    TPoint3D p{0, 0, 100};
    a.PointRotateArcball(p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 0);
    EXPECT_EQ(p.z, 0);
    QuarterTurn(a);
    p = TPoint3D{0, 0, 100};
    a.PointRotateArcball(p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.z, -100);
}

TEST(Arcball, SavedStateRestoresTheFinishedRotation) {
    TArcball a;
    a.SetXRadius(100);
    a.SetYRadius(100);
    QuarterTurn(a);
    a.MouseMove(100, 100);
    a.BeginDrag();
    a.MouseMove(100, 150);  // a second drag about x, ended as well
    a.EndDrag();
    const TMatrix4f down = a.MatrixDown();
    TUniversalObject store(0, 0, 0, 0, 0, "", nullptr);
    a.SaveToUniObject(&store);
    a.SaveToUniObject(nullptr);
    // Element (r, c) lies under 1024 + 4c + r.
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            const auto* p = dynamic_cast<const TPr_Single_Short*>(store.GetShortProperty(1024 + 4 * c + r));
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(p->Value_Single(), down[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]);
        }
    }
    ASSERT_NE(down[0][2], down[2][0]) << "a matrix that shows a transposition";
    TArcball b;
    b.LoadFromUniobject(&store);
    EXPECT_EQ(b.MatrixDown(), down);
    EXPECT_FALSE(b.Dragging());
    // The drag saved as ended: the current rotation is the finished one again.
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c) EXPECT_NEAR(b.Matrix()[r][c], a.Matrix()[r][c], 1e-6);
}

}  // namespace
}  // namespace pzw
