// The position: its classes per design code, the values carried over a code change, the repairs
// after a change, copying, and its byte form.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <tuple>
#include <typeinfo>

#include "dynamic_type.h"
#include "metric_units_fixture.h"
#include "parameter/model/position.h"
#include "persist/binary_backend.h"
#include "persist/binary_object_reader.h"
#include "persist/persist.h"
#include "units/quantities.h"
#include "units/unit_system.h"

namespace pzw {
namespace {

using PositionTest = MetricUnitsTest;

// The tests that promise to cover every code loop over this array, so a new design code gets its
// round-trip and direct-read coverage only once it is added here.
constexpr TBemessungsvorschriftPZW cAllCodes[] = {bvSIA,
                                                  bvEC2,
                                                  bvGutachten,
                                                  bvSIA262_2013,
                                                  bvSIA262_2013Gutachten,
                                                  bvEC2_Z_90_9_901,
                                                  bvACI318_11_US,
                                                  bvACI318_11_SI,
                                                  bvCSAA23_3_04_US,
                                                  bvCSAA23_3_04_SI};

// Gives a position ready for use: the constructor picks the classes that belong to the code, then
// the units are set, then Initialize runs. The display units are static
// (TLengthValue::GlobalUnit), so they are shared by all positions alive in a test and do not
// belong to the one returned.
std::unique_ptr<TPZWPosition> NewPosition(TBemessungsvorschriftPZW aCode) {
    auto p = std::make_unique<TPZWPosition>(aCode);
    p->UpdateUnitSystem();
    p->Initialize();
    return p;
}

// Uses the bare constructor, without units or Initialize, because the choice of classes must
// already be complete when it returns. ACI and CSA are each represented by one of their unit
// variants.
TEST_F(PositionTest, ClassesFollowTheDesignCode) {
    // The expected types are held as references because std::type_info cannot be copied; typeid
    // results live until the program ends, so the references stay valid for the whole loop.
    struct Case {
        TBemessungsvorschriftPZW Code;
        const std::type_info& Stuetze;
        const std::type_info& Load;
        const std::type_info& Bewehrung;
        const std::type_info& Beton;
    };
    const Case cases[] = {
        {bvSIA, typeid(TStuetzeSIA2003), typeid(TLoadSIA2003), typeid(TBewehrungSIA), typeid(TBetonEU)},
        {bvGutachten, typeid(TStuetzeSIA2003), typeid(TLoadSIA2003), typeid(TBewehrungSIA), typeid(TBetonEU)},
        {bvEC2, typeid(TStuetzeEC2), typeid(TLoadEC2), typeid(TBewehrungEU), typeid(TBetonEU)},
        {bvEC2_Z_90_9_901, typeid(TStuetzeEC2), typeid(TLoadEC2), typeid(TBewehrungEU), typeid(TBetonEU)},
        {bvSIA262_2013, typeid(TStuetzeSIA2013), typeid(TLoadSIA2013), typeid(TBewehrungSIA),
         typeid(TBetonEU)},
        {bvSIA262_2013Gutachten, typeid(TStuetzeSIA2013), typeid(TLoadSIA2013), typeid(TBewehrungSIA),
         typeid(TBetonEU)},
        {bvACI318_11_US, typeid(TStuetzeUS), typeid(TLoadUS), typeid(TBewehrungUS), typeid(TBetonUS)},
        {bvCSAA23_3_04_SI, typeid(TStuetzeUS), typeid(TLoadUS), typeid(TBewehrungUS), typeid(TBetonUS)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Code));
        TPZWPosition p(c.Code);
        EXPECT_EQ(testing::DynamicType(*p.FStuetze), c.Stuetze);
        EXPECT_EQ(testing::DynamicType(*p.FLoad), c.Load);
        EXPECT_EQ(testing::DynamicType(*p.FBewehrung), c.Bewehrung);
        EXPECT_EQ(testing::DynamicType(*p.FBeton), c.Beton);
    }
    // The value 10 is no design code. Such a position gets null in all four parts instead of
    // falling back to some default class, so code that dereferences them needs a valid code first.
    TPZWPosition outside(static_cast<TBemessungsvorschriftPZW>(10));
    EXPECT_FALSE(outside.FStuetze || outside.FLoad || outside.FBewehrung || outside.FBeton);
}

TEST_F(PositionTest, EC2ToSIA2013KeepsSlabAndGeometryAndRestoresBarFlag) {
    auto p = NewPosition(bvEC2);
    p->FStuetze->FA.SetValueAndUnit(420, lu_mm, true);
    p->FBeton->FPlattendicke.SetValueAndUnit(310, lu_mm, true);
    p->FLoad->FLLinks.SetValueAndUnit(6100, lu_mm, true);
    // Both flags are switched on before the change, so that a flag found off afterwards was
    // cleared by the change and was not simply off by default.
    p->FBewehrung->FStabbewehrung = true;
    p->FBewehrung->FMattenbewehrung = true;
    // The column, load and reinforcement have other classes under the new code, so they come back
    // as new objects. Anything held into the old parts is stale after this call, which is why the
    // checks below start again from p.
    p->SetBemessungsvorschrift(bvSIA262_2013);
    EXPECT_EQ(testing::DynamicType(*p->FStuetze), typeid(TStuetzeSIA2013));
    EXPECT_EQ(testing::DynamicType(*p->FLoad), typeid(TLoadSIA2013));
    EXPECT_EQ(testing::DynamicType(*p->FBewehrung), typeid(TBewehrungSIA));
    EXPECT_EQ(testing::DynamicType(*p->FBeton), typeid(TBetonEU));
    EXPECT_DOUBLE_EQ(p->FStuetze->A(), 420);
    EXPECT_DOUBLE_EQ(p->FBeton->Plattendicke(), 310);
    EXPECT_DOUBLE_EQ(p->FLoad->FLLinks.Value(), 6100);
    EXPECT_TRUE(p->FBewehrung->FStabbewehrung);
    // The change between the Eurocode and SIA families switches mesh reinforcement off.
    EXPECT_FALSE(p->FBewehrung->FMattenbewehrung);
    // Once the change is complete this second code field equals the new code; it does not go on
    // holding bvEC2. A position where the two differ has to be set up by writing the field
    // directly, as the steel head test further down does.
    EXPECT_EQ(p->BemessungsvorschriftAlt(), bvSIA262_2013);
}

// The last pair goes from ACI to CSA, so it stays within the US classes, and both flags are
// cleared there too. This contrasts with the change from EC2 to SIA above, where the bar flag
// survives and only the mesh flag is lost.
TEST_F(PositionTest, ChangesBetweenEuropeanAndUSCodesLeaveBarsAndMeshOff) {
    const std::pair<TBemessungsvorschriftPZW, TBemessungsvorschriftPZW> changes[] = {
        {bvEC2, bvACI318_11_SI}, {bvACI318_11_SI, bvSIA}, {bvACI318_11_US, bvCSAA23_3_04_SI}};
    for (auto [from, to] : changes) {
        SCOPED_TRACE(static_cast<int>(to));
        auto p = NewPosition(from);
        p->FBewehrung->FStabbewehrung = true;
        p->FBewehrung->FMattenbewehrung = true;
        p->SetBemessungsvorschrift(to);
        EXPECT_FALSE(p->FBewehrung->FStabbewehrung);
        EXPECT_FALSE(p->FBewehrung->FMattenbewehrung);
    }
}

TEST_F(PositionTest, OpeningsConvertBetweenMillimetresAndInches) {
    auto p = NewPosition(bvEC2);
    // The points of an opening are plain numbers without a unit of their own, read in the current
    // display unit. A change of unit system therefore has to rescale them, unlike lengths set
    // through SetValueAndUnit, which carry their unit.
    p->FBeton->FAussparungen.NewRect(TPoint3D{254, 508, 0}, 127, 254);
    p->SetBemessungsvorschrift(bvACI318_11_US);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_in);
    // This border belongs to the US slab class, which the change back to EC2 replaces, so the
    // border is fetched again below instead of being kept. The first corner is the upper left one:
    // x = 10 - 5 / 2 = 7.5 and y = 20 + 10 / 2 = 25.
    const TPoint3DList& inches = p->FBeton->FAussparungen[0].Border();
    // Centre (254, 508) mm is (10, 20) in; 127 mm by 254 mm is 5 in by 10 in.
    EXPECT_NEAR(inches[0].x, 7.5, 1e-9);
    EXPECT_NEAR(inches[0].y, 25, 1e-9);
    p->SetBemessungsvorschrift(bvEC2);
    const TPoint3DList& mm = p->FBeton->FAussparungen[0].Border();
    // The way back multiplies by 25.4: 7.5 in gives 190.5 mm and 25 in gives 635 mm, the corner
    // the opening had at the start (254 - 63.5 and 508 + 127). The tolerance allows for rounding
    // in the two conversions.
    EXPECT_NEAR(mm[0].x, 190.5, 1e-9);
    EXPECT_NEAR(mm[0].y, 635, 1e-9);
}

