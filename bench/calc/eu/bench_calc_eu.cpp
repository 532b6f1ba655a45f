// One design over the whole anchor catalogue: the Eurocode 2 calculator on its own, the
// persistence of an entry-point call (position bytes in, result list out) and the whole entry point
// (start-up of the call included). The share folder of the build tree is found from the program's
// own place (<build>/bench/calc/eu), or PZW_SHARE_DIR.
#include <benchmark/benchmark.h>

#include "bench_calc_entry.h"
#include "bench_positions.h"
#include "calc/eu/pzw_calc_ec.h"

namespace pzw {
namespace {

using bench::MakePosition;
using bench::TBenchCatalogues;
using bench::TFall;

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

// The reinforcement-ratio search (one design a step of 0.01 %, up to the codes' limit) of an
// interior column given no stud per row in zone C: no number of strings meets the diameter, and
// every step's design ends in no arrangement.
void RhoSearchWithoutStudsPerRow(benchmark::State& state) {
    TBytes bytes;
    {
        const TBenchCatalogues catalogues;
        auto p = MakePosition(TFall::Innen);
        p->FEinstellung->FAnkeranzahlC = 0;
        bytes = p->SaveToBytes();
    }
    const PzwCalcInput input{bytes.data(), bytes.size(), nullptr, 0, 1};
    const std::string share = bench::ShareFolder();
    for (auto _ : state) {
        std::size_t written = 0;
        const std::int32_t code =
            RunEntryPoint(TCalcFunktion::CalcRho, &input, &bench::CountBytes, &written, share);
        if (code != 0 || written == 0) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(written);
    }
}

BENCHMARK(RhoSearchWithoutStudsPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, ElementSlab, TFall::ElementdeckeZulaessig)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Persistence, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Persistence, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Persistence, ElementSlab, TFall::ElementdeckeZulaessig)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, ElementSlab, TFall::ElementdeckeZulaessig)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
