/*
 * Turns spline curves into polylines and computes the control points that lead a cubic through
 * given points. With two or more fit points, NurbSpline2 converts control points and knots into
 * one Bezier segment per pair of neighbours and halves it until flat; otherwise NurbSpline
 * evaluates the rational curve at parameter values and refines it in a similar way.
 * CalcNurbsSplinePoints fills a temporary curve and hands over to NurbSpline2.
 * InterpolateCubicControlPoints works in the opposite direction, from fit points to control
 * points.
 */
#include "geometry/nurbs.h"

#include <cmath>
#include <cstddef>

#include "geometry/dense_matrix.h"

namespace pzw {

namespace {

// Refinement stops at this depth even where a curve never becomes flat (a jump of the curve at
// a knot of too high multiplicity, a degenerate chord): 2^-32 of the parameter range is far
// below any drawing resolution.
constexpr int kMaxRefineDepth = 32;

TPoint3D Xyz(const TPoint4D& p) {
    return TPoint3D{p.x, p.y, p.z};
}

TPoint3D Mid(const TPoint3D& a, const TPoint3D& b) {
    return a.Add(b).Scale(0.5);
}

// Bezier segment with adaptive subdivision at its parameter midpoint.
void Subdivide(const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& P3,
               double tolerance, int depth, TPoint3DList& aList) {
    // De Casteljau at one half: M is on the curve, and P0, L1, L2, M and M, R1, R2, P3 are the
    // control points of the two halves. (0, 0), (0, 4), (4, 4), (4, 0) give M = (2, 3), which is 3
    // away from the chord.
    const TPoint3D L1 = Mid(P0, P1), H = Mid(P1, P2), R2 = Mid(P2, P3);
    const TPoint3D L2 = Mid(L1, H), R1 = Mid(H, R2);
    const TPoint3D M = Mid(L2, R1);
    if (depth >= kMaxRefineDepth || !(M.DistanceToLine(P0, P3) > tolerance)) return;
    Subdivide(P0, L1, L2, M, tolerance, depth + 1, aList);
    aList.Add(M);
    Subdivide(M, R1, R2, P3, tolerance, depth + 1, aList);
}

}  // namespace

void TNurbsControlList::GetFromPointList(const TPointList4D& PointList) {
    fItems = PointList;
}

void TNurbsControlList::GetFromPointList(const TPointList& PointList, const TDoubleArray& Weights) {
    Clear();
    for (std::size_t i = 0; i < PointList.size(); ++i)
        fItems.push_back(PointList[i].ToPoint4d(Weights.at(i)));
}

// An index outside the list, negative ones included, appends: index 7 on three items creates item
// 3. SetNKP follows the same rule.
void TNurbsControlList::SetNCP(int Index, const TPoint4D& aValue) {
    if (Index >= 0 && Index < Count()) {
        fItems[static_cast<std::size_t>(Index)] = aValue;
    } else {
        fItems.push_back(aValue);
    }
}

void TNurbsKnotList::SetNKP(int Index, double aValue) {
    if (Index >= 0 && Index < Count()) {
        fItems[static_cast<std::size_t>(Index)] = aValue;
    } else {
        fItems.push_back(aValue);
    }
}

// N(i, q)(t) by the Cox-de Boor recursion, computed level by level over the q + 1 spans it
// rests on; a term with a zero denominator counts as 0.
double TNurbs::Basis(int i, int q, double t) const {
    std::vector<double> n(static_cast<std::size_t>(q) + 1);
    for (int j = 0; j <= q; ++j) {
        // The spans are half-open, so at the last knot all of them are 0; NurbSpline has to stop
        // just short of it.
        n[static_cast<std::size_t>(j)] = FKnots.GetNKP(i + j) <= t && t < FKnots.GetNKP(i + j + 1) ? 1 : 0;
    }
    for (int level = 1; level <= q; ++level) {
        // Ascending j allows overwriting in place, since n[j + 1] still holds the level below.
        // Knots 0, 0, 1, 1 with i = 0, q = 1 and t = 0.25 give 0.75.
        for (int j = 0; j + level <= q; ++j) {
            const int s = i + j;
            double value = 0;
            const double left = FKnots.GetNKP(s + level) - FKnots.GetNKP(s);
            if (left != 0) value += (t - FKnots.GetNKP(s)) / left * n[static_cast<std::size_t>(j)];
            const double right = FKnots.GetNKP(s + level + 1) - FKnots.GetNKP(s + 1);
            if (right != 0)
                value += (FKnots.GetNKP(s + level + 1) - t) / right * n[static_cast<std::size_t>(j) + 1];
            n[static_cast<std::size_t>(j)] = value;
        }
    }
    return n[0];
}

TPoint3D TNurbs::CurvePoint(double t) const {
    const int p = FOrdnung - 1;
    double s = 0;
    TPoint3D q = ZeroPoint3D;
    for (int i = 0; i < FControlPoints.Count(); ++i) {
        const TPoint4D c = FControlPoints.GetNCP(i);
        // The coordinates are used as stored, without a weight in them, so it is multiplied in
        // here and divided out at the end. Where the sum s is 0, as outside the knots, the
        // division is left out.
        const double r = c.w * Basis(i, p, t);
        s += r;
        q = q.Add(Xyz(c).Scale(r));
    }
    return s != 0 ? q.Scale(1 / s) : q;
}

void TNurbs::Refine(const TPoint3D& A, const TPoint3D& B, double ta, double tb, double tolerance, int depth,
                    TPointList& aResult) const {
    const double tm = (ta + tb) / 2;
    const TPoint3D M = CurvePoint(tm);
    if (depth >= kMaxRefineDepth || !(M.DistanceToLine(A, B) > tolerance)) return;
    Refine(A, M, ta, tm, tolerance, depth + 1, aResult);
    aResult.push_back(M);
    Refine(M, B, tm, tb, tolerance, depth + 1, aResult);
}

TPointList TNurbs::NurbSpline(double tolerance) const {
    TPointList result;
    if (FKnots.Count() == 0) return result;
    const double t0 = FKnots.GetNKP(0);
    // tolerance serves twice, as chord distance and as the step back from the last knot: 0.001 on
    // knots from 0 to 10 ends the curve at 9.999.
    const double t1 = FKnots.GetNKP(FKnots.Count() - 1) - tolerance;
    const TPoint3D P0 = CurvePoint(t0);
    const TPoint3D P1 = CurvePoint(t1);
    result.push_back(P0);
    Refine(P0, P1, t0, t1, tolerance, 0, result);
    result.push_back(P1);
    return result;
}

void TNurbs::NurbSpline2(double tolerance, const TPointList& fitpoints, TPoint3DList& tmplist3d) const {
    const int m = static_cast<int>(fitpoints.size()) - 1;
    if (m <= 0) {
        tmplist3d.AddList(NurbSpline(0.001));
        return;
    }
    const int k = FOrdnung;
    // d(0) to d(m) are control points 1 to m + 1. The outermost two are not read, because the fit
    // points take their place as segment ends.
    const auto d = [this](int j) { return Xyz(FControlPoints.GetNCP(j + 1)); };
    const auto D = [this, k, m](int j) {
        // Spans outside the curve count as 0. This lets the end formulas below hold for m = 1 too,
        // where they give d(0) and d(1) again.
        if (j < 0 || j >= m) return 0.0;
        return FKnots.GetNKP(k + j) - FKnots.GetNKP(k + j - 1);
    };
    const auto F = [&fitpoints](int j) { return fitpoints[static_cast<std::size_t>(j)]; };
    std::vector<TPoint3D> B1(static_cast<std::size_t>(m)), B2(static_cast<std::size_t>(m));
    const auto b1 = [&B1](int j) -> TPoint3D& { return B1[static_cast<std::size_t>(j)]; };
    const auto b2 = [&B2](int j) -> TPoint3D& { return B2[static_cast<std::size_t>(j)]; };
    b1(0) = d(0);
    b2(m - 1) = d(m);
    double s = D(m - 1) + D(m - 2);
    b1(m - 1) = std::fabs(s) <= 1e-8 ? d(m) : d(m - 1).Scale(D(m - 1)).Add(d(m).Scale(D(m - 2))).Scale(1 / s);
    s = D(0) + D(1);
    b2(0) = std::fabs(s) <= 1e-8 ? d(0) : d(1).Scale(D(0)).Add(d(0).Scale(D(1))).Scale(1 / s);
    for (int j = 1; j <= m - 2; ++j) {
        s = D(j - 1) + D(j) + D(j + 1);
        // Such a sum comes from repeated knots; the inner points then collapse onto d(j) instead
        // of being divided by 0.
        if (std::fabs(s) <= 1e-8) {
            b1(j) = d(j);
            b2(j) = d(j);
        } else {
            // The inner Bezier points divide the way from d(j) to d(j + 1) in proportion to the
            // neighbouring spans; equal spans put them at one third and two thirds.
            b1(j) = d(j).Scale(D(j) + D(j + 1)).Add(d(j + 1).Scale(D(j - 1))).Scale(1 / s);
            b2(j) = d(j).Scale(D(j + 1)).Add(d(j + 1).Scale(D(j - 1) + D(j))).Scale(1 / s);
        }
    }
    for (int j = 0; j < m; ++j) {
        const TPoint3D B0 = F(j), B3 = F(j + 1);
        tmplist3d.Add(B0);
        const double length = b1(j).Distance(B0) + b2(j).Distance(b1(j)) + B3.Distance(b2(j));
        if (std::fabs(length) > 1e-10) Subdivide(B0, b1(j), b2(j), B3, tolerance, 0, tmplist3d);
    }
    tmplist3d.Add(F(m));
}

// The Bezier conversion is that of a cubic, so Degree has to be 3 when there are two or more fit
// points.
void CalcNurbsSplinePoints(const TPointList& FitPoints, const TPointList4D& ControlPoints,
                           const TDoubleArray& Knots, int Degree, double Tolerance, TPoint3DList& List) {
    TNurbs curve;
    curve.SetOrdnung(Degree + 1);
    curve.ControlPoints().GetFromPointList(ControlPoints);
    curve.Knots().GetFromDoubleArray(Knots);
    curve.NurbSpline2(Tolerance, FitPoints, List);
}

// Writes x, y and z of control points 1 to m + 1 in place. Weights and the outermost points stay
// as they are, so the list must have its size beforehand.
TPointList4D& InterpolateCubicControlPoints(TPointList4D& ControlPoints, const TPointList& FitPoints,
                                            const TDoubleArray& Knots, const TPoint3D& StartTangent,
                                            const TPoint3D& EndTangent) {
    const int m = static_cast<int>(FitPoints.size()) - 1;
    if (m < 0) return ControlPoints;
    const auto D = [&Knots, m](int j) {
        if (j < 0 || j >= m) return 0.0;
        return Knots.at(static_cast<std::size_t>(j) + 4) - Knots.at(static_cast<std::size_t>(j) + 3);
    };
    const auto F = [&FitPoints](int j) { return FitPoints[static_cast<std::size_t>(j)]; };
    const auto C = [&ControlPoints](int j) {
        const TPoint4D& p = ControlPoints.at(static_cast<std::size_t>(j));
        return TPoint3D{p.x, p.y, p.z};
    };
    const auto SetC = [&ControlPoints](int j, const TPoint3D& p) {
        TPoint4D& target = ControlPoints.at(static_cast<std::size_t>(j));
        target.x = p.x;
        target.y = p.y;
        target.z = p.z;
    };
    // A cubic leaves its start with the derivative 3 (b1 - b0) / D(0), so StartTangent is a
    // derivative by the knot parameter, not a unit direction.
    SetC(1, F(0).Add(StartTangent.Scale(D(0) / 3)));
    SetC(m + 1, F(m).Add(EndTangent.Scale(D(m - 1) / 3)));
    if (m == 2) {
        const double s = D(0) + D(1);
        if (std::fabs(s) <= 1e-10) {
            SetC(2, F(1));
        } else {
            // The condition that the curve passes F(1), solved for C(2). Spans of 1 reduce it to 2
            // F(1) - (C(1) + C(3)) / 2: with F(1) = 3 and C(1) = C(3) = 1 the result is 5.
            const TPoint3D numerator = F(1).Scale(D(0) + D(1))
                                           .Subtract(C(1).Scale(D(1) * D(1) / s))
                                           .Subtract(C(3).Scale(D(0) * D(0) / s));
            SetC(2, numerator.Scale(1 / (2 * D(0) * D(1) / s)));
        }
    }
    if (m <= 2) return ControlPoints;

    const int size = m - 1;
    TMatrix system(size, size);
    std::vector<double> a(static_cast<std::size_t>(m)), g(static_cast<std::size_t>(m));
    for (int i = 1; i <= m - 1; ++i) {
        // Row i states ai C(i) + bi C(i + 1) + gi C(i + 2) = (D(i - 1) + D(i)) F(i). Where all
        // spans involved are 1, the factors are 1/3, 4/3 and 1/3 and the right side is 2 F(i).
        const double ai = D(i) * D(i) / (D(i - 2) + D(i - 1) + D(i));
        const double bi = D(i) * (D(i - 2) + D(i - 1)) / (D(i - 2) + D(i - 1) + D(i)) +
                          D(i - 1) * (D(i) + D(i + 1)) / (D(i - 1) + D(i) + D(i + 1));
        const double gi = D(i - 1) * D(i - 1) / (D(i - 1) + D(i) + D(i + 1));
        a[static_cast<std::size_t>(i)] = ai;
        g[static_cast<std::size_t>(i)] = gi;
        if (i >= 2) system.setvalues(i - 1, i, ai);
        system.setvalues(i, i, bi);
        if (i <= m - 2) system.setvalues(i + 1, i, gi);
    }
    const auto coordinate = [](const TPoint3D& p, int axis) {
        return axis == 0 ? p.x : axis == 1 ? p.y : p.z;
    };
    std::vector<TPoint3D> solved(static_cast<std::size_t>(m) + 2, ZeroPoint3D);
    for (int axis = 0; axis < 3; ++axis) {
        TMatrix rightSide(1, size);
        for (int i = 1; i <= m - 1; ++i) {
            double value = (D(i - 1) + D(i)) * coordinate(F(i), axis);
            // C(1) and C(m + 1) are already fixed by the tangents, so their terms move to the
            // right side instead of into the matrix.
            if (i == 1) value -= a[1] * coordinate(C(1), axis);
            if (i == m - 1) value -= g[static_cast<std::size_t>(m - 1)] * coordinate(C(m + 1), axis);
            rightSide.setvalues(1, i, value);
        }
        // A fresh copy for each axis keeps system intact, whatever the solver does to its matrix.
        TMatrix copy;
        copy.CopyFromMatrix(system);
        TMatrix solution;
        copy.DreieckSolve_WithPivot(rightSide, solution);
        for (int i = 1; i <= m - 1; ++i) {
            TPoint3D& p = solved[static_cast<std::size_t>(i) + 1];
            (axis == 0 ? p.x : axis == 1 ? p.y : p.z) = solution.Items(1, i);
        }
    }
    for (int j = 2; j <= m; ++j) SetC(j, solved[static_cast<std::size_t>(j)]);
    return ControlPoints;
}

}  // namespace pzw
