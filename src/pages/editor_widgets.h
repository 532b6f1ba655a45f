// The editors of the pages and dialogs: small widgets on the Qt controls that report entering,
// leaving, clicks, key presses, wheel turns and user changes in one uniform way, so that one
// binder can route every editor's events to its handlers.
//
// Every editor has an event hub (Events()) whose signals the binders connect to. Focus that
// moves to another window (a message box, a menu, a drop-down list) is neither a leave nor an
// enter: an editor commits only when the focus moves inside its own window, so a message box
// shown during a change notification never commits the editor that had the focus.
//
// Programmatic changes are made under a signal blocker (TEditorSignalBlocker) and never report
// a user change. Every control carries its item id as its Tag (a dynamic property), like the
// controls of the window definitions.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVariant>
#include <QWheelEvent>
#include <optional>
#include <vector>

#include "pages/number_format.h"

class QButtonGroup;

namespace pzw {

// The item id of a control (0 when none was set).
int Tag(const QObject* aControl);
void SetTag(QObject* aControl, int aTag);

// Whether a focus change with this reason can enter or leave an editor: changes to and from
// other windows and drop-down lists do not.
bool IsEditorFocusChange(Qt::FocusReason aReason);

// The signals every editor gives.
class TEditorEvents : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

  signals:
    void entered();
    // The focus came (any way that counts); the next click may select the whole text.
    void focusChanged();
    void exited();
    void clicked();
    // A key; a handler that sets *aKey to 0 swallows it.
    void keyPressed(int* aKey);
    // A wheel turn at aGlobalPos; a handler that sets *aDiscard drops it silently.
    void wheelTurned(QPoint aGlobalPos, bool* aDiscard);
    // The user changed the value (list selection, check state, spin value, date).
    void changed();
    // An arrow of a spin edit was used.
    void stepped();
};

// Blocks the signals of an editor and of its event hub for its lifetime.
class TEditorSignalBlocker {
  public:
    template <class TEditor>
    explicit TEditorSignalBlocker(TEditor* aEditor) : fWidget(aEditor), fEvents(aEditor->Events()) {}

  private:
    QSignalBlocker fWidget;
    QSignalBlocker fEvents;
};

// The common behaviour on top of a Qt control: focus, clicks, keys and wheel reported through
// the hub.
template <class TBase>
class TEditorMixin : public TBase {
  public:
    explicit TEditorMixin(QWidget* aParent = nullptr) : TBase(aParent), fEvents(new TEditorEvents(this)) {}
    TEditorEvents* Events() const { return fEvents; }

  protected:
    // Hooks of the editors that change their text between editing and display.
    virtual void BeforeEnter() {}
    virtual void BeforeExit() {}

    // The window's focus coming back (after a message box, a menu or a drop-down list) is no
    // new enter, and its going away no leave: the editor stays entered meanwhile. The first
    // focus a window gives when it opens is an enter.
    void focusInEvent(QFocusEvent* aEvent) override {
        TBase::focusInEvent(aEvent);
        if (fEntered && !IsEditorFocusChange(aEvent->reason())) return;
        fEntered = true;
        BeforeEnter();
        emit fEvents->focusChanged();
        emit fEvents->entered();
    }
    void focusOutEvent(QFocusEvent* aEvent) override {
        TBase::focusOutEvent(aEvent);
        if (!fEntered || !IsEditorFocusChange(aEvent->reason())) return;
        fEntered = false;
        BeforeExit();
        emit fEvents->exited();
    }
    void mouseReleaseEvent(QMouseEvent* aEvent) override {
        TBase::mouseReleaseEvent(aEvent);
        emit fEvents->clicked();
    }
    void keyPressEvent(QKeyEvent* aEvent) override;
    void wheelEvent(QWheelEvent* aEvent) override;

  private:
    TEditorEvents* fEvents;
    bool fEntered = false;
};

template <class TBase>
void TEditorMixin<TBase>::keyPressEvent(QKeyEvent* aEvent) {
    int key = aEvent->key();
    emit fEvents->keyPressed(&key);
    if (key == 0) {
        aEvent->accept();
        return;
    }
    TBase::keyPressEvent(aEvent);
}

// A dropped wheel turn goes on to the parent (the page scrolls), the editor keeps its value.
template <class TBase>
void TEditorMixin<TBase>::wheelEvent(QWheelEvent* aEvent) {
    bool discard = false;
    emit fEvents->wheelTurned(aEvent->globalPosition().toPoint(), &discard);
    if (discard) {
        aEvent->ignore();
        return;
    }
    TBase::wheelEvent(aEvent);
}

