// Pages of the pages layer docked into the main window through the program's adapter: they sit
// in their navigation groups, the design code's family decides which page of a topic is shown
// and told, their drawing wishes end in one redraw after the change, opening a group shows its
// page and sets the drawing's view, and a dialog of the pages is told of changes while open.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "app/backstage.h"
#include "app/navigation_bar.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "data/dm_pzw.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_projekt.h"
#include "pages/eingabe_schubtragfaehigkeit.h"
#include "pages/eingabe_stuetze.h"
#include "pages/page_base.h"
#include "parameter/core/plausibility.h"
#include "parameter/model/beton.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"
#include "program/page_adapter.h"
#include "program/program_parts.h"
#include "reports/print_preview.h"

namespace pzw::test {
namespace {

// What happened to the parts, in order, as short words ("Beton:notify 1102").
using TLog = std::vector<std::string>;

// A page of the pages layer that records the protocol calls it gets. It asks for a drawing
// update when told of one of the items in AskOn.
class TRecordingPage : public TfrmPZWCustomEingabe {
  public:
    TRecordingPage(QWidget* aParent, std::string aName, TLog& aLog)
        : TfrmPZWCustomEingabe(aParent), fName(std::move(aName)), fLog(aLog) {
        resize(100, 40);
    }
    void Init() override {
        Write("init");
        TfrmPZWCustomEingabe::Init();
    }
    void LoadResourceStrings() override { Write("texts"); }
    void NotifyChange(int aItem) override {
        Write("notify " + std::to_string(aItem));
        for (const auto& [item, action] : AskOn)
            if (item == aItem) SetGrafikUpdateAction(action);
    }
    void AfterUpdate() override { Write("shown"); }
    std::vector<std::pair<int, TGrafikUpdateAction>> AskOn;

  private:
    void Write(const std::string& aWhat) { fLog.push_back(fName + ":" + aWhat); }
    std::string fName;
    TLog& fLog;
};

// The graphics window: records what it is asked to draw.
class TRecordingGraphic final : public IMainWindowGraphic {
  public:
    TRecordingGraphic(QWidget* aParent, TLog& aLog, TGraphicEvents aEvents)
        : fWidget(new QWidget(aParent)), fLog(aLog), fEvents(std::move(aEvents)) {}
    QWidget* Widget() override { return fWidget; }
    void UpdateGraphic() override { fLog.push_back("graphic:rebuild"); }
    void UpdateGraphicAndResetZoom() override { fLog.push_back("graphic:reset"); }
    void SetDetail(TGrafikDetail aDetail) override {
        fLog.push_back("graphic:detail " + std::to_string(aDetail));
    }
    void SetView(TGrafikAnsichtPZW aView) override {
        fLog.push_back("graphic:view " + std::to_string(aView));
    }
    void UseOpeningsPopup(bool aOpenings) override {
        Popup = aOpenings && fEvents.OpeningsPopupMenu ? fEvents.OpeningsPopupMenu() : nullptr;
    }
    // The menu a right click on an opening would pop up.
    QMenu* Popup = nullptr;

  private:
    QWidget* fWidget;
    TLog& fLog;
    TGraphicEvents fEvents;
};

// A dialog of the pages: records the items it is told while shown; ShowModal raises aItem.
class TRecordingDialog final : public IMainWindowDialog {
  public:
    TRecordingDialog(TdmPZW& aData, TLog& aLog) : fData(aData), fLog(aLog) {}
    bool ShowModal() override {
        fData.ProjectChanged(1702);
        return true;
    }
    void NotifyChange(int aItem) override { fLog.push_back("dialog:notify " + std::to_string(aItem)); }

