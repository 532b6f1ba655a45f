// Snapping, window selection and moving of circles, arcs, lightweight polylines, faces, solids
// and meshes; the intersection pairs of the snap; the exchange reading of lightweight polylines.
#include <algorithm>
#include <cmath>

#include "cad/cad_exchange.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/pick_intersections.h"
#include "cad/polyline.h"
#include "geometry/angles.h"
#include "geometry/convex_hull.h"
#include "geometry/entity_utils.h"
#include "geometry/intersections.h"
#include "geometry/point_utils.h"
#include "geometry/polygon.h"

namespace pzw {

namespace {

constexpr TPoint3D kWorldZ{0, 0, 1};

// Keeps count and order, so that top point i stands above base point i; the wall tests below pair
// the two lists by index.
TPointList RaisedOutline(const TPointList& aPoints, double aHeight) {
    TPointList out;
    out.reserve(aPoints.size());
    for (const TPoint3D& p : aPoints) out.push_back(TPoint3D{p.x, p.y, p.z + aHeight});
    return out;
}

bool InRect(TPoint p, TPoint a, TPoint b) {
    return TCADEntityUtils::IsTouchRect_Point(p, a, b);
}

// A point of an intersection in the owner's object frame: into the OCS unless the extrusion is
// the world Z axis.
TPoint3D IntoOcs(const TPoint3D& aWorld, const TPoint3D& aExtrusion, double aTolerance) {
    return IsSamePoint(aExtrusion, kWorldZ, aTolerance) ? aWorld : aWorld.FromWcsToOcs(aExtrusion);
}

}  // namespace

// ---- quadric base ----

void TQuadricPoint_::OfferCentreAndQuadrants(const TPickFrame& aFrame, TPoint P_, TFangResult& aFangResult,
                                             double aRadius, double aTopRadius) {
    // Thickness up to 1e-8 in either direction counts as flat here, so that no second set of snap
    // points is offered practically on top of the first.
    const bool thick = std::fabs(FThickness) > 1e-8;
    OfferSnap(aFrame, P_, aFangResult, kSnapCenter, TPoint3D{});
    if (thick) OfferSnap(aFrame, P_, aFangResult, kSnapCenter, TPoint3D{0, 0, FThickness});
    // Positions are relative to the centre, which is the origin of the local frame. The upper ring
    // has its own radius, so a tapered shape gets correct points: with radius 2, top radius 1 and
    // thickness 5, k = 1 offers about (0,2,0) and (0,1,5).
    for (int k = 0; k < 4; ++k) {
        const double a = k * (kPi / 2);
        OfferSnap(aFrame, P_, aFangResult, kSnapQuadrant,
                  TPoint3D{aRadius * std::cos(a), aRadius * std::sin(a), 0});
        if (thick)
            OfferSnap(aFrame, P_, aFangResult, kSnapQuadrant,
                      TPoint3D{aTopRadius * std::cos(a), aTopRadius * std::sin(a), FThickness});
    }
}

// ---- circle ----

TPointList TCircle_::TopRing() const {
    return RaisedOutline(TPointUtils::GetCirclePoints(FTopRadius, FSegments), FThickness);
}

// Window selection needs each outline point of the base in the rectangle and, for a thick circle,
// each point of the top ring as well. The base is tested first, so the ring is not built when the
// base already fails.
bool TCircle_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame pick = PickFrame(FCI);
    if (!AllPointsInside(pick, FVirtualPoints, RectP1, RectP2)) return false;
    return FThickness == 0 || AllPointsInside(pick, TopRing(), RectP1, RectP2);
}

bool TCircle_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const bool thick = FThickness != 0;
    return ExtrudedPathTouches(PickFrame(FCI), FVirtualPoints, thick ? TopRing() : TPointList{}, thick,
                               IsClosedOutline(), FVirtualPoints.size(), RectP1, RectP2);
}

bool TCircle_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const bool thick = FThickness != 0;
    const TPointList& base = FVirtualPoints;
    // The last flag asks for a closing edge when the first and last outline points differ. The
    // test for an empty list has to precede front() and back(), which are undefined on an empty
    // list.
    return ExtrudedPathHolds(PickFrame(FCI), base, thick ? TopRing() : TPointList{}, thick, base.size() > 2,
                             !base.empty() && !(base.front() == base.back()), aPoint);
}

