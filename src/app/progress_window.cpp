/*
 * Shows the progress of a task in a small window and mirrors it on the desktop's launcher entry
 * over D-Bus. The setters for range, position and marquee store their value and call Apply, which
 * turns it into a bar position and passes the fraction to TTaskbarProgress. Showing and hiding the
 * window switches the launcher display on and off.
 */
#include "app/progress_window.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace pzw {

namespace {

// The bar counts in thousandths of the range, so that fractional positions show.
constexpr int kSteps = 1000;

}  // namespace

// An unchanged state sends nothing, so a hide followed by the destructor gives a single "off"
// signal.
void TTaskbarProgress::SetOn(bool aOn) {
    if (fOn == aOn) return;
    fOn = aOn;
    Send();
}

// While off, the fraction is only remembered; SetOn(true) then sends the latest one.
void TTaskbarProgress::SetProgress(double aFraction) {
    fFraction = std::clamp(aFraction, 0.0, 1.0);
    if (fOn) Send();
}

// Without a session bus this does nothing and the window works on its own. The signal is a
// broadcast, so no answer is awaited.
void TTaskbarProgress::Send() const {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return;
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/com/canonical/unity/launcherentry/pzw"),
                                                     QStringLiteral("com.canonical.Unity.LauncherEntry"),
                                                     QStringLiteral("Update"));
    // The application's desktop file name is set without its suffix, so ".desktop" is added here.
    const QString desktopFile = QGuiApplication::desktopFileName().isEmpty()
                                    ? QStringLiteral("PZWCalculation.desktop")
                                    : QGuiApplication::desktopFileName() + QStringLiteral(".desktop");
    signal << QStringLiteral("application://") + desktopFile
           << QVariantMap{{QStringLiteral("progress"), fFraction}, {QStringLiteral("progress-visible"), fOn}};
    bus.send(signal);
}

TfrmCommonProgress::TfrmCommonProgress(QWidget* aParent) : TfrmCustom(aParent) {
    setObjectName("frmCommonProgress");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    fStatus = new QLabel(this);
    fStatus->setObjectName("lblStatus");
    fBar = new QProgressBar(this);
    fBar->setObjectName("pbProgress");
    fBar->setTextVisible(false);
    layout->addWidget(fStatus);
    layout->addWidget(fBar);
    resize(336, 82);
    Apply();
}

// Covers destruction while still visible: once this destructor is done, the hideEvent override can
// no longer be called.
TfrmCommonProgress::~TfrmCommonProgress() {
    fTaskbar.SetOn(false);
}

QString TfrmCommonProgress::LabelCaption() const {
    return fStatus->text();
}

void TfrmCommonProgress::SetLabelCaption(const QString& aText) {
    fStatus->setText(aText);
}

double TfrmCommonProgress::ProgressMin() const {
    return fMin;
}

void TfrmCommonProgress::SetProgressMin(double aValue) {
    fMin = aValue;
    Apply();
}

double TfrmCommonProgress::ProgressMax() const {
    return fMax;
}

void TfrmCommonProgress::SetProgressMax(double aValue) {
    fMax = aValue;
    Apply();
}

double TfrmCommonProgress::ProgressCurrent() const {
    return fCurrent;
}

void TfrmCommonProgress::SetProgressCurrent(double aValue) {
    fCurrent = aValue;
    Apply();
}

void TfrmCommonProgress::SetProgressMarquee(bool aValue) {
    fMarquee = aValue;
    Apply();
}

// With a range of 10 to 30 and a position of 15 the fraction is 5/20 = 0.25 and the bar stands at
// 250. An empty or reversed range gives 0 and avoids the division. In marquee mode the range 0 to
// 0 makes Qt show a busy bar, and the launcher keeps its last fraction.
void TfrmCommonProgress::Apply() {
    if (fMarquee) {
        fBar->setRange(0, 0);
        return;
    }
    fBar->setRange(0, kSteps);
    const double span = fMax - fMin;
    const double fraction = span > 0 ? std::clamp((fCurrent - fMin) / span, 0.0, 1.0) : 0.0;
    fBar->setValue(static_cast<int>(std::lround(fraction * kSteps)));
    fTaskbar.SetProgress(fraction);
}

void TfrmCommonProgress::ShowOver(QWidget* aOver) {
    if (aOver) {
        const QRect over = aOver->frameGeometry();
        move(over.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // Paints at once, without waiting for the event loop to get round to it.
    repaint();
}

// Leaves the activation alone when a third window of the program has it, such as a dialog opened
// meanwhile. The focus is restored only to a visible widget that belongs to aWindow.
void TfrmCommonProgress::GiveKeyboardBack(QWidget* aWindow, QWidget* aFocus) const {
    if (!aWindow || !aWindow->isVisible()) return;
    const QWidget* active = QApplication::activeWindow();
    if (active && active != this && active != aWindow) return;
    aWindow->activateWindow();
    if (aFocus && aFocus->isVisible() && aFocus->window() == aWindow) aFocus->setFocus(Qt::OtherFocusReason);
}

void TfrmCommonProgress::showEvent(QShowEvent* aEvent) {
    TfrmCustom::showEvent(aEvent);
    fTaskbar.SetOn(true);
}

void TfrmCommonProgress::hideEvent(QHideEvent* aEvent) {
    TfrmCustom::hideEvent(aEvent);
    fTaskbar.SetOn(false);
}

}  // namespace pzw
