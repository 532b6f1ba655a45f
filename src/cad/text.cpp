/*
 * Draws, measures, picks and exports single-line texts, attributes and multi-line texts. A
 * single-line text borrows a font entry from the document's font manager; it is prepared before
 * the drawing, and measuring and drawing only read it. A multi-line text parses its string into
 * lines of runs, each run with an entry of its own, and parses again at every change notification.
 * Its block size is measured at the next drawing after a change, because the glyph metrics come
 * from entries prepared for a GL context, and the alignment is worked out from that size.
 */
#include "cad/text.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "cad/cad_exchange.h"
#include "cad/document.h"
#include "cad/space_text.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"
#include "geometry/entity_utils.h"

namespace pzw {

namespace {

TCadPoint Cad(const TPoint3D& p) {
    return {p.x, p.y, p.z};
}

// The window rectangle of two corners, smaller corner first.
void Normalise(TPoint& a, TPoint& b) {
    if (a.X > b.X) std::swap(a.X, b.X);
    if (a.Y > b.Y) std::swap(a.Y, b.Y);
}

// Expects a to hold the smaller coordinates, as Normalise leaves them. A point on the border
// counts as outside: x 10 fails in 10 to 20.
bool StrictlyInside(const TPoint& p, const TPoint& a, const TPoint& b) {
    return p.X > a.X && p.X < b.X && p.Y > a.Y && p.Y < b.Y;
}

// The tallest glyph above the base line (in em units) of a text drawn in the face: the height
// the drawing gives a text of height 0.
double EmAscent(const TFontDescription& aFont, const std::string& aText) {
    double a = 0;
    for (const char32_t c : CodePointsOf(aText))
        if (const TGlyphOutline* g = GlyphOutline(aFont.Name, aFont.Style, 0, c))
            a = std::max(a, static_cast<double>(g->Metrics.gmfptGlyphOrigin.y));
    return a;
}

}  // namespace

// ---- single-line text ----

TText_::~TText_() {
    FExtentPoints.clear();
    // The manager was handed this text in GetFontBase and reports back to it, so the entry has to
    // be returned while the object still exists.
    ReleaseFontEntry();
}

void TText_::InitText(double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                      const std::string& TextString_, const std::string& TextStyleName_, double TextHeight_,
                      double XScale_, double ObliqueAngle_, int Flag71_, int HorAlign_, int Flag73_) {
    FExtentPoints.clear();
    FTextExtrusion = 0;
    FTextHeight = TextHeight_;
    FTextStr = TextString_;
    FTextStyleName = TextStyleName_;
    // An alignment point of practically zero length counts as not given and P1 stands in, so one
    // lying at the origin is replaced as well.
    FAlign_pt = AlignmentPoint_.VectorLength() < 1e-10 ? P1_ : AlignmentPoint_;
    FHor_Align = static_cast<std::uint8_t>(HorAlign_);
    FXScale = XScale_;
    FObliqueAngle = ObliqueAngle_;
    FFlag71 = static_cast<std::uint8_t>(Flag71_);
    FFlag73 = static_cast<std::uint8_t>(Flag73_);
    FFont.Name = "Arial";
    Fp1 = P1_;
    FAngle = Angle1_;
    NotifyChange(this);
}

void TText_::SetTextStr(const std::string& v) {
    SetAnnouncedOnly(FTextStr, v);
}

void TText_::SetAlign_pt(const TPoint3D& v) {
    if (IsSamePoint(v, FAlign_pt, 1e-10)) return;
    FAlign_pt = v;
    NotifyChange(this);
}

// The font entry and its manager are not copied: the entry is registered for the source text, and
// a copy fetches its own when it is drawn.
void TText_::CopyOwn(const TText_& s) {
    TPoint_::CopyOwn(s);
    FTextStr = s.FTextStr;
    FTextStyleName = s.FTextStyleName;
    FAlign_pt = s.FAlign_pt;
    FTextHeight = s.FTextHeight;
    FXScale = s.FXScale;
    FObliqueAngle = s.FObliqueAngle;
    FFlag71 = s.FFlag71;
    FHor_Align = s.FHor_Align;
    FFlag73 = s.FFlag73;
    FFont = s.FFont;
    FTextExtrusion = s.FTextExtrusion;
}

TFontManager* TText_::FontManager() const {
    const TCAD_Document* doc = Document();
    return doc ? &doc->FontManager() : nullptr;
}

void TText_::PrepareFontEntry(TGLFacade& aContext) {
    TFontManager* manager = FontManager();
    if (!manager) return;
    // The entry is kept only while it is usable in this context and comes from the manager of the
    // current document; a text moved to a document with another manager fails the second test.
    if (FontEntryUsable(FTextFontEntry, &aContext) && FEntryManager == manager) {
        // A changed text gets the glyphs of its new characters.
        manager->UpdateEntryText(FTextFontEntry, CodePointsOf(FTextStr));
        return;
    }
    ReleaseFontEntry();
    FTextFontEntry = manager->GetFontBase(aContext, FFont.Name, CodePointsOf(FTextStr), FFont.Style,
                                          static_cast<float>(FTextExtrusion), 0, this);
    FEntryManager = manager;
}

void TText_::ReleaseFontEntry() {
    TFontManager* manager = FEntryManager;
    // The members are cleared before the manager is called, so a call back into this text during
    // Release finds no entry, and a second ReleaseFontEntry does nothing.
    PFontEntry entry = FTextFontEntry;
    FTextFontEntry = nullptr;
    FEntryManager = nullptr;
    if (manager) manager->Release(entry, this);
}

// Whatever the message, the entry is forgotten without Release; the next DoRender fetches a new
// one.
void TText_::DefaultHandler(const TFontManagerMessage&) {
    FTextFontEntry = nullptr;
    FEntryManager = nullptr;
}

void TText_::ParentListChanged() {
    // The entry belongs to the manager of the document the text came from.
    if (FEntryManager != FontManager()) ReleaseFontEntry();
}

void TText_::DestroyHandle() {
    ReleaseFontEntry();
    TPoint_::DestroyHandle();
}

void TText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                      TParentDrawStates aStates) {
    // Done before the base drawing, because BuildList only reads the entry and returns at once
    // without one.
    if (!FTextStr.empty() && rci.GL) PrepareFontEntry(*rci.GL);
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, aStates);
}

