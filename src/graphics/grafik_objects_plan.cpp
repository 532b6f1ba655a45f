// The plan builders of the drawing generator: column, slab edges and system axes, control
// perimeters and result sections, dimension chains, moment arrows, rails and studs, openings
// and opening lines, influence area, rail-axis centres and the rail label.
#include <algorithm>
#include <cmath>

#include "cad/arrows.h"
#include "cad/circle.h"
#include "cad/document.h"
#include "cad/hatch.h"
#include "cad/lwpolyline.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "design/rundschnitt_ec2.h"
#include "design/rundschnitt_sia2003.h"
#include "design/rundschnitt_us.h"
#include "design/verlegeabschnitt_us.h"
#include "geometry/intersections.h"
#include "graphics/cad_entity_adapter.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"
#include "units/checked_int.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Normal passed to each polyline, circle, text and hatch path built here, so that they lie in the
// xy plane whatever z their points have.
constexpr TPoint3D kPlanZ{0, 0, 1};
// UTF-8 bytes are spelt as hex escapes, so the name does not depend on the source encoding. The
// letter after the last escape is a t, which is no hex digit, so the literal need not be split.
const std::string kStuetze = "St\xC3\xBCtze";

// Ties a construction to the model object it draws, here an opening or a rail string. A null
// construction is skipped, so a caller may pass on the result of NewCon unchecked. The const is
// cast away only to match the setter's void pointer.
void SetData(TUniversalCADObject* aConstruction, const void* aData) {
    if (aConstruction) aConstruction->SetData(const_cast<void*>(aData));
}

TPointList DrawingPoints(const TPZWPosition& aPosition) {
    TPoint3DList points;
    aPosition.GetStuetzeDrawingPoints(&points);
    return points.ToPointList();
}

// The distinct rail-axis centres of the perimeter's segments, in list order.
TPointList RailAxisCentres(const TCustomRundschnitt& aSchnitt) {
    // A linear search with Equals keeps the order of first appearance, which a sorted set would
    // lose. Centres A, A, B, A give A, B; an empty perimeter gives an empty list.
    TPointList centres;
    for (int i = 0; i < aSchnitt.Count(); ++i) {
        const TPoint3D m = aSchnitt.Item(i).MittelPunktSchienenAchse();
        if (std::none_of(centres.begin(), centres.end(), [&](const TPoint3D& c) { return c.Equals(m); }))
            centres.push_back(m);
    }
    return centres;
}

// Regular, edge and divider gaps count alike here; BuildAussparungenLinien uses this to join
// neighbouring gap segments into one run.
bool IsGap(TRundschnitttyp aTyp) {
    return aTyp == rtRegularGap || aTyp == rtEdgeGap || aTyp == rtDividerGap;
}

// Picks the text anchor so that the text grows away from the chain in direction d: 4 is middle
// left for a chain on the right, 6 middle right, 8 bottom centre for one above, 2 top centre for
// one below. The x part is tested first, so it decides for a slanting direction.
int AttachmentOf(const TPoint3D& d) {
    if (d.x > 0) return 4;
    if (d.x < 0) return 6;
    return d.y > 0 ? 8 : 2;
}

}  // namespace

// ---- column, slab edges, system axes ----

void TCustomAnbauteil::BuildStuetze_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const TStahlpilz* pilz = aPosition.FStahlpilz.get();
    // The outline goes to the steel head's layer only if a head exists, is checked and bears by a
    // plate; in all other cases it is an ordinary edge.
    DF.SetLayer(pilz && pilz->FIsChecked && pilz->FPilzauflagerung == paPlatte ? "Stahlpilz" : "Raender");
    DF.NewCon("Beton", kStuetze, sortorder::kStuetze, false);
    const TPointList P = DrawingPoints(aPosition);
    // An edge whose index lies beyond the outline is dropped, so a short point list draws fewer
    // edges and is never read past its end.
    const auto line = [&](std::size_t i, std::size_t j) {
        if (i < P.size() && j < P.size()) DF.addLine(P[i], P[j], 256, 3);
    };
    switch (aPosition.FStuetze->FTyp) {
        // Wall types are drawn as open edges, not as a ring. The wall end joins points 0 to 3, the
        // wall corner makes two separate chains 0-1-2 and 3-4-5, and the one- and two-sided walls
        // get two unconnected lines.
        case stWandEnde:
            line(0, 1), line(1, 2), line(2, 3);
            break;
        case stWandEcke:
            line(0, 1), line(1, 2), line(3, 4), line(4, 5);
            break;
        case stWandEinseitig:
        case stWandZweiseitig:
            line(0, 1), line(2, 3);
            break;
        default:
            // All remaining column types take the whole outline as one polyline, however many
            // points it has.
            if (TLWPolyline_* poly = DF.addPoly(256, kPlanZ, P, {}, 0, 1)) {
                poly->SetLineWidth(3);
                poly->EnableLightning(false);
            }
    }
}

void TCustomAnbauteil::BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    DF.SetLayer("Raender");
    DF.NewCon("Beton", "Platte", sortorder::kPlatte, false);
    TPoint3DList points;
    aPosition.GetBetonDrawingPoints(&points, ga2D_Schnitt);
    TPointList Q = points.ToPointList();
    while (Q.size() > 1) {
        DF.addLine(Q[Q.size() - 1], Q[Q.size() - 2], 256, 3);
        Q.resize(Q.size() - 2);
    }
}

void TCustomAnbauteil::BuildSystemachsen(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                         double aFaktor) {
    const double t = TextHeight(DF, aFaktor);
    const TBauteilposition bt = aPosition.FBeton->FBauteilposition;
    // On the three foundation types the axes are raised by the slab thickness; elsewhere they stay
    // at height 0. The value is not scaled, because the DF functions are given model units.
    const double z = bt == btFundamentPlatte || bt == btEinzelfundament || bt == btStreifenFundament
                         ? aPosition.FBeton->Plattendicke()
                         : 0.0;
    // This builder also works without a layer function. The axes then carry their own colour 132;
    // with a layer they take 256, the index for the layer's colour.
    int colour = 132;
    if (DF.SetLayer) {
        DF.SetLayer("Hilfslinien");
        colour = 256;
    }
    DF.NewCon("Statik", kStuetze + " Systemachsen", sortorder::kStuetzeSystemachsen, false);
    const TCustomStuetze& s = *aPosition.FStuetze;
    // One overhang per direction serves both ends: X for left and right, Y for top and bottom. The
    // axis runs e, 400 mm, beyond it.
    const double X = GetAussenX(aPosition).Left, Y = GetAussenY(aPosition).Top, e = Mm(400);
    const auto text = [&](const char* aText, const TPoint3D& p) {
        if (TMText_* m = DF.addText(aText, p, kPlanZ, 5, t, 0))
            m->SetColIndex(static_cast<std::int16_t>(colour));
    };
    const auto axis = [&](const TPoint3D& a, const TPoint3D& b) {
        if (TLine_* l = DF.addLine(a, b, colour, 1)) l->SetLineTypeID(3);
    };
    // On an edge side the column's overhang is left out and only the 400 mm remain. With X = 300
    // mm the axis runs from -700 to 700, and for a column on the left edge from -400 to 700.
    const TPoint3D left{-(e + (s.IsRandLinks() ? 0 : X)), 0, z}, right{e + (s.IsRandRechts() ? 0 : X), 0, z};
    axis(left, right);
    // Angle and axis name stand on opposite sides of the axis end. Each is centred one text height
    // off the line, which leaves half a text height clear between digits and axis.
    text("0\xC2\xB0", right.IncY(t));
    text("+x", right.DecY(t));
    text("180\xC2\xB0", left.IncY(t));
    text("-x", left.DecY(t));
    const TPoint3D top{0, e + (s.IsRandOben() ? 0 : Y), z}, bottom{0, -(e + (s.IsRandUnten() ? 0 : Y)), z};
    axis(top, bottom);
    text("90\xC2\xB0", top.IncX(t));
    text("+y", top.DecX(t));
    text("270\xC2\xB0", bottom.IncX(t));
    text("-y", bottom.DecX(t));
}

