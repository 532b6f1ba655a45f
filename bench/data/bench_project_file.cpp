// Saving and opening a project file of 1,000 positions of every design code, each with two
// results of three or four strings of rails: time per file and megabytes of file per second
// (the compressed file and the JSON text it holds). The JSON text of that file is also parsed
// into the value tree and printed on its own; where RapidJSON is installed, its parse and compact
// print of the very same text, and both with the same zlib envelope, run alongside as the
// reference.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "data/project_file_fixture.h"
#include "data/project_file_io.h"
#include "design/design_registration.h"
#include "persist/json_backends.h"
#include "persist/storage_files.h"
#include "persist/storage_zlib.h"
#include "units/unit_system.h"

#include "paired_with_peer.h"

#ifdef PZW_HAVE_RAPIDJSON
#include "rapidjson_peer.h"
#endif

namespace pzw {
namespace {

constexpr int cPositions = 1000;
constexpr int cResults = 2;

// The sample project holds supports of every code, whose classes the design layer registers.
void SetUp() {
    RegisterDesignClasses();
    SwitchUnitSystem(false);
}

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
    SetUp();
    TProject project;
    testing::FillSampleProject(project, cPositions, cResults);
    const std::filesystem::path file = BenchFile();
    for (auto _ : state) TFileIOUtils(project).SaveToFile(file);
    Counters(state, file);
    std::filesystem::remove(file);
}
BENCHMARK(BM_ProjectSave)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ProjectOpen(benchmark::State& state) {
    SetUp();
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

// The JSON text of the 1,000-position project file, made once.
const std::string& ProjectText() {
    static const std::string text = [] {
        SetUp();
        TProject project;
        testing::FillSampleProject(project, cPositions, cResults);
        TFileIOUtils io(project);
        const TBytes file = io.SaveTreeToBytes(*io.WriteProject());
        const TBytes unpacked = ZlibDecompress(std::span(file).subspan(4));
        return std::string(unpacked.begin(), unpacked.end());
    }();
    return text;
}

void TextCounters(benchmark::State& state, std::size_t aBytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(aBytes));
    state.counters["text_MB"] = static_cast<double>(aBytes) / 1e6;
}

// One parse into a fresh engine; answers the memory its tree took.
std::size_t ParseProjectText(const std::string& aText) {
    TPersist engine;
    TPersistValue_Object* root = nullptr;
    benchmark::DoNotOptimize(TPersist_Json::PersistObject_LoadFromJsonString(aText, &engine, root));
    return engine.Arena().ReservedBytes();
}

// One compact print; answers the length of the text.
std::size_t PrintCompact(const TPersistValue_Object* aRoot) {
    const std::string printed = TPersist_Json::PersistObject_SaveToJsonString(
        aRoot, TPersistSaveOptions{pscUncompressed, psoCompact});
    benchmark::DoNotOptimize(printed.data());
    return printed.size();
}

void BM_ProjectTextParse(benchmark::State& state) {
    const std::string& text = ProjectText();
    std::size_t arenaBytes = 0;
    for (auto _ : state) arenaBytes = ParseProjectText(text);
    TextCounters(state, text.size());
    state.counters["tree_MB"] = static_cast<double>(arenaBytes) / 1e6;
}
BENCHMARK(BM_ProjectTextParse)->Unit(benchmark::kMillisecond);

void BM_ProjectTextPrintCompact(benchmark::State& state) {
    const std::string& text = ProjectText();
    TPersist engine;
    TPersistValue_Object* root = nullptr;
    TPersist_Json::PersistObject_LoadFromJsonString(text, &engine, root);
    std::size_t size = 0;
    for (auto _ : state) size = PrintCompact(root);
    if (size != text.size()) state.SkipWithError("the printed text differs in length from the file's");
    TextCounters(state, size);
}
BENCHMARK(BM_ProjectTextPrintCompact)->Unit(benchmark::kMillisecond);

#ifdef PZW_HAVE_RAPIDJSON
void BM_ProjectTextRapidJsonParse(benchmark::State& state) {
    const std::string& text = ProjectText();
    for (auto _ : state)
        if (!bench::RapidJsonParse(text)) state.SkipWithError("RapidJSON refused the text");
    TextCounters(state, text.size());
}
BENCHMARK(BM_ProjectTextRapidJsonParse)->Unit(benchmark::kMillisecond);

void BM_ProjectTextRapidJsonPrintCompact(benchmark::State& state) {
    const std::string& text = ProjectText();
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    std::size_t size = 0;
    for (auto _ : state) size = bench::RapidJsonPrintCompact(document);
    TextCounters(state, size);
}
BENCHMARK(BM_ProjectTextRapidJsonPrintCompact)->Unit(benchmark::kMillisecond);

// Ours beside RapidJSON in every iteration, for the ratio of the two (see paired_with_peer.h).
void BM_ProjectTextParseBesideRapidJson(benchmark::State& state) {
    const std::string& text = ProjectText();
    bench::RunBesidePeer(
        state, [&] { ParseProjectText(text); }, [&] { bench::RapidJsonParse(text); });
}
BENCHMARK(BM_ProjectTextParseBesideRapidJson)->Unit(benchmark::kMillisecond)->MinTime(4);

void BM_ProjectTextPrintCompactBesideRapidJson(benchmark::State& state) {
    const std::string& text = ProjectText();
    TPersist engine;
    TPersistValue_Object* root = nullptr;
    TPersist_Json::PersistObject_LoadFromJsonString(text, &engine, root);
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    bench::RunBesidePeer(
        state, [&] { PrintCompact(root); }, [&] { bench::RapidJsonPrintCompact(document); });
}
BENCHMARK(BM_ProjectTextPrintCompactBesideRapidJson)->Unit(benchmark::kMillisecond)->MinTime(4);

// The peer of a save and an open on the same text: RapidJSON's print or parse with the zlib
// envelope (no model objects on either side).
void BM_ProjectTextRapidJsonZlibSave(benchmark::State& state) {
    const std::string& text = ProjectText();
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    for (auto _ : state) bench::RapidJsonZlibSave(document);
    TextCounters(state, text.size());
}
BENCHMARK(BM_ProjectTextRapidJsonZlibSave)->Unit(benchmark::kMillisecond);

void BM_ProjectTextRapidJsonZlibOpen(benchmark::State& state) {
    const std::string& text = ProjectText();
    const TBytes packed =
        ZlibCompress(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    for (auto _ : state) bench::RapidJsonZlibOpen(packed);
    TextCounters(state, text.size());
}
BENCHMARK(BM_ProjectTextRapidJsonZlibOpen)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace pzw