TEST_F(PositionTest, USCustomaryCodesShowKipSuffixes) {
    auto p = NewPosition(bvEC2);
    p->SetBemessungsvorschrift(bvCSAA23_3_04_US);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_kipf);
    EXPECT_EQ(TForceValue::GetUnitSuffix(fu_kipf), "kip");
    EXPECT_EQ(TMomentValue::GetUnitSuffix(mu_kipfft), "kip-ft");
    EXPECT_EQ(TLineLoadValue::GetUnitSuffix(llu_kipf_ft), "kip/ft");
    // The unit system follows the variant of the code, not its family: going from a US customary
    // code to ACI in SI units brings back millimetres and kilonewtons although both use the US
    // classes.
    p->SetBemessungsvorschrift(bvACI318_11_SI);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_EQ(TForceValue::GlobalUnit, fu_kN);
}

TEST_F(PositionTest, CodeChangeRepairs) {
    // SIA 262:2003 to the Eurocode is a family switch: the Eurocode defaults do not apply.
    {
        auto p = NewPosition(bvSIA);
        // The cast is unchecked and holds only because the load class of this code derives from
        // TLoadEU. The value 42 is chosen apart from the 100 that the change from ACI writes, so
        // the two outcomes cannot be confused.
        static_cast<TLoadEU&>(*p->FLoad).FBodenpressung = 42;
        p->FBeton->FBetondeckungUnten.SetValueAndUnit(15, lu_mm, true);
        // This grade does not pass into the Eurocode as it is; the change turns it into bgC30_37.
        // The grade is therefore repaired even in a family switch that leaves the soil pressure
        // and the 15 mm cover alone.
        p->FBeton->FBetonGuete = bgC30_37_QRB94;
        p->SetBemessungsvorschrift(bvEC2);
        // The reference is taken after the change because the change creates a new load object;
        // one taken before it would point to the old load.
        auto& load = static_cast<TLoadEC2&>(*p->FLoad);
        EXPECT_DOUBLE_EQ(load.FBodenpressung, 42);
        EXPECT_DOUBLE_EQ(load.FBeta, 1.1);
        EXPECT_DOUBLE_EQ(p->FBeton->BetondeckungUnten(), 15);
        EXPECT_EQ(p->FBeton->FBetonGuete, bgC30_37);
    }
    // ACI to the Eurocode: covers raised to 20 mm, soil pressure 100, beta 1.1.
    {
        auto p = NewPosition(bvACI318_11_SI);
        // One cover lies below 20 mm and one above, which shows that 20 is a lower bound and not a
        // fixed value: 15 is raised to 20, while 30 stays 30.
        p->FBeton->FBetondeckungUnten.SetValueAndUnit(15, lu_mm, true);
        p->FBeton->FBetondeckungOben.SetValueAndUnit(30, lu_mm, true);
        p->SetBemessungsvorschrift(bvEC2);
        auto& load = static_cast<TLoadEC2&>(*p->FLoad);
        EXPECT_DOUBLE_EQ(load.FBodenpressung, 100);
        EXPECT_DOUBLE_EQ(load.FBeta, 1.1);
        EXPECT_DOUBLE_EQ(p->FBeton->BetondeckungUnten(), 20);
        EXPECT_DOUBLE_EQ(p->FBeton->BetondeckungOben(), 30);
    }
    // SIA 262:2003 to 2013 is no family switch: Rsx = 0.22 max(LLinks, LRechts).
    {
        auto p = NewPosition(bvSIA);
        // The four spans all differ, so taking the wrong one would show. In x the larger of 4000
        // and 7000 gives 0.22 * 7000 = 1540, in y the larger of 5000 and 3000 gives 0.22 * 5000 =
        // 1100.
        p->FLoad->FLLinks.SetValueAndUnit(4000, lu_mm, true);
        p->FLoad->FLRechts.SetValueAndUnit(7000, lu_mm, true);
        p->FLoad->FLOben.SetValueAndUnit(5000, lu_mm, true);
        p->FLoad->FLUnten.SetValueAndUnit(3000, lu_mm, true);
        // A single footing does not survive this change either; it comes out as btMassivDecke,
        // although the change stays within the SIA family.
        p->FBeton->FBauteilposition = btEinzelfundament;
        p->SetBemessungsvorschrift(bvSIA262_2013);
        auto& load = static_cast<TLoadSIA2013&>(*p->FLoad);
        EXPECT_DOUBLE_EQ(load.FRsx, 0.22 * 7000);
        EXPECT_DOUBLE_EQ(load.FRsy, 0.22 * 5000);
        EXPECT_EQ(load.FPlattenrotation, prtNaeherungsstufe2);
        EXPECT_EQ(p->FBeton->FBauteilposition, btMassivDecke);
    }
}