// ---- control perimeters and result sections ----

void TCustomAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition&, const TDrawFunctions& DF) {
    // The base version only selects the layer and draws nothing. The override in
    // TCustomDeckeAnbauteil calls it first and then adds the perimeter.
    DF.SetLayer("Statik");
}
void TCustomAnbauteil::BuildSchnitt_6d(const TPZWPosition&, const TDrawFunctions& DF) {
    DF.SetLayer("Statik");
}

namespace {

// Opens the construction and lets the perimeter draw itself into it; moved by aMove (drawing
// units).
void DrawPerimeter(const TDrawFunctions& DF, const std::string& aName, int aSortOrder,
                   const TCustomRundschnitt& aSchnitt, bool aDashed, const TPoint3D& aMove) {
    // The adapter passes what the perimeter draws on to the construction's own list. The shift
    // must come last, because it moves the entities that are already in the list.
    TUniversalCADObject* construction = DF.NewCon("Statik", aName, aSortOrder, false);
    TCAD_EntityList& list = construction->PrepareEntityList();
    TCADEntityListAdapter adapter(list);
    aSchnitt.AsEntityList(adapter, aDashed);
    list.Move_AllEntities(aMove);
}

}  // namespace

void TCustomDeckeAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildSchnitt_Nachweis(aPosition, DF);
    // The verification perimeter is drawn solid and unshifted, as is the 6d perimeter below; only
    // the result sections get dashes and a height.
    DrawPerimeter(DF, "Rundschnitt", sortorder::kRundschnitt, aPosition.FStuetze->Nachweisschnitt(), false,
                  TPoint3D{});
}

void TCustomDeckeAnbauteil::BuildSchnitt_6d(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildSchnitt_6d(aPosition, DF);
    DrawPerimeter(DF, "Rundschnitt6d", sortorder::kRundschnitt6d, aPosition.FStuetze->Schnitt6d(), false,
                  TPoint3D{});
}

void TCustomAnbauteil::BuildSchnitt_Ergebnis(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const TCustomResult* result = aPosition.CurrentResult();
    // Without a result nothing is touched, neither the layer nor the list of constructions.
    if (!result) return;
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    const TCustomBeton& beton = *aPosition.FBeton;
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    const TBauteilposition bt = beton.FBauteilposition;
    const double z =
        bt == btFundamentPlatte || bt == btEinzelfundament ? GetScale() * beton.Plattendicke() : 0.0;
    // The thickness in z is already multiplied by the drawing scale, because DrawPerimeter moves
    // finished entities and these are in drawing units.
    const TPoint3D move{0, 0, z};
    // Effective depth less the embedment depth; all radii-based perimeters below are set up with
    // this reduced depth.
    const double dE = beton.Nutzhoehe() - beton.Einbindetiefe();
    DF.SetLayer("Statik");
    const bool us = aPosition.IsBemessungsvorschriftUS();
    const bool stahlpilz = aPosition.IsStahlpilzVorhanden();
    TStahlpilzInfo info;
    // Without a steel head the info keeps its default values, and it is passed to IntersectGaps in
    // that state.
    if (aPosition.FStahlpilz && stahlpilz) info = aPosition.GetStahlPilzInfo();
    auto& gaps = const_cast<TAussparungList&>(beton.FAussparungen);
    // Cuts the openings out of a perimeter. It has to run after the perimeter is set up and before
    // it is drawn; the last argument is true only for the wall corner.
    const auto cut = [&](TCustomRundschnitt& r) {
        r.IntersectGaps(gaps, info, false, stuetze.FTyp == stWandEcke);
    };
    // The construction is opened before the null test, so it exists even when there is no critical
    // section to mark. Otherwise it holds a point and a circle of 12 mm radius around it, both at
    // height 0.
    const auto decisivePoint = [&](const TResultCriticalSection* aSection) {
        DF.NewCon("Statik", "Decisive point", sortorder::kDecisivePoint, false);
        if (!aSection) return;
        const TPoint3D p{aSection->Fx.Value(), aSection->Fy.Value(), 0};
        DF.addPoint(p, 256);
        DF.addCircle(kPlanZ, 0, 0, p, Mm(12));
    };
    const auto* resultUS = dynamic_cast<const TResultUS*>(result);
    const auto* betonUS = dynamic_cast<const TBetonUS*>(&beton);
    // The perimeter at radius R of a European or Swiss code.
    const auto init = [&](TCustomRundschnitt& r, double R) {
        // Both EC2 variants share one set-up. A steel head replaces the column as the body the
        // perimeter is drawn around.
        if (code == bvEC2 || code == bvEC2_Z_90_9_901) {
            if (stahlpilz)
                r.InitRundschnittStahlpilz(*aPosition.FStahlpilz, beton, dE, R, false);
            else
                r.InitRundschnitt(stuetze, beton, dE, R, false);
        } else if (code == bvSIA262_2013 || code == bvSIA262_2013Gutachten) {
            // The column set-up exists only on the SIA 2013 class, hence the cast; the steel head
            // set-up is reached through the base class and needs none.
            auto* sia = dynamic_cast<TRundschnittSIA2013*>(&r);
            if (stahlpilz)
                r.InitRundschnittStahlpilz(*aPosition.FStahlpilz, beton, dE, R, false);
            else if (sia)
                sia->InitRundschnittStuetze(stuetze, beton, dE, R, false);
        } else if (code == bvSIA || code == bvGutachten) {
            auto* sia = dynamic_cast<TRundschnittSIA2003*>(&r);
            const auto* st = dynamic_cast<const TStuetzeSIA2003*>(&stuetze);
            const auto* be = dynamic_cast<const TBetonEU*>(&beton);
            const auto* load = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get());
            // The set-up needs the SIA 2003 forms of perimeter and column and the EU forms of slab
            // and load. If one cast fails, the perimeter stays as it was made.
            if (sia && st && be && load) {
                // k is the growth of a length under 30 degrees between dE / 2 and R. With dE = 200
                // mm and R = 700 mm it is 0.577 * 600 = 346 mm, so the set-up gets 300 mm, 646 mm,
                // the radius 700 mm and the column's c plus 346 mm.
                const double k = std::tan(30 * kDegToRad) * (R - dE / 2);
                sia->InitRundschnitt(*st, *be, *load, dE, 1.5 * dE, 1.5 * dE + k, R,
                                     stuetze.FC.GetValue() + k, code);
            }
        }
    };
    // Each section gets a fresh perimeter, because set-up and cutting change it. A code without a
    // perimeter class ends in an exception, so the callers below may dereference the result
    // without a test.
    const auto make = [&] {
        std::unique_ptr<TCustomRundschnitt> r = TCustomRundschnitt::Make(code);
        if (!r) throw std::logic_error("no control perimeter for the design code");
        return r;
    };
    {  // inner step
        std::unique_ptr<TCustomRundschnitt> r = make();
        // Only the US codes set up an inner perimeter, from the column and the US slab. The
        // decisive point is that of the inner critical section; a result of another type passes
        // null.
        if (us) {
            if (auto* rus = dynamic_cast<TRundschnittUS*>(r.get()); rus && betonUS)
                rus->InitRundschnittInnen(stuetze, *betonUS);
            decisivePoint(resultUS ? resultUS->FInnerCriticalSection.get() : nullptr);
        }
        cut(*r);
        DrawPerimeter(DF, "Ergebnis Schnitt C", sortorder::kErgebnisSchnittC, *r, true, move);
    }
    // Zones C and D differ only in radius, name and sort order. The radius is used for the
    // European and Swiss codes alone, since init has no branch for the US codes.
    for (const auto& [radius, name, order] :
         {std::tuple{result->FBereichC, "Ergebnis Schnitt C", sortorder::kErgebnisSchnittC},
          {result->FBereichD, "Ergebnis Schnitt D", sortorder::kErgebnisSchnittD}}) {
        std::unique_ptr<TCustomRundschnitt> r = make();
        if (!us) init(*r, radius);
        cut(*r);
        DrawPerimeter(DF, name, order, *r, true, move);
    }
    std::unique_ptr<TCustomRundschnitt> r = make();
    if (us) {
        // The US outer perimeter follows from the result itself and a default-constructed gap
        // layout, not from a radius. All three casts must have succeeded for it to be set up.
        if (auto* rus = dynamic_cast<TRundschnittUS*>(r.get()); rus && betonUS && resultUS) {
            const TMassgebendesGapUS layout;
            rus->InitRundschnittAussen(stuetze, *betonUS, *resultUS, &layout);
        }
        decisivePoint(resultUS ? resultUS->FOuterCriticalSection.get() : nullptr);
    } else {
        // The other codes use the same init as zones C and D, now with the outer radius of the
        // result.
        init(*r, result->FBereichAussen);
    }
    cut(*r);
    // The outer section is the only result section drawn solid. Its name is split in two literals
    // because the letter e after the last escape is a hex digit and would be read as part of the
    // escape.
    DrawPerimeter(DF,
                  "Ergebnis Schnitt au\xC3\x9F"
                  "en",
                  sortorder::kErgebnisSchnittAussen, *r, false, move);
}

