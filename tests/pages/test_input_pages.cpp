// The European input pages driven as a user drives them, in a small page host that delivers
// every change notification to the pages as the main window does: the punching-load dialog,
// the slab page's thickness and grade lists, the wall resistance of the loads page, the project
// page's add-position dialog, a design-code switch, and a picture of each page.
#include <gtest/gtest.h>

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <functional>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "data/pzw_registry.h"
#include "golden_picture.h"
#include "page_test_fixture.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_bewehrung.h"
#include "pages/eingabe_durchstanzlast.h"
#include "pages/eingabe_projekt.h"
#include "pages/eingabe_stuetze.h"
#include "pages/page_prompts.h"
#include "pages/stuetze_rules.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/types_to_str.h"
#include "parameter/model/bewehrung.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// The questions of the pages, answered without a person: every text id is recorded.
class TRecordingPrompts : public IPagePrompts {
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
    // A question put together by the page: its text, answered Yes.
    bool AskYesNo(QWidget*, const QString& aQuestion) override {
        Questions.push_back(aQuestion.toStdString());
        return true;
    }
    std::vector<int> Shown;
    std::vector<std::string> Questions;
};

class InputPagesTest : public test::PageTest {
  protected:
    void SetUp() override {
        PageTest::SetUp();
        const char* folder = std::getenv("PZW_LANGUAGE_DIR");
        ASSERT_NE(folder, nullptr);
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, folder, nullptr);
        SetPagePrompts(&fPrompts);
        // the main window's part: each notification to every page, then their visibilities
        fModule->OnChange() = [this](int aItem) {
            fDelivered.push_back(aItem);
            test::DeliverToPages(*fModule, fPages, aItem);
        };
    }
    void TearDown() override {
        fPages.clear();
        SetPagePrompts(nullptr);
        FreeLanguageResources();
        PageTest::TearDown();
    }

    // Creates a page, initialises it as the main window does and hosts it.
    template <class TPage>
    std::unique_ptr<TPage> Host() {
        auto page = CreateForm<TPage>(*fModule);
        page->resize(360, 520);
        page->Init();
        page->UpdateVisibilities();
        fPages.push_back(page.get());
        return page;
    }

    // Runs aAction once the dialog's modal loop runs.
    template <class F>
    static void WhenModal(F aAction) {
        QTimer::singleShot(0, [aAction] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            aAction(dialog);
        });
    }

    // A picture of aWidget in the test output folder, for a look.
    static void SavePicture(QWidget& aWidget, const char* aName) {
        const char* out = std::getenv("PZW_TEST_OUTPUT_DIR");
        if (!out) return;
        aWidget.grab().save(QString::fromUtf8(out) + '/' + aName + ".png");
    }

    std::vector<TfrmPZWCustomEingabe*> fPages;
    TRecordingPrompts fPrompts;
};

// ---- punching-load dialog -------------------------------------------------------------------

