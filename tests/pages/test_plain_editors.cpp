// The editor binder of the modal dialogs, and the texts the page framework shows.
#include <gtest/gtest.h>

#include <QCursor>
#include <QLabel>
#include <QVBoxLayout>
#include <stdexcept>

#include "page_test_fixture.h"
#include "pages/page_base.h"
#include "pages/plain_editors.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// Value is what the output argument must hold after the call. The test starts it at -1, so a case
// with Found false also expects -1: a text without digits leaves the caller's variable untouched.
struct TExtractCase {
    const char* Text;
    int Min;
    int Max;
    bool Found;
    int Value;
};

class ExtractInteger : public ::testing::TestWithParam<TExtractCase> {};

// The return value only tells whether digits were found. A number outside Min and Max still counts
// as found and is moved to the nearer limit: "400" with a maximum of 300 gives 300, and "5 St."
// with a minimum of 10 gives 10.
TEST_P(ExtractInteger, JoinsTheDigitRuns) {
    const TExtractCase& c = GetParam();
    int value = -1;
    EXPECT_EQ(TPZWCustomEditoren::ExtractInteger(c.Text, value, c.Min, c.Max), c.Found);
    EXPECT_EQ(value, c.Value);
}

// "1,5" gives 15, not 1 or 2: the comma is skipped like any other character that is no digit, and
// the runs "1" and "5" are joined.
INSTANTIATE_TEST_SUITE_P(Texts, ExtractInteger,
                         ::testing::Values(TExtractCase{"x12mm", 0, 1000, true, 12},
                                           TExtractCase{"\u00D812 mm", 0, 1000, true, 12},
                                           TExtractCase{"1,5", 0, 1000, true, 15},
                                           TExtractCase{"abc", 0, 1000, false, -1},
                                           TExtractCase{"400", 0, 300, true, 300},
                                           TExtractCase{"5 St.", 10, 300, true, 10}));

// 99999999999 does not fit into an int. The exception passes through to the caller and the number
// is not cut to the maximum of 10, so callers that pass on typed text have to expect it.
TEST(ExtractIntegerOverflow, TooManyDigitsReachTheCaller) {
    int value = 0;
    EXPECT_THROW(TPZWCustomEditoren::ExtractInteger("99999999999", value, 0, 10), std::out_of_range);
}

// With both limits at 5 the minimum stays in use and the maximum is dropped. The value 2.5 set
// before lies below 5 and is still shown as 2.50, so applying a format does not move the value.
// The blank before the unit comes from the suffix itself.
TEST(PlainEditorFormat, EqualLimitsKeepOnlyTheMinimumAndTheSuffixBringsItsBlank) {
    TNumberEdit edit;
    edit.SetValue(2.5);
    TPZWCustomEditoren::SetFloatFormat(&edit, 2, 5, 5, " mm\u00B2/m", true, true);
    EXPECT_TRUE(edit.NumberFormat().UseMin);
    EXPECT_FALSE(edit.NumberFormat().UseMax);
    EXPECT_EQ(edit.text().toStdString(), "2.50 mm\u00B2/m");
}

class PlainEditorsTest : public test::PageTest {
  protected:
    // A dialog with three edits; the binder records what is committed.
    class TDialogEditors : public TPZWCustomEditoren {
      public:
        TDialogEditors(TdmPZW& aModule, std::vector<double>& aCommitted)
            : TPZWCustomEditoren(aModule), Committed(aCommitted) {}
        // The base handler runs first, so the value recorded is the one the edit holds after the
        // binder has dealt with the exit. Senders that are no number edits give a null cast and
        // are not recorded.
        void ValidateEditExit(QObject* aSender) override {
            TPZWCustomEditoren::ValidateEditExit(aSender);
            if (auto* edit = qobject_cast<TNumberEdit*>(aSender)) Committed.push_back(edit->Value());
        }
        // Only a reference is kept, so the vector must outlive the binder.
        std::vector<double>& Committed;
    };

