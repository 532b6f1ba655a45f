// Dimension entities: the common base (definition points, text, style reference and a private
// block of generated lines, solids, points and one multi-line text), the aligned, the linear
// (horizontal or vertical) and the angular dimension, and the layout rules they share.
//
// Use: make a dimension with a builder of the entity list (AddDimensionAligned,
// AddDimensionLinear, AddDimensionAngular) or the factory (kinds 27 and 41), set its points,
// then render it; the first render (or RebuildBlock) lays out the block from the dimension
// style named by StyleHandle (the document's current style when there is none). All points are
// in the dimension's object coordinates (its extrusion); lengths are drawing units.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cad/entity.h"

namespace pzw {

class TCAD_Block;
class TCAD_DimStyle;
class TMText_;
class ICadExchangeDimensionData;
class ICadExchangeDimension;

// Length of the dimension line taken by arrowheads; an end without a space-taking arrow (tick,
// marker) has its flag set.
struct TDimArrowInfo {
    double ArrowSpace = 0;
    bool NoArrow1 = false;
    bool NoArrow2 = false;
};

// Where arrows and text go: inside (false) or outside (true) the extension lines.
struct TDimFit {
    bool ArrowsOutside = false;
    bool TextOutside = false;
    bool operator==(const TDimFit&) const = default;
};

// Offset of the text centre along the dimension line and across it.
struct TDimTextOffsets {
    double Along = 0;
    double Across = 0;
};

using TDimensionOptions = std::uint8_t;
inline constexpr TDimensionOptions doDimensionDirty = 1;

// ---- rules without an entity (used by every dimension kind) ----

// The fit of text (width aTextWidth) and arrows (aArrowSpace) between extension lines aSpacing
// apart under the style's DIMTIX, DIMTAD, DIMATFIT, DIMGAP and DIMSCALE; sets aTextInLine when
// the dimension line is to be broken at the text.
TDimFit DimensionFit(const TCAD_DimStyle& aStyle, double aSpacing, double aTextWidth, double aArrowSpace,
                     bool& aTextInLine);
// The value rounded to aDecimals decimals, halves away from zero.
double RoundDimensionValue(double aValue, int aDecimals);
// The shortest general form of the value with 15 significant digits ("2.01", "2.5", "100").
std::string FormatDimensionNumber(double aValue);
// The shown text: an empty aText gives the number with aPost around ("<>" in it) or after it and
// "°" for angles; a text with "<>" takes the number at its first "<>"; else the text itself.
std::string DimensionDisplayText(const std::string& aText, const std::string& aPost, double aRoundedValue,
                                 bool aAngular);
// False for an arrow block that takes no line length (its name one of _NONE, _ARCHTICK,
// _OBLIQUE, _INTEGRAL, _DOTSMALL, _SMALL in any case); "00" and unknown handles take length.
bool IsSpaceTakingArrow(const TCAD_Document* aDocument, const std::string& aBlockHandle);
// The arrow space and the ends without arrows under DIMTSZ, DIMSAH, DIMBLK, DIMBLK1, DIMBLK2.
TDimArrowInfo DimensionArrowInfo(const TCAD_DimStyle& aStyle, const TCAD_Document* aDocument);

// The common base. Subclasses supply the frame (directions, ends, text place) and the drawing.
class TDimension_ : public TCAD_Entity {
  public:
    explicit TDimension_(std::uint8_t aKind);
    ~TDimension_() override;

