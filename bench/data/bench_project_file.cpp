// Saving and opening a project file of 1,000 positions of every design code, each with two
// results of three or four strings of rails: time per file and megabytes of file per second
// (the compressed file and the JSON text it holds).
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "data/project_file_fixture.h"
#include "data/project_file_io.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

constexpr int cPositions = 1000;
constexpr int cResults = 2;

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() /
           ("pzw_bench_project_" + std::to_string(::getpid()) + ".pzwc");
}

void Counters(benchmark::State& state, const std::filesystem::path& aFile) {
    const TBytes file = *ReadFileBytes(aFile);
    const double text = static_cast<double>(ZlibDecompress(std::span(file).subspan(4)).size());
    const double bytes = static_cast<double>(file.size());
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["text_MB"] = text / 1e6;
    state.counters["file_MB/s"] =
        benchmark::Counter(bytes / 1e6, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["text_MB/s"] =
        benchmark::Counter(text / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ProjectSave(benchmark::State& state) {
    SwitchUnitSystem(false);
    TProject project;
    testing::FillSampleProject(project, cPositions, cResults);
    const std::filesystem::path file = BenchFile();
    for (auto _ : state) TFileIOUtils(project).SaveToFile(file);
    Counters(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectOpen(benchmark::State& state) {
    SwitchUnitSystem(false);
    const std::filesystem::path file = BenchFile();
    {
        TProject project;
        testing::FillSampleProject(project, cPositions, cResults);
        TFileIOUtils(project).SaveToFile(file);
    }
    for (auto _ : state) {
        TProject project;
        TFileIOUtils(project).LoadFromFile(file);
        benchmark::DoNotOptimize(project.FPositions->Count());
    }
    Counters(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ProjectOpen)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pzw