  private:
    TdmPZW& fData;
    TLog& fLog;
};

std::size_t Count(const TLog& aLog, const std::string& aEntry) {
    return static_cast<std::size_t>(std::count(aLog.begin(), aLog.end(), aEntry));
}

class ProgramWiring : public TMainWindowTest {
  protected:
    // Recording pages in the slots given, none in the slots aWithout, a recording graphics window.
    TPZWMainForm& MakeWindowWithPages(std::initializer_list<TPageSlot> aSlots,
                                      std::initializer_list<TPageSlot> aWithout = {}) {
        fParts = pzw::ProgramParts();
        for (TPageSlot slot : aWithout) fParts.Page(slot) = nullptr;
        for (TPageSlot slot : aSlots) {
            const std::string name = PageSlotInfo(slot).Name;
            fParts.Page(slot) = [this, name](QWidget* aParent, const TPageEvents& aEvents) {
                auto page =
                    CreateForm<TRecordingPage>(aParent, name.substr(std::string("frmEingabe").size()), fLog);
                fPages.push_back(page.get());
                return std::make_unique<TInputPageAdapter>(std::move(page), aEvents);
            };
        }
        fParts.Graphic = [this](QWidget* aParent, const TGraphicEvents& aEvents) {
            auto graphic = std::make_unique<TRecordingGraphic>(aParent, fLog, aEvents);
            fGraphic = graphic.get();
            return graphic;
        };
        return MakeWindow();
    }
    TRecordingPage* PageNamed(const char* aName) {
        for (TRecordingPage* page : fPages)
            if (page->objectName() == QLatin1String(aName)) return page;
        return nullptr;
    }

