// The position picker of series and list reports, offscreen: which rows can be ticked, the tool
// buttons, the group row, and the texts in both languages.
#include <gtest/gtest.h>

#include "app/res_text.h"
#include "calc_eu_fixtures.h"
#include "design/design_registration.h"
#include "pages/position_picker.h"
#include "parameter/model/project.h"
#include "parameter/results/result_eu.h"
#include "platform/language_texts.h"
#include "reports/report_eu_picking.h"

namespace pzw {
namespace {

using namespace pzw::testing;

class PositionPickerTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterDesignClasses(); }
    void SetUp() override {
        InitLanguageResources(LanguageInfo(lsEN_GB).StoredCode, ShareDir() + "lang", nullptr);
    }
    void TearDown() override { FreeLanguageResources(); }
};

TEST_F(PositionPickerTest, TicksOnlyWhatTheReportCanShow) {
    TProject project;
    TPZWPosition* calculated = project.FPositions->NewPosition(bvEC2);
    calculated->FNumber = "A";
    TCustomResultEU* result = calculated->FResultList->NewResult(bvEC2, 400, 400, stEckig, 200);
    result->FResultKind = rkPZWErforderlich;
    calculated->FResultList->SetCurrentResult(result);
    TPZWPosition* impossible = project.FPositions->NewPosition(bvEC2);
    impossible->FNumber = "B";
    TCustomResultEU* none = impossible->FResultList->NewResult(bvEC2, 400, 400, stEckig, 200);
    none->FResultKind = rkPZWNichtMoeglich;
    impossible->FResultList->SetCurrentResult(none);
    TPZWPosition* open = project.FPositions->NewPosition(bvEC2);

    auto picker = CreateForm<TfrmPrintPreviewPosition>(project, nullptr);
    picker->SetReportType(rtSerienkurzausdruck);
    picker->SetTickable(IsPositionTickable);
    picker->Init();
    ASSERT_EQ(picker->grdProjekt->topLevelItemCount(), 1);
    EXPECT_EQ(picker->grdProjekt->topLevelItem(0)->text(0), ResText(400128) + ": -");
    EXPECT_EQ(picker->RowOf(open)->text(0), "-");
    EXPECT_EQ(picker->SelectedPositionsCount(), 1);
    EXPECT_TRUE(picker->IsPositionSelected(calculated));
    // Calculated but "not possible": no tick in a series short report ...
    EXPECT_FALSE(picker->RowOf(impossible)->flags() & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(picker->RowOf(open)->flags() & Qt::ItemIsUserCheckable);
    picker->actUnselectAll->trigger();
    EXPECT_EQ(picker->SelectedPositionsCount(), 0);
    for (const TPZWPosition* p : {calculated, impossible, open}) EXPECT_FALSE(picker->IsPositionSelected(p));
    picker->actSelectAll->trigger();
    EXPECT_EQ(picker->SelectedPositionsCount(), 1);
    EXPECT_FALSE(picker->IsPositionSelected(open));
    // ... but in a series long report.
    picker->SetReportType(rtSerienlangausdruck);
    picker->Init();
    EXPECT_EQ(picker->SelectedPositionsCount(), 2);
    // A tender text has nothing to tender for a failed design: neither offered nor ticked.
    for (const TReportType type : {rtAuschreibung, rtAuschreibungNPK}) {
        picker->SetReportType(type);
        picker->Init();
        EXPECT_EQ(picker->SelectedPositionsCount(), 1) << type;
        EXPECT_TRUE(picker->IsPositionSelected(calculated)) << type;
        EXPECT_FALSE(picker->RowOf(impossible)->flags() & Qt::ItemIsUserCheckable) << type;
    }
}

TEST_F(PositionPickerTest, EveryTextExistsInBothLanguages) {
    TProject project;
    project.FPositions->NewPosition(bvEC2);
    auto picker = CreateForm<TfrmPrintPreviewPosition>(project, nullptr);
    for (TLanguageSelect language : {lsEN_GB, lsDE_DE}) {
        LanguageResources()->SetLanguageselect(language);
        picker->LoadResourceStrings();
        EXPECT_FALSE(picker->actSelectAll->toolTip().isEmpty());
        EXPECT_FALSE(picker->actUnselectAll->toolTip().isEmpty());
        for (int id : {20000316, 20000317, 400128, 20000320, 20000321, 400241, 400242, 20000108, 20000107,
                       20000137, 20000226, 20011595, 1159, 20000649})
            EXPECT_FALSE(GetRes(id).empty()) << "text " << id;
    }
    LanguageResources()->SetLanguageselect(lsEN_GB);
}

}  // namespace
}  // namespace pzw
