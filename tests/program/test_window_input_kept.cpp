// What the engineer typed stays as typed: a language choice changes texts only, the Tab key goes
// from field to field down the page, the name dialogs take a typed name, typed order data count
// as a change, the delete question names what it deletes, and the openings' buttons stop at the
// most a position can have.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <QWindow>
#include <string>
#include <vector>

#include "app/file_folders.h"
#include "data/project_file_io.h"
#include "modal_answer.h"
#include "modal_look.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_bestelldaten.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_projekt.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/project.h"
#include "persist/storage_stream.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

class WindowInputKept : public TWindowTest {
  protected:
    // The project as its file would hold it.
    std::string ProjectText() const {
        TFileIOUtils io(fData->Project());
        return TFileIOUtils::SaveTreeToText(*io.WriteProject());
    }

    // The group of aGroup opened by a click on its header.
    static void OpenGroup(TPZWMainForm& aWindow, int aGroup) {
        TNavigationBar& bar = *aWindow.NavigationBar();
        if (!bar.Expanded(aGroup)) QTest::mouseClick(bar.Header(aGroup), Qt::LeftButton);
        Settle();
    }

    // aText typed on the keyboard of aWindow: each key goes where that window's focus is.
    static void TypeOn(QWidget& aWindow, const QString& aText) {
        QWindow* window = aWindow.window()->windowHandle();
        ASSERT_NE(window, nullptr);
        for (QChar c : aText) QTest::keyClick(window, c.toLatin1());
    }

    static void Key(QWidget& aWindow, Qt::Key aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
        QTest::keyClick(aWindow.window()->windowHandle(), aKey, aModifiers);
    }
};

// ---- the language ----

TEST_F(WindowInputKept, ALanguageChoiceChangesNoPositionAndNewPositionsTakeItsDefaults) {
    TPZWMainForm& window = Start(lsDE_DE);
    // A North American position and a European one: neither changes when Austrian German is
    // chosen; the project is not changed by it.
    for (TBemessungsvorschriftPZW code : {bvACI318_11_SI, bvEC2}) {
        SCOPED_TRACE(static_cast<int>(code));
        ChooseLanguage(window, lsDE_DE);
        ChooseCode(window, code);
        fData->SetChanged(false);
        const std::string before = ProjectText();
        ChooseLanguage(window, lsDE_AT);
        EXPECT_EQ(ProjectText(), before);
        EXPECT_FALSE(fData->Changed());
    }
    // A new project in Austrian German: its position has the Austrian defaults, unchanged.
    QTest::keyClick(&window, Qt::Key_N, Qt::ControlModifier);
    Settle();
    const TPZWPosition& fresh = *fData->GetCurrentPosition();
    ASSERT_EQ(fresh.Bemessungsvorschrift(), bvEC2);
    EXPECT_EQ(fresh.FBewehrung->FStahlsorte, sstB550B);
    EXPECT_TRUE(fresh.FEinstellung->FIsAeussererRundschnittCRkc);
    EXPECT_EQ(fresh.FEinstellung->FAeussererRundschnittCRkc, crk18div1_5);
    EXPECT_EQ(fresh.FEinstellung->FInnererRundschnittCRkc, crk18div1_5);
    EXPECT_FALSE(fData->Changed());
}

// ---- the Tab road ----

