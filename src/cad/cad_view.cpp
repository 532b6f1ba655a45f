/*
 * Shows a drawing through a camera and a root OpenGL object, and turns button, mouse and
 * scroll-bar input into view changes. The root object's matrix carries the drawing's orientation;
 * FCurrentOCS is a copy of it, which Render reads, so code that turns the object has to refresh
 * the copy. Render loads the camera's matrices and comes back through RootRender, which hands the
 * drawing to the host's handlers. CAD_to_Screen runs from drawing through OCS and camera to the
 * window, and yields zeros before the first Render. Sizes, buttons and bars live in FLayout and
 * reach the host through LayoutChanged.
 */
#include "cad/cad_view.h"

#include <algorithm>
#include <cmath>

#include "cad/cad_synchro.h"
#include "cad/document.h"
#include "cad/spaces.h"

namespace pzw {

namespace {

// Start value of the minimum and maximum search in ReSet_ScrollParams; it equals the largest value
// ToPixel returns, so real corners replace it.
constexpr double kSearchStart = 2147483647.0;
constexpr int kScrollRange = 1000;
// Bar position of a centred drawing, 500 of 1000; the fits set it directly and ReSet_ScrollParams
// arrives at the same value by calculation.
constexpr int kScrollMiddle = kScrollRange / 2;

// Guards the lock count of every view.
std::mutex& LockCountSection() {
    static std::mutex section;
    return section;
}

// Rounds to the nearest whole pixel; values beyond the int range are held at its ends.
int ToPixel(double v) {
    // NaN is the one value unequal to itself. It has to be caught here, because it would pass
    // through clamp and converting it to int is undefined.
    if (!(v == v)) return 0;
    // The clamp comes before the cast, since a double outside the int range must not be converted.
    // In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(std::clamp(v, -2147483647.0, 2147483647.0)));
}

// Cuts each coordinate to float precision while keeping the double type; 16777217, for example,
// becomes 16777216.
TPoint3D ToSingle(const TPoint3D& p) {
    return TPoint3D{static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)};
}

}  // namespace

// Built once and handed out by reference, which stays valid while the program runs. The last field
// is true for the three buttons that ButtonClick toggles: window zoom, pan and rotate.
const std::array<TViewButtonInfo, kViewButtonCount>& ViewButtons() {
    static const std::array<TViewButtonInfo, kViewButtonCount> buttons{{
        {"ZoomAllesSBtn", "ZoomAlles", 11301, 11302, "Zoom Alles", "Komplette Zeichnung anzeigen", false},
        {"ZoomVorherSBtn", "ZoomVorher", 11303, 11304, "Zoom Vorher",
         "Wiederherstellung des letzten Zoomfaktors", false},
        {"ZoomFensterSBtn", "ZoomFenster", 11305, 11306, "Zoom Fenster",
         "Darstellung eines wählbaren Bereiches", true},
        {"ZoomGroesserSBtn", "ZoomGroesser", 11307, 11308, "Zoom größer", "Vergrößerung der Ansicht", false},
        {"ZoomKleinerSBtn", "ZoomKleiner", 11309, 11310, "Zoom kleiner", "Verkleinerung der Ansicht", false},
        {"PanSBtn", "Pan", 11311, 11312, "Pan", "Verschiebung des Anzeigebereiches", true},
        {"RotateSBtn", "ZOOMROTATENEU", 11313, 11314, "Rotation", "Rotation um X-,Y- und Z-Achse", true},
        {"OriginSBtn", "ZOOMORIGIN", 11315, 0, "Zoom Original", "", false},
        {"SpecialSBtn", "ZoomSpecial", 11316, 0, "Zoom Ankerplatte", "", false},
    }};
    return buttons;
}

TCAD_View::TCAD_View() : FInfo(std::make_unique<TCADViewInfo>()) {
    for (int i = 0; i < kViewButtonCount; ++i) {
        FLayout.ButtonVisible[static_cast<std::size_t>(i)] = true;
        FLayout.ButtonLeft[static_cast<std::size_t>(i)] = TCADViewLayout::kButtonWidth * i;
    }
    FRootGLObject.SetObjectStyle(osDirectDraw);
    // The callback holds this view's address, as does the one in FInfo below, so the view must
    // stay at one place in memory while they are installed.
    FRootGLObject.OnRender = [this](TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
        RootRender(rci, renderSelf, renderChildren);
    };
    ClientAreaCamera.Initialize();
    FInfo->CAD_to_Screen = [this](const TPoint3D& p) {
        const TPoint s = CAD_to_Screen(p, nullptr);
        return TWinPoint{s.X, s.Y};
    };
    // Mouse_Move and Zoom do nothing until this is set, so it follows the camera and callback
    // setup.
    FInitialized = true;
    FScrollbarlocked = false;
    FCameraFocallength = 100;
}

TCAD_View::~TCAD_View() {
    // The callback is taken off first so that the root object cannot call into a view that is
    // being torn down.
    FRootGLObject.OnRender = nullptr;
    FRootGLObject.Lights().clear();
    std::lock_guard<std::mutex> guard(LockCountSection());
    FLockCount = 0;
}

