// The plan of a position rebuilt after an edit, as the drawing follows the model: the control
// perimeters recomputed, then every layer group of the plan emptied and drawn anew into a CAD
// document (no window, no GL).
#include <benchmark/benchmark.h>

#include <cmath>

#include "cad/document.h"
#include "design/design_registration.h"
#include "graphics/plan_drawing.h"
#include "graphics/pzw_custom_grafik.h"
#include "parameter/model/position.h"

namespace pzw {
namespace {

// An EC2 corner column 400 x 400 at the lower and left edges with a steel shear head of
// 800 x 800 and ten openings around it, d = 200 mm.
void BM_PlanRebuildEC2CornerSteelHeadTenOpenings(benchmark::State& state) {
    RegisterDesignClasses();
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TLengthValue::GlobalUnit = lu_mm;
    TPZWPosition p(bvEC2);
    p.Initialize();
    TLengthValue::GlobalUnit = lu_mm;
    TCustomStuetze& s = *p.FStuetze;
    s.FA.SetValueAndUnit(400, lu_mm, true);
    s.FB.SetValueAndUnit(400, lu_mm, true);
    s.FRandA.SetValueAndUnit(300, lu_mm, true);
    s.FRandB.SetValueAndUnit(300, lu_mm, true);
    s.FRaender = {srtUnten, srtLinks};
    p.FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    p.FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    p.FStahlpilz->FIsChecked = true;
    p.FStahlpilz->Fx.SetValueAndUnit(800, lu_mm, true);
    p.FStahlpilz->Fy.SetValueAndUnit(800, lu_mm, true);
    TStahlpilzInfo info;
    info.IsVorhanden = true;
    info.Points = {{-400, -400, 0}, {400, -400, 0}, {400, 400, 0}, {-400, 400, 0}};
    for (int i = 0; i < 10; ++i) {
        const double a = 90.0 / 10 * (i + 0.5) * kDegToRad, r = 900 + 150 * (i % 4);
        if (i % 2)
            p.FBeton->FAussparungen.NewCircle({r * std::cos(a), r * std::sin(a), 0}, 150 + 10 * i);
        else
            p.FBeton->FAussparungen.NewRect({r * std::cos(a), r * std::sin(a), 0}, 200, 120 + 10 * i);
    }
    TCAD_Document document;
    document.New(true);
    TPZWCustomGrafik host(document);
    for (auto _ : state) {
        p.CalcSchnitte(info);
        BuildPlanDrawing(p, host, gdAussparungen, false);
        benchmark::DoNotOptimize(document.Floors.CountOfAllObjects());
    }
    TLengthValue::GlobalUnit = keep;
}
BENCHMARK(BM_PlanRebuildEC2CornerSteelHeadTenOpenings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
