// Point-placed entities drawn with GLU quadrics, the circle and the arc.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cad/entity.h"

namespace pzw {

enum TNormalSmoothing : std::uint8_t { nsFlat, nsSmooth, nsNone };
enum TNormalDirection : std::uint8_t { ndInside, ndOutside };

// The base of the entities that draw GLU quadrics: how their normals are made and face.
class TQuadricPoint_ : public TPoint_ {
  public:
    TQuadricPoint_() = default;
    TNormalSmoothing Normals() const { return FNormals; }
    TNormalDirection NormalDirection() const { return FNormalDirection; }
    void SetNormals(TNormalSmoothing v);
    void SetNormalDirection(TNormalDirection v);
    int SortOrder() const override { return 10; }

  protected:
    void ApplyNormalOrientation(TGLFacade& gl, GLUquadric* q) const;
    void ApplyInvertedOrientation(TGLFacade& gl, GLUquadric* q) const;
    // Filled draw style, the normals, the normal orientation and texture coordinates.
    void PrepareQuadric(TGLFacade& gl, GLUquadric* q, bool aTexture) const;
    // aDraw with a prepared quadric (texture coordinates with a material) under the object
    // matrix.
    void DrawQuadric(TRenderContextInfo& rci, const std::function<void(TGLFacade&, GLUquadric*)>& aDraw);
    // The side face between bottom points A, B and top points C (above B), D (above A) as a
    // triangle strip with texture coordinates from (s, t) by ds across and dt up; with
    // aBothFaces the back face too. Nothing when an edge is degenerate or A-B runs along A-D; a
    // negative thickness turns the face over.
    void DrawTexturedSideQuad(TGLFacade& gl, TPoint3D A, TPoint3D B, TPoint3D C, TPoint3D D, bool aBothFaces,
                              double s, double t, double ds, double dt) const;
    // The centre, and the quadrants of the radius at the bottom and of the top radius at the
    // top, the top ones only with a thickness beyond 1e-8; each after the other at its level.
    void OfferCentreAndQuadrants(const TPickFrame& aFrame, TPoint P_, TFangResult& aFangResult,
                                 double aRadius, double aTopRadius);
    void CopyQuadric(const TQuadricPoint_& s) {
        TPoint_::CopyOwn(s);
        FNormals = s.FNormals;
        FNormalDirection = s.FNormalDirection;
    }

  private:
    TNormalSmoothing FNormals = nsSmooth;
    TNormalDirection FNormalDirection = ndOutside;
};

// A circle about P1 in its object coordinates; with a thickness a cylinder, cone or tube. The
// angle field holds the inner radius of a ring (VXFlag bit 2); bit 1 fills.
class TCircle_ : public TQuadricPoint_ {
  public:
    TCircle_() { FEntityKind = 3; }
    TCircle_(const TPoint3D& aCenter, double aRadius);
    int SortOrder() const override { return 32; }

    double Radius() const { return FRadius; }
    double TopRadius() const { return FTopRadius; }
    int Segments() const { return FSegments; }
    int Loops() const { return FLoops; }
    void SetRadius(double v) { SetAnnounced(FRadius, v); }
    void SetTopRadius(double v) { SetAnnounced(FTopRadius, v); }
    // At least 3 (and at most 255).
    void SetSegments(int v);
    // At least 1.
    void SetLoops(int v);
    // The outline in object coordinates (z = 0).
    const TPointList& VirtualPoints() const { return FVirtualPoints; }
    virtual bool IsClosedOutline() const { return true; }

    void NotifyChange(TGLQMTSceneObject* Sender) override;
    GLenum GetPolygonMode() const override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    TLTypeGeometry LTypeGeometry() const override;
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TCircle_& s);

    // Centre, quadrants and perpendicular foot, also at the top of a thick circle.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The outline (and the top ring of a thick circle) inside the rectangle.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The outline, or of a thick circle its verticals and top ring, touching the rectangle.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Inside the projected outline, top ring or a side face.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // The centre moved by the world vector (taken through the object coordinates).
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void RebuildExtents() override;
    virtual void BuildVirtualPoints();
    // The ring at the top of a thick circle: the full circle of the top radius.
    TPointList TopRing() const;

    double FRadius = 0;
    double FTopRadius = 0;
    std::uint8_t FSegments = 32;
    std::int32_t FLoops = 1;
    TPointList FVirtualPoints;
};

// An arc from the angle (FAngle, radians) counter-clockwise to FEndAngle.
class TArc_ : public TCircle_ {
  public:
    TArc_() { FEntityKind = 4; }
    TArc_(const TPoint3D& aCenter, double aRadius, double aStartAngle, double aEndAngle);
    int SortOrder() const override { return 34; }

    double StartAngle() const { return FAngle; }
    double EndAngle() const { return FEndAngle; }
    void SetEndAngle(double v) { SetAnnounced(FEndAngle, v); }
    // Start and end the same direction.
    bool IsClosedOutline() const override;
    // The multiples of a quarter turn (radians, up to 4 pi) that the arc passes from its start
    // up to, not including, its end: where the arc offers quadrant snaps.
    std::vector<double> QuadrantAngles() const;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // End points, centre, midpoint, quadrants within the arc and perpendicular foot; nothing for
    // an arc of no sweep.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // A closed arc as the circle; an open one only through the side faces of its thickness.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TArc_& s) {
        TCircle_::CopyOwn(s);
        FEndAngle = s.FEndAngle;
        BuildVirtualPoints();
    }

  protected:
    void BuildVirtualPoints() override;
    // The outline and, with a thickness, its raised copy; none for an empty outline.
    void RebuildExtents() override;
    // Start and end of the outline: mirrored for a clockwise edge of a hatch boundary.
    void OutlineRange(double& aStart, double& aEnd) const;

    double FEndAngle = 0;
};

// An elliptic arc or full ellipse about P1: P2 is the end of the major axis relative to the
// centre in world orientation, the radius the ratio of minor to major axis, the start and end
// angles the parameters of the elliptic arc (radians).
class TEllipse_ : public TArc_ {
  public:
    TEllipse_() { FEntityKind = 8; }
    TEllipse_(const TPoint3D& aCenter, const TPoint3D& aMajorAxis, double aRatio, double aStartParam,
              double aEndParam);
    int SortOrder() const override { return 33; }

    const TPoint3D& P2() const { return FP2; }
    // No change within 1e-10 per coordinate.
    void SetP2(const TPoint3D& v);

    // End points, centre, midpoint and quadrants of the parameter range.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // Crossings with the edges of faces and the straight segments of polylines (meshes); an arc
    // or ellipse among the partners resets the answer.
    bool IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // An ellipse in world coordinates: the centre and the major axis in the plane of the
    // extrusion, an axis ratio above 1 turned into its reciprocal about the minor axis (the
    // parameters shifted by a quarter turn). A degenerate ellipse (no major axis in the plane, a
    // ratio of 0 or less, a value that is not finite) is not written.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TEllipse_& s) {
        FP2 = s.FP2;
        TArc_::CopyOwn(s);
        BuildVirtualPoints();
    }

  protected:
    void BuildVirtualPoints() override;

  private:
    TPoint3D FP2;
};

}  // namespace pzw
