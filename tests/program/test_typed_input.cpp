// What is typed counts: the program's window with its own pages and the calculation libraries,
// driven as a user drives it. A value typed into an editor and not yet left is what Calculate,
// Save, Close and the other commands work on; a value that cannot be taken is said so at the
// field; the decimal comma of a German session reads as one; dialogs that change nothing keep
// the results; a question an edit raises comes once.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <thread>

#include "app/calc_library.h"
#include "app/navigation_bar.h"
#include "app/plausibility_window.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "app_test_support.h"
#include "cad/document.h"
#include "data/dm_pzw.h"
#include "data/project_file_io.h"
#include "graphics/graphic_window.h"
#include "modal_answer.h"
#include "pages/editor_note.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_belastung_us.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_bewehrung.h"
#include "pages/eingabe_durchstanzlast.h"
#include "pages/eingabe_einstellungen.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_schienen.h"
#include "pages/eingabe_ergebnis_us.h"
#include "pages/eingabe_gittertraeger.h"
#include "pages/eingabe_matten_stab_bewehrung.h"
#include "pages/eingabe_projekt.h"
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "pages/eingabe_stuetze.h"
#include "pages/link_label.h"
#include "pages/page_prompts.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "persist/storage_stream.h"
#include "program/program_parts.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

// The questions and messages of the pages, noted by their text ids instead of message boxes;
// OK and Yes are the answers.
class TPagePromptRecorder : public IPagePrompts {
  public:
    void Confirm(QWidget*, int aTextId) override { Confirmed.push_back(aTextId); }
    bool AskOKCancel(QWidget*, int aTextId) override {
        Asked.push_back(aTextId);
        return true;
    }
    TAnswer AskYesNoCancel(QWidget*, int aTextId) override {
        Asked.push_back(aTextId);
        return TAnswer::Yes;
    }
    void Warn(QWidget*, int aTextId) override { Warned.push_back(aTextId); }
    void Notice(QWidget* aAt, int aTextId) override {
        Noticed.push_back(aTextId);
        IPagePrompts::Notice(aAt, aTextId);
    }
    std::vector<int> Confirmed;
    std::vector<int> Noticed;
    std::vector<int> Asked;
    std::vector<int> Warned;
};

TBytes ResultBytes(TPZWPosition& aPosition) {
    TPersistMemoryStream stream;
    if (aPosition.IsBemessungsvorschriftUS())
        aPosition.FResultListUS->SaveToStream(stream);
    else
        aPosition.FResultList->SaveToStream(stream);
    return stream.Bytes();
}

class TypedInput : public TMainWindowTest {
  protected:
    void SetUp() override {
        TMainWindowTest::SetUp();
        ASSERT_TRUE(fLibraries.Load(apptest::CalcLibraryDir().string()))
            << fLibraries.LoadError(TCalcFamily::EU) << fLibraries.LoadError(TCalcFamily::US);
        SetPagePrompts(&fPagePrompts);
    }
    void TearDown() override {
        TMainWindowTest::TearDown();
        SetPagePrompts(nullptr);
    }

    // The program's window on the screen, with the keyboard.
    TPZWMainForm& Start(const std::string& aLocale = "en_GB") {
        fParts = ProgramParts();
        TPZWMainForm& window = MakeWindow(aLocale, &fLibraries);
        window.resize(1280, 860);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        ProcessEvents();
        return window;
    }

    void Expand(TPZWMainForm& aWindow, TPZWMainForm::TNavGroup aGroup) {
        aWindow.NavigationBar()->SetExpanded(aGroup, true);
        ProcessEvents();
    }

    // A click into the editor, the old text selected and aText typed; the editor is not left.
    static void TypeWithoutLeaving(QLineEdit* aEdit, const QString& aText) {
        ASSERT_NE(aEdit, nullptr);
        ASSERT_TRUE(aEdit->isVisible()) << aEdit->objectName().toStdString();
        QTest::mouseClick(aEdit, Qt::LeftButton);
        ASSERT_TRUE(aEdit->hasFocus()) << aEdit->objectName().toStdString();
        QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(aEdit, aText);
    }
    // The same, then Tab to the next editor.
    static void Type(QLineEdit* aEdit, const QString& aText) {
        TypeWithoutLeaving(aEdit, aText);
        QTest::keyClick(aEdit, Qt::Key_Tab);
        ProcessEvents();
    }

    void Calculate(TPZWMainForm& aWindow) {
        QToolButton* calc = RibbonButton(aWindow, "actCalculate");
        ASSERT_NE(calc, nullptr);
        QTest::mouseClick(calc, Qt::LeftButton);
        ProcessEvents();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (aWindow.CalculationRunning() && std::chrono::steady_clock::now() < until) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_FALSE(aWindow.CalculationRunning());
        ProcessEvents();
    }

    TfrmEingabeBeton& SlabPage(TPZWMainForm& aWindow) {
        Expand(aWindow, TPZWMainForm::ngBeton);
        auto* page = aWindow.findChild<TfrmEingabeBeton*>();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    TfrmEingabeStuetze& ColumnPage(TPZWMainForm& aWindow) {
        Expand(aWindow, TPZWMainForm::ngStuetze);
        auto* page = aWindow.findChild<TfrmEingabeStuetze*>();
        EXPECT_NE(page, nullptr);
        return *page;
    }

    // The design code chosen in the start tab's menu (the question answered Yes).
    void ChooseCode(TPZWMainForm& aWindow, TBemessungsvorschriftPZW aCode) {
        QAction* entry = aWindow.FormStart()->DesignCodeMenu()->findChild<QAction*>(
            QStringLiteral("designCode%1").arg(static_cast<int>(aCode)));
        ASSERT_NE(entry, nullptr);
        fPrompts->YesNoAnswers = {true};
        entry->trigger();
        ProcessEvents();
        ASSERT_EQ(Position().Bemessungsvorschrift(), aCode);
    }

    // A check box clicked where a user clicks it, on its box (a click beside its text, where
    // the layout stretches it, changes nothing).
    static void ClickCheckBox(QCheckBox* aBox) {
        ASSERT_TRUE(aBox->isVisible()) << aBox->objectName().toStdString();
        QStyleOptionButton option;
        option.initFrom(aBox);
        const QRect box = aBox->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, aBox);
        QTest::mouseClick(aBox, Qt::LeftButton, {}, box.center());
    }

    // A cell of a grid typed into as a user does: a click on it, F2, the text (none: the cell's
    // text as it is) and Return. F2 that no grid takes is the short report's key, whose message
    // would wait for an answer: a grid not shown or not focused by the click fails first.
    static void TypeCell(QTableWidget* aGrid, int aRow, int aColumn, const QString* aText) {
        ASSERT_TRUE(aGrid->isVisible()) << aGrid->objectName().toStdString();
        const QRect cell = aGrid->visualRect(aGrid->model()->index(aRow, aColumn));
        QTest::mouseClick(aGrid->viewport(), Qt::LeftButton, {}, cell.center());
        ASSERT_TRUE(aGrid->hasFocus()) << aGrid->objectName().toStdString();
        QTest::keyClick(aGrid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        if (aText) {
            editor->selectAll();
            QTest::keyClicks(editor, *aText);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        ProcessEvents();
    }

    TfrmEingabeAussparungen& OpeningsWithOne(TPZWMainForm& aWindow) {
        Expand(aWindow, TPZWMainForm::ngAussparungen);
        auto* page = aWindow.findChild<TfrmEingabeAussparungen*>();
        EXPECT_NE(page, nullptr);
        QTest::mouseClick(page->btnAddRectangle, Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(page->grdOpenings->rowCount(), 1);
        return *page;
    }

    // aAnswer runs on the next modal window as soon as it is shown (looked for every 20 ms, at
    // most 10 s), as a user answers it; the test then goes on where the window was opened.
    static void OnNextModal(std::function<void(QWidget&)> aAnswer) {
        auto* poll = new QTimer;
        auto ticks = std::make_shared<int>(0);
        QObject::connect(poll, &QTimer::timeout, [poll, ticks, aAnswer] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->isVisible()) {
                poll->stop();
                poll->deleteLater();
                aAnswer(*modal);
            } else if (++*ticks > 500) {
                poll->stop();
                poll->deleteLater();
                ADD_FAILURE() << "no modal window came";
            }
        });
        poll->start(20);
    }
    // The keyboard back with the window once a dialog has gone (as the window manager gives it).
    static void BackToWindow(TPZWMainForm& aWindow) {
        aWindow.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aWindow));
        ProcessEvents();
    }
    // A button of a dialog clicked by its name or its text.
    static void ClickButton(QWidget& aDialog, const QString& aName) {
        for (QAbstractButton* button : aDialog.findChildren<QAbstractButton*>())
            if (button->objectName() == aName || button->text() == aName) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        ADD_FAILURE() << "no button " << aName.toStdString();
    }

    // The note the window shows now (empty when none is shown).
    static QString Note(TPZWMainForm& aWindow) {
        const QLabel* note = EditorNote(&aWindow);
        return note && note->isVisible() ? note->text() : QString();
    }

    TPZWPosition& Position() { return *fData->GetCurrentPosition(); }
    double ThicknessMm() { return Position().FBeton->FPlattendicke.GetValueIn(lu_mm); }

    TCalcLibraries fLibraries;
    TPagePromptRecorder fPagePrompts;
};

// The slab thickness typed and Calculate clicked at once (the ribbon's button takes no focus):
// the run calculates the typed thickness, and its results stay. The reference is a new
// position, whose thickness is the typed 250 mm from the start, calculated the same way.
TEST_F(TypedInput, CalculateRunsWithTheThicknessStillBeingTyped) {
    TPZWMainForm& reference = Start();
    ASSERT_EQ(ThicknessMm(), 250);
    Calculate(reference);
    ASSERT_TRUE(Position().IsBerechnet());
    const TBytes expected = ResultBytes(Position());

    TPZWMainForm& window = Start();
    TfrmEingabeBeton& page = SlabPage(window);
    Type(page.edtPlattendicke, "300");
    ASSERT_EQ(ThicknessMm(), 300);
    TypeWithoutLeaving(page.edtPlattendicke, "250");
    Calculate(window);
    EXPECT_EQ(ThicknessMm(), 250);
    EXPECT_TRUE(Position().IsBerechnet());
    EXPECT_EQ(ResultBytes(Position()), expected);
    EXPECT_TRUE(fPrompts->Errors.empty());
    // Nothing is left to commit later that would drop the results.
    page.edtPlattendicke->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.edtPlattendicke, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_TRUE(Position().IsBerechnet());
}