// ---- dimension chains ----

namespace {

// How far a measuring point must move in from the limits box to reach the curved outline: a / 2
// for a round column, half the smaller side for an oval one (300 by 500 mm gives 150), and 0 for
// outlines with corners.
double ColumnHalfSize(const TCustomStuetze& s) {
    if (s.FTyp == stRund) return s.FA.GetValue() / 2;
    if (s.FTyp == stOval) return std::min(s.FA.GetValue(), s.FB.GetValue()) / 2;
    return 0;
}

}  // namespace

void TCustomAnbauteil::BuildMassketten_Stuetze(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                               double aZ, const TAddMasskettePZWFunc& aAddMasskette) {
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TDblRect lim = aPosition.GetStuetzeLimits();
    const double L = lim.Left, T = lim.Top, R = lim.Right, B = lim.Bottom;
    const double a = s.FA.GetValue(), b = s.FB.GetValue();
    const double m125 = Mm(125), th = Mm(DF.GetMassTextHight());
    // Draws one chain and its text. Both points get the same offset, so the dimension line runs
    // parallel to them; the text goes to the place that aAddMasskette returns, and its anchor
    // follows the outward direction d.
    const auto chain = [&](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d, double o,
                           double value) {
        const TPoint3D at = aAddMasskette(p1, p2, d, 256, amMiddle, o, o);
        if (TMText_* m = DF.addText(LengthToStr(false, value), at, kPlanZ, AttachmentOf(d), th, 0))
            m->SetColIndex(256);
    };
    DF.SetLayer("Massketten");
    const double r = ColumnHalfSize(s);
    DF.NewCon("Massketten", "Masskette " + kStuetze + " a", sortorder::kMassketteStuetzeA, true);
    // Wall end and wall corner have no chain for a, yet their construction is still opened and
    // stays empty.
    if (s.FTyp != stWandEnde && s.FTyp != stWandEcke) {
        const bool unten = s.IsRandUnten();
        const double y = unten ? T - r : B + r;
        chain({L, y, aZ}, {R, y, aZ}, {0, unten ? 1.0 : -1.0, 0}, m125 + r, a);
    }
    DF.NewCon("Massketten", "Masskette " + kStuetze + " b", sortorder::kMassketteStuetzeB, true);
    // For a wall end b is the width along x, taken at the bottom. A wall corner measures b from
    // its left limit along the top, and a round column gets no chain here, as its a already gives
    // the diameter.
    if (s.FTyp == stWandEnde) {
        chain({L, B, aZ}, {R, B, aZ}, {0, -1, 0}, m125, b);
    } else if (s.FTyp == stWandEcke) {
        chain({L, T, aZ}, {L + b, T, aZ}, {0, 1, 0}, m125, b);
    } else if (s.FTyp != stRund) {
        // The chain stands on the right and changes to the left for a column on the right edge,
        // which keeps it off the edge side.
        const bool rechts = s.IsRandRechts();
        const double x = rechts ? L + r : R - r;
        chain({x, T, aZ}, {x, B, aZ}, {rechts ? -1.0 : 1.0, 0, 0}, m125 + r, b);
    }
    // Unlike r above, this inset applies to round columns only; an oval one measures its edge
    // distance from the limits themselves.
    const double rr = s.FTyp == stRund ? a / 2 : 0;
    DF.NewCon("Massketten", "Masskette " + kStuetze + " Rand a", sortorder::kMassketteStuetzeRandA, true);
    // An edge distance is shown only for an edge column and only if it is not zero, so no chain of
    // length 0 arises.
    if (s.IsRand() && !IsZero(s.FRandA.GetValue())) {
        const double ra = s.FRandA.GetValue();
        const bool unten = s.IsRandUnten();
        // Q is the left end of the column at the measuring height; the branches below go from
        // there to the face that looks at the slab edge.
        const TPoint3D Q = unten ? TPoint3D{L, T - rr, aZ} : TPoint3D{L, B + rr, aZ};
        TPoint3D P1, P2;
        // On the right edge the distance starts at the right face, otherwise at the left one. With
        // the left limit at -150, a = 300 and a distance of 100 mm, it spans 150 to 250 on the
        // right and -150 to -250 on the left.
        if (s.IsRandRechts()) {
            P2 = Q.IncX(a);
            P1 = P2.IncX(ra);
        } else {
            P2 = Q;
            P1 = Q.DecX(ra);
        }
        chain(P1, P2, {0, unten ? 1.0 : -1.0, 0}, m125 + rr, ra);
    }
    DF.NewCon("Massketten", "Masskette " + kStuetze + " Rand b", sortorder::kMassketteStuetzeRandB, true);
    if (s.IsRand() && !IsZero(s.FRandB.GetValue())) {
        const double rb = s.FRandB.GetValue();
        const bool rechts = s.IsRandRechts();
        const double x = rechts ? L + rr : R - rr;
        TPoint3D P1, P2;
        // The same in y: downwards from the lower face at T - b for a bottom edge column, else
        // upwards from the top.
        if (s.IsRandUnten()) {
            P2 = {x, T - b, aZ};
            P1 = P2.DecY(rb);
        } else {
            P2 = {x, T, aZ};
            P1 = P2.IncY(rb);
        }
        chain(P1, P2, {rechts ? -1.0 : 1.0, 0, 0}, m125 + rr, rb);
    }
}

