// The Eurocode 2 positions the benchmarks calculate: an interior column, an edge column with
// openings nearby and an element slab, all 400 x 400 mm on a 250 mm slab (d = 200 mm, C30/37,
// 1 % reinforcement).
#pragma once

#include <memory>

#include "parameter/model/position.h"

namespace pzw::bench {

enum class TFall { Innen, RandMitAussparung, Elementdecke };

// The case's values into an initialised Eurocode 2 position; the perimeters are built.
inline void FillPosition(TPZWPosition& p, TFall aFall) {
    TCustomStuetze& s = *p.FStuetze;
    s.FTyp = stEckig;
    s.FA.SetValueAndUnit(400, lu_mm, true);
    s.FB.SetValueAndUnit(400, lu_mm, true);
    TCustomBeton& b = *p.FBeton;
    b.FBetonGuete = bgC30_37;
    b.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    b.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    auto& load = dynamic_cast<TLoadEU&>(*p.FLoad);
    load.FVd = 700;
    auto& bew = dynamic_cast<TBewehrungEU&>(*p.FBewehrung);
    bew.FRhoX = bew.FRhoY = bew.FRho = 1.0;
    if (aFall == TFall::RandMitAussparung) {
        s.FRaender = TStuetzeRaenderSet{srtLinks};
        load.FVd = 350;
        b.FAussparungen.NewRect(TPoint3D(800, 0, 0), 200, 200);
        b.FAussparungen.NewCircle(TPoint3D(0, 700, 0), 150);
    }
    if (aFall == TFall::Elementdecke) b.FBauteilposition = btElementDecke;
    p.CalcSchnitte(TStahlpilzInfo{});
}

inline std::unique_ptr<TPZWPosition> MakePosition(TFall aFall) {
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    FillPosition(*p, aFall);
    return p;
}

}  // namespace pzw::bench
