/*
 * Shows check messages in a three-column grid, used both by an embedded panel and by a modal
 * dialog. SetupPlausibilityGrid prepares a grid once; FillPlausibilityGrid can then run any number
 * of times and replaces the rows. The two work together through an item role: the fill sets rich
 * text on a cell when its message has markup, and the text column's delegate picks its way of
 * painting and measuring by whether that role is present. The panel reads the list of the current
 * position at each update, while the dialog reads its list once, during construction.
 */
#include "app/plausibility_window.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "app/plausibility_format.h"
#include "app/res_text.h"
#include "data/dm_pzw.h"
#include "parameter/core/plausibility.h"

namespace pzw {

namespace {

constexpr int kIconColumn = 0;
constexpr int kTextColumn = 1;
constexpr int kObjectColumn = 2;
constexpr int kRichTextRole = kPlausibilityRichTextRole;

// A type other than error or warning gets the information picture, so a row always has an icon.
// The pictures come from the application's style, so a QApplication must exist.
QIcon KindIcon(TPlausibilityType aType) {
    QStyle* style = QApplication::style();
    switch (aType) {
        case ptError:
            return style->standardIcon(QStyle::SP_MessageBoxCritical);
        case ptWarning:
            return style->standardIcon(QStyle::SP_MessageBoxWarning);
        default:
            return style->standardIcon(QStyle::SP_MessageBoxInformation);
    }
}

// The wheel moves the grid by one row per notch.
class TOneRowWheel : public QObject {
  public:
    using QObject::QObject;

  protected:
    // Only the sign of the delta counts: with a first row 24 pixels high, a delta of +120 or +30
    // lowers the bar's value by 24. The bar limits the value to its own range at both ends.
    // Returning true consumes the event; otherwise the grid would scroll a second time in its own
    // way.
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        if (aEvent->type() != QEvent::Wheel) return false;
        auto* grid = qobject_cast<QTableWidget*>(aWatched->parent());
        if (!grid) return false;
        const int delta = static_cast<QWheelEvent*>(aEvent)->angleDelta().y();
        if (delta == 0) return false;
        // Wrapped rows differ in height, but the first row's height serves as the step for all; 20
        // stands in for an empty grid.
        const int row = grid->rowCount() > 0 ? grid->rowHeight(0) : 20;
        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(bar->value() + (delta > 0 ? -row : row));
        return true;
    }
};

// A message with symbols to set (indices, signs) is painted as rich text, laid out by a text
// document as wide as the column so that the row grows with the wrapped text; a plain message
// is painted as the grid paints its texts.
class TRichTextDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* aPainter, const QStyleOptionViewItem& aOption,
               const QModelIndex& aIndex) const override {
        if (!aIndex.data(kRichTextRole).isValid()) {
            QStyledItemDelegate::paint(aPainter, aOption, aIndex);
            return;
        }
        // A copy, since the passed option is const and initStyleOption fills in the cell's font,
        // text and state.
        QStyleOptionViewItem option = aOption;
        initStyleOption(&option, aIndex);
        QTextDocument document;
        Layout(document, option, aIndex);
        // With the text removed, the style draws just the cell's background and frame; otherwise
        // the plain text would show beneath the rich text.
        option.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &option, aPainter, option.widget);
        // The document draws from its own origin, so the painter is moved to the cell's corner;
        // the restore keeps that shift from reaching the next cell.
        aPainter->save();
        aPainter->translate(option.rect.topLeft());
        document.drawContents(aPainter, QRectF(0, 0, option.rect.width(), option.rect.height()));
        aPainter->restore();
    }

    // Lays the text out through the same Layout as paint, so the measured height matches what is
    // drawn. A change to font, margin or width belongs in Layout, where both see it.
    QSize sizeHint(const QStyleOptionViewItem& aOption, const QModelIndex& aIndex) const override {
        if (!aIndex.data(kRichTextRole).isValid()) return QStyledItemDelegate::sizeHint(aOption, aIndex);
        QStyleOptionViewItem option = aOption;
        initStyleOption(&option, aIndex);
        QTextDocument document;
        Layout(document, option, aIndex);
        return {static_cast<int>(document.idealWidth()), static_cast<int>(document.size().height())};
    }

  private:
    static void Layout(QTextDocument& aDocument, const QStyleOptionViewItem& aOption,
                       const QModelIndex& aIndex) {
        aDocument.setDefaultFont(aOption.font);
        aDocument.setDocumentMargin(2);
        aDocument.setHtml(aIndex.data(kRichTextRole).toString());
        // A size query need not carry the cell's real rectangle, so the width is taken from the
        // column when the widget is a table. A width of zero becomes -1, which lays the text out
        // without wrapping.
        const auto* view = qobject_cast<const QTableWidget*>(aOption.widget);
        const int width = view ? view->columnWidth(aIndex.column()) : aOption.rect.width();
        aDocument.setTextWidth(width > 0 ? width : -1);
    }
};

}  // namespace

