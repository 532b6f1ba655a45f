// The design views in the program as a user sees them: a project of three reference positions
// (an interior and an edge column with openings, both calculated by the built library, and a
// corner column) is saved, opened through the Open command, each position picked in the project
// page and each view tab clicked; what the view shows is compared with its golden picture
// (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them). An edit in a page redraws the view.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCompleter>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "../pages/golden_picture.h"
#include "app/navigation_bar.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "cad/document.h"
#include "cad/text.h"
#include "calc_eu_fixtures.h"
#include "command_output.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/design_views.h"
#include "graphics/graphic_window.h"
#include "graphics/orientation_overlay.h"
#include "graphics/reference_positions.h"
#include "modal_answer.h"
#include "no_file_override.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_beton.h"
#include "pages/eingabe_ergebnis.h"
#include "pages/eingabe_ergebnis_schienen.h"
#include "pages/eingabe_projekt.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/custom_rundschnitt.h"
#include "program_window_fixture.h"

namespace pzw::test {
namespace {

using testing::CallEntry;
using testing::Ec2EdgeColumnWithTwoOpenings;
using testing::MakePosition;
using testing::PickFirstCalculated;
using testing::TCalcModule;
using testing::TSlab;

// The shaded 3D pictures are compared exactly like the plans: the slab's ragged edges are the
// same in every run, and so is what the rasteriser makes of them.
void Expect3DPicture(const QImage& aActual, const QString& aName) {
    ExpectGoldenPicture(aActual, aName);
}

class DesignViewsDisplay : public TProgramWindowTest {
  protected:
    // The three reference positions, the first two calculated.
    std::filesystem::path SaveReferenceProject() {
        TProject project;
        project.Initialize();
        TCalcModule module;
        EXPECT_TRUE(module.Loaded()) << module.Error();
        const auto add = [&](const char* aName, const TPZWPosition& aMade, bool aCalculate) {
            TPZWPosition& p = *project.FPositions->NewPosition(aMade.Bemessungsvorschrift());
            p.Assign(aMade);
            p.FNumber = aName;
            if (aCalculate && module.Loaded()) {
                EXPECT_EQ(CallEntry(module.Calc, p, *p.FResultList), 0);
                EXPECT_TRUE(PickFirstCalculated(*p.FResultList)) << aName;
            }
        };
        while (project.FPositions->Count() > 0) project.FPositions->Remove((*project.FPositions)[0]);
        TSlab interior;
        interior.Vd = 600;
        add("Interior", *MakePosition(interior), true);
        add("Edge", *Ec2EdgeColumnWithTwoOpenings(), true);
        TSlab corner;
        corner.A = corner.B = 300;
        corner.Raender = {srtRechts, srtOben};
        corner.RandA = corner.RandB = 150;
        add("Corner", *MakePosition(corner), false);
        project.SetCurrentPosition((*project.FPositions)[0]);
        const std::filesystem::path file = fDir / "reference.pzwc";
        project.SaveToFile(file);
        return file;
    }

    void ClickTab(TfrmPZWGraphic& aGraphic, TGraphicTab aTab) {
        QTabBar* bar = aGraphic.Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(static_cast<int>(aTab)).center());
        ProcessEvents();
    }

    void PickPosition(TPZWMainForm& aWindow, int aRow) {
        auto* projekt = aWindow.findChild<TfrmEingabeProjekt*>("frmEingabeProjekt");
        QTableWidget& grid = *projekt->grdPositions;
        const QRect cell = grid.visualItemRect(grid.item(aRow, 0));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        ProcessEvents();
    }

    // The position made, calculated by the built library, with its first result that has rails
    // made current, added to the project under aName.
    static void AddCalculated(TProject& aProject, TCalcModule& aModule, const char* aName,
                              std::unique_ptr<TPZWPosition> aMade) {
        TPZWPosition& p = *aProject.FPositions->NewPosition(aMade->Bemessungsvorschrift());
        p.Assign(*aMade);
        p.FNumber = aName;
        ASSERT_EQ(CallEntry(aModule.Calc, p, *p.FResultList), 0) << aName;
        TResultListEU& list = *p.FResultList;
        for (std::size_t i = 0; i < list.Count(); ++i)
            if (list[i]->IsCalculated() && list[i]->Stranglist()->Count() > 0) {
                list.SetCurrentResult(list[i]);
                return;
            }
        FAIL() << aName << ": no calculated result with rails";
    }

