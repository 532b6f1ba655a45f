// The windows that tell the user about the program itself: the imprint page of the backstage
// view, the release-history window and the program-information window with the versions of the
// program's files.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QLabel>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/form_base.h"
#include "app/page_fetcher.h"

class QGroupBox;
class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace pzw {

// ---- imprint ----

// The imprint's link label (the pages layer has its own, which the main window does not see):
// hand cursor, blue text, lighter while hovered, no underline, no accelerators.
class TImprintLinkLabel final : public QLabel {
    Q_OBJECT
  public:
    explicit TImprintLinkLabel(QWidget* aParent = nullptr);
    std::function<void(TImprintLinkLabel&)> OnClick;

  protected:
    void mouseReleaseEvent(QMouseEvent* aEvent) override;
    void enterEvent(QEnterEvent* aEvent) override;
    void leaveEvent(QEvent* aEvent) override;

  private:
    void SetHovered(bool aHovered);
};

class TfrmImprint : public TfrmCustom {
    Q_OBJECT
  public:
    explicit TfrmImprint(QWidget* aParent = nullptr);
    void Init() override;
    // Opens a web address in the user's browser (tests record it).
    std::function<void(const QString& aUrl)> OpenUrl;
    // Opens "https://" followed by the label's text.
    void OpenLink(TImprintLinkLabel& aSender);

    QWidget* MainLeft() const { return fMainLeft; }

  protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    QWidget* fMainLeft = nullptr;
    QLabel* fCompanyLogo = nullptr;
    QLabel* fCompanyText = nullptr;
    TImprintLinkLabel* fCompanyUrl = nullptr;
    QLabel* fQmtHeader = nullptr;
    QLabel* fQmtLogo = nullptr;
    QLabel* fQmtText = nullptr;
    TImprintLinkLabel* fQmtUrl = nullptr;
    QLabel* fVersion = nullptr;
};

class TfrmPZWImprint final : public TfrmImprint {
    Q_OBJECT
  public:
    // The developer's web address shown on the page.
    static constexpr const char* kDeveloperAddress = "www.qmt-software.example";

    using TfrmImprint::TfrmImprint;
    void LoadResStrings() override;
    // The version shown (the running executable's stamp; tests set their own).
    std::string Version;
};

// ---- release history ----

class TfrmCommonReleaseHistory : public QDialog {
    Q_OBJECT
  public:
    explicit TfrmCommonReleaseHistory(QWidget* aParent, TPageFetcher aFetcher);
    void Init();
    virtual void LoadResStrings();
    void ActButtonExecute(int aTag);
    virtual void NavigateReleaseHistory() = 0;

    QTextBrowser* Browser() const { return fBrowser; }
    TCommandList& Commands() { return fCommands; }
    bool Busy() const { return fBusy; }

  protected:
    // Loads the page into the browser (a page that cannot be had shows a short note).
    void Navigate(const QString& aUrl);
    void keyPressEvent(QKeyEvent* aEvent) override;

  private:
    TPageFetcher fFetcher;
    TCommandList fCommands;
    QTextBrowser* fBrowser = nullptr;
    QString fUrl;
    bool fBusy = false;
    // Answers for pages asked before the window went away are dropped.
    std::shared_ptr<bool> fAlive = std::make_shared<bool>(true);

  public:
    ~TfrmCommonReleaseHistory() override { *fAlive = false; }
};

class TfrmReleaseHistory final : public TfrmCommonReleaseHistory {
    Q_OBJECT
  public:
    // aBaseUrl: the release-history folder of the update server (GetReleaseHistoryURL).
    TfrmReleaseHistory(QWidget* aParent, TPageFetcher aFetcher, QString aBaseUrl);
    void NavigateReleaseHistory() override;

  private:
    QString fBaseUrl;
};

// ---- program information ----

struct TProgramInfoRow {
    std::string FileName;  // without its folder
    std::string Version;   // empty without a version stamp
    // The file's modification time (links followed), days since 1899-12-30; 0 for a missing
    // file.
    double FileAge = 0;
};
// One row per file, in order.
std::vector<TProgramInfoRow> ProgramInfoRows(const std::vector<std::filesystem::path>& aFiles);
// The files listed: the executable, the two calculation libraries, the print library and the
// two catalogues, from the given folders.
std::vector<std::filesystem::path> ProgramInfoFiles(const std::string& aExecutable,
                                                    const std::string& aCalcFolder,
                                                    const std::string& aPrintFolder,
                                                    const std::string& aDataFolder);

class TfrmPZWProgramInfo final : public QDialog {
    Q_OBJECT
  public:
    TfrmPZWProgramInfo(QWidget* aParent, std::vector<std::filesystem::path> aFiles);
    void Init();
    void LoadResStrings();
    void FillVersions();
    QTableWidget* Grid() const { return fGrid; }

  protected:
    void keyPressEvent(QKeyEvent* aEvent) override;

  private:
    std::vector<std::filesystem::path> fFiles;
    QGroupBox* fVersionGroup = nullptr;
    QTableWidget* fGrid = nullptr;
};

}  // namespace pzw
