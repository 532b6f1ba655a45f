/*
 * Converts CAD values to and from a small in-memory tree of XML elements, and that tree to and
 * from text. Parsing runs one recursive-descent reader over the whole text and throws on malformed
 * markup, while writing appends the tree to a string without added whitespace. On top of the tree,
 * scalar values are elements named after their type, with the content in a "value" attribute and
 * the field's name in a "name" attribute. Vertex lists are built from those helpers and look
 * fields up by that name, so writer and reader must agree on each spelling. Scalar readers mostly
 * fall back to a default, whereas face indices throw.
 */
#include "cad/cad_xml.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <stdexcept>

#include "geometry/cube_points.h"
#include "geometry/vertex_list.h"
#include "persist/storage_files.h"

namespace pzw {
namespace {

// Bounds the recursion of Element and so the stack a parse can use. The root has depth 0 and only
// a depth above 64 fails, so 65 nested levels are accepted.
constexpr int kMaxDepth = 64;

// Serves attribute values and element text alike, which is why quotes are escaped too. Line feed,
// carriage return and tab become numeric references because a standard XML parser turns them into
// spaces when they stand raw in an attribute.
void Escape(std::string& aOut, std::string_view aText) {
    for (const char c : aText) {
        switch (c) {
            case '&':
                aOut += "&amp;";
                break;
            case '<':
                aOut += "&lt;";
                break;
            case '>':
                aOut += "&gt;";
                break;
            case '"':
                aOut += "&quot;";
                break;
            case '\'':
                aOut += "&apos;";
                break;
            case '\n':
                aOut += "&#10;";
                break;
            case '\r':
                aOut += "&#13;";
                break;
            case '\t':
                aOut += "&#9;";
                break;
            default:
                aOut += c;
        }
    }
}

// A single forward pass: FPos is the only state, and each method starts at it and leaves it behind
// what it consumed. The reader keeps a view, so the text must outlive it; the nodes receive
// copies.
class TReader {
  public:
    explicit TReader(std::string_view aText) : FText(aText) {}

    std::unique_ptr<TCadXmlNode> Document() {
        SkipProlog();
        auto node = Element(0);
        SkipMisc();
        // Only whitespace, comments and processing instructions may follow the root, so a second
        // root element or stray text ends up here.
        if (FPos != FText.size()) Fail("text after the element");
        return node;
    }

