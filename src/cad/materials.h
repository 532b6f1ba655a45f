// The materials of a CAD document: named surface looks that entities take by name (their
// private brush). A material has the colours of its faces, the way it blends with what lies
// behind it and, where it has one, a texture picture with the scale of its coordinates. It puts
// itself into GL with Apply and takes itself out again with UnApply. Texture objects live for one
// frame on the context that draws it (TGLFrameTextures), so no texture name outlives its context.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cad/scene_object.h"

namespace pzw {

enum TBlendingMode : std::uint8_t { bmOpaque, bmTransparency, bmAdditive };

// RGBA pixels, four bytes each, rows from the bottom.
struct TTexturePicture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
    bool Valid() const {
        return Width > 0 && Height > 0 && Rgba.size() == std::size_t(Width) * std::size_t(Height) * 4;
    }
};

class TGLLibMaterial {
  public:
    explicit TGLLibMaterial(std::string aName) : FName(std::move(aName)) {}
    TGLLibMaterial(const TGLLibMaterial& aSource);
    TGLLibMaterial& operator=(const TGLLibMaterial&) = delete;

    const std::string& Name() const { return FName; }
    // The colours of both faces (a material has no back colours of its own).
    TGLQMTFaceProperties& FrontProperties() { return FFront; }
    const TGLQMTFaceProperties& FrontProperties() const { return FFront; }
    TBlendingMode BlendingMode = bmOpaque;
    TTexturePicture Texture;
    // Multiplies the texture coordinates the entities give (s, t, r).
    std::array<double, 3> TextureScale{1, 1, 1};

    bool HasTexture() const { return Texture.Valid(); }
    // Drawn in the transparent pass: a blending mode other than opaque and a front diffuse alpha
    // below 1.
    bool IsBlended() const;
    // The front colours on both faces, the blending of the mode and, with a picture, the texture
    // bound (through the frame's textures of rci) under the scaled texture matrix.
    void Apply(TRenderContextInfo& rci) const;
    // Switches the texture off again and resets the texture matrix; true would ask for another
    // pass, which these materials never need.
    bool UnApply(TRenderContextInfo& rci) const;
    // Blending and alpha test of a blending mode (opaque: both off), through the state cache.
    static void ApplyBlendingMode(TRenderContextInfo& rci, TBlendingMode aMode);

  private:
    std::string FName;
    TGLQMTFaceProperties FFront;
};

class TGLMaterialLibrary {
  public:
    TGLMaterialLibrary() = default;
    TGLMaterialLibrary(const TGLMaterialLibrary&) = delete;
    TGLMaterialLibrary& operator=(const TGLMaterialLibrary&) = delete;

    int Count() const { return static_cast<int>(FMaterials.size()); }
    const TGLLibMaterial& Items(int aIndex) const { return *FMaterials[static_cast<std::size_t>(aIndex)]; }
    // A new material of that name, in place of one of the same name.
    TGLLibMaterial& Add(const std::string& aName);
    // Null when the library has no material of that name (an empty name finds none).
    const TGLLibMaterial* Find(std::string_view aName) const;
    void Clear() { FMaterials.clear(); }
    // Copies of the materials of aSource in place of the own ones.
    void Assign(const TGLMaterialLibrary& aSource);

  private:
    std::vector<std::unique_ptr<TGLLibMaterial>> FMaterials;
};

// The texture objects of one frame: a material's picture is loaded on its first use in the frame
// and every texture is deleted again when the frame ends (with this object), on the facade that
// drew the frame. The materials must not change during the frame.
class TGLFrameTextures {
  public:
    explicit TGLFrameTextures(TGLFacade& aGL) : FGL(aGL) {}
    ~TGLFrameTextures();
    TGLFrameTextures(const TGLFrameTextures&) = delete;
    TGLFrameTextures& operator=(const TGLFrameTextures&) = delete;

    // The texture of the material's picture, bound to GL_TEXTURE_2D.
    void Bind(const TGLLibMaterial& aMaterial);
    std::size_t Count() const { return FNames.size(); }

  private:
    TGLFacade& FGL;
    std::map<const TGLLibMaterial*, GLuint> FNames;
};

}  // namespace pzw
