// Where the input panel scrolls to when a calculation's results come in, without its widgets.
#pragma once

namespace pzw {

// The panel's new scroll value (aValue now, 0..aMaximum; the panel shows aViewHeight pixels from
// it) for a result group that spans aGroupTop..aGroupBottom in the panel's content. While the
// pointer is over the panel nothing moves (the field under it stays there for the next click);
// else the least scroll that shows the group from its top, as much of it as fits.
int ResultGroupScroll(int aValue, int aMaximum, int aViewHeight, int aGroupTop, int aGroupBottom,
                      bool aPointerOverPanel);

// Whether the result group shows in the panel's view: all of it, or, taller than the view, the
// view full of it from its top.
bool ResultGroupInView(int aValue, int aViewHeight, int aGroupTop, int aGroupBottom);

// The result group of a calculation that came in while the pointer was over the panel: the panel
// keeps still and says that the results are there (a notice over the panel's view, which brings
// them in when clicked); the group comes in by itself once the pointer has left the panel, unless
// the keyboard is in the panel (a field that scrolled away would take the next keys unseen) or
// the user has scrolled the panel meanwhile (the panel is the user's then). The notice goes when
// the group is in view or the results are gone.
class TResultReveal {
  public:
    struct TStep {
        bool Scroll = false;  // bring the group into view now
        bool Notice = false;  // the notice shows after the step
    };
    // The results came in.
    TStep ResultsIn(bool aPointerOverPanel, bool aGroupInView);
    // The pointer left the panel.
    TStep PointerLeft(bool aFocusInPanel);
    // The user scrolled the panel (wheel, scroll bar, keys); aGroupInView after it.
    TStep UserScrolled(bool aGroupInView);
    TStep NoticeClicked();
    // The results went (an input changed, another position): nothing left to bring in.
    TStep ResultsGone();
    bool Pending() const { return fPending; }
    bool Notice() const { return fNotice; }

  private:
    TStep Step(bool aScroll);
    bool fPending = false;
    bool fNotice = false;
};

// Whether the notice stands at the top of the view rather than at its bottom: at the top only
// when the pointer (aPointerY in the view, aViewHeight high) is on the bottom strip of the
// notice's height, so that the notice never comes under the pointer.
bool NoticeAtTop(int aPointerY, int aViewHeight, int aNoticeHeight);

// How long after the panel's own last wheel step the wheel stays with the panel, in ms.
inline constexpr long long kWheelLatchMs = 600;
// Whether a wheel step now (aNowMs) over a part of the panel that scrolls itself (the positions
// list, a choice box) scrolls the panel instead: while the panel is being scrolled with the
// wheel (its last step aLastPanelStepMs ago at most kWheelLatchMs; negative: never), what comes
// under the pointer takes no wheel step.
bool WheelStaysWithPanel(long long aNowMs, long long aLastPanelStepMs);

}  // namespace pzw
