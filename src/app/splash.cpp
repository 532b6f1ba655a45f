/*
 * Shows a start picture that fades in, stays for a while, fades out and then closes itself.
 * TSplashFade holds the phase and the opacity and knows nothing of windows; TfrmSplash drives it
 * with a timer. Showing the dialog starts the timer, and each Step advances the fade, applies the
 * opacity and starts the timer again until the phase is Done.
 */
#include "app/splash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "app/res_text.h"

namespace pzw {

int TSplashFade::Interval() const {
    switch (fPhase) {
        case TPhase::FadeIn:
        case TPhase::FadeOut:
            return kFadeInterval;
        case TPhase::Hold:
            return kHoldInterval;
        case TPhase::Done:
            break;
    }
    // Done needs no further tick; Step starts no timer in that phase.
    return 0;
}

void TSplashFade::Tick() {
    switch (fPhase) {
        case TPhase::FadeIn:
            fAlpha += 10;
            // Steps of 10 do not meet 255 exactly, so the end is set: 240 goes to 250, which is
            // above 244 and becomes 255.
            if (fAlpha > 244) {
                fAlpha = 255;
                fPhase = TPhase::Hold;
            }
            break;
        case TPhase::Hold:
            fPhase = TPhase::FadeOut;
            break;
        case TPhase::FadeOut:
            fAlpha -= 10;
            // From 255 the values run 245, 235 and so on to 15; the 25th tick gives 5, which
            // becomes 0 and ends the fade.
            if (fAlpha <= 10) {
                fAlpha = 0;
                fPhase = TPhase::Done;
            }
            break;
        case TPhase::Done:
            break;
    }
}

TfrmSplash::TfrmSplash(QWidget* aParent) : QDialog(aParent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("frmSplash");
    setFixedSize(800, 600);
    // Transparent before it is first shown, so that the window does not flash up ahead of the
    // fade.
    setWindowOpacity(0);
    // Single shot, because the interval differs by phase and is asked for anew after every tick.
    fTimer.setSingleShot(true);
    connect(&fTimer, &QTimer::timeout, this, &TfrmSplash::Step);
}

void TfrmSplash::showEvent(QShowEvent* aEvent) {
    QDialog::showEvent(aEvent);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    fTimer.start(fFade.Interval());
}

void TfrmSplash::Step() {
    fFade.Tick();
    setWindowOpacity(fFade.Alpha() / 255.0);
    if (fFade.Phase() == TSplashFade::TPhase::Done)
        accept();
    else
        fTimer.start(fFade.Interval());
}

void TfrmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(24, 60, 110));
    sky.setColorAt(1, QColor(10, 24, 48));
    p.fillRect(rect(), sky);
    // A column in a slab with its stud rails, seen from above.
    const QPointF centre(580, 250);
    p.setPen(QPen(QColor(120, 150, 190), 2));
    p.setBrush(QColor(60, 90, 130));
    p.drawRect(QRectF(centre - QPointF(170, 170), QSizeF(340, 340)));
    p.setPen(QPen(QColor(230, 80, 50), 5));
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        const QPointF dir(std::cos(angle), std::sin(angle));
        p.drawLine(centre + dir * 48, centre + dir * 160);
        p.setBrush(QColor(250, 210, 80));
        // The studs sit at 68, 96, 124 and 152 from the centre. With a radius of 7 the last
        // reaches 159, just inside the rail's end at 160.
        for (int stud = 0; stud < 4; ++stud) p.drawEllipse(centre + dir * (68 + stud * 28), 7, 7);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 205, 215));
    // Drawn after the rails, so the column lies on top of their inner ends.
    p.drawRect(QRectF(centre - QPointF(34, 34), QSizeF(68, 68)));
    // The program's name and version.
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(34);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRectF(40, 450, 720, 70), Qt::AlignLeft | Qt::AlignVCenter, ResText(400048));
    QFont small = font();
    small.setPointSize(13);
    p.setFont(small);
    p.drawText(QRectF(44, 520, 720, 40), Qt::AlignLeft | Qt::AlignVCenter,
               ResText(20037005) + QStringLiteral(" ") + QCoreApplication::applicationVersion());
}

}  // namespace pzw
