/*
 * Makes the drawings' materials, with texture pictures computed from seeded noise instead of
 * loaded, and implements the data module that owns the project. An edit passes through
 * ProjectChanged and SetChanged, which store the item and the changed mark and queue the item in
 * the notification manager; the manager's OnDone is handed on to OnNotifyChangeDone. Loading the
 * settings copies the user's stored defaults into a position first and applies the language's
 * national defaults after them, so the latter win.
 */
#include "data/dm_pzw.h"

#include <algorithm>
#include <cmath>

#include "data/language_defaults.h"
#include "data/pzw_registry.h"

namespace pzw {

namespace {

constexpr double Byte(int aValue) {
    return aValue / 255.0;
}

// ---- the texture pictures: small repeating pictures made here, the same on every run ----

constexpr int kPictureSize = 64;

// A repeatable value in [0, 1) of a lattice point.
double LatticeValue(int x, int y, std::uint32_t aSeed) {
    // Unsigned arithmetic wraps on overflow, so the hash is well defined and the pictures come out
    // the same on every run.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 0x8DA6B343u ^
                      static_cast<std::uint32_t>(y) * 0xD8163841u ^ aSeed * 0xCB1AB31Fu;
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    // Keeps the low 24 bits and divides by 2^24: the largest result is 16777215 / 16777216, so 1
    // is never reached.
    return (h & 0xFFFFFFu) / double(0x1000000);
}

// Smooth noise of the lattice of aCells cells across the picture, repeating at its edges.
double Noise(int x, int y, int aCells, std::uint32_t aSeed) {
    // With 4 cells a step is 16 pixels: x = 24 gives u = 1.5, so i = 1, fu = 0.5 and su = 0.5,
    // halfway between lattice columns 1 and 2.
    const double step = double(kPictureSize) / aCells;
    const double u = x / step, v = y / step;
    const int i = static_cast<int>(u), j = static_cast<int>(v);
    const double fu = u - i, fv = v - j;
    // The smoothing curve has slope 0 at both ends of a cell, so neighbouring cells join without a
    // visible crease.
    const double su = fu * fu * (3 - 2 * fu), sv = fv * fv * (3 - 2 * fv);
    // The modulo makes the picture repeat: in the last of 4 cells i + 1 is 4 and wraps to column
    // 0, so the right edge blends into the left one.
    auto at = [&](int a, int b) { return LatticeValue(a % aCells, b % aCells, aSeed); };
    const double bottom = at(i, j) + (at(i + 1, j) - at(i, j)) * su;
    const double top = at(i, j + 1) + (at(i + 1, j + 1) - at(i, j + 1)) * su;
    return bottom + (top - bottom) * sv;
}

// A picture of grey values (0..1 each) tinted by aTint.
template <class Grey>
TMaterialTexture GreyPicture(Grey aGrey, std::array<double, 3> aTint) {
    TMaterialTexture t;
    t.Width = t.Height = kPictureSize;
    t.Rgba.reserve(std::size_t(kPictureSize) * kPictureSize * 4);
    for (int y = 0; y < kPictureSize; ++y)
        for (int x = 0; x < kPictureSize; ++x) {
            const double g = aGrey(x, y);
            // The clamp keeps the rounded value within 0..255 for the cast to a byte, also when a
            // tint is above 1.
            for (const double c : aTint)
                t.Rgba.push_back(static_cast<std::uint8_t>(std::lround(255 * std::clamp(g * c, 0.0, 1.0))));
            t.Rgba.push_back(255);
        }
    return t;
}

// Concrete: a light mottled grey with a few darker pores.
TMaterialTexture ConcretePicture(std::uint32_t aSeed) {
    return GreyPicture(
        [aSeed](int x, int y) {
            // The weights add up to 1, so the mottle stays below 1 and the grey between 0.84 and
            // 0.98; a pore takes 0.18 off. The seeds aSeed to aSeed + 2 keep the three patterns
            // apart.
            const double mottle = 0.6 * Noise(x, y, 4, aSeed) + 0.4 * Noise(x, y, 16, aSeed + 1);
            const bool pore = LatticeValue(x, y, aSeed + 2) < 0.015;
            return 0.84 + 0.14 * mottle - (pore ? 0.18 : 0);
        },
        {1, 1, 0.98});
}

// Ribbed steel: aRibs slanted ribs across the bar over the picture's height.
TMaterialTexture RibbedPicture(int aRibs) {
    return GreyPicture(
        [aRibs](int x, int y) {
            // The height holds aRibs whole periods, so the ribs meet again at the top and bottom
            // edges; the x term shifts a rib by one row every four columns.
            const double phase = double(aRibs) * (y + 0.25 * x) / kPictureSize;
            const double rib = 0.5 + 0.5 * std::cos(2 * 3.14159265358979323846 * phase);
            return 0.72 + 0.26 * rib;
        },
        {1, 1, 1});
}

// A thread: fine grooves along t.
TMaterialTexture ThreadPicture() {
    // Two light rows alternate with two dark ones, which gives 16 grooves over the 64 rows.
    return GreyPicture([](int, int y) { return (y / 2) % 2 == 0 ? 0.95 : 0.7; }, {1, 1, 1});
}

// Brushed metal: streaks along s.
TMaterialTexture MetalPicture(std::uint32_t aSeed) {
    return GreyPicture(
        [aSeed](int x, int y) {
            // The first noise has x fixed at 0, so a row has one value along s and forms a streak;
            // the weaker second one varies it slightly.
            return 0.8 + 0.14 * Noise(0, y, 32, aSeed) + 0.04 * Noise(x, y, 8, aSeed + 1);
        },
        {1, 1, 1.02});
}

TMaterial Textured(const std::string& aName, std::array<double, 3> aScale, TMaterialTexture aPicture) {
    TMaterial m;
    m.Name = aName;
    m.HasTexture = true;
    m.Texture = std::move(aPicture);
    m.TextureScale = aScale;
    return m;
}

// aRibs: the ribs of its texture, none for a reinforcement drawn without one.
TMaterial ReinforcementMaterial(const std::string& aName, int aRibs) {
    TMaterial m;
    m.Name = aName;
    m.Ambient = {0.2, 0.2, 0.2, 0.627};
    m.Diffuse = {0.8, 0.8, 0.8, 0.698};
    m.HasTexture = aRibs > 0;
    // Without ribs the picture stays empty, as TMaterial requires when HasTexture is false.
    if (m.HasTexture) m.Texture = RibbedPicture(aRibs);
    return m;
}

}  // namespace

TMaterialLibrary DrawingMaterials() {
    TMaterialLibrary lib;
    TMaterial beton = Textured("Beton", {0.005, 0.005, 0.005}, ConcretePicture(1));
    beton.Ambient = {0.2, 0.2, 0.2, 0.405};
    beton.Diffuse = {0.8, 0.8, 0.8, 0.4};
    beton.TransparentBlending = true;
    lib.push_back(beton);
    // The same seed as for Beton gives the edges the identical picture; only the ambient colour
    // stays at its default.
    TMaterial kante = Textured("Betonkante", {0.005, 0.005, 0.005}, ConcretePicture(1));
    kante.Diffuse = {0.8, 0.8, 0.8, 0.4};
    kante.TransparentBlending = true;
    lib.push_back(kante);
    TMaterial steel;
    steel.Name = "Steel";
    steel.Diffuse = {Byte(150), Byte(150), Byte(150), 1};
    steel.Emission = {Byte(18), Byte(18), Byte(40), 1};
    steel.Specular = {Byte(200), Byte(200), Byte(200), 1};
    steel.Shininess = 128;
    lib.push_back(steel);
    lib.push_back(ReinforcementMaterial("Bewehrung", 4));
    lib.push_back(Textured("Gewindestab", {1, 5, 1}, ThreadPicture()));
    lib.push_back(Textured("Mutter", {0.1, 0.1, 0.1}, MetalPicture(11)));
    lib.push_back(Textured("Anbauteil", {0.01, 0.01, 0.01}, MetalPicture(12)));
    lib.push_back(Textured("Scheibe", {0.1, 0.1, 0.1}, MetalPicture(13)));
    TMaterial zug;
    zug.Name = "LastPfeilZug";
    zug.Diffuse = {Byte(202), Byte(24), 0, 1};
    zug.Specular = {1, 1, 1, 1};
    zug.Shininess = 128;
    lib.push_back(zug);
    // Copied after zug is complete, so it shares the specular colour and the shininess and differs
    // in name and diffuse colour.
    TMaterial quer = zug;
    quer.Name = "LastPfeilQuer";
    quer.Diffuse = {0, Byte(100), Byte(219), 1};
    lib.push_back(quer);
    TMaterial druck;
    druck.Name = "Druck";
    druck.Ambient = {1, 0.2, 0.2, 1};
    druck.Diffuse = {1, 0, 0, 0.619};
    druck.Emission = {1, 0, 0, 1};
    druck.Specular = {1, 0, 0, 1};
    druck.TransparentBlending = true;
    lib.push_back(druck);
    lib.push_back(Textured("Stuetze", {0.005, 0.005, 0.005}, ConcretePicture(7)));
    lib.push_back(ReinforcementMaterial("Bewehrung2", 6));
    lib.push_back(ReinforcementMaterial("Bewehrung3", 8));
    return lib;
}

// The result points into aLibrary and is valid only as long as that vector is neither changed nor
// destroyed.
const TMaterial* FindMaterial(const TMaterialLibrary& aLibrary, const std::string& aName) {
    const auto it = std::find_if(aLibrary.begin(), aLibrary.end(),
                                 [&](const TMaterial& aMaterial) { return aMaterial.Name == aName; });
    return it == aLibrary.end() ? nullptr : &*it;
}

TdmPZW::TdmPZW(ISettings& aUserSettings)
    : FUserSettings(&aUserSettings),
      FProject(std::make_unique<TProject>()),
      FMaterialLibrary(DrawingMaterials()),
      FMaterialLibraryGittertraeger{ReinforcementMaterial("Bewehrung", 0)} {
    // OnNotifyChangeDone is tested at each call, so it may be set or cleared at any time after
    // construction.
    FNotifyChangeManager.OnDone = [this] {
        if (OnNotifyChangeDone) OnNotifyChangeDone();
    };
}

TdmPZW::~TdmPZW() {
    // Frees the project while the notification manager still exists; by declaration order the
    // manager would be destroyed first.
    FProject.reset();
}

std::unique_ptr<TProject> TdmPZW::ReplaceProject(std::unique_ptr<TProject> aProject) {
    // After the swap the parameter holds the former project. The changed mark and the last changed
    // item are not reset here.
    FProject.swap(aProject);
    return aProject;
}

void TdmPZW::SetChanged(bool aValue) {
    // A store the program makes on its own (queued as no user action) is reported to the views
    // but is no edit: the project's changed mark stays as it was.
    if (!aValue || FNotifyChangeManager.IsUserActionNow()) FChanged = aValue;
    // Clearing the mark queues nothing.
    if (aValue) FNotifyChangeManager.QueueNotifyChange(FLastChangedItem, true, false);
}

void TdmPZW::ProjectChanged(int aItem) {
    // Must come before SetChanged, which queues FLastChangedItem; otherwise the previous item
    // would be reported.
    FLastChangedItem = aItem;
    SetChanged(true);
}

void TdmPZW::QueueNotifyChange(int aItem, bool aIsUserAction) {
    FNotifyChangeManager.QueueNotifyChange(aItem, aIsUserAction, false);
}

void TdmPZW::LoadFromRegistryEinstellungen(TPZWPosition& aPosition) {
    TPZWRegistry reg(*FUserSettings);
    // The defaults are looked up by the project's kind, so a project must exist here.
    reg.LoadFromRegistry(FProject->ProjektKennung());
    TEinstellung& e = *aPosition.FEinstellung;
    if (aPosition.IsBemessungsvorschriftEU()) {
        e.FVerlegeart = reg.Verlegeart;
        e.FAnkerdurchmesser = reg.Ankerdurchmesser;
        e.FZwischenelemente = reg.Zwischenelemente;
        e.FIsAeussererRundschnittCRkc = reg.IsAeussererRundschnittCRkc;
        e.FAeussererRundschnittCRkc = reg.AeussererRundschnittCRkc;
        e.FIsInnererRundschnittCRkc = reg.IsInnererRundschnittCRkc;
        e.FInnererRundschnittCRkc = reg.InnererRundschnittCRkc;
        e.FPositionSchienen = reg.PositionSchienen;
        e.FAbstandhalter = reg.Abstandhalter;
    } else if (aPosition.IsBemessungsvorschriftUS()) {
        e.FPositionSchienen = pstUnten;
    }
    // Comes last so that the national values replace the stored ones: for lsPL both coefficients
    // end as crk18div1_4, whatever the user's defaults held. Without language resources the stored
    // values stand.
    if (const TGetResources* resources = LanguageResources())
        ApplyLanguageDefaults(resources->Languageselect(), aPosition);
}

void TdmPZW::LoadFromRegistryEinstellungen() {
    if (TPZWPosition* position = GetCurrentPosition()) LoadFromRegistryEinstellungen(*position);
}

}  // namespace pzw
