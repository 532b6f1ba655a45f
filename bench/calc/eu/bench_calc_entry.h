// The entry-point loop of the European library's benchmarks: the share folder (<build>/share/pzw
// from the program's own place, <build>/bench/calc/eu, or PZW_SHARE_DIR) and one ordinary design
// per iteration on the position's bytes, the written bytes only counted. Beside it the two parts
// of a call that are not the calculation: the position read from its bytes and the result list
// written to the bytes the caller receives.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "calc/eu/calc_entry.h"
#include "data/pzw_db.h"
#include "design/design_registration.h"
#include "parameter/model/position.h"
#include "parameter/results/result_eu.h"
#include "persist/storage_stream.h"
#include "platform/folders.h"
#include "platform/ini_settings.h"
#include "units/unit_system.h"

#include "paired_with_peer.h"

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

// The catalogues (whole anchor catalogue, steel profiles) and the parameter model's services for
// calculators run outside the entry point, as one call sets them up.
class TBenchCatalogues {
  public:
    TBenchCatalogues() : fMachine(ShareFolder() + "/pzw.ini", TIniSettings::TAccess::ReadOnly) {
        RegisterDesignClasses();
        SwitchUnitSystem(false);
        SetdmPZWDB(std::make_unique<TdmPZWDB>(ShareFolder() + "/data/", fMachine));
        dmPZWDB()->LoadPZWDB(true);
        dmPZWDB()->ConnectStahlPilzDB();
        InstallParameterServices(dmPZWDB());
    }
    ~TBenchCatalogues() {
        SetCatalogueAccess(nullptr);
        SetdmPZWDB(nullptr);
    }
    TBenchCatalogues(const TBenchCatalogues&) = delete;
    TBenchCatalogues& operator=(const TBenchCatalogues&) = delete;

  private:
    TIniSettings fMachine;
};

// The persistence of one entry-point call: the position read from its bytes, then the result
// list the calculator made written as the caller receives it. The counters read_us and write_us
// are the two parts (microseconds of CPU time per call); compare their sum with the calculator's
// CPU time.
inline void RunCallPersistence(benchmark::State& state, const TBytes& aPosition, TResultListEU& aList) {
    // CPU time of this thread, as the calculator's row it is compared with.
    double read = 0;
    double write = 0;
    std::size_t written = 0;
    for (auto _ : state) {
        const double start = ThreadSeconds();
        TPZWPosition position;
        if (!position.LoadFromBytes(aPosition)) state.SkipWithError("the position bytes do not read");
        const double readEnd = ThreadSeconds();
        TPersistMemoryStream stream;
        aList.SaveToStream(stream);
        written = stream.Bytes().size();
        benchmark::DoNotOptimize(stream.Bytes().data());
        const double writeEnd = ThreadSeconds();
        read += 1e6 * (readEnd - start);
        write += 1e6 * (writeEnd - readEnd);
    }
    state.counters["read_us"] = benchmark::Counter(read, benchmark::Counter::kAvgIterations);
    state.counters["write_us"] = benchmark::Counter(write, benchmark::Counter::kAvgIterations);
    state.counters["position_bytes"] = static_cast<double>(aPosition.size());
    state.counters["result_bytes"] = static_cast<double>(written);
}

}  // namespace pzw::bench
