// Snapping, window selection and moving of the entity base, the point, the line and the ray;
// the exchange reading of lines.
#include <algorithm>
#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/entity.h"
#include "cad/lwcircle.h"
#include "cad/pick_intersections.h"
#include "cad/sphere_plane.h"
#include "geometry/convex_hull.h"
#include "geometry/entity_utils.h"
#include "geometry/polygon.h"

namespace pzw {

namespace {

bool InPickRect(TPoint p, TPoint a, TPoint b) {
    return TCADEntityUtils::IsTouchRect_Point(p, a, b);
}

// A point on the outline counts as held, because every relationship except piOutside is accepted.
// An empty outline holds nothing.
bool PolygonOfWindowPointsHolds(const TPointList2D& aPoints, TPoint aPoint) {
    if (aPoints.empty()) return false;
    TPolygon polygon;
    for (const TPoint2D& p : aPoints) polygon.Add(p);
    return polygon.IsPointInPolygon(TPoint2D{double(aPoint.X), double(aPoint.Y)}) !=
           TPointInPolygonRelationship::piOutside;
}

TPoint2D AsPoint2D(TPoint p) {
    return TPoint2D{double(p.X), double(p.Y)};
}

}  // namespace

// ---- entity base ----

bool TCAD_Entity::Check_closest_vertex(TPoint aOwnPoint, TPoint aSearchPoint, TFangResult& aFangResult,
                                       int aOsmodeflag, const TPoint3D& aPoint) {
    // The coordinates become doubles before they are subtracted and squared, so far-apart window
    // points cannot overflow an int.
    const double dx = double(aOwnPoint.X) - aSearchPoint.X;
    const double dy = double(aOwnPoint.Y) - aSearchPoint.Y;
    const double d2 = dx * dx + dy * dy;
    // Only a strictly nearer candidate wins, so the first of two equally near ones stays. With 25
    // stored, an offset of (3, 4) gives 25 and is refused, while (3, 3) gives 18 and is taken. The
    // negated test also refuses a NaN distance.
    if (!(d2 < aFangResult.SquareDistance)) return false;
    aFangResult.SquareDistance = d2;
    aFangResult.OsModeFlag = aOsmodeflag;
    aFangResult.closest_vertex = aPoint;
    return true;
}

// Without FCI.OCS both matrices are the entity's own. With it, W takes the combined matrix, but R,
// which the snap offers use for the reported 3D point, takes it only for an entity in a block
// list. The frame keeps a pointer to FCI, so it must not outlive it.
TCAD_Entity::TPickFrame TCAD_Entity::PickFrame(const TFangContextInfo& FCI) {
    const Matrix& ocs = OCS_WCS();
    TPickFrame frame{ocs, ocs, &FCI};
    if (FCI.OCS) {
        frame.W = ocs.MatrixMultiply(*FCI.OCS);
        if (InBlockList()) frame.R = frame.W;
    }
    return frame;
}

bool TCAD_Entity::InBlockList() const {
    return FParentEntityList && FParentEntityList->ListType() == eltBlock;
}

// All bits of aFlag must be set: with OSMode 5, flag 4 is on but flag 6 is off, since 5 & 6 leaves
// only 4. Without a document each mode is off.
bool TCAD_Entity::SnapModeOn(int aFlag) const {
    const TCAD_Document* doc = Document();
    return doc && (doc->Globals.OSMode & aFlag) == aFlag;
}

// Distance is judged on the mapped window point, while the stored vertex is the same object point
// taken through R. Entity is written only after the candidate has won, so it stays in step with
// closest_vertex; on false the result is unchanged.
bool TCAD_Entity::OfferSnap(const TPickFrame& aFrame, TPoint P_, TFangResult& aFangResult, int aFlag,
                            const TPoint3D& aObjectPoint) {
    if (!SnapModeOn(aFlag)) return false;
    if (!Check_closest_vertex(aFrame.Map(aObjectPoint), P_, aFangResult, aFlag,
                              TransformPointHomogeneous(aObjectPoint, aFrame.R)))
        return false;
    aFangResult.Entity = this;
    return true;
}

// Works like OfferSnap but does not ask SnapModeOn, so an intersection is offered whatever OSMode
// holds.
bool TCAD_Entity::OfferIntersection(const TPickFrame& aFrame, const TPoint3D& aObjectPoint, TPoint P_,
                                    TFangResult& aFangResult) {
    if (!Check_closest_vertex(aFrame.Map(aObjectPoint), P_, aFangResult, kSnapIntersection,
                              TransformPointHomogeneous(aObjectPoint, aFrame.R)))
        return false;
    aFangResult.Entity = this;
    return true;
}

// Goes through the entities already listed in aFangResult, from index inx on, and lets aPair
// collect the cut points with each. aToObject must turn those points into this entity's object
// coordinates, because the pick frame applies the entity's matrix to them afterwards.
bool TCAD_Entity::SnapIntersections(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult,
                                    bool aSkipExcluded,
                                    const std::function<bool(const TCAD_Entity&, TPoint3DList&)>& aPair,
                                    const std::function<TPoint3D(const TPoint3D&)>& aToObject) {
    const TPickFrame pick = PickFrame(FCI);
    bool found = false;
    // Indexes, not iterators: the list belongs to the caller's result.
    const std::size_t count = aFangResult.EntityList.size();
    // A negative inx starts at 0; cast directly to size_t it would become a huge index and the
    // loop would visit nothing.
    for (std::size_t i = std::size_t(std::max(inx, 0)); i < count; ++i) {
        const TCAD_Entity* other = aFangResult.EntityList[i];
        // Not with itself: its own pieces meet at every vertex, a line overlaps itself.
        if (other == this || (aSkipExcluded && other == FCI.ExcludeEntity)) continue;
        TPoint3DList points;
        if (!aPair(*other, points)) {
            found = false;
            continue;
        }
        // Each point is offered even after a hit, since a later one may lie nearer to P.
        for (const TPoint3D& x : points)
            if (OfferIntersection(pick, aToObject(x), P, aFangResult)) found = true;
    }
    return found;
}

// This entity's pieces are cut once and reused for each partner. A partner that aPartner refuses
// still yields true with an empty point list, so it adds no candidate.
bool TCAD_Entity::SnapPieceIntersections(TPoint P, int inx, const TFangContextInfo& FCI,
                                         TFangResult& aFangResult, bool aSkipExcluded,
                                         const std::function<bool(const TCAD_Entity&)>& aPartner,
                                         const std::function<TPoint3D(const TPoint3D&)>& aToObject) {
    const std::vector<TCutPiece> own = CutPieces(*this);
    return SnapIntersections(
        P, inx, FCI, aFangResult, aSkipExcluded,
        [&](const TCAD_Entity& other, TPoint3DList& points) {
            if (aPartner(other)) IntersectPieces(own, CutPieces(other), points);
            return true;
        },
        aToObject);
}

void TCAD_Entity::PickSquare(TPoint P_, const TFangContextInfo& FCI, TPoint& a, TPoint& b) {
    // Integer halving makes an odd width one smaller: 9 gives h = 4 and a square from P - 4 to P +
    // 4. A width of 1 shrinks it to the point itself.
    const int h = FCI.Fangrectwidth / 2;
    a = TPoint{P_.X - h, P_.Y - h};
    b = TPoint{P_.X + h, P_.Y + h};
}

// The touch test is virtual, so a kind that keeps the base version, which answers false, is never
// touched here.
bool TCAD_Entity::TouchesPickSquare(TPoint P_, const TFangContextInfo& FCI) {
    TPoint a, b;
    PickSquare(P_, FCI, a, b);
    return IsTouchRect3D(FCI, a, b);
}

// The excluded entity stays out of EntityList, and false lets the caller stop before offering its
// snaps.
bool TCAD_Entity::ListInResult(const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (FCI.ExcludeEntity == this) return false;
    aFangResult.EntityList.push_back(this);
    return true;
}

// Each mapped point is carried over as the start of the next edge. Four closed points give three
// edges in the loop and the fourth, last to first, in the return. Fewer than two points have no
// edge.
bool TCAD_Entity::AnyEdgeTouches(const TPickFrame& aFrame, const TPointList& aPoints, bool aClosed,
                                 TPoint RectP1, TPoint RectP2) const {
    if (aPoints.size() < 2) return false;
    TPoint prev = aFrame.Map(aPoints[0]);
    const TPoint first = prev;
    for (std::size_t i = 1; i < aPoints.size(); ++i) {
        const TPoint next = aFrame.Map(aPoints[i]);
        if (TCADEntityUtils::IsTouchRect_Line(prev, next, RectP1, RectP2)) return true;
        prev = next;
    }
    return aClosed && TCADEntityUtils::IsTouchRect_Line(prev, first, RectP1, RectP2);
}

bool TCAD_Entity::ExtrudedPathTouches(const TPickFrame& aFrame, const TPointList& aBase,
                                      const TPointList& aTop, bool aThick, bool aClosed,
                                      std::size_t aVerticals, TPoint RectP1, TPoint RectP2) const {
    if (AnyEdgeTouches(aFrame, aBase, aClosed, RectP1, RectP2)) return true;
    if (!aThick) return false;
    // The count is limited by both lists, so aVerticals may be larger than either: 10 with four
    // points in each tests four. Zero tests no verticals.
    const std::size_t verticals = std::min({aVerticals, aBase.size(), aTop.size()});
    for (std::size_t i = 0; i < verticals; ++i)
        if (TCADEntityUtils::IsTouchRect_Line(aFrame.Map(aBase[i]), aFrame.Map(aTop[i]), RectP1, RectP2))
            return true;
    return AnyEdgeTouches(aFrame, aTop, aClosed, RectP1, RectP2);
}

// Testing the points is enough for straight edges between them, because a rectangle is convex. An
// empty list answers true, so a caller must pass at least one point.
bool TCAD_Entity::AllPointsInside(const TPickFrame& aFrame, const TPointList& aPoints, TPoint RectP1,
                                  TPoint RectP2) const {
    return std::all_of(aPoints.begin(), aPoints.end(),
                       [&](const TPoint3D& p) { return InPickRect(aFrame.Map(p), RectP1, RectP2); });
}

bool TCAD_Entity::PolygonHolds(const TPickFrame& aFrame, const TPointList& aPoints, TPoint aPoint) {
    TPointList2D window;
    window.reserve(aPoints.size());
    for (const TPoint3D& p : aPoints) window.push_back(AsPoint2D(aFrame.Map(p)));
    return PolygonOfWindowPointsHolds(window, aPoint);
}

// aFaces adds the base and, when thick, the top as filled areas. The side walls are tested for a
// thick path whatever aFaces says. An open path of four points has three walls; aClosingFace adds
// the one from last back to first.
bool TCAD_Entity::ExtrudedPathHolds(const TPickFrame& aFrame, const TPointList& aBase, const TPointList& aTop,
                                    bool aThick, bool aFaces, bool aClosingFace, TPoint aPoint) {
    if (aFaces) {
        if (PolygonHolds(aFrame, aBase, aPoint)) return true;
        if (aThick && PolygonHolds(aFrame, aTop, aPoint)) return true;
    }
    const std::size_t n = std::min(aBase.size(), aTop.size());
    if (!aThick || n == 0) return false;
    // The corners run forward along the base and back along the top, so the outline goes around
    // the wall instead of crossing itself.
    for (std::size_t i = 0; i + 1 < n; ++i)
        if (PolygonHolds(aFrame, {aBase[i], aBase[i + 1], aTop[i + 1], aTop[i]}, aPoint)) return true;
    return aClosingFace &&
           PolygonHolds(aFrame, {aBase.back(), aBase.front(), aTop.front(), aTop[n - 1]}, aPoint);
}

void TCAD_Entity::ClosestVertex(TPoint, const TFangContextInfo&, TFangResult&) {}

bool TCAD_Entity::IsInsideRect3D(const TFangContextInfo&, TPoint, TPoint) {
    return false;
}

bool TCAD_Entity::IsTouchRect3D(const TFangContextInfo&, TPoint, TPoint) {
    return false;
}

// The default hit test uses the outline of the extents box in the window, so a point over an empty
// part of the box counts too. The corners go through FCI alone, without the entity's own matrix
// that PickFrame would add.
bool TCAD_Entity::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    if (FEntityOptions & eoExtentsDirty) {  // the box as it is now
        ResetExtents();
        RebuildExtents();
    }
    if (FEntityOptions & eoExtentsDirty) return false;  // no extents
    TPointList2D window;
    for (const TPoint3D& c : GetBoxCorners(FMaxExtent, FMinExtent))
        window.push_back(AsPoint2D(FCI.map_fn(c, FCI.OCS)));
    // The mapped corners come in no outline order and some fall inside the silhouette; the hull
    // leaves an outline the polygon test can use.
    TPointList2D hull;
    ConvexHull2D(window, false, hull);
    return PolygonOfWindowPointsHolds(hull, aPoint);
}