// All three values are in em units. Width adds up the advances; ascent and descent start at 0, so
// ascent is never negative and descent never positive. A glyph with its origin at 0.5 and a box
// 0.7 high reaches down to -0.2.
void TText_::MeasureText(double& aWidth, double& aAscent, double& aDescent) const {
    aWidth = aAscent = aDescent = 0;
    if (!FTextFontEntry) return;
    const TglDataDictionary& dict = *FTextFontEntry->glyphMetricsDict;
    for (const char32_t c : CodePointsOf(FTextStr))
        if (const TGlyphData* g = dict.Find(c)) {
            const TGlyphMetricsFloat& m = g->GlyphMetricsFloat;
            aWidth += m.gmfCellIncX;
            aAscent = std::max(aAscent, static_cast<double>(m.gmfptGlyphOrigin.y));
            aDescent = std::min(aDescent, static_cast<double>(m.gmfptGlyphOrigin.y - m.gmfBlackBoxY));
        }
}

void TText_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    if (!FTextFontEntry) return;
    TGLFacade& gl = *rci.GL;
    TPushedMatrix outer(gl);
    MultMatrix(gl, OCS_WCS());
    TGLSpaceTextAdjust adjust;
    if (FHor_Align <= haFitIn) adjust.Horz = static_cast<TGLTextHorzAdjust>(FHor_Align);
    static constexpr TGLTextVertAdjust kVert[] = {vaBaseLine, vaBottom, vaCenter, vaTop};
    if (FFlag73 <= 3) adjust.Vert = kVert[FFlag73];
    if (FTextStr.empty()) return;
    TPushedMatrix inner(gl);
    if (FXScale != 0) GLScale(gl, FXScale, 1, 1);
    if (FAngle != 0) GLRotateZ(gl, FAngle);
    if (adjust.Horz != haLeft || adjust.Vert != vaBaseLine || FTextHeight != 0) {
        double w = 0, a = 0, d = 0;
        MeasureText(w, a, d);
        // A text without ink above the base line keeps glyph units.
        ApplyLineAdjust(gl, adjust, FTextHeight, w, a, d);
    }
    gl.PushAttrib(GL_POLYGON_BIT);
    const TglDataDictionary& dict = *FTextFontEntry->glyphMetricsDict;
    // Nothing moves the matrix between glyphs here, so each list must step on by its own advance.
    // Glyphs with list 0 are skipped, 0 being no valid list name in OpenGL.
    for (const char32_t c : CodePointsOf(FTextStr))
        if (const TGlyphData* g = dict.Find(c); g && g->Base != 0) gl.CallList(g->Base);
    gl.PopAttrib();
}