// Each target code has its own replacement for a strip footing: the approval code keeps it, EC2
// makes it btFundamentPlatte and SIA 262:2013 makes it btMassivDecke.
TEST_F(PositionTest, StripFootingSurvivesOnlyUnderTheApprovalCode) {
    const std::pair<TBemessungsvorschriftPZW, TBauteilposition> cases[] = {
        {bvEC2_Z_90_9_901, btStreifenFundament}, {bvEC2, btFundamentPlatte}, {bvSIA262_2013, btMassivDecke}};
    for (auto [to, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(to));
        auto p = NewPosition(bvACI318_11_SI);
        p->SetBemessungsvorschrift(bvEC2_Z_90_9_901);
        p->FBeton->FBauteilposition = btStreifenFundament;
        p->SetBemessungsvorschrift(bvACI318_11_SI);  // leaves it a slab
        // Writing the field directly runs no repair, so the position now holds a strip footing
        // under ACI. The last change therefore starts from the same state for all three targets,
        // whatever the earlier changes did to the field.
        p->FBeton->FBauteilposition = btStreifenFundament;
        p->SetBemessungsvorschrift(to);
        EXPECT_EQ(p->FBeton->FBauteilposition, expected);
    }
}

// The return value tells whether the moments were replaced. For 30 and 20 both end at 25, so the
// larger one is lowered as well as the smaller one raised, and the answer is true; 30 and 30 are
// left alone and the answer is false. An EC2 position answers false.
TEST_F(PositionTest, MinimumDesignMomentsOfSIA2013) {
    auto p = NewPosition(bvSIA262_2013);
    p->FBeton->FPlattendicke.SetValueAndUnit(250, lu_mm, true);
    auto& load = static_cast<TLoadSIA2013&>(*p->FLoad);
    load.FMsdx = 30;
    load.FMsdy = 20;
    EXPECT_TRUE(p->InitBiegemomente());
    EXPECT_DOUBLE_EQ(load.FMsdx, 25);
    EXPECT_DOUBLE_EQ(load.FMsdy, 25);
    load.FMsdx = 30;
    load.FMsdy = 30;
    EXPECT_FALSE(p->InitBiegemomente());
    EXPECT_DOUBLE_EQ(load.FMsdx, 30);
    auto ec = NewPosition(bvEC2);
    EXPECT_FALSE(ec->InitBiegemomente());
}

