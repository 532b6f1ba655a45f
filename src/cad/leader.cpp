// The leader: effective path points, drawing, picking and the exchange with DWG/DXF drawings.
#include "cad/leader.h"

#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/dim_style.h"
#include "cad/document.h"
#include "geometry/angles.h"
#include "geometry/cube_points.h"
#include "geometry/entity_utils.h"
#include "geometry/matrix.h"
#include "geometry/nurbs.h"
#include "geometry/point_list.h"

namespace pzw {

namespace {

void LeaderVertex(TGLFacade& gl, const TPoint3D& p) {
    gl.Vertex3d(p.x, p.y, p.z);
}

TPoint3D FromCad(const TCadPoint& p) {
    return TPoint3D{p[0], p[1], p[2]};
}

}  // namespace

std::unique_ptr<TCAD_Entity> TLeader_::Clone() const {
    auto copy = std::make_unique<TLeader_>();
    CopyBaseTo(*copy);
    copy->AssignEntity(*this);
    return copy;
}

// A change within 1e-10 is dropped without an announcement.
void TLeader_::SetXDir(const TPoint3D& v) {
    if (IsSamePoint(FXdir, v, 1e-10)) return;
    FXdir = v;
    Announce();
}

void TLeader_::SetOffsetToBlockInsp(const TPoint3D& v) {
    if (IsSamePoint(FOffsetToBlockInsPt, v, 1e-10)) return;
    FOffsetToBlockInsPt = v;
    Announce();
}

// Stores without comparing, so equal points are announced too.
void TLeader_::SetLeaderPoints(const TPointList& v) {
    FLeaderPoints = v;
    Announce();
}

const TCAD_DimStyle* TLeader_::LeaderStyle() const {
    const TCAD_Document* doc = Document();
    return doc ? doc->DimStyles.GetDimStyle_ByHandle(FDimstyleObjHandle) : nullptr;
}

const TCAD_DimStyle* TLeader_::DefaultStyle() const {
    const TCAD_Document* doc = Document();
    return doc ? &doc->Globals.Dimstyle() : nullptr;
}

// Takes the scaled size from the leader's own style when it is positive, otherwise from the
// document's default style; 0 without a document. DIMASZ 2.5 with DIMSCALE 2 gives 5.
double TLeader_::ArrowSize() const {
    const TCAD_DimStyle* s = LeaderStyle();
    if (s && s->DIMASZ() * s->DIMSCALE() > 0) return s->DIMASZ() * s->DIMSCALE();
    const TCAD_DimStyle* d = DefaultStyle();
    return d ? d->DIMASZ() * d->DIMSCALE() : 0;
}

// Falls back like ArrowSize but leaves DIMSCALE out: DIMASZ 2.5 with DIMSCALE 2 gives 2.5 here.
// GetLeaderVertex shifts the path ends by this length, while the drawing code sizes the arrowhead
// with ArrowSize.
double TLeader_::ArrowLength() const {
    const TCAD_DimStyle* s = LeaderStyle();
    if (s && s->DIMASZ() > 0) return s->DIMASZ();
    const TCAD_DimStyle* d = DefaultStyle();
    return d ? d->DIMASZ() : 0;
}

// DIMGAP may be negative, which in the drawing format asks for a frame round the text, so only its
// amount counts: -0.625 at scale 2 gives 1.25. The default style is used only when the leader has
// none of its own, not when its gap is 0.
double TLeader_::Gap() const {
    const TCAD_DimStyle* s = LeaderStyle();
    if (!s) s = DefaultStyle();
    return s ? std::abs(s->DIMGAP()) * s->DIMSCALE() : 0;
}

TPoint3D TLeader_::HookDirection() const {
    return FHooklineonxdir == 1 ? FXdir : FXdir.Negate();
}

// True when the last segment lies within 15 degrees of horizontal in object coordinates, whichever
// way it runs. Fewer than two points count as flat.
bool TLeader_::LastSegmentFlat() const {
    const std::size_t n = FLeaderPoints.size();
    if (n < 2) return true;
    const TPoint3D a = FLeaderPoints[n - 1].FromWcsToOcs(FExtrusion);
    const TPoint3D b = FLeaderPoints[n - 2].FromWcsToOcs(FExtrusion);
    double angle = VectorAngleInDegree(a - b);
    // Folds opposite directions together: 190 becomes 10 and 350 becomes 170, both flat, while 200
    // becomes 20 and is not.
    if (angle > 180) angle -= 180;
    return angle <= 15 || angle >= 165;
}

// The vertex as drawn rather than as stored. Inner points come back unchanged; the first may give
// way to the arrowhead and the last to the hook line. An index out of range gives the origin.
TPoint3D TLeader_::GetLeaderVertex(int i) const {
    const int n = static_cast<int>(FLeaderPoints.size());
    if (i < 0 || i >= n) return TPoint3D{};
    const TPoint3D& P = FLeaderPoints[std::size_t(i)];
    if (i == n - 1 && n >= 2) {
        if (Fhashookline != 1 || FAnnotationhandle == "00" || LastSegmentFlat()) return P;
        // Steps back against the hook to make room for it: with P (10, 5), hook direction (1, 0)
        // and length 2.5 the vertex is (7.5, 5). BuildStraight lengthens the hook by the arrow
        // size in this case.
        return P - HookDirection() * ArrowLength();
    }
    if (i > 0 || n < 2) return P;
    const TPoint3D& P1 = FLeaderPoints[1];
    const double len = ArrowLength();
    // The first segment must be at least two arrow lengths long, 5 for an arrow of 2.5, or the
    // line keeps its full length.
    if (FArrowheadon != 1 || P1.Distance(P) < 2 * len) return P;
    bool moved = false;
    const TCAD_DimStyle* s = LeaderStyle();
    // The handle "00" means that the style names no arrow block. With a block, only the listed
    // names shorten the line; without one, only a spline path is shortened.
    if (s && s->DIMLDRBLK() != "00") {
        const TCAD_Document* doc = Document();
        const TCAD_Block* block = doc ? doc->Blockliste.GetBlockByHandle(s->DIMLDRBLK()) : nullptr;
        static const char* const kBlocks[] = {
            "_ClosedBlank", "_Open",     "_Closed",     "_Origin",      "_Origin2",  "_Open90",   "_Open30",
            "_Dot",         "_DotBlank", "_DatumBlank", "_DatumFilled", "_BoxBlank", "_BoxFilled"};
        if (block)
            for (const char* name : kBlocks) moved |= block->BlockName() == name;
    } else {
        moved = FPathType == 1;
    }
    if (!moved) return P;
    // The unit vector points from the second point to the tip, so subtracting it shortens the
    // line: tip (0, 0), second point (10, 0) and length 2.5 give (2.5, 0).
    const TPoint3D u = (P - P1).Normalize();
    return P - u * len;
}

void TLeader_::RebuildSpline() {
    // Cleared before the early returns, so a path too short for a curve is not computed again at
    // every read.
    fSplineDirty = false;
    FSplinePoints.clear();
    const int n = static_cast<int>(FLeaderPoints.size());
    if (n < 2) return;
    const auto P = [this](int k) { return FLeaderPoints[static_cast<std::size_t>(k)]; };
    const TPoint3D V0 = GetLeaderVertex(0);
    // The path points and the knots: four zeros, the cumulative chords, the last one three more
    // times.
    TPointList fit;
    fit.push_back(V0);
    for (int k = 1; k < n; ++k) fit.push_back(P(k));
    // Chords of 3 and 4 give the knots 0, 0, 0, 0, 3, 7, 7, 7, 7. That makes n + 6 knots, which a
    // cubic curve with n + 2 control points needs.
    TDoubleArray knots(4, 0.0);
    double length = 0;
    bool zeroSpan = false;
    for (int k = 1; k < n; ++k) {
        const double chord = k < n - 1 ? P(k).Distance(k == 1 ? V0 : P(k - 1)) : P(n - 1).Distance(P(n - 2));
        zeroSpan |= chord <= 1e-10;
        length += chord;
        knots.push_back(length);
    }
    knots.insert(knots.end(), 3, length);
    // Three points at one place have their own answer; any other zero span leaves nothing to
    // interpolate (the system divides by it): the path goes through its points then.
    if (zeroSpan && !(n == 3 && length <= 1e-10)) {
        FSplinePoints = fit;
        return;
    }
    // All weights are 1, so the curve is not rational. The first and last control points are the
    // curve's ends and are set here; the others are left to the interpolation.
    TPointList4D control(static_cast<std::size_t>(n) + 2, TPoint4D{0, 0, 0, 1});
    const auto setControl = [&control](int j, const TPoint3D& p) {
        control[static_cast<std::size_t>(j)] = TPoint4D{p.x, p.y, p.z, 1};
    };
    setControl(0, V0);
    setControl(n + 1, P(n - 1));
    const TPoint3D start = (P(1) - V0).Normalize();
    // This tangent points back into the path, unlike the start tangent. With a hook line it is the
    // reversed hook direction, so the curve runs into the hook without a kink.
    const TPoint3D end = Fhashookline == 1 ? HookDirection().Negate() : (P(n - 2) - P(n - 1)).Normalize();
    InterpolateCubicControlPoints(control, fit, knots, start, end);
    TPoint3DList curve;
    CalcNurbsSplinePoints(fit, control, knots, 3, 0.001, curve);
    FSplinePoints = curve.ToPointList();
}

// Rebuilds the curve only when it is marked dirty. The reference is to the member itself, so its
// contents change with the next rebuild.
const TPointList& TLeader_::SplinePoints() {
    if (fSplineDirty) RebuildSpline();
    return FSplinePoints;
}

void TLeader_::FilledTriangle(TGLFacade& gl, const TPoint3D& aTip, const TPoint3D& aBase,
                              const TPoint3D& aHalfWidth) {
    // Culling is switched off because the triangle must show from both sides; the saved attributes
    // bring the caller's state back.
    gl.PushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT);
    gl.Disable(GL_CULL_FACE);
    gl.Begin(GL_POLYGON);
    LeaderVertex(gl, aTip);
    LeaderVertex(gl, aBase - aHalfWidth);
    LeaderVertex(gl, aBase + aHalfWidth);
    gl.End();
    gl.PopAttrib();
}