// Takes in the insertion point alone; the length and height of the text do not enter the box.
void TText_::RebuildExtents() {
    ExtendExtents(Fp1);
}

// For kind 5 the object matrix is combined with the view matrix. For other kinds the points are
// taken as world points already, which is how TMText_::RebuildExtents stores them.
Matrix TText_::TestMatrix(const TFangContextInfo& FCI) {
    if (FEntityKind == 5) return FCI.OCS ? OCS_WCS().MatrixMultiply(*FCI.OCS) : OCS_WCS();
    return FCI.OCS ? *FCI.OCS : IdentityMatrix;
}

bool TText_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    if (FExtentPoints.size() < 4) return false;
    const TPickFrame frame{TestMatrix(FCI), IdentityMatrix, &FCI};
    const TPointList corners(FExtentPoints.begin(), FExtentPoints.begin() + 4);
    return AnyEdgeTouches(frame, corners, true, RectP1, RectP2);
}

bool TText_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame frame{TestMatrix(FCI), IdentityMatrix, &FCI};
    Normalise(RectP1, RectP2);
    TPoint3D eMax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D eMin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    Max_Min_Extents(eMax, eMin);
    for (const TPoint3D& c : GetBoxCorners(eMax, eMin))
        if (!StrictlyInside(frame.Map(c), RectP1, RectP2)) return false;
    return true;
}

void TText_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    if (!SnapModeOn(64)) return;
    // The object matrix holds the translation to P1: P1 is the object origin.
    const TPickFrame frame = PickFrame(FCI);
    OfferSnap(frame, P_, aFangResult, 64, TPoint3D{});
    // The offer is relative to P1: P1 at (10, 5) and an alignment point at (14, 5) give (4, 0).
    OfferSnap(frame, P_, aFangResult, 64, FAlign_pt - Fp1);
}

void TText_::Move_(const TPoint3D& Relativ_dPoint) {
    SetP1(Fp1 + Relativ_dPoint);
    SetAlign_pt(FAlign_pt + Relativ_dPoint);
    NotifyChange(this);
}

void TText_::WriteExchangeText(ICadExchangeText& aText) const {
    aText.SetRotation(FAngle * kDegToRad);
    // A scale of 0 or below is not written and the exchange object keeps its own value; alignments
    // outside their ranges are written as 0.
    if (FXScale > 0) aText.SetScaleFactor(FXScale);
    aText.SetObliqueAngle(FObliqueAngle * kDegToRad);
    if (!FTextStyleName.empty()) aText.SetStyleName(FTextStyleName);
    aText.SetHorizontalAlignment(FHor_Align <= 5 ? FHor_Align : 0);
    aText.SetVerticalAlignment(FFlag73 <= 3 ? FFlag73 : 0);
    // The drawing anchors every justification at P1; aligned and fitted texts span to the
    // alignment point.
    aText.SetTextAlignmentPoint(Cad(FHor_Align == 3 || FHor_Align == 5 ? FAlign_pt : Fp1));
}

