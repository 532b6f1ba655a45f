// Plans of calculated positions as a user sees them, rendered off screen and compared with their
// golden pictures (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them): an EC2 interior column,
// an EC2 edge column with two openings, and an ACI 318 corner column with two openings, each
// after a real run of the built calculation library with its first calculated result.
#include <gtest/gtest.h>

#include <QImage>

#include "../calc/us/calc_us_fixture.h"
#include "../pages/golden_picture.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "data/pzw_db.h"
#include "graphics/cad_pictures.h"
#include "graphics/plan_drawing.h"
#include "graphics/pzw_custom_grafik.h"
#include "reference_positions.h"

namespace pzw::testing {
namespace {

class DrawingPictures : public CalcSessionTest {
  protected:
    void SetUp() override {
        CalcSessionTest::SetUp();
        FDocument.Initialize();
        FDocument.New(true);
    }
    void TearDown() override {
        SwitchUnitSystem(false);
        CalcSessionTest::TearDown();
    }

    void ExpectPlan(const TPZWPosition& aPosition, const char* aName) {
        TPZWCustomGrafik host(FDocument);
        BuildPlanDrawing(aPosition, host, gdResult, true);
        QImage picture(700, 700, QImage::Format_RGB888);
        DrawBitmap2(FDocument, picture, 0.95, true);
        test::ExpectGoldenPicture(picture, aName);
    }

    TCAD_Document FDocument;
};

TEST_F(DrawingPictures, Ec2InteriorColumn) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    TSlab s;
    s.Vd = 600;
    auto p = MakePosition(s);
    ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
    ASSERT_TRUE(PickFirstCalculated(*p->FResultList));
    ExpectPlan(*p, "plan_ec2_interior");
}

TEST_F(DrawingPictures, Ec2EdgeColumnWithTwoOpenings) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    auto p = Ec2EdgeColumnWithTwoOpenings();
    ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
    ASSERT_TRUE(PickFirstCalculated(*p->FResultList));
    ExpectPlan(*p, "plan_ec2_edge_openings");
}

TEST_F(DrawingPictures, AciCornerColumnWithOpenings) {
    void* handle = dlopen(calcus_test::ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(handle, nullptr) << dlerror();
    auto calc = reinterpret_cast<PzwCalcEntryFn>(dlsym(handle, "Calc"));
    ASSERT_NE(calc, nullptr);
    auto p = calcus_test::AciCornerColumnWithOpenings();
    p->CalcSchnitte(TStahlpilzInfo{});
    TResultListUS& list = *p->FResultListUS;
    calcus_test::SeedAll(list);
    const TBytes position = p->SaveToBytes(), results = calcus_test::ListBytes(list);
    PzwCalcInput input{};
    input.position = position.data();
    input.position_size = position.size();
    input.results = results.data();
    input.results_size = results.size();
    TCollected out;
    ASSERT_EQ(calc(&input, &TCollected::Write, &out), 0);
    TPersistMemoryStream stream(TBytes(out.Bytes.begin(), out.Bytes.end()));
    list.LoadFromStream(stream);
    ASSERT_TRUE(PickFirstCalculated(list));
    ExpectPlan(*p, "plan_aci_corner");
}

}  // namespace
}  // namespace pzw::testing