    // The project saved as aFile and opened in the program; each position picked in the project
    // page (the last first) and shown in the 3D view at its result, compared with the golden
    // picture design_<name>_result_3d. The view draws with the application's materials, and no
    // stud rises above the member's top face.
    void ExpectEachCalculatedIn3D(TProject& aProject, const char* aFile,
                                  const std::vector<const char*>& aNames) {
        ASSERT_EQ(aProject.FPositions->Count(), aNames.size());
        aProject.SetCurrentPosition((*aProject.FPositions)[0]);
        const std::filesystem::path file = fDir / aFile;
        aProject.SaveToFile(file);

        TPZWMainForm& window = ShowWindowWith(file);
        ASSERT_FALSE(HasFailure());
        ASSERT_EQ(fData->Project().FPositions->Count(), aNames.size());
        // Every position comes back with its calculated results, the walls' included (their
        // resistances are held per wall side).
        for (std::size_t i = 0; i < aNames.size(); ++i) {
            const TResultListEU& opened = *(*fData->Project().FPositions)[i]->FResultList;
            EXPECT_EQ(opened.Count(), (*aProject.FPositions)[i]->FResultList->Count()) << i;
            EXPECT_NE(opened.CurrentResult(), nullptr) << i;
        }
        EXPECT_FALSE(fData->Changed());
        TfrmPZWGraphic& graphic = Graphic(window);
        window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
        ProcessEvents();
        for (int row = static_cast<int>(aNames.size()) - 1; row >= 0; --row) {
            const char* name = aNames[static_cast<std::size_t>(row)];
            PickPosition(window, row);
            TPZWPosition& shown = *fData->GetCurrentPosition();
            ASSERT_EQ(&shown, (*fData->Project().FPositions)[static_cast<std::size_t>(row)]);
            ASSERT_TRUE(shown.IsBerechnet()) << name;
            ClickTab(graphic, gt3D);
            EXPECT_EQ(graphic.CurrentGrafik()->GrafikDetail(), gdResult) << name;
            Expect3DPicture(Shown(graphic), QString("design_%1_result_3d").arg(name));
            const TCAD_Document& document = graphic.CurrentGrafik()->Document();
            const TGLLibMaterial* concrete = document.MaterialLibrary.Find("Beton");
            EXPECT_TRUE(concrete && concrete->IsBlended()) << name;
            // The studs show through the concrete; none rises above the member's top face.
            TPoint3D studsMax{-1e300, -1e300, -1e300}, memberMax = studsMax, emin{1e300, 1e300, 1e300};
            document.Floors.ForEachNode([&](const TUniversalCADObject& node) {
                if (node.TypID() == kTypConstruction && node.SortOrder() == 546)
                    node.UpdateLimits(studsMax, emin, false);
                if (node.TypID() == kTypConstruction && node.SortOrder() == 569)
                    node.UpdateLimits(memberMax, emin, false);
            });
            EXPECT_GT(studsMax.z, -1e300) << name;
            EXPECT_LE(studsMax.z, memberMax.z + 1e-9) << name;
        }
        window.hide();
    }

    static QImage Shown(TfrmPZWGraphic& aGraphic) {
        QTest::qWait(50);
        aGraphic.ViewForm(aGraphic.GrafikAnsicht()).ViewWidget()->Viewer()->update();
        QTest::qWait(50);
        return aGraphic.ViewForm(aGraphic.GrafikAnsicht()).ViewWidget()->GrabFrame();
    }
};

TEST_F(DesignViewsDisplay, ReferencePositionsInEveryView) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(fData->Project().FPositions->Count(), 3u);
    TfrmPZWGraphic& graphic = Graphic(window);
    ASSERT_TRUE(graphic.isVisible());

