/*
 * Decides whether points, screen segments and the edges of tessellated cylinders, disks and tori
 * lie inside or touch a selection window. For a solid, one walker generates the model-space edges
 * and hands each to a visitor, which projects both ends through mapfn and tests the resulting
 * screen segment. A visitor answering true ends the walk, so the same walkers serve both
 * questions: the inside test stops at the first edge that is not inside, the touch test at the
 * first that touches. Only edges are tested, so a window lying wholly within one facet touches
 * nothing.
 */
#include "geometry/entity_utils.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace pzw {

namespace {

// Visits edges until the visitor answers true; answers whether it stopped.
using TEdgeVisitor = std::function<bool(const TPoint3D&, const TPoint3D&)>;

// Below one slice or stack nothing is visited and the answer is false. Slice 0 lies on the
// positive y axis, since x takes the sine and y the cosine.
bool VisitCylinderEdges(double baseRadius, double topRadius, double Height, int Slices, int Stacks,
                        const TEdgeVisitor& aVisit) {
    if (Slices < 1 || Stacks < 1) return false;
    std::vector<double> s(static_cast<std::size_t>(Slices) + 1), c(static_cast<std::size_t>(Slices) + 1);
    for (int i = 0; i < Slices; ++i) {
        const double a = kTwoPi * i / Slices;
        s[static_cast<std::size_t>(i)] = std::sin(a);
        c[static_cast<std::size_t>(i)] = std::cos(a);
    }
    // The loop above leaves the last entry unfilled. Copying entry 0 closes each ring exactly;
    // without it the closing edge would run to the axis.
    s[static_cast<std::size_t>(Slices)] = s[0];
    c[static_cast<std::size_t>(Slices)] = c[0];
    const auto vertex = [&](int k, int i) {
        // The radius changes linearly from base to top: with radii 10 and 4 and 3 stacks, k = 0,
        // 1, 2, 3 gives 10, 8, 6, 4.
        const double r = baseRadius - (static_cast<double>(k) / Stacks) * (baseRadius - topRadius);
        const double z = k * Height / Stacks;
        return TPoint3D{r * s[static_cast<std::size_t>(i)], r * c[static_cast<std::size_t>(i)], z};
    };
    // Only rings strictly between the two ends are walked, so a single stack has none. The end
    // vertices are still reached by the lengthwise lines below.
    for (int k = 1; k < Stacks; ++k) {
        for (int i = 1; i <= Slices; ++i) {
            if (aVisit(vertex(k, i - 1), vertex(k, i))) return true;
        }
    }
    for (int i = 0; i < Slices; ++i) {
        for (int k = 1; k <= Stacks; ++k) {
            if (aVisit(vertex(k - 1, i), vertex(k, i))) return true;
        }
    }
    return false;
}

bool VisitDiskEdges(double innerRadius, double outerRadius, double startAngle, double sweepAngle, int Slices,
                    int loops, const TEdgeVisitor& aVisit) {
    if (Slices < 1) return false;
    // This clamp must come before the sign change: a sweep of -400 becomes a full 360 with the
    // start angle kept.
    if (sweepAngle < -360.0 || sweepAngle > 360.0) sweepAngle = 360.0;
    // A negative sweep is turned into the same arc walked forwards: start 90 with sweep -30
    // becomes start 60 with sweep 30.
    if (sweepAngle < 0) {
        startAngle += sweepAngle;
        sweepAngle = -sweepAngle;
    }
    const bool full = sweepAngle == 360.0;
    std::vector<double> s(static_cast<std::size_t>(Slices) + 1), c(static_cast<std::size_t>(Slices) + 1);
    for (int i = 0; i <= Slices; ++i) {
        const double a = startAngle * kPi / 180 + sweepAngle * kPi / 180 * i / Slices;
        s[static_cast<std::size_t>(i)] = std::sin(a);
        c[static_cast<std::size_t>(i)] = std::cos(a);
    }
    // The sine and cosine of the end angle can differ from those of the start by rounding, so a
    // full disk reuses entry 0 to close without a gap.
    if (full) {
        s[static_cast<std::size_t>(Slices)] = s[0];
        c[static_cast<std::size_t>(Slices)] = c[0];
    }
    const auto vertex = [&](double r, int i) {
        return TPoint3D{r * s[static_cast<std::size_t>(i)], r * c[static_cast<std::size_t>(i)], 0.0};
    };
    // Equal radii leave no area, so one arc is enough and the radial lines, which would have zero
    // length, are skipped.
    if (outerRadius == innerRadius) {
        for (int i = 1; i <= Slices; ++i) {
            if (aVisit(vertex(outerRadius, i - 1), vertex(outerRadius, i))) return true;
        }
        return false;
    }
    // With no loops the radius stays at the outer one: the ring pass below runs once, for l = 0,
    // and the radial pass not at all.
    const int rings = std::max(loops, 0);
    const auto radius = [&](int l) {
        if (rings == 0) return outerRadius;
        return outerRadius - (static_cast<double>(l) / rings) * (outerRadius - innerRadius);
    };
    for (int l = 0; l <= rings; ++l) {
        for (int i = 1; i <= Slices; ++i) {
            if (aVisit(vertex(radius(l), i - 1), vertex(radius(l), i))) return true;
        }
    }
    // A partial disk has a radial line at both ends of its arc; in a full one the last would
    // repeat the first.
    const int lines = full ? Slices : Slices + 1;
    for (int i = 0; i < lines; ++i) {
        for (int l = 1; l <= rings; ++l) {
            if (aVisit(vertex(radius(l - 1), i), vertex(radius(l), i))) return true;
        }
    }
    return false;
}

bool VisitTorusEdges(double majorRadius, double minorRadius, double startAngle, double EndAngle, int Rings,
                     int Sides, const TEdgeVisitor& aVisit) {
    if (Rings < 1 || Sides < 1) return false;
    // A range passing through 0 degrees is unrolled so that the step stays positive: 350 to 10
    // becomes 350 to 370, a sweep of 20.
    if (startAngle > EndAngle) EndAngle += 360.0;
    const double ringStep = (EndAngle - startAngle) / Rings;
    const float tubeStep = 6.2831855f / static_cast<float>(Sides);
    for (int k = 0; k < Rings; ++k) {
        const double a0 = (startAngle + k * ringStep) * kDegToRad;
        const double a1 = (startAngle + (k + 1) * ringStep) * kDegToRad;
        float phi = 0.0f;
        // The edges run along the ring direction, from a1 back to a0, at successive tube angles.
        // The angle is advanced before use, so with 4 sides it takes about 90, 180, 270, 360 and
        // 450 degrees, the last repeating the first.
        for (int j = 1; j <= Sides + 1; ++j) {
            phi += tubeStep;
            const double rho = majorRadius + minorRadius * std::cos(static_cast<double>(phi));
            const double z = minorRadius * std::sin(static_cast<double>(phi));
            if (aVisit(TPoint3D{rho * std::cos(a1), rho * std::sin(a1), z},
                       TPoint3D{rho * std::cos(a0), rho * std::sin(a0), z})) {
                return true;
            }
        }
    }
    return false;
}

// The result goes out through aAllInside, because the walker's own answer only says that it
// stopped. The flag starts true and stays so when no edge is visited. The flag, mapfn and aMatrix
// are held by reference and must outlive the visitor; the corners are copied.
TEdgeVisitor InsideVisitor(const TPoint& RectP1, const TPoint& RectP2, const coord_convert& mapfn,
                           Matrix& aMatrix, bool& aAllInside) {
    aAllInside = true;
    return [&, RectP1, RectP2](const TPoint3D& a, const TPoint3D& b) {
        if (!TCADEntityUtils::IsLineInRect(mapfn(a, &aMatrix), mapfn(b, &aMatrix), RectP1, RectP2)) {
            aAllInside = false;
            return true;
        }
        return false;
    };
}

TEdgeVisitor TouchVisitor(const TPoint& RectP1, const TPoint& RectP2, const coord_convert& mapfn,
                          Matrix& aMatrix) {
    return [&, RectP1, RectP2](const TPoint3D& a, const TPoint3D& b) {
        return TCADEntityUtils::IsTouchRect_Line(mapfn(a, &aMatrix), mapfn(b, &aMatrix), RectP1, RectP2);
    };
}

}  // namespace

