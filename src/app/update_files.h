// The files and small types the program shares with the external update program: the version
// record, the meta manifest of the update channels and their modules, the optional features,
// the update settings and the proxy settings (four of whose strings are stored enciphered), and
// the helper operations of the update library. Plain code without Qt.
//
// Everything read here is outside input: every file is read with a size cap, parsed with the
// persistence layer's JSON parser (nesting and item caps) and refused as a whole when it is not
// what it should be; a refused file is never rewritten by reading it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "units/format_settings.h"

namespace pzw {

struct TJsonValue;

// ---- version record ----

struct TFileVersion {
    std::int32_t Major = 0;
    std::int32_t Minor = 0;
    std::int32_t Release = 0;
    std::int32_t Build = 0;

    static TFileVersion Create(std::string_view aText);
    static TFileVersion Create(std::int32_t aMajor, std::int32_t aMinor, std::int32_t aRelease,
                               std::int32_t aBuild);
    // All four parts 0, then the text split at '.': the first four parts read as integers (a part
    // that is no integer gives 0), missing parts stay 0, extra parts are ignored.
    void Update(std::string_view aText);
    void Update(std::int32_t aMajor, std::int32_t aMinor, std::int32_t aRelease, std::int32_t aBuild);
    void Update(const TFileVersion& aSource) { *this = aSource; }
    void Clear() { *this = TFileVersion{}; }
    bool IsEmpty() const { return Major == 0 && Minor == 0 && Release == 0 && Build == 0; }
    // "%d.%d.%d.%d".
    std::string AsString() const;
    friend bool operator==(const TFileVersion&, const TFileVersion&) = default;
};

// How a version is stored in the update files: its text form; read back from a string node (an
// empty string or any other node kind gives the zero version).
TJsonValue FileVersionToJson(const TFileVersion& aVersion);
TFileVersion FileVersionFromJson(const TJsonValue& aNode);

// ---- helper operations ----

class TUpdateUtils {
  public:
    // -1, 0 or 1 comparing Major, then Minor, Release, Build.
    static int CompareFileVersion(const TFileVersion& aLeft, const TFileVersion& aRight);
    // Empty stays empty; with aIncludeSlash a '/' is appended when missing, without it one
    // trailing '/' is removed.
    static std::string CorrectUrl(std::string_view aUrl, bool aIncludeSlash);
    // "yyyy-mm-dd hh:nn:ss" of a date-time (days since 1899-12-30); the date alone at midnight.
    static std::string DateTimeToStr(double aDateTime);
    // True when the folder does not exist; otherwise whether it could be removed with its
    // contents (links are removed, never followed).
    static bool DeleteDirectory(const std::filesystem::path& aPath);
    // "1.50 KB (1,536 Bytes)" and the like, with the number format aFormat.
    static std::string FormatFileSize(bool aLongFormat, std::int64_t aSizeInBytes,
                                      const TFormatSettings& aFormat = FormatSettings());
    static bool GetBoolFromBuffer(const std::vector<std::uint8_t>& aBytes);
    // The bytes read as UTF-16 (little endian), returned as UTF-8; an odd last byte is ignored.
    static std::string GetStringFromBuffer(const std::vector<std::uint8_t>& aBytes);
    // The last folder name of the path ("/a/b/c/" and "/a/b/c" give "c").
    static std::string GetDirectoryName(std::string_view aPath);
    // True when aFileName names an existing file that is no folder.
    static bool GetFileInfo(const std::filesystem::path& aFileName);
    // The size in bytes; -1 when it cannot be read.
    static std::int64_t GetFileSize(const std::filesystem::path& aFileName);
    // The version stamp of a program file or library; false (zero version) without one.
    static bool GetFileVersion(const std::filesystem::path& aFileName, TFileVersion& aVersion);
    static std::string GetFileVersion_AsString(const std::filesystem::path& aFileName);
    // The canonical form of an existing path (links resolved); the path itself otherwise.
    static std::string GetLongPathName(const std::string& aPath);
    // aMainUrl with a trailing '/' ("http://" put in front when it has no scheme), aPath, then
    // CorrectUrl with a slash unless aIsFile.
    static std::string GetUrl(std::string_view aMainUrl, std::string_view aPath, bool aIsFile);
    // aUrl + "?" + 32 random lower-case hexadecimal digits.
    static std::string GetUrlWithCacheBusting(std::string_view aUrl);
    // A rooted path ("/…"), or a drive path ("C:…") or network path ("\\…") of a file written
    // on another system.
    static bool IsAbsolutePath(std::string_view aPath);
    // "://" after the first character and before the first '/'.
    static bool IsAbsoluteUrl(std::string_view aUrl);
    // True when a running process's executable (read from aProcFolder, /proc) is aExePath.
    static bool IsAppRunning(const std::string& aExePath, const std::filesystem::path& aProcFolder = "/proc");
    static bool IsRelativePathFromRoot(std::string_view aPath);
    static bool IsRelativeUrlFromRoot(std::string_view aUrl);
    // Empty, rooted or drive paths stay; otherwise base + '/' + path, with "." and ".." resolved.
    static std::string MakePathAbsolute(std::string_view aBasePath, std::string_view aPath);
    // The path relative to the base (empty stays empty).
    static std::string MakePathRelative(std::string_view aBasePath, std::string_view aPath);
};

// ---- meta manifest ----

// An owning list with a range-checked index.
template <class T>
class TEncapsulatedObjectList {
  public:
    explicit TEncapsulatedObjectList(bool /*aOwnsObjects*/ = true) {}
    std::size_t Count() const { return fItems.size(); }
    // std::out_of_range for an index outside the list.
    T& Items(std::size_t aIndex) const { return *fItems.at(aIndex); }
    void Clear() { fItems.clear(); }
    void Remove(const T* aItem) {
        std::erase_if(fItems, [aItem](const std::unique_ptr<T>& item) { return item.get() == aItem; });
    }
    T* FirstOrNil() const { return fItems.empty() ? nullptr : fItems.front().get(); }
    T& New() { return *fItems.emplace_back(std::make_unique<T>()); }
    auto begin() const { return fItems.begin(); }
    auto end() const { return fItems.end(); }

