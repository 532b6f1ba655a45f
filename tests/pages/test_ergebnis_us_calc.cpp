// The North American pages after real runs of the built US calculation library: an ACI 318
// interior column in US units and a CSA A23.3 edge column in SI units are entered on the pages
// as a user types them, the controller runs the worker, and the result page shows the stud rails
// of the current result, whose control perimeter and stresses are checked against the closed form.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <cmath>

#include "app/calc_controller.h"
#include "app/calc_library.h"
#include "app/calc_thread.h"
#include "calc_eu_fixtures.h"
#include "data/dm_pzw.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "pages/eingabe_belastung_us.h"
#include "pages/eingabe_beton_us.h"
#include "pages/eingabe_ergebnis_us.h"
#include "pages/eingabe_stuetze.h"
#include "pages/page_prompts.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_us.h"
#include "platform/ini_settings.h"
#include "platform/language_texts.h"
#include "units/format_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

// The main window's part of a US run: the result page initialised and shown after the take-over.
class TUSPageView : public ICalcView {
  public:
    void ShowInputMessages(const TPlausibilityList&) override { ++Refused; }
    void OpenProgress() override {}
    void CloseProgress() override {}
    void ShowCalcFailure(const std::string& aMessage) override { Failures.push_back(aMessage); }
    void ClearResultPage() override {}
    void ResultsTakenOver(TCalcFamily aFamily) override {
        if (!Page || aFamily != TCalcFamily::US) return;
        Page->Init();
        Page->UpdateResult();
    }
    TElementartAnswer AskAnpassungElementart() override { return TElementartAnswer::None; }
    TUmkonfektionierungAnswer AskUmkonfektionierung(TOptionsUmkonfektionierung) override {
        return TUmkonfektionierungAnswer::Cancel;
    }
    TTeilflaechenAnswer AskTeilflaechenpressung(TOptionsTeilflaechenpressung) override {
        return TTeilflaechenAnswer::Cancel;
    }
    TfrmEingabeErgebnisUS* Page = nullptr;
    int Refused = 0;
    std::vector<std::string> Failures;
};

class ErgebnisUSCalcTest : public ::testing::Test {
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
        fData->OnChange() = [this](int aItem) {
            for (TfrmPZWCustomEingabe* page : fPages) page->NotifyChange(aItem);
            for (TfrmPZWCustomEingabe* page : fPages) page->UpdateVisibilities();
        };
        const char* calcDir = std::getenv("PZW_TEST_CALC_DIR");
        fLibraries.Load(calcDir ? calcDir : (testing::BuildDir() / "lib").string());
        fRunner = std::make_unique<TQtCalcRunner>(fLibraries);
        fController = std::make_unique<TCalcController>(*fData, *dmPZWDB(), fView, *fRunner);
    }
    void TearDown() override {
        fView.Page = nullptr;
        fPages.clear();
        fStuetze.reset();
        fBeton.reset();
        fBelastung.reset();
        fErgebnis.reset();
        fController.reset();
        fRunner.reset();
        fData.reset();
        FreeLanguageResources();
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
        FormatSettings() = fSavedFormat;
        SwitchUnitSystem(false);
    }

    // A project under aCode with the pages of column, concrete, loads and result.
    void NewProject(TBemessungsvorschriftPZW aCode) {
        fData->Project().New(aCode);
        fData->SetCurrentPosition(fData->Project().GetCurrentPosition());
        Position().UpdateUnitSystem();
        fStuetze = Host(CreateForm<TfrmEingabeStuetze>(*fData));
        fBeton = Host(CreateForm<TfrmEingabeBetonUS>(*fData));
        fBelastung = Host(CreateForm<TfrmEingabeBelastungUS>(*fData));
        fErgebnis = Host(CreateForm<TfrmEingabeErgebnisUS>(*fData, *dmPZWDB()));
        fView.Page = fErgebnis.get();
    }

    template <class TPage>
    std::unique_ptr<TPage> Host(std::unique_ptr<TPage> aPage) {
        aPage->resize(360, 520);
        aPage->Init();
        aPage->UpdateVisibilities();
        fPages.push_back(aPage.get());
        return aPage;
    }

    // Shows aPage, types aText into aEdit and leaves it with the tab key.
    static void Type(QWidget& aPage, QWidget* aEdit, const QString& aText) {
        aPage.show();
        aPage.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&aPage));
        aEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(aEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(aEdit, aText);
        QTest::keyClick(aEdit, Qt::Key_Tab);
    }

    TPZWPosition& Position() { return *fData->GetCurrentPosition(); }

    ::testing::AssertionResult CalcAndWait() {
        fController->RefreshPlausibilities(true);
        QSignalSpy finished(fRunner.get(), &TQtCalcRunner::calculationFinished);
        if (!fController->Calc()) return ::testing::AssertionFailure() << "the run did not start";
        for (int runs = 0; fController->IsCalculating(); ++runs)
            if (runs > 10 || !finished.wait(120000)) return ::testing::AssertionFailure() << "no completion";
        if (!fView.Failures.empty()) return ::testing::AssertionFailure() << fView.Failures.front();
        return ::testing::AssertionSuccess();
    }

    static void Save(QWidget& aPage, const char* aName) {
        if (const char* out = std::getenv("PZW_TEST_OUTPUT_DIR")) {
            aPage.show();
            aPage.grab().save(QString::fromUtf8(out) + '/' + aName + ".png");
        }
    }

    TFormatSettings fSavedFormat;
    std::unique_ptr<TIniSettings> fMachine;
    std::unique_ptr<TIniSettings> fUser;
    std::unique_ptr<TdmPZW> fData;
    TCalcLibraries fLibraries;
    std::unique_ptr<TQtCalcRunner> fRunner;
    std::unique_ptr<TCalcController> fController;
    TUSPageView fView;
    std::vector<TfrmPZWCustomEingabe*> fPages;
    std::unique_ptr<TfrmEingabeStuetze> fStuetze;
    std::unique_ptr<TfrmEingabeBetonUS> fBeton;
    std::unique_ptr<TfrmEingabeBelastungUS> fBelastung;
    std::unique_ptr<TfrmEingabeErgebnisUS> fErgebnis;
};

