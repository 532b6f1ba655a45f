/*
 * Keeps a spline as a polyline evaluated from its defining data and serves drawing, picking,
 * snapping and extents from it. Control points are evaluated directly; when there are none, a
 * cubic is first laid through the fit points, and its control points and knots are stored as if
 * they had been given. A dirty mark joins the parts: a change notification sets it, and evaluation
 * clears it as its last step. The pick methods go through SplinePoints and so evaluate when
 * needed, while drawing and the extents read the polyline as stored.
 */
#include "cad/spline.h"

#include <cstddef>

#include "cad/document.h"
#include "cad/gl_facade.h"
#include "geometry/cube_points.h"
#include "geometry/nurbs.h"

namespace pzw {

namespace {

// The evaluation tolerance in drawing units; the entity's own tolerances take no part.
constexpr double kEvaluationTolerance = 0.001;

// Drops the weight without dividing by it: x, y and z are kept unmultiplied, as Move_ shows by
// adding the plain offset at any weight.
TPoint3D Xyz(const TPoint4D& p) {
    return TPoint3D{p.x, p.y, p.z};
}

}  // namespace

const TPointList& TSpline_::SplinePoints() {
    if (FSplineOptions & soPointsDirty) Recompute();
    return FSplinePoints;
}

void TSpline_::Recompute() {
    FSplinePoints.clear();
    TPoint3DList points;
    // One or two control points give an empty polyline, even with fit points present. Once
    // BuildFromFitPoints has run, the control points are filled, so later calls take this first
    // branch and do not interpolate again.
    if (FControlPoints.size() > 2) {
        CalcNurbsSplinePoints(FFitPoints, FControlPoints, FKnotValue, FDegree, kEvaluationTolerance, points);
    } else if (FControlPoints.empty() && !FFitPoints.empty()) {
        BuildFromFitPoints();
        CalcNurbsSplinePoints(FFitPoints, FControlPoints, FKnotValue, FDegree, kEvaluationTolerance, points);
    }
    FSplinePoints.assign(points.begin(), points.end());
    FSplineOptions &= static_cast<TSplineOptions>(~soPointsDirty);
}

// Grows the curve one given point at a time. n given points end as n + 1 fit points (the start, a
// helper beside each later point, the last point), n + 3 control points and n + 7 knots: 3 points
// make 4, 6 and 10. Between start and end a given point survives only through its helper.
void TSpline_::BuildFromFitPoints() {
    const TPointList given = FFitPoints;
    const TPoint3D first = given.front();
    TPointList fit{first, first};
    TPointList4D control(4, first.ToPoint4d(1));
    TDoubleArray knots(8, 0.0);
    FFitPoints = fit;
    FControlPoints = control;
    FKnotValue = knots;
    for (std::size_t j = 1; j < given.size(); ++j) {
        const TPoint3D& f = given[j];
        const std::size_t k = fit.size();
        // The auxiliary point 1e-5 from F(j) towards the fit point before it, in the plane.
        const TPoint3D towards = fit[k - 2].Subtract(f);
        const double length = towards.VectorLength();
        const TPoint3D u = length == 0 ? ZeroPoint3D : towards.Scale(1 / length);
        const TPoint3D helper{f.x + u.x / 100000, f.y + u.y / 100000, f.z};
        TPointList newFit(fit.begin(), fit.begin() + static_cast<std::ptrdiff_t>(k - 1));
        newFit.push_back(helper);
        newFit.push_back(f);
        control.push_back(f.ToPoint4d(1));
        TDoubleArray newKnots(k + 7, 0.0);
        for (std::size_t i = 0; i + 2 <= k; ++i)
            newKnots[i + 4] = newKnots[i + 3] + newFit[i + 1].Distance(newFit[i]);
        // The last span gets length 1 instead of the 1e-5 chord, and the end knot is repeated four
        // times. From (0, 0, 0) to (10, 0, 0) the knots are four times 0, then 9.99999, then four
        // times 10.99999.
        for (std::size_t i = k + 3; i <= k + 6; ++i) newKnots[i] = newKnots[k + 2] + 1;
        InterpolateCubicControlPoints(control, newFit, newKnots, ZeroPoint3D, ZeroPoint3D);
        fit = std::move(newFit);
        knots = std::move(newKnots);
        // Stored after each step, so the three members keep matching counts if a later step
        // throws.
        FFitPoints = fit;
        FControlPoints = control;
        FKnotValue = knots;
    }
    // Closing puts the start in place of the last fit point, whose helper stays, and gives the
    // last span its true chord length instead of 1.
    if (FSplineFlag == 1) {
        const std::size_t k = fit.size();
        fit[k - 1] = fit[0];
        control.back() = fit[0].ToPoint4d(1);
        knots.at(k + 2) = knots.at(k + 1) + fit[k - 1].Distance(fit[k - 2]);
        for (std::size_t i = k + 3; i <= k + 5; ++i) knots.at(i) = knots[k + 2];
    }
    InterpolateCubicControlPoints(control, fit, knots, FP3, FP4);
    FFitPoints = fit;
    FControlPoints = control;
    FKnotValue = knots;
}

void TSpline_::SetSplinePoints(const TPointList& v) {
    FSplinePoints = v;
    Announce();
}

void TSpline_::SetControlPoints(const TPointList4D& v) {
    FControlPoints = v;
    Announce();
}

void TSpline_::SetFitPoints(const TPointList& v) {
    FFitPoints = v;
    Announce();
}

void TSpline_::SetKnotValue(const TDoubleArray& v) {
    FKnotValue = v;
    Announce();
}

void TSpline_::SetP3(const TPoint3D& v) {
    if (IsSamePoint(v, FP3, 1e-10)) return;
    FP3 = v;
    Announce();
}

void TSpline_::SetP4(const TPoint3D& v) {
    if (IsSamePoint(v, FP4, 1e-10)) return;
    FP4 = v;
    Announce();
}

void TSpline_::calcDeBoor(int /*s*/) {
    InterpolateCubicControlPoints(FControlPoints, FFitPoints, FKnotValue, FP3, FP4);
    // Marked first: if the evaluation throws, the mark stays and the next SplinePoints tries
    // again.
    FSplineOptions |= soPointsDirty;
    Recompute();
}

void TSpline_::NotifyChange(TGLQMTSceneObject* Sender) {
    TCAD_Entity::NotifyChange(Sender);
    FSplineOptions |= soPointsDirty;
    Recompute();
}

TLTypeGeometry TSpline_::LTypeGeometry() const {
    TLTypeGeometry g;
    g.Kind = TLTypeGeometry::gkPaths;
    g.Paths = {FSplinePoints};
    g.OCS_WCS = const_cast<TSpline_*>(this)->OCS_WCS();
    g.GapTextNeedsRoom = true;
    return g;
}

void TSpline_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    TGLFacade& gl = *rci.GL;
    const TPushedMatrix pushed(gl);
    if (DrawLineTypePieces(rci, aStates, false)) return;
    MultMatrix(gl, OCS_WCS());
    gl.Begin(GL_LINE_STRIP);
    for (const TPoint3D& p : FSplinePoints) GLVertex(gl, p);
    gl.End();
}