// Spans 6000/6000/5000/5000 mm: A = 30 m²; q_k1 = 5 kN/m², gamma 1.5, h = 250 mm:
// V_Ed = 30 * 5 * 1.5 + 0.25 * 30 * 33.75 = 225 + 253.125 = 478.13 kN.
TEST_F(InputPagesTest, PunchingLoadFromSpansAndAreaLoads) {
    auto page = Host<TfrmEingabeBelastung>();
    ShowActive(*page);
    TfrmEingabeDurchstanzlast* seen = nullptr;
    WhenModal([&](QWidget*) {
        TfrmEingabeDurchstanzlast& dialog = *page->EingabeDurchstanzlast();
        seen = &dialog;
        for (auto [edit, text] : {std::pair{dialog.edtSpannweiteLinks, "6000"},
                                  {dialog.edtSpannweiteRechts, "6000"},
                                  {dialog.edtSpannweiteOben, "5000"},
                                  {dialog.edtSpannweiteUnten, "5000"},
                                  {dialog.edtFlaechenlast_qk1, "5"},
                                  {dialog.edtTeilsicherheitsbeiwert_Gammaq1, "1.5"},
                                  {dialog.edtFlaechenlast_qk2, "0"},
                                  {dialog.edtPlattendicke, "250"}}) {
            TypeInto(edit, text);
            PressTab(edit);
        }
        // away from the computed edits, which show their display text then
        dialog.edtFlaechenlast_qk2->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(dialog.edtLasteinleitungsflaeche->text().toStdString(), "30.00 m²");
        EXPECT_EQ(dialog.edtDurchstanzlast->text().toStdString(), "478.13 kN");
        SavePicture(dialog, "punching_load_dialog");
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    QTest::mouseClick(page->btnDurchstanzlast, Qt::LeftButton);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(page->EingabeDurchstanzlast(), nullptr);
    const auto& load = dynamic_cast<const TLoadEU&>(*Position().FLoad);
    EXPECT_NEAR(load.FVd, 478.125, 1e-9);
    EXPECT_NEAR(load.FLasteinleitungsflaeche.GetValueIn(su_m2), 30, 1e-12);
    EXPECT_EQ(fDelivered.back(), 1503);
    // the page shows the new punching load
    EXPECT_EQ(page->edtDurchstanzlast->Value(), load.FVd);
}

// With both area loads 0 the punching load is the slab's self-weight alone; the note under V_Ed
// says so. Spans 4500/4500/3000/3000 mm: A = (2.25 + 2.25) (1.5 + 1.5) = 13.5 m²; h = 250 mm:
// 1.35 * 25 kN/m³ * 0.25 m * 13.5 m² = 113.90625 kN. With q_k1 = 5 kN/m² at 1.5 the load grows by
// 101.25 kN, the self-weight stays; h = 300 mm gives 1.35 * 25 * 0.3 * 13.5 = 136.6875 kN.
TEST_F(InputPagesTest, PunchingLoadDialogSaysTheSelfWeightItHolds) {
    auto page = Host<TfrmEingabeBelastung>();
    ShowActive(*page);
    bool ran = false;
    WhenModal([&](QWidget*) {
        TfrmEingabeDurchstanzlast& dialog = *page->EingabeDurchstanzlast();
        ran = true;
        for (auto [edit, text] : {std::pair{dialog.edtSpannweiteLinks, "4500"},
                                  {dialog.edtSpannweiteRechts, "4500"},
                                  {dialog.edtSpannweiteOben, "3000"},
                                  {dialog.edtSpannweiteUnten, "3000"},
                                  {dialog.edtFlaechenlast_qk1, "0"},
                                  {dialog.edtFlaechenlast_qk2, "0"},
                                  {dialog.edtPlattendicke, "250"}}) {
            TypeInto(edit, text);
            PressTab(edit);
        }
        struct TStep {
            TNumberEdit* Edit;
            const char* Typed;
            const char* Vd;
            const char* Note;
        };
        for (const TStep& step :
             {TStep{nullptr, "", "113.91 kN",
                    "V_Ed holds the self-weight of the slab:\n1.35 · 25 kN/m³ · h · A_ges = 113.91 kN"},
              TStep{dialog.edtFlaechenlast_qk1, "5", "215.16 kN",
                    "V_Ed holds the self-weight of the slab:\n1.35 · 25 kN/m³ · h · A_ges = 113.91 kN"},
              TStep{dialog.edtPlattendicke, "300", "237.94 kN",
                    "V_Ed holds the self-weight of the slab:\n1.35 · 25 kN/m³ · h · A_ges = 136.69 kN"}}) {
            SCOPED_TRACE(step.Typed);
            if (step.Edit) {
                TypeInto(step.Edit, step.Typed);
                PressTab(step.Edit);
            }
            dialog.edtFlaechenlast_qk2->setFocus(Qt::TabFocusReason);
            EXPECT_EQ(dialog.edtDurchstanzlast->text().toStdString(), step.Vd);
            EXPECT_EQ(dialog.lblEigengewicht->text().toStdString(), step.Note);
            EXPECT_TRUE(dialog.lblEigengewicht->isVisible());
        }
        SavePicture(dialog, "punching_load_dialog_self_weight");
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    QTest::mouseClick(page->btnDurchstanzlast, Qt::LeftButton);
    ASSERT_TRUE(ran);
}

TEST_F(InputPagesTest, CancelPutsSpansAndPunchingLoadBackButKeepsAreaLoads) {
    auto page = Host<TfrmEingabeBelastung>();
    auto& load = dynamic_cast<TLoadEU&>(*Position().FLoad);
    const double left = load.FLLinks.Value();
    ShowActive(*page);
    WhenModal([&](QWidget*) {
        TfrmEingabeDurchstanzlast& dialog = *page->EingabeDurchstanzlast();
        TypeInto(dialog.edtFlaechenlast_qk1, "4");
        PressTab(dialog.edtFlaechenlast_qk1);
        TypeInto(dialog.edtSpannweiteLinks, "7000");
        PressTab(dialog.edtSpannweiteLinks);
        EXPECT_EQ(load.FLLinks.Value(), 7000);
        // a typed V_Ed stays until a span or load changes
        TypeInto(dialog.edtDurchstanzlast, "123");
        PressTab(dialog.edtDurchstanzlast);
        EXPECT_EQ(load.FVd, 123);
        QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    });
    const double vdAtOpening = load.FVd;
    QTest::mouseClick(page->btnDurchstanzlast, Qt::LeftButton);
    EXPECT_EQ(load.FLLinks.Value(), left);
    EXPECT_EQ(load.FVd, vdAtOpening);
    EXPECT_EQ(load.FFlaechenlast_qk1, 4);
    EXPECT_EQ(std::count(fDelivered.begin(), fDelivered.end(), 1503), 0);
}

// The sketch as the drawing layer would give it: records what the dialog asks of it.
class TRecordingSketch : public IGrafikDurchstanzlast {
  public:
    explicit TRecordingSketch(QWidget* aParent) : fWidget(new QWidget(aParent)) {}
    QWidget* Widget() override { return fWidget; }
    void UpdateGrafik() override { ++Updates; }
    void HighlightBySortOrder(int aSortOrder) override { Highlighted.push_back(aSortOrder); }
    void UnHighlight() override { Highlighted.push_back(0); }
    int Updates = 0;
    std::vector<int> Highlighted;

  private:
    QWidget* fWidget;
};

TEST_F(InputPagesTest, TheSketchOfTheDrawingLayerSitsInTheFrameAndFollowsTheInputs) {
    TRecordingSketch* sketch = nullptr;
    TfrmEingabeDurchstanzlast::SetSketchFactory([&](QWidget* aParent, TdmPZW&) {
        auto made = std::make_unique<TRecordingSketch>(aParent);
        sketch = made.get();
        return made;
    });
    auto page = Host<TfrmEingabeBelastung>();
    ShowActive(*page);
    WhenModal([&](QWidget*) {
        TfrmEingabeDurchstanzlast& dialog = *page->EingabeDurchstanzlast();
        ASSERT_EQ(dialog.Grafik(), sketch);
        EXPECT_EQ(sketch->Widget()->parentWidget(), dialog.pnlGrafik);
        EXPECT_GE(sketch->Updates, 1);
        // entering a span edit highlights that span's dimension chain, any other edit nothing
        sketch->Highlighted.clear();
        dialog.edtSpannweiteRechts->setFocus(Qt::TabFocusReason);
        dialog.edtFlaechenlast_qk1->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(sketch->Highlighted, (std::vector<int>{515, 0}));
        // a changed span rebuilds the sketch
        const int before = sketch->Updates;
        TypeInto(dialog.edtSpannweiteLinks, "6500");
        PressTab(dialog.edtSpannweiteLinks);
        EXPECT_GT(sketch->Updates, before);
        // a picked upper neighbour focuses the upper span and highlights its chain
        struct Pick {
            int SortOrder;
            TNumberEdit* Focused;
            int Highlight;
        };
        for (const Pick& pick : {Pick{521, dialog.edtSpannweiteOben, 516},
                                 Pick{514, dialog.edtSpannweiteLinks, 514}, Pick{523, nullptr, 0}}) {
            dialog.edtDurchstanzlast->setFocus(Qt::TabFocusReason);
            sketch->Highlighted.clear();
            sketch->OnConstructionClicked(TClickedConstruction{pick.SortOrder, -1});
            ASSERT_FALSE(sketch->Highlighted.empty()) << pick.SortOrder;
            EXPECT_EQ(sketch->Highlighted.back(), pick.Highlight) << pick.SortOrder;
            EXPECT_EQ(QApplication::focusWidget(),
                      pick.Focused ? static_cast<QWidget*>(pick.Focused) : dialog.edtDurchstanzlast)
                << pick.SortOrder;
        }
        QTest::mouseClick(dialog.btnCancel(), Qt::LeftButton);
    });
    QTest::mouseClick(page->btnDurchstanzlast, Qt::LeftButton);
    TfrmEingabeDurchstanzlast::SetSketchFactory({});
    ASSERT_NE(sketch, nullptr);
}

TEST_F(InputPagesTest, WithoutADrawingLayerTheSketchFrameStaysEmpty) {
    TfrmEingabeDurchstanzlast dialog(*fModule);
    dialog.Init();
    EXPECT_EQ(dialog.Grafik(), nullptr);
    EXPECT_TRUE(dialog.pnlGrafik->findChildren<QWidget*>().isEmpty());
}

// ---- slab and concrete page -------------------------------------------------------------------

TEST_F(InputPagesTest, ThicknessBelowItsLimitBecomes160) {
    auto page = Host<TfrmEingabeBeton>();
    ShowActive(*page);
    TypeInto(page->edtPlattendicke, "100");
    PressTab(page->edtPlattendicke);
    EXPECT_EQ(Position().FBeton->Plattendicke(), 160);
    EXPECT_EQ(fDelivered, std::vector<int>{1105});
    // the same value again reports nothing
    TypeInto(page->edtPlattendicke, "160");
    PressTab(page->edtPlattendicke);
    EXPECT_EQ(fDelivered, std::vector<int>{1105});
}

TEST_F(InputPagesTest, GradeListsAndAnUnknownStoredGrade) {
    auto page = Host<TfrmEingabeBeton>();
    EXPECT_EQ(page->cbBetonguete->count(), 14);
    EXPECT_EQ(page->cbBetonguete->currentText().toStdString(), "C25/30");
    // a stored grade the European list lacks falls back to C25/30 and is reported
    Position().FBeton->FBetonGuete = bgLC20_22;
    fDelivered.clear();
    fModule->QueueNotifyChange(item::kInitEditoren, true);
    EXPECT_EQ(Position().FBeton->FBetonGuete, bgC25_30);
    EXPECT_EQ(page->cbBetonguete->currentText().toStdString(), "C25/30");
    EXPECT_EQ(fDelivered, (std::vector<int>{item::kInitEditoren, 1114, 1321}));
    // choosing an entry as a user does
    ShowActive(*page);
    page->cbBetonguete->setFocus(Qt::TabFocusReason);
    QTest::keyClick(page->cbBetonguete, Qt::Key_Down);
    EXPECT_EQ(Position().FBeton->FBetonGuete, bgC30_37);
}

TEST_F(InputPagesTest, SwissGradeListHoldsTheQrbGradesUnderSia2013) {
    fModule->Project().New(bvSIA262_2013);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    ASSERT_EQ(fModule->Project().ProjektKennung(), pktCH);
    auto page = Host<TfrmEingabeBeton>();
    EXPECT_EQ(page->cbBetonguete->count(), 20);
    EXPECT_EQ(page->cbBetonguete->itemText(9).toStdString(), TToStr::ConcreteStrength(bgC25_30_QRB));
}

// The maximum span x typed into the slab page: both spans of an interior column take it; at the
// left edge the left span is 2 RandA + A = 2 x 150 + 400 = 700 mm.
TEST_F(InputPagesTest, MaximumSpanSetsBothSpansOrTheEdgeSpan) {
    struct Case {
        TStuetzeRaenderSet Raender;
        double Links;
        double Rechts;
    };
    for (const Case& c :
         {Case{TStuetzeRaenderSet{}, 6000, 6000}, Case{TStuetzeRaenderSet{srtLinks}, 700, 6000}}) {
        TCustomStuetze& stuetze = *Position().FStuetze;
        stuetze.FTyp = stEckig;
        stuetze.FA.SetValueInGlobalUnit(400, true);
        stuetze.FRandA.SetValueInGlobalUnit(150, true);
        stuetze.FRaender = c.Raender;
        for (TLengthValue* span : {&Position().FLoad->FLLinks, &Position().FLoad->FLRechts})
            span->SetValueInGlobalUnit(5000, true);
        auto page = Host<TfrmEingabeBeton>();
        ASSERT_FALSE(page->edtMaximaleSpannweiteX->isHidden());
        ShowActive(*page);
        TypeInto(page->edtMaximaleSpannweiteX, "6000");
        PressTab(page->edtMaximaleSpannweiteX);
        const TCustomLoad& load = *Position().FLoad;
        EXPECT_EQ(load.FLLinks.Value(), c.Links) << c.Links;
        EXPECT_EQ(load.FLRechts.Value(), c.Rechts) << c.Links;
        fPages.clear();
    }
}

TEST_F(InputPagesTest, TheDepthButtonShowsTheDepthsInXAndYUntilTheNextInit) {
    auto page = Host<TfrmEingabeBeton>();
    EXPECT_TRUE(page->lgNutzhoehe_dx->isHidden());
    ShowActive(*page);
    QTest::mouseClick(page->btnNutzhoehe, Qt::LeftButton);
    EXPECT_FALSE(page->lgNutzhoehe_dx->isHidden());
    EXPECT_FALSE(page->lgNutzhoehe_dy->isHidden());
    QTest::mouseClick(page->btnNutzhoehe, Qt::LeftButton);
    EXPECT_TRUE(page->lgNutzhoehe_dx->isHidden());
    QTest::mouseClick(page->btnNutzhoehe, Qt::LeftButton);
    page->Init();
    page->UpdateVisibilities();
    EXPECT_TRUE(page->lgNutzhoehe_dy->isHidden());
}

// ---- loads page ---------------------------------------------------------------------------------

TEST_F(InputPagesTest, WallResistanceShownForAOneSidedWall) {
    fModule->Project().New(bvEC2_Z_90_9_901);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    TPZWPosition& position = Position();
    position.FStuetze->FTyp = stWandEinseitig;
    position.FBeton->FBauteilposition = btMassivDecke;
    position.FBeton->FBetonGuete = bgC30_37;
    position.FBeton->FEinbindetiefe.SetValueInGlobalUnit(0, true);
    auto& bewehrung = dynamic_cast<TBewehrungEU&>(*position.FBewehrung);
    bewehrung.FRhoX = 0.5;
    const auto* beton = dynamic_cast<const TBetonEU*>(position.FBeton.get());
    ASSERT_EQ(beton->fck(), 30);
    ASSERT_EQ(beton->GammaMc(), 1.5);
    for (auto [d, expected] : {std::pair{300.0, "134.40 kN/m"}, std::pair{200.0, "98.65 kN/m"}}) {
        position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(d, true);
        position.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(d, true);
        auto page = Host<TfrmEingabeBelastung>();
        EXPECT_FALSE(page->lgWiderstand->isHidden());
        EXPECT_TRUE(page->lgBelastung->isHidden());
        EXPECT_EQ(page->lblWiderstandResult->text().toStdString(), expected);
        fPages.clear();
    }
}

TEST_F(InputPagesTest, StripFootingLineLoadGoesHalfToEachFace) {
    fModule->Project().New(bvEC2_Z_90_9_901);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    Position().FStuetze->FTyp = stWandZweiseitig;
    Position().FBeton->FBauteilposition = btStreifenFundament;
    auto page = Host<TfrmEingabeBelastung>();
    ShowActive(*page);
    TypeInto(page->edtDurchstanzlastStreifenfundament, "100");
    PressTab(page->edtDurchstanzlastStreifenfundament);
    const auto& load = dynamic_cast<const TLoadEC2&>(*Position().FLoad);
    EXPECT_EQ(load.FVd, 100);
    EXPECT_EQ(load.Fvd_r, 50);
    EXPECT_EQ(load.Fvd_l, 50);
    EXPECT_EQ(fDelivered, std::vector<int>{1226});
}

// An SIA 262:2003 position whose column is put at an edge: the simplified k_e, which that code
// offers only for an inner column, becomes input with the item's reactions; the page, told of
// the item, shows it and writes nothing itself.
TEST_F(InputPagesTest, ASimplifiedKeModeAtAnEdgeBecomesInputWithTheItem) {
    fModule->Project().New(bvSIA);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    auto& load = dynamic_cast<TLoadSIA2003&>(*Position().FLoad);
    ASSERT_TRUE(Position().FStuetze->IsInnen());
    load.FBetaMode = bmtVereinfacht;
    auto page = Host<TfrmEingabeBelastung>();
    EXPECT_EQ(page->cbBetaMode->Value().toInt(), static_cast<int>(bmtVereinfacht));
    EXPECT_EQ(page->cbBetaMode->count(), 3);
    // the column put at the right edge (as the start tab does it)
    Position().FStuetze->FRaender.Include(srtRechts);
    Position().FStuetze->InitRaender();
    // told of the item alone, the page shows the list without the simplified mode, as input
    page->NotifyChange(item::kStuetzensituation);
    EXPECT_EQ(load.FBetaMode, bmtVereinfacht);
    EXPECT_EQ(page->cbBetaMode->count(), 2);
    EXPECT_EQ(page->cbBetaMode->Value().toInt(), static_cast<int>(bmtEingabe));
    // delivered: the reactions make it input
    fModule->ProjectChanged(item::kStuetzensituation);
    EXPECT_EQ(load.FBetaMode, bmtEingabe);
    EXPECT_EQ(page->cbBetaMode->Value().toInt(), static_cast<int>(bmtEingabe));
    EXPECT_EQ(fDelivered, std::vector<int>{item::kStuetzensituation});
}

// ---- column page --------------------------------------------------------------------------------

TEST_F(InputPagesTest, DiameterSetsBothDimensions) {
    // a circular column at the left edge: diameter and edge distance A
    Position().FStuetze->FTyp = stRund;
    Position().FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    auto page = Host<TfrmEingabeStuetze>();
    EXPECT_FALSE(page->lgStuetzeDurchmesser->isHidden());
    EXPECT_TRUE(page->lgStuetzeA->isHidden());
    EXPECT_FALSE(page->lgStuetzeRandA->isHidden());
    ShowActive(*page);
    TypeInto(page->edtStuetzeDurchmesser, "450");
    PressTab(page->edtStuetzeDurchmesser);
    EXPECT_EQ(Position().FStuetze->A(), 450);
    EXPECT_EQ(Position().FStuetze->B(), 450);
    EXPECT_EQ(fDelivered, std::vector<int>{1002});
}

// SIA 262:2003: the computed influence length of a wall end is 1.5 d = 300 mm at d = 200 mm.
TEST_F(InputPagesTest, InfluenceLengthOfAWallEndAsksAsTheCodeSays) {
    fModule->Project().New(bvSIA);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    TPZWPosition& position = Position();
    position.FStuetze->FTyp = stWandEnde;
    position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(200, true);
    position.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(200, true);
    position.FStuetze->FC.SetValueInGlobalUnit(500, true);
    auto page = Host<TfrmEingabeStuetze>();
    ASSERT_FALSE(page->lgStuetzeC->isHidden());
    ShowActive(*page);
    struct Step {
        const char* Typed;
        std::vector<int> Asked;
        double Stored;
    };
    for (const Step& step : {Step{"250", {400263}, 250}, Step{"300", {}, 300}, Step{"400", {400264}, 400}}) {
        fPrompts.Shown.clear();
        TypeInto(page->edtStuetzeC, step.Typed);
        PressTab(page->edtStuetzeC);
        EXPECT_EQ(fPrompts.Shown, step.Asked) << step.Typed;
        EXPECT_EQ(position.FStuetze->C(), step.Stored) << step.Typed;
        EXPECT_EQ(fDelivered.back(), 1004) << step.Typed;
    }
}

// Eurocode 2, a wall end of B = 1000 mm at d = 200 mm: the computed influence length is
// min(1000, (6 * 200 - min(1000, 3 * 200)) / 2) = 300 mm. A new B resets C to it and says so
// once (the size's own check hands on to the influence length's); a B that leaves the computed
// value where C already is says nothing.
TEST_F(InputPagesTest, AWallEndSaysOnceThatANewSizeResetItsInfluenceLength) {
    fModule->Project().New(bvEC2);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    TPZWPosition& position = Position();
    position.FStuetze->FTyp = stWandEnde;
    position.FStuetze->FB.SetValueInGlobalUnit(800, true);
    position.FStuetze->FC.SetValueInGlobalUnit(500, true);
    position.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(200, true);
    position.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(200, true);
    auto page = Host<TfrmEingabeStuetze>();
    ShowActive(*page);
    fPrompts.Shown.clear();
    TypeInto(page->edtStuetzeB, "1000");
    PressTab(page->edtStuetzeB);
    EXPECT_EQ(fPrompts.Shown, std::vector<int>{stuetzetext::kEinflusslaengeZurueck});
    EXPECT_EQ(position.FStuetze->C(), 300);
    // 1200 mm: min(1200, (1200 - 600) / 2) = 300 mm, where C is already.
    fPrompts.Shown.clear();
    TypeInto(page->edtStuetzeB, "1200");
    PressTab(page->edtStuetzeB);
    EXPECT_EQ(fPrompts.Shown, std::vector<int>{});
    EXPECT_EQ(position.FStuetze->C(), 300);
}

// What a page shows of an item it learns from its rules' answer: a new effective depth typed on
// the slab page over mesh input is said once at the reinforcement page's ratio, which shows the
// mean ratio kept, sqrt(0.4 * 0.9) = 0.6 %; a span typed on the slab page under SIA 262:2013 at approximation
// level 3 takes the moment zero point r_sx = 0.22 L anew, and the loads page shows it and says so.
TEST_F(InputPagesTest, ThePagesShowWhatTheirRulesAnsweredToATypedValue) {
    {
        TBewehrungEU& b = dynamic_cast<TBewehrungEU&>(*Position().FBewehrung);
        b.FMattenbewehrung = true;
        b.FRhoX = 0.4;
        b.FRhoY = 0.9;
        b.FRho = 0.5;
        auto slab = Host<TfrmEingabeBeton>();
        auto reinforcement = Host<TfrmEingabeBewehrung>();
        ShowActive(*slab);
        fPrompts.Shown.clear();
        const double shownRatio = reinforcement->edtRho->Value();
        TypeInto(slab->edtNutzhoehe, "240");
        PressTab(slab->edtNutzhoehe);
        EXPECT_EQ(fPrompts.Shown, std::vector<int>{bewehrungtext::kNeueNutzhoehe});
        EXPECT_EQ(shownRatio, 0.5);
        EXPECT_DOUBLE_EQ(b.FRho, 0.6);  // sqrt(0.4 * 0.9)
        EXPECT_DOUBLE_EQ(reinforcement->edtRho->Value(), b.FRho);
        fPrompts.Shown.clear();
        b.FMattenbewehrung = false;
        TypeInto(slab->edtNutzhoehe, "250");
        PressTab(slab->edtNutzhoehe);
        EXPECT_EQ(fPrompts.Shown, std::vector<int>{});
        fPages.clear();
    }
    fModule->Project().New(bvSIA262_2013);
    fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
    auto& load = dynamic_cast<TLoadSIA2013&>(*Position().FLoad);
    load.FPlattenrotation = prtNaeherungsstufe3;
    auto slab = Host<TfrmEingabeBeton>();
    auto loads = Host<TfrmEingabeBelastung>();
    ShowActive(*slab);
    fPrompts.Shown.clear();
    TypeInto(slab->edtMaximaleSpannweiteX, "6000");
    PressTab(slab->edtMaximaleSpannweiteX);
    EXPECT_EQ(fPrompts.Shown, std::vector<int>{belastungtext::kRsNeu});
    EXPECT_NEAR(load.FRsx, 0.22 * 6000, 1e-9);
    EXPECT_DOUBLE_EQ(loads->edtMomentennullpunkt_rsx->Value(), load.FRsx);
}

// ---- project page -------------------------------------------------------------------------------

TEST_F(InputPagesTest, AddPositionProposesANameAndRefusesATakenOne) {
    TPZWPositions& positions = *fModule->Project().FPositions;
    positions[0]->FNumber = "P1";
    positions.NewPosition(bvEC2)->FNumber = "P2";
    positions.NewPosition(bvEC2)->FNumber = "P3";
    auto page = Host<TfrmEingabeProjekt>();
    ASSERT_EQ(page->grdPositions->rowCount(), 3);
    ShowActive(*page);
    int warningsWhileOpen = -1;
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmAddPosition*>(aDialog);
        EXPECT_EQ(dialog.edtName->text().toStdString(), "Position 4");
        // a taken name: warning, the dialog stays
        TypeInto(dialog.edtName, "P2");
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
        QTest::qWait(10);
        EXPECT_TRUE(dialog.isVisible());
        warningsWhileOpen =
            static_cast<int>(std::count(fPrompts.Shown.begin(), fPrompts.Shown.end(), 300005));
        // insert before the first position
        TypeInto(dialog.edtName, "P0");
        dialog.cbInsert->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.cbInsert, Qt::Key_Up);
        dialog.cbPosition->setFocus(Qt::TabFocusReason);
        QTest::keyClick(dialog.cbPosition, Qt::Key_Home);
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    page->actAddPosition->trigger();
    EXPECT_EQ(warningsWhileOpen, 1);
    ASSERT_EQ(positions.Count(), 4u);
    EXPECT_EQ(positions[0]->FNumber, "P0");
    EXPECT_EQ(fModule->GetCurrentPosition(), positions[0]);
    EXPECT_EQ(page->grdPositions->rowCount(), 4);
    EXPECT_EQ(page->grdPositions->item(0, TfrmEingabeProjekt::gcPositionName)->text().toStdString(), "P0");
    EXPECT_NE(std::find(fDelivered.begin(), fDelivered.end(), 2118), fDelivered.end());
}

TEST_F(InputPagesTest, DragFirstRowOntoThirdAndDeleteTheCurrentPosition) {
    TPZWPositions& positions = *fModule->Project().FPositions;
    TPZWPosition* first = positions[0];
    first->FNumber = "Column B2";
    positions.NewPosition(bvEC2)->FNumber = "Column B3";
    positions.NewPosition(bvEC2)->FNumber = "Column B4";
    auto page = Host<TfrmEingabeProjekt>();
    page->MoveRow(0, 2);
    EXPECT_EQ(positions.IndexOf(first), 2);
    EXPECT_EQ(fModule->GetCurrentPosition(), first);
    EXPECT_EQ(page->grdPositions->currentRow(), 2);
    // delete the current (last) row: the focused row's position becomes current
    page->actDeletePosition->trigger();
    // the question names the one position it deletes, and nothing else
    EXPECT_TRUE(fPrompts.Shown.empty());
    ASSERT_EQ(fPrompts.Questions.size(), 1u);
    EXPECT_EQ(fPrompts.Questions.front(), "Delete the position \"Column B2\" with its input and results?");
    EXPECT_EQ(positions.Count(), 2u);
    EXPECT_EQ(positions.IndexOf(first), -1);
    EXPECT_EQ(fModule->GetCurrentPosition(), page->PositionOfRow(page->grdPositions->currentRow()));
    page->UpdateVisibilities();
    EXPECT_TRUE(page->actDeletePosition->isEnabled());
}

TEST_F(InputPagesTest, ProjectDataAndQuantityThroughThePage) {
    auto page = Host<TfrmEingabeProjekt>();
    ShowActive(*page);
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmEingabeProjektDaten*>(aDialog);
        TypeInto(dialog.edtBauvorhaben, "Parkhaus Nord");
        TypeInto(dialog.edtBearbeiter, "A. Muster");
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    QTest::keyClick(page->grdPositions, Qt::Key_P, Qt::ControlModifier);
    const TProject& project = fModule->Project();
    EXPECT_EQ(project.FBauvorhaben, "Parkhaus Nord");
    EXPECT_EQ(project.FBearbeiter, "A. Muster");
    EXPECT_EQ(fDelivered.back(), 1505);
    EXPECT_EQ(page->btnShowProjectDataProject->text().toStdString(), "Parkhaus Nord");
    // the engineer is the default of new projects of this kind
    TPZWRegistry registry(*fSettings);
    registry.LoadFromRegistry(fModule->Project().ProjektKennung());
    EXPECT_EQ(registry.Bearbeiter, "A. Muster");
    // the quantity typed into its cell
    ShowActive(*page);
    page->actChangeQuantity->trigger();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "3");
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(Position().FAnzahl, 3);
    EXPECT_EQ(fDelivered.back(), 31);
}

// Return moves through the grid cell by cell as Tab does; ending an edit with Return stores the
// value and moves on.
TEST_F(InputPagesTest, ReturnMovesToTheNextCellOfThePositionGrid) {
    TPZWPositions& positions = *fModule->Project().FPositions;
    positions.NewPosition(bvEC2)->FNumber = "P2";
    auto page = Host<TfrmEingabeProjekt>();
    ShowActive(*page);
    QTableWidget& grid = *page->grdPositions;
    grid.setFocus(Qt::TabFocusReason);
    grid.setCurrentCell(0, TfrmEingabeProjekt::gcPositionName);
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentColumn(), TfrmEingabeProjekt::gcPositionQuantity);
    EXPECT_EQ(grid.currentRow(), 0);
    // renaming through the command, ended by Return
    page->actRenamePosition->trigger();
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    ASSERT_NE(editor, &grid);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor, "Column 1");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(positions[0]->FNumber, "Column 1");
    EXPECT_EQ(fDelivered.back(), 31);
    EXPECT_EQ(grid.currentRow(), 0);
    EXPECT_EQ(grid.currentColumn(), TfrmEingabeProjekt::gcPositionQuantity);
    // from the last visible cell of a row on to the next row, whose position becomes current
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(fModule->GetCurrentPosition(), positions[1]);
}

