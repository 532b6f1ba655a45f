/*
 * Builds, draws, measures and exports circles, arcs and ellipses, which a thickness turns into
 * cylinders, cones, tubes or curved walls. Constructors and change notices rebuild FVirtualPoints,
 * the outline in object coordinates, from which line type pieces, the drawing of arcs and their
 * extents are made. Circles are drawn mostly with GLU quadrics, while textured walls and filled
 * arc walls go face by face through DrawTexturedSideQuad. Drawing happens inside a pushed matrix,
 * so the caller's matrix is back afterwards.
 */
#include "cad/circle.h"

#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "geometry/angles.h"
#include "geometry/point_utils.h"

namespace pzw {

// ---- quadric base ----

void TQuadricPoint_::SetNormals(TNormalSmoothing v) {
    // An unchanged value must not cause a rebuild. For a new one the change flag is set before the
    // notice goes out, so that receivers already find it.
    if (v == FNormals) return;
    FNormals = v;
    FChanges |= ocStructure;
    NotifyEntityDataChange();
}

void TQuadricPoint_::SetNormalDirection(TNormalDirection v) {
    if (v == FNormalDirection) return;
    FNormalDirection = v;
    FChanges |= ocStructure;
    NotifyEntityDataChange();
}

void TQuadricPoint_::ApplyNormalOrientation(TGLFacade& gl, GLUquadric* q) const {
    gl.QuadricOrientation(q, FNormalDirection == ndInside ? GLU_INSIDE : GLU_OUTSIDE);
}

void TQuadricPoint_::ApplyInvertedOrientation(TGLFacade& gl, GLUquadric* q) const {
    // Used for the faces that look the other way, such as the back of a disk or the inner wall of
    // a tube.
    gl.QuadricOrientation(q, FNormalDirection == ndInside ? GLU_OUTSIDE : GLU_INSIDE);
}

void TQuadricPoint_::DrawQuadric(TRenderContextInfo& rci,
                                 const std::function<void(TGLFacade&, GLUquadric*)>& aDraw) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    TQuadric q(gl);
    // aDraw gets the quadric ready for use and draws in object coordinates.
    PrepareQuadric(gl, q.Q, !FPrivateBrush.empty());
    aDraw(gl, q.Q);
}

void TQuadricPoint_::PrepareQuadric(TGLFacade& gl, GLUquadric* q, bool aTexture) const {
    gl.QuadricDrawStyle(q, GLU_FILL);
    gl.QuadricNormals(q, FNormals == nsFlat ? GLU_FLAT : FNormals == nsSmooth ? GLU_SMOOTH : GLU_NONE);
    ApplyNormalOrientation(gl, q);
    gl.QuadricTexture(q, aTexture);
}

// ---- circle ----

TCircle_::TCircle_(const TPoint3D& aCenter, double aRadius) : FRadius(aRadius), FTopRadius(aRadius) {
    // The kind has to be set before the outline is built, because BuildVirtualPoints does nothing
    // for a kind other than its own.
    FEntityKind = 3;
    Fp1 = aCenter;
    BuildVirtualPoints();
}

void TCircle_::CopyOwn(const TCircle_& s) {
    CopyQuadric(s);
    FRadius = s.FRadius;
    FTopRadius = s.FTopRadius;
    FSegments = s.FSegments;
    FLoops = s.FLoops;
    // The outline is derived data and is rebuilt last, since it depends on the radius and segment
    // count copied above.
    BuildVirtualPoints();
}

void TCircle_::SetSegments(int v) {
    // Clamping precedes the narrowing to eight bits: 300 becomes 255, where a bare cast would give
    // 44. Fewer than 3 segments would enclose no area.
    SetAnnounced(FSegments, static_cast<std::uint8_t>(std::clamp(v, 3, 255)));
}

void TCircle_::SetLoops(int v) {
    SetAnnounced(FLoops, std::max(v, 1));
}

void TCircle_::BuildVirtualPoints() {
    if (FEntityKind == 3) FVirtualPoints = TPointUtils::GetCirclePoints(FRadius, FSegments);
}

void TCircle_::NotifyChange(TGLQMTSceneObject* Sender) {
    // Clearing first leaves no stale points if the builder returns early for a foreign kind. The
    // base is told last, when the new outline is in place.
    FVirtualPoints.clear();
    BuildVirtualPoints();
    TQuadricPoint_::NotifyChange(Sender);
}

