// The base of every calculator of both calculation libraries and the check record that a
// European calculator fills once per position and copies into every candidate result.
#pragma once

#include <memory>

#include "design/verlegeabschnitt.h"
#include "parameter/core/domain_enums.h"
#include "units/checked_int.h"

namespace pzw {

class TPZWPosition;
class TCustomResultEU;

// Base of every calculator. A calculator lives for one entry-point call: made by the factory,
// asked to calculate once (or several times on the same position by the ratio and plate-width
// searches), then freed.
class TCustomPZWCalc {
  public:
    TCustomPZWCalc() = default;
    virtual ~TCustomPZWCalc();
    TCustomPZWCalc(const TCustomPZWCalc&) = delete;
    TCustomPZWCalc& operator=(const TCustomPZWCalc&) = delete;

    int Error() const { return FError; }
    TPZWPosition* Position() const { return FPosition; }
    // The position the operations read; Calc sets it too.
    void SetPosition(TPZWPosition& aPosition) { FPosition = &aPosition; }

  protected:
    // Returned by Calc; 0 unless a calculator sets an error of its own: kFehlerLeistenanordnung
    // when the position's rail arrangement has no layout list of the calculator's code.
    int FError = 0;
    // The position being calculated (not owned).
    TPZWPosition* FPosition = nullptr;
};

// The check values of one position, copied into every candidate result. Code families derive
// their own records from it.
class TCustomCalcResult {
  public:
    TCustomCalcResult() { ResetValues(); }
    virtual ~TCustomCalcResult() = default;

    // Sets every value to 0 (the kind to rkNichtBerechnet).
    virtual void Initialize() { ResetValues(); }
    // Writes MaxAnkerabstand, Auslastung, FaktorNachweisMoeglich, ResultKind, u1 and uout (as u2)
    // into the result; lengths in mm.
    virtual void CopyToResult(TCustomResultEU& aResult) const;
    // Copies the six values.
    void Assign(const TCustomCalcResult& aSource);

    double FAuslastung = 0.0;              // utilisation in percent
    double FFaktorNachweisMoeglich = 0.0;  // k_max of the maximum resistance
    double FMaxAnkerabstand = 0.0;         // mm, last stud row from the support face
    TResultKind FResultKind = rkNichtBerechnet;
    double Fu1 = 0.0;    // mm, length of the design perimeter
    double Fuout = 0.0;  // mm, length of the outer perimeter

  private:
    void ResetValues();
};

}  // namespace pzw
