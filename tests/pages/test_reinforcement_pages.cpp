// The reinforcement page, its mesh and bar dialog and the openings page driven as a user drives
// them, in a host that delivers every change notification to the pages as the main window does.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "golden_picture.h"
#include "page_test_fixture.h"
#include "pages/aussparung_rules.h"
#include "pages/bewehrung_rules.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_bewehrung.h"
#include "pages/eingabe_matten_stab_bewehrung.h"
#include "pages/page_prompts.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// Answers each prompt at once with OK or Yes, so that no window waits for a user and the action
// under test goes on. The text ids are kept in the order shown, whatever the kind of prompt, so a
// test can count a message or prove that there was none.
class TPromptRecorder : public IPagePrompts {
  public:
    void Confirm(QWidget*, int aTextId) override { Shown.push_back(aTextId); }
    bool AskOKCancel(QWidget*, int aTextId) override {
        Shown.push_back(aTextId);
        return true;
    }
    TAnswer AskYesNoCancel(QWidget*, int aTextId) override {
        Shown.push_back(aTextId);
        return TAnswer::Yes;
    }
    void Warn(QWidget*, int aTextId) override { Shown.push_back(aTextId); }
    // A notice (a note at the field) is noted as shown as well.
    void Notice(QWidget*, int aTextId) override { Shown.push_back(aTextId); }
    std::vector<int> Shown;
};

