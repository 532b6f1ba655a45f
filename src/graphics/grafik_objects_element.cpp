// The element slab: the edge of the precast plate, the lattice girder body and the assembly and
// shear lattice girders in plan and in 3D.
#include <algorithm>
#include <cmath>

#include "cad/document.h"
#include "cad/hatch.h"
#include "cad/lwpolyline.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "design/rundschnitt_ec2.h"
#include "geometry/intersections.h"
#include "geometry/point_utils.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/results/result_eu.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Lays lattice girders as parallel lines over the slab and draws the precast plate's outline round
// the column and its strip in the section. MakeSweep turns one girder type into a TGirderSweep;
// MontageSweep and SchubSweep add the inner area to keep free and the outer outline. ForEachLine
// walks the lines up and down from the axis, LinePieces cuts a line into a left and a right piece,
// and SweepPlan or Sweep3D draws these as panels or plain lines. The two sweep builders also set
// the layer and construction, so they must run before the drawing.
constexpr TPoint3D kElementZ{0, 0, 1};
// Most girder lines of one pass; a slab is never that wide at any sensible spacing.
constexpr int cMaxGirderLines = 10000;

// Which girder a sweep lays and in which direction its lines run.
struct TGirderSweep {
    bool Schub = false;                 // shear girders (else assembly girders)
    bool AlongY = false;                // lines x = c (else lines y = c)
    double e = 0, a = 0, b = 0, h = 0;  // spacing, diagonal spacing, width, height (display unit)
    double y0 = 0;                      // offset of the first upward line
    double m = 0;                       // clearance at wall ends and wall corners
    double f = 0;                       // half the joint width
    // Typ, B and C are copied from the column because LinePieces needs them on lines that miss
    // Innen at a wall end or wall corner.
    TStuetzentyp Typ = stEckig;
    double B = 0, C = 0;
    // Both outlines are in plan coordinates; the pieces of a line run from Aussen to Innen on
    // either side of the column.
    TPointList Innen, Aussen;

    // The point at u along the girder on the line c.
    TPoint3D At(double u, double c, double z) const { return AlongY ? TPoint3D{c, u, z} : TPoint3D{u, c, z}; }
    // U is the coordinate along a girder and V the one across it, the reverse of At. With AlongY
    // the point (2, 5) gives U = 5 and V = 2, so the walk over the lines needs no case for the
    // direction.
    double U(const TPoint3D& p) const { return AlongY ? p.y : p.x; }
    double V(const TPoint3D& p) const { return AlongY ? p.x : p.y; }
};

// The tolerance is finer than the rounding step of a double, so in effect both values must be
// identical. That holds for the callers because they compare with the very value a pass starts
// from: y0 upward, and -e downward for assembly girders, whose y0 is 0. A line reached by adding
// spacings could miss the match.
bool SameLine(double c1, double c2) {
    return std::abs(c1 - c2) <= std::max(1e-16, 1e-16 * std::min(std::abs(c1), std::abs(c2)));
}

// The ends of the two pieces of one line and whether each piece is drawn.
struct TLinePieces {
    double L = 0, R = 0;  // slab ends
    double E = 0, S = 0;  // column-side ends of the left and the right piece
    double Far = 0;       // the larger coordinate of the first and the last outer hit (spacing dimension)
    // Cleared for upward lines at a wall corner, which then get their left piece alone.
    bool DrawRight = true;
};

