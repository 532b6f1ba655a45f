// Intersection points of pairs of entities for the intersection snap, in world coordinates:
// lines (and rays) with lines, arcs, circles and the straight segments of polylines, circles
// with circles and arcs, arcs with arcs, straight segments of polylines with each other.
// Partners of other kinds add nothing.
#pragma once

#include <array>
#include <vector>

#include "geometry/point_list.h"

namespace pzw {

class TCAD_Entity;
class TLine_;
class TCircle_;
class TArc_;

class TVertexList;

// The segments of a vertex list whose first vertex has no bulge (|bulge| <= aBulgeTolerance),
// the closing one of a closed list included, taken into the world from the object coordinates
// of aExtrusion; a given elevation replaces the vertices' z first.
std::vector<std::array<TPoint3D, 2>> StraightSegmentsInWorld(const TVertexList& aList, bool aClosed,
                                                             const TPoint3D& aExtrusion,
                                                             double aBulgeTolerance,
                                                             const double* aElevation);
// The crossings of every segment of a with every segment of b.
void IntersectSegments(const std::vector<std::array<TPoint3D, 2>>& a,
                       const std::vector<std::array<TPoint3D, 2>>& b, TPoint3DList& aList);
// Only points on the line's segment.
void IntersectLineWithEntity(const TLine_& aLine, const TCAD_Entity& aOther, TPoint3DList& aList);
// False when the partner has no routine and resets the answer (an ellipse).
bool IntersectCircleWithEntity(const TCircle_& aCircle, const TCAD_Entity& aOther, TPoint3DList& aList);
void IntersectArcWithEntity(const TArc_& aArc, const TCAD_Entity& aOther, TPoint3DList& aList);

}  // namespace pzw
