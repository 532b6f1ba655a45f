/*
 * Runs the report inside the Qt program. The generator gives the report its settings, pictures,
 * dates, paper and version, then lets it build while a host object on the stack answers its
 * requests for position choice, progress and cancelling. The factory at the end makes either the
 * European or the US generator with the same equipment. The position picker is the one piece of
 * state shared by all hosts and has to be set before a report asks for positions.
 */
#include "reports/report_eu_generator.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include "app/common_utils.h"
#include "app/progress_window.h"
#include "app/res_text.h"
#include "parameter/model/project.h"
#include "platform/ini_settings.h"
#include "reports/report_locale.h"
#include "reports/report_us_generator.h"

namespace pzw {

// ---- run host ----

namespace {

// The picker is created on first use, so setting it does not depend on the order in which static
// objects are initialised.
TPositionPicker& PositionPicker() {
    static TPositionPicker picker;
    return picker;
}

}  // namespace

void SetPositionPicker(TPositionPicker aPicker) {
    PositionPicker() = std::move(aPicker);
}

std::optional<std::set<const TPZWPosition*>> TQtReportRunHost::PickPositions(TProject& aProject,
                                                                             TReportType aReportType,
                                                                             int aCaptionId) {
    // Without a picker no selection can be made; the empty optional tells this apart from a
    // selected set that is empty.
    if (!PositionPicker()) return std::nullopt;
    return PositionPicker()(aProject, aReportType, aCaptionId);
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
    // A position beyond the end is cut to the window's maximum, so a maximum of 10 turns position
    // 12 into 10.
    fProgress->SetProgressCurrent(std::min<double>(aPosition, fProgress->ProgressMax()));
    fProgress->repaint();
}

void TQtReportRunHost::SetCancellable(bool aCancellable) {
    if (fProgress) fProgress->SetCancellable(aCancellable);
    // Offered after the position picker has closed, so no dialog moves over a frozen window.
    QWidget* mainWindow = fOwner && fOwner->window() != fOwner ? fOwner->window() : nullptr;
    // The picture is taken once: a repeated call with true keeps the one already held. With no
    // owner, or an owner that is itself the window, a null window is passed.
    if (aCancellable && !fKeepMainWindow) fKeepMainWindow.emplace(mainWindow);
    if (!aCancellable) fKeepMainWindow.reset();
}

// Besides answering, this lets the waiting events run, and without them a click on Cancel would
// not be noticed. The caller has to ask repeatedly during long work and must expect event handlers
// to run inside this call.
bool TQtReportRunHost::Cancelled() {
    if (!fProgress) return false;
    // The main window is disabled while the report is made: what comes through is the progress
    // window's Cancel, its repaints and the desktop's own events.
    QCoreApplication::processEvents();
    return fProgress->Cancelled();
}

void TQtReportRunHost::EnableMainWindow() {
    if (fProgress) fProgress->SetCancellable(false);
    fKeepMainWindow.reset();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("QMainWindow")) widget->setEnabled(true);
}

// ---- generator ----

TReportEUGenerator::TReportEUGenerator(TProject& aProject, std::string aPrintFolder, ISettings* aUserSettings,
                                       std::unique_ptr<ISettings> aOwnedSettings)
    : fOwnedSettings(std::move(aOwnedSettings)),
      fReport(aProject, std::move(aPrintFolder), fOwnedSettings ? fOwnedSettings.get() : aUserSettings) {
    // fFramed is declared after fReport, so its address is handed over here, once both are
    // constructed. fOwnedSettings is declared before fReport, so it exists when the report
    // receives its pointer and is destroyed after the report.
    fReport.SetPictureSource(&fFramed);
}

TReportEUGenerator::~TReportEUGenerator() = default;

// Replaces the framed default, and destroys a source adopted earlier. A null aSource does not
// bring the framed pictures back.
void TReportEUGenerator::AdoptPictureSource(std::unique_ptr<IReportPictureSource> aSource) {
    fPictures = std::move(aSource);
    fReport.SetPictureSource(fPictures.get());
}

void TReportEUGenerator::BuildReport(QWidget* aOwner, TReportType aReportType) {
    TQtReportRunHost host(aOwner, fProgress);
    fReport.SetHost(&host);
    const QLocale dates = fDateLocale ? *fDateLocale : ReportDateLocale();
    fReport.SetToday(dates.toString(QDate::currentDate(), QLocale::ShortFormat).toStdString());
    fReport.SetShortDateFormat(dates.dateFormat(QLocale::ShortFormat).toStdString());
    fReport.SetPaperDefaults(fPaperDefaults ? *fPaperDefaults : SystemPaperDefaults());
    fReport.SetProgramVersion(
        TCommonUtils::FileVersionAsString(QCoreApplication::applicationFilePath().toStdString()));
    // Takes the host away from the report on every exit, also by an exception. It is declared
    // after host and so is destroyed first; the report never keeps a pointer to a dead host.
    struct TForget {
        TReportEU& Report;
        ~TForget() { Report.SetHost(nullptr); }
    } forget{fReport};
    fReport.BuildReport(aReportType);
}

std::string TReportEUGenerator::Problem() const {
    return fReport.PrintDLL() ? PrintLibraryProblem(*fReport.PrintDLL()) : std::string();
}

namespace {

template <typename TGenerator>
std::unique_ptr<IReportGenerator> MakeGenerator(TProject& aProject, const std::string& aPrintFolder,
                                                const std::string& aUserSettingsFile,
                                                const std::string& aShareFolder,
                                                const TMaterialLibrary* aDrawingMaterials) {
    // The null is the user settings pointer: the owned read-only store next to it is what the
    // report uses.
    auto generator = std::make_unique<TGenerator>(
        aProject, aPrintFolder, nullptr,
        std::make_unique<TIniSettings>(aUserSettingsFile, TIniSettings::TAccess::ReadOnly));
    generator->Report().SetLogo(BuiltInReportLogo(aShareFolder));
    if (aDrawingMaterials)
        generator->AdoptPictureSource(std::make_unique<TDesignViewPictureSource>(*aDrawingMaterials));
    return generator;
}

}  // namespace

TReportGeneratorFactory ProgramReportFactory(std::string aPrintFolder, std::string aUserSettingsFile,
                                             std::string aShareFolder,
                                             const TMaterialLibrary* aDrawingMaterials) {
    // The strings are kept in the factory, so it can be called many times. The material library is
    // only a pointer and has to outlive the factory; null leaves the framed pictures in place.
    return [folder = std::move(aPrintFolder), file = std::move(aUserSettingsFile),
            share = std::move(aShareFolder), aDrawingMaterials](
               TProject& aProject, bool aEuropean, QWidget*) -> std::unique_ptr<IReportGenerator> {
        if (!aEuropean)
            return MakeGenerator<TReportUSGenerator>(aProject, folder, file, share, aDrawingMaterials);
        return MakeGenerator<TReportEUGenerator>(aProject, folder, file, share, aDrawingMaterials);
    };
}

}  // namespace pzw
