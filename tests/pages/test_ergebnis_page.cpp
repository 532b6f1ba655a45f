// The European result page driven as a user drives it, in a page host that delivers every change
// notification as the main window does: the candidate list and the current result, the
// utilisation display, the result text read back from the page's document, the manual rail grid,
// the follow-up dialogs, the texts of every id shown, and pictures of a required, a not-required
// and a not-possible result.
#include <gtest/gtest.h>

#include <QCommandLinkButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>

#include "cad/object_tree.h"
#include "data/pzw_db.h"
#include "golden_picture.h"
#include "page_test_fixture.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_schienen.h"
#include "pages/ergebnis_dialogs.h"
#include "pages/ergebnis_rules.h"
#include "parameter/model/beton.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

constexpr const char* kGuid10 = "{10101010-0000-0000-0000-000000000010}";
constexpr const char* kGuid12 = "{12121212-0000-0000-0000-000000000012}";

class ErgebnisPageTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        const char* folder = std::getenv("PZW_LANGUAGE_DIR");
        ASSERT_NE(folder, nullptr);
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, folder, nullptr);
        FormatSettings().DecimalSeparator = ".";
        fCatalogue = std::make_unique<TdmPZWDB>((fDir / "no-data").string() + "/", *fSettings);
        AddAnchor("Rail 10", kGuid10, 10, 78.5);
        AddAnchor("Rail 12", kGuid12, 12, 113.1);
        fModule->OnChange() = [this](int aItem) {
            fDelivered.push_back(aItem);
            if (fPage) test::DeliverToPages(*fModule, {fPage.get()}, aItem);
        };
    }
    void TearDown() override {
        fPage.reset();
        fCatalogue.reset();
        FreeLanguageResources();
        PageTest::TearDown();
    }

    void AddAnchor(const char* aName, const char* aGuid, double aDa, double aArea) {
        catalogue::TAnchorEUDB& anchor = fCatalogue->PZWDB().AddAnchorEU();
        anchor.Name = aName;
        anchor.GUID = StringToGUID(aGuid);
        anchor.da = TLengthValue(aDa, lu_mm);
        anchor.A = TSurfaceValue(aArea, su_mm2);
    }

    // A result of aKind for the product aGuid with aStrings strings of one rail of three studs.
    TCustomResultEU& AddResult(TResultKind aKind, const char* aGuid, double aDa, int aStrings) {
        TPZWPosition& p = Position();
        TCustomResultEU& r =
            *p.FResultList->NewResult(p.Bemessungsvorschrift(), 400, 400, p.FStuetze->FTyp, 200);
        r.FResultKind = aKind;
        r.FAnkertyp = aGuid;
        r.FAnkerdurchmesser = TLengthValue(aDa, lu_mm);
        r.FAuslastung = 82.34;
        r.Fvedbeta = 1.23;
        r.Fvrdc = 0.74;
        r.Fvrdmax = 1.48;
        r.FAnzahlStraenge = aStrings;
        r.FAnzahlLangeStraenge = aStrings;
        for (int i = 0; i < aStrings; ++i) {
            TSchienenstrang& s = *r.Stranglist()->NewStrang(leaAngular);
            s.FAngle = 360.0 * i / aStrings;
            TAnkerschiene& rail = *s.SchienenList().NewRail(&s);
            rail.FLength = 440;
            rail.FStart = 200;
            rail.FAnkertyp = aGuid;
            for (double at : {70.0, 220.0, 370.0}) {
                TAnker& stud = *rail.AnkerList().NewAnker();
                stud.FPosition = at;
                stud.FHeight = 125;
            }
        }
        return r;
    }

    // Two candidates and the automatic result (a copy of the first), the automatic one current.
    void MakeCandidates(TResultKind aKind) {
        TCustomResultEU& first = AddResult(aKind, kGuid10, 10, 8);
        AddResult(aKind, kGuid12, 12, 6);
        TCustomResultEU& automatic = AddResult(aKind, kGuid10, 10, 8);
        automatic.FAutoresult = true;
        (void)first;
        Position().FResultList->SetCurrentResult(&automatic);
    }

    TfrmEingabeErgebnis& Host() {
        fPage = CreateForm<TfrmEingabeErgebnis>(*fModule, *fCatalogue);
        fPage->resize(380, 700);
        fPage->Init();
        fPage->UpdateResult();
        fPage->UpdateVisibilities();
        return *fPage;
    }

    // The page's text as it shows it.
    std::string ShownText() const { return fPage->redtErgebnis->toPlainText().toStdString(); }

    std::unique_ptr<TdmPZWDB> fCatalogue;
    std::unique_ptr<TfrmEingabeErgebnis> fPage;
};