bool TCAD_Entity::IsIntersection(TPoint, int, const TFangContextInfo&, TFangResult&) {
    return false;
}

// The base has no coordinates to shift and only reports the change; kinds with their own points
// override this.
void TCAD_Entity::Move_(const TPoint3D&) {
    NotifyChange(this);
}

// A layer or line type name that is not found leaves the present ID in place, and without a
// document neither is looked up. Colour and line type scale are taken in either case.
void TCAD_Entity::ReadExchangeCommon(const ICadExchangeEntityData& aEntity) {
    FColIndex = static_cast<std::int16_t>(aEntity.ColorNumber());
    if (TCAD_Document* doc = Document()) {
        if (const TCAD_Layer* layer = doc->Layers.GetLayer_ByName(aEntity.LayerName()))
            FLayerID = layer->ID();
        if (const TCAD_LType* lt = doc->LTypes.GetLType_ByName(aEntity.LinetypeName())) FLineTypID = lt->ID();
    }
    FLineTypScale = aEntity.LinetypeScaleValue();
}

// ---- entity list ----

bool TCAD_EntityList::max_min_extents(TPoint3D& eMax, TPoint3D& eMin) const {
    const TWriteBracket bracket(*this);  // dirty extents are rebuilt
    bool any = false;
    // The call stands before "|| any" on purpose: the other way round, short-circuiting would skip
    // the remaining entities after the first one with extents.
    for (const auto& e : FItems) any = e->Max_Min_Extents(eMax, eMin) || any;
    return any;
}