// One line of the sweep; false when it misses the outer outline.
bool LinePieces(const TGirderSweep& W, double c, bool aUpward, bool aPlan, TLinePieces& P) {
    TPoint3DList I, O;
    IntersectLinePolygon(W.At(-10, c, 0), W.At(10, c, 0), W.Innen, I, false);
    IntersectLinePolygon(W.At(-10, c, 0), W.At(10, c, 0), W.Aussen, O, false);
    // Without an outer hit the line has no extent on the slab and the caller skips it, together
    // with a dimension chain it might have carried.
    if (O.Count() == 0) return false;
    P.L = W.U(O[0]);
    P.R = W.U(O[O.Count() - 1]);
    P.Far = std::max(P.L, P.R);
    if (P.L > P.R) std::swap(P.L, P.R);
    P.DrawRight = !(aUpward && W.Typ == stWandEcke);
    if (I.Count() > 0) {
        const double first = W.U(I[0]), last = W.U(I[I.Count() - 1]);
        // The inner hits bound the strip that stays free at the column. In plan they are sorted,
        // so E is the left end of the strip whatever order the hits arrive in; LayPanels steps
        // left from E and right from S.
        if (aPlan) {
            P.E = std::min(first, last);
            P.S = std::max(first, last);
        } else if (W.Schub && !W.AlongY) {
            P.E = I.MinX();
            P.S = I.MaxX();
        } else if (!W.Schub && !W.AlongY && !aUpward) {
            P.E = first;
            P.S = last;
        } else {
            P.E = last;
            P.S = first;
        }
        return true;
    }
    // The line passes beside the inner area, so just the joint about u = 0 stays free: with f =
    // 0.02 the left piece ends at -0.02 and the right one begins at 0.02.
    P.E = -W.f;
    P.S = W.f;
    // At a wall corner the left piece stops before the wall: joint, half of C and clearance. With
    // f = 0.02, C = 0.2 and m = 0.025 it ends at -0.145.
    if (aUpward && W.Typ == stWandEcke) P.E = -(W.f + W.C / 2 + W.m);
    // At a wall end both pieces keep half of B more clear, but just for lines along x.
    if (aUpward && !W.AlongY && W.Typ == stWandEnde) {
        P.E = -(W.f + W.B / 2 + W.m);
        P.S = W.f + W.B / 2 + W.m;
    }
    return true;
}

// Calls aLine(c, upward) for every line of both passes.
template <class F>
void ForEachLine(const TGirderSweep& W, F&& aLine) {
    // A spacing of zero or less would leave the loops here and in LayPanels on the spot or send
    // them the wrong way. Written as !(x > 0), the test rejects NaN as well.
    if (!(W.e > 0) || !(W.a > 0)) return;
    // Starting from 0 keeps the axis within the range even if the outline lies wholly on one side;
    // an empty outline gives lo = hi = 0 and no lines.
    double lo = 0, hi = 0;
    for (const TPoint3D& p : W.Aussen) {
        lo = std::min(lo, W.V(p));
        hi = std::max(hi, W.V(p));
    }
    int n = 0;
    // Lines on the outline itself are left out. For an outline from -1.4 to 1.4 and e = 0.6,
    // assembly girders get 0, 0.6 and 1.2 upward and -0.6 and -1.2 downward. Shear girders start
    // at y0 = 0.3 and get 0.3 and 0.9, then -0.3 and -0.9, so the spacing across the axis is e
    // too.
    for (double c = W.y0; c < hi && n < cMaxGirderLines; c += W.e, ++n) aLine(c, true, hi, lo);
    n = 0;
    // The assembly girders' downward pass starts one spacing below the axis line, the shear
    // girders' half a spacing below the axis.
    const double down = W.Schub ? -W.y0 : -W.y0 - W.e;
    for (double c = down; c > lo && n < cMaxGirderLines; c -= W.e, ++n) aLine(c, false, hi, lo);
}

// Writes the spacing at the text point returned by the chain; addText can yield no entity, hence
// the check before colouring it.
void DimensionText(const TDrawFunctions& DF, const TPoint3D& at, double e, int aFlag71, double aHeight) {
    if (TMText_* t = DF.addText(TCustomAnbauteil::LengthToStr(false, e), at, kElementZ, aFlag71, aHeight, 0))
        t->SetColIndex(256);
}

