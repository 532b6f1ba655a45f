// The settings store: the stand-in for the per-user and machine-wide registry hives.
//
// A store holds keys (backslash-separated paths such as "Software\Velnor\PZW\EU\Options") and,
// under each key, named values kept as text. Key paths and value names compare without regard
// to ASCII case, as the registry does. The typed reading and writing is TRegistryHelper's.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pzw {

class ISettings {
  public:
    virtual ~ISettings() = default;

    // True when the key or any key below it exists.
    virtual bool KeyExists(std::string_view aKey) const = 0;
    virtual bool ValueExists(std::string_view aKey, std::string_view aName) const = 0;
    // The stored text of a value; none when the key or the value is missing.
    virtual std::optional<std::string> ReadValue(std::string_view aKey, std::string_view aName) const = 0;
    // Writes the value, creating its key; false when the store cannot be written or the key
    // or name cannot be stored.
    virtual bool WriteValue(std::string_view aKey, std::string_view aName, std::string_view aText) = 0;
    // Creates the key (empty) when missing; false when the store cannot be written.
    virtual bool CreateKey(std::string_view aKey) = 0;
    // True when the key does not exist; otherwise whether the key and every key below it could
    // be deleted.
    virtual bool DeleteKey(std::string_view aKey) = 0;
    // False when the key does not exist or the store cannot be written; true when the value
    // does not exist; otherwise whether it could be deleted.
    virtual bool DeleteValue(std::string_view aKey, std::string_view aName) = 0;
};

}  // namespace pzw
