/*
 * Loads the texts of one language into a map by id and answers lookups from it. A language is an
 * index into a constant table that gives its file name, the code kept in the settings and its
 * locale. Construction and a change of language both run InitLanguageDll, which picks a file that
 * exists and has LoadTexts fill the map. The free functions at the end work on one shared
 * instance; before it is created and after it is freed, GetRes hands back the caller's fallback.
 */
#include "platform/language_texts.h"

#include <array>
#include <charconv>
#include <filesystem>

#include "platform/folders.h"
#include "platform/registry_helper.h"
#include "platform/text_util.h"

namespace pzw {

namespace {

// Indexed by the ordinal of TLanguageSelect, so a row must stand at the place of its enumerator.
// StoredCode has to be unique because LanguageFromStoredCode takes the first match; LanguageID
// need not be: lsZH_hk shares 4 with lsZH_CN.
constexpr std::array<TLanguageInfo, kLanguageCount> kLanguages{{
    {"LanguageDEU.txt", 7, 7, 1031},          {"LanguageGBR.txt", 9, 9, 2057},
    {"LanguageFRA.txt", 12, 12, 1036},        {"LanguageITA.txt", 16, 16, 1040},
    {"LanguagePOL.txt", 21, 21, 1045},        {"LanguageCZE.txt", 5, 5, 1029},
    {"LanguageCHN.txt", 4, 4, 2052},          {"LanguageCHE.txt", 2055, 2055, 2055},
    {"LanguageUSA.txt", 1033, 1033, 1033},    {"LanguageDNK.txt", 1030, 1030, 1030},
    {"LanguageNLD.txt", 1043, 1043, 1043},    {"LanguageESP.txt", 1034, 1034, 3082},
    {"LanguageFRA.txt", 4108, 4108, 4108},    {"LanguageITA.txt", 2064, 2064, 2064},
    {"LanguageROU.txt", 1048, 1048, 1048},    {"Language_EN_CA.txt", 4105, 4105, 4105},
    {"Language_FR_CA.txt", 3084, 3084, 3084}, {"LanguageDEU.txt", 3079, 3079, 3079},
    {"LanguageCHN.txt", 3076, 4, 3076},       {"LanguageGBR.txt", 100000, 9, 2057},
    {"Language_Fi.txt", 1035, 1035, 1035},    {"Language_Ko.txt", 1042, 1042, 1042},
    {"LanguageGBR.txt", 3081, 3081, 3081},
}};

constexpr TLanguageInfo kUnknownLanguage{"LanguageCHE.txt", 7, 7, 1031};

// The English file serves the English variants that have no file of their own, before the German
// default meant for the languages without texts.
std::string_view FamilyFile(TLanguageSelect aLanguage) {
    switch (aLanguage) {
        case lsEN_US:
        case lsEN_CA:
        case lsEN_hk:
        case lsEN_AU:
            return LanguageInfo(lsEN_GB).File;
        default:
            return {};
    }
}

std::unique_ptr<TGetResources>& Instance() {
    static std::unique_ptr<TGetResources> instance;
    return instance;
}

}  // namespace

const TLanguageInfo& LanguageInfo(TLanguageSelect aLanguage) {
    const auto index = static_cast<std::size_t>(aLanguage);
    return index < kLanguages.size() ? kLanguages[index] : kUnknownLanguage;
}

TLanguageSelect LanguageFromStoredCode(std::int32_t aCode) {
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i].StoredCode == aCode) return static_cast<TLanguageSelect>(i);
    return lsDE_DE;
}

TGetResources::TGetResources(TLanguageSelect aLanguage, std::string aFolder, ISettings* aUserSettings)
    : FLanguageselect(aLanguage),
      FFolder(IncludeTrailingPathDelimiter(std::move(aFolder))),
      FUserSettings(aUserSettings),
      FRegistryKey(kMakerKey) {
    InitLanguageDll();
}

void TGetResources::SetLanguageselect(TLanguageSelect aValue) {
    if (aValue == FLanguageselect) return;
    FLanguageselect = aValue;
    // Stored before the file is looked for, because InitLanguageDll may reset FLanguageselect to
    // lsDE_DE; the settings thus keep the language that was asked for.
    ActualizeLanguageRegistry();
    InitLanguageDll();
}

void TGetResources::SetLanguageID(std::int32_t aValue) {
    SetLanguageselect(aValue == 3076 ? lsZH_CN : LanguageFromStoredCode(aValue));
}

