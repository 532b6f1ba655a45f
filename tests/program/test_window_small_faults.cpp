// Smaller faults of the window, each met as a user meets it: the buttons beside the fields are
// passed by the Tab key, the loads page closes up when the rows of the extended beta mode go,
// an opened project highlights no rail string nobody chose, and every text of the pages and
// dialogs shows whole at 1280 x 720 in English and in German.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "app/ribbon.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "graphics/cad_main_form.h"
#include "graphics/custom_grafik.h"
#include "graphics/reference_positions.h"
#include "modal_answer.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_bestelldaten.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/page_rows.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "window_test_fixture.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// A project of one interior column, calculated by the built library, saved in aDir with no rail
// string chosen.
fs::path SaveCalculatedProject(const fs::path& aDir) {
    TProject project;
    project.Initialize();
    testing::TCalcModule module;
    EXPECT_TRUE(module.Loaded()) << module.Error();
    while (project.FPositions->Count() > 0) project.FPositions->Remove((*project.FPositions)[0]);
    testing::TSlab interior;
    interior.Vd = 600;
    TPZWPosition& position = *project.FPositions->NewPosition(interior.Code);
    position.Assign(*testing::MakePosition(interior));
    position.FNumber = "Position 1";
    if (module.Loaded()) {
        EXPECT_EQ(testing::CallEntry(module.Calc, position, *position.FResultList), 0);
        EXPECT_TRUE(testing::PickFirstCalculated(*position.FResultList));
    }
    project.SetCurrentPosition(&position);
    const fs::path file = aDir / "calculated.pzwc";
    project.SaveToFile(file);
    return file;
}

using WindowSmallFaults = TWindowTest;

// A field that takes what is typed or chosen.
bool TakesTypedInput(const QWidget& aWidget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(&aWidget)) return button->isCheckable();
    return qobject_cast<const QLineEdit*>(&aWidget) || qobject_cast<const QComboBox*>(&aWidget) ||
           qobject_cast<const QAbstractSpinBox*>(&aWidget) || qobject_cast<const QTextEdit*>(&aWidget) ||
           qobject_cast<const QPlainTextEdit*>(&aWidget);
}