// A panel that overlaps an opening is dropped whole, not trimmed, so the row of panels shows a gap
// of full panel lengths there.
bool OverlapsOpening(const TPZWPosition& aPosition, const TPointList& aPanel) {
    const TAussparungList& gaps = aPosition.FBeton->FAussparungen;
    for (int i = 0; i < gaps.Count(); ++i)
        if (PolygonsOverlap(aPanel, gaps[i].Border().ToPointList())) return true;
    return false;
}

// One plan panel between u_n (column side) and u_f on the line c.
void DrawPanel(const TPZWPosition& aPosition, const TDrawFunctions& DF, const TGirderSweep& W, double c,
               double un, double uf, double s) {
    // The corners run round the panel: P0 and P1 at the column side, P2 and P3 at the far side.
    // The lines below depend on that order, as P0-P3 and P1-P2 become the edges along the girder
    // and P0-P2 and P1-P3 the cross.
    const TPoint3D P0 = W.At(un, c - W.b / 2, -1), P1 = W.At(un, c + W.b / 2, -1);
    const TPoint3D P2 = W.At(uf, c + W.b / 2, -1), P3 = W.At(uf, c - W.b / 2, -1);
    if (OverlapsOpening(aPosition, {P0, P1, P2, P3})) return;
    if (!W.Schub) {
        DF.addLine(P0, P3, 256, 1);
        DF.addLine(P1, P2, 256, 1);
        DF.addLine(P0, P2, 256, 1);
        DF.addLine(P1, P3, 256, 1);
        DF.addLine(P0.Middle(P1), P2.Middle(P3), 256, 1);
        return;
    }
    if (TLWPolyline_* poly = DF.addPoly(256, kElementZ, {P0, P1, P2, P3}, {}, -1.0, 1))
        poly->EnableLightning(false);
    const TPoint3D tip = W.At(un, c, -1);
    // s points from the far end back towards the tip: LayPanels passes 1 for panels going left and
    // -1 for panels going right. The sloping lines so begin 20 inside the far edge in both
    // directions.
    DF.addLine(W.At(uf + 20 * s, c + W.b / 2, -1), tip, 256, 1);
    DF.addLine(W.At(uf + 20 * s, c - W.b / 2, -1), tip, 256, 1);
    DF.addLine(tip, W.At(uf, c, -1), 256, 1);
}

void LayPanels(const TPZWPosition& aPosition, const TDrawFunctions& DF, const TGirderSweep& W, double c,
               const TLinePieces& P, bool aLeft) {
    // Whole panels are laid from the column outward and a shorter rest stays empty. With E = -0.3,
    // L = -1.0 and a = 0.2 the panels end at -0.5, -0.7 and -0.9; the next would reach -1.1, past
    // the slab.
    int n = 0;
    if (aLeft) {
        for (double x = P.E; x - W.a > P.L && n < cMaxGirderLines; x -= W.a, ++n)
            DrawPanel(aPosition, DF, W, c, x, x - W.a, 1);
    } else {
        for (double x = P.S; x + W.a < P.R && n < cMaxGirderLines; x += W.a, ++n)
            DrawPanel(aPosition, DF, W, c, x, x + W.a, -1);
    }
}

