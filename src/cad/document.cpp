/*
 * Keeps a drawing together: the tree of floors, groups and constructions, the lists of layers,
 * styles, line types, blocks and spaces, and plain pointers to the current items. Initialize
 * creates the view and ties its callbacks to the document, so mouse input arrives here and passes
 * on to FChoose, FFangControl and FZoom, while drawing comes back through Render and
 * DoAfterRender. Changes request a repaint through Draw, which just invalidates the view. Before
 * Initialize there is no view, and Draw, Zoom_Alles and UpdateTLimit do nothing.
 */
#include "cad/document.h"

#include <algorithm>
#include <optional>

#include "cad/choose.h"
#include "cad/fang_control.h"
#include "cad/zoom_control.h"

namespace pzw {

TCAD_Document::TCAD_Document()
    : Globals(this),
      Floors(nullptr, this),
      Layers(this),
      Styles(this),
      DimStyles(this),
      LTypes(this),
      Blockliste(this),
      PaperSpaces(this),
      ModelSpaces(this),
      Layouts(this),
      FChoose(std::make_unique<TCAD_Choose>(*this)),
      FZoom(std::make_unique<TCAD_Zoom>(*this)),
      FFangControl(std::make_unique<TCAD_Fang>(*this)) {
    // Runs in the body because the lists and tools are complete only there. The view is still
    // absent at this point.
    Globals.Initialize();
}

TCAD_Document::~TCAD_Document() {
    // The members are destroyed after this body. Clearing the plain pointers first keeps code that
    // runs meanwhile from following them to objects already gone.
    CurrentFloor = CurrentGroup = CurrentConstruction = nullptr;
    CurrentLayer = nullptr;
    CurrentStyle = nullptr;
    CurrentDimStyle = nullptr;
    CurrentLType = nullptr;
}

bool TCAD_Document::ShowMessage(TCadMessageKind aKind, const std::string& aText) const {
    // Without a handler the answer is false, the same as a handler that declines, so callers
    // cannot tell the two apart.
    return OnMessage ? OnMessage(aKind, aText) : false;
}

// Empties the document and, if asked, builds the standard floor. Pointers into the tree are
// dropped before the tree is cleared, and CurrentSpace stays null until the model spaces are ready
// again, so a limit update in between returns at once.
void TCAD_Document::New(bool aStandardFloor_anlegen) {
    CurrentSpace = nullptr;
    SelectedConstructions.clear();
    // The chosen entities go with the tree.
    FChoose->DoNoSelection();
    CurrentFloor = CurrentGroup = CurrentConstruction = nullptr;
    Floors.Clear();
    FInitialID = -100;
    if (FCADView) {
        FCADView->SetViewStatus(vsNothing);
        FCADView->ClientAreaCamera.Viewmemory().Clear();
    }
    if (aStandardFloor_anlegen) Globals.Initialize();
    Blockliste.Clear();
    Layers.Clear(aStandardFloor_anlegen);
    LTypes.Clear(aStandardFloor_anlegen);
    Styles.Clear(aStandardFloor_anlegen);
    DimStyles.Clear(aStandardFloor_anlegen);
    PaperSpaces.Clear();
    ModelSpaces.Clear();
    CurrentSpace = ModelSpaces.Get(0);
    Layouts.Clear();
    CurrentColIndex = 256;
    DrawingLimitsMin = TPoint3D{-200, -200, -200};
    DrawingLimitsMax = TPoint3D{200, 200, 200};
    HighlightedConstructions.clear();
    // A new position can be set only after the standard floor exists. Without that floor the
    // current floor, group and construction stay null, and the caller has to fill the tree and
    // choose a position.
    if (aStandardFloor_anlegen) {
        Floors.Initialize_Standard(kTypFloor);
        SetCurPosition(0, 0, 0);
        if (Layers.Count() > 0) CurrentLayer = &Layers.Items(0);
        if (LTypes.Count() > 0) CurrentLType = &LTypes.Items(0);
    }
    Draw();
}

// Makes one floor, group and construction current and drops the selection. If one index is out of
// range, the whole path falls back to 0, 0, 0 instead of keeping the valid part: floor 2 with a
// missing group 9 ends at the first floor. If the first path is incomplete too, the levels that
// are missing become null.
void TCAD_Document::SetCurPosition(int aFloorinx, int aGroupinx, int aCoinx) {
    SelectedConstructions.clear();
    auto at = [](TUniversalCADList* aList, int aIndex) -> TUniversalCADObject* {
        return aList && aIndex >= 0 && aIndex < aList->Count() ? &aList->Get(aIndex) : nullptr;
    };
    TUniversalCADObject* floor = at(&Floors, aFloorinx);
    TUniversalCADObject* group = floor ? at(floor->ChildList(), aGroupinx) : nullptr;
    TUniversalCADObject* construction = group ? at(group->ChildList(), aCoinx) : nullptr;
    if (!construction) {
        floor = at(&Floors, 0);
        group = floor ? at(floor->ChildList(), 0) : nullptr;
        construction = group ? at(group->ChildList(), 0) : nullptr;
    }
    CurrentFloor = floor;
    CurrentGroup = group;
    CurrentConstruction = construction;
    Draw();
}

int TCAD_Document::GetCurrentLayerIndex() const {
    // The position is looked up by ID on each call, so it stays right when the list is reordered.
    // Without a current layer it is -1.
    return CurrentLayer ? Layers.IndexOfID(CurrentLayer->ID()) : -1;
}

int TCAD_Document::GetCurrentLTypeIndex() const {
    return CurrentLType ? LTypes.IndexOfID(CurrentLType->ID()) : -1;
}

void TCAD_Document::TreeNodeAdded(int aID) {
    // Before the first search there is no set to maintain, and the search will collect this node
    // itself. Afterwards a node not reported here could have its ID given out twice.
    if (FTreeIDsValid) FTreeIDs.insert(aID);
}

// Searches downwards from FInitialID, past the IDs of the document, three of its lists and the
// tree nodes. The tree is walked once to fill a set, and later calls use that set. With a start of
// -100 and nodes -100 and -101 the result is -102, and the next search starts at -103, so an ID
// given out is not tried again until New resets the start.
int TCAD_Document::FindNextFreeID() {
    if (!FTreeIDsValid) {
        FTreeIDs.clear();
        Floors.ForEachNode([&](const TUniversalCADObject& n) { FTreeIDs.insert(n.ID()); });
        FTreeIDsValid = true;
    }
    int candidate = FInitialID;
    for (;;) {
        if (candidate == FUniobjectID) --candidate;
        if (candidate == Layers.UniObjectID()) --candidate;
        if (candidate == LTypes.UniObjectID()) --candidate;
        if (candidate == Blockliste.UniObjectID()) --candidate;
        if (!FTreeIDs.count(candidate)) break;
        --candidate;
    }
    FInitialID = candidate - 1;
    return candidate;
}

// True as soon as the layer of one entity is found in Layers by its ID. A construction without a
// list or with an empty one gives false.
bool TCAD_Document::IsThereAVisibleLayer(const TUniversalCADObject& aConstruction) const {
    const TCAD_EntityList* list = aConstruction.Entities();
    for (int i = 0; list && i < list->Count(); ++i)
        if (Layers.GetLayer_ByID(list->GetItem(i)->LayerID())) return true;
    return false;
}

// Shows one floor with its groups and constructions and hides the other floors. The flags below a
// hidden floor are left alone. An index outside the list hides every floor.
void TCAD_Document::OnlyIndexedFloorVisible(int aIndex) {
    for (int f = 0; f < Floors.Count(); ++f) {
        TUniversalCADObject& floor = Floors.Get(f);
        floor.SetVisible(f == aIndex);
        if (f != aIndex || !floor.ChildList()) continue;
        for (int g = 0; g < floor.ChildList()->Count(); ++g) {
            TUniversalCADObject& group = floor.ChildList()->Get(g);
            group.SetVisible(true);
            for (int c = 0; group.ChildList() && c < group.ChildList()->Count(); ++c)
                group.ChildList()->Get(c).SetVisible(true);
        }
    }
}

void TCAD_Document::Render(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    (void)renderSelf;
    (void)renderChildren;
    std::optional<TGLFrameTextures> frame;
    // Textures are created here only if the caller brought none and a GL context exists. A set
    // passed in stays with its owner and is not reset below.
    if (!rci.Textures && rci.GL) {
        frame.emplace(*rci.GL);
        rci.Textures = &*frame;
    }
    // The frame's textures go with this call, also when drawing throws.
    struct TResetTextures {
        TRenderContextInfo& rci;
        TGLFrameTextures* own;
        ~TResetTextures() {
            if (own && rci.Textures == own) rci.Textures = nullptr;
        }
    } reset{rci, frame ? &*frame : nullptr};
    // reset was declared after frame and is therefore destroyed before it, so rci.Textures is
    // cleared while the textures still exist. The tree is drawn in two passes that differ in the
    // parent draw state.
    Floors.Render(rci, TParentDrawStates::FromWord(256));
    Floors.Render(rci, TParentDrawStates::FromWord(512));
}

void TCAD_Document::ClearDocumentLTypeELists() {
    Floors.ClearLTypeELists();
    // Blocks keep their entities outside the floor tree, so they are cleared separately.
    for (int i = 0; i < Blockliste.Count(); ++i) Blockliste.GetItem(i)->EntityList().ClearAllLtypeELists();
}

// Stores the address without taking ownership, and adding a light twice has no effect. The light
// must be removed before it is destroyed, as ApplyLightSources follows the pointer.
void TCAD_Document::AddLightSource(TGLLightSource& aLight) {
    if (std::find(FLightSources.begin(), FLightSources.end(), &aLight) == FLightSources.end())
        FLightSources.push_back(&aLight);
}

void TCAD_Document::RemoveLightSource(const TGLLightSource& aLight) {
    std::erase(FLightSources, &aLight);
}

void TCAD_Document::ApplyLightSources(TGLFacade& aGL) const {
    // OpenGL guarantees eight fixed lights. Further ones stay in the list but are not applied;
    // they move up when an earlier light is removed.
    constexpr std::size_t kGLLights = 8;
    for (std::size_t i = 0; i < FLightSources.size() && i < kGLLights; ++i)
        ApplyLightSource(aGL, int(i), *FLightSources[i]);
}

}  // namespace pzw

