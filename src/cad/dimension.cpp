// The dimension base: text composition, fit and arrow rules, the private block and its drawing,
// picking and extents.
#include "cad/dimension.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "cad/block.h"
#include "cad/cad_exchange.h"
#include "cad/circle.h"
#include "cad/dim_style.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/insert.h"
#include "cad/layer.h"
#include "cad/text.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"
#include "geometry/matrix.h"

namespace pzw {

// ---- rules ----

TDimFit DimensionFit(const TCAD_DimStyle& aStyle, double aSpacing, double aTextWidth, double aArrowSpace,
                     bool& aTextInLine) {
    // S is the room between the extension lines, W the text width, A the room both arrows take.
    // aTextInLine is only ever set to true here, so the caller has to initialise it.
    const double S = aSpacing, W = aTextWidth, A = aArrowSpace;
    // One gap on either side of the text. A negative DIMGAP asks for a text frame, hence the
    // absolute value; the defaults give 0.625 * 2 * 1 = 1.25.
    const double m = std::abs(aStyle.DIMGAP()) * 2 * aStyle.DIMSCALE();
    auto fits = [S](double aSum) { return aSum <= S; };
    TDimFit fit;
    // DIMTIX 1 keeps the text between the extension lines whatever the room, so only the arrows
    // can move out. Text off the line does not compete with the arrows for room, so A counts only
    // for text in the line.
    if (aStyle.DIMTIX() == 1) {
        if (aStyle.DIMTAD() != 0) {
            fit.ArrowsOutside = !fits(W + m);
        } else {
            aTextInLine = true;
            fit.ArrowsOutside = !fits(W + A + m);
        }
        return fit;
    }
    if (aStyle.DIMTAD() != 1) aTextInLine = true;
    // An exact fit counts as fitting. Past this line text and arrows do not fit together, and
    // DIMATFIT decides which of them goes outside; the pairs below read arrows first, then text.
    if (fits(W + A + m)) return fit;
    switch (aStyle.DIMATFIT()) {
        case 0:
            fit = {true, true};
            break;
        case 1:
            fit = fits(W + m) ? TDimFit{true, false} : TDimFit{true, true};
            break;
        case 2:
            fit = fits(A + m) ? TDimFit{false, true} : TDimFit{true, true};
            break;
        case 3:
            // With W = 10, A = 5 and a margin of 1.25: S = 12 holds the text (11.25), so the
            // arrows go out; S = 8 holds only the arrows (6.25), so the text goes out; S = 6 holds
            // neither, so both do.
            if (!fits(std::min(W, A) + m))
                fit = {true, true};
            else if (!fits(W + m))
                fit = {false, true};
            else
                fit = {true, false};
            break;
        default:
            break;
    }
    return fit;
}

double RoundDimensionValue(double aValue, int aDecimals) {
    // Rounds halves away from zero, the same for both signs: 12.346 with 2 decimals becomes
    // 1234.6, then 1235, then 12.35, and -12.346 becomes -12.35.
    const double step = std::pow(10.0, -aDecimals);
    const double q = aValue / step;
    return std::trunc(q + (q < 0 ? -0.5 : 0.5)) * step;
}

std::string FormatDimensionNumber(double aValue) {
    char buffer[64];
    // Fifteen significant digits hide the binary noise left by multiplying with the step, and
    // trailing zeros drop out, so 2.50 shows as 2.5. Adding 0.0 turns a negative zero, as from
    // rounding -0.001, into plain 0.
    std::snprintf(buffer, sizeof buffer, "%.15g", aValue + 0.0);
    return buffer;
}

std::string DimensionDisplayText(const std::string& aText, const std::string& aPost, double aRoundedValue,
                                 bool aAngular) {
    const std::string number = FormatDimensionNumber(aRoundedValue);
    // An entered text wins over the composed one: without "<>" it is shown as it stands, with it
    // the first "<>" gives way to the number. DIMPOST and the degree sign are not applied to it.
    if (!aText.empty()) {
        const std::size_t at = aText.find("<>");
        if (at == std::string::npos) return aText;
        return aText.substr(0, at) + number + aText.substr(at + 2);
    }
    std::string shown = number;
    if (!aPost.empty()) {
        const std::size_t at = aPost.find("<>");
        // A DIMPOST without "<>" is a bare suffix joined without a blank: 5 and "mm" give "5mm",
        // whereas "R<>mm" gives "R 5 mm".
        if (at == std::string::npos) {
            shown += aPost;
        } else {
            // A blank separates the value from a non-empty prefix and suffix.
            const std::string before = aPost.substr(0, at), after = aPost.substr(at + 2);
            shown = (before.empty() ? "" : before + " ") + number + (after.empty() ? "" : " " + after);
        }
    }
    // The degree sign in UTF-8, placed after any suffix.
    if (aAngular) shown += "\xC2\xB0";
    return shown;
}

bool IsSpaceTakingArrow(const TCAD_Document* aDocument, const std::string& aBlockHandle) {
    // Handle "00", a missing document and an unknown block are all treated as an arrowhead that
    // takes room.
    if (aBlockHandle == "00" || !aDocument) return true;
    const TCAD_Block* block = aDocument->Blockliste.GetBlockByHandle(aBlockHandle);
    if (!block) return true;
    std::string name = block->BlockName();
    // The table below is in upper case, so a name such as "_ArchTick" must be folded before the
    // comparison.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    static const char* const kNoSpace[] = {"_NONE",     "_ARCHTICK", "_OBLIQUE",
                                           "_INTEGRAL", "_DOTSMALL", "_SMALL"};
    return std::none_of(std::begin(kNoSpace), std::end(kNoSpace), [&](const char* n) { return name == n; });
}

