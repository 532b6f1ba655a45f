/*
 * Draws a plane and then, through a projection matrix, the geometry that casts a shadow on it.
 * DoRender refuses re-entry, checks that the camera is in front, prepares scissor and stencil, and
 * runs DrawPlane before DrawShadow, because the first marks in the stencil the pixels that the
 * second may darken. DrawShadow applies the result of ShadowMatrix, fed by LightVector, and lets
 * the shadowing object or the document's floors render themselves. One attribute push and pop
 * brings back the OpenGL enable flags, while the context's ignoreMaterials flag is restored by
 * hand.
 */
#include "cad/shadow_plane.h"

#include <algorithm>

#include "cad/document.h"
#include "cad/light.h"
#include "cad/object_tree.h"

namespace pzw {

// With the plane through the origin, normal (0,0,1) and light (0,0,10,1), P is (0,0,1,0) and k is
// 10. The point (1,0,5,1) becomes 10v - 5L = (10,0,0,5), which is (2,0,0) after division by w.
// Points on the plane have P . v = 0 and stay in place. A light lying in the plane makes k zero,
// and points off the plane then collapse onto the light.
std::array<float, 16> ShadowMatrix(const TPoint3D& aPoint, const TPoint3D& aNormal,
                                   const std::array<float, 4>& aLight) {
    const float n[3] = {float(aNormal.x), float(aNormal.y), float(aNormal.z)};
    const float p[3] = {float(aPoint.x), float(aPoint.y), float(aPoint.z)};
    const std::array<float, 4> plane{n[0], n[1], n[2], -(n[0] * p[0] + n[1] * p[1] + n[2] * p[2])};
    float k = 0;
    for (int i = 0; i < 4; ++i) k += plane[std::size_t(i)] * aLight[std::size_t(i)];
    std::array<float, 16> m{};
    for (std::size_t r = 0; r < 4; ++r)
        for (std::size_t c = 0; c < 4; ++c) m[r * 4 + c] = (r == c ? k : 0.0f) - aLight[c] * plane[r];
    return m;
}

void TShadowPlane_::SetShadowingObject(TUniversalCADObject* v) {
    if (FShadowingObject == v) return;
    FShadowingObject = v;
    NotifyChange(this);
}

void TShadowPlane_::SetShadowedLight(TLight_* v) {
    if (FShadowedLight == v) return;
    FShadowedLight = v;
    NotifyChange(this);
}

void TShadowPlane_::SetShadowOptions(TShadowPlaneOptions v) {
    if (FShadowOptions == v) return;
    FShadowOptions = v;
    NotifyChange(this);
}

// FShadowedLight must be set, since it is read without a test; DoRender checks it before calling
// DrawShadow.
std::array<float, 4> TShadowPlane_::LightVector() const {
    const TPoint3D& l = FShadowedLight->P1();
    std::array<float, 4> v{float(l.x), float(l.y), float(l.z), 1.0f};
    // Far away in the light's direction from the origin: the projection is that of a point
    // light at its position.
    if (FShadowedLight->LightStyle() == lsParallel)
        for (float& c : v) c *= 1e10f;
    return v;
}

void TShadowPlane_::CopyOwn(const TShadowPlane_& s) {
    TPlane_::CopyOwn(s);
    FRendering = s.FRendering;
    FShadowingObject = s.FShadowingObject;
    FShadowedLight = s.FShadowedLight;
    FShadowColor = s.FShadowColor;
    FShadowOptions = s.FShadowOptions;
    OnBeginRenderingShadows = s.OnBeginRenderingShadows;
    OnEndRenderingShadows = s.OnEndRenderingShadows;
}

void TShadowPlane_::AssignEntity(const TCAD_Entity& aSource) {
    TCAD_Entity::AssignEntity(aSource);
    // A shadow plane is a TPlane_ too, so this test has to come first; in the other order the
    // shadow fields would be left out.
    if (const auto* shadow = dynamic_cast<const TShadowPlane_*>(&aSource))
        CopyOwn(*shadow);
    else if (const auto* plane = dynamic_cast<const TPlane_*>(&aSource))
        TPlane_::CopyOwn(*plane);
}

void TShadowPlane_::CutToScreenRect(TRenderContextInfo& rci) {
    if (!rci.WorldToScreen) return;
    const TWinRect r = ScreenRect(rci);
    // One pixel of margin, then clamped to the viewport. In an 800 x 600 viewport, Left -5, Right
    // 200, Top 100, Bottom 300 give columns 0 to 201 and rows 99 to 301, hence Scissor(0, 299,
    // 201, 202). An empty result leaves the scissor test as it was.
    const int left = std::max(r.Left - 1, 0);
    const int right = std::min(r.Right + 1, rci.viewPortWidth);
    const int top = std::max(r.Top - 1, 0);
    const int bottom = std::min(r.Bottom + 1, rci.viewPortHeight);
    if (right <= left || bottom <= top) return;
    // The rectangle counts rows from the top, the scissor box from the bottom.
    rci.GL->Scissor(left, rci.viewPortHeight - bottom, right - left, bottom - top);
    rci.GL->Enable(GL_SCISSOR_TEST);
}

void TShadowPlane_::DrawPlane(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    if (FShadowOptions & spoTransparent) {
        // Only the stencil takes the plane.
        gl.ColorMask(false, false, false, false);
        gl.DepthMask(false);
        BuildList(rci, aStates);
        // The masks are not among the enable flags that DoRender pushes, so they have to be
        // switched back on here.
        gl.DepthMask(true);
        gl.ColorMask(true, true, true, true);
        return;
    }
    ApplyEntityColor(rci);
    do {
        BuildList(rci, aStates);
    } while (UnApplyEntityColor(rci));
}

void TShadowPlane_::DrawShadow(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    // The projection acts in the plane's own parent frame, before the view's orientation that
    // the current matrix already holds: the shadow falls where the plane is drawn.
    const std::array<float, 16> shadow = ShadowMatrix(Fp1, FExtrusion, LightVector());
    gl.MultMatrixf(shadow.data());
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_NORMALIZE);
    // The flattened shapes lie exactly in the plane; the negative offset pulls them towards the
    // viewer so that they pass the depth test against it.
    gl.PolygonOffset(-1, -1);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    const bool ignoreMaterials = rci.ignoreMaterials;
    rci.ignoreMaterials = true;
    gl.Disable(GL_TEXTURE_2D);
    gl.Disable(GL_LIGHTING);
    gl.Disable(GL_FOG);
    gl.Color4f(FShadowColor[0], FShadowColor[1], FShadowColor[2], FShadowColor[3]);
    if (FShadowOptions & spoUseStencil) {
        gl.Enable(GL_BLEND);
        gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Each pixel of the plane is shadowed once.
        gl.StencilFunc(GL_EQUAL, 1, 1);
        // Drawing a pixel turns its 1 into 0, so a second overlapping shape fails the test there.
        // With the default colour over white, one layer gives 0.3 * 0.8 + 0.7 * 1 = 0.94; a second
        // would darken it to about 0.90.
        gl.StencilOp(GL_KEEP, GL_KEEP, GL_ZERO);
    } else {
        gl.Disable(GL_BLEND);
    }
    if (OnBeginRenderingShadows) OnBeginRenderingShadows(this);
    try {
        if (FShadowingObject) {
            if (FShadowingObject->ChildList() && FShadowingObject->ChildList()->Count() > 0)
                FShadowingObject->ChildList()->Render(rci, aStates);
            if (FShadowingObject->Entities() && FShadowingObject->Entities()->Count() > 0)
                FShadowingObject->Entities()->Render_Primitives(rci, sdLayer, aStates);
        } else if (TCAD_Document* doc = Document()) {
            doc->Floors.Render(rci, aStates);
        }
    } catch (...) {
        rci.ignoreMaterials = ignoreMaterials;
        throw;
    }
    if (OnEndRenderingShadows) OnEndRenderingShadows(this);
    rci.ignoreMaterials = ignoreMaterials;
}

