// The road through the program by the keyboard alone: a new project (Ctrl+N), the inputs typed
// into editors reached with Tab (Tab leaves the positions list), the calculation by its key (F9)
// and by Tab and Space on its button, the short report (F2) and the project saved (Ctrl+S), the
// message boxes answered by their letters. Ctrl+P opens the project data in the project page and
// the reports' menu elsewhere, Return confirms the dialogs of the positions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTableWidget>
#include <QToolButton>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "modal_answer.h"
#include "modal_look.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_projekt.h"
#include "pages/eingabe_stuetze.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "reports/print_preview.h"
#include "reports/report_eu_picking.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

using WindowKeys = TProgramRunTest;

// Tab pressed until aTarget has the keyboard (at most 120 times); the widgets passed on the way.
std::vector<QWidget*> TabTo(QWidget* aTarget) {
    std::vector<QWidget*> passed;
    for (int i = 0; i < 120 && QApplication::focusWidget() != aTarget; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : QApplication::activeWindow(), Qt::Key_Tab);
        passed.push_back(QApplication::focusWidget());
    }
    EXPECT_EQ(QApplication::focusWidget(), aTarget) << aTarget->objectName().toStdString() << " not reached";
    return passed;
}

// The text typed over the editor's text.
void Type(const QString& aText) {
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, aText);
}

void Key(int aKey, Qt::KeyboardModifiers aModifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : QApplication::activeWindow(), static_cast<Qt::Key>(aKey), aModifiers);
}

TEST_F(WindowKeys, TheMainRoadByTheKeyboardAlone) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    Key(Qt::Key_N, Qt::ControlModifier);
    Settle();
    auto* stuetze = window.findChild<TfrmEingabeStuetze*>();
    auto* beton = window.findChild<TfrmEingabeBeton*>();
    auto* belastung = window.findChild<TfrmEingabeBelastung*>();
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_TRUE(stuetze && beton && belastung && projekt);

    // The project's group opened by Space on its header (the column's and the slab's are open),
    // then the column's sides, reached with Tab past the positions list.
    TNavigationBar& bar = *window.NavigationBar();
    if (!bar.Expanded(TPZWMainForm::ngProjektverwaltung)) {
        TabTo(bar.Header(TPZWMainForm::ngProjektverwaltung));
        Key(Qt::Key_Space);
        Settle();
    }
    for (const int group : {TPZWMainForm::ngProjektverwaltung, TPZWMainForm::ngStuetze, TPZWMainForm::ngBeton,
                            TPZWMainForm::ngBelastung})
        ASSERT_TRUE(bar.Expanded(group)) << group;
    const std::vector<QWidget*> passed = TabTo(stuetze->edtStuetzeA);
    const auto list = std::find(passed.begin(), passed.end(), projekt->grdPositions);
    ASSERT_NE(list, passed.end()) << "the positions list is on the way";
    ASSERT_NE(list + 1, passed.end());
    EXPECT_NE(*(list + 1), projekt->grdPositions) << "Tab leaves the positions list";
    Type("450");
    Key(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), stuetze->edtStuetzeB);
    Type("300");
    TabTo(beton->edtPlattendicke);
    Type("260");
    TabTo(belastung->edtDurchstanzlast);
    Type("700");
    Key(Qt::Key_Tab);
    Settle();

    // F9 calculates; the keyboard is with the window again afterwards.
    Key(Qt::Key_F9);
    WaitForCalculation(window);
    TPZWPosition& position = *fData->GetCurrentPosition();
    ASSERT_TRUE(position.IsBerechnet());
    EXPECT_DOUBLE_EQ(position.FStuetze->FA.GetValueIn(lu_mm), 450);
    EXPECT_DOUBLE_EQ(position.FStuetze->FB.GetValueIn(lu_mm), 300);
    EXPECT_DOUBLE_EQ(position.FBeton->FPlattendicke.GetValueIn(lu_mm), 260);
    EXPECT_TRUE(window.isActiveWindow());

    // Calculate again by Tab and Space on its button; the question whether to replace the results
    // is answered by its letter.
    QToolButton* calculate = RibbonButton(window, "actCalculate");
    ASSERT_NE(calculate, nullptr);
    TabTo(calculate);
    QString question;
    OnNextModal([&](QWidget& aModal) {
        auto* box = qobject_cast<QMessageBox*>(&aModal);
        ASSERT_NE(box, nullptr);
        question = box->text();
        QTest::keyClick(box, Qt::Key_Y);
    });
    Key(Qt::Key_Space);
    WaitForCalculation(window);
    EXPECT_EQ(question, ResText(20000430));
    ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());

    // F2: the short report in the print preview.
    Key(Qt::Key_F2);
    Settle();
    ASSERT_TRUE(window.BackstageOpen());
    auto* preview = window.findChild<TfrmPZWPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !preview->PdfStream().empty(); }, 60000));

    // Ctrl+S asks for the name of the new project, typed into Qt's dialog (Return once the
    // completer's list of names has let go of the keyboard).
    const fs::path file = fDir / "by keys.pzwc";
    {
        TModalAnswerer answer(file);
        Key(Qt::Key_S, Qt::ControlModifier);
        Settle();
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(answer.Others(), std::vector<std::string>{});
    }
    ASSERT_TRUE(fs::exists(file));
    TProject saved;
    saved.LoadFromFile(file);
    ASSERT_EQ(saved.FPositions->Count(), 1u);
    const TPZWPosition& read = *(*saved.FPositions)[0];
    EXPECT_DOUBLE_EQ(read.FStuetze->FA.GetValueIn(lu_mm), 450);
    EXPECT_DOUBLE_EQ(read.FBeton->FPlattendicke.GetValueIn(lu_mm), 260);
    const auto* load = dynamic_cast<const TLoadEU*>(read.FLoad.get());
    ASSERT_NE(load, nullptr);
    EXPECT_DOUBLE_EQ(load->FVd, 700);
    EXPECT_TRUE(read.IsBerechnet());
}

