// The language-text service: every caption, message and report phrase by numeric id.
//
// The texts of one language lie in one UTF-8 data file in the program's language folder, one
// line per text, "<id>=<text>", with \n, \t and \\ for a line break, a tab and a backslash;
// lines starting with '#' are comments. Nothing of it is ever run as code. One global instance
// serves the program (InitLanguageResources at start-up); GetRes(id, fallback) reads from it.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/settings.h"

namespace pzw {

// Ordinals are stored; keep the order.
enum TLanguageSelect : std::uint8_t {
    lsDE_DE,
    lsEN_GB,
    lsFR_FR,
    lsIT_IT,
    lsPL,
    lsCS,
    lsZH_CN,
    lsDE_CH,
    lsEN_US,
    lsDA,
    lsNL_NL,
    lsES_ES,
    lsFR_CH,
    lsIT_CH,
    lsRO,
    lsEN_CA,
    lsFR_CA,
    lsDE_AT,
    lsZH_hk,
    lsEN_hk,
    lsFI,
    lsKO,
    lsEN_AU
};
inline constexpr int kLanguageCount = 23;

enum TErrorState : std::uint8_t {
    esnoerror,
    esdefaultfile,  // the language has no file (nor English for an English variant); German was taken
    esnofile        // no text file could be read
};

struct TLanguageInfo {
    std::string_view File;    // text file in the language folder
    std::int32_t StoredCode;  // "LanguageID" written to the settings
    std::int32_t LanguageID;
    std::int32_t LCID;  // locale id for number formats and framework texts
};

// The table of a language; a value outside the enumeration gives the Swiss-German file with
// code 7 and locale 1031.
const TLanguageInfo& LanguageInfo(TLanguageSelect aLanguage);
// The language InitLanguageResources starts with for a stored code (German for unknown codes).
TLanguageSelect LanguageFromStoredCode(std::int32_t aCode);

class TGetResources {
  public:
    static constexpr std::string_view kDefaultFile = "LanguageDEU.txt";
    // Largest text file read.
    static constexpr std::size_t MaxFileSize = 16u << 20;

    // aFolder: where the text files lie (GetLanguageFolder() in the program). aUserSettings:
    // where the chosen language is remembered; none keeps it nowhere.
    TGetResources(TLanguageSelect aLanguage, std::string aFolder, ISettings* aUserSettings);

    TLanguageSelect Languageselect() const { return FLanguageselect; }
    // Switches the language, remembers it in the user's settings and reads its texts; nothing
    // happens when aValue is the current language.
    void SetLanguageselect(TLanguageSelect aValue);
    // Switches by code (3076 selects lsZH_CN here, unlike LanguageFromStoredCode).
    void SetLanguageID(std::int32_t aValue);
    std::int32_t GetLanguageID() const { return LanguageInfo(FLanguageselect).LanguageID; }
    std::int32_t GetLCID() const { return LanguageInfo(FLanguageselect).LCID; }

    TErrorState Errorstate() const { return FErrorstate; }
    // The text file in use (also when it could not be read).
    const std::string& FileName() const { return FDllName; }
    const std::string& RegistryKey() const { return FRegistryKey; }
    void SetRegistryKey(std::string aKey) { FRegistryKey = std::move(aKey); }

    // The text of aId; aFallBackString when that is given and the text is missing, empty or "?".
    std::string GetRes(std::int32_t aId, std::string_view aFallBackString) const;
    static std::string GetRes(std::string_view aText, std::string_view /*aFallBackString*/) {
        return std::string(aText);
    }

    // "LanguageID" under the maker's key of the machine-wide settings; 7 when missing.
    static std::int32_t GetAppSetupLanguage(const ISettings& aMachine);
    // "LanguageID" under aRegistryKey of the user's settings, else GetAppSetupLanguage.
    static std::int32_t GetLastUsedLanguage(const ISettings& aUser, const ISettings& aMachine,
                                            std::string_view aRegistryKey);

    // Writes the stored code of the current language as "LanguageID" under RegistryKey().
    void ActualizeLanguageRegistry();

  private:
    void InitLanguageDll();
    bool LoadTexts();

    TLanguageSelect FLanguageselect;
    std::string FFolder;
    ISettings* FUserSettings;
    TErrorState FErrorstate = esnoerror;
    std::string FRegistryKey;
    std::string FDllName;
    bool FLoaded = false;
    std::unordered_map<std::int32_t, std::string> FTexts;
};

// The program's instance; null before InitLanguageResources.
TGetResources* LanguageResources();
// Creates the program's instance for the language of a stored code (LanguageFromStoredCode).
void InitLanguageResources(std::int32_t aID, std::string aFolder, ISettings* aUserSettings);
void FreeLanguageResources();

// The text of aId from the program's instance (the fallback while there is none).
std::string GetRes(std::int32_t aId, std::string_view aFallBackString = {});
inline std::string GetResLiteral(std::string_view aText, std::string_view /*aFallBackString*/) {
    return std::string(aText);
}

}  // namespace pzw
