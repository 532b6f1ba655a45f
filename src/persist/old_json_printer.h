#pragma once
// Text of a JSON value tree of the older persistence: pretty (two-blank indentation, CR LF line
// breaks, " : " between name and value) or compact (no whitespace). Printing never changes the
// tree.

#include <string>
#include <string_view>

#include "persist/old_json_value.h"

namespace pzw::xPersistence {

// Backslash, double quote and slash are escaped, and U+0008, U+000C, U+000A, U+000D, U+0009 as
// \b \f \n \r \t; every other character, other control characters and non-ASCII included, stays.
std::string EscapeJsonString(std::string_view aText);

class TJsonPrettyPrinter {
  public:
    // aJsonValue is not owned; null prints as empty text.
    explicit TJsonPrettyPrinter(const TJSONValue* aJsonValue) : fJsonValue(aJsonValue) {}
    std::string ToString();

  private:
    void Print(const TJSONValue& aValue);
    const TJSONValue* fJsonValue;
    std::string fText;
    std::string fIndent;
};

class TJsonCompactPrinter {
  public:
    explicit TJsonCompactPrinter(const TJSONValue* aJsonValue) : fJsonValue(aJsonValue) {}
    std::string ToString();

  private:
    void Print(const TJSONValue& aValue);
    const TJSONValue* fJsonValue;
    std::string fText;
};

// aJsonObject printed pretty or compact.
std::string FormatJson(const TJSONValue* aJsonObject, bool aPretty);

}  // namespace pzw::xPersistence
