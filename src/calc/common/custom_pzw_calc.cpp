/*
 * Moves the six check values of a position: back to a defined start, into a candidate result, or
 * over from another record.
 */
#include "calc/common/custom_pzw_calc.h"

#include <cmath>

#include "parameter/results/result_eu.h"

namespace pzw {

TCustomPZWCalc::~TCustomPZWCalc() = default;

// Shared by the constructor and Initialize; a derived record must clear values it adds itself.
void TCustomCalcResult::ResetValues() {
    FAuslastung = 0.0;
    FFaktorNachweisMoeglich = 0.0;
    FMaxAnkerabstand = 0.0;
    FResultKind = rkNichtBerechnet;
    Fu1 = 0.0;
    Fuout = 0.0;
}

void TCustomCalcResult::CopyToResult(TCustomResultEU& aResult) const {
    aResult.FMaxAnkerabstand = FMaxAnkerabstand;
    aResult.FAuslastung = FAuslastung;
    aResult.FFaktorNachweisMoeglich = FFaktorNachweisMoeglich;
    aResult.FResultKind = FResultKind;
    aResult.Fu1.SetValueAndUnit(Fu1, lu_mm, true);
    aResult.Fu2.SetValueAndUnit(Fuout, lu_mm, true);
}

// Not virtual, so only these base values pass over, even between derived records.
void TCustomCalcResult::Assign(const TCustomCalcResult& aSource) {
    FAuslastung = aSource.FAuslastung;
    FFaktorNachweisMoeglich = aSource.FFaktorNachweisMoeglich;
    FMaxAnkerabstand = aSource.FMaxAnkerabstand;
    FResultKind = aSource.FResultKind;
    Fu1 = aSource.Fu1;
    Fuout = aSource.Fuout;
}

}  // namespace pzw
