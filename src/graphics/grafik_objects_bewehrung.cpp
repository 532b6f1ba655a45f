// The flexural reinforcement of every member: the small bar, bend and rail pieces the builders
// share, the bars in plan (one representative bar per set with its label), in 3D (every bar at
// its spacing and level) and continuous bent bars through a point list.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/text.h"
#include "data/bewehrungsmatten.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/inits.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

// Turns the reinforcement data of a position into drawing entities. The builders for plan and 3D
// read the bar sets and the mat, skip a set whose diameter or spacing is zero, and pass the rest
// to row routines that place bars inside a rectangle. In 3D the levels follow from one reference
// plane and a sign, so the layers stack inwards. The small pieces take points partly in world and
// partly in object coordinates, and mixing these up misplaces a bar. Bent bars are a separate
// path, built corner by corner, with each corner handing the next its starting point.
constexpr TPoint3D kBewehrungZ{0, 0, 1};
constexpr TPoint3D kX{1, 0, 0};
constexpr TPoint3D kY{0, 1, 0};
// No row of bars is walked further than this many steps.
constexpr int kMaxBars = 100000;

}  // namespace

// ---- section pieces ----

void TCustomAnbauteil::ZeichneStabX(const TDrawFunctions& DF, bool aDashed, double aStartX, double aY,
                                    double aZ, double aD, double aEndX, int aColor) {
    DF.SetLayer("Bewehrung");
    // aY is the bar axis, so the strip reaches half a diameter to either side: aY = 100 and aD =
    // 20 give 90 to 110. The corners go round the rectangle, and the edge pairs of the dashed form
    // rely on that order.
    const TPoint3D P1{aStartX, aY + aD / 2, aZ}, P2{aStartX, aY - aD / 2, aZ};
    const TPoint3D P3{aEndX, aY - aD / 2, aZ}, P4{aEndX, aY + aD / 2, aZ};
    // A filled area has no line type to dash, so the dashed form is made of the four edges
    // instead.
    if (!aDashed) {
        if (TSolid_* solid = DF.addSolid(aColor, TFourPoints{P1, P2, P3, P4}, kBewehrungZ))
            solid->EnableLightning(false);
        return;
    }
    for (const auto& [a, b] : {std::pair{P1, P4}, std::pair{P2, P3}, std::pair{P1, P2}, std::pair{P4, P3}}) {
        if (TLine_* line = DF.addLine(a, b, aColor, 1)) {
            line->SetLineTypeID(1);
            line->SetLineTypeScale(0.5);
        }
    }
}

// Draws bars cut across, walking from aEndX towards aStartX with aAbstand as the distance between
// centres. The first circle sits one radius inside aEndX, and the row ends once a centre would
// come closer than one radius to aStartX, so no circle crosses an edge. With aStartX 0, aEndX
// 1000, aD 10 and aAbstand 200 the centres are 995, 795, 595, 395 and 195; the next, -5, is below
// 5 and ends the row.
void TCustomAnbauteil::ZeichneStabQuerschnitte(const TDrawFunctions& DF, bool aDashed, double aStartX,
                                               double aY, double aD, double aAbstand, double aEndX,
                                               int aColor) {
    DF.SetLayer("Bewehrung");
    const double B = aStartX, A = aEndX, r = aD / 2;
    // The edges may come in either order. Start, stop test and step direction depend on this flag
    // and have to change together.
    const bool rueckwaerts = A > B;
    const double limit = Mm(750);
    double x = rueckwaerts ? A - r : A + r;
    for (int i = 0;; ++i) {
        if (rueckwaerts ? x < B + r : x > B - r) break;
        if (TCircle_* circle = DF.addCircle(kBewehrungZ, 0, 0, {x, aY, 0}, r)) {
            circle->EnableLightning(false);
            circle->SetColIndex(static_cast<std::int16_t>(aColor));
            if (aDashed) {
                circle->SetLineTypeID(1);
                // The scale follows the circumference pi * aD, which keeps the number of dashes
                // round the circle the same for thin and thick bars.
                circle->SetLineTypeScale(kPi * aD / 500);
            } else {
                circle->SetVXFlag(1);
            }
        }
        // A spacing of zero stands for a single bar; without this exit x would stay put and the
        // circles would pile up on one spot.
        if (aAbstand == 0 || i > limit) break;
        x += rueckwaerts ? -aAbstand : aAbstand;
    }
}

// P is the outer end of the horizontal bar: x on the outer face of the upright leg, y on the bar
// axis. With aD = 10 and D = 40 the centre is (P.x - 25, P.y + 20), and the quarter circle runs
// from (P.x - 25, P.y) to (P.x - 5, P.y + 20), where the hook leg takes over.
void TCustomAnbauteil::ZeichneBiegungX(const TPoint3D& P, int aColor, double aD,
                                       const TAddRoundArrowFunc& addRoundArrow) {
    const double D = GetBiegerollendurchmesser(aD);
    TRoundArrow_* bend = addRoundArrow(kBewehrungZ, 64, 270, 0, D / 2, std::sqrt(aD / 2), 0, 0,
                                       {P.x - D / 2 - aD / 2, P.y + D / 2, P.z});
    if (!bend) return;
    bend->SetVXFlag(1);
    bend->EnableLightning(false);
    bend->SetColIndex(static_cast<std::int16_t>(aColor));
}

