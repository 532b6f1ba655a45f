// The document's materials on the recording GL: an entity takes its material by the name of its
// private brush, a see-through material sends it to the transparent pass, the material's colours,
// blending and texture reach GL, the frame's textures are made once per material and deleted
// with the frame, and the selection appearance blends only textured surfaces where it says so.
#include <gtest/gtest.h>

#include <algorithm>

#include "cad/document.h"
#include "cad/faces.h"
#include "cad/lwpolyline.h"
#include "cad/materials.h"
#include "render_fixture.h"

namespace pzw {
namespace {

// The document drawn on the recording GL.
struct MaterialRender : test::RenderFixture {};

TGLQMTColor Colour(float r, float g, float b, float a) {
    TGLQMTColor c;
    c.Initialize({r, g, b, a});
    return c;
}

// A see-through concrete with a 2 x 2 picture, an opaque steel without one.
void AddMaterials(TCAD_Document& doc) {
    TGLLibMaterial& beton = doc.MaterialLibrary.Add("Beton");
    beton.FrontProperties().SetDiffuse(Colour(0.8f, 0.8f, 0.8f, 0.4f));
    beton.FrontProperties().SetAmbient(Colour(0.2f, 0.2f, 0.2f, 0.405f));
    beton.BlendingMode = bmTransparency;
    beton.Texture = {2, 2, std::vector<std::uint8_t>(16, 200)};
    beton.TextureScale = {0.005, 0.005, 0.005};
    TGLLibMaterial& steel = doc.MaterialLibrary.Add("Steel");
    steel.FrontProperties().SetDiffuse(Colour(0.6f, 0.6f, 0.6f, 1));
    steel.FrontProperties().SetEmission(Colour(0.1f, 0.1f, 0.2f, 1));
}

std::unique_ptr<TSolid_> Face(std::int16_t aColour, const std::string& aBrush) {
    auto face = std::make_unique<TSolid_>(TPoint3D{0, 0, 0}, TPoint3D{10, 0, 0}, TPoint3D{10, 10, 0},
                                          TPoint3D{0, 10, 0}, 0);
    face->SetColIndex(aColour);
    face->SetPrivateBrush(aBrush);
    return face;
}

// The index of the first call of that name at or after aFrom; the log's size when there is none.
std::size_t IndexOf(const TGLRecorder& gl, std::string_view aName, std::size_t aFrom = 0) {
    for (std::size_t i = aFrom; i < gl.Calls.size(); ++i)
        if (gl.Calls[i].Name == aName) return i;
    return gl.Calls.size();
}

// The diffuse colour last sent for a face.
std::vector<double> LastDiffuse(const TGLRecorder& gl, GLenum aFace) {
    std::vector<double> c;
    for (const TGLCall& call : gl.Calls)
        if (call.Name == "Materialfv" && call.Args[0] == aFace && call.Args[1] == GL_DIFFUSE)
            c.assign(call.Args.begin() + 2, call.Args.end());
    return c;
}

TEST_F(MaterialRender, AnEntityIsBlendedOnlyByASeeThroughMaterialOfTheDocument) {
    doc.Globals.Fillmode = 1;
    TSolid_& concrete = Add(Face(7, "Beton"));
    TSolid_& steel = Add(Face(7, "Steel"));
    TSolid_& none = Add(Face(7, ""));
    // Without a library every surface is opaque.
    EXPECT_FALSE(concrete.IsBlended());
    EXPECT_EQ(concrete.GetEntityLibMaterial(), nullptr);
    AddMaterials(doc);
    EXPECT_TRUE(concrete.IsBlended());
    EXPECT_EQ(concrete.GetEntityLibMaterial(), doc.MaterialLibrary.Find("Beton"));
    EXPECT_FALSE(steel.IsBlended());
    EXPECT_NE(steel.GetEntityLibMaterial(), nullptr);
    EXPECT_FALSE(none.IsBlended());
    // A blended material whose diffuse colour is opaque lets nothing through.
    TGLLibMaterial& lid = doc.MaterialLibrary.Add("Deckel");
    lid.BlendingMode = bmTransparency;
    TSolid_& opaqueBlended = Add(Face(7, "Deckel"));
    EXPECT_FALSE(opaqueBlended.IsBlended());
    // An unknown name draws as no material.
    TSolid_& unknown = Add(Face(7, "Holz"));
    EXPECT_EQ(unknown.GetEntityLibMaterial(), nullptr);
}

TEST_F(MaterialRender, TheTransparentPassComesAfterTheOpaqueOneWhateverTheListOrder) {
    doc.Globals.Fillmode = 1;
    AddMaterials(doc);
    // The see-through face first in the list, the steel face after it.
    TSolid_& concrete = Add(Face(7, "Beton"));
    concrete.SetTag(1);
    TSolid_& steel = Add(Face(7, "Steel"));
    steel.SetTag(2);
    gl.Reset();
    doc.Render(rci, true, true);
    // The steel face's diffuse grey (0.6) is sent before the concrete's (0.8, alpha 0.4).
    std::size_t steelAt = gl.Calls.size(), concreteAt = gl.Calls.size();
    for (std::size_t i = 0; i < gl.Calls.size(); ++i) {
        const TGLCall& c = gl.Calls[i];
        if (c.Name != "Materialfv" || c.Args[1] != GL_DIFFUSE) continue;
        if (std::abs(c.Args[2] - 0.6) < 1e-6) steelAt = std::min(steelAt, i);
        if (std::abs(c.Args[5] - 0.4) < 1e-6) concreteAt = std::min(concreteAt, i);
    }
    ASSERT_LT(steelAt, gl.Calls.size());
    ASSERT_LT(concreteAt, gl.Calls.size());
    EXPECT_LT(steelAt, concreteAt);
    // Blending on for the concrete with source alpha over one minus source alpha.
    const std::size_t blend = IndexOf(gl, "BlendFunc", concreteAt);
    ASSERT_LT(blend, gl.Calls.size());
    EXPECT_EQ(gl.Calls[blend].Args[0], GL_SRC_ALPHA);
    EXPECT_EQ(gl.Calls[blend].Args[1], GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(MaterialRender, AMaterialSendsItsColoursBlendingAndTexture) {
    doc.Globals.Fillmode = 1;
    AddMaterials(doc);
    TSolid_& concrete = Add(Face(7, "Beton"));
    gl.Reset();
    states.Reset();
    TGLFrameTextures frame(gl);
    rci.Textures = &frame;
    concrete.Render(rci, {});
    // Both faces get the material's front colours.
    EXPECT_EQ(LastDiffuse(gl, GL_FRONT), (std::vector<double>{0.8f, 0.8f, 0.8f, 0.4f}));
    EXPECT_EQ(LastDiffuse(gl, GL_BACK), (std::vector<double>{0.8f, 0.8f, 0.8f, 0.4f}));
    // The picture is loaded once and bound, the texture matrix scales by 0.005, and the texture is
    // off again after the face.
    EXPECT_EQ(gl.Count("TexImage2DRGBA"), 1u);
    EXPECT_EQ(gl.ArgsOf("TexImage2DRGBA").at(0), (std::vector<double>{GL_TEXTURE_2D, 2, 2}));
    const std::size_t bind = IndexOf(gl, "BindTexture");
    const std::size_t strip = IndexOf(gl, "Begin");
    ASSERT_LT(bind, strip);
    const std::size_t on = IndexOf(gl, "Enable");
    EXPECT_LT(on, strip);
    std::vector<double> scale;
    std::size_t mode = IndexOf(gl, "MatrixMode");
    while (mode < strip && gl.Calls[mode].Args[0] != GL_TEXTURE) mode = IndexOf(gl, "MatrixMode", mode + 1);
    const std::size_t multiply = IndexOf(gl, "MultMatrixf", mode);
    ASSERT_LT(multiply, strip);
    scale.assign(gl.Calls[multiply].Args.begin(), gl.Calls[multiply].Args.end());
    ASSERT_EQ(scale.size(), 16u);
    EXPECT_FLOAT_EQ(scale[0], 0.005f);
    EXPECT_FLOAT_EQ(scale[5], 0.005f);
    bool textureOff = false;
    for (std::size_t i = strip; i < gl.Calls.size(); ++i)
        textureOff |= gl.Calls[i].Name == "Disable" && gl.Calls[i].Args[0] == GL_TEXTURE_2D;
    EXPECT_TRUE(textureOff);
    // A second face of the same material in the frame binds the loaded picture again.
    concrete.Render(rci, {});
    EXPECT_EQ(gl.Count("TexImage2DRGBA"), 1u);
    EXPECT_EQ(gl.Count("BindTexture"), 2u);
    EXPECT_EQ(frame.Count(), 1u);
}

TEST_F(MaterialRender, TheFramesTexturesGoWithTheFrame) {
    doc.Globals.Fillmode = 1;
    AddMaterials(doc);
    Add(Face(7, "Beton"));
    Add(Face(7, "Beton"));
    Add(Face(7, "Steel"));
    for (int frame = 0; frame < 2; ++frame) {
        gl.Reset();
        doc.Render(rci, true, true);
        // One picture for the two concrete faces, none for the steel; deleted at the frame's end.
        EXPECT_EQ(gl.Count("GenTexture"), 1u);
        EXPECT_EQ(gl.Count("TexImage2DRGBA"), 1u);
        ASSERT_EQ(gl.Count("DeleteTexture"), 1u);
        EXPECT_EQ(gl.ArgsOf("DeleteTexture")[0][0], gl.ArgsOf("GenTexture")[0][0]);
        EXPECT_EQ(gl.Names().back(), "DeleteTexture");
        EXPECT_EQ(rci.Textures, nullptr);
    }
}

TEST_F(MaterialRender, AByLayerColourKeepsTheMaterialsSeeThroughAndBlending) {
    doc.Globals.Fillmode = 1;
    AddMaterials(doc);
    // Colour 256 takes the layer's table colour, drawn with the alphas of the material.
    TSolid_& concrete = Add(Face(256, "Beton"));
    Draw(concrete);
    const std::vector<double> diffuse = LastDiffuse(gl, GL_FRONT);
    ASSERT_EQ(diffuse.size(), 4u);
    EXPECT_FLOAT_EQ(float(diffuse[3]), 0.4f);
    EXPECT_GT(gl.Count("BlendFunc"), 0u);
    // The table colour itself keeps its own alpha.
    const TQMTCADColor* table = doc.ColorLibrary.Items(7);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->FrontProperties().Diffuse().Alpha(), 1.0f);
    // Fillmode 0 (wire frame) draws the plain colours.
    doc.Globals.Fillmode = 0;
    Draw(concrete);
    EXPECT_FLOAT_EQ(float(LastDiffuse(gl, GL_FRONT).at(3)), 1.0f);
    EXPECT_EQ(gl.Count("BlendFunc"), 0u);
}

TEST_F(MaterialRender, TheTexturedHighlightBlendsOnlyTexturedSurfaces) {
    doc.Globals.Fillmode = 1;
    AddMaterials(doc);
    doc.Fang.FangStyle = fsBlendedAndBold_OnlyBlendTextures;
    TSolid_& concrete = Add(Face(7, "Beton"));
    TSolid_& steel = Add(Face(7, "Steel"));
    List().SetDrawStyle(sdSelected);
    bool lighting = true;
    // The steel has no picture: plainly the selection colour.
    EXPECT_EQ(steel.GetRenderColIndex(lighting), doc.Fang.SelectionColor);
    // The concrete has one: its own colour (the material's emission, black) blended with the
    // selection colour's half way (intensity 128 of 255).
    const int blended = concrete.GetRenderColIndex(lighting);
    EXPECT_NE(blended, doc.Fang.SelectionColor);
    const TWinColor selection = doc.ColorLibrary.Items(doc.Fang.SelectionColor)->AsWinColor();
    EXPECT_EQ(doc.ColorLibrary.Items(blended)->AsWinColor(),
              TQMTCADColors::BlendColors(0x000000, selection, doc.Fang.SelectionColorBlendIntensity));
    // Under the plain blended style both surfaces blend.
    doc.Fang.FangStyle = fsBlendedAndBold;
    EXPECT_NE(steel.GetRenderColIndex(lighting), doc.Fang.SelectionColor);
}

TEST(MaterialLibrary, AddReplacesByNameAndAssignCopies) {
    TGLMaterialLibrary library;
    library.Add("Beton").BlendingMode = bmTransparency;
    library.Add("Steel");
    library.Add("Beton");
    ASSERT_EQ(library.Count(), 2);
    EXPECT_EQ(library.Find("Beton")->BlendingMode, bmOpaque);
    EXPECT_EQ(library.Find(""), nullptr);
    TGLMaterialLibrary copy;
    copy.Add("Old");
    library.Add("Druck").FrontProperties().SetDiffuse(Colour(1, 0, 0, 0.619f));
    copy.Assign(library);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Find("Old"), nullptr);
    EXPECT_FLOAT_EQ(copy.Find("Druck")->FrontProperties().Diffuse().Alpha(), 0.619f);
    EXPECT_NE(copy.Find("Druck"), library.Find("Druck"));
}

}  // namespace
}  // namespace pzw
