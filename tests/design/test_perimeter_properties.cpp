/*
 * Checks geometric rules of control perimeters on random supports instead of fixed numbers.
 * Cutting by openings must keep the lengths, mirroring twice or turning four times must lead back
 * to the start, and an unreduced perimeter must match the closed formula for an offset rectangle.
 * The first two tests draw their perimeters from RandomPerimeter, which mixes support kinds, slab
 * edges and design codes; the last one sizes its own columns so that no reduction applies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "design/rundschnitt_ec2.h"
#include "design/rundschnitt_us.h"
#include "parameter/model/beton.h"
#include "parameter/model/stuetze.h"
#include "perimeter_test_util.h"

namespace pzw {
namespace {

class PerimeterProperties : public PerimeterTest<TRundschnittEC2> {
  protected:
    // The base fixture is set up first; the US slab is added because two of the four builders in
    // RandomPerimeter read it in place of a depth and a distance.
    void SetUp() override {
        PerimeterTest::SetUp();
        InitUSSlab(FSlab);
    }
    // A random support of a random kind beside random edges, built by a random code's builder.
    std::unique_ptr<TCustomRundschnitt> RandomPerimeter(std::mt19937_64& g) {
        std::uniform_real_distribution<double> size(150, 1500), dist(0, 800), depth(120, 400);
        std::uniform_int_distribution<int> typ(0, 6), code(0, 3), edges(0, 15);
        TStuetzeEC2 s;
        const double A = size(g), B = size(g);
        TStuetzeRaenderSet set;
        const int e = edges(g);
        // The number from 0 to 15 is read as four bits, one for each edge, so every combination
        // from none to all four is equally likely; 5 includes the edges with the values 0 and 2.
        for (int i = 0; i < 4; ++i) {
            if (e & (1 << i)) set.Include(static_cast<TStuetzeRandType>(i));
        }
        const auto t = static_cast<TStuetzentyp>(typ(g));
        Dimension(s, t, A, t == stRund ? A : B, size(g), set, dist(g), dist(g));
        // The distance runs from 0.5 d to 6 d. It is drawn before the code is chosen, and the two
        // US cases leave it unused.
        const double d = depth(g), R = 2 * d * std::uniform_real_distribution<double>(0.25, 3)(g);
        switch (code(g)) {
            case 0:
                return Build<TRundschnittEC2>(s, d, R);
            case 1:
                return Build<TRundschnittSIA2013>(s, d, R);
            case 2: {
                auto r = std::make_unique<TRundschnittUS>();
                r->InitRundschnittInnen(s, FSlab);
                return r;
            }
            default: {
                auto r = std::make_unique<TRundschnittUS>();
                r->InitRundschnitt10h(s, FSlab);
                return r;
            }
        }
    }
    TBetonUS FSlab;
};

// Cutting by openings only re-labels pieces: for each kind, its length and that of its gap
// kind add up to the kind's length before the cut.
TEST_F(PerimeterProperties, CutsKeepTheGeometry) {
    std::mt19937_64 g(17);
    std::uniform_real_distribution<double> pos(-2500, 2500), size(50, 900);
    std::uniform_int_distribution<int> count(1, 6), shape(0, 1);
    const TRundschnitttyp kinds[3][2] = {
        {rtRegular, rtRegularGap}, {rtEdge, rtEdgeGap}, {rtDivider, rtDividerGap}};
    for (int trial = 0; trial < 300; ++trial) {
        auto r = RandomPerimeter(g);
        double before[3];
        // Gaps that the builder has already made are counted in, since the cut may only move
        // length between a kind and its gap kind.
        for (int k = 0; k < 3; ++k) before[k] = LengthOf(*r, kinds[k][0]) + LengthOf(*r, kinds[k][1]);
        const double u = r->u();
        TAussparungList gaps;
        for (int i = count(g); i > 0; --i) {
            if (shape(g))
                gaps.NewRect({pos(g), pos(g), 0}, size(g), size(g));
            else
                gaps.NewCircle({pos(g), pos(g), 0}, size(g));
        }
        // Every seventh trial, starting with the first, sets the last argument, so both of its
        // values are covered.
        r->IntersectGaps(gaps, {}, true, trial % 7 == 0);
        for (int k = 0; k < 3; ++k) {
            const double after = LengthOf(*r, kinds[k][0]) + LengthOf(*r, kinds[k][1]);
            // The tolerance is relative for long perimeters but never below 1e-6, so a kind that
            // does not occur, with length 0, can still be compared.
            ASSERT_NEAR(after, before[k], 1e-6 * std::max(1.0, before[k]))
                << "trial " << trial << " kind " << k;
        }
        // Openings may shorten the effective length u or leave it alone, but may not add to it.
        ASSERT_LE(r->u(), u + 1e-6) << "trial " << trial;
    }
}

TEST_F(PerimeterProperties, MirrorTwiceAndFourQuarterTurnsGiveTheIdentity) {
    std::mt19937_64 g(4);
    // Pieces are compared index by index, so the order and the direction of each piece must come
    // back too, not just the overall shape. A failed ASSERT leaves only this lambda, and the
    // remaining trials still run.
    const auto same = [](const TCustomRundschnitt& a, const TCustomRundschnitt& b, int trial) {
        ASSERT_EQ(a.Count(), b.Count()) << trial;
        for (int i = 0; i < a.Count(); ++i) {
            const auto &x = a.Item(i), &y = b.Item(i);
            ASSERT_TRUE(x.P1().Equals(y.P1(), 1e-6f)) << trial << " " << i;
            ASSERT_TRUE(x.P2().Equals(y.P2(), 1e-6f)) << trial << " " << i;
            ASSERT_TRUE(x.MittelPunkt().Equals(y.MittelPunkt(), 1e-6f)) << trial << " " << i;
            ASSERT_EQ(x.Typ(), y.Typ());
            ASSERT_NEAR(x.Radius(), y.Radius(), 1e-9);
        }
    };
    for (int trial = 0; trial < 100; ++trial) {
        const auto original = RandomPerimeter(g);
        auto mirrored = std::make_unique<TRundschnittEC2>(), turned = std::make_unique<TRundschnittEC2>();
        for (const auto& s : original->List()) {
            // Each piece is copied, because Mirror and Rotate change the pieces in place and the
            // original is needed for the comparison. The copies sit in an EC2 perimeter whichever
            // builder made them.
            mirrored->FList.push_back(std::make_unique<TRundschnittabschnitt>(*s));
            turned->FList.push_back(std::make_unique<TRundschnittabschnitt>(*s));
        }
        mirrored->Mirror();
        mirrored->Mirror();
        for (int i = 0; i < 4; ++i) turned->Rotate(90);
        same(*original, *mirrored, trial);
        same(*original, *turned, trial);
        EXPECT_NEAR(turned->u(), original->u(), 1e-9 * std::max(1.0, original->u()));
    }
}

// Without reduction the inner perimeter is the boundary of the column offset by R.
TEST_F(PerimeterProperties, UnreducedInnerPerimeterIsTheOffsetOutline) {
    std::mt19937_64 g(2013);
    std::uniform_real_distribution<double> size(150, 1200), ratio(1, 2), dist(0, 1200);
    for (int trial = 0; trial < 200; ++trial) {
        // The longer side is at most twice the shorter one, since the Eurocode counts no more than
        // that; beyond it the perimeter would be cut at any depth. Odd trials make B the longer
        // side, even ones A.
        const double A = size(g), B = A * (trial % 2 ? ratio(g) : 1 / ratio(g)), R = dist(g);
        // d large enough that neither code shortens a side.
        const double d = std::max(A, B) / 3 * 1.01;
        TStuetzeEC2 s;
        Dimension(s, stEckig, A, B);
        // Four straight sides plus four quarter circles give the length, and the rectangle plus
        // four side strips plus one full circle the area. For A = B = 300 and R = 400 that is 1200
        // + 2513.3 = 3713.3 mm and 90000 + 480000 + 502655 = 1072655 mm2.
        const double u = 2 * (A + B) + 2 * kPiD * R, area = A * B + 2 * (A + B) * R + kPiD * R * R;
        for (const auto& r : {std::unique_ptr<TCustomRundschnitt>(Build<TRundschnittEC2>(s, d, R)),
                              std::unique_ptr<TCustomRundschnitt>(Build<TRundschnittSIA2013>(s, d, R))}) {
            // A divider would mean that a side was shortened, and then the formulas above would no
            // longer apply.
            ASSERT_EQ(CountOf(*r, rtDivider), 0) << trial;
            ASSERT_NEAR(r->u(), u, 1e-9 * u) << trial;
            ASSERT_NEAR(r->A(), area, 1e-5 * area) << trial;
        }
    }
}

}  // namespace
}  // namespace pzw
