/*
 * Times three jobs on the position model: saving a filled position to bytes, loading it from those
 * bytes, and building and duplicating a project's positions. Save and load share one builder, so
 * they handle the same content, and the load's input comes from the save path itself. The base
 * classes are registered while the program's globals are initialised, before a benchmark creates
 * its first position.
 */
#include <benchmark/benchmark.h>

#include "parameter/model/project.h"
#include "parameter/seams/code_classes.h"

namespace pzw {
namespace {

// The model alone (the design layer lies above): every code gets the base classes.
[[maybe_unused]] const bool gBaseClasses = (TCodeClasses::RegisterBaseClasses(), true);

// An SIA 262:2013 position with a steel head, openings, bars and a calculated result with
// eight strings of two rails.
std::unique_ptr<TPZWPosition> FullPosition() {
    auto p = std::make_unique<TPZWPosition>(bvSIA262_2013);
    p->UpdateUnitSystem();
    p->Initialize();
    p->FNumber = "Achse C/7";
    p->FStuetze->FA.SetValueAndUnit(450, lu_mm, true);
    p->FStuetze->FB.SetValueAndUnit(300, lu_mm, true);
    for (int i = 0; i < 4; ++i) p->FBeton->FAussparungen.NewCircle(TPoint3D{800.0 + 300 * i, 600, 0}, 150);
    p->FBewehrung->FStabbewehrung = true;
    p->FStahlpilz->FIsChecked = true;
    TCustomResultEU* result = p->FResultList->NewResult(bvSIA262_2013, 450, 300, stEckig, 240);
    result->FResultKind = rkPZWErforderlich;
    for (int s = 0; s < 8; ++s) {
        TSchienenstrang* strang = result->Stranglist()->NewStrang(leaHalfOrthogonal);
        strang->FAngle = 45.0 * s;
        for (int r = 0; r < 2; ++r) {
            TAnkerschiene* rail = strang->SchienenList().NewRail(strang);
            // The two rails lie end to end, 100 to 700 and 700 to 1300. Four studs at 0, 150, 300
            // and 450 on each make 64 for the whole result.
            rail->FStart = 100.0 + 600 * r;
            rail->FLength = 600;
            for (int a = 0; a < 4; ++a) rail->AnkerList().NewAnker()->FPosition = 150.0 * a;
        }
    }
    p->FResultList->SetCurrentResult(result);
    return p;
}

void BM_PositionSaveToBytes(benchmark::State& state) {
    auto p = FullPosition();
    std::size_t size = 0;
    for (auto _ : state) {
        TBytes bytes = p->SaveToBytes();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_PositionSaveToBytes);

void BM_PositionLoadFromBytes(benchmark::State& state) {
    const TBytes bytes = FullPosition()->SaveToBytes();
    for (auto _ : state) {
        // A fresh position per pass keeps earlier loads out of the result, and its construction
        // and destruction are part of the time.
        TPZWPosition p;
        benchmark::DoNotOptimize(p.LoadFromBytes(bytes));
    }
}
BENCHMARK(BM_PositionLoadFromBytes);

// Fifty positions of alternating codes built, then every one duplicated.
void BM_ProjectFiftyPositionsBuiltAndCopied(benchmark::State& state) {
    const TBemessungsvorschriftPZW codes[] = {bvEC2, bvSIA262_2013, bvACI318_11_SI};
    for (auto _ : state) {
        TProject project;
        // With i % 3 the first two codes get 17 positions each and the third 16.
        for (int i = 0; i < 50; ++i) project.FPositions->NewPosition(codes[i % 3])->FAnzahl = i + 1;
        // The bound stays at 50 rather than the growing count, so the loop ends although each call
        // adds a position.
        for (int i = 0; i < 50; ++i) project.FPositions->DuplicatePosition(*(*project.FPositions)[i]);
        benchmark::DoNotOptimize(project.FPositions->Count());
    }
}
BENCHMARK(BM_ProjectFiftyPositionsBuiltAndCopied)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
