// Plane polygons: clipping at a line and a rectangle, area integrals, point-in-polygon.
#pragma once

#include <cstdint>
#include <vector>

#include "geometry/point3d.h"

namespace pzw {

// The line A x + B y + C = 0, or the half-plane function A x + B y + C.
class TGerade {
  public:
    double A() const { return FA; }
    double B() const { return FB; }
    double C() const { return FC; }
    void SetA(double aValue) { FA = aValue; }
    void SetB(double aValue) { FB = aValue; }
    void SetC(double aValue) { FC = aValue; }
    void Clear() { FA = FB = FC = 0.0; }
    void SetKonstanten(double aA, double aB, double aC) {
        FA = aA;
        FB = aB;
        FC = aC;
    }
    double Value(double x, double y) const { return FA * x + FB * y + FC; }
    double Value(const TPoint2D& P) const { return Value(P.x, P.y); }

  private:
    double FA = 0.0;
    double FB = 0.0;
    double FC = 0.0;
};

enum class TPointInPolygonRelationship : std::uint8_t { piInside, piOnEdge, piOutside };

// Area integrals about a reference point; SchwerPunkt in absolute coordinates.
struct TMomentValues {
    double INTx0y0 = 0.0;
    double INTx1y0 = 0.0;
    double INTx0y1 = 0.0;
    double INTx2y0 = 0.0;
    double INTx1y1 = 0.0;
    double INTx0y2 = 0.0;
    double INTx3y0 = 0.0;
    double INTx2y1 = 0.0;
    double INTx1y2 = 0.0;
    double INTx0y3 = 0.0;
    TPoint2D SchwerPunkt;

    void ClearValues() { *this = TMomentValues{}; }
};

// Closed implicitly from the last vertex to the first; counter-clockwise gives positive area.
class TPolygon {
  public:
    int Count() const { return static_cast<int>(FItems.size()); }
    void Add(const TPoint2D& aPoint) { FItems.push_back(aPoint); }
    void Add(double aX, double aY) { FItems.push_back(TPoint2D{aX, aY}); }
    // Indexes outside the list raise std::out_of_range.
    void Insert(int aIndex, const TPoint2D& aPoint);
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }
    const TPoint2D& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    TPoint2D& operator[](int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const std::vector<TPoint2D>& Items() const { return FItems; }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // aTarget receives the part where ALine.Value <= 0 (one clipping pass).
    void CutAboveLine(const TGerade& ALine, TPolygon& aTarget) const;
    void CutAboveLine(const TGerade& ALine);
    // aTarget receives the part inside Left <= x <= Right, Bottom <= y <= Top.
    void CutOutsideRect(const TDblRect& ARect, TPolygon& aTarget) const;
    void CutOutsideRect(const TDblRect& ARect);

    double Flaeche() const;
    // (0, 0) unless the area is positive.
    TPoint2D Schwerpunkt() const;
    double Ix(const TPoint2D& APoint) const;
    double Iy(const TPoint2D& APoint) const;
    double Ixy(const TPoint2D& APoint) const;
    TMomentValues AllMomentValues(const TPoint2D& APoint) const;
    TPointInPolygonRelationship IsPointInPolygon(const TPoint2D& aPoint) const;
    // Ascending dot product with aVector; the order of equal keys is not defined.
    void SortByVector(const TPoint2D& aVector);
    void Rotate(const TPoint2D& aCenter, double aAngleInDeg);

  private:
    std::vector<TPoint2D> FItems;
};

}  // namespace pzw
