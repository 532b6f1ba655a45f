/*
 * Draws and picks two solid arrows, a straight one built from GLU cylinders and disks and a curved
 * one whose tube follows an arc. The straight arrow stands on its origin along z, and its drawing,
 * extents and rectangle tests are all worked out from the same lengths and radii. The curved arrow
 * first turns its angles into a node list, which BuildList then covers with rings, bands and fans.
 * That list is derived data: the constructor, CopyOwn and NotifyChange rebuild it, so a change of
 * angle, radius or segment count has to end in NotifyChange.
 */
#include "cad/arrows.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/cube_points.h"
#include "geometry/entity_utils.h"

namespace pzw {

namespace {

constexpr TPoint3D kArrowWorldZ{0, 0, 1};

// The full circle as a GLU disk sees it: from 0 over 360 degrees.
constexpr double kFullCircleStart = 0, kFullCircleSweep = 360;

// The unit vector in the object plane at an angle in degrees.
TPoint3D InPlane(double aAngleInDeg) {
    // On a counterclockwise arc the tangent is the direction 90 degrees further on: at angle 0 it
    // is InPlane(90), which is (0, 1, 0).
    const double a = aAngleInDeg * kDegToRad;
    return TPoint3D{std::cos(a), std::sin(a), 0};
}

// The point is stored in the axes given by the extrusion but the offset is in world axes, so the
// sum has to be formed in world coordinates; adding directly would move a tilted arrow in the
// wrong direction.
TPoint3D MoveThroughWorld(const TPoint3D& aOcsPoint, const TPoint3D& aExtrusion, const TPoint3D& d) {
    return aOcsPoint.FromOcsToWcs(aExtrusion).Add(d).FromWcsToOcs(aExtrusion);
}

}  // namespace

// ---- straight arrow ----

TArrow_::TArrow_(int aSegments, double aLengthSchaft, double aRadiusSchaft, double aRadiusSpitze,
                 double aLengthSpitze, const TPoint3D& aP1)
    : TArrow_() {
    FSegments = aSegments;
    FLoops = aSegments;
    // A cylinder needs at least one stack, even when the segment count is 0.
    FStacks = std::max(aSegments, 1);
    FLengthSchaft = aLengthSchaft;
    FRadiusSchaft = aRadiusSchaft;
    FRadiusSpitze = aRadiusSpitze;
    FLengthSpitze = aLengthSpitze;
    FThickness = 1;
    Fp1 = aP1;
}

// A new field of the arrow has to be added here as well, or copies lose it.
void TArrow_::CopyOwn(const TArrow_& s) {
    CopyQuadric(s);
    FLengthSchaft = s.FLengthSchaft;
    FLengthSpitze = s.FLengthSpitze;
    FRadiusSchaft = s.FRadiusSchaft;
    FRadiusSpitze = s.FRadiusSpitze;
    FSegments = s.FSegments;
    FLoops = s.FLoops;
}

void TArrow_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    (void)aStates;
    DrawQuadric(rci, [&](TGLFacade& gl, GLUquadric* q) {
        {
            // The cone on top of the shaft and its back, facing the shaft.
            TPushedMatrix tip(gl);
            // The tip starts where the shaft ends: with a shaft of 10 and a tip of 4, the back
            // ring lies at z = 10 and the apex at z = 14. The inner block confines this shift to
            // the tip, so the shaft still starts at the origin.
            MultMatrix(gl, TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FLengthSchaft}));
            gl.Cylinder(q, FRadiusSpitze, 0, FLengthSpitze, FSegments, FStacks);
            // A GLU disk faces +z by default, while the back of the tip and the bottom of the
            // shaft have to face -z.
            ApplyInvertedOrientation(gl, q);
            gl.Disk(q, FRadiusSchaft, FRadiusSpitze, FSegments, FLoops);
        }
        TPushedMatrix shaft(gl);
        // The ring before it left the orientation inverted, which would turn the shaft's normals
        // inwards.
        ApplyNormalOrientation(gl, q);
        gl.Cylinder(q, FRadiusSchaft, FRadiusSchaft, FLengthSchaft, FSegments, FStacks);
        ApplyInvertedOrientation(gl, q);
        gl.Disk(q, 0, FRadiusSchaft, FSegments, FLoops);
    });
}

