#pragma once
// The JSON form of a value tree: compact and pretty printers, the compressed envelope (marker
// DC 7F 41 02, then one zlib stream of the UTF-8 text) and the reading of a JSON stream.

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/json_parser.h"
#include "persist/persist_options.h"
#include "persist/persist_value.h"
#include "persist/storage_stream.h"

namespace pzw {

inline constexpr std::array<std::uint8_t, 4> cJsonCompressedMarker{0xDC, 0x7F, 0x41, 0x02};

// Meta key of an object node whose pairs print in the natural key order.
inline constexpr const char* cMetaSortObjectKeys = "SortObjectKeys";

// Prints one value tree. The pretty form writes one pair or element per line, two spaces of
// indentation per level, " : " between key and value and CR LF line ends; the compact form no
// whitespace outside strings. Binary nodes print as "data:;base64," and Base64 lines.
class TJsonCustomPrinter {
  public:
    // aLayout: whether the printer writes spaces, indentation and line breaks (through the
    // three hooks below); a compact printer writes none and skips the hooks altogether.
    TJsonCustomPrinter(const TPersistValue* aValue, bool aLayout) : fValue(aValue), fLayout(aLayout) {}
    // Prints a parsed JSON value: pairs in their stored order, leaves as their JSON text.
    TJsonCustomPrinter(const TJsonValue* aJsonValue, bool aLayout)
        : fJsonValue(aJsonValue), fLayout(aLayout) {}
    virtual ~TJsonCustomPrinter() = default;

    // The whole text, or an empty one when there is no value. A printer may print repeatedly.
    std::string Print();

  protected:
    virtual void WriteSpace() = 0;
    virtual void WriteIndent() = 0;
    virtual void WriteLineBreak() = 0;

    // Raw output: aCount bytes of room at the end of the text to write into, then Commit with the
    // end of what was written.
    char* Room(std::size_t aCount) {
        if (fText.size() - fLength < aCount) Grow(aCount);
        return fText.data() + fLength;
    }
    void Commit(const char* aEnd) { fLength = static_cast<std::size_t>(aEnd - fText.data()); }
    void Put(char aChar) {
        *Room(1) = aChar;
        ++fLength;
    }
    void Put(std::string_view aText) {
        std::memcpy(Room(aText.size()), aText.data(), aText.size());
        fLength += aText.size();
    }

    // The text since the last finished piece (see Print) is fText's first fLength bytes; the rest
    // of its size is room.
    std::string fText;
    std::size_t fLength = 0;
    std::string fIndentString;

  private:
    friend class TJsonObjectWriter;  // prints the values of a text it writes itself

    // A long text is written in pieces of about this size and joined once at the end: a single
    // growing string would be copied, and its fresh memory touched, at every doubling.
    static constexpr std::size_t cPieceBytes = 64 * 1024;
    // Ends the current piece when it is full; called between items only.
    void FinishFullPiece();
    // How much room Grow makes at least (within the memory the text holds).
    static constexpr std::size_t cRoomStep = 256 * 1024;
    // Makes room for aCount more bytes.
    void Grow(std::size_t aCount);
    // fText cut to the text written.
    void CutToLength() { fText.resize(fLength); }

    void WriteValue(const TPersistValue& aValue, bool aIndentFirst);
    void WriteObject(const TPersistValue_Object& aObject);
    void WriteArray(const TPersistValue_Array& aArray);
    void WriteJsonValue(const TJsonValue& aValue, bool aIndentFirst);
    void WriteKey(std::string_view aKey);
    void WriteString(std::string_view aText);
    void WriteNumber(double aValue);
    // '{' or '[', the items one per line (aWriteItem(i) writes item i), then '}' or ']'.
    template <class F>
    void WriteContainer(char aOpen, char aClose, std::size_t aCount, F&& aWriteItem);
    void Indent() { fIndentString += "  "; }
    void Outdent() { fIndentString.resize(fIndentString.size() - 2); }

