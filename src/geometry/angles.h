// Plane angles, arcs from bulges and the even-odd point-in-polygon test (x-y plane).
#pragma once

#include "geometry/point3d.h"

namespace pzw {

// Angle at V between the directions to P1 and P2, degrees 0..180; 0 when V meets P1 or P2.
double AngleAtVertex(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& V);
// Direction of v in degrees, 0 to below 360; 0 for a vector with all coordinates below 1e-8.
double VectorAngleInDegree(const TPoint3D& v);
// Into [0, 2 pi]; 2 pi itself stays.
double NormalizeAngleRad(double aAngle);
// 0 when the angle at P3 is zero (collinear beyond an end, or coincident).
double GetCircleRadiusFromPoints(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3);
// Centre and radius of the arc of a polyline segment; a bulge of 0 writes neither.
void GetArcCenterFromBulge(const TPoint3D& P1, const TPoint3D& P2, double aBulge, TPoint3D& aCenter,
                           double& aRadius);
// Radians about the centre; the end is raised by 2 pi when below the start.
void GetArcAnglesFromPoints(const TPoint3D& aCenter, const TPoint3D& aStartPoint, const TPoint3D& aEndPoint,
                            double& aStartAngle, double& aEndAngle);
// Q turned counter-clockwise about C in the plan; z of C.
TPoint3D RotatePointXY(const TPoint3D& C, const TPoint3D& Q, double aAngleInDeg);
// Even-odd rule on x and y; the polygon is closed implicitly.
bool IsPointInsidePolygon(const TPoint3D& P, const TPointList& aPolygon);

// One step of the even-odd rule: whether the edge from aPrev to aCur crosses the ray from
// (x, y) towards +x, each edge counting its lower end and not its upper one. z is not read.
template <class TPoint>
bool EdgeCrossesRay(double x, double y, const TPoint& aCur, const TPoint& aPrev) {
    const double lhs = (aPrev.y - aCur.y) * (x - aCur.x);
    const double rhs = (y - aCur.y) * (aPrev.x - aCur.x);
    return (aPrev.y <= y && y < aCur.y && lhs > rhs) || (aCur.y <= y && y < aPrev.y && lhs < rhs);
}

}  // namespace pzw