// Ctrl+S and Ctrl+Q pressed in the editor being typed into: the file holds the typed value and
// the window closes without a question (nothing is left unsaved).
TEST_F(TypedInput, SaveAndQuitTakeTheValueStillBeingTyped) {
    TPZWMainForm& window = Start();
    TfrmEingabeBeton& page = SlabPage(window);
    TypeWithoutLeaving(page.edtPlattendicke, "320");
    const fs::path file = fDir / "typed.pzwc";
    fPrompts->SaveNames = {file.string()};
    QTest::keyClick(page.edtPlattendicke, Qt::Key_S, Qt::ControlModifier);
    ProcessEvents();
    ASSERT_TRUE(fs::exists(file));
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(fPrompts->Questions.empty());
    TProject saved;
    saved.LoadFromFile(file);
    ASSERT_EQ(saved.FPositions->Count(), 1u);
    EXPECT_EQ((*saved.FPositions)[0]->FBeton->FPlattendicke.GetValueIn(lu_mm), 320);
}

// Typed and quit at once: the value counts as unsaved work, so closing asks (Cancel keeps the
// window and the value).
TEST_F(TypedInput, QuitAsksForTheValueStillBeingTyped) {
    TPZWMainForm& window = Start();
    TfrmEingabeBeton& page = SlabPage(window);
    TypeWithoutLeaving(page.edtPlattendicke, "330");
    fPrompts->YesNoCancelAnswers = {IUserPrompts::TAnswer::Cancel};
    QTest::keyClick(page.edtPlattendicke, Qt::Key_Q, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_EQ(fPrompts->Questions.size(), 1u);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(ThicknessMm(), 330);
}

// A thickness with more decimals than the edit shows (9.8425 in, shown 9.843 in; 250.4 mm,
// shown 250 mm), calculated, then clicked into without typing and Ctrl+S pressed there: the
// editor left untouched keeps the value as it is, so the file holds it and the results stay.
struct TUntouchedCase {
    const char* Name;
    bool US;
    const char* Typed;
    double Stored;  // mm, or in for US units
};

class UntouchedEdit : public TypedInput, public ::testing::WithParamInterface<TUntouchedCase> {};

TEST_P(UntouchedEdit, KeepsItsValueWhenACommandRuns) {
    const TUntouchedCase& c = GetParam();
    TPZWMainForm& window = Start();
    if (c.US) ChooseCode(window, bvACI318_11_US);
    Expand(window, TPZWMainForm::ngBeton);
    TNumberEdit* edit = c.US ? window.findChild<TfrmEingabeBetonUS*>()->edtPlattendicke
                             : window.findChild<TfrmEingabeBeton*>()->edtPlattendicke;
    ASSERT_NE(edit, nullptr);
    const auto thickness = [&] { return Position().FBeton->FPlattendicke.GetValueIn(c.US ? lu_in : lu_mm); };
    Type(edit, c.Typed);
    ASSERT_DOUBLE_EQ(thickness(), c.Stored);
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    BackToWindow(window);
    QTest::mouseClick(edit, Qt::LeftButton);
    ASSERT_TRUE(edit->hasFocus());
    const fs::path file = fDir / (std::string(c.Name) + ".pzwc");
    fPrompts->SaveNames = {file.string()};
    QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);
    ProcessEvents();
    EXPECT_DOUBLE_EQ(thickness(), c.Stored);
    EXPECT_TRUE(Position().IsBerechnet());
    EXPECT_FALSE(fData->Changed());
    TProject saved;
    saved.LoadFromFile(file);
    ASSERT_EQ(saved.FPositions->Count(), 1u);
    EXPECT_DOUBLE_EQ((*saved.FPositions)[0]->FBeton->FPlattendicke.GetValueIn(c.US ? lu_in : lu_mm),
                     c.Stored);
}

INSTANTIATE_TEST_SUITE_P(Thicknesses, UntouchedEdit,
                         ::testing::Values(TUntouchedCase{"metric", false, "250.4", 250.4},
                                           TUntouchedCase{"us", true, "9.8425", 9.8425}),
                         [](const ::testing::TestParamInfo<TUntouchedCase>& aInfo) {
                             return std::string(aInfo.param.Name);
                         });

// An entry the field cannot take as typed: text that is no number leaves the value as it was, a
// value outside the field's limits (slab thickness 160 ... 9999 mm, column A 100 ... 9999 mm;
// in US units the thickness 7 ... 400 in) becomes the limit; either way a note at the field and
// in the status bar names the field, what was typed and what the value is now. Typing goes on
// in the next field meanwhile.
struct TEntryCase {
    const char* Name;
    bool Column;  // the column page's A, else the slab page's thickness
    bool US;      // ACI 318-11 in US units
    const char* Typed;
    double Stored;  // mm, or in for US units
    const char* Note;
};

class TypedEntry : public TypedInput, public ::testing::WithParamInterface<TEntryCase> {};

