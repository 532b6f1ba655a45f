/*
 * Draws and picks a circle kept as a list of outline points, flat or extruded along its z axis by
 * a signed thickness, and the annulus derived from it. The outline comes from radius and segment
 * count in RebuildVirtualPoints and is cached, so it has to be rebuilt after either changes;
 * NotifyChange does this. Extents, line-type pieces, wire drawing and picking work from these
 * cached points, while filled drawing also uses quadrics built from the radius. BuildList tries
 * line-type pieces first, then draws filled or as lines.
 */
#include "cad/lwcircle.h"

#include <algorithm>
#include <cmath>

#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/pick_intersections.h"
#include "cad/polyline.h"
#include "geometry/angles.h"
#include "geometry/entity_utils.h"
#include "geometry/point_utils.h"

namespace pzw {

namespace {

// The height is signed, so a negative thickness gives a copy below the outline.
TPointList Raised(const TPointList& aPoints, double aHeight) {
    TPointList out;
    out.reserve(aPoints.size());
    for (const TPoint3D& p : aPoints) out.push_back(p.IncZ(aHeight));
    return out;
}

}  // namespace

// ---- lightweight circle ----

TLWCircle_::TLWCircle_() {
    FEntityKind = 38;
    // DrawOutlines and DrawFilled divide the thickness by this, so it must not be 0.
    FStacks = 1;
    RebuildVirtualPoints();
}

TLWCircle_::TLWCircle_(const TPoint3D& aCenter, double aRadius) : TLWCircle_() {
    Fp1 = aCenter;
    FRadius = aRadius;
    // The delegated constructor built the outline with radius 0. During construction the call
    // reaches this class's version even for a disc, which is why the disc's constructors rebuild
    // again.
    RebuildVirtualPoints();
}

void TLWCircle_::SetSegments(int v) {
    // Clamped before the cast to a byte: 300 becomes 255, where the bare cast would give 44.
    SetAnnounced(FSegments, static_cast<std::uint8_t>(std::clamp(v, 3, 255)));
}

void TLWCircle_::SetLoops(int v) {
    SetAnnounced(FLoops, std::max(v, 1));
}

// The rebuild comes last because it reads the copied values. It is virtual, so a disc copies its
// inner radius before calling this.
void TLWCircle_::CopyOwn(const TLWCircle_& s) {
    CopyQuadric(s);
    FRadius = s.FRadius;
    FSegments = s.FSegments;
    FLoops = s.FLoops;
    RebuildVirtualPoints();
}

void TLWCircle_::RebuildVirtualPoints() {
    FVirtualPoints = TPointUtils::GetCirclePoints(FRadius, FSegments);
}

// Both outlines use the same segment count, so they have matching numbers of points.
void TDisc_::RebuildVirtualPoints() {
    TLWCircle_::RebuildVirtualPoints();
    FInnerPoints = TPointUtils::GetCirclePoints(FInnerRadius, FSegments);
}

void TLWCircle_::NotifyChange(TGLQMTSceneObject* Sender) {
    FVirtualPoints.clear();
    // Done before the inherited notification, so whatever that triggers finds the new outline.
    RebuildVirtualPoints();
    TQuadricPoint_::NotifyChange(Sender);
}

GLenum TLWCircle_::GetPolygonMode() const {
    return (FVXFlag & 1) ? TCAD_Entity::GetPolygonMode() : GL_LINE;
}

// The rotation is the left factor and so acts on object points before the placement; the other
// order would swing the centre around the origin.
void TLWCircle_::RebuildOCS_WCS() {
    TQuadricPoint_::RebuildOCS_WCS();
    *FOCS_WCS = TMatrixUtils::RotateMatrix(FAngle * kDegToRad, TPoint3D{0, 0, 1}).MatrixMultiply(*FOCS_WCS);
}

void TLWCircle_::RebuildExtents() {
    TPointList points = FVirtualPoints;
    if (FThickness != 0) {
        const TPointList top = Raised(FVirtualPoints, FThickness);
        points.insert(points.end(), top.begin(), top.end());
    }
    ExtentsOfMeshPoints(points);
}

// The points are in object coordinates; ExplodePath applies the matrix to bring them into the
// world.
TLTypeGeometry TLWCircle_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkPaths;
    g.Paths = {FVirtualPoints};
    g.OCS_WCS = const_cast<TLWCircle_*>(this)->OCS_WCS();
    return g;
}

