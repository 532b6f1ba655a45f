#include "reports/report_locale.h"

#include "app/vcl_language.h"

namespace pzw {

QLocale ReportDateLocale(const QLocale& aUserLocale, TLanguageSelect aLanguage) {
    const auto name = LocaleNameOfLCID(static_cast<std::uint32_t>(LanguageInfo(aLanguage).LCID));
    const QLocale language =
        name ? QLocale(QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())))
             : QLocale(QLocale::English, QLocale::UnitedKingdom);
    return aUserLocale.language() == language.language() ? aUserLocale : language;
}

QLocale ReportDateLocale() {
    const TGetResources* texts = LanguageResources();
    return ReportDateLocale(QLocale::system(), texts ? texts->Languageselect() : lsEN_GB);
}

}  // namespace pzw