TDimArrowInfo DimensionArrowInfo(const TCAD_DimStyle& aStyle, const TCAD_Document* aDocument) {
    TDimArrowInfo info;
    const double arrow = aStyle.DIMASZ() * aStyle.DIMSCALE();
    // Tick strokes replace the arrowheads, so both NoArrow flags are set, yet the room of two
    // arrows is still counted.
    if (aStyle.DIMTSZ() != 0) {
        info.ArrowSpace = 2 * arrow;
        info.NoArrow1 = info.NoArrow2 = true;
        return info;
    }
    // With DIMSAH 1 each end has its own block and is counted alone: size 2.5 with an ordinary
    // first arrow and "_OBLIQUE" as the second gives a space of 2.5 and NoArrow2. Otherwise DIMBLK
    // decides for both ends.
    if (aStyle.DIMSAH() == 1) {
        if (IsSpaceTakingArrow(aDocument, aStyle.DIMBLK1()))
            info.ArrowSpace += arrow;
        else
            info.NoArrow1 = true;
        if (IsSpaceTakingArrow(aDocument, aStyle.DIMBLK2()))
            info.ArrowSpace += arrow;
        else
            info.NoArrow2 = true;
    } else if (IsSpaceTakingArrow(aDocument, aStyle.DIMBLK())) {
        info.ArrowSpace = 2 * arrow;
    } else {
        info.NoArrow1 = info.NoArrow2 = true;
    }
    return info;
}

// ---- the base ----

TDimension_::TDimension_(std::uint8_t aKind) : TCAD_Entity(aKind) {}

// The block is the dimension's own: the document's block list neither frees nor writes it.
TDimension_::~TDimension_() = default;

// Can be called repeatedly: an existing block is kept, and without a document MakeBlock does
// nothing, so a later call tries again.
void TDimension_::ParentListChanged() {
    if (!fBlock) MakeBlock();
}

void TDimension_::MakeBlock() {
    TCAD_Document* doc = Document();
    if (!doc) return;
    fBlock = std::make_unique<TCAD_Block>(&doc->Blockliste);
    const std::string name = doc->Blockliste.GetUniqueName();
    fBlock->SetBlockName(name);
    // The order matters: the block takes the handle held so far before FBlockhandle is overwritten
    // with the block's new name.
    fBlock->SetHandle(FBlockhandle);
    FBlockhandle = name;
    DimOptions |= doDimensionDirty;
}

void TDimension_::SetPoint(TPoint3D& aField, const TPoint3D& v) {
    // Moves within the tolerance are dropped, so they cause no announcement.
    if (IsSamePoint(aField, v, 1e-10)) return;
    aField = v;
    Announce();
}

const TCAD_DimStyle* TDimension_::GetDimStyle() const {
    const TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    // An unknown style handle falls back to the style in the document's globals, so null comes
    // back only without a document.
    if (const TCAD_DimStyle* s = doc->DimStyles.GetDimStyle_ByHandle(FStylehandle)) return s;
    return &doc->Globals.Dimstyle();
}

std::string TDimension_::BuildDisplayText(const TCAD_DimStyle& aStyle) const {
    return DimensionDisplayText(FText, aStyle.DIMPOST(), GetRoundedValue(aStyle),
                                dynamic_cast<const TDimensionAngular_*>(this) != nullptr);
}

