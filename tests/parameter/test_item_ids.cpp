// The table of the numbers that tie the windows together: each number once, each name once, and
// the numbers the design gives for the notifications with a fixed meaning and for the drawing's
// groups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "parameter/core/item_ids.h"

namespace pzw {
namespace {

template <std::size_t N>
void ExpectEachNumberAndNameOnce(const TNamedNumber (&aTable)[N]) {
    std::set<int> numbers;
    std::set<std::string_view> names;
    for (const TNamedNumber& e : aTable) {
        EXPECT_TRUE(numbers.insert(e.Number).second) << e.Number << " has a second name: " << e.Name;
        EXPECT_TRUE(names.insert(e.Name).second) << e.Name << " names a second number: " << e.Number;
    }
}

TEST(ItemIds, EachNumberHasOneNameAndEachNameOneNumber) {
    ExpectEachNumberAndNameOnce(kItemTable);
    ExpectEachNumberAndNameOnce(kSortOrderTable);
}

// The notification ids with a fixed meaning as the design lists them, and the steel head's
// check box (2201), against the named constants.
TEST(ItemIds, TheNumbersOfTheDesign) {
    const struct {
        int Constant;
        int Design;
        const char* Meaning;
    } cases[] = {
        {item::kCalculate, 6, "calculate again"},
        {item::kInitEditoren, 7, "re-initialise the editors of every page"},
        {item::kDesignCodeChanged, 9, "design code of the current position changed"},
        {item::kColumnTypeChosen, 10, "column type chosen"},
        {item::kMemberPositionChosen, 11, "member position chosen"},
        {item::kRebuildDrawing, 14, "rebuild the drawing"},
        {item::kCurrentPositionChanged, 30, "current position switched"},
        {item::kPositionNameEdited, 31, "position name or quantity edited"},
        {item::kSettingsConfirmed, 32, "settings accepted"},
        {item::kDesignCodeChosenFirst, 101, "bvGutachten chosen on the start tab"},
        {item::kDesignCodeChosenLast, 110, "the last US and Canadian code chosen"},
        {item::kRailStringDragged, 171, "rail string dragged"},
        {item::kRailStringDropped, 172, "rail string dropped"},
        {item::kOpeningDragged, 5000, "opening dragged"},
        {item::kOpeningDropped, 5001, "opening dropped"},
        {item::kStuetzensituation, 1125, "column situation set"},
        {item::kBewehrungNeu, 1321, "reinforcement to be recomputed"},
        {item::kMattenAbgebrochen, 1502, "mesh and bar dialog cancelled"},
        {item::kDurchstanzlastUebernommen, 1503, "punching load taken over"},
        {item::kBewehrungBestaetigt, 1504, "mesh and bar dialog confirmed"},
        {item::kProjektdatenUebernommen, 1505, "project data accepted"},
        {item::kEinflusslaengePruefen, 1506, "influence length to be reviewed"},
        {item::kSchubtragfaehigkeitBestaetigt, 1507, "joint-shear dialog confirmed"},
        {item::kPositionAdded, 2118, "position added"},
        {item::kPositionDuplicated, 2119, "position duplicated"},
        {item::kPositionDeleted, 2120, "position deleted"},
        {item::kPositionsReordered, 2121, "positions reordered"},
        {item::kStahlpilzVorhanden, 2201, "steel head considered (check box)"},
        {item::kStahlpilzAuflager, 2209, "steel-head support changed"},
        {item::kStahlpilzEingefuegt, 2303, "steel shear head inserted"},
        {item::kStegabstandReduziert, 2304, "web spacing reduced"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Constant, c.Design) << c.Meaning;
}

// The groups of the drawing: 401 "Anker" ... 409 "Massketten"; the dragged constructions.
TEST(ItemIds, TheSortOrdersOfTheDesign) {
    const struct {
        int Constant;
        int Design;
        const char* Meaning;
    } cases[] = {
        {sortorder::kGroupAnker, 401, "Anker"},
        {sortorder::kGroupAussparungen, 402, "Aussparungen"},
        {sortorder::kGroupBeton, 403, "Beton"},
        {sortorder::kGroupBewehrung, 404, "Bewehrung"},
        {sortorder::kGroupStatik, 405, "Statik"},
        {sortorder::kGroupSchubgittertraeger, 406, "Schubgittertraeger"},
        {sortorder::kGroupMontagegittertraeger, 407, "Montagegittertraeger"},
        {sortorder::kGroupStahlpilz, 408, "Stahlpilz"},
        {sortorder::kGroupMassketten, 409, "Massketten"},
        {sortorder::kAussparung, 510, "an opening"},
        {sortorder::kSchienenstrang, 539, "a rail string"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.Constant, c.Design) << c.Meaning;
}

}  // namespace
}  // namespace pzw