TEST_P(TypedEntry, IsSaidAtTheField) {
    const TEntryCase& c = GetParam();
    TPZWMainForm& window = Start();
    if (c.US) ChooseCode(window, bvACI318_11_US);
    TNumberEdit* edit = nullptr;
    if (c.Column)
        edit = ColumnPage(window).edtStuetzeA;
    else if (c.US) {
        Expand(window, TPZWMainForm::ngBeton);
        edit = window.findChild<TfrmEingabeBetonUS*>()->edtPlattendicke;
    } else
        edit = SlabPage(window).edtPlattendicke;
    ASSERT_NE(edit, nullptr);
    Type(edit, c.Typed);
    const double stored = c.Column ? Position().FStuetze->FA.GetValueIn(c.US ? lu_in : lu_mm)
                                   : Position().FBeton->FPlattendicke.GetValueIn(c.US ? lu_in : lu_mm);
    EXPECT_DOUBLE_EQ(stored, c.Stored);
    EXPECT_EQ(Note(window).toStdString(), c.Note);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.Note);
    // The note starts inside the part of the input panel in sight, under the field.
    const QLabel* note = EditorNote(&window);
    ASSERT_NE(note, nullptr);
    const QAbstractScrollArea* panel = nullptr;
    for (QWidget* w = edit->parentWidget(); w && !panel; w = w->parentWidget())
        panel = qobject_cast<QAbstractScrollArea*>(w);
    ASSERT_NE(panel, nullptr);
    const QRect inSight(panel->viewport()->mapTo(&window, QPoint(0, 0)), panel->viewport()->size());
    EXPECT_GE(note->x(), inSight.left());
    EXPECT_LT(note->x(), inSight.right());
    EXPECT_GT(note->y(), edit->mapTo(&window, QPoint(0, 0)).y());
    // The keyboard is in the next field, which takes what is typed.
    QWidget* next = QApplication::focusWidget();
    ASSERT_NE(next, edit);
    auto* line = qobject_cast<QLineEdit*>(next);
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "7");
    EXPECT_TRUE(line->text().endsWith(QLatin1Char('7'))) << line->text().toStdString();
    const std::string shot = (fDir / (std::string(c.Name) + ".png")).string();
    window.grab().save(QString::fromStdString(shot));
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR"))
        window.grab().save(QString::fromStdString(
            (fs::path(keep) / ("typed_entry_" + std::string(c.Name) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, TypedEntry,
    ::testing::Values(
        TEntryCase{"letters", false, false, "abc", 250,
                   "Slab thickness: \"abc\" is not a number; the value stays 250 mm."},
        TEntryCase{"negative", false, false, "-5", 160,
                   "Slab thickness: -5 is less than the least value allowed; the value became 160 mm."},
        TEntryCase{
            "too_thick", false, false, "99999", 9999,
            "Slab thickness: 99999 is more than the greatest value allowed; the value became 9999 mm."},
        TEntryCase{"column_letters", true, false, "x", 350,
                   "Column dimension A: \"x\" is not a number; the value stays 350 mm."},
        TEntryCase{"column_negative", true, false, "-5", 100,
                   "Column dimension A: -5 is less than the least value allowed; the value became 100 mm."},
        TEntryCase{"us_zero", false, true, "0", 7,
                   "Slab thickness: 0 is less than the least value allowed; the value became 7.000 in."}),
    [](const ::testing::TestParamInfo<TEntryCase>& aInfo) { return std::string(aInfo.param.Name); });

// The session's number format: the user's locale, or where the session has none of its own
// (the C locale) the program's language. In a German session the decimal comma is read (412,5
// is 412.5 mm); a decimal point there is no number, and the note says so in German.
struct TSessionCase {
    const char* Name;
    const char* Locale;
    TLanguageSelect Language;
    const char* Typed;
    double Stored;
    const char* Note;
};

class TypedInSession : public TypedInput, public ::testing::WithParamInterface<TSessionCase> {};

TEST_P(TypedInSession, ReadsTheSessionsDecimalSeparator) {
    const TSessionCase& c = GetParam();
    LanguageResources()->SetLanguageselect(c.Language);
    TPZWMainForm& window = Start(c.Locale);
    Type(ColumnPage(window).edtStuetzeA, c.Typed);
    EXPECT_DOUBLE_EQ(Position().FStuetze->FA.GetValueIn(lu_mm), c.Stored);
    EXPECT_EQ(Note(window).toStdString(), c.Note);
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, TypedInSession,
    ::testing::Values(TSessionCase{"german_locale", "de_DE", lsDE_DE, "412,5", 412.5, ""},
                      TSessionCase{"no_locale_german_language", "C", lsDE_DE, "412,5", 412.5, ""},
                      TSessionCase{"german_locale_english_language", "de_DE", lsEN_GB, "412,5", 412.5, ""},
                      TSessionCase{"swiss_locale", "de_CH", lsDE_CH, "412.5", 412.5, ""},
                      TSessionCase{"english_locale_german_language", "en_GB", lsDE_DE, "412.5", 412.5, ""},
                      TSessionCase{"no_locale_english_language", "C", lsEN_GB, "412.5", 412.5, ""},
                      TSessionCase{"point_in_a_german_session", "de_DE", lsDE_DE, "412.5", 350,
                                   "St\u00FCtzenabmessung A: \u201E412.5\u201C ist keine Zahl; der Wert "
                                   "bleibt 350 mm."}),
    [](const ::testing::TestParamInfo<TSessionCase>& aInfo) { return std::string(aInfo.param.Name); });

// A size of an opening beyond its limit (10000 mm, 393.701 in) becomes the limit, and the note
// at the grid says so.
TEST_F(TypedInput, AnOpeningOfThousandInchesBecomesTheLimitWithANote) {
    TPZWMainForm& window = Start();
    ChooseCode(window, bvACI318_11_US);
    TfrmEingabeAussparungen& page = OpeningsWithOne(window);
    const QString typed = QStringLiteral("1000");
    TypeCell(page.grdOpenings, 0, TfrmEingabeAussparungen::gcOpeningWidth, &typed);
    EXPECT_NEAR(
        page.grdOpenings->item(0, TfrmEingabeAussparungen::gcOpeningWidth)->data(Qt::EditRole).toDouble(),
        10000 / 25.4, 1e-9);
    EXPECT_EQ(Note(window).toStdString(),
              "Width: 1000 is more than the greatest value allowed; the value became 393.701 in.");
    // Deleting the opening takes its note away.
    page.grdOpenings->selectRow(0);
    page.actDelete->trigger();
    ASSERT_EQ(page.grdOpenings->rowCount(), 0);
    EXPECT_EQ(Note(window), QString());
}

// A cell opened and closed again without typing keeps its value, also from a thousand up (the
// editor shows the number without digit groups, which it reads back).
TEST_F(TypedInput, AnOpeningCellOpenedAndClosedKeepsItsValue) {
    TPZWMainForm& window = Start();
    TfrmEingabeAussparungen& page = OpeningsWithOne(window);
    const QString typed = QStringLiteral("1500");
    TypeCell(page.grdOpenings, 0, TfrmEingabeAussparungen::gcOpeningX, &typed);
    ASSERT_DOUBLE_EQ(Position().FBeton->FAussparungen[0].MittelPunkt().x, 1500);
    TypeCell(page.grdOpenings, 0, TfrmEingabeAussparungen::gcOpeningX, nullptr);
    EXPECT_DOUBLE_EQ(Position().FBeton->FAussparungen[0].MittelPunkt().x, 1500);
    EXPECT_EQ(Note(window).toStdString(), "");
}

// 1e9 kip-ft typed as the moment (at most 1,000,000 kip-ft): the maximum, said in the note; the
// value is too long for the edit, which shows its first digits and the whole text as its tip.
TEST_F(TypedInput, AMomentBeyondItsLimitIsSaidAndShownWhole) {
    TPZWMainForm& window = Start();
    ChooseCode(window, bvACI318_11_US);
    Expand(window, TPZWMainForm::ngBelastung);
    auto* page = window.findChild<TfrmEingabeBelastungUS*>();
    ASSERT_NE(page, nullptr);
    Type(page->edtMux, "1e9");
    const QString shown = page->edtMux->text();
    EXPECT_TRUE(shown.startsWith(QLatin1String("1000000"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QLatin1String(" kip-ft"))) << shown.toStdString();
    EXPECT_EQ(Note(window), page->lblMux->text() +
                                QStringLiteral(": 1e9 is more than the greatest value allowed; "
                                               "the value became ") +
                                shown + QLatin1Char('.'));
    EXPECT_EQ(page->edtMux->cursorPosition(), 0);
    EXPECT_EQ(page->edtMux->toolTip(), shown);
}

// A soil pressure under a foundation plate typed into the loads page. A European load keeps it
// as a plain number in kN/m²: a new load starts at 100 kN/m², a wall side takes
// 100 ... 100000 kN/m², the column 0 ... 100000 kN/m². Its edit shows that number with "kN/m²",
// and so does the note of an entry below the limit. A US load keeps a stress of its unit system:
// in US units the edit shows psi, at least 15 psi; 1 psi = 4.4482216 N / 645.16 mm²
// = 0.0068947573 N/mm², so 15 psi = 0.10342136 N/mm² and 150 psi = 1.0342136 N/mm².
enum class TSoilField { WallRight, WallLeft, Column, US };

struct TSoilCase {
    const char* Name;
    TSoilField Field;
    const char* Shown;  // the new load's value as the edit shows it
    const char* Low;    // typed: below the limit
    const char* LowShown;
    const char* Note;
    double LowStored;   // the value then: kN/m² for a European load, N/mm² for a US load
    const char* Valid;  // typed: within the limits
    const char* ValidShown;
    double ValidStored;
};

void PrintTo(const TSoilCase& aCase, std::ostream* aOut) {
    *aOut << aCase.Name;
}

class SoilPressure : public TypedInput, public ::testing::WithParamInterface<TSoilCase> {};

TEST_P(SoilPressure, IsShownAndSaidInTheUnitItIsKeptIn) {
    const TSoilCase& c = GetParam();
    TPZWMainForm& window = Start();
    const bool us = c.Field == TSoilField::US;
    const bool wall = c.Field != TSoilField::Column;
    // walls come with the approval code and the US codes
    if (us)
        ChooseCode(window, bvACI318_11_US);
    else if (wall)
        ChooseCode(window, bvEC2_Z_90_9_901);
    ClickEntry(window.FormStart()->SlabTypeMenu(),
               QStringLiteral("slabType%1").arg(static_cast<int>(btFundamentPlatte)));
    if (wall)
        ClickEntry(window.FormStart()->ColumnTypeMenu(),
                   QStringLiteral("columnType%1").arg(static_cast<int>(stWandZweiseitig)));
    ASSERT_EQ(static_cast<int>(Position().FBeton->FBauteilposition), static_cast<int>(btFundamentPlatte));
    if (wall) {
        ASSERT_EQ(static_cast<int>(Position().FStuetze->FTyp), static_cast<int>(stWandZweiseitig));
    }
    Expand(window, TPZWMainForm::ngBelastung);
    TNumberEdit* edit = nullptr;
    if (us) {
        auto* page = window.findChild<TfrmEingabeBelastungUS*>();
        ASSERT_NE(page, nullptr);
        edit = page->edtSigma_u;
    } else {
        auto* page = window.findChild<TfrmEingabeBelastung*>();
        ASSERT_NE(page, nullptr);
        edit = c.Field == TSoilField::WallRight  ? page->edtBodenpressung1
               : c.Field == TSoilField::WallLeft ? page->edtBodenpressung2
                                                 : page->edtBodenpressung;
    }
    ASSERT_NE(edit, nullptr);
    const auto stored = [&] {
        TCustomLoad& load = *Position().FLoad;
        if (us) return dynamic_cast<TLoadUS&>(load).FSigma_u.GetValueIn(su_N_mm2);
        if (c.Field == TSoilField::Column) return dynamic_cast<TLoadEU&>(load).FBodenpressung;
        auto& ec2 = dynamic_cast<TLoadEC2&>(load);
        return c.Field == TSoilField::WallRight ? ec2.FBodenpressung_r : ec2.FBodenpressung_l;
    };
    EXPECT_EQ(edit->text().toStdString(), c.Shown);

    Type(edit, c.Low);
    EXPECT_NEAR(stored(), c.LowStored, 1e-7);
    EXPECT_EQ(edit->text().toStdString(), c.LowShown);
    EXPECT_EQ(Note(window).toStdString(), c.Note);
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), c.Note);

    Type(edit, c.Valid);
    EXPECT_NEAR(stored(), c.ValidStored, 1e-7);
    EXPECT_EQ(edit->text().toStdString(), c.ValidShown);
    // The entry taken as typed takes back the note on the one before.
    EXPECT_EQ(Note(window).toStdString(), "");
    EXPECT_EQ(window.statusBar()->currentMessage().toStdString(), "");
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR"))
        window.grab().save(QString::fromStdString(
            (fs::path(keep) / ("soil_pressure_" + std::string(c.Name) + ".png")).string()));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SoilPressure,
    ::testing::Values(
        TSoilCase{"wall_right", TSoilField::WallRight, "100.00 kN/m\u00B2", "50", "100.00 kN/m\u00B2",
                  "Soil pressure right: 50 is less than the least value allowed; the value became "
                  "100.00 kN/m\u00B2.",
                  100, "150", "150.00 kN/m\u00B2", 150},
        TSoilCase{"wall_left", TSoilField::WallLeft, "100.00 kN/m\u00B2", "50", "100.00 kN/m\u00B2",
                  "Soil pressure left: 50 is less than the least value allowed; the value became "
                  "100.00 kN/m\u00B2.",
                  100, "150", "150.00 kN/m\u00B2", 150},
        TSoilCase{"column", TSoilField::Column, "100.00 kN/m\u00B2", "-5", "0.00 kN/m\u00B2",
                  "Soil pressure: -5 is less than the least value allowed; the value became 0.00 kN/m\u00B2.",
                  0, "150", "150.00 kN/m\u00B2", 150},
        TSoilCase{"us_wall", TSoilField::US, "15.0 psi", "10", "15.0 psi",
                  "Soil pressure: 10 is less than the least value allowed; the value became 15.0 psi.",
                  0.10342136, "150", "150.0 psi", 1.0342136}),
    [](const ::testing::TestParamInfo<TSoilCase>& aInfo) { return std::string(aInfo.param.Name); });

// The project data dialog after a calculation: OK without a change keeps the results and leaves
// the project unchanged; a changed construction project is taken and marks the project changed,
// and the results stay (the title data do not enter the design).
TEST_F(TypedInput, TheProjectDataDialogKeepsTheResults) {
    TPZWMainForm& window = Start();
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    const TBytes results = ResultBytes(Position());
    fData->SetChanged(false);
    Expand(window, TPZWMainForm::ngProjektverwaltung);
    auto* projekt = window.findChild<TfrmEingabeProjekt*>();
    ASSERT_NE(projekt, nullptr);
    OnNextModal([](QWidget& aDialog) { ClickButton(aDialog, QStringLiteral("btnOK")); });
    QTest::mouseClick(projekt->btnShowProjectDataProject, Qt::LeftButton);
    ProcessEvents();
    EXPECT_TRUE(Position().IsBerechnet());
    EXPECT_EQ(ResultBytes(Position()), results);
    EXPECT_FALSE(fData->Changed());

    OnNextModal([](QWidget& aDialog) {
        auto* edit = aDialog.findChild<QLineEdit*>(QStringLiteral("edtBauvorhaben"));
        ASSERT_NE(edit, nullptr);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClicks(edit, QStringLiteral("Bridge"));
        ClickButton(aDialog, QStringLiteral("btnOK"));
    });
    QTest::mouseClick(projekt->btnShowProjectDataProject, Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(fData->Project().FBauvorhaben, "Bridge");
    EXPECT_TRUE(fData->Changed());
    EXPECT_TRUE(Position().IsBerechnet());
    EXPECT_EQ(ResultBytes(Position()), results);
}

// An element slab calculated, then the joint-shear dialog opened and cancelled: the results and
// the chosen product stay, and the project is as it was.
TEST_F(TypedInput, OpeningAndCancellingTheJointDialogKeepsTheResults) {
    TPZWMainForm& window = Start();
    QAction* element = window.FormStart()->SlabTypeMenu()->findChild<QAction*>(QStringLiteral("slabType1"));
    ASSERT_NE(element, nullptr);
    element->trigger();
    ProcessEvents();
    ASSERT_EQ(Position().FBeton->FBauteilposition, btElementDecke);
    // room for the lattice girders
    Type(SlabPage(window).edtPlattendicke, "300");
    Type(SlabPage(window).edtNutzhoehe, "260");
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    const TBytes results = ResultBytes(Position());
    fData->SetChanged(false);
    QToolButton* joint = RibbonButton(window, "actShowShearCapacity");
    ASSERT_NE(joint, nullptr);
    OnNextModal([](QWidget& aDialog) {
        auto* buttons = aDialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(joint, Qt::LeftButton);
    ProcessEvents();
    EXPECT_TRUE(Position().IsBerechnet());
    EXPECT_EQ(ResultBytes(Position()), results);
    EXPECT_FALSE(fData->Changed());

    // An edit in the dialog drops the results while it is open; Cancel puts the slab back, and
    // with it the results and the result page.
    const TAusrichtung orientation = Position().FElementdecke->FAusrichtung;
    bool dropped = false;
    OnNextModal([this, &dropped](QWidget& aDialog) {
        auto* dialog = dynamic_cast<TfrmEingabeSchubtragfaehigkeit*>(&aDialog);
        ASSERT_NE(dialog, nullptr);
        dialog->cbAusrichtung->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->cbAusrichtung,
                        dialog->cbAusrichtung->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
        dropped = !Position().IsBerechnet();
        auto* buttons = aDialog.findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    QTest::mouseClick(joint, Qt::LeftButton);
    ProcessEvents();
    EXPECT_TRUE(dropped);
    EXPECT_EQ(Position().FElementdecke->FAusrichtung, orientation);
    EXPECT_TRUE(Position().IsBerechnet());
    EXPECT_EQ(ResultBytes(Position()), results);
    EXPECT_FALSE(fData->Changed());
    Expand(window, TPZWMainForm::ngErgebnis);
    EXPECT_FALSE(window.findChild<TfrmEingabeErgebnis*>()->redtErgebnis->toPlainText().isEmpty());
}

// The depths typed in x and y on the slab page (219 and 207 mm), then bars entered in the mesh
// and bar dialog: the bars give both directions one depth, h 250 less the cover 25 less half of
// the bars of both directions, 250 - 25 - (12 + 12) / 2 = 213 mm, and OK says that the depths
// changed; opening the dialog again and OK keeps them and says nothing. Bars of 16 mm in x then
// give 250 - 25 - (16 + 12) / 2 = 211 mm to both, and OK says so once.
TEST_F(TypedInput, TheReinforcementDialogGivesBothDirectionsTheDepthOfItsBars) {
    TPZWMainForm& window = Start();
    TfrmEingabeBeton& slab = SlabPage(window);
    QTest::mouseClick(slab.btnNutzhoehe, Qt::LeftButton);
    ProcessEvents();
    Type(slab.edtNutzhoehe_dx, "219");
    Type(slab.edtNutzhoehe_dy, "207");
    TCustomBeton& beton = *Position().FBeton;
    ASSERT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), 219);
    ASSERT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), 207);

    Expand(window, TPZWMainForm::ngBewehrung);
    auto* page = window.findChild<TfrmEingabeBewehrung*>();
    ASSERT_NE(page, nullptr);
    const auto bars = [](int aX, int aY, bool aSwitchOn) {
        return [aX, aY, aSwitchOn](QWidget& aDialog) {
            auto* dialog = dynamic_cast<TfrmEingabeMattenStabBewehrung*>(&aDialog);
            ASSERT_NE(dialog, nullptr);
            if (aSwitchOn) QTest::mouseClick(dialog->chkStabbewehrung, Qt::LeftButton);
            for (auto [box, diameter] : {std::pair{dialog->cbStab1XRichtungDurchmesser, aX},
                                         {dialog->cbStab1YRichtungDurchmesser, aY}}) {
                ASSERT_TRUE(box->isEnabled());
                const int index = box->IndexOfValue(diameter);
                ASSERT_GE(index, 0);
                box->setFocus(Qt::TabFocusReason);
                box->setCurrentIndex(index);
            }
            ClickButton(aDialog, QStringLiteral("btnOK"));
        };
    };
    const auto dialog = [&](std::function<void(QWidget&)> aAnswer) {
        fPagePrompts.Confirmed.clear();
        BackToWindow(window);
        OnNextModal(std::move(aAnswer));
        QTest::mouseClick(page->btnMattenStabBewehrung, Qt::LeftButton);
        ProcessEvents();
    };
    dialog(bars(12, 12, true));
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), 213);
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), 213);
    EXPECT_EQ(fPagePrompts.Confirmed, std::vector<int>{20000308});

    dialog([](QWidget& aDialog) { ClickButton(aDialog, QStringLiteral("btnOK")); });
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), 213);
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), 213);
    EXPECT_EQ(fPagePrompts.Confirmed, std::vector<int>{});

    dialog(bars(16, 12, false));
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), 211);
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), 211);
    EXPECT_EQ(fPagePrompts.Confirmed, std::vector<int>{20000308});
}