bool TCADEntityUtils::IsPointInRect(const TPoint2D& aP, const TDblRect& aRect) {
    return aRect.Left <= aP.x && aP.x <= aRect.Right && aRect.Top <= aP.y && aP.y <= aRect.Bottom;
}

// Both ends inside suffice because the rectangle is convex. With corners (0,0) and (10,10), x = 0
// is inside and x = 10 is not; swapped corners contain nothing.
bool TCADEntityUtils::IsLineInRect(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                                   const TPoint& aRectP2) {
    const auto in = [&](const TPoint& p) {
        return aRectP1.X <= p.X && p.X < aRectP2.X && aRectP1.Y <= p.Y && p.Y < aRectP2.Y;
    };
    return in(aLineP1) && in(aLineP2);
}

bool TCADEntityUtils::IsTouchRect_Point(const TPoint& aPointP1, const TPoint& aRectP1,
                                        const TPoint& aRectP2) {
    const auto minX = std::min(aRectP1.X, aRectP2.X), maxX = std::max(aRectP1.X, aRectP2.X);
    const auto minY = std::min(aRectP1.Y, aRectP2.Y), maxY = std::max(aRectP1.Y, aRectP2.Y);
    return minX <= aPointP1.X && aPointP1.X <= maxX && minY <= aPointP1.Y && aPointP1.Y <= maxY;
}

