/*
 * Builds a tabbed drawing window for the current position: four CAD forms, each with a view that
 * draws into the form's document, and a painted bond chart on its own page. The position is not
 * stored but asked for through fPosition whenever it is needed. FCurrentGrafik, the view that
 * rebuild, zoom and highlight calls act on, changes together with FGrafikAnsicht, either by
 * SetGrafikAnsicht or when the user switches tabs. A model change arrives in two steps:
 * ModelReaction returns the model's part and keeps the drawing's part, which NotifyChange then
 * carries out. The drawing exports ask for a file, build their drawings from the plan and section
 * views and report failures in a message box.
 */
#include "graphics/graphic_window.h"

#include <QCursor>
#include <QFileDialog>
#include <QGridLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/file_folders.h"
#include "app/res_text.h"
#include "cad/cad_messages.h"
#include "cad/document.h"
#include "data/dm_pzw.h"
#include "graphics/cad_main_form.h"
#include "graphics/cad_view_widget.h"
#include "graphics/drawing_export.h"
#include "graphics/drawing_picture_export.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/results/custom_result.h"
#include "units/format_settings.h"

namespace pzw {

// Said after the all-positions export of a project without a calculated position.
constexpr int kNoCalculatedPositionTextId = 20037604;
// Takes the comma-separated list of left-out positions as its argument, unlike the message for a
// project where nothing could be exported.
constexpr int kPositionsLeftOutTextId = 20037920;
constexpr int kNotCalculatedTextId = kCadExportNotCalculatedTextId;
constexpr int kNoSolutionTextId = kCadExportNoSolutionTextId;

namespace {

// The drawing's background (RGB 240, 240, 240).
constexpr std::uint32_t kBackground = 0xF0F0F0;

// The view form of a tab: plan, section, 3D, steel head.
int FormOfTab(TGraphicTab aTab) {
    switch (aTab) {
        case gtDraufsicht:
            return 0;
        case gtSchnitt:
            return 1;
        case gt3D:
        // The bond tab has no form of its own and shares index 2 with the 3D view. The constructor
        // creates no form for it, so fForms[2] is filled by gt3D alone.
        case gtVerbundnachweis:
            return 2;
        case gtStahlpilz:
            return 3;
        default:
            return 0;
    }
}

}  // namespace

// ---- the bond chart ----

TBondChartWidget::TBondChartWidget(QWidget* aParent) : QWidget(aParent) {
    setObjectName("cht1");
    // paintEvent draws no background itself; the white comes from this fill with the palette's
    // Window colour.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

void TBondChartWidget::SetChart(TBondChart aChart) {
    fChart = std::move(aChart);
    // Only schedules a repaint, so SetChart and SetTitles called in a row do not each paint.
    update();
}

void TBondChartWidget::SetTitles(const QString& aBottom, const QString& aLeft) {
    fBottomTitle = aBottom;
    fLeftTitle = aLeft;
    update();
}

void TBondChartWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    // The margins follow the font: on the left the turned title and the value labels, below the
    // axis labels and title, on the right six line heights for the legend. With a line height of
    // 16 and "0.00" 28 wide, left is 60, and a widget 600 wide leaves 600 - 60 - 96 = 444 for the
    // plot. The lower limit of 10 keeps the plot's size positive in a tiny widget.
    const int left = fm.height() * 2 + fm.horizontalAdvance("0.00"), bottom = fm.height() * 3;
    const QRect plot(left, fm.height(), std::max(10, width() - left - fm.height() * 6),
                     std::max(10, height() - bottom - fm.height()));
    painter.setPen(Qt::black);
    painter.drawRect(plot);
    painter.drawText(QRect(plot.left(), plot.bottom() + fm.height() + 4, plot.width(), fm.height()),
                     Qt::AlignCenter, fBottomTitle);
    // Moves the origin to the left edge at half the plot's height and turns it by 90 degrees, so
    // that the rectangle's width now runs along the vertical axis. Without the restore the labels
    // and curves below would be turned too.
    painter.save();
    painter.translate(fm.height() / 2.0, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, -fm.height() / 2, plot.height(), fm.height() * 2),
                     Qt::AlignCenter, fLeftTitle);
    painter.restore();
    // An empty chart has maxima of 0; the axes then run from 0 to 1, and map does not divide by
    // zero.
    const double xMax = fChart.BottomMax > 0 ? fChart.BottomMax : 1,
                 yMax = fChart.LeftMax > 0 ? fChart.LeftMax : 1;
    // Scales chart values to widget pixels. Pixel rows count downwards, so the Y part is
    // subtracted from the plot's bottom edge.
    const auto map = [&](const TChartPoint& p) {
        return QPointF(plot.left() + p.X / xMax * plot.width(), plot.bottom() - p.Y / yMax * plot.height());
    };
    // Five labels per axis, at the quarters of its maximum: for xMax = 2 they stand at 0, 0.5, 1,
    // 1.5 and 2.
    for (int k = 0; k <= 4; ++k) {
        const double x = xMax * k / 4, y = yMax * k / 4;
        const QPointF px = map({x, 0}), py = map({0, y});
        painter.drawText(QRectF(px.x() - 30, plot.bottom() + 2, 60, fm.height()), Qt::AlignCenter,
                         QString::fromStdString(numtext::Fixed(x, 2, FormatSettings())));
        painter.drawText(QRectF(0, py.y() - fm.height() / 2.0, left - 4, fm.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         QString::fromStdString(numtext::Fixed(y, 2, FormatSettings())));
    }
    // Curves are cut off at the plot's frame. The legend lies outside it, so the loop lifts the
    // clipping for each legend entry and sets it again for the next series.
    painter.setClipRect(plot);
    int legend = 0;
    for (const TChartSeries& s : fChart.Series) {
        // The check for points is needed before front() and back() below. A skipped series does
        // not advance the legend counter, so it leaves no gap there.
        if (!s.Visible || s.Points.empty()) continue;
        const QColor colour = QColor::fromRgba(s.Colour);
        QPainterPath path(map(s.Points.front()));
        for (const TChartPoint& p : s.Points) path.lineTo(map(p));
        if (s.Area) {
            // Closes a copy of the curve: from the last point down to the axis, along it to below
            // the first point, and back up. The outline is drawn from the open path, so the sides
            // and the base get no line.
            QPainterPath area = path;
            area.lineTo(map({s.Points.back().X, 0}));
            area.lineTo(map({s.Points.front().X, 0}));
            area.closeSubpath();
            painter.fillPath(area, colour);
            painter.setPen(QPen(colour.darker(), 1));
        } else {
            painter.setPen(QPen(colour, 2));
        }
        painter.drawPath(path);
        painter.setClipping(false);
        // One legend row per drawn series: with a line height of 16 the rows start 0, 18 and 36
        // pixels below the plot's top.
        const int y = plot.top() + legend++ * (fm.height() + 2);
        painter.fillRect(QRect(plot.right() + 8, y + 3, 12, fm.height() - 6), colour);
        painter.setPen(Qt::black);
        // The symbol, its subscript lowered in a smaller font, then the rest.
        const int baseline = y + fm.ascent();
        int x = plot.right() + 24;
        painter.drawText(QPoint(x, baseline), QString::fromStdString(s.Symbol));
        x += fm.horizontalAdvance(QString::fromStdString(s.Symbol));
        QFont small = font();
        small.setPointSizeF(font().pointSizeF() * 0.75);
        painter.setFont(small);
        painter.drawText(QPoint(x, baseline + fm.descent()), QString::fromStdString(s.Subscript));
        x += QFontMetrics(small).horizontalAdvance(QString::fromStdString(s.Subscript));
        // Back to the widget's font, for the tail here and for the symbol of the next series.
        painter.setFont(font());
        painter.drawText(QPoint(x, baseline), QString::fromStdString(s.Tail));
        painter.setClipRect(plot);
    }
}

// ---- the window ----

TfrmPZWGraphic::TfrmPZWGraphic(QWidget* aParent, TCurrentPositionSource aPosition, TGraphicEvents aEvents)
    : QWidget(aParent), fPosition(std::move(aPosition)), fEvents(std::move(aEvents)) {
    setObjectName("frmPZWGraphic");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcCAD = new QTabWidget(this);
    pgcCAD->setObjectName("pgcCAD");
    layout->addWidget(pgcCAD, 0, 0);
    const auto& tabs = GraphicTabs();
    // The pages are added in the order of TGraphicTab, so a tab's index equals its enum value.
    // ActivateTab, SetTabVisible and pgcCADChange cast between the two and depend on this order.
    for (int t = 0; t < gtCount; ++t) {
        auto* page = new QWidget(pgcCAD);
        page->setObjectName(tabs[static_cast<std::size_t>(t)].Name);
        auto* pageLayout = new QGridLayout(page);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        if (t == gtVerbundnachweis) {
            cht1 = new TBondChartWidget(page);
            pageLayout->addWidget(cht1, 0, 0);
        } else {
            auto* form = new TCADMainForm(page);
            form->ChangeToDrawing(false);
            form->Document()->CADView()->ClientAreaColor = kBackground;
            pageLayout->addWidget(form, 0, 0);
            fForms[static_cast<std::size_t>(FormOfTab(static_cast<TGraphicTab>(t)))] = form;
        }
        // The placeholder stands as caption until LoadResStrings sets the real texts.
        pgcCAD->addTab(page, QString::fromUtf8(tabs[static_cast<std::size_t>(t)].Placeholder));
    }
    // The views in their order: 3D, plan, section, steel-head plan.
    FGrafik3D = std::make_unique<TVelnorGrafik_3D>(*fForms[2]->Document(), fPosition);
    // Each view works on the document of its form, so the loop above must have created all four
    // forms. The indices are those FormOfTab gives.
    FGrafikDraufsicht = std::make_unique<TVelnorGrafik_2D_Draufsicht>(*fForms[0]->Document(), fPosition);
    FGrafikSchnitt = std::make_unique<TVelnorGrafik_2D_Schnitt>(*fForms[1]->Document(), fPosition);
    FGrafikDraufsichtStahlpilz =
        std::make_unique<TVelnorGrafik_2D_DraufsichtStahlpilz>(*fForms[3]->Document(), fPosition);
    for (TVelnorCustomGrafik* view : {static_cast<TVelnorCustomGrafik*>(FGrafik3D.get()),
                                      static_cast<TVelnorCustomGrafik*>(FGrafikDraufsicht.get()),
                                      static_cast<TVelnorCustomGrafik*>(FGrafikSchnitt.get()),
                                      static_cast<TVelnorCustomGrafik*>(FGrafikDraufsichtStahlpilz.get())}) {
        // Without a data module the views get no material library and their rebuilds are not
        // counted.
        if (fEvents.Data) {
            view->SetMaterialLibrary(fEvents.Data->MaterialLibrary());
            view->RebuildCounter = &fEvents.Data->Counts.DrawingRebuilds;
        }
        view->OnNotifyChange = fEvents.NotifyChange;
        // The pages get what was hit as a value, not the drawing's construction.
        view->OnConstructionClicked = [this, view](TUniversalCADObject* aConstruction) {
            if (!fEvents.ConstructionClicked) return;
            // A null construction is passed on as an empty optional, so the receiver learns of
            // this click as well.
            if (!aConstruction) {
                fEvents.ConstructionClicked(std::nullopt);
                return;
            }
            fEvents.ConstructionClicked(
                ClickedConstruction(aConstruction->SortOrder(), aConstruction->Data(), view->Position()));
        };
        // A detail requested by one view goes to all four, so they stay in step when the tab
        // changes.
        view->OnSetGrafikDetail = [this](TGrafikDetail aDetail) { SetGrafikDetail(aDetail); };
        view->OnShowPopupMenu = [this] { ShowGraphicPopup(); };
    }
    // Connected only now because the tab widget already signals a change when its first page is
    // added. The handler would then reach for views that do not exist yet.
    connect(pgcCAD, &QTabWidget::currentChanged, this, [this](int aIndex) { pgcCADChange(aIndex); });
    SetTabVisible(gtVerbundnachweis, false);
    SetTabVisible(gtStahlpilz, false);
    // Gives FCurrentGrafik its first value; up to here it is null.
    SetGrafikAnsicht(ga2D_Draufsicht, false, false);
}

void TfrmPZWGraphic::SetPopupMenu(QMenu* aPopupMenu) {
    fPopupMenu = aPopupMenu;
}

// The menu is asked for on each call with aOpenings true. If aOpenings is false or the events
// offer no such menu, the pop-up menu is cleared and a right click shows nothing.
void TfrmPZWGraphic::UseOpeningsPopup(bool aOpenings) {
    SetPopupMenu(aOpenings && fEvents.OpeningsPopupMenu ? fEvents.OpeningsPopupMenu() : nullptr);
}

void TfrmPZWGraphic::ShowGraphicPopup() {
    // popup returns at once instead of waiting for the choice, so the view's handler that called
    // it is not held up.
    if (fPopupMenu) fPopupMenu->popup(QCursor::pos());
}

TfrmPZWGraphic::~TfrmPZWGraphic() {
    // Cleared first, so that it does not point to a view deleted below. The methods that act on
    // the current view check it for null.
    FCurrentGrafik = nullptr;
    // The views go before the documents their forms own.
    FGrafik3D.reset();
    FGrafikDraufsicht.reset();
    FGrafikSchnitt.reset();
    FGrafikDraufsichtStahlpilz.reset();
}

// Any view value without a case of its own gets the plan, so callers always have a view to work
// with. The reference is valid only as long as the window lives.
TVelnorCustomGrafik& TfrmPZWGraphic::Grafik(TGrafikAnsichtPZW aAnsicht) const {
    switch (aAnsicht) {
        case ga2D_Schnitt:
            return *FGrafikSchnitt;
        case ga3D:
            return *FGrafik3D;
        case ga2D_DraufsichtStahlpilz:
            return *FGrafikDraufsichtStahlpilz;
        default:
            return *FGrafikDraufsicht;
    }
}

// Finds the form by way of the view's tab. TabOfAnsicht answers gtCount for a view without a tab,
// and the plan's form is taken then.
TCADMainForm& TfrmPZWGraphic::ViewForm(TGrafikAnsichtPZW aAnsicht) const {
    const TGraphicTab tab = TabOfAnsicht(aAnsicht);
    return *fForms[static_cast<std::size_t>(FormOfTab(tab == gtCount ? gtDraufsicht : tab))];
}

std::vector<int> TfrmPZWGraphic::TextIds() {
    std::vector<int> ids;
    for (const TGraphicTabInfo& t : GraphicTabs()) ids.push_back(t.CaptionId);
    ids.push_back(kBondChartBottomTitleId);
    ids.push_back(kBondChartLeftTitleId);
    // The title of the drawing export's dialogs and of the export messages; the id after it titles
    // the picture dialog.
    ids.push_back(20000634);
    ids.push_back(20038100);
    ids.push_back(kNoCalculatedPositionTextId);
    for (int id : {kPositionsLeftOutTextId, kNotCalculatedTextId, kNoSolutionTextId}) ids.push_back(id);
    return ids;
}

void TfrmPZWGraphic::Init() {
    LoadResStrings();
}

// Replaces the texts in place and touches neither the drawings nor the chart's data, so it can be
// called again at any time.
void TfrmPZWGraphic::LoadResStrings() {
    const auto& tabs = GraphicTabs();
    for (int t = 0; t < gtCount; ++t)
        pgcCAD->setTabText(t, ResText(tabs[static_cast<std::size_t>(t)].CaptionId));
    // Only the titles come from the text resources; the units are constants appended to them.
    cht1->SetTitles(ResText(kBondChartBottomTitleId) + QString::fromUtf8(kBondChartBottomUnit),
                    ResText(kBondChartLeftTitleId) + QString::fromUtf8(kBondChartLeftUnit));
}

void TfrmPZWGraphic::SetTabVisible(TGraphicTab aTab, bool aVisible) {
    // The tab widget lays its tabs and pages out again whenever it is told, also for no change.
    if (pgcCAD->isTabVisible(static_cast<int>(aTab)) != aVisible)
        pgcCAD->setTabVisible(static_cast<int>(aTab), aVisible);
}

// Switches the page without currentChanged, so pgcCADChange does not run and no rebuild is queued.
// The caller must therefore set FGrafikAnsicht and FCurrentGrafik itself.
void TfrmPZWGraphic::ActivateTab(TGraphicTab aTab) {
    const QSignalBlocker block(pgcCAD);
    pgcCAD->setCurrentIndex(static_cast<int>(aTab));
}

// A view without a tab leaves the page and FCurrentGrafik as they are, but is still stored in
// FGrafikAnsicht.
void TfrmPZWGraphic::SetGrafikAnsicht(TGrafikAnsichtPZW aGrafikAnsicht, bool aUpdateGrafik,
                                      bool aForceUpdate) {
    const TGraphicTab tab = TabOfAnsicht(aGrafikAnsicht);
    if (tab != gtCount) {
        ActivateTab(tab);
        FCurrentGrafik = &Grafik(aGrafikAnsicht);
    }
    // Compares the new view with the previous one, so FGrafikAnsicht may only be overwritten
    // afterwards. FCurrentGrafik must be set before, because the rebuild works on it.
    if (SetAnsichtRebuilds(aGrafikAnsicht, FGrafikAnsicht, aUpdateGrafik, aForceUpdate))
        UpdateGraphicAndResetZoom();
    FGrafikAnsicht = aGrafikAnsicht;
}

void TfrmPZWGraphic::pgcCADChange(int aIndex) {
    // The tab widget reports -1 when it has no current page.
    if (aIndex < 0) return;
    // If the change lands on a hidden tab, the plan is shown instead. ActivateTab blocks the
    // signal, so this handler is not entered a second time, and aIndex is corrected for the lines
    // below.
    if (!pgcCAD->isTabVisible(aIndex)) {
        ActivateTab(gtDraufsicht);
        aIndex = gtDraufsicht;
    }
    const auto tab = static_cast<TGraphicTab>(aIndex);
    FGrafikAnsicht = AnsichtOfTab(tab);
    FCurrentGrafik = &Grafik(FGrafikAnsicht);
    // Once the tab's page is shown and has its size, so that the fit knows the view's size.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // A view shown for the first time draws one frame before it can fit the drawing.
            TCADMainForm& form = ViewForm(FGrafikAnsicht);
            // repaint paints at once, unlike update, so the frame is drawn before the rebuild and
            // zoom reset that follow. The queued call reads FGrafikAnsicht when it runs: after two
            // quick switches both calls work on the view chosen last.
            if (!form.Document()->CADView()->HasRenderingContext() && form.ViewWidget())
                form.ViewWidget()->Viewer()->repaint();
            UpdateGraphicAndResetZoom();
        },
        Qt::QueuedConnection);
}

