// Speed of the stored forms on a document the engine itself writes: a few MB of position-like
// records (rails of studs, load cases, number lists). Every benchmark reports its bytes per second
// over the JSON text (the binary form over its own bytes; the 1,000-position project over the JSON
// text it stands for; its time is the figure to read). Where RapidJSON is installed, its parse
// and compact print of the very same text run alongside as the reference for the ratios.
//
// Counters: "allocs" is the number of heap allocations per iteration (operator new is counted
// below), so a change of the tree's layout shows in it independently of the machine.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <unistd.h>

#include "persist/binary_backend.h"
#include "persist/json_backends.h"
#include "persist/persist_lists.h"

#include "paired_with_peer.h"

#ifdef PZW_HAVE_RAPIDJSON
#include "rapidjson_peer.h"
#endif

namespace {
// Only ever counts up; a benchmark notes the value before its loop and reports the difference. It
// is atomic because any thread may allocate.
std::atomic<long long> gAllocations{0};
}  // namespace

// The replacement pairs malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t aSize) {
    // Relaxed order is enough, since the number guards no other data. The library's default array
    // new ends up here too, while over-aligned allocations have operators of their own and are not
    // counted.
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc may answer null for zero bytes, but operator new has to return a usable pointer, so
    // an empty request takes one byte.
    if (void* p = std::malloc(aSize ? aSize : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* aPointer) noexcept {
    // Must stay the counterpart of the malloc above. Freeing is not counted, and a null pointer is
    // ignored by free.
    std::free(aPointer);
}
void operator delete(void* aPointer, std::size_t) noexcept {
    // The size is not needed because malloc keeps track of its own blocks. Without this sized
    // form, replacing only one of the two deletes would draw compiler warnings.
    std::free(aPointer);
}

namespace pzw {

// The innermost record and by far the most frequent one: 70 of them per position, so its cost
// weighs most in the totals.
class TBenchStud : public TObject {
    PZW_PERSIST_CLASS(TBenchStud)
  public:
    double FHeight = 0;
    double FDiameter = 0;
    double FDistance = 0;
    std::int32_t FCount = 0;
};
// Each line ties a stored name to a member pointer. The name is a separate string, so renaming the
// C++ member leaves the stored form as it was.
PZW_PERSIST_REGISTER(TBenchStud, TObject, "Bench.TBenchStud") {
    c.Field("FHeight", &TBenchStud::FHeight);
    c.Field("FDiameter", &TBenchStud::FDiameter);
    c.Field("FDistance", &TBenchStud::FDistance);
    c.Field("FCount", &TBenchStud::FCount);
}

class TBenchRail : public TObject {
    PZW_PERSIST_CLASS(TBenchRail)
  public:
    std::string FName;
    double FAngle = 0;
    double FLength = 0;
    double FX = 0;
    double FY = 0;
    // Created together with the rail, so studs can be added at once without a null check; the rail
    // owns the list and with it the studs.
    std::unique_ptr<TObjectList<TBenchStud>> FStuds = std::make_unique<TObjectList<TBenchStud>>();
};
PZW_PERSIST_REGISTER(TBenchRail, TObject, "Bench.TBenchRail") {
    c.Field("FName", &TBenchRail::FName);
    c.Field("FAngle", &TBenchRail::FAngle);
    c.Field("FLength", &TBenchRail::FLength);
    c.Field("FX", &TBenchRail::FX);
    c.Field("FY", &TBenchRail::FY);
    // The list is registered through its owning pointer like any other field, which is what nests
    // the studs inside the rail.
    c.Field("FStuds", &TBenchRail::FStuds);
}

class TBenchLoad : public TObject {
    PZW_PERSIST_CLASS(TBenchLoad)
  public:
    std::string FName;
    double FVEd = 0;
    double FMEdX = 0;
    double FMEdY = 0;
    double FBeta = 0;
    double FSigmaCp = 0;
    bool FGoverning = false;
};
PZW_PERSIST_REGISTER(TBenchLoad, TObject, "Bench.TBenchLoad") {
    c.Field("FName", &TBenchLoad::FName);
    c.Field("FVEd", &TBenchLoad::FVEd);
    c.Field("FMEdX", &TBenchLoad::FMEdX);
    c.Field("FMEdY", &TBenchLoad::FMEdY);
    c.Field("FBeta", &TBenchLoad::FBeta);
    c.Field("FSigmaCp", &TBenchLoad::FSigmaCp);
    c.Field("FGoverning", &TBenchLoad::FGoverning);
}

// The top record of the document, mixing the shapes the engine has to handle: strings, integers,
// doubles, flags, a plain number list and two lists of owned objects.
class TBenchPosition : public TObject {
    PZW_PERSIST_CLASS(TBenchPosition)
  public:
    std::string FName;
    std::string FComment;
    std::int32_t FNumber = 0;
    std::int32_t FColumnKind = 0;
    double FThickness = 0;
    double FCoverTop = 0;
    double FCoverBottom = 0;
    double FConcreteStrength = 0;
    double FSteelStrength = 0;
    double FColumnWidth = 0;
    double FColumnDepth = 0;
    double FEffectiveDepth = 0;
    double FReinforcementRatio = 0;
    bool FEdgeColumn = false;
    bool FCornerColumn = false;
    std::vector<double> FOutline;
    std::unique_ptr<TObjectList<TBenchRail>> FRails = std::make_unique<TObjectList<TBenchRail>>();
    std::unique_ptr<TObjectList<TBenchLoad>> FLoads = std::make_unique<TObjectList<TBenchLoad>>();
};
PZW_PERSIST_REGISTER(TBenchPosition, TObject, "Bench.TBenchPosition") {
    c.Field("FName", &TBenchPosition::FName);
    c.Field("FComment", &TBenchPosition::FComment);
    c.Field("FNumber", &TBenchPosition::FNumber);
    c.Field("FColumnKind", &TBenchPosition::FColumnKind);
    c.Field("FThickness", &TBenchPosition::FThickness);
    c.Field("FCoverTop", &TBenchPosition::FCoverTop);
    c.Field("FCoverBottom", &TBenchPosition::FCoverBottom);
    c.Field("FConcreteStrength", &TBenchPosition::FConcreteStrength);
    c.Field("FSteelStrength", &TBenchPosition::FSteelStrength);
    c.Field("FColumnWidth", &TBenchPosition::FColumnWidth);
    c.Field("FColumnDepth", &TBenchPosition::FColumnDepth);
    c.Field("FEffectiveDepth", &TBenchPosition::FEffectiveDepth);
    c.Field("FReinforcementRatio", &TBenchPosition::FReinforcementRatio);
    c.Field("FEdgeColumn", &TBenchPosition::FEdgeColumn);
    c.Field("FCornerColumn", &TBenchPosition::FCornerColumn);
    c.Field("FOutline", &TBenchPosition::FOutline);
    c.Field("FRails", &TBenchPosition::FRails);
    c.Field("FLoads", &TBenchPosition::FLoads);
}

// The project is itself the list of positions, so it is the root object of the text and needs no
// member for them.
class TBenchProject : public TObjectList<TBenchPosition> {
    PZW_PERSIST_CLASS(TBenchProject)
};
// Empty because the class adds no fields of its own to those of its parent list.
PZW_PERSIST_REGISTER(TBenchProject, TObjectList<TBenchPosition>, "Bench.TBenchProject") {}

namespace {

// Used by each save and load of whole objects here, so both directions run under the same instance
// options.
const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);
constexpr TPersistSaveOptions cCompact{pscUncompressed, psoCompact};
constexpr TPersistSaveOptions cPretty{pscUncompressed, psoPrettyPrint};
// Compressed around compact text. The compact length is therefore the right measure for what such
// a file carries.
constexpr TPersistSaveOptions cProjectFile{pscCompressed, psoCompact};

// Deterministic values with the digits of real input: lengths in mm with decimals, angles, forces.
std::unique_ptr<TBenchProject> MakeProject(int aPositions) {
    // Each position holds 10 rails, 70 studs and 4 loads, 85 records with itself. 400 positions
    // make 34,000 records and 1,000 make 85,000, the lists not counted.
    auto project = std::make_unique<TBenchProject>();
    for (int p = 0; p < aPositions; ++p) {
        auto position = std::make_unique<TBenchPosition>();
        position->FName = "Pos. " + std::to_string(p + 1) + " Stütze C" + std::to_string(p % 17);
        position->FComment = "Flachdecke über Innenstütze, Achse " + std::to_string(p % 9);
        position->FNumber = p + 1;
        position->FColumnKind = p % 4;
        // The remainders have different periods, so neighbouring positions differ while values
        // still recur as in real input. For p = 8 the thickness is 240 + 10 * 1 = 250 and the
        // effective depth below becomes 204.5.
        position->FThickness = 240 + 10 * (p % 7);
        position->FCoverTop = 30 + 0.5 * (p % 3);
        position->FCoverBottom = 25;
        position->FConcreteStrength = 30 + 5 * (p % 4);
        position->FSteelStrength = 500;
        position->FColumnWidth = 300 + 50 * (p % 5);
        position->FColumnDepth = 300 + 25 * (p % 6);
        position->FEffectiveDepth = position->FThickness - 45.5;
        position->FReinforcementRatio = 0.0075 + p * 1.3e-5;
        position->FEdgeColumn = p % 5 == 0;
        position->FCornerColumn = p % 11 == 0;
        // 24 steps of about 0.2618 add up to one full turn, and adding p shifts the values so that
        // the positions don't share one list.
        for (int i = 0; i < 24; ++i)
            position->FOutline.push_back(150.0 * std::cos(i * 0.2617993877991494) + p);
        for (int r = 0; r < 10; ++r) {
            // Add takes the ownership and answers a plain pointer, through which the record is
            // filled while it already sits in its list.
            auto* rail = position->FRails->Add(std::make_unique<TBenchRail>());
            rail->FName = "Leiste " + std::to_string(r + 1);
            rail->FAngle = 36.0 * r;
            // Dividing by 7.0 gives endless decimals, so printing and parsing meet numbers with
            // full digits: p = 1, r = 0 gives 600.142857... With an integer 7 the fraction would
            // be lost.
            rail->FLength = 600 + 12.5 * r + p / 7.0;
            rail->FX = 250 * std::cos(r * 0.6283185307179586);
            rail->FY = 250 * std::sin(r * 0.6283185307179586);
            for (int s = 0; s < 7; ++s) {
                auto* stud = rail->FStuds->Add(std::make_unique<TBenchStud>());
                stud->FHeight = position->FThickness - 60 + s / 3.0;
                stud->FDiameter = 10 + 2 * (s % 4);
                stud->FDistance = 80 + 0.75 * position->FEffectiveDepth * s;
                stud->FCount = s + 1;
            }
        }
        for (int l = 0; l < 4; ++l) {
            auto* load = position->FLoads->Add(std::make_unique<TBenchLoad>());
            load->FName = "LF " + std::to_string(l + 1);
            load->FVEd = 850.25 + 13.7 * l + p / 3.0;
            load->FMEdX = 12.5 * l - p / 9.0;
            load->FMEdY = -7.25 * l + p / 11.0;
            load->FBeta = 1.15 + 0.05 * l;
            load->FSigmaCp = 0;
            // Exactly one load of the four, the third, is marked.
            load->FGoverning = l == 2;
        }
        // Comes last because the move leaves the local pointer empty.
        project->Add(std::move(position));
    }
    return project;
}

struct TDocument {
    // Has to stay above Text: members are initialised in the order of their declaration, and Text
    // is made from the finished project.
    std::unique_ptr<TBenchProject> Project = MakeProject(400);
    std::string Text = TPersist_Json::Object_SaveToJsonString(*Project, cUsual, cCompact);
};

const TDocument& Document() {
    // Built at the first call and then shared. A benchmark calls this, directly or through
    // TLoadedTree, before it notes the allocation count, or the first one to run would be charged
    // for building the document.
    static const TDocument document;
    return document;
}

// Loads the text into a fresh engine; the tree lives as long as the engine.
struct TLoadedTree {
    // Owns the nodes Root points to, so Root must not be used once this struct is gone.
    TPersist Engine;
    TPersistValue_Object* Root = nullptr;
    TLoadedTree() { TPersist_Json::PersistObject_LoadFromJsonString(Document().Text, &Engine, Root); }
};

// Call it after the loop, when iterations() holds the final number. aBytes is the size of a single
// iteration and is multiplied here, while the counter's flag divides the allocations: 2,000 more
// over 100 iterations show as 20.
void Report(benchmark::State& aState, std::size_t aBytes, long long aAllocationsBefore) {
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations()) *
                             static_cast<std::int64_t>(aBytes));
    aState.counters["allocs"] = benchmark::Counter(
        static_cast<double>(gAllocations.load() - aAllocationsBefore), benchmark::Counter::kAvgIterations);
}

