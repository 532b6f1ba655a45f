// The pages of the North American codes driven as a user drives them, in a host that delivers
// every change notification to the pages as the main window does: bar sizes and the effective
// depths they lower, the strength lists and the concrete type, the mean effective depth, the
// limits of thickness and soil pressure, the wall rows of the load page, the result page's
// anchor, count and spacing lists, the texts of every id shown, and pictures.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLabel>
#include <QTextEdit>
#include <QToolButton>
#include <cstdlib>
#include <tuple>

#include "data/pzw_db.h"
#include "golden_picture.h"
#include "page_test_fixture.h"
#include "pages/eingabe_belastung_us.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_bewehrung_us.h"
#include "pages/eingabe_ergebnis_us.h"
#include "pages/formel_editor.h"
#include "pages/page_prompts.h"
#include "pages/screen_tip.h"
#include "pages/text_format.h"
#include "pages/us_page_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// The same GUID text goes into the catalogue through AddAnchor and into FAnkertyp of the results
// through AddResult. The result page finds an anchor's name only if both sides use the same
// constant.
constexpr const char* kGuid38 = "{6F1D3C52-0001-4000-8000-000000000101}";
constexpr const char* kGuid12 = "{6F1D3C52-0001-4000-8000-000000000102}";

// Stands in for the dialogs so that no test waits for a click. Questions are answered with OK or
// Yes, so the code under test takes the confirmed path, and each text id is kept in the order of
// the calls.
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
    // Nothing here empties the list between two steps of a test. A test that checks a second step
    // clears it first, as NewBarSizeLowersBothEffectiveDepthsOnce does.
    std::vector<int> Shown;
};

