/*
 * Checks matrix construction, inversion, multiplication, coordinate system changes and conversion
 * to graphics types. Points are row vectors, so in a product the left matrix acts first and the
 * translation sits in row 3. Where the arithmetic is exact in binary the tests allow a tolerance
 * of 0; rotations by kPi / 2 and inverses get a small one. Tests that undo a transform use the
 * same matrix or axes in both directions.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/geometry_test_util.h"
#include "geometry/matrix.h"

namespace pzw {
namespace {

using test::Near3;

// Compares entries exactly. The non-fatal EXPECT_EQ lets the loops go on, so one run lists all
// differing entries with their indices.
void ExpectMatrixEq(const Matrix& a, const Matrix& b) {
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) EXPECT_EQ(a.val[i][j], b.val[i][j]) << "entry [" << i << "][" << j << "]";
    }
}

TEST(Matrix, TranslateAndUntransform) {
    const Matrix t = TMatrixUtils::TranslateMatrix(TPoint3D{5, 0, 0});
    EXPECT_TRUE(Near3(TransformPointAffine(TPoint3D{1, 1, 1}, t), TPoint3D{6, 1, 1}, 0));
    EXPECT_TRUE(Near3(TPoint3D{6, 1, 1}.UnTransform(t), TPoint3D{1, 1, 1}, 0));
}

TEST(Matrix, RotationSenses) {
    // The legacy rotations turn the other way under row vectors.
    EXPECT_TRUE(
        Near3(TransformPointAffine(UnitX3D, TMatrixUtilsLegacy::ZRotateMatrix(0, 1)), TPoint3D{0, -1, 0}, 0));
    EXPECT_TRUE(Near3(TransformPointAffine(UnitX3D, TMatrixUtils::RotateMatrix(kPi / 2, UnitZ3D)),
                      TPoint3D{0, 1, 0}, 1e-15));
    // The axis is normalised.
    EXPECT_TRUE(Near3(TransformPointAffine(UnitX3D, TMatrixUtils::RotateMatrix(TPoint3D{0, 0, 7}, kPi / 2)),
                      TPoint3D{0, 1, 0}, 1e-15));
}

TEST(Matrix, InvertScaleExactlyAndSingularToIdentity) {
    Matrix m = TMatrixUtils::ScaleMatrix(2.0);
    // The argument is the limit for the determinant, here 8 and far above it, so the matrix is
    // inverted in place.
    m.CADInvert(1e-40f);
    ExpectMatrixEq(m, TMatrixUtils::ScaleMatrix(0.5));

    // Determinant 1e-41: a subnormal threshold must still be honoured.
    Matrix s = TMatrixUtils::ScaleMatrix(TPoint3D{1e-41, 1, 1});
    // The smallest normal float is about 1.18e-38, so 1e-40f is subnormal. Flushed to zero, it
    // would no longer exceed 1e-41, and the matrix would be inverted instead of becoming the
    // identity.
    s.CADInvert(1e-40f);
    ExpectMatrixEq(s, IdentityMatrix);
}

TEST(Matrix, InverseCarriesAboutSevenDigits) {
    const Matrix m = TMatrixUtils::TranslateMatrix(TPoint3D{0.1, 0.2, 0.3})
                         .MatrixMultiply(TMatrixUtils::RotateMatrix(0.3, TPoint3D{1, 2, 3}));
    const TPoint3D p{1.5, -2.25, 3.125};
    const TPoint3D back = p.Transform(m).UnTransform(m);
    EXPECT_TRUE(Near3(back, p, 1e-5));
}

TEST(Matrix, MultiplyAppliesLeftFirst) {
    const Matrix t = TMatrixUtils::TranslateMatrix(TPoint3D{1, 0, 0});
    const Matrix r = TMatrixUtils::RotateMatrix(kPi / 2, UnitZ3D);
    // Translate (0,0,0) to (1,0,0), then turn it to (0,1,0).
    EXPECT_TRUE(Near3(TransformPointAffine(ZeroPoint3D, t.MatrixMultiply(r)), TPoint3D{0, 1, 0}, 1e-15));
    // In the other order the turn leaves the origin where it is and the translation then moves it.
    EXPECT_TRUE(Near3(TransformPointAffine(ZeroPoint3D, r.MatrixMultiply(t)), TPoint3D{1, 0, 0}, 1e-15));
}

TEST(Matrix, ObjectAndWorldCoordinates) {
    const TPoint3D down{0, 0, -1};
    // For a normal of -z the object x axis is world -x and y stays, so x and z change sign.
    EXPECT_TRUE(Near3(TPoint3D{1, 2, 3}.FromWcsToOcs(down), TPoint3D{-1, 2, -3}, 0));
    EXPECT_TRUE(Near3(TPoint3D{-1, 2, -3}.FromOcsToWcs(down), TPoint3D{1, 2, 3}, 0));
    EXPECT_TRUE(Near3(TPoint3D{1, 2, 3}.FromWcsToOcs(UnitZ3D), TPoint3D{1, 2, 3}, 0));
    // An oblique normal goes there and back within the precision of the inversion.
    const TPoint3D n = TPoint3D{1, 1, 1}.Normalize();
    const TPoint3D p{3, -4, 5};
    EXPECT_TRUE(Near3(p.FromWcsToOcs(n).FromOcsToWcs(n), p, 1e-5));
    // Object z is the height along the normal, here (3 - 4 + 5) / sqrt(3).
    EXPECT_NEAR(p.FromWcsToOcs(n).z, p.Dot(n), 1e-12);
}

TEST(Matrix, HomogeneousDividesByW) {
    Matrix m = IdentityMatrix;
    m.val[3][3] = 2;
    // The last entry makes w = 2, and the result is divided by it.
    EXPECT_TRUE(Near3(TransformPointHomogeneous(TPoint3D{2, 4, 6}, m), TPoint3D{1, 2, 3}, 0));
    EXPECT_TRUE(Near3(TPoint3D{2, 4, 6}.TransformUnscaled(m), TPoint3D{1, 2, 3}, 0));
}

TEST(Matrix, TransformationMatrixAndItsTranspose) {
    const TPoint3D ax{0, 1, 0}, ay{-1, 0, 0}, az{0, 0, 1};
    const TPoint3D world{2, 3, 4};
    // The new coordinates are the dot products with the axes: 3 along ax, -2 along ay, 4 along az.
    // The axes are orthonormal, so the transpose used below is the inverse.
    const TPoint3D local = TransformPointAffine(world, TMatrixUtils::TransformationMatrix(ax, ay, az));
    EXPECT_TRUE(Near3(local, TPoint3D{3, -2, 4}, 0));
    EXPECT_TRUE(
        Near3(TransformPointAffine(local, TMatrixUtilsLegacy::CreateTransformation(ax, ay, az)), world, 0));
}

TEST(Matrix, InverseAxesInSinglePrecision) {
    // Turned 90 degrees about x: the inverse takes +z back to +y.
    const Matrix r = TMatrixUtils::RotateMatrix(kPi / 2, UnitX3D);
    EXPECT_TRUE(Near3(InverseTransformZAxis(r), TPoint3D{0, 1, 0}, 1e-6));
    EXPECT_TRUE(Near3(InverseTransformXAxis(r), UnitX3D, 1e-6));
    Matrix singular = IdentityMatrix;
    singular.val[0][0] = 0;
    // A zero on the diagonal makes the matrix singular, and the axis comes back unchanged.
    EXPECT_TRUE(Near3(InverseTransformZAxis(singular), UnitZ3D, 0));
}

TEST(Matrix, GraphicsConversions) {
    // These values are exact in single precision, which is why the round trip through floats can
    // be compared exactly.
    Matrix m = TMatrixUtils::TranslateMatrix(TPoint3D{1.5, 2.5, 3.5});
    const TGLMatrixf f = MatrixToGLMatrix(m);
    EXPECT_EQ(f[3][1], 2.5f);
    ExpectMatrixEq(GLMatrixToMatrix(f), m);
    EXPECT_EQ(MatrixToGLDblMatrix(m)[3][2], 3.5);
    EXPECT_TRUE(Near3(AffineVectorToPoint3D(Point3DToAffineVector(TPoint3D{1, 2, 3})), TPoint3D{1, 2, 3}, 0));
    // The fourth component is dropped, not divided by.
    EXPECT_TRUE(Near3(VectorToPoint3D(TVector4f{1, 2, 3, 4}), TPoint3D{1, 2, 3}, 0));
}

}  // namespace
}  // namespace pzw
