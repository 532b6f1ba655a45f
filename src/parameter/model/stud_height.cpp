/*
 * Follows the current European result down to one anchor and sets that anchor's height beside the
 * slab's free height, both in millimetres.
 */
#include "parameter/model/stud_height.h"

#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"

namespace pzw {

TStudHeightFit StudHeightFit(const TPZWPosition& aPosition) {
    TStudHeightFit fit;
    if (!aPosition.FBeton || !aPosition.FResultList) return fit;
    const TCustomBeton& beton = *aPosition.FBeton;
    fit.Free = beton.FPlattendicke.GetValueIn(lu_mm) - beton.FBetondeckungOben.GetValueIn(lu_mm) -
               beton.FBetondeckungUnten.GetValueIn(lu_mm);
    const TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    const TCustomSchienenstrangList* strings = result ? result->Stranglist() : nullptr;
    const TSchienenstrang* first = strings ? strings->FirstStandardschiene() : nullptr;
    // Free is already filled here, so a result without a standard string or studs still reports
    // it, with Height left at 0.
    if (!first || first->SchienenList().Count() == 0) return fit;
    const TAnkerschiene& rail = *first->SchienenList()[0];
    if (rail.AnkerList().Count() == 0) return fit;
    // FHeight is a bare number in the global unit; it needs converting before Exceeds compares it
    // with Free.
    fit.Height = TLengthValue::ConvertValue(rail.AnkerList()[0]->FHeight, TLengthValue::GlobalUnit, lu_mm);
    return fit;
}

}  // namespace pzw