// ---- window ----------------------------------------------------------------------------------

void TCAD_View::Resize(int aPanelWidth, int aPanelHeight, int aScrollBarExtent) {
    FPanelWidth = aPanelWidth;
    FPanelHeight = aPanelHeight;
    FScrollBarExtent = aScrollBarExtent;
    // LayoutButtons ends in LayoutChanged, so the viewer size already fits the new panel when the
    // scroll bars are worked out. That also holds before the first Render, when ReSet_ScrollParams
    // returns early.
    LayoutButtons(FVisibleZoomButtons);
    ReSet_ScrollParams();
}

void TCAD_View::LayoutChanged() {
    // The viewer gets what the visible bar holders leave of the panel, never less than 0. A panel
    // 800 wide with a holder extent of 17 leaves 783; a panel of 10 leaves 0.
    FViewerWidth = std::max(0, FPanelWidth - (FLayout.RightHolderVisible ? FScrollBarExtent : 0));
    FViewerHeight = std::max(0, FPanelHeight - (FLayout.BottomHolderVisible ? FScrollBarExtent : 0));
    FInfo->Width = FViewerWidth;
    FInfo->Height = FViewerHeight;
    if (OnLayoutChanged) OnLayoutChanged();
}

void TCAD_View::Invalidate() {
    if (OnInvalidate) OnInvalidate();
}

void TCAD_View::BeginUpdate() {
    // Calls may nest, and each needs its own EndUpdate; the repaint comes when the count is back
    // at 0.
    ++FPaintLock;
}

void TCAD_View::EndUpdate() {
    --FPaintLock;
    if (FPaintLock == 0) Invalidate();
}

void TCAD_View::Render(TGLFacade& aGL, int aWidth, int aHeight) {
    // A negative size means the viewer's own size; other values let the host render into a target
    // of a different size.
    const int w = aWidth < 0 ? FViewerWidth : aWidth;
    const int h = aHeight < 0 ? FViewerHeight : aHeight;
    // From here on CAD_to_Screen, the scroll-bar calculation and the plain Screen_to_CAD3D give
    // real results instead of returning early.
    FHasContext = true;
    FCADViewPainting = true;
    const TViewProjection projection = ClientAreaCamera.Projection(w, h);
    aGL.Viewport(0, 0, w, h);
    const TVector4f background = TGLQMTColor::FromWinColor(ClientAreaColor);
    aGL.ClearColor(background[0], background[1], background[2], 1);
    aGL.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    aGL.MatrixMode(GL_PROJECTION);
    aGL.LoadIdentity();
    const auto p = projection.GLProjection();
    aGL.MultMatrixf(p.data());
    aGL.MatrixMode(GL_MODELVIEW);
    aGL.LoadIdentity();
    const auto mv = projection.GLModelView();
    aGL.MultMatrixf(mv.data());
    aGL.Enable(GL_DEPTH_TEST);
    aGL.Enable(GL_LIGHTING);
    // OpenGL transforms light positions by the model-view matrix current when they are set, so the
    // lights must follow the camera matrix loaded above.
    if (OnApplyLights) OnApplyLights(aGL);

    TGLStateCache states(aGL);
    TRenderContextInfo rci;
    rci.GL = &aGL;
    rci.GLStates = &states;
    rci.viewPortWidth = w;
    rci.viewPortHeight = h;
    // The projection is captured by value, so the callback does not depend on this function's
    // local variable.
    rci.WorldToScreen = [projection](const TPoint3D& q) { return projection.WorldToWindow(q); };
    rci.ViewOCS = &FCurrentOCS;
    // The camera taken back through the view's orientation into the drawing's coordinates.
    Matrix toDrawing = FCurrentOCS;
    // FCurrentOCS leads from the drawing to the camera's world, so its inverse leads back. The
    // copy is inverted and the member stays as it is, because ViewOCS points to it.
    toDrawing.CADInvert(1e-12f);
    const TVector4& eye = ClientAreaCamera.Position;
    const TVector4& look = ClientAreaCamera.Direction;
    rci.CameraPosition = TransformPointAffine(TPoint3D{eye[0], eye[1], eye[2]}, toDrawing);
    // A direction must not pick up the matrix's translation, so the transformed origin is
    // subtracted. With a shift of (5,0,0) alone, (0,0,-1) becomes (5,0,-1), and less (5,0,0) it is
    // (0,0,-1) again.
    rci.CameraDirection = TransformPointAffine(TPoint3D{look[0], look[1], look[2]}, toDrawing)
                              .Subtract(TransformPointAffine(TPoint3D{}, toDrawing))
                              .NormalizeOrOrigin();
    FRootGLObject.Render(rci);
    if (CameraShowAxes) RenderCameraAxes(aGL, projection);
    // The arcball's circle and the arc of the running drag over the drawing.
    if (ClientAreaCamera.Arcball.Dragging()) {
        // The saved attributes cover the depth test switched off below, so the arcball leaves the
        // drawing's state unchanged.
        aGL.PushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_POINT_BIT);
        aGL.Disable(GL_DEPTH_TEST);
        ClientAreaCamera.Arcball.Render(aGL);
        aGL.PopAttrib();
    }
    FCADViewPainting = false;
}

