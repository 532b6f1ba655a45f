/*
 * Builds the rows of a page and the two widgets that let a row shrink with a narrow panel. Both
 * widgets compare their present width with what their text needs at each paint and each tool tip
 * request, and store no state for it, so a resize or a new text needs no extra call. While the
 * text fits they leave everything to the Qt base class. The row functions create a container
 * widget, fill its horizontal layout and append it to the page's vertical layout, which lets a
 * page hide a label and its editor together.
 */
#include "pages/page_rows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTextDocument>
#include <QToolTip>

namespace pzw {

namespace {

// The text of a label as it is drawn: plain text only (rich text is left to the label).
bool PlainLabelText(const QLabel& aLabel) {
    return aLabel.textFormat() == Qt::PlainText ||
           (aLabel.textFormat() == Qt::AutoText && !Qt::mightBeRichText(aLabel.text()));
}

}  // namespace

// ---- label ----------------------------------------------------------------------------------------

bool TPageLabel::Elided() const {
    // Rich text, wrapped text and pictures can't be cut with an ellipsis, so such labels count as
    // not elided and QLabel draws them.
    if (!PlainLabelText(*this) || wordWrap() || !pixmap().isNull()) return false;
    return fontMetrics().horizontalAdvance(text()) > contentsRect().width() - 2 * margin() - 2 * indent();
}

void TPageLabel::paintEvent(QPaintEvent* aEvent) {
    if (!Elided()) {
        QLabel::paintEvent(aEvent);
        return;
    }
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area,
                          static_cast<int>(QStyle::visualAlignment(layoutDirection(), alignment())),
                          palette(), isEnabled(), shown, foregroundRole());
}

bool TPageLabel::event(QEvent* aEvent) {
    // A tool tip set on the label wins over the cut text. Returning true ends the event, so QLabel
    // doesn't handle it as well.
    if (aEvent->type() == QEvent::ToolTip && toolTip().isEmpty() && Elided()) {
        QToolTip::showText(static_cast<QHelpEvent*>(aEvent)->globalPos(), text(), this);
        return true;
    }
    return QLabel::event(aEvent);
}

// ---- compact tool button --------------------------------------------------------------------------

TCompactToolButton::TCompactToolButton(QWidget* aParent) : QToolButton(aParent) {
    // A tool button keeps the width it asks for unless told it may shrink.
    setSizePolicy(QSizePolicy::Maximum, sizePolicy().verticalPolicy());
}

// Lets the style measure a smaller button than the real one: the icon alone, or "W…" when there is
// no icon. A layout may shrink the button down to this width.
QSize TCompactToolButton::minimumSizeHint() const {
    QStyleOptionToolButton option;
    initStyleOption(&option);
    if (!icon().isNull()) {
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.text.clear();
        option.rect.setSize(iconSize());
    } else {
        option.text = QStringLiteral("W\u2026");
        option.rect.setSize(fontMetrics().size(Qt::TextShowMnemonic, option.text));
    }
    // Without this flag the style adds no room for a menu arrow to the smallest width.
    option.features &= ~QStyleOptionToolButton::HasMenu;
    const QSize content = option.rect.size() + QSize(4, 4);
    // Only the width gives way; the height stays the one the button asks for.
    const int narrow = style()->sizeFromContents(QStyle::CT_ToolButton, &option, content, this).width();
    const QSize full = sizeHint();
    // The smallest width must not exceed the preferred one, which a button with a text shorter
    // than "W…" could otherwise cause.
    return {std::min(narrow, full.width()), full.height()};
}

// An icon-only button or one without text has nothing to cut and is never compact, however narrow
// it gets.
bool TCompactToolButton::Compact() const {
    return toolButtonStyle() != Qt::ToolButtonIconOnly && !text().isEmpty() && width() < sizeHint().width();
}