void TCustomAnbauteil::BuildMassketten_Stuetze_2DDraufsicht(const TPZWPosition& aPosition,
                                                            const TDrawFunctions& DF,
                                                            const TAddMasskettePZWFunc& aAddMasskette) {
    BuildMassketten_Stuetze(aPosition, DF, 0, aAddMasskette);
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TDblRect lim = aPosition.GetStuetzeLimits();
    const double c = s.FC.GetValue(), m125 = Mm(125), th = Mm(DF.GetMassTextHight());
    DF.NewCon("Massketten", "Masskette " + kStuetze + " c", sortorder::kMassketteStuetzeC, true);
    // Only the wall end and the wall corner have a size c. The other types leave by the return
    // below, with their construction for c opened but empty.
    TPoint3D p1, p2, d;
    // The wall end measures c upwards from its lower right corner with the chain on the right; the
    // wall corner measures it from its lower left corner with the chain below.
    if (s.FTyp == stWandEnde) {
        p1 = {lim.Right, lim.Bottom, 0}, p2 = {lim.Right, lim.Bottom + c, 0}, d = {1, 0, 0};
    } else if (s.FTyp == stWandEcke) {
        p1 = {lim.Left, lim.Bottom, 0}, p2 = {lim.Left + c, lim.Bottom, 0}, d = {0, -1, 0};
    } else {
        return;
    }
    const TPoint3D at = aAddMasskette(p1, p2, d, 256, amMiddle, m125, m125);
    if (TMText_* m = DF.addText(LengthToStr(false, c), at, kPlanZ, AttachmentOf(d), th, 0))
        m->SetColIndex(256);
}

void TCustomAnbauteil::BuildMassketten_Aussparung_2DDraufsicht(const TPZWPosition& aPosition,
                                                               const TDrawFunctions& DF,
                                                               const TAussparung& aAussparung,
                                                               const TAddMasskettePZWFunc& aAddMasskette) {
    BuildMassketten_Aussparung(aPosition, DF, 0, aAussparung, aAddMasskette);
}

void TCustomAnbauteil::BuildMassketten_Aussparung(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                  double aZ, const TAussparung& aAussparung,
                                                  const TAddMasskettePZWFunc& aAddMasskette) {
    // As with the system axes, there may be no layer function; then 144 colours lines and texts
    // directly.
    int colour = 144;
    if (DF.SetLayer) {
        DF.SetLayer("Massketten");
        colour = 256;
    }
    TUniversalCADObject* con =
        DF.NewCon("Massketten", "Aussparung Massketten", sortorder::kAussparungMassketten, false);
    if (con) {
        con->SetShellFang(!FIsErgebnisGrafik);
        // The chains carry the opening they measure, the same object that
        // BuildAussparungen_2DDraufsicht ties to the opening's own construction.
        SetData(con, &aAussparung);
    }
    const TCustomStuetze& s = *aPosition.FStuetze;
    TPoint3DList outline;
    s.Points(&outline);
    const TPointList pts = outline.ToPointList();
    double L = 0, T = 0, R = 0, B = 0;
    // The box starts from the first point, not from 0, so it is also right for an outline that
    // does not enclose the origin. An empty outline leaves all four limits at 0.
    if (!pts.empty()) {
        L = R = pts[0].x;
        T = B = pts[0].y;
        for (const TPoint3D& p : pts) {
            L = std::min(L, p.x), R = std::max(R, p.x), B = std::min(B, p.y), T = std::max(T, p.y);
        }
    }
    const TPoint3D C{(L + R) / 2, (T + B) / 2, aZ};
    const bool circle = aAussparung.FAussparungstyp == atCircle;
    // A circle has one size, so its width also stands in for the height in all steps below.
    const double w = aAussparung.Width(), h = circle ? aAussparung.Width() : aAussparung.Height();
    const TPoint3D M = aAussparung.MittelPunkt().SetZ(aZ);
    const double oL = M.x - w / 2, oR = M.x + w / 2, oB = M.y - h / 2, oT = M.y + h / 2;
    // Unit steps from the column's origin towards the opening. A centre coordinate of exactly 0
    // counts as the negative side, and ex and ey pick the column limits on the same sides, so the
    // two always match.
    const TPoint3D sx = M.x > 0 ? TPoint3D{1, 0, 0} : TPoint3D{-1, 0, 0};
    const TPoint3D sy = M.y > 0 ? TPoint3D{0, 1, 0} : TPoint3D{0, -1, 0};
    const double ex = M.x > 0 ? R : L, ey = M.y > 0 ? T : B;
    const double m125 = Mm(125), th = Mm(DF.GetMassTextHight());
    const auto chain = [&](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d, double o1, double o2,
                           double value, int attachment) {
        const TPoint3D at = aAddMasskette(p1, p2, d, colour, amMiddle, o1, o2);
        if (TMText_* m = DF.addText(LengthToStr(false, value), at, kPlanZ, attachment, th, 0))
            m->SetColIndex(static_cast<std::int16_t>(colour));
    };
    // A rectangle gets width and height, each on the side turned away from the column. A circle
    // gets its diameter only, measured through the centre, so the radius is added to its offset.
    // Other types get no size chain, only the distances below.
    if (aAussparung.FAussparungstyp == atRect) {
        const TPoint3D w1 = M.Add(sy.Scale(h / 2)).DecX(w / 2);
        chain(w1, w1.IncX(w), sy, m125, m125, w, AttachmentOf(sy));
        const TPoint3D h1 = M.Add(sx.Scale(w / 2)).IncY(h / 2);
        chain(h1, h1.DecY(h), sx, m125, m125, h, AttachmentOf(sx));
    } else if (circle) {
        chain(M.DecX(w / 2), M.IncX(w / 2), sy, w / 2 + m125, w / 2 + m125, w, AttachmentOf(sy));
    }
    // The distance along axis a (0 x, 1 y) between column and opening, offset along the other
    // axis b: from the column's corner (or centre) to the opening's near corner when the opening
    // lies beside the column in a, else centre to centre on the far side of the column.
    const auto component = [](const TPoint3D& p, int axis) { return axis == 0 ? p.x : p.y; };
    const auto distance = [&](int a, bool beside, const TPoint3D& sa, const TPoint3D& sb, double sizeA,
                              double sizeB, double columnExtentB) {
        const int b = 1 - a;
        if (!beside) {
            // The line must lie beyond the column on the side away from the opening. The opening's
            // centre is further from it, so its offset grows by the centre distance along b: with
            // a column extent of 400 and centres 500 mm apart, the offsets are 262.5 and 762.5 mm
            // and end on one line.
            const double o1 = Mm(62.5) + columnExtentB / 2;
            chain(C, M, sb.Negate(), o1, o1 + std::abs(component(C, b) - component(M, b)),
                  std::abs(component(C, a) - component(M, a)), AttachmentOf(sb.Negate()));
            return;
        }
        double k = ColumnHalfSize(s);
        // A round column is measured from its centre. For the others it is the corner facing the
        // opening, drawn in along b by half the smaller side if the column is oval.
        const TPoint3D P1 = s.FTyp == stRund ? C : TPoint3D{ex, ey, aZ}.Subtract(sb.Scale(k));
        // On the opening's side the point is the near face along a. A rectangle uses the corner
        // farther out along b; a circle stays at its centre height, so its radius goes into the
        // offset instead.
        TPoint3D P2 = M.Subtract(sa.Scale(sizeA / 2));
        if (!circle)
            P2 = P2.Add(sb.Scale(sizeB / 2));
        else
            k += sizeB / 2;
        const double p1 = component(P1, b), p2 = component(P2, b);
        const bool positive = component(sb, b) > 0;
        const double d = std::abs(p1 - p2);
        // The point lying less far out needs the longer offset so that both end on one line. With
        // p1 = 200, p2 = 500, k = 0 and the direction upwards, the offsets are 425 and 125 mm, and
        // both reach 625.
        const bool firstBehind = positive ? p1 < p2 : p1 > p2;
        chain(P1, P2, sb, m125 + k + (firstBehind ? d : 0), m125 + k + (firstBehind ? 0 : d),
              std::abs(component(P1, a) - component(P2, a)), AttachmentOf(sb));
    };
    // The opening lies beside the column when their extents along the axis do not overlap; mere
    // touching counts as beside. The second call swaps the roles of x and y, including the sizes
    // and the column's extent.
    distance(0, oR <= L || oL >= R, sx, sy, w, h, std::abs(T - B));
    distance(1, oT <= B || oB >= T, sy, sx, h, w, std::abs(L - R));
}

