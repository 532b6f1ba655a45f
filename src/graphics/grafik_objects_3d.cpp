// The 3D builders of the slab members: the column below the slab, the slab body with its cut
// faces, the openings as bodies through the slab, and the stud rails with their studs; and of the
// foundation members: the footing body, the column standing in it, openings, chains and rails.
#include <cmath>
#include <string>

#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/mtext.h"
#include "cad/object_tree.h"
#include "cad/text.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/inits.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Plan outlines, labels and studs are built on this axis. The slab's side faces also cross it with
// their base edge, which gives a horizontal normal.
constexpr TPoint3D k3DZ{0, 0, 1};

// Only wall types make the free-edge flags matter. Any other column type keeps the default line
// type on its vertical edges.
bool IsWand(TStuetzentyp aTyp) {
    return aTyp == stWandEinseitig || aTyp == stWandZweiseitig;
}

TPointList ToList(const TPoint3DList& aPoints) {
    return aPoints.ToPointList();
}

// Fixed distances given in millimetres, such as the 100 mm gap before a string label, must pass
// through here before being added to model lengths, which are in the display unit.
double MmToDisplay(double aMillimetres) {
    return TLengthValue::ConvertedValue(aMillimetres, lu_mm);
}

// A closed polyline of the outline at the elevation z (display unit), drawn as it is: the
// elevation goes in scaled by the polyline's z.
TLWPolyline_* OutlineAt(const TDrawFunctions& DF, TPointList aPoints, double z, double aThickness,
                        int aColour = 7) {
    // The list is taken by value, so overwriting z here leaves the caller's points alone and one
    // outline can be reused at several levels. The thickness is signed: z = 20 with -520 spans 20
    // down to -500. Callers test the returned pointer before styling it.
    for (TPoint3D& p : aPoints) p.z = z;
    return DF.addPoly(aColour, k3DZ, aPoints, {}, aThickness, 1);
}