// Both covers typed one after the other with Tab between them, on the European and the North
// American slab page, in English and in German; and every stop of the Tab key down the page is a
// field that takes a typed value or a choice.
TEST_F(WindowInputKept, TabGoesFromFieldToFieldDownThePage) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE})
        for (TBemessungsvorschriftPZW code : {bvEC2, bvACI318_11_SI}) {
            SCOPED_TRACE(std::to_string(language) + " code " + std::to_string(code));
            TPZWMainForm& window = Start(language);
            ChooseCode(window, code);
            OpenGroup(window, TPZWMainForm::ngBeton);
            TNumberEdit* oben = nullptr;
            TNumberEdit* unten = nullptr;
            TNumberEdit* dicke = nullptr;
            if (code == bvEC2) {
                auto* page = window.findChild<TfrmEingabeBeton*>();
                ASSERT_NE(page, nullptr);
                oben = page->edtBetonDeckungOben;
                unten = page->edtBetondeckungUnten;
                dicke = page->edtPlattendicke;
            } else {
                auto* page = window.findChild<TfrmEingabeBetonUS*>();
                ASSERT_NE(page, nullptr);
                oben = page->edtBetonDeckungOben;
                unten = page->edtBetondeckungUnten;
                dicke = page->edtPlattendicke;
            }
            // From the slab thickness down: each Tab stop is an editor one types into, and none
            // lies above the one before it.
            QTest::mouseClick(dicke, Qt::LeftButton);
            QWidget* before = dicke;
            for (int stop = 0; stop < 6; ++stop) {
                Key(window, Qt::Key_Tab);
                QWidget* now = QApplication::focusWidget();
                ASSERT_NE(now, nullptr);
                const auto* button = qobject_cast<QAbstractButton*>(now);
                EXPECT_TRUE(qobject_cast<QLineEdit*>(now) || qobject_cast<QComboBox*>(now) ||
                            (button && button->isCheckable()))
                    << "stop " << stop << ": " << now->metaObject()->className() << " "
                    << now->objectName().toStdString();
                EXPECT_GE(now->mapToGlobal(QPoint(0, 0)).y(), before->mapToGlobal(QPoint(0, 0)).y())
                    << now->objectName().toStdString() << " above " << before->objectName().toStdString();
                before = now;
            }
            // The covers: click into the upper one, type, Tab, type, Tab.
            QTest::mouseClick(oben, Qt::LeftButton);
            Key(window, Qt::Key_A, Qt::ControlModifier);
            TypeOn(window, QStringLiteral("25"));
            Key(window, Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), unten);
            TypeOn(window, QStringLiteral("50"));
            Key(window, Qt::Key_Tab);
            Settle();
            const TCustomBeton& beton = *fData->GetCurrentPosition()->FBeton;
            EXPECT_DOUBLE_EQ(beton.BetondeckungOben(), 25);
            EXPECT_DOUBLE_EQ(beton.BetondeckungUnten(), 50);
            fWindow.reset();
        }
}

// ---- the design code ----

// A cover typed below the least of the new code is raised, and the note says so; a position
// without results is switched without the question about losing them.
TEST_F(WindowInputKept, ACodeSwitchSaysWhatItChangedAndAsksOnlyWhenResultsGo) {
    TPZWMainForm& window = Start(lsEN_GB);
    ChooseCode(window, bvACI318_11_US);
    fPrompts->YesNoAnswers.clear();
    fPrompts->Questions.clear();
    OpenGroup(window, TPZWMainForm::ngBeton);
    auto* page = window.findChild<TfrmEingabeBetonUS*>();
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->edtBetonDeckungOben, Qt::LeftButton);
    Key(window, Qt::Key_A, Qt::ControlModifier);
    TypeOn(window, QStringLiteral("0.75"));
    Key(window, Qt::Key_Tab);
    Settle();
    // 0.75 in = 19.05 mm
    ASSERT_NEAR(fData->GetCurrentPosition()->FBeton->FBetondeckungOben.GetValueIn(lu_mm), 19.05, 1e-9);
    QAction* csa = window.FormStart()->DesignCodeMenu()->findChild<QAction*>(
        QStringLiteral("designCode%1").arg(static_cast<int>(bvCSAA23_3_04_US)));
    ASSERT_NE(csa, nullptr);
    csa->trigger();
    Settle();
    ASSERT_EQ(fData->GetCurrentPosition()->Bemessungsvorschrift(), bvCSAA23_3_04_US);
    EXPECT_TRUE(fPrompts->Questions.empty());
    // The least cover of the new code, 20 mm, as the page shows it now, named in the note.
    EXPECT_NEAR(fData->GetCurrentPosition()->FBeton->FBetondeckungOben.GetValueIn(lu_mm), 20, 1e-9);
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    const QString note = fPrompts->Informations.front();
    EXPECT_TRUE(note.contains(QStringLiteral("c_o: 0.75")) &&
                note.contains(page->edtBetonDeckungOben->text()))
        << note.toStdString() << " / " << page->edtBetonDeckungOben->text().toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("c_u"))) << note.toStdString();
}

