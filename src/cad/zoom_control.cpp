/*
 * Turns mouse events and tool commands into camera changes on the document's view. FZoom_Status
 * records which tool runs and which step it has reached: the mouse handlers dispatch on it, and
 * the start, point and stop methods move it on. TMouseInteraction maps buttons to panning and
 * rotating, holds the cursor state and, as a friend, writes FZoom_Status itself. The sticky flags
 * let a pan or rotate mode outlive a single drag. Tools that save the Fang options when they start
 * have to end through a stop method that restores them.
 */
#include "cad/zoom_control.h"

#include <algorithm>
#include <cmath>

#include "cad/document.h"
#include "cad/fang_control.h"

namespace pzw {

// ---- mouse interaction -----------------------------------------------------------------------

TMouseInteraction::TMouseInteraction(TCAD_Document& aDocument) : FCADDocument(aDocument) {
    UpdateAxes();
}

void TMouseInteraction::SetCurrentState(TCursorState aValue) {
    if (aValue == FCurrentState) return;
    const TCursorState old = FCurrentState;
    FCurrentState = aValue;
    // Cursor and axes are brought up to date before the callback runs, so a handler already finds
    // the view matching the new state.
    UpdateCursorAndAxes();
    const TCAD_Zoom& zoom = FCADDocument.ZoomControl();
    // A sticky mode reports no state that lies outside it: with sticky panning, a change to csNone
    // updates the cursor but skips the callback. The Deactivate methods clear their flag first, so
    // that the final csNone is not held back by it.
    const bool quiet =
        (zoom.RotateNewSticky() && !IsRotation(aValue)) || (zoom.PanNewSticky() && aValue != csPan);
    if (!quiet && OnCurrentStateChanged) OnCurrentStateChanged(old, aValue);
}

void TMouseInteraction::EnablePan(TViewMouseButton aPanButton) {
    // UpdateCursors selects the states that show their own cursor, BindActions the actions
    // MouseDown may start. Both are bit sets, so a rotation enabled earlier stays enabled.
    UpdateCursors |= Bit(csPan);
    BindActions |= kBaPan;
    PanMouseButton = aPanButton;
}

void TMouseInteraction::EnableRotate(TRotateNewMode aRotateMode, TViewMouseButton aRotateButton) {
    switch (aRotateMode) {
        case rmXandY:
            UpdateCursors |= Bit(csRotateXandY);
            break;
        case rmXorY:
            // The two bits are 1 << 3 and 1 << 4, together 24. The pending state gets no bit, so
            // UpdateCursor shows CursorDefault until an axis has been picked. Bits of a mode
            // enabled earlier stay set until DisableRotate.
            UpdateCursors |= Bit(csRotateX) | Bit(csRotateY);
            break;
        case rmLimited:
            UpdateCursors |= Bit(csRotateLimited);
            break;
    }
    BindActions |= kBaRotate;
    RotationMouseButton = aRotateButton;
    RotationMode = aRotateMode;
}

void TMouseInteraction::EnableRotateLimited(const TPoint3D& aAxis1, const TPoint3D& aAxis2, double aMinAngle1,
                                            double aMaxAngle1, double aMinAngle2, double aMaxAngle2,
                                            double aSpeedMod, TViewMouseButton aRotateButton) {
    EnableRotate(rmLimited, aRotateButton);
    TCAD_Zoom& zoom = FCADDocument.ZoomControl();
    zoom.RotateNewMinAngle1 = aMinAngle1;
    zoom.RotateNewMaxAngle1 = aMaxAngle1;
    zoom.RotateNewMinAngle2 = aMinAngle2;
    zoom.RotateNewMaxAngle2 = aMaxAngle2;
    zoom.RotateNewAngleMod = aSpeedMod;
    // Unit length matters most for the second axis, which RotateNew compares with the signed
    // coordinate axes: (0, 0, 5) has to arrive as (0, 0, 1) to be recognised. The angles
    // accumulated so far are kept; RotateNew_ResetAngles sets them to zero.
    zoom.RotateNewAxis1 = aAxis1.Normalize();
    zoom.RotateNewAxis2 = aAxis2.Normalize();
}

void TMouseInteraction::EnableRotateXY(double aMinX, double aMaxX, double aMinY, double aMaxY,
                                       double aSpeedMod, TViewMouseButton aRotateButton) {
    EnableRotateLimited({1, 0, 0}, {0, 1, 0}, aMinX, aMaxX, aMinY, aMaxY, aSpeedMod, aRotateButton);
}

void TMouseInteraction::EnableRotateXZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ,
                                       double aSpeedMod, TViewMouseButton aRotateButton) {
    EnableRotateLimited({1, 0, 0}, {0, 0, 1}, aMinX, aMaxX, aMinZ, aMaxZ, aSpeedMod, aRotateButton);
}

