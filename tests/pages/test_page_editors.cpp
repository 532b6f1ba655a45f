// The editor binder of the pages driven as a user drives it: typing into number edits bound to
// the slab thickness (160 … 9999 mm) and the joint width (0 … 100 mm) of the current position,
// leaving them, using lists, flags and the mouse wheel.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "page_test_fixture.h"
#include "pages/page_editors.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"

namespace pzw {
namespace {

// These numbers serve as the tag of a control and as the item reported when it changes: a commit
// in the edit tagged 1105 arrives as item 1105 in fDelivered.
constexpr int kFugenbreite = 1104;
constexpr int kPlattendicke = 1105;
constexpr int kGuete = 1117;
constexpr int kFlag = 1118;

// A page binder as the slab page has it, for two of its number edits.
class TSlabEditors : public TPageEditors {
  public:
    using TPageEditors::TPageEditors;

    // Translates an item into the number by which the graphic highlights it, so entering the edit
    // tagged 1105 highlights 530. Other items get 0.
    int SortOrderOf(int aItem) const override {
        return aItem == kPlattendicke ? 530 : aItem == kFugenbreite ? 529 : 0;
    }
    // The base call has to come first, because the tag it gives the edit decides below which
    // quantity is shown. Binding also sets the displayed text, so it doubles as a refresh after
    // the model or the units change.
    void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) override {
        TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
        TCustomBeton& beton = *Position()->FBeton;
        if (Tag(aEdit) == kFugenbreite) ShowQuantity(aEdit, beton.FFugenbreite, {0, 100});
        // limits per unit system, as the pages give them
        const TNumberLimits thickness =
            TLengthValue::GlobalUnit == lu_mm ? TNumberLimits{160, 9999} : TNumberLimits{6, 400};
        // The limits are numbers in the displayed unit. With the millimetre limits left on in
        // inches, an entry of 12.5 would be raised to 160; with 6 to 400 it is kept.
        if (Tag(aEdit) == kPlattendicke) ShowQuantity(aEdit, beton.FPlattendicke, thickness);
    }
    // Picks the model field by the sender's tag and stores the typed number there. Exits counts
    // the calls, which reveals handlers bound twice; FollowUps counts the callback, which runs
    // only when the stored value changed.
    void CurrencyEditExit(QObject* aSender) override {
        TPageEditors::CurrencyEditExit(aSender);
        ++Exits;
        auto* edit = qobject_cast<TNumberEdit*>(aSender);
        TCustomBeton& beton = *Position()->FBeton;
        if (Tag(aSender) == kFugenbreite) CommitQuantity(edit, beton.FFugenbreite);
        if (Tag(aSender) == kPlattendicke) CommitQuantity(edit, beton.FPlattendicke, [this] { ++FollowUps; });
    }
    void ComboBoxChange(QObject* aSender) override {
        TPageEditors::ComboBoxChange(aSender);
        // The mark is read during the call, since it is put back once the selection is done and a
        // later look would miss it.
        ListChanges.push_back(DataModule().NotifyChangeManager().NoUserActionOverride);
    }

