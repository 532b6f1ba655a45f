// Plans of calculated positions as a user sees them, rendered off screen and compared with their
// golden pictures (PZW_UPDATE_GOLDEN=1 rewrites them; then look at them): an EC2 interior column,
// an EC2 edge column with two openings, and an ACI 318 corner column with two openings, each
// after a real run of the built calculation library with its first calculated result. The
// comparison is exact, so that a design error shows: a stud dropped or a rail numbered wrong fails
// the plan.
#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "../pages/golden_picture.h"
#include "cad/document.h"
#include "calc_eu_fixtures.h"
#include "data/pzw_db.h"
#include "drawing_record.h"
#include "graphics/cad_pictures.h"
#include "parameter/results/custom_result.h"
#include "reference_positions.h"
#include "view_drawing.h"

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

    // The plan of the position's current result as the golden pictures hold it; aEdit may change
    // the built drawing before it is rendered.
    QImage Plan(const TPZWPosition& aPosition, const std::function<void(TCAD_Document&)>& aEdit = {}) {
        FDocument.New(true);
        BuildViewPlan(aPosition, FDocument, gdResult, true);
        if (aEdit) aEdit(FDocument);
        QImage picture(700, 700, QImage::Format_RGB888);
        DrawBitmap2(FDocument, picture, 0.95, true);
        return picture;
    }
    void ExpectPlan(const TPZWPosition& aPosition, const char* aName) {
        test::ExpectGoldenPicture(Plan(aPosition), aName);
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

// The design errors an exact golden must catch: the picture of the same calculated position
// with one stud fewer on a rail, or with one rail's number one too high, is not the golden.
TEST_F(DrawingPictures, ADroppedStudOrAShiftedRailNumberFailsThePlan) {
    TCalcModule module;
    ASSERT_TRUE(module.Loaded()) << module.Error();
    TSlab s;
    s.Vd = 600;
    auto p = MakePosition(s);
    ASSERT_EQ(CallEntry(module.Calc, *p, *p->FResultList), 0);
    ASSERT_TRUE(PickFirstCalculated(*p->FResultList));
    // the unchanged plan is the golden
    EXPECT_EQ(test::CompareWithGolden(Plan(*p), "plan_ec2_interior").Differing, 0);

    // the last stud of the first rail dropped
    TCustomSchienenstrangList& strings = *p->CurrentResult()->Stranglist();
    ASSERT_GT(strings.Count(), 1u);
    TAnkerList& studs = strings[0]->SchienenList()[0]->AnkerList();
    ASSERT_GT(studs.Count(), 1u);
    std::unique_ptr<TAnker> dropped = std::move(studs.FItems.back());
    studs.FItems.pop_back();
    const test::TGoldenComparison withoutStud = test::CompareWithGolden(Plan(*p), "plan_ec2_interior");
    ASSERT_TRUE(withoutStud.Read);
    EXPECT_GT(withoutStud.Differing, 0);
    studs.FItems.push_back(std::move(dropped));
    EXPECT_EQ(test::CompareWithGolden(Plan(*p), "plan_ec2_interior").Differing, 0);

    // the second rail numbered 3 (the numbers stand beside the first rail of each string)
    int shifted = 0;
    const QImage renumbered = Plan(*p, [&](TCAD_Document& aDocument) {
        for (const TRecordedConstruction& c : RecordDrawing(aDocument))
            if (c.Name == "Schienenstrang 1")
                for (const TRecordedEntity& e : c.Entities)
                    // the number follows the text's format codes: "...;2"
                    if (e.Kind == "text" && e.Text.ends_with(";2")) {
                        const_cast<TText_*>(dynamic_cast<const TText_*>(e.Entity))
                            ->SetTextStr(e.Text.substr(0, e.Text.size() - 1) + "3");
                        ++shifted;
                    }
    });
    ASSERT_EQ(shifted, 1);
    const test::TGoldenComparison withShiftedNumber =
        test::CompareWithGolden(renumbered, "plan_ec2_interior");
    ASSERT_TRUE(withShiftedNumber.Read);
    EXPECT_GT(withShiftedNumber.Differing, 0);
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