void TCustomAnbauteil::BuildMassketten_Ergebnis_2DDraufsicht(const TPZWPosition& aPosition,
                                                             const TDrawFunctions& DF,
                                                             const TAddMasskettePZWFunc&) {
    const TCustomStuetze& s = *aPosition.FStuetze;
    // Round columns under the European codes and ovals with equal sides get no rail chains; the
    // layer is left as it was.
    if (s.FTyp == stRund && aPosition.IsBemessungsvorschriftEU()) return;
    if (s.FTyp == stOval && SameValue(s.FA.GetValue(), s.FB.GetValue())) return;
    const double h = Mm(1.2 * DF.GetMassTextHight());
    DF.SetLayer("Massketten");
    DF.NewCon("Massketten", "Massketten Schienen Abst\xC3\xA4nde", 0, false);
    // p is the body's size along x and q along y. The wall types are tested before the steel head,
    // so a head does not change their sizes.
    double p = s.FA.GetValue(), q = s.FB.GetValue();
    if (s.FTyp == stWandEnde) {
        p = s.FB.GetValue(), q = s.FC.GetValue();
    } else if (s.FTyp == stWandEcke) {
        p = q = s.FC.GetValue();
    } else if (aPosition.IsStahlpilzVorhanden()) {
        // The head's sizes read in millimetres, y along x and x along y as the rule states.
        p = aPosition.FStahlpilz->Fy.GetValueIn(lu_mm);
        q = aPosition.FStahlpilz->Fx.GetValueIn(lu_mm);
    }
    // Each side starts with the two ends of the body; the rail strings add their positions in
    // between. A side still holding just these two has no rails.
    std::vector<double> top{-p / 2, p / 2}, bottom{-p / 2, p / 2}, left{-q / 2, q / 2}, right{-q / 2, q / 2};
    const auto collect = [&](const TCustomSchienenstrangList* aList) {
        if (!aList) return;
        for (std::size_t i = 0; i < aList->Count(); ++i) {
            const TSchienenstrang* strang = (*aList)[i];
            // fmod keeps the sign and may leave a value just under 360, so the angle is brought to
            // 0 up to 360 first: -90 becomes 270, and a value equal to 360 within tolerance
            // becomes 0.
            double angle = std::fmod(strang->FAngle, 360.0);
            if (angle < 0) angle += 360;
            if (SameValue(angle, 360.0)) angle = 0;
            // Each string counts for the side it points to, with its coordinate along that side.
            // Strings at other angles, such as 45 degrees, enter no chain.
            if (SameValue(angle, 0.0))
                right.push_back(strang->FM.y);
            else if (SameValue(angle, 90.0))
                top.push_back(strang->FM.x);
            else if (SameValue(angle, 180.0))
                left.push_back(strang->FM.y);
            else if (SameValue(angle, 270.0))
                bottom.push_back(strang->FM.x);
        }
    };
    const TCustomResult* result = aPosition.CurrentResult();
    if (result) {
        collect(result->Stranglist());
        // This result type holds a second list for shear; its strings share the chains with those
        // of the main list.
        if (const auto* z = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result))
            collect(z->FStranglistQuerkraft.get());
    }
    // All four are distances from the origin, so the left and bottom bases are negated when the
    // sides are drawn.
    double XL = GetAussenX(aPosition).Left, XR = GetAussenX(aPosition).Right;
    double YT = GetAussenY(aPosition).Top, YB = GetAussenY(aPosition).Bottom;
    if (s.FTyp != stWandEnde && s.FTyp != stWandEcke && aPosition.IsStahlpilzVorhanden()) {
        const double extra = Mm(57);
        XL += extra, XR += extra, YT += extra, YB += extra;
    }
    const double m15 = Mm(15), m10 = Mm(10);
    // The boxes of the texts of the side's chain so far. Strings close together give segments
    // shorter than their texts: such a text goes out by one text row after the other, until it is
    // clear of those before it (at most one row per text before it).
    std::vector<std::pair<TPoint3D, TPoint3D>> placed;
    const auto covers = [&](const TMText_& aText) {
        const TPoint3D lo = aText.MinExtent(), hi = aText.MaxExtent();
        // Strict comparisons: texts whose boxes only touch do not count as covering each other.
        for (const auto& [otherLo, otherHi] : placed)
            if (lo.x < otherHi.x && otherLo.x < hi.x && lo.y < otherHi.y && otherLo.y < hi.y) return true;
        return false;
    };
    const auto clear = [&](TMText_& aText, const TPoint3D& d) {
        // The extents have to be rebuilt after creation and after every move, since the overlap
        // test reads them. The final box is stored at the end, so later texts avoid the place
        // where this one really ended up.
        aText.ForceRebuildExtents();
        for (std::size_t row = 0; row < placed.size() && covers(aText); ++row) {
            aText.Move_(d.Scale(1.5 * h));
            aText.ForceRebuildExtents();
        }
        placed.emplace_back(aText.MinExtent(), aText.MaxExtent());
    };
    const auto segment = [&](const TPoint3D& P1, const TPoint3D& P2, const TPoint3D& d, int attachment) {
        DF.addLine(P1, P2, 256, 1);
        const double w = std::atan2(d.y, d.x) * kRadToDeg;
        const int whole = TruncToInt(w < 0 ? w + 360 : w);
        // Turns the slanted tick with the chain: on the top and bottom sides it runs from 45 to
        // 225 degrees, on the left and right sides from -45 to 135. The straight stroke follows d
        // and needs no such case.
        const double t = whole == 0 || whole == 180 ? -90 : 0;
        for (const TPoint3D& P : {P1, P2}) {
            DF.addLine(P.Add(d.Scale(m15)), P.Subtract(d.Scale(m15)), 256, 1);
            DF.addLine(P.NewPointPolar(m15, t + 45), P.NewPointPolar(m15, t + 225), 256, 1);
        }
        // The text's centre line lies half a text height plus 10 mm out from the middle of the
        // segment, and clear may push it further.
        const TPoint3D at = P1.Middle(P2).Add(d.Scale(m10 + h / 2));
        if (TMText_* m = DF.addText(LengthToStr(false, P1.Distance(P2)), at, kPlanZ, attachment, h, 0)) {
            m->SetColIndex(256);
            clear(*m, d);
        }
    };
    const auto side = [&](std::vector<double>& values, const TPoint3D& base, const TPoint3D& axis,
                          const TPoint3D& d, int attachment) {
        placed.clear();
        // Sorting must come first, as unique only removes neighbours. With p = 300 and rails at 50
        // and -50, the values become -150, -50, 50, 150 and give three segments of 100 each.
        std::sort(values.begin(), values.end());
        values.erase(std::unique(values.begin(), values.end()), values.end());
        if (values.size() <= 2) return;
        for (std::size_t i = 0; i + 1 < values.size(); ++i)
            segment(base.Add(axis.Scale(values[i])), base.Add(axis.Scale(values[i + 1])), d, attachment);
    };
    side(top, {0, YT, 0}, {1, 0, 0}, {0, 1, 0}, 8);
    side(bottom, {0, -YB, 0}, {1, 0, 0}, {0, -1, 0}, 2);
    side(left, {-XL, 0, 0}, {0, 1, 0}, {-1, 0, 0}, 6);
    side(right, {XR, 0, 0}, {0, 1, 0}, {1, 0, 0}, 4);
}