// Two gates come before any offer: the cursor must be near the outline or within the shape, and
// ListInResult must accept the circle. If it refuses, no points are offered, unlike in the arc's
// version.
void TCircle_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI) && !Is_Point_Inside_Object3D(P_, FCI)) return;
    if (!ListInResult(FCI, aFangResult)) return;
    const TPickFrame pick = PickFrame(FCI);
    OfferCentreAndQuadrants(pick, P_, aFangResult, FRadius, FTopRadius);
    if (FCI.P) {
        const TPoint3D centre = TransformPointAffine(TPoint3D{}, OCS_WCS());
        // The foot of the perpendicular from FCI.P lies on the ray from the centre towards that
        // point, so its direction and the radius are enough: at 90 degrees and radius 5 it is
        // about (0,5,0).
        const double w = VectorAngleInDegree(FCI.P->Subtract(centre));
        OfferSnap(pick, P_, aFangResult, kSnapPerpendicular, TPoint3D{}.NewPointPolar(FRadius, w));
    }
}

bool TCircle_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // The circle's own pieces are cut once and reused for each candidate that SnapIntersections
    // passes in. The last callback turns a hit into an offset from the centre, the frame in which
    // the snap points are given.
    const std::vector<TCutPiece> own = CutPieces(*this);
    return SnapIntersections(
        P, inx, FCI, aFangResult, true,
        [&](const TCAD_Entity& other, TPoint3DList& points) {
            // An ellipse is also a TArc_ and thereby a TCircle_, so it would pass the cast below;
            // this test must stay ahead of it.
            if (other.EntityKind() == 8) return false;  // no routine cuts an ellipse
            if (dynamic_cast<const TCircle_*>(&other) || dynamic_cast<const TLWPolyline_*>(&other) ||
                dynamic_cast<const TPolyline_*>(&other) || dynamic_cast<const T3DFace_*>(&other))
                IntersectPieces(own, CutPieces(other), points);
            return true;
        },
        [&](const TPoint3D& x) { return IntoOcs(x, FExtrusion, 1e-10).Subtract(Fp1); });
}

void TCircle_::Move_(const TPoint3D& Relativ_dPoint) {
    // The centre is stored in object coordinates while the displacement is in world ones. It is
    // therefore taken to world coordinates, shifted there and converted back; adding the two
    // directly would mix frames when the extrusion is tilted.
    Fp1 = Fp1.FromOcsToWcs(FExtrusion).Add(Relativ_dPoint).FromWcsToOcs(FExtrusion);
    NotifyChange(this);
}

// ---- arc ----

bool TArc_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    // A closed outline has an area and is handled as a circle. An open arc has none of its own, so
    // when flat it cannot contain the point, and when thick only its walls can.
    if (IsClosedOutline()) return TCircle_::Is_Point_Inside_Object3D(aPoint, FCI);
    if (FThickness == 0) return false;
    const TPickFrame pick = PickFrame(FCI);
    const TPointList top = RaisedOutline(FVirtualPoints, FThickness);
    // Each chord of the arc and its raised copy form one wall. The corners run base i, base i + 1,
    // top i + 1, top i, going round the quad; swapping the last two would make its sides cross.
    for (std::size_t i = 0; i + 1 < FVirtualPoints.size(); ++i)
        if (PolygonHolds(pick, {FVirtualPoints[i], FVirtualPoints[i + 1], top[i + 1], top[i]}, aPoint))
            return true;
    return false;
}