// Needs at least two points, which BuildList checks.
void TLeader_::BuildStraight(TGLFacade& gl, const TPoint3D& aHook, double aSize) {
    const std::size_t n = FLeaderPoints.size();
    const TPoint3D& P0 = FLeaderPoints[0];
    // The line strip: the effective first point, the inner points, then the end or the hook.
    gl.Begin(GL_LINE_STRIP);
    LeaderVertex(gl, GetLeaderVertex(0));
    for (std::size_t k = 1; k + 1 < n; ++k) LeaderVertex(gl, FLeaderPoints[k]);
    if (Fhashookline == 1) {
        const TPoint3D L = GetLeaderVertex(int(n) - 1);
        LeaderVertex(gl, L);
        // A steep last segment had its end set back by GetLeaderVertex, so the hook grows by the
        // arrow size. With annotation width 20, gap 1 and size 2.5 it is 21 long when flat and
        // 23.5 when steep.
        LeaderVertex(gl, L + aHook * (FAnnowidth + Gap() + (LastSegmentFlat() ? 0 : aSize)));
    } else {
        LeaderVertex(gl, FLeaderPoints[n - 1]);
    }
    gl.End();
    const TPoint3D V1 = GetLeaderVertex(1);
    if (FArrowheadon != 1 || V1.Distance(P0) <= aSize) return;
    // Follows the first segment as it was drawn: with a hook line the second vertex may have been
    // set back, without one the strip went through the stored point.
    const TPoint3D e = (Fhashookline == 1 ? P0 - V1 : P0 - FLeaderPoints[1]).Normalize();
    // The cross product with the extrusion keeps the arrowhead in the leader's plane. Half the
    // width is a sixth of the length, so an arrow 3 long is 1 wide.
    FilledTriangle(gl, P0, P0 - e * aSize, e.Cross(FExtrusion).Normalize() * (aSize / 6));
}