    TLog fLog;
    std::vector<TRecordingPage*> fPages;
    TRecordingGraphic* fGraphic = nullptr;
};

TEST_F(ProgramWiring, PagesDockIntoTheirGroupsAndFollowTheCodeFamily) {
    TPZWMainForm& window =
        MakeWindowWithPages({TPageSlot::Stuetze, TPageSlot::Beton, TPageSlot::BetonUS},
                            {TPageSlot::Belastung, TPageSlot::BelastungUS, TPageSlot::Aussparungen});
    ASSERT_EQ(fPages.size(), 3u);
    TNavigationBar& bar = *window.NavigationBar();
    EXPECT_EQ(PageNamed("frmEingabeStuetze")->parentWidget(), bar.Container(TPZWMainForm::ngStuetze));
    EXPECT_EQ(PageNamed("frmEingabeBetonUS")->parentWidget(), bar.Container(TPZWMainForm::ngBeton));
    // A group keeps its empty place only while it has no page.
    EXPECT_EQ(window.findChild<QWidget*>("pageStuetze"), nullptr);
    EXPECT_EQ(window.findChild<QWidget*>("pageBeton"), nullptr);
    EXPECT_NE(window.findChild<QWidget*>("pageAussparungen"), nullptr);

    // A Eurocode 2 position: the European page is shown, initialised and told; the US one not.
    EXPECT_FALSE(PageNamed("frmEingabeBeton")->isHidden());
    EXPECT_TRUE(PageNamed("frmEingabeBetonUS")->isHidden());
    EXPECT_GE(Count(fLog, "Beton:init"), 1u);
    EXPECT_EQ(Count(fLog, "BetonUS:init"), 0u);
    fLog.clear();
    fData->ProjectChanged(1102);
    EXPECT_EQ(Count(fLog, "Stuetze:notify 1102"), 1u);
    EXPECT_EQ(Count(fLog, "Beton:notify 1102"), 1u);
    EXPECT_EQ(Count(fLog, "BetonUS:notify 1102"), 0u);

    // The code changes to ACI 318 through the start tab's menu: the US page takes over.
    fLog.clear();
    fPrompts->YesNoAnswers = {true};
    window.FormStart()->ChangeDesignCode(bvACI318_11_US);
    ProcessEvents();
    EXPECT_TRUE(PageNamed("frmEingabeBeton")->isHidden());
    EXPECT_FALSE(PageNamed("frmEingabeBetonUS")->isHidden());
    EXPECT_EQ(Count(fLog, "BetonUS:notify 9"), 1u);
    EXPECT_GE(Count(fLog, "BetonUS:init"), 1u);
    EXPECT_EQ(Count(fLog, "Beton:notify 9"), 0u);
}

TEST_F(ProgramWiring, DrawingWishesOfThePagesEndInOneRedrawAfterTheChange) {
    TPZWMainForm& window = MakeWindowWithPages({TPageSlot::Stuetze, TPageSlot::Beton});
    PageNamed("frmEingabeStuetze")->AskOn = {{1102, uaReset}, {1103, uaRebuild}};
    PageNamed("frmEingabeBeton")->AskOn = {{1102, uaRebuild}, {1103, uaRebuild}};
    ProcessEvents();
    // The pages ask during the change; the drawing follows once the change is over, with the
    // strongest wish: a rebuild asked after a reset leaves the reset.
    fLog.clear();
    fData->ProjectChanged(1102);
    EXPECT_EQ(Count(fLog, "graphic:reset"), 0u);
    ProcessEvents();
    EXPECT_EQ(Count(fLog, "graphic:reset"), 1u);
    EXPECT_EQ(Count(fLog, "graphic:rebuild"), 0u);

    fLog.clear();
    fData->ProjectChanged(1103);
    ProcessEvents();
    EXPECT_EQ(Count(fLog, "graphic:rebuild"), 1u);
    EXPECT_EQ(Count(fLog, "graphic:reset"), 0u);
    (void)window;
}

TEST_F(ProgramWiring, OpeningAGroupShowsItsPageAndTheMatchingDrawing) {
    TPZWMainForm& window = MakeWindowWithPages({TPageSlot::Beton, TPageSlot::BetonUS});
    QToolButton* header = window.NavigationBar()->Header(TPZWMainForm::ngBeton);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngBeton, false);
    fLog.clear();
    QTest::mouseClick(header, Qt::LeftButton);
    // The slab and concrete group shows the section with the concrete detail.
    const TLog expected{"graphic:detail " + std::to_string(gdBeton),
                        "graphic:view " + std::to_string(ga2D_Schnitt), "graphic:reset", "Beton:shown"};
    EXPECT_EQ(fLog, expected);
}

// The openings page's menu is the drawing's pop-up while the openings group is open and after
// an opening was dragged in the drawing; opening another group takes it away.
TEST_F(ProgramWiring, TheDrawingPopsUpTheOpeningsMenuOnlyForTheOpenings) {
    TPZWMainForm& window = MakeWindowWithPages({TPageSlot::Stuetze});
    auto* openings = window.findChild<TfrmEingabeAussparungen*>("frmEingabeAussparungen");
    ASSERT_NE(openings, nullptr);
    ASSERT_NE(openings->bpmOpenings, nullptr);
    TNavigationBar& bar = *window.NavigationBar();
    bar.SetExpanded(TPZWMainForm::ngAussparungen, false);
    bar.SetExpanded(TPZWMainForm::ngStuetze, false);
    QTest::mouseClick(bar.Header(TPZWMainForm::ngAussparungen), Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(fGraphic->Popup, openings->bpmOpenings);
    QTest::mouseClick(bar.Header(TPZWMainForm::ngStuetze), Qt::LeftButton);
    ProcessEvents();
    EXPECT_EQ(fGraphic->Popup, nullptr);
    fData->ProjectChanged(5000);
    ProcessEvents();
    EXPECT_EQ(fGraphic->Popup, openings->bpmOpenings);
}

TEST_F(ProgramWiring, ALanguageSwitchRelabelsThePagesOfTheFamily) {
    TPZWMainForm& window =
        MakeWindowWithPages({TPageSlot::Stuetze, TPageSlot::Stahlpilz, TPageSlot::BetonUS});
    fLog.clear();
    window.SetLanguage(lsDE_DE);
    EXPECT_GE(Count(fLog, "Stuetze:texts"), 1u);
    EXPECT_GE(Count(fLog, "Stahlpilz:texts"), 1u);
    EXPECT_EQ(Count(fLog, "BetonUS:texts"), 0u);
}

TEST_F(ProgramWiring, ADialogOfThePagesIsToldOfChangesWhileItIsOpen) {
    fParts = pzw::ProgramParts();
    fParts.Settings = [this](QWidget*, const TPageEvents&) {
        return std::make_unique<TRecordingDialog>(*fData, fLog);
    };
    TPZWMainForm& window = MakeWindow();
    QAction* settings = window.FormStart()->Commands().ByName("actShowSettings");
    ASSERT_TRUE(settings->isEnabled());
    settings->trigger();
    EXPECT_EQ(fLog, TLog{"dialog:notify 1702"});
    // Closed: told nothing more.
    fData->ProjectChanged(1703);
    EXPECT_EQ(fLog, TLog{"dialog:notify 1702"});
    EXPECT_EQ(window.OpenDialog(), nullptr);
}

// The start tab's joint-shear command of an element slab opens the dialog of the pages, which is
// told of changes while it is open; Cancel closes it.
TEST_F(ProgramWiring, TheStartTabOpensTheJointShearDialogOfAnElementSlab) {
    fParts = pzw::ProgramParts();
    ASSERT_TRUE(fParts.ShearCapacity);
    TPZWMainForm& window = MakeWindow();
    fData->GetCurrentPosition()->FBeton->FBauteilposition = btElementDecke;
    window.UpdateVisibilities();
    QAction* open = window.FormStart()->Commands().ByName("actShowShearCapacity");
    ASSERT_TRUE(open->isEnabled());
    std::string title;
    bool told = false;
    QElapsedTimer clock;
    clock.start();
    QTimer answer;
    answer.setInterval(50);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<TfrmEingabeSchubtragfaehigkeit*>(modal)) {
            title = dialog->windowTitle().toStdString();
            told = window.OpenDialog() != nullptr;
            dialog->reject();
        } else if (modal && clock.elapsed() > 10000) {
            // anything else left open is closed after ten seconds, so that a failure fails
            modal->close();
        }
    });
    answer.start();
    open->trigger();
    answer.stop();
    EXPECT_EQ(title, GetRes(400152));
    EXPECT_TRUE(told);
    EXPECT_EQ(window.OpenDialog(), nullptr);
}

