// Speed of the stored forms: number text, binary and JSON save and load of a position-sized tree.
#include <benchmark/benchmark.h>

#include "persist/binary_backend.h"
#include "persist/json_backends.h"
#include "persist/json_text.h"

namespace pzw {
namespace {

// About the size of one position: nested objects with a few hundred numbers and texts.
TPersistValue_Object* BuildTree(TPersist& aPersist) {
    // Each of the 12 parts gets 30 named numbers, one text and an array of 20 numbers, which makes
    // 360 named numbers, 240 array numbers and 12 texts in the whole tree.
    TPersistValue_Object* root = aPersist.CreateRootObject();
    for (int part = 0; part < 12; ++part) {
        TPersistValue_Object* node = root->Add_Object("Part" + std::to_string(part));
        // Dividing by 3 gives many values without a short decimal form, so the number text needs
        // its full digits: part 2 with i = 1 gives 2.8333...
        for (int i = 0; i < 30; ++i) node->Add_Number("Value" + std::to_string(i), part * 1.25 + i / 3.0);
        node->Add_String("Name", "St\xC3\xBCtze " + std::to_string(part));
        TPersistValue_Array* list = node->Add_Array("Points");
        for (int i = 0; i < 20; ++i) list->Add_Number(i * 0.1);
    }
    return root;
}

void BM_FormatJsonNumber(benchmark::State& aState) {
    // One iteration formats all seven values, so the reported time is for seven numbers and not
    // for one.
    const double values[] = {3, 0.1, 1.0 / 3.0, 123456.789, 1e20, 1.5e-7, 1000000000000005.0};
    for (auto _ : aState) {
        for (const double value : values) benchmark::DoNotOptimize(FormatJsonNumber(value));
    }
}
BENCHMARK(BM_FormatJsonNumber);

template <class TBackend>
void BM_SaveLoad(benchmark::State& aState, TPersistSaveOptions aOptions) {
    // The source tree is built once before the loop, and persist must outlive every save made from
    // root.
    TPersist persist;
    TPersistValue_Object* root = BuildTree(persist);
    for (auto _ : aState) {
        TPersistMemoryStream stream;
        TBackend::PersistObject_SaveToStream(root, &stream, aOptions);
        // Save and load share one stream, so it goes back to its start before the load reads what
        // was just written.
        stream.SetPosition(0);
        // The loaded tree gets an engine of its own, apart from the source tree, and both it and
        // the stream are made anew and destroyed within the measured time.
        TPersist reader;
        TPersistValue_Object* loaded = nullptr;
        benchmark::DoNotOptimize(TBackend::PersistObject_LoadFromStream(&stream, &reader, loaded));
    }
}
void BM_BinaryPlain(benchmark::State& aState) {
    BM_SaveLoad<TPersist_Binary>(aState, {pscUncompressed, psoCompact});
}
void BM_BinaryCompressed(benchmark::State& aState) {
    BM_SaveLoad<TPersist_Binary>(aState, {pscCompressed, psoCompact});
}
void BM_JsonPlain(benchmark::State& aState) {
    BM_SaveLoad<TPersist_Json>(aState, {pscUncompressed, psoCompact});
}
void BM_JsonCompressed(benchmark::State& aState) {
    BM_SaveLoad<TPersist_Json>(aState, {pscCompressed, psoCompact});
}
BENCHMARK(BM_BinaryPlain);
BENCHMARK(BM_BinaryCompressed);
BENCHMARK(BM_JsonPlain);
BENCHMARK(BM_JsonCompressed);

}  // namespace
}  // namespace pzw
