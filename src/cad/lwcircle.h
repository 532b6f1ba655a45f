// The lightweight circle, which keeps its outline as points and draws it as a wire circle or
// cylinder, or (VXFlag bit 1) as a filled disk or solid cylinder with caps; and the disc, the
// same as an annulus with an inner radius. Neither is written to the exchange drawing.
#pragma once

#include <cstdint>

#include "cad/circle.h"

namespace pzw {

class TLWCircle_ : public TQuadricPoint_ {
  public:
    TLWCircle_();
    TLWCircle_(const TPoint3D& aCenter, double aRadius);
    int SortOrder() const override { return 32; }

    double Radius() const { return FRadius; }
    int Segments() const { return FSegments; }
    int Loops() const { return FLoops; }
    void SetRadius(double v) { SetAnnounced(FRadius, v); }
    // Values up to 2 become 3 (and above 255, 255).
    void SetSegments(int v);
    // Values up to 0 become 1.
    void SetLoops(int v);
    // Segments + 1 points on the radius from the object x axis, the last on the first.
    const TPointList& VirtualPoints() const { return FVirtualPoints; }

    // Rebuilds the outline, then the entity's notification.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    // Filled only with VXFlag bit 1, else lines.
    GLenum GetPolygonMode() const override;
    // The point's matrix turned first about the object z axis by the angle (degrees), so that
    // the outline starts at the angle.
    void RebuildOCS_WCS() override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    TLTypeGeometry LTypeGeometry() const override;
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock&) const override { return nullptr; }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TLWCircle_& s);

    // Centre, quadrants (also at the top of a thick circle) and the perpendicular point towards
    // the last point given; offered only when the circle is not the one being drawn.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The outline (and its raised copy) inside the rectangle.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // An outline edge, or of a thick circle a vertical or a top edge, touches.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Inside the projected outline, its raised copy or a side face.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Crossings with arcs, lightweight circles, circles, lightweight polylines, polylines and
    // faces; an ellipse among the partners resets the answer.
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;

  protected:
    virtual void RebuildVirtualPoints();
    // The inner outline and radius of an annulus; none for a circle.
    virtual const TPointList* InnerOutline(double& aInnerRadius) const {
        aInnerRadius = 0;
        return nullptr;
    }
    void RebuildExtents() override;
    // The outline (and an inner one) as line strips at z 0, with a thickness also at every
    // stack's height and joined by verticals at every point.
    void DrawOutlines(TGLFacade& gl, double aThickness, const TPointList* aInnerPoints) const;
    // The filled shape between aInner and the radius: a two-sided disk without thickness, else
    // the walls and both caps.
    void DrawFilled(TGLFacade& gl, double aThickness, double aInner, const TPointList* aInnerPoints) const;

    double FRadius = 0;
    std::uint8_t FSegments = 32;
    std::int32_t FLoops = 1;
    TPointList FVirtualPoints;
};

class TDisc_ : public TLWCircle_ {
  public:
    TDisc_() {
        FEntityKind = 39;
        RebuildVirtualPoints();
    }
    TDisc_(const TPoint3D& aCenter, double aRadius, double aInnerRadius) : TLWCircle_(aCenter, aRadius) {
        FEntityKind = 39;
        FInnerRadius = aInnerRadius;
        RebuildVirtualPoints();
    }
    int SortOrder() const override { return 31; }

    double InnerRadius() const { return FInnerRadius; }
    // A plain field: the inner outline follows at the next change notification.
    double FInnerRadius = 0;
    const TPointList& InnerPoints() const { return FInnerPoints; }

    // A disc reports no intersections.
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TDisc_& s) {
        FInnerRadius = s.FInnerRadius;
        TLWCircle_::CopyOwn(s);
    }

  protected:
    void RebuildVirtualPoints() override;
    const TPointList* InnerOutline(double& aInnerRadius) const override {
        aInnerRadius = FInnerRadius;
        return &FInnerPoints;
    }

  private:
    TPointList FInnerPoints;
};

}  // namespace pzw