  private:
    // Reports the current FPos. Unescape is called before FPos moves on, so a bad reference is
    // reported at the start of its attribute value or text run, not at the '&' itself.
    [[noreturn]] void Fail(const char* aWhat) const {
        throw std::runtime_error(std::string("CAD XML: ") + aWhat + " at offset " + std::to_string(FPos));
    }
    // Near the end substr returns fewer characters, which compare unequal, so no separate length
    // check is needed. FPos must not exceed the text size, or substr throws std::out_of_range.
    bool StartsWith(std::string_view s) const { return FText.substr(FPos, s.size()) == s; }
    void SkipSpace() {
        while (FPos < FText.size() &&
               (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\n' || FText[FPos] == '\r'))
            ++FPos;
    }
    void SkipPast(std::string_view aEnd) {
        const std::size_t p = FText.find(aEnd, FPos);
        if (p == std::string_view::npos) Fail("unterminated markup");
        FPos = p + aEnd.size();
    }
    void SkipMisc() {
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--"))
                SkipPast("-->");
            else if (StartsWith("<?"))
                SkipPast("?>");
            else
                return;
        }
    }
    // Steps over a UTF-8 byte order mark, which would otherwise fail as an unexpected character
    // before the first '<'. Comments are gone after SkipMisc, so a remaining "<!" can only open a
    // declaration. Refusing it means that no document can define entities of its own.
    void SkipProlog() {
        if (StartsWith("\xEF\xBB\xBF")) FPos += 3;
        SkipMisc();
        if (StartsWith("<!")) Fail("document type declarations are not read");
    }
    // Bytes from 0x80 up are accepted, so UTF-8 names pass byte by byte without being decoded. The
    // cast matters where char is signed: there such a byte is negative and would fail the
    // comparison. The first character gets no stricter test, so a name may begin with a digit.
    static bool NameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
    }
    std::string Name() {
        const std::size_t start = FPos;
        while (FPos < FText.size() && NameChar(FText[FPos])) ++FPos;
        if (FPos == start) Fail("name expected");
        return std::string(FText.substr(start, FPos - start));
    }
    void Expect(char c) {
        if (FPos >= FText.size() || FText[FPos] != c) Fail("unexpected character");
        ++FPos;
    }
    // Resolves the five predefined entities and numeric references in one pass. Output is not
    // scanned again, so "&amp;lt;" yields the four characters "&lt;" and not '<'.
    std::string Unescape(std::string_view aRaw) const {
        std::string out;
        for (std::size_t i = 0; i < aRaw.size(); ++i) {
            if (aRaw[i] != '&') {
                out += aRaw[i];
                continue;
            }
            const std::size_t end = aRaw.find(';', i);
            if (end == std::string_view::npos) Fail("unterminated reference");
            const std::string_view ref = aRaw.substr(i + 1, end - i - 1);
            if (ref == "amp")
                out += '&';
            else if (ref == "lt")
                out += '<';
            else if (ref == "gt")
                out += '>';
            else if (ref == "quot")
                out += '"';
            else if (ref == "apos")
                out += '\'';
            else if (ref.size() > 1 && ref[0] == '#') {
                unsigned code = 0;
                // Only a lowercase x marks hexadecimal. The prefix must be cut off because
                // from_chars does not accept it: "&#xE4;" leaves "E4", which is 228, and "&#228;"
                // gives the same code.
                const bool hex = ref[1] == 'x';
                const auto digits = ref.substr(hex ? 2 : 1);
                auto [p, ec] =
                    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
                // The end pointer must reach the last digit, so "&#12a;" fails instead of reading
                // as 12. No digits at all, code 0 and codes beyond the Unicode range are refused
                // as well.
                if (ec != std::errc() || p != digits.data() + digits.size() || code == 0 || code > 0x10FFFF)
                    Fail("bad character reference");
                AppendUtf8(out, code);
            } else {
                Fail("unknown entity reference");
            }
            // Leaves i on the ';', and the loop's increment then steps past it.
            i = end;
        }
        return out;
    }
    // Puts the top bits in the lead byte and six bits in each following byte. For 0xE4 the
    // two-byte branch gives 0xC0 | 3 and 0x80 | 0x24, that is C3 A4; 0x20AC takes three bytes, E2
    // 82 AC.
    static void AppendUtf8(std::string& out, unsigned c) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    // Expects FPos on the '<' of a start tag and returns with FPos behind the element's end. The
    // first loop reads attributes until "/>" or ">", the second reads content until the matching
    // end tag and calls itself for each child.
    std::unique_ptr<TCadXmlNode> Element(int aDepth) {
        if (aDepth > kMaxDepth) Fail("elements nested too deeply");
        Expect('<');
        auto node = std::make_unique<TCadXmlNode>(Name());
        for (;;) {
            SkipSpace();
            if (StartsWith("/>")) {
                FPos += 2;
                return node;
            }
            if (StartsWith(">")) {
                ++FPos;
                break;
            }
            std::string attr = Name();
            SkipSpace();
            Expect('=');
            SkipSpace();
            if (FPos >= FText.size() || (FText[FPos] != '"' && FText[FPos] != '\'')) Fail("quote expected");
            const char quote = FText[FPos++];
            const std::size_t end = FText.find(quote, FPos);
            if (end == std::string_view::npos) Fail("unterminated attribute");
            const std::string_view raw = FText.substr(FPos, end - FPos);
            // XML forbids a raw '<' in an attribute value. The test also catches many missing
            // closing quotes, where the search for the quote has run on into the next tag.
            if (raw.find('<') != std::string_view::npos) Fail("'<' in an attribute");
            // SetAttribute would silently replace the earlier value, so the repetition has to be
            // detected before the call.
            if (node->Attribute(attr)) Fail("repeated attribute");
            node->SetAttribute(attr, Unescape(raw));
            FPos = end + 1;
        }
        // Content: child elements and the character data around them.
        std::string text;
        // All character data of the element is joined into one string, including whitespace
        // between children, and its position among them is not kept: "a<b/>c" gives the text "ac"
        // and one child. Write puts the text before the children.
        for (;;) {
            const std::size_t lt = FText.find('<', FPos);
            if (lt == std::string_view::npos) Fail("unterminated element");
            text += Unescape(FText.substr(FPos, lt - FPos));
            FPos = lt;
            if (StartsWith("</")) {
                FPos += 2;
                // The first Name() is the reader's and consumes the end tag's name; the second is
                // the node's accessor.
                if (Name() != node->Name()) Fail("mismatched end tag");
                SkipSpace();
                Expect('>');
                node->SetText(std::move(text));
                return node;
            }
            // The comment and CDATA tests must precede the general "<!" test below, which would
            // reject both.
            if (StartsWith("<!--")) {
                SkipPast("-->");
            } else if (StartsWith("<![CDATA[")) {
                // The opening marker is 9 characters long and the closing one 3. With
                // "<![CDATA[a<b]]>" at offset 0, start is 9 and FPos becomes 15, so 15 - 3 - 9 = 3
                // characters, "a<b", are taken, without resolving references.
                const std::size_t start = FPos + 9;
                SkipPast("]]>");
                text += FText.substr(start, FPos - 3 - start);
            } else if (StartsWith("<?")) {
                SkipPast("?>");
            } else if (StartsWith("<!")) {
                Fail("declaration inside an element");
            } else {
                auto child = Element(aDepth + 1);
                node->AdoptChild(std::move(child));
            }
        }
    }