// Every group of the panel opened; the widgets shown there beside a field, in its row, that the
// Tab key stops at and that take no typed input (class and name).
std::vector<std::string> TabStopsThatTakeNothing(TPZWMainForm& aWindow) {
    TNavigationBar& bar = *aWindow.NavigationBar();
    for (int group = 0; group < bar.Count(); ++group)
        if (bar.GroupVisible(group) && !bar.Expanded(group))
            QTest::mouseClick(bar.Header(group), Qt::LeftButton);
    QTest::qWait(60);
    std::vector<std::string> found;
    for (const QWidget* widget : bar.widget()->findChildren<QWidget*>()) {
        if (!widget->isVisible() || !widget->isEnabled() || !(widget->focusPolicy() & Qt::TabFocus)) continue;
        // the line edit inside a combo box is the box; the grids are lists one picks from
        if (qobject_cast<const QComboBox*>(widget->parentWidget())) continue;
        if (qobject_cast<const QAbstractItemView*>(widget)) continue;
        // a button of its own (a command) is a Tab stop; one beside a field in the field's row is not
        if (!widget->parentWidget() ||
            widget->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        if (!TakesTypedInput(*widget))
            found.push_back(std::string(widget->metaObject()->className()) + " " +
                            widget->objectName().toStdString());
    }
    return found;
}

// The Tab road stops only at fields: the "..." buttons beside the punching load and rho, like
// the +/- button beside d, are passed by (a click still opens their dialogs).
TEST_F(WindowSmallFaults, TheButtonsBesideTheFieldsAreNoTabStops) {
    TPZWMainForm& window = Start(lsEN_GB);
    for (TBemessungsvorschriftPZW code : {bvEC2, bvSIA262_2013, bvACI318_11_US, bvCSAA23_3_04_SI}) {
        SCOPED_TRACE(static_cast<int>(code));
        ChooseCode(window, code);
        EXPECT_EQ(TabStopsThatTakeNothing(window), std::vector<std::string>{});
    }
}

// The extended beta mode shows the clamping moments; back to the simplified mode the page closes
// up again: the loads group is as high as before, its last row right above the group's foot.
TEST_F(WindowSmallFaults, BackToTheSimplifiedBetaModeTheLoadsPageClosesUp) {
    TPZWMainForm& window = Start(lsEN_GB);
    ChooseCode(window, bvEC2);
    TNavigationBar& bar = *window.NavigationBar();
    if (!bar.Expanded(TPZWMainForm::ngBelastung))
        QTest::mouseClick(bar.Header(TPZWMainForm::ngBelastung), Qt::LeftButton);
    Settle();
    auto* page = window.findChild<TfrmEingabeBelastung*>();
    ASSERT_NE(page, nullptr);
    QWidget* host = page->parentWidget();
    ASSERT_NE(host, nullptr);
    const auto* load = dynamic_cast<const TLoadEU*>(fData->GetCurrentPosition()->FLoad.get());
    ASSERT_NE(load, nullptr);
    ASSERT_EQ(load->FBetaMode, bmtVereinfacht);
    // The foot of the last row shown (the seismic check box) within the page's host.
    const auto gapBelow = [&] {
        QWidget* last = page->chkErdbebenbelastung;
        return host->height() - (last->mapTo(host, QPoint(0, 0)).y() + last->height());
    };
    const int height = host->height();
    const int gap = gapBelow();
    const auto choose = [&](TBetaModeType aMode) {
        const int index = page->cbBetaMode->findData(static_cast<int>(aMode));
        ASSERT_GE(index, 0);
        // the keyboard on the box: the arrow keys step through its entries
        page->cbBetaMode->setFocus(Qt::TabFocusReason);
        while (page->cbBetaMode->currentIndex() != index) {
            const int before = page->cbBetaMode->currentIndex();
            QTest::keyClick(page->cbBetaMode, before < index ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_NE(page->cbBetaMode->currentIndex(), before);
        }
        QTest::keyClick(page->cbBetaMode, Qt::Key_Tab);
        Settle();
        ASSERT_EQ(load->FBetaMode, aMode);
    };
    choose(bmtErweitert);
    EXPECT_TRUE(page->edtEinspannmoment_Mx->isVisible());
    EXPECT_GT(host->height(), height);
    EXPECT_EQ(gapBelow(), gap) << "extended";
    choose(bmtVereinfacht);
    EXPECT_FALSE(page->edtEinspannmoment_Mx->isVisible());
    EXPECT_EQ(host->height(), height);
    EXPECT_EQ(gapBelow(), gap) << "simplified again";
}

// A project opened with nothing chosen in it: the plan draws its rail strings alike, none
// highlighted (rail 1 was, as if chosen); a click on a string in the rail list still highlights it.
TEST_F(WindowSmallFaults, AnOpenedProjectHighlightsNoRailString) {
    const fs::path file = SaveCalculatedProject(fDir);
    TPZWMainForm& window = Start(lsEN_GB);
    fPrompts->OpenNames.push_back(file.string());
    window.OpenProject();
    Settle();
    ASSERT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
    TfrmPZWGraphic& graphic = Graphic(window);
    const TCAD_Document& plan = *graphic.ViewForm(ga2D_Draufsicht).Document();
    EXPECT_EQ(plan.SelectedConstructions, std::vector<int>{});
    // The rail list shown (manual arrangement ticked): a click on a string highlights it, the
    // first one too.
    TNavigationBar& bar = *window.NavigationBar();
    if (!bar.Expanded(TPZWMainForm::ngErgebnis))
        QTest::mouseClick(bar.Header(TPZWMainForm::ngErgebnis), Qt::LeftButton);
    Settle();
    auto* result = window.findChild<TfrmEingabeErgebnis*>();
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->chkManuellAnordnen->isVisible() && result->chkManuellAnordnen->isEnabled());
    bar.ensureWidgetVisible(result->chkManuellAnordnen);
    Settle();
    // on its box (the check box is as wide as the page; its text ends well before)
    QTest::mouseClick(result->chkManuellAnordnen, Qt::LeftButton, {},
                      QPoint(8, result->chkManuellAnordnen->height() / 2));
    Settle();
    ASSERT_TRUE(fData->GetCurrentPosition()->FManuellAnordnen);
    auto* grid = window.findChild<QTableWidget*>(QStringLiteral("grdSchienen"));
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    ASSERT_GE(grid->rowCount(), 2);
    EXPECT_EQ(plan.SelectedConstructions, std::vector<int>{}) << "the list shown";
    bar.ensureWidgetVisible(grid);
    Settle();
    for (int row : {1, 0}) {
        SCOPED_TRACE(row);
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        Settle();
        const TCAD_Document& shown = *graphic.ViewForm(ga2D_Draufsicht).Document();
        EXPECT_EQ(shown.SelectedConstructions.size(), 1u);
    }
}

// The dialog of "Save picture of the drawing..." is titled without the dots of its command.
TEST_F(WindowSmallFaults, ThePictureDialogIsTitledWithoutTheDotsOfItsCommand) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        TPZWMainForm& window = Start(language);
        QAction* picture = window.FormStart()->Commands().ByName(QStringLiteral("actSavePicture"));
        ASSERT_NE(picture, nullptr);
        std::vector<std::string> shown;
        {
            TModalAnswerer answer;  // closes the dialog, noting its class, title and proposed name
            picture->trigger();
            Settle();
            shown = answer.Others();
        }
        EXPECT_EQ(shown,
                  std::vector<std::string>{language == lsEN_GB
                                               ? "QFileDialog \"Save picture of the drawing\": Position 1"
                                               : "QFileDialog \"Bild der Zeichnung speichern\": Position 1"});
        fWindow.reset();
    }
}

