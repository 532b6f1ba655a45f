/*
 * Answers Qt's requests for its own texts from the program's language texts, with Qt's translation
 * files as the second source. ApplyFrameworkTexts drives a switch: it applies the language row,
 * exchanges Qt's translator and then puts the program's translator back on top. A request that
 * neither table answers gets a null string, which makes Qt ask the next translator and in the end
 * use its English source text. Both translators are children of the application and are tracked by
 * guarded pointers.
 */
#include "app/framework_texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <cstring>

#include "app/vcl_language.h"
#include "platform/language_texts.h"

namespace pzw {

namespace {

struct TSourceText {
    // Context and source text must equal what Qt passes, character for character including the
    // ampersand; a row that differs is simply not matched.
    const char* Context;
    const char* Text;
    TVclResString String;
    bool DropPlus;  // the modifier texts carry their '+', Qt adds its own
};

// Qt's source texts of its standard buttons and of the key names it writes into shortcut texts.
constexpr TSourceText kSourceTexts[] = {
    {"QPlatformTheme", "OK", TVclResString::SMsgDlgOK, false},
    {"QPlatformTheme", "&Yes", TVclResString::SMsgDlgYes, false},
    {"QPlatformTheme", "&No", TVclResString::SMsgDlgNo, false},
    {"QPlatformTheme", "Cancel", TVclResString::SMsgDlgCancel, false},
    {"QPlatformTheme", "Help", TVclResString::SMsgDlgHelp, false},
    {"QPlatformTheme", "Abort", TVclResString::SMsgDlgAbort, false},
    {"QPlatformTheme", "Retry", TVclResString::SMsgDlgRetry, false},
    {"QPlatformTheme", "Ignore", TVclResString::SMsgDlgIgnore, false},
    {"QPlatformTheme", "N&o to All", TVclResString::SMsgDlgNoToAll, false},
    {"QPlatformTheme", "Yes to &All", TVclResString::SMsgDlgYesToAll, false},
    {"QPlatformTheme", "Close", TVclResString::SMsgDlgClose, false},
    {"QShortcut", "Backspace", TVclResString::SmkcBkSp, false},
    {"QShortcut", "Tab", TVclResString::SmkcTab, false},
    {"QShortcut", "Esc", TVclResString::SmkcEsc, false},
    {"QShortcut", "Return", TVclResString::SmkcEnter, false},
    {"QShortcut", "Enter", TVclResString::SmkcEnter, false},
    {"QShortcut", "Space", TVclResString::SmkcSpace, false},
    {"QShortcut", "PgUp", TVclResString::SmkcPgUp, false},
    {"QShortcut", "PgDown", TVclResString::SmkcPgDn, false},
    {"QShortcut", "End", TVclResString::SmkcEnd, false},
    {"QShortcut", "Home", TVclResString::SmkcHome, false},
    {"QShortcut", "Left", TVclResString::SmkcLeft, false},
    {"QShortcut", "Up", TVclResString::SmkcUp, false},
    {"QShortcut", "Right", TVclResString::SmkcRight, false},
    {"QShortcut", "Down", TVclResString::SmkcDown, false},
    {"QShortcut", "Ins", TVclResString::SmkcIns, false},
    {"QShortcut", "Del", TVclResString::SmkcDel, false},
    {"QShortcut", "Shift", TVclResString::SmkcShift, true},
    {"QShortcut", "Ctrl", TVclResString::SmkcCtrl, true},
    {"QShortcut", "Alt", TVclResString::SmkcAlt, true},
};

// Qt's texts of its print and page-setup dialogs that are the program's framework texts: the text
// of the id, with the suffix; group titles lose the blanks their texts carry around them.
struct TFrameworkText {
    const char* Context;
    const char* Text;
    // The id is looked up at each request, so these rows follow the language texts in force at
    // that moment, while the button and key names come from the replacements applied earlier.
    std::int32_t Id;
    const char* Suffix;
};
constexpr TFrameworkText kFrameworkTexts[] = {
    {"QPrintDialog", "Print", 20000691, ""},
    {"QPrintWidget", "Printer", 20000692, ""},
    {"QPrintWidget", "&Name:", 20000693, ":"},
    {"QPrintWidget", "P&roperties", 20000713, ""},
    {"QPrintWidget", "Location:", 20000696, ":"},
    {"QPrintWidget", "Type:", 20000695, ":"},
    {"QPrintWidget", "Preview", 20000717, ""},
    {"QPrintSettingsOutput", "Copies", 20000706, ""},
    {"QPrintSettingsOutput", "Print range", 20000700, ""},
    {"QPrintSettingsOutput", "Print all", 20000701, ""},
    {"QPrintSettingsOutput", "Current Page", 20000702, ""},
    {"QPrintSettingsOutput", "Selection", 20000703, ""},
    {"QPrintSettingsOutput", "Pages", 20000704, ""},
    {"QPrintSettingsOutput", "Copies:", 20000708, ":"},
    {"QPrintSettingsOutput", "Collate", 20000709, ""},
    {"QPageSetupWidget", "Paper", 20000741, ""},
    {"QPageSetupWidget", "Page size:", 20000736, ":"},
    {"QPageSetupWidget", "Width:", 20000742, ":"},
    {"QPageSetupWidget", "Height:", 20000743, ":"},
    {"QPageSetupWidget", "Paper source:", 20000744, ":"},
    {"QPageSetupWidget", "Orientation", 20000728, ""},
    {"QPageSetupWidget", "Portrait", 20000730, ""},
    {"QPageSetupWidget", "Landscape", 20000731, ""},
    {"QPageSetupWidget", "Margins", 20000738, ""},
};

// Qt's own translations of its texts for the language of the program's texts (none for
// English, and none when Qt's translation files are missing).
QPointer<QTranslator>& QtOwnTranslator() {
    // The guarded pointer turns null when the application deletes the translator, so a later call
    // does not touch a freed object.
    static QPointer<QTranslator> translator;
    return translator;
}

void LoadQtOwnTranslations(std::uint32_t aLCID) {
    QPointer<QTranslator>& translator = QtOwnTranslator();
    // The old translator goes before anything can fail below, so a switch to English or to an
    // unknown language leaves no texts of the previous one behind.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    const auto name = LocaleNameOfLCID(aLCID);
    if (!name) return;
    auto* loaded = new QTranslator(QCoreApplication::instance());
    // A name such as de-DE becomes de_DE, the form QLocale documents for its names.
    const QLocale locale(
        QString::fromLatin1(name->data(), static_cast<qsizetype>(name->size())).replace('-', '_'));
    // Qt's source texts are English already, so English needs no file. For other languages the
    // load also tries the less specific names, for example qtbase_de after qtbase_de_DE.
    if (locale.language() != QLocale::English &&
        loaded->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(loaded);
        translator = loaded;
    } else {
        // Not installed, so nothing else refers to it; without this it would stay with the
        // application until the end, one more for each failed switch.
        delete loaded;
    }
}

}  // namespace

QString TFrameworkTranslator::translate(const char* aContext, const char* aSourceText, const char*,
                                        int) const {
    // Qt takes a null string as "no translation here" and goes on to the next translator, so each
    // empty return in this method hands the text on.
    if (!aContext || !aSourceText) return {};
    for (const TFrameworkText& text : kFrameworkTexts) {
        if (std::strcmp(text.Context, aContext) != 0 || std::strcmp(text.Text, aSourceText) != 0) continue;
        const std::string value = GetRes(text.Id);
        // A text the language lacks is left to Qt's own translation.
        if (value.empty()) return {};
        // Trimming comes before the suffix so that no blank is left in front of the colon: " Name
        // " with the suffix ":" becomes "Name:".
        return QString::fromStdString(value).trimmed() + QString::fromLatin1(text.Suffix);
    }
    for (const TSourceText& source : kSourceTexts) {
        if (std::strcmp(source.Context, aContext) != 0 || std::strcmp(source.Text, aSourceText) != 0)
            continue;
        // Without a replacement the text is left to Qt's own translation, as in the table above.
        const auto text = TResStringUtils::Replacement(source.String);
        if (!text) return {};
        QString result = QString::fromStdString(*text);
        // Qt joins key names with a plus of its own, so "Ctrl+" left whole would show as
        // "Ctrl++S". A text without the plus keeps its last character.
        if (source.DropPlus && result.endsWith(QLatin1Char('+'))) result.chop(1);
        return result;
    }
    return {};
}

void ApplyFrameworkTexts(std::uint32_t aLCID) {
    // Has to come first: removing or installing a translator sends a language change event at
    // once, and windows that fetch their texts in answer to it must already get the new ones.
    TVclLanguageHelper::SetVclResourceStringsByLCID(aLCID);
    auto* application = QCoreApplication::instance();
    // Without an application there is nothing to install into; the replacements above are applied
    // all the same.
    if (!application) return;
    LoadQtOwnTranslations(aLCID);
    // One translator serves all switches. If its application is gone the pointer is null, and the
    // next call makes a new one for the current application.
    static QPointer<TFrameworkTranslator> translator;
    // The program's own texts answer first: the translator installed last is asked first.
    if (translator) QCoreApplication::removeTranslator(translator);
    // A child of the application: freed with it.
    if (!translator) translator = new TFrameworkTranslator(application);
    // Qt sends the language change event only for a translator that is not empty; this one loads
    // no file, so it relies on its isEmpty override returning false.
    QCoreApplication::installTranslator(translator);
}

}  // namespace pzw
