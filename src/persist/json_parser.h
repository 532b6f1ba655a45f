#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persist/persist_value.h"

namespace pzw {

// Malformed JSON text; the message names the byte offset.
class EJsonParseError : public std::runtime_error {
  public:
    EJsonParseError(const std::string& aMessage, std::size_t aOffset);
    std::size_t Offset() const { return fOffset; }

  private:
    std::size_t fOffset;
};

enum class TJsonKind { jkObject, jkArray, jkString, jkNumber, jkTrue, jkFalse, jkNull };

// A parsed JSON value. An object keeps its pairs in text order (Names[i] belongs to Elements[i]);
// an array keeps its elements in Elements.
struct TJsonValue {
    TJsonKind Kind = TJsonKind::jkNull;
    double Number = 0;
    std::string Text;  // string value, unescaped UTF-8
    std::vector<std::string> Names;
    std::vector<TJsonValue> Elements;

    bool IsObject() const { return Kind == TJsonKind::jkObject; }
    static TJsonValue Of(TJsonKind aKind) {
        TJsonValue value;
        value.Kind = aKind;
        return value;
    }
};

struct TJsonParseOptions {
    // A repeated name replaces the value of its first occurrence in place instead of adding a
    // second pair.
    bool OverwriteDuplicates = false;
    // Deepest nesting of objects and arrays accepted.
    std::size_t MaxDepth = 512;
    // Most members and elements, counted over the whole text, accepted.
    std::size_t MaxItems = std::numeric_limits<std::size_t>::max();
    // When given, receives the members and elements of a text parsed whole (ParseJsonIntoObject).
    std::size_t* Parsed = nullptr;
};

// Parses one complete JSON text (RFC 8259, plus raw control characters inside string literals,
// as the system's own files hold them, and a leading UTF-8 byte-order mark). Only whitespace may
// follow the value. Raises EJsonParseError on malformed text, on invalid UTF-8, on nesting deeper
// than the limit and on numbers too large for float64.
TJsonValue ParseJson(std::string_view aText, const TJsonParseOptions& aOptions = {});

// Parses like ParseJson straight into value-tree nodes of aTarget's engine: a top-level object's
// pairs are added to aTarget in text order (with the value kinds of the stored forms; a string that
// begins with "data:;base64," becomes a binary node). False, and aTarget unchanged, for another top
// level; malformed text raises EJsonParseError and leaves aTarget unchanged too.
bool ParseJsonIntoObject(std::string_view aText, TPersistValue_Object& aTarget,
                         const TJsonParseOptions& aOptions = {});
// The same, adding to aCount the elements of every array that is the value of a member named
// aCountedKey, at any depth, as the text is parsed. Pairs of a repeated name all count, so this
// bounds from above what the tree keeps.
bool ParseJsonIntoObject(std::string_view aText, TPersistValue_Object& aTarget,
                         const TJsonParseOptions& aOptions, std::string_view aCountedKey,
                         std::size_t& aCount);

// One array whose elements a parse hands over one by one instead of keeping them: the value of
// member InnerKey of the object that is the value of member OuterKey of the top-level object.
// Each element goes to Take as soon as it is parsed, with its index; it is destroyed when Take
// returns, and the next element is made in its memory (so is anything else made in the engine's
// arena meanwhile: Take parses nothing with that engine). The array stays in the tree, empty.
// The counts tell how often the names occurred there, so that a caller can tell a repeated name
// (every such array is handed over, a later one after the earlier).
struct TJsonArraySink {
    std::string_view OuterKey;
    std::string_view InnerKey;
    std::function<void(TPersistValue& aElement, std::size_t aIndex)> Take;
    // Most members and elements one element may hold (they count against the text's bound too);
    // more raise EJsonParseError.
    std::size_t MaxElementValues = std::numeric_limits<std::size_t>::max();
    std::size_t OuterKeys = 0;
    std::size_t InnerKeys = 0;
    std::size_t Arrays = 0;  // handed over
};
// The counting parse, handing over the elements of aSink's array (they count as they would in
// the tree).
bool ParseJsonIntoObject(std::string_view aText, TPersistValue_Object& aTarget,
                         const TJsonParseOptions& aOptions, std::string_view aCountedKey, std::size_t& aCount,
                         TJsonArraySink& aSink);

// Where the elements of a sink's array (see TJsonArraySink) lie in a text, for parsing them
// apart: the byte ranges of the elements, in order, between the array's brackets at Open and
// Close (the commas between them left out). The way to the array is scanned (strings and their
// escapes, brackets, commas), and so is what follows it; the elements are told apart by the bytes
// that begin each of them after a comma: an object and its first name, the first element's (the
// writer of a list writes every item's names in the same order). Nothing else is checked: a split
// is right when each of its pieces parses whole as a value, and the text with the array emptied
// parses with its array at Open; a text whose elements begin otherwise gives pieces that do not.
struct TJsonArraySplit {
    std::size_t Open = 0;
    std::size_t Close = 0;
    std::vector<std::pair<std::size_t, std::size_t>> Elements;
};
// Empty when the scan finds no such array, either name more than once on the way, a name with an
// escape on the way, an array that does not begin with an object, or anything it cannot follow.
// The elements' beginnings are looked for on up to aThreads threads.
std::optional<TJsonArraySplit> SplitSinkArray(std::string_view aText, std::string_view aOuterKey,
                                              std::string_view aInnerKey, std::size_t aThreads = 1);

}  // namespace pzw
