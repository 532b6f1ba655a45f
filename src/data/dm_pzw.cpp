#include "data/dm_pzw.h"

#include <algorithm>

#include "data/pzw_registry.h"

namespace pzw {

namespace {

constexpr double Byte(int aValue) {
    return aValue / 255.0;
}

TMaterial Textured(const std::string& aName, std::array<double, 3> aScale) {
    TMaterial m;
    m.Name = aName;
    m.HasTexture = true;
    m.TextureScale = aScale;
    return m;
}

TMaterial ReinforcementMaterial(const std::string& aName, bool aTexture) {
    TMaterial m;
    m.Name = aName;
    m.Ambient = {0.2, 0.2, 0.2, 0.627};
    m.Diffuse = {0.8, 0.8, 0.8, 0.698};
    m.HasTexture = aTexture;
    return m;
}

TMaterialLibrary DrawingMaterials() {
    TMaterialLibrary lib;
    TMaterial beton = Textured("Beton", {0.005, 0.005, 0.005});
    beton.Ambient = {0.2, 0.2, 0.2, 0.405};
    beton.Diffuse = {0.8, 0.8, 0.8, 0.4};
    beton.TransparentBlending = true;
    lib.push_back(beton);
    TMaterial kante = Textured("Betonkante", {0.005, 0.005, 0.005});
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
    lib.push_back(ReinforcementMaterial("Bewehrung", true));
    lib.push_back(Textured("Gewindestab", {1, 5, 1}));
    lib.push_back(Textured("Mutter", {0.1, 0.1, 0.1}));
    lib.push_back(Textured("Anbauteil", {0.01, 0.01, 0.01}));
    lib.push_back(Textured("Scheibe", {0.1, 0.1, 0.1}));
    TMaterial zug;
    zug.Name = "LastPfeilZug";
    zug.Diffuse = {Byte(202), Byte(24), 0, 1};
    zug.Specular = {1, 1, 1, 1};
    zug.Shininess = 128;
    lib.push_back(zug);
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
    lib.push_back(Textured("Stuetze", {0.005, 0.005, 0.005}));
    lib.push_back(ReinforcementMaterial("Bewehrung2", true));
    lib.push_back(ReinforcementMaterial("Bewehrung3", true));
    return lib;
}

}  // namespace

const TMaterial* FindMaterial(const TMaterialLibrary& aLibrary, const std::string& aName) {
    const auto it = std::find_if(aLibrary.begin(), aLibrary.end(),
                                 [&](const TMaterial& aMaterial) { return aMaterial.Name == aName; });
    return it == aLibrary.end() ? nullptr : &*it;
}

TdmPZW::TdmPZW(ISettings& aUserSettings)
    : FUserSettings(&aUserSettings),
      FProject(std::make_unique<TProject>()),
      FMaterialLibrary(DrawingMaterials()),
      FMaterialLibraryGittertraeger{ReinforcementMaterial("Bewehrung", false)} {
    FNotifyChangeManager.OnDone = [this] {
        if (OnNotifyChangeDone) OnNotifyChangeDone();
    };
}

TdmPZW::~TdmPZW() {
    FProject.reset();
}

std::unique_ptr<TProject> TdmPZW::ReplaceProject(std::unique_ptr<TProject> aProject) {
    FProject.swap(aProject);
    return aProject;
}

void TdmPZW::SetChanged(bool aValue) {
    // A store the program makes on its own (queued as no user action) is reported to the views
    // but is no edit: the project's changed mark stays as it was.
    if (!aValue || FNotifyChangeManager.IsUserActionNow()) FChanged = aValue;
    if (aValue) FNotifyChangeManager.QueueNotifyChange(FLastChangedItem, true, false);
}

void TdmPZW::ProjectChanged(int aItem) {
    FLastChangedItem = aItem;
    SetChanged(true);
}

void TdmPZW::QueueNotifyChange(int aItem, bool aIsUserAction) {
    FNotifyChangeManager.QueueNotifyChange(aItem, aIsUserAction, false);
}

void TdmPZW::LoadFromRegistryEinstellungen(TPZWPosition& aPosition) {
    TPZWRegistry reg(*FUserSettings);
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
}

void TdmPZW::LoadFromRegistryEinstellungen() {
    if (TPZWPosition* position = GetCurrentPosition()) LoadFromRegistryEinstellungen(*position);
}

}  // namespace pzw
