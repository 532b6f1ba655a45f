/*
 * Holds the arithmetic and the state behind the panel's scrolling, free of widgets.
 * TResultReveal's events set fPending, the wait for the pointer to leave, and fNotice, then return
 * through Step, which clears both when it orders a scroll.
 */
#include "app/panel_scroll.h"

#include <algorithm>

namespace pzw {

int ResultGroupScroll(int aValue, int aMaximum, int aViewHeight, int aGroupTop, int aGroupBottom,
                      bool aPointerOverPanel) {
    if (aPointerOverPanel) return aValue;
    int value = aValue;
    // The group's end into view, then its top (a group taller than the view shows from its top).
    if (aGroupBottom > value + aViewHeight) value = aGroupBottom - aViewHeight;
    // Done last so that the top wins: with a view of 300 at value 0, a group at 500..900 gives 600
    // first, then 500.
    if (aGroupTop < value) value = aGroupTop;
    return std::clamp(value, 0, std::max(0, aMaximum));
}

bool ResultGroupInView(int aValue, int aViewHeight, int aGroupTop, int aGroupBottom) {
    if (aGroupTop < aValue) return false;
    // The second case is where ResultGroupScroll leaves a group taller than the view.
    return aGroupBottom <= aValue + aViewHeight || aGroupTop == aValue;
}

TResultReveal::TStep TResultReveal::Step(bool aScroll) {
    if (aScroll) {
        fPending = false;
        fNotice = false;
    }
    return {aScroll, fNotice};
}

TResultReveal::TStep TResultReveal::ResultsIn(bool aPointerOverPanel, bool aGroupInView) {
    fPending = false;
    fNotice = false;
    if (aGroupInView) return Step(false);
    if (!aPointerOverPanel) return Step(true);
    fPending = true;
    fNotice = true;
    return Step(false);
}

TResultReveal::TStep TResultReveal::PointerLeft(bool aFocusInPanel) {
    return Step(fPending && !aFocusInPanel);
}

TResultReveal::TStep TResultReveal::UserScrolled(bool aGroupInView) {
    fPending = false;
    // Out of view the notice stays, so a click still brings the group in although nothing is
    // pending any more.
    if (aGroupInView) fNotice = false;
    return Step(false);
}

TResultReveal::TStep TResultReveal::NoticeClicked() {
    return Step(fNotice);
}

TResultReveal::TStep TResultReveal::ResultsGone() {
    fPending = false;
    fNotice = false;
    return Step(false);
}

bool NoticeAtTop(int aPointerY, int aViewHeight, int aNoticeHeight) {
    // With a view of 400 and a notice of 24, pointer positions 376 to 399 send it to the top.
    return aPointerY >= aViewHeight - aNoticeHeight && aPointerY < aViewHeight;
}

bool WheelStaysWithPanel(long long aNowMs, long long aLastPanelStepMs) {
    return aLastPanelStepMs >= 0 && aNowMs >= aLastPanelStepMs && aNowMs - aLastPanelStepMs <= kWheelLatchMs;
}

}  // namespace pzw
