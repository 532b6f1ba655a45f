/*
 * Multiplies, inverts and builds 4 x 4 matrices and carries points through them as row vectors.
 * The point methods rest on TransformPointAffine or TransformPointHomogeneous; the reverse ones
 * first take an inverse from CADInvert, which turns a singular matrix into the identity, so points
 * then come back unmoved. The object coordinate conversions build their axes from the normal
 * alone, so both directions must be given the same normal. The remaining functions narrow or widen
 * values for the graphics types.
 */
#include "geometry/matrix.h"

#include <cmath>

namespace pzw {

namespace {

// 3 x 3 determinant of m without row skipRow and column skipCol.
template <typename T, typename M>
T Minor3(const M& m, int skipRow, int skipCol) {
    // T sets the precision: entries are converted before they are multiplied, so callers choose
    // float, double or long double arithmetic.
    T a[3][3];
    int r = 0;
    for (int i = 0; i < 4; ++i) {
        if (i == skipRow) continue;
        int c = 0;
        for (int j = 0; j < 4; ++j) {
            if (j == skipCol) continue;
            a[r][c++] = static_cast<T>(m[i][j]);
        }
        ++r;
    }
    return a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
           a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
           a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
}

template <typename T, typename M>
T Determinant4(const M& m) {
    return static_cast<T>(m[0][0]) * Minor3<T>(m, 0, 0) - static_cast<T>(m[0][1]) * Minor3<T>(m, 0, 1) +
           static_cast<T>(m[0][2]) * Minor3<T>(m, 0, 2) - static_cast<T>(m[0][3]) * Minor3<T>(m, 0, 3);
}

Matrix Identity() {
    return IdentityMatrix;
}

// The arbitrary-axis system of an extrusion direction.
Matrix OcsMatrix(const TPoint3D& N) {
    // Z x N almost vanishes when N is close to the z axis, so below 1/64 in both x and y the y
    // axis takes over. N = (0, 0, -1) gives ax = (-1, 0, 0) and ay = (0, 1, 0).
    TPoint3D ax =
        (std::fabs(N.x) < 0.015625 && std::fabs(N.y) < 0.015625) ? UnitY3D.Cross(N) : UnitZ3D.Cross(N);
    ax = ax.Normalize();
    const TPoint3D ay = N.Cross(ax).Normalize();
    // N becomes the third column as it is, so it must have unit length.
    return TMatrixUtils::TransformationMatrix(ax, ay, N);
}

Matrix Inverted(const Matrix& m) {
    Matrix r = m;
    r.CADInvert(1e-40f);
    return r;
}

TPoint3D InverseTransformAxis(const Matrix& m, const TPoint3D& axis) {
    const TGLMatrixf f = MatrixToGLMatrix(m);
    const float det = Determinant4<float>(f);
    Matrix inv = IdentityMatrix;
    // Written so that a NaN determinant goes on into the inversion and ends in the finite check
    // below, which returns the axis.
    if (!(std::fabs(det) < 1e-40f)) {
        const float rdet = 1.0f / det;
        TGLMatrixf a{};
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                const float sign = ((i + j) % 2 == 0) ? 1.0f : -1.0f;
                a[i][j] = sign * Minor3<float>(f, j, i) * rdet;
            }
        }
        inv = GLMatrixToMatrix(a);
    }
    const TPoint3D r = TransformPointAffine(axis, inv).Normalize();
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || r.Norm() == 0.0) return axis;
    return r;
}

}  // namespace

// The sums go into a new matrix, so a matrix can be multiplied by itself.
Matrix Matrix::MatrixMultiply(const Matrix& aMatrix) const {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            double s = 0.0;
            for (int k = 0; k < 4; ++k) s += val[i][k] * aMatrix.val[k][j];
            r.val[i][j] = s;
        }
    }
    return r;
}

