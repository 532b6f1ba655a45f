// Smaller faults an engineer met in the window, each seen as a user sees it: the name of a new
// project's position, renaming a position in the list, the switch between the German entries of
// the language menu, the lost angles of the openings after the project is opened again, a
// deleted opening in the drawing, the symbols' subscripts, the type of the joint dialog's
// lattice girders, the result text after the first calculation.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QTableWidget>
#include <filesystem>
#include <string>

#include "modal_look.h"
#include "pages/eingabe_projekt.h"
#include "parameter/model/project.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

using WindowFaults = TWindowTest;

TEST_F(WindowFaults, ANewProjectsPositionIsNamed) {
    TPZWMainForm& window = Start(lsEN_GB);
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(fData->GetCurrentPosition()->FNumber, "Position 1");
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(projekt, nullptr);
    EXPECT_EQ(projekt->grdPositions->item(0, TfrmEingabeProjekt::gcPositionName)->text(),
              QStringLiteral("Position 1"));
    EXPECT_EQ(window.Ribbon()->Tabs()->tabText(window.StartTabIndex()), QStringLiteral("Position 1"));
}

TEST_F(WindowFaults, RenamingAPositionKeepsItSelected) {
    TPZWMainForm& window = Start(lsEN_GB);
    TProject& project = fData->Project();
    for (const char* name : {"Position 2", "Position 3"})
        project.FPositions->NewPosition(project.GetCurrentPosition()->Bemessungsvorschrift())->FNumber = name;
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(projekt, nullptr);
    projekt->NotifyChange(2);  // the list filled anew, as after an added position
    Settle();
    QTableWidget& grid = *projekt->grdPositions;
    ASSERT_EQ(grid.rowCount(), 3);
    // The second row picked, renamed from the list's menu, the new name typed and Return.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(1, TfrmEingabeProjekt::gcPositionName)).center());
    Settle();
    TPZWPosition* second = (*project.FPositions)[1];
    ASSERT_EQ(fData->GetCurrentPosition(), second);
    projekt->actRenamePosition->trigger();
    Settle();
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Column B2"));
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();
    EXPECT_EQ(second->FNumber, "Column B2");
    EXPECT_EQ(fData->GetCurrentPosition(), second);
    EXPECT_EQ(grid.currentRow(), 1);
    const QModelIndexList selected = grid.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().row(), 1);
}

TEST_F(WindowFaults, SwitchingBetweenTheGermanEntriesChangesTheProjectOnce) {
    TPZWMainForm& window = Start(lsDE_DE);
    ASSERT_FALSE(fData->Changed());
    // The Austrian entry sets the Austrian defaults of the position: a change.
    ChooseLanguage(window, lsDE_AT);
    EXPECT_TRUE(fData->Changed());
    fPrompts->SaveNames = {(fDir / "austrian.pzwc").string()};
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    Settle();
    ASSERT_FALSE(fData->Changed());
    // Back and forth again: nothing changes any more.
    ChooseLanguage(window, lsDE_DE);
    EXPECT_FALSE(fData->Changed());
    ChooseLanguage(window, lsDE_AT);
    EXPECT_FALSE(fData->Changed());
}

}  // namespace
}  // namespace pzw::test
