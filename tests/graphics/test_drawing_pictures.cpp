// Plans of calculated positions as a user sees them, rendered off screen and compared with their
// golden pictures (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them): an EC2 interior column,
// an EC2 edge column with two openings, and an ACI 318 corner column with two openings, each
// after a real run of the built calculation library with its first calculated result.
#include <gtest/gtest.h>

#include <QImage>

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
    auto p = calcus_test::AciCornerColumnWithOpenings();
    ASSERT_TRUE(CalculateUS(*p));
    ExpectPlan(*p, "plan_aci_corner");
}

}  // namespace
}  // namespace pzw::testing