namespace {
// The height a text object gets: the text's height, or for height 0 the drawn height of its
// tallest glyph; never 0.
double ExchangeHeight(double aHeight, const TFontDescription& aFont, const std::string& aText) {
    // Negative heights are treated like 0: with a tallest glyph of 0.72 em the result is 0.72, and
    // for a text without ink it is 1.
    if (aHeight > 0) return aHeight;
    const double a = EmAscent(aFont, aText);
    return a > 0 ? a : 1;
}
}  // namespace

ICadExchangeEntity* TText_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    ICadExchangeText& t = aBlock.AddText(FTextStr, Cad(Fp1), ExchangeHeight(FTextHeight, FFont, FTextStr));
    WriteExchangeCommon(t);
    WriteExchangeText(t);
    return &t;
}

// ---- attributes ----

void TAttrib_::InitAttrib(double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                          const std::string& TextString_, const std::string& TagStr_,
                          const std::string& TextStyle_, double TextHeight_, double XScale_,
                          double ObliqueAngle_, int Flag70_, int Flag71_, int HorAlign_, int Flag73_,
                          int Flag74_) {
    (void)Flag73_;  // the attribute's field length
    // Flag74_ takes the place of InitText's last argument: in an attribute it carries the vertical
    // alignment that a plain text has in FFlag73.
    InitText(Angle1_, P1_, AlignmentPoint_, TextString_, TextStyle_, TextHeight_, XScale_, ObliqueAngle_,
             Flag71_, HorAlign_, Flag74_);
    FTagStr = TagStr_;
    FAttribFlag = static_cast<std::uint8_t>(Flag70_);
    FFlag74 = static_cast<std::uint8_t>(Flag74_);
    // The angle arrives in radians and InitText has stored it as it came; this puts it into
    // degrees, the unit WriteExchangeText converts from. 1.5708 becomes 90.
    FAngle = Angle1_ * 57.29577951308232;
}

void TAttrib_::CopyOwn(const TAttrib_& s) {
    TText_::CopyOwn(s);
    FTagStr = s.FTagStr;
    FAttribFlag = s.FAttribFlag;
    FFlag74 = s.FFlag74;
    FInsertRotation = s.FInsertRotation;
}

void TAttrib_::RebuildExtents() {
    if (FExtentPoints.empty()) {
        FVXFlag |= 256;
        return;
    }
    for (const TPoint3D& p : FExtentPoints) ExtendExtents(p);
}

ICadExchangeEntity* TAttrib_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // Outside an insert an attribute is a plain text of its value.
    return TText_::SaveToDXF(aBlock);
}

ICadExchangeEntity* TAttrib_::SaveToReference(ICadExchangeBlock& aBlock,
                                              ICadExchangeEntity& aReference) const {
    ICadExchangeAttribute& a = aBlock.AddReferenceAttribute(aReference, FTagStr, FTextStr, Cad(Fp1),
                                                            ExchangeHeight(FTextHeight, FFont, FTextStr));
    WriteExchangeCommon(a);
    WriteExchangeText(a);
    // Only the low four bits go out as the mode: 24 is written as 8.
    a.SetMode(FAttribFlag & 15);
    return &a;
}

ICadExchangeEntity* TAttdef_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    ICadExchangeAttribute& a = aBlock.AddAttribute(ExchangeHeight(FTextHeight, FFont, FTextStr),
                                                   FAttribFlag & 15, FPromptStr, Cad(Fp1), FTagStr, FTextStr);
    WriteExchangeCommon(a);
    WriteExchangeText(a);
    return &a;
}

// ---- multi-line text ----

TMText_::TMText_()
    : FDecodedText(std::make_unique<TGLTextLines>(nullptr)),
      FLineSpace(std::make_unique<TGLTextLineSpace>()) {
    FEntityKind = 17;
    WireDecodedText();
}

TMText_::~TMText_() {
    FDecodedText.reset();
    FLineSpace.reset();
}

