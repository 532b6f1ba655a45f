#include "reports/report_eu_generator.h"

#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include "app/progress_window.h"
#include "app/res_text.h"
#include "pages/common_utils.h"
#include "parameter/model/project.h"
#include "platform/ini_settings.h"
#include "reports/report_us_generator.h"

namespace pzw {

std::optional<TStorePicture> TFramedPictureSource::DrawView(const TPZWPosition&, TGrafikAnsichtPZW,
                                                            TGrafikDetail, int aWidth, int aHeight) {
    if (aWidth <= 2 || aHeight <= 2) return std::nullopt;
    QImage image(aWidth, aHeight, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        const int pen = std::max(1, aWidth / 400);
        painter.setPen(QPen(QColor(160, 160, 160), pen));
        painter.drawRect(QRectF(pen / 2.0, pen / 2.0, aWidth - pen, aHeight - pen));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return TStorePicture{1, std::vector<std::uint8_t>(bytes.begin(), bytes.end())};
}

// ---- run host ----

std::optional<std::set<const TPZWPosition*>> TQtReportRunHost::PickPositions(TProject& aProject,
                                                                             TReportType aReportType,
                                                                             int aCaptionId) {
    return RunPositionPicker(aProject, aReportType, aCaptionId);
}

void TQtReportRunHost::SetupProgress(int aCaptionId, int aLabelId, int aMax, bool aMarquee) {
    if (!fProgress) return;
    fProgress->setWindowTitle(ResText(aCaptionId));
    fProgress->SetLabelCaption(ResText(aLabelId));
    fProgress->SetProgressMin(0);
    fProgress->SetProgressMax(aMax);
    fProgress->SetProgressCurrent(0);
    fProgress->SetProgressMarquee(aMarquee);
}

void TQtReportRunHost::SetProgressMax(int aMax) {
    if (fProgress) fProgress->SetProgressMax(aMax);
}

void TQtReportRunHost::ShowProgress() {
    if (!fProgress) return;
    fProgress->ShowOver(fOwner ? fOwner->window() : nullptr);
    fProgress->repaint();
}

void TQtReportRunHost::SetProgressPosition(int aPosition) {
    if (!fProgress) return;
    fProgress->SetProgressCurrent(std::min<double>(aPosition, fProgress->ProgressMax()));
    fProgress->repaint();
}

void TQtReportRunHost::EnableMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QMainWindow")) widget->setEnabled(true);
}

// ---- generator ----

TReportEUGenerator::TReportEUGenerator(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings,
                                       std::unique_ptr<ISettings> aOwnedSettings)
    : fOwnedSettings(std::move(aOwnedSettings)),
      fReport(aProject, std::move(aPrintFolder), fOwnedSettings ? fOwnedSettings.get() : aUserSettings) {
    fReport.SetPictureSource(&fFramed);
}

TReportEUGenerator::~TReportEUGenerator() = default;

void TReportEUGenerator::BuildReport(QWidget* aOwner, TReportType aReportType) {
    TQtReportRunHost host(aOwner, fProgress);
    fReport.SetHost(&host);
    fReport.SetToday(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
    fReport.SetProgramVersion(
        TCommonUtils::FileVersionAsString(QCoreApplication::applicationFilePath().toStdString()));
    struct TForget {
        TReportEU& Report;
        ~TForget() { Report.SetHost(nullptr); }
    } forget{fReport};
    fReport.BuildReport(aReportType);
}

std::string TReportEUGenerator::Problem() const {
    return fReport.PrintDLL() ? PrintLibraryProblem(*fReport.PrintDLL()) : std::string();
}

TReportGeneratorFactory ProgramReportFactory(std::string aPrintFolder, std::string aUserSettingsFile) {
    return [folder = std::move(aPrintFolder), file = std::move(aUserSettingsFile)](
               TProject& aProject, bool aEuropean, QWidget*) -> std::unique_ptr<IReportGenerator> {
        if (!aEuropean)
            return std::make_unique<TReportUSGenerator>(
                aProject, folder, nullptr,
                std::make_unique<TIniSettings>(file, TIniSettings::TAccess::ReadOnly));
        return std::make_unique<TReportEUGenerator>(
            aProject, folder, nullptr, std::make_unique<TIniSettings>(file, TIniSettings::TAccess::ReadOnly));
    };
}

}  // namespace pzw
