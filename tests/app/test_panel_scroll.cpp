// The input panel after a calculation: the result group comes into view with the least scroll,
// and nothing moves while the pointer is over the panel.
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