    std::string_view FText;
    std::size_t FPos = 0;
};

}  // namespace

// Null means the attribute is absent, which differs from a present but empty value. The pointer
// refers to the node's own storage, so don't keep it across a SetAttribute call.
const std::string* TCadXmlNode::Attribute(std::string_view aName) const {
    for (const auto& [name, value] : FAttributes)
        if (name == aName) return &value;
    return nullptr;
}

// Replaces in place or appends, so names stay unique and Write emits attributes in the order they
// were first set.
void TCadXmlNode::SetAttribute(std::string_view aName, std::string_view aValue) {
    for (auto& [name, value] : FAttributes)
        if (name == aName) {
            value = aValue;
            return;
        }
    FAttributes.emplace_back(std::string(aName), std::string(aValue));
}

// Each child is allocated separately, so the returned reference stays valid while more children
// are added. WriteXMLVertexList relies on that when it fills a node step by step.
TCadXmlNode& TCadXmlNode::AddChild(std::string aName) {
    FChildren.push_back(std::make_unique<TCadXmlNode>(std::move(aName)));
    return *FChildren.back();
}

// Matches the element name and returns the first hit. NamedChild below matches the "name"
// attribute instead.
const TCadXmlNode* TCadXmlNode::ChildByName(std::string_view aName) const {
    for (const auto& c : FChildren)
        if (c->Name() == aName) return c.get();
    return nullptr;
}

void TCadXmlNode::AdoptChild(std::unique_ptr<TCadXmlNode> aChild) {
    FChildren.push_back(std::move(aChild));
}

// Names are written as they are, without escaping, so callers must pass valid XML names. An
// element without text and children takes the short form, so a parsed "<a></a>" is written as
// "<a/>".
void TCadXmlNode::Write(std::string& aOut) const {
    aOut += '<';
    aOut += FName;
    for (const auto& [name, value] : FAttributes) {
        aOut += ' ';
        aOut += name;
        aOut += "=\"";
        Escape(aOut, value);
        aOut += '"';
    }
    if (FChildren.empty() && FText.empty()) {
        aOut += "/>";
        return;
    }
    aOut += '>';
    Escape(aOut, FText);
    for (const auto& c : FChildren) c->Write(aOut);
    aOut += "</";
    aOut += FName;
    aOut += '>';
}

std::string TCadXmlNode::ToText() const {
    std::string out;
    Write(out);
    return out;
}

std::unique_ptr<TCadXmlNode> TCadXmlNode::Parse(std::string_view aText) {
    return TReader(aText).Document();
}

namespace {
// An empty aName leaves the "name" attribute out altogether, and NamedChild will then not find the
// element.
TCadXmlNode& Typed(TCadXmlNode& aParent, std::string aElement, std::string_view aName) {
    TCadXmlNode& node = aParent.AddChild(std::move(aElement));
    SetXMLName(&node, aName);
    return node;
}
// Null for a missing node, another element type or an absent value alike. The numeric and bool
// readers can therefore take the result of NamedChild unchecked.
const std::string* TypedValue(const TCadXmlNode* aNode, std::string_view aElement) {
    if (!aNode || aNode->Name() != aElement) return nullptr;
    return aNode->Attribute("value");
}
// The whole text must be a number: "12mm", " 12" and "+12" all fail. A failed call may still have
// stored the leading part, 12 in the first case, so callers must ignore aValue when the result is
// false.
template <class T>
bool ParseNumber(const std::string& aText, T& aValue) {
    auto [p, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), aValue);
    return ec == std::errc() && p == aText.data() + aText.size();
}
// to_chars gives the shortest text that reads back as the same double, with a '.' in any locale.
// The longest such text has 24 characters, as in "-1.7976931348623157e+308", so the buffer
// suffices and the error code can be ignored.
std::string FloatText(double aValue) {
    char buf[32];
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, aValue);
    (void)ec;
    return std::string(buf, p);
}
}  // namespace

