// Selection-window tests shared by the drawing entities: points, screen segments and the
// edges of tessellated quadrics (cylinders and cones, partial disks, partial tori).
#pragma once

#include <cstdint>

#include "geometry/cube_points.h"
#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

class TCADEntityUtils {
  public:
    TCADEntityUtils() = delete;
    // Left <= x <= Right and Top <= y <= Bottom (y downwards here), all inclusive.
    static bool IsPointInRect(const TPoint2D& aP, const TDblRect& aRect);
    // aRectP1 is the top-left, aRectP2 the bottom-right corner; right and bottom edges exclusive.
    static bool IsLineInRect(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                             const TPoint& aRectP2);
    // Corners in any order, edges included.
    static bool IsTouchRect_Point(const TPoint& aPointP1, const TPoint& aRectP1, const TPoint& aRectP2);
    static bool IsTouchRect_Line(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                                 const TPoint& aRectP2);

    static bool IsInsideRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                      int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                      const coord_convert& mapfn, Matrix aMatrix);
    static bool IsTouchRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                     int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                     const coord_convert& mapfn, Matrix aMatrix);
    // Angles in degrees.
    static bool IsInsideRect_Disk(double innerRadius, double outerRadius, double startAngle,
                                  double sweepAngle, int Slices, int loops, const TPoint& RectP1,
                                  const TPoint& RectP2, const coord_convert& mapfn, Matrix aMatrix);
    static bool IsTouchRect_Disk(double innerRadius, double outerRadius, double startAngle, double sweepAngle,
                                 int Slices, int loops, const TPoint& RectP1, const TPoint& RectP2,
                                 const coord_convert& mapfn, Matrix aMatrix);
    static bool IsTouchRect_Torus(double majorRadius, double minorRadius, double startAngle, double EndAngle,
                                  int Rings, int Sides, const TPoint& RectP1, const TPoint& RectP2,
                                  const coord_convert& mapfn, Matrix aMatrix);
};

}  // namespace pzw