void SweepPlan(const TPZWPosition& aPosition, const TDrawFunctions& DF,
               const TAddMasskettePZWFunc& aAddMasskette, const TGirderSweep& W, double aTextHeight) {
    ForEachLine(W, [&](double c, bool up, double hi, double lo) {
        TLinePieces P;
        if (!LinePieces(W, c, up, true, P)) return;
        const double far = P.Far;
        const bool first = up && SameLine(c, W.y0);
        // Lines along y get one spacing chain, on the first upward line and beyond its far end,
        // for assembly and shear girders alike.
        if (W.AlongY && first) {
            const TPoint3D T =
                aAddMasskette({c, far, 0}, {c + W.e, far, 0}, {0, 1, 0}, 256, amMiddle, 125, 125);
            DimensionText(DF, T, W.e, 8, aTextHeight);
        } else if (!W.AlongY && !W.Schub) {
            // Assembly girders along x show the spacing above the axis and again below it, each
            // time if the neighbouring line still falls inside the outline. The downward pass is
            // recognised by its first line at -e.
            if (first && c + W.e < hi) {
                const TPoint3D T =
                    aAddMasskette({far, c, 0}, {far, c + W.e, 0}, {1, 0, 0}, 256, amMiddle, 125, 125);
                DimensionText(DF, T, W.e, 4, aTextHeight);
            } else if (!up && SameLine(c, -W.e) && c - W.e > lo) {
                const TPoint3D T =
                    aAddMasskette({far, c, 0}, {far, c - W.e, 0}, {1, 0, 0}, 256, amMiddle, 125, 125);
                DimensionText(DF, T, W.e, 4, aTextHeight);
            }
        } else if (!W.AlongY && W.Schub && first && P.E - W.a > P.L) {
            // For shear girders c is e / 2 here, so the chain spans the axis from -e / 2 to e / 2.
            // It is left out where the left piece has no room for a single panel.
            const TPoint3D T = aAddMasskette({far, c - W.e, 0}, {far, c, 0}, {1, 0, 0}, 256, amP2, 125, 125);
            DimensionText(DF, T, W.e, 4, aTextHeight);
        }
        LayPanels(aPosition, DF, W, c, P, true);
        if (P.DrawRight) LayPanels(aPosition, DF, W, c, P, false);
    });
}

void Sweep3D(const TDrawFunctions& DF, const TGirderSweep& W) {
    const auto piece = [&](double c, double u1, double u2) {
        const TPoint3D p1 = W.At(u1, c, W.h), p2 = W.At(u2, c, W.h);
        // A piece shorter than one diagonal spacing could hold no girder panel and is left out;
        // longer ones become a single line at girder height instead of panels.
        if (p1.Distance(p2) < W.a) return;
        if (TLine_* line = DF.addLine(p1, p2, 256, 2)) {
            line->SetLineTypeID(3);
            line->SetLineTypeScale(0.5);
        }
    };
    ForEachLine(W, [&](double c, bool up, double, double) {
        TLinePieces P;
        if (!LinePieces(W, c, up, false, P)) return;
        piece(c, P.L, P.E);
        if (P.DrawRight) piece(c, P.S, P.R);
    });
}

TGirderSweep MakeSweep(const TPZWPosition& aPosition, const TGittertraeger& G, bool aSchub) {
    TGirderSweep W;
    W.Schub = aSchub;
    W.AlongY = aPosition.FElementdecke->FAusrichtung == stay;
    // The girder's dimensions are held in millimetres and converted here, so that the sweep can
    // mix them with slab coordinates.
    const auto mm = [](double v) { return TLengthValue::ConvertedValue(v, lu_mm); };
    W.e = mm(G.FAbstandGittertraeger);
    W.a = mm(G.FAbstandDiagonalen);
    W.b = mm(G.FTraegerbreite);
    W.h = mm(G.FTraegerhoehe);
    W.y0 = aSchub ? W.e / 2 : 0;
    W.m = aSchub ? 25 : mm(25);
    // Stored as half the width because LinePieces opens the joint to both sides of the axis;
    // MontageSweep passes the full width as a radius instead.
    W.f = aPosition.FBeton->FFugenbreite.Value() / 2;
    W.Typ = aPosition.FStuetze->FTyp;
    W.B = aPosition.FStuetze->B();
    W.C = aPosition.FStuetze->C();
    return W;
}

// The control perimeter at aRadius from the column, returned as a closed area to serve as the
// inner outline of a sweep.
TPointList ControlArea(const TPZWPosition& aPosition, double aRadius) {
    TRundschnittEC2 r;
    r.InitRundschnitt(*aPosition.FStuetze, *aPosition.FBeton, aPosition.FBeton->Nutzhoehe(), aRadius, false);
    return r.AsArea();
}