// ---- the name dialogs ----

TEST_F(WindowInputKept, TheNameDialogsTakeATypedName) {
    TPZWMainForm& window = Start(lsEN_GB);
    OpenGroup(window, TPZWMainForm::ngProjektverwaltung);
    auto* page = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(page, nullptr);
    const TPZWPositions& positions = *fData->Project().FPositions;
    // New position, then Duplicate position: the name typed at once and Return.
    struct TCase {
        QAction* Command;
        const char* Name;
    };
    for (const TCase& c :
         {TCase{page->actAddPosition, "Column C7"}, TCase{page->actDuplicatePosition, "Column C8"}}) {
        SCOPED_TRACE(c.Name);
        const std::size_t count = positions.Count();
        bool typed = false;
        OnNextModal([&](QWidget& aDialog) {
            auto* dialog = qobject_cast<TfrmAddPosition*>(&aDialog);
            ASSERT_NE(dialog, nullptr);
            TypeOn(*dialog, QString::fromLatin1(c.Name));
            typed = true;
            Key(*dialog, Qt::Key_Return);
        });
        c.Command->trigger();
        Settle();
        EXPECT_TRUE(typed);
        ASSERT_EQ(positions.Count(), count + 1);
        EXPECT_EQ(fData->GetCurrentPosition()->FNumber, c.Name);
    }
}

TEST_F(WindowInputKept, TheOpenDialogTakesATypedName) {
    fRealPrompts = true;
    TPZWMainForm& window = Start(lsEN_GB);
    QString name;
    bool focused = false;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<QFileDialog*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        TypeOn(*dialog, QStringLiteral("slab.pzwc"));
        focused = dialog->focusWidget() == edit;
        name = edit->text();
        dialog->reject();
    });
    QTest::keyClick(&window, Qt::Key_O, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(focused);
    EXPECT_EQ(name, QStringLiteral("slab.pzwc"));
}

