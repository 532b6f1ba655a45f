#include "app/user_prompts.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "app/plausibility_window.h"
#include "app/res_text.h"

namespace pzw {

namespace {

// The project files in the dialogs' list of file types.
QString ProjectFilter() {
    return ResText(20038010) + QStringLiteral(" (*.pzwc)");
}

// Runs a file dialog with the keyboard in its name field and the name there selected, so that a
// typed name replaces it (a dialog of the desktop's own has no such field and keeps its way).
// Qt's own dialog (6.4) gives the field the focus and selects the name when it shows; this holds
// it whatever the dialog's version does. The chosen file; empty when cancelled.
QString RunFileDialog(QFileDialog& aDialog) {
    QTimer::singleShot(0, &aDialog, [&aDialog] {
        if (auto* name = aDialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) {
            name->setFocus(Qt::OtherFocusReason);
            name->selectAll();
        }
    });
    if (aDialog.exec() != QDialog::Accepted || aDialog.selectedFiles().isEmpty()) return {};
    return aDialog.selectedFiles().front();
}

}  // namespace

IUserPrompts::TAnswer TQtUserPrompts::AskYesNoCancel(QWidget* aParent, const QString& aQuestion) {
    switch (QMessageBox::question(aParent, ProgramName(), aQuestion,
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return TAnswer::Yes;
        case QMessageBox::No:
            return TAnswer::No;
        default:
            return TAnswer::Cancel;
    }
}

bool TQtUserPrompts::AskYesNo(QWidget* aParent, const QString& aQuestion, bool aWarning) {
    const auto buttons = QMessageBox::Yes | QMessageBox::No;
    const auto answer = aWarning ? QMessageBox::warning(aParent, ProgramName(), aQuestion, buttons)
                                 : QMessageBox::question(aParent, ProgramName(), aQuestion, buttons);
    return answer == QMessageBox::Yes;
}

void TQtUserPrompts::Inform(QWidget* aParent, const QString& aText) {
    QMessageBox::information(aParent, ProgramName(), aText);
}

void TQtUserPrompts::Error(QWidget* aParent, const QString& aText) {
    QMessageBox::critical(aParent, ProgramName(), aText);
}

int TQtUserPrompts::AskChoice(QWidget* aParent, const QString& aTitle, const QString& aText,
                              const QString& aFirst, const QString& aSecond) {
    QMessageBox box(QMessageBox::Question, aTitle.isEmpty() ? ProgramName() : aTitle, aText,
                    QMessageBox::NoButton, aParent);
    QPushButton* first = box.addButton(aFirst, QMessageBox::AcceptRole);
    QPushButton* second = box.addButton(aSecond, QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    box.exec();
    if (box.clickedButton() == first) return 1;
    if (box.clickedButton() == second) return 2;
    return 0;
}

void TQtUserPrompts::ShowInputMessages(QWidget* aParent, const TPlausibilityList& aList) {
    TfrmAusgabePlausibility window(&aList, aParent);
    window.exec();
}

std::optional<std::string> TQtUserPrompts::OpenFileName(QWidget* aParent, const QString& aTitle,
                                                        const std::string& aFolder) {
    QFileDialog dialog(aParent, aTitle, QString::fromStdString(aFolder), ProjectFilter());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    const QString name = RunFileDialog(dialog);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> TQtUserPrompts::SaveFileName(QWidget* aParent, const QString& aTitle,
                                                        const std::string& aPreset) {
    // The overwrite question is the window's own (after the extension is set).
    QFileDialog dialog(aParent, aTitle, QString::fromStdString(aPreset), ProjectFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    const QString name = RunFileDialog(dialog);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

}  // namespace pzw