// The tip radius sets the width and both lengths set the height: radius 2 with lengths 10 and 4
// gives a box from (-2, -2, 0) to (2, 2, 14).
void TArrow_::RebuildExtents() {
    const double r = FRadiusSpitze;
    ExtentsOfMeshPoints(GetBoxCorners(TPoint3D{-r, -r, 0}, TPoint3D{r, r, FLengthSchaft + FLengthSpitze}));
}

// Tests the same four pieces that BuildList draws, and one hit is enough. A change to the drawn
// shape has to be repeated here and in IsInsideRect3D.
bool TArrow_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const Matrix m = PickFrame(FCI).W;
    if (TCADEntityUtils::IsTouchRect_Cylinder(FRadiusSchaft, FRadiusSchaft, FLengthSchaft, FSegments, FStacks,
                                              RectP1, RectP2, FCI.map_fn, m) ||
        TCADEntityUtils::IsTouchRect_Disk(0, FRadiusSchaft, kFullCircleStart, kFullCircleSweep, FSegments,
                                          FLoops, RectP1, RectP2, FCI.map_fn, m))
        return true;
    // The left factor acts first, so the shift runs along the arrow's own axis before the pick
    // frame places it.
    const Matrix tip = TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FLengthSchaft}).MatrixMultiply(m);
    return TCADEntityUtils::IsTouchRect_Cylinder(FRadiusSpitze, 0, FLengthSpitze, FSegments, FStacks, RectP1,
                                                 RectP2, FCI.map_fn, tip) ||
           TCADEntityUtils::IsTouchRect_Disk(FRadiusSchaft, FRadiusSpitze, kFullCircleStart, kFullCircleSweep,
                                             FSegments, FLoops, RectP1, RectP2, FCI.map_fn, tip);
}

// All four pieces have to lie inside; the first one that does not ends the test.
bool TArrow_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const Matrix m = PickFrame(FCI).W;
    const Matrix tip = TMatrixUtils::TranslateMatrix(TPoint3D{0, 0, FLengthSchaft}).MatrixMultiply(m);
    return TCADEntityUtils::IsInsideRect_Cylinder(FRadiusSchaft, FRadiusSchaft, FLengthSchaft, FSegments,
                                                  FStacks, RectP1, RectP2, FCI.map_fn, m) &&
           TCADEntityUtils::IsInsideRect_Disk(0, FRadiusSchaft, kFullCircleStart, kFullCircleSweep, FSegments,
                                              FLoops, RectP1, RectP2, FCI.map_fn, m) &&
           TCADEntityUtils::IsInsideRect_Cylinder(FRadiusSpitze, 0, FLengthSpitze, FSegments, FStacks, RectP1,
                                                  RectP2, FCI.map_fn, tip) &&
           TCADEntityUtils::IsInsideRect_Disk(FRadiusSchaft, FRadiusSpitze, kFullCircleStart,
                                              kFullCircleSweep, FSegments, FLoops, RectP1, RectP2, FCI.map_fn,
                                              tip);
}

// The arrow is listed as a whole rather than by its nearest corner.
void TArrow_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
}

void TArrow_::Move_(const TPoint3D& Relativ_dPoint) {
    // With the extrusion along world z, both sets of axes agree and the base class can add the
    // offset directly. The return keeps the point from being moved twice.
    if (IsSamePoint(FExtrusion, kArrowWorldZ, 1e-10)) {
        TPoint_::Move_(Relativ_dPoint);
        return;
    }
    SetP1(MoveThroughWorld(Fp1, FExtrusion, Relativ_dPoint));
    NotifyChange(this);
}

