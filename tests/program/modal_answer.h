// Helpers of the tests that drive the program's window as a user does: an answerer of the modal
// windows a command opens (a save or open dialog gets a name typed into it, anything else is
// noted and closed; nothing stays open longer than a bound, so that a test fails instead of
// waiting) and the ribbon button of a command.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/ribbon.h"

namespace pzw::test {

class TModalAnswerer {
  public:
    // aFile: the name typed into the next file dialog; aBoundMs: how long a modal window may
    // stay open before it is cancelled.
    explicit TModalAnswerer(std::filesystem::path aFile = {}, int aBoundMs = 10000)
        : fFile(std::move(aFile)), fMaxTicks(aBoundMs / kTickMs) {
        fPoll.setInterval(kTickMs);
        QObject::connect(&fPoll, &QTimer::timeout, [this] { Tick(); });
        fPoll.start();
    }

    // Whether Enter was pressed in a file dialog showing the name.
    bool Answered() const { return fAnswered; }
    // The texts of the message boxes (and the titles of other dialogs) that were closed unasked.
    const std::vector<std::string>& Others() const { return fOthers; }

  private:
    static constexpr int kTickMs = 50;

    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!dialog || !name || fFile.empty() || fAnswered || ++fTicks > fMaxTicks) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            fOthers.push_back((box ? box->text() : modal->windowTitle()).toStdString());
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            else
                modal->close();
            return;
        }
        // As a user would: type the name; while the completer's list of names is open, Escape
        // closes it (the keyboard belongs to the list then); Enter saves.
        const QString wanted = QString::fromStdString(fFile.string());
        if (name->text() != wanted) {
            name->selectAll();
            QTest::keyClicks(name, wanted);
        } else if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible()) {
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
        } else {
            fAnswered = true;
            fTicks = 0;
            QTest::keyClick(name, Qt::Key_Return);
        }
    }

    std::filesystem::path fFile;
    int fMaxTicks;
    int fTicks = 0;
    bool fAnswered = false;
    std::vector<std::string> fOthers;
    QTimer fPoll;
};

// The button of a command in the groups of the start tab (null when none shows it).
inline QToolButton* RibbonButton(TPZWMainForm& aWindow, const QString& aAction) {
    for (TRibbonGroup* group : aWindow.Ribbon()->Groups(aWindow.StartTabIndex()))
        for (QToolButton* button : group->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->objectName() == aAction) return button;
    return nullptr;
}

}  // namespace pzw::test
