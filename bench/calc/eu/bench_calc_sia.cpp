// The ordinary design of a Swiss position through the library's entry point, over the whole
// anchor catalogue: SIA 262:2013 with a steel-head search (the load beyond the maximum
// resistance of the studs), the same position without head, and SIA 262:2003.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_calc_entry.h"
#include "bench_positions.h"
#include "calc/eu/custom_pzw_calc_eu.h"
#include "calc/eu/make_calc.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "platform/ini_settings.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

using bench::RunCalcEntry;
using bench::ShareFolder;

// The Swiss position of bench_positions.h, with the design classes and metric units it needs.
std::unique_ptr<TPZWPosition> NeuePosition(TBemessungsvorschriftPZW aCode, double aVd, bool aStahlpilz) {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    return bench::SiaPosition(aCode, aVd, aStahlpilz);
}

TBytes Position(TBemessungsvorschriftPZW aCode, double aVd, bool aStahlpilz) {
    return NeuePosition(aCode, aVd, aStahlpilz)->SaveToBytes();
}

void BM_CalcSIA2013Stahlpilz(benchmark::State& state) {
    RunCalcEntry(state, Position(bvSIA262_2013, 1400, true));
}
BENCHMARK(BM_CalcSIA2013Stahlpilz)->Unit(benchmark::kMillisecond);

void BM_CalcSIA2013(benchmark::State& state) {
    RunCalcEntry(state, Position(bvSIA262_2013, 900, false));
}
BENCHMARK(BM_CalcSIA2013)->Unit(benchmark::kMillisecond);

void BM_CalcSIA2003(benchmark::State& state) {
    RunCalcEntry(state, Position(bvSIA, 300, false));
}
BENCHMARK(BM_CalcSIA2003)->Unit(benchmark::kMillisecond);

// The calculator alone, with the catalogues open for the whole run: what a position costs beyond
// the start-up of an entry-point call (settings, catalogue decryption, the position's bytes).
void BM_SIA2013StahlpilzRechner(benchmark::State& state) {
    const std::string share = ShareFolder() + "/";
    auto p = NeuePosition(bvSIA262_2013, 1400, true);
    TIniSettings machine(share + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    SetdmPZWDB(std::make_unique<TdmPZWDB>(share + "data/", machine));
    dmPZWDB()->LoadPZWDB(true);
    InstallParameterServices(dmPZWDB());
    dmPZWDB()->ConnectStahlPilzDB();
    for (auto _ : state) {
        TResultListEU list;
        auto calc = MakeCalc(p->FBemessungsvorschrift, *p->FStuetze, *p->FStahlpilz, 250, btMassivDecke);
        calc->Calc(*p, list);
        if (list.Count() == 0) state.SkipWithError("no results");
        benchmark::DoNotOptimize(list.Count());
    }
    SetCatalogueAccess(nullptr);
    SetdmPZWDB(nullptr);
}
BENCHMARK(BM_SIA2013StahlpilzRechner)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