// All entities share one result, so each has to beat the nearest candidate of those before it.
void TCAD_EntityList::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) const {
    for (const auto& e : FItems) e->ClosestVertex(P_, FCI, aFangResult);
}

void TCAD_EntityList::Move_AllEntities(const TPoint3D& Relativ_dPoint) const {
    const TWriteBracket bracket(*this);
    // Entities of this kind keep their place when the whole list is moved.
    constexpr std::uint8_t kConstructionLine = 37;
    for (const auto& e : FItems)
        if (e->EntityKind() != kConstructionLine) e->Move_(Relativ_dPoint);
}

void TCAD_EntityList::ChooseAll(bool aChoosed) const {
    const TWriteBracket bracket(*this);
    for (const auto& e : FItems) e->SetChoosed(aChoosed);
}

// ---- point ----

bool TPoint_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    // Only the origin of the point's own system is mapped, so its position enters through
    // OCS_WCS() and not through Fp1.
    return InPickRect(PickFrame(FCI).Map(TPoint3D{}), RectP1, RectP2);
}

bool TPoint_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TCAD_Document* doc = Document();
    const int mode = doc ? doc->Globals.PDMode : 0;
    const double size = doc ? doc->Globals.PDSize : 0;
    // PDMode is the symbol plus 32 times the frame: 34 gives symbol 2 with frame 1. Symbols 2 and
    // 3 are matched before the frame is looked at, so 34 uses 0.707 * size, while 33 uses half the
    // size.
    const int symbol = mode % 32, frame = mode / 32;
    TPointList corners;
    // These marks are held as a segment from the origin to the tip, with each end doubled to fill
    // four corners. Symbol 4 at size 10 puts the tip at y = 5.
    if (frame == 0 && (symbol == 0 || symbol == 4)) {
        const double tip = symbol == 4 ? size / 2 : (size == 0 ? 0 : 0.01 / size);
        corners = {TPoint3D{}, TPoint3D{}, TPoint3D{0, tip, 0}, TPoint3D{0, tip, 0}};
    } else if (symbol == 2 || symbol == 3) {
        const double d = 0.707 * size;
        corners = {TPoint3D{d, d, 0}, TPoint3D{-d, d, 0}, TPoint3D{-d, -d, 0}, TPoint3D{d, -d, 0}};
    } else if (frame >= 1 && frame <= 3 && (symbol == 0 || symbol == 1 || symbol == 4)) {
        const double d = 0.5 * size;
        corners = {TPoint3D{d, d, 0}, TPoint3D{-d, d, 0}, TPoint3D{-d, -d, 0}, TPoint3D{d, -d, 0}};
    } else {
        return false;  // no mark to hold
    }
    const TPickFrame pick = PickFrame(FCI);
    // FAngle is in degrees. The mark turns about its own origin, in object coordinates, before the
    // pick frame maps it.
    const Matrix turn = TMatrixUtils::RotateMatrix(FAngle * kDegToRad, TPoint3D{0, 0, 1});
    for (TPoint3D& c : corners) c = TransformPointAffine(c, turn);
    return AllPointsInside(pick, corners, RectP1, RectP2);
}

