/*
 * Draws lines of text in the scene from per-character display lists that a shared font manager
 * keeps. The setters record a value and mark what is out of date: the font entry too, through
 * FontChange, or the structure alone. DoRender then fetches the entry again if needed and adds
 * missing glyphs; this has to happen before BuildList, which throws on a character without a
 * glyph. TextMetrics reads the same entry, so widths and heights are 0 until a rendering has
 * obtained one.
 */
#include "cad/space_text.h"

#include <algorithm>
#include <cmath>

#include "geometry/angles.h"
#include "persist/storage_utf8.h"

namespace pzw {

void GLTranslate(TGLFacade& aGL, double x, double y, double z) {
    MultMatrix(aGL, TMatrixUtils::TranslateMatrix(TPoint3D{x, y, z}));
}

void GLScale(TGLFacade& aGL, double x, double y, double z) {
    MultMatrix(aGL, TMatrixUtils::ScaleMatrix(TPoint3D{x, y, z}));
}

void GLRotateZ(TGLFacade& aGL, double aDegrees) {
    const double a = aDegrees * kDegToRad;
    MultMatrix(aGL, TMatrixUtilsLegacy::ZRotateMatrix(std::cos(a), -std::sin(a)));
}

TFontManager& GlobalFontManager() {
    // Kept to the very end of the process, past the destruction of static objects: a space text
    // that is itself static still releases its entry into it.
    static TFontManager* const manager = new TFontManager;
    return *manager;
}

void ApplyLineAdjust(TGLFacade& aGL, const TGLSpaceTextAdjust& aAdjust, double aTextHeight, double aWidth,
                     double aMaxHeight, double aMaxUnder) {
    if (aAdjust.Horz == haLeft && aAdjust.Vert == vaBaseLine && aTextHeight == 0) return;
    // The scale is multiplied in first, so the shifts below are in unscaled font units and grow
    // with it. For height 10 and a highest top of 0.5 the scale is 20; centring a width of 3 then
    // shifts by -1.5, which is 30 units to the left.
    if (aTextHeight != 0 && aMaxHeight > 0)
        GLScale(aGL, aTextHeight / aMaxHeight, aTextHeight / aMaxHeight, 1);
    if (aAdjust.Horz == haCenter) GLTranslate(aGL, -aWidth / 2, 0, 0);
    if (aAdjust.Horz == haRight) GLTranslate(aGL, -aWidth, 0, 0);
    if (aAdjust.Vert == vaTop) GLTranslate(aGL, 0, -aMaxHeight, 0);
    // With a top of 0.7 and a bottom of -0.2 the shift is 0.1 - 0.35 = -0.25, which brings the
    // middle of the ink, at 0.25, onto the origin.
    if (aAdjust.Vert == vaCenter) GLTranslate(aGL, 0, std::abs(aMaxUnder) / 2 - aMaxHeight / 2, 0);
    if (aAdjust.Vert == vaBottom) GLTranslate(aGL, 0, std::abs(aMaxUnder), 0);
}

TGLSpaceText::~TGLSpaceText() {
    PFontEntry entry = FTextFontEntry;
    // Cleared before the release, so the text no longer holds the entry while the manager works on
    // it.
    FTextFontEntry = nullptr;
    GlobalFontManager().Release(entry, this);
}

void TGLSpaceText::FontChange() {
    // Makes the next DoRender with a non-empty text swap the entry. Values that GetFontBase does
    // not take, such as the oblique angle or the text height, need only StructureChanged.
    FFontChanged = true;
    StructureChanged();
}

void TGLSpaceText::SetExtrusion(float aValue) {
    if (aValue == FExtrusion) return;
    FExtrusion = aValue;
    FontChange();
}

void TGLSpaceText::SetFont(const TFontDescription& aFont) {
    FFont = aFont;
    FontChange();
}

std::string TGLSpaceText::Text() const {
    if (FLines.size() == 1) return FLines.front();
    std::string text;
    for (const std::string& line : FLines) text += line + "\n";
    return text;
}

void TGLSpaceText::SetText(const std::string& aText) {
    if (aText == Text()) return;
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < aText.size()) {
        const std::size_t end = aText.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(aText.substr(start));
            break;
        }
        lines.push_back(aText.substr(start, end - start));
        // CR LF counts as one break, any other CR or LF as one each. "a\r\n\nb" gives "a", an
        // empty line and "b", while a break at the very end adds no empty line.
        start = end + (aText.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    SetLines(lines);
}

void TGLSpaceText::SetLines(const std::vector<std::string>& aLines) {
    FLines = aLines;
    StructureChanged();
}

void TGLSpaceText::SetAllowedDeviation(float aValue) {
    // Clamped before the comparison, so setting -1 over a stored 0 is no change and keeps the font
    // entry.
    const float value = aValue > 0 ? aValue : 0;
    if (value == FAllowedDeviation) return;
    FAllowedDeviation = value;
    FontChange();
}

void TGLSpaceText::SetCharacterRange(TSpaceTextCharRange aValue) {
    if (aValue == FCharacterRange) return;
    FCharacterRange = aValue;
    FontChange();
}

void TGLSpaceText::SetAspectRatio(float aValue) {
    if (aValue == FAspectRatio) return;
    FAspectRatio = aValue;
    StructureChanged();
}

void TGLSpaceText::SetOblique(float aValue) {
    if (aValue == FOblique) return;
    FOblique = aValue;
    StructureChanged();
}

void TGLSpaceText::SetTextHeight(float aValue) {
    if (aValue == FTextHeight) return;
    FTextHeight = aValue;
    StructureChanged();
}

void TGLSpaceText::SetAdjust(const TGLSpaceTextAdjust& aAdjust) {
    FAdjust = aAdjust;
    FontChange();
}

void TGLSpaceText::Assign(const TGLSpaceText& Source) {
    CopyTransformation(Source);
    FObjectStyle = Source.FObjectStyle;
    SetAdjust(Source.FAdjust);
    // SetAdjust and SetFont compare nothing, so after an Assign the font entry is always due for
    // renewal, even between equal texts.
    SetFont(Source.FFont);
    SetAllowedDeviation(Source.FAllowedDeviation);
    SetAspectRatio(Source.FAspectRatio);
    SetCharacterRange(Source.FCharacterRange);
    SetExtrusion(Source.FExtrusion);
    SetOblique(Source.FOblique);
    SetText(Source.Text());
    SetTextHeight(Source.FTextHeight);
    StructureChanged();
}

void TGLSpaceText::TextMetrics(const std::string& aText, float& aWidth, float& aMaxHeight,
                               float& aMaxUnder) const {
    aWidth = aMaxHeight = aMaxUnder = 0;
    if (!FTextFontEntry) return;
    const TglDataDictionary& dict = *FTextFontEntry->glyphMetricsDict;
    for (const char32_t c : CodePointsOf(aText.empty() ? Text() : aText))
        if (const TGlyphData* g = dict.Find(c)) {
            const TGlyphMetricsFloat& m = g->GlyphMetricsFloat;
            aWidth += m.gmfCellIncX;
            aMaxHeight = std::max(aMaxHeight, m.gmfptGlyphOrigin.y);
            // The glyph's bottom is its top less its box height: 0.5 - 0.7 = -0.2. Both extremes
            // start at 0, so the height is never negative and the depth never positive, which is
            // why callers take its absolute value.
            aMaxUnder = std::min(aMaxUnder, m.gmfptGlyphOrigin.y - m.gmfBlackBoxY);
        }
}

float TGLSpaceText::TextWidth(const std::string& aText) const {
    float w = 0, h = 0, u = 0;
    TextMetrics(aText, w, h, u);
    return w;
}

float TGLSpaceText::TextMaxHeight(const std::string& aText) const {
    float w = 0, h = 0, u = 0;
    TextMetrics(aText, w, h, u);
    return h;
}

float TGLSpaceText::TextMaxUnder(const std::string& aText) const {
    float w = 0, h = 0, u = 0;
    TextMetrics(aText, w, h, u);
    return u;
}

// New lines do not renew the entry, so characters that came in after it was fetched get their
// glyphs here, before BuildList looks them up.
void TGLSpaceText::CheckText() {
    if (!FTextFontEntry) return;
    for (const std::string& line : FLines)
        GlobalFontManager().UpdateEntryText(FTextFontEntry, CodePointsOf(line));
}

void TGLSpaceText::NotifyFontChanged() {
    // Only drops the pointer. Releasing it here would be wrong, because the manager's own Release
    // leads to this call.
    FTextFontEntry = nullptr;
    FFontChanged = true;
}

void TGLSpaceText::DefaultHandler(const TFontManagerMessage&) {
    NotifyFontChanged();
}

void TGLSpaceText::DestroyHandle() {
    // The entry's display lists belong to a GL context, so the next rendering has to ask for an
    // entry again.
    FFontChanged = true;
    TGLBaseSceneObject::DestroyHandle();
}

void TGLSpaceText::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    (void)renderChildren;  // a space text has no children
    const std::string text = Text();
    // An entry is renewed after a font change or when it cannot be used with this GL context. An
    // empty text asks for none and leaves the flag set for later.
    if (!text.empty() && (FFontChanged || (FTextFontEntry && !FontEntryUsable(FTextFontEntry, rci.GL)))) {
        TFontManager& manager = GlobalFontManager();
        // The release tells this text, which forgets the entry.
        manager.Release(FTextFontEntry, this);
        FTextFontEntry = manager.GetFontBase(*rci.GL, FFont.Name, CodePointsOf(text), FFont.Style, FExtrusion,
                                             FAllowedDeviation, this);
        // Reset only now, because the release above sets the flag again through NotifyFontChanged.
        // If GetFontBase throws, the flag stays set and the next rendering tries again.
        FFontChanged = false;
    }
    if (!renderSelf) return;
    CheckText();
    DrawSelf(rci, TParentDrawStates{});
}

