// What the rail strings of a layout keep clear of where the slab has openings: the openings'
// outlines, the pieces of the design perimeter that lie in an opening's shadow and the two lines
// that bound each shadow out to the perimeter at 6 d. The result checks find a string across any
// of them (message 2003); the layouts leave the places free from which a string would reach one.
// Lengths in the layout's unit (millimetres for the European and Swiss codes).
#pragma once

#include <vector>

#include "geometry/point3d.h"

namespace pzw {

class TAussparungList;
class TCustomRundschnitt;
class TSchienenstrang;

// One straight piece a string must not reach. A string reaches it when its footprint, lengthened
// by ExtraReach and widened by Clearance on either side of its axis, meets the piece.
struct TStrangObstacle {
    TPoint3D P1;
    TPoint3D P2;
    double ExtraReach = 0.0;
    double Clearance = 0.0;
};

// Half the width of a rail and a margin: the clear distance of a string's axis from an opening's
// edge and from a shadow line.
inline constexpr double kObstacleClearance = 20.0;

// The obstacles of a slab: every edge of every opening (clearance kObstacleClearance); every
// piece of the design perimeter aNachweisschnitt in an opening's shadow (arcs as chords), which a
// string's centre line must not reach within 200 beyond its end; and, for each run of shadowed
// pieces of the perimeter at 6 d aSchnitt6d, the lines from the run's rail-axis centres through
// its two ends (clearance kObstacleClearance). Nothing without openings.
std::vector<TStrangObstacle> OpeningObstacles(const TAussparungList& aAussparungen,
                                              const TCustomRundschnitt& aNachweisschnitt,
                                              const TCustomRundschnitt& aSchnitt6d);

// Whether the laid string reaches one of the obstacles: its axis from its first rail's start to
// its end (Length from M, as its footprint), lengthened and widened as each obstacle says.
bool StrangReachesObstacle(const TSchienenstrang& aStrang, const std::vector<TStrangObstacle>& aObstacles);

// The parameters t in [0, 1] of the piece aP1 + t (aP2 - aP1) that lie within the strip of plan
// points whose coordinate along aNormal, measured from aOrigin, lies in [aFrom, aTo]; false when
// no part of the piece does.
bool ClipToSlab(const TPoint3D& aP1, const TPoint3D& aP2, const TPoint3D& aOrigin, const TPoint3D& aNormal,
                double aFrom, double aTo, double& aT0, double& aT1);

}  // namespace pzw
