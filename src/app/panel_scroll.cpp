#include "app/panel_scroll.h"

#include <algorithm>

namespace pzw {

int ResultGroupScroll(int aValue, int aMaximum, int aViewHeight, int aGroupTop, int aGroupBottom,
                      bool aPointerOverPanel) {
    if (aPointerOverPanel) return aValue;
    int value = aValue;
    // The group's end into view, then its top (a group taller than the view shows from its top).
    if (aGroupBottom > value + aViewHeight) value = aGroupBottom - aViewHeight;
    if (aGroupTop < value) value = aGroupTop;
    return std::clamp(value, 0, std::max(0, aMaximum));
}

bool WheelStaysWithPanel(long long aNowMs, long long aLastPanelStepMs) {
    return aLastPanelStepMs >= 0 && aNowMs >= aLastPanelStepMs && aNowMs - aLastPanelStepMs <= kWheelLatchMs;
}

}  // namespace pzw
