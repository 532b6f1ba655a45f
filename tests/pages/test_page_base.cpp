// The page protocol and the dialog frame, driven as the main window and a user drive them.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "app/change_handling.h"
#include "page_test_fixture.h"
#include "pages/formel_editor.h"
#include "pages/page_base.h"
#include "pages/page_editors.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

using Calls = std::vector<std::string>;

// A page that records the protocol calls that reach it.
class TRecordingPage : public TfrmPZWCustomEingabe {
  public:
    using TfrmPZWCustomEingabe::TfrmPZWCustomEingabe;
    void InitTags() override { Log.push_back("InitTags"); }
    void InitDisplayValues() override { Log.push_back("InitDisplayValues"); }
    // The base runs first, so the label shows the setup mode as the page finds it. The mode is
    // then ended here, which is why SetupModus() is false once Init has returned.
    void BeginSetup() override {
        TfrmPZWCustomEingabe::BeginSetup();
        Log.push_back(SetupModus() ? "BeginSetup(setup)" : "BeginSetup");
        SetSetupModus(false);
    }
    void AfterUpdate() override { Log.push_back("AfterUpdate"); }
    void InitEditoren() override { Log.push_back("InitEditoren"); }
    void UpdateVisibilities() override { Log.push_back("UpdateVisibilities"); }
    // The call is logged before OnNotify runs, so the log keeps its order even if the hook
    // triggers more calls. The hook is tested first because calling an empty std::function throws.
    void NotifyChange(int aItem) override {
        Log.push_back("NotifyChange " + std::to_string(aItem));
        if (OnNotify) OnNotify(aItem);
    }
    void ControlMouseDown(QObject* aSender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) override {
        Pressed.push_back(aSender);
    }
    void BarButtonClick(QObject* aSender) override { BarClicks.push_back(aSender); }

    Calls Log;
    std::vector<QObject*> Pressed;
    // Kept apart from Pressed, so that a tool button reported through the wrong handler shows up
    // in the comparison.
    std::vector<QObject*> BarClicks;
    std::function<void(int)> OnNotify;
};

// The log already holds InitTags when CreateForm returns. A base class constructor could not have
// reached this override, so the call has to come after the page is fully built; a page made
// without CreateForm has to do without that guarantee.
TEST(PageProtocol, CreationRunsInitTagsAndInitRunsItsStepsInOrder) {
    auto page = CreateForm<TRecordingPage>();
    EXPECT_EQ(page->Log, Calls{"InitTags"});
    page->Log.clear();
    page->Init();
    // The "(setup)" label is expected for the second Init as well: setup mode is switched on anew
    // each time, although the first run ended it.
    const Calls once{"InitDisplayValues", "BeginSetup(setup)", "AfterUpdate", "InitEditoren"};
    EXPECT_EQ(page->Log, once);
    EXPECT_FALSE(page->SetupModus());
    // a second Init binds the editors again; the language switch alone does too
    page->Log.clear();
    page->Init();
    EXPECT_EQ(page->Log, once);
    page->Log.clear();
    page->LoadResourceStrings();
    EXPECT_EQ(page->Log, Calls{"InitEditoren"});
}

TEST(PageProtocol, ShowingThePageUpdatesVisibilitiesThenAfterUpdate) {
    auto page = CreateForm<TRecordingPage>();
    // Drops the InitTags entry from the creation, so that the comparison covers the showing alone.
    page->Log.clear();
    page->show();
    EXPECT_EQ(page->Log, (Calls{"UpdateVisibilities", "AfterUpdate"}));
}

TEST(PageProtocol, TheStrongestUpdateRequestOfAnItemWins) {
    auto page = CreateForm<TRecordingPage>();
    // the main window keeps the requests as its change handler does
    TGrafikUpdateAction kept = uaNone;
    // The page only passes each request on; the ranking is done here. RaiseGrafikUpdateAction gets
    // the kept and the new action and returns the stronger one, so uaRebuild after uaReset leaves
    // uaReset in place.
    page->OnSetGrafikUpdateAction = [&](TGrafikUpdateAction a) { kept = RaiseGrafikUpdateAction(kept, a); };
    page->SetGrafikUpdateAction(uaReset);
    page->SetGrafikUpdateAction(uaRebuild);
    EXPECT_EQ(kept, uaReset);
    // without a receiver nothing happens
    kept = uaNone;
    page->OnSetGrafikUpdateAction = nullptr;
    page->SetGrafikUpdateAction(uaReset);
    EXPECT_EQ(kept, uaNone);
}

