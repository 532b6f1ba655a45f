/*
 * Lets the user list, add, edit and delete the openings of the current position in a grid,
 * together with a check box, two quantities and an angle sum below it. Buttons and menu share four
 * actions that lead through ActButtonExecute to Add, DeleteSelected or DeleteAll; these change the
 * opening list, bring the grid into line and then announce the change, and NotifyChange answers
 * change items by reloading or refilling the rows. Grid row n stands for list entry n, and a
 * hidden column holds the address of its opening, so rows must go when their openings do. While
 * fFilling is set, the grid's signals count as the program's own work and are ignored.
 */
#include "pages/eingabe_aussparungen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/res_text.h"
#include "cad/object_tree.h"
#include "pages/aussparung_rules.h"
#include "pages/editor_note.h"
#include "pages/ergebnis_rules.h"
#include "pages/page_rows.h"
#include "pages/page_view.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "units/format_settings.h"
#include "units/quantities.h"

namespace pzw {

namespace {

using namespace aussparungpage;
namespace t = aussparungtext;

// The sort order of an opening in the plan drawing.
double MaxSize() {
    // Serves both as the limit for reading a typed cell and as the limit in the note's number
    // format, so the two have to come from this one place to agree.
    return TLengthValue::ConvertedValue(aussparungpage::kMaxSizeMm, lu_mm);
}

// The picture of an opening's kind: grey when it counts for the control perimeter, red when not.
QIcon KindIcon(TAussparungsTyp aTyp, bool aError) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(aError ? QColor(200, 0, 0) : QColor(70, 70, 70), 1.5));
    painter.setBrush(aError ? QColor(255, 200, 200) : QColor(220, 220, 220));
    // Any kind other than atCircle is drawn as a rectangle, so a further kind would need its own
    // branch here.
    if (aTyp == atCircle)
        painter.drawEllipse(QRectF(2, 2, 12, 12));
    else
        painter.drawRect(QRectF(2, 4, 12, 8));
    return QIcon(pixmap);
}

// The editor of the number cells: the number in the program's format, the unit in the display;
// an empty text and "-" count as 0, width and height stay within their limits.
class TOpeningDelegate : public QStyledItemDelegate {
  public:
    // aSize is true for width and height and false for the coordinates; it is handed on to the
    // reading of the text and switches the limits in the note's format. aParent has to be the grid
    // itself, because setModelData uses parent() as the widget the note belongs to.
    TOpeningDelegate(bool aSize, QObject* aParent) : QStyledItemDelegate(aParent), fSize(aSize) {}

    // Formats the stored double only for painting, so the cell's data stays a plain number that
    // setEditorData and CellChanged can read without parsing. The locale passed in is ignored in
    // favour of FormatSettings().
    QString displayText(const QVariant& aValue, const QLocale&) const override {
        const std::string number =
            numtext::Grouped(aValue.toDouble(), TLengthValue::GetDecimalPlaces(), FormatSettings());
        return QString::fromStdString(number + " " + TLengthValue::GetUnitSuffix());
    }
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex&) const override {
        // The line edit has no validator, so any text, even an empty one, reaches setModelData and
        // has to be dealt with there.
        return new QLineEdit(aParent);
    }
    // The editor shows the number without digit groups: the text read back is the one shown.
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override {
        static_cast<QLineEdit*>(aEditor)->setText(QString::fromStdString(numtext::Fixed(
            aIndex.data(Qt::EditRole).toDouble(), TLengthValue::GetDecimalPlaces(), FormatSettings())));
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel,
                      const QModelIndex& aIndex) const override {
        // The typed text and the cell's old value are both read before setData, which overwrites
        // the old value. setData makes the grid emit cellChanged, so CellChanged has already
        // updated the opening and refilled the row by the time the note is put together. Setting a
        // value equal to the old one emits nothing, and no change is announced.
        const QString typed = static_cast<QLineEdit*>(aEditor)->text();
        const TTypedValue read = ergebnispage::ReadCellText(typed.toStdString(), fSize, 0, MaxSize(),
                                                            aIndex.data(Qt::EditRole).toDouble());
        aModel->setData(aIndex, read.Value, Qt::EditRole);
        const TNumberFormat format = MakeNumberFormat(TLengthValue::GetDecimalPlaces(), 0, MaxSize(),
                                                      TLengthValue::GetUnitSuffix(), fSize, fSize);
        // The note belongs to the grid: it goes with the opening when that is deleted.
        ShowEditorNote(aEditor,
                       TypedValueNote(aModel->headerData(aIndex.column(), Qt::Horizontal).toString(), typed,
                                      read, format),
                       qobject_cast<QWidget*>(parent()));
    }

  private:
    bool fSize;
};