namespace pzw {

// Creates the view and connects its events. The callbacks hold this and a reference to the view,
// so the document must keep its address while the view lives. A second call replaces the view, and
// CurrentView is set again at the end because it points into it.
void TCAD_Document::Initialize() {
    FCADView = std::make_unique<TCAD_View>();
    TCAD_View& view = *FCADView;
    view.SetScrollsVisible(false);
    view.UpdateLimit = [this](bool aTransformed, TCAD_ViewDimensions& aLimits) {
        UpdateTLimit(aTransformed, aLimits);
    };
    view.OnRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        Render(rci, renderSelf, renderChildren);
    };
    view.OnBeforeRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        DoBeforeRender(rci, renderSelf, renderChildren);
    };
    view.OnAfterRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        DoAfterRender(rci, renderSelf, renderChildren);
    };
    view.OnApplyLights = [this](TGLFacade& aGL) { ApplyLightSources(aGL); };
    view.OnPaint = [this] { Draw(); };
    view.OnMouseDown = [this](TViewMouseButton aButton, int aShift, int X, int Y) {
        DoCADViewMouseDown(aButton, aShift, X, Y);
    };
    view.OnMouseMove = [this](int aShift, int X, int Y) { DoCADViewMouseMove(aShift, X, Y); };
    view.OnMouseUp = [this](TViewMouseButton aButton, int aShift, int X, int Y) {
        DoCADViewMouseUp(aButton, aShift, X, Y);
    };
    view.OnCancelZoom = [this] { FZoom->Zoom_Cancel(); };
    view.OnButtonClick[vbZoomFenster] = [this, &view] {
        // The click arrives for both states of the button, and the tool starts only when it is
        // down.
        if (view.ButtonDown(vbZoomFenster)) FZoom->ZoomFenster_Start();
    };
    view.OnButtonClick[vbPan] = [this, &view] {
        if (view.ButtonDown(vbPan)) FZoom->Pan_Start();
    };
    // The rotate button turns sticky rotation with the mouse on and off.
    view.OnButtonClick[vbRotate] = [this, &view] {
        if (view.ButtonDown(vbRotate)) {
            if (FZoom->ArcballRotateTool)
                FZoom->Rotate_Start();
            else
                FZoom->RotateNew_Activate(true);
            return;
        }
        // Releasing the button ends both kinds of rotation, since ArcballRotateTool may have
        // changed after the start.
        FZoom->RotateNew_Deactivate();
        FZoom->Rotate_Stop();
        FZoom->Zoom_Cancel();
    };
    view.OnButtonClick[vbZoomAlles] = [this] { Zoom_Alles(); };
    view.OnButtonClick[vbZoomVorher] = [&view] { view.Zoom_Vorher(); };
    view.OnButtonClick[vbZoomGroesser] = [&view] { view.Zoom_Groesser(); };
    view.OnButtonClick[vbZoomKleiner] = [&view] { view.Zoom_Kleiner(); };
    view.OnButtonClick[vbOrigin] = [this, &view] {
        // The matrix is reset first so that the zoom fits the drawing in its new orientation.
        view.Reset_Matrix();
        Zoom_Alles();
    };
    CurrentView = &view.Info();
}