// The handler captures this text, so the lines cannot be handed to another one, and every newly
// made TGLTextLines has to be wired again. It marks the block size stale, and DoRender then
// measures anew.
void TMText_::WireDecodedText() {
    FDecodedText->OnChange = [this](const void*) {
        FOptions |= mtoTextAttribsDirty;
        NotifyEntityDataChange();
    };
}

void TMText_::InitMText(double Angle1_, const TPoint3D& P1_, const TPoint3D& AlignmentPoint_,
                        const std::string& TextString_, const std::string& TextStyleName_, double TextHeight_,
                        double XScale_, double Flag42_, double Flag43_, double Flag44_, double ObliqueAngle_,
                        int Flag71_, int HorAlign_, int Flag73_) {
    FFlag_42 = Flag42_;
    FFlag_43 = Flag43_;
    FFlag_44 = Flag44_;
    // InitText notifies, which parses, so it gets an empty string and the real text is parsed only
    // once everything else is set.
    InitText(Angle1_, P1_, AlignmentPoint_, "", TextStyleName_, TextHeight_, XScale_, ObliqueAngle_, Flag71_,
             HorAlign_, Flag73_);
    // An alignment point apart from P1 is read as a direction, and its angle replaces Angle1_.
    // LoadFromDXF passes the same point twice and so keeps the angle it gives.
    if (!IsSamePoint(FAlign_pt, Fp1, 1e-10)) FAngle = VectorAngleInDegree(FAlign_pt);
    FOptions |= mtoTextAttribsDirty;
    SetTextStr(TextString_);
    Reparse();
}

void TMText_::SetTextStr(const std::string& v) {
    if (v == FTextStr) return;
    FTextStr = v;
    NotifyChange(this);
    NotifyEntityDataChange();
}

// The lines keep the manager they were built with, so a change of manager needs a new object,
// wired again. Clearing before the parse keeps old runs from staying in front of the new ones.
void TMText_::Reparse() {
    if (!FDecodedText) return;
    TFontManager* manager = FontManager();
    if (FDecodedText->Fontmanager() != manager) {
        FDecodedText = std::make_unique<TGLTextLines>(manager);
        WireDecodedText();
    }
    FDecodedText->Clear();
    TGLTextACTextParser parser(manager);
    parser.Parse(FTextStr, FTextHeight, FDecodedText.get());
    FOptions |= mtoTextAttribsDirty;
}

// Every change parses again, not only a new string, because the text height goes into the parser
// too.
void TMText_::NotifyChange(TGLQMTSceneObject* Sender) {
    TText_::NotifyChange(Sender);
    Reparse();
}

void TMText_::ParentListChanged() {
    TText_::ParentListChanged();
    Reparse();
}

// CopyOwn leaves the decoded lines behind, so the copy parses its own from the copied string.
std::unique_ptr<TCAD_Entity> TMText_::Clone() const {
    auto copy = CloneAs(*this);
    static_cast<TMText_&>(*copy).Reparse();
    return copy;
}

void TMText_::CopyOwn(const TMText_& s) {
    TText_::CopyOwn(s);
    FFlag_42 = s.FFlag_42;
    FFlag_43 = s.FFlag_43;
    FFlag_44 = s.FFlag_44;
}

namespace {
// The sum over a run's characters of the advance, the tallest origin and the deepest ink, in em
// units; nothing for a run without an entry.
struct TRunMeasure {
    double Advance = 0, Ascent = 0, Descent = 0;
};
// The result is in em units; callers multiply by the run's text height. A run must be prepared
// first, or it measures as zero.
TRunMeasure MeasureRun(const TGLTextItem& aItem) {
    TRunMeasure m;
    const PFontEntry entry = aItem.TextFontEntry();
    if (!entry) return m;
    for (const char32_t c : aItem.Codes())
        if (const TGlyphData* g = entry->glyphMetricsDict->Find(c)) {
            const TGlyphMetricsFloat& gm = g->GlyphMetricsFloat;
            m.Advance += gm.gmfCellIncX;
            m.Ascent = std::max(m.Ascent, static_cast<double>(gm.gmfptGlyphOrigin.y));
            m.Descent = std::min(m.Descent, static_cast<double>(gm.gmfptGlyphOrigin.y - gm.gmfBlackBoxY));
        }
    return m;
}
}  // namespace

