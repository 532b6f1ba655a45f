#include "app/calc_controller.h"

#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "parameter/model/position.h"

namespace pzw {

struct TCalcController::TRun {
    TCalcFunctionType Function = TCalcFunctionType::cftDefault;
};

TCalcController::TCalcController(TdmPZW& aData, TdmPZWDB& aCatalogue, ICalcView& aView, ICalcRunner& aRunner)
    : fData(aData), fCatalogue(aCatalogue), fView(aView), fRunner(aRunner) {}

TCalcController::~TCalcController() = default;

bool TCalcController::Calc() {
    return false;
}

TCalcFunctionType TCalcController::RunningFunction() const {
    return fRun ? fRun->Function : TCalcFunctionType::cftDefault;
}

void TCalcController::RefreshPlausibilities(bool) {}

void TCalcController::CalcDone(TCalcOutcome) {
    fRun.reset();
}

}  // namespace pzw