void TLWCircle_::DrawOutlines(TGLFacade& gl, double aThickness, const TPointList* aInnerPoints) const {
    auto ring = [&](const TPointList& aPoints, double z) {
        gl.Begin(GL_LINE_STRIP);
        for (const TPoint3D& p : aPoints) gl.Vertex3d(p.x, p.y, z);
        gl.End();
    };
    for (const TPointList* outline : {&FVirtualPoints, aInnerPoints}) {
        if (!outline || outline->empty()) continue;
        ring(*outline, 0);
        if (aThickness == 0) continue;
        // A thickness of 6 with 3 stacks puts rings at 2, 4 and 6, besides the one at 0.
        for (int k = 1; k <= FStacks; ++k) ring(*outline, k * aThickness / FStacks);
        gl.Begin(GL_LINES);
        for (const TPoint3D& p : *outline) {
            gl.Vertex3d(p.x, p.y, 0);
            gl.Vertex3d(p.x, p.y, aThickness);
        }
        gl.End();
    }
}

void TLWCircle_::DrawFilled(TGLFacade& gl, double aThickness, double aInner,
                            const TPointList* aInnerPoints) const {
    const bool textured = !FPrivateBrush.empty();
    TQuadric q(gl);
    if (aThickness == 0) {
        // Both faces.
        PrepareQuadric(gl, q.Q, textured);
        gl.Disk(q.Q, aInner, FRadius, FSegments, FLoops);
        ApplyInvertedOrientation(gl, q.Q);
        gl.Disk(q.Q, aInner, FRadius, FSegments, FLoops);
        return;
    }
    PrepareQuadric(gl, q.Q, false);
    // Keeps the sign of the thickness, so textured walls built from it run downwards for a
    // negative one.
    const double h = aThickness / FStacks;
    // The bottom faces down, the top up, whichever way the thickness runs.
    auto caps = [&] {
        // With a thickness of -4 the disk at z 0 is the upper one and faces up; the one at -4 then
        // faces down.
        if (aThickness <= 0)
            ApplyNormalOrientation(gl, q.Q);
        else
            ApplyInvertedOrientation(gl, q.Q);
        gl.Disk(q.Q, aInner, FRadius, FSegments, FLoops);
        TPushedMatrix top(gl);
        MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, aThickness}));
        if (aThickness <= 0)
            ApplyInvertedOrientation(gl, q.Q);
        else
            ApplyNormalOrientation(gl, q.Q);
        gl.Disk(q.Q, aInner, FRadius, FSegments, FLoops);
    };
    if (textured) {
        // The texture wraps once around, and one texture height climbs one circumference.
        const double dt = std::fabs(h) / (kTwoPi * FRadius);
        // Builds each stack at the same local height and moves the matrix by h after it; climb
        // undoes the sum of these moves. With radius 1 and h = 3.14, dt is about 0.5, so stack 1
        // starts its texture at 0.5, where stack 0 ended.
        auto walls = [&](const TPointList& aPoints) {
            TPushedMatrix climb(gl);
            for (int k = 0; k < FStacks; ++k) {
                for (std::size_t i = 0; i + 1 < aPoints.size(); ++i) {
                    const TPoint3D a = aPoints[i], b = aPoints[i + 1];
                    DrawTexturedSideQuad(gl, a, b, b.IncZ(h), a.IncZ(h), true, double(i) / FSegments, k * dt,
                                         1.0 / FSegments, dt);
                }
                MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, h}));
            }
        };
        walls(FVirtualPoints);
        if (aInnerPoints) walls(*aInnerPoints);
        // A quarter turn about z leaves the round caps in place and changes just how their texture
        // lies.
        TPushedMatrix turned(gl);
        MultMatrix(gl, TMatrixUtils::RotateMatrix(-kPi / 2, TPoint3D{0, 0, 1}));
        caps();
        return;
    }
    // The quadric's height must not be negative, so a thickness of -4 is drawn from z -4 upwards
    // by 4.
    auto cylinder = [&](double r) {
        if (aThickness > 0) {
            gl.Cylinder(q.Q, r, r, aThickness, FSegments, FStacks);
            return;
        }
        TPushedMatrix down(gl);
        MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, aThickness}));
        gl.Cylinder(q.Q, r, r, -aThickness, FSegments, FStacks);
    };
    cylinder(FRadius);
    if (aInnerPoints) {
        // The inner wall has to face the axis. The orientation stays inverted afterwards, which
        // does no harm as caps sets its own before each disk.
        ApplyInvertedOrientation(gl, q.Q);
        cylinder(aInner);
    }
    caps();
}

