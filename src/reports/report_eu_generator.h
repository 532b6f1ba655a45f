// The European report generator in the program: TReportEU with its windows (the position picker,
// the preview's progress window, the main window), the program's version and today's date, and
// the pictures of the position. Without a picture source of its own every picture is a framed
// empty area of the template's size (TFramedPictureSource); the program hands in the design views
// (TDesignViewPictureSource) through AdoptPictureSource.
#pragma once

#include <QLocale>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "platform/settings.h"
#include "reports/keep_picture.h"
#include "reports/report_eu.h"
#include "reports/report_factory.h"
#include "reports/report_generator.h"
#include "reports/report_pictures.h"

namespace pzw {

class ISettings;

// The run host on the windows: the picker as a modal dialog, the progress window, the main window.
class TQtReportRunHost final : public IReportRunHost {
  public:
    TQtReportRunHost(QWidget* aOwner, TfrmCommonProgress* aProgress) : fOwner(aOwner), fProgress(aProgress) {}
    std::optional<std::set<const TPZWPosition*>> PickPositions(TProject& aProject, TReportType aReportType,
                                                               int aCaptionId) override;
    void SetupProgress(int aCaptionId, int aLabelId, int aMax, bool aMarquee) override;
    void SetProgressMax(int aMax) override;
    void ShowProgress() override;
    void SetProgressPosition(int aPosition) override;
    void SetCancellable(bool aCancellable) override;
    bool Cancelled() override;
    void EnableMainWindow() override;

  private:
    QWidget* fOwner;
    TfrmCommonProgress* fProgress;
    // While a series offers to cancel, the disabled main window keeps its picture: the events
    // the series takes meanwhile do not draw it again (the preview covers it once it is shown).
    std::optional<TKeepPicture> fKeepMainWindow;
};

class TReportEUGenerator final : public IReportGenerator {
  public:
    // aPrintFolder: the print library's folder; aUserSettings: the letterhead (may be null);
    // aOwnedSettings: a store the generator keeps for its run (may be null).
    TReportEUGenerator(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings,
                       std::unique_ptr<ISettings> aOwnedSettings = nullptr);
    ~TReportEUGenerator() override;

    void SetFormProgress(TfrmCommonProgress* aProgress) override { fProgress = aProgress; }
    // aSource draws the pictures (not owned; null: none drawn).
    void SetPictureSource(IReportPictureSource* aSource) { fReport.SetPictureSource(aSource); }
    // aSource draws the pictures and is kept by the generator.
    void AdoptPictureSource(std::unique_ptr<IReportPictureSource> aSource);
    void BuildReport(QWidget* aOwner, TReportType aReportType) override;
    // The locale of the report's dates (today's date, the dates of the order): by default the
    // user's where it speaks the language of the texts (ReportDateLocale).
    void SetDateLocale(QLocale aLocale) { fDateLocale = std::move(aLocale); }
    // The paper the system offers (by default the default printer's and the user's locale,
    // SystemPaperDefaults), taken by the European and Swiss codes.
    void SetPaperDefaults(TPaperDefaults aDefaults) { fPaperDefaults = std::move(aDefaults); }
    const std::vector<std::uint8_t>& Stream() const override { return fReport.Stream(); }
    std::string Problem() const override;
    TReportEU& Report() { return fReport; }

  private:
    std::unique_ptr<ISettings> fOwnedSettings;
    TReportEU fReport;
    TFramedPictureSource fFramed;
    std::unique_ptr<IReportPictureSource> fPictures;
    TfrmCommonProgress* fProgress = nullptr;
    std::optional<QLocale> fDateLocale;
    std::optional<TPaperDefaults> fPaperDefaults;
};

}  // namespace pzw
