/*
 * Builds and operates the plan, section and 3D drawings of one position. Rebuild empties the
 * document and runs the layer builders; each empties its own group and then hands the drawing to a
 * shape object from Make, which suits the member, the column type and whether a result is shown.
 * Texts are built upright and turned afterwards, so fRotation (the view's turn) and fTextRotation
 * (the turn the texts carry) have to be kept in step. Mouse events select constructions and drag
 * openings or rail strings; each drag step changes the position's data, reports the change and
 * rebuilds only the affected groups.
 */
#include "graphics/design_views.h"

#include <algorithm>
#include <cmath>

#include "cad/document.h"
#include "cad/fang_control.h"
#include "cad/mtext.h"
#include "cad/text.h"
#include "cad/zoom_control.h"
#include "design/position_verlegebereiche.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "graphics/grafik_objects.h"
#include "graphics/orientation_overlay.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"
#include "units/quantities.h"

namespace pzw {

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
// Millimetres. The plan uses it as it is, the section and the 3D view derive their own heights
// from it.
constexpr double kBaseMassTextHeight = 35;

// The enumerators have to count 0 to 3 in quarter turns: the number is used as a row of the
// attachment table and as a multiple of 90 degrees.
int QuarterTurns(TGrafikRotation90 aRotation) {
    return static_cast<int>(aRotation);
}

// An element slab whose assembly (aMontage) or shear lattice girders are switched on.
bool HasGirders(const TPZWPosition& aPosition, bool aMontage) {
    // FElementdecke may be missing even for an element slab, so it is tested before either girder
    // is read.
    if (aPosition.FBeton->FBauteilposition != btElementDecke || !aPosition.FElementdecke) return false;
    const auto& girder = aMontage ? aPosition.FElementdecke->FMontagegittertraeger
                                  : aPosition.FElementdecke->FSchubgittertraeger;
    return girder && girder->FEnable;
}

// Without a load each cast gives null and the answer is false. US loads have no such mode; there
// the column type decides, and all but one-sided and two-sided walls count.
bool HasExtendedMoments(const TPZWPosition& aPosition) {
    const TCustomLoad* load = aPosition.FLoad.get();
    if (const auto* ec2 = dynamic_cast<const TLoadEC2*>(load)) return ec2->BetaMode() == bmtErweitert;
    if (const auto* sia = dynamic_cast<const TCustomLoadSIA*>(load)) return sia->KeMode() == bmtErweitert;
    if (dynamic_cast<const TLoadUS*>(load)) {
        const TStuetzentyp typ = aPosition.FStuetze->FTyp;
        return typ != stWandEinseitig && typ != stWandZweiseitig;
    }
    return false;
}

// Every multi-line text of the drawing with the sort order of its construction.
template <class F>
void ForEachMText(const TCAD_Document& aDocument, F aVisit) {
    // The visitor may change the texts although the document is const here, but it must not add or
    // remove entities while the lists are being walked.
    aDocument.Floors.ForEachNode([&](const TUniversalCADObject& node) {
        if (node.TypID() != kTypConstruction || !node.Entities()) return;
        const TCAD_EntityList& list = *node.Entities();
        for (int i = 0; i < list.Count(); ++i)
            if (auto* text = dynamic_cast<TMText_*>(list.GetItem(i))) aVisit(*text, node);
    });
}

}  // namespace

// ---- free rules ----

TTextAlignment RotatedTextAlignment(TGrafikRotation90 aRotation, int aSortOrder, int aAttachment,
                                    double aAngle) {
    // Row is the quarter turn, column the attachment less 1, counted row by row from top left (1)
    // to bottom right (9). The table keeps a text at its place when it is turned: at gr90
    // attachment 1 with angle 0 becomes 3 with angle 90. The row for 180 degrees is the 90 degree
    // row applied twice (1 to 3, 3 to 9), and the last row undoes the 90 degree one.
    static constexpr int kMap[4][9] = {{1, 2, 3, 4, 5, 6, 7, 8, 9},
                                       {3, 6, 9, 2, 5, 8, 1, 4, 7},
                                       {9, 8, 7, 6, 5, 4, 3, 2, 1},
                                       {7, 4, 1, 8, 5, 2, 9, 6, 3}};
    if (aRotation == gr0) return {aAttachment, aAngle};
    // The reinforcement labels do not follow the table. Bar labels get a fixed attachment and
    // angle whatever they had before; the mat label keeps its values at 90 degrees and is turned
    // by 180 at the other two.
    switch (aSortOrder) {
        case sortorder::kBewehrungMatte:
            if (aRotation == gr90) return {aAttachment, aAngle};
            return {2, aAngle + 180};
        case sortorder::kBewehrungStab1y:
        case sortorder::kBewehrungStab2y:
            if (aRotation == gr270) return {4, 0};
            return {6, 180};
        case sortorder::kBewehrungStab1x:
        case sortorder::kBewehrungStab2x:
            if (aRotation == gr90) return {4, 90};
            return {6, -90};
        default:
            break;
    }
    // An attachment outside 1 to 9 has no place in the table and is passed through; its angle is
    // turned all the same.
    const int attachment =
        aAttachment >= 1 && aAttachment <= 9 ? kMap[QuarterTurns(aRotation)][aAttachment - 1] : aAttachment;
    // The angle is added to the present one and not wrapped: 180 at gr270 gives 450. Applying the
    // function twice therefore turns a text twice.
    return {attachment, aAngle + QuarterTurns(aRotation) * 90.0};
}

// The roll is relative, from the turn shown now: gr0 to gr90 gives -90, gr270 back to gr0 gives
// 270.
double QuarterTurnRoll(TGrafikRotation90 aFrom, TGrafikRotation90 aTo) {
    // A positive roll of the scene turns the drawing counter-clockwise on screen.
    return -(QuarterTurns(aTo) - QuarterTurns(aFrom)) * 90.0;
}

TDetailZoom PlanDetailZoom(const TPZWPosition& aPosition, TGrafikDetail aDetail) {
    const TCustomStuetze& stuetze = *aPosition.FStuetze;
    if (stuetze.FTyp == stWandEnde || stuetze.FTyp == stWandEcke) return {};
    // Decides below between a zoom for drawn reinforcement and a wider one for a drawing that has
    // none.
    const bool bewehrung = aPosition.FBewehrung && aPosition.FBewehrung->IsBewehrung();
    // The result shows the system axes and the rail names, wherever the column stands.
    if (aDetail == gdResult) return {{}, {sortorder::kStuetzeSystemachsen, sortorder::kSchienenname}, 1};
    // For edge and corner columns the zoom aims at named groups or constructions and then widens
    // by the factor; a factor below 1 shows more around them.
    if (stuetze.IsRandOrEcke()) {
        switch (aDetail) {
            case gdStuetze:
                return {{sortorder::kGroupMassketten}, {sortorder::kStuetze}, 0.7};
            case gdBeton:
                return {{sortorder::kGroupBeton}, {sortorder::kPlatte}, 0.9};
            case gdBewehrung:
                return bewehrung ? TDetailZoom{{sortorder::kGroupBewehrung}, {}, 0.8}
                                 : TDetailZoom{{}, {sortorder::kStuetze}, 0.6};
            case gdBelastung:
                return {{}, {sortorder::kStuetze, sortorder::kRundschnitt}, 0.6};
            default:
                return {};
        }
    }
    // The remaining columns need no target: the fit to the whole drawing stands, and only the
    // factor is applied to it.
    switch (aDetail) {
        case gdStuetze:
        case gdBelastung:
            return {{}, {}, 0.75};
        case gdBeton:
            return {{}, {}, 0.5};
        case gdBewehrung:
            return {{}, {}, bewehrung ? 1.0 : 0.4};
        default:
            return {};
    }
}

// The zoom controller's focal distance of the design views: a zoom to constructions leaves a
// margin of about 2 % of the box on each side.
constexpr std::uint16_t kZoomFocalDistance = 1000;

// ---- the base view ----

