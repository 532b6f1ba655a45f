// The leader (kind 31): a line from an arrowhead tip through further points, optionally ending in
// a hook line towards an annotation. Its arrow size and gap come from the dimension style named
// by DimstyleObjHandle (the document's standard style when there is none).
//
// Use: AddLeader on an entity list (or the factory, kind 31), then SetLeaderPoints with the
// arrowhead tip first, in world coordinates.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cad/entity.h"

namespace pzw {

class TCAD_DimStyle;
class ICadExchangeLeaderData;

class TLeader_ : public TCAD_Entity {
  public:
    TLeader_() : TCAD_Entity(31) {}
    int SortOrder() const override { return 42; }
    std::unique_ptr<TCAD_Entity> Clone() const override;

    // Setters store and announce a differing value (points within 1e-10 count as equal).
    // 0 straight segments, 1 a smooth curve through the points.
    std::uint8_t PathType() const { return FPathType; }
    void SetPathType(std::uint8_t v) { SetAnnounced(FPathType, v); }
    std::uint8_t ArrowheadOn() const { return FArrowheadon; }
    void SetArrowheadOn(std::uint8_t v) { SetAnnounced(FArrowheadon, v); }
    // 1: the hook runs along XDir, else against it.
    std::uint8_t HooklineOnXDir() const { return FHooklineonxdir; }
    void SetHooklineOnXDir(std::uint8_t v) { SetAnnounced(FHooklineonxdir, v); }
    std::uint8_t HasHookLine() const { return Fhashookline; }
    void SetHasHookLine(std::uint8_t v) { SetAnnounced(Fhashookline, v); }
    std::int16_t AnnoType() const { return Fannotype; }
    void SetAnnoType(std::int16_t v) { SetAnnounced(Fannotype, v); }
    std::int16_t ColorForByBlock() const { return FColorForByBlock; }
    void SetColorForByBlock(std::int16_t v) { SetAnnounced(FColorForByBlock, v); }
    double AnnoHeight() const { return FAnnoheight; }
    void SetAnnoHeight(double v) { SetAnnounced(FAnnoheight, v); }
    // The hook line is this long plus the gap.
    double Annowidth() const { return FAnnowidth; }
    void SetAnnowidth(double v) { SetAnnounced(FAnnowidth, v); }
    const TPoint3D& XDir() const { return FXdir; }
    void SetXDir(const TPoint3D& v);
    const TPoint3D& OffsetToBlockInsp() const { return FOffsetToBlockInsPt; }
    void SetOffsetToBlockInsp(const TPoint3D& v);
    const std::string& DimstyleObjHandle() const { return FDimstyleObjHandle; }
    void SetDimstyleObjHandle(const std::string& v) { SetAnnounced(FDimstyleObjHandle, v); }
    // "00": no annotation.
    const std::string& AnnotationHandle() const { return FAnnotationhandle; }
    void SetAnnotationHandle(const std::string& v) { SetAnnounced(FAnnotationhandle, v); }
    const TPointList& LeaderPoints() const { return FLeaderPoints; }
    void SetLeaderPoints(const TPointList& v);
    const std::string* DimStyleHandle() const override { return &FDimstyleObjHandle; }

    // The leader's style, or null; the default style of the document.
    const TCAD_DimStyle* LeaderStyle() const;
    const TCAD_DimStyle* DefaultStyle() const;
    // DIMASZ × DIMSCALE of the style (of the default style when not above 0).
    double ArrowSize() const;
    // DIMASZ of the style (of the default style when not above 0), unscaled.
    double ArrowLength() const;
    // |DIMGAP| × DIMSCALE.
    double Gap() const;
    // XDir, reversed unless the hook runs along it.
    TPoint3D HookDirection() const;
    // The last segment runs within 15 degrees of the horizontal of the object coordinates.
    bool LastSegmentFlat() const;
    // The effective path point i: the first moved back from the tip behind an arrow, the last
    // moved back before a hook towards an annotation.
    TPoint3D GetLeaderVertex(int i) const;

    // The curve of a curve path (PathType 1): the cubic through the effective first point, the
    // inner points and the last point, starting along the first segment and ending along the hook
    // line (or the last segment); rebuilt after every change. Two successive points at one place
    // leave no curve to interpolate: the path is then drawn through its points.
    const TPointList& SplinePoints();

    // The line strip and the filled arrowhead; a curve path is drawn through its curve points.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    void NotifyChange(TGLQMTSceneObject* Sender) override {
        fSplineDirty = true;
        TCAD_Entity::NotifyChange(Sender);
    }
    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    // Listed when touched; end-point snaps at every point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    void AssignEntity(const TCAD_Entity& aSource) override;

    // A leader of type 3 (curve with arrowhead), 1, 2 (straight with arrowhead) or 0 with the
    // points, then dimension-line colour, arrowhead size, layer, line type, visibility,
    // line-type scale and colour.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // Type, points, colour (0 becomes 256), layer, line type and line-type scale; 0.
    int LoadFromDXF(const ICadExchangeLeaderData& aLeader);

  protected:
    // The points through the object matrix; dirty without points.
    void RebuildExtents() override;

  private:
    void RebuildSpline();
    void BuildStraight(TGLFacade& gl, const TPoint3D& aHook, double aSize);
    void BuildCurve(TGLFacade& gl, const TPoint3D& aHook, double aSize);
    static void FilledTriangle(TGLFacade& gl, const TPoint3D& aTip, const TPoint3D& aBase,
                               const TPoint3D& aHalfWidth);

    std::uint8_t FPathType = 0;
    std::uint8_t FArrowheadon = 1;
    std::uint8_t FHooklineonxdir = 1;
    std::uint8_t Fhashookline = 0;
    std::int16_t Fannotype = 0;
    std::int16_t FColorForByBlock = 0;
    double FAnnoheight = 0;
    double FAnnowidth = 0;
    TPoint3D FXdir;
    TPoint3D FOffsetToBlockInsPt;
    std::string FDimstyleObjHandle;
    std::string FAnnotationhandle;
    TPointList FLeaderPoints;
    // The evaluated curve of a curve path and whether it must be rebuilt.
    TPointList FSplinePoints;
    bool fSplineDirty = true;
};

}  // namespace pzw