void Matrix::CADInvert(float Epsilon) {
    // The determinant is taken from the full values, the minors below from the rounded ones.
    const double d = Determinant4<double>(val);
    if (std::fabs(d) < static_cast<double>(Epsilon)) {
        *this = IdentityMatrix;
        return;
    }
    // A copy is needed in any case: val is overwritten entry by entry while later minors still
    // depend on the old values.
    double rounded[4][4];
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) rounded[i][j] = static_cast<float>(val[i][j]);
    }
    const double rd = 1.0 / d;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const long double sign = ((i + j) % 2 == 0) ? 1.0L : -1.0L;
            // Row and column are swapped for the minor, which transposes the cofactors. Scaling by
            // 2 has d = 8 and a first minor of 4, so the first entry becomes 0.5.
            val[i][j] = static_cast<double>(sign * Minor3<long double>(rounded, j, i)) * rd;
        }
    }
}

TPoint3D TransformPointAffine(const TPoint3D& P, const Matrix& m) {
    const auto& v = m.val;
    double rx = P.x * v[0][0];
    rx = rx + P.y * v[1][0];
    rx = rx + P.z * v[2][0];
    rx = rx + v[3][0];
    double ry = P.x * v[0][1];
    ry = ry + P.y * v[1][1];
    ry = ry + P.z * v[2][1];
    ry = ry + v[3][1];
    double rz = P.x * v[0][2];
    rz = rz + P.y * v[1][2];
    rz = rz + P.z * v[2][2];
    rz = rz + v[3][2];
    return TPoint3D{rx, ry, rz};
}

TPoint3D TransformPointHomogeneous(const TPoint3D& P, const Matrix& m) {
    const TPoint3D a = TransformPointAffine(P, m);
    const auto& v = m.val;
    // For a matrix whose fourth column is (0, 0, 0, 1), w is 1 and the result equals the affine
    // one.
    double w = P.x * v[0][3];
    w = w + P.y * v[1][3];
    w = w + P.z * v[2][3];
    w = w + v[3][3];
    return TPoint3D{a.x / w, a.y / w, a.z / w};
}

TPoint3D TPoint3D::Transform(const Matrix& aMatrix) const {
    return TransformPointAffine(*this, aMatrix);
}
// This is the variant that divides by w; Transform does not.
TPoint3D TPoint3D::TransformUnscaled(const Matrix& aMatrix) const {
    return TransformPointHomogeneous(*this, aMatrix);
}
TPoint3D TPoint3D::UnTransform(const Matrix& aMatrix) const {
    return TransformPointAffine(*this, Inverted(aMatrix));
}
TPoint3D TPoint3D::UnTransformUnscaled(const Matrix& aMatrix) const {
    return TransformPointHomogeneous(*this, Inverted(aMatrix));
}
TPoint3D TPoint3D::FromWcsToOcs(const TPoint3D& aOcsAxis) const {
    if (aOcsAxis.Equals(UnitZ3D)) return *this;
    return TransformPointAffine(*this, OcsMatrix(aOcsAxis));
}
// Goes through CADInvert, so a round trip with FromWcsToOcs keeps about seven digits. For the z
// axis both return the point unchanged.
TPoint3D TPoint3D::FromOcsToWcs(const TPoint3D& aOcsAxis) const {
    if (aOcsAxis.Equals(UnitZ3D)) return *this;
    return UnTransform(OcsMatrix(aOcsAxis));
}

Matrix TMatrixUtils::TransformationMatrix(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                          const TPoint3D& aAxisz) {
    Matrix m = Identity();
    const TPoint3D axes[3] = {aAxisx, aAxisy, aAxisz};
    // Column c receives axis c, so coordinate c of a result is the dot product of the point with
    // that axis.
    for (int c = 0; c < 3; ++c) {
        m.val[0][c] = axes[c].x;
        m.val[1][c] = axes[c].y;
        m.val[2][c] = axes[c].z;
    }
    return m;
}

Matrix TMatrixUtils::RotateMatrix(long double AngleInRad, const TPoint3D& aAxis) {
    const TPoint3D k = aAxis.Normalize();
    const double x = k.x, y = k.y, z = k.z;
    const double c = static_cast<double>(std::cos(AngleInRad));
    const double s = static_cast<double>(std::sin(AngleInRad));
    const double t = 1 - c;
    Matrix m = Identity();
    // Rodrigues' formula laid out for row vectors: a quarter turn about z puts 1 into [0][1] and
    // takes (1, 0, 0) to (0, 1, 0). The axis may have any length but zero.
    m.val[0][0] = c + x * x * t;
    m.val[0][1] = x * y * t + z * s;
    m.val[0][2] = x * z * t - y * s;
    m.val[1][0] = x * y * t - z * s;
    m.val[1][1] = c + y * y * t;
    m.val[1][2] = y * z * t + x * s;
    m.val[2][0] = x * z * t + y * s;
    m.val[2][1] = y * z * t - x * s;
    m.val[2][2] = c + z * z * t;
    return m;
}