// Bars switched on in the mesh and bar dialog recompute the depths from the cover and the bars,
// and the dialog shows them before OK, with the ratios taken from them. Typed on the slab page:
// d_x 227, d_y 211 mm; h 250, top cover 25, bars of 20 mm at 200 mm in x and y: both depths
// 250 - 25 - (20 + 20) / 2 = 205 mm. A_s = pi 10^2 / 0.2 = 1570.80 mm2/m: rho_x = rho_y =
// 1570.80 / (10 * 205) = 0.7662 % (shown 0.77 %). The depths shown are those OK keeps.
TEST_F(TypedInput, TheReinforcementDialogShowsTheDepthsItWritesAndItsRatiosUseThem) {
    TPZWMainForm& window = Start();
    TfrmEingabeBeton& slab = SlabPage(window);
    QTest::mouseClick(slab.btnNutzhoehe, Qt::LeftButton);
    ProcessEvents();
    Type(slab.edtNutzhoehe_dx, "227");
    Type(slab.edtNutzhoehe_dy, "211");
    TCustomBeton& beton = *Position().FBeton;
    ASSERT_DOUBLE_EQ(beton.Plattendicke(), 250);
    ASSERT_DOUBLE_EQ(beton.FBetondeckungOben.GetValueIn(lu_mm), 25);
    ASSERT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), 227);

    Expand(window, TPZWMainForm::ngBewehrung);
    auto* page = window.findChild<TfrmEingabeBewehrung*>();
    ASSERT_NE(page, nullptr);
    QString shownDx, shownDy, shownRhoX, shownRhoY;
    fPagePrompts.Confirmed.clear();
    BackToWindow(window);
    OnNextModal([&](QWidget& aDialog) {
        auto* dialog = dynamic_cast<TfrmEingabeMattenStabBewehrung*>(&aDialog);
        ASSERT_NE(dialog, nullptr);
        QTest::mouseClick(dialog->chkStabbewehrung, Qt::LeftButton);
        for (auto [box, value] : {std::pair{dialog->cbStab1XRichtungDurchmesser, 20},
                                  {dialog->cbStab1YRichtungDurchmesser, 20},
                                  {dialog->cbGrundbewehrungX, 200},
                                  {dialog->cbGrundbewehrungY, 200}}) {
            ASSERT_TRUE(box->isEnabled());
            const int index = box->IndexOfValue(value);
            ASSERT_GE(index, 0);
            box->setFocus(Qt::TabFocusReason);
            box->setCurrentIndex(index);
        }
        // read before OK; a missing depth shows as an empty text
        const auto shown = [dialog](const char* aName) {
            auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(aName));
            return edit ? edit->text() : QString();
        };
        shownDx = shown("edtNutzhoehe_dx");
        shownDy = shown("edtNutzhoehe_dy");
        shownRhoX = dialog->edtRhoX->text();
        shownRhoY = dialog->edtRhoY->text();
        ClickButton(aDialog, QStringLiteral("btnOK"));
    });
    QTest::mouseClick(page->btnMattenStabBewehrung, Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(shownDx, QStringLiteral("205 mm"));
    EXPECT_EQ(shownDy, QStringLiteral("205 mm"));
    EXPECT_EQ(shownRhoX, QStringLiteral("0.77 %"));
    EXPECT_EQ(shownRhoY, QStringLiteral("0.77 %"));
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dx.GetValueIn(lu_mm), 205);
    EXPECT_DOUBLE_EQ(beton.FNutzhoehe_dy.GetValueIn(lu_mm), 205);
    const auto& b = dynamic_cast<const TBewehrungEU&>(*Position().FBewehrung);
    EXPECT_NEAR(b.FRhoX, 0.766242, 5e-6);
    EXPECT_NEAR(b.FRhoY, 0.766242, 5e-6);
    EXPECT_EQ(fPagePrompts.Confirmed, std::vector<int>{20000308});
}

