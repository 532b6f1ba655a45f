/*
 * Converts between typed values and the text that an ISettings store holds. Reading goes through
 * ParseNumber and GetNumber for the numeric types, while strings are taken as they are and bytes
 * are decoded from hexadecimal. The OrDefault variants wrap the plain getters, and the setters
 * format the value and pass on the store's own success flag. No state is kept between calls, so
 * the getter and setter of a type must agree on the text format, or values already stored become
 * unreadable.
 */
#include "platform/registry_helper.h"

#include <charconv>
#include <optional>

namespace pzw {

namespace {

// Accepts the text only if the number fills it completely. from_chars skips no blanks and takes no
// leading plus, so " 12", "+12" and "12 " are refused, as is "1.5" for an integer type. A number
// outside the range of T fails through ec.
template <typename T>
std::optional<T> ParseNumber(const std::optional<std::string>& aText) {
    if (!aText || aText->empty()) return std::nullopt;
    T value{};
    const char* first = aText->data();
    const char* last = first + aText->size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || ptr != last) return std::nullopt;
    return value;
}

template <typename T>
std::string NumberText(T aValue) {
    // Ample for the types used here: a 32-bit integer needs at most 11 characters and the shortest
    // form of a double at most 24.
    char buffer[64];
    const auto [ptr, ec] = std::to_chars(buffer, buffer + sizeof(buffer), aValue);
    return std::string(buffer, ec == std::errc() ? ptr : buffer);
}

// T follows from the caller's variable, which therefore also sets the accepted range. The variable
// is assigned only after a successful parse.
template <typename T>
bool GetNumber(const ISettings& aRoot, std::string_view aKey, std::string_view aName, T& aValue) {
    const auto value = ParseNumber<T>(aRoot.ReadValue(aKey, aName));
    if (!value) return false;
    aValue = *value;
    return true;
}

// T is deduced from the default and must be the type the getter writes to. The default is returned
// for a value that cannot be parsed as well as for a missing one.
template <typename Getter, typename T>
T OrDefault(Getter aGetter, const ISettings& aRoot, std::string_view aKey, std::string_view aName,
            T aDefault) {
    T value = aDefault;
    return aGetter(aRoot, aKey, aName, value) ? value : aDefault;
}

}  // namespace

bool TRegistryHelper::GetBoolean(const ISettings& aRoot, K aKey, K aValueName, bool& aValue) {
    // Parsed as a 32-bit integer, so "2" reads as true, while the word "true" is no number and
    // makes the call fail.
    std::int32_t number = 0;
    if (!GetNumber(aRoot, aKey, aValueName, number)) return false;
    aValue = number != 0;
    return true;
}

bool TRegistryHelper::GetInteger(const ISettings& aRoot, K aKey, K aValueName, std::int32_t& aValue) {
    return GetNumber(aRoot, aKey, aValueName, aValue);
}

// Stored as a 32-bit integer: a negative text is the same bits read back.
bool TRegistryHelper::GetCardinal(const ISettings& aRoot, K aKey, K aValueName, std::uint32_t& aValue) {
    const auto text = aRoot.ReadValue(aKey, aValueName);
    // Unsigned comes first so that values above 2147483647, such as "3000000000", are read; the
    // signed parse would refuse them as out of range.
    if (const auto value = ParseNumber<std::uint32_t>(text)) {
        aValue = *value;
        return true;
    }
    // from_chars takes no minus sign for an unsigned type, so "-1" arrives here and becomes
    // 4294967295.
    if (const auto value = ParseNumber<std::int32_t>(text)) {
        aValue = static_cast<std::uint32_t>(*value);
        return true;
    }
    return false;
}

bool TRegistryHelper::GetDouble(const ISettings& aRoot, K aKey, K aValueName, double& aValue) {
    return GetNumber(aRoot, aKey, aValueName, aValue);
}

bool TRegistryHelper::GetString(const ISettings& aRoot, K aKey, K aValueName, std::string& aValue) {
    auto text = aRoot.ReadValue(aKey, aValueName);
    // An empty stored text is a valid string, so GetStringOrDefault returns it instead of the
    // default; for the numeric types an empty text fails.
    if (!text) return false;
    aValue = std::move(*text);
    return true;
}

bool TRegistryHelper::GetDateTime(const ISettings& aRoot, K aKey, K aValueName, double& aValue) {
    return GetNumber(aRoot, aKey, aValueName, aValue);
}

// Reads the same number as GetDateTime and does not cut off a fraction: a stored "45000.5" comes
// back as 45000.5.
bool TRegistryHelper::GetDate(const ISettings& aRoot, K aKey, K aValueName, double& aValue) {
    return GetNumber(aRoot, aKey, aValueName, aValue);
}