// Makes a cell that can be selected and, if asked, edited. The value goes in under EditRole, which
// a table item shares with DisplayRole, so a double stays a double for the delegate. The caller
// passes the item to setItem, and the grid then owns it.
QTableWidgetItem* Item(const QVariant& aValue, bool aEditable) {
    auto* item = new QTableWidgetItem;
    item->setData(Qt::EditRole, aValue);
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (aEditable) flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// Builds a button around an action: as its default action it supplies text, icon, tip and enabled
// state, and a click triggers it. That is why the other methods set these on the actions alone.
// The button has no parent here and gets one through the layout.
QToolButton* ToolButton(QAction* aAction, const char* aName) {
    auto* button = new TCompactToolButton;
    button->setObjectName(QString::fromLatin1(aName));
    button->setDefaultAction(aAction);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

// ---- binder ---------------------------------------------------------------------------------------

void TAussparungenEditoren2::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    // The base class goes first, since the comparisons below look at the tag the edit carries, not
    // at aTag. Without a position or its FBeton the edit is left as the base class set it up.
    TPageEditors::InitCxCurrencyEdit(aEdit, aTag);
    TPZWPosition* position = Position();
    if (!aEdit || !position || !position->FBeton) return;
    // Both ends are switched on and lie evenly around zero, so a negative quantity can be entered
    // as well as a positive one.
    const TNumberLimits limits{-10000, 10000, true, true};
    if (Tag(aEdit) == kDeltaUKrit) ShowQuantity(aEdit, position->FBeton->FDeltaUKritManuell, limits);
    if (Tag(aEdit) == kDeltaUa) ShowQuantity(aEdit, position->FBeton->FDeltaUaManuell, limits);
}

// Shows FAussparungManuell in the box whose tag is kAussparungManuell; CheckBoxClick is the way
// back from the box to the model.
void TAussparungenEditoren2::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    TPageEditors::InitCxCheckBox(aBox, aTag);
    TPZWPosition* position = Position();
    if (aBox && position && position->FBeton && Tag(aBox) == kAussparungManuell)
        SilentCheck_Box(aBox, position->FBeton->FAussparungManuell);
}

void TAussparungenEditoren2::CurrencyEditExit(QObject* aSender) {
    TPageEditors::CurrencyEditExit(aSender);
    auto* edit = qobject_cast<TNumberEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!edit || !position || !position->FBeton) return;
    // The pairing of tag and quantity must match the one in InitCxCurrencyEdit, otherwise an edit
    // would show one quantity and store its text in the other.
    if (Tag(edit) == kDeltaUKrit) CommitQuantity(edit, position->FBeton->FDeltaUKritManuell);
    if (Tag(edit) == kDeltaUa) CommitQuantity(edit, position->FBeton->FDeltaUaManuell);
}

void TAussparungenEditoren2::CheckBoxClick(QObject* aSender) {
    TPageEditors::CheckBoxClick(aSender);
    auto* box = qobject_cast<TCheckEdit*>(aSender);
    TPZWPosition* position = Position();
    if (!box || !position || !position->FBeton || Tag(box) != kAussparungManuell) return;
    // Only a real difference is stored and announced. With the box checked and the model false,
    // the model becomes true and Changed() runs; a second report finds both true and ends here.
    if (box->isChecked() == position->FBeton->FAussparungManuell) return;
    position->FBeton->FAussparungManuell = box->isChecked();
    Changed();
}

// ---- page -----------------------------------------------------------------------------------------