void TLeader_::BuildCurve(TGLFacade& gl, const TPoint3D& aHook, double aSize) {
    const std::size_t n = FLeaderPoints.size();
    const TPointList& curve = SplinePoints();
    gl.Begin(GL_LINE_STRIP);
    for (const TPoint3D& p : curve) LeaderVertex(gl, p);
    // The curve ends at the stored last point, not at a set-back vertex, so the hook needs no
    // extra arrow size here.
    if (Fhashookline == 1) LeaderVertex(gl, FLeaderPoints[n - 1] + aHook * (FAnnowidth + Gap()));
    gl.End();
    const TPoint3D& P0 = FLeaderPoints[0];
    if (FArrowheadon != 1 || curve.empty() || FLeaderPoints[1].Distance(P0) <= 2 * aSize) return;
    const TPoint3D u = (P0 - FLeaderPoints[1]).Normalize();
    // The base sits on the curve's first point, which is GetLeaderVertex(0), so the arrowhead
    // joins the line where the curve begins.
    FilledTriangle(gl, P0, curve.front(), u.Cross(FExtrusion).Normalize() * (aSize / 6));
}

void TLeader_::BuildList(TRenderContextInfo& rci, TParentDrawStates) {
    // The build methods read points 0 and 1 without checking.
    if (FLeaderPoints.size() < 2) return;
    TGLFacade& gl = *rci.GL;
    TPushedMatrix pushed(gl);
    MultMatrix(gl, OCS_WCS());
    if (FPathType == 1)
        BuildCurve(gl, HookDirection(), ArrowSize());
    else
        BuildStraight(gl, HookDirection(), ArrowSize());
}

bool TLeader_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AllPointsInside(PickFrame(FCI), FLeaderPoints, RectP1, RectP2);
}