// ---- curved arrow ----

TRoundArrow_::TRoundArrow_(int aSegments, double aStartAngle, double aEndAngle, double aRadius,
                           double aRadiusSchaft, double aRadiusSpitze, double aLengthSpitze,
                           const TPoint3D& aP1)
    : TRoundArrow_() {
    FSegments = aSegments;
    FStartAngle = aStartAngle;
    FEndAngle = aEndAngle;
    FRadius = aRadius;
    FRadiusSchaft = aRadiusSchaft;
    FRadiusSpitze = aRadiusSpitze;
    FLengthSpitze = aLengthSpitze;
    Fp1 = aP1;
    // Has to come last, as it reads the angles, the radius and the segment count set above;
    // without nodes BuildList draws nothing.
    RebuildNodes();
}

void TRoundArrow_::CopyOwn(const TRoundArrow_& s) {
    TPoint_::CopyOwn(s);
    FStartAngle = s.FStartAngle;
    FLengthSpitze = s.FLengthSpitze;
    FEndAngle = s.FEndAngle;
    FRadius = s.FRadius;
    FRadiusSchaft = s.FRadiusSchaft;
    FRadiusSpitze = s.FRadiusSpitze;
    FSegments = s.FSegments;
    // The nodes are derived again from the copied fields, so this has to follow them.
    RebuildNodes();
}

void TRoundArrow_::NotifyChange(TGLQMTSceneObject* Sender) {
    TPoint_::NotifyChange(Sender);
    RebuildNodes();
}

// Spreads nodes evenly over the arc, both ends included. From 0 to 90 degrees with 16 segments per
// full turn, the count is 4 and the nodes stand at 0, 30, 60 and 90 degrees.
void TRoundArrow_::RebuildNodes() {
    FNodes.Clear();
    const double a = FStartAngle * kDegToRad;
    double b = FEndAngle * kDegToRad;
    // An arc through zero gets one turn added: 350 to 10 degrees runs to 370, a span of 20.
    if (FEndAngle < FStartAngle) b += kTwoPi;
    const double span = b - a;
    // The detour through single precision absorbs tiny errors of the division before rounding. In
    // the default rounding mode a half goes to the even number, so 2.5 gives 2.
    const double count = std::nearbyint(static_cast<float>(span / kTwoPi * FSegments));
    // Written as a negation so that a NaN count is refused too. Equal angles give a count of 0 and
    // leave the list empty.
    if (!(count >= 1) || !std::isfinite(span)) return;
    // Limits the value before the conversion, since a double beyond the int range has no defined
    // result.
    const int n = static_cast<int>(std::min(count, double(INT32_MAX)));
    // A single node cannot be spaced: it stands at the start.
    const double step = n > 1 ? span / (n - 1) : 0;
    for (int k = 0; k < n; ++k)
        FNodes.AddNode(TPoint3D{FRadius * std::cos(a + k * step), FRadius * std::sin(a + k * step), 0});
    FNodes.NotifyChange();
}

