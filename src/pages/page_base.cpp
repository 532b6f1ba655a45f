/*
 * Drives the life cycle of input pages and of the modal dialogs built on them. Init and showing a
 * page run a fixed order of virtual steps that pages fill in, and one event filter turns mouse
 * presses on hooked controls into ControlMouseDown. The dialog adds a button panel, a nested event
 * loop and a key preview installed on the application while it is shown. Buttons, keys and the
 * window's close button all end in SetModalResult, whose stored value ShowModal returns once the
 * loop has been left.
 */
#include "pages/page_base.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "app/res_text.h"
#include "pages/editor_widgets.h"
#include "pages/formel_editor.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

// Marks a tool button whose click is already connected, because HookControlHandlers may run again
// over the same widgets.
constexpr const char* kBarHookedProperty = "pzwBarHooked";
// The page whose ControlMouseDown a control's presses reach.
constexpr const char* kMouseHookProperty = "pzwMouseHookPage";

// The page frame: 225 x 500, Tahoma 8 pt.
constexpr int kPageWidth = 225;
constexpr int kPageHeight = 500;
constexpr int kFontPoints = 8;
// The dialog frame.
constexpr int kDialogWidth = 684;
constexpr int kDialogHeight = 364;
constexpr int kButtonPanelHeight = 49;
constexpr int kButtonWidth = 75;
// The room a button's frame takes on either side of its text.
constexpr int kButtonTextMargin = 12;
constexpr int kButtonHeight = 25;
constexpr int kButtonTop = 11;

// qobject_cast also accepts subclasses, so a control derived from one of these classes is hooked
// too. Item views and tool buttons are sorted out by the caller before this test.
bool TakesControlMouseDown(const QWidget* w) {
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QRadioButton*>(w) || qobject_cast<const TNumberEdit*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const QPushButton*>(w) ||
           qobject_cast<const QTextEdit*>(w) || qobject_cast<const QGroupBox*>(w) ||
           qobject_cast<const TFormelEditor*>(w);
}

}  // namespace

// ---- page -----------------------------------------------------------------------------------------

TfrmPZWCustomEingabe::TfrmPZWCustomEingabe(QWidget* aParent) : QWidget(aParent) {
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(kFontPoints);
    setFont(f);
    resize(kPageWidth, kPageHeight);
    setAutoFillBackground(true);
}

TfrmPZWCustomEingabe::~TfrmPZWCustomEingabe() = default;

// Kept out of the constructor because a virtual call made there would not reach the InitTags of
// the derived page.
void TfrmPZWCustomEingabe::AfterConstruction() {
    InitTags();
}

void TfrmPZWCustomEingabe::FormShow() {
    UpdateVisibilities();
    AfterUpdate();
}

void TfrmPZWCustomEingabe::BeginSetup() {
    FSetupModus = true;
}

// The setup flag is raised after the display values are set and before AfterUpdate, so AfterUpdate
// and the binding of the editors in LoadResourceStrings run with SetupModus true. Nothing here
// clears the flag; the page does that itself.
void TfrmPZWCustomEingabe::Init() {
    InitDisplayValues();
    BeginSetup();
    AfterUpdate();
    LoadResourceStrings();
}

void TfrmPZWCustomEingabe::LoadResourceStrings() {
    InitEditoren();
}

void TfrmPZWCustomEingabe::SetGrafikUpdateAction(TGrafikUpdateAction aGrafikUpdateAction) {
    if (OnSetGrafikUpdateAction) OnSetGrafikUpdateAction(aGrafikUpdateAction);
}

void TfrmPZWCustomEingabe::MarkDeviation(TNumberEdit* aEdit, double aComputed, double aValue) {
    if (!aEdit) return;
    // The comparison is exact, without tolerance: 2.5 against 2.5000001 already turns the text
    // red. A caller that wants rounding must round both values first.
    if (aComputed != aValue) {
        QPalette red = aEdit->palette();
        red.setColor(QPalette::Text, Qt::red);
        aEdit->setPalette(red);
    } else {
        // An empty palette drops the red set earlier, and the edit inherits its colours again.
        aEdit->setPalette(QPalette());
    }
}