// Girders are drawn for these two directions; with another setting the sweep is still built, so
// layer and construction exist but stay empty.
bool OrientationDrawn(const TPZWPosition& aPosition) {
    const TAusrichtung a = aPosition.FElementdecke->FAusrichtung;
    return a == stax || a == stay;
}

TGirderSweep MontageSweep(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    DF.SetLayer("Montagegittertraeger");
    DF.NewCon("Montagegittertraeger", "Montagegittertraeger", sortorder::kMontagegittertraeger, false);
    TGirderSweep W = MakeSweep(aPosition, *aPosition.FElementdecke->FMontagegittertraeger, false);
    W.Innen = ControlArea(aPosition,
                          aPosition.FBeton->FFugenbreite.Value() + TLengthValue::ConvertedValue(25, lu_mm));
    // The outer outline comes from the plan corners of the slab even when the sweep is meant for
    // the 3D view.
    TPoint3DList corners;
    aPosition.GetBetonEckenPoints(&corners, ga2D_Draufsicht);
    W.Aussen = corners.ToPointList();
    return W;
}

// Null if there is no current result, if it is not a TCustomECResult or if it has no element-slab
// part. The pointer stays owned by the result.
const TElementdeckenResult* ElementResult(const TPZWPosition& aPosition) {
    const auto* ec = dynamic_cast<const TCustomECResult*>(aPosition.CurrentResult());
    return ec ? ec->FElementDeckenResult.get() : nullptr;
}

TGirderSweep SchubSweep(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    DF.SetLayer("Schubgittertraeger");
    DF.NewCon("Schubgittertraeger", "Schubgittertraeger", sortorder::kSchubgittertraeger, false);
    TGirderSweep W = MakeSweep(aPosition, *aPosition.FElementdecke->FSchubgittertraeger, true);
    const TCustomResult* result = aPosition.CurrentResult();
    // The inner radius is the result's FBereichC; before a calculation 1.5 times the effective
    // depth stands in for it.
    W.Innen = ControlArea(aPosition, result ? result->FBereichC : 1.5 * aPosition.FBeton->Nutzhoehe());
    const TDblRect r = aPosition.GetRect_Schubbewehrung();
    W.Aussen = {{r.Left, r.Bottom, 0}, {r.Right, r.Bottom, 0}, {r.Right, r.Top, 0}, {r.Left, r.Top, 0}};
    return W;
}

}  // namespace

// Turns counter-clockwise about the z axis and leaves z alone: (1, 0) by 90 degrees becomes (0,
// 1).
TPoint3D RotatePointZ(const TPoint3D& aPoint, double aAngleInDeg) {
    const double t = aAngleInDeg * M_PI / 180.0;
    return {aPoint.x * std::cos(t) - aPoint.y * std::sin(t), aPoint.x * std::sin(t) + aPoint.y * std::cos(t),
            aPoint.z};
}

void RotatePointListZ(TPointList& aList, double aAngleInDeg) {
    for (TPoint3D& p : aList) p = RotatePointZ(p, aAngleInDeg);
}

// ---- the girder body ----

