// From an edit in a page to the rebuilt design view: the slab thickness changed, the control
// perimeters recomputed and the whole view rebuilt through the drawing generator (layers,
// lights, every layer group), for three reference positions and the plan, the section and the
// 3D view. The document is not drawn (no window, no GL).
#include <benchmark/benchmark.h>

#include "cad/document.h"
#include "design/design_registration.h"
#include "graphics/design_views.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"

namespace pzw {
namespace {

std::unique_ptr<TPZWPosition> ReferencePosition(int aKind) {
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    TCustomStuetze& s = *p->FStuetze;
    s.FA.SetValueAndUnit(aKind == 2 ? 300 : 400, lu_mm, true);
    s.FB.SetValueAndUnit(aKind == 2 ? 300 : 400, lu_mm, true);
    if (aKind == 1) {
        s.FRaender = {srtRechts};
        s.FRandA.SetValueAndUnit(250, lu_mm, true);
        p->FBeton->FAussparungen.NewRect({-700, 500, 0}, 250, 200);
        p->FBeton->FAussparungen.NewCircle({-250, -750, 0}, 200);
    }
    if (aKind == 2) {
        s.FRaender = {srtRechts, srtOben};
        s.FRandA.SetValueAndUnit(150, lu_mm, true);
        s.FRandB.SetValueAndUnit(150, lu_mm, true);
    }
    p->FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    p->FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    if (aKind == 0) {
        // A result of ten strings of two rails with three studs each.
        TCustomResultEU* result = p->FResultList->Add(std::make_unique<TResultEC2>());
        result->FResultKind = rkPZWErforderlich;
        result->FBereichC = 300;
        result->FBereichD = 700;
        result->FBereichAussen = 900;
        p->FResultList->SetCurrentResult(result);
        for (int i = 0; i < 10; ++i) {
            TSchienenstrang& strang = *result->Stranglist()->NewStrang(leaAngular);
            strang.FAngle = i * 36.0;
            for (int r = 0; r < 2; ++r) {
                TAnkerschiene& rail = *strang.SchienenList().NewRail(&strang);
                rail.FStart = 250 + r * 400;
                rail.FLength = 400;
                rail.FWidth.SetValueAndUnit(30, lu_mm, true);
                rail.FHeight.SetValueAndUnit(10, lu_mm, true);
                for (int k = 0; k < 3; ++k) {
                    TAnker& stud = *rail.AnkerList().NewAnker();
                    stud.FPosition = 75 + 125 * k;
                    stud.FHeight = 180;
                }
            }
        }
    }
    p->CalcSchnitte(TStahlpilzInfo{});
    return p;
}

// state.range(0): position (0 interior with result, 1 edge with openings, 2 corner);
// state.range(1): view (0 plan, 1 section, 2 3D).
void BM_EditToRebuiltView(benchmark::State& state) {
    RegisterDesignClasses();
    const std::unique_ptr<TPZWPosition> position = ReferencePosition(static_cast<int>(state.range(0)));
    TPZWPosition* p = position.get();
    TCAD_Document document;
    document.New(true);
    const TCurrentPositionSource source = [p] { return p; };
    std::unique_ptr<TVelnorCustomGrafik> view;
    switch (state.range(1)) {
        case 0:
            view = std::make_unique<TVelnorGrafik_2D_Draufsicht>(document, source);
            break;
        case 1:
            view = std::make_unique<TVelnorGrafik_2D_Schnitt>(document, source);
            break;
        default:
            view = std::make_unique<TVelnorGrafik_3D>(document, source);
            break;
    }
    view->SetGrafikDetail(state.range(0) == 0 ? gdResult : gdAussparungen);
    double h = 250;
    for (auto _ : state) {
        h = h == 250 ? 260 : 250;
        p->FBeton->FPlattendicke.SetValueAndUnit(h, lu_mm, true);
        p->CalcSchnitte(TStahlpilzInfo{});
        view->ReBuildAll();
        benchmark::DoNotOptimize(document.Floors.CountOfAllObjects());
    }
}
BENCHMARK(BM_EditToRebuiltView)
    ->ArgsProduct({{0, 1, 2}, {0, 1, 2}})
    ->ArgNames({"position", "view"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