TfrmEingabeAussparungen::TfrmEingabeAussparungen(TdmPZW& aDataModule, QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fDataModule(aDataModule),
      FEditoren(std::make_unique<TAussparungenEditoren2>(aDataModule)) {
    setObjectName(QStringLiteral("frmEingabeAussparungen"));
    MakeWhite(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    // The actions start with an empty text; LoadResourceStrings supplies it, and InitTags the tags
    // by which ActButtonExecute tells them apart.
    actAddRectangle = new QAction(KindIcon(atRect, false), QString(), this);
    actAddCircle = new QAction(KindIcon(atCircle, false), QString(), this);
    actDelete = new QAction(style()->standardIcon(QStyle::SP_TrashIcon), QString(), this);
    actDeleteAll = new QAction(style()->standardIcon(QStyle::SP_DialogDiscardButton), QString(), this);
    auto* bar = new QHBoxLayout;
    bar->setSpacing(2);
    btnAddRectangle = ToolButton(actAddRectangle, "btnAddRectangle");
    btnAddCircle = ToolButton(actAddCircle, "btnAddCircle");
    btnDelete = ToolButton(actDelete, "btnDelete");
    btnDeleteAll = ToolButton(actDeleteAll, "btnDeleteAll");
    bar->addWidget(btnAddRectangle);
    bar->addWidget(btnAddCircle);
    bar->addSpacing(8);
    bar->addWidget(btnDelete);
    bar->addWidget(btnDeleteAll);
    bar->addStretch(1);
    layout->addLayout(bar);

    // Six columns are visible: icon, number, x, y, width and height. The seventh, gcOpeningObject,
    // is hidden and links a row to its opening.
    grdOpenings = new QTableWidget(0, 7, this);
    grdOpenings->setObjectName(QStringLiteral("grdOpenings"));
    grdOpenings->verticalHeader()->hide();
    grdOpenings->setShowGrid(false);
    grdOpenings->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdOpenings->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdOpenings->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                 QAbstractItemView::AnyKeyPressed);
    grdOpenings->setTabKeyNavigation(true);
    grdOpenings->setColumnHidden(gcOpeningObject, true);
    grdOpenings->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdOpenings->horizontalHeader()->setStretchLastSection(false);
    grdOpenings->setColumnWidth(gcOpeningIcon, 25);
    grdOpenings->horizontalHeader()->setMinimumSectionSize(25);
    // Scales the row height with the screen: 20 pixels at 96 dpi become 20 * 120 / 96 = 25 at 120
    // dpi.
    grdOpenings->verticalHeader()->setDefaultSectionSize(20 * logicalDpiY() / 96);
    grdOpenings->setStyleSheet(
        QStringLiteral("QTableWidget { background: white; selection-background-color: silver;"
                       " selection-color: black; }"
                       "QHeaderView::section { font-weight: bold; }"));
    // Only the four number columns get the delegate. The grid is its parent because
    // setItemDelegateForColumn does not take ownership.
    for (int column : {gcOpeningX, gcOpeningY, gcOpeningWidth, gcOpeningHeight})
        grdOpenings->setItemDelegateForColumn(
            column, new TOpeningDelegate(column == gcOpeningWidth || column == gcOpeningHeight, grdOpenings));
    layout->addWidget(grdOpenings, 1);

    bpmOpenings = new QMenu(this);
    bpmOpenings->setObjectName(QStringLiteral("bpmOpenings"));
    bpmOpenings->addAction(actAddRectangle);
    bpmOpenings->addAction(actAddCircle);
    bpmOpenings->addSeparator();
    bpmOpenings->addAction(actDelete);
    bpmOpenings->addAction(actDeleteAll);
    grdOpenings->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in viewport coordinates, so it is mapped through the
    // viewport; mapping through the grid itself would put the menu off by the height of the
    // header.
    connect(grdOpenings, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& aAt) { bpmOpenings->popup(grdOpenings->viewport()->mapToGlobal(aAt)); });
    // Every command, from a button or from the menu, passes through this one connection. It hands
    // the action itself to ActButtonExecute, which goes by its tag, so InitTags must have run
    // before a command is used.
    for (QAction* action : {actAddRectangle, actAddCircle, actDelete, actDeleteAll})
        connect(action, &QAction::triggered, this, [this, action] {
            // the drawing shows the openings' plan first, as after a click on the bar
            ShowPageView(FEditoren->Graphic(), gdAussparungen, ga2D_Draufsicht, true);
            PopupRule();
            ActButtonExecute(action);
        });
    connect(grdOpenings, &QTableWidget::currentCellChanged, this,
            [this](int aRow, int aColumn, int aOldRow, int) {
                // Filling and removing rows also moves the current cell, at times while rows still
                // hold addresses of deleted openings, so nothing may be looked up then. Otherwise
                // the column is remembered for SelectOpening, and only a change of row updates the
                // commands and the highlight: going from x to y in one row just sets FColumn.
                if (fFilling) return;
                FColumn = aColumn;
                if (aRow == aOldRow) return;
                UpdateVisibilities();
                Highlight();
            });
    connect(grdOpenings, &QTableWidget::cellChanged, this, [this](int aRow, int aColumn) {
        // cellChanged also comes for every setItem in FillRow. Without this test, filling a row
        // would be taken for user input, and CellChanged, which itself calls FillRow, would be
        // entered again.
        if (!fFilling) CellChanged(aRow, aColumn);
    });

    // Created without a parent; adding it to the page's layout at the end of the constructor makes
    // it a child of the page.
    lgInput = new QWidget;
    lgInput->setObjectName(QStringLiteral("lgInput"));
    QVBoxLayout* input = MakePageLayout(lgInput);
    lblSummeAussparungWinkel = MakePageLabel("lblSummeAussparungWinkel");
    lblSummeAussparungWinkelValue = MakePageLabel("lblSummeAussparungWinkelValue");
    lblSummeAussparungWinkelValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSummeAussparungWinkelValue->setFixedWidth(kPageEditWidth);
    lgSummeAussparungWinkel =
        AddPageRow(input, "lgSummeAussparungWinkel", lblSummeAussparungWinkel,
                   MakePageFormel("feSummeAussparungWinkel", "{∑∆α}_{ }"), lblSummeAussparungWinkelValue);
    chkAussparungManuell = new TCheckEdit;
    chkAussparungManuell->setObjectName(QStringLiteral("chkAussparungManuell"));
    lgAussparungManuell = AddPageCheckRow(input, "lgAussparungManuell", chkAussparungManuell);
    lblDeltaUKrit = MakePageLabel("lblDeltaUKrit");
    edtDeltaUKrit = MakePageNumberEdit("edtDeltaUKrit");
    lgDeltaUKrit = AddPageRow(input, "lgDeltaUKrit", lblDeltaUKrit,
                              MakePageFormel("feDeltaUKrit", "{∆u}_{krit}"), edtDeltaUKrit);
    lblDeltaUa = MakePageLabel("lblDeltaUa");
    edtDeltaUa = MakePageNumberEdit("edtDeltaUa");
    lgDeltaUa =
        AddPageRow(input, "lgDeltaUa", lblDeltaUa, MakePageFormel("feDeltaUa", "{∆u}_{a}"), edtDeltaUa);
    layout->addWidget(lgInput);
}

