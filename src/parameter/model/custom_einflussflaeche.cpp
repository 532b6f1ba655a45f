/*
 * Builds the plan outlines from which influence areas are composed: strips, corner rectangles,
 * oval caps and wall shapes. The base class itself answers with no area, and its static helpers
 * return fresh lists centred on the origin and keep no state. A derived class can pick a
 * construction for the support and then mirror or rotate the result in place to suit its position.
 */
#include "parameter/model/custom_einflussflaeche.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/point_list.h"
#include "geometry/point_utils.h"
#include "geometry/tolerance.h"
#include "parameter/model/stuetze.h"

namespace pzw {

// Influence areas are computed from the column, slab and load; they hold no data of their own.
PZW_PERSIST_REGISTER(TCustomEinflussflaeche, TObject, "Einflussflaeche.TCustomEinflussflaeche") {}

namespace {

// Arc points about aCenter, 32 segments per full circle, counter-clockwise.
TPointList ArcAbout(const TPoint3D& aCenter, double aRadius, double aStart, double aEnd) {
    // Angles are in radians, measured from the x axis.
    return TPointUtils::GetArcPoints(aCenter, aRadius, aStart, aEnd, 32, false);
}

}  // namespace

TPointList TCustomEinflussflaeche::Rect(double x1, double y1, double x2, double y2, double x3, double y3,
                                        double x4, double y4) {
    return TPointList{{x1, y1, 0}, {x2, y2, 0}, {x3, y3, 0}, {x4, y4, 0}};
}

// Values equal within the tolerance of CompareValue are not less, so rounding noise does not split
// a shape.
bool TCustomEinflussflaeche::Less(double a, double b) {
    return CompareValue(a, b) < 0;
}

TPointListArray TCustomEinflussflaeche::AsPointListArray(const TCustomStuetze&, const TCustomBeton&,
                                                         const TCustomLoad*, TBemessungsvorschriftPZW) const {
    return {};
}

// The order of the points stays as it was, so mirroring x or y reverses the turning sense of each
// outline.
void TCustomEinflussflaeche::MirrorPoints(TPointListArray& aArray, int aAxis) {
    for (auto& list : aArray)
        for (auto& p : list) {
            if (aAxis == 0)
                p.x = -p.x;
            else if (aAxis == 1)
                p.y = -p.y;
            else
                p.z = -p.z;
        }
}

void TCustomEinflussflaeche::RotatePoints(TPointListArray& aArray, double aAngle) {
    const double a = -aAngle * kDegToRad;
    const double c = std::cos(a), s = std::sin(a);
    // The new point is complete before it is assigned, so the y formula still sees the old x.
    for (auto& list : aArray)
        for (auto& p : list) p = TPoint3D{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

TPointListArray TCustomEinflussflaeche::Outline(const TCustomStuetze& aStuetze) {
    return SingleList(aStuetze.Points());
}

// With A = 1000 and Lx = 200, a cut in x leaves strips from -500 to -300 and from 300 to 500.
// Lengths are not checked: above half the side the strips overlap, so the caller decides whether
// to cut.
TPointListArray TCustomEinflussflaeche::RechteckEnden(double A, double B, bool aCutX, bool aCutY, double Lx,
                                                      double Ly) {
    const double a = A / 2, b = B / 2;
    if (aCutX && aCutY)
        return {Rect(-a, b, -a, b - Ly, -a + Lx, b - Ly, -a + Lx, b),
                Rect(-a, -b + Ly, -a, -b, -a + Lx, -b, -a + Lx, -b + Ly),
                Rect(a - Lx, b, a - Lx, b - Ly, a, b - Ly, a, b),
                Rect(a - Lx, -b + Ly, a - Lx, -b, a, -b, a, -b + Ly)};
    if (aCutX)
        return {Rect(-a, b, -a, -b, -a + Lx, -b, -a + Lx, b), Rect(a - Lx, b, a - Lx, -b, a, -b, a, b)};
    if (aCutY)
        return {Rect(-a, b, -a, b - Ly, a, b - Ly, a, b), Rect(-a, -b + Ly, -a, -b, a, -b, a, -b + Ly)};
    return {Rect(-a, b, -a, -b, a, -b, a, b)};
}

TPointListArray TCustomEinflussflaeche::OvalEnden(double A, double B, double L) {
    // Radius of the round ends, half the shorter axis.
    const double g = std::min(A, B) / 2;
    TPointListArray r;
    // The cap reaches past the half circle, so a straight piece is added. For A = 400, B = 1000
    // and L = 300 the lower arc ends at y = -300 and the cap at -200. With L equal to g the added
    // points repeat the arc ends.
    if (g <= L) {
        if (A <= B) {
            TPointList lower = ArcAbout({0, A / 2 - B / 2, 0}, A / 2, kPi, kTwoPi);
            AddPoint(lower, {A / 2, -B / 2 + L, 0});
            AddPoint(lower, {-A / 2, -B / 2 + L, 0});
            TPointList upper = ArcAbout({0, B / 2 - A / 2, 0}, A / 2, 0.0, kPi);
            AddPoint(upper, {-A / 2, B / 2 - L, 0});
            AddPoint(upper, {A / 2, B / 2 - L, 0});
            r = {lower, upper};
        } else {
            TPointList left = ArcAbout({B / 2 - A / 2, 0, 0}, B / 2, kPi / 2, 3 * kPi / 2);
            AddPoint(left, {-A / 2 + L, -B / 2, 0});
            AddPoint(left, {-A / 2 + L, B / 2, 0});
            TPointList right = ArcAbout({A / 2 - B / 2, 0, 0}, B / 2, 3 * kPi / 2, kPi / 2);
            AddPoint(right, {A / 2 - L, B / 2, 0});
            AddPoint(right, {A / 2 - L, -B / 2, 0});
            r = {left, right};
        }
        return r;
    }
    // Half the opening angle of a circular segment of height L, from L = g * (1 - cos(phi)). For g
    // = 200 and L = 100 the root is 0.5 and phi is 60 degrees. L must not be negative.
    const double phi = 2 * std::asin(std::sqrt(L / (2 * g)));
    if (A <= B) {
        const double c = B / 2 - A / 2;
        r = {ArcAbout({0, -c, 0}, g, 3 * kPi / 2 - phi, 3 * kPi / 2 + phi),
             ArcAbout({0, c, 0}, g, kPi / 2 - phi, kPi / 2 + phi)};
    } else {
        const double c = A / 2 - B / 2;
        r = {ArcAbout({-c, 0, 0}, g, kPi - phi, kPi + phi), ArcAbout({c, 0, 0}, g, -phi, phi)};
    }
    return r;
}

TPointListArray TCustomEinflussflaeche::WandEcke(double B, double C) {
    const double h = C / 2;
    // Inner edge of the legs: C = 600 and B = 200 give m = -100. If B reaches C, m equals h and
    // the last three points coincide, which leaves a full square.
    const double m = std::min(h, -h + B);
    return {TPointList{{-h, h, 0}, {-h, -h, 0}, {h, -h, 0}, {h, m, 0}, {m, m, 0}, {m, h, 0}}};
}

TPointListArray TCustomEinflussflaeche::WandEnde(double B, double C, double D) {
    // Both strips together are at most 3 D long. For B = 1000 and D = 200 each is 300 long; once 3
    // D reaches B the whole rectangle is returned as one outline.
    const double g = std::min(B, 3 * D);
    const double b = B / 2, c = C / 2;
    if (Less(g, B))
        return {Rect(-b, c, -b, -c, -b + g / 2, -c, -b + g / 2, c),
                Rect(b - g / 2, c, b - g / 2, -c, b, -c, b, c)};
    return {Rect(-b, c, -b, -c, b, -c, b, c)};
}

}  // namespace pzw
