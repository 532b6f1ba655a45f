// The flexural reinforcement in the section of slabs, footings and plates at walls, and the
// section drawings of the foundation members: single footing, foundation plate, strip footing
// and the foundation plate at a wall (body below the origin, column standing on it).
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "cad/document.h"
#include "cad/entity.h"
#include "cad/faces.h"
#include "cad/text.h"
#include "data/bewehrungsmatten.h"
#include "graphics/cad_entity_adapter.h"
#include "graphics/grafik_objects.h"
#include "parameter/core/inits.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"
#include "parameter/seams/catalogue_access.h"
#include "persist/persist_types.h"

namespace pzw {

namespace {

// Draws the section of slabs and foundations: outlines, reinforcement, rails with studs and
// dimension chains. A member fills a TLagenRegel with levels and bar ends, adapts it to its edges
// or symmetry and has TSchnittBewehrung stack the layers. For the rails, LongestString or StringAt
// picks a string from the current result, and DrawStrangSchnitt and DrawErgebnisKetten draw it
// from the joint outward. The footing base draws the right half; strip footings and two-sided
// walls add the left. Slabs stand on y = 0, footings hang below it, so levels change sign between
// them.
constexpr TPoint3D kFundamentZ{0, 0, 1};

// Fixed drawing distances such as 125 or 300 mm pass through here so that they can be added to
// lengths held in the display unit.
double FundamentMm(double aMillimetres) {
    return TLengthValue::ConvertedValue(aMillimetres, lu_mm);
}

// Either answer to the question whether reinforcement is needed makes a result usable. No result,
// or one of another kind, sends StandardRegel to the band widths instead.
bool IsResultOK(const TCustomResult* aResult) {
    return aResult &&
           (aResult->FResultKind == rkPZWErforderlich || aResult->FResultKind == rkPZWNichtErforderlich);
}

// Both settings put the rail at the lower face. This decides the rail's level, the direction in
// which studs are drawn and the face at which the result chains stand.
bool RailsBelow(const TPZWPosition& aPosition) {
    const TPositionSchienenType lage = aPosition.FEinstellung->FPositionSchienen;
    return lage == pstUnten || lage == pstFT_KL;
}

// Null without a current result; a result may also have no list of strings, so callers check the
// pointer.
const TCustomSchienenstrangList* Strings(const TPZWPosition& aPosition) {
    const TCustomResult* result = aPosition.CurrentResult();
    return result ? result->Stranglist() : nullptr;
}

// The longest string of the current result; the first of equally long ones.
const TSchienenstrang* LongestString(const TPZWPosition& aPosition) {
    const TCustomSchienenstrangList* list = Strings(aPosition);
    if (!list) return nullptr;
    const TSchienenstrang* strang = nullptr;
    // The strict comparison keeps the first of several equally long strings, so the drawn string
    // doesn't change with their number.
    for (std::size_t i = 0; i < list->Count(); ++i)
        if (!strang || (*list)[i]->Length() > strang->Length()) strang = (*list)[i];
    return strang;
}

// The sections of strip footings and walls ask for 0 degrees (right) and 180 degrees (left); null
// means that this side stays without rails.
const TSchienenstrang* StringAt(const TPZWPosition& aPosition, double aAngle) {
    const TCustomSchienenstrangList* list = Strings(aPosition);
    return list ? list->GetStrangByAngle(aAngle) : nullptr;
}

// ---- reinforcement in the section ----

// How one member lays its layers out in the section.
struct TLagenRegel {
    double Start = 0;         // level of the first layer's outer face
    double Sign = -1;         // -1: layers stack downward, +1 upward
    double KollapsStart = 0;  // level where the collapse bars begin (stacking against Sign)
    // End x of a bar along the section (aFull: whole section, else the additional-bar zone).
    std::function<double(double aD, bool aFull)> BarEnd;
    // End x of a row of cross-sections before the input-mode and layer adjustments.
    std::function<double(bool aFull)> RowEnd;
    bool Mirror = false;  // every bar and row again at -x
    bool Bent = false;    // solid bars bent up at their end (single footing)
};

class TSchnittBewehrung {
  public:
    // The object keeps references, the rule included. The rule must therefore be a variable that
    // outlives Draw, as in the callers, which build it first and draw from a temporary in the next
    // statement.
    TSchnittBewehrung(const TCustomAnbauteil& aMember, const TPZWPosition& aPosition,
                      const TDrawFunctions& DF, const TLagenRegel& aRegel)
        : fMember(aMember), fPosition(aPosition), fDF(DF), fRegel(aRegel) {}

    // Stacks the layers from Start in the direction of Sign: bars along the section, then the rows
    // seen end on, then the mesh. The generic bars appear just when none of these was drawn. The
    // collapse bars come last and start from the opposite face.
    void Draw() {
        const TCustomBewehrung& bew = *fPosition.FBewehrung;
        const auto* eu = dynamic_cast<const TBewehrungEU*>(&bew);
        const auto* us = dynamic_cast<const TBewehrungUS*>(&bew);
        const double r = fRegel.Start, s = fRegel.Sign;
        const double dx1 = bew.FStabbewehrung1_dx.Value(), dy1 = bew.FStabbewehrung1_dy.Value();
        const double dx2 = eu ? eu->FStabbewehrung2_dx.Value() : 0,
                     dy2 = eu ? eu->FStabbewehrung2_dy.Value() : 0;
        // Dx is the thickest bar along the section, so the rows behind it clear basic and
        // additional bars alike. With Start = 0.17, Sign = -1, dx1 = 0.012, dx2 = 0.016 and dy1 =
        // 0.012 the bars lie at 0.164 and 0.162 and the row at 0.17 - 0.016 - 0.006 = 0.148.
        double Dx = 0, Dy = 0;
        if (eu) {
            Dx = std::max(dx1, dx2);
            Dy = std::max(dy1, dy2);
        } else if (us) {
            Dx = dx1;
            Dy = dy1;
        }
        bool drawn = false;
        double t1 = 0;
        if (bew.FStabbewehrung) {
            // A layer needs a diameter and a spacing or count; if either is zero it is left out
            // and doesn't count as drawn.
            if (!IsZero(dx1) && !IsZero(bew.FStabbewehrung1_ax.Value())) {
                fDF.NewCon("Bewehrung", "Bewehrung Stab1x", sortorder::kBewehrungStab1x, false);
                Bar(r + s * dx1 / 2, dx1, true, 82, false);
                drawn = true;
            }
            if (!IsZero(dy1) && !IsZero(bew.FStabbewehrung1_ay.Value())) {
                fDF.NewCon("Bewehrung", "Bewehrung Stab1y", sortorder::kBewehrungStab1y, false);
                Row(r + s * Dx + s * dy1 / 2, dy1, bew.FEingabeAbstand1, bew.FStabbewehrung1_ay.Value(), true,
                    82, false, 0);
                // Remembered for the additional row, which lies in the same layer and has to step
                // aside for these bars.
                t1 = dy1;
                drawn = true;
            }
            if (eu && !IsZero(dx2) && !IsZero(eu->FStabbewehrung2_ax.Value())) {
                fDF.NewCon("Bewehrung", "Bewehrung Stab2x", sortorder::kBewehrungStab2x, false);
                // Measured from Start like the basic bar, not behind it: both share the outer
                // layer and have their outer faces on one level.
                Bar(r + s * dx2 / 2, dx2, false, 150, false);
                drawn = true;
            }
            if (eu && !IsZero(dy2) && !IsZero(eu->FStabbewehrung2_ay.Value())) {
                fDF.NewCon("Bewehrung", "Bewehrung Stab2y", sortorder::kBewehrungStab2y, false);
                // t1 is still 0 if the basic row was not drawn; Row then leaves the end of this
                // row where it is.
                Row(r + s * Dx + s * dy2 / 2, dy2, eu->FEingabeAbstand2, eu->FStabbewehrung2_ay.Value(),
                    false, 150, false, t1);
                drawn = true;
            }
        }
        if (bew.FMattenbewehrung && bew.FMattensorte != mstNone) {
            fDF.NewCon("Bewehrung", "Bewehrung Matte", sortorder::kBewehrungMatte, false);
            // The mesh data are looked up by type and project; diameters and spacing come in
            // millimetres and are converted before use.
            TBewehrungsmattenInfo matte;
            matte.Load(bew.FMattensorte, TCustomAnbauteil::GetProjektKennung(fPosition));
            const double dmx = FundamentMm(matte.Stabdurchmesser_x),
                         dmy = FundamentMm(matte.Stabdurchmesser_y);
            // The mesh lies behind both bar layers. p is the centre of the wire along the section;
            // half of either wire diameter further on is the centre of the cross wires, so the two
            // touch.
            double p = r + s * (Dx + Dy) + s * dmx / 2;
            Bar(p, dmx, true, 251, false);
            p += s * dmx / 2 + s * dmy / 2;
            Row(p, dmy, eatAbstand, FundamentMm(matte.Stababstand_y), true, 251, false, 0);
            drawn = true;
        }
        // With no bars and no mesh, dashed default bars show where reinforcement belongs. They
        // start right at Start, as no layer lies in front of them.
        if (!drawn) {
            fDF.NewCon("Bewehrung", "Bewehrung Generic", sortorder::kBewehrungGeneric, false);
            const double gx = TInits::Bewehrung::Generic_dx_(), gy = TInits::Bewehrung::Generic_dy_();
            double p = r + s * gx / 2;
            Bar(p, gx, true, 256, true);
            p += s * gx / 2 + s * gy / 2;
            Row(p, gy, eatAbstand, TInits::Bewehrung::Generic_ay_(), true, 256, true, 0);
        }
        // The construction is created before the type check, so it exists for other codes too,
        // where it stays empty.
        fDF.NewCon("Bewehrung", "Bewehrung Kollaps", sortorder::kBewehrungKollaps, false);
        if (!eu) return;
        // These bars stack against Sign, from the other face inward. For a slab with Sign = -1,
        // KollapsStart = 0.03 and two diameters of 0.012, the bar lies at 0.036 and the row at
        // 0.048. If the first diameter is zero, the row moves up to KollapsStart itself.
        double p = fRegel.KollapsStart;
        if (!IsZero(eu->FKollapsbewehrung_dx)) {
            p -= s * eu->FKollapsbewehrung_dx / 2;
            Bar(p, eu->FKollapsbewehrung_dx, true, 256, true);
            p -= s * eu->FKollapsbewehrung_dx / 2;
        }
        if (!IsZero(eu->FKollapsbewehrung_dy)) {
            p -= s * eu->FKollapsbewehrung_dy / 2;
            Row(p, eu->FKollapsbewehrung_dy, eatAbstand, eu->FKollapsbewehrung_ay, true, 256, true, 0);
        }
    }