void TfrmPZWGraphic::SetGrafikDetail(TGrafikDetail aValue) {
    for (TVelnorCustomGrafik* view : {static_cast<TVelnorCustomGrafik*>(FGrafik3D.get()),
                                      static_cast<TVelnorCustomGrafik*>(FGrafikDraufsicht.get()),
                                      static_cast<TVelnorCustomGrafik*>(FGrafikSchnitt.get()),
                                      static_cast<TVelnorCustomGrafik*>(FGrafikDraufsichtStahlpilz.get())})
        view->SetGrafikDetail(aValue);
    // The bond and steel-head tabs are left alone, because their visibility depends on the
    // position and is decided by UpdateVerbundnachweis and UpdateVisibilities.
    for (const TGraphicTab tab : {gt3D, gtDraufsicht, gtSchnitt}) SetTabVisible(tab, true);
}

TGrafikDetail TfrmPZWGraphic::GrafikDetail() const {
    return FCurrentGrafik ? FCurrentGrafik->GrafikDetail() : gdStuetze;
}

void TfrmPZWGraphic::UpdateGraphic() {
    if (!FCurrentGrafik) return;
    TCAD_View* view = FCurrentGrafik->Document().CADView();
    // Ends a zoom in progress before the drawing it refers to is rebuilt.
    if (view && view->OnCancelZoom) view->OnCancelZoom();
    FCurrentGrafik->ReBuildAll();
    FCurrentGrafik->ZoomOut(0);
}