// A wall end under the approval code: an edit of the slab resets the influence length C to the
// computed value min(B, (6 d - min(B, 3 d)) / 2) and says so once, in a note that takes no
// keyboard, so what is typed into the next field stays; an edit that leaves C as it is says
// nothing. With d = 180 mm and B = 1000 mm: min(1000, (1080 - 540) / 2) = 270 mm.
TEST_F(TypedInput, AWallEndSaysOnceThatItsInfluenceLengthWasReset) {
    TPZWMainForm& window = Start();
    ChooseCode(window, bvEC2_Z_90_9_901);
    QAction* wallEnd =
        window.FormStart()->ColumnTypeMenu()->findChild<QAction*>(QStringLiteral("columnType3"));
    ASSERT_NE(wallEnd, nullptr);
    wallEnd->trigger();
    ProcessEvents();
    TCustomStuetze& column = *Position().FStuetze;
    ASSERT_EQ(static_cast<int>(column.FTyp), static_cast<int>(stWandEnde));
    // A wall of 1000 mm: C stays what the wall end began with (200 mm).
    Type(ColumnPage(window).edtStuetzeB, "1000");
    ASSERT_DOUBLE_EQ(column.FB.GetValueIn(lu_mm), 1000);
    ASSERT_DOUBLE_EQ(column.FC.GetValueIn(lu_mm), 200);
    TfrmEingabeBeton& slab = SlabPage(window);
    // The thickness leaves d as it is: C becomes the computed value for d = 200 mm,
    // min(1000, (1200 - 600) / 2) = 300 mm, said once.
    Type(slab.edtPlattendicke, "300");
    EXPECT_DOUBLE_EQ(column.FC.GetValueIn(lu_mm), 300);
    EXPECT_EQ(fPagePrompts.Noticed, std::vector<int>{400268});
    EXPECT_EQ(Note(window), ResText(400268));
    // Another thickness: C is the computed value already, nothing is said.
    Type(slab.edtPlattendicke, "320");
    EXPECT_EQ(fPagePrompts.Noticed, std::vector<int>{400268});
    // The effective depth, left by a click into the cover: C follows it and the note says so
    // once; the cover takes the keys typed right after.
    fPagePrompts.Noticed.clear();
    TypeWithoutLeaving(slab.edtNutzhoehe, "180");
    TypeWithoutLeaving(slab.edtBetonDeckungOben, "42");
    ProcessEvents();
    EXPECT_EQ(slab.edtBetonDeckungOben->text(), QStringLiteral("42"));
    EXPECT_DOUBLE_EQ(column.FC.GetValueIn(lu_mm), 270);
    EXPECT_EQ(fPagePrompts.Noticed, std::vector<int>{400268});
    EXPECT_EQ(fPagePrompts.Confirmed, std::vector<int>{});
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR"))
        window.grab().save(QString::fromStdString((fs::path(keep) / "wall_end_note.png").string()));
}

// A calculation's results are work to keep: Ctrl+N and Ctrl+Q ask first (Cancel keeps the
// window, the project and its results).
TEST_F(TypedInput, NewAndQuitAskAfterACalculation) {
    TPZWMainForm& window = Start();
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    EXPECT_TRUE(fData->Changed());
    EXPECT_TRUE(window.windowTitle().endsWith(QLatin1Char('*'))) << window.windowTitle().toStdString();
    // The keyboard is back with the window once the progress window has gone.
    BackToWindow(window);
    for (Qt::Key key : {Qt::Key_N, Qt::Key_Q}) {
        fPrompts->YesNoCancelAnswers = {IUserPrompts::TAnswer::Cancel};
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : &window, key, Qt::ControlModifier);
        ProcessEvents();
        EXPECT_TRUE(fPrompts->YesNoCancelAnswers.empty()) << "Ctrl+" << static_cast<char>(key);
        EXPECT_TRUE(window.isVisible());
        EXPECT_TRUE(Position().IsBerechnet());
    }
}

// A stored steel grade the list of the code lacks (B500B QRB, an SIA grade, under Eurocode 2)
// is replaced by B500B when the reinforcement page shows the position, like the user's choice:
// the results calculated for the other grade go, and the project counts as changed.
TEST_F(TypedInput, AStoredGradeTheListLacksIsReplacedLikeAChoice) {
    const fs::path file = fDir / "qrb.pzwc";
    {
        TProject project;
        TPZWPosition& position = *project.FPositions->NewPosition(bvEC2);
        position.FBewehrung->FStahlsorte = sstB500BQRB;
        TCustomResultEU* result = position.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
        result->Fvrdc = 0.5;
        result->Fvrdmax = 0.8;
        result->FResultKind = rkPZWNichtErforderlich;
        position.FResultList->SetCurrentResult(result);
        project.SetCurrentPosition(&position);
        project.SaveToFile(file);
    }
    TPZWMainForm& window = Start();
    fPrompts->OpenNames = {file.string()};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
    ProcessEvents();
    ASSERT_EQ(fData->Project().FFileName, fs::absolute(file).string());
    EXPECT_EQ(Position().FBewehrung->FStahlsorte, sstB500B);
    EXPECT_FALSE(Position().IsBerechnet());
    EXPECT_TRUE(fData->Changed());
    EXPECT_TRUE(window.windowTitle().endsWith(QLatin1Char('*'))) << window.windowTitle().toStdString();
}

// A position without a stud-rail solution (5000 kN on the 350 x 200 mm column of 250 mm slab:
// the punching stress exceeds its largest allowed value): the message list names the check that
// failed with its value and its limit, the same numbers the result page shows; F2, whose short
// report cannot be made, says why, as it does for a position not yet calculated.
TEST_F(TypedInput, ANoSolutionNamesTheFailedCheckAndF2SaysWhy) {
    TPZWMainForm& window = Start();
    BackToWindow(window);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F2);
    ProcessEvents();
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_EQ(fPrompts->Informations[0].toStdString(),
              "The report cannot be made: position \"Position 1\" is not calculated.");

    Expand(window, TPZWMainForm::ngBelastung);
    Type(window.findChild<TfrmEingabeBelastung*>()->edtDurchstanzlast, "5000");
    {
        // The question after the ratio search (a steel head, a smaller web spacing) is declined.
        TModalAnswerer decline;
        Calculate(window);
    }
    ASSERT_NE(Position().CurrentResult(), nullptr);
    ASSERT_EQ(static_cast<int>(Position().CurrentResult()->FResultKind),
              static_cast<int>(rkPZWNichtMoeglich));
    Expand(window, TPZWMainForm::ngErgebnis);
    const std::string page =
        window.findChild<TfrmEingabeErgebnis*>()->redtErgebnis->toPlainText().toStdString();
    std::smatch shown;
    ASSERT_TRUE(std::regex_search(page, shown, std::regex("= ([0-9.]+) N/mm.*> .* = ([0-9.]+) N/mm")))
        << page;
    const std::string expected = "No stud-rail solution is possible: v_d = " + shown[1].str() +
                                 " N/mm\u00B2 > v_Rd.c.max = " + shown[2].str() + " N/mm\u00B2";
    EXPECT_GT(std::stod(shown[1].str()), std::stod(shown[2].str()));
    QTableWidget& grid = *window.FormPlausibility()->Grid();
    std::vector<std::string> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (const QTableWidgetItem* item = grid.item(row, column); item && !item->text().isEmpty())
                rows.push_back(item->text().toStdString());
    EXPECT_EQ(std::count(rows.begin(), rows.end(), expected), 1) << ::testing::PrintToString(rows);
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR"))
        window.grab().save(QString::fromStdString((fs::path(keep) / "no_solution_messages.png").string()));

    fPrompts->Informations.clear();
    BackToWindow(window);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F2);
    ProcessEvents();
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_EQ(
        fPrompts->Informations[0].toStdString(),
        "The short report cannot be made: position \"Position 1\" has no stud-rail solution. The message "
        "list names the check that failed; the long report shows the checks.");
    EXPECT_FALSE(window.BackstageOpen());
}

// F3 on a position of a North American code, which has no long report (its command is hidden):
// the key says which reports the code has instead of doing nothing; F2 still makes the short one.
TEST_F(TypedInput, F3OnAUsPositionSaysThatItsCodeHasNoLongReport) {
    TPZWMainForm& window = Start();
    ChooseCode(window, bvACI318_11_US);
    Calculate(window);
    ASSERT_TRUE(Position().IsPrintableShort());
    ASSERT_FALSE(window.Commands().ByName("actLangausdruck")->isVisible());
    fPrompts->Informations.clear();
    BackToWindow(window);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_F3);
    ProcessEvents();
    ASSERT_EQ(fPrompts->Informations.size(), 1u);
    EXPECT_EQ(
        fPrompts->Informations[0].toStdString(),
        "There is no long report under the US and Canadian codes: position \"Position 1\" has its short "
        "report (F2), and several positions the series short report.");
    EXPECT_FALSE(window.BackstageOpen());
}

// The message list of a US slab of 7 in with d = 8 in: each thickness check once, each with the
// values it compared (the thickness the depth and the reinforcement need against h; d = 8 in
// against h = 7 in), no text twice.
TEST_F(TypedInput, EachThicknessCheckIsListedOnceWithItsValues) {
    TPZWMainForm& window = Start();
    ChooseCode(window, bvACI318_11_US);
    Expand(window, TPZWMainForm::ngBeton);
    auto* page = window.findChild<TfrmEingabeBetonUS*>();
    ASSERT_NE(page, nullptr);
    Type(page->edtPlattendicke, "7");
    Type(page->edtNutzhoehe, "8");
    ASSERT_DOUBLE_EQ(Position().FBeton->FPlattendicke.GetValueIn(lu_in), 7);
    QTableWidget& grid = *window.FormPlausibility()->Grid();
    std::vector<std::string> rows;
    for (int row = 0; row < grid.rowCount(); ++row)
        for (int column = 0; column < grid.columnCount(); ++column)
            if (const QTableWidgetItem* item = grid.item(row, column); item && !item->text().isEmpty())
                rows.push_back(item->text().toStdString());
    const std::string depth = "The slab is thinner than the effective depth (8.000 in > 7.000 in)";
    EXPECT_EQ(std::count(rows.begin(), rows.end(), depth), 1) << ::testing::PrintToString(rows);
    const std::string required =
        "The slab is thinner than the effective depth and the cover of the reinforcement "
        "require (";
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                            [&](const std::string& aRow) { return aRow.rfind(required, 0) == 0; }),
              1)
        << ::testing::PrintToString(rows);
    std::vector<std::string> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << ::testing::PrintToString(rows);
    if (const char* keep = std::getenv("PZW_TEST_OUTPUT_DIR"))
        window.grab().save(QString::fromStdString((fs::path(keep) / "us_thickness_messages.png").string()));
}

// A German session shows the decimal comma too: the ratio of the reinforcement page.
TEST_F(TypedInput, AGermanSessionShowsTheDecimalComma) {
    LanguageResources()->SetLanguageselect(lsDE_DE);
    TPZWMainForm& window = Start("de_DE");
    Expand(window, TPZWMainForm::ngBewehrung);
    auto* page = window.findChild<TfrmEingabeBewehrung*>();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->edtRho->text().contains(QLatin1Char(','))) << page->edtRho->text().toStdString();
    EXPECT_FALSE(page->edtRho->text().contains(QLatin1Char('.'))) << page->edtRho->text().toStdString();
}

// ---- one change, one reaction ----------------------------------------------------------------

// What a user's action cost the window: the items delivered to the change handler and how often
// the shared reactions ran while they were (the perimeters, the checks, the start tab, the
// drawing, the position initialised anew).
struct TChangeCost {
    std::vector<int> Items;
    int Perimeters = 0;
    int Checks = 0;
    int StartTab = 0;
    int Drawings = 0;
    int Inits = 0;
    // The items during whose telling a window changed the project (what it stores).
    std::vector<int> WrittenByWindows;
    // The items a window queued while it was told of one.
    std::vector<int> RaisedByWindows;
};