    // Setters announce a change (NotifyChange, NotifyEntityDataChange); P2, P3, LineDefPoint and
    // TextMidPoint ignore changes within 1e-10 per coordinate.
    const TPoint3D& P2() const { return Fp2; }
    void SetP2(const TPoint3D& v) { SetPoint(Fp2, v); }
    const TPoint3D& P3() const { return Fp3; }
    void SetP3(const TPoint3D& v) { SetPoint(Fp3, v); }
    const TPoint3D& P4() const { return Fp4; }
    void SetP4(const TPoint3D& v) { SetAnnounced(Fp4, v); }
    // Where the dimension line meets the second extension line (DXF group 10).
    const TPoint3D& LineDefPoint() const { return Flinedefpt; }
    void SetLineDefPoint(const TPoint3D& v) { SetPoint(Flinedefpt, v); }
    // The text centre in world coordinates; the layout writes it back.
    const TPoint3D& TextMidPoint() const { return Ftextmidpt; }
    void SetTextMidPoint(const TPoint3D& v) { SetPoint(Ftextmidpt, v); }
    const TPoint3D& CloneInsertionPoint() const { return Fcloneinspt; }
    void SetCloneInsertionPoint(const TPoint3D& v) { SetAnnounced(Fcloneinspt, v); }
    // Empty: the measured value; "<>" inside stands for it.
    const std::string& Text() const { return FText; }
    void SetText(const std::string& v) { SetAnnounced(FText, v); }
    // Radians away from the default text direction; 0 = default.
    double TextAngle() const { return FTextAngle; }
    void SetTextAngle(double v) { SetAnnounced(FTextAngle, v); }
    // DXF group 70; bit 128: text at a user-defined position.
    std::int16_t DimensionType() const { return FDimensionType; }
    void SetDimensionType(std::int16_t v) { SetAnnounced(FDimensionType, v); }
    std::string FBlockhandle;
    std::string FStylehandle;
    const std::string* DimStyleHandle() const override { return &FStylehandle; }
    TDimensionOptions DimOptions = doDimensionDirty;

    // The measured value and the length available between the extension lines.
    double DimensionValue() const { return GetDimensionValue(); }
    double DimesionSpacing() const { return GetDimesionSpacing(); }
    // The style of StyleHandle, else the document's current one; null without a document.
    const TCAD_DimStyle* GetDimStyle() const;
    // The block of generated entities; null without a document.
    TCAD_Block* Block() const { return fBlock.get(); }
    // The four text frame corners in object coordinates, placed at the text.
    const TPointList& TextFramePoints() const { return FTextFramePoints; }
    // The shown text for the style.
    std::string BuildDisplayText(const TCAD_DimStyle& aStyle) const;

    // Clears and refills the block; text widths are measured through aContext. Clears the dirty
    // flag also when the layout throws. Nothing without a block or a style.
    virtual void RebuildBlock(TGLFacade& aContext) = 0;
    virtual double GetRoundedValue(const TCAD_DimStyle& aStyle) const;
    virtual double GetDimensionValue() const = 0;
    virtual double GetDimesionSpacing() const = 0;
    virtual TPoint3D GetDimensionDirection() const = 0;
    virtual TPoint3D GetExtensionDirection() const = 0;
    virtual TPoint3D GetTextDirection(const TCAD_DimStyle& aStyle) const = 0;
    virtual TDimFit GetFit(const TCAD_DimStyle& aStyle, bool& aTextInLine, double aArrowSpace,
                           double aTextWidth) const;

    // Rebuilds a dirty block, then draws the block under the object matrix; colour index 0
    // becomes 7.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    // Every block entity is marked changed too.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    bool IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) override { return false; }
    // A block entity touches the rectangle.
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override;
    // Listed when touched; with snap mode 0x40 the definition points and the text centre.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    int SortOrder() const override { return 90; }
    void AssignEntity(const TCAD_Entity& aSource) override;

  protected:
    void ParentListChanged() override;
    // The box of the block's entities through the object matrix; dirty without entities.
    void RebuildExtents() override;
    // The snap points of ClosestVertex, in object coordinates.
    virtual TPointList SnapPoints() const;
    void CopyDimension(const TDimension_& s);
    // True when a block entity passes the test with the query mapped through the object matrix.
    bool AnyBlockEntity(const TFangContextInfo& FCI,
                        const std::function<bool(TCAD_Entity&, const TFangContextInfo&)>& aTest);
    // Layer (unless "0"), line type (unless "Continuous"), text rotation, visibility, line-type
    // scale and colour of a written dimension.
    void WriteExchangeDimension(ICadExchangeDimension& d) const;

