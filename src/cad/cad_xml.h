// The XML elements the CAD kernel writes for entities and reads back: a small element tree of
// its own with a writer and a strict reader (no document type, no entities beyond the five
// predefined ones, bounded nesting), and the typed value elements "int", "float", "bool",
// "str" and "point3d" that carry their field name in the attribute "name".
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "geometry/point3d.h"

namespace pzw {

class TCadXmlNode {
  public:
    explicit TCadXmlNode(std::string aName) : FName(std::move(aName)) {}
    const std::string& Name() const { return FName; }
    // Null when the attribute is missing.
    const std::string* Attribute(std::string_view aName) const;
    void SetAttribute(std::string_view aName, std::string_view aValue);
    TCadXmlNode& AddChild(std::string aName);
    void AdoptChild(std::unique_ptr<TCadXmlNode> aChild);
    const std::vector<std::unique_ptr<TCadXmlNode>>& Children() const { return FChildren; }
    // The character data directly inside the element (references resolved, CDATA included).
    const std::string& Text() const { return FText; }
    void SetText(std::string aText) { FText = std::move(aText); }
    // The first child element of that name; null when there is none.
    const TCadXmlNode* ChildByName(std::string_view aName) const;

    // The element and its children as text.
    std::string ToText() const;
    // Reads one element; throws std::runtime_error for text that is no well-formed element of
    // this kind (a document type declaration is refused).
    static std::unique_ptr<TCadXmlNode> Parse(std::string_view aText);

  private:
    void Write(std::string& aOut) const;
    std::string FName;
    std::vector<std::pair<std::string, std::string>> FAttributes;
    std::vector<std::unique_ptr<TCadXmlNode>> FChildren;
    std::string FText;
};

void WriteXMLInt(std::int64_t aValue, TCadXmlNode& aParent, std::string_view aName);
std::int64_t ReadXMLInt(const TCadXmlNode* aNode, std::int64_t aDefault);
void WriteXMLFloat(TCadXmlNode& aParent, std::string_view aName, double aValue);
double ReadXMLFloat(const TCadXmlNode* aNode, double aDefault);
void WriteXMLBool(bool aValue, TCadXmlNode& aParent, std::string_view aName);
bool ReadXMLBool(const TCadXmlNode* aNode, bool aDefault);
void WriteXMLString(std::string_view aText, TCadXmlNode& aParent, std::string_view aName);
// False (text untouched) for another element.
bool ReadXMLString(const TCadXmlNode* aNode, std::string_view aDefault, std::string& aText);
void WriteXMLPoint3D(const TPoint3D& aPoint, TCadXmlNode& aParent, std::string_view aName);
TPoint3D ReadXMLPoint3D(const TCadXmlNode* aNode);
void SetXMLName(TCadXmlNode* aNode, std::string_view aText);
bool GetXMLName(const TCadXmlNode* aNode, std::string& aText);
class TVertexList;
// An element "cadlist" with the list's "FID" and "FParentID" and one "vxvertex" per vertex.
void WriteXMLVertexList(const TVertexList& aList, TCadXmlNode& aParent, std::string_view aName);
// False (list untouched) for another element.
bool ReadXMLVertexList(TVertexList& aList, const TCadXmlNode* aNode);
// Raised for a face index whose text is no integer.
class ECadXmlConversionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};
struct TPolyFace;
// The four indices of a "polyface" element's children "nf1" to "nf4" (0 where missing); all 0
// for another element or one without children. A text that is no integer raises
// ECadXmlConversionError.
TPolyFace ReadXMLPolyFace(const TCadXmlNode* aNode);
// One face per child of a "facelist" element, whatever the child's name; empty for another
// element or none.
std::vector<TPolyFace> ReadXMLFaceList(const TCadXmlNode* aNode);
// The root element of an XML file; false and no root for a missing file. A file larger than the
// form allows, or no well-formed element of this reader, throws std::runtime_error.
bool LoadXMLDocument(const std::filesystem::path& aFileName, std::unique_ptr<TCadXmlNode>& aRoot);
void SetXMLEntityKind(TCadXmlNode& aNode, std::uint8_t aKind);
bool GetXMLEntityKind(const TCadXmlNode* aNode, std::uint8_t& aKind);

}  // namespace pzw