class ChangePath : public TypedInput {
  protected:
    // aAction done as the user does it, the posted redraw let run; what the items it delivered
    // cost, from the first one on (the view a click shows before, as the page's own view, is
    // the click's and not counted). The perimeters built and the initialisations are counted
    // from before the action: what a command does before its first item is the change's too.
    TChangeCost Cost(const std::function<void()>& aAction) {
        TChangeCost cost;
        TChangeCounts before;
        const TPZWPosition::TRebuildCounts position = Position().RebuildCounts();
        TNotifyChangeManager::TNotifyChange handler = fData->OnChange();
        fData->OnChange() = [&, handler](int aItem) {
            if (cost.Items.empty()) before = fData->Counts;
            cost.Items.push_back(aItem);
            handler(aItem);
        };
        // The project as it stands before the windows are told of an item and after, and the
        // items queued meanwhile.
        std::string stored;
        std::size_t queued = 0;
        fData->Counts.AroundPages = [&](bool aPagesTold) {
            TFileIOUtils io(fData->Project());
            std::string now = TFileIOUtils::SaveTreeToText(*io.WriteProject());
            const auto& queue = fData->NotifyChangeManager().Items();
            if (!aPagesTold) {
                stored = std::move(now);
                queued = queue.size();
                return;
            }
            if (now != stored && !cost.Items.empty()) cost.WrittenByWindows.push_back(cost.Items.back());
            for (std::size_t i = queued; i < queue.size(); ++i)
                cost.RaisedByWindows.push_back(queue[i].LastChangedItem);
        };
        aAction();
        ProcessEvents();
        fData->OnChange() = handler;
        fData->Counts.AroundPages = nullptr;
        if (cost.Items.empty()) return cost;
        cost.Perimeters = Position().RebuildCounts().Schnitte - position.Schnitte;
        cost.Inits = Position().RebuildCounts().Reinit - position.Reinit;
        cost.Checks = fData->Counts.PlausibilityRefreshes - before.PlausibilityRefreshes;
        cost.StartTab = fData->Counts.StartTabReactions - before.StartTabReactions;
        cost.Drawings = fData->Counts.DrawingRebuilds - before.DrawingRebuilds;
        return cost;
    }

    // aCost as one change costs: the items aItems delivered in this order, each rebuilding the
    // perimeters, refreshing the checks and telling the start tab once, the drawing rebuilt
    // aDrawings times, and no window writing the project or queuing an item while it was told of
    // an item.
    static void ExpectDeliveredOnce(const TChangeCost& aCost, const std::vector<int>& aItems, int aDrawings) {
        const int items = static_cast<int>(aItems.size());
        EXPECT_EQ(aCost.Items, aItems);
        EXPECT_EQ(aCost.Perimeters, items);
        EXPECT_EQ(aCost.Checks, items);
        EXPECT_EQ(aCost.StartTab, items);
        EXPECT_EQ(aCost.Drawings, aDrawings);
        EXPECT_EQ(aCost.WrittenByWindows, std::vector<int>{});
        EXPECT_EQ(aCost.RaisedByWindows, std::vector<int>{});
    }

    // A modal dialog made the active window, so that clicks give its editors the focus.
    static void ShowActive(QWidget& aDialog) {
        aDialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aDialog));
    }
};