// The view is reset after the rebuild, so that it goes by the new drawing and not the old one.
void TfrmPZWGraphic::UpdateGraphicAndResetZoom() {
    if (!FCurrentGrafik) return;
    UpdateGraphic();
    FCurrentGrafik->ResetView();
}

void TfrmPZWGraphic::UnHighlight() {
    if (FCurrentGrafik) {
        // Clearing the selection is followed by a Draw of the document, without a rebuild.
        FCurrentGrafik->UnSelect();
        FCurrentGrafik->Document().Draw();
    }
}

void TfrmPZWGraphic::HighlightBySortOrder(int aSortOrder) {
    if (FCurrentGrafik) FCurrentGrafik->HighlightBySortOrder(aSortOrder);
}

void TfrmPZWGraphic::HighlightAussparung(const TAussparung* aAussparung) {
    if (FCurrentGrafik) FCurrentGrafik->HighlightAussparung(aAussparung);
}

void TfrmPZWGraphic::HighlightSchienenStrang(const TSchienenstrang* aSchienenStrang) {
    if (FCurrentGrafik) FCurrentGrafik->HighlightSchienenStrang(aSchienenStrang);
}

void TfrmPZWGraphic::ZoomIn(double aFaktor) {
    if (FCurrentGrafik) FCurrentGrafik->ZoomIn(aFaktor);
}