void TGLSpaceText::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    if (Text().empty()) return;
    TGLFacade& gl = *rci.GL;
    TPushedMatrix outer(gl);
    // A point passes these in reverse order: first the line's own alignment, then the turn, then
    // the stretch along x. A ratio of 0 means no stretch.
    if (FAspectRatio != 0) GLScale(gl, FAspectRatio, 1, 1);
    if (FOblique != 0) GLRotateZ(gl, FOblique);
    // Popped by the destructor, so the GL attribute stack stays balanced when a missing glyph
    // throws below.
    struct TPushedPolygonAttributes {
        explicit TPushedPolygonAttributes(TGLFacade& aGL) : GL(aGL) { GL.PushAttrib(GL_POLYGON_BIT); }
        ~TPushedPolygonAttributes() { GL.PopAttrib(); }
        TGLFacade& GL;
    } attributes(gl);
    const TglDataDictionary* dict = FTextFontEntry ? FTextFontEntry->glyphMetricsDict.get() : nullptr;
    for (std::size_t i = 0; i < FLines.size(); ++i) {
        const std::string& line = FLines[i];
        TPushedMatrix lineMatrix(gl);
        float width = 0, maxHeight = 0, maxUnder = 0;
        TextMetrics(line, width, maxHeight, maxUnder);
        ApplyLineAdjust(gl, FAdjust, FTextHeight, width, maxHeight, maxUnder);
        // Counted in unscaled font units from the line's own height: the third line, with height
        // 0.7 and ratio 1, moves down by 2 * 1.7 = 3.4.
        GLTranslate(gl, 0, -static_cast<double>(i) * (maxHeight + FAspectRatio), 0);
        const std::u32string codes = CodePointsOf(line);
        for (std::size_t k = 0; k < codes.size(); ++k) {
            const TGlyphData* g = dict ? dict->Find(codes[k]) : nullptr;
            if (!g) {
                // k counts characters, not bytes, so the line is walked again from its start to
                // cut out the bytes of the missing character for the message.
                std::size_t from = 0;
                for (std::size_t n = 0; n < k; ++n) NextCodePoint(line, from);
                std::size_t to = from;
                NextCodePoint(line, to);
                throw TFontManagerError("Displaylist for \"" + line.substr(from, to - from) + "\" in \"" +
                                        line + "\" not found (TGLSpaceText.BuildList)");
            }
            gl.CallList(g->Base);
        }
    }
}