void TCustomAnbauteil::DrawGittertraeger(const TPZWPosition*, const TDrawFunctions& DF,
                                         const TGittertraeger* aGittertraeger, const TPoint3D& aPoint3DStart,
                                         double width, double angle) {
    if (aGittertraeger == nullptr) return;
    DF.SetLayer("Raender");
    const TGittertraeger& G = *aGittertraeger;
    const auto mm = [](double v) { return TLengthValue::ConvertedValue(v, lu_mm); };
    const double dug = mm(G.FDurchmesserUntergurt), dog = mm(G.FDurchmesserObergurt);
    const double dds = mm(G.FDurchmesserDiagonalstab), b = mm(G.FTraegerbreite), h = mm(G.FTraegerhoehe);
    const double a = mm(G.FAbstandDiagonalen);
    // Each bar is one bar body of its diameter, bent at every inner node.
    const auto draw = [&](TPointList aBar, double aDurchmesser) {
        // The bar is rotated about the local origin first and then moved to the start point; the
        // other order would swing the start point round as well. The list is a copy, so the
        // diagonal can be reused below.
        RotatePointListZ(aBar, angle);
        MovePointList(aBar, aPoint3DStart);
        ZeichneStabzug_3D(aBar, DF, aDurchmesser);
    };
    // In the local frame the girder runs along x from 0 to width, its lower chords at y = 0 and y
    // = -b and the upper chord midway between them at height h.
    draw({{0, 0, 0}, {width, 0, 0}}, dug);
    draw({{0, -b, 0}, {width, -b, 0}}, dug);
    draw({{0, -b / 2, h}, {width, -b / 2, h}}, dog);
    if (!(a > 0)) return;
    // The diagonals touch the chords from inside, their centres one sum of radii away. With b =
    // 100, lower chord 6, upper chord 10 and diagonal 6, yB is -6 and yT is -42.
    const double yB = -(dug + dds) / 2, yT = -b / 2 + (dog + dds) / 2;
    TPointList diagonal{{0, yB, 0}};
    // Whole diagonal spacings alone are filled: a width of 500 with a = 200 gives two, and the
    // last 100 keep the chords without diagonals.
    const long long n = static_cast<long long>(std::floor(std::abs(width / a)));
    for (long long i = 0; i < n && i < cMaxGirderLines; ++i) {
        // Assembly girders have their top node midway, a shear girder directly above the lower
        // one, so its bar rises upright and slopes down. With a = 200 the tops lie at 100 and 300
        // or at 0 and 200.
        const double top = G.FTyp == gttSchub ? i * a : a / 2 + i * a;
        diagonal.push_back({top, yT, h});
        diagonal.push_back({(i + 1) * a, yB, 0});
    }
    draw(diagonal, dds);
    // The second diagonal is the first mirrored at y = -b / 2. Even points are the lower nodes,
    // odd ones the upper nodes. In the example above -6 becomes -94 and -42 becomes -58, on the
    // other side of the upper chord.
    TPointList second = diagonal;
    for (std::size_t i = 0; i < second.size(); ++i) {
        second[i].y += dug - b + dds;
        if (i % 2 == 1) second[i].y += b - (dug + dog + 2 * dds);
    }
    draw(second, dds);
}

// ---- assembly and shear girders ----

void TCustomAnbauteil::BuildMontagegittertraeger_2DDraufsicht(const TPZWPosition& aPosition,
                                                              const TDrawFunctions& DF,
                                                              const TAddMasskettePZWFunc& aAddMasskette) {
    const TGirderSweep W = MontageSweep(aPosition, DF);
    if (OrientationDrawn(aPosition)) SweepPlan(aPosition, DF, aAddMasskette, W, TextHeight(DF, 1));
}

void TCustomAnbauteil::BuildMontagegittertraeger_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const TGirderSweep W = MontageSweep(aPosition, DF);
    if (OrientationDrawn(aPosition)) Sweep3D(DF, W);
}

void TCustomAnbauteil::BuildSchubgittertraeger_2DDraufsicht(const TPZWPosition& aPosition,
                                                            const TDrawFunctions& DF,
                                                            const TAddMasskettePZWFunc& aAddMasskette) {
    const TGirderSweep W = SchubSweep(aPosition, DF);
    if (OrientationDrawn(aPosition)) SweepPlan(aPosition, DF, aAddMasskette, W, TextHeight(DF, 1));
}

void TCustomAnbauteil::BuildSchubgittertraeger_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const TGirderSweep W = SchubSweep(aPosition, DF);
    if (OrientationDrawn(aPosition)) Sweep3D(DF, W);
}

