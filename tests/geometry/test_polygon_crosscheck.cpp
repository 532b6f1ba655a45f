// Polygon area, centroid and clipping checked against a second, independent computation:
// the region is cut into vertical slabs at every x where its boundary can bend (vertices and
// crossings with the clipping lines). Inside one slab every boundary segment is a straight line
// of x, so the cross-section length and the first moments are polynomials of degree two at
// most and Simpson's rule integrates them exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/point_list.h"
#include "geometry/polygon.h"

namespace pzw {
namespace {

struct TLinearBound {
    // y = m x + q; an absent bound is +/- infinity.
    double m = 0.0;
    double q = 0.0;
    bool present = false;
    double At(double x) const { return m * x + q; }
};

struct TRegion {
    std::vector<TPoint2D> outline;  // simple polygon, either orientation
    double left = -1e300;
    double right = 1e300;
    TLinearBound below;  // keep y >= below(x)
    TLinearBound above;  // keep y <= above(x)
};

struct TIntegrals {
    double area = 0.0;
    double sx = 0.0;  // integral of x
    double sy = 0.0;  // integral of y
};

// Where the outline crosses a bound line (candidate bends of the clipped boundary).
void AddCrossings(const std::vector<TPoint2D>& poly, const TLinearBound& b, std::vector<double>& xs) {
    if (!b.present) return;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const TPoint2D p = poly[i], c = poly[(i + 1) % poly.size()];
        const double fp = p.y - b.At(p.x), fc = c.y - b.At(c.x);
        if ((fp < 0 && fc > 0) || (fp > 0 && fc < 0)) xs.push_back(p.x + (c.x - p.x) * fp / (fp - fc));
    }
}

// Length, x-moment and y-moment densities of the cross-section at x, with the intervals
// chosen by their order at the slab's middle xm.
void Section(const TRegion& r, double xm, double x, double& len, double& my) {
    struct Edge {
        double ym;
        double y;
    };
    std::vector<Edge> ys;
    const auto& poly = r.outline;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const TPoint2D p = poly[i], c = poly[(i + 1) % poly.size()];
        const double lo = std::min(p.x, c.x), hi = std::max(p.x, c.x);
        if (!(lo < xm && xm < hi)) continue;
        const double slope = (c.y - p.y) / (c.x - p.x);
        ys.push_back({p.y + slope * (xm - p.x), p.y + slope * (x - p.x)});
    }
    std::sort(ys.begin(), ys.end(), [](const Edge& a, const Edge& b) { return a.ym < b.ym; });
    len = 0;
    my = 0;
    for (std::size_t k = 0; k + 1 < ys.size(); k += 2) {
        double lo = ys[k].y, hi = ys[k + 1].y;
        if (r.below.present) lo = std::max(lo, r.below.At(x));
        if (r.above.present) hi = std::min(hi, r.above.At(x));
        if (hi <= lo) continue;
        len += hi - lo;
        my += (hi * hi - lo * lo) / 2;
    }
}

TRegion Unclipped(const std::vector<TPoint2D>& aOutline) {
    TRegion r;
    r.outline = aOutline;
    return r;
}

TIntegrals SlabIntegrals(const TRegion& r) {
    std::vector<double> xs;
    for (const auto& p : r.outline) xs.push_back(p.x);
    AddCrossings(r.outline, r.below, xs);
    AddCrossings(r.outline, r.above, xs);
    xs.push_back(r.left);
    xs.push_back(r.right);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    TIntegrals out;
    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        const double a = std::max(xs[i], r.left), b = std::min(xs[i + 1], r.right);
        if (!(b > a)) continue;
        const double m = (a + b) / 2, w = b - a;
        double la, lm, lb, ya, ym, yb;
        Section(r, m, a, la, ya);
        Section(r, m, m, lm, ym);
        Section(r, m, b, lb, yb);
        out.area += w / 6 * (la + 4 * lm + lb);
        out.sx += w / 6 * (a * la + 4 * m * lm + b * lb);
        out.sy += w / 6 * (ya + 4 * ym + yb);
    }
    return out;
}

