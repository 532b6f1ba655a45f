/*
 * Connects the editors of the pages to the handlers of one object and holds one number edit that
 * floats over the drawing. Each Init method first cuts the editor's old connections to this
 * object, then sets the tag and connects the events that suit the kind of editor. The handlers get
 * the editor as sender; ControlExit reads its tag to tell the data module which item changed last.
 * The floating edit is reused: InitGrafikEdit binds, places and shows it, and leaving it or
 * calling HideGrafikEditNoOnExit hides it again.
 */
#include "pages/plain_editors.h"

#include <QApplication>
#include <QCursor>
#include <charconv>
#include <stdexcept>
#include <string>

#include "pages/custom_editors.h"

namespace pzw {

namespace {

constexpr int kGrafikEditWidth = 75;

// Falls back to the window of the focused widget when no window of the program is active; null
// when there is neither.
QWidget* ActiveDialog() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus->window() : nullptr;
}

template <class TEdit>
void SelectAllOrNothing(TEdit* aEdit, bool aReadOnly) {
    if (aReadOnly)
        aEdit->deselect();
    else
        aEdit->selectAll();
}

}  // namespace

// The floating edit starts hidden and without a parent; InitGrafikEdit gives it one each time it
// is shown.
TPZWCustomEditoren::TPZWCustomEditoren(TdmPZW& aDataModule, QObject* aParent)
    : QObject(aParent), fDataModule(aDataModule), fGrafikEdit(new TNumberEdit) {
    fGrafikEdit->setFixedWidth(kGrafikEditWidth);
    fGrafikEdit->hide();
}

TPZWCustomEditoren::~TPZWCustomEditoren() {
    // The exit handler is cut off first, so that taking down a visible edit doesn't run it during
    // destruction.
    HideGrafikEditNoOnExit();
    delete fGrafikEdit.data();
}

// Drops only the connections that end at this object; those to other receivers stay. Binding an
// editor twice would otherwise run each handler twice per event.
void TPZWCustomEditoren::Unbind(QObject* aEditor, TEditorEvents* aEvents) {
    disconnect(aEvents, nullptr, this, nullptr);
    disconnect(aEditor, nullptr, this, nullptr);
}

void TPZWCustomEditoren::RouteKeys(QObject* aSender, TEditorEvents* aEvents) {
    connect(aEvents, &TEditorEvents::entered, this, [this, aSender] { ControlEnter(aSender); });
    // The key comes as a pointer so that a handler can change the emitter's own variable;
    // EditKeyPress sets it to 0 this way.
    connect(aEvents, &TEditorEvents::keyPressed, this,
            [this, aSender](int* aKey) { EditKeyPress(aSender, *aKey); });
}

// ---- handlers ---------------------------------------------------------------------------------

void TPZWCustomEditoren::ControlExit(QObject* aSender) {
    fDataModule.SetLastChangedItem(Tag(aSender));
}

void TPZWCustomEditoren::GrafikEditExit(QObject* aSender) {
    ValidateEditExit(aSender);
    if (auto* edit = qobject_cast<TNumberEdit*>(aSender)) edit->hide();
}

void TPZWCustomEditoren::EditKeyPress(QObject* /*aSender*/, int& aKey) {
    // Qt reports the main Return key and the keypad's Enter as different keys; both move the focus
    // on.
    if (aKey != Qt::Key_Return && aKey != Qt::Key_Enter) return;
    aKey = 0;
    FocusNextControl(ActiveDialog());
}

void TPZWCustomEditoren::ValidateEditClick(QObject* aSender) {
    if (auto* edit = qobject_cast<TNumberEdit*>(aSender)) SelectAllOrNothing(edit, edit->isReadOnly());
}

// A read-only spin edit is left as it is, whereas ValidateEditClick removes the selection of a
// read-only number edit.
void TPZWCustomEditoren::SpinEditClick(QObject* aSender) {
    auto* edit = qobject_cast<TSpinEdit*>(aSender);
    if (edit && !edit->isReadOnly()) edit->selectAll();
}

// ---- bindings ---------------------------------------------------------------------------------