// One parse into a fresh engine (the tree goes with it).
void ParseIntoValueTree(const std::string& aText) {
    // Leaves scope on return, so the time of a parse includes releasing the tree.
    TPersist engine;
    TPersistValue_Object* root = nullptr;
    TPersist_Json::PersistObject_LoadFromJsonString(aText, &engine, root);
    benchmark::DoNotOptimize(root);
}

// One print in the form aOptions names; answers the length of the text.
std::size_t Print(const TPersistValue_Object* aRoot, TPersistSaveOptions aOptions) {
    const std::string text = TPersist_Json::PersistObject_SaveToJsonString(aRoot, aOptions);
    // Keeps the compiler from dropping a text that is otherwise used only for its length.
    benchmark::DoNotOptimize(text.data());
    return text.size();
}

void BM_ParseIntoValueTree(benchmark::State& aState) {
    const std::string& text = Document().Text;
    const long long before = gAllocations.load();
    for (auto _ : aState) ParseIntoValueTree(text);
    Report(aState, text.size(), before);
}
BENCHMARK(BM_ParseIntoValueTree)->Unit(benchmark::kMillisecond);

// The tree is loaded before the loop, so only printing is timed. The rate uses the length of the
// text this form yields, which makes the pretty form's figure one over its own longer text.
void BM_Print(benchmark::State& aState, TPersistSaveOptions aOptions) {
    const TLoadedTree tree;
    std::size_t size = 0;
    const long long before = gAllocations.load();
    for (auto _ : aState) size = Print(tree.Root, aOptions);
    Report(aState, size, before);
}
BENCHMARK_CAPTURE(BM_Print, Compact, cCompact)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Print, Pretty, cPretty)->Unit(benchmark::kMillisecond);