// Both effective depths are 200, so it does not matter here which direction is used. The upper
// limit 180 is 0.9 * 200, and 160 is the depth less twice the cover of 20. With ecNAD the cover
// terms govern and give 160; with ecPure they drop out and 180 remains.
TEST_F(PositionTest, LeverArmOfTheElementSlab) {
    auto p = NewPosition(bvEC2);
    p->FBeton->FNutzhoehe_dx.SetValueAndUnit(200, lu_mm, true);
    p->FBeton->FNutzhoehe_dy.SetValueAndUnit(200, lu_mm, true);
    p->FBeton->FBetondeckungUnten.SetValueAndUnit(20, lu_mm, true);
    p->FElementdecke->FECMode = ecNAD;
    p->UpdateHebelarmElementdeckeZ();
    EXPECT_DOUBLE_EQ(p->FElementdecke->Fz, 160);  // min(max(150, 160), 180)
    p->FElementdecke->FECMode = ecPure;
    p->UpdateHebelarmElementdeckeZ();
    EXPECT_DOUBLE_EQ(p->FElementdecke->Fz, 180);
}

TEST_F(PositionTest, SpansAtSlabEdges) {
    auto p = NewPosition(bvSIA262_2013);
    // With the column at the left slab edge, the left span is not free input but follows from the
    // edge distance and the column side. The right side has no edge, so its 3000 is kept.
    p->FStuetze->FRaender = TStuetzeRaenderSet{srtLinks};
    p->FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
    p->FStuetze->FRandA.SetValueAndUnit(300, lu_mm, true);
    p->FLoad->FLRechts.SetValueAndUnit(3000, lu_mm, true);
    p->InitSpannweiten();
    EXPECT_DOUBLE_EQ(p->FLoad->FLLinks.Value(), 1000);  // 2 * 300 + 400
    EXPECT_DOUBLE_EQ(p->FLoad->FLRechts.Value(), 3000);
    // InitSpannweiten also brings the radius up to date with the spans: the larger of 1000 and
    // 3000 counts, which gives 660.
    EXPECT_DOUBLE_EQ(static_cast<TLoadSIA2013&>(*p->FLoad).FRsx, 0.22 * 3000);
    // This call resets the span even where a value was entered: 3000 becomes the default of 5000.
    // InitSpannweiten just before left the same value untouched.
    p->InitSpannweiteRechts();
    EXPECT_DOUBLE_EQ(p->FLoad->FLRechts.Value(), 5000);  // the default span
}

TEST_F(PositionTest, UpdatePositionNormalises) {
    auto p = NewPosition(bvEC2);
    p->FStahlpilz->FIsChecked = true;
    // A wall end cannot keep its steel head: UpdatePosition clears the check mark that was set one
    // line earlier. A caller that changes the column type has to expect this side effect.
    p->FStuetze->FTyp = stWandEnde;
    p->UpdatePosition();
    EXPECT_FALSE(p->FStahlpilz->FIsChecked);
    // Strip footing: soil pressure 2 vd / (0.002 * 500 + 0.001 * 400) = 2 * 140 / 1.4 = 200.
    auto f = NewPosition(bvEC2_Z_90_9_901);
    f->FBeton->FBauteilposition = btStreifenFundament;
    static_cast<TBetonEU&>(*f->FBeton).FFundamentueberstand_x.SetValueAndUnit(500, lu_mm, true);
    f->FStuetze->FA.SetValueAndUnit(400, lu_mm, true);
    auto& load = static_cast<TLoadEC2&>(*f->FLoad);
    // The two sides carry different loads so that a mix-up would show. Each side uses its own load
    // with the same denominator: 2 * 140 / 1.4 = 200 on the right and 2 * 70 / 1.4 = 100 on the
    // left.
    load.Fvd_r = 140;
    load.Fvd_l = 70;
    f->UpdatePosition();
    EXPECT_DOUBLE_EQ(load.FBodenpressung_r, 200);
    EXPECT_DOUBLE_EQ(load.FBodenpressung_l, 100);
}

TEST_F(PositionTest, DuplicateIsIndependent) {
    auto source = NewPosition(bvSIA262_2013);
    source->FNumber = "P1";
    source->FStuetze->FA.SetValueAndUnit(350, lu_mm, true);
    source->FIsSelected = true;
    // The copy is constructed with the code of the source, so both already have matching classes
    // when Assign runs.
    TPZWPosition copy(source->Bemessungsvorschrift());
    copy.Assign(*source);
    EXPECT_EQ(copy.FNumber, "P1");
    EXPECT_DOUBLE_EQ(copy.FStuetze->A(), 350);
    // Assign leaves the selection out, so a duplicate starts unselected. The byte form differs in
    // this: there the selection is stored and comes back.
    EXPECT_FALSE(copy.FIsSelected);
    // The source is changed after copying in a plain member, in a column value and in the list of
    // openings. The copy must notice none of this, which shows that its parts and lists are its
    // own and not shared with the source.
    source->FNumber = "P2";
    source->FStuetze->FA.SetValueAndUnit(500, lu_mm, true);
    source->FBeton->FAussparungen.NewCircle(TPoint3D{600, 0, 0}, 100);
    EXPECT_EQ(copy.FNumber, "P1");
    EXPECT_DOUBLE_EQ(copy.FStuetze->A(), 350);
    EXPECT_EQ(copy.FBeton->FAussparungen.Count(), 0u);
}

