/*
 * Catches standard exceptions that leave an event handler, logs them and shows one message box at
 * a time, while the failed event counts as not handled.
 */
#include "app/guarded_application.h"

#include <QMessageBox>
#include <cstdio>
#include <string>

#include "platform/file_faults.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// The message box runs its own event loop, so another error can arrive before it closes; this flag
// then keeps a second box from opening.
bool gShowing = false;

}  // namespace

bool TGuardedApplication::notify(QObject* aReceiver, QEvent* aEvent) {
    return Deliver([&] { return QApplication::notify(aReceiver, aEvent); });
}

bool TGuardedApplication::Deliver(const std::function<bool()>& aDeliver) {
    try {
        return aDeliver();
    } catch (const std::exception& e) {
        ShowUnexpectedError(e);
    }
    return false;
}

void TGuardedApplication::ShowUnexpectedError(const std::exception& aError) {
    std::fprintf(stderr, "PZWCalculation: %s\n", aError.what());
    if (gShowing) return;
    gShowing = true;
    // The reason where it is one of the known kinds; the error's own text is for stderr only.
    std::string text = GetRes(20037843);
    if (const TFileFault fault = FaultOfException(aError); fault != TFileFault::Unknown)
        text += "\n" + FileFaultText(fault);
    QMessageBox::critical(activeWindow(), applicationName(), QString::fromStdString(text));
    gShowing = false;
}

}  // namespace pzw