TfrmEingabeAussparungen::~TfrmEingabeAussparungen() = default;

void TfrmEingabeAussparungen::InitTags() {
    TfrmPZWCustomEingabe::InitTags();
    // An action and its button share one tag. The first pair spells out its type so that the
    // braces that follow can be read as the same pair type.
    for (auto [control, item] : {std::pair<QObject*, int>{actAddRectangle, kAussparungRechteckNeu},
                                 {btnAddRectangle, kAussparungRechteckNeu},
                                 {actAddCircle, kAussparungKreisNeu},
                                 {btnAddCircle, kAussparungKreisNeu},
                                 {actDelete, kAussparungLoeschen},
                                 {btnDelete, kAussparungLoeschen},
                                 {actDeleteAll, kAussparungenAlleLoeschen},
                                 {btnDeleteAll, kAussparungenAlleLoeschen}})
        SetTag(control, item);
}

void TfrmEingabeAussparungen::BeginSetup() {
    TfrmPZWCustomEingabe::BeginSetup();
    // -1 lies below gcOpeningX, so the next SelectOpening starts in the x column instead of the
    // column last used.
    FColumn = -1;
}

void TfrmEingabeAussparungen::FormShow() {
    TfrmPZWCustomEingabe::FormShow();
    // The angle sum is read anew on each showing.
    UpdateSummeWinkel();
}

void TfrmEingabeAussparungen::FormResize() {
    TfrmPZWCustomEingabe::FormResize();
    FitColumns();
}

// Turns the number in the hidden cell back into the pointer FillRow stored. It is valid only as
// long as the list keeps that opening, so it must not be used between deleting openings and
// removing their rows. A row without that cell, including row -1, gives null.
TAussparung* TfrmEingabeAussparungen::OpeningOfRow(int aRow) const {
    const QTableWidgetItem* item = grdOpenings->item(aRow, gcOpeningObject);
    return item ? reinterpret_cast<TAussparung*>(item->data(Qt::UserRole).value<quintptr>()) : nullptr;
}

