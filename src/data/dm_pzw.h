// The application data module: the project, the change notification, the last edited item and
// the changed flag, the user's default settings for positions, and the materials the drawings
// use. One instance lives as long as the program; main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/notify_change_manager.h"
#include "parameter/model/project.h"

namespace pzw {

class ISettings;

// A material of the drawings as plain data: RGBA colours in 0..1, shininess 0..128, whether it
// blends transparently, its texture picture and the scale of the texture (no texture: HasTexture
// false and an empty picture).
struct TMaterialColor {
    double R = 0;
    double G = 0;
    double B = 0;
    double A = 1;
    friend bool operator==(const TMaterialColor&, const TMaterialColor&) = default;
};
// RGBA bytes, four per pixel, rows from the bottom.
struct TMaterialTexture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Rgba;
};
struct TMaterial {
    std::string Name;
    // The usual material defaults of a scene graph.
    TMaterialColor Ambient{0.2, 0.2, 0.2, 1};
    TMaterialColor Diffuse{0.8, 0.8, 0.8, 1};
    TMaterialColor Emission{0, 0, 0, 1};
    TMaterialColor Specular{0, 0, 0, 1};
    int Shininess = 0;
    bool TransparentBlending = false;
    bool HasTexture = false;
    TMaterialTexture Texture;
    std::array<double, 3> TextureScale{1, 1, 1};
};
using TMaterialLibrary = std::vector<TMaterial>;

// The fourteen materials of the drawings, as every data module holds them.
TMaterialLibrary DrawingMaterials();

// The material of aLibrary named aName; null when there is none.
const TMaterial* FindMaterial(const TMaterialLibrary& aLibrary, const std::string& aName);

// How often the windows' shared reactions ran (the change path is checked with these: once
// per delivered item); counted where they run, never stored.
struct TChangeCounts {
    int PlausibilityRefreshes = 0;
    int StartTabReactions = 0;
    int DrawingRebuilds = 0;
    // Called by the change handler just before it tells the windows of an item (false) and
    // right after (true), once around the main window's own reaction to the item (such as the
    // pages bound anew after a code switch), the pages and the open dialog, and once around the
    // other forms (the start tab, the graphics window, the recent files), so that what the
    // windows change or queue meanwhile can be seen; unset in the program.
    std::function<void(bool aPagesTold)> AroundPages;
};

class TdmPZW {
  public:
    // aUserSettings: the user's settings store, read by LoadFromRegistryEinstellungen; it must
    // outlive the module.
    explicit TdmPZW(ISettings& aUserSettings);
    ~TdmPZW();
    TdmPZW(const TdmPZW&) = delete;
    TdmPZW& operator=(const TdmPZW&) = delete;

    TProject& Project() { return *FProject; }
    // Puts aProject in place of the project and hands the former one back: a file is read into
    // a project of its own, which replaces the open one only when it was read whole.
    std::unique_ptr<TProject> ReplaceProject(std::unique_ptr<TProject> aProject);
    TPZWPosition* GetCurrentPosition() { return FProject ? FProject->GetCurrentPosition() : nullptr; }
    void SetCurrentPosition(TPZWPosition* aValue) {
        if (FProject) FProject->SetCurrentPosition(aValue);
    }

    int LastChangedItem() const { return FLastChangedItem; }
    void SetLastChangedItem(int aValue) { FLastChangedItem = aValue; }
    bool Changed() const { return FChanged; }
    // Stores the flag; true queues LastChangedItem as a user action. Under the no-user-action
    // override true queues the item as no user action and leaves the flag as it was.
    void SetChanged(bool aValue);
    // LastChangedItem := aItem, then SetChanged(true).
    void ProjectChanged(int aItem);
    // Marks the project changed without a notification: the new results of a calculation are
    // work to keep, but no edit the views would react to.
    void MarkChanged() { FChanged = true; }
    // Queues a notification without touching Changed or LastChangedItem.
    void QueueNotifyChange(int aItem, bool aIsUserAction);
    void SetNoUserActionOverride(bool aValue) { FNotifyChangeManager.NoUserActionOverride = aValue; }

    // The change handler the main window installs (held by the manager).
    TNotifyChangeManager::TNotifyChange& OnChange() { return FNotifyChangeManager.OnChange; }
    // Called after each delivery loop when set.
    std::function<void()> OnNotifyChangeDone;
    TNavBarGroupType ActiveNavBarGroup = TNavBarGroupType::None;
    TNotifyChangeManager& NotifyChangeManager() { return FNotifyChangeManager; }
    TChangeCounts Counts;

    // The user's default settings of the project's kind copied into aPosition's settings
    // (European and Swiss codes); for the US and Canadian codes only the rails go to the
    // bottom. The national defaults of the program's language follow (a new position's).
    void LoadFromRegistryEinstellungen(TPZWPosition& aPosition);
    void LoadFromRegistryEinstellungen();
    // The user's settings store (the per-user defaults of the settings record).
    ISettings& UserSettings() const { return *FUserSettings; }

    const TMaterialLibrary& MaterialLibrary() const { return FMaterialLibrary; }
    const TMaterialLibrary& MaterialLibraryGittertraeger() const { return FMaterialLibraryGittertraeger; }

  private:
    ISettings* FUserSettings;
    std::unique_ptr<TProject> FProject;
    TNotifyChangeManager FNotifyChangeManager;
    int FLastChangedItem = -1;
    bool FChanged = false;
    TMaterialLibrary FMaterialLibrary;
    TMaterialLibrary FMaterialLibraryGittertraeger;
};

}  // namespace pzw