    void SetUp() override {
        PageTest::SetUp();
        fDialog = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(fDialog.get());
        // The edits are created without a parent. Adding them to the layout makes them children of
        // fDialog, which then deletes them; the raw pointers are valid only as long as the dialog.
        fFirst = new TNumberEdit;
        fSecond = new TNumberEdit;
        fShown = new TNumberEdit;
        fSketch = new QLabel;
        // The minimum size guarantees that the point (100, 50), where a test puts the mouse, lies
        // on the sketch.
        fSketch->setMinimumSize(200, 100);
        for (QWidget* w : std::initializer_list<QWidget*>{fFirst, fSecond, fShown, fSketch})
            layout->addWidget(w);
        fEditors = std::make_unique<TDialogEditors>(*fModule, fCommitted);
        // The number given here is the item the module reports as last changed when the edit
        // commits.
        fEditors->InitValidateEdit(fFirst, 1901);
        fEditors->InitValidateEdit(fSecond, 1902);
        fEditors->InitValidateEdit(fShown, 1903);
        fShown->SetValue(12.5);
        TPZWCustomEditoren::SetReadOnlyLook(fShown);
        ShowActive(*fDialog);
    }
    // The binder goes first, while the edits it is bound to still exist. The dialog then deletes
    // the edits, and the base class, which supplies fModule, is torn down last.
    void TearDown() override {
        fEditors.reset();
        fDialog.reset();
        PageTest::TearDown();
    }

    std::unique_ptr<QWidget> fDialog;
    TNumberEdit* fFirst = nullptr;
    TNumberEdit* fSecond = nullptr;
    TNumberEdit* fShown = nullptr;
    QLabel* fSketch = nullptr;
    // Declared before fEditors, which refers to it: members are destroyed in reverse order, so the
    // vector is still there when the binder goes.
    std::vector<double> fCommitted;
    std::unique_ptr<TDialogEditors> fEditors;
};

// The comparison with a vector of one element also proves that the return key and the loss of
// focus it causes commit once, not twice.
TEST_F(PlainEditorsTest, EnterMovesOnInsideTheDialogAndCommits) {
    TypeInto(fFirst, "7");
    QTest::keyClick(fFirst, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), fSecond);
    EXPECT_EQ(fCommitted, std::vector<double>{7});
    EXPECT_EQ(fModule->LastChangedItem(), 1901);
}

TEST_F(PlainEditorsTest, AClickIntoAReadOnlyDisplaySelectsNothing) {
    EXPECT_TRUE(fShown->isReadOnly());
    // With click focus the tab key passes the display by, while the mouse can still enter it. The
    // click on fFirst below is the contrast: there the whole text gets selected.
    EXPECT_EQ(fShown->focusPolicy(), Qt::ClickFocus);
    QTest::mouseClick(fShown, Qt::LeftButton);
    EXPECT_TRUE(fShown->selectedText().isEmpty());
    QTest::mouseClick(fFirst, Qt::LeftButton);
    EXPECT_EQ(fFirst->selectedText(), fFirst->text());
}

TEST_F(PlainEditorsTest, TheFloatingEditCommitsWhenLeftAndHides) {
    // The floating edit is placed around the mouse pointer, so the pointer has to be over the
    // sketch before the edit is requested.
    QCursor::setPos(fSketch->mapToGlobal(QPoint(100, 50)));
    ASSERT_TRUE(fEditors->InitGrafikEdit(1950, fSketch));
    TNumberEdit* floating = fEditors->GrafikEdit();
    EXPECT_TRUE(floating->isVisible());
    EXPECT_EQ(floating->parentWidget(), fSketch);
    EXPECT_EQ(QApplication::focusWidget(), floating);
    const QPoint centre = floating->geometry().center();
    // The pointer is read back and not assumed to be at (100, 50). It is mapped into the sketch
    // because the edit's geometry is relative to its parent. One pixel of tolerance covers the
    // rounding when an odd size is halved.
    const QPoint mouse = fSketch->mapFromGlobal(QCursor::pos());
    EXPECT_LE(std::abs(centre.x() - mouse.x()), 1);
    EXPECT_LE(std::abs(centre.y() - mouse.y()), 1);
    // Showing the floating edit takes the focus from the edit that had it, which may record a
    // commit; only what follows is to be counted.
    fCommitted.clear();
    QTest::keyClicks(floating, "42");
    fFirst->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(floating->isVisible());
    EXPECT_EQ(fCommitted, std::vector<double>{42});
    EXPECT_EQ(fModule->LastChangedItem(), 1950);
}

