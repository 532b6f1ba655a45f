/*
 * Keeps the last folder per kind of file in memory and, when a store is set, in the user's
 * settings as well. Remember writes both; StartFolder asks the memory first and the store second.
 * The store is not owned, so it has to be unset before it is destroyed.
 */
#include "app/file_folders.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "platform/folders.h"
#include "platform/registry_helper.h"

namespace pzw {

namespace {

namespace fs = std::filesystem;

// Indexed by TFileKind, so the order must follow the enumerators. A renamed entry no longer finds
// the folder stored under its old name.
constexpr std::array<const char*, 5> kValueNames{"LastFolderProject", "LastFolderReportPdf",
                                                 "LastFolderReportRtf", "LastFolderCadDrawing",
                                                 "LastFolderCadArchive"};

struct TState {
    ISettings* Settings = nullptr;
    std::array<std::string, kValueNames.size()> Folders;
};

TState& State() {
    static TState state;
    return state;
}

std::size_t Index(TFileKind aKind) {
    return static_cast<std::size_t>(aKind);
}

}  // namespace

void TFileFolders::SetSettings(ISettings* aSettings) {
    State().Settings = aSettings;
}

std::string TFileFolders::StartFolder(TFileKind aKind, const std::string& aFallback) {
    TState& state = State();
    std::string folder = state.Folders[Index(aKind)];
    if (folder.empty() && state.Settings)
        TRegistryHelper::GetString(*state.Settings, kProgramKey, kValueNames[Index(aKind)], folder);
    std::error_code ec;
    // The overload with an error code does not throw: a folder that cannot be checked is treated
    // as missing and gives the fallback.
    return !folder.empty() && fs::is_directory(folder, ec) ? folder : aFallback;
}

void TFileFolders::Remember(TFileKind aKind, const std::string& aFile) {
    std::error_code ec;
    // Made absolute so that a later change of the working directory does not alter the remembered
    // folder.
    const fs::path folder = fs::absolute(fs::path(aFile), ec).parent_path();
    if (ec || folder.empty()) return;
    TState& state = State();
    state.Folders[Index(aKind)] = folder.string();
    if (state.Settings)
        TRegistryHelper::SetString(*state.Settings, kProgramKey, kValueNames[Index(aKind)], folder.string());
}

std::string TFileFolders::InFolder(const std::string& aFolder, const std::string& aName) {
    return aFolder.empty() ? aName : (fs::path(aFolder) / aName).string();
}

void TFileFolders::Clear() {
    // Only the memory is emptied; the store stays set, so StartFolder can still return a folder
    // saved there.
    State().Folders = {};
}

}  // namespace pzw