void WriteXMLInt(std::int64_t aValue, TCadXmlNode& aParent, std::string_view aName) {
    Typed(aParent, "int", aName).SetAttribute("value", std::to_string(aValue));
}

std::int64_t ReadXMLInt(const TCadXmlNode* aNode, std::int64_t aDefault) {
    const std::string* text = TypedValue(aNode, "int");
    std::int64_t v = 0;
    return text && ParseNumber(*text, v) ? v : aDefault;
}

void WriteXMLFloat(TCadXmlNode& aParent, std::string_view aName, double aValue) {
    Typed(aParent, "float", aName).SetAttribute("value", FloatText(aValue));
}

double ReadXMLFloat(const TCadXmlNode* aNode, double aDefault) {
    const std::string* text = TypedValue(aNode, "float");
    double v = 0;
    return text && ParseNumber(*text, v) ? v : aDefault;
}

void WriteXMLBool(bool aValue, TCadXmlNode& aParent, std::string_view aName) {
    Typed(aParent, "bool", aName).SetAttribute("value", aValue ? "1" : "0");
}

// The default applies only when there is no value to read. Any text outside this list, lowercase
// "true" included, counts as false.
bool ReadXMLBool(const TCadXmlNode* aNode, bool aDefault) {
    const std::string* text = TypedValue(aNode, "bool");
    if (!text) return aDefault;
    return *text == "True" || *text == "Wahr" || *text == "Ja" || *text == "Yes" || *text == "1";
}

void WriteXMLString(std::string_view aText, TCadXmlNode& aParent, std::string_view aName) {
    Typed(aParent, "str", aName).SetAttribute("value", aText);
}

// The result tells whether the node is a string element, not whether it had a value: without one,
// aText becomes the default and the result is still true. On false aText is left unchanged.
bool ReadXMLString(const TCadXmlNode* aNode, std::string_view aDefault, std::string& aText) {
    if (!aNode || aNode->Name() != "str") return false;
    const std::string* text = aNode->Attribute("value");
    aText = text ? *text : std::string(aDefault);
    return true;
}

// Zero coordinates are left out and read back as 0: (5, 0, 2.5) is stored as x="5" z="2.5".
void WriteXMLPoint3D(const TPoint3D& aPoint, TCadXmlNode& aParent, std::string_view aName) {
    TCadXmlNode& node = Typed(aParent, "point3d", aName);
    if (aPoint.x != 0) node.SetAttribute("x", FloatText(aPoint.x));
    if (aPoint.y != 0) node.SetAttribute("y", FloatText(aPoint.y));
    if (aPoint.z != 0) node.SetAttribute("z", FloatText(aPoint.z));
}

TPoint3D ReadXMLPoint3D(const TCadXmlNode* aNode) {
    TPoint3D p;
    if (!aNode || aNode->Name() != "point3d") return p;
    auto coord = [&](const char* aName, double& aValue) {
        const std::string* text = aNode->Attribute(aName);
        // The reset is needed after a failed parse too, since "3mm" would otherwise leave 3 in the
        // coordinate.
        if (!text || !ParseNumber(*text, aValue)) aValue = 0;
    };
    coord("x", p.x);
    coord("y", p.y);
    coord("z", p.z);
    return p;
}

void SetXMLName(TCadXmlNode* aNode, std::string_view aText) {
    if (aNode && !aText.empty()) aNode->SetAttribute("name", aText);
}

