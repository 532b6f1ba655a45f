// Intersection points of pairs of entities for the intersection snap, in world coordinates.
// Every entity that can be cut is taken as pieces: bounded straight segments (lines, face
// edges, straight polyline segments), full circles (also lightweight circles and the outer
// circle of discs), arcs by their angles and bulge arcs of
// polylines by their end points, whole ellipses; two entities cross where their pieces do
// (an ellipse only with segments). Texts, points and the other kinds have no pieces.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/point3d.h"
#include "geometry/point_list.h"

namespace pzw {

class TCAD_Entity;
class TLine_;
class TPlane_;
class TDisc_;

struct TCutPiece {
    enum TKind : std::uint8_t { ckSegment, ckCircle, ckArc, ckBulge, ckEllipse };
    TKind Kind = ckSegment;
    // A segment's or bulge arc's end points, in world coordinates.
    TPoint3D A, B;
    // A circle's or arc's centre in the object coordinates of the normal N.
    TPoint3D C, N{0, 0, 1};
    double R = 0;
    // An arc's angles (radians, counter-clockwise).
    double Start = 0, End = 0;
    // A bulge arc runs counter-clockwise from A to B (else from B to A).
    bool CounterClockwise = true;
    // An ellipse: its major axis in the object coordinates (the ratio of the minor one in R);
    // it is cut as a whole, by segments only.
    TPoint3D Axis;
};

// The pieces of an entity; none for kinds that are not cut. The pieces of an entity of a block
// list are placed by the list's parent matrix (where the block's insert puts them).
std::vector<TCutPiece> CutPieces(const TCAD_Entity& aEntity);
// The pieces in the entity's own world coordinates, whatever list it is in.
std::vector<TCutPiece> CutPiecesAsStored(const TCAD_Entity& aEntity);
// The crossings of every piece of a with every piece of b, appended in that order.
void IntersectPieces(const std::vector<TCutPiece>& a, const std::vector<TCutPiece>& b, TPoint3DList& aList);

// Where the line from P1 to P2 (only between them when aSegmentOnly) meets the whole plane of a
// plane entity (its point and normal, not only its rectangle); P1 when the line lies in it.
bool IntersectLineWithPlane(const TLine_& aLine, const TPlane_& aPlane, TPoint3DList& aList,
                            bool aSegmentOnly);
// The crossings with the outer circle of a disc; only where there are none, those with the inner
// circle.
bool IntersectLineWithDisc(const TLine_& aLine, const TDisc_& aDisc, TPoint3DList& aList, bool aSegmentOnly);

}  // namespace pzw
