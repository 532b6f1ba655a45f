// Point generators: circles, arcs, regular polygons, squares and elliptic arcs (radians).
#pragma once

#include "geometry/point3d.h"
#include "geometry/point_list.h"

namespace pzw {

class TPointUtils {
  public:
    TPointUtils() = delete;
    // Both ends included; a full circle gives aSegments points, the last repeating the first.
    static TPointList GetArcPoints(const TPoint3D& aCenter, double aRadius, double aStartAngle,
                                   double aEndAngle, int aSegments, bool aClockwise);
    static TPointList GetArcPoints(double aRadius, double aStartAngle, double aEndAngle, int aSegments,
                                   bool aClockwise);
    // aSegments + 1 points, the last repeating the first.
    static TPointList GetCirclePoints(const TPoint3D& aCenter, double aRadius, int aSegments);
    static TPointList GetCirclePoints(double aRadius, int aSegments);
    static TPointList2D GetCirclePoints(const TPoint2D& aCenter, double aRadius, int aSegments);
    static void GetCirclePoints(TPoint2DList& aTarget, const TPoint2D& aCenter, double aRadius,
                                int aSegments);
    // aVertices points about the origin at the radius aDiameter / 2, not closed.
    static TPointList GetRegularPolygon(int aVertices, double aDiameter, double aStartAngleRad);
    // Counter-clockwise from the lower left corner, not closed.
    static TPointList GetSquarePoints(const TPoint3D& aCenter, double aLength);
};

// aCount points (at least 2) spread evenly from aStart over aSweep (radians), both ends included,
// on the circle about aCenter in the plane z = aCenter.z.
TPointList ArcPointsBySweep(const TPoint3D& aCenter, double aRadius, double aStart, double aSweep,
                            long long aCount);

// Elliptic arc about the origin: the parameter t gives L cos t along the axis plus
// ratio L sin t along the axis turned by +90 degrees.
TPointList GetEllipseArcPoints(const TPoint3D& aMajorAxis, double aRatio, double aStartParam,
                               double aEndParam);
TPointList GetEllipseArcPointsAt(const TPoint3D& aCenter, const TPoint3D& aMajorAxis, double aRatio,
                                 double aStartParam, double aEndParam);

}  // namespace pzw
