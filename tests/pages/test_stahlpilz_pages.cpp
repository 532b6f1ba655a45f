// The steel shear head page, the settings dialog and the order data dialog driven as a user
// drives them, with every change notification delivered to the open windows as the main window
// and the start tab deliver them.
#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <tuple>

#include "app/res_text.h"
#include "data/pzw_registry.h"
#include "page_test_fixture.h"
#include "pages/eingabe_bestelldaten.h"
#include "pages/eingabe_einstellungen.h"
#include "pages/eingabe_stahlpilz.h"
#include "pages/screen_tip.h"
#include "pages/stahlpilz_rules.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// Puts the change path of the program in place of the main window: the module reports an item, the
// item is recorded in fDelivered and then passed to the windows listed in fWindows. Tests
// therefore can check both which changes were sent and how the open windows reacted.
class StahlpilzPagesTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        const char* folder = std::getenv("PZW_LANGUAGE_DIR");
        // Without the folder no texts can be loaded. A fatal failure here makes gtest skip the
        // test body, but TearDown still runs.
        ASSERT_NE(folder, nullptr);
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, folder, nullptr);
        fModule->OnChange() = [this](int aItem) {
            // Recorded before it is passed on, so items that the windows send in reply stand after
            // the one that caused them.
            fDelivered.push_back(aItem);
            test::DeliverToPages(*fModule, fWindows, aItem);
        };
    }
    void TearDown() override {
        // The windows belong to the test body and are already destroyed at this point; the list
        // holds only plain pointers to them, which must not receive a change any more.
        fWindows.clear();
        FreeLanguageResources();
        PageTest::TearDown();
    }

    template <class TWindow>
    std::unique_ptr<TWindow> Host() {
        // Prepares the window in the order the tests need: created, filled from the model by Init,
        // then its visible parts set. It joins fWindows last. The caller owns it and has to keep
        // it alive while changes are sent, or clear the list first.
        auto window = CreateForm<TWindow>(*fModule);
        window->Init();
        window->UpdateVisibilities();
        fWindows.push_back(window.get());
        return window;
    }

    template <class F>
    static void WhenModal(F aAction) {
        // ShowModal does not return until the dialog is closed, so the action has to be queued
        // before that call. The timer fires in the dialog's own event loop. The action must end
        // with a button that closes the dialog, otherwise the test keeps waiting.
        QTimer::singleShot(0, [aAction] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            // Key presses and focus changes need an active window, so the action waits for it.
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            aAction(dialog);
        });
    }

    TStahlpilz& Pilz() { return *Position().FStahlpilz; }
    // Brings lengths to millimetres whatever unit they are stored in, so tests can compare plain
    // numbers.
    static double Mm(const TLengthRecord& aValue) { return aValue.GetValueIn(lu_mm); }

    std::vector<TfrmPZWCustomEingabe*> fWindows;
};

// ---- steel shear head page --------------------------------------------------------------------

TEST_F(StahlpilzPagesTest, TypedWebSpacingAndHeadWidthAreClamped) {
    // Both flags are set before the page is created, so that it starts with a head present and
    // with user values in use.
    Pilz().FIsChecked = true;
    Pilz().FIsUserParameter = true;
    auto page = Host<TfrmEingabeStahlpilz>();
    ShowActive(*page);
    // Shown is null where only the stored value matters and the text in the box is not checked.
    struct TCase {
        TComboEdit* Box;
        const char* Typed;
        double Expected;
        const char* Shown;
    };
    // The spacing is held between 100 and 500 mm, the head width between 500 and 1500 mm. The
    // order of the cases matters: "abc" is no number and expects the 500 left by the case before
    // it.
    const TCase cases[] = {
        {page->cbStegabstand, "50", 100, "100 mm"}, {page->cbStegabstand, "600", 500, "500 mm"},
        {page->cbStegabstand, "abc", 500, nullptr}, {page->cbPilzbreite, "2000", 1500, "1500 mm"},
        {page->cbPilzbreite, "300", 500, "500 mm"},
    };
    for (const TCase& c : cases) {
        TypeInto(c.Box, c.Typed);
        // Leaving the box is what completes the entry; the model is read only after that.
        PressTab(c.Box);
        const double value =
            c.Box == page->cbStegabstand ? Mm(Pilz().FStegabstandasx) : Mm(Pilz().FPilzbreiteUser);
        EXPECT_EQ(value, c.Expected) << c.Typed;
        // One box serves both directions, so the spacing in y must follow the one in x.
        if (c.Box == page->cbStegabstand) {
            EXPECT_EQ(Mm(Pilz().FStegabstandasy), c.Expected);
        }
        if (c.Shown) {
            EXPECT_EQ(c.Box->currentText().toStdString(), c.Shown) << c.Typed;
        }
    }
    // the web spacing was reported, and every steel-head item cleared the head size
    EXPECT_NE(std::find(fDelivered.begin(), fDelivered.end(), 2205), fDelivered.end());
    EXPECT_EQ(Mm(Pilz().Fx), 500);  // user parameters: the head takes the user width
}

