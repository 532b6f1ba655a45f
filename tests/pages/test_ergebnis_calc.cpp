// The European result page after real calculations through the built calculation library:
// the controller runs the worker, the page shows the candidates, the user picks the second one
// and finds it current in the model; the result text of a calculated edge column is read back
// by unrtf. A program of its own: it registers the design classes and the catalogue of the
// build tree, which the other page tests run without.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <fstream>
#include <numbers>

#include "app/calc_controller.h"
#include "app/calc_library.h"
#include "app/calc_thread.h"
#include "calc_eu_fixtures.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "golden_picture.h"
#include "graphics/girder_sketch_view.h"
#include "missing_tool.h"
#include "page_test_fixture.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_einstellungen.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_schienen.h"
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "pages/ergebnis_rtf_items.h"
#include "pages/ergebnis_rules.h"
#include "pages/text_format.h"
#include "parameter/core/check_message_ids.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"
#include "units/unit_system.h"
#include "unrtf_reader.h"

namespace pzw {
namespace {

using testing::FillPosition;
using testing::TSlab;

// The main window's part of a run: the result page shown and checked after the take-over.
class TPageView : public ICalcView {
  public:
    void ShowInputMessages(const TPlausibilityList&) override { ++Refused; }
    void OpenProgress() override {}
    void CloseProgress() override {}
    void ShowCalcFailure(const std::string& aMessage) override { Failures.push_back(aMessage); }
    void ClearResultPage() override {
        if (Page) Page->ClearErgebnis();
    }
    void ResultsTakenOver(TCalcFamily) override {
        if (!Page) return;
        Page->UpdateResult();
        Page->CheckPlausibility();
    }
    TElementartAnswer AskAnpassungElementart() override { return TElementartAnswer::None; }
    TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung) override {
        return TUmkonfektionierungAnswer::Cancel;
    }
    TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung) override {
        return TTeilflaechenAnswer::Cancel;
    }
    TfrmEingabeErgebnis* Page = nullptr;
    int Refused = 0;
    std::vector<std::string> Failures;
};

class ErgebnisCalcTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        SwitchUnitSystem(false);
        fSavedFormat = FormatSettings();
        FormatSettings().DecimalSeparator = ".";
        const std::string share = testing::ShareDir();
        fMachine = std::make_unique<TIniSettings>(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        SetdmPZWDB(std::make_unique<TdmPZWDB>(share + "data/", *fMachine));
        dmPZWDB()->LoadPZWDB(true);
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, share + "lang", nullptr);
        fUser =
            std::make_unique<TIniSettings>(share + "no-user-settings.ini", TIniSettings::TAccess::ReadOnly);
        fData = std::make_unique<TdmPZW>(*fUser);
        fData->Project().New(bvEC2);
        fData->SetCurrentPosition(fData->Project().GetCurrentPosition());
        fData->OnChange() = [this](int aItem) {
            fDelivered.push_back(aItem);
            if (fPage) test::DeliverToPages(*fData, {fPage.get()}, aItem);
        };
        const char* calcDir = std::getenv("PZW_TEST_CALC_DIR");
        fLibraries.Load(calcDir ? calcDir : (testing::BuildDir() / "lib").string());
        fRunner = std::make_unique<TQtCalcRunner>(fLibraries);
        fController = std::make_unique<TCalcController>(*fData, *dmPZWDB(), fView, *fRunner);
        fPage = CreateForm<TfrmEingabeErgebnis>(*fData, *dmPZWDB());
        fPage->resize(380, 760);
        fPage->Init();
        fView.Page = fPage.get();
    }
    void TearDown() override {
        fView.Page = nullptr;
        fPage.reset();
        fController.reset();
        fRunner.reset();
        fData.reset();
        FreeLanguageResources();
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
        FormatSettings() = fSavedFormat;
        SwitchUnitSystem(false);
    }

    TPZWPosition& Position() { return *fData->GetCurrentPosition(); }

    ::testing::AssertionResult CalcAndWait() {
        fController->RefreshPlausibilities(true);
        QSignalSpy finished(fRunner.get(), &TQtCalcRunner::calculationFinished);
        if (!fController->Calc()) {
            std::string messages;
            for (std::size_t i = 0; i < Position().FPlausibilityList->Count(); ++i)
                messages += " " + std::to_string((*Position().FPlausibilityList)[i].ID()) + " " +
                            (*Position().FPlausibilityList)[i].Description();
            return ::testing::AssertionFailure() << "the run did not start; plausibility ids:" << messages;
        }
        for (int runs = 0; fController->IsCalculating(); ++runs)
            if (runs > 10 || !finished.wait(120000)) return ::testing::AssertionFailure() << "no completion";
        if (!fView.Failures.empty()) return ::testing::AssertionFailure() << fView.Failures.front();
        return ::testing::AssertionSuccess();
    }

    TFormatSettings fSavedFormat;
    std::unique_ptr<TIniSettings> fMachine;
    std::unique_ptr<TIniSettings> fUser;
    std::unique_ptr<TdmPZW> fData;
    TCalcLibraries fLibraries;
    std::unique_ptr<TQtCalcRunner> fRunner;
    std::unique_ptr<TCalcController> fController;
    TPageView fView;
    std::unique_ptr<TfrmEingabeErgebnis> fPage;
    std::vector<int> fDelivered;
};

