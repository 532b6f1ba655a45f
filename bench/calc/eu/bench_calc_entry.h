// The entry-point loop of the European library's benchmarks: the share folder (<build>/share/pzw
// from the program's own place, <build>/bench/calc/eu, or PZW_SHARE_DIR) and one ordinary design
// per iteration on the position's bytes, the written bytes only counted.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "calc/eu/calc_entry.h"
#include "persist/storage_stream.h"
#include "platform/folders.h"

namespace pzw::bench {

inline std::string ShareFolder() {
    if (const char* dir = std::getenv("PZW_SHARE_DIR")) return dir;
    const std::filesystem::path exe(GetExecutableFile());
    return (exe.parent_path() / ".." / ".." / ".." / "share" / "pzw").lexically_normal().string();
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