void TCAD_View::RenderCameraAxes(TGLFacade& aGL, const TViewProjection& aProjection) {
    // The drawing's axes x (red), y (green) and z (blue) from its origin, kAxisPixels long on
    // the screen where the origin lies, drawn over the drawing.
    constexpr double kAxisPixels = 50;
    const Matrix ocs = GLMatrixToMatrix(FRootGLObject.Matrix());
    const TPoint3D origin = TransformPointAffine(TPoint3D{}, ocs);
    // PixelScale is pixels per world unit in an orthogonal view: at 10 pixels per unit the axes
    // are 5 units long. The lower bound avoids a division by zero.
    double length = kAxisPixels / std::max(aProjection.PixelScale, 1e-12);
    // In perspective the scale shrinks with distance, so the length grows with the distance from
    // eye to origin: scale 500 and distance 20 give 50 / 500 * 20 = 2 units.
    if (!aProjection.Orthogonal) length *= std::max(origin.Subtract(aProjection.Eye).VectorLength(), 1e-12);
    TPushedMatrix pushed(aGL);
    const TGLMatrixf m = FRootGLObject.Matrix();
    // The axis ends are given in drawing coordinates, so the root object's matrix has to be
    // applied for them to turn with the drawing.
    aGL.MultMatrixf(&m[0][0]);
    aGL.PushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    aGL.Disable(GL_LIGHTING);
    aGL.Disable(GL_DEPTH_TEST);
    aGL.LineWidth(2);
    aGL.Begin(GL_LINES);
    const TPoint3D ends[] = {{length, 0, 0}, {0, length, 0}, {0, 0, length}};
    for (int i = 0; i < 3; ++i) {
        aGL.Color4f(i == 0 ? 1.f : 0.f, i == 1 ? 1.f : 0.f, i == 2 ? 1.f : 0.f, 1.f);
        aGL.Vertex3d(0, 0, 0);
        aGL.Vertex3d(ends[i].x, ends[i].y, ends[i].z);
    }
    aGL.End();
    aGL.PopAttrib();
}

// Runs as the root object's OnRender callback. The pushed matrix spans all three handlers, so a
// transform set in OnBeforeRender also applies to the drawing and to the overlay, and is gone
// afterwards.
void TCAD_View::RootRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    TGLFacade& gl = *rci.GL;
    gl.PushMatrix();
    if (OnBeforeRender) OnBeforeRender(rci, renderSelf, renderChildren);
    if (OnRender) OnRender(rci, renderSelf, renderChildren);
    gl.PushAttrib(GL_ALL_ATTRIB_BITS);
    gl.Disable(GL_DEPTH_TEST);
    gl.Disable(GL_LIGHTING);
    // The direct GL calls above bypass the state cache, so it is reset before OnAfterRender relies
    // on it.
    if (rci.GLStates) rci.GLStates->Reset();
    if (OnAfterRender) OnAfterRender(rci, renderSelf, renderChildren);
    gl.Enable(GL_LIGHTING);
    gl.Enable(GL_DEPTH_TEST);
    // Brings back the attributes saved before the overlay, whatever OnAfterRender changed among
    // them.
    gl.PopAttrib();
    gl.PopMatrix();
}

void TCAD_View::SetButtonDown(TViewButton aButton, bool aDown) {
    // An unchanged state returns early, so the host gets no needless layout notice.
    if (FLayout.ButtonDown[static_cast<std::size_t>(aButton)] == aDown) return;
    FLayout.ButtonDown[static_cast<std::size_t>(aButton)] = aDown;
    LayoutChanged();
}

void TCAD_View::SetViewerCursor(int aCursor) {
    if (ViewerCursor == aCursor) return;
    ViewerCursor = aCursor;
    if (OnCursorChanged) OnCursorChanged();
}

void TCAD_View::ButtonClick(TViewButton aButton) {
    switch (aButton) {
        case vbZoomFenster:
        case vbPan:
        case vbRotate: {
            // The new state is worked out before OnCancelZoom runs, so a handler that releases the
            // buttons cannot turn a click meant to switch a tool off into one that switches it on.
            const bool down = !FLayout.ButtonDown[static_cast<std::size_t>(aButton)];
            StoreView();
            if (OnCancelZoom) OnCancelZoom();
            SetButtonDown(aButton, down);
            break;
        }
        case vbOrigin:
            StoreView();
            break;
        default:
            break;
    }
    // The host's handler runs last and for every button, so it finds the toggled state already in
    // the layout.
    const TViewNotify& handler = OnButtonClick[static_cast<std::size_t>(aButton)];
    if (handler) handler();
}

// ---- mouse -----------------------------------------------------------------------------------

void TCAD_View::Mouse_Down(TViewMouseButton aButton, int aShift, int X, int Y) {
    if (OnMouseDown) OnMouseDown(aButton, aShift, X, Y);
}