TEST_F(ErgebnisCalcTest, PickingTheSecondCandidateMakesItCurrent) {
    TSlab s;
    s.Vd = 700;
    FillPosition(Position(), s);
    ASSERT_TRUE(CalcAndWait());
    const TResultListEU& list = *Position().FResultList;
    ASSERT_NE(list.CurrentResult(), nullptr);
    ASSERT_EQ(list.CurrentResult()->FResultKind, rkPZWErforderlich);
    fPage->show();
    fPage->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(fPage.get()));
    TComboEdit& box = *fPage->cbGewaehlteSchiene;
    ASSERT_GE(box.count(), 3) << "automatic and at least two products";
    EXPECT_EQ(box.currentIndex(), 0);
    // the second candidate of the list, chosen with the keyboard
    box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    ASSERT_EQ(box.currentIndex(), 2);
    const auto& anchors = dmPZWDB()->PZWDB().AnchorListEU();
    const auto entries = ergebnispage::ProduktEntries(list, anchors, dmPZWDB());
    const TCustomResultEU* expected =
        list.GetResultByAnkerdurchmesser(entries[2].Anchor->da.Value(), dmPZWDB());
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(list.CurrentResult(), expected);
    EXPECT_FALSE(list.CurrentResult()->FAutoresult);
    EXPECT_EQ(fDelivered.back(), ergebnispage::kGewaehlteSchiene);
    // the page shows the product's rails
    const std::string shown = fPage->redtErgebnis->toPlainText().toStdString();
    EXPECT_NE(shown.find(" x "), std::string::npos) << shown;
    const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
    if (out) fPage->grab().save(QString::fromUtf8(out) + "/result_calculated_second_candidate.png");
}

