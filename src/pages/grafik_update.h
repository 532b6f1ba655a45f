// The drawing-update requests of the pages during one change notification.
//
// Every page answers a notified item in its NotifyChange and may ask for a drawing update
// through SetGrafikUpdateAction. The owner of the pages (the main window) keeps, per notified
// item, the strongest request (uaNone < uaRebuild < uaReset) and redraws once after all pages
// have answered. Plain code, main thread only.
#pragma once

#include "parameter/core/domain_enums.h"

namespace pzw {

class TGrafikUpdateCollector {
  public:
    // Keeps the stronger of the kept request and aAction.
    void Request(TGrafikUpdateAction aAction);
    TGrafikUpdateAction Pending() const { return FPending; }
    // The kept request; the collector starts over with uaNone for the next item.
    TGrafikUpdateAction Take();

  private:
    TGrafikUpdateAction FPending = uaNone;
};

// The stronger of two requests.
TGrafikUpdateAction StrongerGrafikUpdate(TGrafikUpdateAction a, TGrafikUpdateAction b);

}  // namespace pzw
