// An SIA 262:2013 support strip with a worked spacing, shared by the tests of the bar spacings
// and of the areas that follow from them.
#pragma once

#include "parameter/model/position.h"

namespace pzw {

// A 400 x 400 column at a left edge (RandA 430, cover 30) with inner spans of 1300 in x:
// b_s0 = min(1.5 sqrt(rsx rsy), 1300, 8000) = 1300, so bsx / 2 = 650, and the edge leaves
// 400 / 2 + 430 - 30 = 600 on the left: 6 bars over the strip are 1250 / 5 = 250 apart.
inline void MakeLeftEdgeSupportStripSIA2013(TPZWPosition& p) {
    p.FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
    p.FStuetze->FB.SetValueAndUnit(400, lu_mm, true);
    p.FLoad->FLLinks.SetValueAndUnit(1300, lu_mm, true);
    p.FLoad->FLRechts.SetValueAndUnit(1300, lu_mm, true);
    p.FLoad->FLOben.SetValueAndUnit(8000, lu_mm, true);
    p.FLoad->FLUnten.SetValueAndUnit(8000, lu_mm, true);
    auto& load = dynamic_cast<TLoadSIA2013&>(*p.FLoad);
    load.FRsx = 5000;
    load.FRsy = 5000;
    p.FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    p.FStuetze->FRandA.SetValueAndUnit(430, lu_mm, true);
    p.FBeton->FBetondeckungUnten.SetValueAndUnit(30, lu_mm, true);
}

}  // namespace pzw