// The forced flag makes sense only with a head present, so removing the head must reset it in the
// model and in its check box.
TEST_F(StahlpilzPagesTest, UncheckingTheHeadClearsTheForcedFlag) {
    Pilz().FIsChecked = true;
    Pilz().FForceStahlpilz = true;
    auto page = Host<TfrmEingabeStahlpilz>();
    ShowActive(*page);
    EXPECT_TRUE(page->chkStahlpilzerzwingen->isChecked());
    // The check box is switched with the keyboard, so the page's own reaction runs, not just a
    // change of the model.
    page->chkIsVorhanden->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->chkIsVorhanden, Qt::Key_Space);
    EXPECT_FALSE(Pilz().FIsChecked);
    EXPECT_FALSE(Pilz().FForceStahlpilz);
    EXPECT_FALSE(page->chkStahlpilzerzwingen->isChecked());
    // isVisibleTo asks whether the group would show within its page, independent of whether the
    // page itself is on the screen.
    EXPECT_FALSE(page->lgVorhanden->isVisibleTo(page.get()));
}

TEST_F(StahlpilzPagesTest, AnotherSupportClearsTheFlatPlate) {
    Pilz().FIsChecked = true;
    Pilz().FIsUserParameter = true;
    // The starting state differs from the expected one in each value checked below: precast
    // support, flat plate on and 90 mm. So the reset to slab, no flat plate and 60 mm must come
    // from the change of the box.
    Pilz().FPilzauflagerung = paFertigteil;
    Pilz().FIsFlachblech = true;
    Pilz().Fbbl = TLengthRecord(90, lu_mm);
    auto page = Host<TfrmEingabeStahlpilz>();
    ShowActive(*page);
    EXPECT_TRUE(page->lgPilzauflagerungDetail->isVisibleTo(page.get()));
    page->cbPilzauflagerung->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->cbPilzauflagerung, Qt::Key_Up);  // precast -> slab
    EXPECT_EQ(Pilz().FPilzauflagerung, paPlatte);
    EXPECT_FALSE(Pilz().FIsFlachblech);
    EXPECT_EQ(Mm(Pilz().Fbbl), 60);
    EXPECT_FALSE(page->chkIsFlachblech->isChecked());
    EXPECT_FALSE(page->lgPilzauflagerungDetail->isVisibleTo(page.get()));
}

TEST_F(StahlpilzPagesTest, StoredValuesMissingFromTheListsAreAppended) {
    Pilz().FIsChecked = true;
    Pilz().FIsUserParameter = true;
    // 175 mm and 22 mm are not among the offered choices. The page has to add them, as otherwise a
    // stored value could not be shown.
    Pilz().SetStegabstand(TLengthRecord(175, lu_mm));
    Pilz().FStegdickeUser = TLengthRecord(22, lu_mm);
    auto page = Host<TfrmEingabeStahlpilz>();
    EXPECT_EQ(page->cbStegabstand->itemText(page->cbStegabstand->count() - 1).toStdString(), "175 mm");
    // The added spacing is the last entry and also the selected one.
    EXPECT_EQ(page->cbStegabstand->currentIndex(), page->cbStegabstand->count() - 1);
    EXPECT_EQ(page->cbStegdickeUser->currentText().toStdString(), "22 mm");
}