void TArc_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // Equal start and end angles mean an arc without extent, which is neither listed nor given
    // snap points.
    if (std::fabs(FAngle - FEndAngle) <= 1e-12) return;
    if (!TouchesPickSquare(P_, FCI) && !Is_Point_Inside_Object3D(P_, FCI)) return;
    ListInResult(FCI, aFangResult);  // the excluded arc still offers its points
    const TPickFrame pick = PickFrame(FCI);
    const bool thick = std::fabs(FThickness) > 1e-8;
    // Offers a point and, on a thick arc, its counterpart on the upper edge. That z is set to the
    // thickness, not added to it, which takes the base to lie at local height 0.
    auto offer = [&](int aFlag, const TPoint3D& p) {
        OfferSnap(pick, P_, aFangResult, aFlag, p);
        if (thick) OfferSnap(pick, P_, aFangResult, aFlag, TPoint3D{p.x, p.y, FThickness});
    };
    if (FVirtualPoints.size() > 1) {
        offer(kSnapEndPoint, FVirtualPoints.front());
        offer(kSnapEndPoint, FVirtualPoints.back());
    }
    offer(kSnapCenter, TPoint3D{});
    // TEllipse_::ClosestVertex calls this method for the shared part and relies on the stop here:
    // the formulas below assume a constant radius and would put an ellipse's points off its
    // outline.
    if (FEntityKind != 4) return;
    // The angles are in radians, the polar helper takes degrees: a sweep from 0 to pi/2 gives
    // pi/4, so 45.
    offer(kSnapMidPoint, TPoint3D{}.NewPointPolar(FRadius, (FEndAngle + FAngle) / 2 * 57.29577951308232));
    for (const double a : QuadrantAngles())
        offer(kSnapQuadrant, TPoint3D{FRadius * std::cos(a), FRadius * std::sin(a), 0});
    if (FCI.P) {
        const double start = NormalizeAngleRad(FAngle);
        double end = NormalizeAngleRad(FEndAngle);
        // Lifts the end by a turn when the sweep passes zero. An arc from 270 to 90 degrees
        // becomes 270 to 450; a cursor direction of 30 misses that range, but its second
        // candidate, 390, falls inside. Leaving the end out keeps both candidates from matching on
        // a full turn.
        if (end <= start) end += kTwoPi;
        const TPoint3D centre = TransformPointAffine(TPoint3D{}, OCS_WCS());
        const double w = VectorAngleInDegree(FCI.P->Subtract(centre));
        for (const double a : {w * 0.017453292519943295, w * 0.017453292519943295 + kTwoPi})
            if (start <= a && a < end) offer(kSnapPerpendicular, TPoint3D{}.NewPointPolar(FRadius, w));
    }
}

// Ellipses pass the first cast too, being arcs by inheritance. Plain circles do not; that pairing
// is accepted in TCircle_::IsIntersection, whose cast to TCircle_ covers arcs.
bool TArc_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    return SnapPieceIntersections(
        P, inx, FCI, aFangResult, false,
        [](const TCAD_Entity& other) {
            return dynamic_cast<const TArc_*>(&other) || dynamic_cast<const T3DFace_*>(&other) ||
                   dynamic_cast<const TPolyline_*>(&other);
        },
        [&](const TPoint3D& x) { return IntoOcs(x, FExtrusion, 1e-10).Subtract(Fp1); });
}

// ---- ellipse ----

