// Building the object tree: constructions with free object IDs and entity handles.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "cad/document.h"

namespace pzw {
namespace {

// A fresh document's standard group receives n constructions, each with one line, as the
// drawing generator adds them on a rebuild.
void BM_TreeOfConstructions(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TCAD_Document doc;
        doc.New(true);
        TUniversalCADList& group = *doc.CurrentGroup->ChildList();
        for (int i = 0; i < n; ++i) {
            TUniversalCADObject& c = group.NewConstruction("C" + std::to_string(i));
            c.Entities()->AddLine(0, 1, 0, TPoint3D{0, 0, 1}, 0, TPoint3D{0, 0, 0},
                                  TPoint3D{double(i), 1, 0});
        }
        benchmark::DoNotOptimize(doc.FindNextFreeID());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_TreeOfConstructions)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(40000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

}  // namespace
}  // namespace pzw