  private:
    void Bar(double y, double d, bool aFull, int aColor, bool aDashed) {
        // The start depends on the bar's level, because a column let into the member interrupts
        // just the bars it reaches.
        const double S = fMember.GetStabStartX(fPosition, d, y);
        double E = fRegel.BarEnd(d, aFull);
        for (const double g : Sides()) {
            // A rule must not combine Bent with Mirror: the bend and the leg are placed at E
            // without the side's sign. The single footing, the one rule with Bent, leaves Mirror
            // off. Dashed bars stay straight.
            if (fRegel.Bent && !aDashed) {
                const double D = GetBiegerollendurchmesser(d);
                // The straight part stops one bend radius, measured to the bar's centre line,
                // before E, so the bend fits in between. With D = 0.048 and d = 0.012 that is
                // 0.03.
                TCustomAnbauteil::ZeichneStabX(fDF, false, g * S, y, 0, d, g * (E - D / 2 - d / 2), aColor);
                TCustomAnbauteil::ZeichneBiegungX({E, y, 0}, aColor, d, fDF.addRoundArrow);
                TCustomAnbauteil::ZeichneHakenschenkelX(fPosition, fDF, aColor, d, {E, y, 0});
            } else {
                TCustomAnbauteil::ZeichneStabX(fDF, aDashed, g * S, y, 0, d, g * E, aColor);
            }
        }
    }

    void Row(double y, double d, TEingabeAbstandType aMode, double a, bool aFull, int aColor, bool aDashed,
             double aSkip) {
        // Start and end are taken for the right side and mirrored at the very end, so the
        // adjustments below hold for both halves.
        const double S = fMember.GetStabStartX(fPosition, d, y);
        double E = fRegel.RowEnd(aFull);
        double spacing = 0;
        // The input is either the spacing itself, a number of bars per metre or a total number;
        // all three are turned into a spacing here.
        switch (aMode) {
            case eatAbstand:
                spacing = a;
                break;
            case eatAnzahl:
                spacing = TPZWPosition::GetBewehrungAbstandY_Anzahl_m(a);
                break;
            case eatAnzahlGesamt: {
                const double g = fPosition.GetBewehrungAbstandY_Anzahl_ges(a);
                spacing = g;
                // For exactly two bars in total the end moves in by a quarter of the computed
                // spacing and the spacing is halved: g = 0.4 gives an end 0.1 further in and bars
                // 0.2 apart.
                if (a == 2) {
                    E -= g / 4;
                    spacing = g / 2;
                }
                break;
            }
        }
        // Pulls the end in by both radii and the bar gap, the distance at which two bars lie side
        // by side without touching. With diameters 0.012 and 0.016 that is 0.014 plus the gap.
        if (!IsZero(aSkip)) E -= aSkip / 2 + d / 2 + TInits::Bewehrung::Lagenabstand_();
        for (const double g : Sides())
            TCustomAnbauteil::ZeichneStabQuerschnitte(fDF, aDashed, g * S, y, d, spacing, g * E, aColor);
    }

    // The factors by which x is multiplied: the right half, and the left one too if the rule is
    // mirrored.
    std::vector<double> Sides() const { return fRegel.Mirror ? std::vector{1.0, -1.0} : std::vector{1.0}; }

    const TCustomAnbauteil& fMember;
    const TPZWPosition& fPosition;
    const TDrawFunctions& fDF;
    const TLagenRegel& fRegel;
};

// The band half-widths of the additional bars in x and y.
void Bandhaelften(const TPZWPosition& aPosition, double& lx1, double& lx2, double& ly1, double& ly2) {
    const TStahlpilzInfo info = aPosition.GetStahlPilzInfo();
    // The widths follow the additional bars where the reinforcement has them. A total number fixes
    // the band by itself; a number per metre also needs the steel head's data.
    if (const auto* eu = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get())) {
        const double ax = eu->FStabbewehrung2_ax.Value(), ay = eu->FStabbewehrung2_ay.Value();
        if (eu->FEingabeAbstand2 == eatAnzahlGesamt) {
            aPosition.GetBewehrungAbstandX_Anzahl_ges(ax, lx1, lx2);
            aPosition.GetBewehrungAbstandY_Anzahl_ges(ay, ly1, ly2);
        } else {
            aPosition.GetBewehrungAbstandX_Anzahl_m(ax, info, lx1, lx2);
            aPosition.GetBewehrungAbstandY_Anzahl_m(ay, info, ly1, ly2);
        }
        return;
    }
    // Reinforcement of another type has no additional bars to read, so a fixed value of 2 takes
    // their place to get a band.
    aPosition.GetBewehrungAbstandX_Anzahl_m(2, info, lx1, lx2);
    aPosition.GetBewehrungAbstandY_Anzahl_m(2, info, ly1, ly2);
}

// The rule of the slab and foundation sections: whole section to aFullEnd, the additional bars
// to the outer result zone (or the band) plus the anchorage beyond the face at aKante.
TLagenRegel StandardRegel(const TPZWPosition& aPosition, double aFullEnd, double aKante) {
    double lx1 = 0, lx2 = 0, ly1 = 0, ly2 = 0;
    Bandhaelften(aPosition, lx1, lx2, ly1, ly2);
    const TCustomResult* result = aPosition.CurrentResult();
    // A result counts if the position has a result list and the result is one of the two usable
    // kinds; otherwise its outer zone is ignored.
    const bool ok = aPosition.FResultList && IsResultOK(result);
    const double aussen = ok ? result->FBereichAussen : 0;
    TLagenRegel regel;
    // The numbers are copied into the function and the position is held by reference, so the rule
    // may be returned but must not outlive the position.
    regel.BarEnd = [=, &aPosition](double d, bool aFull) {
        if (aFull) return aFullEnd;
        const double lbd = TCustomAnbauteil::GetLbdNet(aPosition, d);
        // With a usable result the bar runs past the outer zone, measured from the column face, by
        // its anchorage length: 0.6 + 0.15 + 0.3 = 1.05. Without one the wider of the two band
        // halves takes the zone's place.
        return ok ? aussen + aKante + lbd : std::max(lx1, lx2) + lbd - aKante;
    };
    // The end of the rows depends on the band alone, with or without a result, and has no
    // anchorage, since these bars are cut across.
    regel.RowEnd = [=](bool aFull) { return aFull ? aFullEnd : std::max(ly1, ly2) - aKante; };
    return regel;
}

TLagenRegel DeckenRegel(const TCustomAnbauteil& aMember, const TPZWPosition& aPosition) {
    const TCustomBeton& beton = *aPosition.FBeton;
    TLagenRegel regel =
        StandardRegel(aPosition, aMember.GetSchnittBreite(aPosition), aMember.GetStuetzenkanteX(aPosition));
    // The slab reaches from 0 to its thickness. The layers start below the top cover and go down:
    // 0.2 thick with 0.03 cover gives 0.17. The collapse bars begin above the bottom cover.
    regel.Start = beton.Plattendicke() - beton.BetondeckungOben();
    regel.Sign = -1;
    regel.KollapsStart = beton.BetondeckungUnten();
    return regel;
}

TLagenRegel FundamentRegel(const TCustomAnbauteil& aMember, const TPZWPosition& aPosition) {
    const TCustomBeton& beton = *aPosition.FBeton;
    TLagenRegel regel =
        StandardRegel(aPosition, aMember.GetSchnittBreite(aPosition), aMember.GetStuetzenkanteX(aPosition));
    // Mirror image of the slab rule: the footing reaches from minus its thickness to 0, its layers
    // start above the bottom cover and go up, and the collapse bars begin below the top cover.
    regel.Start = -beton.Plattendicke() + beton.BetondeckungUnten();
    regel.Sign = 1;
    regel.KollapsStart = -beton.BetondeckungOben();
    return regel;
}

}  // namespace

// By default bars begin at the axis; the slab and footing members override this for a column let
// into the concrete.
double TCustomAnbauteil::GetStabStartX(const TPZWPosition&, double, double) const {
    return 0;
}

double TCustomDeckeAnbauteil::GetStabStartX(const TPZWPosition& aPosition, double aD, double aY) const {
    const double E = aPosition.FBeton->Einbindetiefe();
    // A bar that clears the embedded part runs through to the axis, otherwise it begins one cover
    // beyond the column face. With E = 0.03 and a bar of 0.012, y = 0.04 clears it (0.01 > 0.006)
    // and y = 0.035 does not. A bar that just touches counts as not clear, even with rounding.
    if (IsZero(E) || aY - E > aD / 2 + 1e-12) return 0;
    return GetStuetzenkanteX(aPosition) + aPosition.FBeton->BetondeckungUnten();
}

void TCustomDeckeAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition,
                                                     const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildBewehrung_2DSchnitt(aPosition, DF);
    // The rule is a named variable because TSchnittBewehrung refers to it while drawing.
    const TLagenRegel regel = DeckenRegel(*this, aPosition);
    TSchnittBewehrung(*this, aPosition, DF, regel).Draw();
}

// ---- foundation members ----

double TCustomFundamentAnbauteil::GetSchienenHoehe(const TAnkerschiene& aAnkerschiene,
                                                   const TPZWPosition& aPosition) const {
    const TCustomBeton& beton = *aPosition.FBeton;
    if (RailsBelow(aPosition)) {
        const double y = beton.BetondeckungUnten() - beton.Plattendicke();
        // For US design the returned level is the top of the rail, one rail height above the cover
        // line; for other codes it is the cover line itself. DrawStrangSchnitt draws the rail
        // downward from this level.
        return aPosition.IsBemessungsvorschriftUS() ? y + aAnkerschiene.FHeight.Value() : y;
    }
    // With rails at the top the level is the lower side of the upper cover, and the rail is drawn
    // upward from there.
    return -beton.BetondeckungOben();
}