// Counts the paint events of a window's widgets, apart from those of its child windows, and
// of one widget and its children; with aFrom, from the moment aFrom is shown on.
class TPaintCounter : public QObject {
  public:
    TPaintCounter(QWidget& aWindow, QWidget& aWidget, QWidget* aFrom = nullptr)
        : fWindow(aWindow), fWidget(aWidget), fFrom(aFrom) {
        qApp->installEventFilter(this);
    }
    ~TPaintCounter() override { qApp->removeEventFilter(this); }
    int Window = 0;
    int Widget = 0;

  protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        auto* widget = qobject_cast<QWidget*>(aObject);
        if (fFrom && aObject == fFrom && aEvent->type() == QEvent::Show) fFrom = nullptr;
        if (fFrom || aEvent->type() != QEvent::Paint || !widget) return false;
        if (widget->window() == &fWindow) ++Window;
        if (widget == &fWidget || fWidget.isAncestorOf(widget)) ++Widget;
        return false;
    }

  private:
    QWidget& fWindow;
    QWidget& fWidget;
    QPointer<QWidget> fFrom;
};

// While the long report (F3) is made the disabled window keeps its picture: the events taken
// between the pages of the preview's PDF do not draw it again, only for the preview to cover it.
// Once the report is shown, the window is enabled and drawn with the preview's page.
TEST_F(WindowKeys, TheWindowIsNotDrawnAgainWhileTheReportIsMade) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    QToolButton* calculate = RibbonButton(window, "actCalculate");
    ASSERT_NE(calculate, nullptr);
    QTest::mouseClick(calculate, Qt::LeftButton);
    WaitForCalculation(window);
    ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
    auto* preview = window.findChild<TfrmPZWPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    KeysToTheWindow(window);

    // Counted from the key to the first turn of the event loop after it: the report is made
    // within the key's handling.
    TPaintCounter during(window, *preview);
    QTest::keyClick(&window, Qt::Key_F3);
    EXPECT_EQ(during.Window, 0);
    ASSERT_FALSE(preview->PdfStream().empty());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.updatesEnabled());
    Settle();
    EXPECT_TRUE(window.BackstageOpen());
    EXPECT_GT(during.Widget, 0);
}

