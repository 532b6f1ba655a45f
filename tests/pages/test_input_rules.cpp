// The decisions of the European input pages without a display: the wall resistance, the grade
// lists, the limits, the span rule, the member corrections, the influence-length questions, the
// rows a support shows, what the punching-load dialog recomputes and where new positions go.
#include <gtest/gtest.h>

#include <cmath>

#include "../parameter/metric_units_fixture.h"
#include "data/window_reaction.h"
#include "pages/belastung_rules.h"
#include "pages/beton_rules.h"
#include "pages/projekt_rules.h"
#include "pages/stuetze_rules.h"
#include "parameter/model/elementdecke.h"
#include "parameter/model/load.h"
#include "parameter/model/position.h"
#include "parameter/model/project.h"
#include "parameter/model/stuetze.h"

namespace pzw {
namespace {

// Worked values: k = 1 + sqrt(200 / 300) = 1.8165, v = 0.15 / 1.5 * k * (30 * 0.5)^(1/3) * 300;
// at d = 200 k is capped at 2.
TEST(BelastungRules, ShearResistanceAlongAWall) {
    EXPECT_NEAR(belastungpage::WandWiderstand(300, 0, 30, 1.5, 0.5), 134.40, 0.005);
    EXPECT_NEAR(belastungpage::WandWiderstand(200, 0, 30, 1.5, 0.5), 98.65, 0.005);
    // the embedding depth shortens the depth of the size factor only
    EXPECT_NEAR(belastungpage::WandWiderstand(300, 100, 30, 1.5, 0.5), 0.1 * 2 * std::cbrt(15.0) * 300, 1e-9);
}

TEST(BetonRules, GradeListsPerProjectKind) {
    using betonpage::Betongueten;
    const auto swiss2013 = Betongueten(pktCH, true);
    ASSERT_EQ(swiss2013.size(), 20u);  // 9 normal, 2 QRB, 9 lightweight
    EXPECT_EQ(swiss2013[8].Value, bgC50_60);
    EXPECT_EQ(swiss2013[9].Value, bgC25_30_QRB);
    EXPECT_EQ(swiss2013[10].Value, bgC30_37_QRB);
    EXPECT_EQ(swiss2013[11].Value, bgLC12_13);
    EXPECT_EQ(swiss2013[19].Value, bgLC50_55);
    EXPECT_EQ(Betongueten(pktCH, false).size(), 18u);
    const auto eu = Betongueten(pktEU, false);
    ASSERT_EQ(eu.size(), 14u);
    EXPECT_EQ(eu.front().Text, "C12/15");
    EXPECT_EQ(eu[3].Text, "C25/30");
    EXPECT_EQ(eu[3].Value, bgC25_30);
    EXPECT_EQ(eu.back().Text, "C90/105");
    EXPECT_TRUE(Betongueten(pktUS, false).empty());
}

TEST(BetonRules, CoverLimitsFollowTheMember) {
    struct Case {
        TBauteilposition Member;
        double Min;
        int Decimals;
    };
    for (const Case& c :
         {Case{btMassivDecke, 20, 1}, Case{btElementDecke, 20, 1}, Case{btFundamentPlatte, 25, 0},
          Case{btEinzelfundament, 35, 0}, Case{btStreifenFundament, 35, 0}}) {
        int decimals = 1;
        const TNumberLimits limits = betonpage::Limits(betonpage::kBetondeckungUnten, c.Member, decimals);
        EXPECT_EQ(limits.Min, c.Min) << c.Member;
        EXPECT_EQ(limits.Max, 100);
        EXPECT_EQ(decimals, c.Decimals) << c.Member;
    }
    int decimals = 0;
    EXPECT_EQ(betonpage::Limits(betonpage::kPlattendicke, btMassivDecke, decimals).Min, 160);
}

TEST(BetonRules, SpanRule) {
    using betonpage::SpanRule;
    // interior rectangular column: both sides take the value
    auto spans = SpanRule(true, 6000, stEckig, {5000, 5000}, 400, 0, false, false);
    ASSERT_TRUE(spans);
    EXPECT_EQ(spans->First, 6000);
    EXPECT_EQ(spans->Second, 6000);
    // at the left edge: 2 RandA + A on that side
    spans = SpanRule(true, 6000, stEckig, {5000, 5000}, 400, 150, true, false);
    ASSERT_TRUE(spans);
    EXPECT_EQ(spans->First, 700);
    EXPECT_EQ(spans->Second, 6000);
    // the value both sides hold already: nothing
    EXPECT_FALSE(SpanRule(true, 6000, stEckig, {6000, 6000}, 400, 0, false, false));
    // wall corner in x: left takes it, right none; wall end in y: top none, bottom takes it
    spans = SpanRule(true, 4000, stWandEcke, {5000, 5000}, 400, 0, false, false);
    EXPECT_EQ(spans->First, 4000);
    EXPECT_EQ(spans->Second, 0);
    spans = SpanRule(false, 4000, stWandEnde, {5000, 5000}, 400, 0, false, false);
    EXPECT_EQ(spans->First, 0);
    EXPECT_EQ(spans->Second, 4000);
    EXPECT_FALSE(SpanRule(false, 5000, stWandEnde, {0, 5000}, 400, 0, false, false));
}

TEST(BetonRules, MemberCorrectionOfANewColumnType) {
    struct Case {
        TStuetzentyp Typ;
        TBauteilposition Member;
        std::optional<TBauteilposition> Becomes;
        bool AnkeranzahlC2;
    };
    const Case cases[] = {
        {stEckig, btStreifenFundament, btFundamentPlatte, false},
        {stRund, btEinzelfundament, std::nullopt, false},
        {stWandEnde, btEinzelfundament, btFundamentPlatte, false},
        {stWandEinseitig, btElementDecke, btMassivDecke, true},
        {stWandEinseitig, btStreifenFundament, btFundamentPlatte, true},
        {stWandZweiseitig, btStreifenFundament, std::nullopt, true},
        {stWandZweiseitig, btEinzelfundament, btFundamentPlatte, true},
    };
    for (const Case& c : cases) {
        const auto correction = betonpage::MemberCorrection(c.Typ, c.Member);
        EXPECT_EQ(correction.Bauteilposition, c.Becomes) << c.Typ << ' ' << c.Member;
        EXPECT_EQ(correction.AnkeranzahlC2, c.AnkeranzahlC2) << c.Typ << ' ' << c.Member;
    }
}

TEST(BetonRules, RailPositionOfANewMember) {
    using betonpage::RailPositionDefault;
    EXPECT_EQ(RailPositionDefault(btElementDecke, vaStandard, bvEC2), pstFT_KL);
    EXPECT_EQ(RailPositionDefault(btElementDecke, vaUnGeteilt, bvEC2), pstFT_KL);
    EXPECT_FALSE(RailPositionDefault(btElementDecke, vaGeteiltOptimiert, bvEC2));
    EXPECT_EQ(RailPositionDefault(btMassivDecke, vaStandard, bvEC2), pstOben);
    EXPECT_EQ(RailPositionDefault(btMassivDecke, vaStandard, bvSIA262_2013), pstUnten);
}

TEST(StuetzeRules, InfluenceLengthQuestions) {
    using stuetzepage::EinflusslaengeStep;
    using K = stuetzepage::TEinflusslaengeStep;
    struct Case {
        double Value;
        TBemessungsvorschriftPZW Code;
        K::TKind Kind;
        int Text;
    };
    // stored C 500, computed 600
    const Case cases[] = {
        {500, bvEC2, K::Nothing, 0},         {600, bvEC2, K::Store, 0},
        {550, bvEC2, K::Ask, 400263},        {700, bvSIA, K::Ask, 400264},
        {700, bvGutachten, K::Ask, 400264},  {700, bvSIA262_2013, K::Ask, 20000122},
        {700, bvEC2, K::Ask, 400373},        {700, bvEC2_Z_90_9_901, K::Ask, 400373},
        {700, bvACI318_11_US, K::Refuse, 0},
    };
    for (const Case& c : cases) {
        const K step = EinflusslaengeStep(c.Value, 500, 600, c.Code);
        EXPECT_EQ(step.Kind, c.Kind) << c.Value << ' ' << c.Code;
        EXPECT_EQ(step.TextId, c.Text) << c.Value << ' ' << c.Code;
    }
}

TEST(StuetzeRules, LimitsPerLengthUnit) {
    EXPECT_EQ(stuetzepage::Limits(item::kStuetzeA, true).Min, 100);
    EXPECT_EQ(stuetzepage::Limits(item::kStuetzeA, false).Min, 3);
    EXPECT_EQ(stuetzepage::Limits(item::kStuetzeA, false).Max, 400);
    EXPECT_EQ(stuetzepage::Limits(stuetzepage::kSpannweiteLinks, false).Max, 2000);
    EXPECT_EQ(stuetzepage::EditOfConstruction(524, stRund), stuetzepage::TEdit::Durchmesser);
    EXPECT_EQ(stuetzepage::EditOfConstruction(524, stWandZweiseitig), stuetzepage::TEdit::Wandbreite);
    EXPECT_EQ(stuetzepage::EditOfConstruction(524, stEckig), stuetzepage::TEdit::A);
}

class RowsTest : public MetricUnitsTest {};

TEST_F(RowsTest, ColumnRowsBySupport) {
    TPZWPosition position(bvEC2);
    position.FStuetze->FTyp = stRund;
    position.FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    auto rows = stuetzepage::Rows(position, false);
    EXPECT_TRUE(rows.Durchmesser);
    EXPECT_TRUE(rows.RandA);
    EXPECT_FALSE(rows.RandB);
    EXPECT_FALSE(rows.A);
    position.FStuetze->FTyp = stWandEnde;
    rows = stuetzepage::Rows(position, false);
    EXPECT_TRUE(rows.B && rows.C);
    EXPECT_FALSE(rows.RandA || rows.Durchmesser);
}

TEST_F(RowsTest, LoadRowsBySupportAndMember) {
    TPZWPosition position(bvEC2_Z_90_9_901);
    auto rows = belastungpage::Rows(position);
    EXPECT_TRUE(rows.Belastung);
    EXPECT_TRUE(rows.BtnDurchstanzlast);
    EXPECT_FALSE(rows.BelastungWand);
    position.FStuetze->FTyp = stWandZweiseitig;
    rows = belastungpage::Rows(position);
    EXPECT_TRUE(rows.BelastungWand && rows.Querkraft2 && rows.Widerstand && rows.BewehrterBereich2);
    EXPECT_FALSE(rows.Belastung || rows.Bodenpressung1);
    position.FBeton->FBauteilposition = btStreifenFundament;
    rows = belastungpage::Rows(position);
    EXPECT_TRUE(rows.BelastungStreifenfundament);
    EXPECT_FALSE(rows.BelastungWand);
}

// What an item makes of the position, as the slab's and the column's rules answer it: the
// follow-up items the change handler delivers next and whether the position is initialised
// anew. The items: 10 column type, 11 member, 1001 side a, 1105 thickness, 1106 depth,
// 1109 top cover, 1125 column situation; 1321 the reinforcement anew, 1506 the influence length
// to review.
TEST_F(RowsTest, WhatAnItemMakesOfThePosition) {
    enum class TRules { Slab, SlabUS, Column };
    struct Case {
        TRules Rules;
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        int Item;
        std::vector<int> FollowUps;
        bool Reinit;
    };
    const Case cases[] = {
        {TRules::Slab, bvEC2, stWandEnde, 1105, {1506}, false},
        {TRules::Slab, bvEC2, stEckig, 1105, {}, false},
        {TRules::Slab, bvEC2, stEckig, 1109, {1321}, false},
        {TRules::Slab, bvEC2, stEckig, 11, {}, true},
        {TRules::Slab, bvEC2, stWandEinseitig, 10, {}, false},
        {TRules::SlabUS, bvACI318_11_US, stWandEnde, 1105, {}, false},
        {TRules::SlabUS, bvACI318_11_US, stWandEnde, 1106, {1506}, false},
        {TRules::SlabUS, bvACI318_11_US, stEckig, 1109, {}, false},
        {TRules::Column, bvEC2, stWandEnde, 1001, {1506}, false},
        {TRules::Column, bvSIA262_2013, stWandEnde, 1001, {}, false},
        {TRules::Column, bvEC2, stEckig, 11, {}, true},
        {TRules::Column, bvEC2, stEckig, 1125, {}, false},
    };
    for (const Case& c : cases) {
        TPZWPosition position(c.Code);
        position.FStuetze->FTyp = c.Typ;
        const TModelReaction r =
            c.Rules == TRules::Column
                ? stuetzepage::Reaction(c.Item, position, {}).Model
                : betonpage::Reaction(c.Item, position, betonpage::TPageState{c.Rules == TRules::SlabUS})
                      .Model;
        EXPECT_EQ(r.FollowUps, c.FollowUps) << static_cast<int>(c.Rules) << ' ' << c.Item << ' ' << c.Typ;
        EXPECT_EQ(r.ReinitPosition, c.Reinit) << static_cast<int>(c.Rules) << ' ' << c.Item;
    }
}

// The writes: an element slab chosen takes the rails' place FT/KL for standard elements; a
// one-sided wall turns an element slab into a solid slab with two anchors in zone C, and the new
// member is announced (11); a new column situation shows the drawing unturned.
TEST_F(RowsTest, WhatTheRulesWriteIntoThePosition) {
    TPZWPosition position(bvEC2);
    position.FBeton->FBauteilposition = btElementDecke;
    position.FEinstellung->FVerlegeart = vaStandard;
    position.FEinstellung->FPositionSchienen = pstOben;
    const TModelReaction member = betonpage::Reaction(item::kMemberPositionChosen, position, {}).Model;
    ASSERT_TRUE(member.Write);
    member.Write(position);
    EXPECT_EQ(position.FEinstellung->FPositionSchienen, pstFT_KL);

    position.FStuetze->FTyp = stWandEinseitig;
    position.FEinstellung->FAnkeranzahlC = 3;
    const TModelReaction wall = betonpage::Reaction(item::kColumnTypeChosen, position, {}).Model;
    EXPECT_EQ(wall.FollowUps, std::vector<int>{item::kMemberPositionChosen});
    ASSERT_TRUE(wall.Write);
    wall.Write(position);
    EXPECT_EQ(position.FBeton->FBauteilposition, btMassivDecke);
    EXPECT_EQ(position.FEinstellung->FAnkeranzahlC, 2);

    position.FGrafikRotation = gr90;
    const TModelReaction situation = stuetzepage::Reaction(item::kStuetzensituation, position, {}).Model;
    ASSERT_TRUE(situation.Write);
    situation.Write(position);
    EXPECT_EQ(position.FGrafikRotation, gr0);
}

// The column page's writes after an item: the influence length to be reviewed (1506), and a
// confirmed reinforcement (1504) at a wall end or corner, take C back to 1.5 d (SIA 262's
// effective length at a wall end); not while the page is being set up, not for 1504 at a column.
// An EC2 column designs separate shear zones only while its influence area has more than one
// zone and it has no steel shear head: a plain interior column has one zone.
TEST_F(RowsTest, WhatTheColumnPageMakesOfAnItem) {
    struct Case {
        TStuetzentyp Typ;
        int Item;
        bool SettingUp;
        bool Resets;
    };
    const Case lengths[] = {
        {stWandEnde, item::kEinflusslaengePruefen, false, true},
        {stWandEnde, item::kBewehrungBestaetigt, false, true},
        {stWandEcke, item::kBewehrungBestaetigt, false, true},
        {stEckig, item::kBewehrungBestaetigt, false, false},
        {stWandEnde, item::kEinflusslaengePruefen, true, false},
        {stWandEnde, item::kStuetzeC, false, false},
    };
    for (const Case& c : lengths) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.Typ) << ' ' << c.Item << ' ' << c.SettingUp);
        TPZWPosition position(bvSIA262_2013);
        position.FStuetze->FTyp = c.Typ;
        position.FStuetze->FC.SetValueAndUnit(2000, lu_mm, true);
        const double typed = position.FStuetze->C();
        const TModelReaction r = stuetzepage::Reaction(c.Item, position, {c.SettingUp}).Model;
        if (r.Write) r.Write(position);
        const double d = position.FBeton->Nutzhoehe();
        ASSERT_GT(d, 0);
        EXPECT_DOUBLE_EQ(position.FStuetze->C(), c.Resets ? 1.5 * d : typed);
    }
    struct Zones {
        bool SteelHead;
        bool Designed;
    };
    for (const Zones z : {Zones{false, false}, Zones{true, true}}) {
        SCOPED_TRACE(z.SteelHead);
        TPZWPosition position(bvEC2);
        position.FStuetze->FTyp = stEckig;
        auto& column = dynamic_cast<TStuetzeEC2&>(*position.FStuetze);
        column.FQuerkraftbereicheBemessen = true;
        position.FStahlpilz->FIsChecked = z.SteelHead;
        const TModelReaction r = stuetzepage::Reaction(item::kDurchstanzlast, position, {}).Model;
        ASSERT_TRUE(r.Write);
        r.Write(position);
        EXPECT_EQ(column.FQuerkraftbereicheBemessen, z.Designed);
    }
}