TEST_F(ErgebnisPageTest, CandidateListPicksTheCurrentResult) {
    MakeCandidates(rkPZWErforderlich);
    TfrmEingabeErgebnis& page = Host();
    ShowActive(page);
    TComboEdit& box = *page.cbGewaehlteSchiene;
    ASSERT_EQ(box.count(), 3);
    EXPECT_EQ(box.itemText(0).toStdString(), "automatic");
    EXPECT_EQ(box.itemText(2).toStdString(), "Rail 12");
    // the automatic result is the list's last: "automatic" is shown
    EXPECT_EQ(box.currentIndex(), 0);
    // the user picks the second candidate with the keyboard
    box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    const TResultListEU& list = *Position().FResultList;
    EXPECT_EQ(list.CurrentResult(), list[1]);
    ASSERT_FALSE(fDelivered.empty());
    EXPECT_EQ(fDelivered.back(), ergebnispage::kGewaehlteSchiene);
    // the text now names the rails of the second product: six strings
    EXPECT_NE(ShownText().find("6 x PZW-3/12/125-440 (70/150/150/70)"), std::string::npos) << ShownText();
    // back to automatic
    QTest::keyClick(&box, Qt::Key_Up);
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(list.CurrentResult(), list[2]);
}

// The user picks another product under the half-orthogonal arrangement. Beside an opening right
// of the column (within 2 d of its face) the string along the x axis crosses the design
// perimeter's gap, outside its area: the check after the product finds it and the progress
// display is closed, once, when the page is told of the product; with no opening nothing is
// found and the display is left alone.
TEST_F(ErgebnisPageTest, AStringOutsideItsAreaAfterANewProductClosesTheProgressDisplay) {
    for (const bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "beside an opening" : "no opening");
        fPage.reset();
        TPZWPosition& position = Position();
        position.SetBemessungsvorschrift(bvEC2);
        position.FResultList->SetCurrentResult(nullptr);
        position.FResultList->Clear();
        position.FBeton->FAussparungen.Clear();
        position.FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
        position.FStuetze->FB.SetValueAndUnit(400, lu_mm, true);
        position.FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
        position.FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
        position.FEinstellung->FLeistenanordnung = leaHalfOrthogonal;
        if (opening) position.FBeton->FAussparungen.NewRect(TPoint3D{650, 0, 0}, 300, 300);
        position.CalcSchnitte(TStahlpilzInfo{});
        MakeCandidates(rkPZWErforderlich);
        TfrmEingabeErgebnis& page = Host();
        int closed = 0;
        page.OnCloseProgress = [&closed] { ++closed; };
        ShowActive(page);
        TComboEdit& box = *page.cbGewaehlteSchiene;
        box.setFocus(Qt::TabFocusReason);
        QTest::keyClick(&box, Qt::Key_Down);
        ASSERT_FALSE(fDelivered.empty());
        EXPECT_EQ(fDelivered.back(), ergebnispage::kGewaehlteSchiene);
        EXPECT_EQ(closed, opening ? 1 : 0);
        // An item without the check leaves the display as it is.
        fModule->ProjectChanged(ergebnispage::kAbstandhalter);
        EXPECT_EQ(closed, opening ? 1 : 0);
    }
}

TEST_F(ErgebnisPageTest, ResultTextAndUtilisation) {
    MakeCandidates(rkPZWErforderlich);
    Position().FResultList->CurrentResult()->FAuslastung = 100.01;
    TfrmEingabeErgebnis& page = Host();
    const std::string text = ShownText();
    EXPECT_NE(text.find("vd = 1.23 N/mm\u00B2 > vRd.c = 0.74 N/mm\u00B2"), std::string::npos) << text;
    EXPECT_NE(text.find("vd = 1.23 N/mm\u00B2 \u2264 vRd.c.max = 1.48 N/mm\u00B2"), std::string::npos)
        << text;
    EXPECT_NE(text.find("8 x PZW-3/10/125-440 (70/150/150/70)"), std::string::npos) << text;
    EXPECT_EQ(page.lblBetonauslastungValue->text().toStdString(), "100.1 %");
    EXPECT_TRUE(page.lblBetonauslastungValue->styleSheet().contains("red"));
    EXPECT_EQ(page.lblVrdmaxValue->text().toStdString(), "1.48 N/mm\u00B2");
    // the document holds the RTF the page built
    EXPECT_EQ(page.ResultRtf().rfind("{\\rtf1", 0), 0u);
    // the manual grid is hidden until asked for
    EXPECT_FALSE(page.liErgebnisSchienen->isVisibleTo(&page));
}