void TMText_::ForEachPreparedRun(TGLFacade& aContext, int aLine,
                                 const std::function<void(const TGLTextItem&)>& aVisit) const {
    const TGLTextItemList* line = FDecodedText->GetItem(aLine);
    for (int i = 0; line && i < line->Count(); ++i) {
        TGLTextItem& item = (*line)[i];
        item.Prepare(aContext);
        aVisit(item);
    }
}

// Each run is scaled before comparing: 0.7 em at height 2 and at height 3 give 1.4 and 2.1, so the
// line's ascent is 2.1.
double TMText_::GetLineAscent(TGLFacade& aContext, int aLine) const {
    double a = 0;
    ForEachPreparedRun(aContext, aLine, [&](const TGLTextItem& item) {
        a = std::max(a, MeasureRun(item).Ascent * item.TextDescription().TextHeight());
    });
    return a;
}

double TMText_::GetLineDescent(TGLFacade& aContext, int aLine) const {
    double d = 0;
    ForEachPreparedRun(aContext, aLine, [&](const TGLTextItem& item) {
        d = std::min(d, MeasureRun(item).Descent * item.TextDescription().TextHeight());
    });
    return d;
}

// Unlike ascent and descent the widths add up: 3 em at height 2 and 1 em at height 4 make 10.
double TMText_::GetLineWidth(TGLFacade& aContext, int aLine) const {
    double w = 0;
    ForEachPreparedRun(aContext, aLine, [&](const TGLTextItem& item) {
        w += MeasureRun(item).Advance * item.TextDescription().TextHeight();
    });
    return w;
}

double TMText_::GetLineDepth(int aLine) const {
    const TGLTextItemList* line = FDecodedText->GetItem(aLine);
    double depth = 0;
    for (int i = 0; line && i < line->Count(); ++i)
        depth = std::max(depth, static_cast<double>((*line)[i].Extrusion()));
    return depth;
}

void TMText_::ComputeBlockSize(TGLFacade& aContext) {
    const int n = FDecodedText->Count();
    TGLTextBlackBox box;
    for (int i = 0; i < n; ++i) {
        box.Width = std::max(box.Width, GetLineWidth(aContext, i));
        box.Depth = std::max(box.Depth, GetLineDepth(i));
    }
    const double a0 = GetLineAscent(aContext, 0);
    // First ascent, then one pitch of 5/3 of it for each further line, then the depth of the last
    // line; the descent is negative, so subtracting it adds. Ascent 3, three lines and descent -1
    // give 3 + 10 + 1 = 14. The formula needs at least one line, which DoRender checks.
    box.Height = a0 + (n - 1) * a0 * 1.6666666666666667 - GetLineDescent(aContext, n - 1);
    FTextAttributes.BlackBox = box;
}

void TMText_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                       TParentDrawStates aStates) {
    if (rci.GL && FDecodedText->Count() > 0) {
        if (FOptions & mtoTextAttribsDirty) {
            ComputeBlockSize(*rci.GL);
            FOptions &= static_cast<TMTextOptions>(~mtoTextAttribsDirty);
        }
        FDecodedText->ReleaseAll();
        FDecodedText->PrepareAll(*rci.GL);
    }
    TText_::DoRender(rci, renderSelf, renderChildren, aStates);
}

namespace {
// The attachment point's alignment; other values keep the defaults given.
template <class TAdjust>
void AdjustFromAttachment(int aAttachment, TAdjust& aHorz, TGLTextVertAdjust& aVert) {
    // Attachments count row by row from the top left: 6 is in the middle row, and (6 - 1) % 3 = 2
    // makes it right.
    if (aAttachment < 1 || aAttachment > 9) return;
    aVert = aAttachment <= 3 ? vaTop : aAttachment <= 6 ? vaCenter : vaBottom;
    static constexpr TGLTextHorzAdjust kHorz[] = {haLeft, haCenter, haRight};
    aHorz = kHorz[(aAttachment - 1) % 3];
}
}  // namespace