// What the loads page makes of an item: a member that is no slab carries no earthquake load;
// a new mode of the load-increase factor clears the typed moments; under SIA 262:2013 the zero
// point of the moment lies at 0.22 of the longer span in each direction (r_s = 0.22 L), taken
// anew for the direction whose span changed, and for both when the level changes. Spans: left
// 6.0 m, right 7.5 m, top 5.0 m, bottom 4.0 m, so r_sx = 0.22 * 7.5 m = 1.65 m and
// r_sy = 0.22 * 5.0 m = 1.10 m. US loads and the other items write nothing.
TEST_F(RowsTest, WhatTheLoadsPageMakesOfAnItem) {
    struct Case {
        TBemessungsvorschriftPZW Code;
        TBauteilposition Member;
        int Item;
        bool Writes;
        bool Erdbeben;
        double Mdx, Mdy;      // kNm
        double RsxMm, RsyMm;  // 0: unchanged (SIA 262:2013 only)
    };
    const Case cases[] = {
        {bvEC2, btEinzelfundament, item::kMemberPositionChosen, true, false, 40, -25, 0, 0},
        {bvEC2, btFundamentPlatte, item::kMemberPositionChosen, true, false, 40, -25, 0, 0},
        {bvEC2, btElementDecke, item::kMemberPositionChosen, false, true, 40, -25, 0, 0},
        {bvEC2, btMassivDecke, item::kMemberPositionChosen, false, true, 40, -25, 0, 0},
        {bvEC2, btMassivDecke, item::kKeMode, true, true, 0, 0, 0, 0},
        {bvSIA262_2013, btMassivDecke, item::kKeMode, true, true, 0, 0, 0, 0},
        {bvEC2, btMassivDecke, item::kSpannweiteX, false, true, 40, -25, 0, 0},
        {bvEC2, btMassivDecke, item::kBetaMode, false, true, 40, -25, 0, 0},
        {bvSIA262_2013, btMassivDecke, item::kSpannweiteX, true, true, 40, -25, 1650, 0},
        {bvSIA262_2013, btMassivDecke, item::kSpannweiteY, true, true, 40, -25, 0, 1100},
        {bvSIA262_2013, btMassivDecke, item::kPlattenrotation, true, true, 40, -25, 1650, 1100},
        {bvSIA262_2013, btMassivDecke, item::kDurchstanzlast, false, true, 40, -25, 0, 0},
        {bvACI318_11_US, btEinzelfundament, item::kMemberPositionChosen, false, false, 0, 0, 0, 0},
    };
    const auto mm = [](double aMm) {
        TLengthValue v;
        v.SetValueAndUnit(aMm, lu_mm, true);
        return v.Value();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.Code) << " " << static_cast<int>(c.Member) << " " << c.Item);
        TPZWPosition position(c.Code);
        position.FBeton->FBauteilposition = c.Member;
        TCustomLoad& load = *position.FLoad;
        load.FLLinks.SetValueAndUnit(6000, lu_mm, true);
        load.FLRechts.SetValueAndUnit(7500, lu_mm, true);
        load.FLOben.SetValueAndUnit(5000, lu_mm, true);
        load.FLUnten.SetValueAndUnit(4000, lu_mm, true);
        auto* eu = dynamic_cast<TLoadEU*>(&load);
        auto* sia2013 = dynamic_cast<TLoadSIA2013*>(&load);
        if (eu) {
            eu->FErdbebenbelastung = true;
            eu->FMdx = 40;
            eu->FMdy = -25;
        }
        if (sia2013) sia2013->FRsx = sia2013->FRsy = 123;
        const TModelReaction r = belastungpage::Reaction(c.Item, position, {}).Model;
        EXPECT_EQ(static_cast<bool>(r.Write), c.Writes);
        EXPECT_TRUE(r.FollowUps.empty());
        EXPECT_FALSE(r.ReinitPosition);
        if (r.Write) r.Write(position);
        if (!eu) continue;
        EXPECT_EQ(eu->FErdbebenbelastung, c.Erdbeben);
        EXPECT_EQ(eu->FMdx, c.Mdx);
        EXPECT_EQ(eu->FMdy, c.Mdy);
        if (!sia2013) continue;
        EXPECT_DOUBLE_EQ(sia2013->FRsx, c.RsxMm ? mm(c.RsxMm) : 123);
        EXPECT_DOUBLE_EQ(sia2013->FRsy, c.RsyMm ? mm(c.RsyMm) : 123);
    }
}