// The rails are named by the product in either language: the page's rail line of eight rails
// with 3 studs of 10 mm, 125 mm high, on a 440 mm rail (studs at 70, 220 and 370 mm).
TEST_F(ErgebnisPageTest, RailsAreNamedByTheProductInBothLanguages) {
    MakeCandidates(rkPZWErforderlich);
    for (const TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        SCOPED_TRACE(static_cast<int>(language));
        LanguageResources()->SetLanguageselect(language);
        Host();
        const std::string text = ShownText();
        EXPECT_NE(text.find("8 x PZW-3/10/125-440 (70/150/150/70)"), std::string::npos) << text;
        EXPECT_EQ(text.find("Input-"), std::string::npos) << text;
        EXPECT_EQ(text.find("Eingabe-"), std::string::npos) << text;
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

TEST_F(ErgebnisPageTest, ManualArrangementShowsTheGridAndAddsAString) {
    Position().FEinstellung->FLeistenanordnung = leaAngular;
    MakeCandidates(rkPZWErforderlich);
    TfrmEingabeErgebnis& page = Host();
    ShowActive(page);
    QTest::mouseClick(page.chkManuellAnordnen, Qt::LeftButton, {},
                      QPoint(5, page.chkManuellAnordnen->height() / 2));
    EXPECT_TRUE(Position().FManuellAnordnen);
    EXPECT_TRUE(page.liErgebnisSchienen->isVisible());
    TTfrmEingabeErgebnisSchienen& grid = page.Schienen();
    ASSERT_EQ(grid.grdSchienen->rowCount(), 8);
    EXPECT_EQ(grid.grdSchienen->item(1, TTfrmEingabeErgebnisSchienen::gcSchienenAngle)
                  ->data(Qt::EditRole)
                  .toDouble(),
              45);
    // only the angle is editable under the radial arrangement
    EXPECT_TRUE(grid.GridEditing(1, TTfrmEingabeErgebnisSchienen::gcSchienenAngle));
    EXPECT_FALSE(grid.GridEditing(1, TTfrmEingabeErgebnisSchienen::gcSchienenX));
    // delete stays off while the strings do not exceed the long ones
    EXPECT_FALSE(grid.btnDelete->isEnabled());
    EXPECT_FALSE(grid.btnAuto->isHidden());
    // adding copies the focused string 10 degrees further
    grid.grdSchienen->setCurrentCell(1, TTfrmEingabeErgebnisSchienen::gcSchienenID);
    fDelivered.clear();
    QTest::mouseClick(grid.btnAdd, Qt::LeftButton);
    const TCustomResultEU& current = *Position().FResultList->CurrentResult();
    ASSERT_EQ(current.Stranglist()->Count(), 9u);
    bool found = false;
    for (std::size_t i = 0; i < current.Stranglist()->Count(); ++i)
        found = found || std::abs((*current.Stranglist())[i]->FAngle - 55) < 1e-9;
    EXPECT_TRUE(found);
    EXPECT_EQ(grid.grdSchienen->rowCount(), 9);
    ASSERT_FALSE(fDelivered.empty());
    EXPECT_NE(std::find(fDelivered.begin(), fDelivered.end(), ergebnispage::kStrangHinzu), fDelivered.end());
    // now one more string than the long ones: delete is possible
    EXPECT_TRUE(grid.btnDelete->isEnabled());
}

// The drawing as the result page sees it: records highlighted strings and the pop-up menu.
class TRailDrawing : public test::TRecordingGraphic {
  public:
    void HighlightSchienenstrang(const TSchienenstrang* aStrang) override { Strings.push_back(aStrang); }
    void SetPopupMenu(QMenu* aMenu) override { Menu = aMenu; }
    void RemovePopupMenu() override { Menu = nullptr; }
    void UpdateGraphicAndResetZoom() override { ++Redraws; }
    std::vector<const TSchienenstrang*> Strings;
    int Redraws = 0;
    QMenu* Menu = reinterpret_cast<QMenu*>(1);  // not yet told
};

TEST_F(ErgebnisPageTest, TheDrawingHighlightsTheFocusedStringAndOffersTheGridMenu) {
    Position().FEinstellung->FLeistenanordnung = leaAngular;
    MakeCandidates(rkPZWErforderlich);
    TfrmEingabeErgebnis& page = Host();
    TRailDrawing drawing;
    page.SetGraphic(&drawing);
    fModule->ActiveNavBarGroup = TNavBarGroupType::Ergebnis;
    page.UpdateVisibilities();
    // no manual arrangement: no menu in the drawing
    EXPECT_EQ(drawing.Menu, nullptr);
    ShowActive(page);
    QTest::mouseClick(page.chkManuellAnordnen, Qt::LeftButton, {},
                      QPoint(5, page.chkManuellAnordnen->height() / 2));
    ASSERT_TRUE(Position().FManuellAnordnen);
    TTfrmEingabeErgebnisSchienen& grid = page.Schienen();
    EXPECT_EQ(drawing.Menu, grid.bpmSchienen);
    // a string focused in the grid is highlighted in the drawing
    drawing.Strings.clear();
    QTableWidget& table = *grid.grdSchienen;
    const QRect cell = table.visualItemRect(table.item(2, TTfrmEingabeErgebnisSchienen::gcSchienenID));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_FALSE(drawing.Strings.empty());
    EXPECT_EQ(drawing.Strings.back(), grid.FocusedString());
    EXPECT_NE(drawing.Strings.back(), nullptr);
    // a click on the drawing's string sort order focuses that string's row
    TCustomSchienenstrangList& strings = *Position().FResultList->CurrentResult()->Stranglist();
    page.ConstructionClicked(TClickedConstruction{sortorder::kSchienenstrang, 5});
    EXPECT_EQ(grid.FocusedString(), strings[5]);
    // a tool bar button of the grid shows the result plan and keeps the grid's menu
    const int redraws = drawing.Redraws;
    QTest::mouseClick(grid.btnAdd, Qt::LeftButton);
    EXPECT_EQ(drawing.Redraws, redraws + 1);
    EXPECT_EQ(drawing.Menu, grid.bpmSchienen);
    // another group active: the drawing's menu goes
    fModule->ActiveNavBarGroup = TNavBarGroupType::Stuetze;
    page.UpdateVisibilities();
    EXPECT_EQ(drawing.Menu, nullptr);
    page.SetGraphic(nullptr);
}

TEST_F(ErgebnisPageTest, OptionsWriteThePosition) {
    Position().SetBemessungsvorschrift(bvEC2);
    MakeCandidates(rkPZWErforderlich);
    TfrmEingabeErgebnis& page = Host();
    ShowActive(page);
    QTest::mouseClick(page.chkDreiAnkerBereichC, Qt::LeftButton, {},
                      QPoint(5, page.chkDreiAnkerBereichC->height() / 2));
    EXPECT_EQ(Position().FEinstellung->FAnkeranzahlC, 3);
    EXPECT_EQ(fDelivered.back(), ergebnispage::kDreiAnkerBereichC);
    // the insertion side from below offers the spacers of a 25 mm cover
    TComboEdit& side = *page.cbPositionSchienen;
    side.setFocus(Qt::TabFocusReason);
    side.setCurrentIndex(side.IndexOfValue(pstUnten));
    EXPECT_EQ(Position().FEinstellung->FPositionSchienen, pstUnten);
    EXPECT_EQ(page.cbAbstandhalter->count(), 2);
    EXPECT_TRUE(page.lgAbstandhalter->isVisible());
}

// The spacer list's screen tip shows the chosen spacer's sketch under its type name.
TEST_F(ErgebnisPageTest, TheSpacerTipFollowsTheChosenSpacer) {
    Position().SetBemessungsvorschrift(bvSIA262_2013);
    Position().FBeton->FBetondeckungUnten.SetValueInGlobalUnit(30, true);
    Position().FEinstellung->FPositionSchienen = pstUnten;
    Position().FEinstellung->FAbstandhalter = ahtDSKV;
    MakeCandidates(rkPZWErforderlich);
    TfrmEingabeErgebnis& page = Host();
    const TScreenTip* tip = page.hscMain->TipOf(page.cbAbstandhalter);
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->Header, QStringLiteral("DS-KV"));
    EXPECT_EQ(tip->Picture, TScreenTipPicture::AbstandhalterDSKV);
    EXPECT_EQ(tip->Width, 275);
    // no spacer chosen: no tip
    ShowActive(page);
    TComboEdit& box = *page.cbAbstandhalter;
    box.setFocus(Qt::TabFocusReason);
    box.setCurrentIndex(box.IndexOfValue(ahtNone));
    EXPECT_EQ(Position().FEinstellung->FAbstandhalter, ahtNone);
    EXPECT_EQ(page.hscMain->TipOf(page.cbAbstandhalter), nullptr);
}

TEST_F(ErgebnisPageTest, EveryTextShownExists) {
    std::vector<int> ids(std::begin(ergebnistext::kCaptions), std::end(ergebnistext::kCaptions));
    ids.insert(ids.end(), std::begin(schienentext::kTexts), std::end(schienentext::kTexts));
    for (int id :
         {20000047, 400120,   400121,   20000048, 20000049, 20000322, 20000843, 20000844, 400179,   400180,
          400181,   400182,   400266,   400317,   20000283, 20000780, 20000293, 400417,   400418,   400419,
          400421,   400422,   400267,   20000015, 20000045, 20000174, 20000248, 20000435, 400358,   400359,
          400360,   400361,   400158,   400164,   20001150, 20000613, 20000614, 20000615, 20000207, 20000172,
          20000282, 20000298, 20000173, 20000816, 20000167, 20000168, 20000169, 20000176, 20000271, 400115,
          400116,   20000170, 20000817, 300003,   20000188, 20000777, 20000273, 20000279, 20000274, 20000275,
          20000276, 20000277, 20000144, 20000278, 20000230, 20000231, 20000232})
        ids.push_back(id);
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        for (int id : ids)
            EXPECT_FALSE(GetRes(id).empty()) << id << " in " << LanguageInfo(language).StoredCode;
    }
}

