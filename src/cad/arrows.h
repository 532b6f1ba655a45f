// Solid 3D arrows: the straight arrow, a shaft along the object z axis from P1 closed by a disk
// at its foot with a cone as tip, and the curved arrow, a tube bent along an arc about P1 in the
// object plane with a cone at the end of the arc (without tip a bent bar). Both leave the
// exchange drawing as a point at P1.
#pragma once

#include <cstdint>

#include "cad/circle.h"
#include "cad/polyline_nodes.h"

namespace pzw {

class TArrow_ : public TQuadricPoint_ {
  public:
    TArrow_() { FEntityKind = 25; }
    // Segments, stacks and loops all aSegments (stacks at least 1); thickness 1.
    TArrow_(int aSegments, double aLengthSchaft, double aRadiusSchaft, double aRadiusSpitze,
            double aLengthSpitze, const TPoint3D& aP1);
    int SortOrder() const override { return 100; }

    double LengthSchaft() const { return FLengthSchaft; }
    double LengthSpitze() const { return FLengthSpitze; }
    double RadiusSchaft() const { return FRadiusSchaft; }
    double RadiusSpitze() const { return FRadiusSpitze; }
    // Slices of the cylinders, cone and disks; the stacks of cylinders and cone are the entity's
    // stack count, the disks' loops Loops.
    int Segments() const { return FSegments; }
    int Loops() const { return FLoops; }
    // The writers store a differing value (exact comparison) and announce it.
    void SetLengthSchaft(double v) { SetAnnounced(FLengthSchaft, v); }
    void SetLengthSpitze(double v) { SetAnnounced(FLengthSpitze, v); }
    void SetRadiusSchaft(double v) { SetAnnounced(FRadiusSchaft, v); }
    void SetRadiusSpitze(double v) { SetAnnounced(FRadiusSpitze, v); }
    void SetSegments(int v) { SetAnnounced(FSegments, v); }
    void SetLoops(int v) { SetAnnounced(FLoops, v); }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // Listed when the pick square touches it; it offers no snap points.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // Shaft, foot, cone and the cone's back all inside.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Shaft or foot, or cone or the cone's back, touches.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override {
        return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FCI);
    }
    // With the extrusion (0, 0, 1) as a point; otherwise the position is moved in the world.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TArrow_& s);

  protected:
    // The box of the cone's base radius from the foot to the tip.
    void RebuildExtents() override;

  private:
    double FLengthSchaft = 0, FLengthSpitze = 0, FRadiusSchaft = 0, FRadiusSpitze = 0;
    std::int32_t FSegments = 0, FLoops = 0;
};

// Angles in degrees, counter-clockwise from the object x axis. The drawn tube radius is the
// square of RadiusSchaft and the cone's base radius RadiusSpitze x RadiusSchaft: callers pass the
// square root of the tube radius they want.
class TRoundArrow_ : public TPoint_ {
  public:
    TRoundArrow_() { FEntityKind = 24; }
    TRoundArrow_(int aSegments, double aStartAngle, double aEndAngle, double aRadius, double aRadiusSchaft,
                 double aRadiusSpitze, double aLengthSpitze, const TPoint3D& aP1);
    int SortOrder() const override { return 101; }

    double SchaftStartAngle() const { return FStartAngle; }
    double SchaftEndAngle() const { return FEndAngle; }
    double LengthSpitze() const { return FLengthSpitze; }
    double Radius() const { return FRadius; }
    double RadiusSchaft() const { return FRadiusSchaft; }
    double RadiusSpitze() const { return FRadiusSpitze; }
    int Segments() const { return FSegments; }
    // The writers store a differing value (exact comparison) and announce it.
    void SetSchaftStartAngle(double v) { SetAnnounced(FStartAngle, v); }
    void SetSchaftEndAngle(double v) { SetAnnounced(FEndAngle, v); }
    void SetLengthSpitze(double v) { SetAnnounced(FLengthSpitze, v); }
    void SetRadius(double v) { SetAnnounced(FRadius, v); }
    void SetRadiusSchaft(double v) { SetAnnounced(FRadiusSchaft, v); }
    void SetRadiusSpitze(double v) { SetAnnounced(FRadiusSpitze, v); }
    void SetSegments(int v) { SetAnnounced(FSegments, v); }
    // The path points of the arc.
    const TGLPolyLineNodes& Nodes() const { return FNodes; }

    // The entity's notification, then the path points anew.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    // Nothing without path points.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // Every corner of the extents strictly inside the rectangle.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The tube of the arc, else the cone at its end, touches.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override {
        return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FCI);
    }
    // The position moved in the world.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TRoundArrow_& s);

  protected:
    // The box of the arc's radius plus the larger of the two size factors.
    void RebuildExtents() override;

  private:
    // Segments / 360 degrees of the arc's span, rounded; one node stands at the start.
    void RebuildNodes();
    double FStartAngle = 0, FLengthSpitze = 0, FEndAngle = 0, FRadius = 0, FRadiusSchaft = 0,
           FRadiusSpitze = 0;
    std::int32_t FSegments = 0;
    TGLPolyLineNodes FNodes{this};
};

}  // namespace pzw
