// The section builders of the slab members: column and slab in the section, the rails and studs
// of the longest string, and the concrete dimension chains.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "graphics/custom_grafik.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/inits.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"
#include "units/quantities.h"

namespace pzw {

namespace {

// Draws a slab connection in vertical section and decides where the texts of its dimension chains
// stand. The builders share one frame: y = 0 is the slab's underside, y = Plattendicke its top
// face, and x runs outward from the column axis at 0. The column, slab and concrete chain
// overrides run their base builder first and then add their own parts through DF. For the texts,
// PlaceChainRowTexts gives places to a whole row and ChainTextBeside picks one for a single chain;
// ChainTextAt turns a place into a point. They share one tick reach and clearance, so the boxes
// tested and the points drawn agree.
constexpr TPoint3D kSectionZ{0, 0, 1};

// How far a tick reaches along the chain from its end, and the room left between a tick and a
// text beyond it (display units).
double TickReach() {
    // The factor is the cosine of 45 degrees: a tick slanted at that angle covers only this share
    // of its length along the chain, so a tick of 10 mm would reach about 7.1 mm.
    return TLengthValue::ConvertedValue(kMassketteTickMm, lu_mm) * std::sqrt(0.5);
}
double TickClearance() {
    return TLengthValue::ConvertedValue(5, lu_mm);
}

}  // namespace

// The adjustment only fixes where the measured box lies; the size is the difference of its
// corners, so that position drops out again. kGrafikTextFormat goes in front of the text, so its
// formatting counts in the measurement.
TMassTextSize MassTextSize(const std::string& aText, double aTextHeight) {
    TGLTextAdjust adjust;
    adjust.SetHorz(haLeft);
    adjust.SetVert(vaBottom);
    // The box starts inside out, so that real coordinates can replace both corners.
    TAffineVector hi{-1e30f, -1e30f, -1e30f}, lo{1e30f, 1e30f, 1e30f};
    CalcMTextExtents(hi, lo, &adjust, aTextHeight, 0, 1.0, lssOne, lstExact, 1.0,
                     std::string(kGrafikTextFormat) + aText, nullptr);
    // If nothing has widened the box, hi is still below lo; the default size is returned then
    // instead of a difference near -2e30.
    if (hi[0] <= lo[0]) return {};
    return {static_cast<double>(hi[0] - lo[0]), static_cast<double>(hi[1] - lo[1])};
}

// Books room in three passes, with positions measured along the row: first all ticks, then the
// texts that fit between their own ticks, and last the remaining texts in input order, so an
// earlier short chain wins a gap over a later one. The result holds one place per chain at the
// same index. aLow and aHigh limit the moved texts only, not those that fit.
std::vector<TChainTextPlace> PlaceChainRowTexts(const std::vector<TChainTextSlot>& aChains, bool aPreferP1,
                                                double aLow, double aHigh) {
    const double reach = TickReach(), clear = TickClearance();
    struct TBox {
        double From, To;
    };
    // The comparisons are strict, so a box may touch a neighbour or a limit but not overlap it.
    const auto free = [aLow, aHigh](const TBox& a, const std::vector<TBox>& aTaken) {
        if (a.From < aLow || a.To > aHigh) return false;
        for (const TBox& b : aTaken)
            if (a.From < b.To && b.From < a.To) return false;
        return true;
    };
    // What is taken on the text row beside the line: each tick's reach about its end and the
    // texts that fit between their ticks; on the row further out only the texts put there.
    std::vector<TBox> row, outer;
    for (const TChainTextSlot& c : aChains)
        for (const double end : {c.From, c.To}) row.push_back({end - reach, end + reach});
    std::vector<TChainTextPlace> places(aChains.size(), ctpBeside);
    std::vector<bool> fits(aChains.size());
    for (std::size_t i = 0; i < aChains.size(); ++i) {
        const TChainTextSlot& c = aChains[i];
        const double middle = (c.From + c.To) / 2;
        // Both ticks take one reach from the inside: with a reach of 2, a text of width 8 needs a
        // chain of at least 12. The absolute value allows chains that run from high to low.
        fits[i] = std::fabs(c.To - c.From) >= c.Width + 2 * reach;
        // This pass must be complete before any text is moved; otherwise a moved text could land
        // on the fitting text of a chain further down the list.
        if (fits[i]) row.push_back({middle - c.Width / 2, middle + c.Width / 2});
    }
    for (std::size_t i = 0; i < aChains.size(); ++i) {
        if (fits[i]) continue;
        const TChainTextSlot& c = aChains[i];
        const double sign = c.To >= c.From ? 1 : -1, w = c.Width, middle = (c.From + c.To) / 2;
        // Beyond an end: from the tick's reach and the clearance on, away from the chain.
        const auto beyond = [&](double aEnd, double aAway) {
            // With a reach of 2, a clearance of 5 and a width of 8, a chain from 0 to 10 gets the
            // box 17 to 25 beyond To and -15 to -7 beyond From. Its own tick ends at 12, so it
            // never blocks its own text.
            const double near = aEnd + aAway * (reach + clear), far = near + aAway * w;
            return TBox{std::min(near, far), std::max(near, far)};
        };
        const TBox p1 = beyond(c.From, -sign), p2 = beyond(c.To, sign), over{middle - w / 2, middle + w / 2};
        const std::pair<TBox, TChainTextPlace> onRow[] = {
            {aPreferP1 ? p1 : p2, aPreferP1 ? ctpBeyondP1 : ctpBeyondP2},
            {aPreferP1 ? p2 : p1, aPreferP1 ? ctpBeyondP2 : ctpBeyondP1}};
        // No room on the row: one row further out, over the chain's middle or beside it.
        const std::pair<TBox, TChainTextPlace> further[] = {
            {over, ctpOuter},
            {aPreferP1 ? p1 : p2, aPreferP1 ? ctpOuterBeyondP1 : ctpOuterBeyondP2},
            {aPreferP1 ? p2 : p1, aPreferP1 ? ctpOuterBeyondP2 : ctpOuterBeyondP1}};
        // This stays in force when all five boxes are taken or outside the limits: the text then
        // goes over the chain's middle on the outer row in spite of the conflict.
        places[i] = ctpOuter;
        bool placed = false;
        // The first free box wins, so the order of the two candidate lists is the order of
        // preference.
        for (const auto& [box, place] : onRow)
            if (!placed && free(box, row)) {
                places[i] = place;
                row.push_back(box);
                placed = true;
            }
        // The outer list holds no ticks, so only the limits and texts moved out earlier can block
        // a box here.
        for (const auto& [box, place] : further)
            if (!placed && free(box, outer)) {
                places[i] = place;
                outer.push_back(box);
                placed = true;
            }
        // The forced text is booked as well, so that later chains keep clear of it.
        if (!placed) outer.push_back(over);
    }
    return places;
}

// Starts from aAt, the text point beside the chain's middle. An outer place first moves it across
// the chain, a place beyond an end then moves it along the chain. To hit the box booked by
// PlaceChainRowTexts, aTextAlong has to be the Width of that chain's slot.
TPoint3D ChainTextAt(const TDrawFunctions& DF, const TPoint3D& aP1, const TPoint3D& aP2,
                     const TPoint3D& aDirection, double aOffset, const TPoint3D& aAt, double aTextAlong,
                     double aTextAcross, TChainTextPlace aPlace) {
    const double length = aP1.Distance(aP2);
    // A chain without length has no direction to move along, so its text stays at aAt whatever the
    // place.
    if (aPlace == ctpBeside || length <= 0) return aAt;
    const bool outer = aPlace == ctpOuter || aPlace == ctpOuterBeyondP1 || aPlace == ctpOuterBeyondP2;
    const TPoint3D at = outer ? aAt.Add(aDirection.Normalize().Scale(aTextAcross + TickClearance())) : aAt;
    if (aPlace == ctpOuter) return at;
    const bool atP1 = aPlace == ctpBeyondP1 || aPlace == ctpOuterBeyondP1;
    const TPoint3D away = (atP1 ? aP1.Subtract(aP2) : aP2.Subtract(aP1)).Normalize();
    // Distance from the chain's end to the text's middle. With a reach of 2, a clearance of 5 and
    // a text 8 long it is 11; for the chain from 0 to 10 the text moves 5 + 11 = 16 from the
    // middle, to 21, the centre of the box 17 to 25.
    const double beyond = TickReach() + TickClearance() + aTextAlong / 2;
    // Beside the line, a stroke from the shifted chain end to the text's middle ties the moved
    // text to its chain. Texts on the outer row get no such stroke.
    if (!outer) {
        const TPoint3D end = (atP1 ? aP1 : aP2).Add(aDirection.Normalize().Scale(aOffset));
        DF.addLine(end, end.Add(away.Scale(beyond)), 256, 1);
    }
    return at.Add(away.Scale(length / 2 + beyond));
}

// Looks at one chain alone, without its neighbours. The length is compared with the text's height,
// not its width, which suits upright chains with level text. An outer place is never chosen, so
// the across value handed on has no effect here.
TPoint3D ChainTextBeside(const TDrawFunctions& DF, const TPoint3D& aP1, const TPoint3D& aP2,
                         const TPoint3D& aDirection, double aOffset, const TPoint3D& aAt, double aTextHeight,
                         bool aBeyondP1) {
    const double length = aP1.Distance(aP2);
    const TChainTextPlace place = length >= aTextHeight + 2 * TickReach() ? ctpBeside
                                  : aBeyondP1                             ? ctpBeyondP1
                                                                          : ctpBeyondP2;
    return ChainTextAt(DF, aP1, aP2, aDirection, aOffset, aAt, aTextHeight, aTextHeight, place);
}

void TCustomDeckeAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildStuetze_2DSchnitt(aPosition, DF);
    const double c = GetStuetzenkanteX(aPosition);
    const double E = aPosition.FBeton->Einbindetiefe();
    DF.addLine({c, 0, 0}, {c, -TInits::Stuetze::Hoehe_(), 0}, 256, 3);
    // An embedded column goes on into the slab: its edge rises to E and its top is closed towards
    // the axis. Without embedding both lines would fall onto y = 0.
    if (!IsZero(E)) {
        DF.addLine({c, 0, 0}, {c, E, 0}, 256, 3);
        DF.addLine({c, E, 0}, {0, E, 0}, 256, 3);
    }
    const TStahlpilz* pilz = aPosition.FStahlpilz.get();
    if (!pilz || !pilz->FIsChecked) return;
    // Here the outline is closed along the underside too and laid in colour 212 over the lines
    // drawn before.
    if (pilz->FPilzauflagerung == paPlatte) {
        DF.addLine({c, 0, 0}, {c, E, 0}, 212, 3);
        DF.addLine({c, E, 0}, {0, E, 0}, 212, 3);
        DF.addLine({c, 0, 0}, {0, 0, 0}, 212, 3);
    } else if (pilz->FPilzauflagerung == paFertigteil) {
        DF.addLine({c, 0, 0}, {c, E, 0}, 256, 3);
        DF.addLine({c, E, 0}, {0, E, 0}, 256, 3);
    }
}

void TCustomDeckeAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildPlatte_2DSchnitt(aPosition, DF);
    const double L = GetSchnittBreite(aPosition), c = GetStuetzenkanteX(aPosition);
    const double h = aPosition.FBeton->Plattendicke();
    DF.addLine({0, h, 0}, {L, h, 0}, 256, 3);
    // The underside starts at the column's edge, since the column meets the slab between 0 and c;
    // the top face runs on to the axis.
    DF.addLine({c, 0, 0}, {L, 0, 0}, 256, 3);
}

// Shows a single string, the longest of the current result, with its rails laid end to end
// outward. When HasStahlpilz is set the position must own an FStahlpilz, because half its width
// gives the starting point.
void TMassivDeckeAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                 const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) {
    const TCustomResult* result = aPosition.CurrentResult();
    const TCustomSchienenstrangList* list = result ? result->Stranglist() : nullptr;
    if (!list) return;
    const TSchienenstrang* strang = nullptr;
    // The strict comparison keeps the first of several equally long strings.
    for (std::size_t i = 0; i < list->Count(); ++i)
        if (!strang || (*list)[i]->Length() > strang->Length()) strang = (*list)[i];
    if (!strang || !strang->First()) return;
    // Taken from the first rail and used for the whole string, so all its rails lie at one height.
    const double y = GetSchienenHoehe(*strang->First(), aPosition);
    DF.NewCon("Anker", "SchienenStrang", sortorder::kSchienenstrang, false);
    double x0 = HasStahlpilz ? aPosition.FStahlpilz->Fx.GetValueIn(lu_mm) / 2
                             : GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value();
    const TPositionSchienenType lage = aPosition.FEinstellung->FPositionSchienen;
    const bool oben = lage == pstOben || lage == pstFT;
    const bool eu = aPosition.IsBemessungsvorschriftEU();
    const double h = aPosition.FBeton->Plattendicke();
    const TAnkerschienenList& rails = strang->SchienenList();
    for (std::size_t j = 0; j < rails.Count(); ++j) {
        const TAnkerschiene& rail = *rails[j];
        const double H = rail.FHeight.Value(), L = rail.FLength;
        DF.SetLayer("Schienen");
        // y is the face the studs start from, and the rail lies on the other side of it: rails at
        // the top fill y to y + H, other rails y - H to y.
        const TFourPoints corners =
            oben ? TFourPoints{TPoint3D{x0, y, 0}, {x0 + L, y, 0}, {x0 + L, y + H, 0}, {x0, y + H, 0}}
                 : TFourPoints{TPoint3D{x0, y, 0}, {x0, y - H, 0}, {x0 + L, y - H, 0}, {x0 + L, y, 0}};
        if (TSolid_* solid = DF.addSolid(256, corners, kSectionZ)) {
            solid->EnableLightning(false);
            solid->SetVXFlag(1);
        }
        const catalogue::TAnchorDB* anchor = FindAnchor(aPosition, rail);
        const TAnkerList& studs = rail.AnkerList();
        for (std::size_t k = 0; k < studs.Count(); ++k) {
            const TAnker& stud = *studs[k];
            const TPoint3D P{x0 + stud.FPosition, y, 1.0};
            // Set anew for each stud, because the axis line below leaves the layer at Hilfslinien.
            DF.SetLayer("Anker");
            // The sign carries the direction: studs of rails at the top get a negative height. The
            // US rule applies only to the other rails and takes off the rail's height, so a stud
            // of 200 on a rail of 10 is passed on as 190.
            double height = stud.FHeight;
            if (oben)
                height = -stud.FHeight;
            else if (aPosition.IsBemessungsvorschriftUS())
                height = stud.FHeight - H;
            // Without a catalogue entry or a callback the stud is left out, but its axis is still
            // drawn.
            if (anchor && APZW) APZW(*anchor, eu, P, height);
            DF.SetLayer("Hilfslinien");
            if (TLine_* line = DF.addLine({P.x, h + Mm(50), 0}, {P.x, -Mm(50), 0}, 256, 1)) {
                line->SetLineTypeID(3);
                line->SetLineTypeScale(0.4);
            }
        }
        // The next rail begins where this one ends: with x0 = 200, rails of 300 and 450 start at
        // 200 and 500.
        x0 += L;
    }
}

void TMassivDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition,
                                                            const TDrawFunctions& DF,
                                                            const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    BuildDeckenBetonKetten_2DSchnitt(aPosition, DF, aAddMasskette, false);
}

void TMassivDeckeWandEinseitigAnbauteil::BuildMassketten_Beton_2DSchnitt(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    BuildDeckenBetonKetten_2DSchnitt(aPosition, DF, aAddMasskette, false);
}

// Differs from the one-sided members only in the flag, which moves the chains of h and d to suit a
// section with two halves.
void TMassivDeckeWandZweiseitigAnbauteil::BuildMassketten_Beton_2DSchnitt(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    BuildDeckenBetonKetten_2DSchnitt(aPosition, DF, aAddMasskette, true);
}

// In every chain p1 is the upper end and p2 the lower one, so aBeyondP1 = true sends a text that
// does not fit upwards and false sends it downwards.
void TCustomDeckeAnbauteil::BuildDeckenBetonKetten_2DSchnitt(const TPZWPosition& aPosition,
                                                             const TDrawFunctions& DF,
                                                             const TAddMasskettePZWFunc& aAddMasskette,
                                                             bool aZweiseitig) {
    const TCustomBeton& beton = *aPosition.FBeton;
    const double T = Mm(DF.GetMassTextHight()), X = GetSchnittBreite(aPosition), o = Mm(125) / 3;
    const double h = beton.Plattendicke(), d = beton.Nutzhoehe(), e = beton.Einbindetiefe();
    const double co = beton.BetondeckungOben(), cu = beton.BetondeckungUnten();
    // The chains of the embedding depth stand at x = 0 on the left; d moves 150 mm further out to
    // leave them room.
    const double q = IsZero(e) ? 0 : 1.2 * Mm(125);
    // A text too high for its chain stands beyond its end at the slab's face (aBeyondP1: at p1).
    const auto chain = [&](const char* aName, int aOrder, const TPoint3D& p1, const TPoint3D& p2,
                           double aDirX, const std::string& aText, bool aBeyondP1) {
        // The group has to be open before aAddMasskette draws into it. That call runs as an
        // argument below and returns the usual text point, which ChainTextBeside keeps or moves.
        DF.NewCon("Massketten", aName, aOrder, true);
        const TPoint3D dir{aDirX, 0, 0};
        const TPoint3D at = ChainTextBeside(DF, p1, p2, dir, o,
                                            aAddMasskette(p1, p2, dir, 256, amMiddle, o, o), T, aBeyondP1);
        if (TMText_* m = DF.addText(aText, at, kSectionZ, aDirX > 0 ? 4 : 6, T, 0)) m->SetColIndex(256);
    };
    const char* nameD = "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)";
    // The North American section names its effective depth (the chain beside the stud's OAH).
    const std::string labelD = aPosition.IsBemessungsvorschriftUS() ? "d = " : "";
    // In figures, h stands 300 mm and d 150 mm outside the edge X; in the one-sided section h
    // stands at 150 mm and d on the left.
    if (aZweiseitig) {
        // Both halves are drawn: the thickness moves further out, d stands beside it on the right.
        const double xh = X + 2.4 * Mm(125), xd = X + 1.2 * Mm(125);
        chain("Masskette Beton Plattendicke h", sortorder::kMasskettePlattendicke, {xh, h, 0}, {xh, 0, 0}, 1,
              LengthToStr(false, h), true);
        chain(nameD, sortorder::kMassketteNutzhoehe, {xd, d, 0}, {xd, 0, 0}, 1, labelD + LengthToStr(true, d),
              true);
    } else {
        const double xh = X + 1.2 * Mm(125);
        chain("Masskette Beton Plattendicke h", sortorder::kMasskettePlattendicke, {xh, h, 0}, {xh, 0, 0}, 1,
              LengthToStr(false, h), true);
        chain(nameD, sortorder::kMassketteNutzhoehe, {-q, d, 0}, {-q, 0, 0}, -1,
              labelD + LengthToStr(false, d), true);
    }
    if (!IsZero(co))
        chain("Masskette Beton Betondeckung oben (c_o)", sortorder::kMassketteBetondeckungOben, {X, h, 0},
              {X, h - co, 0}, 1, LengthToStr(false, co), true);
    // A short bottom cover sends its text below the slab and a short top cover above it, so the
    // two stay apart at the same edge.
    if (!IsZero(cu))
        chain("Masskette Beton Betondeckung unten (c_u)", sortorder::kMassketteBetondeckungUnten, {X, cu, 0},
              {X, 0, 0}, 1, LengthToStr(false, cu), false);
    if (!IsZero(e)) {
        chain("Masskette Beton Einbindetiefe", sortorder::kMassketteEinbindetiefe, {0, e, 0}, {0, 0, 0}, -1,
              LengthToStr(false, e), false);
        // With d = 210 and e = 20 this chain shows 190. If the texts do not fit, this one goes up
        // and that of e goes down.
        chain("Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet) - Einbindetiefe",
              sortorder::kMassketteNutzhoeheEinbindetiefe, {0, d, 0}, {0, e, 0}, -1,
              LengthToStr(false, d - e), true);
    }
}

}  // namespace pzw