// aText is cleared first, so it never keeps an old name. An attribute that is present but empty
// returns true with an empty text.
bool GetXMLName(const TCadXmlNode* aNode, std::string& aText) {
    aText.clear();
    if (!aNode) return false;
    const std::string* name = aNode->Attribute("name");
    if (!name) return false;
    aText = *name;
    return true;
}

namespace {
const TCadXmlNode* NamedChild(const TCadXmlNode& aNode, std::string_view aName) {
    for (const auto& c : aNode.Children())
        if (const std::string* n = c->Attribute("name"); n && *n == aName) return c.get();
    return nullptr;
}
}  // namespace

// The ids and fields are child elements told apart by their "name" attribute, and
// ReadXMLVertexList looks up exactly these spellings. Changing one here without the other makes
// the field read as missing.
void WriteXMLVertexList(const TVertexList& aList, TCadXmlNode& aParent, std::string_view aName) {
    TCadXmlNode& node = aParent.AddChild("cadlist");
    SetXMLName(&node, aName);
    WriteXMLInt(aList.ID(), node, "FID");
    WriteXMLInt(aList.ParentID(), node, "FParentID");
    for (int i = 0; i < aList.Count(); ++i) {
        const TVXVertex& v = aList.Items(i);
        // Each vertex carries the list's name and only the values that hold information; the
        // reader takes a missing value as 0.
        TCadXmlNode& vx = node.AddChild("vxvertex");
        SetXMLName(&vx, aName);
        if (!v.FHandle.empty()) WriteXMLString(v.FHandle, vx, "FHandle");
        const std::pair<std::int32_t, const char*> flags[] = {{v.FFlag70, "FFlag70"},
                                                              {v.FFlag71, "FFlag71"},
                                                              {v.FFlag72, "FFlag72"},
                                                              {v.FFlag73, "FFlag73"},
                                                              {v.FFlag74, "FFlag74"}};
        for (const auto& [value, name] : flags)
            if (value != 0) WriteXMLInt(value, vx, name);
        const std::pair<double, const char*> floats[] = {{v.FStartwidth, "FStartwidth"},
                                                         {v.FEndwidth, "FEndwidth"},
                                                         {v.FBulge, "FBulge"},
                                                         {v.FTangente, "FTangente"}};
        for (const auto& [value, name] : floats)
            if (value != 0) WriteXMLFloat(vx, name, value);
        // Points within the 1e-10 tolerance of the default point are dropped, so such tiny offsets
        // do not survive a round trip.
        if (!IsSamePoint(v.FP, TPoint3D{}, 1e-10)) WriteXMLPoint3D(v.FP, vx, "FP");
        if (!IsSamePoint(v.FExtrusion, TPoint3D{}, 1e-10)) WriteXMLPoint3D(v.FExtrusion, vx, "FExtrusion");
    }
}

// A node that is no "cadlist" returns false before the list is touched; otherwise the old vertices
// are replaced. Missing or unreadable ids keep the list's current ones, while numeric vertex
// fields fall back to 0.
bool ReadXMLVertexList(TVertexList& aList, const TCadXmlNode* aNode) {
    if (!aNode || aNode->Name() != "cadlist") return false;
    auto int32 = [](const TCadXmlNode* n, std::int32_t aDefault) {
        const std::int64_t v = ReadXMLInt(n, aDefault);
        // Out-of-range values take the default instead of being cut to 32 bits, where 4294967297
        // would turn into 1.
        return v < INT32_MIN || v > INT32_MAX ? aDefault : static_cast<std::int32_t>(v);
    };
    aList.SetID(int32(NamedChild(*aNode, "FID"), aList.ID()));
    aList.SetParentID(int32(NamedChild(*aNode, "FParentID"), aList.ParentID()));
    aList.Clear();
    for (const auto& c : aNode->Children()) {
        // The id elements are children of the same node and are passed over here.
        if (c->Name() != "vxvertex") continue;
        TVXVertex& v = aList.NewItem();
        v.FExtrusion = TPoint3D{};
        v.FP = ReadXMLPoint3D(NamedChild(*c, "FP"));
        if (const TCadXmlNode* h = NamedChild(*c, "FHandle")) ReadXMLString(h, "", v.FHandle);
        v.FStartwidth = ReadXMLFloat(NamedChild(*c, "FStartwidth"), 0);
        v.FEndwidth = ReadXMLFloat(NamedChild(*c, "FEndwidth"), 0);
        v.FBulge = ReadXMLFloat(NamedChild(*c, "FBulge"), 0);
        v.FTangente = ReadXMLFloat(NamedChild(*c, "FTangente"), 0);
        v.FExtrusion = ReadXMLPoint3D(NamedChild(*c, "FExtrusion"));
        v.FFlag70 = int32(NamedChild(*c, "FFlag70"), 0);
        v.FFlag71 = int32(NamedChild(*c, "FFlag71"), 0);
        v.FFlag72 = int32(NamedChild(*c, "FFlag72"), 0);
        v.FFlag73 = int32(NamedChild(*c, "FFlag73"), 0);
        v.FFlag74 = int32(NamedChild(*c, "FFlag74"), 0);
    }
    return true;
}

