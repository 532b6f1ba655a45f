// The print preview: a finished report archive is rendered once into a PDF held in memory and its
// pages are drawn (the same painter as the PDF's); the user pages, zooms, prints, and saves the
// PDF (exactly the bytes in memory) or an RTF file rendered anew from the archive.
// TfrmCommonPrintPreview knows nothing of report types; TfrmPZWPrintPreview adds the report-type
// choice and builds the report of the chosen type for the project. Questions and file dialogs go
// through IPreviewPrompts, which tests replace.
#pragma once

#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/form_base.h"
#include "reports/archive_pictures.h"
#include "reports/print_preview_rules.h"
#include "reports/report_archive.h"
#include "reports/report_generator.h"

namespace pzw {

class TfrmCommonProgress;

class IPreviewPrompts {
  public:
    virtual ~IPreviewPrompts() = default;
    // The save dialog: the name chosen, none when cancelled. aFolder empty: no initial folder.
    virtual std::optional<std::string> SaveFileName(QWidget* aOwner, const std::string& aExtension,
                                                    const std::string& aFilter, const std::string& aFolder,
                                                    const std::string& aFileName) = 0;
    // Yes / No; true for Yes.
    virtual bool Confirm(QWidget* aOwner, const QString& aText) = 0;
    virtual void Error(QWidget* aOwner, const QString& aText) = 0;
    virtual void Inform(QWidget* aOwner, const QString& aText) = 0;
    // Opens a saved file with the desktop's program for it; false when no program took it.
    virtual bool OpenDocument(const std::string& aFile) = 0;
    // The print dialog for the archive's pages.
    virtual void Print(QWidget* aOwner, const TReportArchive& aArchive) = 0;
};

class TQtPreviewPrompts final : public IPreviewPrompts {
  public:
    std::optional<std::string> SaveFileName(QWidget* aOwner, const std::string& aExtension,
                                            const std::string& aFilter, const std::string& aFolder,
                                            const std::string& aFileName) override;
    bool Confirm(QWidget* aOwner, const QString& aText) override;
    void Error(QWidget* aOwner, const QString& aText) override;
    void Inform(QWidget* aOwner, const QString& aText) override;
    bool OpenDocument(const std::string& aFile) override;
    void Print(QWidget* aOwner, const TReportArchive& aArchive) override;
};

// One page of an archive at a zoom (100: actual size at 96 pixels per inch).
class TArchivePageView : public QWidget {
    Q_OBJECT
  public:
    explicit TArchivePageView(QWidget* aParent = nullptr);
    void SetArchive(const TReportArchive* aArchive);
    // The archive's pictures as this view decoded them, for others that draw the same archive.
    TArchivePictures& Pictures() { return fPictures; }
    void SetPage(int aIndex);
    void SetZoom(int aZoom);
    int Page() const { return fPage; }
    int Zoom() const { return fZoom; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* aEvent) override;

  private:
    const TReportArchive* fArchive = nullptr;
    TArchivePictures fPictures;
    int fPage = 0;
    int fZoom = 100;
    QSize PageSize() const;
};

class TfrmCommonPrintPreview : public TfrmCustom {
    Q_OBJECT
  public:
    // Command tags.
    enum : int { tagPrint = 1, tagSavePDF = 2, tagSaveRTF = 3 };

    explicit TfrmCommonPrintPreview(QWidget* aParent = nullptr, IPreviewPrompts* aPrompts = nullptr);
    ~TfrmCommonPrintPreview() override;

    void Init() override;
    void InitEditors() override;
    void LoadResStrings() override;
    void UpdateVisibilities() override;
    void ActButtonExecute(int aTag) override;
    // The descendant builds the report here.
    virtual void UpdateReport() {}

    // Reads the archive, renders it into the PDF in memory and shows its first page; throws
    // EReportArchiveError for bytes that are no archive (the viewer is then empty).
    void ShowAsPDF(const std::vector<std::uint8_t>& aArchive);
    void ClearViewer();

    const std::string& ProjectFilePath() const { return FProjectFilePath; }
    void SetProjectFilePath(const std::string& aValue) { FProjectFilePath = aValue; }
    const std::vector<std::uint8_t>& PdfStream() const { return FPdfStream; }
    const TReportArchive& Archive() const { return fArchive; }
    TfrmCommonProgress* FormProgress() const { return FFormProgress.get(); }