void TCompactToolButton::paintEvent(QPaintEvent* aEvent) {
    if (!Compact()) {
        QToolButton::paintEvent(aEvent);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The room the text has: the present width less what the button needs beside its text.
    const int beside = sizeHint().width() - fontMetrics().horizontalAdvance(option.text);
    // With a size hint of 100 and a text 60 wide, 40 go to the icon and the frame; at a width of
    // 70 the text has 30 left.
    const int room = width() - beside;
    // The icon stands alone once the room can't hold two wide letters and the ellipsis. A button
    // without an icon keeps its cut text at any width, as it would be blank otherwise.
    if (!icon().isNull() && room < fontMetrics().horizontalAdvance(QStringLiteral("WW\u2026"))) {
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        option.text.clear();
    } else {
        // The room turns negative when the button is narrower than its parts beside the text,
        // hence the lower bound of 0.
        option.text = fontMetrics().elidedText(option.text, Qt::ElideRight, std::max(0, room));
    }
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}

bool TCompactToolButton::event(QEvent* aEvent) {
    // A button of an action has the action's tool tip (its text unless set otherwise).
    if (aEvent->type() == QEvent::ToolTip && Compact() && toolTip().isEmpty()) {
        QToolTip::showText(static_cast<QHelpEvent*>(aEvent)->globalPos(), text(), this);
        return true;
    }
    return QToolButton::event(aEvent);
}

// ---- rows -----------------------------------------------------------------------------------------

QLabel* MakePageLabel(const char* aName, QWidget* aParent) {
    auto* label = new TPageLabel(aParent);
    label->setObjectName(QString::fromLatin1(aName));
    // An explicit minimum overrides QLabel's own minimum hint, which is the full width of an
    // unwrapped text. Without it the layout could not squeeze the label and the ellipsis would not
    // appear.
    label->setMinimumWidth(20);
    return label;
}

TFormelEditor* MakePageFormel(const char* aName, const char* aMarkup, QWidget* aParent) {
    auto* formel = new TFormelEditor(aParent);
    formel->setObjectName(QString::fromLatin1(aName));
    formel->setFixedSize(kPageFormelWidth, kPageRowHeight);
    formel->SetAlignment(TFormelAlignment::taLeftJustify);
    formel->SetFormel(aMarkup);
    return formel;
}

TFormelEditor* MakeDialogFormel(const char* aName, const char* aMarkup, QWidget* aParent) {
    TFormelEditor* formel = MakePageFormel(aName, aMarkup, aParent);
    formel->SetSubscriptSize(0.9);
    formel->SetSupscriptSize(0.9);
    return formel;
}

TNumberEdit* MakePageNumberEdit(const char* aName, QWidget* aParent) {
    auto* edit = new TNumberEdit(aParent);
    edit->setObjectName(QString::fromLatin1(aName));
    edit->setFixedWidth(kPageEditWidth);
    return edit;
}

// The label or the stretch in its place is the only part with a stretch factor, so the formula and
// the editor stay at the right edge and line up from row to row. Adding the parts to the row's
// layout makes the row their parent, and aLayout's widget in turn becomes the parent of the row.
// aFormel and aEditor may be null and then take no room.
QWidget* AddPageRow(QBoxLayout* aLayout, const char* aName, QLabel* aLabel, TFormelEditor* aFormel,
                    QWidget* aEditor) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(aName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    if (aLabel)
        layout->addWidget(aLabel, 1);
    else
        layout->addStretch(1);
    if (aFormel) layout->addWidget(aFormel);
    if (aEditor) layout->addWidget(aEditor);
    row->setMinimumHeight(kPageRowHeight);
    aLayout->addWidget(row);
    return row;
}

QWidget* AddPageCheckRow(QBoxLayout* aLayout, const char* aName, QWidget* aCheckBox) {
    auto* row = new QWidget;
    row->setObjectName(QString::fromLatin1(aName));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aCheckBox);
    layout->addStretch(1);
    row->setMinimumHeight(kPageRowHeight);
    aLayout->addWidget(row);
    return row;
}

// The constructor installs the layout on aOwner, which must not have one yet: Qt keeps the first
// layout and refuses a second.
QVBoxLayout* MakePageLayout(QWidget* aOwner) {
    auto* layout = new QVBoxLayout(aOwner);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(3);
    return layout;
}

void MakeWhite(QWidget* aWidget) {
    QPalette white = aWidget->palette();
    white.setColor(QPalette::Window, Qt::white);
    aWidget->setPalette(white);
    // A child widget doesn't fill its own background by default, so the palette colour alone would
    // not show.
    aWidget->setAutoFillBackground(true);
}

}  // namespace pzw