void TPZWCustomEditoren::Init(QObject* aComponent, int aTag) {
    if (!aComponent) return;
    auto exitAndEnter = [this, aComponent, aTag](TEditorEvents* ev) {
        Unbind(aComponent, ev);
        SetTag(aComponent, aTag);
        connect(ev, &TEditorEvents::exited, this, [this, aComponent] { ControlExit(aComponent); });
        connect(ev, &TEditorEvents::entered, this, [this, aComponent] { ControlEnter(aComponent); });
    };
    if (auto* memo = qobject_cast<TMemoEdit*>(aComponent)) {
        exitAndEnter(memo->Events());
    } else if (auto* date = qobject_cast<TDateEdit*>(aComponent)) {
        exitAndEnter(date->Events());
    } else if (auto* edit = qobject_cast<TNumberEdit*>(aComponent)) {
        exitAndEnter(edit->Events());
        connect(edit->Events(), &TEditorEvents::clicked, this, [this, edit] { ValidateEditClick(edit); });
        connect(edit->Events(), &TEditorEvents::keyPressed, this,
                [this, edit](int* aKey) { EditKeyPress(edit, *aKey); });
    } else if (auto* box = qobject_cast<TComboEdit*>(aComponent)) {
        exitAndEnter(box->Events());
        connect(box->Events(), &TEditorEvents::changed, this, [this, box] { ComboChange(box); });
        connect(box->Events(), &TEditorEvents::keyPressed, this,
                [this, box](int* aKey) { EditKeyPress(box, *aKey); });
    } else if (auto* check = qobject_cast<TCheckEdit*>(aComponent)) {
        Unbind(check, check->Events());
        SetTag(check, aTag);
        // A check box reports its item at the change itself and not on leaving, so it doesn't use
        // the shared exit binding.
        connect(check->Events(), &TEditorEvents::changed, this, [this, check] { ControlExit(check); });
        connect(check->Events(), &TEditorEvents::entered, this, [this, check] { ControlEnter(check); });
    }
}

// False means only that aEdit is null; InitGrafikEdit relies on this result.
bool TPZWCustomEditoren::InitValidateEdit(TNumberEdit* aEdit, int aTag) {
    if (!aEdit) return false;
    Unbind(aEdit, aEdit->Events());
    if (aTag != 0) SetTag(aEdit, aTag);
    connect(aEdit->Events(), &TEditorEvents::clicked, this, [this, aEdit] { ValidateEditClick(aEdit); });
    connect(aEdit->Events(), &TEditorEvents::exited, this, [this, aEdit] { ValidateEditExit(aEdit); });
    RouteKeys(aEdit, aEdit->Events());
    return true;
}

void TPZWCustomEditoren::InitSpinEdit(TSpinEdit* aEdit, int aTag) {
    if (!aEdit) return;
    Unbind(aEdit, aEdit->Events());
    if (aTag != 0) SetTag(aEdit, aTag);
    connect(aEdit->Events(), &TEditorEvents::clicked, this, [this, aEdit] { SpinEditClick(aEdit); });
    connect(aEdit->Events(), &TEditorEvents::exited, this, [this, aEdit] { SpinEditValueChange(aEdit); });
    // A typed value is taken when the edit is left, a step at once; both run the same handler.
    connect(aEdit->Events(), &TEditorEvents::stepped, this, [this, aEdit] { SpinEditValueChange(aEdit); });
    RouteKeys(aEdit, aEdit->Events());
}

void TPZWCustomEditoren::InitCheckBox(TCheckEdit* aBox, int aTag) {
    if (!aBox) return;
    Unbind(aBox, aBox->Events());
    if (aTag != 0) SetTag(aBox, aTag);
    connect(aBox->Events(), &TEditorEvents::changed, this, [this, aBox] { CheckBoxChange(aBox); });
    connect(aBox->Events(), &TEditorEvents::entered, this, [this, aBox] { ControlEnter(aBox); });
}

void TPZWCustomEditoren::InitComboBox(TComboEdit* aBox, int aTag) {
    if (!aBox) return;
    Unbind(aBox, aBox->Events());
    if (aTag != 0) SetTag(aBox, aTag);
    // The first entry is selected while the box is unbound, so this doesn't reach JvComboBoxChange
    // as if the user had chosen it.
    TCustomEditors::SilentSetItemIndex_Combo(aBox, 0);
    connect(aBox->Events(), &TEditorEvents::changed, this, [this, aBox] { JvComboBoxChange(aBox); });
    connect(aBox->Events(), &TEditorEvents::exited, this, [this, aBox] { JvComboBoxExit(aBox); });
    RouteKeys(aBox, aBox->Events());
}

// ---- values and looks ---------------------------------------------------------------------------

void TPZWCustomEditoren::SetFloatFormat(TNumberEdit* aEdit, int aDecimals, double aMin, double aMax,
                                        std::string_view aSuffix, bool aHasMin, bool aHasMax) {
    if (!aEdit) return;
    TNumberFormat format = MakeNumberFormat(aDecimals, aMin, aMax, aSuffix, aHasMin, aHasMax);
    format.SuffixSeparator.clear();
    SetNumberLimits(format, aMin, aMax, aHasMin, aHasMax);
    // The value is read before the format changes and set again afterwards, so that it is shown in
    // the new format.
    const double value = aEdit->Value();
    aEdit->SetNumberFormat(format);
    aEdit->SetValue(value);
}

