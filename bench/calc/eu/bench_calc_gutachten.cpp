// One approval design of a slab along a continuous wall over the whole anchor catalogue: the
// calculator on its own, the persistence of an entry-point call (position bytes in, result list
// out) and the whole entry point (start-up of the call included). The share folder of the build
// tree is found from the program's own place (<build>/bench/calc/eu), or PZW_SHARE_DIR.
#include <benchmark/benchmark.h>

#include "bench_calc_entry.h"
#include "bench_positions.h"
#include "calc/eu/calc_gutachten_wand.h"
#include "persist/binary_backend.h"

namespace pzw {
namespace {

using bench::TBenchCatalogues;

void Calculator(benchmark::State& state) {
    const TBenchCatalogues catalogues;
    auto p = bench::ApprovalWallPosition();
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
    auto p = bench::ApprovalWallPosition();
    TResultListEU list(true);
    TPZWCalcEC_Z90_9_901_Wand().Calc(*p, list);
    bench::RunCallPersistence(state, p->SaveToBytes(), list);
}

// The first part of reading the position: its value tree built from the bytes, as a call reads
// them (engine made and ended each time), without filling the position from it.
void PositionTree(benchmark::State& state) {
    TBytes bytes;
    {
        const TBenchCatalogues catalogues;
        bytes = bench::ApprovalWallPosition()->SaveToBytes();
    }
    for (auto _ : state) {
        TPersist persist;
        TPersistValue_Object* root = nullptr;
        if (!TPersist_Binary::PersistObject_LoadFromBytes(bytes, &persist, root))
            state.SkipWithError("the position bytes do not read");
        benchmark::DoNotOptimize(root);
    }
    state.counters["position_bytes"] = static_cast<double>(bytes.size());
}

void EntryPoint(benchmark::State& state) {
    TBytes bytes;
    {
        const TBenchCatalogues catalogues;
        bytes = bench::ApprovalWallPosition()->SaveToBytes();
    }
    bench::RunCalcEntry(state, bytes);
}

BENCHMARK(Calculator)->Name("ApprovalWall/Calculator")->Unit(benchmark::kMillisecond);
BENCHMARK(Persistence)->Name("ApprovalWall/Persistence")->Unit(benchmark::kMillisecond);
BENCHMARK(PositionTree)->Name("ApprovalWall/PositionTree")->Unit(benchmark::kMicrosecond);
BENCHMARK(EntryPoint)->Name("ApprovalWall/EntryPoint")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