TEST_F(ErgebnisUSCalcTest, AciInteriorColumnInUsUnits) {
    NewProject(bvACI318_11_US);
    ASSERT_EQ(Position().FStuetze->FTyp, stEckig);
    Position().FStuetze->FRaender = {};
    Type(*fStuetze, fStuetze->edtStuetzeA, QStringLiteral("16"));
    Type(*fStuetze, fStuetze->edtStuetzeB, QStringLiteral("16"));
    Type(*fBeton, fBeton->edtPlattendicke, QStringLiteral("9"));
    Type(*fBeton, fBeton->edtNutzhoehe, QStringLiteral("7"));
    fBeton->cbConcreteStrength->setFocus(Qt::TabFocusReason);
    fBeton->cbConcreteStrength->showPopup();
    fBeton->cbConcreteStrength->view()->setCurrentIndex(
        fBeton->cbConcreteStrength->model()->index(fBeton->cbConcreteStrength->findText("4000 psi"), 0));
    QTest::keyClick(fBeton->cbConcreteStrength->view(), Qt::Key_Return);
    Type(*fBelastung, fBelastung->edtVu, QStringLiteral("150"));
    ASSERT_NEAR(Position().FStuetze->FA.GetValueIn(lu_in), 16, 1e-9);
    ASSERT_EQ(Position().FBeton->FBetonGuete, bgPsi4000);
    ASSERT_NEAR(Position().FBeton->Nutzhoehe(lu_in), 7, 1e-9);
    ASSERT_TRUE(CalcAndWait());
    const TResultUS* r = Position().FResultListUS->CurrentResult();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->FResultKind, rkPZWErforderlich);
    ASSERT_NE(r->FInnerCriticalSection, nullptr);
    const TResultCriticalSection& cs = *r->FInnerCriticalSection;
    // b0 = 4 (c + d) = 92 in; v_u = V_u / (b0 d) = 150 kip / 644 in2 = 232.9 psi; phi v_c =
    // 0.75 * 4 * sqrt(4000) psi = 189.7 psi
    EXPECT_NEAR(cs.Fb_0.GetValueIn(lu_in), 92, 0.01);
    EXPECT_NEAR(cs.Fv_u.GetValueIn(su_psi), 150000.0 / 644.0, 0.5);
    EXPECT_NEAR(cs.FPhi_v_c.GetValueIn(su_psi), 0.75 * 4 * std::sqrt(4000.0), 0.5);
    // the page shows the rails and studs of that result
    fErgebnis->show();
    const std::string shown = fErgebnis->redtResult->toPlainText().toStdString();
    EXPECT_NE(shown.find(std::to_string(r->FAnzahlStraenge) + " x stud rails with "), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("S0 = "), std::string::npos) << shown;
    EXPECT_NE(shown.find(" in"), std::string::npos) << shown;
    EXPECT_TRUE(fErgebnis->lgAnchorCount->isVisible());
    // the anchor list names the anchor of the current result
    const catalogue::TAnchorUSDB* anchor = dmPZWDB()->PZWDB().AnchorListUS().GetAnchorByGUID(r->FAnkertyp);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(fErgebnis->cbAnchor->currentText().toStdString(), anchor->NameUS);
    EXPECT_NE(shown.find(anchor->NameUS), std::string::npos) << shown;
    Save(*fErgebnis, "us_result_aci_interior");
}

