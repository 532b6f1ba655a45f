// The progress window: marquee and determinate bar, and its task-bar mirror while shown.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <chrono>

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

// A show that is due: dismissed before its time it never comes; kept, it comes once its time has
// passed and turns the task-bar mirror on.
TEST(ProgressWindow, ADueShowComesAfterItsDelayUnlessDismissedBefore) {
    using namespace std::chrono_literals;
    for (const bool dismissed : {true, false}) {
        SCOPED_TRACE(dismissed ? "dismissed" : "kept");
        TfrmCommonProgress progress;
        QElapsedTimer clock;
        clock.start();
        progress.ShowOverAfter(nullptr, 200ms);
        EXPECT_TRUE(progress.ShowDue());
        EXPECT_FALSE(progress.isVisible());
        if (dismissed) progress.Dismiss();
        while (clock.elapsed() < 400 && !progress.isVisible())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        EXPECT_EQ(progress.isVisible(), !dismissed);
        EXPECT_EQ(progress.Taskbar().On(), !dismissed);
        EXPECT_FALSE(progress.ShowDue());
        if (!dismissed) {
            EXPECT_GE(clock.elapsed(), 200);
            progress.Dismiss();
            EXPECT_FALSE(progress.isVisible());
            EXPECT_FALSE(progress.Taskbar().On());
        }
    }
}

// The Cancel button of work that can stop: clicked or Escape pressed, also while the window it
// stands over is disabled for the work; offered again, it starts from "not cancelled".
TEST(ProgressWindow, CancelByTheButtonOrEscapeWhileTheOwnerIsDisabled) {
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "Escape" : "the button");
        QWidget owner;
        owner.show();
        auto* progress = new TfrmCommonProgress(&owner);
        EXPECT_TRUE(progress->CancelButton()->isHidden());
        owner.setEnabled(false);
        progress->SetCancellable(true);
        progress->ShowOver(&owner);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(progress));
        EXPECT_TRUE(progress->CancelButton()->isVisible());
        EXPECT_FALSE(progress->Cancelled());
        if (byKey)
            QTest::keyClick(progress, Qt::Key_Escape);
        else
            QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
        EXPECT_TRUE(progress->Cancelled());
        progress->SetCancellable(false);
        progress->SetCancellable(true);
        EXPECT_FALSE(progress->Cancelled());
        // Without the offer, Escape cancels nothing.
        progress->SetCancellable(false);
        QTest::keyClick(progress, Qt::Key_Escape);
        EXPECT_FALSE(progress->Cancelled());
    }
}

}  // namespace
}  // namespace pzw::test