TEST_F(StahlpilzPagesTest, ConcreteCoverIsClampedAndWritten) {
    Pilz().FIsChecked = true;
    Pilz().FIsUserParameter = true;
    auto page = Host<TfrmEingabeStahlpilz>();
    ShowActive(*page);
    // The cover is held between 0 and 80 mm: 95 becomes 80 and -5 becomes 0. It is stored with the
    // concrete data of the position, not with the steel head.
    TypeInto(page->edtpp, "95");
    PressTab(page->edtpp);
    EXPECT_EQ(Position().FBeton->FEinbindetiefe.GetValueIn(lu_mm), 80);
    TypeInto(page->edtpp, "-5");
    PressTab(page->edtpp);
    EXPECT_EQ(Position().FBeton->FEinbindetiefe.GetValueIn(lu_mm), 0);
}

TEST_F(StahlpilzPagesTest, NothingIsBoundWhereNoHeadIsPossible) {
    // A support with only its right edge set rules out a steel head. The assertion secures this
    // condition, since empty lists would prove nothing if a head were possible.
    Position().FStuetze->FRaender = {srtRechts};
    ASSERT_FALSE(Position().CanStahlpilz());
    auto page = Host<TfrmEingabeStahlpilz>();
    EXPECT_EQ(page->cbVSPTyp->count(), 0);
    EXPECT_EQ(page->cbStegabstand->count(), 0);
}

// ---- settings dialog --------------------------------------------------------------------------

TEST_F(StahlpilzPagesTest, LetterheadDefaultsPerProjectKind) {
    struct TCase {
        TBemessungsvorschriftPZW Code;
        // Numbers of the expected texts; 0 stands for a field that must be empty.
        int Firma1, Adresse2;
    };
    for (const TCase& c :
         {TCase{bvSIA262_2013, 400222, 400225}, TCase{bvEC2, 400332, 400335}, TCase{bvACI318_11_US, 0, 0}}) {
        // The defaults depend on the code of the project, so each case starts a new project and
        // points the module at its position before the dialog is filled.
        fModule->Project().New(c.Code);
        fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
        auto dialog = CreateForm<TfrmEingabeEinstellungen>(*fModule);
        dialog->Init();
        EXPECT_EQ(dialog->edtFirma1->text(), c.Firma1 ? ResText(c.Firma1) : QString());
        EXPECT_EQ(dialog->edtAdresse2->text(), c.Adresse2 ? ResText(c.Adresse2) : QString());
    }
}

TEST_F(StahlpilzPagesTest, OkSendsChangedDefaultsToThePositionAndTheStore) {
    auto dialog = Host<TfrmEingabeEinstellungen>();
    // The option must be off at the start, because the space key only toggles it and the test
    // expects it to be on afterwards.
    ASSERT_FALSE(Position().FEinstellung->FZwischenelemente);
    const TVerlegeart verlegeart = Position().FEinstellung->FVerlegeart;
    // The steps run inside ShowModal below, while dialog is still alive, so it can be captured by
    // reference.
    WhenModal([&](QWidget*) {
        dialog->chkZwischenelemente->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->chkZwischenelemente, Qt::Key_Space);
        // the outer perimeter's own coefficient: its list shows with the first option
        dialog->chkAeussererRundschnitt->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->chkAeussererRundschnitt, Qt::Key_Space);
        EXPECT_TRUE(dialog->cbAeussererRundschnittCrkc->isVisibleTo(dialog.get()));
        EXPECT_EQ(dialog->cbAeussererRundschnittCrkc->currentIndex(), 0);
        dialog->cbVerlegeart->setFocus(Qt::TabFocusReason);
        // Selects the last laying type of the list, which the store must later return as
        // vaUnGeteilt.
        QTest::keyClick(dialog->cbVerlegeart, Qt::Key_End);
        TypeInto(dialog->edtFirma1, "Office One");
        QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    const TEinstellung& e = *Position().FEinstellung;
    EXPECT_TRUE(e.FZwischenelemente);
    EXPECT_TRUE(e.FIsAeussererRundschnittCRkc);
    EXPECT_EQ(e.FAeussererRundschnittCRkc, crk18div1_5);
    // the laying type changes only the default
    EXPECT_EQ(e.FVerlegeart, verlegeart);
    // Each item is searched anywhere in the record, so neither its place nor repeated reports
    // matter.
    for (const int item : {1702, 1715, 1716, 32})
        EXPECT_NE(std::find(fDelivered.begin(), fDelivered.end(), item), fDelivered.end()) << item;
    // A new object reads the settings again, so the values checked come from the store and not
    // from the dialog's fields.
    TPZWRegistry stored(*fSettings);
    stored.LoadFromRegistry(pktEU);
    EXPECT_TRUE(stored.Zwischenelemente);
    EXPECT_EQ(stored.Verlegeart, vaUnGeteilt);
    EXPECT_EQ(stored.Firma1, "Office One");
    EXPECT_EQ(stored.AeussererRundschnittCRkc, crk18div1_5);
}