// The rails and studs of every string at the rail level zR with its label at the string's end;
// studs stand on rails below and hang from rails above.
void DrawStrings3D(const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddPZW3DFunc& APZW,
                   const TCustomSchienenstrangList& Stranglist, int DeltaN, double zR, double t, bool unten,
                   bool oben) {
    // Decides only which stud geometry is requested below. FindAnchor asks the position again for
    // the matching catalogue.
    const bool eu = aPosition.IsBemessungsvorschriftEU();
    for (std::size_t i = 0; i < Stranglist.Count(); ++i) {
        const TSchienenstrang& strang = *Stranglist[i];
        TUniversalCADObject* con =
            DF.NewCon("Anker", "Schienenstrang" + std::to_string(i), sortorder::kSchienenstrang, true);
        // The container receives the address of the caller's string object, not of a copy made
        // here, so that object has to live as long as the container uses its data.
        if (con) con->SetData(const_cast<TSchienenstrang*>(&strang));
        const TAnkerschienenList& rails = strang.SchienenList();
        // The 100 mm has no effect on the result, since Normalize reduces the vector to a unit
        // direction along the string. That direction is the normal of the rail's object
        // coordinates.
        const TPoint3D N = TPoint3D{}.NewPointPolar(MmToDisplay(100), strang.FAngle).Normalize();
        for (std::size_t j = 0; j < rails.Count(); ++j) {
            const TAnkerschiene& rail = *rails[j];
            // The previous pass ended in the container for the studs, so the string's own
            // container is selected again before this rail is drawn.
            DF.SetConstruction(con);
            // FStart is measured from FM along the string's angle. The z is then replaced by the
            // common rail level, so the height of FM plays no part.
            TPoint3D S = strang.FM.NewPointPolar(rail.FStart, strang.FAngle);
            S.z = zR;
            // One label per string, written with its first rail. With FStart 50 and a string
            // length of 900, in mm, it sits 1050 from FM, which is 100 beyond the end of the
            // string.
            if (j == 0) {
                TPoint3D at =
                    strang.FM.NewPointPolar(strang.Length() + rail.FStart + MmToDisplay(100), strang.FAngle);
                at.z = zR;
                // DeltaN continues the numbering from strings drawn elsewhere: with DeltaN = 4 the
                // first string here is labelled 5. The container name above uses the plain index i
                // instead.
                if (TMText_* text = DF.addText(std::to_string(i + static_cast<std::size_t>(DeltaN) + 1), at,
                                               k3DZ, 5, t, 0))
                    text->SetColIndex(7);
                DF.SetConstruction(con);
            }
            // The start point has to be converted with the same N that is passed as the normal,
            // otherwise the rail would land in the wrong place.
            TCustomAnbauteil::ZeichneSchiene_3D(DF, S.FromWcsToOcs(N), rail.FLength, rail.FWidth.Value(),
                                                rail.FHeight.Value(), N);
            DF.NewCon("Anker", "Alle Anker von Strang " + std::to_string(j), sortorder::kAnkerDesStrangs,
                      false);
            // Looked up once per rail, because the stud type belongs to the rail and not to the
            // single stud. If nothing is found, the rail is still drawn but has no studs.
            const catalogue::TAnchorDB* anchor = TCustomAnbauteil::FindAnchor(aPosition, rail);
            const TAnkerList& studs = rail.AnkerList();
            for (std::size_t k = 0; k < studs.Count(); ++k) {
                const TAnker& stud = *studs[k];
                TPoint3D Q = S.NewPointPolar(stud.FPosition, strang.FAngle);
                // Studs are drawn upwards from Q in both cases, so a hanging stud needs its foot
                // at zR minus its own height. With zR = 170 and a 140 mm stud, the foot is at 30
                // and the upper end at 170. Standing studs start on top of the rail instead. If
                // both flags were set, unten would win, and with neither the stud starts at zR.
                Q.z = unten ? zR + rail.FHeight.Value() : oben ? zR - stud.FHeight : zR;
                if (!anchor || !APZW) continue;
                if (TPolygon_mesh_* body = APZW(*anchor, eu, Q, k3DZ, stud.FHeight, 0.98, 0.02))
                    body->SetPrivateBrush("Steel");
                // The stud is requested a second time at the same place with other factors. This
                // shell is styled separately, so a change to position or height must be made in
                // both calls.
                if (TPolygon_mesh_* shell = APZW(*anchor, eu, Q, k3DZ, stud.FHeight, 1.0, 0)) {
                    shell->SetVXFlag(0);
                    shell->EnableLightning(false);
                }
            }
        }
    }
}

}  // namespace

// Resolves the rail's type string to a catalogue entry. The result is null without a catalogue,
// for a rail with no type, or when the catalogue returns nothing for the GUID, so callers must
// check it.
const catalogue::TAnchorDB* TCustomAnbauteil::FindAnchor(const TPZWPosition& aPosition,
                                                         const TAnkerschiene& aSchiene) {
    const ICatalogueAccess* catalogue = GetCatalogueAccess();
    if (!catalogue || aSchiene.FAnkertyp.empty()) return nullptr;
    const TGUID guid = StringToGUID(aSchiene.FAnkertyp);
    // The same type string is searched in one catalogue only. Every design code that is not EU
    // falls through to the US one.
    if (aPosition.IsBemessungsvorschriftEU()) return catalogue->GetAnchorEUByGUID(guid);
    return catalogue->GetAnchorUSByGUID(guid);
}

