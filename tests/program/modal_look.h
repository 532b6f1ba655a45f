// A look at the next modal window a command opens, for the tests that drive Qt's own dialogs and
// message boxes.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace pzw::test {

// Runs aLook on the next modal window when it shows (within five seconds of the call); the
// window is closed a second later unless aLook's answer closed it.
inline void OnNextModal(std::function<void(QWidget&)> aLook) {
    auto* poll = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, [poll, ticks, aLook = std::move(aLook)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && ++*ticks < 100) return;
        poll->stop();
        poll->deleteLater();
        if (!modal) return;
        aLook(*modal);
        QPointer<QWidget> looked(modal);
        QTimer::singleShot(1000, [looked] {
            if (!looked || QApplication::activeModalWidget() != looked) return;
            if (auto* dialog = qobject_cast<QDialog*>(looked.data()))
                dialog->reject();
            else
                looked->close();
        });
    });
    poll->start(50);
}

}  // namespace pzw::test