void TMouseInteraction::EnableRotateXNZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ,
                                        double aSpeedMod, TViewMouseButton aRotateButton) {
    // With the second axis pointing to -z, RotateNew rolls by the negated angle, so the same mouse
    // movement turns the scene the other way than after EnableRotateXZ.
    EnableRotateLimited({1, 0, 0}, {0, 0, -1}, aMinX, aMaxX, aMinZ, aMaxZ, aSpeedMod, aRotateButton);
}

void TMouseInteraction::EnablePanAndRotate() {
    // Assigns the sets instead of adding to them, so earlier choices are replaced. The mouse
    // buttons stay as they were last set.
    UpdateCursors = Bit(csPan) | Bit(csRotateXandY) | Bit(csRotateX) | Bit(csRotateY) | Bit(csRotateLimited);
    BindActions = kBaPan | kBaRotate;
    RotationMode = rmXorY;
}

void TMouseInteraction::DisablePan() {
    // Affects only later button presses; a pan that is already running keeps its state until it is
    // stopped.
    UpdateCursors &= ~Bit(csPan);
    BindActions &= ~kBaPan;
}

void TMouseInteraction::DisableRotate() {
    UpdateCursors &= ~(Bit(csRotateXandY) | Bit(csRotateX) | Bit(csRotateY) | Bit(csRotateLimited));
    BindActions &= ~kBaRotate;
}

void TMouseInteraction::MouseDown(int, int, TViewMouseButton aButton) {
    TCAD_Zoom& zoom = FCADDocument.ZoomControl();
    // Evaluated anew at each test. While a mode is sticky nothing is activated here, because
    // HandleMouseDown starts the sticky mode itself.
    auto sticky = [&] { return zoom.PanNewSticky() || zoom.RotateNewSticky(); };
    if (!sticky() && (BindActions & kBaPan) != 0 && aButton == PanMouseButton) {
        zoom.PanNew_Activate(false);
        // Setting the status here is what makes HandleMouseDown go on to PanNew_Start after this
        // call. If rotation is bound to the same button, the block below overwrites it with
        // zsRotateNew.
        zoom.FZoom_Status = zsPanNew;
    }
    if (!sticky() && (BindActions & kBaRotate) != 0 && aButton == RotationMouseButton) {
        zoom.RotateNew_Activate(false);
        zoom.FZoom_Status = zsRotateNew;
    }
}

void TMouseInteraction::UpdateCursor() {
    TCAD_View* view = FCADDocument.CADView();
    // With no cursor bits set the viewer's cursor is left alone, so one set elsewhere, such as the
    // hand of the pan tool, is not replaced.
    if (!view || !view->initialized() || UpdateCursors == 0) return;
    int cursor = CursorDefault;
    if (FCurrentState != csNone && (UpdateCursors & Bit(FCurrentState)) != 0) {
        switch (FCurrentState) {
            case csPan:
                cursor = CursorPan;
                break;
            case csRotateXandY:
                cursor = CursorRotateXandY;
                break;
            case csRotateX:
                cursor = CursorRotateX;
                break;
            case csRotateY:
                cursor = CursorRotateY;
                break;
            case csRotateXorYPending:
                cursor = CursorRotateXorYPending;
                break;
            case csRotateLimited:
                cursor = CursorRotateLimited;
                break;
            case csNone:
                break;
        }
    }
    view->SetViewerCursor(cursor);
}