double TDimension_::GetRoundedValue(const TCAD_DimStyle& aStyle) const {
    return RoundDimensionValue(DimensionValue(), aStyle.DIMDEC());
}

TDimFit TDimension_::GetFit(const TCAD_DimStyle& aStyle, bool& aTextInLine, double aArrowSpace,
                            double aTextWidth) const {
    return DimensionFit(aStyle, DimesionSpacing(), aTextWidth, aArrowSpace, aTextInLine);
}

// Gives each generated piece the dimension's layer and lighting, so the block looks like part of
// the dimension; only the colour is chosen per piece.
void TDimension_::Finish(TCAD_Entity& e, std::int16_t aColor) {
    e.SetColIndex(aColor);
    e.SetLayerID(FLayerID);
    e.EnableLightning((FEntityOptions & eoNoLightning) == 0);
}

void TDimension_::AddBlockLine(const TPoint3D& A, const TPoint3D& B, std::int16_t aColor) {
    if (A.Distance(B) < 1e-12) return;  // pieces of no length draw nothing
    // Pieces are stored in the dimension's object coordinates with a plain z extrusion, because
    // DoRender applies OCS_WCS to the whole block. fBlock must exist, which Relayout checks before
    // it calls a layout.
    Finish(*fBlock->EntityList().AddLine(1, 1.0, 0, {0, 0, 1}, 0, A, B), aColor);
}

void TDimension_::AddBlockPoint(const TPoint3D& P, std::int16_t aColor) {
    Finish(*fBlock->EntityList().AddPoint(1.0, 0, {0, 0, 1}, 0, 0, P), aColor);
}

void TDimension_::AddBlockSolid(const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
                                const TPoint3D& P4, std::int16_t aColor) {
    Finish(*fBlock->EntityList().AddSolid(1, 1.0, 0, P1, P2, P3, P4, {0, 0, 1}, 0), aColor);
}

void TDimension_::AddBlockInsert(const TPoint3D& P, const TPoint3D& aScale, std::int16_t aColor,
                                 double aRotation, const std::string& aBlockName) {
    Finish(*fBlock->EntityList().AddInsert(1, 1.0, 0, {0, 0, 1}, 0, aRotation, aBlockName, P, aScale, 0, 0, 0,
                                           1, 1),
           aColor);
}

void TDimension_::AddBlockArc(const TPoint3D& aCenter, double aRadius, double aStartDeg, double aEndDeg,
                              std::int16_t aColor) {
    // The angles come in degrees and are turned into radians for the arc. A full turn from 0 to
    // 360 passes this test; only equal angles are dropped.
    if (aRadius <= 0 || std::abs(aEndDeg - aStartDeg) < 1e-12) return;
    TArc_* arc = fBlock->EntityList().AddArc(1, 1.0, 0, {0, 0, 1}, 0, aStartDeg * kDegToRad,
                                             aEndDeg * kDegToRad, aCenter, aRadius);
    // Twice the 32 segments a circle starts with.
    arc->SetSegments(64);
    Finish(*arc, aColor);
}

TMText_* TDimension_::AddBlockText(const TPoint3D& P, const std::string& aText, const TCAD_DimStyle& aStyle) {
    const TPoint3D dir = GetTextDirection(aStyle);
    TMText_* t = fBlock->EntityList().AddMText(1, 1.0, 0, {0, 0, 1}, 0, 0, P, P, aText, "",
                                               aStyle.DIMTXT() * aStyle.DIMSCALE(), 0, 0, 0, 1.0, 0, 5, 1, 1);
    t->SetAngle(VectorAngleInDegree(dir));
    Finish(*t, aStyle.DIMCLRD());
    return t;
}

double TDimension_::GetTextLineWidth(TMText_& aText, TGLFacade& aContext) {
    return aText.GetLineWidth(aContext, 0) * 1.25;
}

double TDimension_::GetTextLineHeight(TMText_& aText, TGLFacade& aContext) {
    return aText.GetLineAscent(aContext, 0);
}