// Each test gets its own project, catalogue and pages. A test writes the model first, then hosts
// the pages that read it, and then types or chooses in them; changes raised on the way come back
// through the handler set in SetUp.
class UsPagesTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        const char* folder = std::getenv("PZW_LANGUAGE_DIR");
        // A missing variable is a fatal failure: it leaves SetUp at once and the test body is
        // skipped, but TearDown still runs. TearDown must therefore cope with a catalogue that was
        // not yet created.
        ASSERT_NE(folder, nullptr);
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, folder, nullptr);
        // The tests type and compare texts such as 0.0005 and 4.5 in, so the separator is fixed
        // here and does not depend on the machine's locale.
        FormatSettings().DecimalSeparator = ".";
        SetPagePrompts(&fPrompts);
        fCatalogue = std::make_unique<TdmPZWDB>((fDir / "no-data").string() + "/", *fSettings);
        AddAnchor("3/8\"", "9,5 mm", kGuid38, 0.375);
        AddAnchor("1/2\"", "12,7 mm", kGuid12, 0.5);
        // The id is recorded before it is delivered. When a page answers a change by raising
        // another one, the cause therefore stands before its consequence in fDelivered, and tests
        // can compare the exact order.
        fModule->OnChange() = [this](int aItem) {
            fDelivered.push_back(aItem);
            test::DeliverToPages(*fModule, fPages, aItem);
        };
        // The default for all tests is ACI 318-11 in US units. Tests for another code or unit
        // system call UseCode again before they set values or host a page.
        UseCode(bvACI318_11_US);
    }
    void TearDown() override {
        // The order matters: the plain pointers go before the pages they point to, the pages go
        // before the catalogue lent to the result page, and the base class comes last because the
        // pages refer to its module.
        fPages.clear();
        fOwned.clear();
        fCatalogue.reset();
        // The recorder is a member of the fixture and dies with it, so the global pointer must not
        // outlast the test.
        SetPagePrompts(nullptr);
        FreeLanguageResources();
        PageTest::TearDown();
    }

    // A new project of one position under aCode, its display units switched.
    void UseCode(TBemessungsvorschriftPZW aCode) {
        // Starting a new project drops the values set before. References obtained from
        // Bewehrung(), Beton() or Load() should be fetched again after this call, and model values
        // belong after it.
        fModule->Project().New(aCode);
        // The module has to point at the new project's position before Position() is used in the
        // next line.
        fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
        Position().UpdateUnitSystem();
    }

    // The diameter is given in inches, for example 0.375 for 3/8". Tests pass the same figure to
    // AddResult so that catalogue and result describe one anchor.
    void AddAnchor(const char* aNameUS, const char* aNameSI, const char* aGuid, double aDiameterIn) {
        catalogue::TAnchorUSDB& anchor = fCatalogue->PZWDB().AddAnchorUS();
        anchor.NameUS = aNameUS;
        anchor.NameSI = aNameSI;
        anchor.GUID = StringToGUID(aGuid);
        anchor.da = TLengthValue(aDiameterIn, lu_in);
    }

    // Builds a page as the main window would and keeps it until TearDown, so the returned
    // reference stays valid for the whole test. Extra arguments, such as the catalogue for the
    // result page, are passed on to the page's creation.
    template <class TPage, class... TArgs>
    TPage& Host(TArgs&... aArgs) {
        auto page = CreateForm<TPage>(*fModule, aArgs...);
        // A fixed size keeps the grabbed pictures comparable from run to run.
        page->resize(360, 520);
        page->Init();
        page->UpdateVisibilities();
        TPage& ref = *page;
        // The page is registered only after Init and UpdateVisibilities. Changes it raises while
        // starting are recorded in fDelivered and reach the pages hosted earlier, but are not
        // delivered back to the page itself.
        fPages.push_back(page.get());
        fOwned.push_back(std::move(page));
        return ref;
    }

    // Opens the list, moves to the entry with aText and takes it with the return key: one
    // choice, as a user makes it in the open list.
    static void Choose(TComboEdit* aBox, const QString& aText) {
        // The text must match an entry exactly, including its unit. A fatal failure in this helper
        // leaves only the helper, and the calling test continues with its next line.
        const int target = aBox->findText(aText);
        ASSERT_GE(target, 0) << aText.toStdString();
        aBox->setFocus(Qt::TabFocusReason);
        aBox->showPopup();
        QAbstractItemView* view = aBox->view();
        // Moving the current index in the open list only highlights the entry. The choice is made
        // by the return key, which must go to the view and not to the box.
        view->setCurrentIndex(aBox->model()->index(target, 0));
        QTest::keyClick(view, Qt::Key_Return);
        QApplication::processEvents();
        // Read after the events have run, so a page that reacts to the choice by refilling its
        // list must still have the chosen entry at the same index.
        ASSERT_EQ(aBox->currentIndex(), target);
    }

    // Plain strings are returned because a failed comparison then prints the entries in readable
    // form.
    static std::vector<std::string> Entries(const TComboEdit* aBox) {
        std::vector<std::string> texts;
        for (int i = 0; i < aBox->count(); ++i) texts.push_back(aBox->itemText(i).toStdString());
        return texts;
    }

    static void SavePicture(QWidget& aWidget, const char* aName) {
        if (const char* out = std::getenv("PZW_TEST_OUTPUT_DIR"))
            aWidget.grab().save(QString::fromUtf8(out) + '/' + aName + ".png");
    }

    // These casts are to references, so a position that does not hold the US types throws
    // std::bad_cast and ends the test instead of letting it work on the wrong type.
    TBewehrungUS& Bewehrung() { return dynamic_cast<TBewehrungUS&>(*Position().FBewehrung); }
    TBetonUS& Beton() { return dynamic_cast<TBetonUS&>(*Position().FBeton); }
    TLoadUS& Load() { return dynamic_cast<TLoadUS&>(*Position().FLoad); }

    // A required result for the anchor aGuid: aStrings rail strings of three studs.
    TResultUS& AddResult(const char* aGuid, double aDiameterIn, int aStrings) {
        // The result is added to the list but not made current; tests do that with
        // SetCurrentResult. The fields and the rails below describe the same arrangement and have
        // to be changed together.
        TResultUS& r = *Position().FResultListUS->AddResult();
        r.FResultKind = rkPZWErforderlich;
        r.FAnkertyp = aGuid;
        r.FAnkerdurchmesser.SetValueAndUnit(aDiameterIn, lu_in, true);
        // Chosen to show the rounding: the result page is expected to print 82.4 %, so the
        // utilisation is rounded up to one decimal, where rounding to the nearest would give 82.3.
        r.FAuslastung = 82.34;
        r.FAnzahlStraenge = aStrings;
        r.FErsterAnker.SetValueAndUnit(3.5, lu_in, true);
        r.FErsterAbstand.SetValueAndUnit(5, lu_in, true);
        r.FOAH.SetValueAndUnit(6.5, lu_in, true);
        // The least value is deliberately off the grid of 0.5 in. The page offers multiples of the
        // grid within the range, so 3.2 to 6 gives 3.5, 4, 4.5, 5, 5.5 and 6 in.
        r.FS_0_Min.SetValueAndUnit(3.2, lu_in, true);
        r.FS_0_Max.SetValueAndUnit(6, lu_in, true);
        r.FS_0_Raster.SetValueAndUnit(0.5, lu_in, true);
        r.FS_Min.SetValueAndUnit(4, lu_in, true);
        r.FS_Max.SetValueAndUnit(5, lu_in, true);
        r.FS_Raster.SetValueAndUnit(0.5, lu_in, true);
        r.FStudrailCount_Min = 8;
        r.FStudrailCount_Max = 10;
        for (int i = 0; i < aStrings; ++i) {
            TSchienenstrang& s = *r.FSchienenstrangList->NewStrang(leaAngular);
            // Spreads the strings evenly over the full circle: with 8 strings they stand at 0, 45,
            // 90 and so on up to 315 degrees. The floating-point 360.0 keeps the division exact
            // for counts that do not divide 360.
            s.FAngle = 360.0 * i / aStrings;
            TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
            // rails of a US result are held in the display unit of lengths (in)
            rail.FLength = 14;
            rail.FStart = 8;
            rail.FAnkertyp = aGuid;
            // The positions follow from the first stud at 3.5 in and the spacing of 5 in: 3.5, 8.5
            // and 13.5. The last stud thus lies 0.5 in before the end of the 14 in rail.
            for (double at : {3.5, 8.5, 13.5}) {
                TAnker& stud = *rail.AnkerList().NewAnker();
                stud.FPosition = at;
                stud.FHeight = 7;
            }
        }
        return r;
    }

    std::unique_ptr<TdmPZWDB> fCatalogue;
    // Pointers without ownership, in the form DeliverToPages takes them. The objects belong to
    // fOwned, and both lists are filled together in Host.
    std::vector<TfrmPZWCustomEingabe*> fPages;
    std::vector<std::unique_ptr<TfrmPZWCustomEingabe>> fOwned;
    TPromptRecorder fPrompts;
};

