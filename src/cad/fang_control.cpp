/*
 * Runs the snapping, picking and window selection of a CAD document as one small state machine
 * held in FFangState. Mouse handlers choose by that state: while drawing, a move stores the
 * position and restarts the delay, and the timer tick then looks for a snap point, which
 * CursorPoint prefers over the raw mouse position. In the idle state a left click picks
 * constructions, and in the window states two clicks span a rectangle. The selection itself lives
 * in the document, so each pick edits that shared list in place and then reports through
 * OnConstructionsSelected or a redraw.
 */
#include "cad/fang_control.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "cad/document.h"
#include "cad/entity.h"
#include "cad/gl_facade.h"
#include "cad/zoom_control.h"

namespace pzw {

// The flag is compared as a whole, not bit by bit, so a mask with several snap bits set falls
// through to the square. Closed shapes repeat their first point, because the strips are drawn as
// GL_LINE_STRIP, which does not close itself.
std::vector<std::vector<TPoint>> FangMarker(int aFlag) {
    using S = std::vector<TPoint>;
    const S square{{-5, 5}, {5, 5}, {5, -5}, {-5, -5}, {-5, 5}};
    auto octagon = [] {
        S o;
        // Nine points at 45 degree steps, the ninth equal to the first to close the ring. At i = 1
        // the offset is 5 * 0.707 = 3.54, rounded to 4, giving (4, 4).
        for (int i = 0; i <= 8; ++i) {
            const double a = i * 45.0 * kDegToRad;
            o.push_back(TPoint{static_cast<std::int32_t>(std::lround(5 * std::cos(a))),
                               static_cast<std::int32_t>(std::lround(5 * std::sin(a)))});
        }
        return o;
    };
    switch (aFlag) {
        case kSnapMidPoint:
            return {S{{0, 5}, {-5, -5}, {5, -5}, {0, 5}}};
        case kSnapCenter:
            return {octagon()};
        case kSnapNode:
            return {octagon(), S{{-5, 5}, {5, -5}}, S{{-5, -5}, {5, 5}}};
        case kSnapQuadrant:
            return {S{{-5, 0}, {0, 5}, {5, 0}, {0, -5}, {-5, 0}}};
        case kSnapIntersection:
            return {S{{-5, 5}, {5, -5}}, S{{5, 5}, {-5, -5}}};
        case kSnapInsertion:
            return {S{{-2, -2}, {-2, -5}, {5, -5}, {5, 2}, {2, 2}, {2, 5}, {-5, 5}, {-5, -2}, {-2, -2}}};
        case kSnapPerpendicular:
            return {S{{-5, 5}, {-5, -5}, {5, -5}}, S{{-5, 0}, {0, 0}, {0, -5}}};
        default:
            return {square};
    }
}

// Hands out the document's own list, so changes through this reference are changes to the
// document's selection.
std::vector<int>& TCAD_Fang::SelectedConstr() {
    return Document().SelectedConstructions;
}

std::vector<int>& TCAD_Fang::HighlightedConstr() {
    return Document().HighlightedConstructions;
}

TCADFang_Style TCAD_Fang::FangStyle() const {
    return Document().Fang.FangStyle;
}

void TCAD_Fang::SetFangStyle(TCADFang_Style aValue) {
    Document().Fang.FangStyle = aValue;
}

void TCAD_Fang::SetSearchType(TCADSearch_Type aValue) {
    FSearchType = aValue;
    // Only the list is emptied here; neither a redraw nor OnConstructionsSelected follows.
    if (aValue == ftEntities) SelectedConstr().clear();
}

// ---- snapping --------------------------------------------------------------------------------

void TCAD_Fang::SetTimer(bool aRunning) {
    // The flag is set before the callback runs, so a listener that asks FangTimerEnabled already
    // sees the new state.
    FFangTimerEnabled = aRunning;
    if (OnFangTimer) OnFangTimer(aRunning);
}

// CurrentDrawEntity is cleared here, so a client that wants its own entity excluded from snapping
// has to set it after this call.
void TCAD_Fang::DrawStart() {
    FFangState = fsExpectPoint;
    FPunktGefangen = false;
    CurrentDrawEntity = nullptr;
    SetTimer(true);
}

// Leaves the drawing state and drops the held point without a redraw, so a marker already on
// screen stays until the next frame.
void TCAD_Fang::DrawStop() {
    CurrentDrawEntity = nullptr;
    FPunktGefangen = false;
    SetTimer(false);
    FFangState = fsNothing;
}

void TCAD_Fang::FangMouseMove(int aMausX, int aMausY) {
    FMausX = aMausX;
    FMausY = aMausY;
    if (Document().Globals.OSMode > 0) {
        // Stopping and starting again makes the delay count from the latest move: with moves at 0,
        // 150 and 300 ms, the 200 ms timer fires at 500 ms.
        SetTimer(false);
        SetTimer(true);
    }
}

void TCAD_Fang::FangCancel() {
    // The callback comes first and can therefore still read the snapped point that ResetFang is
    // about to release.
    if (OnAbortFang) OnAbortFang();
    ResetFang();
}

void TCAD_Fang::FangTimerTimer() {
    // The timer is single-shot, so the running flag is taken back before any work; the next mouse
    // move arms it again.
    SetTimer(false);
    TCAD_Document& doc = Document();
    if (FPunktGefangen) doc.Draw();
    FPunktGefangen = false;
    TFangContextInfo fci = PickContext();
    // P points at the member itself, so the search works from the last point the user confirmed.
    // The entity being drawn is excluded so that it cannot snap to itself.
    fci.P = &FLastPoint;
    fci.ExcludeEntity = CurrentDrawEntity;
    TFangResult result;
    const TPoint mouse{FMausX, FMausY};
    doc.Floors.PunktFang(mouse, fci, result, false);
    // Intersections need the list of entities that PunktFang collected near the mouse, so this
    // pass has to come after it.
    if (!result.EntityList.empty() && (doc.Globals.OSMode & kSnapIntersection) != 0) {
        std::vector<TCAD_Entity*>& list = result.EntityList;
        // The order decides which entity is asked first, and the stable sort keeps entities that
        // compare equal in the order they were found.
        std::stable_sort(list.begin(), list.end(), [](const TCAD_Entity* a, const TCAD_Entity* b) {
            return CompareEntities(*a, *b) < 0;
        });
        // Entities whose parent list is a block are left out. This happens before the copy below,
        // so the index passed to IsIntersection counts only the remaining ones.
        std::erase_if(list, [](const TCAD_Entity* e) {
            return e->ParentEntityList() && e->ParentEntityList()->ListType() == eltBlock;
        });
        // The list is a copy: an entity's answer may add to the result's own list.
        const std::vector<TCAD_Entity*> touched = list;
        for (std::size_t i = 0; i < touched.size(); ++i) {
            touched[i]->IsIntersection(mouse, static_cast<int>(i), fci, result);
            // Stops as soon as the result holds an entity.
            if (result.Entity) break;
        }
    }
    // Without a hit, FFangPunkt and FFangTag keep their previous values; they mean something only
    // while FPunktGefangen is true.
    if (!result.Entity) return;
    FFangPunkt = result.closest_vertex;
    FFangTag = result.OsModeFlag;
    FPunktGefangen = true;
    if (OnFangPoint) OnFangPoint(FFangPunkt, ofsMove);
    doc.Draw();
}

// Projects the snapped point to window pixels and draws each marker strip around it, so the marker
// keeps its pixel size at every zoom.
void TCAD_Fang::RenderFangPoint(TGLFacade& aGL) const {
    const TCAD_View* view = Document().CADView();
    if (!FPunktGefangen || !view) return;
    auto* v = const_cast<TCAD_View*>(view);
    Matrix ocs = v->GetCurrentOCS();
    const TPoint s = v->CAD_to_Screen(FFangPunkt, &ocs);
    const double w = view->ViewerWidth(), h = view->ViewerHeight();
    // Protects the divisions below, and leaves before BeginPixelOverlay so that no matrix push is
    // left without its pop.
    if (w <= 0 || h <= 0) return;
    BeginPixelOverlay(aGL, 1);
    for (const std::vector<TPoint>& strip : FangMarker(FFangTag)) {
        aGL.Begin(GL_LINE_STRIP);
        // Maps pixels to the -1 to 1 range of the identity matrices, turning y upwards. In an 800
        // by 600 view, a point at (400, 150) with offset (5, 5) gives x = 810 / 800 - 1 = 0.0125
        // and y = 910 / 600 - 1 = 0.517.
        for (const TPoint& d : strip) aGL.Vertex3d(2 * (s.X + d.X) / w - 1, 2 * (h - s.Y + d.Y) / h - 1, 0);
        aGL.End();
    }
    EndPixelOverlay(aGL);
}

// A held snap point wins over the mouse. Without a view the result is a default TPoint3D, which
// callers cannot tell from a real point.
TPoint3D TCAD_Fang::CursorPoint() const {
    if (FPunktGefangen) return FFangPunkt;
    const TCAD_View* view = Document().CADView();
    if (!view) return TPoint3D{};
    if (view->ClientAreaCamera.IsOrthogonal()) return view->Screen_to_CAD3D(TPoint{FMausX, FMausY}, nullptr);
    // This overload gets y counted from the lower edge: in a view 600 pixels high, a mouse y of
    // 150 is passed as 450.
    return view->Screen_to_CAD3D(TPoint{FMausX, view->ViewerHeight() - FMausY}, TPoint3D{0, 0, 0},
                                 TPoint3D{0, 0, 1});
}

// ---- picking ---------------------------------------------------------------------------------

const std::vector<int>* TCAD_Fang::SearchForConstr_FromCAD(bool aDeleteOldSelection,
                                                           const coord_convert& aMapFn, const Matrix& aMat,
                                                           TPoint P_) {
    TCAD_Document& doc = Document();
    std::vector<int>& selected = SelectedConstr();
    // The copy must be taken before the clear, since selected refers to the document's list; it
    // feeds the toggle and the final redraw check.
    const std::vector<int> old = selected;
    selected.clear();
    Matrix ocs = aMat;
    TFangContextInfo fci;
    fci.Fangrectwidth = FangRectWidth;
    fci.map_fn = aMapFn;
    fci.OCS = &ocs;
    // Integer division, so an odd width such as 5 gives h = 2 and a search from X - 2 to X + 2.
    const int h = FangRectWidth / 2;
    doc.Floors.SearchConstruction_FromCAD3D(P_, fci, TPoint{P_.X - h, P_.Y - h}, TPoint{P_.X + h, P_.Y + h},
                                            selected);
    if (!aDeleteOldSelection) {
        // Toggles against a fixed copy of the hits, because selected changes inside the loop. With
        // old {3, 7} and hits {7, 9}, 3 is appended and 7 removed, leaving {9, 3}.
        const std::vector<int> found = selected;
        for (int id : old) {
            if (std::find(found.begin(), found.end(), id) != found.end())
                std::erase(selected, id);
            else
                selected.push_back(id);
        }
    }
    const std::vector<int>* answer = nullptr;
    if (SelectionPrioryList.empty()) {
        // MakeGrayAndHighlight zooms or redraws before it reports the selection; the other branch
        // only reports it.
        if (DrawAfterSearchForConstruction)
            MakeGrayAndHighlight(true, true);
        else
            FireSelected();
        answer = &selected;
    } else {
        bool matched = false;
        auto parentOf = [&](int id) {
            const TUniversalCADObject* c = doc.Floors.SearchObjectByID(id, false);
            // An ID that cannot be found counts as parent 0.
            return c ? c->ParentID() : 0;
        };
        for (int group : SelectionPrioryList) {
            // Groups are tried in priority order, and within a group the hits from the back, so
            // the last hit of the first matching group is chosen.
            for (int c = static_cast<int>(selected.size()) - 1; c >= 0 && !matched; --c) {
                if (parentOf(selected[static_cast<std::size_t>(c)]) != group) continue;
                matched = true;
                if (aDeleteOldSelection) {
                    selected = {selected[static_cast<std::size_t>(c)]};
                } else {
                    std::vector<int> kept;
                    for (int i = 0; i < static_cast<int>(selected.size()); ++i) {
                        const int id = selected[static_cast<std::size_t>(i)];
                        if (i >= c || parentOf(id) == group) kept.push_back(id);
                    }
                    selected = kept;
                }
            }
            if (matched) break;
        }
        if (matched) {
            answer = &selected;
            FireSelected();
            // Only a priority match also starts a move from the clicked point.
            FMoving.Start(P_.X, P_.Y);
        } else {
            // The answer stays null here, although the document's selection keeps whatever was
            // found.
            MakeGrayAndHighlight(true, true);
        }
    }
    // Losing the whole selection needs a redraw of its own, so that the old highlight disappears.
    if (!old.empty() && selected.empty()) doc.Draw();
    return answer;
}

// Searches into a local list, which is why the document's selection is untouched; aList is
// overwritten even when nothing was found.
bool TCAD_Fang::IsConstructionAtPoint(int x, int y, std::vector<int>* aList) {
    const TFangContextInfo fci = PickContext();
    const int h = FangRectWidth / 2;
    std::vector<int> found;
    Document().Floors.SearchConstruction_FromCAD3D(TPoint{x, y}, fci, TPoint{x - h, y - h},
                                                   TPoint{x + h, y + h}, found);
    const bool any = !found.empty();
    if (aList) *aList = std::move(found);
    return any;
}

bool TCAD_Fang::SearchForConstr_FromID(int aID, bool aDeleteOldSelection, bool aDatabaseSearch,
                                       bool aDozoom) {
    TCAD_Document& doc = Document();
    std::vector<int>& selected = SelectedConstr();
    try {
        // Happens before the lookup, so an ID that fails later still leaves the old selection
        // cleared.
        if (aDeleteOldSelection) selected.clear();
        if (aID != 0) {
            if (TUniversalCADObject* o = doc.Floors.SearchObjectByID(aID, false)) {
                const int typ = o->TypID();
                // Turns a missing child list into the out_of_range that the handler at the end
                // answers with a beep.
                auto firstChild = [](const TUniversalCADObject& n) -> TUniversalCADObject& {
                    if (!n.ChildList()) throw std::out_of_range("no children");
                    return n.ChildList()->Get(0);
                };
                if (typ == 1 || typ == kTypFloor) {
                    // Both children are fetched before any current object is assigned, so a
                    // failure here leaves the current floor, group and construction as they were.
                    TUniversalCADObject& group = firstChild(*o);
                    TUniversalCADObject& construction = firstChild(group);
                    doc.CurrentFloor = o;
                    doc.CurrentGroup = &group;
                    doc.CurrentConstruction = &construction;
                    selected.push_back(aID);
                } else if (typ == 2 || typ == kTypGroup) {
                    TUniversalCADObject& construction = firstChild(*o);
                    doc.CurrentGroup = o;
                    doc.CurrentFloor = o->ParentObject();
                    doc.CurrentConstruction = &construction;
                    selected.push_back(aID);
                } else if (typ == 3 || typ == kTypConstruction) {
                    doc.CurrentConstruction = o;
                    doc.CurrentGroup = o->ParentObject();
                    // The group may be missing, in which case the floor becomes null as well.
                    doc.CurrentFloor = doc.CurrentGroup ? doc.CurrentGroup->ParentObject() : nullptr;
                    selected.push_back(aID);
                }
            }
        } else {
            // ID 0 walks floors, groups and constructions, skipping levels without children. The
            // current objects are not changed.
            for (int f = 0; f < doc.Floors.Count(); ++f) {
                const TUniversalCADObject& floor = doc.Floors.Get(f);
                if (!floor.ChildList()) continue;
                for (int g = 0; g < floor.ChildList()->Count(); ++g) {
                    const TUniversalCADObject& group = floor.ChildList()->Get(g);
                    if (!group.ChildList()) continue;
                    for (int c = 0; c < group.ChildList()->Count(); ++c)
                        selected.push_back(group.ChildList()->Get(c).ID());
                }
            }
        }
        // Also reached when the ID was unknown; the answer then depends on whether an older
        // selection was kept.
        MakeGrayAndHighlight(aDatabaseSearch, aDozoom);
        return !selected.empty();
    } catch (const std::out_of_range&) {
        if (OnBeep) OnBeep();
        return false;
    }
}

void TCAD_Fang::MakeGrayAndHighlight(bool aDatabaseSearch, bool aDozoom) {
    TCAD_Document& doc = Document();
    const bool any = !SelectedConstr().empty();
    if (any && aDozoom) {
        if (doc.ZoomControl().ZoomDetailAvailable)
            doc.ZoomControl().Zoom_Selected(SelectedConstr(), true);
        else
            doc.Draw();
    }
    // A non-empty selection is reported only for a database search, while an empty one is always
    // reported.
    if (any && !aDatabaseSearch) return;
    FireSelected();
}

void TCAD_Fang::DoSelectionConstrCancel() {
    SelectedConstr().clear();
    Document().Draw();
}

// ---- window pick -----------------------------------------------------------------------------

void TCAD_Fang::FangFenster_Point(const TPoint3D& aPoint, int aShift) {
    // The first click fixes the start corner and the second one searches and ends the mode. FP1
    // keeps the exact point for the comparison below, while the zoom rectangle gets whole pixels.
    if (FFangState == fsWindow_FROM) {
        FP1 = aPoint;
        ZoomRect().ZoomStartPoint = WholePixel(aPoint);
        ZoomRect().ZoomEndPoint = ZoomRect().ZoomStartPoint;
        FFangState = fsWindow_TO;
    } else if (FFangState == fsWindow_TO) {
        // A rectangle without width or height is not searched: clicks at (10, 20) and (10, 80) end
        // the mode and leave the selection alone.
        if (aPoint.x != FP1.x && aPoint.y != FP1.y) FangFenster(WholePixel(FP1), WholePixel(aPoint), aShift);
        FangFenster_Stop();
    }
}

void TCAD_Fang::FangFenster(TPoint P1, TPoint P2, int aShift) {
    // With Ctrl held the hits are added to the existing selection instead of replacing it.
    if ((aShift & kShiftCtrl) == 0) SelectedConstr().clear();
    const TFangContextInfo fci = PickContext();
    // The corners are passed in click order, not sorted, so P1 may lie to the right of or below
    // P2.
    Document().Floors.SearchConstruction_FromCAD3D(P1, fci, P1, P2, SelectedConstr());
    FireSelected();
}

// ---- mouse -----------------------------------------------------------------------------------

void TCAD_Fang::HandleMouseDown(TViewMouseButton aButton, int aShift, int X, int Y, bool& aHandled) {
    // Other buttons leave aHandled untouched, so the caller can offer the click elsewhere.
    if (aButton != mbLeft) return;
    if (FFangState == fsWindow_FROM || FFangState == fsWindow_TO) {
        FangFenster_Point(TPoint3D{double(X), double(Y), 0}, aShift);
        aHandled = true;
    } else if (FFangState == fsExpectPoint && OnFangPoint) {
        const TPoint3D p = CursorPoint();
        OnFangPoint(p, ofsselect);
        // Stored after the callback, so during OnFangPoint LastPoint still gives the previous
        // point.
        FLastPoint = p;
        aHandled = true;
    } else if (FFangState == fsNothing && FSearchType == ftObject) {
        const TFangContextInfo fci = PickContext();
        SearchForConstr_FromCAD((aShift & kShiftCtrl) == 0, fci.map_fn, *fci.OCS, TPoint{X, Y});
        // A click that ends with an empty selection counts as not handled.
        aHandled = !SelectedConstr().empty();
    }
}

void TCAD_Fang::HandleMouseMove(int, int X, int Y, bool& aHandled) {
    // Only the second half of a window pick and the drawing state consume moves; in the other
    // states aHandled keeps the caller's value.
    if (FFangState == fsWindow_TO) {
        PrepareZoomrect(TPoint{X, Y});
        aHandled = true;
    } else if (FFangState == fsExpectPoint) {
        if (OnFangPoint) OnFangPoint(CursorPoint(), ofsMove);
        FangMouseMove(X, Y);
        aHandled = true;
    }
}

}  // namespace pzw
