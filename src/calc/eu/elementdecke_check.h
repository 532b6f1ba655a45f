// The joint-shear check of an element slab as the calculators call it.
#pragma once

namespace pzw {

namespace catalogue {
struct TAnchorEUDB;
}
class TPZWPosition;
class TElementdeckenResult;
class TCustomResultEU;

// Checks the joint of the element slab for the product and the current result's layout and fills
// aElementResult (its kind among them).
void CalcElementdeckeFuge(TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                          TElementdeckenResult& aElementResult, TCustomResultEU& aResult);

}  // namespace pzw
