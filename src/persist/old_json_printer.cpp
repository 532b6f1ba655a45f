/*
 * Turns a TJSONValue tree into text in a pretty or a compact layout. FormatJson picks one of two
 * printer classes and calls its ToString, which empties the buffer and lets a recursive Print
 * append to it. Both layouts share the helpers for scalars and names, so strings are escaped alike
 * in either. The tree is borrowed and must stay alive while it is printed.
 */
#include "persist/old_json_printer.h"

#include "persist/json_text.h"

namespace pzw::xPersistence {

namespace {

constexpr std::string_view cLineBreak = "\r\n";
constexpr std::string_view cIndentUnit = "  ";

// A scalar's own text: a quoted escaped string, a number's text, true, false or null.
void AppendScalar(std::string& aText, const TJSONValue& aValue) {
    switch (aValue.Kind()) {
        case TJSONKind::String:
            aText += '"';
            aText += EscapeJsonString(aValue.Value());
            aText += '"';
            break;
        case TJSONKind::Number:
            aText += aValue.Value();
            break;
        case TJSONKind::True:
            aText += "true";
            break;
        case TJSONKind::False:
            aText += "false";
            break;
        // Null ends up here. Objects and arrays don't, since both Print methods handle them before
        // calling this.
        default:
            aText += "null";
    }
}

void AppendName(std::string& aText, const std::string& aName) {
    aText += '"';
    aText += EscapeJsonString(aName);
    aText += '"';
}

}  // namespace

std::string EscapeJsonString(std::string_view aText) {
    // The newer form's escaping, and the slash as well.
    std::string escaped = pzw::EscapeJsonString(aText);
    if (escaped.find('/') == std::string::npos) return escaped;
    std::string text;
    text.reserve(escaped.size() + 8);
    for (const char c : escaped) {
        // Each slash in the already escaped text gets a backslash in front, so a/b becomes a\/b.
        if (c == '/') text += '\\';
        text += c;
    }
    return text;
}

std::string TJsonPrettyPrinter::ToString() {
    // An earlier call may have moved fText away, which leaves its content unspecified; clearing
    // lets a printer be used again.
    fText.clear();
    fIndent.clear();
    if (fJsonValue) Print(*fJsonValue);
    return std::move(fText);
}

// The caller writes the indentation in front of a value; Print indents the members and the closing
// bracket. {"a":[1]} gives five lines, with 1 indented by four blanks and ] by two.
void TJsonPrettyPrinter::Print(const TJSONValue& aValue) {
    const bool object = aValue.IsObject();
    if (!object && !aValue.IsArray()) {
        AppendScalar(fText, aValue);
        return;
    }
    const std::size_t count = aValue.Count();
    fText += object ? '{' : '[';
    fIndent += cIndentUnit;
    // An empty object or array gets no line break and no indentation, so it prints as {} or [].
    if (count > 0) fText += cLineBreak;
    for (std::size_t i = 0; i < count; ++i) {
        fText += fIndent;
        if (object) {
            AppendName(fText, aValue.Pair(i).Name);
            fText += " : ";
            Print(*aValue.Pair(i).Value);
        } else {
            Print(*aValue.Element(i));
        }
        if (i + 1 < count) fText += ',';
        fText += cLineBreak;
    }
    fIndent.resize(fIndent.size() - cIndentUnit.size());
    if (count > 0) fText += fIndent;
    fText += object ? '}' : ']';
}

std::string TJsonCompactPrinter::ToString() {
    fText.clear();
    if (fJsonValue) Print(*fJsonValue);
    return std::move(fText);
}

void TJsonCompactPrinter::Print(const TJSONValue& aValue) {
    const bool object = aValue.IsObject();
    if (!object && !aValue.IsArray()) {
        AppendScalar(fText, aValue);
        return;
    }
    fText += object ? '{' : '[';
    for (std::size_t i = 0; i < aValue.Count(); ++i) {
        if (i > 0) fText += ',';
        if (object) {
            AppendName(fText, aValue.Pair(i).Name);
            fText += ':';
            Print(*aValue.Pair(i).Value);
        } else {
            Print(*aValue.Element(i));
        }
    }
    fText += object ? '}' : ']';
}

std::string FormatJson(const TJSONValue* aJsonObject, bool aPretty) {
    return aPretty ? TJsonPrettyPrinter(aJsonObject).ToString() : TJsonCompactPrinter(aJsonObject).ToString();
}

}  // namespace pzw::xPersistence
