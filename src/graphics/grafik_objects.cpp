/*
 * Picks the drawing generator for a member and its support, and supplies the measures and texts
 * the builders share. FIsErgebnisGrafik switches several of these measures between general rules
 * for the slab and the strings of the current result. Many base builders only open a construction
 * or select a layer, and the slab classes call them before adding their own parts. The free
 * routines at the end sort plan points into quadrants, bound the place of openings, give bending
 * measures and compare texts with numbers in them.
 */
#include "graphics/grafik_objects.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <set>

#include "parameter/core/inits.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw {

namespace {

bool IsWandEndeOderEckeTyp(TStuetzentyp aTyp) {
    return aTyp == stWandEnde || aTyp == stWandEcke;
}

// Null counts as no result. rkPZWNichtErforderlich is accepted as well, so a calculation that
// ended with it still sets the section width in GetSchnittBreite.
bool IsObjectResultOK(const TCustomResult* aResult) {
    return aResult &&
           (aResult->FResultKind == rkPZWErforderlich || aResult->FResultKind == rkPZWNichtErforderlich);
}

// Null gives false, and GetSchienenText relies on that before it reads the result's fields.
bool IsStahlpilzResultOK(const TCustomStahlpilzResult* aResult) {
    return aResult && (aResult->FStahlPilzResultKind == srkOK ||
                       aResult->FStahlPilzResultKind == srkTeilflaechenPressung);
}

}  // namespace

// ---- creation ----

std::unique_ptr<TCustomAnbauteil> TCustomAnbauteil::Make(TBauteilposition aBauteilposition,
                                                         TStuetzentyp Stuetzentyp, bool aIsErgebnisGrafik) {
    // The two wall types matter only for btMassivDecke and btFundamentPlatte; the other positions
    // have one generator for every support type.
    const bool einseitig = Stuetzentyp == stWandEinseitig;
    const bool zweiseitig = Stuetzentyp == stWandZweiseitig;
    switch (aBauteilposition) {
        case btMassivDecke:
            if (einseitig) return std::make_unique<TMassivDeckeWandEinseitigAnbauteil>(aIsErgebnisGrafik);
            if (zweiseitig) return std::make_unique<TMassivDeckeWandZweiseitigAnbauteil>(aIsErgebnisGrafik);
            return std::make_unique<TMassivDeckeAnbauteil>(aIsErgebnisGrafik);
        case btElementDecke:
            return std::make_unique<TElementDeckeAnbauteil>(aIsErgebnisGrafik);
        case btFundamentPlatte:
            if (einseitig) return std::make_unique<TFundamentPlatteEinseitigAnbauteil>(aIsErgebnisGrafik);
            if (zweiseitig) return std::make_unique<TFundamentPlatteZweiseitigAnbauteil>(aIsErgebnisGrafik);
            return std::make_unique<TFundamentPlatteAnbauteil>(aIsErgebnisGrafik);
        case btEinzelfundament:
            return std::make_unique<TEinzelFundamentAnbauteil>(aIsErgebnisGrafik);
        case btStreifenFundament:
            return std::make_unique<TStreifenFundamentAnbauteil>(aIsErgebnisGrafik);
    }
    // Reached only for a value outside the cases above, so the caller gets a generator and not
    // null.
    return std::make_unique<TMassivDeckeAnbauteil>(aIsErgebnisGrafik);
}

// ---- shared helpers ----

double TCustomAnbauteil::Mm(double aMillimetres) {
    return TLengthValue::ConvertedValue(aMillimetres, lu_mm);
}

double TCustomAnbauteil::TextHeight(const TDrawFunctions& DF, double aFaktor) {
    return Mm(DF.GetMassTextHight() * aFaktor);
}

double TCustomAnbauteil::GetScale() {
    return TLengthValue::GlobalUnit == lu_mm ? 0.1 : 2.54;
}

// aValue must already be in the global unit: it is labelled with that unit here, not converted to
// it.
std::string TCustomAnbauteil::LengthToStr(bool aWithUnit, double aValue) {
    return TLengthValue(aValue, TLengthValue::GlobalUnit).AsString(aWithUnit, true, false, 0);
}