// While the punching-load dialog is open the loads page's reaction recomputes what the dialog's
// edit changed. Spans 6000 / 6000 / 5000 / 5000 mm, q_k1 = 5 kN/m2 with gamma 1.5, q_k2 = 0,
// h = 250 mm: A = (3 + 3) (2.5 + 2.5) = 30 m2 and V_Ed = 30 * 5 * 1.5 + 0.25 * 30 * 33.75 =
// 225 + 253.125 = 478.125 kN. A typed area of 20 m2 recomputes V_Ed only: 20 * 7.5 +
// 0.25 * 20 * 33.75 = 318.75 kN. A typed V_Ed (100 kN) stays, and nothing moves without the
// dialog.
TEST_F(RowsTest, WhatTheOpenPunchingLoadDialogMakesOfAnItem) {
    struct Case {
        int Item;
        bool Open;
        double AreaM2;
        double VdKN;
    };
    const Case cases[] = {
        {item::kSpannweiteLinks, true, 30, 478.125}, {item::kSpannweiteUnten, true, 30, 478.125},
        {item::kPlattendicke, true, 30, 478.125},    {item::kFlaechenlastQk2, true, 30, 478.125},
        {item::kGammaQ1, true, 30, 478.125},         {item::kLasteinleitungsflaeche, true, 20, 318.75},
        {item::kDurchstanzlast, true, 20, 100},      {item::kSpannweiteX, true, 20, 100},
        {item::kSpannweiteLinks, false, 20, 100},    {item::kPlattendicke, false, 20, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Item << (c.Open ? " open" : " closed"));
        TPZWPosition position(bvEC2);
        position.FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
        auto& load = dynamic_cast<TLoadEU&>(*position.FLoad);
        load.FLLinks.SetValueAndUnit(6000, lu_mm, true);
        load.FLRechts.SetValueAndUnit(6000, lu_mm, true);
        load.FLOben.SetValueAndUnit(5000, lu_mm, true);
        load.FLUnten.SetValueAndUnit(5000, lu_mm, true);
        load.FFlaechenlast_qk1 = 5;
        load.FTeilsicherheitsbeiwert_Gammaq1 = 1.5;
        load.FFlaechenlast_qk2 = 0;
        load.FTeilsicherheitsbeiwert_Gammaq2 = 1.5;
        load.FLasteinleitungsflaeche.SetValueAndUnit(20, su_m2, false);
        load.FVd = 100;
        const TModelReaction r = belastungpage::Reaction(c.Item, position, {c.Open}).Model;
        EXPECT_TRUE(r.FollowUps.empty());
        EXPECT_FALSE(r.ReinitPosition);
        if (r.Write) r.Write(position);
        EXPECT_NEAR(load.FLasteinleitungsflaeche.GetValueIn(su_m2), c.AreaM2, 1e-9);
        EXPECT_NEAR(load.FVd, c.VdKN, 1e-9);
    }
}

