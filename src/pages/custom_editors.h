// The editor binder of the docked pages: ties each editor to its item id and routes its events
// to one set of handlers.
//
// Binding puts the item id into the editor's Tag, connects the editor's events to the handlers
// below and, for number edits, sets the number format. Binding again (every InitEditoren)
// replaces the earlier connections. The handlers report a commit by setting the last changed
// item (SetLastChangedItem with the editor's Tag); a page's own binder overrides the bindings to
// fill each editor from the model by its id and the commit handlers to write the model and call
// Changed, which the page binder of pages/page_editors.h turns into the change notification.
//
// One editor class serves the page and the command bar alike, so there are no proxies for bar
// items. Main thread only.
#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <functional>
#include <string_view>

#include "pages/editor_widgets.h"

namespace pzw {

using TComponentProc = std::function<void(QObject* aSender)>;

// Moves the focus to the next control of aWindow's tab order after its focused control
// (what Enter does in an edit). False when no control can take it.
bool FocusNextControl(QWidget* aWindow);

class TCustomEditors : public QObject {
    Q_OBJECT
  public:
    explicit TCustomEditors(QObject* aParent = nullptr);
    ~TCustomEditors() override;

    // The window in which Enter moves the focus on; unset means the active window.
    std::function<QWidget*()> OnGetWindowHandle;
    // Called whenever an editor is entered.
    TComponentProc OnEditEnter;
    // Called after the commit of an editor bound with a _Grafik variant.
    TComponentProc OnGrafikEditExit;

    // ---- reporting, overridden by the page binders ----
    virtual void Changed() = 0;
    virtual void SetLastChangedItem(int aItem) = 0;
    virtual void SetNoUserAction(bool /*aValue*/) {}
    virtual QWidget* GetWindowHandle();

    // ---- bindings (a non-zero aTag becomes the editor's Tag) ----
    virtual void InitCxCurrencyEdit(TNumberEdit* aEdit, int aTag);
    virtual void InitCxSpinEdit(TSpinEdit* aEdit, int aTag);
    virtual void InitCxCheckBox(TCheckEdit* aBox, int aTag);
    // Binds a list and clears its selection silently.
    virtual void InitCxComboBox(TComboEdit* aBox, int aTag);
    virtual void InitCxImageComboBox(TComboEdit* aBox, int aTag);
    // A number edit shown inside the drawing: Enter and Esc hide it, leaving it commits.
    virtual void InitCxCurrencyEdit_Grafik(TNumberEdit* aEdit, int aTag);
    virtual void InitCxComboBox_Grafik(TComboEdit* aBox, int aTag);
    virtual void InitCxTextEdit(TTextEdit* aEdit, int aTag);
    virtual void InitCxMemo(TMemoEdit* aMemo, int aTag);
    virtual void InitCxDateEdit(TDateEdit* aEdit, int aTag);
    virtual void InitCxRadioButton(TRadioEdit* aButton, int aTag);
    // The Tag goes to the group's first item too.
    virtual void InitCxRadioGroup(TRadioGroupEdit* aGroup, int aTag);

    // ---- handlers ----
    // Enter reaction: OnEditEnter. Change reaction: SetLastChangedItem with the sender's Tag.
    void EnterReaction(QObject* aSender);
    void ChangeReaction(QObject* aSender);

