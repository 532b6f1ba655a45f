/*
 * Turns trees of persist values, or parsed JSON values, into JSON text and reads such text back.
 * One recursive printer writes into a text buffer through Room and Commit. When the buffer passes
 * 64 KiB between two items it is set aside as a piece, and Print joins the pieces at the end and
 * keeps their memory for later prints on the same thread. Reading tries the compressed body first
 * and the plain text second, into either a parsed value or an object node. The copy functions map
 * the two kinds of tree onto each other by walking them recursively.
 */
#include "persist/json_form.h"

#include "persist/json_text.h"
#include "persist/number_text.h"
#include "persist/storage_base64.h"
#include "persist/storage_utf8.h"
#include "persist/storage_zlib.h"
#include "persist/thread_kept_buffer.h"

namespace pzw {

namespace {

// Finished pieces of earlier prints, kept for the next ones up to a bound (about 20 MiB a thread):
// fresh memory is touched page by page, which costs more than the writing. A piece that grew
// around a long value is let go.
constexpr std::size_t cKeptPieces = 256;
// A taken piece has room for at least 80 KiB, so one that had to grow by doubling (80 to 160 KiB)
// is over this limit and is not kept.
constexpr std::size_t cKeptPieceCapacity = 128 * 1024;
// Each thread has its own list, so taking and keeping need no lock.
thread_local std::vector<std::string> tSparePieces;

// How many pairs or elements ahead the printer asks for a node to be fetched.
constexpr std::size_t cPrefetchDistance = 4;

// A parsed tree lies in its arena in the order of the text: a node, then what lies below it, then
// its list of pairs. The few cache lines from a node on hold a small object or array whole (a
// value and its unit, a point), which the printer would otherwise fetch one line after the other.
constexpr int cPrefetchLines = 8;
// Asks for 8 lines of 64 bytes, 512 bytes from the node on. A prefetch is only a hint and does not
// fault, so the range may run past the end of the node's memory.
inline void PrefetchSubtree(const TPersistValue* aNode) {
    const char* at = reinterpret_cast<const char*>(aNode);
    for (int line = 0; line < cPrefetchLines; ++line) __builtin_prefetch(at + 64 * line);
}

// The piece kept last is taken first. clear() leaves its capacity in place, so the reserve
// allocates only when the list was empty or the kept piece is smaller than asked.
std::string TakeSparePiece(std::size_t aCapacity) {
    std::string piece;
    if (!tSparePieces.empty()) {
        piece = std::move(tSparePieces.back());
        tSparePieces.pop_back();
        piece.clear();
    }
    piece.reserve(aCapacity);
    return piece;
}

// Pieces over the size limit, and those left when the list is full, are freed by the final clear.
// aPieces is empty afterwards in either case.
void KeepSparePieces(std::vector<std::string>& aPieces) {
    for (std::string& piece : aPieces) {
        if (tSparePieces.size() >= cKeptPieces) break;
        if (piece.capacity() <= cKeptPieceCapacity) tSparePieces.push_back(std::move(piece));
    }
    aPieces.clear();
}

}  // namespace

// The state is reset first, so the same printer can print again. That includes the indentation,
// because a print that threw inside a container never reached its Outdent. With neither value set
// nothing is written and the text comes back empty.
std::string TJsonCustomPrinter::Print() {
    fText.clear();
    fLength = 0;
    fPieces.clear();
    fIndentString.clear();
    if (fValue)
        WriteValue(*fValue, false);
    else if (fJsonValue)
        WriteJsonValue(*fJsonValue, false);
    CutToLength();
    std::string text;
    if (fPieces.empty()) {
        text = std::move(fText);
    } else {
        // The sizes are summed first so that the joined text is allocated once and each piece is
        // copied once.
        std::size_t size = fText.size();
        for (const std::string& piece : fPieces) size += piece.size();
        text.reserve(size);
        for (const std::string& piece : fPieces) text += piece;
        text += fText;
        // The last, unfinished piece joins the list only after its text was copied, so that its
        // memory can be kept too.
        fPieces.push_back(std::move(fText));
        KeepSparePieces(fPieces);
    }
    fText = std::string();
    fLength = 0;
    return text;
}

// Called by Room when the cleared part after fLength is too short. Either the capacity is too
// small and the text moves, or only the string's size is advanced within the capacity it has.
void TJsonCustomPrinter::Grow(std::size_t aCount) {
    const std::size_t needed = fLength + aCount;
    if (needed > fText.capacity()) {
        // Only the text written so far moves to the larger memory (not the room after it), and
        // large memory gets large pages before anything touches it.
        std::string larger;
        // At least doubling keeps moves rare. With 80000 bytes written, a capacity of 81920 and
        // 5000 more asked for, 85000 are needed and 163840 reserved; the resize below then stops
        // at the capacity, since 80000 + 262144 lies beyond it.
        larger.reserve(std::max({needed, fText.capacity() * 2, std::size_t{4096}}));
        AdviseLargePages(larger.data(), larger.capacity());
        larger.assign(fText.data(), fLength);
        fText.swap(larger);
    }
    // The room is cleared (as resize does) a step at a time, just ahead of the writing, and only
    // within the memory the string already holds.
    fText.resize(std::min(fText.capacity(), std::max(needed, fLength + cRoomStep)));
}

// Bytes are never taken back from a finished piece, so it may end only where no pointer from Room
// is in use. With fWhole set the text must stay in fText, because TJsonObjectWriter takes it from
// there and notes positions in it.
void TJsonCustomPrinter::FinishFullPiece() {
    if (fWhole || fLength < cPieceBytes) return;
    CutToLength();
    fPieces.push_back(std::move(fText));
    // The extra quarter (64 + 16 = 80 KiB) lets the item that crosses the 64 KiB mark usually end
    // without moving the text.
    fText = TakeSparePiece(cPieceBytes + cPieceBytes / 4);
    fLength = 0;
}

// The items write their own indentation: WriteKey does it for pairs, WriteValue and WriteJsonValue
// for elements. Pretty [1,2] becomes "[", "  1,", "  2" and "]" on four lines. An empty container
// gets neither line break nor indentation and stays "[]".
template <class F>
void TJsonCustomPrinter::WriteContainer(char aOpen, char aClose, std::size_t aCount, F&& aWriteItem) {
    Put(aOpen);
    if (fLayout) Indent();
    if (aCount > 0) LineBreak();
    for (std::size_t i = 0; i < aCount; ++i) {
        aWriteItem(i);
        if (i + 1 < aCount) Put(',');
        LineBreak();
        // Comes after the comma and line break, so a piece holds whole items of this level. Inner
        // containers call it too, so a long item can itself be spread over several pieces.
        FinishFullPiece();
    }
    if (fLayout) Outdent();
    // Must follow Outdent, so that the closing bracket stands at the level of the line that opened
    // the container.
    if (aCount > 0) Indentation();
    Put(aClose);
}

void TJsonCustomPrinter::WriteString(std::string_view aText) {
    // Asks for two bytes per byte of text and two for the quotes, so "abc" asks for 8. What is
    // written here counts only from Commit on.
    char* at = Room(2 * aText.size() + 2);
    *at = '"';
    bool ascii = true;
    char* end = WriteEscapedJsonString(at + 1, aText, ascii);
    // The reader refuses a document that is not UTF-8: bad bytes are written as U+FFFD. Text that
    // is all ASCII needs no check.
    if (!ascii && !IsValidUtf8(aText)) {
        // Nothing was committed yet, so the second call overwrites the first attempt from the same
        // position. It ends there only if SanitizeUtf8 returns valid UTF-8; otherwise the call
        // would repeat itself.
        WriteString(SanitizeUtf8(aText));
        return;
    }
    *end++ = '"';
    Commit(end);
}

void TJsonCustomPrinter::WriteKey(std::string_view aKey) {
    Indentation();
    WriteString(aKey);
    Space();
    Put(':');
    Space();
}

void TJsonCustomPrinter::WriteNumber(double aValue) {
    // The pointer from Room holds only until the next Room, which may move the text. Commit
    // measures the end against fText's present memory, so no other output may come in between.
    Commit(WriteJsonNumber(Room(cGeneral15MaxChars), aValue));
}

// aIndentFirst is true for array elements, which start a line, and false for the top value and for
// values that follow their key on the same line.
void TJsonCustomPrinter::WriteValue(const TPersistValue& aValue, bool aIndentFirst) {
    if (aIndentFirst) Indentation();
    switch (aValue.Kind()) {
        case TPersistValueKind::Object:
            WriteObject(static_cast<const TPersistValue_Object&>(aValue));
            break;
        case TPersistValueKind::Array:
            WriteArray(static_cast<const TPersistValue_Array&>(aValue));
            break;
        case TPersistValueKind::String:
            WriteString(static_cast<const TPersistValue_String&>(aValue).Value());
            break;
        case TPersistValueKind::Number:
            WriteNumber(static_cast<const TPersistValue_Number&>(aValue).Value());
            break;
        case TPersistValueKind::Boolean:
            Put(static_cast<const TPersistValue_Boolean&>(aValue).Value() ? "true" : "false");
            break;
        case TPersistValueKind::Null:
            Put("null");
            break;
        case TPersistValueKind::Binary:
            // Base64 needs no escaping; its line breaks stay raw inside the literal.
            Put('"');
            Put(EncodeBase64Lines(static_cast<const TPersistValue_Binary&>(aValue).Stream(), true));
            Put('"');
            break;
    }
}

void TJsonCustomPrinter::WriteObject(const TPersistValue_Object& aObject) {
    // Only the presence of the meta key counts, not its value. The sorted pairs are a separate
    // list, while the other path walks the members in place.
    if (aObject.Meta_HasKey(cMetaSortObjectKeys)) {
        const std::vector<TPersistValuePair> pairs = aObject.GetAllPairs_Value(true);
        WriteContainer('{', '}', pairs.size(), [&](std::size_t i) {
            WriteKey(pairs[i].Key);
            WriteValue(*pairs[i].Value, false);
        });
        return;
    }
    // Key order: the pairs are walked where they are.
    const TPersistValueMembers& members = aObject.Members();
    // With 10 members, writing member 0 fetches member 4 and writing member 5 fetches member 9;
    // from member 6 on there is nothing left to fetch.
    WriteContainer('{', '}', members.size(), [&](std::size_t i) {
        // The nodes lie apart in memory: the next values are fetched while this one is written.
        if (i + cPrefetchDistance < members.size())
            PrefetchSubtree(members[i + cPrefetchDistance].Value.get());
        WriteKey(members[i].Key);
        WriteValue(*members[i].Value, false);
    });
}

void TJsonCustomPrinter::WriteArray(const TPersistValue_Array& aArray) {
    const auto first = aArray.begin();
    const auto count = static_cast<std::size_t>(aArray.Count());
    WriteContainer('[', ']', count, [&](std::size_t i) {
        if (i + cPrefetchDistance < count)
            PrefetchSubtree(first[static_cast<std::ptrdiff_t>(i + cPrefetchDistance)].get());
        WriteValue(*first[static_cast<std::ptrdiff_t>(i)], true);
    });
}

// The counterpart of WriteValue for parsed values. Names and Elements run in parallel: the count
// comes from Elements, so an object needs a name at each of those indexes.
void TJsonCustomPrinter::WriteJsonValue(const TJsonValue& aValue, bool aIndentFirst) {
    if (aIndentFirst) Indentation();
    switch (aValue.Kind) {
        case TJsonKind::jkObject:
            WriteContainer('{', '}', aValue.Elements.size(), [&](std::size_t i) {
                WriteKey(aValue.Names[i]);
                WriteJsonValue(aValue.Elements[i], false);
            });
            break;
        case TJsonKind::jkArray:
            WriteContainer('[', ']', aValue.Elements.size(),
                           [&](std::size_t i) { WriteJsonValue(aValue.Elements[i], true); });
            break;
        case TJsonKind::jkString:
            WriteString(aValue.Text);
            break;
        case TJsonKind::jkNumber:
            WriteNumber(aValue.Number);
            break;
        case TJsonKind::jkTrue:
            Put("true");
            break;
        case TJsonKind::jkFalse:
            Put("false");
            break;
        case TJsonKind::jkNull:
            Put("null");
            break;
    }
}

namespace json_form {

std::string PrintText(const TPersistValue_Object* aSourcePersistObject, TPersistSaveOptions aSaveOptions) {
    // Any setting other than psoPrettyPrint gives the compact form.
    if (aSaveOptions.Text == psoPrettyPrint) return TJsonPrettyPrinter(aSourcePersistObject).Print();
    return TJsonCompactPrinter(aSourcePersistObject).Print();
}

std::string PrintJsonText(const TJsonValue* aSourceJsonValue, TPersistSaveOptions aSaveOptions) {
    if (aSaveOptions.Text == psoPrettyPrint) return TJsonPrettyPrinter(aSourceJsonValue).Print();
    return TJsonCompactPrinter(aSourceJsonValue).Print();
}

std::optional<TJsonValue> ParseObject(std::string_view aText, const TJsonParseOptions& aParseOptions,
                                      bool aRaiseParseErrors) {
    if (aText.empty()) return std::nullopt;
    try {
        TJsonValue value = ParseJson(aText, aParseOptions);
        // Well-formed text with another top level, such as [1], gives nothing and does not raise,
        // even with aRaiseParseErrors.
        if (value.IsObject()) return value;
    } catch (const EJsonParseError&) {
        if (aRaiseParseErrors) throw;
    }
    return std::nullopt;
}

bool ParseIntoObject(std::string_view aText, TPersistValue_Object& aTargetPersistObject,
                     const TJsonParseOptions& aParseOptions, bool aRaiseParseErrors) {
    if (aText.empty()) return false;
    try {
        // Nothing is undone here when parsing fails, so whether the target stays unchanged rests
        // on ParseJsonIntoObject. ReadStreamWith may parse a second time into the same target.
        return ParseJsonIntoObject(aText, aTargetPersistObject, aParseOptions);
    } catch (const EJsonParseError&) {
        if (aRaiseParseErrors) throw;
    }
    return false;
}

namespace {

// The bytes as text when they are well-formed UTF-8; otherwise the empty text.
std::string_view AsUtf8Text(const TBytes& aBytes) {
    // The view points into aBytes, which must outlive its use. Bytes that are not UTF-8 become
    // empty text, which both parse functions answer with nothing before they could raise.
    const std::string_view text(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    return IsValidUtf8(text) ? text : std::string_view();
}

// The reading order of a JSON stream for either tree: the compressed body behind the marker
// first, then the whole stream from position 0 as plain text.
template <class TParse>
auto ReadStreamWith(TPersistStream& aStream, TParse&& aParse) {
    // A damaged body is turned into empty text and so leads on to the plain reading. A body that
    // inflates to malformed JSON raises out of aParse when errors are to be raised, and the plain
    // reading is then not tried.
    if (aStream.ReadMarker(cJsonCompressedMarker, false)) {
        TBytes text;
        try {
            text = ZlibDecompress(aStream.ReadRest());
        } catch (const EPersistDecompressError&) {
            text.clear();
        }
        if (auto parsed = aParse(AsUtf8Text(text))) return parsed;
    }
    // The marker and body may already have been read, so the reading starts over. A stream that
    // begins with the marker gives nothing here: DC opens a two-byte UTF-8 sequence and 7F cannot
    // continue it.
    aStream.SetPosition(0);
    const TBytes whole = aStream.ReadRest();
    return aParse(AsUtf8Text(whole));
}

}  // namespace

std::optional<TJsonValue> ReadStream(TPersistStream& aStream, const TJsonParseOptions& aParseOptions,
                                     bool aRaiseParseErrors) {
    return ReadStreamWith(aStream, [&](std::string_view aText) {
        return ParseObject(aText, aParseOptions, aRaiseParseErrors);
    });
}

bool ReadStreamInto(TPersistStream& aStream, TPersistValue_Object& aTargetPersistObject,
                    const TJsonParseOptions& aParseOptions, bool aRaiseParseErrors) {
    return ReadStreamWith(aStream, [&](std::string_view aText) {
        return ParseIntoObject(aText, aTargetPersistObject, aParseOptions, aRaiseParseErrors);
    });
}

namespace {

void CopyIntoArray(const TJsonValue& aSource, TPersistValue_Array& aTarget);

// Adds a leaf through aAdd, which hides whether the target takes a key. Objects and arrays need a
// new child node to descend into, so the callers deal with them before coming here.
void CopyValue(const TJsonValue& aValue, auto&& aAdd) {
    switch (aValue.Kind) {
        case TJsonKind::jkObject:
            break;  // handled by the callers
        case TJsonKind::jkArray:
            break;
        case TJsonKind::jkNumber:
            aAdd.Number(aValue.Number);
            break;
        case TJsonKind::jkString:
            if (IsBase64DataUri(aValue.Text))
                aAdd.Binary(aValue.Text);
            else
                aAdd.String(aValue.Text);
            break;
        case TJsonKind::jkTrue:
            aAdd.Boolean(true);
            break;
        case TJsonKind::jkFalse:
            aAdd.Boolean(false);
            break;
        case TJsonKind::jkNull:
            aAdd.Null();
            break;
    }
}

// Holds references only and is made for a single CopyValue call; the target and the key must
// outlive that call.
struct TAddToObject {
    TPersistValue_Object& Target;
    const std::string& Key;
    void Number(double aValue) { Target.Add_Number(Key, aValue); }
    void String(const std::string& aValue) { Target.Add_String(Key, aValue); }
    void Binary(const std::string& aValue) { Target.Add_Binary_Base64(Key, aValue); }
    void Boolean(bool aValue) { Target.Add_Boolean(Key, aValue); }
    void Null() { Target.Add_Null(Key); }
};

struct TAddToArray {
    TPersistValue_Array& Target;
    void Number(double aValue) { Target.Add_Number(aValue); }
    void String(const std::string& aValue) { Target.Add_String(aValue); }
    void Binary(const std::string& aValue) { Target.Add_Binary_Base64(aValue); }
    void Boolean(bool aValue) { Target.Add_Boolean(aValue); }
    void Null() { Target.Add_Null(); }
};

// A child node is added to its parent first and filled afterwards through the returned pointer, so
// the elements keep their order at each depth.
void CopyIntoArray(const TJsonValue& aSource, TPersistValue_Array& aTarget) {
    for (const TJsonValue& element : aSource.Elements) {
        if (element.Kind == TJsonKind::jkObject)
            CopyIntoObject(element, *aTarget.Add_Object());
        else if (element.Kind == TJsonKind::jkArray)
            CopyIntoArray(element, *aTarget.Add_Array());
        else
            CopyValue(element, TAddToArray{aTarget});
    }
}

}  // namespace

void CopyIntoObject(const TJsonValue& aSourceJsonObject, TPersistValue_Object& aTargetPersistObject) {
    for (std::size_t i = 0; i < aSourceJsonObject.Names.size(); ++i) {
        const std::string& name = aSourceJsonObject.Names[i];
        const TJsonValue& value = aSourceJsonObject.Elements[i];
        if (value.Kind == TJsonKind::jkObject)
            CopyIntoObject(value, *aTargetPersistObject.Add_Object(name));
        else if (value.Kind == TJsonKind::jkArray)
            CopyIntoArray(value, *aTargetPersistObject.Add_Array(name));
        else
            CopyValue(value, TAddToObject{aTargetPersistObject, name});
    }
}

namespace {

TJsonValue ToJsonValue(const TPersistValue* aValue) {
    // A null pointer and a Null node both return this value as it is, so they rely on a new
    // TJsonValue being of kind jkNull.
    TJsonValue json;
    if (!aValue) return json;  // null
    switch (aValue->Kind()) {
        case TPersistValueKind::Object:
            json.Kind = TJsonKind::jkObject;
            CopyFromObject(static_cast<const TPersistValue_Object&>(*aValue), json);
            break;
        case TPersistValueKind::Array:
            json.Kind = TJsonKind::jkArray;
            CopyFromArray(static_cast<const TPersistValue_Array&>(*aValue), json);
            break;
        case TPersistValueKind::String:
            json.Kind = TJsonKind::jkString;
            json.Text = static_cast<const TPersistValue_String&>(*aValue).Value();
            break;
        case TPersistValueKind::Number:
            json.Kind = TJsonKind::jkNumber;
            json.Number = static_cast<const TPersistValue_Number&>(*aValue).Value();
            break;
        case TPersistValueKind::Boolean:
            json.Kind = static_cast<const TPersistValue_Boolean&>(*aValue).Value() ? TJsonKind::jkTrue
                                                                                   : TJsonKind::jkFalse;
            break;
        case TPersistValueKind::Null:
            break;
        // Parsed values have no binary kind, so the bytes become a string. CopyValue makes a
        // binary node of it again when IsBase64DataUri recognises the text.
        case TPersistValueKind::Binary:
            json.Kind = TJsonKind::jkString;
            json.Text = EncodeBase64Lines(static_cast<const TPersistValue_Binary&>(*aValue).Stream(), true);
            break;
    }
    return json;
}

}  // namespace

// Only appends: what the target already holds stays, and its Kind is left alone, so the caller
// sets jkObject as ToJsonValue does.
void CopyFromObject(const TPersistValue_Object& aSourcePersistObject, TJsonValue& aTargetJsonObject) {
    for (const TPersistValuePair& pair :
         aSourcePersistObject.GetAllPairs_Value(aSourcePersistObject.Meta_HasKey(cMetaSortObjectKeys))) {
        aTargetJsonObject.Names.push_back(pair.Key);
        aTargetJsonObject.Elements.push_back(ToJsonValue(pair.Value));
    }
}

// Fills Elements alone, as an array has no names; setting jkArray is again up to the caller.
void CopyFromArray(const TPersistValue_Array& aSourcePersistArray, TJsonValue& aTargetJsonArray) {
    for (const auto& element : aSourcePersistArray)
        aTargetJsonArray.Elements.push_back(ToJsonValue(element.get()));
}

}  // namespace json_form

}  // namespace pzw