void TfrmPZWCustomEingabe::HookControlHandlers(QWidget* aRoot) {
    if (!aRoot) return;
    // Depth first over every widget below aRoot; the tree is finite and has no cycles.
    std::vector<QWidget*> pending{aRoot};
    while (!pending.empty()) {
        QWidget* w = pending.back();
        pending.pop_back();
        if (w != aRoot) {
            if (auto* view = qobject_cast<QAbstractItemView*>(w)) {
                // An item view receives its mouse presses on the viewport, so the filter and the
                // page property go there and not on the view itself.
                view->viewport()->setProperty(kMouseHookProperty, QVariant::fromValue<QObject*>(this));
                view->viewport()->installEventFilter(this);
            } else if (auto* bar = qobject_cast<QToolButton*>(w)) {
                // Connecting a lambda twice would run BarButtonClick twice per click, so the
                // property guards it. Event filters need no such guard: Qt keeps one entry when
                // the same filter is installed again.
                if (!bar->property(kBarHookedProperty).toBool()) {
                    bar->setProperty(kBarHookedProperty, true);
                    connect(bar, &QToolButton::clicked, this, [this, bar] { BarButtonClick(bar); });
                }
            } else if (TakesControlMouseDown(w)) {
                w->setProperty(kMouseHookProperty, QVariant::fromValue<QObject*>(this));
                w->installEventFilter(this);
            }
        }
        const QList<QWidget*> children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        // Children are pushed in reverse because the stack pops the last one first; this way
        // siblings are visited in their own order.
        for (auto it = children.rbegin(); it != children.rend(); ++it) pending.push_back(*it);
    }
}

bool TfrmPZWCustomEingabe::eventFilter(QObject* aWatched, QEvent* aEvent) {
    // When nested pages both filter a control, the property names the page that hooked it last,
    // and the other page ignores the press.
    if (aEvent->type() == QEvent::MouseButtonPress &&
        aWatched->property(kMouseHookProperty).value<QObject*>() == this) {
        const auto* mouse = static_cast<QMouseEvent*>(aEvent);
        QObject* sender = aWatched;
        // A grid reports the presses on its viewport as its own.
        if (auto* viewport = qobject_cast<QWidget*>(aWatched))
            if (auto* view = qobject_cast<QAbstractItemView*>(viewport->parentWidget());
                view && view->viewport() == viewport)
                sender = view;
        const QPoint p = mouse->position().toPoint();
        ControlMouseDown(sender, mouse->button(), mouse->modifiers(), p.x(), p.y());
    }
    // The base filter returns false, so the control still handles the press itself after
    // ControlMouseDown.
    return QWidget::eventFilter(aWatched, aEvent);
}

void TfrmPZWCustomEingabe::FocusEdit(QWidget* aEdit) {
    if (aEdit && aEdit->isVisible() && aEdit->isEnabled() && aEdit->focusPolicy() != Qt::NoFocus)
        aEdit->setFocus(Qt::OtherFocusReason);
}

int TfrmPZWCustomEingabe::ContentHeight() const {
    return layout() ? layout()->sizeHint().height() : sizeHint().height();
}

void TfrmPZWCustomEingabe::FitParentToContent() {
    // Set even without a parent, so that a page which gets its parent later fits it at the next
    // layout request.
    fFitsParent = true;
    if (QWidget* parent = parentWidget()) parent->setFixedHeight(ContentHeight());
}

bool TfrmPZWCustomEingabe::event(QEvent* aEvent) {
    const bool handled = QWidget::event(aEvent);
    // A row hidden just now reaches the height of its group only when the group's layout request
    // is handled, after the page fitted its parent: the page's own request follows, and the
    // parent takes the height again, or it would keep the room of rows that went.
    if (aEvent->type() == QEvent::LayoutRequest && fFitsParent)
        if (QWidget* parent = parentWidget(); parent && parent->height() != ContentHeight())
            FitParentToContent();
    return handled;
}

void TfrmPZWCustomEingabe::showEvent(QShowEvent* aEvent) {
    QWidget::showEvent(aEvent);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; the page is not refreshed then.
    if (!aEvent->spontaneous()) FormShow();
}

void TfrmPZWCustomEingabe::resizeEvent(QResizeEvent* aEvent) {
    QWidget::resizeEvent(aEvent);
    FormResize();
}

// ---- dialog ---------------------------------------------------------------------------------------