// Once the bounding boxes overlap, the segment touches the rectangle exactly when its infinite
// line does. For the window 0..10 in both axes, the segment (-5,8) to (5,18) passes the box
// checks, but its line meets x = 0 at y = 13 and y = 0 at x = -13, so it is rejected.
bool TCADEntityUtils::IsTouchRect_Line(const TPoint& aLineP1, const TPoint& aLineP2, const TPoint& aRectP1,
                                       const TPoint& aRectP2) {
    const double minX = std::min(aRectP1.X, aRectP2.X), maxX = std::max(aRectP1.X, aRectP2.X);
    const double minY = std::min(aRectP1.Y, aRectP2.Y), maxY = std::max(aRectP1.Y, aRectP2.Y);
    const double x1 = aLineP1.X, y1 = aLineP1.Y, x2 = aLineP2.X, y2 = aLineP2.Y;
    if (std::max(x1, x2) < minX || std::min(x1, x2) > maxX) return false;
    if (std::max(y1, y2) < minY || std::min(y1, y2) > maxY) return false;
    const double dx = x2 - x1, dy = y2 - y1;
    if (dx != 0) {
        // The crossing with the left edge is kept as an offset from y1, hence the limits are
        // shifted by y1 too.
        const double o = dy / dx * (minX - x1);
        if (minY - y1 <= o && o <= maxY - y1) return true;
    }
    if (dy != 0) {
        const double q = (minY - y1) * dx / dy;
        if (minX - x1 <= q && q <= maxX - x1) return true;
    }
    // The bottom edge needs no test of its own: a line meeting the rectangle there also meets one
    // of the other three edges.
    if (dx != 0) {
        const double o = dy / dx * (maxX - x1);
        if (minY - y1 <= o && o <= maxY - y1) return true;
    }
    // A segment of zero length skips all three divisions above and is judged as a point.
    if (dx == 0 && dy == 0) return minX <= x1 && x1 <= maxX && minY <= y1 && y1 <= maxY;
    return false;
}

bool TCADEntityUtils::IsInsideRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                            int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                            const coord_convert& mapfn, Matrix aMatrix) {
    bool inside = true;
    VisitCylinderEdges(baseRadius, topRadius, Height, Slices, Stacks,
                       InsideVisitor(RectP1, RectP2, mapfn, aMatrix, inside));
    return inside;
}

bool TCADEntityUtils::IsTouchRect_Cylinder(double baseRadius, double topRadius, double Height, int Slices,
                                           int Stacks, const TPoint& RectP1, const TPoint& RectP2,
                                           const coord_convert& mapfn, Matrix aMatrix) {
    // The touch visitor stops the walk only on a hit, so the walker's answer is already the
    // result.
    return VisitCylinderEdges(baseRadius, topRadius, Height, Slices, Stacks,
                              TouchVisitor(RectP1, RectP2, mapfn, aMatrix));
}

bool TCADEntityUtils::IsInsideRect_Disk(double innerRadius, double outerRadius, double startAngle,
                                        double sweepAngle, int Slices, int loops, const TPoint& RectP1,
                                        const TPoint& RectP2, const coord_convert& mapfn, Matrix aMatrix) {
    bool inside = true;
    VisitDiskEdges(innerRadius, outerRadius, startAngle, sweepAngle, Slices, loops,
                   InsideVisitor(RectP1, RectP2, mapfn, aMatrix, inside));
    return inside;
}

bool TCADEntityUtils::IsTouchRect_Disk(double innerRadius, double outerRadius, double startAngle,
                                       double sweepAngle, int Slices, int loops, const TPoint& RectP1,
                                       const TPoint& RectP2, const coord_convert& mapfn, Matrix aMatrix) {
    return VisitDiskEdges(innerRadius, outerRadius, startAngle, sweepAngle, Slices, loops,
                          TouchVisitor(RectP1, RectP2, mapfn, aMatrix));
}

bool TCADEntityUtils::IsTouchRect_Torus(double majorRadius, double minorRadius, double startAngle,
                                        double EndAngle, int Rings, int Sides, const TPoint& RectP1,
                                        const TPoint& RectP2, const coord_convert& mapfn, Matrix aMatrix) {
    return VisitTorusEdges(majorRadius, minorRadius, startAngle, EndAngle, Rings, Sides,
                           TouchVisitor(RectP1, RectP2, mapfn, aMatrix));
}

}  // namespace pzw
