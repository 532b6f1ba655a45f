#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "parameter/model/custom_rundschnitt.h"
#include "parameter/perimeter_fixtures.h"

namespace pzw {
namespace {

using testing::TWalkRundschnitt;

// Length of the pieces of gap kinds (u() counts only regular ones).
double GapLength(const TCustomRundschnitt& r) {
    double sum = 0;
    for (const auto& s : r.List())
        if (s->Typ() == rtRegularGap) sum += s->P1().Distance(s->P2());
    return sum;
}

// A 400 x 400 column, perimeter at 200: the straight sides are at +-400.
TEST(RundschnittCuts, OpeningAcrossZeroCutsBothSides) {
    for (const bool splitAtAxes : {false, true}) {
        TWalkRundschnitt w;
        w.InitRechteck(400, 400, 200, splitAtAxes);
        const double uncut = w.u();
        TAussparungList gaps;
        gaps.NewRect({450, 0, 0}, 200, 200);  // seen within +-atan(100 / 350) of the x axis
        w.IntersectGaps(gaps, {}, true, false);
        EXPECT_TRUE(gaps[0].Valid());
        // The shadow on x = 400 reaches y = +-400 * 100 / 350.
        EXPECT_NEAR(GapLength(w), 800.0 / 3.5, 1e-9) << splitAtAxes;
        EXPECT_NEAR(w.u(), uncut - 800.0 / 3.5, 1e-9) << splitAtAxes;
        EXPECT_NEAR(w.GetSummeWinkel(), 2 * std::atan(1.0 / 3.5) * 180 / M_PI, 1e-9) << splitAtAxes;
        for (const auto& s : w.List()) {
            if (s->Typ() == rtRegularGap) {
                EXPECT_NEAR(s->P1().x, 400, 1e-9);
            }
        }
    }
}

TEST(RundschnittCuts, OpeningAtMidSideGivesThreeContiguousPieces) {
    TWalkRundschnitt w;
    w.InitRechteck(400, 400, 200, false);
    TAussparungList gaps;
    gaps.NewRect({0, 450, 0}, 200, 200);
    w.IntersectGaps(gaps, {}, true, false);
    ASSERT_EQ(w.Count(), 10);
    int gapIndex = -1;
    for (int i = 0; i < w.Count(); ++i)
        if (w.Item(i).Typ() == rtRegularGap) gapIndex = i;
    ASSERT_GT(gapIndex, 0);
    ASSERT_LT(gapIndex, w.Count() - 1);
    const auto& before = w.Item(gapIndex - 1);
    const auto& gap = w.Item(gapIndex);
    const auto& after = w.Item(gapIndex + 1);
    const double x = 400.0 / 3.5;
    EXPECT_NEAR(before.P1().x, 200, 1e-9);
    EXPECT_NEAR(before.P2().x, x, 1e-9);
    EXPECT_NEAR(gap.P1().x, x, 1e-9);
    EXPECT_NEAR(gap.P2().x, -x, 1e-9);
    EXPECT_NEAR(after.P1().x, -x, 1e-9);
    EXPECT_NEAR(after.P2().x, -200, 1e-9);
    EXPECT_EQ(before.Typ(), rtRegular);
    EXPECT_EQ(after.Typ(), rtRegular);
}

// The section at 6d decides the flags: the opening must overlap the enclosed area, with a steel
// head it must keep off the head, and at a wall corner its centre must not lie in the first
// quadrant. A valid opening is cut into the perimeter, an invalid one leaves it whole.
TEST(RundschnittCuts, ValidityAtTheSection6d) {
    TStahlpilzInfo head;
    head.IsVorhanden = true;
    head.Points = {{-600, -600, 0}, {600, -600, 0}, {600, 600, 0}, {-600, 600, 0}};
    const struct {
        const char* what;
        TPoint3D centre;
        bool withHead, wallCorner;
        bool valid;
    } cases[] = {
        {"inside the section", {500, 0, 0}, false, false, true},
        {"outside the section", {3000, 0, 0}, false, false, false},
        {"inside, on the head", {500, 0, 0}, true, false, false},
        {"inside, beside the head", {0, 800, 0}, true, false, true},
        {"across the section line", {1000, 0, 0}, false, false, true},
        {"wall corner, first quadrant", {500, 500, 0}, false, true, false},
        {"wall corner, second quadrant", {-500, 500, 0}, false, true, true},
        {"wall corner, fourth quadrant", {500, -500, 0}, false, true, true},
        {"wall corner, on the y axis", {0, 500, 0}, false, true, true},
    };
    for (const auto& c : cases) {
        TCustomRundschnitt k;
        k.InitKreis(0, 1000);
        const double uncut = k.u();
        TAussparungList gaps;
        gaps.NewCircle(c.centre, 200);
        k.IntersectGaps(gaps, c.withHead ? head : TStahlpilzInfo{}, true, c.wallCorner);
        EXPECT_EQ(gaps[0].Valid(), c.valid) << c.what;
        EXPECT_EQ(k.u() < uncut - 1, c.valid) << c.what;
    }
}

TEST(RundschnittCuts, OtherSectionsCutByTheFlagAsItStands) {
    TCustomRundschnitt k;
    k.InitKreis(0, 1000);
    TAussparungList gaps;
    gaps.NewCircle({5000, 0, 0}, 200);  // far outside: cut only by its flag
    gaps[0].FValid = true;
    k.IntersectGaps(gaps, {}, false, false);
    EXPECT_TRUE(gaps[0].Valid());
    EXPECT_LT(k.u(), 2 * M_PI * 1000 - 1);
}

// An arc is split only where both sector bounds cross it farther than 1e-6 from its ends: a
// triangle seen from just above 90 to about 118 degrees (its first bound crossing the arc at
// 1e-7 from the arc's start) leaves the circle of four quarter arcs as it was.
TEST(RundschnittCuts, ArcBoundNearItsStartLeavesTheArcWhole) {
    TCustomRundschnitt k;
    k.InitKreis(0, 1000);
    TAussparungList gaps;
    TAussparung& t = *gaps.NewAussparung();
    t.FList.Add({-1e-7, 500, 0});
    t.FList.Add({-3e-7, 1500, 0});
    t.FList.Add({-800, 1500, 0});
    k.IntersectGaps(gaps, {}, true, false);
    EXPECT_TRUE(gaps[0].Valid());
    EXPECT_EQ(k.Count(), 4);
    EXPECT_NEAR(k.u(), 2 * M_PI * 1000, 1e-6);
}

// An arc with both bounds inside is cut into three, the middle one the gap.
TEST(RundschnittCuts, ArcWithTheSectorInsideIsSplitInThree) {
    TCustomRundschnitt k;
    k.InitKreis(0, 1000);
    TAussparungList gaps;
    TAussparung& t = *gaps.NewAussparung();
    const auto at = [](double r, double deg) { return ZeroPoint3D.NewPointPolar(r, deg); };
    t.FList.Add(at(500, 20));
    t.FList.Add(at(1500, 20));
    t.FList.Add(at(1500, 50));
    k.IntersectGaps(gaps, {}, true, false);
    EXPECT_EQ(k.Count(), 6);
    EXPECT_NEAR(k.u(), 2 * M_PI * 1000 * (330.0 / 360.0), 1e-6);
    EXPECT_NEAR(k.GetSummeWinkel(), 30, 1e-9);
}

// Many openings in front of a circular perimeter (four quarter arcs about the origin, which is
// also the rail-axis centre): the pieces in shadow are exactly those seen through some opening,
// so the gap angle is the measure of the union of the openings' sectors and the counted length
// R (2 pi - union). The sectors and their union are worked out here from the corners of the
// rectangles (atan2 of each corner, the interval from the smallest to the largest direction, one
// turn lower for a rectangle across the positive x axis), independently of the perimeter code.
struct TRectOpening {
    double X, Y, W, H;
};

// The directions (degrees) a rectangle covers seen from the origin.
std::pair<double, double> SectorSeenFromOrigin(const TRectOpening& r) {
    std::vector<double> a;
    for (const double dx : {-r.W / 2, r.W / 2})
        for (const double dy : {-r.H / 2, r.H / 2}) a.push_back(std::atan2(r.Y + dy, r.X + dx) * 180 / M_PI);
    const bool acrossPositiveX = r.X - r.W / 2 > 0 && r.Y - r.H / 2 < 0 && r.Y + r.H / 2 > 0;
    if (!acrossPositiveX)
        for (double& x : a)
            if (x < 0) x += 360;
    return {*std::min_element(a.begin(), a.end()), *std::max_element(a.begin(), a.end())};
}

// The measure (degrees) of the union of sectors on the circle.
double UnionMeasure(std::vector<std::pair<double, double>> aSectors) {
    std::vector<std::pair<double, double>> parts;
    for (const auto& [s, e] : aSectors) {
        if (s < 0) {
            parts.emplace_back(s + 360, 360);
            parts.emplace_back(0, e);
        } else {
            parts.emplace_back(s, e);
        }
    }
    std::sort(parts.begin(), parts.end());
    double total = 0, from = 0, to = -1;
    for (const auto& [s, e] : parts) {
        if (s > to) {
            if (to > from) total += to - from;
            from = s;
            to = e;
        } else {
            to = std::max(to, e);
        }
    }
    if (to > from) total += to - from;
    return total;
}

TEST(RundschnittCuts, ManyOpeningsCutWhatIsSeenThroughAnyOfThem) {
    constexpr double R = 1000;
    std::mt19937 random(77);
    std::uniform_real_distribution<double> angle(0, 2 * M_PI), distance(1200, 1600), size(20, 120);
    struct TCase {
        const char* What;
        std::vector<TRectOpening> Openings;
    };
    std::vector<TCase> cases{
        {"two apart", {{0, 1300, 100, 100}, {-1300, 0, 100, 100}}},
        {"overlapping shadows", {{0, 1300, 200, 100}, {120, 1400, 200, 100}}},
        {"one shadow inside another", {{0, 1300, 400, 100}, {0, 1500, 60, 60}}},
        {"across the positive x axis", {{1300, 0, 100, 300}, {1300, 200, 100, 200}}},
        {"across the ends of a quarter arc", {{1300, 1300, 300, 300}, {0, -1300, 300, 100}}},
    };
    TCase many{"1,000 at random", {}};
    for (int i = 0; i < 1000; ++i) {
        const double a = angle(random), d = distance(random);
        many.Openings.push_back({d * std::cos(a), d * std::sin(a), size(random), size(random)});
    }
    cases.push_back(many);
    for (const TCase& c : cases) {
        TWalkRundschnitt w;
        TCustomRundschnitt::AddKreis(w, 2 * R, 0);
        TAussparungList gaps;
        std::vector<std::pair<double, double>> sectors;
        for (const TRectOpening& r : c.Openings) {
            gaps.NewRect({r.X, r.Y, 0}, r.W, r.H);
            sectors.push_back(SectorSeenFromOrigin(r));
        }
        // Outside the circle: cut by their flags, which a new opening has set.
        w.IntersectGaps(gaps, {}, false, false);
        const double shadow = UnionMeasure(sectors);
        EXPECT_NEAR(w.GetSummeWinkel(), shadow, 1e-6) << c.What;
        EXPECT_NEAR(w.u(), R * (2 * M_PI - shadow * M_PI / 180), 1e-6) << c.What;
        // The pieces follow each other round the circle, end to start.
        for (int i = 0; i < w.Count(); ++i)
            EXPECT_LT(w.Item(i).P2().Distance(w.Item((i + 1) % w.Count()).P1()), 1e-6) << c.What << " " << i;
    }
}

}  // namespace
}  // namespace pzw