// The box "An SIA 262 design code is chosen while the language is not Swiss" comes with a choice
// of the language, as its check belongs to the language switch: on a switch to English or to
// German (Germany) with an SIA position current; not with a Eurocode position, and not when the
// code is chosen.
TEST_F(WindowSmallFaults, TheNotSwissBoxComesWithALanguageChoice) {
    TPZWMainForm& window = Start(lsDE_DE);
    const QString box = QStringLiteral("Please check the design code");
    const QString boxDe = QStringLiteral("Bitte prüfen Sie die Bemessungsnorm");
    struct TStep {
        const char* What;
        TBemessungsvorschriftPZW Code;  // chosen first when not the current one
        TLanguageSelect Language;       // then chosen in the menu
        bool Box;
    };
    for (const TStep& step :
         {TStep{"SIA chosen in German, German chosen again", bvSIA262_2013, lsDE_DE, true},
          TStep{"English chosen", bvSIA262_2013, lsEN_GB, true},
          TStep{"German chosen", bvSIA262_2013, lsDE_DE, true},
          TStep{"Eurocode, English chosen", bvEC2, lsEN_GB, false}}) {
        SCOPED_TRACE(step.What);
        fPrompts->Informations.clear();
        ChooseCode(window, step.Code);
        // the code's choice alone asks nothing of the language
        for (const QString& shown : fPrompts->Informations)
            EXPECT_FALSE(shown.contains(box) || shown.contains(boxDe)) << shown.toStdString();
        fPrompts->Informations.clear();
        ChooseLanguage(window, step.Language);
        int boxes = 0;
        for (const QString& shown : fPrompts->Informations)
            boxes += shown.contains(box) || shown.contains(boxDe);
        EXPECT_EQ(boxes, step.Box ? 1 : 0);
    }
}

// ---- texts that show whole ----

using SmallScreen = TWindowTest;

// The texts below aRoot shown cut at their widget's present width: labels (not wrapped), check
// boxes, radio and push buttons, combo boxes (their current entry), the ribbon's tool buttons;
// each as "class name: text (needs n of m pixels)".
std::vector<std::string> CutTexts(const QWidget& aRoot) {
    std::vector<std::string> cut;
    const auto note = [&](const QWidget& aWidget, const QString& aText, int aNeeds, int aHas) {
        if (aNeeds > aHas)
            cut.push_back(std::string(aWidget.metaObject()->className()) + " " +
                          aWidget.objectName().toStdString() + ": \"" + aText.toStdString() + "\" (needs " +
                          std::to_string(aNeeds) + " of " + std::to_string(aHas) + " pixels)");
    };
    for (const QWidget* w : aRoot.findChildren<QWidget*>()) {
        if (!w->isVisible()) continue;
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty() || label->wordWrap() || !label->pixmap().isNull() ||
                text.contains(QLatin1Char('<')))
                continue;
            const int inset = 2 * label->margin() + 2 * std::max(0, label->indent());
            for (const QString& line : text.split(QLatin1Char('\n')))
                note(*w, line, fm.horizontalAdvance(line), label->contentsRect().width() - inset);
        } else if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
            const auto* button = qobject_cast<const QAbstractButton*>(w);
            if (!button->text().isEmpty())
                note(*w, button->text(), button->sizeHint().width(), button->width());
        } else if (const auto* push = qobject_cast<const QPushButton*>(w)) {
            if (!push->text().isEmpty())
                note(*w, push->text(), fm.horizontalAdvance(push->text()) + 8, push->width());
        } else if (const auto* box = qobject_cast<const QComboBox*>(w)) {
            if (box->currentText().isEmpty()) continue;
            QStyleOptionComboBox option;
            option.initFrom(box);
            option.editable = box->isEditable();
            option.currentText = box->currentText();
            const QRect field =
                box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            note(*w, box->currentText(), fm.horizontalAdvance(box->currentText()), field.width());
        }
        if (const auto* large = qobject_cast<const TRibbonLargeButton*>(w)) {
            const QString shown = large->CaptionLines().join(QLatin1Char('|'));
            if (QString(shown).replace(QLatin1Char('|'), QLatin1Char(' ')) != large->text())
                note(*w, shown, large->sizeHint().width() + 1, large->sizeHint().width());
        }
        // The tool buttons of the pages (TCompactToolButton) give way on purpose, with their text
        // as a tip; they are not counted.
    }
    return cut;
}