    void Space() {
        if (fLayout) WriteSpace();
    }
    void Indentation() {
        if (fLayout) WriteIndent();
    }
    void LineBreak() {
        if (fLayout) WriteLineBreak();
    }

    std::vector<std::string> fPieces;
    const TPersistValue* fValue = nullptr;
    const TJsonValue* fJsonValue = nullptr;
    bool fLayout;
    // Whether the text is written whole, without pieces (a text written elsewhere).
    bool fWhole = false;
};

class TJsonPrettyPrinter final : public TJsonCustomPrinter {
  public:
    explicit TJsonPrettyPrinter(const TPersistValue* aValue) : TJsonCustomPrinter(aValue, true) {}
    explicit TJsonPrettyPrinter(const TJsonValue* aJsonValue) : TJsonCustomPrinter(aJsonValue, true) {}

  protected:
    void WriteSpace() override { Put(' '); }
    void WriteIndent() override { Put(fIndentString); }
    void WriteLineBreak() override { Put("\r\n"); }
};

class TJsonCompactPrinter final : public TJsonCustomPrinter {
  public:
    explicit TJsonCompactPrinter(const TPersistValue* aValue) : TJsonCustomPrinter(aValue, false) {}
    explicit TJsonCompactPrinter(const TJsonValue* aJsonValue) : TJsonCustomPrinter(aJsonValue, false) {}

  protected:
    void WriteSpace() override {}
    void WriteIndent() override {}
    void WriteLineBreak() override {}
};

namespace json_form {

// The text of the node in the form that aSaveOptions.Text names; empty for a null node.
std::string PrintText(const TPersistValue_Object* aSourcePersistObject, TPersistSaveOptions aSaveOptions);

// Reads a JSON stream: after the marker at the current position the rest is inflated and parsed;
// when that gives no object (no marker, damaged body, other top level), the whole stream from
// position 0 is parsed as plain text. Invalid UTF-8 and damaged compressed data give nothing.
// With aRaiseParseErrors a malformed non-empty text raises EJsonParseError; otherwise it gives
// nothing as well.
std::optional<TJsonValue> ReadStream(TPersistStream& aStream, const TJsonParseOptions& aParseOptions,
                                     bool aRaiseParseErrors);

// Parses aText; an object or nothing. Empty text gives nothing; malformed text raises only with
// aRaiseParseErrors.
std::optional<TJsonValue> ParseObject(std::string_view aText, const TJsonParseOptions& aParseOptions,
                                      bool aRaiseParseErrors);

// The same two readings straight into an object node (no parsed tree in between): the pairs of the
// object go into aTargetPersistObject as ParseJsonIntoObject adds them; false and nothing added
// when there is no object.
bool ReadStreamInto(TPersistStream& aStream, TPersistValue_Object& aTargetPersistObject,
                    const TJsonParseOptions& aParseOptions, bool aRaiseParseErrors);
bool ParseIntoObject(std::string_view aText, TPersistValue_Object& aTargetPersistObject,
                     const TJsonParseOptions& aParseOptions, bool aRaiseParseErrors);

// Copies a parsed object into an object node pair by pair through the node's adders (a repeated
// name ends as the later value at the later position); strings that begin with "data:;base64,"
// become binary nodes.
void CopyIntoObject(const TJsonValue& aSourceJsonObject, TPersistValue_Object& aTargetPersistObject);

// The compact or pretty text of a parsed JSON value (aSaveOptions.Text); empty for null.
std::string PrintJsonText(const TJsonValue* aSourceJsonValue, TPersistSaveOptions aSaveOptions);

// The reverse mapping: appends the pairs of an object node (in key order, or in the natural key
// order when its meta holds "SortObjectKeys") to a parsed JSON object, and the elements of an
// array node to a parsed JSON array. Binary nodes become their data-URI Base64 text.
void CopyFromObject(const TPersistValue_Object& aSourcePersistObject, TJsonValue& aTargetJsonObject);
void CopyFromArray(const TPersistValue_Array& aSourcePersistArray, TJsonValue& aTargetJsonArray);

}  // namespace json_form

}  // namespace pzw