// Replaces all cells of a row with new items; the grid deletes the old ones. Callers set fFilling
// around it. With aCheckPerimeter false, or without a position or FStuetze, the icon is grey. Add
// and CellChanged pass false because they have yet to announce their change; Refresh passes true
// and so brings the red icons.
void TfrmEingabeAussparungen::FillRow(int aRow, TAussparung& aOpening, bool aCheckPerimeter) {
    bool error = false;
    if (aCheckPerimeter) {
        const TPZWPosition* position = Position();
        if (position && position->FStuetze)
            error = !position->FStuetze->Schnitt6d().IsAussparungInRundschnitt(aOpening,
                                                                               position->GetStahlPilzInfo());
    }
    const TPoint3D centre = aOpening.MittelPunkt();
    auto* icon = Item(QVariant(), false);
    icon->setIcon(KindIcon(aOpening.Typ(), error));
    icon->setData(Qt::UserRole, error);
    grdOpenings->setItem(aRow, gcOpeningIcon, icon);
    auto* number = Item(QString::number(aRow + 1), false);
    number->setTextAlignment(Qt::AlignCenter);
    grdOpenings->setItem(aRow, gcOpeningID, number);
    // x and y are those of the opening's centre, not of a corner. The values go in as doubles and
    // get their unit and decimals from the delegate when painted.
    for (auto [column, value] : {std::pair{gcOpeningX, centre.x},
                                 {gcOpeningY, centre.y},
                                 {gcOpeningWidth, aOpening.Width()},
                                 {gcOpeningHeight, aOpening.Height()}}) {
        auto* cell = Item(value, true);
        cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grdOpenings->setItem(aRow, column, cell);
    }
    auto* object = Item(QVariant(), false);
    // A pointer-sized integer carries the address in the QVariant. The cell does not own the
    // opening.
    object->setData(Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(&aOpening)));
    grdOpenings->setItem(aRow, gcOpeningObject, object);
}

// Rebuilds all rows from the list of the current position, needed whenever the position may be
// another one, since the stored addresses then point into a different list. Without a position or
// FBeton the grid ends up empty.
void TfrmEingabeAussparungen::Reload() {
    TPZWPosition* position = Position();
    fFilling = true;
    grdOpenings->setUpdatesEnabled(false);
    grdOpenings->setRowCount(0);
    if (position && position->FBeton) {
        TAussparungList& list = position->FBeton->FAussparungen;
        grdOpenings->setRowCount(list.Count());
        for (int i = 0; i < list.Count(); ++i) FillRow(i, list[i], false);
    }
    grdOpenings->setUpdatesEnabled(true);
    fFilling = false;
    // Done after fFilling is cleared, so that the currentCellChanged handler runs and updates the
    // commands for the first row.
    if (grdOpenings->rowCount() > 0) SelectOpening(OpeningOfRow(0));
    // The drawing highlights an opening of this list or none: one of a project or position
    // shown before is gone.
    Highlight();
    FitColumns();
}

// Refills the rows that exist from their openings, this time with the perimeter check. It neither
// adds nor removes rows, so the grid must already match the list; Add and the delete methods see
// to that before they announce their change.
void TfrmEingabeAussparungen::Refresh() {
    fFilling = true;
    grdOpenings->setUpdatesEnabled(false);
    for (int row = 0; row < grdOpenings->rowCount(); ++row)
        if (TAussparung* opening = OpeningOfRow(row)) FillRow(row, *opening, true);
    grdOpenings->setUpdatesEnabled(true);
    fFilling = false;
}

// Finds the row by the opening's address, not by equal values, so two openings of the same size
// and place stay distinct. If no row matches, the selection is cleared but the current cell stays
// where it was.
void TfrmEingabeAussparungen::SelectOpening(const TAussparung* aOpening) {
    grdOpenings->clearSelection();
    for (int row = 0; row < grdOpenings->rowCount(); ++row)
        if (OpeningOfRow(row) == aOpening) {
            // Keeps the user's column when it is x or one after it; -1, the icon and the number
            // column fall back to x.
            grdOpenings->setCurrentCell(row, FColumn >= gcOpeningX ? FColumn : gcOpeningX);
            grdOpenings->selectRow(row);
            return;
        }
}

