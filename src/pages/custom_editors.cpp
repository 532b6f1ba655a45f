/*
 * Ties input widgets to the handlers of one TCustomEditors object. An InitCx call tags the editor,
 * drops its earlier connections to this object and connects its events (enter, change, exit,
 * click, key, wheel, as the kind needs) to handlers that get the editor as sender; ChangeReaction
 * turns the tag into the last changed item. Number and text edits share one flag, FIsFocusChanged,
 * set when the focus changes and cleared by a number edit's first click. The Silent setters load
 * values with signals blocked, whereas SetItemIndex_NoUserAction lets the change signal through
 * and marks it as not coming from the user.
 */
#include "pages/custom_editors.h"

#include <QAbstractItemView>
#include <QApplication>
#include <algorithm>

namespace pzw {

namespace {

// Longest tab chain walked when the focus moves on.
constexpr int kMaxFocusChainSteps = 10000;

bool IsEnterKey(int aKey) {
    // Qt reports the main Enter key as Key_Return and the one on the keypad as Key_Enter, so both
    // are tested.
    return aKey == Qt::Key_Return || aKey == Qt::Key_Enter;
}

bool CanTakeTabFocus(const QWidget* aWidget, const QWidget* aWindow) {
    // The focus policy is a bit mask: StrongFocus (11) holds the TabFocus bit (1) and passes,
    // ClickFocus (2) does not. Hidden and disabled widgets stay in Qt's focus chain and have to be
    // passed over here. A widget with a focus proxy is skipped because setFocus would hand the
    // focus on to another widget.
    return aWidget->window() == aWindow && aWidget->isVisible() && aWidget->isEnabled() &&
           (aWidget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !aWidget->focusProxy();
}

// Changes an editor's state with its signals blocked, so that nothing is reported.
template <class TEditor, class F>
void Silently(TEditor* aEditor, F aChange) {
    // A null editor is accepted here, so the Silent setters need no check of their own.
    if (!aEditor) return;
    TEditorSignalBlocker block(aEditor);
    aChange(aEditor);
}

// Calls SetNoUserAction(false) on every way out.
struct TNoUserActionGuard {
    TCustomEditors& Editors;
    ~TNoUserActionGuard() { Editors.SetNoUserAction(false); }
};

}  // namespace

// Walks Qt's circular focus chain from the focused widget, or from the window itself when the
// focus lies elsewhere, and focuses the first widget that accepts Tab. The result is false, with
// the focus unmoved, when the window is null or no other widget qualifies.
bool FocusNextControl(QWidget* aWindow) {
    if (!aWindow) return false;
    QWidget* current = QApplication::focusWidget();
    if (!current || current->window() != aWindow) current = aWindow;
    QWidget* w = current;
    for (int step = 0; step < kMaxFocusChainSteps; ++step) {
        w = w->nextInFocusChain();
        // Back at the start means one full lap without a candidate. The step limit ends the walk
        // should the chain not lead back there.
        if (!w || w == current) return false;
        if (CanTakeTabFocus(w, aWindow)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

TCustomEditors::TCustomEditors(QObject* aParent) : QObject(aParent) {}

TCustomEditors::~TCustomEditors() = default;

// The owner's callback takes precedence. Without it the active window is used, then the window of
// the focused widget; the result is null when the application has neither, which FocusNextControl
// accepts.
QWidget* TCustomEditors::GetWindowHandle() {
    if (OnGetWindowHandle) return OnGetWindowHandle();
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->window() : nullptr;
}

// Makes binding repeatable: without it a second InitCx call on the same editor would leave the old
// connections in place and each event would run its handler twice. Connections to other receivers
// are kept.
void TCustomEditors::Unbind(QObject* aEditor, TEditorEvents* aEvents) {
    disconnect(aEvents, nullptr, this, nullptr);
    disconnect(aEditor, nullptr, this, nullptr);
}

// ---- bindings ---------------------------------------------------------------------------------

template <class TEditor>
void TCustomEditors::BindNumberEdit(TEditor* aEdit, int aTag, bool aInDrawing) {
    if (!aEdit) return;
    ApplyTag(aEdit, aTag);
    TEditorEvents* ev = aEdit->Events();
    Unbind(aEdit, ev);
    connect(ev, &TEditorEvents::entered, this, [this, aEdit] { CurrencyEditEnter(aEdit); });
    connect(ev, &TEditorEvents::focusChanged, this, [this] { FIsFocusChanged = true; });
    // An edit placed in the drawing gets no click handler, also tells OnGrafikEditExit when it is
    // left, and is hidden by Enter or Escape instead of passing the focus on.
    if (aInDrawing) {
        connect(ev, &TEditorEvents::exited, this, [this, aEdit] { CurrencyEditGrafikExit(aEdit); });
        connect(ev, &TEditorEvents::keyPressed, this,
                [this, aEdit](int* aKey) { GrafikEditKeyPress(aEdit, *aKey); });
    } else {
        connect(ev, &TEditorEvents::clicked, this, [this, aEdit] { CurrencyEditClick(aEdit); });
        connect(ev, &TEditorEvents::exited, this, [this, aEdit] { CurrencyEditExit(aEdit); });
        connect(ev, &TEditorEvents::keyPressed, this,
                [this, aEdit](int* aKey) { EditKeyPress(aEdit, *aKey); });
    }
}

template <class TEditor>
void TCustomEditors::BindList(TEditor* aBox, int aTag, bool aImage, bool aInDrawing) {
    if (!aBox) return;
    ApplyTag(aBox, aTag);
    // On a repeated binding the old handlers are still connected here, so the selection is cleared
    // with signals blocked. The caller has to select the current entry again after binding.
    SilentSetItemIndex_Combo(aBox, -1);
    TEditorEvents* ev = aBox->Events();
    Unbind(aBox, ev);
    connect(ev, &TEditorEvents::keyPressed, this, [this, aBox](int* aKey) { EditKeyPress(aBox, *aKey); });
    connect(ev, &TEditorEvents::wheelTurned, this,
            [this, aBox](QPoint aPos, bool* aDiscard) { ComboBoxMouseWheel(aBox, aPos, *aDiscard); });
    // An image list has no exit handler; its value is handled on change alone.
    if (aImage) {
        connect(ev, &TEditorEvents::entered, this, [this, aBox] { ImageComboBoxEnter(aBox); });
        connect(ev, &TEditorEvents::changed, this, [this, aBox] { ImageComboBoxChange(aBox); });
        return;
    }
    connect(ev, &TEditorEvents::entered, this, [this, aBox] { ComboBoxEnter(aBox); });
    if (aInDrawing) {
        connect(ev, &TEditorEvents::changed, this, [this, aBox] { ComboBoxGrafikChange(aBox); });
        connect(ev, &TEditorEvents::exited, this, [this, aBox] { ComboBoxGrafikExit(aBox); });
    } else {
        connect(ev, &TEditorEvents::changed, this, [this, aBox] { ComboBoxChange(aBox); });
        connect(ev, &TEditorEvents::exited, this, [this, aBox] { ComboBoxExit(aBox); });
    }
}

void TCustomEditors::InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag) {
    BindNumberEdit(aEdit, aTag, false);
}

void TCustomEditors::InitCxCurrencyEdit_Grafik(TNumberEdit* aEdit, int aTag) {
    BindNumberEdit(aEdit, aTag, true);
}

void TCustomEditors::InitCxSpinEdit(TSpinEdit* aEdit, int aTag) {
    if (!aEdit) return;
    ApplyTag(aEdit, aTag);
    TEditorEvents* ev = aEdit->Events();
    Unbind(aEdit, ev);
    connect(ev, &TEditorEvents::entered, this, [this, aEdit] { SpinEditEnter(aEdit); });
    // Leaving the edit runs the same handler as a change, so SpinEditChange has to cope with a
    // value it has already handled.
    connect(ev, &TEditorEvents::exited, this, [this, aEdit] { SpinEditChange(aEdit); });
    connect(ev, &TEditorEvents::changed, this, [this, aEdit] { SpinEditChange(aEdit); });
    connect(ev, &TEditorEvents::keyPressed, this, [this, aEdit](int* aKey) { EditKeyPress(aEdit, *aKey); });
    connect(ev, &TEditorEvents::wheelTurned, this,
            [this, aEdit](QPoint aPos, bool* aDiscard) { SpinEditMouseWheel(aEdit, aPos, *aDiscard); });
}

void TCustomEditors::InitCxCheckBox(TCheckEdit* aBox, int aTag) {
    if (!aBox) return;
    ApplyTag(aBox, aTag);
    TEditorEvents* ev = aBox->Events();
    Unbind(aBox, ev);
    connect(ev, &TEditorEvents::entered, this, [this, aBox] { CheckBoxEnter(aBox); });
    connect(ev, &TEditorEvents::changed, this, [this, aBox] { CheckBoxClick(aBox); });
}

void TCustomEditors::InitCxComboBox(TComboEdit* aBox, int aTag) {
    BindList(aBox, aTag, false, false);
}

void TCustomEditors::InitCxComboBox_Grafik(TComboEdit* aBox, int aTag) {
    BindList(aBox, aTag, false, true);
}

void TCustomEditors::InitCxImageComboBox(TComboEdit* aBox, int aTag) {
    BindList(aBox, aTag, true, false);
}

void TCustomEditors::InitCxTextEdit(TTextEdit* aEdit, int aTag) {
    if (!aEdit) return;
    ApplyTag(aEdit, aTag);
    TEditorEvents* ev = aEdit->Events();
    Unbind(aEdit, ev);
    connect(ev, &TEditorEvents::entered, this, [this, aEdit] { TextEditEnter(aEdit); });
    connect(ev, &TEditorEvents::focusChanged, this, [this] { FIsFocusChanged = true; });
    connect(ev, &TEditorEvents::clicked, this, [this, aEdit] { TextEditClick(aEdit); });
    connect(ev, &TEditorEvents::exited, this, [this, aEdit] { TextEditExit(aEdit); });
    connect(ev, &TEditorEvents::keyPressed, this, [this, aEdit](int* aKey) { EditKeyPress(aEdit, *aKey); });
}

// No key handler is connected, so Enter is not turned into a focus move and stays available for
// line breaks.
void TCustomEditors::InitCxMemo(TMemoEdit* aMemo, int aTag) {
    if (!aMemo) return;
    ApplyTag(aMemo, aTag);
    TEditorEvents* ev = aMemo->Events();
    Unbind(aMemo, ev);
    connect(ev, &TEditorEvents::entered, this, [this, aMemo] { MemoEnter(aMemo); });
    connect(ev, &TEditorEvents::exited, this, [this, aMemo] { MemoExit(aMemo); });
}

void TCustomEditors::InitCxDateEdit(TDateEdit* aEdit, int aTag) {
    if (!aEdit) return;
    ApplyTag(aEdit, aTag);
    TEditorEvents* ev = aEdit->Events();
    Unbind(aEdit, ev);
    connect(ev, &TEditorEvents::changed, this, [this, aEdit] { DateEditChange(aEdit); });
    connect(ev, &TEditorEvents::entered, this, [this, aEdit] { DateEditEnter(aEdit); });
    // Each click selects the whole date, without the FIsFocusChanged test that number edits make.
    connect(ev, &TEditorEvents::clicked, this, [aEdit] { aEdit->selectAll(); });
    connect(ev, &TEditorEvents::exited, this, [this, aEdit] { DateEditExit(aEdit); });
    connect(ev, &TEditorEvents::keyPressed, this, [this, aEdit](int* aKey) { EditKeyPress(aEdit, *aKey); });
}

void TCustomEditors::InitCxRadioButton(TRadioEdit* aButton, int aTag) {
    if (!aButton) return;
    ApplyTag(aButton, aTag);
    TEditorEvents* ev = aButton->Events();
    Unbind(aButton, ev);
    connect(ev, &TEditorEvents::changed, this, [this, aButton] { RadioButtonClick(aButton); });
}

void TCustomEditors::InitCxRadioGroup(TRadioGroupEdit* aGroup, int aTag) {
    if (!aGroup) return;
    ApplyTag(aGroup, aTag);
    // The first button carries the group's tag too, because the change handler below passes that
    // button as sender. With tag 0 this step leaves the button's tag alone.
    if (aTag != 0) SetTag(aGroup->Item(0), aTag);
    TEditorEvents* ev = aGroup->Events();
    Unbind(aGroup, ev);
    connect(ev, &TEditorEvents::entered, this, [this, aGroup] { RadioGroupEnter(aGroup); });
    connect(ev, &TEditorEvents::changed, this, [this, aGroup] {
        QObject* first = aGroup->Item(0);
        // The group itself is the sender when it has no buttons.
        RadioGroupChange(first ? first : aGroup);
    });
}

// ---- handlers ---------------------------------------------------------------------------------

void TCustomEditors::EnterReaction(QObject* aSender) {
    if (OnEditEnter) OnEditEnter(aSender);
}

void TCustomEditors::ChangeReaction(QObject* aSender) {
    SetLastChangedItem(Tag(aSender));
}

void TCustomEditors::CurrencyEditGrafikExit(QObject* aSender) {
    CurrencyEditExit(aSender);
    if (OnGrafikEditExit) OnGrafikEditExit(aSender);
}

// Picking an entry reports OnGrafikEditExit at once, without waiting for the box to lose the
// focus. Leaving the box reports it again, so the callback must bear being called twice for one
// choice.
void TCustomEditors::ComboBoxGrafikChange(QObject* aSender) {
    ComboBoxChange(aSender);
    if (OnGrafikEditExit) OnGrafikEditExit(aSender);
}

void TCustomEditors::ComboBoxGrafikExit(QObject* aSender) {
    ComboBoxExit(aSender);
    if (OnGrafikEditExit) OnGrafikEditExit(aSender);
}

void TCustomEditors::CurrencyEditClick(QObject* aSender) {
    // Only the first click after a focus change selects everything; clearing the flag lets later
    // clicks place the cursor within the number.
    if (!FIsFocusChanged) return;
    if (auto* edit = qobject_cast<QLineEdit*>(aSender)) edit->selectAll();
    FIsFocusChanged = false;
}

void TCustomEditors::EditKeyPress(QObject* /*aSender*/, int& aKey) {
    if (!IsEnterKey(aKey)) return;
    FocusNextControl(GetWindowHandle());
    // The key is zeroed through the reference even when no next control was found, so the sender
    // of the event does not get Enter back.
    aKey = 0;
}

void TCustomEditors::GrafikEditKeyPress(QObject* aSender, int& aKey) {
    if (!IsEnterKey(aKey) && aKey != Qt::Key_Escape) return;
    // Enter and Escape are treated alike: this handler only hides the edit and neither stores nor
    // restores a value.
    if (auto* w = qobject_cast<QWidget*>(aSender)) w->hide();
    aKey = 0;
}

void TCustomEditors::SpinEditMouseWheel(QObject* aSender, QPoint aGlobalPos, bool& aDiscard) {
    const auto* w = qobject_cast<QWidget*>(aSender);
    // The wheel counts only while the pointer is over the edit, so scrolling the page elsewhere
    // does not change a focused number.
    aDiscard = !w || !w->rect().contains(w->mapFromGlobal(aGlobalPos));
}

void TCustomEditors::ComboBoxMouseWheel(QObject* aSender, QPoint aGlobalPos, bool& aDiscard) {
    const auto* box = qobject_cast<TComboEdit*>(aSender);
    // A closed list ignores the wheel altogether, which keeps scrolling from changing the
    // selection unnoticed. An open one takes it only with the pointer over the list.
    if (!box || !box->IsListOpen() || !box->view() || !box->view()->isVisible()) {
        aDiscard = true;
        return;
    }
    const QWidget* list = box->view();
    aDiscard = !list->rect().contains(list->mapFromGlobal(aGlobalPos));
}

// ---- number format and setters ------------------------------------------------------------------

void TCustomEditors::InitNumberFormat(TNumberEdit* aEdit, int aDecimals, double aMin, double aMax,
                                      std::string_view aSuffix, bool aUseMin, bool aUseMax,
                                      std::string_view aPrefix) {
    if (!aEdit) return;
    aEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    aEdit->SetNumberFormat(MakeNumberFormat(aDecimals, aMin, aMax, aSuffix, aUseMin, aUseMax, aPrefix));
}

void TCustomEditors::SilentCheck_Box(TCheckEdit* aBox, bool aChecked) {
    Silently(aBox, [aChecked](TCheckEdit* b) { b->setChecked(aChecked); });
}

void TCustomEditors::SilentCheck_Radio(TRadioEdit* aButton, bool aChecked) {
    Silently(aButton, [aChecked](TRadioEdit* b) { b->setChecked(aChecked); });
}

void TCustomEditors::SilentSetItemIndex_Combo(TComboEdit* aBox, int aItemIndex) {
    // The index is clamped to the entries: with three entries 5 becomes 2 and -4 becomes -1. An
    // empty box gives the range -1 to -1, thus no selection.
    Silently(aBox,
             [aItemIndex](TComboEdit* b) { b->setCurrentIndex(std::clamp(aItemIndex, -1, b->count() - 1)); });
}

void TCustomEditors::SilentSetDate(TDateEdit* aEdit, const QDate& aDate) {
    Silently(aEdit, [&aDate](TDateEdit* e) { e->setDate(aDate); });
}

void TCustomEditors::SilentSetItemIndex_RadioGroup(TRadioGroupEdit* aGroup, int aItemIndex) {
    Silently(aGroup, [aItemIndex](TRadioGroupEdit* g) { g->SetItemIndex(aItemIndex); });
}

void TCustomEditors::SetItemIndex_NoUserAction(TComboEdit* aBox, int aItemIndex) {
    if (!aBox) return;
    SetNoUserAction(true);
    // The guard is set up before the index changes, so the flag also falls back to false if a
    // handler throws. It does not restore an earlier value, so a nested call ends the outer one's
    // marking.
    TNoUserActionGuard guard{*this};
    // A Qt combo box reports only an index that differs from the current one. Clearing it silently
    // first makes the next line report the entry even if it was already selected.
    SilentSetItemIndex_Combo(aBox, -1);
    aBox->setCurrentIndex(aItemIndex);
}

bool TCustomEditors::IsValidDate(const TDateEdit* aEdit) {
    // The edit's minimum date counts as no date, although it is a valid calendar day.
    return aEdit && aEdit->date().isValid() && aEdit->date() != aEdit->minimumDate();
}

}  // namespace pzw