// Continues the bend of ZeichneBiegungX for the same P: the leg begins D / 2 above the bar axis,
// where the arc ends, and its strip from P.x - aD to P.x is centred on that arc end.
void TCustomAnbauteil::ZeichneHakenschenkelX(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                             int aColor, double aD, const TPoint3D& P) {
    const double D = GetBiegerollendurchmesser(aD);
    const double y0 = P.y + D / 2;
    // The hook is cut off at the top cover. The limit is negative because the top face lies at y =
    // 0 in the section: with a cover of 30 the leg goes no higher than -30.
    const double y1 = std::min(y0 + GetHakenlaenge(aD), -aPosition.FBeton->BetondeckungOben());
    const TFourPoints corners{
        TPoint3D{P.x - aD, y0, P.z}, {P.x, y0, P.z}, {P.x, y1, P.z}, {P.x - aD, y1, P.z}};
    if (TSolid_* leg = DF.addSolid(aColor, corners, kBewehrungZ)) leg->EnableLightning(false);
}

// ---- 3D bar pieces ----

void TCustomAnbauteil::ZeichneStab_3D(const TPoint3D& P, const TPoint3D& N, const std::string& aMaterial,
                                      const TDrawFunctions& DF, double aLength, double aD) {
    // The bar is a circle extruded along N; normalising N leaves aLength alone to set the length.
    // P has to be in the object coordinates of N already, so callers convert it with the same
    // normal they pass.
    TCircle_* bar = DF.addCircle(N.Normalize(), aLength, 0, P, aD / 2);
    if (!bar) return;
    bar->SetPrivateBrush(aMaterial);
    bar->SetVXFlag(1);
    bar->SetColIndex(7);
}

// Uses the offsets of ZeichneBiegungX, but in the object plane of N, so P has to be given in those
// coordinates. For the horizontal normals of the row routines that plane stands upright with its y
// axis along world Z, and reversing N mirrors its x axis. One formula therefore puts the centre
// inward of the bar at both ends.
void TCustomAnbauteil::ZeichneBiegung_3D(const TPoint3D& P, const TPoint3D& N, const std::string& aMaterial,
                                         const TAddRoundArrowFunc& addRoundArrow, double aD) {
    const double D = GetBiegerollendurchmesser(aD);
    TRoundArrow_* bend = addRoundArrow(N, 64, 270, 0, D / 2, std::sqrt(aD / 2), 0, 0,
                                       {P.x - D / 2 - aD / 2, P.y + D / 2, P.z});
    if (!bend) return;
    bend->SetColIndex(7);
    bend->SetVXFlag(1);
    bend->EnableLightning(false);
    bend->SetPrivateBrush(aMaterial);
}

// P is a world point here, unlike in the two pieces above, because the clamp needs its real
// height; the conversion comes afterwards. The limit is measured straight up from P.z, so the
// routine suits an upright N. With a thickness of 500, a top cover of 30 and P.z = 60 the leg is
// at most 410 long.
void TCustomAnbauteil::ZeichneHakenschenkel_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                               const std::string& aMaterial, double aD, const TPoint3D& N,
                                               const TPoint3D& P) {
    const TCustomBeton& beton = *aPosition.FBeton;
    const double length = std::min(GetHakenlaenge(aD), beton.Plattendicke() - beton.BetondeckungOben() - P.z);
    const TPoint3D n = N.Normalize();
    ZeichneStab_3D(P.FromWcsToOcs(n), n, aMaterial, DF, length, aD);
}

// ---- rails ----

void TCustomAnbauteil::ZeichneSchiene_2DDraufsicht(const TDrawFunctions& DF, const TPoint3D& P, int aColor,
                                                   double aWidth, double aLength, double aAngle) {
    const TPoint3D E = P.NewPointPolar(aLength, aAngle);
    // Angles are in degrees, and the width is split evenly about the axis from P to E. The points
    // go round the strip: for aAngle = 0 they are top left, bottom left, bottom right and top
    // right.
    const TPointList points{
        P.NewPointPolar(aWidth / 2, aAngle + 90), P.NewPointPolar(aWidth / 2, aAngle - 90),
        E.NewPointPolar(aWidth / 2, aAngle - 90), E.NewPointPolar(aWidth / 2, aAngle + 90)};
    if (TLWPolyline_* rail = DF.addPoly(aColor, kBewehrungZ, points, {}, 0, 1)) rail->EnableLightning(false);
}

void TCustomAnbauteil::ZeichneSchiene_3D(const TDrawFunctions& DF, const TPoint3D& P, double aLength,
                                         double aWidth, double aHeight, const TPoint3D& N) {
    // The cross-section about its lower middle P, shrunk by f about its centre.
    const auto section = [&](double f) {
        // With aHeight = 10, f = 1 spans P.y to P.y + 10 and f = 0.98 spans P.y + 0.1 to P.y +
        // 9.9.
        const double w = f * aWidth / 2, y0 = P.y + (1 - f) * aHeight / 2, y1 = y0 + f * aHeight;
        return TPointList{{P.x - w, y1, P.z}, {P.x - w, y0, P.z}, {P.x + w, y0, P.z}, {P.x + w, y1, P.z}};
    };
    // Two nested extrusions: the full-size one gives the outline and the slightly smaller one
    // carries the steel brush. The difference in size keeps their side faces from coinciding.
    if (TLWPolyline_* outline = DF.addPoly(7, N, section(1.0), {}, aLength, 1)) {
        outline->SetLineWidth(2);
        outline->EnableLightning(false);
    }
    if (TLWPolyline_* body = DF.addPoly(7, N, section(0.98), {}, aLength, 1)) {
        body->SetVXFlag(7);
        body->SetPrivateBrush("Steel");
    }
}

// ---- reinforcement in plan ----