void TShadowPlane_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                             TParentDrawStates aStates) {
    (void)renderChildren;
    if (FRendering) return;
    FRendering = true;
    TGLFacade& gl = *rci.GL;
    try {
        TPushedMatrix pushed(gl);
        // Without a camera (outside a view) the plane counts as seen from its front.
        const bool inFront = !rci.CameraPosition || rci.CameraPosition->Subtract(Fp1).Dot(FExtrusion) > 0;
        if (renderSelf && inFront) {
            gl.PushAttrib(GL_ENABLE_BIT);
            if ((FShadowOptions & spoScissor) && rci.CameraPosition &&
                BoundingRadius() < rci.CameraPosition->VectorLength())
                CutToScreenRect(rci);
            if (FShadowOptions & spoUseStencil) {
                gl.ClearStencil(0);
                // A clear obeys the scissor test, so the scissor box is set before this point. The
                // plane then writes 1 wherever it covers a pixel, even where its depth test fails.
                gl.Clear(GL_STENCIL_BUFFER_BIT);
                gl.Enable(GL_STENCIL_TEST);
                gl.StencilFunc(GL_ALWAYS, 1, 1);
                gl.StencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
            }
            DrawPlane(rci, aStates);
            if (FShadowOptions & spoIgnoreZ)
                gl.Disable(GL_DEPTH_TEST);
            else
                gl.Enable(GL_DEPTH_TEST);
            if (FShadowedLight) DrawShadow(rci, aStates);
            gl.PopAttrib();
            // The enable bits are back as they were: the state cache forgets what it assumed.
            rci.GLStates->Reset();
        }
    } catch (...) {
        // Without this reset, one failed draw would make the guard at the top reject every later
        // call.
        FRendering = false;
        throw;
    }
    FRendering = false;
}

}  // namespace pzw
