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
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/navigation_bar.h"
#include "app/ribbon.h"
#include "app/start_tab.h"
#include "parameter/model/stuetze.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

// The places on the screen of what a user clicks: the ribbon's buttons and the editors of the
// input panel, by name (the panel's editors that show), and the positions list's height.
struct TPlaces {
    std::map<std::string, QRect> Buttons;
    std::map<std::string, QRect> Editors;
    int ListHeight = 0;
};

QRect OnScreen(const QWidget& aWidget) {
    return {aWidget.mapToGlobal(QPoint(0, 0)), aWidget.size()};
}

TPlaces Places(TPZWMainForm& aWindow) {
    TPlaces places;
    for (const QToolButton* button : aWindow.Ribbon()->findChildren<QToolButton*>())
        if (button->defaultAction() && !button->defaultAction()->objectName().isEmpty())
            places.Buttons[button->defaultAction()->objectName().toStdString()] = OnScreen(*button);
    for (const QWidget* widget : aWindow.NavigationBar()->widget()->findChildren<QWidget*>())
        if (widget->isVisible() && IsEditor(*widget) && !widget->objectName().isEmpty())
            places.Editors[widget->objectName().toStdString()] = OnScreen(*widget);
    if (const auto* list = aWindow.findChild<QWidget*>("grdPositions")) places.ListHeight = list->height();
    return places;
}

// What aAfter has elsewhere than aBefore: every ribbon button (a button aAfter lacks is hidden
// now), the positions list's height, and the editors named in aEditors (all that show in both
// when empty; an editor's left and top, its width may follow its text).
std::vector<std::string> Moved(const TPlaces& aBefore, const TPlaces& aAfter,
                               const std::vector<std::string>& aEditors = {}) {
    std::vector<std::string> moved;
    for (const auto& [name, place] : aBefore.Buttons)
        if (const auto it = aAfter.Buttons.find(name); it != aAfter.Buttons.end() && it->second != place)
            moved.push_back("button " + name);
    for (const auto& [name, place] : aBefore.Editors) {
        const bool named =
            aEditors.empty() || std::find(aEditors.begin(), aEditors.end(), name) != aEditors.end();
        const auto it = aAfter.Editors.find(name);
        if (named &&
            (it == aAfter.Editors.end() ? !aEditors.empty() : it->second.topLeft() != place.topLeft()))
            moved.push_back("editor " + name);
    }
    if (aBefore.ListHeight != aAfter.ListHeight)
        moved.push_back("the positions list, " + std::to_string(aBefore.ListHeight) + " to " +
                        std::to_string(aAfter.ListHeight) + " high");
    return moved;
}

// A click where a user saw a field, then typing and Return.
void TypeAt(const QRect& aPlace, const QString& aText) {
    QWidget* target = QApplication::widgetAt(aPlace.center());
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFromGlobal(aPlace.center()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), aText);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}

using LargeScreen = TWindowTest;
using SmallScreen = TWindowTest;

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

TEST_F(LargeScreen, FieldsAndRibbonButtonsKeepTheirPlaceThroughChangesOfTheMemberCodeColumnAndLanguage) {
    TPZWMainForm& window = Start(lsEN_GB);
    window.showMaximized();
    Settle();
    // The project, column and slab groups open, the others shut: the panel has room to spare.
    TNavigationBar& bar = *window.NavigationBar();
    for (int group = 0; group < bar.Count(); ++group) {
        const bool open = group == TPZWMainForm::ngProjektverwaltung || group == TPZWMainForm::ngStuetze ||
                          group == TPZWMainForm::ngBeton;
        if (bar.GroupVisible(group) && bar.Expanded(group) != open)
            QTest::mouseClick(bar.Header(group), Qt::LeftButton);
    }
    Settle();
    const TPlaces start = Places(window);
    ASSERT_TRUE(start.Editors.count("edtStuetzeA") && start.Editors.count("edtStuetzeB"));
    ASSERT_TRUE(start.Buttons.count("actSlabType") && start.Buttons.count("actDesignMethod"));
    const auto entry = [&](QMenu* aMenu, int aTag) {
        for (QAction* action : aMenu->actions())
            if (action->property("pzwTag").toInt() == aTag) return action;
        return static_cast<QAction*>(nullptr);
    };

    // Another group opened below: the list keeps its height, the column's fields their place.
    QTest::mouseClick(bar.Header(TPZWMainForm::ngBelastung), Qt::LeftButton);
    Settle();
    const std::vector<std::string> none;
    EXPECT_EQ(Moved(start, Places(window), {"edtStuetzeA", "edtStuetzeB", "edtPlattendicke"}), none)
        << "after the loads group opened";

    // The member becomes an element slab (its page and the ribbon show more), then the user types
    // the column's sides where they were shown before.
    QAction* elementSlab = entry(window.FormStart()->SlabTypeMenu(), btElementDecke);
    ASSERT_NE(elementSlab, nullptr);
    elementSlab->trigger();
    Settle();
    // The slab's page shows other rows; what lies above it keeps its place.
    EXPECT_EQ(Moved(start, Places(window), {"edtStuetzeA", "edtStuetzeB"}), none)
        << "after the member changed";
    TypeAt(start.Editors.at("edtStuetzeA"), QStringLiteral("450"));
    TypeAt(start.Editors.at("edtStuetzeB"), QStringLiteral("300"));
    const TCustomStuetze& column = *fData->GetCurrentPosition()->FStuetze;
    EXPECT_DOUBLE_EQ(column.FA.GetValueIn(lu_mm), 450);
    EXPECT_DOUBLE_EQ(column.FB.GetValueIn(lu_mm), 300);

    // A circular column (the column's page shows one side), the code and the language.
    QAction* circular = entry(window.FormStart()->ColumnTypeMenu(), stRund);
    ASSERT_NE(circular, nullptr);
    circular->trigger();
    Settle();
    // Its diameter stands where its sides stood.
    const TPlaces circle = Places(window);
    ASSERT_TRUE(circle.Editors.count("edtStuetzeDurchmesser"));
    EXPECT_EQ(circle.Editors.at("edtStuetzeDurchmesser").topLeft(),
              start.Editors.at("edtStuetzeA").topLeft());
    EXPECT_EQ(Moved(start, circle, {"nbgStuetzeHeader"}), none) << "after the column type changed";
    ChooseCode(window, bvSIA262_2013);
    EXPECT_EQ(Moved(circle, Places(window), {"nbgStuetzeHeader", "edtStuetzeDurchmesser"}), none)
        << "after the code changed";
    // Other texts, the same rows.
    const TPlaces before = Places(window);
    ChooseLanguage(window, lsDE_DE);
    EXPECT_EQ(Moved(before, Places(window)), none) << "after the language changed";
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
        // Every group open: the positions list still shows whole rows, at least eight (its room of
        // 200 pixels less the header).
        const auto* list = window.findChild<QTableWidget*>("grdPositions");
        ASSERT_NE(list, nullptr);
        const int row = list->verticalHeader()->defaultSectionSize();
        const int shown = list->viewport()->height();
        EXPECT_EQ(shown % row, 0) << shown << " pixels for rows of " << row;
        EXPECT_GE(shown / row, 8);
    }
}

}  // namespace
}  // namespace pzw::test