void TfrmPZWGraphic::ZoomOut(double aFaktor) {
    if (FCurrentGrafik) FCurrentGrafik->ZoomOut(aFaktor);
}

void TfrmPZWGraphic::DoOnMouseWheel(int aWheelDelta) {
    if (!FCurrentGrafik) return;
    // While the user pans, the wheel is ignored.
    if (TCAD_View* view = FCurrentGrafik->Document().CADView(); view && view->ViewStatus() == vsPan) return;
    // Only the sign of the delta counts: 120 and 240 both zoom in by one step of 0.1.
    if (aWheelDelta > 0)
        ZoomIn(0.1);
    else
        ZoomOut(0.1);
}

void TfrmPZWGraphic::wheelEvent(QWheelEvent* aEvent) {
    DoOnMouseWheel(aEvent->angleDelta().y());
    // Accepted even if nothing was zoomed, so that the event does not go on to the parent widget.
    aEvent->accept();
}

void TfrmPZWGraphic::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    // At most one refit waits in the queue: three resizes that come before it runs lead to a
    // single Refit. The flag is cleared when the call runs, also when the window is hidden and
    // nothing is fitted, or later resizes would never queue one again.
    if (fRefitPending) return;
    fRefitPending = true;
    // After the views below have taken their new size (and the resizes of one drag have come).
    QMetaObject::invokeMethod(
        this,
        [this] {
            fRefitPending = false;
            if (FCurrentGrafik && isVisible()) FCurrentGrafik->Refit();
        },
        Qt::QueuedConnection);
}

