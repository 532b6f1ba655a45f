// Faces, solids and the two meshes: a quadrilateral of four corners, the same with a thickness
// as a closed prism, an M x N grid of vertices and a list of vertices with faces indexing them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cad/entity.h"
#include "cad/polyline.h"
#include "cad/polyline_nodes.h"
#include "geometry/vertex_list.h"

namespace pzw {

class T3DFace_ : public TCAD_Entity {
  public:
    T3DFace_() : T3DFace_(TPoint3D{}, TPoint3D{}, TPoint3D{}, TPoint3D{}) {}
    // Both sides filled (VXFlag bits 1 and 2) while the document fills.
    T3DFace_(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4);
    int SortOrder() const override { return 40; }

    const TPoint3D& P(int i) const { return FPolyPoints[std::size_t(i)]; }
    // Corner 0 to 3; no change within 1e-10 per coordinate.
    void SetP(int i, const TPoint3D& v);
    std::uint8_t Flag70() const { return FFlag70; }
    void SetFlag70(std::uint8_t v) { SetAnnounced(FFlag70, v); }
    // u = P2 - P1 (P3 - P1 when P2 is P1), v = P4 - P1 (P3 - P1 when P4 is P1); (0, 0, 1) when
    // they point the same way.
    TPoint3D FaceNormal() const;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // Corners in the order P1, P2, P4, P3.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // Corners as end points, edge middles, perpendicular feet.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The corners (and the top corners of a thick solid) inside the rectangle.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Inside the convex hull of the projected corners (and top corners).
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Crossings with faces (solids), lightweight polylines and polylines (meshes).
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The corners moved by the world vector taken into the object coordinates.
    void Move_(const TPoint3D& Relativ_dPoint) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const T3DFace_& s) {
        FPolyPoints = s.FPolyPoints;
        FFlag70 = s.FFlag70;
    }

    // Drops the triangles of the filled face.
    void NotifyChange(TGLQMTSceneObject* Sender) override;

  protected:
    void RebuildExtents() override;
    std::array<TPoint3D, 4> FPolyPoints;
    std::uint8_t FFlag70 = 0;

  private:
    // The corners P1 to P4 as drawing nodes and the triangles of the filled face, kept until the
    // face changes.
    TGLPolyLineNodes FNodes{this};
    std::vector<std::array<int, 3>> FFillTriangles;
    bool FFillValid = false;
};

class TSolid_ : public T3DFace_ {
  public:
    TSolid_() { FEntityKind = 14; }
    TSolid_(const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& p3, const TPoint3D& p4,
            double aThickness);
    int SortOrder() const override { return 41; }
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // The face's edges, then the top edges and the verticals.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TSolid_& s) { T3DFace_::CopyOwn(s); }

  protected:
    void RebuildExtents() override;

  private:
    void RenderTopQuad(TRenderContextInfo& rci, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                       const TPoint3D& P4) const;
};

// An M x N grid of vertices (row r, column c at r * n + c); the smooth-surface densities
// (Flag73, Flag74) give the size when a surface type (Flag75) is set. Flag70 bit 1 closes the
// rows' direction (M), bit 32 the columns' (N).
class TPolygon_mesh_ : public TPolyline_ {
  public:
    TPolygon_mesh_() : TPolyline_(16) {}
    int SortOrder() const override { return 65; }
    std::uint8_t Flag71 = 0, Flag72 = 0, Flag73 = 0, Flag74 = 0, Flag75 = 0;
    // (m, n); (0, 0) when the grid needs more points than there are.
    std::array<int, 2> GridSize() const;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TPolygon_mesh_& s);
    // The polyline's element and the five grid values; grid values outside a byte are refused
    // with std::runtime_error, nothing changed.
    TCadXmlNode& SaveToXML(TCadXmlNode& aParent, std::string_view aName) const override;
    bool LoadFromXML(const TCadXmlNode* aEntityNode) override;

    // The segments of the rows and columns (without closing ones).
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Inside the hull of the projected extents box.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;

  protected:
    void RebuildExtents() override;

  private:
    TPoint3D CellNormal(int v, int n) const;
};

// Vertices followed by face records: the record of face i is vertex PointCount + i with the
// corner numbers (from 1) in its flags 71 to 74.
class TPolyface_mesh_ : public TPolyline_ {
  public:
    TPolyface_mesh_() : TPolyline_(15) {}
    int SortOrder() const override { return 64; }
    std::int32_t PointCount() const { return FPointCount; }
    std::int32_t FaceCount() const { return FFaceCount; }
    // Throws std::out_of_range for counts the vertex list does not hold (nothing changed).
    void SetCounts(std::int32_t aPointCount, std::int32_t aFaceCount);
    // The mesh points: the first PointCount vertices.
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    const TFaceList& FaceList() const { return FFaceList; }

    void NotifyChange(TGLQMTSceneObject* Sender) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TPolyface_mesh_& s);
    // The polyline's element and both counts.
    TCadXmlNode& SaveToXML(TCadXmlNode& aParent, std::string_view aName) const override;
    // Counts the vertex list does not hold are refused with std::runtime_error, nothing changed.
    bool LoadFromXML(const TCadXmlNode* aEntityNode) override;

    // The mesh points as end points.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // As soon as one mesh point is inside.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The edges of the face triangles.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Every vertex moved by the world vector through the object coordinates; the extents follow.
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void RebuildExtents() override;

  private:
    void GetVirtualPoints();
    std::int32_t FPointCount = 0;
    std::int32_t FFaceCount = 0;
    TFaceList FFaceList;
};

}  // namespace pzw
