// The program's window on the screens engineers have, as they meet it: every editor of every
// input group lies inside the input panel, without scrolling sideways, on a first start, at
// 1280 x 720, in English and in German (chosen before the start or while the program runs), for
// a European and an American position; the window keeps its minimum size, also after it was
// maximised with the backstage view open.
//
// The program runs twice, on an offscreen screen of 1920 x 1080 (the suite LargeScreen) and of
// 1280 x 720 (SmallScreen); the screens are the offscreen platform's configuration files beside
// this file.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <ostream>
#include <string>
#include <vector>

#include "app/navigation_bar.h"
#include "app/start_tab.h"
#include "program_window_fixture.h"

QT_BEGIN_NAMESPACE
// Sizes in messages as "w x h".
inline void PrintTo(const QSize& aSize, std::ostream* aOut) {
    *aOut << aSize.width() << " x " << aSize.height();
}
QT_END_NAMESPACE

namespace pzw::test {
namespace {

// The editors a user types into or clicks in the input panel.
bool IsEditor(const QWidget& aWidget) {
    if (qobject_cast<const QLineEdit*>(&aWidget) && qobject_cast<const QComboBox*>(aWidget.parentWidget()))
        return false;  // the line edit inside a combo box is the box
    return qobject_cast<const QLineEdit*>(&aWidget) || qobject_cast<const QComboBox*>(&aWidget) ||
           qobject_cast<const QAbstractButton*>(&aWidget) ||
           qobject_cast<const QAbstractSpinBox*>(&aWidget) ||
           qobject_cast<const QAbstractItemView*>(&aWidget) || qobject_cast<const QTextEdit*>(&aWidget) ||
           qobject_cast<const QPlainTextEdit*>(&aWidget);
}

class TWindowLayoutTest : public TProgramWindowTest {
  protected:
    // The window as the program opens it: its parts, the language aLanguage, shown at the size
    // it gives itself.
    TPZWMainForm& Start(TLanguageSelect aLanguage) {
        LanguageResources()->SetLanguageselect(aLanguage);
        fParts = pzw::ProgramParts();
        TPZWMainForm& window = MakeWindow();
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        Settle();
        return window;
    }

    static void Settle() {
        for (int i = 0; i < 3; ++i) {
            ProcessEvents();
            QTest::qWait(20);
        }
    }

    // The position's code chosen in the start tab's menu (the question answered Yes).
    void ChooseCode(TPZWMainForm& aWindow, TBemessungsvorschriftPZW aCode) {
        if (fData->GetCurrentPosition()->Bemessungsvorschrift() == aCode) return;
        QAction* entry = aWindow.FormStart()->DesignCodeMenu()->findChild<QAction*>(
            QStringLiteral("designCode%1").arg(static_cast<int>(aCode)));
        ASSERT_NE(entry, nullptr);
        fPrompts->YesNoAnswers = {true};
        entry->trigger();
        Settle();
        ASSERT_EQ(fData->GetCurrentPosition()->Bemessungsvorschrift(), aCode);
    }

    // The language menu's entry of aLanguage clicked.
    static void ChooseLanguage(TPZWMainForm& aWindow, TLanguageSelect aLanguage) {
        QAction* entry = nullptr;
        for (QAction* action : aWindow.LanguageMenu()->actions())
            if (action->data().toInt() == static_cast<int>(aLanguage)) entry = action;
        ASSERT_NE(entry, nullptr);
        entry->trigger();
        Settle();
        ASSERT_EQ(LanguageResources()->Languageselect(), aLanguage);
    }

