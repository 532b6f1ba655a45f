// The construction line.
#include "cad/entity.h"

namespace pzw {

TXLine_::TXLine_(const TPoint3D& aBasePoint, const TPoint3D& aDirection) : TXLine_() {
    FP1 = aBasePoint;
    // Stored with length 1, so that scaling by half of FLength yields a true distance; with
    // FLength 10 the ends lie 5 units either side of FP1.
    FP2 = aDirection.Normalize();
}

TLTypeGeometry TXLine_::LTypeGeometry() const {
    TLTypeGeometry g = TLine_::LTypeGeometry();
    const TPoint3D half = FP2.Scale(FLength / 2);
    g.A = FP1.Subtract(half);
    g.B = FP1.Add(half);
    return g;
}

void TXLine_::BuildList(TRenderContextInfo& rci, TParentDrawStates aStates) {
    const TPoint3D half = FP2.Scale(FLength / 2);
    FCalculatedP1 = FP1.Subtract(half);
    FCalculatedP2 = FP1.Add(half);
    DrawLine(rci, aStates, FCalculatedP1, FCalculatedP2);
}

void TXLine_::RebuildExtents() {
    // Clears the dirty flag without working out a box.
    FEntityOptions &= static_cast<TEntityOptions>(~eoExtentsDirty);
}

}  // namespace pzw