// Draws the column downwards from the slab as a filled body, an outline at each end and one
// vertical line per outline point. An empty outline ends the method after the base class has run.
void TCustomDeckeAnbauteil::BuildStuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildStuetze_3D(aPosition, DF);
    TPoint3DList outline;
    aPosition.GetStuetzeDrawingPoints(&outline);
    const TPointList P = ToList(outline);
    if (P.empty()) return;
    const double T0 = TInits::Stuetze::Thickness_(), E = aPosition.FBeton->Einbindetiefe();
    const TStahlpilz* pilz = aPosition.FStahlpilz.get();
    // The steel part is optional, so the pointer is tested first. It changes the column only when
    // it is switched on and its support is paPlatte.
    const bool aufPlatte = pilz && pilz->FIsChecked && pilz->FPilzauflagerung == paPlatte;
    // Both cases end at e - t = -T0. With E = 20 and T0 = 500 the column runs from 20 to -500. On
    // a plate it starts at 0, and the steel head drawn at the end of this method fills 0 to 20.
    const double e = aufPlatte ? 0 : E, t = aufPlatte ? T0 : E + T0;
    // The thickness is negative because the body hangs down from its upper end e.
    if (TLWPolyline_* body = OutlineAt(DF, P, e, -t)) {
        body->SetVXFlag(7);
        body->SetPrivateBrush("Stuetze");
    }
    if (TLWPolyline_* top = OutlineAt(DF, P, e, 0)) {
        top->SetLineWidth(3);
        top->EnableLightning(false);
    }
    const TCustomStuetze& s = *aPosition.FStuetze;
    for (const TPoint3D& p : P) {
        TLine_* edge = DF.addLine({p.x, p.y, e}, {p.x, p.y, e - t}, 7, 3);
        if (!edge || !IsWand(s.FTyp)) continue;
        // For a wall, a side without a free edge gets line type 1, the dashed one, because the
        // wall continues there. The sign of y tells the two sides apart, and a point at y = 0
        // stays unchanged.
        if ((p.y > 0 && !s.IsRandOben()) || (p.y < 0 && !s.IsRandUnten())) edge->SetLineTypeID(1);
    }
    if (TLWPolyline_* bottom = OutlineAt(DF, P, e - t, 0)) {
        bottom->SetLineWidth(3);
        bottom->SetLineTypeID(1);
        bottom->EnableLightning(false);
    }
    // Fills exactly the embedment depth that the column gave up when e was set to 0.
    if (aufPlatte)
        if (TLWPolyline_* head = OutlineAt(DF, P, 0, E)) {
            head->SetVXFlag(7);
            head->SetPrivateBrush("Steel");
        }
}

// Draws the slab as separate pieces: outlines at the bottom and top, vertical corner lines, one
// solid per side, and the two filled faces. They share z0 and h, so a change to either must reach
// all of them.
void TCustomDeckeAnbauteil::BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildPlatte_3D(aPosition, DF);
    TPoint3DList outline, corners;
    aPosition.GetBetonDrawingPoints(&outline, ga3D);
    aPosition.GetBetonEckenPoints(&corners, ga3D);
    const TPointList O = ToList(outline);
    if (O.empty()) return;
    // The level of the first point stands for the whole outline, since OutlineAt flattens every
    // point to a single z. The outline must therefore be non-empty here, which the check above
    // ensures.
    const double h = aPosition.FBeton->Plattendicke(), z0 = O.front().z;
    for (const double z : {z0, z0 + h})
        if (TLWPolyline_* edge = OutlineAt(DF, O, z, 0)) {
            edge->SetLineWidth(3);
            edge->EnableLightning(false);
        }
    const TCustomStuetze& s = *aPosition.FStuetze;
    for (const TPoint3D& k : ToList(corners)) {
        TLine_* edge = DF.addLine(k, k.IncZ(h), 7, 3);
        if (!edge) continue;
        // A corner line is solid only for a wall whose side has a free edge. All other corners,
        // including every corner of a slab over a column, are dashed.
        const bool durchgehend =
            IsWand(s.FTyp) && ((k.y > 0 && s.IsRandOben()) || (k.y < 0 && s.IsRandUnten()));
        edge->SetLineTypeID(durchgehend ? 0 : 1);
    }
    const std::size_t n = O.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Made for an outline whose last point repeats the first. With n = 5, i = 3 joins the
        // fourth corner to O[0], and i = 4 compares the repeated point with O[0] and is skipped as
        // equal.
        const TPoint3D A = O[i], B = i + 2 < n ? O[i + 1] : O[0];
        if (A.Equals(B)) continue;
        // Equal points must be skipped before this, because a zero-length side has no normal. A
        // side running in +x gets (0, -1, 0), which points outwards when the outline runs
        // counter-clockwise.
        const TPoint3D N = B.Subtract(A).Cross(k3DZ.Scale(h)).Normalize();
        // The corners go around the face, two at the bottom and then two at the top in reverse,
        // and all are converted with the N that the solid is given.
        const TFourPoints face{A.FromWcsToOcs(N), B.FromWcsToOcs(N), B.IncZ(h).FromWcsToOcs(N),
                               A.IncZ(h).FromWcsToOcs(N)};
        if (TSolid_* solid = DF.addSolid(7, face, N)) solid->SetPrivateBrush("Betonkante");
    }
    for (const double z : {z0, z0 + h})
        if (TLWPolyline_* face = OutlineAt(DF, O, z, 0)) {
            face->SetVXFlag(3);
            face->SetPrivateBrush("Beton");
        }
}

