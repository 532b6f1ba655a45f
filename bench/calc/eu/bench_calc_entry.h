// The entry-point loop of the European library's benchmarks: the share folder (the build tree's
// unless PZW_BENCH_SHARE_DIR names another) and one ordinary design per iteration on the
// position's bytes, the written bytes only counted.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "calc/eu/calc_entry.h"
#include "persist/storage_stream.h"

namespace pzw::bench {

inline std::string ShareFolder() {
    const char* share = std::getenv("PZW_BENCH_SHARE_DIR");
    return share ? share : PZW_BENCH_DEFAULT_SHARE_DIR;
}

inline int32_t CountBytes(void* aContext, const void*, size_t aSize) {
    *static_cast<std::size_t*>(aContext) += aSize;
    return 0;
}

inline void RunCalcEntry(benchmark::State& state, const TBytes& aPosition) {
    const PzwCalcInput input{aPosition.data(), aPosition.size(), nullptr, 0, 1};
    const std::string share = ShareFolder();
    for (auto _ : state) {
        std::size_t written = 0;
        const std::int32_t code = RunEntryPoint(TCalcFunktion::Calc, &input, &CountBytes, &written, share);
        if (code != 0 || written == 0) state.SkipWithError("the calculation failed");
        benchmark::DoNotOptimize(written);
    }
}

}  // namespace pzw::bench