Matrix TMatrixUtils::ScaleMatrix(double aFactor) {
    return ScaleMatrix(TPoint3D{aFactor, aFactor, aFactor});
}

Matrix TMatrixUtils::ScaleMatrix(const TPoint3D& p) {
    Matrix m = Identity();
    m.val[0][0] = p.x;
    m.val[1][1] = p.y;
    m.val[2][2] = p.z;
    return m;
}

Matrix TMatrixUtils::TranslateMatrix(const TPoint3D& aDirection) {
    Matrix m = Identity();
    m.val[3][0] = aDirection.x;
    m.val[3][1] = aDirection.y;
    m.val[3][2] = aDirection.z;
    return m;
}

Matrix TMatrixUtilsLegacy::CreateTransformation(const TPoint3D& aAxisx, const TPoint3D& aAxisy,
                                                const TPoint3D& aAxisz) {
    Matrix m = Identity();
    const TPoint3D axes[3] = {aAxisx, aAxisy, aAxisz};
    // Rows instead of columns: for perpendicular unit axes this is the transpose, and thus the
    // inverse, of TransformationMatrix.
    for (int r = 0; r < 3; ++r) {
        m.val[r][0] = axes[r].x;
        m.val[r][1] = axes[r].y;
        m.val[r][2] = axes[r].z;
    }
    return m;
}

Matrix TMatrixUtilsLegacy::XRotateMatrix(double cos_a, double sin_a) {
    Matrix m = Identity();
    m.val[1][1] = cos_a;
    m.val[1][2] = -sin_a;
    m.val[2][1] = sin_a;
    m.val[2][2] = cos_a;
    return m;
}

Matrix TMatrixUtilsLegacy::YRotateMatrix(double cos_a, double sin_a) {
    Matrix m = Identity();
    m.val[0][0] = cos_a;
    m.val[0][2] = sin_a;
    m.val[2][0] = -sin_a;
    m.val[2][2] = cos_a;
    return m;
}

// With cos_a = 0 and sin_a = 1, (1, 0, 0) goes to (0, -1, 0), where RotateMatrix gives (0, 1, 0).
Matrix TMatrixUtilsLegacy::ZRotateMatrix(double cos_a, double sin_a) {
    Matrix m = Identity();
    m.val[0][0] = cos_a;
    m.val[0][1] = -sin_a;
    m.val[1][0] = sin_a;
    m.val[1][1] = cos_a;
    return m;
}

// Narrowing keeps about seven digits; GLMatrixToMatrix widens exactly but cannot bring the others
// back.
TGLMatrixf MatrixToGLMatrix(const Matrix& m) {
    TGLMatrixf r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r[i][j] = static_cast<float>(m.val[i][j]);
    }
    return r;
}

TGLMatrixd MatrixToGLDblMatrix(const Matrix& m) {
    TGLMatrixd r{};
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r[i][j] = m.val[i][j];
    }
    return r;
}

Matrix GLMatrixToMatrix(const TGLMatrixf& m) {
    Matrix r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) r.val[i][j] = m[i][j];
    }
    return r;
}

TAffineVector Point3DToAffineVector(const TPoint3D& p) {
    return {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}
TPoint3D AffineVectorToPoint3D(const TAffineVector& v) {
    return TPoint3D{v[0], v[1], v[2]};
}
// The fourth component is dropped without dividing by it.
TPoint3D VectorToPoint3D(const TVector4f& v) {
    return TPoint3D{v[0], v[1], v[2]};
}
TAffineDblVector Point3DToAffineDblVector(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}

TPoint3D InverseTransformZAxis(const Matrix& m) {
    return InverseTransformAxis(m, UnitZ3D);
}
TPoint3D InverseTransformXAxis(const Matrix& m) {
    return InverseTransformAxis(m, UnitX3D);
}

}  // namespace pzw
