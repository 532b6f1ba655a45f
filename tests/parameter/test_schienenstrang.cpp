// Rail strings: counting, searching, the footprint, the collision tests and the spacer count.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "parameter/model/schienenstrang.h"

namespace pzw {
namespace {

// A string at M in direction aAngle with rails of the given (start, length) and one stud per
// entry of aStuds (position from the rail start) on the first rail.
TSchienenstrang* AddStrang(TCustomSchienenstrangList& aList, TPoint3D aM, double aAngle,
                           std::vector<std::pair<double, double>> aRails, std::vector<double> aStuds = {},
                           double aDurchmesser = 30.0) {
    // The list keeps the string; the caller gets a plain pointer that is good while aList lives.
    TSchienenstrang* s = aList.NewStrang(leaAngular);
    s->FM = aM;
    s->FAngle = aAngle;
    for (const auto& [start, length] : aRails) {
        TAnkerschiene* r = s->SchienenList().NewRail(s);
        r->FStart = start;
        r->FLength = length;
    }
    for (double p : aStuds) {
        // First() is null on a string without rails, so a caller that passes studs must pass a
        // rail too. With the rail at 100, a stud at 150 lies 250 from M.
        TAnker* a = s->First()->AnkerList().NewAnker();
        a->FPosition = p;
        a->FDurchmesserMax = aDurchmesser;
    }
    return s;
}

TEST(Schienenstrang, NewStringAndRailDefaults) {
    TCustomSchienenstrangList list;
    TSchienenstrang* s = list.NewStrang(leaHalfOrthogonal);
    EXPECT_TRUE(s->FValid);
    EXPECT_TRUE(s->FStandardschiene);
    EXPECT_EQ(s->FLeistenanordnung, leaHalfOrthogonal);
    EXPECT_EQ(s->First(), nullptr);
    TAnkerschiene* r = s->SchienenList().NewRail(s);
    EXPECT_EQ(r->FParentStrang, s);
    EXPECT_EQ(r->FWidth.GetValueIn(lu_mm), 30.0);
    EXPECT_EQ(r->FHeight.GetValueIn(lu_mm), 3.0);
}

// The diameter picks the rule. For 10, 12 and 16 the count is two per rail plus one for each
// started 500 mm beyond 750 mm of string length: 3 rails give 6, the 700 mm string adds nothing,
// and the 1300 mm string has 550 mm beyond and adds 2, together 8. For 20, 25 and 30 it is one per
// stud, 9. The other diameters tried, 8, 18 and 32, give 0.
TEST(Schienenstrang, AbstandhalterCount) {
    // Lengths 700 mm (one rail) and 1300 mm (two rails), 2 + 3 + 4 studs.
    TCustomSchienenstrangList list;
    AddStrang(list, {}, 0, {{100, 700}}, {0, 100});
    TSchienenstrang* s = AddStrang(list, {}, 90, {{100, 650}, {750, 650}}, {0, 100, 200});
    for (double p : {0.0, 200.0, 400.0, 600.0}) s->Last()->AnkerList().NewAnker()->FPosition = p;
    struct {
        double Durchmesser;
        int Expected;
    } cases[] = {{12, 2 * 3 + 0 + 2}, {10, 8}, {16, 8}, {25, 9}, {20, 9}, {30, 9}, {18, 0}, {8, 0}, {32, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(list.AbstandhalterCount(c.Durchmesser), c.Expected) << c.Durchmesser;
}

TEST(Schienenstrang, AbstandhalterCountOnAnExactLength) {
    // Seven rails of 1250/7 mm make a string of 1250 mm (the sum gives 1250.0000000000002): 500 mm
    // beyond 750 mm take one spacer more, 2 x 7 + 1.
    TCustomSchienenstrangList list;
    std::vector<std::pair<double, double>> rails(7, {0.0, 1250.0 / 7});
    AddStrang(list, {}, 0, rails);
    // Rounding 500.0000000000002 / 500 straight up would give 2 and a total of 16, so the count
    // has to absorb the rounding error of the sum.
    EXPECT_EQ(list.AbstandhalterCount(12), 15);
}

TEST(Schienenstrang, EmptyListAnswers) {
    TCustomSchienenstrangList list;
    std::vector<TSchienenstrang*> hits;
    // -1 means none, because 0 is an index that strings do carry.
    EXPECT_EQ(list.GetMaxGroupIndex(), -1);
    EXPECT_EQ(list.GetMaxIndexVerlegebereich(), -1);
    EXPECT_EQ(list.MaxLength(), 0);
    EXPECT_EQ(list.GetMaxAbstandAnker(), 0);
    EXPECT_EQ(list.FirstStandardschiene(), nullptr);
    EXPECT_EQ(list.LastZwischenelement(), nullptr);
    EXPECT_EQ(list.FirstStandardschieneWandLinks(), nullptr);
    EXPECT_EQ(list.GetStrangByAngle(0), nullptr);
    EXPECT_FALSE(list.HasIntersectionsRails(hits));
    EXPECT_FALSE(list.HasIntersectionsAnchor(hits));
    EXPECT_TRUE(hits.empty());
}

TEST(Schienenstrang, SearchesAndCounts) {
    TCustomSchienenstrangList list;
    // Listed first, so a standard search that ignored FStandardschiene would return it in place of
    // links.
    TSchienenstrang* zwischen = AddStrang(list, {}, 180, {{100, 300}});
    zwischen->FStandardschiene = false;
    TSchienenstrang* links = AddStrang(list, {}, 180, {{100, 500}});
    TSchienenstrang* rechts = AddStrang(list, {}, 0, {{100, 400}});
    rechts->FGroupIndex = 4;
    links->FIndexVerlegebereich = 2;
    // The wall-left search takes the first string at 180 degrees, standard or not.
    EXPECT_EQ(list.FirstStandardschieneWandLinks(), zwischen);
    EXPECT_EQ(list.FirstStandardschieneWandRechts(), rechts);
    EXPECT_EQ(list.FirstStandardschiene(), links);
    EXPECT_EQ(list.LastStandardschiene(), rechts);
    EXPECT_EQ(list.FirstZwischenelement(), zwischen);
    // An exact comparison with 0 would return null; the angle search has a tolerance.
    EXPECT_EQ(list.GetStrangByAngle(1e-13), rechts);
    EXPECT_EQ(list.CountStandardSchienen(), 2);
    EXPECT_EQ(list.CountZwischenelemente(), 1);
    EXPECT_EQ(list.GetMaxGroupIndex(), 4);
    EXPECT_EQ(list.GetMaxIndexVerlegebereich(), 2);
    EXPECT_EQ(list.MaxLength(), 500);
}

TEST(Schienenstrang, ReachOfTheStuds) {
    TCustomSchienenstrangList list;
    TSchienenstrang* s = AddStrang(list, {}, 0, {{150, 400}, {550, 400}}, {50, 200});
    s->Last()->AnkerList().NewAnker()->FPosition = 300;
    // Outermost stud 550 + 300 = 850, measured from the first rail's start 150.
    EXPECT_EQ(s->GetMaxAbstandAnker(), 700);
    EXPECT_EQ(s->SchienenList().GetLastAnkerPosition(), 700);
    // A rail counts from M, so its own start goes in: 150 + 200 = 350. Counted as the string does,
    // from the first rail's start, the same stud would be at 200.
    EXPECT_EQ(s->First()->GetMaxAbstandAnker(), 350);
    TSchienenstrang* zwischen = AddStrang(list, {}, 90, {{100, 2000}}, {1900});
    zwischen->FStandardschiene = false;
    EXPECT_EQ(list.GetMaxAbstandAnker(), 700);  // standard strings only
}

TEST(Schienenstrang, FootprintEndsAtTheSumOfTheRailLengths) {
    TCustomSchienenstrangList list;
    TSchienenstrang* s = AddStrang(list, {100, 0, 0}, 90, {{50, 120}, {170, 80}});
    s->FWidth = 40;
    // (50, 20) turned by 90 degrees is (-20, 50), and M (100, 0) added gives (80, 50). The corners
    // are compared by index, so their order counts.
    const TPointList p = s->ExtensionAsPointList();
    // String frame (50, 20), (50, -20), (200, -20), (200, 20), turned by 90 degrees, moved by M.
    const TPointList expected = {{80, 50, 0}, {120, 50, 0}, {120, 200, 0}, {80, 200, 0}};
    ASSERT_EQ(p.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(p[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(p[i].y, expected[i].y, 1e-9) << i;
    }
    // Half the angle that the near edge takes up as seen from M: half width 20 at distance 50,
    // about 21.8 degrees.
    EXPECT_NEAR(s->GetDeltaAngle(), std::atan(20.0 / 50.0) * 180 / M_PI, 1e-12);
    EXPECT_NEAR(s->GetAngleLeft() - s->GetAngleRight(), 2 * std::atan(0.4) * 180 / M_PI, 1e-12);
}

TEST(Schienenstrang, RailCollisionIsTestedAgainstTheCallersReferencePoint) {
    TCustomSchienenstrangList list;
    // a runs from its M (0, 0) to (500, 0); b from (0, -200) up to (0, 0), a's M.
    TSchienenstrang* a = AddStrang(list, {0, 0, 0}, 0, {{0, 500}});
    TSchienenstrang* b = AddStrang(list, {0, -200, 0}, 90, {{0, 200}});
    // The strings meet at (0, 0). That is a's own M, so asked from a the contact does not count;
    // b's M is (0, -200), so asked from b it does. Exchanging caller and argument can therefore
    // change the answer.
    EXPECT_FALSE(a->HasIntersectionRail(*b));
    EXPECT_TRUE(b->HasIntersectionRail(*a));
    TSchienenstrang* far = AddStrang(list, {1000, 1000, 0}, 45, {{0, 100}});
    EXPECT_FALSE(a->HasIntersectionRail(*far));
    // The layout search tests each pair in list order only.
    std::vector<TSchienenstrang*> hits;
    EXPECT_FALSE(list.HasIntersectionsRails(hits));
    // Now the search asks b about a, and the same geometry collides. The swap moves list entries,
    // so a and b still point to the same strings.
    std::swap(list.FItems[0], list.FItems[1]);
    EXPECT_TRUE(list.HasIntersectionsRails(hits));
    EXPECT_EQ(hits, (std::vector<TSchienenstrang*>{b, a}));
}

TEST(Schienenstrang, OwnStudsAreComparedWithTheirListNeighboursOnly) {
    TCustomSchienenstrangList list;
    // 0 and 20 are closer than 30 but never neighbours in list order.
    TSchienenstrang* s = AddStrang(list, {}, 0, {{100, 500}}, {0, 300, 20});
    EXPECT_FALSE(s->HasIntersectionAnchor());
    TSchienenstrang* t = AddStrang(list, {}, 0, {{100, 500}}, {0, 300, 280});
    EXPECT_TRUE(t->HasIntersectionAnchor());
}

TEST(Schienenstrang, StudCollisionBetweenStrings) {
    TCustomSchienenstrangList list;
    TSchienenstrang* a = AddStrang(list, {0, 0, 0}, 0, {{100, 400}}, {0, 150}, 30);
    // b's studs at (100, 25) and (100, 175): the first lies 25 from a's stud at (100, 0).
    TSchienenstrang* b = AddStrang(list, {100, 0, 0}, 90, {{25, 400}}, {0, 150}, 20);
    TSchienenstrang* c = AddStrang(list, {0, 0, 0}, 180, {{100, 400}}, {0, 150}, 30);
    // The larger diameter is the limit. Half the sum, (30 + 20) / 2 = 25, would not report a gap
    // of exactly 25.
    EXPECT_TRUE(a->HasIntersectionAnchor(*b));   // 25 < max(30, 20)
    EXPECT_FALSE(a->HasIntersectionAnchor(*c));  // 200 apart at least
    // A self-colliding string is listed without its pairs being tested.
    TSchienenstrang* self = AddStrang(list, {5000, 0, 0}, 0, {{100, 400}}, {0, 10});
    std::vector<TSchienenstrang*> hits;
    EXPECT_TRUE(list.HasIntersectionsAnchor(hits));
    EXPECT_EQ(hits, (std::vector<TSchienenstrang*>{a, b, self}));
}

// The binned layout search against every pair tested the plain way, on a dense star of strings
// whose inner studs crowd around the support.
TEST(Schienenstrang, BinnedStudSearchFindsWhatEveryPairFinds) {
    for (double spread : {40.0, 120.0, 400.0}) {
        TCustomSchienenstrangList list;
        for (int i = 0; i < 36; ++i) {
            const double angle = i * 10.0;
            const TPoint3D m = TPoint3D{}.NewPointPolar(spread * (i % 3), angle + 45);
            std::vector<double> studs;
            for (int k = 0; k < 6; ++k) studs.push_back(k * 90.0);
            // Studs follow each other at 90 and the diameters run through 25, 35, 45 and 55. Since
            // 55 is less than 90, no string collides with itself and the hits come from pairs.
            AddStrang(list, m, angle, {{60, 600}}, studs, 25 + i % 4 * 10);
        }
        // The reference repeats the order of the search as well as its result: strings in list
        // order, caller before partner, nobody entered twice by a pair. The vectors are compared
        // element by element.
        std::vector<TSchienenstrang*> expected;
        for (std::size_t i = 0; i < list.Count(); ++i) {
            TSchienenstrang* si = list[i];
            if (si->HasIntersectionAnchor()) {
                expected.push_back(si);
                continue;
            }
            // Starts behind i, so a pair is asked once, from the string listed first.
            for (std::size_t j = i + 1; j < list.Count(); ++j)
                if (si->HasIntersectionAnchor(*list[j]))
                    for (TSchienenstrang* s : {si, list[j]})
                        if (std::find(expected.begin(), expected.end(), s) == expected.end())
                            expected.push_back(s);
        }
        std::vector<TSchienenstrang*> hits;
        EXPECT_EQ(list.HasIntersectionsAnchor(hits), !expected.empty()) << spread;
        EXPECT_EQ(hits, expected) << spread;
    }
}

TEST(Schienenstrang, ConvertToZwischenStrangDropsTheFirstRail) {
    TCustomSchienenstrangList list;
    TSchienenstrang* s = AddStrang(list, {}, 0, {{100, 300}, {400, 300}, {700, 300}});
    // The remaining rails stay where they are, at 400 and 700, and do not move up to 100. First()
    // now names another rail, so a rail pointer taken before must not be used further.
    s->ConvertToZwischenStrang();
    EXPECT_FALSE(s->FStandardschiene);
    ASSERT_EQ(s->SchienenList().Count(), 2u);
    EXPECT_EQ(s->First()->FStart, 400);
    EXPECT_EQ(s->Last()->FStart, 700);
}

TEST(Schienenstrang, TryConvertNeedsAllItsConditions) {
    // The first row meets all conditions and each further row breaks one: the predecessor is not
    // standard, the successor lies in section 1 instead of 0, the item has one rail against Lange
    // 2, or two rails against Lange 3. A failed condition leaves the item as it was.
    struct Case {
        bool VorgaengerStandard;
        int NachfolgerBereich;
        int ItemRails;
        int Lange;
        bool Converted;
    } cases[] = {{true, 0, 2, 2, true},
                 {false, 0, 2, 2, false},
                 {true, 1, 2, 2, false},
                 {true, 0, 1, 2, false},
                 {true, 0, 2, 3, false}};
    for (const Case& c : cases) {
        TCustomSchienenstrangList list;
        TSchienenstrang* v = AddStrang(list, {}, 0, {{100, 300}});
        TSchienenstrang* item = AddStrang(list, {}, 10, {{100, 300}});
        for (int k = 1; k < c.ItemRails; ++k) item->SchienenList().NewRail(item)->FStart = 400;
        TSchienenstrang* n = AddStrang(list, {}, 20, {{100, 300}});
        v->FStandardschiene = c.VorgaengerStandard;
        n->FIndexVerlegebereich = c.NachfolgerBereich;
        list.TryConvert(*v, *item, *n, c.Lange);
        EXPECT_EQ(!item->FStandardschiene, c.Converted) << c.ItemRails << " " << c.Lange;
    }
}

TEST(Schienenstrang, DuplicateAndAssign) {
    TCustomSchienenstrangList list;
    TSchienenstrang* s = AddStrang(list, {10, 20, 0}, 30, {{100, 300}}, {0, 150});
    s->FWidth = 55;
    s->FGroupIndex = 3;
    s->FValid = false;
    s->FMaxAbstandC = 240;
    s->First()->FWidth.SetValueAndUnit(5, lu_cm, true);
    s->First()->FAnkertyp = "{00000000-0000-0000-0000-000000000001}";
    s->First()->AnkerList()[1]->FBereich = beD;
    // Duplicate appends to the same list. Angle, FMaxAbstandC, the rails' FAnkertyp and the stud
    // areas go along, while width, validity, group and rail width start at their defaults. The new
    // rails name the new string as their parent.
    TSchienenstrang* d = list.Duplicate(*s);
    EXPECT_EQ(list.Count(), 2u);
    EXPECT_EQ(d->FWidth, 0);
    EXPECT_TRUE(d->FValid);
    EXPECT_EQ(d->FGroupIndex, 0);
    EXPECT_EQ(d->FMaxAbstandC, 240);
    EXPECT_EQ(d->FAngle, 30);
    EXPECT_EQ(d->First()->FWidth.GetValueIn(lu_mm), 30.0);  // a new rail's own width
    EXPECT_EQ(d->First()->FAnkertyp, s->First()->FAnkertyp);
    EXPECT_EQ(d->First()->FParentStrang, d);
    EXPECT_EQ(d->First()->AnkerList()[1]->FBereich, beD);

    TCustomSchienenstrangList copy;
    // Assign carries over what Duplicate resets: width 55, the false FValid, group 3 and the rail
    // width of 5 cm. Parent pointers have to be set to the copy's own strings, or they would lead
    // back into the source list.
    copy.Assign(list);
    ASSERT_EQ(copy.Count(), 2u);
    EXPECT_EQ(copy[0]->FWidth, 55);
    EXPECT_FALSE(copy[0]->FValid);
    EXPECT_EQ(copy[0]->FGroupIndex, 3);
    EXPECT_EQ(copy[0]->First()->FWidth.GetValueIn(lu_mm), 50.0);
    EXPECT_EQ(copy[0]->First()->FParentStrang, copy[0]);
    EXPECT_EQ(copy.AnchorCount(), 4);
    // Each string has two studs, the second marked beD, which leaves one area-C stud per string.
    // Stud 0 was given no area, so new studs start in area C.
    EXPECT_EQ(copy.AnchorCountC(), 2);
}

TEST(Schienenstrang, WallStringsSortByAngleThenAlongTheWall) {
    TCustomSchienenstrangList list;
    const struct {
        double Angle, x, y;
    } strings[] = {{180, -100, 50}, {0, 100, 50},  {180, -100, -50},
                   {0, 100, -50},   {90, 30, 100}, {90, -30, 100}};
    for (const auto& s : strings) {
        TSchienenstrang* n = list.NewStrang(leaHalfOrthogonalWand);
        n->FAngle = s.Angle;
        n->FM = {s.x, s.y, 0};
    }
    // Together the three rules walk anticlockwise around the wall end: up the face at x = 100,
    // leftwards along y = 100, then down the face at x = -100.
    list.Sort();
    // 0: ascending y; 90: descending x; 180: descending y.
    const TPoint3D expected[] = {{100, -50, 0}, {100, 50, 0},  {30, 100, 0},
                                 {-30, 100, 0}, {-100, 50, 0}, {-100, -50, 0}};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(list[i]->FM.x, expected[i].x) << i;
        EXPECT_EQ(list[i]->FM.y, expected[i].y) << i;
    }
}

TEST(Schienenstrang, AngularOrderTakesSectionThenAngleThenReferenceDirection) {
    TStrangComparer cmp;
    TCustomSchienenstrangList list;
    TSchienenstrang* a = list.NewStrang(leaAngular);
    TSchienenstrang* b = list.NewStrang(leaAngular);
    a->FIndexVerlegebereich = 1;
    EXPECT_EQ(cmp.Compare(*a, *b), 1);
    b->FIndexVerlegebereich = 1;
    a->FAngle = 10;
    b->FAngle = 10 + 1e-14;  // equal within the tolerance
    // M just below +x (350 degrees) comes before M just above it (10 degrees).
    a->FM = TPoint3D{}.NewPointPolar(100, 350);
    b->FM = TPoint3D{}.NewPointPolar(100, 10);
    EXPECT_EQ(cmp.Compare(*a, *b), -1);
    EXPECT_EQ(cmp.Compare(*b, *a), 1);
    TSchienenstrang* o = list.NewStrang(leaOrthogonal);
    // The answer is 0 although the sections differ, so the comparer leaves an orthogonal and an
    // angular string unranked.
    EXPECT_EQ(cmp.Compare(*o, *a), 0);
}

}  // namespace
}  // namespace pzw