// Star-shaped about a random centre with every angular gap below pi, hence simple;
// counter-clockwise.
std::vector<TPoint2D> RandomPolygon(std::mt19937& gen) {
    std::uniform_int_distribution<int> count(3, 14);
    std::uniform_real_distribution<double> jitter(0, 0.4), radius(0.5, 6), offset(-20, 20);
    const int n = count(gen);
    std::vector<double> angles(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) angles[static_cast<std::size_t>(i)] = (i + jitter(gen)) * kTwoPi / n;
    const TPoint2D c{offset(gen), offset(gen)};
    std::vector<TPoint2D> poly;
    for (const double a : angles) {
        const double r = radius(gen);
        poly.push_back(TPoint2D{c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return poly;
}

TPolygon ToPolygon(const std::vector<TPoint2D>& aPoints) {
    TPolygon p;
    for (const auto& v : aPoints) p.Add(v);
    return p;
}

void ExpectRelNear(double actual, double expected, double scale, const char* what, int round) {
    EXPECT_NEAR(actual, expected, 1e-9 * scale) << what << " in round " << round;
}

TEST(PolygonCrossCheck, AreaAndCentroidOfRandomPolygons) {
    std::mt19937 gen(20261216);
    for (int round = 0; round < 50; ++round) {
        const auto outline = RandomPolygon(gen);
        const TIntegrals ref = SlabIntegrals(Unclipped(outline));
        const TPoint2D c{ref.sx / ref.area, ref.sy / ref.area};
        const double size = std::max({1.0, std::fabs(c.x), std::fabs(c.y)});

        const TPolygon poly = ToPolygon(outline);
        ExpectRelNear(poly.Flaeche(), ref.area, ref.area, "area", round);
        ExpectRelNear(poly.Schwerpunkt().x, c.x, size, "centroid x", round);
        ExpectRelNear(poly.Schwerpunkt().y, c.y, size, "centroid y", round);

        TPoint2DList list;
        list.AddRange(outline);
        ExpectRelNear(list.Area(), ref.area, ref.area, "list area", round);
        ExpectRelNear(list.CenterOfGravity().x, c.x, size, "list centroid x", round);

        // Clockwise: negative integrals, the same centroid from the moment values.
        std::vector<TPoint2D> reversed(outline.rbegin(), outline.rend());
        const TMomentValues m = ToPolygon(reversed).AllMomentValues(TPoint2D{1, -2});
        ExpectRelNear(m.INTx0y0, -ref.area, ref.area, "clockwise area", round);
        ExpectRelNear(m.INTx1y0, -(ref.sx - 1 * ref.area), size * ref.area, "clockwise x moment", round);
        ExpectRelNear(m.INTx0y1, -(ref.sy + 2 * ref.area), size * ref.area, "clockwise y moment", round);
        ExpectRelNear(m.SchwerPunkt.x, c.x, size, "clockwise centroid x", round);
        ExpectRelNear(m.SchwerPunkt.y, c.y, size, "clockwise centroid y", round);
    }
}

TEST(PolygonCrossCheck, ClippingOfRandomPolygons) {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> frac(0.1, 0.9), slope(-2, 2);
    for (int round = 0; round < 50; ++round) {
        const auto outline = RandomPolygon(gen);
        const TPolygon poly = ToPolygon(outline);
        double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
        for (const auto& p : outline) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        const double size =
            std::max({1.0, std::fabs(minX), std::fabs(maxX), std::fabs(minY), std::fabs(maxY)});

        // Rectangle cutting through the polygon.
        const double l = minX + frac(gen) * (maxX - minX) / 2, r = maxX - frac(gen) * (maxX - minX) / 2;
        const double b = minY + frac(gen) * (maxY - minY) / 2, t = maxY - frac(gen) * (maxY - minY) / 2;
        TRegion rect = Unclipped(outline);
        rect.left = l;
        rect.right = r;
        rect.below = TLinearBound{0, b, true};
        rect.above = TLinearBound{0, t, true};
        const TIntegrals refRect = SlabIntegrals(rect);
        TPolygon clipped;
        poly.CutOutsideRect(TDblRect{l, t, r, b}, clipped);
        if (refRect.area > 1e-9) {
            ExpectRelNear(clipped.Flaeche(), refRect.area, refRect.area, "rect area", round);
            ExpectRelNear(clipped.Schwerpunkt().x, refRect.sx / refRect.area, size, "rect centroid x", round);
            ExpectRelNear(clipped.Schwerpunkt().y, refRect.sy / refRect.area, size, "rect centroid y", round);
        }

        // Slanted half-plane y <= m x + q through a point inside the bounding box.
        const double m = slope(gen);
        const TPoint2D through{minX + frac(gen) * (maxX - minX), minY + frac(gen) * (maxY - minY)};
        const double q = through.y - m * through.x;
        TRegion half = Unclipped(outline);
        half.above = TLinearBound{m, q, true};
        const TIntegrals refHalf = SlabIntegrals(half);
        TGerade line;
        line.SetKonstanten(-m, 1, -q);  // -m x + y - q <= 0
        TPolygon cut;
        poly.CutAboveLine(line, cut);
        if (refHalf.area > 1e-9) {
            ExpectRelNear(cut.Flaeche(), refHalf.area, refHalf.area, "half-plane area", round);
            ExpectRelNear(cut.Schwerpunkt().x, refHalf.sx / refHalf.area, size, "half-plane centroid x",
                          round);
            ExpectRelNear(cut.Schwerpunkt().y, refHalf.sy / refHalf.area, size, "half-plane centroid y",
                          round);
        } else {
            EXPECT_NEAR(cut.Flaeche(), 0.0, 1e-9) << round;
        }
    }
}

}  // namespace
}  // namespace pzw
