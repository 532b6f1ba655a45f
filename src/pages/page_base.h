// The base of every input and result page and of every modal input dialog, and the protocol by
// which the main window drives them.
//
// The main window (through the seams of pages/page_seams.h):
//   1. creates each page once (CreateForm), docks it and sets OnSetGrafikUpdateAction (its
//      update collector), OnRebuildGrafik and OnResetGrafik;
//   2. calls Init at start-up, after a project is created or opened, after a design-code change
//      (item 9), after the catalogue was reloaded (item 32) and after a ratio search;
//   3. calls LoadResourceStrings after a language switch and for items 9 and 30;
//   4. calls NotifyChange for every queued change notification (not for 171 and 5000), then
//      UpdateVisibilities on the same pages;
//   5. calls ConstructionClicked after a click on a construction in the drawing;
//   6. shows the page when its navigation group opens (FormShow: UpdateVisibilities, then
//      AfterUpdate).
// A page's rules answer each delivered item once (ModelReaction hands the model's part to the
// change handler, data/window_reaction.h); NotifyChange shows what that answer says and decodes
// no id its rules decode; a change it reports there (through its binder) is queued by the data
// module and dispatched after the current item, never inside it. Pages ask for drawing updates only through
// SetGrafikUpdateAction; the main window keeps the strongest request per item and redraws once.
//
// Item ids with a fixed meaning: 7 rebind all editors; 9 design code changed; 10 column type
// chosen; 11 member position chosen; 30 current position switched.
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "app/clicked_construction.h"
#include "data/model_reaction.h"
#include "parameter/core/item_ids.h"
#include "parameter/core/type_defs.h"

class QEventLoop;
class QFrame;
class QPushButton;
class QAction;

namespace pzw {

class TNumberEdit;

// Item ids every page knows.
namespace pageitem {}  // namespace pageitem

// Modal results of the dialogs.
inline constexpr int mrNone = 0;
inline constexpr int mrOk = 1;
inline constexpr int mrCancel = 2;

// Text ids of the dialog frame.
namespace pagetext {
inline constexpr int kDialogCaption = 400049;
inline constexpr int kButtonOK = 400135;
inline constexpr int kButtonCancel = 300003;
// Every text the page framework shows.
inline constexpr int kFrameworkTexts[] = {kDialogCaption, kButtonOK, kButtonCancel};
}  // namespace pagetext

class TfrmPZWCustomEingabe : public QWidget {
    Q_OBJECT
  public:
    explicit TfrmPZWCustomEingabe(QWidget* aParent = nullptr);
    ~TfrmPZWCustomEingabe() override;

    TSetGrafikUpdateAction OnSetGrafikUpdateAction;
    TObjProc OnRebuildGrafik;
    TObjProc OnResetGrafik;
    bool SetupModus() const { return FSetupModus; }
    void SetSetupModus(bool aValue) { FSetupModus = aValue; }

    // Runs once after construction (CreateForm): InitTags.
    virtual void AfterConstruction();

    // ---- the protocol (each page overrides a subset) ----
    virtual void UpdateGroups() {}
    virtual void FormResize() {}
    // UpdateVisibilities, then AfterUpdate.
    virtual void FormShow();
    // Pages bind every editor through their binder, then HookControlHandlers(this).
    virtual void InitEditoren() {}
    // Pages put item ids into the Tags of their buttons and actions.
    virtual void InitTags() {}
    virtual void InitDisplayValues() {}
    // Sets SetupModus; pages take their values over and clear it at the end.
    virtual void BeginSetup();
    virtual void AfterUpdate() {}
    // Mouse down on a hooked control; pages switch the drawing to their view here.
    virtual void ControlMouseDown(QObject* /*aSender*/, Qt::MouseButton /*aButton*/,
                                  Qt::KeyboardModifiers /*aShift*/, int /*x*/, int /*y*/) {}
    virtual void BarButtonClick(QObject* /*aSender*/) {}
    // InitDisplayValues, BeginSetup, AfterUpdate, LoadResourceStrings.
    virtual void Init();
    // InitEditoren; pages then set every caption by text id.
    virtual void LoadResourceStrings();
    virtual void NotifyChange(int aLastChangedItem) = 0;
    // What the page's rules make of a delivered item in the model; the change handler applies
    // it before NotifyChange, which then only shows the change. Nothing by default.
    virtual TModelReaction ModelReaction(int /*aItem*/, const TPZWPosition& /*aPosition*/) const {
        return {};
    }
    virtual void ConstructionClicked(const TClickedConstruction& /*aClicked*/) {}
    virtual void UpdateVisibilities() {}

