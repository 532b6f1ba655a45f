/*
 * Builds three windows that describe the program itself: an imprint page, a release-history window
 * and a grid of the program files with their versions and dates. In each, the constructor only
 * creates the widgets, and a later Init sets up behaviour or content, so Init has to run before
 * the window is of use. Texts come from LoadResStrings by number, which lets them be loaded again.
 * The release history gets its page through a fetcher passed in, whose answer arrives in a
 * callback that may outlive the window. The file grid goes from paths to plain rows to table
 * items, with dates held as day counts in between.
 */
#include "app/info_pages.h"

#include <sys/stat.h>

#include <QDateTime>
#include <QEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "app/res_text.h"
#include "platform/file_version.h"
#include "platform/folders.h"

namespace pzw {

namespace {

namespace fs = std::filesystem;

// Tag of the refresh command; the OK command is added with tag 0, for which ActButtonExecute does
// nothing.
constexpr int kTagRefresh = 1;

// Day 0 of the date-time values, local time.
QDateTime DateTimeBase() {
    // Writing and reading a file date both go through this base; changing it on one side only
    // would shift the dates shown.
    return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

// A logo drawn for the page: the name in white on a coloured band.
QPixmap Logo(const QString& aName, const QColor& aColor) {
    // The width equals the 450 pixel maximum that the imprint sets for its labels, so a logo label
    // can show the whole band.
    QPixmap pixmap(450, 70);
    pixmap.fill(aColor);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPointSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect().adjusted(16, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, aName);
    return pixmap;
}

// Turns a day count back into a date text in the user's locale. Example: 1.25 days are 108000000
// ms, which gives 1899-12-31 06:00. Rounding to whole milliseconds removes the small error left by
// the division in ProgramInfoRows.
QString FormatFileAge(double aDays) {
    // A file that is missing has no date (not the first day of the count).
    if (aDays <= 0) return {};
    const QDateTime time = DateTimeBase().addMSecs(static_cast<qint64>(std::llround(aDays * 86400000.0)));
    return QLocale().toString(time, QLocale::ShortFormat);
}

}  // namespace

// ---- link label ----

TImprintLinkLabel::TImprintLinkLabel(QWidget* aParent) : QLabel(aParent) {
    // The last call of this constructor gives the label its resting blue; without it the label
    // would keep the inherited text colour until the pointer had entered and left once.
    setCursor(Qt::PointingHandCursor);
    setTextFormat(Qt::PlainText);
    SetHovered(false);
}

// The handler is tested on each release, so a label that has no OnClick yet simply does nothing.
void TImprintLinkLabel::mouseReleaseEvent(QMouseEvent* aEvent) {
    QLabel::mouseReleaseEvent(aEvent);
    if (OnClick) OnClick(*this);
}

void TImprintLinkLabel::enterEvent(QEnterEvent* aEvent) {
    QLabel::enterEvent(aEvent);
    SetHovered(true);
}

void TImprintLinkLabel::leaveEvent(QEvent* aEvent) {
    QLabel::leaveEvent(aEvent);
    SetHovered(false);
}

// Changes a copy of the label's own palette and sets it back, so that only the text colour differs
// and the other roles stay as they were.
void TImprintLinkLabel::SetHovered(bool aHovered) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, aHovered ? QColor(0x33, 0x99, 0xFF) : QColor(0x00, 0x00, 0xFF));
    setPalette(palette);
}

// ---- imprint ----

