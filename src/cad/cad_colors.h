// The colour table of a CAD document: colour index (1-255 indexed colours, 0 by block, 256 by
// layer) to a shared colour object whose front and back materials carry the colour as emission.
// Objects are counted per user; those added with reference-count deletion vanish with their
// last user, the 257 standard entries stay for the life of the table.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "cad/scene_object.h"

namespace pzw {

class TQMTCADColors;

class TQMTCADColor : public TGLQMTSceneObject {
  public:
    TQMTCADColor(TQMTCADColors* aOwnerList, bool aRefCountDeletion);

    const TGLQMTFaceProperties& FrontProperties() const { return *FFrontProperties; }
    const TGLQMTFaceProperties& BackProperties() const { return *FBackProperties; }
    TGLQMTFaceProperties& FrontProperties() { return *FFrontProperties; }
    TGLQMTFaceProperties& BackProperties() { return *FBackProperties; }
    // Copies into the held objects; they are never replaced.
    void SetFrontProperties(const TGLQMTFaceProperties& aSource) { FFrontProperties->Assign(&aSource); }
    void SetBackProperties(const TGLQMTFaceProperties& aSource) { FBackProperties->Assign(&aSource); }
    TQMTCADColors* OwnerList() const { return FOwnerList; }
    bool RefCountDeletion() const { return FRefCountDeletion; }
    int RefCount() const { return FRefCount; }
    // The front emission colour as a Windows colour.
    TWinColor AsWinColor() const { return FFrontProperties->Emission().AsWinColor(); }

  private:
    friend class TQMTCADColors;
    bool FRefCountDeletion;
    std::int32_t FRefCount = 0;
    TQMTCADColors* FOwnerList;
    std::unique_ptr<TGLQMTFaceProperties> FFrontProperties;
    std::unique_ptr<TGLQMTFaceProperties> FBackProperties;
};

class TQMTCADColors {
  public:
    static constexpr int kStandardCount = 257;

    TQMTCADColors();
    ~TQMTCADColors();
    TQMTCADColors(const TQMTCADColors&) = delete;
    TQMTCADColors& operator=(const TQMTCADColors&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    // Null outside the table.
    TQMTCADColor* Items(int aIndex) const;
    TQMTCADColor& StdColor() const { return *FStdColor; }

    // Appends the object (the table takes it) and returns its index.
    int AddColor(std::unique_ptr<TQMTCADColor> aColor);
    // A new object of this table with the colour on both faces; its index.
    int AddColor(TWinColor aColor, bool aRefCountDeletion);
    // The first entry of that front emission colour, else a new one.
    int AddOrGetColor(TWinColor aColor, bool aRefCountDeletion);

    // The entry (the standard colour outside the table) with one more user.
    TQMTCADColor& BeginUse(int aColorIndex);
    void EndUse(TQMTCADColor& aColor);
    // -1 selects the standard colour; other indexes outside the table do nothing.
    void EndUse(int aColorIndex);
    // Removes and frees an unused object that was added with reference-count deletion.
    void FreeIfUnused(TQMTCADColor& aColor);

    // Per channel c1 + (c2 - c1) * aIntensity / 255, rounded halves to even.
    static TWinColor BlendColors(TWinColor aColor1, TWinColor aColor2, std::uint8_t aIntensity);
    static TWinColor RGBBytesToColor(std::uint8_t aRed, std::uint8_t aGreen, std::uint8_t aBlue) {
        return TWinColor(aRed) | (TWinColor(aGreen) << 8) | (TWinColor(aBlue) << 16);
    }
    static void ColorToRGBBytes(TWinColor aColor, std::uint8_t& aRed, std::uint8_t& aGreen,
                                std::uint8_t& aBlue) {
        aRed = aColor & 0xFF;
        aGreen = (aColor >> 8) & 0xFF;
        aBlue = (aColor >> 16) & 0xFF;
    }

  private:
    void AddStandardColors();
    std::vector<std::unique_ptr<TQMTCADColor>> FList;
    std::unique_ptr<TQMTCADColor> FStdColor;
};

// The Windows colour of a standard entry (0 to 256) of the colour table; 0 (black) outside.
TWinColor StandardColor(int aIndex);

}  // namespace pzw
