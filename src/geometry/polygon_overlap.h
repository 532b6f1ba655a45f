// Exact decisions about whether two grid regions (polygon_region.h) share a cell, taken on
// their integer outlines without sweeping them: the clear cases are answered, the thin ones left
// to the sweep.
#pragma once

#include <optional>
#include <vector>

#include "geometry/polygon_region.h"

namespace pzw {

// False when the outlines neither meet nor hold each other (then no cell centre can lie in
// both); true when a cell centre near the outlines' centres or vertices lies strictly inside
// both (then that cell belongs to both regions); none otherwise. Outlines as for
// TPolygonRegion::Create (closing point dropped, coordinates within its range); an outline of
// fewer than three points is no region and answers false.
std::optional<bool> DecideRegionsIntersect(const std::vector<TIntPoint>& aLeft,
                                           const std::vector<TIntPoint>& aRight);

}  // namespace pzw
