// The records of a snap or pick query: what the view hands every entity it asks (the pick
// square, the mapping of drawing points to window pixels, the reference point) and the answer
// the entities fill in. The view fills the query; the entities only read it.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/cube_points.h"
#include "geometry/matrix.h"
#include "geometry/point3d.h"

namespace pzw {

class TCAD_Entity;

// Snap modes: bit values of the document's OSMode and of a result's OsModeFlag.
inline constexpr int kSnapEndPoint = 1;
inline constexpr int kSnapMidPoint = 2;
inline constexpr int kSnapCenter = 4;
inline constexpr int kSnapNode = 8;
inline constexpr int kSnapQuadrant = 16;
inline constexpr int kSnapIntersection = 32;
inline constexpr int kSnapInsertion = 64;
inline constexpr int kSnapPerpendicular = 128;

struct TFangContextInfo {
    // Side of the pick square in window pixels.
    std::uint8_t Fangrectwidth = 10;
    // A drawing point through a matrix to window pixels (y downwards); the view's mapping.
    coord_convert map_fn;
    // The view's object matrix at the time of the query; null for none.
    pMatrix OCS = nullptr;
    // The last point the user gave, for perpendicular snaps; null when there is none.
    const TPoint3D* P = nullptr;
    // After a snap the flag found.
    std::int32_t Tag = 0;
    // The entity being drawn: it neither snaps nor is listed.
    const TCAD_Entity* ExcludeEntity = nullptr;
};

struct TFangResult {
    TPoint3D closest_vertex;
    int OsModeFlag = 0;
    // Squared window distance of the best point so far.
    double SquareDistance = 2147483647.0;
    // Every entity whose geometry touched the pick square (not owned).
    std::vector<TCAD_Entity*> EntityList;
    // The entity of the best point; null while nothing snapped.
    TCAD_Entity* Entity = nullptr;
};

}  // namespace pzw