void BM_ObjectFromText(benchmark::State& aState) {
    const std::string& text = Document().Text;
    const long long before = gAllocations.load();
    for (auto _ : aState) {
        // A new project for each pass, so no load has to clear away the previous one's positions
        // first; building and destroying the objects is included in the time.
        TBenchProject project;
        benchmark::DoNotOptimize(TPersist_Json::Object_LoadFromJsonString(text, project, cUsual));
    }
    Report(aState, text.size(), before);
}
BENCHMARK(BM_ObjectFromText)->Unit(benchmark::kMillisecond);

void BM_ObjectToText(benchmark::State& aState) {
    const TDocument& document = Document();
    const long long before = gAllocations.load();
    for (auto _ : aState) {
        const std::string text = TPersist_Json::Object_SaveToJsonString(*document.Project, cUsual, cCompact);
        benchmark::DoNotOptimize(text.data());
    }
    // Text was made from the same project with the same options, so its length holds for each pass
    // without measuring the new string.
    Report(aState, document.Text.size(), before);
}
BENCHMARK(BM_ObjectToText)->Unit(benchmark::kMillisecond);

// The binary form is measured over its own bytes, the compressed envelope over the JSON text it
// carries.
template <class TBackend>
void BM_WriteForm(benchmark::State& aState, TPersistSaveOptions aOptions) {
    // Loaded once, so the loop times the writing alone. TBackend needs only the static save
    // function; no backend object is created.
    const TLoadedTree tree;
    std::size_t size = 0;
    const long long before = gAllocations.load();
    for (auto _ : aState) {
        // A new stream per pass, so each write starts empty and pays for its own growth.
        TPersistMemoryStream stream;
        TBackend::PersistObject_SaveToStream(tree.Root, &stream, aOptions);
        size = stream.Bytes().size();
        benchmark::DoNotOptimize(stream.Bytes().data());
    }
    // The compressed size would make the rate depend on how well the text packs, so the length of
    // the compact text is used instead.
    Report(aState, aOptions.Compression == pscCompressed ? Document().Text.size() : size, before);
}
void BM_BinaryWrite(benchmark::State& aState) {
    // The registration macro wants a function taking only the state, so this wrapper fixes backend
    // and options.
    BM_WriteForm<TPersist_Binary>(aState, cCompact);
}
void BM_EnvelopeWrite(benchmark::State& aState) {
    BM_WriteForm<TPersist_Json>(aState, cProjectFile);
}
BENCHMARK(BM_BinaryWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeWrite)->Unit(benchmark::kMillisecond);