GLenum TCircle_::GetPolygonMode() const {
    // Bit 1 of FVXFlag stands for a filled surface; without it polygons appear as wire lines.
    return (FVXFlag & 1) ? TCAD_Entity::GetPolygonMode() : GL_LINE;
}

void TCircle_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    // Takes the corners of the square around each circle, not the circle itself. The box therefore
    // encloses the circle but may be too large: radius 5 turned by 45 degrees in its plane reaches
    // 7.07.
    for (const double sx : {-1.0, 1.0})
        for (const double sy : {-1.0, 1.0}) {
            ExtendExtents(TransformPointAffine(TPoint3D{sx * FRadius, sy * FRadius, 0}, m));
            if (FThickness != 0)
                ExtendExtents(
                    TransformPointAffine(TPoint3D{sx * FTopRadius, sy * FTopRadius, FThickness}, m));
        }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

TLTypeGeometry TCircle_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkPaths;
    g.Paths = {FVirtualPoints};
    // OCS_WCS() is not a const method, hence the cast.
    g.OCS_WCS = const_cast<TCircle_*>(this)->OCS_WCS();
    return g;
}

void TCircle_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    // This comes before the object matrix is applied, because LTypeGeometry hands over that matrix
    // along with the outline. The last argument is true just for a straight cylinder, not for a
    // cone.
    if (DrawLineTypePieces(rci, aStates, FThickness != 0 && FTopRadius == FRadius)) return;
    MultMatrix(gl, OCS_WCS());
    const bool filled = (FVXFlag & 1) != 0;
    const bool ring = (FVXFlag & 2) != 0;
    // In a circle FAngle is the inner radius of the ring: FRadius 5 and FAngle 3 leave a band 2
    // wide.
    const double inner = ring ? FAngle : 0;
    const bool textured = !FPrivateBrush.empty();
    if (FThickness == 0) {
        if (filled) {
            TQuadric q(gl);
            PrepareQuadric(gl, q.Q, textured);
            gl.Disk(q.Q, inner, FRadius, FSegments, FLoops);
            // The disk is drawn again with reversed orientation, which supplies normals for a view
            // from behind.
            ApplyInvertedOrientation(gl, q.Q);
            gl.Disk(q.Q, inner, FRadius, FSegments, FLoops);
            return;
        }
        auto strip = [&](double r) {
            gl.Begin(GL_LINE_STRIP);
            const double step = kTwoPi / FSegments;
            // The loop stops short of the full turn and the vertex at angle 0 is then set
            // explicitly, so the outline closes exactly whatever the rounding of the steps.
            for (int i = 0; i * step < kTwoPi; ++i)
                gl.Vertex3d(r * std::cos(i * step), r * std::sin(i * step), 0);
            gl.Vertex3d(r, 0, 0);
            gl.End();
        };
        strip(FRadius);
        if (ring) strip(FAngle);
        return;
    }
    // Cylinder, cone or tube; with a material the walls are faces of their own whose texture
    // runs once around and by the height over the circumference up.
    const int stacks = std::max(1, int(std::ceil(std::fabs(FThickness / (FRadius * kTwoPi)))));
    // The stack count grows by one for each circumference of height: radius 1 and thickness 10
    // give ceil(10 / 6.28) = 2.
    TQuadric q(gl);
    PrepareQuadric(gl, q.Q, textured);
    // GLU builds a cylinder upwards from z = 0 and takes no negative height. For thickness -4 the
    // origin moves to z = -4 and the radii change places, so aBottom still ends up at z = 0.
    auto wall = [&](double aBottom, double aTop) {
        if (FThickness > 0) {
            gl.Cylinder(q.Q, aBottom, aTop, FThickness, FSegments, stacks);
        } else {
            TPushedMatrix down(gl);
            MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FThickness}));
            gl.Cylinder(q.Q, aTop, aBottom, -FThickness, FSegments, stacks);
        }
    };
    // A disk's normal points along +z, so the lower cap needs the reversed orientation to face
    // outwards; with negative thickness the base is the upper cap. A cone ending in a point gets
    // no top cap. The orientation stays changed afterwards, so a wall drawn later must set its
    // own.
    auto caps = [&](double aInner) {
        if (FThickness <= 0)
            ApplyNormalOrientation(gl, q.Q);
        else
            ApplyInvertedOrientation(gl, q.Q);
        gl.Disk(q.Q, aInner, FRadius, FSegments, stacks);
        if (FTopRadius > 0) {
            TPushedMatrix up(gl);
            MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FThickness}));
            if (FThickness <= 0)
                ApplyInvertedOrientation(gl, q.Q);
            else
                ApplyNormalOrientation(gl, q.Q);
            gl.Disk(q.Q, aInner, FTopRadius, FSegments, stacks);
        }
    };
    const double texHeight = std::fabs(FThickness) / (FRadius * kTwoPi);
    // Side faces between the circle of radius aBottom at z = 0 and that of aTop at the top.
    auto texturedWall = [&](double aBottom, double aTop, const Matrix* aTurn) {
        TPointList base = TPointUtils::GetCirclePoints(aBottom, FSegments);
        TPointList top = TPointUtils::GetCirclePoints(aTop, FSegments);
        for (TPoint3D& p : top) p.z = FThickness;
        if (aTurn) {
            for (TPoint3D& p : base) p = TransformPointAffine(p, *aTurn);
            for (TPoint3D& p : top) p = TransformPointAffine(p, *aTurn);
        }
        // Both circles have the same number of points, so equal indexes form a side face. With 32
        // segments face 8 starts at s = 0.25.
        for (std::size_t i = 0; i + 1 < base.size(); ++i)
            DrawTexturedSideQuad(gl, base[i], base[i + 1], top[i + 1], top[i], true, double(i) / FSegments, 0,
                                 1.0 / FSegments, texHeight);
    };
    if (ring) {
        TPushedMatrix tube(gl);
        if (textured) {
            // Here the outer wall is turned a quarter and the caps stay, while the solid body
            // below turns its caps back a quarter. Wall and cap textures thus keep the same
            // position relative to each other in both.
            const Matrix turn = TMatrixUtils::RotateMatrix(kPi / 2, TPoint3D{0, 0, 1});
            texturedWall(FRadius, FTopRadius, &turn);
        } else {
            wall(FRadius, FTopRadius);
        }
        caps(FAngle);
        if (!textured) {
            ApplyInvertedOrientation(gl, q.Q);
            wall(FAngle, FAngle);
        } else if (FAngle != 0) {
            texturedWall(FAngle, FAngle, nullptr);
        }
        return;
    }
    ApplyNormalOrientation(gl, q.Q);
    if (textured) {
        texturedWall(FRadius, FTopRadius, nullptr);
        TPushedMatrix turned(gl);
        MultMatrix(gl, TMatrixUtils::RotateMatrix(-kPi / 2, TPoint3D{0, 0, 1}));
        caps(0);
        return;
    }
    wall(FRadius, FTopRadius);
    // Without a material the caps depend on the fill bit, and an unfilled cylinder stays open; the
    // textured branch above draws them regardless.
    if (filled) caps(0);
}

