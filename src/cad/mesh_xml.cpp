// The XML elements of the two meshes: the entity's common values, the flags, the vertex list
// and, for a polyface mesh, its point and face counts, checked against the vertex list before
// anything is taken.
#include <array>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "cad/cad_xml.h"
#include "cad/faces.h"

namespace pzw {

namespace {

// An int element as a 32-bit value; out of range is refused.
std::int32_t ReadInt32(const TCadXmlNode* aNode, const std::string& aName) {
    const std::int64_t v = ReadXMLInt(aNode, 0);
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        throw std::runtime_error("mesh element: " + aName + " " + std::to_string(v) + " is out of range");
    return static_cast<std::int32_t>(v);
}

// What the mesh elements carry besides the common values; only the values found are set.
struct TMeshXml {
    std::optional<std::int32_t> PointCount, FaceCount;
    std::array<std::optional<std::int32_t>, 5> Grid;  // Flag71 .. Flag75
    std::optional<TVertexList> Vertices;

    // Reads the children of an "entity" element; false for another element.
    bool Read(const TCadXmlNode* aNode) {
        if (!aNode || aNode->Name() != "entity") return false;
        std::string name;
        for (const auto& child : aNode->Children()) {
            const TCadXmlNode* c = child.get();
            if (!GetXMLName(c, name)) continue;
            if (name == "FPointCount") {
                PointCount = ReadInt32(c, name);
            } else if (name == "FFaceCount") {
                FaceCount = ReadInt32(c, name);
            } else if (name.size() == 6 && name.compare(0, 5, "Flag7") == 0 && name[5] >= '1' &&
                       name[5] <= '5') {
                Grid[std::size_t(name[5] - '1')] = ReadInt32(c, name);
            } else if (name == "FFaceList") {
                // Read for its check only: the faces are rebuilt from the vertices.
                (void)ReadXMLFaceList(c);
            } else if (name == "VertexList") {
                Vertices.emplace();
                if (!ReadXMLVertexList(*Vertices, c)) Vertices.reset();
            }
        }
        return true;
    }
};

}  // namespace

TCadXmlNode& TPolygon_mesh_::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = TPolyline_::SaveToXML(aParent, aName);
    // Without them a mesh read back would have no grid.
    const std::uint8_t grid[5] = {Flag71, Flag72, Flag73, Flag74, Flag75};
    for (int i = 0; i < 5; ++i) WriteXMLInt(grid[i], node, "Flag7" + std::to_string(i + 1));
    return node;
}

bool TPolygon_mesh_::LoadFromXML(const TCadXmlNode* aEntityNode) {
    TMeshXml xml;
    if (!xml.Read(aEntityNode)) return false;
    for (const auto& g : xml.Grid)
        if (g && (*g < 0 || *g > 255))
            throw std::runtime_error("polygon mesh element: a grid value " + std::to_string(*g) +
                                     " is outside 0 to 255");
    if (!TPolyline_::LoadFromXML(aEntityNode)) return false;
    std::uint8_t* grid[5] = {&Flag71, &Flag72, &Flag73, &Flag74, &Flag75};
    for (std::size_t i = 0; i < 5; ++i)
        if (xml.Grid[i]) *grid[i] = static_cast<std::uint8_t>(*xml.Grid[i]);
    return true;
}

TCadXmlNode& TPolyface_mesh_::SaveToXML(TCadXmlNode& aParent, std::string_view aName) const {
    TCadXmlNode& node = TPolyline_::SaveToXML(aParent, aName);
    WriteXMLInt(FPointCount, node, "FPointCount");
    WriteXMLInt(FFaceCount, node, "FFaceCount");
    return node;
}

bool TPolyface_mesh_::LoadFromXML(const TCadXmlNode* aEntityNode) {
    TMeshXml xml;
    if (!xml.Read(aEntityNode)) return false;
    const int vertices = xml.Vertices ? xml.Vertices->Count() : FVertexList.Count();
    const std::int64_t points = xml.PointCount.value_or(FPointCount);
    const std::int64_t faces = xml.FaceCount.value_or(FFaceCount);
    if (points < 0 || faces < 0 || points + faces > vertices)
        throw std::runtime_error("polyface mesh element: " + std::to_string(points) + " points and " +
                                 std::to_string(faces) + " faces need more than its " +
                                 std::to_string(vertices) + " vertices");
    if (!TPolyline_::LoadFromXML(aEntityNode)) return false;
    FPointCount = static_cast<std::int32_t>(points);
    FFaceCount = static_cast<std::int32_t>(faces);
    GetVirtualPoints();
    return true;
}

}  // namespace pzw
