// The graphics window the main window docks: the plan, section, 3D and steel-head views of the
// current position on tabs, and the bond chart of element slabs on a tab of its own. It is the
// one way in through which the main window and the pages drive the drawing: view and detail,
// rebuild, zoom reset, highlighting, mouse-wheel zoom and quarter turns.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "app/main_parts.h"
#include "graphics/bond_chart.h"
#include "graphics/design_views.h"
#include "graphics/graphic_window_rules.h"
#include "platform/file_faults.h"

class QMenu;
class QTabWidget;

namespace pzw {

class TCADMainForm;

// The bond chart: our own line and area chart of the series of MakeBondChart.
class TBondChartWidget : public QWidget {
    Q_OBJECT
  public:
    explicit TBondChartWidget(QWidget* aParent);
    void SetChart(TBondChart aChart);
    const TBondChart& Chart() const { return fChart; }
    void SetTitles(const QString& aBottom, const QString& aLeft);
    const QString& BottomTitle() const { return fBottomTitle; }
    const QString& LeftTitle() const { return fLeftTitle; }

  protected:
    void paintEvent(QPaintEvent* aEvent) override;

  private:
    TBondChart fChart;
    QString fBottomTitle, fLeftTitle;
};

class TfrmPZWGraphic : public QWidget, public IMainWindowGraphic {
    Q_OBJECT
  public:
    TfrmPZWGraphic(QWidget* aParent, TCurrentPositionSource aPosition, TGraphicEvents aEvents = {});
    ~TfrmPZWGraphic() override;

    // ---- as the main window drives it ----
    QWidget* Widget() override { return this; }
    void Init() override;
    void LoadResStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    TModelReaction ModelReaction(int aItem, const TPZWPosition&) const override;
    void UpdateVisibilities() override;
    void UpdateGraphic() override;
    void UpdateGraphicAndResetZoom() override;
    void SetDetail(TGrafikDetail aDetail) override { SetGrafikDetail(aDetail); }
    void SetView(TGrafikAnsichtPZW aView) override { SetGrafikAnsicht(aView, false, false); }
    void RemoveHighlighting() override { UnHighlight(); }
    // The openings page's menu (from the events) becomes the pop-up menu, or none.
    void UseOpeningsPopup(bool aOpenings) override;
    void SetBondTabVisible(bool aVisible) override;
    void ShowPlanIfBondTab() override;
    // Writes the result drawing of the current position (DWG or DXF of a chosen version) or of
    // every calculated position (one DXF each, in a ZIP archive) to a file the user chooses.
    void SaveCad(TDxfExportType aType) override;
    // Writes a picture of the view shown (kSaveGrafikSize pixels square) as PNG, JPEG or BMP,
    // by the file type the user chooses, and opens it.
    void SavePicture() override;

    // ---- the window ----
    void SetGrafikAnsicht(TGrafikAnsichtPZW aGrafikAnsicht, bool aUpdateGrafik, bool aForceUpdate);
    TGrafikAnsichtPZW GrafikAnsicht() const { return FGrafikAnsicht; }
    // Sets the detail of all four views; no rebuild.
    void SetGrafikDetail(TGrafikDetail aValue);
    TGrafikDetail GrafikDetail() const;
    void UnHighlight();
    void HighlightBySortOrder(int aSortOrder);
    void HighlightAussparung(const TAussparung* aAussparung);
    void HighlightSchienenStrang(const TSchienenstrang* aSchienenStrang);
    void ZoomIn(double aFaktor);
    void ZoomOut(double aFaktor);
    // Zoom by the wheel: in for a positive delta, out otherwise.
    void DoOnMouseWheel(int aWheelDelta);
    void SetNextTabSheet();
    // The menu a right click on an opening or a rail string pops up at the cursor (not owned;
    // null for none).
    void SetPopupMenu(QMenu* aPopupMenu);
    QMenu* PopupMenu() const { return fPopupMenu; }
    void ShowGraphicPopup();
    // Fills the bond chart and shows its tab, or hides the tab.
    void UpdateVerbundnachweis();

    TVelnorCustomGrafik* CurrentGrafik() const { return FCurrentGrafik; }
    TVelnorCustomGrafik& Grafik(TGrafikAnsichtPZW aAnsicht) const;
    TCADMainForm& ViewForm(TGrafikAnsichtPZW aAnsicht) const;
    QTabWidget* Tabs() const { return pgcCAD; }
    TBondChartWidget* Chart() const { return cht1; }
    // The caption texts' ids this window shows.
    static std::vector<int> TextIds();

  protected:
    void wheelEvent(QWheelEvent* aEvent) override;
    // A new size fits the drawing into the view again, once the views have their new size.
    void resizeEvent(QResizeEvent* aEvent) override;

  private:
    void pgcCADChange(int aIndex);
    void ActivateTab(TGraphicTab aTab);
    void SetTabVisible(TGraphicTab aTab, bool aVisible);
    TPZWPosition* Position() const { return fPosition ? fPosition() : nullptr; }
    void SaveCadPosition();
    void SaveCadAllPositions();
    // The message of an export that failed: the file, the reason and what to do.
    void ShowExportFailure(const std::string& aFile, TFileFault aFault);

    QTabWidget* pgcCAD = nullptr;
    TBondChartWidget* cht1 = nullptr;
    std::array<TCADMainForm*, 4> fForms{};
    std::unique_ptr<TVelnorGrafik_3D> FGrafik3D;
    std::unique_ptr<TVelnorGrafik_2D_Draufsicht> FGrafikDraufsicht;
    std::unique_ptr<TVelnorGrafik_2D_Schnitt> FGrafikSchnitt;
    std::unique_ptr<TVelnorGrafik_2D_DraufsichtStahlpilz> FGrafikDraufsichtStahlpilz;
    TVelnorCustomGrafik* FCurrentGrafik = nullptr;
    TGrafikAnsichtPZW FGrafikAnsicht = ga2D_Draufsicht;
    TCurrentPositionSource fPosition;
    TGraphicEvents fEvents;
    bool fChanging = false;
    // A fit after a resize is waiting to run.
    bool fRefitPending = false;
    QMenu* fPopupMenu = nullptr;
    // What the rules answered to the item being delivered, for the window's turn.
    mutable TKeptShow<graphicwindow::TShow> fKept;
};

// The factory the main window takes: the window over the current position of the events' data.
TGraphicFactory GraphicWindowFactory();

}  // namespace pzw
