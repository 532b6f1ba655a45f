// The steel shear head design of the Eurocode 2 calculators.
#include "calc/eu/pzw_calc_ec.h"
#include "parameter/stahlpilz_result.h"

namespace pzw {

// The head design is not part of this build yet: no head configuration is found, so a position
// that would need one is designed without it.
bool TPZWCustomCalcEC::CalculateStahlpilz(TStahlpilzResultEC2& /*aResult*/, double /*Vd*/, double /*beta*/) {
    return false;
}

}  // namespace pzw
