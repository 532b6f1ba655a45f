// One design over the whole anchor catalogue: the Eurocode 2 calculator on its own, and the whole
// entry point (start-up of the call, position bytes in, result list out). The share folder of the
// build tree is found from the program's own place (<build>/bench/calc/eu), or PZW_SHARE_DIR.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench_positions.h"
#include "calc/eu/calc_entry.h"
#include "calc/eu/pzw_calc_ec.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

std::string ShareDir() {
    if (const char* dir = std::getenv("PZW_SHARE_DIR")) return IncludeTrailingPathDelimiter(dir);
    const std::filesystem::path exe(GetExecutableFile());
    return (exe.parent_path() / ".." / ".." / ".." / "share" / "pzw").lexically_normal().string() + "/";
}

using bench::MakePosition;
using bench::TFall;

void Calculator(benchmark::State& state, TFall aFall) {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    TIniSettings machine(ShareDir() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareDir() + "data/", machine));
    dmPZWDB()->LoadPZWDB(true);
    dmPZWDB()->ConnectStahlPilzDB();
    InstallParameterServices(dmPZWDB());
    auto p = MakePosition(aFall);
    TResultListEU list(true);
    for (auto _ : state) {
        TPZWCalcEC calc;
        benchmark::DoNotOptimize(calc.Calc(*p, list));
    }
    state.counters["results"] = static_cast<double>(list.Count());
    SetCatalogueAccess(nullptr);
    SetdmPZWDB(nullptr);
}

void EntryPoint(benchmark::State& state, TFall aFall) {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    TBytes bytes;
    {
        TIniSettings machine(ShareDir() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareDir() + "data/", machine));
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
        bytes = MakePosition(aFall)->SaveToBytes();
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
    }
    PzwCalcInput input{};
    input.position = bytes.data();
    input.position_size = bytes.size();
    input.extended_anchors = 1;
    const PzwCalcWriteFn discard = [](void*, const void*, std::size_t) -> std::int32_t { return 0; };
    const std::string share = ShareDir();
    for (auto _ : state)
        benchmark::DoNotOptimize(RunEntryPoint(TCalcFunktion::Calc, &input, discard, nullptr, share));
}

BENCHMARK_CAPTURE(Calculator, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Calculator, ElementSlab, TFall::Elementdecke)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, InteriorColumn, TFall::Innen)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, EdgeColumnWithOpenings, TFall::RandMitAussparung)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EntryPoint, ElementSlab, TFall::Elementdecke)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
