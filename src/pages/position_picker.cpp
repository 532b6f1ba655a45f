/*
 * Fills a tree with one group row for the project and a child row per position, then turns the
 * ticks the user leaves into a set of positions. Each child row carries its position's address,
 * and ticks are read back by finding the row of a given position, so there is no second list to
 * keep in step. RunPositionPicker shows the order needed: report type and tickable callback first,
 * then Init, which builds the rows from both, then the modal run, then reading the ticks while the
 * picker still exists. The rows hold plain pointers, so the project's positions must outlive the
 * rows.
 */
#include "pages/position_picker.h"

#include <QHeaderView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/res_text.h"
#include "pages/projekt_rules.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"

namespace pzw {

namespace {

// The address is stored under this role as void* and must be read back as void*, as RowOf does,
// because QVariant goes by the exact type.
constexpr int kPositionRole = Qt::UserRole + 1;

}  // namespace

TfrmPrintPreviewPosition::TfrmPrintPreviewPosition(TProject& aProject, QWidget* aParent)
    : TfrmPZWCustomEingabeFenster(aParent), fProject(aProject) {
    setObjectName(QStringLiteral("frmPrintPreviewPosition"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    barMain = new QToolBar(ClientArea());
    barMain->setObjectName(QStringLiteral("barMain"));
    barMain->setToolButtonStyle(Qt::ToolButtonTextOnly);
    actSelectAll = barMain->addAction(QString());
    actSelectAll->setObjectName(QStringLiteral("actSelectAll"));
    actSelectAll->setData(tagSelectAll);
    actUnselectAll = barMain->addAction(QString());
    actUnselectAll->setObjectName(QStringLiteral("actUnselectAll"));
    actUnselectAll->setData(tagUnselectAll);
    // Both actions share one handler, which tells them apart by the tag in their data. The lambda
    // copies the pointer, since the loop variable is gone when the signal arrives.
    for (QAction* action : {actSelectAll, actUnselectAll})
        connect(action, &QAction::triggered, this, [this, action] { ActButtonExecute(action); });
    layout->addWidget(barMain);
    grdProjekt = new QTreeWidget(ClientArea());
    grdProjekt->setObjectName(QStringLiteral("grdProjekt"));
    grdProjekt->setColumnCount(1);
    grdProjekt->setHeaderHidden(true);
    grdProjekt->setRootIsDecorated(false);
    // The user cannot collapse the group, so the rows stay in view once LoadPositions has expanded
    // them.
    grdProjekt->setItemsExpandable(false);
    grdProjekt->setTextElideMode(Qt::ElideRight);
    grdProjekt->setStyleSheet(QStringLiteral("QTreeWidget { background: white; }"));
    layout->addWidget(grdProjekt);
    // Return takes the ticks as OK does (Space ticks the current row).
    SetReturnConfirms(true);
    resize(320, 360);
}

TfrmPrintPreviewPosition::~TfrmPrintPreviewPosition() = default;

void TfrmPrintPreviewPosition::Init() {
    TfrmPZWCustomEingabeFenster::Init();
    // The rows are built here and not in the constructor, because the report type and the callback
    // are set between the two.
    LoadPositions();
}

void TfrmPrintPreviewPosition::LoadResourceStrings() {
    TfrmPZWCustomEingabeFenster::LoadResourceStrings();
    actSelectAll->setToolTip(ResText(20000316));
    actSelectAll->setText(ResText(20000316));
    actUnselectAll->setToolTip(ResText(20000317));
    actUnselectAll->setText(ResText(20000317));
    // Both buttons in view: the bar would hide the second behind its extension button.
    const QMargins margins = ClientArea()->layout()->contentsMargins();
    // Measured after the texts are set, since the bar's width depends on them. A need of 400
    // raises the minimum to 400; a need of 250 leaves it at 320.
    const int needed = barMain->sizeHint().width() + margins.left() + margins.right();
    setMinimumWidth(std::max(320, needed));
    if (width() < minimumWidth()) resize(minimumWidth(), height());
}

void TfrmPrintPreviewPosition::NotifyChange(int aLastChangedItem) {
    if (aLastChangedItem == item::kInitEditoren) InitEditoren();
}

// Rebuilds all rows, so ticks the user has changed are lost and each tickable row starts ticked
// again.
void TfrmPrintPreviewPosition::LoadPositions() {
    grdProjekt->clear();
    // Report types ordered after this one leave the tree empty; RowOf then answers null and no
    // position counts as selected.
    if (FReportType > rtUebersichtStahlpilze) return;
    const QString number = QString::fromStdString(
        projektpage::PickerProjectName(fProject.FBauvorhaben, fProject.FProjektnummer));
    auto* group = new QTreeWidgetItem(grdProjekt, {ResText(400128) + QStringLiteral(": ") + number});
    QFont bold = group->font(0);
    bold.setBold(true);
    group->setFont(0, bold);
    // Not selectable or tickable, but it must stay enabled: Qt disables the children of a disabled
    // item too.
    group->setFlags(Qt::ItemIsEnabled);
    for (std::size_t i = 0; i < fProject.FPositions->Count(); ++i) {
        TPZWPosition* position = (*fProject.FPositions)[i];
        const QString name =
            position->FNumber.empty() ? QStringLiteral("-") : QString::fromStdString(position->FNumber);
        auto* row = new QTreeWidgetItem(group, {name});
        row->setData(0, kPositionRole, QVariant::fromValue(static_cast<void*>(position)));
        // The callback is tested before the call, because calling an empty std::function throws.
        if (fTickable && fTickable(*position, FReportType)) {
            row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            // Setting a state also makes the box appear; the other branch sets none, so its rows
            // show no box.
            row->setCheckState(0, Qt::Checked);
        } else {
            // No tick: the row cannot take the focus and its name is greyed.
            row->setFlags(Qt::NoItemFlags);
            row->setForeground(0, palette().color(QPalette::Disabled, QPalette::ButtonText));
        }
    }
    grdProjekt->expandAll();
}

QTreeWidgetItem* TfrmPrintPreviewPosition::RowOf(const TPZWPosition* aPosition) const {
    if (grdProjekt->topLevelItemCount() == 0) return nullptr;
    QTreeWidgetItem* group = grdProjekt->topLevelItem(0);
    // Compares addresses, not names, so two positions with the same number keep their own rows.
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->data(0, kPositionRole).value<void*>() == aPosition) return group->child(i);
    return nullptr;
}

bool TfrmPrintPreviewPosition::IsPositionSelected(const TPZWPosition* aPosition) const {
    const QTreeWidgetItem* row = RowOf(aPosition);
    return row && (row->flags() & Qt::ItemIsUserCheckable) && row->checkState(0) == Qt::Checked;
}

// Each position is looked up by a walk over the rows, so the work grows with the square of their
// number.
int TfrmPrintPreviewPosition::SelectedPositionsCount() const {
    int count = 0;
    for (std::size_t i = 0; i < fProject.FPositions->Count(); ++i)
        if (IsPositionSelected((*fProject.FPositions)[i])) ++count;
    return count;
}

void TfrmPrintPreviewPosition::SetAllSelected(bool aSelected) {
    if (grdProjekt->topLevelItemCount() == 0) return;
    QTreeWidgetItem* group = grdProjekt->topLevelItem(0);
    // Rows that cannot be ticked are skipped, as a check state would give them a box.
    for (int i = 0; i < group->childCount(); ++i)
        if (group->child(i)->flags() & Qt::ItemIsUserCheckable)
            group->child(i)->setCheckState(0, aSelected ? Qt::Checked : Qt::Unchecked);
}

void TfrmPrintPreviewPosition::ActButtonExecute(QObject* aSender) {
    const auto* action = qobject_cast<QAction*>(aSender);
    if (!action) return;
    if (action->data().toInt() == tagSelectAll) SetAllSelected(true);
    if (action->data().toInt() == tagUnselectAll) SetAllSelected(false);
}

std::optional<std::set<const TPZWPosition*>> RunPositionPicker(TProject& aProject, TReportType aReportType,
                                                               int aCaptionId, TPositionTickable aTickable) {
    auto picker = CreateForm<TfrmPrintPreviewPosition>(aProject, nullptr);
    picker->SetReportType(aReportType);
    picker->SetTickable(std::move(aTickable));
    picker->Init();
    picker->setWindowTitle(ResText(aCaptionId));
    // Cancelling gives nullopt, which a caller can tell from the empty set that OK without a tick
    // returns.
    if (picker->ShowModal() != mrOk) return std::nullopt;
    picker->hide();
    // The set is ordered by address, not by the order in the project; a caller that needs project
    // order must walk FPositions and test for membership.
    std::set<const TPZWPosition*> ticked;
    for (std::size_t i = 0; i < aProject.FPositions->Count(); ++i)
        if (picker->IsPositionSelected((*aProject.FPositions)[i])) ticked.insert((*aProject.FPositions)[i]);
    return ticked;
}

}  // namespace pzw
