// Smaller faults an engineer met in the window, each seen as a user sees it: the name of a new
// project's position, renaming a position in the list, the switch between the German entries of
// the language menu, the libraries and dates of the program information, the lost angle of the
// openings after the project is opened again, a deleted opening in the drawing, the buttons of
// the report logo, the type of the joint dialog's lattice girders, the symbols' subscripts, the
// result text after the first calculation.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/info_pages.h"
#include "cad/document.h"
#include "cad/object_tree.h"
#include "graphics/custom_grafik.h"
#include "modal_answer.h"
#include "modal_look.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_gittertraeger.h"
#include "pages/eingabe_projekt.h"
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "pages/formel_editor.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

using WindowRun = TProgramRunTest;

class WindowFaults : public TWindowTest {
  protected:
    // The page of the openings with its group opened by a click on its header.
    static TfrmEingabeAussparungen& OpeningsPage(TPZWMainForm& aWindow) {
        TNavigationBar& bar = *aWindow.NavigationBar();
        if (!bar.Expanded(TPZWMainForm::ngAussparungen))
            QTest::mouseClick(bar.Header(TPZWMainForm::ngAussparungen), Qt::LeftButton);
        Settle();
        auto* page = aWindow.findChild<TfrmEingabeAussparungen*>();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // Constructions of a sort order in the drawing.
    static int Constructions(const TCAD_Document& aDocument, int aSortOrder) {
        int n = 0;
        aDocument.Floors.ForEachNode([&](const TUniversalCADObject& node) {
            if (node.TypID() == kTypConstruction && node.SortOrder() == aSortOrder) ++n;
        });
        return n;
    }
};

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

TEST_F(WindowFaults, SwitchingBetweenTheGermanEntriesLeavesTheProjectUnchanged) {
    TPZWMainForm& window = Start(lsDE_DE);
    ASSERT_FALSE(fData->Changed());
    // The Austrian entry changes the texts; the position keeps its settings (the Austrian
    // defaults are those of new positions).
    ChooseLanguage(window, lsDE_AT);
    EXPECT_FALSE(fData->Changed());
    EXPECT_NE(fData->GetCurrentPosition()->FBewehrung->FStahlsorte, sstB550B);
    // Back and forth again: nothing changes.
    ChooseLanguage(window, lsDE_DE);
    EXPECT_FALSE(fData->Changed());
    ChooseLanguage(window, lsDE_AT);
    EXPECT_FALSE(fData->Changed());
}

TEST_F(WindowFaults, F1ListsTheLibrariesTheProgramLoadsWithTheirDates) {
    // The files of the build as the program lists them: the libraries in one folder.
    const std::string lib = apptest::CalcLibraryDir().string();
    const std::vector<fs::path> files =
        ProgramInfoFiles("/proc/self/exe", lib, lib, (apptest::ShareDir() / "data").string());
    std::vector<std::vector<QString>> shown;
    fEnvironmentSetup = [&](TMainWindowEnvironment& aEnvironment) {
        aEnvironment.ProgramInfoFiles = files;
        aEnvironment.ShowModal = [&](QDialog& aDialog) {
            auto* grid = aDialog.findChild<QTableWidget*>(QStringLiteral("grdVersion"));
            ASSERT_NE(grid, nullptr);
            for (int row = 0; row < grid->rowCount(); ++row)
                shown.push_back({grid->item(row, 0)->text(), grid->item(row, 2)->text()});
            aDialog.reject();
        };
    };
    TPZWMainForm& window = MakeWindow();
    QTest::keyClick(&window, Qt::Key_F1);
    ASSERT_EQ(shown.size(), files.size());
    for (std::size_t i = 1; i < files.size(); ++i) {
        SCOPED_TRACE(files[i].string());
        ASSERT_TRUE(fs::exists(files[i]));
        EXPECT_EQ(shown[i][0].toStdString(), files[i].filename().string());
        // The file's own time, as Qt reads it.
        const QDateTime changed = QFileInfo(QString::fromStdString(files[i].string())).lastModified();
        EXPECT_EQ(shown[i][1], QLocale().toString(changed, QLocale::ShortFormat));
    }
}

TEST_F(WindowFaults, TheLostAngleOfTheOpeningsShowsAfterTheProjectIsOpenedAgain) {
    TPZWMainForm& window = Start(lsEN_GB);
    TfrmEingabeAussparungen& page = OpeningsPage(window);
    // An opening added with its button lies at the column: part of the perimeter is lost.
    QTest::mouseClick(page.btnAddRectangle, Qt::LeftButton);
    Settle();
    const double lost = fData->GetCurrentPosition()->FStuetze->Schnitt6d().GetSummeWinkel();
    ASSERT_GT(lost, 1.0);
    const QString shown = page.lblSummeAussparungWinkelValue->text();
    EXPECT_EQ(shown, QString::asprintf("%.2f °", lost));
    const fs::path file = fDir / "opening.pzwc";
    fPrompts->SaveNames = {file.string()};
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    Settle();
    ASSERT_TRUE(fs::exists(file));
    // A new project has no opening; the project opened again shows its lost angle.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(page.lblSummeAussparungWinkelValue->text(), QStringLiteral("0.00 °"));
    fPrompts->OpenNames = {file.string()};
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    Settle();
    ASSERT_EQ(fData->GetCurrentPosition()->FBeton->FAussparungen.Count(), 1);
    EXPECT_EQ(page.lblSummeAussparungWinkelValue->text(), shown);
}

TEST_F(WindowFaults, AnAddedOrDeletedOpeningIsDrawnAtOnce) {
    TPZWMainForm& window = Start(lsEN_GB);
    TfrmEingabeAussparungen& page = OpeningsPage(window);
    TVelnorCustomGrafik* plan = nullptr;
    for (int i = 1; i <= 2; ++i) {
        QTest::mouseClick(page.btnAddRectangle, Qt::LeftButton);
        Settle();
        plan = Graphic(window).CurrentGrafik();
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(Constructions(plan->Document(), 510), i) << "after opening " << i << " was added";
    }
    // The first row picked and deleted with the page's button; the keyboard stays in the list.
    QTableWidget& grid = *page.grdOpenings;
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualRect(grid.model()->index(0, TfrmEingabeAussparungen::gcOpeningID)).center());
    Settle();
    QWidget* focus = QApplication::focusWidget();
    QTest::mouseClick(page.btnDelete, Qt::LeftButton);
    Settle();
    ASSERT_EQ(fData->GetCurrentPosition()->FBeton->FAussparungen.Count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), focus);
    plan = Graphic(window).CurrentGrafik();
    ASSERT_NE(plan, nullptr);
    EXPECT_EQ(Constructions(plan->Document(), 510), 1);
}

