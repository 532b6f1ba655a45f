// The pages and the drawings together, as a user works with them in the program: the opening
// picked in the openings grid is highlighted in the plan with its dimension chains and an
// opening picked in the plan selects its row; the punching-load dialog shows its plan sketch,
// whose span chains light up as the user enters a span.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

#include "../pages/golden_picture.h"
#include "app/navigation_bar.h"
#include "app_fixture.h"
#include "cad/document.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/grafik_durchstanzlast.h"
#include "graphics/graphic_window.h"
#include "pages/editor_widgets.h"
#include "pages/eingabe_aussparungen.h"
#include "pages/eingabe_belastung.h"
#include "pages/eingabe_durchstanzlast.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "program/page_graphic.h"
#include "program_window_fixture.h"

namespace pzw::test {
namespace {

class PageDrawingDisplay : public TProgramWindowTest {
  protected:
    static std::vector<int> Selected(const TCAD_Document& aDocument) {
        return {aDocument.SelectedConstructions.begin(), aDocument.SelectedConstructions.end()};
    }
    // Constructions of a sort order in the document.
    static int Count(const TCAD_Document& aDocument, int aSortOrder) {
        int n = 0;
        aDocument.Floors.ForEachNode([&](const TUniversalCADObject& node) {
            if (node.TypID() == kTypConstruction && node.SortOrder() == aSortOrder) ++n;
        });
        return n;
    }
    static void ClickRow(QTableWidget& aGrid, int aRow) {
        const QRect cell = aGrid.visualItemRect(aGrid.item(aRow, TfrmEingabeAussparungen::gcOpeningID));
        QTest::mouseClick(aGrid.viewport(), Qt::LeftButton, {}, cell.center());
        ProcessEvents();
    }
};

TEST_F(PageDrawingDisplay, OpeningsGridAndPlanHighlightEachOther) {
    TPZWMainForm& window = ShowWindow();
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngAussparungen, true);
    ProcessEvents();
    auto* page = window.findChild<TfrmEingabeAussparungen*>("frmEingabeAussparungen");
    ASSERT_NE(page, nullptr);
    // Two openings added through the page's bar.
    for (int i = 0; i < 2; ++i) {
        QTest::mouseClick(page->btnAddRectangle, Qt::LeftButton);
        ProcessEvents();
    }
    ASSERT_EQ(page->grdOpenings->rowCount(), 2);
    TfrmPZWGraphic& graphic = Graphic(window);
    ASSERT_EQ(graphic.GrafikAnsicht(), ga2D_Draufsicht);
    ASSERT_EQ(graphic.GrafikDetail(), gdAussparungen);
    TVelnorCustomGrafik& plan = *graphic.CurrentGrafik();

    // The last opening added is the current row; the first row picked: its opening is the
    // selected construction, with its chains.
    ASSERT_EQ(page->grdOpenings->currentRow(), 1);
    TAussparung* first = page->OpeningOfRow(0);
    ClickRow(*page->grdOpenings, 0);
    EXPECT_EQ(plan.CurrentAussparung(), first);
    TUniversalCADObject* drawn = plan.FindConstructionByData("Aussparungen", sortorder::kAussparung, first);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(Selected(plan.Document()), std::vector<int>{drawn->ID()});
    EXPECT_GT(Count(plan.Document(), 513), 0);