// Only these two codes give pktEU; any other code falls to pktCH.
TProjektKennungType TCustomAnbauteil::GetProjektKennung(const TPZWPosition& aPosition) {
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    return code == bvEC2 || code == bvEC2_Z_90_9_901 ? pktEU : pktCH;
}

// Reinforcement or concrete of another kind than the EU classes gives 0, which adds nothing where
// GetSchnittBreite takes the maximum and the sum.
double TCustomAnbauteil::GetLbdNet(const TPZWPosition& aPosition, double aStabdurchmesser) {
    const auto* bewehrung = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    const auto* beton = dynamic_cast<const TBetonEU*>(aPosition.FBeton.get());
    if (!bewehrung || !beton) return 0;
    const TBemessungsvorschriftPZW code = aPosition.Bemessungsvorschrift();
    return bewehrung->Getlbdnet(aStabdurchmesser, beton->fbd(code), beton->FEinwirkungsdauer, code)
        .GetValue();
}

// Each rail type gets one line, in the order of its first appearance, with the count for the whole
// position, and a checked steel head with an accepted result gets a last line. The lines are
// joined by \P, the paragraph break of CAD multiline text, as in "12 x A\P1 x B". Without an EU
// code or an EU result the text is empty.
std::string TCustomAnbauteil::GetSchienenText(const TPZWPosition& aPosition) {
    std::string text;
    if (!aPosition.IsBemessungsvorschriftEU()) return text;
    const auto* result = dynamic_cast<const TCustomResultEU*>(aPosition.CurrentResult());
    if (!result) return text;
    std::set<std::string> seen;
    char line[300];
    if (result->FReportDataList) {
        for (std::size_t i = 0; i < result->FReportDataList->Count(); ++i) {
            const TReportData* data = (*result->FReportDataList)[i];
            // A null entry is skipped before the set is touched; insert reports false for a type
            // that already has its line.
            if (!data || !seen.insert(data->FSchieneTyp).second) continue;
            if (!text.empty()) text += "\\P";
            // snprintf cuts a line at 299 characters, so a very long type name is shortened and
            // does not overrun the buffer.
            std::snprintf(line, sizeof line, "%d x %s", aPosition.GetAnzahlSchienen(data->FSchieneTyp),
                          data->FSchieneTyp.c_str());
            text += line;
        }
    }
    const TCustomStahlpilzResult* head = result->GetStahlPilzResult();
    if (aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked && IsStahlpilzResultOK(head)) {
        const TStahlpilz& pilz = *aPosition.FStahlpilz;
        const double a = aPosition.FStuetze->FA.GetValue(), b = aPosition.FStuetze->FB.GetValue();
        const TLengthValuePoint as =
            pilz.Calcasxy(a, b, head->FVSPType, head->FStegdickeX, head->FStegdickeY);
        const std::string name = pilz.GetVSPName(head->FVSPType, as, TLengthRecord(head->FStegdickeX, lu_mm));
        if (!text.empty()) text += "\\P";
        std::snprintf(line, sizeof line, "%d x %s", 1, name.c_str());
        text += line;
    }
    return text;
}

// The support is centred on the origin, so an edge lies at half its size plus the edge distance:
// with FA = 300 and FRandA = 200 a left edge is at -350, and a point at x = -500 moves there.
// Points are moved and not removed, so their number and order stay, but some may coincide
// afterwards. Sides without an edge are left alone.
void TCustomAnbauteil::ClampToRaender(const TPZWPosition& aPosition, TPointList& aPoints) {
    const TCustomStuetze& s = *aPosition.FStuetze;
    if (!s.IsRand()) return;
    const double a2 = s.FA.GetValue() / 2, b2 = s.FB.GetValue() / 2;
    const double ra = s.FRandA.GetValue(), rb = s.FRandB.GetValue();
    for (TPoint3D& p : aPoints) {
        if (s.IsRandOben()) p.y = std::min(p.y, b2 + rb);
        if (s.IsRandUnten()) p.y = std::max(p.y, -(b2 + rb));
        if (s.IsRandLinks()) p.x = std::max(p.x, -(a2 + ra));
        if (s.IsRandRechts()) p.x = std::min(p.x, a2 + ra);
    }
}

