// The position the perimeter and drawing benchmarks rebuild: an EC2 corner column 400 x 400 at
// the lower and left edges, 300 mm from each edge, with a steel shear head of 800 x 800 and
// aOpenings openings around it (circles and rectangles in turn, spread over the quarter).
// Built with millimetres as the global unit; the caller keeps that unit while it measures.
#pragma once

#include <cmath>
#include <memory>

#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/stahlpilz.h"
#include "parameter/model/stuetze.h"

namespace pzw::bench {

inline std::unique_ptr<TPZWPosition> CornerColumnWithSteelHead(int aOpenings, TStahlpilzInfo& aHead) {
    TLengthValue::GlobalUnit = lu_mm;
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    TLengthValue::GlobalUnit = lu_mm;
    TCustomStuetze& s = *p->FStuetze;
    s.FA.SetValueAndUnit(400, lu_mm, true);
    s.FB.SetValueAndUnit(400, lu_mm, true);
    s.FRandA.SetValueAndUnit(300, lu_mm, true);
    s.FRandB.SetValueAndUnit(300, lu_mm, true);
    s.FRaender = {srtUnten, srtLinks};
    p->FStahlpilz->Fx.SetValueAndUnit(800, lu_mm, true);
    p->FStahlpilz->Fy.SetValueAndUnit(800, lu_mm, true);
    aHead.IsVorhanden = true;
    aHead.Points = {{-400, -400, 0}, {400, -400, 0}, {400, 400, 0}, {-400, 400, 0}};
    for (int i = 0; i < aOpenings; ++i) {
        const double a = 90.0 / aOpenings * (i + 0.5) * kDegToRad, r = 900 + 150 * (i % 4);
        if (i % 2)
            p->FBeton->FAussparungen.NewCircle({r * std::cos(a), r * std::sin(a), 0}, 150 + 10 * i);
        else
            p->FBeton->FAussparungen.NewRect({r * std::cos(a), r * std::sin(a), 0}, 200, 120 + 10 * i);
    }
    return p;
}

}  // namespace pzw::bench
