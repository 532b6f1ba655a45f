// Building the object tree (constructions with free object IDs and entity handles) and
// exporting it as DXF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "cad/document.h"
#include "cad/dwg_writer.h"
#include "cad/dxf_writer.h"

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
            std::string name = "C";
            name += std::to_string(i);
            TUniversalCADObject& c = group.NewConstruction(name);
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

// The DXF export of a document with n entities (lines and points alternating, on a layer of
// their own, half of them in a second construction), written to a file in the temporary folder:
// the whole SaveToDXF, and the writer's file text alone.
void FillForExport(TCAD_Document& doc, int n) {
    doc.New(true);
    TCAD_Layer* walls = doc.Layers.NewLayer("Walls");
    TUniversalCADObject& second = doc.CurrentGroup->ChildList()->NewConstruction("Second");
    for (int i = 0; i < n; ++i) {
        TCAD_EntityList& list = *(i % 2 ? second.Entities() : doc.CurrentConstruction->Entities());
        const double x = i * 0.25;
        TCAD_Entity* e = i % 4 < 2
                             ? static_cast<TCAD_Entity*>(list.AddLine(0, 1, 0, TPoint3D{0, 0, 1}, 0,
                                                                      TPoint3D{x, 0, 0}, TPoint3D{x, 1.5, 0}))
                             : list.AddPoint(1, 0, TPoint3D{0, 0, 1}, 0, 0, TPoint3D{x, 2, 0});
        e->SetLayerID(walls->ID());
    }
}

void BM_SaveToDXF(benchmark::State& state) {
    TCAD_Document doc;
    FillForExport(doc, static_cast<int>(state.range(0)));
    const std::string file = (std::filesystem::temp_directory_path() / "pzw_bench_export.dxf").string();
    for (auto _ : state) {
        if (doc.SaveToDXF(file, state.range(1) != 0, 13, 0.5) != 0) state.SkipWithError("export failed");
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveToDXF)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The same document as a DWG file of the 2000 format (made from the writer's DXF text).
void BM_SaveToDWG(benchmark::State& state) {
    TCAD_Document doc;
    FillForExport(doc, static_cast<int>(state.range(0)));
    const std::string file = (std::filesystem::temp_directory_path() / "pzw_bench_export.dwg").string();
    for (auto _ : state) {
        if (doc.SaveToDXF(file, state.range(1) != 0, 12, 0.5) != 0) state.SkipWithError("export failed");
    }
    std::filesystem::remove(file);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveToDWG)->Args({10000, 0})->Args({10000, 1})->Unit(benchmark::kMillisecond);

// The pages of the 2004, 2007, 2010 and 2013 formats (save codes 24, 36, 48, 60) made from the DXF
// text of that version, without the file, beside the 2000 format's whole save above. The 2007
// format compresses its pages and codes them with Reed-Solomon words.
void BM_PagedDwg(benchmark::State& state) {
    TCAD_Document doc;
    FillForExport(doc, static_cast<int>(state.range(0)));
    TDxfDocument drawing;
    doc.Floors.SaveToDXF(drawing, false);
    const int code = static_cast<int>(state.range(1));
    const std::string text = drawing.DxfText(code + 1);
    for (auto _ : state) benchmark::DoNotOptimize(DwgFromDxf(text, code).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PagedDwg)
    ->Args({10000, 24})
    ->Args({10000, 36})
    ->Args({10000, 48})
    ->Args({10000, 60})
    ->Unit(benchmark::kMillisecond);

void BM_DxfText(benchmark::State& state) {
    TCAD_Document doc;
    FillForExport(doc, static_cast<int>(state.range(0)));
    TDxfDocument drawing;
    doc.Floors.SaveToDXF(drawing, false);
    for (auto _ : state) benchmark::DoNotOptimize(drawing.DxfText(61).size());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DxfText)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
