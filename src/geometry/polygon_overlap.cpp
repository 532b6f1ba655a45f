#include "geometry/polygon_overlap.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pzw {

namespace {

using i64 = std::int64_t;
// Coordinates are within 2^30; cross products are taken in 128 bits.
using i128 = __int128;

struct TBox {
    i64 x0, y0, x1, y1;
    bool Meets(const TBox& o) const { return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1; }
};

TBox BoxOf(const std::vector<TIntPoint>& aPoints) {
    TBox b{aPoints[0].x, aPoints[0].y, aPoints[0].x, aPoints[0].y};
    for (const TIntPoint& p : aPoints) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

int Orientation(const TIntPoint& a, const TIntPoint& b, const TIntPoint& c) {
    const i128 v = i128{b.x - a.x} * (c.y - a.y) - i128{b.y - a.y} * (c.x - a.x);
    return (v > 0) - (v < 0);
}

bool OnSegment(const TIntPoint& a, const TIntPoint& b, const TIntPoint& p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether the closed segments a-b and c-d share a point.
bool SegmentsMeet(const TIntPoint& a, const TIntPoint& b, const TIntPoint& c, const TIntPoint& d) {
    const int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    const int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    if (o1 != o2 && o3 != o4 && o1 * o2 <= 0 && o3 * o4 <= 0) {
        if (o1 != 0 || o2 != 0) return true;
    }
    if (o1 == 0 && OnSegment(a, b, c)) return true;
    if (o2 == 0 && OnSegment(a, b, d)) return true;
    if (o3 == 0 && OnSegment(c, d, a)) return true;
    if (o4 == 0 && OnSegment(c, d, b)) return true;
    return false;
}

// Whether the outlines share a point; only edges whose boxes meet are compared.
bool OutlinesMeet(const std::vector<TIntPoint>& aLeft, const std::vector<TIntPoint>& aRight) {
    const TBox rightBox = BoxOf(aRight);
    const std::size_t n = aLeft.size(), m = aRight.size();
    for (std::size_t i = 0; i < n; ++i) {
        const TIntPoint& a = aLeft[i];
        const TIntPoint& b = aLeft[(i + 1) % n];
        const TBox edge{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        if (!edge.Meets(rightBox)) continue;
        for (std::size_t j = 0; j < m; ++j) {
            const TIntPoint& c = aRight[j];
            const TIntPoint& d = aRight[(j + 1) % m];
            const TBox other{std::min(c.x, d.x), std::min(c.y, d.y), std::max(c.x, d.x), std::max(c.y, d.y)};
            if (edge.Meets(other) && SegmentsMeet(a, b, c, d)) return true;
        }
    }
    return false;
}

// Even-odd position of the point (px / 2, py / 2) given in half units: 1 strictly inside, 0
// strictly outside, -1 on the outline.
int Locate(const std::vector<TIntPoint>& aPoints, i64 px, i64 py) {
    const std::size_t n = aPoints.size();
    bool inside = false;
    for (std::size_t i = 0; i < n; ++i) {
        const i64 ax = 2 * aPoints[i].x, ay = 2 * aPoints[i].y;
        const i64 bx = 2 * aPoints[(i + 1) % n].x, by = 2 * aPoints[(i + 1) % n].y;
        const i128 cross = i128{bx - ax} * (py - ay) - i128{by - ay} * (px - ax);
        if (cross == 0 && std::min(ax, bx) <= px && px <= std::max(ax, bx) && std::min(ay, by) <= py &&
            py <= std::max(ay, by))
            return -1;
        if ((ay > py) != (by > py)) {
            // The edge crosses the horizontal through p; count it when the crossing lies right of p.
            const bool right = by > ay ? cross > 0 : cross < 0;
            if (right) inside = !inside;
        }
    }
    return inside ? 1 : 0;
}

// Whether the centre of cell (i, j) lies strictly inside both outlines; the outline with fewer
// vertices is asked first.
bool CellInBoth(const std::vector<TIntPoint>& aLeft, const std::vector<TIntPoint>& aRight, i64 i, i64 j) {
    const i64 px = 2 * i + 1, py = 2 * j + 1;
    const auto& first = aLeft.size() <= aRight.size() ? aLeft : aRight;
    const auto& second = aLeft.size() <= aRight.size() ? aRight : aLeft;
    return Locate(first, px, py) == 1 && Locate(second, px, py) == 1;
}

// Floor of the mean vertex coordinate.
TIntPoint MeanOf(const std::vector<TIntPoint>& aPoints) {
    long double sx = 0, sy = 0;
    for (const TIntPoint& p : aPoints) {
        sx += static_cast<long double>(p.x);
        sy += static_cast<long double>(p.y);
    }
    const long double n = static_cast<long double>(aPoints.size());
    return {static_cast<i64>(std::floor(sx / n)), static_cast<i64>(std::floor(sy / n))};
}

// Some cell in both regions, looked for around the vertex means and the vertices of the smaller
// outline (a bounded number of candidates).
bool FindSharedCell(const std::vector<TIntPoint>& aLeft, const std::vector<TIntPoint>& aRight) {
    const auto& small = aLeft.size() <= aRight.size() ? aLeft : aRight;
    const auto aroundPoint = [&](const TIntPoint& p) {
        for (i64 dj = -1; dj <= 0; ++dj)
            for (i64 di = -1; di <= 0; ++di)
                if (CellInBoth(aLeft, aRight, p.x + di, p.y + dj)) return true;
        return false;
    };
    if (aroundPoint(MeanOf(aLeft)) || aroundPoint(MeanOf(aRight))) return true;
    constexpr std::size_t kMaxVertices = 64;
    const std::size_t step = std::max<std::size_t>(1, small.size() / kMaxVertices);
    for (std::size_t k = 0; k < small.size(); k += step)
        if (aroundPoint(small[k])) return true;
    return false;
}

}  // namespace

std::optional<bool> DecideRegionsIntersect(const std::vector<TIntPoint>& aLeft,
                                           const std::vector<TIntPoint>& aRight) {
    if (aLeft.size() < 3 || aRight.size() < 3) return false;
    if (!BoxOf(aLeft).Meets(BoxOf(aRight))) return false;
    if (!OutlinesMeet(aLeft, aRight)) {
        // Outlines apart: the regions overlap only when one outline lies inside the other,
        // and then all of it does, its first vertex included.
        const TIntPoint& l = aLeft[0];
        const TIntPoint& r = aRight[0];
        if (Locate(aRight, 2 * l.x, 2 * l.y) == 0 && Locate(aLeft, 2 * r.x, 2 * r.y) == 0) return false;
    }
    if (FindSharedCell(aLeft, aRight)) return true;
    return std::nullopt;
}

}  // namespace pzw
