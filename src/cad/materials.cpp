/*
 * Puts a material's colours, blending and texture into GL for drawing, and keeps the named
 * materials and the texture objects of a frame. Apply and UnApply form a pair around the drawing
 * of an entity: both test for the same texture and frame textures, so one undoes what the other
 * set. The library owns its materials by pointer, and TGLFrameTextures uses their addresses as
 * keys, so materials must stay in place while a frame is drawn.
 */
#include "cad/materials.h"

#include <algorithm>

namespace pzw {

TGLLibMaterial::TGLLibMaterial(const TGLLibMaterial& aSource)
    : BlendingMode(aSource.BlendingMode),
      Texture(aSource.Texture),
      TextureScale(aSource.TextureScale),
      FName(aSource.FName) {
    FFront.Assign(&aSource.FFront);
}

bool TGLLibMaterial::IsBlended() const {
    // A blending mode with a diffuse alpha of 1 does not count as blended, though Apply still
    // switches blending on for it.
    return BlendingMode != bmOpaque && FFront.Diffuse().Alpha() < 1;
}

void TGLLibMaterial::ApplyBlendingMode(TRenderContextInfo& rci, TBlendingMode aMode) {
    TGLStateCache& states = *rci.GLStates;
    if (aMode == bmOpaque) {
        states.Disable(GL_BLEND);
        states.Disable(GL_ALPHA_TEST);
        return;
    }
    states.Enable(GL_BLEND);
    states.Enable(GL_ALPHA_TEST);
    // Fragments with alpha 0 are discarded and so leave no trace in the depth buffer either. At
    // alpha 0.25, transparency mixes a quarter of the source with three quarters of the
    // background; additive keeps the background whole.
    rci.GL->AlphaFunc(GL_GREATER, 0);
    rci.GL->BlendFunc(GL_SRC_ALPHA, aMode == bmAdditive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
}

void TGLLibMaterial::Apply(TRenderContextInfo& rci) const {
    FFront.Apply(rci, cmFrontAndBack);
    ApplyBlendingMode(rci, BlendingMode);
    if (!HasTexture() || !rci.Textures) return;
    TGLFacade& gl = *rci.GL;
    rci.Textures->Bind(*this);
    gl.Enable(GL_TEXTURE_2D);
    gl.MatrixMode(GL_TEXTURE);
    gl.LoadIdentity();
    // A scale of 2 turns s from 0..1 into 0..2, which shows the picture twice under GL_REPEAT.
    const float scale[16] = {float(TextureScale[0]),
                             0,
                             0,
                             0,
                             0,
                             float(TextureScale[1]),
                             0,
                             0,
                             0,
                             0,
                             float(TextureScale[2]),
                             0,
                             0,
                             0,
                             0,
                             1};
    gl.MultMatrixf(scale);
    // Matrix calls that follow expect the modelview matrix to be current.
    gl.MatrixMode(GL_MODELVIEW);
}

bool TGLLibMaterial::UnApply(TRenderContextInfo& rci) const {
    if (!HasTexture() || !rci.Textures) return false;
    TGLFacade& gl = *rci.GL;
    gl.MatrixMode(GL_TEXTURE);
    gl.LoadIdentity();
    gl.MatrixMode(GL_MODELVIEW);
    gl.Disable(GL_TEXTURE_2D);
    return false;
}

TGLLibMaterial& TGLMaterialLibrary::Add(const std::string& aName) {
    auto fresh = std::make_unique<TGLLibMaterial>(aName);
    for (auto& m : FMaterials)
        if (m->Name() == aName) {
            // The new material takes the old one's place in the order; references to the old one
            // are dead from here on.
            m = std::move(fresh);
            return *m;
        }
    FMaterials.push_back(std::move(fresh));
    return *FMaterials.back();
}

const TGLLibMaterial* TGLMaterialLibrary::Find(std::string_view aName) const {
    if (aName.empty()) return nullptr;
    const auto it =
        std::find_if(FMaterials.begin(), FMaterials.end(), [&](const auto& m) { return m->Name() == aName; });
    return it == FMaterials.end() ? nullptr : it->get();
}

void TGLMaterialLibrary::Assign(const TGLMaterialLibrary& aSource) {
    // Clearing first would destroy the source if it were this library.
    if (&aSource == this) return;
    FMaterials.clear();
    FMaterials.reserve(aSource.FMaterials.size());
    for (const auto& m : aSource.FMaterials) FMaterials.push_back(std::make_unique<TGLLibMaterial>(*m));
}

TGLFrameTextures::~TGLFrameTextures() {
    for (const auto& [material, name] : FNames) FGL.DeleteTexture(name);
}

void TGLFrameTextures::Bind(const TGLLibMaterial& aMaterial) {
    const auto found = FNames.find(&aMaterial);
    if (found != FNames.end()) {
        FGL.BindTexture(GL_TEXTURE_2D, found->second);
        return;
    }
    const GLuint name = FGL.GenTexture();
    FNames.emplace(&aMaterial, name);
    FGL.BindTexture(GL_TEXTURE_2D, name);
    // GL_LINEAR does without mipmaps, which GL's default minifying filter would need.
    FGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    FGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    FGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    FGL.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const TTexturePicture& picture = aMaterial.Texture;
    FGL.TexImage2DRGBA(GL_TEXTURE_2D, picture.Width, picture.Height, picture.Rgba.data());
}

}  // namespace pzw