void TPoint_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    OfferSnap(PickFrame(FCI), P_, aFangResult, kSnapNode, TPoint3D{});
}

// The new position goes in through SetP1, and the change is reported once it is set.
void TPoint_::Move_(const TPoint3D& Relativ_dPoint) {
    SetP1(Fp1.Add(Relativ_dPoint));
    NotifyChange(this);
}

// ---- line and ray ----

bool TLine_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame pick = PickFrame(FCI);
    if (TCADEntityUtils::IsTouchRect_Line(pick.Map(FP1), pick.Map(FP2), RectP1, RectP2)) return true;
    if (FThickness <= 0) return false;
    // The upper edge is the base shifted along the extrusion: thickness 3 with extrusion (0, 0, 1)
    // raises both ends by 3.
    const TPoint3D up = FExtrusion.Scale(FThickness);
    return TCADEntityUtils::IsTouchRect_Line(pick.Map(FP1.Add(up)), pick.Map(FP2.Add(up)), RectP1, RectP2);
}

bool TLine_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AllPointsInside(PickFrame(FCI), TPointList{FP1, FP2}, RectP1, RectP2);
}

// A line outside the pick square is neither listed nor offered. Listing comes before the snaps and
// does not depend on OSMode, so the line can serve as an intersection partner with all of these
// modes off.
void TLine_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    if (!ListInResult(FCI, aFangResult)) return;
    const TPickFrame pick = PickFrame(FCI);
    const bool thick = FThickness != 0;
    const TPoint3D up = FExtrusion.Scale(FThickness);
    auto offer = [&](int aFlag, const TPoint3D& p) {
        OfferSnap(pick, P_, aFangResult, aFlag, p);
        if (thick) OfferSnap(pick, P_, aFangResult, aFlag, p.Add(up));
    };
    // For a thick line each of these points is offered a second time on the upper edge. The
    // midpoint of (0, 0, 0) and (10, 4, 0) is (5, 2, 0).
    offer(kSnapEndPoint, FP1);
    offer(kSnapEndPoint, FP2);
    offer(kSnapMidPoint, FP1.Add(FP2).Scale(0.5));
    // The mode is asked here because the foot bypasses OfferSnap. Without a reference point FCI.P
    // there is no perpendicular to drop.
    if (FCI.P && SnapModeOn(kSnapPerpendicular)) {
        // The foot on the line as the view sees it, offered as its own 3D point.
        auto foot = [&](const TPoint3D& a, const TPoint3D& b) {
            // The ends pass through R first, so f is no longer an object point. OfferSnap would
            // apply the entity's matrix to it again, hence the direct call with FCI.map_fn.
            const TPoint3D f = FCI.P->PerpendicularToLine(TransformPointHomogeneous(a, pick.R),
                                                          TransformPointHomogeneous(b, pick.R));
            if (Check_closest_vertex(FCI.map_fn(f, FCI.OCS), P_, aFangResult, kSnapPerpendicular, f))
                aFangResult.Entity = this;
        };
        foot(FP1, FP2);
        if (thick) foot(FP1.Add(up), FP2.Add(up));
    }
}

