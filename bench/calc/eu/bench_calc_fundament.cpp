// The ordinary design of members on the ground over the whole anchor catalogue: a foundation plate
// with soil pressure (critical distance searched in 10 mm steps) and a single footing (1 mm
// steps), by the footing calculator on its own and through the library's entry point (start-up of
// the call, position bytes in, result list out).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_positions.h"
#include "calc/eu/calc_entry.h"
#include "calc/eu/custom_pzw_calc_eu.h"
#include "calc/eu/make_calc.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

// <build>/share/pzw from the program's own place (<build>/bench/calc/eu), or PZW_SHARE_DIR.
std::string ShareFolder() {
    if (const char* dir = std::getenv("PZW_SHARE_DIR")) return dir;
    const std::filesystem::path exe(GetExecutableFile());
    return (exe.parent_path() / ".." / ".." / ".." / "share" / "pzw").lexically_normal().string();
}

int32_t Sammle(void* aContext, const void*, size_t aSize) {
    *static_cast<std::size_t*>(aContext) += aSize;
    return 0;
}

// The footing position of bench_positions.h, with the design classes and metric units it needs.
std::unique_ptr<TPZWPosition> Fundament(TBauteilposition aBauteil) {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    return bench::FootingPosition(aBauteil);
}

void Calculator(benchmark::State& state, TBauteilposition aBauteil) {
    auto p = Fundament(aBauteil);
    const std::string share = ShareFolder() + "/";
    TIniSettings machine(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    SetdmPZWDB(std::make_unique<TdmPZWDB>(share + "data/", machine));
    dmPZWDB()->LoadPZWDB(true);
    InstallParameterServices(dmPZWDB());
    TResultListEU list(true);
    for (auto _ : state) {
        auto calc = MakeCalc(bvEC2, *p->FStuetze, *p->FStahlpilz, p->FBeton->Nutzhoehe(), aBauteil);
        benchmark::DoNotOptimize(calc->Calc(*p, list));
    }
    SetCatalogueAccess(nullptr);
    SetdmPZWDB(nullptr);
}

void EntryPoint(benchmark::State& state, TBauteilposition aBauteil) {
    const TBytes position = Fundament(aBauteil)->SaveToBytes();
    const PzwCalcInput input{position.data(), position.size(), nullptr, 0, 1};
    const std::string share = ShareFolder();
    for (auto _ : state) {
        std::size_t written = 0;
        const std::int32_t code = RunEntryPoint(TCalcFunktion::Calc, &input, &Sammle, &written, share);
        if (code != 0 || written == 0) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(written);
    }
}

BENCHMARK_CAPTURE(Calculator, FoundationPlateSoilPressure, btFundamentPlatte)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, SingleFooting, btEinzelfundament)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, FoundationPlateSoilPressure, btFundamentPlatte)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, SingleFooting, btEinzelfundament)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
