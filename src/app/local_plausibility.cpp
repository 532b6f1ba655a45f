#include "app/plausibility_checks.h"
#include "parameter/model/position.h"

namespace pzw {

void TLocalPlausibility::Check(TPZWPosition&) {}

}  // namespace pzw
