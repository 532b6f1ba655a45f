/*
 * Tells an external update program when this program starts and ends, and opens it on demand. The
 * folders are built once in the constructor; the settings file, registry values and starter are
 * looked up again at each call. NotifyProgramStarted decides from the registry switches, the
 * settings and the last check whether to start the update program, and leaves its decision in
 * fNotified. NotifyProgramClosed goes by that flag alone, so it must run on the same object, after
 * NotifyProgramStarted.
 */
#include "app/update_tracking.h"

#include <cmath>
#include <filesystem>

#include "persist/json_parser.h"
#include "persist/storage_utf8.h"
#include "platform/folders.h"
#include "platform/registry_helper.h"

namespace pzw {

namespace {

namespace fs = std::filesystem;

// Names and Elements run in parallel, so index i pairs a name with its value. With a duplicate
// name the first one wins; the pointer lives only as long as aObject.
const TJsonValue* TrackingMember(const TJsonValue& aObject, std::string_view aName) {
    for (std::size_t i = 0; i < aObject.Names.size(); ++i)
        if (aObject.Names[i] == aName) return &aObject.Elements[i];
    return nullptr;
}

// A whole number's low byte; none for any other kind.
std::optional<std::uint8_t> LowByte(const TJsonValue& aNode) {
    // NaN fails the trunc comparison and infinity the size limit, so the cast to a 64-bit integer
    // stays in range. Then 258 gives 2, -1 gives 255, and 2.5 gives none.
    if (aNode.Kind != TJsonKind::jkNumber || aNode.Number != std::trunc(aNode.Number) ||
        std::abs(aNode.Number) > 9007199254740992.0)
        return std::nullopt;
    return static_cast<std::uint8_t>(static_cast<std::int64_t>(aNode.Number) & 0xFF);
}

}  // namespace

void TUpdatePaths::Init(const std::string& aIPAddress, const TUpdateEnvironment& aEnvironment) {
    CommonFilesDir = IncludeTrailingPathDelimiter(aEnvironment.CommonFilesDir);
    CommonFilesCustomerDir = CommonFilesDir + "Velnor/";
    ProgramFilesDir = IncludeTrailingPathDelimiter(aEnvironment.ProgramFilesDir);
    // Emptied first so that a second Init without both settings stores keeps no folders from the
    // earlier one.
    VelnorPraxaDir.clear();
    VelnorPzwDir.clear();
    if (aEnvironment.Machine && aEnvironment.User) {
        VelnorPraxaDir = GetMakerInstallFolder(*aEnvironment.Machine, *aEnvironment.User);
        VelnorPzwDir = GetProgramInstallFolder(*aEnvironment.Machine, *aEnvironment.User);
    }
    TempDownloadDir = CommonFilesCustomerDir + "DownloadTemp/";
    LogDir = CommonFilesCustomerDir + "Logs/";
    CommonAppDataDir = IncludeTrailingPathDelimiter(aEnvironment.ProgramDataDir);
    CommonAppDataCustomerDir = CommonAppDataDir + "Velnor/";
    CommonAppDataUpdateDir = CommonAppDataCustomerDir + "Update/";
    WindowsDir = IncludeTrailingPathDelimiter(aEnvironment.WindowsDir);
    SystemDir = IncludeTrailingPathDelimiter(aEnvironment.SystemDir);
    fIPAddress = aIPAddress;
}

TClientSettings TClientSettings::FromJson(std::string_view aJson) {
    const TClientSettings defaults;
    TJsonValue root;
    try {
        root = ParseJson(aJson, TJsonParseOptions{false, 32, 10000});
    } catch (const EJsonParseError&) {
        return defaults;
    }
    if (!root.IsObject()) return defaults;
    TClientSettings read;
    for (auto [name, field] : {std::pair{"AllowCheckForUpdates", &read.AllowCheckForUpdates},
                               {"IntervalCheckForUpdates", &read.IntervalCheckForUpdates},
                               {"AllowDownload", &read.AllowDownload},
                               {"NotificationStyle", &read.NotificationStyle},
                               {"TrayVisible", &read.TrayVisible}}) {
        const TJsonValue* node = TrackingMember(root, name);
        // An absent number becomes 0, not the member's default: a file without "AllowDownload"
        // reads as 0, while a string there brings back the defaults, with 2.
        if (!node) {
            *field = 0;
            continue;
        }
        const auto value = LowByte(*node);
        if (!value) return defaults;
        *field = *value;
    }
    const TJsonValue* ask = TrackingMember(root, "AskInstall");
    if (!ask || ask->Kind != TJsonKind::jkArray) return defaults;
    // Drops the preset 1 and 2 so that only the file's entries count. The limit applies to the low
    // byte: 260 enters as 4, 9 is left out, and an empty array gives an empty set.
    read.AskInstall.clear();
    for (const TJsonValue& element : ask->Elements) {
        const auto value = LowByte(element);
        if (!value) return defaults;
        if (*value <= 7) read.AskInstall.insert(*value);
    }
    // An absent value means false here, although the default is true.
    read.ClientAutoStart = false;
    if (const TJsonValue* autoStart = TrackingMember(root, "ClientAutoStart")) {
        if (autoStart->Kind != TJsonKind::jkTrue && autoStart->Kind != TJsonKind::jkFalse) return defaults;
        read.ClientAutoStart = autoStart->Kind == TJsonKind::jkTrue;
    }
    return read;
}

bool HasSystemStartOption(const TClientSettings& aSettings) {
    // The defaults meet this test through the two values of 2, and HasProgramStartOption through 1
    // and 2 in AskInstall.
    return aSettings.AllowCheckForUpdates == 2 || aSettings.AllowDownload == 2 ||
           aSettings.AskInstall.contains(0) || aSettings.AskInstall.contains(3);
}

bool HasProgramStartOption(const TClientSettings& aSettings) {
    return aSettings.AllowCheckForUpdates == 1 || aSettings.AllowDownload == 1 ||
           aSettings.AskInstall.contains(1) || aSettings.AskInstall.contains(2);
}

// fConfig is only a reference, so the configuration must outlive this object.
TUpdateTracking::TUpdateTracking(const TCustomUpdateConfig& aConfig, std::string aExecutable)
    : fConfig(aConfig), fExecutable(std::move(aExecutable)) {
    fPaths.Init({}, aConfig.Environment());
}

bool TUpdateTracking::StartUpdateClient(std::string_view aArgument) const {
    const std::string program = fConfig.File_UpdateClient();
    IProgramStarter* starter = fConfig.Environment().Starter;
    // With an error code, exists reports a failed lookup as false instead of throwing.
    std::error_code ec;
    if (!starter || !fs::exists(program, ec) || !IsTrustedProgramFile(program)) return false;
    return starter->StartDetached(program, {std::string(aArgument), fExecutable});
}

TClientSettings TUpdateTracking::LoadClientSettings(bool aCheckAutoStart) const {
    TClientSettings settings;
    // Written by the update program: a byte-order mark names the encoding, else UTF-8 or the
    // ANSI code page.
    if (const auto text = ReadUpdateFile(fPaths.CommonAppDataUpdateDir + "Settings.json", kMaxSettingsFile))
        settings = TClientSettings::FromJson(
            DecodeTextBytes(std::span(reinterpret_cast<const std::uint8_t*>(text->data()), text->size())));
    // The registry overrides file and default alike. The command must equal AutoStartCommand
    // exactly; a missing store or value, or another path, gives false.
    if (aCheckAutoStart) {
        const ISettings* machine = fConfig.Environment().Machine;
        std::string command;
        settings.ClientAutoStart = machine &&
                                   TRegistryHelper::GetString(*machine, kRunKey, kRunValue, command) &&
                                   command == AutoStartCommand();
    }
    return settings;
}

double TUpdateTracking::ReadClientLastUpdateCheck() const {
    const ISettings* machine = fConfig.Environment().Machine;
    // 0 stands for no recorded check, which NotifyProgramStarted answers with "-user".
    return machine ? TRegistryHelper::GetDateTimeOrDefault(*machine, kMakerKey, "LastUpdateCheck", 0) : 0;
}

std::string TUpdateTracking::AutoStartCommand() const {
    // The quotes keep a path with spaces together as one program name.
    return "\"" + fConfig.File_UpdateClient() + "\" -autostart";
}

void TUpdateTracking::NotifyProgramStarted() {
    fNotified = false;
    const ISettings* machine = fConfig.Environment().Machine;
    if (!machine || !TRegistryHelper::GetBooleanOrDefault(*machine, kMakerKey, "UseUpdateService", false) ||
        TRegistryHelper::GetBooleanOrDefault(*machine, kMakerKey, "KeinUpdate", false))
        return;
    const TClientSettings settings = LoadClientSettings(true);
    // Without a settings file the defaults apply, and they already satisfy this condition.
    if (HasSystemStartOption(settings) || HasProgramStartOption(settings) || settings.ClientAutoStart) {
        StartUpdateClient("-started");
        fNotified = true;
    }
    // Independent of the notice above: with both conditions met, the update program is started
    // twice, first with "-started", then with "-user".
    if (ReadClientLastUpdateCheck() == 0) {
        StartUpdateClient("-user");
        fNotified = true;
    }
}

void TUpdateTracking::NotifyProgramClosed() {
    if (fNotified) StartUpdateClient("-closed");
}

TUpdateCommandResult RunUpdateCommand(TUpdateConfig& aConfig) {
    const std::string program = aConfig.File_UpdateClient();
    std::error_code ec;
    if (program.empty() || !fs::exists(program, ec)) return TUpdateCommandResult::NoUpdateProgram;
    // Comes before the start, so the name is remembered even when the result is NotStarted.
    aConfig.RememberLastApp("PZW");
    IProgramStarter* starter = aConfig.Environment().Starter;
    if (!starter || !IsTrustedProgramFile(program) || !starter->StartDetached(program, {}))
        return TUpdateCommandResult::NotStarted;
    return TUpdateCommandResult::Started;
}

}  // namespace pzw