void TCAD_Document::Draw() {
    if (FCADView) FCADView->Invalidate();
}

void TCAD_Document::DrawAndReNewOldZoom() {
    Draw();
    Zoom_Alles();
}

void TCAD_Document::Zoom_Alles() {
    if (!FCADView) return;
    FCADView->CenterPicture();
    FCADView->Zoom_Alles(CurrentSpace);
}

void TCAD_Document::DoBeforeRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (OnBeforeRender) OnBeforeRender(rci, renderSelf, renderChildren);
}

// The selection rectangles and the caught point are drawn after the scene. They need a GL context;
// the outside handler is called last and even without one.
void TCAD_Document::DoAfterRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    if (rci.GL) {
        if (FZoom->ZoomStatus() == zsWindow_TO) FZoom->RenderZoomrect(*rci.GL);
        if (FChoose->ChooseStatus() == csWindow_TO) FChoose->RenderZoomrect(*rci.GL);
        if (FFangControl->Fangstatus() == fsWindow_TO) FFangControl->RenderZoomrect(*rci.GL);
        if (FFangControl->PunktGefangen()) FFangControl->RenderFangPoint(*rci.GL);
    }
    if (OnAfterRender) OnAfterRender(rci, renderSelf, renderChildren);
}

// The outside handler sees each press first. Then FChoose, FFangControl and FZoom are asked in
// this order until one sets handled, so a selection in progress takes the press before zooming
// can.
void TCAD_Document::DoCADViewMouseDown(TViewMouseButton aButton, int aShift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(aButton, aShift, X, Y);
    bool handled = false;
    FChoose->HandleMouseDown(aButton, aShift, X, Y, handled);
    if (!handled) FFangControl->HandleMouseDown(aButton, aShift, X, Y, handled);
    if (!handled) FZoom->HandleMouseDown(aButton, aShift, X, Y, handled);
}