namespace {

// Turns the entered number into a spacing: it is one already, or a count for the static helper, or
// a total count that needs the position itself. The plan routines call this for any mode, but
// PlanLabel prints the result in its EU form only. The last return covers a value outside the
// enumeration.
double PlanSpacing(const TPZWPosition& aPosition, bool aX, double a, TEingabeAbstandType aMode) {
    switch (aMode) {
        case eatAbstand:
            return a;
        case eatAnzahl:
            return aX ? TPZWPosition::GetBewehrungAbstandX_Anzahl_m(a)
                      : TPZWPosition::GetBewehrungAbstandY_Anzahl_m(a);
        case eatAnzahlGesamt:
            return aX ? aPosition.GetBewehrungAbstandX_Anzahl_ges(a)
                      : aPosition.GetBewehrungAbstandY_Anzahl_ges(a);
    }
    return 0;
}

// The label of one bar set in plan.
std::string PlanLabel(const TPZWPosition& aPosition, bool aX, double d, double a, double s, double aBarLength,
                      const TSurfaceValue& aAs, const TLengthValue& aAbstand, TEingabeAbstandType aMode) {
    const std::string area = aAs.AsString(true, true, false, 0);
    char buffer[256];
    // With a total count, a is a number of bars and not a distance, so it leads the label: 8 bars
    // of 14 over a length of 2000 give 8, 14 and l = 2000 mm. This test stands before the EU one
    // and wins if both hold. In MText, \P starts a new line.
    if (aPosition.IsBemessungsvorschriftSIA262() && aMode == eatAnzahlGesamt) {
        std::snprintf(buffer, sizeof buffer, "%.0f\xC3\xB8%.0f; l = %.0f %s\\P(%s/m)", a, d, aBarLength, "mm",
                      area.c_str());
        return buffer;
    }
    // Prints the derived spacing s and not the entered value, so a count also shows up as a
    // distance: diameter 12 with s = 150 reads 12-150, with the area per metre on the second line.
    if (aPosition.IsBemessungsvorschriftEU()) {
        std::snprintf(buffer, sizeof buffer, "\xC3\xB8%.0f-%.0f\\P(%s/m)", d, s, area.c_str());
        return buffer;
    }
    // The remaining codes name a bar by its size: ACI takes the US sizes, the others the CA sizes.
    // Without US reinforcement data the size stays empty and the label begins with the dash.
    std::string size;
    if (const auto* us = dynamic_cast<const TBewehrungUS*>(aPosition.FBewehrung.get())) {
        if (aPosition.IsBemessungsvorschriftACI())
            size = TToStr::ReinforcementBarSizeUS(aX ? us->Phi_x() : us->Phi_y());
        else
            size = TToStr::ReinforcementBarSizeCA(aX ? us->Phi_x_CA() : us->Phi_y_CA());
    }
    return size + "-" + aAbstand.AsString(false, true, false, 0);
}

}  // namespace

// Shows the set as one horizontal bar across aRect and a vertical line for the range in which the
// bar repeats. Both pass through C, which gets a circle. aVersatz moves C further in from the top
// left corner, so several sets do not cover each other: for Mm(150) it lies Mm(250) + Mm(150) from
// both edges.
void TCustomAnbauteil::ZeichneStabbewehrungX_2DDraufsicht(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, double aVersatz,
    const TLengthValue& aDurchmesser, const TLengthValue& aAbstand, const TSurfaceValue& aAs,
    TEingabeAbstandType aEingabeAbstand, bool aZulage, const TDblRect& aRect, int aFarbe) {
    DF.SetLayer("Bewehrung_Massketten");
    const auto colour = static_cast<std::int16_t>(aFarbe);
    const double t = TextHeight(DF, 2), o = TInits::Bewehrung::Draufsicht_Offset_();
    const double d = aDurchmesser.Value(), a = aAbstand.Value();
    const double s = PlanSpacing(aPosition, true, a, aEingabeAbstand);
    const TPoint3D C{aRect.Left + Mm(250) + aVersatz, aRect.Top - Mm(250) - aVersatz, 0};
    const TPoint3D D1{C.x, aRect.Top, 0}, D2{C.x, aRect.Bottom, 0};
    DF.addLine(D1, D2, aFarbe, 1);
    // An additional set also states its laying width. That width is measured across the bars,
    // hence the Y value for bars along X.
    if (aZulage) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "bsy = %.0f %s",
                      aPosition.GetEffektiveVerlegebreiteY(aPosition.GetStahlPilzInfo()), "mm");
        const TPoint3D M = D1.Middle(D2);
        if (TMText_* m = DF.addText(buffer, {M.x + 2 * o, M.y, 0}, kBewehrungZ, 2, t, 90))
            m->SetColIndex(colour);
    }
    if (TCircle_* circle = DF.addCircle(kBewehrungZ, 0, 0, C, TInits::Bewehrung::Draufsicht_Radius_())) {
        circle->SetColIndex(colour);
        circle->EnableLightning(false);
    }
    const std::string label =
        PlanLabel(aPosition, true, d, a, s, aRect.Right - aRect.Left, aAs, aAbstand, aEingabeAbstand);
    if (TMText_* m = DF.addText(label, {D1.x, D1.y + 2 * o, 0}, kBewehrungZ, 4, t, 90))
        m->SetColIndex(colour);
    // The upright piece lets the range line overshoot its end by o, and the slash crosses the same
    // point at 45 degrees, o to either side.
    for (const TPoint3D& E : {D1, D2}) {
        DF.addLine({E.x, E.y - o, 0}, {E.x, E.y + o, 0}, aFarbe, 1);
        DF.addLine(E.NewPointPolar(o, 45), E.NewPointPolar(o, 225), aFarbe, 1);
    }
    // The layer changes just before the bar, since the range line, circle and texts above belong
    // to the dimension layer.
    DF.SetLayer("Bewehrung");
    DF.addLine({aRect.Left, C.y, 0}, {aRect.Right, C.y, 0}, aFarbe, 2);
}

