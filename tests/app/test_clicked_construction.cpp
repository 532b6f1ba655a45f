// What the pages get of a click in the drawing: the construction's sort order and which opening
// or rail string of the position it was, and the model object the page finds again from it.
#include <gtest/gtest.h>

#include "app/clicked_construction.h"
#include "calc_eu_fixtures.h"
#include "parameter/core/item_ids.h"
#include "parameter/model/aussparung.h"
#include "parameter/model/beton.h"
#include "parameter/model/position.h"
#include "parameter/model/schienenstrang.h"
#include "parameter/results/result_eu.h"

namespace pzw {
namespace {

using testing::MakePosition;
using testing::TSlab;

class ClickedConstructionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fPosition = MakePosition(TSlab{});
        TAussparungList& openings = fPosition->FBeton->FAussparungen;
        openings.NewRect({-700, 500, 0}, 250, 200);
        openings.NewCircle({-250, -750, 0}, 200);
        openings.NewRect({600, 600, 0}, 100, 100);
        TCustomResultEU* result = fPosition->FResultList->NewResult(fPosition->Bemessungsvorschrift(), 400,
                                                                    400, fPosition->FStuetze->FTyp, 200);
        ASSERT_NE(result, nullptr);
        for (int i = 0; i < 4; ++i) result->Stranglist()->NewStrang(leaAngular);
        fPosition->FResultList->SetCurrentResult(result);
    }
    TSchienenstrang* String(int aIndex) const { return (*fPosition->CurrentResult()->Stranglist())[aIndex]; }
    TAussparung* Opening(int aIndex) const { return &fPosition->FBeton->FAussparungen[aIndex]; }

    std::unique_ptr<TPZWPosition> fPosition;
};

TEST_F(ClickedConstructionTest, AnOpeningOrARailStringIsNamedByItsPlaceAndFoundAgain) {
    const struct {
        int SortOrder;
        const void* Data;
        TClickedConstruction Expected;
    } cases[] = {
        {sortorder::kAussparung, Opening(0), {510, 0}},
        {sortorder::kAussparung, Opening(2), {510, 2}},
        {sortorder::kSchienenstrang, String(0), {539, 0}},
        {sortorder::kSchienenstrang, String(3), {539, 3}},
        // an opening's data under the rail strings' sort order, and the other way round
        {sortorder::kSchienenstrang, Opening(1), {539, -1}},
        {sortorder::kAussparung, String(1), {510, -1}},
        // another construction: its sort order only
        {sortorder::kMasskettePlattendicke, Opening(1), {530, -1}},
        {sortorder::kAussparung, nullptr, {510, -1}},
    };
    for (const auto& c : cases) {
        const TClickedConstruction clicked = ClickedConstruction(c.SortOrder, c.Data, fPosition.get());
        EXPECT_EQ(clicked, c.Expected) << c.SortOrder << " " << c.Expected.Index;
        const void* found = c.SortOrder == sortorder::kAussparung
                                ? static_cast<const void*>(ClickedOpening(clicked, fPosition.get()))
                                : static_cast<const void*>(ClickedRailString(clicked, fPosition.get()));
        EXPECT_EQ(found, c.Expected.Index >= 0 ? c.Data : nullptr) << c.SortOrder << " " << c.Expected.Index;
    }
}

TEST_F(ClickedConstructionTest, AValueThatNamesNothingOfThePositionFindsNothing) {
    const TClickedConstruction outside[] = {{510, 3}, {510, -1}, {539, 4}, {530, 0}};
    for (const TClickedConstruction& c : outside) {
        EXPECT_EQ(ClickedOpening(c, fPosition.get()), nullptr) << c.SortOrder << " " << c.Index;
        EXPECT_EQ(ClickedRailString(c, fPosition.get()), nullptr) << c.SortOrder << " " << c.Index;
    }
    // Without a position nothing is found, and a click names its sort order only.
    EXPECT_EQ(ClickedOpening({510, 0}, nullptr), nullptr);
    EXPECT_EQ(ClickedConstruction(sortorder::kAussparung, Opening(0), nullptr),
              (TClickedConstruction{510, -1}));
}

}  // namespace
}  // namespace pzw