void TDimension_::BuildTextFrame(const TCAD_DimStyle& aStyle, double aWidth) {
    // The frame is built about the origin and moved later by PlaceText. With width 10, text height
    // 2.5 and gap 0.625 the corners lie at x = +-5.625 and y = +-1.875 before the rotation.
    const double g = std::abs(aStyle.DIMGAP() * aStyle.DIMSCALE());
    const double h = aStyle.DIMTXT() * aStyle.DIMSCALE() / 2;
    FTextFramePoints = {TPoint3D{-aWidth / 2 - g, h + g, 0}, TPoint3D{-aWidth / 2 - g, -h - g, 0},
                        TPoint3D{aWidth / 2 + g, -h - g, 0}, TPoint3D{aWidth / 2 + g, h + g, 0}};
    const double a = VectorAngleInDegree(GetTextDirection(aStyle));
    for (TPoint3D& p : FTextFramePoints) p = p.Rotate(TPoint3D{}, TPoint3D{0, 0, 1}, a);
}

double TDimension_::GetTextLengthOnLine() const {
    if (FTextFramePoints.empty()) return 0;
    const TPoint3D u = GetDimensionDirection();
    double lo = 0, hi = 0;
    for (std::size_t i = 0; i < FTextFramePoints.size(); ++i) {
        // Projects the corners on the dimension direction; the spread is the length the text
        // covers there. A frame of 11.25 by 3.75 gives 11.25 along its width and 3.75 across it.
        // Moving the frame does not change the result.
        const double t = FTextFramePoints[i].Dot(u);
        // The first corner sets both bounds; starting from 0 would stretch the range to the origin
        // for a frame placed elsewhere.
        lo = i == 0 ? t : std::min(lo, t);
        hi = i == 0 ? t : std::max(hi, t);
    }
    return hi - lo;
}

void TDimension_::DrawTextFrame(const TCAD_DimStyle& aStyle) {
    // Only a negative DIMGAP draws the frame. The lines copy the corners as they are now, so
    // PlaceText has to come first.
    if (aStyle.DIMGAP() >= 0 || FTextFramePoints.empty()) return;
    for (std::size_t i = 0; i < FTextFramePoints.size(); ++i)
        AddBlockLine(FTextFramePoints[i], FTextFramePoints[(i + 1) % FTextFramePoints.size()],
                     aStyle.DIMCLRD());
}

void TDimension_::PlaceText(TMText_* aText, const TPoint3D& aPosition, bool aUpdateMidPoint) {
    // aPosition is in object coordinates, while Ftextmidpt is kept in world coordinates.
    if (aUpdateMidPoint) Ftextmidpt = aPosition.FromOcsToWcs(FExtrusion);
    if (aText) {
        aText->SetP1(aPosition);
        aText->ForceRebuildExtents();
    }
    // The shift adds to the present corners, so a second call without a new BuildTextFrame would
    // move the frame twice. The frame moves even when there is no text entity.
    for (TPoint3D& p : FTextFramePoints) p = p + aPosition;
}

void TDimension_::Relayout(const std::function<void(const TCAD_DimStyle&)>& aLayout) {
    // Clears the dirty flag on every way out, including the early return without block or style
    // and an exception from the layout.
    struct TClean {
        TDimension_& d;
        ~TClean() { d.DimOptions &= static_cast<TDimensionOptions>(~doDimensionDirty); }
    } clean{*this};
    const TCAD_DimStyle* style = GetDimStyle();
    if (!fBlock || !style) return;
    TCAD_EntityList& list = fBlock->EntityList();
    const TCAD_EntityList::TWriteBracket bracket(list);
    list.Clear();
    // The frame goes together with the old pieces, so a layout that builds no frame cannot measure
    // or draw the previous one.
    FTextFramePoints.clear();
    aLayout(*style);
    FEntityOptions |= eoExtentsDirty;
}

void TDimension_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                           TParentDrawStates aStates) {
    // The rebuild waits until drawing because it is given the GL context, which the text
    // measurements need.
    if (DimOptions & doDimensionDirty) RebuildBlock(*rci.GL);
    // Colour index 0 is replaced by 7 in the entity itself, before the base class draws and the
    // block colour is taken.
    if (FColIndex == 0) SetColIndex(7);
    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, aStates);
    if (!fBlock) return;
    TCAD_EntityList& list = fBlock->EntityList();
    {
        // The inner scope ends the write bracket before the block is rendered.
        const TCAD_EntityList::TWriteBracket bracket(list);
        list.SetBlockColInx(ByBlockColour());
        list.SetDrawStyle(FParentEntityList ? FParentEntityList->DrawStyle() : sdLayer);
    }
    // aStates is a copy, so the dimension's selection passes down to its block without reaching
    // the caller.
    if (!aStates.ParentChoosed) aStates.ParentChoosed = Choosed();
    TPushedMatrix pushed(*rci.GL);
    MultMatrix(*rci.GL, OCS_WCS());
    fBlock->Render(rci, aStates);
}

