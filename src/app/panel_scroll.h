// Where the input panel scrolls to when a calculation's results come in, without its widgets.
#pragma once

namespace pzw {

// The panel's new scroll value (aValue now, 0..aMaximum; the panel shows aViewHeight pixels from
// it) for a result group that spans aGroupTop..aGroupBottom in the panel's content. While the
// pointer is over the panel nothing moves (the field under it stays there for the next click);
// else the least scroll that shows the group from its top, as much of it as fits.
int ResultGroupScroll(int aValue, int aMaximum, int aViewHeight, int aGroupTop, int aGroupBottom,
                      bool aPointerOverPanel);

// How long after the panel's own last wheel step the wheel stays with the panel, in ms.
inline constexpr long long kWheelLatchMs = 600;
// Whether a wheel step now (aNowMs) over a part of the panel that scrolls itself (the positions
// list, a choice box) scrolls the panel instead: while the panel is being scrolled with the
// wheel (its last step aLastPanelStepMs ago at most kWheelLatchMs; negative: never), what comes
// under the pointer takes no wheel step.
bool WheelStaysWithPanel(long long aNowMs, long long aLastPanelStepMs);

}  // namespace pzw