    window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
    ProcessEvents();
    const char* names[] = {"interior", "edge", "corner"};
    const std::pair<TGraphicTab, const char*> tabs[] = {
        {gtDraufsicht, "plan"}, {gtSchnitt, "section"}, {gt3D, "3d"}};
    for (int row = 0; row < 3; ++row) {
        PickPosition(window, row);
        ASSERT_EQ(fData->GetCurrentPosition(), (*fData->Project().FPositions)[static_cast<std::size_t>(row)]);
        for (const auto& [tab, view] : tabs) {
            ClickTab(graphic, tab);
            ASSERT_EQ(graphic.Tabs()->currentIndex(), static_cast<int>(tab));
            const QImage shown = Shown(graphic);
            ASSERT_FALSE(shown.isNull());
            const QString name = QString("design_%1_%2").arg(names[row], view);
            if (tab == gt3D)
                Expect3DPicture(shown, name);
            else
                ExpectGoldenPicture(shown, name);
        }
    }
    // The result drawing of the calculated interior column in 3D: rails and studs.
    PickPosition(window, 0);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngErgebnis, true);
    ProcessEvents();
    ClickTab(graphic, gt3D);
    EXPECT_EQ(graphic.CurrentGrafik()->GrafikDetail(), gdResult);
    Expect3DPicture(Shown(graphic), "design_interior_result_3d");
    const auto top = [&](int aSortOrder) {
        TPoint3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
        graphic.CurrentGrafik()->Document().Floors.ForEachNode([&](const TUniversalCADObject& node) {
            if (node.TypID() == kTypConstruction && node.SortOrder() == aSortOrder)
                node.UpdateLimits(emax, emin, false);
        });
        return emax.z;
    };
    // Every stud body stays inside the slab, no part of it above the slab's top face.
    const double slabTop = top(569), studsTop = top(546);
    ASSERT_GT(studsTop, -1e300);
    EXPECT_LE(studsTop, slabTop + 1e-9) << "slab top " << slabTop;
    window.hide();
}

TEST_F(DesignViewsDisplay, AnEditInAPageRedrawsTheView) {
    TPZWMainForm& window = ShowWindow();
    ASSERT_FALSE(HasFailure());
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngBeton, true);
    ProcessEvents();
    TfrmPZWGraphic& graphic = Graphic(window);
    ClickTab(graphic, gtSchnitt);
    ASSERT_EQ(graphic.GrafikAnsicht(), ga2D_Schnitt);
    const QImage before = Shown(graphic);
    auto* beton = window.findChild<TfrmEingabeBeton*>("frmEingabeBeton");
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(beton->edtPlattendicke, Qt::LeftButton);
    beton->edtPlattendicke->setFocus(Qt::TabFocusReason);
    QTest::keyClick(beton->edtPlattendicke, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(beton->edtPlattendicke, "400");
    QTest::keyClick(beton->edtPlattendicke, Qt::Key_Tab);
    ProcessEvents();
    ASSERT_EQ(fData->GetCurrentPosition()->FBeton->Plattendicke(), 400);
    EXPECT_GT(DifferentPixels(before, Shown(graphic)), 100);
    window.hide();
}

// The foundation members and the plate at a two-sided wall after a calculation, each shown in
// 3D as the program shows a calculated position: the single footing (overhangs of 800 mm), the
// foundation plate, the strip footing (overhangs of 900 mm) and the foundation plate at a
// two-sided wall, each with its rails and studs.
TEST_F(DesignViewsDisplay, FoundationMembersIn3DAfterACalculation) {
    TProject project;
    project.Initialize();
    while (project.FPositions->Count() > 0) project.FPositions->Remove((*project.FPositions)[0]);
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    const auto setMm = [](TLengthValue& aValue, double aMm) { aValue.SetValueAndUnit(aMm, lu_mm, true); };
    {
        auto p = testing::MakeFooting(btEinzelfundament, 3000, 3000 / 4.0);
        auto& beton = dynamic_cast<TBetonEU&>(*p->FBeton);
        setMm(beton.FFundamentueberstand_x, 800);
        setMm(beton.FFundamentueberstand_y, 800);
        AddCalculated(project, module, "Single footing", std::move(p));
    }
    AddCalculated(project, module, "Foundation plate", testing::MakeFooting(btFundamentPlatte, 3000, 200));
    {
        auto p = testing::MakeWall({stWandZweiseitig, 300, 300, 400, btStreifenFundament});
        // An overhang of at most 2.5 times the footing's thickness (400 mm): a larger one is an
        // input error, whose message empties the results when the position is picked.
        setMm(dynamic_cast<TBetonEU&>(*p->FBeton).FFundamentueberstand_x, 900);
        auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
        load.FBodenpressung_r = load.FBodenpressung_l = 150;
        AddCalculated(project, module, "Strip footing", std::move(p));
    }
    {
        auto p = testing::MakeWall({stWandZweiseitig, 300, 250, 400, btFundamentPlatte});
        auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
        load.FBodenpressung_r = load.FBodenpressung_l = 80;
        AddCalculated(project, module, "Two-sided wall", std::move(p));
    }
    if (HasFailure()) return;
    ExpectEachCalculatedIn3D(project, "foundations.pzwc",
                             {"single_footing", "foundation_plate", "strip_footing", "two_sided_wall"});
}