// ---- reinforcement ------------------------------------------------------------------------------

TEST_F(UsPagesTest, BarSizeNumberEightStoresOneInch) {
    // The bars are switched on before the page is hosted, because the group with the size lists is
    // shown only while they are on.
    Bewehrung().FStabbewehrung = true;
    auto& page = Host<TfrmEingabeBewehrungUS>();
    ShowActive(page);
    ASSERT_TRUE(page.lgReinforcement->isVisible());
    Choose(page.cbPhi_x, QStringLiteral("#8"));
    EXPECT_NEAR(Bewehrung().FStabbewehrung1_dx.GetValueIn(lu_mm), 25.4, 1e-9);
    // Value() gives the number in the display unit, here inches, while the line above asks for
    // millimetres: 1 in is 25.4 mm.
    EXPECT_NEAR(Bewehrung().FStabbewehrung1_dx.Value(), 1.0, 1e-9);
    EXPECT_EQ(fDelivered.back(), bewehrungus::kPhiX);
    // the entry follows the stored diameter after a rebind
    page.InitEditoren();
    EXPECT_EQ(page.cbPhi_x->currentText(), QStringLiteral("#8"));
}

TEST_F(UsPagesTest, NewBarSizeLowersBothEffectiveDepthsOnce) {
    // slab 10 in, top cover 0.5 in, #8 bars in y: with #8 in x the bar centre lies 1.5 in deep
    Bewehrung().FStabbewehrung = true;
    // The expected depth is 10 - 0.5 - 1 = 8.5 in, the level where the two layers of 1 in bars
    // touch. Both directions get this one value, so x goes from 9 to 8.5 and y from 8 to 8.5.
    Bewehrung().FStabbewehrung1_dy.SetValueAndUnit(25.4, lu_mm, true);
    Beton().FPlattendicke.SetValueAndUnit(10, lu_in, true);
    Beton().FBetondeckungOben.SetValueAndUnit(0.5, lu_in, true);
    Beton().FNutzhoehe_dx.SetValueAndUnit(9, lu_in, true);
    Beton().FNutzhoehe_dy.SetValueAndUnit(8, lu_in, true);
    // The concrete page is hosted first although nothing is entered in it. It has to be among the
    // pages that receive the notification so that its depth field can be checked afterwards.
    auto& beton = Host<TfrmEingabeBetonUS>();
    auto& page = Host<TfrmEingabeBewehrungUS>();
    ShowActive(page);
    Choose(page.cbPhi_x, QStringLiteral("#8"));
    EXPECT_NEAR(Beton().FNutzhoehe_dx.GetValueIn(lu_in), 8.5, 1e-9);
    EXPECT_NEAR(Beton().FNutzhoehe_dy.GetValueIn(lu_in), 8.5, 1e-9);
    // Comparing the whole list proves that one message covers both directions.
    EXPECT_EQ(fPrompts.Shown, std::vector<int>{bewehrungustext::kNutzhoeheAngepasst});
    // the concrete page shows the new depth
    EXPECT_NEAR(beton.edtNutzhoehe->Value(), 8.5, 1e-9);
    // the size already derived changes nothing
    fPrompts.Shown.clear();
    // The depth in x is put back above the 8.5 in that the bars allow. Choosing #8 again must
    // leave it at 9 in, since the adjustment follows a changed diameter and not the mere act of
    // choosing.
    Beton().FNutzhoehe_dx.SetValueAndUnit(9, lu_in, true);
    page.InitEditoren();
    Choose(page.cbPhi_x, QStringLiteral("#8"));
    EXPECT_TRUE(fPrompts.Shown.empty());
    EXPECT_NEAR(Beton().FNutzhoehe_dx.GetValueIn(lu_in), 9, 1e-9);
}

// Uses the same slab as the test before, where the bars allow 8.5 in. Depths of 8 in lie below
// that and must stay as they are; they are not raised to the possible value.
TEST_F(UsPagesTest, DepthsThatFitStayAndNoMessageIsShown) {
    Bewehrung().FStabbewehrung = true;
    Bewehrung().FStabbewehrung1_dy.SetValueAndUnit(25.4, lu_mm, true);
    Beton().FPlattendicke.SetValueAndUnit(10, lu_in, true);
    Beton().FBetondeckungOben.SetValueAndUnit(0.5, lu_in, true);
    Beton().FNutzhoehe_dx.SetValueAndUnit(8, lu_in, true);
    Beton().FNutzhoehe_dy.SetValueAndUnit(8, lu_in, true);
    auto& page = Host<TfrmEingabeBewehrungUS>();
    ShowActive(page);
    Choose(page.cbPhi_x, QStringLiteral("#8"));
    EXPECT_TRUE(fPrompts.Shown.empty());
    EXPECT_NEAR(Beton().FNutzhoehe_dx.GetValueIn(lu_in), 8, 1e-9);
}

