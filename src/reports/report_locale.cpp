/*
 * Chooses the locale for a report's dates and gathers the paper hints. Each task has one form that
 * takes its inputs as arguments and one that reads the running system and passes the result on, so
 * the rules can be run with any locale or paper.
 */
#include "reports/report_locale.h"

#include <QPrinterInfo>
#include <cstdlib>
#include <string>
#include <utility>

#include "app/vcl_language.h"

namespace pzw {

QLocale ReportDateLocale(const QLocale& aUserLocale, TLanguageSelect aLanguage) {
    const auto name = LocaleNameOfLCID(static_cast<std::uint32_t>(LanguageInfo(aLanguage).LCID));
    const QLocale language =
        name ? QLocale(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())))
             : QLocale(QLocale::English, QLocale::UnitedKingdom);
    // Territories are ignored in the comparison: a de_AT user keeps Austrian dates in a German
    // report, while an en_US user gets the locale of the German texts.
    return aUserLocale.language() == language.language() ? aUserLocale : language;
}

QLocale ReportDateLocale() {
    const TGetResources* texts = LanguageResources();
    return ReportDateLocale(QLocale::system(), texts ? texts->Languageselect() : lsEN_GB);
}

TPaperDefaults PaperDefaultsOf(const QLocale& aLocale, const QPageSize& aPrinterPaper) {
    TPaperDefaults defaults;
    // An invalid paper leaves both printer sizes as TPaperDefaults sets them.
    if (aPrinterPaper.isValid()) {
        const QSizeF size = aPrinterPaper.size(QPageSize::Millimeter);
        defaults.PrinterWidthMm = size.width();
        defaults.PrinterHeightMm = size.height();
    }
    // "en_US": the territory after the language; the C locale has none
    const QString name = aLocale.name();
    const qsizetype bar = name.indexOf(QLatin1Char('_'));
    // "en_US" has its bar at 2 and gives "US"; without a bar the index is -1 and Territory keeps
    // its default.
    if (bar > 0) defaults.Territory = name.mid(bar + 1).toStdString();
    return defaults;
}

TPaperDefaults SystemPaperDefaults() {
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    TPaperDefaults defaults =
        PaperDefaultsOf(QLocale::system(), printer.isNull() ? QPageSize() : printer.defaultPageSize());
    // the locale's paper category where the environment names one (LC_PAPER beside LANG); Qt's
    // system locale reads no LC_PAPER
    if (std::string paper =
            PaperTerritory(std::getenv("LC_ALL"), std::getenv("LC_PAPER"), std::getenv("LANG"));
        !paper.empty())
        defaults.Territory = std::move(paper);
    return defaults;
}

}  // namespace pzw