// The line's own pieces serve partners other than discs and planes, which have their own routines.
// Found points are passed on unchanged, and the excluded entity is skipped.
bool TLine_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    const std::vector<TCutPiece> own = CutPieces(*this);
    return SnapIntersections(
        P, inx, FCI, aFangResult, true,
        [&](const TCAD_Entity& other, TPoint3DList& points) {
            // A disc's inner circle counts only where the outer one is missed; a plane is cut as
            // its whole plane.
            if (const auto* disc = dynamic_cast<const TDisc_*>(&other))
                IntersectLineWithDisc(*this, *disc, points, true);
            else if (const auto* plane = dynamic_cast<const TPlane_*>(&other))
                IntersectLineWithPlane(*this, *plane, points, true);
            else
                IntersectPieces(own, CutPieces(other), points);
            return true;
        },
        [](const TPoint3D& x) { return x; });
}

// Both ends shift by the same offset, which keeps length and direction, and the change is reported
// only when both are in place.
void TLine_::Move_(const TPoint3D& Relativ_dPoint) {
    FP1 = FP1.Add(Relativ_dPoint);
    FP2 = FP2.Add(Relativ_dPoint);
    NotifyChange(this);
}

// Unlike the line, the ray hands its moved start to SetP1 and does not write FP2 here.
void TRay_::Move_(const TPoint3D& Relativ_dPoint) {
    SetP1(FP1.Add(Relativ_dPoint));
    NotifyChange(this);
}

// Ends and common properties are all in place before the single change notice. The result is
// always 0.
int TLine_::LoadFromDXF(const ICadExchangeLineData& aLine) {
    const TCadPoint a = aLine.StartPoint(), b = aLine.EndPoint();
    FP1 = TPoint3D{a[0], a[1], a[2]};
    FP2 = TPoint3D{b[0], b[1], b[2]};
    ReadExchangeCommon(aLine);
    NotifyChange(this);
    return 0;
}

}  // namespace pzw
