// The calculator factory of the European library and the limit of the reinforcement-ratio search.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/eu/custom_pzw_calc_eu.h"
#include "calc/eu/make_calc.h"
#include "calc/eu/pzw_calc_ec.h"
#include "calc_eu_fixtures.h"
#include "parameter/metric_units_fixture.h"

namespace pzw {
namespace {

using testing::MakePosition;
using testing::TSlab;

// Pins which calculator class is chosen for a design code, column, steel head, effective depth and
// member, and how large the reinforcement ratio may become. SelectCalcKlasse only names the class,
// while MakeCalc takes the same arguments and returns the object, or null where there is no
// European calculator. GetRhoMax is checked apart from these and reads what it needs from the
// position. Every test builds its position first and then sets the fields that TSlab is not used
// for.
class MakeCalcTest : public MetricUnitsTest {};

// Under the approval a column gets a Z90 class only when the zones are switched on and a side is
// longer than its influence length. At d = 200 a side of 1200 exceeds 800 and qualifies, while a
// side of exactly 800 does not. One-sided and two-sided walls get the wall class even with the
// zones off, whereas wall ends and corners keep the ordinary classes even with them on.
TEST_F(MakeCalcTest, ClassFollowsCodeMemberAndColumn) {
    struct Case {
        const char* What;
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        double A, B;
        TBauteilposition Bauteil;
        // Design by shear zones. It matters only for the approval rows and is false in the rows of
        // the other codes.
        bool Querkraftbereiche;
        TCalcKlasse Expected;
    } cases[] = {
        {"SIA 2003", bvSIA, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::SIA2003},
        {"SIA 2003 report", bvGutachten, stEckig, 400, 400, btMassivDecke, false,
         TCalcKlasse::SIA2003Gutachten},
        {"SIA 2013", bvSIA262_2013, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::SIA2013},
        {"SIA 2013 report", bvSIA262_2013Gutachten, stRund, 400, 400, btMassivDecke, false,
         TCalcKlasse::SIA2013Gutachten},
        {"EC2 slab", bvEC2, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::EC},
        {"EC2 element slab", bvEC2, stEckig, 400, 400, btElementDecke, false, TCalcKlasse::EC},
        {"EC2 strip footing", bvEC2, stEckig, 400, 400, btStreifenFundament, false, TCalcKlasse::EC},
        {"EC2 single footing", bvEC2, stEckig, 400, 400, btEinzelfundament, false,
         TCalcKlasse::ECEinzelfundament},
        {"EC2 foundation plate", bvEC2, stRund, 400, 400, btFundamentPlatte, false, TCalcKlasse::ECFundament},
        // Approval, d = 200: the influence lengths of 400 x 400 are 400 x 400, of 1200 x 400 and
        // of 800 x 400 they are 800 x 400.
        {"approval, zones off", bvEC2_Z_90_9_901, stEckig, 1200, 400, btMassivDecke, false, TCalcKlasse::EC},
        {"approval, sides equal to the lengths", bvEC2_Z_90_9_901, stEckig, 400, 400, btMassivDecke, true,
         TCalcKlasse::EC},
        {"approval, long side exactly the length", bvEC2_Z_90_9_901, stEckig, 800, 400, btMassivDecke, true,
         TCalcKlasse::EC},
        {"approval, long side", bvEC2_Z_90_9_901, stEckig, 1200, 400, btMassivDecke, true,
         TCalcKlasse::EC_Z90_Stuetze_Platte},
        {"approval, long oval on a plate", bvEC2_Z_90_9_901, stOval, 400, 1200, btFundamentPlatte, true,
         TCalcKlasse::EC_Z90_Stuetze_Fundament},
        {"approval, zones off, footing", bvEC2_Z_90_9_901, stEckig, 400, 400, btEinzelfundament, false,
         TCalcKlasse::ECEinzelfundament},
        {"approval, wall end", bvEC2_Z_90_9_901, stWandEnde, 400, 400, btFundamentPlatte, true,
         TCalcKlasse::ECFundament},
        {"approval, wall corner", bvEC2_Z_90_9_901, stWandEcke, 400, 400, btMassivDecke, true,
         TCalcKlasse::EC},
        {"approval, one-sided wall", bvEC2_Z_90_9_901, stWandEinseitig, 400, 400, btMassivDecke, false,
         TCalcKlasse::EC_Z90_Wand},
        {"approval, two-sided wall", bvEC2_Z_90_9_901, stWandZweiseitig, 400, 400, btMassivDecke, false,
         TCalcKlasse::EC_Z90_Wand},
        {"ACI US", bvACI318_11_US, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::None},
        {"ACI SI", bvACI318_11_SI, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::None},
        {"CSA US", bvCSAA23_3_04_US, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::None},
        {"CSA SI", bvCSAA23_3_04_SI, stEckig, 400, 400, btMassivDecke, false, TCalcKlasse::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        TSlab s;
        s.Code = c.Code;
        s.Typ = c.Typ;
        s.A = c.A;
        s.B = c.B;
        s.Bauteil = c.Bauteil;
        auto p = MakePosition(s);
        // The switch exists only on TStuetzeEC2. For a column of another type the cast gives null
        // and the row runs without it.
        if (auto* ec2 = dynamic_cast<TStuetzeEC2*>(p->FStuetze.get()))
            ec2->FQuerkraftbereicheBemessen = c.Querkraftbereiche;
        // The code goes in twice, through the slab that shapes the position and as an argument
        // here, and both must agree. The depth of 200 is the one the influence lengths in the
        // table are worked out for.
        EXPECT_EQ(SelectCalcKlasse(c.Code, *p->FStuetze, *p->FStahlpilz, 200, c.Bauteil), c.Expected);
    }
}

// A head of 1200 x 400 has the sides of the long column in the table above, but it counts only
// when its size was entered by the user.
TEST_F(MakeCalcTest, UserSizedSteelHeadDecidesTheLongSide) {
    TSlab s;
    s.Code = bvEC2_Z_90_9_901;
    auto p = MakePosition(s);
    // A cast to a reference throws if the column has another type, so the test cannot go on with
    // the switch unset.
    dynamic_cast<TStuetzeEC2&>(*p->FStuetze).FQuerkraftbereicheBemessen = true;
    TStahlpilz& pilz = *p->FStahlpilz;
    testing::SetMm(pilz.Fx, 1200);
    testing::SetMm(pilz.Fy, 400);
    // Checked in both calls, so the user flag alone makes the difference between the two answers.
    pilz.FIsChecked = true;
    pilz.FIsUserParameter = false;
    // This answer also shows that the column's own sides do not lead to the Z90 class, which the
    // second call therefore owes to the head.
    EXPECT_EQ(SelectCalcKlasse(s.Code, *p->FStuetze, pilz, 200, btMassivDecke), TCalcKlasse::EC);
    pilz.FIsUserParameter = true;
    EXPECT_EQ(SelectCalcKlasse(s.Code, *p->FStuetze, pilz, 200, btMassivDecke),
              TCalcKlasse::EC_Z90_Stuetze_Platte);
}

TEST_F(MakeCalcTest, MakeCalcCreatesTheSlabCalculatorAndNothingForNorthAmericanCodes) {
    TSlab s;
    auto p = MakePosition(s);
    auto calc = MakeCalc(bvEC2, *p->FStuetze, *p->FStahlpilz, 200, btMassivDecke);
    ASSERT_NE(calc, nullptr);
    EXPECT_NE(dynamic_cast<TPZWCalcEC*>(calc.get()), nullptr);
    // Column, head, depth and member are those of the call above, so the code alone leads to null.
    // Callers have to test the pointer before using it.
    EXPECT_EQ(MakeCalc(bvACI318_11_US, *p->FStuetze, *p->FStahlpilz, 200, btMassivDecke), nullptr);
    EXPECT_EQ(CreateCalc(TCalcKlasse::None), nullptr);
}

// The ratio is in percent. The cap of 2 applies to both Eurocode variants but not to SIA, where
// C50/60 reaches 3.23.
TEST_F(MakeCalcTest, RhoMaxIsFcdTimes50OverFsdCappedForTheEurocodes) {
    const double fsd = 500 / 1.15;  // B500 with gamma_s = 1.15
    struct Case {
        TBemessungsvorschriftPZW Code;
        TBetonGuete Guete;
        double Expected;
        // The first row's value is rounded, as 17 * 50 / 434.78 is 1.955, and needs the wider
        // tolerance. A tolerance of 0 demands the exact number, which fits the cap and the 0
        // returned for the ACI code.
        double Tolerance;
    } cases[] = {
        // fcd = 0.85 * 30 / 1.5 = 17: 17 * 50 / 435 = 1.954 %.
        {bvEC2, bgC30_37, 1.954, 0.002},
        {bvEC2_Z_90_9_901, bgC30_37, 17 * 50 / fsd, 1e-9},
        // fcd = 0.85 * 50 / 1.5 = 28.33: 3.26 %, capped at 2.
        {bvEC2, bgC50_60, 2.0, 0.0},
        {bvEC2_Z_90_9_901, bgC50_60, 2.0, 0.0},
        // SIA 262 (2013): fcd = eta_fc * fck / 1.5 with eta_fc = (30 / fck)^(1/3), not capped:
        // 0.843433 * 50 / 1.5 = 28.114 N/mm2, 28.114 * 50 / 434.78 = 3.2332 %.
        {bvSIA262_2013, bgC50_60, 3.2331586, 1e-6},
        {bvACI318_11_SI, bgC30_37, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        // Two rows share each Eurocode number, so the trace alone does not tell them apart; the
        // expected value in the failure message does.
        SCOPED_TRACE(static_cast<int>(c.Code));
        TSlab s;
        s.Code = c.Code;
        auto p = MakePosition(s);
        // Set on the finished position, from whose concrete the strength is taken.
        p->FBeton->FBetonGuete = c.Guete;
        // The load duration is fixed here so that the expected strengths do not hang on the
        // default of the concrete. Concrete that is not a TBetonEU has no such field to set
        // through this cast and is left alone.
        if (auto* b = dynamic_cast<TBetonEU*>(p->FBeton.get())) b->FEinwirkungsdauer = ewdt1_0;
        EXPECT_NEAR(GetRhoMax(*p), c.Expected, c.Tolerance);
    }
}

}  // namespace
}  // namespace pzw