void TCAD_View::Mouse_Up(TViewMouseButton aButton, int aShift, int X, int Y) {
    if (OnMouseUp) OnMouseUp(aButton, aShift, X, Y);
}

void TCAD_View::Dbl_Click() {
    if (OnDblClick) OnDblClick();
}

void TCAD_View::Mouse_Move(int aShift, int X, int Y) {
    if (!FInitialized) return;
    bool fired = false;
    // With ForceMouseMoveEvent the host hears of moves even during a pan; fired keeps it from
    // being told twice about the same move outside one.
    if (ForceMouseMoveEvent) {
        if (OnMouseMove) OnMouseMove(aShift, X, Y);
        fired = true;
    }
    if (FSollViewStatus == vsPan) {
        if (FPanActive) {
            Pan(X, Y);
        } else {
            // The first move of a pan only records where it starts; there is no earlier point to
            // measure a shift from.
            AktPanStartpunkt = TPoint{X, Y};
            FPanActive = true;
        }
    } else if (!fired && OnMouseMove) {
        OnMouseMove(aShift, X, Y);
    }
}

bool TCAD_View::HandleMessage(unsigned aMessage) {
    // Registered message numbers are assigned at run time, so the comparison goes through the
    // registered name. False tells the caller that the message was not handled.
    if (aMessage != CadWindowMessage(kStopDrawingMessageName)) return false;
    SignalStopDrawing();
    return true;
}

void TCAD_View::SetViewStatus(TCADViewStatus aStatus) {
    FSollViewStatus = aStatus;
    // Drops the old start point, so that the next pan begins at its own first move and does not
    // jump by the distance from the last one.
    FPanActive = false;
    ReSet_ScrollParams();
}

// ---- coordinates -----------------------------------------------------------------------------

Matrix TCAD_View::GetCurrentOCS() const {
    Matrix result = IdentityMatrix;
    Lock();
    try {
        // The matrix is read under the view's lock. The catch block exists to release that lock
        // before the exception goes on.
        result = result.MatrixMultiply(GLMatrixToMatrix(FRootGLObject.Matrix()));
    } catch (...) {
        UnLock();
        throw;
    }
    UnLock();
    return result;
}

void TCAD_View::Reset_Matrix() {
    FCurrentOCS = IdentityMatrix;
    FCurrentOCS.val[1][1] = -1;
    FCurrentOCS.val[2][2] = -1;
    FRootGLObject.ResetMatrix();
    FCurrentOCS = GetCurrentOCS();
}

// Without an OCS the root object's current matrix is used. Window y runs downwards and the
// projection's y upwards: at a viewer height of 600 a projected y of 150 becomes 450.
TPoint TCAD_View::CAD_to_Screen(const TPoint3D& P, pMatrix OCS) {
    const Matrix m = OCS ? *OCS : GetCurrentOCS();
    const TPoint3D q = ToSingle(TransformPointAffine(P, m));
    if (!FHasContext) return TPoint{0, 0};
    const TPoint3D w = Projection().WorldToWindow(q);
    return TPoint{ToPixel(w.x), FViewerHeight - ToPixel(w.y)};
}

TPoint3D TCAD_View::Screen_to_CAD3D(TPoint P1, pMatrix OCS) const {
    (void)OCS;
    if (!FHasContext) return TPoint3D{0, 0, 0};
    // Flips y back in the way CAD_to_Screen flipped it: 450 in a viewer 600 high is 150 for the
    // projection.
    return Projection().WindowToWorld(P1.X, FViewerHeight - P1.Y, 0);
}

TPoint3D TCAD_View::Screen_to_CAD3D(TPoint P1, const TPoint3D& PlanePoint,
                                    const TPoint3D& PlaneNormal) const {
    Matrix m = GetCurrentOCS();
    const TPoint3D planePoint = ToSingle(TransformPointHomogeneous(PlanePoint, m));
    const TPoint3D planeNormal = ToSingle(TransformPointHomogeneous(PlaneNormal, m));
    TPoint3D hit{0, 0, 0};
    Projection().IntersectWithPlane(P1.X, P1.Y, planePoint, planeNormal, hit);
    // The hit lies in the camera's world, as does the plane after its transform above; the
    // inverted matrix takes the point back into the drawing.
    m.CADInvert(1e-40f);
    return TransformPointHomogeneous(hit, m);
}

// ---- lock ------------------------------------------------------------------------------------

void TCAD_View::Lock() const {
    {
        std::lock_guard<std::mutex> guard(LockCountSection());
        // The count rises before FLock is taken, so it includes threads that are still waiting.
        // The shared section is left first, so a wait here does not hold up the counts of other
        // views.
        ++FLockCount;
    }
    FLock.lock();
}

bool TCAD_View::TryLock() const {
    std::unique_lock<std::mutex> guard(LockCountSection());
    // Refuses on any count, so also when the calling thread itself already holds the lock.
    if (FLockCount != 0) return false;
    ++FLockCount;
    guard.unlock();
    FLock.lock();
    return true;
}