TEST(BelastungRules, ModeListsPerCode) {
    using belastungpage::BetaModes;
    EXPECT_EQ(BetaModes(bvEC2, false).size(), 3u);
    // SIA 262:2003 offers the simplified mode only for an inner column
    EXPECT_EQ(BetaModes(bvSIA, true).size(), 3u);
    const auto edge = BetaModes(bvSIA, false);
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_EQ(edge.front().Value, bmtErweitert);
    EXPECT_EQ(BetaModes(bvSIA262_2013, false).size(), 3u);
    // the design moments start at a tenth of the thickness
    EXPECT_EQ(belastungpage::Limits(belastungpage::kMsdx, 250).Min, 25);
}

// SIA 262:2003 offers the simplified k_e only for an inner column that is no wall end or corner;
// elsewhere a stored simplified mode becomes input with whatever item is delivered, and no item
// of its own follows. SIA 262:2013 and Eurocode 2 offer it everywhere.
TEST(BelastungRules, ASimplifiedKeModeTheListLacksBecomesInput) {
    struct Case {
        TBemessungsvorschriftPZW Code;
        TStuetzentyp Typ;
        bool RandRechts;
        TBetaModeType Stored;
        int Item;
        TBetaModeType After;
    };
    const Case cases[] = {
        {bvSIA, stEckig, false, bmtVereinfacht, item::kStuetzensituation, bmtVereinfacht},
        {bvSIA, stEckig, true, bmtVereinfacht, item::kStuetzensituation, bmtEingabe},
        {bvSIA, stEckig, true, bmtVereinfacht, item::kDurchstanzlast, bmtEingabe},
        {bvSIA, stEckig, true, bmtErweitert, item::kStuetzensituation, bmtErweitert},
        {bvSIA, stWandEnde, false, bmtVereinfacht, item::kColumnTypeChosen, bmtEingabe},
        {bvGutachten, stRund, true, bmtVereinfacht, item::kStuetzensituation, bmtEingabe},
        {bvSIA262_2013, stEckig, true, bmtVereinfacht, item::kStuetzensituation, bmtVereinfacht},
        {bvEC2, stEckig, true, bmtVereinfacht, item::kStuetzensituation, bmtVereinfacht},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.Code) << " " << static_cast<int>(c.Typ) << " "
                                          << c.RandRechts << " " << c.Item);
        TPZWPosition position(c.Code);
        TCustomStuetze& stuetze = *position.FStuetze;
        stuetze.FTyp = c.Typ;
        if (c.RandRechts) {
            stuetze.FRaender.Include(srtRechts);
            stuetze.InitRaender();
        }
        auto& load = dynamic_cast<TLoadEU&>(*position.FLoad);
        load.FBetaMode = c.Stored;
        EXPECT_EQ(belastungpage::ShownKeMode(position), c.After);
        const TModelReaction r = belastungpage::Reaction(c.Item, position, {}).Model;
        EXPECT_TRUE(r.FollowUps.empty());
        EXPECT_EQ(static_cast<bool>(r.Write), c.After != c.Stored);
        if (r.Write) r.Write(position);
        EXPECT_EQ(load.FBetaMode, c.After);
    }
}

