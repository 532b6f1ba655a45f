// The ordinary design of members on the ground through the library's entry point, over the whole
// anchor catalogue: a foundation plate with soil pressure (critical distance searched in 10 mm
// steps) and a single footing (1 mm steps).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "calc/eu/calc_entry.h"
#include "design/design_registration.h"
#include "parameter/position.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

std::string ShareFolder() {
    const char* share = std::getenv("PZW_BENCH_SHARE_DIR");
    return share ? share : PZW_BENCH_DEFAULT_SHARE_DIR;
}

int32_t Sammle(void* aContext, const void*, size_t aSize) {
    *static_cast<std::size_t*>(aContext) += aSize;
    return 0;
}

// An interior column of 400 x 400 mm under a member 600 mm thick (d = 500 mm), C30/37,
// Vd = 3000 kN, rho = 0.5 %.
TBytes Fundament(TBauteilposition aBauteil) {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    TPZWPosition p(bvEC2);
    p.Initialize();
    p.FBeton->FBauteilposition = aBauteil;
    p.FBeton->FBetonGuete = bgC30_37;
    p.FBeton->FPlattendicke.SetValueInGlobalUnit(600, true);
    p.FBeton->FNutzhoehe_dx.SetValueInGlobalUnit(500, true);
    p.FBeton->FNutzhoehe_dy.SetValueInGlobalUnit(500, true);
    p.FStuetze->FA.SetValueInGlobalUnit(400, true);
    p.FStuetze->FB.SetValueInGlobalUnit(400, true);
    dynamic_cast<TBewehrungEU&>(*p.FBewehrung).FRho = 0.5;
    auto& load = dynamic_cast<TLoadEC2&>(*p.FLoad);
    load.FVd = 3000;
    auto& beton = dynamic_cast<TBetonEU&>(*p.FBeton);
    if (aBauteil == btEinzelfundament) {
        beton.FFundamentueberstand_x.SetValueInGlobalUnit(1200, true);
        beton.FFundamentueberstand_y.SetValueInGlobalUnit(1200, true);
        load.FBodenpressung = 3000 / (2.8 * 2.8);
    } else {
        load.FBodenpressung = 200;
    }
    return p.SaveToBytes();
}

void Run(benchmark::State& state, TBauteilposition aBauteil) {
    const TBytes position = Fundament(aBauteil);
    const PzwCalcInput input{position.data(), position.size(), nullptr, 0, 1};
    const std::string share = ShareFolder();
    for (auto _ : state) {
        std::size_t written = 0;
        const std::int32_t code = RunEntryPoint(TCalcFunktion::Calc, &input, &Sammle, &written, share);
        if (code != 0 || written == 0) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(written);
    }
}

void BM_CalcFundamentplatteBodenpressung(benchmark::State& state) {
    Run(state, btFundamentPlatte);
}
BENCHMARK(BM_CalcFundamentplatteBodenpressung)->Unit(benchmark::kMillisecond);

void BM_CalcEinzelfundament(benchmark::State& state) {
    Run(state, btEinzelfundament);
}
BENCHMARK(BM_CalcEinzelfundament)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
