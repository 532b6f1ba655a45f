// Invariants of the laid strings over random columns, perimeter gaps, depths and placing types.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "design/rundschnitt_ec2.h"
#include "design/verlegeabschnitt_angular.h"
#include "design/verlegeabschnitt_halforthogonal.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"
#include "parameter/seams/catalogue_access.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

// Lays strings of studs by the angular and the half-orthogonal method around the same perimeter
// and checks rules that hold whatever the exact layout is. For both methods the perimeter must be
// handed over before strings are counted or added, and VerlegeSchienen comes last because it fills
// the list that is checked.
class LayoutProperties : public PerimeterTest<TRundschnittEC2> {
  protected:
    // j is the joint width. The embedment depth is set to 0 so that d is the full depth in both
    // directions.
    void SetDepth(double d, double j) {
        FBeton.FNutzhoehe_dx.SetValueAndUnit(d, lu_mm, true);
        FBeton.FNutzhoehe_dy.SetValueAndUnit(d, lu_mm, true);
        FBeton.FFugenbreite.SetValueAndUnit(j, lu_mm, true);
        FBeton.FEinbindetiefe.SetValueAndUnit(0, lu_mm, true);
    }
    // Every string: studs strictly outward from the string's reference point, each rail starting
    // where the previous one ends.
    static void ExpectWellFormed(const TCustomSchienenstrangList& aStraenge, const std::string& aCase) {
        for (const auto& st : aStraenge.FItems) {
            // A negative end marks that no rail has been seen yet, so the first rail may start
            // anywhere from 0 on. last is not reset between rails, so the first stud of a rail
            // must also lie beyond the last stud of the rail before it.
            double end = -1;
            double last = -1e300;
            for (const auto& rail : st->SchienenList().FItems) {
                if (end >= 0) {
                    EXPECT_NEAR(rail->FStart, end, 1e-9) << aCase;
                }
                end = rail->FStart + rail->FLength;
                for (const auto& a : rail->AnkerList().FItems) {
                    // FPosition counts from the start of its own rail; adding FStart makes studs
                    // of different rails comparable.
                    const double at = rail->FStart + a->FPosition;
                    EXPECT_GT(at, last) << aCase;
                    last = at;
                }
            }
        }
    }
    catalogue::TAnchorEUDB FPZW;
};

