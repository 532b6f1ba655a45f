/*
 * Keeps the updater's configuration: its folders, its stored values in a machine store and a user
 * store, and the choice of channel and modules. TCustomUpdateConfig holds the general part and
 * asks TUpdateConfig for the product's folders, feed and installed programs. Init fills the path
 * record that the special-folder lookup and the proxy takeover read, so it must run before them;
 * GetUpdateConfig does this before it hands out the single shared object. A missing store is
 * tolerated throughout: readers fall back to a default and writers do nothing. Programs are
 * started through StartProgram, which first checks the file and its folders.
 */
#include "app/update_config.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <mutex>

#include "persist/json_parser.h"
#include "platform/folders.h"
#include "platform/registry_helper.h"
#include "platform/text_util.h"

namespace pzw {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMakerKeyName = "Software\\Velnor";
// A last application is restarted within this many whole minutes.
constexpr std::int64_t kLastAppMinutes = 30;

std::string WithDelimiter(const std::string& aPath) {
    return IncludeTrailingPathDelimiter(aPath);
}

// Adds a slash only where the folder lacks one: "a" and "b" give "a/b", and so do "a/" and "b". An
// empty folder gets no slash, so the result is the bare name and not a path at the root.
std::string Join(const std::string& aFolder, std::string_view aName) {
    std::string path = aFolder;
    if (!path.empty() && path.back() != '/') path += '/';
    return path + std::string(aName);
}

// The error_code overload keeps an unreadable or vanished path from throwing; it simply counts as
// not there. A folder of that name gives false as well.
bool FileExists(const std::string& aFile) {
    std::error_code ec;
    return !aFile.empty() && fs::is_regular_file(aFile, ec);
}

// Owned by root or by the user the program runs as, and written by its owner alone. A sticky
// folder that anybody may write (such as /tmp) does not count: anybody may put a file there.
bool OwnedAndNotWritableByOthers(const struct stat& aStat) {
    // Mode 0755 passes and 0775 fails on the group bit. A sticky folder with 1777 fails too,
    // because the sticky bit is not looked at. The effective user counts here, not the real one.
    return (aStat.st_uid == 0 || aStat.st_uid == ::geteuid()) && (aStat.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Every folder of an absolute path from its parent up to the root passes.
bool FoldersTrusted(const fs::path& aFile) {
    // For "/opt/x/bin/app" the walk tests "/opt/x/bin", "/opt/x", "/opt" and "/". One failing
    // folder on the way rejects the file, since whoever can write there could exchange everything
    // below it.
    fs::path folder = aFile.parent_path();
    // A path has fewer folders than this; the bound ends the walk whatever the path holds.
    for (int depth = 0; depth < 4096; ++depth) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            !OwnedAndNotWritableByOthers(info))
            return false;
        // The root is compared only after it has passed the test itself. This is also the only way
        // to a true result, as parent_path of the root is the root again and the walk would
        // otherwise run to its bound.
        if (folder == folder.root_path()) return true;
        folder = folder.parent_path();
    }
    return false;
}

}  // namespace