// ---- moment arrows ----

void TCustomAnbauteil::BuildMomentenpfeile_2DDraufsicht(const TPZWPosition& aPosition,
                                                        const TDrawFunctions& DF) {
    DF.SetLayer("Statik");
    const double T = Mm(DF.GetMassTextHight());
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    const char* lx = "Mx";
    const char* ly = "My";
    if (code == bvEC2 || code == bvEC2_Z_90_9_901) {
        lx = "MEd,x", ly = "MEd,y";
    } else if (aPosition.IsBemessungsvorschriftUS()) {
        lx = "Mux", ly = "Muy";
    }
    // Builds a moment arrow with a double head from two arrows at the origin, of 60 % of the
    // column size each. The second has its shaft lengthened by one head, so its head sits just in
    // front of the first one's.
    const auto pair = [&](const char* aName, int aOrder, double aSize, const TPoint3D& aDir, int aColour,
                          const char* aLabel, int aFlag71) {
        DF.NewCon("Statik", aName, aOrder, true);
        const int n = RoundToInt(0.6 * aSize);
        if (TArrow_* first = DF.addArrow(TPoint3D{}, aDir, aColour, n)) first->EnableLightning(false);
        TArrow_* second = DF.addArrow(TPoint3D{}, aDir, aColour, n);
        if (!second) return;
        second->SetLengthSchaft(second->LengthSchaft() + second->LengthSpitze());
        second->EnableLightning(false);
        // The arrow's lengths are in drawing units while addText takes model units, hence the
        // division by the scale. It is measured after the shaft has grown, so the label starts at
        // the outer tip.
        const double reach = (second->LengthSchaft() + second->LengthSpitze()) / GetScale();
        if (TMText_* m = DF.addText(aLabel, aDir.Scale(reach), kPlanZ, 1, T, 0)) m->SetFlag71(aFlag71);
    };
    // An arrow says that a moment acts about its axis: none for a moment of 0.
    double mx = 0;
    double my = 0;
    // The load class decides which fields hold the moments. With a load of neither class, or none,
    // both stay 0 and no arrow is drawn.
    if (const auto* eu = dynamic_cast<const TLoadEU*>(aPosition.FLoad.get())) {
        mx = eu->FMdx;
        my = eu->FMdy;
    } else if (const auto* us = dynamic_cast<const TLoadUS*>(aPosition.FLoad.get())) {
        mx = us->FM_ux.Value();
        my = us->FM_uy.Value();
    }
    if (mx != 0)
        pair("MomentenpfeilX", sortorder::kMomentenpfeilX, aPosition.FStuetze->FA.GetValue(), {1, 0, 0}, 242,
             lx, 4);
    if (my != 0)
        pair("MomentenpfeilY", sortorder::kMomentenpfeilY, aPosition.FStuetze->FB.GetValue(), {0, 1, 0}, 92,
             ly, 8);
}

// ---- rails and studs ----

namespace {

// The head diameter of the rail's catalogue anchor; 0 when the catalogue lacks it.
double HeadDiameter(const TPZWPosition& aPosition, const TAnkerschiene& aSchiene) {
    const ICatalogueAccess* catalogue = GetCatalogueAccess();
    if (!catalogue || aSchiene.FAnkertyp.empty()) return 0;
    const TGUID guid = StringToGUID(aSchiene.FAnkertyp);
    // Each code family has its own anchor table; every code that is not European is looked up in
    // the US one.
    if (aPosition.IsBemessungsvorschriftEU()) {
        const catalogue::TAnchorEUDB* a = catalogue->GetAnchorEUByGUID(guid);
        return a ? a->dk.Value() : 0;
    }
    const catalogue::TAnchorUSDB* a = catalogue->GetAnchorUSByGUID(guid);
    return a ? a->D_head.Value() : 0;
}

// Where a rail number goes and which point of the text is held there; the two belong together,
// since a shifted position needs another anchor.
struct TRailNumberPlace {
    TPoint3D At;
    int Attachment;
};

// A rail's number stands centred beyond the rail's end; one that falls on a system axis of the
// column (the dash-dotted lines through the column's centre) is set beside the axis, so that the
// axis does not run through its digits: to the right of the y axis, above the x axis.
TRailNumberPlace RailNumberPlace(const TPoint3D& aAt, double aTextHeight) {
    // A centred text covers the axis when its centre is within half a text height of it. With a
    // height of 60 mm, x = 10 moves to 15 with the text starting there, while x = 40 stays
    // centred. The y axis is tested first, so it decides near the origin.
    const double onAxis = aTextHeight / 2;
    if (std::abs(aAt.x) < onAxis) return {TPoint3D{aTextHeight / 4, aAt.y, aAt.z}, 4};
    if (std::abs(aAt.y) < onAxis) return {TPoint3D{aAt.x, aTextHeight / 4, aAt.z}, 8};
    return {aAt, 5};
}

}  // namespace