double TCustomFundamentAnbauteil::GetStabStartX(const TPZWPosition& aPosition, double aD, double aY) const {
    const double e = aPosition.FBeton->Einbindetiefe();
    // The footing's version works with negative levels: the bar must lie below the embedded foot
    // at -e by more than its radius to run through to the axis. With e = 0.05 and a bar of 0.012,
    // y = -0.06 does, y = -0.055 does not.
    if (IsZero(e) || (aY < -e && std::abs(aY + e) > aD / 2)) return 0;
    return GetStuetzenkanteX(aPosition) + aPosition.FBeton->BetondeckungUnten();
}

namespace {

// The perimeter drawn into its construction and lifted onto the footing's top face.
void LiftedPerimeter(const TDrawFunctions& DF, const char* aName, int aSortOrder,
                     const TCustomRundschnitt& aSchnitt, double aLift) {
    TUniversalCADObject* construction = DF.NewCon("Statik", aName, aSortOrder, false);
    // Without a construction there is no entity list to fill, so the perimeter is left out.
    if (!construction) return;
    TCAD_EntityList& list = construction->PrepareEntityList();
    TCADEntityListAdapter adapter(list);
    aSchnitt.AsEntityList(adapter, false);
    // The move applies to the whole list of this construction, so the perimeter must be in it
    // already. It is created at the level of the origin and then raised by the lift.
    list.Move_AllEntities({0, 0, aLift});
}

// The column's left face at -c in a section drawn on both sides of the axis, with the embedding
// of depth e below its foot. aUp is +1 where the column stands on the member (footings), -1
// where it hangs below the slab.
void LeftColumnOutline(const TDrawFunctions& DF, double c, double e, double aUp) {
    // The column goes in the direction aUp and its embedding the opposite way. For a footing with
    // e = 0.05 the foot lies at -0.05, for a slab at 0.05.
    DF.addLine({-c, 0, 0}, {-c, aUp * TInits::Stuetze::Hoehe_(), 0}, 256, 3);
    if (IsZero(e)) return;
    DF.addLine({0, -aUp * e, 0}, {-c, -aUp * e, 0}, 256, 3);
    DF.addLine({-c, 0, 0}, {-c, -aUp * e, 0}, 256, 3);
}

// The left half of a member h thick reaching to -X, from the column face at -c; the member lies
// below the origin where aUp is +1, above it where aUp is -1.
void LeftMemberOutline(const TDrawFunctions& DF, double X, double c, double h, double aUp) {
    // The far face runs through to the axis, the face at the column stops at -c, where the column
    // takes over.
    DF.addLine({-X, -aUp * h, 0}, {0, -aUp * h, 0}, 256, 3);
    DF.addLine({-c, 0, 0}, {-X, 0, 0}, 256, 3);
}

}  // namespace

void TCustomFundamentAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition& aPosition,
                                                      const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildSchnitt_Nachweis(aPosition, DF);
    // The lift is the plate thickness times the drawing scale, because the perimeter's own level
    // doesn't include the plate.
    LiftedPerimeter(DF, "Rundschnitt", sortorder::kRundschnitt, aPosition.FStuetze->Nachweisschnitt(),
                    GetScale() * aPosition.FBeton->Plattendicke());
}

void TCustomFundamentAnbauteil::BuildSchnitt_6d(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildSchnitt_6d(aPosition, DF);
    LiftedPerimeter(DF, "Rundschnitt6d", sortorder::kRundschnitt6d, aPosition.FStuetze->Schnitt6d(),
                    GetScale() * aPosition.FBeton->Plattendicke());
}

void TCustomFundamentAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition& aPosition,
                                                       const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildStuetze_2DSchnitt(aPosition, DF);
    const double xs = GetStuetzenkanteX(aPosition), e = aPosition.FBeton->Einbindetiefe();
    // Draws the right half: the column face upward and, if the column is let into the footing, its
    // side and foot below the surface. Members drawn on both sides add the left half with
    // LeftColumnOutline.
    DF.addLine({xs, 0, 0}, {xs, TInits::Stuetze::Hoehe_(), 0}, 256, 3);
    if (!IsZero(e)) {
        DF.addLine({xs, 0, 0}, {xs, -e, 0}, 256, 3);
        DF.addLine({xs, -e, 0}, {0, -e, 0}, 256, 3);
    }
    const TStahlpilz* pilz = aPosition.FStahlpilz.get();
    // A steel head that exists but isn't switched on is treated like none, and the outline stays
    // as drawn.
    if (!pilz || !pilz->FIsChecked) return;
    // For this support the embedded part is traced again in its own colour and closed at the top,
    // so it stands out as a plate of its own.
    if (pilz->FPilzauflagerung == paPlatte) {
        DF.addLine({xs, 0, 0}, {xs, -e, 0}, 212, 3);
        DF.addLine({xs, -e, 0}, {0, -e, 0}, 212, 3);
        DF.addLine({xs, 0, 0}, {0, 0, 0}, 212, 3);
    } else if (pilz->FPilzauflagerung == paFertigteil) {
        DF.addLine({xs, 0, 0}, {xs, -e, 0}, 256, 3);
        DF.addLine({xs, -e, 0}, {0, -e, 0}, 256, 3);
    }
}

void TCustomFundamentAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition& aPosition,
                                                      const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildPlatte_2DSchnitt(aPosition, DF);
    const double xe = GetSchnittBreite(aPosition), xs = GetStuetzenkanteX(aPosition);
    const double h = aPosition.FBeton->Plattendicke();
    // The lower face runs from the axis, the upper one from the column face. The end at xe stays
    // open since the plate goes on there; members that really end add the edge themselves.
    DF.addLine({0, -h, 0}, {xe, -h, 0}, 256, 3);
    DF.addLine({xs, 0, 0}, {xe, 0, 0}, 256, 3);
}

void TCustomFundamentAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildBewehrung_2DSchnitt(aPosition, DF);
    // The unchanged footing rule, right half. The single footing, strip footing and two-sided wall
    // members adapt the rule and draw by themselves instead of calling this method.
    const TLagenRegel regel = FundamentRegel(*this, aPosition);
    TSchnittBewehrung(*this, aPosition, DF, regel).Draw();
}

namespace {

// The rails and studs of one string in the section from x0 outward in the direction g (+1 to
// the right, -1 to the left).
void DrawStrangSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                       const TAddPZW2DSchnittFunc& APZW, const TSchienenstrang& aStrang, double y0, double x0,
                       double g, bool aRailCorrection, bool aDecke = false) {
    const bool below = RailsBelow(aPosition);
    const bool eu = aPosition.IsBemessungsvorschriftEU();
    const double h = aPosition.FBeton->Plattendicke();
    const ICatalogueAccess* catalogue = GetCatalogueAccess();
    const TAnkerschienenList& rails = aStrang.SchienenList();
    // The rails are placed end to end: x moves on by each rail's length in the direction g, so
    // their stored start positions play no part here.
    double x = x0;
    for (std::size_t j = 0; j < rails.Count(); ++j) {
        const TAnkerschiene& rail = *rails[j];
        const double H = rail.FHeight.Value(), L = rail.FLength;
        DF.SetLayer("Schienen");
        const double xe = x + g * L;
        // With rails below, the rail hangs from y0 down; otherwise it stands on y0 and goes up.
        // Either way it lies on the side away from its studs.
        const TFourPoints corners =
            below ? TFourPoints{TPoint3D{x, y0, 0}, {x, y0 - H, 0}, {xe, y0 - H, 0}, {xe, y0, 0}}
                  : TFourPoints{TPoint3D{x, y0, 0}, {xe, y0, 0}, {xe, y0 + H, 0}, {x, y0 + H, 0}};
        if (TSolid_* solid = DF.addSolid(256, corners, kFundamentZ)) {
            solid->EnableLightning(false);
            solid->SetVXFlag(1);
        }
        const catalogue::TAnchorDB* anchor = nullptr;
        // European and US studs come from separate tables of the catalogue. Without a catalogue or
        // a type the stud's body is left out, but the axis line below is still drawn.
        if (catalogue && !rail.FAnkertyp.empty()) {
            const TGUID guid = StringToGUID(rail.FAnkertyp);
            anchor = eu ? static_cast<const catalogue::TAnchorDB*>(catalogue->GetAnchorEUByGUID(guid))
                        : catalogue->GetAnchorUSByGUID(guid);
        }
        const TAnkerList& studs = rail.AnkerList();
        for (std::size_t k = 0; k < studs.Count(); ++k) {
            const TAnker& stud = *studs[k];
            const TPoint3D A{x + g * stud.FPosition, y0, 1.0};
            DF.SetLayer("Anker");
            // The sign gives the direction: positive upward from a lower rail, negative downward
            // from an upper one.
            double height = stud.FHeight;
            if (!below)
                height = -stud.FHeight;
            else if (aRailCorrection && aPosition.IsBemessungsvorschriftUS())
                height = stud.FHeight - H;
            if (anchor && APZW) APZW(*anchor, eu, A, height);
            DF.SetLayer("Hilfslinien");
            // The axis line extends 50 mm beyond both faces. aDecke tells which faces these are: 0
            // and h for a slab, -h and 0 for a footing.
            const double top = aDecke ? h + FundamentMm(50) : FundamentMm(50),
                         bottom = aDecke ? -FundamentMm(50) : -h - FundamentMm(50);
            if (TLine_* line = DF.addLine({A.x, top, 0}, {A.x, bottom, 0}, 256, 1)) {
                line->SetLineTypeID(3);
                line->SetLineTypeScale(0.4);
            }
        }
        // The next rail begins where this one ends, including the piece behind its last stud.
        x = xe;
    }
}

