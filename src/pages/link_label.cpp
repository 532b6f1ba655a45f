/*
 * Makes a label look like a link by switching its palette colour and font between a normal and a
 * hover state. Entering saves the current look before changing it and leaving puts it back, so a
 * colour set between two hovers survives.
 */
#include "pages/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>

namespace pzw {

namespace {
// Link blue and hover blue.
const QColor kLinkColor(0, 102, 204);
const QColor kHoverColor(51, 153, 255);
}  // namespace

TQMTLinkLabel::TQMTLinkLabel(QWidget* aParent) : QLabel(aParent), fHoverFontColor(kHoverColor) {
    setCursor(Qt::PointingHandCursor);
    SetFontColor(kLinkColor);
    fNormalFontColor = FontColor();
    fNormalFontStyle = font();
}

QColor TQMTLinkLabel::FontColor() const {
    return palette().color(QPalette::WindowText);
}

void TQMTLinkLabel::SetFontColor(const QColor& aColor) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, aColor);
    setPalette(p);
}

void TQMTLinkLabel::SetLinkHovered(bool aValue) {
    // A repeated enter must stop here: it would save the hover colour as the normal one, and
    // leaving could no longer restore the real one.
    if (aValue == fHovered) return;
    fHovered = aValue;
    if (!isEnabled()) return;
    if (aValue) {
        fNormalFontColor = FontColor();
        SetFontColor(fHoverFontColor);
        fNormalFontStyle = font();
        if (fUnderlineOnHover) {
            QFont f = font();
            f.setUnderline(true);
            setFont(f);
        }
    } else {
        SetFontColor(fNormalFontColor);
        if (fUnderlineOnHover) setFont(fNormalFontStyle);
    }
}

void TQMTLinkLabel::enterEvent(QEnterEvent* aEvent) {
    QLabel::enterEvent(aEvent);
    SetLinkHovered(true);
}

void TQMTLinkLabel::leaveEvent(QEvent* aEvent) {
    QLabel::leaveEvent(aEvent);
    SetLinkHovered(false);
}

void TQMTLinkLabel::mouseReleaseEvent(QMouseEvent* aEvent) {
    QLabel::mouseReleaseEvent(aEvent);
    // Letting go of the button outside the label cancels the click.
    if (aEvent->button() != Qt::LeftButton || !isEnabled() || !rect().contains(aEvent->position().toPoint()))
        return;
    emit clicked();
    if (fLink.isValid()) QDesktopServices::openUrl(fLink);
}

}  // namespace pzw