bool TRegistryHelper::GetBytes(const ISettings& aRoot, K aKey, K aValueName, TBytesValue& aValue) {
    const auto text = aRoot.ReadValue(aKey, aValueName);
    if (!text || text->size() % 2 != 0) return false;
    // Collected in a local vector so that a bad digit halfway through leaves aValue untouched. An
    // empty text succeeds with no bytes.
    TBytesValue bytes;
    bytes.reserve(text->size() / 2);
    for (std::size_t i = 0; i < text->size(); i += 2) {
        std::uint8_t byte = 0;
        const auto [ptr, ec] = std::from_chars(text->data() + i, text->data() + i + 2, byte, 16);
        // A pair such as "4g" parses as 4 without an error; only the pointer shows that the second
        // character was not used.
        if (ec != std::errc() || ptr != text->data() + i + 2) return false;
        bytes.push_back(byte);
    }
    aValue = std::move(bytes);
    return true;
}

bool TRegistryHelper::GetBooleanOrDefault(const ISettings& aRoot, K aKey, K aValueName, bool aDefault) {
    return OrDefault(&GetBoolean, aRoot, aKey, aValueName, aDefault);
}
std::int32_t TRegistryHelper::GetIntegerOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                                  std::int32_t aDefault) {
    return OrDefault(&GetInteger, aRoot, aKey, aValueName, aDefault);
}
std::uint32_t TRegistryHelper::GetCardinalOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                                    std::uint32_t aDefault) {
    return OrDefault(&GetCardinal, aRoot, aKey, aValueName, aDefault);
}
double TRegistryHelper::GetDoubleOrDefault(const ISettings& aRoot, K aKey, K aValueName, double aDefault) {
    return OrDefault(&GetDouble, aRoot, aKey, aValueName, aDefault);
}
std::string TRegistryHelper::GetStringOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                                const std::string& aDefault) {
    return OrDefault(&GetString, aRoot, aKey, aValueName, aDefault);
}
double TRegistryHelper::GetDateTimeOrDefault(const ISettings& aRoot, K aKey, K aValueName, double aDefault) {
    return OrDefault(&GetDateTime, aRoot, aKey, aValueName, aDefault);
}
double TRegistryHelper::GetDateOrDefault(const ISettings& aRoot, K aKey, K aValueName, double aDefault) {
    return OrDefault(&GetDate, aRoot, aKey, aValueName, aDefault);
}
TBytesValue TRegistryHelper::GetBytesOrDefault(const ISettings& aRoot, K aKey, K aValueName,
                                               const TBytesValue& aDefault) {
    return OrDefault(&GetBytes, aRoot, aKey, aValueName, aDefault);
}

bool TRegistryHelper::SetBoolean(ISettings& aRoot, K aKey, K aValueName, bool aValue) {
    return aRoot.WriteValue(aKey, aValueName, aValue ? "1" : "0");
}
bool TRegistryHelper::SetInteger(ISettings& aRoot, K aKey, K aValueName, std::int32_t aValue) {
    return aRoot.WriteValue(aKey, aValueName, NumberText(aValue));
}
// Written unsigned, so GetInteger cannot read back a value above 2147483647; GetCardinal can.
bool TRegistryHelper::SetCardinal(ISettings& aRoot, K aKey, K aValueName, std::uint32_t aValue) {
    return aRoot.WriteValue(aKey, aValueName, NumberText(aValue));
}
bool TRegistryHelper::SetDouble(ISettings& aRoot, K aKey, K aValueName, double aValue) {
    return aRoot.WriteValue(aKey, aValueName, NumberText(aValue));
}
bool TRegistryHelper::SetString(ISettings& aRoot, K aKey, K aValueName, std::string_view aValue) {
    return aRoot.WriteValue(aKey, aValueName, aValue);
}
bool TRegistryHelper::SetDateTime(ISettings& aRoot, K aKey, K aValueName, double aValue) {
    return SetDouble(aRoot, aKey, aValueName, aValue);
}
bool TRegistryHelper::SetDate(ISettings& aRoot, K aKey, K aValueName, double aValue) {
    return SetDouble(aRoot, aKey, aValueName, aValue);
}
bool TRegistryHelper::SetBytes(ISettings& aRoot, K aKey, K aValueName, const TBytesValue& aValue) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(aValue.size() * 2);
    // High digit first, as GetBytes expects: the byte 10 becomes "0a". Leading zeros must stay,
    // since decoding goes by fixed pairs.
    for (const std::uint8_t b : aValue) {
        text += kHex[b >> 4];
        text += kHex[b & 0xf];
    }
    return aRoot.WriteValue(aKey, aValueName, text);
}

}  // namespace pzw