TEST_F(ProgramWiring, TheResultPageDocksWithTheDataAndTheCatalogue) {
    fParts = pzw::ProgramParts();
    ASSERT_TRUE(fParts.Page(TPageSlot::Ergebnis));
    ASSERT_TRUE(fParts.FollowUp.AnpassungElementart);
    ASSERT_TRUE(fParts.FollowUp.Umkonfektionierung);
    ASSERT_TRUE(fParts.FollowUp.Teilflaechenpressung);
    TPZWMainForm& window = MakeWindow();
    auto* page = window.findChild<TfrmEingabeErgebnis*>("frmEingabeErgebnis");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->parentWidget(), window.NavigationBar()->Container(TPZWMainForm::ngErgebnis));
    EXPECT_EQ(window.findChild<QWidget*>("pageErgebnis"), nullptr);
    // without a result the page says so in red, and the options stay hidden
    window.Page(TPageSlot::Ergebnis)->UpdateResult();
    EXPECT_EQ(page->redtErgebnis->toPlainText().toStdString(), GetRes(400266) + "\n\n\n");
    EXPECT_TRUE(page->lgMain->isHidden());
}

// The European input pages dock into their groups; what a user types into one reaches the
// model and, through the main window's notification, the other pages.
TEST_F(ProgramWiring, TheEuropeanInputPagesDockAndFollowEachOther) {
    fParts = pzw::ProgramParts();
    TPZWMainForm& window = MakeWindow();
    TNavigationBar& bar = *window.NavigationBar();
    const std::pair<const char*, int> docked[] = {{"frmEingabeProjekt", TPZWMainForm::ngProjektverwaltung},
                                                  {"frmEingabeStuetze", TPZWMainForm::ngStuetze},
                                                  {"frmEingabeBeton", TPZWMainForm::ngBeton},
                                                  {"frmEingabeBelastung", TPZWMainForm::ngBelastung}};
    for (const auto& [name, group] : docked) {
        auto* page = window.findChild<TfrmPZWCustomEingabe*>(name);
        ASSERT_NE(page, nullptr) << name;
        EXPECT_EQ(page->parentWidget(), bar.Container(group)) << name;
    }
    EXPECT_EQ(window.findChild<QWidget*>("pageStuetze"), nullptr);
    auto* projekt = window.findChild<TfrmEingabeProjekt*>("frmEingabeProjekt");
    EXPECT_EQ(projekt->grdPositions->rowCount(), static_cast<int>(fData->Project().FPositions->Count()));

    // the slab thickness typed into the slab page
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    bar.SetExpanded(TPZWMainForm::ngBeton, true);
    ProcessEvents();
    auto* beton = window.findChild<TfrmEingabeBeton*>("frmEingabeBeton");
    beton->edtPlattendicke->setFocus(Qt::TabFocusReason);
    QTest::keyClick(beton->edtPlattendicke, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(beton->edtPlattendicke, "300");
    QTest::keyClick(beton->edtPlattendicke, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_EQ(fData->GetCurrentPosition()->FBeton->Plattendicke(), 300);
    // the loads page's rebinding through the main window reaches the real page
    window.Page(TPageSlot::Belastung)->InitEditorenBodenpressung();
    window.Page(TPageSlot::Belastung)->InitEditorenKeBeta();
    // the current position is the focused row of the project page
    projekt->SelectPosition(fData->GetCurrentPosition());
    EXPECT_EQ(projekt->grdPositions->currentRow(), 0);
    window.hide();
}

TEST_F(ProgramWiring, ThePrintPreviewDocksIntoTheBackstageView) {
    fParts = pzw::ProgramParts();
    TPZWMainForm& window = MakeWindow();
    auto* preview = window.findChild<TfrmPZWPrintPreview*>("frmPZWPrintPreview");
    ASSERT_NE(preview, nullptr);
    // A report command opens the print tab: the preview selects the project's type and builds.
    // This test program has no print library beside it: the run says so in a message, which the
    // user closes, and the viewer stays empty (the reports themselves are tested with the library).
    std::string asked;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = modal->metaObject()->className();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) asked += ": " + box->text().toStdString();
            QTest::keyClick(modal, Qt::Key_Escape);
        }
    });
    closer.start();
    window.ActButtonExecute(28);
    ProcessEvents();
    closer.stop();
    EXPECT_EQ(fData->Project().FReportType, rtAnordnungsschema);
    EXPECT_EQ(window.Backstage()->ActiveTab(), TPZWMainForm::btPrintPreview);
    EXPECT_TRUE(preview->ChoiceButton(TReportChoice::Anordnungsschema)->isChecked());
    EXPECT_EQ(asked.rfind("QMessageBox: ", 0), 0u) << asked;
    EXPECT_NE(asked.find("libPZWPrint.so"), std::string::npos) << asked;
    EXPECT_EQ(preview->PageCount(), 0);
    window.CloseBackstage();
}

