// The locale a report writes its dates in: the user's own where it speaks the language of the
// report's texts, else the locale of that language, so that a German report never carries an
// English month and an order list follows the user's short date format.
#pragma once

#include <QLocale>

#include "platform/language_texts.h"

namespace pzw {

QLocale ReportDateLocale(const QLocale& aUserLocale, TLanguageSelect aLanguage);
// With the system's locale and the language of the program's texts (English while none is set).
QLocale ReportDateLocale();

}  // namespace pzw
