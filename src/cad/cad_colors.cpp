/*
 * Holds the fixed palette of 257 standard colours and runs a table of shared colour objects on top
 * of it. The constructor copies the palette into the list first, so a standard colour's index is
 * its position, and colours added later follow behind. Users take an entry with BeginUse and hand
 * it back with EndUse, which lowers the count and frees the entry once it is unused and was added
 * as deletable. One further colour object, kept outside the list, serves indexes that the table
 * does not hold.
 */
#include "cad/cad_colors.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace pzw {
namespace {
struct TRGB {
    std::uint8_t R, G, B;
};
// The standard entries by colour index; the irregular values (24, 82, 94, 242 ...) are the
// drawing format's own.
constexpr std::array<TRGB, TQMTCADColors::kStandardCount> kStandardColors{{
    {255, 255, 255}, {255, 0, 0},     {255, 255, 0},   {0, 255, 0},     {0, 255, 255},   {0, 0, 255},
    {255, 0, 255},   {0, 0, 0},       {128, 128, 128}, {192, 192, 192}, {255, 0, 0},     {255, 128, 128},
    {166, 0, 0},     {166, 83, 83},   {128, 0, 0},     {128, 64, 64},   {76, 0, 0},      {76, 38, 38},
    {38, 0, 0},      {38, 19, 19},    {255, 64, 0},    {255, 159, 128}, {166, 41, 0},    {166, 104, 83},
    {153, 51, 0},    {128, 80, 64},   {76, 19, 0},     {76, 48, 38},    {38, 10, 0},     {38, 24, 19},
    {255, 128, 0},   {255, 191, 128}, {166, 83, 0},    {166, 124, 83},  {128, 64, 0},    {128, 96, 64},
    {76, 38, 0},     {76, 57, 38},    {38, 19, 0},     {38, 29, 19},    {255, 191, 0},   {255, 223, 128},
    {166, 124, 0},   {166, 145, 83},  {128, 96, 0},    {128, 112, 64},  {76, 57, 0},     {76, 67, 38},
    {38, 29, 0},     {38, 33, 19},    {255, 255, 0},   {255, 255, 128}, {166, 166, 0},   {166, 166, 83},
    {128, 128, 0},   {128, 128, 64},  {76, 76, 0},     {76, 76, 38},    {38, 38, 0},     {38, 38, 19},
    {191, 255, 0},   {223, 255, 128}, {124, 166, 0},   {145, 166, 83},  {96, 128, 0},    {112, 128, 64},
    {57, 76, 0},     {67, 76, 38},    {29, 38, 0},     {33, 38, 19},    {128, 255, 0},   {191, 255, 128},
    {83, 166, 0},    {124, 166, 83},  {64, 128, 0},    {96, 128, 64},   {38, 76, 0},     {57, 76, 38},
    {19, 38, 0},     {29, 38, 19},    {64, 255, 0},    {159, 255, 128}, {30, 166, 0},    {104, 166, 83},
    {32, 128, 0},    {80, 128, 64},   {19, 76, 0},     {48, 76, 38},    {10, 38, 0},     {24, 38, 19},
    {0, 255, 0},     {128, 255, 128}, {0, 166, 0},     {83, 166, 83},   {0, 144, 0},     {64, 128, 64},
    {0, 76, 0},      {38, 76, 38},    {0, 38, 0},      {19, 38, 19},    {0, 255, 64},    {128, 255, 159},
    {0, 166, 41},    {83, 166, 104},  {0, 128, 32},    {64, 128, 80},   {0, 76, 19},     {38, 76, 48},
    {0, 38, 10},     {19, 38, 24},    {0, 255, 128},   {128, 255, 191}, {0, 166, 83},    {83, 166, 124},
    {0, 128, 64},    {64, 128, 96},   {0, 76, 38},     {38, 76, 57},    {0, 38, 19},     {19, 38, 29},
    {0, 255, 191},   {128, 255, 223}, {0, 166, 124},   {83, 166, 145},  {0, 128, 96},    {64, 128, 112},
    {0, 76, 57},     {38, 76, 67},    {0, 38, 29},     {19, 38, 33},    {0, 255, 255},   {128, 255, 255},
    {0, 166, 166},   {83, 166, 166},  {0, 128, 128},   {64, 128, 128},  {0, 76, 76},     {38, 76, 76},
    {0, 38, 38},     {19, 38, 38},    {0, 191, 255},   {128, 223, 255}, {0, 124, 166},   {83, 145, 166},
    {0, 96, 128},    {64, 112, 128},  {0, 57, 76},     {38, 67, 76},    {0, 29, 38},     {19, 33, 38},
    {0, 128, 255},   {128, 191, 255}, {0, 83, 166},    {83, 124, 166},  {0, 64, 128},    {64, 96, 128},
    {0, 38, 76},     {38, 57, 76},    {0, 19, 38},     {19, 29, 38},    {0, 64, 255},    {128, 159, 255},
    {0, 41, 166},    {83, 104, 166},  {0, 32, 128},    {64, 80, 128},   {0, 19, 76},     {38, 48, 76},
    {0, 10, 38},     {19, 24, 38},    {0, 0, 255},     {128, 128, 255}, {0, 0, 166},     {83, 83, 166},
    {0, 0, 128},     {64, 64, 128},   {0, 0, 76},      {38, 38, 76},    {0, 0, 38},      {19, 19, 38},
    {64, 0, 255},    {159, 128, 255}, {41, 0, 166},    {104, 83, 166},  {32, 0, 128},    {80, 64, 128},
    {19, 0, 76},     {48, 38, 76},    {10, 0, 38},     {24, 19, 38},    {128, 0, 255},   {191, 128, 255},
    {83, 0, 166},    {124, 83, 166},  {64, 0, 128},    {96, 64, 128},   {38, 0, 76},     {57, 38, 76},
    {19, 0, 38},     {29, 19, 38},    {191, 0, 255},   {223, 128, 255}, {124, 0, 166},   {145, 83, 166},
    {96, 0, 128},    {112, 64, 128},  {57, 0, 76},     {67, 38, 76},    {29, 0, 38},     {33, 19, 38},
    {255, 0, 255},   {255, 128, 255}, {166, 0, 166},   {166, 83, 166},  {128, 0, 128},   {128, 64, 128},
    {76, 0, 76},     {76, 38, 76},    {38, 0, 38},     {38, 19, 38},    {255, 0, 191},   {255, 128, 223},
    {166, 0, 124},   {166, 83, 145},  {128, 0, 96},    {128, 64, 112},  {76, 0, 57},     {76, 38, 67},
    {38, 0, 29},     {38, 19, 33},    {255, 0, 128},   {255, 128, 191}, {166, 0, 83},    {166, 83, 124},
    {128, 0, 64},    {128, 64, 96},   {76, 0, 38},     {76, 38, 57},    {38, 0, 19},     {38, 19, 29},
    {255, 0, 64},    {255, 128, 159}, {159, 0, 41},    {166, 83, 104},  {128, 0, 32},    {128, 64, 80},
    {76, 0, 19},     {76, 38, 48},    {38, 0, 10},     {38, 19, 24},    {84, 84, 84},    {118, 118, 118},
    {152, 152, 152}, {187, 187, 187}, {221, 221, 221}, {255, 255, 255}, {255, 255, 255},
}};
}  // namespace

