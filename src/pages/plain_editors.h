// The editor binder of the modal input dialogs.
//
// Like the page binder it puts the item id into each control's Tag, routes the control's events
// to one set of handlers and sets the data module's last changed item on every commit; the
// dialog's own subclass overrides the commit handlers to write into the position or into the
// dialog's working copy, and decides whether it reports at once or when OK is pressed. It also
// owns a floating number edit that a dialog places over its sketch at the mouse position.
// Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <string_view>

#include "data/dm_pzw.h"
#include "pages/editor_widgets.h"
#include "pages/page_seams.h"

namespace pzw {

class TPZWCustomEditoren : public QObject {
    Q_OBJECT
  public:
    explicit TPZWCustomEditoren(TdmPZW& aDataModule, QObject* aParent = nullptr);
    // Hides the floating edit without a commit, then frees it.
    ~TPZWCustomEditoren() override;

    // The dialog's sketch, so that the binder can highlight dimensions in it; not owned.
    IPageGraphic* CustomGrafik = nullptr;
    TNumberEdit* GrafikEdit() const { return fGrafikEdit; }
    TdmPZW& DataModule() const { return fDataModule; }

    // ---- handlers: each sets the last changed item to the sender's Tag ----
    virtual void ControlExit(QObject* aSender);
    virtual void ComboChange(QObject* aSender) { ControlExit(aSender); }
    virtual void ControlEnter(QObject* /*aSender*/) {}
    virtual void ValidateEditExit(QObject* aSender) { ControlExit(aSender); }
    virtual void SpinEditValueChange(QObject* aSender) { ControlExit(aSender); }
    // ValidateEditExit, then hides the floating edit.
    virtual void GrafikEditExit(QObject* aSender);
    virtual void JvComboBoxChange(QObject* aSender) { ControlExit(aSender); }
    virtual void JvComboBoxExit(QObject* aSender) { ControlExit(aSender); }
    virtual void CheckBoxChange(QObject* aSender) { ControlExit(aSender); }
    virtual void ControlChange(QObject* aSender) { ControlExit(aSender); }
    // Enter moves the focus to the next control of the active window (the open dialog).
    virtual void EditKeyPress(QObject* aSender, int& aKey);
    // Selects the whole text; a read-only edit selects nothing.
    virtual void ValidateEditClick(QObject* aSender);
    virtual void SpinEditClick(QObject* aSender);

    // ---- bindings ----
    // Binds a memo, date edit, number edit, list or check box by its class; the Tag is set
    // also when aTag is 0. Other controls are left alone.
    virtual void Init(QObject* aComponent, int aTag);
    // True when the edit was bound (dialogs answer false for ids they do not know).
    virtual bool InitValidateEdit(TNumberEdit* aEdit, int aTag);
    virtual void InitSpinEdit(TSpinEdit* aEdit, int aTag);
    void InitCheckBox(TCheckEdit* aBox, int aTag);
    // Selects entry 0 first.
    void InitComboBox(TComboEdit* aBox, int aTag);

    // ---- values and looks ----
    // Decimals, limits and a suffix that brings its own leading blank (" mm²/m"); a maximum
    // equal to the minimum is switched off.
    static void SetFloatFormat(TNumberEdit* aEdit, int aDecimals, double aMin, double aMax,
                               std::string_view aSuffix, bool aHasMin, bool aHasMax);
    // Shows a text instead of a number; a click no longer selects.
    void SetTextValue(TNumberEdit* aEdit, const QString& aText);
    // Read-only, no tab stop, no frame, a top margin of 5: a computed value shown as text.
    static void SetReadOnlyLook(QObject* aEdit);
    static void SetDate(TDateEdit* aEdit, const QDate& aDate);
    static void SetText(QWidget* aControl, const QString& aText);
    // Joins every run of digits of aText into one number, raised to aMin and lowered to aMax;
    // false (aValue unchanged) when aText has no digit. A number beyond 32 bits raises
    // std::out_of_range.
    static bool ExtractInteger(std::string_view aText, int& aValue, int aMin, int aMax);

    // ---- the floating edit ----
    // Binds the floating edit with aSortOrder as its item id; when that succeeds it is shown
    // centred on the mouse position in aParent, focused and its text selected. Leaving it
    // commits and hides it.
    bool InitGrafikEdit(int aSortOrder, QWidget* aParent);
    // Hides the floating edit without a commit.
    void HideGrafikEditNoOnExit();

  private:
    void Unbind(QObject* aEditor, TEditorEvents* aEvents);
    void RouteKeys(QObject* aSender, TEditorEvents* aEvents);

    TdmPZW& fDataModule;
    // Owned; a parent window that is freed first takes it along.
    QPointer<TNumberEdit> fGrafikEdit;
};

}  // namespace pzw