void TMText_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    TGLFacade& gl = *rci.GL;
    TPushedMatrix outer(gl);
    MultMatrix(gl, OCS_WCS());
    TGLSpaceTextAdjust adjust;
    AdjustFromAttachment(FFlag71, adjust.Horz, adjust.Vert);
    FLineSpace->SetSpaceStyle(lssAsDefinied);
    if (FFlag73 == 1) FLineSpace->SetSpaceType(lstMinimum);
    if (FFlag73 == 2) FLineSpace->SetSpaceType(lstExact);
    FLineSpace->SetSpaceValue(FFlag_44);
    const int n = FDecodedText->Count();
    if (n == 0) return;
    const TGLTextBlackBox& box = FTextAttributes.BlackBox;
    // Turned before the shifts below, so that they run along the text's own axes and the block
    // turns about its insertion point.
    GLRotateZ(gl, FAngle);
    if (adjust.Horz == haCenter) GLTranslate(gl, -box.Width / 2, 0, 0);
    if (adjust.Horz == haRight) GLTranslate(gl, -box.Width, 0, 0);
    if (adjust.Vert == vaBottom) GLTranslate(gl, 0, std::abs(box.Height), 0);
    if (adjust.Vert == vaCenter) GLTranslate(gl, 0, box.Height / 2, 0);
    const double a0 = GetLineAscent(gl, 0);
    // Glyphs stand on their base line, so the first base line lies one ascent below the top. With
    // ascent 3 and height 14, bottom attachment puts it at 11; at space value 1 the third lies at
    // 1, and a descent of -1 ends at 0.
    GLTranslate(gl, 0, -a0, 0);
    TPushedMatrix lines(gl);
    for (int li = 0; li < n; ++li) {
        const TGLTextItemList& line = (*FDecodedText)[li];
        {
            TPushedMatrix lineMatrix(gl);
            double d = 0;
            if (adjust.Horz == haCenter) d = (box.Width - GetLineWidth(gl, li)) / 2;
            if (adjust.Horz == haRight) d = box.Width - GetLineWidth(gl, li);
            if (d > 0) GLTranslate(gl, d, 0, 0);
            TPushedMatrix runs(gl);
            for (int ri = 0; ri < line.Count(); ++ri) {
                const TGLTextItem& item = line[ri];
                const double h = item.TextDescription().TextHeight();
                {
                    // The scale is confined to the run, so the step to the next run below is in
                    // drawing units; depth is left unscaled.
                    TPushedMatrix run(gl);
                    GLScale(gl, h, h, 1);
                    item.BuildList(rci);
                }
                GLTranslate(gl, MeasureRun(item).Advance * h, 0, 0);
            }
        }
        // Done outside the line's own matrix, so the next line starts at the left edge again.
        // Ascent 3 steps down 5 at space value 1 and 7.5 at 1.5.
        GLTranslate(gl, 0, -a0 * 5 / 3 * FLineSpace->SpaceValue(), 0);
    }
}