TEST(BelastungRules, WhatTheDialogRecomputes) {
    using belastungpage::RecalcOf;
    using belastungpage::TRecalc;
    for (int item : {1, 1005, 1006, 1105, 1801, 1804, 1805, 1808})
        EXPECT_EQ(RecalcOf(item), TRecalc::Alles) << item;
    EXPECT_EQ(RecalcOf(1809), TRecalc::Durchstanzlast);
    EXPECT_EQ(RecalcOf(1201), TRecalc::None);
}

// Which items the punching-load dialog shows anew and which recompute A_ges and V_Ed. The dialog's
// edits are the spans 1801-1804, the area loads 1805/1806 with their factors 1807/1808, the slab
// thickness 1105, A_ges 1809 and V_Ed 1201; told of one of them it shows what changed. From the
// spans (A_ges, then V_Ed): the dialog's showing (1), the column's edge distances 1005/1006, the
// thickness and 1801-1808; from a typed A_ges: V_Ed only; a typed V_Ed stays. While the dialog is
// open, the loads page's reaction writes for an edit of the dialog that recomputes, and for
// nothing else: the edge distances are not edited while the modal dialog is open.
TEST_F(RowsTest, WhichItemsThePunchingLoadDialogShowsAndWhichRecompute) {
    using belastungpage::TRecalc;
    struct Case {
        int Item;
        bool Shown;
        TRecalc Recalc;
        bool Writes;
    };
    const Case cases[] = {
        {1801, true, TRecalc::Alles, true},   {1802, true, TRecalc::Alles, true},
        {1803, true, TRecalc::Alles, true},   {1804, true, TRecalc::Alles, true},
        {1805, true, TRecalc::Alles, true},   {1806, true, TRecalc::Alles, true},
        {1807, true, TRecalc::Alles, true},   {1808, true, TRecalc::Alles, true},
        {1105, true, TRecalc::Alles, true},   {1809, true, TRecalc::Durchstanzlast, true},
        {1201, true, TRecalc::None, false},   {1, false, TRecalc::Alles, false},
        {1005, false, TRecalc::Alles, false}, {1006, false, TRecalc::Alles, false},
        {7, false, TRecalc::None, false},     {1106, false, TRecalc::None, false},
        {1222, false, TRecalc::None, false},  {1503, false, TRecalc::None, false},
        {1810, false, TRecalc::None, false},
    };
    TPZWPosition position(bvEC2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Item);
        EXPECT_EQ(belastungpage::IsDurchstanzlastEdit(c.Item), c.Shown);
        EXPECT_EQ(belastungpage::RecalcOf(c.Item), c.Recalc);
        const belastungpage::TDurchstanzlastReaction r =
            belastungpage::DurchstanzlastReaction(c.Item, position);
        EXPECT_EQ(static_cast<bool>(r.Model.Write), c.Writes);
        // the dialog shows what was recomputed after one of its own edits
        EXPECT_EQ(r.Show.Edit, c.Shown);
        EXPECT_EQ(r.Show.Lasteinleitungsflaeche, c.Shown && c.Recalc == TRecalc::Alles);
        EXPECT_EQ(r.Show.Durchstanzlast, c.Shown && c.Recalc != TRecalc::None);
        EXPECT_EQ(r.Show.InitEditoren, c.Item == 7);
    }
}