void TDimension_::NotifyChange(TGLQMTSceneObject* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    if (!fBlock) return;
    TCAD_EntityList& list = fBlock->EntityList();
    // The pieces live in the private block's list, so the change is handed on to each of them
    // here.
    for (int i = 0; i < list.Count(); ++i) list.GetItem(i)->MarkStructureChanged();
}

bool TDimension_::AnyBlockEntity(const TFangContextInfo& FCI,
                                 const std::function<bool(TCAD_Entity&, const TFangContextInfo&)>& aTest) {
    if (!fBlock) return false;
    // The pieces are tested through the dimension's own matrix, combined with the caller's when
    // there is one. inner.OCS points at this local matrix, so a test must not keep the context
    // after it returns.
    Matrix m = FCI.OCS ? OCS_WCS().MatrixMultiply(*FCI.OCS) : OCS_WCS();
    TFangContextInfo inner = FCI;
    inner.OCS = &m;
    TCAD_EntityList& list = fBlock->EntityList();
    for (int i = 0; i < list.Count(); ++i)
        if (aTest(*list.GetItem(i), inner)) return true;
    return false;
}

bool TDimension_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AnyBlockEntity(
        FCI, [&](TCAD_Entity& e, const TFangContextInfo& c) { return e.IsTouchRect3D(c, RectP1, RectP2); });
}

bool TDimension_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    return AnyBlockEntity(FCI, [&](TCAD_Entity& e, const TFangContextInfo& c) {
        return e.Is_Point_Inside_Object3D(aPoint, c);
    });
}

TPointList TDimension_::SnapPoints() const {
    // The text midpoint is converted because it is stored in world coordinates; the other points
    // are offered as stored.
    return {Flinedefpt, Ftextmidpt.FromWcsToOcs(FExtrusion), Fp2, Fp3};
}

void TDimension_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // The hit on the drawn pieces and the snap points are separate: the points are offered even
    // when no piece touches the pick square.
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
    const TPickFrame frame = PickFrame(FCI);
    for (const TPoint3D& p : SnapPoints()) OfferSnap(frame, P_, aFangResult, 0x40, p);
}

void TDimension_::RebuildExtents() {
    if (!fBlock || fBlock->EntityList().Count() == 0) return;
    // Maximum and minimum start inverted, so the first real extent replaces both.
    TPoint3D emax{-kExtentSentinel, -kExtentSentinel, -kExtentSentinel};
    TPoint3D emin{kExtentSentinel, kExtentSentinel, kExtentSentinel};
    if (!fBlock->EntityList().max_min_extents(emax, emin)) return;
    // The box corners are transformed, not just its minimum and maximum, because a rotated box can
    // reach its extremes at other corners. The early returns above leave the dirty flag set, so
    // the extents stay marked for another try.
    for (const TPoint3D& p : GetTransformedBoxCorners(emax, emin, OCS_WCS())) ExtendExtents(p);
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

// Leaves out the block and FBlockhandle: a copy gets its own through MakeBlock, which also marks
// it dirty so that its pieces are laid out anew.
void TDimension_::CopyDimension(const TDimension_& s) {
    Fcloneinspt = s.Fcloneinspt;
    Flinedefpt = s.Flinedefpt;
    Ftextmidpt = s.Ftextmidpt;
    FTextAngle = s.FTextAngle;
    FText = s.FText;
    FStylehandle = s.FStylehandle;
    FDimensionType = s.FDimensionType;
    Fp2 = s.Fp2;
    Fp3 = s.Fp3;
    Fp4 = s.Fp4;
    FTextFramePoints = s.FTextFramePoints;
    DimOptions = s.DimOptions;
}

// Writes only the properties shared by the dimension kinds; the definition points and the text are
// not set here.
void TDimension_::WriteExchangeDimension(ICadExchangeDimension& d) const {
    SetExchangeLayer(d);
    SetExchangeLinetype(d);
    d.SetTextRotation(FTextAngle);
    d.SetVisible(FVisibility);
    d.SetLinetypeScale(FLineTypScale);
    d.SetColor(FColIndex);
}

void TDimension_::AssignEntity(const TCAD_Entity& aSource) {
    TCAD_Entity::AssignEntity(aSource);
    // A source that is not a dimension hands over only the base entity's data.
    if (const auto* d = dynamic_cast<const TDimension_*>(&aSource)) {
        CopyDimension(*d);
        if (fBlock) FBlockhandle = fBlock->BlockName();  // never the source's block
        Announce();
    }
}

}  // namespace pzw