void TMText_::RebuildExtents() {
    if (FDecodedText->Count() == 0) return;
    TGLTextAdjust adjust;
    TGLTextHorzAdjust horz = haLeft;
    TGLTextVertAdjust vert = vaTop;
    AdjustFromAttachment(FFlag71, horz, vert);
    adjust.SetHorz(horz);
    adjust.SetVert(vert);
    TGLTextLineSpace space;
    space.SetSpaceStyle(lssAsDefinied);
    if (FFlag73 == 1) space.SetSpaceType(lstMinimum);
    if (FFlag73 == 2) space.SetSpaceType(lstExact);
    space.SetSpaceValue(FFlag_44);
    TAffineVector mx{-2147483647.0f, -2147483647.0f, -2147483647.0f};
    TAffineVector mn{2147483647.0f, 2147483647.0f, 2147483647.0f};
    CalcMTextExtents(mx, mn, &adjust, FTextHeight, -FAngle * std::numbers::pi / 180, 1.0, space.SpaceStyle(),
                     space.SpaceType(), space.SpaceValue(), FTextStr, FontManager());
    const TPoint3D hi = TPoint3D{mx[0], mx[1], mx[2]} + Fp1;
    const TPoint3D lo = TPoint3D{mn[0], mn[1], mn[2]} + Fp1;
    // Ordered round the outline, since IsTouchRect3D joins neighbours and closes the ring.
    FExtentPoints = {TPoint3D{lo.x, hi.y, hi.z}, TPoint3D{lo.x, lo.y, hi.z}, TPoint3D{hi.x, lo.y, hi.z},
                     TPoint3D{hi.x, hi.y, hi.z}};
    for (TPoint3D& p : FExtentPoints) {
        // P1 and the box are in object coordinates; the stored corners become world points, so the
        // pick tests apply only the view matrix.
        p = p.FromOcsToWcs(FExtrusion);
        ExtendExtents(p);
    }
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void TMText_::ForceRebuildExtents() {
    // ExtendExtents only widens the box, so the old one has to go first. The mark is cleared below
    // even when there are no lines and RebuildExtents returned early.
    ResetExtents();
    RebuildExtents();
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

bool TMText_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    Normalise(RectP1, RectP2);
    const Matrix m = FCI.OCS ? *FCI.OCS : IdentityMatrix;
    for (const TPoint3D& p : FExtentPoints)
        if (!StrictlyInside(FCI.map_fn(p, const_cast<Matrix*>(&m)), RectP1, RectP2)) return false;
    return true;
}

void TMText_::Move_(const TPoint3D& Relativ_dPoint) {
    // The offset is a world vector while P1 is held in object coordinates, so it is added in the
    // world and the sum taken back.
    Fp1 = (Fp1.FromOcsToWcs(FExtrusion) + Relativ_dPoint).FromWcsToOcs(FExtrusion);
    NotifyChange(this);
}

int TMText_::LoadFromDXF(const ICadExchangeMTextData& aText) {
    const TCadPoint n = aText.NormalValue(), p = aText.InsertionPoint();
    const TPoint3D normal{n[0], n[1], n[2]};
    // The drawing format keeps the insertion point in the world, the entity in its own
    // coordinates.
    const TPoint3D own = TPoint3D{p[0], p[1], p[2]}.FromWcsToOcs(normal);
    FExtrusion = normal;
    // The width goes into FXScale, the attachment point into FFlag71 and the drawing direction
    // into FHor_Align; SaveToDXF writes them back from the same fields. The rotation turns from
    // radians into degrees.
    InitMText(aText.Rotation() / 0.017453292519943295, own, own, aText.TextString(), aText.StyleName(),
              aText.Height(), aText.Width(), FFlag_42, FFlag_43, FFlag_44, 0, aText.AttachmentPoint(),
              aText.DrawingDirection(), FFlag73);
    ReadExchangeCommon(aText);
    NotifyChange(this);
    return 0;
}

ICadExchangeEntity* TMText_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // The drawing format keeps the insertion point of a multi-line text in the world.
    ICadExchangeMText& t = aBlock.AddMText(Cad(Fp1.FromOcsToWcs(FExtrusion)), FXScale, FTextStr);
    t.SetNormal(Cad(FExtrusion));
    SetExchangeLayer(t);
    SetExchangeLinetype(t);
    if (FFlag71 >= 1 && FFlag71 <= 9) t.SetAttachmentPoint(FFlag71);
    if (FHor_Align >= 1 && FHor_Align <= 5) t.SetDrawingDirection(FHor_Align);
    t.SetHeight(FTextHeight);
    t.SetRotation(FAngle * 0.017453292519943295);
    t.SetVisible(FVisibility);
    t.SetLinetypeScale(FLineTypScale);
    t.SetColor(FColIndex);
    return &t;
}

}  // namespace pzw