  private:
    std::vector<std::unique_ptr<T>> fItems;
};

class TUpdateModule {
  public:
    std::string fName;
    std::string fType;  // "optional" marks an optional module
    std::string fManifestFile;

    void Reset() { *this = TUpdateModule{}; }
    std::string GetDescription() const;
};
using TUpdateModuleList = TEncapsulatedObjectList<TUpdateModule>;

class TUpdateChannel {
  public:
    std::string fName;
    std::string fSubPath;
    std::string fType;
    std::string fTimestamp;
    TFileVersion fVersion;
    std::int32_t fEulaVersion = 0;
    TUpdateModuleList fModuleList;

    void Reset();
    void Assign(const TUpdateChannel& aSource);
    std::string GetDescription() const;
};

class TUpdateChannelList : public TEncapsulatedObjectList<TUpdateChannel> {
  public:
    // The first channel whose name equals aName regardless of ASCII case; null when none does.
    TUpdateChannel* GetByName(std::string_view aName) const;
};

class TUpdateMetaManifest {
  public:
    // Largest manifest read.
    static constexpr std::size_t kMaxFileSize = 1u << 20;

    std::string fName;
    TUpdateChannelList fChannelList;

    void Assign(const TUpdateMetaManifest& aSource);
    // True only when the text is a JSON object with a "channels" array and every channel (with
    // its "modules" array) and every module loaded. What could be read stays read.
    bool LoadFromJsonString(std::string_view aJson);
    // False also for a missing, unreadable or oversized file.
    bool LoadFromFile(const std::filesystem::path& aFile);
    // Uncompressed and pretty-printed, through a temporary file; false when it cannot be written.
    bool SaveToFile(const std::filesystem::path& aFile) const;
    std::string SaveToJsonString() const;
    // Every module's manifest path cut to its file name.
    void DropPaths();
    void MakePathsAbsolute(std::string_view aBasePath);
    void MakePathsRelative(std::string_view aBasePath);
};

// ---- optional features ----

enum class TSetupActionType : std::uint8_t {
    None,
    DeleteFile,
    DeleteFolder,
    DeleteRegistryValue,
    DeleteRegistryKey,
    SetRegistryValue
};

class TSetupAction {
  public:
    TSetupActionType fType = TSetupActionType::None;
    std::string fTarget;

