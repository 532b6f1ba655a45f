// The CAD view as plain code: camera, root object, the mapping between drawing points and window
// pixels, navigation (standard views, rotation, pan, zoom, fitting, the previous view), the
// scroll-bar and button layout, the paint lock and the view lock. A window (the Qt widget of the
// graphics layer) shows it: it reports its size, forwards mouse and scroll-bar input, renders a
// frame through Render and mirrors Layout() after OnLayoutChanged.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "cad/cad_camera.h"
#include "cad/fang.h"
#include "cad/scene_object.h"
#include "cad/view_dimensions.h"

namespace pzw {

class TCAD_ModelSpace;
class TCAD_PaperSpace;
struct TCADViewInfo;

enum TCADViewStatus : std::uint8_t { vsNothing, vsPan };
// What a scroll bar reports: a step, a drag, and the end of a gesture.
enum TScrollCode : std::uint8_t {
    scLineUp,
    scLineDown,
    scPageUp,
    scPageDown,
    scPosition,
    scTrack,
    scTop,
    scBottom,
    scEndScroll
};
enum TViewScrollBar : std::uint8_t { sbHorizontal, sbVertical };
// The caption of the host form.
inline constexpr int kCadFormCaptionId = 11317;
enum TViewMouseButton : std::uint8_t { mbLeft, mbRight, mbMiddle };

// The navigation buttons in strip order; their bit in VisibleZoomButtons is 1 << index.
enum TViewButton : std::uint8_t {
    vbZoomAlles,
    vbZoomVorher,
    vbZoomFenster,
    vbZoomGroesser,
    vbZoomKleiner,
    vbPan,
    vbRotate,
    vbOrigin,
    vbSpecial,
    vbCount
};
inline constexpr int kViewButtonCount = vbCount;

struct TViewButtonInfo {
    const char* Name;
    // The picture resource and the text ids of its short and long hint (0: none), with the
    // built-in texts.
    const char* Glyph;
    int HintId;
    int LongHintId;
    const char* Hint;
    const char* LongHint;
    // Window zoom, pan and rotate stay down until pressed again.
    bool Toggle;
};
const std::array<TViewButtonInfo, kViewButtonCount>& ViewButtons();

// What the window shows besides the drawing.
struct TCADViewLayout {
    static constexpr int kButtonWidth = 15;
    std::array<bool, kViewButtonCount> ButtonVisible{};
    std::array<int, kViewButtonCount> ButtonLeft{};
    // Window zoom, pan and rotate: pressed.
    std::array<bool, kViewButtonCount> ButtonDown{};
    bool BottomHolderVisible = true;
    bool RightHolderVisible = true;
    bool HorzBarVisible = true;
    bool VertBarVisible = true;
    int HorzBarLeft = 0;
    int HorzBarPos = 500;
    int VertBarPos = 500;
};

// Limits asked of the owner: in the view's frame (true) or untransformed.
using TUpdateLimit = std::function<void(bool ATransformed, TCAD_ViewDimensions& ACADLimits)>;
using TViewNotify = std::function<void()>;
using TViewMouseEvent = std::function<void(TViewMouseButton aButton, int aShift, int X, int Y)>;
using TViewMoveEvent = std::function<void(int aShift, int X, int Y)>;

class TCAD_View {
  public:
    TCAD_View();
    ~TCAD_View();
    TCAD_View(const TCAD_View&) = delete;
    TCAD_View& operator=(const TCAD_View&) = delete;

    TCADCamera ClientAreaCamera;
    TGLQMTBaseRootClass& RootGLObject() { return FRootGLObject; }
    const TGLQMTBaseRootClass& RootGLObject() const { return FRootGLObject; }