void TLWCircle_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    // Comes before MultMatrix because the pieces are already in world coordinates; the object
    // matrix would place them twice.
    if (DrawLineTypePieces(rci, aStates, FThickness != 0)) return;
    MultMatrix(gl, OCS_WCS());
    // A thickness this close to 0 takes the flat path, so no walls of almost no height are built.
    const double thickness = std::fabs(FThickness) <= 1e-12 ? 0 : FThickness;
    double inner = 0;
    const TPointList* innerPoints = InnerOutline(inner);
    if (FVXFlag & 1)
        DrawFilled(gl, thickness, inner, innerPoints);
    else
        DrawOutlines(gl, thickness, innerPoints);
}

// ---- picking ----

bool TLWCircle_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame pick = PickFrame(FCI);
    // The raised copy is built and tested only when the base outline already lies inside.
    if (!AllPointsInside(pick, FVirtualPoints, RectP1, RectP2)) return false;
    return FThickness == 0 || AllPointsInside(pick, Raised(FVirtualPoints, FThickness), RectP1, RectP2);
}

bool TLWCircle_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    // The last point repeats the first: its vertical is the first one's.
    const bool thick = FThickness != 0;
    // With 32 segments there are 33 points and 32 distinct verticals. The test for an empty
    // outline keeps the unsigned size from wrapping below 0.
    return ExtrudedPathTouches(
        PickFrame(FCI), FVirtualPoints,
        thick ? Raised(TPointUtils::GetCirclePoints(FRadius, FSegments), FThickness) : TPointList{}, thick,
        false, FVirtualPoints.empty() ? 0 : FVirtualPoints.size() - 1, RectP1, RectP2);
}

bool TLWCircle_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const bool thick = FThickness != 0;
    const TPointList& base = FVirtualPoints;
    return ExtrudedPathHolds(PickFrame(FCI), base, thick ? Raised(base, FThickness) : TPointList{}, thick,
                             base.size() > 2, !base.empty() && !(base.front() == base.back()), aPoint);
}

void TLWCircle_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // Nothing is offered unless the cursor touches the outline or lies inside the shape.
    if (!TouchesPickSquare(P_, FCI) && !Is_Point_Inside_Object3D(P_, FCI)) return;
    if (!ListInResult(FCI, aFangResult)) return;
    const TPickFrame pick = PickFrame(FCI);
    OfferCentreAndQuadrants(pick, P_, aFangResult, FRadius, FRadius);
    if (FCI.P && SnapModeOn(kSnapPerpendicular)) {
        // The direction towards the last point, taken back by the angle the outline is turned.
        const TPoint3D centre = TransformPointHomogeneous(TPoint3D{}, pick.R);
        const double w = VectorAngleInDegree(FCI.P->Subtract(centre));
        // The object matrix adds FAngle again: for a direction of 90 degrees and an angle of 30
        // the local point lies at 60 and ends up at 90.
        OfferSnap(pick, P_, aFangResult, kSnapPerpendicular, TPoint3D{}.NewPointPolar(FRadius, w - FAngle));
    }
}

bool TLWCircle_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // The circle's own pieces are cut once and reused for each partner.
    const std::vector<TCutPiece> own = CutPieces(*this);
    // A world point in the frame the pick matrices map: the object coordinates of the centre,
    // turned back by the angle.
    const Matrix unturn = TMatrixUtils::RotateMatrix(-FAngle * kDegToRad, TPoint3D{0, 0, 1});
    const bool worldZ = IsSamePoint(FExtrusion, TPoint3D{0, 0, 1}, 1e-10);
    return SnapIntersections(
        P, inx, FCI, aFangResult, true,
        [&](const TCAD_Entity& other, TPoint3DList& points) {
            if (dynamic_cast<const TEllipse_*>(&other)) return false;  // no routine cuts an ellipse
            // A disc also passes the TLWCircle_ cast, so it serves as a partner although it
            // reports no crossings itself. Other kinds add no points but still return true.
            if (dynamic_cast<const TArc_*>(&other) || dynamic_cast<const TLWCircle_*>(&other) ||
                dynamic_cast<const TCircle_*>(&other) || dynamic_cast<const TLWPolyline_*>(&other) ||
                dynamic_cast<const TPolyline_*>(&other) || dynamic_cast<const T3DFace_*>(&other))
                IntersectPieces(own, CutPieces(other), points);
            return true;
        },
        [&](const TPoint3D& x) {
            // For a centre of (10, 0), an angle of 90 and the default extrusion, the world point
            // (10, 5) becomes (0, 5) and then (5, 0).
            const TPoint3D local = (worldZ ? x : x.FromWcsToOcs(FExtrusion)).Subtract(Fp1);
            return TransformPointAffine(local, unturn);
        });
}

}  // namespace pzw
