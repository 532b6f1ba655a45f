// Intersection points of pairs of entities for the intersection snap, in world coordinates:
// lines (and rays) with lines, arcs and circles, circles with circles and arcs, arcs with arcs.
// Partners of other kinds add nothing.
#pragma once

#include "geometry/point_list.h"

namespace pzw {

class TCAD_Entity;
class TLine_;
class TCircle_;
class TArc_;

// Only points on the line's segment.
void IntersectLineWithEntity(const TLine_& aLine, const TCAD_Entity& aOther, TPoint3DList& aList);
// False when the partner has no routine and resets the answer (an ellipse).
bool IntersectCircleWithEntity(const TCircle_& aCircle, const TCAD_Entity& aOther, TPoint3DList& aList);
void IntersectArcWithEntity(const TArc_& aArc, const TCAD_Entity& aOther, TPoint3DList& aList);

}  // namespace pzw
