// Saving and opening a project of 1,000 calculated positions of the mix an office designs
// (Eurocode 2 slabs, element slab, foundation plate and single footing, SIA 262, the approval's
// wall and long column, ACI 318 and CSA A23.3), each calculated by the built libraries through the
// Calc command as the window takes results over (eight distinct inputs a kind, the other
// positions copies of them). CPU time of the calling thread, per file; the sizes of the file and
// of its JSON text as counters. Beside each, in the same iterations, RapidJSON printing or parsing
// the very same text with the same zlib envelope (no model objects), where RapidJSON is installed.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/calculated_projects.h"
#include "bench_app_start.h"
#include "data/project_file_io.h"
#include "paired_with_peer.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"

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

#ifdef PZW_HAVE_RAPIDJSON
std::string Text(TProject& aProject) {
    TFileIOUtils io(aProject);
    return TFileIOUtils::SaveTreeToText(*io.WriteProject());
}
#endif

void CalculatedProjectSave(benchmark::State& state) {
    TProject& project = Calculated();
    const std::filesystem::path file = BenchFile();
    const auto ours = [&] { TFileIOUtils(project).SaveToFile(file); };
#ifdef PZW_HAVE_RAPIDJSON
    const std::string text = Text(project);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    bench::RunBesidePeer(state, ours, [&] { bench::RapidJsonZlibSave(document); });
#else
    for (auto _ : state) ours();
#endif
    Counters(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(CalculatedProjectSave)->Unit(benchmark::kMillisecond)->MinTime(3);

void CalculatedProjectOpen(benchmark::State& state) {
    const std::filesystem::path file = BenchFile();
    TFileIOUtils(Calculated()).SaveToFile(file);
    const auto ours = [&] {
        TProject project;
        TFileIOUtils(project).LoadFromFile(file);
        benchmark::DoNotOptimize(project.FPositions->Count());
    };
#ifdef PZW_HAVE_RAPIDJSON
    const TBytes file_bytes = *ReadFileBytes(file);
    const TBytes packed(file_bytes.begin() + 4, file_bytes.end());
    bench::RunBesidePeer(state, ours, [&] { bench::RapidJsonZlibOpen(packed); });
#else
    for (auto _ : state) ours();
#endif
    Counters(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(CalculatedProjectOpen)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace
}  // namespace pzw