    int Exits = 0;
    int FollowUps = 0;
    // One entry per call of the list's handler, so its size also tells how often the handler ran.
    std::vector<bool> ListChanges;
};

class PageEditorsTest : public test::PageTest {
  protected:
    // The order matters: the base provides the module and the position, the model gets its values
    // next, and Bind comes after both because it shows the model's values in the edits.
    void SetUp() override {
        PageTest::SetUp();
        Position().FBeton->FPlattendicke.SetValueInGlobalUnit(250, true);
        Position().FBeton->FFugenbreite.SetValueInGlobalUnit(20, true);
        fPage = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(fPage.get());
        fFuge = new TNumberEdit;
        fDicke = new TNumberEdit;
        fList = new TComboEdit;
        fFlag = new TCheckEdit;
        fFlag->setText(QStringLiteral("flag"));
        fPlain = new QLineEdit;
        for (QWidget* w : std::initializer_list<QWidget*>{fFuge, fDicke, fList, fFlag, fPlain})
            layout->addWidget(w);
        // The values are ten times the index, 0 to 40, so a mix-up of index and value shows in the
        // tests.
        for (int i = 0; i < 5; ++i) fList->AddEntry(QString::number(i), i * 10);
        fEditors = std::make_unique<TSlabEditors>(*fModule);
        fEditors->SetGraphic(&fGraphic);
        Bind();
        // the window opens with the focus on a control that is no editor of the binder
        fPlain->setFocus();
        ShowActive(*fPage);
    }
    // Taken down in reverse: the binder before the widgets it is bound to, and both before the
    // base ends the module they work on.
    void TearDown() override {
        fEditors.reset();
        fPage.reset();
        PageTest::TearDown();
    }
    // Kept apart from SetUp so that a test can bind the same controls again.
    void Bind() {
        fEditors->InitCxCurrencyEdit(fFuge, kFugenbreite);
        fEditors->InitCxCurrencyEdit(fDicke, kPlattendicke);
        fEditors->InitCxComboBox(fList, kGuete);
        fEditors->InitCxCheckBox(fFlag, kFlag);
    }
    // Types aText into aEdit and leaves it with Tab.
    void Enter(TNumberEdit* aEdit, const QString& aText) {
        TypeInto(aEdit, aText);
        PressTab(aEdit);
    }

