// Packing speed of the two container packers and the stream round trip of property lists.
#include <benchmark/benchmark.h>

#include <random>

#include "objectstore/packers.h"
#include "objectstore/property_kinds.h"
#include "objectstore/property_list.h"

namespace {

// The seed is fixed, so the same n yields the same bytes on each run and both packers see equal
// input. Repeated words give the packers matches to find; about one pick in five is followed by a
// random byte that breaks the runs up.
std::vector<std::uint8_t> SampleData(std::size_t n) {
    std::mt19937 rng(3);
    std::vector<std::uint8_t> out;
    const char* words[] = {"Stütze ", "Rundschnitt ", "Platte ", "Bewehrung ", "0.25 ", "1200 "};
    while (out.size() < n) {
        const char* w = words[rng() % 6];
        out.insert(out.end(), w, w + std::char_traits<char>::length(w));
        if (rng() % 5 == 0) out.push_back(static_cast<std::uint8_t>(rng()));
    }
    // The last word usually runs past n, so the surplus is cut off to make the length exact.
    out.resize(n);
    return out;
}

void BM_Lzrw1KhPack(benchmark::State& state) {
    auto data = SampleData(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pzw::Lzrw1KhPack(data));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Lzrw1KhPack)->Arg(1 << 16)->Arg(1 << 20);

void BM_LzhPack(benchmark::State& state) {
    auto data = SampleData(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(pzw::LzhPack(data));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LzhPack)->Arg(1 << 16)->Arg(1 << 20);

// Argument 0 picks Lzrw1Kh, 1 picks Lzh. Packing happens once before the loop, and the rate counts
// unpacked bytes, so the two can be compared however small each packs.
void BM_Unpack(benchmark::State& state) {
    auto data = SampleData(1 << 20);
    const bool lzh = state.range(0) == 1;
    auto packed = lzh ? pzw::LzhPack(data) : pzw::Lzrw1KhPack(data);
    for (auto _ : state) {
        auto r = lzh ? pzw::LzhUnpack(packed.data(), packed.size(), data.size())
                     : pzw::Lzrw1KhUnpack(packed.data(), packed.size(), data.size());
        benchmark::DoNotOptimize(r);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_Unpack)->Arg(0)->Arg(1);

void BM_PropertyListRoundTrip(benchmark::State& state) {
    pzw::TPropertyList list(nullptr);
    // Each pass adds two items, so argument 1000 gives 2000. Text IDs run from -1 to -1000 and
    // number IDs from -100000 to -100999, so they don't meet.
    for (int i = 0; i < state.range(0); ++i) {
        auto* t = static_cast<pzw::TPr_Text*>(
            list.NewItem(-1 - i, "Eigenschaft " + std::to_string(i), pzw::TPropertyKind::pkText));
        t->SetValue_Text("Wert " + std::to_string(i));
        static_cast<pzw::TPr_Double*>(list.NewItem(-100000 - i, "Zahl", pzw::TPropertyKind::pkDouble))
            ->SetValue_Double(i * 0.5);
    }
    for (auto _ : state) {
        pzw::TByteStream s;
        s.Reserve(static_cast<std::size_t>(list.SaveSize()));
        list.SaveTo_MemoryStream(s, 17);
        // The load reads the stream just written, so the position is set back first; both calls
        // pass the same 17.
        s.SetPosition(1);
        pzw::TPropertyList back(nullptr);
        back.LoadFrom_MemoryStream(s, 17);
        benchmark::DoNotOptimize(back.Count());
    }
}
BENCHMARK(BM_PropertyListRoundTrip)->Arg(100)->Arg(1000);

}  // namespace