TEST_F(ErgebnisCalcTest, EdgeColumnResultTextIsReadByUnrtf) {
    TSlab s;
    s.Vd = 350;
    s.Raender = TStuetzeRaenderSet{srtRechts};
    s.RandA = 0;
    FillPosition(Position(), s);
    ASSERT_TRUE(CalcAndWait());
    const TCustomResultEU* r = Position().FResultList->CurrentResult();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->FResultKind, rkPZWErforderlich);
    // the page's document: the verdict and the rail designations
    const std::string rtf = fPage->ResultRtf();
    const std::string shown = fPage->redtErgebnis->toPlainText().toStdString();
    const std::string verdict =
        FormatText("vd = %.2f N/mm\u00B2 > vRd.c = %.2f N/mm\u00B2", {r->Fvedbeta, r->Fvrdc});
    EXPECT_NE(shown.find(verdict), std::string::npos) << shown;
    ASSERT_GT(r->FReportDataList->Count(), 0u);
    const std::string designation = (*r->FReportDataList)[0]->FSchieneTyp;
    EXPECT_NE(shown.find(designation), std::string::npos) << shown;
    // a document of our builder with the result text and u1, read by a real reader
    TErgebnisRTFItemList items;
    ergebnispage::BuildResultLines(Position(), dmPZWDB(), items);
    items.AddItem(FormatText("u_1 = %.0f mm", {r->Fu1.GetValueIn(lu_mm)}), clBlack, fsNone, 9);
    const std::string text = test::ReadWithUnrtf(items.GetRTF(), "pzw_edge_column");
    if (text.empty()) PZW_MISSING_TOOL("unrtf is not installed");
    EXPECT_NE(text.find(test::AsUnrtfText(verdict)), std::string::npos) << text;
    EXPECT_NE(text.find(designation), std::string::npos) << text;
    EXPECT_NE(text.find(FormatText("u1 = %.0f mm", {r->Fu1.GetValueIn(lu_mm)})), std::string::npos) << text;
    EXPECT_NE(test::ReadWithUnrtf(rtf, "pzw_edge_column_page").find(designation), std::string::npos);
    const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
    if (out) {
        fPage->show();
        fPage->grab().save(QString::fromUtf8(out) + "/result_calculated_edge_column.png");
        std::ofstream(std::string(out) + "/result_edge_column.rtf", std::ios::binary) << rtf;
    }
}

// The full beta method at an edge column with no moment typed: the page names the eccentricity
// of V_Ed about the centroid of u1 and the moment it makes, so that beta can be traced. Column
// 400 x 400 flush with the right edge, d = 200, V_Ed = 350 kN: u1 = 400 + 2 x 400 + 400 pi =
// 2456.6 mm, its centroid e_x = -(400 x 600 + 400 pi (200 + 800 / pi)) / 2456.6 = -330.3 mm, e_y = 0;
// M_Ed,y = |0 - 350 x (-0.3303)| = 115.59 kNm, M_Ed,x = 0.
TEST_F(ErgebnisCalcTest, FullBetaAtAnEdgeNamesTheEccentricityOfThePerimeter) {
    TSlab s;
    s.Vd = 350;
    s.Raender = TStuetzeRaenderSet{srtRechts};
    s.RandA = 0;
    FillPosition(Position(), s);
    dynamic_cast<TLoadEC2&>(*Position().FLoad).SetBetaMode(bmtErweitert);
    ASSERT_TRUE(CalcAndWait());
    const TCustomResultEU* r = Position().FResultList->CurrentResult();
    ASSERT_NE(r, nullptr);
    const double pi = std::numbers::pi;
    const double ex = -(400 * 600 + 400 * pi * (200 + 800 / pi)) / (1200 + 400 * pi);
    EXPECT_NEAR(ex, -330.3, 0.05);
    EXPECT_NEAR(350 * -ex / 1000, 115.59, 0.005);
    fPage->show();
    const std::string shown = fPage->redtErgebnis->toPlainText().toStdString();
    EXPECT_NE(shown.find(FormatText("\u03B2 = %.2f", {r->Fbeta})), std::string::npos) << shown;
    EXPECT_NE(shown.find("ex = -330 mm, ey = 0 mm; MEd,x = 0.00 kNm, MEd,y = 115.59 kNm"), std::string::npos)
        << shown;
}