    // Block filling: each entity visible, line width 1, in the given colour and the dimension's
    // layer.
    void AddBlockLine(const TPoint3D& A, const TPoint3D& B, std::int16_t aColor);
    void AddBlockPoint(const TPoint3D& P, std::int16_t aColor);
    void AddBlockSolid(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3, const TPoint3D& P4,
                       std::int16_t aColor);
    void AddBlockInsert(const TPoint3D& P, const TPoint3D& aScale, std::int16_t aColor, double aRotation,
                        const std::string& aBlockName);
    void AddBlockArc(const TPoint3D& aCenter, double aRadius, double aStartDeg, double aEndDeg,
                     std::int16_t aColor);
    TMText_* AddBlockText(const TPoint3D& P, const std::string& aText, const TCAD_DimStyle& aStyle);
    void Finish(TCAD_Entity& e, std::int16_t aColor);
    // Width of the first line × 1.25 and its ascent.
    static double GetTextLineWidth(TMText_& aText, TGLFacade& aContext);
    static double GetTextLineHeight(TMText_& aText, TGLFacade& aContext);
    // The frame of a text of aWidth around the origin, turned to the text direction.
    void BuildTextFrame(const TCAD_DimStyle& aStyle, double aWidth);
    // The largest distance of the frame points projected on the dimension direction.
    double GetTextLengthOnLine() const;
    // The frame as four lines when DIMGAP < 0.
    void DrawTextFrame(const TCAD_DimStyle& aStyle);
    // The frame and the text moved to aPosition; TextMidPoint follows in world coordinates.
    void PlaceText(TMText_* aText, const TPoint3D& aPosition, bool aUpdateMidPoint);
    // Empties the block inside a bracket; the caller's layout runs in aLayout.
    void Relayout(const std::function<void(const TCAD_DimStyle&)>& aLayout);

    TPoint3D Flinedefpt, Ftextmidpt, Fcloneinspt, Fp2, Fp3, Fp4;
    double FTextAngle = 0;
    std::string FText;
    std::int16_t FDimensionType = 0;
    TPointList FTextFramePoints;

  private:
    void SetPoint(TPoint3D& aField, const TPoint3D& v);
    void MakeBlock();
    std::unique_ptr<TCAD_Block> fBlock;
};

// Distance between P2 and P3 with a dimension line parallel to them (kind 41).
class TDimensionAligned_ : public TDimension_ {
  public:
    TDimensionAligned_() : TDimension_(41) {}
    int SortOrder() const override { return 91; }
    std::unique_ptr<TCAD_Entity> Clone() const override;

    double GetDimensionValue() const override { return Fp2.Distance(Fp3); }
    double GetDimesionSpacing() const override { return GetDimensionValue(); }
    TPoint3D GetDimensionDirection() const override;
    TPoint3D GetExtensionDirection() const override;
    TPoint3D GetTextDirection(const TCAD_DimStyle& aStyle) const override;
    void RebuildBlock(TGLFacade& aContext) override;

    // The ends of the dimension line: P2 and P3 moved across to the line through LineDefPoint
    // (E2 = LineDefPoint when it lies on P3's extension line, as drawing files mostly keep it).
    virtual TPoint3D E1() const { return Fp2 + Offset(); }
    virtual TPoint3D E2() const { return Fp3 + Offset(); }
    virtual double GetTextOffsetAlong(const TCAD_DimStyle& aStyle, bool& aTextInLine, double aTextWidth,
                                      const TDimFit& aFit, const TDimArrowInfo& aArrows) const;
    virtual double GetTextOffsetAcross(const TCAD_DimStyle& aStyle, bool& aTextInLine,
                                       const TDimFit& aFit) const;
    virtual TPoint3D GetTextPosition(const TCAD_DimStyle& aStyle, const TDimTextOffsets& aOffsets,
                                     const TDimFit& aFit) const;

    // Reads an aligned dimension of an exchange drawing (text override, rotation, extension-line
    // points, text position, raw groups 10 and 12); 0.
    int LoadFromDXF(const ICadExchangeDimensionData& aDimension);
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;

  protected:
    explicit TDimensionAligned_(std::uint8_t aKind) : TDimension_(aKind) {}
    // LineDefPoint - P3 without its part along the dimension direction.
    TPoint3D Offset() const;
    // Extension lines, arrows and the dimension line of a straight dimension.
    void DrawDefinitionPoints(const TCAD_DimStyle& aStyle);
    void DrawExtensionLines(const TCAD_DimStyle& aStyle);
    void DrawArrows(const TCAD_DimStyle& aStyle, bool aArrowsOutside, double aFrameAngleDeg);
    void DrawDimensionLine(const TCAD_DimStyle& aStyle, const TDimTextOffsets& aOffsets, double aTextWidth,
                           bool aTextInLine, const TDimArrowInfo& aArrows, const TDimFit& aFit);
    // The straight pipeline with the frame of the kind.
    void RebuildStraight(TGLFacade& aContext, bool aLinear);
    // The text centre projected on the dimension line (the split point without a break).
    virtual TPoint3D TextFoot(const TDimTextOffsets& aOffsets) const {
        return E2() - GetDimensionDirection() * aOffsets.Along;
    }
    void RebuildExtents() override;
};

// Horizontal or vertical distance between P2 and P3 (kind 27).
class TDimensionLinear_ : public TDimensionAligned_ {
  public:
    TDimensionLinear_() : TDimensionAligned_(27) {}
    int SortOrder() const override { return 92; }
    std::unique_ptr<TCAD_Entity> Clone() const override;
    // Kept and copied, not used by the layout.
    double FAngleLines = 0;