// The positions are only constructed, not initialised, so the queries must answer without
// Initialize. With no result calculated there are no rails, and the position counts neither as
// calculated nor as printable in short form.
TEST_F(PositionTest, CodeQueries) {
    TPZWPosition p(bvCSAA23_3_04_US);
    EXPECT_TRUE(p.IsBemessungsvorschriftUS() && p.IsBemessungsvorschriftCSA() &&
                p.IsBemessungsvorschriftUS_US());
    EXPECT_FALSE(p.IsBemessungsvorschriftEU() || p.IsBemessungsvorschriftACI() ||
                 p.IsBemessungsvorschriftUS_SI());
    TPZWPosition q(bvEC2_Z_90_9_901);
    EXPECT_TRUE(q.IsBemessungsvorschriftEU() && q.IsBemessungsvorschriftETA_Z_90_9_901());
    EXPECT_FALSE(q.IsBemessungsvorschriftSIA262());
    EXPECT_EQ(q.GetAnzahlSchienen("X"), 0);
    EXPECT_FALSE(q.IsBerechnet());
    EXPECT_FALSE(q.IsPrintableShort());
}

// ---- byte form ----

// A position of the code with values off the defaults in most parts.
std::unique_ptr<TPZWPosition> FullPosition(TBemessungsvorschriftPZW aCode) {
    // Values equal to the defaults would hide a member that is written but not read back, since a
    // fresh target would already hold them. The two column sides also differ from each other, so
    // exchanging them would be noticed.
    auto p = NewPosition(aCode);
    p->FNumber = "Achse B/4";
    p->FAnzahl = 3;
    p->FGrafikRotation = gr90;
    p->FKonstruktiveLeisten = true;
    p->FStuetze->FA.SetValueAndUnit(450, lu_mm, true);
    p->FStuetze->FB.SetValueAndUnit(300, lu_mm, true);
    p->FBeton->FPlattendicke.SetValueAndUnit(280, lu_mm, true);
    p->FBeton->FAussparungen.NewRect(TPoint3D{700, 100, 0}, 200, 150);
    p->FLoad->FLLinks.SetValueAndUnit(6500, lu_mm, true);
    p->FBewehrung->FStabbewehrung = true;
    p->FStahlpilz->FIsChecked = true;
    p->FStahlpilz->Fx.SetValueAndUnit(900, lu_mm, true);
    p->FEinstellung->FPositionSchienen = pstFT;
    p->FIsSelected = true;
    return p;
}

TEST_F(PositionTest, BytesRoundTripOfEveryCodeIsByteIdentical) {
    for (TBemessungsvorschriftPZW code : cAllCodes) {
        SCOPED_TRACE(static_cast<int>(code));
        auto p = FullPosition(code);
        const TBytes first = p->SaveToBytes();
        // Must stop the test when it fails, because std::equal takes no end for the second range
        // and would read past a result shorter than the header.
        ASSERT_GE(first.size(), 4u);
        EXPECT_TRUE(std::equal(cBinaryHeaderPlain.begin(), cBinaryHeaderPlain.end(), first.begin()));
        // The target is always built with the default code, so for other codes the read has to
        // replace its classes before it can fill them. Comparing the bytes of a second save then
        // checks all that is written, without naming each member.
        TPZWPosition back;
        ASSERT_TRUE(back.LoadFromBytes(first));
        EXPECT_EQ(back.SaveToBytes(), first);
    }
}

TEST_F(PositionTest, SIA2013PositionWithSteelHeadSurvivesTheBytes) {
    auto p = FullPosition(bvSIA262_2013);
    // Written directly because SetBemessungsvorschrift would make both codes equal. With two
    // different codes, the test shows that each is stored and read on its own.
    p->FBemessungsvorschriftAlt = bvEC2;
    const TBytes bytes = p->SaveToBytes();
    // Puts the display units into the other system before reading, so that millimetres found
    // afterwards were set by the read and not left over from the saving position.
    SwitchUnitSystem(true);
    TPZWPosition back;  // SIA 262:2003 classes until read
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(testing::DynamicType(*back.FStuetze), typeid(TStuetzeSIA2013));
    EXPECT_EQ(testing::DynamicType(*back.FLoad), typeid(TLoadSIA2013));
    EXPECT_EQ(testing::DynamicType(*back.FBewehrung), typeid(TBewehrungSIA));
    EXPECT_EQ(testing::DynamicType(*back.FBeton), typeid(TBetonEU));
    EXPECT_EQ(back.Bemessungsvorschrift(), bvSIA262_2013);
    EXPECT_EQ(back.BemessungsvorschriftAlt(), bvEC2);
    EXPECT_EQ(TLengthValue::GlobalUnit, lu_mm);
    EXPECT_TRUE(back.FStahlpilz->FIsChecked);
    // Asks for the value in an explicit unit, so this check does not depend on the display unit,
    // unlike the column side on the next line.
    EXPECT_DOUBLE_EQ(back.FStahlpilz->Fx.GetValueIn(lu_mm), 900);
    EXPECT_DOUBLE_EQ(back.FStuetze->A(), 450);
    EXPECT_EQ(back.FNumber, "Achse B/4");
    EXPECT_EQ(back.FBeton->FAussparungen.Count(), 1u);
    EXPECT_TRUE(back.FIsSelected);
}