    // Every group opened by a click on its header; the editors (class and name) that do not lie
    // whole inside the panel's visible width, and the panel's sideways scroll bar when it shows.
    static std::vector<std::string> EditorsOutside(TPZWMainForm& aWindow) {
        TNavigationBar& bar = *aWindow.NavigationBar();
        for (int group = 0; group < bar.Count(); ++group)
            if (bar.GroupVisible(group) && !bar.Expanded(group))
                QTest::mouseClick(bar.Header(group), Qt::LeftButton);
        Settle();
        std::vector<std::string> outside;
        const QWidget* viewport = bar.viewport();
        int editors = 0;
        for (const QWidget* widget : bar.widget()->findChildren<QWidget*>()) {
            if (!widget->isVisible() || !IsEditor(*widget)) continue;
            ++editors;
            const int left = widget->mapTo(viewport, QPoint(0, 0)).x();
            if (left < 0 || left + widget->width() > viewport->width())
                outside.push_back(std::string(widget->metaObject()->className()) + " " +
                                  widget->objectName().toStdString() + " at " + std::to_string(left) + ".." +
                                  std::to_string(left + widget->width()) + " of " +
                                  std::to_string(viewport->width()));
        }
        EXPECT_GT(editors, 30);
        if (bar.horizontalScrollBar()->isVisible()) outside.push_back("the sideways scroll bar");
        return outside;
    }
};

using LargeScreen = TWindowLayoutTest;
using SmallScreen = TWindowLayoutTest;

struct TStartCase {
    TLanguageSelect Language;
    TBemessungsvorschriftPZW Code;
};

TEST_F(LargeScreen, AFirstStartShowsEveryEditor) {
    for (const TStartCase& c : {TStartCase{lsEN_GB, bvEC2}, TStartCase{lsDE_DE, bvEC2},
                                TStartCase{lsEN_GB, bvACI318_11_US}, TStartCase{lsDE_DE, bvACI318_11_US}}) {
        SCOPED_TRACE(std::to_string(c.Language) + " code " + std::to_string(c.Code));
        TPZWMainForm& window = Start(c.Language);
        ASSERT_EQ(window.screen()->size(), QSize(1920, 1080));
        // The size of a first start; the window's minimum height is the larger.
        EXPECT_EQ(window.size(), QSize(1084, 768));
        ChooseCode(window, c.Code);
        EXPECT_EQ(EditorsOutside(window), std::vector<std::string>{});
    }
}

TEST_F(LargeScreen, GermanChosenWhileTheProgramRunsShowsEveryEditor) {
    TPZWMainForm& window = Start(lsEN_GB);
    EXPECT_EQ(EditorsOutside(window), std::vector<std::string>{});
    ChooseLanguage(window, lsDE_DE);
    EXPECT_EQ(EditorsOutside(window), std::vector<std::string>{});
}

TEST_F(LargeScreen, TheMinimumSizeStaysAfterAMaximisedWindowShowedTheBackstageView) {
    TPZWMainForm& window = Start(lsDE_DE);
    EXPECT_EQ(window.minimumSize(), QSize(1024, 768));
    window.showMaximized();
    Settle();
    ASSERT_EQ(window.size(), QSize(1920, 1080));
    // The backstage view (its recent-files lists) at the width of the maximised window.
    QTest::mouseClick(window.Ribbon()->ApplicationButton(), Qt::LeftButton);
    Settle();
    ASSERT_TRUE(window.BackstageOpen());
    QTest::mouseClick(window.Ribbon()->ApplicationButton(), Qt::LeftButton);
    Settle();
    window.showNormal();
    window.resize(1024, 768);
    Settle();
    EXPECT_EQ(window.minimumSize(), QSize(1024, 768));
    EXPECT_LE(window.minimumSizeHint().width(), 1024);
    EXPECT_EQ(window.size(), QSize(1024, 768));
    EXPECT_EQ(EditorsOutside(window), std::vector<std::string>{});
}

TEST_F(SmallScreen, At1280x720InGermanEveryEditorShows) {
    for (const bool chosenWhileRunning : {false, true}) {
        SCOPED_TRACE(chosenWhileRunning ? "German chosen while running" : "German at the start");
        TPZWMainForm& window = Start(chosenWhileRunning ? lsEN_GB : lsDE_DE);
        ASSERT_EQ(window.screen()->size(), QSize(1280, 720));
        // The window that does not fit the screen fills it; its minimum is lowered to the screen.
        EXPECT_EQ(window.size(), QSize(1280, 720));
        EXPECT_EQ(window.minimumSize(), QSize(1024, 720));
        if (chosenWhileRunning) ChooseLanguage(window, lsDE_DE);
        for (TBemessungsvorschriftPZW code : {bvEC2, bvACI318_11_US}) {
            ChooseCode(window, code);
            EXPECT_EQ(EditorsOutside(window), std::vector<std::string>{}) << "code " << code;
        }
    }
}

}  // namespace
}  // namespace pzw::test
