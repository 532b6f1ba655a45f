// Convex hull of plane points (monotone chain).
#pragma once

#include "geometry/point3d.h"

namespace pzw {

// The hull counter-clockwise from the point with the smallest x (then y), first vertex not
// repeated. Collinear points on the hull stay when aKeepCollinear. The input is unchanged.
void ConvexHull2D(const TPointList2D& aPoints, bool aKeepCollinear, TPointList2D& aHull);

}  // namespace pzw