void TCustomAnbauteil::BuildSchubgittertraegerArea(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    DF.SetLayer("Schubgittertraeger");
    DF.NewCon("Schubgittertraeger", "Schubgittertraeger Area", sortorder::kSchubgittertraegerArea, false);
    // The zone reaches r beyond the column's sides; without an element-slab result r falls back to
    // 700.
    const TElementdeckenResult* er = ElementResult(aPosition);
    const double r = er ? er->Fr3 : 700;
    const double hx = aPosition.FStuetze->A() / 2 + r, hy = aPosition.FStuetze->B() / 2 + r;
    if (TLWPolyline_* poly =
            DF.addPoly(6, kElementZ, {{-hx, -hy, 1}, {hx, -hy, 1}, {hx, hy, 1}, {-hx, hy, 1}}, {}, 1.0, 1))
        poly->EnableLightning(false);
}

// ---- the precast plate ----

void TCustomAnbauteil::BuildElementplatte_2DDraufsicht(const TPZWPosition& aPosition,
                                                       const TDrawFunctions& DF) {
    DF.SetLayer("Elementplatte");
    DF.NewCon("Beton", "Platte", sortorder::kPlatte, false);
    const TCustomStuetze& s = *aPosition.FStuetze;
    const double a = s.A() / 2, b = s.B() / 2, c = s.C() / 2;
    const double f = aPosition.FBeton->FFugenbreite.Value();
    TPoint3DList outline;
    aPosition.GetBetonDrawingPoints(&outline, ga3D);
    TPointList N;
    // Repeats the first point to close the ring; the check keeps front() from being called on an
    // empty list.
    const auto closeN = [&] {
        if (!N.empty()) N.push_back(N.front());
    };
    const auto moved = [](TPointList aPoints, double dx, double dy) {
        MovePointList(aPoints, {dx, dy, 0});
        return aPoints;
    };
    switch (s.FTyp) {
        case stEckig: {
            // The column plus joint, cut back to the slab: at an edge 0.15 from the axis, a = 0.15
            // and f = 0.04 give x2 = 0.15 instead of 0.19.
            const double x1 = std::max(outline.MinX(), -(a + f)), x2 = std::min(outline.MaxX(), a + f);
            const double y1 = std::max(outline.MinY(), -(b + f)), y2 = std::min(outline.MaxY(), b + f);
            N = {{x1, y2, 0}, {x1, y1, 0}, {x2, y1, 0}, {x2, y2, 0}, {x1, y2, 0}};
            break;
        }
        case stRund:
            N = TPointUtils::GetCirclePoints(a + f, 128);
            closeN();
            // The clamping works on the finished ring, so the repeated end point is moved along
            // with the first.
            ClampToRaender(aPosition, N);
            break;
        case stOval:
            if (std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(a))) {
                N = TPointUtils::GetCirclePoints(a + f, 32);
            } else if (a > b) {
                // A half circle on either side, with centres at b - a and a - b; the polyline
                // joins them by straight lines. With a = 0.3, b = 0.1 and f = 0.02 the centres lie
                // at -0.2 and 0.2 and the outline reaches 0.32, which is a + f.
                N = moved(TPointUtils::GetArcPoints(b + f, M_PI / 2, 3 * M_PI / 2, 32, false), b - a, 0);
                const TPointList second =
                    moved(TPointUtils::GetArcPoints(b + f, 3 * M_PI / 2, M_PI / 2, 32, false), a - b, 0);
                N.insert(N.end(), second.begin(), second.end());
            } else {
                N = moved(TPointUtils::GetArcPoints(a + f, 0, M_PI, 32, false), 0, b - a);
                const TPointList second =
                    moved(TPointUtils::GetArcPoints(a + f, M_PI, 0, 32, false), 0, a - b);
                N.insert(N.end(), second.begin(), second.end());
            }
            closeN();
            break;
        case stWandEnde:
            // Open at y = c, where the wall goes on; the joint runs round its two sides and its
            // end.
            N = {{-(b + f), c, 0}, {-(b + f), -(c + f), 0}, {b + f, -(c + f), 0}, {b + f, c, 0}};
            break;
        case stWandEcke:
            // Just the two outer sides of the corner are drawn, so the line stays open at both
            // ends.
            N = {{-(c + f), c, 0}, {-(c + f), -(c + f), 0}, {c, -(c + f), 0}};
            break;
        default:
            break;
    }
    if (TLWPolyline_* poly = DF.addPoly(256, kElementZ, N, {}, 0, 0)) {
        poly->SetLineTypeID(1);
        poly->SetLineWidth(2);
        poly->EnableLightning(false);
    }
}