// Opening a project that the repairs change (an older SIA position is upgraded) marks it
// changed; binding the pages to the opened position is no edit of it, so the current position
// keeps its results.
TEST_F(ProgramWiring, ARepairedProjectOpensWithTheResultsOfItsCurrentPosition) {
    const std::filesystem::path file = fDir / "repaired.pzwc";
    {
        TProject project;
        TPZWPosition& calculated = *project.FPositions->NewPosition(bvEC2);
        TCustomResultEU* result = calculated.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
        result->Fvrdc = 0.5;
        result->Fvrdmax = 0.8;
        result->FResultKind = rkPZWNichtErforderlich;
        calculated.FResultList->SetCurrentResult(result);
        project.FPositions->NewPosition(bvSIA);
        project.SetCurrentPosition(&calculated);
        project.SaveToFile(file);
    }
    fParts = pzw::ProgramParts();
    TPZWMainForm& window = MakeWindow();
    ASSERT_TRUE(window.OpenProjectFile(file.string(), 0));
    ProcessEvents();
    EXPECT_TRUE(fData->Changed());
    EXPECT_EQ((*fData->Project().FPositions)[1]->Bemessungsvorschrift(), bvSIA262_2013);
    const TPZWPosition& opened = *(*fData->Project().FPositions)[0];
    EXPECT_EQ(fData->GetCurrentPosition(), &opened);
    EXPECT_EQ(opened.FResultList->Count(), 1u);
    EXPECT_TRUE(opened.IsBerechnet());
}

// A project file whose positions hold what no editor takes: a column side of -400 mm, a slab of
// NaN and a punching load of 1e308. Opening it names each by position and field; the
// calculation of each position is refused with the same sentence among its input messages, and
// none gets a design.
TEST_F(ProgramWiring, StoredInputsBeyondTheEditorsLimitsAreNamedAndNotCalculated) {
    const std::filesystem::path file = fDir / "beyond.pzwc";
    {
        TProject project;
        for (const char* name : {"B1", "B2", "B3"}) project.FPositions->NewPosition(bvEC2)->FNumber = name;
        TPZWPositions& positions = *project.FPositions;
        positions[0]->FStuetze->FA.SetValueAndUnit(-400, lu_mm, true);
        positions[1]->FBeton->FPlattendicke.SetValueAndUnit(std::numeric_limits<double>::quiet_NaN(), lu_mm,
                                                            true);
        dynamic_cast<TLoadEU&>(*positions[2]->FLoad).FVd = 1e308;
        project.SetCurrentPosition(positions[0]);
        project.SaveToFile(file);
    }
    fParts = pzw::ProgramParts();
    TPZWMainForm& window = MakeWindow();
    const std::vector<std::string> faults{
        "Column dimension A: the value -400 mm lies outside 100 mm to 9,999 mm.",
        "Slab thickness: the file holds no number here; the field takes 160 mm to 9,999 mm.",
        "Punching load: the value 1e+308 kN lies outside 0.00 kN to 100,000.00 kN."};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        fPrompts->Errors.clear();
        fPrompts->InputMessageLists.clear();
        ASSERT_TRUE(window.OpenProjectFile(file.string(), index));
        ProcessEvents();
        ASSERT_EQ(fPrompts->Errors.size(), 1u);
        EXPECT_EQ(
            fPrompts->Errors[0].toStdString(),
            "The project \"" + file.string() +
                "\" holds values that the input fields do not take. The positions named are not calculated "
                "until the values are corrected:\n\nPosition 1 (B1):\n" +
                faults[0] + "\n\nPosition 2 (B2):\n" + faults[1] + "\n\nPosition 3 (B3):\n" + faults[2]);
        window.FormStart()->Commands().ByTag(6)->trigger();
        ProcessEvents();
        EXPECT_FALSE(window.CalculationRunning());
        ASSERT_EQ(fPrompts->InputMessageLists.size(), 1u);
        bool listed = false;
        const TPlausibilityList& list = *fPrompts->InputMessageLists[0];
        for (std::size_t i = 0; i < list.Count(); ++i)
            listed = listed || (list[i].Description() == faults[static_cast<std::size_t>(index)] &&
                                list[i].Typ() == ptError && list[i].Mode() == pmtInput);
        EXPECT_TRUE(listed);
        EXPECT_EQ(fData->GetCurrentPosition()->CurrentResult(), nullptr);
    }
}