void TQuadricPoint_::DrawTexturedSideQuad(TGLFacade& gl, TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D,
                                          bool aBothFaces, double s, double t0, double ds, double dt) const {
    // A to B runs along the outline, D belongs to A and C to B at the other height. Edges without
    // length or with the same direction span no face and would give no usable normal.
    const TPoint3D ab = B.Subtract(A), ad = D.Subtract(A);
    if (ab.VectorLength() == 0 || ad.VectorLength() == 0) return;
    if (ab.Normalize() == ad.Normalize()) return;
    TPoint3D n = ab.Cross(ad).Normalize();
    // With negative thickness D and C lie below A and B, and the cross product points inwards on a
    // counterclockwise outline. Swapping the edges puts the lower one first, as for positive
    // thickness, and negating the normal turns it outwards again.
    if (FThickness < 0) {
        std::swap(A, D);
        std::swap(B, C);
        n = n.Negate();
    }
    const double s1 = s + ds, t1 = t0 + dt;
    auto strip = [&](const TPoint3D& nrm, const TPoint3D& p0, const TPoint3D& p1, const TPoint3D& p2,
                     const TPoint3D& p3) {
        gl.Begin(GL_TRIANGLE_STRIP);
        gl.Normal3d(nrm.x, nrm.y, nrm.z);
        gl.TexCoord2d(s, t0);
        gl.Vertex3d(p0.x, p0.y, p0.z);
        gl.TexCoord2d(s1, t0);
        gl.Vertex3d(p1.x, p1.y, p1.z);
        gl.TexCoord2d(s, t1);
        gl.Vertex3d(p2.x, p2.y, p2.z);
        gl.TexCoord2d(s1, t1);
        gl.Vertex3d(p3.x, p3.y, p3.z);
        gl.End();
    };
    // D comes before C because a triangle strip zigzags: A, B, D and then D, B, C. The back swaps
    // left and right, which reverses the winding and keeps the texture from appearing mirrored.
    strip(n, A, B, D, C);
    if (aBothFaces) strip(n.Negate(), B, A, C, D);
}