    // ---- events ----
    TUpdateLimit UpdateLimit;
    TGLOnBaseRootRender OnBeforeRender, OnRender, OnAfterRender;
    TViewNotify OnPaint, OnCancelZoom;
    TViewMouseEvent OnMouseDown, OnMouseUp;
    TViewMoveEvent OnMouseMove;
    TViewNotify OnDblClick;
    // Sets the lights of the drawing once the camera is in place (the document's lights).
    std::function<void(TGLFacade&)> OnApplyLights;
    // The buttons' events, by button (window zoom, pan and rotate get the view stored and
    // OnCancelZoom first; origin the view stored).
    std::array<TViewNotify, kViewButtonCount> OnButtonClick;
    // For the window: repaint, and mirror Layout().
    TViewNotify OnInvalidate, OnLayoutChanged;

    // ---- window ----
    // The panel's size in pixels and the thickness of its scroll bars; lays everything out again.
    void Resize(int aPanelWidth, int aPanelHeight, int aScrollBarExtent = 16);
    int ViewerWidth() const { return FViewerWidth; }
    int ViewerHeight() const { return FViewerHeight; }
    const TCADViewLayout& Layout() const { return FLayout; }
    std::uint32_t ClientAreaColor = 0xFFFFFF;
    bool initialized() const { return FInitialized; }
    // Whether a frame was rendered: until then the mapping answers (0, 0) and the scroll bars
    // stay as they are.
    bool HasRenderingContext() const { return FHasContext; }
    // The mapping answers from now on as after a rendered frame: for a view that is fitted
    // before its first frame is drawn (the pictures, which draw a single frame).
    void MapBeforeTheFirstFrame() { FHasContext = true; }

    // Draws one frame through aGL at the viewer's size (or aWidth x aHeight, for pictures):
    // clear, camera, lights, then the hooks under the root object's matrix.
    void Render(TGLFacade& aGL, int aWidth = -1, int aHeight = -1);
    // A button clicked: a toggle button changes its pressed state first.
    void ButtonClick(TViewButton aButton);
    bool ButtonDown(TViewButton aButton) const {
        return FLayout.ButtonDown[static_cast<std::size_t>(aButton)];
    }
    void SetButtonDown(TViewButton aButton, bool aDown);
    // The viewer's cursor (a standard shape, cad/zoom_control.h) and whether the camera shows its
    // axes (the drawing's x, y and z axes from its origin, red, green and blue, over the
    // drawing); the window follows OnCursorChanged.
    int ViewerCursor = 0;
    bool CameraShowAxes = false;
    TViewNotify OnCursorChanged;
    void SetViewerCursor(int aCursor);

    void BeginUpdate();
    void EndUpdate();
    int PaintLock() const { return FPaintLock; }
    void Invalidate();

    // ---- mouse ----
    void Mouse_Down(TViewMouseButton aButton, int aShift, int X, int Y);
    void Mouse_Up(TViewMouseButton aButton, int aShift, int X, int Y);
    void Mouse_Move(int aShift, int X, int Y);
    void Dbl_Click();
    // A message sent to the view's window: the stop-drawing message sets the "VX Stop Drawing"
    // signal and is consumed (true); every other message takes its normal path (false).
    bool HandleMessage(unsigned aMessage);
    bool ForceMouseMoveEvent = false;
    TCADViewStatus ViewStatus() const { return FSollViewStatus; }
    void SetViewStatus(TCADViewStatus aStatus);

    // ---- coordinates ----
    Matrix GetCurrentOCS() const;
    const Matrix& CurrentOCS() const { return FCurrentOCS; }
    void Reset_Matrix();
    TPoint CAD_to_Screen(const TPoint3D& P, pMatrix OCS);
    TPoint3D Screen_to_CAD3D(TPoint P1, pMatrix OCS) const;
    TPoint3D Screen_to_CAD3D(TPoint P1, const TPoint3D& PlanePoint, const TPoint3D& PlaneNormal) const;
    TViewProjection Projection() const { return ClientAreaCamera.Projection(FViewerWidth, FViewerHeight); }
    // What entities and the pick code need of the view.
    const TCADViewInfo& Info() const { return *FInfo; }

    // ---- lock ----
    void Lock() const;
    bool TryLock() const;
    void UnLock() const;