    std::unique_ptr<QWidget> fPage;
    // This and the other control pointers belong to fPage, which deletes the controls in TearDown;
    // they must not be deleted on their own.
    TNumberEdit* fFuge = nullptr;
    TNumberEdit* fDicke = nullptr;
    TComboEdit* fList = nullptr;
    TCheckEdit* fFlag = nullptr;
    QLineEdit* fPlain = nullptr;
    // Declared before fEditors, which keeps a pointer to it, so it is also destroyed later.
    test::TRecordingGraphic fGraphic;
    std::unique_ptr<TSlabEditors> fEditors;
};

TEST_F(PageEditorsTest, ShowsTheModelValueInTheDisplayUnit) {
    EXPECT_EQ(fDicke->text(), "250 mm");
    EXPECT_EQ(fDicke->NumberFormat().DisplayFormat, "0 mm");
    EXPECT_EQ(fFuge->text(), "20 mm");
    EXPECT_EQ(Tag(fDicke), kPlattendicke);
    // focused, the edit format without the unit
    fDicke->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(fDicke->text(), "250");
    // Focus by Tab selects the whole text, so that typing replaces it.
    EXPECT_EQ(fDicke->selectedText(), "250");
    // Binding and entering an edit must not count as a change of the design.
    EXPECT_TRUE(fDelivered.empty());
}

struct TCommitCase {
    int Item;
    const char* Typed;
    double Stored;
    // Whether a notification is expected. It depends on the stored value, not on the typed text,
    // being different from before.
    bool Reported;
};

// The fixture already derives from the test class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring that base class in a second time.
class PageEditorsCommit : public PageEditorsTest, public ::testing::WithParamInterface<TCommitCase> {};

TEST_P(PageEditorsCommit, LeavingStoresTheClampedValueAndReportsOnlyAChange) {
    const TCommitCase& c = GetParam();
    TNumberEdit* edit = c.Item == kPlattendicke ? fDicke : fFuge;
    // A reference to the model's field, so the read after Enter sees what the commit stored.
    const TLengthValue& field =
        c.Item == kPlattendicke ? Position().FBeton->FPlattendicke : Position().FBeton->FFugenbreite;
    Enter(edit, c.Typed);
    EXPECT_DOUBLE_EQ(field.Value(), c.Stored);
    // the last changed item is set on every leave, the notification only for a change
    EXPECT_EQ(fModule->LastChangedItem(), c.Item);
    EXPECT_EQ(fDelivered, c.Reported ? std::vector<int>{c.Item} : std::vector<int>{});
    EXPECT_EQ(fEditors->Exits, 1);
}

// A clamped entry still counts as a change: "10000" becomes 9999, which differs from 250, and is
// reported. "20.0" differs from the shown text but is the same number 20, so nothing is reported.
INSTANTIATE_TEST_SUITE_P(Typed, PageEditorsCommit,
                         ::testing::Values(TCommitCase{kPlattendicke, "300", 300, true},
                                           // above the maximum: the maximum
                                           TCommitCase{kPlattendicke, "10000", 9999, true},
                                           // no number: the stored value stays, nothing reported
                                           TCommitCase{kPlattendicke, "abc", 250, false},
                                           TCommitCase{kFugenbreite, "abc", 20, false},
                                           // below the minimum 0: the minimum
                                           TCommitCase{kFugenbreite, "-5", 0, true},
                                           // unchanged: nothing reported
                                           TCommitCase{kPlattendicke, "250", 250, false},
                                           TCommitCase{kFugenbreite, "20.0", 20, false}));

TEST_F(PageEditorsTest, AnUnchangedLeaveQueuesNothingAndRunsNoFollowUp) {
    fDicke->setFocus(Qt::TabFocusReason);
    // Left without typing, the edit still runs its exit handler, which sets the last changed item,
    // but it must not mark the module as changed.
    PressTab(fDicke);
    EXPECT_EQ(fModule->LastChangedItem(), kPlattendicke);
    EXPECT_TRUE(fDelivered.empty());
    EXPECT_FALSE(fModule->Changed());
    EXPECT_EQ(fEditors->FollowUps, 0);
    Enter(fDicke, "260");
    EXPECT_EQ(fEditors->FollowUps, 1);
    EXPECT_TRUE(fModule->Changed());
}

TEST_F(PageEditorsTest, EnterMovesOnAndCommitsWithoutReachingTheEdit) {
    // Watches whether the edit sees the key at all. The binder has to take Return before the edit
    // does, or returnPressed would be emitted as well.
    QSignalSpy returns(fFuge, &QLineEdit::returnPressed);
    TypeInto(fFuge, "35");
    QTest::keyClick(fFuge, Qt::Key_Return);
    // Return works like Tab: the focus goes to the next edit, and the focus loss does the commit.
    EXPECT_EQ(QApplication::focusWidget(), fDicke);
    EXPECT_EQ(returns.count(), 0);
    EXPECT_DOUBLE_EQ(Position().FBeton->FFugenbreite.Value(), 35);
    EXPECT_EQ(fDelivered, std::vector<int>{kFugenbreite});
}

TEST_F(PageEditorsTest, EnteringHighlightsTheConstruction) {
    fDicke->setFocus(Qt::TabFocusReason);
    fFuge->setFocus(Qt::TabFocusReason);
    // The list holds the numbers from SortOrderOf, not the tags, in the order in which the edits
    // were entered.
    EXPECT_EQ(fGraphic.Highlighted, (std::vector<int>{530, 529}));
}

// The first click after a Tab would normally drop the selection. It is kept once, so the user can
// still overtype the value; the second click places the caret as usual.
TEST_F(PageEditorsTest, TabThenClickSelectsAllOnceThenTheCaretIsPlaced) {
    fDicke->setFocus(Qt::TabFocusReason);
    const QPoint inside(fDicke->width() / 2, fDicke->height() / 2);
    QTest::mouseClick(fDicke, Qt::LeftButton, {}, inside);
    EXPECT_EQ(fDicke->selectedText(), "250");
    QTest::mouseClick(fDicke, Qt::LeftButton, {}, inside);
    EXPECT_TRUE(fDicke->selectedText().isEmpty());
}

// With the call in SetUp the edit is bound three times. Handlers that added up would give three
// exits instead of one.
TEST_F(PageEditorsTest, BindingAgainReplacesTheHandlers) {
    Bind();
    Bind();
    Enter(fDicke, "270");
    EXPECT_EQ(fEditors->Exits, 1);
    EXPECT_EQ(fDelivered, std::vector<int>{kPlattendicke});
}

// Of five entries 99 is cut to the last index 4, and -5 to -1, which means no selection. The last
// changed item still has its initial -1, so neither the list nor the flag ran a handler.
TEST_F(PageEditorsTest, SilentListSelectionIsClampedAndReportsNothing) {
    TCustomEditors::SilentSetItemIndex_Combo(fList, 99);
    EXPECT_EQ(fList->currentIndex(), 4);
    TCustomEditors::SilentSetItemIndex_Combo(fList, -5);
    EXPECT_EQ(fList->currentIndex(), -1);
    TCustomEditors::SilentCheck_Box(fFlag, true);
    EXPECT_TRUE(fFlag->isChecked());
    EXPECT_TRUE(fEditors->ListChanges.empty());
    EXPECT_EQ(fModule->LastChangedItem(), -1);
}

// The list already stands on index 2, and Qt signals no index change when the same index is set
// again. The report therefore has to be made by the method itself.
TEST_F(PageEditorsTest, SelectingWithoutUserActionStillReportsTheSameEntry) {
    TCustomEditors::SilentSetItemIndex_Combo(fList, 2);
    fEditors->SetItemIndex_NoUserAction(fList, 2);
    EXPECT_EQ(fList->currentIndex(), 2);
    // reported once, while marked as no user action, and the mark is gone afterwards
    EXPECT_EQ(fEditors->ListChanges, std::vector<bool>{true});
    EXPECT_FALSE(fModule->NotifyChangeManager().NoUserActionOverride);
    EXPECT_EQ(fModule->LastChangedItem(), kGuete);
}

// Filling a list selects the stored value silently; a stored value the list lacks falls back on
// the default (else the first entry), which the list's handler gets once to store. An input of
// the design stores it like the user's choice (not marked); a list of the result pages as no
// user action (marked), and the mark is put back as it was afterwards (binding inside such a
// store).
TEST_F(PageEditorsTest, FillingAListReportsOnlyTheFallbackAsNoUserAction) {
    const std::vector<std::pair<QString, int>> entries{{"a", 5}, {"b", 6}, {"c", 7}};
    using TStore = TPageEditors::TListDefault;
    const struct {
        const char* What;
        TStore Store;
        int Value;
        int Default;
        // The mark as it stands before the call; it has to stand the same way afterwards, whatever
        // the fill did in between.
        bool Marked;
        int Selected;
        bool Reported;
        // The mark as the list's handler sees it, which may differ from Marked. In rows that
        // report nothing it is not looked at.
        bool MarkedWhenReported;
    } cases[] = {
        {"stored value listed", TStore::Display, 6, 7, false, 1, false, false},
        {"stored value missing", TStore::Display, 9, 7, false, 2, true, true},
        {"default missing too", TStore::Display, 9, 8, false, 0, true, true},
        {"inside another store", TStore::Display, 9, 7, true, 2, true, true},
        {"an input: stored value listed", TStore::Edit, 6, 7, false, 1, false, false},
        {"an input: stored value missing", TStore::Edit, 9, 7, false, 2, true, false},
        {"an input inside another store", TStore::Edit, 9, 7, true, 2, true, true},
    };
    TNotifyChangeManager& manager = fModule->NotifyChangeManager();
    // For entries 5, 6, 7 the stored 6 selects index 1. The missing 9 falls back on the default 7
    // at index 2, and with the default 8 missing as well, on index 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        // All rows share one list and one binder, so the calls of the row before have to be
        // cleared.
        fEditors->ListChanges.clear();
        fModule->SetChanged(false);
        manager.NoUserActionOverride = c.Marked;
        // The return value tells whether a fallback was handed to the handler, so it has to agree
        // with the recorded calls.
        EXPECT_EQ(fEditors->FillList(fList, entries, c.Value, c.Default, c.Store), c.Reported);
        EXPECT_EQ(fList->currentIndex(), c.Selected);
        EXPECT_EQ(fEditors->ListChanges,
                  c.Reported ? std::vector<bool>{c.MarkedWhenReported} : std::vector<bool>{});
        EXPECT_EQ(manager.NoUserActionOverride, c.Marked);
        manager.NoUserActionOverride = false;
    }
}