// The calculated edge column with its two openings, a calculated corner column and a calculated
// slab at a one-sided wall, each shown in 3D: through the see-through slab the rails and the studs
// standing on them show, with the column or wall below and the openings' bodies.
TEST_F(DesignViewsDisplay, CalculatedColumnsAndWallShowTheirRailsThroughTheSlab) {
    TProject project;
    project.Initialize();
    while (project.FPositions->Count() > 0) project.FPositions->Remove((*project.FPositions)[0]);
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    AddCalculated(project, module, "Edge", Ec2EdgeColumnWithTwoOpenings());
    TSlab corner;
    corner.A = corner.B = 300;
    corner.Raender = {srtRechts, srtOben};
    corner.RandA = corner.RandB = 150;
    corner.Vd = 250;
    AddCalculated(project, module, "Corner", MakePosition(corner));
    AddCalculated(project, module, "Wall", testing::MakeWall({}));
    if (HasFailure()) return;
    ExpectEachCalculatedIn3D(project, "columns.pzwc", {"edge", "corner", "one_sided_wall"});
}

// The ribbon's CAD export of all positions: the user picks the entry of the menu, types the
// archive's name into the save dialog and presses Enter; the archive holds one DXF per
// calculated position, each read cleanly by ezdxf, a message names the position left out (the
// corner column, not calculated), and the views show their detail again.
TEST_F(DesignViewsDisplay, CadExportOfAllPositionsThroughTheRibbon) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    TfrmPZWGraphic& graphic = Graphic(window);
    const TGrafikDetail detail = graphic.GrafikDetail();

    const std::filesystem::path zip = fDir / "export" / "Reference.zip";
    std::filesystem::create_directories(zip.parent_path());
    QAction* all = window.FormStart()->Commands().ByName("actSaveCADAllPosition");
    ASSERT_NE(all, nullptr);
    {
        TModalAnswerer answer(zip);
        all->trigger();
        ProcessEvents();
        ASSERT_TRUE(answer.Answered());
        ASSERT_EQ(answer.Others().size(), 1u);
        EXPECT_NE(answer.Others()[0].find("QMessageBox"), std::string::npos) << answer.Others()[0];
        EXPECT_NE(
            answer.Others()[0].find("The archive holds the drawings of the calculated positions. Left out, "
                                    "without a stud-rail solution to draw: Corner (not calculated)."),
            std::string::npos)
            << answer.Others()[0];
    }
    ASSERT_TRUE(std::filesystem::exists(zip));
    EXPECT_EQ(graphic.GrafikDetail(), detail);

    const std::string command = "command -p python3 '" PZW_READ_EXPORT_SCRIPT "' '" + zip.string() + "' 2>&1";
    const std::string out = testing::RunShell(command).Output;
    EXPECT_NE(out.find("entry Interior.dxf True"), std::string::npos) << out;
    EXPECT_NE(out.find("entry Edge.dxf True"), std::string::npos) << out;
    EXPECT_EQ(out.find("entry Corner.dxf"), std::string::npos) << out;
    EXPECT_NE(out.find("Interior.dxf: audit errors 0"), std::string::npos) << out;
    EXPECT_NE(out.find("Edge.dxf: audit errors 0"), std::string::npos) << out;
    EXPECT_NE(out.find("Edge.dxf: insert 2DSchnitt_Block"), std::string::npos) << out;
}

// The CAD export of the position and of all positions, and the picture of the drawing, into a
// folder the user may not write: the user types the name into the save dialog and presses Enter;
// a message names the file and says why, and nothing is left in the folder.
TEST_F(DesignViewsDisplay, ACadExportIntoAFolderThatCannotBeWrittenNamesTheFile) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    namespace fs = std::filesystem;
    const fs::path locked = fDir / "locked";
    fs::create_directories(locked);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    const std::pair<const char*, const char*> exports[] = {{"actSaveCADPosition", "Interior.dxf"},
                                                           {"actSaveCADAllPosition", "Reference.zip"},
                                                           {"actSavePicture", "Interior.png"}};
    for (const auto& [command, name] : exports) {
        QAction* action = window.FormStart()->Commands().ByName(command);
        ASSERT_NE(action, nullptr) << command;
        const fs::path target = locked / name;
        std::vector<std::string> shown;
        {
            const testing::TNoFileOverride asAnyUser;
            TModalAnswerer answer(target);
            action->trigger();
            ProcessEvents();
            ASSERT_TRUE(answer.Answered()) << command;
            shown = answer.Others();
        }
        ASSERT_EQ(shown.size(), 1u) << command;
        const std::string message = "The drawing could not be exported to \"" + target.string() +
                                    "\".\nYou do not have the permission to use this file or its folder.\n"
                                    "Choose a folder that you may write to.";
        EXPECT_NE(shown[0].find(": " + message), std::string::npos) << shown[0];
        EXPECT_TRUE(fs::is_empty(locked)) << command;
    }
    fs::permissions(locked, fs::perms::owner_all);
}