TEST_F(InputPagesTest, DuplicateCopiesTheFocusedPositionUnderAProposedName) {
    TPZWPositions& positions = *fModule->Project().FPositions;
    positions[0]->FNumber = "S1";
    positions[0]->FBeton->FPlattendicke.SetValueInGlobalUnit(320, true);
    auto page = Host<TfrmEingabeProjekt>();
    page->UpdateVisibilities();
    // one position: it cannot be deleted
    EXPECT_FALSE(page->actDeletePosition->isEnabled());
    ShowActive(*page);
    std::string proposed;
    WhenModal([&](QWidget* aDialog) {
        auto& dialog = *static_cast<TfrmAddPosition*>(aDialog);
        proposed = dialog.edtName->text().toStdString();
        QTest::mouseClick(dialog.btnOK(), Qt::LeftButton);
    });
    page->actDuplicatePosition->trigger();
    EXPECT_EQ(proposed, GetRes(projekttext::kKopieVon) + " S1");
    ASSERT_EQ(positions.Count(), 2u);
    EXPECT_EQ(positions[1]->FNumber, proposed);
    EXPECT_EQ(positions[1]->FBeton->Plattendicke(), 320);
    EXPECT_EQ(fModule->GetCurrentPosition(), positions[1]);
    page->UpdateVisibilities();
    EXPECT_TRUE(page->actDeletePosition->isEnabled());
}

