/*
 * Keeps the state of one drag and works out where a dragged opening may go. Each update during a
 * drag shifts the cursor points by one, so the delta covers a single step, not the whole drag.
 * MoveAussparung changes the opening itself while it tries places, and returns through its delta
 * arguments the step really taken.
 */
#include "graphics/drag_drop.h"

#include "graphics/grafik_objects.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/position.h"

namespace pzw {

void TDragDrop::StartDrag(void* aDragObject, TUniversalCADObject* aDragConstruction,
                          const TPoint3D& aCurrentPoint, int aSortOrder) {
    FDragObject = aDragObject;
    FDragConstruction = aDragConstruction;
    FSortOrder = aSortOrder;
    FLastPoint = aCurrentPoint;
    // Equal points make the delta zero until the first update.
    FCurrentPoint = aCurrentPoint;
}

void TDragDrop::UpdateDrag(const TPoint3D& aCurrentPoint) {
    if (!IsDragging()) return;
    FLastPoint = FCurrentPoint;
    FCurrentPoint = aCurrentPoint;
}

void TDragDrop::Drop() {
    const TDragObject dropped{FDragObject, FSortOrder};
    // The handler runs before the state is cleared, so IsDragging still holds inside it during a
    // drag.
    if (OnDropped) OnDropped(dropped);
    FDragObject = nullptr;
    FDragConstruction = nullptr;
    FSortOrder = 0;
    FLastPoint = FCurrentPoint = TPoint3D{};
}

TPoint3D MoveAussparung(const TPZWPosition& aPosition, TAussparung& aAussparung, double& aDeltaX,
                        double& aDeltaY) {
    const TAussparungsTyp typ = aAussparung.FAussparungstyp;
    const TPoint3D m = aAussparung.MittelPunkt();
    if (typ != atRect && typ != atCircle) return m;
    const double width = aAussparung.Width(), height = aAussparung.Height();
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    GetAussparungRangeX(aPosition, aAussparung, minX, maxX);
    GetAussparungRangeY(aPosition, aAussparung, minY, maxY);
    // The size is kept as it is: a rectangle keeps its extents in x and y.
    auto place = [&](const TPoint3D& c) {
        if (typ == atRect)
            aAussparung.InitRectangle(c, width, height);
        else
            aAussparung.InitCircle(c, width);
        // The test reads the opening itself, so even a failed trial leaves it moved.
        return !aPosition.IsAussparungInStuetze(aAussparung);
    };
    TPoint3D q{EnsureInRange(m.x - aDeltaX, minX, maxX), EnsureInRange(m.y - aDeltaY, minY, maxY), 0};
    if (!place(q)) {
        q = m;
        int lastFree = 0;
        // Runs through blocked steps too: the last free one counts.
        for (int i = 1; i <= kAussparungDragSteps; ++i) {
            const double f = double(i) / kAussparungDragSteps;
            const TPoint3D step{m.x - f * aDeltaX, m.y - f * aDeltaY, 0};
            if (place(step)) {
                lastFree = i;
                q = step;
            }
        }
        // With a delta of 40 and step 15 the last free, e is 0.25 and x is tried 10 further.
        const double e = double(kAussparungDragSteps - lastFree) / kAussparungDragSteps;
        const TPoint3D alongX{q.x - e * aDeltaX, q.y, 0};
        if (place(alongX)) {
            q = alongX;
        } else {
            const TPoint3D alongY{q.x, q.y - e * aDeltaY, 0};
            if (place(alongY)) q = alongY;
        }
        // Undoes a failed last trial; with nothing free, the old centre returns.
        place(q);
    }
    if (q.x != m.x - aDeltaX) aDeltaX = m.x - q.x;
    if (q.y != m.y - aDeltaY) aDeltaY = m.y - q.y;
    return q;
}

}  // namespace pzw
