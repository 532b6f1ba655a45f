// Build-time tool for the shipped catalogues.
//
//   pzw_catalogue_tool password <settings.ini>
//       gives the machine-wide settings file a catalogue password when it has none yet
//   pzw_catalogue_tool encrypt <settings.ini> <plain.db> <encrypted file>
//       encrypts a catalogue with the password of the settings file
//
// The password is never printed.
#include <cstdio>
#include <exception>
#include <span>
#include <string>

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

int EnsurePassword(const std::string& aSettingsFile) {
    TIniSettings settings(aSettingsFile, TIniSettings::TAccess::ReadWrite, TIniSettings::TPrivacy::Secret);
    if (!settings.LoadError().empty()) return Fail(settings.LoadError());
    std::string password;
    if (TRegistryHelper::GetString(settings, kProgramKey, kCataloguePasswordValue, password) &&
        password.size() == kCataloguePasswordLength)
        return 0;
    if (!TRegistryHelper::SetString(settings, kProgramKey, kCataloguePasswordValue,
                                    GenerateCataloguePassword()))
        return Fail("cannot write " + aSettingsFile);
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
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "password" && argc == 3) return EnsurePassword(argv[2]);
        if (command == "encrypt" && argc == 5) return Encrypt(argv[2], argv[3], argv[4]);
        return Fail("usage: pzw_catalogue_tool password <settings.ini> | encrypt <settings.ini> <in> <out>");
    } catch (const std::exception& e) {
        return Fail(e.what());
    }
}