TEST_F(UsPagesTest, CsaPositionOffersMetricBarsAndSpacingIsClamped) {
    UseCode(bvCSAA23_3_04_SI);
    Bewehrung().FStabbewehrung = true;
    auto& page = Host<TfrmEingabeBewehrungUS>();
    ShowActive(page);
    EXPECT_EQ(Entries(page.cbPhi_x),
              (std::vector<std::string>{"-", "10M", "15M", "20M", "25M", "30M", "35M", "45M", "55M"}));
    // The value is taken over when the field is left with Tab. The typed 150 mm lies above the
    // limit of the spacing and is stored as 100 mm.
    test::PageTest::TypeInto(page.edtS_x, QStringLiteral("150"));
    PressTab(page.edtS_x);
    EXPECT_NEAR(Bewehrung().FStabbewehrung1_ax.GetValueIn(lu_mm), 100, 1e-9);
    // unchecking hides the bars and keeps them
    page.chkEnabled->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.chkEnabled, Qt::Key_Space);
    EXPECT_FALSE(Bewehrung().FStabbewehrung);
    EXPECT_FALSE(page.lgReinforcement->isVisible());
    EXPECT_NEAR(Bewehrung().FStabbewehrung1_ax.GetValueIn(lu_mm), 100, 1e-9);
}

// ---- concrete ------------------------------------------------------------------------------------

TEST_F(UsPagesTest, StrengthListFollowsTheConcreteType) {
    // The normal-weight grade of 40 MPa cannot stay when the type changes, so the page replaces it
    // by bgL30MPa and reports two changes: first the type, then the grade.
    UseCode(bvACI318_11_SI);
    Beton().FBetonGuete = bg40Mpa;
    auto& page = Host<TfrmEingabeBetonUS>();
    ShowActive(page);
    EXPECT_EQ(page.cbConcreteStrength->count(), 11);
    EXPECT_EQ(page.cbConcreteStrength->currentText(), QStringLiteral("40 MPa"));
    // Hosting a page may raise changes of its own. Clearing here lets the exact comparison below
    // cover the key press alone.
    fDelivered.clear();
    page.rbSandLightweightConcrete->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page.rbSandLightweightConcrete, Qt::Key_Space);
    EXPECT_EQ(Beton().FConcreteType, ctSandLightweight);
    EXPECT_EQ(Beton().FBetonGuete, bgL30MPa);
    EXPECT_EQ(fDelivered, (std::vector<int>{betonus::kSandLightweightConcrete, item::kBetonguete}));
    EXPECT_TRUE(page.rbSandLightweightConcrete->isChecked());
    EXPECT_FALSE(page.rbNormalConcrete->isChecked());
}

// The grade is already corrected while the page is being hosted, without any input. It is not a
// conversion: 30 MPa is about 4350 psi, yet the position ends at 2500 psi.
TEST_F(UsPagesTest, UsUnitPositionWithAMetricGradeTakesTheFirstPsiGrade) {
    Beton().FBetonGuete = bg30Mpa;
    auto& page = Host<TfrmEingabeBetonUS>();
    EXPECT_EQ(Beton().FBetonGuete, bgPsi2500);
    EXPECT_EQ(page.cbConcreteStrength->count(), 13);
    EXPECT_EQ(page.cbConcreteStrength->currentText(), QStringLiteral("2500 psi"));
}

TEST_F(UsPagesTest, MeanDepthSetsBothAndThicknessIsRaised) {
    auto& page = Host<TfrmEingabeBetonUS>();
    ShowActive(page);
    // One entry in the mean depth writes both directions of the model, and reading the field back
    // must give the same 8 in.
    TypeInto(page.edtNutzhoehe, QStringLiteral("8"));
    PressTab(page.edtNutzhoehe);
    EXPECT_NEAR(Beton().FNutzhoehe_dx.GetValueIn(lu_in), 8, 1e-9);
    EXPECT_NEAR(Beton().FNutzhoehe_dy.GetValueIn(lu_in), 8, 1e-9);
    EXPECT_NEAR(page.edtNutzhoehe->Value(), 8, 1e-9);
    // Values outside the limits are replaced by the limit when the field is left: a thickness of 5
    // in becomes 7 in, and a prestress of 5000 psi becomes 4000 psi.
    TypeInto(page.edtPlattendicke, QStringLiteral("5"));
    PressTab(page.edtPlattendicke);
    EXPECT_NEAR(Beton().FPlattendicke.GetValueIn(lu_in), 7, 1e-9);
    TypeInto(page.edtPrestress, QStringLiteral("5000"));
    PressTab(page.edtPrestress);
    EXPECT_NEAR(Beton().FPrestress.GetValueIn(su_psi), 4000, 1e-6);
    EXPECT_FALSE(page.lgEinbindetiefe->isVisible());
    EXPECT_FALSE(page.lgPlattenbreite->isVisible());
}