ICadExchangeEntity* TCircle_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    ICadExchangeEntity& e = aBlock.AddCircle(TCadPoint{Fp1.x, Fp1.y, Fp1.z}, FRadius);
    WriteExchangeCommon(e);
    return &e;
}

ICadExchangeEntity* TArc_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // Passes the stored angles, not the mirrored range that OutlineRange yields inside a hatch
    // list.
    ICadExchangeEntity& e = aBlock.AddArc(TCadPoint{Fp1.x, Fp1.y, Fp1.z}, FRadius, FAngle, FEndAngle);
    WriteExchangeCommon(e);
    return &e;
}

ICadExchangeEntity* TEllipse_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // The outline is drawn from the major axis's direction in the object plane at its full length.
    const TPoint3D majorOcs = FP2.FromWcsToOcs(FExtrusion);
    const double inPlane = std::hypot(majorOcs.x, majorOcs.y), length = FP2.VectorLength();
    // The negated comparisons also catch NaN. Null is returned before anything is added to the
    // block, so callers must be ready for it.
    if (!(inPlane > 0) || !std::isfinite(length) || !(FRadius > 0) || !std::isfinite(FRadius)) return nullptr;
    // The direction comes from the projection and the size from the whole axis: (3, 0, 4) in
    // object coordinates becomes (5, 0, 0).
    const TPoint3D major =
        TPoint3D{majorOcs.x / inPlane * length, majorOcs.y / inPlane * length, 0}.FromOcsToWcs(FExtrusion);
    const TPoint3D center = Fp1.FromOcsToWcs(FExtrusion);
    double ratio = FRadius, start = FAngle, end = FEndAngle;
    TPoint3D axis = major;
    // The ratio passed on is at most 1. With extrusion (0, 0, 1), major axis (1, 0, 0) and ratio
    // 2, the new axis is (0, 2, 0) and the ratio 0.5. Parameters count from the major axis, so the
    // old pi / 2 becomes 0.
    if (ratio > 1) {
        // The minor axis, extrusion x major axis, becomes the major one.
        axis = FExtrusion.Cross(major).Scale(ratio);
        ratio = 1 / ratio;
        start -= kPi / 2;
        end -= kPi / 2;
    }
    ICadExchangeEntity& e = aBlock.AddEllipse(TCadPoint{center.x, center.y, center.z},
                                              TCadPoint{axis.x, axis.y, axis.z}, ratio, start, end);
    WriteExchangeCommon(e);
    return &e;
}

// ---- arc ----

TArc_::TArc_(const TPoint3D& aCenter, double aRadius, double aStartAngle, double aEndAngle)
    : FEndAngle(aEndAngle) {
    FEntityKind = 4;
    Fp1 = aCenter;
    FRadius = FTopRadius = aRadius;
    FAngle = aStartAngle;
    BuildVirtualPoints();
}

void TArc_::OutlineRange(double& aStart, double& aEnd) const {
    aStart = FAngle;
    aEnd = FEndAngle;
    // In a hatch list without bit 128 the arc is mirrored at the x axis. Start and end change
    // places to keep the sweep running forwards: 0.5 to 1.5 becomes 4.78 to 5.78.
    if (FParentEntityList && FParentEntityList->ListType() == eltHatchlist && (FVXFlag & 128) == 0) {
        aStart = kTwoPi - FEndAngle;
        aEnd = kTwoPi - FAngle;
    }
}

void TArc_::BuildVirtualPoints() {
    if (FEntityKind != 4) return;
    double start = 0, end = 0;
    OutlineRange(start, end);
    FVirtualPoints = TPointUtils::GetArcPoints(FRadius, start, end, FSegments, false);
}