void TEllipse_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    // The same test as in the base method has to be repeated, because that one returns no sign of
    // having stopped early. The pick square is tested again below for the same reason.
    if (std::fabs(FAngle - FEndAngle) <= 1e-12) return;
    TArc_::ClosestVertex(P_, FCI, aFangResult);  // hit test, listing, end points, centre
    if (!TouchesPickSquare(P_, FCI)) return;
    aFangResult.EntityList.push_back(this);
    const TPickFrame pick = PickFrame(FCI);
    const bool thick = std::fabs(FThickness) > 1e-8;
    // The point of a parameter where the outline draws it: along the major axis (in the object
    // coordinates, as drawn) by cos t, along the minor one by sin t.
    const TPoint3D axis = FP2.FromWcsToOcs(FExtrusion);
    // FRadius serves here as the ratio of the minor to the major half axis. An axis of (4,3,0)
    // with ratio 0.4 gives L = 5 and b = 2; parameter 0 then lands on (4,3) and pi/2 on
    // (-1.2,1.6).
    const double L = axis.VectorLength(), b = FRadius * L;
    const double phi = VectorAngleInDegree(axis) * kDegToRad;
    auto offer = [&](int aFlag, double t) {
        const double x0 = std::cos(t) * L, y0 = std::sin(t) * b;
        const TPoint3D p{x0 * std::cos(phi) - y0 * std::sin(phi), x0 * std::sin(phi) + y0 * std::cos(phi), 0};
        OfferSnap(pick, P_, aFangResult, aFlag, p);
        if (thick) OfferSnap(pick, P_, aFangResult, aFlag, p.IncZ(FThickness));
    };
    // Taking a turn off both angles shifts their mean by exactly one turn, so sine and cosine give
    // the same point as the plain mean.
    offer(kSnapMidPoint, ((FEndAngle - kTwoPi) + (FAngle - kTwoPi)) / 2);
    const double start = NormalizeAngleRad(FAngle - kTwoPi);
    double end = NormalizeAngleRad(FEndAngle - kTwoPi);
    if (end <= start) end += kTwoPi;
    // Eight steps are needed because the end may lie beyond one turn. With start 1.5 pi and end
    // 2.5 pi, k = 3, 4 and 5 are accepted, which four steps would cut short. On a full ellipse
    // starting at 0, k = 0 and k = 4 give the same point.
    for (int k = 0; k < 8; ++k) {
        const double t = k * (kPi / 2);
        if (start <= t && t <= end) offer(kSnapQuadrant, t);
    }
}

bool TEllipse_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    const std::vector<TCutPiece> own = CutPieces(*this);
    return SnapIntersections(
        P, inx, FCI, aFangResult, false,
        [&](const TCAD_Entity& other, TPoint3DList& points) {
            if (dynamic_cast<const TArc_*>(&other)) return false;  // no routine cuts two of them
            if (dynamic_cast<const T3DFace_*>(&other) || dynamic_cast<const TPolyline_*>(&other))
                IntersectPieces(own, CutPieces(other), points);
            return true;
        },
        [&](const TPoint3D& x) { return IntoOcs(x, FExtrusion, 0).Subtract(Fp1); });
}

// ---- lightweight polyline ----

bool TLWPolyline_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AllPointsInside(PickFrame(FCI), FVirtualPoints, RectP1, RectP2);
}

bool TLWPolyline_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPointList& pts = FVirtualPoints;
    // Besides having no edge to test, a shorter list could be empty, and back() and front()
    // further down need points.
    if (pts.size() < 2) return false;
    const TPickFrame pick = PickFrame(FCI);
    const bool thick = FThickness != 0;
    auto touches = [&](const TPoint3D& a, const TPoint3D& b) {
        return TCADEntityUtils::IsTouchRect_Line(pick.Map(a), pick.Map(b), RectP1, RectP2);
    };
    auto up = [&](const TPoint3D& p) { return TPoint3D{p.x, p.y, p.z + FThickness}; };
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        if (touches(pts[i], pts[i + 1])) return true;
        if (thick && (touches(up(pts[i]), up(pts[i + 1])) || touches(pts[i], up(pts[i])))) return true;
    }
    // The loop stops before the last point, so a closed outline still needs the edge back to the
    // start and, when thick, the raised closing edge and the upright at the last point.
    if (!Closed()) return false;
    if (touches(pts.back(), pts.front())) return true;
    return thick && (touches(up(pts.back()), up(pts.front())) || touches(pts.back(), up(pts.back())));
}

bool TLWPolyline_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const bool thick = FThickness != 0;
    return ExtrudedPathHolds(PickFrame(FCI), FVirtualPoints,
                             thick ? RaisedOutline(FVirtualPoints, FThickness) : TPointList{}, thick,
                             Closed() && FVirtualPoints.size() > 2, Closed(), aPoint);
}