// The button beside the mean depth shows its picture, and opens and closes the depths in x and y.
TEST_F(UsPagesTest, TheDepthButtonShowsItsPictureAndOpensTheDepths) {
    auto& page = Host<TfrmEingabeBetonUS>();
    EXPECT_FALSE(page.btnNutzhoehe->icon().isNull());
    EXPECT_TRUE(page.btnNutzhoehe->text().isEmpty());
    page.show();
    // The starting state is read and not assumed. The first click must change it and the second
    // must bring it back, whichever way the page opens.
    const bool open = page.lgNutzhoehe_dx->isVisible();
    QTest::mouseClick(page.btnNutzhoehe, Qt::LeftButton);
    EXPECT_NE(page.lgNutzhoehe_dx->isVisible(), open);
    QTest::mouseClick(page.btnNutzhoehe, Qt::LeftButton);
    EXPECT_EQ(page.lgNutzhoehe_dx->isVisible(), open);
}

TEST_F(UsPagesTest, OneSidedWallTurnsAnElementSlabIntoASolidSlab) {
    auto& page = Host<TfrmEingabeBetonUS>();
    // a member the page does not offer, as an older file or the European page may leave it
    Beton().FBauteilposition = btElementDecke;
    // The element slab is set behind the back of the open page, without a notification. The
    // correction can therefore only come from the column type change reported below.
    fDelivered.clear();
    Position().FStuetze->FTyp = stWandEinseitig;
    // The page answers this change while it is being delivered: it sets the solid slab and reports
    // that in turn. This is why two ids are expected, the column type first.
    fModule->ProjectChanged(item::kColumnTypeChosen);
    EXPECT_EQ(Beton().FBauteilposition, btMassivDecke);
    EXPECT_EQ(Position().FEinstellung->FAnkeranzahlC, 2);
    EXPECT_EQ(fDelivered, (std::vector<int>{item::kColumnTypeChosen, item::kMemberPositionChosen}));
    // The page is never shown in this test, so isVisible() would be false for every row.
    // isVisibleTo tells whether the row would appear once the page is shown.
    EXPECT_TRUE(page.lgPlattenbreite->isVisibleTo(&page));
}

// ---- loads ---------------------------------------------------------------------------------------

TEST_F(UsPagesTest, OneSidedWallShowsItsShearAndZone) {
    Position().FStuetze->FTyp = stWandEinseitig;
    auto& page = Host<TfrmEingabeBelastungUS>();
    ShowActive(page);
    EXPECT_FALSE(page.lgVu->isVisible());
    EXPECT_TRUE(page.lgvu_->isVisible());
    EXPECT_TRUE(page.lgl_S->isVisible());
    EXPECT_TRUE(page.lgPhiv_c->isVisible());
    EXPECT_FALSE(page.lblPhiv_cValue->text().isEmpty());
    // A negative line shear is accepted for a wall at a slab and must be stored unchanged; on a
    // foundation plate the same entry ends at 0, as SoilPressureLimitsAndAWallOnAPlate checks.
    TypeInto(page.edtvu_, QStringLiteral("-5"));
    PressTab(page.edtvu_);
    // The one-sided wall keeps its values in the fields of the right side. That is why they appear
    // in the right-hand edits when the wall becomes two-sided below, without being copied.
    EXPECT_NEAR(Load().Fv_ur.GetValueIn(llu_kipf_ft), -5, 1e-9);
    TypeInto(page.edtl_S, QStringLiteral("30"));
    PressTab(page.edtl_S);
    EXPECT_NEAR(Load().Fl_Sr.GetValueIn(lu_in), 30, 1e-9);
    // two-sided: the same values on the right
    Position().FStuetze->FTyp = stWandZweiseitig;
    // Assigning FTyp directly raises no notification, so the page is told by hand to reload its
    // fields and then to choose its rows again.
    page.InitEditoren();
    page.UpdateVisibilities();
    EXPECT_TRUE(page.lgvu_r->isVisible());
    EXPECT_NEAR(page.edtvu_r->Value(), -5, 1e-9);
    EXPECT_NEAR(page.edtl_Sr->Value(), 30, 1e-9);
}

// The two moments carry the clamping-moment tips, on the edit and on the label, 230 pixels wide.
TEST_F(UsPagesTest, TheMomentsCarryTheirPicturedTips) {
    auto& page = Host<TfrmEingabeBelastungUS>();
    using P = TScreenTipPicture;
    // The casts to QWidget* give the tuples, and the list of controls in the inner loop, one
    // common type, which a braced list in a range loop requires.
    for (const auto& [edit, label, picture, axis] :
         {std::tuple{static_cast<QWidget*>(page.edtMux), page.lblMux, P::EinspannmomentX, " X"},
          std::tuple{static_cast<QWidget*>(page.edtMuy), page.lblMuy, P::EinspannmomentY, " Y"}}) {
        for (QWidget* control : {edit, static_cast<QWidget*>(label)}) {
            const TScreenTip* tip = page.hscMain->TipOf(control);
            ASSERT_NE(tip, nullptr) << axis;
            EXPECT_EQ(tip->Header.toStdString(), GetRes(400258) + axis);
            EXPECT_EQ(tip->Picture, picture);
            EXPECT_EQ(tip->Width, 230);
            // The ordinary Qt tip must stay empty, otherwise Qt would show a second tip beside the
            // pictured one.
            EXPECT_TRUE(control->toolTip().isEmpty());
        }
    }
}

