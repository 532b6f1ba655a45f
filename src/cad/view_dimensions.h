// The limits of a drawing or a selection as three min/max pairs, with the scene scales that fit
// them into a window.
#pragma once

#include <cstdint>

#include "geometry/cube_points.h"
#include "geometry/point3d.h"

namespace pzw {

// One axis of the limits; kept in 80 bits.
class TCAD_ViewDimension {
  public:
    long double Min() const { return FMin; }
    long double Max() const { return FMax; }
    void SetMin(long double v) { FMin = v; }
    void SetMax(long double v) { FMax = v; }
    void Assign(const TCAD_ViewDimension& Source) { *this = Source; }
    void Init(long double AMax, long double AMin) {
        FMax = AMax;
        FMin = AMin;
    }
    long double Extent() const { return FMax - FMin; }

  private:
    long double FMin = 0;
    long double FMax = 0;
};

class TCAD_ViewDimensions {
  public:
    TCAD_ViewDimension& X() { return FXDimension; }
    TCAD_ViewDimension& Y() { return FYDimension; }
    TCAD_ViewDimension& Z() { return FZDimension; }
    const TCAD_ViewDimension& X() const { return FXDimension; }
    const TCAD_ViewDimension& Y() const { return FYDimension; }
    const TCAD_ViewDimension& Z() const { return FZDimension; }

    void Assign(const TCAD_ViewDimensions& Source) { *this = Source; }
    void Init(long double XMax, long double YMax, long double ZMax, long double XMin, long double YMin,
              long double ZMin);
    // The eight corners: corner i takes x from Max when bit value 1 of i is set, y by bit value
    // 2, z by 4.
    TPointList GetCubePoints() const;
    TPoint3D MinPoint() const;
    TPoint3D MaxPoint() const;

    // The scene scale at which the x-y extent fills a Width x Height window: 100 divided by the
    // result is what the window's longer side shows (an orthogonal camera with focal length 1
    // and near-plane bias 1). Both extents zero: 1.
    double CalculateScaleFromLimits(std::int32_t Width, std::int32_t Height) const;
    // The factor for the current scale of a perspective view: 0.95 x the smaller of the window
    // size over the projected corners' pixel extent, per axis. Both extents zero: 1.
    double CalculateScaleFromLimitsPerspective(std::int32_t Width, std::int32_t Height,
                                               const coord_convert& CAD2Screen, pMatrix OCS) const;

  private:
    TCAD_ViewDimension FYDimension, FXDimension, FZDimension;
};

// The box of the points mapped by aMatrix (no division); with no points the search start values
// (minimum 2147483647, maximum -2147483647).
TCAD_ViewDimensions MappedLimits(const TPointList& aPoints, const Matrix& aMatrix);

// The margin constant of the zoom fits, in per cent.
inline constexpr double kZoomMarginPercent = 5;
inline constexpr double kZoomMarginFactor = 1 - kZoomMarginPercent / 100;

}  // namespace pzw
