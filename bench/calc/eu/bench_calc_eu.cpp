// One design over the whole anchor catalogue: the Eurocode 2 calculator on its own, the
// persistence of an entry-point call (position bytes in, result list out) and the whole entry point
// (start-up of the call included). The share folder of the build tree is found from the program's
// own place (<build>/bench/calc/eu), or PZW_SHARE_DIR.
#include <benchmark/benchmark.h>

#include "bench_calc_entry.h"
#include "calc/eu/pzw_calc_ec.h"

namespace pzw {
namespace {

using bench::TBenchCatalogues;

enum class TFall { Innen, RandMitAussparung, Elementdecke };

std::unique_ptr<TPZWPosition> MakePosition(TFall aFall) {
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    TCustomStuetze& s = *p->FStuetze;
    s.FTyp = stEckig;
    s.FA.SetValueAndUnit(400, lu_mm, true);
    s.FB.SetValueAndUnit(400, lu_mm, true);
    TCustomBeton& b = *p->FBeton;
    b.FBetonGuete = bgC30_37;
    b.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    b.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    auto& load = dynamic_cast<TLoadEU&>(*p->FLoad);
    load.FVd = 700;
    auto& bew = dynamic_cast<TBewehrungEU&>(*p->FBewehrung);
    bew.FRhoX = bew.FRhoY = bew.FRho = 1.0;
    if (aFall == TFall::RandMitAussparung) {
        s.FRaender = TStuetzeRaenderSet{srtLinks};
        load.FVd = 350;
        b.FAussparungen.NewRect(TPoint3D(800, 0, 0), 200, 200);
        b.FAussparungen.NewCircle(TPoint3D(0, 700, 0), 150);
    }
    if (aFall == TFall::Elementdecke) b.FBauteilposition = btElementDecke;
    p->CalcSchnitte(TStahlpilzInfo{});
    return p;
}

void Calculator(benchmark::State& state, TFall aFall) {
    const TBenchCatalogues catalogues;
    auto p = MakePosition(aFall);
    TResultListEU list(true);
    for (auto _ : state) {
        TPZWCalcEC calc;
        benchmark::DoNotOptimize(calc.Calc(*p, list));
    }
    state.counters["results"] = static_cast<double>(list.Count());
}

void Persistence(benchmark::State& state, TFall aFall) {
    const TBenchCatalogues catalogues;
    auto p = MakePosition(aFall);
    TResultListEU list(true);
    TPZWCalcEC().Calc(*p, list);
    bench::RunCallPersistence(state, p->SaveToBytes(), list);
}

void EntryPoint(benchmark::State& state, TFall aFall) {
    TBytes bytes;
    {
        const TBenchCatalogues catalogues;
        bytes = MakePosition(aFall)->SaveToBytes();
    }
    bench::RunCalcEntry(state, bytes);
}

BENCHMARK_CAPTURE(Calculator, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, ElementSlab, TFall::Elementdecke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Persistence, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Persistence, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Persistence, ElementSlab, TFall::Elementdecke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, ElementSlab, TFall::Elementdecke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