void TfrmPZWGraphic::SetNextTabSheet() {
    // The signal is not blocked here, so pgcCADChange does the rest as for a click on a tab: it
    // sets the current view, replaces a hidden tab by the plan and queues the rebuild.
    pgcCAD->setCurrentIndex(NextTab(pgcCAD->currentIndex(), pgcCAD->count()));
}

// Splits the rules' answer for an item: the model's part is returned, the window's part is kept
// for NotifyChange with the same item. The method is const, which is why fKept is mutable.
TModelReaction TfrmPZWGraphic::ModelReaction(int aItem, const TPZWPosition& /*aPosition*/) const {
    graphicwindow::TReaction reaction = graphicwindow::Reaction(aItem);
    fKept.Keep(aItem, reaction.Show);
    // The move is written out because returning a member of a local object would copy it.
    return std::move(reaction.Model);
}

void TfrmPZWGraphic::NotifyChange(int aLastChangedItem) {
    // Items 14 and 15 are redrawn with the change's one redraw (the change handler).
    const graphicwindow::TShow show =
        fKept.Take(aLastChangedItem, [&] { return graphicwindow::Reaction(aLastChangedItem).Show; });
    if (show.Turn) {
        // The change handler has stored the position's next turn: the drawing shows it.
        const TPZWPosition* p = Position();
        // The rotation is read from the position, so without one there is nothing to turn.
        if (!p || !FCurrentGrafik) return;
        FCurrentGrafik->ShowTurn(p->FGrafikRotation);
        // Comes after the turn, so that the zoom goes by the turned drawing.
        FCurrentGrafik->ZoomAll();
    }
}

