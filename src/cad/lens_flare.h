// A camera lens flare at a point of the drawing: a glow disc, a ring, streaks, rays and a chain
// of secondary disks along the line through the picture's centre, each coloured by a gradient
// from an inner to an outer colour, drawn in window pixels over the scene with additive
// blending. Its random pattern is fixed by its own seed, so every frame draws the same rays.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "cad/entity.h"
#include "cad/render_point.h"

namespace pzw {

// The process-wide random numbers of the effects: seed := seed x 134775813 + 1 (modulo 2^32),
// value := seed / 2^32 in [0, 1).
std::uint32_t RandSeed();
void SetRandSeed(std::uint32_t aSeed);
double Random();

// The colours (red, green, blue, alpha) of one element: inner and outer.
struct TGLFlareGradient {
    std::array<float, 4> FromColor{0, 0, 0, 0};
    std::array<float, 4> ToColor{0, 0, 0, 0};
    bool operator==(const TGLFlareGradient&) const = default;
};

enum TFlareElement : std::uint8_t { feGlow = 1, feRing = 2, feStreaks = 4, feRays = 8, feSecondaries = 16 };
using TFlareElements = std::uint8_t;
inline constexpr TFlareElements kAllFlareElements = feGlow | feRing | feStreaks | feRays | feSecondaries;

// A texture or query name of one rendering context: it belongs to the context the facade drew
// into when it was made, and is freed through that facade while it still draws there (else it
// went with its context).
struct TGLContextObject {
    GLuint Name = 0;
    TGLFacade* GL = nullptr;
    std::uint64_t Context = 0;
    bool Exists() const { return Name != 0; }
    bool BelongsTo(const TGLFacade& aGL) const { return Name != 0 && Context == aGL.ContextNumber(); }
    void Take(TGLFacade& aGL, GLuint aName) {
        Name = aName;
        GL = &aGL;
        Context = aGL.ContextNumber();
    }
};

class TLensFlare_ : public TPoint_ {
  public:
    TLensFlare_();
    TLensFlare_(const TLensFlare_&) = delete;
    TLensFlare_& operator=(const TLensFlare_&) = delete;
    // Leaves its render point and frees its texture and query.
    ~TLensFlare_() override;

    int Size() const { return FSize; }
    int Seed() const { return FSeed; }
    float Squeeze() const { return FSqueeze; }
    int NumStreaks() const { return FNumStreaks; }
    float StreakWidth() const { return FStreakWidth; }
    float StreakAngle() const { return FStreakAngle; }
    int NumSecs() const { return FNumSecs; }
    int Resolution() const { return FResolution; }
    bool AutoZTest() const { return FAutoZTest; }
    TFlareElements Elements() const { return FElements; }
    const TGLFlareGradient& GlowGradient() const { return FGlowGradient; }
    const TGLFlareGradient& RingGradient() const { return FRingGradient; }
    const TGLFlareGradient& StreaksGradient() const { return FStreaksGradient; }
    const TGLFlareGradient& RaysGradient() const { return FRaysGradient; }
    const TGLFlareGradient& SecondariesGradient() const { return FSecondariesGradient; }
    // The radius of the last frame and the occlusion found by its depth test.
    float CurrSize() const { return FCurrSize; }
    bool FlareIsNotOccluded() const { return FFlareIsNotOccluded; }
    // Grow and fade by the time step instead of showing at once; nothing advances the step.
    bool Dynamic = false;
    float DeltaTime = 0;