TEST_F(PlainEditorsTest, FreeingTheBinderWhileTheFloatingEditHasTheFocusCommitsNothing) {
    ASSERT_TRUE(fEditors->InitGrafikEdit(1950, fSketch));
    QTest::keyClicks(fEditors->GrafikEdit(), "42");
    // (the edit that had the focus before was left, which the dialog saw)
    fCommitted.clear();
    // Taken after the floating edit is open, so that changes reported while opening it do not
    // count.
    const int before = fModule->LastChangedItem();
    // Deleting a widget that has the focus can make it lose the focus on the way. That must not
    // run the commit of the half-typed 42.
    fEditors.reset();
    EXPECT_TRUE(fCommitted.empty());
    EXPECT_EQ(fModule->LastChangedItem(), before);
    // The sketch still lives here, so the floating edit, though its child, must have been removed
    // together with the binder.
    EXPECT_TRUE(fSketch->findChildren<TNumberEdit*>().isEmpty());
}

TEST_F(PlainEditorsTest, InitBindsByClassAndSetsTheTagEvenWhenZero) {
    auto* memo = new TMemoEdit(fDialog.get());
    auto* check = new TCheckEdit(fDialog.get());
    auto* label = new QLabel(fDialog.get());
    // The tag starts at 5, so that reading 0 afterwards proves that Init wrote the zero and did
    // not take it for "no tag". The label is of a class Init does not bind, and its tag stays 0
    // despite the 2003 passed.
    SetTag(check, 5);
    fEditors->Init(memo, 2001);
    fEditors->Init(check, 0);
    fEditors->Init(label, 2003);
    EXPECT_EQ(Tag(memo), 2001);
    EXPECT_EQ(Tag(check), 0);
    EXPECT_EQ(Tag(label), 0);
    check->setChecked(true);
    EXPECT_EQ(fModule->LastChangedItem(), 0);
}

TEST_F(PlainEditorsTest, AListStartsAtItsFirstEntryAndATypedEntryCommitsOnLeaving) {
    class TListEditors : public TPZWCustomEditoren {
      public:
        using TPZWCustomEditoren::TPZWCustomEditoren;
        void JvComboBoxChange(QObject* aSender) override {
            TPZWCustomEditoren::JvComboBoxChange(aSender);
            Changes.push_back(qobject_cast<TComboEdit*>(aSender)->currentIndex());
        }
        void JvComboBoxExit(QObject* aSender) override {
            TPZWCustomEditoren::JvComboBoxExit(aSender);
            Typed.push_back(qobject_cast<TComboEdit*>(aSender)->currentText().toStdString());
        }
        std::vector<int> Changes;
        std::vector<std::string> Typed;
    };
    auto* list = new TComboEdit(fDialog.get());
    list->setEditable(true);
    for (const char* entry : {"\u00D810", "\u00D812", "\u00D814"}) list->addItem(QString::fromUtf8(entry));
    // The last entry is chosen before binding, so index 0 afterwards is the work of InitComboBox.
    // Changes staying empty shows that this reset is not reported as a user's choice.
    list->setCurrentIndex(2);
    list->show();
    TListEditors editors(*fModule);
    editors.InitComboBox(list, 1305);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_TRUE(editors.Changes.empty());
    list->setFocus(Qt::TabFocusReason);
    // Selecting the whole text first makes the typed 16 replace the current entry and not extend
    // it.
    QTest::keyClick(list, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(list, "16");
    fFirst->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(editors.Typed, std::vector<std::string>{"16"});
    int value = 0;
    // 16 lies within 6 and 40 and comes back unchanged.
    ASSERT_TRUE(TPZWCustomEditoren::ExtractInteger(editors.Typed.back(), value, 6, 40));
    EXPECT_EQ(value, 16);
    EXPECT_EQ(fModule->LastChangedItem(), 1305);
}

// ---- texts ------------------------------------------------------------------------------------

TEST(PageTexts, EveryShownTextExistsInEnglishAndGerman) {
    // The folder of the language files comes from the environment; without it the test stops here,
    // before a null pointer is used as a path.
    const char* folder = std::getenv("PZW_LANGUAGE_DIR");
    ASSERT_NE(folder, nullptr);
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        const TGetResources texts(language, folder, nullptr);
        ASSERT_EQ(texts.Errorstate(), esnoerror);
        for (int id : pagetext::kFrameworkTexts) {
            const std::string text = texts.GetRes(id, {});
            EXPECT_FALSE(text.empty()) << id;
            // A lone "?" counts as a missing text just as an empty one does.
            EXPECT_NE(text, "?") << id;
        }
    }
}

}  // namespace
}  // namespace pzw
