// Intersections of lines, rays, planes, circles, arcs and closed polygons in space.
// Circle and arc centres are given in the object coordinate system of their normal; the points
// found are world coordinates. Arcs run counter-clockwise. Result lists are appended to (only
// IntersectLinePolygon clears its list), so callers pass an empty list.
#pragma once

#include <cstdint>

#include "geometry/point3d.h"
#include "geometry/point_list.h"

namespace pzw {

// a x + b y + c z + d = 0 with a unit normal (a, b, c).
struct TPlaneCoefficients {
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;
};

// 1: one crossing point in R; 2: the line lies in the plane (R = P); 0: none.
std::uint8_t IntersectLinePlane(const TPoint3D& P, const TPoint3D& D, const TPlaneCoefficients& aPlane,
                                TPoint3D& R);
// Only a point in front of the origin counts.
bool IntersectRayPlane(const TPoint3D& O, const TPoint3D& D, const TPoint3D& Q, const TPoint3D& N,
                       TPoint3D& R);
bool IntersectRayPlaneNormalized(const TPoint3D& O, const TPoint3D& D, const TPoint3D& N, const TPoint3D& Q,
                                 TPoint3D& R);
// Closest approach of the lines P1-P2 and Q1-Q2, accepted up to a distance of about 0.2371.
// R is the point on line P; s and t the parameters on both lines.
bool IntersectLinesEx(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                      TPoint3D& R, long double& s, long double& t, bool aSegmentsOnly,
                      long double aTolerance);
bool IntersectLines(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& Q1, const TPoint3D& Q2,
                    TPoint3D& R, bool aSegmentsOnly, long double aTolerance);
bool IntersectLineCircle(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N, double r,
                         TPoint3DList& aList, bool aSegmentOnly);
// Filters the whole list it is given.
bool IntersectLineArc(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N, double r,
                      double aStartAngle, double aEndAngle, TPoint3DList& aList, bool aSegmentOnly);
// The arc runs counter-clockwise from A to B when aCounterClockwise, else from B to A.
bool IntersectLineArcByPoints(const TPoint3D& P, const TPoint3D& D, const TPoint3D& C, const TPoint3D& N,
                              double r, const TPoint3D& A, const TPoint3D& B, bool aCounterClockwise,
                              TPoint3DList& aList, bool aSegmentOnly);
// Planes given by a point (its z is the plane's offset) and a unit normal.
bool IntersectPlanes(const TPoint3D& P1, const TPoint3D& N1, const TPoint3D& P2, const TPoint3D& N2,
                     TPoint3D& aLinePoint, TPoint3D& aLineDirection);
bool IntersectCircles(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                      double r1, double r2, TPoint3DList& aList);
bool IntersectCircleArc(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                        double r1, double r2, double aStartAngle, double aEndAngle, TPoint3DList& aList);
bool IntersectCircleArcByPoints(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2,
                                const TPoint3D& N2, double r1, double r2, const TPoint3D& A,
                                const TPoint3D& B, bool aCounterClockwise, TPoint3DList& aList);
bool IntersectArcs(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2, double r1,
                   double r2, double aStart1, double aEnd1, double aStart2, double aEnd2,
                   TPoint3DList& aList);
bool IntersectArcArcByPoints(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                             double r1, double r2, double aStart1, double aEnd1, const TPoint3D& A2,
                             const TPoint3D& B2, bool aCounterClockwise2, TPoint3DList& aList);
bool IntersectArcsByPoints(const TPoint3D& C1, const TPoint3D& N1, const TPoint3D& C2, const TPoint3D& N2,
                           double r1, double r2, const TPoint3D& A1, const TPoint3D& B1, const TPoint3D& A2,
                           const TPoint3D& B2, bool aCounterClockwise1, bool aCounterClockwise2,
                           TPoint3DList& aList);
// Clears the list; each crossing with an edge of the closed polygon once, in edge order.
bool IntersectLinePolygon(const TPoint3D& P1, const TPoint3D& P2, const TPointList& aPolygon,
                          TPoint3DList& aList, bool aSegmentOnly);

}  // namespace pzw