// The laying-type tip shows the picture of the position's laying type; the perimeter options
// explain themselves in words.
TEST_F(StahlpilzPagesTest, TheSettingsTipsFollowTheLayingType) {
    using P = TScreenTipPicture;
    const std::pair<TVerlegeart, P> cases[] = {{vaStandard, P::VerlegungStandardGeteilt},
                                               {vaGeteiltOptimiert, P::VerlegungOptimiertGeteilt},
                                               {vaUnGeteiltOptimiert, P::VerlegungOptimiertDurchgehend},
                                               {vaUnGeteilt, P::VerlegungStandardDurchgehend}};
    for (const auto& [verlegeart, picture] : cases) {
        // The laying type is set before the dialog is built, and each pass creates a new dialog,
        // so the tip is linked from the current value.
        Position().FEinstellung->FVerlegeart = verlegeart;
        auto dialog = Host<TfrmEingabeEinstellungen>();
        dialog->UpdateVisibilities();
        const TScreenTip* tip = dialog->hscMain->TipOf(dialog->cbVerlegeart);
        ASSERT_NE(tip, nullptr) << verlegeart;
        EXPECT_EQ(tip->Picture, picture) << verlegeart;
        EXPECT_EQ(tip->Header.toStdString(), GetRes(einstellungendialog::VerlegeartTipText(verlegeart)))
            << verlegeart;
        // The plain tool tip has to be empty, otherwise it would compete with the linked one.
        EXPECT_TRUE(dialog->cbVerlegeart->toolTip().isEmpty());
        // The dialog is destroyed at the end of this pass, so its pointer is taken out of the list
        // before that.
        fWindows.clear();
    }
    auto dialog = Host<TfrmEingabeEinstellungen>();
    // Pairs each box with the numbers of its header and its text. The casts give both tuples the
    // same type, which the list requires.
    for (const auto& [box, header, text] :
         {std::tuple{static_cast<QWidget*>(dialog->chkAeussererRundschnitt), 20000009, 20000111},
          std::tuple{static_cast<QWidget*>(dialog->chkKritischerRundschnitt), 20000092, 20000112}}) {
        const TScreenTip* tip = dialog->hscMain->TipOf(box);
        ASSERT_NE(tip, nullptr) << header;
        EXPECT_EQ(tip->Header.toStdString(), GetRes(header));
        EXPECT_EQ(tip->Description.toStdString(), GetRes(text));
        EXPECT_FALSE(tip->Description.isEmpty());
        EXPECT_EQ(tip->Picture, TScreenTipPicture::Keines);
    }
}

