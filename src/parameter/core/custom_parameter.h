// The common base of every parameter object and the plane-geometry routines the parameter
// model, the perimeters, the rail layout and the drawings share.
#pragma once

#include <stdexcept>

#include "geometry/point3d.h"
#include "geometry/point_list.h"
#include "persist/persist_rtti.h"

namespace pzw {

// Raised when a parameter class that does not define Initialize is asked to.
class EAbstractError : public std::logic_error {
  public:
    using std::logic_error::logic_error;
};

// Persisted; adds no fields. Files never create a bare TCustomParameter.
class TCustomParameter : public TObject {
    PZW_PERSIST_CLASS(TCustomParameter)
  public:
    // Resets the inputs to their defaults (TInits). Every concrete parameter class overrides it.
    virtual void Initialize();
};

// The local date and time as days since 1899-12-30 (the fraction is the time of day).
double LocalNow();

// Limits of the points in the plan: Left the smallest x, Right the largest, Top the largest y,
// Bottom the smallest; z is ignored. No points: the inverted rectangle Left = 2147483647,
// Right = Top = -2147483647, Bottom = 2147483647, which any later point replaces.
// (The same limits of a plain point array, GetPointListLimits, come from geometry/point_list.h.)
TDblRect GetPoint3DListLimits(const TPoint3DList& aList);

// Direction of the vector in degrees, counter-clockwise from +x, within [0, 360]; 0 for a
// vector with all coordinates below 1e-8, 90 for one along z alone (VectorAngleInDegree of
// the geometry kernel).
double GetVectorAngle(const TPoint3D& aVector);

// The point at aAngle degrees on the circle of aRadius about aCenter, with the centre's z.
TPoint3D GetPointOnCircle(const TPoint3D& aCenter, double aRadius, double aAngle);

// The angle brought into [0, 360]: exactly 360 (or any positive multiple) stays 360, -360
// becomes 0. A non-finite angle has no direction and yields NaN.
double NormalizeAngle(double aAngle);

// Whether two plan outlines share area. Both are rounded to whole units (halves to even) and
// compared as cell regions by the even-odd rule, lower and left edges inside and upper and
// right edges outside: outlines that only touch do not overlap. An outline that cannot form a
// region (fewer than three points, a coordinate beyond +-2^30 units or not finite) overlaps
// nothing.
bool PolygonsOverlap(const TPointList& aFirst, const TPointList& aSecond);

}  // namespace pzw
