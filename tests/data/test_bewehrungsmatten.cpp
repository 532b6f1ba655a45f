// The built-in welded-mesh tables.
#include <gtest/gtest.h>

#include "data/bewehrungsmatten.h"
#include "persist/storage_temp_dir.h"
#include "platform/language_texts.h"

namespace pzw {
namespace {

// The user-interface language of the program for one test.
class MeshTest : public TStorageTempDirTest {
  protected:
    // Frees the language resources while the base fixture is still up. It also runs after tests
    // that never called UseLanguage, so freeing has to work when nothing was set up.
    void TearDown() override {
        FreeLanguageResources();
        TStorageTempDirTest::TearDown();
    }
    void UseLanguage(std::int32_t aCode) {
        InitLanguageResources(aCode, PZW_TEST_SHARE_DIR "/lang", nullptr);
    }
};

// One expected table row. The pairs are compared with spacing, bar diameter and cross-section, in
// the x and then the y direction.
struct TExpected {
    TMattensorteType Typ;
    TProjektKennungType Kind;
    double sx, sy, dx, dy, Ax, Ay;
};

TEST_F(MeshTest, RowsOfTheThreeNationalTables) {
    UseLanguage(7);
    // The cross-sections are table values and cannot be worked out from the other columns:
    // mstZ248_6 has bars of 7 at 150 both ways, yet 248 in x and 257 in y.
    const TExpected cases[] = {
        {mstK196, pktCH, 100, 100, 5, 5, 196, 196},
        {mstZ248_6, pktCH, 150, 150, 7, 7, 248, 257},
        {mstHX257_63, pktCH, 150, 187, 6, 8, 257, 257},
        {mstB188_54, pktCH, 150, 150, 6, 6, 188, 188},
        {mstB754_63, pktCH, 150, 150, 8, 12, 754, 754},
        {mstQ424A, pktEU, 150, 150, 9, 9, 424, 427},
        {mstQ636A, pktEU, 100, 125, 9, 10, 636, 628},
        {mstR524A, pktEU, 150, 250, 10, 8, 524, 201},
        // A type of another table: a cleared record of that type.
        {mstA60, pktEU, 0, 0, 0, 0, 0, 0},
        {mstQ188A, pktCH, 0, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        TBewehrungsmattenInfo info;
        info.Load(c.Typ, c.Kind);
        SCOPED_TRACE(TBewehrungsmattenInfo::MattentypToString(c.Typ));
        // The type is taken over even when the table does not know it; only the measurements are
        // then 0.
        EXPECT_EQ(info.Typ, c.Typ);
        EXPECT_EQ(info.Stababstand_x, c.sx);
        EXPECT_EQ(info.Stababstand_y, c.sy);
        EXPECT_EQ(info.Stabdurchmesser_x, c.dx);
        EXPECT_EQ(info.Stabdurchmesser_y, c.dy);
        EXPECT_EQ(info.Querschnitt_x, c.Ax);
        EXPECT_EQ(info.Querschnitt_y, c.Ay);
    }
}

// With code 3079 the same pktEU selects another table: mstA70 now has values, while mstQ188A,
// which belongs to the list under code 2055, comes back cleared.
TEST_F(MeshTest, TheAustrianTableServesEuropeanProjectsUnderAustrianGerman) {
    UseLanguage(3079);
    TBewehrungsmattenInfo info;
    info.Load(mstA70, pktEU);
    EXPECT_EQ(info.Stabdurchmesser_x, 7.5);
    EXPECT_EQ(info.Querschnitt_y, 79);
    info.Load(mstQ188A, pktEU);
    EXPECT_EQ(info.Typ, mstQ188A);
    EXPECT_EQ(info.Querschnitt_x, 0);
}

TEST_F(MeshTest, AUSProjectLeavesTheRecordAlone) {
    TBewehrungsmattenInfo info;
    info.Load(mstK131, pktCH);
    // A US project has no table, and Load returns without even clearing, so the type and the 131
    // of the first load remain.
    info.Load(mstQ188A, pktUS);
    EXPECT_EQ(info.Typ, mstK131);
    EXPECT_EQ(info.Querschnitt_x, 131);
}

TEST_F(MeshTest, ListLengthsAndOrderPerProjectKindAndLanguage) {
    UseLanguage(2055);
    const TBewehrungsmatteList swiss(pktCH);
    // An ASSERT, because the fixed indices up to 23 below need the full length.
    ASSERT_EQ(swiss.size(), 24u);
    EXPECT_EQ(swiss[2].Typ, mstK196);  // before mstK335, unlike the enumeration
    EXPECT_EQ(swiss[3].Typ, mstK335);
    EXPECT_EQ(swiss[23].Typ, mstFB420);
    // Load has values for these three types under pktCH, as the row test shows, but the list does
    // not offer them. Being loadable and being listed are separate things.
    for (const auto& item : swiss) {
        EXPECT_NE(item.Typ, mstZ248_6);
        EXPECT_NE(item.Typ, mstHX257_63);
        EXPECT_NE(item.Typ, mstB188_54);
    }
    const TBewehrungsmatteList german(pktEU);
    ASSERT_EQ(german.size(), 11u);
    EXPECT_EQ(german.front().Typ, mstQ188A);
    EXPECT_EQ(german.back().Typ, mstR524A);
    EXPECT_TRUE(TBewehrungsmatteList(pktUS).empty());

    // A switch to Austrian German changes the next European list.
    LanguageResources()->SetLanguageselect(lsDE_AT);
    // Lists are filled when constructed: the earlier one was built under the old language, so the
    // switch needs a new object to show.
    const TBewehrungsmatteList austrian(pktEU);
    ASSERT_EQ(austrian.size(), 14u);
    EXPECT_EQ(austrian.front().Typ, mstA60);
    EXPECT_EQ(austrian.back().Typ, mstAQ100);
    EXPECT_EQ(austrian.back().Querschnitt_x, 785);
    // The Swiss list does not depend on the language and keeps its 24 entries.
    EXPECT_EQ(TBewehrungsmatteList(pktCH).size(), 24u);
}

TEST_F(MeshTest, Designations) {
    const struct {
        TMattensorteType Typ;
        const char* Name;
    } cases[] = {
        {mstNone, ""},          {mstQ188A, "Q188 A"},    {mstR524A, "R524 A"},  {mstK283, "K 283"},
        {mstZ348_6, "Z 348"},   {mstHX424_51, "HX 424"}, {mstB257_63, "B 257"}, {mstB754_63, "B 754"},
        {mstUNI330, "UNI 330"}, {mstFB420, "FB 420"},    {mstA82, "A 82"},      {mstAQ38, "AQ 38"},
        {mstAQ100, "AQ 100"},
    };
    // The part after the underscore is dropped, so mstHX424_51 becomes "HX 424", and mstNone gives
    // an empty text.
    for (const auto& c : cases) EXPECT_EQ(TBewehrungsmattenInfo::MattentypToString(c.Typ), c.Name);
    TBewehrungsmattenInfo info;
    info.Load(mstHX523_63, pktCH);
    EXPECT_EQ(info.Name(), "HX 523");
    // Clear also resets the type to mstNone, unlike a Load that finds no row, which keeps the
    // requested type.
    info.Clear();
    EXPECT_EQ(info.Typ, mstNone);
    EXPECT_EQ(info.Querschnitt_y, 0);
}

}  // namespace
}  // namespace pzw
