/*
 * Decides from the design code, slab type, reinforcement and current result of a position whether
 * integrity rails are still missing, returning at the first condition that settles the answer.
 */
#include "parameter/results/integrity_studs.h"

#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/results/result_eu.h"

namespace pzw {

bool IntegrityStudsMissing(const TPZWPosition& aPosition) {
    if (!aPosition.IsBemessungsvorschriftSIA262_2013() || !aPosition.FBeton || !aPosition.FResultList)
        return false;
    const auto* bew = dynamic_cast<const TBewehrungEU*>(aPosition.FBewehrung.get());
    if (!bew || bew->FSicherungTotaleinsturz) return false;
    const TBauteilposition member = aPosition.FBeton->FBauteilposition;
    if (member != btMassivDecke && member != btElementDecke) return false;
    const TCustomResultEU* result = aPosition.FResultList->CurrentResult();
    if (!result || result->FResultKind != rkPZWNichtErforderlich) return false;
    if (!aPosition.FKonstruktiveLeisten) return true;
    const auto* sia = dynamic_cast<const TCustomResultSIA2013*>(result);
    // A resistance of 180 against an FVrdAnker of 200 still reports missing rails; equal values do
    // not.
    return sia && sia->GetVrds() < result->FVrdAnker;
}

}  // namespace pzw
