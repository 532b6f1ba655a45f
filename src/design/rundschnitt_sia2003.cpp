/*
 * Builds the closed chain of straight and arc steps at a given distance around a column or wall
 * end, marking steps as regular, slab edge or divider. InitRundschnitt packs its input into a
 * TInput, clears the chain and picks one builder by column type and slab edges. The builders here
 * append counter-clockwise through a TWalker, so the order of their steps is the order of the
 * chain. Edge and corner builders know just an edge at the top, or at the top and left;
 * InitRundschnitt turns or mirrors the finished chain into place. These shapes also shrink when
 * Anom is below Aeff.
 */
#include "design/rundschnitt_sia2003.h"

#include <algorithm>
#include <cmath>

#include "design/einflussflaeche.h"
#include "geometry/angles.h"
#include "geometry/intersections.h"
#include "geometry/point_list.h"
#include "geometry/tolerance.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/stuetze.h"

namespace pzw {

PZW_PERSIST_REGISTER(TRundschnittSIA2003, TCustomRundschnitt, "RundschnittSIA2003.TRundschnittSIA2003") {}

namespace {

// Length of the helper lines that stand for slab edges. They are finite segments, so this must
// stay well above the perimeter radius plus the reach W, or clip would miss a crossing.
constexpr double kSia2003Far = 10000.0;
const TPoint3D kNormal{0.0, 0.0, 1.0};

TPoint3D Sia2003P(double x, double y) {
    return TPoint3D{x, y, 0.0};
}

TPoint3D Dir(double aDeg) {
    return ZeroPoint3D.NewPointPolar(1.0, aDeg);
}

double Len(const TPoint3D& v) {
    return std::hypot(v.x, v.y);
}

// The first crossing of the ray from aFrom along aDirection (its length included) with the
// circle of radius r about the origin.
bool RayCircle(const TPoint3D& aFrom, const TPoint3D& aDirection, double r, TPoint3D& X) {
    TPoint3DList list;
    if (!IntersectLineCircle(aFrom, aDirection, ZeroPoint3D, kNormal, r, list, true) || list.Count() == 0)
        return false;
    X = list.First();
    return true;
}

// Where the piece P-Q crosses the segment F1-F2.
bool Crossing(const TPoint3D& aP, const TPoint3D& aQ, const TPoint3D& F1, const TPoint3D& F2, TPoint3D& X) {
    return IntersectLines(aP, aQ, F1, F2, X, true, 1e-10L);
}

// The crossings of the line F1-F2 with the arc of radius r about C running counter-clockwise
// from aFrom to aTo.
TPoint3DList ArcCrossings(const TPoint3D& F1, const TPoint3D& F2, const TPoint3D& C, double r,
                          const TPoint3D& aFrom, const TPoint3D& aTo) {
    TPoint3DList list;
    IntersectLineArcByPoints(F1, F2 - F1, C, kNormal, r, aFrom, aTo, true, list, true);
    return list;
}

}  // namespace

// The dimensions in the column's own orientation. RA and RB run from the column face to the slab
// edge, r is the distance of the perimeter from the face, and W is how far the perimeter may run
// on past the loaded area towards a slab edge.
struct TRundschnittSIA2003::TInput {
    double A, B, C, RA, RB, r, dv, L, L30, C30, W, Anom, Aeff;
};

// Carries the current end point from step to step, so a builder names just the next target. The
// walker sets FP2 once, at the start; after that the joining of the steps and End() rely on
// AddAbschnitt leaving the end of each step in FP2.
class TRundschnittSIA2003::TWalker {
  public:
    TWalker(TRundschnittSIA2003& aTarget, const TPoint3D& aStart) : FTarget(aTarget) { FP2 = aStart; }
    void Line(const TPoint3D& aTo, const TPoint3D& aRail, TRundschnitttyp aTyp = rtRegular) {
        FTarget.AddAbschnitt(FP1, FP2, aTo, ZeroPoint3D, aRail, 0.0, aTyp);
    }
    void Arc(const TPoint3D& aTo, const TPoint3D& aCentre, double aRadius, const TPoint3D& aRail,
             TRundschnitttyp aTyp = rtRegular) {
        FTarget.AddAbschnitt(FP1, FP2, aTo, aCentre, aRail, aRadius, aTyp);
    }
    const TPoint3D& End() const { return FP2; }