void TRoundArrow_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    (void)aStates;
    const int n = FNodes.Count();
    const int segments = FSegments;
    // The code below reads node 0 and divides by both counts.
    if (n == 0 || segments <= 0) return;
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    // One entry more than there are segments: the last repeats the first after a full turn, which
    // closes the rings and lets band read index i + 1.
    std::vector<double> cosines(std::size_t(segments) + 1), sines(std::size_t(segments) + 1);
    for (int i = 0; i <= segments; ++i) {
        cosines[std::size_t(i)] = std::cos(i * kTwoPi / segments);
        sines[std::size_t(i)] = std::sin(i * kTwoPi / segments);
    }
    using TRing = std::vector<TPoint3D>;
    const TPoint3D X{1, 0, 0}, Z{0, 0, 1};
    // The ring about C across the path direction t: its axes have the length RadiusSchaft, its
    // points lie f times that from C.
    auto ring = [&](const TPoint3D& C, const TPoint3D& t, double f) {
        // For a path in the object plane, U points sideways in that plane and V along z. At angle
        // 0, t is (0, 1, 0), U is (-1, 0, 0) towards the centre and V is (0, 0, 1). The ring then
        // runs counterclockwise about t, which the winding of the fans and bands relies on.
        TPoint3D U = Z.Cross(t), V;
        // Z and t are parallel or t is zero, so their cross product gives no axis and X has to
        // stand in.
        if (U.VectorLength() < 1e-7) {
            if (t.VectorLength() < 1e-7) {
                U = X;
                V = Z;
            } else {
                U = X.Cross(t);
                V = t.Cross(U);
            }
        } else {
            V = t.Cross(U);
        }
        U = U.Normalize().Scale(FRadiusSchaft);
        V = V.Normalize().Scale(FRadiusSchaft);
        TRing r;
        r.reserve(cosines.size());
        for (std::size_t i = 0; i < cosines.size(); ++i)
            r.push_back(C.Add(U.Scale(cosines[i]).Add(V.Scale(sines[i])).Scale(f)));
        return r;
    };
    // Forward order turns the front face along the path direction, reverse order turns it back;
    // hence the start cap runs in reverse and the end cap forward.
    auto fan = [&](const TPoint3D& C, const TPoint3D& normal, const TRing& r, bool forward) {
        gl.Begin(GL_TRIANGLE_FAN);
        GLNormal(gl, normal);
        GLVertex(gl, C);
        if (forward)
            for (const TPoint3D& p : r) GLVertex(gl, p);
        else
            for (auto it = r.rbegin(); it != r.rend(); ++it) GLVertex(gl, *it);
        gl.End();
    };
    // The arc length divided by the circumference for FRadiusSchaft, used as the texture's span
    // along the path: 90 degrees with FRadius 10 and FRadiusSchaft 1 gives 2.5.
    const double g = ((FEndAngle - FStartAngle) / 360 * kTwoPi * FRadius) / (kTwoPi * FRadiusSchaft);
    auto band = [&](const TRing& A, const TRing& B, double t0) {
        const double t1 = t0 + g / n;
        for (int i = 0; i < segments; ++i) {
            const std::size_t a = std::size_t(i), b = a + 1;
            gl.Begin(GL_TRIANGLE_STRIP);
            // One flat normal for the whole quad, taken from the winding. Swapping the two rings
            // therefore flips normal and front face together: with the earlier ring as A the band
            // faces outwards, with the later one inwards.
            GLNormal(gl, A[b].Subtract(A[a]).Cross(B[a].Subtract(A[a])).Normalize());
            gl.TexCoord2d(double(i) / segments, t0);
            GLVertex(gl, A[a]);
            gl.TexCoord2d(double(i + 1) / segments, t0);
            GLVertex(gl, A[b]);
            gl.TexCoord2d(double(i) / segments, t1);
            GLVertex(gl, B[a]);
            gl.TexCoord2d(double(i + 1) / segments, t1);
            GLVertex(gl, B[b]);
            gl.End();
        }
    };
    const TPoint3D endTangent = InPlane(FEndAngle + 90);
    // The start cap.
    const TPoint3D first = FNodes.Items(0).AsVector();
    const TPoint3D startTangent = InPlane(FStartAngle + 90);
    TRing previous = ring(first, startTangent, FRadiusSchaft);
    fan(first, startTangent, previous, false);
    // The tube, each band both ways.
    for (int k = 1; k < n; ++k) {
        // The last ring takes the exact end tangent, so it lies in one plane with the end cap and
        // the base of the tip.
        const TPoint3D t = k == n - 1 ? endTangent : FNodes.Vector(k);
        TRing current = ring(FNodes.Items(k).AsVector(), t, FRadiusSchaft);
        band(current, previous, double(k) / n * g);
        band(previous, current, (k - 1) / g);
        previous = std::move(current);
    }
    // The end cap, the back of the tip both ways and the cone.
    const TPoint3D last = FNodes.Items(n - 1).AsVector();
    fan(last, endTangent, ring(last, endTangent, FRadiusSchaft), true);
    const TRing tipBase = ring(last, endTangent, FRadiusSpitze);
    fan(last, endTangent, tipBase, true);
    fan(last, endTangent, tipBase, false);
    // The same fan routine makes the cone, with its centre moved ahead along the tangent to become
    // the apex.
    fan(last.Add(endTangent.Scale(FLengthSpitze)), endTangent, tipBase, true);
}