void TfrmPZWGraphic::UpdateVisibilities() {
    const TPZWPosition* p = Position();
    const bool head = p && p->FStahlpilz && p->IsStahlpilzVorhanden();
    // Leaves the steel-head tab before it is hidden. Hiding the current tab would make the tab
    // widget choose another page itself and signal that to pgcCADChange.
    if (pgcCAD->currentIndex() == gtStahlpilz && !head) SetGrafikAnsicht(ga2D_Draufsicht, true, true);
    SetTabVisible(gtStahlpilz, head);
}

// The chart is computed anew from the position, which may be null. Visible is read before the
// chart is moved into the widget, and the widget gets the chart even when its tab is hidden.
void TfrmPZWGraphic::UpdateVerbundnachweis() {
    TBondChart chart = MakeBondChart(Position());
    SetTabVisible(gtVerbundnachweis, chart.Visible);
    cht1->SetChart(std::move(chart));
}

// True does not force the tab to show: the chart is rebuilt and its Visible flag decides. False
// hides the tab without computing anything.
void TfrmPZWGraphic::SetBondTabVisible(bool aVisible) {
    if (aVisible)
        UpdateVerbundnachweis();
    else
        SetTabVisible(gtVerbundnachweis, false);
}

void TfrmPZWGraphic::ShowPlanIfBondTab() {
    // Both flags are true, so the switch asks for an update of the plan and forces it.
    if (pgcCAD->currentIndex() == gtVerbundnachweis) SetGrafikAnsicht(ga2D_Draufsicht, true, true);
}