// Tries the language's own file, then the English one for an English variant, then the German
// default. Only the last step changes FLanguageselect: lsEN_US running on LanguageGBR.txt still
// reports LCID 1033 and, once loaded, esnoerror.
void TGetResources::InitLanguageDll() {
    FErrorstate = esnoerror;
    FTexts.clear();
    FLoaded = false;
    FDllName = FFolder + std::string(LanguageInfo(FLanguageselect).File);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(FDllName, ec) && !FamilyFile(FLanguageselect).empty())
        FDllName = FFolder + std::string(FamilyFile(FLanguageselect));
    if (!std::filesystem::is_regular_file(FDllName, ec)) {
        FDllName = FFolder + std::string(kDefaultFile);
        FLanguageselect = lsDE_DE;
        FErrorstate = esdefaultfile;
    }
    // Replaces an esdefaultfile set above: without a readable file the map stays empty and FLoaded
    // false, so lookups end in the fallback.
    if (!std::filesystem::is_regular_file(FDllName, ec) || !LoadTexts()) FErrorstate = esnofile;
}

// Lines that are no "<id>=<text>" are passed over; of two lines with one id the first holds.
bool TGetResources::LoadTexts() {
    std::string error;
    const auto content = textutil::ReadSmallFile(FDllName, MaxFileSize, error);
    if (!content) return false;
    std::string_view rest = *content;
    if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) end = rest.size();
        std::string_view line = rest.substr(0, end);
        // A last line without a newline has end equal to the size, so end + 1 would run past the
        // view.
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        // Only the id is trimmed and only the first '=' splits: " 5 =a=b" gives id 5 with the text
        // "a=b".
        const std::string_view idText = textutil::Trim(line.substr(0, eq));
        std::int32_t id = 0;
        const auto [ptr, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
        // from_chars stops quietly at the first non-digit, so the pointer check is what refuses an
        // id such as "12a".
        if (ec != std::errc() || ptr != idText.data() + idText.size() || idText.empty()) continue;
        // Unescaping waits until the lines are split, so an escaped line break inside a text
        // cannot end its line.
        FTexts.emplace(id, textutil::Unescape(line.substr(eq + 1)));
    }
    FLoaded = true;
    return true;
}

std::string TGetResources::GetRes(std::int32_t aId, std::string_view aFallBackString) const {
    std::string text;
    if (FLoaded) {
        const auto it = FTexts.find(aId);
        if (it != FTexts.end()) text = it->second;
    }
    // Without a fallback, an empty text or "?" is returned as it stands.
    if (!aFallBackString.empty() && (text.empty() || text == "?")) return std::string(aFallBackString);
    return text;
}

std::int32_t TGetResources::GetAppSetupLanguage(const ISettings& aMachine) {
    return TRegistryHelper::GetIntegerOrDefault(aMachine, kMakerKey, "LanguageID", 7);
}

std::int32_t TGetResources::GetLastUsedLanguage(const ISettings& aUser, const ISettings& aMachine,
                                                std::string_view aRegistryKey) {
    std::int32_t id = 0;
    // A stored text that is no integer counts as missing and leads to the machine's setting; an
    // integer matching no language is returned as it is.
    if (TRegistryHelper::GetInteger(aUser, aRegistryKey, "LanguageID", id)) return id;
    return GetAppSetupLanguage(aMachine);
}

void TGetResources::ActualizeLanguageRegistry() {
    if (FUserSettings != nullptr)
        TRegistryHelper::SetInteger(*FUserSettings, FRegistryKey, "LanguageID",
                                    LanguageInfo(FLanguageselect).StoredCode);
}

TGetResources* LanguageResources() {
    return Instance().get();
}

void InitLanguageResources(std::int32_t aID, std::string aFolder, ISettings* aUserSettings) {
    // Destroys an earlier instance, so a pointer taken from LanguageResources before this call
    // must not be used afterwards.
    Instance() =
        std::make_unique<TGetResources>(LanguageFromStoredCode(aID), std::move(aFolder), aUserSettings);
}

void FreeLanguageResources() {
    Instance().reset();
}

std::string GetRes(std::int32_t aId, std::string_view aFallBackString) {
    const TGetResources* resources = LanguageResources();
    return resources ? resources->GetRes(aId, aFallBackString) : std::string(aFallBackString);
}

}  // namespace pzw
