// The zoom, pan and rotate controller of a CAD document and its mouse interaction: the zoom
// window, the zoom steps, zooms to everything and to constructions, the pan tool, panning and
// rotating with mouse buttons (free, one axis at a time, or within angle limits about two axes)
// and the cursor state machine that tells the viewer which cursor to show.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "cad/arcball.h"
#include "cad/zoom_rect.h"

namespace pzw {

enum TCADZoom_Status : std::uint8_t {
    zsNothing,
    zsWindow_FROM,
    zsWindow_TO,
    zsPan_From,
    zsPan_TO,
    zsRotateNew,
    zsPanNew,
    zsRotate_FROM,
    zsRotate_TO
};
enum TRotateNewMode : std::uint8_t { rmXandY, rmXorY, rmLimited };

// The viewer's cursors (the platform's standard shapes).
inline constexpr int kCursorDefault = 0;
inline constexpr int kCursorSizeAll = -22;
inline constexpr int kCursorHandPoint = -21;
inline constexpr int kCursorSizeNS = -7;
inline constexpr int kCursorSizeWE = -9;

class TMouseInteraction {
  public:
    enum TCursorState : std::uint8_t {
        csNone,
        csPan,
        csRotateXandY,
        csRotateX,
        csRotateY,
        csRotateXorYPending,
        csRotateLimited
    };
    // Bits of the sets below: the cursor states 1 << state, the actions and the axes display.
    static constexpr unsigned kBaPan = 1, kBaRotate = 2;
    static constexpr unsigned kSaAllways = 1, kSaPan = 2, kSaRotate = 4;
    static constexpr unsigned Bit(TCursorState s) { return 1u << s; }
    using TOnCurrentStateChanged = std::function<void(TCursorState aOldState, TCursorState aNewState)>;

    explicit TMouseInteraction(TCAD_Document& aDocument);

    TCursorState CurrentState() const { return FCurrentState; }
    void SetCurrentState(TCursorState aValue);
    unsigned UpdateCursors = 0;
    unsigned BindActions = 0;
    unsigned ShowAxes = kSaRotate;
    TRotateNewMode RotationMode = rmXandY;
    TViewMouseButton PanMouseButton = mbMiddle;
    TViewMouseButton RotationMouseButton = mbRight;
    int CursorDefault = kCursorDefault;
    int CursorPan = kCursorSizeAll;
    int CursorRotateXandY = kCursorHandPoint;
    int CursorRotateX = kCursorSizeNS;
    int CursorRotateY = kCursorSizeWE;
    int CursorRotateXorYPending = kCursorDefault;
    int CursorRotateLimited = kCursorHandPoint;
    TOnCurrentStateChanged OnCurrentStateChanged;

    void EnablePan(TViewMouseButton aPanButton);
    void EnableRotate(TRotateNewMode aRotateMode, TViewMouseButton aRotateButton);
    void EnableRotateLimited(const TPoint3D& aAxis1, const TPoint3D& aAxis2, double aMinAngle1,
                             double aMaxAngle1, double aMinAngle2, double aMaxAngle2, double aSpeedMod,
                             TViewMouseButton aRotateButton);
    void EnableRotateXY(double aMinX, double aMaxX, double aMinY, double aMaxY, double aSpeedMod,
                        TViewMouseButton aRotateButton);
    void EnableRotateXZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                        TViewMouseButton aRotateButton);
    void EnableRotateXNZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                         TViewMouseButton aRotateButton);
    void EnablePanAndRotate();
    void DisablePan();
    void DisableRotate();
    static bool IsRotation(TCursorState aState) {
        return aState >= csRotateXandY && aState <= csRotateLimited;
    }
    // A mouse button went down: activates panning or rotating when bound to it.
    void MouseDown(int aX, int aY, TViewMouseButton aButton);
    // Panning or rotating with the mouse is running.
    bool Busy() const { return FCurrentState != csNone; }

    void UpdateCursor();
    void UpdateAxes();
    void UpdateCursorAndAxes() {
        UpdateCursor();
        UpdateAxes();
    }

  private:
    TCAD_Document& FCADDocument;
    TCursorState FCurrentState = csNone;
};

class TCAD_Zoom : public TCustomZoomRect {
  public:
    enum TRotateNewDirection : std::uint8_t { rdNone, rdX, rdY };

    explicit TCAD_Zoom(TCAD_Document& aDocument);