void TfrmEingabeAussparungen::FitColumns() {
    // the number columns share the width the number column leaves, each at least 50 pixels
    grdOpenings->resizeColumnToContents(gcOpeningID);
    // With a viewport of 425 pixels, an icon column of 25 and a number column of 20, 380 remain
    // and each column gets 95. With 200 pixels, 155 / 4 = 38 is raised to 50, and the columns
    // together become wider than the viewport.
    const int free = grdOpenings->viewport()->width() - grdOpenings->columnWidth(gcOpeningIcon) -
                     grdOpenings->columnWidth(gcOpeningID);
    for (int column : {gcOpeningX, gcOpeningY, gcOpeningWidth, gcOpeningHeight})
        grdOpenings->setColumnWidth(column, std::max(50, free / 4));
}

void TfrmEingabeAussparungen::UpdateSummeWinkel() {
    const TPZWPosition* position = Position();
    // Without FStuetze there is no section to ask, and the label keeps its last text.
    if (!position || !position->FStuetze) return;
    lblSummeAussparungWinkelValue->setText(QString::fromStdString(
        numtext::Fixed(position->FStuetze->Schnitt6d().GetSummeWinkel(), 2, FormatSettings()) + " °"));
}

// Passes the opening of the current row to whoever set the callback, or null when there is no
// current row, which takes the highlight away.
void TfrmEingabeAussparungen::Highlight() {
    if (!OnHighlightOpening) return;
    const int row = grdOpenings->currentRow();
    OnHighlightOpening(row >= 0 ? OpeningOfRow(row) : nullptr);
}

// Gives the drawing this page's menu only while the page's group is the active one, and takes the
// menu away otherwise. It reads ActiveNavBarGroup when called, so it has to be called again after
// that changes.
void TfrmEingabeAussparungen::PopupRule() {
    if (IPageGraphic* graphic = FEditoren->Graphic())
        graphic->SetPopupMenu(fDataModule.ActiveNavBarGroup == TNavBarGroupType::Aussparungen ? bpmOpenings
                                                                                              : nullptr);
}

void TfrmEingabeAussparungen::Add(TAussparungsTyp aTyp) {
    TPZWPosition* position = Position();
    // FStuetze is needed as well as FBeton, because its B() goes into the making of the new
    // opening.
    if (!position || !position->FBeton || !position->FStuetze) return;
    TAussparung* opening = AddAussparung(position->FBeton->FAussparungen, aTyp, position->FStuetze->B());
    if (!opening) return;
    fFilling = true;
    // The new row goes to the end, which keeps row and list index equal only if the new opening is
    // the last in the list; DeleteSelected depends on that match.
    const int row = grdOpenings->rowCount();
    grdOpenings->setRowCount(row + 1);
    FillRow(row, *opening, false);
    fFilling = false;
    SelectOpening(opening);
    // The handler rebuilds the perimeters with each item it delivers.
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    fDataModule.ProjectChanged(kAussparungHinzugefuegt);
    // SelectOpening has already highlighted the opening through the change of row; this repeats it
    // after the change was announced.
    if (OnHighlightOpening) OnHighlightOpening(opening);
}

// Deletes the openings of all selected rows. The row numbers are passed on as list indices, and
// the rows follow under fFilling, so that no handler looks up an address whose opening is already
// gone.
void TfrmEingabeAussparungen::DeleteSelected() {
    TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    std::vector<int> rows;
    for (const QModelIndex& index : grdOpenings->selectionModel()->selectedRows())
        rows.push_back(index.row());
    if (rows.empty()) return;
    DeleteAussparungen(position->FBeton->FAussparungen, rows);
    // A note on a value typed into the grid speaks of an opening that may be gone.
    ClearEditorNote(grdOpenings);
    fFilling = true;
    // Removes from the bottom up, so the remaining numbers stay right: for rows 1 and 3, row 3
    // goes first. Removing row 1 first would move the old row 3 to place 2, and a wrong row would
    // go.
    std::sort(rows.rbegin(), rows.rend());
    for (int row : rows) grdOpenings->removeRow(row);
    // Leaves no current row, so UpdateVisibilities switches actDelete off until the user picks a
    // row again.
    grdOpenings->setCurrentIndex(QModelIndex());
    grdOpenings->clearSelection();
    // The rows below a gap have moved up, so their numbers are written anew from 1.
    for (int row = 0; row < grdOpenings->rowCount(); ++row)
        if (QTableWidgetItem* number = grdOpenings->item(row, gcOpeningID))
            number->setText(QString::number(row + 1));
    fFilling = false;
    // The drawing lets go of the deleted openings and is drawn again at once.
    if (OnHighlightOpening) OnHighlightOpening(nullptr);
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    fDataModule.ProjectChanged(kAussparungGeloescht);
}

