// The questions and messages of the pages and their dialogs, behind one interface, so that a
// page's decisions can be driven without a person at the screen. The pages name each message
// by its text id; the program's prompts fetch the text from the language files and show a
// message box, or, for a notice, a note at the field. Main thread only.
#pragma once

class QString;
class QWidget;

namespace pzw {

class IPagePrompts {
  public:
    enum class TAnswer { Yes, No, Cancel };

    virtual ~IPagePrompts() = default;
    // A confirmation box with an OK button only.
    virtual void Confirm(QWidget* aParent, int aTextId) = 0;
    // A confirmation box with OK and Cancel, OK the default button; true for OK.
    virtual bool AskOKCancel(QWidget* aParent, int aTextId) = 0;
    // A confirmation box with Yes, No and Cancel, No the default button.
    virtual TAnswer AskYesNoCancel(QWidget* aParent, int aTextId) = 0;
    // A question box of aQuestion (a text already put together) with Yes and No, No the
    // default button; true for Yes.
    virtual bool AskYesNo(QWidget* aParent, const QString& aQuestion);
    // A warning box with an OK button.
    virtual void Warn(QWidget* aParent, int aTextId) = 0;
    // What an edit changed besides (an influence length reset, depths recomputed), told while
    // the user types on: a note at aAt that takes no keyboard and waits for no answer
    // (pages/editor_note.h).
    virtual void Notice(QWidget* aAt, int aTextId);
};

// The prompts every page uses: the installed ones, else message boxes.
IPagePrompts& PagePrompts();
// Installs aPrompts (not owned; it must outlive its use); null puts the message boxes back.
void SetPagePrompts(IPagePrompts* aPrompts);

}  // namespace pzw