// The drawing as the project page drives it: records each view it is switched to.
class TViewRecorder : public test::TRecordingGraphic {
  public:
    void SetGrafikDetail(TGrafikDetail aDetail) override { Details.push_back(aDetail); }
    void SetGrafikAnsicht(TGrafikAnsichtPZW aView, bool, bool) override { Views.push_back(aView); }
    std::vector<TGrafikDetail> Details;
    std::vector<TGrafikAnsichtPZW> Views;
};

// Coming from another group, a press on the project page takes the drawing back to the plan of
// the column while the position is not calculated; a calculated position keeps its drawing.
TEST_F(InputPagesTest, APressOnTheProjectPageTakesTheDrawingBackToTheColumnPlan) {
    auto page = Host<TfrmEingabeProjekt>();
    TViewRecorder drawing;
    page->SetGraphic(&drawing);
    ShowActive(*page);
    QWidget* viewport = page->grdPositions->viewport();
    const QPoint row = page->grdPositions->visualItemRect(page->grdPositions->item(0, 1)).center();
    fModule->ActiveNavBarGroup = TNavBarGroupType::Belastung;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
    EXPECT_EQ(fModule->ActiveNavBarGroup, TNavBarGroupType::Projektverwaltung);
    EXPECT_EQ(drawing.Details, std::vector<TGrafikDetail>{gdStuetze});
    EXPECT_EQ(drawing.Views, std::vector<TGrafikAnsichtPZW>{ga2D_Draufsicht});
    // already the active group: nothing
    QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
    EXPECT_EQ(drawing.Views.size(), 1u);
    // a calculated position keeps its drawing
    TPZWPosition& position = Position();
    TCustomResultEU& result = *position.FResultList->NewResult(position.Bemessungsvorschrift(), 400, 400,
                                                               position.FStuetze->FTyp, 200);
    result.FResultKind = rkPZWErforderlich;
    position.FResultList->SetCurrentResult(&result);
    ASSERT_TRUE(position.IsBerechnet());
    fModule->ActiveNavBarGroup = TNavBarGroupType::Ergebnis;
    QTest::mouseClick(viewport, Qt::LeftButton, {}, row);
    EXPECT_EQ(fModule->ActiveNavBarGroup, TNavBarGroupType::Projektverwaltung);
    EXPECT_EQ(drawing.Views.size(), 1u);
    page->SetGraphic(nullptr);
}

