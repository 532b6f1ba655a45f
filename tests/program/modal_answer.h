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
#include <iostream>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/ribbon.h"

namespace pzw::test {

class TModalAnswerer {
  public:
    // aFile: the name typed into the next file dialog (none: every modal window is closed
    // unasked); aBoundMs: how long a modal window may stay open before it is cancelled. Of
    // answerers alive at once only the newest acts, so that one spanning a whole sitting leaves
    // the dialogs of a step to the step's own.
    explicit TModalAnswerer(std::filesystem::path aFile = {}, int aBoundMs = 10000)
        : fFile(std::move(aFile)), fMaxTicks(aBoundMs / kTickMs), fOuter(Innermost()) {
        Innermost() = this;
        fPoll.setInterval(kTickMs);
        QObject::connect(&fPoll, &QTimer::timeout, [this] {
            if (Innermost() == this) Tick();
        });
        fPoll.start();
    }
    ~TModalAnswerer() { Innermost() = fOuter; }
    TModalAnswerer(const TModalAnswerer&) = delete;
    TModalAnswerer& operator=(const TModalAnswerer&) = delete;

    // Whether Enter was pressed in a file dialog showing the name.
    bool Answered() const { return fAnswered; }
    // The windows closed unasked: the class, the title and a message box's text.
    const std::vector<std::string>& Others() const { return fOthers; }

  private:
    static constexpr int kTickMs = 50;
    static constexpr int kSteadyTicks = 4;

    static TModalAnswerer*& Innermost() {
        static TModalAnswerer* innermost = nullptr;
        return innermost;
    }

    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        const bool another = fAnswered && dialog != fDialog;
        if (!dialog || !name || fFile.empty() || another || ++fTicks > fMaxTicks) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            std::string seen = std::string(modal->metaObject()->className()) + " \"" +
                               modal->windowTitle().toStdString() + "\"";
            if (box) seen += ": " + box->text().toStdString();
            if (name) seen += ": " + name->text().toStdString();
            std::cerr << "closed unasked: " << seen << "\n";
            fOthers.push_back(seen);
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            else
                modal->close();
            return;
        }
        // As a user would: type the name; while the completer's list of names is open, Escape
        // closes it (the keyboard belongs to the list then); Enter saves once the name has stood
        // a moment without the list (the list opens a little after the typing). A dialog still
        // open after Enter (the list took it) goes round again.
        const QString wanted = QString::fromStdString(fFile.string());
        if (name->text() != wanted) {
            name->selectAll();
            QTest::keyClicks(name, wanted);
            fSteady = 0;
        } else if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible()) {
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
            fSteady = 0;
        } else if (++fSteady >= kSteadyTicks) {
            fAnswered = true;
            fDialog = dialog;
            fSteady = 0;
            QTest::keyClick(name, Qt::Key_Return);
        }
    }

    std::filesystem::path fFile;
    int fMaxTicks;
    int fTicks = 0;
    int fSteady = 0;
    bool fAnswered = false;
    QFileDialog* fDialog = nullptr;  // only compared, never used: the one Enter was pressed in
    std::vector<std::string> fOthers;
    TModalAnswerer* fOuter;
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
