// The punching-load sketch of the load input: the load-introduction area reaching halfway to the
// neighbouring columns, one neighbouring column with its axes, and the span's dimension chain.
#include <algorithm>
#include <cmath>

#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/text.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {

namespace {

// Draws the plan sketch around the column of a position, with one builder each for the load area,
// a neighbouring column and its dimension chain. The builders share no stored state: they work out
// the column centre C and the half sizes anew, so neighbour and chain line up only while both use
// the same formulas. A neighbour's centre lies one span plus half a column size from C, and the
// load area normally ends halfway there.
constexpr TPoint3D kDurchstanzlastZ{0, 0, 1};

// The neighbour and its chain both ask here, so they switch to the fixed wall sizes together.
bool IsWandEndeOderEcke(const TCustomStuetze& s) {
    return s.FTyp == stWandEnde || s.FTyp == stWandEcke;
}

// The column outline and its centre (the corner midpoint of a wall corner).
TPoint3DList Outline(const TPZWPosition& aPosition, TPoint3D& aCentre) {
    TPoint3DList points;
    aPosition.GetStuetzeDrawingPoints(&points);
    aCentre = points.GetCenter();
    if (aPosition.FStuetze->FTyp == stWandEcke && points.Count() > 2) aCentre = points[0].Middle(points[2]);
    return points;
}

// Supplies the number for the text of the chain; the geometry reads the same load fields directly.
double Span(const TCustomLoad& aLoad, TNachbarStuetzeType aSide) {
    switch (aSide) {
        case nstLinks:
            return aLoad.FLLinks.Value();
        case nstRechts:
            return aLoad.FLRechts.Value();
        case nstOben:
            return aLoad.FLOben.Value();
        case nstUnten:
            return aLoad.FLUnten.Value();
    }
    return 0;
}

void Achslinie(const TDrawFunctions& DF, const TPoint3D& P1, const TPoint3D& P2) {
    if (TLine_* line = DF.addLine(P1, P2, 7, 1)) line->SetLineTypeID(3);
}

}  // namespace

void TCustomAnbauteil::BuildLasteinleitungsflaeche_Durchstanzlast(const TPZWPosition& aPosition,
                                                                  const TDrawFunctions& DF) {
    DF.SetLayer("Raender");
    const double t = TextHeight(DF, 1);
    DF.NewCon("Beton", "", sortorder::kLasteinleitungsflaeche, false);
    TPoint3D C;
    const TPoint3DList P = Outline(aPosition, C);
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TCustomLoad& load = *aPosition.FLoad;
    // Half sizes of the column. The wall shapes take them from outline points: half the sum of two
    // absolute coordinates is half their distance if they lie on either side of the origin, so
    // -150 and 150 give 150.
    double hx = s.FA.GetValue() / 2, hy = s.FB.GetValue() / 2;
    if (s.FTyp == stWandEnde && P.Count() > 1) {
        hx = s.FB.GetValue() / 2;
        hy = (std::abs(P[0].y) + std::abs(P[1].y)) / 2;
    } else if (s.FTyp == stWandEcke && P.Count() > 2) {
        hx = (std::abs(P[0].x) + std::abs(P[2].x)) / 2;
        hy = (std::abs(P[0].y) + std::abs(P[2].y)) / 2;
    }
    // The neighbour's centre is h + S away, and the area reaches half of that: h = 200 and S =
    // 5000 give 2600. The maximum keeps the area from ending inside the column: for S = 0 the half
    // would be 100, so 200 is used.
    const auto f = [](double h, double S) { return std::max(h, (h + S) / 2); };
    // An edge distance larger than the span takes its place. With no span, an edge distance of 600
    // and hx = 200 the area reaches 400.
    const double ra = s.FRandA.GetValue(), rb = s.FRandB.GetValue();
    const double l = f(hx, std::max(load.FLLinks.Value(), ra)),
                 r = f(hx, std::max(load.FLRechts.Value(), ra));
    const double o = f(hy, std::max(load.FLOben.Value(), rb)), u = f(hy, std::max(load.FLUnten.Value(), rb));
    const TPoint3D P1 = C.Add(-l, o, 0), P2 = C.Add(-l, -u, 0), P3 = C.Add(r, -u, 0), P4 = C.Add(r, o, 0);
    if (TSolid_* area = DF.addSolid(254, TFourPoints{P1, P2, P3, P4}, kDurchstanzlastZ))
        area->EnableLightning(false);
    if (TLWPolyline_* outline = DF.addPoly(7, kDurchstanzlastZ, {P1, P2, P3, P4}, {}, 0, 1)) {
        outline->SetLineWidth(1);
        outline->SetLineTypeID(1);
        outline->EnableLightning(false);
    }
    if (TMText_* caption = DF.addText(GetRes(400137, ""), {P1.x, P2.y - t, 0}, kDurchstanzlastZ, 1, t, 0))
        caption->SetColIndex(7);
}