TEST(PageProtocol, MarkDeviationTurnsRedAndBack) {
    QWidget parent;
    auto* edit = new TNumberEdit(&parent);
    // Read from the edit itself and not written as a fixed colour, because the normal text colour
    // depends on the style and palette in use.
    const QColor normal = edit->palette().color(QPalette::Text);
    // A difference of 0.0001 already counts as a deviation, so the comparison must not be loosened
    // to the precision shown in the edit.
    TfrmPZWCustomEingabe::MarkDeviation(edit, 150, 150.0001);
    EXPECT_EQ(edit->palette().color(QPalette::Text), QColor(Qt::red));
    TfrmPZWCustomEingabe::MarkDeviation(edit, 150, 150);
    EXPECT_EQ(edit->palette().color(QPalette::Text), normal);
}

TEST(PageProtocol, HookedControlsReportMouseDownAndBarButtonsTheirClicks) {
    TRecordingPage page;
    // The layout is set on the page, so addWidget makes each control a child of the page. That
    // lets HookControlHandlers find them below the page, and the page deletes them.
    auto* layout = new QVBoxLayout(&page);
    auto* check = new TCheckEdit;
    auto* label = new QLabel(QStringLiteral("h"));
    auto* number = new TNumberEdit;
    auto* formel = new TFormelEditor;
    auto* grid = new QTableWidget(2, 2);
    auto* bar = new QToolButton;
    auto* plain = new QLineEdit;
    for (QWidget* w : std::initializer_list<QWidget*>{check, label, number, formel, grid, bar, plain})
        layout->addWidget(w);
    page.resize(300, 600);
    page.show();
    page.HookControlHandlers(&page);
    // Hooking twice is deliberate: if the handlers added up, each press would be recorded twice
    // and the lists below would not match.
    page.HookControlHandlers(&page);
    for (QWidget* w : std::initializer_list<QWidget*>{check, label, number, formel, plain})
        QTest::mousePress(w, Qt::LeftButton, {}, QPoint(2, 2));
    // A table is a scroll area whose mouse events arrive at its viewport, so the press is sent
    // there. The page must still be told the table itself as the sender, as the expected list
    // shows.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseClick(bar, Qt::LeftButton);
    // The plain QLineEdit was pressed too but is not reported, and neither is the press that is
    // part of the click on the tool button.
    EXPECT_EQ(page.Pressed, (std::vector<QObject*>{check, label, number, formel, grid}));
    EXPECT_EQ(page.BarClicks, std::vector<QObject*>{bar});
}

TEST(PageProtocol, FocusEditOnlyWhereTheFocusCanGo) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* a = new TNumberEdit;
    auto* b = new TNumberEdit;
    layout->addWidget(a);
    layout->addWidget(b);
    // QApplication::focusWidget() returns a widget only while its window is active, so the window
    // has to be active before the focus is moved.
    test::ShowActive(window);
    b->setEnabled(false);
    TfrmPZWCustomEingabe::FocusEdit(a);
    // A disabled edit and a null pointer are both accepted and leave the focus where it was, on a.
    TfrmPZWCustomEingabe::FocusEdit(b);
    TfrmPZWCustomEingabe::FocusEdit(nullptr);
    EXPECT_EQ(QApplication::focusWidget(), a);
}

// ---- the dialog frame ---------------------------------------------------------------------

class TRecordingDialog : public TfrmPZWCustomEingabeFenster {
  public:
    // The content goes into ClientArea(), apart from the button panel. The edit's key events are
    // recorded to show which keys get past the dialog.
    TRecordingDialog() {
        auto* layout = new QVBoxLayout(ClientArea());
        Edit = new TNumberEdit;
        layout->addWidget(Edit);
        connect(Edit->Events(), &TEditorEvents::keyPressed, this,
                [this](int* aKey) { KeysAtEdit.push_back(*aKey); });
    }
    void NotifyChange(int) override {}
    // Counts the click before the base handles it, since the base call ends the dialog.
    void ButtonOKClick(QObject* aSender) override {
        ++OkClicks;
        TfrmPZWCustomEingabeFenster::ButtonOKClick(aSender);
    }
    TNumberEdit* Edit;
    std::vector<int> KeysAtEdit;
    int OkClicks = 0;
};

