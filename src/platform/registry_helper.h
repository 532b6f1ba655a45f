// Typed access to a settings store, one complete access per call.
//
// Every operation takes the store standing for the registry root (the user's or the machine's
// settings), a key path and, for values, the value name. Values are kept as text:
//   Boolean, Integer, Cardinal   decimal integer (a Boolean is 0 or 1; any other integer reads true)
//   Double, DateTime, Date       shortest round-trip decimal (DateTime and Date: days since
//                                30 December 1899), never depending on the C locale
//   String                       the text itself
//   Bytes                        two hexadecimal digits per byte
// A getter answers false and leaves its out-argument alone when the key or the value is missing
// or when the stored text is not a value of the asked type (garbage, out of the type's range).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/settings.h"

namespace pzw {

using TBytesValue = std::vector<std::uint8_t>;

struct TRegistryHelper {
    using K = std::string_view;

    static bool GetBoolean(const ISettings& aRoot, K aKey, K aValueName, bool& aValue);
    static bool GetInteger(const ISettings& aRoot, K aKey, K aValueName, std::int32_t& aValue);
    static bool GetCardinal(const ISettings& aRoot, K aKey, K aValueName, std::uint32_t& aValue);
    static bool GetDouble(const ISettings& aRoot, K aKey, K aValueName, double& aValue);
    static bool GetString(const ISettings& aRoot, K aKey, K aValueName, std::string& aValue);
    static bool GetDateTime(const ISettings& aRoot, K aKey, K aValueName, double& aValue);
    static bool GetDate(const ISettings& aRoot, K aKey, K aValueName, double& aValue);
    static bool GetBytes(const ISettings& aRoot, K aKey, K aValueName, TBytesValue& aValue);

    static bool GetBooleanOrDefault(const ISettings& aRoot, K aKey, K aValueName, bool aDefault);
    static std::int32_t GetIntegerOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                            std::int32_t aDefault);
    static std::uint32_t GetCardinalOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                              std::uint32_t aDefault);
    static double GetDoubleOrDefault(const ISettings& aRoot, K aKey, K aValueName, double aDefault);
    static std::string GetStringOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                          const std::string& aDefault);
    static double GetDateTimeOrDefault(const ISettings& aRoot, K aKey, K aValueName, double aDefault);
    static double GetDateOrDefault(const ISettings& aRoot, K aKey, K aValueName, double aDefault);
    static TBytesValue GetBytesOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                         const TBytesValue& aDefault);

    static bool SetBoolean(ISettings& aRoot, K aKey, K aValueName, bool aValue);
    static bool SetInteger(ISettings& aRoot, K aKey, K aValueName, std::int32_t aValue);
    static bool SetCardinal(ISettings& aRoot, K aKey, K aValueName, std::uint32_t aValue);
    static bool SetDouble(ISettings& aRoot, K aKey, K aValueName, double aValue);
    static bool SetString(ISettings& aRoot, K aKey, K aValueName, std::string_view aValue);
    static bool SetDateTime(ISettings& aRoot, K aKey, K aValueName, double aValue);
    static bool SetDate(ISettings& aRoot, K aKey, K aValueName, double aValue);
    static bool SetBytes(ISettings& aRoot, K aKey, K aValueName, const TBytesValue& aValue);

    // Overloads by the value's type (DateTime and Date share double with Double: use their
    // named operations).
    static bool GetValue(const ISettings& r, K k, K n, bool& v) { return GetBoolean(r, k, n, v); }
    static bool GetValue(const ISettings& r, K k, K n, std::int32_t& v) { return GetInteger(r, k, n, v); }
    static bool GetValue(const ISettings& r, K k, K n, std::uint32_t& v) { return GetCardinal(r, k, n, v); }
    static bool GetValue(const ISettings& r, K k, K n, double& v) { return GetDouble(r, k, n, v); }
    static bool GetValue(const ISettings& r, K k, K n, std::string& v) { return GetString(r, k, n, v); }
    static bool GetValue(const ISettings& r, K k, K n, TBytesValue& v) { return GetBytes(r, k, n, v); }
    template <typename T>
    static T GetValueOrDefault(const ISettings& r, K k, K n, const T& aDefault) {
        T value = aDefault;
        return GetValue(r, k, n, value) ? value : aDefault;
    }
    static bool SetValue(ISettings& r, K k, K n, bool v) { return SetBoolean(r, k, n, v); }
    static bool SetValue(ISettings& r, K k, K n, std::int32_t v) { return SetInteger(r, k, n, v); }
    static bool SetValue(ISettings& r, K k, K n, std::uint32_t v) { return SetCardinal(r, k, n, v); }
    static bool SetValue(ISettings& r, K k, K n, double v) { return SetDouble(r, k, n, v); }
    static bool SetValue(ISettings& r, K k, K n, std::string_view v) { return SetString(r, k, n, v); }
    static bool SetValue(ISettings& r, K k, K n, const TBytesValue& v) { return SetBytes(r, k, n, v); }

    static bool KeyExists(const ISettings& aRoot, K aKey) { return aRoot.KeyExists(aKey); }
    static bool ValueExists(const ISettings& aRoot, K aKey, K aValueName) {
        return aRoot.ValueExists(aKey, aValueName);
    }
    static bool DeleteKey(ISettings& aRoot, K aKey) { return aRoot.DeleteKey(aKey); }
    static bool DeleteValue(ISettings& aRoot, K aKey, K aValueName) {
        return aRoot.DeleteValue(aKey, aValueName);
    }
};

}  // namespace pzw
