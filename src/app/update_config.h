// The configuration of the update library: where the external update program, its files,
// folders and settings values live, and the maker's choices (which design programs are
// installed, the last application that called the update program, optional modules, the update
// channel, the migration of the older proxy file). TCustomUpdateConfig holds the general rules,
// TUpdateConfig the maker's values. Plain code without Qt.
//
// The registry of the design is the settings store: machine values in the machine-wide store
// (read-only for the program; writes there fail quietly), user values in the user's store.
// Programs are started only through IProgramStarter, and only from a file that passes
// IsTrustedProgramFile: the update program runs as the user, so a file that anybody else could
// have replaced is never started.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/update_files.h"

namespace pzw {

class ISettings;

// Starts another program without waiting for it.
class IProgramStarter {
  public:
    virtual ~IProgramStarter() = default;
    // False when it could not be started.
    virtual bool StartDetached(const std::string& aProgram, const std::vector<std::string>& aArguments) = 0;
};

// An absolute path of an existing regular file we may execute, owned by root or by the user the
// program runs as and written by its owner alone, whose folders up to the root (those of the path
// as given and those of the file a link leads to) are owned and written the same way; a sticky
// folder that anybody may write does not pass.
bool IsTrustedProgramFile(const std::filesystem::path& aFile);

// The update library's folders, each with a trailing '/'.
struct TUpdateLibraryPaths {
    std::string CommonFilesDir;
    std::string ProgramFilesDir;
    std::string ProgramDataDir;
    std::string WindowsDir;
    std::string SystemDir;
    std::string InstallDir;
    std::string UpdateDownloadDir;
    std::string UpdateLogDir;
    std::string UpdateConfigDir;
    void Clear() { *this = TUpdateLibraryPaths{}; }
};

// What a configuration needs of its surroundings.
struct TUpdateEnvironment {
    ISettings* Machine = nullptr;
    ISettings* User = nullptr;
    // The system folders (with or without a trailing '/').
    std::string CommonFilesDir;
    std::string ProgramFilesDir;
    std::string ProgramDataDir;
    std::string WindowsDir;
    std::string SystemDir;
    // Local time, days since 1899-12-30.
    std::function<double()> Now;
    IProgramStarter* Starter = nullptr;
};

class TCustomAction {
  public:
    virtual ~TCustomAction() = default;
    virtual void Execute() = 0;
    virtual bool ShouldExecute() = 0;
};
class TCustomSpecialAction : public TCustomAction {};
class TCustomInstallAction : public TCustomAction {};
using TSpecialActionClass = std::function<std::unique_ptr<TCustomSpecialAction>()>;
using TInstallActionClass = std::function<std::unique_ptr<TCustomInstallAction>()>;

class TCustomUpdateConfig {
  public:
    explicit TCustomUpdateConfig(TUpdateEnvironment aEnvironment);
    virtual ~TCustomUpdateConfig() = default;
    TCustomUpdateConfig(const TCustomUpdateConfig&) = delete;
    TCustomUpdateConfig& operator=(const TCustomUpdateConfig&) = delete;

    // Fills the folders; called once after construction (the folders ask the virtual
    // operations of the class made).
    void Init();
    const TUpdateLibraryPaths& Paths() const { return fPaths; }
    const TUpdateEnvironment& Environment() const { return fEnvironment; }

    // ---- values of the settings store ----
    double LastUpdateCheck() const;
    void SetLastUpdateCheck(double aValue);
    double LastUpdateInstall() const;
    void SetLastUpdateInstall(double aValue);
    std::int32_t EulaVersion() const { return GetEulaVersion(); }
    std::int32_t AcceptedEulaVersion() const { return GetAcceptedEulaVersion(); }
    TFileVersion UpdateVersion() const;
    // Copies the stored version into UpdateVersionPrev first.
    void SetUpdateVersion(const TFileVersion& aValue);
    TFileVersion UpdateVersionPrev() const;
    void SetUpdateVersionPrev(const TFileVersion& aValue);
    std::string UpdateTimestamp() const;
    void SetUpdateTimestamp(const std::string& aValue);
    std::string UpdateTimestampPrev() const;
    void SetUpdateTimestampPrev(const std::string& aValue);
    std::string UpdateChannelName() const;
    void SetUpdateChannelName(const std::string& aValue);
    bool UpdateChannelSwitchPending() const;
    void SetUpdateChannelSwitchPending(bool aValue);
    // True when a feature file to add or to remove exists.
    bool ApplyOptionalFeaturesPending() const;
    // The key of the proxy file's strings ("ProxyCipherKey" under RegKey_Update of the
    // machine-wide settings, the shipped key when unset or not 16 printable characters).
    TProxyCipherKey ProxyCipherKey() const;