// An edge column at the right slab edge, 300 x 500, h 240, d 200, C30/37, rho 1.75 %, V_Ed 420 kN,
// with a 250 x 250 opening 400 mm beyond its inner face: the half-orthogonal rails keep clear of
// the opening and its shadow, so the message list finds no string across it and the reports can
// be made.
TEST_F(ErgebnisCalcTest, EdgeColumnBesideAnOpeningIsADesignTheReportsTake) {
    TSlab s;
    s.A = 300;
    s.B = 500;
    s.h = 240;
    s.d = 200;
    s.Vd = 420;
    s.Rho = 1.75;
    s.Raender = TStuetzeRaenderSet{srtRechts};
    s.Anordnung = leaHalfOrthogonal;
    FillPosition(Position(), s);
    Position().FBeton->FAussparungen.NewRect(TPoint3D{-150 - 400 - 125, 0, 0}, 250, 250);
    Position().CalcSchnitte(TStahlpilzInfo{});
    ASSERT_TRUE(CalcAndWait());
    const TCustomResultEU* r = Position().FResultList->CurrentResult();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->FResultKind, rkPZWErforderlich);
    ASSERT_GT(r->Stranglist()->Count(), 0u);
    std::string errors;
    for (std::size_t i = 0; i < Position().FPlausibilityList->Count(); ++i)
        if ((*Position().FPlausibilityList)[i].Typ() == ptError)
            errors += " " + std::to_string((*Position().FPlausibilityList)[i].ID());
    EXPECT_FALSE(Position().FPlausibilityList->Contains(checkmessage::kStrangAusserhalb)) << errors;
    EXPECT_TRUE(Position().IsPrintableLong()) << errors;
    EXPECT_TRUE(Position().IsPrintableShort()) << errors;
}

// ---- the rail grid on approval-code results --------------------------------------------------

class ErgebnisApprovalTest : public ErgebnisCalcTest {
  protected:
    void SetUp() override {
        ErgebnisCalcTest::SetUp();
        fData->Project().New(bvEC2_Z_90_9_901);
        fData->SetCurrentPosition(fData->Project().GetCurrentPosition());
    }
    // Shows the page, switches the manual arrangement on and returns the grid.
    TTfrmEingabeErgebnisSchienen& ManualGrid() {
        fPage->show();
        fPage->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fPage.get()));
        QTest::mouseClick(fPage->chkManuellAnordnen, Qt::LeftButton, {},
                          QPoint(5, fPage->chkManuellAnordnen->height() / 2));
        EXPECT_TRUE(Position().FManuellAnordnen);
        return fPage->Schienen();
    }
    static void ClickRow(TTfrmEingabeErgebnisSchienen& aGrid, int aRow) {
        QTableWidget& table = *aGrid.grdSchienen;
        const QRect cell = table.visualItemRect(table.item(aRow, TTfrmEingabeErgebnisSchienen::gcSchienenID));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }
};

// A wall of 250 mm x 1 m along one side, 300 kN/m on its right face (the approval tests' wall):
// a string added by hand lays the side anew with one string more, and the side's stud area per
// length follows, As = n pi / 4 da^2 / s_l; removing one goes back.
TEST_F(ErgebnisApprovalTest, AOneSidedWallGetsAStringMoreOrFewerPerSide) {
    TSlab s;
    s.Code = bvEC2_Z_90_9_901;
    s.Typ = stWandEinseitig;
    s.A = 250;
    s.B = 1000;
    s.Anordnung = leaHalfOrthogonalWand;
    FillPosition(Position(), s);
    Position().FBeton->FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
    auto& load = dynamic_cast<TLoadEC2&>(*Position().FLoad);
    load.Fvd_r = 300;
    load.Fvd_l = 0;
    load.FBewehrterBereich_r = load.FBewehrterBereich_l = 600;
    ASSERT_TRUE(CalcAndWait());
    auto* wall = dynamic_cast<TResultEC2_Z90_9_901Wand*>(Position().FResultList->CurrentResult());
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->FResultKind, rkPZWErforderlich);
    const std::size_t k = wall->Stranglist()->Count();
    ASSERT_GT(k, 0u);
    const TResultEC2_Z90_9_901Item* item = wall->FItems->GetItemByDirection(qRight);
    ASSERT_NE(item, nullptr);
    ASSERT_GT(item->Fsl, 0);
    const double da = wall->FAnkerdurchmesser.GetValueIn(lu_mm);
    const auto studArea = [&](std::size_t n) { return n * std::numbers::pi / 4 * da * da / item->Fsl; };
    EXPECT_NEAR(item->FAsPZW, studArea(k), 1e-6);

    TTfrmEingabeErgebnisSchienen& grid = ManualGrid();
    ASSERT_EQ(grid.grdSchienen->rowCount(), static_cast<int>(k));
    EXPECT_FALSE(grid.btnDelete->isEnabled());
    ClickRow(grid, 0);
    QTest::mouseClick(grid.btnAdd, Qt::LeftButton);
    wall = dynamic_cast<TResultEC2_Z90_9_901Wand*>(Position().FResultList->CurrentResult());
    item = wall->FItems->GetItemByDirection(qRight);
    ASSERT_EQ(wall->Stranglist()->Count(), k + 1);
    EXPECT_EQ(grid.grdSchienen->rowCount(), static_cast<int>(k + 1));
    EXPECT_NEAR(item->FAsPZW, studArea(k + 1), 1e-6);
    // every string of the side stands at right angles to the wall
    for (std::size_t i = 0; i < k + 1; ++i) EXPECT_EQ((*wall->Stranglist())[i]->FAngle, 0.0);
    // one more than the long strings of the calculation: one can go again
    ClickRow(grid, 0);
    ASSERT_TRUE(grid.btnDelete->isEnabled());
    QTest::mouseClick(grid.btnDelete, Qt::LeftButton);
    EXPECT_EQ(wall->Stranglist()->Count(), k);
    EXPECT_NEAR(item->FAsPZW, studArea(k), 1e-6);
}