    // Store and have the flare drawn anew.
    void SetSize(int v);
    void SetSeed(int v);
    void SetSqueeze(float v);
    void SetNumStreaks(int v);
    void SetStreakWidth(float v);
    void SetStreakAngle(float v);
    void SetNumSecs(int v);
    // Only a differing value is stored (and drawn anew).
    void SetAutoZTest(bool v);
    void SetElements(TFlareElements v);
    void SetGlowGradient(const TGLFlareGradient& v);
    void SetRingGradient(const TGLFlareGradient& v);
    void SetStreaksGradient(const TGLFlareGradient& v);
    void SetRaysGradient(const TGLFlareGradient& v);
    void SetSecondariesGradient(const TGLFlareGradient& v);
    // A differing value rebuilds the sine and cosine tables: N directions from 0 to 360 degrees
    // (the first and the last on the same direction), 20 N for the rays.
    void SetResolution(int v);
    const std::vector<float>& SinRes() const { return FSinRes; }
    const std::vector<float>& CosRes() const { return FCosRes; }
    const std::vector<float>& Sin20Res() const { return FSin20Res; }
    const std::vector<float>& Cos20Res() const { return FCos20Res; }

    // The render point at which the rays texture is made (PreRender); null for none. The flare
    // leaves the old point and hears when the new one goes.
    TGLRenderPoint* PreRenderPoint() const { return FPreRenderPoint; }
    void SetPreRenderPoint(TGLRenderPoint* aPoint);
    // Draws the rays once into the frame buffer's lower left corner and copies them into the
    // rays texture, which the flare draws from then on in place of the lines; nothing once the
    // texture exists.
    void PreRender(TRenderContextInfo& rci);
    // The texture's name and side (0 before PreRender).
    GLuint RaysTexture() const { return FTexRays.Name; }
    int RaysTextureSize() const { return FTexRaysSize; }

    // Draws the flare over the picture; nothing while picking.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) override;
    std::unique_ptr<TCAD_Entity> Clone() const override { return CloneAs(*this); }
    // A copy is a point: the flare's own values start at their defaults.
    void CopyOwn(const TLensFlare_& s) { TPoint_::CopyOwn(s); }

  private:
    // The window position of the flare's point (x to the right, y up) when it lies in front of
    // the camera and inside the window.
    bool OnScreen(const TRenderContextInfo& rci, double& x, double& y) const;
    void DrawRays(TGLFacade& gl, double aLength) const;
    // The occlusion test of the grow-and-fade mode by the driver: the small quad at the flare's
    // centre counted by an occlusion query (its result read a frame later) or the HP test.
    void HardwareOcclusionTest(TGLFacade& gl, double cx, double cy, bool aQueries);
    void DrawDisc(TGLFacade& gl, double cx, double cy, double aRadius,
                  const TGLFlareGradient& aGradient) const;
    template <class T>
    void SetStructure(T& aField, T aValue) {
        aField = aValue;
        StructureChanged();
    }

    int FSize = 50;
    float FCurrSize = 0;
    int FSeed = 1465;
    float FSqueeze = 1;
    int FNumStreaks = 4;
    float FStreakWidth = 2;
    float FStreakAngle = 0;
    int FNumSecs = 8;
    int FResolution = 0;
    bool FAutoZTest = true;
    TFlareElements FElements = kAllFlareElements;
    std::vector<float> FSin20Res, FCos20Res, FSinRes, FCosRes;
    bool FFlareIsNotOccluded = true;
    TGLFlareGradient FGlowGradient{{1, 1, 0.8f, 0.3f}, {1, 0.2f, 0, 0}};
    TGLFlareGradient FRingGradient{{0.5f, 0.2f, 0, 0.1f}, {0.5f, 0.4f, 0, 0.1f}};
    TGLFlareGradient FStreaksGradient{{1, 1, 1, 0.2f}, {0.2f, 0, 1, 0}};
    TGLFlareGradient FRaysGradient{{1, 0.8f, 0.5f, 0.05f}, {0.5f, 0.2f, 0, 0}};
    TGLFlareGradient FSecondariesGradient{{0, 0.2f, 1, 0}, {0, 0.8f, 0.2f, 0.15f}};
    TGLRenderPoint* FPreRenderPoint = nullptr;
    TGLContextObject FTexRays;
    int FTexRaysSize = 0;
    TGLContextObject FOcclusionQuery;
};

}  // namespace pzw