    void Assign(const TSetupAction& aSource) { *this = aSource; }
    // The member name; "Unknown" for any other value.
    static std::string SetupActionTypeToString(TSetupActionType aType);
    // "Type = %s, Target = %s".
    std::string GetLogString() const;
};

class TSetupActionList : public TEncapsulatedObjectList<TSetupAction> {
  public:
    void Assign(const TSetupActionList& aSource);
};

class TFeature {
  public:
    std::string fName;
    std::vector<std::string> fModules;
    TSetupActionList fSetupActions;
    TSetupActionList fCleanupActions;

    // Name copied, aSource's modules appended to the present ones, both action lists copied.
    void Assign(const TFeature& aSource);
    // Keys "name", "modules", "setup", "cleanup"; false (and the feature reset) for text that is
    // no such object.
    bool LoadFromJsonString(std::string_view aJson);
    std::string SaveToJsonString() const;
};

// ---- update settings ----

enum TSettings_AllowCheckForUpdates : std::uint8_t { acOnRequest, acAutoOnProgramStart, acAutoOnSystemStart };
enum TSettings_IntervalCheckForUpdates : std::uint8_t { icDaily, icWeekly, icMonthly, icAlways };
enum TSettings_AllowDownload : std::uint8_t { adOnRequest, adAutoAlways };
enum TSettings_TrayVisible : std::uint8_t {
    tvAlways,
    tvOnActivity,
    tvOnUserInteractionRequired,
    tvOnError,
    tvNever
};

class TCustomUpdateConfig;

struct TUpdateSettings {
    static constexpr std::size_t kMaxFileSize = 64u << 10;

    TSettings_AllowCheckForUpdates AllowCheckForUpdates = acAutoOnSystemStart;
    TSettings_IntervalCheckForUpdates IntervalCheckForUpdates = icDaily;
    TSettings_AllowDownload AllowDownload = adAutoAlways;
    TSettings_TrayVisible TrayVisible = tvOnUserInteractionRequired;

    static TUpdateSettings Create(std::string_view aJson);
    void Reset();
    // Reset, then, when the text parses as a JSON object whose present keys all hold member
    // names of their enumerations, the values read from it. Anything else leaves the defaults.
    // True when the text was taken.
    bool LoadFromJson(std::string_view aJson);
    std::string SaveToJson(bool aPretty) const;
    // update.settings.json in the configuration's folder.
    bool Load(const TCustomUpdateConfig& aConfig);
    static bool Save(const TCustomUpdateConfig& aConfig, const TUpdateSettings& aSettings);
    static struct TProxySettings LoadProxySettings(const TCustomUpdateConfig& aConfig);
    static bool SaveProxySettings(const TCustomUpdateConfig& aConfig, const struct TProxySettings& aSettings);

