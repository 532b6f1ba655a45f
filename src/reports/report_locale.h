// The locale a report writes its dates in: the user's own where it speaks the language of the
// report's texts, else the locale of that language, so that a German report never carries an
// English month and an order list follows the user's short date format. And the paper the
// system offers a report: the default printer's and the user's locale.
#pragma once

#include <QLocale>
#include <QPageSize>

#include "platform/language_texts.h"
#include "reports/custom_report.h"

namespace pzw {

QLocale ReportDateLocale(const QLocale& aUserLocale, TLanguageSelect aLanguage);
// With the system's locale and the language of the program's texts (English while none is set).
QLocale ReportDateLocale();

// The paper defaults of a locale and a printer's default paper (invalid: no default printer).
TPaperDefaults PaperDefaultsOf(const QLocale& aLocale, const QPageSize& aPrinterPaper);
// With the default printer and the locale of the user's paper: the territory of LC_ALL, LC_PAPER
// or LANG (PaperTerritory), else of the system's locale; never the language of the program's
// texts.
TPaperDefaults SystemPaperDefaults();

}  // namespace pzw