void TCustomDeckeAnbauteil::BuildAussparungen_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildAussparungen_3D(aPosition, DF);
    const TAussparungList& list = aPosition.FBeton->FAussparungen;
    // The opening body starts at z = 0 and rises by this amount: a 250 slab with an embedment of
    // 20 gives 230.
    const double depth = aPosition.FBeton->Plattendicke() - aPosition.FBeton->Einbindetiefe();
    for (int i = 0; i < list.Count(); ++i) {
        const TAussparung& gap = list[i];
        if (TUniversalCADObject* con =
                DF.NewCon("Aussparungen", "Aussparung", sortorder::kAussparung, true)) {
            con->SetShellFang(!FIsErgebnisGrafik);
            con->SetData(const_cast<TAussparung*>(&gap));
        }
        const TPointList points = gap.FList.ToPointList();
        if (TLWPolyline_* body = OutlineAt(DF, points, 0, depth, 30)) {
            body->SetVXFlag(4);
            body->EnableLightning(false);
        }
        // Added directly instead of through OutlineAt, so these points keep the z they have in the
        // list. The body above worked on its own copy.
        if (TLWPolyline_* edge = DF.addPoly(7, k3DZ, points, {}, depth, 1)) {
            edge->SetLineWidth(2);
            edge->EnableLightning(false);
        }
    }
}

void TCustomDeckeAnbauteil::BuildAnker_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                          const TAddPZW3DFunc& APZW,
                                          const TCustomSchienenstrangList& Stranglist, int DeltaN) {
    TCustomAnbauteil::BuildAnker_3D(aPosition, DF, APZW, Stranglist, DeltaN);
    const TCustomBeton& beton = *aPosition.FBeton;
    const TPositionSchienenType lage = aPosition.FEinstellung->FPositionSchienen;
    // Each flag covers two rail positions. For any other position both stay false, the level
    // remains 0 and the studs start at the rail level.
    const bool unten = lage == pstUnten || lage == pstFT_KL, oben = lage == pstOben || lage == pstFT;
    double zR = 0;
    if (unten) {
        const TSchienenstrang* first = Stranglist.Count() > 0 ? Stranglist[0] : nullptr;
        const TAnkerschiene* rail = first ? first->First() : nullptr;
        // The level is lowered by the rail height so that the rail's top lies at the cover: cover
        // 30 and height 5 give 25, and studs then start at 30. The first rail of the first string
        // sets the level for all strings. Without one, the height counts as 0.
        zR = beton.BetondeckungUnten() - (rail ? rail->FHeight.Value() : 0);
    } else if (oben) {
        // No rail height enters here: thickness 200 less cover 30 puts the level at 170, from
        // which the studs hang.
        zR = beton.Plattendicke() - beton.BetondeckungOben();
    }
    DrawStrings3D(aPosition, DF, APZW, Stranglist, DeltaN, zR, TextHeight(DF, 0.8), unten, oben);
}

// ---- foundation members ----

