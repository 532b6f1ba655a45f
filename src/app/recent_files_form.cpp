/*
 * Shows the recently used project files and their folders as two scrolling columns of buttons.
 * Init has to run first: until it has made the list, AddRecentFile and UpdateLists return without
 * effect. A change to the list made here ends in UpdateLists, which has FillList discard the rows
 * of both panels and build them again, so the rows hold no state of their own. A click goes
 * through EntryClicked, which looks on the disk before it calls a handler, or through PinClicked.
 * Both act on the entry pointer captured when the row was built.
 */
#include "app/recent_files_form.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <filesystem>

#include "app/icons.h"
#include "app/res_text.h"

namespace pzw {

namespace {

constexpr int kRowHeight = 40;
constexpr int kPinWidth = 32;

// Pads the narrower of the two lines with blanks until it is at least as wide as the other.
QString TwoLines(const TRecentCaption& aCaption, const QFontMetrics& aMetrics) {
    QString one = QString::fromStdString(aCaption.Line1);
    QString two = QString::fromStdString(aCaption.Line2);
    // The references point into one and two, so the padding lands in the right string while the
    // first line stays first in the result. With equal widths narrow is the second line and gets
    // no blanks.
    QString& narrow = aMetrics.horizontalAdvance(one) < aMetrics.horizontalAdvance(two) ? one : two;
    const QString& wide = &narrow == &one ? two : one;
    const int target = aMetrics.horizontalAdvance(wide);
    // At least 1, because this is the divisor of the next step.
    const int blank = std::max(1, aMetrics.horizontalAdvance(QLatin1Char(' ')));
    // Rounds up, so the padded line is never short of the target. With a target of 100, a narrow
    // line of 83 and blanks of 4 this gives (17 + 3) / 4 = 5 blanks and a line of about 103.
    const int blanks = std::max(0, (target - aMetrics.horizontalAdvance(narrow) + blank - 1) / blank);
    narrow += QString(blanks, QLatin1Char(' '));
    return one + QLatin1Char('\n') + two;
}

QWidget* MakeListPanel(QWidget* aParent, const QString& aName, QVBoxLayout* aInto) {
    auto* scroll = new QScrollArea(aParent);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* panel = new QWidget(scroll);
    panel->setObjectName(aName);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The stretch pushes the rows to the top. FillList counts on it being the last item of the
    // layout: it keeps that one item and inserts the rows before it.
    layout->addStretch(1);
    scroll->setWidget(panel);
    aInto->addWidget(scroll, 1);
    return panel;
}

QLabel* MakeHeader(QWidget* aParent, const char* aName, QVBoxLayout* aInto) {
    auto* header = new QLabel(aParent);
    header->setObjectName(aName);
    QFont font = header->font();
    font.setPointSizeF(font.pointSizeF() * 1.4);
    header->setFont(font);
    aInto->addWidget(header);
    auto* line = new QFrame(aParent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    aInto->addWidget(line);
    return header;
}

}  // namespace

TfrmRecentFiles::TfrmRecentFiles(QWidget* aParent) : TfrmCustom(aParent) {
    setObjectName("frmRecentFiles");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    fLeft = new QWidget(this);
    fLeft->setObjectName("pnlLeft");
    auto* left = new QVBoxLayout(fLeft);
    fFilesHeader = MakeHeader(fLeft, "lblFilesHeader", left);
    fFiles = MakeListPanel(fLeft, "lgFiles", left);
    auto* splitter = new QFrame(this);
    splitter->setObjectName("lblSplitter");
    splitter->setFrameShape(QFrame::VLine);
    splitter->setFrameShadow(QFrame::Sunken);
    fRight = new QWidget(this);
    fRight->setObjectName("pnlRight");
    auto* right = new QVBoxLayout(fRight);
    fFoldersHeader = MakeHeader(fRight, "lblFolderHeader", right);
    fFolders = MakeListPanel(fRight, "lgFolders", right);
    layout->addWidget(fLeft, 1);
    layout->addWidget(splitter);
    layout->addWidget(fRight, 1);
}

TfrmRecentFiles::~TfrmRecentFiles() {
    // Without Init there is no list, and an existing file is left as it is.
    if (fRecentFiles && !RecentFilesFileName.empty()) fRecentFiles->SaveToFile(RecentFilesFileName);
}

void TfrmRecentFiles::Init() {
    // MaxItems and RecentFilesFileName are read here, so they must be set before the call. A
    // second call replaces the list, and UpdateLists then replaces the rows that point into the
    // old one.
    fRecentFiles = std::make_unique<TRecentFiles>(MaxItems);
    if (!RecentFilesFileName.empty()) fRecentFiles->LoadFromFile(RecentFilesFileName);
    UpdateLists();
}

void TfrmRecentFiles::LoadResStrings() {
    TfrmCustom::LoadResStrings();
    fFilesHeader->setText(ResText(20000607));
    fFoldersHeader->setText(ResText(20000608));
}

void TfrmRecentFiles::AddRecentFile(const std::string& aFileName) {
    if (!fRecentFiles) return;
    fRecentFiles->AddRecentFile(aFileName);
    if (!RecentFilesFileName.empty()) fRecentFiles->SaveToFile(RecentFilesFileName);
    UpdateLists();
}

void TfrmRecentFiles::UpdateLists() {
    if (!fRecentFiles) return;
    FillList(fFiles, fRecentFiles->Files(), false);
    FillList(fFolders, fRecentFiles->Folders(), true);
}

void TfrmRecentFiles::FillList(QWidget* aPanel, TRecentFiles::TList& aList, bool aFolders) {
    // The cast relies on the panel coming from MakeListPanel, which gives it a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(aPanel->layout());
    // Stops at one item, the stretch at the end.
    while (layout->count() > 1) {
        // A row may be rebuilt from its own button's click: it goes once the click is over.
        QLayoutItem* item = layout->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Detached at once and not only when the deferred deletion runs, so that a search of
            // the panel by object name finds the new rows alone.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt hands the layout item over to the caller. Deleting it does not delete the widget
        // it held.
        delete item;
    }
    const QFontMetrics metrics(font());
    // A negative MaxDisplayItems becomes 0; cast directly it would turn into a huge unsigned
    // limit.
    const std::vector<TRecentRow> rows =
        RecentRows(aList, static_cast<std::size_t>(std::max(0, MaxDisplayItems)));
    int at = 0;
    for (const TRecentRow& row : rows) {
        if (row.IsSeparator()) {
            auto* line = new QFrame(aPanel);
            line->setObjectName("separator");
            line->setFrameShape(QFrame::HLine);
            line->setFrameShadow(QFrame::Sunken);
            layout->insertWidget(at++, line);
            continue;
        }
        // row.Index counts in aList, while at counts places in the layout. A separator takes a
        // place but no index, so the two drift apart after it.
        TRecentFile* entry = aList[row.Index];
        auto* rowWidget = new QWidget(aPanel);
        rowWidget->setObjectName(QStringLiteral("row"));
        rowWidget->setFixedHeight(kRowHeight);
        auto* rowLayout = new QHBoxLayout(rowWidget);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        auto* button = new QToolButton(rowWidget);
        button->setObjectName(QStringLiteral("%1%2").arg(aFolders ? "folder" : "file").arg(row.Index));
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIcon(Picture(aFolders ? TPicture::Folder : TPicture::ProjectFile));
        button->setIconSize(QSize(24, 24));
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        const TRecentCaption caption =
            aFolders ? RecentFolderCaption(entry->FileName()) : RecentFileCaption(entry->FileName());
        button->setText(TwoLines(caption, metrics));
        button->setToolTip(QString::fromStdString(entry->FileName()));
        // The lambda keeps the bare entry pointer. Whatever removes entries from the list must
        // therefore be followed by UpdateLists before the user can click again.
        connect(button, &QToolButton::clicked, this,
                [this, entry, aFolders] { EntryClicked(entry, aFolders); });
        auto* pin = new QToolButton(rowWidget);
        pin->setObjectName(QStringLiteral("pin%1%2").arg(aFolders ? "folder" : "file").arg(row.Index));
        pin->setFocusPolicy(Qt::NoFocus);
        pin->setAutoRaise(true);
        pin->setFixedWidth(kPinWidth);
        pin->setIcon(Picture(entry->Sticky() ? TPicture::Pinned : TPicture::Unpinned));
        pin->setCheckable(false);
        connect(pin, &QToolButton::clicked, this, [this, entry] { PinClicked(entry); });
        rowLayout->addWidget(button, 1);
        rowLayout->addWidget(pin);
        layout->insertWidget(at++, rowWidget);
    }
}

void TfrmRecentFiles::EntryClicked(const TRecentFile* aEntry, bool aFolder) {
    const std::string name = aEntry->FileName();
    std::error_code ec;
    // The overloads with an error code do not throw: a path that cannot be examined counts as
    // missing. A folder entry whose path is now a plain file counts as missing too.
    const bool exists = aFolder ? std::filesystem::is_directory(name, ec) : std::filesystem::exists(name, ec);
    if (exists) {
        // The handler may rebuild the lists (and free this entry's row): act on a copy.
        if (aFolder && OnFolderClick) OnFolderClick(name);
        if (!aFolder && OnFileClick) OnFileClick(name);
        // An entry that exists leaves the list as it is, even when no handler is set.
        return;
    }
    const QString text = ResText(20000609) + QLatin1Char('\n') + QString::fromStdString(name);
    if (OnError)
        OnError(text);
    else
        QMessageBox::critical(this, ProgramName(), text);
    // From here on aEntry may be gone, so it is not used again. Neither this change nor a pin
    // change is written at once; that happens with the next AddRecentFile or in the destructor.
    fRecentFiles->RemoveNonExistent();
    UpdateLists();
}

void TfrmRecentFiles::PinClicked(TRecentFile* aEntry) {
    // The flag changes before the move, so that MoveToTop meets the entry in its new state.
    aEntry->SetSticky(!aEntry->Sticky());
    fRecentFiles->MoveToTop(aEntry);
    UpdateLists();
}

void TfrmRecentFiles::resizeEvent(QResizeEvent* aEvent) {
    TfrmCustom::resizeEvent(aEvent);
    const QMargins margins = layout()->contentsMargins();
    // Half of what the margins and 2 more pixels leave. At a width of 1000 with margins of 8 this
    // is (1000 - 16 - 2) / 2 = 491, which limits the left side to 466 and the right to 491.
    const int a = (aEvent->size().width() - margins.left() - margins.right() - 2) / 2;
    // Widths at most, not fixed: a fixed width taken from a wide window would keep the window
    // from being made narrower again.
    fLeft->setMaximumWidth(std::max(0, a - 25));
    fRight->setMaximumWidth(std::max(0, a));
}

}  // namespace pzw
