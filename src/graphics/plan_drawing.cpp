#include "graphics/plan_drawing.h"

#include "graphics/design_views.h"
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
}

}  // namespace pzw
