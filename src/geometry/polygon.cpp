/*
 * Edits, clips and measures a 2D outline held as an ordered vertex list whose last vertex joins
 * the first. Clipping works against one line at a time, and a rectangle is four such cuts in a
 * row. Area and moments add one term per edge through ForEachEdge, so reversing the vertex order
 * flips the sign of these sums. Repeating the first vertex at the end leaves them unchanged,
 * because the extra edge has zero length.
 */
#include "geometry/polygon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/angles.h"

namespace pzw {

namespace {

// Calls f(prev, cur) for every edge, the first one closing from the last vertex.
template <typename F>
void ForEachEdge(const std::vector<TPoint2D>& aItems, F f) {
    // A single vertex gives one edge from itself to itself and an empty list gives no call, so the
    // sums stay zero.
    for (std::size_t i = 0; i < aItems.size(); ++i) {
        f(aItems[i == 0 ? aItems.size() - 1 : i - 1], aItems[i]);
    }
}

}  // namespace

void TPolygon::Insert(int aIndex, const TPoint2D& aPoint) {
    // An index equal to Count is allowed and appends.
    if (aIndex < 0 || aIndex > Count()) throw std::out_of_range("TPolygon.Insert: index out of range");
    FItems.insert(FItems.begin() + aIndex, aPoint);
}

void TPolygon::Delete(int aIndex) {
    if (aIndex < 0 || aIndex >= Count()) throw std::out_of_range("TPolygon.Delete: index out of range");
    FItems.erase(FItems.begin() + aIndex);
}

void TPolygon::CutAboveLine(const TGerade& ALine, TPolygon& aTarget) const {
    // The target is cleared before the source is read, so cutting into itself has to work from a
    // copy.
    if (&aTarget == this) {
        const TPolygon source = *this;
        source.CutAboveLine(ALine, aTarget);
        return;
    }
    aTarget.Clear();
    if (FItems.empty()) return;
    TPoint2D prev = FItems.back();
    double vp = ALine.Value(prev);
    for (const TPoint2D& cur : FItems) {
        const double vc = ALine.Value(cur);
        // Only a strict change of side adds a crossing point; a vertex exactly on the line has
        // value 0 and is kept by the test below, so it is not doubled. The weights are swapped
        // distances: values -1 and 3 give (3 prev + cur) / 4, a quarter of the way along.
        if (vp * vc < 0) {
            const double ap = std::fabs(vp), ac = std::fabs(vc);
            aTarget.Add((ac * prev.x + ap * cur.x) / (ap + ac), (ac * prev.y + ap * cur.y) / (ap + ac));
        }
        if (vc <= 0) aTarget.Add(cur);
        prev = cur;
        vp = vc;
    }
    // The cut may remove the repeated end vertex of a closed source, so the result is closed again
    // with its own first vertex.
    const bool sourceClosed = IsZero(FItems.back().Distance(FItems.front()));
    if (!aTarget.FItems.empty() && sourceClosed &&
        !IsZero(aTarget.FItems.back().Distance(aTarget.FItems.front()))) {
        aTarget.Add(aTarget.FItems.front());
    }
}

void TPolygon::CutAboveLine(const TGerade& ALine) {
    TPolygon result;
    CutAboveLine(ALine, result);
    FItems = std::move(result.FItems);
}

void TPolygon::CutOutsideRect(const TDblRect& ARect, TPolygon& aTarget) const {
    TGerade line;
    // Each line is signed so that the side kept, value <= 0, faces the inside of the rectangle.
    // The first cut reads this polygon, the other three narrow aTarget in place.
    line.SetKonstanten(-1, 0, ARect.Left);
    CutAboveLine(line, aTarget);
    line.SetKonstanten(1, 0, -ARect.Right);
    aTarget.CutAboveLine(line);
    line.SetKonstanten(0, -1, ARect.Bottom);
    aTarget.CutAboveLine(line);
    line.SetKonstanten(0, 1, -ARect.Top);
    aTarget.CutAboveLine(line);
}

void TPolygon::CutOutsideRect(const TDblRect& ARect) {
    TPolygon result;
    CutOutsideRect(ARect, result);
    FItems = std::move(result.FItems);
}

double TPolygon::Flaeche() const {
    double sum = 0.0;
    // For the square (0, 0), (1, 0), (1, 1), (0, 1) the four cross terms are 0, 0, 1 and 1, giving
    // the area 1.
    ForEachEdge(FItems, [&](const TPoint2D& p, const TPoint2D& c) { sum += p.x * c.y - c.x * p.y; });
    return sum / 2;
}

TPoint2D TPolygon::Schwerpunkt() const {
    double sx = 0.0, sy = 0.0;
    ForEachEdge(FItems, [&](const TPoint2D& p, const TPoint2D& c) {
        const double f = p.x * c.y - c.x * p.y;
        sx += f * (p.x + c.x);
        sy += f * (p.y + c.y);
    });
    const double a = Flaeche();
    // Written as a negated test so that NaN also returns the origin, as do a zero area and a
    // clockwise outline.
    if (!(a > 0)) return ZeroPoint2D;
    return TPoint2D{sx / (6 * a), sy / (6 * a)};
}

double TPolygon::Ix(const TPoint2D& APoint) const {
    double sum = 0.0;
    ForEachEdge(FItems, [&](const TPoint2D& pa, const TPoint2D& ca) {
        const TPoint2D p = pa.Subtract(APoint), c = ca.Subtract(APoint);
        // Integrates y squared over the area, measured from APoint. The unit square about its
        // corner (0, 0) sums to 1 + 3, and 4 / 12 = 1/3.
        sum += (c.y * c.y + p.y * (c.y + p.y)) * (p.x * c.y - c.x * p.y);
    });
    return sum / 12;
}

double TPolygon::Iy(const TPoint2D& APoint) const {
    // The same sum with the roles of x and y exchanged; the cross term changes its sign twice.
    TPolygon mirrored;
    for (const auto& v : FItems) mirrored.Add(v.y, v.x);
    return -mirrored.Ix(TPoint2D{APoint.y, APoint.x});
}

double TPolygon::Ixy(const TPoint2D& APoint) const {
    double sum = 0.0;
    ForEachEdge(FItems, [&](const TPoint2D& pa, const TPoint2D& ca) {
        const TPoint2D p = pa.Subtract(APoint), c = ca.Subtract(APoint);
        // Equals minus half the cross term times (2 p.x p.y + 2 c.x c.y + p.x c.y + c.x p.y),
        // hence the minus in the return. The unit square about (0, 0) sums to -3 and gives 1/4.
        sum += 0.5 * c.x * c.x * p.y * p.y - 0.5 * p.x * p.x * c.y * c.y -
               (p.x * c.y - c.x * p.y) * (p.x * p.y + c.x * c.y);
    });
    return -sum / 12;
}

TMomentValues TPolygon::AllMomentValues(const TPoint2D& APoint) const {
    TMomentValues r;
    r.ClearValues();
    if (FItems.empty()) return r;
    double a0 = 0, x1 = 0, x2 = 0, x3 = 0, y1 = 0, y2 = 0, y3 = 0, xy = 0, x2y = 0, xy2 = 0;
    ForEachEdge(FItems, [&](const TPoint2D& pa, const TPoint2D& ca) {
        const TPoint2D p = pa.Subtract(APoint), c = ca.Subtract(APoint);
        const double xp = p.x, yp = p.y, xc = c.x, yc = c.y;
        const double m = xp * yc - yp * xc;
        // Boundary sums for the integrals of x^i y^j, relative to APoint. Pure x powers run over
        // dy and pure y powers over dx, which is why only the y results are negated below.
        a0 += (xc + xp) * (yc - yp);
        x1 += (yc - yp) * (xc * xc + xc * xp + xp * xp);
        x2 += (yc - yp) * (xc * xc * xc + xc * xc * xp + xc * xp * xp + xp * xp * xp);
        x3 += (yc - yp) * (xc * xc * xc * xc + xc * xc * xc * xp + xc * xc * xp * xp + xc * xp * xp * xp +
                           xp * xp * xp * xp);
        y1 += (xc - xp) * (yc * yc + yc * yp + yp * yp);
        y2 += (xc - xp) * (yc * yc * yc + yc * yc * yp + yc * yp * yp + yp * yp * yp);
        y3 += (xc - xp) * (yc * yc * yc * yc + yc * yc * yc * yp + yc * yc * yp * yp + yc * yp * yp * yp +
                           yp * yp * yp * yp);
        xy += m * (xp * yp + xc * yc + (xp + xc) * (yp + yc));
        x2y += m * ((2 * xp * xp + (xp + xc) * (xp + xc)) * yp + ((xp + xc) * (xp + xc) + 2 * xc * xc) * yc);
        xy2 += m * ((2 * yp * yp + (yp + yc) * (yp + yc)) * xp + ((yp + yc) * (yp + yc) + 2 * yc * yc) * xc);
    });
    r.INTx0y0 = a0 / 2;
    r.INTx1y0 = x1 / 6;
    r.INTx2y0 = x2 / 12;
    r.INTx3y0 = x3 / 20;
    r.INTx0y1 = -y1 / 6;
    r.INTx0y2 = -y2 / 12;
    r.INTx0y3 = -y3 / 20;
    r.INTx1y1 = xy / 24;
    r.INTx2y1 = x2y / 60;
    r.INTx1y2 = xy2 / 60;
    // Area and first moments change sign together, so the quotient holds for either vertex order.
    // Adding APoint returns the centre to the polygon's own coordinates.
    if (!IsZero(r.INTx0y0)) {
        r.SchwerPunkt = TPoint2D{r.INTx1y0 / r.INTx0y0, r.INTx0y1 / r.INTx0y0}.Add(APoint);
    }
    return r;
}

TPointInPolygonRelationship TPolygon::IsPointInPolygon(const TPoint2D& aPoint) const {
    bool inside = false;
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        const TPoint2D& a = FItems[i];
        const TPoint2D& b = FItems[i == 0 ? FItems.size() - 1 : i - 1];
        // The edge test comes first and ends the search, so a boundary point is reported as such
        // whatever the crossings counted so far. Otherwise an odd number of crossings means
        // inside.
        if (aPoint.IsOnLineSegment(a, b)) return TPointInPolygonRelationship::piOnEdge;
        if (EdgeCrossesRay(aPoint.x, aPoint.y, a, b)) inside = !inside;
    }
    return inside ? TPointInPolygonRelationship::piInside : TPointInPolygonRelationship::piOutside;
}

// Vertices with equal products keep their order. Since the order defines the edges, sorting
// generally changes the outline.
void TPolygon::SortByVector(const TPoint2D& aVector) {
    // Sorted by the exact dot product: the tolerant comparison is no strict weak ordering.
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const TPoint2D& a, const TPoint2D& b) { return a.Dot(aVector) < b.Dot(aVector); });
}

void TPolygon::Rotate(const TPoint2D& aCenter, double aAngleInDeg) {
    for (auto& p : FItems) p = p.Rotate(aCenter, aAngleInDeg);
}

}  // namespace pzw