// The bytes of a value tree edited after the position was written into it.
template <class Edit>
TBytes EditedBytes(TPZWPosition& aPosition, Edit aEdit) {
    // The tree is built here by driving the engine directly instead of through SaveToBytes, so the
    // interceptor has to be registered by hand before the position is written. Using the
    // position's own instance and save options leaves the edit as the intended difference from its
    // normal bytes.
    TPersist engine;
    TPersistValue_Object* root = engine.CreateRootObject();
    RegisterPositionInterceptor();
    TPersist::Object_SaveToPersistObject(aPosition, root, TPZWPosition::BytesInstanceOptions());
    aEdit(*root);
    TPersistMemoryStream stream;
    TPersist_Binary::PersistObject_SaveToStream(root, &stream, TPZWPosition::BytesSaveOptions());
    return stream.Bytes();
}

TEST_F(PositionTest, MissingCodeReadsAsEC2) {
    auto p = NewPosition(bvEC2);
    static_cast<TLoadEC2&>(*p->FLoad).FBeta = 1.35;
    const TBytes bytes = EditedBytes(*p, [](TPersistValue_Object& aRoot) {
        // Both code members go, so nothing in the bytes names a code. The target starts with other
        // classes than EC2, which means the EC2 result has to come from the read itself.
        aRoot.Remove("FBemessungsvorschrift");
        aRoot.Remove("FBemessungsvorschriftAlt");
    });
    TPZWPosition back;
    ASSERT_TRUE(back.LoadFromBytes(bytes));
    EXPECT_EQ(back.Bemessungsvorschrift(), bvEC2);
    // The exact type is asserted before the cast below, which would be undefined on another class.
    // Reading back 1.35 instead of the default 1.1 shows that the load values were read into the
    // EC2 class and not just created with it.
    ASSERT_EQ(testing::DynamicType(*back.FLoad), typeid(TLoadEC2));
    EXPECT_DOUBLE_EQ(static_cast<TLoadEC2&>(*back.FLoad).FBeta, 1.35);
}

// ---- the direct read against the read through the value tree ----

// What LoadFromBytes answers for the bytes, what it leaves in the position and in the display
// units, beside the same of the read through the tree.
void ExpectReadsAlike(std::span<const std::uint8_t> aBytes) {
    // Each call starts from the same state: metric units, an ACI position in SI units and a known
    // name. Without this reset the units left by the first read would leak into the second.
    // Because the whole position is saved afterwards, a read that fails but has already altered
    // something shows up as a difference.
    const auto read = [&aBytes](bool aThroughTree) {
        SwitchUnitSystem(false);
        auto p = NewPosition(bvACI318_11_SI);
        p->FNumber = "kept";
        const bool ok = aThroughTree ? p->LoadFromBytesThroughTree(aBytes) : p->LoadFromBytes(aBytes);
        return std::tuple{ok, p->SaveToBytes(), TLengthValue::GlobalUnit,
                          TForceValue::GetUnitSuffix(fu_kipf)};
    };
    const auto direct = read(false);
    const auto tree = read(true);
    EXPECT_EQ(std::get<0>(direct), std::get<0>(tree));
    EXPECT_TRUE(std::get<1>(direct) == std::get<1>(tree));
    EXPECT_EQ(std::get<2>(direct), std::get<2>(tree));
    EXPECT_EQ(std::get<3>(direct), std::get<3>(tree));
    // Bytes of a US customary code leave the static units switched, so they are set back for the
    // next call and for the rest of the test.
    SwitchUnitSystem(false);
}

// A position with an opening, a steel head with its outlines and result lists written into it.
std::unique_ptr<TPZWPosition> PositionWithOutlines(TBemessungsvorschriftPZW aCode) {
    auto p = FullPosition(aCode);
    p->FStahlpilz->FKonturLists = std::make_unique<catalogue::TStProfil_KonturLists>();
    // Gives two outlines of three points each, (0, 0.5), (10, 0.5), (20, 0.5) and the same with y
    // = 1.5, so that nested lists occur in the bytes. Ownership moves inwards out: each corner
    // goes to its outline and each outline to the container, so neither local pointer may be used
    // after its Add.
    for (int list = 0; list < 2; ++list) {
        auto outline = std::make_unique<catalogue::TStProfil_KonturList>();
        for (int point = 0; point < 3; ++point) {
            auto corner = std::make_unique<catalogue::TStProfil_KonturPunkt>();
            corner->FX = 10.0 * point;
            corner->FY = list + 0.5;
            outline->Add(std::move(corner));
        }
        p->FStahlpilz->FKonturLists->Add(std::move(outline));
    }
    return p;
}