// Moves are ignored until the view is initialized. The tools are asked in the same order as for a
// press, but the outside handler and Moving get the move even if a tool has handled it.
void TCAD_Document::DoCADViewMouseMove(int aShift, int X, int Y) {
    if (!FCADView || !FCADView->initialized()) return;
    bool handled = false;
    FChoose->HandleMouseMove(aShift, X, Y, handled);
    if (!handled) FFangControl->HandleMouseMove(aShift, X, Y, handled);
    if (!handled) FZoom->HandleMouseMove(aShift, X, Y, handled);
    if (OnMouseMoving) OnMouseMoving(aShift, X, Y);
    FFangControl->Moving().MouseMove(X, Y);
}

// A release goes to every tool without a handled flag, so that whichever one was active can
// finish. The outside handler comes last and sees the result.
void TCAD_Document::DoCADViewMouseUp(TViewMouseButton aButton, int aShift, int X, int Y) {
    FZoom->HandleMouseUp(aButton, aShift, X, Y);
    FChoose->HandleMouseUp();
    FFangControl->HandleMouseUp();
    FFangControl->Moving().MouseUp();
    if (OnMouseUp) OnMouseUp(aButton, aShift, X, Y);
}

void TCAD_Document::SaveFangOptions() {
    // Each call adds one entry, and RestoreFangOptions takes the newest back, so calls can be
    // nested but must be paired. The search type is kept in one byte.
    FFangStack.push_back(TFangStackItem{ShowAttribs, FZoom->ZoomDetailAvailable,
                                        static_cast<std::uint8_t>(FFangControl->SearchType()),
                                        FZoom->Brennweite()});
    FFangControl->SetSearchType(FFangControl->SearchType());
}

