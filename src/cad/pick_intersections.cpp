/*
 * Turns entities into simple pieces and collects the world points where the pieces of two entities
 * cross. CutPieces takes the pieces from CutPiecesAsStored and, for an entity in a block list,
 * moves each through MapPiece; IntersectPieces then hands each pair to Cut, which picks the
 * routine for the two kinds. End points are kept in world coordinates but centres, angles and
 * ellipse axes in the object coordinates of the piece's normal, so a step that changes the normal
 * must convert these too. Results are appended to the caller's list, which is not cleared here.
 * Lines against planes and discs are tested directly, without pieces.
 */
#include "cad/pick_intersections.h"

#include <array>
#include <cmath>
#include <utility>

#include "cad/circle.h"
#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/lwcircle.h"
#include "cad/lwpolyline.h"
#include "cad/polyline.h"
#include "cad/sphere_plane.h"
#include "geometry/angles.h"
#include "geometry/intersections.h"

namespace pzw {

namespace {

constexpr TPoint3D kPickWorldZ{0, 0, 1};

TPoint3D ToWorld(const TPoint3D& p, const TPoint3D& aExtrusion) {
    return aExtrusion == kPickWorldZ ? p : p.FromOcsToWcs(aExtrusion);
}

// The segments of a vertex list, closing one last when closed: straight where the bulge is
// within the tolerance of 0, else the bulge arc (centre in the object coordinates).
void VertexPieces(const TVertexList& aList, bool aClosed, const TPoint3D& aExtrusion, double aStraight,
                  const double* aElevation, std::vector<TCutPiece>& aOut) {
    const int n = aList.Count();
    auto stored = [&](int i) {
        TPoint3D p = aList.Items(i).FP;
        // A given elevation replaces the z of every vertex; without one each vertex keeps its own.
        if (aElevation) p.z = *aElevation;
        return p;
    };
    auto segment = [&](int i, int j) {
        TCutPiece piece;
        // The bulge of the first vertex shapes the segment, so the closing segment takes that of
        // the last vertex.
        const double bulge = aList.Items(i).FBulge;
        piece.A = ToWorld(stored(i), aExtrusion);
        piece.B = ToWorld(stored(j), aExtrusion);
        if (std::fabs(bulge) > aStraight) {
            piece.Kind = TCutPiece::ckBulge;
            // The centre is worked out from the stored points, not from piece.A and piece.B,
            // because it must stay in the object coordinates of N.
            GetArcCenterFromBulge(stored(i), stored(j), bulge, piece.C, piece.R);
            piece.N = aExtrusion;
            piece.CounterClockwise = bulge > 0;
        }
        aOut.push_back(piece);
    };
    for (int i = 0; i + 1 < n; ++i) segment(i, i + 1);
    // A closed pair of vertices gives 0 to 1 and 1 to 0, which bulges can make two different arcs;
    // a single vertex gives nothing.
    if (aClosed && n > 1) segment(n - 1, 0);
}

// The crossings of the segment s with the whole ellipse e: in the ellipse's own frame (major
// axis along u, minor along v) the segment's plan meets (u / L)^2 + (v / qL)^2 = 1.
void CutEllipse(const TCutPiece& s, const TCutPiece& e, TPoint3DList& aList) {
    const double L = std::hypot(e.Axis.x, e.Axis.y), q = e.R;
    if (!(L > 0) || !(q > 0)) return;  // a degenerate ellipse has no points
    const TPoint3D ax{e.Axis.x / L, e.Axis.y / L, 0}, ay{-ax.y, ax.x, 0};
    // Scales the plan so that the ellipse becomes the unit circle round the origin. The height is
    // dropped, so the segment is cut as seen along the normal even when it lies off the ellipse's
    // plane.
    auto frame = [&](const TPoint3D& aWorld) {
        const TPoint3D o = aWorld.FromWcsToOcs(e.N).Subtract(e.C);
        return std::array<double, 2>{(o.x * ax.x + o.y * ax.y) / L, (o.x * ay.x + o.y * ay.y) / (q * L)};
    };
    const auto a = frame(s.A), b = frame(s.B);
    const double dx = b[0] - a[0], dy = b[1] - a[1];
    // Coefficients of |a + t(b - a)|^2 = 1. With L = 2, q = 0.5 and a segment from (-4, 0) to (4,
    // 0) in the ellipse's frame, a = (-2, 0) and b = (2, 0), so A = 16, B = -16, C = 3 and disc =
    // 64; t is 0.25 and 0.75, giving u = -2 and u = 2.
    const double A = dx * dx + dy * dy, B = 2 * (a[0] * dx + a[1] * dy), C = a[0] * a[0] + a[1] * a[1] - 1;
    const double disc = B * B - 4 * A * C;
    // A is 0 for a segment without length in the plan, such as one along the normal; leaving here
    // keeps the roots from dividing by it.
    if (!(A > 0) || disc < 0) return;
    const double root = std::sqrt(disc);
    const double roots[2] = {(-B - root) / (2 * A), (-B + root) / (2 * A)};
    for (int k = 0; k < (disc == 0 ? 1 : 2); ++k) {  // a touching line crosses once
        const double t = roots[k];
        if (t < 0 || t > 1) continue;
        const double u = (a[0] + t * dx) * L, v = (a[1] + t * dy) * q * L;
        const TPoint3D local{e.C.x + u * ax.x + v * ay.x, e.C.y + u * ax.y + v * ay.y, e.C.z};
        aList.Add(local.FromOcsToWcs(e.N));
    }
}

void Cut(TCutPiece p, TCutPiece q, TPoint3DList& aList) {
    // Ordering the pair by kind means that only half of the combinations need a case: an arc with
    // a segment becomes a segment with an arc.
    if (q.Kind < p.Kind) std::swap(p, q);
    if (q.Kind == TCutPiece::ckEllipse) {
        if (p.Kind == TCutPiece::ckSegment) CutEllipse(p, q, aList);
        return;  // other pieces do not cut an ellipse
    }
    TPoint3DList scratch;  // the arc routines filter the whole list they are given
    // Read by the segment cases only; after the swap a segment is in p whenever the pair has one.
    const TPoint3D d = p.B.Subtract(p.A);
    // The key is unique because ellipses have left above and the other kinds run from 0 to 3: a
    // circle with a bulge arc gives 1 * 4 + 3 = 7. A new kind placed before ckEllipse would need a
    // larger factor.
    switch (p.Kind * 4 + q.Kind) {
        case TCutPiece::ckSegment * 4 + TCutPiece::ckSegment: {
            TPoint3D r;
            if (IntersectLines(p.A, p.B, q.A, q.B, r, true, 1e-10)) aList.Add(r);
            return;
        }
        case TCutPiece::ckSegment * 4 + TCutPiece::ckCircle:
            IntersectLineCircle(p.A, d, q.C, q.N, q.R, scratch, true);
            break;
        case TCutPiece::ckSegment * 4 + TCutPiece::ckArc:
            IntersectLineArc(p.A, d, q.C, q.N, q.R, q.Start, q.End, scratch, true);
            break;
        case TCutPiece::ckSegment * 4 + TCutPiece::ckBulge:
            IntersectLineArcByPoints(p.A, d, q.C, q.N, q.R, q.A, q.B, q.CounterClockwise, scratch, true);
            break;
        case TCutPiece::ckCircle * 4 + TCutPiece::ckCircle:
            IntersectCircles(p.C, p.N, q.C, q.N, p.R, q.R, scratch);
            break;
        case TCutPiece::ckCircle * 4 + TCutPiece::ckArc:
            IntersectCircleArc(p.C, p.N, q.C, q.N, p.R, q.R, q.Start, q.End, scratch);
            break;
        case TCutPiece::ckCircle * 4 + TCutPiece::ckBulge:
            IntersectCircleArcByPoints(p.C, p.N, q.C, q.N, p.R, q.R, q.A, q.B, q.CounterClockwise, scratch);
            break;
        case TCutPiece::ckArc * 4 + TCutPiece::ckArc:
            IntersectArcs(p.C, p.N, q.C, q.N, p.R, q.R, p.Start, p.End, q.Start, q.End, scratch);
            break;
        case TCutPiece::ckArc * 4 + TCutPiece::ckBulge:
            IntersectArcArcByPoints(p.C, p.N, q.C, q.N, p.R, q.R, p.Start, p.End, q.A, q.B,
                                    q.CounterClockwise, scratch);
            break;
        default:  // bulge with bulge
            IntersectArcsByPoints(p.C, p.N, q.C, q.N, p.R, q.R, p.A, p.B, q.A, q.B, p.CounterClockwise,
                                  q.CounterClockwise, scratch);
            break;
    }
    aList.AddList(scratch);
}

// A piece of a block's entity where the block's insert puts it: points through the matrix, the
// normal turned with it, an arc's angles measured again in the object coordinates of the turned
// normal.
void MapPiece(TCutPiece& p, const Matrix& m) {
    const TPoint3D origin = TransformPointHomogeneous(TPoint3D{}, m);
    // Subtracting the image of the origin takes the matrix's translation out, so that directions
    // are turned and scaled but not moved.
    auto vector = [&](const TPoint3D& v) { return TransformPointHomogeneous(v, m).Subtract(origin); };
    p.A = TransformPointHomogeneous(p.A, m);
    p.B = TransformPointHomogeneous(p.B, m);
    if (p.Kind == TCutPiece::ckSegment) return;
    const TPoint3D n = vector(p.N).NormalizeOrOrigin();
    const TPoint3D centre = TransformPointHomogeneous(p.C.FromOcsToWcs(p.N), m);
    // Sends the direction at angle a through the old frame, the matrix and the new frame, and
    // measures it there. A quarter turn about the world Z takes angle 0 from (1, 0) to (0, 1),
    // which reads as pi / 2.
    auto angleOf = [&](double a) {
        const TPoint3D d = vector(TPoint3D{std::cos(a), std::sin(a), 0}.FromOcsToWcs(p.N)).FromWcsToOcs(n);
        return std::atan2(d.y, d.x);
    };
    if (p.Kind == TCutPiece::ckArc) {
        p.Start = angleOf(p.Start);
        p.End = angleOf(p.End);
    }
    // An ellipse's R is a ratio, so its size changes through the axis alone. Other radii grow by
    // the stretch of the object x axis: under a scale of 2 a radius of 3 becomes 6.
    if (p.Kind == TCutPiece::ckEllipse)
        p.Axis = vector(p.Axis.FromOcsToWcs(p.N)).FromWcsToOcs(n);  // the ratio stays
    else
        p.R *= vector(TPoint3D{1, 0, 0}.FromOcsToWcs(p.N)).VectorLength();
    // The normal is replaced only now because the centre, angles, axis and radius above are all
    // read in the frame of the old one.
    p.N = n;
    p.C = centre.FromWcsToOcs(n);
}

}  // namespace

std::vector<TCutPiece> CutPieces(const TCAD_Entity& aEntity) {
    std::vector<TCutPiece> out = CutPiecesAsStored(aEntity);
    const TCAD_EntityList* list = aEntity.ParentEntityList();
    if (list && list->ListType() == eltBlock)
        for (TCutPiece& p : out) MapPiece(p, list->parentMatrix());
    return out;
}

std::vector<TCutPiece> CutPiecesAsStored(const TCAD_Entity& aEntity) {
    std::vector<TCutPiece> out;
    // The first cast that matches decides, so a class derived from another one tested here must be
    // asked for before its base. An entity that matches none leaves the result empty and so
    // crosses nothing.
    if (const auto* line = dynamic_cast<const TLine_*>(&aEntity)) {
        TCutPiece piece;
        piece.A = line->P1();
        piece.B = line->P2();
        out.push_back(piece);
    } else if (const auto* face = dynamic_cast<const T3DFace_*>(&aEntity)) {
        for (int i = 0; i < 4; ++i) {
            TCutPiece piece;
            piece.A = ToWorld(face->P(i), face->Extrusion());
            piece.B = ToWorld(face->P((i + 1) % 4), face->Extrusion());
            out.push_back(piece);
        }
    } else if (const auto* ellipse = dynamic_cast<const TEllipse_*>(&aEntity)) {
        TCutPiece piece;
        piece.Kind = TCutPiece::ckEllipse;
        piece.C = ellipse->P1();
        piece.N = ellipse->Extrusion();
        piece.R = ellipse->Radius();
        // P2 is turned into the object frame but not shifted by the centre: CutEllipse takes it as
        // an offset whose length is the major half axis.
        piece.Axis = ellipse->P2().FromWcsToOcs(ellipse->Extrusion());
        out.push_back(piece);
    } else if (const auto* arc = dynamic_cast<const TArc_*>(&aEntity)) {
        TCutPiece piece;
        piece.Kind = TCutPiece::ckArc;
        piece.C = arc->P1();
        piece.N = arc->Extrusion();
        piece.R = arc->Radius();
        piece.Start = arc->StartAngle();
        piece.End = arc->EndAngle();
        out.push_back(piece);
    } else if (const auto* circle = dynamic_cast<const TCircle_*>(&aEntity)) {
        TCutPiece piece;
        piece.Kind = TCutPiece::ckCircle;
        piece.C = circle->P1();
        piece.N = circle->Extrusion();
        piece.R = circle->Radius();
        out.push_back(piece);
    } else if (const auto* lwCircle = dynamic_cast<const TLWCircle_*>(&aEntity)) {
        TCutPiece piece;
        piece.Kind = TCutPiece::ckCircle;
        piece.C = lwCircle->P1();
        piece.N = lwCircle->Extrusion();
        piece.R = lwCircle->Radius();
        out.push_back(piece);
    } else if (const auto* lw = dynamic_cast<const TLWPolyline_*>(&aEntity)) {
        const double elevation = lw->Flag38();
        VertexPieces(lw->VertexList(), lw->Closed(), lw->Extrusion(), 1e-12, &elevation, out);
    } else if (const auto* pl = dynamic_cast<const TPolyline_*>(&aEntity)) {
        // With a tolerance of 0 any bulge other than 0 makes an arc here, while lightweight
        // polylines treat bulges up to 1e-12 as straight.
        VertexPieces(pl->VertexList(), pl->Closed(), pl->Extrusion(), 0, nullptr, out);
    }
    return out;
}

void IntersectPieces(const std::vector<TCutPiece>& a, const std::vector<TCutPiece>& b, TPoint3DList& aList) {
    // Nothing here merges equal points, so a crossing at a corner shared by two pieces can be
    // reported by both.
    for (const TCutPiece& p : a)
        for (const TCutPiece& q : b) Cut(p, q, aList);
}

bool IntersectLineWithPlane(const TLine_& aLine, const TPlane_& aPlane, TPoint3DList& aList,
                            bool aSegmentOnly) {
    const TPoint3D n = aPlane.Extrusion();
    const TPoint3D onPlane = aPlane.P1().FromOcsToWcs(n);
    // The plane as n.x * x + n.y * y + n.z * z + d = 0: a normal of (0, 0, 1) through a point at z
    // = 5 gives (0, 0, 1, -5).
    const TPlaneCoefficients plane{n.x, n.y, n.z, -n.Dot(onPlane)};
    TPoint3D r;
    switch (IntersectLinePlane(aLine.P1(), aLine.P1().NormalizedDirection(aLine.P2()), plane, r)) {
        case 1:
            // The plane routine gets only a point and a direction, so the limit to the segment has
            // to be applied afterwards.
            if (aSegmentOnly && !r.IsOnLineSegment(aLine.P1(), aLine.P2())) return false;
            aList.Add(r);
            return true;
        case 2:
            aList.Add(aLine.P1());
            return true;
        default:
            return false;
    }
}

bool IntersectLineWithDisc(const TLine_& aLine, const TDisc_& aDisc, TPoint3DList& aList, bool aSegmentOnly) {
    const TPoint3D d = aLine.P2().Subtract(aLine.P1());
    // The outer circle comes first and the first circle with a crossing ends the search, so a line
    // through both reports only the outer points. The list is new for each radius so that its
    // count speaks for that circle alone.
    for (const double r : {aDisc.Radius(), aDisc.InnerRadius()}) {
        TPoint3DList found;
        IntersectLineCircle(aLine.P1(), d, aDisc.P1(), aDisc.Extrusion(), r, found, aSegmentOnly);
        if (found.Count() == 0) continue;
        aList.AddList(found);
        return true;
    }
    return false;
}

}  // namespace pzw
