/*
 * Draws two plans of a position through a host: the first hands the position to a plan generator
 * and runs its build steps one after the other, the second lets the member type fill two groups
 * itself, and only when a steel head is present.
 */
#include "graphics/plan_drawing.h"

#include "graphics/design_views.h"
#include "graphics/grafik_objects.h"
#include "graphics/pzw_custom_grafik.h"
#include "parameter/model/position.h"

namespace pzw {

void BuildPlanDrawing(const TPZWPosition& aPosition, TPZWCustomGrafik& aHost, TGrafikDetail aDetail,
                      bool aIsErgebnisGrafik) {
    auto* position = const_cast<TPZWPosition*>(&aPosition);
    TVelnorGrafik_2D_Draufsicht plan(aHost.Document(), [position] { return position; });
    plan.SetGrafikDetail(aDetail);
    plan.ForceErgebnisGrafik(aIsErgebnisGrafik);
    plan.BuildBeton();
    plan.BuildAussparungen();
    plan.BuildStatik();
    plan.BuildAnker();
    plan.BuildMassketten();
    plan.BuildBeschriftung();
    plan.BuildStahlpilz();
}

void BuildStahlpilzPlanDrawing(const TPZWPosition& aPosition, TPZWCustomGrafik& aHost) {
    TDrawFunctions DF;
    aHost.GetDrawFunctions(DF);
    const bool stahlpilz = aPosition.IsStahlpilzVorhanden();
    // Makes a new member object at each call, so without a steel head none is made at all.
    const auto member = [&] {
        return TCustomAnbauteil::Make(aPosition.FBeton->FBauteilposition, aPosition.FStuetze->FTyp,
                                      stahlpilz);
    };
    // Both groups are reset ahead of the steel-head test, so a head drawn earlier does not remain
    // once the position has none.
    aHost.ResetGroup("Massketten");
    if (stahlpilz) member()->BuildMassketten_2DDraufsichtStahlpilz(aPosition, DF, aHost.MassketteFunc());
    aHost.ResetGroup("Stahlpilz");
    if (stahlpilz) member()->BuildStahlpilz_2DDraufsicht(aPosition, DF);
}

}  // namespace pzw