bool TLeader_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    if (FLeaderPoints.size() < 2) return false;
    // Tests the straight legs between the path points, for a spline leader too; the curve and the
    // hook line do not count.
    return AnyEdgeTouches(PickFrame(FCI), FLeaderPoints, false, RectP1, RectP2);
}

void TLeader_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (FLeaderPoints.size() < 2) return;
    // Listing the leader needs a touch of the pick square, but the snap points below are offered
    // either way.
    if (TouchesPickSquare(P_, FCI)) ListInResult(FCI, aFangResult);
    const TPickFrame frame = PickFrame(FCI);
    for (const TPoint3D& p : FLeaderPoints) OfferSnap(frame, P_, aFangResult, 1, p);
}

void TLeader_::RebuildExtents() {
    // Returns with the dirty flag still set, so the extents stay marked as not computed while
    // there are no points.
    if (FLeaderPoints.empty()) return;
    for (const TPoint3D& p : FLeaderPoints) ExtendExtents(TransformPointAffine(p, OCS_WCS()));
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

void TLeader_::Move_(const TPoint3D& d) {
    if (IsSamePoint(FExtrusion, TPoint3D{0, 0, 1}, 1e-10))
        for (TPoint3D& p : FLeaderPoints) p = p + d;
    NotifyChange(this);
}

void TLeader_::AssignEntity(const TCAD_Entity& aSource) {
    TCAD_Entity::AssignEntity(aSource);
    // A source of another kind passes on only its base part. The curve is not copied, since it is
    // derived from the path points.
    const auto* s = dynamic_cast<const TLeader_*>(&aSource);
    if (!s || s == this) return;
    FPathType = s->FPathType;
    FArrowheadon = s->FArrowheadon;
    FHooklineonxdir = s->FHooklineonxdir;
    Fhashookline = s->Fhashookline;
    Fannotype = s->Fannotype;
    FColorForByBlock = s->FColorForByBlock;
    FXdir = s->FXdir;
    FOffsetToBlockInsPt = s->FOffsetToBlockInsPt;
    FDimstyleObjHandle = s->FDimstyleObjHandle;
    FLeaderPoints = s->FLeaderPoints;
    FAnnowidth = s->FAnnowidth;
    FAnnoheight = s->FAnnoheight;
    FAnnotationhandle = s->FAnnotationhandle;
    NotifyChange(this);
}

ICadExchangeEntity* TLeader_::SaveToDXF(ICadExchangeBlock& aBlock) const {
    // Bit 0 stands for a spline path and bit 1 for an arrowhead, so a spline with an arrowhead is
    // 3. LoadFromDXF takes the same numbers apart.
    const int type = FPathType == 1 ? (FArrowheadon == 1 ? 3 : 1) : (FArrowheadon == 1 ? 2 : 0);
    std::vector<double> coordinates;
    for (const TPoint3D& p : FLeaderPoints) coordinates.insert(coordinates.end(), {p.x, p.y, p.z});
    ICadExchangeLeader& l = aBlock.AddLeader(coordinates, type);
    l.SetDimensionLineColor(FColorForByBlock);
    l.SetArrowheadSize(ArrowSize());
    SetExchangeLayer(l);
    SetExchangeLinetype(l);
    l.SetVisible(FVisibility);
    l.SetLinetypeScale(FLineTypScale);
    l.SetColor(FColIndex);
    return &l;
}

int TLeader_::LoadFromDXF(const ICadExchangeLeaderData& x) {
    switch (x.LeaderType()) {
        case 0:
            FPathType = 0, FArrowheadon = 0;
            break;
        case 1:
            FPathType = 1, FArrowheadon = 0;
            break;
        case 2:
            FPathType = 0, FArrowheadon = 1;
            break;
        case 3:
            FPathType = 1, FArrowheadon = 1;
            break;
        // An unknown type leaves path type and arrowhead as they were.
        default:
            break;
    }
    // Whole triples only: 8 numbers give 2 points and the rest is dropped.
    const int count = static_cast<int>(x.Coordinates().size()) / 3;
    FLeaderPoints.clear();
    for (int i = 0; i < count; ++i) FLeaderPoints.push_back(FromCad(x.Coordinate(i)));
    const int c = x.DimensionLineColor();
    // Colour 0 (by block) is turned into 256 (by layer).
    FColIndex = static_cast<std::int16_t>(c != 0 ? c : 256);
    FColorForByBlock = FColIndex;
    ReadExchangeCommon(x);
    // Set again so that the dimension line colour holds, whatever ReadExchangeCommon left in the
    // field.
    FColIndex = static_cast<std::int16_t>(c != 0 ? c : 256);
    NotifyChange(this);
    return 0;
}

}  // namespace pzw