void TCAD_Document::RestoreFangOptions() {
    if (FFangStack.empty()) return;
    // A copy is needed, as a reference to the last entry would dangle after pop_back.
    const TFangStackItem item = FFangStack.back();
    FFangStack.pop_back();
    ShowAttribs = item.ShowAttribs;
    FFangControl->SetSearchType(static_cast<TCADSearch_Type>(item.SearchType));
    FZoom->ZoomDetailAvailable = item.ZoomAvailable;
    FZoom->SetBrennweite(item.Brennweite);
}

void TCAD_Document::ContinueEvents() {
    if (FChoose->ChooseStatus() == csWindow_FROM) FChoose->ChooseFenster_Start();
}

// Finds the current space by comparing addresses in the list instead of casting it. The result is
// null when a paper space is current or none is.
const TCAD_ModelSpace* TCAD_Document::CurrentModelSpace() const {
    for (int i = 0; i < ModelSpaces.Count(); ++i)
        if (ModelSpaces.Get(i) == CurrentSpace) return ModelSpaces.Get(i);
    return nullptr;
}

const TCAD_PaperSpace* TCAD_Document::CurrentPaperSpace() const {
    for (int i = 0; i < PaperSpaces.Count(); ++i)
        if (PaperSpaces.Get(i) == CurrentSpace) return PaperSpaces.Get(i);
    return nullptr;
}

// Measures the current space, stores the result as the drawing limits and passes it to the view.
// Without a view or a current space, or if the space is in neither list, aLimits stays untouched.
void TCAD_Document::UpdateTLimit(bool ATransformed, TCAD_ViewDimensions& ACADLimits) {
    if (!FCADView || !CurrentSpace) return;
    constexpr double kStart = 2147483647.0;
    // The box starts inside out, with the minimum at the largest value and the maximum at the
    // smallest, so the first point found replaces both.
    TPoint3D emin{kStart, kStart, kStart}, emax{-kStart, -kStart, -kStart};
    const TCAD_PaperSpace* paper = nullptr;
    bool model = false;
    for (int i = 0; i < ModelSpaces.Count(); ++i) model = model || ModelSpaces.Get(i) == CurrentSpace;
    for (int i = 0; i < PaperSpaces.Count() && !model; ++i) {
        if (PaperSpaces.Get(i) == CurrentSpace) paper = PaperSpaces.Get(i);
    }
    if (model) {
        Floors.UpdateLimits(emax, emin, true);
    } else if (paper) {
        // A paper space that reports no extents leaves the earlier limits in force.
        if (!paper->EntityList().max_min_extents(emax, emin)) return;
    } else {
        return;
    }
    // A box still at its start value means that nothing was measured. A cube from -200 to 200 then
    // gives the view something to fit.
    if (emin.x == kStart || emax.y == -kStart) {
        DrawingLimitsMin = TPoint3D{-200, -200, -200};
        DrawingLimitsMax = TPoint3D{200, 200, 200};
    } else {
        DrawingLimitsMin = emin;
        DrawingLimitsMax = emax;
    }
    TCAD_ViewDimensions drawing;
    drawing.Init(DrawingLimitsMax.x, DrawingLimitsMax.y, DrawingLimitsMax.z, DrawingLimitsMin.x,
                 DrawingLimitsMin.y, DrawingLimitsMin.z);
    if (!ATransformed) {
        ACADLimits.Assign(drawing);
        return;
    }
    // The corners of the box are mapped one by one, since a rotation can make other corners the
    // extreme ones. A paper space uses its own OCS, the model that of the view.
    ACADLimits = MappedLimits(drawing.GetCubePoints(), paper ? paper->OCS() : FCADView->GetCurrentOCS());
}

}  // namespace pzw
