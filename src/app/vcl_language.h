// The user-interface library's own texts in the user's language: the captions and buttons of
// its message boxes and the key names of shortcut texts. A table of 29 cultures holds them;
// a row is picked by a locale id, a culture name or a language code and applied: its texts then
// stand for the library's standard texts (TResStringUtils) for the rest of the run. The Qt side
// (framework_texts.h) hands them to Qt through a translator. Plain code without Qt.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pzw {

// The library's standard texts that a row replaces, in the order of a row's fields.
enum class TVclResString : std::uint8_t {
    SMsgDlgWarning,
    SMsgDlgError,
    SMsgDlgInformation,
    SMsgDlgConfirm,
    SMsgDlgYes,
    SMsgDlgNo,
    SMsgDlgOK,
    SMsgDlgCancel,
    SMsgDlgHelp,
    SMsgDlgHelpNone,
    SMsgDlgHelpHelp,
    SMsgDlgAbort,
    SMsgDlgRetry,
    SMsgDlgIgnore,
    SMsgDlgAll,
    SMsgDlgNoToAll,
    SMsgDlgYesToAll,
    SMsgDlgClose,
    SmkcBkSp,
    SmkcTab,
    SmkcEsc,
    SmkcEnter,
    SmkcSpace,
    SmkcPgUp,
    SmkcPgDn,
    SmkcEnd,
    SmkcHome,
    SmkcLeft,
    SmkcUp,
    SmkcRight,
    SmkcDown,
    SmkcIns,
    SmkcDel,
    SmkcShift,
    SmkcCtrl,
    SmkcAlt
};
inline constexpr std::size_t kVclResStringCount = 36;

// The replacement texts of the standard texts, kept for the rest of the run. Main thread only.
class TResStringUtils {
  public:
    // From then on aResString yields aValue; false (nothing changed) for an empty value.
    static bool ChangeResString(TVclResString aResString, std::string_view aValue);
    // The replacement; none when the text was never changed.
    static std::optional<std::string> Replacement(TVclResString aResString);
    // The text the library shows: the replacement, else the library's built-in text.
    static std::string Text(TVclResString aResString);
    // The library's built-in text (English).
    static std::string_view BuiltIn(TVclResString aResString);
    // Forgets every replacement (start of a run; tests).
    static void Clear();
};

enum TMenuKeyCap : std::uint8_t {
    mkcBkSp,
    mkcTab,
    mkcEsc,
    mkcEnter,
    mkcSpace,
    mkcPgUp,
    mkcPgDn,
    mkcEnd,
    mkcHome,
    mkcLeft,
    mkcUp,
    mkcRight,
    mkcDown,
    mkcIns,
    mkcDel,
    mkcShift,
    mkcCtrl,
    mkcAlt
};
inline constexpr std::size_t kMenuKeyCapCount = 18;

class TVclLanguageHelper {
  public:
    struct TVclResourceStrings {
        std::string_view Culture;
        std::array<std::string_view, kVclResStringCount> Texts;
        std::string_view Text(TVclResString aString) const {
            return Texts[static_cast<std::size_t>(aString)];
        }
    };
    static constexpr std::size_t kRowCount = 29;

    // The constant table in its order.
    static const std::array<TVclResourceStrings, kRowCount>& Table();

    // The row picks; none of them applies anything.
    static const TVclResourceStrings& RowByLCID(std::uint32_t aLCID);
    static const TVclResourceStrings& RowByCulture(std::string_view aCulture);
    static const TVclResourceStrings& RowByLanguageCode(std::string_view aLanguage);
    static const TVclResourceStrings& DefaultRow();

    static void SetVclResourceStringsByLCID(std::uint32_t aLCID);
    static void SetVclResourceStringsByCulture(std::string_view aCulture);
    static void SetVclResourceStringsByLanguageCode(std::string_view aLanguage);
    // Changes the 34 applied texts and reads the 18 key names again.
    static void Apply(const TVclResourceStrings& aRow);

    // The key names the shortcut texts use; empty until the first application.
    static const std::array<std::string, kMenuKeyCapCount>& MenuKeyCaps();
    static void ClearMenuKeyCaps();
};

// The culture name of a Windows locale id ("de-CH" for 2055); none for an unknown id.
std::optional<std::string_view> LocaleNameOfLCID(std::uint32_t aLCID);

// A shortcut as text: the low byte is the virtual-key code, 0x2000 Shift, 0x4000 Ctrl,
// 0x8000 Alt ("Strg+S" after the German row).
std::string LocalizedShortCutToText(std::uint16_t aShortCut);

}  // namespace pzw
