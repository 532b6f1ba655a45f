// Calc of the North American library through dlopen, as the calculation thread calls it: an ACI
// 318-11 corner column in US units with two openings nearby, every US product a candidate.
#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <string>
#include <vector>

#include "calc/pzw_calc_api.h"
#include "calc_us_fixture.h"
#include "design/design_registration.h"

namespace pzw {
namespace {

using namespace calcus_test;

std::int32_t Collect(void* aContext, const void* aData, std::size_t aSize) {
    auto* bytes = static_cast<std::vector<unsigned char>*>(aContext);
    const auto* p = static_cast<const unsigned char*>(aData);
    bytes->insert(bytes->end(), p, p + aSize);
    return 0;
}

void BM_CalcAciCornerColumnWithOpenings(benchmark::State& state) {
    RegisterDesignClasses();
    void* handle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        state.SkipWithError(dlerror());
        return;
    }
    auto calc = reinterpret_cast<PzwCalcEntryFn>(dlsym(handle, "Calc"));
    auto p = AciCornerColumnWithOpenings();
    TResultListUS list;
    SeedAll(list);
    const TBytes position = p->SaveToBytes(), results = ListBytes(list);
    PzwCalcInput input{};
    input.position = position.data();
    input.position_size = position.size();
    input.results = results.data();
    input.results_size = results.size();
    std::vector<unsigned char> out;
    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(calc(&input, &Collect, &out));
    }
    // How the candidates came out, for the record.
    TPersistMemoryStream read(TBytes(out.begin(), out.end()));
    list.LoadFromStream(read);
    int required = 0;
    for (std::size_t i = 0; i < list.Count(); ++i) required += list[i]->FResultKind == rkPZWErforderlich;
    state.counters["candidates"] = static_cast<double>(list.Count());
    state.counters["with_studs"] = required;
    dlclose(handle);
}
BENCHMARK(BM_CalcAciCornerColumnWithOpenings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pzw