// A long column 1200 x 300 mm designed with shear-force zones: the corner strings may be turned
// in the grid, a shear-force string standing in a zone's strip (on the long face y = 150 mm,
// between x = -300 and 300 mm) keeps its angle.
TEST_F(ErgebnisApprovalTest, StringsInTheStripsOfALongColumnKeepTheirAngle) {
    TSlab s;
    s.Code = bvEC2_Z_90_9_901;
    s.A = 1200;
    s.B = 300;
    s.Vd = 1200;
    FillPosition(Position(), s);
    Position().FBeton->FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
    dynamic_cast<TStuetzeEC2&>(*Position().FStuetze).FQuerkraftbereicheBemessen = true;
    TCustomLoad& load = *Position().FLoad;
    for (TLengthValue* l : {&load.FLLinks, &load.FLRechts, &load.FLOben, &load.FLUnten})
        l->SetValueAndUnit(6, lu_m, true);
    Position().CalcSchnitte(TStahlpilzInfo{});
    ASSERT_TRUE(CalcAndWait());
    auto* column = dynamic_cast<TResultEC2_Z90_9_901Stuetze*>(Position().FResultList->CurrentResult());
    ASSERT_NE(column, nullptr);
    ASSERT_GT(column->Stranglist()->Count(), 0u);
    // a shear-force string on the upper long face, at right angles to it
    TSchienenstrang& zone = *column->FStranglistQuerkraft->Duplicate(*(*column->Stranglist())[0]);
    zone.FM = TPoint3D{0, 150, 0};
    zone.FAngle = 90;
    TTfrmEingabeErgebnisSchienen& grid = ManualGrid();
    const int rows = grid.grdSchienen->rowCount();
    ASSERT_EQ(rows, static_cast<int>(column->Stranglist()->Count()) + 1);
    // the corner strings stand beyond the strips (x = -450 and 450 mm)
    for (int row = 0; row + 1 < rows; ++row)
        EXPECT_TRUE(grid.GridEditing(row, TTfrmEingabeErgebnisSchienen::gcSchienenAngle)) << row;
    EXPECT_FALSE(grid.GridEditing(rows - 1, TTfrmEingabeErgebnisSchienen::gcSchienenAngle));
}