void TCustomAnbauteil::BuildNachbarStuetze_Durchstanzlast(const TPZWPosition& aPosition,
                                                          const TDrawFunctions& DF,
                                                          TNachbarStuetzeType aNachbarStuetzeType) {
    DF.SetLayer("Raender");
    TPoint3D C;
    TPoint3DList L = Outline(aPosition, C);
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TCustomLoad& load = *aPosition.FLoad;
    const bool wand = IsWandEndeOderEcke(s);
    if (wand) {
        // The fixed rectangle measures Mm(400) by Mm(200). hx, hy, sa and sb below repeat these
        // sizes and have to change with it.
        const double x0 = s.FTyp == stWandEcke ? C.x : 0;
        L.Clear();
        L.Add(x0 - Mm(200), C.y + Mm(100), 0);
        L.Add(x0 + Mm(200), C.y + Mm(100), 0);
        L.Add(x0 + Mm(200), C.y - Mm(100), 0);
        L.Add(x0 - Mm(200), C.y - Mm(100), 0);
    }
    const double hx = wand ? Mm(200) : s.FA.GetValue() / 2, hy = wand ? Mm(100) : s.FB.GetValue() / 2;
    // The outline moves by the span plus half a column size along one axis: a span of 5000 and FA
    // = 400 give 5200.
    TPoint3D shift;
    switch (aNachbarStuetzeType) {
        case nstLinks:
            shift = {-(load.FLLinks.Value() + hx), 0, 0};
            break;
        case nstRechts:
            shift = {load.FLRechts.Value() + hx, 0, 0};
            break;
        case nstOben:
            shift = {0, load.FLOben.Value() + hy, 0};
            break;
        case nstUnten:
            shift = {0, -(load.FLUnten.Value() + hy), 0};
            break;
    }
    TPointList moved;
    for (int i = 0; i < L.Count(); ++i) moved.push_back(L[i].Add(shift));
    // The enumeration value is added to a base number, so the order of TNachbarStuetzeType is tied
    // to the sort numbers. The dimension chain of a side uses the same number as this outline.
    DF.NewCon("Beton", "", sortorder::kNachbarstuetzeLinks + static_cast<int>(aNachbarStuetzeType), true);
    if (TLWPolyline_* outline = DF.addPoly(252, kDurchstanzlastZ, moved, {}, 0, 1)) {
        outline->SetLineWidth(3);
        outline->EnableLightning(false);
    }
    DF.NewCon("Beton", "", sortorder::kNachbarstuetzeAchsen, false);
    TPoint3DList movedList;
    for (const TPoint3D& q : moved) movedList.Add(q.x, q.y, q.z);
    const TPoint3D N = movedList.GetCenter();
    const double sa = wand ? Mm(400) : s.FA.GetValue(), sb = wand ? Mm(200) : s.FB.GetValue();
    // The axis runs from the loaded column through the neighbour and a full column size past its
    // centre, so it sticks out half a size beyond the far face.
    switch (aNachbarStuetzeType) {
        case nstLinks:
            Achslinie(DF, C, N.DecX(sa));
            break;
        case nstRechts:
            Achslinie(DF, C, N.IncX(sa));
            break;
        case nstOben:
            Achslinie(DF, C, N.IncY(sb));
            break;
        case nstUnten:
            Achslinie(DF, C, N.DecY(sb));
            break;
    }
    const double lo = load.FLOben.Value(), lu = load.FLUnten.Value();
    const double ll = load.FLLinks.Value(), lr = load.FLRechts.Value();
    if (aNachbarStuetzeType == nstLinks || aNachbarStuetzeType == nstRechts) {
        // The cross axis is halved towards a slab edge: lo = 4000 and sb = 400 give 2200 there and
        // 4400 otherwise.
        Achslinie(DF, N, N.IncY(s.IsRandOben() ? lo / 2 + sb / 2 : lo + sb));
        Achslinie(DF, N, N.DecY(s.IsRandUnten() ? lu / 2 + sb / 2 : lu + sb));
    } else {
        Achslinie(DF, N, N.IncX(s.IsRandRechts() ? lr / 2 + sa / 2 : lr + sa));
        Achslinie(DF, N, N.DecX(s.IsRandLinks() ? ll / 2 + sa / 2 : ll + sa));
    }
}

