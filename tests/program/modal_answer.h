// Helpers of the tests that drive the program's window as a user does: an answerer of the modal
// windows a command opens (a save or open dialog gets a name typed into it, anything else is
// noted and closed; nothing stays open longer than a bound, so that a test fails instead of
// waiting), the ribbon button of a command and a click on an entry of a start tab's menu.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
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
        : fFile(std::move(aFile)), fBoundMs(aBoundMs), fOuter(Innermost()) {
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

    // Whether the accept button of a file dialog was clicked while the dialog would take the name.
    bool Answered() const { return fAnswered; }
    // The windows closed unasked: the class, the title and a message box's text.
    const std::vector<std::string>& Others() const { return fOthers; }

  private:
    static constexpr int kTickMs = 50;
    static constexpr int kSteadyTicks = 4;
    // How long the answerer waits for a dialog to become the active window before it asks for
    // that itself (a window manager would give it the keyboard when it opens).
    static constexpr int kActivateMs = 1000;

    static TModalAnswerer*& Innermost() {
        static TModalAnswerer* innermost = nullptr;
        return innermost;
    }

    static QString Normal(const QString& aFile) {
        return QDir::cleanPath(QFileInfo(aFile).absoluteFilePath());
    }

    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (dialog != fSeen) {
            // The bound runs on the clock from the moment a window is first seen, so that a
            // starved timer does not stretch it.
            fSeen = dialog;
            fOpen.start();
            fAsked.invalidate();
            fSteady = 0;
        }
        auto* name = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>("buttonBox") : nullptr;
        QPushButton* accept = nullptr;
        if (buttons)
            accept =
                buttons->button(dialog->acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                                : QDialogButtonBox::Open);
        const bool another = fAnswered && dialog != fDialog;
        if (!dialog || !name || !accept || fFile.empty() || another || fOpen.hasExpired(fBoundMs)) {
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
        // The dialog takes the keyboard only once it is on the screen and the active window:
        // a name typed before that goes to an editor without focus, and the dialog then keeps
        // the folders the partial names matched selected (its answer is the first of them, not
        // the name). Without a window manager the activation can come late or not at all.
        if (!dialog->isVisible() || !dialog->windowHandle() || !dialog->windowHandle()->isExposed()) return;
        if (QApplication::activeWindow() != dialog) {
            if (!fAsked.isValid() || fAsked.hasExpired(kActivateMs)) {
                dialog->activateWindow();
                fAsked.start();
            }
            fSteady = 0;
            return;
        }
        // As a user would: click into the name, type it; while the completer's list of names is
        // open, Escape closes it (the keyboard belongs to the list then); the accept button is
        // clicked once the dialog's own answer is the name and has stood a moment without the
        // list (the list opens a little after the typing). A dialog still open after the click
        // goes round again.
        const QString wanted = QString::fromStdString(fFile.string());
        const QStringList chosen = dialog->selectedFiles();
        const bool takesName = chosen.size() == 1 && Normal(chosen.front()) == Normal(wanted);
        if (!name->hasFocus()) {
            QTest::mouseClick(name, Qt::LeftButton);
            fSteady = 0;
        } else if (name->text() != wanted || !takesName) {
            name->selectAll();
            QTest::keyClicks(name, wanted);
            fSteady = 0;
        } else if (QCompleter* completer = name->completer(); completer && completer->popup()->isVisible()) {
            QTest::keyClick(completer->popup(), Qt::Key_Escape);
            fSteady = 0;
        } else if (!accept->isEnabled()) {
            fSteady = 0;
        } else if (++fSteady >= kSteadyTicks) {
            fAnswered = true;
            fDialog = dialog;
            fSteady = 0;
            QTest::mouseClick(accept, Qt::LeftButton);
        }
    }

    std::filesystem::path fFile;
    int fBoundMs;
    int fSteady = 0;
    bool fAnswered = false;
    QFileDialog* fDialog = nullptr;  // only compared, never used: the one whose button was clicked
    QFileDialog* fSeen = nullptr;    // only compared, never used: the dialog of fOpen
    QElapsedTimer fOpen;             // since the modal window was first seen
    QElapsedTimer fAsked;            // since the dialog was last asked to become active
    std::vector<std::string> fOthers;
    TModalAnswerer* fOuter;
    QTimer fPoll;
};

// An entry of a menu of the start tab clicked as a user does (the menu popped up at its
// button's place, the entry clicked).
inline void ClickEntry(QMenu* aMenu, const QString& aName) {
    ASSERT_NE(aMenu, nullptr);
    QAction* entry = aMenu->findChild<QAction*>(aName);
    ASSERT_NE(entry, nullptr) << aName.toStdString();
    aMenu->popup(QPoint(10, 10));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(aMenu));
    QTest::mouseClick(aMenu, Qt::LeftButton, {}, aMenu->actionGeometry(entry).center());
    // the entry's command runs queued
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The button of a command in the groups of the start tab (null when none shows it).
inline QToolButton* RibbonButton(TPZWMainForm& aWindow, const QString& aAction) {
    for (TRibbonGroup* group : aWindow.Ribbon()->Groups(aWindow.StartTabIndex()))
        for (QToolButton* button : group->findChildren<QToolButton*>())
            if (button->defaultAction() && button->defaultAction()->objectName() == aAction) return button;
    return nullptr;
}

}  // namespace pzw::test
