/*
 * Builds column objects for four design codes and checks the geometry and code values they derive
 * from type, sides A, B, C and edge set. The tests usually pass a column through Dimension, which
 * initialises it before setting type and sides, and then compare its outline, areas, factors or
 * shear zones with values worked out by hand. Outlines are lists of corners about the column
 * centre in millimetres. The influence area and the perimeters come from TCodeClasses, a registry
 * shared by the whole program, so a test that changes it has to register the base classes again
 * before it ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "parameter/model/beton.h"
#include "parameter/model/custom_einflussflaeche.h"
#include "parameter/model/custom_rundschnitt.h"
#include "parameter/model/position.h"
#include "parameter/model/stuetze.h"
#include "parameter/seams/code_classes.h"

namespace pzw {
namespace {

// Initialize comes first because it resets the type, the sides and the edge set. Edges put into
// FRaender before this call are lost, so tests set them afterwards. C is written as well and
// becomes 0 when left out.
template <typename S>
void Dimension(S& s, TStuetzentyp t, double A, double B, double C = 0) {
    s.Initialize();
    s.FTyp = t;
    s.FA.SetValueAndUnit(A, lu_mm, true);
    s.FB.SetValueAndUnit(B, lu_mm, true);
    s.FC.SetValueAndUnit(C, lu_mm, true);
}

// Compares corner by corner, so the start corner and the direction of travel count too. The ASSERT
// leaves only this helper when the sizes differ, which keeps the loop from indexing past the
// shorter list; the calling test goes on.
void ExpectPoints(const TPointList& aActual, const TPointList& aExpected) {
    ASSERT_EQ(aActual.size(), aExpected.size());
    for (std::size_t i = 0; i < aActual.size(); ++i)
        EXPECT_TRUE(aActual[i].Equals(aExpected[i], 1e-9f))
            << i << ": " << aActual[i].x << ", " << aActual[i].y;
}

// The flag and the edge are set beforehand so that Initialize has something to clear.
// InitializeC(200) then stores 300 although the type is stEckig, for which CalcC(200) of the same
// class gives 0 in DefaultC.
TEST(Stuetze, InitializeAndOwnedPerimeters) {
    TStuetzeEC2 s;
    s.FQuerkraftbereicheBemessen = true;
    s.FRaender = TStuetzeRaenderSet{srtOben};
    s.Initialize();
    EXPECT_EQ(s.FTyp, stEckig);
    EXPECT_TRUE(s.FRaender.IsEmpty());
    EXPECT_EQ(s.A(), 350);
    EXPECT_EQ(s.B(), 200);
    EXPECT_FALSE(s.FQuerkraftbereicheBemessen);
    EXPECT_TRUE(s.CustomSchnitt().AlwaysFlup());
    EXPECT_FALSE(s.Nachweisschnitt().AlwaysFlup());
    EXPECT_EQ(s.Schnitt6d().Count(), 0);
    s.InitializeC(200);
    EXPECT_EQ(s.C(), 300);
}

// This program registers the base classes for every code (base_classes_environment.cpp): every
// column holds the base objects, which answer no influence area and no perimeter.
TEST(Stuetze, WithTheBaseClassesTheColumnHoldsTheBaseObjects) {
    TStuetzeSIA2003 sia2003;
    TStuetzeSIA2013 sia2013;
    TStuetzeEC2 ec2;
    TStuetzeUS us;
    TBetonEU beton;
    beton.Initialize();
    for (TCustomStuetze* s : {static_cast<TCustomStuetze*>(&sia2003), static_cast<TCustomStuetze*>(&sia2013),
                              static_cast<TCustomStuetze*>(&ec2), static_cast<TCustomStuetze*>(&us)}) {
        s->Initialize();
        // Comparing the addresses of the class objects demands exactly the base class; a
        // dynamic_cast would accept a derived one as well.
        EXPECT_EQ(&s->Einflussflaeche().ClassType(), &TCustomEinflussflaeche::StaticClass());
        EXPECT_TRUE(s->Einflussflaeche().AsPointListArray(*s, beton, nullptr, bvEC2).empty());
        EXPECT_EQ(&s->Nachweisschnitt().ClassType(), &TCustomRundschnitt::StaticClass());
        EXPECT_EQ(s->Nachweisschnitt().Count(), 0);
    }
}

// A class registered for a code is what a column of that code is made with; a code without one
// makes no column at all, and the error names the code.
class TTestEinflussflaeche : public TCustomEinflussflaeche {};

// Turns the exception into its text so that a caller can restore the registry before checking
// anything. The fallback text contains none of the searched names, so a call that raises nothing
// fails the later find. Other exception types pass through.
std::string NoClassesMessage(const std::function<void()>& aMake) {
    try {
        aMake();
    } catch (const ENoDesignClasses& e) {
        return e.what();
    }
    return "(nothing raised)";
}

TEST(Stuetze, ColumnTakesTheInfluenceAreaRegisteredForItsCode) {
    TCodeClasses::RegisterEinflussflaeche(
        bvEC2, [] { return std::unique_ptr<TCustomEinflussflaeche>(new TTestEinflussflaeche); });
    // Both columns are made while the test factory is registered for bvEC2 only. They keep the
    // area they were built with, so clearing the slot afterwards does not affect the checks on
    // them.
    const TStuetzeEC2 registered;
    const TStuetzeSIA2013 other;
    TCodeClasses::RegisterEinflussflaeche(bvEC2, nullptr);
    const std::string removed = NoClassesMessage([] { TStuetzeEC2 s; });
    const std::string perimeterless = NoClassesMessage([] {
        TCodeClasses::RegisterRundschnitt(bvSIA262_2013, nullptr);
        TCodeClasses::MakeRundschnitt(bvSIA262_2013);
    });
    const std::string positionless = NoClassesMessage([] {
        TCodeClasses::RegisterSchnitteBuilder(bvSIA, nullptr);
        TPZWPosition p(bvSIA);
        p.Initialize();
    });
    // Restores the shared registry before the expectations run; later tests build columns of these
    // codes and need the slots filled.
    TCodeClasses::RegisterBaseClasses();
    EXPECT_NE(dynamic_cast<const TTestEinflussflaeche*>(&registered.Einflussflaeche()), nullptr);
    EXPECT_EQ(dynamic_cast<const TTestEinflussflaeche*>(&other.Einflussflaeche()), nullptr);
    EXPECT_NE(removed.find("bvEC2"), std::string::npos) << removed;
    EXPECT_NE(perimeterless.find("bvSIA262_2013"), std::string::npos) << perimeterless;
    // The trailing blank matters: without it the search would also accept bvSIA262_2013, which
    // begins with the same letters.
    EXPECT_NE(positionless.find("code bvSIA "), std::string::npos) << positionless;
    // A value outside the codes has no slot.
    EXPECT_NE(NoClassesMessage([] {
                  TCodeClasses::MakeEinflussflaeche(static_cast<TBemessungsvorschriftPZW>(200));
              }).find("ordinal 200"),
              std::string::npos);
    EXPECT_THROW(TCodeClasses::MakeRundschnitt(static_cast<TBemessungsvorschriftPZW>(200)), ENoDesignClasses);
}

// The outline starts at the top left and runs counterclockwise with y upwards, at half of A and
// half of B from the centre. Area 350 * 200 = 70000, circumference 2 * (350 + 200) = 1100.
TEST(Stuetze, RectangularOutlineAreaAndCircumference) {
    TStuetzeSIA2013 s;
    Dimension(s, stEckig, 350, 200);
    ExpectPoints(s.Points(), {{-175, 100, 0}, {-175, -100, 0}, {175, -100, 0}, {175, 100, 0}});
    EXPECT_EQ(s.Flaeche(), 70000);
    EXPECT_EQ(s.Umfang().GetValue(), 1100);
    s.Points(nullptr);  // no list: nothing happens
    // The circumference keeps the unit of its first term.
    s.FA.SetValueAndUnit(35, lu_cm, true);
    EXPECT_EQ(s.Umfang().FUnit, lu_cm);
    EXPECT_NEAR(s.Umfang().GetValueIn(lu_mm), 1100, 1e-9);
}

// An oval is two half circles on the shorter side joined by straights. For 200 x 400 that is pi *
// 100^2 + 200 * 200 = 71415.9 and 2 * pi * 100 + 2 * 200 = 1028.3. Each half circle gives 17
// points, so index 17 starts the second one. The tolerance of 0.05 needs the exact circle area;
// the polygon through these points is about 200 smaller.
TEST(Stuetze, OvalOutline) {
    TStuetzeSIA2013 s;
    Dimension(s, stOval, 200, 400);
    const TPointList p = s.Points();
    ASSERT_EQ(p.size(), 34u);
    EXPECT_TRUE(p[0].Equals({100, 100, 0}, 1e-9f));
    EXPECT_TRUE(p[17].Equals({-100, -100, 0}, 1e-9f));
    EXPECT_NEAR(s.Flaeche(), 71415.9, 0.05);
    EXPECT_NEAR(s.Umfang().GetValue(), 1028.3, 0.05);
    Dimension(s, stOval, 400, 200);
    const TPointList q = s.Points();
    ASSERT_EQ(q.size(), 34u);
    EXPECT_TRUE(q[0].Equals({-100, 100, 0}, 1e-9f));
    EXPECT_TRUE(q[17].Equals({100, -100, 0}, 1e-9f));
    Dimension(s, stOval, 300, 300);
    EXPECT_EQ(s.Points().size(), 33u);  // the circle
    Dimension(s, stRund, 400, 0);
    EXPECT_EQ(s.Points().size(), 33u);
    EXPECT_NEAR(s.Umfang().GetValue(), 400 * kPi, 1e-9);
}

// B is the wall thickness and C the outer length; A is not used. With B = 200 and C = 300 the
// inner corner lies at -150 + 200 = 50, so Aeff is 300^2 - 100^2 = 80000 while Flaeche stays the
// full 90000.
TEST(Stuetze, WallCorner) {
    TStuetzeSIA2003 s;
    Dimension(s, stWandEcke, 0, 200, 300);
    ExpectPoints(s.Points(),
                 {{-150, 150, 0}, {-150, -150, 0}, {150, -150, 0}, {150, 50, 0}, {50, 50, 0}, {50, 150, 0}});
    EXPECT_EQ(s.Aeff(), 80000);
    EXPECT_EQ(s.Flaeche(), 90000);
    EXPECT_EQ(s.Umfang().GetValue(), 1200);
    // With B above C, -100 + 300 = 200 passes the half length 100, so the outer sides move out to
    // 200 and the last three corners coincide. Both areas are then C * C = 40000.
    Dimension(s, stWandEcke, 0, 300, 200);
    ExpectPoints(
        s.Points(),
        {{-100, 200, 0}, {-100, -100, 0}, {200, -100, 0}, {200, 200, 0}, {200, 200, 0}, {200, 200, 0}});
    EXPECT_EQ(s.Aeff(), 40000);
    EXPECT_EQ(s.Flaeche(), 40000);
}

TEST(Stuetze, WallEndAndUnknownType) {
    TStuetzeUS s;
    Dimension(s, stWandEnde, 0, 1000, 200);
    ExpectPoints(s.Points(), {{-500, 100, 0}, {-500, -100, 0}, {500, -100, 0}, {500, 100, 0}});
    EXPECT_EQ(s.Flaeche(), 200000);
    EXPECT_EQ(s.Umfang().GetValue(), 2400);
    // A type outside the enumeration gives an empty outline and zeros instead of raising.
    s.FTyp = static_cast<TStuetzentyp>(9);
    EXPECT_TRUE(s.Points().empty());
    EXPECT_EQ(s.Flaeche(), 0);
    EXPECT_EQ(s.Umfang().GetValue(), 0);
}

// For a wall end the expected C is the smaller of B and 1.5 d: 250 against 300 gives 250, 1000
// against 300 gives 300. The wall corner takes 1.5 d even though B is only 200, and both SIA
// classes take it without regard to a wall type.
TEST(Stuetze, DefaultC) {
    const struct {
        TStuetzentyp typ;
        double B, d, c;
    } cases[] = {{stWandEnde, 250, 200, 250},
                 {stWandEnde, 1000, 200, 300},
                 {stWandEcke, 200, 200, 300},
                 {stEckig, 200, 200, 0}};
    for (const auto& c : cases) {
        TStuetzeEC2 ec;
        TStuetzeUS us;
        Dimension(ec, c.typ, 400, c.B);
        Dimension(us, c.typ, 400, c.B);
        EXPECT_EQ(ec.CalcC(c.d), c.c);
        EXPECT_EQ(us.CalcC(c.d), c.c);
    }
    TStuetzeSIA2003 sia;
    Dimension(sia, stEckig, 400, 400);
    EXPECT_EQ(sia.CalcC(200), 300);
    TStuetzeSIA2013 sia13;
    EXPECT_EQ(sia13.CalcC(180), 270);
}

// For rectangles and ovals kx follows A / B and ky follows B / A, linear between 0.5 (0.45), 1
// (0.6), 2 (0.7) and 3 (0.8), and constant outside. The 600 x 400 oval has 1.5, giving 0.65, and
// 0.667, giving 0.45 + 0.15 / 3 = 0.5. Walls have fixed values whatever their sides.
TEST(Stuetze, MomentTransferFactors) {
    const struct {
        TStuetzentyp typ;
        double A, B, kx, ky;
    } cases[] = {{stEckig, 400, 400, 0.6, 0.6},     {stEckig, 800, 400, 0.7, 0.45},
                 {stEckig, 300, 600, 0.45, 0.7},    {stEckig, 1300, 400, 0.8, 0.45},
                 {stOval, 600, 400, 0.65, 0.5},     {stRund, 400, 0, 0.6, 0.6},
                 {stWandEinseitig, 400, 200, 0, 0}, {stWandEnde, 400, 200, 0.8, 0.8}};
    for (const auto& c : cases) {
        TStuetzeEC2 s;
        Dimension(s, c.typ, c.A, c.B);
        EXPECT_NEAR(s.kx({}), c.kx, 1e-12) << c.A << "x" << c.B;
        EXPECT_NEAR(s.ky({}), c.ky, 1e-12) << c.A << "x" << c.B;
        // With a steel head present the factor is 0.6 for each type in the table, even for
        // stWandEinseitig, which otherwise gives 0.
        EXPECT_EQ(s.kx(TStahlpilzInfo{true, {}}), 0.6);
    }
}

TEST(Stuetze, ShearForceZones) {
    TStuetzeEC2 s;
    Dimension(s, stEckig, 1000, 300);
    const TLengthRecord d(200, lu_mm), e(0, lu_mm);
    TQuerkraftBereicheInfo q = s.Querkraftbereiche(d, e, nullptr);
    EXPECT_EQ(q.Pair.x, 600);
    EXPECT_EQ(q.Pair.y, 300);
    EXPECT_TRUE(q.Top);
    EXPECT_TRUE(q.Bottom);
    EXPECT_FALSE(q.Left);  // 300 is not above 300
    EXPECT_FALSE(q.Right);
    // A free edge at the top removes only the zone on that side; the opposite one remains.
    s.FRaender = TStuetzeRaenderSet{srtOben};
    q = s.Querkraftbereiche(d, e, nullptr);
    EXPECT_FALSE(q.Top);
    EXPECT_TRUE(q.Bottom);
    // A steel head replaces the column's extents.
    const TdblPoint head{500, 500};
    q = s.Querkraftbereiche(d, e, &head);
    EXPECT_FALSE(q.HasBereiche());
}

TEST(Stuetze, EdgePredicates) {
    TStuetzeSIA2013 s;
    // A wall edge does not make an edge column, as the set with srtWandLinks alone counts as
    // interior. Beside a free edge it still makes the "Only" predicate false.
    s.FRaender = TStuetzeRaenderSet{srtOben, srtWandLinks};
    EXPECT_TRUE(s.IsRandOben());
    EXPECT_TRUE(s.IsRand());
    EXPECT_FALSE(s.IsRandObenOnly());
    EXPECT_FALSE(s.IsInnen());
    s.FRaender = TStuetzeRaenderSet{srtWandLinks};
    EXPECT_TRUE(s.IsInnen());
    s.FRaender = TStuetzeRaenderSet{srtUnten, srtRechts};
    EXPECT_TRUE(s.IsEckeRechtsUnten());
    EXPECT_TRUE(s.IsEcke());
    EXPECT_EQ(s.Getc1(), s.B());
    s.FRaender = TStuetzeRaenderSet{srtLinks};
    Dimension(s, stEckig, 500, 300);
    // Has to be set again because Dimension has just cleared the edges. For a left edge c1 is the
    // side at right angles to it, A = 500, and c2 the side along it, B = 300.
    s.FRaender = TStuetzeRaenderSet{srtLinks};
    EXPECT_EQ(s.Getc0(), 500);
    EXPECT_EQ(s.Getc1(), 500);
    EXPECT_EQ(s.Getc2(), 300);
}

TEST(Stuetze, InitRaenderClearsDistancesWithoutEdges) {
    TStuetzeEC2 s;
    s.FRandA.SetValueAndUnit(100, lu_mm, true);
    s.FRandB.SetValueAndUnit(200, lu_mm, true);
    s.FRaender = TStuetzeRaenderSet{srtLinks};
    s.InitRaender();
    // A left edge keeps the distance in A; without a top or bottom edge the one in B is reset to
    // 0.
    EXPECT_EQ(s.RandA(), 100);
    EXPECT_EQ(s.RandB(), 0);
}

TEST(Stuetze, NominalArea) {
    TStuetzeSIA2003 s;
    Dimension(s, stEckig, 400, 400);
    // 500 * 1000 / 20 = 25000. The next load would need 250000 and is capped at the column's 400 *
    // 400 = 160000.
    EXPECT_EQ(s.Anom(500, 20), 25000);
    EXPECT_EQ(s.Anom(5000, 20), 160000);
    EXPECT_EQ(s.Anom(500, 0), 160000);  // no strength: the effective area
    Dimension(s, stOval, 300, 900);
    EXPECT_NEAR(s.Aeff(), kPi / 4 * 90000 + 600 * 300, 1e-9);
}

// A circle of radius 500 about a 400 column, against the circle and its segment cut off at
// a free edge 300 from the centre.
TEST(Stuetze, SoilPressureAreaOfABuiltPerimeter) {
    TStuetzeSIA2003 s;
    Dimension(s, stRund, 400, 400);
    TCustomRundschnitt p;
    // The circle's radius is half the column plus the distance: 200 + 300 = 500.
    p.InitKreis(400, 300);
    // Whole-millimetre corners move the outline by well under a millimetre: 2e-4 m2 on 3 m.
    EXPECT_NEAR(s.BodenpressungsFlaeche(p), kPi * 0.25, 2e-4);
    s.FRaender = TStuetzeRaenderSet{srtLinks};
    s.FRandA.SetValueAndUnit(100, lu_mm, true);
    // The edge lies 100 from the column face, so 200 + 100 = 300 from the centre; 0.6 is 300 / 500
    // and 400 is half the chord, sqrt(500^2 - 300^2).
    const double segment = 250000 * std::acos(0.6) - 300 * 400;
    EXPECT_NEAR(s.BodenpressungsFlaeche(p), (kPi * 250000 - segment) * 1e-6, 2e-4);
    // Beyond 5 m from the centre nothing counts.
    s.FRaender = TStuetzeRaenderSet{};
    p.InitKreis(400, 7800);
    // The limit acts along each axis, so what remains is a 10 m x 10 m square. Its corners lie
    // 7.07 m out, inside the circle of 200 + 7800 = 8000 mm, which leaves exactly 100 m2.
    EXPECT_NEAR(s.BodenpressungsFlaeche(p), 100.0, 1e-9);
    TCustomRundschnitt empty;
    EXPECT_EQ(s.BodenpressungsFlaeche(empty), 0.0);
}

TEST(Stuetze, AssignCopiesValuesNotPerimeters) {
    TStuetzeEC2 a, b;
    Dimension(a, stWandEnde, 100, 800, 300);
    a.FRaender = TStuetzeRaenderSet{srtOben};
    a.FQuerkraftbereicheBemessen = true;
    // Gives the source a perimeter of its own, so that a count of 0 in the target shows Assign
    // left it out. After an assignment the target's perimeters have to be built anew.
    a.Nachweisschnitt().InitKreis(400, 100);
    b.Assign(a);
    EXPECT_EQ(b.FTyp, stWandEnde);
    EXPECT_EQ(b.B(), 800);
    EXPECT_EQ(b.C(), 300);
    EXPECT_TRUE(b.FQuerkraftbereicheBemessen);
    EXPECT_EQ(b.FRaender, a.FRaender);
    EXPECT_EQ(b.Nachweisschnitt().Count(), 0);
    TStuetzeUS us;
    // Assign also works across codes, here from EC2 to US.
    us.Assign(a);
    EXPECT_EQ(us.B(), 800);
}

}  // namespace
}  // namespace pzw
