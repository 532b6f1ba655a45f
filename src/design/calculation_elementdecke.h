// The joint-shear check of a precast element slab: the shear stress in the joint between the
// precast element and the in-situ concrete along Eurocode 2 control perimeters around the
// column, against the joint resistance of the concrete, the lattice girders and the first studs.
// Lengths in mm, forces in kN, stresses in N/mm2, area loads in kN/m2.
#pragma once

#include <memory>

namespace pzw {

namespace catalogue {
struct TAnchorEUDB;
}
class TPZWPosition;
class TCustomResultEU;
class TElementdeckenResult;

class TCalculation_ElementDecke {
  public:
    TCalculation_ElementDecke();
    ~TCalculation_ElementDecke();
    TCalculation_ElementDecke(const TCalculation_ElementDecke&) = delete;
    TCalculation_ElementDecke& operator=(const TCalculation_ElementDecke&) = delete;

    // Fills aElementResult for the position's element slab and the studs of aResult (only read):
    // the coefficients and resistances, the four perimeters r1 (1.5 d, with the studs), r2 (end
    // of the studded zone), r3 (concrete and assembly girder suffice) and r4 (concrete alone
    // suffices), the result kind and the profile of vEd over the radius. A position that is not
    // an element slab only gets the kind erkOK. Fields a run does not reach keep their values.
    // Design failures are result kinds, never exceptions.
    // The perimeter length and deducted load of each whole radius are kept while the support,
    // the effective depth, the perimeter reduction and the deduction stay as they are, so that
    // one object serves every product of a position with the perimeters built once; the studs,
    // the load and beta may change from call to call.
    void Calc(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
              const TCustomResultEU& aResult, TElementdeckenResult& aElementResult);

    // The searches for r3 and r4 take the first radius r2, r2 + 1, ... that passes. By default
    // they bisect where the utilisation cannot rise with the radius and walk otherwise; with
    // aValue true they always walk one length unit per step (the reference the bisection is
    // checked against).
    void SetStepwiseSearch(bool aValue) { fStepwise = aValue; }

    // The perimeters kept per whole radius (defined with the check, named here only so that
    // its helpers can reach it).
    struct TRadien;

  private:
    bool fStepwise = false;
    std::unique_ptr<TRadien> fRadien;
};

// Whether the joint of the position's element slab holds at the first perimeter with the studs
// of aResult: true unless the member is an element slab; then false exactly when the check of
// TCalculation_ElementDecke gives the kind erkSchubNW1. Runs only the stages that decide it.
bool IsElementdeckeOk(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                      const TCustomResultEU& aResult);

// Whether the joint could hold at the first perimeter with aStandardschienen standard strings in
// place of those of aResult, the rest of aResult (its first stud spacing, beta) as it is. The studs'
// share of the resistance grows with the number of standard strings and nothing else of the
// check depends on the strings, so false means that no layout of at most that many standard
// strings passes IsElementdeckeOk.
bool IsElementdeckeErreichbar(const TPZWPosition& aPosition, const catalogue::TAnchorEUDB& aPZW,
                              const TCustomResultEU& aResult, int aStandardschienen);

}  // namespace pzw