// The texts cut in the dialog that aCommand opens (closed by Escape once looked at).
std::vector<std::string> CutTextsOfDialog(QAction* aCommand) {
    std::vector<std::string> cut{"no dialog"};
    QTimer poll;
    poll.setInterval(50);
    int ticks = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        // a few turns of the loop after it shows: its texts are those of its language then
        if (!dialog || !dialog->isVisible() || ++ticks < 4) return;
        poll.stop();
        cut = CutTexts(*dialog);
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    poll.start();
    aCommand->trigger();
    poll.stop();
    return cut;
}

// At 1280 x 720, in English and in German, with a position of each code family: every text of
// the ribbon and of the opened input groups shows whole (no "automatiscl", no
// "ACI 318-11 (US custom... units)").
TEST_F(SmallScreen, EveryTextOfTheWindowShowsWhole) {
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        TPZWMainForm& window = Start(language);
        ASSERT_EQ(window.size(), QSize(1280, 720));
        for (TBemessungsvorschriftPZW code : {bvEC2, bvSIA262_2013, bvACI318_11_US, bvCSAA23_3_04_SI}) {
            SCOPED_TRACE(std::to_string(language) + " code " + std::to_string(code));
            ChooseCode(window, code);
            TNavigationBar& bar = *window.NavigationBar();
            for (int group = 0; group < bar.Count(); ++group)
                if (bar.GroupVisible(group) && !bar.Expanded(group))
                    QTest::mouseClick(bar.Header(group), Qt::LeftButton);
            Settle();
            EXPECT_EQ(CutTexts(window), std::vector<std::string>{});
        }
        // A calculated position: its result page too (the code choices above are not to be saved).
        fData->SetChanged(false);
        fPrompts->OpenNames.push_back(SaveCalculatedProject(fDir).string());
        window.OpenProject();
        Settle();
        TNavigationBar& bar = *window.NavigationBar();
        for (int group = 0; group < bar.Count(); ++group)
            if (bar.GroupVisible(group) && !bar.Expanded(group))
                QTest::mouseClick(bar.Header(group), Qt::LeftButton);
        Settle();
        EXPECT_TRUE(fData->GetCurrentPosition()->IsBerechnet());
        EXPECT_EQ(CutTexts(window), std::vector<std::string>{}) << "calculated";
        // Rails from below: the spacer's row shows ("kein Abstandhalter").
        if (auto* result = window.findChild<TfrmEingabeErgebnis*>()) {
            TComboEdit* side = result->cbPositionSchienen;
            const int below = side->IndexOfValue(static_cast<int>(pstUnten));
            ASSERT_GE(below, 0);
            side->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 5 && side->currentIndex() != below; ++i)
                QTest::keyClick(side, side->currentIndex() < below ? Qt::Key_Down : Qt::Key_Up);
            QTest::keyClick(side, Qt::Key_Tab);
            Settle();
            EXPECT_TRUE(result->cbAbstandhalter->isVisible());
            EXPECT_EQ(CutTexts(window), std::vector<std::string>{}) << "rails from below";
        }
        // The settings dialog of the position.
        EXPECT_EQ(CutTextsOfDialog(window.FormStart()->Commands().ByName(QStringLiteral("actShowSettings"))),
                  std::vector<std::string>{})
            << "settings";
        // The order-list dialog: its OK button says "Print order list" whole.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            Settle();
            seen = true;
            EXPECT_EQ(CutTexts(*dialog), std::vector<std::string>{}) << "order-list dialog";
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        window.Commands().ByName("actBestellliste")->trigger();
        EXPECT_TRUE(seen);
        fWindow.reset();
    }
}

}  // namespace
}  // namespace pzw::test
