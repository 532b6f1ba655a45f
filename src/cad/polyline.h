// The heavy polyline: vertex objects with their own points, widths, bulges and flags in the
// entity's object coordinates, a flag word, default widths and the polyline's own point. As an
// entity of its own it draws 3D polylines and spline frames; the meshes build on it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cad/entity.h"
#include "geometry/vertex_list.h"

namespace pzw {

class TPolyline_ : public TCAD_Entity {
  public:
    // Bits of the flag word.
    static constexpr std::int32_t kClosed = 1, kCurveFit = 2, kSplineFit = 4, k3DPolyline = 8;
    // A vertex flag: spline frame control point.
    static constexpr std::int32_t kFrameControlPoint = 16;

    TPolyline_() : TCAD_Entity(21) {}
    int SortOrder() const override { return 62; }

    TPoint3D FP1;  // the polyline's own point; its z is the elevation
    std::int32_t FFlag70 = 0;
    double FStartWidth = 0, FEndWidth = 0;

    std::int32_t Flag70() const { return FFlag70; }
    double StartWidth() const { return FStartWidth; }
    double EndWidth() const { return FEndWidth; }
    const TPoint3D& P1() const { return FP1; }
    void SetFlag70(std::int32_t v) { SetAnnounced(FFlag70, v); }
    void SetStartWidth(double v) { SetAnnounced(FStartWidth, v); }
    void SetEndWidth(double v) { SetAnnounced(FEndWidth, v); }
    // No change within 1e-10 per coordinate.
    void SetP1(const TPoint3D& v);
    bool Closed() const { return (FFlag70 & kClosed) != 0; }
    TVertexList& VertexList() { return FVertexList; }
    const TVertexList& VertexList() const { return FVertexList; }
    // The vertex points, bulges ignored.
    TPointList PolyPoints() const { return FVertexList.ToPointList(); }
    // The drawn path: the vertex points, without the frame control points of a fitted polyline
    // (except an open one's first and last).
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    // The spline frame: the frame control points of a fitted polyline.
    const TPointList& SplineFramePoints() const { return Fsplfrm_pts; }
    // Appends a vertex at P and announces the change.
    void AddPoint(const TPoint3D& P);

    void NotifyChange(TGLQMTSceneObject* Sender) override;
    // Only 3D polylines draw a path of their own, and fitted ones their frame when the document
    // shows frames.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    TLTypeGeometry LTypeGeometry() const override;
    TCadXmlNode& SaveToXML(TCadXmlNode& aParent, std::string_view aName) const override;
    bool LoadFromXML(const TCadXmlNode* aEntityNode) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TPolyline_& s);

    // Every vertex as an end point, the middles of segments whose first vertex has no bulge.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The segments, or where one misses, the vertical edge of the thickness at its start.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Straight segments of polylines (meshes included) crossing this one's.
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // Every vertex through the world by the vector; the own point stays.
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    explicit TPolyline_(std::uint8_t aKind) : TCAD_Entity(aKind) {}
    void RebuildExtents() override;
    void UpdateVirtualPoints();

    TVertexList FVertexList;
    TPointList FVirtualPoints;
    TPointList Fsplfrm_pts;
};

}  // namespace pzw