// The Open and the Save as command of the File view, clicked: once the dialog is on the screen
// the keyboard is in its name field (where the keys go, QApplication::focusWidget) with the name
// there selected, so that a typed name replaces the one the dialog proposes, and Return opens or
// saves the project of that name.
TEST_F(WindowInputKept, TheFileDialogsTakeATypedName) {
    {
        TProject project;
        project.FPositions->NewPosition(bvEC2)->FNumber = "Typed B4";
        project.SaveToFile(fDir / "typed.pzwc");
    }
    fRealPrompts = true;
    TPZWMainForm& window = Start(lsEN_GB);
    const struct {
        const char* Command;
        const char* Name;
    } cases[] = {{"btnactOpenProject", "typed.pzwc"}, {"btnactSaveProjectAs", "saved.pzwc"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Command);
        TFileFolders::Remember(TFileKind::Project, (fDir / "typed.pzwc").string());
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QString keyboard = QStringLiteral("no dialog");
        QString proposed;
        bool typed = false;
        auto* poll = new QTimer(&window);
        QElapsedTimer clock;
        clock.start();
        QObject::connect(poll, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) {
                if (clock.hasExpired(10000)) poll->stop();
                return;
            }
            // a moment on the screen, as a user looks before typing
            if (typed || !clock.hasExpired(300)) return;
            poll->stop();
            typed = true;
            QWidget* focus = QApplication::focusWidget();
            keyboard = focus ? focus->objectName() + QStringLiteral(" in ") + focus->window()->objectName()
                             : QStringLiteral("nowhere");
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                proposed = name->text();
            if (focus) {
                QTest::keyClicks(focus, QString::fromLatin1(c.Name));
                QTest::keyClick(focus, Qt::Key_Return);
            }
            // whatever came of it, the dialog goes
            QTimer::singleShot(500, dialog, [dialog] {
                if (dialog->isVisible()) dialog->reject();
            });
        });
        poll->start(20);
        auto* command = window.findChild<QToolButton*>(QString::fromLatin1(c.Command));
        ASSERT_NE(command, nullptr);
        QTest::mouseClick(window.Ribbon()->ApplicationButton(), Qt::LeftButton);
        Settle();
        ASSERT_TRUE(command->isVisible());
        clock.restart();
        QTest::mouseClick(command, Qt::LeftButton);
        Settle();
        delete poll;
        EXPECT_TRUE(typed);
        EXPECT_EQ(keyboard.toStdString(), "fileNameEdit in QFileDialog");
        EXPECT_EQ(fData->Project().FFileName, (fDir / c.Name).string()) << proposed.toStdString();
        EXPECT_TRUE(std::filesystem::exists(fDir / c.Name));
        ASSERT_GT(fData->Project().FPositions->Count(), 0u);
        EXPECT_EQ((*fData->Project().FPositions)[0]->FNumber, "Typed B4");
    }
}

// ---- the order data ----

TEST_F(WindowInputKept, ATypedPlanNumberIsAChangeToSave) {
    TPZWMainForm& window = Start(lsEN_GB);
    ASSERT_FALSE(fData->Changed());
    const auto delivered = fData->Counts.PlausibilityRefreshes;
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<TfrmEingabeBestelldaten*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->edtPlanNummer, Qt::LeftButton);
        TypeOn(*dialog, QStringLiteral("P-17"));
        // Cancel: no order list, the plan number stays
        QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    });
    window.Commands().ByName("actBestellliste")->trigger();
    Settle();
    EXPECT_EQ(fData->Project().FBestelldaten->FPlanNummer, "P-17");
    EXPECT_TRUE(fData->Changed());
    // Stored without a notification (no window is told, nothing is refreshed) ...
    EXPECT_EQ(fData->Counts.PlausibilityRefreshes, delivered);
    // ... and Exit asks whether to save it (Cancel keeps the window).
    fPrompts->YesNoCancelAnswers = {IUserPrompts::TAnswer::Cancel};
    window.Commands().ByName("actExit")->trigger();
    Settle();
    EXPECT_EQ(fPrompts->Questions.size(), 1u);
    EXPECT_TRUE(window.isVisible());
}

// ---- the delete question ----