void TArc_::RebuildExtents() {
    if (FVirtualPoints.empty()) return;  // no extents: the flag stays
    const Matrix& m = OCS_WCS();
    // Unlike the full circle, an arc is measured by its outline points, so the box covers just the
    // part drawn.
    for (const TPoint3D& p : FVirtualPoints) {
        ExtendExtents(TransformPointAffine(p, m));
        if (FThickness != 0) ExtendExtents(TransformPointAffine(p.IncZ(FThickness), m));
    }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

// ---- ellipse ----

TEllipse_::TEllipse_(const TPoint3D& aCenter, const TPoint3D& aMajorAxis, double aRatio, double aStartParam,
                     double aEndParam)
    : TArc_(aCenter, aRatio, aStartParam, aEndParam), FP2(aMajorAxis) {
    // The arc constructor has already built an outline with the ratio as radius; setting the kind
    // and building again replaces it.
    FEntityKind = 8;
    BuildVirtualPoints();
}

void TEllipse_::SetP2(const TPoint3D& v) {
    // Differences within the tolerance are dropped without a notice, and the old axis stays.
    if (IsSamePoint(v, FP2, 1e-10)) return;
    FP2 = v;
    Announce();
}

void TEllipse_::BuildVirtualPoints() {
    if (FEntityKind != 8) return;
    double start = 0, end = 0;
    OutlineRange(start, end);
    // FP2 is held in world coordinates and has to be brought into the object plane first. FRadius
    // is the axis ratio here, not a length.
    FVirtualPoints = GetEllipseArcPoints(FP2.FromWcsToOcs(FExtrusion), FRadius, start, end);
}

bool TArc_::IsClosedOutline() const {
    const double a = NormalizeAngle2Pi(FAngle), b = NormalizeAngle2Pi(FEndAngle);
    // The tolerance grows with the angles, about 6e-12 near 6, and does not fall below 1e-12.
    return std::fabs(a - b) <= 1e-12 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

std::vector<double> TArc_::QuadrantAngles() const {
    std::vector<double> out;
    if (std::fabs(FAngle - FEndAngle) <= 1e-12) return out;
    const double start = NormalizeAngleRad(FAngle);
    double end = NormalizeAngleRad(FEndAngle);
    // An end not after the start belongs to the next turn, which is why the loop covers two turns.
    // From 3 to 1 the end becomes 7.28 and the result is 3.14, 4.71 and 6.28, not reduced to one
    // turn. The start itself counts, the end does not.
    if (end <= start) end += kTwoPi;
    for (int k = 0; k < 8; ++k) {
        const double a = k * (kPi / 2);
        if (start <= a && a < end) out.push_back(a);
    }
    return out;
}

void TArc_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    if (DrawLineTypePieces(rci, aStates, false)) return;
    MultMatrix(gl, OCS_WCS());
    auto strip = [&](double z) {
        gl.Begin(GL_LINE_STRIP);
        for (const TPoint3D& p : FVirtualPoints) gl.Vertex3d(p.x, p.y, z);
        gl.End();
    };
    if (std::fabs(FThickness) < 1e-12) {
        strip(0);
        return;
    }
    if (FVXFlag & 1) {
        // The surface in stacks of faces between the outline and its raised copy; the texture
        // runs along the arc by segments and up by the height over the circumference.
        const double h = FThickness / FStacks;
        const double arcLength = FRadius * (FEndAngle - FAngle);
        const double dt = std::fabs(h) / (FRadius * kTwoPi);
        // Thickness 6 in 3 stacks gives bands from 0 to 2, 2 to 4 and 4 to 6. A negative thickness
        // makes h negative, and DrawTexturedSideQuad puts the edges in order.
        for (int d = 0; d < FStacks; ++d)
            for (std::size_t i = 0; i + 1 < FVirtualPoints.size(); ++i) {
                const TPoint3D a = FVirtualPoints[i].SetZ(d * h), b = FVirtualPoints[i + 1].SetZ(d * h);
                DrawTexturedSideQuad(gl, a, b, b.SetZ((d + 1) * h), a.SetZ((d + 1) * h), true,
                                     double(i) / FSegments, d * std::fabs(h) / arcLength, 1.0 / FSegments,
                                     dt);
            }
        return;
    }
    strip(0);
    // The wire form repeats the outline at the top of each stack; the last fraction is exactly 1,
    // so that copy meets the ends of the upright lines below.
    for (int d = 1; d <= FStacks; ++d) strip(double(d) / FStacks * FThickness);
    gl.Begin(GL_LINES);
    for (const TPoint3D& p : FVirtualPoints) {
        gl.Vertex3d(p.x, p.y, 0);
        gl.Vertex3d(p.x, p.y, FThickness);
    }
    gl.End();
}

}  // namespace pzw