TEST_F(UsPagesTest, SoilPressureLimitsAndAWallOnAPlate) {
    UseCode(bvACI318_11_SI);
    Beton().FBauteilposition = btFundamentPlatte;
    Position().FStuetze->FTyp = stWandEinseitig;
    auto& page = Host<TfrmEingabeBelastungUS>();
    ShowActive(page);
    EXPECT_TRUE(page.lgSigma_u->isVisible());
    EXPECT_FALSE(page.lgl_S->isVisible());
    // The field reads kPa, so 0.0005 typed is 0.0000005 N/mm2. It is raised to the lower limit of
    // 0.001 N/mm2, which is 1 kPa.
    TypeInto(page.edtSigma_u, QStringLiteral("0.0005"));
    PressTab(page.edtSigma_u);
    EXPECT_NEAR(Load().FSigma_u.GetValueIn(su_N_mm2), 0.001, 1e-12);
    TypeInto(page.edtvu_, QStringLiteral("-5"));
    PressTab(page.edtvu_);
    EXPECT_NEAR(Load().Fv_ur.GetValueIn(llu_kN_m), 0, 1e-12);
}

// The loads page in the notation of its code (CSA A23.3: V_f, M_f, v_f and the resistance v_c;
// ACI 318: V_u, M_u, v_u and phi v_c), and the soil pressure in SI units in kPa as it is written:
// 150 kPa typed is 0.15 N/mm2.
TEST_F(UsPagesTest, TheLoadsPageWritesTheCodesNotationAndSoilPressureInKPa) {
    const struct {
        TBemessungsvorschriftPZW Code;
        const char* Vu;
        const char* Mux;
        const char* Sigma;
        const char* Phivc;
        const char* SoilSuffix;  // none: the unit system's own
    } cases[] = {
        {bvCSAA23_3_04_SI, "{V}_{f}", "{M}_{fx}", "{\u03C3}_{f}", "{v}_{c}", "kPa"},
        {bvCSAA23_3_04_US, "{V}_{f}", "{M}_{fx}", "{\u03C3}_{f}", "{v}_{c}", nullptr},
        {bvACI318_11_SI, "{V}_{u}", "{M}_{ux}", "{\u03C3}_{u}", "{\u03A6v}_{c}", "kPa"},
        {bvACI318_11_US, "{V}_{u}", "{M}_{ux}", "{\u03C3}_{u}", "{\u03A6v}_{c}", nullptr},
    };
    // Every pass starts a new project and hosts a new page. The pages of earlier passes stay
    // registered until TearDown and go on receiving changes.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        UseCode(c.Code);
        Beton().FBauteilposition = btFundamentPlatte;
        auto& page = Host<TfrmEingabeBelastungUS>();
        ShowActive(page);
        // The formula labels are looked up by object name. A label that is not found yields a text
        // that matches no case, so the test fails with a readable difference and does not
        // dereference a null pointer.
        const auto formula = [&](const char* aName) {
            auto* label = page.findChild<TFormelEditor*>(QString::fromLatin1(aName));
            return label ? label->Formel() : std::string("(none)");
        };
        EXPECT_EQ(formula("feVu"), c.Vu);
        EXPECT_EQ(formula("feMux"), c.Mux);
        EXPECT_EQ(formula("feSigma_u"), c.Sigma);
        EXPECT_EQ(formula("fePhi_vc"), c.Phivc);
        // The cases in US units state no suffix and end after the notation; the typed 150 below
        // would mean another pressure there.
        if (!c.SoilSuffix) continue;
        EXPECT_TRUE(page.edtSigma_u->text().endsWith(QStringLiteral(" kPa")))
            << page.edtSigma_u->text().toStdString();
        TypeInto(page.edtSigma_u, QStringLiteral("150"));
        PressTab(page.edtSigma_u);
        EXPECT_NEAR(Load().FSigma_u.GetValueIn(su_N_mm2), 0.15, 1e-12);
    }
}

// The CSA concrete page writes its stresses in MPa, and the grades with a space before the unit.
TEST_F(UsPagesTest, TheCsaConcretePageWritesMPa) {
    UseCode(bvCSAA23_3_04_SI);
    Beton().FBetonGuete = bg30Mpa;
    Beton().FPrestress.SetValueAndUnit(1.5, su_N_mm2, true);
    auto& page = Host<TfrmEingabeBetonUS>();
    ShowActive(page);
    EXPECT_EQ(page.cbConcreteStrength->currentText(), QStringLiteral("30 MPa"));
    EXPECT_TRUE(page.edtPrestress->text().endsWith(QStringLiteral(" MPa")))
        << page.edtPrestress->text().toStdString();
    // 1 MPa equals 1 N/mm2, so the typed number and the stored number are the same here, unlike
    // the soil pressure in kPa.
    TypeInto(page.edtPrestress, QStringLiteral("2.5"));
    PressTab(page.edtPrestress);
    EXPECT_NEAR(Beton().FPrestress.GetValueIn(su_N_mm2), 2.5, 1e-12);
    if (const char* pictures = std::getenv("PZW_TEST_PICTURE_DIR")) {
        page.grab().save(QString::fromUtf8(pictures) + "/csa_concrete.png");
        // A new project replaces the one the concrete page was hosted for, so this part stands
        // after all checks of that page.
        UseCode(bvCSAA23_3_04_SI);
        Beton().FBauteilposition = btFundamentPlatte;
        auto& loads = Host<TfrmEingabeBelastungUS>();
        ShowActive(loads);
        loads.grab().save(QString::fromUtf8(pictures) + "/csa_loads.png");
    }
}

