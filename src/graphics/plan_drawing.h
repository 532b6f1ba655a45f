// The plan of a position for one detail level: the layer groups of the plan emptied and built
// anew by the drawing generator of the position's member type, in the plan's fixed order
// (slab, openings, statics, rails, dimension chains, labels). What each layer holds per detail
// follows the plan view's table; the caller gives the document and whether the result of the
// position is drawn (only with a current result).
#pragma once

#include "parameter/core/domain_enums.h"

namespace pzw {

class TPZWCustomGrafik;
class TPZWPosition;

void BuildPlanDrawing(const TPZWPosition& aPosition, TPZWCustomGrafik& aHost, TGrafikDetail aDetail,
                      bool aIsErgebnisGrafik);

// The steel-head detail plan: the head of the current result with its full set of chains; empty
// without a steel head.
void BuildStahlpilzPlanDrawing(const TPZWPosition& aPosition, TPZWCustomGrafik& aHost);

}  // namespace pzw