// A diameter chosen in the settings dialog reaches the current position on OK, and the next
// calculation makes the result of that diameter the current one.
TEST_F(ErgebnisCalcTest, AnchorDiameterOfTheSettingsReachesTheNextCalculation) {
    TSlab s;
    s.Vd = 700;
    FillPosition(Position(), s);
    auto dialog = CreateForm<TfrmEingabeEinstellungen>(*fData);
    dialog->Init();
    dialog->UpdateVisibilities();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    TComboEdit& box = *dialog->cbAnkerdurchmesser;
    ASSERT_GE(box.count(), 3) << "automatic and at least two anchors";
    EXPECT_EQ(box.currentIndex(), 0);
    box.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&box, Qt::Key_Down);
    QTest::keyClick(&box, Qt::Key_Down);
    const double chosen = dmPZWDB()->PZWDB().AnchorListEU()[1].da.GetValueIn(lu_mm);
    QTest::mouseClick(dialog->btnOK(), Qt::LeftButton);
    EXPECT_EQ(dialog->ModalResult(), mrOk);
    EXPECT_EQ(Position().FEinstellung->FAnkerdurchmesser, chosen);
    EXPECT_NE(std::find(fDelivered.begin(), fDelivered.end(), 1705), fDelivered.end());
    ASSERT_TRUE(CalcAndWait());
    const TCustomResultEU* current = Position().FResultList->CurrentResult();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->FAnkerdurchmesser.GetValueIn(lu_mm), chosen);
}

}  // namespace
}  // namespace pzw

namespace pzw {
namespace {

// The joint-shear dialog over a calculated element slab: it shows the slab's values, and a
// surface chosen in it reaches the next calculation. The coefficients of the joint are those of
// the published table of joint surfaces: indented mu = 0.9, very smooth mu = 0.5.
TEST_F(ErgebnisCalcTest, AJointSurfaceChosenInTheJointShearDialogReachesTheNextCalculation) {
    TSlab s;
    s.Vd = 700;
    s.h = 320;  // room above the reinforcement for the catalogue's girders
    s.d = 270;
    s.Bauteil = btElementDecke;
    FillPosition(Position(), s);
    Position().FElementdecke->Initialize();
    Position().FElementdecke->FBetonOberflaeche = botVerzahnt;  // indented joint to begin with
    Position().UpdateHebelarmElementdeckeZ();
    ASSERT_TRUE(CalcAndWait());
    const auto jointOfCurrent = [this]() -> const TElementdeckenResult* {
        const auto* current = dynamic_cast<const TCustomECResult*>(Position().FResultList->CurrentResult());
        return current ? current->FElementDeckenResult.get() : nullptr;
    };
    ASSERT_NE(jointOfCurrent(), nullptr);
    ASSERT_NE(jointOfCurrent()->FElementDeckenResultKind, erkNichtBerechnet);
    EXPECT_DOUBLE_EQ(jointOfCurrent()->Fmue, 0.9);

    const std::filesystem::path dir = testing::BuildDir() / "joint-shear-dialog";
    std::filesystem::remove_all(dir);
    // the program's sketch, as ProgramParts hands it to the dialog
    TfrmEingabeSchubtragfaehigkeit::SetGirderSketchFactory(MakeGirderSketch);
    auto dialog = std::make_unique<TfrmEingabeSchubtragfaehigkeit>(*fData, nullptr, dir / "VPZWGT.db",
                                                                   dir / "user" / "VPZWUserGT.db");
    TfrmEingabeSchubtragfaehigkeit::SetGirderSketchFactory(nullptr);
    dialog->ShowError = [](const std::string& aText) { ADD_FAILURE() << aText; };
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    EXPECT_EQ(dialog->edtInnererHebelarmZ->Value(), Position().FElementdecke->Fz);
    EXPECT_EQ(dialog->cbBetonOberflaeche->Value().toInt(), botVerzahnt);
    TComboEdit& surface = *dialog->cbBetonOberflaeche;
    surface.setFocus(Qt::TabFocusReason);
    while (surface.Value().toInt() != botSehrGlatt && surface.currentIndex() + 1 < surface.count())
        QTest::keyClick(&surface, Qt::Key_Down);
    ASSERT_EQ(Position().FElementdecke->FBetonOberflaeche, botSehrGlatt);
    dialog->accept();
    EXPECT_EQ(fData->LastChangedItem(), 1507);
    dialog.reset();
    std::filesystem::remove_all(dir);

    ASSERT_TRUE(CalcAndWait());
    ASSERT_NE(jointOfCurrent(), nullptr);
    EXPECT_DOUBLE_EQ(jointOfCurrent()->Fmue, 0.5);
}

}  // namespace
}  // namespace pzw