TEST_F(WindowFaults, TheLogoButtonsOfTheSettingsShowAnEllipsisAndACross) {
    TPZWMainForm& window = Start(lsEN_GB);
    QToolButton* settings = RibbonButton(window, "actShowSettings");
    ASSERT_NE(settings, nullptr);
    QString open, remove;
    OnNextModal([&](QWidget& aModal) {
        auto* choose = aModal.findChild<QToolButton*>(QStringLiteral("imgButtonOpenPicture"));
        auto* clear = aModal.findChild<QToolButton*>(QStringLiteral("imgButtonDeletePicture"));
        if (choose) open = choose->text();
        if (clear) remove = clear->text();
        static_cast<QDialog&>(aModal).reject();
    });
    QTest::mouseClick(settings, Qt::LeftButton);
    Settle();
    // U+2026 HORIZONTAL ELLIPSIS and U+00D7 MULTIPLICATION SIGN, one character each.
    EXPECT_EQ(open, QString(QChar(0x2026)));
    EXPECT_EQ(remove, QString(QChar(0x00D7)));
}

TEST_F(WindowFaults, TheJointDialogShowsTheTypeItsFieldsAndPictureHold) {
    // The program with the girder catalogue of its share folder.
    TProgramFolders folders;
    folders.Share = apptest::ShareDir().string();
    folders.UserDataFolder = (fDir / "user").string();
    fParts = ProgramParts(folders);
    TPZWMainForm& window = MakeWindow();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Settle();
    QAction* elementSlab = nullptr;
    for (QAction* action : window.FormStart()->SlabTypeMenu()->actions())
        if (action->property("pzwTag").toInt() == btElementDecke) elementSlab = action;
    ASSERT_NE(elementSlab, nullptr);
    elementSlab->trigger();
    Settle();
    QToolButton* open = RibbonButton(window, "actShowShearCapacity");
    ASSERT_NE(open, nullptr);
    // A new element slab's assembly girder holds values of no catalogue type (a width of 70 mm,
    // a height of 200 mm): no type is shown above them. A type chosen from the list by the keys
    // brings its own values (the sample catalogue's second assembly type: e = 80, h = 100).
    QString shownType, placeholder, shownWidth, chosenType, chosenWidth, chosenHeight;
    int shownIndex = 0;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<TfrmEingabeSchubtragfaehigkeit*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        TfrmEingabeGittertraeger& girder = *dialog->EingabeMontagegittertraeger();
        shownIndex = girder.cbbTraegertyp->currentIndex();
        shownType = girder.cbbTraegertyp->currentText();
        placeholder = girder.cbbTraegertyp->placeholderText();
        shownWidth = girder.edtTraegerbreite->text();
        girder.cbbTraegertyp->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(girder.cbbTraegertyp, Qt::Key_Down);
        QTest::keyClick(girder.cbbTraegertyp, Qt::Key_Down);
        chosenType = girder.cbbTraegertyp->currentText();
        chosenWidth = girder.edtTraegerbreite->text();
        chosenHeight = girder.edtTraegerhoehe->text();
        dialog->reject();
    });
    QTest::mouseClick(open, Qt::LeftButton);
    Settle();
    EXPECT_EQ(shownIndex, -1);
    EXPECT_EQ(shownType, QString());
    EXPECT_EQ(placeholder, QStringLiteral("(own values)"));
    EXPECT_EQ(shownWidth, QStringLiteral("70 mm"));
    EXPECT_EQ(chosenType, QStringLiteral("Sample MG 100-8-5-5"));
    EXPECT_EQ(chosenWidth, QStringLiteral("80 mm"));
    EXPECT_EQ(chosenHeight, QStringLiteral("100 mm"));
}