void TMouseInteraction::UpdateAxes() {
    TCAD_View* view = FCADDocument.CADView();
    if (!view || !view->initialized()) return;
    // With the default kSaRotate the axes show only during rotation. The pending state counts as
    // rotation, since IsRotation tests a range of enum values and therefore depends on their
    // order.
    view->CameraShowAxes = (ShowAxes & kSaAllways) != 0 ||
                           ((ShowAxes & kSaPan) != 0 && FCurrentState == csPan) ||
                           ((ShowAxes & kSaRotate) != 0 && IsRotation(FCurrentState));
}

// ---- zoom controller -------------------------------------------------------------------------

TCAD_Zoom::TCAD_Zoom(TCAD_Document& aDocument)
    : TCustomZoomRect(aDocument), FMouseInteraction(std::make_unique<TMouseInteraction>(aDocument)) {}

TCAD_View* TCAD_Zoom::View() const {
    return Document().CADView();
}

void TCAD_Zoom::ZoomFenster_Start() {
    if (TCAD_View* view = View()) view->SetButtonDown(vbZoomFenster, true);
    FZoom_Status = zsWindow_FROM;
    // The options are saved before the search type is overwritten with ftNone; in the reverse
    // order ZoomFenster_Stop would restore ftNone.
    Document().SaveFangOptions();
    Document().FangControl().SetSearchType(ftNone);
}

void TCAD_Zoom::ZoomFenster_Point(const TPoint3D& aPoint) {
    if (FZoom_Status == zsWindow_FROM) {
        FP1 = aPoint;
        ZoomRect().ZoomStartPoint = WholePixel(aPoint);
        // Start and end coincide at first, so the band has no size until PrepareZoomrect moves its
        // end.
        ZoomRect().ZoomEndPoint = ZoomRect().ZoomStartPoint;
        FZoom_Status = zsWindow_TO;
        return;
    }
    if (FZoom_Status != zsWindow_TO) return;
    const TPoint3D F = FP1;
    // The tool ends before the size is tested. A second corner in the same column or row as the
    // first thus resets button, status and Fang options too, and only the camera stays as it was.
    ZoomFenster_Stop();
    if (aPoint.x == F.x || aPoint.y == F.y) return;
    TCAD_View* view = View();
    if (!view) return;
    const double left = std::nearbyint(std::min(F.x, aPoint.x)),
                 right = std::nearbyint(std::max(F.x, aPoint.x));
    const double top = std::nearbyint(std::min(F.y, aPoint.y)),
                 bottom = std::nearbyint(std::max(F.y, aPoint.y));
    const double W = view->ViewerWidth(), H = view->ViewerHeight();
    // Corners that differ by a fraction can round to the same pixel, for example 10.1 and 10.3,
    // and the factor 1 then avoids a division by zero.
    const double fx = right - left != 0 ? W / (right - left) : 1.0;
    const double fy = bottom - top != 0 ? H / (bottom - top) : 1.0;
    // Takes the factor at which the whole window fits. On an 800 x 600 viewer a 200 x 100 window
    // gives fx 4 and fy 6; 100 * 4 = 400 fits into 600, so 4 is used. A 100 x 200 window gives 8
    // and 3; 1600 does not fit, so 3 is used.
    const double factor = H < (bottom - top) * fx ? fy : fx;
    const double cx = std::nearbyint((right - left) / 2 + left),
                 cy = std::nearbyint((bottom - top) / 2 + top);
    // Fetched before the camera is changed, so that both centres below are measured with the same
    // projection.
    const TViewProjection projection = view->Projection();
    const double mx = std::floor(W / 2), my = std::floor(H / 2);
    if (view->ClientAreaCamera.IsOrthogonal()) {
        // Mouse y grows downwards while the projection counts from the bottom, hence H - cy. The
        // camera moves by the distance between the window's centre and the viewer's centre.
        const TPoint3D c = projection.WindowToWorld(cx, H - cy, 0), m = projection.WindowToWorld(mx, my, 0);
        view->ClientAreaCamera.Translate(c.x - m.x, c.y - m.y, 0);
    } else {
        TPoint3D c, m;
        // In perspective a pixel is a ray, so both centres are taken where their rays meet the
        // plane z = 0. If either misses it, the camera is not moved and only the scale changes.
        if (projection.IntersectWithPlane(cx, H - cy, {0, 0, 0}, {0, 0, 1}, c) &&
            projection.IntersectWithPlane(mx, my, {0, 0, 0}, {0, 0, 1}, m))
            view->ClientAreaCamera.Translate(c.x - m.x, c.y - m.y, 0);
    }
    view->ClientAreaCamera.SceneScale = static_cast<float>(view->ClientAreaCamera.SceneScale * factor);
    view->ReSetCamera(false);
    view->Invalidate();
}

