#include "app/user_prompts.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/plausibility_window.h"
#include "app/res_text.h"

namespace pzw {

namespace {

// The project files in the dialogs' list of file types.
QString ProjectFilter() {
    return ResText(20038010) + QStringLiteral(" (*.pzwc)");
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
    const QString name =
        QFileDialog::getOpenFileName(aParent, aTitle, QString::fromStdString(aFolder), ProjectFilter());
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

std::optional<std::string> TQtUserPrompts::SaveFileName(QWidget* aParent, const QString& aTitle,
                                                        const std::string& aPreset) {
    // The overwrite question is the window's own (after the extension is set).
    const QString name =
        QFileDialog::getSaveFileName(aParent, aTitle, QString::fromStdString(aPreset), ProjectFilter(),
                                     nullptr, QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty()) return std::nullopt;
    return name.toStdString();
}

}  // namespace pzw