// True only for an absolute path to an executable regular file when the file and both chains of
// folders pass the owner and mode test. The answer describes the moment of the call, so ask right
// before the start, as StartProgram does.
bool IsTrustedProgramFile(const fs::path& aFile) {
    if (!aFile.is_absolute()) return false;
    struct stat file {};
    // stat follows links, so kind, owner and mode are those of the file finally reached and not of
    // a link to it.
    if (::stat(aFile.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return false;
    if (!OwnedAndNotWritableByOthers(file)) return false;
    if (::access(aFile.c_str(), X_OK) != 0) return false;
    // The folders of the path as given (a link in one of them could be replaced) and those of
    // the file it leads to.
    std::error_code ec;
    const fs::path real = fs::canonical(aFile, ec);
    // lexically_normal takes out "." and ".." by text alone, so that the walk over parents meets
    // real folder names. If canonical fails, the result is false before a folder is examined.
    return !ec && FoldersTrusted(aFile.lexically_normal()) && FoldersTrusted(real);
}

// ---- TCustomUpdateConfig ----

TCustomUpdateConfig::TCustomUpdateConfig(TUpdateEnvironment aEnvironment)
    : fEnvironment(std::move(aEnvironment)) {}

// Fills the path record anew and ends its folders with a delimiter, which lets callers append a
// name directly. It is separate from the constructor because Dir_Install and the other folder
// methods are answered by the derived class, which does not exist yet while the base is being
// constructed.
void TCustomUpdateConfig::Init() {
    fPaths.Clear();
    fPaths.CommonFilesDir = WithDelimiter(fEnvironment.CommonFilesDir);
    fPaths.ProgramFilesDir = WithDelimiter(fEnvironment.ProgramFilesDir);
    fPaths.ProgramDataDir = WithDelimiter(fEnvironment.ProgramDataDir);
    fPaths.WindowsDir = WithDelimiter(fEnvironment.WindowsDir);
    fPaths.SystemDir = WithDelimiter(fEnvironment.SystemDir);
    fPaths.InstallDir = WithDelimiter(Dir_Install());
    fPaths.UpdateDownloadDir = Join(Dir_UpdateClient(), "Download/");
    fPaths.UpdateLogDir = WithDelimiter(Dir_UpdateLog());
    fPaths.UpdateConfigDir = WithDelimiter(Dir_UpdateConfig());
}

double TCustomUpdateConfig::Now() const {
    // Without a clock the time is 0, so GetLastApp then finds a stored positive time to lie in the
    // future and returns no program.
    return fEnvironment.Now ? fEnvironment.Now() : 0;
}

bool TCustomUpdateConfig::StartProgram(const std::string& aProgram,
                                       const std::vector<std::string>& aArguments) const {
    // An empty program name ends here too, because it is not an absolute path. False therefore
    // means no starter, a rejected file or whatever failure the starter itself reports.
    if (!fEnvironment.Starter || !IsTrustedProgramFile(aProgram)) return false;
    return fEnvironment.Starter->StartDetached(aProgram, aArguments);
}

// An empty name stands for a value this configuration does not keep: reading gives an empty string
// and writing does nothing. The RegValue_ methods can thus switch a value off by returning an
// empty name.
std::string TCustomUpdateConfig::ReadMachineString(const std::string& aName) const {
    if (aName.empty() || !Machine()) return {};
    return TRegistryHelper::GetStringOrDefault(*Machine(), RegKey_Update(), aName, "");
}

void TCustomUpdateConfig::WriteMachineString(const std::string& aName, const std::string& aValue) {
    if (aName.empty() || !Machine()) return;
    TRegistryHelper::SetString(*Machine(), RegKey_Update(), aName, aValue);
}

double TCustomUpdateConfig::LastUpdateCheck() const {
    return Machine()
               ? TRegistryHelper::GetDateTimeOrDefault(*Machine(), RegKey_Update(), "LastUpdateCheck", 0)
               : 0;
}

void TCustomUpdateConfig::SetLastUpdateCheck(double aValue) {
    if (Machine()) TRegistryHelper::SetDateTime(*Machine(), RegKey_Update(), "LastUpdateCheck", aValue);
}

double TCustomUpdateConfig::LastUpdateInstall() const {
    return Machine()
               ? TRegistryHelper::GetDateTimeOrDefault(*Machine(), RegKey_Update(), "LastUpdateInstall", 0)
               : 0;
}

void TCustomUpdateConfig::SetLastUpdateInstall(double aValue) {
    if (Machine()) TRegistryHelper::SetDateTime(*Machine(), RegKey_Update(), "LastUpdateInstall", aValue);
}

// The version of the terms is kept per machine, their acceptance per user under the same value
// name. The defaults differ on purpose of comparison: with nothing stored this gives 0 and
// GetAcceptedEulaVersion gives -1, so the two are not equal.
std::int32_t TCustomUpdateConfig::GetEulaVersion() const {
    const std::string name = RegValue_EulaVersion();
    if (name.empty() || !Machine()) return 0;
    return TRegistryHelper::GetIntegerOrDefault(*Machine(), RegKey_Update(), name, 0);
}

std::int32_t TCustomUpdateConfig::GetAcceptedEulaVersion() const {
    const std::string name = RegValue_EulaVersion();
    if (name.empty() || !User()) return -1;
    return TRegistryHelper::GetIntegerOrDefault(*User(), RegKey_Update(), name, -1);
}

void TCustomUpdateConfig::SetEulaVersion(std::int32_t aValue) {
    const std::string name = RegValue_EulaVersion();
    if (!name.empty() && Machine()) TRegistryHelper::SetInteger(*Machine(), RegKey_Update(), name, aValue);
}

void TCustomUpdateConfig::SetAcceptedEulaVersion(std::int32_t aValue) {
    const std::string name = RegValue_EulaVersion();
    if (!name.empty() && User()) TRegistryHelper::SetInteger(*User(), RegKey_Update(), name, aValue);
}

TFileVersion TCustomUpdateConfig::UpdateVersion() const {
    return TFileVersion::Create(ReadMachineString(RegValue_UpdateVersion()));
}

void TCustomUpdateConfig::SetUpdateVersion(const TFileVersion& aValue) {
    // Without a name for the current version nothing may be shifted; otherwise the previous
    // version would be overwritten although no new one is stored.
    if (RegValue_UpdateVersion().empty()) return;
    // The old value has to be saved before the new one is written. With 1.1 stored, setting 1.2
    // leaves 1.1 as previous and 1.2 as current; in the reverse order both would be 1.2. Setting
    // 1.2 a second time does make both 1.2.
    SetUpdateVersionPrev(UpdateVersion());
    WriteMachineString(RegValue_UpdateVersion(), aValue.AsString());
}

TFileVersion TCustomUpdateConfig::UpdateVersionPrev() const {
    return TFileVersion::Create(ReadMachineString(RegValue_UpdateVersionPrev()));
}

void TCustomUpdateConfig::SetUpdateVersionPrev(const TFileVersion& aValue) {
    WriteMachineString(RegValue_UpdateVersionPrev(), aValue.AsString());
}

std::string TCustomUpdateConfig::UpdateTimestamp() const {
    return ReadMachineString(RegValue_UpdateTimestamp());
}

void TCustomUpdateConfig::SetUpdateTimestamp(const std::string& aValue) {
    if (RegValue_UpdateTimestamp().empty()) return;
    // Same order as in SetUpdateVersion: the stored timestamp moves to the previous one before it
    // is replaced.
    SetUpdateTimestampPrev(UpdateTimestamp());
    WriteMachineString(RegValue_UpdateTimestamp(), aValue);
}

std::string TCustomUpdateConfig::UpdateTimestampPrev() const {
    return ReadMachineString(RegValue_UpdateTimestampPrev());
}

void TCustomUpdateConfig::SetUpdateTimestampPrev(const std::string& aValue) {
    WriteMachineString(RegValue_UpdateTimestampPrev(), aValue);
}

std::string TCustomUpdateConfig::UpdateChannelName() const {
    return ReadMachineString(RegValue_UpdateChannel());
}

void TCustomUpdateConfig::SetUpdateChannelName(const std::string& aValue) {
    WriteMachineString(RegValue_UpdateChannel(), aValue);
}

bool TCustomUpdateConfig::UpdateChannelSwitchPending() const {
    const std::string name = RegValue_UpdateChannelSwitchPending();
    if (name.empty() || !Machine()) return false;
    return TRegistryHelper::GetBooleanOrDefault(*Machine(), RegKey_Update(), name, false);
}

void TCustomUpdateConfig::SetUpdateChannelSwitchPending(bool aValue) {
    const std::string name = RegValue_UpdateChannelSwitchPending();
    if (!name.empty() && Machine()) TRegistryHelper::SetBoolean(*Machine(), RegKey_Update(), name, aValue);
}

bool TCustomUpdateConfig::ApplyOptionalFeaturesPending() const {
    // The mere presence of either file is the signal; the contents are not read here.
    return FileExists(File_FeaturesToAdd()) || FileExists(File_FeaturesToRemove());
}

TProxyCipherKey TCustomUpdateConfig::ProxyCipherKey() const {
    // The machine's own key wins; when its text yields no key, the default one is used.
    // Hook_ServiceCreated needs the same key the old settings were written with to read them back.
    const auto key = ProxyCipherKeyFromText(ReadMachineString("ProxyCipherKey"));
    return key ? *key : DefaultProxyCipherKey();
}

std::string TCustomUpdateConfig::Dir_UpdateLog() const {
    return Join(Dir_UpdateClient(), "Log");
}

// Translates a bracketed folder name into a path from the record filled by Init. An unknown name
// gives an empty string, which callers must tell apart from a folder. TUpdateConfig tries its own
// two names first and then comes here.
std::string TCustomUpdateConfig::ResolveSpecialDir(std::string_view aSpecialDir) const {
    using textutil::SameText;
    if (SameText(aSpecialDir, "[WinDir]")) return fPaths.WindowsDir;
    if (SameText(aSpecialDir, "[WinSysDir]")) return fPaths.SystemDir;
    if (SameText(aSpecialDir, "[CommonFilesDir]")) return fPaths.CommonFilesDir;
    if (SameText(aSpecialDir, "[ProgramsDir]")) return fPaths.ProgramFilesDir;
    if (SameText(aSpecialDir, "[ProgramDataDir]")) return fPaths.ProgramDataDir;
    if (SameText(aSpecialDir, Token_InstallDir())) return fPaths.InstallDir;
    return {};
}

const TUpdateChannel* TCustomUpdateConfig::GetUpdateChannel(const TUpdateMetaManifest* aMetaManifest) const {
    // The general rule takes the first channel of the list; null means no manifest or an empty
    // list.
    return aMetaManifest ? aMetaManifest->fChannelList.FirstOrNil() : nullptr;
}

bool TCustomUpdateConfig::ShouldUpdateModule(const TUpdateMetaManifest*, const TUpdateChannel*,
                                             const TUpdateModule*) const {
    return true;
}

std::string TCustomUpdateConfig::File_UpdateClient() const {
    // A path stored for the machine replaces the computed one entirely and is returned as it
    // stands, without a check that the file exists.
    const std::string configured = ReadMachineString("UpdateClient");
    if (!configured.empty()) return configured;
    return Join(Dir_UpdateClient(), FileName_UpdateClient());
}

std::string TCustomUpdateConfig::File_UpdateHelper() const {
    return Join(Dir_UpdateClient(), FileName_UpdateHelper());
}

std::string TCustomUpdateConfig::File_FeaturesToAdd() const {
    return Join(Dir_UpdateConfig(), FileName_FeaturesToAdd());
}

std::string TCustomUpdateConfig::File_FeaturesToRemove() const {
    return Join(Dir_UpdateConfig(), FileName_FeaturesToRemove());
}

std::string TCustomUpdateConfig::Url_UpdateFeed() const {
    return TUpdateUtils::GetUrl(UpdateFeed(), FileName_MetaManifest(), true);
}

std::string TCustomUpdateConfig::FormatBitsJobName(std::string_view aJobName, double aJobData) {
    std::string name(kJobNamePrefix);
    name.append(" Update - ").append(aJobName).append(" (");
    name.append(TUpdateUtils::DateTimeToStr(aJobData)).append(")");
    return name;
}

// ---- TUpdateConfig ----

std::string TUpdateConfig::Dir_Install() const {
    // With both programs installed, the RQL folder is the install folder; the PZW folder is used
    // only when RQL is not found. Init copies the answer into the path record, so a later
    // installation shows there only after another Init.
    if (IsRqlInstalled()) return Dir_Install_Rql();
    if (IsPzwInstalled()) return Dir_Install_Pzw();
    return {};
}

std::string TUpdateConfig::Dir_UpdateClient() const {
    // Built from the environment and not from the path record, so the result is available before
    // Init, which itself calls this method.
    return Join(WithDelimiter(Environment().CommonFilesDir), "Velnor/Update");
}

std::string TUpdateConfig::Dir_UpdateConfig() const {
    return Join(WithDelimiter(Environment().ProgramDataDir), "Velnor/Update");
}

std::string TUpdateConfig::UpdateFeed() const {
    if (Machine()) {
        const std::string feed =
            TRegistryHelper::GetStringOrDefault(*Machine(), RegKey_Update(), "UpdateFeed", "");
        // A stored feed is used unchanged and the host is then not looked at.
        if (!feed.empty()) return feed;
    }
    // The update host of the installation, without scheme.
    std::string host =
        Machine() ? TRegistryHelper::GetStringOrDefault(*Machine(), kProgramKey, "UpdateHost", "") : "";
    while (!host.empty() && host.back() == '/') host.pop_back();
    // Trailing slashes were removed above so that exactly one separates host and path. Without a
    // stored host the result is the bare path "/update/channels".
    return host + "/update/channels";
}

std::string TUpdateConfig::ResolveSpecialDir(std::string_view aSpecialDir) const {
    if (textutil::SameText(aSpecialDir, "[RQLDir]")) return WithDelimiter(Dir_Install_Rql());
    if (textutil::SameText(aSpecialDir, "[PZWDir]")) return WithDelimiter(Dir_Install_Pzw());
    return TCustomUpdateConfig::ResolveSpecialDir(aSpecialDir);
}

bool TUpdateConfig::IsUpdateEnabled() const {
    // The stored flag is a negative one: updates are off only when it is set. A missing store or
    // value leaves them on.
    return !(Machine() &&
             TRegistryHelper::GetBooleanOrDefault(*Machine(), kMakerKeyName, "KeinUpdate", false));
}

const TUpdateChannel* TUpdateConfig::GetUpdateChannel(const TUpdateMetaManifest* aMetaManifest) const {
    // Looks for the channel by its stored name. An empty or unknown name, such as a channel that
    // has left the manifest, falls back to the first channel instead of giving none.
    if (aMetaManifest)
        if (const TUpdateChannel* channel = aMetaManifest->fChannelList.GetByName(UpdateChannelName()))
            return channel;
    return TCustomUpdateConfig::GetUpdateChannel(aMetaManifest);
}

bool TUpdateConfig::ShouldUpdateModule(const TUpdateMetaManifest* aMetaManifest,
                                       const TUpdateChannel* aChannel, const TUpdateModule* aModule) const {
    // A module that is missing, unnamed or not of type "optional" follows the general rule, which
    // accepts it. An optional one is taken only for an installed program, so an optional module of
    // another name is left out.
    if (!aModule || aModule->fName.empty() || aModule->fType != "optional")
        return TCustomUpdateConfig::ShouldUpdateModule(aMetaManifest, aChannel, aModule);
    return (aModule->fName == "RQL" && IsRqlInstalled()) || (aModule->fName == "PZW" && IsPzwInstalled());
}

// Takes over the proxy settings of an older JSON file into the present settings. Absent, oversized
// or unparsable files end the method without a change and an unparsable one stays where it is.
// Init must have run, as the path comes from the record and relies on its trailing delimiter.
void TUpdateConfig::Hook_ServiceCreated() {
    TCustomUpdateConfig::Hook_ServiceCreated();
    const fs::path oldFile = Paths().ProgramDataDir + "Velnor/Update/ProxySettings.json";
    const std::optional<std::string> text = ReadUpdateFile(oldFile, TProxySettings::kMaxFileSize);
    if (!text) return;
    TJsonValue root;
    try {
        root = ParseJson(*text, TJsonParseOptions{false, 32, 10000});
    } catch (const EJsonParseError&) {
        return;
    }
    if (!root.IsObject()) return;
    std::error_code ec;
    // From here on the takeover happens once: an object is removed even if it turns out not to use
    // a proxy. A failed removal is ignored, and the same file would then be taken over again at
    // the next call.
    fs::remove(oldFile, ec);
    // Names and Elements run in parallel, so the index of the name is the index of its value. With
    // duplicate names the first one counts. The pointer refers into root and lives only as long as
    // it.
    auto member = [&](std::string_view aName) -> const TJsonValue* {
        for (std::size_t i = 0; i < root.Names.size(); ++i)
            if (root.Names[i] == aName) return &root.Elements[i];
        return nullptr;
    };
    auto boolean = [&](std::string_view aName) {
        const TJsonValue* node = member(aName);
        // An absent member or one of another kind, such as the string "true", counts as false;
        // text_ likewise turns anything but a string into an empty one.
        return node && node->Kind == TJsonKind::jkTrue;
    };
    auto text_ = [&](std::string_view aName) {
        const TJsonValue* node = member(aName);
        return node && node->Kind == TJsonKind::jkString ? node->Text : std::string();
    };
    TProxySettingsOld old;
    old.UseProxy = boolean("UseProxy");
    old.UseProxyAuth = boolean("UseProxyAuth");
    const TProxyCipherKey key = ProxyCipherKey();
    old.Address = TProxySettingsOld::Decrypt(text_("Address"), key);
    old.Username = TProxySettingsOld::Decrypt(text_("Username"), key);
    old.Password = TProxySettingsOld::Decrypt(text_("Password"), key);
    // The bound keeps the cast defined, as converting a number outside the range of int32 is
    // undefined behaviour. A fraction is cut off, so 8080.5 becomes 8080; an unusable port leaves
    // the default of old.
    if (const TJsonValue* port = member("Port");
        port && port->Kind == TJsonKind::jkNumber && std::abs(port->Number) < 2147483648.0)
        old.Port = static_cast<std::int32_t>(port->Number);
    // Starts from the present settings so that fields not assigned below keep their values when
    // the whole set is saved.
    TProxySettings current = TUpdateSettings::LoadProxySettings(*this);
    if (!old.UseProxy) return;
    current.Manual = true;
    current.Manual_Address = old.Address;
    current.Manual_Port = old.Port;
    if (old.UseProxyAuth) {
        current.Manual_Auth = true;
        current.Manual_Username = old.Username;
        current.Manual_Password = old.Password;
    }
    TUpdateSettings::SaveProxySettings(*this, current);
}

void TUpdateConfig::Hook_InstallDoneShown() {
    TCustomUpdateConfig::Hook_InstallDoneShown();
    // Restarts the program that was remembered recently, if it is still installed. The file name
    // is empty for a program that is not installed, which FileExists answers with false. The
    // result of the start is not used.
    const std::string app = GetLastApp();
    if (app == "RQL" && FileExists(File_App_Rql()))
        StartProgram(File_App_Rql(), {});
    else if (app == "PZW" && FileExists(File_App_Pzw()))
        StartProgram(File_App_Pzw(), {});
}

std::string TUpdateConfig::Dir_Install_Pzw() const {
    return Machine() && User() ? GetProgramInstallFolder(*Machine(), *User()) : std::string();
}

std::string TUpdateConfig::Dir_Install_Rql() const {
    return Machine() && User() ? GetMakerInstallFolder(*Machine(), *User()) : std::string();
}

bool TUpdateConfig::IsPzwInstalled() const {
    const std::string folder = Dir_Install_Pzw();
    // Installed means that the program file is really in the folder; a folder left over in the
    // store is not enough.
    return !folder.empty() && FileExists(Join(folder, kPzwProgram));
}

bool TUpdateConfig::IsRqlInstalled() const {
    const std::string folder = Dir_Install_Rql();
    return !folder.empty() && FileExists(Join(folder, kRqlProgram));
}

std::string TUpdateConfig::File_App_Pzw() const {
    return IsPzwInstalled() ? Join(Dir_Install_Pzw(), kPzwProgram) : std::string();
}

std::string TUpdateConfig::File_App_Rql() const {
    return IsRqlInstalled() ? Join(Dir_Install_Rql(), kRqlProgram) : std::string();
}

// Stores name and time as a pair, because GetLastApp gives nothing unless it can read both.
void TUpdateConfig::RememberLastApp(const std::string& aAppName) {
    if (!User()) return;
    TRegistryHelper::SetString(*User(), RegKey_Update(), "LastAppName", aAppName);
    TRegistryHelper::SetDateTime(*User(), RegKey_Update(), "LastAppTime", Now());
}

std::string TUpdateConfig::GetLastApp() const {
    if (!User()) return {};
    std::string name;
    double time = 0;
    if (!TRegistryHelper::GetString(*User(), RegKey_Update(), "LastAppName", name) ||
        !TRegistryHelper::GetDateTime(*User(), RegKey_Update(), "LastAppTime", time))
        return {};
    // Whole minutes between then and now, to the millisecond; counted in floating point, so that
    // a stored time of any size (or none that is a number) simply lies outside the range.
    const double milliseconds = std::round((Now() - time) * 86400000.0);
    const double minutes = std::trunc(milliseconds / 60000.0);
    // 30 minutes and 59 seconds are cut to 30 and still count, 31 minutes do not. A stored time
    // less than a minute ahead is cut to zero and counts as well; one further ahead is negative
    // and gives an empty name. A time that is not a number fails both comparisons.
    return minutes >= 0 && minutes <= static_cast<double>(kLastAppMinutes) ? name : std::string();
}

void TUpdateConfig::ForgetLastApp() {
    if (!User()) return;
    TRegistryHelper::DeleteValue(*User(), RegKey_Update(), "LastAppName");
    TRegistryHelper::DeleteValue(*User(), RegKey_Update(), "LastAppTime");
}

// ---- the one configuration object ----

namespace {

std::mutex& FactoryMutex() {
    static std::mutex mutex;
    return mutex;
}
// A static inside a function is created at the first call, so a factory can be registered from
// another module's static initialisation whatever the order of the modules.
TUpdateConfigFactory& Factory() {
    static TUpdateConfigFactory factory;
    return factory;
}
// Owns the published object through a bare pointer; only ResetUpdateConfig deletes it, so without
// that call it lives until the process ends.
std::atomic<TCustomUpdateConfig*> gConfig{nullptr};

}  // namespace

// Affects only objects made afterwards. One already published stays in use until ResetUpdateConfig
// removes it.
void SetUpdateConfigFactory(TUpdateConfigFactory aFactory) {
    const std::lock_guard lock(FactoryMutex());
    Factory() = std::move(aFactory);
}

// Returns the shared object and makes it at the first call. Several threads may each make one, but
// only one is published. Null means no factory or a factory that gave nothing; nothing is kept
// then, so a later call tries again. The caller does not own the result.
TCustomUpdateConfig* GetUpdateConfig() {
    if (TCustomUpdateConfig* config = gConfig.load(std::memory_order_acquire)) return config;
    TUpdateConfigFactory factory;
    {
        const std::lock_guard lock(FactoryMutex());
        // The factory is copied under the lock and called outside it. A factory that itself calls
        // SetUpdateConfigFactory would otherwise lock the same mutex twice.
        factory = Factory();
    }
    if (!factory) return nullptr;
    std::unique_ptr<TCustomUpdateConfig> made = factory();
    if (!made) return nullptr;
    // Init has to finish before the exchange below, as other threads may use the object from its
    // publication on without a lock.
    made->Init();
    TCustomUpdateConfig* expected = nullptr;
    // On success release gives up ownership, so made does not delete the published object. On
    // failure the exchange has put the other thread's pointer into expected.
    if (gConfig.compare_exchange_strong(expected, made.get(), std::memory_order_acq_rel))
        return made.release();
    // Another thread published its object first: ours goes.
    return expected;
}

// Pointers obtained from GetUpdateConfig are invalid after this call, so no thread may still be
// using one. The next GetUpdateConfig makes a new object, and with none published the call does
// nothing.
void ResetUpdateConfig() {
    // The published object belongs to this module from its publication on.
    std::unique_ptr<TCustomUpdateConfig>(gConfig.exchange(nullptr, std::memory_order_acq_rel)).reset();
}

}  // namespace pzw
