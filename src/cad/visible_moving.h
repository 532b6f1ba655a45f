// Moving the selected constructions of a document with the mouse: once a pick has selected a
// construction that may move, every mouse move shifts its entities in whole steps of the moving
// raster, within the drawing limits, until the button is released. Off unless the document's
// user switches it on (VisibleMoving).
#pragma once

#include <cstdint>
#include <functional>

#include "geometry/point3d.h"

namespace pzw {

class TCAD_Document;

enum TMove_Status : std::uint8_t { msNone, msMoving };
// The directions a move may take: both, horizontal only, vertical only.
enum TMove_Style : std::uint8_t { msAll, msHorz, msVert };

class TCAD_Moving {
  public:
    explicit TCAD_Moving(TCAD_Document& aDocument) : FDocument(&aDocument) {}
    TCAD_Moving(const TCAD_Moving&) = delete;
    TCAD_Moving& operator=(const TCAD_Moving&) = delete;

    // Moving with the mouse allowed; off after creation.
    bool VisibleMoving = false;
    TMove_Style MoveStyle = msAll;
    // The move step in drawing units.
    double MovingRaster = 1.0;
    std::function<void()> OnMovingStarted, OnMoving, OnMovingStopped;

    TMove_Status MoveStatus() const { return FMoveStatus; }
    // The total displacement of the running move.
    double HorzDiff() const { return FHorzDiff; }
    double VertDiff() const { return FVertDiff; }
    // The last drawing point a move reached.
    const TPoint3D& OldPoint() const { return FOldPoint; }

    // A pick selected constructions at the window point: the move starts when moving is allowed,
    // none runs and the first selected construction can move. The texts of that construction
    // but its first entity are hidden while it moves.
    void Start(int X, int Y);
    // A mouse move while a move runs: the selected constructions follow the cursor in whole
    // raster steps, as far as the drawing limits let them.
    void MouseMove(int X, int Y);
    // The button was released: the move ends.
    void MouseUp();

  private:
    // The drawing point under the window point, snapped to the raster's thousandth in the
    // directions the move style allows; nothing without a view.
    bool DrawingPoint(int X, int Y, TPoint3D& aPoint) const;

    TCAD_Document* FDocument;
    TMove_Status FMoveStatus = msNone;
    TPoint3D FOldPoint;
    double FStartPointX = 0, FStartPointY = 0;
    double FHorzDiff = 0, FVertDiff = 0;
};

}  // namespace pzw