    // The second opening picked in the plan (as the pick reports it): its row is selected and
    // the plan highlights it in turn.
    TAussparung* second = page->OpeningOfRow(1);
    TUniversalCADObject* secondDrawn =
        plan.FindConstructionByData("Aussparungen", sortorder::kAussparung, second);
    ASSERT_NE(secondDrawn, nullptr);
    ASSERT_TRUE(plan.OnConstructionClicked);
    plan.OnConstructionClicked(secondDrawn);
    ProcessEvents();
    EXPECT_EQ(page->grdOpenings->currentRow(), 1);
    EXPECT_EQ(plan.CurrentAussparung(), second);
    secondDrawn = plan.FindConstructionByData("Aussparungen", sortorder::kAussparung, second);
    ASSERT_NE(secondDrawn, nullptr);
    EXPECT_EQ(Selected(plan.Document()), std::vector<int>{secondDrawn->ID()});
    window.hide();
}

TEST_F(PageDrawingDisplay, PunchingLoadDialogShowsItsSketch) {
    TPZWMainForm& window = ShowWindow();
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngBelastung, true);
    ProcessEvents();
    auto* page = window.findChild<TfrmEingabeBelastung*>("frmEingabeBelastung");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->btnDurchstanzlast->isVisible());
    TCustomLoad& load = *fData->GetCurrentPosition()->FLoad;
    load.FLLinks.SetValueAndUnit(6000, lu_mm, true);
    load.FLRechts.SetValueAndUnit(5000, lu_mm, true);
    load.FLOben.SetValueAndUnit(4000, lu_mm, true);
    load.FLUnten.SetValueAndUnit(7000, lu_mm, true);

    bool seen = false;
    int ticks = 0;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TfrmEingabeDurchstanzlast* dialog = page->EingabeDurchstanzlast();
        if (!dialog || !dialog->isVisible()) return;
        // a dialog still open after ten seconds is cancelled, so that the test fails
        if (++ticks > 200 || seen) {
            QTest::mouseClick(dialog->btnCancel(), Qt::LeftButton);
            return;
        }
        if (ticks < 4) return;  // shown and drawn once
        seen = true;
        auto* sketch = dynamic_cast<TDurchstanzlastSketchAdapter*>(dialog->Grafik());
        ASSERT_NE(sketch, nullptr);
        EXPECT_EQ(sketch->Widget()->parentWidget(), dialog->pnlGrafik);
        const TCAD_Document& document = *sketch->Sketch().Form().Document();
        for (const int order : {514, 515, 516, 517}) EXPECT_EQ(Count(document, order), 2) << order;
        EXPECT_EQ(Count(document, 523), 1);
        TCADViewWidget* view = sketch->Sketch().Form().ViewWidget();
        view->Viewer()->update();
        QTest::qWait(50);
        ExpectGoldenPicture(view->GrabFrame(), "punching_load_sketch");
        // entering the right span lights up its chain and neighbour
        QTest::mouseClick(dialog->edtSpannweiteRechts, Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(Selected(document).size(), 2u);
        QTest::mouseClick(dialog->edtFlaechenlast_qk1, Qt::LeftButton);
        ProcessEvents();
        EXPECT_TRUE(Selected(document).empty());
        // A click on the left neighbouring support in the sketch: the left span's edit takes
        // the focus and the left span lights up (its neighbour and its chain).
        const TUniversalCADObject* left = nullptr;
        document.Floors.ForEachNode([&](const TUniversalCADObject& node) {
            if (!left && node.TypID() == kTypConstruction && node.SortOrder() == 514) left = &node;
        });
        ASSERT_NE(left, nullptr);
        constexpr double kStart = 2147483647.0;
        TPoint3D low{kStart, kStart, kStart}, high{-kStart, -kStart, -kStart};
        left->UpdateLimits(high, low, true);
        // the middle of its outer edge
        const TPoint at = view->View().CAD_to_Screen({low.x, (low.y + high.y) / 2, 0}, nullptr);
        const QPoint point(at.X, at.Y);
        QWidget* viewer = view->Viewer();
        ASSERT_TRUE(viewer->rect().contains(point));
        QTest::mouseMove(viewer, point);
        QTest::qWait(400);  // the snap search runs 200 ms after the mouse came to rest
        QTest::mousePress(viewer, Qt::LeftButton, {}, point);
        ProcessEvents();
        QTest::mouseRelease(viewer, Qt::LeftButton, {}, point);
        ProcessEvents();
        EXPECT_EQ(dialog->focusWidget(), dialog->edtSpannweiteLinks);
        EXPECT_EQ(Selected(document).size(), 2u);
    });
    poll.start();
    QTest::mouseClick(page->btnDurchstanzlast, Qt::LeftButton);
    poll.stop();
    EXPECT_TRUE(seen);
    window.hide();
}

}  // namespace
}  // namespace pzw::test
