/*
 * Shows a report archive page by page on screen and prints it or saves it as PDF or RTF. In the
 * program's preview a click on a choice stores the report type in the project, a generator made by
 * the factory builds the archive bytes, and ShowAsPDF reads them into fArchive and renders the PDF
 * kept in FPdfStream. The page view holds only a pointer to fArchive, so the archive is changed
 * together with a call of SetArchive. Page and zoom changes run through SetCurrentPage and
 * SetZoom, which write the resulting values back to the controls with their signals blocked. Init
 * has to run before the controls react, since the handlers are bound in InitEditors. Questions,
 * messages and file dialogs go through IPreviewPrompts, which a caller may replace.
 */
#include "reports/print_preview.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPageSize>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>

#include "app/file_folders.h"
#include "app/progress_window.h"
#include "app/report_refusal.h"
#include "app/res_text.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "persist/storage_files.h"
#include "platform/file_faults.h"
#include "reports/archive_render.h"
#include "reports/keep_picture.h"

namespace pzw {

namespace {

// Archive pages are measured in points of 1/72 inch, the screen is taken as 96 pixels per inch. A
// page 595 points wide is therefore 793 pixels wide at 100 %.
constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;
constexpr int kPageMargin = 12;  // pixels around the page in the viewer

// Writes the file through a temporary file renamed over it; the kind of the failure, or Unknown
// with aWritten set when it was written.
TFileFault WriteBytes(const std::string& aFile, const void* aData, std::size_t aSize, bool& aWritten) {
    aWritten = false;
    try {
        WriteFileReplacing(aFile, std::span(static_cast<const std::uint8_t*>(aData), aSize));
        aWritten = true;
        return TFileFault::Unknown;
    } catch (const std::exception& e) {
        // The text of the exception goes to stderr only; the caller gets just the kind of the
        // fault and makes the user's message from it.
        std::fprintf(stderr, "PZWCalculation: %s: %s\n", aFile.c_str(), e.what());
        return FaultOfException(e);
    }
}

// The button belongs to aParent, which deletes it; the caller still has to put it in a layout.
QToolButton* NavButton(QWidget* aParent, const char* aName, const QString& aText) {
    auto* button = new QToolButton(aParent);
    button->setObjectName(aName);
    button->setText(aText);
    button->setAutoRaise(true);
    return button;
}

QFrame* Line(QWidget* aParent) {
    auto* line = new QFrame(aParent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

// ---- prompts ----

std::optional<std::string> TQtPreviewPrompts::SaveFileName(QWidget* aOwner, const std::string& aExtension,
                                                           const std::string& aFilter,
                                                           const std::string& aFolder,
                                                           const std::string& aFileName) {
    // The folder is set before the name, so that a bare name is proposed inside that folder. An
    // empty folder leaves the dialog's own starting directory, and a cancelled dialog answers
    // nullopt.
    QFileDialog dialog(aOwner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QString::fromStdString(aExtension));
    dialog.setNameFilter(QString::fromStdString(aFilter));
    // Overwriting is asked by the preview itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    if (!aFolder.empty()) dialog.setDirectory(QString::fromStdString(aFolder));
    dialog.selectFile(QString::fromStdString(aFileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}

bool TQtPreviewPrompts::Confirm(QWidget* aOwner, const QString& aText) {
    // Whatever closes the box other than Yes counts as a refusal, Escape included.
    return QMessageBox::question(aOwner, ProgramName(), aText, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void TQtPreviewPrompts::Error(QWidget* aOwner, const QString& aText) {
    QMessageBox::critical(aOwner, ProgramName(), aText);
}

void TQtPreviewPrompts::Inform(QWidget* aOwner, const QString& aText) {
    QMessageBox::information(aOwner, ProgramName(), aText);
}

bool TQtPreviewPrompts::OpenDocument(const std::string& aFile) {
    // fromLocalFile encodes characters such as # or % that would cut or change a URL put together
    // by hand. The answer is false when the desktop could not open the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(aFile)));
}

void TQtPreviewPrompts::Print(QWidget* aOwner, const TReportArchive& aArchive) {
    // Without pages the range below would run from 1 to 0, so no dialog is shown at all.
    if (aArchive.Pages.empty()) return;
    QPrinter printer(QPrinter::HighResolution);
    // The paper takes the size of the archive's page, and full page mode puts the origin at the
    // corner of the sheet. With the origin at the printable area instead, the whole page would be
    // shifted by the printer's margin.
    printer.setPageSize(QPageSize(QSizeF(aArchive.PageWidth, aArchive.PageHeight), QPageSize::Point));
    printer.setFullPage(true);
    printer.setFromTo(1, static_cast<int>(aArchive.Pages.size()));
    QPrintDialog dialog(&printer, aOwner);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    TArchivePictures pictures;
    // Turns points into printer dots: at 600 dots per inch one point is 600 / 72 = 8.33 dots.
    const double scale = printer.resolution() / 72.0;
    // The printer reports 0 for both ends when the user chose no range, which here means from the
    // first to the last page. Page numbers count from 1, the archive's from 0.
    int from = printer.fromPage() > 0 ? printer.fromPage() : 1;
    int to = printer.toPage() > 0 ? printer.toPage() : static_cast<int>(aArchive.Pages.size());
    for (int p = from; p <= to; ++p) {
        // The printer starts on a fresh page by itself; a call before the first page would put out
        // an empty sheet.
        if (p > from) printer.newPage();
        // Each page starts from the unscaled painter. Without the save and restore the scale would
        // multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        PaintArchivePage(painter, aArchive.Pages[static_cast<std::size_t>(p - 1)], &pictures);
        painter.restore();
    }
}

// ---- page view ----

TArchivePageView::TArchivePageView(QWidget* aParent) : QWidget(aParent) {
    setObjectName("pdfvPrintPreview");
    // Moves have to arrive without a pressed button, because the preview learns from them that the
    // mouse is in the viewer.
    setMouseTracking(true);
}

// Keeps the pointer, not a copy: the archive must live until the next call, and null detaches the
// view. The pictures are dropped because they belong to the previous archive. The page goes back
// to the first, while the zoom stays as the user set it.
void TArchivePageView::SetArchive(const TReportArchive* aArchive) {
    fArchive = aArchive;
    fPictures.Clear();
    fPage = 0;
    resize(sizeHint());
    update();
}

// Takes the index unchecked; SetCurrentPage clamps it beforehand, and painting an index out of
// range gives only the grey background.
void TArchivePageView::SetPage(int aIndex) {
    fPage = aIndex;
    update();
}

// The zoom in force may differ from the one asked for, as it is clamped first. The widget has to
// be resized here because the scroll area does not resize it and takes its scroll ranges from the
// widget's size.
void TArchivePageView::SetZoom(int aZoom) {
    fZoom = ClampZoom(aZoom);
    resize(sizeHint());
    update();
}

// The page in whole pixels, cut off rather than rounded: 595 x 842 points at zoom 50 have the
// factor 0.667 and give 396 x 561. Without an archive the size is 0 x 0.
QSize TArchivePageView::PageSize() const {
    if (!fArchive) return {0, 0};
    const double factor = kScreenPixelsPerPoint * fZoom / 100.0;
    return {static_cast<int>(fArchive->PageWidth * factor), static_cast<int>(fArchive->PageHeight * factor)};
}

// The margin counts on both sides, so without an archive a grey square of 24 x 24 pixels is left.
QSize TArchivePageView::sizeHint() const {
    const QSize page = PageSize();
    return {page.width() + 2 * kPageMargin, page.height() + 2 * kPageMargin};
}

void TArchivePageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0x80, 0x80, 0x80));
    if (!fArchive || fPage < 0 || fPage >= static_cast<int>(fArchive->Pages.size())) return;
    const QSize page = PageSize();
    // Centres the page when the widget is wider than it needs to be, but never goes below the
    // margin: a width of 1000 with a page of 793 gives 103.
    const int x = std::max(kPageMargin, (width() - page.width()) / 2);
    painter.fillRect(QRect(x, kPageMargin, page.width(), page.height()), Qt::white);
    // Moved before scaling, because x and the margin are in pixels; after the scaling they would
    // grow with the zoom. From here on the page is drawn in points.
    painter.translate(x, kPageMargin);
    const double factor = kScreenPixelsPerPoint * fZoom / 100.0;
    painter.scale(factor, factor);
    PaintArchivePage(painter, fArchive->Pages[static_cast<std::size_t>(fPage)], &fPictures);
}

// ---- common preview ----

// The preview sees its keys before the control that has the focus, as a window with key preview
// does: the page edit would step its number by ten and the zoom slider zoom on Page Down. The
// filter sits on the application because the focused control may be any child, including the
// line edit inside the page edit and the controls a descendant adds later.
class TPreviewKeyFilter final : public QObject {
  public:
    // As a child of the preview the filter is deleted with it, and Qt then takes it off the
    // application.
    explicit TPreviewKeyFilter(TfrmCommonPrintPreview& aPreview) : QObject(&aPreview), fPreview(aPreview) {}

  protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override {
        // On the application this sees the events of all objects in the main thread, so what does
        // not concern it leaves first. A key press also passes through the native window object
        // before it reaches the widget; taking widgets only keeps one press from being handled
        // twice.
        if (aEvent->type() != QEvent::KeyPress || !aWatched->isWidgetType()) return false;
        auto* widget = static_cast<QWidget*>(aWatched);
        // isAncestorOf holds only within the same window, so the keys of a dialog opened above the
        // preview stay with that dialog.
        if (widget != &fPreview && !fPreview.isAncestorOf(widget)) return false;
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        // Combinations with Ctrl, Alt or Meta go on to shortcuts and to the focused control. Shift
        // is not among them, so Shift with Page Down is handled like Page Down alone.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        return fPreview.HandleViewerKey(key->key(), fPreview.MouseInViewer());
    }

  private:
    TfrmCommonPrintPreview& fPreview;
};

TfrmCommonPrintPreview::TfrmCommonPrintPreview(QWidget* aParent, IPreviewPrompts* aPrompts)
    : TfrmCustom(aParent), fPrompts(aPrompts) {
    setObjectName("frmCommonPrintPreview");
    // Prompts passed in are not owned and must outlive the preview; without them the preview makes
    // and owns the Qt dialogs.
    if (!fPrompts) {
        fOwnPrompts = std::make_unique<TQtPreviewPrompts>();
        fPrompts = fOwnPrompts.get();
    }
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    lblPrintHeadline = new QLabel(this);
    lblPrintHeadline->setObjectName("lblPrintHeadline");
    QFont headline = lblPrintHeadline->font();
    headline.setBold(true);
    headline.setPointSizeF(headline.pointSizeF() * 1.3);
    lblPrintHeadline->setFont(headline);
    left->addWidget(lblPrintHeadline);
    left->addWidget(Line(this));
    auto* buttons = new QHBoxLayout;
    // Makes a command in fCommands and a button that shows it. The tag is the one ActButtonExecute
    // switches on, and the order of the calls is the order in the row. The icon is set on the
    // action afterwards, since the button takes its look from its default action.
    auto makeButton = [&](const char* aName, const char* aAction, int aTag, int aCaption) {
        auto* button = new QToolButton(this);
        button->setObjectName(aName);
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setMinimumSize(72, 56);
        button->setDefaultAction(fCommands.Add(aAction, aTag, aCaption));
        buttons->addWidget(button);
        return button;
    };
    btnPrint = makeButton("btnPrint", "dxPDFViewerShowPrintForm", tagPrint, 20000651);
    btnPrint->defaultAction()->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    btnSavePDF = makeButton("btnSavePDF", "actSavePDF", tagSavePDF, 20000652);
    btnSavePDF->defaultAction()->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnSaveRTF = makeButton("btnSaveRTF", "actSaveRTF", tagSaveRTF, 20000653);
    btnSaveRTF->defaultAction()->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    buttons->addStretch();
    left->addLayout(buttons);
    left->addSpacing(12);
    lblSettingsHeadline = new QLabel(this);
    lblSettingsHeadline->setObjectName("lblSettingsHeadline");
    lblSettingsHeadline->setFont(headline);
    left->addWidget(lblSettingsHeadline);
    left->addWidget(Line(this));
    // Stays empty here; a descendant fills it through SettingsLayout, as the program's preview
    // does with its choice buttons. The stretch after it keeps those at the top.
    fSettingsLayout = new QVBoxLayout;
    left->addLayout(fSettingsLayout);
    left->addStretch();
    layout->addLayout(left, 0);

    auto* right = new QVBoxLayout;
    // Made without a parent because setWidget below hands it over to the scroll area, which
    // deletes it.
    fView = new TArchivePageView;
    fScroll = new QScrollArea(this);
    fScroll->setObjectName("scrPrintPreview");
    fScroll->setWidget(fView);
    fScroll->setAlignment(Qt::AlignHCenter);
    fScroll->setBackgroundRole(QPalette::Dark);
    // The viewport needs tracking of its own, so that moves over the area around the page widget
    // are seen too.
    fScroll->viewport()->setMouseTracking(true);
    right->addWidget(fScroll, 1);
    auto* nav = new QHBoxLayout;
    btnGoToFirstPage = NavButton(this, "btnGoToFirstPage", QStringLiteral("|<"));
    btnGoToPrevPage = NavButton(this, "btnGoToPrevPage", QStringLiteral("<"));
    lblPagePrefix = new QLabel(this);
    lblPagePrefix->setObjectName("lblPagePrefix");
    edtPage = new QSpinBox(this);
    edtPage->setObjectName("edtPage");
    // One page until ShowAsPDF knows the count. The handlers are bound later in InitEditors, so
    // the starting values set here and on the zoom slider call nothing.
    edtPage->setRange(1, 1);
    edtPage->setValue(1);
    lblPageSuffix = new QLabel(this);
    lblPageSuffix->setObjectName("lblPageSuffix");
    btnGoToNextPage = NavButton(this, "btnGoToNextPage", QStringLiteral(">"));
    btnGoToLastPage = NavButton(this, "btnGoToLastPage", QStringLiteral(">|"));
    btnZoomToPageLevel = NavButton(this, "btnZoomToPageLevel", QStringLiteral("[ ]"));
    btnZoomFitWidth = NavButton(this, "btnZoomFitWidth", QStringLiteral("<->"));
    btnZoomActualSize = NavButton(this, "btnZoomActualSize", QStringLiteral("1:1"));
    lblZoom = new QLabel(this);
    lblZoom->setObjectName("lblZoom");
    lblZoom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblZoom->setMinimumWidth(48);
    tbZoom = new QSlider(Qt::Horizontal, this);
    tbZoom->setObjectName("tbZoom");
    tbZoom->setRange(kMinZoom, kMaxZoom);
    tbZoom->setSingleStep(5);
    tbZoom->setPageStep(10);
    tbZoom->setValue(100);
    tbZoom->setMaximumWidth(160);
    for (QWidget* w :
         std::initializer_list<QWidget*>{btnGoToFirstPage, btnGoToPrevPage, lblPagePrefix, edtPage,
                                         lblPageSuffix, btnGoToNextPage, btnGoToLastPage})
        nav->addWidget(w);
    nav->addStretch();
    for (QWidget* w : std::initializer_list<QWidget*>{btnZoomToPageLevel, btnZoomFitWidth, btnZoomActualSize,
                                                      lblZoom, tbZoom})
        nav->addWidget(w);
    right->addLayout(nav);
    layout->addLayout(right, 1);
}

TfrmCommonPrintPreview::~TfrmCommonPrintPreview() = default;

// The progress window has no parent, so the unique pointer alone owns it. It starts hidden and in
// marquee mode; the report under construction uses it later.
void TfrmCommonPrintPreview::Init() {
    FFormProgress = std::make_unique<TfrmCommonProgress>(nullptr);
    FFormProgress->hide();
    FFormProgress->setWindowTitle(ProgramName());
    FFormProgress->SetProgressMin(0);
    FFormProgress->SetProgressMax(100);
    FFormProgress->SetProgressMarquee(true);
    InitEditors();
}

void TfrmCommonPrintPreview::InitEditors() {
    // Bound once; a second call finds them bound (Qt::UniqueConnection does not take lambdas).
    if (property("pzwEditorsBound").toBool()) return;
    // Without this mark a second call would connect the lambdas again, so that one click on the
    // next button would turn two pages, and would put another key filter on the application.
    setProperty("pzwEditorsBound", true);
    // The page edit counts from 1, the pages from 0: an entry of 3 shows index 2. The buttons
    // below may ask for an index one past either end, as SetCurrentPage clamps it.
    connect(edtPage, &QSpinBox::valueChanged, this, [this](int aValue) { SetCurrentPage(aValue - 1); });
    connect(tbZoom, &QSlider::valueChanged, this, [this](int aValue) { SetZoom(aValue); });
    connect(btnGoToFirstPage, &QToolButton::clicked, this, [this] { SetCurrentPage(0); });
    connect(btnGoToPrevPage, &QToolButton::clicked, this, [this] { SetCurrentPage(CurrentPage() - 1); });
    connect(btnGoToNextPage, &QToolButton::clicked, this, [this] { SetCurrentPage(CurrentPage() + 1); });
    connect(btnGoToLastPage, &QToolButton::clicked, this, [this] { SetCurrentPage(PageCount() - 1); });
    connect(btnZoomToPageLevel, &QToolButton::clicked, this, [this] { ZoomToPageLevel(); });
    connect(btnZoomFitWidth, &QToolButton::clicked, this, [this] { ZoomFitWidth(); });
    connect(btnZoomActualSize, &QToolButton::clicked, this, [this] { SetZoom(100); });
    fScroll->setFocusPolicy(Qt::StrongFocus);
    // The viewport and the page widget are watched for the mouse, all four objects for keys that
    // the filter on the application let through.
    fScroll->installEventFilter(this);
    fScroll->viewport()->installEventFilter(this);
    fView->installEventFilter(this);
    installEventFilter(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(new TPreviewKeyFilter(*this));
}

void TfrmCommonPrintPreview::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    btnGoToFirstPage->setToolTip(ResText(1259));
    btnGoToPrevPage->setToolTip(ResText(1260));
    btnGoToNextPage->setToolTip(ResText(1261));
    btnGoToLastPage->setToolTip(ResText(1262));
    btnZoomFitWidth->setToolTip(ResText(20000656));
    btnZoomToPageLevel->setToolTip(ResText(20000657));
    btnZoomActualSize->setToolTip(ResText(20000658));
    lblPrintHeadline->setText(ResText(20000651));
    lblSettingsHeadline->setText(ResText(400177));
    lblPagePrefix->setText(ResText(20000659));
    // The page label contains a resource text as well, so it is put together again with the
    // present count.
    PageShown();
    ZoomShown();
}

// Without pages there is nothing to print or save, so the buttons stay disabled from ClearViewer
// until ShowAsPDF has finished.
void TfrmCommonPrintPreview::UpdateVisibilities() {
    const bool any = !fArchive.Pages.empty();
    btnPrint->setEnabled(any);
    btnSavePDF->setEnabled(any);
    btnSaveRTF->setEnabled(any);
    btnSaveRTF->setVisible(true);
}

// Clears first, so an archive that cannot be read leaves an empty preview and not the previous
// report. The exception of the reader goes on to the caller.
void TfrmCommonPrintPreview::ShowAsPDF(const std::vector<std::uint8_t>& aArchive) {
    ClearViewer();
    fArchive = ReadReportArchive(aArchive);
    // Comes before the rendering because SetArchive empties the view's picture store, and the
    // rendering is handed that same store. It also lets the first page be painted while the PDF is
    // still being made.
    fView->SetArchive(&fArchive);
    // The windows repaint between the pages (the progress window of a long series); what the user
    // does meanwhile waits until the preview shows the report.
    FPdfStream = RenderArchivePdf(fArchive, &fView->Pictures(), [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    {
        // Changing the range or the value would otherwise call SetCurrentPage through the page
        // edit's signal. An archive without pages still gets the range 1 to 1.
        const QSignalBlocker blocker(edtPage);
        edtPage->setRange(1, std::max(1, PageCount()));
        edtPage->setValue(1);
    }
    SetCurrentPage(0);
    // Enables the buttons only now that FPdfStream is complete, since saving as PDF writes those
    // bytes as they are.
    UpdateVisibilities();
}

// Archive, PDF and view are emptied together, so that the buttons cannot offer a report that is no
// longer shown.
void TfrmCommonPrintPreview::ClearViewer() {
    fArchive = TReportArchive();
    fArchive.Pages.clear();
    FPdfStream.clear();
    fView->SetArchive(nullptr);
    UpdateVisibilities();
}

// Accepts any index: with five pages -1 becomes 0 and 7 becomes 4. The early return is needed
// because without pages the upper bound would be -1, below the lower one, which std::clamp does
// not allow.
void TfrmCommonPrintPreview::SetCurrentPage(int aIndex) {
    if (PageCount() == 0) return;
    fView->SetPage(std::clamp(aIndex, 0, PageCount() - 1));
    // The new page is read from its top, wherever the previous one was scrolled to.
    fScroll->verticalScrollBar()->setValue(0);
    PageShown();
}

void TfrmCommonPrintPreview::PageShown() {
    {
        // The number is only shown here; unblocked, the page edit would call SetCurrentPage again.
        const QSignalBlocker blocker(edtPage);
        edtPage->setValue(CurrentPage() + 1);
    }
    lblPageSuffix->setText(ResText(20000650) + QStringLiteral(" %1").arg(PageCount()));
}

// ZoomShown reads the zoom back from the view, so the slider and the label show the clamped value
// and not the one asked for.
void TfrmCommonPrintPreview::SetZoom(int aZoom) {
    fView->SetZoom(aZoom);
    ZoomShown();
}

void TfrmCommonPrintPreview::ZoomShown() {
    {
        const QSignalBlocker blocker(tbZoom);
        tbZoom->setValue(Zoom());
    }
    lblZoom->setText(QStringLiteral("%1%").arg(Zoom()));
}

// A viewport of 624 pixels leaves 600 beside the margins; a page of 595 points needs 793.3 at 100
// %, so the ratio 0.756 gives zoom 75. Cutting off instead of rounding up keeps the page from
// growing wider than the room.
void TfrmCommonPrintPreview::ZoomFitWidth() {
    if (fArchive.Pages.empty()) return;
    const double available = fScroll->viewport()->width() - 2 * kPageMargin;
    SetZoom(static_cast<int>(available / (fArchive.PageWidth * kScreenPixelsPerPoint) * 100));
}

// The smaller ratio wins, so that both sides fit. A viewport of 624 x 624 and a page of 595 x 842
// points give 0.756 across and 0.534 down, hence zoom 53.
void TfrmCommonPrintPreview::ZoomToPageLevel() {
    if (fArchive.Pages.empty()) return;
    const double w =
        (fScroll->viewport()->width() - 2 * kPageMargin) / (fArchive.PageWidth * kScreenPixelsPerPoint);
    const double h =
        (fScroll->viewport()->height() - 2 * kPageMargin) / (fArchive.PageHeight * kScreenPixelsPerPoint);
    SetZoom(static_cast<int>(std::min(w, h) * 100));
}

// Answers whether the key was used up; the callers then keep it from the focused control. The Qt
// key is first turned into a TKey, and PreviewKeyAction decides from that and the mouse position
// what happens.
bool TfrmCommonPrintPreview::HandleViewerKey(int aQtKey, bool aMouseInViewer) {
    TKey key = TKey::Other;
    switch (aQtKey) {
        case Qt::Key_PageUp:
            key = TKey::PageUp;
            break;
        case Qt::Key_PageDown:
            key = TKey::PageDown;
            break;
        case Qt::Key_Home:
            key = TKey::Home;
            break;
        case Qt::Key_End:
            key = TKey::End;
            break;
        case Qt::Key_Left:
            key = TKey::Left;
            break;
        case Qt::Key_Right:
            key = TKey::Right;
            break;
        case Qt::Key_Up:
            key = TKey::Up;
            break;
        case Qt::Key_Down:
            key = TKey::Down;
            break;
        default:
            break;
    }
    QScrollBar* h = fScroll->horizontalScrollBar();
    QScrollBar* v = fScroll->verticalScrollBar();
    switch (PreviewKeyAction(key, aMouseInViewer)) {
        case TPreviewKey::None:
            return false;
        case TPreviewKey::FirstPage:
            // A click on the button takes the same path as the mouse, and a disabled button
            // ignores it. A page key is used up even where the page cannot change.
            btnGoToFirstPage->click();
            break;
        case TPreviewKey::PreviousPage:
            btnGoToPrevPage->click();
            break;
        case TPreviewKey::NextPage:
            btnGoToNextPage->click();
            break;
        case TPreviewKey::LastPage:
            btnGoToLastPage->click();
            break;
        case TPreviewKey::ScrollLeft:
            // The scroll bar keeps the value within its range, so the last step before an edge
            // simply becomes shorter.
            h->setValue(h->value() - kPreviewScrollStep);
            break;
        case TPreviewKey::ScrollRight:
            h->setValue(h->value() + kPreviewScrollStep);
            break;
        case TPreviewKey::ScrollUp:
            v->setValue(v->value() - kPreviewScrollStep);
            break;
        case TPreviewKey::ScrollDown:
            v->setValue(v->value() + kPreviewScrollStep);
            break;
    }
    return true;
}

bool TfrmCommonPrintPreview::eventFilter(QObject* aWatched, QEvent* aEvent) {
    const bool viewer = aWatched == fScroll->viewport() || aWatched == fView;
    switch (aEvent->type()) {
        case QEvent::Enter:
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
            // Moves and presses set the flag as well as Enter, so it becomes right again when the
            // mouse was already over the page and no Enter was seen.
            if (viewer) fMouseInViewer = true;
            break;
        case QEvent::Leave:
            // Leaving the viewport for the page widget inside it stays inside the viewer.
            if (aWatched == fScroll->viewport()) fMouseInViewer = false;
            break;
        case QEvent::KeyPress:
            // Filters on the application run before those on a widget, so a key that
            // TPreviewKeyFilter used up does not arrive here a second time.
            if (HandleViewerKey(static_cast<QKeyEvent*>(aEvent)->key(), fMouseInViewer)) return true;
            break;
        default:
            break;
    }
    return TfrmCustom::eventFilter(aWatched, aEvent);
}

// Printing draws from the archive, while saving goes through SaveReport; a tag not listed here
// does nothing.
void TfrmCommonPrintPreview::ActButtonExecute(int aTag) {
    switch (aTag) {
        case tagPrint:
            fPrompts->Print(this, fArchive);
            break;
        case tagSavePDF:
            SaveReport("pdf", "PDF (*.pdf)", true);
            break;
        case tagSaveRTF:
            SaveReport("rtf", "RTF (*.rtf)", false);
            break;
        default:
            break;
    }
}

void TfrmCommonPrintPreview::SaveReport(const std::string& aExtension, const std::string& aFilter,
                                        bool aInitialFolder) {
    const TFileKind kind = aExtension == "pdf" ? TFileKind::ReportPdf : TFileKind::ReportRtf;
    // For the PDF the folder derived from the project file is passed along; for the RTF that
    // argument is empty.
    const std::string folder = TFileFolders::StartFolder(
        kind, aInitialFolder ? ReportInitialFolder(FProjectFilePath) : std::string());
    const std::string name = DefaultReportFileName(FProjectFilePath, ResText(400'000).toStdString());
    const std::optional<std::string> chosen = fPrompts->SaveFileName(this, aExtension, aFilter, folder, name);
    if (!chosen) return;
    // Remembered as soon as a file is chosen, so the choice is kept even if the overwriting is
    // declined or the writing fails. A cancelled dialog leaves it unchanged.
    TFileFolders::Remember(kind, *chosen);
    // The extension may change the name after the dialog has closed. Whether the file exists is
    // therefore asked for the final name, which the dialog could not have done.
    const std::string file = WithReportExtension(*chosen, aExtension);
    std::error_code error;
    // This form of exists does not throw; if the check itself fails it answers false, and the
    // writing then goes ahead without a question.
    if (std::filesystem::exists(file, error)) {
        const QString shortName = QString::fromStdString(std::filesystem::path(file).filename().string());
        if (!fPrompts->Confirm(this, ResTextFormat(20001233, shortName))) return;
    }
    bool written = false;
    TFileFault fault = TFileFault::Unknown;
    if (aExtension == "pdf") {
        fault = WriteBytes(file, FPdfStream.data(), FPdfStream.size(), written);
    } else {
        // The RTF is made only when it is saved, unlike the PDF, whose bytes are ready since
        // ShowAsPDF.
        const std::string rtf = RenderArchiveRtf(fArchive);
        fault = WriteBytes(file, rtf.data(), rtf.size(), written);
    }
    // The flag decides, not the fault: Unknown is also what a successful write returns.
    if (!written) {
        fPrompts->Error(this, QString::fromStdString(FileFailureText(TFileTask::SaveReport, file, fault)));
        return;
    }
    // The saved report is shown by the desktop's program for it; where none is set up, the user
    // learns where the file went instead of waiting for a window that never comes.
    if (std::filesystem::exists(file, error) && !fPrompts->OpenDocument(file))
        fPrompts->Inform(this, ResTextFormat(20038422, QString::fromStdString(file)));
}

// ---- the program's preview ----

TfrmPZWPrintPreview::TfrmPZWPrintPreview(QWidget* aParent, TReportGeneratorFactory aFactory,
                                         IPreviewPrompts* aPrompts)
    : TfrmCommonPrintPreview(aParent, aPrompts), fFactory(std::move(aFactory)) {
    setObjectName("frmPZWPrintPreview");
    // The order of ReportChoices is the order on the screen. The buttons share one parent, so Qt
    // keeps at most one of them checked.
    for (const TReportChoiceInfo& info : ReportChoices()) {
        auto* button = new QRadioButton(this);
        button->setObjectName(QStringLiteral("rb") + QString::fromLatin1(info.Name));
        if (info.Choice == TReportChoice::Ausschreibungstext) {
            auto* separator = new QFrame(this);
            separator->setFrameShape(QFrame::HLine);
            separator->setFrameShadow(QFrame::Sunken);
            SettingsLayout()->addWidget(separator);
        }
        SettingsLayout()->addWidget(button);
        // The array is indexed by the value of the choice, not by the position on the screen;
        // UpdateVisibilities relies on the same index for the states.
        fButtons[static_cast<std::size_t>(info.Choice)] = button;
    }
}

TfrmPZWPrintPreview::~TfrmPZWPrintPreview() = default;

void TfrmPZWPrintPreview::InitEditors() {
    TfrmCommonPrintPreview::InitEditors();
    if (fProject) {
        QRadioButton* selected = ChoiceButton(ChoiceOfReportType(fProject->FReportType));
        for (QRadioButton* button : fButtons) {
            // Selecting the project's choice is no user action, so no signal may leave the button.
            const QSignalBlocker blocker(button);
            button->setChecked(button == selected);
        }
    }
    for (QRadioButton* button : fButtons) {
        // Unlike the base class this part runs on each call. Removing the former connection first
        // keeps one click from building the report twice.
        disconnect(button, &QRadioButton::clicked, this, nullptr);
        connect(button, &QRadioButton::clicked, this, [this] { ReportTypeClicked(); });
        button->installEventFilter(this);
    }
}

bool TfrmPZWPrintPreview::eventFilter(QObject* aWatched, QEvent* aEvent) {
    if (aEvent->type() == QEvent::KeyPress) {
        const auto found = std::find(fButtons.begin(), fButtons.end(), aWatched);
        if (found != fButtons.end()) {
            const int key = static_cast<QKeyEvent*>(aEvent)->key();
            // With the mouse in the viewer the arrows scroll it; else they move between buttons.
            if (HandleViewerKey(key, MouseInViewer()) || MoveChoiceFocus(*found, key)) return true;
        }
    }
    return TfrmCommonPrintPreview::eventFilter(aWatched, aEvent);
}

// Moves only the focus. Left to itself, a radio button would also check its neighbour on an arrow
// key and so start a new report at each step. Hidden and disabled buttons are skipped: from index
// 1 with 2 disabled, Down goes to 3. At either end the focus stays where it is, without wrapping
// round.
bool TfrmPZWPrintPreview::MoveChoiceFocus(QRadioButton* aButton, int aQtKey) {
    int step = 0;
    if (aQtKey == Qt::Key_Up || aQtKey == Qt::Key_Left) step = -1;
    if (aQtKey == Qt::Key_Down || aQtKey == Qt::Key_Right) step = 1;
    if (step == 0) return false;
    const auto count = static_cast<int>(fButtons.size());
    int at = static_cast<int>(std::find(fButtons.begin(), fButtons.end(), aButton) - fButtons.begin());
    for (int tries = 0; tries < count; ++tries) {
        at += step;
        if (at < 0 || at >= count) break;
        QRadioButton* next = fButtons[static_cast<std::size_t>(at)];
        // Asks whether the button itself is shown within the preview, which also holds while the
        // preview's window is not on the screen.
        if (next->isVisibleTo(this) && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            break;
        }
    }
    // True even when no button was found, so the arrow does not reach the radio button's own
    // handling.
    return true;
}

void TfrmPZWPrintPreview::LoadResStrings() {
    TfrmCommonPrintPreview::LoadResStrings();
    for (const TReportChoiceInfo& info : ReportChoices())
        ChoiceButton(info.Choice)->setText(ResText(info.CaptionId));
}

void TfrmPZWPrintPreview::UpdateVisibilities() {
    TfrmCommonPrintPreview::UpdateVisibilities();
    // Which choices are offered depends on the project; without one the buttons stay as they were.
    if (!fProject) return;
    const auto states = ReportChoiceStates(*fProject);
    for (std::size_t i = 0; i < kReportChoiceCount; ++i) {
        fButtons[i]->setVisible(states[i].Visible);
        fButtons[i]->setEnabled(states[i].Enabled);
    }
}

void TfrmPZWPrintPreview::ReportTypeClicked() {
    if (!fProject) return;
    // Stands if no button is checked. Otherwise the type follows from the choice together with
    // fLanguage.
    TReportType type = rtLang;
    for (const TReportChoiceInfo& info : ReportChoices()) {
        if (ChoiceButton(info.Choice)->isChecked()) {
            type = ReportTypeOfChoice(info.Choice, fLanguage);
            break;
        }
    }
    // Stored before the update, because UpdateReport takes the type from the project and not from
    // the buttons.
    fProject->FReportType = type;
    UpdateReport();
}

// Drops the generator made for the former project before the pointer changes. No new report is
// built here: the preview stays empty until UpdateReport, and null is allowed.
void TfrmPZWPrintPreview::ReplaceProject(TProject* aProject) {
    FReport.reset();
    fProject = aProject;
    ClearViewer();
    UpdateVisibilities();
}

void TfrmPZWPrintPreview::UpdateReport() {
    TfrmCommonPrintPreview::UpdateReport();
    FReport.reset();
    if (!fProject || !fFactory) {
        ClearViewer();
        return;
    }
    // May be null. The check for a refusal is then left out, and the factory below is given true,
    // as for a position that answers IsBemessungsvorschriftEU with true.
    TPZWPosition* current = fProject->GetCurrentPosition();
    // The report the commands refuse for the position is not made here either: the preview says why.
    if (const std::int32_t refusal = current ? ReportRefusalText(*current, fProject->FReportType) : 0) {
        ClearViewer();
        Prompts().Inform(this, ResTextFormat(refusal, QString::fromStdString(current->FNumber)));
        return;
    }
    FReport = fFactory(*fProject, !current || current->IsBemessungsvorschriftEU(), this);
    if (!FReport) {
        ClearViewer();
        return;
    }
    // A preview that is a window of its own has no main window to disable, and the steps for it
    // are left out.
    QWidget* mainWindow = window() != this ? window() : nullptr;
    // Every way out re-enables the main window and closes the progress window.
    struct TRestore {
        QWidget* Window;
        TfrmCommonProgress* Progress;
        // Disabling the window took the keyboard from its focused control.
        QPointer<QWidget> Focus;
        // The window is enabled before the keyboard goes back, since a control in a disabled
        // window cannot take the focus. The QPointer is null if that control was deleted
        // meanwhile.
        ~TRestore() {
            if (Window) Window->setEnabled(true);
            if (Progress) Progress->hide();
            if (Progress) Progress->GiveKeyboardBack(Window, Focus);
        }
    } restore{mainWindow, FormProgress(), QApplication::focusWidget()};
    // Follows the making of restore, which had to note the focused control while it still had the
    // focus.
    if (mainWindow) mainWindow->setEnabled(false);
    ClearViewer();
    if (FormProgress()) {
        FormProgress()->setWindowTitle(ResText(1159));
        FormProgress()->SetLabelCaption(ResText(20000649));
    }
    FReport->SetFormProgress(FormProgress());
    // The outcome is read from Stream and Problem. If both are empty, the preview stays empty and
    // no message appears.
    FReport->BuildReport(this, fProject->FReportType);
    if (!FReport->Stream().empty()) {
        try {
            // The disabled main window is not drawn again between the PDF's pages (where the
            // progress window repaints): the preview covers it once the report is shown.
            const TKeepPicture keep(mainWindow);
            ShowAsPDF(FReport->Stream());
        } catch (const EReportArchiveError& e) {
            // The reading or rendering may have stopped halfway, so whatever was already set is
            // removed before the message. Other exceptions leave the method, and restore still
            // does its work.
            ClearViewer();
            Prompts().Error(this, ResTextFormat(20037562, QString::fromUtf8(e.what())));
        }
    } else if (const std::string problem = FReport->Problem(); !problem.empty()) {
        Prompts().Error(this, QString::fromStdString(problem));
    }
}

}  // namespace pzw