// ---- queries ----

namespace {

// The margin beyond the support that both system axes share.
double AussenMargin(const TPZWPosition& aPosition, bool aIsErgebnisGrafik) {
    if (aIsErgebnisGrafik) {
        const TCustomResult* result = aPosition.CurrentResult();
        const TCustomSchienenstrangList* list = result ? result->Stranglist() : nullptr;
        const TSchienenstrang* first = list ? list->FirstStandardschiene() : nullptr;
        // Without a result or a standard rail the margin is 0 and the axes end at the support
        // itself.
        return first ? first->Length() + TLengthValue::ConvertedValue(300, lu_mm) : 0.0;
    }
    // Without a result to go by, the margin follows the slab: a Nutzhoehe of 200 gives 1200 under
    // an EU code, a thickness of 250 gives 2500 under the others.
    if (aPosition.IsBemessungsvorschriftEU()) return 6 * aPosition.FBeton->Nutzhoehe();
    return 10 * aPosition.FBeton->Plattendicke();
}

}  // namespace

// Left and Right are both set as positive distances from the centre, while Top and Bottom pass
// through unchanged, so the result can be handed on to GetAussenY. For wall ends and corners the
// larger of FB and FC counts: 240 and 300 give 150 plus the margin.
TDblRect TCustomAnbauteil::GetAussenX(const TPZWPosition& aPosition, TDblRect aRect) const {
    const TCustomStuetze& st = *aPosition.FStuetze;
    double s = IsWandEndeOderEckeTyp(st.FTyp) ? std::max(st.FB.GetValue() / 2, st.FC.GetValue() / 2)
                                              : st.FA.GetValue() / 2;
    s += AussenMargin(aPosition, FIsErgebnisGrafik);
    aRect.Left = aRect.Right = s;
    return aRect;
}

TDblRect TCustomAnbauteil::GetAussenY(const TPZWPosition& aPosition, TDblRect aRect) const {
    const TCustomStuetze& st = *aPosition.FStuetze;
    double s = 0;
    if (IsWandEndeOderEckeTyp(st.FTyp)) {
        s = std::max(st.FB.GetValue() / 2, st.FC.GetValue() / 2) + AussenMargin(aPosition, FIsErgebnisGrafik);
    } else if (st.FTyp == stWandEinseitig || st.FTyp == stWandZweiseitig) {
        // These walls get no margin in this direction; the axis stops at half of FB.
        s = st.FB.GetValue() / 2;
    } else {
        s = st.FB.GetValue() / 2 + AussenMargin(aPosition, FIsErgebnisGrafik);
    }
    aRect.Top = aRect.Bottom = s;
    return aRect;
}