// Receives the files the program hands to the desktop.
class TOpenedFiles : public QObject {
    Q_OBJECT
  public slots:
    void open(const QUrl& aUrl) { Opened.push_back(aUrl.toLocalFile().toStdString()); }

  public:
    std::vector<std::string> Opened;
};

// The picture of the drawing through the ribbon's export menu: the user picks the entry, types
// a PNG name into the save dialog and presses Enter; Pillow reads a PNG of 5000 x 5000 pixels
// with the drawing, and the program hands the file to the desktop.
TEST_F(DesignViewsDisplay, PictureOfTheDrawingThroughTheRibbon) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    TOpenedFiles opened;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    const std::filesystem::path png = fDir / "export" / "plan.png";
    std::filesystem::create_directories(png.parent_path());
    QAction* picture = window.FormStart()->Commands().ByName("actSavePicture");
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isEnabled());
    {
        TModalAnswerer answer(png);
        picture->trigger();
        ProcessEvents();
        ASSERT_TRUE(answer.Answered());
        EXPECT_TRUE(answer.Others().empty()) << answer.Others().front();
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    ASSERT_TRUE(std::filesystem::exists(png));
    const std::string out =
        testing::RunShell("command -p python3 '" PZW_READ_PICTURE_SCRIPT "' '" + png.string() + "' 2>&1")
            .Output;
    EXPECT_NE(out.find("format PNG\nsize 5000 5000\ndrawn yes"), std::string::npos) << out;
    EXPECT_EQ(opened.Opened, std::vector<std::string>{png.string()});
}

// Dragging an opening in the plan with the mouse: the opening of the model moves with the
// cursor and the control perimeters are built anew around it. The edge column is calculated, so
// picking it shows its result drawing, in which openings cannot be picked; the user opens the
// openings group first, which shows the plan at the openings' detail.
TEST_F(DesignViewsDisplay, DraggingAnOpeningInThePlanMovesItInTheModel) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    TfrmPZWGraphic& graphic = Graphic(window);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
    ProcessEvents();
    PickPosition(window, 1);
    ASSERT_EQ(graphic.GrafikDetail(), gdResult);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngAussparungen, false);
    QToolButton* openingsHeader = window.NavigationBar()->Header(TPZWMainForm::ngAussparungen);
    ASSERT_TRUE(openingsHeader->isVisible());
    QTest::mouseClick(openingsHeader, Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(graphic.GrafikDetail(), gdAussparungen);
    ASSERT_EQ(graphic.GrafikAnsicht(), ga2D_Draufsicht);
    ASSERT_FALSE(Shown(graphic).isNull());
    TPZWPosition& position = *fData->GetCurrentPosition();
    ASSERT_EQ(position.FNumber, "Edge");
    const TAussparung& opening = position.FBeton->FAussparungen[0];
    const TPoint3D before = opening.MittelPunkt();
    const double perimeterBefore = position.FStuetze->Nachweisschnitt().u();

    // Grab the rectangle (250 x 200 mm about (-700, 500)) at the middle of its upper edge and
    // drag it 60 pixels to the right in three moves.
    TCADViewWidget& widget = *graphic.ViewForm(ga2D_Draufsicht).ViewWidget();
    TCAD_View& view = widget.View();
    const TPoint grab = view.CAD_to_Screen({-70, 60, 0}, nullptr);
    const TPoint beside = view.CAD_to_Screen({-10, 60, 0}, nullptr);
    ASSERT_GT(beside.X - grab.X, 60) << "the plan is drawn too small to drag in pixels";
    QWidget* viewer = widget.Viewer();
    const QPoint start(grab.X, grab.Y);
    QTest::mouseMove(viewer, start);
    QTest::qWait(400);  // the snap search runs 200 ms after the mouse came to rest
    QTest::mousePress(viewer, Qt::LeftButton, {}, start);
    ProcessEvents();
    EXPECT_EQ(graphic.GrafikDetail(), gdAussparungen);
    for (int step = 1; step <= 3; ++step) {
        QTest::mouseMove(viewer, start + QPoint(20 * step, 0));
        ProcessEvents();
    }
    QTest::mouseRelease(viewer, Qt::LeftButton, {}, start + QPoint(60, 0));
    ProcessEvents();

    // Sixty pixels at the plan's scale, the same way back from the window.
    const double pixelsPerMm = (beside.X - grab.X) / 600.0;
    const TPoint3D after = position.FBeton->FAussparungen[0].MittelPunkt();
    EXPECT_NEAR(after.x - before.x, 60 / pixelsPerMm, 2 / pixelsPerMm);
    EXPECT_NEAR(after.y, before.y, 1 / pixelsPerMm);
    EXPECT_NE(position.FStuetze->Nachweisschnitt().u(), perimeterBefore);
    // The plan after the drag, for a look (not compared).
    if (const char* output = std::getenv("PZW_TEST_OUTPUT_DIR"))
        Shown(graphic).save(QString::fromUtf8(output) + "/design_edge_opening_dragged.png");

    // A right click on the opening where it went pops up the openings page's menu.
    auto* openings = window.findChild<TfrmEingabeAussparungen*>("frmEingabeAussparungen");
    ASSERT_NE(openings, nullptr);
    ASSERT_EQ(graphic.PopupMenu(), openings->bpmOpenings);
    const TPoint moved = view.CAD_to_Screen({after.x / 10, 60, 0}, nullptr);
    QTest::mousePress(viewer, Qt::RightButton, {}, QPoint(moved.X, moved.Y));
    ProcessEvents();
    EXPECT_TRUE(openings->bpmOpenings->isVisible());
    openings->bpmOpenings->hide();
    ProcessEvents();
    window.hide();
}