TVelnorCustomGrafik::TVelnorCustomGrafik(TCAD_Document& aDocument, TCurrentPositionSource aPosition)
    : TPZWCustomGrafik(aDocument), fPosition(std::move(aPosition)), FDragDrop(std::make_unique<TDragDrop>()) {
    // Runs for a release of the mouse as well as for the Drop at the next press; HandleDrop
    // ignores a call without an object.
    FDragDrop->OnDropped = [this](const TDragObject& aObject) { HandleDrop(aObject); };
    TCAD_Document& doc = Document();
    doc.Globals.PDMode = 2;
    doc.Globals.PDSize = 2.0;
    // Dragging empty space with the left button pans the drawing.
    doc.ZoomControl().MouseInteraction().EnablePan(mbLeft);
    // These handlers capture this and sit in a document that outlives the view, so each one set
    // here needs its counterpart in the destructor.
    doc.OnMouseDown = [this](TViewMouseButton b, int shift, int x, int y) { MouseDown(b, shift, x, y); };
    doc.OnMouseUp = [this](TViewMouseButton b, int shift, int x, int y) { MouseUp(b, shift, x, y); };
    doc.OnMouseMoving = [this](int shift, int x, int y) { MouseMove(shift, x, y); };
}

TVelnorCustomGrafik::~TVelnorCustomGrafik() {
    TCAD_Document& doc = Document();
    doc.OnMouseDown = nullptr;
    doc.OnMouseUp = nullptr;
    doc.OnMouseMoving = nullptr;
    // Cleared as well, so that nothing FDragDrop does while it is being destroyed can reach
    // HandleDrop.
    FDragDrop->OnDropped = nullptr;
}

// ---- picking and dragging ----

namespace {

// At one-sided and two-sided walls MouseDown starts no drag of a rail string.
bool IsWallColumn(const TPZWPosition& aPosition) {
    const TStuetzentyp typ = aPosition.FStuetze->FTyp;
    return typ == stWandEinseitig || typ == stWandZweiseitig;
}

// The direction of aTo seen from aFrom in degrees, 0 to below 360, to the nearest 0.1.
double DirectionAngle(const TPoint3D& aFrom, const TPoint3D& aTo) {
    double a = std::atan2(aTo.y - aFrom.y, aTo.x - aFrom.x) / kDegToRad;
    // atan2 gives -180 to 180; the negative half is moved up to 180 to 360.
    if (a < 0) a += 360;
    a = std::nearbyint(a * 10) / 10;
    // Rounding can reach 360 again: 359.97 becomes 360.0 and has to come out as 0. Without this
    // step the same direction would have two values, and the comparison with a string's angle in
    // DragSchienenstrang would miss.
    return a >= 360 ? a - 360 : a;
}

}  // namespace

// Gives the point of the drawing's plane z = 0 under a pixel, in model units. The plane is carried
// into the view's frame, cut there with the line of sight through the pixel, and the hit is
// carried back by the inverse matrix.
TPoint3D DrawingPlanePoint(const TCAD_View& aView, int X, int Y) {
    const Matrix ocs = aView.GetCurrentOCS();
    const TPoint3D origin = TransformPointAffine(TPoint3D{0, 0, 0}, ocs);
    const TPoint3D up = TransformPointAffine(TPoint3D{0, 0, 1}, ocs);
    // Difference of two transformed points, so the shift contained in the matrix cancels out and
    // only the direction remains.
    const TPoint3D normal{up.x - origin.x, up.y - origin.y, up.z - origin.z};
    TPoint3D hit;
    // Mouse rows count from the top, the projection's from the bottom. When the line of sight
    // misses the plane the origin is returned, which a caller cannot tell from a real hit there.
    if (!aView.Projection().IntersectWithPlane(X, aView.ViewerHeight() - Y, origin, normal, hit))
        return TPoint3D{};
    Matrix inverse = ocs;
    inverse.CADInvert(1e-40f);
    TPoint3D p = TransformPointAffine(hit, inverse);
    // Removes what rounding leaves of z after the way there and back.
    p.z = 0;
    return p;
}

// Passes the pixels through unchanged; the plan and the 3D view override it with the point in the
// drawing's plane.
TPoint3D TVelnorCustomGrafik::ScreenToDrawing(int X, int Y) const {
    return TPoint3D{double(X), double(Y), 0};
}

// Compares addresses and never reads through aData, so a pointer kept in a construction whose
// opening no longer exists gives null.
TAussparung* TVelnorCustomGrafik::FindAussparung(const void* aData) const {
    TPZWPosition* p = Position();
    if (!p || !aData) return nullptr;
    TAussparungList& list = p->FBeton->FAussparungen;
    for (int i = 0; i < list.Count(); ++i)
        if (&list[i] == aData) return &list[i];
    return nullptr;
}

// Like FindAussparung, but in the current result: first its main list, then the shear list that
// one result type has in addition. Either list may be null, and without a result nothing can be
// found.
TSchienenstrang* TVelnorCustomGrafik::FindSchienenstrang(const void* aData) const {
    TPZWPosition* p = Position();
    const TCustomResult* result = p ? p->CurrentResult() : nullptr;
    if (!result || !aData) return nullptr;
    TSchienenstrang* found = nullptr;
    auto search = [&](TCustomSchienenstrangList* aList) {
        for (std::size_t i = 0; aList && !found && i < aList->Count(); ++i)
            if ((*aList)[i] == aData) found = (*aList)[i];
    };
    search(result->Stranglist());
    if (const auto* z = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result))
        search(z->FStranglistQuerkraft.get());
    return found;
}

// Rebuilds the named groups only. Everything else stays, including the ids of its constructions,
// while the ids in the rebuilt groups are new; that is why aHighlight has to select again.
void TVelnorCustomGrafik::RebuildLayers(const std::vector<std::string>& aGroups,
                                        const std::function<void()>& aHighlight) {
    // The update bracket is closed on every path.
    struct TBracket {
        TCAD_View* View;
        explicit TBracket(TCAD_View* aView) : View(aView) {
            if (View) View->BeginUpdate();
        }
        ~TBracket() {
            if (View) View->EndUpdate();
        }
        TBracket(const TBracket&) = delete;
        TBracket& operator=(const TBracket&) = delete;
    };
    {
        // Lives in its own scope so that EndUpdate has run before the final Draw.
        TBracket bracket(Document().CADView());
        for (const std::string& group : aGroups) BuildGroup(group);
        // Has to come before the texts are turned: HighlightAussparung builds the dimension chains
        // once more, and their texts are upright again. A group that aHighlight rebuilds must
        // therefore also be named in aGroups.
        aHighlight();
        // Only the texts just built are upright; the others were turned before.
        RotateTexts(fRotation, &aGroups);
    }
    Document().Draw();
}

// The names have to match those the builders pass to ResetGroup. An unknown name does nothing, and
// concrete, reinforcement and Stahlpilz cannot be rebuilt this way.
void TVelnorCustomGrafik::BuildGroup(const std::string& aGroup) {
    if (aGroup == "Montagegittertraeger") BuildMontagegittertraeger();
    if (aGroup == "Schubgittertraeger") BuildSchubgittertraeger();
    if (aGroup == "Aussparungen") BuildAussparungen();
    if (aGroup == "Statik") BuildStatik();
    if (aGroup == "Massketten") BuildMassketten();
    if (aGroup == "Beschriftung") BuildBeschriftung();
    if (aGroup == "Anker") BuildAnker();
}

void TVelnorCustomGrafik::SetCursor(int aCursor) {
    if (TCAD_View* view = Document().CADView()) view->SetViewerCursor(aCursor);
}