// Finds how far the section reaches. L0 is the lower bound: the default width, or in a result
// drawing the reach of the longest string. An accepted result then widens it to its outer zone
// plus the anchorage length lb; without one the extent of the bars decides. No path returns less
// than L0.
double TCustomAnbauteil::GetSchnittBreite(const TPZWPosition& aPosition) const {
    const TCustomResult* result = aPosition.CurrentResult();
    const TCustomSchienenstrangList* list = result ? result->Stranglist() : nullptr;
    const double longest = list ? list->MaxLength() : 0.0;
    double L0 = TInits::Beton::Schnitt2D_();
    if (FIsErgebnisGrafik) {
        if (aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked)
            L0 = aPosition.FStahlpilz->Fx.GetValueIn(lu_mm) / 2 + longest;
        else  // the strings start beyond an element slab's joint, so the section reaches past them
            L0 = GetStuetzenkanteX(aPosition) + aPosition.FBeton->FFugenbreite.Value() + longest;
    }
    // lb becomes the larger anchorage length of the two bar layers. A layer counts only when both
    // its dx and its ax are non-zero, and outside the EU classes lb stays 0 because GetLbdNet
    // returns 0.
    double lb = 0;
    const TCustomBewehrung& bew = *aPosition.FBewehrung;
    const auto* eu = dynamic_cast<const TBewehrungEU*>(&bew);
    if (bew.FStabbewehrung) {
        if (!IsZero(bew.FStabbewehrung1_dx.Value()) && !IsZero(bew.FStabbewehrung1_ax.Value()))
            lb = std::max(lb, GetLbdNet(aPosition, bew.FStabbewehrung1_dx.Value()));
        if (eu && !IsZero(eu->FStabbewehrung2_dx.Value()) && !IsZero(eu->FStabbewehrung2_ax.Value()))
            lb = std::max(lb, GetLbdNet(aPosition, eu->FStabbewehrung2_dx.Value()));
    }
    if (aPosition.FResultList && IsObjectResultOK(aPosition.FResultList->CurrentResult()))
        return std::max(
            L0, GetStuetzenkanteX(aPosition) + aPosition.FResultList->CurrentResult()->FBereichAussen + lb);
    double lx1 = 0, lx2 = 0;
    const TStahlpilzInfo info = aPosition.GetStahlPilzInfo();
    if (eu) {
        const double ax = eu->FStabbewehrung2_ax.Value();
        if (eu->FEingabeAbstand2 == eatAnzahlGesamt)
            aPosition.GetBewehrungAbstandX_Anzahl_ges(ax, lx1, lx2);
        else
            aPosition.GetBewehrungAbstandX_Anzahl_m(ax, info, lx1, lx2);
    } else {
        // Only the EU class has the second bar layer this branch would read, so a fixed 2 takes
        // the place of ax.
        aPosition.GetBewehrungAbstandX_Anzahl_m(2, info, lx1, lx2);
    }
    return std::max(L0, std::max(lx1, lx2) + lb - GetStuetzenkanteX(aPosition));
}

// Top is the larger y and Bottom the smaller one, so moving inwards subtracts from Top and Right
// and adds to Bottom and Left. Slab edges lose the lower concrete cover, and in 3D the other sides
// lose 100 mm. With limits of -1000 and 1000, a cover of 30 and an edge on the left only, 3D gives
// -970 and 900.
TDblRect TCustomAnbauteil::GetBewehrungLimits(const TPZWPosition& aPosition,
                                              TGrafikAnsichtPZW aGrafikAnsicht) const {
    TDblRect r = aPosition.GetBetonLimits();
    const TCustomStuetze& s = *aPosition.FStuetze;
    const double c = aPosition.FBeton->BetondeckungUnten();
    if (s.IsRandOben()) r.Top -= c;
    if (s.IsRandRechts()) r.Right -= c;
    if (s.IsRandUnten()) r.Bottom += c;
    if (s.IsRandLinks()) r.Left += c;
    if (aGrafikAnsicht == ga3D) {
        const double m = Mm(100);
        if (!s.IsRandOben()) r.Top -= m;
        if (!s.IsRandRechts()) r.Right -= m;
        if (!s.IsRandUnten()) r.Bottom += m;
        if (!s.IsRandLinks()) r.Left += m;
    }
    return r;
}

// The base gives the default width whatever the position; TMassivDeckeAnbauteil replaces it when a
// steel head is checked.
double TCustomAnbauteil::GetStuetzenkanteX(const TPZWPosition&) const {
    return TInits::Stuetze::Breite_();
}
double TCustomAnbauteil::GetStahlpilzHoehe_3D(const TPZWPosition&) const {
    return 0;
}
double TCustomAnbauteil::GetStahlpilzHoehe_2DSchnitt(const TPZWPosition&) const {
    return 0;
}

// ---- slots drawn by later builders: the base selects the layer or draws nothing ----

