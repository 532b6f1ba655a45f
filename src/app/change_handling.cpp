#include "app/change_handling.h"

#include "app/calc_controller.h"

namespace pzw {

bool KeepsResults(int) {
    return false;
}
bool IsQuietItem(int aItem) {
    return aItem == changeitem::kOpeningDragged || aItem == changeitem::kRailStringMoved;
}
bool IsCalculationItem(int) {
    return false;
}
bool ChangesDrawingExtent(int) {
    return false;
}
TGrafikUpdateAction RaiseGrafikUpdateAction(TGrafikUpdateAction aCurrent, TGrafikUpdateAction aWanted) {
    return aWanted > aCurrent ? aWanted : aCurrent;
}

TChangeHandler::TChangeHandler(TdmPZW& aData, TdmPZWDB& aCatalogue, TCalcController& aCalc,
                               IChangeHost& aHost)
    : fData(aData), fCatalogue(aCatalogue), fCalc(aCalc), fHost(aHost) {}

void TChangeHandler::DoNotifyChange(int) {}

void TChangeHandler::SetGrafikUpdateAction(TGrafikUpdateAction aAction) {
    fUpdateGrafik = RaiseGrafikUpdateAction(fUpdateGrafik, aAction);
}

void TChangeHandler::InvalidateResults() {}

}  // namespace pzw
