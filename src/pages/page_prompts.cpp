/*
 * Shows the pages' questions and messages as message boxes that block until answered, and notices
 * as notes at a field. Each call of PagePrompts() looks up the pointer set by SetPagePrompts() and
 * falls back to one shared message box object, so a replacement takes effect from the next call.
 * AskYesNo and Notice have bodies in the base class, so an installed object that leaves them alone
 * still shows the real box or note.
 */
#include "pages/page_prompts.h"

#include <QMessageBox>

#include "app/res_text.h"
#include "pages/editor_note.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// A null parent or an empty window title gives the program name, so the box has a caption in both
// cases.
QString Caption(QWidget* aParent) {
    return aParent && !aParent->window()->windowTitle().isEmpty() ? aParent->window()->windowTitle()
                                                                  : ProgramName();
}

class TMessageBoxPrompts final : public IPagePrompts {
  public:
    void Confirm(QWidget* aParent, int aTextId) override {
        QMessageBox::information(aParent, Caption(aParent), ResText(aTextId), QMessageBox::Ok);
    }
    bool AskOKCancel(QWidget* aParent, int aTextId) override {
        return QMessageBox::question(aParent, Caption(aParent), ResText(aTextId),
                                     QMessageBox::Ok | QMessageBox::Cancel,
                                     QMessageBox::Ok) == QMessageBox::Ok;
    }
    TAnswer AskYesNoCancel(QWidget* aParent, int aTextId) override {
        switch (QMessageBox::question(aParent, Caption(aParent), ResText(aTextId),
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                                      QMessageBox::No)) {
            case QMessageBox::Yes:
                return TAnswer::Yes;
            case QMessageBox::No:
                return TAnswer::No;
            // Escape and the box's close button count as Cancel in Qt, so they end here and not at
            // the default button No.
            default:
                return TAnswer::Cancel;
        }
    }
    void Warn(QWidget* aParent, int aTextId) override {
        QMessageBox::warning(aParent, Caption(aParent), ResText(aTextId), QMessageBox::Ok);
    }
};

IPagePrompts*& Installed() {
    static IPagePrompts* installed = nullptr;
    return installed;
}

}  // namespace

bool IPagePrompts::AskYesNo(QWidget* aParent, const QString& aQuestion) {
    return QMessageBox::question(aParent, Caption(aParent), aQuestion, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

void IPagePrompts::Notice(QWidget* aAt, int aTextId) {
    ShowEditorNote(aAt, ResText(aTextId));
}

IPagePrompts& PagePrompts() {
    static TMessageBoxPrompts boxes;
    IPagePrompts* installed = Installed();
    return installed ? *installed : boxes;
}

void SetPagePrompts(IPagePrompts* aPrompts) {
    Installed() = aPrompts;
}

}  // namespace pzw