TfrmImprint::TfrmImprint(QWidget* aParent) : TfrmCustom(aParent) {
    setObjectName("frmPZWImprint");
    resize(1000, 700);
    // This container is in no layout of the form; resizeEvent places it and uses the pointer
    // unchecked, so it must be created here, before the first resize event is delivered.
    fMainLeft = new QWidget(this);
    fMainLeft->setObjectName("lgMainLeft");
    auto* left = new QVBoxLayout(fMainLeft);
    left->setContentsMargins(0, 0, 0, 0);
    // The three helpers below add each widget to its parent's layout at once, so the order of the
    // calls is the order on the page.
    auto group = [&](const char* aName) {
        auto* box = new QWidget(fMainLeft);
        box->setObjectName(aName);
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 12);
        left->addWidget(box);
        return box;
    };
    auto label = [](QWidget* aGroup, const char* aName) {
        auto* l = new QLabel(aGroup);
        l->setObjectName(aName);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setMaximumWidth(450);
        aGroup->layout()->addWidget(l);
        return l;
    };
    auto link = [](QWidget* aGroup, const char* aName) {
        auto* l = new TImprintLinkLabel(aGroup);
        l->setObjectName(aName);
        aGroup->layout()->addWidget(l);
        return l;
    };
    QWidget* company = group("lgCompany");
    fCompanyLogo = label(company, "imgCompanyLogo");
    fCompanyLogo->setPixmap(Logo(QStringLiteral("Velnor"), QColor(0x00, 0x4B, 0x87)));
    fCompanyText = label(company, "lblCompanyText");
    QFont tahoma(QStringLiteral("Tahoma"));
    tahoma.setPointSize(9);
    fCompanyText->setFont(tahoma);
    fCompanyUrl = link(company, "lblCompanyURL");
    QWidget* qmt = group("lgQMT");
    fQmtHeader = label(qmt, "lblQMTHeader");
    QFont bold = fQmtHeader->font();
    bold.setBold(true);
    fQmtHeader->setFont(bold);
    fQmtLogo = label(qmt, "imgQMTLogo");
    fQmtLogo->setPixmap(Logo(QStringLiteral("QMT"), QColor(0x4A, 0x4A, 0x4A)));
    fQmtText = label(qmt, "lblQMTText");
    fQmtUrl = link(qmt, "lblQMTURL");
    QWidget* version = group("lgVersion");
    fVersion = label(version, "lblVersion");
    // Takes up the spare height, which keeps the groups together at the top.
    left->addStretch(1);
}

// Connects the two links to OpenLink. The handlers capture this, which holds because the labels
// are children of the form and go away with it.
void TfrmImprint::Init() {
    TfrmCustom::Init();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    fCompanyUrl->OnClick = [this](TImprintLinkLabel& aLabel) { OpenLink(aLabel); };
    fQmtUrl->OnClick = [this](TImprintLinkLabel& aLabel) { OpenLink(aLabel); };
}

// The label's text serves as the address, so it must be stored without a scheme, or the prefix
// would appear twice. Without an OpenUrl handler the click has no effect.
void TfrmImprint::OpenLink(TImprintLinkLabel& aSender) {
    if (OpenUrl) OpenUrl(QStringLiteral("https://") + aSender.text());
}

void TfrmImprint::resizeEvent(QResizeEvent* aEvent) {
    TfrmCustom::resizeEvent(aEvent);
    // The content takes the left half with a margin of 10: a form of 1000 x 700 gives 500 x 680.
    // Below a height of 20 the difference would be negative, hence the lower bound of 0.
    fMainLeft->setGeometry(10, 10, width() / 2, std::max(0, height() - 20));
}

// Version is read at this moment, so it must be set before the call; a later change shows only
// after another call. The line break added to the company text leaves an empty line above the
// link.
void TfrmPZWImprint::LoadResStrings() {
    TfrmImprint::LoadResStrings();
    // Plain-text labels read no accelerators: an "&" of the texts shows once as it stands.
    fCompanyText->setText(ResText(300014) + QStringLiteral("\n"));
    fCompanyUrl->setText(ResText(300021));
    fQmtHeader->setText(ResText(20000669) + QStringLiteral(":"));
    fQmtText->setText(ResText(20000670));
    fQmtUrl->setText(QString::fromLatin1(kDeveloperAddress));
    fVersion->setText(ResText(300012) + QStringLiteral(": ") + QString::fromStdString(Version));
}

// ---- release history ----