// ---- pictures -----------------------------------------------------------------------------------

TEST_F(ErgebnisPageTest, PicturesOfTheThreeOutcomes) {
    struct TCase {
        TResultKind Kind;
        const char* Name;
    };
    for (const TCase& c :
         {TCase{rkPZWErforderlich, "result_required"}, TCase{rkPZWNichtErforderlich, "result_not_required"},
          TCase{rkPZWNichtMoeglich, "result_not_possible"}}) {
        fPage.reset();
        Position().FResultList->Clear();
        Position().FResultList->SetCurrentResult(nullptr);
        MakeCandidates(c.Kind);
        TCustomResultEU& current = *Position().FResultList->CurrentResult();
        if (c.Kind == rkPZWNichtMoeglich) current.FAuslastung = 123.4;
        if (c.Kind == rkPZWNichtErforderlich) current.Fvedbeta = 0.61;
        TfrmEingabeErgebnis& page = Host();
        page.show();
        QApplication::processEvents();
        test::ExpectGoldenPicture(page.grab().toImage(), c.Name);
    }
}

// ---- follow-up dialogs --------------------------------------------------------------------------

// Runs aAction once the dialog's modal loop runs.
template <class F>
void WhenModal(F aAction) {
    QTimer::singleShot(0, [aAction] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        aAction(dialog);
    });
}