void TCustomFundamentAnbauteil::BuildFundamentKoerper_3D(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF,
                                                         TKantenStil aKantenStil) const {
    // Shared by the footing types below, which differ only in the edge style they pass. The steps
    // match the slab body, but everything is raised by the embedment depth e.
    TPoint3DList outline, corners;
    aPosition.GetBetonDrawingPoints(&outline, ga3D);
    aPosition.GetBetonEckenPoints(&corners, ga3D);
    const double h = aPosition.FBeton->Plattendicke(), e = aPosition.FBeton->Einbindetiefe();
    TPointList O = ToList(outline);
    if (O.empty()) return;
    // For an outline delivered at z = 0 with h = 500 and e = 20, the body spans 20 to 520. The
    // column, which starts at h = 500, is then 20 deep in it.
    for (TPoint3D& p : O) p.z += e;
    const double z0 = O.front().z;
    for (const double z : {z0, z0 + h})
        if (TLWPolyline_* edge = OutlineAt(DF, O, z, 0)) edge->SetLineWidth(3);
    const TCustomStuetze& s = *aPosition.FStuetze;
    for (TPoint3D k : ToList(corners)) {
        // The corners come from a separate list, so they need the same lift as the outline, or the
        // vertical lines would miss the body.
        k.z += e;
        TLine_* edge = DF.addLine(k, k.IncZ(h), 7, 3);
        // Default leaves the line type as addLine set it. The other two styles always assign one.
        if (!edge || aKantenStil == TKantenStil::Default) continue;
        // Solid where the member has a free edge along the wall, dashed where it goes on.
        const bool frei = aKantenStil == TKantenStil::DashedAlongWall &&
                          ((k.y > 0 && s.IsRandOben()) || (k.y < 0 && s.IsRandUnten()));
        edge->SetLineTypeID(frei ? 0 : 1);
    }
    // Every side between two different consecutive points, the last one closing the outline.
    const std::size_t n = O.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The modulo closes the outline whether or not the list repeats its first point. If it
        // does, the last pair is equal and is skipped, which also keeps a zero vector away from
        // Normalize.
        const TPoint3D p = O[i], q = O[(i + 1) % n];
        if (p.Equals(q)) continue;
        const TPoint3D Q = q.IncZ(h), P = p.IncZ(h);
        // Crossing the upward edge with the direction back to p gives the same normal as for the
        // slab sides: a side running in +x gets (0, -1, 0).
        const TPoint3D N = Q.Subtract(q).Cross(p.Subtract(q)).Normalize();
        const TFourPoints face{Q.FromWcsToOcs(N), q.FromWcsToOcs(N), p.FromWcsToOcs(N), P.FromWcsToOcs(N)};
        if (TSolid_* solid = DF.addSolid(7, face, N)) solid->SetPrivateBrush("Betonkante");
    }
    for (const double z : {z0 + h, z0})
        if (TLWPolyline_* face = OutlineAt(DF, O, z, 0)) {
            face->SetVXFlag(3);
            face->SetPrivateBrush("Beton");
        }
}

// A single footing is the one type that passes Default, so its corner lines keep their initial
// line type.
void TEinzelFundamentAnbauteil::BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_3D(aPosition, DF);
    BuildFundamentKoerper_3D(aPosition, DF, TKantenStil::Default);
}

void TFundamentPlatteAnbauteil::BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_3D(aPosition, DF);
    BuildFundamentKoerper_3D(aPosition, DF, TKantenStil::Dashed);
}

void TStreifenFundamentAnbauteil::BuildPlatte_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_3D(aPosition, DF);
    // A strip footing can carry either a wall or a column, so the style is chosen from the column
    // type on each build.
    BuildFundamentKoerper_3D(
        aPosition, DF, IsWand(aPosition.FStuetze->FTyp) ? TKantenStil::DashedAlongWall : TKantenStil::Dashed);
}

void TFundamentPlatteEinseitigAnbauteil::BuildPlatte_3D(const TPZWPosition& aPosition,
                                                        const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_3D(aPosition, DF);
    // The column type is not checked here. The wall style is fixed for this member, and the
    // free-edge flags alone decide between solid and dashed.
    BuildFundamentKoerper_3D(aPosition, DF, TKantenStil::DashedAlongWall);
}