// Runs aAction once the dialog's modal loop runs; the dialog's result.
template <class F>
int RunModal(TRecordingDialog& aDialog, F aAction) {
    // ShowModal blocks, so the action is queued beforehand and runs from the dialog's own event
    // loop. Capturing by reference works because this function is still on the stack then. The
    // action has to close the dialog, or ShowModal does not return.
    QTimer::singleShot(0, &aDialog, [&] {
        // Keys and focus need an active window; without the wait the action could run before the
        // dialog has either.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&aDialog));
        aAction();
    });
    return aDialog.ShowModal();
}

TEST(DialogFrame, EscClosesWithCancelAndNeverReachesTheControl) {
    TRecordingDialog dialog;
    const int result = RunModal(dialog, [&] {
        dialog.Edit->setFocus(Qt::TabFocusReason);
        // The 5 proves that keys are recorded at all; only then does the absence of Escape show
        // that the dialog took it first.
        QTest::keyClick(dialog.Edit, Qt::Key_5);
        QTest::keyClick(dialog.Edit, Qt::Key_Escape);
    });
    EXPECT_EQ(result, mrCancel);
    EXPECT_EQ(dialog.KeysAtEdit, std::vector<int>{Qt::Key_5});
    EXPECT_FALSE(dialog.isVisible());
}

// The result set by OK must outlast the closing of the window. The same dialog then runs a second
// time with Cancel, so the first result must not linger either.
TEST(DialogFrame, OkEndsWithOkAlthoughTheDialogIsClosedFirst) {
    TRecordingDialog dialog;
    EXPECT_EQ(RunModal(dialog, [&] { QTest::mouseClick(dialog.btnOK(), Qt::LeftButton); }), mrOk);
    EXPECT_EQ(dialog.OkClicks, 1);
    EXPECT_EQ(RunModal(dialog, [&] { QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton); }), mrCancel);
}

TEST(DialogFrame, ShowingFocusesOk) {
    TRecordingDialog dialog;
    RunModal(dialog, [&] {
        EXPECT_EQ(QApplication::focusWidget(), dialog.btnOK());
        // Needed only to end the modal loop; the result is of no interest here.
        dialog.Close();
    });
}

// Cancel sits 10 pixels from the right edge and OK 6 pixels to its left. When one of them is
// hidden, the remaining one has to move to the 10 pixel position and leave no hole.
TEST(DialogFrame, ButtonsSitAtTheRightEdge) {
    TRecordingDialog dialog;
    dialog.show();
    const int width = dialog.pnlBottom()->width();
    ASSERT_EQ(width, 684);
    // The space right of a button: with the width 684, a button ending at 674 gives 10.
    const auto rightGap = [&](QPushButton* b) { return width - (b->x() + b->width()); };
    EXPECT_EQ(rightGap(dialog.btnCancel()), 10);
    EXPECT_EQ(dialog.btnCancel()->x() - (dialog.btnOK()->x() + dialog.btnOK()->width()), 6);
    EXPECT_EQ(dialog.btnOK()->y(), 11);
    dialog.ShowButtonCancel(false);
    EXPECT_EQ(rightGap(dialog.btnOK()), 10);
    // Cancel has to be back before OK is hidden, otherwise no button would be left to measure.
    dialog.ShowButtonCancel(true);
    dialog.ShowButtonOK(false);
    EXPECT_EQ(rightGap(dialog.btnCancel()), 10);
    dialog.ShowButtons(false);
    EXPECT_TRUE(dialog.pnlBottom()->isHidden());
}