template <class TBackend>
void BM_ReadForm(benchmark::State& aState, TPersistSaveOptions aOptions) {
    const TLoadedTree tree;
    TPersistMemoryStream written;
    TBackend::PersistObject_SaveToStream(tree.Root, &written, aOptions);
    // The input is written by the same backend and options before the loop, so the reader gets
    // just the form it is to be measured on.
    const TBytes bytes = written.Bytes();
    const long long before = gAllocations.load();
    for (auto _ : aState) {
        // Stream and engine are both new in each pass: the stream starts at the beginning again,
        // and the previous tree goes with its engine.
        TPersistMemoryStream stream(bytes);
        TPersist engine;
        TPersistValue_Object* root = nullptr;
        benchmark::DoNotOptimize(TBackend::PersistObject_LoadFromStream(&stream, &engine, root));
    }
    Report(aState, aOptions.Compression == pscCompressed ? Document().Text.size() : bytes.size(), before);
}
void BM_BinaryRead(benchmark::State& aState) {
    BM_ReadForm<TPersist_Binary>(aState, cCompact);
}
void BM_EnvelopeRead(benchmark::State& aState) {
    BM_ReadForm<TPersist_Json>(aState, cProjectFile);
}
BENCHMARK(BM_BinaryRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnvelopeRead)->Unit(benchmark::kMillisecond);