void TFundamentPlatteZweiseitigAnbauteil::BuildPlatte_3D(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_3D(aPosition, DF);
    BuildFundamentKoerper_3D(aPosition, DF, TKantenStil::DashedAlongWall);
}

// The counterpart of the slab column, built upwards: positive thickness, with the foot at z and
// the cut end at z + T.
void TCustomFundamentAnbauteil::BuildStuetze_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildStuetze_3D(aPosition, DF);
    TPoint3DList outline;
    aPosition.GetStuetzeDrawingPoints(&outline);
    const TPointList P = ToList(outline);
    if (P.empty()) return;
    const double T = TInits::Stuetze::Thickness_(), h = aPosition.FBeton->Plattendicke();
    const double e = aPosition.FBeton->Einbindetiefe();
    const TStahlpilz* pilz = aPosition.FStahlpilz.get();
    const bool aufPlatte = pilz && pilz->FIsChecked && pilz->FPilzauflagerung == paPlatte;
    // The column stands e deep in the footing, or on the steel part that fills that depth.
    const double z = aufPlatte ? h + e : h;
    if (TLWPolyline_* body = OutlineAt(DF, P, z, T)) {
        body->SetVXFlag(7);
        body->SetPrivateBrush("Stuetze");
    }
    if (TLWPolyline_* foot = OutlineAt(DF, P, z, 0)) foot->SetLineWidth(3);
    const TCustomStuetze& s = *aPosition.FStuetze;
    for (const TPoint3D& p : P) {
        TLine_* edge = DF.addLine({p.x, p.y, z}, {p.x, p.y, z + T}, 7, 3);
        if (!edge || !IsWand(s.FTyp)) continue;
        // Same rule as for the slab column: the lines on a wall side without a free edge are
        // dashed.
        if ((p.y > 0 && !s.IsRandOben()) || (p.y < 0 && !s.IsRandUnten())) edge->SetLineTypeID(1);
    }
    // The upper end is where the drawn piece of column is cut off, so its outline is dashed while
    // the foot stays solid.
    if (TLWPolyline_* head = OutlineAt(DF, P, z + T, 0)) {
        head->SetLineWidth(3);
        head->SetLineTypeID(1);
        head->EnableLightning(false);
    }
    // Extruded down from the column foot, so it fills h + e to h: 520 to 500 in the example above.
    if (aufPlatte)
        if (TLWPolyline_* steel = OutlineAt(DF, P, h + e, -e)) {
            steel->SetVXFlag(7);
            steel->SetPrivateBrush("Steel");
        }
}

void TCustomFundamentAnbauteil::BuildAussparungen_3D(const TPZWPosition& aPosition,
                                                     const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildAussparungen_3D(aPosition, DF);
    const TAussparungList& list = aPosition.FBeton->FAussparungen;
    const double h = aPosition.FBeton->Plattendicke(), e = aPosition.FBeton->Einbindetiefe();
    for (int i = 0; i < list.Count(); ++i) {
        const TAussparung& gap = list[i];
        if (TUniversalCADObject* con =
                DF.NewCon("Aussparungen", "Aussparung", sortorder::kAussparung, true)) {
            con->SetShellFang(!FIsErgebnisGrafik);
            con->SetData(const_cast<TAussparung*>(&gap));
        }
        const TPointList points = gap.FList.ToPointList();
        // Starting at e with thickness h - e, the opening ends at z = h. The edge polyline below
        // must use the same two values to coincide with it.
        if (TLWPolyline_* body = OutlineAt(DF, points, e, h - e, 30)) {
            body->SetVXFlag(4);
            body->EnableLightning(false);
        }
        if (TLWPolyline_* edge = OutlineAt(DF, points, e, h - e)) {
            edge->SetLineWidth(2);
            edge->EnableLightning(false);
        }
    }
}

