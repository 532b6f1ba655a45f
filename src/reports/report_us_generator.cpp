/*
 * Drives one run of the US report: the constructor ties TReportUS to its settings and pictures,
 * then BuildReport hands it host, date and program version before starting it. The finished stream
 * and print library problems are read from fReport.
 */
#include "reports/report_us_generator.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "app/common_utils.h"
#include "platform/settings.h"
#include "reports/report_locale.h"

namespace pzw {

// An owned store wins over aUserSettings. The member is tested because the parameter is already
// moved from, so fOwnedSettings must stay declared before fReport.
TReportUSGenerator::TReportUSGenerator(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings,
                                       std::unique_ptr<ISettings> aOwnedSettings)
    : fOwnedSettings(std::move(aOwnedSettings)),
      fReport(aProject, std::move(aPrintFolder), fOwnedSettings ? fOwnedSettings.get() : aUserSettings) {
    fReport.SetPictureSource(&fFramed);
}

TReportUSGenerator::~TReportUSGenerator() = default;

void TReportUSGenerator::AdoptPictureSource(std::unique_ptr<IReportPictureSource> aSource) {
    fPictures = std::move(aSource);
    fReport.SetPictureSource(fPictures.get());
}

void TReportUSGenerator::BuildReport(QWidget* aOwner, TReportType aReportType) {
    TQtReportRunHost host(aOwner, fProgress);
    fReport.SetHost(&host);
    const QLocale dates = fDateLocale ? *fDateLocale : ReportDateLocale();
    fReport.SetToday(dates.toString(QDate::currentDate(), QStringLiteral("MMMM dd, yyyy")).toStdString());
    fReport.SetProgramVersion(
        TCommonUtils::FileVersionAsString(QCoreApplication::applicationFilePath().toStdString()));
    // Destroyed before host, being declared later, so the report drops its pointer while host
    // still exists, even if BuildReport throws.
    struct TForget {
        TReportUS& Report;
        ~TForget() { Report.SetHost(nullptr); }
    } forget{fReport};
    fReport.BuildReport(aReportType);
}

std::string TReportUSGenerator::Problem() const {
    return fReport.PrintDLL() ? PrintLibraryProblem(*fReport.PrintDLL()) : std::string();
}

}  // namespace pzw