void TLWPolyline_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    if (!ListInResult(FCI, aFangResult)) return;
    // Snap points come from the real vertices, not from the drawn outline in FVirtualPoints. With
    // fewer than two vertices the polyline is still listed, but offers nothing.
    const int n = FVertexList.Count();
    if (n < 2) return;
    const TPickFrame pick = PickFrame(FCI);
    const bool thick = FThickness != 0;
    auto offer = [&](int aFlag, TPoint3D p) {
        p.z = 0;  // vertices lie at the elevation, which the object matrix holds
        OfferSnap(pick, P_, aFangResult, aFlag, p);
        if (thick) OfferSnap(pick, P_, aFangResult, aFlag, TPoint3D{p.x, p.y, FThickness});
    };
    for (int i = 0; i < n; ++i) offer(kSnapEndPoint, FVertexList.Items(i).FP);
    // Segments with a bulge are skipped because the middle of their chord is not on the curve. For
    // vertices (0,0) and (2,0) with bulge 1, a half circle, the chord's middle (1,0) is one unit
    // away from the arc.
    for (int i = 0; i + 1 < n; ++i)
        if (FVertexList.Items(i).FBulge == 0)
            offer(kSnapMidPoint, FVertexList.Items(i).FP.Add(FVertexList.Items(i + 1).FP).Scale(0.5));
    if (Closed() && FVertexList.Items(n - 1).FBulge == 0)
        offer(kSnapMidPoint, FVertexList.Items(n - 1).FP.Add(FVertexList.Items(0).FP).Scale(0.5));
}

bool TLWPolyline_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    return SnapPieceIntersections(
        P, inx, FCI, aFangResult, true,
        [](const TCAD_Entity& other) { return dynamic_cast<const TLWPolyline_*>(&other) != nullptr; },
        [&](const TPoint3D& x) {
            // With elevation 10, an intersection at object height 10 becomes local height 0, level
            // with the points that ClosestVertex offers; leaving the elevation in would count it
            // twice.
            TPoint3D local = FExtrusion == kWorldZ ? x : x.FromWcsToOcs(FExtrusion);
            local.z -= FFlag38;  // the elevation is part of the object matrix
            return local;
        });
}

void TLWPolyline_::Move_(const TPoint3D& Relativ_dPoint) {
    // The vertices share one height, the elevation, so the shift is split: x and y go to each
    // vertex, z to FFlag38. A shift of (1,2,5) at elevation 10 moves the vertices by (1,2) and
    // makes the elevation 15.
    const TPoint3D d = Relativ_dPoint.FromWcsToOcs(FExtrusion);
    for (int i = 0; i < FVertexList.Count(); ++i) {
        TPoint3D& p = FVertexList.Items(i).FP;
        p = TPoint3D{p.x + d.x, p.y + d.y, p.z};
    }
    SetFlag38(FFlag38 + d.z);
    NotifyChange(this);
}

int TLWPolyline_::LoadFromDXF(const ICadExchangeLWPolylineData& aPolyline) {
    const TCadPoint n = aPolyline.NormalValue();
    FExtrusion = TPoint3D{n[0], n[1], n[2]};
    FThickness = aPolyline.ThicknessValue();
    FFlag38 = aPolyline.ElevationValue();
    FFlag70 = aPolyline.IsClosed() ? 1 : 0;
    FFlag43 = aPolyline.ConstantWidthValue();
    const std::vector<double> xy = aPolyline.Coordinates();
    // Coordinates arrive as a flat x, y sequence, so vertex i uses entries 2i and 2i + 1, and an
    // odd value at the end is ignored. Vertices are appended, so the list has to be empty
    // beforehand.
    const int count = static_cast<int>(xy.size() / 2);
    for (int i = 0; i < count; ++i)
        FVertexList.AddPoint(TPoint3D{xy[std::size_t(2 * i)], xy[std::size_t(2 * i + 1)], 0},
                             aPolyline.BulgeAt(i));
    ReadExchangeCommon(aPolyline);
    NotifyChange(nullptr);
    return 0;
}

// ---- faces and solids ----

namespace {

// Always yields four corners, so callers may index 0 to 3 and wrap from 3 to 0 without checking
// the size.
TPointList FaceCorners(const T3DFace_& f) {
    return {f.P(0), f.P(1), f.P(2), f.P(3)};
}

}  // namespace

bool T3DFace_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    return AnyEdgeTouches(PickFrame(FCI), FaceCorners(*this), true, RectP1, RectP2);
}

