// The 3D text of the scene: lines of text drawn through the vector glyph cache (one display list
// per character), optionally stretched, turned, scaled to a height and aligned. Every space text
// takes its font entries from one process-wide font manager of its own; the CAD text entities
// use their document's manager and do not draw through this object.
#pragma once

#include <string>
#include <vector>

#include "cad/glyph_cache.h"
#include "cad/scene_object.h"

namespace pzw {

enum TSpaceTextCharRange : std::uint8_t { stcrAlphaNum, stcrNumbers, stcrAll };

// A translation, a scale and a counter-clockwise turn about Z by degrees, multiplied onto the
// current GL matrix.
void GLTranslate(TGLFacade& aGL, double x, double y, double z);
void GLScale(TGLFacade& aGL, double x, double y, double z);
void GLRotateZ(TGLFacade& aGL, double aDegrees);

// The font manager of the space texts, made on first use and kept for the process.
TFontManager& GlobalFontManager();

// Moves one measured line (its width, its highest glyph top aMaxHeight and its lowest glyph
// bottom aMaxUnder, base line 0) as its alignment asks: scaled to aTextHeight (unless 0, or the
// line has no ink above its base line), then shifted left by the centre or the full width, and
// down or up to put its top, its middle or its bottom on the origin.
void ApplyLineAdjust(TGLFacade& aGL, const TGLSpaceTextAdjust& aAdjust, double aTextHeight, double aWidth,
                     double aMaxHeight, double aMaxUnder);

class TGLSpaceText : public TGLBaseSceneObject, public IFontManagerClient {
  public:
    TGLSpaceText() = default;
    ~TGLSpaceText() override;
    TGLSpaceText(const TGLSpaceText&) = delete;
    TGLSpaceText& operator=(const TGLSpaceText&) = delete;

    float Extrusion() const { return FExtrusion; }
    void SetExtrusion(float aValue);
    const TFontDescription& Font() const { return FFont; }
    void SetFont(const TFontDescription& aFont);
    // The one line, or every line followed by a line break.
    std::string Text() const;
    // Splits at CR, LF and CR LF; a change only when the text differs.
    void SetText(const std::string& aText);
    const std::vector<std::string>& Lines() const { return FLines; }
    void SetLines(const std::vector<std::string>& aLines);
    float AllowedDeviation() const { return FAllowedDeviation; }
    // 0 for any value of 0 or less.
    void SetAllowedDeviation(float aValue);
    TSpaceTextCharRange CharacterRange() const { return FCharacterRange; }
    void SetCharacterRange(TSpaceTextCharRange aValue);
    float AspectRatio() const { return FAspectRatio; }
    void SetAspectRatio(float aValue);
    float Oblique() const { return FOblique; }
    void SetOblique(float aValue);
    float TextHeight() const { return FTextHeight; }
    void SetTextHeight(float aValue);
    const TGLSpaceTextAdjust& Adjust() const { return FAdjust; }
    void SetAdjust(const TGLSpaceTextAdjust& aAdjust);

    bool FontChanged() const { return FFontChanged; }
    PFontEntry TextFontEntry() const { return FTextFontEntry; }

    // The transformation first, then alignment, font, deviation, aspect ratio, character range,
    // extrusion, oblique angle, lines and text height.
    void Assign(const TGLSpaceText& Source);

    // From the held entry's glyph metrics (all 0 without one): the sum of the advances, the
    // highest glyph top and the lowest glyph bottom of aText (of Text when aText is empty);
    // characters without a glyph are skipped.
    void TextMetrics(const std::string& aText, float& aWidth, float& aMaxHeight, float& aMaxUnder) const;
    float TextWidth(const std::string& aText = "") const;
    float TextMaxHeight(const std::string& aText = "") const;
    float TextMaxUnder(const std::string& aText = "") const;
    // Glyphs for every character of every line (nothing without a held entry).
    void CheckText();
    // Forgets the entry; the next rendering asks for it again.
    void NotifyFontChanged();
    void DefaultHandler(const TFontManagerMessage& aMessage) override;
    void DestroyHandle() override;

    // Asks for the font entry when needed, then draws itself (its glyphs made first).
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    // The middle of the text's box as the alignment puts it, in absolute coordinates (w = 1).
    TVector4f BarycenterAbsolutePosition() const;
    // Half the box: width, height (scaled to TextHeight) and extrusion.
    TVector4f AxisAlignedDimensionsUnscaled() const;

  protected:
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;

  private:
    void FontChange();

    TFontDescription FFont;
    float FExtrusion = 0;
    float FAllowedDeviation = 0;
    TSpaceTextCharRange FCharacterRange = stcrAll;
    TGLSpaceTextAdjust FAdjust;
    float FAspectRatio = 0;
    float FOblique = 0;
    float FTextHeight = 0;
    std::vector<std::string> FLines;
    PFontEntry FTextFontEntry = nullptr;
    bool FFontChanged = true;
};

}  // namespace pzw
