// The paper-space viewport entity: a rectangular (or boundary-shaped) window through which the
// model space is seen with its own view direction, target, twist and scale. Its values are read
// and written directly; the frame and the extents follow the next change notification.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cad/entity.h"
#include "geometry/point3d.h"

namespace pzw {

class TViewport_ : public TCAD_Entity {
  public:
    TViewport_() : TCAD_Entity(29) {}
    explicit TViewport_(std::string aName) : TCAD_Entity(29), FName(std::move(aName)) {}
    int SortOrder() const override { return 110; }
    const std::string& Name() const { return FName; }

    std::vector<std::string> FFrozenlayers;
    std::uint8_t FStackval = 0;
    TPoint3D FCenter;
    double FWidth = 0;
    double FHeight = 0;
    // 1 is the paper space's own overall viewport, which is never drawn.
    std::uint8_t FID = 0;
    std::string FClipboundobjecthandle;
    std::uint32_t FStatusflags = 0;
    std::uint8_t FRendermode = 0;
    std::string FPlotstylesheetname;
    std::uint8_t FUCSVP = 0;
    std::uint8_t FUCSIconAtUCSOrigin = 0;
    TPoint3D FUCSOrg, FUCSXDir, FUCSYDir;
    std::uint8_t FUCSOrthoViewType = 0;
    double FUCSElevation = 0;
    std::string FUCSObjectHandle, FBaseUCSObjectHandle;
    TPoint3D FViewTarget;
    TPoint3D FViewDir;
    double FViewTwist = 0;  // radians
    double FViewHeight = 0;
    TPoint2D FViewCenter;
    double FViewlenslength = 0;
    double FViewFrontClip = 0, FViewBackClip = 0;
    std::uint8_t FViewCircleZoom = 0;
    TPoint2D FViewSnapDist, FViewGridDist;
    double FViewSnapAngle = 0;
    TPoint2D FViewSnapBase;
    std::string FName;

    // The frame corners in object coordinates, counter-clockwise from (-W/2, -H/2).
    TPointList FrameCorners() const;
    // Maps model space into the viewport (row vectors).
    Matrix GetViewportModelMatrix() const;
    // The entity named as clip boundary, searched in the floors, then in the paper spaces; null
    // without a handle, a document or such an entity.
    TCAD_Entity* ClipBoundary() const;
    // The outline of a clip boundary: the polygon of a circle or an ellipse, the vertices of a
    // light-weight polyline (bulges left out), the corners of a 3D face, the evaluated points of
    // a spline; false for every other kind.
    static bool BoundaryOutline(TCAD_Entity& aBoundary, TPointList& aOutline);

    // Marks the stencil with the clip area (the boundary's outline or the frame), draws the
    // document's floors through the viewport's model matrix inside it, then the frame. The
    // paper space's own viewport (ID 1) draws nothing.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;

    // The translation to the centre; the extrusion takes no part.
    void RebuildOCS_WCS() override;
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TViewport_& s);
    void AssignEntity(const TCAD_Entity& aSource) override;

    // Lists the viewport when its frame touches the pick square; no snap point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The clip boundary's answer when one is named, else the four frame corners.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The four frame edges.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    // Nothing moves; the change is announced.
    void Move_(const TPoint3D&) override { NotifyChange(this); }

  protected:
    // The clip boundary's extents, else the frame's.
    void RebuildExtents() override;

  private:
    // Writes 1 into the stencil where the clip area lies; false when the boundary has no outline.
    bool MarkClipArea(TRenderContextInfo& rci, TCAD_Entity* aBoundary, const TPoint3D& aOrigin);
};

}  // namespace pzw