TEST_F(WindowFaults, TheSymbolsSubscriptsAreReadable) {
    TPZWMainForm& window = Start(lsEN_GB);
    auto* symbol = window.findChild<TFormelEditor*>(QStringLiteral("feDurchstanzlast"));
    ASSERT_NE(symbol, nullptr);
    ASSERT_TRUE(symbol->isVisible());
    // The label's ink, column by column: the V, then the index "Ed" after a blank column.
    const QImage picture = symbol->grab().toImage();
    const auto ink = [&](int x, int y) { return qGray(picture.pixel(x, y)) < 128; };
    std::vector<int> top(picture.width(), picture.height()), bottom(picture.width(), -1);
    for (int x = 0; x < picture.width(); ++x)
        for (int y = 0; y < picture.height(); ++y)
            if (ink(x, y)) {
                top[x] = std::min(top[x], y);
                bottom[x] = y;
            }
    int x = 0;
    while (x < picture.width() && bottom[x] < 0) ++x;
    int baseTop = picture.height(), baseBottom = -1;
    for (; x < picture.width() && bottom[x] >= 0; ++x) {
        baseTop = std::min(baseTop, top[x]);
        baseBottom = std::max(baseBottom, bottom[x]);
    }
    int indexTop = picture.height(), indexBottom = -1;
    for (; x < picture.width(); ++x)
        if (bottom[x] >= 0) {
            indexTop = std::min(indexTop, top[x]);
            indexBottom = std::max(indexBottom, bottom[x]);
        }
    ASSERT_GE(baseBottom, 0);
    ASSERT_GE(indexBottom, 0) << "no index drawn";
    const int base = baseBottom - baseTop + 1, index = indexBottom - indexTop + 1;
    // Capitals of 7 pixels and more read at a glance; the index stands lower than the letter.
    EXPECT_GE(index, 7) << "the V is " << base << " pixels high";
    EXPECT_GT(indexBottom, baseBottom);
}

TEST_F(WindowRun, TheResultTextShowsWholeAfterTheFirstCalculation) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    QTest::keyClick(&window, Qt::Key_F9);
    WaitForCalculation(window);
    auto* text = window.findChild<QTextEdit*>(QStringLiteral("redtErgebnis"));
    ASSERT_NE(text, nullptr);
    ASSERT_TRUE(text->isVisible());
    ASSERT_FALSE(text->toPlainText().isEmpty());
    // The text as Qt lays it out at the shown width fits the box: no line is cut off.
    QTextDocument laid;
    laid.setDefaultFont(text->document()->defaultFont());
    laid.setHtml(text->document()->toHtml());
    laid.setTextWidth(text->viewport()->width());
    EXPECT_GE(text->viewport()->height(), static_cast<int>(std::ceil(laid.size().height())))
        << text->toPlainText().toStdString();
    EXPECT_EQ(text->verticalScrollBar()->value(), 0);
}
}  // namespace
}  // namespace pzw::test