// The tests run from the strongest claim on the mouse to the weakest: a drag still open, the pan
// and rotate modes, a running mouse interaction, the overlay's cube and only then the
// constructions.
void TVelnorCustomGrafik::MouseDown(TViewMouseButton aButton, int, int X, int Y) {
    // Ends a drag whose release never arrived, before a new one can begin.
    FDragDrop->Drop();
    TCAD_Document& doc = Document();
    const TCAD_View* view = doc.CADView();
    if (FRotatePanStatus != rpsNone || (view && view->ViewStatus() == vsPan)) return;
    if (doc.ZoomControl().MouseInteraction().Busy() || aButton == mbMiddle) return;
    // A left click on the overlay's navigation cube turns the view and picks nothing else.
    if (TAdditionalGraphics* overlay = Overlay();
        overlay && aButton == mbLeft && overlay->FangMouseOver(X, Y) && overlay->FangHandled())
        return;
    doc.SelectedConstructions.clear();
    std::vector<int> ids;
    // A press on empty space ends here with an empty selection list; FCurrentObject keeps its
    // value and no click is reported.
    if (!doc.FangControl().IsConstructionAtPoint(X, Y, &ids)) return;
    TUniversalCADObject* c = GetNearestConstruction(ids);
    const TPZWPosition* p = Position();
    bool popup = false;
    if (c) {
        doc.SelectedConstructions.push_back(c->ID());
        const int order = c->SortOrder();
        if (aButton == mbLeft) {
            // A left press makes the object current at once; a right press does so only when a
            // menu follows.
            FCurrentObject = c->Data();
            if (order == sortorder::kAussparung) {
                if (TAussparung* a = FindAussparung(c->Data())) {
                    fCurrentAussparung = a;
                    FDragDrop->StartDrag(a, c, ScreenToDrawing(X, Y), order);
                }
            } else if (order == sortorder::kSchienenstrang && p && !IsWallColumn(*p)) {
                // Data that belongs to no rail string of the current result starts no drag, though
                // the construction stays selected.
                if (TSchienenstrang* r = FindSchienenstrang(c->Data()))
                    FDragDrop->StartDrag(r, c, ScreenToDrawing(X, Y), order);
            }
            if (order == sortorder::kAussparung && FGrafikDetail != gdAussparungen && OnSetGrafikDetail) {
                OnSetGrafikDetail(gdAussparungen);
                // Once the handler has left the result detail, IsErgebnisGrafik is false, and this
                // call just empties the rail group.
                BuildAnker();
            }
        } else if (aButton == mbRight) {
            popup = (FGrafikDetail == gdAussparungen && order == sortorder::kAussparung) ||
                    (FGrafikDetail == gdResult && order == sortorder::kSchienenstrang);
            if (popup) FCurrentObject = c->Data();
        }
    }
    // c is null when something was hit but none of the ids is a construction. The click is
    // reported before the menu opens, so listeners know the object by then.
    if (OnConstructionClicked) OnConstructionClicked(c);
    if (popup && OnShowPopupMenu) OnShowPopupMenu();
}

void TVelnorCustomGrafik::MouseMove(int, int X, int Y) {
    TCAD_Document& doc = Document();
    const TCAD_View* view = doc.CADView();
    if (FDragDrop->IsDragging()) {
        FDragDrop->UpdateDrag(ScreenToDrawing(X, Y));
        // The sort order given to StartDrag tells which type the untyped drag object has; the two
        // drag methods cast it back on that ground.
        if (FDragDrop->SortOrder() == sortorder::kAussparung) DragAussparung();
        if (FDragDrop->SortOrder() == sortorder::kSchienenstrang) DragSchienenstrang();
    } else if (FRotatePanStatus == rpsNone && !(view && view->ViewStatus() == vsPan) &&
               !doc.ZoomControl().MouseInteraction().Busy()) {
        // Only the yes or no is wanted here, hence no id list.
        const bool hand = doc.FangControl().IsConstructionAtPoint(X, Y, nullptr);
        // The cursor is set only when the answer changes, not with each mouse move.
        if (hand != fHandCursor) {
            fHandCursor = hand;
            SetCursor(hand ? kCursorHandPoint : kCursorDefault);
        }
    }
    // Run for every move, because the move may have turned the view and the 3D texts have to face
    // the viewer again.
    AfterBuild();
}

// The release of any button ends the drag.
void TVelnorCustomGrafik::MouseUp(TViewMouseButton, int, int, int) {
    if (FDragDrop->IsDragging()) FDragDrop->Drop();
}

void TVelnorCustomGrafik::DoConstructionsSelected() {
    TCAD_Document& doc = Document();
    if (FDragDrop->IsDragging()) {
        // The grabbed construction is drawn anew with every step: found again by its object.
        const bool opening = FDragDrop->SortOrder() == sortorder::kAussparung;
        // When the dragged object has no construction, the pick is handled like an ordinary one
        // below.
        if (const TUniversalCADObject* c = FindConstructionByData(
                opening ? "Aussparungen" : "Anker", FDragDrop->SortOrder(), FDragDrop->DragObject())) {
            doc.SelectedConstructions = {c->ID()};
            doc.Draw();
            return;
        }
    }
    if (!OnConstructionClicked) return;
    // A pick may return several constructions, one behind the other; the one nearest to the camera
    // stays selected and the others are dropped.
    TUniversalCADObject* c = GetNearestConstruction(doc.SelectedConstructions);
    doc.SelectedConstructions.clear();
    if (c) {
        FCurrentObject = c->Data();
        doc.SelectedConstructions.push_back(c->ID());
    } else {
        FCurrentObject = nullptr;
    }
    OnConstructionClicked(c);
}

void TVelnorCustomGrafik::DragAussparung() {
    TPZWPosition* p = Position();
    auto* a = static_cast<TAussparung*>(FDragDrop->DragObject());
    if (!p || !a) return;
    double dx = FDragDrop->DeltaX(), dy = FDragDrop->DeltaY();
    const double oldX = dx, oldY = dy;
    // May change dx and dy when the opening cannot follow the mouse. A changed value goes back to
    // FDragDrop, so that its deltas match the distance the opening really moved.
    MoveAussparung(*p, *a, dx, dy);
    if (dx != oldX) FDragDrop->SetDeltaX(dx);
    if (dy != oldY) FDragDrop->SetDeltaY(dy);
    DoNotifyChange(item::kOpeningDragged);
    // The girders are included because they are drawn anew while an opening moves; the rails are
    // not.
    RebuildLayers({"Montagegittertraeger", "Schubgittertraeger", "Aussparungen", "Statik", "Massketten",
                   "Beschriftung"},
                  [&] { HighlightAussparung(a); });
}

