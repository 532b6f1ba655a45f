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

// The heaviest positions of a sweep of the pages' limits, both element slabs on C50/60 or C30/37
// with the default girders of 160 mm: an interior column of 3 x 3 m, d = 500 mm, 6,000 kN, whose
// joint needs up to 244 strings (a design of the whole catalogue), and the reinforcement-ratio
// search of a wall corner of 250 x 1000 mm, d = 1,500 mm, 6,000 kN of which 3,000 kN dynamic,
// three studs in zone C, from 0.2 % on (no step ever finds an arrangement).
TBytes HeavyElementSlab(bool aWallCorner) {
    const TBenchCatalogues catalogues;
    auto p = std::make_unique<TPZWPosition>(bvEC2);
    p->Initialize();
    TCustomStuetze& s = *p->FStuetze;
    s.FTyp = aWallCorner ? stWandEcke : stEckig;
    s.FA.SetValueAndUnit(aWallCorner ? 250 : 3000, lu_mm, true);
    s.FB.SetValueAndUnit(aWallCorner ? 1000 : 3000, lu_mm, true);
    TCustomBeton& b = *p->FBeton;
    const double d = aWallCorner ? 1500 : 500;
    b.FBauteilposition = btElementDecke;
    b.FBetonGuete = aWallCorner ? bgC50_60 : bgC30_37;
    b.FNutzhoehe_dx.SetValueAndUnit(d, lu_mm, true);
    b.FNutzhoehe_dy.SetValueAndUnit(d, lu_mm, true);
    b.FPlattendicke.SetValueAndUnit(d + 100, lu_mm, true);
    p->FElementdecke->FMontagegittertraeger->FTraegerhoehe = 160;
    s.InitializeC(d);
    auto& load = dynamic_cast<TLoadEU&>(*p->FLoad);
    load.FVd = 6000;
    load.FVddyn = aWallCorner ? 3000 : 0;
    auto& bew = dynamic_cast<TBewehrungEU&>(*p->FBewehrung);
    const double rho = aWallCorner ? 0.2 : 1.0;
    bew.FRhoX = bew.FRhoY = bew.FRho = rho;
    bew.FBiegebewehrung_Asxges = bew.FBiegebewehrung_Asyges = d * rho * 10;
    p->FEinstellung->FLeistenanordnung = leaAngular;
    p->FEinstellung->FAnkeranzahlC = aWallCorner ? 3 : 2;
    p->CalcSchnitte(TStahlpilzInfo{});
    return p->SaveToBytes();
}

void HeaviestPosition(benchmark::State& state, TCalcFunktion aFunktion) {
    const TBytes bytes = HeavyElementSlab(aFunktion == TCalcFunktion::CalcRho);
    const PzwCalcInput input{bytes.data(), bytes.size(), nullptr, 0, 1};
    const std::string share = bench::ShareFolder();
    for (auto _ : state) {
        std::size_t written = 0;
        const std::int32_t code = RunEntryPoint(aFunktion, &input, &bench::CountBytes, &written, share);
        if (code != 0 || written == 0) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(written);
    }
}

BENCHMARK(RhoSearchWithoutStudsPerRow)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeaviestPosition, CalcElementSlabJointOfManyStrings, TCalcFunktion::Calc)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(HeaviestPosition, CalcRhoElementSlabWallCornerDynamic, TCalcFunktion::CalcRho)
    ->Unit(benchmark::kMillisecond);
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
