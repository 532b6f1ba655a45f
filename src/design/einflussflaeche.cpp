/*
 * Works out which parts of a column's or wall's cross-section count as its influence area, as
 * point lists around the section's centre, for four design codes. Each class switches on the
 * support type: compact sections keep their whole outline, long ones are reduced to pieces at
 * their ends, with limits taken from the slab depth. SIA 262:2003 also sizes the area from the
 * load when a slab edge is free; it builds the shape for one reference edge or corner and mirrors
 * or rotates it into place. Its centre point is derived from the same lists.
 */
#include "design/einflussflaeche.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "geometry/point_list.h"
#include "geometry/point_utils.h"
#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"

namespace pzw {

PZW_PERSIST_REGISTER(TEinflussflaecheSIA2003, TCustomEinflussflaeche,
                     "Einflussflaeche.TEinflussflaecheSIA2003") {}
PZW_PERSIST_REGISTER(TEinflussflaecheSIA2013, TCustomEinflussflaeche,
                     "Einflussflaeche.TEinflussflaecheSIA2013") {}
PZW_PERSIST_REGISTER(TEinflussflaecheEC2, TCustomEinflussflaeche, "Einflussflaeche.TEinflussflaecheEC2") {}
PZW_PERSIST_REGISTER(TEinflussflaecheUS, TCustomEinflussflaeche, "Einflussflaeche.TEinflussflaecheUS") {}

// ---- SIA 262:2013 ----

TPointListArray TEinflussflaecheSIA2013::AsPointListArray(const TCustomStuetze& aStuetze,
                                                          const TCustomBeton& aBeton, const TCustomLoad*,
                                                          TBemessungsvorschriftPZW) const {
    // The limits here use the depth reduced by Einbindetiefe, unlike the other codes. With 200 and
    // 20, dv is 180: a side of 600 exceeds 540 and gets ends of 270.
    const double dv = aBeton.Nutzhoehe() - aBeton.Einbindetiefe();
    const double A = aStuetze.A(), B = aStuetze.B();
    switch (aStuetze.FTyp) {
        case stEckig:
            return RechteckEnden(A, B, Less(3 * dv, A), Less(3 * dv, B), 1.5 * dv, 1.5 * dv);
        case stRund:
            return Outline(aStuetze);
        case stOval: {
            const double ratio = A / B;
            // A stretched oval still stays whole while both dimensions are within 3 dv. For dv =
            // 100, 280 by 100 stays whole despite its ratio of 2.8, while 500 by 200 is split.
            if ((ratio >= 0.5 && ratio <= 2) || (A <= 3 * dv && B <= 3 * dv)) return Outline(aStuetze);
            return OvalEnden(A, B, 1.5 * dv);
        }
        case stWandEnde:
            return WandEnde(B, aStuetze.C(), dv);
        case stWandEcke:
            return WandEcke(B, aStuetze.C());
        // Support types without a case here get an empty list, so callers must cope with no area
        // at all.
        default:
            return {};
    }
}

// ---- Eurocode 2 ----

TPointListArray TEinflussflaecheEC2::AsPointListArray(const TCustomStuetze& aStuetze,
                                                      const TCustomBeton& aBeton, const TCustomLoad*,
                                                      TBemessungsvorschriftPZW) const {
    const double d = aBeton.Nutzhoehe();
    const double A = aStuetze.A(), B = aStuetze.B();
    // The limits can differ per direction: l.x is compared with A and l.y with B, and half of each
    // is the length of an end piece.
    const TdblPoint l = GetEinflussLaengen(d, A, B);
    switch (aStuetze.FTyp) {
        case stEckig:
            return RechteckEnden(A, B, Less(l.x, A), Less(l.y, B), l.x / 2, l.y / 2);
        case stRund:
            return Outline(aStuetze);
        case stOval: {
            const double ratio = A / B;
            if ((ratio >= 0.5 && ratio <= 2) || (A <= l.x && B <= l.y)) return Outline(aStuetze);
            // The ends take a single length, so the larger of the two limits decides.
            return OvalEnden(A, B, std::max(l.x, l.y) / 2);
        }
        case stWandEnde:
            return WandEnde(B, aStuetze.C(), d);
        case stWandEcke:
            return WandEcke(B, aStuetze.C());
        case stWandEinseitig:
        case stWandZweiseitig:
            return Outline(aStuetze);
        default:
            return {};
    }
}

// ---- US ----

TPointListArray TEinflussflaecheUS::AsPointListArray(const TCustomStuetze& aStuetze, const TCustomBeton&,
                                                     const TCustomLoad*, TBemessungsvorschriftPZW) const {
    // Neither slab nor load enters here, so the area depends on the support alone.
    if (aStuetze.FTyp == stWandEcke) return WandEcke(aStuetze.B(), aStuetze.C());
    return Outline(aStuetze);
}

// ---- SIA 262:2003 ----

namespace {

// A short name for the static member, so that the free helpers below can use it. It takes four
// corners as x, y pairs.
constexpr auto Rect = &TCustomEinflussflaeche::Rect;

// The corner shape against (A/2, -B/2) for free edges above and to the left.
TPointList CornerShape(double A, double B, double Anom, double Aeff) {
    const double a = A / 2, b = B / 2;
    // A demand above the available area is capped at the full rectangle. Past this line Anom is at
    // most Aeff, which keeps the root of their difference further down real.
    if (Anom > Aeff) return Rect(a, -b, a, b, -a, b, -a, -b);
    // Leg of the right-angled triangle with area Anom: 20000 gives 200. It is used only while it
    // is shorter than the shorter side.
    const double v = std::sqrt(2 * Anom);
    const double s = A >= B ? B : A;
    if (s > v) return TPointList{{a, -b, 0}, {a, -b + v, 0}, {a - v, -b, 0}};
    // Otherwise the area becomes a trapezoid across the shorter side s: a triangle with legs s
    // plus a strip of width w. For s = 200 and Anom = 30000, w = (30000 - 20000) / 200 = 50, so
    // its parallel sides are 250 and 50.
    const double w = (Anom - s * s / 2) / s;
    const double l = A >= B ? A : B;
    if (l <= s + w) {
        // The trapezoid would overrun the longer side, so a triangle of area Aeff - Anom is cut
        // off the opposite corner instead. For 300 by 200 with Aeff = 60000 and Anom = 45000, r is
        // about 173.
        const double r = std::sqrt(2 * (Aeff - Anom));
        return TPointList{{a, -b, 0}, {a, b, 0}, {-a + r, b, 0}, {-a, b - r, 0}, {-a, -b, 0}};
    }
    if (A >= B) return Rect(a, -b, a, b, a - w, b, a - B - w, -b);
    return Rect(a, -b, a, -b + A + w, -a, -b + w, -a, -b);
}

// The strip along the lower side (free edge above); aSecond gives the vertex order used for
// a free edge below before it is mirrored.
TPointList LowerStrip(double A, double B, double Anom, double Aeff, bool aSecond) {
    const double a = A / 2, b = B / 2;
    if (Anom >= Aeff) return Rect(a, -b, a, b, -a, b, -a, -b);
    // Strip over the full length A with area Anom: 40000 over 400 gives 100.
    const double w = Anom / A;
    // The same strip listed clockwise; mirroring reverses the sense, so it ends up
    // counterclockwise like the strip below.
    if (aSecond) return Rect(a, -b + w, a, -b, -a, -b, -a, -b + w);
    return Rect(a, -b, a, -b + w, -a, -b + w, -a, -b);
}

// The strip along the right side (free edge on the left).
TPointList RightStrip(double A, double B, double Anom, double Aeff, bool aSecond) {
    const double a = A / 2, b = B / 2;
    if (Anom >= Aeff) return Rect(a, -b, a, b, -a, b, -a, -b);
    const double w = Anom / B;
    if (aSecond) return Rect(a - w, -b, a - w, b, a, b, a, -b);
    return Rect(a, -b, a, b, a - w, b, a - w, -b);
}

// Whole degrees of the circular segment of at least the area Anom.
int SegmentAngle(double R, double Anom, double Aeff) {
    // 360 stands for the full circle, and ArcAround treats it so.
    if (Anom > Aeff) return 360;
    // The segment area never falls as the angle grows, so the first hit is the smallest whole
    // degree that suffices. For R = 200 and Anom = 60000, 175 degrees fall just short and 176 is
    // returned.
    for (int theta = 0; theta < 360; ++theta)
        if (R * R / 2 * (theta * kDegToRad - std::sin(theta * kDegToRad)) >= Anom) return theta;
    return 360;
}

TPointList ArcAround(double R, int theta, double aBisector) {
    // The full circle ignores the bisector. Otherwise half the angle lies on each side of it: 90
    // degrees around 315 run from 270 to 360.
    if (theta == 360) return TPointUtils::GetArcPoints(R, 0.0, kTwoPi, 32, false);
    return TPointUtils::GetArcPoints(R, (aBisector - theta / 2.0) * kDegToRad,
                                     (aBisector + theta / 2.0) * kDegToRad, 32, false);
}

}  // namespace

TPointListArray TEinflussflaecheSIA2003::AsPointListArray(
    const TCustomStuetze& aStuetze, const TCustomBeton& aBeton, const TCustomLoad* aLoad,
    TBemessungsvorschriftPZW aBerechnungsverfahren) const {
    // The casts also give null for a null load. The check precedes the switch, so even wall types
    // that use no load need all three objects.
    const auto* stuetze = dynamic_cast<const TStuetzeSIA2003*>(&aStuetze);
    const auto* beton = dynamic_cast<const TBetonEU*>(&aBeton);
    const auto* load = dynamic_cast<const TLoadEU*>(aLoad);
    if (!stuetze || !beton || !load)
        throw std::invalid_argument(
            "SIA 262:2003 influence area: needs the SIA 2003 column, a European slab and load");
    const double A = aStuetze.A(), B = aStuetze.B(), C = aStuetze.C(), d = aBeton.Nutzhoehe();
    const double Aeff = stuetze->Aeff();
    const double Anom = stuetze->Anom(load->FVd, beton->fcd(aBerechnungsverfahren));
    const TStuetzeRaenderSet& r = aStuetze.FRaender;
    const bool oben = r.Contains(srtOben), unten = r.Contains(srtUnten);
    const bool links = r.Contains(srtLinks), rechts = r.Contains(srtRechts);

    switch (aStuetze.FTyp) {
        case stEckig:
        case stRund: {
            const bool rund = aStuetze.FTyp == stRund;
            const int theta = rund ? SegmentAngle(A / 2, Anom, Aeff) : 0;
            // Reference position for free edges above and to the left: the lower right corner,
            // which for a circle is the direction 315. The edge arc below faces 270, away from a
            // free edge above.
            const auto corner = [&] {
                return SingleList(rund ? ArcAround(A / 2, theta, 315) : CornerShape(A, B, Anom, Aeff));
            };
            const auto edge = [&] { return SingleList(ArcAround(A / 2, theta, 270)); };
            TPointListArray res;
            // The order matters: adjacent pairs are tested before single edges, and the first
            // match wins. Free edges above, left and right are handled as above and left; above
            // and below together count as above only.
            if (oben && links) {
                res = corner();
            } else if (oben && rechts) {
                res = corner();
                MirrorPoints(res, 0);
            } else if (unten && rechts) {
                res = corner();
                RotatePoints(res, -180);
            } else if (unten && links) {
                res = corner();
                RotatePoints(res, -180);
                MirrorPoints(res, 0);
            } else if (oben) {
                res = rund ? edge() : SingleList(LowerStrip(A, B, Anom, Aeff, false));
            } else if (unten) {
                if (rund) {
                    res = edge();
                    RotatePoints(res, -180);
                } else {
                    // The flag selects the vertex order meant for mirroring; the strip is built
                    // along the lower side and then flipped to the upper one.
                    res = SingleList(LowerStrip(A, B, Anom, Aeff, true));
                    MirrorPoints(res, 1);
                }
            } else if (links) {
                if (rund) {
                    res = edge();
                    RotatePoints(res, -90);
                } else {
                    res = SingleList(RightStrip(A, B, Anom, Aeff, false));
                }
            } else if (rechts) {
                if (rund) {
                    res = edge();
                    RotatePoints(res, 90);
                } else {
                    res = SingleList(RightStrip(A, B, Anom, Aeff, true));
                    MirrorPoints(res, 0);
                }
            } else {
                // Without a free edge the load plays no part. For d = 200, a 700 by 400 rectangle
                // has only A above 600, so A gets ends of 300 and B stays whole.
                res = rund ? Outline(aStuetze) : RechteckEnden(A, B, A > 3 * d, B > 3 * d, 1.5 * d, 1.5 * d);
            }
            return res;
        }
        case stOval: {
            const double ratio = A / B;
            if ((ratio >= 0.5 && ratio <= 2) || (A < 3 * d && B < 3 * d)) return Outline(aStuetze);
            // The caps are built with the longer dimension passed first, then turned a quarter
            // when that dimension is B.
            TPointListArray caps = OvalEnden(std::max(A, B), std::min(A, B), 1.5 * d);
            if (A < B) RotatePoints(caps, 90);
            return caps;
        }
        case stWandEnde:
            // Two end squares of side C would meet or overlap here, so a single rectangle covers
            // the wall. Otherwise B = 1000 and C = 200 give squares from -500 to -300 and from 300
            // to 500.
            if (2 * C >= B) return {Rect(-B / 2, C / 2, -B / 2, -C / 2, B / 2, -C / 2, B / 2, C / 2)};
            return {Rect(-B / 2, C / 2, -B / 2, -C / 2, C - B / 2, -C / 2, C - B / 2, C / 2),
                    Rect(B / 2 - C, C / 2, B / 2 - C, -C / 2, B / 2, -C / 2, B / 2, C / 2)};
        case stWandEcke:
            return WandEcke(B, C);
        default:
            return {};
    }
}

// Averages the vertices of each piece, then the pieces with equal weight whatever their size; this
// is not the centroid by area. The lists are a local copy, so trimming them affects nobody else.
TPoint3D TEinflussflaecheSIA2003::Schwerpunkt(const TCustomStuetze& aStuetze, const TCustomBeton& aBeton,
                                              const TCustomLoad* aLoad,
                                              TBemessungsvorschriftPZW aBerechnungsverfahren) const {
    TPointListArray area = AsPointListArray(aStuetze, aBeton, aLoad, aBerechnungsverfahren);
    TPoint3D sum;
    int elements = 0;
    for (TPointList& l : area) {
        // A repeated closing point would pull the mean towards it: a square from 0 to 200 listed
        // with five points would average 80 instead of 100.
        if (l.size() > 1 && l.front().Equals(l.back(), 0.0f)) l.pop_back();
        // Walking backwards keeps the indices still to be visited valid after an erase.
        for (std::size_t i = l.size(); i-- > 1;)
            if (l[i].Equals(l[i - 1], 0.0f)) l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
        if (l.empty()) continue;
        TPoint3D c;
        for (const TPoint3D& p : l) {
            c.x += p.x;
            c.y += p.y;
        }
        sum.x += c.x / static_cast<double>(l.size());
        sum.y += c.y / static_cast<double>(l.size());
        ++elements;
    }
    // Support types without an area end here, before the division by the number of pieces.
    if (elements == 0) return ZeroPoint3D;
    return TPoint3D{sum.x / elements, sum.y / elements, 0.0};
}

}  // namespace pzw