// Without a logo file of its own the dialog shows the program's logo as the reports print it
// (441 x 159); a readable file shows itself and the box keeps the picture's shape.
TEST_F(StahlpilzPagesTest, TheLogoBoxShowsTheBuiltInLogoOrTheChosenPicture) {
    const char* data = std::getenv("PZW_DATA_DIR");
    ASSERT_NE(data, nullptr);
    // An empty path stands for no logo of one's own, so the picture comes from the data folder.
    const QImage builtIn = TfrmEingabeEinstellungen::LogoPicture(QString(), data).toImage();
    EXPECT_EQ(builtIn.size(), QSize(441, 159));
    // Looks at every third pixel in both directions, 147 x 53 = 7791 in all. More than 100 that
    // are not white show that something was drawn, without fixing the exact drawing.
    int drawn = 0;
    for (int y = 0; y < builtIn.height(); y += 3)
        for (int x = 0; x < builtIn.width(); x += 3) drawn += builtIn.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_GT(drawn, 100);
    // no logo drawing in the share folder: a white square box
    const QImage blank =
        TfrmEingabeEinstellungen::LogoPicture(QStringLiteral("/no/such/logo.png"), "").toImage();
    // With neither a readable file nor a data folder the result is still a usable picture, checked
    // by its equal sides and its white centre.
    EXPECT_EQ(blank.width(), blank.height());
    EXPECT_EQ(blank.pixelColor(blank.width() / 2, blank.height() / 2), QColor(Qt::white));

    QImage wide(300, 100, QImage::Format_RGB32);
    wide.fill(Qt::darkGreen);
    const QString file =
        QDir(QString::fromLocal8Bit(std::getenv("PZW_TEST_OUTPUT_DIR"))).filePath("wide_logo.png");
    ASSERT_TRUE(wide.save(file));
    // LogoPicture returns a readable file in its own size; fitting it into the box is a separate
    // step, checked below.
    EXPECT_EQ(TfrmEingabeEinstellungen::LogoPicture(file, data).size(), QSize(300, 100));
    TPZWRegistry stored(*fSettings);
    stored.LoadFromRegistry(pktEU);
    // The path goes through the store because the dialog takes its logo from there when it is
    // filled.
    stored.Logo = file.toStdString();
    ASSERT_TRUE(stored.SaveToRegistryOptions());
    auto dialog = Host<TfrmEingabeEinstellungen>();
    EXPECT_EQ(dialog->imgLogo->toolTip(), file);
    // The box is 96 high and its width follows the picture: 300 * 96 / 100 = 288. The label still
    // names the size of the file, not that of the box.
    EXPECT_EQ(dialog->imgLogo->height(), 96);
    EXPECT_EQ(dialog->imgLogo->width(), 288);
    EXPECT_TRUE(dialog->lblLogo->text().endsWith(QStringLiteral("(300 x 100)")))
        << dialog->lblLogo->text().toStdString();
}

TEST_F(StahlpilzPagesTest, CancelChangesNothing) {
    TPZWRegistry before(*fSettings);
    before.LoadFromRegistry(pktEU);
    // A copy, not a reference: a reference would change along with the position and the comparison
    // below could not fail.
    const TEinstellung einstellung = *Position().FEinstellung;
    auto dialog = Host<TfrmEingabeEinstellungen>();
    WhenModal([&](QWidget*) {
        // The same kinds of entry as in the test of the OK button, so that only the button that
        // closes the dialog makes the difference.
        dialog->chkZwischenelemente->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->chkZwischenelemente, Qt::Key_Space);
        dialog->cbVerlegeart->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->cbVerlegeart, Qt::Key_End);
        TypeInto(dialog->edtFirma1, "Office Two");
        QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(Position().FEinstellung->FZwischenelemente, einstellung.FZwischenelemente);
    EXPECT_EQ(Position().FEinstellung->FVerlegeart, einstellung.FVerlegeart);
    TPZWRegistry after(*fSettings);
    after.LoadFromRegistry(pktEU);
    EXPECT_EQ(after.Zwischenelemente, before.Zwischenelemente);
    EXPECT_EQ(after.Verlegeart, before.Verlegeart);
    EXPECT_EQ(after.Firma1, before.Firma1);
    // Item 32 is among those reported after OK; after cancelling it must not have been sent even
    // once.
    EXPECT_EQ(std::count(fDelivered.begin(), fDelivered.end(), 32), 0);
}

