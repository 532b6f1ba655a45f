/*
 * Lets the user choose entities by dragging a window: the first left click fixes a corner, mouse
 * moves stretch a rubber band, and the second click searches the document's floors into the choose
 * list. FChoose_Status carries this from csWindow_FROM through csWindow_TO to csNothing, and the
 * mouse handlers ignore events outside that path. The list stores plain pointers and sets or
 * clears the chosen mark as entities enter and leave it.
 */
#include "cad/choose.h"

#include <algorithm>
#include <cmath>

#include "cad/document.h"
#include "cad/entity.h"
#include "cad/fang_control.h"
#include "cad/gl_facade.h"

namespace pzw {

// ---- rubber band and controller base ---------------------------------------------------------

TPoint WholePixel(const TPoint3D& aPoint) {
    // nearbyint follows the current rounding mode; by default halves go to the even number, so 2.5
    // becomes 2 and 3.5 becomes 4.
    return TPoint{static_cast<std::int32_t>(std::nearbyint(aPoint.x)),
                  static_cast<std::int32_t>(std::nearbyint(aPoint.y))};
}

void TZoomrect::Render(TGLFacade& aGL, int aWidth, int aHeight) const {
    if (!FDragging || aWidth <= 0 || aHeight <= 0) return;
    BeginPixelOverlay(aGL, 3);
    const double w = aWidth, h = aHeight;
    // Maps window pixels to the range -1 to 1 and turns y upwards: in an 800 x 600 view pixel
    // (200, 150) becomes (-0.5, 0.5).
    auto vertex = [&](double px, double py) { aGL.Vertex3d(2 * px / w - 1, 2 * (h - py) / h - 1, 0); };
    aGL.Begin(GL_LINE_LOOP);
    vertex(ZoomStartPoint.X, ZoomStartPoint.Y);
    vertex(ZoomStartPoint.X, ZoomEndPoint.Y);
    vertex(ZoomEndPoint.X, ZoomEndPoint.Y);
    vertex(ZoomEndPoint.X, ZoomStartPoint.Y);
    aGL.End();
    EndPixelOverlay(aGL);
}

void TCustomZoomRect::RenderZoomrect(TGLFacade& aGL) const {
    if (const TCAD_View* view = FDocument->CADView())
        FZoomRect.Render(aGL, view->ViewerWidth(), view->ViewerHeight());
}

void TCustomZoomRect::PrepareZoomrect(TPoint aPoint) {
    FZoomRect.ZoomEndPoint = aPoint;
    FZoomRect.BeginDrag();
    FDocument->Draw();
}

TFangContextInfo TCustomZoomRect::PickContext() {
    // The result points at FPickOCS instead of holding the matrix, so it is valid no longer than
    // this controller, and the next call changes the matrix under it. A ScreenMapping set in the
    // document takes precedence over the view.
    TFangContextInfo fci;
    fci.Fangrectwidth = FangRectWidth;
    if (FDocument->ScreenMapping) {
        fci.map_fn = FDocument->ScreenMapping;
        FPickOCS = FDocument->ScreenOCS;
    } else if (TCAD_View* view = FDocument->CADView()) {
        fci.map_fn = [view](const TPoint3D& p, pMatrix m) { return view->CAD_to_Screen(p, m); };
        FPickOCS = view->GetCurrentOCS();
    }
    fci.OCS = &FPickOCS;
    return fci;
}

// ---- chosen entities -------------------------------------------------------------------------

int TCAD_ChooseList::Add(TCAD_Entity* aEntity) {
    FList.push_back(aEntity);
    if (aEntity) aEntity->SetChoosed(true);
    return Count() - 1;
}

void TCAD_ChooseList::Delete(int aIndex) {
    // Remove relies on this test: IndexOf gives -1 for an entity that is not in the list.
    if (aIndex < 0 || aIndex >= Count()) return;
    if (TCAD_Entity* e = FList[static_cast<std::size_t>(aIndex)]) e->SetChoosed(false);
    FList.erase(FList.begin() + aIndex);
}

void TCAD_ChooseList::Clear() {
    // Going backwards, each erase takes the last element and moves no others. Delete touches the
    // entities to unmark them, so they must still exist here, also when the destructor calls this.
    for (int i = Count() - 1; i >= 0; --i) Delete(i);
}

int TCAD_ChooseList::IndexOf(const TCAD_Entity* aEntity) const {
    const auto it = std::find(FList.begin(), FList.end(), aEntity);
    return it == FList.end() ? -1 : static_cast<int>(it - FList.begin());
}

TCAD_Entity* TCAD_ChooseList::GetItem(int aIndex) const {
    if (aIndex < 0 || aIndex >= Count()) return nullptr;
    return FList[static_cast<std::size_t>(aIndex)];
}

void TCAD_ChooseList::SetItem(int aIndex, TCAD_Entity* aValue) {
    if (aIndex < 0 || aIndex >= Count()) return;
    TCAD_Entity*& slot = FList[static_cast<std::size_t>(aIndex)];
    // Unmarking comes first, so that putting an entity into the slot it already holds leaves it
    // marked.
    if (slot) slot->SetChoosed(false);
    slot = aValue;
    if (slot) slot->SetChoosed(true);
}

void TCAD_ChooseList::NotifyChangeAllEntities() const {
    for (TCAD_Entity* e : FList)
        if (e) e->NotifyChange(nullptr);
}

void TCAD_ChooseList::Move_AllEntities(const TPoint3D& Relativ) const {
    for (TCAD_Entity* e : FList)
        if (e) e->Move_(Relativ);
}

// ---- window selection ------------------------------------------------------------------------

void TCAD_Choose::ChooseFenster_Point(const TPoint3D& aPoint) {
    if (FChoose_Status == csWindow_FROM) {
        FP1 = aPoint;
        ZoomRect().ZoomStartPoint = WholePixel(aPoint);
        ZoomRect().ZoomEndPoint = ZoomRect().ZoomStartPoint;
        FChoose_Status = csWindow_TO;
    } else if (FChoose_Status == csWindow_TO) {
        // A window without width or height starts no search, but the second click ends the mode
        // all the same.
        if (aPoint.x != FP1.x && aPoint.y != FP1.y) ChooseFenster(WholePixel(FP1), WholePixel(aPoint));
        ChooseFenster_Stop();
    }
}

void TCAD_Choose::ChooseFenster(TPoint P1, TPoint P2) {
    const TFangContextInfo fci = PickContext();
    // The vertical direction has no influence, and equal X values count as left to right.
    const bool crossing = P1.X > P2.X;
    TCAD_Document& doc = Document();
    const std::vector<int>& selected = doc.SelectedConstructions;
    if (selected.empty()) {
        FChooseSelection.Clear();
        if (crossing)
            doc.Floors.FindEntities_TouchedRect(fci, P1, P2, FChooseSelection);
        else
            doc.Floors.FindEntities_InsideRect(fci, P1, P2, FChooseSelection);
        return;
    }
    // An ID that no longer leads to an object is skipped.
    auto each = [&](auto aSearch) {
        for (int id : selected)
            if (const TUniversalCADObject* c = doc.Floors.SearchObjectByID(id, false)) aSearch(*c);
    };
    if (crossing)
        each(
            [&](const TUniversalCADObject& c) { c.FindEntities_TouchedRect(fci, P1, P2, FChooseSelection); });
    each([&](const TUniversalCADObject& c) { c.FindEntities_InsideRect(fci, P1, P2, FChooseSelection); });
}

void TCAD_Choose::ChooseFenster_Stop() {
    // Status and drag are reset before the redraw, so that the new picture comes without the
    // rubber band.
    FChoose_Status = csNothing;
    if (TCAD_View* view = Document().CADView()) view->SetViewStatus(vsNothing);
    ZoomRect().Enddrag();
    Document().Draw();
}

void TCAD_Choose::ChooseCancel() {
    if (FChoose_Status == csWindow_FROM || FChoose_Status == csWindow_TO) ChooseFenster_Stop();
    FChoose_Status = csNothing;
}

void TCAD_Choose::HandleMouseDown(TViewMouseButton aButton, int, int X, int Y, bool& aHandled) {
    if (aButton != mbLeft) return;
    if (FChoose_Status == csWindow_FROM || FChoose_Status == csWindow_TO) {
        ChooseFenster_Point(TPoint3D{double(X), double(Y), 0});
        // Set for a consumed click and otherwise left alone, so the caller has to initialise it.
        aHandled = true;
    }
}

void TCAD_Choose::HandleMouseMove(int, int X, int Y, bool& aHandled) {
    if (FChoose_Status != csWindow_TO) return;
    PrepareZoomrect(TPoint{X, Y});
    aHandled = true;
}

}  // namespace pzw