void TSpline_::RebuildExtents() {
    const Matrix& m = OCS_WCS();
    if (!FSplinePoints.empty()) {
        for (const TPoint3D& p : FSplinePoints) ExtendExtents(TransformPointAffine(p, m));
        // Cleared only when there were points to measure; an empty polyline leaves the extents
        // marked for another try.
        FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
    }
    const TCAD_Document* doc = Document();
    if (doc && doc->Globals.SPLFrame == 1) {
        for (const TPoint4D& c : FControlPoints) ExtendExtents(TransformPointAffine(Xyz(c), m));
    }
}

void TSpline_::CopyOwn(const TSpline_& s) {
    FSplinePoints = s.FSplinePoints;
    FControlPoints = s.FControlPoints;
    FFitPoints = s.FFitPoints;
    FKnotValue = s.FKnotValue;
    FP3 = s.FP3;
    FP4 = s.FP4;
    FKnoteTolerance = s.FKnoteTolerance;
    FControlPointsTolerance = s.FControlPointsTolerance;
    FFitTolerance = s.FFitTolerance;
    FSplineFlag = s.FSplineFlag;
    FDegree = s.FDegree;
    // A source not yet recomputed leaves the copy to recompute from the same data.
    FSplineOptions = s.FSplineOptions;
}

void TSpline_::AssignEntity(const TCAD_Entity& aSource) {
    TCAD_Entity::AssignEntity(aSource);
    if (const auto* source = dynamic_cast<const TSpline_*>(&aSource)) CopyOwn(*source);
}

bool TSpline_::IsTouchRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPointList& points = SplinePoints();
    if (points.size() < 2) return false;
    return AnyEdgeTouches(PickFrame(FCI), points, PickClosed(), RectP1, RectP2);
}

bool TSpline_::IsInsideRect3D(const TFangContextInfo& FCI, TPoint RectP1, TPoint RectP2) {
    const TPointList& points = SplinePoints();
    return AllPointsInside(PickFrame(FCI), points, RectP1, RectP2);
}

bool TSpline_::Is_Point_Inside_Object3D(TPoint aPoint, const TFangContextInfo& FCI) {
    if (!PickClosed()) return false;
    const TPointList& points = SplinePoints();
    return PolygonHolds(PickFrame(FCI), points, aPoint);
}

void TSpline_::ClosestVertex(TPoint P_, const TFangContextInfo& FCI, TFangResult& aFangResult) {
    if (!TouchesPickSquare(P_, FCI)) return;
    ListInResult(FCI, aFangResult);
    const TPickFrame pick = PickFrame(FCI);
    const std::size_t n = FControlPoints.size();
    if (n > 0) {
        // First, second, second-to-last and last (those a short list has).
        for (std::size_t i : {std::size_t{0}, std::size_t{1}, n >= 2 ? n - 2 : n, n - 1}) {
            // The test drops indices a short list lacks: n = 6 offers 0, 1, 4 and 5, while n = 1
            // offers only 0.
            if (i < n) OfferSnap(pick, P_, aFangResult, kSnapEndPoint, Xyz(FControlPoints[i]));
        }
    }
    const TPointList& points = SplinePoints();
    if (!points.empty()) OfferSnap(pick, P_, aFangResult, kSnapMidPoint, points[points.size() / 2]);
}

// P3 and P4 stay, since tangents are directions, and the knots stay, since a shift changes no
// distance.
void TSpline_::Move_(const TPoint3D& Relativ_dPoint) {
    for (TPoint3D& p : FSplinePoints) p = p.Add(Relativ_dPoint);
    for (TPoint4D& c : FControlPoints) {
        c.x += Relativ_dPoint.x;
        c.y += Relativ_dPoint.y;
        c.z += Relativ_dPoint.z;
    }
    for (TPoint3D& p : FFitPoints) p = p.Add(Relativ_dPoint);
    NotifyChange(this);
}

}  // namespace pzw