// A click on an opening in the plan reaches the openings page as the opening's place in the
// slab's list: the page selects that opening's row, whichever of the two was clicked.
TEST_F(DesignViewsDisplay, AClickOnAnOpeningInThePlanSelectsItsRowOnTheOpeningsPage) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    TfrmPZWGraphic& graphic = Graphic(window);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
    ProcessEvents();
    PickPosition(window, 1);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngAussparungen, false);
    QTest::mouseClick(window.NavigationBar()->Header(TPZWMainForm::ngAussparungen), Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(graphic.GrafikDetail(), gdAussparungen);
    auto* openings = window.findChild<TfrmEingabeAussparungen*>("frmEingabeAussparungen");
    ASSERT_NE(openings, nullptr);
    TPZWPosition& position = *fData->GetCurrentPosition();
    ASSERT_EQ(position.FBeton->FAussparungen.Count(), 2);
    ASSERT_EQ(openings->grdOpenings->rowCount(), 2);

    TCADViewWidget& widget = *graphic.ViewForm(ga2D_Draufsicht).ViewWidget();
    QWidget* viewer = widget.Viewer();
    for (const int index : {1, 0, 1}) {
        // The plan is drawn in centimetres; the opening's centre is in millimetres.
        const TPoint3D centre = position.FBeton->FAussparungen[index].MittelPunkt();
        const TPoint at = widget.View().CAD_to_Screen({centre.x / 10, centre.y / 10, 0}, nullptr);
        const QPoint point(at.X, at.Y);
        QTest::mouseMove(viewer, point);
        QTest::qWait(400);  // the snap search runs 200 ms after the mouse came to rest
        QTest::mousePress(viewer, Qt::LeftButton, {}, point);
        ProcessEvents();
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, point);
        ProcessEvents();
        const int row = openings->grdOpenings->currentRow();
        EXPECT_EQ(openings->OpeningOfRow(row), &position.FBeton->FAussparungen[index]) << index;
    }
    window.hide();
}