// Stores the owner as a plain pointer and does not enter itself in that table; AddColor does that.
// The use count starts at 0.
TQMTCADColor::TQMTCADColor(TQMTCADColors* aOwnerList, bool aRefCountDeletion)
    : FRefCountDeletion(aRefCountDeletion), FOwnerList(aOwnerList) {
    FFrontProperties = std::make_unique<TGLQMTFaceProperties>();
    FBackProperties = std::make_unique<TGLQMTFaceProperties>();
}

TQMTCADColors::TQMTCADColors() {
    // Kept outside FList, so it has no index. Its deletion flag is false, so FreeIfUnused leaves
    // it alone even when its count returns to 0.
    FStdColor = std::make_unique<TQMTCADColor>(this, false);
    AddStandardColors();
}

// Frees the entries from last to first, an order that clearing a vector does not promise.
TQMTCADColors::~TQMTCADColors() {
    FStdColor.reset();
    while (!FList.empty()) FList.pop_back();
}

// Reads the constant palette, not a live table, so changes to a document's entries do not show
// here. Index 1 is (255, 0, 0) and gives 0x0000FF, since red sits in the low byte; 257 is already
// outside and gives 0, the same value as the black at index 7.
TWinColor StandardColor(int aIndex) {
    if (aIndex < 0 || aIndex >= TQMTCADColors::kStandardCount) return 0;
    const TRGB& c = kStandardColors[static_cast<std::size_t>(aIndex)];
    return TQMTCADColors::RGBBytesToColor(c.R, c.G, c.B);
}