    // ---- virtual operations ----
    virtual std::string Dir_Install() const = 0;
    virtual std::string Dir_UpdateClient() const = 0;
    virtual std::string Dir_UpdateLog() const;
    virtual std::string Dir_UpdateConfig() const = 0;
    virtual std::string FileName_UpdateClient() const = 0;
    virtual std::string FileName_UpdateHelper() const = 0;
    virtual std::string RegValue_EulaVersion() const { return "EulaVersion"; }
    virtual std::string RegValue_UpdateVersion() const { return "UpdateVersion"; }
    virtual std::string RegValue_UpdateVersionPrev() const { return "UpdateVersionPrev"; }
    virtual std::string RegValue_UpdateTimestamp() const { return "UpdateTimestamp"; }
    virtual std::string RegValue_UpdateTimestampPrev() const { return "UpdateTimestampPrev"; }
    virtual std::string RegValue_UpdateChannel() const { return "UpdateChannel"; }
    virtual std::string RegValue_UpdateChannelSwitchPending() const { return "UpdateChannelSwitchPending"; }
    virtual std::string Token_InstallDir() const { return "[InstallDir]"; }
    virtual std::int32_t GetEulaVersion() const;
    virtual std::int32_t GetAcceptedEulaVersion() const;
    virtual void SetEulaVersion(std::int32_t aValue);
    virtual void SetAcceptedEulaVersion(std::int32_t aValue);
    virtual std::string RegKey_Update() const = 0;
    virtual std::string FileName_MetaManifest() const { return "meta.json"; }
    virtual std::string ServiceName() const = 0;
    virtual std::string UpdateFeed() const = 0;
    virtual std::string ResolveSpecialDir(std::string_view aSpecialDir) const;
    virtual bool UseCacheBusting() const { return false; }
    virtual std::string Mailslot_Prefix() const = 0;
    virtual bool IsUpdateEnabled() const { return true; }
    virtual const TUpdateChannel* GetUpdateChannel(const TUpdateMetaManifest* aMetaManifest) const;
    virtual bool ShouldUpdateModule(const TUpdateMetaManifest* aMetaManifest, const TUpdateChannel* aChannel,
                                    const TUpdateModule* aModule) const;
    virtual TUpdateSettings DefaultSettings() const { return TUpdateSettings{}; }
    virtual void Hook_ServiceCreated() {}
    virtual void Hook_InstallDoneShown() {}
    virtual bool Stats_IsUploadEnabled() const { return false; }
    virtual bool Stats_Upload() { return false; }
    virtual bool IsFeatureInstalled(std::string_view /*aFeature*/) const { return false; }
    virtual void SetOptionalFeatureInstalled(std::string_view /*aFeature*/, bool /*aInstalled*/) {}
    virtual bool SpecialActions_IsEnabled() const { return false; }
    virtual std::vector<TSpecialActionClass> SpecialActions_GetActionsToExecute() const { return {}; }
    virtual std::unique_ptr<TCustomSpecialAction> SpecialActions_MakeAction(
        std::string_view /*aName*/) const {
        return nullptr;
    }
    virtual std::vector<TInstallActionClass> InstallActions_GetActionsToExecute() const { return {}; }