// A number edit: a value with a number of decimals, limits and a unit suffix. Focused it shows
// the edit format ("12.5"), else the display format ("12.5 mm"; a value too long for the edit
// shows its first digits and the whole text as its tip). Leaving it reads the typed text: text
// that is no number leaves the value as it was, a value outside a switched-on limit becomes the
// limit, and either is said in a note at the edit (the field, what was typed, the value now).
// It can show a text instead of a number (display format none), and look like a read-only
// label.
class TNumberEdit : public TEditorMixin<QLineEdit> {
    Q_OBJECT
  public:
    explicit TNumberEdit(QWidget* aParent = nullptr);

    const TNumberFormat& NumberFormat() const { return fFormat; }
    // The format; the shown text follows.
    void SetNumberFormat(const TNumberFormat& aFormat);
    double Value() const { return fValue; }
    // Shows aValue; reports nothing.
    void SetValue(double aValue);
    // Shows aText instead of a number until the next number format or value.
    void SetTextValue(const QString& aText);
    bool IsTextMode() const { return fTextMode; }
    // Reads the typed text into the value now (what leaving the edit does).
    void CommitText();

  protected:
    void BeforeEnter() override;
    void BeforeExit() override;

  private:
    void ShowValue();

    TNumberFormat fFormat;
    double fValue = 0;
    bool fTextMode = false;
    QString fTextModeText;
    // Between entering and leaving: the edit format is shown.
    bool fEditing = false;
    // The tip shows the whole value, which the edit cuts.
    bool fCutTip = false;
};

// A one-line text edit.
class TTextEdit : public TEditorMixin<QLineEdit> {
    Q_OBJECT
  public:
    using TEditorMixin::TEditorMixin;
};

// A multi-line text edit.
class TMemoEdit : public TEditorMixin<QPlainTextEdit> {
    Q_OBJECT
  public:
    using TEditorMixin::TEditorMixin;
};

// A spin edit: changed on every value change, stepped on the arrows.
class TSpinEdit : public TEditorMixin<QSpinBox> {
    Q_OBJECT
  public:
    explicit TSpinEdit(QWidget* aParent = nullptr);
    void stepBy(int aSteps) override;
};

// A list: each entry carries its value (a length in millimetres, an enumeration ordinal, a
// profile id), never known by its position alone; entries may have a picture.
class TComboEdit : public TEditorMixin<QComboBox> {
    Q_OBJECT
  public:
    explicit TComboEdit(QWidget* aParent = nullptr);
    void AddEntry(const QString& aText, const QVariant& aValue, const QIcon& aIcon = {});
    // The index of the first entry whose value, read as text, equals aValue; -1 when none.
    int IndexOfValue(const QVariant& aValue) const;
    // The value of the selected entry (invalid without a selection).
    QVariant Value() const;
    // Whether the drop-down list is open.
    bool IsListOpen() const { return fListOpen; }
    void showPopup() override;
    void hidePopup() override;

  private:
    bool fListOpen = false;
};

// A check box: changed whenever its state toggles.
class TCheckEdit : public TEditorMixin<QCheckBox> {
    Q_OBJECT
  public:
    explicit TCheckEdit(QWidget* aParent = nullptr);
};

// A radio button: changed when it becomes checked.
class TRadioEdit : public TEditorMixin<QRadioButton> {
    Q_OBJECT
  public:
    explicit TRadioEdit(QWidget* aParent = nullptr);
};

// A date edit with a calendar drop-down.
class TDateEdit : public TEditorMixin<QDateEdit> {
    Q_OBJECT
  public:
    explicit TDateEdit(QWidget* aParent = nullptr);
};

// A group of radio buttons; the selected item's index is its value.
class TRadioGroupEdit : public TEditorMixin<QGroupBox> {
    Q_OBJECT
  public:
    explicit TRadioGroupEdit(QWidget* aParent = nullptr);
    void AddItem(const QString& aText);
    int ItemCount() const;
    QRadioButton* Item(int aIndex) const;
    int ItemIndex() const;
    // Selects an item (-1: none); reports like a user click unless signals are blocked.
    void SetItemIndex(int aIndex);

  private:
    QButtonGroup* fGroup;
    std::vector<QRadioButton*> fItems;
};

}  // namespace pzw
