// A plane that catches planar shadows: it draws itself as a plane and then draws a shadowing
// object (a node of the object tree, or the whole drawing) a second time, flattened onto its
// plane by the projection from a light, in one translucent colour; with the stencil each pixel
// of the plane is darkened once however many shapes overlap there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "cad/sphere_plane.h"

namespace pzw {

class TLight_;
class TUniversalCADObject;

enum TShadowPlaneOption : std::uint8_t {
    spoUseStencil = 1,
    spoScissor = 2,
    spoTransparent = 4,
    spoIgnoreZ = 8
};
using TShadowPlaneOptions = std::uint8_t;

// The projection onto the plane through aPoint with normal aNormal from the homogeneous light
// position aLight (w = 0 for a direction): a row vector v maps to k v - (P . v) L with
// P = (n, -n . p) and k = P . L. Row by row, as glMultMatrixf takes the mapping of column vectors.
std::array<float, 16> ShadowMatrix(const TPoint3D& aPoint, const TPoint3D& aNormal,
                                   const std::array<float, 4>& aLight);

class TShadowPlane_ : public TPlane_ {
  public:
    TShadowPlane_() { FEntityKind = 35; }
    int SortOrder() const override { return 71; }

    // Neither is owned; they must outlive the plane or be reset to null.
    TUniversalCADObject* ShadowingObject() const { return FShadowingObject; }
    TLight_* ShadowedLight() const { return FShadowedLight; }
    TShadowPlaneOptions ShadowOptions() const { return FShadowOptions; }
    const std::array<float, 4>& ShadowColor() const { return FShadowColor; }
    // Store a differing value and announce the change.
    void SetShadowingObject(TUniversalCADObject* v);
    void SetShadowedLight(TLight_* v);
    void SetShadowOptions(TShadowPlaneOptions v);
    // Stored without a change notification.
    void SetShadowColor(const std::array<float, 4>& v) { FShadowColor = v; }
    // Fired before and after the shadow is drawn.
    std::function<void(TShadowPlane_*)> OnBeginRenderingShadows, OnEndRenderingShadows;
    // Compared with the camera's distance from the origin before the window is cut to the plane.
    float BoundingRadius() const { return 0; }
    // The homogeneous light position of the projection: the light's position with weight 1, and
    // for a parallel light all four values times 1e10.
    std::array<float, 4> LightVector() const;

    // Draws nothing while the camera is behind the plane or while it draws itself already (when
    // it is part of what it shadows).
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TShadowPlane_& s);
    // The plane's values from any plane; the shadow's from a shadow plane.
    void AssignEntity(const TCAD_Entity& aSource) override;

  private:
    void DrawPlane(TRenderContextInfo& rci, TParentDrawStates aStates);
    void DrawShadow(TRenderContextInfo& rci, TParentDrawStates aStates);
    void CutToScreenRect(TRenderContextInfo& rci);

    bool FRendering = false;
    TUniversalCADObject* FShadowingObject = nullptr;
    TLight_* FShadowedLight = nullptr;
    std::array<float, 4> FShadowColor{0.8f, 0.8f, 0.8f, 0.3f};
    TShadowPlaneOptions FShadowOptions = spoUseStencil | spoScissor;
};

}  // namespace pzw
