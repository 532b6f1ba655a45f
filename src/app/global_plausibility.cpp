#include "app/plausibility_checks.h"
#include "parameter/model/position.h"

namespace pzw {

void TGlobalPlausibility::Check(TPZWPosition& aPosition) {
    Check(aPosition, *aPosition.FPlausibilityList);
}
void TGlobalPlausibility::Check(const TPZWPosition&, TPlausibilityList&) {}

}  // namespace pzw