namespace {

// The file types of the save dialog as Qt's filter list ("name (*.ext)"), in their order.
QStringList CadExportFilters() {
    QStringList filters;
    const QStringList parts = QString::fromUtf8(kCadExportFilter).split('|', Qt::SkipEmptyParts);
    // Names and patterns alternate in the list: "A|*.a|B|*.b" becomes "A (*.a)" and "B (*.b)". The
    // order must stay, because SaveCadPosition turns the chosen entry's index into the file type.
    // A last name without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) filters << parts[i] + " (" + parts[i + 1] + ")";
    return filters;
}

// A position the archive leaves out, as the message names it: "Corner (not calculated)".
QString LeftOut(const TPZWPosition& aPosition, std::size_t aIndex, int aWhy) {
    return QStringLiteral("%1 (%2)").arg(
        QString::fromStdString(CadExportEntryName(aPosition.FNumber, aIndex)), ResText(aWhy));
}

}  // namespace

void TfrmPZWGraphic::SaveCad(TDxfExportType aType) {
    // Every type other than det2DAllPositions exports the current position only.
    if (aType == det2DAllPositions)
        SaveCadAllPositions();
    else
        SaveCadPosition();
}

void TfrmPZWGraphic::SavePicture() {
    if (!Position()) return;
    // The filters in the order of the formats; the chosen one decides the format and extension.
    struct TPictureFilter {
        const char* Filter;
        TSaveGraphicFormatType Format;
        const char* Extension;
    };
    // The dialog hands back the chosen filter as text, which is looked up in the list built from
    // this table. One row thus ties together the filter, the format and the extension.
    static constexpr TPictureFilter kFilters[] = {{"PNG (*.png)", TSaveGraphicFormatType::PNG, ".png"},
                                                  {"JPEG (*.jpg)", TSaveGraphicFormatType::JPEG, ".jpg"},
                                                  {"BMP (*.bmp)", TSaveGraphicFormatType::Bitmap, ".bmp"}};
    QStringList filters;
    for (const TPictureFilter& f : kFilters) filters << QString::fromLatin1(f.Filter);
    QString selected = filters.front();
    const std::string proposed = ProposedCadExportName(
        Position()->FNumber, fEvents.Data ? fEvents.Data->Project().FFileName : std::string());
    // The dialog is titled by its command without the dots that say a dialog follows.
    QString title = ResText(20038100);
    while (title.endsWith(QLatin1Char('.')) || title.endsWith(QChar(0x2026))) title.chop(1);
    // selected works both ways: it preselects the first filter and holds the user's choice
    // afterwards. trimmed removes a blank that stood before the chopped dots.
    const QString file = QFileDialog::getSaveFileName(this, title.trimmed(), QString::fromStdString(proposed),
                                                      filters.join(";;"), &selected);
    if (file.isEmpty()) return;
    // indexOf gives -1 for a filter that is not in the list; the maximum with 0 then picks the
    // first row, PNG.
    const TPictureFilter& chosen = kFilters[std::max<qsizetype>(0, filters.indexOf(selected))];
    const std::string target = ForceFileExtension(file.toStdString(), chosen.Extension);
    // Takes the document of the view shown. An empty reason means success; otherwise the technical
    // reason goes to stderr, and the user sees a message based on the fault found for the target
    // file.
    const std::string reason = SaveGrafik(*ViewForm(GrafikAnsicht()).Document(), chosen.Format, target);
    if (!reason.empty()) {
        std::fprintf(stderr, "PZWCalculation: %s: %s\n", target.c_str(), reason.c_str());
        ShowExportFailure(target, FaultOfFailedWrite(target));
    }
}

