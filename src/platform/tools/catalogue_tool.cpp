// Build-time tool for the shipped catalogues.
//
//   pzw_catalogue_tool password [--create] <settings.ini>
//       gives the machine-wide settings file a catalogue password when it has none yet; a
//       missing file is an error unless --create asks for a new one. The file is left readable
//       by every user (mode 0644): the program of any user reads the password from it, which
//       ships with every installation and is kept from nobody by a file mode
//   pzw_catalogue_tool encrypt <settings.ini> <plain.db> <encrypted file>
//       encrypts a catalogue with the password of the settings file
//
// The password is never printed.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "persist/storage_files.h"
#include "platform/catalogue_cipher.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "platform/registry_helper.h"

namespace {

using namespace pzw;

int Fail(const std::string& aMessage) {
    std::fprintf(stderr, "pzw_catalogue_tool: %s\n", aMessage.c_str());
    return 1;
}

void Say(const std::string& aMessage) {
    std::printf("pzw_catalogue_tool: %s\n", aMessage.c_str());
}

// Mode 0644 for the file: readable by all (an older build left it to its owner alone), written by
// its owner only.
bool MakeReadableByEveryone(const std::string& aFile) {
    struct stat info {};
    if (::stat(aFile.c_str(), &info) != 0) return false;
    return (info.st_mode & 07777) == 0644 || ::chmod(aFile.c_str(), 0644) == 0;
}

int EnsurePassword(const std::string& aSettingsFile, bool aCreate) {
    std::error_code ec;
    const bool existed = std::filesystem::exists(aSettingsFile, ec);
    if (!existed && !aCreate)
        return Fail("no settings file " + aSettingsFile + " (give --create to make a new one)");
    TIniSettings settings(aSettingsFile, TIniSettings::TAccess::ReadWrite, TIniSettings::TPrivacy::Shared);
    if (!settings.LoadError().empty()) return Fail(settings.LoadError());
    std::string password;
    if (TRegistryHelper::GetString(settings, kProgramKey, kCataloguePasswordValue, password) &&
        password.size() == kCataloguePasswordLength) {
        if (!MakeReadableByEveryone(aSettingsFile)) return Fail("cannot make " + aSettingsFile + " readable");
        Say("kept the catalogue password of " + aSettingsFile);
        return 0;
    }
    if (!TRegistryHelper::SetString(settings, kProgramKey, kCataloguePasswordValue,
                                    GenerateCataloguePassword()))
        return Fail("cannot write " + aSettingsFile);
    if (!MakeReadableByEveryone(aSettingsFile)) return Fail("cannot make " + aSettingsFile + " readable");
    Say(existed ? "wrote a new catalogue password into " + aSettingsFile
                : "created " + aSettingsFile + " with a new catalogue password");
    return 0;
}

int Encrypt(const std::string& aSettingsFile, const std::string& aPlainFile, const std::string& aOutFile) {
    const TIniSettings settings(aSettingsFile, TIniSettings::TAccess::ReadOnly);
    if (!settings.LoadError().empty()) return Fail(settings.LoadError());
    std::string password;
    if (!TRegistryHelper::GetString(settings, kProgramKey, kCataloguePasswordValue, password))
        return Fail("no catalogue password in " + aSettingsFile);
    const auto plain = ReadFileBytes(aPlainFile);
    if (!plain) return Fail("cannot read " + aPlainFile);
    const auto encrypted = EncryptCatalogue(*plain, password);
    WriteFileReplacing(aOutFile, encrypted);
    Say("encrypted " + aPlainFile + " into " + aOutFile);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "password" && argc == 3) return EnsurePassword(argv[2], false);
        if (command == "password" && argc == 4 && std::string_view(argv[2]) == "--create")
            return EnsurePassword(argv[3], true);
        if (command == "encrypt" && argc == 5) return Encrypt(argv[2], argv[3], argv[4]);
        return Fail(
            "usage: pzw_catalogue_tool password [--create] <settings.ini> | encrypt <settings.ini> <in> "
            "<out>");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
