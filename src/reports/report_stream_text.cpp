/*
 * Turns a report data list into lines of text by walking it from module to sub-report to field.
 * The list stores a table by column, each field holding its cells as properties numbered by
 * record, and the text turns this round into one line per record. A byte stream is first loaded
 * into a list and then takes the same path, so a list in memory and its stream can be compared as
 * text.
 */
#include "reports/report_stream_text.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "objectstore/byte_stream.h"
#include "objectstore/media_kinds.h"
#include "objectstore/property_kinds.h"
#include "objectstore/property_list.h"
#include "objectstore/universal_object.h"

namespace pzw {

namespace {

// The unsigned copy matters where char is signed: bytes of UTF-8 letters from 0x80 up would
// otherwise count as below 0x20 and be escaped. As it is they pass unchanged, while byte 0x1B
// becomes \x1B from its high and low half.
std::string Quoted(const std::string& aText) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : aText) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out += "\\x";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

// Text is quoted and other values stand in angle brackets, so a text cell cannot be mistaken for a
// number or a picture. A null property is accepted, which lets callers pass a failed lookup
// straight in.
std::string ValueText(const TPropertyObject_Short* aProperty) {
    if (!aProperty) return "-";
    if (const auto* text = dynamic_cast<const TPr_Text_Short*>(aProperty)) return Quoted(text->Value_Text());
    if (const auto* image = dynamic_cast<const TPr_Image_Short*>(aProperty)) {
        const TStorePicture* picture = image->Value_Image();
        if (!picture || picture->Data.empty()) return "<no picture>";
        return "<picture kind " + std::to_string(picture->Kind) + ", " +
               std::to_string(picture->Data.size()) + " bytes>";
    }
    return "<" + aProperty->GetValueAsString() + ">";
}

std::string Head(const TUniversalObject& aObject) {
    return aObject.Name() + " #" + std::to_string(aObject.ID());
}

// Children are sorted into fields, static keys and static values before anything is written, so
// the output order is fields, statics, records, wherever the two static children stand in the
// list.
void DescribeSubReport(const TUniversalObject& aSubReport, std::string& aOut) {
    aOut += "  subreport " + Head(aSubReport) + "\n";
    const TUniversalList* children = aSubReport.ChildList();
    if (!children) return;
    std::vector<const TUniversalObject*> fields;
    const TUniversalObject* keys = nullptr;
    const TUniversalObject* values = nullptr;
    for (int i = 0; i < children->Count(); ++i) {
        const TUniversalObject* child = children->Get(i);
        // Both ID and name must match; a child with just one of them is listed as an ordinary
        // field.
        if (child->ID() == -1 && child->Name() == "StaticKeys")
            keys = child;
        else if (child->ID() == -2 && child->Name() == "StaticValues")
            values = child;
        else
            fields.push_back(child);
    }
    int records = 0;
    for (const TUniversalObject* field : fields) {
        // Property -1 is the field's prototype, not a cell: its type decides between picture and
        // text.
        const TPropertyObject_Short* prototype = field->GetShortProperty(-1);
        const bool picture = dynamic_cast<const TPr_Image_Short*>(prototype) != nullptr;
        aOut += "    field " + std::to_string(field->ID()) + " " + field->Name() +
                (picture ? " picture" : " text") + "\n";
        // The highest ID over all fields sets the record count. Cells 0 and 2 give three records,
        // with "-" for a missing cell 1; a prototype with ID -1 adds 0 and so no record.
        if (const TPropertyList_Short* props = field->ShortProps())
            for (int p = 0; p < props->Count(); ++p) records = std::max(records, props->Get(p)->ID() + 1);
    }
    // A value is found by its key's ID, not by its place in the list, and a key without a value is
    // still printed, with "-".
    if (keys && keys->ShortProps()) {
        for (int p = 0; p < keys->ShortProps()->Count(); ++p) {
            const TPropertyObject_Short* key = keys->ShortProps()->Get(p);
            const auto* name = dynamic_cast<const TPr_Text_Short*>(key);
            aOut += "    static " + (name ? name->Value_Text() : std::string("?")) + " = " +
                    ValueText(values ? values->GetShortProperty(key->ID()) : nullptr) + "\n";
        }
    }
    for (int r = 0; r < records; ++r) {
        aOut += "    record " + std::to_string(r) + ":";
        for (std::size_t f = 0; f < fields.size(); ++f)
            aOut += (f ? " | " : " ") + ValueText(fields[f]->GetShortProperty(r));
        aOut += "\n";
    }
}

}  // namespace

std::string DescribeReportList(const TUniversalList& aList) {
    std::string out;
    for (int i = 0; i < aList.Count(); ++i) {
        const TUniversalObject* module = aList.Get(i);
        out += "module " + Head(*module) + "\n";
        if (const TPropertyList_Short* props = module->ShortProps())
            for (int p = 0; p < props->Count(); ++p)
                out += "  option " + std::to_string(props->Get(p)->ID()) + " = " + ValueText(props->Get(p)) +
                       "\n";
        const TUniversalList* children = module->ChildList();
        // A module without children still shows its heading and options.
        if (!children) continue;
        for (int c = 0; c < children->Count(); ++c) {
            const TUniversalObject* child = children->Get(c);
            // A component carries its value; a sub-report only children (none for a spacer).
            if (child->ChildList() || !child->HasObjectShortProps())
                DescribeSubReport(*child, out);
            else
                out += "  component " + child->Name() + " = " + ValueText(child->GetShortProperty(1)) + "\n";
        }
    }
    return out;
}

std::string DescribeReportStream(const std::vector<std::uint8_t>& aBytes) {
    TUniversalList list(nullptr);
    TByteStream stream(aBytes);
    if (!list.LoadFrom_ExternMemoryStream(stream, "", true)) throw std::runtime_error("no report data list");
    return DescribeReportList(list);
}

}  // namespace pzw