TEST_F(LayoutProperties, StringsAreWellFormedForRandomColumnsAndGaps) {
    // The fixed seed makes a failing case come back on the next run of the same build. Any draw
    // added or moved inside the loop changes all the cases after it.
    std::mt19937 rng(20261217);
    std::uniform_int_distribution<int> side(200, 900), depth(150, 450), joint(0, 20), studs(2, 12), c(2, 3),
        va(0, 3), strings(4, 16), gaps(0, 3);
    FPZW.dk = TLengthValue(25, lu_mm);
    for (int run = 0; run < 60; ++run) {
        const double A = side(rng), B = side(rng), d = depth(rng);
        const int n = studs(rng), C = c(rng), count = strings(rng);
        const auto art = static_cast<TVerlegeart>(va(rng));
        SetDepth(d, joint(rng));
        TStuetzeEC2 s;
        Dimension(s, stEckig, A, B);
        auto r = Build(s, d, 2 * d);
        // The range depends on the number of pieces in this perimeter, so it is set up anew in
        // each run; the perimeter must have at least one piece, or Count() - 1 would wrap around.
        std::uniform_int_distribution<std::size_t> seg(0, r->FList.Count() - 1);
        // Up to three pieces become gaps whatever kind they were; the same piece may be drawn
        // twice, which leaves fewer gaps.
        for (int g = gaps(rng); g > 0; --g) r->FList[seg(rng)]->SetTyp(rtRegularGap);
        const std::string name = "A " + std::to_string(A) + " B " + std::to_string(B) + " d " +
                                 std::to_string(d) + " n " + std::to_string(n) + " C " + std::to_string(C) +
                                 " va " + std::to_string(art);
        TResultEC2 R;
        // Both limits grow with the depth, so thin and thick slabs are tested in the same
        // proportion, for example 450 mm at d = 150.
        R.FMaxAnkerabstand = 3 * d;
        R.Fls.SetValueAndUnit(3 * d, lu_mm, true);

        TVerlegeabschnittlistAngularEC2 angular(
            TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
        angular.InitializeRundschnitt(*r, s, count, true);
        angular.CalcAnzahlProAbschnitt(count);
        TCustomSchienenstrangList straenge;
        angular.VerlegeSchienen(FPZW, straenge, FBeton, s, nullptr, R, alAufrunden, false, 0, art, bvEC2, n,
                                C);
        ExpectWellFormed(straenge, name);
        EXPECT_GE(R.FBereichD, R.FBereichC) << name;
        // Every string of the angular layout must carry exactly the n studs asked for, whatever
        // number of rails it is split into. The half-orthogonal layout below is not held to this.
        for (const auto& st : straenge.FItems) EXPECT_EQ(st->AnchorCount(), n) << name;

        TVerlegeabschnittlistHalfOrthogonalSIA halfOrthogonal(
            TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
        halfOrthogonal.InitializeRundschnitt(*r, s, false, nullptr, true);
        halfOrthogonal.AddInitRails();
        // Growth ends: each step adds a string or answers an error, and the strips are finite.
        for (int step = 0; step < 200 && halfOrthogonal.AddRails(hotStatic, &R, 0, d) == hotOK; ++step) {
        }
        halfOrthogonal.VerlegeSchienen(FPZW, straenge, FBeton, s, nullptr, R, alAufrunden, art, bvSIA, n, C);
        ExpectWellFormed(straenge, name);
        EXPECT_GE(R.FBereichD, R.FBereichC) << name;
    }
}

// Every string as (direction in [0, 360), reference point, start distance), after turning the
// layout by a quarter turn when asked; rounded so that equal strings compare equal.
using TStringKey = std::tuple<long long, long long, long long, long long>;
// A set is used because a quarter turn changes the order of the strings but not which ones exist.
// Lengths and angles are keyed in millionths, so rounding noise does not make equal strings
// differ.
std::set<TStringKey> Strings(const TCustomSchienenstrangList& aStraenge, bool aQuarterTurn) {
    std::set<TStringKey> out;
    for (const auto& st : aStraenge.FItems) {
        double a = std::fmod(st->FAngle + (aQuarterTurn ? 90.0 : 0.0), 360.0);
        // fmod keeps the sign of its argument, so -90 stays -90 and has to be lifted to 270.
        if (a < 0) a += 360;
        // An angle a hair below 360 is the same direction as 0 but would round to 360000000;
        // taking off 360 brings both to the key 0.
        if (a > 360 - 1e-6) a -= 360;
        // A quarter turn maps (x, y) to (-y, x).
        const TPoint3D m = aQuarterTurn ? TPoint3D{-st->FM.y, st->FM.x, 0} : st->FM;
        out.emplace(std::llround(a * 1e6), std::llround(m.x * 1e6), std::llround(m.y * 1e6),
                    std::llround(st->SchienenList()[0]->FStart * 1e6));
    }
    return out;
}

TEST_F(LayoutProperties, InteriorSquareColumnStringsTurnIntoThemselves) {
    FPZW.dk = TLengthValue(20, lu_mm);
    SetDepth(220, 5);
    TResultEC2 R;
    for (double a : {250.0, 400.0, 650.0}) {
        TStuetzeEC2 s;
        Dimension(s, stEckig, a, a);
        auto r = Build(s, 220, 440);
        // A quarter turn moves each string to another place, and only four turns bring it back, so
        // a symmetric layout needs a multiple of four strings.
        for (int count : {4, 8, 12, 16}) {
            TVerlegeabschnittlistAngularEC2 angular(
                TCustomVerlegeabschnittAngularList::ComparerOf<TVerlegeabschnittComparer_Oeffnungswinkel>());
            angular.InitializeRundschnitt(*r, s, count, true);
            angular.CalcAnzahlProAbschnitt(count);
            TCustomSchienenstrangList straenge;
            angular.VerlegeSchienen(FPZW, straenge, FBeton, s, nullptr, R, alAufrunden, false, 0, vaStandard,
                                    bvEC2, 5, 2);
            ASSERT_EQ(straenge.Count(), static_cast<std::size_t>(count));
            EXPECT_EQ(Strings(straenge, false), Strings(straenge, true)) << "angular " << a << " " << count;

            TVerlegeabschnittlistHalfOrthogonalEC2 ho(
                TCustomVerlegeabschnittHalfOrthogonalList::DefaultComparer());
            ho.InitializeRundschnitt(*r, s, false, nullptr, true);
            ho.AddInitRails();
            // One to four growth steps follow the initial strings. The layout must be symmetric
            // after each of these numbers of steps, so a step may not favour one side of the
            // column.
            for (int k = 0; k < count / 4; ++k) ho.AddRails(hotStatic, &R, 0, 220);
            ho.VerlegeSchienen(FPZW, straenge, FBeton, s, nullptr, R, alAufrunden, vaStandard, bvEC2, 5, 2);
            EXPECT_EQ(Strings(straenge, false), Strings(straenge, true))
                << "half-orthogonal " << a << " " << count;
        }
    }
}

}  // namespace
}  // namespace pzw