    // ---- settings ----
    float CameraFocallength() const { return FCameraFocallength; }
    void SetCameraFocallength(float aValue);
    bool ScrollsVisible() const { return FScrollsVisible; }
    void SetScrollsVisible(bool aValue);
    int VisibleZoomButtons() const;
    void SetVisibleZoomButtons(int aValue);
    int ScrollPosRechts() const { return FLayout.VertBarPos; }
    int ScrollPosUnten() const { return FLayout.HorzBarPos; }
    double ZoomSchrittweite() const { return FZoomSchrittweite; }
    bool DrawFramebufferToPanel = false;

    // ---- navigation ----
    void Ansicht(TViewDirection aViewDirection);
    void RotateAxis(TArtRotation aArtRotation, double aArtAngle);
    void RotateAxis(const TPoint3D& aVector, double aAngle);
    // The scene's matrix becomes aRotation x the current one (the turn applied in the drawing's
    // coordinates before the view's own).
    void TurnScene(const Matrix& aRotation);
    void Move(double Ax, double Ay, double Az);
    void Pan(int Ax, int Ay);
    // The window point the next Pan starts from.
    void SetPanStartPoint(TPoint aPoint) { AktPanStartpunkt = aPoint; }
    void ReSetCamera(bool aDepthOfViewOnly);
    void Zoom(double aFaktor);
    void Zoom_Groesser();
    void Zoom_Kleiner();
    // Fits the drawing; the space is not used.
    void Zoom_Alles(const void* aCurrentSpace = nullptr);
    // Fits the box, mapped by the model space's OCS or the paper space's matrix; a space of
    // neither kind (both null) leaves the limits at the search start values.
    void Zoom_Selected(const TCAD_ModelSpace* aModelSpace, const TCAD_PaperSpace* aPaperSpace,
                       const TPoint3D& Myemin, const TPoint3D& Myemax);
    void Zoom_SelectedNew(const TCAD_ModelSpace* aModelSpace, const TCAD_PaperSpace* aPaperSpace,
                          const TPoint3D& Myemin, const TPoint3D& Myemax);
    void Zoom_Vorher();
    void CenterPicture();
    void ReSet_ScrollParams();
    void ScrollBars_Scroll(TViewScrollBar aBar, TScrollCode aScrollCode, int aScrollPos);
    bool Scrollbarlocked() const { return FScrollbarlocked; }

  private:
    void StoreView() { ClientAreaCamera.AddViewMemoryItem(FRootGLObject); }
    void RootRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    void RenderCameraAxes(TGLFacade& aGL, const TViewProjection& aProjection);
    void LayoutButtons(int aValue);
    void LayoutChanged();
    // What every fit does first: store the view, cancel a zoom, both bars to the middle.
    void OpenFit();
    void FitLimits(TCAD_ViewDimensions& aLimits, const std::function<void(TCAD_ViewDimensions&)>& aRefill,
                   double aMargin, bool aUseBias);
    TCAD_ViewDimensions BoxLimits(const TCAD_ModelSpace* aModelSpace, const TCAD_PaperSpace* aPaperSpace,
                                  const TPoint3D& Myemin, const TPoint3D& Myemax) const;

    TGLQMTBaseRootClass FRootGLObject;
    Matrix FCurrentOCS = IdentityMatrix;
    TCADViewLayout FLayout;
    int FVisibleZoomButtons = 0x1FF;
    int FPanelWidth = 0, FPanelHeight = 0, FScrollBarExtent = 16;
    int FViewerWidth = 0, FViewerHeight = 0;
    bool FInitialized = false;
    bool FHasContext = false;
    bool FPanActive = false;
    bool FCADViewPainting = false;
    int FPaintLock = 0;
    bool FScrollsVisible = true;
    bool FScrollbarlocked = false, FScrollRechts_Scrolling = false, FScrollUnten_Scrolling = false;
    TCADViewStatus FSollViewStatus = vsNothing;
    double FZoomSchrittweite = 1.25;
    float FCameraFocallength = 100;
    TPoint AktPanStartpunkt;
    mutable std::recursive_mutex FLock;
    mutable int FLockCount = 0;
    std::unique_ptr<TCADViewInfo> FInfo;
};

}  // namespace pzw