TEST_F(ErgebnisPageTest, NoSolutionDialogOffersAllThreeChoices) {
    auto& bew = dynamic_cast<TBewehrungEU&>(*Position().FBewehrung);
    bew.FRhoXErforderlich = 1.2;
    bew.FRhoYErforderlich = 0.8;
    Position().FBeton->FNutzhoehe_dx = TLengthValue(200, lu_mm);
    Position().FBeton->FNutzhoehe_dy = TLengthValue(200, lu_mm);
    TOptionsUmkonfektionierung all;
    all.Include(opuReinforcement);
    all.Include(opuStahlpilz);
    all.Include(opuStegabstand);
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmEingabeUmkonfektionierung*>(aDialog);
        EXPECT_TRUE(dialog.rbMinQuerschnitt->isChecked());
        EXPECT_EQ(dialog.lblAsx->text().toStdString(), "2400.00 mm\u00B2/m (1.20 %)");
        EXPECT_EQ(dialog.lblAsy->text().toStdString(), "1600.00 mm\u00B2/m (0.80 %)");
        EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(GetRes(20000167)));
        EXPECT_TRUE(dialog.lgStegeabstand->isVisible());
        const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
        if (out) dialog.grab().save(QString::fromUtf8(out) + "/dialog_no_solution.png");
        QTest::mouseClick(dialog.rbStegabstand, Qt::LeftButton, {},
                          QPoint(5, dialog.rbStegabstand->height() / 2));
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    EXPECT_EQ(AskUmkonfektionierung(*fModule, nullptr, all), TUmkonfektionierungAnswer::Stegabstand);
}

