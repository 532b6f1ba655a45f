// The spline entity: a free-form curve from control points with weights, knots and a degree,
// or a cubic laid through fit points with optional end tangents. The curve is kept as a
// polyline, recomputed at every change, which the drawing, picking and snapping read.
#pragma once

#include <cstdint>
#include <memory>

#include "cad/entity.h"
#include "geometry/point3d.h"

namespace pzw {

using TSplineOptions = std::uint8_t;
inline constexpr TSplineOptions soPointsDirty = 1;

class TSpline_ : public TCAD_Entity {
  public:
    TSpline_() : TCAD_Entity(19) {}
    int SortOrder() const override { return 23; }

    // Recomputed first when marked dirty; an evaluation error leaves the points empty, the mark
    // set, and passes out.
    const TPointList& SplinePoints();
    // The written polyline is replaced at once by the points of the defining data.
    void SetSplinePoints(const TPointList& v);
    const TPointList4D& ControlPoints() const { return FControlPoints; }
    void SetControlPoints(const TPointList4D& v);
    const TPointList& FitPoints() const { return FFitPoints; }
    void SetFitPoints(const TPointList& v);
    const TDoubleArray& KnotValue() const { return FKnotValue; }
    void SetKnotValue(const TDoubleArray& v);
    const TPoint3D& P3() const { return FP3; }
    // No change within 1e-10 per coordinate.
    void SetP3(const TPoint3D& v);
    const TPoint3D& P4() const { return FP4; }
    void SetP4(const TPoint3D& v);
    double KnoteTolerance() const { return FKnoteTolerance; }
    void SetKnoteTolerance(double v) { SetAnnounced(FKnoteTolerance, v); }
    double ControlPointsTolerance() const { return FControlPointsTolerance; }
    void SetControlPointsTolerance(double v) { SetAnnounced(FControlPointsTolerance, v); }
    double FitTolerance() const { return FFitTolerance; }
    void SetFitTolerance(double v) { SetAnnounced(FFitTolerance, v); }
    // 1 closes a curve built from fit points; bit 0 makes picking treat the curve as closed.
    std::uint8_t SplineFlag() const { return FSplineFlag; }
    void SetSplineFlag(std::uint8_t v) { SetAnnounced(FSplineFlag, v); }
    std::int32_t Degree() const { return FDegree; }
    void SetDegree(std::int32_t v) { SetAnnounced(FDegree, v); }
    TSplineOptions SplineOptions() const { return FSplineOptions; }

    // The inner control points of the cubic through the fit points with the tangents P3 and P4
    // (the control points hold the number of fit points + 2 already), then the polyline.
    void calcDeBoor(int s);
    // Take the value without any notification; the polyline stays until the next change.
    void hardSetFitPoints(const TPointList& fp) { FFitPoints = fp; }
    void hardSetControlPoints(const TPointList4D& cp) { FControlPoints = cp; }
    void hardSetKnotValue(const TDoubleArray& kv) { FKnotValue = kv; }
    void hardSetP3(const TPoint3D& p) { FP3 = p; }
    void hardSetP4(const TPoint3D& p) { FP4 = p; }

    // The base notification, then the polyline is recomputed.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    // A line strip through the stored polyline, or the line-type pieces of a dashed line type.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    TLTypeGeometry LTypeGeometry() const override;
    // The base values, then every value of a spline source (its polyline read as it stands
    // recomputed); no notification.
    void AssignEntity(const TCAD_Entity& aSource) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TSpline_& s);

    // End points from the first two and last two control points, the middle polyline point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Only a curve with bit 0 of the flag set has an inside.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Moves the polyline and the defining points (weights kept), then recomputes.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) override { return false; }

  protected:
    // The polyline and, with the document's spline frame on, the control points.
    void RebuildExtents() override;

  private:
    void Recompute();
    // Replaces the fit points by the construction of the cubic through them and computes its
    // control points and knots.
    void BuildFromFitPoints();
    bool PickClosed() const { return (FSplineFlag & 1) != 0; }

    TPointList FSplinePoints;
    TPointList4D FControlPoints;
    TPointList FFitPoints;
    TDoubleArray FKnotValue;
    TDoubleArray FWeights;
    TPoint3D FP3;
    TPoint3D FP4;
    double FKnoteTolerance = 0;
    double FControlPointsTolerance = 0;
    double FFitTolerance = 0;
    std::uint8_t FSplineFlag = 0;
    std::int32_t FDegree = 0;
    TSplineOptions FSplineOptions = soPointsDirty;
};

}  // namespace pzw