// A long series chosen in the window's ribbon: while its positions are filled and laid out (the
// series takes the progress window's events meanwhile, to offer Cancel), the disabled window
// keeps its picture, only for the preview to cover it. Once the report is shown, the window is
// enabled and drawn with the preview's page.
TEST_F(WindowKeys, TheWindowIsNotDrawnAgainWhileASeriesIsMade) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    QToolButton* calculate = RibbonButton(window, "actCalculate");
    ASSERT_NE(calculate, nullptr);
    QTest::mouseClick(calculate, Qt::LeftButton);
    WaitForCalculation(window);
    ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
    // A second position, so that the window offers the series.
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(projekt, nullptr);
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<TfrmAddPosition*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog->edtName, Qt::Key_Return);
    });
    projekt->actAddPosition->trigger();
    Settle();
    ASSERT_EQ(fData->Project().FPositions->Count(), 2u);
    // The picker ticks every position at once.
    SetPositionPicker([](TProject& aProject, TReportType, int) {
        std::set<const TPZWPosition*> ticked;
        for (std::size_t i = 0; i < aProject.FPositions->Count(); ++i)
            ticked.insert((*aProject.FPositions)[i]);
        return std::optional(ticked);
    });
    struct TForgetPicker {
        ~TForgetPicker() { SetPositionPicker({}); }
    } forget;
    auto* preview = window.findChild<TfrmPZWPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    auto* series = window.findChild<QAction*>("actSerienlangausdruck");
    ASSERT_NE(series, nullptr);
    ASSERT_TRUE(series->isEnabled());

    // Ctrl+P in the slab's page opens the menu of the reports; the series is clicked there.
    // Counted from the progress window's showing (the series has begun; the menu has closed) to
    // the first turn of the event loop after the click: the report is made within its handling.
    auto* beton = window.findChild<TfrmEingabeBeton*>();
    ASSERT_NE(beton, nullptr);
    KeysToTheWindow(window);
    beton->edtPlattendicke->setFocus(Qt::TabFocusReason);
    std::optional<TPaintCounter> during;
    int paintsDuring = -1;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        poll.stop();
        during.emplace(window, *preview, preview->FormProgress());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(series).center());
        paintsDuring = during->Window;
    });
    poll.start(50);
    Key(Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paintsDuring >= 0; }, 20000));
    EXPECT_EQ(paintsDuring, 0);
    ASSERT_FALSE(preview->PdfStream().empty());
    EXPECT_EQ(fData->Project().FReportType, rtSerienlangausdruck);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(window.updatesEnabled());
    Settle();
    EXPECT_TRUE(window.BackstageOpen());
    EXPECT_GT(during->Widget, 0);
}

// A new project made with Ctrl+N is unchanged until the user edits it, in each code family: Exit
// right after it asks nothing.
TEST_F(WindowKeys, ANewProjectIsUnchangedBeforeAnyEdit) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    EXPECT_FALSE(fData->Changed()) << "at start";
    for (int round = 0; round < 2; ++round) {
        Key(Qt::Key_N, Qt::ControlModifier);
        Settle();
        EXPECT_FALSE(fData->Changed()) << round;
        fData->SetChanged(false);
    }
    (void)window;
}

// Ctrl+N while the print preview shows a report: the closed project's report leaves the
// preview, which has nothing to print or save until a report of the new project is chosen.
TEST_F(WindowKeys, ANewProjectEmptiesThePrintPreview) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    auto* preview = window.findChild<TfrmPZWPrintPreview*>();
    ASSERT_NE(preview, nullptr);
    auto* compilation = window.findChild<QAction*>("actDatenzusammenstellung");
    ASSERT_NE(compilation, nullptr);
    compilation->trigger();
    Settle();
    ASSERT_TRUE(window.BackstageOpen());
    ASSERT_FALSE(preview->PdfStream().empty());
    auto* savePdf = preview->findChild<QToolButton*>("btnSavePDF");
    auto* saveRtf = preview->findChild<QToolButton*>("btnSaveRTF");
    ASSERT_TRUE(savePdf && saveRtf);
    ASSERT_TRUE(savePdf->isEnabled());
    fData->SetChanged(false);
    KeysToTheWindow(window);
    Key(Qt::Key_N, Qt::ControlModifier);
    Settle();
    EXPECT_TRUE(preview->PdfStream().empty());
    EXPECT_EQ(preview->PageCount(), 0);
    EXPECT_FALSE(savePdf->isEnabled());
    EXPECT_FALSE(saveRtf->isEnabled());
    // A report type chosen now is built for the new project.
    preview->ChoiceButton(TReportChoice::Datenzusammenstellung)->click();
    Settle();
    EXPECT_FALSE(preview->PdfStream().empty());
    EXPECT_TRUE(savePdf->isEnabled());
}

// Counts the layouts and the drawings of a window that the event loop still does once a
// calculation's results have been taken over: counting begins with the first turn of the event
// loop after the run's completion was handled.
class TAfterTakeOver : public QObject {
  public:
    explicit TAfterTakeOver(QWidget& aWindow) : fWindow(aWindow) { qApp->installEventFilter(this); }
    ~TAfterTakeOver() override { qApp->removeEventFilter(this); }
    bool Counting = false;
    int Layouts = 0;
    int Drawings = 0;

