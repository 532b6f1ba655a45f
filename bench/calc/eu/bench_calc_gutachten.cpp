// One approval design of a slab along a continuous wall over the whole anchor catalogue: the
// calculator on its own, and the whole entry point (start-up of the call, position bytes in,
// result list out). The share folder of the build tree is found from the program's own place
// (<build>/bench/calc/eu), or PZW_SHARE_DIR.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "calc/eu/calc_entry.h"
#include "calc/eu/calc_gutachten_wand.h"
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
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    TIniSettings machine(ShareDir() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
    SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareDir() + "data/", machine));
    dmPZWDB()->LoadPZWDB(true);
    dmPZWDB()->ConnectStahlPilzDB();
    InstallParameterServices(dmPZWDB());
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
    SetCatalogueAccess(nullptr);
    SetdmPZWDB(nullptr);
}

void EntryPoint(benchmark::State& state) {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
    TBytes bytes;
    {
        TIniSettings machine(ShareDir() + "pzw.ini", TIniSettings::TAccess::ReadOnly);
        SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareDir() + "data/", machine));
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
        bytes = MakeWall()->SaveToBytes();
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

BENCHMARK(Calculator)->Name("ApprovalWall/Calculator")->Unit(benchmark::kMillisecond);
BENCHMARK(EntryPoint)->Name("ApprovalWall/EntryPoint")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
