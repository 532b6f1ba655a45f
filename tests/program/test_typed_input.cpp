// What is typed counts: the program's window with its own pages and the calculation libraries,
// driven as a user drives it. A value typed into an editor and not yet left is what Calculate,
// Save, Close and the other commands work on; a value that cannot be taken is said so at the
// field; the decimal comma of a German session reads as one; dialogs that change nothing keep
// the results; a question an edit raises comes once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <chrono>
#include <filesystem>
#include <thread>

#include "app/calc_library.h"
#include "app/navigation_bar.h"
#include "app_fixture.h"
#include "app_test_support.h"
#include "modal_answer.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_beton.h"
#include "parameter/model/beton.h"
#include "parameter/model/project.h"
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

}  // namespace
}  // namespace pzw::test
