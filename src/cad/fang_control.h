// The snap and pick controller of a CAD document: picks constructions under the cursor or in a
// window (the document's selected constructions), snaps the cursor to characteristic points of
// the entities 200 ms after the mouse came to rest (when the document's snap mode asks for it)
// and marks the snapped point, and hands drawing points to a client while it draws.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "cad/document.h"
#include "cad/zoom_rect.h"

namespace pzw {

class TCAD_Entity;

enum TCADSearch_Type : std::uint8_t { ftNone, ftObject, ftEntities, ftObjectAndEntities };
enum TCADFang_Status : std::uint8_t { fsNothing, fsWindow_FROM, fsWindow_TO, fsExpectPoint };
enum TOnFangState : std::uint8_t { ofsMove, ofsselect };
using TOnFangPoint = std::function<void(const TPoint3D& P, TOnFangState aState)>;

// The marker of a snap flag: line strips of pixel offsets from the snapped point (x to the
// right, y upwards); a flag without a marker of its own gets the end-point square.
std::vector<std::vector<TPoint>> FangMarker(int aFlag);

class TCAD_Fang : public TCustomZoomRect {
  public:
    explicit TCAD_Fang(TCAD_Document& aDocument) : TCustomZoomRect(aDocument) {}

    // ---- the snapped point ----
    const TPoint3D& FangPunkt() const { return FFangPunkt; }
    int FangTag() const { return FFangTag; }
    bool PunktGefangen() const { return FPunktGefangen; }
    // The snap delay: the window runs a single-shot timer of 200 ms while this says so and calls
    // FangTimerTimer when it fires; told of every start (true) and stop (false).
    bool FangTimerEnabled() const { return FFangTimerEnabled; }
    std::function<void(bool aRunning)> OnFangTimer;
    static constexpr int kFangDelayMs = 200;
    void FangTimerTimer();

    // ---- snapping while drawing ----
    void DrawStart();
    void DrawStop();
    void FangMouseMove(int aMausX, int aMausY);
    void ResetFang() { FPunktGefangen = false; }
    // Tells the main window that snapping was cancelled, then forgets the point.
    void FangCancel();
    std::function<void()> OnAbortFang;
    // The marker of the snapped point, on top of the frame.
    void RenderFangPoint(TGLFacade& aGL) const;

    TOnFangPoint OnFangPoint;
    const TPoint3D& LastPoint() const { return FLastPoint; }
    TCADFang_Status Fangstatus() const { return FFangState; }
    const TCAD_Entity* CurrentDrawEntity = nullptr;

    // ---- picking constructions ----
    TCADSearch_Type SearchType() const { return FSearchType; }
    void SetSearchType(TCADSearch_Type aValue);
    TCADFang_Style FangStyle() const;
    void SetFangStyle(TCADFang_Style aValue);
    bool DrawAfterSearchForConstruction = true;
    std::function<void()> OnConstructionsSelected;
    // Group IDs, in priority order, whose constructions a pick prefers.
    std::vector<int> SelectionPrioryList;
    // The document's selected constructions.
    std::vector<int>& SelectedConstr();
    std::vector<int>& HighlightedConstr();

    // The constructions at the window point become the selection (toggled against the old one
    // without aDeleteOldSelection); the selection, or null when the priority groups matched
    // nothing.
    const std::vector<int>* SearchForConstr_FromCAD(bool aDeleteOldSelection, const coord_convert& aMapFn,
                                                    const Matrix& aMat, TPoint P_);
    // Whether a construction lies at the window point; the found IDs into aList (replaced) when
    // given. The selection stays as it is.
    bool IsConstructionAtPoint(int x, int y, std::vector<int>* aList);
    // Selects a floor, group or construction by ID (0: every construction) and makes it current.
    // A failure (a floor or group without children) beeps and answers false.
    bool SearchForConstr_FromID(int aID, bool aDeleteOldSelection, bool aDatabaseSearch, bool aDozoom);
    std::function<void()> OnBeep;
    void MakeGrayAndHighlight(bool aDatabaseSearch, bool aDozoom);
    void DoSelectionConstrCancel();

    // ---- window pick ----
    void FangFenster_Start() { FFangState = fsWindow_FROM; }
    void FangFenster_Point(const TPoint3D& aPoint, int aShift);
    void FangFenster(TPoint P1, TPoint P2, int aShift);
    void FangFenster_Stop() { FFangState = fsNothing; }

    // ---- mouse, as the document offers it ----
    void HandleMouseDown(TViewMouseButton aButton, int aShift, int X, int Y, bool& aHandled);
    void HandleMouseMove(int aShift, int X, int Y, bool& aHandled);
    void HandleMouseUp() {}

  private:
    void SetTimer(bool aRunning);
    // The drawing point under the stored mouse position (the snapped point when one is held).
    TPoint3D CursorPoint() const;
    void FireSelected() const {
        if (OnConstructionsSelected) OnConstructionsSelected();
    }

    TPoint3D FFangPunkt;
    int FFangTag = 0;
    bool FPunktGefangen = false;
    bool FFangTimerEnabled = false;
    int FMausX = 0, FMausY = 0;
    TCADSearch_Type FSearchType = ftNone;
    TPoint3D FLastPoint;
    TCADFang_Status FFangState = fsNothing;
};

}  // namespace pzw