void TCustomFundamentAnbauteil::BuildMassketten_Stuetze_3D(const TPZWPosition& aPosition,
                                                           const TDrawFunctions& DF,
                                                           const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomAnbauteil::BuildMassketten_Stuetze_3D(aPosition, DF, aAddMasskette);
    // The level handed over is h, which is also where the column foot lies when there is no steel
    // part under it.
    BuildMassketten_Stuetze(aPosition, DF, aPosition.FBeton->Plattendicke(), aAddMasskette);
}

void TCustomFundamentAnbauteil::BuildMassketten_Aussparung_3D(const TPZWPosition& aPosition,
                                                              const TDrawFunctions& DF,
                                                              const TAussparung& aAussparung,
                                                              const TAddMasskettePZWFunc& aAddMasskette) {
    // Handles one given opening and, unlike the neighbouring chain methods, does not call the base
    // class first.
    BuildMassketten_Aussparung(aPosition, DF, aPosition.FBeton->Plattendicke(), aAussparung, aAddMasskette);
}

void TCustomFundamentAnbauteil::BuildMassketten_Beton_3D(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF,
                                                         const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomAnbauteil::BuildMassketten_Beton_3D(aPosition, DF, aAddMasskette);
    // The chain starts at e because the footing body is lifted by that amount. Starting at 0 would
    // shift the dimension away from the body it measures.
    BuildDickenkette_3D(aPosition, DF, aAddMasskette, aPosition.FBeton->Einbindetiefe());
}

void TCustomAnbauteil::BuildDickenkette_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                           const TAddMasskettePZWFunc& aAddMasskette, double aZ) const {
    const TDblRect R = aPosition.GetBetonLimits();
    // The chain stands a fifth of the width in from the left edge: limits of -2 and 3 give w = 5
    // and x = -1.
    const double w = std::abs(R.Left - R.Right), x = R.Left + 0.2 * w;
    const double h = aPosition.FBeton->Plattendicke();
    // Opened before the chain and its text are added, so that both belong to this container.
    DF.NewCon("Massketten", "Masskette Beton Plattendicke h", sortorder::kMasskettePlattendicke, true);
    // Measures vertically from aZ to aZ + h at the bottom edge of the plan, offset towards -y. The
    // returned point is where the thickness text is placed.
    const TPoint3D at =
        aAddMasskette({x, R.Bottom, aZ}, {x, R.Bottom, aZ + h}, {0, -1, 0}, 144, amMiddle, Mm(125), Mm(150));
    if (TMText_* text = DF.addText(LengthToStr(false, h), at, k3DZ, 2, TextHeight(DF, 1), 0))
        text->SetColIndex(256);
}

void TCustomFundamentAnbauteil::BuildAnker_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                              const TAddPZW3DFunc& APZW,
                                              const TCustomSchienenstrangList& Stranglist, int DeltaN) {
    TCustomAnbauteil::BuildAnker_3D(aPosition, DF, APZW, Stranglist, DeltaN);
    const TCustomBeton& beton = *aPosition.FBeton;
    const double e = beton.Einbindetiefe();
    double zR = 0;
    const TPositionSchienenType lage = aPosition.FEinstellung->FPositionSchienen;
    if (lage == pstOben) {
        // The slab formula plus e, because the footing body is raised by e: 500 - 30 + 20 = 490.
        zR = beton.Plattendicke() - beton.BetondeckungOben() + e;
    } else if (lage == pstUnten) {
        const TSchienenstrang* first = Stranglist.Count() > 0 ? Stranglist[0] : nullptr;
        const TAnkerschiene* rail = first ? first->First() : nullptr;
        // Cover 30, e 20 and a rail height of 5 give 45, so studs start at 50. As with the slab,
        // the first rail of the first string is the measure for all.
        zR = beton.BetondeckungUnten() + e - (rail ? rail->FHeight.Value() : 0);
    }
    const bool unten = lage == pstUnten || lage == pstFT_KL;
    // Passing !unten as the last flag means studs either stand or hang here. The case of studs
    // starting at the rail level, possible for slabs, does not occur.
    DrawStrings3D(aPosition, DF, APZW, Stranglist, DeltaN, zR, TextHeight(DF, 0.8), unten, !unten);
}

}  // namespace pzw
