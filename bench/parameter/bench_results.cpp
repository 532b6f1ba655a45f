#include <benchmark/benchmark.h>

#include <string>

#include "parameter/results/result_eu.h"

namespace pzw {
namespace {

// A star of strings around the support, one rail of aStuds studs 100 mm apart each; the
// innermost studs of neighbouring strings stay just clear of each other, so every pair is
// examined and nothing collides.
void FillStar(TCustomSchienenstrangList& aList, int aStrings, int aStuds, int aRails = 1,
              const std::string& aAnkertyp = {}) {
    for (int s = 0; s < aStrings; ++s) {
        TSchienenstrang* strang = aList.NewStrang(leaAngular);
        strang->FAngle = 360.0 * s / aStrings;
        strang->FM = TPoint3D{}.NewPointPolar(200.0, strang->FAngle);
        for (int r = 0; r < aRails; ++r) {
            TAnkerschiene* rail = strang->SchienenList().NewRail(strang);
            rail->FStart = 50.0 + 100.0 * aStuds * r;
            rail->FLength = 100.0 * aStuds;
            rail->FAnkertyp = aAnkertyp;
            for (int a = 0; a < aStuds; ++a) {
                TAnker* anker = rail->AnkerList().NewAnker();
                anker->FPosition = 100.0 * a;
                anker->FHeight = 250.0;
                anker->FDurchmesserMax = 30.0;
                anker->FBereich = a < 2 ? beC : beD;
            }
        }
    }
}

void BM_StudCollisionSearch(benchmark::State& state) {
    TCustomSchienenstrangList list;
    FillStar(list, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::vector<TSchienenstrang*> hits;
    for (auto _ : state) {
        hits.clear();
        benchmark::DoNotOptimize(list.HasIntersectionsAnchor(hits));
    }
}
BENCHMARK(BM_StudCollisionSearch)->Args({48, 20})->Args({24, 8})->Unit(benchmark::kMicrosecond);

// The result-list stream: 50 results of 24 strings of 3 rails with 8 studs, written and read
// back.
void BM_ResultStreamRoundTrip(benchmark::State& state) {
    TResultListEU list;
    for (int i = 0; i < 50; ++i) {
        TCustomResultEU* r = list.NewResult(i % 2 ? bvEC2 : bvSIA262_2013, 400, 400, stEckig, 250);
        r->FAnkertyp = "{6F9619FF-8B86-D011-B42D-00C04FC9" + std::to_string(1000 + i) + "}";
        r->FResultKind = rkPZWErforderlich;
        FillStar(*r->Stranglist(), 24, 8, 3, r->FAnkertyp);
    }
    TPersistMemoryStream stream;
    TResultListEU read;
    for (auto _ : state) {
        list.SaveToStream(stream);
        read.Assign(stream);
    }
    state.counters["bytes"] = static_cast<double>(stream.Bytes().size());
}
BENCHMARK(BM_ResultStreamRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
