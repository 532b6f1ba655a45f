// The position picker of series and list reports: every position of the project under one group
// row for the project, a tick for each position that can appear in the report type (all ticked
// at the start), and tool buttons that tick or untick them all. Which positions can appear is the
// report generator's answer (IsPositionTickable of reports/report_eu_picking.h), handed in by the
// program; the dialog never changes the project.
#pragma once

#include <QAction>
#include <QToolBar>
#include <QTreeWidget>
#include <functional>
#include <optional>
#include <set>

#include "pages/page_base.h"
#include "parameter/core/domain_enums.h"

namespace pzw {

class TProject;
class TPZWPosition;

// Whether a position can appear in a report of the type.
using TPositionTickable = std::function<bool(const TPZWPosition& aPosition, TReportType aReportType)>;

class TfrmPrintPreviewPosition : public TfrmPZWCustomEingabeFenster {
    Q_OBJECT
  public:
    // Action tags of the tool buttons.
    enum : int { tagSelectAll = 181, tagUnselectAll = 182 };

    explicit TfrmPrintPreviewPosition(TProject& aProject, QWidget* aParent = nullptr);
    ~TfrmPrintPreviewPosition() override;

    void SetReportType(TReportType aReportType) { FReportType = aReportType; }
    TReportType ReportType() const { return FReportType; }
    // Without an answer no position gets a tick.
    void SetTickable(TPositionTickable aTickable) { fTickable = std::move(aTickable); }

    void Init() override;
    void LoadResourceStrings() override;
    void NotifyChange(int aLastChangedItem) override;
    void ActButtonExecute(QObject* aSender) override;

    bool IsPositionSelected(const TPZWPosition* aPosition) const;
    int SelectedPositionsCount() const;
    // The row of a position; null for none.
    QTreeWidgetItem* RowOf(const TPZWPosition* aPosition) const;

    QTreeWidget* grdProjekt;
    QToolBar* barMain;
    QAction* actSelectAll;
    QAction* actUnselectAll;

  private:
    TProject& fProject;
    TReportType FReportType = rtKurz;
    TPositionTickable fTickable;

    void LoadPositions();
    void SetAllSelected(bool aSelected);
};

// Shows the picker modally with the caption text: the ticked positions, none when cancelled.
std::optional<std::set<const TPZWPosition*>> RunPositionPicker(TProject& aProject, TReportType aReportType,
                                                               int aCaptionId, TPositionTickable aTickable);

}  // namespace pzw