// Also serves Zoom_Cancel as the way out of the pan tool, which saves the Fang options in the same
// manner.
void TCAD_Zoom::ZoomFenster_Stop() {
    TCAD_View* view = View();
    if (view) view->SetButtonDown(vbZoomFenster, false);
    FZoom_Status = zsNothing;
    if (view) view->SetViewStatus(vsNothing);
    Document().ContinueEvents();
    Document().RestoreFangOptions();
    ZoomRect().Enddrag();
}

void TCAD_Zoom::Zoom_Groesser() {
    Zoom_Cancel();
    if (TCAD_View* view = View()) view->Zoom_Groesser();
}

void TCAD_Zoom::Zoom_Kleiner() {
    Zoom_Cancel();
    if (TCAD_View* view = View()) view->Zoom_Kleiner();
}

void TCAD_Zoom::Zoom_Vorher() {
    Zoom_Cancel();
    if (TCAD_View* view = View()) view->Zoom_Vorher();
}

void TCAD_Zoom::Zoom_Alles() {
    Document().Zoom_Alles();
}

void TCAD_Zoom::Ansicht(TViewDirection aViewDirection) {
    if (TCAD_View* view = View()) view->Ansicht(aViewDirection);
}

void TCAD_Zoom::Zoom_Cancel() {
    // The stop methods run while the status still names the tool, because they restore the Fang
    // options saved at its start. The sticky flags are not touched, so a sticky mode resumes at
    // the next button press.
    if (FZoom_Status == zsRotate_FROM || FZoom_Status == zsRotate_TO) Rotate_Stop();
    if (FZoom_Status == zsPan_From || FZoom_Status == zsPan_TO || FZoom_Status == zsWindow_FROM ||
        FZoom_Status == zsWindow_TO)
        ZoomFenster_Stop();
    FZoom_Status = zsNothing;
    if (TCAD_View* view = View()) view->SetButtonDown(vbPan, false);
    FMouseInteraction->SetCurrentState(TMouseInteraction::csNone);
}

void TCAD_Zoom::Zoom_Selected(const std::vector<int>& aSelection, bool aOnlyIfZoomDetailAvailable) {
    if (aOnlyIfZoomDetailAvailable && !ZoomDetailAvailable) return;
    Zoom_SelectedNew(aSelection);
}