void TCustomAnbauteil::BuildAnker_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                               const TCustomSchienenstrangList& Stranglist, int DeltaN) {
    const double t = TextHeight(DF, 1.5);
    for (std::size_t i = 0; i < Stranglist.Count(); ++i) {
        const TSchienenstrang& strang = *Stranglist[i];
        const double u = strang.FAngle;
        TUniversalCADObject* con =
            DF.NewCon("Anker", "Schienenstrang " + std::to_string(i), sortorder::kSchienenstrang, true);
        SetData(con, &strang);
        const TAnkerschienenList& rails = strang.SchienenList();
        for (std::size_t j = 0; j < rails.Count(); ++j) {
            const TAnkerschiene& rail = *rails[j];
            // The number appears once per string, with its first rail. It stands 75 mm past the
            // string's length, measured along its angle with the rail's start offset added.
            if (j == 0) {
                DF.SetLayer("Hilfslinien");
                const TRailNumberPlace place =
                    RailNumberPlace(strang.FM.NewPointPolar(strang.Length() + rail.FStart + Mm(75), u), t);
                if (TMText_* m = DF.addText(std::to_string(static_cast<int>(i) + DeltaN + 1), place.At,
                                            kPlanZ, place.Attachment, t, 0))
                    m->SetColIndex(256);
            }
            DF.SetLayer("Schienen");
            const TPoint3D P = strang.FM.NewPointPolar(rail.FStart, u);
            ZeichneSchiene_2DDraufsicht(DF, P, 256, rail.FWidth.Value(), rail.FLength, u);
            DF.SetLayer("Hilfslinien");
            if (TLine_* axis =
                    DF.addLine(P, strang.FM.NewPointPolar(rail.FStart + rail.FLength, u), 256, 1)) {
                axis->SetLineTypeID(3);
                axis->SetLineTypeScale(0.4);
            }
            // Looked up once per rail, as all its studs share the anchor type. At 0 the studs are
            // drawn as points without a head circle.
            const double head = HeadDiameter(aPosition, rail);
            const TAnkerList& studs = rail.AnkerList();
            for (std::size_t k = 0; k < studs.Count(); ++k) {
                // A stud's position counts from the start of its own rail, not of the string. It
                // is raised by 1 so that it does not lie at the same height as the rail.
                const TPoint3D Q = P.NewPointPolar(studs[k]->FPosition, u).IncZ(1);
                DF.SetLayer("Anker");
                DF.addPoint(Q, 256);
                if (head > 0) {
                    if (TCircle_* c = DF.addCircle(kPlanZ, 0, 0, Q, head / 2)) {
                        c->SetColIndex(256);
                        c->EnableLightning(false);
                    }
                }
            }
        }
        // Strings that are not valid are marked by selecting all their entities. This has to
        // follow the drawing, because it acts on the entities the construction already holds.
        if (con && con->Entities()) con->Entities()->ChooseAll(!strang.FValid);
    }
}

// ---- openings ----

void TCustomAnbauteil::BuildAussparungen_2DDraufsicht(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                      TCAD_Document&) {
    DF.SetLayer("Aussparungen");
    const TAussparungList& list = aPosition.FBeton->FAussparungen;
    // In these two view rotations the shadow inside each opening is turned by 180 degrees about
    // the opening's centre; the outline itself stays as it is.
    const bool turned = aPosition.FGrafikRotation == gr180 || aPosition.FGrafikRotation == gr270;
    for (int i = 0; i < list.Count(); ++i) {
        const TAussparung& gap = list[i];
        TUniversalCADObject* con = DF.NewCon("Aussparungen", "Aussparung", sortorder::kAussparung, true);
        if (con) {
            con->SetShellFang(!FIsErgebnisGrafik);
            SetData(con, &gap);
        }
        if (TLWPolyline_* poly = DF.addPoly(256, kPlanZ, gap.FList.ToPointList(), {}, 0, 1))
            poly->EnableLightning(false);
        THatch_* hatch = DF.addHatch(256, 0);
        // Without a hatch the opening keeps its outline and just loses the shadow.
        if (!hatch) continue;
        const TPoint3D M = gap.MittelPunkt();
        TPointList shadow = gap.BorderShadow();
        for (TPoint3D& p : shadow) {
            // Turning comes before scaling, because the centre M is in model units. The scaling is
            // done here by hand, as the hatch path takes its points directly and not through a DF
            // function.
            if (turned) p = p.Rotate(M, kPlanZ, 180);
            p = p.Scale(GetScale());
        }
        // One bulge of 0 per point makes all edges of the shadow straight.
        hatch->NewPath(7).AddLWPolyLine(1, 1, 0, kPlanZ, 0, shadow, TBulgeList(shadow.size(), 0.0), 1, 0, 0);
        hatch->SetName("Solid");
        hatch->SetSolidFill(true);
        hatch->EnableLightning(false);
    }
}