void TCustomAnbauteil::BuildElementplatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    BuildElementplatte_2DDraufsicht(aPosition, DF);
}

void TCustomAnbauteil::BuildElementplatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                    TCAD_Document&) {
    const double s = GetScale();
    // The strip begins behind the joint, not at the column face, and runs to the end of the
    // section; both ends are scaled like its height.
    const double x1 = (GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value()) * s;
    const double x2 = GetSchnittBreite(aPosition) * s;
    DF.SetLayer("Elementplatte");
    THatch_* hatch = DF.addHatch(256, 0);
    if (!hatch) return;
    const TPointList strip{{x1, 0, 0}, {x2, 0, 0}, {x2, 50 * s, 0}, {x1, 50 * s, 0}};
    // A bulge of 0 at each point keeps the four sides straight; the bulge list must be as long as
    // the strip.
    hatch->NewPath(7).AddLWPolyLine(1, 1, 0, kElementZ, 0, strip, TBulgeList(strip.size(), 0.0), 1, 0, 0);
    hatch->SetName("_USER");
    THatchpatterndata l1, l2;
    // Two line families at 45 and 135 degrees form a cross hatch. Each offset is perpendicular to
    // its own lines, so the families are equally wide apart.
    l1.PatternLineAngle = 0.7853981633974483;
    l1.PatternLineOffset = {-1.25, 1.25};
    l2.PatternLineAngle = 2.356194490192345;
    l2.PatternLineOffset = {-1.25, -1.25};
    hatch->SetPatternLineData({l1, l2});
    hatch->EnableLightning(false);
}

// ---- the element-slab member ----

void TElementDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition,
                                                             const TDrawFunctions& DF,
                                                             const TAddMasskettePZWFunc& aAddMasskette) {
    TMassivDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    const double f = aPosition.FBeton->FFugenbreite.Value();
    // Without a joint there is nothing to measure, and the construction is not created either.
    if (f == 0) return;
    DF.SetLayer("Massketten");
    DF.NewCon("Massketten", "Masskette Beton Fugenbreite f", sortorder::kMassketteFugenbreite, true);
    const double xs = GetStuetzenkanteX(aPosition), h = aPosition.FBeton->Plattendicke(), o = Mm(125) / 3;
    const std::string text = LengthToStr(false, f);
    const double t = TextHeight(DF, 1);
    const TPoint3D p1{xs, h, 0}, p2{xs + f, h, 0};
    // The joint is narrow: its text stands between the ticks only where it fits, else beyond the
    // tick at the column's side.
    const TMassTextSize size = MassTextSize(text, t);
    const TPoint3D at =
        ChainTextAt(DF, p1, p2, {0, 1, 0}, o, aAddMasskette(p1, p2, {0, 1, 0}, 256, amMiddle, o, o),
                    size.Width, size.Height, PlaceChainRowTexts({{p1.x, p2.x, size.Width}}, true)[0]);
    if (TMText_* m = DF.addText(text, at, kElementZ, 8, t, 0)) m->SetColIndex(256);
}

}  // namespace pzw
