// Reference positions the drawing tests calculate with the real library and then draw.
#pragma once

#include <memory>

#include "calc_eu_fixtures.h"

namespace pzw::testing {

// An EC2 edge column (slab edge on the right, 250 mm beyond the column) under 400 kN, with a
// rectangular and a round opening; its perimeters built, not yet calculated.
inline std::unique_ptr<TPZWPosition> Ec2EdgeColumnWithTwoOpenings() {
    TSlab s;
    s.Raender = {srtRechts};
    s.RandA = 250;
    s.Vd = 400;
    auto p = MakePosition(s);
    p->FBeton->FAussparungen.NewRect({-700, 500, 0}, 250, 200);
    p->FBeton->FAussparungen.NewCircle({-250, -750, 0}, 200);
    p->CalcSchnitte(TStahlpilzInfo{});
    return p;
}

// Makes the first calculated result of the list the current one; false when there is none.
template <class TList>
bool PickFirstCalculated(TList& aList) {
    for (std::size_t i = 0; i < aList.Count(); ++i)
        if (aList[i]->IsCalculated()) {
            aList.SetCurrentResult(aList[i]);
            return true;
        }
    return false;
}

}  // namespace pzw::testing