TEST_F(WindowInputKept, TheDeleteQuestionNamesThePositionAndOffersYesAndNo) {
    TPZWMainForm& window = Start(lsEN_GB);
    OpenGroup(window, TPZWMainForm::ngProjektverwaltung);
    auto* page = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(page, nullptr);
    fData->GetCurrentPosition()->FNumber = "Column B2";
    fData->Project().FPositions->NewPosition(bvEC2)->FNumber = "Column B3";
    fData->ProjectChanged(item::kInitEditoren);
    Settle();
    QTest::mouseClick(page->grdPositions->viewport(), Qt::LeftButton, {},
                      page->grdPositions->visualItemRect(page->grdPositions->item(0, 0)).center());
    QString text;
    QStringList buttons;
    OnNextModal([&](QWidget& aModal) {
        auto* box = qobject_cast<QMessageBox*>(&aModal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        for (QAbstractButton* button : box->buttons()) buttons << button->text();
        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
    });
    ASSERT_EQ(page->grdPositions->selectionModel()->selectedRows().size(), 1);
    page->actDeletePosition->trigger();
    Settle();
    EXPECT_TRUE(text.contains(QStringLiteral("\"Column B2\""))) << text.toStdString();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")}));
    EXPECT_EQ(fData->Project().FPositions->Count(), 2u);
}

// The panel scrolled with the wheel until the positions list comes under the pointer: the next
// step scrolls the panel on, not the list.
TEST_F(WindowInputKept, TheWheelScrollsThePanelOnOverThePositionsList) {
    {
        TProject project;
        for (int i = 1; i <= 30; ++i)
            project.FPositions->NewPosition(bvEC2)->FNumber = "Column " + std::to_string(i);
        project.SaveToFile(fDir / "thirty.pzwc");
    }
    TPZWMainForm& window = Start(lsEN_GB);
    fPrompts->OpenNames.push_back((fDir / "thirty.pzwc").string());
    window.OpenProject();
    Settle();
    OpenGroup(window, TPZWMainForm::ngProjektverwaltung);
    OpenGroup(window, TPZWMainForm::ngBeton);
    auto* page = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(page, nullptr);
    TNavigationBar& bar = *window.NavigationBar();
    QAbstractItemView& list = *page->grdPositions;
    ASSERT_GT(list.verticalScrollBar()->maximum(), 0) << page->grdPositions->rowCount();
    bar.verticalScrollBar()->setValue(0);
    Settle();
    // A point just above the list, over the panel.
    const QPoint at = list.mapToGlobal(QPoint(list.width() / 2, -8));
    // A wheel step at the point, delivered to aTo (a step over a label ends at the panel's
    // viewport, where Qt hands what a widget leaves).
    const auto wheel = [&](QWidget* aTo) {
        QWheelEvent event(aTo->mapFromGlobal(QPointF(at)), QPointF(at), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(aTo, &event);
        Settle();
    };
    QWidget* first = QApplication::widgetAt(at);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first == list.viewport() || list.isAncestorOf(first));
    wheel(bar.viewport());
    const int panel = bar.verticalScrollBar()->value();
    ASSERT_GT(panel, 8);
    // the list is under the pointer now, and takes the next step unless the panel keeps it
    QWidget* second = QApplication::widgetAt(at);
    ASSERT_TRUE(second == list.viewport() || list.isAncestorOf(second));
    wheel(second);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
    EXPECT_GT(bar.verticalScrollBar()->value(), panel);
}

// ---- the openings ----

TEST_F(WindowInputKept, TheOpeningButtonsStopAtTheMostAPositionCanHave) {
    TPZWMainForm& window = Start(lsEN_GB);
    OpenGroup(window, TPZWMainForm::ngAussparungen);
    auto* page = window.findChild<TfrmEingabeAussparungen*>();
    ASSERT_NE(page, nullptr);
    const TAussparungList& openings = fData->GetCurrentPosition()->FBeton->FAussparungen;
    for (int i = 0; i < 10; ++i) {
        QTest::mouseClick(i % 2 ? page->btnAddCircle : page->btnAddRectangle, Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(openings.Count(), 10);
    for (QToolButton* button : {page->btnAddRectangle, page->btnAddCircle}) {
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
        EXPECT_TRUE(button->toolTip().contains(QStringLiteral("10"))) << button->toolTip().toStdString();
    }
    // One deleted: the buttons are back.
    fData->GetCurrentPosition()->FBeton->FAussparungen.Delete(9);
    fData->ProjectChanged(item::kInitEditoren);
    Settle();
    EXPECT_TRUE(page->btnAddRectangle->isEnabled());
}

// ---- after Calculate ----

using WindowRunKept = TProgramRunTest;

// F9 with the pointer over the load field: after the run the same field is under the pointer and
// the panel has not moved; a notice over the panel, not under the pointer, says that the results
// are there. The pointer leaving the panel brings the result group into view, unless the keyboard
// has gone into a field of the panel meanwhile (the field would go out of sight with the keys
// still going to it): then a click on the notice brings it. With the pointer over the drawing
// the panel brings the group into view at once.
TEST_F(WindowRunKept, CalculateMovesNothingUnderThePointerAndTheResultsComeInWhenItLeaves) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    TModalAnswerer answerer;
    TNavigationBar& bar = *window.NavigationBar();
    auto* load = window.findChild<TfrmEingabeBelastung*>();
    ASSERT_NE(load, nullptr);
    TNumberEdit* field = load->edtDurchstanzlast;
    ASSERT_TRUE(field->isVisible());
    QWidget* drawing = window.GraphicView();
    ASSERT_NE(drawing, nullptr);
    QToolButton* notice = bar.Notice();
    ASSERT_NE(notice, nullptr);
    QToolButton* header = bar.Header(TPZWMainForm::ngErgebnis);
    const auto resultsInView = [&] {
        const QPoint top = header->mapTo(bar.viewport(), QPoint(0, 0));
        return top.y() >= 0 && top.y() + header->height() <= bar.viewport()->height();
    };
    const auto pointTo = [](QWidget* aWidget, QPoint aAt) {
        QCursor::setPos(aAt);
        QTest::mouseMove(aWidget, aWidget->mapFromGlobal(aAt));
        Settle();
    };
    const auto overTheField = [&] {
        bar.ensureWidgetVisible(field);
        Settle();
        const QPoint at = field->mapToGlobal(field->rect().center());
        pointTo(field, at);
        return at;
    };
    const auto newLoad = [&](const char* aLoad) {
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, QString::fromLatin1(aLoad));
        QTest::keyClick(field, Qt::Key_Return);
        Settle();
        ASSERT_FALSE(fData->GetCurrentPosition()->IsBerechnet());
        EXPECT_FALSE(notice->isVisible());
    };
    // F9 over the field; the results have come in with the panel as it was.
    const auto calculateOver = [&](QPoint aAt) {
        QWidget* before = QApplication::widgetAt(aAt);
        ASSERT_EQ(before, field);
        const int scrolled = bar.verticalScrollBar()->value();
        QTest::keyClick(&window, Qt::Key_F9);
        WaitForCalculation(window);
        ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
        EXPECT_EQ(QApplication::widgetAt(aAt), before);
        EXPECT_EQ(bar.verticalScrollBar()->value(), scrolled);
        ASSERT_FALSE(resultsInView());
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), QStringLiteral("Results ready: show them"));
    };
    const QPoint overDrawing = drawing->mapToGlobal(drawing->rect().center());

    // The pointer leaves the panel: the group comes in.
    calculateOver(overTheField());
    pointTo(drawing, overDrawing);
    EXPECT_TRUE(resultsInView());
    EXPECT_FALSE(notice->isVisible());

    // A click into the load field after the run, then the pointer leaves: nothing moves until
    // the notice is clicked.
    newLoad("710");
    const QPoint at = overTheField();
    calculateOver(at);
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
    const int scrolled = bar.verticalScrollBar()->value();
    pointTo(drawing, overDrawing);
    EXPECT_EQ(bar.verticalScrollBar()->value(), scrolled);
    EXPECT_TRUE(notice->isVisible());
    QTest::mouseClick(notice, Qt::LeftButton);
    Settle();
    EXPECT_TRUE(resultsInView());
    EXPECT_FALSE(notice->isVisible());

    // The pointer over the drawing: in at once.
    newLoad("720");
    pointTo(drawing, overDrawing);
    bar.verticalScrollBar()->setValue(0);
    QTest::keyClick(&window, Qt::Key_F9);
    WaitForCalculation(window);
    EXPECT_TRUE(resultsInView());
    EXPECT_FALSE(notice->isVisible());
}

}  // namespace
}  // namespace pzw::test
