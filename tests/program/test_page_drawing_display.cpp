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
#include <cstdlib>

#include "../graphics/drawing_record.h"
#include "../pages/golden_picture.h"
#include "app/navigation_bar.h"
#include "app/start_tab.h"
#include "app_fixture.h"
#include "cad/document.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/grafik_durchstanzlast.h"
#include "graphics/graphic_window.h"
#include "modal_answer.h"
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

// The plan of a wall end with an opening, turned four times with the start tab's button: after
// each quarter the position stores the turn the plan shows. The texts are the upright ones
// turned by the quarters: angle + 90 degrees a quarter, the attachment point (1 top left ...
// 9 bottom right) through the row of the turn (a quarter: 1..9 become 3 6 9 2 5 8 1 4 7; a half:
// 9 8 7 6 5 4 3 2 1; three quarters: 7 4 1 8 5 2 9 6 3). The opening's shading lies along its
// left and bottom edges while the plan is turned by 0 or 90 degrees; turned by 180 or 270 degrees
// it is the upright shading turned by 180 degrees about the opening's centre (along the right and
// top edges); its outline stays.
TEST_F(PageDrawingDisplay, EachQuarterTurnOfTheDrawingShowsTheTurnTheProjectStores) {
    TPZWMainForm& window = ShowWindow();
    ClickEntry(window.FormStart()->ColumnTypeMenu(),
               QStringLiteral("columnType%1").arg(static_cast<int>(stWandEnde)));
    window.NavigationBar()->SetExpanded(TPZWMainForm::ngAussparungen, true);
    ProcessEvents();
    auto* page = window.findChild<TfrmEingabeAussparungen*>("frmEingabeAussparungen");
    ASSERT_NE(page, nullptr);
    QTest::mouseClick(page->btnAddRectangle, Qt::LeftButton);
    ProcessEvents();
    ASSERT_EQ(page->grdOpenings->rowCount(), 1);
    TfrmPZWGraphic& graphic = Graphic(window);
    ASSERT_EQ(graphic.GrafikAnsicht(), ga2D_Draufsicht);
    const TPZWPosition& position = *fData->GetCurrentPosition();
    ASSERT_EQ(position.FGrafikRotation, gr0);

    struct TTextRecord {
        int SortOrder, Attachment;
        double Angle;
        std::string Text;
    };
    struct TPlan {
        std::vector<TTextRecord> Texts;
        std::vector<TPoint3D> Outline, Shading;
    };
    const auto read = [&] {
        TPlan plan;
        for (const auto& c : testing::RecordDrawing(graphic.CurrentGrafik()->Document())) {
            for (const auto& e : c.Entities) {
                if (const auto* t = dynamic_cast<const TText_*>(e.Entity))
                    plan.Texts.push_back({c.SortOrder, t->Flag71(), t->Angle(), e.Text});
                if (c.SortOrder == sortorder::kAussparung && e.Kind == "poly") plan.Outline = e.Points;
                if (c.SortOrder == sortorder::kAussparung && e.Kind == "hatch") plan.Shading = e.Points;
            }
        }
        return plan;
    };
    const TPlan upright = read();
    ASSERT_FALSE(upright.Texts.empty());
    for (const TTextRecord& t : upright.Texts) {
        // the reinforcement's texts turn by rules of their own; the wall end shows none
        ASSERT_TRUE(t.SortOrder < 504 || t.SortOrder > 508) << t.SortOrder;
    }
    ASSERT_EQ(upright.Outline.size(), 4u);
    ASSERT_FALSE(upright.Shading.empty());
    double left = upright.Outline[0].x, right = left, bottom = upright.Outline[0].y, top = bottom;
    for (const TPoint3D& q : upright.Outline) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
        bottom = std::min(bottom, q.y);
        top = std::max(top, q.y);
    }
    const double cx = (left + right) / 2, cy = (bottom + top) / 2;
    // Upright, the shading is a band along the left and the bottom edge: every point of it lies
    // on one of them or in the lower left half of the opening.
    for (const TPoint3D& q : upright.Shading) {
        EXPECT_TRUE(q.x < cx || q.y < cy) << q.x << " " << q.y;
        EXPECT_TRUE(q.x >= left - 1e-9 && q.x <= right + 1e-9 && q.y >= bottom - 1e-9 && q.y <= top + 1e-9);
    }

    static constexpr int kRows[4][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9},
                                        {3, 6, 9, 2, 5, 8, 1, 4, 7},
                                        {9, 8, 7, 6, 5, 4, 3, 2, 1},
                                        {7, 4, 1, 8, 5, 2, 9, 6, 3}};
    const char* output = std::getenv("PZW_TEST_OUTPUT_DIR");
    for (int quarters = 1; quarters <= 4; ++quarters) {
        const int r = quarters % 4;
        SCOPED_TRACE(r);
        QToolButton* turn = RibbonButton(window, "actRotate90");
        ASSERT_NE(turn, nullptr);
        QTest::mouseClick(turn, Qt::LeftButton);
        ProcessEvents();
        EXPECT_EQ(static_cast<int>(position.FGrafikRotation), r);
        EXPECT_EQ(static_cast<int>(graphic.CurrentGrafik()->Rotation()), r);
        const TPlan turned = read();
        ASSERT_EQ(turned.Texts.size(), upright.Texts.size());
        for (std::size_t i = 0; i < upright.Texts.size(); ++i) {
            const TTextRecord& u = upright.Texts[i];
            EXPECT_EQ(turned.Texts[i].Text, u.Text) << i;
            EXPECT_EQ(turned.Texts[i].Attachment, kRows[r][u.Attachment - 1]) << i << " " << u.Text;
            EXPECT_NEAR(turned.Texts[i].Angle, u.Angle + 90 * r, 1e-9) << i << " " << u.Text;
        }
        ASSERT_EQ(turned.Outline.size(), upright.Outline.size());
        for (std::size_t i = 0; i < upright.Outline.size(); ++i) {
            EXPECT_NEAR(turned.Outline[i].x, upright.Outline[i].x, 1e-9) << i;
            EXPECT_NEAR(turned.Outline[i].y, upright.Outline[i].y, 1e-9) << i;
        }
        ASSERT_EQ(turned.Shading.size(), upright.Shading.size());
        const bool half = r == 2 || r == 3;
        for (std::size_t i = 0; i < upright.Shading.size(); ++i) {
            const TPoint3D& u = upright.Shading[i];
            EXPECT_NEAR(turned.Shading[i].x, half ? 2 * cx - u.x : u.x, 1e-9) << i;
            EXPECT_NEAR(turned.Shading[i].y, half ? 2 * cy - u.y : u.y, 1e-9) << i;
        }
        if (output) {
            TCADViewWidget* view = graphic.ViewForm(ga2D_Draufsicht).ViewWidget();
            view->GrabFrame().save(QString::fromUtf8(output) +
                                   QStringLiteral("/plan_wall_end_turned_%1.png").arg(90 * r));
        }
    }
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
