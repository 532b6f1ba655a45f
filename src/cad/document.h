// The CAD document: symbol tables, header values, the object tree, blocks and spaces, the
// current objects new entities take, and the object IDs it hands out.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "cad/block.h"
#include "cad/cad_messages.h"
#include "cad/cad_view.h"
#include "cad/dim_style.h"
#include "cad/entity.h"
#include "cad/globals.h"
#include "cad/glyph_cache.h"
#include "cad/layer.h"
#include "cad/ltype.h"
#include "cad/materials.h"
#include "cad/object_tree.h"
#include "cad/spaces.h"
#include "cad/text_style.h"
#include "platform/file_faults.h"

namespace pzw {

enum TCADFang_Style : std::uint8_t {
    fsFangBold,
    fsRedAndGrey,
    fsBlinking,
    fsRed_and_Bold,
    fsBlendedAndBold,
    fsBlendedAndBold_OnlyBlendTextures
};

// How the snap controller shows selected and highlighted constructions (colour indexes).
struct TCADFangAppearance {
    TCADFang_Style FangStyle = fsRedAndGrey;
    std::uint8_t SelectionColorBlendIntensity = 128;
    std::int32_t SelectionColor = 1;
    std::int32_t HighlightColor = 11;
    std::int32_t NotSelectionColor = 9;
};

// What the document knows of the view it is shown in: its size in pixels and the mapping of
// drawing points to window pixels.
struct TCADViewInfo {
    int Width = 0;
    int Height = 0;
    std::function<TWinPoint(const TPoint3D&)> CAD_to_Screen;
};

class ICadExchangeApplication;
class TCAD_Choose;
class TCAD_Fang;
class TCAD_Zoom;

class TCAD_Document {
  public:
    TCAD_Document();
    ~TCAD_Document();
    TCAD_Document(const TCAD_Document&) = delete;
    TCAD_Document& operator=(const TCAD_Document&) = delete;

    int UniObjectID() const { return FUniobjectID; }

    // Starts over; with true the standard table entries, the standard model space and the tree
    // floor "Standard" > group "Standard" > construction "Standard".
    void New(bool aStandardFloor_anlegen);

    TUniversalCADObject* CurrentFloor = nullptr;
    TUniversalCADObject* CurrentGroup = nullptr;
    TUniversalCADObject* CurrentConstruction = nullptr;
    std::int16_t CurrentColIndex = 256;
    TCAD_Layer* CurrentLayer = nullptr;
    TCAD_Style* CurrentStyle = nullptr;
    TCAD_DimStyle* CurrentDimStyle = nullptr;
    TCAD_LType* CurrentLType = nullptr;
    std::string CurrentEntityhandle;
    // The current space: the standard model space after New.
    const void* CurrentSpace = nullptr;
    TPoint3D CurrentWCS;
    TPoint3D DrawingLimitsMin{-200, -200, -200}, DrawingLimitsMax{200, 200, 200};

    // The constructions the user selected or the program highlights, by ID.
    std::vector<int> SelectedConstructions;
    std::vector<int> HighlightedConstructions;
    TCADFangAppearance Fang;
    // The view showing the document; none while it is not shown.
    const TCADViewInfo* CurrentView = nullptr;

    // ---- the mouse controllers ----
    // Window selection, snap and pick, zoom; each mouse event is offered to them in this order.
    TCAD_Choose& ChooseControl() const { return *FChoose; }
    TCAD_Fang& FangControl() const { return *FFangControl; }
    TCAD_Zoom& ZoomControl() const { return *FZoom; }
    // The mapping of drawing points to window pixels and the object matrix the controllers pick
    // with; while the mapping is empty, the view's.
    coord_convert ScreenMapping;
    Matrix ScreenOCS = IdentityMatrix;
    bool ShowAttribs = false;
    // Saves and restores the attribute display, the zoom-to-detail flag, the pick search type and
    // the focal length (a zoom window or the pan tool runs meanwhile); restoring from an empty
    // stack changes nothing.
    void SaveFangOptions();
    void RestoreFangOptions();
    // Re-arms a window selection that waits for its first corner.
    void ContinueEvents();
    // The current space as model space or as paper space; null when it is of the other kind.
    const TCAD_ModelSpace* CurrentModelSpace() const;
    const TCAD_PaperSpace* CurrentPaperSpace() const;
    // The view's mouse events: to OnMouseDown first, then to the controllers; moves to the
    // controllers, then OnMouseMoving; releases to the controllers, then OnMouseUp.
    void DoCADViewMouseDown(TViewMouseButton aButton, int aShift, int X, int Y);
    void DoCADViewMouseMove(int aShift, int X, int Y);
    void DoCADViewMouseUp(TViewMouseButton aButton, int aShift, int X, int Y);

    // Receives the kernel's messages; without a hook warnings are dropped and confirmations
    // answered No.
    TCadMessageHook OnMessage;
    bool ShowMessage(TCadMessageKind aKind, const std::string& aText) const;
    // A warning with the text aId of the kernel's texts.
    void Warn(int aId, std::string_view aBuiltIn) const {
        ShowMessage(TCadMessageKind::mkWarning, CadText(aId, aBuiltIn));
    }