// Picking another position in the project grid shows that position's result on the result
// page: its text, its rail strings in the grid, its utilisation and v_Rd,max; an uncalculated
// position leaves the grid empty.
TEST_F(DesignViewsDisplay, PickingAnotherPositionShowsItsResult) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    auto* ergebnis = window.findChild<TfrmEingabeErgebnis*>("frmEingabeErgebnis");
    ASSERT_NE(ergebnis, nullptr);
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngProjektverwaltung, true);
    ProcessEvents();
    QString previous;
    for (const int row : {1, 0, 2, 1}) {
        PickPosition(window, row);
        const TPZWPosition& p = *(*fData->Project().FPositions)[static_cast<std::size_t>(row)];
        ASSERT_EQ(fData->GetCurrentPosition(), &p);
        const TCustomResultEU* r = p.FResultList->CurrentResult();
        const QTableWidget& grid = *ergebnis->Schienen().grdSchienen;
        const QString text = ergebnis->redtErgebnis->toPlainText();
        EXPECT_NE(text, previous) << p.FNumber;
        previous = text;
        if (!r) {
            EXPECT_EQ(grid.rowCount(), 0) << p.FNumber;
            continue;
        }
        EXPECT_EQ(grid.rowCount(), static_cast<int>(r->Stranglist()->Count())) << p.FNumber;
        EXPECT_TRUE(ergebnis->lblVrdmaxValue->text().startsWith(QString::number(r->Fvrdmax, 'f', 2)))
            << p.FNumber << " " << ergebnis->lblVrdmaxValue->text().toStdString();
        const double shown = std::ceil(r->FAuslastung * 10 - 1e-9) / 10;
        EXPECT_EQ(ergebnis->lblBetonauslastungValue->text(), QString::number(shown, 'f', 1) + " %")
            << p.FNumber;
    }
    window.hide();
}

// The navigation cube of the 3D view, shown as its overlay allows (the program itself shows the
// axes only): a left click on a face of the cube other than the front turns the drawing so that
// the clicked face takes the place on screen the front face had, whatever the view showed before.
TEST_F(DesignViewsDisplay, ClickingTheNavigationCubeTurnsThe3DView) {
    const std::filesystem::path file = SaveReferenceProject();
    TPZWMainForm& window = ShowWindowWith(file);
    ASSERT_FALSE(HasFailure());
    TfrmPZWGraphic& graphic = Graphic(window);
    ClickTab(graphic, gt3D);
    ASSERT_EQ(graphic.GrafikAnsicht(), ga3D);
    auto& view3D = dynamic_cast<TVelnorGrafik_3D&>(graphic.Grafik(ga3D));
    TAdditionalGraphics& overlay = view3D.AdditionalGraphics();
    overlay.Enable(true, 0, true, 1.0, 1.0);
    const QImage shown = Shown(graphic);
    ASSERT_FALSE(shown.isNull());
    Expect3DPicture(shown, "design_3d_navigation_cube");
    if (const char* output = std::getenv("PZW_TEST_OUTPUT_DIR"))
        shown.save(QString::fromUtf8(output) + "/design_3d_navigation_cube.png");

    TCADViewWidget& widget = *graphic.ViewForm(ga3D).ViewWidget();
    TCAD_View& view = widget.View();
    const Matrix before = view.GetCurrentOCS();
    // A direction of the drawing as the view shows it (its rotation alone).
    const auto shownAs = [](const TPoint3D& v, const Matrix& m) {
        return TPoint3D{v.x * m.val[0][0] + v.y * m.val[1][0] + v.z * m.val[2][0],
                        v.x * m.val[0][1] + v.y * m.val[1][1] + v.z * m.val[2][1],
                        v.x * m.val[0][2] + v.y * m.val[1][2] + v.z * m.val[2][2]};
    };
    // The faces by their outward normal; the one turned most towards the viewer (least depth)
    // other than the front is clicked at its centre.
    const std::pair<int, TPoint3D> faces[] = {{kCubeBack, {0, 0, 1}},
                                              {kCubeLeft, {1, 0, 0}},
                                              {kCubeRight, {-1, 0, 0}},
                                              {kCubeTop, {0, -1, 0}},
                                              {kCubeBottom, {0, 1, 0}}};
    const auto* face = &faces[0];
    for (const auto& f : faces)
        if (shownAs(f.second, before).z < shownAs(face->second, before).z) face = &f;
    ASSERT_LT(shownAs(face->second, before).z, -0.1) << "no face but the front is seen";
    const TPoint at = overlay.ProjectCubePoint(face->second, nullptr);
    // The cube sits in the upper right corner: 41.25 pixels from the right and the top edge.
    const QWidget* viewer = widget.Viewer();
    EXPECT_NEAR(overlay.ProjectCubePoint({0, 0, 0}, nullptr).X, viewer->width() - 41.25, 0.5);
    EXPECT_NEAR(overlay.ProjectCubePoint({0, 0, 0}, nullptr).Y, 41.25, 0.5);
    std::vector<int> clicked;
    overlay.OnClick = [&](int aSortOrder) {
        clicked.push_back(aSortOrder);
        overlay.CubeClicked(aSortOrder);
    };
    QTest::mouseMove(widget.Viewer(), QPoint(at.X, at.Y));
    ProcessEvents();
    QTest::mouseClick(widget.Viewer(), Qt::LeftButton, {}, QPoint(at.X, at.Y));
    ProcessEvents();
    EXPECT_EQ(clicked, std::vector<int>{face->first});
    const Matrix after = view.GetCurrentOCS();
    const TPoint3D now = shownAs(face->second, after), front = shownAs({0, 0, -1}, before);
    EXPECT_NEAR(now.x, front.x, 1e-4);
    EXPECT_NEAR(now.y, front.y, 1e-4);
    EXPECT_NEAR(now.z, front.z, 1e-4);
    // A turn about the cube's up vector keeps the drawing's y axis where it was shown.
    if (face->first != kCubeTop && face->first != kCubeBottom) {
        const TPoint3D up0 = shownAs({0, 1, 0}, before), up1 = shownAs({0, 1, 0}, after);
        EXPECT_NEAR(up1.x, up0.x, 1e-4);
        EXPECT_NEAR(up1.y, up0.y, 1e-4);
        EXPECT_NEAR(up1.z, up0.z, 1e-4);
    }
    // The click picked nothing of the drawing itself.
    EXPECT_TRUE(view3D.Document().SelectedConstructions.empty());
    // After a mouse move the axes' letters lie in the window's plane: their normal is the view's
    // depth axis in drawing coordinates (the third column of its rotation), at their place.
    QTest::mouseMove(widget.Viewer(), QPoint(20, 20));
    ProcessEvents();
    const TPoint3D depth = TPoint3D{after.val[0][2], after.val[1][2], after.val[2][2]}.Normalize();
    int letters = 0;
    overlay.AxesDocument().Floors.ForEachNode([&](TUniversalCADObject& n) {
        for (int i = 0; n.Entities() && i < n.Entities()->Count(); ++i) {
            const auto* text = dynamic_cast<const TMText_*>(n.Entities()->GetItem(i));
            if (!text) continue;
            ++letters;
            EXPECT_NEAR(text->Extrusion().x, depth.x, 1e-5);
            EXPECT_NEAR(text->Extrusion().y, depth.y, 1e-5);
            EXPECT_NEAR(text->Extrusion().z, depth.z, 1e-5);
            EXPECT_NEAR(text->P1().FromOcsToWcs(text->Extrusion()).VectorLength(), 3.8, 1e-5);
        }
    });
    EXPECT_EQ(letters, 3);
    if (const char* output = std::getenv("PZW_TEST_OUTPUT_DIR"))
        Shown(graphic).save(QString::fromUtf8(output) + "/design_3d_navigation_cube_turned.png");
    window.hide();
}

