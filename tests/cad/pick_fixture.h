// A view for snapping and picking tests: the drawing seen from above at 10 pixels per unit with
// the origin at pixel (100, 300), y downwards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cad/document.h"
#include "render_fixture.h"

namespace pzw::test {

inline TPoint ToWindow(const TPoint3D& p, pMatrix m) {
    const TPoint3D q = m ? TransformPointHomogeneous(p, *m) : p;
    return TPoint{std::int32_t(std::nearbyint(100 + 10 * q.x)), std::int32_t(std::nearbyint(300 - 10 * q.y))};
}

struct PickTest : RenderFixture {
    Matrix view = IdentityMatrix;
    TFangContextInfo fci;
    TFangResult result;
    void SetUp() override {
        RenderFixture::SetUp();
        fci.map_fn = ToWindow;
        fci.OCS = &view;
    }
    void Snap(TCAD_Entity& e, TPoint at, int aOsMode) {
        doc.Globals.OSMode = static_cast<std::int16_t>(aOsMode);
        e.ClosestVertex(at, fci, result);
    }
    std::unique_ptr<TLine_> Line(TPoint3D a, TPoint3D b) {
        auto l = std::make_unique<TLine_>();
        l->FP1 = a;
        l->FP2 = b;
        return l;
    }
};

inline void ExpectPoint(const TPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
    EXPECT_NEAR(p.z, z, 1e-9);
}

}  // namespace pzw::test