  private:
    TRundschnittSIA2003& FTarget;
    TPoint3D FP1, FP2;
};

// Central angle, in whole degrees, of the circle segment whose area (phi - sin phi) R² / 2 first
// reaches Anom. The result is rounded up: for R = 100 and Anom = 5000, 110 degrees give about 4901
// and 111 give about 5019, so 111 is returned. An Anom of 0 gives 0, and one above Aeff gives the
// full circle, 360.
int TRundschnittSIA2003::SegmentWinkel(double Anom, double Aeff, double R) {
    if (Anom > Aeff) return 360;
    for (int t = 0; t < 360; ++t) {
        const double phi = t * kPi / 180.0;
        if ((phi - std::sin(phi)) * R * R / 2 >= Anom) return t;
    }
    return 360;
}

void TRundschnittSIA2003::InitRundschnitt(const TStuetzeSIA2003& aStuetze, const TBetonEU& aBeton,
                                          const TLoadEU& aLoad, double Nutzhoehe, double Einflusslaenge,
                                          double Einflusslaenge30Grad, double Radius, double C30Grad,
                                          TBemessungsvorschriftPZW aBerechnungsverfahren) {
    const TStuetzeSIA2003& s = aStuetze;
    TInput in{};
    in.A = s.A();
    in.B = s.B();
    in.C = s.C();
    in.RA = s.RandA();
    in.RB = s.RandB();
    in.r = Radius;
    in.dv = Nutzhoehe;
    in.L = Einflusslaenge;
    in.L30 = Einflusslaenge30Grad;
    in.C30 = C30Grad;
    // At Radius = Nutzhoehe / 2 the second term vanishes and W equals the effective depth; beyond
    // that W grows at 30 degrees. With a depth of 200 and a radius of 150, W = 200 + 0.577 * 50,
    // about 229.
    in.W = Nutzhoehe + std::tan(kPi / 6) * (Radius - Nutzhoehe / 2);
    in.Aeff = s.Aeff();
    in.Anom = s.Anom(aLoad.FVd, aBeton.fcd(aBerechnungsverfahren));
    // The builders just append, so a chain left from an earlier call must go first. It also leaves
    // the chain empty for types without a builder.
    FList.clear();

    const bool O = s.IsRandOben(), U = s.IsRandUnten(), L = s.IsRandLinks(), Rt = s.IsRandRechts();
    // A lambda, so the centroid is computed just in the rectangular corner cases that use it.
    const auto schwerpunkt = [&] {
        return TEinflussflaecheSIA2003().Schwerpunkt(s, aBeton, &aLoad, aBerechnungsverfahren);
    };
    switch (s.FTyp) {
        case stEckig:
            // Corner pairs are tested before single edges, because a corner column also passes the
            // single-edge tests below and would get the wrong shape.
            if (O && L) {
                InitRechteckEcke(in, in.A, in.B, in.RA, in.RB, schwerpunkt());
            } else if (Rt && O) {
                // The corner builder expects its edges at the top and left. Rotate(-90) later
                // carries top to right and left to top, so the sides and edge distances go in
                // swapped, and the centroid is first turned by the opposite angle to lie in the
                // builder's frame. The other two turned corners follow the same pattern; the half
                // turn needs no swap.
                InitRechteckEcke(in, in.B, in.A, in.RB, in.RA, RotatePointXY(ZeroPoint3D, schwerpunkt(), 90));
                Rotate(-90);
            } else if (Rt && U) {
                InitRechteckEcke(in, in.A, in.B, in.RA, in.RB,
                                 RotatePointXY(ZeroPoint3D, schwerpunkt(), -180));
                Rotate(180);
            } else if (L && U) {
                InitRechteckEcke(in, in.B, in.A, in.RB, in.RA,
                                 RotatePointXY(ZeroPoint3D, schwerpunkt(), -90));
                Rotate(90);
            } else if (O) {
                InitRechteckRand(in, in.A, in.B, in.RB);
            } else if (U) {
                InitRechteckRand(in, in.A, in.B, in.RB);
                Rotate(180);
            } else if (L) {
                InitRechteckRand(in, in.B, in.A, in.RA);
                Rotate(90);
            } else if (Rt) {
                InitRechteckRand(in, in.B, in.A, in.RA);
                Rotate(-90);
            } else {
                InitRechteck(in);
            }
            break;
        case stRund:
            if (O && L) {
                InitKreisEcke(in);
            } else if (Rt && O) {
                InitKreisEcke(in);
                // A circle has no sides to swap, so mirroring takes the left edge to the right
                // while RA and RB keep their meaning. For the bottom left corner the half turn
                // after Mirror brings the edge back to the left and the top edge to the bottom.
                Mirror();
            } else if (Rt && U) {
                InitKreisEcke(in);
                Rotate(180);
            } else if (L && U) {
                InitKreisEcke(in);
                Mirror();
                Rotate(180);
            } else if (O) {
                InitKreisRand(in, in.RB);
            } else if (U) {
                InitKreisRand(in, in.RB);
                Rotate(180);
            } else if (L) {
                InitKreisRand(in, in.RA);
                Rotate(90);
            } else if (Rt) {
                InitKreisRand(in, in.RA);
                Rotate(-90);
            } else {
                InitKreis(in.A, in.r);
            }
            break;
        case stOval:
            InitOval(in);
            break;
        case stWandEnde:
            InitWandende(in);
            break;
        case stWandEcke:
            InitWandecke(in);
            break;
        default:
            break;  // continuous walls have no perimeter
    }
}

void TRundschnittSIA2003::InitRundschnitt_Bodenpressung(const TCustomStuetze& aStuetze,
                                                        const TCustomBeton& aBeton, const TLoadEU& aLoad,
                                                        double Nutzhoehe, double Einflusslaenge,
                                                        double Einflusslaenge30Grad, double Radius,
                                                        double C30Grad,
                                                        TBemessungsvorschriftPZW aBerechnungsverfahren) {
    const auto* stuetze = dynamic_cast<const TStuetzeSIA2003*>(&aStuetze);
    const auto* beton = dynamic_cast<const TBetonEU*>(&aBeton);
    if (!stuetze || !beton) {
        // A column or concrete of another type ends with an empty chain, not with the one from the
        // previous call.
        FList.clear();
        return;
    }
    InitRundschnitt(*stuetze, *beton, aLoad, Nutzhoehe, Einflusslaenge, Einflusslaenge30Grad, Radius, C30Grad,
                    aBerechnungsverfahren);
}

void TRundschnittSIA2003::InitRechteck(const TInput& in) {
    const double A = in.A, B = in.B, r = in.r, L30 = in.L30;
    // On a side longer than 2 L the rail points move apart to the middle of the length L next to
    // each corner, otherwise they stay on the axis. For A = 1000 and L = 300, mx = 500 - 150 =
    // 350, the middle of 200 to 500.
    const double mx = A > 2 * in.L ? A / 2 - in.L / 2 : 0.0, my = B > 2 * in.L ? B / 2 - in.L / 2 : 0.0;
    const TPoint3D M1 = Sia2003P(mx, my), M2 = Sia2003P(-mx, my), M3 = Sia2003P(-mx, -my),
                   M4 = Sia2003P(mx, -my);
    const double a = std::min(L30, A / 2), b = std::min(L30, B / 2);
    // Just L30 next to each corner stays regular on a longer side, and the stretch between becomes
    // divider steps. With A = 1000 and L30 = 200 the divider runs from x = 300 to -300, broken at
    // 0 where the rail point changes. On a shorter side a and b are half the side, so the regular
    // steps meet at the axis and the chain still closes.
    const bool dx = A > 2 * L30, dy = B > 2 * L30;
    TWalker w(*this, Sia2003P(A / 2 + r, 0));
    if (dy) w.Line(Sia2003P(A / 2 + r, B / 2 - L30), M1, rtDivider);
    w.Line(Sia2003P(A / 2 + r, B / 2), M1);
    w.Arc(Sia2003P(A / 2, B / 2 + r), Sia2003P(A / 2, B / 2), r, M1);
    w.Line(Sia2003P(A / 2 - a, B / 2 + r), M1);
    if (dx) {
        w.Line(Sia2003P(0, B / 2 + r), M1, rtDivider);
        w.Line(Sia2003P(-A / 2 + L30, B / 2 + r), M2, rtDivider);
    }
    w.Line(Sia2003P(-A / 2, B / 2 + r), M2);
    w.Arc(Sia2003P(-A / 2 - r, B / 2), Sia2003P(-A / 2, B / 2), r, M2);
    w.Line(Sia2003P(-A / 2 - r, B / 2 - b), M2);
    if (dy) {
        w.Line(Sia2003P(-A / 2 - r, 0), M2, rtDivider);
        w.Line(Sia2003P(-A / 2 - r, -B / 2 + L30), M3, rtDivider);
    }
    w.Line(Sia2003P(-A / 2 - r, -B / 2), M3);
    w.Arc(Sia2003P(-A / 2, -B / 2 - r), Sia2003P(-A / 2, -B / 2), r, M3);
    w.Line(Sia2003P(-A / 2 + a, -B / 2 - r), M3);
    if (dx) {
        w.Line(Sia2003P(0, -B / 2 - r), M3, rtDivider);
        w.Line(Sia2003P(A / 2 - L30, -B / 2 - r), M4, rtDivider);
    }
    w.Line(Sia2003P(A / 2, -B / 2 - r), M4);
    w.Arc(Sia2003P(A / 2 + r, -B / 2), Sia2003P(A / 2, -B / 2), r, M4);
    w.Line(Sia2003P(A / 2 + r, -B / 2 + b), M4);
    if (dy) w.Line(Sia2003P(A / 2 + r, 0), M4, rtDivider);
}

void TRundschnittSIA2003::InitRechteckRand(const TInput& in, double A, double B, double RB) {
    const double r = in.r, x1 = A / 2 + r, x2 = -A / 2 - r, y0 = -B / 2;
    const bool full = in.Anom >= in.Aeff;
    // With Anom below Aeff the load sits on a strip of height Anom / A along the side away from
    // the slab edge, and the rail point is the middle of that strip. For A = 300, B = 400 and Anom
    // = 60000 the strip is 200 high and M lies at y = -100.
    const TPoint3D M = full ? ZeroPoint3D : Sia2003P(0, -B / 2 + in.Anom / (2 * A));
    // The perimeter ends W beyond the loaded strip, or at the slab edge if that is nearer.
    // Continuing with W = 250: an RB of 100 gives -200 + min(500, 450) = 250, while an RB of 20
    // gives -200 + 420 = 220, which is the slab edge.
    const double yt = full ? B / 2 + std::min(RB, in.W) : -B / 2 + std::min(B + RB, in.Anom / A + in.W);
    TWalker w(*this, Sia2003P(x1, y0));
    w.Line(Sia2003P(x1, yt), M);
    w.Line(Sia2003P(x2, yt), M, rtEdge);
    w.Line(Sia2003P(x2, y0), M);
    w.Arc(Sia2003P(-A / 2, -B / 2 - r), Sia2003P(-A / 2, -B / 2), r, M);
    w.Line(Sia2003P(A / 2, -B / 2 - r), M);
    w.Arc(Sia2003P(x1, y0), Sia2003P(A / 2, -B / 2), r, M);
}

// Slab edges at the top and left, so the bottom right column corner is the loaded one and the only
// one that gets an arc. The dimensions and the centroid S must already be in this turned frame.
void TRundschnittSIA2003::InitRechteckEcke(const TInput& in, double A, double B, double RA, double RB,
                                           const TPoint3D& S) {
    const double r = in.r, W = in.W, Anom = in.Anom;
    const double x1 = A / 2 + r, y0 = -B / 2, yb = -B / 2 - r;
    double yt = B / 2 + std::min(RB, W), xl = -A / 2 - std::min(W, RA);
    if (Anom < in.Aeff) {
        // Leg of the 45 degree triangle of area Anom in the loaded corner. Anom = 20000 gives F =
        // 200. While the triangle fits into the shorter side, both ends of the perimeter lie F + W
        // from that corner, capped at the slab edges.
        const double F = std::sqrt(2 * Anom);
        const double shortSide = std::min(A, B);
        const double longSide = A >= B ? A : B;
        if (shortSide > F) {
            yt = -B / 2 + std::min(B + RB, F + W);
            xl = A / 2 - std::min(A + RA, F + W);
        } else {
            // The triangle no longer fits, so the loaded area is a trapezoid: a triangle over the
            // shorter side plus a strip along the longer one. For a shorter side of 200 and Anom =
            // 50000, Y = 200 + (50000 - 20000) / 200 = 350. At the changeover F equals the shorter
            // side and Y equals F, so there is no jump.
            const double Y = shortSide + (Anom - shortSide * shortSide / 2) / shortSide;
            if (longSide > Y) {
                xl = A / 2 - std::min(A + RA, Y + W);
                if (A < B) yt = -B / 2 + std::min(B + RB, Y + W);
            }
        }
    }
    TWalker w(*this, Sia2003P(x1, y0));
    w.Line(Sia2003P(x1, yt), S);
    w.Line(Sia2003P(xl, yt), S, rtEdge);
    w.Line(Sia2003P(xl, yb), S, rtEdge);
    w.Line(Sia2003P(A / 2, yb), S);
    w.Arc(Sia2003P(x1, y0), Sia2003P(A / 2, -B / 2), r, S);
}

void TRundschnittSIA2003::InitWandende(const TInput& in) {
    const double B = in.B, C = in.C, r = in.r, C30 = in.C30;
    const bool split = !(2 * C >= B);
    // A wall end wider than twice C gets one rail point per half, each C / 2 in from its side. B =
    // 600 and C = 200 put them at x = 200 and -200. The steps are broken at x = 0 so that each
    // half keeps its own point.
    const TPoint3D Mr = split ? Sia2003P(B / 2 - C / 2, 0) : ZeroPoint3D,
                   Ml = split ? Sia2003P(C / 2 - B / 2, 0) : ZeroPoint3D;
    const double yc = -C / 2 + C30, m = std::min(B / 2, C30);
    TWalker w(*this, Sia2003P(B / 2 + r, 0));
    w.Line(Sia2003P(B / 2 + r, yc), Mr);
    w.Line(Sia2003P(0, yc), Mr, rtEdge);
    w.Line(Sia2003P(-B / 2 - r, yc), Ml, rtEdge);
    w.Line(Sia2003P(-B / 2 - r, 0), Ml);
    w.Line(Sia2003P(-B / 2 - r, -C / 2), Ml);
    w.Arc(Sia2003P(-B / 2, -C / 2 - r), Sia2003P(-B / 2, -C / 2), r, Ml);
    w.Line(Sia2003P(-B / 2 + m, -C / 2 - r), Ml);
    if (B > 2 * C30) {
        w.Line(Sia2003P(0, -C / 2 - r), Ml, rtDivider);
        w.Line(Sia2003P(B / 2 - m, -C / 2 - r), Mr, rtDivider);
    }
    w.Line(Sia2003P(B / 2, -C / 2 - r), Mr);
    w.Arc(Sia2003P(B / 2 + r, -C / 2), Sia2003P(B / 2, -C / 2), r, Mr);
    w.Line(Sia2003P(B / 2 + r, 0), Mr);
}

void TRundschnittSIA2003::InitWandecke(const TInput& in) {
    // The outer wall corner is at (-C / 2, -C / 2). c is the cut through both walls, C30 from that
    // corner, and e is the perimeter outside it. With C = 200, C30 = 350 and r = 100, c is 250 and
    // e is -200. The steps on the cut are edge steps.
    const double C = in.C, r = in.r, c = -C / 2 + in.C30, e = -C / 2 - r;
    const TPoint3D O = ZeroPoint3D;
    TWalker w(*this, Sia2003P(c, 0));
    w.Line(Sia2003P(c, c), O, rtEdge);
    w.Line(Sia2003P(0, c), O, rtEdge);
    w.Line(Sia2003P(e, c), O, rtEdge);
    w.Line(Sia2003P(e, 0), O);
    w.Line(Sia2003P(e, -C / 2), O);
    w.Arc(Sia2003P(-C / 2, e), Sia2003P(-C / 2, -C / 2), r, O);
    w.Line(Sia2003P(0, e), O);
    w.Line(Sia2003P(c, e), O);
    w.Line(Sia2003P(c, 0), O, rtEdge);
}

void TRundschnittSIA2003::InitKreisRand(const TInput& in, double RB) {
    const double R = in.A / 2, Rp = R + in.r, ye = R + RB, W = in.W;
    const TPoint3D O = ZeroPoint3D;
    const auto at = [&](double phi) { return O.NewPointPolar(Rp, phi); };
    // Cuts the tangent piece p-q at the slab edge y = ye. If just its end lies beyond, q moves to
    // the crossing; if both points do, the piece shrinks to one point where the perimeter circle
    // meets the edge.
    const auto clip = [&](TPoint3D& p, TPoint3D& q) {
        TPoint3D X;
        if (p.y > ye && q.y > ye) {
            if (RayCircle(Sia2003P(0, ye), Sia2003P(kSia2003Far, 0), Rp, X)) p = q = X;
        } else if (Crossing(p, q, Sia2003P(-kSia2003Far, ye), Sia2003P(kSia2003Far, ye), X)) {
            q = X;
        }
    };
    if (in.Anom < in.Aeff / 2) {
        // Less than half the circle is loaded: a segment of angle theta at the bottom, away from
        // the slab edge. The perimeter follows the circle along that segment and leaves it at both
        // ends along the tangent for W. With theta = 120 the right piece starts at -30 degrees and
        // heads towards 60.
        const double theta = SegmentWinkel(in.Anom, in.Aeff, R);
        TPoint3D Pr = at(theta / 2 - 90), Qr = Pr + Dir(theta / 2) * W;
        clip(Pr, Qr);
        TPoint3D Pl = at(270 - theta / 2), Ql = Pl + Dir(180 - theta / 2) * W;
        clip(Pl, Ql);
        TWalker w(*this, Ql);
        w.Line(Pl, O);
        w.Arc(Sia2003P(0, -Rp), O, Rp, O);
        w.Arc(Pr, O, Rp, O);
        w.Line(Qr, O);
        const double rq = Len(Ql);
        // With both ends below the slab edge the chain closes by an arc about the column centre.
        // Where that arc passes the edge twice, the part beyond is replaced by a straight step
        // along the edge. The crossings are sorted by x because the arc runs from right to left
        // over the top.
        if (ye > Qr.y && ye > Ql.y) {
            TPoint3DList crossings =
                ArcCrossings(Sia2003P(-kSia2003Far, ye), Sia2003P(kSia2003Far, ye), O, rq, Qr, Ql);
            if (crossings.Count() == 2) {
                TPoint3D first = crossings[0], second = crossings[1];
                if (second.x > first.x) std::swap(first, second);
                w.Arc(first, O, rq, O, rtEdge);
                w.Line(second, O, rtEdge);
            }
            w.Arc(Ql, O, rq, O, rtEdge);
        } else {
            w.Line(Ql, O, rtEdge);
        }
        return;
    }
    const double theta = SegmentWinkel(in.Anom, in.Aeff, R);
    // Height of the loaded segment, from R (1 - cos(theta / 2)). It is measured from the bottom,
    // so hs - R is the y of its upper limit. R = 150 and theta = 240 give hs = 225 and a limit at
    // y = 75, from which the perimeter runs on by W, at most to the slab edge.
    const double hs = 2 * R * std::pow(std::sin(theta * kPi / 180.0 / 4), 2);
    const double yt = std::min(R + RB, (hs - R) + W);
    TWalker w(*this, Sia2003P(Rp, 0));
    w.Line(Sia2003P(Rp, yt), O);
    w.Line(Sia2003P(0, yt), O, rtEdge);
    w.Line(Sia2003P(-Rp, yt), O, rtEdge);
    w.Line(Sia2003P(-Rp, 0), O);
    w.Arc(Sia2003P(0, -Rp), O, Rp, O);
    w.Arc(Sia2003P(Rp, 0), O, Rp, O);
}

void TRundschnittSIA2003::InitKreisEcke(const TInput& in) {
    const double R = in.A / 2, Rp = R + in.r, ye = R + in.RB, xe = -R - in.RA, W = in.W;
    const TPoint3D O = ZeroPoint3D;
    const auto at = [&](double phi) { return O.NewPointPolar(Rp, phi); };
    // Clips first against the left slab edge, then against the top one; the second test works on
    // the points as the first left them. The edges start at the slab corner (xe, ye).
    const auto clip = [&](TPoint3D& p, TPoint3D& q) {
        TPoint3D X;
        if (p.x < xe && q.x < xe) {
            if (RayCircle(Sia2003P(xe, 0), Sia2003P(0, -kSia2003Far), Rp, X)) p = q = X;
        } else if (Crossing(p, q, Sia2003P(xe, ye), Sia2003P(xe, -kSia2003Far), X)) {
            q = X;
        }
        if (p.y > ye && q.y > ye) {
            if (RayCircle(Sia2003P(0, ye), Sia2003P(kSia2003Far, 0), Rp, X)) p = q = X;
        } else if (Crossing(p, q, Sia2003P(xe, ye), Sia2003P(kSia2003Far, ye), X)) {
            q = X;
        }
    };
    // For half the circle or more: the perimeter follows the half circle facing away from the slab
    // corner, from 225 over 315 to 45 degrees, and runs on from both ends towards 135 by reach.
    // Two edge steps through (Q1.x, Q2.y) close it.
    const auto chordCase = [&](double reach) {
        TPoint3D P1 = at(225), Q1 = P1 + Dir(135) * reach, P2 = at(45), Q2 = P2 + Dir(135) * reach;
        clip(P1, Q1);
        clip(P2, Q2);
        TWalker w(*this, Q1);
        w.Line(P1, O);
        w.Arc(at(315), O, Rp, O);
        w.Arc(P2, O, Rp, O);
        w.Line(Q2, O);
        w.Line(Sia2003P(Q1.x, Q2.y), O, rtEdge);
        w.Line(Q1, O, rtEdge);
    };
    // Exactly half has hs = R, so the reach is plain W without the rounding of SegmentWinkel to
    // whole degrees.
    if (SameValue(in.Anom, in.Aeff / 2)) {
        chordCase(W);
        return;
    }
    if (in.Anom > in.Aeff / 2) {
        const double theta = SegmentWinkel(in.Anom, in.Aeff, R);
        const double hs = 2 * R * std::pow(std::sin(theta * kPi / 180.0 / 4), 2);
        chordCase(W + (hs - R));
        return;
    }
    const double theta = SegmentWinkel(in.Anom, in.Aeff, R);
    // The loaded segment is centred on 315 degrees, and both pieces leave the circle along its
    // tangent. For theta = 90, P1 is at 270 degrees heading left and P2 at 0 degrees heading up.
    TPoint3D P1 = at(315 - theta / 2), Q1 = P1 + Dir(225 - theta / 2) * W;
    TPoint3D P2 = at(theta / 2 - 45), Q2 = P2 + Dir(theta / 2 + 45) * W;
    clip(P1, Q1);
    clip(P2, Q2);
    TWalker w(*this, Q1);
    w.Line(P1, O);
    w.Arc(P2, O, Rp, O);
    w.Line(Q2, O);
    const TPoint3D M = (Q1 + Q2) * 0.5;
    const double d = std::min(Len(Q2 - Q1) / 2, Len(M));
    // X lies on the perpendicular bisector of Q1-Q2, so f is the radius to both ends. With Q1 =
    // (-200, -300) and Q2 = (300, 200), M is (50, -50), d is 70.7 and X falls on the column
    // centre, with f about 361.
    const TPoint3D X = M + Dir(VectorAngleInDegree(Q2 - Q1) + 90) * d;
    const double f = Len(Q1 - X);
    bool topPair = false;
    TPoint3D remembered;
    // The line lies 1 outside the slab edge, so an arc end that clip placed on the edge is not
    // itself taken as a crossing.
    TPoint3DList top =
        ArcCrossings(Sia2003P(-kSia2003Far, ye + 1), Sia2003P(kSia2003Far, ye + 1), X, f, Q2, Q1);
    if (top.Count() == 2) {
        TPoint3D first = top[0], second = top[1];
        if (second.x > first.x) std::swap(first, second);
        w.Arc(first, X, f, O, rtEdge);
        // If the arc would come back down beyond the left slab edge, the straight step stops at xe
        // instead. The end then differs from remembered, and the left edge below is joined by a
        // line without an arc between.
        w.Line(Sia2003P(std::max(second.x, xe), second.y), O, rtEdge);
        remembered = second;
        topPair = true;
    }
    TPoint3DList left =
        ArcCrossings(Sia2003P(xe - 1, kSia2003Far), Sia2003P(xe - 1, -kSia2003Far), X, f, Q2, Q1);
    if (left.Count() == 2) {
        TPoint3D first = left[0], second = left[1];
        if (second.y > first.y) std::swap(first, second);
        if (!topPair || w.End().Equals(remembered)) w.Arc(first, X, f, O, rtEdge);
        w.Line(second, O, rtEdge);
    }
    w.Arc(Q1, X, f, O, rtEdge);
}

void TRundschnittSIA2003::InitOval(const TInput& in) {
    const double A = in.A, B = in.B, r = in.r, L = in.L, L30 = in.L30;
    const double H = std::min(A, B) / 2, J = r + H;
    const bool plain = A / B >= 0.5 && A / B <= 2;
    bool fa = !plain && A > 2 * L, fb = !plain && B > 2 * L;
    // Just the longer axis may be split. Both flags can hold together when L is small against both
    // sides.
    if (fa && fb) (A >= B ? fb : fa) = false;
    TPoint3D M[4] = {ZeroPoint3D, ZeroPoint3D, ZeroPoint3D, ZeroPoint3D};
    if (fa) {
        M[0] = M[3] = Sia2003P(A / 2 - H, 0);
        M[1] = M[2] = Sia2003P(-A / 2 + H, 0);
    } else if (fb) {
        M[0] = M[1] = Sia2003P(0, B / 2 - H);
        M[2] = M[3] = Sia2003P(0, -B / 2 + H);
    }
    bool a4 = !plain && A > 2 * L30, b3 = !plain && B > 2 * L30;
    if (a4 && b3) (A >= B ? b3 : a4) = false;
    const double xR = A / 2 + r, xL = -A / 2 - r, yT = B / 2 + r, yB = -B / 2 - r;
    // H is half the shorter side, so ex or ey is 0 and some straight steps in the first chain
    // below have no length.
    const double ex = A / 2 - H, ey = B / 2 - H;
    TWalker w(*this, Sia2003P(xR, 0));
    const TRundschnitttyp D = rtDivider;
    if (plain || (L30 >= H && !a4 && !b3)) {
        w.Line(Sia2003P(xR, ey), M[0]);
        w.Arc(Sia2003P(ex, yT), Sia2003P(ex, ey), J, M[0]);
        w.Line(Sia2003P(0, yT), M[0]);
        w.Line(Sia2003P(-ex, yT), M[1]);
        w.Arc(Sia2003P(xL, ey), Sia2003P(-ex, ey), J, M[1]);
        w.Line(Sia2003P(xL, 0), M[1]);
        w.Line(Sia2003P(xL, -ey), M[2]);
        w.Arc(Sia2003P(-ex, yB), Sia2003P(-ex, -ey), J, M[2]);
        w.Line(Sia2003P(0, yB), M[2]);
        w.Line(Sia2003P(ex, yB), M[3]);
        w.Arc(Sia2003P(xR, -ey), Sia2003P(ex, -ey), J, M[3]);
        w.Line(Sia2003P(xR, 0), M[3]);
        return;
    }
    // L30 reaches past the rounded end, so the divider begins on the straight part, L30 from the
    // tip of the oval.
    if (L30 >= H && a4) {
        const TPoint3D Ce = Sia2003P(ex, 0), Cw = Sia2003P(-ex, 0);
        w.Arc(Sia2003P(ex, yT), Ce, J, M[0]);
        w.Line(Sia2003P(A / 2 - L30, yT), M[0]);
        w.Line(Sia2003P(0, yT), M[0], D);
        w.Line(Sia2003P(-A / 2 + L30, yT), M[1], D);
        w.Line(Sia2003P(-ex, yT), M[1]);
        w.Arc(Sia2003P(xL, 0), Cw, J, M[1]);
        w.Arc(Sia2003P(-ex, yB), Cw, J, M[2]);
        w.Line(Sia2003P(-A / 2 + L30, yB), M[2]);
        w.Line(Sia2003P(0, yB), M[2], D);
        w.Line(Sia2003P(A / 2 - L30, yB), M[3], D);
        w.Line(Sia2003P(ex, yB), M[3]);
        w.Arc(Sia2003P(xR, 0), Ce, J, M[3]);
        return;
    }
    if (L30 >= H && b3) {
        const TPoint3D Cn = Sia2003P(0, ey), Cs = Sia2003P(0, -ey);
        w.Line(Sia2003P(xR, B / 2 - L30), M[0], D);
        w.Line(Sia2003P(xR, ey), M[0]);
        w.Arc(Sia2003P(0, yT), Cn, J, M[0]);
        w.Arc(Sia2003P(xL, ey), Cn, J, M[1]);
        w.Line(Sia2003P(xL, B / 2 - L30), M[1]);
        w.Line(Sia2003P(xL, 0), M[1], D);
        w.Line(Sia2003P(xL, -B / 2 + L30), M[2], D);
        w.Line(Sia2003P(xL, -ey), M[2]);
        w.Arc(Sia2003P(0, yB), Cs, J, M[2]);
        w.Arc(Sia2003P(xR, -ey), Cs, J, M[3]);
        w.Line(Sia2003P(xR, -B / 2 + L30), M[3]);
        w.Line(Sia2003P(xR, 0), M[3], D);
        return;
    }
    // L30 ends within the rounded part, so the divider begins on the arc. phi marks the point
    // level with L30 from the column's tip, measured from the short axis. For H = 200, r = 100 and
    // L30 = 50 the root is 0.5 and phi is 30; the point lies 300 * sin 30 = 150 = H - L30 beyond
    // the arc centre.
    const double phi = (180 / kPi) * (kPi - 4 * std::asin(std::sqrt((L30 + r) / (2 * (r + H))))) / 2;
    const auto Pi = [&](int i, double psi) { return M[i] + Dir(psi) * J; };
    if (a4) {
        const TPoint3D Ce = Sia2003P(ex, 0), Cw = Sia2003P(-ex, 0);
        w.Arc(Pi(0, 90 - phi), Ce, J, M[0]);
        w.Arc(Sia2003P(ex, yT), Ce, J, M[0], D);
        w.Line(Sia2003P(0, yT), M[0], D);
        w.Line(Sia2003P(-ex, yT), M[1], D);
        w.Arc(Pi(1, phi + 90), Cw, J, M[1], D);
        w.Arc(Sia2003P(xL, 0), Cw, J, M[1]);
        w.Arc(Pi(2, 270 - phi), Cw, J, M[2]);
        w.Arc(Sia2003P(-ex, yB), Cw, J, M[2], D);
        w.Line(Sia2003P(0, yB), M[2], D);
        w.Line(Sia2003P(ex, yB), M[3], D);
        w.Arc(Pi(3, phi + 270), Ce, J, M[3], D);
        w.Arc(Sia2003P(xR, 0), Ce, J, M[3]);
    } else {
        const TPoint3D Cn = Sia2003P(0, ey), Cs = Sia2003P(0, -ey);
        w.Line(Sia2003P(xR, ey), M[0], D);
        w.Arc(Pi(0, phi), Cn, J, M[0], D);
        w.Arc(Sia2003P(0, yT), Cn, J, M[0]);
        w.Arc(Pi(1, 180 - phi), Cn, J, M[1]);
        w.Arc(Sia2003P(xL, ey), Cn, J, M[1], D);
        w.Line(Sia2003P(xL, 0), M[1], D);
        w.Line(Sia2003P(xL, -ey), M[2], D);
        w.Arc(Pi(2, phi + 180), Cs, J, M[2], D);
        w.Arc(Sia2003P(0, yB), Cs, J, M[2]);
        w.Arc(Pi(3, 360 - phi), Cs, J, M[3]);
        w.Arc(Sia2003P(xR, -ey), Cs, J, M[3], D);
        w.Line(Sia2003P(xR, 0), M[3], D);
    }
}

}  // namespace pzw