TEST_F(PageEditorsTest, UserChangesOfListsAndFlagsAreReported) {
    // Unlike the silent setters, a plain change of the index reaches the handler.
    fList->setCurrentIndex(3);
    EXPECT_EQ(fEditors->ListChanges.size(), 1u);
    EXPECT_EQ(fList->Value().toInt(), 30);
    EXPECT_EQ(fList->IndexOfValue(40), 4);
    EXPECT_EQ(fList->IndexOfValue(45), -1);
    // Clicked near the left edge, because a check box toggles only on its indicator and caption,
    // not on the empty rest of its width.
    QTest::mouseClick(fFlag, Qt::LeftButton, {}, QPoint(6, fFlag->height() / 2));
    EXPECT_TRUE(fFlag->isChecked());
    EXPECT_EQ(fModule->LastChangedItem(), kFlag);
}

TEST_F(PageEditorsTest, AClosedListIgnoresTheWheel) {
    TCustomEditors::SilentSetItemIndex_Combo(fList, 2);
    const QPoint local(fList->width() / 2, fList->height() / 2);
    // One notch down, which on an ordinary combo box would move to the next entry. Ignoring it
    // keeps a value from changing while the user scrolls the page.
    QWheelEvent wheel(local, fList->mapToGlobal(local), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(fList, &wheel);
    EXPECT_EQ(fList->currentIndex(), 2);
    EXPECT_TRUE(fEditors->ListChanges.empty());
}

TEST_F(PageEditorsTest, ASpinEditTakesTheWheelOnlyUnderThePointer) {
    auto* spin = new TSpinEdit(fPage.get());
    spin->setRange(0, 10);
    spin->setValue(5);
    spin->show();
    fEditors->InitCxSpinEdit(spin, 1200);
    const QPoint inside(spin->width() / 2, spin->height() / 2);
    // The local and the global point are passed separately. Both turns use a local point inside
    // the edit, so the difference in the result comes from the global one: outside the value stays
    // 5, inside one notch up makes it 6.
    const auto turn = [spin](QPoint aLocal, QPoint aGlobal) {
        QWheelEvent wheel(aLocal, aGlobal, {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(spin, &wheel);
    };
    turn(inside, spin->mapToGlobal(QPoint(-50, -50)));
    EXPECT_EQ(spin->value(), 5);
    turn(inside, spin->mapToGlobal(inside));
    EXPECT_EQ(spin->value(), 6);
    EXPECT_EQ(fModule->LastChangedItem(), 1200);
}

// Escape commits here instead of discarding: the edit hides, the typed 280 is stored and the
// change is reported once. OnGrafikEditExit gets the edit as sender.
TEST_F(PageEditorsTest, AnEditInTheDrawingHidesOnEscAndCommits) {
    auto* inDrawing = new TNumberEdit(fPage.get());
    inDrawing->show();
    std::vector<QObject*> afterCommit;
    fEditors->OnGrafikEditExit = [&](QObject* aSender) { afterCommit.push_back(aSender); };
    fEditors->InitCxCurrencyEdit_Grafik(inDrawing, kPlattendicke);
    TypeInto(inDrawing, "280");
    QTest::keyClick(inDrawing, Qt::Key_Escape);
    EXPECT_FALSE(inDrawing->isVisible());
    EXPECT_DOUBLE_EQ(Position().FBeton->FPlattendicke.Value(), 280);
    EXPECT_EQ(afterCommit, std::vector<QObject*>{inDrawing});
    EXPECT_EQ(fDelivered, std::vector<int>{kPlattendicke});
}

TEST_F(PageEditorsTest, UsCustomaryUnitsAndTheDecimalComma) {
    // The units change first. The edit is bound again after the new value is set, since its format
    // and limits were made for millimetres.
    SwitchUnitSystem(true);
    FormatSettings().DecimalSeparator = ",";
    Position().FBeton->FPlattendicke.SetValueAndUnit(254, lu_mm, true);
    fEditors->InitCxCurrencyEdit(fDicke, kPlattendicke);
    // 254 mm are 10 in, shown with three decimals. The comma is the decimal separator, so this is
    // ten and not ten thousand.
    EXPECT_EQ(fDicke->text(), "10,000 in");
    Enter(fDicke, "12,5");
    // 12.5 in times 25.4 are 317.5 mm: the typed number is taken in the displayed unit and can be
    // read back in another.
    EXPECT_DOUBLE_EQ(Position().FBeton->FPlattendicke.GetValueIn(lu_mm), 317.5);
    EXPECT_EQ(fDicke->text(), "12,500 in");
}

}  // namespace
}  // namespace pzw