TEST_F(DesignViewsDisplay, TabCaptionsExistInBothLanguages) {
    fParts = pzw::ProgramParts();
    TPZWMainForm& window = MakeWindow();
    TfrmPZWGraphic& graphic = Graphic(window);
    ExpectTextsIn([&] {
        graphic.LoadResStrings();
        for (int t = 0; t < gtCount; ++t) EXPECT_FALSE(graphic.Tabs()->tabText(t).isEmpty()) << t;
    });
}

// The letters on the navigation cube's faces come from the language files: each has a text in
// both languages, and the cube shows the text of the language selected.
TEST_F(DesignViewsDisplay, CubeLettersExistInBothLanguages) {
    fParts = pzw::ProgramParts();
    MakeWindow();
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        LanguageResources()->SetLanguageselect(language);
        TCAD_Document doc;
        doc.New(true);
        TAdditionalGraphics overlay(doc);
        std::string shown;
        overlay.CubeDocument().Floors.ForEachNode([&](TUniversalCADObject& n) {
            if (n.Name() == "Cube Texte")
                for (int i = 0; i < n.Entities()->Count(); ++i)
                    shown += dynamic_cast<const TMText_&>(*n.Entities()->GetItem(i)).TextStr().back();
        });
        std::string expected;
        for (const int id : kCubeLetterTextIds) {
            const std::string text = pzw::GetRes(id);
            EXPECT_EQ(text.size(), 1u) << "text " << id << " in language " << static_cast<int>(language);
            expected += text;
        }
        EXPECT_EQ(shown, expected);
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

}  // namespace
}  // namespace pzw::test

#include "test_design_views_display.moc"