void TCAD_View::UnLock() const {
    FLock.unlock();
    std::lock_guard<std::mutex> guard(LockCountSection());
    // The count falls only after FLock is released; with matched calls, a count of 0 therefore
    // means that nobody holds it.
    --FLockCount;
}

// ---- settings --------------------------------------------------------------------------------

void TCAD_View::SetCameraFocallength(float aValue) {
    // The value is kept beside the camera because an orthogonal fit sets the camera's focal length
    // to 1, and a later perspective fit takes it back from here.
    FCameraFocallength = aValue;
    ClientAreaCamera.FocalLength = aValue;
}

void TCAD_View::SetScrollsVisible(bool aValue) {
    FScrollsVisible = aValue;
    FLayout.HorzBarVisible = aValue;
    FLayout.VertBarVisible = aValue;
    FLayout.RightHolderVisible = FLayout.VertBarVisible;
    FLayout.BottomHolderVisible = FLayout.HorzBarVisible;
    // Follows the holder flags on purpose: LayoutButtons brings the bottom holder back when zoom
    // buttons still need it, even with the scroll bars off.
    LayoutButtons(FVisibleZoomButtons);
}

int TCAD_View::VisibleZoomButtons() const {
    int sum = 0;
    for (int i = 0; i < kViewButtonCount; ++i) {
        // Bit i stands for button i, as LayoutButtons reads it: buttons 0 and 2 alone give 1 + 4 =
        // 5.
        if (FLayout.ButtonVisible[static_cast<std::size_t>(i)]) sum += 1 << i;
    }
    return sum;
}

void TCAD_View::SetVisibleZoomButtons(int aValue) {
    LayoutButtons(aValue);
}

void TCAD_View::LayoutButtons(int aValue) {
    FVisibleZoomButtons = aValue;
    int shown = 0;
    for (int i = 0; i < kViewButtonCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const bool visible = (aValue & (1 << i)) != 0;
        FLayout.ButtonVisible[k] = visible;
        // Visible buttons close up without gaps, while hidden ones keep their old position. For
        // the value 5, button 2 moves to one button width and the bar starts at 19 * 3 = 57.
        if (visible) FLayout.ButtonLeft[k] = TCADViewLayout::kButtonWidth * shown++;
    }
    FLayout.BottomHolderVisible = FScrollsVisible || aValue > 0;
    FLayout.HorzBarLeft = 19 * (shown + 1);
    LayoutChanged();
}

// ---- navigation ------------------------------------------------------------------------------

void TCAD_View::Ansicht(TViewDirection aViewDirection) {
    // The view is stored before the object is reset, so the old orientation is what gets
    // remembered.
    StoreView();
    // Each direction starts from the reset object, so repeated calls do not add up; the top view
    // is that reset state itself.
    FRootGLObject.ResetMatrix();
    FRootGLObject.ResetRotations();
    switch (aViewDirection) {
        case vdFront:
            FRootGLObject.Pitch(90);
            break;
        case vdBack:
            FRootGLObject.Pitch(90);
            FRootGLObject.Roll(180);
            break;
        case vdLeft:
            FRootGLObject.Pitch(90);
            FRootGLObject.Roll(-90);
            break;
        case vdRight:
            FRootGLObject.Pitch(90);
            FRootGLObject.Roll(90);
            break;
        case vdTop:
            break;
        case vdBottom:
            FRootGLObject.Pitch(180);
            FRootGLObject.Roll(180);
            break;
    }
    ReSetCamera(false);
    FCurrentOCS = GetCurrentOCS();
    Invalidate();
    // The fit goes through the host's zoom-all handler and not directly to Zoom_Alles; without a
    // handler the scale stays as it was.
    const TViewNotify& zoomAll = OnButtonClick[vbZoomAlles];
    if (zoomAll) zoomAll();
}

void TCAD_View::RotateAxis(TArtRotation aArtRotation, double aArtAngle) {
    const auto angle = static_cast<float>(aArtAngle);
    switch (aArtRotation) {
        case rotX:
            FRootGLObject.Pitch(angle);
            break;
        case rotY:
            FRootGLObject.Turn(angle);
            break;
        case rotZ:
            FRootGLObject.Roll(angle);
            break;
        case rotO:
            break;
    }
    // The turn methods share this tail: the camera takes the new limits, then the OCS copy is
    // refreshed before repaint and scroll bars. None of them stores the view; ButtonClick does so
    // when the tool is toggled, not at each step of a drag.
    ReSetCamera(false);
    FCurrentOCS = GetCurrentOCS();
    Invalidate();
    ReSet_ScrollParams();
}

void TCAD_View::RotateAxis(const TPoint3D& aVector, double aAngle) {
    FRootGLObject.RotateAbsolute(
        {static_cast<float>(aVector.x), static_cast<float>(aVector.y), static_cast<float>(aVector.z)},
        static_cast<float>(aAngle));
    ReSetCamera(false);
    FCurrentOCS = GetCurrentOCS();
    Invalidate();
    ReSet_ScrollParams();
}

