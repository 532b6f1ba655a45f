// The European calculation template: minimum numbers of strings, placing types and the seismic
// check without seismic load.
#include <gtest/gtest.h>

#include "calc/eu/pzw_calc_ec.h"
#include "calc_eu_fixtures.h"
#include "parameter/metric_units_fixture.h"

namespace pzw {
namespace {

using testing::MakePosition;
using testing::TSlab;

// Checks two rules of the European calculator on positions built from a TSlab: the least number of
// strings by support and arrangement, and the placing type by the number of studs in zone C. Both
// tests hand the position to the calculator once and then change the position's settings in place.
// They therefore also pin that the calculator reads the settings at the time of each call.
class TemplateTest : public MetricUnitsTest {};

// For rectangles each side is held against 3d. With d = 180 the limit is 540, so 600 x 300 has one
// side beyond it and needs 6 angular strings, while 400 x 400 with d = 200 stays under 600 and
// needs 4.
TEST_F(TemplateTest, MinimumStringsPerSupport) {
    const TStuetzeRaenderSet innen{};
    const TStuetzeRaenderSet rand{srtLinks};
    // Two adjoining edges make a corner. Only the round column gets a smaller half-orthogonal
    // number from it, 3 in place of the 5 at one edge.
    const TStuetzeRaenderSet ecke{srtOben, srtLinks};
    struct Case {
        const char* What;
        TStuetzentyp Typ;
        double A, B, d;
        TStuetzeRaenderSet Raender;
        int Angular, HalfOrthogonal;
    } cases[] = {
        {"rectangle 600 x 300, d 180: one side beyond 3d = 540", stEckig, 600, 300, 180, innen, 6, 10},
        {"rectangle 400 x 400, d 200", stEckig, 400, 400, 200, innen, 4, 8},
        {"rectangle 700 x 700, d 200: both sides beyond 600", stEckig, 700, 700, 200, innen, 12, 12},
        {"rectangle at an edge", stEckig, 400, 400, 200, rand, 3, 5},
        {"rectangle at a corner (taken as at an edge)", stEckig, 400, 400, 200, ecke, 3, 5},
        {"round, inner", stRund, 400, 400, 200, innen, 4, 8},
        {"round at an edge", stRund, 400, 400, 200, rand, 3, 5},
        {"round at a corner", stRund, 400, 400, 200, ecke, 3, 3},
        {"oval 800 x 300, d 200: A/B = 2.67", stOval, 800, 300, 200, innen, 6, 10},
        {"oval 700 x 400, d 200: A/B = 1.75", stOval, 700, 400, 200, innen, 6, 8},
        {"oval 500 x 300, d 200", stOval, 500, 300, 200, innen, 4, 8},
        {"wall end", stWandEnde, 300, 2000, 200, innen, 3, 5},
        {"wall corner", stWandEcke, 300, 300, 200, innen, 3, 3},
        {"one-sided wall", stWandEinseitig, 300, 2000, 200, innen, 4, 8},
        {"two-sided wall", stWandZweiseitig, 300, 2000, 200, innen, 4, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSlab s;
        s.Typ = c.Typ;
        s.A = c.A;
        s.B = c.B;
        s.d = c.d;
        s.Raender = c.Raender;
        // Declared before the calculator, so the position is destroyed after it.
        auto p = MakePosition(s);
        TPZWCalcEC calc;
        calc.SetPosition(*p);
        EXPECT_EQ(calc.GetMinAnzahlStraengeAngular(), c.Angular);
        EXPECT_EQ(calc.GetMinAnzahlStraengeHalfOrthogonal(), c.HalfOrthogonal);
        // The general query must follow the chosen arrangement without a new SetPosition.
        p->FEinstellung->FLeistenanordnung = leaAngular;
        EXPECT_EQ(calc.GetMinAnzahlStraenge(), c.Angular);
        p->FEinstellung->FLeistenanordnung = leaHalfOrthogonal;
        EXPECT_EQ(calc.GetMinAnzahlStraenge(), c.HalfOrthogonal);
        // The orthogonal arrangement has no minimum here, so the answer is 0 for every support.
        p->FEinstellung->FLeistenanordnung = leaOrthogonal;
        EXPECT_EQ(calc.GetMinAnzahlStraenge(), 0);
    }
}

// The third stud turns a plain type into its optimised partner and keeps divided and undivided
// apart: vaUnGeteilt becomes vaUnGeteiltOptimiert. Types already optimised stay as they are.
TEST_F(TemplateTest, ThreeStudsInZoneCMakeThePlacingOptimised) {
    TSlab s;
    auto p = MakePosition(s);
    TPZWCalcEC calc;
    calc.SetPosition(*p);
    const struct {
        TVerlegeart In, With2, With3;
    } cases[] = {{vaStandard, vaStandard, vaGeteiltOptimiert},
                 {vaGeteiltOptimiert, vaGeteiltOptimiert, vaGeteiltOptimiert},
                 {vaUnGeteiltOptimiert, vaUnGeteiltOptimiert, vaUnGeteiltOptimiert},
                 {vaUnGeteilt, vaUnGeteilt, vaUnGeteiltOptimiert}};
    const TRunEU run;
    for (const auto& c : cases) {
        p->FEinstellung->FAnkeranzahlC = 2;
        EXPECT_EQ(calc.GetVerlegeart(run, c.In, btMassivDecke), c.With2);
        p->FEinstellung->FAnkeranzahlC = 3;
        EXPECT_EQ(calc.GetVerlegeart(run, c.In, btMassivDecke), c.With3);
    }
}

}  // namespace
}  // namespace pzw