    TCADZoom_Status ZoomStatus() const { return FZoom_Status; }
    bool ZoomDetailAvailable = false;
    std::uint16_t Brennweite() const { return FBrennweite; }
    void SetBrennweite(std::uint16_t aValue) { FBrennweite = aValue; }
    double RotateNewAngleMod = 1.5;
    TRotateNewDirection RotateNewDirection() const { return FRotateNewDirection; }
    double RotateNewCurrentAngle1 = 0, RotateNewCurrentAngle2 = 0;
    double RotateNewMinAngle1 = 0, RotateNewMaxAngle1 = 90;
    double RotateNewMinAngle2 = -90, RotateNewMaxAngle2 = 90;
    TPoint3D RotateNewAxis1, RotateNewAxis2;
    TMouseInteraction& MouseInteraction() { return *FMouseInteraction; }
    const TMouseInteraction& MouseInteraction() const { return *FMouseInteraction; }
    bool RotateNewSticky() const { return FRotateNewSticky; }
    bool PanNewSticky() const { return FPanNewSticky; }
    TRotateNewMode RotateNewMode() const { return FMouseInteraction->RotationMode; }
    void SetRotateNewMode(TRotateNewMode aMode) { FMouseInteraction->RotationMode = aMode; }

    // ---- zoom window ----
    void ZoomFenster_Start();
    void ZoomFenster_Point(const TPoint3D& aPoint);
    void ZoomFenster_Stop();

    // ---- zoom steps ----
    void Zoom_Groesser();
    void Zoom_Kleiner();
    void Zoom_Vorher();
    void Zoom_Alles();
    void Ansicht(TViewDirection aViewDirection);
    void Zoom_Cancel();
    // Zooms to the listed constructions (with a margin after the focal length); to everything
    // when none of them has entities.
    void Zoom_Selected(const std::vector<int>& aSelection, bool aOnlyIfZoomDetailAvailable);
    void Zoom_SelectedNew(const std::vector<int>& aSelection);
    void Zoom_SelectedNew(int aID) { Zoom_SelectedNew(std::vector<int>{aID}); }
    // Pans the listed constructions to the middle of the view when their box fits into it;
    // otherwise zooms to them (Zoom_Selected, only with ZoomDetailAvailable).
    void Pan_ToConstructions(const std::vector<int>& aSelection);

    // ---- pan tool ----
    void Pan_Start();
    void Pan_Point();
    void Pan_Stop();

    // ---- panning and rotating with the mouse ----
    void PanNew_Activate(bool aSticky);
    void PanNew_Start();
    void PanNew_Stop();
    void PanNew_Deactivate();
    void RotateNew_Activate(bool aSticky);
    void RotateNew_Start(int aX, int aY);
    void RotateNew(int aX, int aY);
    void RotateNew_Stop();
    void RotateNew_Deactivate();
    void RotateNew_ResetAngles() { RotateNewCurrentAngle1 = RotateNewCurrentAngle2 = 0; }
    // The rotate tool of the arcball: Rotate_Start waits for a click (zsRotate_FROM); the click
    // starts the camera's arcball drag (zsRotate_TO), each mouse move then turns the scene by
    // the arcball's rotation, and the next click ends the tool.
    void Rotate_Start();
    void Rotate_Point(const TPoint3D& aPoint);
    void Rotate_Move(int X, int Y);
    // Ends the rotate tool (and a running arcball drag).
    void Rotate_Stop();
    // The view's rotate button starts the arcball's rotate tool instead of sticky rotation with
    // the mouse.
    bool ArcballRotateTool = false;

    // ---- mouse, as the document offers it ----
    void HandleMouseDown(TViewMouseButton aButton, int aShift, int X, int Y, bool& aHandled);
    void HandleMouseMove(int aShift, int X, int Y, bool& aHandled);
    void HandleMouseUp(TViewMouseButton aButton, int aShift, int X, int Y);

  private:
    friend class TMouseInteraction;
    TCAD_View* View() const;
    void RotateStateForMode();

    TCADZoom_Status FZoom_Status = zsNothing;
    std::uint16_t FBrennweite = 100;
    int FNotPanCursor = kCursorDefault;
    TPoint FRotateNewLastPos{0, 0};
    TRotateNewDirection FRotateNewDirection = rdNone;
    std::unique_ptr<TMouseInteraction> FMouseInteraction;
    bool FRotateNewSticky = false, FPanNewSticky = false;
    // The arcball rotation the scene was turned by so far in the running drag.
    TQuaternion fArcballApplied;
};

}  // namespace pzw