TEST_F(RowsTest, DialogSpanRows) {
    TPZWPosition position(bvEC2);
    position.FStuetze->FTyp = stEckig;
    position.FStuetze->FRaender = TStuetzeRaenderSet{srtLinks, srtOben};
    auto rows = belastungpage::DialogSpanRows(position, {});
    EXPECT_FALSE(rows.Links || rows.Oben);
    EXPECT_TRUE(rows.Rechts && rows.Unten);
    position.FStuetze->FTyp = stWandEcke;
    rows = belastungpage::DialogSpanRows(position, {true, true, true, false});
    EXPECT_FALSE(rows.Rechts || rows.Oben || rows.Unten);
    EXPECT_TRUE(rows.Links);
}

TEST(ProjektRules, InsertIndexNamesAndIcons) {
    using namespace projektpage;
    EXPECT_EQ(InsertIndex(0, TDirectionType::Before, 3), 0u);
    EXPECT_EQ(InsertIndex(2, TDirectionType::After, 3), 3u);
    EXPECT_EQ(InsertIndex(0, TDirectionType::After, 3), 1u);
    EXPECT_EQ(ProposedName("Position", 3), "Position 4");
    TPZWPositions positions;
    positions.NewPosition(bvEC2)->FNumber = "P1";
    EXPECT_TRUE(IsNameTaken(positions, "P1"));
    EXPECT_FALSE(IsNameTaken(positions, "p1"));
    EXPECT_EQ(IconOf(bvEC2_Z_90_9_901), TCodeIcon::ETA);
    EXPECT_EQ(IconOf(bvSIA262_2013Gutachten), TCodeIcon::SIA);
    EXPECT_EQ(IconOf(bvCSAA23_3_04_SI), TCodeIcon::CSA);
    EXPECT_EQ(IconOf(bvACI318_11_US), TCodeIcon::ACI);
}

