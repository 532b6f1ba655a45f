// The text entities: the single-line text (kind 5), the block attribute (6), the attribute
// definition (7) and the multi-line text (17). They draw their characters with the glyph lists
// of the document's font manager and hold their font entries between renderings.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cad/entity.h"
#include "cad/glyph_cache.h"
#include "cad/mtext.h"

namespace pzw {

class ICadExchangeMTextData;
class ICadExchangeText;

// A text placed like a point: P1 and the angle (degrees) through the object matrix, which holds
// the translation to P1.
class TText_ : public TPoint_, public IFontManagerClient {
  public:
    TText_() { FEntityKind = 5; }
    ~TText_() override;
    int SortOrder() const override { return 40; }

    // The constructor's values: an alignment point shorter than 1e-10 becomes P1; the font is
    // "Arial". Written as fields, without notification.
    void InitText(double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                  const std::string& TextString_, const std::string& TextStyleName_, double TextHeight_,
                  double XScale_, double ObliqueAngle_, int Flag71_, int HorAlign_, int Flag73_);

    const std::string& TextStr() const { return FTextStr; }
    virtual void SetTextStr(const std::string& v);
    const std::string& TextStyle() const { return FTextStyleName; }
    void SetTextStyleName(const std::string& v) { SetAnnouncedOnly(FTextStyleName, v); }
    const TPoint3D& Align_pt() const { return FAlign_pt; }
    // No change within 1e-10 per coordinate.
    void SetAlign_pt(const TPoint3D& v);
    double TextHeight() const { return FTextHeight; }
    virtual void SetTextHeight(double v) { SetAnnouncedOnly(FTextHeight, v); }
    double XScale() const { return FXScale; }
    void SetXScale(double v) { SetAnnouncedOnly(FXScale, v); }
    double ObliqueAngle() const { return FObliqueAngle; }
    void SetObliqueAngle(double v) { SetAnnouncedOnly(FObliqueAngle, v); }
    std::uint8_t Flag71() const { return FFlag71; }
    void SetFlag71(std::uint8_t v) { SetAnnouncedOnly(FFlag71, v); }
    std::uint8_t Hor_Align() const { return FHor_Align; }
    void SetHor_Align(std::uint8_t v) { SetAnnouncedOnly(FHor_Align, v); }
    std::uint8_t Flag73() const { return FFlag73; }
    void SetFlag73(std::uint8_t v) { SetAnnouncedOnly(FFlag73, v); }
    const TFontDescription& Font() const { return FFont; }
    PFontEntry TextFontEntry() const { return FTextFontEntry; }
    const TPointList& ExtentPoints() const { return FExtentPoints; }
    const std::string* TextStyleName() const override { return &FTextStyleName; }

    // The text's size in glyph units over the characters the held entry has glyphs of: the
    // advance, the tallest glyph above the base line and the deepest below (0 or less).
    void MeasureText(double& aWidth, double& aAscent, double& aDescent) const;

    // The font manager's message: the held entry is gone.
    void DefaultHandler(const TFontManagerMessage&) override;
    // Requests the font entry when none is usable in the context, then draws.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    // Releases the font entry, then the display list.
    void DestroyHandle() override;

    // A text object with string, height, rotation, width factor, oblique angle, style (when the
    // document has it) and justification.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // Insertion snap at P1 and the alignment point.
    void ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    bool Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) override {
        return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FCI);
    }
    void Move_(const TPoint3D& Relativ_dPoint) override;

    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TText_& s);

  protected:
    // A text that leaves its document returns its font entry there.
    void ParentListChanged() override;
    // Widens the box by P1 alone and leaves the extents dirty: a text reports no extents.
    void RebuildExtents() override;
    // The font entry of the text in the context, requested again when it is not usable.
    void PrepareFontEntry(TGLFacade& aContext);
    void ReleaseFontEntry();
    TFontManager* FontManager() const;
    // The matrix of the rectangle tests: the object matrix (with the query's for a plain text),
    // the query's for the other kinds.
    Matrix TestMatrix(const TFangContextInfo& FCI);
    template <class T, class V>
    void SetAnnouncedOnly(T& aField, const V& aValue) {
        if (aField == aValue) return;
        aField = aValue;
        NotifyChange(this);
    }
    // Text, height, rotation, style and justification of a text object.
    void WriteExchangeText(ICadExchangeText& aText) const;

    std::string FTextStr;
    std::string FTextStyleName;
    TPoint3D FAlign_pt;
    double FTextHeight = 0;
    double FXScale = 1;
    double FObliqueAngle = 0;
    std::uint8_t FFlag71 = 0;
    std::uint8_t FHor_Align = 0;
    std::uint8_t FFlag73 = 0;
    TFontDescription FFont;
    double FTextExtrusion = 0;
    PFontEntry FTextFontEntry = nullptr;
    TFontManager* FEntryManager = nullptr;  // the manager the entry came from
    TPointList FExtentPoints;
};

// A block attribute: a text with a tag and the attribute flags (bit 1 invisible).
class TAttrib_ : public TText_ {
  public:
    TAttrib_() { FEntityKind = 6; }
    int SortOrder() const override { return 3; }
    // The constructor's values: the angle comes in radians, the vertical justification of the
    // text is aFlag74 (aFlag73, the field length, is not used).
    void InitAttrib(double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                    const std::string& TextString_, const std::string& TagStr_, const std::string& TextStyle_,
                    double TextHeight_, double XScale_, double ObliqueAngle_, int Flag70_, int Flag71_,
                    int HorAlign_, int Flag73_, int Flag74_);

