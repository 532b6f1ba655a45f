/*
 * Keeps the highest request by enum value, so the enum's order is the ranking; Take hands it out
 * and clears it.
 */
#include "pages/grafik_update.h"

namespace pzw {

TGrafikUpdateAction StrongerGrafikUpdate(TGrafikUpdateAction a, TGrafikUpdateAction b) {
    return static_cast<int>(b) > static_cast<int>(a) ? b : a;
}

void TGrafikUpdateCollector::Request(TGrafikUpdateAction aAction) {
    FPending = StrongerGrafikUpdate(FPending, aAction);
}

TGrafikUpdateAction TGrafikUpdateCollector::Take() {
    const TGrafikUpdateAction result = FPending;
    FPending = uaNone;
    return result;
}

}  // namespace pzw
