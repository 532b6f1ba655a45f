// The program's window as the window tests drive it: started with its own parts in a language,
// groups opened by their headers, the code and the language chosen in their menus, and the
// editors of the input panel.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSize>
#include <QTest>
#include <QTextEdit>
#include <ostream>
#include <string>
#include <vector>

#include "app/calc_library.h"
#include "app/navigation_bar.h"
#include "app/program.h"
#include "app/progress_window.h"
#include "app/start_tab.h"
#include "app_test_support.h"
#include "program_window_fixture.h"

QT_BEGIN_NAMESPACE
// Sizes in messages as "w x h".
inline void PrintTo(const QSize& aSize, std::ostream* aOut) {
    *aOut << aSize.width() << " x " << aSize.height();
}
// Texts in messages as they read.
inline void PrintTo(const QString& aText, std::ostream* aOut) {
    *aOut << '"' << aText.toStdString() << '"';
}
QT_END_NAMESPACE

namespace pzw::test {

// The editors a user types into or clicks in the input panel.
inline bool IsEditor(const QWidget& aWidget) {
    if (qobject_cast<const QLineEdit*>(&aWidget) && qobject_cast<const QComboBox*>(aWidget.parentWidget()))
        return false;  // the line edit inside a combo box is the box
    return qobject_cast<const QLineEdit*>(&aWidget) || qobject_cast<const QComboBox*>(&aWidget) ||
           qobject_cast<const QAbstractButton*>(&aWidget) ||
           qobject_cast<const QAbstractSpinBox*>(&aWidget) ||
           qobject_cast<const QAbstractItemView*>(&aWidget) || qobject_cast<const QTextEdit*>(&aWidget) ||
           qobject_cast<const QPlainTextEdit*>(&aWidget);
}

class TWindowTest : public TProgramWindowTest {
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

// The program with its calculation and print libraries, as it starts for a user.
class TProgramRunTest : public TWindowTest {
  protected:
    void SetUp() override {
        TWindowTest::SetUp();
        ASSERT_TRUE(fLibraries.Load(apptest::CalcLibraryDir().string()));
    }
    // The program in aLanguage, with real message boxes and file dialogs, its window active.
    TPZWMainForm& StartProgram(TLanguageSelect aLanguage) {
        LanguageResources()->SetLanguageselect(aLanguage);
        TProgramFolders folders;
        folders.Share = apptest::ShareDir().string();
        folders.UserSettingsFile = (fDir / "settings.ini").string();
        folders.CalcFolder = apptest::CalcLibraryDir().string();
        fParts = ProgramParts(folders);
        fRealPrompts = true;
        TPZWMainForm& window = MakeWindow("en_GB", &fLibraries);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        Settle();
        return window;
    }
    // The keyboard back with the window (after a dialog of Qt's own).
    static void KeysToTheWindow(TPZWMainForm& aWindow) {
        aWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aWindow));
    }
    // A run is over when its results are shown, its progress window has gone and the short
    // report can be made (two minutes at most).
    static void WaitForCalculation(TPZWMainForm& aWindow) {
        const QAction* shortReport = aWindow.Commands().ByName("actKurzausdruck");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return !aWindow.CalculationRunning() && shortReport->isEnabled() &&
                       !aWindow.FormProgress()->isVisible();
            },
            120000));
        Settle();
    }

    TCalcLibraries fLibraries;
};

}  // namespace pzw::test