void SetXMLEntityKind(TCadXmlNode& aNode, std::uint8_t aKind) {
    aNode.SetAttribute("kind", std::to_string(aKind));
}

// Parses into a wider type so that values above 255 are refused: 300 cast directly to a byte would
// give 44. aKind changes only on success.
bool GetXMLEntityKind(const TCadXmlNode* aNode, std::uint8_t& aKind) {
    if (!aNode || aNode->Name() != "entity") return false;
    const std::string* text = aNode->Attribute("kind");
    unsigned v = 0;
    if (!text || !ParseNumber(*text, v) || v > 255) return false;
    aKind = static_cast<std::uint8_t>(v);
    return true;
}

}  // namespace pzw

namespace pzw {

namespace {
// A file of the form is a drawing's block, not a dump: larger files are refused unread.
constexpr std::uintmax_t kMaxXmlFileBytes = 64u << 20;
}  // namespace

// Indices stand in the text of the children nf1 to nf4, not in "value" attributes. An absent child
// leaves its index as initialised, but text that is no 32-bit integer throws
// ECadXmlConversionError instead of falling back to a default.
TPolyFace ReadXMLPolyFace(const TCadXmlNode* aNode) {
    TPolyFace face{};
    if (!aNode || aNode->Children().empty() || aNode->Name() != "polyface") return face;
    static const char* const kNames[4] = {"nf1", "nf2", "nf3", "nf4"};
    for (std::size_t i = 0; i < 4; ++i) {
        const TCadXmlNode* c = aNode->ChildByName(kNames[i]);
        if (!c) continue;
        // The parser keeps whitespace around text and from_chars accepts none in front, so " 7 "
        // is trimmed to "7" first. The casts are needed because isspace is undefined for negative
        // char values.
        std::string_view text = c->Text();
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
        while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
        std::int32_t value = 0;
        auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || ec != std::errc() || p != text.data() + text.size())
            throw ECadXmlConversionError("CAD XML: the face index " + std::string(kNames[i]) + " \"" +
                                         c->Text() + "\" is no integer");
        face.nf[i] = value;
    }
    return face;
}

// Gives one face per child, whatever its element name. A child that is no "polyface" yields an
// initialised face, so positions in the result match those of the children.
std::vector<TPolyFace> ReadXMLFaceList(const TCadXmlNode* aNode) {
    std::vector<TPolyFace> faces;
    if (!aNode || aNode->Children().empty() || aNode->Name() != "facelist") return faces;
    for (const auto& c : aNode->Children()) faces.push_back(ReadXMLPolyFace(c.get()));
    return faces;
}

// False means there is no regular file or its bytes could not be read; an oversized file or
// malformed markup throws. aRoot is reset first and assigned only after a complete parse, so it is
// null in each of these cases.
bool LoadXMLDocument(const std::filesystem::path& aFileName, std::unique_ptr<TCadXmlNode>& aRoot) {
    aRoot.reset();
    std::error_code error;
    if (!std::filesystem::is_regular_file(aFileName, error)) return false;
    // With an error code file_size does not throw but returns the largest uintmax_t on failure, so
    // a file of undeterminable size is refused here too.
    if (std::filesystem::file_size(aFileName, error) > kMaxXmlFileBytes)
        throw std::runtime_error("CAD XML: the file " + aFileName.string() + " is too large");
    const std::optional<TBytes> bytes = ReadFileBytes(aFileName);
    if (!bytes) return false;
    aRoot = TCadXmlNode::Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    return true;
}

}  // namespace pzw
