// The plan of a position rebuilt after an edit, as the drawing follows the model: the control
// perimeters recomputed, then the plan view's own rebuild (every layer group emptied and drawn
// anew in the view's order) into a CAD document (no window, no GL).
#include <benchmark/benchmark.h>

#include "../design/corner_column_position.h"
#include "cad/document.h"
#include "design/design_registration.h"
#include "graphics/design_views.h"
#include "parameter/model/position.h"

namespace pzw {
namespace {

// An EC2 corner column 400 x 400 at the lower and left edges with a steel shear head of
// 800 x 800 and ten openings around it, d = 200 mm.
void BM_PlanRebuildEC2CornerSteelHeadTenOpenings(benchmark::State& state) {
    RegisterDesignClasses();
    const TLengthUnit keep = TLengthValue::GlobalUnit;
    TStahlpilzInfo info;
    const std::unique_ptr<TPZWPosition> position = bench::CornerColumnWithSteelHead(10, info);
    TPZWPosition& p = *position;
    p.FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    p.FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    p.FStahlpilz->FIsChecked = true;
    TCAD_Document document;
    document.New(true);
    TVelnorGrafik_2D_Draufsicht plan(document, [&p] { return &p; });
    plan.SetGrafikDetail(gdAussparungen);
    plan.ForceErgebnisGrafik(false);
    for (auto _ : state) {
        p.CalcSchnitte(info);
        plan.ReBuildAll();
        benchmark::DoNotOptimize(document.Floors.CountOfAllObjects());
    }
    TLengthValue::GlobalUnit = keep;
}
BENCHMARK(BM_PlanRebuildEC2CornerSteelHeadTenOpenings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
