// 4 x 4 matrices for row vectors: a point (x, y, z, 1) is multiplied from the left, the
// translation sits in the fourth row and A x B applies A first.
#pragma once

#include <array>

#include "geometry/point3d.h"

namespace pzw {

struct Matrix {
    double val[4][4] = {};

    // The product receiver x aMatrix.
    Matrix MatrixMultiply(const Matrix& aMatrix) const;
    // Inverts in place; |determinant| < Epsilon makes the receiver the identity. The adjugate is
    // formed from the entries rounded to 32-bit floats, so about seven digits survive.
    void CADInvert(float Epsilon);
};

using pMatrix = Matrix*;

inline constexpr Matrix IdentityMatrix{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

// The point as the row vector (x, y, z, 1) times m, no division.
TPoint3D TransformPointAffine(const TPoint3D& P, const Matrix& m);
// As TransformPointAffine, each sum divided by w (not guarded).
TPoint3D TransformPointHomogeneous(const TPoint3D& P, const Matrix& m);

class TMatrixUtils {
  public:
    TMatrixUtils() = delete;
    // The axes as the first three columns: maps world points to coordinates along the axes.
    static Matrix TransformationMatrix(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                       const TPoint3D& aAxisz);
    // Counter-clockwise about aAxis through the origin.
    static Matrix RotateMatrix(long double AngleInRad, const TPoint3D& aAxis);
    static Matrix RotateMatrix(const TPoint3D& aAxis, long double AngleInRad) {
        return RotateMatrix(AngleInRad, aAxis);
    }
    static Matrix ScaleMatrix(double aFactor);
    static Matrix ScaleMatrix(const TPoint3D& p);
    static Matrix TranslateMatrix(const TPoint3D& aDirection);
};

class TMatrixUtilsLegacy : public TMatrixUtils {
  public:
    // The axes as the first three rows: maps coordinates along the axes to world points.
    static Matrix CreateTransformation(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                       const TPoint3D& aAxisz);
    // These three turn points by -a about their axis under the row-vector convention.
    static Matrix XRotateMatrix(double cos_a, double sin_a);
    static Matrix YRotateMatrix(double cos_a, double sin_a);
    static Matrix ZRotateMatrix(double cos_a, double sin_a);
};

// Value types of the graphics layer; same element order as Matrix.
using TGLMatrixf = std::array<std::array<float, 4>, 4>;
using TGLMatrixd = std::array<std::array<double, 4>, 4>;
using TAffineVector = std::array<float, 3>;
using TVector4f = std::array<float, 4>;
using TAffineDblVector = std::array<double, 3>;

TGLMatrixf MatrixToGLMatrix(const Matrix& m);
TGLMatrixd MatrixToGLDblMatrix(const Matrix& m);
Matrix GLMatrixToMatrix(const TGLMatrixf& m);
TAffineVector Point3DToAffineVector(const TPoint3D& p);
TPoint3D AffineVectorToPoint3D(const TAffineVector& v);
TPoint3D VectorToPoint3D(const TVector4f& v);
TAffineDblVector Point3DToAffineDblVector(const TPoint3D& p);
// The axis mapped through the 32-bit inverse of m and normalised; the axis itself on failure.
TPoint3D InverseTransformZAxis(const Matrix& m);
TPoint3D InverseTransformXAxis(const Matrix& m);

}  // namespace pzw
