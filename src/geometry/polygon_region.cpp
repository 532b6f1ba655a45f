#include "geometry/polygon_region.h"

#include <algorithm>
#include <limits>

namespace pzw {
namespace {

using Int128 = __int128;

Int128 FloorDiv(Int128 aNum, Int128 aDen) {  // aDen > 0
    Int128 q = aNum / aDen;
    if ((aNum % aDen != 0) && (aNum < 0)) --q;
    return q;
}
Int128 CeilDiv(Int128 aNum, Int128 aDen) {
    return -FloorDiv(-aNum, aDen);
}

// The first cell index i whose centre i + 0.5 is at or right of the edge's crossing with the
// centre line y = j + 0.5 of row j: ceil(x - 0.5), computed exactly.
std::int64_t CrossingThreshold(const TPolygonRegion::TEdge& e, std::int64_t j) {
    // x = x1 + (j + 0.5 - y1) * dx / dy  =  (2 x1 dy + (2j + 1 - 2 y1) dx) / (2 dy)
    const Int128 dx = e.x2 - e.x1;
    const Int128 dy = e.y2 - e.y1;
    const Int128 num = 2 * Int128{e.x1} * dy + (2 * Int128{j} + 1 - 2 * Int128{e.y1}) * dx;
    const Int128 den = 2 * dy;
    // x - 0.5 = (num - dy) / den
    return static_cast<std::int64_t>(CeilDiv(num - dy, den));
}

}  // namespace

// Walks the rows of one region upwards, keeping the edges that cross the current row.
class TRegionSweep {
  public:
    explicit TRegionSweep(const TPolygonRegion& aRegion) : FRegion(aRegion) {}

    void MoveTo(std::int64_t j) {
        const auto& edges = FRegion.FEdges;
        while (FNext < edges.size() && edges[FNext].y1 <= j) {
            if (edges[FNext].y2 > j) FActive.push_back(&edges[FNext]);
            ++FNext;
        }
        std::erase_if(FActive, [j](const TPolygonRegion::TEdge* e) { return e->y2 <= j; });
    }

    void Spans(std::int64_t j, std::vector<std::pair<std::int64_t, std::int64_t>>& aSpans) {
        FThresholds.clear();
        for (const auto* e : FActive) FThresholds.push_back(CrossingThreshold(*e, j));
        std::sort(FThresholds.begin(), FThresholds.end());
        aSpans.clear();
        for (std::size_t k = 0; k + 1 < FThresholds.size(); k += 2)
            if (FThresholds[k] < FThresholds[k + 1]) aSpans.emplace_back(FThresholds[k], FThresholds[k + 1]);
    }

    // True when every edge of the current row is vertical: the rows up to NextEvent are alike.
    bool AllVertical() const {
        return std::all_of(FActive.begin(), FActive.end(), [](const auto* e) { return e->x1 == e->x2; });
    }
    // The next row at which an edge starts or ends.
    std::int64_t NextEvent() const {
        std::int64_t next = std::numeric_limits<std::int64_t>::max();
        if (FNext < FRegion.FEdges.size()) next = FRegion.FEdges[FNext].y1;
        for (const auto* e : FActive) next = std::min(next, e->y2);
        return next;
    }

  private:
    const TPolygonRegion& FRegion;
    std::size_t FNext = 0;
    std::vector<const TPolygonRegion::TEdge*> FActive;
    std::vector<std::int64_t> FThresholds;
};

std::optional<TPolygonRegion> TPolygonRegion::Create(const std::vector<TIntPoint>& aPoints) {
    if (aPoints.size() < 3) return std::nullopt;
    for (const auto& p : aPoints)
        if (p.x < -MaxCoordinate || p.x > MaxCoordinate || p.y < -MaxCoordinate || p.y > MaxCoordinate)
            return std::nullopt;

    TPolygonRegion r;
    r.FMinY = r.FMaxY = aPoints.front().y;
    for (std::size_t i = 0; i < aPoints.size(); ++i) {
        const TIntPoint& a = aPoints[i];
        const TIntPoint& b = aPoints[(i + 1) % aPoints.size()];
        r.FMinY = std::min(r.FMinY, a.y);
        r.FMaxY = std::max(r.FMaxY, a.y);
        if (a.y == b.y) continue;  // a horizontal edge crosses no centre line
        r.FEdges.push_back(a.y < b.y ? TEdge{a.x, a.y, b.x, b.y} : TEdge{b.x, b.y, a.x, a.y});
    }
    std::sort(r.FEdges.begin(), r.FEdges.end(), [](const TEdge& l, const TEdge& rr) { return l.y1 < rr.y1; });
    return r;
}

std::vector<std::pair<std::int64_t, std::int64_t>> TPolygonRegion::RowSpans(std::int64_t j) const {
    TRegionSweep sweep(*this);
    sweep.MoveTo(j);
    std::vector<std::pair<std::int64_t, std::int64_t>> spans;
    sweep.Spans(j, spans);
    return spans;
}

bool TPolygonRegion::Intersects(const TPolygonRegion& aLeft, const TPolygonRegion& aRight) {
    const std::int64_t first = std::max(aLeft.FMinY, aRight.FMinY);
    const std::int64_t last = std::min(aLeft.FMaxY, aRight.FMaxY);  // exclusive
    TRegionSweep a(aLeft), b(aRight);
    std::vector<std::pair<std::int64_t, std::int64_t>> sa, sb;
    for (std::int64_t j = first; j < last;) {
        a.MoveTo(j);
        b.MoveTo(j);
        a.Spans(j, sa);
        b.Spans(j, sb);
        for (std::size_t p = 0, q = 0; p < sa.size() && q < sb.size();) {
            if (std::max(sa[p].first, sb[q].first) < std::min(sa[p].second, sb[q].second)) return true;
            if (sa[p].second < sb[q].second)
                ++p;
            else
                ++q;
        }
        std::int64_t next = j + 1;
        if (a.AllVertical() && b.AllVertical()) next = std::max(next, std::min(a.NextEvent(), b.NextEvent()));
        j = next;
    }
    return false;
}

}  // namespace pzw
