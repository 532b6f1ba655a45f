// The position picker of series and list reports, offscreen: which rows can be ticked, the tool
// buttons, the group row, and the texts in both languages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <cstdlib>
#include <vector>

#include "app/res_text.h"
#include "calc_eu_fixtures.h"
#include "design/design_registration.h"
#include "pages/position_picker.h"
#include "pages/projekt_rules.h"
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

// The group row names the construction project the user typed; without it the project number.
TEST(PickerProjectName, TheConstructionProjectFirst) {
    const struct {
        const char* Bauvorhaben;
        const char* Projektnummer;
        const char* Shown;
    } cases[] = {
        {"Halle 3", "P-17", "Halle 3"},
        {"", "P-17", "P-17"},
        {"  ", "P-17", "P-17"},
        {"", "", "-"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(projektpage::PickerProjectName(c.Bauvorhaben, c.Projektnummer), c.Shown) << c.Bauvorhaben;
}

// The picker in German as a user meets it: the group row names the construction project, both
// tool buttons are in view (a click on "untick all" unticks), Space ticks the current row and
// Return confirms the dialog as OK does.
TEST_F(PositionPickerTest, GermanPickerShowsTheProjectBothButtonsAndTakesReturn) {
    LanguageResources()->SetLanguageselect(lsDE_DE);
    TProject project;
    project.FBauvorhaben = "Halle 3";
    std::vector<TPZWPosition*> positions;
    for (const char* number : {"A", "B"}) {
        TPZWPosition* p = project.FPositions->NewPosition(bvEC2);
        p->FNumber = number;
        TCustomResultEU* result = p->FResultList->NewResult(bvEC2, 400, 400, stEckig, 200);
        result->FResultKind = rkPZWErforderlich;
        p->FResultList->SetCurrentResult(result);
        positions.push_back(p);
    }
    auto picker = CreateForm<TfrmPrintPreviewPosition>(project, nullptr);
    picker->SetReportType(rtSerienkurzausdruck);
    picker->SetTickable(IsPositionTickable);
    picker->Init();
    picker->LoadResourceStrings();
    ASSERT_EQ(picker->grdProjekt->topLevelItemCount(), 1);
    EXPECT_EQ(picker->grdProjekt->topLevelItem(0)->text(0), ResText(400128) + ": Halle 3");
    int result = -1;
    bool unticked = false;
    bool buttonInView = false;
    QTimer::singleShot(0, picker.get(), [&] {
        QWidget* untick = picker->barMain->widgetForAction(picker->actUnselectAll);
        buttonInView = untick && untick->isVisible() && picker->barMain->rect().contains(untick->geometry());
        if (untick) QTest::mouseClick(untick, Qt::LeftButton);
        unticked = picker->SelectedPositionsCount() == 0;
        if (const char* pictures = std::getenv("PZW_TEST_PICTURE_DIR"))
            picker->grab().save(QString::fromUtf8(pictures) + "/position_picker_de.png");
        // Row B ticked by Space, then Return.
        QTreeWidgetItem* row = picker->RowOf(positions[1]);
        QWidget* grid = picker->grdProjekt->viewport();
        QTest::mouseClick(grid, Qt::LeftButton, {}, picker->grdProjekt->visualItemRect(row).center());
        QTest::keyClick(picker->grdProjekt, Qt::Key_Space);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus && picker->isAncestorOf(focus) ? focus : picker->grdProjekt, Qt::Key_Return);
        // A dialog that did not close on Return is closed by Cancel.
        QTimer::singleShot(500, picker.get(), [&] { picker->Close(); });
    });
    result = picker->ShowModal();
    EXPECT_TRUE(buttonInView);
    EXPECT_TRUE(unticked);
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(picker->IsPositionSelected(positions[0]));
    EXPECT_TRUE(picker->IsPositionSelected(positions[1]));
    LanguageResources()->SetLanguageselect(lsEN_GB);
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