  protected:
    bool eventFilter(QObject* aObject, QEvent* aEvent) override {
        if (aEvent->type() == QEvent::MetaCall && aObject->inherits("pzw::TQtCalcRunner"))
            // Queued behind what was waiting before the completion, ahead of what it leaves.
            QMetaObject::invokeMethod(
                this, [this] { Counting = true; }, Qt::QueuedConnection);
        if (!Counting) return false;
        if (aEvent->type() == QEvent::LayoutRequest) ++Layouts;
        if (aEvent->type() == QEvent::UpdateRequest && aObject == &fWindow) ++Drawings;
        return false;
    }

  private:
    QWidget& fWindow;
};

// A click on Calculate ends with the window laid out once and drawn with the result: the result
// page, the navigation bar and the ribbon that the take-over changed are laid out before the
// window is drawn, and not one turn of the event loop after another, each drawing the whole
// window again (two to three drawings more per click). Told its visibilities again with nothing changed, the
// window lays nothing out (the ribbon's tab caption and the drawing's tabs are set only when they change).
TEST_F(WindowKeys, ACalculationLeavesNoLayoutForLaterDrawingsOfTheWindow) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    QToolButton* calculate = RibbonButton(window, "actCalculate");
    ASSERT_NE(calculate, nullptr);
    for (const bool replacing : {false, true}) {
        SCOPED_TRACE(replacing ? "a result replaced" : "the first result");
        // Whether to replace the results shown: Yes.
        if (replacing) OnNextModal([](QWidget& aModal) { QTest::keyClick(&aModal, Qt::Key_Y); });
        TAfterTakeOver after(window);
        QTest::mouseClick(calculate, Qt::LeftButton);
        WaitForCalculation(window);
        ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
        ASSERT_TRUE(after.Counting);
        EXPECT_EQ(after.Layouts, 0);
        EXPECT_GE(after.Drawings, 1);
    }

    TAfterTakeOver again(window);
    again.Counting = true;
    window.UpdateVisibilities();
    Settle();
    EXPECT_EQ(again.Layouts, 0);
}

TEST_F(WindowKeys, CtrlPOpensTheProjectDataInTheProjectPageAndTheReportsElsewhere) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    auto* beton = window.findChild<TfrmEingabeBeton*>();
    ASSERT_TRUE(projekt && beton);

    // In the positions list: the project data dialog.
    projekt->grdPositions->setFocus(Qt::TabFocusReason);
    QString opened;
    OnNextModal([&](QWidget& aModal) { opened = aModal.objectName(); });
    Key(Qt::Key_P, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(opened, QStringLiteral("frmEingabeProjektDaten"));

    // In the slab's page: the menu of the reports.
    KeysToTheWindow(window);
    beton->edtPlattendicke->setFocus(Qt::TabFocusReason);
    QString menu;
    auto* poll = new QTimer(&window);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menu = popup->objectName();
            poll->stop();
            popup->close();
        }
    });
    poll->start(50);
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu.isEmpty(); }, 5000));
    EXPECT_EQ(menu, QStringLiteral("bsiPrintPreview"));
}

TEST_F(WindowKeys, ReturnConfirmsTheDialogsOfThePositions) {
    TPZWMainForm& window = StartProgram(lsEN_GB);
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(projekt, nullptr);

    // Add position: the proposed name typed over, Return.
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<TfrmAddPosition*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        dialog->edtName->setFocus(Qt::TabFocusReason);
        Type("Column C3");
        QTest::keyClick(dialog->edtName, Qt::Key_Return);
    });
    projekt->actAddPosition->trigger();
    Settle();
    ASSERT_EQ(fData->Project().FPositions->Count(), 2u);
    EXPECT_EQ(fData->GetCurrentPosition()->FNumber, "Column C3");

    // Project data: the construction project typed, Return.
    KeysToTheWindow(window);
    projekt->grdPositions->setFocus(Qt::TabFocusReason);
    OnNextModal([&](QWidget& aModal) {
        auto* dialog = qobject_cast<TfrmEingabeProjektDaten*>(&aModal);
        ASSERT_NE(dialog, nullptr);
        dialog->edtBauvorhaben->setFocus(Qt::TabFocusReason);
        Type("Office block");
        QTest::keyClick(dialog->edtBauvorhaben, Qt::Key_Return);
    });
    Key(Qt::Key_P, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(fData->Project().FBauvorhaben, "Office block");
}

}  // namespace
}  // namespace pzw::test
