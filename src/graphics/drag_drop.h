// Dragging parameter objects in the design views: the drag state (what is dragged, the grabbed
// construction and the last and current cursor point) and the placement rule of an opening
// dragged within the slab around the column. Plain code; the views feed it mouse points.
#pragma once

#include <functional>

#include "geometry/point3d.h"
#include "parameter/core/item_ids.h"

namespace pzw {

class TAussparung;
class TPZWPosition;
class TUniversalCADObject;

// What a drop hands on: the dragged object and the sort order that tells its kind.
struct TDragObject {
    void* Object = nullptr;
    int SortOrder = 0;
};

class TDragDrop {
  public:
    // Called by every Drop, also when nothing was dragged (with an empty object).
    std::function<void(const TDragObject& aObject)> OnDropped;

    void StartDrag(void* aDragObject, TUniversalCADObject* aDragConstruction, const TPoint3D& aCurrentPoint,
                   int aSortOrder);
    // While dragging: the current point becomes the last one, aCurrentPoint the current one.
    void UpdateDrag(const TPoint3D& aCurrentPoint);
    void Drop();
    bool IsDragging() const { return FDragObject != nullptr; }
    void* DragObject() const { return FDragObject; }
    // The construction grabbed at the start (redrawing may since have replaced it).
    TUniversalCADObject* DragConstruction() const { return FDragConstruction; }
    int SortOrder() const { return FSortOrder; }
    const TPoint3D& CurrentPoint() const { return FCurrentPoint; }
    // Last minus current point; writing moves the current point to last minus the value.
    double DeltaX() const { return FLastPoint.x - FCurrentPoint.x; }
    double DeltaY() const { return FLastPoint.y - FCurrentPoint.y; }
    void SetDeltaX(double aValue) { FCurrentPoint.x = FLastPoint.x - aValue; }
    void SetDeltaY(double aValue) { FCurrentPoint.y = FLastPoint.y - aValue; }

  private:
    void* FDragObject = nullptr;
    TUniversalCADObject* FDragConstruction = nullptr;
    int FSortOrder = 0;
    TPoint3D FLastPoint, FCurrentPoint;
};

// The number of steps in which an opening that would cover the column backs off along its move.
inline constexpr int kAussparungDragSteps = 20;

// Moves the opening (a rectangle or a circle; other shapes stay) by minus (aDeltaX, aDeltaY)
// with its centre kept within the slab widened by the opening's size. When it would then
// overlap the column it goes back to the last of 20 steps along the move that is free, then on
// in x alone or else in y alone by the rest of the move when that is free. Where the opening
// ends up short of the move, the delta is shortened to what it moved. The new centre.
TPoint3D MoveAussparung(const TPZWPosition& aPosition, TAussparung& aAussparung, double& aDeltaX,
                        double& aDeltaY);

}  // namespace pzw