bool TSolid_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    // The cheapest test comes first: the base outline, then the raised one, then the four uprights
    // joining them. A flat solid ends after the base.
    if (T3DFace_::IsTouchRect3D(FCI, RectP1, RectP2)) return true;
    if (FThickness == 0) return false;
    const TPickFrame pick = PickFrame(FCI);
    const TPointList c = FaceCorners(*this), t = RaisedOutline(c, FThickness);
    if (AnyEdgeTouches(pick, t, true, RectP1, RectP2)) return true;
    for (std::size_t i = 0; i < 4; ++i)
        if (TCADEntityUtils::IsTouchRect_Line(pick.Map(t[i]), pick.Map(c[i]), RectP1, RectP2)) return true;
    return false;
}

bool T3DFace_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame pick = PickFrame(FCI);
    const TPointList c = FaceCorners(*this);
    if (!AllPointsInside(pick, c, RectP1, RectP2)) return false;
    return FThickness == 0 || AllPointsInside(pick, RaisedOutline(c, FThickness), RectP1, RectP2);
}

bool T3DFace_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const TPickFrame pick = PickFrame(FCI);
    TPointList pts = FaceCorners(*this);
    // A thick face adds its four shifted corners, so the hull is taken over eight window points.
    // That hull is the silhouette of the extruded body, which saves testing its sides one by one;
    // a concave face is therefore hit in its notch as well. Points on the border count as inside.
    if (FThickness != 0)
        for (int i = 0; i < 4; ++i) pts.push_back(P(i).Add(FExtrusion.Scale(FThickness)));
    TPointList2D window;
    for (const TPoint3D& p : pts) {
        const TPoint w = pick.Map(p);
        window.push_back(TPoint2D{double(w.X), double(w.Y)});
    }
    TPointList2D hull;
    ConvexHull2D(window, false, hull);
    if (hull.empty()) return false;
    TPolygon polygon;
    for (const TPoint2D& p : hull) polygon.Add(p);
    return polygon.IsPointInPolygon(TPoint2D{double(aPoint.X), double(aPoint.Y)}) !=
           TPointInPolygonRelationship::piOutside;
}

void T3DFace_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    const TPickFrame pick = PickFrame(FCI);
    const TPointList c = FaceCorners(*this);
    // When the fourth corner repeats the first, the edge between them has no length. Its midpoint
    // would be that corner again, and a perpendicular onto it would have no direction.
    const bool closing = !IsSamePoint(c[3], c[0], 1e-10);
    for (const TPoint3D& p : c) OfferSnap(pick, P_, aFangResult, kSnapEndPoint, p);
    for (std::size_t i = 0; i < 4; ++i)
        if (i < 3 || closing)
            OfferSnap(pick, P_, aFangResult, kSnapMidPoint, c[i].Add(c[(i + 1) % 4]).Scale(0.5));
    if (!FCI.P || !SnapModeOn(kSnapPerpendicular)) return;
    for (std::size_t i = 0; i < 4; ++i) {
        if (i == 3 && !closing) break;
        // The corners go through pick.R first because FCI.P is dropped onto the edge directly, so
        // all three must be in one frame. The foot is already transformed, hence the direct call
        // to map_fn in place of OfferSnap.
        const TPoint3D a = TransformPointHomogeneous(c[i], pick.R);
        const TPoint3D b = TransformPointHomogeneous(c[(i + 1) % 4], pick.R);
        const TPoint3D f = FCI.P->PerpendicularToLine(a, b);
        if (Check_closest_vertex(FCI.map_fn(f, FCI.OCS), P_, aFangResult, kSnapPerpendicular, f))
            aFangResult.Entity = this;
    }
}

bool T3DFace_::IsIntersection(TPoint P, int inx, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    return SnapPieceIntersections(
        P, inx, FCI, aFangResult, false,
        [](const TCAD_Entity& other) {
            return dynamic_cast<const T3DFace_*>(&other) || dynamic_cast<const TLWPolyline_*>(&other) ||
                   dynamic_cast<const TPolyline_*>(&other);
        },
        [&](const TPoint3D& x) { return FExtrusion == kWorldZ ? x : x.FromWcsToOcs(FExtrusion); });
}