// The delete question names what goes: one position, several in the order given, a position
// without a name by the word for one.
TEST(ProjektRules, TheDeleteQuestionNamesThePositions) {
    using namespace projektpage;
    const std::string one = "Delete %s?";
    const std::string many = "Delete all of %s?";
    const struct {
        std::vector<std::string> Names;
        std::string Question;
    } cases[] = {
        {{"B2"}, "Delete \"B2\"?"},
        {{"B2", "C 3"}, "Delete all of \"B2\", \"C 3\"?"},
        {{""}, "Delete \"Position\"?"},
    };
    for (const auto& c : cases) EXPECT_EQ(DeleteQuestion(one, many, "Position", c.Names), c.Question);
}

// What the pages show of an item, one answer with what the model needs; the window state comes as
// data. The flags in the order the page applies them; "reset" and "rebuild" the drawing's update.
std::string GrafikShown(TGrafikUpdateAction aGrafik) {
    return aGrafik == uaReset ? " reset" : aGrafik == uaRebuild ? " rebuild" : "";
}

std::string ColumnShown(const stuetzepage::TShow& aShow) {
    std::string s;
    if (aShow.LabelB) s += " labelB";
    if (aShow.InfluenceLengthNotice) s += " notice";
    if (aShow.InitEditoren) s += " editors";
    if (aShow.DeviationC) s += " deviationC";
    return s + GrafikShown(aShow.Grafik);
}

std::string SlabShown(const betonpage::TShow& aShow) {
    std::string s;
    if (aShow.Captions) s += " captions";
    if (aShow.InitEditoren) s += " editors";
    if (aShow.Plattenbreite) s += " width";
    if (aShow.Depths) s += " depths";
    if (aShow.ConcreteTypes) s += " types";
    if (aShow.Betonguete) s += " grade";
    if (aShow.Spannweiten) s += " spans";
    return s + GrafikShown(aShow.Grafik);
}

std::string LoadsShown(const belastungpage::TShow& aShow) {
    std::string s;
    if (aShow.InitEditoren) s += " editors";
    if (aShow.Rsx) s += " rsx";
    if (aShow.Rsy) s += " rsy";
    if (aShow.RsxNotice) s += " rsxNotice";
    if (aShow.RsyNotice) s += " rsyNotice";
    return s + GrafikShown(aShow.Grafik);
}

// The column page: a new column type or situation shows label B and the page anew, unturned; C
// is marked where it differs from the computed value; the influence length to review shows its
// note and the page anew whether the page is being set up or not, but only outside the set-up is
// it taken back (a wall end, C typed 2000 mm, 1.5 d computed).
TEST_F(RowsTest, WhatTheColumnPageShowsOfAnItem) {
    struct Case {
        int Item;
        bool SettingUp;
        std::string Shown;
        bool Writes;
    };
    const Case cases[] = {
        {item::kColumnTypeChosen, false, " labelB editors reset", true},
        {item::kStuetzensituation, false, " labelB editors reset", true},
        {item::kSpannweiteOben, false, " labelB editors reset", true},
        {item::kInitEditoren, false, " editors", false},
        {item::kStuetzeA, false, " reset", false},
        {item::kStuetzeRandB, false, " reset", false},
        {item::kStuetzeC, false, " deviationC reset", false},
        {item::kEinflusslaengePruefen, false, " notice editors reset", true},
        {item::kEinflusslaengePruefen, true, " notice editors reset", false},
        {item::kBewehrungBestaetigt, true, " notice editors reset", false},
        {item::kMemberPositionChosen, false, "", false},
        {item::kDurchstanzlast, false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Item << (c.SettingUp ? " setting up" : ""));
        TPZWPosition position(bvSIA262_2013);
        position.FStuetze->FTyp = stWandEnde;
        position.FStuetze->FC.SetValueAndUnit(2000, lu_mm, true);
        const stuetzepage::TReaction r = stuetzepage::Reaction(c.Item, position, {c.SettingUp});
        EXPECT_EQ(ColumnShown(r.Show), c.Shown);
        EXPECT_EQ(static_cast<bool>(r.Model.Write), c.Writes);
    }
}

