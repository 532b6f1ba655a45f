// One approval design of a slab along a continuous wall over the whole anchor catalogue: the
// calculator on its own, the persistence of an entry-point call (position bytes in, result list
// out) and the whole entry point (start-up of the call included). The share folder of the build
// tree is found from the program's own place (<build>/bench/calc/eu), or PZW_SHARE_DIR.
#include <benchmark/benchmark.h>

#include "bench_calc_entry.h"
#include "calc/eu/calc_gutachten_wand.h"

namespace pzw {
namespace {

using bench::TBenchCatalogues;

// A slab along a wall of 250 mm x 1 m with load on both sides, d = 200, h = 250, C30/37.
std::unique_ptr<TPZWPosition> MakeWall() {
    auto p = std::make_unique<TPZWPosition>(bvEC2_Z_90_9_901);
    p->Initialize();
    TCustomStuetze& s = *p->FStuetze;
    s.FTyp = stWandZweiseitig;
    s.FA.SetValueAndUnit(250, lu_mm, true);
    s.FB.SetValueAndUnit(1000, lu_mm, true);
    TCustomBeton& b = *p->FBeton;
    b.FBetonGuete = bgC30_37;
    b.FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    b.FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    b.FBetondeckungOben.SetValueAndUnit(25, lu_mm, true);
    b.FBetondeckungUnten.SetValueAndUnit(25, lu_mm, true);
    b.FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
    auto& load = dynamic_cast<TLoadEC2&>(*p->FLoad);
    load.Fvd_r = 300;
    load.Fvd_l = 250;
    load.FBewehrterBereich_r = load.FBewehrterBereich_l = 600;
    auto& bew = dynamic_cast<TBewehrungEU&>(*p->FBewehrung);
    bew.FRhoX = bew.FRhoY = bew.FRho = 1.0;
    p->FEinstellung->FLeistenanordnung = leaHalfOrthogonalWand;
    p->CalcSchnitte(TStahlpilzInfo{});
    return p;
}

void Calculator(benchmark::State& state) {
    const TBenchCatalogues catalogues;
    auto p = MakeWall();
    TResultListEU list(true);
    for (auto _ : state) {
        TPZWCalcEC_Z90_9_901_Wand calc;
        benchmark::DoNotOptimize(calc.Calc(*p, list));
    }
    state.counters["results"] = static_cast<double>(list.Count());
    double strings = 0;
    for (std::size_t k = 0; k < list.Count(); ++k)
        strings += static_cast<double>(list[k]->Stranglist()->Count());
    state.counters["strings"] = strings;
}

void Persistence(benchmark::State& state) {
    const TBenchCatalogues catalogues;
    auto p = MakeWall();
    TResultListEU list(true);
    TPZWCalcEC_Z90_9_901_Wand().Calc(*p, list);
    bench::RunCallPersistence(state, p->SaveToBytes(), list);
}

void EntryPoint(benchmark::State& state) {
    TBytes bytes;
    {
        const TBenchCatalogues catalogues;
        bytes = MakeWall()->SaveToBytes();
    }
    bench::RunCalcEntry(state, bytes);
}

BENCHMARK(Calculator)->Name("ApprovalWall/Calculator")->Unit(benchmark::kMillisecond);
BENCHMARK(Persistence)->Name("ApprovalWall/Persistence")->Unit(benchmark::kMillisecond);
BENCHMARK(EntryPoint)->Name("ApprovalWall/EntryPoint")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
