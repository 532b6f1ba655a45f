// What is typed counts: the program's window with its own pages and the calculation libraries,
// driven as a user drives it. A value typed into an editor and not yet left is what Calculate,
// Save, Close and the other commands work on; a value that cannot be taken is said so at the
// field; the decimal comma of a German session reads as one; dialogs that change nothing keep
// the results; a question an edit raises comes once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/calc_library.h"
#include "app/navigation_bar.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "app_test_support.h"
#include "modal_answer.h"
#include "pages/editor_note.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung_us.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_bewehrung.h"
#include "pages/eingabe_stuetze.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "persist/storage_stream.h"
#include "program/program_parts.h"

namespace pzw::test {
namespace {

namespace fs = std::filesystem;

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

    // A cell of a grid typed into as a user does: a click on it, F2, the text (none: the cell's
    // text as it is) and Return.
    static void TypeCell(QTableWidget* aGrid, int aRow, int aColumn, const QString* aText) {
        const QRect cell = aGrid->visualRect(aGrid->model()->index(aRow, aColumn));
        QTest::mouseClick(aGrid->viewport(), Qt::LeftButton, {}, cell.center());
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

    // The note the window shows now (empty when none is shown).
    static QString Note(TPZWMainForm& aWindow) {
        const QLabel* note = EditorNote(&aWindow);
        return note && note->isVisible() ? note->text() : QString();
    }

    TPZWPosition& Position() { return *fData->GetCurrentPosition(); }
    double ThicknessMm() { return Position().FBeton->FPlattendicke.GetValueIn(lu_mm); }

    TCalcLibraries fLibraries;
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

}  // namespace
}  // namespace pzw::test