class ReinforcementPagesTest : public test::PageTest {
  protected:
    // A failed assertion here keeps the test body from running, while TearDown still runs.
    void SetUp() override {
        PageTest::SetUp();
        const char* folder = std::getenv("PZW_LANGUAGE_DIR");
        ASSERT_NE(folder, nullptr);
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, folder, nullptr);
        // The tests type and compare texts such as "0.5" and "0.29 %", so the separators are fixed
        // and do not depend on the machine's settings.
        FormatSettings().DecimalSeparator = ".";
        FormatSettings().ThousandSeparator = ",";
        SetPagePrompts(&fPrompts);
        fModule->OnChange() = [this](int aItem) {
            // Noted before the delivery, so an item that a page raises while reacting comes after
            // the one that caused it. Tests that look at the last entry rely on this order.
            fDelivered.push_back(aItem);
            test::DeliverToPages(*fModule, fPages, aItem);
        };
        // h = 300 mm, top cover 30 mm
        Position().FBeton->FPlattendicke.SetValueInGlobalUnit(300, false);
        Position().FBeton->FBetondeckungOben.SetValueInGlobalUnit(30, false);
        // 250 mm is also the depth that 20 mm bars in both directions give: 300 - 30 - (20 + 20) /
        // 2. Choosing 12 mm bars therefore changes the depth, to 258 mm, and tests can tell
        // whether it was recomputed.
        Position().FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(250, false);
        Position().FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(250, false);
    }
    // The list used for delivery is emptied before the pages are destroyed, so a notification
    // raised during their destruction reaches no page that is already gone. The prompts are
    // unregistered because the recorder is a member of this fixture and ends with it.
    void TearDown() override {
        fPages.clear();
        fOwned.clear();
        SetPagePrompts(nullptr);
        FreeLanguageResources();
        PageTest::TearDown();
    }

    // Creates a page, binds it to the current position and keeps it until TearDown. Values a test
    // wants the page to start from must be in the model before this call. The page is not shown
    // here; tests that need focus or visible rows call ShowActive afterwards.
    template <class TPage>
    TPage& Host() {
        auto page = CreateForm<TPage>(*fModule);
        page->resize(420, 520);
        page->Init();
        page->UpdateVisibilities();
        TPage& ref = *page;
        // Registered only after Init and UpdateVisibilities, so notifications raised while the
        // page sets itself up are not delivered back to it.
        fPages.push_back(page.get());
        // Moving the unique_ptr does not move the page, so the reference returned and the pointer
        // in fPages stay valid.
        fOwned.push_back(std::move(page));
        return ref;
    }

    // Runs aAction once the dialog's modal loop runs.
    template <class F>
    static void WhenModal(F aAction) {
        // The click that opens the dialog returns only when the dialog has closed, so the action
        // has to be queued before that click. The zero timer fires when the dialog's event loop
        // starts. aAction must close the dialog, or the click never returns. It may capture the
        // test's locals by reference, since the test is still inside the click while it runs.
        QTimer::singleShot(0, [aAction] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            aAction();
        });
    }

    // Opens the list, moves to the entry with aText and takes it with the return key.
    static void Choose(TComboEdit* aBox, const QString& aText) {
        const int target = aBox->findText(aText);
        // A fatal assertion leaves only this helper, not the test that called it. After a missing
        // entry the calling code goes on with the old choice.
        ASSERT_GE(target, 0) << aText.toStdString();
        aBox->setFocus(Qt::TabFocusReason);
        aBox->showPopup();
        QAbstractItemView* view = aBox->view();
        // The entry is marked in the open list and taken with a key, so the box runs through the
        // same signals as for a user, which setting its index directly would not ensure.
        view->setCurrentIndex(aBox->model()->index(target, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(aBox->currentIndex(), target);
    }

    // Types aText into an editable list and leaves it with the tab key.
    static void TypeIntoList(TComboEdit* aBox, const QString& aText) {
        aBox->setFocus(Qt::TabFocusReason);
        QLineEdit* edit = aBox->lineEdit();
        // A box that is not editable has no line edit.
        ASSERT_NE(edit, nullptr);
        edit->selectAll();
        QTest::keyClicks(edit, aText);
        // The tab key takes the focus away, and leaving the box is what commits a typed entry.
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }

    // The space key flips the box, so the result depends on its state before; a second call undoes
    // the first.
    static void Toggle(TCheckEdit* aBox) {
        aBox->setFocus(Qt::TabFocusReason);
        QTest::keyClick(aBox, Qt::Key_Space);
        QApplication::processEvents();
    }

    // Looked up anew on each call, so it follows a test that replaces the current position. The
    // cast throws if the position holds another kind of reinforcement.
    TBewehrungEU& Bewehrung() { return dynamic_cast<TBewehrungEU&>(*Position().FBewehrung); }
    TAussparungList& Openings() { return Position().FBeton->FAussparungen; }

    // 12 mm bars at 150 mm in both directions in the dialog.
    static void EnterBars12At150(TfrmEingabeMattenStabBewehrung& aDialog) {
        // Expects the bars to be switched off before, as Toggle would otherwise switch them off.
        Toggle(aDialog.chkStabbewehrung);
        Choose(aDialog.cbStab1XRichtungDurchmesser, QStringLiteral("12 mm"));
        Choose(aDialog.cbStab1YRichtungDurchmesser, QStringLiteral("12 mm"));
        Choose(aDialog.cbGrundbewehrungX, QStringLiteral("150 mm"));
        Choose(aDialog.cbGrundbewehrungY, QStringLiteral("150 mm"));
    }

    // Not owning: these point to the pages held in fOwned, and both lists are filled together in
    // Host.
    std::vector<TfrmPZWCustomEingabe*> fPages;
    std::vector<std::unique_ptr<TfrmPZWCustomEingabe>> fOwned;
    // Registered by its address in SetUp, so it has to stay in place for the whole test.
    TPromptRecorder fPrompts;
};

// ---- reinforcement page and dialog ------------------------------------------------------------

// Bars 12 mm at 150 mm, h = 300, c = 30 + (12 + 12) / 2 = 42: d = 258 mm;
// A_s = 6² pi / 0.15 = 753.98 mm²/m; rho = 753.98 / (10 * 258) = 0.2922 %.
TEST_F(ReinforcementPagesTest, BarsTwelveAtOneFiftyGiveDepthAreaAndRatio) {
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    TfrmEingabeMattenStabBewehrung& dialog = page.EingabeMattenStabBewehrung();
    // Assertions inside the queued action only leave that action. The flag shows that it was
    // really reached and that the dialog was not closed without any check.
    bool seen = false;
    WhenModal([&] {
        seen = true;
        EnterBars12At150(dialog);
        dialog.edtRho->setFocus(Qt::TabFocusReason);
        // The dialog shows rounded values, 753.98 as 754 and 0.2922 as 0.29, while the model below
        // is checked to keep the finer ones.
        EXPECT_EQ(dialog.edtStab1XRichtung->text().toStdString(), "754 mm²/m");
        EXPECT_EQ(dialog.edtRho->text().toStdString(), "0.29 %");
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    // Blocks until the queued action has pressed OK; everything after it sees the state the dialog
    // left behind.
    QTest::mouseClick(page.btnMattenStabBewehrung, Qt::LeftButton);
    ASSERT_TRUE(seen);
    EXPECT_EQ(dialog.ModalResult(), mrOk);
    EXPECT_NEAR(Position().FBeton->FNutzhoehe_dx.Value(), 258, 1e-9);
    EXPECT_NEAR(Position().FBeton->FNutzhoehe_dy.Value(), 258, 1e-9);
    EXPECT_NEAR(Bewehrung().FStabbewehrung1_Asx.Value(), 753.98, 5e-3);
    EXPECT_NEAR(Bewehrung().FBiegebewehrung_Asyges, 753.98, 5e-3);
    EXPECT_NEAR(Bewehrung().FRhoX, 0.2922, 5e-5);
    // Both directions have the same bars and depth, so the mean ratio equals the ratio in x.
    EXPECT_NEAR(Bewehrung().FRho, 0.2922, 5e-5);
    // the depth was 250 before: the user is told once, and the page shows the new ratio
    EXPECT_EQ(std::count(fPrompts.Shown.begin(), fPrompts.Shown.end(), bewehrungtext::kNutzhoeheNeu), 1);
    // The confirmation is the last item delivered, so the page has already reacted to it when its
    // own ratio edit is read in the next check.
    EXPECT_EQ(fDelivered.back(), item::kBewehrungBestaetigt);
    EXPECT_NEAR(page.edtRho->Value(), 0.2922, 5e-5);
}

TEST_F(ReinforcementPagesTest, TypedSpacingsAreReadAsDigits) {
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    TfrmEingabeMattenStabBewehrung& dialog = page.EingabeMattenStabBewehrung();
    WhenModal([&] {
        Toggle(dialog.chkStabbewehrung);
        // The letter is skipped and the digits are joined, so "1a80" is 180. The list then shows
        // the text in its normal form with the unit.
        TypeIntoList(dialog.cbGrundbewehrungX, QStringLiteral("1a80"));
        EXPECT_NEAR(Bewehrung().FStabbewehrung1_ax.Value(), 180, 1e-9);
        EXPECT_EQ(dialog.cbGrundbewehrungX->currentText().toStdString(), "180 mm");
        // 2000 is above the largest spacing and is cut to 1000.
        TypeIntoList(dialog.cbGrundbewehrungY, QStringLiteral("2000"));
        EXPECT_NEAR(Bewehrung().FStabbewehrung1_ay.Value(), 1000, 1e-9);
        // No digits at all: the stored 180 stays, it is not reset to 0.
        TypeIntoList(dialog.cbGrundbewehrungX, QStringLiteral("abc"));
        EXPECT_NEAR(Bewehrung().FStabbewehrung1_ax.Value(), 180, 1e-9);
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    QTest::mouseClick(page.btnMattenStabBewehrung, Qt::LeftButton);
    // the next opening lists 180 mm between 175 and 200 mm
    dialog.Init();
    // 180 mm is no standard entry. It is added because it is the stored spacing, and it is put in
    // order of size, not at the end.
    const int at = dialog.cbGrundbewehrungX->findText(QStringLiteral("180 mm"));
    ASSERT_GT(at, 0);
    EXPECT_EQ(dialog.cbGrundbewehrungX->itemText(at - 1).toStdString(), "175 mm");
    EXPECT_EQ(dialog.cbGrundbewehrungX->currentIndex(), at);
}

TEST_F(ReinforcementPagesTest, CancelRestoresTheSnapshotAndAnnouncesIt) {
    // The values fit together for the depth of 250 mm: 0.5 * 250 * 10 = 1250 mm²/m, and the mean
    // of 0.5 and 0.6 is sqrt(0.3). They differ from what the bars entered below would give.
    Bewehrung().FRhoX = 0.5;
    Bewehrung().FRhoY = 0.6;
    Bewehrung().FRho = std::sqrt(0.3);
    Bewehrung().FBiegebewehrung_Asxges = 1250;
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    TfrmEingabeMattenStabBewehrung& dialog = page.EingabeMattenStabBewehrung();
    // Taken after the page and the dialog exist, so that anything they write while being set up
    // belongs to the state to be restored.
    const bewehrungpage::TTempParameter before = bewehrungpage::TakeSnapshot(Position());
    WhenModal([&] {
        EnterBars12At150(dialog);
        Choose(dialog.cbStab2AbstandAnzahl, dialog.cbStab2AbstandAnzahl->itemText(1));
        Toggle(dialog.chkMattenbewehrung);
        Choose(dialog.cbMattensorte, dialog.cbMattensorte->itemText(2));
        // Makes sure that the input did move the depth; otherwise finding 250 after the cancel
        // would prove nothing.
        EXPECT_NE(Position().FBeton->FNutzhoehe_dx.Value(), 250);
        QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(page.btnMattenStabBewehrung, Qt::LeftButton);
    const bewehrungpage::TTempParameter after = bewehrungpage::TakeSnapshot(Position());
    // The comparisons are exact, without tolerance: the old values have to be put back as they
    // were, not computed again.
    EXPECT_EQ(after.Stabbewehrung, before.Stabbewehrung);
    EXPECT_EQ(after.Mattenbewehrung, before.Mattenbewehrung);
    EXPECT_EQ(after.Mattensorte, before.Mattensorte);
    EXPECT_EQ(after.Modus2, before.Modus2);
    EXPECT_EQ(after.Stab1dx, before.Stab1dx);
    EXPECT_EQ(after.Stab1ax, before.Stab1ax);
    EXPECT_EQ(after.Asxges, before.Asxges);
    EXPECT_EQ(after.RhoX, before.RhoX);
    EXPECT_EQ(after.Rho, before.Rho);
    EXPECT_EQ(after.Nutzhoehe_dx, 250);
    EXPECT_EQ(fDelivered.back(), item::kMattenAbgebrochen);
    // The depth changed while the dialog was open but is back at 250 after the cancel, so the user
    // must not be told of a new depth.
    EXPECT_TRUE(fPrompts.Shown.empty());
}

// Switching layer 1 to counts sets both values to 2 bars per metre; back to spacings, 0.
TEST_F(ReinforcementPagesTest, RatiosTypedInTheDialogDropTheBars) {
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    TfrmEingabeMattenStabBewehrung& dialog = page.EingabeMattenStabBewehrung();
    WhenModal([&] {
        // The bars are switched on first, so that finding them off at the end shows that the typed
        // ratios dropped them.
        Toggle(dialog.chkStabbewehrung);
        // d = 300 - 30 - 20 = 250 with the default 20 mm bars
        TypeInto(dialog.edtRhoX, QStringLiteral("0.5"));
        PressTab(dialog.edtRhoX);
        TypeInto(dialog.edtRhoY, QStringLiteral("0.8"));
        PressTab(dialog.edtRhoY);
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    QTest::mouseClick(page.btnMattenStabBewehrung, Qt::LeftButton);
    EXPECT_FALSE(Bewehrung().FStabbewehrung);
    // A_s = rho * d * 10: 0.5 * 250 * 10 = 1250 and 0.8 * 250 * 10 = 2000 mm²/m. The mean ratio is
    // the geometric one, sqrt(0.5 * 0.8) = 0.6325.
    EXPECT_NEAR(Bewehrung().FBiegebewehrung_Asxges, 1250, 1e-9);
    EXPECT_NEAR(Bewehrung().FBiegebewehrung_Asyges, 2000, 1e-9);
    EXPECT_NEAR(Bewehrung().FRho, 0.6325, 5e-5);
}

// rho = 0.8 with d = 250: 2000 mm²/m in both directions.
TEST_F(ReinforcementPagesTest, MeanRatioTypedOnThePage) {
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    TypeInto(page.edtRho, QStringLiteral("0.8"));
    // Leaving the edit commits the value; typing alone is not relied on. One mean ratio then sets
    // both directions, as the checks on the x total and the y ratio show.
    PressTab(page.edtRho);
    EXPECT_NEAR(Bewehrung().FRho, 0.8, 1e-12);
    EXPECT_NEAR(Bewehrung().FBiegebewehrung_Asxges, 2000, 1e-9);
    EXPECT_NEAR(Bewehrung().FRhoY, 0.8, 1e-12);
}

TEST_F(ReinforcementPagesTest, ProtectionRowsAndValues) {
    fModule->Project().New(bvSIA262_2013);
    // The new project brings its own position. The module has to be switched to it before the
    // values below are set, so that they land in the position the page will show.
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    Position().FStuetze->FTyp = stEckig;
    Position().FStuetze->FA.SetValueInGlobalUnit(400, false);
    Position().FStuetze->FB.SetValueInGlobalUnit(300, false);
    Position().FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(260, false);
    Position().FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(240, false);
    Position().FBeton->FBetondeckungUnten.SetValueInGlobalUnit(30, false);
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    // Visibility can only be checked once the page itself is shown, since Qt reports a child of a
    // hidden window as not visible.
    EXPECT_TRUE(page.lgSicherungTotaleinsturz->isVisible());
    EXPECT_FALSE(page.lgBeta->isVisible());
    // The list for this code has 11 grades; it has 9 for codes other than the Swiss ones.
    EXPECT_EQ(page.cbStahlsorte->count(), 11);
    Toggle(page.chkSicherungTotaleinsturz);
    EXPECT_TRUE(page.lgBeta->isVisible());
    // d_int is the depth less the bottom cover: 260 - 30 = 230. s_int is the column side less the
    // cover on both sides: 300 - 2 * 30 = 240 in y and 400 - 2 * 30 = 340 in x.
    EXPECT_DOUBLE_EQ(Bewehrung().FDintx, 230);
    EXPECT_DOUBLE_EQ(Bewehrung().FSinty, 240);
    EXPECT_EQ(page.edtSummeStababstaende_sintx->text().toStdString(), "340 mm");
}

TEST_F(ReinforcementPagesTest, GradeWithoutEntryFallsBackToB500B) {
    Bewehrung().FStahlsorte = sstB500BQRB;
    // The fallback is written to the model while the page is being set up, so the list and the
    // stored grade agree before the user does anything.
    auto& page = Host<TfrmEingabeBewehrung>();
    EXPECT_EQ(Bewehrung().FStahlsorte, sstB500B);
    EXPECT_EQ(page.cbStahlsorte->currentText().toStdString(), "B500B");
}

// Entering and leaving the ratio edit without typing keeps the bars and the exact ratio.
TEST_F(ReinforcementPagesTest, PassingThroughTheRatioKeepsTheBars) {
    Bewehrung().FStabbewehrung = true;
    Bewehrung().FStabbewehrung1_dx.SetValueInGlobalUnit(12, false);
    // 0.3016 has more digits than the edit shows. If leaving the edit committed the shown text,
    // the ratio would become 0.30 and the bars would be dropped.
    Bewehrung().FRhoX = 0.3016;
    Bewehrung().FRhoY = 0.3016;
    Bewehrung().FRho = 0.3016;
    auto& page = Host<TfrmEingabeBewehrung>();
    ShowActive(page);
    page.edtRho->setFocus(Qt::TabFocusReason);
    PressTab(page.edtRho);
    EXPECT_TRUE(Bewehrung().FStabbewehrung);
    EXPECT_DOUBLE_EQ(Bewehrung().FRho, 0.3016);
    // Not even a notification may go out, since other pages would react to it as to a real change.
    EXPECT_TRUE(fDelivered.empty());
}

// ---- openings page -----------------------------------------------------------------------------

TEST_F(ReinforcementPagesTest, AtMostTenOpeningsAndRowsRenumberAfterADelete) {
    Position().FStuetze->FB.SetValueInGlobalUnit(400, false);
    auto& page = Host<TfrmEingabeAussparungen>();
    ShowActive(page);
    // Eleven clicks for ten openings: the last one must add nothing.
    for (int i = 0; i < 11; ++i) QTest::mouseClick(page.btnAddRectangle, Qt::LeftButton);
    EXPECT_EQ(Openings().Count(), 10);
    EXPECT_EQ(page.grdOpenings->rowCount(), 10);
    // For a 400 mm column the first opening is centred at -400 and the next one 250 mm further
    // down, at -650.
    EXPECT_NEAR(Openings()[1].MittelPunkt().y, -650, 1e-9);
    for (int i = 0; i < 5; ++i) QTest::mouseClick(page.btnDelete, Qt::LeftButton);
    // nothing focused after a delete: one row at a time
    EXPECT_EQ(Openings().Count(), 9);
    // select rows 2 and 4 with the control key and delete them
    page.grdOpenings->setFocus();
    // visualRect gives the cell in viewport coordinates, so the click has to go to the viewport
    // and not to the table. The row counts from 0: 1 and 3 below are the second and fourth row.
    const auto click = [&](int aRow, Qt::KeyboardModifiers aModifiers) {
        const QRect cell = page.grdOpenings->visualRect(page.grdOpenings->model()->index(aRow, 1));
        QTest::mouseClick(page.grdOpenings->viewport(), Qt::LeftButton, aModifiers, cell.center());
    };
    click(1, Qt::NoModifier);
    click(3, Qt::ControlModifier);
    // Remembered by address before the delete. The same object must turn up in row 1 afterwards,
    // which shows that the rows kept are not built anew and still refer to their own openings.
    const TAussparung* third = page.OpeningOfRow(2);
    QTest::mouseClick(page.btnDelete, Qt::LeftButton);
    ASSERT_EQ(page.grdOpenings->rowCount(), 7);
    EXPECT_EQ(Openings().Count(), 7);
    EXPECT_EQ(page.OpeningOfRow(1), third);
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(page.grdOpenings->item(row, TfrmEingabeAussparungen::gcOpeningID)->text().toInt(), row + 1);
    // After a delete no row is selected, so there is nothing to delete until the user picks a row
    // again.
    EXPECT_FALSE(page.actDelete->isEnabled());
    EXPECT_EQ(fDelivered.back(), item::kAussparungGeloescht);
}

TEST_F(ReinforcementPagesTest, TypedCellsRebuildTheOpening) {
    auto& page = Host<TfrmEingabeAussparungen>();
    ShowActive(page);
    QTest::mouseClick(page.btnAddCircle, Qt::LeftButton);
    const double y = Openings()[0].MittelPunkt().y;
    QTableWidget* grid = page.grdOpenings;
    // Edits a cell of the first row through the table's own editor. F2 opens the editor, which
    // becomes the focus widget, and the return key commits and closes it, so the editor pointer
    // must not be used after that. An empty text clears the cell with the delete key.
    const auto type = [&](int aColumn, const QString& aText) {
        grid->setFocus();
        grid->setCurrentCell(0, aColumn);
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        if (aText.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, aText);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    // A circle has one diameter, so a typed height changes its width as well, and the centre stays
    // where it was.
    type(TfrmEingabeAussparungen::gcOpeningHeight, QStringLiteral("300"));
    EXPECT_NEAR(Openings()[0].Width(), 300, 1e-9);
    EXPECT_NEAR(Openings()[0].MittelPunkt().y, y, 1e-9);
    // 20000 is above the largest size and is cut to 10000.
    type(TfrmEingabeAussparungen::gcOpeningWidth, QStringLiteral("20000"));
    EXPECT_NEAR(Openings()[0].Width(), 10000, 1e-9);
    // A lone minus sign is no number and is read as 0, as is the empty cell below; neither may
    // leave the opening without a valid position.
    type(TfrmEingabeAussparungen::gcOpeningX, QStringLiteral("-"));
    EXPECT_NEAR(Openings()[0].MittelPunkt().x, 0, 1e-9);
    type(TfrmEingabeAussparungen::gcOpeningX, QString());
    EXPECT_NEAR(Openings()[0].MittelPunkt().x, 0, 1e-9);
    EXPECT_EQ(fDelivered.back(), item::kAussparungGeaendert);
}

TEST_F(ReinforcementPagesTest, ColumnBoxDeletesAllOpenings) {
    auto& page = Host<TfrmEingabeAussparungen>();
    ShowActive(page);
    QTest::mouseClick(page.btnAddRectangle, Qt::LeftButton);
    QTest::mouseClick(page.btnAddCircle, Qt::LeftButton);
    EXPECT_TRUE(page.actDeleteAll->isVisible());
    // The request comes in as an item from outside the page, not through its own button. It takes
    // the way through OnChange and the delivery, and both the model and the table have to end up
    // empty.
    fModule->ProjectChanged(item::kAussparungenAlleLoeschen);
    EXPECT_EQ(Openings().Count(), 0);
    EXPECT_EQ(page.grdOpenings->rowCount(), 0);
}

// ---- texts and pictures ------------------------------------------------------------------------

TEST_F(ReinforcementPagesTest, EveryTextShownExists) {
    std::vector<int> ids;
    for (int id : bewehrungtext::kTexts) ids.push_back(id);
    for (int id : aussparungtext::kTexts) ids.push_back(id);
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        // GetRes reads the language loaded last, so each pass loads its language before looking up
        // the ids. TearDown frees what the last pass loaded.
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        for (int id : ids)
            EXPECT_FALSE(GetRes(id).empty()) << id << " in " << LanguageInfo(language).StoredCode;
    }
}

TEST_F(ReinforcementPagesTest, PicturesOfThePagesAndTheDialog) {
    Bewehrung().FStabbewehrung = true;
    Bewehrung().FStabbewehrung1_dx.SetValueInGlobalUnit(12, false);
    Bewehrung().FStabbewehrung1_dy.SetValueInGlobalUnit(12, false);
    Bewehrung().FStabbewehrung1_ax.SetValueInGlobalUnit(150, false);
    Bewehrung().FStabbewehrung1_ay.SetValueInGlobalUnit(150, false);
    // The bars are written straight into the model, so the ratios have to be derived from them
    // before the pages are created and read them.
    Position().SetBewehrungsgradFromReinforcement(pktEU);
    auto& bewehrung = Host<TfrmEingabeBewehrung>();
    auto& aussparungen = Host<TfrmEingabeAussparungen>();
    aussparungen.show();
    QTest::mouseClick(aussparungen.btnAddRectangle, Qt::LeftButton);
    QTest::mouseClick(aussparungen.btnAddCircle, Qt::LeftButton);
    TfrmEingabeMattenStabBewehrung& dialog = bewehrung.EingabeMattenStabBewehrung();
    // The dialog is not opened with the page's button here, so the test binds it itself and calls
    // FormShow below.
    dialog.Init();
    const std::pair<QWidget*, const char*> pictures[] = {
        {&bewehrung, "reinforcement"}, {&aussparungen, "openings"}, {&dialog, "mesh_and_bar_dialog"}};
    for (const auto& [widget, name] : pictures) {
        widget->show();
        if (widget == &dialog) dialog.FormShow();
        QApplication::processEvents();
        // A text cursor or focus frame would make the picture depend on where the focus happened
        // to be. The events are processed again so that the repaint without focus is done before
        // the picture is taken.
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        // The button clicked first keeps a hover frame or not, as the program's earlier tests
        // left the pointer: that button's area is masked.
        test::TGoldenBudget budget;
        if (widget == &aussparungen) budget.Masks = {QRect(0, 0, 172, 24)};
        test::ExpectGoldenPicture(widget->grab().toImage(), QString::fromLatin1(name), budget);
    }
    dialog.hide();
}

}  // namespace
}  // namespace pzw
