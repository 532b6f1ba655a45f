#include "persist/json_form.h"

#include "persist/json_text.h"
#include "persist/storage_base64.h"
#include "persist/storage_utf8.h"
#include "persist/storage_zlib.h"

namespace pzw {

std::string TJsonCustomPrinter::Print() {
    fText.clear();
    fIndentString.clear();
    if (!fValue) return {};
    WriteValue(*fValue, false);
    std::string text = std::move(fText);
    fText.clear();
    return text;
}

void TJsonCustomPrinter::WriteValue(const TPersistValue& aValue, bool aIndentFirst) {
    if (aIndentFirst) WriteIndent();
    switch (aValue.Kind()) {
        case TPersistValueKind::Object: WriteObject(static_cast<const TPersistValue_Object&>(aValue)); break;
        case TPersistValueKind::Array: WriteArray(static_cast<const TPersistValue_Array&>(aValue)); break;
        case TPersistValueKind::String:
            fText += '"';
            fText += EscapeJsonString(static_cast<const TPersistValue_String&>(aValue).Value());
            fText += '"';
            break;
        case TPersistValueKind::Number:
            fText += FormatJsonNumber(static_cast<const TPersistValue_Number&>(aValue).Value());
            break;
        case TPersistValueKind::Boolean:
            fText += static_cast<const TPersistValue_Boolean&>(aValue).Value() ? "true" : "false";
            break;
        case TPersistValueKind::Null: fText += "null"; break;
        case TPersistValueKind::Binary:
            // Base64 needs no escaping; its line breaks stay raw inside the literal.
            fText += '"';
            fText += EncodeBase64Lines(static_cast<const TPersistValue_Binary&>(aValue).Stream(), true);
            fText += '"';
            break;
    }
}

void TJsonCustomPrinter::WriteObject(const TPersistValue_Object& aObject) {
    fText += '{';
    Indent();
    const std::vector<TPersistValuePair> pairs = aObject.GetAllPairs_Value(aObject.Meta_HasKey(cMetaSortObjectKeys));
    if (!pairs.empty()) WriteLineBreak();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        WriteIndent();
        fText += '"';
        fText += EscapeJsonString(pairs[i].Key);
        fText += '"';
        WriteSpace();
        fText += ':';
        WriteSpace();
        if (pairs[i].Value) WriteValue(*pairs[i].Value, false);
        else fText += "null";
        if (i + 1 < pairs.size()) fText += ',';
        WriteLineBreak();
    }
    Outdent();
    if (!pairs.empty()) WriteIndent();
    fText += '}';
}

void TJsonCustomPrinter::WriteArray(const TPersistValue_Array& aArray) {
    fText += '[';
    Indent();
    const int count = aArray.Count();
    if (count > 0) WriteLineBreak();
    int i = 0;
    for (const auto& element : aArray) {
        if (element) {
            WriteValue(*element, true);
        } else {
            WriteIndent();
            fText += "null";
        }
        if (++i < count) fText += ',';
        WriteLineBreak();
    }
    Outdent();
    if (count > 0) WriteIndent();
    fText += ']';
}

namespace json_form {

std::string PrintText(const TPersistValue_Object* aSourcePersistObject, TPersistSaveOptions aSaveOptions) {
    if (aSaveOptions.Text == psoPrettyPrint) return TJsonPrettyPrinter(aSourcePersistObject).Print();
    return TJsonCompactPrinter(aSourcePersistObject).Print();
}

std::optional<TJsonValue> ParseObject(std::string_view aText, const TJsonParseOptions& aParseOptions,
                                      bool aRaiseParseErrors) {
    if (aText.empty()) return std::nullopt;
    try {
        TJsonValue value = ParseJson(aText, aParseOptions);
        if (value.IsObject()) return value;
    } catch (const EJsonParseError&) {
        if (aRaiseParseErrors) throw;
    }
    return std::nullopt;
}

namespace {

// The bytes as text when they are well-formed UTF-8; otherwise the empty text.
std::string_view AsUtf8Text(const TBytes& aBytes) {
    const std::string_view text(reinterpret_cast<const char*>(aBytes.data()), aBytes.size());
    return IsValidUtf8(text) ? text : std::string_view();
}

}  // namespace

std::optional<TJsonValue> ReadStream(TPersistStream& aStream, const TJsonParseOptions& aParseOptions,
                                     bool aRaiseParseErrors) {
    if (aStream.ReadMarker(cJsonCompressedMarker, false)) {
        TBytes text;
        try {
            text = ZlibDecompress(aStream.ReadRest());
        } catch (const EPersistDecompressError&) {
            text.clear();
        }
        if (auto parsed = ParseObject(AsUtf8Text(text), aParseOptions, aRaiseParseErrors)) return parsed;
    }
    aStream.SetPosition(0);
    const TBytes whole = aStream.ReadRest();
    return ParseObject(AsUtf8Text(whole), aParseOptions, aRaiseParseErrors);
}

namespace {

void CopyIntoArray(const TJsonValue& aSource, TPersistValue_Array& aTarget);

void CopyValue(const TJsonValue& aValue, auto&& aAdd) {
    switch (aValue.Kind) {
        case TJsonKind::jkObject: break;  // handled by the callers
        case TJsonKind::jkArray: break;
        case TJsonKind::jkNumber: aAdd.Number(aValue.Number); break;
        case TJsonKind::jkString:
            if (IsBase64DataUri(aValue.Text)) aAdd.Binary(aValue.Text);
            else aAdd.String(aValue.Text);
            break;
        case TJsonKind::jkTrue: aAdd.Boolean(true); break;
        case TJsonKind::jkFalse: aAdd.Boolean(false); break;
        case TJsonKind::jkNull: aAdd.Null(); break;
    }
}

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

void CopyIntoArray(const TJsonValue& aSource, TPersistValue_Array& aTarget) {
    for (const TJsonValue& element : aSource.Elements) {
        if (element.Kind == TJsonKind::jkObject) CopyIntoObject(element, *aTarget.Add_Object());
        else if (element.Kind == TJsonKind::jkArray) CopyIntoArray(element, *aTarget.Add_Array());
        else CopyValue(element, TAddToArray{aTarget});
    }
}

}  // namespace

void CopyIntoObject(const TJsonValue& aSourceJsonObject, TPersistValue_Object& aTargetPersistObject) {
    for (std::size_t i = 0; i < aSourceJsonObject.Names.size(); ++i) {
        const std::string& name = aSourceJsonObject.Names[i];
        const TJsonValue& value = aSourceJsonObject.Elements[i];
        if (value.Kind == TJsonKind::jkObject) CopyIntoObject(value, *aTargetPersistObject.Add_Object(name));
        else if (value.Kind == TJsonKind::jkArray) CopyIntoArray(value, *aTargetPersistObject.Add_Array(name));
        else CopyValue(value, TAddToObject{aTargetPersistObject, name});
    }
}

}  // namespace json_form

}  // namespace pzw
