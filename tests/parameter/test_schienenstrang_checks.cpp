// The spacing checks of the string lists per design code.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "parameter/model/schienenstrang_checks.h"
#include "parameter/perimeter_fixtures.h"

namespace pzw {
namespace {

using testing::TWalkRundschnitt;

// A string at M in direction aAngle with one rail starting at 100 and one stud at aPosition.
TSchienenstrang* Add(TCustomSchienenstrangList& aList, TPoint3D aM, double aAngle, double aPosition,
                     TVerlegebereich aBereich, TLeistenanordnung aAnordnung = leaAngular,
                     int aBereichIndex = 0) {
    // The stud ends up at M plus 100 + aPosition along aAngle, so position 0 means 100 from M. The
    // distances expected in the tests are measured between these points.
    TSchienenstrang* s = aList.NewStrang(aAnordnung);
    s->FM = aM;
    s->FAngle = aAngle;
    s->FIndexVerlegebereich = aBereichIndex;
    TAnkerschiene* r = s->SchienenList().NewRail(s);
    r->FStart = 100;
    r->FLength = 500;
    TAnker* a = r->AnkerList().NewAnker();
    a->FPosition = aPosition;
    a->FBereich = aBereich;
    return s;
}

TEST(SchienenstrangChecks, PermittedDistancesByCode) {
    const double d = 200;
    struct Case {
        std::unique_ptr<TCustomSchienenstrangList> List;
        TBauteilposition Position;
        double h, C, D;
    };
    // Filled by push_back because a Case holds a unique_ptr: it can be moved but not copied, and
    // an initializer list would have to copy it.
    std::vector<Case> cases;
    cases.push_back({std::make_unique<TSchienenstrangListSIA2003>(), btMassivDecke, 250, 0, 2 * d});
    // The C factor falls in a straight line from 1.7 at h = 300 to 1.0 at h = 1000 and stays level
    // outside: 650 gives 1.7 - 0.7 * 350 / 700 = 1.35, 250 gives 1.7 and 1200 gives 1.0.
    cases.push_back(
        {std::make_unique<TSchienenstrangListSIA2003Gutachten>(), btMassivDecke, 650, 1.35 * d, 4 * d});
    cases.push_back(
        {std::make_unique<TSchienenstrangListSIA2003Gutachten>(), btMassivDecke, 250, 1.7 * d, 4 * d});
    cases.push_back(
        {std::make_unique<TSchienenstrangListSIA2013Gutachten>(), btMassivDecke, 1200, 1.0 * d, 4 * d});
    cases.push_back({std::make_unique<TSchienenstrangListSIA2013>(), btMassivDecke, 650, 1.5 * d, 3 * d});
    // The three EC2 rows differ in the position alone: C takes 1.7 d for btStreifenFundament and
    // 1.5 d for the other two, while D drops from 3.5 d to 2 d for btFundamentPlatte.
    cases.push_back({std::make_unique<TSchienenstrangListEC2>(), btStreifenFundament, 650, 1.7 * d, 3.5 * d});
    cases.push_back({std::make_unique<TSchienenstrangListEC2>(), btFundamentPlatte, 650, 1.5 * d, 2 * d});
    cases.push_back({std::make_unique<TSchienenstrangListEC2>(), btEinzelfundament, 650, 1.5 * d, 3.5 * d});
    cases.push_back({std::make_unique<TSchienenstrangListECWand>(), btMassivDecke, 650, 1.7 * d, 3.5 * d});
    for (const Case& c : cases) {
        EXPECT_NEAR(c.List->GetZulAbstandC(c.Position, d, c.h), c.C, 1e-9) << c.List->ClassType().Name();
        EXPECT_NEAR(c.List->GetZulAbstandD(c.Position, d, c.h), c.D, 1e-9) << c.List->ClassType().Name();
    }
    EXPECT_NEAR(GutachtenFaktorK(650), 1.35, 1e-12);
    EXPECT_EQ(GutachtenFaktorK(300), 1.7);
    EXPECT_EQ(GutachtenFaktorK(1000), 1.0);
}

TEST(SchienenstrangChecks, Sia2003PassesAreaCAndLimitsAreaD) {
    TCustomRundschnitt perimeter;
    // The limit is 2 * 200 = 400 and is itself still permitted: 400 passes, 401 fails and puts
    // both strings on the list.
    for (double gap : {400.0, 401.0}) {
        TSchienenstrangListSIA2003 list;
        // Two parallel strings gap apart; C studs far closer than any limit would allow.
        Add(list, {0, 0, 0}, 0, 50, beD);
        Add(list, {0, gap, 0}, 0, 50, beD);
        std::vector<TSchienenstrang*> offenders;
        TGeometryCheck c{-1, -1}, dCheck;
        const bool ok =
            list.CheckGeometrie(200, 250, btMassivDecke, leaAngular, &offenders, perimeter, c, dCheck);
        EXPECT_EQ(c.MaxAbstand, 0);
        EXPECT_EQ(c.ZulAbstand, 2147483647);
        EXPECT_EQ(dCheck.ZulAbstand, 400);
        EXPECT_EQ(dCheck.MaxAbstand, gap);
        EXPECT_EQ(ok, gap <= 400) << gap;
        EXPECT_EQ(offenders.size(), gap <= 400 ? 0u : 2u);
    }
}

// A closed run also measures its last string against its first, 200 in place of 100. That takes
// FEinVerlegebereich and one common section: with the third string in section 1, section 0 keeps
// two strings 100 apart and the third has no partner.
TEST(SchienenstrangChecks, AngularRunsCloseOnlyOverTheWholeCircle) {
    // Three parallel strings 100 apart: neighbours 100, first to last 200.
    struct {
        bool Ein;
        int ThirdSection;
        double Expected;
    } cases[] = {{false, 0, 100}, {true, 0, 200}, {true, 1, 100}, {false, 1, 100}};
    TCustomRundschnitt perimeter;
    for (const auto& c : cases) {
        TSchienenstrangListEC2 list;
        for (int i = 0; i < 3; ++i) {
            TSchienenstrang* s =
                Add(list, {0, 100.0 * i, 0}, 0, 30, beC, leaAngular, i == 2 ? c.ThirdSection : 0);
            s->FEinVerlegebereich = c.Ein;
        }
        TGeometryCheck cc, dd;
        list.CheckGeometrie(100, 250, btMassivDecke, leaAngular, nullptr, perimeter, cc, dd);
        EXPECT_EQ(cc.MaxAbstand, c.Expected) << c.Ein << " " << c.ThirdSection;
        EXPECT_EQ(cc.ZulAbstand, 170);
        EXPECT_EQ(dd.MaxAbstand, 0);  // no area-D studs
    }
}

TEST(SchienenstrangChecks, NeighbourDistancesOfARun) {
    TCustomSchienenstrangList list;
    TSchienenstrang* a = Add(list, {0, 0, 0}, 0, 0, beC);
    TSchienenstrang* b = Add(list, {0, 300, 0}, 0, 0, beC);
    std::vector<TAnkerschieneData> run(1);
    run[0].BuildBereichC(*a->First());
    EXPECT_EQ(GetMaxAbstandNachbarn(run, nullptr, 0), 0);  // a single entry
    run.resize(2);
    run[1].BuildBereichC(*b->First());
    std::vector<TSchienenstrang*> offenders;
    // A limit of 0 means no limit: the distance is still returned, but nobody is listed.
    // TGeometryCheck reads a ZulAbstand of 0 the same way below.
    EXPECT_EQ(GetMaxAbstandNachbarn(run, &offenders, 0), 300);  // no limit: nobody listed
    EXPECT_TRUE(offenders.empty());
    EXPECT_EQ(GetMaxAbstandNachbarn(run, &offenders, 250), 300);
    EXPECT_EQ(offenders, (std::vector<TSchienenstrang*>{a, b}));
    EXPECT_EQ(GetMaxAbstandNachbarn(run, &offenders, 250), 300);
    EXPECT_EQ(offenders.size(), 2u);  // listed once
    // A rail without area-C studs gives an entry that pairs with nothing.
    b->First()->AnkerList()[0]->FBereich = beD;
    // The entry has to be built again after the area changes, since it holds the studs picked when
    // it was built.
    run[1].BuildBereichC(*b->First());
    EXPECT_EQ(run[1].LastAnker, nullptr);
    EXPECT_EQ(GetMaxAbstandNachbarn(run, nullptr, 0), 0);
    EXPECT_TRUE((TGeometryCheck{500, 0}).IsOK());
    EXPECT_FALSE((TGeometryCheck{500.5, 500}).IsOK());
    EXPECT_TRUE((TGeometryCheck{500, 500}).IsOK());
}

// Strings from the origin at 180, 0 and 90 degrees (in this list order), C studs at 100.
void AddFan(TCustomSchienenstrangList& aList) {
    // In list order the studs (-100, 0), (100, 0), (0, 100) start with a gap of 200; sorted as 0,
    // 90, 180 the neighbours are 100 * sqrt(2) = 141.4 apart. The difference shows whether a run
    // was sorted.
    for (double angle : {180.0, 0.0, 90.0}) Add(aList, {0, 0, 0}, angle, 0, beC, leaHalfOrthogonal);
}

TEST(SchienenstrangChecks, HalfOrthogonalRunsAreSortedAlongThePerimeterAndClosedWhenWhole) {
    const double diagonal = 100 * std::sqrt(2.0);
    // A whole circle: one group, the run closes (180 back to 0: 200).
    TCustomRundschnitt circle;
    circle.InitKreis(400, 200);
    TSchienenstrangListEC2 whole;
    AddFan(whole);
    TGeometryCheck c, d;
    // No grouping is needed beforehand: CheckGeometrie gives the strings their group index itself.
    whole.CheckGeometrie(200, 250, btMassivDecke, leaHalfOrthogonal, nullptr, circle, c, d);
    for (const auto& s : whole.FItems) EXPECT_EQ(s->FGroupIndex, 1);
    EXPECT_NEAR(c.MaxAbstand, 200, 1e-9);

    // Three quarters and an edge back: interrupted, so the sorted run 0, 90, 180 stays open.
    TWalkRundschnitt open;
    // Arcs of radius 400 lead from 0 to 270 degrees, then a straight line from (0, -400) back to
    // (400, 0). As an rtEdge it interrupts the perimeter, so 180 is not measured back to 0.
    open.Start({400, 0, 0});
    open.ArcToDeg(90, 400);
    open.ArcToDeg(180, 400);
    open.ArcToDeg(270, 400);
    open.LineTo({400, 0, 0}, rtEdge);
    TSchienenstrangListEC2 part;
    AddFan(part);
    part.CheckGeometrie(200, 250, btMassivDecke, leaHalfOrthogonal, nullptr, open, c, d);
    EXPECT_NEAR(c.MaxAbstand, diagonal, 1e-9);
    EXPECT_TRUE(c.IsOK());  // 141.4 against 1.7 * 200

    // A string whose axis meets no regular segment belongs to no group.
    TSchienenstrangListEC2 miss;
    AddFan(miss);
    // The axis at 315 degrees crosses the outline at (200, -200), in the middle of the edge.
    Add(miss, {0, 0, 0}, 315, 0, beC, leaHalfOrthogonal);
    miss.CheckGeometrie(200, 250, btMassivDecke, leaHalfOrthogonal, nullptr, open, c, d);
    EXPECT_EQ(miss.FItems[3]->FGroupIndex, -1);
}

TEST(SchienenstrangChecks, DataComparerOrdersByTheCrossingDirection) {
    TCustomRundschnitt circle;
    circle.InitKreis(400, 200);
    // The comparer is used here without CheckGeometrie, so the test groups the perimeter and sets
    // FGroupIndex itself. With one group for all three strings, the crossing direction decides.
    circle.Group();
    TCustomSchienenstrangList list;
    TSchienenstrang* s90 = Add(list, {0, 0, 0}, 90, 0, beC);
    TSchienenstrang* s10 = Add(list, {0, 0, 0}, 10, 0, beC);
    TSchienenstrang* outside = Add(list, {5000, 0, 0}, 0, 0, beC);  // its axis misses the circle
    for (auto& s : list.FItems) s->FGroupIndex = 1;
    std::vector<TAnkerschieneData> run(3);
    run[0].BuildBereichC(*s90->First());
    run[1].BuildBereichC(*outside->First());
    run[2].BuildBereichC(*s10->First());
    const TAnkerschieneDataComparer comparer(circle, true);
    EXPECT_EQ(comparer.Compare(run[0], run[2]), 1);
    EXPECT_EQ(comparer.Compare(run[2], run[0]), -1);
    // Without a crossing there is nothing to rank by, so Compare answers 0. That alone gives the
    // entry no fixed place; Sort has to see to it that it ends up last.
    EXPECT_EQ(comparer.Compare(run[0], run[1]), 0);
    comparer.Sort(run);
    EXPECT_EQ(run[0].ParentStrang, s10);
    EXPECT_EQ(run[1].ParentStrang, s90);
    EXPECT_EQ(run[2].ParentStrang, outside);
}

TEST(SchienenstrangChecks, WallRuleUsesEachStringsOwnLimit) {
    TCustomRundschnitt none;
    TSchienenstrangListECWand list;
    // Along the right wall face: 600 and 400 apart, each string allowing 500.
    for (double y : {0.0, 600.0, 1000.0}) {
        TSchienenstrang* s = Add(list, {300, y, 0}, 0, 0, beC, leaHalfOrthogonalWand);
        // The string's own 500 stands in for 1.7 * 200 = 340. With 340 the gap of 400 would count
        // as well and the third string would be listed.
        s->FMaxAbstandC = 500;
    }
    // One string alone on the left.
    Add(list, {-300, 0, 0}, 180, 0, beC, leaHalfOrthogonalWand)->FMaxAbstandC = 500;
    std::vector<TSchienenstrang*> offenders;
    TGeometryCheck c, d{7, 8};
    EXPECT_FALSE(list.CheckGeometrie(200, 250, btMassivDecke, leaHalfOrthogonalWand, &offenders, none, c, d));
    EXPECT_EQ(c.MaxAbstand, 600);
    EXPECT_EQ(c.ZulAbstand, 500);
    EXPECT_EQ(offenders, (std::vector<TSchienenstrang*>{list[0], list[1]}));
    EXPECT_EQ(d.MaxAbstand, 7);  // left as passed
    EXPECT_EQ(d.ZulAbstand, 8);

    TSchienenstrangListECWand single;
    for (double angle : {0.0, 90.0, 180.0}) Add(single, {0, 0, 0}, angle, 0, beC, leaHalfOrthogonalWand);
    // One string per angle leaves no pairs, so c goes from 600 and 500 to 0 and 0, which passes.
    EXPECT_TRUE(single.CheckGeometrie(200, 250, btMassivDecke, leaHalfOrthogonalWand, nullptr, none, c, d));
    EXPECT_EQ(c.MaxAbstand, 0);
    EXPECT_EQ(c.ZulAbstand, 0);
}

TEST(SchienenstrangChecks, BaseListChecksNothing) {
    TCustomSchienenstrangList list;
    Add(list, {0, 0, 0}, 0, 0, beC);
    Add(list, {0, 5000, 0}, 0, 0, beC);
    TCustomRundschnitt none;
    TGeometryCheck c{1, 2}, d{3, 4};
    // The strings are 5000 apart and still accepted: the base class sets no limit, and its
    // ZulAbstand of 0 counts as unlimited.
    EXPECT_TRUE(list.CheckGeometrie(200, 250, btMassivDecke, leaAngular, nullptr, none, c, d));
    EXPECT_EQ(list.GetGeometryCheckC(200, 250, btMassivDecke, leaAngular, none, nullptr).ZulAbstand, 0);
    EXPECT_TRUE(list.CheckGeometrie(200, 250, btMassivDecke, leaOrthogonal, nullptr, none));
}

}  // namespace
}  // namespace pzw
