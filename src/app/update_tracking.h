// The hand-off to the external update program: at start-up the program tells it that it has
// started (and asks for a first check when none was ever recorded), at shut-down that it has
// ended (only when it announced the start), and the Update command opens its user interface.
// The program never updates itself and never waits for the update program. Plain code without
// Qt; programs start through IProgramStarter, and only from a trusted file
// (IsTrustedProgramFile).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "app/update_config.h"

namespace pzw {

class ISettings;

// The tracking modules' folders, each with a trailing '/'.
struct TUpdatePaths {
    std::string CommonFilesDir;
    std::string CommonFilesCustomerDir;
    std::string ProgramFilesDir;
    std::string VelnorPraxaDir;
    std::string VelnorPzwDir;
    std::string TempDownloadDir;
    std::string LogDir;
    std::string CommonAppDataDir;
    std::string CommonAppDataCustomerDir;
    std::string CommonAppDataUpdateDir;
    std::string WindowsDir;
    std::string SystemDir;
    std::string fIPAddress;

    // Fills the record from the system folders of aEnvironment and the install folders of the
    // settings.
    void Init(const std::string& aIPAddress, const TUpdateEnvironment& aEnvironment);
};

// The update program's own settings, as far as the program reads them.
struct TClientSettings {
    std::uint8_t AllowCheckForUpdates = 2;
    std::uint8_t IntervalCheckForUpdates = 0;
    std::uint8_t AllowDownload = 2;
    std::set<std::uint8_t> AskInstall{1, 2};
    std::uint8_t NotificationStyle = 0;
    std::uint8_t TrayVisible = 2;
    bool ClientAutoStart = true;

    // The settings file's text; a text that is no such object, a value of the wrong kind or a
    // missing "AskInstall" gives the defaults for all seven values.
    static TClientSettings FromJson(std::string_view aJson);
    friend bool operator==(const TClientSettings&, const TClientSettings&) = default;
};

bool HasSystemStartOption(const TClientSettings& aSettings);
bool HasProgramStartOption(const TClientSettings& aSettings);

// The notices of one run of the program.
class TUpdateTracking {
  public:
    // Registry stand-ins: machine-wide values.
    static constexpr std::string_view kMakerKey = "Software\\Velnor";
    static constexpr std::string_view kRunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
    static constexpr std::string_view kRunValue = "Velnor Update";
    // Largest settings file read.
    static constexpr std::size_t kMaxSettingsFile = 64u << 10;

    // aConfig: where the update program lies (File_UpdateClient) and the environment (settings
    // stores, starter); aExecutable: the running program's full path.
    TUpdateTracking(const TCustomUpdateConfig& aConfig, std::string aExecutable);

    const TUpdatePaths& Paths() const { return fPaths; }
    bool UpdateClientNotified() const { return fNotified; }

    // The update program started with aArgument and the running program's path; false (nothing
    // started) when it is missing or untrusted.
    bool StartUpdateClient(std::string_view aArgument) const;
    // The settings file (Settings.json in CommonAppDataUpdateDir); with aCheckAutoStart the
    // auto-start value replaces ClientAutoStart.
    TClientSettings LoadClientSettings(bool aCheckAutoStart) const;
    double ReadClientLastUpdateCheck() const;
    // '"' + update program + '" -autostart'.
    std::string AutoStartCommand() const;

    // At start-up, before any window; at shut-down, after the main window is gone.
    void NotifyProgramStarted();
    void NotifyProgramClosed();

  private:
    const TCustomUpdateConfig& fConfig;
    std::string fExecutable;
    TUpdatePaths fPaths;
    bool fNotified = false;
};

// The Update command: when the configuration's update program exists, remembers this program
// as the last application and starts the update program's user interface.
enum class TUpdateCommandResult { Started, NoUpdateProgram, NotStarted };
TUpdateCommandResult RunUpdateCommand(TUpdateConfig& aConfig);

}  // namespace pzw