// Each item the handler delivers rebuilds the perimeters once, refreshes the checks once and tells
// the start tab once; the user's action redraws the drawing once; choosing a member or a code
// initialises the position once, and a code's command builds no perimeters of its own before its
// first item (both counted from before the action). What each action delivers: the thickness
// (1105); the start tab's refresh (15) and the member (11); the same refresh and the column type
// (10); the drawing's rebuild (14) and the opening added (1408); the code's own item (104 for SIA
// 262:2013), the code (9) and the rail position the result page's rules keep for the new code
// (1610: delivered by the handler, not queued by the page's list while the pages are bound anew for
// the code). What the user does before (opening a group, typing into an editor) switches the
// drawing to the page's view and is not counted.
TEST_F(ChangePath, EachDeliveredItemRebuildsTheDerivedStateOnce) {
    TPZWMainForm& window = Start();
    struct TCase {
        const char* Action;
        std::function<void()> Before;
        std::function<void()> Do;
        std::vector<int> Items;
        // How often the position is initialised anew.
        int Inits;
        // A modal dialog the counted action is done in: opened, aCounted run in it, closed
        // (none: the action is done in the main window).
        std::function<void(const std::function<void()>& aCounted)> InDialog;
        // How often the drawing is rebuilt.
        int Drawings;
    };
    TfrmEingabeAussparungen* openings = nullptr;
    // The dialog a command opens, aCounted run in it, then Cancel.
    const auto inDialog = [&](const std::function<void()>& aOpen) {
        return [&, aOpen](const std::function<void()>& aCounted) {
            bool ran = false;
            OnNextModal([&](QWidget& aDialog) {
                ShowActive(aDialog);
                aCounted();
                ran = true;
                if (auto* dialog = dynamic_cast<TfrmPZWCustomEingabeFenster*>(&aDialog))
                    QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
                else if (auto* box = aDialog.findChild<QDialogButtonBox*>())
                    QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            });
            aOpen();
            ProcessEvents();
            EXPECT_TRUE(ran);
        };
    };
    const auto modal = [] {
        return dynamic_cast<TfrmPZWCustomEingabeFenster*>(QApplication::activeModalWidget());
    };
    const std::vector<TCase> cases{
        {"thickness typed, the cover clicked",
         [&] { TypeWithoutLeaving(SlabPage(window).edtPlattendicke, "300"); },
         [&] { QTest::mouseClick(SlabPage(window).edtBetonDeckungOben, Qt::LeftButton); },
         {1105},
         0,
         {},
         1},
        {"member chosen",
         [] {},
         [&] { ClickEntry(window.FormStart()->SlabTypeMenu(), QStringLiteral("slabType1")); },
         {15, 11},
         1,
         {},
         1},
        {"column type chosen, the loads open",
         [&] { Expand(window, TPZWMainForm::ngBelastung); },
         [&] {
             ClickEntry(window.FormStart()->ColumnTypeMenu(),
                        QStringLiteral("columnType%1").arg(static_cast<int>(stRund)));
         },
         {15, 10},
         0,
         {},
         1},
        {"opening added",
         [&] {
             Expand(window, TPZWMainForm::ngAussparungen);
             openings = window.findChild<TfrmEingabeAussparungen*>();
         },
         [&] {
             ASSERT_NE(openings, nullptr);
             QTest::mouseClick(openings->btnAddRectangle, Qt::LeftButton);
         },
         {14, 1408},
         0,
         {},
         1},
        {"code switched",
         [&] { fPrompts->YesNoAnswers = {true}; },
         [&] {
             ClickEntry(window.FormStart()->DesignCodeMenu(),
                        QStringLiteral("designCode%1").arg(static_cast<int>(bvSIA262_2013)));
         },
         {104, 9, 1610},
         1,
         {},
         1},
        {"a span typed in the punching-load dialog, the area load clicked",
         [&] { Expand(window, TPZWMainForm::ngBelastung); },
         [&] {
             auto* dialog = dynamic_cast<TfrmEingabeDurchstanzlast*>(modal());
             ASSERT_NE(dialog, nullptr);
             TypeWithoutLeaving(dialog->edtSpannweiteLinks, "7000");
             QTest::mouseClick(dialog->edtFlaechenlast_qk1, Qt::LeftButton);
         },
         {1801},
         0,
         inDialog([&] {
             QTest::mouseClick(window.findChild<TfrmEingabeBelastung*>()->btnDurchstanzlast, Qt::LeftButton);
         }),
         1},
        {"the position's defaults restored in the settings",
         [&] { Position().FEinstellung->FZwischenelemente = true; },
         [&] {
             auto* dialog = dynamic_cast<TfrmEingabeEinstellungen*>(modal());
             ASSERT_NE(dialog, nullptr);
             QTest::mouseClick(dialog->lblVoreinstellungPosition, Qt::LeftButton);
         },
         {1707},
         0,
         inDialog([&] { QTest::mouseClick(RibbonButton(window, "actShowSettings"), Qt::LeftButton); }),
         0},
        {"a foundation plate chosen with the reinforcement open and protection on",
         [&] {
             Expand(window, TPZWMainForm::ngBewehrung);
             dynamic_cast<TBewehrungEU&>(*Position().FBewehrung).FSicherungTotaleinsturz = true;
         },
         [&] {
             ClickEntry(window.FormStart()->SlabTypeMenu(),
                        QStringLiteral("slabType%1").arg(static_cast<int>(btFundamentPlatte)));
         },
         {15, 11},
         1,
         {},
         1},
        {"a bar diameter chosen in the mesh and bar dialog, the bars on",
         [&] {
             Expand(window, TPZWMainForm::ngBewehrung);
             dynamic_cast<TBewehrungEU&>(*Position().FBewehrung).FStabbewehrung = true;
         },
         [&] {
             auto* dialog = dynamic_cast<TfrmEingabeMattenStabBewehrung*>(modal());
             ASSERT_NE(dialog, nullptr);
             TComboEdit* box = dialog->cbStab1XRichtungDurchmesser;
             ASSERT_TRUE(box->isEnabled());
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(box, Qt::Key_Down);
         },
         {1316},
         0,
         inDialog([&] {
             QTest::mouseClick(window.findChild<TfrmEingabeBewehrung*>()->btnMattenStabBewehrung,
                               Qt::LeftButton);
         }),
         1},
    };
    const auto run = [&](const std::vector<TCase>& aCases) {
        for (const TCase& c : aCases) {
            SCOPED_TRACE(c.Action);
            c.Before();
            ProcessEvents();
            TChangeCost cost;
            if (c.InDialog)
                c.InDialog([&] { cost = Cost(c.Do); });
            else
                cost = Cost(c.Do);
            ExpectDeliveredOnce(cost, c.Items, c.Drawings);
            EXPECT_EQ(cost.Inits, c.Inits);
        }
    };
    run(cases);
    EXPECT_DOUBLE_EQ(ThicknessMm(), 300);
    EXPECT_EQ(Position().FBeton->FAussparungen.Count(), 1);
    EXPECT_EQ(Position().Bemessungsvorschrift(), bvSIA262_2013);
    EXPECT_FALSE(dynamic_cast<const TBewehrungEU&>(*Position().FBewehrung).FSicherungTotaleinsturz);

    // The result pages, on the position calculated: another product chosen (1605); with the rails
    // arranged by hand, the angle of a string typed into the grid (the drawing's rebuild 14 the
    // grid asks for, and the cell's item 1604), a string added with the grid's bar (1601, then the
    // rebuild 14: the bar's view of the result plan draws with it); ACI 318 in US customary units
    // chosen (its own item 107, the Eurocode grade its strength list lacks replaced by the slab
    // page's rules, 1114, and the code 9); under ACI 318, on a slab of 14 in, another anchor
    // chosen (1650).
    TfrmEingabeErgebnis* result = nullptr;
    const auto choose = [](TComboEdit* aBox) {
        ASSERT_NE(aBox, nullptr);
        ASSERT_GT(aBox->count(), 1);
        aBox->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(aBox, aBox->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
    };
    const std::vector<TCase> results{
        {"product chosen",
         [&] {
             Calculate(window);
             ASSERT_TRUE(Position().IsBerechnet());
             Expand(window, TPZWMainForm::ngErgebnis);
             result = window.findChild<TfrmEingabeErgebnis*>();
         },
         [&] {
             ASSERT_NE(result, nullptr);
             choose(result->cbGewaehlteSchiene);
         },
         {1605},
         0,
         {},
         1},
        {"string edited by hand",
         [&] {
             ASSERT_NE(result, nullptr);
             ClickCheckBox(result->chkManuellAnordnen);
             ProcessEvents();
             ASSERT_TRUE(Position().FManuellAnordnen);
             ASSERT_GT(result->Schienen().grdSchienen->rowCount(), 0);
         },
         [&] {
             ASSERT_NE(result, nullptr);
             const QString angle = QStringLiteral("5");
             TypeCell(result->Schienen().grdSchienen, 0, TTfrmEingabeErgebnisSchienen::gcSchienenAngle,
                      &angle);
         },
         {14, 1604},
         0,
         {},
         1},
        {"a string added with the grid's bar",
         [] {},
         [&] {
             ASSERT_NE(result, nullptr);
             QTest::mouseClick(result->Schienen().btnAdd, Qt::LeftButton);
         },
         {1601, 14},
         0,
         {},
         1},
        {"code switched to ACI 318",
         [&] { fPrompts->YesNoAnswers = {true}; },
         [&] {
             ClickEntry(window.FormStart()->DesignCodeMenu(),
                        QStringLiteral("designCode%1").arg(static_cast<int>(bvACI318_11_US)));
         },
         {107, 1114, 9},
         1,
         {},
         1},
        {"US anchor chosen",
         [&] {
             ASSERT_EQ(Position().Bemessungsvorschrift(), bvACI318_11_US);
             // a slab that carries the load with stud rails
             Expand(window, TPZWMainForm::ngBeton);
             auto* slab = window.findChild<TfrmEingabeBetonUS*>();
             ASSERT_NE(slab, nullptr);
             Type(slab->edtPlattendicke, "14");
             Type(slab->edtNutzhoehe, "12");
             Calculate(window);
             {
                 std::string messages;
                 const TPlausibilityList& list = *Position().FPlausibilityList;
                 for (std::size_t i = 0; i < list.Count(); ++i) messages += list[i].Description() + "\n";
                 ASSERT_TRUE(Position().IsBerechnet()) << messages;
             }
             Expand(window, TPZWMainForm::ngErgebnis);
         },
         [&] { choose(window.findChild<TfrmEingabeErgebnisUS*>()->cbAnchor); },
         {1650},
         0,
         {},
         1},
    };
    run(results);

    // The drawing of a wall end turned by a quarter with the start tab's button (16): the turn is
    // stored before the windows are told, and the plan is drawn once for it.
    const std::vector<TCase> turn{
        {"the drawing of a wall end turned",
         [&] {
             // chosen once: choosing a column type sets the drawing upright again
             if (Position().FStuetze->FTyp != stWandEnde)
                 ClickEntry(window.FormStart()->ColumnTypeMenu(),
                            QStringLiteral("columnType%1").arg(static_cast<int>(stWandEnde)));
             ASSERT_NE(RibbonButton(window, "actRotate90"), nullptr);
             ASSERT_TRUE(RibbonButton(window, "actRotate90")->isVisible());
         },
         [&] { QTest::mouseClick(RibbonButton(window, "actRotate90"), Qt::LeftButton); },
         {16},
         0,
         {},
         1},
    };
    for (const TGrafikRotation90 after : {gr90, gr180, gr270, gr0}) {
        SCOPED_TRACE(static_cast<int>(after));
        run(turn);
        EXPECT_EQ(static_cast<int>(Position().FGrafikRotation), static_cast<int>(after));
    }
}

// In the joint-shear dialog of an element slab: a girder height typed (the drawing's rebuild 14
// and the height 2007 are delivered) and another design method chosen (1909). Each item rebuilds
// the derived state once; the inclination the height gives and the lever arm of the design
// method are written by the handler, not by the dialog's windows while they are told.
TEST_F(ChangePath, EditsInTheJointDialogAreDeliveredOnce) {
    TPZWMainForm& window = Start();
    ClickEntry(window.FormStart()->SlabTypeMenu(), QStringLiteral("slabType1"));
    ASSERT_EQ(Position().FBeton->FBauteilposition, btElementDecke);
    BackToWindow(window);
    struct TCase {
        const char* Action;
        std::function<void(TfrmEingabeSchubtragfaehigkeit&)> Do;
        std::vector<int> Items;
        int Drawings;
    };
    const TCase cases[] = {
        {"girder height typed",
         [](TfrmEingabeSchubtragfaehigkeit& aDialog) {
             TfrmEingabeGittertraeger* editor = aDialog.EingabeMontagegittertraeger();
             ASSERT_NE(editor, nullptr);
             TypeWithoutLeaving(editor->edtTraegerhoehe, "150");
             QTest::mouseClick(editor->edtTraegerbreite, Qt::LeftButton);
         },
         {14, 2007},
         1},
        {"design method chosen",
         [](TfrmEingabeSchubtragfaehigkeit& aDialog) {
             TComboEdit* box = aDialog.cbECMode;
             ASSERT_TRUE(box->isVisible());
             box->setFocus(Qt::MouseFocusReason);
             QTest::keyClick(box, box->currentIndex() > 0 ? Qt::Key_Up : Qt::Key_Down);
         },
         {1909},
         1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        TChangeCost cost;
        bool ran = false;
        OnNextModal([&](QWidget& aDialog) {
            auto* dialog = dynamic_cast<TfrmEingabeSchubtragfaehigkeit*>(&aDialog);
            ASSERT_NE(dialog, nullptr);
            ShowActive(aDialog);
            ProcessEvents();
            cost = Cost([&] { c.Do(*dialog); });
            ran = true;
            QTest::mouseClick(aDialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        QTest::mouseClick(RibbonButton(window, "actShowShearCapacity"), Qt::LeftButton);
        ProcessEvents();
        ASSERT_TRUE(ran);
        ExpectDeliveredOnce(cost, c.Items, c.Drawings);
        BackToWindow(window);
    }
}

// Each button of the rail grid's bar, clicked on the plan of a calculated position with the rails
// arranged by hand and zoomed in by the mouse wheel, shows the result's plan with its zoom fitted
// again and draws it once: with the redraw of the change its command announces (a string added,
// the strings laid equally, one deleted) or, when the command changes nothing (the automatic
// mode switched), at once.
TEST_F(ChangePath, ABarButtonOfTheRailGridDrawsTheResultPlanOnce) {
    TPZWMainForm& window = Start();
    Position().FEinstellung->FLeistenanordnung = leaAngular;
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    Expand(window, TPZWMainForm::ngErgebnis);
    auto* result = window.findChild<TfrmEingabeErgebnis*>();
    ASSERT_NE(result, nullptr);
    QTest::mouseClick(result->chkManuellAnordnen, Qt::LeftButton);
    ProcessEvents();
    ASSERT_TRUE(Position().FManuellAnordnen);
    TTfrmEingabeErgebnisSchienen& grid = result->Schienen();
    ASSERT_GT(grid.grdSchienen->rowCount(), 1);
    auto& graphic = dynamic_cast<TfrmPZWGraphic&>(window.Graphic());
    const auto scale = [&] {
        return graphic.CurrentGrafik()->Document().CADView()->ClientAreaCamera.SceneScale;
    };
    const struct {
        const char* Name;
        QToolButton* Button;
    } buttons[] = {
        {"add", grid.btnAdd}, {"equal", grid.btnEqual}, {"auto", grid.btnAuto}, {"delete", grid.btnDelete}};
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.Name);
        ASSERT_TRUE(b.Button->isEnabled());
        // the user's own zoom: the wheel turned forward once over the drawing
        QWheelEvent wheel(QPointF(20, 20), graphic.mapToGlobal(QPointF(20, 20)), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&graphic, &wheel);
        const double zoomed = scale();
        const int before = fData->Counts.DrawingRebuilds;
        QTest::mouseClick(b.Button, Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(fData->Counts.DrawingRebuilds - before, 1);
        EXPECT_EQ(graphic.GrafikDetail(), gdResult);
        EXPECT_EQ(graphic.GrafikAnsicht(), ga2D_Draufsicht);
        // the zoom is the fitted one of the plan drawn anew, not the user's
        const double shown = scale();
        EXPECT_NE(shown, zoomed);
        graphic.UpdateGraphicAndResetZoom();
        EXPECT_DOUBLE_EQ(shown, scale());
    }
}

// A cover typed on the slab page over bars entered in the mesh and bar dialog (the dialog not
// open): the depths follow the bars and the editors are bound anew (7) before the cover's own
// item; the top cover also has the bar counts recomputed (the slab page's follow-up 1321). A bar
// count of layer 2 the dialog's count list lacks (1 per metre; the list holds none and 2 to 20)
// becomes the layer's initial count, 5 per metre, once: by the handler with the item 7, not by the
// dialog while it is told of 7 or of 1321.
TEST_F(ChangePath, ACoverTypedOverBarsRepairsTheBarCountOnce) {
    TPZWMainForm& window = Start();
    struct TCase {
        const char* Action;
        TNumberEdit* TfrmEingabeBeton::*Typed;
        TNumberEdit* TfrmEingabeBeton::*Clicked;
        std::vector<int> Items;
    };
    const TCase cases[] = {
        {"top cover typed, the bottom cover clicked",
         &TfrmEingabeBeton::edtBetonDeckungOben,
         &TfrmEingabeBeton::edtBetondeckungUnten,
         {7, 1109, 1321}},
        {"bottom cover typed, the top cover clicked",
         &TfrmEingabeBeton::edtBetondeckungUnten,
         &TfrmEingabeBeton::edtBetonDeckungOben,
         {7, 1110}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Action);
        auto& bars = dynamic_cast<TBewehrungEU&>(*Position().FBewehrung);
        bars.FStabbewehrung = true;
        bars.FEingabeAbstand2 = eatAnzahl;
        bars.FStabbewehrung2_ax.SetValueInGlobalUnit(1, false);
        bars.FStabbewehrung2_ay.SetValueInGlobalUnit(1, false);
        TfrmEingabeBeton& page = SlabPage(window);
        TypeWithoutLeaving(page.*c.Typed, "35");
        const TChangeCost cost = Cost([&] { QTest::mouseClick(page.*c.Clicked, Qt::LeftButton); });
        ExpectDeliveredOnce(cost, c.Items, 1);
        EXPECT_DOUBLE_EQ(bars.FStabbewehrung2_ax.Value(), 5);
        EXPECT_DOUBLE_EQ(bars.FStabbewehrung2_ay.Value(), 5);
    }
}

// What a code switch leaves in the project, for every ordered pair of the menu's codes: the
// position as the first code starts it (a wall end on a foundation plate with covers of 15 mm, so
// that the new code's member defaults raise them and a wall is set up anew), the second code chosen
// in the start tab's menu. The saved project text (its date left out) is pinned by its FNV-1a
// checksum (the texts are written to PZW_CODE_SWITCH_TEXTS, a folder, when that is set), so that a
// change of how often or in which order the switch initialises the position cannot change what it
// holds.
TEST_F(ChangePath, ACodeSwitchLeavesTheProjectAsItWas) {
    const auto fnv1a = [](const std::string& aText) {
        std::uint64_t hash = 14695981039346656037ull;
        for (const unsigned char c : aText) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        return hash;
    };
    struct TCase {
        TBemessungsvorschriftPZW From;
        TBemessungsvorschriftPZW To;
        std::uint64_t Checksum;
    };
    const TCase cases[] = {
        {bvEC2, bvEC2_Z_90_9_901, 0xb32a58b4ae460b16ull},
        {bvEC2, bvSIA262_2013Gutachten, 0x2e00e2a5da15390bull},
        {bvEC2, bvSIA262_2013, 0xd3bb5abfcf3b05f0ull},
        {bvEC2, bvACI318_11_US, 0xba65277359e82670ull},
        {bvEC2, bvACI318_11_SI, 0x8d3123b4876be638ull},
        {bvEC2, bvCSAA23_3_04_US, 0x77498c2cb9404a26ull},
        {bvEC2, bvCSAA23_3_04_SI, 0x3bb6fa6d7de2e6ull},
        {bvEC2_Z_90_9_901, bvEC2, 0x35cd08d35539dbbaull},
        {bvEC2_Z_90_9_901, bvSIA262_2013Gutachten, 0x2e00e2a5da15390bull},
        {bvEC2_Z_90_9_901, bvSIA262_2013, 0xd3bb5abfcf3b05f0ull},
        {bvEC2_Z_90_9_901, bvACI318_11_US, 0xba65277359e82670ull},
        {bvEC2_Z_90_9_901, bvACI318_11_SI, 0x8d3123b4876be638ull},
        {bvEC2_Z_90_9_901, bvCSAA23_3_04_US, 0x77498c2cb9404a26ull},
        {bvEC2_Z_90_9_901, bvCSAA23_3_04_SI, 0x3bb6fa6d7de2e6ull},
        {bvSIA262_2013Gutachten, bvEC2, 0x2348d51753d91703ull},
        {bvSIA262_2013Gutachten, bvEC2_Z_90_9_901, 0x3d3bf1babdca9b97ull},
        {bvSIA262_2013Gutachten, bvSIA262_2013, 0x10677e9e78849283ull},
        {bvSIA262_2013Gutachten, bvACI318_11_US, 0x26a68896be5d78f3ull},
        {bvSIA262_2013Gutachten, bvACI318_11_SI, 0x7f046267963f15b7ull},
        {bvSIA262_2013Gutachten, bvCSAA23_3_04_US, 0xf9a8a1cf0e7f214dull},
        {bvSIA262_2013Gutachten, bvCSAA23_3_04_SI, 0x6af3dc485e10ea45ull},
        {bvSIA262_2013, bvEC2, 0x2348d51753d91703ull},
        {bvSIA262_2013, bvEC2_Z_90_9_901, 0x3d3bf1babdca9b97ull},
        {bvSIA262_2013, bvSIA262_2013Gutachten, 0x183dd58f860dffc6ull},
        {bvSIA262_2013, bvACI318_11_US, 0x26a68896be5d78f3ull},
        {bvSIA262_2013, bvACI318_11_SI, 0x7f046267963f15b7ull},
        {bvSIA262_2013, bvCSAA23_3_04_US, 0xf9a8a1cf0e7f214dull},
        {bvSIA262_2013, bvCSAA23_3_04_SI, 0x6af3dc485e10ea45ull},
        {bvACI318_11_US, bvEC2, 0x25d5754ec302d800ull},
        {bvACI318_11_US, bvEC2_Z_90_9_901, 0x786e5822bf212b84ull},
        {bvACI318_11_US, bvSIA262_2013Gutachten, 0x38041b3afc8e6a80ull},
        {bvACI318_11_US, bvSIA262_2013, 0x2b065ff77d687a1bull},
        {bvACI318_11_US, bvACI318_11_SI, 0xbb85a5b9d1d10aa2ull},
        {bvACI318_11_US, bvCSAA23_3_04_US, 0x823a723ebb11df33ull},
        {bvACI318_11_US, bvCSAA23_3_04_SI, 0x765118f307fb41e0ull},
        {bvACI318_11_SI, bvEC2, 0x57c3c7e5f2383d58ull},
        {bvACI318_11_SI, bvEC2_Z_90_9_901, 0x9a60528d6b60d39cull},
        {bvACI318_11_SI, bvSIA262_2013Gutachten, 0x6e4c462f9f646f80ull},
        {bvACI318_11_SI, bvSIA262_2013, 0x6c0aadb2589961e3ull},
        {bvACI318_11_SI, bvACI318_11_US, 0x945d22f68eb913ebull},
        {bvACI318_11_SI, bvCSAA23_3_04_US, 0x17789107ed20c74bull},
        {bvACI318_11_SI, bvCSAA23_3_04_SI, 0x3ff28877c06d06b2ull},
        {bvCSAA23_3_04_US, bvEC2, 0x25d5754ec302d800ull},
        {bvCSAA23_3_04_US, bvEC2_Z_90_9_901, 0x786e5822bf212b84ull},
        {bvCSAA23_3_04_US, bvSIA262_2013Gutachten, 0x38041b3afc8e6a80ull},
        {bvCSAA23_3_04_US, bvSIA262_2013, 0x2b065ff77d687a1bull},
        {bvCSAA23_3_04_US, bvACI318_11_US, 0x20a983d8020c5925ull},
        {bvCSAA23_3_04_US, bvACI318_11_SI, 0x6107013098561edaull},
        {bvCSAA23_3_04_US, bvCSAA23_3_04_SI, 0x7d1c90eefd692460ull},
        {bvCSAA23_3_04_SI, bvEC2, 0x57c3c7e5f2383d58ull},
        {bvCSAA23_3_04_SI, bvEC2_Z_90_9_901, 0x9a60528d6b60d39cull},
        {bvCSAA23_3_04_SI, bvSIA262_2013Gutachten, 0x6e4c462f9f646f80ull},
        {bvCSAA23_3_04_SI, bvSIA262_2013, 0x6c0aadb2589961e3ull},
        {bvCSAA23_3_04_SI, bvACI318_11_US, 0x4cfe8b8870b6bc95ull},
        {bvCSAA23_3_04_SI, bvACI318_11_SI, 0xb6fa9ca89af79264ull},
        {bvCSAA23_3_04_SI, bvCSAA23_3_04_US, 0x89c8bf243ef9b6f9ull},
    };
    const char* keep = std::getenv("PZW_CODE_SWITCH_TEXTS");
    TPZWMainForm* window = nullptr;
    for (const TCase& c : cases) {
        const std::string name =
            std::to_string(static_cast<int>(c.From)) + "_to_" + std::to_string(static_cast<int>(c.To));
        SCOPED_TRACE(name);
        window = &Start();
        if (Position().Bemessungsvorschrift() != c.From) ChooseCode(*window, c.From);
        if (Position().FBeton->FBauteilposition != btFundamentPlatte)
            ClickEntry(window->FormStart()->SlabTypeMenu(),
                       QStringLiteral("slabType%1").arg(static_cast<int>(btFundamentPlatte)));
        ClickEntry(window->FormStart()->ColumnTypeMenu(),
                   QStringLiteral("columnType%1").arg(static_cast<int>(stWandEnde)));
        Position().FBeton->FBetondeckungOben.SetValueAndUnit(15, lu_mm, false);
        Position().FBeton->FBetondeckungUnten.SetValueAndUnit(15, lu_mm, false);
        fPrompts->YesNoAnswers = {true};
        ClickEntry(window->FormStart()->DesignCodeMenu(),
                   QStringLiteral("designCode%1").arg(static_cast<int>(c.To)));
        ProcessEvents();
        ASSERT_EQ(Position().Bemessungsvorschrift(), c.To);
        TFileIOUtils io(fData->Project());
        // the project's date is the day the test runs
        const std::string text = std::regex_replace(TFileIOUtils::SaveTreeToText(*io.WriteProject()),
                                                    std::regex(R"("FDate":"[^"]*")"), R"("FDate":"")");
        if (keep) {
            std::ofstream out(fs::path(keep) / (name + ".txt"), std::ios::binary);
            out << text;
        }
        EXPECT_EQ(fnv1a(text), c.Checksum) << std::hex << "0x" << fnv1a(text) << "ull";
    }
}

// Calculate clicked again on a calculated position: the run's take-over draws the drawing once
// (the results, the checks and the view of the result each want it shown anew).
TEST_F(ChangePath, CalculateRedrawsTheDrawingOnce) {
    TPZWMainForm& window = Start();
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    const int before = fData->Counts.DrawingRebuilds;
    fPrompts->YesNoAnswers = {true};
    Calculate(window);
    ASSERT_TRUE(Position().IsBerechnet());
    EXPECT_EQ(fData->Counts.DrawingRebuilds - before, 1);
}

}  // namespace
}  // namespace pzw::test