    virtual void CurrencyEditEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void CurrencyEditExit(QObject* aSender) { ChangeReaction(aSender); }
    virtual void CurrencyEditGrafikExit(QObject* aSender);
    // Selects the whole text once after the focus came.
    virtual void CurrencyEditClick(QObject* aSender);
    virtual void TextEditEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void TextEditExit(QObject* aSender) { ChangeReaction(aSender); }
    virtual void TextEditClick(QObject* aSender) { CurrencyEditClick(aSender); }
    virtual void MemoEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void MemoExit(QObject* aSender) { ChangeReaction(aSender); }
    virtual void DateEditEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void DateEditExit(QObject* aSender) { ChangeReaction(aSender); }
    virtual void DateEditChange(QObject* aSender) { ChangeReaction(aSender); }
    virtual void SpinEditEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void SpinEditChange(QObject* aSender) { ChangeReaction(aSender); }
    virtual void ComboBoxEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void ComboBoxChange(QObject* aSender) { ChangeReaction(aSender); }
    virtual void ComboBoxGrafikChange(QObject* aSender);
    virtual void ComboBoxExit(QObject* aSender) { ChangeReaction(aSender); }
    virtual void ComboBoxGrafikExit(QObject* aSender);
    virtual void ImageComboBoxEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void ImageComboBoxChange(QObject* aSender) { ChangeReaction(aSender); }
    virtual void CheckBoxEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void CheckBoxClick(QObject* aSender) { ChangeReaction(aSender); }
    virtual void RadioButtonClick(QObject* aSender) { ChangeReaction(aSender); }
    virtual void RadioGroupEnter(QObject* aSender) { EnterReaction(aSender); }
    virtual void RadioGroupChange(QObject* aSender) { ChangeReaction(aSender); }
    // Enter moves the focus to the next control of GetWindowHandle and is swallowed.
    virtual void EditKeyPress(QObject* aSender, int& aKey);
    // Enter or Esc hides the editor and is swallowed.
    virtual void GrafikEditKeyPress(QObject* aSender, int& aKey);
    // Wheel filters: a spin edit takes turns only with the pointer over it, a list only while
    // its drop-down is open and the pointer lies in it.
    virtual void SpinEditMouseWheel(QObject* aSender, QPoint aGlobalPos, bool& aDiscard);
    virtual void ComboBoxMouseWheel(QObject* aSender, QPoint aGlobalPos, bool& aDiscard);

    // ---- number format ----
    // Right-aligned, whole text selected on entry; edit format "0" or "0.0…", display format
    // "<prefix> " + edit format + " <suffix>"; limits switched on as asked.
    static void InitNumberFormat(TNumberEdit* aEdit, int aDecimals, double aMin, double aMax,
                                 std::string_view aSuffix, bool aUseMin, bool aUseMax,
                                 std::string_view aPrefix = {});

    // ---- silent setters: the state changes, nothing is reported ----
    static void SilentCheck_Box(TCheckEdit* aBox, bool aChecked);
    static void SilentCheck_Radio(TRadioEdit* aButton, bool aChecked);
    // An index below -1 becomes -1, one beyond the last entry the last index.
    static void SilentSetItemIndex_Combo(TComboEdit* aBox, int aItemIndex);
    static void SilentSetItemIndex_ImageCombo(TComboEdit* aBox, int aItemIndex) {
        SilentSetItemIndex_Combo(aBox, aItemIndex);
    }
    static void SilentSetDate(TDateEdit* aEdit, const QDate& aDate);
    static void SilentSetItemIndex_RadioGroup(TRadioGroupEdit* aGroup, int aItemIndex);
    // Selects aItemIndex so that the change is reported (even when it was selected before),
    // marked as no user action.
    void SetItemIndex_NoUserAction(TComboEdit* aBox, int aItemIndex);
    static bool IsValidDate(const TDateEdit* aEdit);

    bool IsFocusChanged() const { return FIsFocusChanged; }

  protected:
    // Drops the connections of an earlier binding of the editor.
    void Unbind(QObject* aEditor, TEditorEvents* aEvents);
    static void ApplyTag(QObject* aControl, int aTag) {
        if (aTag != 0) SetTag(aControl, aTag);
    }

  private:
    template <class TEditor>
    void BindNumberEdit(TEditor* aEdit, int aTag, bool aInDrawing);
    template <class TEditor>
    void BindList(TEditor* aBox, int aTag, bool aImage, bool aInDrawing);

    bool FIsFocusChanged = false;
};

}  // namespace pzw