void TCAD_View::TurnScene(const Matrix& aRotation) {
    FRootGLObject.TurnInOwnCoordinates(aRotation);
    ReSetCamera(false);
    FCurrentOCS = GetCurrentOCS();
    Invalidate();
    ReSet_ScrollParams();
}

void TCAD_View::Move(double Ax, double Ay, double Az) {
    ClientAreaCamera.Translate(Ax, Ay, Az);
    // Repaint and scroll bars are left to the caller; ScrollBars_Scroll, for one, calls Invalidate
    // itself.
    ReSetCamera(false);
    FCurrentOCS = GetCurrentOCS();
}

void TCAD_View::Pan(int Ax, int Ay) {
    const TViewProjection projection = Projection();
    const double h = FViewerHeight;
    if (ClientAreaCamera.IsOrthogonal()) {
        const TPoint3D p0 = projection.WindowToWorld(AktPanStartpunkt.X, h - AktPanStartpunkt.Y, 0);
        const TPoint3D p1 = projection.WindowToWorld(Ax, h - Ay, 0);
        // The camera goes by start minus current point, so the drawing follows the mouse: from x
        // 100 to x 110 in the world, the camera shifts by -10.
        ClientAreaCamera.Translate(p0.x - p1.x, p0.y - p1.y, p0.z - p1.z);
    } else {
        TPoint3D p0, p1;
        const TPoint3D origin{0, 0, 0}, normal{0, 0, 1};
        // Depth changes how far a pixel reaches in perspective, so both points are taken on the
        // world plane z = 0. If either ray misses it, the camera stays put for this move.
        if (projection.IntersectWithPlane(AktPanStartpunkt.X, h - AktPanStartpunkt.Y, origin, normal, p0) &&
            projection.IntersectWithPlane(Ax, h - Ay, origin, normal, p1)) {
            ClientAreaCamera.Translate(p0.x - p1.x, p0.y - p1.y, p0.z - p1.z);
        }
    }
    ReSet_ScrollParams();
    Invalidate();
    // Each move measures from the previous one, so the start point advances even when the camera
    // did not.
    AktPanStartpunkt = TPoint{Ax, Ay};
}

void TCAD_View::ReSetCamera(bool aDepthOfViewOnly) {
    // Without a limit source there is nothing to fit the camera to, and it keeps its current
    // settings.
    if (!UpdateLimit) return;
    TCAD_ViewDimensions limits;
    UpdateLimit(true, limits);
    ClientAreaCamera.ReSetCameraWithLimits(limits, aDepthOfViewOnly);
}

void TCAD_View::Zoom(double aFaktor) {
    if (!FInitialized) return;
    StoreView();
    // Factors above 1 enlarge and factors below 1 reduce: scale 2 with factor 1.5 gives 3.
    ClientAreaCamera.SceneScale = static_cast<float>(ClientAreaCamera.SceneScale * aFaktor);
    ReSet_ScrollParams();
    Invalidate();
}

void TCAD_View::Zoom_Groesser() {
    if (OnCancelZoom) OnCancelZoom();
    Zoom(FZoomSchrittweite);
}

void TCAD_View::Zoom_Kleiner() {
    if (OnCancelZoom) OnCancelZoom();
    // The reciprocal undoes one step of Zoom_Groesser apart from rounding; a step of 1.25 would
    // give 0.8 here.
    Zoom(1 / FZoomSchrittweite);
}

namespace {
// Holds the paint lock for the duration of a fit, released on every path.
struct TPaintPause {
    explicit TPaintPause(TCAD_View& aView) : View(aView) { View.BeginUpdate(); }
    ~TPaintPause() { View.EndUpdate(); }
    TPaintPause(const TPaintPause&) = delete;
    TPaintPause& operator=(const TPaintPause&) = delete;
    TCAD_View& View;
};
}  // namespace

void TCAD_View::FitLimits(TCAD_ViewDimensions& aLimits,
                          const std::function<void(TCAD_ViewDimensions&)>& aRefill, double aMargin,
                          bool aUseBias) {
    // Refreshed first because the perspective branch passes this copy to CAD_to_Screen.
    FCurrentOCS = GetCurrentOCS();
    ClientAreaCamera.CenterCameraWithLimits(aLimits);
    TCADCamera& camera = ClientAreaCamera;
    if (!camera.IsOrthogonal() && FViewerWidth >= 1 && FViewerHeight >= 1) {
        // The focal length has to be set before measuring, since toScreen projects with the camera
        // as it stands. The measured factor is relative to that view, hence the multiplication by
        // the present SceneScale.
        camera.FocalLength = FCameraFocallength;
        aRefill(aLimits);
        const coord_convert toScreen = [this](const TPoint3D& p, pMatrix m) { return CAD_to_Screen(p, m); };
        camera.SceneScale = static_cast<float>(
            aMargin * camera.SceneScale *
            aLimits.CalculateScaleFromLimitsPerspective(FViewerWidth, FViewerHeight, toScreen, &FCurrentOCS));
    } else {
        // Here the scale follows from the limits alone, so the former SceneScale does not enter. A
        // perspective view with no area also ends up in this branch.
        camera.FocalLength = 1;
        camera.SceneScale =
            static_cast<float>(aMargin * aLimits.CalculateScaleFromLimits(FViewerWidth, FViewerHeight) *
                               (aUseBias ? camera.NearPlaneBias : 1.0f));
    }
    FCurrentOCS = GetCurrentOCS();
}