TVector4f TGLSpaceText::BarycenterAbsolutePosition() const {
    float width = 0, h = 0, u = 0;
    TextMetrics(Text(), width, h, u);
    const float under = std::abs(u);
    float x = 0, y = 0;
    if (FAdjust.Horz == haLeft) x = width / 2;
    if (FAdjust.Horz == haRight) x = -width / 2;
    if (FAdjust.Vert == vaTop) y = -(under / 2 + h / 2);
    if (FAdjust.Vert == vaBottom) y = under / 2 + h / 2;
    // The box runs from -under to h around the base line: with h 0.7 and under 0.2 its middle is
    // 0.35 - 0.1 = 0.25. Centred alignments match no case and keep 0.
    if (FAdjust.Vert == vaBaseLine) y = h / 2 - under / 2;
    const std::array<float, 4> local{x, y, -FExtrusion / 2, 1};
    const TGLMatrixf m = Matrix();
    TVector4f out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c] += local[r] * m[r][c];
    return out;
}

TVector4f TGLSpaceText::AxisAlignedDimensionsUnscaled() const {
    float width = 0, h = 0, u = 0;
    TextMetrics(Text(), width, h, u);
    // The same factor as in ApplyLineAdjust, which leaves z alone; the extrusion is therefore not
    // scaled here either.
    const float s = FTextHeight != 0 && h > 0 ? FTextHeight / h : 1;
    return {width / 2 * s, s * (std::abs(u) + h) / 2, FExtrusion / 2, 0};
}

}  // namespace pzw