// Where and how the result chains of a string sit.
struct TErgebnisKetten {
    double ChainY = 0;      // level of the stud and tail chains
    double RailY = 0;       // level the rail-length chain is offset from
    TPoint3D Direction;     // offset direction of the chains
    int Attachment = 8;     // text attachment of the chains
    bool UsRule = false;    // only the first and the last stud gap; no tail
    bool StudChain = true;  // with the stud-length chain
    TPoint3D StudStart;     // foot of the stud-length chain
    double StudSign = 1;    // +1 up, -1 down
    bool UsLabels = false;  // the stud-length text says OAH
};

void ChainText(const TDrawFunctions& DF, const TPoint3D& at, double aValue, int aAttachment) {
    // Gaps of a string going left are negative, so the text shows the amount.
    const double t = FundamentMm(DF.GetMassTextHight());
    if (TMText_* m = DF.addText(TCustomAnbauteil::LengthToStr(false, std::abs(aValue)), at, kFundamentZ,
                                aAttachment, t, 0))
        m->SetColIndex(256);
}

// The stud gaps, rail tails, rail lengths and the stud length of one string from x0 in the
// direction g. The gaps and tails of the string lie on one line, the rail lengths on another;
// the texts of each line are placed together, so that a text too long for its chain stands
// beyond a tick where it meets neither a tick nor another text.
void DrawErgebnisKetten(const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAdd,
                        const TSchienenstrang& aStrang, double x0, double g, const TErgebnisKetten& k) {
    const double o = FundamentMm(125) / 3, t = FundamentMm(DF.GetMassTextHight());
    const TAnkerschienenList& rails = aStrang.SchienenList();
    if (rails.Count() == 0) return;
    // Positions are taken relative to the first rail's start, so the string begins exactly at x0
    // whatever start value it has stored.
    const double first = rails[0]->FStart;
    struct TChain {
        const char* Name;
        int Order;
        TPoint3D P1, P2;
        double Value;
    };
    // Both lines' chains in the order they are drawn (rail by rail), each with its line.
    std::vector<TChain> chains;
    std::vector<int> lineOf;
    for (std::size_t i = 0; i < rails.Count(); ++i) {
        const TAnkerschiene& rail = *rails[i];
        const double xr = x0 + g * (rail.FStart - first);
        // p is the end of the previous gap. It begins at the rail's start, so the first chain goes
        // from there to the first stud and no gap is measured across two rails.
        double p = xr;
        const TAnkerList& studs = rail.AnkerList();
        for (std::size_t j = 0; j < studs.Count(); ++j) {
            // Q is signed with the direction. Multiplied by g it is positive for a real gap; a
            // stud sitting right at the rail's start gives 0 and no chain.
            const double Q = xr + g * studs[j]->FPosition - p;
            // Studs at 0.05, 0.15, 0.25 and 0.35 give the gaps 0.05, 0.1, 0.1 and 0.1. With UsRule
            // the first and the last of these are kept, and the two between are left out.
            const bool wanted = !k.UsRule || j == 0 || j + 1 == studs.Count();
            if (g * Q > 1e-12 && wanted) {
                chains.push_back({"Masskette Ergebnis Ankerabstand",
                                  sortorder::kMassketteAnkerabstand,
                                  {p, k.ChainY, 0},
                                  {p + Q, k.ChainY, 0},
                                  Q});
                lineOf.push_back(0);
            }
            // Moves on even if the gap was not wanted; otherwise the next chain would span several
            // gaps.
            p = xr + g * studs[j]->FPosition;
        }
        // The tail goes from the last stud to the rail's end: with a rail of 0.4 and the last stud
        // at 0.35 it is 0.05. Without studs there is no tail.
        if (!k.UsRule && studs.Count() > 0) {
            const double last = studs[studs.Count() - 1]->FPosition;
            const double Q = g * (rail.FLength - last);
            if (g * Q > 1e-12) {
                chains.push_back({"Masskette Ergebnis Ankerabstand",
                                  sortorder::kMassketteAnkerabstand,
                                  {xr + g * last, k.ChainY, 0},
                                  {xr + g * last + Q, k.ChainY, 0},
                                  Q});
                lineOf.push_back(0);
            }
        }
        // The rail lengths stand 150 mm further out in the chain direction, which keeps them off
        // the line of the gaps when both start from the same level.
        const TPoint3D P1 = TPoint3D{xr, k.RailY, 0}.Add(k.Direction.Scale(FundamentMm(150)));
        chains.push_back({"Masskette Ergebnis Schienenl\xC3\xA4nge", sortorder::kMassketteSchienenlaenge, P1,
                          P1.IncX(g * rail.FLength), rail.FLength});
        lineOf.push_back(1);
    }
    // The texts are measured once, with the same wording and height used for drawing, so that the
    // placing and the drawn text agree.
    std::vector<TMassTextSize> sizes;
    for (const TChain& c : chains)
        sizes.push_back(MassTextSize(TCustomAnbauteil::LengthToStr(false, std::abs(c.Value)), t));
    std::vector<TChainTextPlace> places(chains.size(), ctpBeside);
    for (const int line : {0, 1}) {
        std::vector<TChainTextSlot> onLine;
        double near = 1e300, far = -1e300;
        for (std::size_t i = 0; i < chains.size(); ++i)
            if (lineOf[i] == line) {
                // Multiplying by g turns a string going left into one going right, so the placing
                // works with positions that increase outward on either side.
                onLine.push_back({g * chains[i].P1.x, g * chains[i].P2.x, sizes[i].Width});
                near = std::min({near, onLine.back().From, onLine.back().To});
                far = std::max({far, onLine.back().From, onLine.back().To});
            }
        // A short chain's text goes beyond its end away from the column first, but stays over the
        // string: beyond its far end the section's edge has its chains, before it stand the column
        // and an element slab's joint.
        const std::vector<TChainTextPlace> placed = PlaceChainRowTexts(onLine, false, near, far);
        std::size_t n = 0;
        // The results come back in the order in which the line's chains were added, so one running
        // index is enough to hand them out.
        for (std::size_t i = 0; i < chains.size(); ++i)
            if (lineOf[i] == line) places[i] = placed[n++];
    }
    // Drawing waits until the places of both lines are known, and then keeps the order in which
    // the chains were collected.
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const TChain& c = chains[i];
        DF.NewCon("Massketten", c.Name, c.Order, true);
        const TPoint3D at =
            ChainTextAt(DF, c.P1, c.P2, k.Direction, o, aAdd(c.P1, c.P2, k.Direction, 256, amMiddle, o, o),
                        sizes[i].Width, sizes[i].Height, places[i]);
        ChainText(DF, at, c.Value, k.Attachment);
    }
    // The stud length is read from the last stud of the last rail and shown once for the string. A
    // last rail without studs, or StudChain switched off, leaves it out.
    const TAnkerschiene& lastRail = *rails[rails.Count() - 1];
    const TAnkerList& studs = lastRail.AnkerList();
    if (!k.StudChain || studs.Count() == 0) return;
    const double hs = studs[studs.Count() - 1]->FHeight;
    // StudStart and StudSign come from the caller, since the foot of the stud differs with the
    // rail's position and the design code.
    const TPoint3D P2 = k.StudStart.IncY(k.StudSign * hs);
    DF.NewCon("Massketten", "Masskette Ergebnis Ankerl\xC3\xA4nge", sortorder::kMassketteAnkerlaenge, true);
    const TPoint3D at = ChainTextBeside(DF, k.StudStart, P2, {-1, 0, 0}, o,
                                        aAdd(k.StudStart, P2, {-1, 0, 0}, 256, amMiddle, o, o),
                                        FundamentMm(DF.GetMassTextHight()), true);
    // The North American studs' height is their overall height, OAH, as the reports name it.
    if (TMText_* m = DF.addText((k.UsLabels ? "OAH = " : "") + TCustomAnbauteil::LengthToStr(false, hs), at,
                                kFundamentZ, 6, FundamentMm(DF.GetMassTextHight()), 0))
        m->SetColIndex(256);
}

TErgebnisKetten FundamentKetten(const TPZWPosition& aPosition) {
    TErgebnisKetten k;
    const double h = aPosition.FBeton->Plattendicke();
    // The chains stand at the face where the rails are: below the footing at -h with texts
    // pointing down, or on its top face at 0 with texts pointing up. The stud chain goes from that
    // face into the concrete. Callers add StudStart, and some replace RailY.
    if (RailsBelow(aPosition)) {
        k.Attachment = 2;
        k.ChainY = k.RailY = -h;
        k.Direction = {0, -1, 0};
        k.StudSign = 1;
    } else {
        k.Attachment = 8;
        k.ChainY = k.RailY = 0;
        k.Direction = {0, 1, 0};
        k.StudSign = -1;
    }
    return k;
}

}  // namespace

void TCustomDeckeAnbauteil::BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition,
                                                               const TDrawFunctions& DF,
                                                               const TAddMasskettePZWFunc& aAddMasskette,
                                                               bool aHasStahlpilz) {
    const TSchienenstrang* strang = LongestString(aPosition);
    // The first rail is needed for the level, so a string without rails gets no chains.
    if (!strang || !strang->First()) return;
    const double h = aPosition.FBeton->Plattendicke();
    TErgebnisKetten k;
    const TPositionSchienenType lage = aPosition.FEinstellung->FPositionSchienen;
    if (lage == pstUnten || lage == pstFT_KL) {
        k.ChainY = 0;
        k.Direction = {0, -1, 0};
        k.Attachment = 2;
        k.StudSign = 1;
    } else {
        // Rails at the top put the chains on the slab's upper face; a setting outside the two
        // groups keeps them at 0.
        k.ChainY = lage == pstOben || lage == pstFT ? h : 0;
        k.Direction = {0, 1, 0};
        k.Attachment = 8;
        k.StudSign = -1;
    }
    // The string starts at the edge of the steel head, half its width from the axis, or else
    // behind the joint. With aHasStahlpilz set, the position must hold a steel head, as it is read
    // without a check.
    const double x0 = aHasStahlpilz ? aPosition.FStahlpilz->Fx.GetValueIn(lu_mm) / 2
                                    : GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value();
    const double yR = GetSchienenHoehe(*strang->First(), aPosition);
    DF.SetLayer("Massketten");
    k.RailY = yR;
    // US design shows the first and the last gap of a rail and no tail; European design shows the
    // full row.
    k.UsRule = aPosition.IsBemessungsvorschriftUS();
    const double H = strang->Last() ? strang->Last()->FHeight.Value() : 0;
    // The stud chain stands at the column face. For US design its foot drops by the height of the
    // last rail, so that the length shown covers rail and stud.
    k.StudStart = {GetStuetzenkanteX(aPosition), k.UsRule ? yR - H : yR, 0};
    k.UsLabels = aPosition.IsBemessungsvorschriftUS();
    DrawErgebnisKetten(DF, aAddMasskette, *strang, x0, 1, k);
}

void TCustomFundamentAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                     const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) {
    const TSchienenstrang* strang = LongestString(aPosition);
    if (!strang) return;
    // A string without rails gets level 0, which has no effect, as there is then nothing to draw.
    const double y0 = strang->First() ? GetSchienenHoehe(*strang->First(), aPosition) : 0;
    DF.NewCon("Anker", "Schienenstrang", sortorder::kSchienenstrang, false);
    const double x0 = HasStahlpilz ? aPosition.FStahlpilz->Fx.GetValueIn(lu_mm) / 2
                                   : GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value();
    // The longest string stands for the others, drawn to the right, with the rail height taken off
    // US studs.
    DrawStrangSchnitt(aPosition, DF, APZW, *strang, y0, x0, 1, true);
}

void TCustomFundamentAnbauteil::BuildMassketten_Ergebnis_2DSchnitt(const TPZWPosition& aPosition,
                                                                   const TDrawFunctions& DF,
                                                                   const TAddMasskettePZWFunc& aAddMasskette,
                                                                   bool) {
    const TSchienenstrang* strang = LongestString(aPosition);
    if (!strang || !strang->First()) return;
    // Whether there is a steel head is asked of the position here; the parameter of the same
    // meaning is left unnamed and not used.
    const double x0 = aPosition.IsStahlpilzVorhanden()
                          ? aPosition.FStahlpilz->Fx.GetValueIn(lu_mm) / 2
                          : GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value();
    const double y0 = GetSchienenHoehe(*strang->First(), aPosition);
    DF.SetLayer("Massketten");
    // UsRule stays at its default, so footings show the gaps and tails for US design too.
    TErgebnisKetten k = FundamentKetten(aPosition);
    const double H = strang->Last() ? strang->Last()->FHeight.Value() : 0;
    // For European design the stud chain starts at the rail's level, for other codes one rail
    // height lower.
    k.StudStart = {GetStuetzenkanteX(aPosition), aPosition.IsBemessungsvorschriftEU() ? y0 : y0 - H, 0};
    k.UsLabels = aPosition.IsBemessungsvorschriftUS();
    DrawErgebnisKetten(DF, aAddMasskette, *strang, x0, 1, k);
}

void TCustomFundamentAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition,
                                                                const TDrawFunctions& DF,
                                                                const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    const TCustomBeton& beton = *aPosition.FBeton;
    const double xe = GetSchnittBreite(aPosition), o = FundamentMm(125) / 3,
                 t = FundamentMm(DF.GetMassTextHight());
    // The chains stand right of the section in three steps: covers at its end, effective depth 150
    // mm and thickness 300 mm further out, so the longest is outermost.
    const double h = beton.Plattendicke(), co = beton.BetondeckungOben(), cu = beton.BetondeckungUnten();
    // A text too high for its chain stands beyond its end at the member's face (aBeyondP1: at p1).
    const auto chain = [&](const char* aName, int aOrder, const TPoint3D& p1, const TPoint3D& p2,
                           const std::string& aText, bool aBeyondP1) {
        DF.NewCon("Massketten", aName, aOrder, true);
        const TPoint3D at = ChainTextBeside(
            DF, p1, p2, {1, 0, 0}, o, aAddMasskette(p1, p2, {1, 0, 0}, 256, amMiddle, o, o), t, aBeyondP1);
        if (TMText_* m = DF.addText(aText, at, kFundamentZ, 4, t, 0)) m->SetColIndex(256);
    };
    // Thickness, from the top face down to -h; its text, if too high for the chain, moves above
    // the footing.
    chain("Masskette Beton Plattendicke h", sortorder::kMasskettePlattendicke, {xe + FundamentMm(300), 0, 0},
          {xe + FundamentMm(300), -h, 0}, LengthToStr(false, h), true);
    // The North American section names its effective depth (the chain beside the stud's OAH).
    chain("Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)", sortorder::kMassketteNutzhoehe,
          {xe + FundamentMm(150), 0, 0}, {xe + FundamentMm(150), -beton.Nutzhoehe(), 0},
          (aPosition.IsBemessungsvorschriftUS() ? "d = " : "") +
              LengthToStr(false, beton.NutzhoeheAsLengthValue().GetValue()),
          true);
    // A cover of zero would give a chain without length, so it is left out, here and at the lower
    // face.
    if (!IsZero(co))
        chain("Masskette Beton Betondeckung oben (c_o)", sortorder::kMassketteBetondeckungOben, {xe, 0, 0},
              {xe, -co, 0}, LengthToStr(false, co), true);
    // p2 is the lower face here, so a text that doesn't fit goes below the footing, while that of
    // the upper cover goes above it. The two stay apart even in a thin footing.
    if (!IsZero(cu))
        chain("Masskette Beton Betondeckung unten (c_u)", sortorder::kMassketteBetondeckungUnten,
              {xe, -h + cu, 0}, {xe, -h, 0}, LengthToStr(false, cu), false);
}

// ---- foundation plate ----

void TFundamentPlatteAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition,
                                                                const TDrawFunctions& DF,
                                                                const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomFundamentAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    const TCustomBeton& beton = *aPosition.FBeton;
    const double e = beton.Einbindetiefe();
    // Both chains below divide the depth at the column's foot, so they are needed just where the
    // column is let into the plate.
    if (IsZero(e)) return;
    const double o = FundamentMm(125) / 3, t = FundamentMm(DF.GetMassTextHight()), d = beton.Nutzhoehe();
    // A text too high for its chain stands beyond its end away from the other chain (aBeyondP1: p1).
    const auto chain = [&](const char* aName, int aOrder, const TPoint3D& p1, const TPoint3D& p2,
                           double aValue, bool aBeyondP1) {
        DF.NewCon("Massketten", aName, aOrder, true);
        const TPoint3D at = ChainTextBeside(
            DF, p1, p2, {-1, 0, 0}, o, aAddMasskette(p1, p2, {-1, 0, 0}, 256, amMiddle, o, o), t, aBeyondP1);
        if (TMText_* m = DF.addText(LengthToStr(false, aValue), at, kFundamentZ, 6, t, 0))
            m->SetColIndex(256);
    };
    chain("Masskette Beton Einbindetiefe", sortorder::kMassketteEinbindetiefe, {0, -e, 0}, {0, 0, 0}, e,
          false);
    // The rest of the effective depth below the foot: d = 0.25 and e = 0.05 give 0.20. Its text
    // moves down and that of the embedding up, so the two don't meet.
    chain("Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet) - Einbindetiefe",
          sortorder::kMassketteNutzhoeheEinbindetiefe, {0, -d, 0}, {0, -e, 0},
          beton.NutzhoeheAsLengthValue().GetValue() - e, true);
}

// ---- single footing ----

namespace {

// Footing overhangs are kept in the European concrete data; for another type the result is null
// and the functions below take the overhang as 0.
const TBetonEU* BetonEU(const TPZWPosition& aPosition) {
    return dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
}

double UeberstandX(const TPZWPosition& aPosition) {
    const TBetonEU* beton = BetonEU(aPosition);
    return beton ? beton->FFundamentueberstand_x.Value() : 0;
}

double UeberstandY(const TPZWPosition& aPosition) {
    const TBetonEU* beton = BetonEU(aPosition);
    return beton ? beton->FFundamentueberstand_y.Value() : 0;
}

// The side cover chain at the footing edge and the minimum overhang chain from aFrom.
void FootingEdgeChains(const TCustomAnbauteil& aMember, const TPZWPosition& aPosition,
                       const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAdd, double aFrom,
                       const std::string& aUeberstandText) {
    const TCustomBeton& beton = *aPosition.FBeton;
    const double xe = aMember.GetSchnittBreite(aPosition), o = FundamentMm(125) / 3,
                 t = FundamentMm(DF.GetMassTextHight());
    const double h = beton.Plattendicke(), cu = beton.BetondeckungUnten();
    const bool below = RailsBelow(aPosition);
    struct TChain {
        const char* Name;
        int Order;
        double y, DirY;
        int Attachment;
        double x1;
        std::string Text;
    };
    std::vector<TChain> chains;
    // The side cover is measured at the face without rails, as the result chains occupy the other:
    // at the top if the rails are below, else at the bottom.
    if (!IsZero(cu)) {
        if (below)
            chains.push_back({"Masskette Beton Betondeckung Seite (c_s)",
                              sortorder::kMassketteBetondeckungSeite, 0, 1, 8, xe - cu,
                              TCustomAnbauteil::LengthToStr(false, cu)});
        else
            chains.push_back({"Masskette Beton Betondeckung Seite (c_s)",
                              sortorder::kMassketteBetondeckungSeite, -h, -1, 2, xe - cu,
                              TCustomAnbauteil::LengthToStr(false, cu)});
    }
    const char* name =
        "Masskette Beton Minimaler Fundament\xC3\xBC"
        "berstand";
    // Outside a result drawing the overhang is measured on the top face, possibly on the same line
    // as the cover. In a result drawing it goes to the face without rails, 150 mm beyond the cover
    // chain.
    if (!aMember.IsErgebnisGrafik())
        chains.push_back({name, sortorder::kMassketteFundamentueberstand, 0, 1, 8, aFrom, aUeberstandText});
    else if (below)
        chains.push_back(
            {name, sortorder::kMassketteFundamentueberstand, FundamentMm(150), 1, 8, aFrom, aUeberstandText});
    else
        chains.push_back({name, sortorder::kMassketteFundamentueberstand, -h - FundamentMm(150), -1, 2, aFrom,
                          aUeberstandText});
    // Chains on one line have their texts placed together; a short one's text goes beyond the
    // footing's edge first.
    std::vector<TMassTextSize> sizes;
    for (const TChain& c : chains) sizes.push_back(MassTextSize(c.Text, t));
    std::vector<TChainTextPlace> places(chains.size(), ctpBeside);
    for (std::size_t i = 0; i < chains.size(); ++i) {
        std::vector<TChainTextSlot> onLine;
        std::vector<std::size_t> of;
        // Chains share a line if level and direction are equal. The exact comparison works because
        // both come from the same expressions. The group includes chain i itself, so a place is
        // found for it.
        for (std::size_t j = 0; j < chains.size(); ++j)
            if (chains[j].y == chains[i].y && chains[j].DirY == chains[i].DirY) {
                onLine.push_back({chains[j].x1, xe, sizes[j].Width});
                of.push_back(j);
            }
        // Not past the footing's edge, where the cover chains stand.
        const std::vector<TChainTextPlace> placed = PlaceChainRowTexts(onLine, false, -1e300, xe);
        // The group is placed anew for each member and just its own entry is kept. That repeats a
        // little work for the two chains at most, but needs no list of groups.
        for (std::size_t n = 0; n < of.size(); ++n)
            if (of[n] == i) places[i] = placed[n];
    }
    for (std::size_t i = 0; i < chains.size(); ++i) {
        const TChain& c = chains[i];
        DF.NewCon("Massketten", c.Name, c.Order, true);
        const TPoint3D p1{c.x1, c.y, 0}, p2{xe, c.y, 0}, dir{0, c.DirY, 0};
        const TPoint3D at = ChainTextAt(DF, p1, p2, dir, o, aAdd(p1, p2, dir, 256, amMiddle, o, o),
                                        sizes[i].Width, sizes[i].Height, places[i]);
        if (TMText_* m = DF.addText(c.Text, at, kFundamentZ, c.Attachment, t, 0)) m->SetColIndex(256);
    }
}

}  // namespace