    bool AutoUpdateEnabled() const;
    bool ClientStartOnProgramLaunchRequired() const;
    // Whether the check interval has run out since the configuration's LastUpdateCheck (aNow:
    // local time, days since 1899-12-30).
    bool CheckForUpdatesIntervalExpired(const TCustomUpdateConfig& aConfig, double aNow) const;
    friend bool operator==(const TUpdateSettings&, const TUpdateSettings&) = default;
};
// The interval rule on its own: aLastCheck 0 means never checked.
bool UpdateIntervalExpired(TSettings_IntervalCheckForUpdates aInterval, double aLastCheck, double aNow);

// ---- proxy settings ----

// The PC1 stream cipher with a 128-bit key: one instance per string, the state carries from
// byte to byte.
class TPC1Cipher {
  public:
    explicit TPC1Cipher(const std::array<std::uint8_t, 16>& aKey) : fKey(aKey) {}
    std::uint8_t Encrypt(std::uint8_t aPlain);
    std::uint8_t Decrypt(std::uint8_t aCipher);

  private:
    void Code();
    std::uint16_t Assemble();

    std::array<std::uint8_t, 16> fKey;
    std::array<std::uint16_t, 8> fX1a0{};
    std::uint16_t fX1a2 = 0;
    std::uint16_t fSi = 0;
    std::uint16_t fRes = 0;
    std::size_t fI = 0;
};

// The key of the proxy file's strings: 16 printable ASCII characters, a setting of the
// installation ("ProxyCipherKey" under the update key of the machine-wide settings).
using TProxyCipherKey = std::array<std::uint8_t, 16>;
// The key shipped with the program.
TProxyCipherKey DefaultProxyCipherKey();
// The key of the text when it is 16 printable ASCII characters; none otherwise.
std::optional<TProxyCipherKey> ProxyCipherKeyFromText(std::string_view aText);

// Each byte of the text in the ANSI code page (Windows-1252; a character it lacks as '?')
// enciphered and written as two upper-case hexadecimal digits.
std::string EncipherProxyField(std::string_view aPlain, const TProxyCipherKey& aKey);
// The reverse; a pair that is no hexadecimal number gives 0, a single trailing character is
// ignored. Never fails.
std::string DecipherProxyField(std::string_view aHex, const TProxyCipherKey& aKey);

struct TProxySettings {
    static constexpr std::size_t kMaxFileSize = 64u << 10;

    bool Manual = false;
    std::string Manual_Address;
    std::int32_t Manual_Port = 0;
    bool Manual_Auth = false;
    std::string Manual_Username;
    std::string Manual_Password;
    std::string Auto_Address;
    std::int32_t Auto_Port = 0;

    void Reset() { *this = TProxySettings{}; }
    // Reset; then, when the text is a JSON object of the file's keys, the record read from it
    // and its four enciphered strings deciphered. A text that is no such object leaves the reset
    // record. True when the text was taken.
    bool LoadFromJson(std::string_view aJson, const TProxyCipherKey& aKey);
    std::string SaveToJson(bool aPretty, const TProxyCipherKey& aKey) const;
    // The file holds credentials: it is written with mode 0600 through a temporary file.
    bool Load(const std::filesystem::path& aFile, const TProxyCipherKey& aKey);
    bool Save(const std::filesystem::path& aFile, const TProxyCipherKey& aKey) const;
    std::string GetManualProxyServer() const;
    std::string GetAutoProxyServer() const;
    bool Equals(const TProxySettings& aOther) const { return *this == aOther; }
    friend bool operator==(const TProxySettings&, const TProxySettings&) = default;
};

// The older proxy file's record.
struct TProxySettingsOld {
    bool UseProxy = false;
    std::string Address;
    std::int32_t Port = 0;
    bool UseProxyAuth = false;
    std::string Username;
    std::string Password;

    static std::string Decrypt(std::string_view aHexText, const TProxyCipherKey& aKey) {
        return DecipherProxyField(aHexText, aKey);
    }
};

// Reads a small UTF-8 text file (none when missing, unreadable or larger than aMaxSize).
std::optional<std::string> ReadUpdateFile(const std::filesystem::path& aFile, std::size_t aMaxSize);

}  // namespace pzw