void TCAD_View::Zoom_Alles(const void* aCurrentSpace) {
    (void)aCurrentSpace;
    // Being the first local, it is destroyed last, so its repaint request follows LayoutChanged.
    TPaintPause pause(*this);
    OpenFit();
    if (UpdateLimit) {
        TCAD_ViewDimensions limits;
        UpdateLimit(true, limits);
        FitLimits(
            limits, [this](TCAD_ViewDimensions& l) { UpdateLimit(false, l); }, kZoomMarginFactor, true);
    }
    LayoutChanged();
}

TCAD_ViewDimensions TCAD_View::BoxLimits(const TCAD_ModelSpace* aModelSpace,
                                         const TCAD_PaperSpace* aPaperSpace, const TPoint3D& Myemin,
                                         const TPoint3D& Myemax) const {
    // With no space given, the limits are those of an empty point list. If both are given, the
    // model space decides.
    if (!aModelSpace && !aPaperSpace) return MappedLimits({}, IdentityMatrix);
    return MappedLimits(GetBoxCorners(Myemin, Myemax), aModelSpace ? GetCurrentOCS() : aPaperSpace->OCS());
}

void TCAD_View::OpenFit() {
    // The view is stored before OnCancelZoom, so whatever that handler changes does not get into
    // the remembered view.
    StoreView();
    if (OnCancelZoom) OnCancelZoom();
    FLayout.HorzBarPos = kScrollMiddle;
    FLayout.VertBarPos = kScrollMiddle;
}

void TCAD_View::Zoom_Selected(const TCAD_ModelSpace* aModelSpace, const TCAD_PaperSpace* aPaperSpace,
                              const TPoint3D& Myemin, const TPoint3D& Myemax) {
    TPaintPause pause(*this);
    OpenFit();
    TCAD_ViewDimensions limits = BoxLimits(aModelSpace, aPaperSpace, Myemin, Myemax);
    FitLimits(
        limits, [&](TCAD_ViewDimensions& l) { l = BoxLimits(aModelSpace, aPaperSpace, Myemin, Myemax); }, 1.0,
        false);
    LayoutChanged();
}

void TCAD_View::Zoom_SelectedNew(const TCAD_ModelSpace* aModelSpace, const TCAD_PaperSpace* aPaperSpace,
                                 const TPoint3D& Myemin, const TPoint3D& Myemax) {
    TPaintPause pause(*this);
    OpenFit();
    TCubePoints cube;
    cube.Initialize(Myemin, Myemax);
    FCurrentOCS = GetCurrentOCS();
    if (aModelSpace) {
        cube.Transform(FCurrentOCS);
    } else if (aPaperSpace) {
        cube.Transform(aPaperSpace->OCS());
    }
    TCADCamera& camera = ClientAreaCamera;
    camera.CenterCameraWithCubePoints(cube);
    if (!camera.IsOrthogonal() && FViewerWidth >= 1 && FViewerHeight >= 1) {
        // The transform above served the centring. The perspective measure receives FCurrentOCS as
        // well, so it starts again from the plain box corners.
        cube.Initialize(Myemin, Myemax);
        camera.FocalLength = FCameraFocallength;
        const coord_convert toScreen = [this](const TPoint3D& p, pMatrix m) { return CAD_to_Screen(p, m); };
        camera.SceneScale =
            static_cast<float>(camera.SceneScale * cube.CalculateScaleFromCubePointsPerspective(
                                                       FViewerWidth, FViewerHeight, toScreen, FCurrentOCS));
    } else {
        camera.FocalLength = 1;
        camera.SceneScale =
            static_cast<float>(cube.CalculateScaleFromCubePoints(FViewerWidth, FViewerHeight));
    }
    FCurrentOCS = GetCurrentOCS();
    LayoutChanged();
}

void TCAD_View::Zoom_Vorher() {
    TViewMemory& memory = ClientAreaCamera.Viewmemory();
    // The last remaining entry is never taken out, so stepping back ends there without any change.
    if (memory.Count() <= 1) return;
    const std::unique_ptr<TViewMemoryItem> item = memory.Pop();
    TCADCamera& camera = ClientAreaCamera;
    camera.Position = item->Position;
    camera.Up = item->Up;
    camera.Direction = item->Direction;
    camera.FocalLength = item->Focallength;
    camera.DepthOfView = item->DepthOfView;
    camera.SceneScale = item->Scenescale;
    camera.CameraStyle = item->CameraStyle;
    // The object's orientation is restored along with the camera, since the two together make up
    // what was seen.
    FRootGLObject.SetDirection(
        {item->RootGLaobjectDir[0], item->RootGLaobjectDir[1], item->RootGLaobjectDir[2]});
    FRootGLObject.SetUp({item->RootGLaobjectUp[0], item->RootGLaobjectUp[1], item->RootGLaobjectUp[2]});
    ReSetCamera(false);
    ReSet_ScrollParams();
    Invalidate();
}