    const std::string& TagStr() const { return FTagStr; }
    void SetTagStr(const std::string& v) { SetAnnounced(FTagStr, v); }
    std::uint8_t AttribFlag() const { return FAttribFlag; }
    void SetAttribFlag(std::uint8_t v) { SetAnnounced(FAttribFlag, v); }
    std::uint8_t Flag74() const { return FFlag74; }
    void SetFlag74(std::uint8_t v) { SetAnnounced(FFlag74, v); }
    double InsertRotation() const { return FInsertRotation; }
    void SetInsertRotation(double v) { SetAnnounced(FInsertRotation, v); }
    // Bit 1 of the attribute flags.
    bool Invisible() const { return (FAttribFlag & 1) != 0; }

    bool Is_Point_Inside_Object3D(TPoint, const TFangContextInfo&) override { return false; }
    // Outside an insert an attribute is written as a text of its value.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    // The attribute of a block reference the insert wrote into the block.
    ICadExchangeEntity* SaveToReference(ICadExchangeBlock& aBlock, ICadExchangeEntity& aReference) const;

    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TAttrib_& s);

  protected:
    // Widens the box by the extent points; without any the flag bit 256 is set.
    void RebuildExtents() override;

    std::string FTagStr;
    std::uint8_t FAttribFlag = 0;
    std::uint8_t FFlag74 = 0;
    double FInsertRotation = 0;
};

// An attribute definition of a block: an attribute with a prompt.
class TAttdef_ : public TAttrib_ {
  public:
    TAttdef_() { FEntityKind = 7; }
    int SortOrder() const override { return 2; }
    const std::string& Promptstr() const { return FPromptStr; }
    void SetPromptstr(const std::string& v) { SetAnnounced(FPromptStr, v); }
    // An attribute definition object with tag, prompt and default value.
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    void CopyOwn(const TAttdef_& s) {
        TAttrib_::CopyOwn(s);
        FPromptStr = s.FPromptStr;
    }

  private:
    std::string FPromptStr;
};

using TMTextOptions = std::uint8_t;
inline constexpr TMTextOptions mtoTextAttribsDirty = 1;

// A text of several lines with formatting codes: Flag71 is the attachment point 1 to 9,
// Hor_Align the drawing direction, Flag73 the line spacing style, flag_44 the spacing factor,
// XScale the width handed to the exchange drawing, Align_pt the X direction, the angle the
// rotation in degrees.
class TMText_ : public TText_ {
  public:
    TMText_();
    ~TMText_() override;
    int SortOrder() const override { return 41; }
    // The constructor's steps after the text values: the angle from a differing alignment
    // point, then the text parsed.
    void InitMText(double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                   const std::string& TextString_, const std::string& TextStyleName_, double TextHeight_,
                   double XScale_, double Flag42_, double Flag43_, double Flag44_, double ObliqueAngle_,
                   int Flag71_, int HorAlign_, int Flag73_);

    double flag_42() const { return FFlag_42; }
    double flag_43() const { return FFlag_43; }
    double flag_44() const { return FFlag_44; }
    void Setflag_42(double v) { SetAnnounced(FFlag_42, v); }
    void Setflag_43(double v) { SetAnnounced(FFlag_43, v); }
    void Setflag_44(double v) { SetAnnounced(FFlag_44, v); }
    void SetTextStr(const std::string& v) override;
    const TGLTextLines& DecodedText() const { return *FDecodedText; }
    const TGLTextAttributes& TextAttributes() const { return FTextAttributes; }
    TMTextOptions Options() const { return FOptions; }

    // Line measures over the runs of one line (in drawing units), each run prepared first.
    double GetLineAscent(TGLFacade& aContext, int aLine) const;
    double GetLineDescent(TGLFacade& aContext, int aLine) const;
    double GetLineWidth(TGLFacade& aContext, int aLine) const;
    double GetLineDepth(int aLine) const;

    // Parses the text anew and marks the block size dirty.
    void NotifyChange(TGLQMTSceneObject* Sender) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates aStates) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    void ForceRebuildExtents();
    // Reads the text from the exchange drawing's object: its text, place, normal, height, box
    // width, attachment, direction and rotation, and the common values. 0.
    int LoadFromDXF(const ICadExchangeMTextData& aText);
    ICadExchangeEntity* SaveToDXF(ICadExchangeBlock& aBlock) const override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

    std::unique_ptr<TCAD_Entity> Clone() const override;
    void CopyOwn(const TMText_& s);

  protected:
    void RebuildExtents() override;
    // The entity joined a list: the runs take the document's font manager.
    void ParentListChanged() override;

  private:
    // Prepares each run of the line and hands it to aVisit.
    void ForEachPreparedRun(TGLFacade& aContext, int aLine,
                            const std::function<void(const TGLTextItem&)>& aVisit) const;
    void WireDecodedText();
    void Reparse();
    void ComputeBlockSize(TGLFacade& aContext);

    double FFlag_42 = 0, FFlag_43 = 0, FFlag_44 = 0;
    std::unique_ptr<TGLTextLines> FDecodedText;
    TGLTextAttributes FTextAttributes;
    std::unique_ptr<TGLTextLineSpace> FLineSpace;
    TMTextOptions FOptions = mtoTextAttribsDirty;
};

}  // namespace pzw