TfrmCommonReleaseHistory::TfrmCommonReleaseHistory(QWidget* aParent, TPageFetcher aFetcher)
    : QDialog(aParent),
      fFetcher(std::move(aFetcher)),
      fCommands(this, [this](int aTag) { ActButtonExecute(aTag); }) {
    setObjectName("frmReleaseHistory");
    resize(884, 662);
    setMinimumSize(800, 600);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fBrowser = new QTextBrowser(this);
    fBrowser->setObjectName("wbReleaseHistory");
    // The page is shown, never followed: no links, no context menu.
    fBrowser->setOpenLinks(false);
    fBrowser->setOpenExternalLinks(false);
    fBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    layout->addWidget(fBrowser, 1);
    auto* bottom = new QFrame(this);
    bottom->setObjectName("pnlBottom");
    bottom->setFixedHeight(49);
    bottom->setFrameShape(QFrame::HLine);
    bottom->setFrameShape(QFrame::StyledPanel);
    auto* buttons = new QHBoxLayout(bottom);
    buttons->setContentsMargins(11, 11, 11, 11);
    buttons->addStretch(1);
    QAction* ok = fCommands.Add("actOK", 0, 1434);
    QAction* refresh = fCommands.Add("actRefresh", kTagRefresh, 20000774);
    auto* btnOK = new QPushButton(bottom);
    btnOK->setObjectName("btnOK");
    auto* btnRefresh = new QPushButton(bottom);
    btnRefresh->setObjectName("btnRefresh");
    buttons->addWidget(btnOK);
    buttons->addWidget(btnRefresh);
    layout->addWidget(bottom);
    // Ties a button to its action: a new action text, for instance after the texts are reloaded,
    // reaches the button through the changed signal, and a click triggers the action. Only the
    // text is carried over, so disabling the action does not grey the button.
    auto bind = [](QPushButton* aButton, QAction* aAction) {
        aButton->setText(aAction->text());
        QObject::connect(aAction, &QAction::changed, aButton,
                         [aButton, aAction] { aButton->setText(aAction->text()); });
        QObject::connect(aButton, &QPushButton::clicked, aAction, &QAction::trigger);
    };
    bind(btnOK, ok);
    bind(btnRefresh, refresh);
    // Closing hangs on the button's click and not on the OK action, whose tag leads to nothing in
    // ActButtonExecute.
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

// Calls the pure virtual NavigateReleaseHistory, so it cannot move into the constructor, where the
// derived class does not exist yet.
void TfrmCommonReleaseHistory::Init() {
    fBrowser->clear();
    LoadResStrings();
    NavigateReleaseHistory();
}

void TfrmCommonReleaseHistory::LoadResStrings() {
    setWindowTitle(ResText(20000606));
    fCommands.LoadResStrings();
}

void TfrmCommonReleaseHistory::ActButtonExecute(int aTag) {
    // Refresh is ignored while an answer is awaited, and before a first Navigate has stored an
    // address.
    if (aTag == kTagRefresh && !fBusy && !fUrl.isEmpty()) Navigate(fUrl);
}

void TfrmCommonReleaseHistory::Navigate(const QString& aUrl) {
    // Stored even when the address is then refused or the fetch fails, so that refresh can try the
    // same page again.
    fUrl = aUrl;
    if (!IsFetchableUrl(aUrl) || !fFetcher) {
        fBrowser->setPlainText(ResText(20037601));
        return;
    }
    // Set before the fetcher is called: should it answer at once, the callback's reset would
    // otherwise be overwritten and refresh would stay blocked.
    fBusy = true;
    std::weak_ptr<bool> alive = fAlive;
    fFetcher(aUrl, [this, alive](std::optional<QByteArray> aPage) {
        // Must stay ahead of any use of a member, as this may no longer exist. The destructor sets
        // the flag to false and then releases it, so both a false and an expired flag mean that
        // the window is gone.
        if (alive.expired() || !*alive.lock()) return;
        fBusy = false;
        // Shown as rich text: no script runs and nothing further is fetched.
        if (aPage)
            fBrowser->setHtml(QString::fromUtf8(*aPage));
        else
            fBrowser->setPlainText(ResText(20037601));
    });
}

// Escape goes through close() and so sends a close event, where QDialog's own handling would call
// reject() directly. Other keys keep the dialog's usual behaviour.
void TfrmCommonReleaseHistory::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Escape) {
        aEvent->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

TfrmReleaseHistory::TfrmReleaseHistory(QWidget* aParent, TPageFetcher aFetcher, QString aBaseUrl)
    : TfrmCommonReleaseHistory(aParent, std::move(aFetcher)), fBaseUrl(std::move(aBaseUrl)) {}

// The name is appended as it is, with no separator, so the base address must end with a slash.
void TfrmReleaseHistory::NavigateReleaseHistory() {
    Navigate(fBaseUrl + QStringLiteral("pzw.releasehistory.html"));
}

// ---- program information ----

std::vector<TProgramInfoRow> ProgramInfoRows(const std::vector<fs::path>& aFiles) {
    std::vector<TProgramInfoRow> rows;
    for (const fs::path& file : aFiles) {
        TProgramInfoRow row;
        row.FileName = file.filename().string();
        if (const auto version = ReadFileVersionNote(file))
            row.Version = std::to_string((*version)[0]) + "." + std::to_string((*version)[1]) + "." +
                          std::to_string((*version)[2]) + "." + std::to_string((*version)[3]);
        struct stat status {};
        // On failure FileAge keeps its 0, which FormatFileAge shows as an empty cell. On success
        // seconds and nanoseconds become milliseconds: 5 s and 250000000 ns give 5250.
        if (stat(file.c_str(), &status) == 0) {
            // Local time, as the program shows dates.
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(
                static_cast<qint64>(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000);
            // Elapsed milliseconds divided by those of a day, the reverse of FormatFileAge; the
            // fraction carries the time of day.
            row.FileAge = static_cast<double>(DateTimeBase().msecsTo(local)) / 86400000.0;
        }
        // Added for a missing file too, so the list keeps one row per path and the user sees which
        // name has no data.
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<fs::path> ProgramInfoFiles(const std::string& aExecutable, const std::string& aCalcFolder,
                                       const std::string& aPrintFolder, const std::string& aDataFolder) {
    // The order here is the order of the grid's rows. The paths are only joined, not checked for
    // existence; an empty folder yields a path relative to the working directory.
    return {fs::path(aExecutable),
            fs::path(aCalcFolder) / "libPZWCalc.so",
            fs::path(aCalcFolder) / "libPZWCalcUS.so",
            fs::path(aPrintFolder) / kPrintLibraryFile,
            fs::path(aDataFolder) / "VPZW.db",
            fs::path(aDataFolder) / "VStahlPilz.db"};
}

TfrmPZWProgramInfo::TfrmPZWProgramInfo(QWidget* aParent, std::vector<fs::path> aFiles)
    : QDialog(aParent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                           Qt::WindowCloseButtonHint),
      fFiles(std::move(aFiles)) {
    setObjectName("frmPZWProgramInfo");
    resize(544, 272);
    auto* layout = new QVBoxLayout(this);
    fVersionGroup = new QGroupBox(this);
    fVersionGroup->setObjectName("lgVersion");
    auto* groupLayout = new QVBoxLayout(fVersionGroup);
    fGrid = new QTableWidget(0, 3, fVersionGroup);
    fGrid->setObjectName("grdVersion");
    groupLayout->addWidget(fGrid);
    layout->addWidget(fVersionGroup);
}

void TfrmPZWProgramInfo::Init() {
    // Read-only, whole rows, grid lines in light grey, a vertical scroll bar only.
    fGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    fGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    fGrid->setShowGrid(true);
    fGrid->setStyleSheet(
        QStringLiteral("QTableWidget { gridline-color: rgb(232,232,232); background: white; }"));
    fGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without focus in the grid, key presses go to the dialog, whose keyPressEvent handles Escape.
    fGrid->setFocusPolicy(Qt::NoFocus);
    fGrid->setWordWrap(true);
    fGrid->verticalHeader()->setVisible(false);
    fGrid->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fGrid->horizontalHeader()->setSectionsMovable(false);
    fGrid->horizontalHeader()->setMinimumSectionSize(100);
    // The name column takes the width the other two leave, which suits the horizontal scroll bar
    // being switched off; long names wrap and their rows grow.
    fGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    fGrid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    fGrid->horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    fGrid->setColumnWidth(0, 200);
    FillVersions();
    LoadResStrings();
}

void TfrmPZWProgramInfo::LoadResStrings() {
    setWindowTitle(ResText(400048));
    fVersionGroup->setTitle(ResText(300012));
    fGrid->setHorizontalHeaderLabels({ResText(20000680), ResText(300012), ResText(300011)});
    // Has to follow the labels, since setting them creates the header items; before that
    // horizontalHeaderItem returns null. The name column keeps its default alignment.
    for (int column = 1; column < 3; ++column)
        if (QTableWidgetItem* header = fGrid->horizontalHeaderItem(column))
            header->setTextAlignment(Qt::AlignCenter);
}

void TfrmPZWProgramInfo::FillVersions() {
    // Drops the rows and items of an earlier call, so filling again replaces the list instead of
    // extending it. The files are read anew each time.
    fGrid->setRowCount(0);
    // Holds back repainting while rows are added; it must be switched on again after the loop, or
    // the grid would stay unpainted.
    fGrid->setUpdatesEnabled(false);
    for (const TProgramInfoRow& row : ProgramInfoRows(fFiles)) {
        const int index = fGrid->rowCount();
        fGrid->insertRow(index);
        auto* name = new QTableWidgetItem(QString::fromStdString(row.FileName));
        auto* version = new QTableWidgetItem(QString::fromStdString(row.Version));
        version->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* age = new QTableWidgetItem(FormatFileAge(row.FileAge));
        age->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // From here the table owns the three items and deletes them with their row.
        fGrid->setItem(index, 0, name);
        fGrid->setItem(index, 1, version);
        fGrid->setItem(index, 2, age);
    }
    fGrid->setUpdatesEnabled(true);
    fGrid->resizeColumnToContents(1);
    fGrid->resizeColumnToContents(2);
}

void TfrmPZWProgramInfo::keyPressEvent(QKeyEvent* aEvent) {
    if (aEvent->key() == Qt::Key_Escape) {
        aEvent->accept();
        close();
        return;
    }
    QDialog::keyPressEvent(aEvent);
}

}  // namespace pzw
