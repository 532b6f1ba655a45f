// Comparison helpers for the geometry tests.
#pragma once

#include <gtest/gtest.h>

#include "geometry/point3d.h"

namespace pzw::test {

// The limit applies to each axis and is inclusive, so tol = 0 demands equal coordinates. A NaN
// coordinate fails, because its comparison is false.
inline ::testing::AssertionResult Near3(const TPoint3D& actual, const TPoint3D& expected, double tol = 1e-9) {
    if (std::fabs(actual.x - expected.x) <= tol && std::fabs(actual.y - expected.y) <= tol &&
        std::fabs(actual.z - expected.z) <= tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x << ", "
           << expected.y << ", " << expected.z << ") within " << tol;
}

// Both points are lifted to z = 0, so only x and y can differ; a failure message still shows three
// coordinates.
inline ::testing::AssertionResult Near2(const TPoint2D& actual, const TPoint2D& expected, double tol = 1e-9) {
    return Near3(actual.ToPoint3D(0.0), expected.ToPoint3D(0.0), tol);
}

}  // namespace pzw::test
