/*
 * Drags the selected constructions with the mouse in whole raster steps. Start records the
 * reference point, MouseMove turns cursor travel into steps and MouseUp ends the move, with
 * FMoveStatus rejecting calls made out of that order. FOldPoint is the base for the next step,
 * while the start point plus the accumulated differences is what gets checked against the drawing
 * limits.
 */
#include "cad/visible_moving.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "cad/document.h"
#include "cad/text.h"
#include "units/checked_int.h"

namespace pzw {

namespace {

double Nint(double v) {
    return std::nearbyint(v);
}

// (nint(a) - nint(b)) * 1000 div aRaster, aRaster the raster in thousandths (not 0); a
// difference beyond any drawing is held at 10^15 units.
std::int64_t RasterSteps(double a, double b, std::int64_t aRaster) {
    // Clamped so that the multiplication by 1000 reaches at most 10^18, which still fits in 64
    // bits.
    const auto units = SaturatedCast<std::int64_t>(std::clamp(Nint(a) - Nint(b), -1e15, 1e15));
    // Division truncates toward zero: a difference of 7 units with a raster of 5000 gives 1 step.
    return units * 1000 / aRaster;
}

bool Within(double v, double aMin, double aMax) {
    return v >= aMin && v <= aMax;
}

}  // namespace

bool TCAD_Moving::DrawingPoint(int X, int Y, TPoint3D& aPoint) const {
    TCAD_View* view = FDocument->CADView();
    if (!view) return false;
    Matrix ocs = view->GetCurrentOCS();
    aPoint = view->Screen_to_CAD3D(TPoint{X, Y}, &ocs);
    // A raster of 0 means no snapping and would otherwise be a divisor.
    if (MovingRaster != 0) {
        const double step = MovingRaster / 1000;
        // With a raster of 0.5, 12.3456 becomes 24691 steps of 0.0005, which is 12.3455.
        if (MoveStyle != msVert) aPoint.x = Nint(aPoint.x / MovingRaster * 1000) * step;
        if (MoveStyle != msHorz) aPoint.y = Nint(aPoint.y / MovingRaster * 1000) * step;
    }
    return true;
}

void TCAD_Moving::Start(int X, int Y) {
    if (!VisibleMoving || FMoveStatus == msMoving) return;
    const std::vector<int>& selected = FDocument->SelectedConstructions;
    if (selected.empty()) return;
    TUniversalCADObject* c = FDocument->Floors.SearchObjectByID(selected.front(), false);
    if (!c || !c->CanMove()) return;
    TPoint3D p;
    // Resolved before any text is hidden, so a failure leaves the construction untouched.
    if (!DrawingPoint(X, Y, p)) return;
    if (const TCAD_EntityList* list = c->Entities()) {
        for (int i = 1; i < list->Count(); ++i)
            if (auto* text = dynamic_cast<TText_*>(list->GetItem(i))) text->SetVisibility(false);
    }
    FOldPoint = p;
    FHorzDiff = FVertDiff = 0;
    FStartPointX = p.x;
    FStartPointY = p.y;
    FMoveStatus = msMoving;
    if (OnMovingStarted) OnMovingStarted();
    if (TCAD_View* view = FDocument->CADView()) view->Invalidate();
}

void TCAD_Moving::MouseMove(int X, int Y) {
    if (!VisibleMoving || FMoveStatus != msMoving) return;
    TPoint3D p;
    if (!DrawingPoint(X, Y, p)) return;
    // Fires for every mouse move that yields a drawing point, even if no step follows.
    if (OnMoving) OnMoving();
    // FOldPoint stays put here, so slow movements add up until one axis reaches a full raster.
    if (std::fabs(FOldPoint.x - p.x) < MovingRaster && std::fabs(FOldPoint.y - p.y) < MovingRaster) return;
    const auto raster = SaturatedCast<std::int64_t>(Nint(MovingRaster * 1000));
    // A very small raster rounds to 0 thousandths, which RasterSteps cannot divide by.
    if (raster == 0) return;
    const std::int64_t nx = RasterSteps(p.x, FOldPoint.x, raster);
    const std::int64_t ny = RasterSteps(p.y, FOldPoint.y, raster);
    const TPoint3D d{static_cast<double>(nx) * MovingRaster, static_cast<double>(ny) * MovingRaster, 0};
    const TPoint3D& lo = FDocument->DrawingLimitsMin;
    const TPoint3D& hi = FDocument->DrawingLimitsMax;
    const double x = FStartPointX + FHorzDiff + d.x, y = FStartPointY + FVertDiff + d.y;
    TPoint3D step = d;
    bool allowed = false;
    switch (MoveStyle) {
        case msAll:
            // If either axis would leave the limits the whole step is refused; it is not shortened
            // to fit.
            allowed = Within(x, lo.x, hi.x) && Within(y, lo.y, hi.y);
            break;
        case msHorz:
            allowed = Within(std::trunc(x), lo.x, hi.x);
            step = TPoint3D{d.x, 0, 0};
            break;
        case msVert:
            allowed = Within(y, lo.y, hi.y);
            step = TPoint3D{0, d.y, 0};
            break;
    }
    if (!allowed) return;
    FHorzDiff += step.x;
    FVertDiff += step.y;
    for (int id : FDocument->SelectedConstructions)
        if (const TUniversalCADObject* c = FDocument->Floors.SearchObjectByID(id, false); c && c->Entities())
            c->Entities()->Move_AllEntities(step);
    if (TCAD_View* view = FDocument->CADView()) view->Invalidate();
    // Advances by the steps taken, not to the cursor, so the remainder counts next time: from 10
    // to 17 with a raster of 5 moves to 15 and leaves 2.
    FOldPoint.x += d.x;
    FOldPoint.y += d.y;
}

void TCAD_Moving::MouseUp() {
    if (!VisibleMoving || FMoveStatus != msMoving) return;
    // Set before the callback, so a handler already sees the move as ended.
    FMoveStatus = msNone;
    if (OnMovingStopped) OnMovingStopped();
}

}  // namespace pzw