// Counterpart for bars along Y: the range line is horizontal, the bar vertical, and C starts from
// the bottom right corner. Using opposite corners keeps the marks of X and Y sets apart on a
// rectangle of reasonable size, even with the same aVersatz.
void TCustomAnbauteil::ZeichneStabbewehrungY_2DDraufsicht(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, double aVersatz,
    const TLengthValue& aDurchmesser, const TLengthValue& aAbstand, const TSurfaceValue& aAs,
    TEingabeAbstandType aEingabeAbstand, bool aZulage, const TDblRect& aRect, int aFarbe) {
    DF.SetLayer("Bewehrung_Massketten");
    const auto colour = static_cast<std::int16_t>(aFarbe);
    const double t = TextHeight(DF, 2), o = TInits::Bewehrung::Draufsicht_Offset_();
    const double d = aDurchmesser.Value(), a = aAbstand.Value();
    const double s = PlanSpacing(aPosition, false, a, aEingabeAbstand);
    const TPoint3D C{aRect.Right - Mm(250) - aVersatz, aRect.Bottom + Mm(250) + aVersatz, 0};
    const TPoint3D D1{aRect.Left, C.y, 0}, D2{aRect.Right, C.y, 0};
    DF.addLine(D1, D2, aFarbe, 1);
    if (aZulage) {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "bsx = %.0f %s",
                      aPosition.GetEffektiveVerlegebreiteX(aPosition.GetStahlPilzInfo()), "mm");
        const TPoint3D M = D1.Middle(D2);
        if (TMText_* m = DF.addText(buffer, {M.x, M.y - 2 * o, 0}, kBewehrungZ, 2, t, 0))
            m->SetColIndex(colour);
    }
    if (TCircle_* circle = DF.addCircle(kBewehrungZ, 0, 0, C, TInits::Bewehrung::Draufsicht_Radius_())) {
        circle->SetColIndex(colour);
        circle->EnableLightning(false);
    }
    // Bars along Y take the length in the label from the height of aRect, where the X version uses
    // the width.
    const std::string label =
        PlanLabel(aPosition, false, d, a, s, aRect.Top - aRect.Bottom, aAs, aAbstand, aEingabeAbstand);
    if (TMText_* m = DF.addText(label, {D2.x + 2 * o, D2.y, 0}, kBewehrungZ, 4, t, 0)) m->SetColIndex(colour);
    for (const TPoint3D& E : {D1, D2}) {
        DF.addLine({E.x - o, E.y, 0}, {E.x + o, E.y, 0}, aFarbe, 1);
        DF.addLine(E.NewPointPolar(o, 45), E.NewPointPolar(o, 225), aFarbe, 1);
    }
    DF.SetLayer("Bewehrung");
    DF.addLine({C.x, aRect.Top, 0}, {C.x, aRect.Bottom, 0}, aFarbe, 2);
}

// Shows a mat as its rectangle with the diagonal from bottom left to top right, and writes the
// name along that diagonal.
void TCustomAnbauteil::ZeichneMatte_2DDraufsicht(const TDrawFunctions& DF, const TDblRect& aRect, int aFarbe,
                                                 const std::string& aText) {
    DF.SetLayer("Bewehrung");
    const TPoint3D P1{aRect.Left, aRect.Top, 0}, P2{aRect.Left, aRect.Bottom, 0};
    const TPoint3D P3{aRect.Right, aRect.Bottom, 0}, P4{aRect.Right, aRect.Top, 0};
    for (const auto& [a, b] :
         {std::pair{P1, P2}, std::pair{P2, P3}, std::pair{P3, P4}, std::pair{P4, P1}, std::pair{P2, P4}})
        DF.addLine(a, b, aFarbe, 1);
    DF.SetLayer("Bewehrung_Massketten");
    const TPoint3D diagonal = P2.VectorTo(P4);
    double theta = std::atan2(diagonal.y, diagonal.x);
    if (theta < 0) theta += 2 * kPi;
    const TPoint3D u = diagonal.Normalize();
    // Dividing by the smaller of sine and cosine makes the smaller offset from P2 exactly 550. For
    // a rectangle of 4000 by 3000 they are 0.6 and 0.8, the way along the diagonal is 916.7, and
    // the text starts 733.3 across and 550 up.
    TPoint3D Q = P2.Add(u.Scale(550 / std::min(std::sin(theta), std::cos(theta))));
    // A small step along the other diagonal lifts the text off the stroke.
    Q = Q.Add(P3.NormalizedDirection(P1).Scale(Mm(10)));
    if (TMText_* m = DF.addText(aText, Q, kBewehrungZ, 7, 2 * DF.GetMassTextHight(), theta * kRadToDeg))
        m->SetColIndex(static_cast<std::int16_t>(aFarbe));
}

