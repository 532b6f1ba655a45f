#include "graphics/plan_drawing.h"

#include "graphics/grafik_objects.h"
#include "graphics/pzw_custom_grafik.h"
#include "parameter/model/position.h"

namespace pzw {

namespace {

bool HasExtendedMoments(const TPZWPosition& aPosition) {
    const TCustomLoad* load = aPosition.FLoad.get();
    if (const auto* ec2 = dynamic_cast<const TLoadEC2*>(load)) return ec2->BetaMode() == bmtErweitert;
    if (const auto* sia = dynamic_cast<const TCustomLoadSIA*>(load)) return sia->KeMode() == bmtErweitert;
    if (dynamic_cast<const TLoadUS*>(load)) {
        const TStuetzentyp typ = aPosition.FStuetze->FTyp;
        return typ != stWandEinseitig && typ != stWandZweiseitig;
    }
    return false;
}

}  // namespace

void BuildPlanDrawing(const TPZWPosition& aPosition, TPZWCustomGrafik& aHost, TGrafikDetail aDetail,
                      bool aIsErgebnisGrafik) {
    TDrawFunctions DF;
    aHost.GetDrawFunctions(DF);
    const TAddMasskettePZWFunc chains = aHost.MassketteFunc();
    const auto member = [&] {
        return TCustomAnbauteil::Make(aPosition.FBeton->FBauteilposition, aPosition.FStuetze->FTyp,
                                      aIsErgebnisGrafik);
    };
    const TCustomResult* result = aIsErgebnisGrafik ? aPosition.CurrentResult() : nullptr;
    const bool keineInStuetze = !aPosition.IsAussparungenInStuetze();

    aHost.ResetGroup("Beton");
    member()->BuildStuetze_2DDraufsicht(aPosition, DF);
    member()->BuildPlatte_2DDraufsicht(aPosition, DF);

    aHost.ResetGroup("Aussparungen");
    if (aDetail == gdStuetze || aDetail == gdAussparungen || aDetail == gdResult)
        member()->BuildAussparungen_2DDraufsicht(aPosition, DF, aHost.Document());

    aHost.ResetGroup("Statik");
    member()->BuildEinflussflaeche_2DDraufsicht(aPosition, DF, aHost.Document());
    if (aDetail == gdBelastung && HasExtendedMoments(aPosition))
        member()->BuildMomentenpfeile_2DDraufsicht(aPosition, DF);
    if (aDetail == gdAussparungen && keineInStuetze) member()->BuildSchnitt_6d(aPosition, DF);
    if (aDetail == gdAussparungen || aDetail == gdResult) {
        if (keineInStuetze) member()->BuildAussparungenLinien(aPosition, DF);
        member()->BuildSystemachsen_2DDraufsicht(aPosition, DF);
        member()->BuildHilfslinien_2DDraufsicht(aPosition, DF);
    }
    if ((aDetail == gdAussparungen || aDetail == gdBelastung) && keineInStuetze)
        member()->BuildSchnitt_Nachweis(aPosition, DF);
    if (result) member()->BuildSchnitt_Ergebnis(aPosition, DF);

    aHost.ResetGroup("Anker");
    if (result && result->Stranglist()) {
        member()->BuildAnker_2DDraufsicht(aPosition, DF, *result->Stranglist(), 0);
        if (const auto* z = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result);
            z && z->FStranglistQuerkraft)
            member()->BuildAnker_2DDraufsicht(aPosition, DF, *z->FStranglistQuerkraft,
                                              static_cast<int>(result->Stranglist()->Count()));
    }

    aHost.ResetGroup("Massketten");
    if (aDetail == gdStuetze) member()->BuildMassketten_Stuetze_2DDraufsicht(aPosition, DF, chains);
    const bool stahlpilz = aDetail == gdResult ? aPosition.IsStahlpilzVorhanden()
                                               : aPosition.FStahlpilz && aPosition.FStahlpilz->FIsChecked;
    if (stahlpilz && (aDetail == gdResult || aDetail == gdStahlpilz) && aPosition.FStahlpilz->FIsChecked)
        member()->BuildMassketten_Stahlpilz_2DDraufsicht(aPosition, DF, chains);
    const TLeistenanordnung anordnung = aPosition.FEinstellung->FLeistenanordnung;
    if (result && (anordnung == leaHalfOrthogonal || anordnung == leaHalfOrthogonalWand))
        member()->BuildMassketten_Ergebnis_2DDraufsicht(aPosition, DF, chains);

    aHost.ResetGroup("Beschriftung");
    if (result) member()->BuildBeschriftung_2DDraufsicht(aPosition, DF);

    aHost.ResetGroup("Stahlpilz");
    if (aDetail == gdResult && aPosition.IsStahlpilzVorhanden())
        TCustomAnbauteil::Make(aPosition.FBeton->FBauteilposition, aPosition.FStuetze->FTyp, true)
            ->BuildStahlpilz_2DDraufsicht(aPosition, DF);
}

void BuildStahlpilzPlanDrawing(const TPZWPosition& aPosition, TPZWCustomGrafik& aHost) {
    TDrawFunctions DF;
    aHost.GetDrawFunctions(DF);
    const bool stahlpilz = aPosition.IsStahlpilzVorhanden();
    const auto member = [&] {
        return TCustomAnbauteil::Make(aPosition.FBeton->FBauteilposition, aPosition.FStuetze->FTyp,
                                      stahlpilz);
    };
    aHost.ResetGroup("Massketten");
    if (stahlpilz) member()->BuildMassketten_2DDraufsichtStahlpilz(aPosition, DF, aHost.MassketteFunc());
    aHost.ResetGroup("Stahlpilz");
    if (stahlpilz) member()->BuildStahlpilz_2DDraufsicht(aPosition, DF);
}

}  // namespace pzw
