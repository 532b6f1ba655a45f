#include "geometry/convex_hull.h"

#include <algorithm>

namespace pzw {

namespace {

bool SamePoint(const TPoint2D& a, const TPoint2D& b) {
    return SameValue(a.x, b.x) && SameValue(a.y, b.y);
}

// Drops the last chain point for this turn?
bool MustDrop(double aTurn, bool aKeepCollinear) {
    if (aKeepCollinear) return aTurn < -1e-6;
    return !(aTurn > 1e-6);
}

TPointList2D Chain(const TPointList2D& aSorted, bool aReverse, bool aKeepCollinear) {
    TPointList2D chain;
    const std::size_t n = aSorted.size();
    for (std::size_t k = 0; k < n; ++k) {
        const TPoint2D& p = aSorted[aReverse ? n - 1 - k : k];
        while (chain.size() >= 2) {
            const TPoint2D& l2 = chain[chain.size() - 2];
            const TPoint2D& l1 = chain.back();
            const double turn = (l1.x - l2.x) * (p.y - l2.y) - (l1.y - l2.y) * (p.x - l2.x);
            if (!MustDrop(turn, aKeepCollinear)) break;
            chain.pop_back();
        }
        chain.push_back(p);
    }
    return chain;
}

}  // namespace

void ConvexHull2D(const TPointList2D& aPoints, bool aKeepCollinear, TPointList2D& aHull) {
    TPointList2D distinct;
    for (const auto& p : aPoints) {
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](const TPoint2D& q) { return SamePoint(p, q); })) {
            distinct.push_back(p);
        }
    }
    if (distinct.size() <= 1) {
        aHull = distinct;
        return;
    }
    // The tolerant order is no strict weak ordering, so the sort uses the exact coordinates;
    // distinct points differ by more than the tolerance in at least one coordinate.
    std::stable_sort(distinct.begin(), distinct.end(), [](const TPoint2D& a, const TPoint2D& b) {
        if (a.x != b.x) return a.x < b.x;
        return a.y < b.y;
    });
    TPointList2D lower = Chain(distinct, false, aKeepCollinear);
    const TPointList2D upper = Chain(distinct, true, aKeepCollinear);
    lower.pop_back();
    lower.insert(lower.end(), upper.begin(), upper.end() - 1);
    aHull = lower;
}

}  // namespace pzw
