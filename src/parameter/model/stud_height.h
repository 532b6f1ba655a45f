// The height of the studs a European result lays out against the free height between the covers:
// a stud length rounded up to the products' 10 mm steps (the setting of the position) reaches into
// the covers by up to 10 mm.
#pragma once

namespace pzw {

class TPZWPosition;

struct TStudHeightFit {
    double Height = 0;  // the studs' height, mm; 0 without studs
    double Free = 0;    // the slab thickness less both covers, mm
    // The studs reach beyond the free height (by more than a thousandth of a millimetre).
    bool Exceeds() const { return Height > Free + 1e-3; }
};

// The first stud of the first standard string of the position's current European result.
TStudHeightFit StudHeightFit(const TPZWPosition& aPosition);

}  // namespace pzw