void TCAD_Zoom::Zoom_SelectedNew(const std::vector<int>& aSelection) {
    TCAD_Document& doc = Document();
    // The box starts inside out, so the first limits merged into it replace both corners. If
    // emin.x still exceeds emax.x afterwards, nothing contributed and everything is zoomed
    // instead.
    TPoint3D emax{-2147483647.0, -2147483647.0, -2147483647.0},
        emin{2147483647.0, 2147483647.0, 2147483647.0};
    bool any = false;
    for (int id : aSelection) {
        const TUniversalCADObject* c = doc.Floors.SearchObjectByID(id, false);
        if (!c || !c->HasObjectEntities(false)) continue;
        any = true;
        c->UpdateLimits(emax, emin, true);
    }
    TCAD_View* view = View();
    if (!any || emin.x > emax.x) {
        Zoom_Alles();
        return;
    }
    if (!view) return;
    // Enlarges the box about its centre, less so for longer focal lengths. At the default 100 the
    // divisor is 0.154 * 4.605 - 0.1 = 0.609, so s is about 1.64 and a box 100 wide becomes 164.
    // FBrennweite has to be at least 2 for the divisor to be positive.
    const double s = 1 / (0.154 * std::log(double(FBrennweite)) - 0.1);
    const TPoint3D m{(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, (emin.z + emax.z) / 2};
    auto scaled = [&](const TPoint3D& e) {
        return TPoint3D{m.x + s * (e.x - m.x), m.y + s * (e.y - m.y), m.z + s * (e.z - m.z)};
    };
    view->Zoom_SelectedNew(doc.CurrentModelSpace(), doc.CurrentPaperSpace(), scaled(emin), scaled(emax));
}

void TCAD_Zoom::Pan_ToConstructions(const std::vector<int>& aSelection) {
    TCAD_View* view = View();
    if (!view) return;
    TPoint3D emax{-1e10, -1e10, -1e10}, emin{1e10, 1e10, 1e10};
    for (int id : aSelection)
        if (const TUniversalCADObject* c = Document().Floors.SearchObjectByID(id, false))
            c->UpdateLimits(emax, emin, true);
    Matrix ocs = view->GetCurrentOCS();
    const TPoint p1 = view->CAD_to_Screen(emin, &ocs), p2 = view->CAD_to_Screen(emax, &ocs);
    const double dx = double(p2.X) - p1.X, dy = double(p2.Y) - p1.Y;
    // The first test rejects a box that no construction has filled. The size is the pixel distance
    // between the projected corners: on an 800 pixel wide viewer, a distance of 900 leads to
    // Zoom_Selected.
    if (emin.x <= emax.x && std::abs(dx) <= view->ViewerWidth() && std::abs(dy) <= view->ViewerHeight()) {
        // Acts like a drag that begins at the box's centre and ends at the viewer's centre, so the
        // start point has to be set before Pan.
        view->SetPanStartPoint(
            view->CAD_to_Screen(TPoint3D{(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, 0}, &ocs));
        view->Pan(view->ViewerWidth() / 2, view->ViewerHeight() / 2);
    } else {
        Zoom_Selected(aSelection, true);
    }
}

void TCAD_Zoom::Pan_Start() {
    TCAD_View* view = View();
    if (view) view->SetButtonDown(vbPan, true);
    FZoom_Status = zsPan_From;
    Document().SaveFangOptions();
    Document().FangControl().SetSearchType(ftNone);
    if (view) {
        // The cursor is remembered before the hand replaces it, and Pan_Stop puts it back. The
        // rotate tool uses the same field.
        FNotPanCursor = view->ViewerCursor;
        view->SetViewerCursor(kCursorHandPoint);
    }
}

void TCAD_Zoom::Pan_Point() {
    // The first click only switches the tool from waiting to panning; HandleMouseDown answers the
    // next left click with Pan_Stop.
    if (FZoom_Status != zsPan_From) return;
    FZoom_Status = zsPan_TO;
    if (TCAD_View* view = View()) view->SetViewStatus(vsPan);
}

void TCAD_Zoom::Pan_Stop() {
    TCAD_View* view = View();
    if (view) view->SetButtonDown(vbPan, false);
    FZoom_Status = zsNothing;
    if (view) view->SetViewStatus(vsNothing);
    Document().RestoreFangOptions();
    if (view) view->SetViewerCursor(FNotPanCursor);
}

void TCAD_Zoom::PanNew_Activate(bool aSticky) {
    // Set before the state changes, because SetCurrentState reads the sticky flags to decide
    // whether to report. FZoom_Status is left to MouseDown or PanNew_Start.
    FPanNewSticky = aSticky;
    FMouseInteraction->SetCurrentState(TMouseInteraction::csPan);
    if (TCAD_View* view = View()) view->ForceMouseMoveEvent = true;
}

void TCAD_Zoom::PanNew_Start() {
    FZoom_Status = zsPanNew;
    if (TCAD_View* view = View()) view->SetViewStatus(vsPan);
    // No effect when csPan is already set; it matters after Zoom_Cancel, which drops the state but
    // leaves sticky panning on.
    FMouseInteraction->SetCurrentState(TMouseInteraction::csPan);
}

void TCAD_Zoom::PanNew_Stop() {
    FZoom_Status = zsNothing;
    if (TCAD_View* view = View()) {
        view->SetViewStatus(vsNothing);
        view->ForceMouseMoveEvent = false;
    }
    // Sticky panning keeps csPan and its cursor between two drags.
    if (!FPanNewSticky) FMouseInteraction->SetCurrentState(TMouseInteraction::csNone);
}

void TCAD_Zoom::PanNew_Deactivate() {
    FPanNewSticky = false;
    PanNew_Stop();
}

void TCAD_Zoom::RotateStateForMode() {
    switch (FMouseInteraction->RotationMode) {
        case rmXandY:
            FMouseInteraction->SetCurrentState(TMouseInteraction::csRotateXandY);
            break;
        case rmXorY:
            // The axis is unknown until the mouse has moved, so RotateNew replaces the pending
            // state at the first move.
            FMouseInteraction->SetCurrentState(TMouseInteraction::csRotateXorYPending);
            break;
        case rmLimited:
            FMouseInteraction->SetCurrentState(TMouseInteraction::csRotateLimited);
            break;
    }
}

void TCAD_Zoom::RotateNew_Activate(bool aSticky) {
    FRotateNewSticky = aSticky;
    RotateStateForMode();
}

void TCAD_Zoom::RotateNew_Start(int aX, int aY) {
    FZoom_Status = zsRotateNew;
    FRotateNewLastPos = TPoint{aX, aY};
    // Each drag picks its axis afresh in rmXorY, and its first delta is measured from the press
    // position.
    FRotateNewDirection = rdNone;
    RotateStateForMode();
}

void TCAD_Zoom::RotateNew(int aX, int aY) {
    TCAD_View* view = View();
    const double dx = aX - FRotateNewLastPos.X, dy = aY - FRotateNewLastPos.Y;
    const TRotateNewMode mode = FMouseInteraction->RotationMode;
    if (mode == rmXorY && FRotateNewDirection == rdNone) {
        // The larger component of the first move fixes the axis for the whole drag. A move of (2,
        // 5) selects rdX and pitches by 5 * 1.5 = 7.5 at the default speed; equal components,
        // including no movement, select rdY.
        if (std::abs(dx) < std::abs(dy)) {
            FRotateNewDirection = rdX;
            FMouseInteraction->SetCurrentState(TMouseInteraction::csRotateX);
        } else {
            FRotateNewDirection = rdY;
            FMouseInteraction->SetCurrentState(TMouseInteraction::csRotateY);
        }
    }
    if (view) {
        TGLQMTBaseRootClass& root = view->RootGLObject();
        if (mode == rmXandY || (mode == rmXorY && FRotateNewDirection == rdX))
            root.Pitch(static_cast<float>(dy * RotateNewAngleMod));
        if (mode == rmXandY || (mode == rmXorY && FRotateNewDirection == rdY))
            root.Turn(static_cast<float>(dx * RotateNewAngleMod));
    }
    if (mode == rmLimited) {
        // Limits the step so that the accumulated angle stays within its range. At the default
        // speed a pixel counts 0.9, so 20 pixels upwards ask for 18; at a current angle of 80 with
        // a maximum of 90 only 10 is applied. std::clamp requires the minimum not to exceed the
        // maximum.
        const double a1 = std::clamp(0.6 * RotateNewAngleMod * (FRotateNewLastPos.Y - aY),
                                     RotateNewMinAngle1 - RotateNewCurrentAngle1,
                                     RotateNewMaxAngle1 - RotateNewCurrentAngle1);
        const double a2 = std::clamp(0.6 * RotateNewAngleMod * (FRotateNewLastPos.X - aX),
                                     RotateNewMinAngle2 - RotateNewCurrentAngle2,
                                     RotateNewMaxAngle2 - RotateNewCurrentAngle2);
        if (view) {
            TGLQMTBaseRootClass& root = view->RootGLObject();
            const TPoint3D& ax1 = RotateNewAxis1;
            root.RotateAbsolute({float(ax1.x), float(ax1.y), float(ax1.z)}, static_cast<float>(a1));
            const TPoint3D& ax2 = RotateNewAxis2;
            const auto f = static_cast<float>(a2);
            // The second axis is matched against the six signed coordinate axes, and a negative
            // axis turns by -f.
            if (ax2.x == 1 && ax2.y == 0 && ax2.z == 0) root.Pitch(f);
            if (ax2.x == -1 && ax2.y == 0 && ax2.z == 0) root.Pitch(-f);
            if (ax2.x == 0 && ax2.y == 1 && ax2.z == 0) root.Turn(f);
            if (ax2.x == 0 && ax2.y == -1 && ax2.z == 0) root.Turn(-f);
            if (ax2.x == 0 && ax2.y == 0 && ax2.z == 1) root.Roll(f);
            if (ax2.x == 0 && ax2.y == 0 && ax2.z == -1) root.Roll(-f);
        }
        RotateNewCurrentAngle1 += a1;
        RotateNewCurrentAngle2 += a2;
    }
    // Deltas run from one move to the next, not from the start of the drag.
    FRotateNewLastPos = TPoint{aX, aY};
    if (view) {
        view->ReSetCamera(true);
        view->Invalidate();
    }
}

void TCAD_Zoom::RotateNew_Stop() {
    FZoom_Status = zsNothing;
    FRotateNewDirection = rdNone;
    // Sticky rotation by one axis returns to pending, so the next drag can choose the other axis.
    // Otherwise the state falls to csNone, and RotateNew_Start sets it again at the next press.
    if (FRotateNewSticky && FMouseInteraction->RotationMode == rmXorY)
        FMouseInteraction->SetCurrentState(TMouseInteraction::csRotateXorYPending);
    else
        FMouseInteraction->SetCurrentState(TMouseInteraction::csNone);
}

void TCAD_Zoom::RotateNew_Deactivate() {
    FRotateNewSticky = false;
    RotateNew_Stop();
}

void TCAD_Zoom::Rotate_Start() {
    TCAD_View* view = View();
    FZoom_Status = zsRotate_FROM;
    Document().SaveFangOptions();
    Document().FangControl().SetSearchType(ftNone);
    if (view) {
        view->Invalidate();
        FNotPanCursor = view->ViewerCursor;
        view->SetViewerCursor(kCursorHandPoint);
    }
}

void TCAD_Zoom::Rotate_Point(const TPoint3D& aPoint) {
    TCAD_View* view = View();
    if (!view) return;
    TArcball& arcball = view->ClientAreaCamera.Arcball;
    if (FZoom_Status == zsRotate_FROM) {
        arcball.SetXRadius(view->ViewerWidth() / 2.0f);
        arcball.SetYRadius(view->ViewerHeight() / 2.0f);
        // The click position is passed on before BeginDrag, and the baseline is read after Update,
        // so the first Rotate_Move applies only the turn made since this click.
        arcball.MouseMove(static_cast<float>(aPoint.x), static_cast<float>(aPoint.y));
        arcball.BeginDrag();
        // The drag starts from the rotation of the drags before it.
        arcball.Update();
        fArcballApplied = arcball.qNow();
        FZoom_Status = zsRotate_TO;
    } else if (FZoom_Status == zsRotate_TO) {
        Rotate_Stop();
    }
}

void TCAD_Zoom::Rotate_Move(int X, int Y) {
    TCAD_View* view = View();
    if (!view) return;
    TArcball& arcball = view->ClientAreaCamera.Arcball;
    arcball.MouseMove(static_cast<float>(X), static_cast<float>(Y));
    // The scene follows the arcball by the turn since the last move, about the window's axes
    // (x right, y up, z towards the viewer).
    const TQuaternion now = arcball.qNow();
    // For unit quaternions the conjugate is the inverse, so step is the rotation that leads from
    // the one already applied to the current one.
    const TQuaternion step = QuaternionProduct(now, QuaternionConjugate(fArcballApplied));
    fArcballApplied = now;
    const double s = std::sqrt(double(step.x) * step.x + double(step.y) * step.y + double(step.z) * step.z);
    // The vector part has length sin(angle / 2) along the axis. With s = 0.5 and w = 0.866 the
    // angle is 60 degrees. Near zero there is no usable axis, and dividing by s would fail.
    if (s > 1e-9) {
        const double angle = 2 * std::atan2(s, double(step.w)) * 180 / M_PI;
        view->RotateAxis(TPoint3D{step.x / s, step.y / s, step.z / s}, angle);
    }
    view->ReSetCamera(true);
    view->Invalidate();
}

void TCAD_Zoom::Rotate_Stop() {
    TCAD_View* view = View();
    // The tool can also be stopped while still waiting for its first click, when no drag is
    // running.
    if (view && view->ClientAreaCamera.Arcball.Dragging()) view->ClientAreaCamera.Arcball.EndDrag();
    if (view) view->SetButtonDown(vbRotate, false);
    FZoom_Status = zsNothing;
    Document().RestoreFangOptions();
    if (view) {
        view->Invalidate();
        view->SetViewerCursor(FNotPanCursor);
    }
}

void TCAD_Zoom::HandleMouseDown(TViewMouseButton aButton, int, int X, int Y, bool& aHandled) {
    if (aButton == mbLeft) {
        aHandled = true;
        // The zoom window and the rotate tool take the left click before any bound action, so a
        // click meant for them cannot start panning or rotating.
        if (FZoom_Status == zsWindow_TO || FZoom_Status == zsWindow_FROM) {
            ZoomFenster_Point(TPoint3D{double(X), double(Y), 0});
            return;
        }
        if (FZoom_Status == zsRotate_FROM || FZoom_Status == zsRotate_TO) {
            Rotate_Point(TPoint3D{double(X), double(Y), 0});
            return;
        }
        // Has to run before the tests below, since it may set FZoom_Status to the action bound to
        // this button.
        FMouseInteraction->MouseDown(X, Y, aButton);
        if (FZoom_Status == zsPan_TO)
            Pan_Stop();
        else if (FZoom_Status == zsPan_From)
            Pan_Point();
        else if (FZoom_Status == zsRotateNew || FRotateNewSticky)
            RotateNew_Start(X, Y);
        else if (FZoom_Status == zsPanNew || FPanNewSticky)
            PanNew_Start();
        else
            aHandled = false;
        return;
    }
    // Another button ends a running pan first, which resets the view status and
    // ForceMouseMoveEvent before a rotation can begin. Sticky panning is started again below.
    if (FZoom_Status == zsPanNew) PanNew_Stop();
    FMouseInteraction->MouseDown(X, Y, aButton);
    aHandled = true;
    if (FZoom_Status == zsRotateNew || FRotateNewSticky)
        RotateNew_Start(X, Y);
    else if (FZoom_Status == zsPanNew || FPanNewSticky)
        PanNew_Start();
    else
        aHandled = false;
}

void TCAD_Zoom::HandleMouseMove(int aShift, int X, int Y, bool& aHandled) {
    const bool anyButton = (aShift & (kShiftLeft | kShiftRight | kShiftMiddle)) != 0;
    // A move without any button held means that the release was not seen here, so the drag ends
    // now. For panning, aHandled keeps the value the caller gave it.
    if (FZoom_Status == zsRotateNew && !FRotateNewSticky && !anyButton) RotateNew_Stop();
    if (FZoom_Status == zsPanNew && !FPanNewSticky && !anyButton) PanNew_Stop();
    if (FZoom_Status == zsWindow_TO) {
        PrepareZoomrect(TPoint{X, Y});
        aHandled = true;
    } else if (FZoom_Status == zsRotateNew) {
        RotateNew(X, Y);
        aHandled = true;
    } else if (FZoom_Status == zsRotate_TO) {
        Rotate_Move(X, Y);
        aHandled = true;
    }
}

void TCAD_Zoom::HandleMouseUp(TViewMouseButton, int, int X, int Y) {
    if (FZoom_Status == zsWindow_TO) {
        const TPoint3D p{double(X), double(Y), 0};
        // Supports both ways of drawing the window. A release on the first corner ends just a
        // click, and the tool waits for a second one; a release elsewhere ends a drag and sets the
        // second corner.
        if (std::abs(p.x - FP1.x) > 1e-10 || std::abs(p.y - FP1.y) > 1e-10 || std::abs(p.z - FP1.z) > 1e-10)
            ZoomFenster_Point(p);
    }
    if (FZoom_Status == zsRotateNew) RotateNew_Stop();
    if (FZoom_Status == zsPanNew) PanNew_Stop();
}

}  // namespace pzw