TEST_F(UsPagesTest, WallResistanceFollowsTheStrength) {
    Position().FStuetze->FTyp = stWandEinseitig;
    Beton().FBetonGuete = bgPsi3000;
    auto& page = Host<TfrmEingabeBelastungUS>();
    const QString before = page.lblPhiv_cValue->text();
    // The strength is changed directly in the model, without a notification. The new resistance
    // appears because UpdateVisibilities also refreshes the calculated value.
    Beton().FBetonGuete = bgPsi6000;
    page.UpdateVisibilities();
    EXPECT_NE(page.lblPhiv_cValue->text(), before);
}

// ---- result --------------------------------------------------------------------------------------

TEST_F(UsPagesTest, ResultShowsTheRailsAndOffersTheRanges) {
    // This reference is used after the second result has been added, so the list must not move its
    // results when it grows.
    TResultUS& first = AddResult(kGuid38, 0.375, 8);
    AddResult(kGuid12, 0.5, 10);
    TResultListUS& list = *Position().FResultListUS;
    list.SetCurrentResult(&first);
    auto& page = Host<TfrmEingabeErgebnisUS>(*fCatalogue);
    ShowActive(page);
    EXPECT_EQ(page.cbAnchor->currentText(), QStringLiteral("3/8\""));
    EXPECT_EQ(Entries(page.cbS0),
              (std::vector<std::string>{"automatic", "3.5 in", "4 in", "4.5 in", "5 in", "5.5 in", "6 in"}));
    EXPECT_EQ(Entries(page.cbAnchorCount), (std::vector<std::string>{"automatic", "8", "9", "10"}));
    const std::string shown = page.redtResult->toPlainText().toStdString();
    EXPECT_NE(shown.find("8 x stud rails with 3 x 3/8\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("S0 = 3.5 in / S = 5 in"), std::string::npos) << shown;
    EXPECT_NE(shown.find("OAH = 6.5 in / OAL = 14 in"), std::string::npos) << shown;
    EXPECT_EQ(page.lblConcreteUtilisationValue->text(), QStringLiteral("82.4 %"));
    EXPECT_FALSE(page.lgGap->isVisible());
    // a spacing chosen goes to the list and asks for a new calculation
    fDelivered.clear();
    Choose(page.cbS0, QStringLiteral("4.5 in"));
    // The spacing is stored as a wish in the result list, not in the result itself; the
    // calculation requested by the change has to find an arrangement that meets it.
    EXPECT_NEAR(list.FCurrentS_0.GetValueIn(lu_in), 4.5, 1e-9);
    EXPECT_EQ(fDelivered, std::vector<int>{item::kCalculate});
    // the second anchor switches the current result without calculating
    fDelivered.clear();
    // A result for the 1/2" anchor already exists, so the page only switches to it. The page's own
    // id is expected and no request to calculate.
    Choose(page.cbAnchor, QStringLiteral("1/2\""));
    ASSERT_NE(list.CurrentResult(), &first);
    EXPECT_EQ(list.CurrentResult()->FAnkertyp, kGuid12);
    EXPECT_NEAR(list.FCurrentD.GetValueIn(lu_in), 0.5, 1e-9);
    EXPECT_EQ(fDelivered, std::vector<int>{ergebnisus::kAnchor});
    EXPECT_NE(page.redtResult->toPlainText().toStdString().find("10 x stud rails with 3 x 1/2\""),
              std::string::npos);
}

TEST_F(UsPagesTest, CountRangeOfOneFallsBackToAutomaticWithOneRecalculation) {
    TResultUS& r = AddResult(kGuid38, 0.375, 4);
    r.FStudrailCount_Min = 4;
    r.FStudrailCount_Max = 4;
    TResultListUS& list = *Position().FResultListUS;
    list.SetCurrentResult(&r);
    // A count of 4 was chosen earlier, but a range from 4 to 4 leaves nothing to choose. The page
    // drops the choice to 0, which stands for automatic, while it is being hosted.
    list.FCurrentStudrailCount = 4;
    auto& page = Host<TfrmEingabeErgebnisUS>(*fCatalogue);
    EXPECT_EQ(Entries(page.cbAnchorCount), std::vector<std::string>{"automatic"});
    EXPECT_EQ(list.FCurrentStudrailCount, 0);
    // fDelivered is not cleared in this test, so the count covers everything since SetUp and a
    // second request from any step would be noticed.
    EXPECT_EQ(std::count(fDelivered.begin(), fDelivered.end(), item::kCalculate), 1);
    EXPECT_EQ(fModule->LastChangedItem(), ergebnisus::kAnchorCount);
}

TEST_F(UsPagesTest, NoArrangementShowsOnlyItsMessage) {
    TResultUS& r = AddResult(kGuid38, 0.375, 4);
    r.FResultKind = rkPZWKeineLeistenanordnung;
    Position().FResultListUS->SetCurrentResult(&r);
    auto& page = Host<TfrmEingabeErgebnisUS>(*fCatalogue);
    ShowActive(page);
    // the text's "l_S" is printed with a subscript S
    std::string expected = GetRes(20000045);
    // Removes only the underscore, since plain text shows the subscript as lS. The resource text
    // must contain l_S: otherwise npos + 1 wraps to 0 and the first character would be removed.
    expected.erase(expected.find("l_S") + 1, 1);
    EXPECT_EQ(page.redtResult->toPlainText().trimmed().toStdString(), expected);
    // The anchor list stays available so that another anchor can be chosen, while the rows that
    // describe an arrangement are hidden.
    EXPECT_TRUE(page.lgAnchor->isVisible());
    EXPECT_FALSE(page.lgAnchorCount->isVisible());
    EXPECT_FALSE(page.lgS0->isVisible());
    EXPECT_FALSE(page.lgConcreteUtilisation->isVisible());
}

// At a wall whose extent l_S was entered the page names the cause that applies: the largest
// spacing along the wall, d / 4 = 7.5 / 4 = 1.875 in, below the least spacing of the product's
// studs, 2.33 in; the text of the missing extent does not show.
TEST_F(UsPagesTest, WallWithoutArrangementNamesTheSpacing) {
    Position().FStuetze->FTyp = stWandEinseitig;
    // With the extent entered, the message about a missing l_S no longer applies and the spacing
    // remains as the cause.
    dynamic_cast<TLoadUS&>(*Position().FLoad).Fl_Sr.SetValueAndUnit(20, lu_in, true);
    TResultUS& r = AddResult(kGuid38, 0.375, 4);
    r.FResultKind = rkPZWKeineLeistenanordnung;
    // Overrides the 4 to 5 in set by AddResult with a range whose upper end lies below its lower
    // end, so no spacing can satisfy it. The message names the upper value first.
    r.FS_Max.SetValueAndUnit(1.875, lu_in, true);
    r.FS_Min.SetValueAndUnit(2.33, lu_in, true);
    Position().FResultListUS->SetCurrentResult(&r);
    auto& page = Host<TfrmEingabeErgebnisUS>(*fCatalogue);
    ShowActive(page);
    const std::string shown = page.redtResult->toPlainText().trimmed().toStdString();
    EXPECT_EQ(shown, FormatText(GetRes(20009101), {std::string("1.875 in"), std::string("2.33 in")}));
    // Both spellings are searched because the page prints the subscript without the underscore.
    EXPECT_EQ(shown.find("l_S"), std::string::npos);
    EXPECT_EQ(shown.find("lS"), std::string::npos);
}

// No result was added and none is current, so the page must cope with an empty list and show
// nothing of its main group.
TEST_F(UsPagesTest, WithoutAResultTheMainGroupIsHidden) {
    auto& page = Host<TfrmEingabeErgebnisUS>(*fCatalogue);
    ShowActive(page);
    EXPECT_FALSE(page.lgMain->isVisible());
}

// ---- texts and pictures ------------------------------------------------------------------------

TEST_F(UsPagesTest, EveryTextShownExists) {
    std::vector<int> ids;
    for (int id : bewehrungustext::kTexts) ids.push_back(id);
    for (int id : betonustext::kTexts) ids.push_back(id);
    for (int id : belastungustext::kTexts) ids.push_back(id);
    for (int id : ergebnisustext::kCaptions) ids.push_back(id);
    for (int id : ergebnisustext::kKindTexts) ids.push_back(id);
    // The resources are loaded anew for each language, so the same ids are checked twice. A
    // missing text does not stop the loop, and one run reports all gaps with id and language.
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        for (int id : ids)
            EXPECT_FALSE(GetRes(id).empty()) << id << " in " << LanguageInfo(language).StoredCode;
    }
}

TEST_F(UsPagesTest, PicturesOfThePages) {
    // The model is filled before the pages are hosted, because they read it in Init; values set
    // later without a notification would not appear in the pictures.
    Bewehrung().FStabbewehrung = true;
    Bewehrung().FStabbewehrung1_dx.SetValueAndUnit(25.4, lu_mm, true);
    TResultUS& r = AddResult(kGuid38, 0.375, 8);
    Position().FResultListUS->SetCurrentResult(&r);
    auto& bewehrung = Host<TfrmEingabeBewehrungUS>();
    auto& beton = Host<TfrmEingabeBetonUS>();
    auto& belastung = Host<TfrmEingabeBelastungUS>();
    auto& ergebnis = Host<TfrmEingabeErgebnisUS>(*fCatalogue);
    const std::pair<QWidget*, const char*> pages[] = {{&bewehrung, "us_reinforcement"},
                                                      {&beton, "us_concrete"},
                                                      {&belastung, "us_loads"},
                                                      {&ergebnis, "us_result_required"}};
    for (const auto& [page, name] : pages) {
        page->show();
        // The first round of events lets the focus settle so that it can be found and cleared, and
        // the second one repaints the field before the picture is taken.
        QApplication::processEvents();
        // no edit in its editing look
        if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
        QApplication::processEvents();
        test::ExpectGoldenPicture(page->grab().toImage(), QString::fromLatin1(name));
    }
}

}  // namespace
}  // namespace pzw