// The slab pages of both code families answer through one set of rules, told which page asks: a
// new member shows its captions and the page anew and resets the drawing; the slab thickness
// rebinds the depths on the European page only (and works out the lever arm there); the punching
// load taken over rebinds the European spans; the US concrete types and the North American codes
// concern the US page only, the European codes the European page only.
TEST_F(RowsTest, WhatTheSlabPagesShowOfAnItem) {
    struct Case {
        TBemessungsvorschriftPZW Code;
        bool US;
        int Item;
        std::string Shown;
        bool Writes;
        bool Repairs;
    };
    const Case cases[] = {
        {bvEC2, false, item::kMemberPositionChosen, " captions editors reset", true, false},
        {bvACI318_11_US, true, item::kMemberPositionChosen, " captions editors reset", false, false},
        {bvEC2, false, item::kColumnTypeChosen, " width", true, false},
        {bvEC2, false, item::kPlattendicke, " depths rebuild", true, false},
        {bvACI318_11_US, true, item::kPlattendicke, " rebuild", false, false},
        {bvEC2, false, item::kNutzhoeheX, " depths rebuild", true, false},
        {bvEC2, false, item::kBetondeckungOben, " rebuild", false, false},
        {bvEC2, false, item::kEinbindetiefe, " reset", false, false},
        {bvEC2, false, item::kEinwirkungsdauer, " grade", false, false},
        {bvEC2, false, item::kDurchstanzlastUebernommen, " spans", false, false},
        {bvACI318_11_US, true, item::kDurchstanzlastUebernommen, "", false, false},
        {bvACI318_11_US, true, item::kSandLightweightConcrete, " types grade", false, false},
        {bvEC2, false, item::kSandLightweightConcrete, "", false, false},
        {bvACI318_11_US, true, item::kPhiY, " depths", false, false},
        {bvEC2, false, item::kPhiY, "", false, false},
        {bvEC2, false, item::kBewehrungBestaetigt, " depths", false, false},
        {bvEC2, false, item::kCodeEC2Chosen, " editors", false, false},
        {bvACI318_11_US, true, item::kCodeEC2Chosen, "", false, false},
        {bvACI318_11_US, true, item::kCodeACI318USChosen, " editors", false, true},
        {bvEC2, false, item::kCodeACI318USChosen, "", false, false},
        {bvEC2, false, item::kStahlpilzVorhanden, " editors", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.Item << (c.US ? " US page" : " European page"));
        TPZWPosition position(c.Code);
        const betonpage::TReaction r = betonpage::Reaction(c.Item, position, betonpage::TPageState{c.US});
        EXPECT_EQ(SlabShown(r.Show), c.Shown);
        EXPECT_EQ(static_cast<bool>(r.Model.Write), c.Writes);
        EXPECT_EQ(static_cast<bool>(r.Model.Repair), c.Repairs);
    }
}

// The loads page: the moment zero points of SIA 262:2013 are bound anew with their span (and
// both with the approximation level), and the note that one was taken from its span is said at
// level 3 only; European codes without them rebind nothing. An open punching-load dialog adds
// its recomputation of V_Ed to the page's answer (the slab thickness: the page anew, the
// dialog's write).
TEST_F(RowsTest, WhatTheLoadsPageShowsOfAnItem) {
    struct Case {
        TBemessungsvorschriftPZW Code;
        TPlattenrotationType Level;
        int Item;
        bool DialogOpen;
        std::string Shown;
        bool Writes;
    };
    const Case cases[] = {
        {bvSIA262_2013, prtNaeherungsstufe3, item::kSpannweiteX, false, " rsx rsxNotice", true},
        {bvSIA262_2013, prtNaeherungsstufe3, item::kSpannweiteY, false, " rsy rsyNotice", true},
        {bvSIA262_2013, prtNaeherungsstufe2, item::kSpannweiteX, false, " rsx", true},
        {bvSIA262_2013, prtNaeherungsstufe3, item::kPlattenrotation, false, " rsx rsy", true},
        {bvEC2, prtNaeherungsstufe3, item::kSpannweiteX, false, "", false},
        {bvEC2, prtNaeherungsstufe3, item::kKeMode, false, " editors rebuild", true},
        {bvEC2, prtNaeherungsstufe3, item::kStuetzeRandA, false, " rebuild", false},
        {bvEC2, prtNaeherungsstufe3, item::kCodeEC2Z909901Chosen, false, " editors", false},
        {bvEC2, prtNaeherungsstufe3, item::kPlattendicke, false, " editors", false},
        {bvEC2, prtNaeherungsstufe3, item::kPlattendicke, true, " editors", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << static_cast<int>(c.Code) << ' ' << c.Item << ' ' << c.DialogOpen);
        TPZWPosition position(c.Code);
        if (auto* sia2013 = dynamic_cast<TLoadSIA2013*>(position.FLoad.get()))
            sia2013->FPlattenrotation = c.Level;
        const belastungpage::TReaction r = belastungpage::Reaction(c.Item, position, {c.DialogOpen});
        EXPECT_EQ(LoadsShown(r.Show), c.Shown);
        EXPECT_EQ(static_cast<bool>(r.Model.Write), c.Writes);
    }
}

// The page keeps its rules' answer from the change handler's question to its own turn: the
// answer to the item being delivered once, the rules asked again for any other item.
TEST(PageReaction, TheAnswerIsKeptForTheItemAskedAboutOnce) {
    TKeptShow<int> kept;
    int asked = 0;
    const auto ask = [&asked] {
        ++asked;
        return -1;
    };
    kept.Keep(item::kStuetzeA, 5);
    EXPECT_EQ(kept.Take(item::kStuetzeA, ask), 5);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(kept.Take(item::kStuetzeA, ask), -1);
    EXPECT_EQ(asked, 1);
    kept.Keep(item::kStuetzeA, 6);
    EXPECT_EQ(kept.Take(item::kStuetzeB, ask), -1);
    EXPECT_EQ(kept.Take(item::kStuetzeA, ask), -1);
    EXPECT_EQ(asked, 3);
}

}  // namespace
}  // namespace pzw
