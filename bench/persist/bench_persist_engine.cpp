// Speed of the engine's object walk: a list of objects into a value tree and back.

#include <benchmark/benchmark.h>

#include "persist/persist.h"
#include "persist/persist_lists.h"

namespace pzw {

// One record of the measured list, with a field of each kind the walk has to handle: integer,
// floating point, text and a vector of numbers. The registration below names the same four fields,
// and a field left out there would not be part of the measured walk.
class TBenchItem : public TObject {
    PZW_PERSIST_CLASS(TBenchItem)
  public:
    std::int32_t FId = 0;
    double FLength = 0;
    std::string FName;
    std::vector<double> FValues;
};
PZW_PERSIST_REGISTER(TBenchItem, TObject, "Bench.TBenchItem") {
    c.Field("FId", &TBenchItem::FId);
    c.Field("FLength", &TBenchItem::FLength);
    c.Field("FName", &TBenchItem::FName);
    c.Field("FValues", &TBenchItem::FValues);
}

namespace {

const TPersistInstanceOptions cUsual = TPersistInstanceOptions::FromUInt32(cPersistInstanceOptionsDefault);

TObjectList<TBenchItem> MakeItems(int aCount) {
    TObjectList<TBenchItem> list;
    for (int i = 0; i < aCount; ++i) {
        // Each item differs in number, length and text: for i = 3 the item holds 3, 0.75 and
        // "item3".
        auto item = std::make_unique<TBenchItem>();
        item->FId = i;
        item->FLength = i * 0.25;
        item->FName = "item" + std::to_string(i);
        item->FValues = {1, 2, 3, 4};
        list.Add(std::move(item));
    }
    return list;
}

void BM_SaveObjectList(benchmark::State& aState) {
    auto list = MakeItems(static_cast<int>(aState.range(0)));
    for (auto _ : aState) {
        // A new engine and root for each iteration, so that every save fills an empty tree. Making
        // and destroying them is part of the measured time.
        TPersist engine;
        auto* root = engine.CreateRootObject();
        TPersist::Object_SaveToPersistObject(list, root, cUsual);
        benchmark::DoNotOptimize(root);
    }
    // Counts objects, not lists: with Arg(1000) each iteration adds 1000 items.
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_SaveObjectList)->Arg(1000);

void BM_LoadObjectList(benchmark::State& aState) {
    auto list = MakeItems(static_cast<int>(aState.range(0)));
    // The tree is saved once, outside the measured loop, and its engine stays alive while the loop
    // reads from root.
    TPersist engine;
    auto* root = engine.CreateRootObject();
    TPersist::Object_SaveToPersistObject(list, root, cUsual);
    for (auto _ : aState) {
        TObjectList<TBenchItem> back;
        TPersist::Object_LoadFromPersistObject(root, back, cUsual);
        benchmark::DoNotOptimize(back.FItems.data());
    }
    aState.SetItemsProcessed(aState.iterations() * aState.range(0));
}
BENCHMARK(BM_LoadObjectList)->Arg(1000);

}  // namespace
}  // namespace pzw
