// Rational B-spline curves turned into polylines: the general evaluation by the basis functions
// with adaptive refinement, the cubic curve through fit points as Bezier segments with adaptive
// midpoint subdivision, and the control points of the C2 cubic through given fit points.
#pragma once

#include <vector>

#include "geometry/point3d.h"
#include "geometry/point_list.h"

namespace pzw {

// Control points with their weights in w; a read outside the list raises std::out_of_range.
class TNurbsControlList {
  public:
    void Clear() { fItems.clear(); }
    void GetFromPointList(const TPointList4D& PointList);
    // Weights holds at least as many entries as PointList.
    void GetFromPointList(const TPointList& PointList, const TDoubleArray& Weights);
    TPoint4D GetNCP(int Index) const { return fItems.at(static_cast<std::size_t>(Index)); }
    // Replaces inside the list, appends otherwise.
    void SetNCP(int Index, const TPoint4D& aValue);
    int Count() const { return static_cast<int>(fItems.size()); }

  private:
    std::vector<TPoint4D> fItems;
};

// The knot vector; a read outside the list raises std::out_of_range.
class TNurbsKnotList {
  public:
    void Clear() { fItems.clear(); }
    void GetFromDoubleArray(const TDoubleArray& DA) { fItems = DA; }
    double GetNKP(int Index) const { return fItems.at(static_cast<std::size_t>(Index)); }
    // Replaces inside the list, appends otherwise.
    void SetNKP(int Index, double aValue);
    int Count() const { return static_cast<int>(fItems.size()); }

  private:
    std::vector<double> fItems;
};

class TNurbs {
  public:
    int Ordnung() const { return FOrdnung; }
    void SetOrdnung(int aValue) { FOrdnung = aValue; }
    TNurbsControlList& ControlPoints() { return FControlPoints; }
    TNurbsKnotList& Knots() { return FKnots; }

    // The curve point at parameter t; spans are half-open, so the last knot yields the origin
    // or the undivided weighted sum.
    TPoint3D CurvePoint(double t) const;
    // The whole curve, refined until flat within the tolerance; empty without knots.
    TPointList NurbSpline(double tolerance) const;
    // Appends the cubic through two or more fit points as Bezier segments, otherwise the points
    // of NurbSpline(0.001).
    void NurbSpline2(double tolerance, const TPointList& fitpoints, TPoint3DList& tmplist3d) const;

  private:
    double Basis(int i, int q, double t) const;
    void Refine(const TPoint3D& A, const TPoint3D& B, double ta, double tb, double tolerance, int depth,
                TPointList& aResult) const;

    int FOrdnung = 4;
    TNurbsControlList FControlPoints;
    TNurbsKnotList FKnots;
};

// Evaluates the curve of order Degree + 1 and appends its points to List.
void CalcNurbsSplinePoints(const TPointList& FitPoints, const TPointList4D& ControlPoints,
                           const TDoubleArray& Knots, int Degree, double Tolerance, TPoint3DList& List);

// Writes the inner control points C(1) .. C(m + 1) of the cubic through the m + 1 fit points
// into ControlPoints (x, y, z only) and returns it; C(0) and C(m + 2) are the caller's.
TPointList4D& InterpolateCubicControlPoints(TPointList4D& ControlPoints, const TPointList& FitPoints,
                                            const TDoubleArray& Knots, const TPoint3D& StartTangent,
                                            const TPoint3D& EndTangent);

}  // namespace pzw