TEST_F(StahlpilzPagesTest, PerimeterGroupsOnlyForEurocodeAndPositionTabNotForUs) {
    fModule->Project().New(bvSIA262_2013);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    auto swiss = Host<TfrmEingabeEinstellungen>();
    // The group belongs to the Eurocode only, while the Swiss project still keeps the first tab,
    // which the US project below does not show.
    EXPECT_FALSE(swiss->lgPositionAeussererRundschnitt->isVisibleTo(swiss.get()));
    EXPECT_TRUE(swiss->pcMain->isTabVisible(0));
    fModule->Project().New(bvACI318_11_US);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    auto us = Host<TfrmEingabeEinstellungen>();
    EXPECT_FALSE(us->pcMain->isTabVisible(0));
}

// ---- order data dialog ------------------------------------------------------------------------

TEST_F(StahlpilzPagesTest, OrderDateSwitchAndCancelKeepTheValues) {
    // Refers to the order data of the project itself, so the checks at the end see what the dialog
    // wrote there.
    TBestelldaten& b = *fModule->Project().FBestelldaten;
    b.FBestelldatumEnabled = true;
    b.FBestelldatum = TDate{46000};
    auto dialog = Host<TfrmEingabeBestelldaten>();
    WhenModal([&](QWidget*) {
        // The switch starts on, so the date field can be edited; switching it off must lock the
        // field at once, while the dialog is still open.
        EXPECT_TRUE(dialog->dtpBestelldatum->isEnabled());
        dialog->chkBestelldatum->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog->chkBestelldatum, Qt::Key_Space);
        EXPECT_FALSE(dialog->dtpBestelldatum->isEnabled());
        TypeInto(dialog->edtPlanNummer, "P-17");
        // Leaving the field completes the entry before the dialog is closed.
        PressTab(dialog->edtPlanNummer);
        QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    // Unlike the settings dialog, this one writes entries as they are made, so cancelling does not
    // take them back. Switching the date off keeps its value, which is still 46000.
    EXPECT_FALSE(b.FBestelldatumEnabled);
    EXPECT_EQ(b.FBestelldatum.Value, 46000);
    EXPECT_EQ(b.FPlanNummer, "P-17");
}

// ---- texts ------------------------------------------------------------------------------------

TEST_F(StahlpilzPagesTest, EveryTextIdTheWindowsShowHasATextInBothLanguages) {
    Pilz().FIsChecked = true;
    Pilz().FIsUserParameter = true;
    // Calls LoadResourceStrings as well, so that the labels ask for their texts in the language
    // just loaded.
    const auto setUp = [](TfrmPZWCustomEingabe& aWindow) {
        aWindow.Init();
        aWindow.LoadResourceStrings();
        aWindow.UpdateVisibilities();
    };
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        // Replaces the English texts of the fixture. The windows are created after this, so none
        // of them carries texts from the language before.
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        const auto expectTexts = [&](const char* aWindow, const std::function<void()>& aShow) {
            // The record of requested texts is emptied first, so that what it holds afterwards
            // comes from this one window.
            ClearAskedTextIds();
            aShow();
            // Guards the loop below: if a window asked for no text at all, the loop would have
            // nothing to check and would pass.
            EXPECT_FALSE(AskedTextIds().empty()) << aWindow;
            for (std::int32_t id : AskedTextIds())
                EXPECT_FALSE(GetRes(id).empty())
                    << aWindow << ": text " << id << " in " << LanguageInfo(language).StoredCode;
        };
        // The window is a temporary that lives until the end of this statement. It is therefore
        // created directly and not entered in fWindows, where its pointer would outlive it.
        expectTexts("steel head page", [&] { setUp(*CreateForm<TfrmEingabeStahlpilz>(*fModule)); });
        expectTexts("settings dialog", [&] { setUp(*CreateForm<TfrmEingabeEinstellungen>(*fModule)); });
        expectTexts("order data dialog", [&] { setUp(*CreateForm<TfrmEingabeBestelldaten>(*fModule)); });
    }
}

}  // namespace
}  // namespace pzw
