// Saving and opening a project of 1,000 calculated positions of the mix an office designs
// (Eurocode 2 slabs, element slab, foundation plate and single footing, SIA 262, the approval's
// wall and long column, ACI 318 and CSA A23.3), each calculated by the built libraries through the
// Calc command as the window takes results over (eight distinct inputs a kind, the other
// positions copies of them). Both are spread over the worker threads (threads: how many), so each
// half is measured twice: the CPU time of the whole process (ours_ms, peer_ms, and their ratio)
// and the wall time the caller waits (ours_wall_ms, peer_wall_ms), per file; the sizes of the file
// and of its JSON text as counters, and for the open the peak memory it takes beyond what the
// process held before (open_peak_MB) and that peak over the size of the text (peak_per_text, goal
// < 4). Beside each, in the same iterations, RapidJSON printing or parsing the very same text with
// the same zlib envelope (no model objects, one thread), where RapidJSON is installed.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/calculated_projects.h"
#include "bench_app_start.h"
#include "data/project_file_io.h"
#include "paired_with_peer.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"
#include "persist/worker_threads.h"

#ifdef PZW_HAVE_RAPIDJSON
#include "rapidjson_peer.h"
#endif

namespace pzw {
namespace {

constexpr int cPositions = 1000;
constexpr int cDistinct = 8;

TProject& Calculated() {
    static const std::unique_ptr<TProject> project = [] {
        bench::StartUp("bench_app_project_file");
        return testing::CalculatedProject(bench::CalcDir(), testing::OfficeMix(), cPositions, cDistinct);
    }();
    return *project;
}

std::filesystem::path BenchFile() {
    return std::filesystem::temp_directory_path() /
           ("pzw_bench_calculated_" + std::to_string(::getpid()) + ".pzwc");
}

void Counters(benchmark::State& state, const std::filesystem::path& aFile) {
    const TBytes file = *ReadFileBytes(aFile);
    state.counters["file_MB"] = static_cast<double>(file.size()) / 1e6;
    state.counters["text_MB"] = static_cast<double>(ZlibDecompress(std::span(file).subspan(4)).size()) / 1e6;
}

// A size in /proc/self/status (VmRSS: resident now, VmHWM: the peak since the last reset), in bytes.
double StatusBytes(const std::string& aKey) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(aKey + ":")) {
            std::istringstream value(line.substr(aKey.size() + 1));
            double kilobytes = 0;
            value >> kilobytes;
            return 1024 * kilobytes;
        }
    return 0;
}

// The memory an open takes at its peak beyond what the process held before it (the opened project
// included), once, outside the timed runs: freed memory goes back to the system first, and the
// peak is reset (Linux: 5 written to clear_refs).
double OpenPeakBytes(const std::filesystem::path& aFile) {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = StatusBytes("VmRSS");
    TProject project;
    TFileIOUtils(project).LoadFromFile(aFile);
    benchmark::DoNotOptimize(project.FPositions->Count());
    return StatusBytes("VmHWM") - before;
}

#ifdef PZW_HAVE_RAPIDJSON
std::string Text(TProject& aProject) {
    TFileIOUtils io(aProject);
    return TFileIOUtils::SaveTreeToText(*io.WriteProject());
}
#endif

// Runs aOurs, a save of the project, beside the peer's save of the same text (RapidJSON's print
// with the same zlib envelope), or alone where the peer is not built.
template <class F>
void SaveBesidePeer(benchmark::State& state, TProject& project, const F& aOurs) {
#ifdef PZW_HAVE_RAPIDJSON
    const std::string text = Text(project);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    bench::RunBesidePeer(
        state, aOurs, [&] { bench::RapidJsonZlibSave(document); }, bench::ProcessSeconds, {}, true);
#else
    (void)project;
    for (auto _ : state) aOurs();
#endif
}

void CalculatedProjectSave(benchmark::State& state) {
    TProject& project = Calculated();
    const std::filesystem::path file = BenchFile();
    const auto ours = [&] { TFileIOUtils(project).SaveToFile(file); };
    SaveBesidePeer(state, project, ours);
    Counters(state, file);
    state.counters["threads"] = static_cast<double>(WorkerThreadCount());
    std::filesystem::remove(file);
}
BENCHMARK(CalculatedProjectSave)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same save on a given number of worker threads (the argument): what a machine of that many
// cores waits, beside the same peer.
void CalculatedProjectSaveOnThreads(benchmark::State& state) {
    TProject& project = Calculated();
    const std::filesystem::path file = BenchFile();
    const auto threads = static_cast<std::size_t>(state.range(0));
    const auto ours = [&] { TFileIOUtils(project).SaveToFile(file, threads); };
    SaveBesidePeer(state, project, ours);
    Counters(state, file);
    state.counters["threads"] = static_cast<double>(threads);
    std::filesystem::remove(file);
}
BENCHMARK(CalculatedProjectSaveOnThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3);

void CalculatedProjectOpen(benchmark::State& state) {
    const std::filesystem::path file = BenchFile();
    TFileIOUtils(Calculated()).SaveToFile(file);
    const double peak = OpenPeakBytes(file);
    const auto ours = [&] {
        TProject project;
        TFileIOUtils(project).LoadFromFile(file);
        benchmark::DoNotOptimize(project.FPositions->Count());
    };
#ifdef PZW_HAVE_RAPIDJSON
    const TBytes file_bytes = *ReadFileBytes(file);
    const TBytes packed(file_bytes.begin() + 4, file_bytes.end());
    bench::RunBesidePeer(
        state, ours, [&] { bench::RapidJsonZlibOpen(packed); }, bench::ProcessSeconds, {}, true);
#else
    for (auto _ : state) ours();
#endif
    Counters(state, file);
    state.counters["open_peak_MB"] = peak / 1e6;
    state.counters["peak_per_text"] = peak / (1e6 * state.counters["text_MB"]);
    state.counters["threads"] = static_cast<double>(WorkerThreadCount());
    std::filesystem::remove(file);
}
BENCHMARK(CalculatedProjectOpen)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace pzw
