// Screen tips of the pages: a bold header over a picture, shown beside a control while the mouse
// rests on it, hidden after ten seconds, when the mouse leaves the control or when another tip
// shows. The pictures are drawn here as plain sketches (sections of the support, the spacers
// under a rail) at the width the tip asks for.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <map>
#include <utility>

class QFrame;
class QWidget;

namespace pzw {

enum class TScreenTipPicture : std::uint8_t {
    EinspannmomentX,  // clamping moment about the x axis of the column
    EinspannmomentY,  // about the y axis
    DeckeWand1,       // slab on one side of a wall
    FundamentWand1,   // foundation plate on one side of a wall
    DeckeWand2,       // slab on both sides of a wall
    FundamentWand2,   // foundation plate on both sides of a wall
    AbstandhalterDSKV,
    AbstandhalterDSLW,
    AbstandhalterRQT,
    AbstandhalterDSMX,
    IntegritaetDint,  // effective depth of the integrity bars over the column
    IntegritaetSint,  // the integrity bars across the column in plan
    IntegritaetBeta,  // the inclination of the integrity bars
    // the laying types of the rails in plan: standard or optimised elements, divided (two
    // elements per string) or continuous (one element)
    VerlegungStandardGeteilt,
    VerlegungOptimiertGeteilt,
    VerlegungOptimiertDurchgehend,
    VerlegungStandardDurchgehend,
    Keines,  // a tip of header and text only
};

struct TScreenTip {
    TScreenTip() = default;
    TScreenTip(QString aHeader, TScreenTipPicture aPicture, int aWidth, QString aDescription = {})
        : Header(std::move(aHeader)),
          Picture(aPicture),
          Width(aWidth),
          Description(std::move(aDescription)) {}

    QString Header;
    TScreenTipPicture Picture = TScreenTipPicture::EinspannmomentX;
    // Width of the tip's picture (and its text) in pixels.
    int Width = 200;
    // Text under the header (none when empty).
    QString Description;
};

// The picture of a tip: aWidth pixels wide, three fifths of that high (blank for Keines).
QImage ScreenTipPicture(TScreenTipPicture aPicture, int aWidth);

// Shows the tips of the controls linked to it; a control's ordinary tool tip is replaced while a
// screen tip is linked.
class TScreenTipController : public QObject {
    Q_OBJECT
  public:
    // Milliseconds a tip stays while the mouse rests.
    static constexpr int kHidePause = 10000;

    explicit TScreenTipController(QObject* aParent = nullptr);
    ~TScreenTipController() override;

    void Link(QWidget* aControl, const TScreenTip& aTip);
    // The control shows no screen tip any more.
    void Unlink(QWidget* aControl);
    // The tip linked to aControl, null when none.
    const TScreenTip* TipOf(const QWidget* aControl) const;

    // Shows the tip of aControl at aGlobalPos (what resting the mouse on it does).
    void ShowTip(QWidget* aControl, const QPoint& aGlobalPos);
    void HideTip();
    // The tip's window while shown, else null.
    QFrame* ShownTip() const;

  protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

  private:
    std::map<const QWidget*, TScreenTip> fTips;
    QPointer<QFrame> fWindow;
    QTimer fHide;
};

}  // namespace pzw
