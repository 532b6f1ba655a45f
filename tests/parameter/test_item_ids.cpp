// The table of the numbers that tie the windows together: each number once, each name once, and
// the numbers the design gives for the notifications with a fixed meaning and for the drawing's
// groups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "parameter/core/check_message_ids.h"
#include "parameter/core/item_ids.h"

namespace pzw {
namespace {

// The table is taken by reference to the array, so N is deduced from it and the loop covers
// exactly its entries; a plain pointer would not compile. The checks are EXPECT, not ASSERT, so
// one run reports every duplicate in the table instead of stopping at the first.
template <std::size_t N>
void ExpectEachNumberAndNameOnce(const TNamedNumber (&aTable)[N]) {
    // Both sets live for one call, so uniqueness is judged within a single table and nothing
    // carries over to the next.
    std::set<int> numbers;
    // The views refer to the table's own text, which the caller keeps alive during the call. They
    // compare by characters and not by address, so two separate literals with equal text still
    // count as the same name.
    std::set<std::string_view> names;
    for (const TNamedNumber& e : aTable) {
        // insert returns false in second when the number is already in the set. With the entries
        // {6, "a"} and {6, "b"} the second one fails and prints "6 has a second name: b"; the
        // earlier name is not printed and has to be looked up in the table.
        EXPECT_TRUE(numbers.insert(e.Number).second) << e.Number << " has a second name: " << e.Name;
        // The reverse direction: {6, "a"} and {7, "a"} pass the check on the number and fail here
        // with "a names a second number: 7". An entry repeated unchanged fails both checks.
        EXPECT_TRUE(names.insert(e.Name).second) << e.Name << " names a second number: " << e.Number;
    }
}

// The tables are checked one by one because the same number may stand for different things in
// different tables. The tests below expect 2001, 2002 and 2013 both among the check messages and
// among the item numbers, so a common set for all three tables would be too strict.
TEST(ItemIds, EachNumberHasOneNameAndEachNameOneNumber) {
    ExpectEachNumberAndNameOnce(kItemTable);
    ExpectEachNumberAndNameOnce(kSortOrderTable);
    ExpectEachNumberAndNameOnce(kCheckMessageTable);
}

// The check messages by the design's tables of the input checks and of the result checks: the
// numbers are stored with a position's messages, so each keeps its number.
TEST(CheckMessageIds, TheNumbersOfTheDesign) {
    // The result checks and the input checks share one number range, and their numbers interleave:
    // 2003 is a result check, 2004 an input check, 2009 a result check again. Whoever adds a
    // message has to look through both groups for a free number. Numbers without a row, such as
    // 2007 or 2012, are not compared here, which does not show that they are free.
    const struct {
        int Constant;
        // Written out as a literal and not taken from the constant, since otherwise the comparison
        // would test a value against itself. If kDepthOrEmbedding became 2007, its row would
        // compare 2007 with 2008 and fail.
        int Design;
        // Printed on failure only; it is not compared with the text of a message.
        const char* Meaning;
    } cases[] = {
        // result checks
        {checkmessage::kStudSpacingAreaC, 2000, "European strings, area C"},
        {checkmessage::kStudSpacingAreaD, 2001, "European strings, area D"},
        {checkmessage::kStudsCollide, 2002, "stud collisions"},
        {checkmessage::kStrangAusserhalb, 2003, "strings across gaps, edges or outside the sectors"},
        {checkmessage::kRailsAgainstReinforcement, 2009, "geometry changed or rails at the bottom"},
        {checkmessage::kRailsIntersect, 2010, "rail intersections"},
        {checkmessage::kRailLengthIncreased, 2021, "element slab, rail length raised"},
        {checkmessage::kOpeningInSteelHead, 2030, "opening in the steel head"},
        {checkmessage::kSteelHeadPartialArea, 2032, "partial-area compression at the steel head"},
        {checkmessage::kWallRailSpacing, 2039, "approval wall and long-column strings, area C"},
        {checkmessage::kRailsWithoutIntegrity, 2040, "SIA 262:2013, no rails required"},
        {checkmessage::kRailCountIncreased, 2041, "element slab, number of rails raised"},
        // input checks
        {checkmessage::kBiegebewehrungMinX, 2004, "minimum flexural reinforcement in x"},
        {checkmessage::kBiegebewehrungMinY, 2005, "minimum flexural reinforcement in y"},
        {checkmessage::kThinnerThanDepthAndCover, 2006, "required thickness"},
        {checkmessage::kDepthOrEmbedding, 2008, "thickness below d, embedding depth"},
        {checkmessage::kOpeningOverlapsColumn, 2011, "an opening overlaps the column"},
        {checkmessage::kConcreteGradeOutside, 2013, "concrete grade"},
        {checkmessage::kOptimisedPlacing, 2014, "placing method"},
        {checkmessage::kManualReductionExtended, 2015, "manual reductions, extended load-increase mode"},
        {checkmessage::kColumnPerimeter12d, 2016, "column perimeter"},
        {checkmessage::kSpanRatioSimplified, 2017, "span ratio, simplified load-increase mode"},
        {checkmessage::kFootingOverhangX, 2018, "footing overhang x"},
        {checkmessage::kFootingOverhangY, 2019, "footing overhang y"},
        {checkmessage::kFootingOverhangRatio, 2020, "ratio of the footing overhangs"},
        {checkmessage::kIntegrityDiameterX, 2022, "integrity reinforcement dint,x"},
        {checkmessage::kIntegrityDiameterY, 2023, "integrity reinforcement dint,y"},
        {checkmessage::kIntegritySpacingX, 2024, "integrity reinforcement sint,x"},
        {checkmessage::kIntegritySpacingY, 2025, "integrity reinforcement sint,y"},
        {checkmessage::kIntegrityNoFactor, 2026, "integrity reinforcement kappa beta"},
        {checkmessage::kIntegrityLoad, 2027, "integrity reinforcement resistance"},
        {checkmessage::kSpanRatioOrHeadSides, 2028, "span ratio of SIA 262:2013, steel head b > a"},
        {checkmessage::kReinforcementRatiosDiffer, 2033, "RhoX against RhoY"},
        {checkmessage::kWallTooShort, 2034, "continuous walls"},
        {checkmessage::kSteelHeadWebSpacingX, 2035, "asx > asx,max"},
        {checkmessage::kSteelHeadWebSpacingY, 2036, "asy > asy,max"},
        {checkmessage::kSteelHeadWebSpacingMinX, 2037, "web spacing asx below 100 mm"},
        {checkmessage::kSteelHeadWebSpacingMinY, 2038, "web spacing asy below 100 mm"},
        {checkmessage::kReinforcementRatioLimit, 2042, "rho_x,calc and rho_y,calc"},
        {checkmessage::kAnchorBelowShortestStud, 2043, "anchor length"},
        {checkmessage::kExtendedFactorHeadChosen, 2044, "steel head chosen and not forced"},
        {checkmessage::kExtendedFactorHeadWidth, 2045, "steel head width 0"},
        {checkmessage::kGirdersAboveReinforcement, 2046, "element slab girder height"},
    };
    // Every row fails at this same line with the same expressions, so Meaning is what tells the
    // rows apart. A constant without a row is not compared, so a new message needs a row of its
    // own.
    for (const auto& c : cases) EXPECT_EQ(c.Constant, c.Design) << c.Meaning;
}

// The notification ids with a fixed meaning as the design lists them, and the steel head's
// check box (2201), against the named constants.
TEST(ItemIds, TheNumbersOfTheDesign) {
    // Uniqueness alone would not notice two constants that have swapped numbers: with
    // kOpeningDragged at 5001 and kOpeningDropped at 5000 each number still occurs once, but both
    // rows fail here. The design codes are pinned by their two ends, 101 and 110, which span ten
    // numbers; those in between have no row.
    const struct {
        int Constant;
        int Design;
        // For editors this names the page or dialog and the control, so that a failure leads to
        // the place concerned. It is free text, and nothing here checks that such a control
        // exists.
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
        {item::kRebuildAndResetDrawing, 15, "structure changed: rebuild and fit the drawing"},
        {item::kQuarterTurn, 16, "rotate the drawing"},
        {item::kProjektdaten, 29, "show the project data"},
        // Editors of the pages, by the tables of their pages.
        {item::kStuetzeA, 1001, "column page edtStuetzeA"},
        {item::kQuerkraftbereiche, 1007, "column page chkQuerkraftBeruecksichtigen"},
        {item::kPlattendicke, 1105, "slab page edtPlattendicke"},
        {item::kGroesstkorn, 1115, "slab page edtGroesstkorn"},
        {item::kBeta, 1209, "loads page edtBeta"},
        {item::kBetaTotaleinsturz, 1333, "reinforcement page cbBeta"},
        {item::kAussparungRechteckNeu, 1404, "openings page: add a rectangular opening"},
        {item::kAussparungKreisNeu, 1405, "openings page: add a circular opening"},
        {item::kAussparungenAlleLoeschen, 1407, "delete all openings, also from the column page"},
        {item::kPositionSchienen, 1610, "result page cbPositionSchienen"},
        {item::kErgebnisText, 1611, "result page redtErgebnis"},
        {item::kAbstandhalter, 1615, "result page cbAbstandhalter"},
        {item::kVoreinstellungSchienenposition, 1703, "settings dialog cbPositionSchienen"},
        {item::kVoreinstellungAbstandhalter, 1722, "settings dialog cbAbstandhalter"},
        {item::kpp, 2203, "steel head page edtpp"},
        // The joint-shear dialog's editors and its tabs.
        {item::kBezeichnung, 1901, "joint-shear dialog edtBezeichnung"},
        {item::kAbzugsfaehigeLast, 1902, "joint-shear dialog edtAbzugsfaehigeLast"},
        {item::kAbzugsfaehigeLastManuell, 1903, "joint-shear dialog chkAbzugsfaehigeLast"},
        {item::kBetonOberflaeche, 1904, "joint-shear dialog cbBetonOberflaeche"},
        {item::kBetonReibbeiwert, 1905, "joint-shear dialog edtBetonReibbeiwert"},
        {item::kBetonBeiwert_c, 1906, "joint-shear dialog edtBetonBeiwert_c"},
        {item::kBetonBeiwert_v, 1907, "joint-shear dialog edtBetonBeiwert_v"},
        {item::kInnererHebelarmZ, 1908, "joint-shear dialog edtInnererHebelarmZ"},
        {item::kECMode, 1909, "joint-shear dialog cbECMode"},
        {item::kAusrichtung, 1910, "joint-shear dialog cbAusrichtung"},
        {item::kMontageAktiv, 2001, "joint-shear dialog: the assembly girder's tab made active"},
        {item::kSchubgittertraeger, 2002, "girder editor chkSchubgittertraeger, the shear girder's tab"},
        {item::kTraegertyp, 2012, "girder editor cbbTraegertyp"},
        {item::kImportiert, 2013, "joint-shear dialog: a catalogue file imported"},
        {item::kEditorTexteNeu, 161, "girder editor: texts, editors and visibilities anew"},
    };
    // Each row is judged alone. If kBeta were set to 1333, its row would report 1333 against 1209,
    // while the row of kBetaTotaleinsturz, which rightly has 1333, would still pass; the clash
    // between two constants is a matter for the uniqueness test.
    for (const auto& c : cases) EXPECT_EQ(c.Constant, c.Design) << c.Meaning;
}

// The groups of the drawing, 401 "Anker" ... 409 "Massketten", and its constructions by the
// registry of the design views.
TEST(ItemIds, TheSortOrdersOfTheDesign) {
    // The nine groups are listed without a gap, the constructions only in part: some runs show
    // just their ends, such as 504 and 508 or 514 and 517. An insertion within a run that pushes
    // the later constants up shows at the end row, where 508 would become 509.
    const struct {
        // The namespace matters when adding a row, because a name can occur in both:
        // sortorder::kSchubgittertraeger is 554 here, while item::kSchubgittertraeger is 2002 in
        // the test above.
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
        {sortorder::kEinflussflaeche, 501, "Einflussflaeche"},
        {sortorder::kRundschnitt, 502, "Rundschnitt"},
        {sortorder::kRundschnitt6d, 503, "Rundschnitt6d"},
        {sortorder::kBewehrungMatte, 504, "Bewehrung Matte"},
        {sortorder::kBewehrungStab2y, 508, "Bewehrung Stab2y"},
        {sortorder::kBewehrungKollaps, 509, "Bewehrung Kollaps"},
        {sortorder::kAussparung, 510, "an opening"},
        {sortorder::kAussparungMassketten, 513, "Aussparung Massketten"},
        {sortorder::kNachbarstuetzeLinks, 514, "neighbour column on the left (nstLinks)"},
        {sortorder::kNachbarstuetzeUnten, 517, "neighbour column below (nstUnten)"},
        {sortorder::kNachbarstuetzeAchsen, 518, "axes to the neighbour column"},
        {sortorder::kLasteinleitungsflaeche, 523, "load-introduction area"},
        {sortorder::kMassketteStuetzeA, 524, "Masskette Stuetze a (edtStuetzeA)"},
        {sortorder::kMasskettePlattendicke, 530, "Masskette Beton Plattendicke h (edtPlattendicke)"},
        {sortorder::kMassketteEinbindetiefe, 537, "Masskette Beton Einbindetiefe"},
        {sortorder::kStuetzeSystemachsen, 538, "Stuetze Systemachsen"},
        {sortorder::kSchienenstrang, 539, "a rail string"},
        {sortorder::kEinflussflaechenMittelpunkte, 540, "Mittelpunkte der Einflussflaechen"},
        {sortorder::kErgebnisSchnittAussen, 543, "Ergebnis Schnitt aussen"},
        {sortorder::kStuetze, 545, "Stuetze of the plan"},
        {sortorder::kAnkerDesStrangs, 546, "Alle Anker von Strang"},
        {sortorder::kMassketteSpannweiteX, 551, "edtMaximaleSpannweiteX"},
        {sortorder::kMassketteNutzhoeheEinbindetiefe, 553,
         "Statische Nutzhoehe d (berechnet) - Einbindetiefe"},
        {sortorder::kSchubgittertraeger, 554, "Schubgittertraeger"},
        {sortorder::kMassketteFundamentueberstandY, 558, "Masskette Fundamentueberstand y"},
        {sortorder::kMontagegittertraeger, 560, "Montagegittertraeger"},
        {sortorder::kStahlpilz, 561, "Stahlpilz"},
        {sortorder::kMassketteStuetzeAsy, 565, "Masskette Stuetze asy"},
        {sortorder::kStahlpilzBetondeckung, 566, "steel-head concrete cover"},
        {sortorder::kSchubgittertraegerArea, 567, "Schubgittertraeger Area"},
        {sortorder::kPlatte, 569, "Platte"},
        {sortorder::kDecisivePoint, 570, "Decisive point"},
        {sortorder::kMomentenpfeilX, 571, "MomentenpfeilX"},
        {sortorder::kMomentenpfeilY, 572, "MomentenpfeilY"},
        {sortorder::kSchienenname, 573, "Schienenname"},
    };
    // The rows ascend by number. If one inserted construction shifts all later ones, the later
    // rows fail together, and the first of them shows about where the shift begins; keep the order
    // when adding rows.
    for (const auto& c : cases) EXPECT_EQ(c.Constant, c.Design) << c.Meaning;
}

}  // namespace
}  // namespace pzw