// Tries to place the string in the direction or at the point of the mouse and rebuilds only if the
// new place is accepted.
void TVelnorCustomGrafik::DragSchienenstrang() {
    TPZWPosition* p = Position();
    auto* r = static_cast<TSchienenstrang*>(FDragDrop->DragObject());
    if (!p || !r) return;
    const TPoint3D t = FDragDrop->CurrentPoint();
    bool taken = false;
    if (r->FLeistenanordnung == leaAngular) {
        std::vector<TPoint3D> centres;
        // The string's present centre goes first and so has precedence; -1 means it belongs to no
        // laying area and has no such centre.
        if (r->FIndexVerlegebereich != -1) centres.push_back(r->FM);
        const TCustomRundschnitt& schnitt = p->FStuetze->Nachweisschnitt();
        for (int i = 0; i < schnitt.Count(); ++i) {
            const TPoint3D m = schnitt.Item(i).MittelPunktSchienenAchse();
            // Exact comparison is enough here: it only keeps the same centre from being tried
            // twice.
            if (std::find_if(centres.begin(), centres.end(), [&](const TPoint3D& c) {
                    return c.x == m.x && c.y == m.y && c.z == m.z;
                }) == centres.end())
                centres.push_back(m);
        }
        for (const TPoint3D& centre : centres) {
            const double angle = DirectionAngle(centre, t);
            // Ends the whole search, not just this centre: the string already points there. As the
            // angle is rounded to 0.1 degree, many small mouse moves stop here without a rebuild.
            if (angle == r->FAngle) break;
            if (SetSchienenstrang(*p, *r, angle, centre)) {
                taken = true;
                break;
            }
        }
    } else if (r->FLeistenanordnung == leaHalfOrthogonal) {
        auto list = TCustomVerlegeabschnittHalfOrthogonalList::Make(
            p->Bemessungsvorschrift(), TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
        // There may be no list for the position's design code; the string then stays where it is.
        if (!list) return;
        list->InitializeRundschnitt(p->FStuetze->Nachweisschnitt(), *p->FStuetze, p->IsStahlpilzVorhanden(),
                                    p->FStahlpilz.get(), true);
        // The mouse point decides which area takes the string; outside every area nothing changes.
        if (const auto* area = list->GetVerlegebereichAtPoint(t)) {
            if (const auto* line = dynamic_cast<const TVerlegeabschnittHalfOrthogonalLine*>(area)) {
                // On a straight area the string takes the area's own angle and the mouse point to
                // the nearest 0.1, so 34.27 becomes 34.3.
                const TPoint3D at{std::nearbyint(t.x * 10) / 10, std::nearbyint(t.y * 10) / 10, 0};
                taken = SetSchienenstrang(*p, *r, line->CalcAngle(0), at);
            } else if (const auto* arc = dynamic_cast<const TVerlegeabschnittHalfOrthogonalArc*>(area)) {
                // On an arc the place follows from the direction alone, seen from the arc's
                // centre.
                taken = SetSchienenstrang(*p, *r, DirectionAngle(arc->FM, t), arc->FM);
            }
        }
    }
    // A refused place causes neither a message nor a redraw; the string stays at the last accepted
    // one.
    if (!taken) return;
    DoNotifyChange(item::kRailStringDragged);
    RebuildLayers({"Anker", "Massketten", "Statik", "Beschriftung"}, [&] { HighlightSchienenStrang(r); });
}

void TVelnorCustomGrafik::HandleDrop(const TDragObject& aObject) {
    if (!aObject.Object) return;
    if (aObject.SortOrder == sortorder::kAussparung) {
        auto* a = static_cast<TAussparung*>(aObject.Object);
        // Rounded at the drop only, so the opening follows the mouse without jumps during the
        // drag.
        a->RoundPosition();
        DoNotifyChange(item::kOpeningDropped);
        RebuildLayers({"Aussparungen", "Statik", "Massketten", "Beschriftung"},
                      [&] { HighlightAussparung(a); });
    } else if (aObject.SortOrder == sortorder::kSchienenstrang) {
        auto* r = static_cast<TSchienenstrang*>(aObject.Object);
        // A different id from the one sent during the drag, so listeners can tell the end from a
        // step.
        DoNotifyChange(item::kRailStringDropped);
        RebuildLayers({"Anker", "Massketten", "Statik", "Beschriftung"}, [&] { HighlightSchienenStrang(r); });
    }
}

// While the status is not rpsNone, MouseDown picks nothing and MouseMove leaves the cursor alone.
// Panning and rotating share this one status, so one mode should be off before the other is
// switched on.
void TVelnorCustomGrafik::EnablePanMode(bool aValue) {
    FRotatePanStatus = aValue ? rpsPan : rpsNone;
    if (TCAD_View* view = Document().CADView()) view->SetViewStatus(aValue ? vsPan : vsNothing);
}

void TVelnorCustomGrafik::EnableRotateMode(bool aValue) {
    FRotatePanStatus = aValue ? rpsRotate : rpsNone;
    // The mouse turns the drawing from the next press on and goes on doing so after the release
    // (sticky) until the mode is switched off.
    TCAD_Zoom& zoom = Document().ZoomControl();
    if (aValue)
        zoom.RotateNew_Activate(true);
    else
        zoom.RotateNew_Deactivate();
}

// Empties the floor but keeps it, then builds everything anew. The view, its turn and its zoom are
// not touched; aTextTurn says which turn the texts have to be given.
void TVelnorCustomGrafik::Rebuild(TGrafikRotation90 aTextTurn) {
    if (RebuildCounter) ++*RebuildCounter;
    TCAD_Document& doc = Document();
    doc.Blockliste.Clear();
    doc.Layers.Clear(true);
    if (doc.CurrentFloor && doc.CurrentFloor->ChildList()) doc.CurrentFloor->ChildList()->Clear();
    // Both pointers and the selected ids referred to the objects just removed. BuildAll sets the
    // pointers again as it opens its groups.
    doc.CurrentGroup = nullptr;
    doc.CurrentConstruction = nullptr;
    doc.SelectedConstructions.clear();
    // Makes the layers with their table values before any builder asks for one, so their order
    // does not depend on what is drawn.
    for (const char* layer : kDesignViewLayers) SetLayer(layer);
    BuildAll();
    // Texts are built upright; a turned drawing turns them with it.
    if (aTextTurn != gr0) RotateTexts(aTextTurn);
    // ResetView and TurnBy read this to decide whether the texts still fit the view.
    fTextRotation = aTextTurn;
    AfterBuild();
}

// The order matters. The matrix is reset first because InitView turns relative to it, fRotation
// must say gr0 by then, and the zoom comes last since the turn changes what has to fit.
void TVelnorCustomGrafik::ResetView() {
    if (TCAD_View* view = Document().CADView()) {
        if (view->OnCancelZoom) view->OnCancelZoom();
        view->Reset_Matrix();
    }
    fRotation = gr0;
    InitView();
    // The texts follow the turn the view ended with.
    if (fTextRotation != fRotation) ReBuildAll();
    ZoomAll();
    AfterZoomAll();
    Document().Draw();
    AfterBuild();
}

// Unlike ResetView this keeps the turn and tilt of the view and the built drawing, and only fits
// them again.
void TVelnorCustomGrafik::Refit() {
    TCAD_View* view = Document().CADView();
    if (!view) return;
    if (view->OnCancelZoom) view->OnCancelZoom();
    ZoomAll();
    AfterZoomAll();
    Document().Draw();
}

void TVelnorCustomGrafik::ZoomAll() {
    TCAD_View* view = Document().CADView();
    if (!view) return;
    Document().Zoom_Alles();
    // A perspective camera fits from where the first fit left it.
    if (!view->ClientAreaCamera.IsOrthogonal()) Document().Zoom_Alles();
}

// Looks at the scale before the step, so one step may pass the bound and the next is refused: with
// Max 10, a scale of 9.9 may still grow by 1.2 to 11.88. The way back from beyond a bound stays
// open.
bool MayZoom(double aSceneScale, double aFaktor, TZoomBounds aBounds) {
    if (aFaktor > 1) return aSceneScale < aBounds.Max;
    if (aFaktor < 1) return aSceneScale > aBounds.Min;
    return true;
}

// aFaktor is the step, not the scale: 0.2 zooms by 1.2 here and by 0.8 in ZoomOut. One step in and
// one out give 0.96, not 1.
void TVelnorCustomGrafik::ZoomIn(double aFaktor) {
    if (TCAD_View* view = Document().CADView()) {
        if (view->OnCancelZoom) view->OnCancelZoom();
        if (MayZoom(view->ClientAreaCamera.SceneScale, 1 + aFaktor, ZoomBounds())) view->Zoom(1 + aFaktor);
    }
}

// aFaktor has to stay below 1, otherwise the zoom factor would be zero or negative.
void TVelnorCustomGrafik::ZoomOut(double aFaktor) {
    if (TCAD_View* view = Document().CADView()) {
        if (view->OnCancelZoom) view->OnCancelZoom();
        if (MayZoom(view->ClientAreaCamera.SceneScale, 1 - aFaktor, ZoomBounds())) view->Zoom(1 - aFaktor);
    }
}

// Also forgets the current object. The two highlight methods call the base version instead and set
// the current object themselves.
void TVelnorCustomGrafik::UnSelect() {
    TPZWCustomGrafik::UnSelect();
    FCurrentObject = nullptr;
    fCurrentAussparung = nullptr;
}

void TVelnorCustomGrafik::HighlightBySortOrder(int aSortOrder) {
    TCAD_View* view = Document().CADView();
    // If the view is locked the request is dropped, not postponed. Without a view no lock is
    // needed.
    if (view && !view->TryLock()) return;
    HighlightConstructions(aSortOrder);
    if (view) view->UnLock();
}

// Null clears the selection. After a rebuild the opening's construction has a new id, so it is
// looked up by its data pointer.
void TVelnorCustomGrafik::HighlightAussparung(const TAussparung* aAussparung) {
    TPZWCustomGrafik::UnSelect();
    FCurrentObject = aAussparung;
    fCurrentAussparung = aAussparung;
    if (aAussparung)
        if (TUniversalCADObject* c =
                FindConstructionByData("Aussparungen", sortorder::kAussparung, aAussparung))
            Document().SelectedConstructions.push_back(c->ID());
    // The chains are drawn for fCurrentAussparung, so it has to be set before this call.
    BuildMassketten();
    Document().Draw();
}

// The dimension chains are not rebuilt here, so those of a formerly current opening stay until
// Massketten is built again.
void TVelnorCustomGrafik::HighlightSchienenStrang(const TSchienenstrang* aSchienenStrang) {
    TPZWCustomGrafik::UnSelect();
    FCurrentObject = aSchienenStrang;
    fCurrentAussparung = nullptr;
    if (aSchienenStrang)
        if (TUniversalCADObject* c =
                FindConstructionByData("Anker", sortorder::kSchienenstrang, aSchienenStrang))
            Document().SelectedConstructions.push_back(c->ID());
    Document().Draw();
}

// Searches the direct children of the group only and compares data by address. Sort order and data
// both have to match, because other constructions may carry the same object.
TUniversalCADObject* TVelnorCustomGrafik::FindConstructionByData(const std::string& aGroup, int aSortOrder,
                                                                 const void* aData) const {
    const TCAD_Document& doc = Document();
    if (!doc.CurrentFloor || !doc.CurrentFloor->ChildList()) return nullptr;
    const TUniversalCADObject* group = doc.CurrentFloor->ChildList()->SearchObjectByName(aGroup, true, false);
    if (!group || !group->ChildList()) return nullptr;
    const TUniversalCADList& list = *group->ChildList();
    for (int i = 0; i < list.Count(); ++i) {
        TUniversalCADObject& c = list.Get(i);
        if (c.SortOrder() == aSortOrder && c.Data() == aData) return &c;
    }
    return nullptr;
}

// Null means the view's own document. Rebuild clears the layers and makes them anew, so the hiding
// has to be done after it.
void TVelnorCustomGrafik::HideHilfslinienStatik(TCAD_Document* aDocument) {
    TCAD_Document& doc = aDocument ? *aDocument : Document();
    for (const char* name : {"Hilfslinien", "Statik"})
        if (TCAD_Layer* layer = doc.Layers.GetLayer_ByName(name)) layer->SetVisible(false);
}

bool TVelnorCustomGrafik::IsErgebnisGrafik() const {
    const TPZWPosition* p = Position();
    const TCustomResult* result = p ? p->CurrentResult() : nullptr;
    if (!result || FGrafikDetail != gdResult) return false;
    // A result that needs the reinforcement counts at once; one that does not need it counts only
    // if constructive rails are wanted. Any other kind is drawn without a result.
    if (result->FResultKind == rkPZWErforderlich) return true;
    if (result->FResultKind == rkPZWNichtErforderlich) return p->FKonstruktiveLeisten;
    return false;
}

bool TVelnorCustomGrafik::StahlpilzFlag() const {
    const TPZWPosition* p = Position();
    if (!p) return false;
    // In the result detail the calculated state decides, elsewhere the user's tick, which may be
    // set before there is a result.
    if (FGrafikDetail == gdResult) return p->IsStahlpilzVorhanden();
    return p->FStahlpilz && p->FStahlpilz->FIsChecked;
}

double TVelnorCustomGrafik::GetMassTextHeight() const {
    return kBaseMassTextHeight;
}

std::unique_ptr<TCustomAnbauteil> TVelnorCustomGrafik::Make(const TPZWPosition& aPosition) const {
    return Make(aPosition, IsErgebnisGrafik());
}

std::unique_ptr<TCustomAnbauteil> TVelnorCustomGrafik::Make(const TPZWPosition& aPosition,
                                                            bool aIsErgebnisGrafik) const {
    return TCustomAnbauteil::Make(aPosition.FBeton->FBauteilposition, aPosition.FStuetze->FTyp,
                                  aIsErgebnisGrafik);
}

TDrawFunctions TVelnorCustomGrafik::DrawFunctions() {
    TDrawFunctions DF;
    GetDrawFunctions(DF);
    return DF;
}

// ---- layer builders of the base: the group emptied with its sort order ----

void TVelnorCustomGrafik::BuildAll() {
    // Each builder empties its own group before it draws, so it can also be run alone, as
    // RebuildLayers does.
    BuildLights();
    BuildMassketten();
    BuildBewehrung();
    BuildSchubgittertraeger();
    BuildMontagegittertraeger();
    BuildAnker();
    BuildStatik();
    BuildAussparungen();
    BuildBeton();
    BuildBeschriftung();
    BuildStahlpilz();
}

void BuildDesignLights(TCustomGrafik& aGrafik) {
    // Emptied first, so that repeated builds do not add up lights.
    aGrafik.ResetGroup("Light");
    aGrafik.NewConstruction("Light", "Light1", 0, false);
    aGrafik.AddLight({0, 0, 800}, {0, 0, -1}, 0.007f, 0, 60, 0, 1.0f, kWhite, kWhite, kWhite, lsOmni);
    // Length of the vector (0, -1, -2); dividing by it gives the direction the length 1, about (0,
    // -0.447, -0.894).
    const double n = std::sqrt(5.0);
    aGrafik.AddLight({-300, 400, 800}, {0, -1 / n, -2 / n}, 0, 0, 60, 0, 0, kWhite, kWhite, kWhite,
                     lsParallel);
}

void TVelnorCustomGrafik::BuildLights() {
    BuildDesignLights(*this);
}

// Each generated method empties its group and sets its sort order, nothing more. The overrides
// call it first, so old content disappears even when they then return without drawing.
#define PZW_BASE_BUILDER(Name, Group, Order)    \
    void TVelnorCustomGrafik::Name() {          \
        ResetGroup(Group)->SetSortOrder(Order); \
    }
PZW_BASE_BUILDER(BuildStahlpilz, "Stahlpilz", sortorder::kGroupStahlpilz)
PZW_BASE_BUILDER(BuildBeton, "Beton", sortorder::kGroupBeton)
PZW_BASE_BUILDER(BuildAussparungen, "Aussparungen", sortorder::kGroupAussparungen)
PZW_BASE_BUILDER(BuildMassketten, "Massketten", sortorder::kGroupMassketten)
PZW_BASE_BUILDER(BuildBewehrung, "Bewehrung", sortorder::kGroupBewehrung)
PZW_BASE_BUILDER(BuildAnker, "Anker", sortorder::kGroupAnker)
PZW_BASE_BUILDER(BuildStatik, "Statik", sortorder::kGroupStatik)
PZW_BASE_BUILDER(BuildSchubgittertraeger, "Schubgittertraeger", sortorder::kGroupSchubgittertraeger)
PZW_BASE_BUILDER(BuildMontagegittertraeger, "Montagegittertraeger", sortorder::kGroupMontagegittertraeger)
#undef PZW_BASE_BUILDER

void TVelnorCustomGrafik::BuildBeschriftung() {
    // No sort order is set here; the group keeps the one it was made with.
    ResetGroup("Beschriftung");
}

void TVelnorCustomGrafik::Rotate90(TGrafikRotation90) {}

// Turns only the view and notes the turn. The texts are left as they are, so the caller has to
// bring them in step.
void TVelnorCustomGrafik::TurnView(TGrafikRotation90 aNewRotation) {
    if (aNewRotation == fRotation) return;
    if (TCAD_View* view = Document().CADView())
        view->RotateAxis(rotZ, QuarterTurnRoll(fRotation, aNewRotation));
    fRotation = aNewRotation;
    // The letters of the axes symbol turn with the drawing; they are turned back to face the viewer.
    if (TAdditionalGraphics* overlay = Overlay()) overlay->ChangeTextAlignmentAxes();
}

// The rebuild also runs for a view that does not turn and for a turn already shown.
void TVelnorCustomGrafik::ShowTurn(TGrafikRotation90 aRotation) {
    if (Turns()) TurnView(aRotation);
    // The texts are turned from upright with the build.
    ReBuildAll();
}

// From upright texts the turn costs no rebuild, for instance gr0 to gr90. From gr90 to gr180 the
// drawing is built anew, since RotatedTextAlignment would add to the turn already in the texts.
void TVelnorCustomGrafik::TurnBy(TGrafikRotation90 aNewRotation) {
    if (aNewRotation == fRotation) return;
    TurnView(aNewRotation);
    // The texts are turned from upright, so a turned drawing is built anew.
    if (fTextRotation != gr0) {
        ReBuildAll();
        return;
    }
    RotateTexts(aNewRotation);
    fTextRotation = aNewRotation;
}

void TVelnorCustomGrafik::ZoomToDetail(const TDetailZoom& aZoom) {
    TCAD_View* view = Document().CADView();
    const TCAD_Document& doc = Document();
    if (!view) return;
    if ((!aZoom.Groups.empty() || !aZoom.Constructions.empty()) && doc.CurrentFloor) {
        std::vector<TConstructionRecord> found;
        const TUniversalCADList* groups = doc.CurrentFloor->ChildList();
        for (const int order : aZoom.Groups) {
            // the first group of that sort order, with every construction in it
            for (int i = 0; groups && i < groups->Count(); ++i) {
                const TUniversalCADObject& group = groups->Get(i);
                if (group.TypID() != kTypGroup || group.SortOrder() != order) continue;
                const TUniversalCADList* list = group.ChildList();
                for (int k = 0; list && k < list->Count(); ++k)
                    if (list->Get(k).TypID() == kTypConstruction) found.push_back({&list->Get(k), 0});
                // Later groups with the same sort order are ignored.
                break;
            }
        }
        for (const int order : aZoom.Constructions) CollectConstructions(order, groups, found, 1, true);
        std::vector<int> ids;
        for (const TConstructionRecord& r : found) ids.push_back(r.Construction->ID());
        // If none of the targets is drawn, the present fit stays and only the factor below is
        // applied.
        if (!ids.empty()) {
            if (view->OnCancelZoom) view->OnCancelZoom();
            // The zoom controller leaves a margin after its focal length about the box.
            Document().ZoomControl().Zoom_SelectedNew(ids);
        }
    }
    // Acts on the fit just made: 0.7 after a zoom to a column leaves surroundings visible about
    // it.
    if (aZoom.Faktor != 1) view->Zoom(aZoom.Faktor);
}

// Expects upright texts, since the turn is added to whatever they have; running it twice over the
// same texts turns them twice. aGroups limits it to texts whose construction lies directly in one
// of the named groups.
void TVelnorCustomGrafik::RotateTexts(TGrafikRotation90 aNewRotation,
                                      const std::vector<std::string>* aGroups) {
    if (aNewRotation == gr0) return;
    ForEachMText(Document(), [&](TMText_& text, const TUniversalCADObject& node) {
        const int sortOrder = node.SortOrder();
        if (aGroups) {
            const TUniversalCADObject* group = node.ParentObject();
            if (!group || std::find(aGroups->begin(), aGroups->end(), group->Name()) == aGroups->end())
                return;
        }
        const TTextAlignment a = RotatedTextAlignment(aNewRotation, sortOrder, text.Flag71(), text.Angle());
        text.SetFlag71(static_cast<std::uint8_t>(a.Attachment));
        text.SetAngle(a.Angle);
        // Attachment and angle change the text's box, so limits computed earlier no longer hold.
        text.ForceRebuildExtents();
    });
}

// ---- the plan ----

TVelnorGrafik_2D::TVelnorGrafik_2D(TCAD_Document& aDocument, TCurrentPositionSource aPosition)
    : TVelnorCustomGrafik(aDocument, std::move(aPosition)) {
    // Takes effect only if the view is attached to the document before this object is made.
    // ZoomAll relies on the camera style: an orthogonal camera is fitted once, a perspective one
    // twice.
    if (TCAD_View* view = Document().CADView()) {
        view->ClientAreaCamera.CameraStyle = csOrthogonal;
        view->ClientAreaCamera.FocalLength = 1;
        view->ClientAreaCamera.CameraZDistance = 1000;
    }
    Document().ZoomControl().SetBrennweite(kZoomFocalDistance);
}

TVelnorGrafik_2D_Draufsicht::TVelnorGrafik_2D_Draufsicht(TCAD_Document& aDocument,
                                                         TCurrentPositionSource aPosition)
    : TVelnorGrafik_2D(aDocument, std::move(aPosition)),
      fAdditionalGraphics(std::make_unique<TAdditionalGraphics>(aDocument)) {
    // A first setting; BuildAll sets it again to suit the detail shown.
    fAdditionalGraphics->Enable(false, 0, true, 1.5, 1.0);
}

TVelnorGrafik_2D_Draufsicht::~TVelnorGrafik_2D_Draufsicht() = default;

void TVelnorGrafik_2D_Draufsicht::BuildAll() {
    // The result drawing shows no axes.
    fAdditionalGraphics->Enable(false, 0, FGrafikDetail != gdResult, 1.5, 1.0);
    TVelnorGrafik_2D::BuildAll();
}

bool TVelnorGrafik_2D_Draufsicht::IsErgebnisGrafik() const {
    // A negative value means not forced. 1 forces the result drawing, though only with a position,
    // and any other value forces it off.
    if (fForcedErgebnis >= 0) return Position() && fForcedErgebnis == 1;
    return TVelnorCustomGrafik::IsErgebnisGrafik();
}

namespace {

// The rail strings of the current result, then the shear strings of an approval result.
template <class F>
void ForEachResultStranglist(const TPZWPosition& aPosition, F aBuild) {
    const TCustomResult* result = aPosition.CurrentResult();
    // Without the main list nothing is visited, not even a shear list.
    if (!result || !result->Stranglist()) return;
    // The second argument is the number of strings visited before: with 8 strings in the main list
    // the shear list starts at 8, so the numbering runs on.
    aBuild(*result->Stranglist(), 0);
    if (const auto* z = dynamic_cast<const TResultEC2_Z90_9_901Stuetze*>(result);
        z && z->FStranglistQuerkraft)
        aBuild(*z->FStranglistQuerkraft, static_cast<int>(result->Stranglist()->Count()));
}

bool ShowsAussparungen(TGrafikDetail aDetail) {
    return aDetail == gdStuetze || aDetail == gdAussparungen || aDetail == gdResult;
}

}  // namespace

void TVelnorGrafik_2D_Draufsicht::BuildStahlpilz() {
    TVelnorGrafik_2D::BuildStahlpilz();
    const TPZWPosition* p = Position();
    if (!p || FGrafikDetail != gdResult || !p->IsStahlpilzVorhanden()) return;
    // The result variant is asked for outright: the Stahlpilz can be present although
    // IsErgebnisGrafik says no.
    Make(*p, true)->BuildStahlpilz_2DDraufsicht(*p, DrawFunctions());
}

// The element plate comes on top of column and slab and exists only for element slabs.
void TVelnorGrafik_2D_Draufsicht::BuildBeton() {
    TVelnorGrafik_2D::BuildBeton();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    g->BuildStuetze_2DDraufsicht(*p, DF);
    g->BuildPlatte_2DDraufsicht(*p, DF);
    if (p->FBeton->FBauteilposition == btElementDecke) g->BuildElementplatte_2DDraufsicht(*p, DF);
}

void TVelnorGrafik_2D_Draufsicht::BuildAussparungen() {
    TVelnorGrafik_2D::BuildAussparungen();
    const TPZWPosition* p = Position();
    if (!p || !ShowsAussparungen(FGrafikDetail)) return;
    Make(*p)->BuildAussparungen_2DDraufsicht(*p, DrawFunctions(), Document());
}

// The detail decides which chains appear, and the conditions are independent, so several sets may
// be drawn in one pass.
void TVelnorGrafik_2D_Draufsicht::BuildMassketten() {
    TVelnorGrafik_2D::BuildMassketten();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    const TAddMasskettePZWFunc chains = MassketteFunc();
    if (FGrafikDetail == gdStuetze) g->BuildMassketten_Stuetze_2DDraufsicht(*p, DF, chains);
    // Without a current opening there is nothing to measure, and the group stays empty.
    if (FGrafikDetail == gdAussparungen && fCurrentAussparung)
        g->BuildMassketten_Aussparung_2DDraufsicht(*p, DF, *fCurrentAussparung, chains);
    if (StahlpilzFlag() && (FGrafikDetail == gdResult || FGrafikDetail == gdStahlpilz) &&
        p->FStahlpilz->FIsChecked)
        g->BuildMassketten_Stahlpilz_2DDraufsicht(*p, DF, chains);
    const TLeistenanordnung anordnung = p->FEinstellung->FLeistenanordnung;
    // Result chains exist only for the two half-orthogonal rail layouts.
    if (IsErgebnisGrafik() && p->CurrentResult() &&
        (anordnung == leaHalfOrthogonal || anordnung == leaHalfOrthogonalWand))
        g->BuildMassketten_Ergebnis_2DDraufsicht(*p, DF, chains);
}

void TVelnorGrafik_2D_Draufsicht::BuildBewehrung() {
    TVelnorGrafik_2D::BuildBewehrung();
    const TPZWPosition* p = Position();
    if (!p || FGrafikDetail != gdBewehrung) return;
    Make(*p)->BuildBewehrung_2DDraufsicht(*p, DrawFunctions());
}

void TVelnorGrafik_2D_Draufsicht::BuildAnker() {
    TVelnorGrafik_2D::BuildAnker();
    const TPZWPosition* p = Position();
    if (!p || !IsErgebnisGrafik()) return;
    const auto g = Make(*p);
    ForEachResultStranglist(*p, [&](const TCustomSchienenstrangList& list, int offset) {
        g->BuildAnker_2DDraufsicht(*p, DrawFunctions(), list, offset);
    });
}

void TVelnorGrafik_2D_Draufsicht::BuildStatik() {
    TVelnorGrafik_2D::BuildStatik();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    // With openings inside the column, the sections around it and the lines to the openings are
    // left out.
    const bool keineInStuetze = !p->IsAussparungenInStuetze();
    const TGrafikDetail d = FGrafikDetail;
    // Drawn in every detail; the lines below each belong to particular details.
    g->BuildEinflussflaeche_2DDraufsicht(*p, DF, Document());
    if (d == gdBelastung && HasExtendedMoments(*p)) g->BuildMomentenpfeile_2DDraufsicht(*p, DF);
    if (d == gdAussparungen && keineInStuetze) g->BuildSchnitt_6d(*p, DF);
    if (d == gdAussparungen || d == gdResult) {
        if (keineInStuetze) g->BuildAussparungenLinien(*p, DF);
        g->BuildSystemachsen_2DDraufsicht(*p, DF);
        g->BuildHilfslinien_2DDraufsicht(*p, DF);
    }
    if ((d == gdAussparungen || d == gdBelastung) && keineInStuetze) g->BuildSchnitt_Nachweis(*p, DF);
    // Needs a calculated result even when the result drawing is forced, hence the second test.
    if (IsErgebnisGrafik() && p->CurrentResult()) g->BuildSchnitt_Ergebnis(*p, DF);
}

void TVelnorGrafik_2D_Draufsicht::BuildSchubgittertraeger() {
    TVelnorGrafik_2D::BuildSchubgittertraeger();
    const TPZWPosition* p = Position();
    if (!p || !HasGirders(*p, false)) return;
    Make(*p)->BuildSchubgittertraeger_2DDraufsicht(*p, DrawFunctions(), MassketteFunc());
}

void TVelnorGrafik_2D_Draufsicht::BuildMontagegittertraeger() {
    TVelnorGrafik_2D::BuildMontagegittertraeger();
    const TPZWPosition* p = Position();
    if (!p || !HasGirders(*p, true)) return;
    Make(*p)->BuildMontagegittertraeger_2DDraufsicht(*p, DrawFunctions(), MassketteFunc());
}

void TVelnorGrafik_2D_Draufsicht::BuildBeschriftung() {
    TVelnorGrafik_2D::BuildBeschriftung();
    const TPZWPosition* p = Position();
    if (p && IsErgebnisGrafik() && p->CurrentResult())
        Make(*p)->BuildBeschriftung_2DDraufsicht(*p, DrawFunctions());
}

void TVelnorGrafik_2D_Draufsicht::AfterZoomAll() {
    // Runs after the fit to the whole drawing, which is what the factors without a target refer
    // to.
    if (const TPZWPosition* p = Position()) ZoomToDetail(PlanDetailZoom(*p, FGrafikDetail));
}

void TVelnorGrafik_2D_Draufsicht::InitView() {
    // Restores the turn saved with the position; ResetView has set fRotation to gr0 just before,
    // so the turn counts from the upright view.
    if (const TPZWPosition* p = Position()) Rotate90(p->FGrafikRotation);
}

void TVelnorGrafik_2D_Draufsicht::Rotate90(TGrafikRotation90 aNewRotation) {
    TurnBy(aNewRotation);
}

TPoint3D TVelnorGrafik_2D_Draufsicht::ScreenToDrawing(int X, int Y) const {
    const TCAD_View* view = Document().CADView();
    if (!view) return TVelnorGrafik_2D::ScreenToDrawing(X, Y);
    // The plane point is in model units while the position's data is in the display unit: with
    // millimetres a point at 10 becomes 100.
    return DrawingPlanePoint(*view, X, Y).Scale(1 / GetScale());
}

// ---- the section ----

double TVelnorGrafik_2D_Schnitt::GetMassTextHeight() const {
    const TPZWPosition* p = Position();
    // 35 * 1.3 = 45.5 mm; below a depth of 200 mm it is 27.3 mm, so that the texts suit a thin
    // slab.
    const double h = kBaseMassTextHeight * 1.3;
    // The text heights are millimetres in every unit system, so the slab's depth is taken in
    // millimetres too: an inch section of a slab gets the texts of its millimetre twin.
    if (p && p->FBeton->Nutzhoehe(lu_mm) < 200) return h * 0.6;
    return h;
}

void TVelnorGrafik_2D_Schnitt::BuildStahlpilz() {
    TVelnorGrafik_2D::BuildStahlpilz();
    const TPZWPosition* p = Position();
    if (!p || FGrafikDetail != gdResult || !p->IsStahlpilzVorhanden()) return;
    Make(*p, true)->BuildStahlpilz_2D_Schnitt(*p, DrawFunctions());
}

void TVelnorGrafik_2D_Schnitt::BuildBeton() {
    TVelnorGrafik_2D::BuildBeton();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    g->BuildStuetze_2DSchnitt(*p, DF);
    g->BuildPlatte_2DSchnitt(*p, DF);
    if (p->FBeton->FBauteilposition == btElementDecke) g->BuildElementplatte_2DSchnitt(*p, DF, Document());
}

void TVelnorGrafik_2D_Schnitt::BuildMassketten() {
    TVelnorGrafik_2D::BuildMassketten();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    const TGrafikDetail d = FGrafikDetail;
    if (d == gdBeton || d == gdBewehrung || d == gdResult)
        g->BuildMassketten_Beton_2DSchnitt(*p, DF, MassketteFunc());
    if (IsErgebnisGrafik()) g->BuildMassketten_Ergebnis_2DSchnitt(*p, DF, MassketteFunc(), StahlpilzFlag());
}

void TVelnorGrafik_2D_Schnitt::BuildBewehrung() {
    TVelnorGrafik_2D::BuildBewehrung();
    const TPZWPosition* p = Position();
    // The section shows the reinforcement in the result detail too, whereas the plan leaves it out
    // there.
    if (!p || (FGrafikDetail != gdBewehrung && FGrafikDetail != gdResult)) return;
    Make(*p)->BuildBewehrung_2DSchnitt(*p, DrawFunctions());
}

void TVelnorGrafik_2D_Schnitt::BuildAnker() {
    TVelnorGrafik_2D::BuildAnker();
    const TPZWPosition* p = Position();
    if (!p || !IsErgebnisGrafik()) return;
    Make(*p)->BuildAnker_2DSchnitt(*p, DrawFunctions(), StudSchnittFunc(), StahlpilzFlag());
}

void TVelnorGrafik_2D_Schnitt::BuildBeschriftung() {
    TVelnorGrafik_2D::BuildBeschriftung();
    const TPZWPosition* p = Position();
    if (!p || !IsErgebnisGrafik()) return;
    TPoint3D emax{-1e300, -1e300, -1e300}, emin{1e300, 1e300, 1e300};
    // Measures what the document holds at this moment. The old labels were emptied above and do
    // not count, and BuildAll has already drawn slab, chains and rails.
    Document().Floors.UpdateLimits(emax, emin, true);
    // An empty drawing leaves the box inside out; 0 then serves as the lower edge.
    const double minY = emin.y <= emax.y ? emin.y : 0.0;
    // The limits are in model units, the drawing functions take the display unit and scale again.
    Make(*p)->BuildBeschriftung_2DSchnitt(*p, DrawFunctions(), minY / GetScale());
}

// ---- 3D ----

TVelnorGrafik_3D::~TVelnorGrafik_3D() = default;

TVelnorGrafik_3D::TVelnorGrafik_3D(TCAD_Document& aDocument, TCurrentPositionSource aPosition)
    : TVelnorCustomGrafik(aDocument, std::move(aPosition)),
      fAdditionalGraphics(std::make_unique<TAdditionalGraphics>(aDocument)) {
    fAdditionalGraphics->Enable(false, 0, true, 1.0, 1.0);
    // The right button turns the drawing about x (within -55 to 125 degrees) and about z.
    Document().ZoomControl().MouseInteraction().EnableRotateXZ(-55, 125, -360'000, 360'000, 0.7, mbRight);
    if (TCAD_View* view = Document().CADView()) {
        // Like the plan's camera, this is set only if the view is already attached.
        TCADCamera& camera = view->ClientAreaCamera;
        camera.CameraStyle = csPerspective;
        camera.FocalLength = 100;
        // A starting value; InitView replaces it with a distance that suits the size of the
        // member.
        camera.CameraZDistance = static_cast<float>(2000 * GetScale());
        camera.Centermode = cmPoint;
        // The camera's centre is always the drawing's origin, not the middle of what is shown.
        camera.OnGetCenterPoint = [] { return TPoint3D{}; };
        // The rotate button turns the drawing freely with the arcball: a click starts the drag,
        // the next ends it.
        view->SetVisibleZoomButtons(view->VisibleZoomButtons() | (1 << vbRotate));
    }
    Document().ZoomControl().ArcballRotateTool = true;
    Document().ZoomControl().SetBrennweite(kZoomFocalDistance);
}

// The height grows with the slab's depth: 450 mm gives 35 * 6 = 210, half the depth 105. The 450
// is converted into the display unit first, so the quotient has no unit.
double TVelnorGrafik_3D::GetMassTextHeight() const {
    const TPZWPosition* p = Position();
    if (!p) return kBaseMassTextHeight;
    return kBaseMassTextHeight * 6 * p->FBeton->Nutzhoehe() / TLengthValue::ConvertedValue(450, lu_mm);
}

void TVelnorGrafik_3D::BuildStahlpilz() {
    TVelnorCustomGrafik::BuildStahlpilz();
    const TPZWPosition* p = Position();
    if (!p || FGrafikDetail != gdResult || !p->IsStahlpilzVorhanden()) return;
    Make(*p, true)->BuildStahlpilz_3D(*p, DrawFunctions());
}

void TVelnorGrafik_3D::BuildBeton() {
    TVelnorCustomGrafik::BuildBeton();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    g->BuildStuetze_3D(*p, DF);
    g->BuildPlatte_3D(*p, DF);
    if (p->FBeton->FBauteilposition == btElementDecke) g->BuildElementplatte_3D(*p, DF);
}

void TVelnorGrafik_3D::BuildAussparungen() {
    TVelnorCustomGrafik::BuildAussparungen();
    const TPZWPosition* p = Position();
    if (!p || !ShowsAussparungen(FGrafikDetail)) return;
    Make(*p)->BuildAussparungen_3D(*p, DrawFunctions());
}

void TVelnorGrafik_3D::BuildMassketten() {
    TVelnorCustomGrafik::BuildMassketten();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    if (FGrafikDetail == gdAussparungen && fCurrentAussparung)
        g->BuildMassketten_Aussparung_3D(*p, DF, *fCurrentAussparung, MassketteFunc());
    if (FGrafikDetail == gdStuetze) g->BuildMassketten_Stuetze_3D(*p, DF, MassketteFunc());
    if (FGrafikDetail == gdBeton) g->BuildMassketten_Beton_3D(*p, DF, MassketteFunc());
}

void TVelnorGrafik_3D::BuildBewehrung() {
    TVelnorCustomGrafik::BuildBewehrung();
    const TPZWPosition* p = Position();
    // Reinforcement appears in its own detail only, as in the plan.
    if (!p || FGrafikDetail != gdBewehrung) return;
    Make(*p)->BuildBewehrung_3D(*p, DrawFunctions());
}

void TVelnorGrafik_3D::BuildAnker() {
    TVelnorCustomGrafik::BuildAnker();
    const TPZWPosition* p = Position();
    if (!p || !IsErgebnisGrafik()) return;
    const auto g = Make(*p);
    ForEachResultStranglist(*p, [&](const TCustomSchienenstrangList& list, int offset) {
        // The offset lets the strings of the second list continue the count of the first.
        g->BuildAnker_3D(*p, DrawFunctions(), Stud3DFunc(), list, offset);
    });
}

void TVelnorGrafik_3D::BuildStatik() {
    TVelnorCustomGrafik::BuildStatik();
    const TPZWPosition* p = Position();
    if (!p) return;
    const TDrawFunctions DF = DrawFunctions();
    const auto g = Make(*p);
    // Compared with the plan, the 3D view draws neither the influence area nor moment arrows or
    // auxiliary lines.
    if (FGrafikDetail == gdAussparungen) {
        g->BuildSchnitt_Nachweis(*p, DF);
        g->BuildSchnitt_6d(*p, DF);
        g->BuildAussparungenLinien(*p, DF);
    }
    if (FGrafikDetail == gdAussparungen || FGrafikDetail == gdResult) g->BuildSystemachsen_3D(*p, DF);
    if (IsErgebnisGrafik() && p->CurrentResult()) g->BuildSchnitt_Ergebnis(*p, DF);
}

void TVelnorGrafik_3D::BuildSchubgittertraeger() {
    TVelnorCustomGrafik::BuildSchubgittertraeger();
    const TPZWPosition* p = Position();
    if (!p || !HasGirders(*p, false)) return;
    Make(*p)->BuildSchubgittertraeger_3D(*p, DrawFunctions());
}

void TVelnorGrafik_3D::BuildMontagegittertraeger() {
    TVelnorCustomGrafik::BuildMontagegittertraeger();
    const TPZWPosition* p = Position();
    if (!p || !HasGirders(*p, true)) return;
    Make(*p)->BuildMontagegittertraeger_3D(*p, DrawFunctions());
}

// RotateAxis adds to the present orientation, so the matrix has to be reset before this runs, as
// ResetView does; a second run without it would tilt the drawing further.
void TVelnorGrafik_3D::InitView() {
    TCAD_View* view = Document().CADView();
    const TPZWPosition* p = Position();
    if (!view || !p) return;
    const TDblRect r = p->GetBetonLimits();
    const double extent = std::max(std::abs(r.Top - r.Bottom), std::abs(r.Right - r.Left));
    // The distance follows the larger side of the slab: 2400 mm gives 0.1 * 2400 / 2400 * 2000 =
    // 200 model units.
    view->ClientAreaCamera.CameraZDistance = static_cast<float>(GetScale() * extent / 2400 * 2000);
    view->RotateAxis(rotX, -55);
    view->RotateAxis(rotZ, -30);
    // The controller keeps angles of its own for turning with the mouse. They are reset after each
    // turn made by the program, here and again after the quarter turn.
    Document().ZoomControl().RotateNew_ResetAngles();
    Rotate90(p->FGrafikRotation);
    Document().ZoomControl().RotateNew_ResetAngles();
}

// Also runs after each mouse move and after ResetView, so it may only align texts and must not
// build anything.
void TVelnorGrafik_3D::AfterBuild() {
    ChangeTextAusrichtung();
    fAdditionalGraphics->ChangeTextAlignmentAxes();
}

void TVelnorGrafik_3D::AfterZoomAll() {
    // The fit of the perspective camera takes the box of the drawing at its nearest depth; the
    // member is shown whole from a little farther.
    if (TCAD_View* view = Document().CADView()) view->Zoom(0.55);
}

void TVelnorGrafik_3D::Rotate90(TGrafikRotation90 aNewRotation) {
    TurnBy(aNewRotation);
    // The texts face the viewer from the turned side at once.
    AfterBuild();
}

TPoint3D TVelnorGrafik_3D::ScreenToDrawing(int X, int Y) const {
    const TCAD_View* view = Document().CADView();
    if (!view) return TVelnorCustomGrafik::ScreenToDrawing(X, Y);
    // Model units back to the display unit, as in the plan; the depth under the mouse is lost,
    // since the point always lies at z = 0.
    return DrawingPlanePoint(*view, X, Y).Scale(1 / GetScale());
}

}  // namespace pzw

namespace pzw {

void TVelnorGrafik_2D_DraufsichtStahlpilz::BuildMassketten() {
    // Starts from the plain 2D builder, which only empties the group, so the chains of the
    // ordinary plan do not appear here.
    TVelnorGrafik_2D::BuildMassketten();
    const TPZWPosition* p = Position();
    if (!p || !StahlpilzFlag()) return;
    Make(*p, true)->BuildMassketten_2DDraufsichtStahlpilz(*p, DrawFunctions(), MassketteFunc());
}

void TVelnorGrafik_2D_DraufsichtStahlpilz::BuildStahlpilz() {
    TVelnorGrafik_2D::BuildStahlpilz();
    const TPZWPosition* p = Position();
    // Drawn as soon as the flag is set, in every detail, while the ordinary plan waits for the
    // result.
    if (!p || !StahlpilzFlag()) return;
    Make(*p, true)->BuildStahlpilz_2DDraufsicht(*p, DrawFunctions());
}

}  // namespace pzw