// Bars and mat have separate flags, so both can appear in one plan. The second sets exist in the
// EU data alone; for another type eu is null and they are skipped.
void TCustomAnbauteil::BuildBewehrung_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const TCustomBewehrung& bew = *aPosition.FBewehrung;
    const auto* eu = dynamic_cast<const TBewehrungEU*>(&bew);
    const TStahlpilzInfo info = aPosition.GetStahlPilzInfo();
    const TDblRect plan = GetBewehrungLimits(aPosition, ga2D_Draufsicht);
    const auto set = [](const TLengthValue& d, const TLengthValue& a) {
        return !IsZero(d.Value()) && !IsZero(a.Value());
    };
    // v staggers the sets and grows after an X set, not after a Y set. With all four present the
    // offsets are 0 for 1x, Mm(150) for 1y and 2x, and Mm(300) for 2y.
    double v = 0;
    if (bew.FStabbewehrung) {
        if (set(bew.FStabbewehrung1_dx, bew.FStabbewehrung1_ax)) {
            DF.NewCon("Bewehrung", "Bewehrung Stab1x", sortorder::kBewehrungStab1x, false);
            ZeichneStabbewehrungX_2DDraufsicht(aPosition, DF, v, bew.FStabbewehrung1_dx,
                                               bew.FStabbewehrung1_ax, bew.FStabbewehrung1_Asx,
                                               bew.FEingabeAbstand1, false, plan, 82);
            v += Mm(150);
        }
        if (set(bew.FStabbewehrung1_dy, bew.FStabbewehrung1_ay)) {
            DF.NewCon("Bewehrung", "Bewehrung Stab1y", sortorder::kBewehrungStab1y, false);
            ZeichneStabbewehrungY_2DDraufsicht(aPosition, DF, v, bew.FStabbewehrung1_dy,
                                               bew.FStabbewehrung1_ay, bew.FStabbewehrung1_Asy,
                                               bew.FEingabeAbstand1, false, plan, 82);
        }
        if (eu && set(eu->FStabbewehrung2_dx, eu->FStabbewehrung2_ax)) {
            DF.NewCon("Bewehrung", "Bewehrung Stab2x", sortorder::kBewehrungStab2x, false);
            // The second set covers its own rectangle, which depends on its bar diameter, and not
            // the whole plan.
            const TDblRect r = aPosition.GetRect_ZulagebewehrungX(eu->FStabbewehrung2_dx.Value(), info);
            ZeichneStabbewehrungX_2DDraufsicht(aPosition, DF, v, eu->FStabbewehrung2_dx,
                                               eu->FStabbewehrung2_ax, eu->FStabbewehrung2_Asx,
                                               eu->FEingabeAbstand2, true, r, 150);
            v += Mm(150);
        }
        if (eu && set(eu->FStabbewehrung2_dy, eu->FStabbewehrung2_ay)) {
            DF.NewCon("Bewehrung", "Bewehrung Stab2y", sortorder::kBewehrungStab2y, false);
            const TDblRect r = aPosition.GetRect_ZulagebewehrungY(eu->FStabbewehrung2_dy.Value(), info);
            ZeichneStabbewehrungY_2DDraufsicht(aPosition, DF, v, eu->FStabbewehrung2_dy,
                                               eu->FStabbewehrung2_ay, eu->FStabbewehrung2_Asy,
                                               eu->FEingabeAbstand2, true, r, 150);
        }
    }
    if (bew.FMattenbewehrung && bew.FMattensorte != mstNone) {
        DF.NewCon("Bewehrung", "Bewehrung Matte", sortorder::kBewehrungMatte, false);
        TBewehrungsmattenInfo matte;
        matte.Load(bew.FMattensorte, GetProjektKennung(aPosition));
        ZeichneMatte_2DDraufsicht(DF, plan, 251, matte.Name());
    }
}

// ---- reinforcement in 3D ----

void TCustomAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition&, const TDrawFunctions& DF) {
    DF.SetLayer("Bewehrung");
}

namespace {

// The gap between bars by input mode; for a total count the two edges move in by a quarter gap
// when there are exactly two bars.
double Gap3D(TEingabeAbstandType aMode, double n, double d, double& aLow, double& aHigh) {
    switch (aMode) {
        case eatAbstand:
            return n;
        case eatAnzahl:
            return TPZWPosition::GetBewehrungAbstandX_Anzahl_m(n);
        case eatAnzahlGesamt: {
            // A single bar has no gap. The zero makes the callers stop after the first bar and
            // avoids dividing by n - 1 = 0.
            if (n <= 1) return 0;
            // The sum of absolute values is the width if the edges lie on either side of the
            // origin. From -1000 to 1000, five bars of 20 leave 1900, hence a gap of 475 and bars
            // at 1000, 505, 10, -485 and -980. Rounding down matters: a larger step could push the
            // last bar past the edge and lose it.
            const double w = std::abs(aLow) + std::abs(aHigh) - d * n;
            double q = std::floor(w / (n - 1));
            // Two bars move in from the edges: -1000 to 1000 with d = 20 gives q = 1960, edges at
            // -510 and 510 and a final gap of 980, so the bars land at 510 and -490.
            if (n == 2) {
                aLow += q / 4;
                aHigh -= q / 4;
                q = std::floor(q / 2);
            }
            return q;
        }
    }
    return 0;
}

}  // namespace