TEST(DialogFrame, CaptionsComeFromTheLanguageFiles) {
    const char* folder = std::getenv("PZW_LANGUAGE_DIR");
    // The folder of the language files comes from the environment. The test stops here if it is
    // not set, since the null pointer would be passed on as the folder.
    ASSERT_NE(folder, nullptr);
    TRecordingDialog dialog;
    for (const auto& [language, title, cancel] :
         {std::tuple{lsEN_GB, "PZW", "Cancel"}, std::tuple{lsDE_DE, "PZW", "Abbrechen"}}) {
        InitLanguageResources(LanguageInfo(language).StoredCode, folder, nullptr);
        // The dialog was built before any language was loaded, so it has to fetch its captions
        // again after each switch. The Cancel caption differs between the two languages and shows
        // that the switch took effect.
        dialog.LoadResourceStrings();
        EXPECT_EQ(dialog.windowTitle().toStdString(), title);
        EXPECT_EQ(dialog.btnOK()->text().toStdString(), "OK");
        EXPECT_EQ(dialog.btnCancel()->text().toStdString(), cancel);
    }
    // The loaded texts are shared by the whole program; freeing them keeps the German ones from
    // reaching later tests.
    FreeLanguageResources();
}

// ---- a message box during a change notification --------------------------------------------

class TThicknessEditors : public TPageEditors {
  public:
    using TPageEditors::TPageEditors;
    // The base binds the edit first; then the model's value is shown with the limits 160 and 9999.
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override {
        TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
        ShowQuantity(aEdit, Position()->FBeton->FPlattendicke, {160, 9999});
    }
    void CurrencyEditExit(QObject* aSender) override {
        TPageEditors::CurrencyEditExit(aSender);
        CommitQuantity(qobject_cast<TNumberEdit*>(aSender), Position()->FBeton->FPlattendicke);
    }
};

class MessageBoxInNotification : public test::PageTest {};

// The box runs its own event loop in the middle of a notification and takes the focus from the
// edit. A normal focus loss would commit the typed 300 and start a second change run inside the
// first. Both have to wait until the user really leaves the edit.
TEST_F(MessageBoxInNotification, NeitherCommitsTheFocusedEditorNorNestsAChangeRun) {
    Position().FBeton->FPlattendicke.SetValueInGlobalUnit(250, true);
    TRecordingPage page;
    auto* layout = new QVBoxLayout(&page);
    auto* thickness = new TNumberEdit;
    auto* next = new TNumberEdit;
    layout->addWidget(thickness);
    layout->addWidget(next);
    TThicknessEditors editors(*fModule);
    editors.InitCxCurrencyEdit(thickness, 1105);
    int depth = 0;
    int deepest = 0;
    std::vector<double> seenInBox;
    // Assigning OnChange replaces the receiver, so this one fills fDelivered itself. depth counts
    // the handlers now running; a nested run would bring deepest to 2.
    fModule->OnChange() = [&](int aItem) {
        ++depth;
        deepest = std::max(deepest, depth);
        fDelivered.push_back(aItem);
        page.NotifyChange(aItem);
        --depth;
    };
    // the page asks a question for item 999, while the thickness edit holds typed text
    page.OnNotify = [&](int aItem) {
        if (aItem != 999) return;
        // Queued before the box opens, because information() blocks. It fires in the box's loop,
        // reads the model while the edit has lost the focus, and then accepts the box so that the
        // notification can go on.
        QTimer::singleShot(0, [&] {
            seenInBox.push_back(Position().FBeton->FPlattendicke.Value());
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
        });
        QMessageBox::information(&page, QStringLiteral("PZW"), QStringLiteral("?"));
    };
    ShowActive(page);
    // The text is typed but the edit is not left, so the model still holds 250 when the
    // notification starts.
    TypeInto(thickness, "300");
    fModule->ProjectChanged(999);
    EXPECT_EQ(seenInBox, std::vector<double>{250});
    EXPECT_DOUBLE_EQ(Position().FBeton->FPlattendicke.Value(), 250);
    EXPECT_EQ(fDelivered, std::vector<int>{999});
    // back in the page the user leaves the edit: now it commits, in a run of its own
    ShowActive(page);
    PressTab(thickness);
    EXPECT_DOUBLE_EQ(Position().FBeton->FPlattendicke.Value(), 300);
    EXPECT_EQ(fDelivered, (std::vector<int>{999, 1105}));
    EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace pzw
