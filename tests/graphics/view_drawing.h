// The drawings of a position as the window's views build them, without a window: the view's own
// rebuild (every layer builder in the view's order, the standard layers made first), so that a
// golden picture or a records test holds what the user sees.
#pragma once

#include "cad/document.h"
#include "graphics/design_views.h"
#include "parameter/model/position.h"

namespace pzw::testing {

// The plan at one detail level; drawn as the plan of a result when aIsErgebnisGrafik (the
// position's current result), as the report pictures draw it.
inline void BuildViewPlan(const TPZWPosition& aPosition, TCAD_Document& aDocument, TGrafikDetail aDetail,
                          bool aIsErgebnisGrafik) {
    auto* position = const_cast<TPZWPosition*>(&aPosition);
    TVelnorGrafik_2D_Draufsicht plan(aDocument, [position] { return position; });
    plan.SetGrafikDetail(aDetail);
    plan.ForceErgebnisGrafik(aIsErgebnisGrafik);
    plan.ReBuildAll();
}

// The steel-head detail plan: the head of the current result with its chains; empty without a
// steel head.
inline void BuildViewStahlpilzPlan(const TPZWPosition& aPosition, TCAD_Document& aDocument) {
    auto* position = const_cast<TPZWPosition*>(&aPosition);
    TVelnorGrafik_2D_DraufsichtStahlpilz plan(aDocument, [position] { return position; });
    plan.SetGrafikDetail(gdResult);
    plan.ReBuildAll();
}

}  // namespace pzw::testing
