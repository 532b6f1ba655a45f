// The input panel after a calculation: the result group comes into view with the least scroll;
// nothing moves while the pointer is over the panel, the results wait for it to leave.
#include <gtest/gtest.h>

#include "app/panel_scroll.h"

namespace pzw {
namespace {

TEST(PanelScroll, TheResultGroupComesIntoViewWithTheLeastScrollUnlessThePointerIsOverThePanel) {
    struct TCase {
        const char* What;
        int Value, Maximum, View, Top, Bottom;
        bool PointerOver;
        int Expected;
    };
    const TCase cases[] = {
        // the view shows 700..1000: the whole group 800..1000
        {"below the view", 0, 700, 300, 800, 1000, false, 700},
        // taller than the view: from its top, 500..800
        {"taller than the view", 0, 900, 300, 500, 1200, false, 500},
        {"already in view", 600, 900, 300, 650, 850, false, 600},
        {"above the view", 900, 900, 300, 100, 200, false, 100},
        {"below, pointer over the panel", 100, 700, 300, 800, 1000, true, 100},
        // a panel shorter than its view cannot scroll
        {"no room to scroll", 0, 0, 300, 250, 400, false, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ResultGroupScroll(c.Value, c.Maximum, c.View, c.Top, c.Bottom, c.PointerOver), c.Expected)
            << c.What;
}

// In view: the whole group within the view 600..900, or a group taller than the view from its top.
TEST(PanelScroll, TheResultGroupIsInViewWhenItShowsWholeOrFillsTheViewFromItsTop) {
    const struct {
        int Value, Top, Bottom;
        bool InView;
    } cases[] = {
        {600, 650, 850, true},  {600, 600, 900, true},   {600, 800, 1000, false}, {600, 500, 700, false},
        {600, 600, 1200, true}, {600, 650, 1200, false}, {600, 100, 2000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResultGroupInView(c.Value, 300, c.Top, c.Bottom), c.InView) << c.Value << " " << c.Top;
}

// The results of a run that ended with the pointer over the panel wait: a notice, then the group
// comes in when the pointer leaves the panel (with the keyboard elsewhere) or the notice is
// clicked; the user's own scroll keeps the panel where the user put it.
TEST(PanelScroll, ResultsThatCameInUnderThePointerWaitForThePointerToLeaveOrTheNoticeClicked) {
    using TStep = TResultReveal::TStep;
    const auto same = [](const TStep& a, bool aScroll, bool aNotice) {
        return a.Scroll == aScroll && a.Notice == aNotice;
    };
    {
        TResultReveal r;  // the pointer over the drawing: in at once, no notice
        EXPECT_TRUE(same(r.ResultsIn(false, false), true, false));
        EXPECT_TRUE(same(r.PointerLeft(false), false, false));
    }
    {
        TResultReveal r;  // already in view: nothing moves, nothing said
        EXPECT_TRUE(same(r.ResultsIn(true, true), false, false));
        EXPECT_TRUE(same(r.PointerLeft(false), false, false));
    }
    {
        TResultReveal r;  // under the pointer: still, with the notice; in once the pointer left
        EXPECT_TRUE(same(r.ResultsIn(true, false), false, true));
        EXPECT_TRUE(same(r.PointerLeft(false), true, false));
        EXPECT_TRUE(same(r.PointerLeft(false), false, false));
        EXPECT_FALSE(r.Pending());
    }
    {
        TResultReveal r;  // the keyboard in a field of the panel: the notice stays, a click brings them
        r.ResultsIn(true, false);
        EXPECT_TRUE(same(r.PointerLeft(true), false, true));
        EXPECT_TRUE(same(r.NoticeClicked(), true, false));
        EXPECT_TRUE(same(r.NoticeClicked(), false, false));
    }
    {
        TResultReveal r;  // the user scrolls: no jump later; the notice until the group is in view
        r.ResultsIn(true, false);
        EXPECT_TRUE(same(r.UserScrolled(false), false, true));
        EXPECT_TRUE(same(r.PointerLeft(false), false, true));
        EXPECT_TRUE(same(r.UserScrolled(true), false, false));
    }
    {
        TResultReveal r;  // the results went before the pointer left
        r.ResultsIn(true, false);
        EXPECT_TRUE(same(r.ResultsGone(), false, false));
        EXPECT_TRUE(same(r.PointerLeft(false), false, false));
        EXPECT_TRUE(same(r.NoticeClicked(), false, false));
    }
}

// The notice stands at the bottom of a view 300 high, at the top when the pointer is on the
// bottom strip it would take (28 high: 272..299).
TEST(PanelScroll, TheNoticeNeverComesUnderThePointer) {
    const struct {
        int PointerY;
        bool Top;
    } cases[] = {{10, false}, {271, false}, {272, true}, {299, true}, {300, false}, {-5, false}};
    for (const auto& c : cases) EXPECT_EQ(NoticeAtTop(c.PointerY, 300, 28), c.Top) << c.PointerY;
}

// The wheel stays with the panel for a moment after its own last step, and only then.
TEST(PanelScroll, TheWheelStaysWithThePanelWhileItIsBeingScrolled) {
    const struct {
        long long Now, Last;
        bool Stays;
    } cases[] = {
        {1000, -1, false},                        // the panel never scrolled
        {1000, 1000, true},  {1600, 1000, true},  // 600 ms after
        {1601, 1000, false},                      // a new scroll
        {900, 1000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WheelStaysWithPanel(c.Now, c.Last), c.Stays) << c.Now << " " << c.Last;
}

}  // namespace
}  // namespace pzw