TfrmPZWCustomEingabeFenster::TfrmPZWCustomEingabeFenster(QWidget* aParent)
    : TfrmPZWCustomEingabe(aParent),
      fClientArea(new QWidget(this)),
      fPnlBottom(new QFrame(this)),
      fBtnOK(new QPushButton(fPnlBottom)),
      fBtnCancel(new QPushButton(fPnlBottom)),
      fActOK(new QAction(this)),
      fActCancel(new QAction(this)) {
    // Qt::Dialog makes this a window of its own even when it has a parent.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(kDialogWidth, kDialogHeight);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(fClientArea, 1);
    frame->addWidget(fPnlBottom);
    fPnlBottom->setObjectName(QStringLiteral("pnlBottom"));
    fPnlBottom->setFixedHeight(kButtonPanelHeight);
    // A flat line on the top edge only.
    fPnlBottom->setStyleSheet(QStringLiteral("QFrame#pnlBottom { border-top: 1px solid palette(mid); }"));
    // The buttons are in no layout. Their height and top are fixed here, while ArrangeButtons sets
    // the width and the left edge.
    for (QPushButton* b : {fBtnOK, fBtnCancel}) {
        b->setFixedSize(kButtonWidth, kButtonHeight);
        b->move(0, kButtonTop);
        b->setAutoDefault(false);
    }
    fBtnOK->setObjectName(QStringLiteral("btnOK"));
    fBtnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The right-aligned buttons must move whenever the panel changes its width, which eventFilter
    // learns from the panel's resize event.
    fPnlBottom->installEventFilter(this);
    // The buttons' own modal results first, then their handlers.
    connect(fBtnOK, &QPushButton::clicked, this, [this] {
        // The result stands before the handler runs, so an override that does nothing still ends
        // the dialog with mrOk. To keep it open, the handler must set mrNone.
        SetModalResult(mrOk);
        ButtonOKClick(fBtnOK);
    });
    connect(fBtnCancel, &QPushButton::clicked, this, [this] {
        SetModalResult(mrCancel);
        ButtonCancelClick(fBtnCancel);
    });
    connect(fActOK, &QAction::triggered, this, [this] { ActButtonExecute(fActOK); });
    connect(fActCancel, &QAction::triggered, this, [this] { ActButtonExecute(fActCancel); });
    ArrangeButtons();
}

TfrmPZWCustomEingabeFenster::~TfrmPZWCustomEingabeFenster() {
    // Covers a dialog destroyed while still shown, when this class's hideEvent no longer gets the
    // chance to remove the filter.
    qApp->removeEventFilter(this);
}

int TfrmPZWCustomEingabeFenster::ShowModal() {
    // Clears the result of an earlier run, since the same dialog can be shown again.
    FModalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // Centres the dialog on the parent's window: with that centre at (500, 400) and a dialog of
    // 684 x 364, whose own centre is (341, 181), it moves to (159, 219).
    if (QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr)
        move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    fModalLoop = &loop;
    // FormShow runs inside show(), before fModalLoop is set, so a result given there is just
    // stored. Entering the loop then would leave nothing to end it.
    if (FModalResult == mrNone) loop.exec(QEventLoop::DialogExec);
    // Calls still queued by SetModalResult find no loop after this and do nothing.
    fModalLoop = nullptr;
    hide();
    return FModalResult;
}

void TfrmPZWCustomEingabeFenster::SetModalResult(int aValue) {
    FModalResult = aValue;
    if (aValue == mrNone || !fModalLoop) return;
    // The result standing when the current event has been handled ends the dialog, so a
    // handler can still change or withdraw it.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FModalResult != mrNone && fModalLoop) fModalLoop->exit();
        },
        Qt::QueuedConnection);
}

void TfrmPZWCustomEingabeFenster::Close() {
    if (fModalLoop)
        SetModalResult(mrCancel);
    else
        hide();
}

void TfrmPZWCustomEingabeFenster::FormKeyDown(QObject* aSender, int& aKey, Qt::KeyboardModifiers aShift) {
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Shift, Ctrl
    // or Alt the key does not confirm. The panel is tested separately because isHidden reports a
    // widget's own state, not that of its parent.
    const bool confirm = fReturnConfirms && (aKey == Qt::Key_Return || aKey == Qt::Key_Enter) &&
                         (aShift & ~Qt::KeypadModifier) == Qt::NoModifier && !fPnlBottom->isHidden() &&
                         !fBtnOK->isHidden() && fBtnOK->isEnabled() &&
                         !qobject_cast<QPlainTextEdit*>(aSender) && !qobject_cast<QTextEdit*>(aSender);
    if (confirm) {
        aKey = 0;
        // The editor is left first, so that it takes over what was typed.
        fBtnOK->setFocus(Qt::OtherFocusReason);
        SetModalResult(mrOk);
        ButtonOKClick(fBtnOK);
        return;
    }
    if (aKey != Qt::Key_Escape) return;
    aKey = 0;
    Close();
}

void TfrmPZWCustomEingabeFenster::ButtonOKClick(QObject* /*aSender*/) {
    // In a modal run Close stores mrCancel and queues the exit, then mrOk replaces it before the
    // queued call runs, so ShowModal returns mrOk. In the reverse order it would return mrCancel.
    Close();
    SetModalResult(mrOk);
}

void TfrmPZWCustomEingabeFenster::ButtonCancelClick(QObject* /*aSender*/) {
    Close();
}