// The section ends at the footing's edge; without European data the overhang is 0 and the section
// shrinks to the column's half.
double TEinzelFundamentAnbauteil::GetSchnittBreite(const TPZWPosition& aPosition) const {
    const TBetonEU* beton = BetonEU(aPosition);
    return GetStuetzenkanteX(aPosition) + (beton ? beton->GetFundamentueberstand().GetValue() : 0);
}

// The reinforcement keeps the lower cover on all four sides. y grows upward, so the top is reduced
// and the bottom raised.
TDblRect TEinzelFundamentAnbauteil::GetBewehrungLimits(const TPZWPosition& aPosition,
                                                       TGrafikAnsichtPZW) const {
    TDblRect r = aPosition.GetBetonLimits();
    const double c = aPosition.FBeton->BetondeckungUnten();
    r.Left += c;
    r.Right -= c;
    r.Top -= c;
    r.Bottom += c;
    return r;
}

void TEinzelFundamentAnbauteil::BuildMassketten_Stuetze(const TPZWPosition& aPosition,
                                                        const TDrawFunctions& DF, double aZ,
                                                        const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomFundamentAnbauteil::BuildMassketten_Stuetze(aPosition, DF, aZ, aAddMasskette);
    const TDblRect R = aPosition.GetStuetzeLimits();
    const double A = aPosition.FStuetze->FA.GetValue();
    // A round column has its widest points level with its centre. The chains start there, r
    // further in, and the offset grows by the same r, so they end up as far from the column as
    // with a square one.
    const double r = aPosition.FStuetze->FTyp == stRund ? A / 2 : 0;
    const double o = FundamentMm(125) + r, t = FundamentMm(DF.GetMassTextHight());
    const double ux = UeberstandX(aPosition), uy = UeberstandY(aPosition);
    DF.SetLayer("Massketten");
    DF.NewCon("Massketten",
              "Masskette Fundament\xC3\xBC"
              "berstand x",
              sortorder::kMassketteFundamentueberstandX, true);
    // The overhang in x is measured from the column's right side to the footing's edge, with the
    // chain below the column.
    TPoint3D at = aAddMasskette({R.Left + A + ux, R.Bottom + r, aZ}, {R.Left + A, R.Bottom + r, aZ},
                                {0, -1, 0}, 256, amMiddle, o, o);
    if (TMText_* m = DF.addText(LengthToStr(false, ux), at, kFundamentZ, 2, t, 0)) m->SetColIndex(256);
    DF.NewCon("Massketten",
              "Masskette Fundament\xC3\xBC"
              "berstand y",
              sortorder::kMassketteFundamentueberstandY, true);
    // The overhang in y goes up from the column's top side, with the chain to the right of it.
    at = aAddMasskette({R.Right - r, R.Top + uy, aZ}, {R.Right - r, R.Top, aZ}, {1, 0, 0}, 256, amMiddle, o,
                       o);
    if (TMText_* m = DF.addText(LengthToStr(false, uy), at, kFundamentZ, 4, t, 0)) m->SetColIndex(256);
}

void TEinzelFundamentAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition& aPosition,
                                                      const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_2DSchnitt(aPosition, DF);
    const double xe = GetSchnittBreite(aPosition);
    // The footing ends here, so the section is closed with its side face, which the base leaves
    // open.
    DF.addLine({xe, 0, 0}, {xe, -aPosition.FBeton->Plattendicke(), 0}, 256, 3);
}

void TEinzelFundamentAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF) {
    // Calls the general base directly and passes over the footing base, which would draw the
    // straight bars of its own rule in addition to the bent ones.
    TCustomAnbauteil::BuildBewehrung_2DSchnitt(aPosition, DF);
    TLagenRegel regel = FundamentRegel(*this, aPosition);
    const double edge = GetSchnittBreite(aPosition) - aPosition.FBeton->BetondeckungUnten();
    // Both basic and additional bars run to the edge less the cover, since they are bent up there
    // and need no anchorage length.
    regel.BarEnd = [edge](double, bool) { return edge; };
    // The old function is copied before it is replaced, so the new one can call it: the row keeps
    // its end from the band but never goes past the cover.
    const auto rowEnd = regel.RowEnd;
    regel.RowEnd = [edge, rowEnd](bool aFull) { return std::min(rowEnd(aFull), edge); };
    regel.Bent = true;
    TSchnittBewehrung(*this, aPosition, DF, regel).Draw();
}

void TEinzelFundamentAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition,
                                                                const TDrawFunctions& DF,
                                                                const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomFundamentAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    // The chain measures the section from the column face to the footing's edge, which lies at the
    // smaller overhang: its text is that length, as every other chain gives its own.
    const double shown = GetSchnittBreite(aPosition) - GetStuetzenkanteX(aPosition);
    FootingEdgeChains(*this, aPosition, DF, aAddMasskette, GetStuetzenkanteX(aPosition),
                      LengthToStr(false, shown));
}

// ---- strip footing ----

double TStreifenFundamentAnbauteil::GetStuetzenkanteX(const TPZWPosition& aPosition) const {
    // Half the wall thickness, whatever type the column has; the other measures of the strip
    // footing build on this value.
    return aPosition.FStuetze->FA.GetValue() / 2;
}

double TStreifenFundamentAnbauteil::GetSchnittBreite(const TPZWPosition& aPosition) const {
    return GetStuetzenkanteX(aPosition) + UeberstandX(aPosition);
}

TDblRect TStreifenFundamentAnbauteil::GetAussenX(const TPZWPosition& aPosition, TDblRect aRect) const {
    // Left and right are distances from the axis, both positive, and take in the overhang and 100
    // mm of free space.
    aRect.Left = aRect.Right =
        aPosition.FStuetze->FA.GetValue() / 2 + UeberstandX(aPosition) + FundamentMm(100);
    return aRect;
}

TDblRect TStreifenFundamentAnbauteil::GetBewehrungLimits(const TPZWPosition& aPosition,
                                                         TGrafikAnsichtPZW) const {
    TDblRect r = aPosition.GetBetonLimits();
    const TCustomStuetze& s = *aPosition.FStuetze;
    const double c = aPosition.FBeton->BetondeckungUnten();
    r.Left += c;
    r.Right -= c;
    // At a real edge the cover applies. Where the strip continues, the bars stop 100 mm before the
    // end of the drawing, which is not an end of the concrete.
    r.Top -= s.IsRandOben() ? c : FundamentMm(100);
    r.Bottom += s.IsRandUnten() ? c : FundamentMm(100);
    return r;
}

// Left empty on purpose to keep the inherited perimeter out of the strip footing's drawings; the
// same holds for the next method.
void TStreifenFundamentAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition&, const TDrawFunctions&) {}
void TStreifenFundamentAnbauteil::BuildSchnitt_Ergebnis(const TPZWPosition&, const TDrawFunctions&) {}

void TStreifenFundamentAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition& aPosition,
                                                         const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildStuetze_2DSchnitt(aPosition, DF);
    // The base has drawn the right face; the left one completes the wall, standing on the footing.
    LeftColumnOutline(DF, GetStuetzenkanteX(aPosition), aPosition.FBeton->Einbindetiefe(), 1);
}

void TStreifenFundamentAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition& aPosition,
                                                        const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_2DSchnitt(aPosition, DF);
    const double xe = GetSchnittBreite(aPosition), xs = GetStuetzenkanteX(aPosition);
    const double h = aPosition.FBeton->Plattendicke();
    // The base supplies the right half without its end. Here the left half and both side faces are
    // added, since a strip footing ends on either side.
    DF.addLine({-xe, -h, 0}, {0, -h, 0}, 256, 3);
    DF.addLine({xe, 0, 0}, {xe, -h, 0}, 256, 3);
    DF.addLine({-xs, 0, 0}, {-xe, 0, 0}, 256, 3);
    DF.addLine({-xe, 0, 0}, {-xe, -h, 0}, 256, 3);
}

void TStreifenFundamentAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition,
                                                           const TDrawFunctions& DF) {
    // The footing base is passed over, as it would draw the right half once more with ends that
    // ignore the edge cover.
    TCustomAnbauteil::BuildBewehrung_2DSchnitt(aPosition, DF);
    TLagenRegel regel = FundamentRegel(*this, aPosition);
    const double edge = GetSchnittBreite(aPosition) - aPosition.FBeton->BetondeckungUnten();
    const auto barEnd = regel.BarEnd;
    // Basic bars go to the edge less the cover, additional ones keep the zone or band of the
    // standard rule. The rows are treated the same way, and Mirror then repeats it on the left.
    regel.BarEnd = [edge, barEnd](double d, bool aFull) { return aFull ? edge : barEnd(d, false); };
    const auto rowEnd = regel.RowEnd;
    regel.RowEnd = [edge, rowEnd](bool aFull) { return aFull ? edge : rowEnd(false); };
    regel.Mirror = true;
    TSchnittBewehrung(*this, aPosition, DF, regel).Draw();
}

void TStreifenFundamentAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition& aPosition,
                                                                  const TDrawFunctions& DF,
                                                                  const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomFundamentAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    FootingEdgeChains(*this, aPosition, DF, aAddMasskette, GetStuetzenkanteX(aPosition),
                      LengthToStr(false, UeberstandX(aPosition)));
}

namespace {

// Rails of the strings at 0 and 180 degrees, each from the wall face plus the joint.
void DrawBothStrings(const TCustomAnbauteil& aMember, const TPZWPosition& aPosition, const TDrawFunctions& DF,
                     const TAddPZW2DSchnittFunc& APZW, bool aRailCorrection, bool aDecke = false) {
    // The rails begin behind the joint on either side of the wall.
    const double x0 = aPosition.FStuetze->FA.GetValue() / 2 + aPosition.FBeton->FFugenbreite.Value();
    for (const double g : {1.0, -1.0}) {
        const TSchienenstrang* strang = StringAt(aPosition, g > 0 ? 0 : 180);
        // A side without a string is passed over, so one side can show rails and the other none.
        if (!strang) continue;
        const double y0 = strang->First() ? aMember.GetSchienenHoehe(*strang->First(), aPosition) : 0;
        DF.NewCon("Anker", aDecke ? "SchienenStrang" : "Schienenstrang", sortorder::kSchienenstrang, false);
        // Start and direction take the same sign, so the left string grows away from the wall as
        // the right one does.
        DrawStrangSchnitt(aPosition, DF, APZW, *strang, y0, g * x0, g, aRailCorrection, aDecke);
    }
}

}  // namespace

void TStreifenFundamentAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition,
                                                       const TDrawFunctions& DF,
                                                       const TAddPZW2DSchnittFunc& APZW, bool) {
    // Called without the rail correction: the studs are drawn at their full stored height for US
    // design too.
    DrawBothStrings(*this, aPosition, DF, APZW, false);
}

void TStreifenFundamentAnbauteil::BuildMassketten_Ergebnis_2DSchnitt(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAddMasskette,
    bool) {
    const double A = aPosition.FStuetze->FA.GetValue();
    const double x0 = A / 2 + aPosition.FBeton->FFugenbreite.Value();
    for (const double g : {1.0, -1.0}) {
        const TSchienenstrang* strang = StringAt(aPosition, g > 0 ? 0 : 180);
        if (!strang || !strang->First()) continue;
        DF.SetLayer("Massketten");
        const double y0 = GetSchienenHoehe(*strang->First(), aPosition);
        TErgebnisKetten k = FundamentKetten(aPosition);
        // The stud chain stands at the wall face on the right and beyond the outer end of the
        // string on the left. As it is offset to the left in both cases, it keeps clear of the
        // left string's rails.
        k.StudStart = {g > 0 ? A / 2 : -A / 2 - strang->Length(), y0, 0};
        k.UsLabels = aPosition.IsBemessungsvorschriftUS();
        DrawErgebnisKetten(DF, aAddMasskette, *strang, g * x0, g, k);
    }
}

namespace {

// Dashed lines along the sides where the member continues beyond the drawing.
void CutLines(const TPZWPosition& aPosition, const TDrawFunctions& DF, bool aHilfslinien) {
    TPoint3DList corners;
    aPosition.GetBetonEckenPoints(&corners, ga2D_Draufsicht);
    // Without corners there is no extent to measure, and corners[0] below would not exist.
    if (corners.Count() == 0) return;
    // The bounding box gives the cut lines their length and level, so the order of the corners
    // doesn't matter.
    double x1 = corners[0].x, x2 = x1, y1 = corners[0].y, y2 = y1;
    for (int i = 0; i < corners.Count(); ++i) {
        x1 = std::min(x1, corners[i].x);
        x2 = std::max(x2, corners[i].x);
        y1 = std::min(y1, corners[i].y);
        y2 = std::max(y2, corners[i].y);
    }
    const TCustomStuetze& s = *aPosition.FStuetze;
    // With aHilfslinien the line goes on the auxiliary layer, and the layer is set to the edges
    // again afterwards for whatever is drawn next. Without it the current layer is kept.
    const auto line = [&](double y) {
        if (aHilfslinien) DF.SetLayer("Hilfslinien");
        if (TLine_* l = DF.addLine({x1, y, 0}, {x2, y, 0}, 256, 1)) {
            l->SetLineTypeID(1);
            l->EnableLightning(false);
        }
        if (aHilfslinien) DF.SetLayer("Raender");
    };
    // A side gets a line if it is not a real edge. The two cases differ in the order of drawing,
    // lower or upper side first.
    if (aHilfslinien) {
        if (!s.IsRandUnten()) line(y1);
        if (!s.IsRandOben()) line(y2);
    } else {
        if (!s.IsRandOben()) line(y2);
        if (!s.IsRandUnten()) line(y1);
    }
}

}  // namespace

void TStreifenFundamentAnbauteil::BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition,
                                                           const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_2DDraufsicht(aPosition, DF);
    CutLines(aPosition, DF, true);
}

// ---- foundation plate at a wall ----

namespace {

// The drawing extent at a wall: the string at 0 (right) and 180 degrees (left) in a result
// drawing, else 6 d (European codes) or 10 h.
TDblRect WandAussenX(const TPZWPosition& aPosition, bool aErgebnis, bool aZweiseitig, TDblRect aRect) {
    const double half = aPosition.FStuetze->FA.GetValue() / 2;
    if (!aErgebnis) {
        const TCustomBeton& beton = *aPosition.FBeton;
        // In a design drawing both sides reach equally far. With half = 0.12 and an effective
        // depth of 0.2 a European section extends to 0.12 + 1.2 = 1.32.
        const double reach =
            aPosition.IsBemessungsvorschriftEU() ? 6 * beton.Nutzhoehe() : 10 * beton.Plattendicke();
        aRect.Left = aRect.Right = half + reach;
        return aRect;
    }
    const auto extent = [&](double aAngle) {
        const TSchienenstrang* s = StringAt(aPosition, aAngle);
        const TAnkerschiene* last = s ? s->Last() : nullptr;
        // The end of the last rail plus 300 mm for the chains. A side without a string takes no
        // room at a two-sided wall; otherwise half the wall remains.
        return last ? half + last->FStart + last->FLength + FundamentMm(300) : (aZweiseitig ? 0.0 : half);
    };
    aRect.Right = extent(0);
    aRect.Left = aZweiseitig ? extent(180) : aRect.Right;
    return aRect;
}

// The extent of a member at a one-sided wall, the same on both sides: in a result drawing the
// whole string at 0 degrees beyond its last rail's start (half the wall without a string), else
// as the wall's design drawing.
TDblRect EinseitigAussenX(const TPZWPosition& aPosition, bool aErgebnis, TDblRect aRect) {
    if (!aErgebnis) return WandAussenX(aPosition, false, false, aRect);
    const double half = aPosition.FStuetze->FA.GetValue() / 2;
    const TSchienenstrang* s = StringAt(aPosition, 0);
    const TAnkerschiene* last = s ? s->Last() : nullptr;
    // Adds the length of the whole string to the last rail's start, which for several rails lies
    // beyond the string's end. Both sides get the same value, though the string lies on one.
    aRect.Left = aRect.Right = last ? half + last->FStart + s->Length() + FundamentMm(300) : half;
    return aRect;
}

}  // namespace

TDblRect TFundamentPlatteEinseitigAnbauteil::GetAussenX(const TPZWPosition& aPosition, TDblRect aRect) const {
    // The member's flag decides between the extent of a result drawing and that of a design
    // drawing.
    return EinseitigAussenX(aPosition, FIsErgebnisGrafik, aRect);
}

// Empty overrides: the inherited perimeters are not drawn at this wall.
void TFundamentPlatteEinseitigAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition&, const TDrawFunctions&) {}
void TFundamentPlatteEinseitigAnbauteil::BuildSchnitt_Ergebnis(const TPZWPosition&, const TDrawFunctions&) {}
void TFundamentPlatteEinseitigAnbauteil::BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition,
                                                                  const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_2DDraufsicht(aPosition, DF);
    // The cut lines follow the plate and stay on the layer it has set.
    CutLines(aPosition, DF, false);
}

TDblRect TFundamentPlatteZweiseitigAnbauteil::GetAussenX(const TPZWPosition& aPosition,
                                                         TDblRect aRect) const {
    // Left and right are measured separately in a result drawing, so strings of different length
    // give an unsymmetrical extent.
    return WandAussenX(aPosition, FIsErgebnisGrafik, true, aRect);
}

double TFundamentPlatteZweiseitigAnbauteil::GetStuetzenkanteX(const TPZWPosition& aPosition) const {
    // Measured from the wall thickness alone, since this member is drawn symmetrically about the
    // wall's axis.
    return aPosition.FStuetze->FA.GetValue() / 2;
}

// Empty so that no perimeter is drawn around the two-sided wall.
void TFundamentPlatteZweiseitigAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition&, const TDrawFunctions&) {}
void TFundamentPlatteZweiseitigAnbauteil::BuildSchnitt_Ergebnis(const TPZWPosition&, const TDrawFunctions&) {}

void TFundamentPlatteZweiseitigAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition& aPosition,
                                                                 const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildStuetze_2DSchnitt(aPosition, DF);
    // Adds the left face to the right one drawn by the base; the wall stands on the plate, hence
    // the 1.
    LeftColumnOutline(DF, GetStuetzenkanteX(aPosition), aPosition.FBeton->Einbindetiefe(), 1);
}

void TFundamentPlatteZweiseitigAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition& aPosition,
                                                                const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_2DSchnitt(aPosition, DF);
    // The left half is open at its end like the right one, because the plate continues on both
    // sides.
    LeftMemberOutline(DF, GetSchnittBreite(aPosition), GetStuetzenkanteX(aPosition),
                      aPosition.FBeton->Plattendicke(), 1);
}

void TFundamentPlatteZweiseitigAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition,
                                                                   const TDrawFunctions& DF) {
    // Starts from the general base, since the mirrored pass below already draws the right half as
    // well as the left.
    TCustomAnbauteil::BuildBewehrung_2DSchnitt(aPosition, DF);
    TLagenRegel regel = FundamentRegel(*this, aPosition);
    regel.Mirror = true;
    TSchnittBewehrung(*this, aPosition, DF, regel).Draw();
}

void TFundamentPlatteZweiseitigAnbauteil::BuildMassketten_Ergebnis_2DSchnitt(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAddMasskette,
    bool) {
    const double A = aPosition.FStuetze->FA.GetValue();
    const double x0 = A / 2 + aPosition.FBeton->FFugenbreite.Value();
    for (const double g : {1.0, -1.0}) {
        const TSchienenstrang* strang = StringAt(aPosition, g > 0 ? 0 : 180);
        if (!strang || !strang->First()) continue;
        DF.SetLayer("Massketten");
        const double w = GetSchienenHoehe(*strang->First(), aPosition);
        TErgebnisKetten k = FundamentKetten(aPosition);
        // The rail lengths are set off from the rail's own level here and no longer from the face,
        // while the gaps stay at the face.
        k.RailY = w;
        const double H = strang->Last() ? strang->Last()->FHeight.Value() : 0;
        // The foot of the stud chain lies one rail height below the rail's level, for each design
        // code.
        k.StudStart = {g > 0 ? A / 2 : -A / 2 - strang->Length(), w - H, 0};
        k.UsLabels = aPosition.IsBemessungsvorschriftUS();
        DrawErgebnisKetten(DF, aAddMasskette, *strang, g * x0, g, k);
    }
}

void TFundamentPlatteZweiseitigAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition,
                                                               const TDrawFunctions& DF,
                                                               const TAddPZW2DSchnittFunc& APZW, bool) {
    // Both strings, with the rail height taken off US studs drawn from lower rails.
    DrawBothStrings(*this, aPosition, DF, APZW, true);
}

void TFundamentPlatteZweiseitigAnbauteil::BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition,
                                                                   const TDrawFunctions& DF) {
    TCustomFundamentAnbauteil::BuildPlatte_2DDraufsicht(aPosition, DF);
    CutLines(aPosition, DF, false);
}

// ---- solid slab at a one-sided wall ----

TDblRect TMassivDeckeWandEinseitigAnbauteil::GetAussenX(const TPZWPosition& aPosition, TDblRect aRect) const {
    // Shares the extent rule with the foundation plate at a one-sided wall, so slab and plate are
    // framed alike.
    return EinseitigAussenX(aPosition, FIsErgebnisGrafik, aRect);
}

// No perimeters in the drawings of this wall either; the inherited versions are switched off by
// the empty bodies.
void TMassivDeckeWandEinseitigAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition&, const TDrawFunctions&) {}
void TMassivDeckeWandEinseitigAnbauteil::BuildSchnitt_Ergebnis(const TPZWPosition&, const TDrawFunctions&) {}

void TMassivDeckeWandEinseitigAnbauteil::BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition,
                                                                  const TDrawFunctions& DF) {
    TCustomDeckeAnbauteil::BuildPlatte_2DDraufsicht(aPosition, DF);
    // Added after the slab's plan, on the layer then current.
    CutLines(aPosition, DF, false);
}

// ---- solid slab at a two-sided wall ----

TDblRect TMassivDeckeWandZweiseitigAnbauteil::GetAussenX(const TPZWPosition& aPosition,
                                                         TDblRect aRect) const {
    const double half = aPosition.FStuetze->FA.GetValue() / 2;
    if (!FIsErgebnisGrafik) {
        // Six effective depths beyond the wall face on both sides, for each design code.
        aRect.Left = aRect.Right = half + 6 * aPosition.FBeton->Nutzhoehe();
        return aRect;
    }
    // The whole string beyond its last rail's start.
    const auto extent = [&](double aAngle) {
        const TSchienenstrang* s = StringAt(aPosition, aAngle);
        const TAnkerschiene* last = s ? s->Last() : nullptr;
        // Measured separately for each side; one without a string gives 0 and so takes no room.
        return last ? half + last->FStart + s->Length() + FundamentMm(300) : 0.0;
    };
    aRect.Right = extent(0);
    aRect.Left = extent(180);
    return aRect;
}

double TMassivDeckeWandZweiseitigAnbauteil::GetStuetzenkanteX(const TPZWPosition& aPosition) const {
    // The section, the rails and the chains of this member are all measured from the same wall
    // face.
    return aPosition.FStuetze->FA.GetValue() / 2;
}

// Empty to suppress the inherited perimeters, as with the other wall members.
void TMassivDeckeWandZweiseitigAnbauteil::BuildSchnitt_Nachweis(const TPZWPosition&, const TDrawFunctions&) {}
void TMassivDeckeWandZweiseitigAnbauteil::BuildSchnitt_Ergebnis(const TPZWPosition&, const TDrawFunctions&) {}

void TMassivDeckeWandZweiseitigAnbauteil::BuildPlatte_2DDraufsicht(const TPZWPosition& aPosition,
                                                                   const TDrawFunctions& DF) {
    TCustomDeckeAnbauteil::BuildPlatte_2DDraufsicht(aPosition, DF);
    CutLines(aPosition, DF, false);
}

void TMassivDeckeWandZweiseitigAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition& aPosition,
                                                                 const TDrawFunctions& DF) {
    TCustomDeckeAnbauteil::BuildStuetze_2DSchnitt(aPosition, DF);
    // -1 because the wall is below the slab: its face goes down and its embedding up into the
    // concrete.
    LeftColumnOutline(DF, GetStuetzenkanteX(aPosition), aPosition.FBeton->Einbindetiefe(), -1);
}

void TMassivDeckeWandZweiseitigAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition& aPosition,
                                                                const TDrawFunctions& DF) {
    TCustomDeckeAnbauteil::BuildPlatte_2DSchnitt(aPosition, DF);
    // -1 puts the far face at +h; the face at the wall stays at 0 and stops at the wall.
    LeftMemberOutline(DF, GetSchnittBreite(aPosition), GetStuetzenkanteX(aPosition),
                      aPosition.FBeton->Plattendicke(), -1);
}

void TMassivDeckeWandZweiseitigAnbauteil::BuildBewehrung_2DSchnitt(const TPZWPosition& aPosition,
                                                                   const TDrawFunctions& DF) {
    TCustomDeckeAnbauteil::BuildBewehrung_2DSchnitt(aPosition, DF);
    TLagenRegel regel = DeckenRegel(*this, aPosition);
    regel.Mirror = true;
    TSchnittBewehrung(*this, aPosition, DF, regel).Draw();
}

void TMassivDeckeWandZweiseitigAnbauteil::BuildMassketten_Ergebnis_2DSchnitt(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAddMasskette,
    bool) {
    const double A = aPosition.FStuetze->FA.GetValue(), h = aPosition.FBeton->Plattendicke();
    const double x0 = A / 2 + aPosition.FBeton->FFugenbreite.Value();
    const bool below = RailsBelow(aPosition);
    for (const double g : {1.0, -1.0}) {
        const TSchienenstrang* strang = StringAt(aPosition, g > 0 ? 0 : 180);
        if (!strang || !strang->First()) continue;
        DF.SetLayer("Massketten");
        const double w = GetSchienenHoehe(*strang->First(), aPosition);
        TErgebnisKetten k;
        // The chains stand at the slab's face on the rail side: 0 for lower rails with texts
        // downward, h for upper ones with texts upward. The stud chain goes the other way, into
        // the slab.
        k.ChainY = below ? 0 : h;
        k.Direction = {0, below ? -1.0 : 1.0, 0};
        k.Attachment = below ? 2 : 8;
        k.StudSign = below ? 1 : -1;
        k.RailY = w;
        k.UsRule = aPosition.IsBemessungsvorschriftUS();
        const double H = strang->Last() ? strang->Last()->FHeight.Value() : 0;
        // The left stud chain again stands beyond the string's outer end. European design measures
        // it from the rail's level, other codes from one rail height below.
        k.StudStart = {g > 0 ? A / 2 : -A / 2 - strang->Length(),
                       aPosition.IsBemessungsvorschriftEU() ? w : w - H, 0};
        k.UsLabels = aPosition.IsBemessungsvorschriftUS();
        DrawErgebnisKetten(DF, aAddMasskette, *strang, g * x0, g, k);
    }
}

void TMassivDeckeWandZweiseitigAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition,
                                                               const TDrawFunctions& DF,
                                                               const TAddPZW2DSchnittFunc& APZW, bool) {
    // The first flag takes the rail height off US studs, the second makes the axis lines span the
    // slab from 0 to h.
    DrawBothStrings(*this, aPosition, DF, APZW, true, true);
}

// ---- solid slab at a one-sided wall ----

void TMassivDeckeWandEinseitigAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition,
                                                              const TDrawFunctions& DF,
                                                              const TAddPZW2DSchnittFunc& APZW, bool) {
    // The longest string as at a column, from the wall face plus the joint; no steel head.
    const TSchienenstrang* strang = LongestString(aPosition);
    // The level is taken from the first rail, so an empty string ends the drawing before a
    // construction is created.
    if (!strang || !strang->First()) return;
    const double y0 = GetSchienenHoehe(*strang->First(), aPosition);
    DF.NewCon("Anker", "SchienenStrang", sortorder::kSchienenstrang, false);
    const double x0 = GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value();
    // One string to the right, with the rail correction and the slab's faces for the axis lines.
    DrawStrangSchnitt(aPosition, DF, APZW, *strang, y0, x0, 1, true, true);
}

}  // namespace pzw
