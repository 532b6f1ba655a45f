// The lightweight polyline: 2D vertices with bulges in the entity's object coordinates at one
// elevation, drawn as an outline, a filled polygon or, with a thickness, walls between a bottom
// and a top face.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cad/entity.h"
#include "cad/polyline_nodes.h"
#include "geometry/vertex_list.h"

namespace pzw {

class ICadExchangeLWPolylineData;

// Triangles of a simple polygon (x and y of the points), as index triples; a polygon that is
// not simple falls back to a fan. The closing point may repeat the first.
std::vector<std::array<int, 3>> TriangulatePolygon(const TPointList& aPoints);

class TLWPolyline_ : public TCAD_Entity {
  public:
    TLWPolyline_() : TCAD_Entity(12) {}
    TLWPolyline_(const TPointList& aPoints, const TBulgeList& aBulges, double aFlag38, double aFlag43,
                 std::int32_t aFlag70);
    int SortOrder() const override { return 63; }

    std::int32_t Flag70() const { return FFlag70; }
    double Flag38() const { return FFlag38; }
    double Flag43() const { return FFlag43; }
    std::int32_t Segments() const { return FSegments; }
    void SetFlag70(std::int32_t v) { SetAnnounced(FFlag70, v); }
    // The elevation: the OCS z of the whole polyline.
    void SetFlag38(double v) { SetAnnounced(FFlag38, v); }
    void SetFlag43(double v) { SetAnnounced(FFlag43, v); }
    // Segments per full circle of the bulge arcs, taken modulo 256.
    void SetSegments(std::int32_t v) { SetAnnounced(FSegments, v); }
    TVertexList& VertexList() { return FVertexList; }
    const TVertexList& VertexList() const { return FVertexList; }
    // The drawn path in object coordinates: the vertices with every bulge expanded.
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    bool Closed() const { return (FFlag70 & 1) != 0; }

    // Appends a vertex without announcing it; the caller follows with a change.
    void AddPoint(const TPoint3D& P, double B) { FVertexList.AddPoint(P, B); }
    void DeletePoint(int i);
    bool hasBulges() const;
    bool hasWidths() const;

    // Rebuilds the path from the vertices (node changes do not come here: they only mark the
    // structure changed).
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    // The drawn nodes: the path in single precision at z 0, closed by the first node again when
    // a closed path does not end there; built by the first drawing after the path changed.
    const TGLPolyLineNodes& Nodes() const { return FNodes; }
    void RebuildOCS_WCS() override;
    TCadXmlNode& SaveToXML(TCadXmlNode& aParent, std::string_view aName) const override;
    bool LoadFromXML(const TCadXmlNode* aEntityNode) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    TLTypeGeometry LTypeGeometry() const override;
    // Closed when bit 1 of the flags is set (other bits, such as line-type generation, kept
    // out of the written flag).
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // Reads a lightweight polyline of an exchange drawing; its vertices are appended.
    int LoadFromDXF(const ICadExchangeLWPolylineData& aPolyline);
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TLWPolyline_& s);

    // The stored vertices as end points, the middles of straight segments as midpoints.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The vertices by the vector's object x and y, the elevation by its object z.
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void RebuildExtents() override;

  private:
    void UpdateVirtualPoints();
    // The outline, or both faces filled (upwards normal first).
    void DrawNodeOutline(TGLFacade& gl, bool aFill) const;
    void UpdateNodes();

    std::int32_t FFlag70 = 0;
    double FFlag38 = 0;
    double FFlag43 = 0;
    std::int32_t FSegments = 32;
    TPointList FVirtualPoints;
    TVertexList FVertexList;
    // The triangles of the filled path, kept until the path changes.
    std::vector<std::array<int, 3>> FFillTriangles;
    bool FFillValid = false;
    TGLPolyLineNodes FNodes{this};
    bool FNodesValid = false;
};

}  // namespace pzw
