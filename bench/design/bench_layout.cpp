// The layout work of one candidate result: building the sectors or strips of an edge column's
// perimeter and laying its strings (what a calculator repeats per candidate and the position per
// edit).
#include <benchmark/benchmark.h>

#include "design/design_registration.h"
#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "parameter/model/beton.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/model/stuetze.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"

namespace pzw {
namespace {

// The design classes, registered once as the program does at start-up.
[[maybe_unused]] const bool gDesignClasses = (RegisterDesignClasses(), true);

// Input for both layout benchmarks: a 400 x 300 column with one edge at 150 mm, its perimeter
// already built, and a result holding the spacing limits. Each benchmark constructs it once before
// its loop, so this setup stays out of the measured time.
struct TFixture {
    TFixture() {
        TLengthValue::GlobalUnit = lu_mm;
        beton.Initialize();
        beton.FNutzhoehe_dx.SetValueAndUnit(220, lu_mm, true);
        beton.FNutzhoehe_dy.SetValueAndUnit(220, lu_mm, true);
        stuetze.Initialize();
        stuetze.FTyp = stEckig;
        stuetze.FA.SetValueAndUnit(400, lu_mm, true);
        stuetze.FB.SetValueAndUnit(300, lu_mm, true);
        stuetze.FRandA.SetValueAndUnit(150, lu_mm, true);
        stuetze.FRaender = TStuetzeRaenderSet{srtOben};
        // Comes after the column and slab values because the perimeter is derived from them. 220
        // matches both effective depths set above, and 440 is 2 x 220.
        rundschnitt.InitRundschnitt(stuetze, beton, 220, 440, false);
        pzw.dk = TLengthValue(25, lu_mm);
        // Both limits are three times the effective depth: 3 x 220 = 660.
        R.FMaxAnkerabstand = 660;
        R.Fls.SetValueAndUnit(660, lu_mm, true);
    }
    TBetonEU beton;
    TStuetzeEC2 stuetze;
    TRundschnittEC2 rundschnitt;
    catalogue::TAnchorEUDB pzw;
    TResultEC2 R;
    TCustomSchienenstrangList straenge;
};

// Each pass rebuilds the sectors from the unchanged perimeter, distributes the 12 strings over
// them and then lays the rails into the fixture's string list.
void BM_AngularSectorsAndStrings(benchmark::State& state) {
    TFixture f;
    TVerlegeabschnittlistAngularEC2 list(
        TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
    for (auto _ : state) {
        list.InitializeRundschnitt(f.rundschnitt, f.stuetze, 12, true);
        list.CalcAnzahlProAbschnitt(12);
        // The count per sector is worked out under the opening-angle order; the laying then takes
        // the sectors by start angle, so the comparer has to change before Sort.
        list.SetComparer(
            TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Startwinkel>());
        list.Sort();
        list.VerlegeSchienen(f.pzw, f.straenge, f.beton, f.stuetze, nullptr, f.R, alAufrunden, true, 4,
                             vaGeteiltOptimiert, bvEC2, 8, 2);
        // Back to the opening-angle order, so that the next pass starts with the same comparer as
        // the first.
        list.SetComparer(
            TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
        benchmark::DoNotOptimize(f.straenge.Count());
    }
}
BENCHMARK(BM_AngularSectorsAndStrings);

void BM_HalfOrthogonalStripsAndStrings(benchmark::State& state) {
    TFixture f;
    TVerlegeabschnittlistHalfOrthogonalEC2 list(TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
    for (auto _ : state) {
        list.InitializeRundschnitt(f.rundschnitt, f.stuetze, false, nullptr, true);
        list.AddInitRails();
        // The four calls have identical arguments, so the number of rounds is fixed and does not
        // depend on a search.
        for (int k = 0; k < 4; ++k) list.AddRails(hotStatic, &f.R, 0, 220);
        list.VerlegeSchienen(f.pzw, f.straenge, f.beton, f.stuetze, nullptr, f.R, alAufrunden,
                             vaGeteiltOptimiert, bvEC2, 8, 2);
        benchmark::DoNotOptimize(f.straenge.Count());
    }
}
BENCHMARK(BM_HalfOrthogonalStripsAndStrings);

}  // namespace
}  // namespace pzw
