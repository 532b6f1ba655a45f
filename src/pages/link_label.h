// A label that looks and behaves like a hyperlink: hand cursor, blue text, another colour and
// an underline while the mouse is over it. A click emits clicked(); a label with a link opens
// it through QDesktopServices (the system's browser or mail program, or the handler a test
// registers for the scheme).
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QUrl>

namespace pzw {

class TQMTLinkLabel : public QLabel {
    Q_OBJECT
  public:
    explicit TQMTLinkLabel(QWidget* aParent = nullptr);

    QColor HoverColor() const { return fHoverFontColor; }
    void SetHoverColor(const QColor& aColor) { fHoverFontColor = aColor; }
    bool UnderlineOnHover() const { return fUnderlineOnHover; }
    void SetUnderlineOnHover(bool aValue) { fUnderlineOnHover = aValue; }
    bool Hovered() const { return fHovered; }
    // The text colour (the label's own palette entry).
    QColor FontColor() const;
    void SetFontColor(const QColor& aColor);

    // The target opened on a click; none: a click only emits clicked().
    const QUrl& Link() const { return fLink; }
    void SetLink(const QUrl& aLink) { fLink = aLink; }

    // Hover on and off as the mouse enters and leaves; a disabled label only records it.
    void SetLinkHovered(bool aValue);

  signals:
    void clicked();

  protected:
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;
    void mouseReleaseEvent(QMouseEvent* aEvent) override;

  private:
    QColor fNormalFontColor;
    QColor fHoverFontColor;
    QFont fNormalFontStyle;
    bool fUnderlineOnHover = true;
    bool fHovered = false;
    QUrl fLink;
};

}  // namespace pzw