// Covers the full circle whatever the angles are, widened by the larger of the two radii: FRadius
// 10 with radii 1 and 2 gives 12 in x and y and 2 in z, to both sides.
void TRoundArrow_::RebuildExtents() {
    const double tube = FRadiusSpitze > FRadiusSchaft ? FRadiusSpitze : FRadiusSchaft;
    const double r = FRadius + tube;
    ExtentsOfMeshPoints(GetBoxCorners(TPoint3D{-r, -r, -tube}, TPoint3D{r, r, tube}));
}

bool TRoundArrow_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const Matrix m = PickFrame(FCI).W;
    if (TCADEntityUtils::IsTouchRect_Torus(FRadius, FRadiusSchaft, FStartAngle, FEndAngle, FSegments,
                                           FSegments, RectP1, RectP2, FCI.map_fn, m))
        return true;
    // The cone stands at the end of the arc along its tangent.
    const double end = FEndAngle * kDegToRad;
    // The factors act from left to right: the cone is tilted out of z, turned in the plane,
    // shifted to the end of the arc and then placed by the pick frame. Shifting before turning
    // would swing it around the arc's centre.
    const Matrix cone =
        TMatrixUtils::RotateMatrix(kPi / 2, TPoint3D{0, 1, 0})
            .MatrixMultiply(TMatrixUtils::RotateMatrix(-(FEndAngle + 90) * kDegToRad, TPoint3D{0, 0, 1}))
            .MatrixMultiply(
                TMatrixUtils::TranslateMatrix(TPoint3D{FRadius * std::cos(end), FRadius * std::sin(end), 0}))
            .MatrixMultiply(m);
    return TCADEntityUtils::IsTouchRect_Cylinder(FRadiusSpitze, 0, FLengthSpitze, FSegments, FSegments,
                                                 RectP1, RectP2, FCI.map_fn, cone);
}

// Tests the corners of the extents box instead of the surface. As that box spans the full circle,
// a short arc counts as inside only when the rectangle holds the whole box.
bool TRoundArrow_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    // The box may be out of date after a change and has to be current before its corners are used.
    if (FEntityOptions & eoExtentsDirty) {
        ResetExtents();
        RebuildExtents();
    }
    // The rectangle may have been drawn in any direction, so its corners are sorted first.
    const int left = std::min(RectP1.X, RectP2.X), right = std::max(RectP1.X, RectP2.X);
    const int top = std::min(RectP1.Y, RectP2.Y), bottom = std::max(RectP1.Y, RectP2.Y);
    for (const TPoint3D& c : GetBoxCorners(FMaxExtent, FMinExtent)) {
        const TPoint w = FCI.map_fn(c, FCI.OCS);
        // The comparisons are strict: a corner exactly on the border counts as outside.
        if (!(w.X > left && w.X < right && w.Y > top && w.Y < bottom)) return false;
    }
    return true;
}

void TRoundArrow_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
}

// Takes the way through world coordinates for any extrusion. The nodes are relative to the arc's
// centre and do not depend on Fp1; NotifyChange rebuilds them all the same.
void TRoundArrow_::Move_(const TPoint3D& Relativ_dPoint) {
    Fp1 = MoveThroughWorld(Fp1, FExtrusion, Relativ_dPoint);
    NotifyChange(this);
}

}  // namespace pzw