// Lays bars along X, from the top edge of aRect downwards, with their axes at height aZ. The
// parameter a is the diameter of a first set on the same level, or 0 if there is none.
void TCustomAnbauteil::ZeichneStabbewehrungX_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                const std::string& aMaterial, const TDblRect& aRect,
                                                TEingabeAbstandType aEingabeAbstand, double a,
                                                double aAbstand, double aDurchmesser, double aZ) {
    const double d = aDurchmesser;
    // A second set shares the level of the first and is therefore shifted sideways: a = 20 and d =
    // 12 give 4 less the layer distance. Both edges move alike, which keeps the width of the row.
    const double sh = a != 0 ? a / 2 - d / 2 - TInits::Bewehrung::Lagenabstand_() : 0;
    double top = aRect.Top + sh, bottom = aRect.Bottom + sh;
    const double q = Gap3D(aEingabeAbstand, aAbstand, d, bottom, top);
    const double l = std::abs(aRect.Left) + std::abs(aRect.Right);
    const bool footing = aPosition.FBeton->FBauteilposition == btEinzelfundament;
    // rb is what a bend takes off the straight part at one end. With d = 20 and D = 140 it is 80,
    // so a bar of 2000 keeps 1840 straight.
    const double D = GetBiegerollendurchmesser(d), rb = d / 2 + D / 2;
    TPoint3D S{aRect.Left, top + sh, aZ};
    for (int i = 0; i < kMaxBars && S.y >= bottom + sh; ++i) {
        // In a single footing the bar turns up at both ends. Straight part, bends and legs meet
        // only because they share x0, x1 and rb, and because the legs start at the arc ends, d / 2
        // inside the bar end and D / 2 above the axis.
        if (footing) {
            const double x0 = S.x, x1 = S.x + l;
            ZeichneStab_3D(TPoint3D{x0 + rb, S.y, aZ}.FromWcsToOcs(kX), kX, aMaterial, DF, l - 2 * rb, d);
            ZeichneBiegung_3D(S.FromWcsToOcs(kY), kY, aMaterial, DF.addRoundArrow, d);
            ZeichneBiegung_3D(TPoint3D{x1, S.y, aZ}.FromWcsToOcs(-kY), -kY, aMaterial, DF.addRoundArrow, d);
            ZeichneHakenschenkel_3D(aPosition, DF, aMaterial, d, kBewehrungZ, {x0 + d / 2, S.y, aZ + D / 2});
            ZeichneHakenschenkel_3D(aPosition, DF, aMaterial, d, kBewehrungZ, {x1 - d / 2, S.y, aZ + D / 2});
        } else {
            ZeichneStab_3D(S.FromWcsToOcs(kX), kX, aMaterial, DF, l, d);
        }
        // A zero gap means one bar; going on would lay bars side by side, a diameter apart.
        if (q == 0) break;
        S.y -= d + q;
    }
}

// The same scheme for bars along Y: the row runs from the right edge to the left, and a bar starts
// at the top edge and points along -Y. Changes to shift, gap or hooks belong in both routines, or
// the two directions will differ.
void TCustomAnbauteil::ZeichneStabbewehrungY_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                const std::string& aMaterial, const TDblRect& aRect,
                                                TEingabeAbstandType aEingabeAbstand, double a,
                                                double aAbstand, double aDurchmesser, double aZ) {
    const double d = aDurchmesser;
    const double sh = a != 0 ? a / 2 - d / 2 - TInits::Bewehrung::Lagenabstand_() : 0;
    double left = aRect.Left + sh, right = aRect.Right + sh;
    const double q = Gap3D(aEingabeAbstand, aAbstand, d, left, right);
    const double l = std::abs(aRect.Top) + std::abs(aRect.Bottom);
    const bool footing = aPosition.FBeton->FBauteilposition == btEinzelfundament;
    const double D = GetBiegerollendurchmesser(d), rb = d / 2 + D / 2;
    TPoint3D S{right + sh, aRect.Top, aZ};
    for (int i = 0; i < kMaxBars && S.x >= left + sh; ++i) {
        if (footing) {
            const double y0 = aRect.Top, y1 = aRect.Top - l;
            ZeichneStab_3D(TPoint3D{S.x, y0 - rb, aZ}.FromWcsToOcs(-kY), -kY, aMaterial, DF, l - 2 * rb, d);
            // The normals kX and -kX put the bend centres below y0 and above y1, so both lie
            // within the length of the bar.
            ZeichneBiegung_3D(TPoint3D{S.x, y0, aZ}.FromWcsToOcs(kX), kX, aMaterial, DF.addRoundArrow, d);
            ZeichneBiegung_3D(TPoint3D{S.x, y1, aZ}.FromWcsToOcs(-kX), -kX, aMaterial, DF.addRoundArrow, d);
            ZeichneHakenschenkel_3D(aPosition, DF, aMaterial, d, kBewehrungZ, {S.x, y0 - d / 2, aZ + D / 2});
            ZeichneHakenschenkel_3D(aPosition, DF, aMaterial, d, kBewehrungZ, {S.x, y1 + d / 2, aZ + D / 2});
        } else {
            ZeichneStab_3D(S.FromWcsToOcs(-kY), -kY, aMaterial, DF, l, d);
        }
        if (q == 0) break;
        S.x -= d + q;
    }
}

