// Sizing of a chosen SIA 262:2013 steel head when the position is normalised, with k_r from
// the design layer's registered function (a recording fake here).

#include <gtest/gtest.h>

#include "fake_catalogue.h"
#include "metric_units_fixture.h"
#include "parameter/model/position.h"
#include "parameter/seams/code_classes.h"

namespace pzw {
namespace {

struct TKrCall {
    int Count = 0;
    double Vdred = 0;
    const TPZWPosition* Position = nullptr;
};

TKrCall gKrCall;

double RecordingKr(const TPZWPosition& aPosition, const TStahlpilzInfo&, double aVdred) {
    ++gKrCall.Count;
    gKrCall.Vdred = aVdred;
    gKrCall.Position = &aPosition;
    return 1.0;
}

class PositionSteelHeadTest : public MetricUnitsTest {
  protected:
    void SetUp() override {
        MetricUnitsTest::SetUp();
        gKrCall = {};
        fPrevious = TCodeClasses::Kr();
        TCodeClasses::RegisterKr(&RecordingKr);
    }
    void TearDown() override {
        TCodeClasses::RegisterKr(fPrevious);
        MetricUnitsTest::TearDown();
    }
    // An inner rectangular column under a solid slab with a chosen head of a user width.
    static std::unique_ptr<TPZWPosition> Make(TBemessungsvorschriftPZW aCode) {
        auto p = std::make_unique<TPZWPosition>(aCode);
        p->UpdateUnitSystem();
        p->Initialize();
        p->FStuetze->FTyp = stEckig;
        p->FBeton->FBauteilposition = btMassivDecke;
        static_cast<TLoadEU&>(*p->FLoad).FVd = 850;
        p->FStahlpilz->FIsChecked = true;
        p->FStahlpilz->FIsUserParameter = true;
        p->FStahlpilz->FPilzbreiteUser = TLengthRecord(900, lu_mm);
        return p;
    }

    TFakeCatalogue fCatalogue;
    TKrFunction fPrevious = nullptr;
};

TEST_F(PositionSteelHeadTest, AChosenSIA2013HeadIsSizedWithTheLoadsShearForce) {
    for (const TBemessungsvorschriftPZW code : {bvSIA262_2013, bvSIA262_2013Gutachten}) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        gKrCall = {};
        auto p = Make(code);
        ASSERT_TRUE(p->CanStahlpilz());
        p->UpdatePosition();
        EXPECT_TRUE(p->FStahlpilz->FIsChecked);
        EXPECT_EQ(gKrCall.Count, 1);
        EXPECT_EQ(gKrCall.Position, p.get());
        EXPECT_DOUBLE_EQ(gKrCall.Vdred, 850);
        // The head takes the user's width in both directions.
        EXPECT_DOUBLE_EQ(p->FStahlpilz->Fx.GetValueIn(lu_mm), 900);
        EXPECT_DOUBLE_EQ(p->FStahlpilz->Fy.GetValueIn(lu_mm), 900);
    }
}

TEST_F(PositionSteelHeadTest, NoSizingForOtherCodesUnchosenHeadsOrWithoutTheDesignLayer) {
    auto ec2 = Make(bvEC2);
    ec2->UpdatePosition();
    EXPECT_EQ(gKrCall.Count, 0);
    EXPECT_DOUBLE_EQ(ec2->FStahlpilz->Fx.GetValueIn(lu_mm), 0);

    auto unchosen = Make(bvSIA262_2013);
    unchosen->FStahlpilz->FIsChecked = false;
    unchosen->UpdatePosition();
    EXPECT_EQ(gKrCall.Count, 0);

    // A wall end cannot take a head: it is unchosen before any sizing.
    auto wall = Make(bvSIA262_2013);
    wall->FStuetze->FTyp = stWandEnde;
    wall->UpdatePosition();
    EXPECT_FALSE(wall->FStahlpilz->FIsChecked);
    EXPECT_EQ(gKrCall.Count, 0);

    TCodeClasses::RegisterKr(nullptr);
    auto alone = Make(bvSIA262_2013);
    alone->UpdatePosition();
    EXPECT_TRUE(alone->FStahlpilz->FIsChecked);
    EXPECT_DOUBLE_EQ(alone->FStahlpilz->Fx.GetValueIn(lu_mm), 0);
}

}  // namespace
}  // namespace pzw