TEST_F(PositionTest, DirectReadOfEveryCodeAnswersAsTheTreeRead) {
    for (TBemessungsvorschriftPZW code : cAllCodes) {
        SCOPED_TRACE(static_cast<int>(code));
        const TBytes bytes = PositionWithOutlines(code)->SaveToBytes();
        ExpectReadsAlike(bytes);
        // Agreement alone would also hold if both reads failed in the same way. This separate load
        // makes sure that the read succeeds and restores the bytes and both outlines.
        TPZWPosition back;
        ASSERT_TRUE(back.LoadFromBytes(bytes));
        EXPECT_EQ(back.SaveToBytes(), bytes);
        ASSERT_TRUE(back.FStahlpilz->FKonturLists);
        EXPECT_EQ(back.FStahlpilz->FKonturLists->Count(), 2u);
    }
}

// The bytes a position writes take the plain form the direct reader follows, for every code.
TEST_F(PositionTest, BytesOfEveryCodeAreReadStraight) {
    RegisterPositionInterceptor();
    for (TBemessungsvorschriftPZW code : cAllCodes) {
        SCOPED_TRACE(static_cast<int>(code));
        const TBytes bytes = PositionWithOutlines(code)->SaveToBytes();
        TPersist engine;
        TBinaryObjectReader reader(engine, bytes);
        ASSERT_TRUE(reader.Usable());
        // The reader fills objects that already exist, so the target needs the classes of the code
        // before reading starts; LoadFromBytes is not involved here and cannot do it. The steel
        // head pointer is taken only after CreateClasses, so that it refers to the object that is
        // filled.
        TPZWPosition target(code);
        target.SetBemessungsvorschrift(code);
        target.CreateClasses();
        TObject* head = target.FStahlpilz.get();
        // True means the straight reader managed the bytes by itself, since no read through the
        // tree stands behind this call. The callback creates the outline container when the reader
        // reaches that member; comparing the owner limits this to the target's steel head, which
        // also makes the cast valid.
        EXPECT_TRUE(reader.LoadRootValues(target, TPZWPosition::BytesInstanceOptions(),
                                          [head](TObject& aOwner, const TPersistMember& aMember) {
                                              if (&aOwner == head && aMember.Name == "FKonturLists")
                                                  static_cast<TStahlpilz&>(aOwner).FKonturLists =
                                                      std::make_unique<catalogue::TStProfil_KonturLists>();
                                          }));
        EXPECT_EQ(target.SaveToBytes(), bytes);
    }
}

TEST_F(PositionTest, DirectReadOfCutAndChangedBytesAnswersAsTheTreeRead) {
    const TBytes bytes = PositionWithOutlines(bvSIA262_2013)->SaveToBytes();
    // Samples about 300 positions to bound the running time; 6000 bytes, for example, give a step
    // of 20. The lower bound of 1 matters for short input, where the division gives 0 and the
    // loops would never advance.
    const std::size_t step = std::max<std::size_t>(1, bytes.size() / 300);
    // The cuts start at zero, so empty input is covered as well, and they stop before the full
    // length.
    for (std::size_t n = 0; n < bytes.size(); n += step) {
        SCOPED_TRACE(n);
        ExpectReadsAlike(std::span<const std::uint8_t>(bytes.data(), n));
    }
    for (std::size_t i = 0; i < bytes.size(); i += step) {
        SCOPED_TRACE(i);
        // The three masks damage a byte in different ways: 0xFF inverts all its bits, 0x01 changes
        // the lowest one, and 0x20 switches an ASCII letter between upper and lower case. The copy
        // is made anew for each mask, so there is never more than one changed byte.
        for (const std::uint8_t change : {std::uint8_t{0xFF}, std::uint8_t{0x01}, std::uint8_t{0x20}}) {
            TBytes changed = bytes;
            changed[i] ^= change;
            ExpectReadsAlike(changed);
        }
    }
}

