/*
 * Builds the program's paths from two sources, the link /proc/self/exe for shipped files and
 * environment variables for the user's, and reads install folders and the release-history address
 * from settings stores. Paths are put together as text: nothing here creates a folder or tests
 * that it exists. Folder results end in '/', apart from GetCommonPdfFolder and an install folder
 * that is not set, so that a name can be appended directly.
 */
#include "platform/folders.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/registry_helper.h"

namespace pzw {

namespace fs = std::filesystem;

namespace {

// An XDG variable counts only when it holds an absolute path.
std::string XdgFolder(const char* aVariable, const char* aDefaultBelowHome) {
    // With the variable unset, empty or relative, HOME "/home/u" and ".config" give
    // "/home/u/.config/"; without an absolute HOME the result is "/.config/".
    const char* value = std::getenv(aVariable);
    if (value != nullptr && value[0] == '/') return IncludeTrailingPathDelimiter(value);
    const char* home = std::getenv("HOME");
    std::string base = (home != nullptr && home[0] == '/') ? home : "/";
    return IncludeTrailingPathDelimiter(IncludeTrailingPathDelimiter(base) + aDefaultBelowHome);
}

std::string InstallFolder(const ISettings& aMachine, const ISettings& aUser, std::string_view aKey) {
    std::string folder;
    for (const ISettings* root : {&aMachine, &aUser}) {
        std::string value;
        // An empty stored value counts as not set. Without that test the added delimiter would
        // turn it into "/", which would end the search before the user's settings were asked.
        if (TRegistryHelper::GetString(*root, aKey, "InstallDir", value) && !value.empty())
            folder = IncludeTrailingPathDelimiter(value);
        if (!folder.empty()) break;
    }
    return folder;
}

}  // namespace

std::string IncludeTrailingPathDelimiter(std::string aPath) {
    if (aPath.empty() || aPath.back() != '/') aPath += '/';
    return aPath;
}

std::string GetExecutableFile() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // A link that cannot be read gives an empty string instead of an exception; GetProgramFolder
    // then answers "/".
    return ec ? std::string() : exe.string();
}

std::string GetProgramFolder() {
    const fs::path exe = GetExecutableFile();
    return IncludeTrailingPathDelimiter(exe.parent_path().string());
}

std::string GetProgramShareFolder() {
    // From "/opt/pzw/bin/" this gives "/opt/pzw/share/pzw". lexically_normal removes the ".." in
    // the text alone, so the folder need not exist.
    const fs::path share = (fs::path(GetProgramFolder()) / ".." / "share" / "pzw").lexically_normal();
    return IncludeTrailingPathDelimiter(share.string());
}

std::string GetCommonDataFolder() {
    return GetProgramShareFolder() + "data/";
}
std::string GetLanguageFolder() {
    return GetProgramShareFolder() + "lang/";
}
std::string GetCommonDllFolder() {
    const fs::path lib = (fs::path(GetProgramFolder()) / ".." / "lib").lexically_normal();
    return IncludeTrailingPathDelimiter(lib.string());
}
std::string GetCalcDllFolder() {
    return IncludeTrailingPathDelimiter(GetCommonDllFolder());
}
std::string GetPrintDllFolder() {
    return GetCalcDllFolder();
}
std::string GetCommonPdfFolder() {
    return GetProgramShareFolder() + "pdf";
}
std::string GetMachineSettingsFile() {
    return GetProgramShareFolder() + "pzw.ini";
}

std::string GetUserConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config") + "pzw/";
}
std::string GetUserSettingsFile() {
    return GetUserConfigFolder() + "settings.ini";
}
std::string GetUserDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share") + "pzw/";
}

std::string GetTempFolder() {
    const char* value = std::getenv("TMPDIR");
    // An unset, empty or relative TMPDIR gives "/tmp/".
    return IncludeTrailingPathDelimiter((value != nullptr && value[0] == '/') ? value : "/tmp");
}

std::string GetMakerInstallFolder(const ISettings& aMachine, const ISettings& aUser) {
    return InstallFolder(aMachine, aUser, kMakerKey);
}

std::string GetProgramInstallFolder(const ISettings& aMachine, const ISettings& aUser) {
    return InstallFolder(aMachine, aUser, kProgramKey);
}

std::string GetReleaseHistoryURL(const ISettings& aMachine) {
    // Removing the slashes at the end leaves exactly one before "update", however the host was
    // stored. An empty host leaves the path alone.
    std::string host = TRegistryHelper::GetStringOrDefault(aMachine, kProgramKey, "UpdateHost", "");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host + "/update/releasehistory/";
}

std::string GetFileNameWithoutExt(std::string_view aFileName) {
    const std::size_t slash = aFileName.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? aFileName : aFileName.substr(slash + 1);
    // The dot is sought only after the folders are cut off, so "a.b/c" stays "c". Only the last
    // extension goes: "x.tar.gz" gives "x.tar", and ".ini" gives an empty string.
    const std::size_t dot = name.rfind('.');
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

}  // namespace pzw