void TCustomAnbauteil::BuildAussparungenLinien(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    const TCustomBeton& beton = *aPosition.FBeton;
    if (beton.FAussparungen.Count() == 0) return;
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TCustomRundschnitt& s6d = s.Schnitt6d();
    // A length meant only to carry the rays past the 6d perimeter: three times the sum of six
    // effective depths and the column's sizes. The lines drawn are cut back from it.
    const double Lz = 3 * (6 * beton.Nutzhoehe() + s.FA.GetValue() + s.FB.GetValue() + s.FC.GetValue());
    const TPointList centres = RailAxisCentres(s6d);
    // Q is only tested for 0: with a single rail-axis centre the lines need no regard for
    // quadrants.
    const std::uint8_t Q = centres.size() > 1 ? GetQuadranten(centres) : 0;
    const TBauteilposition bt = beton.FBauteilposition;
    const double zoff = bt == btFundamentPlatte || bt == btEinzelfundament ? beton.Plattendicke() : 0.0;
    DF.SetLayer("Hilfslinien");
    DF.NewCon("Statik", "Aussparungslinien", sortorder::kAussparungslinien, false);
    const auto line = [&](const TPoint3D& a, const TPoint3D& b) {
        DF.addLine(a.SetZ(a.z + zoff), b.SetZ(b.z + zoff), 256, 1);
    };
    const TPoint3D O{};
    // Draws a line from M towards P1 that respects one half axis V. If the ray crosses V, it ends
    // there, or earlier at the 6d perimeter.
    const auto halbebene = [&](const TPoint3D& M, const TPoint3D& P1, const TPoint3D& V) {
        TPoint3D X1;
        if (IntersectLines(M, P1, O, V, X1, true, 1e-10L)) {
            TPoint3D c = X1, X2;
            if (s6d.IntersectLine(M, X1, X2)) c = X2;
            line(M, c);
        }
        TPoint3D X3;
        // The ray's hit on the perimeter is used as it is only if it lies in the same quadrant as
        // M; otherwise the line stops at the half axis, if it meets it.
        if (s6d.IntersectLine(M, P1, X3)) {
            TPoint3D X4;
            if (IsSameQuadrant(M, X3))
                line(M, X3);
            else if (IntersectLines(M, X3, O, V, X4, true, 1e-10L))
                line(M, X4);
        }
    };
    const auto zeichne = [&](const TPoint3D& M, const TPoint3D& P) {
        // The ray starts at the centre M and is prolonged by Lz beyond the gap's corner P, so it
        // passes exactly through that corner.
        const TPoint3D P1 = P.Add(M.NormalizedDirection(P).Scale(Lz));
        if (Q == 0) {
            TPoint3D X;
            if (s6d.IntersectLine(M, P1, X)) line(M, X);
            return;
        }
        // The two bits of each mask are the quadrants that meet along the half axis given with it,
        // counted anticlockwise from the first: bits 0 and 1 share the positive y axis, bits 3 and
        // 0 the positive x axis. A centre is thus tested against the borders of its own quadrant.
        if (IsInQuadranten(M, 0b0011)) halbebene(M, P1, {0, Lz, 0});
        if (IsInQuadranten(M, 0b0110)) halbebene(M, P1, {-Lz, 0, 0});
        if (IsInQuadranten(M, 0b1100)) halbebene(M, P1, {0, -Lz, 0});
        if (IsInQuadranten(M, 0b1001)) halbebene(M, P1, {Lz, 0, 0});
    };
    const TCustomRundschnitt& nachweis = s.Nachweisschnitt();
    const int n = nachweis.Count();
    if (n == 0) return;
    // The perimeter is closed, so a run of gaps may go over the end of the list. Starting with the
    // last segment keeps item 0 from opening a new run when it only continues one.
    const TRundschnittabschnitt* run = IsGap(nachweis.Item(n - 1).Typ()) ? &nachweis.Item(n - 1) : nullptr;
    for (int i = 0; i < n; ++i) {
        const TRundschnittabschnitt& S = nachweis.Item(i);
        if (IsGap(S.Typ())) {
            // A line is drawn at the first corner of a run and at its last, none between adjoining
            // gaps. For gap G1, gap G2, solid S, gap G3 the run starts at G3 and ends at G2: two
            // lines in all. A perimeter made of gaps alone gets none.
            if (!run) zeichne(S.MittelPunktSchienenAchse(), S.P1());
            run = &S;
        } else {
            if (run) zeichne(run->MittelPunktSchienenAchse(), run->P2());
            run = nullptr;
        }
    }
}

// ---- influence area, rail-axis centres, labels ----

void TCustomAnbauteil::BuildEinflussflaeche_2DDraufsicht(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF, TCAD_Document&) {
    DF.SetLayer("Statik");
    DF.NewCon("Statik", "Einflussflaeche", sortorder::kEinflussflaeche, false);
    const TCustomStuetze& s = *aPosition.FStuetze;
    const TPointListArray polygons = s.Einflussflaeche().AsPointListArray(
        s, *aPosition.FBeton, aPosition.FLoad.get(), aPosition.Bemessungsvorschrift());
    THatch_* hatch = DF.addHatch(256, 0);
    if (!hatch) return;
    for (const TPointList& polygon : polygons) {
        TPointList scaled;
        // The path takes drawing units directly, so each polygon is scaled here, as for the
        // opening shadows. All polygons are paths of one hatch.
        for (const TPoint3D& p : polygon) scaled.push_back(p.Scale(GetScale()));
        hatch->NewPath(7).AddLWPolyLine(1, 1, 0, kPlanZ, 0, scaled, TBulgeList(scaled.size(), 0.0), 1, 0, 0);
    }
    hatch->SetName("_USER");
    THatchpatterndata l1, l2;
    // A cross hatch of two line families at 45 and 135 degrees. Each offset is perpendicular to
    // its lines and 2.245 * 1.414 = 3.175 long, which is the line spacing.
    l1.PatternLineAngle = 0.7853981633974483;
    l1.PatternLineOffset = {-2.245064030267287, 2.245064030267288};
    l2.PatternLineAngle = 2.356194490192345;
    l2.PatternLineOffset = {-2.245064030267288, -2.245064030267287};
    hatch->SetPatternLineData({l1, l2});
    hatch->EnableLightning(false);
}

void TCustomAnbauteil::BuildHilfslinien_2DDraufsicht(const TPZWPosition& aPosition,
                                                     const TDrawFunctions& DF) {
    const TCustomResult* result = aPosition.CurrentResult();
    // The centres are only shown once the result has at least one rail string.
    if (!result || !result->Stranglist() || result->Stranglist()->Count() == 0) return;
    DF.SetLayer("Hilfslinien");
    DF.NewCon("Statik",
              "Mittelpunkte der Einflussfl\xC3\xA4"
              "chen",
              sortorder::kEinflussflaechenMittelpunkte, false);
    TPointList points = RailAxisCentres(aPosition.FStuetze->Schnitt6d());
    // The column's centre is marked in any case, but only once: it is added when no rail-axis
    // centre already lies there.
    if (std::none_of(points.begin(), points.end(), [](const TPoint3D& p) { return p.Equals(TPoint3D{}); }))
        points.push_back(TPoint3D{});
    for (const TPoint3D& p : points) DF.addPoint(p, 256);
}

void TCustomAnbauteil::BuildBeschriftung_2DDraufsicht(const TPZWPosition& aPosition,
                                                      const TDrawFunctions& DF) {
    DF.SetLayer("Beschriftung");
    DF.NewCon("Beschriftung", "Schienenname", sortorder::kSchienenname, false);
    const double t = TextHeight(DF, 1.5);
    // As with the system axes, the column's overhang is left out when the column stands on the
    // bottom edge.
    const double e = aPosition.FStuetze->IsRandUnten() ? 0 : GetAussenY(aPosition).Bottom;
    const std::string text = GetSchienenText(aPosition);
    if (text.empty()) return;
    // The 400 mm match the overrun of the system axes, and two text heights bring the label clear
    // below. With an overhang of 300 and t = 50 mm it sits at -800, for a bottom edge column at
    // -500.
    if (TMText_* m = DF.addText(text, {t, -(Mm(400) + e + 2 * t), 0}, kPlanZ, 1, t, 0)) m->SetColIndex(256);
}

void TCustomAnbauteil::BuildBeschriftung_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                   double aMinY) {
    DF.SetLayer("Beschriftung");
    DF.NewCon("Beschriftung", "Schienenname", sortorder::kSchienenname, false);
    const double t = TextHeight(DF, 1.5);
    const std::string text = GetSchienenText(aPosition);
    // The construction is already open here, so an empty rail text leaves it without content, as
    // in the plan view.
    if (text.empty()) return;
    // In the section the label hangs from the caller's lowest y, two text heights below it, and
    // starts one text height to the right of the column's edge.
    if (TMText_* m = DF.addText(text, {GetStuetzenkanteX(aPosition) + t, aMinY - 2 * t, 0}, kPlanZ, 1, t, 0))
        m->SetColIndex(256);
}

}  // namespace pzw
