/*
 * Draws, measures and picks a solid sphere and a flat rectangle, both modelled about the object
 * origin and put in place by OCS_WCS. One corner list serves the rectangle's extents, its
 * selection tests and its window rectangle, while drawing and snapping write the same half sizes
 * out themselves. Changes to the rectangle's shape go through one helper that marks the extents
 * stale and reports a changed structure, and the rebuilds here then work from the current fields.
 */
#include "cad/sphere_plane.h"

#include <algorithm>
#include <cmath>

#include "cad/document.h"

namespace pzw {

// ---- sphere ----

void TSphere_::SetRadius(double v) {
    if (SameValue(v, FRadius)) return;
    FRadius = v;
    Announce();
}

void TSphere_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    (void)aStates;
    DrawQuadric(rci, [&](TGLFacade& gl, GLUquadric* q) { gl.Sphere(q, FRadius, FSegments, FSegments); });
}

// The object origin mapped to the world is the centre, and two opposite corners are enough to span
// the box. Radius 2 about (5, 0, 0) gives (7, 2, 2) and (3, -2, -2).
void TSphere_::RebuildExtents() {
    const TPoint3D c = TransformPointAffine(TPoint3D{}, OCS_WCS());
    const TPoint3D r{FRadius, FRadius, FRadius};
    ExtendExtents(c.Add(r));
    ExtendExtents(c.Subtract(r));
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void TSphere_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // Only the window point of the centre counts.
    if (!TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    OfferSnap(PickFrame(FCI), P_, aFangResult, kSnapNode, TPoint3D{});
}

// ---- plane ----

void TPlane_::SetXScope(float v) {
    // Capped before the comparison, so writing 3 over a stored 1 is no change and triggers no
    // redraw.
    SetShape(FXScope, std::min(v, 1.0f));
}

void TPlane_::SetYScope(float v) {
    SetShape(FYScope, std::min(v, 1.0f));
}

void TPlane_::CopyOwn(const TPlane_& s) {
    TPoint_::CopyOwn(s);
    FXOffset = s.FXOffset;
    FYOffset = s.FYOffset;
    FXScope = s.FXScope;
    FYScope = s.FYScope;
    FWidth = s.FWidth;
    FHeight = s.FHeight;
    FXTiles = s.FXTiles;
    FYTiles = s.FYTiles;
    FStyle = s.FStyle;
    NoZWrite = s.NoZWrite;
}

// Neighbours in the list share an edge and the last joins the first; the closed edge test in
// IsTouchRect3D relies on that order.
TPointList TPlane_::Corners() const {
    const double hw = FWidth / 2.0, hh = FHeight / 2.0;
    return {TPoint3D{-hw, hh, 0}, TPoint3D{hw, hh, 0}, TPoint3D{hw, -hh, 0}, TPoint3D{-hw, -hh, 0}};
}

void TPlane_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    (void)aStates;
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    const double hw = FWidth / 2.0, hh = FHeight / 2.0;
    gl.Normal3d(0, 0, 1);
    // Without psTileTexture one scope spans the whole plane. With it, 4 tiles of scope 0.5 and
    // offset 0.25 run s from 0.25 to 2.25.
    double s0 = 0, t0 = 0, s1 = FXScope, t1 = FYScope;
    if (FStyle & psTileTexture) {
        s0 = FXOffset;
        s1 = double(FXTiles) * FXScope + FXOffset;
        t0 = FYOffset;
        t1 = double(FYTiles) * FYScope + FYOffset;
    }
    if (NoZWrite) gl.DepthMask(false);
    // psSingleQuad wins whatever the tile counts are. Without it a zero count draws nothing, which
    // also keeps the divisions below from dividing by zero.
    if (FStyle & psSingleQuad) {
        gl.Begin(GL_QUADS);
        gl.TexCoord2d(s1, t1);
        gl.Vertex3d(hw, hh, 0);
        gl.TexCoord2d(s0, t1);
        gl.Vertex3d(-hw, hh, 0);
        gl.TexCoord2d(s0, t0);
        gl.Vertex3d(-hw, -hh, 0);
        gl.TexCoord2d(s1, t0);
        gl.Vertex3d(hw, -hh, 0);
        gl.End();
    } else if (FXTiles > 0 && FYTiles > 0) {
        // The grid's t runs from 0: the y offset shifts only the single quad.
        const double ds = (s1 - s0) / FXTiles, dt = (t1 - t0) / FYTiles;
        const double dx = FWidth / double(FXTiles), dy = FHeight / double(FYTiles);
        for (std::uint32_t iy = 0; iy < FYTiles; ++iy) {
            gl.Begin(GL_TRIANGLE_STRIP);
            // One column of vertices more than tiles: width 4 in 2 tiles puts them at x -2, 0 and
            // 2.
            for (std::uint32_t ix = 0; ix <= FXTiles; ++ix) {
                gl.TexCoord2d(ix * ds + s0, (iy + 1) * dt);
                gl.Vertex3d(ix * dx - hw, (iy + 1) * dy - hh, 0);
                gl.TexCoord2d(ix * ds + s0, iy * dt);
                gl.Vertex3d(ix * dx - hw, iy * dy - hh, 0);
            }
            gl.End();
        }
    }
    if (NoZWrite) gl.DepthMask(true);
}

void TPlane_::RebuildExtents() {
    ExtentsOfMeshPoints(Corners());
}

void TPlane_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI) && !Is_Point_Inside_Object3D(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    const TPickFrame pick = PickFrame(FCI);
    const double hw = FWidth / 2.0, hh = FHeight / 2.0;
    for (const TPoint3D& c :
         {TPoint3D{-hw, hh, 0}, TPoint3D{-hw, -hh, 0}, TPoint3D{hw, -hh, 0}, TPoint3D{hw, hh, 0}})
        OfferSnap(pick, P_, aFangResult, kSnapEndPoint, c);
    for (const TPoint3D& c :
         {TPoint3D{-hw, 0, 0}, TPoint3D{0, -hh, 0}, TPoint3D{hw, 0, 0}, TPoint3D{0, hh, 0}})
        OfferSnap(pick, P_, aFangResult, kSnapMidPoint, c);
}

bool TPlane_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AllPointsInside(PickFrame(FCI), Corners(), RectP1, RectP2);
}

bool TPlane_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AnyEdgeTouches(PickFrame(FCI), Corners(), true, RectP1, RectP2);
}

TWinRect TPlane_::ScreenRect(const TRenderContextInfo& rci) {
    if (!rci.WorldToScreen) return {};
    const Matrix& m = OCS_WCS();
    TWinRect r;
    bool first = true;
    for (const TPoint3D& c : Corners()) {
        TPoint3D p = TransformPointAffine(c, m);
        if (rci.ViewOCS) p = TransformPointAffine(p, *rci.ViewOCS);
        const TPoint3D screen = rci.WorldToScreen(p);
        const int x = int(std::nearbyint(screen.x));
        // Window y counts down from the top: height 600 and a projected y of 150 give 450.
        const int y = rci.viewPortHeight - int(std::nearbyint(screen.y));
        // The first corner seeds the rectangle; growing from zeros would always take in the window
        // point (0, 0).
        if (first) {
            r = TWinRect{x, y, x, y};
            first = false;
            continue;
        }
        r.Left = std::min(r.Left, x);
        r.Right = std::max(r.Right, x);
        r.Top = std::min(r.Top, y);
        r.Bottom = std::max(r.Bottom, y);
    }
    return r;
}

}  // namespace pzw