    // ---- files and names ----
    // The update program: "UpdateClient" under RegKey_Update of the machine-wide settings when
    // set (the configured command), else Dir_UpdateClient + '/' + FileName_UpdateClient.
    std::string File_UpdateClient() const;
    std::string File_UpdateHelper() const;
    std::string File_FeaturesToAdd() const;
    std::string File_FeaturesToRemove() const;
    std::string Url_UpdateFeed() const;
    static std::string FileName_UpdateSettings() { return "update.settings.json"; }
    static std::string FileName_ProxySettings() { return "update.proxy.json"; }
    static std::string FileName_LastBitsJob() { return "update.resume.json"; }
    static std::string FileName_UpdateState() { return "update.state.json"; }
    static std::string FileName_FeaturesToAdd() { return "update.features.add.json"; }
    static std::string FileName_FeaturesToRemove() { return "update.features.remove.json"; }
    static std::string FileName_ServiceLog() { return "update.service.log"; }
    static std::string FileName_FilesLog() { return "update.log"; }
    std::string Mailslot_ServerName_Client() const { return Mailslot_Prefix() + "UpdateClient\\Main"; }
    std::string Mailslot_ServerName_Service() const { return Mailslot_Prefix() + "UpdateService\\Main"; }
    // The update programs' job-name prefix, " Update - ", the name and the date in parentheses.
    static std::string FormatBitsJobName(std::string_view aJobName, double aJobData);
    static constexpr std::string_view kJobNamePrefix = "Velnor";

  protected:
    ISettings* Machine() const { return fEnvironment.Machine; }
    ISettings* User() const { return fEnvironment.User; }
    double Now() const;
    // Starts a trusted program file; false when it is not one or could not be started.
    bool StartProgram(const std::string& aProgram, const std::vector<std::string>& aArguments) const;

  private:
    std::string ReadMachineString(const std::string& aName) const;
    void WriteMachineString(const std::string& aName, const std::string& aValue);

    TUpdateEnvironment fEnvironment;
    TUpdateLibraryPaths fPaths;
};

class TUpdateConfig : public TCustomUpdateConfig {
  public:
    // The program files of this program and of the maker's other design program.
    static constexpr std::string_view kPzwProgram = "PZWCalculation";
    static constexpr std::string_view kRqlProgram = "RqlCalculation";

    using TCustomUpdateConfig::TCustomUpdateConfig;

    std::string Dir_Install() const override;
    std::string Dir_UpdateClient() const override;
    std::string Dir_UpdateConfig() const override;
    std::string FileName_UpdateClient() const override { return "VelnorUpdate"; }
    std::string FileName_UpdateHelper() const override { return "VelnorUpdateUpdater"; }
    std::string RegKey_Update() const override { return "Software\\Velnor\\Update"; }
    std::string ServiceName() const override { return "VelnorUpdateSvc"; }
    std::string UpdateFeed() const override;
    std::string ResolveSpecialDir(std::string_view aSpecialDir) const override;
    bool UseCacheBusting() const override { return true; }
    std::string Mailslot_Prefix() const override { return "Velnor\\"; }
    bool IsUpdateEnabled() const override;
    const TUpdateChannel* GetUpdateChannel(const TUpdateMetaManifest* aMetaManifest) const override;
    bool ShouldUpdateModule(const TUpdateMetaManifest* aMetaManifest, const TUpdateChannel* aChannel,
                            const TUpdateModule* aModule) const override;
    // The older proxy file's settings taken over into the current one.
    void Hook_ServiceCreated() override;
    // The last application started again.
    void Hook_InstallDoneShown() override;

    std::string Dir_Install_Pzw() const;
    std::string Dir_Install_Rql() const;
    bool IsPzwInstalled() const;
    bool IsRqlInstalled() const;
    std::string File_App_Pzw() const;
    std::string File_App_Rql() const;
    // User values "LastAppName" and "LastAppTime" under RegKey_Update.
    void RememberLastApp(const std::string& aAppName);
    // "LastAppName" when "LastAppTime" is present and at most 30 whole minutes old; else empty.
    std::string GetLastApp() const;
    void ForgetLastApp();
};

// The program's one configuration object. The factory is set at start-up (none: no
// configuration); the object is made on first use, race-free, and freed by ResetUpdateConfig.
using TUpdateConfigFactory = std::function<std::unique_ptr<TCustomUpdateConfig>()>;
void SetUpdateConfigFactory(TUpdateConfigFactory aFactory);
TCustomUpdateConfig* GetUpdateConfig();
void ResetUpdateConfig();

}  // namespace pzw