    int PageCount() const { return static_cast<int>(fArchive.Pages.size()); }
    int CurrentPage() const { return fView->Page(); }
    void SetCurrentPage(int aIndex);
    int Zoom() const { return fView->Zoom(); }
    void SetZoom(int aZoom);
    void ZoomFitWidth();
    void ZoomToPageLevel();
    TArchivePageView* Viewer() const { return fView; }
    QScrollArea* ViewerArea() const { return fScroll; }
    QLabel* PageSuffixLabel() const { return lblPageSuffix; }
    QLabel* ZoomLabel() const { return lblZoom; }
    // Decides a key of the viewer (aMouseInViewer as the viewer reports it); true when handled.
    bool HandleViewerKey(int aQtKey, bool aMouseInViewer);
    // Whether the mouse is in the viewer, as its enter, leave, move and click events tell.
    bool MouseInViewer() const { return fMouseInViewer; }

  protected:
    QVBoxLayout* SettingsLayout() const { return fSettingsLayout; }
    IPreviewPrompts& Prompts() const { return *fPrompts; }
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

  private:
    std::string FProjectFilePath;
    std::unique_ptr<TfrmCommonProgress> FFormProgress;
    std::vector<std::uint8_t> FPdfStream;
    TReportArchive fArchive;
    std::unique_ptr<IPreviewPrompts> fOwnPrompts;
    IPreviewPrompts* fPrompts;
    bool fMouseInViewer = false;

    QLabel* lblPrintHeadline;
    QLabel* lblSettingsHeadline;
    QVBoxLayout* fSettingsLayout;
    TArchivePageView* fView;
    QScrollArea* fScroll;
    QToolButton* btnPrint;
    QToolButton* btnSavePDF;
    QToolButton* btnSaveRTF;
    QToolButton* btnGoToFirstPage;
    QToolButton* btnGoToPrevPage;
    QToolButton* btnGoToNextPage;
    QToolButton* btnGoToLastPage;
    QToolButton* btnZoomToPageLevel;
    QToolButton* btnZoomFitWidth;
    QToolButton* btnZoomActualSize;
    QLabel* lblPagePrefix;
    QSpinBox* edtPage;
    QLabel* lblPageSuffix;
    QLabel* lblZoom;
    QSlider* tbZoom;

    void SaveReport(const std::string& aExtension, const std::string& aFilter, bool aInitialFolder);
    void PageShown();
    void ZoomShown();
};

class TfrmPZWPrintPreview : public TfrmCommonPrintPreview {
    Q_OBJECT
  public:
    TfrmPZWPrintPreview(QWidget* aParent, TReportGeneratorFactory aFactory,
                        IPreviewPrompts* aPrompts = nullptr);
    ~TfrmPZWPrintPreview() override;

    void SetProject(TProject* aProject) { fProject = aProject; }
    // The project shown was closed for aProject: the report of the old one leaves the viewer
    // (nothing left to print or save) and the report types are those of the new project; the
    // next choice builds its report.
    void ReplaceProject(TProject* aProject);
    // The user-interface language decides the tender-text type.
    void SetLanguage(TLanguageSelect aLanguage) { fLanguage = aLanguage; }

    void InitEditors() override;
    void LoadResStrings() override;
    void UpdateVisibilities() override;
    void UpdateReport() override;

    QRadioButton* ChoiceButton(TReportChoice aChoice) const {
        return fButtons[static_cast<std::size_t>(aChoice)];
    }

  protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

  private:
    TReportGeneratorFactory fFactory;
    std::unique_ptr<IReportGenerator> FReport;
    TProject* fProject = nullptr;
    TLanguageSelect fLanguage = lsEN_GB;
    std::array<QRadioButton*, kReportChoiceCount> fButtons{};

    void ReportTypeClicked();
    // An arrow key on a report-type button moves the focus to the neighbouring button without
    // choosing it (Space or a click chooses); true when it was such a key.
    bool MoveChoiceFocus(QRadioButton* aButton, int aQtKey);
};

}  // namespace pzw