void T3DFace_::Move_(const TPoint3D& Relativ_dPoint) {
    // The corners are stored in object coordinates, so the world displacement is converted once
    // and added to each of them.
    const TPoint3D d = Relativ_dPoint.FromWcsToOcs(FExtrusion);
    for (TPoint3D& p : FPolyPoints) p = p.Add(d);
    NotifyChange(this);
}

// ---- meshes ----

bool TPolygon_mesh_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    if (FVirtualPoints.size() < 3) return false;
    const auto [m, n] = GridSize();
    const TPickFrame pick = PickFrame(FCI);
    // Each grid point belongs to as many as four edges, so all are projected once in advance.
    // Points are stored row by row: with n = 4, row 1, column 2 is index 6, its neighbours 7 in
    // the row and 10 in the next. GridSize must not report more points than the list holds.
    std::vector<TPoint> w;
    w.reserve(FVirtualPoints.size());
    for (const TPoint3D& p : FVirtualPoints) w.push_back(pick.Map(p));
    for (int r = 0; r < m; ++r)
        for (int c = 0; c + 1 < n; ++c)
            if (TCADEntityUtils::IsTouchRect_Line(w[std::size_t(r * n + c)], w[std::size_t(r * n + c + 1)],
                                                  RectP1, RectP2))
                return true;
    for (int c = 0; c < n; ++c)
        for (int r = 0; r + 1 < m; ++r)
            if (TCADEntityUtils::IsTouchRect_Line(w[std::size_t(r * n + c)], w[std::size_t((r + 1) * n + c)],
                                                  RectP1, RectP2))
                return true;
    return false;
}

bool TPolygon_mesh_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    return TCAD_Entity::Is_Point_Inside_Object3D(aPoint, FCI);
}

bool TPolyface_mesh_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame pick = PickFrame(FCI);
    return std::any_of(FVirtualPoints.begin(), FVirtualPoints.end(),
                       [&](const TPoint3D& p) { return InRect(pick.Map(p), RectP1, RectP2); });
}

namespace {

// The corners of a face record; numbers outside the points stand for the origin.
std::array<TPoint3D, 3> FaceTriangle(const TPointList& aPoints, const TPolyFace& f) {
    // Face records count from 1: with eight points, 8 selects index 7, while 0, 9 and -3 all give
    // the origin. The check comes before the access, so a bad record cannot read outside the list.
    const auto P = [&](std::int32_t k) {
        return k >= 1 && k <= static_cast<std::int32_t>(aPoints.size()) ? aPoints[std::size_t(k - 1)]
                                                                        : TPoint3D{};
    };
    return {P(f.nf[0]), P(f.nf[1]), P(f.nf[2])};
}

}  // namespace

bool TPolyface_mesh_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPickFrame pick = PickFrame(FCI);
    for (const TPolyFace& f : FFaceList) {
        const auto t = FaceTriangle(FVirtualPoints, f);
        if (AnyEdgeTouches(pick, {t[0], t[1], t[2]}, true, RectP1, RectP2)) return true;
    }
    return false;
}

bool TPolyface_mesh_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    const TPickFrame pick = PickFrame(FCI);
    // Each triangle is tested by itself and the first hit ends the search; a mesh without faces
    // contains no point, even if it has vertices.
    for (const TPolyFace& f : FFaceList) {
        const auto t = FaceTriangle(FVirtualPoints, f);
        if (PolygonHolds(pick, {t[0], t[1], t[2]}, aPoint)) return true;
    }
    return false;
}

void TPolyface_mesh_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (FVirtualPoints.size() < 2 || !TouchesPickSquare(P_, FCI)) return;
    // The return value is not used, so vertices are offered even when the mesh is not accepted
    // into the list, as with faces and arcs.
    ListInResult(FCI, aFangResult);
    const TPickFrame pick = PickFrame(FCI);
    for (const TPoint3D& p : FVirtualPoints) OfferSnap(pick, P_, aFangResult, kSnapEndPoint, p);
}

void TPolyface_mesh_::Move_(const TPoint3D& Relativ_dPoint) {
    TPolyline_::Move_(Relativ_dPoint);
    TCAD_Entity::NotifyChange(this);  // its own change notice leaves the extents as they were
}

}  // namespace pzw