void TCustomAnbauteil::BuildBewehrung_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    DF.SetLayer("Bewehrung");
    const TCustomBewehrung& bew = *aPosition.FBewehrung;
    const TCustomBeton& beton = *aPosition.FBeton;
    const auto* eu = dynamic_cast<const TBewehrungEU*>(&bew);
    const auto* us = dynamic_cast<const TBewehrungUS*>(&bew);
    // z0 is the plane the outermost bars touch and sigma the direction into the concrete. Slabs
    // are filled from the top downwards, foundations from the bottom upwards, with z = 0 at the
    // underside, so one level formula serves both.
    double z0 = 0, sigma = 0;
    switch (beton.FBauteilposition) {
        case btMassivDecke:
        case btElementDecke:
            z0 = beton.Plattendicke() - beton.BetondeckungOben() - beton.Einbindetiefe();
            sigma = -1;
            break;
        case btFundamentPlatte:
        case btEinzelfundament:
        case btStreifenFundament:
            z0 = beton.BetondeckungUnten() + beton.Einbindetiefe();
            sigma = 1;
            break;
    }
    const double dx1 = bew.FStabbewehrung1_dx.Value(), dy1 = bew.FStabbewehrung1_dy.Value();
    const double dx2 = eu ? eu->FStabbewehrung2_dx.Value() : 0, dy2 = eu ? eu->FStabbewehrung2_dy.Value() : 0;
    // Y bars lie behind the thicker of the X sets. With z0 = 220 and sigma = -1, dx1 = 16, dx2 =
    // 20 and dy1 = 14 put the axis of 1x at 212 and that of 1y at 220 - (20 + 7) = 193, whose
    // upper face just touches the level of the 20 bar's lower face.
    double Dx = 0, Dy = 0;
    if (eu) {
        Dx = std::max(dx1, dx2);
        Dy = std::max(dy1, dy2);
    } else if (us) {
        Dx = dx1;
        Dy = dy1;
    }
    const TDblRect limits = GetBewehrungLimits(aPosition, ga3D);
    const TStahlpilzInfo info = aPosition.GetStahlPilzInfo();
    // These flags tell a second set whether a first one was really drawn on its level; if not, it
    // gets a = 0 and is not shifted.
    bool drawn1x = false, drawn1y = false;
    if (bew.FStabbewehrung) {
        if (!IsZero(dx1) && !IsZero(bew.FStabbewehrung1_ax.Value())) {
            DF.NewCon("Bewehrung", "Bewehrung Stab1x", sortorder::kBewehrungStab1x, false);
            ZeichneStabbewehrungX_3D(aPosition, DF, "Bewehrung2", limits, bew.FEingabeAbstand1, 0,
                                     bew.FStabbewehrung1_ax.Value(), dx1, z0 + sigma * dx1 / 2);
            drawn1x = true;
        }
        if (!IsZero(dy1) && !IsZero(bew.FStabbewehrung1_ay.Value())) {
            DF.NewCon("Bewehrung", "Bewehrung Stab1y", sortorder::kBewehrungStab1y, false);
            ZeichneStabbewehrungY_3D(aPosition, DF, "Bewehrung2", limits, bew.FEingabeAbstand1, 0,
                                     bew.FStabbewehrung1_ay.Value(), dy1, z0 + sigma * (Dx + dy1 / 2));
            drawn1y = true;
        }
        if (eu && !IsZero(dx2) && !IsZero(eu->FStabbewehrung2_ax.Value())) {
            DF.NewCon("Bewehrung", "Bewehrung Stab2x", sortorder::kBewehrungStab2x, false);
            ZeichneStabbewehrungX_3D(aPosition, DF, "Bewehrung3",
                                     aPosition.GetRect_ZulagebewehrungX(dx2, info), eu->FEingabeAbstand2,
                                     drawn1x ? dx1 : 0, eu->FStabbewehrung2_ax.Value(), dx2,
                                     z0 + sigma * dx2 / 2);
        }
        if (eu && !IsZero(dy2) && !IsZero(eu->FStabbewehrung2_ay.Value())) {
            DF.NewCon("Bewehrung", "Bewehrung Stab2y", sortorder::kBewehrungStab2y, false);
            ZeichneStabbewehrungY_3D(aPosition, DF, "Bewehrung3",
                                     aPosition.GetRect_ZulagebewehrungY(dy2, info), eu->FEingabeAbstand2,
                                     drawn1y ? dy1 : 0, eu->FStabbewehrung2_ay.Value(), dy2,
                                     z0 + sigma * (Dx + dy2 / 2));
        }
    }
    if (bew.FMattenbewehrung && bew.FMattensorte != mstNone) {
        DF.NewCon("Bewehrung", "Bewehrung Matte", sortorder::kBewehrungMatte, false);
        TBewehrungsmattenInfo matte;
        matte.Load(bew.FMattensorte, GetProjektKennung(aPosition));
        const double dmx = Mm(matte.Stabdurchmesser_x), dmy = Mm(matte.Stabdurchmesser_y);
        // The mat lies behind both bar directions, and its Y wires touch its X wires, half of each
        // diameter further in. Its data hold spacings, so the mode is fixed to eatAbstand whatever
        // is set for the loose bars.
        const double zm = z0 + sigma * (Dx + Dy + dmx / 2);
        ZeichneStabbewehrungX_3D(aPosition, DF, "Bewehrung", limits, eatAbstand, 0, Mm(matte.Stababstand_x),
                                 dmx, zm);
        ZeichneStabbewehrungY_3D(aPosition, DF, "Bewehrung", limits, eatAbstand, 0, Mm(matte.Stababstand_y),
                                 dmy, zm + sigma * (dmx / 2 + dmy / 2));
    }
}

// ---- bent bars along a point list ----

double HalbeProjektion(const TPoint3D& A, const TPoint3D& B, const TPoint3D& n, double R) {
    const double f = B.Subtract(A).Dot(n) / n.VectorLength();
    // Zero is a signal as well as a length: a part equal to R is reported like a leg at right
    // angles to n, and the corner code treats zero as its special case.
    return std::abs(f) != R ? f / 2 : 0;
}

// Half the part of v at right angles to n, where 2 * e is the part along n. A length of 500 with e
// = 200 gives sqrt(250000 - 160000) / 2 = 150. The clamp absorbs a difference that rounding makes
// slightly negative.
double HalbeHoehe(const TPoint3D& v, double e) {
    const double l = v.VectorLength();
    return std::sqrt(std::max(0.0, l * l - 4 * e * e)) / 2;
}

// Finds where a line from the point (c, -t) touches the circle of radius R about the origin. The
// conditions p * p + q * q = R * R and c * p - t * q = R * R leave a quadratic in q, whose larger
// root is taken. The result is the angle in radians between the q axis and the radius to that
// point. With R = 50, c = 100 and t = 0, p is 25, q is 43.3 and the angle 30 degrees.
double BerechneTangentenpunkt(double R, double c, double t, double& p, double& q) {
    // Besides avoiding the division by c, this marks a right-angled leg. The corner code compares
    // q with R and the arc code compares the angle with 0, so these values have to stay exact.
    if (c == 0) {
        p = R;
        q = R;
        return 0;
    }
    const double a = R * R, l = t * t + c * c, mu = 2 * t * a / l;
    q = std::sqrt(std::max(0.0, mu * mu / 4 - (a * a - a * c * c) / l)) - mu / 2;
    p = (a + t * q) / c;
    return std::atan(p / q);
}

