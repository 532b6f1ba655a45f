// Two point-placed 3D entities: a solid sphere about its centre and a textured rectangle about
// its centre, drawn as one quad or as a grid of tiles. Both leave the exchange drawing as a point
// at their centre.
#pragma once

#include <cstdint>

#include "cad/circle.h"

namespace pzw {

class TSphere_ : public TQuadricPoint_ {
  public:
    TSphere_() { FEntityKind = 36; }
    TSphere_(const TPoint3D& aCenter, int aSegments, double aRadius) : TSphere_() {
        Fp1 = aCenter;
        FSegments = aSegments;
        FRadius = aRadius;
    }
    int SortOrder() const override { return 12; }

    double Radius() const { return FRadius; }
    int Segments() const { return FSegments; }
    // No change within the default resolution of the larger magnitude (1e-12 relative).
    void SetRadius(double v);
    // Slices and stacks; no lower bound.
    void SetSegments(int v) { SetAnnounced(FSegments, v); }

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // The centre as a node snap, when the window point of the centre is in the pick square.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TSphere_& s) {
        CopyQuadric(s);
        FSegments = s.FSegments;
        FRadius = s.FRadius;
    }

  protected:
    // The centre plus and minus the radius in every coordinate.
    void RebuildExtents() override;

  private:
    std::int32_t FSegments = 0;
    double FRadius = 0;
};

enum TPlaneStyle : std::uint8_t { psSingleQuad = 1, psTileTexture = 2 };
using TPlaneStyles = std::uint8_t;

// A rectangle of Width x Height about the origin of its object plane. XScope and YScope are the
// texture repetitions of one tile (at most 1), XTiles and YTiles the number of tiles and grid
// cells, XOffset and YOffset the texture offsets.
class TPlane_ : public TPoint_ {
  public:
    TPlane_() { FEntityKind = 34; }
    int SortOrder() const override { return 70; }

    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    float XOffset() const { return FXOffset; }
    float YOffset() const { return FYOffset; }
    float XScope() const { return FXScope; }
    float YScope() const { return FYScope; }
    std::uint32_t XTiles() const { return FXTiles; }
    std::uint32_t YTiles() const { return FYTiles; }
    TPlaneStyles Style() const { return FStyle; }
    // The writers store a differing value and have the plane drawn and measured anew; they
    // announce no data change.
    void SetWidth(float v) { SetShape(FWidth, v); }
    void SetHeight(float v) { SetShape(FHeight, v); }
    void SetXOffset(float v) { SetShape(FXOffset, v); }
    void SetYOffset(float v) { SetShape(FYOffset, v); }
    void SetXTiles(std::uint32_t v) { SetShape(FXTiles, v); }
    void SetYTiles(std::uint32_t v) { SetShape(FYTiles, v); }
    void SetStyle(TPlaneStyles v) { SetShape(FStyle, v); }
    // A value above 1 is stored as 1.
    void SetXScope(float v);
    void SetYScope(float v);
    // Drawn without writing the depth buffer.
    bool NoZWrite = false;

    // The window rectangle the plane covers in the view the render context describes; all
    // zero without the view's projection.
    TWinRect ScreenRect(const TRenderContextInfo& rci);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // Touched by its edges or from inside; corners as end points, edge middles as midpoints.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    // All four corners inside.
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // An edge touches; the inside does not count.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // The projected extents box, as every entity.
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override {
        return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FCI);
    }
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TPlane_& s);

  protected:
    // The four corners.
    void RebuildExtents() override;
    // The corners (-w/2, h/2), (w/2, h/2), (w/2, -h/2), (-w/2, -h/2) at z 0.
    TPointList Corners() const;

  private:
    template <class T>
    void SetShape(T& aField, T aValue) {
        if (aField == aValue) return;
        aField = aValue;
        FEntityOptions |= eoExtentsDirty;
        StructureChanged();
    }
    float FXOffset = 0, FYOffset = 0;
    float FXScope = 0.1f, FYScope = 0.1f;
    float FWidth = 0, FHeight = 0;
    std::uint32_t FXTiles = 1, FYTiles = 1;
    TPlaneStyles FStyle = psSingleQuad | psTileTexture;
};

}  // namespace pzw
