// The one settings store of the program: an INI file in UTF-8.
//
//   [Software\Velnor\PZW\EU\Options]
//   Verlegeart=3
//
// Sections are key paths, lines are "name=value". Key paths and names compare without regard
// to ASCII case and keep the spelling of their first write. Value texts escape backslash,
// control characters and surrounding blanks (\\, \n, \r, \t, \xHH). The file is read once when
// the store is made; every change rewrites it through a temporary file in the same folder that
// is renamed over it. A file that cannot be read or is larger than a settings file can be is
// left alone: the store then starts empty and refuses every write, so nothing in it is lost.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace pzw {

class TIniSettings final : public ISettings {
  public:
    enum class TAccess { ReadOnly, ReadWrite };
    enum class TPrivacy {
        Shared,  // mode 0644
        Secret   // mode 0600: the file holds a password or key
    };

    // Largest settings file read.
    static constexpr std::size_t MaxFileSize = 1 << 20;

    TIniSettings(std::filesystem::path aFile, TAccess aAccess, TPrivacy aPrivacy = TPrivacy::Shared);

    const std::filesystem::path& FileName() const { return FFile; }
    // Why the file was not taken (empty when it was read or did not exist).
    const std::string& LoadError() const { return FLoadError; }

    bool KeyExists(std::string_view aKey) const override;
    bool ValueExists(std::string_view aKey, std::string_view aName) const override;
    std::optional<std::string> ReadValue(std::string_view aKey, std::string_view aName) const override;
    bool WriteValue(std::string_view aKey, std::string_view aName, std::string_view aText) override;
    bool CreateKey(std::string_view aKey) override;
    bool DeleteKey(std::string_view aKey) override;
    bool DeleteValue(std::string_view aKey, std::string_view aName) override;

  private:
    struct TEntry {
        std::string Name;
        std::string Text;
    };
    struct TSection {
        std::string Key;
        std::vector<TEntry> Entries;
    };

    void Load();
    bool Save() const;
    bool Writable() const;
    TSection* FindSection(std::string_view aKey);
    const TSection* FindSection(std::string_view aKey) const;

    std::filesystem::path FFile;
    TAccess FAccess;
    TPrivacy FPrivacy;
    bool FBroken = false;
    std::string FLoadError;
    std::vector<TSection> FSections;
};

}  // namespace pzw