// Must run on an empty list, because each entry's position becomes its colour index. Passing false
// for deletion keeps indexes 0 to 256 fixed: entries that can be erased all lie behind them.
void TQMTCADColors::AddStandardColors() {
    FList.reserve(kStandardCount);
    for (const TRGB& c : kStandardColors) AddColor(RGBBytesToColor(c.R, c.G, c.B), false);
}

TQMTCADColor* TQMTCADColors::Items(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return FList[static_cast<std::size_t>(aIndex)].get();
}

// The pointer must not be null, as it is dereferenced at once. Growing the list moves only the
// pointers, so references handed out by BeginUse stay valid.
int TQMTCADColors::AddColor(std::unique_ptr<TQMTCADColor> aColor) {
    aColor->FOwnerList = this;
    FList.push_back(std::move(aColor));
    return Count() - 1;
}

int TQMTCADColors::AddColor(TWinColor aColor, bool aRefCountDeletion) {
    auto color = std::make_unique<TQMTCADColor>(this, aRefCountDeletion);
    color->FrontProperties().VXSetColor(aColor);
    color->BackProperties().VXSetColor(aColor);
    return AddColor(std::move(color));
}

// A linear search in which the lowest index wins: with the standard entries unchanged, red
// (0x0000FF) is found at 1, not at its duplicate at 10. On a match aRefCountDeletion is ignored
// and the entry keeps its own flag. The use count is not raised; that takes a BeginUse.
int TQMTCADColors::AddOrGetColor(TWinColor aColor, bool aRefCountDeletion) {
    // Drops the top byte, so that only the three colour channels are compared.
    const TWinColor wanted = aColor & 0xFFFFFF;
    for (int i = 0; i < Count(); ++i)
        if (FList[static_cast<std::size_t>(i)]->AsWinColor() == wanted) return i;
    return AddColor(aColor, aRefCountDeletion);
}

TQMTCADColor& TQMTCADColors::BeginUse(int aColorIndex) {
    TQMTCADColor* color = Items(aColorIndex);
    // A use that fell back to the standard colour has to be ended through the returned reference
    // or with -1, because EndUse ignores the original index.
    if (!color) color = FStdColor.get();
    ++color->FRefCount;
    return *color;
}

// May destroy aColor, so the caller must not touch the reference afterwards. The check for a
// positive count keeps a surplus call from making it negative.
void TQMTCADColors::EndUse(TQMTCADColor& aColor) {
    if (aColor.FRefCount > 0) --aColor.FRefCount;
    FreeIfUnused(aColor);
}

void TQMTCADColors::EndUse(int aColorIndex) {
    if (aColorIndex == -1) {
        EndUse(*FStdColor);
        return;
    }
    // The index is looked up now, so it must be the entry's current position, which moves down
    // when a deletable entry before it is erased.
    if (TQMTCADColor* color = Items(aColorIndex)) EndUse(*color);
}

void TQMTCADColors::FreeIfUnused(TQMTCADColor& aColor) {
    if (aColor.FRefCount != 0 || !aColor.FRefCountDeletion) return;
    // Compares addresses, not colours, since several entries may share a colour. An object that is
    // not in this list is left untouched.
    auto it = std::find_if(FList.begin(), FList.end(), [&](const auto& c) { return c.get() == &aColor; });
    if (it != FList.end()) FList.erase(it);
}

TWinColor TQMTCADColors::BlendColors(TWinColor aColor1, TWinColor aColor2, std::uint8_t aIntensity) {
    std::uint8_t c1[3], c2[3];
    ColorToRGBBytes(aColor1, c1[0], c1[1], c1[2]);
    ColorToRGBBytes(aColor2, c2[0], c2[1], c2[2]);
    std::uint8_t out[3];
    for (int i = 0; i < 3; ++i) {
        // The doubles keep the fraction that integer division would cut off, and allow a falling
        // channel. From 10 to 20 at intensity 128 this is 10 + 1280 / 255 = 15.02, stored as 15.
        // Multiplying before dividing makes intensity 255 give exactly the second colour, and 0
        // gives the first.
        const double v = c1[i] + (double(c2[i]) - double(c1[i])) * aIntensity / 255.0;
        out[i] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(v), 0.0, 255.0));
    }
    return RGBBytesToColor(out[0], out[1], out[2]);
}

}  // namespace pzw