    // Floor, group and construction by index; the first of each when any index fails.
    void SetCurPosition(int aFloorinx, int aGroupinx, int aCoinx);
    int GetCurrentLayerIndex() const;
    int GetCurrentLTypeIndex() const;
    // The next free object ID, counting down from -100.
    int FindNextFreeID();
    bool IsThereAVisibleLayer(const TUniversalCADObject& aConstruction) const;
    void OnlyIndexedFloorVisible(int aIndex);
    // The tree twice: the opaque pass (256), then the transparent pass (512). The materials'
    // textures are loaded for this frame (unless the caller gave it its own) and deleted after it.
    void Render(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // Writes the document as a DWG/DXF file through the exchange application: header values,
    // tables, blocks, the tree (with aKeepStructure one block and one reference per
    // construction); with aScale other than 1 the model space is scaled about its origin. The
    // save-format code goes to the application unchanged. 0, or -1 when anything failed; the
    // reason goes to OnMessage as a warning and its kind to LastSaveFault. The first form uses
    // our own DXF writer.
    int SaveToDXF(const std::string& aFileName, bool aKeepStructure, int aSaveType, double aScale);
    int SaveToDXF(ICadExchangeApplication& aHost, const std::string& aFileName, bool aKeepStructure,
                  int aSaveType, double aScale);
    // Why the last SaveToDXF failed (Unknown after one that did not).
    TFileFault LastSaveFault = TFileFault::Unknown;
    // Reads a DXF file into the document: the tree emptied and the standard entries made anew
    // (New), then the file's header values, its layers and the objects of its model space into
    // the first construction (dimensions, lines, multi-line texts, leaders, lightweight
    // polylines). 0, or -1 when the file could not be read (the reason goes to OnMessage as a
    // warning). The first form uses our own DXF reader.
    int LoadFromDXF(const std::string& aFileName);
    int LoadFromDXF(ICadExchangeApplication& aHost, const std::string& aFileName);
    // Every entity list of the tree and the blocks drops its line-type pieces.
    void ClearDocumentLTypeELists();

    // The lights of the document's view (not owned), in the order they came: light entities
    // register their light when they join a list of the document and take it back when they go.
    void AddLightSource(TGLLightSource& aLight);
    void RemoveLightSource(const TGLLightSource& aLight);
    const std::vector<TGLLightSource*>& LightSources() const { return FLightSources; }
    // GL lights 0 to 7 from the first eight registered lights, under the current model-view
    // matrix; nothing without lights.
    void ApplyLightSources(TGLFacade& aGL) const;

    // ---- the view ----
    // Creates the document's view (scroll bars hidden) and binds its events: limits, render
    // hooks, lights and the navigation buttons. New is to follow. A window shows the view.
    void Initialize();
    // The view; null until Initialize.
    TCAD_View* CADView() const { return FCADView.get(); }
    // The view's limit event: the extents of the visible entities of the current space (-200 to
    // 200 on every axis when there are none) kept as the drawing limits; with ATransformed
    // their corners mapped into the view's frame, else the drawing limits as they are.
    void UpdateTLimit(bool ATransformed, TCAD_ViewDimensions& ACADLimits);
    // Repaints the view.
    void Draw();
    void DrawAndReNewOldZoom();
    // Zoom to everything: the scroll bars to the middle, then the view fits the current space.
    void Zoom_Alles();
    // The view's mouse events, passed on (the snap, selection and zoom controllers take their
    // share first once they exist).
    TViewMouseEvent OnMouseDown, OnMouseUp;
    TViewMoveEvent OnMouseMoving;
    // Called at the start and the end of every frame (after the tree, before the overlays).
    TGLOnBaseRootRender OnBeforeRender, OnAfterRender;
    void DoBeforeRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    void DoAfterRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);

    // The vector-font and glyph cache of the document's texts.
    TFontManager& FontManager() const { return *FGLFontManager; }

  private:
    // Declared first, so that it goes last.
    std::unique_ptr<TCAD_View> FCADView;
    // Declared before every entity holder: texts return their font entries when they go.
    std::unique_ptr<TFontManager> FGLFontManager = std::make_unique<TFontManager>();
    // Declared before every entity holder, so that lights leaving with their entities find it.
    std::vector<TGLLightSource*> FLightSources;

  public:
    // Declared before every entity holder: entities return their colour objects when they go.
    TQMTCADColors ColorLibrary;
    TCAD_Globals Globals;
    // The document's own materials, which entities take by the name of their private brush;
    // empty until a host gives it some (entities then draw in their colours alone).
    TGLMaterialLibrary MaterialLibrary;
    TUniversalCADList Floors;
    TCAD_LayerList Layers;
    TCAD_StyleList Styles;
    TCAD_DimStyleList DimStyles;
    TCAD_LTypeList LTypes;
    TCAD_BlockList Blockliste;
    TCAD_PaperSpaceList PaperSpaces;
    TCAD_ModelSpaceList ModelSpaces;
    TCAD_LayoutList Layouts;

    // The tree tells the document about changes so that FindNextFreeID needs no tree walk per
    // new node: a node made with a fresh ID is added to the known IDs, any other change makes
    // the next request collect them anew.
    void TreeChanged() { FTreeIDsValid = false; }
    void TreeNodeAdded(int aID);

  private:
    struct TFangStackItem {
        bool ShowAttribs;
        bool ZoomAvailable;
        std::uint8_t SearchType;
        std::uint16_t Brennweite;
    };
    std::vector<TFangStackItem> FFangStack;
    std::unique_ptr<TCAD_Choose> FChoose;
    std::unique_ptr<TCAD_Zoom> FZoom;
    std::unique_ptr<TCAD_Fang> FFangControl;
    int FUniobjectID = -1;
    int FInitialID = -100;
    std::unordered_set<int> FTreeIDs;
    bool FTreeIDsValid = false;
};

}  // namespace pzw
