// The joint-shear check of an element slab as the calculation runs it: the quick answer of every
// search step (IsElementdeckeOk) and the full check with its perimeters r1 to r4 and the profile
// of vEd over the radius (per accepted candidate and on the result page).
#include <benchmark/benchmark.h>

#include "design/calculation_elementdecke.h"
#include "design/design_registration.h"
#include "parameter/model/beton.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {
namespace {

// The design classes, registered once as the program does at start-up.
[[maybe_unused]] const bool gDesignClasses = (RegisterDesignClasses(), true);

// An element slab over an interior column 400 x 400 (d = 200, C30/37, Vd = 700 kN) with both
// lattice girders and a result of eight strings reaching 450 mm.
struct TFixture {
    TFixture() {
        TLengthValue::GlobalUnit = lu_mm;
        pos.Initialize();
        TLengthValue::GlobalUnit = lu_mm;
        TCustomStuetze& s = *pos.FStuetze;
        s.FTyp = stEckig;
        s.FA.SetValueAndUnit(400, lu_mm, true);
        s.FB.SetValueAndUnit(400, lu_mm, true);
        s.FRaender = {};
        TCustomBeton& b = *pos.FBeton;
        b.FBauteilposition = btElementDecke;
        b.FBetonGuete = bgC30_37;
        b.FNutzhoehe_dx.SetValueInGlobalUnit(200, true);
        b.FNutzhoehe_dy.SetValueInGlobalUnit(200, true);
        dynamic_cast<TLoadEU&>(*pos.FLoad).FVd = 700;
        TElementdecke& e = *pos.FElementdecke;
        e.FBetonOberflaeche = botRau;
        e.FECMode = ecPure;
        e.Fz = 180;
        for (TGittertraeger* g : {e.FMontagegittertraeger.get(), e.FSchubgittertraeger.get()}) {
            g->FEnable = true;
            g->FDurchmesserDiagonalstab = 7;
            g->FAbstandDiagonalen = 200;
            g->FAbstandGittertraeger = 600;
            g->FNeigungswinkel = 45;
            g->FDiagonalstabStreckgrenze = 500;
        }
        R.Fbeta = 1.1;
        R.FErsterAbstand.SetValueInGlobalUnit(100, true);
        for (int i = 0; i < 8; ++i) {
            TSchienenstrang* st = R.Stranglist()->NewStrang(leaAngular);
            TAnkerschiene* rail = st->SchienenList().NewRail(st);
            rail->FLength = 500;
            rail->AnkerList().NewAnker()->FPosition = 450;
        }
        pzw.da = TLengthValue(10, lu_mm);
        pzw.fyk = TStressValue(500, su_N_mm2);
    }
    TPZWPosition pos{bvEC2};
    TResultEC2 R;
    catalogue::TAnchorEUDB pzw;
};

void BM_IsElementdeckeOk(benchmark::State& state) {
    TFixture f;
    for (auto _ : state) benchmark::DoNotOptimize(IsElementdeckeOk(f.pos, f.pzw, f.R));
}
BENCHMARK(BM_IsElementdeckeOk);

// Arg 0: the default searches on a fresh object per call; Arg 1: the reference walk of one
// millimetre per step, fresh per call; Arg 2: the default searches on one object for every call,
// as the calculation runs the check over the products of a position (the perimeters kept).
void BM_CalcElementdecke(benchmark::State& state) {
    TFixture f;
    TCalculation_ElementDecke reused;
    TElementdeckenResult E;
    for (auto _ : state) {
        if (state.range(0) == 2) {
            reused.Calc(f.pos, f.pzw, f.R, E);
        } else {
            TCalculation_ElementDecke c;
            c.SetStepwiseSearch(state.range(0) == 1);
            c.Calc(f.pos, f.pzw, f.R, E);
        }
        benchmark::DoNotOptimize(E.Fr4);
    }
    state.counters["profile"] = static_cast<double>(E.Fbetavalues->Count());
}
BENCHMARK(BM_CalcElementdecke)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pzw