void TCustomAnbauteil::BuildNachbarStuetzeMasskette_Durchstanzlast(const TPZWPosition& aPosition,
                                                                   const TDrawFunctions& DF,
                                                                   const TAddMasskettePZWFunc& aAddMasskette,
                                                                   TNachbarStuetzeType aNachbarStuetzeType) {
    DF.SetLayer("Raender");
    TPoint3D C;
    Outline(aPosition, C);
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TCustomLoad& load = *aPosition.FLoad;
    const bool wand = IsWandEndeOderEcke(s);
    const double hx = wand ? Mm(200) : s.FA.GetValue() / 2, hy = wand ? Mm(100) : s.FB.GetValue() / 2;
    // Rounds to whole drawing units; in the default rounding mode a half goes to the even
    // neighbour.
    const auto rnd = [](double v) { return std::nearbyint(v); };
    TPoint3D P1, P2, direction;
    int attachment = 2;
    switch (aNachbarStuetzeType) {
        case nstLinks:
        case nstRechts: {
            // The chain lies level with the far face of the lower neighbour, whose centre is one
            // span plus hy away: a span of 4000 and hy = 200 give 4400. For the upper and lower
            // sides the same rule applies to the right.
            const double dy = rnd(load.FLUnten.Value() + 2 * hy);
            const double dx = aNachbarStuetzeType == nstLinks ? -rnd(load.FLLinks.Value() + hx)
                                                              : rnd(load.FLRechts.Value() + hx);
            P1 = C.Add(0, -dy, 0);
            P2 = C.Add(dx, -dy, 0);
            direction = {0, -1, 0};
            break;
        }
        case nstOben:
        case nstUnten: {
            const double dx = rnd(load.FLRechts.Value() + 2 * hx);
            const double dy = aNachbarStuetzeType == nstOben ? rnd(load.FLOben.Value() + hy)
                                                             : -rnd(load.FLUnten.Value() + hy);
            P1 = C.Add(dx, 0, 0);
            P2 = C.Add(dx, dy, 0);
            direction = {1, 0, 0};
            attachment = 4;
            break;
        }
    }
    DF.NewCon("Beton", "", sortorder::kNachbarstuetzeLinks + static_cast<int>(aNachbarStuetzeType), true);
    // The chain function returns the place for the text, so it has to run first. The text shows
    // the span as entered, while the chain runs from centre to centre and is longer by hx or hy.
    const TPoint3D at = aAddMasskette(P1, P2, direction, 144, amMiddle, 125, 125);
    if (TMText_* text = DF.addText(LengthToStr(true, Span(load, aNachbarStuetzeType)), at, kDurchstanzlastZ,
                                   attachment, DF.GetMassTextHight(), 0))
        text->SetColIndex(144);
}

}  // namespace pzw