namespace {

constexpr const char* kStabzugMaterial = "Bewehrung";

void StraightBody(const TDrawFunctions& DF, const TPoint3D& aFrom, const TPoint3D& aTo, double d) {
    const TPoint3D u = aFrom.VectorTo(aTo).Normalize();
    TCustomAnbauteil::ZeichneStab_3D(aFrom.FromWcsToOcs(u), u, kStabzugMaterial, DF, aFrom.Distance(aTo), d);
}

// K is the centre of the arc and m the direction from the apex to it, so the apex lies along -m.
// The arc opens from there by phi1 to one side and phi2 to the other, both in radians.
void ZeichneBiegebogen_3D(const TDrawFunctions& DF, const TPoint3D& K, const TPoint3D& m, const TPoint3D& N,
                          double phi1, double phi2, double d) {
    const TPoint3D k = K.FromWcsToOcs(N), apex = m.Negate().FromWcsToOcs(N);
    double alpha = IsZero(apex.x) && IsZero(apex.y) ? 0 : std::atan2(apex.y, apex.x) * kRadToDeg;
    // An angle of 0 stands for a right-angled leg and becomes a quarter turn. With alpha = -90 and
    // 30 degrees on both sides the limits are -60 and -120, which the swap puts in rising order.
    double start = phi1 == 0 ? alpha + 90 : alpha + phi1 * kRadToDeg;
    double end = phi2 == 0 ? alpha - 90 : alpha - phi2 * kRadToDeg;
    if (start > end) std::swap(start, end);
    TRoundArrow_* bend =
        DF.addRoundArrow(N, 64, start, end, GetBiegeradius(d / 2), std::sqrt(d / 2), 0, 0, k);
    if (!bend) return;
    bend->SetPrivateBrush(kStabzugMaterial);
    bend->SetVXFlag(1);
}

// One inner node B between the running start S and the next node C; answers where the next
// straight part starts.
TPoint3D ZeichneStabzugEcke_3D(const TDrawFunctions& DF, const TPoint3D& S, const TPoint3D& B,
                               const TPoint3D& C, const TPoint3D& n, bool aLetzte, double d) {
    const double R = GetBiegeradius(d / 2);
    // The tangent is sought from the midpoint of the leg S to B, measured from the bend centre,
    // which is why R comes off the height. For R = 50 and a leg going 400 along n and 300 across,
    // e1 = 200, h1 = 150, p1 = 31.8, q1 = 38.6 and phi1 is about 39.5 degrees.
    double e1 = HalbeProjektion(S, B, n, R);
    const double h1 = HalbeHoehe(B.Subtract(S), e1);
    double p1 = 0, q1 = 0;
    const double phi1 = BerechneTangentenpunkt(R, e1, h1 - R, p1, q1);
    if (e1 == 0) e1 = R;
    const TPoint3D u1 = S.VectorTo(B).Normalize(), w = S.VectorTo(C).Normalize();
    // The order of the factors matters: it makes m point from B to the inner side of the bend. S,
    // B and C must not lie on one line, since their cross product supplies the normal of the bend
    // plane.
    const TPoint3D N = w.Cross(u1).Normalize();
    const TPoint3D m = n.Cross(N).Normalize();
    // Normally the arc passes through B. For a leg at right angles to n the centre also moves by R
    // along n, which puts T1 on the leg itself, R away from B.
    TPoint3D K = B.Add(m.Scale(R));
    if (e1 == R) K = B.Add(n.Scale(e1)).Add(m.Scale(R));
    const TPoint3D T1 = q1 == R ? K.Subtract(n.Scale(p1)) : K.Subtract(n.Scale(p1)).Subtract(m.Scale(q1));
    const double e2 = HalbeProjektion(B, C, n, R);
    const double h2 = HalbeHoehe(C.Subtract(B), e2);
    double p2 = 0, q2 = 0;
    const double phi2 = BerechneTangentenpunkt(R, e2, h2 - R, p2, q2);
    const TPoint3D T2 = q2 == R ? K.Add(n.Scale(p2)) : K.Add(n.Scale(p2)).Subtract(m.Scale(q2));
    StraightBody(DF, S, T1, d);
    ZeichneBiegebogen_3D(DF, K, m, N, phi1, phi2, d);
    // The straight part after T2 ends at the next bend, so the next corner draws it; the last
    // corner has no successor and runs through to C.
    if (aLetzte) StraightBody(DF, T2, C, d);
    return T2;
}

}  // namespace

void TCustomAnbauteil::ZeichneStabzug_3D(const TPointList& aPoints, const TDrawFunctions& DF,
                                         double aDurchmesser) {
    const std::size_t k = aPoints.size();
    if (k < 2) return;
    if (k == 2) {
        StraightBody(DF, aPoints[0], aPoints[1], aDurchmesser);
        return;
    }
    TPoint3D S = aPoints[0];
    // Five points give i = 0, 1 and 2 with corners at points 1, 2 and 3, and i = 2 closes the bar.
    for (std::size_t i = 0; i + 3 <= k; ++i) {
        // n comes from the given points, while S is the tangent point left by the previous corner,
        // so earlier bends do not turn the chord direction.
        const TPoint3D n = aPoints[i].VectorTo(aPoints[i + 2]).Normalize();
        S = ZeichneStabzugEcke_3D(DF, S, aPoints[i + 1], aPoints[i + 2], n, i + 3 == k, aDurchmesser);
    }
}

}  // namespace pzw
