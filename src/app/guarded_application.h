// The program's application object: every event goes through Deliver, so that an error a handler
// lets through is shown to the user and the event loop goes on (nothing ends the program with
// unsaved work).
#pragma once

#include <QApplication>
#include <exception>
#include <functional>

namespace pzw {

class TGuardedApplication final : public QApplication {
  public:
    using QApplication::QApplication;
    bool notify(QObject* aReceiver, QEvent* aEvent) override;

    // Runs aDeliver; an error it raises is written to stderr and shown in a message box (one at
    // a time: an error while the box for an earlier one is up is only written), and the answer
    // is false.
    static bool Deliver(const std::function<bool()>& aDeliver);

  private:
    static void ShowUnexpectedError(const std::exception& aError);
};

}  // namespace pzw
