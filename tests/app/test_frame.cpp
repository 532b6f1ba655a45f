// The program's frame: the splash window's fade (in, a pause, out, closed) and the place of the
// ribbon's logo.
#include <gtest/gtest.h>

#include "app/ribbon.h"
#include "app/splash.h"

namespace pzw::test {
namespace {

TEST(SplashFade, InAPauseAndOutInTicksOfTheirIntervals) {
    TSplashFade fade;
    using P = TSplashFade::TPhase;
    // In: 10, 20, ... 240, then 250 is above 244 and becomes 255 (25 ticks of 50 ms).
    int ticks = 0;
    int elapsed = 0;
    while (fade.Phase() == P::FadeIn) {
        elapsed += fade.Interval();
        fade.Tick();
        ++ticks;
        if (ticks == 24) {
            EXPECT_EQ(fade.Alpha(), 240);
        }
    }
    EXPECT_EQ(ticks, 25);
    EXPECT_EQ(fade.Alpha(), 255);
    EXPECT_EQ(fade.Phase(), P::Hold);
    EXPECT_EQ(fade.Interval(), 1000);
    elapsed += fade.Interval();
    fade.Tick();
    EXPECT_EQ(fade.Phase(), P::FadeOut);
    EXPECT_EQ(fade.Alpha(), 255);
    // Out: 245, ... 15, then 5 is at most 10 and becomes 0 (25 ticks of 50 ms).
    ticks = 0;
    while (fade.Phase() == P::FadeOut) {
        elapsed += fade.Interval();
        fade.Tick();
        ++ticks;
        if (ticks == 24) {
            EXPECT_EQ(fade.Alpha(), 15);
        }
    }
    EXPECT_EQ(ticks, 25);
    EXPECT_EQ(fade.Alpha(), 0);
    EXPECT_EQ(fade.Phase(), P::Done);
    EXPECT_EQ(fade.Interval(), 0);
    EXPECT_EQ(elapsed, 25 * 50 + 1000 + 25 * 50);
}

TEST(RibbonLogo, WideWhileTheAreaReachesPastTheGroupsElseSquare) {
    struct TCase {
        int Right, Top, Groups, Dpi;
        bool Wide;
        int Left, LogoTop, Width, Height;
    };
    // 96 dpi: 237 x 65 (or 65 x 65), 30 from the right, 16 below the top; 144 dpi: each times
    // 1.5 rounded up (356, 98, 45, 24).
    const TCase cases[] = {
        {1000, 30, 600, 96, true, 1000 - 30 - 237, 46, 237, 65},
        {1000, 30, 733, 96, true, 1000 - 30 - 237, 46, 237, 65},  // 267 + 733 = 1000: still wide
        {1000, 30, 734, 96, false, 1000 - 30 - 65, 46, 65, 65},   // one pixel short
        {1500, 0, 600, 144, true, 1500 - 45 - 356, 24, 356, 98},
        {800, 0, 600, 144, false, 800 - 45 - 98, 24, 98, 98},
    };
    for (const TCase& c : cases) {
        const TRibbonLogoPlace place = RibbonLogoPlace(c.Right, c.Top, c.Groups, c.Dpi);
        EXPECT_EQ(place.Wide, c.Wide) << c.Right << " " << c.Groups;
        EXPECT_EQ(place.Left, c.Left) << c.Right << " " << c.Groups;
        EXPECT_EQ(place.Top, c.LogoTop);
        EXPECT_EQ(place.Width, c.Width);
        EXPECT_EQ(place.Height, c.Height);
    }
}

}  // namespace
}  // namespace pzw::test