// A project of 1,000 positions saved to and loaded from a file, as the program stores projects.
std::filesystem::path ProjectFile() {
    // The process number keeps two runs at the same time from writing to one file. Within a run
    // the save and load benchmarks share the path, and each removes the file when it is done.
    return std::filesystem::temp_directory_path() /
           ("bench_persist_project_" + std::to_string(::getpid()) + ".json");
}

void BM_Project1000Save(benchmark::State& aState) {
    const std::unique_ptr<TBenchProject> project = MakeProject(1000);
    const std::filesystem::path file = ProjectFile();
    const long long before = gAllocations.load();
    // Each pass writes to the same path, so the file is there afterwards for its size to be read.
    for (auto _ : aState) TPersist_Json::Object_SaveToFile(*project, file, cUsual, cProjectFile);
    Report(aState, TPersist_Json::Object_SaveToJsonString(*project, cUsual, cCompact).size(), before);
    // The size on disk, beside a rate that refers to the JSON text. It has to be read before the
    // file is removed.
    aState.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(file));
    std::filesystem::remove(file);
}
BENCHMARK(BM_Project1000Save)->Unit(benchmark::kMillisecond);

void BM_Project1000Load(benchmark::State& aState) {
    const std::filesystem::path file = ProjectFile();
    const std::unique_ptr<TBenchProject> project = MakeProject(1000);
    // The file is written once before the loop, which then times reading, unpacking and building
    // the objects.
    TPersist_Json::Object_SaveToFile(*project, file, cUsual, cProjectFile);
    const long long before = gAllocations.load();
    for (auto _ : aState) {
        TBenchProject loaded;
        benchmark::DoNotOptimize(TPersist_Json::Object_LoadFromFile(file, loaded, cUsual));
    }
    Report(aState, TPersist_Json::Object_SaveToJsonString(*project, cUsual, cCompact).size(), before);
    std::filesystem::remove(file);
}
BENCHMARK(BM_Project1000Load)->Unit(benchmark::kMillisecond);

#ifdef PZW_HAVE_RAPIDJSON
// Ours beside RapidJSON in every iteration, for the ratio of the two (see paired_with_peer.h).
void BM_ParseBesideRapidJson(benchmark::State& aState) {
    // Fetched before the pairs start, so building the document falls into neither half. The ratio
    // is our time over the peer's: below 1 means ours took less.
    const std::string& text = Document().Text;
    bench::RunBesidePeer(
        aState, [&] { ParseIntoValueTree(text); }, [&] { bench::RapidJsonParse(text); });
}
BENCHMARK(BM_ParseBesideRapidJson)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_PrintCompactBesideRapidJson(benchmark::State& aState) {
    const TLoadedTree tree;
    rapidjson::Document document;
    // Both sides get their tree ready beforehand, so the pairs compare printing only.
    document.Parse(Document().Text.data(), Document().Text.size());
    bench::RunBesidePeer(
        aState, [&] { Print(tree.Root, cCompact); }, [&] { bench::RapidJsonPrintCompact(document); });
}
BENCHMARK(BM_PrintCompactBesideRapidJson)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_RapidJsonParse(benchmark::State& aState) {
    const std::string& text = Document().Text;
    for (auto _ : aState)
        if (!bench::RapidJsonParse(text)) aState.SkipWithError("RapidJSON refused the text");
    // The same text length as in our own parse benchmark, so the two rates can be set side by
    // side.
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * text.size()));
}
BENCHMARK(BM_RapidJsonParse)->Unit(benchmark::kMillisecond);

void BM_RapidJsonPrintCompact(benchmark::State& aState) {
    const std::string& text = Document().Text;
    rapidjson::Document document;
    document.Parse(text.data(), text.size());
    std::size_t size = 0;
    // What the print answers is kept as the byte count for the rate; the document is parsed once,
    // outside the time.
    for (auto _ : aState) size = bench::RapidJsonPrintCompact(document);
    aState.SetBytesProcessed(static_cast<std::int64_t>(aState.iterations() * size));
}
BENCHMARK(BM_RapidJsonPrintCompact)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace pzw