void TCustomAnbauteil::BuildStuetze_3D(const TPZWPosition&, const TDrawFunctions& DF) {
    // The escapes are the two UTF-8 bytes of the u umlaut, which keeps the name independent of the
    // source encoding. The support shares its sort order with the slab, so that number cannot tell
    // the two apart.
    DF.NewCon("Beton", "St\xC3\xBCtze", sortorder::kPlatte, false);
    DF.SetLayer("Raender");
}
void TCustomAnbauteil::BuildPlatte_3D(const TPZWPosition&, const TDrawFunctions& DF) {
    DF.NewCon("Beton", "Platte", sortorder::kPlatte, false);
    DF.SetLayer("Raender");
}
void TCustomAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition&, const TDrawFunctions& DF) {
    DF.NewCon("Beton", "St\xC3\xBCtze", sortorder::kPlatte, false);
    DF.SetLayer("Raender");
}
void TCustomAnbauteil::BuildPlatte_2DSchnitt(const TPZWPosition&, const TDrawFunctions& DF) {
    DF.NewCon("Beton", "Platte", sortorder::kPlatte, false);
    DF.SetLayer("Raender");
}
void TCustomAnbauteil::BuildAussparungen_3D(const TPZWPosition&, const TDrawFunctions& DF) {
    DF.SetLayer("Aussparungen");
}
void TCustomAnbauteil::BuildAnker_3D(const TPZWPosition&, const TDrawFunctions& DF, const TAddPZW3DFunc&,
                                     const TCustomSchienenstrangList&, int) {
    DF.SetLayer("Anker");
}
// The layer is chosen here so that TCustomDeckeAnbauteil, which calls this first, adds its chains
// on "Massketten" and not on whatever layer was current.
void TCustomAnbauteil::BuildMassketten_Stuetze_3D(const TPZWPosition&, const TDrawFunctions& DF,
                                                  const TAddMasskettePZWFunc&) {
    DF.SetLayer("Massketten");
}
void TCustomAnbauteil::BuildMassketten_Beton_3D(const TPZWPosition&, const TDrawFunctions& DF,
                                                const TAddMasskettePZWFunc&) {
    DF.SetLayer("Massketten");
}
void TCustomAnbauteil::BuildMassketten_Beton_2DSchnitt(const TPZWPosition&, const TDrawFunctions& DF,
                                                       const TAddMasskettePZWFunc&) {
    DF.SetLayer("Massketten");
}
void TCustomAnbauteil::BuildSystemachsen_2DDraufsicht(const TPZWPosition& aPosition,
                                                      const TDrawFunctions& DF) {
    BuildSystemachsen(aPosition, DF, 1.5);
}
void TCustomAnbauteil::BuildSystemachsen_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    BuildSystemachsen(aPosition, DF, 0.8);
}

// ---- slab members ----

double TCustomDeckeAnbauteil::GetSchienenHoehe(const TAnkerschiene& aAnkerschiene,
                                               const TPZWPosition& aPosition) const {
    const TCustomBeton& beton = *aPosition.FBeton;
    // Heights are measured from the underside of the slab: a thickness of 250 with an upper cover
    // of 30 gives 220. For the lower positions it is the cover alone, but under a US code the
    // rail's own height is added, so 25 and 150 give 175.
    switch (aPosition.FEinstellung->FPositionSchienen) {
        case pstUnten:
        case pstFT_KL:
            return aPosition.IsBemessungsvorschriftUS()
                       ? beton.BetondeckungUnten() + aAnkerschiene.FHeight.Value()
                       : beton.BetondeckungUnten();
        case pstOben:
        case pstFT:
            return beton.Plattendicke() - beton.BetondeckungOben();
    }
    return 0;
}

void TCustomDeckeAnbauteil::BuildMassketten_Aussparung_3D(const TPZWPosition& aPosition,
                                                          const TDrawFunctions& DF,
                                                          const TAussparung& aAussparung,
                                                          const TAddMasskettePZWFunc& aAddMasskette) {
    BuildMassketten_Aussparung(aPosition, DF, 0, aAussparung, aAddMasskette);
}

void TCustomDeckeAnbauteil::BuildMassketten_Stuetze_3D(const TPZWPosition& aPosition,
                                                       const TDrawFunctions& DF,
                                                       const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomAnbauteil::BuildMassketten_Stuetze_3D(aPosition, DF, aAddMasskette);
    BuildMassketten_Stuetze(aPosition, DF, 0, aAddMasskette);
}

void TCustomDeckeAnbauteil::BuildMassketten_Beton_3D(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                     const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomAnbauteil::BuildMassketten_Beton_3D(aPosition, DF, aAddMasskette);
    BuildDickenkette_3D(aPosition, DF, aAddMasskette, -aPosition.FBeton->Einbindetiefe());
}