// Call this before the first fill, because the columns are created here. Once per grid is enough:
// each call makes another delegate and wheel filter, which the grid owns as its children.
void SetupPlausibilityGrid(QTableWidget& aGrid) {
    aGrid.setObjectName("gtvPlausibilities");
    aGrid.setColumnCount(3);
    aGrid.horizontalHeader()->hide();
    aGrid.verticalHeader()->hide();
    aGrid.setShowGrid(false);
    aGrid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    aGrid.setSelectionMode(QAbstractItemView::NoSelection);
    aGrid.setFocusPolicy(Qt::NoFocus);
    aGrid.setWordWrap(true);
    // Makes the scroll bar's value a pixel count, which TOneRowWheel relies on when it adds a row
    // height to it.
    aGrid.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    aGrid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    aGrid.horizontalHeader()->setSectionResizeMode(kIconColumn, QHeaderView::Fixed);
    aGrid.horizontalHeader()->resizeSection(kIconColumn, 25);
    aGrid.horizontalHeader()->setSectionResizeMode(kTextColumn, QHeaderView::Stretch);
    aGrid.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    aGrid.setColumnHidden(kObjectColumn, true);
    QPalette palette = aGrid.palette();
    palette.setColor(QPalette::Base, Qt::white);
    aGrid.setPalette(palette);
    aGrid.setItemDelegateForColumn(kTextColumn, new TRichTextDelegate(&aGrid));
    // Wheel events reach the viewport rather than the table, so the filter sits there and finds
    // the grid as the viewport's parent.
    aGrid.viewport()->installEventFilter(new TOneRowWheel(&aGrid));
}

// Null entries are skipped without using up a row, so a row number is not always a list index: for
// A, null, B the message B lands in row 1.
void FillPlausibilityGrid(QTableWidget& aGrid, const TPlausibilityList* aList) {
    aGrid.setUpdatesEnabled(false);
    aGrid.setRowCount(0);
    if (aList) {
        int row = 0;
        for (const auto& message : aList->FItems) {
            if (!message) continue;
            aGrid.insertRow(row);
            auto* icon = new QTableWidgetItem(KindIcon(message->Typ()), QString());
            icon->setData(Qt::UserRole, static_cast<int>(message->Typ()));
            aGrid.setItem(row, kIconColumn, icon);
            auto* text = new QTableWidgetItem(QString::fromStdString(message->Description()));
            // For a plain message the role stays unset, which sends the delegate to the standard
            // painting.
            if (plausi::HasMessageMarkup(message->Description()))
                text->setData(kRichTextRole,
                              QString::fromStdString(plausi::MessageRichText(message->Description())));
            aGrid.setItem(row, kTextColumn, text);
            aGrid.setItem(row, kObjectColumn, new QTableWidgetItem(QString::number(message->ID())));
            ++row;
        }
    }
    aGrid.setUpdatesEnabled(true);
}

// The grid is still bare here; Init has to run before the first UpdatePlausibilities.
TfrmPlausibility::TfrmPlausibility(TdmPZW& aData, QWidget* aParent) : TfrmCustom(aParent), fData(aData) {
    setObjectName("frmPlausibility");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fGrid = new QTableWidget(this);
    layout->addWidget(fGrid);
}

void TfrmPlausibility::Init() {
    SetupPlausibilityGrid(*fGrid);
}

// Without a current position the fill gets null and clears the rows of the previous one.
void TfrmPlausibility::UpdatePlausibilities() {
    const TPZWPosition* position = fData.GetCurrentPosition();
    FillPlausibilityGrid(*fGrid, position ? position->FPlausibilityList.get() : nullptr);
    UpdateVisibilities();
}

// The list is copied into grid items here and its pointer is not kept, so later changes to the
// list do not show.
TfrmAusgabePlausibility::TfrmAusgabePlausibility(const TPlausibilityList* aList, QWidget* aParent)
    : QDialog(aParent) {
    setObjectName("frmAusgabePlausibility");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint);
    auto* layout = new QVBoxLayout(this);
    fMessage = new QLabel(this);
    fMessage->setObjectName("pnlMessage");
    // Without this the label would not fill its area with the Window colour set below.
    fMessage->setAutoFillBackground(true);
    fMessage->setMargin(8);
    fMessage->setWordWrap(true);
    QPalette palette = fMessage->palette();
    palette.setColor(QPalette::Window, QColor(228, 234, 240));
    palette.setColor(QPalette::WindowText, Qt::red);
    fMessage->setPalette(palette);
    QFont font = fMessage->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() + 1);
    fMessage->setFont(font);
    layout->addWidget(fMessage);
    fGrid = new QTableWidget(this);
    SetupPlausibilityGrid(*fGrid);
    FillPlausibilityGrid(*fGrid, aList);
    layout->addWidget(fGrid, 1);
    auto* buttons = new QDialogButtonBox(this);
    fOk = buttons->addButton(QDialogButtonBox::Ok);
    fOk->setObjectName("btnOK");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    resize(694, 372);
    // Comes last because it sets texts on the label and the button, which must exist by then.
    LoadResStrings();
}

void TfrmAusgabePlausibility::LoadResStrings() {
    setWindowTitle(ResText(400008));
    fMessage->setText(ResText(400262));
    fOk->setText(ResText(1434));
}

}  // namespace pzw