// ---- a design-code switch -----------------------------------------------------------------------

TEST_F(InputPagesTest, SwitchingTheDesignCodeKeepsTheCarriedValues) {
    TPZWPosition& position = Position();
    position.FBeton->FPlattendicke.SetValueInGlobalUnit(280, true);
    dynamic_cast<TLoadEU&>(*position.FLoad).FVd = 650;
    auto beton = Host<TfrmEingabeBeton>();
    auto belastung = Host<TfrmEingabeBelastung>();
    position.SetBemessungsvorschrift(bvSIA262_2013);
    fModule->ProjectChanged(104);
    EXPECT_EQ(beton->edtPlattendicke->Value(), 280);
    EXPECT_EQ(belastung->edtDurchstanzlast->Value(), 650);
    EXPECT_EQ(belastung->lblBetaModus->text().toStdString(), GetRes(400407));
    EXPECT_FALSE(belastung->lgPlattenrotation->isHidden());
}

// ---- texts --------------------------------------------------------------------------------------

// Every window in English and in German: each text id it asks for while it is set up and shown
// for an EC2, an SIA and an approval-code position has a text.
TEST_F(InputPagesTest, EveryTextIdAWindowShowsHasATextInBothLanguages) {
    const auto expectTexts = [&](const char* aWindow, const std::function<void()>& aShow) {
        for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
            InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"),
                                  nullptr);
            ClearAskedTextIds();
            aShow();
            EXPECT_FALSE(AskedTextIds().empty()) << aWindow;
            for (std::int32_t id : AskedTextIds())
                EXPECT_FALSE(GetRes(id).empty())
                    << aWindow << ": text " << id << " in " << LanguageInfo(language).StoredCode;
        }
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
    };
    const auto setUp = [](TfrmPZWCustomEingabe& aWindow) {
        aWindow.Init();
        aWindow.LoadResourceStrings();
        aWindow.UpdateVisibilities();
    };
    for (TBemessungsvorschriftPZW code : {bvEC2, bvSIA262_2013, bvEC2_Z_90_9_901}) {
        fModule->Project().New(code);
        fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
        for (TStuetzentyp typ : {stEckig, stWandEnde, stWandEinseitig}) {
            Position().FStuetze->FTyp = typ;
            expectTexts("column page", [&] { setUp(*CreateForm<TfrmEingabeStuetze>(*fModule)); });
            expectTexts("slab page", [&] { setUp(*CreateForm<TfrmEingabeBeton>(*fModule)); });
            expectTexts("loads page", [&] { setUp(*CreateForm<TfrmEingabeBelastung>(*fModule)); });
        }
        expectTexts("project page", [&] { setUp(*CreateForm<TfrmEingabeProjekt>(*fModule)); });
        expectTexts("add-position dialog", [&] { setUp(*CreateForm<TfrmAddPosition>(*fModule)); });
        expectTexts("project data dialog", [&] { setUp(*CreateForm<TfrmEingabeProjektDaten>(*fModule)); });
        expectTexts("punching-load dialog", [&] { setUp(*CreateForm<TfrmEingabeDurchstanzlast>(*fModule)); });
    }
}

