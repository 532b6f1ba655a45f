// Box corners with their zoom-to-fit scales, the tolerant point test, bit helpers and ragged lines.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

// Screen position in pixels, y downwards.
struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
};

// Maps a point through the view's object matrix to the screen; supplied by the view.
using coord_convert = std::function<TPoint(const TPoint3D&, pMatrix)>;

// Corner k takes x from the maximum when bit value 1 of k is set, y by bit value 2, z by 4.
class TCubePoints {
  public:
    void Initialize(const TPoint3D& emin, const TPoint3D& emax);
    TPoint3D GetItem(int Index) const { return FPoints[static_cast<std::size_t>(Index)]; }
    void SetItem(int Index, const TPoint3D& Value) { FPoints[static_cast<std::size_t>(Index)] = Value; }
    // The searches start from -/+2147483647.
    double MinX() const;
    double MinY() const;
    double MinZ() const;
    double MaxX() const;
    double MaxY() const;
    double MaxZ() const;
    void Transform(const Matrix& M);
    double CalculateScaleFromCubePoints(std::int32_t Width, std::int32_t Height) const;
    double CalculateScaleFromCubePointsPerspective(std::int32_t Width, std::int32_t Height,
                                                   const coord_convert& CAD2Screen, const Matrix& OCS) const;

  private:
    std::array<TPoint3D, 8> FPoints{};
};

// Each difference, formed in 80 bits, within the tolerance; 0 selects 1e-16.
bool IsSamePoint(const TPoint3D& P1, const TPoint3D& P2, double aTolerance);
TPointList GetBoxCorners(const TPoint3D& aFirst, const TPoint3D& aSecond);
// Corner k takes x from P1 when bit value 1 of k is set, else from P2; mapped homogeneously.
TPointList GetTransformedBoxCorners(const TPoint3D& P1, const TPoint3D& P2, const Matrix& aMatrix);
// Bit (n mod 32); numbers 8 to 31 read false and change nothing in a byte.
bool GetBit_Byte(std::uint8_t aValue, std::uint8_t n);
void SetBit_Byte(std::uint8_t& aValue, std::uint8_t n, bool aFlag);
bool GetBit_Integer(std::int32_t aValue, std::uint8_t n);
void SetBit_Integer(std::int32_t& aValue, std::uint8_t n, bool aFlag);
// c + 1 points from S to E, the inner ones displaced to one side by 0 to 0.9 times a; the same
// line always gets the same displacements.
TPointList GetRaggedLinePoints(const TPoint3D& S, const TPoint3D& E, int c, double a);

}  // namespace pzw
