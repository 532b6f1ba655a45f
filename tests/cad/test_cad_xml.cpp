// The CAD XML exchange form from outside: value elements as another program writes them, lists
// with elements this reader skips, face lists, and files that are missing, broken or hostile.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "cad/block.h"
#include "cad/cad_xml.h"
#include "cad/document.h"
#include "cad/faces.h"
#include "cad/polyline.h"
#include "geometry/vertex_list.h"

namespace pzw {
namespace {

// Fixture for the tests that need a whole document. SetUp runs before each test body and calls
// New(true), so CurrentConstruction is there when List() dereferences it without a check. Tests
// under CadXmlValues work on bare nodes and need none of this.
struct CadXmlForm : ::testing::Test {
    TCAD_Document doc;
    void SetUp() override { doc.New(true); }
    TCAD_EntityList& List() { return *doc.CurrentConstruction->Entities(); }
    std::filesystem::path Dir() {
        const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / "pzw_cad_xml_form";
        // Creating a folder that exists is no error, so each caller may ask for the path without
        // checking. The folder is not removed between tests, and a second Write with the same name
        // replaces the first file.
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::filesystem::path Write(const std::string& aName, const std::string& aText) {
        const std::filesystem::path file = Dir() / aName;
        // The stream is a temporary: it is destroyed at the end of this statement, which flushes
        // and closes the file before the path is returned. Binary mode keeps the bytes exactly as
        // given.
        std::ofstream(file, std::ios::binary) << aText;
        return file;
    }
};

TEST(CadXmlValues, APointCarriesOnlyItsNonZeroCoordinates) {
    TCadXmlNode root("root");
    // Only y differs from zero, so x and z are left out of the element, and the reader has to
    // supply 0 for them to get (0, 5, 0) back.
    WriteXMLPoint3D(TPoint3D{0, 5, 0}, root, "P");
    EXPECT_EQ(root.Children()[0]->ToText(), R"(<point3d name="P" y="5"/>)");
    EXPECT_EQ(ReadXMLPoint3D(root.Children()[0].get()), (TPoint3D{0, 5, 0}));
    const auto bare = TCadXmlNode::Parse("<point3d/>");
    EXPECT_EQ(ReadXMLPoint3D(bare.get()), (TPoint3D{0, 0, 0}));
    // A coordinate that is no number counts as 0 without an exception, and the ones after it are
    // still read: x="one" gives 0 while z="2" gives 2. Face indices are stricter and throw.
    const auto bad = TCadXmlNode::Parse(R"(<point3d x="one" z="2"/>)");
    EXPECT_EQ(ReadXMLPoint3D(bad.get()), (TPoint3D{0, 0, 2}));
    // An empty name must leave the attribute out altogether, not write name="".
    WriteXMLInt(3, root, "");
    EXPECT_EQ(root.Children()[1]->Attribute("name"), nullptr);
}

TEST(CadXmlValues, BooleanTextsAreReadCaseSensitively) {
    const std::vector<std::pair<std::string, bool>> cases{
        {"True", true},  {"Wahr", true}, {"Ja", true},   {"Yes", true}, {"1", true},
        {"true", false}, {"ja", false},  {"YES", false}, {"0", false},  {"", false}};
    for (const auto& [text, expected] : cases) {
        TCadXmlNode node("bool");
        node.SetAttribute("value", text);
        // The default passed in is the opposite of the expected result, so a reader that fell back
        // to it would fail. Even the empty text therefore counts as a real false.
        EXPECT_EQ(ReadXMLBool(&node, !expected), expected) << text;
    }
}

TEST_F(CadXmlForm, ValuesOfAnEntityListReadBackExactly) {
    TCAD_Entity* line = List().NewItem(2);
    line->SetColIndex(7);
    line->SetLineTypeScale(2.5);
    TCadXmlNode root("root");
    ASSERT_TRUE(List().SaveToXML(root, "L"));
    TCAD_EntityList copy(&doc, eltStandard);
    // The list goes through text, not straight from node to node, so number formatting is tested
    // too. The parsed tree is a temporary that lives until the end of the full expression, long
    // enough for the raw pointer.
    ASSERT_TRUE(copy.LoadFromXML(TCadXmlNode::Parse(root.Children()[0]->ToText()).get()));
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.GetItem(0)->ColIndex(), 7);
    EXPECT_EQ(copy.GetItem(0)->LineTypeScale(), 2.5);
}

TEST_F(CadXmlForm, AColourIndexWrittenAsAFloatReadsAsZero) {
    const auto node = TCadXmlNode::Parse(
        R"(<entity kind="2"><float name="FColIndex" value="7"/><float name="FLineTypScale" value="3"/></entity>)");
    TCAD_Entity* line = List().NewItem(2);
    // The index starts at 5 so that the 0 below proves the element was matched and overwritten.
    // Had the float element been ignored, 5 would remain.
    line->SetColIndex(5);
    ASSERT_TRUE(line->LoadFromXML(node.get()));
    EXPECT_EQ(line->ColIndex(), 0);
    EXPECT_EQ(line->LineTypeScale(), 3);
}

TEST_F(CadXmlForm, UnknownKindsAndNamedEntitiesAreSkipped) {
    const auto node = TCadXmlNode::Parse(R"(<entitylist name="FEntityList">)"
                                         R"(<entity kind="1"/><entity kind="10"/>)"
                                         R"(<entity name="x" kind="2"/><entity kind="2"/></entitylist>)");
    (void)List().LoadFromXML(node.get());
    // Of the four elements, kind 10 produces no entity and the kind 2 element with a name is
    // passed over. The two that remain keep their order in the file.
    ASSERT_EQ(List().Count(), 2);
    EXPECT_EQ(List().GetItem(0)->EntityKind(), 1);
    EXPECT_EQ(List().GetItem(1)->EntityKind(), 2);
}

TEST(CadXmlValues, EveryVertexCarriesTheNameOfItsList) {
    TPolyline_ polyline;
    polyline.VertexList().AddPoint(TPoint3D{1, 2, 0}, 0);
    polyline.VertexList().AddPoint(TPoint3D{3, 4, 0}, 0);
    TCadXmlNode root("root");
    polyline.SaveToXML(root, "");
    int vertices = 0;
    // The polyline element is searched by element name, so its other children may come in whatever
    // order. The assertions on the attribute pointer must precede the dereference, as a missing
    // name gives null.
    for (const auto& child : root.Children()[0]->Children()) {
        if (child->Name() != "cadlist") continue;
        ASSERT_NE(child->Attribute("name"), nullptr) << root.ToText();
        EXPECT_EQ(*child->Attribute("name"), "VertexList");
        for (const auto& v : child->Children()) {
            if (v->Name() != "vxvertex") continue;
            ++vertices;
            ASSERT_NE(v->Attribute("name"), nullptr) << root.ToText();
            EXPECT_EQ(*v->Attribute("name"), "VertexList");
        }
    }
    // Guards the loops above: if no list or vertex element had matched, none of their checks would
    // have run.
    EXPECT_EQ(vertices, 2);
}

TEST(CadXmlValues, FaceLists) {
    const auto list = TCadXmlNode::Parse(
        "<facelist><polyface><nf1>1</nf1><nf2> 2 </nf2><nf3>-3</nf3></polyface>"
        "<other><nf1>9</nf1></other><polyface/></facelist>");
    // Each child takes a place in the result, even one with another element name, so the faces
    // behind it keep their positions. Blanks around a number are accepted, as " 2 " shows, and an
    // index that is not given stays 0.
    const std::vector<TPolyFace> faces = ReadXMLFaceList(list.get());
    ASSERT_EQ(faces.size(), 3U);
    EXPECT_EQ(faces[0].nf, (std::array<std::int32_t, 4>{1, 2, -3, 0}));
    EXPECT_EQ(faces[1].nf, (std::array<std::int32_t, 4>{0, 0, 0, 0}));  // no "polyface"
    EXPECT_EQ(faces[2].nf, (std::array<std::int32_t, 4>{0, 0, 0, 0}));  // no children
    EXPECT_TRUE(ReadXMLFaceList(nullptr).empty());
    EXPECT_TRUE(ReadXMLFaceList(TCadXmlNode::Parse("<faces><polyface/></faces>").get()).empty());
    // Four ways for an index to be unreadable: letters, an empty element, a value beyond the
    // 32-bit range (99999999999 against 2147483647) and a fraction. Each throws instead of turning
    // into 0.
    for (const char* text :
         {"<polyface><nf2>x</nf2></polyface>", "<polyface><nf1></nf1></polyface>",
          "<polyface><nf1>99999999999</nf1></polyface>", "<polyface><nf4>1.5</nf4></polyface>"}) {
        EXPECT_THROW(ReadXMLPolyFace(TCadXmlNode::Parse(text).get()), ECadXmlConversionError) << text;
    }
}

TEST(CadXmlValues, ElementTextSurvivesWritingAndReading) {
    TCadXmlNode node("nf1");
    node.SetText("12 & <13>");
    const auto back = TCadXmlNode::Parse(node.ToText());
    EXPECT_EQ(back->Text(), "12 & <13>");
    // Text() joins the character data of the element across a CDATA section and a child element:
    // "1", "<2>", "3" and "4" become "1<2>34".
    EXPECT_EQ(TCadXmlNode::Parse("<a>1<![CDATA[<2>]]>3<b/>4</a>")->Text(), "1<2>34");
}

// A polyface mesh written with its faces; the face list is rebuilt from the vertices whatever
// the element's own face list says, and a face list with a broken index refuses the mesh.
TEST(CadXmlValues, PolyfaceFacesComeFromTheVertices) {
    TPolyface_mesh_ src;
    for (const TPoint3D& p : {TPoint3D{0, 0, 0}, TPoint3D{1, 0, 0}, TPoint3D{1, 1, 0}})
        src.VertexList().AddPoint(p, 0);
    // The fourth vertex is a face record: it holds no new corner but refers to the three points
    // above by numbers that start at 1. SetCounts below therefore states 3 points and 1 face.
    TVXVertex& face = src.VertexList().NewItem();
    face.FFlag71 = 1;
    face.FFlag72 = 2;
    face.FFlag73 = 3;
    src.SetCounts(3, 1);
    TCadXmlNode root("root");
    src.SaveToXML(root, "");
    TCadXmlNode& entity = *root.Children()[0];
    TCadXmlNode& faces = entity.AddChild("facelist");
    SetXMLName(&faces, "FFaceList");
    TCadXmlNode& polyface = faces.AddChild("polyface");
    // The 7 contradicts the face record on purpose. Since the loaded face is {1, 2, 3, 0}, it can
    // only have come from the vertices.
    polyface.AddChild("nf1").SetText("7");
    const auto parsed = TCadXmlNode::Parse(entity.ToText());
    TPolyface_mesh_ dst;
    ASSERT_TRUE(dst.LoadFromXML(parsed.get()));
    ASSERT_EQ(dst.FaceList().size(), 1U);
    EXPECT_EQ(dst.FaceList()[0].nf, (std::array<std::int32_t, 4>{1, 2, 3, 0}));

    // The reference still points into the entity's tree, so writing the entity out again now
    // includes the broken index. The list is thus checked even though its values are not used, and
    // the refused mesh keeps no vertices.
    polyface.AddChild("nf2").SetText("two");
    TPolyface_mesh_ refused;
    EXPECT_THROW(refused.LoadFromXML(TCadXmlNode::Parse(entity.ToText()).get()), ECadXmlConversionError);
    EXPECT_EQ(refused.VertexList().Count(), 0);
}

TEST_F(CadXmlForm, BlockListFromAnotherElementStaysEmpty) {
    // The list holds a block before the call, so the count of 0 shows that a refused load still
    // empties it. Reading a single block from a file behaves differently and keeps what is there.
    doc.Blockliste.NewItem()->SetBlockName("A");
    EXPECT_FALSE(doc.Blockliste.LoadFromXML(TCadXmlNode::Parse("<blocks/>").get()));
    EXPECT_EQ(doc.Blockliste.Count(), 0);
}

TEST_F(CadXmlForm, FilesThatAreMissingBrokenOrHostileChangeNothing) {
    doc.Blockliste.NewItem()->SetBlockName("Kept");
    std::unique_ptr<TCadXmlNode> root;
    // A file that is absent is reported by false or null, without an exception. Content that
    // cannot be parsed throws instead, as the loop below expects.
    EXPECT_FALSE(LoadXMLDocument(Dir() / "missing.xml", root));
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(doc.Blockliste.NewItemFromXMLFile(Dir() / "missing.xml"), nullptr);
    EXPECT_EQ(doc.Blockliste.NewItemFromXMLFile(Dir()), nullptr);  // a folder is no file

    std::string deep;
    for (int i = 0; i < 200; ++i) deep += "<block>";
    const std::vector<std::pair<std::string, std::string>> hostile{
        {"doctype.xml", "<!DOCTYPE block [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><block>&x;</block>"},
        {"entity.xml", "<block><str name=\"FBlockName\" value=\"&x;\"/></block>"},
        {"deep.xml", deep},
        {"cut.xml", "<block><str name=\"FBlockName\" value=\"A\"/>"},
        {"text.xml", "not xml at all"}};
    // A quiet null return is not enough here: the read must throw an error whose message contains
    // "CAD XML". The count afterwards shows that no half-read block was left in the list.
    for (const auto& [name, text] : hostile) {
        const std::filesystem::path file = Write(name, text);
        try {
            doc.Blockliste.NewItemFromXMLFile(file);
            ADD_FAILURE() << name << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("CAD XML"), std::string::npos) << error.what();
        }
        ASSERT_EQ(doc.Blockliste.Count(), 1) << name;
    }
    EXPECT_EQ(doc.Blockliste.GetItem(0)->BlockName(), "Kept");

    // A block element that is no block is dropped again.
    EXPECT_EQ(doc.Blockliste.NewItemFromXMLFile(Write("other.xml", "<blocklist/>")), nullptr);
    EXPECT_EQ(doc.Blockliste.Count(), 1);
    // The counterpart to the refusals: a well-formed file with an XML declaration must still be
    // read, and its block is returned by pointer.
    TCAD_Block* read = doc.Blockliste.NewItemFromXMLFile(
        Write("good.xml", R"(<?xml version="1.0"?><block><str name="FBlockName" value="B"/></block>)"));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->BlockName(), "B");
}

}  // namespace
}  // namespace pzw