    // LineDefPoint lies below or above both points (by more than 1e-8): a horizontal frame.
    bool IsHorizontal() const;
    // End 1 lies at the larger coordinate.
    bool IsReversed() const;
    double GetDimensionValue() const override;
    TPoint3D GetDimensionDirection() const override;
    // From P3 to E2 (LineDefPoint - P3 in drawing files), or u turned by +90 degrees.
    TPoint3D GetExtensionDirection() const override;
    TPoint3D GetTextDirection(const TCAD_DimStyle& aStyle) const override;
    // The ends: P2 and P3 projected on the dimension line through LineDefPoint (E2 is
    // LineDefPoint itself when it lies on P3's extension line, as in drawing files).
    TPoint3D E1() const override;
    TPoint3D E2() const override;
    double GetTextOffsetAlong(const TCAD_DimStyle& aStyle, bool& aTextInLine, double aTextWidth,
                              const TDimFit& aFit, const TDimArrowInfo& aArrows) const override;
    double GetTextOffsetAcross(const TCAD_DimStyle& aStyle, bool& aTextInLine,
                               const TDimFit& aFit) const override;
    TPoint3D GetTextPosition(const TCAD_DimStyle& aStyle, const TDimTextOffsets& aOffsets,
                             const TDimFit& aFit) const override;
    void RebuildBlock(TGLFacade& aContext) override;

    // Reads a rotated dimension of an exchange drawing (text position, override, text rotation,
    // raw groups 10, 12, 13, 14, 15); 0.
    int LoadFromDXF(const ICadExchangeDimensionData& aDimension);
    // A rotated dimension at 0 (horizontal) or pi/2 (vertical).
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;

  protected:
    TPoint3D TextFoot(const TDimTextOffsets& aOffsets) const override;

  private:
    // The base the Along offset counts from.
    TPoint3D TextBase(const TDimFit& aFit) const;
};

// The angle between the lines LineDefPoint–P4 and P2–P3 with an arc through AcrDefPoint (kind
// 27 from the list's builder).
class TDimensionAngular_ : public TDimension_ {
  public:
    TDimensionAngular_() : TDimension_(27) {}
    std::unique_ptr<TCAD_Entity> Clone() const override;
    const TPoint3D& AcrDefPoint() const { return Farcdefpt; }
    // Ignores changes within 1e-10.
    void SetAcrDefPoint(const TPoint3D& v);
    // Computed by the rebuild: vertex, radius, arc angles in degrees.
    const TPoint3D& Center() const { return FCenter; }
    double Radius() const { return FRadius; }
    double StartAngle() const { return FStartAngle; }
    double EndAngle() const { return FEndAngle; }
    // Vertex, radius and the sector holding AcrDefPoint.
    void ComputeArc();

    double GetDimensionValue() const override;
    double GetDimesionSpacing() const override;
    double GetRoundedValue(const TCAD_DimStyle& aStyle) const override;
    TPoint3D GetDimensionDirection() const override;
    TPoint3D GetExtensionDirection() const override;
    TPoint3D GetTextDirection(const TCAD_DimStyle& aStyle) const override;
    void RebuildBlock(TGLFacade& aContext) override;
    void AssignEntity(const TCAD_Entity& aSource) override;

    // Reads an angular dimension of an exchange drawing (override, the four extension-line
    // points, text position, raw group 16); 0.
    int LoadFromDXF(const ICadExchangeDimensionData& aDimension);
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;

  protected:
    TPointList SnapPoints() const override { return {Ftextmidpt}; }

  private:
    TPoint3D ArcPoint(double aAngleDeg) const { return FCenter.NewPointPolar(FRadius, aAngleDeg); }
    TPoint3D Farcdefpt;
    TPoint3D FCenter;
    double FRadius = 0;
    double FStartAngle = 0;
    double FEndAngle = 0;
};

}  // namespace pzw
