#pragma once
// The JSON values of the older persistence (unit xPersistence): an object keeps its name/value
// pairs in the order they were added, duplicates included (a lookup finds the first); a number
// keeps its text. Values added to an object or array belong to it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pzw::xPersistence {

class TJSONValue;
using TJSONValuePtr = std::unique_ptr<TJSONValue>;

enum class TJSONKind : std::uint8_t { Object, Array, String, Number, True, False, Null };

class TJSONValue {
  public:
    struct TPair {
        std::string Name;
        TJSONValuePtr Value;
    };

    static TJSONValuePtr NewObject() { return TJSONValuePtr(new TJSONValue(TJSONKind::Object)); }
    static TJSONValuePtr NewArray() { return TJSONValuePtr(new TJSONValue(TJSONKind::Array)); }
    static TJSONValuePtr NewString(std::string aText);
    // aText must be a JSON number.
    static TJSONValuePtr NewNumber(std::string aText);
    static TJSONValuePtr NewBoolean(bool aValue);
    static TJSONValuePtr NewNull() { return TJSONValuePtr(new TJSONValue(TJSONKind::Null)); }

    TJSONValue(const TJSONValue&) = delete;
    TJSONValue& operator=(const TJSONValue&) = delete;
    ~TJSONValue();

    TJSONKind Kind() const { return fKind; }
    bool IsObject() const { return fKind == TJSONKind::Object; }
    bool IsArray() const { return fKind == TJSONKind::Array; }
    bool IsString() const { return fKind == TJSONKind::String; }
    bool IsNumber() const { return fKind == TJSONKind::Number; }
    bool IsNull() const { return fKind == TJSONKind::Null; }
    // The text of a string (unescaped) or of a number; empty for the other kinds.
    const std::string& Value() const { return fText; }

    // Objects: pairs in order. A pair with an empty name or without a value is not added.
    std::size_t Count() const { return IsObject() ? fPairs.size() : fElements.size(); }
    const TPair& Pair(std::size_t aIndex) const { return fPairs.at(aIndex); }
    void AddPair(std::string aName, TJSONValuePtr aValue);
    // Adds the pair as it stands, an empty name included (the parser keeps what the text holds).
    void AppendParsedPair(std::string aName, TJSONValuePtr aValue);
    // The value of the first pair named exactly aName, or null.
    TJSONValue* Find(std::string_view aName) const;

    // Arrays: elements in order (an absent value is not added).
    TJSONValue* Element(std::size_t aIndex) const { return fElements.at(aIndex).get(); }
    void AddElement(TJSONValuePtr aValue);

  private:
    explicit TJSONValue(TJSONKind aKind) : fKind(aKind) {}
    TJSONKind fKind;
    std::string fText;
    std::vector<TPair> fPairs;
    std::vector<TJSONValuePtr> fElements;
};

// Deepest nesting of objects and arrays the parser follows.
inline constexpr std::size_t cJSONMaxDepth = 512;

// One complete JSON text (RFC 8259; raw control characters inside strings are taken as they
// stand, as the printer writes them). Only whitespace may follow the value. Null when the text is
// not valid JSON, holds invalid UTF-8 or nests deeper than cJSONMaxDepth.
TJSONValuePtr ParseJSONValue(std::string_view aText);

}  // namespace pzw::xPersistence