TEST_F(ErgebnisUSCalcTest, CsaEdgeColumnInSiUnits) {
    NewProject(bvCSAA23_3_04_SI);
    Type(*fStuetze, fStuetze->edtStuetzeA, QStringLiteral("400"));
    Type(*fStuetze, fStuetze->edtStuetzeB, QStringLiteral("400"));
    // the slab ends flush with the column's right face
    Position().FStuetze->FRaender = TStuetzeRaenderSet{srtRechts};
    Position().FStuetze->FRandA.SetValueAndUnit(0, lu_mm, true);
    Type(*fBeton, fBeton->edtPlattendicke, QStringLiteral("250"));
    Type(*fBeton, fBeton->edtNutzhoehe, QStringLiteral("200"));
    Type(*fBelastung, fBelastung->edtVu, QStringLiteral("350"));
    ASSERT_NEAR(Position().FBeton->Nutzhoehe(lu_mm), 200, 1e-9);
    ASSERT_TRUE(CalcAndWait());
    const TResultUS* r = Position().FResultListUS->CurrentResult();
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->FResultKind, rkPZWErforderlich);
    const TResultCriticalSection& cs = *r->FInnerCriticalSection;
    // three sides at d/2 from the faces: 2 (400 + 100) + (400 + 200) = 1600 mm
    EXPECT_NEAR(cs.Fb_0.GetValueIn(lu_mm), 1600, 1);
    EXPECT_GT(cs.Fv_u.GetValueIn(su_N_mm2), cs.FPhi_v_c.GetValueIn(su_N_mm2));
    fErgebnis->show();
    const std::string shown = fErgebnis->redtResult->toPlainText().toStdString();
    EXPECT_NE(shown.find(std::to_string(r->FAnzahlStraenge) + " x stud rails with "), std::string::npos)
        << shown;
    EXPECT_NE(shown.find(" mm"), std::string::npos) << shown;
    EXPECT_NE(shown.find("OAL = "), std::string::npos) << shown;
    Save(*fErgebnis, "us_result_csa_edge");
}

// A CSA A23.3 corner column 400 x 400 at the left and bottom slab edges, d = 180 mm, V_f = 300 kN
// and no moment typed. Its critical section is the L of two legs c + d / 2 = 490 mm at d / 2 from
// the inner faces: b0 = 980 mm, V_f / (b0 d) = 300000 / (980 x 180) = 1.70 MPa. The shear acts at
// the column centre, the section's centroid lies (490 x 45 + 490 x 290) / 980 = 167.5 mm from it in
// x and in y: moved there, V_f adds V_f e = 300 x 0.1675 = 50.25 kN m about each axis, 300 x
// 0.1675 sqrt(2) = 71.06 kN m about the principal axis across the diagonal (none about the other). v_f = 3.57
// MPa exceeds v_r,max = 0.75 x 0.65 sqrt(30) = 2.67 MPa: no solution, and the page names the stress, its
// limit and the moments the check took.
TEST_F(ErgebnisUSCalcTest, CsaCornerColumnNamesTheMomentsAboutTheCentroid) {
    NewProject(bvCSAA23_3_04_SI);
    Type(*fStuetze, fStuetze->edtStuetzeA, QStringLiteral("400"));
    Type(*fStuetze, fStuetze->edtStuetzeB, QStringLiteral("400"));
    Position().FStuetze->FRaender = TStuetzeRaenderSet{srtLinks, srtUnten};
    Position().FStuetze->FRandA.SetValueAndUnit(0, lu_mm, true);
    Position().FStuetze->FRandB.SetValueAndUnit(0, lu_mm, true);
    Type(*fBeton, fBeton->edtPlattendicke, QStringLiteral("220"));
    Type(*fBeton, fBeton->edtNutzhoehe, QStringLiteral("180"));
    Type(*fBelastung, fBelastung->edtVu, QStringLiteral("300"));
    ASSERT_NEAR(Position().FBeton->Nutzhoehe(lu_mm), 180, 1e-9);
    ASSERT_TRUE(CalcAndWait());
    const TResultUS* r = Position().FResultListUS->CurrentResult();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->FInnerCriticalSection, nullptr);
    const TResultCriticalSection& cs = *r->FInnerCriticalSection;
    EXPECT_NEAR(cs.Fb_0.GetValueIn(lu_mm), 980, 0.5);
    EXPECT_NEAR(300000.0 / (980 * 180), 1.70, 0.005);
    EXPECT_NEAR(cs.Fv_u.GetValueIn(su_N_mm2), 3.57, 0.005);
    EXPECT_NEAR(std::abs(cs.Fe_x_NaturalAxis.GetValueIn(lu_mm)), 167.5, 0.5);
    EXPECT_NEAR(std::abs(cs.Fe_y_NaturalAxis.GetValueIn(lu_mm)), 167.5, 0.5);
    EXPECT_EQ(r->FResultKind, rkPZWNichtMoeglich);
    fErgebnis->show();
    const std::string shown = fErgebnis->redtResult->toPlainText().toStdString();
    EXPECT_NE(shown.find("vf = 3.57 N/mm\u00B2 > vr,max = 2.67 N/mm\u00B2"), std::string::npos) << shown;
    EXPECT_NE(shown.find(GetRes(20037705)), std::string::npos) << shown;
    EXPECT_NE(shown.find("Mf,1 = 0 kNm / Mf,2 = -71.06 kNm"), std::string::npos) << shown;
    Save(*fErgebnis, "us_result_csa_corner");
}

}  // namespace
}  // namespace pzw
