#include "app/framework_texts.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <cstring>

#include "app/vcl_language.h"

namespace pzw {

namespace {

struct TSourceText {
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

}  // namespace

QString TFrameworkTranslator::translate(const char* aContext, const char* aSourceText, const char*,
                                        int) const {
    if (!aContext || !aSourceText) return {};
    for (const TSourceText& source : kSourceTexts) {
        if (std::strcmp(source.Context, aContext) != 0 || std::strcmp(source.Text, aSourceText) != 0)
            continue;
        const auto text = TResStringUtils::Replacement(source.String);
        if (!text) return {};
        QString result = QString::fromStdString(*text);
        if (source.DropPlus && result.endsWith(QLatin1Char('+'))) result.chop(1);
        return result;
    }
    return {};
}

void ApplyFrameworkTexts(std::uint32_t aLCID) {
    TVclLanguageHelper::SetVclResourceStringsByLCID(aLCID);
    auto* application = QCoreApplication::instance();
    if (!application) return;
    static QPointer<TFrameworkTranslator> translator;
    if (!translator) {
        // A child of the application: freed with it.
        translator = new TFrameworkTranslator(application);
        QCoreApplication::installTranslator(translator);
    } else {
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(application, &change);
    }
}

}  // namespace pzw
