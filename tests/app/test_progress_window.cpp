// The progress window: marquee and determinate bar, and its task-bar mirror while shown.
#include <gtest/gtest.h>

#include <QProgressBar>

#include "app/progress_window.h"

namespace pzw::test {
namespace {

TEST(ProgressWindow, MarqueeThenTheDeterminateBarAtItsPosition) {
    TfrmCommonProgress progress;
    progress.SetProgressMin(0);
    progress.SetProgressMax(4);
    progress.SetProgressMarquee(true);
    EXPECT_EQ(progress.Bar()->maximum(), 0);  // a running bar
    progress.SetProgressCurrent(1);
    progress.SetProgressMarquee(false);
    EXPECT_EQ(progress.Bar()->value() * 4, progress.Bar()->maximum());
    progress.SetProgressCurrent(progress.ProgressCurrent() + 1);
    EXPECT_EQ(progress.Bar()->value() * 2, progress.Bar()->maximum());
    progress.SetLabelCaption("Calculating");
    EXPECT_EQ(progress.LabelCaption(), "Calculating");
}

TEST(ProgressWindow, TheTaskBarMirrorIsOnExactlyWhileShown) {
    TfrmCommonProgress progress;
    progress.SetProgressMarquee(true);
    EXPECT_FALSE(progress.Taskbar().On());
    progress.ShowOver(nullptr);
    EXPECT_TRUE(progress.Taskbar().On());
    progress.close();
    EXPECT_FALSE(progress.Taskbar().On());
}

}  // namespace
}  // namespace pzw::test
