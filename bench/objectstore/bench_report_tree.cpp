// Building, saving and loading a report-sized object tree: N objects with short properties in
// groups of twenty under their headings, and three pictures of 5 MB (second argument: the number
// of pictures; without them the objects' share stands out). The times at 1k, 5k and 10k objects
// show how the work grows with N.
#include <benchmark/benchmark.h>

#include <memory>

#include "objectstore/media_kinds.h"
#include "objectstore/universal_list.h"

namespace {

constexpr std::size_t kPictureSize = 5u * 1024 * 1024;

// The tree the report generator builds: objects created with the next free ID, appended to the
// top list and moved under their heading.
void BuildReport(pzw::TUniversalList& List, int Objects, int Pictures) {
    pzw::TUniversalObject* heading = nullptr;
    for (int i = 0; i < Objects; ++i) {
        pzw::TUniversalObject* o =
            List.Add(std::make_unique<pzw::TUniversalObject>(List.FindNextFreeID_OnlyID1(), 0, 20 + i % 7, 0,
                                                             0, "Zeile " + std::to_string(i), nullptr),
                     true);
        o->SetShortProperty_Text("Rundschnitt u" + std::to_string(i % 3), 1);
        o->SetShortProperty_Text(std::to_string(i * 0.25) + " MN", 2);
        if (i % 20 == 0)
            heading = o;
        else
            List.MoveObjectIntoOtherChildList(o, heading->PrepareChildList());
    }
    std::vector<std::uint8_t> bytes(kPictureSize);
    for (std::size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<std::uint8_t>(k * 31 + (k >> 12));
    const pzw::TStorePicture picture{3, bytes};
    for (int p = 0; p < Pictures; ++p)
        List.NewItem(List.FindNextFreeID_OnlyID1(), 0, 9, "Bild")->SetShortProperty_Image(&picture, 5);
}

void BM_BuildAndSaveReport(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::size_t size = 0;
    for (auto _ : state) {
        pzw::TUniversalList list(nullptr);
        BuildReport(list, n, static_cast<int>(state.range(1)));
        pzw::TByteStream s;
        list.SaveTo_ExternMemoryStream(s, false, "", 17);
        size = s.Size();
        benchmark::DoNotOptimize(s.Bytes().data());
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BuildAndSaveReport)->ArgsProduct({{1000, 5000, 10000}, {3, 0}})->Unit(benchmark::kMillisecond);

void BM_LoadReport(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    pzw::TUniversalList list(nullptr);
    BuildReport(list, n, static_cast<int>(state.range(1)));
    const std::vector<std::uint8_t> stored = list.SaveTo_OleVariant(false, "", 17);
    for (auto _ : state) {
        pzw::TUniversalList back(nullptr);
        benchmark::DoNotOptimize(back.LoadFrom_OleVariant(stored, ""));
    }
}
BENCHMARK(BM_LoadReport)->ArgsProduct({{1000, 5000, 10000}, {3, 0}})->Unit(benchmark::kMillisecond);

}  // namespace
