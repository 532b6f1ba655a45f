// The recent-files panel of the backstage view: the project files opened or saved last on the
// left, the folders they lie in on the right, pinned entries above a separator. A click opens
// the project or shows the open dialog in the folder; the pin button pins or unpins.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/form_base.h"
#include "app/recent_files.h"

class QLabel;
class QVBoxLayout;
class QToolButton;

namespace pzw {

class TfrmRecentFiles : public TfrmCustom {
    Q_OBJECT
  public:
    explicit TfrmRecentFiles(QWidget* aParent = nullptr);
    // Writes the list.
    ~TfrmRecentFiles() override;

    std::function<void(const std::string& aFileName)> OnFileClick;
    std::function<void(const std::string& aFolder)> OnFolderClick;
    // Shows an error text (a vanished entry); a message box unless replaced.
    std::function<void(const QString& aText)> OnError;
    int MaxItems = 13;
    int MaxDisplayItems = 13;
    std::string RecentFilesFileName;

    // Makes the list with MaxItems, reads it from RecentFilesFileName and shows it.
    void Init() override;
    void LoadResStrings() override;
    // Adds, writes and shows the list.
    void AddRecentFile(const std::string& aFileName);
    void UpdateLists();

    TRecentFiles* RecentFiles() const { return fRecentFiles.get(); }
    // The rows shown: entry buttons (object name "file"/"folder" + index) and separators.
    QWidget* FilesPanel() const { return fFiles; }
    QWidget* FoldersPanel() const { return fFolders; }

  protected:
    void resizeEvent(QResizeEvent* aEvent) override;

  private:
    void FillList(QWidget* aPanel, TRecentFiles::TList& aList, bool aFolders);
    void EntryClicked(const TRecentFile* aEntry, bool aFolder);
    void PinClicked(TRecentFile* aEntry);

    std::unique_ptr<TRecentFiles> fRecentFiles;
    QLabel* fFilesHeader;
    QLabel* fFoldersHeader;
    QWidget* fLeft;
    QWidget* fRight;
    QWidget* fFiles;
    QWidget* fFolders;
};

}  // namespace pzw
