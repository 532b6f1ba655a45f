// The section builders of the slab members: column and slab in the section, the rails and studs
// of the longest string, and the concrete dimension chains.
#include <cmath>

#include "cad/entity.h"
#include "cad/faces.h"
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

constexpr TPoint3D kSectionZ{0, 0, 1};

}  // namespace

TPoint3D ChainTextBeside(const TDrawFunctions& DF, const TPoint3D& aP1, const TPoint3D& aP2,
                         const TPoint3D& aDirection, double aOffset, const TPoint3D& aAt, double aTextHeight,
                         bool aBeyondP1) {
    const double length = aP1.Distance(aP2);
    // How far a tick reaches along the chain from its end.
    const double reach = TLengthValue::ConvertedValue(kMassketteTickMm, lu_mm) * std::sqrt(0.5);
    if (length >= aTextHeight + 2 * reach || length <= 0) return aAt;
    const TPoint3D end = (aBeyondP1 ? aP1 : aP2).Add(aDirection.Normalize().Scale(aOffset));
    const TPoint3D away = (aBeyondP1 ? aP1.Subtract(aP2) : aP2.Subtract(aP1)).Normalize();
    const double beyond = reach + TLengthValue::ConvertedValue(5, lu_mm) + aTextHeight / 2;
    DF.addLine(end, end.Add(away.Scale(beyond)), 256, 1);
    return aAt.Add(away.Scale(length / 2 + beyond));
}

void TCustomDeckeAnbauteil::BuildStuetze_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF) {
    TCustomAnbauteil::BuildStuetze_2DSchnitt(aPosition, DF);
    const double c = GetStuetzenkanteX(aPosition);
    const double E = aPosition.FBeton->Einbindetiefe();
    DF.addLine({c, 0, 0}, {c, -TInits::Stuetze::Hoehe_(), 0}, 256, 3);
    if (!IsZero(E)) {
        DF.addLine({c, 0, 0}, {c, E, 0}, 256, 3);
        DF.addLine({c, E, 0}, {0, E, 0}, 256, 3);
    }
    const TStahlpilz* pilz = aPosition.FStahlpilz.get();
    if (!pilz || !pilz->FIsChecked) return;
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
    DF.addLine({c, 0, 0}, {L, 0, 0}, 256, 3);
}

void TMassivDeckeAnbauteil::BuildAnker_2DSchnitt(const TPZWPosition& aPosition, const TDrawFunctions& DF,
                                                 const TAddPZW2DSchnittFunc& APZW, bool HasStahlpilz) {
    const TCustomResult* result = aPosition.CurrentResult();
    const TCustomSchienenstrangList* list = result ? result->Stranglist() : nullptr;
    if (!list) return;
    const TSchienenstrang* strang = nullptr;
    for (std::size_t i = 0; i < list->Count(); ++i)
        if (!strang || (*list)[i]->Length() > strang->Length()) strang = (*list)[i];
    if (!strang || !strang->First()) return;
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
            DF.SetLayer("Anker");
            double height = stud.FHeight;
            if (oben)
                height = -stud.FHeight;
            else if (aPosition.IsBemessungsvorschriftUS())
                height = stud.FHeight - H;
            if (anchor && APZW) APZW(*anchor, eu, P, height);
            DF.SetLayer("Hilfslinien");
            if (TLine_* line = DF.addLine({P.x, h + Mm(50), 0}, {P.x, -Mm(50), 0}, 256, 1)) {
                line->SetLineTypeID(3);
                line->SetLineTypeScale(0.4);
            }
        }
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

void TMassivDeckeWandZweiseitigAnbauteil::BuildMassketten_Beton_2DSchnitt(
    const TPZWPosition& aPosition, const TDrawFunctions& DF, const TAddMasskettePZWFunc& aAddMasskette) {
    TCustomDeckeAnbauteil::BuildMassketten_Beton_2DSchnitt(aPosition, DF, aAddMasskette);
    BuildDeckenBetonKetten_2DSchnitt(aPosition, DF, aAddMasskette, true);
}

void TCustomDeckeAnbauteil::BuildDeckenBetonKetten_2DSchnitt(const TPZWPosition& aPosition,
                                                             const TDrawFunctions& DF,
                                                             const TAddMasskettePZWFunc& aAddMasskette,
                                                             bool aZweiseitig) {
    const TCustomBeton& beton = *aPosition.FBeton;
    const double T = Mm(DF.GetMassTextHight()), X = GetSchnittBreite(aPosition), o = Mm(125) / 3;
    const double h = beton.Plattendicke(), d = beton.Nutzhoehe(), e = beton.Einbindetiefe();
    const double co = beton.BetondeckungOben(), cu = beton.BetondeckungUnten();
    const double q = IsZero(e) ? 0 : 1.2 * Mm(125);
    // A text too high for its chain stands beyond its end at the slab's face (aBeyondP1: at p1).
    const auto chain = [&](const char* aName, int aOrder, const TPoint3D& p1, const TPoint3D& p2,
                           double aDirX, const std::string& aText, bool aBeyondP1) {
        DF.NewCon("Massketten", aName, aOrder, true);
        const TPoint3D dir{aDirX, 0, 0};
        const TPoint3D at = ChainTextBeside(DF, p1, p2, dir, o,
                                            aAddMasskette(p1, p2, dir, 256, amMiddle, o, o), T, aBeyondP1);
        if (TMText_* m = DF.addText(aText, at, kSectionZ, aDirX > 0 ? 4 : 6, T, 0)) m->SetColIndex(256);
    };
    const char* nameD = "Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet)";
    // The North American section names its effective depth (the chain beside the stud's OAH).
    const std::string labelD = aPosition.IsBemessungsvorschriftUS() ? "d = " : "";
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
    if (!IsZero(cu))
        chain("Masskette Beton Betondeckung unten (c_u)", sortorder::kMassketteBetondeckungUnten, {X, cu, 0},
              {X, 0, 0}, 1, LengthToStr(false, cu), false);
    if (!IsZero(e)) {
        chain("Masskette Beton Einbindetiefe", sortorder::kMassketteEinbindetiefe, {0, e, 0}, {0, 0, 0}, -1,
              LengthToStr(false, e), false);
        chain("Masskette Beton Statische Nutzh\xC3\xB6he d (berechnet) - Einbindetiefe",
              sortorder::kMassketteNutzhoeheEinbindetiefe, {0, d, 0}, {0, e, 0}, -1,
              LengthToStr(false, d - e), true);
    }
}

}  // namespace pzw