void TPZWCustomEditoren::SetTextValue(TNumberEdit* aEdit, const QString& aText) {
    if (!aEdit) return;
    aEdit->SetTextValue(aText);
    // With the click binding gone, a click no longer selects the whole text. It stays gone until
    // the edit is bound again, for example by InitValidateEdit.
    disconnect(aEdit->Events(), &TEditorEvents::clicked, this, nullptr);
}

void TPZWCustomEditoren::SetReadOnlyLook(QObject* aEdit) {
    auto* edit = qobject_cast<TNumberEdit*>(aEdit);
    if (!edit) return;
    edit->setReadOnly(true);
    // Tab passes over the edit, but a mouse click can still focus it to select and copy the text.
    edit->setFocusPolicy(Qt::ClickFocus);
    edit->setFrame(false);
    edit->setContentsMargins(0, 5, 0, 0);
}

void TPZWCustomEditoren::SetDate(TDateEdit* aEdit, const QDate& aDate) {
    if (aEdit) aEdit->setDate(aDate);
}

// The first matching kind decides. A null aControl matches none of them and nothing happens.
void TPZWCustomEditoren::SetText(QWidget* aControl, const QString& aText) {
    if (auto* line = qobject_cast<QLineEdit*>(aControl))
        line->setText(aText);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(aControl))
        memo->setPlainText(aText);
    else if (auto* box = qobject_cast<QComboBox*>(aControl); box && box->isEditable())
        box->setEditText(aText);
    else if (aControl)
        aControl->setWindowTitle(aText);
}

// Joins all digits of the text into one number and skips everything else, signs and separators
// included: "12 a 3" gives 123. The result is then clamped, so "250 cm" with limits 1 and 100
// gives 100. Without a digit it returns false and leaves aValue as it was.
bool TPZWCustomEditoren::ExtractInteger(std::string_view aText, int& aValue, int aMin, int aMax) {
    std::string digits;
    for (char c : aText)
        if (c >= '0' && c <= '9') digits += c;
    if (digits.empty()) return false;
    int value = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Digits beyond the range of int throw instead of being clamped, so a caller must expect the
    // exception even when it passes limits.
    if (ec != std::errc() || end != digits.data() + digits.size())
        throw std::out_of_range("the number \"" + digits + "\" is too large");
    if (value < aMin) value = aMin;
    if (value > aMax) value = aMax;
    aValue = value;
    return true;
}

// ---- the floating edit ----------------------------------------------------------------------------

bool TPZWCustomEditoren::InitGrafikEdit(int aSortOrder, QWidget* aParent) {
    if (!fGrafikEdit) return false;
    // The parent is tested first, so without one the edit is not bound anew. aSortOrder serves as
    // the tag, and 0 keeps the tag of the previous use.
    if (!aParent || !InitValidateEdit(fGrafikEdit, aSortOrder)) {
        fGrafikEdit->hide();
        return false;
    }
    TNumberEdit* edit = fGrafikEdit;
    const QPoint at = aParent->mapFromGlobal(QCursor::pos());
    edit->setParent(aParent);
    // Centres the edit on the mouse pointer: with the pointer at x = 200 in the parent and a width
    // of 75, the left edge is at 200 - 37 = 163. The height comes from the size hint, as only the
    // width is fixed.
    edit->move(at.x() - edit->width() / 2, at.y() - edit->sizeHint().height() / 2);
    // InitValidateEdit has just bound the exit to ValidateEditExit. GrafikEditExit calls that
    // itself before hiding the edit, so keeping both would validate twice.
    disconnect(edit->Events(), &TEditorEvents::exited, this, nullptr);
    connect(edit->Events(), &TEditorEvents::exited, this, [this, edit] { GrafikEditExit(edit); });
    // setParent hides a widget, so it must be shown again, and only a visible widget can take the
    // focus at once.
    edit->show();
    edit->setFocus(Qt::OtherFocusReason);
    edit->selectAll();
    return true;
}

// Hides the edit without validating its content. The binding is cut before hiding because a
// focused widget loses the focus when hidden. The next use must go through InitGrafikEdit, which
// connects the exit again.
void TPZWCustomEditoren::HideGrafikEditNoOnExit() {
    if (!fGrafikEdit) return;
    disconnect(fGrafikEdit->Events(), &TEditorEvents::exited, this, nullptr);
    fGrafikEdit->hide();
}

}  // namespace pzw
