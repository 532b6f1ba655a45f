// The steel shear head design of the Eurocode 2 calculators.
#include "calc/eu/calculation_stahlpilz.h"
#include "calc/eu/pzw_calc_ec.h"
#include "parameter/results/stahlpilz_result.h"

namespace pzw {

bool TPZWCustomCalcEC::CalculateStahlpilz(TStahlpilzResultEC2& aResult, double Vd, double beta) const {
    return CalculateStahlpilzEC2(*FPosition, aResult, Vd, beta, LoadStahlpilzKandidaten(*FPosition),
                                 [this](const TStahlpilzCalcItem& aItem) { return IsStegabstandOk(aItem); });
}

}  // namespace pzw