// A calculated European position whose stored concrete grade the European list lacks (a
// lightweight grade): binding the slab page to it stores the list's default grade C25/30, which
// counts like the user's choice, whether the position is current on opening or chosen in the
// project page afterwards: the results, calculated for the other grade, are dropped and the
// project is marked changed. The other position keeps its grade and results until it is shown.
TEST_F(ProgramWiring, BindingAPositionWithAnUnlistedGradeCountsAsTheUsersChoice) {
    const std::filesystem::path file = fDir / "unlisted.pzwc";
    {
        TProject project;
        for (int i = 0; i < 2; ++i) {
            TPZWPosition& position = *project.FPositions->NewPosition(bvEC2);
            position.FBeton->FBetonGuete = bgLC25_28;
            TCustomResultEU* result = position.FResultList->NewResult(bvEC2, 300, 300, stEckig, 200);
            result->Fvrdc = 0.5;
            result->Fvrdmax = 0.8;
            result->FResultKind = rkPZWNichtErforderlich;
            position.FResultList->SetCurrentResult(result);
        }
        project.SetCurrentPosition((*project.FPositions)[0]);
        project.SaveToFile(file);
    }
    fParts = pzw::ProgramParts();
    TPZWMainForm& window = MakeWindow();
    ASSERT_TRUE(window.OpenProjectFile(file.string(), 0));
    ProcessEvents();
    const auto expectBoundWithResults = [this](std::size_t aIndex) {
        const TPZWPosition& position = *(*fData->Project().FPositions)[aIndex];
        ASSERT_EQ(fData->GetCurrentPosition(), &position);
        EXPECT_EQ(position.FBeton->FBetonGuete, bgC25_30);
        EXPECT_EQ(position.FResultList->Count(), 0u);
        EXPECT_FALSE(position.IsBerechnet());
        EXPECT_TRUE(fData->Changed());
    };
    {
        SCOPED_TRACE("current on opening");
        expectBoundWithResults(0);
        const TPZWPosition& other = *(*fData->Project().FPositions)[1];
        EXPECT_EQ(other.FBeton->FBetonGuete, bgLC25_28);
        EXPECT_TRUE(other.IsBerechnet());
    }
    fData->SetChanged(false);
    // the user clicks the second position in the project page
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
    ProcessEvents();
    auto* projekt = window.findChild<TfrmEingabeProjekt*>("frmEingabeProjekt");
    ASSERT_NE(projekt, nullptr);
    QTableWidget& grid = *projekt->grdPositions;
    ASSERT_EQ(grid.rowCount(), 2);
    grid.scrollToItem(grid.item(1, TfrmEingabeProjekt::gcPositionName));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.visualItemRect(grid.item(1, TfrmEingabeProjekt::gcPositionName)).center());
    ProcessEvents();
    {
        SCOPED_TRACE("chosen in the project page");
        expectBoundWithResults(1);
    }
    window.hide();
}

}  // namespace
}  // namespace pzw::test