// With a checked steel head the edge is that of the actual support, half of FA from its centre;
// otherwise the default width remains.
double TMassivDeckeAnbauteil::GetStuetzenkanteX(const TPZWPosition& aPosition) const {
    if (aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked)
        return aPosition.FStuetze->FA.GetValue() / 2;
    return TCustomDeckeAnbauteil::GetStuetzenkanteX(aPosition);
}
double TMassivDeckeAnbauteil::GetStahlpilzHoehe_3D(const TPZWPosition& aPosition) const {
    TCustomDeckeAnbauteil::GetStahlpilzHoehe_3D(aPosition);
    return aPosition.FBeton->Einbindetiefe();
}
double TMassivDeckeAnbauteil::GetStahlpilzHoehe_2DSchnitt(const TPZWPosition& aPosition) const {
    TCustomDeckeAnbauteil::GetStahlpilzHoehe_2DSchnitt(aPosition);
    return aPosition.FBeton->Einbindetiefe();
}

// ---- free routines ----

int GetQuadrant(const TPoint3D& P) {
    // Quadrants count counter-clockwise from 0 at the upper right. The comparisons are strict, so
    // points on an axis fall to one side: (0, 5) gives 1, (5, 0) gives 3 and the origin gives 2.
    // IsInQuadrant and IsSameQuadrant make up for this.
    if (P.y > 0) return P.x > 0 ? 0 : 1;
    return P.x > 0 ? 3 : 2;
}

namespace {

// Tells whether P lies on one of the two half axes that border quadrant Q, within the tolerance of
// IsZero. The point (5, 0) borders 0 and 3, but not 1 or 2.
bool OnBoundingHalfAxis(const TPoint3D& P, int Q) {
    const bool x0 = IsZero(P.x), y0 = IsZero(P.y);
    switch (Q) {
        case 0:
            return (x0 && P.y >= 0) || (y0 && P.x >= 0);
        case 1:
            return (x0 && P.y >= 0) || (y0 && P.x <= 0);
        case 2:
            return (x0 && P.y <= 0) || (y0 && P.x <= 0);
        case 3:
            return (x0 && P.y <= 0) || (y0 && P.x >= 0);
        default:
            return false;
    }
}

}  // namespace

// Borders belong to both neighbours: (5, 0) is in quadrant 3 by GetQuadrant and in 0 by its half
// axis. The origin is in every quadrant, whatever Q is.
bool IsInQuadrant(const TPoint3D& P, int Q) {
    if (GetQuadrant(P) == Q) return true;
    if (P.Equals(TPoint3D{})) return true;
    if (IsZero(P.x) || IsZero(P.y)) return OnBoundingHalfAxis(P, Q);
    return false;
}

// Bit q of aSet stands for quadrant q, as GetQuadranten sets it. Bits 4 to 7 name no quadrant and
// can match nothing but the origin.
bool IsInQuadranten(const TPoint3D& P, std::uint8_t aSet) {
    for (int q = 0; q < 8; ++q)
        if ((aSet & (1u << q)) != 0 && IsInQuadrant(P, q)) return true;
    return false;
}

// A point on an axis is tested against the quadrant of the other point: (5, 0) and (3, 4) have 3
// and 0, but the first borders 0, so they match.
bool IsSameQuadrant(const TPoint3D& P1, const TPoint3D& P2) {
    const int q1 = GetQuadrant(P1), q2 = GetQuadrant(P2);
    if (q1 == q2) return true;
    if (P1.Equals(TPoint3D{}) || P2.Equals(TPoint3D{})) return true;
    if ((IsZero(P1.x) || IsZero(P1.y)) && OnBoundingHalfAxis(P1, q2)) return true;
    return (IsZero(P2.x) || IsZero(P2.y)) && OnBoundingHalfAxis(P2, q1);
}

// Each point sets exactly one bit, also when it lies on an axis: (1, 1) and (-1, -1) set bits 0
// and 2, giving 5. An empty list gives 0.
std::uint8_t GetQuadranten(const TPointList& aList) {
    std::uint8_t set = 0;
    for (const TPoint3D& p : aList) set = static_cast<std::uint8_t>(set | (1u << GetQuadrant(p)));
    return set;
}

