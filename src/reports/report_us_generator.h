// The US and Canadian report generator in the program: TReportUS with the windows of a run (the
// position picker, the preview's progress window, the main window), the program's version, today's
// date written out ("December 17, 2026") and the pictures of the position.
#pragma once

#include <QLocale>
#include <QWidget>
#include <memory>
#include <optional>
#include <string>

#include "reports/report_eu_generator.h"
#include "reports/report_generator.h"
#include "reports/report_us.h"

namespace pzw {

class ISettings;

class TReportUSGenerator final : public IReportGenerator {
  public:
    // aPrintFolder: the print library's folder; aUserSettings: the letterhead (may be null);
    // aOwnedSettings: a store the generator keeps for its run (may be null).
    TReportUSGenerator(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings,
                       std::unique_ptr<ISettings> aOwnedSettings = nullptr);
    ~TReportUSGenerator() override;

    void SetFormProgress(TfrmCommonProgress* aProgress) override { fProgress = aProgress; }
    // aSource draws the pictures (not owned; null: none drawn).
    void SetPictureSource(IReportPictureSource* aSource) { fReport.SetPictureSource(aSource); }
    // aSource draws the pictures and is kept by the generator.
    void AdoptPictureSource(std::unique_ptr<IReportPictureSource> aSource);
    void BuildReport(QWidget* aOwner, TReportType aReportType) override;
    // The locale of the report's dates (today's date, the dates of the order): by default the
    // user's where it speaks the language of the texts (ReportDateLocale).
    void SetDateLocale(QLocale aLocale) { fDateLocale = std::move(aLocale); }
    const std::vector<std::uint8_t>& Stream() const override { return fReport.Stream(); }
    std::string Problem() const override;
    TReportUS& Report() { return fReport; }

  private:
    std::optional<QLocale> fDateLocale;
    std::unique_ptr<ISettings> fOwnedSettings;
    TReportUS fReport;
    TFramedPictureSource fFramed;
    std::unique_ptr<IReportPictureSource> fPictures;
    TfrmCommonProgress* fProgress = nullptr;
};

}  // namespace pzw
