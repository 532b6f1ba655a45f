/*
 * Walks counter-clockwise around a column centred at the origin and appends straight and arc
 * pieces to the chain. Each section starts with InitStuetze, which empties the chain and copies
 * the column into FStuetze; GetRechteck then gives a rectangle around the column, clipped at the
 * slab limits, whose points the builders join. The outer section needs a fixed order: count the
 * rails per side, turn sides without rails into edges, then build. That middle step changes
 * FStuetze, so the column must be read again before another section is built.
 */
#include "design/rundschnitt_us.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "geometry/angles.h"
#include "parameter/core/custom_parameter.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "units/checked_int.h"

namespace pzw {

PZW_PERSIST_RECORD(TBetonRectUS, "RundschnittUS.TBetonRectUS") {
    PZW_RECORD_FIELD(Left);
    PZW_RECORD_FIELD(Top);
    PZW_RECORD_FIELD(Right);
    PZW_RECORD_FIELD(Bottom);
}

PZW_PERSIST_RECORD(TRundSchnittStuetzeUS, "RundschnittUS.TRundSchnittStuetzeUS") {
    PZW_RECORD_FIELD(A);
    PZW_RECORD_FIELD(B);
    PZW_RECORD_FIELD(RandA);
    PZW_RECORD_FIELD(RandB);
    PZW_RECORD_FIELD(RundeSeiten);
    PZW_RECORD_FIELD(Raender);
    // Kept as well as the fields it is first derived from: once SetRandAbstand has moved a side,
    // InitBetonRect could no longer reproduce it.
    PZW_RECORD_FIELD(BetonRect);
    PZW_RECORD_FIELD(IsRund);
}

PZW_PERSIST_REGISTER(TRundschnittUS, TCustomRundschnitt, "RundschnittUS.TRundschnittUS") {
    PZW_FIELD(FNutzHoehe);
    PZW_FIELD(FStuetze);
}

namespace {

constexpr float kFloatInf = std::numeric_limits<float>::infinity();

TPoint3D UsP(double x, double y) {
    return TPoint3D{x, y, 0.0};
}

// Compares exactly, and an angle off the four axes counts as top. InitRundschnittAussen passes
// 90.0 * i, which is exact in double.
TStuetzeRandType GetSeite(double aAngle) {
    if (aAngle == 0) return srtRechts;
    if (aAngle == 90) return srtOben;
    if (aAngle == 180) return srtLinks;
    if (aAngle == 270) return srtUnten;
    return srtOben;
}

// A slab limit rounded to single precision can exceed the radius by a hair; the slightly negative
// radicand then counts as zero instead of giving NaN.
double SqrtOrZero(double x) {
    return x > 0 ? std::sqrt(x) : 0.0;
}

}  // namespace

// Reads A, B, RandA, RandB and Raender, so these must be set first. A side without an edge lies at
// infinity, which lets GetRechteck clip with a plain fmin or fmax. With A = 300, RandA = 100 and
// an edge on the right alone, Right is 250 and Left is minus infinity.
void TRundSchnittStuetzeUS::InitBetonRect() {
    BetonRect.Top = Raender.Contains(srtOben) ? static_cast<float>(B / 2 + RandB) : kFloatInf;
    BetonRect.Bottom = Raender.Contains(srtUnten) ? static_cast<float>(-B / 2 - RandB) : -kFloatInf;
    BetonRect.Right = Raender.Contains(srtRechts) ? static_cast<float>(A / 2 + RandA) : kFloatInf;
    BetonRect.Left = Raender.Contains(srtLinks) ? static_cast<float>(-A / 2 - RandA) : -kFloatInf;
}

void TRundSchnittStuetzeUS::InitByStuetze(const TCustomStuetze& aStuetze) {
    // The wall cases below do not set RandA and RandB; this reset leaves them at 0, so a wall's
    // slab edge lies flush with its face.
    ClearKennwerte();
    switch (aStuetze.FTyp) {
        case stEckig:
        case stRund:
            A = aStuetze.A();
            B = aStuetze.B();
            RandA = aStuetze.RandA();
            RandB = aStuetze.RandB();
            Raender = aStuetze.FRaender;
            IsRund = aStuetze.IsRund();
            break;
        case stWandEnde:
            A = aStuetze.B();
            B = aStuetze.C();
            Raender = {srtOben};
            break;
        case stWandEcke:
            A = B = aStuetze.C();
            Raender = {srtOben, srtRechts};
            break;
        default:
            break;
    }
    InitBetonRect();
}

// The modulo folds a full turn back to the right side: 350 / 90 rounds to 4 and gives 0. C++ keeps
// the sign of a negative remainder, hence the added 4: -90 gives -1 and then 3. A tie such as 45
// goes to side 0, and 135 to side 2.
int TRundschnittUS::SeiteOfAngle(double aAngle) {
    const int side = RoundToInt(aAngle / 90.0) % 4;
    return side < 0 ? side + 4 : side;
}

void TRundschnittUS::InitStuetze(const TCustomStuetze& aStuetze, const TBetonUS& aBeton) {
    FList.clear();
    FNutzHoehe = aBeton.Nutzhoehe();
    FStuetze.InitByStuetze(aStuetze);
}

// Offsets the column faces by aAbstand and stops at the slab limit where that is nearer. With
// aBetrag the bottom and left coordinates change sign and become distances from the centre, as the
// quadrants of the 10 h section need them.
TRundschnittUS::TRect TRundschnittUS::GetRechteck(bool aBetrag, double aAbstand) const {
    const TBetonRectUS& b = FStuetze.BetonRect;
    const double A = FStuetze.A, B = FStuetze.B;
    TRect r;
    r.Top = static_cast<float>(std::fmin(b.Top, B / 2 + aAbstand));
    r.Right = static_cast<float>(std::fmin(b.Right, A / 2 + aAbstand));
    r.Bottom = static_cast<float>(std::fmax(b.Bottom, -B / 2 - aAbstand));
    r.Left = static_cast<float>(std::fmax(b.Left, -A / 2 - aAbstand));
    if (aBetrag) {
        r.Bottom = -r.Bottom;
        r.Left = -r.Left;
    }
    return r;
}

// Besides answering, it marks a side of a round column with more than two rails as round, which
// BuildAussenKontur reads later. It must therefore run for each side before the contour is built.
bool TRundschnittUS::IsSeiteBelegt(int aAnzahl, double aAngle) {
    const TStuetzeRandType side = GetSeite(aAngle);
    const bool result = FStuetze.Raender.Contains(side) || aAnzahl > 0;
    if (result && aAnzahl > 2 && FStuetze.IsRund) FStuetze.RundeSeiten.Include(side);
    return result;
}

// The side joins Raender, so the contour treats the cut like a real slab edge. aAbstand counts
// from the column face, not from the centre: B = 300 and 200 at the top give Top = 350.
void TRundschnittUS::SetRandAbstand(double aAngle, double aAbstand) {
    const TStuetzeRandType side = GetSeite(aAngle);
    FStuetze.Raender.Include(side);
    const double A = FStuetze.A, B = FStuetze.B;
    TBetonRectUS& b = FStuetze.BetonRect;
    switch (side) {
        case srtOben:
            b.Top = static_cast<float>(B / 2 + aAbstand);
            break;
        case srtUnten:
            b.Bottom = static_cast<float>(-B / 2 - aAbstand);
            break;
        case srtLinks:
            b.Left = static_cast<float>(-A / 2 - aAbstand);
            break;
        default:
            b.Right = static_cast<float>(A / 2 + aAbstand);
            break;
    }
}

void TRundschnittUS::Piece(const TPoint3D& aFrom, const TPoint3D& aTo, TRundschnitttyp aTyp, double aRadius,
                           const TPoint3D& aCentre) {
    TPoint3D p1, p2 = aFrom;
    AddAbschnitt(p1, p2, aTo, aCentre, ZeroPoint3D, aRadius, aTyp);
}

// Goes quadrant by quadrant from one axis point to the next; corner q lies between sides q and q +
// 1. A half side on an edge side becomes rtEdge, the rest rtRegular.
void TRundschnittUS::InitRundschnittInnen(const TCustomStuetze& aStuetze, const TBetonUS& aBeton) {
    InitStuetze(aStuetze, aBeton);
    const TRect R = GetRechteck(false, FNutzHoehe / 2);
    const TPoint3D axis[4] = {UsP(R.Right, 0), UsP(0, R.Top), UsP(R.Left, 0), UsP(0, R.Bottom)};
    const TPoint3D corner[4] = {UsP(R.Right, R.Top), UsP(R.Left, R.Top), UsP(R.Left, R.Bottom),
                                UsP(R.Right, R.Bottom)};
    const TStuetzeRandType sides[4] = {srtRechts, srtOben, srtLinks, srtUnten};
    const double x = FNutzHoehe / 2 + FStuetze.A / 2;
    for (int q = 0; q < 4; ++q) {
        const bool firstEdge = FStuetze.Raender.Contains(sides[q]);
        const bool secondEdge = FStuetze.Raender.Contains(sides[(q + 1) % 4]);
        // A round column keeps its quarter arc only where neither neighbouring side has an edge;
        // otherwise the quadrant runs square through the corner. For A = 300 and d = 200 the arc
        // has radius 250 about the centre.
        if (FStuetze.IsRund && !firstEdge && !secondEdge) {
            Piece(axis[q], axis[(q + 1) % 4], rtRegular, x, ZeroPoint3D);
            continue;
        }
        Piece(axis[q], corner[q], firstEdge ? rtEdge : rtRegular);
        Piece(corner[q], axis[(q + 1) % 4], secondEdge ? rtEdge : rtRegular);
    }
}

// Works in a local first quadrant and turns each point by aQuadrant. (g, f) is the arc centre, a
// and c are the distances from it to the limits along local x and y, and x is the radius.
void TRundschnittUS::AddQuadrant10h(double aQuadrant, double a, double c, double g, double f, double x) {
    const auto turned = [&](const TPoint3D& p) { return RotatePointXY(ZeroPoint3D, p, aQuadrant); };
    const TPoint3D P0 = UsP(g + a, 0), Pe = UsP(0, f + c);
    // The corner of the limits lies within the circle, so no arc remains and the chain follows the
    // two limits. This holds for x = 500, a = 300, c = 400, where both sides are 250000.
    if (x * x >= a * a + c * c) {
        Piece(turned(P0), turned(UsP(g + a, f + c)), rtRegular);
        Piece(turned(UsP(g + a, f + c)), turned(Pe), rtRegular);
        return;
    }
    // The points where the circle meets the two limits. With x = 500, a = 300 and c = 500, Pa lies
    // 400 above the arc centre and Pb directly above it at 500.
    const TPoint3D Pa = UsP(g + a, f + SqrtOrZero(x * x - a * a)),
                   Pb = UsP(g + SqrtOrZero(x * x - c * c), f + c);
    if (!P0.Equals(Pa)) Piece(turned(P0), turned(Pa), rtRegular);
    // The arc about the column corner stays within its quadrant. The single-precision limits
    // can leave Pa and Pb a rounding apart, Pb even a hair clockwise of Pa; an arc between them
    // would count as (nearly) a full turn, so none is made.
    const TPoint3D G = UsP(g, f);
    const double sweep = NormalizeAngle(VectorAngleInDegree(Pb - G) - VectorAngleInDegree(Pa - G));
    if (!Pa.Equals(Pb) && sweep > 1e-9 && sweep <= 90.0 + 1e-9)
        Piece(turned(Pa), turned(Pb), rtRegular, x, turned(G));
    if (!Pb.Equals(Pe)) Piece(turned(Pb), turned(Pe), rtRegular);
}

void TRundschnittUS::InitRundschnitt10h(const TCustomStuetze& aStuetze, const TBetonUS& aBeton) {
    InitStuetze(aStuetze, aBeton);
    double x = 10 * aBeton.Plattendicke();
    const TRect R = GetRechteck(true, x);
    double g = FStuetze.A / 2, f = FStuetze.B / 2;
    double right = R.Right, top = R.Top, left = R.Left, bottom = R.Bottom;
    // A round column has a single arc centre at the origin, so the radius grows by its own radius.
    // Otherwise the arcs sit on the column corners and the limits are measured from there.
    if (FStuetze.IsRund) {
        x += FStuetze.A / 2;
        g = f = 0;
    } else {
        right -= g;
        left -= g;
        top -= f;
        bottom -= f;
    }
    AddQuadrant10h(0, right, top, g, f, x);
    // After a quarter turn local x points to the top side, so the two limits and the half
    // dimensions g and f change places.
    AddQuadrant10h(90, top, left, f, g, x);
    AddQuadrant10h(180, left, bottom, g, f, x);
    AddQuadrant10h(270, bottom, right, f, g, x);
}

void TRundschnittUS::InitRundschnittAussen(const TCustomStuetze& aStuetze, const TBetonUS& aBeton,
                                           const TResultUS& aResult, const IMassgebendesGapUS* aLayout) {
    InitStuetze(aStuetze, aBeton);
    int counts[4] = {0, 0, 0, 0};
    // Without a string list all counts stay 0, and each side without a slab edge then needs the
    // layout.
    if (const TCustomSchienenstrangList* list = aResult.Stranglist()) {
        for (std::size_t i = 0; i < list->Count(); ++i) ++counts[SeiteOfAngle((*list)[i]->FAngle)];
    }
    const double b = aResult.Fb_rail.Value();
    for (int i = 0; i < 4; ++i) {
        const double angle = 90.0 * i;
        if (IsSeiteBelegt(counts[i], angle)) continue;
        if (!aLayout) throw std::logic_error("TRundschnittUS: the outer section needs the rail layout");
        // The layout takes millimetres, while b stays in the global unit for
        // BuildRundschnittAussen.
        const double bmm = aResult.Fb_rail.GetValueIn(lu_mm);
        const double dmm = aBeton.Nutzhoehe(lu_mm);
        const double cover = aBeton.FBetondeckungOben.GetValueIn(lu_mm);
        SetRandAbstand(angle, aLayout->AbstandMassgebendesGap(aStuetze, aBeton.FAussparungen, bmm, 2 * bmm,
                                                              2 * dmm, cover, angle));
    }
    BuildRundschnittAussen(aResult.Fls.Value(), b);
}

// L is the distance of the straight sides from the faces, e their overhang past the column
// corners. For d = 200 and aBreite = 50, e is 41.4 - 25 = 16.4.
void TRundschnittUS::BuildRundschnittAussen(double aAbstand, double aBreite) {
    const double d = FNutzHoehe, e = std::tan(kPi / 8) * d / 2 - aBreite / 2, L = aAbstand + d / 2;
    // Replaces a round column by its inscribed square: for A = 400 the shift is 58.6, which leaves
    // a half side of 141.4.
    const double shift = FStuetze.IsRund ? (1 - std::sqrt(0.5)) * FStuetze.A / 2 : 0.0;
    if (!FStuetze.IsRund) FStuetze.RundeSeiten = {};
    BuildAussenKontur(GetRechteck(false, e - shift), GetRechteck(false, L - shift));
}

void TRundschnittUS::BuildAussenKontur(const TRect& I, const TRect& O) {
    const TStuetzeRandType sides[4] = {srtRechts, srtOben, srtLinks, srtUnten};
    const TPoint3D from[4] = {UsP(O.Right, I.Bottom), UsP(I.Right, O.Top), UsP(O.Left, I.Top),
                              UsP(I.Left, O.Bottom)};
    const TPoint3D to[4] = {UsP(O.Right, I.Top), UsP(I.Left, O.Top), UsP(O.Left, I.Bottom),
                            UsP(I.Right, O.Bottom)};
    const TPoint3D corner[4] = {UsP(O.Right, O.Top), UsP(O.Left, O.Top), UsP(O.Left, O.Bottom),
                                UsP(O.Right, O.Bottom)};
    for (int i = 0; i < 4; ++i) {
        const bool edge = FStuetze.Raender.Contains(sides[i]);
        if (!edge && FStuetze.RundeSeiten.Contains(sides[i]))
            AddRundeSeite(from[i], to[i], 90.0 * i);
        else
            Piece(from[i], to[i], edge ? rtEdge : rtRegular);
        const bool nextEdge = FStuetze.Raender.Contains(sides[(i + 1) % 4]);
        // Between two free sides the chain cuts the corner diagonally. If either is an edge it
        // goes through the corner of O instead, so that the edge part and the regular part stay
        // separate pieces.
        if (!edge && !nextEdge) {
            Piece(to[i], from[(i + 1) % 4], rtRegular);
        } else {
            Piece(to[i], corner[i], edge ? rtEdge : rtRegular);
            Piece(corner[i], from[(i + 1) % 4], nextEdge ? rtEdge : rtRegular);
        }
    }
}

// Replaces the straight side by a 45 degree arc, a parallel line and a second such arc. The line
// lies (1 - sqrt(0.5)) * r further out, which cancels the shift of the inscribed square.
void TRundschnittUS::AddRundeSeite(const TPoint3D& p, const TPoint3D& q, double aAngle) {
    (void)aAngle;
    const double r = FStuetze.A / 2;
    const TPoint3D d = q - p;
    const double len = std::hypot(d.x, d.y);
    // t runs along the side and s points inward, given the counter-clockwise walk. A side of zero
    // length gets a zero direction instead of a division by zero.
    const TPoint3D t = len > 0 ? UsP(d.x / len, d.y / len) : UsP(0, 0), s = UsP(-t.y, t.x);
    const double k = std::sqrt(0.5) * r;
    // C1 lies exactly r from p, since k is r / sqrt(2) along both s and t. For r = 200, k is 141.4
    // and X1 lies 58.6 outside p.
    const TPoint3D C1 = p + (s + t) * k, X1 = C1 - s * r;
    const TPoint3D C2 = q + (s - t) * k, X2 = C2 - s * r;
    Piece(p, X1, rtRegular, r, C1);
    Piece(X1, X2, rtRegular);
    Piece(X2, q, rtRegular, r, C2);
}

}  // namespace pzw