void TfrmEingabeAussparungen::DeleteAll() {
    TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    position->FBeton->FAussparungen.Clear();
    ClearEditorNote(grdOpenings);
    fFilling = true;
    // Under fFilling, because the rows still hold addresses of openings that Clear() has just
    // removed from the list.
    grdOpenings->setRowCount(0);
    fFilling = false;
    fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
    fDataModule.ProjectChanged(kAussparungGeloescht);
}

void TfrmEingabeAussparungen::CellChanged(int aRow, int aColumn) {
    // Only a change in the current row counts as an edit; for any other row the opening is null
    // and just the columns are fitted.
    TAussparung* opening = aRow == grdOpenings->currentRow() ? OpeningOfRow(aRow) : nullptr;
    const QTableWidgetItem* cell = grdOpenings->item(aRow, aColumn);
    if (opening && cell && aColumn >= gcOpeningX && aColumn <= gcOpeningHeight) {
        // The range test and this choice need the four number columns side by side, from x to
        // height. A column added between them would be taken for the height.
        const TColumn column = aColumn == gcOpeningX       ? TColumn::X
                               : aColumn == gcOpeningY     ? TColumn::Y
                               : aColumn == gcOpeningWidth ? TColumn::Width
                                                           : TColumn::Height;
        EditAussparung(*opening, column, cell->data(Qt::EditRole).toDouble());
        fFilling = true;
        // Fills the whole row from the opening again, so the grid shows what the opening now holds
        // and not merely what was typed.
        FillRow(aRow, *opening, false);
        fFilling = false;
        fDataModule.QueueNotifyChange(item::kRebuildDrawing, true);
        fDataModule.ProjectChanged(kAussparungGeaendert);
    }
    FitColumns();
}

// Loads the controls, the rows and the angle sum from the position; HookControlHandlers comes
// last, after the values are in place.
void TfrmEingabeAussparungen::InitEditoren() {
    TfrmPZWCustomEingabe::InitEditoren();
    TAussparungenEditoren2& e = *FEditoren;
    e.InitCxCheckBox(chkAussparungManuell, kAussparungManuell);
    e.InitCxCurrencyEdit(edtDeltaUKrit, kDeltaUKrit);
    e.InitCxCurrencyEdit(edtDeltaUa, kDeltaUa);
    Reload();
    UpdateSummeWinkel();
    HookControlHandlers(this);
}

void TfrmEingabeAussparungen::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    // Seven labels in the order of the columns; the first and last are empty for the icon and for
    // the hidden column.
    grdOpenings->setHorizontalHeaderLabels(
        {QString(), ResText(t::kNr), ResText(t::kPosition) + QStringLiteral(" x"),
         ResText(t::kPosition) + QStringLiteral(" y"), ResText(t::kBreite), ResText(t::kHoehe), QString()});
    for (auto [action, text] : {std::pair{actAddRectangle, t::kAddRectangle},
                                {actAddCircle, t::kAddCircle},
                                {actDelete, t::kDelete},
                                {actDeleteAll, t::kDeleteAll}}) {
        action->setText(ResText(text));
        // For the two add actions this tip lasts until UpdateVisibilities sets it again, with
        // either the same text or the one about the limit.
        action->setToolTip(ResText(text));
    }
    chkAussparungManuell->setText(ResText(t::kManuell));
    lblSummeAussparungWinkel->setText(ResText(t::kSummeWinkel));
    lblDeltaUKrit->setText(ResText(t::kDeltaU));
    lblDeltaUa->setText(ResText(t::kDeltaU));
}

void TfrmEingabeAussparungen::ActButtonExecute(QObject* aSender) {
    TfrmPZWCustomEingabe::ActButtonExecute(aSender);
    // Goes by the tag, so an action and its button would lead to the same command. A sender with
    // another tag runs no command, but columns and visibilities are still brought up to date.
    switch (Tag(aSender)) {
        case kAussparungRechteckNeu:
            Add(atRect);
            break;
        case kAussparungKreisNeu:
            Add(atCircle);
            break;
        case kAussparungLoeschen:
            DeleteSelected();
            break;
        case kAussparungenAlleLoeschen:
            DeleteAll();
            break;
        default:
            break;
    }
    FitColumns();
    UpdateVisibilities();
}