void TCAD_View::CenterPicture() {
    // Sets the bar positions alone; the camera is not moved.
    FLayout.HorzBarPos = kScrollMiddle;
    FLayout.VertBarPos = kScrollMiddle;
    LayoutChanged();
}

void TCAD_View::ReSet_ScrollParams() {
    Matrix m = GetCurrentOCS();
    if (!FHasContext) return;
    const int W = FViewerWidth, H = FViewerHeight;
    const int cx = W / 2, cy = H / 2;
    TPointList corners;
    if (UpdateLimit) {
        TCAD_ViewDimensions limits;
        UpdateLimit(false, limits);
        // These corners are still in drawing coordinates; CAD_to_Screen puts them through m below.
        corners = limits.GetCubePoints();
    }
    double minX = kSearchStart, minY = kSearchStart, maxX = -kSearchStart, maxY = -kSearchStart;
    if (FScrollsVisible) {
        for (const TPoint3D& corner : corners) {
            const TPoint s = CAD_to_Screen(corner, &m);
            minX = std::min(minX, static_cast<double>(s.X));
            maxX = std::max(maxX, static_cast<double>(s.X));
            minY = std::min(minY, static_cast<double>(s.Y));
            maxY = std::max(maxY, static_cast<double>(s.Y));
        }
        // The viewer's centre is always counted in, so with no corners the extent is 0 and both
        // bars are hidden.
        minX = std::min(minX, static_cast<double>(cx));
        maxX = std::max(maxX, static_cast<double>(cx));
        minY = std::min(minY, static_cast<double>(cy));
        maxY = std::max(maxY, static_cast<double>(cy));
        // The bar is hidden only while both edges lie within the middle 80 percent: at a width of
        // 1000, edges 150 and 850 hide it, while 50 and 700 show it.
        FLayout.HorzBarVisible = !(minX >= 0.1 * W && minX <= 0.9 * W && maxX >= 0.1 * W && maxX <= 0.9 * W);
        if (FLayout.HorzBarVisible != FLayout.BottomHolderVisible) LayoutButtons(FVisibleZoomButtons);
        FLayout.VertBarVisible = !(minY >= 0.1 * H && minY <= 0.9 * H && maxY >= 0.1 * H && maxY <= 0.9 * H);
        if (FLayout.VertBarVisible != FLayout.RightHolderVisible)
            FLayout.RightHolderVisible = FLayout.VertBarVisible;
    }
    // A position outside the bar's range is held at its ends.
    const auto position = [](double extent, double maxEdge, double centre) {
        // A vanishing extent is replaced by 1 to avoid dividing by zero. For a box from 400 to 600
        // around centre 500, the position is 1000 - 1000 / 200 * 100 = 500, the middle.
        const double d = extent < 1e-10 ? 1 : extent;
        const double v = kScrollRange - std::trunc(kScrollRange / d * (maxEdge - centre));
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(kScrollRange)));
    };
    if (FLayout.HorzBarVisible) FLayout.HorzBarPos = position(maxX - minX, maxX, cx);
    if (FLayout.VertBarVisible) FLayout.VertBarPos = position(maxY - minY, maxY, cy);
    LayoutChanged();
}

void TCAD_View::ScrollBars_Scroll(TViewScrollBar aBar, TScrollCode aScrollCode, int aScrollPos) {
    if (aScrollCode != scEndScroll) FScrollbarlocked = true;
    double shiftX = 0, shiftY = 0;
    int& current = aBar == sbHorizontal ? FLayout.HorzBarPos : FLayout.VertBarPos;
    (aBar == sbHorizontal ? FScrollUnten_Scrolling : FScrollRechts_Scrolling) = true;
    // The step must be taken before the stored position is overwritten in the next line.
    const int d = aScrollPos - current;
    current = aScrollPos;
    if (d != 0 && UpdateLimit) {
        TCAD_ViewDimensions limits;
        UpdateLimit(true, limits);
        if (aBar == sbHorizontal) {
            // A full bar travel equals the drawing's extent: a step of 20 over an extent of 500
            // shifts by 20 * 500 / 1000 = 10.
            shiftX = d * static_cast<double>(limits.X().Extent()) / kScrollRange;
        } else {
            // Negative because a growing bar position means downwards, while y in the world grows
            // upwards.
            shiftY = -d * static_cast<double>(limits.Y().Extent()) / kScrollRange;
        }
    }
    if (aScrollCode == scEndScroll) {
        FScrollRechts_Scrolling = false;
        FScrollUnten_Scrolling = false;
        FScrollbarlocked = false;
        // The end of the scroll clears both flags and the lock, then sets the bars from the
        // drawing's place on the screen.
        ReSet_ScrollParams();
    }
    if (shiftX != 0 || shiftY != 0) {
        Move(shiftX, shiftY, 0);
        Invalidate();
    }
}

}  // namespace pzw
