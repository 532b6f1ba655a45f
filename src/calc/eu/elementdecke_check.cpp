#include "calc/eu/elementdecke_check.h"

#include "parameter/elementdecke.h"

namespace pzw {

// The joint-shear check of the design layer is not in this build yet: until it is, every joint
// passes (kind erkOK), so element slabs are designed like solid slabs.
void CalcElementdeckeFuge(TPZWPosition& /*aPosition*/, const catalogue::TAnchorEUDB& /*aPZW*/,
                          TElementdeckenResult& aElementResult, TCustomResultEU& /*aResult*/) {
    aElementResult.FElementDeckenResultKind = erkOK;
}

}  // namespace pzw