void TfrmEingabeAussparungen::BarButtonClick(QObject* /*aSender*/) {
    // the commands run through their actions; the drawing's view is set there
}

void TfrmEingabeAussparungen::ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                               Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {
    // The early return below skips the second call, so the menu is set here for a page whose group
    // is already active. If the group does change, the first call has worked with the old group,
    // and the one at the end puts the menu in place.
    PopupRule();
    if (fDataModule.ActiveNavBarGroup == TNavBarGroupType::Aussparungen) return;
    fDataModule.ActiveNavBarGroup = TNavBarGroupType::Aussparungen;
    ShowPageView(FEditoren->Graphic(), gdAussparungen, ga2D_Draufsicht, true);
    PopupRule();
}

void TfrmEingabeAussparungen::ConstructionClicked(const TClickedConstruction& aClicked) {
    TfrmPZWCustomEingabe::ConstructionClicked(aClicked);
    // Clicks on other parts of the drawing leave the grid alone. For an opening, the change of row
    // in SelectOpening also moves the highlight.
    if (aClicked.SortOrder == sortorder::kAussparung) SelectOpening(ClickedOpening(aClicked, Position()));
}

void TfrmEingabeAussparungen::NotifyChange(int aLastChangedItem) {
    switch (aLastChangedItem) {
        case item::kInitEditoren:
            InitEditoren();
            break;
        // These items may mean another list of openings, so the rows are rebuilt. The group below
        // changes values or perimeters of openings the grid already shows, where Refresh is enough
        // and keeps the current row.
        case item::kMemberPositionChosen:
        case kQuerkraftbereiche:
            // the column page announces 1007 when its box is switched off; on, it asks for 1407
            Reload();
            UpdateSummeWinkel();
            break;
        case kNutzhoeheX:
        case kNutzhoeheY:
        case kAussparungManuell:
        case kAussparungHinzugefuegt:
        case kAussparungGeaendert:
        case kAussparungGeloescht:
        case item::kOpeningDropped:
            Refresh();
            UpdateSummeWinkel();
            break;
        case kAussparungenAlleLoeschen:
            // the change handler removed the openings; the deletion's own item follows
            fFilling = true;
            grdOpenings->setRowCount(0);
            fFilling = false;
            break;
        default:
            break;
    }
}

TModelReaction TfrmEingabeAussparungen::ModelReaction(int aItem, const TPZWPosition& aPosition) const {
    // The namespace is spelled out because the plain name would find this method itself.
    return aussparungpage::ModelReaction(aItem, aPosition);
}

void TfrmEingabeAussparungen::UpdateVisibilities() {
    TfrmPZWCustomEingabe::UpdateVisibilities();
    const TPZWPosition* position = Position();
    if (!position || !position->FBeton) return;
    const TBemessungsvorschriftPZW code = position->Bemessungsvorschrift();
    setUpdatesEnabled(false);
    // Follows the current row, whereas DeleteSelected works on the selected rows and does nothing
    // when none is selected.
    actDelete->setEnabled(grdOpenings->currentRow() >= 0);
    // With a single opening actDelete does the same job, so the command for all appears from two
    // openings on.
    actDeleteAll->setVisible(position->FBeton->FAussparungen.Count() > 1);
    // At the most openings a position can have the add commands are off, and say why.
    const bool canAdd = CanAddAussparung(position->FBeton->FAussparungen);
    for (auto [action, text] :
         {std::pair{actAddRectangle, t::kAddRectangle}, std::pair{actAddCircle, t::kAddCircle}}) {
        action->setEnabled(canAdd);
        action->setToolTip(
            canAdd ? ResText(text)
                   : ResText(t::kAddLimit).replace(QStringLiteral("%s"), QString::number(kMaxAussparungen)));
    }
    lgAussparungManuell->setVisible(ShowManuell(code));
    // The two quantities depend on the design code and on the manual setting together, while the
    // check box row depends on the code alone.
    const bool deltaU = ShowDeltaU(code, position->FBeton->FAussparungManuell);
    lgDeltaUKrit->setVisible(deltaU);
    lgDeltaUa->setVisible(deltaU);
    // Painting was held back so that the commands and rows change in one go; it is on again before
    // the parent is fitted to the new content.
    setUpdatesEnabled(true);
    PopupRule();
    FitParentToContent();
}

}  // namespace pzw