// The upper bound is applied last and wins when the bounds are crossed: 5 between 10 and 8 gives
// 8. std::clamp would be undefined there.
double EnsureInRange(double aValue, double aMin, double aMax) {
    return std::min(aMax, std::max(aMin, aValue));
}

// The range goes one full width of the opening beyond the slab limits on both sides: limits of
// -1000 and 1000 with a width of 200 give -1200 and 1200.
void GetAussparungRangeX(const TPZWPosition& aPosition, const TAussparung& aAussparung, double& aMin,
                         double& aMax) {
    const TDblRect r = aPosition.GetBetonLimits();
    aMin = r.Left - aAussparung.Width();
    aMax = r.Right + aAussparung.Width();
}

void GetAussparungRangeY(const TPZWPosition& aPosition, const TAussparung& aAussparung, double& aMin,
                         double& aMax) {
    const TDblRect r = aPosition.GetBetonLimits();
    // A circle is as high as it is wide, so its Width() serves for this direction too.
    const double e = aAussparung.FAussparungstyp == atCircle ? aAussparung.Width() : aAussparung.Height();
    aMin = r.Bottom - e;
    aMax = r.Top + e;
}

// The floor of 7 applies up to x = 0.7; x = 1.2 gives 12.
double GetHakenlaenge(double x) {
    return std::max(10 * x, 7.0);
}
// The factor jumps at 20, which already counts as thick: 16 gives 64, 20 gives 140.
double GetBiegerollendurchmesser(double d) {
    return d >= 20 ? 7 * d : 4 * d;
}
// Takes and returns radii but tests the diameter, so it switches at the same bar as
// GetBiegerollendurchmesser: r = 10 gives 70, half of the 140 for d = 20.
double GetBiegeradius(double r) {
    return 2 * r >= 20 ? 7 * r : 4 * r;
}

namespace {

// Only A to Z change. The bytes of UTF-8 umlauts stay as they are, and the result does not depend
// on the locale.
std::string AsciiLower(const std::string& s) {
    std::string r = s;
    for (char& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digit run at i as a 64-bit number (0 when it overflows); i moves past the run.
std::int64_t TakeLeadingNumber(const std::string& s, std::size_t& i) {
    std::int64_t value = 0;
    bool overflow = false;
    while (i < s.size() && IsDigit(s[i])) {
        const int digit = s[i] - '0';
        // Tested before the multiplication, because overflow of a signed integer is undefined. The
        // loop still runs to the end of the digits, so the comparison resumes behind them.
        if (value > (INT64_MAX - digit) / 10) overflow = true;
        if (!overflow) value = value * 10 + digit;
        ++i;
    }
    return overflow ? 0 : value;
}

int Sign(std::int64_t v) {
    return v < 0 ? -1 : v > 0 ? 1 : 0;
}

}  // namespace

// Returns -1, 0 or 1, ignoring ASCII case and comparing runs of digits by value: "a2" comes before
// "a10" because 2 < 10. A result of 0 does not mean identical texts, since "a02" and "a2" also
// compare equal.
int NaturalCompareText(const std::string& S1, const std::string& S2) {
    const std::string a = AsciiLower(S1), b = AsciiLower(S2);
    if (a == b) return 0;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (IsDigit(a[i]) && IsDigit(b[j])) {
            const std::int64_t na = TakeLeadingNumber(a, i), nb = TakeLeadingNumber(b, j);
            if (na != nb) return na < nb ? -1 : 1;
        } else {
            // The casts make bytes from 128 up sort after ASCII whether or not char is signed.
            const int d = static_cast<unsigned char>(a[i]) - static_cast<unsigned char>(b[j]);
            if (d != 0) return Sign(d);
            ++i;
            ++j;
        }
    }
    // One text ran out with no difference found, so the one with nothing left comes first: "a"
    // before "a1".
    const bool aDone = i >= a.size(), bDone = j >= b.size();
    if (aDone && bDone) return 0;
    return aDone ? -1 : 1;
}

}  // namespace pzw