TEST_F(ErgebnisPageTest, NoSolutionDialogWithOnlyTheWebSpacingSelectsNothing) {
    TOptionsUmkonfektionierung web;
    web.Include(opuStegabstand);
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmEingabeUmkonfektionierung*>(aDialog);
        EXPECT_FALSE(dialog.rbMinQuerschnitt->isChecked() || dialog.rbStahlpilz->isChecked() ||
                     dialog.rbStegabstand->isChecked());
        EXPECT_EQ(dialog.windowTitle(), QString::fromStdString(GetRes(20000271)));
        EXPECT_TRUE(dialog.lblHinweis->text().isEmpty());
        // OK does nothing while nothing is chosen
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());
        QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    });
    EXPECT_EQ(AskUmkonfektionierung(*fModule, nullptr, web), TUmkonfektionierungAnswer::Cancel);
}

TEST_F(ErgebnisPageTest, OkCaptionFollowsTheChoiceAndTheBarsOrMesh) {
    auto& bew = dynamic_cast<TBewehrungEU&>(*Position().FBewehrung);
    bew.FStabbewehrung = true;
    TOptionsUmkonfektionierung two;
    two.Include(opuReinforcement);
    two.Include(opuStahlpilz);
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmEingabeUmkonfektionierung*>(aDialog);
        EXPECT_EQ(dialog.btnOK()->text(), QString::fromStdString(GetRes(20000777)));
        QTest::mouseClick(dialog.rbStahlpilz, Qt::LeftButton, {},
                          QPoint(5, dialog.rbStahlpilz->height() / 2));
        EXPECT_EQ(dialog.btnOK()->text(), QString::fromStdString(GetRes(20000188)));
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    EXPECT_EQ(AskUmkonfektionierung(*fModule, nullptr, two), TUmkonfektionierungAnswer::Stahlpilz);
}

TEST_F(ErgebnisPageTest, SupportQuestionShowsTheOfferedButtonsOnly) {
    TOptionsTeilflaechenpressung plate;
    plate.Include(optPlatte);
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmAbfrageTeilflaechenpressung*>(aDialog);
        EXPECT_TRUE(dialog.btnPlatte->isVisible());
        EXPECT_FALSE(dialog.btnFertigteil->isVisible());
        EXPECT_FALSE(dialog.btnFlachblech->isVisible());
        const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
        if (out) dialog.grab().save(QString::fromUtf8(out) + "/dialog_support.png");
        QTest::mouseClick(dialog.btnPlatte, Qt::LeftButton);
    });
    EXPECT_EQ(AskTeilflaechenpressung(*fModule, nullptr, plate), TTeilflaechenAnswer::Platte);
}

TEST_F(ErgebnisPageTest, ElementKindQuestion) {
    WhenModal([](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmAnpassungElementart*>(aDialog);
        EXPECT_EQ(dialog.lblDescription->text(), QString::fromStdString(GetRes(400317)));
        QTest::mouseClick(dialog.btnUngeteilt, Qt::LeftButton);
    });
    EXPECT_EQ(AskAnpassungElementart(nullptr), TElementartAnswer::UnGeteilt);
    WhenModal([](QWidget* aDialog) { static_cast<QDialog*>(aDialog)->reject(); });
    EXPECT_EQ(AskAnpassungElementart(nullptr), TElementartAnswer::None);
}

}  // namespace
}  // namespace pzw
