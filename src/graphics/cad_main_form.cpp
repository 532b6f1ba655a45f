/*
 * Hosts one CAD document and its view widget in a panel that fills the form. The constructor
 * builds only the empty panel; both mode switches go through SetUpDocument, which creates what is
 * missing and then starts a new drawing, before they set the view's bars and buttons. The snap
 * timer and the document's pick controller drive each other through callbacks wired there.
 */
#include "graphics/cad_main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QThread>
#include <QTimer>
#include <mutex>

#include "cad/cad_messages.h"
#include "cad/document.h"
#include "cad/fang_control.h"
#include "graphics/cad_view_widget.h"

namespace pzw {

namespace {

// Documents are freed one at a time.
std::mutex& DocumentFreeSection() {
    static std::mutex section;
    return section;
}

constexpr int kFormWidth = 589;
constexpr int kFormHeight = 313;
constexpr unsigned long kVexilPauseMs = 200;

}  // namespace

TCADMainForm::TCADMainForm(QWidget* aParent) : QWidget(aParent) {
    setObjectName("CADMainForm");
    setWindowTitle(QString::fromStdString(CadText(kCadFormCaptionId, "Vexil")));
    resize(kFormWidth, kFormHeight);
    fPanel = new QWidget(this);
    fPanel->setObjectName("CADViewPanel");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fPanel, 0, 0);
    auto* panelLayout = new QGridLayout(fPanel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
}

// The explicit delete is needed because QWidget would delete its children only after the members,
// and with them the document, are gone, while the view widget's destructor still writes to the
// view.
TCADMainForm::~TCADMainForm() {
    // The window goes before the view it shows.
    delete fViewWidget;
    fViewWidget = nullptr;
    const std::lock_guard<std::mutex> guard(DocumentFreeSection());
    FDocument.reset();
}

void TCADMainForm::SetUpDocument() {
    if (!FDocument) FDocument = std::make_unique<TCAD_Document>();
    // Skipped once the view exists, so a second mode switch reuses the view, widget and timer and
    // only runs New.
    if (!FDocument->CADView()) {
        FDocument->Initialize();
        fViewWidget = new TCADViewWidget(*FDocument->CADView(), fPanel);
        static_cast<QGridLayout*>(fPanel->layout())->addWidget(fViewWidget, 0, 0);
        // The snap delay of the pick controller: restarted by every mouse move that asks for it.
        auto* fangTimer = new QTimer(this);
        fangTimer->setSingleShot(true);
        fangTimer->setInterval(TCAD_Fang::kFangDelayMs);
        TCAD_Document* doc = FDocument.get();
        connect(fangTimer, &QTimer::timeout, this, [doc] { doc->FangControl().FangTimerTimer(); });
        // The timer is a child of the form and therefore still exists while the destructor frees
        // the document.
        doc->FangControl().OnFangTimer = [fangTimer](bool aRunning) {
            if (aRunning)
                fangTimer->start();
            else
                fangTimer->stop();
        };
        // A cancelled snap is told to the form's owner; a failed search beeps.
        doc->FangControl().OnAbortFang = [this] {
            if (OnAbortFang) OnAbortFang();
        };
        doc->FangControl().OnBeep = [] { QApplication::beep(); };
    }
    FDocument->New(true);
}

void TCADMainForm::ChangeToVexil(bool aScrollsVisible, int aBtnVisible) {
    // Blocks the calling thread, so its events wait for these 200 ms.
    QThread::msleep(kVexilPauseMs);
    SetUpDocument();
    TCAD_View& view = *FDocument->CADView();
    view.SetVisibleZoomButtons(aBtnVisible);
    view.ClientAreaColor = 0xFFFFFF;
    view.SetScrollsVisible(aScrollsVisible);
}

void TCADMainForm::ChangeToDrawing(bool aReadonly) {
    (void)aReadonly;
    SetUpDocument();
    TCAD_View& view = *FDocument->CADView();
    view.SetVisibleZoomButtons(29);
    view.SetScrollsVisible(true);
}

void TCADMainForm::closeEvent(QCloseEvent* aEvent) {
    // The form is still used after this call, so the handler must not delete it directly;
    // deleteLater is the way to do so.
    if (OnFormClose) OnFormClose(this);
    QWidget::closeEvent(aEvent);
}

}  // namespace pzw