void TfrmPZWGraphic::SaveCadPosition() {
    TPZWPosition* position = Position();
    if (!position || !fEvents.Data) return;
    const QStringList filters = CadExportFilters();
    // The default index counts from 1 and the list from 0, hence the - 1. An index outside the
    // list gives an empty string, not an error.
    QString selected = filters.value(kCadExportDefaultFilterIndex - 1);
    const std::string proposed =
        TFileFolders::InFolder(TFileFolders::StartFolder(TFileKind::CadDrawing),
                               ProposedCadExportName(position->FNumber, fEvents.Data->Project().FFileName));
    const QString file = QFileDialog::getSaveFileName(
        this, ResText(20000634), QString::fromStdString(proposed), filters.join(";;"), &selected);
    if (file.isEmpty()) return;
    // Remembered before anything is written, so the next dialog's start folder follows the choice
    // even if this export fails.
    TFileFolders::Remember(TFileKind::CadDrawing, file.toStdString());
    // Back to counting from 1: the third filter has index 2 and asks for type 3.
    const TCadExportFileType type = CadExportFileType(static_cast<int>(filters.indexOf(selected)) + 1);
    const std::string target = ForceFileExtension(file.toStdString(), type.Extension);
    std::unique_ptr<TCAD_Document> document;
    // Building the drawing reports failure by an exception, writing it by a code other than 0 with
    // the fault left in the document. Both end in ShowExportFailure.
    try {
        // The plan and the section go into the drawing whichever tab is shown.
        document = BuildCadExportOfViews(*FGrafikDraufsicht, *FGrafikSchnitt);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "PZWCalculation: %s: %s\n", target.c_str(), e.what());
        ShowExportFailure(target, FaultOfException(e));
        return;
    }
    if (document &&
        WriteCadExportDocument(*document, target, type.VersionCode, FGrafikDraufsicht->GetScale()) != 0)
        ShowExportFailure(target, document->LastSaveFault);
}

void TfrmPZWGraphic::ShowExportFailure(const std::string& aFile, TFileFault aFault) {
    QMessageBox::warning(this, ResText(20000634),
                         QString::fromStdString(FileFailureText(TFileTask::ExportDrawing, aFile, aFault)));
}

void TfrmPZWGraphic::SaveCadAllPositions() {
    if (!fEvents.Data) return;
    // Turns the one filter into Qt's form: "A|*.a" becomes "A (*.a)". It serves as both the filter
    // list and the preselected entry, and the extension does not depend on it.
    QString selected = QString::fromUtf8(kCadExportZipFilter).replace("|", " (") + ")";
    const std::string proposed =
        TFileFolders::InFolder(TFileFolders::StartFolder(TFileKind::CadArchive),
                               ProposedCadArchiveName(fEvents.Data->Project().FFileName));
    const QString file = QFileDialog::getSaveFileName(this, ResText(20000634),
                                                      QString::fromStdString(proposed), selected, &selected);
    if (file.isEmpty()) return;
    TFileFolders::Remember(TFileKind::CadArchive, file.toStdString());
    TdmPZW& data = *fEvents.Data;
    TProject& project = data.Project();
    // The plan and section views draw whatever position is current, so the planning gets a
    // callback that makes a given position the current one. The data module's selection thus
    // changes during the export.
    const TCadExportPlan plan = CadExportPlan(
        project, [&data](TPZWPosition& aPosition) { data.SetCurrentPosition(&aPosition); },
        *FGrafikDraufsicht, *FGrafikSchnitt);
    // The positions without a drawing, each with why: not calculated, or no stud-rail solution.
    QStringList leftOut;
    // Index is the position's place in the project's list, not in the list of those left out.
    for (const TCadExportPlan::TLeftOut& out : plan.LeftOut)
        leftOut << LeftOut(*(*project.FPositions)[out.Index], out.Index, out.TextId);
    const std::string target = ForceFileExtension(file.toStdString(), ".zip");
    const TCadExportZipResult result = WriteCadExportZip(target, plan.Positions);
    // The order of the cases matters: a failed write comes first, then an archive without entries,
    // which gets its own message instead of the list. The left-out positions are named only when
    // at least one other was written.
    if (!result.Ok) {
        std::fprintf(stderr, "PZWCalculation: %s: %s\n", target.c_str(), result.Error.c_str());
        ShowExportFailure(target, result.Fault);
    } else if (result.Entries.empty())
        QMessageBox::information(this, ResText(20000634), ResText(kNoCalculatedPositionTextId));
    else if (!leftOut.isEmpty())
        QMessageBox::information(this, ResText(20000634),
                                 ResTextFormat(kPositionsLeftOutTextId, leftOut.join(QStringLiteral(", "))));
}

TGraphicFactory GraphicWindowFactory() {
    return [](QWidget* aParent, const TGraphicEvents& aEvents) -> std::unique_ptr<IMainWindowGraphic> {
        // The pointer is copied out because the window keeps the lambda, while aEvents is only a
        // reference for this call. The lambda asks for the current position each time, so the
        // window follows a change of position without being told. The data module must outlive the
        // window.
        TdmPZW* data = aEvents.Data;
        return std::make_unique<TfrmPZWGraphic>(
            aParent, [data] { return data ? data->GetCurrentPosition() : nullptr; }, aEvents);
    };
}

}  // namespace pzw