void TfrmPZWCustomEingabeFenster::FormShow() {
    TfrmPZWCustomEingabe::FormShow();
    if (fPnlBottom->isHidden()) return;
    if (!fBtnOK->isHidden())
        fBtnOK->setFocus(Qt::OtherFocusReason);
    else if (!fBtnCancel->isHidden())
        fBtnCancel->setFocus(Qt::OtherFocusReason);
}

void TfrmPZWCustomEingabeFenster::Init() {
    TfrmPZWCustomEingabe::Init();
    InitSkins();
}

void TfrmPZWCustomEingabeFenster::LoadResourceStrings() {
    TfrmPZWCustomEingabe::LoadResourceStrings();
    setWindowTitle(ResText(pagetext::kDialogCaption));
    fBtnOK->setText(ResText(pagetext::kButtonOK));
    fBtnCancel->setText(ResText(pagetext::kButtonCancel));
}

void TfrmPZWCustomEingabeFenster::ShowButtons(bool aEnable) {
    // The layout gives the panel's 49 pixels to the client area when it is hidden: at a height of
    // 364 that area grows from 315 to 364.
    fPnlBottom->setVisible(aEnable);
}

void TfrmPZWCustomEingabeFenster::ShowButtonOK(bool aEnable) {
    fBtnOK->setVisible(aEnable);
    ArrangeButtons();
}

void TfrmPZWCustomEingabeFenster::ShowButtonCancel(bool aEnable) {
    fBtnCancel->setVisible(aEnable);
    ArrangeButtons();
}

void TfrmPZWCustomEingabeFenster::ArrangeButtons() {
    // A button as wide as its text needs ("Bestellliste drucken"), at least the usual width.
    for (QPushButton* b : {fBtnOK, fBtnCancel})
        b->setFixedWidth(
            std::max(kButtonWidth, b->fontMetrics().horizontalAdvance(b->text()) + 2 * kButtonTextMargin));
    // With a panel 684 wide and both buttons 75 wide, Cancel starts at 599 and OK at 518, leaving
    // 10 pixels at the right edge and 6 between them. Without Cancel, OK takes 599.
    const int width = fPnlBottom->width();
    const bool cancelShown = !fBtnCancel->isHidden();
    if (cancelShown) fBtnCancel->move(width - fBtnCancel->width() - 10, kButtonTop);
    if (!fBtnOK->isHidden()) {
        const int left =
            cancelShown ? width - fBtnCancel->width() - fBtnOK->width() - 16 : width - fBtnOK->width() - 10;
        fBtnOK->move(left, kButtonTop);
    }
}

bool TfrmPZWCustomEingabeFenster::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aWatched == fPnlBottom && aEvent->type() == QEvent::Resize) ArrangeButtons();
    // Key preview: the dialog sees every key of its controls before they do. A key that a
    // control leaves to its parents passes here once more for each of them; it is seen once,
    // at the first.
    if (aEvent->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(aWatched);
        const bool again = aEvent == fLastKeyEvent && fLastKeyWidget && widget && widget != fLastKeyWidget &&
                           widget->isAncestorOf(fLastKeyWidget);
        // The filter sits on the application and sees the keys of other windows as well, so the
        // window test limits the preview to this dialog.
        if (widget && widget->window() == this && !again) {
            fLastKeyEvent = aEvent;
            fLastKeyWidget = widget;
            auto* keyEvent = static_cast<QKeyEvent*>(aEvent);
            int key = keyEvent->key();
            FormKeyDown(widget, key, keyEvent->modifiers());
            // FormKeyDown sets the key to 0 to swallow it; returning true then keeps it from the
            // control.
            if (key == 0) {
                aEvent->accept();
                return true;
            }
        }
    }
    return TfrmPZWCustomEingabe::eventFilter(aWatched, aEvent);
}

void TfrmPZWCustomEingabeFenster::showEvent(QShowEvent* aEvent) {
    qApp->installEventFilter(this);
    // the buttons' texts are those of the dialog's language now
    ArrangeButtons();
    TfrmPZWCustomEingabe::showEvent(aEvent);
}

void TfrmPZWCustomEingabeFenster::hideEvent(QHideEvent* aEvent) {
    qApp->removeEventFilter(this);
    TfrmPZWCustomEingabe::hideEvent(aEvent);
}

void TfrmPZWCustomEingabeFenster::closeEvent(QCloseEvent* aEvent) {
    // A result already given is kept; otherwise closing the window counts as Cancel and ends the
    // loop.
    if (fModalLoop && FModalResult == mrNone) SetModalResult(mrCancel);
    TfrmPZWCustomEingabe::closeEvent(aEvent);
}

}  // namespace pzw