// The questions and messages of the pages, which only show in a message box.
TEST_F(InputPagesTest, EveryQuestionOfThePagesHasATextInBothLanguages) {
    std::vector<int> ids(std::begin(stuetzetext::kTexts), std::end(stuetzetext::kTexts));
    for (int id :
         {projekttext::kLoeschenFrage, projekttext::kLoeschenFrageEine, projekttext::kLoeschenFrageMehrere,
          projekttext::kNameVergeben, projekttext::kKopieVon, projekttext::kPositionsname,
          betontext::kBiegemomenteErhoeht, betontext::kNutzhoeheNeu, belastungtext::kRsNeu})
        ids.push_back(id);
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        InitLanguageResources(LanguageInfo(language).StoredCode, std::getenv("PZW_LANGUAGE_DIR"), nullptr);
        for (int id : ids)
            EXPECT_FALSE(GetRes(id).empty()) << id << " in " << LanguageInfo(language).StoredCode;
    }
}

// ---- pictures (golden: tests/pages/golden/<page>_<code>.png)
// -----------------------------------------------------------------------------------

TEST_F(InputPagesTest, PicturesOfEveryPage) {
    for (TBemessungsvorschriftPZW code : {bvEC2, bvSIA262_2013}) {
        fModule->Project().New(code);
        fModule->SetCurrentPosition(fModule->Project().GetCurrentPosition());
        const std::string suffix = code == bvEC2 ? "_ec2" : "_sia";
        auto project = Host<TfrmEingabeProjekt>();
        auto stuetze = Host<TfrmEingabeStuetze>();
        auto beton = Host<TfrmEingabeBeton>();
        auto belastung = Host<TfrmEingabeBelastung>();
        const std::pair<QWidget*, std::string> pages[] = {{project.get(), "project"},
                                                          {stuetze.get(), "column"},
                                                          {beton.get(), "slab"},
                                                          {belastung.get(), "loads"}};
        for (const auto& [page, name] : pages) {
            page->resize(360, 520);
            page->show();
            QTest::qWait(1);
            EXPECT_GT(page->sizeHint().height(), 40) << name;
            // no caret, no selection: the picture stays the same from run to run
            if (QWidget* focused = QApplication::focusWidget()) focused->clearFocus();
            test::ExpectGoldenPicture(page->grab().toImage(), QString::fromStdString(name + suffix));
            page->hide();
        }
        fPages.clear();
    }
}

}  // namespace
}  // namespace pzw