    // ---- helpers ----
    virtual void ActButtonExecute(QObject* /*aSender*/) {}
    // Calls OnSetGrafikUpdateAction when set.
    void SetGrafikUpdateAction(TGrafikUpdateAction aGrafikUpdateAction);
    // Red text when the two values differ at all, the default look otherwise.
    static void MarkDeviation(TNumberEdit* aEdit, double aComputed, double aValue);
    // Hooks ControlMouseDown to every check box, list, radio button, number edit, label, grid,
    // button, rich text, group and formula label below aRoot, and BarButtonClick to every tool
    // button.
    void HookControlHandlers(QWidget* aRoot);
    // Focuses the control when it can take the focus.
    static void FocusEdit(QWidget* aEdit);
    // The height the page's content needs, and the page's parent made that high; from then on the
    // parent follows the content whenever the page's layout changes (rows shown or hidden).
    int ContentHeight() const;
    void FitParentToContent();

  protected:
    bool event(QEvent* aEvent) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

  private:
    bool FSetupModus = false;
    bool fFitsParent = false;
};

// Creates a form and runs its AfterConstruction.
template <class TForm, class... TArgs>
std::unique_ptr<TForm> CreateForm(TArgs&&... aArgs) {
    auto form = std::make_unique<TForm>(std::forward<TArgs>(aArgs)...);
    form->AfterConstruction();
    return form;
}

// A modal input dialog: the page base with OK and Cancel in a bottom panel.
class TfrmPZWCustomEingabeFenster : public TfrmPZWCustomEingabe {
    Q_OBJECT
  public:
    explicit TfrmPZWCustomEingabeFenster(QWidget* aParent = nullptr);
    ~TfrmPZWCustomEingabeFenster() override;

    // Shows the dialog modally until it is closed; the modal result.
    int ShowModal();
    int ModalResult() const { return FModalResult; }
    // Sets the result; a result other than mrNone ends ShowModal once the current event is
    // handled.
    void SetModalResult(int aValue);
    // Closes the dialog (a modal dialog with mrCancel).
    void Close();

    // The area above the buttons for the dialog's content.
    QWidget* ClientArea() const { return fClientArea; }
    QFrame* pnlBottom() const { return fPnlBottom; }
    QPushButton* btnOK() const { return fBtnOK; }
    QPushButton* btnCancel() const { return fBtnCancel; }
    QAction* actOK() const { return fActOK; }
    QAction* actCancel() const { return fActCancel; }

    // Esc closes the dialog with Cancel and is swallowed (*aKey = 0).
    virtual void FormKeyDown(QObject* aSender, int& aKey, Qt::KeyboardModifiers aShift);
    // Closes the dialog, then sets mrOk. Dialogs apply their working values first.
    virtual void ButtonOKClick(QObject* aSender);
    virtual void ButtonCancelClick(QObject* aSender);
    // The look of the buttons; nothing to do with Qt's styles.
    virtual void InitSkins() {}

    void FormShow() override;
    void Init() override;
    void LoadResourceStrings() override;

    void ShowButtons(bool aEnable);
    void ShowButtonOK(bool aEnable);
    void ShowButtonCancel(bool aEnable);
    void ArrangeButtons();

    // Return (or Enter) confirms the dialog as OK does, with the value being typed taken over
    // first, unless the focus is in a text of several lines; without it Return stays with the
    // focused editor.
    void SetReturnConfirms(bool aConfirms) { fReturnConfirms = aConfirms; }

  protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;
    void closeEvent(QCloseEvent* aEvent) override;

  private:
    QWidget* fClientArea;
    QFrame* fPnlBottom;
    QPushButton* fBtnOK;
    QPushButton* fBtnCancel;
    QAction* fActOK;
    QAction* fActCancel;
    int FModalResult = mrNone;
    bool fReturnConfirms = false;
    QEventLoop* fModalLoop = nullptr;
    // The key last previewed and where, so that its way up to the parents is not seen again.
    const QEvent* fLastKeyEvent = nullptr;
    QPointer<QWidget> fLastKeyWidget;
};

}  // namespace pzw