TEST_F(PositionTest, DirectReadOfOtherFormsAnswersAsTheTreeRead) {
    auto p = PositionWithOutlines(bvEC2);
    // Each edit gives the tree a form the position does not write.
    const std::function<void(TPersistValue_Object&)> edits[] = {
        [](TPersistValue_Object& r) { r.Remove("FAnzahl"); },          // a value missing
        [](TPersistValue_Object& r) { r.Add_Number("FUnknown", 1); },  // a value more
        [](TPersistValue_Object& r) {                                  // two values swapped
            r.Remove("FNumber");
            r.Add_String("FNumber", "moved");
        },
        [](TPersistValue_Object& r) {  // a number for a name, a name in other case
            r.Remove("FGrafikRotation");
            r.Add_Number("FGrafikRotation", 2);
            r.Get_Object("FStuetze")->Get_Object("FA")->Remove("FUnit");
            r.Get_Object("FStuetze")->Get_Object("FA")->Add_String("FUnit", "LU_CM");
        },
        [](TPersistValue_Object& r) {  // a text for a number, true for a number
            r.Get_Object("FBeton")->Remove("FBetonGuete");
            r.Get_Object("FBeton")->Add_String("FBetonGuete", "unknown");
            r.Remove("FAnzahl");
            r.Add_Boolean("FAnzahl", true);
        },
        [](TPersistValue_Object& r) {  // a value-and-unit record without its unit, one with more
            r.Get_Object("FStuetze")->Get_Object("FA")->Remove("FUnit");
            r.Get_Object("FStuetze")->Get_Object("FB")->Add_Number("FMore", 3);
        },
        [](TPersistValue_Object& r) {  // the outlines as a number, and no steel head
            r.Get_Object("FStahlpilz")->Remove("FKonturLists");
            r.Get_Object("FStahlpilz")->Add_Number("FKonturLists", 4);
        },
        [](TPersistValue_Object& r) { r.Remove("FStahlpilz"); },
        [](TPersistValue_Object& r) {  // list items of another type, or without their type
            auto* lists = r.Get_Object("FStahlpilz")->Get_Object("FKonturLists");
            // Goes from the container to its first outline and on to that outline's first corner.
            // The corner is then labelled with the type of an outline, a known type in the wrong
            // place, while the second outline loses its label altogether.
            auto* first = lists->Get_Array("@Items")->Get_Object(0)->Get_Array("@Items")->Get_Object(0);
            first->Remove("@Type");
            first->Add_String("@Type", "StahlProfile.TStProfil_KonturList");
            lists->Get_Array("@Items")->Get_Object(1)->Remove("@Type");
        },
        [](TPersistValue_Object& r) {  // an item that is no object, an empty list
            auto* lists = r.Get_Object("FStahlpilz")->Get_Object("FKonturLists")->Get_Array("@Items");
            // The number is added to the two outlines already in the array, so the list holds
            // valid items beside one that is no object.
            lists->Add_Number(5);
            r.Get_Object("FBeton")->Get_Object("FAussparungen")->Remove("@Items");
        },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        // The position is written into a new tree for each edit, so the edits do not build on one
        // another and their order does not matter.
        ExpectReadsAlike(EditedBytes(*p, edits[i]));
    }
}

TEST_F(PositionTest, BytesThatCannotMakeAWholePositionAreRefused) {
    auto p = NewPosition(bvEC2);
    const std::function<void(TPersistValue_Object&)> edits[] = {
        [](TPersistValue_Object& r) {
            // An invalid code is treated differently from an absent one: without the member the
            // position reads as EC2, but a number outside the codes or an unknown name refuses the
            // whole read.
            r.Remove("FBemessungsvorschrift");
            r.Add_Number("FBemessungsvorschrift", 10);
        },
        [](TPersistValue_Object& r) {
            r.Remove("FBemessungsvorschrift");
            r.Add_String("FBemessungsvorschrift", "bvDIN1045");
        },
        [](TPersistValue_Object& r) {
            r.Remove("FStuetze");
            r.Add_String("FStuetze", "column");
        },
        [](TPersistValue_Object& r) {
            r.Remove("FPlausibilityList");
            r.Add_Number("FPlausibilityList", 1);
        },
    };
    for (std::size_t i = 0; i < std::size(edits); ++i) {
        SCOPED_TRACE(i);
        const TBytes bytes = EditedBytes(*p, edits[i]);
        // The target has another code than the bytes, so a read that swapped the classes before
        // refusing would show in the type of the column, and one that had begun to copy values
        // would show in the name.
        auto target = NewPosition(bvSIA);
        target->FNumber = "kept";
        EXPECT_FALSE(target->LoadFromBytes(bytes));
        EXPECT_EQ(target->FNumber, "kept");
        EXPECT_EQ(testing::DynamicType(*target->FStuetze), typeid(TStuetzeSIA2003));
    }
}

TEST_F(PositionTest, TruncatedAndFlippedBytesFailCleanly) {
    auto p = FullPosition(bvSIA262_2013);
    const TBytes bytes = p->SaveToBytes();
    auto target = NewPosition(bvACI318_11_SI);
    target->FNumber = "kept";
    // The state is saved once before all the cuts and compared once after them, so a trace left by
    // one of the failed reads would be found, though not which cut left it.
    const TBytes before = target->SaveToBytes();
    const std::size_t step = std::max<std::size_t>(1, bytes.size() / 400);
    for (std::size_t n = 0; n < bytes.size(); n += step) {
        const std::span<const std::uint8_t> cut(bytes.data(), n);
        EXPECT_FALSE(target->LoadFromBytes(cut)) << n;
    }
    EXPECT_EQ(target->SaveToBytes(), before);
    for (std::size_t i = 0; i < bytes.size(); i += step) {
        TBytes flipped = bytes;
        flipped[i] ^= 0xFF;
        TPZWPosition any;
        // A flipped byte may still give readable data, for instance inside a number, so success is
        // allowed here. What counts is that a successful read never yields a position with null
        // parts or a code beyond the last one.
        if (any.LoadFromBytes(flipped)) {
            // What is read is a whole position of a design code.
            EXPECT_TRUE(any.FStuetze && any.FBeton && any.FLoad && any.FBewehrung) << i;
            EXPECT_LE(any.Bemessungsvorschrift(), bvCSAA23_3_04_SI) << i;
        }
    }
}

}  // namespace
}  // namespace pzw
